#pragma once
// The world of the 2D physics tests: the engine's classes with their class start-ups (the 2D
// module's world, ground body and player-loop hooks), a time manager on a virtual clock with a
// fixed step of 0.02 s, 2D settings in their slot over a fresh world, and a message recorder: a
// component that logs every 2D collision and trigger message its game object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/Collision2DView.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

constexpr int ClassID_MessageRecorder2D = 7;

class MessageRecorder2D : public Component
{
    REGISTER_DERIVED_CLASS(MessageRecorder2D, Component)

public:
    MessageRecorder2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

// One message a recorder received: its game object, the message, and the argument as the
// receiver sees it (the other collider of a trigger message, the collision of a collision one).
struct Received2D
{
    std::string object;
    std::string message;
    Collider2D* collider = nullptr;
    Collision2DView collision{};
};
std::vector<Received2D>& ReceivedMessages();
// Called after each message a recorder received (none: nothing).
inline void (*gOnMessage2D)(const Received2D& message) = nullptr;

class Physics2DTest : public ::testing::Test
{
protected:
    static constexpr float kFixedStep = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // One pass of the player loop after `seconds` of virtual time.
    void Frame(double seconds);
    // The first pass after a clock reset: one fixed step whatever the clock says.
    void StartClock();
    // `steps` frames of one fixed step each.
    void Steps(int steps);
    GameObject* NewObject(const char* name, const Vector3f& position, GameObject* parent = nullptr);
    Rigidbody2D* AddBody(GameObject& go);
    BoxCollider2D* AddBox(GameObject& go, const Vector2f& size, const Vector2f& center = Vector2f(0, 0));
    CircleCollider2D* AddCircle(GameObject& go, float radius, const Vector2f& center = Vector2f(0, 0));
    EdgeCollider2D* AddEdge(GameObject& go, const std::vector<Vector2f>& points);
    MessageRecorder2D* AddRecorder(GameObject& go);
    // The messages received, as "object:message" strings, and the log emptied.
    std::vector<std::string> TakeMessages();
    // The body-space vertices of a fixture's polygon, as world points.
    static std::vector<Vector2f> WorldVertices(const Collider2D& collider, size_t fixture = 0);

    TimeManager* m_Time = nullptr;
    Physics2DSettings* m_Settings = nullptr;
};
