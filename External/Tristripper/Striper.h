#pragma once

#include <cstdint>

#include "External/Tristripper/KestoAdjacency.h"

class CustomArray;

// Input: faceCount triangles of three indices each, 16-bit when WFaces is set, else 32-bit.
struct STRIPERCREATE
{
    std::uint32_t NbFaces = 0;
    const std::uint32_t* DFaces = nullptr;
    const std::uint16_t* WFaces = nullptr;
};

// Output: the strips back to back. After Compute there is always one joined strip. The arrays
// belong to the Striper and live until it is freed or computes again.
struct STRIPERRESULT
{
    std::uint32_t NbStrips = 0;
    std::uint32_t* StripLengths = nullptr;
    std::uint32_t* StripRuns = nullptr;
};

// Turns an indexed triangle list into one triangle strip that keeps the winding of the source
// triangles: greedy strips grown from the least connected triangles, joined with repeated
// indices.
class Striper
{
public:
    Striper() = default;
    ~Striper();
    Striper(const Striper&) = delete;
    Striper& operator=(const Striper&) = delete;

    // Builds the edge adjacency; false (and no adjacency kept) for an edge shared by three or
    // more triangles, an inconsistent link or empty input.
    bool Init(const STRIPERCREATE& create);
    // False when Init did not succeed.
    bool Compute(STRIPERRESULT& result);
    void FreeUsedRam();

private:
    struct BestStripCache;

    // Builds the best of three strips from face, appends it and returns the triangles covered.
    std::uint32_t ComputeBestStrip(std::uint32_t face, BestStripCache& cache);
    std::uint32_t TrackStrip(std::uint32_t face, std::uint32_t oldest, std::uint32_t middle, std::uint32_t* strip,
                             std::uint32_t* faces, bool* tags, int parity) const;
    void ConnectAllStrips(STRIPERRESULT& result);
    void FreeResults();

    Kesto::Adjacencies* mAdj = nullptr;
    bool* mTags = nullptr;
    CustomArray* mStripLengths = nullptr;
    CustomArray* mStripRuns = nullptr;
    CustomArray* mSingleStrip = nullptr;
    std::uint32_t mTotalLength = 0;
};
