/*
 * Calls the static functions of ImageMeshes directly and checks the vertices they write, without
 * an image component. The tests share one list, m_Vbo, which a mesh function fills and Pos, Uv and
 * Count read back by index. Four vertices in a row make a quad that starts at its bottom-left
 * corner and has its top-right corner at offset 2, so Pos(4 * q + 2) is the far corner of quad q.
 * The list has to be cleared between two meshes, because counts and indices refer to one mesh
 * alone. RadialCut works differently: it changes two arrays of four corners in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scripting-api/ui/graphics/ImageMeshes.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace
{
using KestoEngine::Rect;
using KestoEngine::UIVertex;
using KestoEngine::Vector2;
using KestoEngine::Vector4;
using KestoEngine::UI::FillMethod;
using KestoEngine::UI::FillSettings;
using KestoEngine::UI::ImageMeshes;
using KestoEngine::UI::SpriteMeshInfo;
using VertexList = ImageMeshes::VertexList;

// A 32 x 32 sprite filling its texture, with the given border in pixels (inner uv to match).
SpriteMeshInfo Sprite(float border, Vector2 size = Vector2(32, 32))
{
    // The inner uv is the border as a share of the size: 8 pixels of 32 give 0.25 to 0.75. The
    // size must not be zero, and a border above half the size would make the inner edges cross.
    SpriteMeshInfo s{};
    s.outerUV = Vector4{0, 0, 1, 1};
    s.innerUV = Vector4{border / size.x, border / size.y, 1 - border / size.x, 1 - border / size.y};
    s.border = Vector4{border, border, border, border};
    s.size = size;
    return s;
}

class ImageMeshTest : public CanvasScriptTest
{
protected:
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        m_Vbo = VertexList::New();
        m_Vert = UIVertex::simpleVert();
    }
    Vector2 Pos(int i) { return Vector2(m_Vbo->get_Item(i).position.x, m_Vbo->get_Item(i).position.y); }
    Vector2 Uv(int i) { return m_Vbo->get_Item(i).uv0; }
    int Count() { return m_Vbo->get_Count(); }

    VertexList* m_Vbo = nullptr;
    UIVertex m_Vert{};
};

TEST_F(ImageMeshTest, SlicedMeshes)
{
    struct Case
    {
        const char* name;
        float border;
        Rect rect;
        bool fillCenter;
        int vertices;
        float secondXStop; // x of the centre column's left edge
    };
    // In the third case the two borders need 8 + 8 = 16 units but the width is 10, so each becomes
    // 8 * 10 / 16 = 5. The centre column is then zero wide, yet its quads are still written and
    // the count stays 36.
    const Case cases[] = {
        {"nine quads in a large rectangle", 8, Rect(0, 0, 200, 100), true, 36, 8},
        {"centre left out", 8, Rect(0, 0, 200, 100), false, 32, 8},
        {"narrower than its borders: borders shrink in proportion", 8, Rect(0, 0, 10, 100), true, 36, 5},
        {"no border: one stretched quad", 0, Rect(0, 0, 200, 100), true, 4, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Vbo->Clear();
        ImageMeshes::Sliced(m_Vbo, m_Vert, Sprite(c.border), c.rect, Vector2(0, 0), 1.0f, c.fillCenter);
        // Has to be an ASSERT, since the reads below index the list and need the vertices to be
        // there.
        ASSERT_EQ(c.vertices, Count());
        EXPECT_FLOAT_EQ(c.secondXStop, Pos(2).x);
        if (c.vertices == 36)
        {
            // Quads go column by column from the left, each from the bottom: quad 4 is the centre.
            EXPECT_FLOAT_EQ(c.rect.m_Width - c.secondXStop, Pos(4 * 4 + 2).x);
            // The centre starts where the left border ends in the sprite: 8 / 32 = 0.25, whatever
            // the width of the rectangle.
            EXPECT_FLOAT_EQ(0.25f, Uv(4 * 4).x);
        }
    }
}

TEST_F(ImageMeshTest, TiledMeshes)
{
    // A 15-pixel sprite with 5-pixel borders: 5-unit tiles.
    SpriteMeshInfo s = Sprite(5, Vector2(15, 15));
    ImageMeshes::Tiled(m_Vbo, m_Vert, s, Rect(0, 0, 1010, 20), 1.0f, true);
    // 1000 wide inside: capped at 100 tiles of 10 across, and the rows reset to inner height / 100.
    const int centreQuads = 100 * 100;
    // Only a lower bound, because the border quads come on top of the centre ones. The centre is
    // written first, which is why index 2 below belongs to its first tile.
    ASSERT_LE(centreQuads * 4, Count());
    // The first tile starts at the border corner (5, 5). It is 1000 / 100 = 10 wide and 10 / 100 =
    // 0.1 high, which puts its top-right corner at (15, 5.1).
    EXPECT_FLOAT_EQ(15.0f, Pos(2).x);
    EXPECT_FLOAT_EQ(5.1f, Pos(2).y);

    m_Vbo->Clear();
    s = Sprite(0, Vector2(10, 10));
    ImageMeshes::Tiled(m_Vbo, m_Vert, s, Rect(0, 0, 25, 10), 1.0f, true);
    ASSERT_EQ(3 * 4, Count()) << "2.5 tiles; without a border no edges or corners";
    // Vertices 8 to 11 are the third tile, cut at the rectangle's edge: it runs from 20 to 25 and
    // so stops at uv 0.5. The second tile, vertices 4 to 7, is whole and reaches 1.
    EXPECT_FLOAT_EQ(25.0f, Pos(8 + 2).x);
    EXPECT_FLOAT_EQ(0.5f, Uv(8 + 2).x) << "the half tile shows half the sprite";
    EXPECT_FLOAT_EQ(1.0f, Uv(4 + 2).x);
}

TEST_F(ImageMeshTest, PreservedAspectShrinksAboutThePivot)
{
    // A 2:1 sprite in a 100 x 100 square keeps the width and gets the height 100 / 2 = 50. With
    // the pivot in the middle, the 50 units lost come off equally above and below, leaving y from
    // -25 to 25.
    ImageMeshes::Simple(m_Vbo, m_Vert, Sprite(0, Vector2(200, 100)), Rect(-50, -50, 100, 100), Vector2(0.5f, 0.5f),
                        true);
    ASSERT_EQ(4, Count());
    EXPECT_FLOAT_EQ(-50.0f, Pos(0).x);
    EXPECT_FLOAT_EQ(-25.0f, Pos(0).y);
    EXPECT_FLOAT_EQ(50.0f, Pos(2).x);
    EXPECT_FLOAT_EQ(25.0f, Pos(2).y);
}

TEST_F(ImageMeshTest, FilledMeshes)
{
    struct Case
    {
        const char* name;
        FillSettings fill;
        int vertices;
    };
    const Case cases[] = {
        {"horizontal below the least amount", {0.0009f, FillMethod::Horizontal, 0, true}, 0},
        {"radial 360 below the least amount", {0.0009f, FillMethod::Radial360, 0, true}, 0},
        {"radial 90 full", {1.0f, FillMethod::Radial90, 0, true}, 4},
        {"radial 360 full", {1.0f, FillMethod::Radial360, 0, true}, 4},
        {"radial 360 half from the bottom", {0.5f, FillMethod::Radial360, 0, true}, 8},
        {"radial 180 half", {0.5f, FillMethod::Radial180, 0, true}, 4},
        {"vertical bar", {0.5f, FillMethod::Vertical, 0, true}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Vbo->Clear();
        ImageMeshes::Filled(m_Vbo, m_Vert, Sprite(0, Vector2(100, 100)), Rect(0, 0, 100, 100), Vector2(0, 0), false,
                            c.fill);
        EXPECT_EQ(c.vertices, Count());
    }

    m_Vbo->Clear();
    // Origin 1 fills from the right, so a quarter of 100 units covers x from 75 to 100. The uvs
    // are cut by the same share, so the sprite is cropped and not squeezed.
    ImageMeshes::Filled(m_Vbo, m_Vert, Sprite(0, Vector2(100, 100)), Rect(0, 0, 100, 40), Vector2(0, 0), false,
                        {0.25f, FillMethod::Horizontal, 1, true});
    ASSERT_EQ(4, Count());
    EXPECT_FLOAT_EQ(75.0f, Pos(0).x) << "from the right: the right quarter";
    EXPECT_FLOAT_EQ(100.0f, Pos(2).x);
    EXPECT_FLOAT_EQ(0.75f, Uv(0).x);
    EXPECT_FLOAT_EQ(1.0f, Uv(2).x);
}

TEST_F(ImageMeshTest, RadialCutOfANearlyFullQuarter)
{
    // Corners in the order of a quad's vertices: bottom-left, top-left, top-right, bottom-right.
    // It also rebuilds the expected values, as RadialCut overwrites its input.
    auto cell = [](Vector2* xy) {
        xy[0] = Vector2(0, 0);
        xy[1] = Vector2(0, 1);
        xy[2] = Vector2(1, 1);
        xy[3] = Vector2(1, 0);
    };
    Vector2 xy[4], uv[4];
    cell(xy);
    cell(uv);
    // An odd corner (top-left) turns the inversion off: the whole cell.
    ASSERT_TRUE(ImageMeshes::RadialCut(xy, uv, 0.9995f, true, 1));
    for (int i = 0; i < 4; ++i)
    {
        Vector2 expected[4];
        cell(expected);
        EXPECT_EQ(expected[i].x, xy[i].x);
        EXPECT_EQ(expected[i].y, xy[i].y);
    }
    // From the bottom-left it stays inverted and one corner moves by a sliver.
    cell(xy);
    cell(uv);
    ASSERT_TRUE(ImageMeshes::RadialCut(xy, uv, 0.9995f, true, 0));
    float moved = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        Vector2 expected[4];
        cell(expected);
        moved += std::fabs(expected[i].x - xy[i].x) + std::fabs(expected[i].y - xy[i].y);
    }
    // Inverted, the cut works on the missing part: 1 - 0.9995 = 0.0005 of a quarter turn, whose
    // sine is about 0.000785. The sum over all corners and both axes equals that one shift, so
    // nothing else moved.
    EXPECT_NEAR(std::sin(0.0005f * 1.5707964f), moved, 1e-4f);
    // The arrays still hold the previous cut here, which does not matter because only the refusal
    // is checked.
    EXPECT_FALSE(ImageMeshes::RadialCut(xy, uv, 0.0009f, false, 0));
}
} // namespace
