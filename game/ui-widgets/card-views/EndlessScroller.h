#pragma once
// EndlessScroller: the moving content of an endless list (the parent of its rows). It takes the
// toolkit's press, drag and release on its own box collider, follows the first finger vertically,
// coasts on a decaying fling after release, keeps the content between local y 0 and
// totalHeight - windowHeight, and turns a press that never dragged into "OnClick" on the row
// nearest to the touch.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class EndlessScroller : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EndlessScroller, KestoEngine::ZedaDurerurod)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;

    brask::Ref<KestoEngine::Transform> mTrans;
    bool mIsDragging;
    bool mIsClickStart;
    Vector3 mLocalPosition;
    Vector3 mDragStartPosition;
    Vector3 mDragPosition;
    Vector3 mStartPosition;
    float mCheckTime;
    float mDeltaScrollY;
    float totalHeight;
    float cellHeight;
    float windowHeight;
    brask::Ref<KestoEngine::Transform> emptyTrans;

    void Ctor();

    float get_PositionY();
    void set_PositionY(float value);
    void SetRatePosititon(float fRate);
    void InitScroller();
    void StartScroller();
    void SetPosition() { Drop(); }
    void Drop();
    void OnDragEvent();

    void OnPress(bool isPressed);
    void OnDrag(Vector2 delta);

    void Awake();
    void Start();
    void Update();

private:
    // The highest local y the content may reach.
    float Range() const;
    // The world point of the event camera's ray through the last touch position.
    static Vector3 TouchPoint();
    void Tap(Vector3 touchPoint);
};
} // namespace game
