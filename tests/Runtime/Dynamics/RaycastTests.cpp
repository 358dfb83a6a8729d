// Ray casts against colliders: the nearest hit against analytic answers, every hit, and the
// engine ray-cast interface's batches.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>
#include <limits>
#include <set>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();

class RaycastTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // RaycastAll hands out one vector that lives on between calls, so it is reset here to keep
        // one test's results out of the next.
        PhysicsManager::ResetRaycastAllResultsForTests();
    }

public:
    // The world builders of the case tables.
    PhysicsManager& Manager() { return *m_Manager; }
    // Public because the case tables' lambdas reach it through a RaycastTest reference, and a
    // derived test class may not use a protected base member that way.
    BoxCollider* Box(const Vector3f& position, const Vector3f& size, GameObject* parent = nullptr)
    {
        GameObject* go = NewObject("box", position, parent);
        auto* box = static_cast<BoxCollider*>(AddComponent(*go, ClassID(BoxCollider)));
        box->SetSize(size);
        return box;
    }
    template <class T> T* Add(const Vector3f& position)
    {
        return static_cast<T*>(AddComponent(*NewObject("shape", position), T::kClassID));
    }
};

// Each row builds a small world, casts one ray and names the collider and distance to expect. The
// builders are plain function pointers, so their lambdas capture nothing and get the fixture as an
// argument.
TEST_F(RaycastTest, NearestHitMatchesTheAnalyticAnswer)
{
    struct Case
    {
        const char* name;
        // Builds the world; answers the collider the ray must hit (none: no hit).
        Collider* (*build)(RaycastTest&);
        Ray ray;
        float distance;
        int mask;
        float expected; // distance of the hit
    };
    const Vector3f forward(0, 0, 1);
    const Case cases[] = {
        {"rotated flat box",
         [](RaycastTest& t) -> Collider* {
             // Zero depth makes the box a plane, here turned 45 degrees about y. At x = 0.5 that
             // plane lies 0.5 nearer than its centre, so the ray meets it at 5 - 0.5 = 4.5.
             BoxCollider* box = t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 0));
             box->GetGameObject().GetTransformPtr()->SetRotation(
                 AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.785398163f));
             return box;
         },
         Ray(Vector3f(0.5f, 0, 0), forward), kInf, -1, 4.5f},
        {"grazing a face", [](RaycastTest& t) -> Collider* { return t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2)); },
         Ray(Vector3f(1, 0, 0), forward), kInf, -1, 4.0f},
        {"sphere tangent",
         [](RaycastTest& t) -> Collider* {
             // The ray passes 0.5 from the centre, just the sphere's radius, and touches it level
             // with the centre at 5. A touch counts as a hit.
             auto* s = t.Add<SphereCollider>(Vector3f(0, 0, 5));
             return s;
         },
         Ray(Vector3f(0.5f, 0, 0), forward), kInf, -1, 5.0f},
        {"capsule cap",
         [](RaycastTest& t) -> Collider* {
             auto* c = t.Add<CapsuleCollider>(Vector3f(0, 0, 5));
             // The height includes the caps, so the top is at y = 1, and the ray falling from y =
             // 5 travels 4.
             c->SetHeight(2);
             return c;
         },
         Ray(Vector3f(0, 5, 5), Vector3f(0, -1, 0)), kInf, -1, 4.0f},
        {"capsule side",
         [](RaycastTest& t) -> Collider* {
             auto* c = t.Add<CapsuleCollider>(Vector3f(0, 0, 5));
             // With a radius of 0.5 the straight part reaches y = 0.5. The ray at 0.4 is still
             // below that and meets the side at 5 - 0.5 = 4.5.
             c->SetHeight(2);
             return c;
         },
         Ray(Vector3f(0, 0.4f, 0), forward), kInf, -1, 4.5f},
        {"infinite distance reaches far",
         [](RaycastTest& t) -> Collider* { return t.Box(Vector3f(0, 0, 1e30f), Vector3f(2, 2, 2)); },
         Ray(Vector3f(0, 0, 0), forward), kInf, -1, 1e30f - 1.0f},
        {"largest float reaches as far",
         [](RaycastTest& t) -> Collider* { return t.Box(Vector3f(0, 0, 1e30f), Vector3f(2, 2, 2)); },
         Ray(Vector3f(0, 0, 0), forward), 3.4028235e38f, -1, 1e30f - 1.0f},
        {"beyond the distance",
         [](RaycastTest& t) -> Collider* {
             // The near face is at 5 - 1 = 4, just past the ray's limit of 3.99.
             t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2));
             return nullptr;
         },
         Ray(Vector3f(0, 0, 0), forward), 3.99f, -1, 0},
        {"mask 0",
         [](RaycastTest& t) -> Collider* {
             t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2));
             return nullptr;
         },
         Ray(Vector3f(0, 0, 0), forward), kInf, 0, 0},
        {"mask of the layer",
         [](RaycastTest& t) -> Collider* {
             BoxCollider* b = t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2));
             // The mask 1 << 5 selects layer 5 alone, so the ray passes through the nearer box and
             // hits this one's face at 4.
             b->GetGameObject().SetLayer(5);
             t.Box(Vector3f(0, 0, 3), Vector3f(2, 2, 2)); // layer 0, nearer
             return b;
         },
         Ray(Vector3f(0, 0, 0), forward), kInf, 1 << 5, 4.0f},
        {"trigger before solid, triggers hit",
         [](RaycastTest& t) -> Collider* {
             t.Manager().SetRaycastsHitTriggers(true);
             BoxCollider* trigger = t.Box(Vector3f(0, 0, 3), Vector3f(2, 2, 2));
             // The trigger's face is at 3 - 1 = 2, before the solid box's at 4, so it is the
             // nearest hit while triggers count.
             trigger->SetIsTrigger(true);
             t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2));
             return trigger;
         },
         Ray(Vector3f(0, 0, 0), forward), kInf, -1, 2.0f},
        {"trigger before solid, triggers missed",
         [](RaycastTest& t) -> Collider* {
             t.Manager().SetRaycastsHitTriggers(false);
             // Same layout with triggers ignored: the ray goes through to the solid box at 4
             // rather than stopping at the trigger or reporting a miss.
             t.Box(Vector3f(0, 0, 3), Vector3f(2, 2, 2))->SetIsTrigger(true);
             return t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2));
         },
         Ray(Vector3f(0, 0, 0), forward), kInf, -1, 4.0f},
        {"trigger cleared at run time is hit again",
         [](RaycastTest& t) -> Collider* {
             t.Manager().SetRaycastsHitTriggers(false);
             BoxCollider* b = t.Box(Vector3f(0, 0, 3), Vector3f(2, 2, 2));
             b->SetIsTrigger(true);
             // Clearing the flag has to make the existing shape solid again. If it stayed marked
             // as a trigger, the ray would pass on to the box behind and give 4, not 2.
             b->SetIsTrigger(false);
             t.Box(Vector3f(0, 0, 5), Vector3f(2, 2, 2));
             return b;
         },
         Ray(Vector3f(0, 0, 0), forward), kInf, -1, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider* expected = c.build(*this);
        RaycastHit hit{};
        // A value no real hit can have, so a write to the hit on a miss would show.
        hit.distance = -7.0f;
        const bool found = m_Manager->Raycast(c.ray, c.distance, hit, c.mask);
        EXPECT_EQ(found, expected != nullptr);
        if (expected != nullptr)
        {
            EXPECT_EQ(hit.collider, expected);
            // Tolerates a few rounding steps. For the boxes at 1e30 the subtracted 1 is far below
            // a float's spacing there, so the expected value is simply 1e30.
            EXPECT_FLOAT_EQ(hit.distance, c.expected);
        }
        else
        {
            EXPECT_EQ(hit.distance, -7.0f) << "a miss leaves the hit untouched";
        }
        DestroyAllGameObjectsAndComponents();
        // Some builders switch this off; without the reset the rows after them would run with
        // triggers ignored.
        m_Manager->SetRaycastsHitTriggers(true);
    }
}

// A toolkit-like layout: a root scaled 2/720, a 400 x 400 flat trigger box one depth step (0.25
// local) nearer than a rotated 120 x 60 box. Every ray over the overlap finds the nearer box.
TEST_F(RaycastTest, FlatWidgetBoxesOneDepthStepApartResolveToTheNearerOne)
{
    const float scale = 2.0f / 720.0f;
    GameObject* root = NewObject("root", Vector3f(0, 0, 2));
    root->GetTransformPtr()->SetLocalScale(Vector3f(scale, scale, scale));
    GameObject* nearGo = NewObject("panel", Vector3f(0, 0, 0), root);
    nearGo->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0, 0));
    auto* nearBox = static_cast<BoxCollider*>(AddComponent(*nearGo, ClassID(BoxCollider)));
    nearBox->SetIsTrigger(true);
    nearBox->SetSize(Vector3f(400, 400, 0));
    GameObject* farGo = NewObject("button", Vector3f(0, 0, 0), root);
    // The step of 0.25 shrinks with the root to 0.25 × 2 / 720, about 0.0007 world units, and that
    // is all that separates the two boxes.
    farGo->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0, 0.25f));
    farGo->GetTransformPtr()->SetLocalRotationSafe(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.5f));
    auto* farBox = static_cast<BoxCollider*>(AddComponent(*farGo, ClassID(BoxCollider)));
    farBox->SetSize(Vector3f(120, 60, 0));

    const double nearZ = 2.0;
    const Vector3f origin(0, 0, -1);
    // 21 × 41 = 861 targets, from -20 to 20 local units both ways. The farthest is about 28.3 from
    // the middle, less than the button's half height of 30, so each lies over both boxes however
    // the button is turned.
    for (int i = 0; i < 21; ++i)
    {
        for (int j = 0; j < 41; ++j)
        {
            const float x = (-20.0f + 2.0f * i) * scale;
            const float y = (-20.0f + 1.0f * j) * scale;
            const Vector3f target(x, y, static_cast<float>(nearZ));
            // Unit length, so that the hit's distance is a true length and can be compared with
            // the one computed below.
            const Vector3f direction = NormalizeSafe(target - origin);
            RaycastHit hit{};
            ASSERT_TRUE(m_Manager->Raycast(Ray(origin, direction), kInf, hit, -1)) << i << "," << j;
            EXPECT_EQ(hit.collider, nearBox) << i << "," << j;
            const double dx = x, dy = y, dz = nearZ - origin.z;
            // Worked out in double so that the reference adds no float error of its own. For the
            // middle ray it is 3 with a tolerance of 3e-6, while the far box would give about
            // 3.0007.
            const double analytic = std::sqrt(dx * dx + dy * dy + dz * dz);
            EXPECT_NEAR(hit.distance, analytic, analytic * 1e-6) << i << "," << j;
        }
    }
}

TEST_F(RaycastTest, RaycastAllRefillsOneVectorWithOneHitPerCollider)
{
    std::set<Collider*> boxes;
    for (float z : {3.0f, 6.0f, 9.0f})
        boxes.insert(Box(Vector3f(0, 0, z), Vector3f(2, 2, 2)));
    Box(Vector3f(10, 0, 3), Vector3f(2, 2, 2)); // off the ray
    const std::vector<RaycastHit>& first = m_Manager->RaycastAll(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), kInf, -1);
    ASSERT_EQ(first.size(), 3u);
    // Compared as sets, so the order of the hits does not matter. Together with the count of 3
    // this also rules out a collider reported twice.
    std::set<Collider*> hit;
    for (const RaycastHit& h : first)
        hit.insert(h.collider);
    EXPECT_EQ(hit, boxes);
    // Refills the vector that "first" refers to, so the earlier hits are gone from here on and had
    // to be checked before.
    const std::vector<RaycastHit>& second = m_Manager->RaycastAll(Ray(Vector3f(10, 0, 0), Vector3f(0, 0, 1)), kInf, -1);
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second[0].distance, 2.0f);
}

TEST_F(RaycastTest, TheEngineInterfaceAnswersSingleRaysAndBatchesInInputOrder)
{
    IRaycast* raycast = GetRaycastInterface();
    ASSERT_NE(raycast, nullptr);
    // A column of boxes, each on its own; the one at x = 2 has a trigger in front of it, and the
    // one at x = 4 a kit shape without a collider in front of it.
    std::vector<BoxCollider*> boxes;
    // Boxes 0.5 wide and 1 apart leave gaps, so a ray at a whole x can meet only its own column.
    // The front faces are at 5 - 0.25 = 4.75.
    for (int i = 0; i < 10; ++i)
        boxes.push_back(Box(Vector3f(static_cast<float>(i), 0, 5), Vector3f(0.5f, 0.5f, 0.5f)));
    Box(Vector3f(2, 0, 3), Vector3f(0.5f, 0.5f, 0.5f))->SetIsTrigger(true);
    // Made straight in the kit's scene, so no collider component stands behind the shape. It sits
    // at x = 4, z = 3, in front of box 4.
    NxBoxShapeDesc bare;
    bare.dimensions = NxVec3{0.25f, 0.25f, 0.25f};
    bare.localPose.t = NxVec3{4, 0, 3};
    NxActorDesc actor;
    actor.shapes.push_back(&bare);
    ASSERT_NE(GetDynamicsScene()->createActor(actor), nullptr);
    GameObject* bodyGo = NewObject("body", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(bodyGo[0]);
    body->SetIsKinematic(true);
    bodyGo->GetTransformPtr()->SetParent(boxes[7]->GetGameObject().GetTransformPtr()->GetParent());
    // Puts box 7 under the kinematic body, which makes it that body's collider. The rays at x = 7
    // still have to find it in its old place.
    boxes[7]->GetGameObject().GetTransformPtr()->SetParent(bodyGo->GetTransformPtr());

    HitInfo single{};
    ASSERT_TRUE(raycast->Raycast(Ray(Vector3f(7, 0, 0), Vector3f(0, 0, 1)), kInf, -1, single));
    EXPECT_EQ(single.colliderInstanceID, boxes[7]->GetInstanceID());
    // A collider on a body reports the body here; one without a body, such as box 1 below, reports
    // its own ID.
    EXPECT_EQ(single.rigidBodyOrColliderInstanceID, body->GetInstanceID());
    ASSERT_TRUE(raycast->Raycast(Ray(Vector3f(1, 0, 0), Vector3f(0, 0, 1)), kInf, -1, single));
    EXPECT_EQ(single.rigidBodyOrColliderInstanceID, boxes[1]->GetInstanceID());

    dynamic_array<BatchedRaycast> rays;
    for (int j = 0; j < 1000; ++j)
    {
        const float x = static_cast<float>(j % 10);
        // Every seventh segment, counting from 0, is only 5e-7 long. That makes 143 of the 1000
        // and leaves 857 expected results.
        const bool tiny = j % 7 == 0;
        rays.push_back(BatchedRaycast(j, Vector3f(x, 0, 0), tiny ? Vector3f(x, 0, 5e-7f) : Vector3f(x, 0, 10)));
    }
    dynamic_array<BatchedRaycastResult> results;
    // Sized for the case that every segment hits. The results are packed at the front, so only the
    // first "count" entries are read.
    results.resize_uninitialized(rays.size());
    const size_t count = raycast->BatchIntersect(rays, results, 0xFFFFFFFFu, false);
    size_t expected = 0;
    for (int j = 0; j < 1000; ++j)
        expected += j % 7 != 0;
    ASSERT_EQ(count, expected);
    uint32_t last = 0;
    for (size_t k = 0; k < count; ++k)
    {
        const BatchedRaycastResult& r = results[k];
        if (k > 0)
        {
            EXPECT_GT(r.index, last) << "input order";
        }
        // Indices must rise strictly, which also rules out two results for one segment.
        last = r.index;
        EXPECT_NE(r.index % 7, 0u) << "segments shorter than 1e-6 give nothing";
        // Segment j was cast at x = j % 10, so its index gives the box it must have hit. Columns 2
        // and 4 are those with something in front.
        const int column = static_cast<int>(r.index % 10);
        EXPECT_EQ(r.hit.colliderInstanceID, boxes[column]->GetInstanceID())
            << "triggers and shapes without collider never block, column " << column;
        EXPECT_FLOAT_EQ(r.hit.intersection.z, 4.75f);
    }
}

TEST_F(RaycastTest, ABatchConsidersAtMost256Shapes)
{
    for (int i = 0; i < 300; ++i)
        Box(Vector3f(static_cast<float>(i), 0, 5), Vector3f(0.5f, 0.5f, 0.5f));
    dynamic_array<BatchedRaycast> rays;
    // Each segment crosses just its own box, so the number of hits equals the number of boxes the
    // batch looked at: 256 of the 300.
    for (int i = 0; i < 300; ++i)
        rays.push_back(
            BatchedRaycast(i, Vector3f(static_cast<float>(i), 0, 0), Vector3f(static_cast<float>(i), 0, 10)));
    dynamic_array<BatchedRaycastResult> results;
    results.resize_uninitialized(rays.size());
    // The counter keeps running, so it is read first and compared by difference.
    const uint64_t walks = GetDynamicsScene()->getQueryTreeWalks();
    EXPECT_EQ(GetRaycastInterface()->BatchIntersect(rays, results, 0xFFFFFFFFu, false), 256u);
    EXPECT_EQ(GetDynamicsScene()->getQueryTreeWalks(), walks + 1) << "one tree query per batch";
}
} // namespace
