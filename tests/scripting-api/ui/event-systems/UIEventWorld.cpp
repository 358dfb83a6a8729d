/*
 * Builds and takes down the small engine world that each UI event test runs in, and plays its
 * frames. The engine classes and script runtime start once per process, while the screen, clock,
 * input manager and physics are made anew for every test. Tests place objects with the New
 * helpers, feed touches, mouse, keys or stick into the input, and then call Frame to let the event
 * system react. Time moves only in Frame, through one virtual clock that both the time manager and
 * the delayed calls read. TearDown undoes the set-up, starting with the objects that depend on the
 * rest.
 */
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/event-systems/RaycasterManager.h"
#include "scripting-api/ui/layout/CanvasListPool.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "tests/Support/DeviceTouches.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/Physics2DScope.h"
#include "tests/Support/ScriptPhysicsWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/scripting-api/ui/event-systems/UIEventProbes.h"

namespace uievents
{
namespace K = KestoEngine;
namespace ES = KestoEngine::EventSystems;

// Not null only between SetUp and TearDown, so the input helpers must be called within a test.
InputManager* UIEventWorld::s_Input = nullptr;

namespace
{
double g_Clock = 100.0;
double Clock()
{
    return g_Clock;
}
int g_FrameCount = 0;
double GameTime(void*)
{
    return g_Clock;
}
int FrameCount(void*)
{
    return g_FrameCount;
}
// Kept in static storage because its address is handed over in SetUp and stays in use until
// TearDown clears it.
const DelayedCallTimeSource kGameClock = {&GameTime, &FrameCount, nullptr};
DeviceTouches g_Touches;

// The package keeps its state in statics that outlive a test, so this runs at both ends of each
// one.
void ResetPackageState()
{
    ES::EventSystem::ResetForTests();
    ES::RaycasterManager::ResetForTests();
    ES::ExecuteEvents::ResetForTests();
    K::UI::ComponentListPool::ResetForTests();
    K::UI::CanvasListPool::ResetForTests();
}
} // namespace

// One log for the whole process, built on first use; SetUp empties it, so lines do not carry over
// between tests.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// Defined here and not in the header, where the physics scopes are only declared: destroying their
// unique_ptr members needs the complete types.
UIEventWorld::UIEventWorld() = default;
UIEventWorld::~UIEventWorld() = default;

void UIEventWorld::SetUpTestSuite()
{
    StartEngineClassesWithMessagesOnce();
    // Every suite built on this fixture calls this function, but the static's initializer runs
    // only once. The probes are registered first, ahead of the scripting backend and the script
    // manager.
    static const bool started = [] {
        LogCapture quiet;
        RegisterProbes();
        InitializeScriptingBackend();
        // The script manager finds the package's classes in its image, as the play data lists it.
        StartEngineScriptManager();
        Scripting::InstallScriptMessagesIntoBindings();
        // Reads the current services and changes one entry, so the others stay as they were.
        ScriptingEngineServices services = GetScriptingEngineServices();
        services.destroyObjectHighLevel = &DestroyObjectHighLevel;
        SetScriptingEngineServices(&services);
        InstallFrameManagers();
        return true;
    }();
    (void)started;
}

void UIEventWorld::SetUp()
{
    log = std::make_unique<LogCapture>();
    ResetPackageState();
    Heard().clear();
    InitScreenManager();
    ViewInfo_OnViewResized(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), 1);
    ViewInfo_OnBackbufferResized(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    // The clock is set back before the time manager is reset and updated, so each test starts at
    // the same time, 100, whatever the last one added.
    g_Clock = 100.0;
    g_FrameCount = 0;
    SetTimeSinceStartupSource(&Clock);
    SetDelayedCallTimeSource(&kGameClock);
    SetDelayedDestroyFunction([](Object* object) { DestroyObjectHighLevel(object); });
    // The clock's first two frames only settle it; unscaled time then follows the clock.
    GetTimeManager().ResetTime();
    GetTimeManager().Update();
    GetTimeManager().Update();

    s_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
    s_Input->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, s_Input);
    // The touch screen gets the same size as the view, so touch pixels and camera pixels agree.
    iphone::SetTouchScreenSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    iphone::InputInit();
    g_Touches.Reset();
    m_Physics = std::make_unique<PhysicsManagerScope>();
    m_Physics2D = std::make_unique<Physics2DScope>();
}

void UIEventWorld::TearDown()
{
    // Objects go first, while the physics worlds and the input manager they may use still exist.
    DestroyAllGameObjectsAndComponents();
    ResetPackageState();
    m_Physics2D.reset();
    m_Physics.reset();
    iphone::InputShutdown();
    // Cleared before the manager is destroyed, so a lookup through the context cannot reach a dead
    // one.
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    DestroySingleObject(s_Input);
    s_Input = nullptr;
    // Drops calls still waiting, such as delayed destructions, so they do not run in the next
    // test's frames.
    GetDelayedCallManager().ClearAll();
    SetDelayedDestroyFunction(nullptr);
    SetDelayedCallTimeSource(nullptr);
    SetTimeSinceStartupSource(nullptr);
    ReleaseScreenManager();
    log.reset();
}

K::GameObject* UIEventWorld::NewObject(const char* name, K::GameObject* parent)
{
    K::GameObject* go = K::GameObject::New(brask::String::New(name));
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

ES::EventSystem* UIEventWorld::NewEventSystem(const char* name)
{
    return NewObject(name)->AddComponent<ES::EventSystem>();
}

K::Camera* UIEventWorld::NewCamera(const char* name, float depth, int32_t cullingMask)
{
    K::Camera* camera = NewObject(name)->AddComponent<K::Camera>();
    camera->set_orthographic(true);
    // The orthographic size is half the view's height: 384 units up and 384 down cover 768 pixels,
    // which gives one unit per pixel.
    camera->set_orthographicSize(kScreenHeight * 0.5f);
    auto* engineCamera = static_cast<::Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(camera));
    engineCamera->SetDepth(depth);
    // The default of -1 becomes 0xFFFFFFFF, so every layer is drawn.
    engineCamera->SetCullingMask(static_cast<uint32_t>(cullingMask));
    return camera;
}

K::GameObject* UIEventWorld::NewBox(const char* name, float x, float y, float z, float width, float height,
                                    int32_t layer)
{
    K::GameObject* go = NewObject(name);
    go->set_layer(layer);
    go->get_transform()->set_position(K::Vector3(x, y, z));
    K::BoxCollider* box = go->AddComponent<K::BoxCollider>();
    // The depth is fixed at 1, so the face towards the cameras lies half a unit before z: a box at
    // z 10 starts at 9.5.
    box->set_size(K::Vector3(width, height, 1.0f));
    return go;
}

void UIEventWorld::Touch(int finger, int phase, K::Vector2 pixel)
{
    g_Touches.Send(finger, phase, pixel.x, pixel.y, kScreenWidth, kScreenHeight);
}

void UIEventWorld::MouseAt(K::Vector2 pixel)
{
    s_Input->SetMousePosition(pixel.x, pixel.y);
}

void UIEventWorld::MouseButton(int button, bool down)
{
    // Mouse buttons are a run of key codes, so button 1 is the code after kMouseButton0.
    s_Input->SetKeyState(kMouseButton0 + button, down);
}

void UIEventWorld::Key(K::KeyCode key, bool down)
{
    s_Input->SetKeyState(static_cast<int>(key), down);
}

void UIEventWorld::Joystick(int axis, float value)
{
    // Row 0 is the combined reading the input manager makes each frame; the first controller.
    s_Input->SetJoystickPosition(1, axis, value);
    // The stick reads without dead zone, so the axis's raw value is the stick's.
    for (InputAxis& a : s_Input->GetAxes())
        if (a.type == 2 && a.axis == axis)
            a.dead = 0.0f;
}

// The order matters: the clock moves before the time manager reads it, and the input is processed
// before the event system looks at it. Without a current event system the frame still runs, only
// without that update.
void UIEventWorld::Frame(double seconds)
{
    g_Clock += seconds;
    GetTimeManager().Update();
    InputProcess();
    s_Input->ProcessInput(static_cast<float>(seconds));
    if (brask::Ref<ES::EventSystem> current = ES::EventSystem::get_current(); current != nullptr)
        current->Update();
    // Follows the event system's Update, so presses and releases of this frame are still visible
    // there.
    s_Input->InputEndFrame();
    // Counted up before the delayed calls run, so they already see the new frame number; objects
    // marked for destruction during the update go here.
    ++g_FrameCount;
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
}
} // namespace uievents
