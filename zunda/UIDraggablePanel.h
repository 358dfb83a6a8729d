#pragma once
// UIDraggablePanel: turns press, drag and scroll-wheel input on a clipped panel's items into
// movement of the panel's transform, shifting the clip rectangle the opposite way so the window
// stays put on screen while the content slides beneath it. After a release the content coasts on
// momentum and is pulled back inside the clip area (at once or by a SpringPanel); optional scroll
// bars follow in both directions. The game's recycling list overrides the six virtual operations.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"

namespace KestoEngine
{
class Camera;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIPanel;
class UIScrollBar;

class UIDraggablePanel : public IgnoreTimeScale
{
    BRASK_CLASS(UIDraggablePanel, IgnoreTimeScale)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Vector4 = KestoEngine::Vector4;
    using Bounds = KestoEngine::Bounds;

    enum class DragEffect : int32_t
    {
        None = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    };
    enum class ShowCondition : int32_t
    {
        Always = 0,
        OnlyIfNeeded = 1,
        WhenDragging = 2,
    };
    // Called when a drag ends, and again when coasting momentum dies out.
    class OnDragFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnDragFinished, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
        static OnDragFinished* Create(brask::Object* target, const char* methodName);
    };

    static constexpr int32_t kNoDrag = -10;

    bool restrictWithinPanel;
    bool disableDragIfFits;
    DragEffect dragEffect;
    bool smoothDragStart;
    Vector3 scale;
    float scrollWheelFactor;
    float momentumAmount;
    Vector2 relativePositionOnReset;
    bool repositionClipping;
    bool iOSDragEmulation;
    brask::Ref<UIScrollBar> horizontalScrollBar;
    brask::Ref<UIScrollBar> verticalScrollBar;
    ShowCondition showScrollBars;
    brask::Ref<OnDragFinished> onDragFinished;
    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<UIPanel> mPanel;
    KestoEngine::Plane mPlane;
    Vector3 mLastPos;
    bool mPressed;
    Vector3 mMomentum;
    float mScroll;
    Bounds mBounds;
    bool mCalculatedBounds;
    bool mShouldMove;
    bool mIgnoreCallbacks;
    int32_t mDragID;
    Vector2 mDragStartOffset;
    bool mDragStarted;
    Vector3 mOriginPos;
    Vector4 mOriginCr;
    bool mIsDragging;
    // The frame in whose late update the list went to rest, -1 while it runs (not a script field).
    // At rest (no touch, momentum or scroll left, the scroll bars at the alpha they fade to) the
    // late update has nothing to do and leaves the late pass until the list is touched, dragged,
    // scrolled, moved or reset, its content's bounds are taken again (its panel changed), its
    // panel's clip changes, a bar's alpha is set or it is enabled again.
    int32_t mRestFrame;
    // While false, no list rests: each runs its whole late update every frame, as a reference for
    // the tests of the wakes.
    static inline bool sMayRest = true;

    void Ctor();

    UIPanel* get_panel() { return mPanel.Get(); }
    // The content's bounds in the panel's space, cached until a press, a reset or a bar update
    // with recalculation asks again.
    virtual Bounds get_bounds();
    bool get_shouldMoveHorizontally();
    bool get_shouldMoveVertically();
    bool get_shouldMove();
    Vector3 get_currentMomentum() { return mMomentum; }
    // Momentum given from outside is applied: the panel counts as movable.
    void set_currentMomentum(Vector3 value);
    bool get_IsDragging() { return mIsDragging; }
    void set_IsDragging(bool value) { mIsDragging = value; }
    Vector3 get_OriginPos() { return mOriginPos; }
    Vector4 get_OriginCr() { return mOriginCr; }

    // Brings the content inside the clip area; true when it had to move.
    bool RestrictWithinBounds(bool instant);
    void DisableSpring();
    void UpdateScrollbars(bool recalculateBounds);
    // Shows the content at the given share of its overflow: (0, 0) top left, (1, 1) bottom right.
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    void ResetPosition();
    void ResetPositionOrigin();
    void ResetClipRangeOrigin();
    // Moves the content by a distance in the panel's space, the clip rectangle the other way.
    virtual void MoveRelative(Vector3 relative);
    // The same for a distance in world space.
    void MoveAbsolute(Vector3 absolute);

    // Input from the event camera's current touch.
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);
    // The same with the touch given: its id, the world point the press hit; its screen position
    // and total movement, the camera it is seen through.
    void PressAt(bool pressed, int32_t touchID, Vector3 hitPoint);
    void DragAt(int32_t touchID, Vector2 touchPos, Vector2 totalDelta, KestoEngine::Camera* camera);

    void OnPanelChange();
    // Puts a resting list's late update back into the late pass: something it would act on changed.
    void Wake()
    {
        if (mRestFrame >= 0)
            SetLateUpdateIdle(false);
    }
    void OnHorizontalBar(UIScrollBar* sb);
    void OnVerticalBar(UIScrollBar* sb);

    virtual void Awake();
    virtual void OnDestroy();
    virtual void Start();
    void OnEnable() override;
    void LateUpdate();

private:
    void FadeBar(UIScrollBar* bar, bool wished, float dt);
    // Whether the bar stands at the alpha it fades to.
    static bool BarAtRest(UIScrollBar* bar, bool wished);
    // The real-time step of this frame, as if the late update had run in every frame it rested.
    float RealTimeStep();
    // Leaves the late pass when nothing is left to do (see mRestFrame); `v`, `h`: the bars' wishes.
    void RestIfStill(bool v, bool h);
};
} // namespace zunda
BRASK_ENUM(zunda::UIDraggablePanel::DragEffect)
BRASK_ENUM(zunda::UIDraggablePanel::ShowCondition)
