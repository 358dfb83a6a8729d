#pragma once
// UIDraggableCamera: on a camera; dragging (forwarded by UIDragCamera from the objects that receive
// the events) moves the camera opposite to the finger over a field of widgets (the children of
// rootForBounds), with momentum and an optional scroll wheel, and keeps its view inside the
// widgets' bounds (at once, or by a spring after a release).
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "zunda/IgnoreTimeScale.h"
#include "zunda/UIDragObject.h"

namespace KestoEngine
{
class Camera;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIRoot;

class UIDraggableCamera : public IgnoreTimeScale
{
    BRASK_CLASS(UIDraggableCamera, IgnoreTimeScale)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;

    brask::Ref<KestoEngine::Transform> rootForBounds;
    Vector2 scale;
    float scrollWheelFactor;
    UIDragObject::DragEffect dragEffect;
    bool smoothDragStart;
    float momentumAmount;
    brask::Ref<KestoEngine::Camera> mCam;
    brask::Ref<KestoEngine::Transform> mTrans;
    bool mPressed;
    Vector2 mMomentum;
    KestoEngine::Bounds mBounds;
    float mScroll;
    brask::Ref<UIRoot> mRoot;
    bool mDragStarted;

    void Ctor();
    Vector2 get_currentMomentum() { return mMomentum; }
    void set_currentMomentum(Vector2 value) { mMomentum = value; }
    Vector3 CalculateConstrainOffset();
    // True when the camera had to be moved.
    bool ConstrainToBounds(bool immediate);
    void Press(bool isPressed);
    void Drag(Vector2 delta);
    void Scroll(float delta);
    void Awake();
    void Start();
    void Update();

private:
    void StopSpring();
};
} // namespace zunda
