#pragma once
// A small world for the message, query and timed-invocation tests: the script manager over the
// engine's script doubles, a delayed-call manager on a test clock, game objects with transforms,
// and script behaviours of the probe classes below, which record what they receive.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScriptClassOf.h"

namespace KestoEngine
{
// Engine classes the queries need a script class for (doubles, engine image).
KESTO_TEST_SCRIPT_CLASS(Transform, Component)
KESTO_TEST_SCRIPT_CLASS(Camera, Behaviour)
} // namespace KestoEngine

namespace MessageProbes
{
// What the probes saw, in order: "<method>:<game object name>[:<argument>]".
std::vector<std::string>& Events();

// A game script. Each method records itself; some act on the world.
class ProbeBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProbeBase, KestoEngine::ZedaDurerurod)
public:
    void Step();
};

class Probe : public ProbeBase
{
    BRASK_CLASS(Probe, ProbeBase)
public:
    void OnMsg(brask::String* text);
    void Ping();
    void Count();
    void Step(int32_t value); // hides the base's parameterless Step for calls with a parameter
    void TakesTwo(int32_t a, int32_t b);
    void Fail();           // raises System.Exception "Boom"
    void KillGameObject(); // destroys its game object at once
    void SendAgain();      // KestoSendMessage("Second", "Ping", "") from inside a delivery
    void DeliverAgain();   // starts a delivery pass from inside a delivery
};

// Derives from Probe: found by queries for Probe.
class DerivedProbe : public Probe
{
    BRASK_CLASS(DerivedProbe, Probe)
};

// A script with no message methods.
class Silent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Silent, KestoEngine::ZedaDurerurod)
};

// A scriptable object class in the script namespace "Game".
class Settings : public KestoEngine::ScriptableObject
{
    BRASK_CLASS(Settings, KestoEngine::ScriptableObject)
};
// The same without a namespace.
class Plain : public KestoEngine::ScriptableObject
{
    BRASK_CLASS(Plain, KestoEngine::ScriptableObject)
};
} // namespace MessageProbes

// The System.Type object of a script class.
ScriptingObject* TypeOf(ScriptingClass* klass);

class MessagesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject* NewGameObject(const char* name, bool active = true, GameObject* parent = nullptr);
    // A script behaviour of the class on the game object, bound and awoken the way loading does.
    ZedaDurerurod* AddScript(GameObject* go, ScriptingClass* klass, bool enabled = true);
    Component* AddComponentOfClass(GameObject* go, int classID);
    // Advances the test clock and runs the delayed calls of the mask.
    void RunDelayedCalls(int mask, float advanceSeconds = 0.0F);
    static bool Exists(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }

    double m_Time = 1.0;
    int m_Frame = 1;
};
