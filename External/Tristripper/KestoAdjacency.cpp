#include "External/Tristripper/KestoAdjacency.h"

#include "External/Tristripper/KestoRevisitedRadix.h"

namespace Kesto
{
unsigned char AdjTriangle::FindEdge(std::uint32_t a, std::uint32_t b) const
{
    if ((VRef[0] == a && VRef[1] == b) || (VRef[0] == b && VRef[1] == a))
        return 0;
    if ((VRef[0] == a && VRef[2] == b) || (VRef[0] == b && VRef[2] == a))
        return 1;
    if ((VRef[1] == a && VRef[2] == b) || (VRef[1] == b && VRef[2] == a))
        return 2;
    return 255;
}

unsigned char AdjTriangle::FindEdgeDirectional(std::uint32_t a, std::uint32_t b, bool reversed) const
{
    const std::uint32_t from = reversed ? b : a;
    const std::uint32_t to = reversed ? a : b;
    if (VRef[0] == from && VRef[1] == to)
        return 0;
    if (VRef[2] == from && VRef[0] == to)
        return 1;
    if (VRef[1] == from && VRef[2] == to)
        return 2;
    return 255;
}

std::uint32_t AdjTriangle::OppositeVertex(std::uint32_t a, std::uint32_t b) const
{
    switch (FindEdge(a, b))
    {
        case 0: return VRef[2];
        case 1: return VRef[1];
        case 2: return VRef[0];
        default: return 0xFFFFFFFFu;
    }
}

int AdjTriangle::ConnectivityCount() const
{
    int count = 0;
    for (std::uint32_t link : ATri)
        count += link != kNoAdjacency ? 1 : 0;
    return count;
}

Adjacencies::~Adjacencies()
{
    delete[] mFaces;
    delete[] mEdges;
}

bool Adjacencies::Init(const unsigned short* wordIndices, const unsigned int* dwordIndices, int faceCount)
{
    delete[] mFaces;
    delete[] mEdges;
    mFaces = nullptr;
    mEdges = nullptr;
    mNbFaces = 0;
    mNbEdges = 0;
    mCapacity = 0;

    // Links hold the face index in 30 bits.
    if (faceCount <= 0 || faceCount > 0x3FFFFFFF || (wordIndices == nullptr && dwordIndices == nullptr))
        return false;

    mCapacity = static_cast<std::uint32_t>(faceCount);
    mFaces = new AdjTriangle[mCapacity];
    mEdges = new AdjEdge[static_cast<std::size_t>(mCapacity) * 3];

    for (std::uint32_t i = 0; i < mCapacity; ++i)
    {
        std::uint32_t v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = wordIndices ? wordIndices[i * 3 + k] : dwordIndices[i * 3 + k];
        AddTriangle(v[0], v[1], v[2]);
    }
    return CreateDatabase();
}

bool Adjacencies::AddTriangle(std::uint32_t v0, std::uint32_t v1, std::uint32_t v2)
{
    if (mNbFaces >= mCapacity)
        return false;
    AdjTriangle& t = mFaces[mNbFaces];
    t.VRef[0] = v0;
    t.VRef[1] = v1;
    t.VRef[2] = v2;
    t.ATri[0] = t.ATri[1] = t.ATri[2] = kNoAdjacency;

    auto addEdge = [this](std::uint32_t a, std::uint32_t b) {
        AdjEdge& e = mEdges[mNbEdges++];
        e.Ref0 = a < b ? a : b;
        e.Ref1 = a < b ? b : a;
        e.FaceNb = mNbFaces;
    };
    addEdge(v0, v1);
    addEdge(v0, v2);
    addEdge(v1, v2);
    ++mNbFaces;
    return true;
}

bool Adjacencies::CreateDatabase()
{
    if (mEdges == nullptr)
        return false;

    std::uint32_t* faceNb = new std::uint32_t[mNbEdges];
    std::uint32_t* ref0 = new std::uint32_t[mNbEdges];
    std::uint32_t* ref1 = new std::uint32_t[mNbEdges];
    for (std::uint32_t i = 0; i < mNbEdges; ++i)
    {
        faceNb[i] = mEdges[i].FaceNb;
        ref0[i] = mEdges[i].Ref0;
        ref1[i] = mEdges[i].Ref1;
    }

    // Three stable passes: the result is ordered by larger reference, then smaller, then face.
    RadixSorter sorter;
    const std::uint32_t* sorted = sorter.Sort(faceNb, mNbEdges).Sort(ref0, mNbEdges).Sort(ref1, mNbEdges).GetRanks();

    bool ok = true;
    std::uint32_t runFaces[2] = {0, 0};
    std::uint32_t runLength = 0;
    std::uint32_t lastRef0 = 0, lastRef1 = 0;
    for (std::uint32_t i = 0; i <= mNbEdges && ok; ++i)
    {
        const bool end = i == mNbEdges;
        const std::uint32_t id = end ? 0 : sorted[i];
        if (end || runLength == 0 || ref0[id] != lastRef0 || ref1[id] != lastRef1)
        {
            // The run of the previous edge is complete: two faces share it.
            if (runLength == 2)
                ok = UpdateLink(runFaces[0], runFaces[1], lastRef0, lastRef1);
            if (end)
                break;
            runLength = 0;
            lastRef0 = ref0[id];
            lastRef1 = ref1[id];
        }
        if (runLength == 2)
        {
            // A third face on the same edge: not a manifold.
            ok = false;
            break;
        }
        runFaces[runLength++] = faceNb[id];
    }

    delete[] faceNb;
    delete[] ref0;
    delete[] ref1;
    if (ok)
    {
        delete[] mEdges;
        mEdges = nullptr;
    }
    return ok;
}

bool Adjacencies::UpdateLink(std::uint32_t face0, std::uint32_t face1, std::uint32_t ref0, std::uint32_t ref1)
{
    if (face0 >= mNbFaces || face1 >= mNbFaces)
        return false;
    AdjTriangle& t0 = mFaces[face0];
    AdjTriangle& t1 = mFaces[face1];
    const unsigned char e0 = t0.FindEdge(ref0, ref1);
    const unsigned char e1 = t1.FindEdge(ref0, ref1);
    if (e0 == 255 || e1 == 255)
        return false;
    t0.ATri[e0] = MakeAdjacencyLink(face1, e1);
    t1.ATri[e1] = MakeAdjacencyLink(face0, e0);
    return true;
}
} // namespace Kesto
