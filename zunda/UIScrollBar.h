#pragma once
// UIScrollBar: shows a scroll position and the visible share of scrolled content as a foreground
// sprite inside a background sprite; dragging the foreground or pressing the background scrolls.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Camera;
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UISprite;
class UIDraggablePanel;

class UIScrollBar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIScrollBar, KestoEngine::ZedaDurerurod)
public:
    enum class Direction : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    // Called with the bar whose value or size changed.
    class OnScrollBarChange : public System::MulticastDelegate
    {
        BRASK_CLASS(OnScrollBarChange, System::MulticastDelegate)
    public:
        void Invoke(UIScrollBar* sb);
        static OnScrollBarChange* Create(brask::Object* target, const char* methodName);
    };
    // Called when a drag of the bar or a press on the background ends.
    class OnDragFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnDragFinished, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
        static OnDragFinished* Create(brask::Object* target, const char* methodName);
    };

    brask::Ref<UISprite> mBG;
    brask::Ref<UISprite> mFG;
    Direction mDir;
    bool mInverted;
    float mScroll;
    float mSize;
    brask::Ref<KestoEngine::Transform> mTrans;
    bool mIsDirty;
    brask::Ref<KestoEngine::Camera> mCam;
    KestoEngine::Vector2 mScreenPos;
    brask::Ref<OnScrollBarChange> onChange;
    brask::Ref<OnDragFinished> onDragFinished;
    // The draggable list that rested with this bar: a set alpha wakes it (not a script field).
    brask::Ref<UIDraggablePanel> mRestingDrag;

    void Ctor();

    KestoEngine::Transform* get_cachedTransform();
    KestoEngine::Camera* get_cachedCamera();
    UISprite* get_background() { return mBG.Get(); }
    void set_background(UISprite* value);
    UISprite* get_foreground() { return mFG.Get(); }
    void set_foreground(UISprite* value);
    Direction get_direction() { return mDir; }
    void set_direction(Direction value);
    bool get_inverted() { return mInverted; }
    void set_inverted(bool value);
    float get_scrollValue() { return mScroll; }
    void set_scrollValue(float value);
    float get_barSize() { return mSize; }
    void set_barSize(float value);
    // The foreground's alpha, else the background's, else 0; a faded-out sprite is switched off.
    float get_alpha();
    void set_alpha(float value);

    // Lays the sprites out now.
    void ForceUpdate();
    // Scrolls so that the bar is centred on a position in the bar's local space.
    void CenterOnPos(KestoEngine::Vector2 localPos);
    // Scrolls to the bar's point under a screen position, seen through the bar's camera.
    void Reposition(KestoEngine::Vector2 screenPos);

    void Start();
    void Update();

    // The listener callbacks of the background and the foreground.
    void OnPressBackground(KestoEngine::GameObject* go, bool isPressed);
    void OnDragBackground(KestoEngine::GameObject* go, KestoEngine::Vector2 delta);
    void OnPressForeground(KestoEngine::GameObject* go, bool isPressed);
    void OnDragForeground(KestoEngine::GameObject* go, KestoEngine::Vector2 delta);
};
} // namespace zunda
BRASK_ENUM(zunda::UIScrollBar::Direction)
