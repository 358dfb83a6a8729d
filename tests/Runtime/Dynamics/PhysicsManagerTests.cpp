// The physics manager: the fixed step and its hooks in the player loop, write-back by hierarchy
// depth, interpolation, loading and writing the settings, scene rebuilds and start-up failures.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <vector>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsKitSetup.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// CountingReset adds one per call; the frame test zeroes it before each row, so it holds one
// frame's count.
int gResets = 0;
// The callback that was in the player loop before the test put its own there. It must be set
// before CountingReset can run, since that calls it without a null check.
PlayerLoopCallbacks::Callback gInstalledReset = nullptr;
void CountingReset()
{
    ++gResets;
    // Passing the call on keeps the real reset working, so the frames behave as they would without
    // the counter.
    gInstalledReset();
}

// Reads an object's or a record's fields from bytes written in their file layout.
template <class T> void ReadFromBytes(T& value, const std::vector<UInt8>& bytes)
{
    // The reader gets a single block, so the whole input must fit in it. Short input is padded to
    // 256 bytes and longer input keeps its size: 100 bytes make a block of 256, 300 bytes a block
    // of 300. The true length is passed separately, so the padding is not part of the data.
    std::vector<UInt8> block(bytes);
    block.resize(std::max<size_t>(bytes.size(), 256));
    UInt8* blocks[] = {block.data()};
    MemoryCacherReadBlocks source(blocks, bytes.size(), block.size());
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(0);
    cache.InitRead(source, 0, bytes.size());
    // The choice has to be made at compile time: a plain record such as StoredSettings has no
    // VirtualRedirectTransfer, and an ordinary if would not compile for it.
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(read);
    else
        value.Transfer(read);
    cache.End();
}

// The settings as a file from an earlier version stores them: the bounce threshold under its
// old name.
struct StoredSettings
{
    Vector3f gravity = Vector3f(0.0f, -9.81f, 0.0f);
    PPtr<PhysicMaterial> defaultMaterial;
    float bounceThreshold = 2.0f, sleepVelocity = 0.15f, sleepAngularVelocity = 0.14f, maxAngularVelocity = 7.0f;
    float minPenetrationForPenalty = 0.01f;
    int solverIterationCount = 6;
    bool raycastsHitTriggers = true;
    // One row per layer with every bit set, so by default each of the 32 layers collides with
    // each.
    std::vector<uint32_t> layers = std::vector<uint32_t>(32, ~0u);

    // The order and types of these calls are the byte layout. The tests feed the bytes to the
    // manager and read the manager's bytes back into this record, so a field added, dropped or
    // moved here shifts all that follow it.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(defaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(bounceThreshold, "m_BounceTreshold");
        transfer.Transfer(sleepVelocity, "m_SleepVelocity");
        transfer.Transfer(sleepAngularVelocity, "m_SleepAngularVelocity");
        transfer.Transfer(maxAngularVelocity, "m_MaxAngularVelocity");
        transfer.Transfer(minPenetrationForPenalty, "m_MinPenetrationForPenalty");
        transfer.Transfer(solverIterationCount, "m_SolverIterationCount");
        transfer.Transfer(raycastsHitTriggers, "m_RaycastsHitTriggers");
        // The bool before this leaves the stream at an odd offset; the padding brings the layer
        // array back to an aligned one.
        transfer.Align();
        transfer.Transfer(layers, "m_LayerCollisionMatrix");
    }
};

class PhysicsManagerTest : public PhysicsTest
{
};

// The rows run in order on one clock, so each depends on the time the earlier ones left over. Per
// frame the test counts the kit's simulate calls, split by whether their step length is zero, and
// compares them with the resets and the transform writes.
TEST_F(PhysicsManagerTest, FramesOnTheVirtualClockStepTheSceneOncePerFixedStep)
{
    gInstalledReset = gPlayerLoopCallbacks.PhysicsResetInterpolatedTransformPosition;
    ASSERT_NE(gInstalledReset, nullptr);
    // Swapped only after the null check, so a failed assertion leaves the player loop as it was.
    gPlayerLoopCallbacks.PhysicsResetInterpolatedTransformPosition = &CountingReset;
    GameObject* go = NewObject("ball", Vector3f(0, 10, 0));
    AddBody(*go);
    AddRecorder(*go);
    const struct
    {
        const char* name;
        double seconds;
        float timeScale;
        int fixedSteps, zeroSteps, resets;
    } frames[] = {
        {"first frame after a reset: one step", 0.0, 1.0f, 1, 0, 1},
        {"second frame: the standard step", 0.02, 1.0f, 1, 0, 1},
        {"two steps in one frame reset once", 0.04, 1.0f, 2, 0, 1},
        {"no step", 0.01, 1.0f, 0, 0, 0},
        {"time scale 0: a zero step, no pose", 0.02, 0.0f, 0, 1, 0},
        {"time scale 0 again", 0.02, 0.0f, 0, 1, 0},
    };
    physicskit::StartRecording();
    for (const auto& f : frames)
    {
        SCOPED_TRACE(f.name);
        // Each row starts with empty records; otherwise the counts of earlier frames would add up.
        physicskit::ClearRecording();
        TransformWrites().clear();
        gResets = 0;
        // Set before the frame runs, so that this frame already uses the row's scale.
        m_Time->SetTimeScale(f.timeScale);
        Frame(f.seconds);
        int steps = 0, zeroSteps = 0;
        for (const physicskit::Call& call : physicskit::RecordedCalls())
        {
            // The first recorded value of simulate is the step length. The check on the object
            // leaves out calls made on any scene but the dynamics scene.
            if (std::string(call.op) == "NxScene::simulate" && call.object == GetDynamicsScene())
                (call.values[0] == 0.0f ? zeroSteps : steps) += 1;
        }
        EXPECT_EQ(steps, f.fixedSteps);
        EXPECT_EQ(zeroSteps, f.zeroSteps);
        // Every simulate call needs its results fetched, zero steps included: the row of two steps
        // expects 2, each paused row 1.
        EXPECT_EQ(physicskit::CountCalls("NxScene::fetchResults"), f.fixedSteps + f.zeroSteps);
        EXPECT_EQ(gResets, f.resets);
        EXPECT_EQ(TransformWrites().size(), static_cast<size_t>(f.fixedSteps)) << "one pose per step, none paused";
        // A long frame must be cut into steps of the fixed length: 0.04 s runs as two calls of
        // kFixedStep, not one call of 0.04. Zero steps are left out here, having been counted
        // above.
        for (const physicskit::Call& call : physicskit::RecordedCalls())
        {
            if (std::string(call.op) == "NxScene::simulate" && call.values[0] != 0.0f)
            {
                EXPECT_EQ(call.values[0], kFixedStep);
            }
        }
    }
    // The callback table is global and outlives the test. The checks after the swap are all
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    gPlayerLoopCallbacks.PhysicsResetInterpolatedTransformPosition = gInstalledReset;
}

// Builds a chain of 71 objects, the root at depth 0 and "deep" at depth 70, and gives bodies to
// three of them: the root, the link at depth 5 and the deepest.
TEST_F(PhysicsManagerTest, ParentsAreWrittenBeforeChildrenAndTooDeepBodiesLast)
{
    LogCapture log;
    GameObject* root = NewObject("root", Vector3f(0, 0, 0));
    GameObject* parent = root;
    GameObject* mid = nullptr;
    for (int depth = 1; depth <= 70; ++depth)
    {
        parent = NewObject(depth == 70 ? "deep" : "link", Vector3f(0, 0, 0), parent);
        if (depth == 5)
            mid = parent;
    }
    GameObject* deep = parent;
    // Joined deepest first, so only the lists put them in order.
    for (GameObject* go : {deep, mid, root})
    {
        AttachLoadedBody(*go);
        AddRecorder(*go);
    }
    // Just one of the three bodies is too deep to be ordered; the root and the one at depth 5 must
    // log nothing.
    EXPECT_EQ(LogCapture::Count("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look "
                                "strange"),
              1)
        << LogCapture::All();
    // No time needs to pass, as the first frame after a reset runs one step.
    Frame(0.0);
    // A written parent moves its children's transforms too, so each write shows down the chain.
    const std::vector<std::string> expected = {"root", "link", "deep", "link", "deep", "deep"};
    // The root's write is recorded by all three recorders, that of the link at depth 5 by itself
    // and "deep", and the deepest body's by itself: 3 + 2 + 1 = 6 entries. Any other order of
    // writes would give another sequence.
    EXPECT_EQ(TransformWrites(), expected);
}

// For a kinematic body, whichever side was moved last decides: placed through its transform it is
// flagged as driven and the step leaves the transform alone, while placing the body clears the
// flag and the next step writes its pose.
TEST_F(PhysicsManagerTest, KinematicBodiesPlacedThroughTheirTransformAreNotWrittenBack)
{
    GameObject* go = NewObject("kinematic", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->SetIsKinematic(true);
    AddRecorder(*go);
    Frame(0.0);
    go->GetTransformPtr()->SetPosition(Vector3f(1, 2, 3));
    EXPECT_TRUE(body->GetDrivenByTransform());
    // Only writes made by the next frame should count, not those recorded up to here.
    TransformWrites().clear();
    Frame(0.02);
    EXPECT_TRUE(TransformWrites().empty());
    body->SetPosition(Vector3f(4, 5, 6));
    EXPECT_FALSE(body->GetDrivenByTransform());
    // This step carries the body's new place over to the transform in one write, so x goes from 1
    // to 4.
    Frame(0.02);
    ASSERT_EQ(TransformWrites().size(), 1u);
    EXPECT_FLOAT_EQ(go->GetTransformPtr()->GetPosition().x, 4.0f);
}

// Uses the body's poses after two successive steps as the ends of the blend, then runs a frame
// that falls between steps. The second half moves the body and follows when the transform is
// written again.
TEST_F(PhysicsManagerTest, InterpolationShowsTheMidpointHalfwayAndATeleportSuppressesIt)
{
    GameObject* go = NewObject("ball", Vector3f(0, 10, 0));
    Rigidbody* body = AddBody(*go, Rigidbody::kInterpolate);
    AddRecorder(*go);
    Frame(0.0);
    const Vector3f before = body->GetPosition();
    Frame(0.02);
    const Vector3f after = body->GetPosition();
    // Without a real fall between the two steps the midpoint would equal both ends and the check
    // below would prove nothing.
    ASSERT_LT(after.y, before.y);
    Frame(0.01); // halfway to the next step
    // The frame has gone 0.01 s into a step of 0.02 s, so the weight is 0.5 and the transform lies
    // midway between the two poses.
    EXPECT_NEAR(go->GetTransformPtr()->GetPosition().y, 0.5f * (before.y + after.y), 1e-5f);

    // The clock stands at 0.03 s here. The next frames end at 0.035, 0.04 and 0.05 s, and only the
    // one ending at 0.04 reaches a fixed step.
    body->SetPosition(Vector3f(0, 50, 0));
    TransformWrites().clear();
    Frame(0.005);
    EXPECT_TRUE(TransformWrites().empty()) << "no interpolated pose until the next fixed step";
    Frame(0.005); // the next fixed step: its pose, then this frame's interpolation
    Frame(0.01);
    // A blend with the pose from before the teleport would show: halfway between about 10 and 50
    // is about 30, far under 49.
    EXPECT_GT(go->GetTransformPtr()->GetPosition().y, 49.0f);
    // None from the frame at 0.035 s, two from the one at 0.04 s (the step's pose and the
    // interpolated one) and one from the frame at 0.05 s.
    EXPECT_EQ(TransformWrites().size(), 3u);
}

TEST_F(PhysicsManagerTest, ExtrapolationRunsAheadByTheVelocity)
{
    // With no gravity the velocity stays at 2, so the distance run ahead depends on time alone.
    m_Manager->SetGravity(Vector3f(0, 0, 0));
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go, Rigidbody::kExtrapolate);
    body->SetVelocity(Vector3f(2, 0, 0));
    StartClock();
    Frame(0.01);
    // Ahead by velocity times time since the last step: 2 × 0.01 = 0.02. Measuring from the body's
    // own position makes the check independent of how far earlier steps have carried it.
    EXPECT_NEAR(go->GetTransformPtr()->GetPosition().x, body->GetPosition().x + 0.02f, 1e-5f);
}

// The steps and frames switch the colliders' transform messages off only while they write poses:
// after them, with or without bodies to write, a static collider moved by its transform follows.
TEST_F(PhysicsManagerTest, AStaticColliderMovedAfterStepsAndFramesFollowsItsTransform)
{
    const struct
    {
        const char* name;
        bool body;
        int interpolation;
    } cases[] = {
        {"no bodies", false, Rigidbody::kNoInterpolation},
        {"a plain body", true, Rigidbody::kNoInterpolation},
        {"an interpolated body", true, Rigidbody::kInterpolate},
    };
    float x = 0.0f;
    // Nothing is destroyed between the cases, so bodies from one are still there in the next. The
    // case without bodies therefore has to come first.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* wall = NewObject("wall", Vector3f(0, 0, 0));
        auto* box = static_cast<BoxCollider*>(AddComponent(*wall, ClassID(BoxCollider)));
        ASSERT_NE(box->GetShape(), nullptr);
        if (c.body)
            AddBody(*NewObject("ball", Vector3f(0, 10, 0)), c.interpolation);
        StartClock();
        Frame(0.02); // a fixed step
        Frame(0.01); // a frame between steps
        EXPECT_TRUE(m_Manager->IsTransformMessageEnabled());
        // The target grows to 5, 10 and 15, away from the origin where each wall is created, so a
        // shape that failed to follow cannot pass by chance.
        x += 5.0f;
        wall->GetTransformPtr()->SetPosition(Vector3f(x, 0, 0));
        // Read with no frame in between: the transform message itself has to move the shape.
        EXPECT_FLOAT_EQ(box->GetShape()->getGlobalPose().t.x, x);
    }
}

// A scene of static colliders has no body to step, place or report asleep. A body added after
// its idle steps falls from the next step, with or without a collider of its own, and wakes the
// sleep reports; once it is gone the scene is idle again and a new body falls in turn.
TEST_F(PhysicsManagerTest, ABodyAddedToAStaticSceneAfterIdleStepsFalls)
{
    // Both static colliders lie 30 units below the ball's start, too far for it to land in the few
    // steps run here.
    GameObject* wall = NewObject("wall", Vector3f(0, -20, 0));
    AddComponent(*wall, ClassID(BoxCollider));
    GameObject* button = NewObject("button", Vector3f(3, -20, 0));
    static_cast<BoxCollider*>(AddComponent(*button, ClassID(BoxCollider)))->SetIsTrigger(true);
    StartClock();
    // The third round repeats the first after a body has come and gone twice, which covers the
    // return to an idle scene.
    for (const bool collider : {true, false, true})
    {
        SCOPED_TRACE(collider ? "a body with a collider" : "a body without one");
        // Lets the scene run with no body in it before one is added.
        for (int i = 0; i < 3; ++i)
            Frame(0.02);
        GameObject* ball = NewObject("ball", Vector3f(0, 10, 0));
        if (collider)
            AddComponent(*ball, ClassID(SphereCollider));
        Rigidbody* body = AddBody(*ball);
        for (int i = 0; i < 3; ++i)
            Frame(0.02);
        EXPECT_LT(ball->GetTransformPtr()->GetPosition().y, 10.0f);
        EXPECT_LT(body->GetVelocity().y, 0.0f);
        EXPECT_FALSE(body->IsSleeping());
        // Takes the scene's only body away, so the next round starts from static colliders alone.
        DestroyObjectHighLevel(ball);
    }
}

// Bodies are written back parents first, from lists kept by hierarchy depth. A body nested at
// some depth and added after idle steps of a scene that had none (or only shallower ones) is
// moved from the next step, the deepest (past the last list) included, and so are the bodies
// added before it.
TEST_F(PhysicsManagerTest, BodiesAddedDeeperAfterIdleStepsAreWrittenBack)
{
    LogCapture log; // the deepest body's ordering error
    GameObject* wall = NewObject("wall", Vector3f(0, -20, 0));
    AddComponent(*wall, ClassID(BoxCollider));
    StartClock();
    std::vector<GameObject*> balls;
    // The order matters: 3 goes deeper than any body so far, 1 then lands between depths already
    // in use, and 70 lies past the last list.
    for (const int depth : {0, 3, 1, 70})
    {
        SCOPED_TRACE(depth);
        for (int i = 0; i < 3; ++i)
            Frame(0.02);
        GameObject* parent = nullptr;
        // Depth 0 skips the loop and leaves the parent null, so that ball is a root. The holders
        // have no bodies, so only the balls are moved by the simulation.
        for (int level = 0; level < depth; ++level)
            parent = NewObject("holder", Vector3f(), parent);
        GameObject* ball = NewObject("ball", Vector3f(float(balls.size()) * 5.0f, 10, 0), parent);
        AddBody(*ball);
        balls.push_back(ball);
        // Heights are taken again in each round, after the new ball is added, so every ball has to
        // fall during these three steps and not merely have fallen earlier.
        std::vector<float> heights;
        for (GameObject* each : balls)
            heights.push_back(each->GetTransformPtr()->GetPosition().y);
        for (int i = 0; i < 3; ++i)
            Frame(0.02);
        for (size_t k = 0; k < balls.size(); ++k)
            EXPECT_LT(balls[k]->GetTransformPtr()->GetPosition().y, heights[k]) << "ball " << k;
    }
}

// Sends settings through bytes into the manager, looks at what reached the kit, then writes the
// manager out and reads that back. The iteration count is held to 1 to 100, so 0 becomes 1 and 500
// becomes 100.
TEST_F(PhysicsManagerTest, LoadingClampsAndWritesTheKitParameters)
{
    const struct
    {
        const char* name;
        int solverIterations;
        int expectedIterations;
    } cases[] = {{"zero iterations", 0, 1}, {"too many iterations", 500, 100}, {"in range", 7, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoredSettings stored;
        stored.solverIterationCount = c.solverIterations;
        stored.bounceThreshold = 2.0f;
        stored.sleepVelocity = 0.5f;
        ReadFromBytes(*m_Manager, WriteToBytes(stored));
        EXPECT_EQ(m_Manager->GetSolverIterationCount(), c.expectedIterations);
        // The kit takes the bounce threshold negated and the sleep velocity squared: 2.0 arrives
        // as -2.0 and 0.5 as 0.25. These values are exact in binary, so plain equality works.
        EXPECT_EQ(GetDynamicsSDK()->getParameter(kNxBounceThreshold), -2.0f);
        EXPECT_EQ(GetDynamicsSDK()->getParameter(kNxDefaultSleepLinearVelocitySquared), 0.25f);

        StoredSettings written;
        // Writing has to undo both conversions, or each save and load would change the settings.
        // The iteration count comes back clamped, not as first stored.
        ReadFromBytes(written, WriteToBytes(*m_Manager));
        EXPECT_EQ(written.bounceThreshold, 2.0f);
        EXPECT_FLOAT_EQ(written.sleepVelocity, 0.5f);
        EXPECT_EQ(written.solverIterationCount, c.expectedIterations);
    }
}

TEST_F(PhysicsManagerTest, AShortLayerMatrixReadsItsMissingRowsAsAllOnes)
{
    // Row 0 collides with nothing, row 1 with everything, and rows 2 to 31 are missing. Layers 0
    // and 5 still do not collide although the missing row 5 reads as all ones: the zero in row 0
    // is enough.
    m_Manager->GetLayerCollisionMatrix() = {0u, ~0u};
    // The line above edits the vector through a reference, so the scene learns of it only through
    // this call.
    m_Manager->SetupCollisionLayerMatrix();
    NxScene* scene = GetDynamicsScene();
    EXPECT_FALSE(scene->getGroupCollisionFlag(0, 5));
    EXPECT_TRUE(scene->getGroupCollisionFlag(1, 5));
    EXPECT_TRUE(scene->getGroupCollisionFlag(3, 3)) << "the matrix overrides the scene's start value";
    EXPECT_TRUE(scene->getGroupCollisionFlag(31, 31));
}

// The material, gravity and one matrix row are set on the old scene and looked for in the new one.
// The rebuild has to wait while a body's actor is still in the scene.
TEST_F(PhysicsManagerTest, SceneRebuildWaitsForAnEmptySceneThenRestoresMaterialsAndSettings)
{
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    AddBody(*go);
    auto* material = static_cast<PhysicMaterial*>(Object::Produce(ClassID(PhysicMaterial)));
    material->Reset();
    material->SetBounciness(0.5f);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    NxScene* before = GetDynamicsScene();
    m_Manager->SetGravity(Vector3f(0, -3, 0));
    // Changed without a call to SetupCollisionLayerMatrix, so the cleared pair of layers 4 and 7
    // can reach the new scene only through the rebuild.
    m_Manager->GetLayerCollisionMatrix()[4] = 0;

    PhysicsDidUnloadSceneHook();
    EXPECT_EQ(GetDynamicsScene(), before) << "an actor is left";

    DestroyAllGameObjectsAndComponents();
    PhysicsDidUnloadSceneHook();
    NxScene* after = GetDynamicsScene();
    ASSERT_NE(after, nullptr);
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    // The kit material belongs to one scene, so the rebuild has to create it again in the new one,
    // with its restitution of 0.5.
    EXPECT_EQ(&material->GetKitMaterial()->getScene(), after);
    EXPECT_EQ(material->GetKitMaterial()->getRestitution(), 0.5f);
    EXPECT_EQ(after->getGravity().y, -3.0f);
    EXPECT_FALSE(after->getGroupCollisionFlag(4, 7));
    EXPECT_EQ(after->getActorGroupPairFlags(2, 0), 14u);
}

TEST_F(PhysicsManagerTest, AMaterialTheKitRefusesDuringARebuildIsReported)
{
    LogCapture log;
    auto* material = static_cast<PhysicMaterial*>(Object::Produce(ClassID(PhysicMaterial)));
    material->Reset();
    material->SetName("Rubber");
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The new scene's two extra materials, then the saved one.
    physicskit::Faults faults;
    faults.failMaterialCreations = 3;
    // Set only after the material has loaded, so its first creation is not refused and all three
    // failures fall in the rebuild.
    physicskit::SetFaults(faults);
    PhysicsManager::RecreateScene();
    EXPECT_EQ(LogCapture::Count("Invalid physics material Rubber"), 1);
    // The three refusals are used up by now, so a further creation succeeds.
    EXPECT_NE(material->GetKitMaterial(), nullptr) << "loading the material again creates it";
}

TEST_F(PhysicsManagerTest, ClothSceneSlotsFollowTheProcessorCount)
{
    const struct
    {
        int processors, slots;
    } cases[] = {{1, 1}, {3, 12}, {16, 32}};
    // Three processors give 12 slots, four for each; 16 give 32 rather than 64, and a single one
    // gives just 1. The override goes first because the slots are made anew with the scene.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.processors);
        systeminfo::SetProcessorCountOverride(c.processors);
        PhysicsManager::RecreateScene();
        EXPECT_EQ(GetClothingSceneSlots().size(), static_cast<size_t>(c.slots));
    }
    // Without this the count of 16 would stay in force for later tests in the process.
    systeminfo::SetProcessorCountOverride(0);
}

TEST_F(PhysicsManagerTest, KitErrorsBecomeEngineErrorsExceptCode206)
{
    LogCapture log;
    GetPhysicsErrorStream().reportError(206, "dropped report", "kit.cpp", 3);
    GetPhysicsErrorStream().reportError(1, "kept report", "kit.cpp", 4);
    EXPECT_EQ(LogCapture::Count("dropped report"), 0);
    EXPECT_EQ(LogCapture::Count("kept report"), 1);
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->SetVelocity(Vector3f(0, std::numeric_limits<float>::quiet_NaN(), 0));
    // The bad velocity is reported once and not taken over, so y keeps its earlier 0.
    EXPECT_EQ(LogCapture::Count("Invalid parameter because it was infinity or nan."), 1);
    EXPECT_EQ(body->GetVelocity().y, 0.0f);
}

// Its own process state: the class set-up runs again with the kit refusing, then once more
// as it was.
TEST_F(PhysicsManagerTest, WithoutAnSDKNothingReachesTheKit)
{
    LogCapture log;
    PhysicsManager::CleanupClass();
    physicskit::Faults faults;
    faults.failSDK = true;
    faults.failCooking = true;
    physicskit::SetFaults(faults);
    PhysicsManager::InitializeClass();
    // Two errors contain this text but only one has a space after it, so the two counts together
    // show that the SDK and the cooking library each logged their own failure.
    EXPECT_EQ(LogCapture::Count("Couldn't load physics"), 2);
    EXPECT_EQ(LogCapture::Count("Couldn't load physics "), 1);
    EXPECT_EQ(GetDynamicsSDK(), nullptr);

    // Started after the failed set-up, so the attempts to create the SDK are not in the recording
    // and it can be expected to stay empty.
    physicskit::StartRecording();
    auto* manager = static_cast<PhysicsManager*>(Object::Produce(ClassID(PhysicsManager)));
    manager->Reset();
    manager->FixedUpdate();
    manager->RefreshWhenPaused();
    StoredSettings stored;
    ReadFromBytes(*manager, WriteToBytes(stored));
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->AddForce(Vector3f(1, 0, 0));
    EXPECT_TRUE(physicskit::RecordedCalls().empty());
    StoredSettings written;
    ReadFromBytes(written, WriteToBytes(*manager));
    // The bytes loaded above held 0.01, yet 1.0 is written: without an SDK the loaded value is not
    // what comes back.
    EXPECT_EQ(written.minPenetrationForPenalty, 1.0f);
    DestroySingleObject(manager);

    // The objects go before the class clean-up they depend on, and the faults are cleared before
    // the set-up runs again, since it would otherwise be refused once more.
    DestroyAllGameObjectsAndComponents();
    PhysicsManager::CleanupClass();
    physicskit::ResetForTests();
    PhysicsManager::InitializeClass();
    ASSERT_NE(GetDynamicsSDK(), nullptr);
    EXPECT_EQ(GetDynamicsSDK()->getParameter(kNxParameter98), 0.0f);
}
} // namespace
