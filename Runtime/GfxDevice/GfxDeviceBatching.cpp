// The device's batching operations (base bodies every back end keeps). Static batching draws
// sub-meshes that share one vertex buffer with one merged index list; dynamic batching transforms
// small meshes and sprites on the CPU into one chunk of the device's dynamic buffer. At most one
// batch of each kind is open at a time; both report into the frame statistics.
#include <cstring> // memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/TransformVertex.h" // SpriteVertex
#include "Runtime/GfxDevice/BatchedGeometry.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Profiler/TimeHelper.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace
{
// Strip joins count against this limit too, so a strip batch holds fewer mesh indices than the
// figure suggests.
const size_t kStaticBatchIndexCapacity = 0xC000; // 49,152 indices, 98,304 bytes
const size_t kStaticBatchIndexAlignment = 32;

// State of the open static batch. No vertices are copied: the meshes' indices gather in
// g_StaticIndexBuffer while the vertex range here widens to cover them.
struct StaticBatch
{
    bool active = false;
    uint64_t startTime = 0;
    ChannelAssigns channels;
    // Sum of the meshes' vertex counts, not the width of the range below.
    unsigned vertices = 0;
    unsigned meshes = 0;
    size_t indexCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    // Lowest first vertex, and one past the highest vertex. Meshes of 50 vertices at 100 and 20
    // vertices at 300 give 100 and 320, while vertices is 70.
    unsigned minVertex = 0;
    unsigned maxVertex = 0;
};

// State of the open dynamic batch. vertexOut and indexOut are write cursors into the chunk, and
// vertices and indices are the totals written so far; each added mesh must move all four together.
struct DynamicBatch
{
    bool active = false;
    uint64_t startTime = 0;
    ChannelAssigns channels;
    unsigned channelMask = 0;
    size_t maxVertices = 0;
    // For quads this is already the count after conversion to triangles.
    size_t maxIndices = 0;
    size_t vertices = 0;
    size_t indices = 0;
    unsigned meshes = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    size_t stride = 0;
    // Both cursors point into memory the DynamicVBO handed out, so they are not freed here.
    uint8_t* vertexOut = nullptr;
    uint16_t* indexOut = nullptr;
};

// The static index buffer outlives frames; it is freed with the device and, if still there, at exit.
struct StaticIndexBuffer
{
    uint16_t* indices = nullptr;

    ~StaticIndexBuffer() { Free(); }
    // Nulling the pointer makes a second call harmless and lets the next BeginStaticBatching
    // allocate the buffer again.
    void Free()
    {
        if (indices != nullptr)
            KESTO_FREE(kMemBatchedGeometry, indices);
        indices = nullptr;
    }
};

// Batches belong to the process, not to a device object, so two devices cannot each have one open.
StaticBatch g_StaticBatch;
DynamicBatch g_DynamicBatch;
StaticIndexBuffer g_StaticIndexBuffer;

DynamicVBO::RenderMode ChunkModeFor(GfxPrimitiveType topology)
{
    switch (topology)
    {
        case kPrimitiveTriangleStrip: return DynamicVBO::kChunkStrip;
        // Quads need a triangle chunk because DynamicBatchMesh writes six indices for every four
        // it reads.
        case kPrimitiveQuads: return DynamicVBO::kChunkQuadsAsTriangles;
        case kPrimitiveLines: return DynamicVBO::kChunkLines;
        case kPrimitivePoints: return DynamicVBO::kChunkPoints;
        default: return DynamicVBO::kChunkTriangles;
    }
}

// Indices a mesh of n indices adds to a batch at most: the strip's two joining and one padding
// index, or the triangles quads become.
size_t IndicesAddedAtMost(GfxPrimitiveType topology, size_t n)
{
    // A strip of 10 indices reserves 13.
    if (topology == kPrimitiveTriangleStrip)
        return n + 3;
    // Only whole quads count: 10 indices are two quads and become 12, and the last two are
    // dropped.
    if (topology == kPrimitiveQuads)
        return n / 4 * 6;
    return n;
}

// The chunk was asked for with maxima and the writes go straight into it: a mesh that would pass
// them is refused rather than written past the chunk.
bool FitsDynamicBatch(size_t vertexCount, size_t indexCount)
{
    const DynamicBatch& batch = g_DynamicBatch;
    // Both limits are inclusive: with 90 of 100 vertices used, a mesh of 10 still fits and one of
    // 11 is refused.
    if (batch.vertices + vertexCount <= batch.maxVertices &&
        batch.indices + IndicesAddedAtMost(batch.topology, indexCount) <= batch.maxIndices)
        return true;
    // The message gives the mesh's own index count, without the strip or quad allowance, so a
    // refused strip can look as if it would fit.
    ErrorString(Format("Dynamic batch refused a mesh of %zu vertices and %zu indices: the batch holds %zu of %zu "
                       "vertices and %zu of %zu indices; the mesh is left out",
                       vertexCount, indexCount, batch.vertices, batch.maxVertices, batch.indices, batch.maxIndices));
    return false;
}

// startTime is taken when the batch begins, so the reported time covers gathering the meshes as
// well as the draw.
void AddStats(GfxDevice& device, GfxPrimitiveType topology, size_t indexCount, size_t vertices, unsigned meshes,
              uint64_t startTime)
{
    device.GetFrameStats().AddBatch(static_cast<int>(meshes), GetPrimitiveCount(static_cast<int>(indexCount), topology),
                                    static_cast<int>(vertices), GetProfileTicks() - startTime);
}
} // namespace

// Counted in indices, not bytes.
size_t GfxDevice::GetMaxStaticBatchIndices()
{
    return kStaticBatchIndexCapacity;
}

// Call this only between static batches: StaticBatchMesh and EndStaticBatching use the buffer
// without testing the pointer.
void GfxDevice::ReleaseStaticBatchIndexBuffer()
{
    g_StaticIndexBuffer.Free();
}

void GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology)
{
    // Allocated by the first batch and kept for later ones, so only the index count has to be
    // reset below.
    if (g_StaticIndexBuffer.indices == nullptr)
        g_StaticIndexBuffer.indices = static_cast<uint16_t*>(KESTO_MALLOC_ALIGNED(
            kMemBatchedGeometry, kStaticBatchIndexCapacity * sizeof(uint16_t), kStaticBatchIndexAlignment));
    StaticBatch& batch = g_StaticBatch;
    batch.startTime = GetProfileTicks();
    batch.channels = channels;
    batch.vertices = 0;
    batch.meshes = 0;
    batch.indexCount = 0;
    // An empty range: any first vertex is below ~0u or equal to it, so the first mesh sets both
    // ends.
    batch.minVertex = ~0u;
    batch.maxVertex = 0;
    batch.topology = topology;
    batch.active = true;
}

// Appends one mesh's indices to the merged list. firstVertex only widens the drawn range and is
// not passed to AppendMeshIndices, so the indices must already count from the start of the shared
// vertex buffer.
void GfxDevice::StaticBatchMesh(unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                                unsigned firstIndexByte, unsigned indexCount)
{
    StaticBatch& batch = g_StaticBatch;
    if (!batch.active)
        return;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // The callers keep a batch within the buffer; a mesh that would pass its end is left out.
    if (batch.indexCount + (strip ? indexCount + 3 : indexCount) > kStaticBatchIndexCapacity)
    {
        // Nothing in the batch has changed yet, so a refused mesh leaves the totals and the vertex
        // range as they were.
        ErrorString(Format("Static batch refused a mesh of %u indices: the batch holds %zu of %zu indices; the mesh "
                           "is left out",
                           indexCount, batch.indexCount, kStaticBatchIndexCapacity));
        return;
    }
    batch.vertices += vertexCount;
    if (firstVertex < batch.minVertex)
        batch.minVertex = firstVertex;
    if (firstVertex + vertexCount > batch.maxVertex)
        batch.maxVertex = firstVertex + vertexCount;
    // The offset is in bytes and is added before the cast: byte 12 is index 6.
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(indices.indices) + firstIndexByte);
    // The new length comes from the call, because joining strips can add more than indexCount.
    batch.indexCount = AppendMeshIndices(g_StaticIndexBuffer.indices, batch.indexCount, source, indexCount, strip);
    ++batch.meshes;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, TransformType transformType, int)
{
    StaticBatch& batch = g_StaticBatch;
    if (!batch.active)
        return;
    // One matrix serves the whole batch, so the meshes in it must share a transform.
    SetWorldMatrixAndType(matrix.GetPtr(), transformType);
    vbo.DrawCustomIndexed(batch.channels, g_StaticIndexBuffer.indices, static_cast<uint32_t>(batch.indexCount),
                          batch.topology, batch.minVertex, batch.maxVertex, batch.vertices);
    AddStats(*this, batch.topology, batch.indexCount, batch.vertices, batch.meshes, batch.startTime);
    batch.active = false;
}

// Opens a batch whose maxima cover all its meshes together. When no chunk can be had it returns
// false and the batch stays closed, so the mesh, sprite and end calls return at once. For strips,
// maxIndices must leave room for three extra indices a mesh, which FitsDynamicBatch reserves.
bool GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, unsigned channelMask, size_t maxVertices,
                                     size_t maxIndices, GfxPrimitiveType topology)
{
    DynamicBatch& batch = g_DynamicBatch;
    batch.startTime = GetProfileTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.maxVertices = maxVertices;
    // Callers count quad indices, while the chunk holds triangles: 400 become 600.
    batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.vertices = 0;
    batch.indices = 0;
    batch.meshes = 0;
    batch.topology = topology;
    batch.stride = DynamicVBO::GetChannelStride(channelMask);
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    batch.active = GetDynamicVBO().GetChunk(channelMask, static_cast<uint32_t>(maxVertices),
                                            static_cast<uint32_t>(batch.maxIndices), ChunkModeFor(topology), &vertexOut,
                                            &indexOut);
    batch.vertexOut = static_cast<uint8_t*>(vertexOut);
    batch.indexOut = static_cast<uint16_t*>(indexOut);
    return batch.active;
}

// Writes one mesh at the cursors, with its vertices transformed by matrix and its indices moved to
// where those vertices land.
void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, unsigned firstVertex,
                                 unsigned vertexCount, const IndexBufferData& indices, unsigned firstIndexByte,
                                 unsigned indexCount)
{
    DynamicBatch& batch = g_DynamicBatch;
    if (!batch.active || !FitsDynamicBatch(vertexCount, indexCount))
        return;
    size_t written;
    if (batch.topology == kPrimitiveQuads)
    {
        const size_t quads = indexCount / 4;
        // The extra index keeps the allocation from being zero bytes when the mesh has fewer than
        // four indices.
        uint16_t* triangles =
            static_cast<uint16_t*>(KESTO_MALLOC(kMemTempAlloc, quads * 6 * sizeof(uint16_t) + sizeof(uint16_t)));
        const uint16_t* source =
            reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(indices.indices) + firstIndexByte);
        // The size is in bytes: two quads give 12 indices, or 24 bytes.
        FillIndexBufferForQuads(triangles, static_cast<int>(quads * 6 * sizeof(uint16_t)), source,
                                static_cast<int>(quads));
        // The mesh's vertices land after those already in the chunk, so its indices must move too:
        // with firstVertex 40 and 100 vertices batched, index 43 has to become 103. batch.vertices
        // must therefore still be the count before this mesh. The offset is 0 because the
        // temporary list starts at the mesh's first index.
        written = TransformIndices(batch.indexOut, triangles, 0, quads * 6, firstVertex, batch.vertices, false);
        KESTO_FREE(kMemTempAlloc, triangles);
    }
    else
        written = TransformIndices(batch.indexOut, indices.indices, firstIndexByte, indexCount, firstVertex,
                                   batch.vertices, batch.topology == kPrimitiveTriangleStrip);
    TransformVertices(batch.vertexOut, matrix, vertices, firstVertex, vertexCount, batch.channelMask);
    // The cursor moves by what was written, not by indexCount, as strips and quads can differ from
    // it.
    batch.indexOut += written;
    // The cursor is a byte pointer and the stride is in bytes: 10 vertices of 24 bytes move it by
    // 240.
    batch.vertexOut += size_t(vertexCount) * batch.stride;
    batch.indices += written;
    batch.vertices += vertexCount;
    ++batch.meshes;
}

// Adds a sprite, tinted with color. matrix is dereferenced, so it must not be null. The indices
// advance by exactly indexCount, with no strip joining or quad conversion.
void GfxDevice::DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, unsigned vertexCount,
                                   const unsigned short* indices, unsigned indexCount, ColorRGBA32 color)
{
    DynamicBatch& batch = g_DynamicBatch;
    if (!batch.active || !FitsDynamicBatch(vertexCount, indexCount))
        return;
    TransformSprite(batch.vertexOut, batch.indexOut, batch.channelMask, *matrix, vertices, vertexCount, indices,
                    indexCount, color, batch.vertices);
    batch.indexOut += indexCount;
    batch.vertexOut += size_t(vertexCount) * batch.stride;
    batch.indices += indexCount;
    batch.vertices += vertexCount;
    ++batch.meshes;
}

void GfxDevice::EndDynamicBatching(TransformType transformType)
{
    DynamicBatch& batch = g_DynamicBatch;
    if (!batch.active)
        return;
    DynamicVBO& vbo = GetDynamicVBO();
    // The chunk was taken at its maxima; this passes the counts really written, and it has to come
    // before DrawChunk.
    vbo.ReleaseChunk(static_cast<uint32_t>(batch.vertices), static_cast<uint32_t>(batch.indices));
    // Each mesh was already transformed by its own matrix, so any other world matrix here would
    // move it twice.
    SetWorldMatrixAndType(Matrix4x4f::identity.GetPtr(), transformType);
    vbo.DrawChunk(batch.channels);
    AddStats(*this, batch.topology, batch.indices, batch.vertices, batch.meshes, batch.startTime);
    batch.active = false;
}

// Adds counts without any time. AddBatch takes the calls first, unlike this method.
void GfxDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls)
{
    m_Stats.AddBatch(batchedCalls, batchedTris, batchedVerts, 0);
}
