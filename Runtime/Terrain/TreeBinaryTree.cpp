/*
 * Partitions the terrain's trees from the top down. Build lists every instance index in the root,
 * and Split hands the indices on to two children until a leaf is small enough or its roots can't
 * be separated. AddLastTree later takes one appended tree down the same planes to a leaf. Nodes
 * store indices into the database's instance array, not trees, so they fit only as long as the
 * existing instances keep their places.
 */
#include "Runtime/Terrain/TreeBinaryTree.h"

#include <cmath>
#include <utility>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"

TreeBinaryTree::~TreeBinaryTree()
{
    DestroyMesh();
}

void TreeBinaryTree::DestroyMesh()
{
    // The pointer is nulled and the list cleared, so a second call, such as the destructor's after
    // AddLastTree dropped the mesh, finds nothing to destroy.
    if (mesh != nullptr)
        DestroySingleObject(mesh);
    mesh = nullptr;
    for (Mesh* piece : moreMeshes)
        DestroySingleObject(piece);
    moreMeshes.clear();
}

Vector3f TreeBinaryTreeBuilder::WorldRoot(const TreeInstance& instance, const Vector3f& terrainPosition,
                                          const Vector3f& terrainSize)
{
    // Per axis: a normalized x of 0.25 on a terrain 2000 wide placed at x = 100 gives 0.25 * 2000
    // + 100 = 600.
    return Vector3f(instance.position.x * terrainSize.x, instance.position.y * terrainSize.y,
                    instance.position.z * terrainSize.z) +
           terrainPosition;
}

void TreeBinaryTreeBuilder::EncapsulateBounds(AABB& box, const TreeInstance& instance,
                                              const std::vector<TreeDatabase::Prototype>& prototypes,
                                              const Vector3f& terrainPosition, const Vector3f& terrainSize)
{
    const Vector3f w = WorldRoot(instance, terrainPosition, terrainSize);
    // Without a valid prototype there are no mesh bounds to scale, so the tree counts as its root
    // point alone.
    if (instance.index < 0 || instance.index >= static_cast<int>(prototypes.size()))
    {
        box.Encapsulate(w);
        return;
    }
    const AABB& mesh = prototypes[static_cast<size_t>(instance.index)].bounds;
    const Vector3f& c = mesh.GetCenter();
    const Vector3f& e = mesh.GetExtent();
    const float ws = instance.widthScale;
    const float hs = instance.heightScale;
    // Two opposite corners are enough for an axis-aligned box. With centre y 5, extent y 5 and
    // height scale 2, they lie at 0 and 20 above the root.
    box.Encapsulate(w + Vector3f(ws * (c.x - e.x), hs * (c.y - e.y), ws * (c.z - e.z)));
    box.Encapsulate(w + Vector3f(ws * (c.x + e.x), hs * (c.y + e.y), ws * (c.z + e.z)));
}

AABB TreeBinaryTreeBuilder::CalculateBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                                            const std::vector<TreeDatabase::Prototype>& prototypes,
                                            const Vector3f& terrainPosition, const Vector3f& terrainSize)
{
    // Starts as a point at the first root; a box started at the origin would always stretch back
    // to it. Reading front() is why the list must not be empty.
    AABB box(WorldRoot(instances[static_cast<size_t>(indices.front())], terrainPosition, terrainSize),
             Vector3f(0.0F, 0.0F, 0.0F));
    for (int i : indices)
        EncapsulateBounds(box, instances[static_cast<size_t>(i)], prototypes, terrainPosition, terrainSize);
    return box;
}

AABB TreeBinaryTreeBuilder::CalculatePosBounds(const std::vector<TreeInstance>& instances,
                                               const std::vector<int>& indices, const Vector3f& terrainPosition,
                                               const Vector3f& terrainSize)
{
    AABB box(WorldRoot(instances[static_cast<size_t>(indices.front())], terrainPosition, terrainSize),
             Vector3f(0.0F, 0.0F, 0.0F));
    for (int i : indices)
        box.Encapsulate(WorldRoot(instances[static_cast<size_t>(i)], terrainPosition, terrainSize));
    return box;
}

std::unique_ptr<TreeBinaryTree> TreeBinaryTreeBuilder::Build(TreeDatabase& database, const Vector3f& terrainPosition,
                                                             const Vector3f& terrainSize, int maxTreesPerLeaf)
{
    auto root = std::make_unique<TreeBinaryTree>(database);
    const size_t count = database.GetInstances().size();
    root->instances.resize(count);
    for (size_t i = 0; i < count; ++i)
        root->instances[i] = static_cast<int>(i);
    Split(*root, terrainPosition, terrainSize, maxTreesPerLeaf);
    return root;
}

void TreeBinaryTreeBuilder::Split(TreeBinaryTree& node, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                                  int maxTreesPerLeaf)
{
    // A root over no trees stays a leaf with its default box at the origin; AddLastTree replaces
    // that box with the first tree.
    if (node.instances.empty())
        return;
    const std::vector<TreeInstance>& instances = node.GetDatabase().GetInstances();
    // Set before the leaf test, so interior nodes get bounds as well and whole subtrees can be
    // culled.
    node.bounds =
        CalculateBounds(instances, node.instances, node.GetDatabase().GetPrototypes(), terrainPosition, terrainSize);
    if (static_cast<int>(node.instances.size()) <= maxTreesPerLeaf)
        return;
    // The plane is placed by the roots and not by the mesh boxes, since the roots are what gets
    // sorted to its sides.
    const AABB roots = CalculatePosBounds(instances, node.instances, terrainPosition, terrainSize);
    const Vector3f& extent = roots.GetExtent();
    // All roots stand on one vertical line, which no vertical plane can divide, so the leaf keeps
    // them even above the limit.
    if (std::fabs(extent.x) < 1e-6F && std::fabs(extent.z) < 1e-6F)
        return;
    const Vector3f axis = extent.x > extent.z ? Vector3f(1.0F, 0.0F, 0.0F) : Vector3f(0.0F, 0.0F, 1.0F);
    // Roots from x = 100 to 300 have their centre at 200, so the distance is -200. A root at 250
    // gives 50 and goes to the positive side; one at exactly 200 gives 0 and goes to the negative
    // side.
    const Plane plane(axis, -Dot(axis, roots.GetCenter()));
    std::vector<int> positive;
    std::vector<int> negative;
    for (int i : node.instances)
    {
        const Vector3f root = WorldRoot(instances[static_cast<size_t>(i)], terrainPosition, terrainSize);
        (plane.distance + Dot(plane.normal, root) > 0.0F ? positive : negative).push_back(i);
    }
    // Rounding can put the centre level with the outermost roots, leaving one side empty.
    // Splitting on would then recurse with the same list without end.
    if (positive.empty() || negative.empty())
        return;
    node.plane = plane;
    node.instances.clear();
    node.left = std::make_unique<TreeBinaryTree>(node.GetDatabase());
    node.left->instances = std::move(positive);
    node.right = std::make_unique<TreeBinaryTree>(node.GetDatabase());
    node.right->instances = std::move(negative);
    Split(*node.left, terrainPosition, terrainSize, maxTreesPerLeaf);
    Split(*node.right, terrainPosition, terrainSize, maxTreesPerLeaf);
}

// The tree must already be the last element of the database's instances. On false it is in no
// leaf, although the bounds along its path have grown and the leaf's mesh may be gone.
bool TreeBinaryTreeBuilder::AddLastTree(TreeBinaryTree& root, const Vector3f& terrainPosition,
                                        const Vector3f& terrainSize, int maxTreesPerLeaf)
{
    TreeDatabase& database = root.GetDatabase();
    const std::vector<TreeInstance>& instances = database.GetInstances();
    if (instances.empty())
        return false;
    const int last = static_cast<int>(instances.size()) - 1;
    const TreeInstance& tree = instances.back();
    const std::vector<TreeDatabase::Prototype>& prototypes = database.GetPrototypes();
    const Vector3f world = WorldRoot(tree, terrainPosition, terrainSize);
    TreeBinaryTree* node = &root;
    for (;;)
    {
        // Each node on the path grows, because a subtree culled by bounds too small for the new
        // tree would hide it.
        EncapsulateBounds(node->bounds, tree, prototypes, terrainPosition, terrainSize);
        if (node->IsLeaf())
            break;
        // Must match the test in Split, including the strict comparison that sends a root on the
        // plane to the right child.
        node = node->plane.distance + Dot(node->plane.normal, world) > 0.0F ? node->left.get() : node->right.get();
    }
    node->sortSector = -1;
    // The billboard mesh was made without the new tree, so it is destroyed and the state returns
    // to "no mesh".
    if (node->batchState != 0)
    {
        node->batchState = 0;
        node->DestroyMesh();
    }
    // Split makes no empty children, so this is the root of a build over no trees. Its box still
    // reaches back to the origin and is computed afresh.
    if (node->instances.empty())
    {
        node->instances.push_back(last);
        node->bounds = CalculateBounds(instances, node->instances, prototypes, terrainPosition, terrainSize);
        return true;
    }
    // Leaves aren't split here but may fill to twice the limit: with 50 trees per leaf, the 100th
    // is still accepted and the 101st refused.
    if (static_cast<int>(node->instances.size()) >= 2 * maxTreesPerLeaf)
        return false;
    node->instances.push_back(last);
    EncapsulateBounds(node->bounds, tree, prototypes, terrainPosition, terrainSize);
    return true;
}
