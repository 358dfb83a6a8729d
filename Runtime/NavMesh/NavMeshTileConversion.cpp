#include "Runtime/NavMesh/NavMeshTileConversion.h"

#include <cmath>
#include <cstring>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/NavMesh/DynamicMesh.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const unsigned int kHeightMeshFlag = 1;
const float kBorderTolerance = 0.01F;

bool Near(float a, float b)
{
    return std::fabs(a - b) <= kBorderTolerance;
}

// The border code of an unconnected edge from va to vb: the direction of the neighbouring tile when
// the edge lies on a side of the tile's bounds, else 0 (a wall).
unsigned short BorderCode(const float* va, const float* vb, const dtMeshHeader& h)
{
    if (vb[2] - va[2] < 0.0F && Near(va[0], h.bmax[0]) && Near(vb[0], h.bmax[0]))
        return DT_EXT_LINK | 0;
    if (vb[0] - va[0] > 0.0F && Near(va[2], h.bmax[2]) && Near(vb[2], h.bmax[2]))
        return DT_EXT_LINK | 2;
    if (vb[2] - va[2] > 0.0F && Near(va[0], h.bmin[0]) && Near(vb[0], h.bmin[0]))
        return DT_EXT_LINK | 4;
    if (vb[0] - va[0] < 0.0F && Near(va[2], h.bmin[2]) && Near(vb[2], h.bmin[2]))
        return DT_EXT_LINK | 6;
    return 0;
}
} // namespace

bool TileToDynamicMesh(const dtMeshTile* tile, DynamicMesh& mesh, const Vector3f& centre)
{
    if (tile == nullptr || tile->header == nullptr)
        return false;
    const dtMeshHeader& h = *tile->header;
    mesh.Reserve(static_cast<size_t>(h.vertCount), static_cast<size_t>(h.polyCount));
    for (int i = 0; i < h.vertCount; ++i)
    {
        const float* v = &tile->verts[i * 3];
        mesh.AddVertex(Vector3f(v[0] - centre.x, v[1] - centre.y, v[2] - centre.z));
    }
    for (int i = 0; i < h.polyCount; ++i)
    {
        const dtPoly& p = tile->polys[i];
        if (p.areaAndtype < 64)
            mesh.AddPolygon(p.verts, p.vertCount, i);
    }
    return true;
}

unsigned char* DynamicMeshToTile(int* size, const DynamicMesh& mesh, const dtMeshTile* source, const Vector3f& centre)
{
    const int polyCount = static_cast<int>(mesh.PolyCount());
    if (polyCount > kMaxCarvedTilePolygons)
    {
        DebugStringToFile(Format("NavMesh carving failed. Too many polygons created (%i where maximum is %i)",
                                 polyCount, kMaxCarvedTilePolygons),
                          0, "", __LINE__, kError);
        return nullptr;
    }
    const dtMeshHeader& sh = *source->header;
    const bool heightMesh = (sh.flags & kHeightMeshFlag) != 0;
    const int vertCount = static_cast<int>(mesh.VertCount());
    const int offMeshCount = sh.offMeshConCount;

    int cornerCount = 0;
    int detailVerts = 0;
    int detailTris = 0;
    for (int i = 0; i < polyCount; ++i)
    {
        const DynamicMesh::Poly& p = mesh.GetPoly(i);
        const dtPolyDetail& sd = source->detailMeshes[mesh.GetData(i)];
        cornerCount += p.m_VertexCount;
        if (heightMesh || p.m_Status == 0)
        {
            detailVerts += sd.vertCount;
            detailTris += sd.triCount;
        }
        else
        {
            detailTris += p.m_VertexCount - 2;
        }
    }

    const int totalVerts = vertCount + 2 * offMeshCount;
    const int totalPolys = polyCount + offMeshCount;
    const int linkCount = cornerCount + 4 * offMeshCount;
    const size_t headerSize = 104;
    const size_t vertsSize = 12 * static_cast<size_t>(totalVerts);
    const size_t polysSize = 36 * static_cast<size_t>(totalPolys);
    const size_t linksSize = 12 * static_cast<size_t>(linkCount);
    const size_t detailMeshesSize = 12 * static_cast<size_t>(polyCount);
    const size_t detailVertsSize = 12 * static_cast<size_t>(detailVerts);
    const size_t detailTrisSize = 8 * static_cast<size_t>(detailTris);
    const size_t offMeshSize = 40 * static_cast<size_t>(offMeshCount);
    const size_t dataSize = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize +
                            detailTrisSize + offMeshSize;

    unsigned char* data = static_cast<unsigned char*>(dtAlloc(dataSize));
    if (data == nullptr)
    {
        *size = 0;
        return nullptr;
    }
    std::memset(data, 0, dataSize);
    unsigned char* d = data;
    dtMeshHeader* header = reinterpret_cast<dtMeshHeader*>(d);
    d += headerSize;
    float* verts = reinterpret_cast<float*>(d);
    d += vertsSize;
    dtPoly* polys = reinterpret_cast<dtPoly*>(d);
    d += polysSize + linksSize;
    dtPolyDetail* details = reinterpret_cast<dtPolyDetail*>(d);
    d += detailMeshesSize;
    float* dverts = reinterpret_cast<float*>(d);
    d += detailVertsSize;
    unsigned short* dtris = reinterpret_cast<unsigned short*>(d);
    d += detailTrisSize;
    dtOffMeshConnection* offMesh = reinterpret_cast<dtOffMeshConnection*>(d);

    for (int i = 0; i < vertCount; ++i)
    {
        const Vector3f& v = mesh.GetVertex(i);
        verts[i * 3 + 0] = v.x + centre.x;
        verts[i * 3 + 1] = v.y + centre.y;
        verts[i * 3 + 2] = v.z + centre.z;
    }
    if (offMeshCount > 0)
        std::memcpy(&verts[vertCount * 3], &source->verts[(sh.vertCount - 2 * offMeshCount) * 3],
                    sizeof(float) * 6 * offMeshCount);

    for (int i = 0; i < polyCount; ++i)
    {
        const DynamicMesh::Poly& mp = mesh.GetPoly(i);
        const dtPoly& sp = source->polys[mesh.GetData(i)];
        dtPoly& p = polys[i];
        for (int k = 0; k < DT_VERTS_PER_POLYGON; ++k)
        {
            p.verts[k] = mp.m_VertexIDs[k];
            p.neis[k] = mp.m_Neighbours[k];
        }
        const unsigned char area = sp.areaAndtype & 0x3F;
        p.areaAndtype = area;
        p.flags = 1U << area;
        p.vertCount = mp.m_VertexCount;
        for (int k = 0; k < p.vertCount; ++k)
        {
            if (p.neis[k] != 0)
                continue;
            const float* va = &verts[p.verts[k] * 3];
            const float* vb = &verts[p.verts[(k + 1) % p.vertCount] * 3];
            p.neis[k] = BorderCode(va, vb, sh);
        }
    }

    unsigned int vertBase = 0;
    unsigned int triBase = 0;
    for (int i = 0; i < polyCount; ++i)
    {
        const DynamicMesh::Poly& mp = mesh.GetPoly(i);
        const int srcIndex = mesh.GetData(i);
        const dtPolyDetail& sd = source->detailMeshes[srcIndex];
        dtPolyDetail& pd = details[i];
        pd.vertBase = vertBase;
        pd.triBase = triBase;
        if (heightMesh || mp.m_Status == 0)
        {
            pd.vertCount = sd.vertCount;
            pd.triCount = sd.triCount;
            std::memcpy(&dverts[vertBase * 3], &source->detailVerts[sd.vertBase * 3], sizeof(float) * 3 * sd.vertCount);
            const unsigned short* st = &source->detailTris[sd.triBase * 4];
            unsigned short* t = &dtris[triBase * 4];
            if (heightMesh)
            {
                const int shift = mp.m_VertexCount - source->polys[srcIndex].vertCount;
                for (int k = 0; k < sd.triCount; ++k)
                    for (int j = 0; j < 3; ++j)
                        t[k * 4 + j] = static_cast<unsigned short>(st[k * 4 + j] + shift);
            }
            else
            {
                std::memcpy(t, st, sizeof(unsigned short) * 4 * sd.triCount);
            }
        }
        else
        {
            const int n = mp.m_VertexCount;
            pd.vertCount = 0;
            pd.vertBase = 0;
            pd.triCount = static_cast<unsigned short>(n - 2);
            unsigned short* t = &dtris[triBase * 4];
            for (int k = 0; k < n - 2; ++k)
            {
                t[k * 4 + 0] = 0;
                t[k * 4 + 1] = static_cast<unsigned short>(k + 1);
                t[k * 4 + 2] = static_cast<unsigned short>(k + 2);
                t[k * 4 + 3] = static_cast<unsigned short>(4 | (k == 0 ? 1 : 0) | (k == n - 3 ? 16 : 0));
            }
        }
        vertBase += pd.vertCount;
        triBase += pd.triCount;
    }

    if (offMeshCount > 0)
    {
        std::memcpy(&polys[polyCount], &source->polys[sh.offMeshBase], sizeof(dtPoly) * offMeshCount);
        std::memcpy(offMesh, source->offMeshCons, sizeof(dtOffMeshConnection) * offMeshCount);
        for (int k = 0; k < offMeshCount; ++k)
        {
            polys[polyCount + k].verts[0] = static_cast<unsigned short>(vertCount + 2 * k);
            polys[polyCount + k].verts[1] = static_cast<unsigned short>(vertCount + 2 * k + 1);
            offMesh[k].poly = static_cast<unsigned short>(polyCount + k);
        }
    }

    std::memcpy(header, &sh, sizeof(dtMeshHeader));
    header->polyCount = totalPolys;
    header->vertCount = totalVerts;
    header->maxLinkCount = linkCount;
    header->detailMeshCount = polyCount;
    header->detailVertCount = detailVerts;
    header->detailTriCount = detailTris;
    header->bvNodeCount = 0;
    header->offMeshConCount = offMeshCount;
    header->offMeshBase = polyCount;
    *size = static_cast<int>(dataSize);
    return data;
}
