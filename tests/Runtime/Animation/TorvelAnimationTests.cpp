// The avatar's skeleton against transform hierarchies and skinned meshes: the child search order,
// path and bare-name scores, the avatar root search (earliest of equal scores, none without a
// match), bone path hashes to skeleton nodes through the animation interface, and skin matrices
// against a double-precision reference.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/Animation/TorvelAnimation.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/skeleton/skeleton.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/AvatarBytes.h"
#include "tests/Support/DoubleMatrices.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

using torvel::animation::AvatarConstant;
using torvel::skeleton::Skeleton;
using torvel::skeleton::SkeletonPose;
using namespace doublematrices;

namespace
{
// Running CRC state before a character goes in. States are kept without the final complement, so
// the id of a path is ~state; for the empty path that is ~0xFFFFFFFF = 0.
constexpr std::uint32_t kEmptyPath = 0xFFFFFFFFu;

// Path and name ids by zlib, independent of the engine's own table.
std::uint32_t Crc(const char* text)
{
    // zlib complements the result itself, so this gives finished ids and not running states;
    // Crc("") is 0, the id PathSkeleton gives to the root.
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
}

// Google Test builds a new fixture for each test, so skeletons and allocator last for one test.
// Game objects live in the engine instead and have to be destroyed in TearDown, or the next test
// would start with them.
class AvatarBridge : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override { DestroyAllGameObjectsAndComponents(); }

    GameObject* Node(const char* name, GameObject* parent = nullptr)
    {
        return NewGameObjectWithTransform(name, true, parent);
    }
    static Transform* T(GameObject* go) { return go->GetTransformPtr(); }

    // A skeleton of the given paths ("" is the root), parents by path prefix.
    Skeleton* PathSkeleton(const std::vector<std::string>& paths)
    {
        Skeleton* skeleton = torvel::skeleton::CreateSkeleton(std::uint32_t(paths.size()), 0, m_Allocator);
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            skeleton->m_ID[i] = Crc(paths[i].c_str());
            const std::size_t slash = paths[i].rfind('/');
            // "-" equals no path in the lists used here, so the root finds no parent. "arm" gets
            // the parent "" and "arm/hand" the parent "arm".
            const std::string parent = paths[i].empty()             ? "-"
                                       : slash == std::string::npos ? ""
                                                                    : paths[i].substr(0, slash);
            skeleton->m_Node[i].m_ParentId = -1;
            // Only earlier entries are searched, so a parent must stand before its children in the
            // list; otherwise the child keeps -1 and becomes a second root.
            for (std::size_t p = 0; p < i; ++p)
                if (paths[p] == parent)
                    skeleton->m_Node[i].m_ParentId = std::int32_t(p);
        }
        return skeleton;
    }
    // Hashes bare names, one per skeleton node and in node order: entry i has to belong to node i,
    // since the scoring functions get just a pointer to the first id.
    std::vector<std::uint32_t> NameIDs(const std::vector<std::string>& names)
    {
        std::vector<std::uint32_t> ids;
        for (const std::string& name : names)
            ids.push_back(Crc(name.c_str()));
        return ids;
    }

    // Owns skeletons, poses and avatar constants, none of which is freed singly. As a member it
    // outlives TearDown, where the avatars that point to its constants are destroyed.
    torvel::memory::ChainedAllocator m_Allocator{1 << 16};
};

TEST_F(AvatarBridge, FindChildWithIDTriesFromStartAndWraps)
{
    // Equal names make the order visible: with A, A, B and start 2 the search tries B at 2, wraps
    // to 0 and stops there, so the A at 1 is not reached.
    const struct
    {
        std::vector<const char*> children;
        int start;
        const char* sought;
        int expected; // child index, -1 for none
    } cases[] = {
        {{"A", "A", "B"}, 2, "A", 0}, // 2, then 0 before 1
        {{"A", "B", "A"}, 2, "A", 2},
        {{"A", "B", "A"}, 1, "A", 2},
        {{"A", "B", "A"}, 0, "A", 0},
        {{"A", "B", "C"}, 2, "D", -1},
        {{}, 0, "A", -1},
    };
    for (const auto& c : cases)
    {
        GameObject* parent = Node("parent");
        for (const char* name : c.children)
            Node(name, parent);
        // An arbitrary value that a failed search has to leave as it was, so a caller can go on
        // with the state it had.
        std::uint32_t state = 12345;
        // Below a parent whose path is "p".
        const std::uint32_t parentState = AppendPathToHash(kEmptyPath, "p");
        // The sought id is that of the whole path, for example "p/A". The search therefore has to
        // append the separator and the child's name to the parent's state.
        const std::string path = std::string("p/") + c.sought;
        Transform* found = FindChildWithID(T(parent), parentState, Crc(path.c_str()), state, c.start);
        if (c.expected < 0)
        {
            EXPECT_EQ(nullptr, found) << c.sought;
            EXPECT_EQ(12345u, state);
        }
        else
        {
            // Compared by address, because children with the same name could not be told apart
            // otherwise.
            EXPECT_EQ(&T(parent)->GetChild(c.expected), found) << c.start << " " << c.sought;
            // On success the state comes back as the child's running CRC, not yet complemented,
            // ready for appending the names of its own children.
            EXPECT_EQ(Crc(path.c_str()), ~state);
        }
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(AvatarBridge, PathScoresCountTheSkeletonNodesFoundBelow)
{
    // top / body / (arm / hand, leg), and an "arm" directly under top that is not on the path.
    GameObject* top = Node("top");
    GameObject* body = Node("body", top);
    GameObject* arm = Node("arm", body);
    Node("hand", arm);
    Node("leg", body);
    // This arm has no children, so a search from top finds "arm" but cannot go on to "arm/hand".
    Node("arm", top);
    // No transform matches "arm/finger"; it shows that a missing node adds nothing to the score
    // and does not spoil the others.
    const Skeleton* skeleton = PathSkeleton({"", "arm", "arm/hand", "leg", "arm/finger"});
    EXPECT_EQ(3, HiearchyMatches(T(body), skeleton, 0, kEmptyPath)) << "arm, arm/hand and leg";
    EXPECT_EQ(1, HiearchyMatches(T(top), skeleton, 0, kEmptyPath)) << "only top's own arm";
    // A search can begin inside the skeleton if node and state agree: node 1 is "arm" and the
    // state is that of "arm". Of its two children only the hand is found, which gives 1.
    EXPECT_EQ(1, HiearchyMatches(T(arm), skeleton, 1, AppendPathToHash(kEmptyPath, "arm"))) << "below a node";
}

TEST_F(AvatarBridge, SiblingsWithOneNameMatchInChildOrder)
{
    // Each next sibling's search starts at the number of matches so far and wraps around: "x"
    // after "y" is found by trying child 1, then child 0.
    GameObject* root = Node("root");
    Node("x", root);
    Node("y", root);
    const Skeleton* skeleton = PathSkeleton({"", "y", "x"});
    // "y" is found at child 1 and makes the count 1. A search for "x" that ran from child 1 to the
    // end without wrapping would miss child 0 and leave the score at 1.
    EXPECT_EQ(2, HiearchyMatches(T(root), skeleton, 0, kEmptyPath));
}

TEST_F(AvatarBridge, NameScoresLookOnlyAtDirectChildren)
{
    GameObject* top = Node("top");
    GameObject* mid = Node("mid", top);
    Node("hips", mid);
    Node("spine", mid);
    Node("other", mid);
    const Skeleton* skeleton = PathSkeleton({"", "hips", "spine"});
    // Node 0 is called "root" here while the transform is "mid", and the score is still 2: the
    // name of the root node does not take part.
    const std::vector<std::uint32_t> names = NameIDs({"root", "hips", "spine"});
    EXPECT_EQ(0, HiearchyMatchesOpt(T(top), skeleton, names.data())) << "the names lie two levels down";
    EXPECT_EQ(2, HiearchyMatchesOpt(T(mid), skeleton, names.data()));
    // The last argument false selects the comparison by bare names. The search begins at top,
    // which scores 0, and has to go down to mid, which scores 2.
    EXPECT_EQ(T(mid), FindAvatarRoot(skeleton, names.data(), *T(top), false));
    EXPECT_EQ(nullptr, FindAvatarRoot(skeleton, nullptr, *T(top), false)) << "no name ids: nothing to compare";
}

// A node comes before its children, and a whole subtree before the next sibling. Level by level
// the list would be a, b, d, c; here c has to come before d.
TEST_F(AvatarBridge, BuildTransformListIsPreOrder)
{
    GameObject* a = Node("a");
    GameObject* b = Node("b", a);
    GameObject* c = Node("c", b);
    GameObject* d = Node("d", a);
    dynamic_array<Transform*> list(kMemTempAlloc);
    BuildTransformList(*T(a), list);
    // Fatal on purpose: the loop below reads four entries, which a shorter list would not have.
    ASSERT_EQ(4u, list.size());
    const Transform* expected[] = {T(a), T(b), T(c), T(d)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], list[i]) << i;
}

TEST_F(AvatarBridge, TheAvatarRootIsTheBestAndTheEarliestOfEqualScores)
{
    // scene / (first / hips / spine, second / hips / spine, third / hips)
    const Skeleton* skeleton = PathSkeleton({"", "hips", "hips/spine"});
    // The ids match the skeleton node by node, but the searches that pass true score by path:
    // "hips" counts 1 and "hips/spine" one more.
    const std::vector<std::uint32_t> names = NameIDs({"", "hips", "spine"});
    GameObject* scene = Node("scene");
    GameObject* roots[3];
    const char* rootNames[3] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i)
    {
        roots[i] = Node(rootNames[i], scene);
        GameObject* hips = Node("hips", roots[i]);
        // Without a spine the third candidate scores 1 against 2 for each of the others. The first
        // two tie, so a later candidate must score higher, not just as high, to replace the best.
        if (i < 2)
            Node("spine", hips);
    }
    EXPECT_EQ(T(roots[0]), FindAvatarRoot(skeleton, names.data(), *T(scene), true));
    // The third alone is still a match, the scene itself none.
    EXPECT_EQ(T(roots[2]), FindAvatarRoot(skeleton, names.data(), *T(roots[2]), true));

    GameObject* lone = Node("lone");
    Node("nothing", lone);
    // A best score of 0 is no match in either mode, so the result is null and not the transform
    // the search began at.
    EXPECT_EQ(nullptr, FindAvatarRoot(skeleton, names.data(), *T(lone), true));
    EXPECT_EQ(nullptr, FindAvatarRoot(skeleton, names.data(), *T(lone), false));
}

// An animator over an avatar whose skeleton has the given node ids, in optimized mode.
struct OptimizedAnimator
{
    Animator* animator = nullptr;
    // Destroyed by the fixture through m_Avatars, not by the test.
    Avatar* avatar = nullptr;
    // Belongs to the fixture's allocator. It is the avatar's own constant only if Make installed
    // it.
    AvatarConstant* constant = nullptr;
};

class AnimationInterface : public AvatarBridge
{
protected:
    void SetUp() override
    {
        m_Interface = GetAnimationInterface();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_Interface without a check of their own.
        ASSERT_NE(nullptr, m_Interface) << "the animator's class start-up registers the module";
    }
    void TearDown() override
    {
        // Avatars are produced on their own and sit on no game object, so Make records each one
        // and they are destroyed here, while the allocator with their constants is still alive.
        for (Avatar* avatar : m_Avatars)
            DestroySingleObject(avatar);
        AvatarBridge::TearDown();
    }

    // The avatar holds the constant unless install is false (its asset is then read later).
    OptimizedAnimator Make(const std::vector<std::uint32_t>& ids, bool install = true)
    {
        OptimizedAnimator made;
        GameObject* go = Node("character");
        made.animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
        // PathHashesToIndices answers false while the transform hierarchy is kept, so the tests
        // need this mode before they can look anything up.
        made.animator->SetHasTransformHierarchy(false);
        made.constant = m_Allocator.Construct<AvatarConstant>(16);
        Skeleton* skeleton = torvel::skeleton::CreateSkeleton(std::uint32_t(ids.size()), 0, m_Allocator);
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            skeleton->m_ID[i] = ids[i];
            // The nodes form one chain: node 0 gets -1 and node i the parent i - 1. The matrix
            // tests rely on this when they multiply the local transforms one after another.
            skeleton->m_Node[i].m_ParentId = std::int32_t(i) - 1;
        }
        made.constant->m_AvatarSkeleton.Set(skeleton);
        made.avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
        made.avatar->Reset();
        // The name is part of the message that the missing-hash test compares word for word.
        made.avatar->SetName("Hero");
        m_Avatars.push_back(made.avatar);
        // Done before SetAvatar, so the animator meets an avatar that already has its constant.
        // With install false it meets an empty one, and the asset is read in only afterwards.
        if (install)
            made.avatar->SetAsset(made.constant, 0);
        made.animator->SetAvatar(made.avatar);
        return made;
    }
    // The animator without an avatar: its own default constant, which has no skeleton.
    static void DropAvatar(Animator& animator)
    {
        animator.SetAvatar(nullptr);
        animator.ClearObject();
    }

    IAnimation* m_Interface = nullptr;
    std::vector<Avatar*> m_Avatars;
};

TEST_F(AnimationInterface, PathHashesMapToSkeletonNodes)
{
    // The ids are plain numbers, as the lookup only compares them: 30 is the id of node 3, 0 of
    // node 0 and 20 of node 2. Results follow the order of the hashes, not that of the skeleton.
    OptimizedAnimator a = Make({0, 10, 20, 30});
    const unsigned hashes[] = {30, 0, 20};
    unsigned short out[3] = {7, 7, 7};
    EXPECT_TRUE(m_Interface->PathHashesToIndices(*a.animator, hashes, 3, out));
    EXPECT_EQ(3, out[0]);
    EXPECT_EQ(0, out[1]);
    EXPECT_EQ(2, out[2]);
}

TEST_F(AnimationInterface, PathHashesWithoutWhatTheyNeedAnswerFalseSilently)
{
    // Each false row takes away one precondition and keeps the others, so a failure points to a
    // single check. The first row shows that an empty request succeeds when all of them hold.
    const struct
    {
        const char* what;
        bool hierarchy;
        bool skeleton;
        bool data;
        unsigned long count;
        bool expected;
    } cases[] = {
        {"count 0 with a valid avatar", false, true, true, 0, true},
        {"the hierarchy is kept", true, true, true, 1, false},
        {"no skeleton", false, false, true, 1, false},
        {"no avatar data", false, true, false, 1, false},
    };
    for (const auto& c : cases)
    {
        OptimizedAnimator a = Make({0, 10});
        a.animator->SetHasTransformHierarchy(c.hierarchy);
        if (!c.skeleton)
            a.constant->m_AvatarSkeleton.Set(nullptr);
        if (!c.data)
            DropAvatar(*a.animator);
        // Hash 10 belongs to node 1, so a lookup that went ahead in spite of a missing
        // precondition would write 1 over the 7.
        const unsigned hashes[] = {10};
        unsigned short out[1] = {7};
        LogCapture log;
        EXPECT_EQ(c.expected, m_Interface->PathHashesToIndices(*a.animator, hashes, c.count, out)) << c.what;
        EXPECT_EQ(7, out[0]) << c.what << ": nothing written";
        EXPECT_EQ(0u, LogCapture::Size()) << c.what;
    }
}

TEST_F(AnimationInterface, AMissingHashReportsTheAvatarAndLeavesLaterEntries)
{
    OptimizedAnimator a = Make({0, 10, 20});
    // 20 is found at node 2 and 99 nowhere. 10 would be found at node 1, so the 7 left in its
    // place proves that the lookup ended early and did not skip the bad entry.
    const unsigned hashes[] = {20, 99, 10};
    unsigned short out[3] = {7, 7, 7};
    LogCapture log;
    EXPECT_FALSE(m_Interface->PathHashesToIndices(*a.animator, hashes, 3, out));
    EXPECT_EQ(2, out[0]);
    // The largest 16-bit value marks the missing entry. It cannot be taken for a node of this
    // skeleton, which has three.
    EXPECT_EQ(0xFFFF, out[1]);
    EXPECT_EQ(7, out[2]) << "the search stops at the first missing hash";
    EXPECT_EQ(1, LogCapture::Count("The input bones do not match the skeleton of the Avatar(Hero).\n"
                                   "Please check if the Avatar is generated in optimized mode, or if the Avatar is "
                                   "valid for the attached SkinnedMeshRenderer."))
        << LogCapture::All();
}

// The expected matrix is computed in double and the engine's in float, so elements are compared
// with an absolute tolerance. Both sides are indexed flat and must store their elements in the
// same order.
void ExpectNear(const Matrix& expected, const Matrix4x4f& actual, double tolerance, const std::string& what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual[i], tolerance) << what << " element " << i;
}

TEST_F(AnimationInterface, SkinMatricesAreRootTimesTRSTimesBindPose)
{
    // A pose of five nodes with rotations that are not of unit length.
    const Skeleton* skeleton = PathSkeleton({"", "a", "a/b", "a/b/c", "d"});
    SkeletonPose* pose = torvel::skeleton::CreateSkeletonPose(skeleton, m_Allocator);
    // Node 0 has the rotation (0, 0.9, -0.3, 1.5) with a length of about 1.77. Job and reference
    // must therefore treat such a quaternion alike, or the elements differ by far more than the
    // tolerance.
    for (std::uint32_t i = 0; i < pose->m_Count; ++i)
        pose->m_X[i] = math::xform(math::float4(0.5f * float(i), -1.25f, 2.0f + float(i), 0),
                                   math::float4(0.2f * float(i), 0.9f, -0.3f, 1.5f + 0.1f * float(i)),
                                   math::float4(1.0f + 0.25f * float(i), 0.75f, 2.0f, 1));
    // Poses are looked up by node and bind poses by bone: bones 1 and 2 share node 1 but have
    // different bind poses, so mixing up the two indices changes the result. The order is also not
    // ascending.
    const std::uint16_t indices[] = {4, 1, 1, 0};
    Matrix4x4f binds[4], out[4];
    for (int b = 0; b < 4; ++b)
        binds[b].SetTRS(Vector3f(0.1f * float(b), 1, -2), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 2, 1));
    CalculateSkinMatricesTask task;
    task.skeletonPose = pose;
    task.boneIndices = indices;
    // The value need not be the inverse of anything in this test; the job only multiplies by it
    // from the left.
    task.rootInverse.SetTRS(Vector3f(-3, 0.5f, 0), Quaternionf(0.6f, 0, 0, 0.8f), Vector3f(1, 1, 1));
    task.boneCount = 4;
    task.bindPoses = binds;
    task.outPoses = out;
    IAnimation::CalculateAnimatorSkinMatricesFunc job = m_Interface->GetCalculateAnimatorSkinMatricesFunc();
    ASSERT_NE(nullptr, job);
    // Called directly, so it is finished when the call returns. The task holds bare pointers, and
    // the arrays behind them have to stay alive until then.
    job(&task);
    for (int b = 0; b < 4; ++b)
    {
        const Matrix expected =
            Multiply(Multiply(FromFloat(task.rootInverse), TRS(pose->m_X[indices[b]])), FromFloat(binds[b]));
        ExpectNear(expected, out[b], 1e-5, "bone " + std::to_string(b));
    }
}

TEST_F(AnimationInterface, MainThreadMatricesComeFromThePoseOrTheDefaultPoseAtTheAnimator)
{
    OptimizedAnimator a = Make({0, 10, 20});
    const Skeleton* skeleton = a.constant->m_AvatarSkeleton.Get();
    // The transforms of the default pose are relative to the parent, so world matrices come from
    // multiplying along the chain.
    SkeletonPose* defaults = torvel::skeleton::CreateSkeletonPose(skeleton, m_Allocator);
    for (std::uint32_t i = 0; i < defaults->m_Count; ++i)
        defaults->m_X[i] =
            math::xform(math::float4(0, 1, float(i), 0), math::float4(0, 0.6f, 0, 0.8f), math::float4(1, 1, 1, 1));
    a.constant->m_DefaultPose.Set(defaults);
    Transform* placed = a.animator->GetGameObject().GetTransformPtr();
    placed->SetLocalPosition(Vector3f(5, 0, -1));
    placed->SetLocalScale(Vector3f(2, 2, 2));

    // No pose of its own: the default pose with node 0 at the animator's transform.
    const std::uint16_t indices[] = {2, 0};
    Matrix4x4f out[2];
    m_Interface->CalculateWorldSpaceMatricesMainThread(*a.animator, indices, 2, out);
    // Replaces node 0 of the default pose altogether, including its position (0, 1, 0) and its
    // rotation. Node 1 then lies at (5, 0, -1) + 2 * (0, 1, 1) = (5, 2, 1).
    math::xform root(math::float4(5, 0, -1, 0), math::float4(0, 0, 0, 1), math::float4(2, 2, 2, 1));
    const math::xform node2 = math::xformMul(math::xformMul(root, defaults->m_X[1]), defaults->m_X[2]);
    ExpectNear(TRS(node2), out[0], 1e-5, "node 2");
    ExpectNear(TRS(root), out[1], 1e-5, "node 0");

    // With a global-space pose of the last write: that pose's nodes.
    ASSERT_EQ(a.constant, a.animator->GetAvatarConstant());
    const Animator::TorvelDataSet& set = a.animator->GetDataSet();
    SkeletonPose* global = set.m_AvatarOutput->m_SkeletonPoseOutput;
    ASSERT_NE(nullptr, global) << "an optimized animator has a pose output";
    // These transforms are already in global space: the expected matrix of node 2 is its own TRS
    // at (2, 2, 3), without its parents or the animator's position and scale.
    for (std::uint32_t i = 0; i < global->m_Count; ++i)
        global->m_X[i] =
            math::xform(math::float4(float(i), 2, 3, 0), math::float4(0.3f, 0, 0, 0.4f), math::float4(1, 3, 1, 1));
    // The flag decides which source is used. While it is set the output pose is handed out and
    // preferred; once it is cleared the getter returns null although the pose still exists.
    set.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
    EXPECT_EQ(global, m_Interface->GetGlobalSpaceSkeletonPose(*a.animator));
    m_Interface->CalculateWorldSpaceMatricesMainThread(*a.animator, indices, 2, out);
    ExpectNear(TRS(global->m_X[2]), out[0], 1e-5, "global node 2");
    set.m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    EXPECT_EQ(nullptr, m_Interface->GetGlobalSpaceSkeletonPose(*a.animator)) << "not ready: none";

    // Neither a pose nor an avatar asset with a constant: nothing to compute from.
    DropAvatar(*a.animator);
    // Tested on the free function because it reports through its return value whether there was a
    // pose to compute from.
    EXPECT_FALSE(CalculateWordSpaceMatrices(a.animator, indices, out, 2));
}

TEST_F(AnimationInterface, WithoutAvatarDataTheAvatarAssetsDefaultPoseServes)
{
    OptimizedAnimator a = Make({0}, false);
    // The asset is filled after the animator got its avatar, so the animator has no data of its
    // own and the pose must come from the avatar's asset. The one-node skeleton from Make plays no
    // part.
    ReadBackFromBytes(*a.avatar, avatarbytes::AvatarBytes().Build());
    const AvatarConstant* asset = a.avatar->GetAsset();
    ASSERT_NE(nullptr, asset);
    Transform* placed = a.animator->GetGameObject().GetTransformPtr();
    placed->SetLocalPosition(Vector3f(5, 0, -1));
    placed->SetLocalScale(Vector3f(2, 2, 2));
    const std::uint16_t indices[] = {4};
    Matrix4x4f out[1];
    ASSERT_TRUE(CalculateWordSpaceMatrices(a.animator, indices, out, 1));
    math::xform global(math::float4(5, 0, -1, 0), math::float4(0, 0, 0, 1), math::float4(2, 2, 2, 1));
    // Starts at 1 because the animator's transform stands in for node 0. Nodes 1 to 4 are
    // multiplied in index order, each taken as the child of the one before.
    for (int node = 1; node <= 4; ++node)
        global = math::xformMul(global, asset->m_DefaultPose->m_X[node]);
    ExpectNear(TRS(global), out[0], 1e-5, "node 4 of the asset's default pose");
}

TEST(AnimationModule, CleanupRemovesTheInterfaceAndInitializeInstallsAFreshOne)
{
    // No fixture runs for this test, so it has to start the engine classes itself.
    StartEngineClassesWithMessagesOnce();
    TorvelAnimation::CleanupClass();
    EXPECT_EQ(nullptr, GetAnimationInterface());
    // Also restores the module for tests that run later, whose SetUp fails without an interface.
    // The cast below gives null both for no interface and for one of another type.
    TorvelAnimation::InitializeClass();
    EXPECT_NE(nullptr, dynamic_cast<TorvelAnimation*>(GetAnimationInterface()));
}
} // namespace
