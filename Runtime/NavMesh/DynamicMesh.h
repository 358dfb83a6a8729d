#pragma once
// The editable polygon mesh in which carving cuts a tile: obstacles' convex volumes are subtracted
// from the polygons they touch, the pieces are re-merged into convex polygons of at most 6 vertices,
// vertices are welded on a fine grid and neighbours rebuilt. Coordinates are relative to the tile's
// centre; convexity and merging are judged in the x-z plane.
#include <cstdint>

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class DynamicMesh
{
public:
    enum
    {
        kNumVerts = 6,
        kHashBuckets = 4096, // buckets of a new mesh; grown fourfold while vertices outnumber them
        kMaxHashBuckets = 65536,
        kMaxVertices = 0xFFFF, // 16-bit indices; 0xFFFF means no vertex
        kNoIndex = 0xFFFF
    };

    struct Poly
    {
        uint16_t m_Neighbours[kNumVerts]; // 0 none, k is polygon k - 1
        uint16_t m_VertexIDs[kNumVerts];
        uint8_t m_VertexCount;
        uint8_t m_Status; // 1 when produced by clipping
    };

    struct Edge
    {
        uint16_t m_Vert[2];
        uint16_t m_Poly[2];
        uint16_t m_PolyEdge[2];
    };

    typedef dynamic_array<Vector3f> Polygon;
    typedef dynamic_array<Polygon> PolygonContainer;
    typedef dynamic_array<Plane> Hull; // positive distance is outside the obstacle
    typedef dynamic_array<Hull> HullContainer;

    explicit DynamicMesh(float quantum);
    ~DynamicMesh();
    DynamicMesh(const DynamicMesh&) = delete;
    DynamicMesh& operator=(const DynamicMesh&) = delete;

    void Reserve(size_t vertexCount, size_t polygonCount);

    // Index of the appended (snapped) vertex; kNoIndex once the 16-bit index space is full.
    uint16_t AddVertex(const Vector3f& v);
    uint16_t AddVertexChecked(const Vector3f& v);
    void AddPolygon(const uint16_t* vertexIDs, int count, int data);
    void AddPolygon(const Polygon& positions, int data, uint8_t status);
    void FromPoly(Polygon& out, const Poly& poly) const;

    bool ClipPolys(const HullContainer& hulls);
    void FindNeighbors();

    // True when a vertex did not fit the 16-bit index space; the mesh must then be discarded.
    bool Overflowed() const { return m_Overflowed; }
    float Quantum() const { return m_Quantum; }
    Vector3f Snap(const Vector3f& v) const;

    size_t PolyCount() const { return m_Polys.size(); }
    size_t VertCount() const { return m_Verts.size(); }
    const Poly& GetPoly(size_t i) const { return m_Polys[i]; }
    int GetData(size_t i) const { return m_Data[i]; }
    const Vector3f& GetVertex(size_t i) const { return m_Verts[i]; }

    // The steps, reachable for tests of their own.
    int SplitPoly(Polygon& out, const Polygon& poly, const Plane& plane, dynamic_array<uint8_t>& tags,
                  int planeIndex) const;
    void Intersection(Polygon& poly, const Hull& hull, Polygon& temp, dynamic_array<uint8_t>& tags) const;
    void Subtract(PolygonContainer& pieces, const Polygon& outer, const Polygon& inner, Polygon& tri,
                  const dynamic_array<uint8_t>& tags, const Hull& hull) const;
    static bool MergePolygons(Polygon& out, const Polygon& a, const Polygon& b);
    static void MergePolygons(PolygonContainer& pieces);
    void RemoveUnusedVertices();
    void ConnectPolygons();

private:
    void SplitPolyInternal(int count, const float* dist, Polygon& out, const Polygon& poly,
                           dynamic_array<uint8_t>& tags, int planeIndex) const;
    void BuildEdgeConnections(dynamic_array<Edge>& edges) const;
    bool EmitTriangle(PolygonContainer& pieces, Polygon& tri, const Vector3f& a, const Vector3f& b, const Vector3f& c,
                      bool aInner, bool bInner) const;
    int Bucket(const Vector3f& snapped) const;
    uint16_t Append(const Vector3f& snapped, int bucket);
    // Rebuilds the buckets over the current vertices, with `bucketCount` buckets (a power of two).
    void Rehash(uint32_t bucketCount);
    void GrowBucketsIfFull();

    dynamic_array<Poly> m_Polys;
    dynamic_array<Vector3f> m_Verts;
    dynamic_array<int> m_Data;
    uint16_t* m_Buckets;
    uint16_t* m_Chain;
    uint32_t m_BucketCount;
    int m_BucketShift; // 32 - log2(m_BucketCount): buckets take the hash's high bits
    float m_Quantum;
    bool m_Overflowed;
};
