/*
 * Draws a game object's mesh, alone or batched with others, and keeps a pre-scaled copy of it for
 * non-uniform scales. Messages from the transform and the mesh only set dirty flags and report
 * changed bounds; the copy is brought up to date when GetMeshUsedForRendering is next called.
 * RenderMultiple walks a queue of instances, cuts it into static runs, dynamic runs and single
 * draws, and resolves each instance through that same method. Single drawing is also the fallback
 * when a run is too short or the device has no chunk.
 */
#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include <algorithm>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuildSettings.h" // read through the manager context: no link to the player
#include "Runtime/Shaders/VBO.h"

IMPLEMENT_CLASS_HAS_INIT(MeshRenderer)

namespace
{
// Bit of the "OnTransformChanged" mask set when the scale changed.
const int kScaleChangedBit = 8;
// A dynamic run stays below this many vertices (16-bit indices) and within this many indices.
const size_t kDynamicRunVertexLimit = 65536;
// The first member must stay below this number, while later members may bring the total exactly up
// to it.
const size_t kDynamicRunIndexLimit = 32000;
// The scaled copy is rebuilt when an element of the scale matrix moves by more than this.
const float kScaleMatrixEpsilon = 0.00001F;
const int kUniformScaleBit = static_cast<int>(TransformType::UniformScale);
const int kNonUniformScaleBit = static_cast<int>(TransformType::NonUniformScale);

// The cast is unchecked, so the queue given to RenderMultiple must hold mesh renderers only.
MeshRenderer& RendererOf(const BatchInstanceData& instance)
{
    return *static_cast<MeshRenderer*>(instance.renderer);
}

// Sub-mesh `subsetIndex` clamped to the last one, as drawing clamps it.
const SubMesh& ClampedSubMesh(const Mesh& mesh, int subsetIndex)
{
    // With 3 sub-meshes, index 5 and index -1 both give sub-mesh 2. The mesh must have at least
    // one sub-mesh, which Resolve and UpdateLocalAABB check before they call this.
    const int last = mesh.GetSubMeshCount() - 1;
    return mesh.GetSubMesh(subsetIndex < 0 || subsetIndex > last ? last : subsetIndex);
}

// What one queued instance draws with; resolved once per instance of a run.
struct InstanceDraw
{
    // The three pointers are borrowed from the renderer and its mesh, not owned.
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
    const SubMesh* subMesh = nullptr;
    // The channels that are both asked for and present in the vertex buffer: a mask of 1011
    // against a buffer with 0011 leaves 0011.
    uint32_t activeChannels = 0;
    // Zero means the renderer is not part of a static batch.
    int staticBatchIndex = 0;
};

// False when the instance has no mesh, no sub-mesh or no vertex buffer: it draws nothing.
bool Resolve(const BatchInstanceData& instance, uint32_t channelMask, InstanceDraw& out)
{
    MeshRenderer& renderer = RendererOf(instance);
    // This call may rebuild the renderer's scaled copy, so resolving an instance is more than a
    // lookup.
    out.mesh = renderer.GetMeshUsedForRendering();
    if (out.mesh == nullptr || out.mesh->GetSubMeshCount() == 0)
        return false;
    out.vbo = out.mesh->GetSharedVBO(channelMask);
    if (out.vbo == nullptr)
        return false;
    out.activeChannels = channelMask & out.mesh->GetVBOChannels();
    out.staticBatchIndex = renderer.GetStaticBatchIndex();
    out.subMesh = &ClampedSubMesh(*out.mesh, instance.subsetIndex);
    return true;
}

bool IsDynamicBatchingEnabled()
{
    // A player without build settings batches, as the settings' default does.
    const Object* settings = GetManagerPtrFromContext(ManagerContext::kBuildSettings);
    return settings == nullptr || static_cast<const BuildSettings*>(settings)->enableDynamicBatching;
}

// Draws instances [first, end) alone, each with its own matrix.
void DrawOneByOne(const BatchInstanceData* instances, size_t first, size_t end, const ChannelAssigns& channels,
                  uint32_t channelMask, const MaterialPropertyBlock* properties, float inverseScale)
{
    GfxDevice& device = GetGfxDevice();
    for (size_t i = first; i < end; ++i)
    {
        InstanceDraw draw;
        if (!Resolve(instances[i], channelMask, draw))
            continue;
        if (properties != nullptr)
            device.SetMaterialProperties(*properties);
        // Set for each draw, because a dynamic run drawn earlier in the same queue leaves the
        // device's inverse scale at 1.
        device.SetInverseScale(inverseScale);
        SetupObjectMatrix(instances[i].xform, instances[i].xformType);
        DrawUtil::DrawVBOMeshRaw(*draw.vbo, *draw.mesh, channels, instances[i].subsetIndex,
                                 draw.mesh->GetVBOChannels());
    }
}

// The end of the static run starting at `first`: members share the combined mesh, its buffer,
// the transform type, topology and channels, and their indices fit the device's static buffer.
size_t StaticRunEnd(const BatchInstanceData* instances, size_t first, size_t count, uint32_t channelMask,
                    const InstanceDraw& head)
{
    const int topology = head.subMesh->topology;
    const bool strip = topology == kPrimitiveTriangleStrip;
    const size_t limit = GfxDevice::GetMaxStaticBatchIndices();
    // Joining strips costs extra indices: 1 is counted for the first strip and 3 for each later
    // one. Strips of 10 and 12 indices therefore total 11 + 15 = 26.
    size_t total = head.subMesh->indexCount + (strip ? 1 : 0);
    size_t end = first + 1;
    for (; end < count; ++end)
    {
        InstanceDraw draw;
        // Resolve stands before the tests that read its result, since a failed call leaves those
        // fields null. A member that draws nothing ends the run, and RenderMultiple then skips it
        // as the head of the next one.
        if (instances[end].xformType != instances[first].xformType || !Resolve(instances[end], channelMask, draw) ||
            draw.staticBatchIndex != head.staticBatchIndex || draw.subMesh->topology != topology ||
            draw.vbo != head.vbo || draw.activeChannels != head.activeChannels)
            break;
        const size_t added = draw.subMesh->indexCount + (strip ? 3 : 0);
        // Tested before adding, so the total of the accepted members stays within the limit. The
        // first member is not tested; if it is too large by itself, the run stays at one instance
        // and is drawn singly.
        if (total + added > limit)
            break;
        total += added;
    }
    return end;
}

void DrawStaticRun(const BatchInstanceData* instances, size_t first, size_t end, const ChannelAssigns& channels,
                   const InstanceDraw& head)
{
    GfxDevice& device = GetGfxDevice();
    Mesh& mesh = *head.mesh;
    IndexBufferData indices;
    mesh.GetIndexBufferData(indices);
    device.BeginStaticBatching(channels, static_cast<GfxPrimitiveType>(head.subMesh->topology));
    for (size_t i = first; i < end; ++i)
    {
        // Every member draws a sub-mesh of the one combined mesh.
        const SubMesh& sm = ClampedSubMesh(mesh, instances[i].subsetIndex);
        device.StaticBatchMesh(sm.firstVertex, sm.vertexCount, indices, sm.firstByte, sm.indexCount);
    }
    // One matrix, that of the first instance, serves the whole run.
    device.EndStaticBatching(*head.vbo, instances[first].xform, static_cast<TransformType>(instances[first].xformType),
                             static_cast<int>(mesh.GetVBOChannels()));
    // The fence is inserted after the draw, so it lies behind the mesh's use by this batch.
    mesh.SetRenderFence(device.InsertCPUFence());
}

// A dynamic run starting at `first` (which can batch): its end and vertex and index totals.
struct DynamicRun
{
    // One past the last member, so the run is the half-open range from first to end.
    size_t end = 0;
    size_t vertices = 0;
    size_t indices = 0;
};

DynamicRun DynamicRunFrom(const BatchInstanceData* instances, size_t first, size_t count, uint32_t channelMask,
                          const InstanceDraw& head, size_t headIndices)
{
    const int topology = head.subMesh->topology;
    const bool strip = topology == kPrimitiveTriangleStrip;
    DynamicRun run;
    run.vertices = head.subMesh->vertexCount;
    run.indices = headIndices;
    run.end = first + 1;
    for (; run.end < count; ++run.end)
    {
        const BatchInstanceData& instance = instances[run.end];
        // Renderers with subset indices belong to static batching and end the run.
        if (instance.xformType != instances[first].xformType || !RendererOf(instance).GetSubsetIndices().empty())
            break;
        InstanceDraw draw;
        if (!Resolve(instance, channelMask, draw) || draw.subMesh->topology != topology ||
            !MeshRenderer::CanUseDynamicBatching(*draw.mesh, channelMask, static_cast<int>(draw.subMesh->vertexCount)))
            break;
        // The new totals are worked out aside and stored only once the member is accepted, so
        // after a break the run describes exactly the members before its end. For strips of 100
        // and 50 indices the total is 101 + 53 = 154.
        const size_t vertices = run.vertices + draw.subMesh->vertexCount;
        const size_t indices = run.indices + draw.subMesh->indexCount + (strip ? 3 : 0);
        if (vertices >= kDynamicRunVertexLimit || indices > kDynamicRunIndexLimit ||
            draw.activeChannels != head.activeChannels)
            break;
        run.vertices = vertices;
        run.indices = indices;
    }
    return run;
}

// Transforms the run's meshes into one chunk and draws it; false when the device had no chunk.
bool DrawDynamicRun(const BatchInstanceData* instances, size_t first, const DynamicRun& run,
                    const ChannelAssigns& channels, uint32_t channelMask, const InstanceDraw& head)
{
    GfxDevice& device = GetGfxDevice();
    const GfxPrimitiveType topology = static_cast<GfxPrimitiveType>(head.subMesh->topology);
    // Read before any mesh is used: every mesh in the run is marked with this coming fence, which
    // InsertCPUFence issues after the draw. If no chunk is available the function returns before
    // marking a mesh.
    const unsigned fence = device.GetNextCPUFence();
    // The device sizes a strip member's indices for its joining and padding indices (3), while the
    // run counts 1 for the first member: the chunk gets the difference so no member is refused.
    const size_t stripAllowance = topology == kPrimitiveTriangleStrip ? 2 : 0;
    // For two strips of 10 indices the run counted 11 + 13 = 24, while the device sizes them at 13
    // + 13 = 26; the allowance of 2 closes that gap.
    if (!device.BeginDynamicBatching(channels, head.activeChannels, run.vertices, run.indices + stripAllowance,
                                     topology))
        return false;
    for (size_t i = first; i < run.end; ++i)
    {
        InstanceDraw draw;
        if (!Resolve(instances[i], channelMask, draw))
            continue;
        VertexBufferData vertices;
        // The first member's channels fit every member, because DynamicRunFrom ends the run where
        // the active channels differ.
        draw.mesh->GetVertexBufferData(vertices, head.activeChannels);
        IndexBufferData indices;
        draw.mesh->GetIndexBufferData(indices);
        draw.mesh->SetRenderFence(fence);
        device.DynamicBatchMesh(instances[i].xform, vertices, draw.subMesh->firstVertex, draw.subMesh->vertexCount,
                                indices, draw.subMesh->firstByte, draw.subMesh->indexCount);
    }
    // The batched vertices are in world space: a uniform scale is handed on as a non-uniform one,
    // so their normals are renormalized.
    int type = instances[run.end - 1].xformType;
    // Both scale bits are cleared before one is set, which leaves the other bits of the type as
    // they were.
    if ((type & kUniformScaleBit) != 0)
        type = (type & ~(kUniformScaleBit | kNonUniformScaleBit)) | kNonUniformScaleBit;
    // The members' matrices, scale included, have already been applied to the vertices, so no
    // scale is left to undo.
    device.SetInverseScale(1.0F);
    device.EndDynamicBatching(static_cast<TransformType>(type));
    device.InsertCPUFence();
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Messages and life

namespace
{
// The payload is read as an int, which matches the ClassID_int given when the handler is
// registered.
void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<MeshRenderer*>(receiver)->OnTransformChanged(data.GetData<int>());
}
void HandleDidModifyBounds(void* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshBoundsChanged();
}
void HandleDidDeleteMesh(void* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshDeleted();
}
void HandleDidModifyMesh(void* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshModified();
}
} // namespace

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode, kRendererMesh), m_MeshNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    FreeScaledMesh();
    // The node is a member of this object, so it must leave the mesh's user list before the
    // object's memory goes away.
    m_MeshNode.RemoveFromList();
}

void MeshRenderer::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(MeshRenderer), kTransformChanged, &HandleTransformChanged, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyBounds, &HandleDidModifyBounds, 0);
    GameObject::RegisterMessageHandler(ClassID(MeshRenderer), kDidDeleteMesh, &HandleDidDeleteMesh, 0);
    GameObject::RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyMesh, &HandleDidModifyMesh, 0);
    // The deferred path draws its lights as meshes, which this layer brings; it is installed with
    // the class that draws meshes.
    InstallPrePassRenderLoop();
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Picks up a mesh reference that was not set through SetSharedMesh, since drawing and bounds
    // use the cached pointer and not m_Mesh.
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int subsetIndex, int index)
{
    Super::SetSubsetIndex(subsetIndex, index);
    // Once subset indices are set, GetMeshUsedForRendering returns an existing copy without
    // checking it, so a copy left here would be drawn in place of the combined mesh.
    FreeScaledMesh();
}

void MeshRenderer::OnTransformChanged(int changeMask)
{
    // A mask of 9 contains the scale bit and a mask of 3 does not. Moves and rotations leave the
    // copy valid, because it holds only the scale.
    if ((changeMask & kScaleChangedBit) != 0)
        m_ScaledMeshDirty = true;
    TransformChanged(changeMask);
}

void MeshRenderer::OnMeshBoundsChanged()
{
    MarkPlacementChanged();
}

void MeshRenderer::OnMeshDeleted()
{
    // Clearing this pointer is enough to stop drawing, as GetMeshUsedForRendering tests it before
    // it looks at any scaled copy.
    m_CachedMesh = nullptr;
}

void MeshRenderer::OnMeshModified()
{
    // Both flags are needed: the dirty flag makes the next request check the copy, and this one
    // forces a rebuild even though the scale matrix is unchanged.
    m_MeshWasModified = true;
    m_ScaledMeshDirty = true;
    MarkPlacementChanged();
}

// The local box comes from the mesh, so a new or changed mesh alters the bounds even when the
// transform stays still.
void MeshRenderer::MarkPlacementChanged()
{
    m_TransformDirty = true;
    BoundsChanged();
}

// ---------------------------------------------------------------------------------------------
// The mesh and its scaled copy

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

// Resolves the reference to a plain pointer and, when it changed, resets all that was derived from
// the old mesh. Going from no mesh to a first one keeps the subset indices, so a mapping that is
// already in place survives the first resolve.
void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    if (mesh == m_CachedMesh)
        return;
    // A static-batch mapping names sub-meshes of the old combined mesh.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_ScaledMeshDirty = true;
    m_MeshWasModified = true;
    m_CachedMesh = mesh;
    MarkPlacementChanged();
    // The node is taken out of the old mesh's list before it joins the new one, so change messages
    // come from the current mesh.
    m_MeshNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshNode);
}

// Returns the cached mesh itself, or a copy with the non-uniform scale already applied to its
// vertices. The work is done only when the dirty flag is set; the result belongs to the renderer
// or the asset, and the caller must not free it.
Mesh* MeshRenderer::GetMeshUsedForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    // Statically batched renderers skip the scale check, because their mesh is a combined one
    // shared with others.
    if (!m_ScaledMeshDirty || !m_SubsetIndices.empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : m_CachedMesh;
    m_ScaledMeshDirty = false;

    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    Matrix4x4f world, scale;
    float uniformScale = 1.0F;
    const TransformType type =
        transform != nullptr ? transform->CalculateTransformMatrixDisableNonUniformScale(world, scale, uniformScale)
                             : TransformType::NoScale;
    // A copy is needed only for a non-uniform scale, and it can be made only while the source
    // vertices are still in memory.
    if (!IsNonUniformScaleTransform(type) || m_CachedMesh->GetVertexData().m_DataPtr == nullptr)
    {
        FreeScaledMesh();
        m_MeshWasModified = false;
        return m_CachedMesh;
    }
    // A change of an element from 2 to 2.000001 keeps the copy. The stored matrix is left as it
    // was built, so small changes add up against it until they pass the tolerance and cause a
    // rebuild.
    if (m_ScaledMesh != nullptr && !m_MeshWasModified &&
        CompareApproximately(m_ScaledMesh->matrix, scale, kScaleMatrixEpsilon))
        return m_ScaledMesh->mesh;
    if (m_ScaledMesh == nullptr)
    {
        // Made once and then refilled on later rebuilds. The renderer owns it, and FreeScaledMesh
        // destroys it; the hide flags keep it out of the editor's views and saved scenes.
        m_ScaledMesh = KESTO_NEW(ScaledMesh, kMemRenderer)();
        Mesh* copy = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        copy->Reset();
        copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        copy->SetHideFlags(kHideAndDontSave);
        m_ScaledMesh->mesh = copy;
    }
    m_MeshWasModified = false;
    m_ScaledMesh->matrix = scale;
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledMesh != nullptr)
    {
        // The mesh is destroyed first, while the structure that holds the only pointer to it still
        // exists.
        DestroySingleObject(m_ScaledMesh->mesh);
        KESTO_DELETE(m_ScaledMesh, kMemRenderer);
        m_ScaledMesh = nullptr;
    }
    m_ScaledMeshDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Bounds and ids

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB::zero;
        return;
    }
    if (m_SubsetIndices.empty())
    {
        // Taken from the original mesh and not from the scaled copy, so the box stays in unscaled
        // local space.
        local = m_CachedMesh->GetBounds();
        return;
    }
    // ClampedSubMesh needs at least one sub-mesh, so this test has to come before both calls
    // below.
    if (m_CachedMesh->GetSubMeshCount() == 0)
    {
        local = AABB::zero;
        return;
    }
    // Indices past the last sub-mesh are clamped, as drawing clamps them.
    const int materials = GetMaterialCount();
    if (materials <= 1)
    {
        local = ClampedSubMesh(*m_CachedMesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    // Starts empty and grows by both corners of each part: boxes spanning 0 to 1 and 3 to 4 on an
    // axis give 0 to 4.
    MinMaxAABB box;
    for (int i = 0; i < materials; ++i)
    {
        const AABB& part = ClampedSubMesh(*m_CachedMesh, GetSubsetIndex(i)).localAABB;
        box.Encapsulate(part.GetMin());
        box.Encapsulate(part.GetMax());
    }
    local = AABB(box);
}

int MeshRenderer::GetStaticBatchIndex() const
{
    // Renderers that share one combined mesh report the same number, which is what StaticRunEnd
    // compares to group them.
    return !m_SubsetIndices.empty() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshIDSmall() const
{
    return m_CachedMesh != nullptr ? static_cast<int>(m_CachedMesh->GetInternalID()) : 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMeshUsedForRendering();
    if (mesh == nullptr)
        return;
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(*properties);
    DrawUtil::DrawMeshRaw(channels, *mesh, subsetIndex);
}

bool MeshRenderer::CanUseDynamicBatching(const Mesh& mesh, uint32_t channelMask, int vertexCount)
{
    // A mesh that freed its vertices after upload has nothing to transform on the CPU.
    if (mesh.GetStreamCompression() != 0 || mesh.GetTotalndexCount() == 0 ||
        mesh.GetVertexData().m_DataPtr == nullptr || vertexCount > kDynamicBatchingMaxVertices)
        return false;
    // Limits total work, not just vertices: a mask of 1011 has 3 channels, so 100 vertices weigh
    // 300. The vertex limit tested above also keeps this product small.
    return vertexCount * __builtin_popcount(channelMask) <= kDynamicBatchingMaxAttributes;
}

void MeshRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    // Read once before the loop, because a dynamic run overwrites the device's inverse scale and
    // later single draws need the original value.
    const float inverseScale = device.GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecScale).w;
    // The first instance's overrides stand for the whole queue, so callers must group instances by
    // equal properties. An empty queue reads no instance.
    const MaterialPropertyBlock* properties = count != 0 ? RendererOf(instances[0]).GetCustomProperties() : nullptr;
    if (properties != nullptr)
        device.SetMaterialProperties(*properties);
    const uint32_t channelMask = channels.GetSourceMap();
    const bool dynamicBatching = IsDynamicBatchingEnabled();

    for (size_t first = 0; first < count;)
    {
        InstanceDraw head;
        if (!Resolve(instances[first], channelMask, head))
        {
            ++first;
            continue;
        }
        const bool strip = head.subMesh->topology == kPrimitiveTriangleStrip;
        const size_t headIndices = head.subMesh->indexCount + (strip ? 1 : 0);
        // Every branch leaves the end at least one past the start, so the outer loop moves forward
        // on each pass.
        size_t end = first + 1;
        if (head.staticBatchIndex != 0)
        {
            end = StaticRunEnd(instances, first, count, channelMask, head);
            // Batching needs at least two members and a mesh that has indices; otherwise the same
            // range is drawn singly.
            if (end - first >= 2 && head.mesh->GetTotalndexCount() != 0)
                DrawStaticRun(instances, first, end, channels, head);
            else
                DrawOneByOne(instances, first, end, channels, channelMask, properties, inverseScale);
        }
        else if (dynamicBatching && head.subMesh->topology != kPrimitiveLineStrip &&
                 headIndices < kDynamicRunIndexLimit &&
                 CanUseDynamicBatching(*head.mesh, channelMask, static_cast<int>(head.subMesh->vertexCount)))
        {
            const DynamicRun run = DynamicRunFrom(instances, first, count, channelMask, head, headIndices);
            end = run.end;
            // A run without vertices or indices draws nothing.
            const bool empty = run.vertices == 0 || run.indices == 0;
            // The order of the tests matters: DrawDynamicRun is tried only for a non-empty run of
            // two or more, and its false result sends the same range to single drawing.
            if (!empty && (end - first < 2 || !DrawDynamicRun(instances, first, run, channels, channelMask, head)))
                DrawOneByOne(instances, first, end, channels, channelMask, properties, inverseScale);
        }
        else
            DrawOneByOne(instances, first, end, channels, channelMask, properties, inverseScale);
        first = end;
    }
}
