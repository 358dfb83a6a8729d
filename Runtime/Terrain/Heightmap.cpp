/*
 * Turns a square grid of 16-bit samples into heights, normals, a physics height field and the
 * vertex data of quadtree patches. SetHeights marks the patches invalid, and
 * RecomputeInvalidPatches fills in their errors and ranges, which GetMaximumHeightError and
 * GetBounds then look up through GetPatchIndex. Height reads end in GetHeight, which clamps to the
 * grid, so the filters and interpolators need no border cases of their own. The physics field is a
 * separate copy of the samples: it follows a change only when CreateNx or UpdateNx runs.
 */
#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainIndexGenerator.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
// Marks a patch whose error and range are out of date. Infinity compares equal to itself, so a
// plain comparison finds the mark, and finite heights never give it as a computed error.
constexpr float kInvalidError = std::numeric_limits<float>::infinity();
} // namespace

Heightmap::~Heightmap()
{
    // The height field is held by a raw pointer, so it has to be released by hand here.
    CleanupNx();
    m_TerrainColliders.clear();
}

int Heightmap::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_DefaultPhysicMaterial;
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

void Heightmap::BuildDesc(NxHeightFieldDesc& desc) const
{
    // Rows run along x because the samples of one x lie next to each other in m_Heights; the
    // height field can then take them in storage order.
    desc.nbRows = static_cast<uint32_t>(m_Width);
    desc.nbColumns = static_cast<uint32_t>(m_Height);
    desc.format = kNxHeightFieldS16TM;
    desc.sampleStride = 4;
    desc.verticalExtent = 0.0F;
    desc.thickness = 0.0F;
    desc.flags = 0;
    desc.convexEdgeThreshold = 4.0F;
    // Both triangles of every cell take the material's low 7 bits; the tessellation flag is set.
    const uint32_t material = static_cast<uint32_t>(GetMaterialIndex()) & 0x7FU;
    // The height fills bits 0 to 15, the material bits 16 to 22 and 24 to 30, the flag bit 23.
    // Material 3 gives 0x03830000, and a sample of -1 then gives 0x0383FFFF. The cast to uint16_t
    // below matters: a sign-extended negative height would overwrite the upper bits.
    const uint32_t bits = material << 16 | 1U << 23 | material << 24;
    const size_t count = static_cast<size_t>(m_Width) * m_Height;
    // An empty map still asks for one sample, so the allocation is never of zero bytes.
    auto* samples = static_cast<uint32_t*>(KESTO_MALLOC(kMemTerrain, std::max<size_t>(count, 1) * sizeof(uint32_t)));
    for (size_t i = 0; i < count && i < m_Heights.size(); ++i)
        samples[i] = static_cast<uint16_t>(m_Heights[i]) | bits;
    desc.samples = samples;
}

void Heightmap::FreeDescSamples(NxHeightFieldDesc& desc)
{
    KESTO_FREE(kMemTerrain, const_cast<void*>(desc.samples));
    // Cleared so that the description does not keep a pointer to freed samples.
    desc.samples = nullptr;
}

NxHeightField* Heightmap::GetNxHeightField()
{
    // CreateNx leaves the pointer null when there is no physics module, so callers must handle
    // null; the next request tries again.
    if (m_NxHeightField == nullptr)
        CreateNx();
    return m_NxHeightField;
}

void Heightmap::CreateNx()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // An existing field is reloaded in place rather than replaced, so the pointer the colliders
    // share stays the same.
    if (m_NxHeightField != nullptr)
        return UpdateNx();
    NxHeightFieldDesc desc;
    BuildDesc(desc);
    m_NxHeightField = physics->CreateNxHeightField(desc);
    FreeDescSamples(desc);
}

void Heightmap::UpdateNx()
{
    if (m_NxHeightField == nullptr)
        return;
    NxHeightFieldDesc desc;
    BuildDesc(desc);
    m_NxHeightField->loadFromDesc(desc);
    FreeDescSamples(desc);
}

void Heightmap::CleanupNx()
{
    if (m_NxHeightField == nullptr)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(*m_NxHeightField);
    // Null lets a later GetNxHeightField or CreateNx build a new field.
    m_NxHeightField = nullptr;
}

void Heightmap::AwakeFromLoad()
{
    // The field must hold the current samples before the colliders are rebuilt on it.
    CreateNx();
    // Each build moves its collider to the front: read the next link first.
    for (ListNode<TerrainCollider>* node = m_TerrainColliders.begin(); node != m_TerrainColliders.end();)
    {
        ListNode<TerrainCollider>* next = node->GetNext();
        node->GetData()->Create(nullptr);
        node = next;
    }
}

void Heightmap::SetHeights(int levels, const Vector3f& scale, const std::vector<SInt16>& heights)
{
    m_Levels = levels;
    // Three levels give 16 * 8 + 1 = 129 samples a side. The sizes and levels are set first
    // because the resizing below is computed from them.
    m_Width = m_Height = kPatchQuads * (1 << levels) + 1;
    m_Scale = scale;
    m_Heights = heights;
    // Missing samples become 0 and surplus ones are cut off, so the list always fits the grid.
    m_Heights.resize(static_cast<size_t>(m_Width) * m_Height, 0);
    m_PrecomputedError.assign(static_cast<size_t>(GetTotalPatchCount()), kInvalidError);
    m_MinMaxPatchHeights.assign(static_cast<size_t>(GetTotalPatchCount()) * 2, 0.0F);
}

int Heightmap::GetTotalPatchCount() const
{
    if (m_Levels < 0 || m_Levels > 14)
        return 0;
    // The sum of 4^k for k from 0 to L. With L = 2 it is (64 - 1) / 3 = 21, that is 16 + 4 + 1
    // patches.
    return static_cast<int>(((int64_t(1) << (2 * (m_Levels + 1))) - 1) / 3);
}

bool Heightmap::IsValid() const
{
    // Tested before the shift below, which is undefined for a negative count.
    if (m_Levels < 0 || m_Levels > 14)
        return false;
    const int side = kPatchQuads * (1 << m_Levels) + 1;
    const size_t patches = static_cast<size_t>(GetTotalPatchCount());
    return m_Width == side && m_Height == side && m_Heights.size() == static_cast<size_t>(side) * side &&
           m_PrecomputedError.size() == patches && m_MinMaxPatchHeights.size() == patches * 2;
}

void Heightmap::Clear()
{
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    // With zero sizes IsValid fails, since even level 0 needs 17 samples a side. The scale, the
    // material and the physics field are left as they are.
    m_Width = m_Height = m_Levels = 0;
}

float Heightmap::GetHeight(int x, int y) const
{
    // Must come before the clamps: with a width of 0 their upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (m_Heights.empty())
        return 0.0F;
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    // With m_Scale.y = 100 a sample of 16383 gives 16383 * 100 / 32766 = 50.
    return static_cast<float>(m_Heights[static_cast<size_t>(x) * m_Height + y]) * m_Scale.y / kMaxHeight;
}

Vector3f Heightmap::GetSize() const
{
    // The extent counts the gaps between samples: 129 samples at a spacing of 2 span 256.
    return Vector3f(m_Scale.x * (m_Width - 1), m_Scale.y, m_Scale.z * (m_Height - 1));
}

int Heightmap::GetPatchIndex(int px, int py, int level) const
{
    // Levels are stored finest first, each row by row in px. With m_Levels = 2, level 1 starts at
    // 16 and has 2 patches a row, so (1, 0) is 17 and (0, 1) is 18; the single patch of level 2 is
    // 20. The arguments are not checked, so they must lie on the level.
    int offset = 0;
    for (int k = 0; k < level; ++k)
        offset += 1 << (2 * (m_Levels - k));
    return offset + px + py * (1 << (m_Levels - level));
}

float Heightmap::GetMaximumHeightError(int px, int py, int level) const
{
    return m_PrecomputedError[static_cast<size_t>(GetPatchIndex(px, py, level))];
}

AABB Heightmap::GetBounds(int px, int py, int level) const
{
    const float s = static_cast<float>(kPatchQuads * (1 << level));
    const size_t index = static_cast<size_t>(GetPatchIndex(px, py, level)) * 2;
    // The stored range is a fraction of m_Scale.y, hence the multiplication. The box is only as
    // current as the last RecalculateMinMaxHeight; after SetHeights it is flat at height 0 until
    // the recompute.
    const Vector3f min(px * s * m_Scale.x, m_MinMaxPatchHeights[index] * m_Scale.y, py * s * m_Scale.z);
    const Vector3f max((px + 1) * s * m_Scale.x, m_MinMaxPatchHeights[index + 1] * m_Scale.y, (py + 1) * s * m_Scale.z);
    return AABB((min + max) * 0.5F, (max - min) * 0.5F);
}

void Heightmap::GetPatchData(int px, int py, int level, float* out) const
{
    const int step = 1 << level;
    // Neighbouring patches share their border samples: on level 1 patch 0 reads 0, 2, ... 32 and
    // patch 1 reads 32, 34, ... 64.
    for (int i = 0; i < kPatchSize; ++i)
        for (int j = 0; j < kPatchSize; ++j)
            out[i * kPatchSize + j] = GetHeight((kPatchQuads * px + i) * step, (kPatchQuads * py + j) * step);
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    const float fx = (m_Width - 1) * u;
    const float fy = (m_Height - 1) * v;
    // At u = 1 this is the last column and dx is 0; the read at x + 1 is clamped back to the
    // border, so the far edge needs no special case.
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    const float dx = fx - x;
    const float dy = fy - y;
    const float h00 = GetHeight(x, y);
    // The cell is two triangles split along the diagonal from h00 to h11, each a plane. For h00 =
    // 0, h10 = 10, h11 = 30, dx = 0.5 and dy = 0.25 the result is 0 + 5 + 5 = 10. On the diagonal
    // both formulas agree.
    if (dx > dy)
    {
        const float h10 = GetHeight(x + 1, y);
        const float h11 = GetHeight(x + 1, y + 1);
        return h00 + dx * (h10 - h00) + dy * (h11 - h10);
    }
    const float h01 = GetHeight(x, y + 1);
    const float h11 = GetHeight(x + 1, y + 1);
    return h00 + dx * (h11 - h01) + dy * (h01 - h00);
}

template <class Read> Vector3f Heightmap::Sobel(int x, int y, Read h) const
{
    // The weights 1, 2, 1 add up to 4 and the difference spans two samples, so gx and gy are 8
    // times the slope. The up component is therefore 8, and its square the 64 below. A rise of 1
    // per unit along x gives gx = 8 and the normal (-0.707, 0.707, 0). The length is at least 8,
    // so the division cannot hit zero.
    const float gx =
        (h(x + 1, y - 1) + 2 * h(x + 1, y) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2 * h(x - 1, y) - h(x - 1, y + 1)) /
        m_Scale.x;
    const float gy =
        (h(x - 1, y + 1) + 2 * h(x, y + 1) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2 * h(x, y - 1) - h(x + 1, y - 1)) /
        m_Scale.z;
    const float length = std::sqrt(gx * gx + 64.0F + gy * gy);
    return Vector3f(-gx / length, 8.0F / length, -gy / length);
}

Vector3f Heightmap::CalculateNormalSobel(int x, int y) const
{
    return Sobel(x, y, [this](int a, int b) { return GetHeight(a, b); });
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    const float fx = (m_Width - 1) * u;
    const float fy = (m_Height - 1) * v;
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    const float dx = fx - x;
    const float dy = fy - y;
    // Blends the normals of the four cell corners bilinearly. A blend of differing unit vectors is
    // shorter than 1, so it is normalized again below.
    const Vector3f n = (CalculateNormalSobel(x, y) * (1 - dx) + CalculateNormalSobel(x + 1, y) * dx) * (1 - dy) +
                       (CalculateNormalSobel(x, y + 1) * (1 - dx) + CalculateNormalSobel(x + 1, y + 1) * dx) * dy;
    const float length = Magnitude(n);
    return length > 0.0F ? n / length : n;
}

float Heightmap::GetHeightRespectingNeighbors(int x, int y, const TerrainRenderer* renderer) const
{
    const Heightmap* map = this;
    const TerrainRenderer* current = renderer;
    // Each step moves into the neighbour and continues from its renderer, so a corner may be read
    // from a diagonal neighbour: left, right (along x), then bottom, top (along y).
    auto cross = [&](int& coord, bool alongX, bool below, TerrainRenderer::NeighborSlot slot) {
        const int size = alongX ? map->m_Width : map->m_Height;
        // When there is no renderer, neighbour or terrain data, the coordinate stays outside and
        // the final GetHeight clamps it to the border of the map reached so far.
        if (current == nullptr || (below ? coord >= 0 : coord < size))
            return;
        const TerrainRenderer* next = current->GetNeighbor(slot);
        TerrainData* data = next != nullptr ? next->GetTerrainData() : nullptr;
        if (data == nullptr)
            return;
        const Heightmap& other = data->GetHeightmap();
        // Adjoining terrains share their border samples, so the step is one less than the size.
        // With 129 samples, x = -1 becomes 127 on the left neighbour, whose sample 128 is this
        // map's 0; x = 129 becomes 1 on the right one.
        coord += below ? (alongX ? other.m_Width : other.m_Height) - 1 : -(size - 1);
        map = &other;
        current = next;
    };
    cross(x, true, true, TerrainRenderer::kNeighborLeft);
    cross(x, true, false, TerrainRenderer::kNeighborRight);
    cross(y, false, true, TerrainRenderer::kNeighborBottom);
    cross(y, false, false, TerrainRenderer::kNeighborTop);
    return map->GetHeight(x, y);
}

Vector3f Heightmap::CalculateNormalSobelRespectingNeighbors(int x, int y, const TerrainRenderer* renderer) const
{
    // Only the reads cross the border; the gradients are still divided by this map's own spacing.
    return Sobel(x, y, [this, renderer](int a, int b) { return GetHeightRespectingNeighbors(a, b, renderer); });
}

float Heightmap::ComputeMaximumHeightError(int px, int py, int level) const
{
    // Level 0 draws every sample, so it has no error. A higher level visits all (16 * 2^level +
    // 1)^2 samples it covers, 16641 on level 3.
    if (level == 0)
        return 0.0F;
    float coarse[kPatchSize * kPatchSize];
    GetPatchData(px, py, level, coarse);
    const int step = 1 << level;
    const int extent = kPatchQuads * step;
    float error = 0.0F;
    for (int i = 0; i <= extent; ++i)
        for (int j = 0; j <= extent; ++j)
        {
            // The coarse grid bilinearly at (i / 2^l, j / 2^l) in coarse samples.
            const int ci = i / step, cj = j / step;
            // On the far edge ci is already 16, and one more would read outside the 17 x 17 array;
            // the fraction is 0 there, so the repeated sample adds nothing.
            const int ni = std::min(ci + 1, kPatchQuads), nj = std::min(cj + 1, kPatchQuads);
            const float fi = static_cast<float>(i - ci * step) / step;
            const float fj = static_cast<float>(j - cj * step) / step;
            const float a = coarse[ci * kPatchSize + cj] * (1 - fj) + coarse[ci * kPatchSize + nj] * fj;
            const float b = coarse[ni * kPatchSize + cj] * (1 - fj) + coarse[ni * kPatchSize + nj] * fj;
            const float interpolated = a * (1 - fi) + b * fi;
            const float real = GetHeight(kPatchQuads * px * step + i, kPatchQuads * py * step + j);
            // The worst vertical distance counts, in scaled height units. If a skipped sample has
            // height 8 between coarse samples of 0 and 10, the patch draws 5 there and the error
            // is 3.
            error = std::max(error, std::fabs(interpolated - real));
        }
    return error;
}

void Heightmap::RecalculateMinMaxHeight(int px, int py, int level)
{
    float heights[kPatchSize * kPatchSize];
    GetPatchData(px, py, level, heights);
    // The range covers the 289 samples the patch draws on its level, not the ones it skips, so it
    // encloses that level's vertices.
    const auto [low, high] = std::minmax_element(heights, heights + kPatchSize * kPatchSize);
    const size_t index = static_cast<size_t>(GetPatchIndex(px, py, level)) * 2;
    m_MinMaxPatchHeights[index] = *low / m_Scale.y;
    m_MinMaxPatchHeights[index + 1] = *high / m_Scale.y;
}

void Heightmap::RecomputeInvalidPatches(std::vector<int>& out)
{
    out.clear();
    // The loops index the lists by patch without further checks, so an inconsistent heightmap is
    // left alone and yields an empty list.
    if (!IsValid())
        return;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = GetPatchCountOnLevel(m_Levels, level);
        for (int py = 0; py < count; ++py)
            for (int px = 0; px < count; ++px)
            {
                const int index = GetPatchIndex(px, py, level);
                if (m_PrecomputedError[static_cast<size_t>(index)] != kInvalidError)
                    continue;
                // Overwriting the infinity also clears the mark, so a second call without new
                // changes reports nothing.
                m_PrecomputedError[static_cast<size_t>(index)] = ComputeMaximumHeightError(px, py, level);
                RecalculateMinMaxHeight(px, py, level);
                out.push_back(index);
            }
    }
}

void Heightmap::UpdatePatchMesh(VBO& vbo, SubMesh& subMesh, int px, int py, int level, int,
                                const TerrainRenderer* renderer) const
{
    constexpr int kVertexCount = kPatchSize * kPatchSize;
    constexpr int kStride = 32; // position, normal, texture coordinates
    VertexBufferData data;
    auto channel = [&](ShaderChannel c, uint8_t offset, uint8_t dimension) {
        data.channels[c].stream = 0;
        data.channels[c].offset = offset;
        data.channels[c].format = kChannelFormatFloat;
        data.channels[c].dimension = dimension;
    };
    channel(kShaderChannelVertex, 0, 3);
    channel(kShaderChannelNormal, 12, 3);
    channel(kShaderChannelTexCoord0, 24, 2);
    channel(kShaderChannelTexCoord1, 24, 2); // reads the first set
    data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                  (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    data.streams[0].offset = 0;
    data.streams[0].stride = kStride;
    // Rounds up to a multiple of 16; 289 * 32 = 9248 already is one.
    const uint32_t size = (kVertexCount * kStride + 15u) & ~15u;
    float* vertices = static_cast<float*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, size, 16));
    const int step = 1 << level;
    for (int i = 0; i < kPatchSize; ++i)
        for (int j = 0; j < kPatchSize; ++j)
        {
            const int X = (kPatchQuads * px + i) * step;
            const int Y = (kPatchQuads * py + j) * step;
            float* v = vertices + (i * kPatchSize + j) * (kStride / 4);
            v[0] = X * m_Scale.x;
            v[1] = GetHeight(X, Y);
            v[2] = Y * m_Scale.z;
            // The filter reads the adjacent full-resolution samples whatever the level, so a
            // vertex shared by patches of different levels gets the same normal in both.
            const Vector3f n = CalculateNormalSobelRespectingNeighbors(X, Y, renderer);
            v[3] = n.x;
            v[4] = n.y;
            v[5] = n.z;
            // The coordinates run from 0 to 1 over the whole terrain, not over the patch.
            v[6] = static_cast<float>(X) / static_cast<float>(m_Width - 1);
            v[7] = static_cast<float>(Y) / static_cast<float>(m_Height - 1);
        }
    data.buffer = reinterpret_cast<uint8_t*>(vertices);
    data.bufferSize = size;
    data.vertexCount = kVertexCount;
    vbo.UpdateVertexData(data);
    // The buffer lives only for this call, so it may be freed only after UpdateVertexData has
    // taken the vertices.
    KESTO_FREE(kMemTempAlloc, vertices);
    subMesh.localAABB = GetBounds(px, py, level);
    subMesh.vertexCount = kVertexCount;
}

void Heightmap::UpdatePatchIndices(VBO& vbo, SubMesh& subMesh, int, int, int, int edgeMask) const
{
    unsigned count = 0;
    // The strip depends on the edge mask alone, because each patch has the same 17 x 17 vertex
    // layout. Changing the vertex order i * 17 + j in UpdatePatchMesh would break it. The array
    // stays the generator's and is not freed here.
    const uint16_t* strip = TerrainIndexGenerator::GetOptimizedIndexStrip(edgeMask, count);
    IndexBufferData data;
    data.indices = strip;
    data.count = static_cast<int>(count);
    data.hasTopologies = 1u << kPrimitiveTriangleStrip;
    vbo.UpdateIndexData(data);
    subMesh.indexCount = count;
    subMesh.topology = kPrimitiveTriangleStrip;
}
