#pragma once
// Shared set-up of the game-object tests: the engine's classes plus three test classes (a
// recording component, a subclass of it, a recording behaviour), message handlers registered
// for the recorders, and helpers that build game objects with transforms.
#include "tests/Support/LogCapture.h"
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

constexpr int ClassID_TestRecorder = 7;
constexpr int ClassID_TestRecorderChild = 10;
constexpr int ClassID_TestBehaviour = 14;

// Everything the recorders saw, in order: "D0:name" (Deactivate), "A8:name" (AwakeFromLoad),
// "M:OnLayersChanged:name" (message), "U:name" (Update) ...
std::vector<std::string>& EventLog();
// The logged events that start with `prefix`, in order.
std::vector<std::string> Matching(const std::string& prefix);

class TestRecorder : public Component
{
    REGISTER_DERIVED_CLASS(TestRecorder, Component)

public:
    TestRecorder(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Deactivate(DeactivateOperation op) override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    int CalculateSupportedMessages() override { return supportedBits; }
    void SupportedMessagesDidChange(int mask) override { didChangeCalls.push_back(mask); }

    std::function<void(TestRecorder&)> onDeactivate;
    std::function<void(TestRecorder&, int messageID)> onMessage;
    int supportedBits = 0;
    std::vector<int> didChangeCalls;
    std::vector<int> transformMasks; // data of each kTransformChanged received
};

class TestRecorderChild : public TestRecorder
{
    REGISTER_DERIVED_CLASS(TestRecorderChild, TestRecorder)

public:
    TestRecorderChild(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class TestBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(TestBehaviour, Behaviour)

public:
    TestBehaviour(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), node(this) {}
    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void LateUpdate() override;

    BehaviourListNode node;
    BehaviourListNode lateNode{this};
    int executionOrder = 0;
    bool useLate = false;
    int addCalls = 0;
    int removeCalls = 0;
    bool acceptsGeneric = true; // the generic message callback's can-handle answer
    std::function<void(TestBehaviour&)> onUpdate;
    std::function<void(TestBehaviour&)> onLateUpdate;
};

// A report capture: every DebugStringToFile text while alive.
using Reports = LogCapture;

// Fresh per-test state over the process-wide class set-up.
class GameObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a reset transform, named, activated when asked.
    GameObject* NewGameObject(const char* name, bool active = true);
    Transform* TransformOf(GameObject* go) { return go->GetTransformPtr(); }
    template <class T> T* Add(GameObject* go)
    {
        T* c = static_cast<T*>(Object::Produce(T::kClassID));
        c->Reset();
        go->AddComponentInternal(c);
        return c;
    }
    Component* AddByID(GameObject* go, int classID)
    {
        Component* c = static_cast<Component*>(Object::Produce(classID));
        c->Reset();
        go->AddComponentInternal(c);
        return c;
    }
    // Destroys every live game object and component (links cleared first).
    static void DestroyAll();
};
