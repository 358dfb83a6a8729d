#pragma once
// The component base of every renderer that lives on a game object (mesh, skinned mesh, cloth,
// sprite, particle, trail and line renderers). It adds to BaseRenderer the stored state (materials,
// sub-mesh table, static batching, light probes, sorting), the renderer's node in the scene
// registry, the deferred update list and the became-visible and became-invisible notices.
//
// A renderer enters the registry only through UpdateRenderer, which runs from gRenderersToUpdate
// once before the cameras render. Transform and bounds changes only set flags and queue the node's
// box once; the first reader recomputes.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/KeptPPtrTarget.h"
#include "Runtime/BaseClasses/Tags.h" // GetSortingLayerValueFromUniqueID
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class LODGroup;
class Material;
class MaterialPropertyBlock;
class Transform;

class Renderer : public Component, public BaseRenderer
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Renderer, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    Renderer(MemLabelId label, ObjectCreationMode mode, RendererType type = kRendererUnknown);
    ~Renderer() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();
    // Empties gRenderersToUpdate and makes a fresh hidden identity transform (tests).
    static void ResetClassStateForTests();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void SmartReset() override;
    void SupportedMessagesDidChange(int mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // -- What culling and the loops ask (BaseRenderer) --------------------------------------
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    // Recomputes the local bounds; every concrete renderer fills it.
    virtual void UpdateLocalAABB() {}
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    PPtr<Material> GetMaterial(int slot) const final { return m_Materials[slot]; }
    Material* ResolveMaterial(int slot) const override;
    int GetSubsetIndex(int slot) const override;
    virtual void SetSubsetIndex(int slot, int subMesh);
    // Registers, refreshes or removes the scene node. Concrete renderers refresh their own data
    // first and call this one.
    virtual void UpdateRenderer();
    void NotifySceneHandleChange(int handle) override { m_SceneHandle = handle; }

    // -- Materials and sub-meshes ------------------------------------------------------------
    void SetMaterialCount(int count);
    // A slot below the material count.
    void SetMaterial(PPtr<Material> material, int slot);
    const std::vector<PPtr<Material>>& GetMaterialArray() const { return m_Materials; }
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void ClearSubsetIndices();
    // A non-empty table whose length differs from the material count is resized to it (new
    // entries draw their own slot).
    void HealSubsetIndices();
    // This renderer's own copy of a slot's material, made on first request.
    Material* GetAndAssignInstantiatedMaterial(int slot, bool allowOutsidePlay);
    // The renderer's own override block, made empty on first request. The caller recomputes the
    // hash after writing.
    MaterialPropertyBlock& GetPropertyBlockRememberToUpdateHash();

    // -- Placement ---------------------------------------------------------------------------
    // The statically batched renderer's root (or the hidden identity when it is gone), else the
    // game object's transform.
    Transform& GetTransform();
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    // The placement changes with the root: the transform is marked changed.
    void SetStaticBatchRoot(PPtr<Transform> root);
    // Sets the transform flag and queues the node's box.
    void TransformChanged(int changeMask);
    // Sets the bounds flag and queues the node's box (once).
    void BoundsChanged();
    void LayerMaskChanged();

    // -- Light probes and lightmaps ---------------------------------------------------------
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The anchor's world position when it resolves, else the centre of the bounds.
    Vector3f GetLightProbeInterpolationPosition(const AABB& worldBounds);
    int GetLastLightProbeTetIndex() const { return m_LastLightProbeTetIndex; }
    void SetLastLightProbeTetIndex(int index) { m_LastLightProbeTetIndex = index; }
    void SetLightmapIndexInt(int index) { SetLightmapIndexIntNoDirty(index); }

    // -- Sorting -----------------------------------------------------------------------------
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(uint32_t id);
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    int GetSortingLayer() const { return m_SortingLayer; }
    // 0 for the default layer, else the user id of the renderer's sorting layer.
    int GetSortingLayerUserID() const;

    // -- Registration and visibility ---------------------------------------------------------
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return m_Visible; }
    void SetVisible(bool visible);
    bool ShouldBeInScene() const;
    bool IsInScene() const { return m_SceneHandle != -1; }
    int GetSceneHandle() const { return m_SceneHandle; }
    bool IsInUpdateList() const { return m_RenderersListNode.IsInList(); }
    // Links to (front of) or unlinks from gRenderersToUpdate.
    void UpdateManagerState(bool needsUpdate);
    void RemoveFromScene();
    // Copies bounds, layer, cull-callback flag and LOD data into the registered node.
    void UpdateSceneHandle();
    void UpdateLODGroup();
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    // Set by the group that claims the renderer, cleared when it lets go.
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // Runs every queued renderer's UpdateRenderer, front to back.
    static void UpdateAllRenderersInternal();

protected:
    int m_SceneHandle = -1;
    ListNode<Renderer> m_RenderersListNode;
    std::vector<PPtr<Material>> m_Materials;
    // The first slots' materials as last resolved: every camera resolves them for every visible
    // renderer (one or two slots for most).
    static constexpr int kKeptMaterialSlots = 2;
    KeptPPtrTarget<Material> m_MaterialTargets[kKeptMaterialSlots];
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    MaterialPropertyBlock* m_PropertyBlock = nullptr;
    bool m_Enabled = true;
    bool m_Visible = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeTetIndex = -1;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayer = 0;
};

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Materials, "m_Materials");
        transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 0x1);
        transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
        return;
    }
    transfer.Transfer(m_Enabled, "m_Enabled", 0x1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    UInt8 lightmapIndex = m_LightmapIndex;
    transfer.Transfer(lightmapIndex, "m_LightmapIndex", 0x800001);
    m_LightmapIndex = lightmapIndex;
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", 0x800001);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 0x1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 0x1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 0x1);
    if (transfer.IsReading())
        m_SortingLayer = static_cast<int16_t>(GetSortingLayerValueFromUniqueID(static_cast<int>(m_SortingLayerID)));
    SInt16 order = m_SortingOrder;
    transfer.Transfer(order, "m_SortingOrder", 0x1);
    m_SortingOrder = order;
    transfer.Align();
}

// Sizes a game object to its visible geometry: the renderer's local bounds in the game object's
// space when it has an active, visible renderer, else its mesh filter's mesh bounds; false (and an
// empty box) when it has neither.
bool CalculateLocalAABB(GameObject& go, AABB* out);

void RegisterClass_Renderer();
