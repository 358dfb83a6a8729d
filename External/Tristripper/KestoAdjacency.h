#pragma once

#include <cstdint>

namespace Kesto
{
constexpr std::uint32_t kNoAdjacency = 0xFFFFFFFFu;

// A link: the neighbour's triangle index in the low 30 bits, the number of the shared edge in
// the neighbour in the top 2 bits.
inline std::uint32_t MakeAdjacencyLink(std::uint32_t face, std::uint32_t edge)
{
    return face | (edge << 30);
}
inline std::uint32_t AdjacentTriangle(std::uint32_t link)
{
    return link & 0x3FFFFFFFu;
}
inline std::uint32_t AdjacentEdge(std::uint32_t link)
{
    return link >> 30;
}

// Edge numbers: 0 is V0–V1, 1 is V0–V2, 2 is V1–V2.
struct AdjTriangle
{
    std::uint32_t VRef[3];
    std::uint32_t ATri[3];

    // Edge number of the undirected edge {a, b}, or 255.
    unsigned char FindEdge(std::uint32_t a, std::uint32_t b) const;
    // Edge number of the directed edge a→b (b→a when reversed) along the winding
    // V0→V1 (edge 0), V1→V2 (edge 2), V2→V0 (edge 1); 255 when absent.
    unsigned char FindEdgeDirectional(std::uint32_t a, std::uint32_t b, bool reversed) const;
    // The third vertex of the triangle with a and b (in either order), or 0xFFFFFFFF.
    std::uint32_t OppositeVertex(std::uint32_t a, std::uint32_t b) const;
    // Number of edges with a neighbour (0–3).
    int ConnectivityCount() const;
};

// Build-time edge record: the smaller and larger vertex reference, and the face.
struct AdjEdge
{
    std::uint32_t Ref0;
    std::uint32_t Ref1;
    std::uint32_t FaceNb;
};

// Edge adjacency of a triangle list, built by sorting the edge records (no hashing).
class Adjacencies
{
public:
    Adjacencies() = default;
    ~Adjacencies();
    Adjacencies(const Adjacencies&) = delete;
    Adjacencies& operator=(const Adjacencies&) = delete;

    // Reads faceCount triangles from the 16-bit indices when given, else from the 32-bit ones.
    // False for a non-manifold edge (three or more faces) or an inconsistent link.
    bool Init(const unsigned short* wordIndices, const unsigned int* dwordIndices, int faceCount);

    bool AddTriangle(std::uint32_t v0, std::uint32_t v1, std::uint32_t v2);
    bool CreateDatabase();
    bool UpdateLink(std::uint32_t face0, std::uint32_t face1, std::uint32_t ref0, std::uint32_t ref1);

    std::uint32_t mNbFaces = 0;
    std::uint32_t mNbEdges = 0;
    AdjTriangle* mFaces = nullptr;
    AdjEdge* mEdges = nullptr;

private:
    std::uint32_t mCapacity = 0;
};
} // namespace Kesto
