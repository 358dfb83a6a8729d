#pragma once
// The collider that makes a terrain solid: a height-field shape on the heightmap's shared
// physics height field, plus, when asked, one static capsule actor per planted tree. It reaches
// the heightmap only through the terrain interface, so the physics module works without the
// terrain module. The terrain collider ignores its transform's rotation and scale; a move moves
// the height field but not the tree capsules, which are placed once per build.
#include <vector>

#include "Runtime/Dynamics/Collider.h"

class NxShape;
class TerrainData;

class TerrainCollider : public Collider
{
    REGISTER_DERIVED_CLASS(TerrainCollider, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    TerrainCollider(MemLabelId label, ObjectCreationMode mode);
    // Unlinks from the heightmap's list before the base lets go of the shape.
    ~TerrainCollider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    bool SupportsMaterial() const override { return false; }
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override {}
    // The base's clean-up, then the tree actors, then the heightmap's list.
    void Cleanup() override;
    void TransformChanged(int mask) override;
    // The identity rotation at the transform's world position.
    void FetchPoseFromTransform() override;

    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    // Stores and rebuilds only when the reference changes.
    void SetTerrainData(PPtr<TerrainData> terrainData);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    // The first shape of each tree actor of the last build.
    const std::vector<NxShape*>& GetTreeShapes() const { return m_TreeShapes; }
    bool IsInHeightmapList() const { return m_Node.IsInList(); }

private:
    void CreateTrees();
    void ReleaseTrees();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders;
    std::vector<NxShape*> m_TreeShapes;
    ListNode<TerrainCollider> m_Node;
};

template <class TransferFunction> void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

void RegisterClass_TerrainCollider();
