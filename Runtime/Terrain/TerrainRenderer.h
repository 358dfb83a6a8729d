#pragma once
// The renderer of one terrain: its terrain data and its neighbouring terrains' renderers, which
// the heightmap follows across borders so that heights and normals continue seamlessly. The patch
// quadtree it draws comes with the terrain instance.
#include "Runtime/BaseClasses/BaseObject.h"

class TerrainData;

class TerrainRenderer
{
public:
    // The renderer's neighbour slots.
    enum NeighborSlot
    {
        kNeighborTop = 0,
        kNeighborRight = 1,
        kNeighborBottom = 2,
        kNeighborLeft = 3,
        kNeighborCount = 4,
    };

    explicit TerrainRenderer(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}

    // The neighbours in the order the terrain instance gives them: left, top, right, bottom.
    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom)
    {
        m_Neighbors[kNeighborLeft] = left;
        m_Neighbors[kNeighborTop] = top;
        m_Neighbors[kNeighborRight] = right;
        m_Neighbors[kNeighborBottom] = bottom;
    }
    TerrainRenderer* GetNeighbor(NeighborSlot slot) const { return m_Neighbors[slot]; }
    PPtr<TerrainData> GetTerrainDataReference() const { return m_TerrainData; }
    // The terrain data when it still exists.
    TerrainData* GetTerrainData() const;

private:
    PPtr<TerrainData> m_TerrainData;
    TerrainRenderer* m_Neighbors[kNeighborCount] = {nullptr, nullptr, nullptr, nullptr};
};
