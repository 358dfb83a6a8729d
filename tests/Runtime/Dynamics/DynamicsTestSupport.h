#pragma once
// The world of the 3D physics tests: the engine's classes with the physics manager's class
// initialization (kit SDK, scenes, player-loop hooks), a time manager on a virtual clock with a
// fixed step of 0.02 s, a physics manager in its slot, and a transform-write recorder: a
// component whose "OnTransformChanged" appends its game object's name to a log and which logs
// the physics messages it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Input/TimeManager.h"

constexpr int ClassID_TransformWriteRecorder = 7;

class TransformWriteRecorder : public Component
{
    REGISTER_DERIVED_CLASS(TransformWriteRecorder, Component)

public:
    TransformWriteRecorder(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    int CalculateSupportedMessages() override { return supportedBits; }
    int supportedBits = 0;
};

// A new object of class T, reset as the engine resets a new component.
template <class T> T* Produce()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID));
    object->Reset();
    return object;
}

// Names of the game objects whose recorder saw a transform change, in order.
std::vector<std::string>& TransformWrites();

// One physics message a recorder received: its game object, the message, and the parameter as
// the receiver sees it (the collider of a trigger message, the collision seen from the
// receiver's side, the impulse of a joint break).
struct ReceivedReport
{
    std::string object;
    std::string message;
    Collider* collider = nullptr;
    CollisionView collision{};
    std::vector<ContactPoint> contacts;
    float impulse = 0.0f;
    const ScriptingObject* scriptObject = nullptr; // the controller-hit object
};
std::vector<ReceivedReport>& ReceivedReports();
// Called after each physics message a recorder received (none: nothing).
inline void (*gOnReport)(const ReceivedReport& report) = nullptr;

class PhysicsTest : public ::testing::Test
{
protected:
    static constexpr float kFixedStep = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // One pass of the player loop after `seconds` of virtual time.
    void Frame(double seconds);
    // The two passes after a clock reset, which take one fixed step each whatever the clock says
    // (the free step, then the standard step); after them frames follow the clock.
    void StartClock();
    // A game object with a transform at `position`, under `parent` when given.
    GameObject* NewObject(const char* name, const Vector3f& position, GameObject* parent = nullptr);
    Rigidbody* AddBody(GameObject& go, int interpolation = Rigidbody::kNoInterpolation);
    // A body attached as loading attaches it: one awake, on activation.
    Rigidbody* AttachLoadedBody(GameObject& go);
    TransformWriteRecorder* AddRecorder(GameObject& go);

    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Manager = nullptr;
};
