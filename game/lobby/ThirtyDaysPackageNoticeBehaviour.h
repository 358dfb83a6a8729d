#pragma once
// ThirtyDaysPackageNoticeBehaviour: the lobby's notice of the 30-day pass (package 13), which pays
// crystals every day for 30 days. Not bought yet (BUYABLE: the title alternates with the price,
// and a touch opens the 30-day box), waiting for the next payment (WAITING: a countdown bar), or a
// payment to collect within 24 hours (GETTABLE: a touch claims it with CS_WallJungEk). Its data is
// the shop state's.
#include <cstdint>

#include "game/messages/Records.gen.h" // BasicCash
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
enum class e30DaysPackageState : int32_t
{
    NONE = 0,
    BUYABLE = 1,
    WAITING = 2,
    GETTABLE = 3,
};

class ThirtyDaysPackageNoticeBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ThirtyDaysPackageNoticeBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t kPackageId = 13;
    static constexpr int32_t kTermDays = 30;
    static constexpr float kTitleSwitch = 3.0f;

    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<KestoEngine::GameObject> m_SpinEffObj;
    brask::Ref<zunda::UILabel> m_CrystalCntLabel;
    brask::Ref<KestoEngine::GameObject> m_RemainTimeObj;
    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    brask::Ref<KestoEngine::GameObject> m_DayObj;
    brask::Ref<zunda::UILabel> m_DayLabel;
    brask::Ref<KestoEngine::GameObject> m_GetObj;

    void Init();
    void Refresh();
    void Stop();
    void OnClickBtn();
    void SetState(e30DaysPackageState state);
    e30DaysPackageState get_CurState() const { return m_CurState; }
    int32_t get_DayCnt() const { return m_DayCnt; }
    // Shows the day; past the 30th day the pass can be bought again.
    void set_DayCnt(int32_t value);
    System::DateTime get_CoolEndTime() const { return m_CoolEndTime; }
    void SetTitleLabelActive(bool active);
    void RestartCoroutine();
    brask::Enumerator UpdateCoolTimeRoutine();
    brask::Enumerator UpdateGettableTimeRoutine();
    brask::Enumerator TitleLabelRoutine();
    void Awake() { Init(); }
    void OnEnable() { RestartCoroutine(); }
    void OnDisable() { StopAllCoroutines(); }

private:
    BasicCash m_PriceInfo;
    bool m_HasPriceInfo;
    uint32_t m_TotalCrystalCnt;
    e30DaysPackageState m_CurState;
    bool m_TitleLabelFlag;
    System::DateTime m_CoolEndTime;
    int32_t m_DayCnt;
};
} // namespace game
BRASK_ENUM(game::e30DaysPackageState)
