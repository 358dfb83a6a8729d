#pragma once
// TeamAffectionEffect: the three heart animations of the battle result popup, by the team-
// affection points the match won: a breaking heart (none), a success (one), a triple success (two
// or more). The success animations drop their falling hearts one after another while cross lights
// sweep, and show the main heart only when the last falling heart has landed. The point-count
// callback runs when the heart that carries the result starts, the end callback when that heart's
// animation ends; both once.
//
// TeamAffectionInfoPopup: the card detail's small popup of a card's affection: three heart gauges
// of ten points each and the affection skill's text at that level.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class CrossLightEffect;
class FailHeartEffect;
class InvenCard;
class SuccessHeartEffect;
class UISpriteAnimationInstant;

class TeamAffectionEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TeamAffectionEffect, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using LightList = System::Collections::Generic::List<brask::Ref<CrossLightEffect>>;
    static constexpr float c_fFlashRingScale = 2.7f;
    static constexpr float c_fBigFlashRingScale = 4.7f;
    static constexpr float c_fLightStopTime = 0.8f;
    static constexpr float c_fFallInterval = 0.2f;
    static constexpr float c_fLightInterval = 0.1f;

    brask::Ref<KestoEngine::GameObject> m_FailMainHtP;
    brask::Ref<FailHeartEffect> m_FailMainHt;
    brask::Ref<KestoEngine::GameObject> m_FailSubHtP;
    brask::Ref<UISpriteAnimationInstant> m_FlashRing;
    brask::Ref<LightList> m_CrossLights;
    brask::Ref<KestoEngine::GameObject> m_SuccessMainHtP;
    brask::Ref<SuccessHeartEffect> m_SuccessMainHt;
    brask::Ref<KestoEngine::GameObject> m_SuccessSubHtP;
    brask::Ref<KestoEngine::GameObject> m_Success3MainHtP;
    brask::Ref<SuccessHeartEffect> m_Success3MainHt;
    brask::Ref<KestoEngine::GameObject> m_Success3SubHtP;
    brask::Ref<KestoEngine::GameObject> m_Wheel;
    brask::Ref<KestoEngine::GameObject> m_PinkRing;
    float rotMin;
    float rotMax;
    float scaleMin;
    float scaleMax;
    brask::Ref<ObjectList> m_FallingHearts;
    bool m_lightEffectEnd;
    bool m_Success3;
    int32_t m_Fall_cnt;

    // The defaults: cross lights turned 0..90 degrees and scaled 0.1..1.
    void Ctor();
    void StartFailEffect(System::Action* onNumPoint, System::Action* onEnd);
    void StartSuccessEffect(System::Action* onNumPoint, System::Action* onEnd);
    void StartSuccess3Effect(System::Action* onNumPoint, System::Action* onEnd);
    // Every part back to idle (the falling hearts stay as they are).
    void ResetEffect();
    // A tap replays the triple success without callbacks.
    void OnClickEnd();
    void StopCrossLight() { m_lightEffectEnd = true; }
    void StartFlashRing();

    // Steps the tweens and delayed calls reach by name.
    void FailMainHeartStep(zunda::UITweener* tw);
    void SuccessMainHeartStart(zunda::UITweener* tw);
    void BigFlashRing(zunda::UITweener* tw);
    void HeartLanded(zunda::UITweener* tw);
    brask::Enumerator FallingHeartsRoutine();
    brask::Enumerator LandingRoutine(zunda::UITweener* landed);
    brask::Enumerator CrossLightRoutine();

private:
    void StartSuccessCommon(bool triple, System::Action* onNumPoint, System::Action* onEnd);
    void MainHeartStep();
    void TripleMainHeartStep();
    brask::Ref<System::Action> m_onEndFunc;
    brask::Ref<System::Action> m_onNumPointFunc;
};

class TeamAffectionInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TeamAffectionInfoPopup, KestoEngine::ZedaDurerurod)
public:
    // The affection skill whose text the popup shows.
    static constexpr int32_t c_nAffectionSkillId = 961;
    static constexpr int32_t c_nPointsPerHeart = 10;

    brask::Ref<KestoEngine::Transform> ParentHeart;
    brask::Ref<zunda::UILabel> LabelEffect;

    void OnEnable();
    void OnDisable();
    void Open(InvenCard* card);
    void CancelBtnClick();
    void AppBackButtonClick();
};
} // namespace game
