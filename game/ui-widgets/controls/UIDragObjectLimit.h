/*
 * Holds both the settings and the running state of one drag, open to the helpers that carry out
 * its steps. OnPress sets the state up, OnDrag and OnScroll feed it, and LateUpdate runs the
 * frame's step.
 */
#pragma once
// UIDragObjectLimit: the toolkit's drag object (drag, momentum, optional panel restriction) kept
// inside a rectangle of local positions (LimitStartPos..LimitEndPos), with an action on release.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIPanel;
}

namespace game
{
class UIDragObjectLimit : public zunda::IgnoreTimeScale
{
    BRASK_CLASS(UIDragObjectLimit, zunda::IgnoreTimeScale)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;

    enum class DragEffect : int32_t
    {
        None = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    };

    brask::Ref<KestoEngine::Transform> target;
    Vector3 scale;
    float scrollWheelFactor;
    // Turned off by FindPanel when the target has no panel.
    bool restrictWithinPanel;
    DragEffect dragEffect;
    float momentumAmount;
    KestoEngine::Plane mPlane;
    Vector3 mLastPos;
    brask::Ref<zunda::UIPanel> mPanel;
    bool mPressed;
    Vector3 mMomentum;
    float mScroll;
    // Measured on press, and only while restrictWithinPanel holds; stale otherwise.
    KestoEngine::Bounds mBounds;
    // Compared with the target's local position, so both corners are in its parent's space.
    Vector3 LimitStartPos;
    Vector3 LimitEndPos;
    // May be null; runs on release, after mPressed is cleared.
    brask::Ref<System::Action> ActionUnPress;

    void Ctor();
    void FindPanel();
    void SetLimitedRect();
    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);
    void OnScroll(float delta);
    void LateUpdate();
};
} // namespace game
BRASK_ENUM(game::UIDragObjectLimit::DragEffect)
