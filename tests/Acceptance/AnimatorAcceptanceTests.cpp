// The animator in the running player, on make-animation-fixtures' "animator-dancer.kesto": the
// dancer's animator loads from the scene into the fixed-step list and, after its trigger, moves
// the box by 4 pixels in every fixed step of 1/64 s until it holds at 32, the pixel camera's
// frames showing the box's quad where the box is; culled by its renderer while the camera is off,
// it advances without writing and shows the current state's pose as soon as the camera is back;
// an optimized animator on make-skinning-fixtures' two-bone arm bends its forearm by 90° from a
// clip, the bones read from the animator's skeleton pose instead of transforms; 64 clones of the
// dancer stepped 30 times by the manager end bit for bit alike on no job workers and on four.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/skeleton/skeleton.h"
#include "tests/Acceptance/AnimatorFixtures.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/FrameColours.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SkinningFixtures.h"
#include "tools/content/UnlitColourShader.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TestGameObjects.h"

namespace accept
{
// Steps an animator inside one launched player and checks the result in recorded local positions,
// in presented pixels and in raw floats of clones. The suite set-up writes the scenes and starts
// the player; the fixture then loads the dancer's scene for each test, shortens the fixed step and
// puts RecordFixedWrite in place of the animator's write callback. That recorder and the fixture
// meet in three globals: the box to watch, the callback to forward to and the list of x values,
// whose length also serves as a count of fixed steps. Tests change process-wide state, so the
// tear-down has to put the callback and the step length back.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
// Goes both to the box's game object and to BuildPixelCamera; the two have to agree for the camera
// to draw the quad.
constexpr int kLayer = 29;
// The corners lie at plus and minus this value around the box's origin. That symmetry is what lets
// LitCentre's mean column stand for the box's x.
constexpr float kHalfSide = 4;

// The path is worked out on the first call and kept, so the fixture writers and the scene loads
// use the same folder.
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}
std::string ScenePath()
{
    return (std::filesystem::path(FixtureFolder()) / accept::kAnimatorDancerScene).string();
}

// Box's local x after each fixed step's retarget-IK-write step of the player loop.
std::vector<float> gFixedStepX;
// Borrowed from the loaded scene, not owned. Null turns the recording off while the installed
// write step keeps running.
Transform* gRecordedBox = nullptr;
// The callback found in the player loop at SetUp. RecordFixedWrite forwards to it, and TearDown
// puts it back.
PlayerLoopCallbacks::Callback gInstalledFixedWrite = nullptr;
void RecordFixedWrite()
{
    // The real write has to run first: read before it, the box would still have the previous
    // step's x and every entry would lag by one.
    gInstalledFixedWrite();
    if (gRecordedBox != nullptr)
        gFixedStepX.push_back(gRecordedBox->GetLocalPosition().x);
}

// The centre column of the lit pixels of the last presented frame, relative to the screen's
// centre; false without lit pixels.
bool LitCentre(float& x)
{
    // Nothing lit is reported as false rather than as x = 0, because 0 is a position the box
    // passes through on its way from -32 to 32.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return false;
    double sum = 0;
    int count = 0;
    for (int py = 0; py < frame->height; ++py)
        for (int px = 0; px < frame->width; ++px)
            if (frame->pixel(px, py)[1] > 128)
            {
                // Half a pixel is added because column px covers px to px + 1. A quad 8 pixels
                // wide on columns 14 to 21 has centres 14.5 to 21.5 and a mean of 18.
                sum += px + 0.5;
                ++count;
            }
    if (count == 0)
        return false;
    // With a frame 100 pixels wide, the mean 18 becomes 18 - 50 = -32, the box's resting x. Box
    // units and pixels can be compared directly.
    x = float(sum / count - frame->width * 0.5);
    return true;
}

// Gives a test the freshly loaded dancer, a 1/64 s fixed step and an empty record of fixed writes.
// Objects a test adds through AddQuad are listed in m_Made and go in TearDown; the dancer,
// animator and box pointers belong to the scene.
class PlayerAnimator : public ::testing::Test
{
protected:
    // The && chain stops at the first failure, so the player starts only after both writers have
    // exited with 0. The outcome is kept in statics and reported by SetUp in each test.
    static void SetUpTestSuite()
    {
        const std::string animation = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        const std::string skinning = std::string(KESTO_MAKE_SKINNING_FIXTURES) + " " + FixtureFolder();
        s_Written = std::system(animation.c_str()) == 0 && std::system(skinning.c_str()) == 0;
        s_Launched = s_Written && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
        accept::LoadScene(ScenePath());
        m_Dancer = accept::FindNamed<GameObject>(ClassID(GameObject), "Dancer");
        ASSERT_NE(nullptr, m_Dancer);
        m_Animator = m_Dancer->QueryComponent<Animator>();
        ASSERT_NE(nullptr, m_Animator) << "the animator loaded with its game object";
        // The box is taken by position, as the dancer's first child; RunClones finds it in the
        // clones the same way.
        m_Box = &m_Dancer->GetTransformPtr()->GetChild(0);
        TimeManager& time = GetTimeManager();
        // Read before the next line overwrites it, since TearDown restores the step from this
        // member.
        m_Step = time.GetFixedDeltaTime();
        // 1/64 is a power of two and exact in a float, which suits the tests' exact comparisons of
        // positions.
        time.SetFixedDeltaTime(1.0f / 64);
        gRecordedBox = m_Box;
        // Saved before the recorder replaces it. In the other order the recorder would forward to
        // itself without end.
        gInstalledFixedWrite = gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite;
        ASSERT_NE(nullptr, gInstalledFixedWrite) << "the animator's class start-up installed its steps";
        gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = &RecordFixedWrite;
        // Drops entries left by an earlier test, so that a count of steps starts from zero here.
        gFixedStepX.clear();
    }
    void TearDown() override
    {
        // Null when SetUp stopped before reading the callback; there is then nothing to put back.
        if (gInstalledFixedWrite != nullptr)
            gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = gInstalledFixedWrite;
        GetTimeManager().SetFixedDeltaTime(m_Step);
        labelaccept::RemovePixelCamera();
        // Goes in list order, which AddQuad arranges as mesh, material, shader, so the material is
        // destroyed before the shader it was created from.
        for (Object* object : m_Made)
            DestroySingleObject(object);
    }

    // A green quad of 2 × kHalfSide pixels on the box, on the pixel camera's layer.
    MeshRenderer* AddQuad()
    {
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(content::kUnlitColourShader);
        auto* material = Material::CreateMaterial(*shader, 0);
        material->SetColor(Fennic::FastPropertyName("_Color"), ColorRGBAf(0, 1, 0, 1));
        auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const float h = kHalfSide;
        const Vector3f corners[4] = {Vector3f(-h, -h, 0), Vector3f(h, -h, 0), Vector3f(h, h, 0), Vector3f(-h, h, 0)};
        // Two triangles share the diagonal from corner 0 to corner 2: (-4, -4), (4, -4), (4, 4)
        // and (-4, -4), (4, 4), (-4, 4).
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(corners, 4);
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        // Has to follow SetVertices, as the bounds are derived from the corners.
        mesh->RecalculateBounds();
        // Lists just the three objects produced here. The renderer added below is a component of
        // the scene's box and is not in the list.
        m_Made.insert(m_Made.begin(), {mesh, material, shader});
        GameObject& box = m_Box->GetGameObject();
        box.SetLayer(kLayer);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(box, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        return renderer;
    }
    // Waits on fixed steps, not passes, because one pass of the loop can hold none or several. The
    // count is a minimum since the last clear, so more entries than asked for may be present.
    static bool StepsRecorded(std::size_t count)
    {
        return accept::RunPassesUntil([count] { return gFixedStepX.size() >= count; });
    }

    GameObject* m_Dancer = nullptr;
    Animator* m_Animator = nullptr;
    Transform* m_Box = nullptr;
    float m_Step = 0;
    std::vector<Object*> m_Made;
    static inline bool s_Written = false;
    static inline bool s_Launched = false;
};

// Rests at -32 first, then fires the trigger and gathers two records side by side: x after each
// fixed step, compared exactly, and pairs of box x and shown x after each pass, compared within a
// pixel.
TEST_F(PlayerAnimator, TheTriggerMovesTheBoxFourPixelsPerFixedStepAndTheFramesShowIt)
{
    EXPECT_NE(-1, m_Animator->GetFixedListIndex()) << "update mode 1 puts it in the fixed-step list";
    AddQuad();
    labelaccept::BuildPixelCamera(kLayer);
    ASSERT_TRUE(StepsRecorded(4));
    EXPECT_EQ(-32.0f, gFixedStepX.back());
    float shown = 0;
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(LitCentre(shown)) << "the quad is drawn";
    EXPECT_NEAR(-32.0f, shown, 1.0f);

    ASSERT_EQ(kParameterIsDone, m_Animator->SetTrigger(Animator::StringToHash("Go")));
    // No pass runs between firing and this clear, so entry 0 is the first fixed step that sees the
    // trigger.
    gFixedStepX.clear();
    std::vector<std::pair<float, float>> framed; // (box x, shown x) after passes
    // Runs single passes instead of calling StepsRecorded, since each frame must be paired with
    // the box's x at the end of its own pass.
    while (gFixedStepX.size() < 20)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        if (LitCentre(shown))
            framed.emplace_back(m_Box->GetLocalPosition().x, shown);
    }
    // Entry 0 is still -32, entry 1 is -28 and entry 16 is -32 + 64 = 32. Entries 17 to 19 must
    // stay at 32, which is why 20 steps are gathered.
    for (std::size_t k = 0; k < gFixedStepX.size(); ++k)
        EXPECT_EQ(std::min(-32.0f + 4.0f * float(k), 32.0f), gFixedStepX[k]) << "fixed step " << k << " after firing";
    EXPECT_FALSE(m_Animator->GetBool(torvel::processCRC32("Go"))) << "the transition consumed the trigger";
    // Without a pair the loop below would pass having compared nothing.
    ASSERT_FALSE(framed.empty());
    for (const auto& f : framed)
        EXPECT_NEAR(f.first, f.second, 1.0f) << "the frame shows the box where it is";
}

// Visibility is switched by removing and rebuilding the pixel camera, and each switch is awaited
// through the renderer because it takes effect only as passes run.
TEST_F(PlayerAnimator, CulledWhileTheCameraIsOffItAdvancesWithoutWritingAndShowsAtOnceWhenSeen)
{
    MeshRenderer* renderer = AddQuad();
    labelaccept::BuildPixelCamera(kLayer);
    m_Animator->SetCullingMode(Animator::kCullingBasedOnRenderers);
    // The quad's renderer was added after the animator had loaded. Awakening it again lets it
    // gather the renderers below it, and the next line confirms that it found exactly one.
    m_Animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(1u, m_Animator->GetContainedRenderers().size());
    ASSERT_TRUE(StepsRecorded(2));
    ASSERT_TRUE(accept::RunPassesUntil([renderer] { return renderer->IsVisibleInScene(); }));
    EXPECT_TRUE(m_Animator->IsVisible());

    labelaccept::RemovePixelCamera();
    ASSERT_TRUE(accept::RunPassesUntil([renderer] { return !renderer->IsVisibleInScene(); }));
    EXPECT_FALSE(m_Animator->IsVisible());
    // Read once the renderer is out of sight; reading earlier could catch a value that a still
    // visible animator would write over.
    const float held = m_Box->GetLocalPosition().x;
    ASSERT_EQ(kParameterIsDone, m_Animator->SetTrigger(Animator::StringToHash("Go")));
    gFixedStepX.clear();
    // The move from -32 to 32 takes 16 steps of 4, so after 24 steps the unseen state machine has
    // arrived and the pose expected later is exactly 32.
    ASSERT_TRUE(StepsRecorded(24));
    for (float x : gFixedStepX)
        EXPECT_EQ(held, x) << "a culled animator writes nothing";
    EXPECT_FALSE(m_Animator->GetBool(torvel::processCRC32("Go"))) << "its state machine ran on";

    labelaccept::BuildPixelCamera(kLayer);
    ASSERT_TRUE(accept::RunPassesUntil([renderer] { return renderer->IsVisibleInScene(); }));
    // Checked before any further pass: the pose has to be in the transform by the end of the pass
    // that made the renderer visible again.
    EXPECT_EQ(32.0f, m_Box->GetLocalPosition().x) << "posed with the current state once seen";
    ASSERT_TRUE(accept::RunPasses(1));
    float shown = 0;
    ASSERT_TRUE(LitCentre(shown));
    EXPECT_NEAR(32.0f, shown, 1.0f);
}

// The boxes' local positions of 64 clones of the dancer, each at its own place with its trigger
// set at its own step, after 30 fixed steps of the manager on `workers` job workers.
std::vector<float> RunClones(GameObject& dancer, int workers)
{
    // Lives on this function's stack while the manager holds a pointer to it, so it must be taken
    // out of the manager before the function returns.
    JobScheduler scheduler(workers, 16);
    AnimatorManager::SetJobScheduler(&scheduler);
    std::vector<GameObject*> clones;
    for (int i = 0; i < 64; ++i)
    {
        // Clone 15 stands at (7, 1). The place does not enter the result, which reads the box's
        // position relative to its parent.
        auto* clone = static_cast<GameObject*>(
            InstantiateObject(dancer, Vector3f(float(i % 8), float(i / 8), 0), Quaternionf(0, 0, 0, 1)));
        clones.push_back(clone);
    }
    AnimatorManager& manager = *GetAnimatorManager();
    for (int step = 0; step < 30; ++step)
    {
        // Four clones fire in each of the first 16 steps. Clone 0 fires before step 0 and gets all
        // 30 steps, clone 15 fires before step 15 and gets 15.
        for (int i = 0; i < 64; ++i)
            if (i % 16 == step)
                clones[std::size_t(i)]->QueryComponent<Animator>()->SetTrigger(Animator::StringToHash("Go"));
        // Calls the manager's two fixed-step stages directly, in order, so neither the player loop
        // nor RecordFixedWrite takes part.
        manager.FixedUpdateFKMove();
        manager.FixedUpdateRetargetIKWrite();
    }
    AnimatorManager::SetJobScheduler(nullptr);
    std::vector<float> state;
    for (GameObject* clone : clones)
    {
        const Transform& box = clone->GetTransformPtr()->GetChild(0);
        const Vector3f p = box.GetLocalPosition();
        const Quaternionf q = box.GetLocalRotation();
        // Seven floats per clone, so clone i's x is at index 7 * i.
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        // Destroyed once read, so that the next run's manager does not step these clones as well.
        DestroyObjectHighLevel(clone);
    }
    return state;
}

TEST_F(PlayerAnimator, SixtyFourClonedDancersOnFourWorkersEndBitForBitAsOnNone)
{
    const std::vector<float> none = RunClones(*m_Dancer, 0);
    const std::vector<float> four = RunClones(*m_Dancer, 4);
    ASSERT_EQ(64u * 7, none.size());
    ASSERT_EQ(none.size(), four.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 count as different here.
    EXPECT_EQ(0, std::memcmp(none.data(), four.data(), none.size() * sizeof(float)));
    // Index 7 * 15 is the x of clone 15, which fired 15 steps after clone 0. Clones all in one
    // pose would make the comparison above say little.
    EXPECT_NE(none[0], none[7 * 15]) << "the clones are at different points of their transitions";
}

// The arm's skeleton as an avatar: the root, "Upper Arm" at the origin and "Upper Arm/Forearm" at
// the elbow, straight; the forearm's name id for the optimized hierarchy.
Avatar* ArmAvatar()
{
    // The skeleton, its pose, the name ids and the constant are all allocated from this avatar's
    // own allocator. The caller destroys the avatar.
    auto* avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
    avatar->Reset();
    avatar->SetName("Arm");
    torvel::memory::ChainedAllocator& a = avatar->GetAllocator();
    const char* const paths[] = {"", "Upper Arm", "Upper Arm/Forearm"};
    const char* const names[] = {"", "Upper Arm", "Forearm"};
    torvel::skeleton::Skeleton* skeleton = torvel::skeleton::CreateSkeleton(3, 0, a);
    torvel::skeleton::SkeletonPose* pose = torvel::skeleton::CreateSkeletonPose(skeleton, a);
    auto* nameIDs = static_cast<std::uint32_t*>(a.Allocate(sizeof(std::uint32_t) * 3, 4));
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        // The node id hashes the full path, while the separate name id below hashes the last name
        // alone: "Upper Arm/Forearm" against "Forearm".
        skeleton->m_ID[i] = torvel::processCRC32(paths[i]);
        // Gives the parents -1, 0 and 1: a root and a single chain below it.
        skeleton->m_Node[i].m_ParentId = std::int32_t(i) - 1;
        pose->m_X[i] = math::xform();
        nameIDs[i] = torvel::processCRC32(names[i]);
    }
    // Puts the elbow one unit along x from the upper arm. It has to come after the loop, which
    // sets each node to the default transform.
    pose->m_X[2].t = math::float4(1, 0, 0, 0);
    torvel::animation::AvatarConstant* constant =
        torvel::animation::CreateAvatarConstant(skeleton, pose, pose, nullptr, nullptr, -1, math::xform(), a);
    constant->m_SkeletonNameIDArray.Set(nameIDs);
    constant->m_SkeletonNameIDCount = 3;
    avatar->SetAsset(constant, 0);
    return avatar;
}

// One state playing a clip that holds the forearm turned by the fixture's angle about z.
struct BendController
{
    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;

    BendController()
    {
        clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        // A quaternion takes half the angle. For 90° the half is 0.785 and the rotation (0, 0,
        // 0.707, 0.707).
        const float half = 0.5f * accept::kForearmDegrees * 3.14159265f / 180.0f;
        triggercontrollers::BuildDenseClip(*clip, {triggercontrollers::TransformBinding("Upper Arm/Forearm", 2)},
                                           [half](int) {
                                               // The frame index is ignored, so each frame holds
                                               // the same rotation and the pose does not depend on
                                               // when it is sampled.
                                               return std::vector<float>{0, 0, std::sin(half), std::cos(half)};
                                           });
        controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        triggercontrollers::BuildOneStateController(*controller, clip);
        controller->AwakeFromLoad(kDidLoadFromDisk);
    }
    // The controller goes before the clip it plays.
    ~BendController()
    {
        DestroySingleObject(controller);
        DestroySingleObject(clip);
    }
};

// Replaces the dancer's scene with the arm, cuts the mesh loose from the bones' transforms and
// gives the bend through avatar, controller and clip, so that a bent arm on screen can come only
// from the skeleton pose.
TEST_F(PlayerAnimator, AnOptimizedAnimatorBendsTheSkinnedArmFromItsClip)
{
    // The dancer's scene goes: nothing records its box any more.
    gRecordedBox = nullptr;
    accept::LoadScene((std::filesystem::path(FixtureFolder()) / accept::kArmScene).string());
    GameObject* arm = accept::FindNamed<GameObject>(ClassID(GameObject), "Arm");
    GameObject* forearm = accept::FindNamed<GameObject>(ClassID(GameObject), "Forearm");
    GameObject* cameraObject = accept::FindNamed<GameObject>(ClassID(GameObject), "Arm Camera");
    ASSERT_TRUE(arm != nullptr && forearm != nullptr && cameraObject != nullptr);
    auto* renderer = arm->QueryComponent<SkinnedMeshRenderer>();
    const Camera* camera = cameraObject->QueryComponent<Camera>();
    ASSERT_TRUE(renderer != nullptr && camera != nullptr);
    // The bones' transforms no longer bend it: the forearm's transform is straight and the
    // renderer names its bones by path hash only.
    forearm->GetTransformPtr()->SetLocalRotationSafe(Quaternionf(0, 0, 0, 1));
    renderer->SetBones({});
    renderer->SetRootBone(PPtr<Transform>());
    // The same path hashes that ArmAvatar stores as node ids; a different spelling would leave a
    // bone without its node.
    renderer->GetMesh()->SetBoneNameHashes(
        {torvel::processCRC32("Upper Arm"), torvel::processCRC32("Upper Arm/Forearm")});
    renderer->AwakeFromLoad(kDefaultAwakeFromLoad);

    Avatar* avatar = ArmAvatar();
    BendController bend;
    auto* animator = static_cast<Animator*>(AddComponent(*arm, ClassID(Animator)));
    animator->SetHasTransformHierarchy(false);
    animator->SetAvatar(avatar);
    animator->SetRuntimeAnimatorController(bend.controller);
    // Called after the hierarchy flag, avatar and controller are set, so that the animator builds
    // its state from all three.
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(animator->HasControllerState());
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_NE(nullptr, animator->GetGlobalSpaceSkeletonPose()) << "the write left a global pose";
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(0, frame->width);
    // The elbow is at (1, 0). Turning the forearm by 90° carries (1.5, 0) to (1, 0.5) and (1.9, 0)
    // to (1, 0.9), so the arm's colour is expected at the turned points and the background at the
    // old ones.
    accept::ExpectColour(accept::ColourAt(*frame, *camera, 0.5f, 0.0f), accept::kArmColour, "upper arm");
    accept::ExpectColour(accept::ColourAt(*frame, *camera, 1.0f, 0.5f), accept::kArmColour, "bent forearm");
    accept::ExpectColour(accept::ColourAt(*frame, *camera, 1.0f, 0.9f), accept::kArmColour, "bent forearm's end");
    accept::ExpectColour(accept::ColourAt(*frame, *camera, 1.5f, 0.0f), accept::kArmBackground, "straight forearm");
    accept::ExpectColour(accept::ColourAt(*frame, *camera, 1.9f, 0.0f), accept::kArmBackground,
                         "straight forearm's end");
    // The animator goes before the avatar it uses; the controller and clip follow when bend leaves
    // scope.
    DestroyObjectHighLevel(animator);
    DestroySingleObject(avatar);
}
} // namespace
