#include "External/Tristripper/Striper.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "External/Tristripper/KestoCustomArray.h"
#include "External/Tristripper/KestoRevisitedRadix.h"

// Buffers for the three trial strips. Vertex buffers hold faceCount + 5 entries and face buffers
// faceCount + 2, so a strip covering every triangle fits (plus the winding fix's extra vertex).
struct Striper::BestStripCache
{
    explicit BestStripCache(std::uint32_t faceCount)
    {
        for (int i = 0; i < 3; ++i)
        {
            strip[i].resize(static_cast<std::size_t>(faceCount) + 5);
            faces[i].resize(static_cast<std::size_t>(faceCount) + 2);
        }
    }
    std::vector<std::uint32_t> strip[3];
    std::vector<std::uint32_t> faces[3];
};

Striper::~Striper()
{
    FreeUsedRam();
}

void Striper::FreeResults()
{
    delete mStripLengths;
    delete mStripRuns;
    delete mSingleStrip;
    mStripLengths = nullptr;
    mStripRuns = nullptr;
    mSingleStrip = nullptr;
    mTotalLength = 0;
}

void Striper::FreeUsedRam()
{
    FreeResults();
    delete[] mTags;
    mTags = nullptr;
    delete mAdj;
    mAdj = nullptr;
}

bool Striper::Init(const STRIPERCREATE& create)
{
    FreeUsedRam();
    mAdj = new Kesto::Adjacencies;
    if (!mAdj->Init(create.WFaces, create.DFaces,
                    static_cast<int>(std::min<std::uint32_t>(create.NbFaces, 0x7FFFFFFF))))
    {
        delete mAdj;
        mAdj = nullptr;
        return false;
    }
    return true;
}

bool Striper::Compute(STRIPERRESULT& result)
{
    if (mAdj == nullptr)
        return false;
    FreeResults();

    const std::uint32_t faceCount = mAdj->mNbFaces;

    // Least connected triangles first: strips that start at the borders leave fewer orphans.
    std::vector<std::uint32_t> connectivity(faceCount);
    for (std::uint32_t i = 0; i < faceCount; ++i)
        connectivity[i] = static_cast<std::uint32_t>(mAdj->mFaces[i].ConnectivityCount());
    RadixSorter sorter;
    const std::uint32_t* order = sorter.Sort(connectivity.data(), faceCount, true).GetRanks();

    delete[] mTags;
    mTags = new bool[faceCount];
    std::memset(mTags, 0, faceCount * sizeof(bool));

    mStripLengths = new CustomArray(4096);
    mStripRuns = new CustomArray(4096);

    BestStripCache cache(faceCount);
    std::uint32_t stripCount = 0;
    std::uint32_t covered = 0;
    std::uint32_t cursor = 0;
    while (covered < faceCount)
    {
        while (mTags[order[cursor]])
            ++cursor;
        covered += ComputeBestStrip(order[cursor], cache);
        ++stripCount;
    }

    result.NbStrips = stripCount;
    result.StripLengths = static_cast<std::uint32_t*>(mStripLengths->Collapse());
    result.StripRuns = static_cast<std::uint32_t*>(mStripRuns->Collapse());

    ConnectAllStrips(result);
    return true;
}

std::uint32_t Striper::ComputeBestStrip(std::uint32_t face, BestStripCache& cache)
{
    const Kesto::AdjTriangle& t = mAdj->mFaces[face];
    const std::uint32_t refs0[3] = {t.VRef[0], t.VRef[2], t.VRef[1]};
    const std::uint32_t refs1[3] = {t.VRef[1], t.VRef[0], t.VRef[2]};

    std::uint32_t length[3];
    std::uint32_t firstLength[3];
    for (int j = 0; j < 3; ++j)
    {
        std::uint32_t* strip = cache.strip[j].data();
        std::uint32_t* faces = cache.faces[j].data();

        // Forward from the starting edge.
        std::uint32_t l = TrackStrip(face, refs0[j], refs1[j], strip, faces, mTags, 0);
        firstLength[j] = l;

        // Reverse the first part, then grow the other way from the same face.
        std::reverse(strip, strip + l);
        std::reverse(faces, faces + (l - 2));
        const std::uint32_t extra =
            TrackStrip(face, strip[l - 3], strip[l - 2], strip + l - 3, faces + l - 3, mTags, 1);
        length[j] = l + extra - 3;

        // The trial marked its faces in the shared flags; unmark them so the next trial sees
        // the flags as they were (the same as tracking on a copy).
        for (std::uint32_t k = 0; k + 2 < length[j]; ++k)
            mTags[faces[k]] = false;
    }

    int best = 0;
    for (int j = 1; j < 3; ++j)
        if (length[j] > length[best])
            best = j;

    std::uint32_t* strip = cache.strip[best].data();
    std::uint32_t bestLength = length[best];
    const std::uint32_t trianglesCovered = bestLength - 2;
    for (std::uint32_t k = 0; k < trianglesCovered; ++k)
        mTags[cache.faces[best][k]] = true;

    // An odd first part means the strip starts with the opposite winding of its source face.
    if (firstLength[best] & 1)
    {
        if (bestLength == 3 || bestLength == 4)
        {
            std::swap(strip[1], strip[2]);
        }
        else
        {
            std::reverse(strip, strip + bestLength);
            if ((bestLength - firstLength[best]) & 1)
            {
                // Repeating the first vertex shifts the parity of every triangle by one.
                std::memmove(strip + 1, strip, bestLength * sizeof(std::uint32_t));
                ++bestLength;
            }
        }
    }

    for (std::uint32_t k = 0; k < bestLength; ++k)
        mStripRuns->StoreU32(strip[k]);
    mStripLengths->StoreU32(bestLength);
    return trianglesCovered;
}

std::uint32_t Striper::TrackStrip(std::uint32_t face, std::uint32_t oldest, std::uint32_t middle, std::uint32_t* strip,
                                  std::uint32_t* faces, bool* tags, int parity) const
{
    std::uint32_t length = 2;
    strip[0] = oldest;
    strip[1] = middle;
    for (;;)
    {
        const Kesto::AdjTriangle& t = mAdj->mFaces[face];
        const std::uint32_t newest = t.OppositeVertex(oldest, middle);
        strip[length++] = newest;
        *faces++ = face;
        tags[face] = true;

        const unsigned char edge = t.FindEdge(middle, newest);
        if (edge == 255 || t.ATri[edge] == Kesto::kNoAdjacency)
            break;
        const std::uint32_t next = Kesto::AdjacentTriangle(t.ATri[edge]);
        if (tags[next])
            break;
        // The neighbour must continue the winding: it holds middle→newest on odd steps and
        // newest→middle on even ones.
        if (mAdj->mFaces[next].FindEdgeDirectional(middle, newest, parity == 0) == 255)
            break;

        face = next;
        oldest = middle;
        middle = newest;
        parity ^= 1;
    }
    return length;
}

void Striper::ConnectAllStrips(STRIPERRESULT& result)
{
    mSingleStrip = new CustomArray(4096);
    mTotalLength = 0;

    const std::uint32_t* runs = result.StripRuns;
    const std::uint32_t* previousEnd = nullptr;
    for (std::uint32_t k = 0; k < result.NbStrips; ++k)
    {
        if (k > 0)
        {
            // Two repeated indices make degenerate triangles between the strips.
            const std::uint32_t lastRef = previousEnd[-1];
            const std::uint32_t firstRef = runs[0];
            const bool flips = (mTotalLength & 1) != 0;
            mSingleStrip->StoreU32(lastRef).StoreU32(firstRef);
            mTotalLength += 2;
            if (flips)
            {
                // An odd offset would flip this strip's winding: repeat its first index, or drop
                // it when the strip already starts with a repeated index.
                if (result.StripLengths[k] > 1 && runs[1] == firstRef)
                {
                    result.StripLengths[k]--;
                    runs++;
                }
                else
                {
                    mSingleStrip->StoreU32(firstRef);
                    mTotalLength++;
                }
            }
        }
        for (std::uint32_t j = 0; j < result.StripLengths[k]; ++j)
            mSingleStrip->StoreU32(runs[j]);
        mTotalLength += result.StripLengths[k];
        runs += result.StripLengths[k];
        previousEnd = runs;
    }

    result.NbStrips = 1;
    result.StripRuns = static_cast<std::uint32_t*>(mSingleStrip->Collapse());
    result.StripLengths = &mTotalLength;
}
