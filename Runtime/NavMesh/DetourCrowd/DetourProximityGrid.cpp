/*
 * Maps rectangles to the cells of a uniform grid and stores one pool entry for each covered cell,
 * chained from a hash bucket. Queries walk the chains of the cells they cover and collect the ids.
 * After init, each rebuild begins with resetCellSize, which empties the grid, followed by addItem
 * calls and then queries. The pool is never grown, so its size bounds the number of cell entries,
 * not of items.
 */
#include "Runtime/NavMesh/DetourCrowd/DetourProximityGrid.h"

#include <cmath>
#include <new>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"

dtProximityGrid* dtAllocProximityGrid()
{
    void* mem = dtAlloc(sizeof(dtProximityGrid));
    // Built by placement new in memory from dtAlloc, so it must go back through
    // dtFreeProximityGrid and not through delete.
    return mem ? new (mem) dtProximityGrid : nullptr;
}

void dtFreeProximityGrid(dtProximityGrid* grid)
{
    if (grid == nullptr)
        return;
    grid->~dtProximityGrid();
    dtFree(grid);
}

dtProximityGrid::dtProximityGrid()
    : m_invCellSizeX(1.0f), m_invCellSizeZ(1.0f), m_pool(nullptr), m_poolHead(0), m_poolSize(0), m_buckets(nullptr),
      m_bucketsSize(0), m_bounds{0xffff, 0xffff, -0xffff, -0xffff}
{
}

dtProximityGrid::~dtProximityGrid()
{
    dtFree(m_buckets);
    dtFree(m_pool);
}

bool dtProximityGrid::init(int poolSize)
{
    // At most 65535 entries makes the highest index 65534, which keeps 0xffff free as the end
    // mark.
    poolSize = dtMin(dtMax(poolSize, 1), static_cast<int>(kMaxItems));
    // Hash masks with the size minus one, which works only for a power of two: a pool of 100 gets
    // 128 buckets and the mask 127.
    const int buckets = static_cast<int>(dtNextPow2(static_cast<unsigned int>(poolSize)));
    dtFree(m_buckets);
    dtFree(m_pool);
    m_buckets = static_cast<unsigned short*>(dtAlloc(sizeof(unsigned short) * buckets));
    m_pool = static_cast<Item*>(dtAlloc(sizeof(Item) * poolSize));
    if (m_buckets == nullptr || m_pool == nullptr)
    {
        dtFree(m_buckets);
        dtFree(m_pool);
        m_buckets = nullptr;
        m_pool = nullptr;
        // With both sizes at zero, addItem stores nothing and queries return 0.
        m_bucketsSize = m_poolSize = 0;
        return false;
    }
    m_bucketsSize = buckets;
    m_poolSize = poolSize;
    m_invCellSizeX = m_invCellSizeZ = 1.0f;
    Clear();
    return true;
}

void dtProximityGrid::Clear()
{
    for (int i = 0; i < m_bucketsSize; ++i)
        m_buckets[i] = 0xffff;
    m_poolHead = 0;
    // The bounds start inverted so that the first item replaces them. On an empty grid a query's
    // clamped range is inverted as well and returns 0.
    m_bounds[0] = 0xffff;
    m_bounds[1] = 0xffff;
    m_bounds[2] = -0xffff;
    m_bounds[3] = -0xffff;
}

// The sizes must not be zero. Stored entries hold cell coordinates of the old size, so they are
// dropped first.
void dtProximityGrid::resetCellSize(float cellSizeX, float cellSizeZ)
{
    Clear();
    m_invCellSizeX = 1.0f / cellSizeX;
    m_invCellSizeZ = 1.0f / cellSizeZ;
}

int dtProximityGrid::Hash(int x, int y) const
{
    // The unsigned casts let negative coordinates wrap in a defined way. Different cells can share
    // a bucket, which is why readers compare x and y as well.
    const unsigned int h1 = static_cast<unsigned int>(x) * 73856093u;
    const unsigned int h2 = static_cast<unsigned int>(y) * 19349663u;
    return static_cast<int>((h1 ^ h2) & static_cast<unsigned int>(m_bucketsSize - 1));
}

void dtProximityGrid::addItem(unsigned short id, float minx, float minz, float maxx, float maxz)
{
    // floor, not truncation, puts -0.5 in cell -1 and not together with 0.5. With cells of size 2,
    // a range from 1 to 5 covers columns 0 to 2 and takes three entries in each row.
    const int iminx = static_cast<int>(std::floor(minx * m_invCellSizeX));
    const int iminy = static_cast<int>(std::floor(minz * m_invCellSizeZ));
    const int imaxx = static_cast<int>(std::floor(maxx * m_invCellSizeX));
    const int imaxy = static_cast<int>(std::floor(maxz * m_invCellSizeZ));
    m_bounds[0] = dtMin(m_bounds[0], iminx);
    m_bounds[1] = dtMin(m_bounds[1], iminy);
    m_bounds[2] = dtMax(m_bounds[2], imaxx);
    m_bounds[3] = dtMax(m_bounds[3], imaxy);
    for (int y = iminy; y <= imaxy; ++y)
        for (int x = iminx; x <= imaxx; ++x)
        {
            // Once the pool is full, the item's remaining cells are dropped without notice. The
            // bounds have already grown to cover them.
            if (m_poolHead >= m_poolSize)
                return;
            const int h = Hash(x, y);
            const unsigned short idx = static_cast<unsigned short>(m_poolHead++);
            Item& item = m_pool[idx];
            item.x = static_cast<short>(x);
            item.y = static_cast<short>(y);
            item.id = id;
            item.next = m_buckets[h];
            m_buckets[h] = idx;
        }
}

int dtProximityGrid::queryItems(float minx, float minz, float maxx, float maxz, unsigned short* ids, int maxIds,
                                int scanFlags) const
{
    // Clamping to the occupied bounds keeps a large query from visiting cells that hold nothing.
    const int iminx = dtMax(static_cast<int>(std::floor(minx * m_invCellSizeX)), m_bounds[0]);
    const int iminy = dtMax(static_cast<int>(std::floor(minz * m_invCellSizeZ)), m_bounds[1]);
    const int imaxx = dtMin(static_cast<int>(std::floor(maxx * m_invCellSizeX)), m_bounds[2]);
    const int imaxy = dtMin(static_cast<int>(std::floor(maxz * m_invCellSizeZ)), m_bounds[3]);
    int n = 0;
    if (m_bucketsSize == 0 || maxIds <= 0)
        return 0;
    // Within one cell no duplicate test is needed as long as each id was added once since the last
    // clear, because an add enters it once per cell.
    if (iminx == imaxx && iminy == imaxy)
    {
        const short sx = static_cast<short>(iminx), sy = static_cast<short>(iminy);
        for (unsigned short idx = m_buckets[Hash(iminx, iminy)]; idx != 0xffff; idx = m_pool[idx].next)
        {
            const Item& item = m_pool[idx];
            if (item.x != sx || item.y != sy)
                continue;
            ids[n++] = item.id;
            if (n >= maxIds)
                return n;
        }
        return n;
    }
    if (imaxx < iminx || imaxy < iminy)
        return 0;
    // The direction matters when ids fills up: the scan stops there, so the cells visited first
    // decide which items are returned.
    const bool rowsDown = (scanFlags & 2) != 0;
    const bool colsDown = (scanFlags & 1) != 0;
    for (int yi = 0; yi <= imaxy - iminy; ++yi)
    {
        const int y = rowsDown ? imaxy - yi : iminy + yi;
        for (int xi = 0; xi <= imaxx - iminx; ++xi)
        {
            const int x = colsDown ? imaxx - xi : iminx + xi;
            const short sx = static_cast<short>(x), sy = static_cast<short>(y);
            for (unsigned short idx = m_buckets[Hash(x, y)]; idx != 0xffff; idx = m_pool[idx].next)
            {
                const Item& item = m_pool[idx];
                if (item.x != sx || item.y != sy)
                    continue;
                // An item that covers several cells turns up in each of them, so the ids found so
                // far are searched before it is added.
                bool seen = false;
                for (int k = 0; k < n && !seen; ++k)
                    seen = ids[k] == item.id;
                if (seen)
                    continue;
                ids[n++] = item.id;
                if (n >= maxIds)
                    return n;
            }
        }
    }
    return n;
}

// Counts the entries of exactly this cell, passing over those of other cells in the same bucket.
int dtProximityGrid::getItemCountAt(int x, int z) const
{
    int n = 0;
    if (m_bucketsSize == 0)
        return 0;
    for (unsigned short idx = m_buckets[Hash(x, z)]; idx != 0xffff; idx = m_pool[idx].next)
        if (m_pool[idx].x == static_cast<short>(x) && m_pool[idx].y == static_cast<short>(z))
            n++;
    return n;
}
