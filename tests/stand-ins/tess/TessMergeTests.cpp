// The tessellator's polygon output above triangles: neighbouring triangles merged into convex,
// counter-clockwise polygons of at most polySize vertices, the unused slots TESS_UNDEF.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stand-ins/tess/tesselator.h"

namespace
{
// The tessellator's output is checked by its geometry and not by an exact list of polygons, which
// leaves it free to choose its cuts. Tessellate runs the contours through the library and copies
// each element's corners into a Piece; Area2 then measures a piece and judges its convexity. The
// test bounds the number of pieces and requires their areas to add up to the shape's.
struct Piece
{
    std::vector<float> xy;
};

std::vector<Piece> Tessellate(const std::vector<std::vector<float>>& contours, int polySize)
{
    TESStesselator* tess = tessNewTess(nullptr);
    for (const std::vector<float>& c : contours)
        tessAddContour(tess, 2, c.data(), 2 * sizeof(float), static_cast<int>(c.size() / 2));
    std::vector<Piece> pieces;
    // A failed run gives no pieces, which the caller's lower bound on the count then reports.
    if (tessTesselate(tess, TESS_WINDING_ODD, TESS_POLYGONS, polySize, 2, nullptr) == 1)
    {
        const TESSindex* elements = tessGetElements(tess);
        const TESSreal* vertices = tessGetVertices(tess);
        for (int e = 0; e < tessGetElementCount(tess); ++e)
        {
            Piece piece;
            bool ended = false;
            for (int k = 0; k < polySize; ++k)
            {
                // Each element owns polySize slots: with 8, element 2 starts at slot 16. A piece
                // with fewer corners fills its remaining slots with TESS_UNDEF.
                const TESSindex index = elements[e * polySize + k];
                if (index == TESS_UNDEF)
                {
                    ended = true;
                    continue;
                }
                EXPECT_FALSE(ended) << "a vertex after an unused slot";
                piece.xy.push_back(vertices[2 * index]);
                piece.xy.push_back(vertices[2 * index + 1]);
            }
            pieces.push_back(piece);
        }
    }
    tessDeleteTess(tess);
    return pieces;
}

// Twice the area, and whether every corner turns left (or runs straight).
double Area2(const Piece& p, bool* convex)
{
    const size_t n = p.xy.size() / 2;
    double area = 0.0;
    *convex = true;
    for (size_t i = 0; i < n; ++i)
    {
        const size_t j = (i + 1) % n, k = (i + 2) % n;
        // The shoelace sum, positive for counter-clockwise corners; a unit square gives 2.
        area += double(p.xy[2 * i]) * p.xy[2 * j + 1] - double(p.xy[2 * j]) * p.xy[2 * i + 1];
        // The cross product of the edge from i to j with the line from i to k is negative when k
        // lies to the right. The small margin lets straight runs pass.
        const double turn = (double(p.xy[2 * j]) - p.xy[2 * i]) * (double(p.xy[2 * k + 1]) - p.xy[2 * i + 1]) -
                            (double(p.xy[2 * j + 1]) - p.xy[2 * i + 1]) * (double(p.xy[2 * k]) - p.xy[2 * i]);
        *convex = *convex && turn >= -1e-9;
    }
    return area;
}

TEST(TessMerge, TrianglesMergeIntoConvexPiecesOfAtMostPolySize)
{
    std::vector<float> twelve;
    for (int k = 0; k < 12; ++k)
    {
        twelve.push_back(2.0f * std::cos(k * 3.14159265f / 6));
        twelve.push_back(2.0f * std::sin(k * 3.14159265f / 6));
    }
    struct Case
    {
        const char* name;
        std::vector<std::vector<float>> contours;
        int polySize;
        size_t minPieces, maxPieces;
        double area;
    };
    // The 12-gon has an area of 12 and can't be one piece of 8 corners, but one cut makes two
    // pieces with 14 corners between them. The ring is 16 - 4 = 12, so a filled hole would show in
    // the area.
    const Case cases[] = {
        {"a square is one piece", {{0, 0, 1, 0, 1, 1, 0, 1}}, 8, 1, 1, 1.0},
        {"a square as triangles", {{0, 0, 1, 0, 1, 1, 0, 1}}, 3, 2, 2, 1.0},
        {"an L", {{0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2}}, 8, 2, 4, 3.0},
        {"a 12-gon needs two", {twelve}, 8, 2, 3, 12.0 * 2 * 2 * std::sin(3.14159265 / 6) / 2},
        {"a ring", {{-2, -2, 2, -2, 2, 2, -2, 2}, {-1, -1, 1, -1, 1, 1, -1, 1}}, 8, 4, 16, 12.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Piece> pieces = Tessellate(c.contours, c.polySize);
        EXPECT_GE(pieces.size(), c.minPieces);
        EXPECT_LE(pieces.size(), c.maxPieces);
        double area = 0.0;
        for (const Piece& p : pieces)
        {
            EXPECT_GE(p.xy.size() / 2, 3u);
            EXPECT_LE(p.xy.size() / 2, static_cast<size_t>(c.polySize));
            bool convex = false;
            const double a = Area2(p, &convex) / 2;
            EXPECT_GT(a, 0.0) << "counter-clockwise";
            EXPECT_TRUE(convex);
            area += a;
        }
        // The sum catches gaps, and also overlaps, which the checks on single pieces can't see.
        EXPECT_NEAR(c.area, area, 1e-4);
    }
}
} // namespace
