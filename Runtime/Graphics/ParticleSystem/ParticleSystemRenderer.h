#pragma once
// The renderer component of a module-based particle system. It draws the particles of the
// system on its game object together with those of every descendant system that has no renderer
// of its own (one combined set, in world space), sorted when asked, as quads in chunks of the
// device's dynamic vertex buffer or as up to four meshes. The render loops reach it one renderer
// at a time (Render) or through the batch renderer (RenderBatch -> RenderMultiple), where
// renderers whose totals fit one chunk share one chunk and one draw.
//
//   settings:    ParticleSystemRendererData (ParticleSystemGeometry.h), stored and clamped here;
//   mesh cache:  the usable meshes of m_Mesh..m_Mesh3 packed from slot 0, each with its triangle
//                list and a user link, so a deleted mesh leaves the cache;
//   bounds:      the local box the particle system hands over once a frame (Update).
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGeometry.h"

#include <cstdint> // uint16_t
#include <vector>

class Mesh;
class ParticleSystem;

// A particle's place in a sort: its index and its signed key.
struct ParticleSort
{
    int index;
    int key;
};

class ParticleSystemRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleSystemRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    // -- Drawing -------------------------------------------------------------------------------
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels) override
    {
        RenderMultiple(instances, count, channels);
    }
    // Draws a run of particle renderers: consecutive ones whose totals stay within one quads
    // chunk share it.
    static void RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);
    float GetSortingFudge() const override { return m_Data.sortingFudge; }

    // -- Visibility and bounds -----------------------------------------------------------------
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateRenderer() override;
    void UpdateLocalAABB() override;
    // The world box uses the transform's position and rotation only: particles ignore its scale.
    void UpdateTransformInfo() override;
    void GetLocalAABB(AABB& out) const { out = m_LocalSpaceAABB; }
    void GetWorldAABB(AABB& out);
    // The particle system's end-of-frame bounds, in this renderer's local frame.
    void Update(const AABB& bounds);

    // -- The walks over the rendered descendants ------------------------------------------------
    // Grows bounds by the box of system and of its rendered descendants, each in this renderer's
    // local frame; the root's box replaces what bounds held.
    void CombineBoundsRec(ParticleSystem& system, MinMaxAABB& bounds, bool isRoot);
    static void CalculateTotalParticleCount(size_t& count, ParticleSystem& system, bool isRoot);
    static void CombineParticleBuffersRec(size_t& offset, ParticleSystemParticles& buffer,
                                          ParticleSystemParticlesTempData& tempData, ParticleSystem& system,
                                          bool isRoot, bool withAxes);
    static void SetUsesAxisOfRotationRec(ParticleSystem& system, bool isRoot);

    // Sorts the particles in place by sortMode (1 view depth along matrix, 2 youngest first,
    // 3 oldest first); the temporary data moves along when withTempData is set.
    static void Sort(const Matrix4x4f& matrix, ParticleSystemParticles& ps, int sortMode,
                     ParticleSystemParticlesTempData* tempData, bool withTempData);

    // -- Settings and meshes --------------------------------------------------------------------
    const ParticleSystemRendererData& GetData() const { return m_Data; }
    int GetRenderModeSetting() const { return m_Data.renderMode; }
    void SetRenderModeSetting(int mode);
    void SetSortMode(int mode) { m_Data.sortMode = mode; }
    void SetMaxParticleSize(float size) { m_Data.maxParticleSize = size; }
    void SetCameraVelocityScale(float scale) { m_Data.cameraVelocityScale = scale; }
    void SetVelocityScale(float scale) { m_Data.velocityScale = scale; }
    void SetLengthScale(float scale) { m_Data.lengthScale = scale; }
    void SetSortingFudge(float fudge) { m_Data.sortingFudge = fudge; }
    void SetNormalDirection(float direction) { m_Data.normalDirection = direction; }
    // Slot 0..3 of m_Mesh..m_Mesh3; the cache follows at the next AwakeFromLoad.
    void SetMesh(int slot, PPtr<Mesh> mesh) { m_Mesh[slot] = mesh; }
    PPtr<Mesh> GetMesh(int slot) const { return m_Mesh[slot]; }
    // The packed cache: slot k's mesh (null when empty) and its triangle list.
    Mesh* GetCachedMesh(int slot) const { return m_CachedMesh[slot]; }
    const std::vector<uint16_t>& GetCachedIndices(int slot) const { return m_CachedIndexBuffer[slot]; }
    // The usable meshes: cached slots from 0 while each has vertices and triangles.
    int GetUsableMeshCount() const;
    void OnDidDeleteMesh(Mesh* mesh);

private:
    // NaN or negative max particle size to 0, normal direction to [0, 1].
    void ClampSettings();
    void UpdateCachedMesh();
    void RenderInternal(ParticleSystem& system, const ChannelAssigns& channels, ParticleSystemVertex* vertexMemory,
                        size_t totalCount);
    void DrawMeshParticles(const ParticleSystemGeomConstInputData& constData, const ParticleSystemParticles& ps,
                           const ParticleSystemParticlesTempData& temp, const Matrix4x4f& systemMatrix,
                           const Matrix4x4f& view, const ChannelAssigns& channels);
    static void RenderBatchRun(const BatchInstanceData* instances, size_t n, size_t total,
                               const ChannelAssigns& channels);
    // The local-to-world of this renderer's transform without scale.
    Matrix4x4f RendererMatrixNoScale();

    ParticleSystemRendererData m_Data;
    Mesh* m_CachedMesh[kMaxParticleMeshes] = {};
    ListNode<Object> m_MeshNodes[kMaxParticleMeshes];
    std::vector<uint16_t> m_CachedIndexBuffer[kMaxParticleMeshes];
    PPtr<Mesh> m_Mesh[kMaxParticleMeshes];
    AABB m_LocalSpaceAABB{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    // The quads' sines and cosines of the last draw, by place in the drawn buffer.
    ParticleRotationCache m_Rotations;
};

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Mesh[0], "m_Mesh");
        transfer.Transfer(m_Mesh[1], "m_Mesh1");
        transfer.Transfer(m_Mesh[2], "m_Mesh2");
        transfer.Transfer(m_Mesh[3], "m_Mesh3");
        return;
    }
    transfer.Transfer(m_Data.renderMode, "m_RenderMode");
    transfer.Transfer(m_Data.maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_Data.cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_Data.velocityScale, "m_VelocityScale");
    transfer.Transfer(m_Data.lengthScale, "m_LengthScale");
    transfer.Transfer(m_Data.sortingFudge, "m_SortingFudge");
    transfer.Transfer(m_Data.normalDirection, "m_NormalDirection");
    // Stored after the normal direction, although it follows the render mode in the settings.
    transfer.Transfer(m_Data.sortMode, "m_SortMode");
    transfer.Transfer(m_Mesh[0], "m_Mesh");
    transfer.Transfer(m_Mesh[1], "m_Mesh1");
    transfer.Transfer(m_Mesh[2], "m_Mesh2");
    transfer.Transfer(m_Mesh[3], "m_Mesh3");
    if (transfer.IsReading())
    {
        // Stored values are clamped as they are read; the loading path asks for no repair.
        ClampSettings();
        SetRenderMode(m_Data.renderMode);
    }
}

void RegisterClass_ParticleSystemRenderer();
