// The script side of the 3D physics over the running kit: ray queries through KestoEngine.Physics
// with their hit records, the collider and body handles, and the orthographic touch picture of
// the toolkit (two flat boxes one depth step apart under a root scaled 2/720).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Terrain/TerrainData.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/physics/Physics2D.h"
#include "scripting-api/rendering/Camera.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Support/Physics2DScope.h"
#include "tests/Support/ScriptPhysicsWorld.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
namespace K = KestoEngine;
// Passed as the distance of a query that has no limit.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Lets a test set or check engine state that the script API doesn't offer. The handle must still
// have its engine object, and the reference is borrowed.
template <class T> T& EngineOf(brask::Object* handle)
{
    return ReadOnlyScriptingObjectOfType<T>(handle).GetReference();
}

// Adds short ways to build scenes through the script API, so that the objects under test are made
// the way a script makes them.
class ScriptPhysics : public ScriptPhysicsWorld
{
protected:
    K::GameObject* NewObject(const char* name, K::Vector3 position, K::Transform* parent = nullptr)
    {
        K::GameObject* go = K::GameObject::New(brask::String::New(name));
        if (parent != nullptr)
        {
            // Parenting keeps the world scale: the child then takes its parent's.
            go->get_transform()->set_parent(parent);
            go->get_transform()->set_localScale(K::Vector3(1, 1, 1));
        }
        // This is a world position and is set last, so the object ends up at the given place with
        // or without a parent.
        go->get_transform()->set_position(position);
        return go;
    }
    // A box collider added as scripts add it (reset, fitted, awake), then sized.
    K::BoxCollider* NewBox(const char* name, K::Vector3 position, K::Vector3 size, K::Transform* parent = nullptr)
    {
        K::BoxCollider* box = NewObject(name, position, parent)->AddComponent<K::BoxCollider>();
        // The size is in local units. Under a parent scaled by 2, a size of 1 covers 2 world
        // units.
        box->set_size(size);
        return box;
    }
};

TEST_F(ScriptPhysics, RaysAreNormalizedAndTooShortDirectionsFindNothing)
{
    // The box is 2 deep around z = 5, so its near face is at z = 4. That gives the distance of 4
    // and the limits of 3.9 and 4.1 used below.
    K::BoxCollider* box = NewBox("box", K::Vector3(0, 0, 5), K::Vector3(2, 2, 2));
    struct Case
    {
        const char* name;
        K::Vector3 direction;
        bool hit;
    };
    // A direction of length 2 still gives a distance of 4, because distance is measured in world
    // units and not in multiples of the direction. The length of 1e-5 points straight at the box,
    // yet is too short to be normalised and finds nothing.
    const Case cases[] = {
        {"unit", K::Vector3(0, 0, 1), true},
        {"length 2", K::Vector3(0, 0, 2), true},
        {"length 1e-5", K::Vector3(0, 0, 1e-5f), false},
        {"zero", K::Vector3(0, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::RaycastHit hit{};
        // A marker value no real hit here could have. It shows whether a miss leaves the field
        // untouched.
        hit.m_Distance = 77.0f;
        hit.m_Collider = box; // a stale collider from an earlier query is cleared
        // A mask of -1 has all bits set, so no layer is left out.
        const bool found = K::Physics::Raycast(K::Vector3(0, 0, 0), c.direction, hit, kInfinity, -1);
        EXPECT_EQ(c.hit, found);
        brask::Array<K::RaycastHit>* all = K::Physics::RaycastAll(K::Vector3(0, 0, 0), c.direction, kInfinity, -1);
        ASSERT_NE(nullptr, all);
        if (c.hit)
        {
            EXPECT_EQ(box, hit.collider());
            EXPECT_FLOAT_EQ(4.0f, hit.distance());
            EXPECT_TRUE(hit.point().Equals(K::Vector3(0, 0, 4)));
            EXPECT_TRUE(hit.normal().Equals(K::Vector3(0, 0, -1)));
            ASSERT_EQ(1u, all->Length());
            EXPECT_FLOAT_EQ(4.0f, (*all)[0].distance());
        }
        else
        {
            EXPECT_EQ(nullptr, hit.collider());
            EXPECT_EQ(77.0f, hit.m_Distance) << "the other fields keep what the caller passed";
            EXPECT_EQ(0u, all->Length());
        }
    }
    // Limited distances and masks reach the kit's query.
    K::RaycastHit hit{};
    EXPECT_FALSE(K::Physics::Raycast(K::Ray(K::Vector3(0, 0, 0), K::Vector3(0, 0, 1)), hit, 3.9f, -1));
    // Mask 1 selects layer 0, where new objects are placed, and the hit at 4 lies within 4.1. The
    // next call has no distance limit but selects layer 3 alone, so it finds nothing.
    EXPECT_TRUE(K::Physics::Raycast(K::Ray(K::Vector3(0, 0, 0), K::Vector3(0, 0, 1)), hit, 4.1f, 1));
    EXPECT_FALSE(K::Physics::Raycast(K::Ray(K::Vector3(0, 0, 0), K::Vector3(0, 0, 1)), hit, kInfinity, 1 << 3));
}

TEST_F(ScriptPhysics, AHitsBodyIsTheCollidersAttachedBodyOrNull)
{
    // The boxes are 5 apart in x and 2 wide, so a ray along z at x = 0 or x = 5 meets just one of
    // them.
    K::BoxCollider* still = NewBox("still", K::Vector3(0, 0, 5), K::Vector3(2, 2, 2));
    K::BoxCollider* moving = NewBox("moving", K::Vector3(5, 0, 5), K::Vector3(2, 2, 2));
    K::Rigidbody* body = moving->get_gameObject()->AddComponent<K::Rigidbody>();
    ASSERT_NE(nullptr, body);

    // A record that no query has filled answers null for both, without raising.
    const K::RaycastHit never{};
    EXPECT_EQ(nullptr, never.rigidbody());
    EXPECT_EQ(nullptr, never.collider());

    K::RaycastHit hit{};
    ASSERT_TRUE(K::Physics::Raycast(K::Vector3(0, 0, 0), K::Vector3(0, 0, 1), hit, kInfinity, -1));
    EXPECT_EQ(still, hit.collider());
    EXPECT_EQ(nullptr, hit.rigidbody());
    EXPECT_EQ(nullptr, still->get_attachedRigidbody());

    ASSERT_TRUE(K::Physics::Raycast(K::Vector3(5, 0, 0), K::Vector3(0, 0, 1), hit, kInfinity, -1));
    EXPECT_EQ(moving, hit.collider());
    EXPECT_EQ(body, hit.rigidbody());
    EXPECT_EQ(body, moving->get_attachedRigidbody());

    // A hit whose collider is destroyed afterwards has no body either.
    K::Object::DestroyImmediate(moving);
    // The record's body is found through its collider when it is asked for. Once the collider is
    // gone the answer turns to null, although the body's own object was not destroyed.
    EXPECT_EQ(nullptr, hit.rigidbody());
}

TEST_F(ScriptPhysics, ATriggerIsHiddenFromRaysUnlessRaysHitTriggers)
{
    // Both boxes are flat, with a depth of 0, and are still hit. The one at z = 2 covers the one
    // at z = 4, so the collider that is returned tells whether the front box was skipped.
    K::BoxCollider* front = NewBox("front", K::Vector3(0, 0, 2), K::Vector3(2, 2, 0));
    K::BoxCollider* back = NewBox("back", K::Vector3(0, 0, 4), K::Vector3(2, 2, 0));
    struct Case
    {
        const char* name;
        bool hitTriggers;
        bool frontIsTrigger;
        K::BoxCollider* expected;
    };
    // The last row puts both settings back, to show that a collider once marked as a trigger
    // becomes solid again.
    const Case cases[] = {
        {"solid", false, false, front},
        {"trigger hidden", false, true, back},
        {"trigger hit", true, true, front},
        {"trigger cleared again", false, false, front},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The manager's setting is read by the query, so it has to be in place before the ray is
        // cast.
        Manager().SetRaycastsHitTriggers(c.hitTriggers);
        front->set_isTrigger(c.frontIsTrigger);
        EXPECT_EQ(c.frontIsTrigger, front->get_isTrigger());
        K::RaycastHit hit{};
        ASSERT_TRUE(K::Physics::Raycast(K::Vector3(0, 0, 0), K::Vector3(0, 0, 1), hit, kInfinity, -1));
        EXPECT_EQ(c.expected, hit.collider());
    }
}

TEST_F(ScriptPhysics, EnablingChangesTheShapeOnlyOnAChange)
{
    K::BoxCollider* box = NewBox("box", K::Vector3(0, 0, 5), K::Vector3(2, 2, 2));
    struct Case
    {
        const char* name;
        bool enabled;
        int shapesReleased;
        int shapesMade;
        bool hit;
    };
    // The rows depend on their order. The box starts enabled, and each row begins in the state the
    // previous one left, so "enabled" makes a shape only because "disabled" released it.
    const Case cases[] = {
        {"enabled again", true, 0, 0, true},
        {"disabled", false, 1, 0, false},
        {"disabled again", false, 0, 0, false},
        {"enabled", true, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The recording is emptied for each row and covers just the setter, so the ray cast
        // further down adds nothing to the counts.
        physicskit::ClearRecording();
        physicskit::StartRecording();
        box->set_enabled(c.enabled);
        physicskit::StopRecording();
        EXPECT_EQ(c.enabled, box->get_enabled());
        // A collider without a body has an actor of its own in the kit, so losing or gaining its
        // shape shows as an actor being released or created.
        EXPECT_EQ(c.shapesReleased, physicskit::CountCalls("NxScene::releaseActor"));
        EXPECT_EQ(c.shapesMade, physicskit::CountCalls("NxScene::createActor"));
        // Setting the value it already has must not reach the kit at all, not even with a harmless
        // call.
        if (c.shapesReleased == 0 && c.shapesMade == 0)
        {
            EXPECT_TRUE(physicskit::RecordedCalls().empty());
        }
        K::RaycastHit hit{};
        EXPECT_EQ(c.hit, K::Physics::Raycast(K::Vector3(0, 0, 0), K::Vector3(0, 0, 1), hit, kInfinity, -1));
    }
}

TEST_F(ScriptPhysics, RaycastAllKeepsTheKitsOrderOneHitPerCollider)
{
    // Boxes made far to near along the ray, plus one beside it.
    NewBox("far", K::Vector3(0, 0, 9), K::Vector3(1, 1, 1));
    NewBox("near", K::Vector3(0, 0, 3), K::Vector3(1, 1, 1));
    NewBox("middle", K::Vector3(0, 0, 6), K::Vector3(1, 1, 1));
    // This box spans x from 3.5 to 4.5, so the ray along x = 0 passes it and three hits remain.
    NewBox("beside", K::Vector3(4, 0, 6), K::Vector3(1, 1, 1));

    // The script's direction has length 2 and the engine's has length 1. The results must still
    // match entry by entry, as the script side normalises its ray. No order by distance is
    // assumed, only the order the manager gives.
    brask::Array<K::RaycastHit>* all = K::Physics::RaycastAll(K::Vector3(0, 0, 0), K::Vector3(0, 0, 2), kInfinity, -1);
    const std::vector<RaycastHit> native =
        Manager().RaycastAll(::Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), kInfinity, -1);
    ASSERT_EQ(3u, native.size());
    ASSERT_EQ(native.size(), all->Length());
    for (size_t i = 0; i < native.size(); ++i)
    {
        SCOPED_TRACE(i);
        const K::RaycastHit& hit = (*all)[i];
        EXPECT_EQ(Scripting::ScriptingWrapperFor(native[i].collider), hit.collider());
        EXPECT_EQ(native[i].distance, hit.distance());
        EXPECT_TRUE(hit.point().Equals(K::Vector3(native[i].point.x, native[i].point.y, native[i].point.z)));
        EXPECT_TRUE(hit.normal().Equals(K::Vector3(native[i].normal.x, native[i].normal.y, native[i].normal.z)));
        EXPECT_EQ(static_cast<int32_t>(native[i].faceID), hit.m_FaceID);
    }
    // No hit: an empty array, never null.
    brask::Array<K::RaycastHit>* none = K::Physics::RaycastAll(K::Vector3(0, 0, 0), K::Vector3(0, 1, 0), 100.0f, -1);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0u, none->Length());
}

TEST_F(ScriptPhysics, CollidersBoundsCentreSizeAndTerrain)
{
    // The root's scale of 2 makes local and world sizes differ, so a result in the wrong space
    // would be noticed.
    K::GameObject* root = NewObject("root", K::Vector3(0, 0, 0));
    root->get_transform()->set_localScale(K::Vector3(2, 2, 2));
    K::BoxCollider* box = NewBox("box", K::Vector3(1, 2, 3), K::Vector3(1, 2, 3), root->get_transform());
    box->set_center(K::Vector3(0.5f, 0, 0));
    EXPECT_TRUE(box->get_center().Equals(K::Vector3(0.5f, 0, 0)));
    EXPECT_TRUE(box->get_size().Equals(K::Vector3(1, 2, 3)));
    EXPECT_TRUE(EngineOf<BoxCollider>(box).GetSize() == Vector3f(1, 2, 3));
    const K::Bounds bounds = box->get_bounds();
    // The centre offset of 0.5 is doubled by the root's scale to 1, which moves the centre from x
    // = 1 to x = 2. Each extent is half the size times 2, so size (1, 2, 3) gives extents (1, 2,
    // 3).
    EXPECT_TRUE(bounds.center() == K::Vector3(2, 2, 3));
    EXPECT_TRUE(bounds.extents() == K::Vector3(1, 2, 3));

    // Without a shape: the transform's position and zero extents.
    box->set_enabled(false);
    const K::Bounds none = box->get_bounds();
    EXPECT_TRUE(none.center() == K::Vector3(1, 2, 3));
    EXPECT_TRUE(none.extents().Equals(K::Vector3(0, 0, 0)));

    // A terrain collider keeps the terrain data it is given (none for null).
    K::TerrainCollider* terrain = NewObject("terrain", K::Vector3(0, 0, 0))->AddComponent<K::TerrainCollider>();
    ASSERT_NE(nullptr, terrain);
    // Made directly in the engine, so the test owns it. The collider is told to let go of it
    // before it is destroyed at the end.
    TerrainData* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
    terrain->set_terrainData(static_cast<K::TerrainData*>(Scripting::ScriptingWrapperFor(data)));
    // The instance ID shows which object the collider refers to, and 0 means that it refers to
    // none.
    EXPECT_EQ(data->GetInstanceID(), EngineOf<TerrainCollider>(terrain).GetTerrainData().GetInstanceID());
    terrain->set_terrainData(nullptr);
    EXPECT_EQ(0, EngineOf<TerrainCollider>(terrain).GetTerrainData().GetInstanceID());
    DestroySingleObject(data);
}

TEST_F(ScriptPhysics, ABodysRotationAndMoveRotation)
{
    K::GameObject* go = NewObject("body", K::Vector3(0, 0, 0));
    K::Rigidbody* body = go->AddComponent<K::Rigidbody>();
    const K::Quaternion turned = K::Quaternion::Euler(0, 90, 0);
    body->MoveRotation(turned);
    // The rotation is read straight after the call, with no simulation step between, so the change
    // has to be visible at once.
    const K::Quaternion q = body->get_rotation();
    // A quaternion and its negation describe the same rotation. The absolute value of the dot
    // product is 1 for both, so either sign passes.
    EXPECT_NEAR(1.0f, std::fabs(q.x * turned.x + q.y * turned.y + q.z * turned.z + q.w * turned.w), 1e-5f);
    EXPECT_TRUE(EngineOf<Rigidbody>(body).GetRotation() == Quaternionf(turned.x, turned.y, turned.z, turned.w));
}

// The script handle lives on after its engine object is destroyed, so every call listed here has
// to check for that before it uses its arguments or answers.
TEST_F(ScriptPhysics, DestroyedHandlesRaiseANullReferenceBeforeAnythingElse)
{
    K::BoxCollider* box = NewBox("box", K::Vector3(0, 0, 5), K::Vector3(2, 2, 2));
    K::Rigidbody* body = NewObject("body", K::Vector3(0, 0, 0))->AddComponent<K::Rigidbody>();
    K::Object::DestroyImmediate(box);
    K::Object::DestroyImmediate(body);
    const Raised kNull{"System.NullReferenceException", ""};
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The calls are wrapped in lambdas so that each runs inside CatchScriptException. Built
    // outside it, the first raise would leave the test.
    const Case cases[] = {
        {"enabled", [&] { box->get_enabled(); }},
        {"set enabled", [&] { box->set_enabled(true); }},
        {"attached body", [&] { box->get_attachedRigidbody(); }},
        {"set trigger", [&] { box->set_isTrigger(true); }},
        {"bounds", [&] { box->get_bounds(); }},
        {"centre", [&] { box->get_center(); }},
        {"set size", [&] { box->set_size(K::Vector3(1, 1, 1)); }},
        {"rotation", [&] { body->get_rotation(); }},
        {"move rotation", [&] { body->MoveRotation(K::Quaternion::identity()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kNull, CatchScriptException(c.call));
    }
}

// The toolkit's touch picture: an orthographic camera over a root scaled 2/720 (720 virtual pixels
// are the camera's two units of height), two flat trigger boxes one depth step (0.25 local) apart.
TEST_F(ScriptPhysics, AScreenRayPicksTheNearerOfTwoWidgetBoxesThenTheFartherOnceItIsDisabled)
{
    // With a height of 720 pixels and an orthographic size of 1, which is half the view height,
    // one pixel is 2 / 720 of a world unit. That equals one local unit of the root.
    RenderManager::SetWindowRect({0.0F, 0.0F, 640.0F, 720.0F});
    K::GameObject* cameraObject = NewObject("camera", K::Vector3(0, 0, -10));
    K::Camera* camera = cameraObject->AddComponent<K::Camera>();
    ASSERT_NE(nullptr, camera);
    camera->set_orthographic(true);
    camera->set_orthographicSize(1.0f);
    EngineOf<::Camera>(camera).SetNear(0.3f); // the script side reads the near plane only
    // Read back through the script API, because the ray's expected start is worked out from it
    // below.
    const float nearPlane = camera->get_nearClipPlane();

    K::GameObject* root = NewObject("UI Root", K::Vector3(0, 0, 0));
    const float scale = 2.0f / 720.0f;
    root->get_transform()->set_localScale(K::Vector3(scale, scale, scale));
    // The position is local here, unlike in NewObject, and is set after parenting so that it
    // counts in the root's virtual pixels. The boxes are triggers and the test doesn't touch the
    // manager's setting, so it relies on rays hitting triggers by default.
    auto widgetBox = [&](const char* name, K::Vector3 local, K::Vector3 size) {
        K::GameObject* go = K::GameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(root->get_transform());
        go->get_transform()->set_localScale(K::Vector3(1, 1, 1));
        go->get_transform()->set_localPosition(local);
        K::BoxCollider* box = go->AddComponent<K::BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(size);
        return box;
    };
    // This box covers x from -190 to 210 and y from -220 to 180 in local units. The farther one
    // covers x from -90 to 30 and y from -15 to 45. The point (5, 5) lies in both, so depth alone
    // decides.
    K::BoxCollider* nearer = widgetBox("nearer", K::Vector3(10, -20, -0.25f), K::Vector3(400, 400, 0));
    K::BoxCollider* farther = widgetBox("farther", K::Vector3(-30, 15, 0), K::Vector3(120, 60, 0));

    // A pixel of the overlap (local (0, 0) of the root is the window's centre); the depth given is
    // ignored.
    const K::Ray ray = camera->ScreenPointToRay(K::Vector3(320.0f + 5.0f, 360.0f + 5.0f, 3.0f));
    // The ray starts on the near plane, not at the camera: -10 + 0.3 = -9.7. The depth of 3 in the
    // screen point has no part in it.
    EXPECT_NEAR(-10.0f + nearPlane, ray.origin().z, 1e-4f);
    const float worldX = 5.0f * scale, worldY = 5.0f * scale;
    struct Expect
    {
        K::BoxCollider* box;
        float z;
    };
    // The order of the two expectations matters, because the nearer box is switched off at the end
    // of the first pass. The boxes are 0.25 * 2 / 720, about 0.0007 world units, apart, so the
    // tolerance of 1e-4 still tells them apart.
    for (const Expect& e : {Expect{nearer, -0.25f * scale}, Expect{farther, 0.0f}})
    {
        SCOPED_TRACE(e.box == nearer ? "nearer" : "farther");
        K::RaycastHit hit{};
        ASSERT_TRUE(K::Physics::Raycast(ray, hit, kInfinity, -1));
        EXPECT_EQ(e.box, hit.collider());
        EXPECT_NEAR(worldX, hit.point().x, 1e-4f);
        EXPECT_NEAR(worldY, hit.point().y, 1e-4f);
        EXPECT_NEAR(e.z, hit.point().z, 1e-4f);
        // The ray runs straight along z, so the distance is simply the difference in z.
        EXPECT_NEAR(e.z - ray.origin().z, hit.distance(), 1e-4f);
        nearer->set_enabled(false);
    }
    // The window rectangle is global and would otherwise carry over into later tests.
    RenderManager::SetWindowRect({});
}
} // namespace

namespace
{
// The 2D queries over the running 2D world, with real colliders and bodies.
class ScriptPhysics2D : public ScriptPhysics
{
protected:
    // The 2D world is opened on top of the 3D one and is closed before it in TearDown.
    void SetUp() override
    {
        ScriptPhysics::SetUp();
        m_Scope2D = std::make_unique<Physics2DScope>();
    }
    void TearDown() override
    {
        // Objects go first, while the 2D world that holds their colliders and bodies still exists.
        // The 2D world is closed next, and the base class cleans up last.
        DestroyAllGameObjectsAndComponents();
        m_Scope2D.reset();
        ScriptPhysics::TearDown();
    }
    // An engine collider added as scripts add it (reset, fitted, awake).
    template <class T> T* AddEngine(K::GameObject* go)
    {
        // Gives the engine component and not a script handle. Callers that compare with script
        // results have to ask for its wrapper.
        return static_cast<T*>(AddComponent(EngineOf<GameObject>(go), T::kClassID));
    }
    K::Collider2D* NewBox2D(const char* name, K::Vector3 position, K::Vector2 size)
    {
        auto* box = AddEngine<BoxCollider2D>(NewObject(name, position));
        box->SetSize(Vector2f(size.x, size.y));
        // The collider is rebuilt after the size is set, before any query is made against it.
        box->RecreateCollider(false, nullptr);
        return static_cast<K::Collider2D*>(Scripting::ScriptingWrapperFor(box));
    }

    // Held by pointer so that it can be opened after the base set-up and closed at a chosen point
    // in TearDown, not when the fixture is destroyed.
    std::unique_ptr<Physics2DScope> m_Scope2D;
};

TEST_F(ScriptPhysics2D, AMissAnswersANullColliderAndAnEmptyArray)
{
    // The box is 5 units above the ray, which runs along the x axis, so nothing is met.
    NewBox2D("box", K::Vector3(0, 5, 0), K::Vector2(1, 1));
    // The 2D query returns the record itself and no success flag, so a null collider is how a
    // script recognises a miss.
    const K::RaycastHit2D hit = K::Physics2D::Raycast(K::Vector2(0, 0), K::Vector2(1, 0), kInfinity, -1);
    EXPECT_EQ(nullptr, hit.collider());
    EXPECT_EQ(0.0f, hit.fraction());
    brask::Array<K::RaycastHit2D>* all = K::Physics2D::RaycastAll(K::Vector2(0, 0), K::Vector2(1, 0), kInfinity, -1);
    ASSERT_NE(nullptr, all);
    EXPECT_EQ(0u, all->Length());
}

TEST_F(ScriptPhysics2D, HitsCarryScriptHandlesAndTheTransformPrefersTheBodys)
{
    K::GameObject* bodyObject = NewObject("body", K::Vector3(5, 0, 0));
    auto* engineBody = AddEngine<Rigidbody2D>(bodyObject);
    // The collider sits on a child object while the body is on the parent. This separates the
    // collider's transform from the body's, which the checks below need.
    K::GameObject* colliderObject = NewObject("collider", K::Vector3(5, 0, 0), bodyObject->get_transform());
    auto* box = AddEngine<BoxCollider2D>(colliderObject);
    NewBox2D("farther", K::Vector3(10, 0, 0), K::Vector2(1, 1));

    const K::RaycastHit2D hit = K::Physics2D::Raycast(K::Vector2(0, 0), K::Vector2(2, 0), 20.0f, -1);
    ASSERT_EQ(Scripting::ScriptingWrapperFor(box), hit.collider());
    // The box keeps its default width of 1 around x = 5, so its near side is at 4.5.
    EXPECT_NEAR(4.5f, hit.point().x, 1e-4f);
    EXPECT_NEAR(-1.0f, hit.normal().x, 1e-6f);
    // The fraction is the distance over the query's limit: 4.5 / 20 = 0.225. The direction's
    // length of 2 doesn't enter into it.
    EXPECT_NEAR(4.5f / 20.0f, hit.fraction(), 1e-5f);
    EXPECT_EQ(Scripting::ScriptingWrapperFor(engineBody), hit.rigidbody());
    EXPECT_EQ(bodyObject->get_transform(), hit.transform());
    EXPECT_EQ(2u, K::Physics2D::RaycastAll(K::Vector2(0, 0), K::Vector2(1, 0), 20.0f, -1)->Length());

    // Without a body the collider's transform; without either, none.
    DestroyObjectHighLevel(engineBody);
    // The hit was taken before the body was destroyed, and its answers change all the same, so
    // body and transform are looked up when asked for.
    EXPECT_EQ(nullptr, hit.rigidbody());
    EXPECT_EQ(colliderObject->get_transform(), hit.transform());
    EXPECT_EQ(nullptr, K::RaycastHit2D{}.transform());
}

TEST_F(ScriptPhysics2D, RayIntersectionsFillTheArrayFromTheStartAndLeaveTheRest)
{
    // Colliders at depths 1, 2 and 3 under a ray along +z.
    K::Collider2D* boxes[] = {NewBox2D("a", K::Vector3(0, 0, 1), K::Vector2(1, 1)),
                              NewBox2D("b", K::Vector3(0, 0, 2), K::Vector2(1, 1)),
                              NewBox2D("c", K::Vector3(0, 0, 3), K::Vector2(1, 1))};
    const K::Ray ray(K::Vector3(0, 0, -10), K::Vector3(0, 0, 1));
    struct Case
    {
        const char* name;
        int found;
        int length;
        int32_t count;
    };
    // The count returned is the smaller of the number found and the array's length: 3 found with
    // room for 2 gives 2, and an empty array gives 0.
    const Case cases[] = {
        {"none found", 0, 1, 0},
        {"one found", 1, 1, 1},
        {"more found than room", 3, 2, 2},
        {"no room", 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The query's mask is 1, which is layer 0. Boxes beyond the wanted number are moved to
        // layer 5, so the mask leaves them out without their being destroyed.
        for (int i = 0; i < 3; ++i)
            EngineOf<GameObject>(boxes[i]->get_gameObject()).SetLayer(i < c.found ? 0 : 5);
        brask::Array<K::RaycastHit2D>* exact = brask::Array<K::RaycastHit2D>::New(c.length);
        // A marker no hit could have, so entries past the returned count can be seen to be
        // untouched.
        for (K::RaycastHit2D& r : *exact)
            r.m_Distance = -1.0f;
        EXPECT_EQ(c.count, K::Physics2D::GetRayIntersectionNonAlloc(ray, exact, kInfinity, 1));
        for (int i = 0; i < c.length; ++i)
        {
            SCOPED_TRACE(i);
            // The ray starts at z = -10 and box i lies at depth 1 + i, so its distance is 11 + i:
            // 11 for the first and 12 for the second.
            EXPECT_EQ(i < c.count ? 11.0f + i : -1.0f, (*exact)[i].m_Distance);
            EXPECT_EQ(i < c.count ? boxes[i] : nullptr, (*exact)[i].collider());
        }
    }
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its comma into two macro arguments.
    EXPECT_EQ((Raised{"System.NullReferenceException", "Object reference not set to an instance of an object."}),
              CatchScriptException([&] { K::Physics2D::GetRayIntersectionNonAlloc(ray, nullptr, kInfinity, -1); }));
}
TEST_F(ScriptPhysics2D, ACollisionRecordBecomesTheScriptCollision2DOfEachSide)
{
    // A dynamic box pressed into a static one: one world step fills the pair's record.
    K::Collider2D* ground = NewBox2D("ground", K::Vector3(0, 0, 0), K::Vector2(4, 1));
    // The ground's top is at 0.5 and the box's bottom at 0.95 - 0.5 = 0.45, so they overlap by
    // 0.05 from the start. One step is then enough to give a contact.
    K::GameObject* boxObject = NewObject("box", K::Vector3(0, 0.95f, 0));
    auto* body = AddEngine<Rigidbody2D>(boxObject);
    body->SetVelocity(Vector2f(0, -2));
    auto* box = AddEngine<BoxCollider2D>(boxObject);
    GetPhysics2DWorld()->Step(0.02f, 8, 3);
    const Collision2D* found = GetCollisionListener2D()->FindPair(box, &EngineOf<Collider2D>(ground));
    ASSERT_NE(nullptr, found);
    // The listener's record is read-only here. The test works on a copy, because it switches the
    // receiving side back and forth.
    Collision2D record = *found;
    ASSERT_GT(record.pointCount, 0);
    for (bool firstSide : {true, false})
    {
        SCOPED_TRACE(firstSide);
        record.firstSide = firstSide;
        auto* seen = reinterpret_cast<K::Collision2D*>(
            GetZedaDurerurodServices().convertCollision2DToScripting(static_cast<void*>(&record)));
        ASSERT_NE(nullptr, seen);
        // The engine's own view of the same record supplies the expected values, so this loop
        // checks that the script object agrees with it. Whether the view itself turns round
        // correctly is checked after the loop.
        const Collision2DView view = ViewCollision2D(record);
        EXPECT_EQ(Scripting::ScriptingWrapperFor(view.collider), seen->get_collider());
        // The ground has no body, so for one of the two sides the expected value is null and no
        // wrapper is asked for.
        EXPECT_EQ(view.rigidbody != nullptr ? Scripting::ScriptingWrapperFor(view.rigidbody) : nullptr,
                  seen->get_rigidbody());
        EXPECT_EQ(view.relativeVelocity.y, seen->get_relativeVelocity().y);
        ASSERT_EQ(static_cast<size_t>(record.pointCount), seen->get_contacts()->Length());
        // Reading the first contact is allowed because the record was checked to have at least one
        // point.
        const K::ContactPoint2D& contact = (*seen->get_contacts())[0];
        // The contact names the other side's collider, then the receiver's own.
        EXPECT_EQ(seen->get_collider(), contact.collider());
        EXPECT_EQ(Scripting::ScriptingWrapperFor(view.otherCollider), contact.otherCollider());
        EXPECT_EQ(view.normal.y, contact.normal().y);
    }
    // The two sides see each other with normals and velocities negated.
    record.firstSide = true;
    const Collision2DView a = ViewCollision2D(record);
    record.firstSide = false;
    const Collision2DView b = ViewCollision2D(record);
    EXPECT_EQ(a.normal.y, -b.normal.y);
    EXPECT_EQ(a.relativeVelocity.y, -b.relativeVelocity.y);
    EXPECT_EQ(a.collider, b.otherCollider);
    EXPECT_EQ(nullptr, GetZedaDurerurodServices().convertCollision2DToScripting(nullptr));
}
} // namespace
