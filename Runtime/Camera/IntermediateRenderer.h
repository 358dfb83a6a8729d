#pragma once
// One-frame renderers: a drawable with a fixed matrix, one material and one sub-mesh that lives
// for one frame without a game object. They sit in one-frame lists (the scene's, drawn by every
// camera, and each camera's own, drawn by that camera only), which culling reads as two extra
// renderer groups and which are emptied, destroying their renderers, once per frame. A renderer
// links itself into its asset's users list so that a deleted asset leaves no dangling pointer.
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/IntermediateUsers.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

class IntermediateRenderer : public BaseRenderer, public IntermediateUser
{
public:
    explicit IntermediateRenderer(RendererType type) : BaseRenderer(type) {}
    // Clears the visible flag and leaves the users list; the embedded block frees its storage.
    ~IntermediateRenderer() override;

    // Material, layer (0..31, else 0), shadow flags and the fixed placement; the renderer counts
    // as visible at once and its dirty flags are cleared.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    float GetSortingFudge() const override { return 0.0F; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return m_Material; }
    int GetStaticBatchIndex() const override { return 0; }
    int GetMeshIDSmall() const override { return 0; }
    int GetDistanceSortPriority() const override { return 0; }
    unsigned GetLayerMask() const { return 1u << m_Layer; }

    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetBoundsChanged() {}
    virtual void UpdateAABB() {}
    void OnAssetNotify(IntermediateNotify notify) override;

    // The block a caller copies its overrides into before pointing the custom properties at it.
    MaterialPropertyBlock& GetPropertyBlock() { return m_Properties; }
    // Points the overrides at a block (this renderer's own or one that outlives the frame) and
    // recomputes their hash; null drops them.
    void SetCustomProperties(MaterialPropertyBlock* block);

protected:
    PPtr<Material> m_Material;
    MaterialPropertyBlock m_Properties;
    int m_Layer = 0;
};
