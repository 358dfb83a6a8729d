/*
 * Turns mouse, touch, keyboard and controller input into named messages for the object under the
 * pointer or the selected one. Update runs mouse, touches and custom input first, then text and
 * keys for the selection, then scroll and tooltip. Each pointer has a MouseOrTouch record: a step
 * fills in its position and the object found by Raycast, makes it currentTouch, and ProcessTouch
 * works out press, drag, click and drop. Pointer, hover and selection state is static, shared by
 * the UICamera instances, whose list Start sorts by camera depth. Messages leave through Notify.
 */
#include "zunda/UICamera.h"

#include <algorithm>

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIInput.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::UICamera::ClickNotification)
{
    c.Name("", "UICamera+ClickNotification").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
using KestoEngine::Camera;
using KestoEngine::Input;
using KestoEngine::RaycastHit;
using KeyCode = KestoEngine::KeyCode;
using ClickNotification = UICamera::ClickNotification;

// The notification names, made once (every notification would otherwise allocate its name).
enum Message
{
    // These values index g_Names and kTexts, so a new message goes in front of kMessageCount with
    // its text at the same position in kTexts.
    kOnHover,
    kOnPress,
    kOnSelect,
    kOnClick,
    kOnDoubleClick,
    kOnDrag,
    kOnDrop,
    kOnInput,
    kOnKey,
    kOnScroll,
    kOnTooltip,
    kMessageCount
};
// Filled by Name on first use. ResetForTests leaves it alone, as the texts are constant.
brask::Ref<brask::String> g_Names[kMessageCount];
brask::String* Name(Message m)
{
    static const char* const kTexts[kMessageCount] = {"OnHover",       "OnPress",  "OnSelect", "OnClick",
                                                      "OnDoubleClick", "OnDrag",   "OnDrop",   "OnInput",
                                                      "OnKey",         "OnScroll", "OnTooltip"};
    if (g_Names[m] == nullptr)
        g_Names[m] = brask::String::New(kTexts[m]);
    return g_Names[m].Get();
}

template <class T> bool Alive(const brask::Ref<T>& ref)
{
    return brask::IsAlive(ref.Get());
}

float Now()
{
    // Real time rather than scaled game time, so tooltips, double clicks and stick repeat keep
    // their pace when the time scale changes.
    return KestoEngine::Time::get_realtimeSinceStartup();
}

bool KeyDown(KeyCode key)
{
    // KeyCode::None stands for an unassigned key and is not passed to Input, so a submit or cancel
    // key can be turned off by setting it to None.
    return key != KeyCode::None && Input::GetKeyDown(key);
}
bool KeyUp(KeyCode key)
{
    return key != KeyCode::None && Input::GetKeyUp(key);
}
} // namespace

brask::Ref<UICamera::OnCustomInput> UICamera::onCustomInput;
bool UICamera::showTooltips = true;
// Written by the mouse and the touch steps; ProcessMouse takes its movement from the difference to
// it.
KestoEngine::Vector2 UICamera::lastTouchPosition;
RaycastHit UICamera::lastHit;
brask::Ref<UICamera> UICamera::current;
// Raycast sets this to the camera it tests; while a press is held, the pointer steps put back the
// camera the press began under.
brask::Ref<Camera> UICamera::currentCamera;
// Mouse buttons 0 to 2 use -1 to -3, touches the finger id (or 1 without multi-touch), and the
// submit keys -100.
int32_t UICamera::currentTouchID = -1;
// Set while a record is being processed and null after it, so a message handler can read or change
// the record that caused its message.
brask::Ref<UICamera::MouseOrTouch> UICamera::currentTouch;
bool UICamera::inputHasFocus = false;
brask::Ref<KestoEngine::GameObject> UICamera::genericEventHandler;
// Gets pointer messages when the raycast finds nothing; genericEventHandler is the next choice
// after it.
brask::Ref<KestoEngine::GameObject> UICamera::fallThrough;
brask::Ref<UICamera::CameraList> UICamera::mList;
brask::Ref<UICamera::HighlightList> UICamera::mHighlighted;
brask::Ref<KestoEngine::GameObject> UICamera::mSel;
brask::Ref<UICamera::RecordArray> UICamera::mMouse;
// Object the mouse rests on. It holds one Highlight count, given back when the pointer leaves.
brask::Ref<KestoEngine::GameObject> UICamera::mHover;
brask::Ref<UICamera::MouseOrTouch> UICamera::mController;
// Earliest time at which a stick may count as a new key press, shared by the vertical and
// horizontal axes.
float UICamera::mNextEvent = 0.0f;
brask::Ref<UICamera::TouchTable> UICamera::mTouches;
bool UICamera::isDragging = false;
brask::Ref<KestoEngine::GameObject> UICamera::hoveredObject;
// Counts physics queries, one for each camera that passes the checks in Raycast.
int64_t UICamera::sRaycastQueries = 0;
// The selection and component stamp for which sSelectionHasInput was worked out.
brask::Ref<KestoEngine::GameObject> UICamera::sInputLookedUpOn;
uint64_t UICamera::sInputLookedUpAt = 0;
bool UICamera::sSelectionHasInput = false;

void UICamera::MouseOrTouch::Ctor()
{
    clickNotification = ClickNotification::Always;
    // Makes ProcessTouches treat the first sight of a finger as a press even if its Began phase
    // was not seen.
    touchBegan = true;
}

UICamera::MouseOrTouch* UICamera::MouseOrTouch::New()
{
    MouseOrTouch* record = brask::NewObject<MouseOrTouch>();
    // Run here so that a new record starts with its defaults, above all touchBegan.
    record->Ctor();
    return record;
}

void UICamera::Ctor()
{
    useMouse = true;
    useTouch = true;
    allowMultiTouch = true;
    useKeyboard = true;
    useController = true;
    stickyPress = true;
    // The value -1 tells Awake to copy the camera's culling mask.
    eventReceiverMask = -1;
    clipRaycasts = true;
    tooltipDelay = 1.0f;
    stickyTooltip = true;
    // With these defaults a mouse drag starts beyond 4 units of movement while the click survives
    // up to 10, so a slightly shaky click still counts.
    mouseDragThreshold = 4.0f;
    mouseClickThreshold = 10.0f;
    touchDragThreshold = 40.0f;
    touchClickThreshold = 40.0f;
    // Zero or less makes Raycast use the distance between the camera's clip planes.
    rangeDistance = -1.0f;
    scrollAxisName = brask::String::New("Mouse ScrollWheel");
    verticalAxisName = brask::String::New("Vertical");
    horizontalAxisName = brask::String::New("Horizontal");
    submitKey0 = KeyCode::Return;
    submitKey1 = KeyCode::JoystickButton0;
    cancelKey0 = KeyCode::Escape;
    cancelKey1 = KeyCode::JoystickButton1;
}

void UICamera::ResetForTests()
{
    // Each static goes back to its starting value. A new static needs a line here too, or its
    // state carries over from one test to the next.
    onCustomInput = nullptr;
    showTooltips = true;
    lastTouchPosition = Vector2();
    lastHit = RaycastHit();
    current = nullptr;
    currentCamera = nullptr;
    currentTouchID = -1;
    currentTouch = nullptr;
    inputHasFocus = false;
    genericEventHandler = nullptr;
    fallThrough = nullptr;
    // The tables are dropped rather than emptied; their accessors build new ones on the next use.
    mList = nullptr;
    mHighlighted = nullptr;
    mSel = nullptr;
    sInputLookedUpOn = nullptr;
    sInputLookedUpAt = 0;
    sSelectionHasInput = false;
    mMouse = nullptr;
    mHover = nullptr;
    mController = nullptr;
    mNextEvent = 0.0f;
    mTouches = nullptr;
    isDragging = false;
    hoveredObject = nullptr;
    sRaycastQueries = 0;
}

// ---- Static tables, made on first use -----------------------------------------------------------

UICamera::RecordArray* UICamera::Mouse()
{
    if (mMouse == nullptr)
    {
        // One record for each mouse button. The loops over this array count to 3 and rely on its
        // entries being non-null.
        mMouse = RecordArray::New(3);
        for (int i = 0; i < 3; ++i)
            mMouse->Data()[i] = MouseOrTouch::New();
    }
    return mMouse.Get();
}

UICamera::HighlightList* UICamera::Highlights()
{
    if (mHighlighted == nullptr)
        mHighlighted = HighlightList::New();
    return mHighlighted.Get();
}

UICamera::CameraList* UICamera::List()
{
    if (mList == nullptr)
        mList = CameraList::New();
    return mList.Get();
}

UICamera::TouchTable* UICamera::Touches()
{
    if (mTouches == nullptr)
        mTouches = TouchTable::New();
    return mTouches.Get();
}

UICamera::MouseOrTouch* UICamera::Controller()
{
    if (mController == nullptr)
        mController = MouseOrTouch::New();
    return mController.Get();
}

bool UICamera::IsMouseRecord(MouseOrTouch* record)
{
    // Compares identity, not content. ProcessTouch uses the answer to choose mouse or touch
    // thresholds, so the controller's record gets the touch ones.
    RecordArray* mouse = Mouse();
    for (int i = 0; i < 3; ++i)
        if (mouse->Data()[i].Get() == record)
            return true;
    return false;
}

// ---- Properties ---------------------------------------------------------------------------------

UICamera* UICamera::get_eventHandler()
{
    CameraList* list = List();
    // The list is sorted by depth, so the first live, enabled and active entry is the front-most
    // one.
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        UICamera* cam = list->get_Item(i).Get();
        if (!brask::IsAlive(cam) || !cam->get_enabled() || !ZundaTools::GetActive(cam->get_gameObject()))
            continue;
        return cam;
    }
    return nullptr;
}

Camera* UICamera::get_cachedCamera()
{
    // Looked up again whenever the cached camera is missing or destroyed; the result can still be
    // null, and callers check it.
    if (!Alive(mCam))
        mCam = get_gameObject()->GetComponent<Camera>();
    return mCam.Get();
}

Camera* UICamera::get_mainCamera()
{
    UICamera* handler = get_eventHandler();
    return handler != nullptr ? handler->get_cachedCamera() : nullptr;
}

int32_t UICamera::get_touchCount()
{
    int32_t count = 0;
    Touches()->ForEach([&count](int32_t, brask::Ref<MouseOrTouch>& record) {
        // Counts records that hold a pressed object, not fingers: a finger down over nothing is
        // left out, while two mouse buttons held on the same object count as two.
        if (Alive(record->pressed))
            ++count;
    });
    RecordArray* mouse = Mouse();
    for (int i = 0; i < 3; ++i)
        if (Alive(mouse->Data()[i]->pressed))
            ++count;
    if (Alive(Controller()->pressed))
        ++count;
    return count;
}

int32_t UICamera::get_dragCount()
{
    int32_t count = 0;
    Touches()->ForEach([&count](int32_t, brask::Ref<MouseOrTouch>& record) {
        // The dragged object is set at the moment of the press, so it counts before the pointer
        // has moved.
        if (Alive(record->dragged))
            ++count;
    });
    RecordArray* mouse = Mouse();
    for (int i = 0; i < 3; ++i)
        if (Alive(mouse->Data()[i]->dragged))
            ++count;
    if (Alive(Controller()->dragged))
        ++count;
    return count;
}

void UICamera::set_selectedObject(GameObject* value)
{
    // Selecting the same object again sends nothing.
    if (brask::ReferencesEqual(mSel.Get(), value))
        return;
    if (Alive(mSel))
    {
        UICamera* cam = FindCameraForLayer(mSel->get_layer());
        if (cam != nullptr)
        {
            current = cam;
            // FindCameraForLayer has just gone through get_cachedCamera, so mCam is filled in.
            currentCamera = cam->mCam;
            // The old object is told while mSel still names it. Highlighting mirrors this order:
            // it goes off after the deselect message and on before the select message below.
            Notify(mSel.Get(), Name(kOnSelect), Boxed(false));
            if (cam->useController || cam->useKeyboard)
                Highlight(mSel.Get(), false);
            current = nullptr;
        }
    }
    // Set before the new object is told, so its handler already sees itself as selected.
    mSel = value;
    if (brask::IsAlive(value))
    {
        UICamera* cam = FindCameraForLayer(value->get_layer());
        if (cam != nullptr)
        {
            current = cam;
            currentCamera = cam->mCam;
            if (cam->useController || cam->useKeyboard)
                Highlight(value, true);
            Notify(value, Name(kOnSelect), Boxed(true));
            current = nullptr;
        }
    }
}

// ---- Queries ------------------------------------------------------------------------------------

bool UICamera::Raycast(Vector3 inPos, RaycastHit& hit)
{
    CameraList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        UICamera* cam = list->get_Item(i).Get();
        if (!brask::IsAlive(cam) || !cam->get_enabled() || !ZundaTools::GetActive(cam->get_gameObject()))
            continue;
        Camera* camera = cam->get_cachedCamera();
        // Set before the remaining checks, so after a miss currentCamera is the last usable camera
        // tried, not the one from an earlier hit.
        currentCamera = camera;
        if (!brask::IsAlive(camera))
            continue;
        const Vector3 viewport = camera->ScreenToViewportPoint(inPos);
        // A point outside this camera's view goes on to the next camera. Both edges count as
        // inside: viewport x of 1.0 is accepted, 1.2 is not.
        if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
            continue;
        const KestoEngine::Ray ray = camera->ScreenPointToRay(inPos);
        const int32_t mask = camera->get_cullingMask() & cam->eventReceiverMask;
        // With rangeDistance at its default of -1, near plane 10 and far plane 100, the ray
        // reaches 90 units.
        const float dist =
            cam->rangeDistance > 0.0f ? cam->rangeDistance : camera->get_farClipPlane() - camera->get_nearClipPlane();
        ++sRaycastQueries;
        if (cam->clipRaycasts)
        {
            // All hits are needed here, because the nearest collider may be clipped away by its
            // panel while one behind it shows.
            brask::Array<RaycastHit>* hits = KestoEngine::Physics::RaycastAll(ray, dist, mask);
            const uintptr_t count = hits != nullptr ? hits->Length() : 0;
            if (count > 1)
            {
                RaycastHit* data = hits->Data();
                // Nearest first, so the loop can stop at the first visible hit; equal distances
                // keep the order the query returned.
                std::stable_sort(data, data + count,
                                 [](const RaycastHit& a, const RaycastHit& b) { return a.m_Distance < b.m_Distance; });
                for (uintptr_t h = 0; h < count; ++h)
                {
                    if (IsVisible(data[h]))
                    {
                        hit = data[h];
                        return true;
                    }
                }
            }
            else if (count == 1 && IsVisible(hits->Data()[0]))
            {
                hit = hits->Data()[0];
                return true;
            }
        }
        else if (KestoEngine::Physics::Raycast(ray, hit, dist, mask))
        {
            return true;
        }
    }
    return false;
}

bool UICamera::IsVisible(RaycastHit& hit)
{
    KestoEngine::Collider* collider = hit.m_Collider.Get();
    // A hit is rejected only by a panel that clips the point: one without a live collider or
    // without a panel above it counts as visible.
    if (!brask::IsAlive(collider))
        return true;
    UIPanel* panel = ZundaTools::FindInParents<UIPanel>(collider->get_gameObject());
    return panel == nullptr || panel->IsVisible(hit.m_Point);
}

UICamera* UICamera::FindCameraForLayer(int32_t layer)
{
    // The layer becomes one bit of the mask: layer 5 gives 32, which a culling mask of 33 contains
    // and one of 31 does not. The shift is kept within 0 to 31, since a larger one is undefined.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    CameraList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        // Enabled and active state are not looked at, unlike in get_eventHandler; the first live
        // camera that draws the layer is returned.
        UICamera* cam = list->get_Item(i).Get();
        if (!brask::IsAlive(cam))
            continue;
        Camera* camera = cam->get_cachedCamera();
        if (brask::IsAlive(camera) && (static_cast<uint32_t>(camera->get_cullingMask()) & bit) != 0)
            return cam;
    }
    return nullptr;
}

bool UICamera::IsHighlighted(GameObject* go)
{
    HighlightList* list = Highlights();
    for (int32_t i = list->get_Count(); i > 0;)
    {
        // Entries whose object is gone may still be in the list; Highlight clears them out as it
        // passes.
        Highlighted* hl = list->get_Item(--i).Get();
        if (hl != nullptr && brask::IsAlive(go) && brask::ReferencesEqual(hl->go.Get(), go))
            return true;
    }
    return false;
}

void UICamera::Highlight(GameObject* go, bool highlighted)
{
    if (!brask::IsAlive(go))
        return;
    HighlightList* list = Highlights();
    // Walks from the end so that removing an entry does not shift those still to be visited.
    for (int32_t i = list->get_Count(); i > 0;)
    {
        Highlighted* hl = list->get_Item(--i).Get();
        if (hl == nullptr || !Alive(hl->go))
        {
            list->RemoveAt(i);
        }
        else if (brask::ReferencesEqual(hl->go.Get(), go))
        {
            if (highlighted)
            {
                // Highlights are counted because hover and selection can both hold one. An object
                // that is hovered and then selected goes from 1 to 2; when the pointer leaves it
                // drops to 1 and no message is sent.
                ++hl->counter;
            }
            else if (--hl->counter < 1)
            {
                // Removed before the message goes out, so a handler that asks IsHighlighted gets
                // false.
                list->Remove(hl);
                Notify(go, Name(kOnHover), Boxed(false));
            }
            return;
        }
    }
    // Reached only when the object has no entry yet. Turning off a highlight that was never on
    // therefore does nothing.
    if (highlighted)
    {
        Highlighted* hl = brask::NewObject<Highlighted>();
        hl->go = go;
        hl->counter = 1;
        // Added before the message, so IsHighlighted is already true inside the handler.
        list->Add(hl);
        Notify(go, Name(kOnHover), Boxed(true));
    }
}

void UICamera::Notify(GameObject* go, brask::String* funcName, brask::Object* obj)
{
    // A dead or null target stops the message for the generic handler as well, so callers may pass
    // references that are not set.
    if (!brask::IsAlive(go))
        return;
    go->SendMessage(funcName, obj, KestoEngine::SendMessageOptions::DontRequireReceiver);
    // The generic handler gets a copy of each message, except when it is the target itself and
    // would receive it twice.
    if (Alive(genericEventHandler) && !brask::ReferencesEqual(genericEventHandler.Get(), go))
        genericEventHandler->SendMessage(funcName, obj, KestoEngine::SendMessageOptions::DontRequireReceiver);
}

UICamera::MouseOrTouch* UICamera::GetTouch(int32_t id)
{
    TouchTable* table = Touches();
    brask::Ref<MouseOrTouch> record;
    // An unknown id gets a fresh record, whose touchBegan flag turns its first processing into a
    // press.
    if (!table->TryGetValue(id, record))
    {
        record = MouseOrTouch::New();
        table->Add(id, record);
    }
    return record.Get();
}

void UICamera::RemoveTouch(int32_t id)
{
    Touches()->Remove(id);
}

int32_t UICamera::CompareFunc(UICamera* a, UICamera* b)
{
    // Reads both cameras without checking them, so the caller must make sure they exist. Depth 2
    // against depth 5 returns 1, which puts the deeper-numbered camera first.
    const float da = a->get_cachedCamera()->get_depth();
    const float db = b->get_cachedCamera()->get_depth();
    if (da < db)
        return 1;
    if (da > db)
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(KeyCode up, KeyCode down)
{
    // When both keys go down in the same frame, the first one wins.
    if (Input::GetKeyDown(up))
        return 1;
    if (Input::GetKeyDown(down))
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1)
{
    if (Input::GetKeyDown(up0) || Input::GetKeyDown(up1))
        return 1;
    if (Input::GetKeyDown(down0) || Input::GetKeyDown(down1))
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(brask::String* axis)
{
    const float time = Now();
    // A stick held over repeats instead of firing each frame: at time 10.0 a value of 0.9 returns
    // 1, and nothing more comes until after 10.25. Once one axis has fired, the other stays silent
    // for the same quarter second.
    if (mNextEvent < time)
    {
        const float val = Input::GetAxis(axis);
        // Values from -0.75 to 0.75 are a dead zone and leave the repeat time alone.
        if (val > 0.75f)
        {
            mNextEvent = time + 0.25f;
            return 1;
        }
        if (val < -0.75f)
        {
            mNextEvent = time + 0.25f;
            return -1;
        }
    }
    return 0;
}

UICamera::GameObject* UICamera::ResolveUnder(Vector2 position)
{
    // Order of choice is the object hit, then fallThrough, then genericEventHandler. The last may
    // be null, so the result can be null, and hoveredObject then holds null too.
    if (Raycast(Vector3(position.x, position.y, 0.0f), lastHit))
        hoveredObject = lastHit.m_Collider->get_gameObject();
    else if (Alive(fallThrough))
        hoveredObject = fallThrough;
    else
        hoveredObject = genericEventHandler;
    return hoveredObject.Get();
}

// ---- Engine callbacks ---------------------------------------------------------------------------

void UICamera::Awake()
{
    if (Camera* camera = get_cachedCamera(); brask::IsAlive(camera))
        camera->set_eventMask(0);
    using KestoEngine::RuntimePlatform;
    const RuntimePlatform platform = KestoEngine::Application::get_platform();
    // The platform overrides whatever was configured. Android keeps its keyboard and controller
    // settings, the iPhone loses both, and the two consoles keep only the controller.
    if (platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer)
    {
        useMouse = false;
        useTouch = true;
        if (platform == RuntimePlatform::IPhonePlayer)
        {
            useKeyboard = false;
            useController = false;
        }
    }
    else if (platform == RuntimePlatform::PS3 || platform == RuntimePlatform::XBOX360)
    {
        useMouse = false;
        useTouch = false;
        useKeyboard = false;
        useController = true;
    }
    else if (platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor)
    {
        // Lets Update run the mouse step in the editor even when only touch is turned on.
        mIsEditor = true;
    }
    const Vector3 mouse = Input::get_mousePosition();
    // Starts the pointer at its real position, so the first frame does not see a jump from the
    // origin.
    Mouse()->Data()[0]->pos = Vector2(mouse.x, mouse.y);
    lastTouchPosition = Mouse()->Data()[0]->pos;
    // The mask is copied once. Layers added to the camera's culling mask later are not received,
    // since Raycast needs a layer in both masks.
    if (eventReceiverMask == -1)
    {
        Camera* camera = get_cachedCamera();
        if (brask::IsAlive(camera))
            eventReceiverMask = camera->get_cullingMask();
    }
}

void UICamera::Start()
{
    CameraList* list = List();
    list->Add(this);
    // Highest depth first; equal depths keep the order in which they started.
    const int32_t n = list->get_Count();
    brask::Ref<UICamera>* data = list->begin();
    std::stable_sort(data, data + n, [](const brask::Ref<UICamera>& a, const brask::Ref<UICamera>& b) {
        const bool liveA = brask::IsAlive(a.Get()) && brask::IsAlive(a->get_cachedCamera());
        const bool liveB = brask::IsAlive(b.Get()) && brask::IsAlive(b->get_cachedCamera());
        // CompareFunc needs two existing cameras, so a pair with a dead side stops here and counts
        // as equal.
        if (!liveA || !liveB)
            return false;
        return CompareFunc(a.Get(), b.Get()) < 0;
    });
}

void UICamera::OnDestroy()
{
    CameraList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        // Removing the entry matters because the list is static and outlives the component.
        if (list->get_Item(i).Get() == this)
        {
            list->RemoveAt(i);
            break;
        }
    }
}

void UICamera::OnApplicationQuit()
{
    Highlights()->Clear();
}

void UICamera::FixedUpdate()
{
    if (useMouse && KestoEngine::Application::get_isPlaying() && get_handlesEvents())
    {
        // Uses the position stored by the last mouse step and refreshes only the object under it;
        // ProcessMouse compares this with mHover to notice enter and leave.
        GameObject* under = ResolveUnder(Mouse()->Data()[0]->pos);
        for (int i = 0; i < 3; ++i)
            Mouse()->Data()[i]->current = under;
    }
}

void UICamera::Update()
{
    // Since the input state is shared, get_handlesEvents decides whether this instance processes
    // the frame.
    if (!KestoEngine::Application::get_isPlaying() || !get_handlesEvents())
        return;
    // Names the handling camera for the message handlers during the frame; it is cleared again at
    // the end.
    current = this;
    if (useMouse || (useTouch && mIsEditor))
        ProcessMouse();
    if (useTouch)
        ProcessTouches();
    // Runs after the built-in pointers and before the selection's input, so a selection made here
    // gets this frame's text and keys.
    if (onCustomInput != nullptr)
        onCustomInput->Invoke();
    if (useMouse && Alive(mSel))
    {
        // This comes before ProcessOthers. When the selection is cleared here, that step is
        // skipped, so the old selection gets no Escape key message.
        if (KeyDown(cancelKey0) || KeyDown(cancelKey1))
            set_selectedObject(nullptr);
    }
    if (Alive(mSel))
    {
        brask::String* input = Input::get_inputString();
        if (useKeyboard && Input::GetKeyDown(KeyCode::Delete))
            input = brask::String::Concat(input, brask::String::New("\b"));
        if (input != nullptr && input->Length() > 0)
        {
            // Typing hides the tooltip only when tooltips are not sticky.
            if (!stickyTooltip && Alive(mTooltip))
                ShowTooltip(false);
            Notify(mSel.Get(), Name(kOnInput), input);
        }
    }
    else
    {
        // ProcessOthers, which otherwise sets this flag, does not run without a selection.
        inputHasFocus = false;
    }
    // Tested again because an OnInput handler may have cleared the selection.
    if (Alive(mSel))
        ProcessOthers();
    if (useMouse && Alive(mHover))
    {
        const float scroll = Input::GetAxis(scrollAxisName.Get());
        if (scroll != 0.0f)
            Notify(mHover.Get(), Name(kOnScroll), Boxed(scroll));
        // A tooltip time of 0 means none is pending. Otherwise the tooltip appears when the time
        // has passed, or at once while a shift key is held; ShowTooltip sets the time back to 0,
        // so this happens once per wait.
        if (showTooltips && mTooltipTime != 0.0f &&
            (mTooltipTime < Now() || Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)))
        {
            // Must be set first, as ShowTooltip sends its message to mTooltip.
            mTooltip = mHover;
            ShowTooltip(true);
        }
    }
    current = nullptr;
}

// ---- The frame's steps --------------------------------------------------------------------------

void UICamera::ProcessMouse()
{
    // FixedUpdate normally refreshes the object under the mouse. When the time scale is below 0.9
    // this step does its own raycast instead of relying on it.
    bool updateRaycast = useMouse && KestoEngine::Time::get_timeScale() < 0.9f;
    if (!updateRaycast)
    {
        for (int i = 0; i < 3; ++i)
        {
            // A press, hold or release needs an up-to-date target in this very frame, so it forces
            // a raycast as well.
            if (Input::GetMouseButton(i) || Input::GetMouseButtonUp(i))
            {
                updateRaycast = true;
                break;
            }
        }
    }
    RecordArray* mouse = Mouse();
    MouseOrTouch* first = mouse->Data()[0].Get();
    const Vector3 mousePos = Input::get_mousePosition();
    first->pos = Vector2(mousePos.x, mousePos.y);
    // Must come before lastTouchPosition is overwritten below, or the movement would come out as
    // zero.
    first->delta = first->pos - lastTouchPosition;
    const bool posChanged = !(first->pos.x == lastTouchPosition.x && first->pos.y == lastTouchPosition.y);
    lastTouchPosition = first->pos;
    if (updateRaycast)
        first->current = ResolveUnder(first->pos);
    // There is one pointer, so the other buttons copy its position and target but keep their own
    // press and drag state.
    for (int i = 1; i < 3; ++i)
    {
        mouse->Data()[i]->pos = first->pos;
        mouse->Data()[i]->delta = first->delta;
        mouse->Data()[i]->current = first->current;
    }
    bool isPressed = false;
    for (int i = 0; i < 3; ++i)
    {
        if (Input::GetMouseButton(i))
        {
            isPressed = true;
            break;
        }
    }
    if (isPressed)
    {
        // A held button cancels the waiting tooltip.
        mTooltipTime = 0.0f;
    }
    else if (useMouse && posChanged && (!stickyTooltip || !brask::ReferencesEqual(mHover.Get(), first->current.Get())))
    {
        if (mTooltipTime != 0.0f)
            mTooltipTime = Now() + tooltipDelay;
        else if (Alive(mTooltip))
            ShowTooltip(false);
    }
    // The old hover ends before the buttons are processed and the new one starts after them. While
    // a button is held the hover does not change.
    if (!isPressed && useMouse && Alive(mHover) && !brask::ReferencesEqual(mHover.Get(), first->current.Get()))
    {
        if (Alive(mTooltip))
            ShowTooltip(false);
        Highlight(mHover.Get(), false);
        mHover = nullptr;
    }
    // When only touch is in use the records have been kept up to date, but no mouse message may be
    // sent.
    if (!useMouse)
        return;
    for (int i = 0; i < 3; ++i)
    {
        const bool pressed = Input::GetMouseButtonDown(i);
        const bool unpressed = Input::GetMouseButtonUp(i);
        currentTouch = mouse->Data()[i];
        currentTouchID = -1 - i;
        // The camera of the press is remembered and put back while the button is held, so drag
        // handlers keep working with it when the pointer crosses into another camera's view.
        if (pressed)
            currentTouch->pressedCam = currentCamera;
        else if (Alive(currentTouch->pressed))
            currentCamera = currentTouch->pressedCam;
        ProcessTouch(pressed, unpressed);
    }
    currentTouch = nullptr;
    // On the frame of a release isPressed is already false, so a drag that ended over another
    // object starts hovering it here.
    if (!isPressed && !brask::ReferencesEqual(mHover.Get(), first->current.Get()))
    {
        mTooltipTime = Now() + tooltipDelay;
        mHover = first->current;
        // Takes the count that is given back when the pointer leaves; mHover may be null, which
        // Highlight ignores.
        Highlight(mHover.Get(), true);
    }
}

void UICamera::ProcessTouches()
{
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const KestoEngine::Touch input = Input::GetTouch(i);
        // Without multi-touch the finger shares the fixed id 1, and the loop ends after the first
        // touch.
        currentTouchID = allowMultiTouch ? input.fingerId() : 1;
        currentTouch = GetTouch(currentTouchID);
        const int32_t phase = static_cast<int32_t>(input.phase());
        // The record's own flag stands in for a Began phase that fell between two frames.
        const bool pressed = phase == static_cast<int32_t>(KestoEngine::TouchPhase::Began) || currentTouch->touchBegan;
        const bool unpressed = phase == static_cast<int32_t>(KestoEngine::TouchPhase::Ended) ||
                               phase == static_cast<int32_t>(KestoEngine::TouchPhase::Canceled);
        currentTouch->touchBegan = false;
        // The record's position is old or unset at a press, so the movement starts from zero.
        currentTouch->delta = pressed ? Vector2() : input.position() - currentTouch->pos;
        currentTouch->pos = input.position();
        currentTouch->current = ResolveUnder(currentTouch->pos);
        lastTouchPosition = currentTouch->pos;
        // As for the mouse, the camera of the press stays current for as long as the finger is
        // down.
        if (pressed)
            currentTouch->pressedCam = currentCamera;
        else if (Alive(currentTouch->pressed))
            currentCamera = currentTouch->pressedCam;
        // The record is thrown away on release, and the time of the previous click with it. For a
        // repeated tap the time is set to now, so the release falls within the double-click limit.
        if (input.tapCount() > 1)
            currentTouch->clickTime = Now();
        ProcessTouch(pressed, unpressed);
        // Comes after the release has been processed, so the next finger with this id starts with
        // a new record.
        if (unpressed)
            RemoveTouch(currentTouchID);
        currentTouch = nullptr;
        if (!allowMultiTouch)
            break;
    }
}

bool UICamera::SelectionHasInput()
{
    GameObject* selection = mSel.Get();
    if (!brask::IsAlive(selection))
        return false;
    const uint64_t stamp = GameObject::GetComponentListsStamp();
    // The component lookup is repeated only when another object is selected or the stamp of the
    // component lists has changed, instead of in each frame.
    if (sInputLookedUpOn.Get() != selection || sInputLookedUpAt != stamp)
    {
        sSelectionHasInput = brask::IsAlive(selection->GetComponent<UIInput>());
        sInputLookedUpOn = selection;
        sInputLookedUpAt = stamp;
    }
    return sSelectionHasInput;
}

void UICamera::ProcessOthers()
{
    currentTouchID = -100;
    MouseOrTouch* controller = Controller();
    currentTouch = controller;
    // Has to be settled before the keys are read, because it decides which of them count as
    // directions.
    inputHasFocus = SelectionHasInput();
    const bool submitKeyDown = KeyDown(submitKey0) || KeyDown(submitKey1);
    const bool submitKeyUp = KeyUp(submitKey0) || KeyUp(submitKey1);
    if (submitKeyDown || submitKeyUp)
    {
        // The selection plays the part of the object under the pointer, so pressing and releasing
        // submit sends the same press and click messages as a pointer does.
        controller->current = mSel;
        ProcessTouch(submitKeyDown, submitKeyUp);
        controller->current = nullptr;
    }
    int32_t vertical = 0;
    int32_t horizontal = 0;
    if (useKeyboard)
    {
        // In a text field the letters W, A, S and D are typed text, so only the arrow keys give
        // directions.
        if (inputHasFocus)
        {
            vertical += GetDirection(KeyCode::UpArrow, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::RightArrow, KeyCode::LeftArrow);
        }
        else
        {
            vertical += GetDirection(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
        }
    }
    if (useController)
    {
        if (verticalAxisName != nullptr && verticalAxisName->Length() > 0)
            vertical += GetDirection(verticalAxisName.Get());
        if (horizontalAxisName != nullptr && horizontalAxisName->Length() > 0)
            horizontal += GetDirection(horizontalAxisName.Get());
    }
    // Stick movement reaches the selection as an arrow key, so handlers need no separate axis
    // case.
    if (vertical != 0)
        Notify(mSel.Get(), Name(kOnKey), Boxed(vertical > 0 ? KeyCode::UpArrow : KeyCode::DownArrow));
    if (horizontal != 0)
        Notify(mSel.Get(), Name(kOnKey), Boxed(horizontal > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow));
    if (useKeyboard && Input::GetKeyDown(KeyCode::Tab))
        Notify(mSel.Get(), Name(kOnKey), Boxed(KeyCode::Tab));
    if (KeyDown(cancelKey0))
        Notify(mSel.Get(), Name(kOnKey), Boxed(KeyCode::Escape));
    if (KeyDown(cancelKey1))
        Notify(mSel.Get(), Name(kOnKey), Boxed(KeyCode::Escape));
    currentTouch = nullptr;
}

void UICamera::ProcessTouch(bool pressed, bool unpressed)
{
    // Works on whatever the caller put in currentTouch, which must be non-null with its current
    // object and movement already filled in.
    MouseOrTouch* touch = currentTouch.Get();
    const bool isMouse = IsMouseRecord(touch);
    const float drag = isMouse ? mouseDragThreshold : touchDragThreshold;
    const float click = isMouse ? mouseClickThreshold : touchClickThreshold;

    if (pressed)
    {
        if (Alive(mTooltip))
            ShowTooltip(false);
        touch->pressStarted = true;
        // Closes a press that never got its release; normally the record holds no pressed object
        // and nothing is sent.
        Notify(touch->pressed.Get(), Name(kOnPress), Boxed(false));
        touch->pressed = touch->current;
        touch->dragged = touch->current;
        // Set before the press message, so an OnPress handler can change it, for example to None
        // to suppress the click.
        touch->clickNotification = isMouse ? ClickNotification::BasedOnDelta : ClickNotification::Always;
        touch->totalDelta = Vector2();
        touch->dragStarted = false;
        Notify(touch->pressed.Get(), Name(kOnPress), Boxed(true));
        // Pressing elsewhere deselects the old object now; the new one is selected only on
        // release.
        if (!brask::ReferencesEqual(touch->pressed.Get(), mSel.Get()))
        {
            if (Alive(mTooltip))
                ShowTooltip(false);
            set_selectedObject(nullptr);
        }
    }
    else
    {
        // Without sticky presses, a held press moves along to the object under the pointer: the
        // old one is released and the new one pressed. The dragged object stays the one first
        // pressed.
        if (touch->clickNotification != ClickNotification::None && !stickyPress && !unpressed && touch->pressStarted &&
            !brask::ReferencesEqual(touch->pressed.Get(), hoveredObject.Get()))
        {
            isDragging = true;
            Notify(touch->pressed.Get(), Name(kOnPress), Boxed(false));
            touch->pressed = hoveredObject;
            Notify(touch->pressed.Get(), Name(kOnPress), Boxed(true));
            isDragging = false;
        }
        if (Alive(touch->pressed) && (touch->delta.x != 0.0f || touch->delta.y != 0.0f))
        {
            touch->totalDelta = touch->totalDelta + touch->delta;
            // This is the distance from the starting point, not the length of the path, so moving
            // out and back makes it small again.
            const float mag = touch->totalDelta.magnitude();
            if (!touch->dragStarted && mag > drag)
            {
                touch->dragStarted = true;
                // The first drag message carries the whole movement so far. With a threshold of 4,
                // two steps of 3 in one direction send nothing and then a delta of 6, so the
                // dragged object does not lag behind.
                touch->delta = touch->totalDelta;
            }
            if (touch->dragStarted)
            {
                if (Alive(mTooltip))
                    ShowTooltip(false);
                isDragging = true;
                // Read before the message goes out, so that an OnDrag handler cannot bring back a
                // click that was already cancelled.
                const bool isDisabled = touch->clickNotification == ClickNotification::None;
                Notify(touch->dragged.Get(), Name(kOnDrag), Boxed(touch->delta));
                isDragging = false;
                if (isDisabled)
                    touch->clickNotification = ClickNotification::None;
                else if (touch->clickNotification == ClickNotification::BasedOnDelta && mag > click)
                    touch->clickNotification = ClickNotification::None;
            }
        }
    }

    // Kept apart from the press branch, so a press and release in the same frame send both.
    if (unpressed)
    {
        touch->pressStarted = false;
        if (Alive(mTooltip))
            ShowTooltip(false);
        if (Alive(touch->pressed))
        {
            Notify(touch->pressed.Get(), Name(kOnPress), Boxed(false));
            // A button that is still under the mouse is told so again after the release, and can
            // go back from its pressed look to its hover look.
            if (useMouse && brask::ReferencesEqual(touch->pressed.Get(), mHover.Get()))
                Notify(touch->pressed.Get(), Name(kOnHover), Boxed(true));
            // Released over the object it started on, or hardly moved with the click still valid,
            // the press ends in a selection; otherwise it is a drop. With a threshold of 4, a drag
            // of 30 from one object to another sends OnDrop to the second, with the first as the
            // argument.
            if (brask::ReferencesEqual(touch->dragged.Get(), touch->current.Get()) ||
                (touch->clickNotification != ClickNotification::None && touch->totalDelta.magnitude() < drag))
            {
                if (!brask::ReferencesEqual(touch->pressed.Get(), mSel.Get()))
                {
                    // Written directly instead of through set_selectedObject: the press has
                    // already deselected any other object, so only the new one needs a message.
                    mSel = touch->pressed;
                    Notify(touch->pressed.Get(), Name(kOnSelect), Boxed(true));
                }
                else
                {
                    mSel = touch->pressed;
                }
                // A long mouse drag that ends on its own object selects it without a click.
                if (touch->clickNotification != ClickNotification::None)
                {
                    const float time = Now();
                    Notify(touch->pressed.Get(), Name(kOnClick), nullptr);
                    // Clicks at 5.0 and 5.3 make the second a double click as well, since 5.35 is
                    // later than 5.3; a second click at 5.4 would be too late. OnClick is sent in
                    // both cases.
                    if (touch->clickTime + 0.35f > time)
                        Notify(touch->pressed.Get(), Name(kOnDoubleClick), nullptr);
                    touch->clickTime = time;
                }
            }
            else
            {
                Notify(touch->current.Get(), Name(kOnDrop), touch->dragged.Get());
            }
        }
        // The record is left ready for the next press. The click time stays, because the next
        // release compares itself with it.
        touch->dragStarted = false;
        touch->pressed = nullptr;
        touch->dragged = nullptr;
    }
}

void UICamera::ShowTooltip(bool val)
{
    // Shown or hidden, nothing is pending afterwards, which keeps Update from showing the tooltip
    // again.
    mTooltipTime = 0.0f;
    Notify(mTooltip.Get(), Name(kOnTooltip), Boxed(val));
    // Forgotten only after the message, which still needs it as the target.
    if (!val)
        mTooltip = nullptr;
}

// ---- Registration -------------------------------------------------------------------------------

void UICamera::MouseOrTouch::Register(brask::ClassBuilder<MouseOrTouch>& c)
{
    using Self = MouseOrTouch;
    c.Name("", "UICamera+MouseOrTouch")
        .Field("pos", &Self::pos)
        .Field("delta", &Self::delta)
        .Field("totalDelta", &Self::totalDelta)
        .Field("pressedCam", &Self::pressedCam)
        .Field("current", &Self::current)
        .Field("pressed", &Self::pressed)
        .Field("dragged", &Self::dragged)
        .Field("clickTime", &Self::clickTime)
        .Field("clickNotification", &Self::clickNotification)
        .Field("touchBegan", &Self::touchBegan)
        .Field("pressStarted", &Self::pressStarted)
        .Field("dragStarted", &Self::dragStarted)
        .Constructor(&Self::Ctor);
}

void UICamera::Highlighted::Register(brask::ClassBuilder<Highlighted>& c)
{
    c.Name("", "UICamera+Highlighted").Field("go", &Highlighted::go).Field("counter", &Highlighted::counter);
}

void UICamera::OnCustomInput::Register(brask::ClassBuilder<OnCustomInput>& c)
{
    // Invoke is registered so that the delegate can also be called by name.
    c.Name("", "UICamera+OnCustomInput").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnCustomInput::Invoke);
}

void UICamera::Register(brask::ClassBuilder<UICamera>& c)
{
    using Self = UICamera;
    // The names are the ones other code finds by lookup. The three GetDirection versions share a
    // name, so each entry spells out its signature to pick the right one.
    c.Name("", "UICamera")
        .Field("useMouse", &Self::useMouse)
        .Field("useTouch", &Self::useTouch)
        .Field("allowMultiTouch", &Self::allowMultiTouch)
        .Field("useKeyboard", &Self::useKeyboard)
        .Field("useController", &Self::useController)
        .Field("stickyPress", &Self::stickyPress)
        .Field("eventReceiverMask", &Self::eventReceiverMask)
        .Field("clipRaycasts", &Self::clipRaycasts)
        .Field("tooltipDelay", &Self::tooltipDelay)
        .Field("stickyTooltip", &Self::stickyTooltip)
        .Field("mouseDragThreshold", &Self::mouseDragThreshold)
        .Field("mouseClickThreshold", &Self::mouseClickThreshold)
        .Field("touchDragThreshold", &Self::touchDragThreshold)
        .Field("touchClickThreshold", &Self::touchClickThreshold)
        .Field("rangeDistance", &Self::rangeDistance)
        .Field("scrollAxisName", &Self::scrollAxisName)
        .Field("verticalAxisName", &Self::verticalAxisName)
        .Field("horizontalAxisName", &Self::horizontalAxisName)
        .Field("submitKey0", &Self::submitKey0)
        .Field("submitKey1", &Self::submitKey1)
        .Field("cancelKey0", &Self::cancelKey0)
        .Field("cancelKey1", &Self::cancelKey1)
        .Field("mTooltip", &Self::mTooltip, BRASK_FIELD_PRIVATE)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Field("mTooltipTime", &Self::mTooltipTime, BRASK_FIELD_PRIVATE)
        .Field("mIsEditor", &Self::mIsEditor, BRASK_FIELD_PRIVATE)
        .StaticField("onCustomInput", &Self::onCustomInput)
        .StaticField("showTooltips", &Self::showTooltips)
        .StaticField("lastTouchPosition", &Self::lastTouchPosition)
        .StaticField("lastHit", &Self::lastHit)
        .StaticField("current", &Self::current)
        .StaticField("currentCamera", &Self::currentCamera)
        .StaticField("currentTouchID", &Self::currentTouchID)
        .StaticField("currentTouch", &Self::currentTouch)
        .StaticField("inputHasFocus", &Self::inputHasFocus)
        .StaticField("genericEventHandler", &Self::genericEventHandler)
        .StaticField("fallThrough", &Self::fallThrough)
        .StaticField("mList", &Self::mList, BRASK_FIELD_PRIVATE)
        .StaticField("mHighlighted", &Self::mHighlighted, BRASK_FIELD_PRIVATE)
        .StaticField("mSel", &Self::mSel, BRASK_FIELD_PRIVATE)
        .StaticField("mMouse", &Self::mMouse, BRASK_FIELD_PRIVATE)
        .StaticField("mHover", &Self::mHover, BRASK_FIELD_PRIVATE)
        .StaticField("mController", &Self::mController, BRASK_FIELD_PRIVATE)
        .StaticField("mNextEvent", &Self::mNextEvent, BRASK_FIELD_PRIVATE)
        .StaticField("mTouches", &Self::mTouches, BRASK_FIELD_PRIVATE)
        .StaticField("isDragging", &Self::isDragging)
        .StaticField("hoveredObject", &Self::hoveredObject)
        .Constructor(&Self::Ctor)
        .Method("get_selectedObject", &Self::get_selectedObject)
        .Method("set_selectedObject", &Self::set_selectedObject)
        .Method("get_eventHandler", &Self::get_eventHandler)
        .Method("get_handlesEvents", &Self::get_handlesEvents)
        .Method("get_cachedCamera", &Self::get_cachedCamera)
        .Method("get_mainCamera", &Self::get_mainCamera)
        .Method("get_touchCount", &Self::get_touchCount)
        .Method("get_dragCount", &Self::get_dragCount)
        .Method("FindCameraForLayer", &Self::FindCameraForLayer)
        .Method("IsHighlighted", &Self::IsHighlighted)
        .Method("Highlight", &Self::Highlight)
        .Method("Notify", &Self::Notify)
        .Method("GetTouch", &Self::GetTouch)
        .Method("RemoveTouch", &Self::RemoveTouch)
        .Method("CompareFunc", &Self::CompareFunc)
        .Method("GetDirection", brask::Overload<int32_t(KeyCode, KeyCode)>(&Self::GetDirection))
        .Method("GetDirection", brask::Overload<int32_t(KeyCode, KeyCode, KeyCode, KeyCode)>(&Self::GetDirection))
        .Method("GetDirection", brask::Overload<int32_t(brask::String*)>(&Self::GetDirection))
        .Method("ProcessMouse", &Self::ProcessMouse)
        .Method("ProcessTouches", &Self::ProcessTouches)
        .Method("ProcessOthers", &Self::ProcessOthers)
        .Method("ProcessTouch", &Self::ProcessTouch)
        .Method("ShowTooltip", &Self::ShowTooltip)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnApplicationQuit", &Self::OnApplicationQuit)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUICameraClasses()
{
    brask::ClassOf<UICamera::MouseOrTouch>();
    brask::ClassOf<UICamera::Highlighted>();
    brask::ClassOf<UICamera::OnCustomInput>();
    brask::ClassOf<UICamera>();
}
} // namespace zunda
