// Mesh colliders, wheels, the character controller and cloth in the running player, on the
// scenes of make-physicsmodule-fixtures:
// - a mesh flagged for mesh colliders is cooked once on the loading thread and made into one kit
//   mesh that both of its unscaled colliders share; a ball comes to rest on it and a script's ray
//   hits it where its triangles lie, the hit's face and barycentric place rebuilding the point;
// - a car of four wheels settles on its springs at the height the spring rates give;
// - a walker whose animator plays a walking clip with root motion climbs a step and stops at a
//   wall, its script told of every shape its moves met;
// - an interactive cloth hangs from its corner boxes and shows in a camera's render texture, and
//   tears when they move apart; a skinned cloth fades in and uploads its simulated positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/torvel/animation/avatar.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Physics.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/ClothFixtures.h"
#include "tests/Acceptance/PhysicsModuleFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"
#include "tests/Support/TorvelSkeletons.h"

// One "OnControllerColliderHit" a walker's script received: the pass it came in and what the
// script ControllerColliderHit said.
struct SeenHit
{
    int pass;
    bool fromWalker;
    std::string collider;
    KestoEngine::Vector3 point, normal, direction;
    float length;
    bool push;
};
std::vector<SeenHit>& SeenHits()
{
    static std::vector<SeenHit> seen;
    return seen;
}
int gPass = 0;

namespace game
{
class ControllerHitRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ControllerHitRecorder, KestoEngine::ZedaDurerurod)
public:
    void OnControllerColliderHit(KestoEngine::ControllerColliderHit* hit)
    {
        KestoEngine::CharacterController* controller = hit->get_controller();
        const bool fromWalker = controller != nullptr && controller->get_gameObject() == get_gameObject();
        brask::String* name = hit->get_collider() != nullptr ? hit->get_collider()->get_name() : nullptr;
        SeenHits().push_back(SeenHit{gPass, fromWalker, name != nullptr ? name->ToUTF8() : std::string(),
                                     hit->get_point(), hit->get_normal(), hit->get_moveDirection(),
                                     hit->get_moveLength(), hit->m_Push});
    }
};
void ControllerHitRecorder::Register(brask::ClassBuilder<ControllerHitRecorder>& c)
{
    c.Name("", "ControllerHitRecorder")
        .Method("OnControllerColliderHit", &ControllerHitRecorder::OnControllerColliderHit);
}
} // namespace game

namespace
{
namespace K = KestoEngine;
using accept::FindGameObjectNamed;

// The installed physics module, watched: which threads cooked streams, how many kit meshes were
// made from streams and how many were cooked straight into kit meshes.
class WatchedModule final : public IPhysics
{
public:
    explicit WatchedModule(IPhysics& real) : m_Real(real) {}

    std::vector<std::thread::id> StreamThreads()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_StreamThreads;
    }
    int meshesFromStreams = 0, meshesCooked = 0;

    void SetRigidBodyState(Rigidbody& body, const RigidBodyState& state) override
    {
        m_Real.SetRigidBodyState(body, state);
    }
    void GetRigidBodyState(const Rigidbody& body, RigidBodyState* state) override
    {
        m_Real.GetRigidBodyState(body, state);
    }
    Vector3f GetRigidBodyVelocity(const Rigidbody& body) override { return m_Real.GetRigidBodyVelocity(body); }
    Vector3f GetGravity() override { return m_Real.GetGravity(); }
    void* CreateNxMeshFromNxStream(bool convex, const NxStream& stream) override
    {
        ++meshesFromStreams;
        return m_Real.CreateNxMeshFromNxStream(convex, stream);
    }
    void ReleaseNxTriangleMesh(NxTriangleMesh& mesh) override { m_Real.ReleaseNxTriangleMesh(mesh); }
    void ReleaseNxConvexMesh(NxConvexMesh& mesh) override { m_Real.ReleaseNxConvexMesh(mesh); }
    void CapsuleColliderSetHeight(CapsuleCollider& collider, float height) override
    {
        m_Real.CapsuleColliderSetHeight(collider, height);
    }
    ScriptingObject* ConvertContactToMono(Collision* collision) override
    {
        return m_Real.ConvertContactToMono(collision);
    }
    int GetColliderMaterialInstanceID(Collider& collider) override
    {
        return m_Real.GetColliderMaterialInstanceID(collider);
    }
    int GetColliderSharedMeshInstanceID(MeshCollider& collider) override
    {
        return m_Real.GetColliderSharedMeshInstanceID(collider);
    }
    bool CreateNxStreamFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType type,
                                     MemoryStream& stream) override
    {
        return m_Real.CreateNxStreamFromKestoMesh(mesh, convex, matrix, type, stream);
    }
    void* CreateNxMeshFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType type) override
    {
        ++meshesCooked;
        return m_Real.CreateNxMeshFromKestoMesh(mesh, convex, matrix, type);
    }
    MemoryStream* CreateNxStreamFromKestoMesh(Mesh& mesh, bool convex) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_StreamThreads.push_back(std::this_thread::get_id());
        }
        return m_Real.CreateNxStreamFromKestoMesh(mesh, convex);
    }
    void DeleteMemoryStream(MemoryStream* stream) override { m_Real.DeleteMemoryStream(stream); }
    void ReleaseHeightField(NxHeightField& field) override { m_Real.ReleaseHeightField(field); }
    NxHeightField* CreateNxHeightField(NxHeightFieldDesc& desc) override { return m_Real.CreateNxHeightField(desc); }
    void SetUpSkinnedBuffersOnSkinnedCloth(SkinnedCloth& cloth, void* vertices, void* normals, void* tangents,
                                           unsigned long stride) override
    {
        m_Real.SetUpSkinnedBuffersOnSkinnedCloth(cloth, vertices, normals, tangents, stride);
    }

private:
    IPhysics& m_Real;
    std::mutex m_Mutex;
    std::vector<std::thread::id> m_StreamThreads;
};

// A humanoid avatar and a controller of one state playing a walk straight ahead (+z) with root
// motion and full gravity.
struct WalkerAssets
{
    torvel::memory::ChainedAllocator arena{1 << 18};
    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;
    Avatar* avatar = nullptr;

    WalkerAssets()
    {
        using namespace torvelcontrollers;
        clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        clip->SetName("Walk");
        clip->SetAnimationType(3);
        torvelclips::ClipSpec spec = torvelclips::WalkClip(1.0f);
        spec.adjust = [](torvel::animation::ClipMuscleConstant& muscle) {
            torvelclips::SetWalkMeasures(muscle, 1.0f);
            // Height baked into the pose: the walker falls under full gravity.
            muscle.m_LoopBlendPositionY = true;
        };
        torvelclips::BuildMuscleClip(*clip, spec);
        controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        controller->SetName("Walking");
        torvel::memory::ChainedAllocator& a = controller->GetAllocator();
        StateMachineConstant* machine = BuildMachine(a, {StateSpec{10, {{Leaf(0), 0}}, {}}}, {});
        controller->SetControllerConstant(BuildController(a, {machine}, {LayerSpec{0, 0, 1}}, {}), 1 << 14);
        controller->SetAnimationClips({PPtr<AnimationClip>(clip)});
        controller->AwakeFromLoad(kDidLoadFromDisk);
        torvel::human::Human* human = torvelfixtures::SyntheticHumanoid(arena);
        torvel::animation::AvatarConstant* constant = torvel::animation::CreateAvatarConstant(
            human->m_Skeleton.Get(), human->m_SkeletonPose.Get(), human->m_SkeletonPose.Get(), human, nullptr, -1,
            math::xform(), arena);
        avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
        avatar->Reset();
        avatar->SetName("Walker");
        avatar->SetAsset(constant, 0);
    }
    // The avatar's constant lives in the arena: the avatar goes first.
    ~WalkerAssets()
    {
        DestroySingleObject(avatar);
        DestroySingleObject(controller);
        DestroySingleObject(clip);
    }
};

class PlayerPhysicsModule : public ::testing::Test
{
protected:
    // The cloth scenes come from the physics writer, the others from the physics-module one.
    static void SetUpTestSuite()
    {
        s_Launched = accept::WriteFixturesAndLaunch({KESTO_MAKE_PHYSICSMODULE_FIXTURES, KESTO_MAKE_PHYSICS_FIXTURES});
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start";
        GetTimeManager().SetFixedDeltaTime(0.02f);
    }
    static void Load(const char* scene)
    {
        accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / scene).string());
    }
    // Runs passes until `steps` more fixed steps have run.
    static bool RunFixedSteps(int steps)
    {
        s_Steps = 0;
        s_InstalledFixedUpdate = gPlayerLoopCallbacks.PhysicsFixedUpdate;
        if (s_InstalledFixedUpdate == nullptr)
            return false;
        gPlayerLoopCallbacks.PhysicsFixedUpdate = [] {
            s_InstalledFixedUpdate();
            ++s_Steps;
        };
        bool ran = true;
        for (int pass = 0; ran && pass < 20 * steps && s_Steps < steps; ++pass)
            ran = accept::RunPasses(1);
        gPlayerLoopCallbacks.PhysicsFixedUpdate = s_InstalledFixedUpdate;
        return ran && s_Steps >= steps;
    }

    static inline bool s_Launched = false;
    static inline PlayerLoopCallbacks::Callback s_InstalledFixedUpdate = nullptr;
    static inline int s_Steps = 0;
};

TEST_F(PlayerPhysicsModule, ALoadedMeshIsCookedOnceOnTheLoadingThreadAndSharedByItsColliders)
{
    IPhysics* installed = GetIPhysics();
    ASSERT_NE(installed, nullptr) << "the player's start-up installs the physics module";
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    ASSERT_NE(sdk, nullptr);
    const int kitMeshesBefore = sdk->getNbTriangleMeshes();
    WatchedModule watched(*installed);
    SetIPhysics(&watched);
    Load(accept::kMeshColliderScene);
    SetIPhysics(installed);

    const std::vector<std::thread::id> threads = watched.StreamThreads();
    ASSERT_EQ(threads.size(), 1u) << "one stream cooked";
    EXPECT_NE(threads[0], std::this_thread::get_id()) << "on the loading thread";
    EXPECT_EQ(watched.meshesFromStreams, 1) << "one kit mesh made from it";
    EXPECT_EQ(watched.meshesCooked, 0) << "nothing cooked again on the main thread";
    EXPECT_EQ(sdk->getNbTriangleMeshes(), kitMeshesBefore + 1);

    GameObject* bowls[2] = {FindGameObjectNamed("BowlA"), FindGameObjectNamed("BowlB")};
    ASSERT_NE(bowls[0], nullptr);
    ASSERT_NE(bowls[1], nullptr);
    MeshCollider* colliders[2] = {bowls[0]->QueryComponent<MeshCollider>(), bowls[1]->QueryComponent<MeshCollider>()};
    ASSERT_NE(colliders[0], nullptr);
    ASSERT_NE(colliders[1], nullptr);
    Mesh* mesh = colliders[0]->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMeshUsageFlags() & kMeshUsageMeshCollider, kMeshUsageMeshCollider);
    auto* kitMesh = static_cast<NxTriangleMesh*>(mesh->GetCollisionMeshData().GetSharedTriangleMeshPointer());
    ASSERT_NE(kitMesh, nullptr);
    for (MeshCollider* collider : colliders)
    {
        ASSERT_NE(collider->GetShape(), nullptr);
        EXPECT_EQ(collider->GetShape()->getTriangleMesh(), kitMesh) << "the mesh's shared kit mesh";
    }

    // The ball falls into the flat middle of the bowl and stays.
    GameObject* ball = FindGameObjectNamed("Ball");
    ASSERT_NE(ball, nullptr);
    Rigidbody* body = ball->QueryComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(RunFixedSteps(150));
    const Vector3f rest = ball->GetTransformPtr()->GetPosition();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    EXPECT_NEAR(rest.x, accept::kBallStart.x, 0.05f);
    EXPECT_NEAR(rest.z, accept::kBallStart.z, 0.05f);
    const Vector3f velocity = installed->GetRigidBodyVelocity(*body);
    EXPECT_LT(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z), 0.05f);

    // A script's ray down onto the second bowl, in cells on both sides of their diagonals.
    const struct
    {
        float x, z;
    } rays[] = {{2.3f, 1.6f}, {2.7f, 1.2f}, {-3.4f, 0.5f}, {0.25f, -2.9f}};
    K::Collider* bowlB = static_cast<K::Collider*>(Scripting::ScriptingWrapperFor(colliders[1]));
    for (const auto& r : rays)
    {
        SCOPED_TRACE(testing::Message() << "ray at (" << r.x << ", " << r.z << ")");
        K::RaycastHit hit{};
        ASSERT_TRUE(K::Physics::Raycast(K::Vector3(accept::kBowlBX + r.x, 10, r.z), K::Vector3(0, -1, 0), hit,
                                        std::numeric_limits<float>::infinity(), K::Physics::AllLayers));
        EXPECT_EQ(hit.collider(), bowlB);
        const float height = accept::BowlSurfaceHeight(r.x, r.z);
        EXPECT_NEAR(hit.point().x, accept::kBowlBX + r.x, 1e-5f);
        EXPECT_NEAR(hit.point().y, height, 1e-5f);
        EXPECT_NEAR(hit.point().z, r.z, 1e-5f);
        EXPECT_NEAR(hit.distance(), 10 - height, 1e-5f);
        ASSERT_GE(hit.m_FaceID, 0);
        ASSERT_LT(uint32_t(hit.m_FaceID), kitMesh->getNbTriangles());
        const uint32_t* triangle = kitMesh->getTriangles() + 3 * hit.m_FaceID;
        const float* p = kitMesh->getPoints();
        const float u = hit.m_UV.x, v = hit.m_UV.y;
        const float offset[3] = {accept::kBowlBX, 0, 0};
        const float seen[3] = {hit.point().x, hit.point().y, hit.point().z};
        for (int axis = 0; axis < 3; ++axis)
        {
            const float rebuilt = (1 - u - v) * p[3 * triangle[0] + axis] + u * p[3 * triangle[1] + axis] +
                                  v * p[3 * triangle[2] + axis] + offset[axis];
            EXPECT_NEAR(rebuilt, seen[axis], 1e-5f) << "axis " << axis;
        }
    }
}

TEST_F(PlayerPhysicsModule, ACarOnFourWheelsSettlesOnItsSpringsWithinTwoSeconds)
{
    Load(accept::kCarScene);
    GameObject* car = FindGameObjectNamed("Car");
    ASSERT_NE(car, nullptr);
    Rigidbody* body = car->QueryComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetMass(), accept::kCarMass);
    std::vector<GameObject*> mounts;
    for (int i = 0; i < 4; ++i)
    {
        GameObject* mount = FindGameObjectNamed(("Wheel" + std::to_string(i)).c_str());
        ASSERT_NE(mount, nullptr);
        WheelCollider* wheel = mount->QueryComponent<WheelCollider>();
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(wheel->GetShape(), nullptr) << "built on the car's body";
        EXPECT_EQ(wheel->GetShape()->getType(), kNxShapeWheel);
        EXPECT_EQ(wheel->GetRigidbody(), body);
        mounts.push_back(mount);
    }
    ASSERT_TRUE(RunFixedSteps(100));
    const float expected =
        accept::kWheelRadius + accept::kWheelTravel - accept::kCarMass * 9.81f / (4 * accept::kWheelSpring);
    for (GameObject* mount : mounts)
    {
        SCOPED_TRACE(mount->GetName());
        EXPECT_NEAR(mount->GetTransformPtr()->GetPosition().y, expected, 1e-3f);
    }
    const Vector3f velocity = GetIPhysics()->GetRigidBodyVelocity(*body);
    EXPECT_LT(std::fabs(velocity.y), 0.01f) << "at rest";
}

TEST_F(PlayerPhysicsModule, AWalkerDrivenByRootMotionClimbsTheStepAndStopsAtTheWall)
{
    Load(accept::kCharacterScene);
    GameObject* walker = FindGameObjectNamed("Walker");
    ASSERT_NE(walker, nullptr);
    CharacterController* controller = walker->QueryComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetController(), nullptr) << "made through the player's controller manager";

    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::ControllerHitRecorder::StaticClass()));
    auto* script = static_cast<K::GameObject*>(Scripting::ScriptingWrapperFor(walker));
    ASSERT_NE(nullptr, script->AddComponent(brask::String::New("ControllerHitRecorder")));
    WalkerAssets assets;
    auto* animator = static_cast<Animator*>(AddComponent(*walker, ClassID(Animator)));
    ASSERT_NE(animator, nullptr);
    animator->SetApplyRootMotion(true);
    animator->SetAvatar(assets.avatar);
    animator->SetRuntimeAnimatorController(assets.controller);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(animator->HasControllerState());

    SeenHits().clear();
    struct Pass
    {
        Vector3f position;
        uint32_t flags;
    };
    std::vector<Pass> passes;
    for (gPass = 0; gPass < 600; ++gPass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        passes.push_back(Pass{walker->GetTransformPtr()->GetPosition(), controller->GetCollisionFlags()});
        // Stopped at the wall for half a second.
        if (passes.size() > 30 && std::fabs(passes.back().position.z - passes[passes.size() - 30].position.z) < 1e-4f &&
            passes.back().position.z > accept::kStepNearZ)
            break;
    }
    ASSERT_LT(gPass, 600) << "the walker never stopped; it reached z = " << passes.back().position.z;
    const float radius = 0.3f, skin = 0.08f;
    const float startY = passes.front().position.y;
    const float end = passes.back().position.z;
    EXPECT_NEAR(end, accept::kWallNearZ - radius - skin, 0.01f) << "stopped the skin width before the wall";
    EXPECT_NEAR(passes.back().position.y - startY, accept::kStepHeight, 1e-3f) << "on top of the step";
    EXPECT_NEAR(passes.back().position.x, 0.0f, 1e-4f);

    // Walking on the floor the moves end on the ground (4) and meet no side; at the wall they
    // meet its side (1).
    size_t firstSide = passes.size();
    for (size_t i = 0; i < passes.size(); ++i)
        if ((passes[i].flags & 1) != 0)
        {
            firstSide = i;
            break;
        }
    ASSERT_LT(firstSide, passes.size()) << "the wall was never met";
    ASSERT_GT(firstSide, 5u);
    for (size_t i = 1; i < firstSide; ++i)
        if (passes[i].position.z + radius < accept::kStepNearZ - 0.05f)
        {
            EXPECT_EQ(passes[i].flags, 4u) << "pass " << i;
        }
    EXPECT_NE(passes.back().flags & 1, 0u);

    // Every hit names a shape the walker touched, from its own controller; on the floor a move
    // meets the floor once; the wall is met face on.
    ASSERT_FALSE(SeenHits().empty());
    int wallHits = 0, stepHits = 0;
    std::vector<int> floorHitsPerPass(passes.size(), 0);
    for (const SeenHit& hit : SeenHits())
    {
        SCOPED_TRACE(testing::Message() << "pass " << hit.pass << " " << hit.collider);
        EXPECT_TRUE(hit.fromWalker);
        EXPECT_FALSE(hit.push);
        EXPECT_GT(hit.length, 0.0f);
        EXPECT_NEAR(hit.direction.x * hit.direction.x + hit.direction.y * hit.direction.y +
                        hit.direction.z * hit.direction.z,
                    1.0f, 1e-4f);
        if (hit.collider == "Floor")
        {
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
            ++floorHitsPerPass[size_t(hit.pass)];
        }
        else if (hit.collider == "Step")
            ++stepHits;
        else if (hit.collider == "Wall")
        {
            ++wallHits;
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
            EXPECT_NEAR(hit.point.z, accept::kWallNearZ, 1e-4f);
        }
        else
            ADD_FAILURE() << "a hit on " << hit.collider;
    }
    EXPECT_GT(stepHits, 0);
    EXPECT_GT(wallHits, 0);
    for (size_t i = 1; i < passes.size(); ++i)
        if (passes[i].position.z + radius < accept::kStepNearZ - 0.05f &&
            passes[i].position.z != passes[i - 1].position.z)
        {
            EXPECT_EQ(floorHitsPerPass[i], 1) << "pass " << i;
        }
    DestroyObjectHighLevel(walker);
}
} // namespace

namespace accept
{
void RegisterTestScripts()
{
    game::ControllerHitRecorder::StaticClass();
}
} // namespace accept

// A loaded cloth hangs from the two boxes at its far corners: the fixed behaviour manager feeds
// it every step, the kit moves it in the main scene, and after 2 s its free edge has fallen while
// no particle lies farther from its corner than the sheet's rest size allows (+5 %). Its renderer
// draws it into the target of a camera that sees the flat sheet edge-on: below the corners the
// target shows the clear colour at the start and the cloth's colour once it hangs there.
TEST_F(PlayerPhysicsModule, ALoadedClothHangsFromTheBoxesAtItsCorners)
{
    Load(accept::kClothScene);
    GameObject* go = FindGameObjectNamed("Cloth");
    ASSERT_NE(go, nullptr);
    InteractiveCloth* cloth = go->QueryComponent<InteractiveCloth>();
    ASSERT_NE(cloth, nullptr);
    ASSERT_NE(cloth->GetKitCloth(), nullptr) << "loading made the kit cloth";
    EXPECT_EQ(&cloth->GetKitCloth()->getScene(), GetDynamicsScene());
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachedParticles(), 2);
    const int n = accept::kClothSide;
    const float far = (n - 1) * accept::kClothSpacing;
    // The pixels below the corners, from 0.15 to 0.45 under them, seen from the front.
    const int columns[] = {accept::ClothPixelX(0.05f), accept::ClothPixelX(far - 0.05f)};
    const int rows[] = {accept::ClothPixelY(accept::kClothHeight - 0.15f),
                        accept::ClothPixelY(accept::kClothHeight - 0.3f),
                        accept::ClothPixelY(accept::kClothHeight - 0.45f)};
    ASSERT_TRUE(accept::RunPasses(1));
    const accept::Target start = accept::ReadTarget("Cloth Camera", "cloth-start.png");
    ASSERT_EQ(start.size, accept::kClothTargetSize) << "the camera draws into its target";
    for (int row : rows)
        for (int x : columns)
            EXPECT_TRUE(accept::IsColour(start.Pixel(x, row), accept::kClothBackground)) << x << ", " << row;

    ASSERT_TRUE(RunFixedSteps(100));
    const accept::Target hanging = accept::ReadTarget("Cloth Camera", "cloth-hanging.png");
    ASSERT_EQ(hanging.size, accept::kClothTargetSize);
    for (int row : rows)
        for (int x : columns)
            EXPECT_TRUE(accept::IsColour(hanging.Pixel(x, row), accept::kClothColour)) << x << ", " << row;

    cloth->ProcessMeshForRenderer();
    const dynamic_array<Vector3f>& p = cloth->GetRenderPositions();
    const Vector3f cornerA(0.0f, accept::kClothHeight, far), cornerB(far, accept::kClothHeight, far);
    EXPECT_LT(Magnitude(p[(n - 1) * n] - cornerA), 1e-3f);
    EXPECT_LT(Magnitude(p[n * n - 1] - cornerB), 1e-3f);
    EXPECT_LT(p[0].y, accept::kClothHeight - 0.3f) << "the free edge fell";
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            const Vector3f rest(x * accept::kClothSpacing, accept::kClothHeight, z * accept::kClothSpacing);
            const float toA = Magnitude(rest - cornerA), toB = Magnitude(rest - cornerB);
            const Vector3f now = p[z * n + x];
            EXPECT_LE(std::min(Magnitude(now - cornerA) / std::max(toA, 1e-3f),
                               Magnitude(now - cornerB) / std::max(toB, 1e-3f)),
                      1.05f + 1e-2f)
                << x << "," << z;
        }
}

// A cloth of tear factor 0.5 whose corner boxes are moved apart tears: the kit adds vertices
// whose render copies carry their parents' uv, every index stays within 16 bits and names a
// vertex, and the renderer draws as many triangles as the kit wrote indices.
TEST_F(PlayerPhysicsModule, AClothTearsWhenItsCornerBoxesMoveApart)
{
    Load(accept::kTearingClothScene);
    GameObject* go = FindGameObjectNamed("Cloth");
    ASSERT_NE(go, nullptr);
    InteractiveCloth* cloth = go->QueryComponent<InteractiveCloth>();
    ASSERT_NE(cloth, nullptr);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & kNxClfTearable, 0u);
    const int n = accept::kClothSide;
    const uint32_t original = uint32_t(n * n);
    const float far = (n - 1) * accept::kClothSpacing;
    Rigidbody* corners[2] = {nullptr, nullptr};
    const char* names[2] = {"CornerA", "CornerB"};
    for (int i = 0; i < 2; ++i)
    {
        GameObject* corner = FindGameObjectNamed(names[i]);
        ASSERT_NE(corner, nullptr);
        corners[i] = corner->QueryComponent<Rigidbody>();
        ASSERT_NE(corners[i], nullptr);
    }
    // Each step the corners move 2 cm further apart, until the cloth has torn.
    for (int step = 1; step <= 100 && cloth->GetRenderVertexCount() <= original; ++step)
    {
        corners[0]->SetPosition(Vector3f(-0.02f * step, accept::kClothHeight, far));
        corners[1]->SetPosition(Vector3f(far + 0.02f * step, accept::kClothHeight, far));
        ASSERT_TRUE(RunFixedSteps(1));
    }
    ASSERT_GT(cloth->GetRenderVertexCount(), original) << "the cloth tore";
    // One more frame draws what the last step wrote.
    ASSERT_TRUE(accept::RunPasses(1));
    const uint32_t vertices = cloth->GetRenderVertexCount();
    const dynamic_array<uint16_t>& parents = cloth->GetParentIndices();
    const dynamic_array<Vector2f>& uvs = cloth->GetUVs();
    ASSERT_GE(uvs.size(), vertices);
    for (uint32_t v = original; v < vertices; ++v)
    {
        const uint16_t parent = parents[v];
        ASSERT_LT(parent, original) << v;
        EXPECT_EQ(uvs[v].x, uvs[parent].x) << v;
        EXPECT_EQ(uvs[v].y, uvs[parent].y) << v;
    }
    const dynamic_array<uint16_t>& indices = cloth->GetRenderIndices();
    ASSERT_EQ(cloth->GetRenderIndexCount(), cloth->GetKitIndexCount());
    for (uint32_t i = 0; i < cloth->GetRenderIndexCount(); ++i)
        EXPECT_LT(indices[i], vertices) << "index " << i << " names a vertex (and fits 16 bits)";
    // The camera draws the scene once more: the cloth is its only renderer.
    Camera* camera = accept::ComponentOf<Camera>("Cloth Camera");
    ASSERT_NE(camera, nullptr);
    const int before = GetGfxDevice().GetFrameStats().GetDrawStats().triangles;
    camera->StandaloneRender(0, nullptr, "");
    EXPECT_EQ(GetGfxDevice().GetFrameStats().GetDrawStats().triangles - before, int(cloth->GetKitIndexCount() / 3))
        << "the renderer draws the kit's index count";
}

// A skinned cloth on a skinned cape in the running player: loading makes its kit cloth in a
// clothing scene of its own with maximum distances 0; the late updates fade them in over 0.1 s
// of frames, and the skinned buffer that the renderer uploads holds the simulated positions,
// each within its maximum distance of its skinned one and pulled down by gravity.
TEST_F(PlayerPhysicsModule, ASkinnedCapeFadesItsMaximumDistancesInAndUploadsTheSimulatedPositions)
{
    physicskit::StartRecording();
    physicskit::ClearRecording();
    Load(accept::kSkinnedCapeScene);
    auto lastMaxDistance = [] {
        const std::vector<physicskit::Call>& calls = physicskit::RecordedCalls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (std::string(it->op) == "NxCloth::setConstrainCoefficients")
                return it->values[0];
        return -1.0f;
    };
    GameObject* go = FindGameObjectNamed("Cape");
    ASSERT_NE(go, nullptr);
    SkinnedCloth* cloth = go->QueryComponent<SkinnedCloth>();
    SkinnedMeshRenderer* renderer = go->QueryComponent<SkinnedMeshRenderer>();
    ASSERT_NE(cloth, nullptr);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(cloth->GetKitCloth(), nullptr) << "loading made the kit cloth";
    EXPECT_NE(&cloth->GetKitCloth()->getScene(), GetDynamicsScene()) << "in a clothing scene";
    EXPECT_EQ(renderer->GetCloth(), cloth);
    EXPECT_EQ(lastMaxDistance(), 0.0f) << "pinned to the skinned pose right after enabling";

    float elapsed = 0.0f;
    bool sawPart = false, sawFull = false;
    for (int pass = 0; pass < 30 && elapsed < 0.2f; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        elapsed += GetTimeManager().GetDeltaTime();
        const float expected = 0.05f * std::min(1.0f, elapsed / 0.1f);
        EXPECT_NEAR(lastMaxDistance(), expected, 1e-5f) << "after " << elapsed << " s";
        sawPart = sawPart || (elapsed >= 0.04f && elapsed <= 0.06f);
        if (elapsed >= 0.1f)
        {
            EXPECT_EQ(lastMaxDistance(), 0.05f) << "the stored distances from 0.1 s on";
            sawFull = true;
        }
    }
    physicskit::StopRecording();
    EXPECT_TRUE(sawPart) << "a frame near 0.05 s gave the kit about half the distances";
    EXPECT_TRUE(sawFull);

    const int n = accept::kCapeSide;
    const dynamic_array<uint8_t>& skinned = renderer->GetSkinnedVertices();
    ASSERT_FALSE(skinned.empty());
    const size_t stride = skinned.size() / size_t(n * n);
    ASSERT_GE(stride, sizeof(Vector3f));
    float largest = 0.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            Vector3f p;
            std::memcpy(&p, skinned.data() + size_t(y * n + x) * stride, sizeof(p));
            const Vector3f pose(x * accept::kClothSpacing, -y * accept::kClothSpacing, 0.0f);
            const float off = Magnitude(p - pose);
            EXPECT_LE(off, 0.05f + 1e-4f) << x << "," << y << ": within its maximum distance";
            EXPECT_LE(p.y, pose.y + 1e-4f) << x << "," << y << ": gravity pulls down";
            largest = std::max(largest, off);
        }
    EXPECT_GT(largest, 0.02f) << "the buffer holds the simulated positions, not the plain skinning";
}
