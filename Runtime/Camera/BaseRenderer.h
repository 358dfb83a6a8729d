#pragma once
// What culling, the render loops and batching know of every drawable: its type, its cached world
// placement and bounds, lightmap index and tiling, shadow flags, sorting data, an optional block of
// per-renderer property overrides, and the virtual operations that report materials, sub-meshes
// and layer and draw one sub-mesh (alone, or a run of queued instances of its type at once).
// A BaseRenderer is part of its Renderer component, or a one-frame renderer of its own.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

class BaseRenderer;
class ChannelAssigns;
class Material;
class MaterialPropertyBlock;
class Shader;

enum RendererType
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererLegacyParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererOneFrameMesh = 9,
};

// The renderer's cached placement. worldMatrix has any scale other than a uniform one taken out
// when transformType is not 0; invScale undoes the uniform scale it kept (1 when none).
struct TransformInfo
{
    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    AABB worldAABB{Vector3f::zero, Vector3f::zero};
    AABB localAABB{Vector3f::zero, Vector3f::zero};
    float invScale = 1.0F;
    int transformType = 0;
};

// Sorting layer value in the low 16 bits, sorting order in the high 16 bits, both read signed.
typedef uint32_t GlobalLayeringData;

inline GlobalLayeringData MakeGlobalLayeringData(int sortingLayer, int sortingOrder)
{
    return (static_cast<uint32_t>(static_cast<uint16_t>(sortingOrder)) << 16) |
           static_cast<uint32_t>(static_cast<uint16_t>(sortingLayer));
}
inline int GetGlobalSortingLayer(GlobalLayeringData data)
{
    return static_cast<int16_t>(data & 0xFFFFu);
}
inline int GetGlobalSortingOrder(GlobalLayeringData data)
{
    return static_cast<int16_t>(data >> 16);
}

// One queued draw of a batch: the world matrix, the renderer, the sub-mesh and the transform type.
struct BatchInstanceData
{
    Matrix4x4f xform;
    BaseRenderer* renderer = nullptr;
    int subsetIndex = 0;
    int xformType = 0;
};

class BaseRenderer
{
public:
    // Index 255 means no lightmap; 254 counts as lightmapped for shadow casting only.
    static constexpr uint8_t kNoLightmap = 255;
    static constexpr uint8_t kShadowsOnlyLightmap = 254;

    explicit BaseRenderer(RendererType type) : m_RendererType(static_cast<uint8_t>(type)) {}
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;
    virtual ~BaseRenderer() = default;

    // -- Drawing -------------------------------------------------------------------------------
    // Draws one sub-mesh with the pass already set up and the device's current world matrix.
    // Renderers whose area draws nothing yet draw nothing.
    virtual void Render(int subsetIndex, const ChannelAssigns& channels)
    {
        (void)subsetIndex;
        (void)channels;
    }
    // Draws a run of instances of this renderer's type (this renderer is the first), with one
    // channel assignment. The base draws them one by one.
    virtual void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);

    // -- What culling and the loops ask ------------------------------------------------------
    // Refreshes m_TransformInfo from the dirty flags; the caller clears the flags.
    virtual void UpdateTransformInfo() {}
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    // The layer (0..31) culling tests against the camera's mask.
    virtual int GetLayer() const { return 0; }
    // Added to the sort distance.
    virtual float GetSortingFudge() const { return 0.0F; }
    virtual int GetMaterialCount() const { return 0; }
    virtual PPtr<Material> GetMaterial(int slot) const
    {
        (void)slot;
        return PPtr<Material>();
    }
    // The material of a slot below the material count, resolved (null when it is gone).
    virtual Material* ResolveMaterial(int slot) const;
    // The sub-mesh a material slot draws; the slot itself by default.
    virtual int GetSubsetIndex(int slot) const { return slot; }
    // 0 when not statically batched.
    virtual int GetStaticBatchIndex() const { return 0; }
    // Small id of the drawn mesh, for sorting.
    virtual int GetMeshIDSmall() const { return 0; }
    virtual int GetDistanceSortPriority() const { return 0; }
    // The scene registry moved this renderer's node to another handle.
    virtual void NotifySceneHandleChange(int handle) { (void)handle; }

    // -- Placement -------------------------------------------------------------------------------
    // The world bounds, brought up to date first when the transform or bounds changed.
    void GetWorldAABB(AABB& out);
    // Brings the cached placement up to date (when dirty) and returns it.
    const TransformInfo& GetTransformInfo();
    // The cached placement as it stands (culling copies it after refreshing).
    const TransformInfo& GetCachedTransformInfo() const { return m_TransformInfo; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    void ClearDirtyFlags() { m_TransformDirty = m_BoundsDirty = false; }

    // -- Type and particle render mode -------------------------------------------------------
    RendererType GetRendererType() const { return static_cast<RendererType>(m_RendererType); }
    // Particle-system renderers: how their particles are drawn (4, meshes, is never batched).
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }

    // -- Lightmaps ---------------------------------------------------------------------------------
    int GetLightmapIndexInt() const { return m_LightmapIndex == kNoLightmap ? -1 : m_LightmapIndex; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    // -1 means none; 0..255 are stored as they are; anything else is reported and stored as none,
    // so that an out-of-range index never wraps into another lightmap.
    void SetLightmapIndexIntNoDirty(int index);
    bool IsLightmappedForRendering() const { return m_LightmapIndex < kShadowsOnlyLightmap; }
    bool IsLightmappedForShadows() const { return m_LightmapIndex != kNoLightmap; }
    const Vector4f& GetLightmapST() const { return m_LightmapTilingOffset; }
    void SetLightmapST(const Vector4f& st) { m_LightmapTilingOffset = st; }

    // -- Shadows, visibility, forward lights -------------------------------------------------
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool GetNeedsForwardLights() const { return m_NeedsForwardLights; }
    void SetNeedsForwardLights(bool needs) { m_NeedsForwardLights = needs; }

    // -- Property overrides and sorting -----------------------------------------------------
    const MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    // The hash of the override values (0 without a block); the render loops batch neighbours
    // only when their hashes are equal.
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // Recomputes the hash; whoever changes the block calls this afterwards.
    void ComputeCustomPropertiesHash();
    // Copies override values into the material for the properties its shader's fixed-function
    // state reads from the material (colours, floats, matrices; textures are skipped). The render
    // loops call it before setting a pass. The list is the shader's, over all its sub-shaders.
    void ApplyCustomProperties(Material& material, Shader* shader, int subShaderIndex) const;
    GlobalLayeringData GetGlobalLayeringData() const { return m_GlobalLayeringData; }
    void SetGlobalLayeringData(GlobalLayeringData data) { m_GlobalLayeringData = data; }

protected:
    Vector4f m_LightmapTilingOffset{1.0F, 1.0F, 0.0F, 0.0F};
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmap;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    bool m_NeedsForwardLights = false;
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr; // not owned
    uint32_t m_CustomPropertiesHash = 0;
    GlobalLayeringData m_GlobalLayeringData = 0;
    int m_RenderMode = 0;
};

// Makes the matrix the device's world matrix, with its transform type (normalization and mirror).
void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType);

// Draws each instance alone: its matrix, then its renderer's Render.
void RenderInstancesOneByOne(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);
