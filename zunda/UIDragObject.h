#pragma once
// UIDragObject: on an object with a collider; dragging it moves `target` in the plane of the press
// (scaled per axis), with momentum that keeps it coasting after the release and an optional scroll
// wheel, optionally kept inside the clip area of the panel around the target. Momentum moves the
// target only when a panel contains it.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "zunda/IgnoreTimeScale.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIPanel;

class UIDragObject : public IgnoreTimeScale
{
    BRASK_CLASS(UIDragObject, IgnoreTimeScale)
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
    bool restrictWithinPanel;
    DragEffect dragEffect;
    float momentumAmount;
    KestoEngine::Plane mPlane;
    Vector3 mLastPos;
    brask::Ref<UIPanel> mPanel;
    bool mPressed;
    Vector3 mMomentum;
    float mScroll;
    KestoEngine::Bounds mBounds;

    void Ctor();
    void FindPanel();
    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);
    void OnScroll(float delta);
    void LateUpdate();

private:
    void StopSpring();
};
} // namespace zunda
BRASK_ENUM(zunda::UIDragObject::DragEffect)
