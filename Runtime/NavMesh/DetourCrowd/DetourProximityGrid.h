#pragma once
// A hashed uniform grid rebuilt every crowd update: agents and obstacles are entered by the
// rectangle they may sweep, and agents query it for candidate neighbours.

class dtProximityGrid
{
public:
    static const int kMaxItems = 0xffff; // index 0xffff ends a chain

    dtProximityGrid();
    ~dtProximityGrid();
    dtProximityGrid(const dtProximityGrid&) = delete;
    dtProximityGrid& operator=(const dtProximityGrid&) = delete;

    bool init(int poolSize);
    void resetCellSize(float cellSizeX, float cellSizeZ);
    void addItem(unsigned short id, float minx, float minz, float maxx, float maxz);
    // Bit 0 of scanFlags runs columns from the maximum down, bit 1 rows.
    int queryItems(float minx, float minz, float maxx, float maxz, unsigned short* ids, int maxIds,
                   int scanFlags) const;

    int getItemCountAt(int x, int z) const;
    const int* getBounds() const { return m_bounds; }
    float getInvCellSizeX() const { return m_invCellSizeX; }
    float getInvCellSizeZ() const { return m_invCellSizeZ; }

private:
    struct Item
    {
        unsigned short id;
        unsigned short next;
        short x, y;
    };
    void Clear();
    int Hash(int x, int y) const;

    float m_invCellSizeX;
    float m_invCellSizeZ;
    Item* m_pool;
    int m_poolHead;
    int m_poolSize;
    unsigned short* m_buckets;
    int m_bucketsSize;
    int m_bounds[4];
};

dtProximityGrid* dtAllocProximityGrid();
void dtFreeProximityGrid(dtProximityGrid* grid);
