#pragma once
// The space partition a tree renderer sorts the terrain's trees into: two children per node split
// by a vertical plane across the longer horizontal side of the trees' roots, the trees kept in the
// leaves (the batches). A leaf far enough away is drawn as one billboard mesh; the renderer walks
// the nodes far side first and culls whole subtrees by their bounds. Everything is in world space:
// a tree's root is its normalized position times the terrain size plus the terrain's position.
#include <memory>
#include <vector>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TreeDatabase.h"

class Mesh;

class TreeBinaryTree
{
public:
    explicit TreeBinaryTree(TreeDatabase& database) : m_Database(&database) {}
    ~TreeBinaryTree();
    TreeBinaryTree(const TreeBinaryTree&) = delete;
    TreeBinaryTree& operator=(const TreeBinaryTree&) = delete;

    bool IsLeaf() const { return left == nullptr && right == nullptr; }
    TreeDatabase& GetDatabase() const { return *m_Database; }
    // Destroys the billboard mesh (and its further pieces), if any.
    void DestroyMesh();

    std::vector<int> instances; // into the database's instances; empty in interior nodes
    AABB bounds = AABB(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));
    Mesh* mesh = nullptr;                  // the leaf's billboard mesh, owned
    std::vector<Mesh*> moreMeshes;         // further pieces of a leaf of more trees than one mesh holds, owned
    int sortSector = 0;                    // the view sector the mesh's quads are ordered for; -1 forces a reorder
    int visibleSortSector = 0;             // the view sector of the current render
    int batchState = 0;                    // 0 no mesh, 1 drawn in this render, -1 drawn in the previous one only
    Plane plane;                           // the splitting plane of an interior node
    std::unique_ptr<TreeBinaryTree> left;  // the positive side of the plane
    std::unique_ptr<TreeBinaryTree> right; // on the plane or behind it

private:
    TreeDatabase* m_Database;
};

class TreeBinaryTreeBuilder
{
public:
    // A root over every instance, split until no leaf holds more than `maxTreesPerLeaf` trees
    // (trees standing on one spot stay together however many).
    static std::unique_ptr<TreeBinaryTree> Build(TreeDatabase& database, const Vector3f& terrainPosition,
                                                 const Vector3f& terrainSize, int maxTreesPerLeaf);
    // Puts the database's last instance into the leaf it belongs to; false when that leaf already
    // holds twice the split size (the caller builds a new tree).
    static bool AddLastTree(TreeBinaryTree& root, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                            int maxTreesPerLeaf);
    static void Split(TreeBinaryTree& node, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                      int maxTreesPerLeaf);

    // The box around the listed trees' meshes (the list must not be empty).
    static AABB CalculateBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                                const std::vector<TreeDatabase::Prototype>& prototypes, const Vector3f& terrainPosition,
                                const Vector3f& terrainSize);
    // Grows the box by the tree's scaled mesh bounds around its root.
    static void EncapsulateBounds(AABB& box, const TreeInstance& instance,
                                  const std::vector<TreeDatabase::Prototype>& prototypes,
                                  const Vector3f& terrainPosition, const Vector3f& terrainSize);
    // The box around the listed trees' roots (the list must not be empty).
    static AABB CalculatePosBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                                   const Vector3f& terrainPosition, const Vector3f& terrainSize);
    static Vector3f WorldRoot(const TreeInstance& instance, const Vector3f& terrainPosition,
                              const Vector3f& terrainSize);
};
