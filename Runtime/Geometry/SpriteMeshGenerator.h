#pragma once
// Traces the alpha of a picture into polygon outlines: thresholds and grows the opaque area,
// follows every outer boundary and every hole over a grid of pixel corners, straightens the
// traced staircases, pushes the outlines away from the opaque pixels by an offset and then
// removes vertices (by the area their removal adds, or farthest point first). The outlines can be
// triangulated. One generator serves one generation.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/dynamic_array.h"

class SpriteMeshGenerator
{
public:
    struct vertex
    {
        Vector2f p;     // corner coordinates, 0…w and 0…h
        Vector2f n;     // unit vertex normal
        int c = 0;      // convexity: +1 or -1
        float a = 0;    // accumulated cost of removed neighbours
        float cost = 0; // cost of removing this vertex; -1 = not removable
        float s = 0;    // how far the neighbours move when this convex vertex is removed
        vertex() = default;
        explicit vertex(const Vector2f& position) : p(position) {}
    };

    // A bit grid of (w + 1) × (h + 1) pixel corners; reads and writes outside it are ignored.
    class mask
    {
    public:
        mask() = default;
        mask(const ColorRGBA32* pixels, int width, int height, uint8_t alphaTolerance, unsigned extrude);
        bool tst(int x, int y) const;
        void set(int x, int y);
        void inv(int x, int y);
        void rst(int x, int y);
        int width() const { return m_Width; }
        int height() const { return m_Height; }
        // Index of the first set bit in raster order, or -1.
        long first() const;

    private:
        int m_Width = 0, m_Height = 0;
        std::vector<uint64_t> m_Bits;
    };

    struct path_segment
    {
        int from = 0, to = 0, farthest = -1, walked = 0;
    };

    class path
    {
    public:
        path() = default;
        path(const std::vector<vertex>& traced, int width, int height, int sign, float area, float offset);

        const std::vector<vertex>& GetVertices() const { return m_Vertices; }
        std::vector<vertex>& GetVertices() { return m_Vertices; }
        int GetSign() const { return m_Sign; }
        bool IsHole() const { return m_Sign == '-'; }
        float GetArea() const { return m_Area; }
        // (min x, min y, max x, max y), clamped to the picture.
        void GetBounds(float& minX, float& minY, float& maxX, float& maxY) const;

        void simplify(float detail, int mode);
        void snap();
        void bbox();

    private:
        int index(int i) const;
        void opt(float offset);
        void fit(int from, int to, std::vector<int>& keep) const;
        void dec(int i);
        void inf(int i);
        float cve_cost(int i) const;
        float cvx_cost(int i);
        int min_cost() const;
        // Whether a point lies in the picture's box grown by the offset.
        bool within_reach(const Vector2f& p) const;
        bool select(std::vector<int>& update);
        // Whether the segment p-q crosses an edge of the outline (edges at vertex `removed` aside).
        bool self_intersect(const Vector2f& p, const Vector2f& q, int removed = -1) const;
        void clip();
        int find_max_distance(int from) const;
        path_segment make_segment(int from, int to) const;

        std::vector<vertex> m_Vertices;
        int m_Width = 0, m_Height = 0;
        int m_Sign = '+';
        float m_Area = 0;
        float m_MinX = 0, m_MinY = 0, m_MaxX = 0, m_MaxY = 0;
        // How far the offset may take a vertex beyond the picture: simplifying never moves one
        // further out.
        float m_Reach = 0;
        std::vector<vertex> m_Source;
    };

    // pixels: width × height colours, only alpha read; detail < 0 chooses it from the area; mode
    // 1 simplifies by cost and clips outer boundaries to their box, any other value farthest
    // point first.
    void MakeShape(const ColorRGBA32* pixels, int width, int height, float detail, uint8_t alphaTolerance,
                   bool detectHoles, unsigned extrude, float offset, int mode);
    size_t GetPathCount() const { return m_Paths.size(); }
    const path& GetPath(size_t index) const { return m_Paths[index]; }
    // The path with its collinear vertices removed.
    path GetOptimizedPath(size_t index) const;
    // All paths as triangles (non-zero winding), vertices within Vector2f::epsilon merged and
    // snapped to whole numbers. Without paths both outputs stay as they were.
    void Decompose(dynamic_array<Vector2f>& vertices, dynamic_array<int>& indices) const;
    // The union of the paths' boxes; false without paths.
    bool FindBounds(Rectf& rect) const;
    float evaluateLOD(float factor, float area) const;

    // Erases every vertex that lies on the segment between its neighbours.
    static void ProcessVertices(std::vector<vertex>& vertices);

private:
    bool contour(std::vector<vertex>& vertices, int& sign, float& area);
    bool trace(const Vector2f& previous, const Vector2f& current, Vector2f& next) const;
    void invmask(const std::vector<vertex>& vertices);

    std::vector<path> m_Paths;
    mask m_Reference;
    mask m_Working;
};
