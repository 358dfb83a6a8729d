#pragma once
// Script classes and a fixture for the script behaviour tests: behaviours on game objects, a test
// clock for delayed calls and one helper that runs a player-loop pass (frame-start calls, fixed
// step, Update, after-Update calls, LateUpdate, after-LateUpdate calls).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/LogCapture.h"

namespace KestoEngine
{
KESTO_TEST_SCRIPT_CLASS(ImageEffectOpaque, brask::Object)

// The GUI library's pass brackets: records its calls; EndGUIFromException accepts the exception
// when AcceptGUIException() is set.
class GUIUtility : public brask::Object
{
    BRASK_CLASS(GUIUtility, brask::Object)
public:
    static void BeginGUI(int32_t skin, int32_t instanceID, int32_t layoutType);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(brask::Object* exception);
};
bool& AcceptGUIException();
} // namespace KestoEngine

namespace BehaviourProbes
{
// Everything the probes saw, in order ("Awake", "Start", "Update" ...).
std::vector<std::string>& Events();
// Run inside Awake (then cleared): lets a test destroy the behaviour or raise from Awake.
std::function<void(brask::Object* self)>& AwakeAction();
// Run by Watcher's OnWillRenderObject after it records (kept until changed).
std::function<void()>& WillRenderAction();

// Every lifecycle and update method.
class Life : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Life, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void OnDisable();
    void OnDestroy();
};

// Update and LateUpdate of its own, no FixedUpdate; its Update raises while RelayThrows() is set.
class Relay : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Relay, KestoEngine::ZedaDurerurod)
public:
    void Update();
    void LateUpdate();
};
bool& RelayThrows();

// Awake and Start only: no update list is joined.
class Lazy : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Lazy, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void Start();
};

// Start as a coroutine (one null yield), and Update.
class Runner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Runner, KestoEngine::ZedaDurerurod)
public:
    brask::Enumerator Start();
    void Update();
};

// Methods called by name with one argument.
class Caller : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Caller, KestoEngine::ZedaDurerurod)
public:
    void Scale(float value);
    void Count(int32_t value);
    void Two(int32_t a, int32_t b);
    void Plain();
};

// Engine message methods.
class Listener : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Listener, KestoEngine::ZedaDurerurod)
public:
    void OnApplicationPause(bool paused);
    void OnAnimatorIK(int32_t layer);
    void OnControllerColliderHit(KestoEngine::Collision* hit);
    void OnLevelWasLoaded();
    void OnCollisionEnter();
    void OnCollisionStay();
};

// A per-frame message without data and a message method with a parameter; the subclass draws
// differently and keeps the parameter method.
class Watcher : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Watcher, KestoEngine::ZedaDurerurod)
public:
    void OnWillRenderObject();
    void OnControllerColliderHit(KestoEngine::Collision* hit);
};
class SubWatcher : public Watcher
{
    BRASK_CLASS(SubWatcher, Watcher)
public:
    void OnWillRenderObject();
};

class Stay2D : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Stay2D, KestoEngine::ZedaDurerurod)
public:
    void OnCollisionStay2D() {}
};

// OnGUI (raising when told), OnRenderObject, OnAudioFilterRead, Start.
class Drawer : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Drawer, KestoEngine::ZedaDurerurod)
public:
    void Start();
    void OnGUI();
    void OnRenderObject();
    void OnAudioFilterRead(brask::Array<float>* data, int32_t channels);
};
// Not a script component class (neither a behaviour nor a scriptable object).
class NotAScript : public brask::Object
{
    BRASK_CLASS(NotAScript, brask::Object)
};

// An image effect drawn after opaque geometry.
class Effect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Effect, KestoEngine::ZedaDurerurod)
public:
    void OnRenderImage(KestoEngine::RenderTexture* source, KestoEngine::RenderTexture* destination);
};

// When set, Drawer.OnGUI raises an exception of this class name (namespace "System").
std::string& GUIRaise();
// When set, Drawer.OnGUI runs it with the behaviour (the GUI tests' C++ OnGUI).
std::function<void(::ZedaDurerurod& behaviour)>& GUIAction();
} // namespace BehaviourProbes

class ScriptBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject* NewGameObject(const char* name, bool active = true);
    // A behaviour of the script class on the game object, loaded the way a scene loads it (bound,
    // then AwakeFromLoad).
    ZedaDurerurod* AddBehaviour(GameObject* go, ScriptingClass* klass, bool enabled = true);
    template <class T> ZedaDurerurod* AddBehaviour(GameObject* go, bool enabled = true)
    {
        return AddBehaviour(go, reinterpret_cast<ScriptingClass*>(T::StaticClass()), enabled);
    }
    // One player-loop pass; the clock advances one frame and `seconds` first.
    void Pass(double seconds = 0.02);
    static std::vector<std::string>& Events() { return BehaviourProbes::Events(); }
};
