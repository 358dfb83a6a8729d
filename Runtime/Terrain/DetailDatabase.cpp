#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"

const UInt8 DetailDatabase::kDitherTable[64] = {
    1,  49, 13, 61, 4,  52, 16, 64, //
    33, 17, 45, 29, 36, 20, 48, 32, //
    9,  57, 5,  53, 12, 60, 8,  56, //
    41, 25, 37, 21, 44, 28, 40, 24, //
    3,  51, 15, 63, 2,  50, 14, 62, //
    35, 19, 47, 31, 34, 18, 46, 30, //
    11, 59, 7,  55, 10, 58, 6,  54, //
    43, 27, 39, 23, 42, 26, 38, 22, //
};

void CopyColor(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 tint, int start, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const ColorRGBA32& c = source[k];
        ColorRGBA32& out = destination[start + k];
        out.r = static_cast<UInt8>(c.r * (tint.r + 1) / 256);
        out.g = static_cast<UInt8>(c.g * (tint.g + 1) / 256);
        out.b = static_cast<UInt8>(c.b * (tint.b + 1) / 256);
        out.a = static_cast<UInt8>(c.a * (tint.a + 1) / 256);
    }
}

void CopyNormalFromTerrain(const Heightmap& heightmap, float u, float v, Vector3f* normals, int start, int count)
{
    const Vector3f normal = heightmap.GetInterpolatedNormal(u, v);
    for (int k = 0; k < count; ++k)
        normals[start + k] = normal;
}

DetailDatabase::DetailDatabase(TerrainData& owner, TreeDatabase& trees) : m_Owner(owner), m_TreeDatabase(trees) {}

DetailDatabase::~DetailDatabase() {}

float DetailDatabase::RandomFraction(Rand& random)
{
    return static_cast<float>(random.Get() & 0x7FFFFFu) * (1.0F / 8388608.0F);
}

bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].dirty;
}

void DetailDatabase::UpdateDetailPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

void DetailDatabase::RefreshPrototypes()
{
    m_PrototypesDirty = false;
}

void DetailDatabase::GenerateTextureAtlasThreaded() {}

Mesh* DetailDatabase::BuildMesh(int, int, const Vector3f&, int, DetailRenderMode, float)
{
    return nullptr;
}

void DetailDatabase::ComputeVertexAndTriangleCount(const DetailPatch&, DetailRenderMode, float, int& vertexCount,
                                                   int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
}

void DetailDatabase::GenerateMesh(Mesh&, int, int, const Vector3f&, DetailRenderMode, float, int, int) {}
