/*
 * Draws a particle system, together with the child systems that have no renderer of their own,
 * either as camera-facing quads or as copies of up to kMaxParticleMeshes meshes. Render handles
 * one renderer and RenderMultiple packs several into shared vertex chunks; both wait for the
 * particle jobs, count particles and end in RenderInternal, which gathers, sorts, runs the
 * draw-time modules and writes vertices. The count and the gathering use the same tree walk, so
 * buffers sized by the first fit the second. Mesh drawing relies on a packed cache that
 * UpdateCachedMesh builds and OnDidDeleteMesh empties when a mesh goes away. Bounds are kept in
 * the renderer's unscaled local frame and turned into world space on demand.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/TriangleStrips.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ParticleSystem/Modules/UVModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h" // the stored material references
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/VBO.h"

#include <algorithm> // std::sort, std::min, std::max
#include <cmath>     // std::isnan
#include <cstring>   // memcpy

KESTO_IMPLEMENT_PRODUCE(ParticleSystemRenderer)
IMPLEMENT_CLASS_FULL(ParticleSystemRenderer, &ParticleSystemRenderer::InitializeClass, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)

namespace
{
// Turns seconds or view units into integer sort keys, so 1.5 becomes 60000. Values closer together
// than 1/40000 can share a key, and std::sort leaves equal keys in no particular order.
constexpr float kSortKeyScale = 40000.0f;
// Sort records of up to this many bytes (plus alignment) live on the stack.
constexpr size_t kMaxStackSortBytes = 2000;
// Matches the stack test in Sort: count * size + 15 < 2000 means count * size <= 1984, which is
// this array's capacity. With eight-byte records that is 248.
constexpr size_t kStackSortRecords = (kMaxStackSortBytes - 16) / sizeof(ParticleSort);
// A mesh chunk's 16-bit indices reach every vertex while its vertex total stays within this.
constexpr uint32_t kMaxMeshChunkVertices = 65536;
// Tested before a particle is added, so a chunk can pass it by one mesh: at 31000 indices a mesh
// of 1200 still joins and the chunk ends with 32200.
constexpr uint32_t kMaxMeshChunkIndices = 31999;
// Position, colour and first texture coordinate: every mesh-particle vertex has them.
constexpr uint32_t kMeshParticleBaseChannels = 0xD;

ParticleSystem* SystemOf(GameObject* go)
{
    // Null stands both for a missing game object and for one without a particle system; callers
    // treat the two alike and skip the drawing or forwarding.
    return go != nullptr ? go->QueryComponent<ParticleSystem>() : nullptr;
}

ParticleSystemRenderer* RendererOf(const BatchInstanceData& instance)
{
    return static_cast<ParticleSystemRenderer*>(instance.renderer);
}

Transform* TransformOf(ParticleSystem& system)
{
    GameObject* go = system.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

Matrix4x4f LocalToWorldNoScale(ParticleSystem& system)
{
    Transform* transform = TransformOf(system);
    // Without a transform the default matrix stands in for the identity, so local particles are
    // then taken as world-space ones.
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
}

// Calls visit(system) for system and, depth first in child order, for the systems on its
// transform's children and theirs; a child whose game object has a particle renderer of its own is
// skipped with everything below it. The root is never skipped.
template <class Visit> void VisitRenderedSystems(ParticleSystem& system, bool isRoot, const Visit& visit)
{
    GameObject* go = system.GetGameObjectPtr();
    // The root is exempt because its game object normally carries the very renderer that started
    // the walk; without the exemption nothing would be visited.
    if (!isRoot && go != nullptr && go->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    visit(system);
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChildPtr(i);
        // A child without a particle system ends the walk on its branch, so systems further below
        // it are not reached through this root.
        if (ParticleSystem* childSystem = child != nullptr ? SystemOf(child->GetGameObjectPtr()) : nullptr)
            VisitRenderedSystems(*childSystem, false, visit);
    }
}

// The per-draw scratch arrays from the temporary allocator, released on leaving the scope.
struct TempRenderData
{
    explicit TempRenderData(size_t count)
    {
        data.particleCount = count;
        // At least one element is requested, so a count of 0 never asks the allocator for zero
        // bytes.
        data.color =
            static_cast<ColorRGBA32*>(KESTO_MALLOC(kMemTempAlloc, std::max<size_t>(count, 1) * sizeof(ColorRGBA32)));
        data.size = static_cast<float*>(KESTO_MALLOC(kMemTempAlloc, std::max<size_t>(count, 1) * sizeof(float)));
    }
    ~TempRenderData()
    {
        KESTO_FREE(kMemTempAlloc, data.color);
        KESTO_FREE(kMemTempAlloc, data.size);
        // The array may be allocated after construction but is released here, so whoever sets
        // sheetIndex has to take it from kMemTempAlloc.
        if (data.sheetIndex != nullptr)
            KESTO_FREE(kMemTempAlloc, data.sheetIndex);
    }
    // A copy would share the raw pointers and the destructor would free them twice.
    TempRenderData(const TempRenderData&) = delete;
    TempRenderData& operator=(const TempRenderData&) = delete;

    ParticleSystemParticlesTempData data;
};

void HandleDidDeleteMesh(void* receiver, int, MessageData& data)
{
    // The void pointer is cast to Object first and then down to the renderer, so that the second
    // cast can adjust the address if the Object base does not sit at offset zero.
    static_cast<ParticleSystemRenderer*>(static_cast<Object*>(receiver))->OnDidDeleteMesh(data.GetData<Mesh*>());
}

// A channel's first byte and stride when the mesh has it; left as it is (absent) otherwise.
template <class T>
void ReadChannel(uint32_t channels, int channel, StrideIterator<const T> it, const uint8_t*& data, int& stride)
{
    if ((channels & (1u << channel)) == 0)
        return;
    data = reinterpret_cast<const uint8_t*>(it.GetPointer());
    stride = int(it.GetStride());
}

// The strided reads of a cached mesh for mesh particles.
ParticleMeshData MeshDataOf(const Mesh& mesh, const uint16_t* indices, int indexCount)
{
    // The result borrows the mesh's vertex memory and the given index list; it owns nothing and
    // holds only while both stay unchanged.
    ParticleMeshData out;
    out.vertexCount = mesh.GetVertexCount();
    const uint32_t channels = mesh.GetAvailableChannels();
    // The all-ones mask makes the position channel count as present, whatever the mesh reports;
    // the other channels stay absent unless the mesh has them.
    ReadChannel(~0u, kShaderChannelVertex, mesh.GetVertexBegin(), out.positions, out.positionStride);
    ReadChannel(channels, kShaderChannelNormal, mesh.GetNormalBegin(), out.normals, out.normalStride);
    ReadChannel(channels, kShaderChannelTangent, mesh.GetTangentBegin(), out.tangents, out.tangentStride);
    ReadChannel(channels, kShaderChannelColor, mesh.GetColorBegin(), out.colors, out.colorStride);
    ReadChannel(channels, kShaderChannelTexCoord0, mesh.GetUvBegin(0), out.uvs, out.uvStride);
    out.indexCount = indexCount;
    out.indices = indices;
    return out;
}

void GenerateSortIndices(ParticleSort* records, const Matrix4x4f& m, const ParticleSystemParticles& ps, int sortMode)
{
    const size_t count = ps.array_size();
    const float* d = m.GetPtr();
    for (size_t i = 0; i < count; ++i)
    {
        float key = 0.0f;
        if (sortMode == kSSMByDistance)
        {
            const Vector3f& p = ps.position[i];
            // This is the third row of the matrix applied to the position. The translation d[14]
            // is left out because it adds the same amount to each key and cannot change the order.
            key = kSortKeyScale * (d[2] * p.x + d[6] * p.y + d[10] * p.z);
        }
        else
        {
            const float age = ps.startLifetime[i] - ps.lifetime[i];
            // Keys are sorted ascending, so the sign picks the direction: ages 0.5 s and 2 s give
            // 20000 and 80000 with the youngest first, or -20000 and -80000, which puts the 2 s
            // particle in front.
            key = sortMode == kSSMYoungestFirst ? kSortKeyScale * age : -kSortKeyScale * age;
        }
        records[i].index = int(i);
        records[i].key = int(key);
    }
}
} // namespace

// ---- Life cycle -------------------------------------------------------------------------------------

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode, kRendererParticleSystem)
{
    // The mesh's user list holds these nodes, and their data is how a message from the mesh finds
    // its way back to this renderer.
    for (ListNode<Object>& node : m_MeshNodes)
        node.SetData(this);
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // Unlinking keeps a mesh that outlives this renderer from notifying a destroyed object.
    for (ListNode<Object>& node : m_MeshNodes)
        node.RemoveFromList();
}

void ParticleSystemRenderer::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(ParticleSystemRenderer), kDidDeleteMesh, &HandleDidDeleteMesh,
                                       ClassID(Mesh));
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_Data = ParticleSystemRendererData();
    // The render mode lives both in m_Data and behind SetRenderMode, so replacing m_Data has to be
    // followed by this call, as in SetRenderModeSetting.
    SetRenderMode(m_Data.renderMode);
    for (PPtr<Mesh>& mesh : m_Mesh)
        mesh = PPtr<Mesh>();
    m_LocalSpaceAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    ClampSettings();
}

void ParticleSystemRenderer::ClampSettings()
{
    // Written so that a NaN, which compares false, becomes 0.
    m_Data.maxParticleSize = m_Data.maxParticleSize > 0.0f ? m_Data.maxParticleSize : 0.0f;
    m_Data.normalDirection = std::min(std::max(m_Data.normalDirection, 0.0f), 1.0f);
    // std::max and std::min return their first argument when the comparison is false, so a NaN
    // passes through the clamp above and has to be caught separately.
    if (std::isnan(m_Data.normalDirection))
        m_Data.normalDirection = 0.0f;
}

void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

void ParticleSystemRenderer::SetRenderModeSetting(int mode)
{
    m_Data.renderMode = mode;
    SetRenderMode(mode);
}

// ---- Mesh cache -------------------------------------------------------------------------------------

void ParticleSystemRenderer::UpdateCachedMesh()
{
    // Usable meshes are packed to the front: slots {none, A, none, B} give a cache of {A, B}.
    // Since packed never exceeds j, clearing slot j at the start of a pass cannot wipe an entry
    // this call has already filled.
    int packed = 0;
    for (int j = 0; j < kMaxParticleMeshes; ++j)
    {
        m_MeshNodes[j].RemoveFromList();
        m_CachedMesh[j] = nullptr;
        Mesh* mesh = m_Mesh[j].Resolve();
        // Only meshes with exactly one submesh are taken, because the code below reads submesh 0
        // alone.
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
        {
            m_CachedIndexBuffer[j].clear();
            continue;
        }
        const int k = packed++;
        m_CachedMesh[k] = mesh;
        std::vector<uint16_t>& list = m_CachedIndexBuffer[k];
        list.clear();
        const SubMesh& sub = mesh->GetSubMesh(0);
        // With no 16-bit indices, or a topology other than triangles and strips, the list stays
        // empty. The mesh still occupies its slot, and GetUsableMeshCount stops there.
        const uint16_t* indices = mesh->GetSubMeshBuffer16(0);
        if (indices != nullptr && sub.topology == kPrimitiveTriangles)
            list.assign(indices, indices + sub.indexCount);
        else if (indices != nullptr && sub.topology == kPrimitiveTriangleStrip)
        {
            // Strips are expanded to plain triangles because mesh particles are drawn as triangle
            // lists. A strip 0 1 2 3 holds two triangles and so needs six indices; the list is
            // sized before Destripify writes into it.
            const int triangles = CountTrianglesInStrip(indices, sub.indexCount);
            list.resize(size_t(triangles) * 3);
            Destripify(indices, sub.indexCount, list.data(), uint32_t(list.size()));
        }
        bool linked = false;
        for (int other = 0; other < kMaxParticleMeshes; ++other)
            linked = linked || (other != k && m_CachedMesh[other] == mesh && m_MeshNodes[other].IsInList());
        if (!linked)
            mesh->AddObjectUser(m_MeshNodes[k]);
    }
}

void ParticleSystemRenderer::OnDidDeleteMesh(Mesh* mesh)
{
    // The search goes on after a match because the same mesh can fill several slots, and a pointer
    // left in any of them would dangle.
    for (int j = 0; j < kMaxParticleMeshes; ++j)
    {
        if (m_CachedMesh[j] != mesh)
            continue;
        m_CachedMesh[j] = nullptr;
        m_MeshNodes[j].RemoveFromList();
    }
}

int ParticleSystemRenderer::GetUsableMeshCount() const
{
    int n = 0;
    // Stops at the first slot that cannot be drawn, so slots 0 to n - 1 are all usable and a seed
    // can pick among them without a further check. A gap left by a deleted mesh hides the slots
    // after it until the cache is rebuilt.
    while (n < kMaxParticleMeshes && m_CachedMesh[n] != nullptr && m_CachedMesh[n]->GetVertexCount() > 0 &&
           !m_CachedIndexBuffer[n].empty())
        ++n;
    return n;
}

// ---- Visibility and bounds --------------------------------------------------------------------------

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = SystemOf(GetGameObjectPtr()))
        system->RendererBecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = SystemOf(GetGameObjectPtr()))
        system->RendererBecameInvisible();
}

void ParticleSystemRenderer::UpdateRenderer()
{
    // A renderer without a particle system passes false to UpdateManagerState; Update passes true
    // again when new bounds arrive.
    if (SystemOf(GetGameObjectPtr()) != nullptr)
    {
        SetVisible(true);
        BoundsChanged();
    }
    else
        UpdateManagerState(false);
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = m_LocalSpaceAABB;
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    // Comes after the base call so that the world box is the one derived from the particle bounds.
    GetWorldAABB(m_TransformInfo.worldAABB);
}

Matrix4x4f ParticleSystemRenderer::RendererMatrixNoScale()
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
}

void ParticleSystemRenderer::GetWorldAABB(AABB& out)
{
    // Has to use the same unscaled matrix whose inverse CombineBoundsRec applies. With a scaled
    // matrix on one side only, the box would no longer enclose the particles.
    TransformAABB(m_LocalSpaceAABB, RendererMatrixNoScale(), out);
}

void ParticleSystemRenderer::Update(const AABB& bounds)
{
    m_LocalSpaceAABB = bounds;
    UpdateManagerState(true);
}

void ParticleSystemRenderer::CombineBoundsRec(ParticleSystem& root, MinMaxAABB& bounds, bool isRoot)
{
    Matrix4x4f worldToRenderer;
    InvertMatrix4x4_General3D(RendererMatrixNoScale().GetPtr(), worldToRenderer.GetPtr());
    // For a root call the first box replaces whatever bounds held, so the caller need not
    // initialise it. For a non-root call bounds must already be valid, since boxes are only added
    // to it.
    bool first = isRoot;
    VisitRenderedSystems(root, isRoot, [&](ParticleSystem& system) {
        const ParticleSystemState& state = system.GetState();
        const AABB box(MinMaxAABB(state.minAABB, state.maxAABB));
        // A local-space system's box is in its own frame: through the world into this renderer's.
        Matrix4x4f toRenderer = worldToRenderer;
        // The two matrices are multiplied first and the box is transformed once. Each rotation of
        // an axis-aligned box can enlarge it, so going through world space in two steps would give
        // looser bounds. For the renderer's own local-space system the product is close to the
        // identity and the box keeps its size.
        if (system.GetReadOnlyState().moveWithTransform)
            toRenderer = worldToRenderer * LocalToWorldNoScale(system);
        AABB local;
        TransformAABB(box, toRenderer, local);
        const MinMaxAABB grown(local);
        if (first)
            bounds = grown;
        else
            bounds.Encapsulate(grown);
        first = false;
    });
}

// ---- Descendant walks -------------------------------------------------------------------------------

void ParticleSystemRenderer::CalculateTotalParticleCount(size_t& count, ParticleSystem& system, bool isRoot)
{
    // Adds to count without resetting it, so callers start from 0.
    VisitRenderedSystems(system, isRoot, [&](ParticleSystem& s) { count += s.GetParticleCount(); });
}

void ParticleSystemRenderer::SetUsesAxisOfRotationRec(ParticleSystem& system, bool isRoot)
{
    VisitRenderedSystems(system, isRoot, [](ParticleSystem& s) { s.SetUsesAxisOfRotation(); });
}

void ParticleSystemRenderer::CombineParticleBuffersRec(size_t& offset, ParticleSystemParticles& buffer,
                                                       ParticleSystemParticlesTempData& tempData,
                                                       ParticleSystem& system, bool isRoot, bool withAxes)
{
    // The buffer must already hold the total from CalculateTotalParticleCount. Each system fills
    // its own consecutive range: with 3 particles in the root and 2 in a child, the root takes 0
    // to 2, the child takes 3 and 4, and offset ends at 5.
    VisitRenderedSystems(system, isRoot, [&](ParticleSystem& s) {
        const ParticleSystemParticles& ps = s.GetParticles();
        const size_t count = ps.array_size();
        const bool local = s.GetReadOnlyState().moveWithTransform;
        const Matrix4x4f toWorld = local ? LocalToWorldNoScale(s) : Matrix4x4f();
        for (size_t i = 0; i < count; ++i)
        {
            const size_t o = offset + i;
            // Positions are transformed as points and take the translation; velocities and axes
            // are transformed as vectors and do not.
            buffer.position[o] = local ? toWorld.MultiplyPoint3(ps.position[i]) : ps.position[i];
            buffer.velocity[o] = local ? toWorld.MultiplyVector3(ps.velocity[i]) : ps.velocity[i];
            buffer.animatedVelocity[o] =
                local ? toWorld.MultiplyVector3(ps.animatedVelocity[i]) : ps.animatedVelocity[i];
            if (withAxes)
            {
                // The fallback is the same axis that SetUsesAxisOfRotation fills in, so a system
                // without axes behaves as if it had just switched them on.
                const Vector3f axis = ps.usesAxisOfRotation ? ps.axisOfRotation[i] : Vector3f(0.0f, 1.0f, 0.0f);
                buffer.axisOfRotation[o] = local ? toWorld.MultiplyVector3(axis) : axis;
            }
        }
        std::memcpy(buffer.rotation.data() + offset, ps.rotation.data(), count * sizeof(float));
        std::memcpy(buffer.size.data() + offset, ps.size.data(), count * sizeof(float));
        std::memcpy(buffer.color.data() + offset, ps.color.data(), count * sizeof(ColorRGBA32));
        std::memcpy(buffer.randomSeed.data() + offset, ps.randomSeed.data(), count * sizeof(uint32_t));
        std::memcpy(buffer.lifetime.data() + offset, ps.lifetime.data(), count * sizeof(float));
        std::memcpy(buffer.startLifetime.data() + offset, ps.startLifetime.data(), count * sizeof(float));
        // Runs after the copy and on this system's range only, so one system's modules do not
        // touch another's particles. It needs the old offset, hence the advance comes last.
        s.UpdateModulesNonIncremental(buffer, tempData, offset, offset + count);
        offset += count;
    });
}

// ---- Sorting ------------------------------------------------------------------------------------------

void ParticleSystemRenderer::Sort(const Matrix4x4f& matrix, ParticleSystemParticles& ps, int sortMode,
                                  ParticleSystemParticlesTempData* tempData, bool withTempData)
{
    // Reorders the particle arrays themselves, by ascending key. Scratch data that is already
    // filled has to be swapped along, or colours and sizes would end up on other particles.
    const size_t count = ps.array_size();
    if (count == 0)
        return;
    ParticleSort stackRecords[kStackSortRecords];
    ParticleSort* records = stackRecords;
    const bool onStack = count * sizeof(ParticleSort) + 15 < kMaxStackSortBytes;
    if (!onStack)
        records = static_cast<ParticleSort*>(KESTO_MALLOC(kMemTempAlloc, count * sizeof(ParticleSort)));
    GenerateSortIndices(records, matrix, ps, sortMode);
    std::sort(records, records + count, [](const ParticleSort& a, const ParticleSort& b) { return a.key < b.key; });
    // records[j].index is the particle that goes to place j. Each cycle of that permutation is
    // walked once with swaps; a key of -1 marks a place already filled.
    for (size_t j = 0; j < count; ++j)
        records[j].key = int(j);
    // The sort keys are no longer needed and may be negative, so the loop above replaced them with
    // place numbers; from here on only a filled place is below 0.
    const bool swapTemp = withTempData && tempData != nullptr;
    for (size_t start = 0; start < count; ++start)
    {
        if (records[start].key < 0)
            continue;
        size_t k = start;
        for (;;)
        {
            // Example with indices {2, 0, 1} and particles A B C: swapping places 0 and 2 gives C
            // B A, swapping 2 and 1 gives C A B, and place 1 then points back to the start, which
            // ends the cycle.
            const size_t next = size_t(records[k].index);
            records[k].key = -1;
            if (next == start)
                break;
            ps.element_swap(k, next);
            if (swapTemp)
                tempData->element_swap(k, next);
            k = next;
        }
    }
    if (!onStack)
        KESTO_FREE(kMemTempAlloc, records);
}

// ---- Drawing -------------------------------------------------------------------------------------------

void ParticleSystemRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    (void)subsetIndex;
    // Comes before the particle counts and arrays are read, since the simulation jobs may still be
    // writing them.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = SystemOf(GetGameObjectPtr());
    if (system == nullptr || GetRenderManager().GetCurrentCameraPtr() == nullptr)
        return;
    size_t total = 0;
    CalculateTotalParticleCount(total, *system, true);
    if (total != 0)
        RenderInternal(*system, channels, nullptr, total);
}

void ParticleSystemRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count,
                                            const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    if (GetRenderManager().GetCurrentCameraPtr() == nullptr)
        return;
    size_t batchStart = 0;
    size_t batchTotal = 0;
    for (size_t i = 0; i < count;)
    {
        ParticleSystem* system = SystemOf(RendererOf(instances[i])->GetGameObjectPtr());
        if (system == nullptr)
        {
            ++i;
            continue;
        }
        size_t total = 0;
        CalculateTotalParticleCount(total, *system, true);
        // Instances are collected while their sum fits one quad chunk. With a limit of 100 and
        // totals of 60, 30 and 30, the first two form a run of 90 and the third starts the next.
        if (batchTotal + total <= kMaxParticlesPerQuadChunk)
        {
            batchTotal += total;
            ++i;
        }
        else if (batchTotal != 0)
        {
            // i is not advanced here: the same instance is examined again with an empty batch,
            // where it either fits or is drawn alone.
            RenderBatchRun(instances + batchStart, i - batchStart, batchTotal, channels);
            batchStart = i;
            batchTotal = 0;
        }
        else
        {
            // A single renderer too large for one chunk. RenderBatchRun then allocates no shared
            // chunk and RenderInternal splits the particles itself.
            RenderBatchRun(instances + i, 1, total, channels);
            batchStart = ++i;
        }
    }
    if (batchTotal != 0)
        RenderBatchRun(instances + batchStart, count - batchStart, batchTotal, channels);
}

void ParticleSystemRenderer::RenderBatchRun(const BatchInstanceData* instances, size_t n, size_t total,
                                            const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    // The first instance's property block is applied for the whole run.
    if (const MaterialPropertyBlock* block = RendererOf(instances[0])->GetCustomProperties())
        device.SetMaterialProperties(*block);
    Matrix4x4f view;
    std::memcpy(view.GetPtr(), device.GetViewMatrix(), sizeof(view.m_Data));
    DynamicVBO& vbo = device.GetDynamicVBO();
    ParticleSystemVertex* chunk = nullptr;
    if (total <= kMaxParticlesPerQuadChunk)
    {
        void* memory = nullptr;
        // Four vertices per particle and no indices. If the chunk cannot be had, the whole run is
        // left undrawn.
        if (!vbo.GetChunk(kParticleSystemVertexChannels, uint32_t(total * 4), 0, DynamicVBO::kChunkQuadsNoIndices,
                          &memory, nullptr))
            return;
        chunk = static_cast<ParticleSystemVertex*>(memory);
    }
    size_t done = 0;
    for (size_t i = 0; i < n; ++i)
    {
        ParticleSystemRenderer* renderer = RendererOf(instances[i]);
        ParticleSystem* system = SystemOf(renderer->GetGameObjectPtr());
        if (system == nullptr)
            continue;
        size_t count = 0;
        CalculateTotalParticleCount(count, *system, true);
        if (count == 0)
            continue;
        // Each renderer writes right behind the previous one: after 10 particles the next starts
        // at vertex 40. The view matrix must still be the camera's here, because RenderInternal
        // reads it back from the device.
        renderer->RenderInternal(*system, channels, chunk != nullptr ? chunk + done * 4 : nullptr, count);
        done += count;
    }
    if (chunk == nullptr)
        return;
    vbo.ReleaseChunk(uint32_t(total * 4), 0);
    // The quads were built with the view transform already applied, so the view matrix is the
    // identity for the draw and is put back afterwards; otherwise it would act twice.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    vbo.DrawChunk(channels);
    if (n >= 2)
        device.AddBatchingStats(int(total * 2), int(total * 4), int(n));
    device.SetViewMatrix(view.GetPtr());
}

void ParticleSystemRenderer::RenderInternal(ParticleSystem& system, const ChannelAssigns& channels,
                                            ParticleSystemVertex* vertexMemory, size_t totalCount)
{
    GfxDevice& device = GetGfxDevice();
    Camera* camera = GetRenderManager().GetCurrentCameraPtr();
    if (camera == nullptr)
        return;
    Matrix4x4f view;
    std::memcpy(view.GetPtr(), device.GetViewMatrix(), sizeof(view.m_Data));
    const bool meshMode = m_Data.renderMode == kSRMMesh;
    // True only when descendants contribute particles. If they are all empty, the system's own
    // arrays are used without a copy.
    const bool combined = totalCount > system.GetParticleCount();
    if (meshMode)
        SetUsesAxisOfRotationRec(system, true);

    // Descendants' particles are gathered in world space into a temporary buffer.
    ParticleSystemParticles* buffer = &system.GetParticles();
    ParticleSystemParticles temporary(kMemTempAlloc);
    if (combined)
    {
        if (meshMode)
            temporary.SetUsesAxisOfRotation();
        temporary.array_resize(totalCount);
        buffer = &temporary;
    }
    Matrix4x4f systemMatrix;
    // Gathered particles are already in world space, as are those of a system that does not move
    // with its transform; for both, the matrix keeps its default, the identity.
    if (!combined && system.GetReadOnlyState().moveWithTransform)
        systemMatrix = LocalToWorldNoScale(system);

    TempRenderData temp(totalCount);
    if (combined)
    {
        // The modules fill the scratch arrays while the particles are gathered, so the sort has to
        // move those arrays too. The plain view matrix is enough because the buffer is in world
        // space.
        size_t offset = 0;
        CombineParticleBuffersRec(offset, temporary, temp.data, system, true, meshMode);
        if (m_Data.sortMode != kSSMNone)
            Sort(view, temporary, m_Data.sortMode, &temp.data, true);
    }
    else
    {
        if (system.GetUVModule().GetEnabled())
            temp.data.sheetIndex =
                static_cast<float*>(KESTO_MALLOC(kMemTempAlloc, std::max<size_t>(totalCount, 1) * sizeof(float)));
        // Here the sort runs before the modules, so there is no scratch data to swap. It reorders
        // the system's live arrays in place. Positions may be local, hence the system matrix in
        // the product.
        if (m_Data.sortMode != kSSMNone)
            Sort(view * systemMatrix, *buffer, m_Data.sortMode, nullptr, false);
        system.UpdateModulesNonIncremental(*buffer, temp.data, 0, buffer->array_size());
    }

    ParticleSystemCameraInput cameraInput;
    cameraInput.viewMatrix = view;
    cameraInput.velocity = camera->GetVelocity();
    cameraInput.farPlaneWidth = camera->CalculateFarPlaneWorldSpaceLength();
    cameraInput.farClip = camera->GetFar();
    cameraInput.orthographic = camera->GetOrthographic();
    int tilesX = 1, tilesY = 1;
    system.GetNumTiles(tilesX, tilesY);
    ParticleSystemGeomConstInputData constData;
    FillParticleSystemGeomConstInputData(constData, cameraInput, m_Data, tilesX, tilesY,
                                         temp.data.sheetIndex != nullptr);
    constData.renderer = this;
    // Covers at least the slots GetUsableMeshCount accepts, as both stop at the first null mesh.
    // The pointers refer to the cached lists, which must not change during the draw.
    for (int k = 0; k < kMaxParticleMeshes && m_CachedMesh[k] != nullptr; ++k)
    {
        constData.meshIndexBuffer[k] = m_CachedIndexBuffer[k].data();
        constData.meshIndexCount[k] = int(m_CachedIndexBuffer[k].size());
    }

    if (meshMode)
    {
        DrawMeshParticles(constData, *buffer, temp.data, systemMatrix, view, channels);
        return;
    }
    const Matrix4x4f worldView = view * systemMatrix;
    Matrix4x4f viewToWorld;
    InvertMatrix4x4_General3D(view.GetPtr(), viewToWorld.GetPtr());
    const size_t count = buffer->array_size();
    // The caller owns this memory and has reserved room for four vertices per particle; it also
    // releases the chunk, sets the view matrix and issues the draw.
    if (vertexMemory != nullptr)
    {
        DrawParticlesInternal(vertexMemory, constData, m_Data, *buffer, temp.data, 0, count, worldView, viewToWorld,
                              &m_Rotations);
        return;
    }
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (size_t first = 0; first < count;)
    {
        // Large systems go out in several draws; with a limit of 100, 250 particles become 100,
        // 100 and 50. If a chunk cannot be had, the remaining particles are not drawn.
        const size_t r = std::min(count - first, kMaxParticlesPerQuadChunk);
        void* memory = nullptr;
        if (!vbo.GetChunk(kParticleSystemVertexChannels, uint32_t(r * 4), 0, DynamicVBO::kChunkQuadsNoIndices, &memory,
                          nullptr))
            return;
        DrawParticlesInternal(static_cast<ParticleSystemVertex*>(memory), constData, m_Data, *buffer, temp.data, first,
                              r, worldView, viewToWorld, &m_Rotations);
        vbo.ReleaseChunk(uint32_t(r * 4), 0);
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
        vbo.DrawChunk(channels);
        device.SetViewMatrix(view.GetPtr());
        first += r;
    }
}

void ParticleSystemRenderer::DrawMeshParticles(const ParticleSystemGeomConstInputData& constData,
                                               const ParticleSystemParticles& ps,
                                               const ParticleSystemParticlesTempData& temp,
                                               const Matrix4x4f& systemMatrix, const Matrix4x4f& view,
                                               const ChannelAssigns& channels)
{
    const int meshCount = GetUsableMeshCount();
    if (meshCount == 0)
        return;
    ParticleMeshData meshes[kMaxParticleMeshes];
    for (int k = 0; k < meshCount; ++k)
        meshes[k] = MeshDataOf(*m_CachedMesh[k], constData.meshIndexBuffer[k], constData.meshIndexCount[k]);
    const uint32_t passChannels = channels.GetSourceMap();
    // Keeps the normal and tangent bits of the pass, and shifts the tangent bit down onto the
    // normal bit, so tangents imply normals: a pass with 0x20 gives 0x22. That is why the loop
    // below has no case for tangents alone.
    const uint32_t variant = (passChannels & 0x22u) | ((passChannels >> 4) & 2u);
    const bool normals = (variant & 2u) != 0;
    const bool tangents = (variant & 0x20u) != 0;
    const uint32_t chunkChannels = variant | kMeshParticleBaseChannels;

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const size_t count = ps.array_size();
    for (size_t first = 0; first < count;)
    {
        // A particle joins while the vertex total with its mesh stays within what 16-bit
        // indices reach; the first one always joins.
        uint32_t vertices = 0, indices = 0;
        size_t end = first;
        while (end < count)
        {
            // The writing loop repeats this choice from the same seed and mesh count. The two must
            // agree, or the vertices written would not match the size reserved.
            const ParticleMeshData& mesh = meshes[ChooseParticleMesh(ps.randomSeed[end], meshCount)];
            const bool fits =
                vertices + uint32_t(mesh.vertexCount) <= kMaxMeshChunkVertices && indices <= kMaxMeshChunkIndices;
            if (end != first && !fits)
                break;
            vertices += uint32_t(mesh.vertexCount);
            indices += uint32_t(mesh.indexCount);
            ++end;
        }
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        if (!vbo.GetChunk(chunkChannels, vertices, indices, DynamicVBO::kChunkTriangles, &vertexMemory, &indexMemory))
            return;
        // This function does not move the vertex cursor itself; it relies on each
        // TransformParticleMesh call to leave it behind the vertices just written.
        uint8_t* cursor = static_cast<uint8_t*>(vertexMemory);
        uint16_t* indexCursor = static_cast<uint16_t*>(indexMemory);
        uint32_t base = 0;
        for (size_t i = first; i < end; ++i)
        {
            const ParticleMeshData& mesh = meshes[ChooseParticleMesh(ps.randomSeed[i], meshCount)];
            Matrix4x4f placement, rotation;
            GetParticleMeshMatrices(ps, i, temp.size[i], placement, rotation);
            if (tangents)
                TransformParticleMesh<true, true>(mesh, temp.color[i], placement, rotation, cursor);
            else if (normals)
                TransformParticleMesh<true, false>(mesh, temp.color[i], placement, rotation, cursor);
            else
                TransformParticleMesh<false, false>(mesh, temp.color[i], placement, rotation, cursor);
            // Mesh indices count from the mesh's own first vertex, so they are shifted by the
            // vertices already in the chunk: index 5 of a mesh placed after 24 vertices becomes
            // 29.
            for (int k = 0; k < mesh.indexCount; ++k)
                *indexCursor++ = static_cast<uint16_t>(mesh.indices[k] + base);
            base += uint32_t(mesh.vertexCount);
        }
        vbo.ReleaseChunk(vertices, indices);
        // Unlike the quads, these vertices are still in the system's space, so the device applies
        // both the system matrix and the camera's view.
        device.SetViewMatrix(view.GetPtr());
        device.SetWorldMatrix(systemMatrix.GetPtr());
        vbo.DrawChunk(channels);
        first = end;
    }
}
