#pragma once
// The colosseum's season reward table: one row per row of the reward table with the rank or the
// percentage range it covers and the crystals and VIP stones it pays, the champion GP line and the
// picture of the current match's hero. Filled once, when first shown; each opening replays the
// notice bar. It sends nothing.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class ColosseumRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ColosseumRewardPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nChampGP = 5;
    static constexpr int32_t c_nShowLabelIndex = 2;
    static constexpr int32_t c_nHighRankDBIndex = 3;
    static constexpr int32_t c_nRateRewardDBIndex = 4;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UISprite> SprChampRewardCard;
    brask::Ref<KestoEngine::GameObject> NoticeBar;

    void Awake();
    void OnEnable();
    void OnDisable();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
    void SetRewardItems();
    void SetRewardItem(KestoEngine::Transform* ParentItem, int32_t index);
    void SetChampReward();
    static bool IsBetween(int32_t min, int32_t max) { return min != -1; }
    static bool IsHighRank(int32_t nIndex) { return nIndex < 4; }
    static bool IsRateReward(int32_t nIndex) { return nIndex > 3; }
    // The notice bar's tween ends: the fade starts; the fade ends: the bar hides.
    void OnNoticeBarMoved(zunda::UITweener* tween);
    void OnNoticeBarFaded(zunda::UITweener* tween);
};
} // namespace game
