// Outlines traced from picture alpha, their simplification, and their triangulation through the
// tessellator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include "tesselator.h"

namespace
{
using Vertices = std::vector<SpriteMeshGenerator::vertex>;

// A width × height picture, opaque where `solid(x, y)` holds.
std::vector<ColorRGBA32> Picture(int width, int height, const std::function<bool(int, int)>& solid)
{
    // Pixels start white with alpha 0, and the loop below raises only alpha, so the pictures
    // differ in nothing but coverage. Rows follow one another from y = 0. The size_t casts keep
    // the products out of int arithmetic.
    std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height), ColorRGBA32(255, 255, 255, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (solid(x, y))
                pixels[size_t(y) * width + x].a = 255;
    return pixels;
}

// Shoelace sum over the closed polygon, halved. The sign gives the turning direction, which Trace
// uses to tell outlines from holes. For (0,0), (4,0), (4,4), (0,4) the terms are 0, 16, 16 and 0,
// giving +16; the reverse order gives -16. An empty list skips the loop and gives 0.
float SignedArea(const Vertices& v)
{
    float area = 0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const Vector2f& a = v[i].p;
        // The modulo pairs the last vertex with the first, so the closing edge is counted although
        // the list does not repeat its start.
        const Vector2f& b = v[(i + 1) % v.size()].p;
        area += a.x * b.y - a.y * b.x;
    }
    return area * 0.5f;
}

// Tally of one traced picture: paths split by IsHole, and vertex counts in path order with
// outlines and holes mixed.
struct Traced
{
    size_t outer = 0, holes = 0;
    std::vector<size_t> counts;
};

// Checks the path invariants while counting, so a table test that calls it gets them for free. The
// checks are EXPECT because a function that returns a value cannot use ASSERT; after a failure the
// tally is still completed and returned.
Traced Trace(const std::vector<ColorRGBA32>& pixels, int w, int h, float detail, bool holes, unsigned extrude)
{
    SpriteMeshGenerator generator;
    generator.MakeShape(pixels.data(), w, h, detail, 0, holes, extrude, 1.0f, 1);
    Traced traced;
    for (size_t i = 0; i < generator.GetPathCount(); ++i)
    {
        const SpriteMeshGenerator::path& p = generator.GetPath(i);
        (p.IsHole() ? traced.holes : traced.outer)++;
        traced.counts.push_back(p.GetVertices().size());
        // Outer boundaries turn positively and holes negatively; vertices are whole numbers.
        const float area = SignedArea(p.GetVertices());
        // Both comparisons are strict, so a path that has collapsed to zero area fails whichever
        // kind it claims to be.
        EXPECT_TRUE(p.IsHole() ? area < 0 : area > 0) << "path " << i << " area " << area;
        for (const SpriteMeshGenerator::vertex& v : p.GetVertices())
        {
            EXPECT_EQ(v.p.x, std::floor(v.p.x));
            EXPECT_EQ(v.p.y, std::floor(v.p.y));
        }
    }
    return traced;
}

TEST(SpriteOutlines, ShapesGiveTheirPathsAndHoles)
{
    auto none = [](int, int) { return false; };
    auto dot = [](int x, int y) { return x == 8 && y == 8; };
    // A ring 16 × 16 with a 6 × 6 hole (traced hole area 16, below a quarter of 256) and one with a
    // 12 × 12 hole (traced hole area 100).
    auto smallHole = [](int x, int y) { return !(x >= 5 && x < 11 && y >= 5 && y < 11); };
    // Tracing pushes a hole's edge one pixel inwards on each side: 6 wide becomes 4 (area 16) and
    // 12 wide becomes 10 (area 100). A quarter of the 256-pixel picture is 64, so the two holes
    // lie on opposite sides of that limit.
    auto largeHole = [](int x, int y) { return !(x >= 2 && x < 14 && y >= 2 && y < 14); };
    struct Case
    {
        const char* name;
        std::function<bool(int, int)> solid;
        // A negative value selects automatic detail, which is where the hole size limit applies;
        // the same small hole survives at detail 0.
        float detail;
        bool holes;
        unsigned extrude;
        size_t outer, hole;
    };
    const Case cases[] = {
        {"transparent, extrude 0", none, 0.0f, true, 0, 0, 0},
        {"transparent, extrude 1", none, 0.0f, true, 1, 0, 0},
        {"transparent, extrude 5", none, 0.0f, true, 5, 0, 0},
        {"one pixel, extrude 0: its corner square has area 1", dot, 0.0f, true, 0, 0, 0},
        {"one pixel, extrude 1: a plus of five", dot, 0.0f, true, 1, 1, 0},
        {"ring without hole detection", smallHole, 0.0f, false, 0, 1, 0},
        {"ring with hole detection", smallHole, 0.0f, true, 0, 1, 1},
        {"automatic detail drops a hole below a quarter of the picture", smallHole, -1.0f, true, 0, 1, 0},
        {"automatic detail keeps a hole of a quarter or more", largeHole, -1.0f, true, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        // Names the case in failures raised inside Trace too, where the line number alone would be
        // the same for the whole table.
        SCOPED_TRACE(c.name);
        // MakeShape receives a bare pointer, so the size given to Picture and the size given to
        // Trace must agree.
        const Traced traced = Trace(Picture(16, 16, c.solid), 16, 16, c.detail, c.holes, c.extrude);
        EXPECT_EQ(traced.outer, c.outer);
        EXPECT_EQ(traced.holes, c.hole);
    }
}

TEST(SpriteOutlines, AnOpaqueSquareEndsAsItsFourCorners)
{
    const std::vector<ColorRGBA32> pixels = Picture(4, 4, [](int, int) { return true; });
    SpriteMeshGenerator generator;
    generator.MakeShape(pixels.data(), 4, 4, 0.0f, 0, true, 0, 1.0f, 1);
    // Fatal, because GetPath(0) below needs a path to exist.
    ASSERT_EQ(generator.GetPathCount(), 1u);
    const Vertices& v = generator.GetPath(0).GetVertices();
    ASSERT_EQ(v.size(), 4u);
    // A set makes the comparison independent of which corner the path starts from. The corners lie
    // on pixel edges, not centres, so four pixels span 0 to 4.
    std::set<std::pair<float, float>> corners;
    for (const auto& vertex : v)
        corners.insert({vertex.p.x, vertex.p.y});
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    Rectf bounds;
    ASSERT_TRUE(generator.FindBounds(bounds));
    EXPECT_EQ(bounds, Rectf(0, 0, 4, 4));

    // A generator that never ran MakeShape has no paths, and FindBounds reports that through its
    // return value.
    SpriteMeshGenerator empty;
    EXPECT_FALSE(empty.FindBounds(bounds));
}

TEST(SpriteOutlines, DetailDecidesHowManyVerticesRemain)
{
    // A 16 × 16 square with a notch 4 pixels wide and 6 deep cut from the top.
    const std::vector<ColorRGBA32> pixels =
        Picture(16, 16, [](int x, int y) { return !(x >= 6 && x < 10 && y >= 10); });
    // Uses a fresh generator for each detail, so no result builds on an earlier simplification. If
    // there is not exactly one path it returns 0, which also fails both comparisons below. The
    // shape itself has eight corners, four of the box and four of the notch.
    auto countAt = [&](float detail) {
        SpriteMeshGenerator generator;
        generator.MakeShape(pixels.data(), 16, 16, detail, 0, true, 0, 1.0f, 1);
        EXPECT_EQ(generator.GetPathCount(), 1u);
        return generator.GetPathCount() == 1 ? generator.GetPath(0).GetVertices().size() : 0;
    };
    // Full detail keeps the notch.
    EXPECT_GT(countAt(0.0f), 5u);
    // Detail 1 aims at 5 vertices; the last removal starts from 5 and the notch goes, leaving the
    // four corners of the box.
    EXPECT_EQ(countAt(1.0f), 4u);
}

TEST(SpriteOutlines, ARoundShapeShedsConvexCornersAsDetailFalls)
{
    // A disc of radius 12 in 32 × 32: removing a convex corner moves its neighbours out so that
    // the new edge runs through it; the edges at the removed corner are no obstacle.
    const std::vector<ColorRGBA32> pixels =
        Picture(32, 32, [](int x, int y) { return (x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 144; });
    // One count per detail, in rising order of detail. The ASSERT in the loop leaves the test on
    // failure, so the indexing after the loop finds three entries.
    std::vector<size_t> counts;
    for (float detail : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(detail);
        SpriteMeshGenerator generator;
        generator.MakeShape(pixels.data(), 32, 32, detail, 0, true, 0, 1.0f, 1);
        ASSERT_EQ(generator.GetPathCount(), 1u);
        counts.push_back(generator.GetPath(0).GetVertices().size());
        // The outline still holds the whole disc.
        EXPECT_GT(SignedArea(generator.GetPath(0).GetVertices()), 3.14159f * 144);
    }
    EXPECT_LT(counts[1], counts[0]);
    EXPECT_LT(counts[2], counts[1]);
    EXPECT_LE(counts[2], 10u);
}

// ProcessVertices edits the list in place and must treat it as closed: in the third and fourth
// cases the straight vertex lies between neighbours that are only adjacent across the end of the
// list.
TEST(SpriteOutlines, StraightVerticesAreRemovedWhereverTheyLie)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2f> in;
        size_t left;
    };
    const Case cases[] = {
        {"a middle vertex", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"two in a row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}, 4},
        {"the first vertex", {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 4},
        {"the last vertex", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, 4},
        {"a triangle keeps its corners", {{0, 0}, {2, 0}, {0, 2}}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vertices v;
        for (const Vector2f& p : c.in)
            v.emplace_back(p);
        SpriteMeshGenerator::ProcessVertices(v);
        EXPECT_EQ(v.size(), c.left);
        std::set<std::pair<float, float>> kept;
        for (const auto& vertex : v)
            kept.insert({vertex.p.x, vertex.p.y});
        // These two points are the straight vertices of the cases above. The second straight point
        // of "two in a row", (2,0), is a real corner elsewhere, so there only the size check
        // covers it: 6 - 2 = 4.
        EXPECT_EQ(kept.count({1, 0}) + kept.count({0, 1}), 0u);
    }
}

// ---- the tessellator ----

struct Contour
{
    // Coordinates interleaved as x, y, the flat layout that tessAddContour reads.
    std::vector<float> xy;
};

// Takes packed x, y pairs and three vertex indices. The absolute value ignores the triangle's
// direction, so overlapping triangles add up instead of cancelling and push a summed area above
// the expected one. For (0,0), (4,0), (4,4) it gives |4·4 - 0·4| / 2 = 8.
float TriangleArea(const float* v, const int* t)
{
    const float ax = v[t[0] * 2], ay = v[t[0] * 2 + 1];
    const float bx = v[t[1] * 2], by = v[t[1] * 2 + 1];
    const float cx = v[t[2] * 2], cy = v[t[2] * 2 + 1];
    return std::fabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) * 0.5f;
}

TEST(Tessellator, TrianglesCoverWhatTheWindingRuleFills)
{
    const Contour square{{0, 0, 4, 0, 4, 4, 0, 4}};
    const Contour holeCW{{1, 1, 1, 3, 3, 3, 3, 1}};
    const Contour holeCCW{{1, 1, 3, 1, 3, 3, 1, 3}};
    const Contour a{{0, 0, 2, 0, 2, 2, 0, 2}};
    const Contour b{{1, 1, 3, 1, 3, 3, 1, 3}};
    const Contour bowtie{{0, 0, 2, 2, 2, 0, 0, 2}};
    const Contour twoPoints{{5, 5, 6, 6}};
    const Contour collinear{{0, 0, 1, 1, 2, 2}};
    struct Case
    {
        const char* name;
        std::vector<Contour> contours;
        // Expected areas under the two rules. In the inner square of the third case the winding is
        // 2: non-zero fills it (16), odd leaves it out (16 - 4 = 12). The overlapping squares
        // share one unit, so they give 4 + 4 - 1 = 7 or 4 + 4 - 2 = 6. The bow tie's halves wind
        // +1 and -1, and both rules fill them.
        float nonZero, odd;
    };
    const Case cases[] = {
        {"a square", {square}, 16, 16},
        {"a square with a hole turning the other way", {square, holeCW}, 12, 12},
        {"a square with an inner contour turning the same way", {square, holeCCW}, 16, 12},
        {"two overlapping squares", {a, b}, 7, 6},
        {"a self-crossing bow tie", {bowtie}, 2, 2},
        {"degenerate contours beside a square", {a, twoPoints, collinear}, 4, 4},
        {"degenerate contours alone", {twoPoints, collinear}, 0, 0},
    };
    for (const Case& c : cases)
        for (int rule : {TESS_WINDING_NONZERO, TESS_WINDING_ODD})
        {
            SCOPED_TRACE(std::string(c.name) + (rule == TESS_WINDING_ODD ? " (odd)" : " (non-zero)"));
            TESStesselator* tess = tessNewTess(nullptr);
            ASSERT_NE(tess, nullptr);
            int added = 0;
            for (const Contour& contour : c.contours)
            {
                // The stride is in bytes and the count is in vertices, hence half the number of
                // floats.
                tessAddContour(tess, 2, contour.xy.data(), 2 * sizeof(float), int(contour.xy.size() / 2));
                // Source indices run on across contours, so the upper limit for them is the total
                // over all contours.
                added += int(contour.xy.size() / 2);
            }
            ASSERT_EQ(tessTesselate(tess, rule, TESS_POLYGONS, 3, 2, nullptr), 1);
            const int vertexCount = tessGetVertexCount(tess);
            const int* elements = tessGetElements(tess);
            const float* vertices = tessGetVertices(tess);
            // Maps output vertices back to input ones. TESS_UNDEF marks a vertex with no single
            // source, such as the bow tie's crossing at (1,1).
            const int* sources = tessGetVertexIndices(tess);
            float area = 0;
            for (int e = 0; e < tessGetElementCount(tess); ++e)
            {
                for (int k = 0; k < 3; ++k)
                {
                    // The range checks are fatal because TriangleArea uses these indices to read
                    // the vertex array.
                    ASSERT_GE(elements[e * 3 + k], 0);
                    ASSERT_LT(elements[e * 3 + k], vertexCount);
                }
                area += TriangleArea(vertices, elements + e * 3);
            }
            EXPECT_NEAR(area, rule == TESS_WINDING_ODD ? c.odd : c.nonZero, 1e-4f);
            for (int v = 0; v < vertexCount; ++v)
                EXPECT_TRUE(sources[v] == TESS_UNDEF || (sources[v] >= 0 && sources[v] < added));
            // The element, vertex and source pointers belong to the tessellator, so it is deleted
            // only after the last read.
            tessDeleteTess(tess);
        }
}

TEST(Tessellator, TheSameInputGivesTheSameOutput)
{
    const float ring[] = {0, 0, 6, 0, 6, 6, 0, 6};
    const float hole[] = {2, 2, 2, 4, 4, 4, 4, 2};
    std::vector<int> first;
    for (int run = 0; run < 2; ++run)
    {
        TESStesselator* tess = tessNewTess(nullptr);
        tessAddContour(tess, 2, ring, 8, 4);
        tessAddContour(tess, 2, hole, 8, 4);
        ASSERT_EQ(tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 3, 2, nullptr), 1);
        // Copied out because the tessellator's own array goes away with tessDeleteTess, while the
        // first run's list must outlive it for the comparison. The comparison is exact, including
        // triangle order and the starting corner of a triangle.
        std::vector<int> elements(tessGetElements(tess), tessGetElements(tess) + tessGetElementCount(tess) * 3);
        if (run == 0)
            first = elements;
        else
            EXPECT_EQ(elements, first);
        tessDeleteTess(tess);
    }
    // Only triangles are offered.
    TESStesselator* tess = tessNewTess(nullptr);
    tessAddContour(tess, 2, ring, 8, 4);
    EXPECT_EQ(tessTesselate(tess, TESS_WINDING_NONZERO, TESS_BOUNDARY_CONTOURS, 3, 2, nullptr), 0);
    tessDeleteTess(tess);
}

TEST(SpriteOutlines, DecomposeTriangulatesPathsWithMergedWholeVertices)
{
    // The 16 × 16 ring with a 12 × 12 hole: outline 0…16 square, hole traced 3…13 pushed one pixel
    // into the hole.
    const std::vector<ColorRGBA32> pixels =
        Picture(16, 16, [](int x, int y) { return !(x >= 2 && x < 14 && y >= 2 && y < 14); });
    SpriteMeshGenerator generator;
    generator.MakeShape(pixels.data(), 16, 16, 0.0f, 0, true, 0, 1.0f, 1);
    ASSERT_EQ(generator.GetPathCount(), 2u);
    // Hole areas are negative, so a plain sum gives the filled area: with the shapes described
    // above, 256 - 100 = 156.
    float expected = 0;
    for (size_t i = 0; i < 2; ++i)
        expected += SignedArea(generator.GetOptimizedPath(i).GetVertices());
    dynamic_array<Vector2f> vertices;
    dynamic_array<int> indices;
    generator.Decompose(vertices, indices);
    ASSERT_EQ(indices.size() % 3, 0u);
    // Without this an empty result would skip the triangle loop and its index checks.
    ASSERT_FALSE(indices.empty());
    std::vector<float> flat;
    for (const Vector2f& v : vertices)
    {
        EXPECT_EQ(v.x, std::floor(v.x));
        EXPECT_EQ(v.y, std::floor(v.y));
        flat.push_back(v.x);
        flat.push_back(v.y);
    }
    float area = 0;
    for (size_t t = 0; t < indices.size(); t += 3)
    {
        for (int k = 0; k < 3; ++k)
            ASSERT_LT(size_t(indices[t + k]), vertices.size());
        area += TriangleArea(flat.data(), &indices[t]);
    }
    EXPECT_NEAR(area, expected, 1e-4f);
    // Compares all pairs, so a corner shared by triangles must appear once and be reused through
    // the indices.
    for (size_t i = 0; i < vertices.size(); ++i)
        for (size_t j = i + 1; j < vertices.size(); ++j)
            EXPECT_FALSE(vertices[i] == vertices[j]) << i << " " << j;

    // Without paths the outputs are left as they were.
    SpriteMeshGenerator empty;
    // Starts with one element so that clearing the output would show up as a changed size.
    dynamic_array<Vector2f> untouched(1, Vector2f(7, 7));
    empty.Decompose(untouched, indices);
    EXPECT_EQ(untouched.size(), 1u);
}
TEST(SpriteOutlines, NoisyPicturesEndWithPathsInsideTheirBox)
{
    // Speckled alpha: many tiny contours, holes and diagonal touches, under both modes.
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (int mode : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " mode " << mode);
            // Unsigned arithmetic wraps, so a seed gives the same picture on each run. The state
            // restarts inside the mode loop, so both modes trace identical pixels.
            unsigned state = seed * 2654435761u;
            // The predicate ignores its coordinates and advances the captured state once per
            // pixel, relying on Picture calling it once for each in row order. The top byte is a
            // multiple of 3 for 86 of its 256 values, so about a third of the pixels are opaque.
            const std::vector<ColorRGBA32> pixels = Picture(24, 20, [&](int, int) {
                state = state * 1664525u + 1013904223u;
                return (state >> 24) % 3 == 0;
            });
            SpriteMeshGenerator generator;
            // Even seeds use automatic detail and odd ones 0.3, while extrude cycles through 0, 1
            // and 2. The pattern repeats after six seeds, so twelve cover each pairing twice in
            // both modes.
            generator.MakeShape(pixels.data(), 24, 20, seed % 2 == 0 ? -1.0f : 0.3f, 0, true, seed % 3, 1.0f, mode);
            for (size_t p = 0; p < generator.GetPathCount(); ++p)
                for (const SpriteMeshGenerator::vertex& v : generator.GetPath(p).GetVertices())
                {
                    // The margin of 2 equals the largest extrude used here: x may reach 24 + 2 =
                    // 26 and y 20 + 2 = 22.
                    EXPECT_GE(v.p.x, -2.0f);
                    EXPECT_LE(v.p.x, 26.0f);
                    EXPECT_GE(v.p.y, -2.0f);
                    EXPECT_LE(v.p.y, 22.0f);
                }
            dynamic_array<Vector2f> vertices;
            dynamic_array<int> indices;
            generator.Decompose(vertices, indices);
            // Holds for an empty result too, since a picture may end with no paths and leave both
            // arrays empty.
            EXPECT_EQ(indices.size() % 3, 0u);
            // The cast turns a negative index into a huge value, so this one comparison rejects
            // both ends of the range.
            for (int index : indices)
                ASSERT_LT(size_t(index), vertices.size());
        }
}
} // namespace
