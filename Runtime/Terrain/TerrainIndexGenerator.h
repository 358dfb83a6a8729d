#pragma once
// Index lists of one terrain patch (17 x 17 vertices, vertex 17 x + z) for each of the 16
// combinations of stitched edges: an edge whose bit is clear meets a neighbour drawn one level
// coarser and uses only every second vertex. Each list covers the 16 x 16 quads exactly once, all
// triangles wound alike; the strips made from them are built once and shared by every patch.
#include <cstdint>

class TerrainIndexGenerator
{
public:
    // The edge bits of a mask; a set bit is a full-resolution edge.
    enum EdgeBit
    {
        kEdgeLeft = 1,   // x = 0
        kEdgeRight = 2,  // x = 16
        kEdgeTop = 4,    // z = 16
        kEdgeBottom = 8, // z = 0
    };

    // A new triangle list for the mask (its low four bits) and its length; the caller frees it
    // with delete[].
    static uint32_t* GetIndexBuffer(int mask, unsigned& count);
    // The cached triangle strip of mask & 15 and its length; the cache keeps it.
    static const uint16_t* GetOptimizedIndexStrip(int mask, unsigned& count);

    static unsigned AddQuad(uint32_t* out, unsigned at, int x, int z);
    static unsigned AddSliverTriangles(uint32_t* out, unsigned at, int edge);
    static unsigned AddSliverCorner(uint32_t* out, unsigned at, int cornerEdges, int mask);
};

// The strip cache's run-time set-up and clean-up.
void InitializeCachedStrip();
void DestroyCachedStrip();
