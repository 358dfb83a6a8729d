#pragma once
// UICamera: the toolkit's event camera. Every camera that draws widgets carries one; each frame
// the first enabled and active one of the shared list (highest camera depth first) reads touches,
// mouse buttons, keys and controller axes, casts the input's ray through the listed cameras into
// the widgets' colliders and sends the named notifications ("OnPress", "OnClick", "OnDrag" ...)
// to the objects concerned. Receivers read the static state (current touch, camera, last hit)
// while they handle a notification.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/physics/Physics.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Camera;
}

namespace zunda
{
class UICamera : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UICamera, KestoEngine::ZedaDurerurod)
public:
    using GameObject = KestoEngine::GameObject;
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using KeyCode = KestoEngine::KeyCode;

    // The click policy of one press.
    enum class ClickNotification : int32_t
    {
        None = 0,         // the release sends no click
        Always = 1,       // the release clicks over the pressed object or within the drag threshold
        BasedOnDelta = 2, // as Always, cancelled once a drag moved past the click threshold
    };

    // One record per live touch id, per mouse button, and one for keyboard and controller.
    class MouseOrTouch : public brask::Object
    {
        BRASK_CLASS(MouseOrTouch, brask::Object)
    public:
        Vector2 pos;
        Vector2 delta;
        Vector2 totalDelta;
        brask::Ref<KestoEngine::Camera> pressedCam;
        brask::Ref<GameObject> current;
        brask::Ref<GameObject> pressed;
        brask::Ref<GameObject> dragged;
        float clickTime;
        ClickNotification clickNotification;
        bool touchBegan;
        bool pressStarted;
        bool dragStarted;

        void Ctor();
        static MouseOrTouch* New();
    };

    // How many sources highlight an object.
    class Highlighted : public brask::Object
    {
        BRASK_CLASS(Highlighted, brask::Object)
    public:
        brask::Ref<GameObject> go;
        int32_t counter;
    };

    // Called once per frame by the handling camera, after touches and before keys.
    class OnCustomInput : public System::MulticastDelegate
    {
        BRASK_CLASS(OnCustomInput, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
    };

    using CameraList = System::Collections::Generic::List<brask::Ref<UICamera>>;
    using HighlightList = System::Collections::Generic::List<brask::Ref<Highlighted>>;
    using TouchTable = System::Collections::Generic::Dictionary<int32_t, brask::Ref<MouseOrTouch>>;
    using RecordArray = brask::Array<brask::Ref<MouseOrTouch>>;

    // Settings.
    bool useMouse;
    bool useTouch;
    bool allowMultiTouch;
    bool useKeyboard;
    bool useController;
    bool stickyPress;
    int32_t eventReceiverMask;
    bool clipRaycasts;
    float tooltipDelay;
    bool stickyTooltip;
    float mouseDragThreshold;
    float mouseClickThreshold;
    float touchDragThreshold;
    float touchClickThreshold;
    float rangeDistance;
    brask::Ref<brask::String> scrollAxisName;
    brask::Ref<brask::String> verticalAxisName;
    brask::Ref<brask::String> horizontalAxisName;
    KeyCode submitKey0;
    KeyCode submitKey1;
    KeyCode cancelKey0;
    KeyCode cancelKey1;

    // Private state of each camera.
    brask::Ref<GameObject> mTooltip;
    brask::Ref<KestoEngine::Camera> mCam;
    float mTooltipTime;
    bool mIsEditor;

    // Static state shared by every event camera.
    static brask::Ref<OnCustomInput> onCustomInput;
    static bool showTooltips;
    static Vector2 lastTouchPosition;
    static KestoEngine::RaycastHit lastHit;
    static brask::Ref<UICamera> current;
    static brask::Ref<KestoEngine::Camera> currentCamera;
    static int32_t currentTouchID;
    static brask::Ref<MouseOrTouch> currentTouch;
    static bool inputHasFocus;
    static brask::Ref<GameObject> genericEventHandler;
    static brask::Ref<GameObject> fallThrough;
    static brask::Ref<CameraList> mList;
    static brask::Ref<HighlightList> mHighlighted;
    static brask::Ref<GameObject> mSel;
    static brask::Ref<RecordArray> mMouse;
    static brask::Ref<GameObject> mHover;
    static brask::Ref<MouseOrTouch> mController;
    static float mNextEvent;
    static brask::Ref<TouchTable> mTouches;
    static bool isDragging;
    static brask::Ref<GameObject> hoveredObject;

    void Ctor();

    // Properties.
    static GameObject* get_selectedObject() { return mSel.Get(); }
    static void set_selectedObject(GameObject* value);
    static UICamera* get_eventHandler();
    bool get_handlesEvents() { return get_eventHandler() == this; }
    KestoEngine::Camera* get_cachedCamera();
    static KestoEngine::Camera* get_mainCamera();
    static int32_t get_touchCount();
    static int32_t get_dragCount();

    // Queries.
    static bool Raycast(Vector3 inPos, KestoEngine::RaycastHit& hit);
    // The listed cameras, in the order Raycast asks them.
    static CameraList* get_list() { return List(); }
    static bool IsVisible(KestoEngine::RaycastHit& hit);
    // The first listed camera whose camera draws `layer` (enabled or not); null when none.
    static UICamera* FindCameraForLayer(int32_t layer);
    static bool IsHighlighted(GameObject* go);
    static void Highlight(GameObject* go, bool highlighted);
    // Sends funcName with obj (null: no argument) to go and a copy to the generic handler.
    static void Notify(GameObject* go, brask::String* funcName, brask::Object* obj);
    static MouseOrTouch* GetTouch(int32_t id);
    static void RemoveTouch(int32_t id);
    static int32_t CompareFunc(UICamera* a, UICamera* b);
    static int32_t GetDirection(KeyCode up, KeyCode down);
    static int32_t GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1);
    static int32_t GetDirection(brask::String* axis);

    // The frame's steps.
    void ProcessMouse();
    void ProcessTouches();
    void ProcessOthers();
    void ProcessTouch(bool pressed, bool unpressed);
    void ShowTooltip(bool val);

    // Engine callbacks.
    void Awake();
    void Start();
    void OnDestroy();
    void OnApplicationQuit();
    void FixedUpdate();
    void Update();

    // Back to a fresh process's state: no cameras, records, selection, hover or handlers.
    static void ResetForTests();
    // Physics queries made by the ray casts of the object under a position since the last reset
    // (the ray casts ask each listed camera at most once).
    static int64_t RaycastQueriesForTests() { return sRaycastQueries; }

private:
    static int64_t sRaycastQueries;
    // Whether the selection holds an input field, as last looked up: the selection it was looked
    // up on and the component lists' stamp then (KestoEngine::GameObject::GetComponentListsStamp).
    // While both stand the lookup would find the same, so a standing selection is not searched
    // again every frame.
    static brask::Ref<GameObject> sInputLookedUpOn;
    static uint64_t sInputLookedUpAt;
    static bool sSelectionHasInput;
    static bool SelectionHasInput();
    static RecordArray* Mouse();
    static HighlightList* Highlights();
    static CameraList* List();
    static TouchTable* Touches();
    static MouseOrTouch* Controller();
    // hoveredObject for a screen position: the object of the hit collider, else fallThrough,
    // else the generic handler.
    static GameObject* ResolveUnder(Vector2 position);
    bool IsMouseRecord(MouseOrTouch* record);
};
} // namespace zunda
BRASK_ENUM(zunda::UICamera::ClickNotification)
