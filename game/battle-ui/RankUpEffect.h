#pragma once
// RankUpEffect: the banner played when a match raises the player's level: a chain of toolkit tweens
// on a few objects of its prefab, linked by their finish callbacks and two short delayed calls.
// The background scales and fades in; 0.1 s later the lights turn, the blue light scales and the
// two texts slide in; the rank text slides on while, 0.2 s later, the number scales and fades in
// (then tints); when the rank text has slid, the texts slide out and the background, lights and
// number close, and the end action runs. A new start while one runs cancels the pending delayed
// calls and starts over from the background. The club screens derive their level-up effect from
// it and override Init and Reset.
//
// RankUpRewardPopup: the limits of the previous and the new level side by side (stamina, friends,
// cost, battle points); a limit the new level raises blinks, one it keeps is shown at half alpha.
// Its button or the back key destroys it and clears the popup manager's reference.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class TweenAlpha;
class TweenColor;
class TweenPosition;
class TweenScale;
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class Tween360Rotation;

class RankUpEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RankUpEffect, KestoEngine::ZedaDurerurod)
public:
    static constexpr float kNextEffectDelay = 0.1f;
    static constexpr float kRankLabelDelay = 0.2f;

    void StartEffect(int32_t rank, System::Action* onEndFunc);
    // Takes the tweens of the effect's objects and chains them, once.
    virtual void Init();
    // Hides the effect's objects, clears the number and cancels the pending delayed calls.
    virtual void Reset();
    void StartNextEffect();
    void StartRankLabelEffect();
    void StartClose();
    void OnEndClose(zunda::UITweener* tw);

    // The tweens' finish callbacks.
    void OnEndBgIn(zunda::UITweener* tw);
    void OnEndRankTxtIn(zunda::UITweener* tw);
    void OnEndRankTxtSlide(zunda::UITweener* tw);
    void OnEndUpTxtIn(zunda::UITweener* tw);
    void OnEndUpTxtSlide(zunda::UITweener* tw);
    void OnEndTxtOut(zunda::UITweener* tw);
    void OnEndRankLabelAlpha(zunda::UITweener* tw);

    bool get_IsInit() { return IsInit; }
    System::Action* get_OnEndFunc() { return OnEndFunc.Get(); }

    brask::Ref<KestoEngine::GameObject> m_BgObj;
    brask::Ref<KestoEngine::GameObject> m_LightsObj;
    brask::Ref<KestoEngine::GameObject> m_RankTxtObj;
    brask::Ref<KestoEngine::GameObject> m_UpTxtObj;
    brask::Ref<zunda::TweenScale> m_TwScaleBlueLight;
    brask::Ref<KestoEngine::GameObject> m_RankLabelObj;
    brask::Ref<zunda::UILabel> m_RankLabel;

protected:
    brask::Ref<zunda::TweenScale> m_TwScaleBgIn;
    brask::Ref<zunda::TweenScale> m_TwScaleBgOut;
    brask::Ref<zunda::TweenAlpha> m_TwAlphaBg;
    brask::Ref<Tween360Rotation> m_TwRotLights;
    brask::Ref<zunda::TweenPosition> m_TwPosRankTxtIn;
    brask::Ref<zunda::TweenPosition> m_TwPosRankTxtSlide;
    brask::Ref<zunda::TweenPosition> m_TwPosRankTxtOut;
    brask::Ref<zunda::TweenPosition> m_TwPosUpTxtIn;
    brask::Ref<zunda::TweenPosition> m_TwPosUpTxtSlide;
    brask::Ref<zunda::TweenPosition> m_TwPosUpTxtOut;
    brask::Ref<zunda::TweenScale> m_TwScaleRankLabelIn;
    brask::Ref<zunda::TweenScale> m_TwScaleRankLabelOut;
    brask::Ref<zunda::TweenAlpha> m_TwAlphaRankLabel;
    brask::Ref<zunda::TweenColor> m_TwColorRankLabel;
    bool IsInit;
    brask::Ref<System::Action> OnEndFunc;
};

class RankUpRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RankUpRewardPopup, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void SetStaticText();
    void SetRankReward(int32_t nPrevRank, int32_t nNextRank);
    static void SetValue(KestoEngine::Transform* Parent, int32_t nPrevValue, int32_t nNextValue);
    void OkBtnClick();
    void AppBackButtonClick() { OkBtnClick(); }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentStamina;
    brask::Ref<KestoEngine::Transform> m_ParentFriend;
    brask::Ref<KestoEngine::Transform> m_ParentCost;
    brask::Ref<KestoEngine::Transform> m_ParentBP;
};
} // namespace game
