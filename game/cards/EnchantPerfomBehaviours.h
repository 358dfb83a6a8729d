#pragma once
// The enchant result's performance. EnchantMatPerfomBehaviour, on each material slot: the card flies
// to a stop point (0.5 s after its delay), then on into the base card (0.2 s after 0.2 s), and
// the slot goes back in place hidden. EnchantBasePerfomBehaviour, on the base card: the first-stage
// tweens ping-pong as often as the materials number, then the second-stage flip-books play; the
// end of the first of those ends the performance. It also lights and flickers limit-break marks.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UITweener;
}

namespace game
{
class TweenAlphaGroup;
class UISpriteAnimationInstant;

class EnchantMatPerfomBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EnchantMatPerfomBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr float kToStopSeconds = 0.5f;
    static constexpr float kOnDelaySeconds = 0.2f;
    static constexpr float kOnSeconds = 0.2f;

    brask::Ref<KestoEngine::Transform> m_StopTrans;
    brask::Ref<KestoEngine::Transform> m_DestinationTrans;
    brask::Ref<UISpriteAnimationInstant> m_PerfomStartEff;
    KestoEngine::Vector3 m_OriPos;
    KestoEngine::Quaternion m_OriRot;
    KestoEngine::Vector3 m_OriScale;
    bool m_IsStarted;
    brask::Ref<System::Action> OnFinished;

    void Ctor() { m_IsStarted = false; }
    void Start();
    void Play(float delay);
    void Stop();
    void PlayEff();
    void OnArriveStop(zunda::UITweener* tween);
    void OnArriveDestination(zunda::UITweener* tween);

private:
    void Restore();
};

class EnchantBasePerfomBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EnchantBasePerfomBehaviour, KestoEngine::ZedaDurerurod)
public:
    using TweenList = System::Collections::Generic::List<brask::Ref<zunda::UITweener>>;
    using AnimationList = System::Collections::Generic::List<brask::Ref<UISpriteAnimationInstant>>;
    using IndexList = System::Collections::Generic::List<int32_t>;

    brask::Ref<TweenList> m_1stTweeners;
    brask::Ref<AnimationList> m_2ndEffects;
    brask::Ref<AnimationList> m_LimitBreakEffects;
    brask::Ref<TweenAlphaGroup> m_TwAlphaLimitBreakEffects;
    bool m_IsStarted;
    brask::Ref<System::Action> OnFinished;

    void Ctor() { m_IsStarted = false; }
    void Start();
    void Play(int32_t pingPongCnt);
    void Stop();
    void PlayLimitBreakEffect(IndexList* idxs);
    void PlayLimitBreakFlickerEffect(IndexList* idxs);
    void On1stFinished(zunda::UITweener* tween);
    void On2ndFinished();
};
} // namespace game
