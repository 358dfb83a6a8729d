// The batch tree of the tree renderers: leaves of at most the split size, split across the longer
// horizontal side of the roots, trees on one spot kept together, planting into the right leaf
// (also off the origin) up to twice the split size, and the bounds around the trees' meshes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "tests/Runtime/Terrain/TreeTestEngine.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Plants normalized tree instances in a terrain's own database, builds the batch tree from them
// and inspects the nodes. Leaves hold indices into the database's instance list, not copies, so
// the tests look positions up through Trees(). A later tree is appended to that list first, and
// AddLastTree then files the list's last entry into the existing nodes. The terrain position and
// size passed to AddLastTree match those given to Build, because planes and bounds are in world
// space.
const Vector3f kOrigin(0, 0, 0);
// A normalized x of 0.3 lies 300 units from the terrain's corner. The x and z sizes are equal, so
// the spread of the roots decides which side is longer.
const Vector3f kSize(1000, 100, 1000);

class TreeBinaryTreeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { treetest::StartEngine(); }
    void SetUp() override
    {
        m_Data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        m_Data->Reset();
        // The source prototypes and the measured records are separate lists. Filling one entry in
        // each by hand gives the builder mesh bounds without a prefab or a RefreshPrototypes call.
        Trees().GetTreePrototypes().resize(1);
        Trees().GetPrototypes().resize(1);
        // Centre y 1 with half-height 1 spans y 0 to 2, so the mesh stands on its root.
        Trees().GetPrototypes()[0].bounds = AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1));
    }
    void TearDown() override
    {
        DestroySingleObject(m_Data);
        DestroyAllGameObjectsAndComponents();
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    // Takes normalized coordinates and appends at the back, which makes the new tree the one that
    // the next AddLastTree call files.
    void Plant(float x, float z)
    {
        TreeInstance tree;
        tree.position = Vector3f(x, 0, z);
        tree.widthScale = 1;
        tree.heightScale = 1;
        Trees().GetInstances().push_back(tree);
    }
    // `count` trees along x from 0.1 to 0.9 at z 0.5 (a little spread in z).
    void PlantAlongX(int count)
    {
        // The step divides by count - 1, so count must be at least 2. The z offsets cycle through
        // 0, 0.0001 and 0.0002, at most 0.2 units in the world against 800 along x, which keeps x
        // the longer side.
        for (int i = 0; i < count; ++i)
            Plant(0.1F + 0.8F * static_cast<float>(i) / static_cast<float>(count - 1), 0.5F + 0.0001F * (i % 3));
    }
    // Collects leaves depth first, left before right. The pointers are borrowed from the tree and
    // die with its root.
    static std::vector<const TreeBinaryTree*> Leaves(const TreeBinaryTree& root)
    {
        std::vector<const TreeBinaryTree*> leaves;
        // The lambda calls itself through the captured name, which needs a declared type; with
        // auto it could not refer to itself.
        std::function<void(const TreeBinaryTree&)> walk = [&](const TreeBinaryTree& node) {
            if (node.IsLeaf())
                leaves.push_back(&node);
            else
            {
                walk(*node.left);
                walk(*node.right);
            }
        };
        walk(root);
        return leaves;
    }
    // The leaf holding the database's last instance.
    static const TreeBinaryTree* LeafOfLast(const TreeBinaryTree& root, int last)
    {
        // Searches the leaves' contents instead of descending by the planes, so the result does
        // not depend on the side rule under test. An index held by no leaf gives null.
        for (const TreeBinaryTree* leaf : Leaves(root))
            for (int i : leaf->instances)
                if (i == last)
                    return leaf;
        return nullptr;
    }

    TerrainData* m_Data = nullptr;
};

TEST_F(TreeBinaryTreeTest, LeavesHoldAtMostTheSplitSizeAndSplitAcrossTheLongerSide)
{
    struct Case
    {
        int trees;
        size_t leaves;
    };
    // 500 trees just fit one leaf; 501 is the smallest count that must split.
    for (const Case& c : {Case{500, 1}, Case{501, 2}})
    {
        SCOPED_TRACE(c.trees);
        Trees().GetInstances().clear();
        PlantAlongX(c.trees);
        auto root = TreeBinaryTreeBuilder::Build(Trees(), kOrigin, kSize, 500);
        const std::vector<const TreeBinaryTree*> leaves = Leaves(*root);
        ASSERT_EQ(c.leaves, leaves.size());
        size_t total = 0;
        for (const TreeBinaryTree* leaf : leaves)
        {
            EXPECT_LE(leaf->instances.size(), 500u);
            total += leaf->instances.size();
        }
        // Together with the size limit, the sum shows a tree that was dropped or filed in two
        // leaves.
        EXPECT_EQ(static_cast<size_t>(c.trees), total);
        if (c.leaves == 2)
        {
            // The plane is x - 500 = 0, so a root at x 700 gives +200 and lies on the positive
            // side, which is the left child.
            EXPECT_EQ(Vector3f(1, 0, 0), root->plane.normal);
            EXPECT_NEAR(-500.0F, root->plane.distance, 1e-3F) << "through the middle of the roots, x 100 to 900";
            EXPECT_TRUE(root->instances.empty());
            for (int i : root->left->instances)
                EXPECT_GT(Trees().GetInstances()[static_cast<size_t>(i)].position.x * kSize.x, 500.0F);
        }
    }
}

// No plane can separate equal roots, so even 1000 trees remain one leaf despite the split size of
// 500. Planting has its own limit of 2 * 500: a leaf of 999 takes one more, and a leaf of 1000
// refuses, so both cases end at 1000.
TEST_F(TreeBinaryTreeTest, TreesOnOneSpotStayInOneLeafThatTakesUpToTwiceTheSplitSize)
{
    struct Case
    {
        int trees;
        bool accepted;
    };
    for (const Case& c : {Case{999, true}, Case{1000, false}})
    {
        SCOPED_TRACE(c.trees);
        Trees().GetInstances().clear();
        for (int i = 0; i < c.trees; ++i)
            Plant(0.3F, 0.3F);
        auto root = TreeBinaryTreeBuilder::Build(Trees(), kOrigin, kSize, 500);
        ASSERT_TRUE(root->IsLeaf());
        EXPECT_EQ(static_cast<size_t>(c.trees), root->instances.size());
        // The database receives the tree in both cases; a refusal by AddLastTree concerns the leaf
        // alone.
        Plant(0.3F, 0.3F);
        EXPECT_EQ(c.accepted, TreeBinaryTreeBuilder::AddLastTree(*root, kOrigin, kSize, 500));
        EXPECT_EQ(1000u, root->instances.size()) << "a full leaf keeps what it had";
    }
}

// A root strictly in front of the plane goes left; one behind or exactly on it goes right. With
// the terrain at x -400 the plane is at world x 100: 0.6 becomes 200 and goes left, 0.4 becomes 0
// and goes right.
TEST_F(TreeBinaryTreeTest, APlantedTreeGoesToTheSideOfEachPlaneItsRootLiesOn)
{
    struct Case
    {
        const char* what;
        Vector3f terrainPosition;
        float x;
        bool left;
    };
    const Case cases[] = {
        {"beyond the plane", kOrigin, 0.75F, true},
        {"behind the plane", kOrigin, 0.25F, false},
        {"exactly on the plane", kOrigin, 0.5F, false},
        {"off the origin, beyond", Vector3f(-400, 10, 250), 0.6F, true},
        {"off the origin, behind", Vector3f(-400, 10, 250), 0.4F, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two rows at x 0.25 and 0.75 (exact in binary): the plane lies exactly at x 0.5.
        Trees().GetInstances().clear();
        // 501 trees force one split, 251 in the row at 0.25 and 250 in the row at 0.75, so both
        // children have room for another tree.
        for (int i = 0; i < 501; ++i)
            Plant(i % 2 == 0 ? 0.25F : 0.75F, 0.5F);
        auto root = TreeBinaryTreeBuilder::Build(Trees(), c.terrainPosition, kSize, 500);
        ASSERT_FALSE(root->IsLeaf());
        ASSERT_EQ(-(c.terrainPosition.x + 500.0F), root->plane.distance);
        // The rows lie at z 0.5, so z 0.9 falls outside the existing bounds and they have to grow.
        Plant(c.x, 0.9F);
        ASSERT_TRUE(TreeBinaryTreeBuilder::AddLastTree(*root, c.terrainPosition, kSize, 500));
        const TreeBinaryTree* leaf = LeafOfLast(*root, static_cast<int>(Trees().GetInstances().size()) - 1);
        EXPECT_EQ(c.left ? root->left.get() : root->right.get(), leaf);
        // Every node on the way grew around the new tree's root.
        const Vector3f world =
            TreeBinaryTreeBuilder::WorldRoot(Trees().GetInstances().back(), c.terrainPosition, kSize);
        EXPECT_GE(root->bounds.GetCenter().z + root->bounds.GetExtent().z, world.z - 1e-3F);
        EXPECT_GE(leaf->bounds.GetCenter().z + leaf->bounds.GetExtent().z, world.z - 1e-3F);
    }
}

TEST_F(TreeBinaryTreeTest, PlantingIntoADrawnLeafDropsItsBillboardMesh)
{
    PlantAlongX(10);
    auto root = TreeBinaryTreeBuilder::Build(Trees(), kOrigin, kSize, 500);
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->Reset();
    // The ID is read while the mesh is alive, since the pointer must not be followed after
    // AddLastTree. A null lookup by ID then shows that the mesh was destroyed and not merely
    // unlinked.
    const int meshID = mesh->GetInstanceID();
    root->mesh = mesh;
    // The state and the sector start different from the 0 and -1 expected afterwards, so a missing
    // reset is noticed.
    root->batchState = 1;
    root->sortSector = 4;
    Plant(0.5F, 0.5F);
    ASSERT_TRUE(TreeBinaryTreeBuilder::AddLastTree(*root, kOrigin, kSize, 500));
    EXPECT_EQ(nullptr, root->mesh);
    EXPECT_EQ(nullptr, Object::IDToPointer(meshID));
    EXPECT_EQ(0, root->batchState);
    EXPECT_EQ(-1, root->sortSector);
    EXPECT_EQ(11u, root->instances.size());
}

TEST_F(TreeBinaryTreeTest, BoundsHoldTheScaledMeshesAndTheFirstRootOfAFloatingMesh)
{
    // The mesh floats above its root, and its half-sizes in x and z differ, so swapped axes would
    // show in the extents.
    Trees().GetPrototypes()[0].bounds = AABB(Vector3f(0, 5, 0), Vector3f(1, 1, 2));
    Plant(0.5F, 0.5F);
    // The width scale applies to x and z, the height scale to y: the half-sizes 1 and 2 become 2
    // and 4.
    Trees().GetInstances()[0].widthScale = 2;
    Trees().GetInstances()[0].heightScale = 3;
    auto root = TreeBinaryTreeBuilder::Build(Trees(), Vector3f(10, 20, 30), kSize, 500);
    const AABB& b = root->bounds;
    // Root (510, 20, 530); mesh y 4..6 times 3 is 12..18 above it, but the root itself is held.
    EXPECT_FLOAT_EQ(510, b.GetCenter().x);
    EXPECT_FLOAT_EQ(2, b.GetExtent().x);
    EXPECT_FLOAT_EQ(4, b.GetExtent().z);
    EXPECT_FLOAT_EQ(20, b.GetCenter().y - b.GetExtent().y);
    // The top is the root's 20 plus 6 * 3.
    EXPECT_FLOAT_EQ(38, b.GetCenter().y + b.GetExtent().y);
}

TEST_F(TreeBinaryTreeTest, AnEmptyDatabaseGivesOneEmptyLeafThatTakesTheFirstTree)
{
    auto root = TreeBinaryTreeBuilder::Build(Trees(), kOrigin, kSize, 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_TRUE(root->instances.empty());
    Plant(0.25F, 0.75F);
    ASSERT_TRUE(TreeBinaryTreeBuilder::AddLastTree(*root, kOrigin, kSize, 500));
    EXPECT_EQ(std::vector<int>{0}, root->instances);
    // A box that still included the origin would reach from 0 to 251 and have its centre near 125
    // instead of 250.
    EXPECT_FLOAT_EQ(250, root->bounds.GetCenter().x);
    EXPECT_FLOAT_EQ(1, root->bounds.GetExtent().x) << "bounds made afresh around the one tree";
}
} // namespace
