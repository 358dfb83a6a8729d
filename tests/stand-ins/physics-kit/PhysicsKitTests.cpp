// The kit over Bullet: exact steps, refused non-finite values, the material combine rule, the
// group tables, body flags, sleep, scene moves through saved descriptors, the allocator, faults
// and the recording of calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
// The expected speeds follow from a pull of 10 along -y: 0.02 s gives -0.2, and 0.5 s more gives
// -0.2 - 5 = -5.2. A step length that was capped or rounded would show up in these sums. The step
// of zero length must leave both position and speed bit for bit as they were, hence the exact
// comparisons.
TEST_F(PhysicsKit, SimulateAdvancesByExactlyTheTimeGivenAndZeroMovesNothing)
{
    NxActor* body = Body(NxVec3{0, 10, 0});
    Step(0.0f);
    EXPECT_EQ(body->getGlobalPosition().y, 10.0f);
    EXPECT_EQ(body->getLinearVelocity().y, 0.0f);
    Step(0.02f);
    EXPECT_NEAR(body->getLinearVelocity().y, -0.2f, 1e-6f);
    Step(0.5f); // one long step, not a series of short ones
    EXPECT_NEAR(body->getLinearVelocity().y, -5.2f, 1e-5f);
    // Step has already fetched its own result, so even a blocking fetch must come back with false
    // rather than wait for a step that was not started.
    EXPECT_FALSE(m_Scene->fetchResults(kNxRigidBodyFinished, true)) << "nothing left to fetch";
}

// Six calls each carry one NaN or infinity. The proof that nothing got through comes after the
// loop: one step with the original velocity must land where the original position leads.
TEST_F(PhysicsKit, NonFiniteValuesAreRefusedReportedAndTheOldStateKept)
{
    NxActor* body = Body(NxVec3{1, 2, 3});
    body->setLinearVelocity(NxVec3{4, 5, 6});
    const struct
    {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so the table needs no
        // std::function.
        void (*call)(NxActor&);
    } cases[] = {
        {"position",
         [](NxActor& a) {
             a.setGlobalPosition(NxVec3{kNaN, 0, 0});
         }},
        {"pose",
         [](NxActor& a) {
             // The position half of this pose is valid. If it were applied although the rotation
             // is refused, x would end at 0.4 instead of 1.4 below.
             a.setGlobalPose(NxVec3{0, 0, 0}, NxQuat{0, kInf, 0, 1});
         }},
        {"move",
         [](NxActor& a) {
             a.moveGlobalPosition(NxVec3{0, kInf, 0});
         }},
        {"velocity",
         [](NxActor& a) {
             a.setLinearVelocity(NxVec3{0, 0, kNaN});
         }},
        {"force",
         [](NxActor& a) {
             a.addForce(NxVec3{kInf, 0, 0});
         }},
        {"torque",
         [](NxActor& a) {
             a.addLocalTorque(NxVec3{0, kNaN, 0});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared per case so that the count of one below belongs to this call alone.
        m_Errors.codes.clear();
        m_Errors.messages.clear();
        c.call(*body);
        ASSERT_EQ(m_Errors.codes.size(), 1u);
        EXPECT_EQ(m_Errors.codes[0], kNxErrorInvalidParameter);
        EXPECT_EQ(m_Errors.messages[0], "Invalid parameter because it was infinity or nan.");
    }
    // With gravity off the result depends on the kept state alone: (1, 2, 3) + 0.1 * (4, 5, 6) =
    // (1.4, 2.5, 3.6). A force or velocity let through above would also spoil this sum.
    m_Scene->setGravity(NxVec3{0, 0, 0});
    Step(0.1f);
    EXPECT_NEAR(body->getGlobalPosition().x, 1.4f, 1e-5f);
    EXPECT_NEAR(body->getGlobalPosition().y, 2.5f, 1e-5f);
    EXPECT_NEAR(body->getGlobalPosition().z, 3.6f, 1e-5f);
}

// The rows pin the precedence average, minimum, multiply, maximum, from weakest to strongest. When
// two materials disagree, the stronger mode is applied to both values, whichever side it came
// from: multiply against minimum with 0.5 and 0.6 gives 0.3, not 0.5.
TEST_F(PhysicsKit, TheLargerCombineModeDecides)
{
    const struct
    {
        const char* name;
        int modeA, modeB;
        float a, b, expected;
    } cases[] = {
        {"average with average", kNxCombineAverage, kNxCombineAverage, 0.2f, 0.6f, 0.4f},
        {"average against maximum", kNxCombineAverage, kNxCombineMax, 0.2f, 0.6f, 0.6f},
        {"maximum against average", kNxCombineMax, kNxCombineAverage, 0.2f, 0.6f, 0.6f},
        {"minimum against average", kNxCombineMin, kNxCombineAverage, 0.2f, 0.6f, 0.2f},
        {"multiply against minimum", kNxCombineMultiply, kNxCombineMin, 0.5f, 0.6f, 0.3f},
        {"maximum against multiply", kNxCombineMultiply, kNxCombineMax, 0.5f, 0.6f, 0.6f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxMaterialDesc a, b;
        // Both frictions and the restitution get the same value and mode, so one expected number
        // serves for the three results.
        a.dynamicFriction = a.staticFriction = a.restitution = c.a;
        b.dynamicFriction = b.staticFriction = b.restitution = c.b;
        a.frictionCombineMode = a.restitutionCombineMode = c.modeA;
        b.frictionCombineMode = b.restitutionCombineMode = c.modeB;
        const NxCombinedMaterial combined = NxCombineMaterials(a, b);
        EXPECT_FLOAT_EQ(combined.dynamicFriction, c.expected);
        EXPECT_FLOAT_EQ(combined.staticFriction, c.expected);
        EXPECT_FLOAT_EQ(combined.restitution, c.expected);
    }
}

// Index 0 belongs to the default material. Created ones take the lowest free index, so after 1 is
// released the next creation gets 1 again although 2 is in use.
TEST_F(PhysicsKit, MaterialsTakeFreeIndicesAfterTheDefault)
{
    EXPECT_NE(m_Scene->getMaterialFromIndex(0), nullptr);
    NxMaterial* first = m_Scene->createMaterial(NxMaterialDesc());
    NxMaterial* second = m_Scene->createMaterial(NxMaterialDesc());
    EXPECT_EQ(first->getMaterialIndex(), 1);
    EXPECT_EQ(second->getMaterialIndex(), 2);
    m_Scene->releaseMaterial(*first);
    EXPECT_EQ(m_Scene->getMaterialFromIndex(1), nullptr);
    EXPECT_EQ(m_Scene->createMaterial(NxMaterialDesc())->getMaterialIndex(), 1);
    m_Scene->releaseMaterial(*m_Scene->getMaterialFromIndex(0));
    EXPECT_NE(m_Scene->getMaterialFromIndex(0), nullptr) << "the default material stays";
    // The single error comes from trying to release the default material; looking up the freed
    // index 1 gave null without reporting anything.
    EXPECT_EQ(m_Errors.codes.size(), 1u);

    physicskit::Faults faults;
    // The fault is a countdown, not a switch: the first creation fails and uses it up, and the
    // second succeeds.
    faults.failMaterialCreations = 1;
    physicskit::SetFaults(faults);
    EXPECT_EQ(m_Scene->createMaterial(NxMaterialDesc()), nullptr);
    EXPECT_NE(m_Scene->createMaterial(NxMaterialDesc()), nullptr);
}

// Each flag is written with the groups in one order and read in the other. The pair (3, 3) shows
// that switching off 3 against 7 leaves group 3 colliding with itself.
TEST_F(PhysicsKit, GroupTablesAreSymmetric)
{
    m_Scene->setGroupCollisionFlag(3, 7, false);
    EXPECT_FALSE(m_Scene->getGroupCollisionFlag(7, 3));
    EXPECT_TRUE(m_Scene->getGroupCollisionFlag(3, 3));
    m_Scene->setActorGroupPairFlags(2, 1, 14);
    EXPECT_EQ(m_Scene->getActorGroupPairFlags(1, 2), 14u);
    // 32 is the first number past the range, and it must be reported rather than used as an index.
    m_Scene->setGroupCollisionFlag(32, 0, false);
    EXPECT_EQ(m_Errors.codes.size(), 1u) << "groups are 0 to 31";
}

// A free body reaches a speed of -1 in the 0.1 s step and, as Bullet moves it with the updated
// speed, falls about 0.1. The limit of -0.01 therefore separates falling from resting with a wide
// margin.
TEST_F(PhysicsKit, BodyFlagsStopWhatTheyName)
{
    const struct
    {
        const char* name;
        uint32_t flags;
        bool falls;
    } cases[] = {
        {"free", 0, true},
        {"gravity off", kNxBodyDisableGravity, false},
        {"position y frozen", kNxBodyFrozenPositionY, false},
        {"position x frozen", kNxBodyFrozenPositionX, true},
        {"kinematic", kNxBodyKinematic, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxActor* body = Body(NxVec3{0, 0, 0}, c.flags);
        Step(0.1f);
        EXPECT_EQ(body->getGlobalPosition().y < -0.01f, c.falls);
        m_Scene->releaseActor(*body);
    }
}

// A kinematic move only sets a target. The position reads as before until a step runs, and that
// one step covers the whole distance however short it is.
TEST_F(PhysicsKit, KinematicMovesArriveInTheNextStep)
{
    NxActor* body = Body(NxVec3{0, 0, 0}, kNxBodyKinematic);
    body->moveGlobalPosition(NxVec3{1, 2, 3});
    EXPECT_EQ(body->getGlobalPosition().x, 0.0f) << "not before the step";
    Step(0.02f);
    EXPECT_FLOAT_EQ(body->getGlobalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(body->getGlobalPosition().z, 3.0f);
}

// Gravity stays on throughout, so an unchanged height can only mean that the step skipped the
// sleeping body. After the wake-up the same step length must move it.
TEST_F(PhysicsKit, SleepingBodiesStayWhereTheyAreUntilWoken)
{
    NxActor* body = Body(NxVec3{0, 5, 0});
    body->putToSleep();
    EXPECT_TRUE(body->isSleeping());
    Step(0.1f);
    EXPECT_EQ(body->getGlobalPosition().y, 5.0f);
    body->wakeUp(0.4f);
    EXPECT_FALSE(body->isSleeping());
    Step(0.1f);
    EXPECT_LT(body->getGlobalPosition().y, 5.0f);

    NxBodyDesc asleep;
    asleep.mass = 1.0f;
    asleep.wakeUpCounter = 0.0f;
    NxActorDesc desc;
    // The descriptor holds a pointer, so the body descriptor must stay alive until createActor has
    // returned.
    desc.body = &asleep;
    EXPECT_TRUE(m_Scene->createActor(desc)->isSleeping()) << "a body created with counter 0 sleeps";
}

// Moving a body between scenes means saving it to a descriptor, creating a new actor from that and
// releasing the old one. Velocity, mass, damping and flags have to survive the trip.
TEST_F(PhysicsKit, SavedBodyDescriptorsCarryTheStateIntoAnotherScene)
{
    NxActor* body = Body(NxVec3{0, 0, 0}, kNxBodyFrozenRotationZ);
    body->setLinearVelocity(NxVec3{1, 2, 3});
    body->setMass(2.5f);
    body->setLinearDamping(0.3f);
    NxBodyDesc saved;
    ASSERT_TRUE(body->saveBodyToDesc(saved));
    NxScene* other = m_SDK->createScene(NxSceneDesc());
    NxActorDesc desc;
    desc.body = &saved;
    NxActor* moved = other->createActor(desc);
    // The old actor goes before the new one is read, so the values checked below cannot depend on
    // it still existing.
    m_Scene->releaseActor(*body);
    EXPECT_EQ(moved->getLinearVelocity().y, 2.0f);
    EXPECT_EQ(moved->getMass(), 2.5f);
    EXPECT_EQ(moved->getLinearDamping(), 0.3f);
    EXPECT_TRUE(moved->readBodyFlag(kNxBodyFrozenRotationZ));
    EXPECT_EQ(other->getNbActors(), 1);
    EXPECT_EQ(m_Scene->getNbActors(), 0);
}

TEST_F(PhysicsKit, ForcesInLocalSpaceTurnWithTheBody)
{
    m_Scene->setGravity(NxVec3{0, 0, 0});
    NxActor* body = Body();
    // A quarter turn about y: local x points along world -z.
    const float s = std::sqrt(0.5f);
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees both are sqrt(0.5),
    // which is why s appears twice.
    body->setGlobalOrientationQuat(NxQuat{0, s, 0, s});
    body->addLocalForce(NxVec3{10, 0, 0});
    Step(0.1f);
    // A force of 10 on a mass of 1 for 0.1 s gives a speed of 1, here along world -z. Without the
    // turn it would appear in x instead.
    EXPECT_NEAR(body->getLinearVelocity().z, -1.0f, 1e-5f);
    EXPECT_NEAR(body->getLinearVelocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsKit, ParametersAreStoredAsGiven)
{
    for (int parameter : {1, 2, 3, 4, 7, 8, 73, 98})
    {
        SCOPED_TRACE(parameter);
        // 0.125 is a power of two, so products such as 98 * 0.125 = 12.25 are exact and can be
        // compared with EXPECT_EQ.
        EXPECT_TRUE(m_SDK->setParameter(parameter, 0.125f * parameter));
        EXPECT_EQ(m_SDK->getParameter(parameter), 0.125f * parameter);
    }
}

// The second step runs after recording has stopped, so a count of 2 would mean that calls are
// still being noted. What was recorded stays readable after the stop.
TEST_F(PhysicsKit, RecordingSeesEveryCallWhileOn)
{
    physicskit::StartRecording();
    Step(0.02f);
    physicskit::StopRecording();
    Step(0.02f);
    EXPECT_EQ(physicskit::CountCalls("NxScene::simulate"), 1);
    EXPECT_EQ(physicskit::CountCalls("NxScene::fetchResults"), 1);
    // One Step makes three calls on the kit, simulate being the first. The assertion also guards
    // the indexing below.
    ASSERT_EQ(physicskit::RecordedCalls().size(), 3u);
    EXPECT_EQ(physicskit::RecordedCalls()[0].object, m_Scene);
    EXPECT_EQ(physicskit::RecordedCalls()[0].values[0], 0.02f);
}

// This test stands outside the fixture because it needs the moment before an SDK exists, and so it
// brings its own allocator and error sink.
TEST(PhysicsKitCreation, FaultsAndVersionsRefuseTheSDK)
{
    CountingAllocator allocator;
    RecordingErrors errors;
    physicskit::Faults faults;
    faults.failSDK = true;
    faults.failCooking = true;
    physicskit::SetFaults(faults);
    int code = 0;
    EXPECT_EQ(NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), &code), nullptr);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(NxInitCooking(&allocator, &errors));
    // The reset clears both faults. The next refusal is therefore due to the version number alone,
    // and cooking starts again.
    physicskit::ResetForTests();
    EXPECT_EQ(NxCreatePhysicsSDK(0x02070000, &allocator, &errors, NxPhysicsSDKDesc(), &code), nullptr);
    EXPECT_TRUE(NxInitCooking(&allocator, &errors));
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), &code);
    ASSERT_NE(sdk, nullptr);
    // The variable still held a failure code from the refused creations, so success has to write 0
    // into it.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sdk->getParameter(kNxBounceThreshold), -2.0f);
    EXPECT_EQ(sdk->getParameter(kNxParameter98), 1.0f);
    sdk->release();
    // Counts over the whole test: neither the refused creations nor the released SDK may leave a
    // block behind.
    EXPECT_EQ(allocator.live, 0);
}
} // namespace

namespace
{
// Colliders taken down and made again in a living scene (a view rebuilt at each goal) reuse the
// blocks the first ones gave back: the allocator is not asked again. Releasing the scene gives
// every block back (the fixture's tear-down checks the SDK's release likewise).
TEST_F(PhysicsKit, ActorsMadeAgainReuseTheBlocksOfThoseReleasedUntilTheSceneGoes)
{
    // The ASSERT macros return from the enclosing function, which here is the lambda, so a failed
    // creation ends that round and not the whole test.
    auto makeAndRelease = [&](NxScene* scene) {
        NxBoxShapeDesc box;
        NxSphereShapeDesc sphere;
        sphere.radius = 0.5f;
        // Neither descriptor names a body, so both actors are static colliders.
        NxActorDesc ground;
        ground.shapes.push_back(&box);
        NxActor* a = scene->createActor(ground);
        NxActorDesc ball;
        ball.position = NxVec3{0.0f, 0.9f, 0.0f};
        ball.shapes.push_back(&sphere);
        NxActor* b = scene->createActor(ball);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        Step(0.02f);
        scene->releaseActor(*b);
        scene->releaseActor(*a);
        Step(0.02f);
    };
    makeAndRelease(m_Scene);
    // Counted after one full round, because the first round has to ask the allocator for its
    // blocks. Here made is the running total of requests, while live is what is still out.
    const long made = m_Allocator.made;
    const long live = m_Allocator.live;
    for (int i = 0; i < 3; ++i)
        makeAndRelease(m_Scene);
    // Where blocks are kept, further rounds must make no new request. Where they are not, requests
    // do rise, and the balance of blocks still out is what must hold.
    if (physicskit::kKeepsFreedBlocks)
        EXPECT_EQ(m_Allocator.made, made) << "the second to fourth colliders took kept blocks";
    else
        EXPECT_EQ(m_Allocator.live, live) << "every block of the released colliders went back";

    // In a build that keeps blocks this figure includes those left over from the rounds above.
    // Releasing the other scene hands them back as well, so the count ends below it and not merely
    // level with it.
    const long before = m_Allocator.live;
    NxScene* other = m_SDK->createScene(NxSceneDesc());
    ASSERT_NE(other, nullptr);
    makeAndRelease(other);
    m_SDK->releaseScene(*other);
    if (physicskit::kKeepsFreedBlocks)
        EXPECT_LT(m_Allocator.live, before) << "the released scene gave back the kept blocks too";
    else
        EXPECT_EQ(m_Allocator.live, before) << "the released scene gave back all it took";
}

// A block of up to 4 KB that the kit frees is kept, and serves the next request of its size
// class but never a larger one; a larger block goes back to the allocator at once. Sanitizer
// builds keep none, so a freed block touched again is reported there.
TEST_F(PhysicsKit, AFreedBlockServesTheNextRequestOfItsClassOrGoesBackAtOnce)
{
    struct Case
    {
        size_t size;
        size_t larger; // a request just past the block's class
        bool kept;
    };
    // The larger sizes show where the classes end: 24 lies in the class up to 32, 1000 in the one
    // up to 1024, and 4096 is the last size that is kept. 5000 is beyond that and goes straight
    // back.
    const Case cases[] = {{24, 33, true}, {1000, 1025, true}, {4096, 4097, true}, {5000, 9000, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        char* block = static_cast<char*>(NxKitAllocate(c.size));
        ASSERT_NE(block, nullptr);
        // Bullet's SIMD vector types need addresses that are a multiple of 16.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // Writing the full size lets a sanitizer build catch a block that is shorter than
        // requested.
        std::memset(block, 0x5a, c.size);
        // Taken while the block is still out: a kept block leaves this figure unchanged after the
        // free, and a returned one lowers it by 1.
        const long live = m_Allocator.live;
        NxKitFree(block);
        if (!physicskit::kKeepsFreedBlocks || !c.kept)
        {
            EXPECT_EQ(m_Allocator.live, live - 1) << "the block went back to the allocator";
#if defined(__SANITIZE_ADDRESS__)
            // The death test makes the bad write in a child process, so the test itself carries
            // on. The volatile access keeps the compiler from dropping a write whose result nobody
            // reads.
            EXPECT_DEATH(static_cast<volatile char*>(block)[c.size / 2] = 1, "heap-use-after-free");
#endif
            continue;
        }
        EXPECT_EQ(m_Allocator.live, live) << "the block was kept";
        // The larger request comes first, while the kept block is still free to be taken. Asked
        // for in the other order, the block would be in use and the check would prove nothing.
        char* larger = static_cast<char*>(NxKitAllocate(c.larger));
        EXPECT_NE(larger, block) << "a kept block never serves a request past its class";
        char* next = static_cast<char*>(NxKitAllocate(c.size));
        EXPECT_EQ(next, block) << "the kept block serves the next request of its class";
        NxKitFree(larger);
        NxKitFree(next);
    }
}

// Keeps the full sequence of events, but of the contact itself only what the latest report said.
class ContactLog final : public NxUserContactReport
{
public:
    void onContactNotify(NxContactPair& pair, uint32_t events) override
    {
        // The parameter hides the member of the same name, hence the explicit this.
        this->events.push_back(events);
        points = 0;
        for (uint32_t i = 0; i < pair.nbShapePairs; ++i)
            for (uint32_t j = 0; j < pair.shapePairs[i].nbPatches; ++j)
            {
                points += pair.shapePairs[i].patches[j].nbPoints;
                // Not reset between reports, so a report without patches, as may come when a touch
                // ends, leaves the last normal seen in place.
                normal = pair.shapePairs[i].patches[j].normal;
            }
        first = pair.actors[0];
    }
    std::vector<uint32_t> events;
    uint32_t points = 0;
    NxVec3 normal = {0, 0, 0};
    NxActor* first = nullptr;
};

// The ball first overlaps the ground for two steps, then is lifted clear for two. With the three
// flags set this gives start, touch, end and then silence; events whose flag is missing simply
// drop out of the list.
TEST_F(PhysicsKit, TouchingPairsAreReportedAsTheirActorGroupsAsk)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"no reports", 0, {}},
        {"start and end", kNxNotifyOnStartTouch | kNxNotifyOnEndTouch, {kNxNotifyOnStartTouch, kNxNotifyOnEndTouch}},
        {"also touch",
         kNxNotifyOnStartTouch | kNxNotifyOnEndTouch | kNxNotifyOnTouch,
         {kNxNotifyOnStartTouch, kNxNotifyOnTouch, kNxNotifyOnEndTouch}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ContactLog log;
        m_Scene->setUserContactReport(&log);
        // The ground stays in actor group 0 and the ball is put in group 1, so this entry governs
        // their pair.
        m_Scene->setActorGroupPairFlags(1, 0, c.flags);
        NxBoxShapeDesc box;
        NxActorDesc ground;
        ground.shapes.push_back(&box);
        NxActor* groundActor = m_Scene->createActor(ground);
        // The default box reaches up to y = 1 and the ball's underside is at 1.49 - 0.5 = 0.99, a
        // touch of just 0.01. Without gravity the ball is not pressed further in.
        NxActor* ball = Body(NxVec3{0.0f, 1.49f, 0.0f}, kNxBodyDisableGravity);
        ball->setGroup(1);
        NxSphereShapeDesc sphere;
        sphere.radius = 0.5f;
        ball->createShape(sphere);
        Step(0.02f);
        Step(0.02f);
        ball->setGlobalPosition(NxVec3{0.0f, 5.0f, 0.0f});
        Step(0.02f);
        Step(0.02f);
        EXPECT_EQ(log.events, c.expected);
        // Without a report the log holds a null actor and a zero normal, so there is no direction
        // to check.
        if (!c.expected.empty())
        {
            // The pair's second actor pushes the first away along the normal.
            const float sign = log.first == ball ? 1.0f : -1.0f;
            EXPECT_NEAR(log.normal.y * sign, 1.0f, 1e-4f);
        }
        m_Scene->releaseActor(*ball);
        m_Scene->releaseActor(*groundActor);
        // The log is a local of this loop pass, so the scene must let go of it before it is
        // destroyed.
        m_Scene->setUserContactReport(nullptr);
    }
}

class TriggerLog final : public NxUserTriggerReport
{
public:
    void onTrigger(NxShape& trigger, NxShape& other, uint32_t status) override { statuses.push_back(status); }
    std::vector<uint32_t> statuses;
};

// Ball, trigger and wall overlap from the start. What changes between steps is the group flag and
// then the ball's shape, so each report or silence can be traced to one cause.
TEST_F(PhysicsKit, TriggersReportOnlyAgainstCollidingShapesOfADynamicPairInTheirGroups)
{
    TriggerLog log;
    m_Scene->setUserTriggerReport(&log);
    NxBoxShapeDesc zone;
    // Added to the default flags rather than replacing them.
    zone.shapeFlags |= kNxTriggerEnable;
    zone.group = 3;
    NxActorDesc zoneActor;
    zoneActor.shapes.push_back(&zone);
    m_Scene->createActor(zoneActor);
    // A static box overlapping the trigger: two static actors never make a pair.
    NxBoxShapeDesc wall;
    NxActorDesc wallActor;
    wallActor.shapes.push_back(&wall);
    m_Scene->createActor(wallActor);
    NxActor* ball = Body(NxVec3{0.0f, 0.0f, 0.0f}, kNxBodyDisableGravity);
    NxSphereShapeDesc sphere;
    sphere.radius = 0.5f;
    sphere.group = 4;
    NxShape* shape = ball->createShape(sphere);
    m_Scene->setGroupCollisionFlag(3, 4, false);
    Step(0.02f);
    EXPECT_TRUE(log.statuses.empty()) << "groups that do not collide do not trigger";
    m_Scene->setGroupCollisionFlag(3, 4, true);
    Step(0.02f);
    Step(0.02f);
    // A released shape leaves the bookkeeping without a report.
    ball->releaseShape(*shape);
    Step(0.02f);
    // The exact list covers the four steps together: nothing while the groups are off, enter,
    // stay, and no leave event for the released shape. An entry caused by the static wall would
    // also break it.
    EXPECT_EQ(log.statuses, (std::vector<uint32_t>{kNxTriggerOnEnter, kNxTriggerOnStay}));
    m_Scene->setUserTriggerReport(nullptr);
}
} // namespace

namespace
{
// A fast body is stopped only if its shape has a skeleton and the SDK parameter is on; the first
// and third rows each take away one of the two and expect the ball beyond the wall.
TEST_F(PhysicsKit, ASkeletonStopsAFastBodyAtAThinWall)
{
    struct Case
    {
        const char* name;
        bool skeleton;
        float parameter;
        bool passesThrough;
    };
    const Case cases[] = {
        {"no skeleton", false, 1.0f, true},
        {"skeleton", true, 1.0f, false},
        {"skeleton, continuous collision off", true, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The parameter belongs to the SDK and outlives the loop pass, so each case sets it anew.
        m_SDK->setParameter(kNxContinuousCollisionDetection, c.parameter);
        NxBoxShapeDesc wall;
        wall.dimensions = NxVec3{2.0f, 2.0f, 0.01f};
        NxActorDesc wallActor;
        wallActor.position = NxVec3{0.0f, 0.0f, 5.0f};
        wallActor.shapes.push_back(&wall);
        NxActor* wallBody = m_Scene->createActor(wallActor);
        NxActor* ball = Body(NxVec3{0.0f, 0.0f, 0.0f}, kNxBodyDisableGravity);
        NxSphereShapeDesc sphere;
        sphere.radius = 0.1f;
        NxShape* shape = ball->createShape(sphere);
        // An octahedron with its six corners 0.05 from the centre, well inside the sphere of
        // radius 0.1. The eight triangles are four around the lower corner 0 and four around the
        // upper corner 5.
        const float points[] = {0, -0.05f, 0, -0.05f, 0, 0, 0, 0, -0.05f, 0.05f, 0, 0, 0, 0, 0.05f, 0, 0.05f, 0};
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
        NxSimpleTriangleMesh mesh;
        mesh.numVertices = 6;
        mesh.numTriangles = 8;
        // The mesh only points at the local arrays, which must therefore exist when the skeleton
        // is created from it.
        mesh.points = points;
        mesh.triangles = triangles;
        NxCCDSkeleton* skeleton = c.skeleton ? m_SDK->createCCDSkeleton(mesh) : nullptr;
        shape->setCCDSkeleton(skeleton);
        // 5 m in front of the wall at 400 m/s: 8 m in one 0.02 s step.
        ball->setLinearVelocity(NxVec3{0.0f, 0.0f, 400.0f});
        Step(0.02f);
        // A ball that is not stopped ends near z = 8, and one that is stopped stays on the near
        // side of 5.
        EXPECT_EQ(ball->getGlobalPosition().z > 5.0f, c.passesThrough) << ball->getGlobalPosition().z;
        m_Scene->releaseActor(*ball);
        m_Scene->releaseActor(*wallBody);
        // Released after the ball, whose shape was using the skeleton.
        if (skeleton != nullptr)
            m_SDK->releaseCCDSkeleton(*skeleton);
    }
}
} // namespace
