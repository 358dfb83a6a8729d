#pragma once
// Two presentation components of tweens and transforms: the heart that moves in, breaks into two
// halves and lets each half travel its own chain of waypoints while it fades out; and the sideways
// parallax that moves listed children by a share of their root's movement, larger the lower a
// child reaches on screen.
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

class Fake3dObject : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Fake3dObject, KestoEngine::ZedaDurerurod)
public:
    using Children = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using Shares = System::Collections::Generic::Dictionary<brask::Ref<KestoEngine::GameObject>, float>;

    brask::Ref<KestoEngine::GameObject> m_RootObj;
    brask::Ref<Children> m_ChildObjList;
    float m_BottomY;

    void Ctor();
    // Measures each listed child's share once.
    void Start();
    void Update();

private:
    brask::Ref<Shares> m_MultiplyValues;
    float m_PrevRootPosX;
};
} // namespace game
