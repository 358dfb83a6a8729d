#pragma once
// TransferMarketRefresh: the transfer market's refresh button with its free-refresh counter. Free
// refreshes recharge on the device, one every RefreshFreeCntChargeCoolTimeHour hours up to
// RefreshFreeMaxCnt; the countdown to the next one runs on the fixed update from the local time the
// server's remaining milliseconds give. The count it adds by itself is replaced by the server's next
// line-up.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
} // namespace zunda

namespace game
{
class TransferMarketRefresh : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TransferMarketRefresh, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t RefreshFreeMaxCnt = 3;
    static constexpr int32_t RefreshFreeCntChargeCoolTimeHour = 2;
    // The countdown's alpha when it runs, and when nothing is pending.
    static constexpr float kRunningAlpha = 1.0f;
    static constexpr float kIdleAlpha = 0.4f;

    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    // One icon per free refresh.
    brask::Ref<ObjectList> m_CntIconObjList;
    brask::Ref<zunda::UILabel> m_TimeLabel;
    // Shown while a free refresh is left; the crystal mark when none is.
    brask::Ref<KestoEngine::GameObject> m_FindObj;
    brask::Ref<KestoEngine::GameObject> m_CashObj;
    brask::Ref<KestoEngine::GameObject> m_RefreshBtn;

    int32_t get_RefreshFreeCnt() const { return m_RefreshFreeCnt; }
    // Keeps at most RefreshFreeMaxCnt and shows that many icons and the matching mark.
    void set_RefreshFreeCnt(int32_t value);
    // The local time of the next free refresh; none when nothing is pending.
    bool get_HasChargeCompleteTime() const { return m_HasChargeCompleteTime; }
    System::DateTime get_ChargeCompleteTime() const { return m_ChargeCompleteTime; }

    void Init(int32_t refreshFreeCnt, System::DateTime chargeCompleteTime);
    void UpdateCoolTime(bool bInit);
    brask::Enumerator UpdateCoolTimeRoutine();

private:
    int32_t m_RefreshFreeCnt;
    bool m_HasChargeCompleteTime;
    System::DateTime m_ChargeCompleteTime;
};
} // namespace game
