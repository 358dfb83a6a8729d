// The engine's colliders and bodies as the simulation sees them: a physic material's bounciness
// reaches the contact, each collider collides by its own layer, a body's centre of mass follows
// its colliders, and rays that are not finite hit nothing on any of the engine's ray paths.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>
#include <limits>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class PhysicsRepairTest : public PhysicsTest
{
protected:
    BoxCollider* Box(const char* name, const Vector3f& position, const Vector3f& size, GameObject* parent = nullptr)
    {
        GameObject* go = NewObject(name, position, parent);
        auto* box = static_cast<BoxCollider*>(AddComponent(*go, ClassID(BoxCollider)));
        box->SetSize(size);
        return box;
    }
    // The ground: a static box whose top face is at y = 0.
    BoxCollider* Ground() { return Box("ground", Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40)); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(kFixedStep);
    }
};

TEST_F(PhysicsRepairTest, AMaterialsBouncinessReachesTheContact)
{
    // A ball whose lowest point is 3 m above the ground; the ground has the default material
    // (bounciness 0), the ball's material combines by maximum.
    struct Case
    {
        float bounciness;
        int combine;
        float height;
    };
    const Case cases[] = {{1.0f, 3, 3.0f}, {0.5f, 3, 0.75f}, {1.0f, 1, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bounciness);
        SCOPED_TRACE(c.combine);
        Ground();
        auto* material = static_cast<PhysicMaterial*>(Object::Produce(ClassID(PhysicMaterial)));
        material->Reset();
        material->SetBounciness(c.bounciness);
        material->SetBounceCombine(c.combine);
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        GameObject* ball = NewObject("ball", Vector3f(0, 3.5f, 0));
        auto* sphere = static_cast<SphereCollider*>(AddComponent(*ball, ClassID(SphereCollider)));
        sphere->SetRadius(0.5f);
        sphere->SetMaterial(PPtr<PhysicMaterial>(material));
        Rigidbody* body = AddBody(*ball);
        StartClock();
        bool rising = false;
        float peak = -1.0f;
        for (int i = 0; i < 200; ++i)
        {
            Frame(kFixedStep);
            const float vy = body->GetVelocity().y;
            rising = rising || vy > 0.0f;
            if (rising)
                peak = std::max(peak, body->GetPosition().y - 0.5f);
            if (rising && vy < 0.0f)
                break;
        }
        if (c.height > 0.0f)
            EXPECT_NEAR(peak, c.height, 0.02f * c.height);
        else
            EXPECT_LT(peak, 0.02f) << "no bounce";
        DestroyAllGameObjectsAndComponents();
        DestroySingleObject(material);
    }
}

TEST_F(PhysicsRepairTest, EachColliderCollidesByItsOwnLayer)
{
    // A body with two unit boxes on child objects: the upper one (layer 8, attached first) does
    // not collide with the ground's layer 10, the lower one (layer 9) does.
    struct Case
    {
        const char* name;
        bool upper, lower;
        float restsAt;
    };
    const Case cases[] = {
        {"the lower collider's layer collides", false, true, 0.5f},
        {"only the upper collider's layer collides", true, false, -0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t>& matrix = m_Manager->GetLayerCollisionMatrix();
        matrix.assign(32, ~0u);
        auto collide = [&](int i, int j, bool on) {
            matrix[i] = on ? matrix[i] | (1u << j) : matrix[i] & ~(1u << j);
            matrix[j] = on ? matrix[j] | (1u << i) : matrix[j] & ~(1u << i);
        };
        collide(8, 10, c.upper);
        collide(9, 10, c.lower);
        m_Manager->SetupCollisionLayerMatrix();
        Ground()->GetGameObject().SetLayer(10);
        GameObject* root = NewObject("body", Vector3f(0, 2, 0));
        Box("upper", Vector3f(0, 3, 0), Vector3f(1, 1, 1), root)->GetGameObject().SetLayer(8);
        Box("lower", Vector3f(0, 2, 0), Vector3f(1, 1, 1), root)->GetGameObject().SetLayer(9);
        Rigidbody* body = AddBody(*root);
        StartClock();
        Steps(100);
        EXPECT_NEAR(body->GetPosition().y, c.restsAt, 0.02f);
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(PhysicsRepairTest, ABodysCentreOfMassIsItsCollidersCentre)
{
    // A unit box collider 3 m above the body of mass 2.
    GameObject* root = NewObject("body", Vector3f(1, 0, 0));
    Box("box", Vector3f(1, 3, 0), Vector3f(1, 1, 1), root);
    Rigidbody* body = AddBody(*root);
    body->SetMass(2.0f);
    NxActor* actor = body->GetActor();
    ASSERT_NE(actor, nullptr);
    const NxVec3 centre = actor->getCMassLocalPosition();
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 3.0f, 1e-6f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-6f);
    const NxVec3 inertia = actor->getMassSpaceInertiaTensor();
    EXPECT_NEAR(inertia.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(inertia.y, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(inertia.z, 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(body->GetMass(), 2.0f);
}

TEST_F(PhysicsRepairTest, RaysThatAreNotFiniteHitNothing)
{
    // A box around every ray's origin: a ray that were tested at all would hit it at once.
    Box("box", Vector3f(0, 0, 0), Vector3f(10, 10, 10));
    const Ray rays[] = {Ray(Vector3f(0, 0, 0), Vector3f(kNaN, kNaN, kNaN)),
                        Ray(Vector3f(0, 0, 0), Vector3f(0, kNaN, 1)), Ray(Vector3f(kNaN, 0, 0), Vector3f(0, 0, 1))};
    IRaycast* raycast = GetRaycastInterface();
    ASSERT_NE(raycast, nullptr);
    for (const Ray& ray : rays)
    {
        RaycastHit hit;
        EXPECT_FALSE(m_Manager->Raycast(ray, 100.0f, hit, -1));
        EXPECT_TRUE(m_Manager->RaycastAll(ray, 100.0f, -1).empty());
        HitInfo info{};
        EXPECT_FALSE(raycast->Raycast(ray, 100.0f, -1, info));
    }
    dynamic_array<BatchedRaycast> segments;
    segments.push_back(BatchedRaycast(0, Vector3f(0, 0, 0), Vector3f(kNaN, 0, 1)));
    segments.push_back(BatchedRaycast(1, Vector3f(0, kNaN, 0), Vector3f(0, 0, 1)));
    segments.push_back(BatchedRaycast(2, Vector3f(0, 0, -2), Vector3f(0, 0, 2)));
    dynamic_array<BatchedRaycastResult> results;
    results.resize_uninitialized(segments.size());
    ASSERT_EQ(raycast->BatchIntersect(segments, results, 0xFFFFFFFFu, false), 1u) << "only the finite segment";
    EXPECT_EQ(results[0].index, 2u);
}
} // namespace
