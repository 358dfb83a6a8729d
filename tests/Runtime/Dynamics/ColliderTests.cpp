// Colliders: kit sizes under scale, where the shape sits (a rigid body above or a static actor
// of its own), re-attachment, triggers and the kit calls of the setters.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>
#include <limits>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestRenderer.h"

namespace
{
// The fixture's two helpers split the work so that a test can set an object's scale before its
// collider, and with it the kit shape, is made.
class ColliderTest : public PhysicsTest
{
protected:
    // The cast is unchecked: it relies on T::kClassID naming T itself, so that the component made
    // by class ID really is a T.
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponent(go, T::kClassID)); }
    GameObject* Scaled(const Vector3f& scale)
    {
        GameObject* go = NewObject("scaled", Vector3f(0, 0, 0));
        go->GetTransformPtr()->SetLocalScale(scale);
        return go;
    }
};

TEST_F(ColliderTest, KitSizesFollowTheLossyScale)
{
    {
        // Kit box dimensions are half extents, and the sign of the scale is dropped: 2 * 1 / 2 =
        // 1, 4 * 0.5 / 2 = 1 and 6 * 2 / 2 = 6.
        GameObject* go = Scaled(Vector3f(-1, 0.5f, 2));
        auto* box = Add<BoxCollider>(*go);
        box->SetSize(Vector3f(2, 4, 6));
        const NxVec3 d = box->GetShape()->getDimensions();
        EXPECT_EQ(d.x, 1.0f);
        EXPECT_EQ(d.y, 1.0f);
        EXPECT_EQ(d.z, 6.0f);
    }
    {
        LogCapture log;
        auto* box = Add<BoxCollider>(*NewObject("flat", Vector3f(0, 0, 0)));
        box->SetSize(Vector3f(0, 0, 0));
        // The zero size has to pass both ways in: through the setter on a live shape and through a
        // rebuild, neither of which may log anything.
        box->ReCreate();
        ASSERT_NE(box->GetShape(), nullptr) << "a zero box is a valid kit box";
        EXPECT_EQ(box->GetShape()->getDimensions().x, 0.0f);
        EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
    }
    {
        // A sphere can't be stretched, so the largest axis of the scale wins: the default radius
        // 0.5 times 3 gives 1.5.
        auto* sphere = Add<SphereCollider>(*Scaled(Vector3f(1, 3, 2)));
        EXPECT_EQ(sphere->GetShape()->getRadius(), 1.5f);
    }
    const struct
    {
        const char* name;
        Vector3f scale;
        float height;
        // The kit height runs between the cap centres, so it is the scaled height less two scaled
        // radii, held at a minimum of 1e-5. Height 3 with radius 0.5 gives 3 - 1 = 2. Height 1
        // gives 1 - 1 = 0, raised to 1e-5. With x scaled by 4 the radius is 2, so 1 - 4 is
        // negative and is raised to 1e-5 too.
        float kitRadius, kitHeight;
    } capsules[] = {
        {"caps only", Vector3f(1, 1, 1), 1.0f, 0.5f, 1e-5f},
        {"length 3", Vector3f(1, 1, 1), 3.0f, 0.5f, 2.0f},
        {"length follows y, radius x", Vector3f(4, 1, 1), 1.0f, 2.0f, 1e-5f},
    };
    for (const auto& c : capsules)
    {
        SCOPED_TRACE(c.name);
        auto* capsule = Add<CapsuleCollider>(*Scaled(c.scale));
        capsule->SetHeight(c.height);
        // The collider's own extents and the kit shape are compared with the same numbers, so the
        // computed size can't drift from the one the shape holds.
        const Vector2f e = capsule->GetGlobalExtents();
        EXPECT_FLOAT_EQ(e.x, c.kitRadius);
        EXPECT_FLOAT_EQ(e.y, c.kitHeight);
        EXPECT_FLOAT_EQ(capsule->GetShape()->getRadius(), c.kitRadius);
        EXPECT_FLOAT_EQ(capsule->GetShape()->getHeight(), c.kitHeight);
    }
}

TEST_F(ColliderTest, NonFiniteSizeGivesTheIllegalParametersErrorAndNoShape)
{
    LogCapture log;
    auto* box = Add<BoxCollider>(*NewObject("box", Vector3f(0, 0, 0)));
    // Unlike a zero size, an infinite one must leave the collider without a shape once it is
    // rebuilt, so callers of GetShape have to allow for null.
    box->SetSize(Vector3f(std::numeric_limits<float>::infinity(), 1, 1));
    box->ReCreate();
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_TRUE(LogCapture::Contains("This collider has some illegal parameters.")) << LogCapture::All();
}

TEST_F(ColliderTest, AShapeSitsOnTheNearestActiveBodyAboveOrOnAStaticActor)
{
    GameObject* top = NewObject("top", Vector3f(10, 0, 0));
    top->GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    GameObject* middle = NewObject("middle", Vector3f(10, 2, 0), top);
    GameObject* leaf = NewObject("leaf", Vector3f(10, 2, 3), middle);
    // The body is two levels above the collider and the object between has none, so the search has
    // to go on past the direct parent.
    Rigidbody* body = AddBody(*top);
    auto* box = Add<BoxCollider>(*leaf);
    ASSERT_NE(box->GetShape(), nullptr);
    EXPECT_EQ(box->GetRigidbody(), body);
    EXPECT_EQ(&box->GetShape()->getActor(), body->GetActor());
    // The positions given to NewObject are world positions: (10, 2, 3) less the body's (10, 0, 0)
    // leaves (0, 2, 3). Had the body's scale of 2 been divided out, the pose would read 1 and 1.5
    // instead.
    const NxMat34 local = box->GetShape()->getLocalPose();
    EXPECT_FLOAT_EQ(local.t.y, 2.0f) << "posed relative to the body, without its scale";
    EXPECT_FLOAT_EQ(local.t.z, 3.0f);

    // The body going away (ignored) leaves the shape static.
    box->RecreateCollider(body);
    EXPECT_EQ(box->GetRigidbody(), nullptr);
    ASSERT_NE(box->GetShape(), nullptr);
    EXPECT_FALSE(box->GetShape()->getActor().isDynamic());

    // Re-parenting under another body moves the shape onto it.
    GameObject* other = NewObject("other", Vector3f(0, 0, 0));
    Rigidbody* otherBody = AddBody(*other);
    // Rebuilding with no body ignored puts the shape back on the first body, so that the
    // re-parenting below starts from an attached shape and not from a static one.
    box->CreateWithoutIgnoreAttach();
    EXPECT_EQ(box->GetRigidbody(), body);
    // Nothing is rebuilt by hand here: the change of parent alone has to make the collider look
    // for its body again.
    leaf->GetTransformPtr()->SetParent(other->GetTransformPtr());
    EXPECT_EQ(box->GetRigidbody(), otherBody);

    // The body's actor released: the shape passes up or becomes static, never dangles.
    DestroyObjectHighLevel(otherBody);
    EXPECT_EQ(box->GetRigidbody(), nullptr);
    ASSERT_NE(box->GetShape(), nullptr);
}

TEST_F(ColliderTest, MassUpdatesFollowTheSettersNotPlainMoves)
{
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    AddBody(*go);
    auto* box = Add<BoxCollider>(*go);
    const struct
    {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        void (*change)(BoxCollider&);
        int massUpdates;
        // Setting an unchanged size still costs one resize and one mass update, as the setter
        // doesn't compare values. A new centre shifts the mass but not the dimensions, and moving
        // the whole object touches neither.
        int resizes;
    } cases[] = {
        {"same size", [](BoxCollider& b) { b.SetSize(b.GetSize()); }, 1, 1},
        {"centre", [](BoxCollider& b) { b.SetCenter(Vector3f(0, 1, 0)); }, 1, 0},
        {"plain move", [](BoxCollider& b) { b.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(3, 0, 0)); }, 0,
         0},
    };
    // The cases run in order on one box, so each starts from the state the one before left.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        physicskit::StartRecording();
        // Clearing drops calls kept from an earlier case, so the counts below belong to this
        // change alone.
        physicskit::ClearRecording();
        c.change(*box);
        physicskit::StopRecording();
        EXPECT_EQ(physicskit::CountCalls("NxActor::updateMassFromShapes"), c.massUpdates);
        EXPECT_EQ(physicskit::CountCalls("NxShape::setDimensions"), c.resizes);
    }
    // A trigger made on a body leaves the mass alone.
    GameObject* child = NewObject("trigger", Vector3f(0, 0, 0), go);
    physicskit::StartRecording();
    physicskit::ClearRecording();
    // The collider is produced by hand because AddComponent would attach it before the flag could
    // be set. Here it is already a trigger when it joins the object, so its shape is never a solid
    // one that would count towards the body's mass.
    auto* trigger = static_cast<BoxCollider*>(Object::Produce(ClassID(BoxCollider)));
    trigger->Reset();
    trigger->SetIsTrigger(true);
    child->AddComponentInternal(trigger);
    physicskit::StopRecording();
    ASSERT_NE(trigger->GetShape(), nullptr);
    EXPECT_EQ(physicskit::CountCalls("NxActor::updateMassFromShapes"), 0);
}

TEST_F(ColliderTest, StaticWidgetBoxSettersCostOneKitCallEach)
{
    auto* box = Add<BoxCollider>(*NewObject("widget", Vector3f(0, 0, 0)));
    physicskit::StartRecording();
    physicskit::ClearRecording();
    box->SetSize(Vector3f(4, 2, 0));
    box->SetCenter(Vector3f(1, 1, 0));
    physicskit::StopRecording();
    // Exactly two calls means that a static collider is resized and moved in place, with no new
    // actor and no mass update. The size is asserted first because the recorded calls are indexed
    // next.
    ASSERT_EQ(physicskit::RecordedCalls().size(), 2u);
    EXPECT_STREQ(physicskit::RecordedCalls()[0].op, "NxShape::setDimensions");
    EXPECT_STREQ(physicskit::RecordedCalls()[1].op, "NxShape::setGlobalPose");
    const NxMat34 pose = box->GetShape()->getGlobalPose();
    EXPECT_FLOAT_EQ(pose.t.x, 1.0f);
}

TEST_F(ColliderTest, TriggerFlagsAndRaycastExclusionFollowIsTrigger)
{
    auto* box = Add<BoxCollider>(*NewObject("box", Vector3f(0, 0, 0)));
    m_Manager->SetRaycastsHitTriggers(true);
    box->SetIsTrigger(true);
    EXPECT_TRUE(box->GetShape()->getFlag(kNxTriggerEnable));
    EXPECT_FALSE(box->GetShape()->getFlag(kNxShapeDisableRaycasting));
    m_Manager->SetRaycastsHitTriggers(false);
    // The flag is set to the value it already has on purpose: this applies the manager's changed
    // raycast setting to the existing shape, so the setter must not return early on an equal
    // value.
    box->SetIsTrigger(true);
    EXPECT_TRUE(box->GetShape()->getFlag(kNxShapeDisableRaycasting));
    box->SetIsTrigger(false);
    EXPECT_FALSE(box->GetShape()->getFlag(kNxTriggerOnEnter | kNxTriggerOnLeave | kNxTriggerOnStay));
    EXPECT_FALSE(box->GetShape()->getFlag(kNxShapeDisableRaycasting));
}

TEST_F(ColliderTest, TheModuleInterfaceReachesCapsuleHeightAndColliderMaterial)
{
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    auto* capsule = Add<CapsuleCollider>(*NewObject("capsule", Vector3f(0, 0, 0)));
    physics->CapsuleColliderSetHeight(*capsule, 3.0f);
    EXPECT_EQ(capsule->GetHeight(), 3.0f);
    // The collider's height includes the caps: 3 less two radii of 0.5 leaves 2.
    EXPECT_FLOAT_EQ(capsule->GetShape()->getHeight(), 2.0f) << "the kit height between the cap centres";
    // With no material assigned the interface reports instance ID 0.
    EXPECT_EQ(physics->GetColliderMaterialInstanceID(*capsule), 0);
    auto* material = static_cast<PhysicMaterial*>(Object::Produce(ClassID(PhysicMaterial)));
    material->Reset();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    capsule->SetMaterial(material);
    EXPECT_EQ(physics->GetColliderMaterialInstanceID(*capsule), material->GetInstanceID());
    // One material is known by two numbers: the interface gives its instance ID, while the kit
    // shape holds its material index.
    EXPECT_EQ(capsule->GetShape()->getMaterial(), material->GetMaterialIndex());
}

// Colliders added from code fit themselves to the game object's visible geometry: the renderer's
// bounds (centre (1, 2, 3), extents (0.5, 1, 1.5)) while the renderer is visible on an active
// object, else the defaults.
TEST_F(ColliderTest, AddedCollidersFitTheRenderersBounds)
{
    struct Case
    {
        const char* name;
        bool renderer, visible;
        Vector3f centre, boxSize;
        // Expected values derive from the extents (0.5, 1, 1.5). The box size is twice the
        // extents, the sphere radius is the largest of them, 1.5, and the capsule height is twice
        // the y extent, 2. The capsule radius is 1.5, from z, and the height stays 2 although two
        // radii make 3.
        float sphereRadius, capsuleRadius, capsuleHeight;
    };
    const Vector3f c(1, 2, 3);
    const Case cases[] = {
        {"renderer", true, true, c, Vector3f(1, 2, 3), 1.5f, 1.5f, 2.0f},
        {"hidden renderer", true, false, Vector3f(0, 0, 0), Vector3f(1, 1, 1), 0.5f, 0.5f, 1.0f},
        {"no renderer", false, true, Vector3f(0, 0, 0), Vector3f(1, 1, 1), 0.5f, 0.5f, 1.0f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        // The object stands away from the origin to show that the fitted centre is in local space:
        // it stays (1, 2, 3) and doesn't take on the 4.
        GameObject* go = NewObject(k.name, Vector3f(4, 0, 0));
        if (k.renderer)
        {
            // The renderer and its bounds must be in place before the colliders, which take their
            // size at the moment they are added.
            auto* renderer = static_cast<TestRenderer*>(AddComponent(*go, ClassID_TestRenderer));
            renderer->SetLocalBounds(AABB(c, Vector3f(0.5f, 1.0f, 1.5f)));
            renderer->SetVisible(k.visible);
        }
        auto* box = Add<BoxCollider>(*go);
        EXPECT_EQ(box->GetSize(), k.boxSize);
        EXPECT_EQ(box->GetCenter(), k.centre);
        auto* sphere = Add<SphereCollider>(*go);
        EXPECT_EQ(sphere->GetRadius(), k.sphereRadius);
        EXPECT_EQ(sphere->GetCenter(), k.centre);
        auto* capsule = Add<CapsuleCollider>(*go);
        EXPECT_EQ(capsule->GetRadius(), k.capsuleRadius);
        EXPECT_EQ(capsule->GetHeight(), k.capsuleHeight);
        EXPECT_EQ(capsule->GetCenter(), k.centre);
        // The shape is built with the fitted size.
        ASSERT_NE(box->GetShape(), nullptr);
        EXPECT_EQ(box->GetShape()->getDimensions().x, k.boxSize.x * 0.5f);
    }
}

// Static actors are made from one kept description: each collider's actor holds its own shape
// alone, whatever was made before it (a static or a body-held shape, another shape type, a
// trigger), and the description's other fields start anew each time.
TEST_F(ColliderTest, EachStaticColliderGetsAnActorOfItsOwnShapeAlone)
{
    GameObject* holder = NewObject("holder", Vector3f(0, 0, 0));
    AddBody(*holder);
    const struct
    {
        const char* name;
        int classID;
        bool onBody;
        bool trigger;
    } cases[] = {
        {"box", ClassID(BoxCollider), false, false},
        {"sphere after a box", ClassID(SphereCollider), false, true},
        {"box on a body", ClassID(BoxCollider), true, false},
        {"capsule after a body-held box", ClassID(CapsuleCollider), false, false},
        {"box after a capsule", ClassID(BoxCollider), false, false},
    };
    std::vector<Collider*> made;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewObject(c.name, Vector3f(0, 1, 0), c.onBody ? holder : nullptr);
        auto* collider = static_cast<Collider*>(AddComponent(*go, c.classID));
        if (c.trigger)
            collider->SetIsTrigger(true);
        ASSERT_NE(collider->GetShape(), nullptr);
        made.push_back(collider);
    }
    // The checks wait until every collider is made, so an actor disturbed by a later creation is
    // caught as well.
    for (size_t i = 0; i < made.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        NxActor& actor = made[i]->GetShape()->getActor();
        if (cases[i].onBody)
        {
            EXPECT_TRUE(actor.isDynamic());
            // A body's actor is shared by the shapes attached to it, so the checks for a sole
            // shape apply to static actors only.
            continue;
        }
        EXPECT_FALSE(actor.isDynamic());
        ASSERT_EQ(actor.getNbShapes(), 1);
        EXPECT_EQ(actor.getShapes()[0], made[i]->GetShape());
        // The link back to the collider is on the shape; a static actor carries no user data, so
        // code that starts from an actor must expect null.
        EXPECT_EQ(actor.getShapes()[0]->userData, made[i]);
        EXPECT_EQ(actor.userData, nullptr);
    }
}

TEST_F(ColliderTest, DisablingReleasesTheShapeAndEnablingRebuildsIt)
{
    auto* box = Add<BoxCollider>(*NewObject("box", Vector3f(0, 0, 0)));
    // Counted with the box's static actor already in the scene, so a drop of one shows that
    // disabling frees the actor along with its shape.
    const int actors = GetDynamicsScene()->getNbActors();
    box->SetEnabled(false);
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_EQ(GetDynamicsScene()->getNbActors(), actors - 1);
    box->SetEnabled(true);
    EXPECT_NE(box->GetShape(), nullptr);
    EXPECT_EQ(GetDynamicsScene()->getNbActors(), actors);
}
} // namespace

namespace
{
TEST_F(ColliderTest, AContinuousBodyStopsAtAThinWallAndLeavesItsSkeletonWhenSwitchedOff)
{
    GameObject* wall = NewObject("wall", Vector3f(0, 0, 5));
    // The wall spans z from 4.99 to 5.01, far thinner than the distance the ball covers in a step.
    Add<BoxCollider>(*wall)->SetSize(Vector3f(4, 4, 0.02f));
    GameObject* ball = NewObject("ball", Vector3f(0, 0, 0));
    SphereCollider* sphere = Add<SphereCollider>(*ball);
    sphere->SetRadius(0.1f);
    Rigidbody* body = AddBody(*ball);
    // Without gravity the ball keeps to the z axis and meets the wall head on.
    body->SetUseGravity(false);
    EXPECT_EQ(sphere->GetShape()->getCCDSkeleton(), nullptr);
    // Changing the mode has to reach the shape that already exists: the skeleton appears without
    // the collider being added again.
    body->SetCollisionDetectionMode(1);
    ASSERT_NE(sphere->GetShape()->getCCDSkeleton(), nullptr);
    StartClock();
    // 8 m in one fixed step: through the wall without the sweep.
    body->SetVelocity(Vector3f(0, 0, 400));
    Frame(kFixedStep);
    // An unswept ball would end the step near z = 8. Staying below 5 with no forward speed left
    // means it was stopped or thrown back by the wall.
    EXPECT_LT(body->GetPosition().z, 5.0f);
    EXPECT_LE(body->GetVelocity().z, 0.0f);
    body->SetCollisionDetectionMode(0);
    EXPECT_EQ(sphere->GetShape()->getCCDSkeleton(), nullptr);
}
} // namespace
