// The script Collision a collision message carries, as the physics module converts a recorded
// collision for each side, and the hit records' conversion into script arrays.
#include <gtest/gtest.h>

#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Physics.h"
#include "tests/Support/ScriptPhysicsWorld.h"

namespace
{
namespace K = KestoEngine;

// Gives the engine object behind a script handle, so that a test can fill engine records with
// objects it made through the script API. The reference is borrowed and must not be used after the
// object is destroyed.
template <class T> T& EngineOf(brask::Object* handle)
{
    return ReadOnlyScriptingObjectOfType<T>(handle).GetReference();
}
// Turns an engine vector into a script one, so that results can be compared with the script type's
// own Equals.
K::Vector3 V(const Vector3f& v)
{
    return K::Vector3(v.x, v.y, v.z);
}

using ScriptCollisions = ScriptPhysicsWorld;

// A body (side 0) falling at 5 units a second onto static ground (side 1), one contact.
TEST_F(ScriptCollisions, EachSideSeesTheOtherSideAndItsOwnColliderFirst)
{
    // The ball gets a collider and a body while the ground gets a collider alone. This difference
    // lets the test tell a side with a body from one without.
    K::GameObject* ball = K::GameObject::New(brask::String::New("ball"));
    auto* ballCollider = static_cast<K::Collider*>(ball->AddComponent(brask::String::New("SphereCollider")));
    auto* ballBody = static_cast<K::Rigidbody*>(ball->AddComponent(brask::String::New("Rigidbody")));
    K::GameObject* ground = K::GameObject::New(brask::String::New("ground"));
    K::BoxCollider* groundCollider = ground->AddComponent<K::BoxCollider>();
    ASSERT_NE(nullptr, ballCollider);
    ASSERT_NE(nullptr, ballBody);

    // The second body is left unset because the ground has none. The ball's view must therefore
    // report a null rigidbody.
    Collision record;
    record.rigidbodies[0] = &EngineOf<Rigidbody>(ballBody);
    record.colliders[0] = &EngineOf<Collider>(ballCollider);
    record.colliders[1] = &EngineOf<Collider>(groundCollider);
    // The velocity is stored from one side's point of view. The side that isn't reversed reads it
    // negated, (0, 5, 0), and the reversed side reads it as stored, (0, -5, 0).
    record.relativeVelocity = Vector3f(0, -5, 0);
    // Two contacts that differ only in their point, so a conversion that mixed up or repeated
    // entries would show.
    record.contacts.push_back({record.colliders[0], record.colliders[1], Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0)});
    record.contacts.push_back({record.colliders[0], record.colliders[1], Vector3f(1, 0.5f, 0), Vector3f(0, 1, 0)});

    // The rigidbody and collider are those of the other side. In the contacts, thisCollider is the
    // receiver's own and otherCollider is the one it touched.
    struct Case
    {
        const char* name;
        bool reversed;
        K::Vector3 relativeVelocity;
        brask::Object* rigidbody;
        brask::Object* collider;
        K::Vector3 normal;
        brask::Object* thisCollider;
        brask::Object* otherCollider;
    };
    const Case cases[] = {
        {"to the ball", false, K::Vector3(0, 5, 0), nullptr, groundCollider, K::Vector3(0, 1, 0), ballCollider,
         groundCollider},
        {"to the ground", true, K::Vector3(0, -5, 0), ballBody, ballCollider, K::Vector3(0, -1, 0), groundCollider,
         ballCollider},
    };
    ASSERT_NE(nullptr, GetIPhysics());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases convert the same record and differ in this flag alone, so the conversion must
        // leave the rest of the record as it was.
        record.reversed = c.reversed;
        auto* seen = reinterpret_cast<K::Collision*>(GetIPhysics()->ConvertContactToMono(&record));
        ASSERT_NE(nullptr, seen);
        EXPECT_TRUE(seen->get_relativeVelocity().Equals(c.relativeVelocity));
        EXPECT_EQ(c.rigidbody, seen->get_rigidbody());
        EXPECT_EQ(c.collider, seen->get_collider());
        brask::Array<K::ContactPoint>* contacts = seen->get_contacts();
        ASSERT_NE(nullptr, contacts);
        ASSERT_EQ(2u, contacts->Length());
        for (size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            const K::ContactPoint& p = (*contacts)[i];
            // The point is a place in the world and is the same for both sides. The normal changes
            // sign: stored as (0, 1, 0), it reads (0, -1, 0) from the ground.
            EXPECT_TRUE(p.point().Equals(V(record.contacts[i].point)));
            EXPECT_TRUE(p.normal().Equals(c.normal));
            EXPECT_EQ(c.thisCollider, p.thisCollider());
            EXPECT_EQ(c.otherCollider, p.otherCollider());
        }
        // What a script behaviour's collision message receives goes the same way.
        auto* delivered = reinterpret_cast<K::Collision*>(
            GetZedaDurerurodServices().convertCollisionToScripting(static_cast<void*>(&record)));
        ASSERT_NE(nullptr, delivered);
        EXPECT_EQ(c.collider, delivered->get_collider());
    }

    // A record without contacts gives an empty array, never null.
    record.contacts.clear();
    auto* bare = reinterpret_cast<K::Collision*>(GetIPhysics()->ConvertContactToMono(&record));
    ASSERT_NE(nullptr, bare->get_contacts());
    EXPECT_EQ(0u, bare->get_contacts()->Length());
    // No record at all gives null, which differs from a record without contacts.
    EXPECT_EQ(nullptr, GetIPhysics()->ConvertContactToMono(nullptr));
}

TEST_F(ScriptCollisions, HitRecordsBecomeAScriptArrayInTheirOrder)
{
    K::BoxCollider* a = K::GameObject::New(brask::String::New("a"))->AddComponent<K::BoxCollider>();
    K::BoxCollider* b = K::GameObject::New(brask::String::New("b"))->AddComponent<K::BoxCollider>();
    std::vector<RaycastHit> hits(3);
    // The collider made second is put first, so an array ordered by creation would fail. The
    // distances, 9.5, 2.5 and 0, aren't in rising order either, so sorting by distance would fail
    // as well.
    hits[0] = RaycastHit{Vector3f(1, 2, 3), Vector3f(0, 0, -1), 7, 9.5f, {0.25f, 0.75f}, &EngineOf<Collider>(b)};
    hits[1] = RaycastHit{Vector3f(4, 5, 6), Vector3f(0, 1, 0), 0, 2.5f, {0, 0}, &EngineOf<Collider>(a)};
    // A hit without a collider must convert like the others and read back as a null collider.
    hits[2] = RaycastHit{Vector3f(0, 0, 0), Vector3f(1, 0, 0), 3, 0.0f, {1, 1}, nullptr};
    brask::Array<K::RaycastHit>* out = ConvertNativeRaycastHitsToManaged(hits);
    ASSERT_EQ(3u, out->Length());
    brask::Object* colliders[] = {b, a, nullptr};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const K::RaycastHit& h = (*out)[i];
        EXPECT_TRUE(h.point().Equals(V(hits[i].point)));
        EXPECT_TRUE(h.normal().Equals(V(hits[i].normal)));
        // The engine's face number is cast to the signed type that the script record holds.
        EXPECT_EQ(static_cast<int32_t>(hits[i].faceID), h.m_FaceID);
        EXPECT_EQ(hits[i].distance, h.distance());
        EXPECT_EQ(hits[i].uv[0], h.m_UV.x);
        EXPECT_EQ(hits[i].uv[1], h.m_UV.y);
        EXPECT_EQ(colliders[i], h.collider());
    }
    // An empty list still gives an array, one of length 0, so callers can read its length without
    // a null check.
    EXPECT_EQ(0u, ConvertNativeRaycastHitsToManaged({})->Length());
}
} // namespace
