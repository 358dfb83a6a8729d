/*
 * Builds a small running engine around each touch test and steps it by hand. SetUp creates an
 * input manager and a physics manager and publishes them in the manager context, and TearDown
 * takes them away again after the scene's objects are gone. Tests feed touches, mouse and key
 * states in first, then call Frame, which moves the clock, processes the input and runs the event
 * cameras and tweens in a fixed order. The managers and the touch table are shared static state,
 * so nothing may use the helpers outside the span between SetUp and TearDown.
 */
#include "tests/zunda/TouchWorld.h"

#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/DeviceTouches.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UITweener.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
// Owned by the fixture: made in SetUp, destroyed and set back to null in TearDown. They are static
// because the helpers that use them are static.
InputManager* TouchWorld::s_Input = nullptr;
PhysicsManager* TouchWorld::s_Physics = nullptr;

namespace
{
// Outlives the single test, so SetUp resets it; otherwise a finger left down by one test would
// still be down in the next.
DeviceTouches g_Touches;
} // namespace

void TouchWorld::SetUpTestSuite()
{
    ZundaWorld::SetUpTestSuite();
    // The initialiser of a local static runs once per process, so the classes are registered a
    // single time even if the suite is set up again.
    static bool registered = [] {
        LogCapture quiet;
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        KestoEngine::RegisterAudioInternalCalls();
        KestoEngine::RegisterAudioScriptingClasses();
        // Asking for the class registers it before a test adds the component.
        EventRecorder::StaticClass();
        return true;
    }();
    (void)registered;
}

// The order matters: the screen size is set before the input starts, the physics scene is
// recreated before its manager is made, and the manager is in the context before it is awakened.
void TouchWorld::SetUp()
{
    ZundaWorld::SetUp();
    s_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
    s_Input->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, s_Input);
    iphone::SetTouchScreenSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    iphone::InputInit();
    g_Touches.Reset();
    physicskit::ResetForTests();
    PhysicsManager::RecreateScene();
    s_Physics = static_cast<PhysicsManager*>(Object::Produce(ClassID(PhysicsManager)));
    s_Physics->Reset();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, s_Physics);
    s_Physics->AwakeFromLoad(kDefaultAwakeFromLoad);
    systeminfo::SetRuntimePlatformOverride(-1); // the iPhone
    zunda::UICamera::ResetForTests();
    zunda::ZundaTools::ResetForTests();
    EventRecorder::Clear();
}

// Goes roughly backwards through SetUp. The objects are destroyed while both managers still exist,
// and each context pointer is cleared before its manager is destroyed, so the context never holds
// a dead one.
void TouchWorld::TearDown()
{
    zunda::UICamera::ResetForTests();
    systeminfo::SetRuntimePlatformOverride(-1);
    DestroyAllGameObjectsAndComponents();
    iphone::InputShutdown();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
    DestroySingleObject(s_Physics);
    s_Physics = nullptr;
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    DestroySingleObject(s_Input);
    s_Input = nullptr;
    physicskit::ResetForTests();
    ZundaWorld::TearDown();
}

zunda::UICamera* TouchWorld::NewEventCamera(const char* name, float depth, int32_t mask)
{
    KestoEngine::GameObject* go = NewObject(name);
    KestoEngine::Camera* camera = go->AddComponent<KestoEngine::Camera>();
    camera->set_orthographic(true);
    // The size is half the visible height: 768 × 0.5 = 384 units above and below the centre, 768
    // units for 768 pixels.
    camera->set_orthographicSize(kScreenHeight * 0.5f);
    auto* engineCamera = static_cast<::Camera*>(EngineObject(camera));
    engineCamera->SetDepth(depth);
    // The default mask of -1 becomes a value with all 32 bits set, so it takes in each layer.
    engineCamera->SetCullingMask(static_cast<uint32_t>(mask));
    zunda::UICamera* events = go->AddComponent<zunda::UICamera>();
    EndOfFrame(); // the engine's delayed Start lists it
    return events;
}

KestoEngine::GameObject* TouchWorld::NewBox(const char* name, float x, float y, float z, float width, float height,
                                            KestoEngine::GameObject* parent)
{
    KestoEngine::GameObject* go = NewObject(name, parent);
    go->get_transform()->set_position(KestoEngine::Vector3(x, y, z));
    KestoEngine::BoxCollider* box = go->AddComponent<KestoEngine::BoxCollider>();
    box->set_size(KestoEngine::Vector3(width, height, 0.0f));
    // The box has no thickness along z and is a trigger, so it can be hit by a ray without pushing
    // other bodies.
    box->set_isTrigger(true);
    go->AddComponent<EventRecorder>();
    return go;
}

void TouchWorld::Touch(int finger, int phase, float x, float y, int tapCount)
{
    g_Touches.Send(finger, phase, x, y, kScreenWidth, kScreenHeight, tapCount);
}

void TouchWorld::Frame(double seconds)
{
    AdvanceRealTime(seconds);
    InputProcess();
    s_Input->ProcessInput(static_cast<float>(seconds));
    // The engine's update of every enabled event camera; only the handling one acts.
    std::vector<zunda::UICamera*> cameras;
    // The pointers are copied first because a handler may start or destroy a camera and so change
    // the list during the loop. The list itself can be null before a camera has been listed.
    if (zunda::UICamera::mList != nullptr)
        for (const brask::Ref<zunda::UICamera>& cam : *zunda::UICamera::mList)
            cameras.push_back(cam.Get());
    // One fixed step per frame, then the frame's update.
    for (zunda::UICamera* cam : cameras)
        if (brask::IsAlive(cam) && cam->get_enabled() && cam->get_gameObject()->get_activeInHierarchy())
            cam->FixedUpdate();
    // The checks are made again, since a handler run by the fixed step may have destroyed or
    // disabled a camera.
    for (zunda::UICamera* cam : cameras)
        if (brask::IsAlive(cam) && cam->get_enabled() && cam->get_gameObject()->get_activeInHierarchy())
            cam->Update();
    // The tweens the buttons start run in the same frame.
    auto* tweens = zunda::ZundaTools::FindActive<zunda::UITweener>();
    // The search comes after the cameras' updates, so it finds tweens that were enabled a moment
    // ago. Each is checked again because an earlier tween's callback may have ended it.
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
    {
        zunda::UITweener* tween = tweens->Data()[i].Get();
        if (brask::IsAlive(tween) && tween->get_enabled())
            tween->Update();
    }
    // Closes the key states after the updates have read them.
    s_Input->InputEndFrame();
    EndOfFrame();
}

void TouchWorld::MouseAt(float x, float y)
{
    s_Input->SetMousePosition(x, y);
}

void TouchWorld::MouseButton(int button, bool down)
{
    // Mouse buttons live in the same state table as keys, counted up from the first: button 1 is
    // kMouseButton0 + 1.
    s_Input->SetKeyState(kMouseButton0 + button, down);
}

void TouchWorld::Key(KestoEngine::KeyCode key, bool down)
{
    s_Input->SetKeyState(static_cast<int>(key), down);
}
} // namespace zundatest
