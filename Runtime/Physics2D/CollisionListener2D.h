#pragma once
// The world's contact listener and contact filter. The listener keeps one record per touching
// collider pair (Box2D reports fixture pairs) and, once per fixed step after the world step,
// sends the enter, stay and exit messages of collisions and triggers. The filter decides with
// the layer collision matrix and the ignored pairs which fixture pairs may touch at all.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Physics2D/Collision2DView.h"

class Collider2D;
class Rigidbody2D;
struct ScriptingObject;

struct Collision2D
{
    enum ContactMode : int32_t
    {
        kContactNone = 0,
        kContactEnter = 1,
        kContactExit = 2,
        kContactStay = 3,
        kContactRecreated = 4,
    };

    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    b2WorldManifold manifold{};
    Vector2f relativeVelocity = Vector2f(0.0f, 0.0f);
    ContactMode state = kContactNone;
    bool firstSide = false;
    bool trigger = false;
    bool reported = false;
};

class CollisionListener2D final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    void ReportCollisions();
    void SetColliderCollisions(Collider2D* collider, Collision2D::ContactMode mode);
    void DestroyColliderCollisions(Collider2D* collider);
    void DestroyRigidbodyCollisions(Rigidbody2D* body);

    // Live records (for tests and the benchmark).
    size_t GetPairCount() const { return m_Pairs.size(); }
    const Collision2D* FindPair(Collider2D* a, Collider2D* b) const;

private:
    using Key = std::pair<Collider2D*, Collider2D*>;
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, Collision2D, KeyHash> m_Pairs;
    std::vector<Collision2D> m_Queue;
};

class ContactFilter2D final : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

// The world's listener (null before the module starts).
CollisionListener2D* GetCollisionListener2D();

// The ordered pair key: the collider with the lower instance id first (on equal ids, `a`).
std::pair<Collider2D*, Collider2D*> OrderedColliderPair(Collider2D* a, Collider2D* b);

ScriptingObject* ConvertCollision2DToScripting(Collision2D* record);
Collision2DView ViewCollision2D(const Collision2D& record);
