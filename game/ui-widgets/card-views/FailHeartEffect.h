#pragma once
// FailHeartEffect: a heart that breaks. The whole heart moves in (its TweenPosition), then splits
// into a left and a right half; each half walks its own chain of waypoints, one TweenTransform
// step per waypoint (the step's tweenGroup is its number), and fades out during its last step.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class FailHeartEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FailHeartEffect, KestoEngine::ZedaDurerurod)
public:
    using Points = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<KestoEngine::GameObject> m_LeftHt;
    brask::Ref<KestoEngine::GameObject> m_RightHt;
    brask::Ref<Points> m_LeftPositions;
    brask::Ref<Points> m_RightPositions;

    void Ctor();
    // Runs onNumPoint at once (when given), keeps onEnd for the end and moves the heart in.
    void StartFailHeart(System::Action* onNumPoint, System::Action* onEnd);
    // Back to the start for the next run: the move-in reset, each half at its rest waypoint with
    // its fade reset.
    void ResetEffect();

    // The finish handlers of the tweens (the step chains call StartSeqTransform through them).
    void StartBreak(zunda::UITweener* tw);
    void StartSeqTransform(KestoEngine::GameObject* pt, Points* pts, int32_t index);
    void OnEnd(zunda::UITweener* tw);

private:
    brask::Ref<System::Action> m_OnEndFunc;
    brask::Ref<System::Action> m_OnNumPoint;
};
} // namespace game
