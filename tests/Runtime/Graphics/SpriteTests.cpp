// The sprite asset as stored (a hand-assembled stored form read back, and written again to the
// same bytes), and the padding and texture-coordinate rectangles computed from what it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Produces engine objects for the tests and destroys them afterwards. Tests get plain pointers
// from Make and must not destroy them themselves, since TearDown goes through the whole list.
class SpriteAsset : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // googletest calls this function once for each suite, and SpriteGeometry inherits it. The
        // static initialiser keeps the registration to a single run per process.
        static const bool registered = [] {
            RegisterAllClasses();
            Object::InitializeAllClasses();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has left the test body early, so the objects do not outlive the
        // test.
        for (Object* object : made)
            DestroySingleObject(object);
    }
    // T has to be a registered engine class with a kClassID, because the object is produced from
    // that ID and then cast without a check.
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        made.push_back(object);
        return object;
    }
    std::vector<Object*> made;
};

// "Star": its rectangle, pivot offset, border, pixels per unit and extrude, then the render data
// (no texture, two vertices, three 16-bit indices padded to 4 bytes, the texture rectangle and its
// offset, the settings bits and the UV transform).
std::vector<uint8_t> StoredStar()
{
    // The stored form carries no field names or offsets, so the order and width of these writes
    // are the format. Adding, dropping or moving one shifts everything after it.
    std::vector<uint8_t> b;
    PutAlignedString(b, "Star");
    // Eleven floats: four for the rectangle, two for the pivot offset, four for the border and one
    // for the pixels per unit.
    for (float v : {1.0f, 2.0f, 20.0f, 10.0f, 0.5f, -0.5f, 3.0f, 4.0f, 5.0f, 6.0f, 50.0f})
        PutFloat(b, v);
    PutInt(b, 2); // m_Extrude
    PutInt(b, 0); // texture: file id
    PutInt(b, 0); //          path id
    PutInt(b, 2); // vertices
    // Three floats per vertex, the position only; texture coordinates are not part of the stored
    // form.
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        PutFloat(b, v);
    PutInt(b, 3);                              // indices
    // Each index takes two bytes, low byte first. Three of them make 6 bytes, and the padding
    // brings that to 8 so that the next float starts on a multiple of 4.
    for (uint8_t v : {0, 0, 1, 0, 0, 0, 0, 0}) // 0, 1, 0, then two bytes of padding
        b.push_back(v);
    // The texture rectangle is smaller than the sprite's 20 × 10 and sits 1, 2 inside it, which
    // gives the padding test something to find.
    for (float v : {30.0f, 12.0f, 16.0f, 8.0f, 1.0f, 2.0f})
        PutFloat(b, v);
    PutInt(b, 3); // settingsRaw: packed as a rectangle
    for (float v : {50.0f, 10.0f, 50.0f, 20.0f})
        PutFloat(b, v);
    return b;
}

TEST_F(SpriteAsset, TheStoredFormReadsBackFieldByFieldAndIsWrittenAgainUnchanged)
{
    Sprite* sprite = Make<Sprite>();
    const std::vector<uint8_t> stored = StoredStar();
    ReadBackFromBytes(*sprite, stored);
    EXPECT_STREQ("Star", sprite->GetName());
    EXPECT_EQ(Rectf(1, 2, 20, 10), sprite->GetRect());
    EXPECT_EQ(Vector2f(0.5f, -0.5f), sprite->GetOffset());
    EXPECT_EQ(Vector4f(3, 4, 5, 6), sprite->GetBorder());
    EXPECT_EQ(50.0f, sprite->GetPixelsToUnits());
    EXPECT_EQ(2u, sprite->GetExtrude());
    const SpriteRenderData& rd = sprite->GetRenderDataForPlayMode();
    ASSERT_EQ(2u, rd.vertices.size());
    EXPECT_EQ(Vector3f(4, 5, 6), rd.vertices[1].pos);
    EXPECT_EQ((std::vector<UInt16>{0, 1, 0}), rd.indices);
    EXPECT_EQ(Rectf(30, 12, 16, 8), rd.textureRect);
    EXPECT_EQ(Vector2f(1, 2), rd.textureRectOffset);
    EXPECT_EQ(3u, rd.settingsRaw);
    EXPECT_FALSE(rd.IsPackedTightly());
    EXPECT_EQ(Vector4f(50, 10, 50, 20), rd.uvTransform);
    // Comparing whole byte arrays also covers what the checks above leave out, such as the
    // alignment bytes, the empty texture reference and the order of the fields.
    EXPECT_EQ(stored, WriteToBytes(*sprite));
}

TEST_F(SpriteAsset, PaddingAndUVRectanglesFollowTheTextureRectangleBorderAndDeviceSize)
{
    Sprite* sprite = Make<Sprite>();
    ReadBackFromBytes(*sprite, StoredStar());
    // Left 1, bottom 2, right 20 - (1 + 16) = 3, top 10 - (2 + 8) = 0.
    EXPECT_EQ(Vector4f(1, 2, 3, 0), sprite->GetPadding());
    EXPECT_EQ(Vector4f(0, 0, 1, 1), sprite->GetOuterUVs()) << "no texture";
    EXPECT_EQ(Vector4f(0, 0, 1, 1), sprite->GetInnerUVs());

    // The device size counts, not the data size (a texture padded up to a power of two).
    auto* page = Make<Texture2D>();
    // Reset comes between producing a texture and InitTexture throughout these tests.
    page->Reset();
    ASSERT_TRUE(page->InitTexture(60, 30, kTexFormatARGB32, 0, 1));
    page->SetGLSize(64, 32);
    sprite->GetWritableRenderData().texture = page;
    // The result holds the lower left and then the upper right corner: x runs from 30 to 30 + 16 =
    // 46 over 64, y from 12 to 12 + 8 = 20 over 32.
    EXPECT_EQ(Vector4f(30.0f / 64, 12.0f / 32, 46.0f / 64, 20.0f / 32), sprite->GetOuterUVs());
    // Only the part of the border not already covered by the padding is cut off. Left 3 - 1,
    // bottom 4 - 2 and right 5 - 3 each cut 2 pixels, and top cuts 6 - 0 = 6. So x runs from 32 to
    // 44, while y starts at 14 and ends at 20 - 6 = 14.
    EXPECT_EQ(Vector4f(32.0f / 64, 14.0f / 32, 44.0f / 64, 14.0f / 32), sprite->GetInnerUVs());
}
// Adds pictures and sprites built in code. All of them come from Make, so the base fixture
// destroys them.
class SpriteGeometry : public SpriteAsset
{
protected:
    // Builds a white picture whose alpha is 255 where solid(x, y) holds and 0 elsewhere. The
    // tracing tests draw their shapes through alpha alone.
    template <class Solid> Texture2D* Picture(int width, int height, Solid solid)
    {
        auto* texture = Make<Texture2D>();
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatARGB32, 0, 1));
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, p += 4)
            {
                // In ARGB32 the alpha byte comes first in memory, so byte 0 carries the shape and
                // the other three stay white.
                p[0] = solid(x, y) ? 255 : 0;
                p[1] = p[2] = p[3] = 255;
            }
        return texture;
    }
    // 8 × 8 wrapping a device texture of its own: no pixels in memory.
    Texture2D* Unreadable()
    {
        auto* texture = Make<Texture2D>();
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(8, 8, kTexFormatARGB32, 0, 1, 1));
        // Checks the condition the outline tests depend on: with pixels in memory the failure path
        // would not be reached.
        EXPECT_FALSE(texture->HasPixelData());
        return texture;
    }
    // The offset is in pixels, from the centre of the rectangle to the pivot. The texture may be
    // null; it is set after Initialize, which does not take one.
    Sprite* SpriteOf(Texture2D* texture, const Rectf& rect, const Vector2f& offset, float pixelsToUnits)
    {
        Sprite* sprite = Make<Sprite>();
        sprite->Initialize(rect, offset, Vector4f(0, 0, 0, 0), pixelsToUnits);
        sprite->GetWritableRenderData().texture = texture;
        return sprite;
    }
};

// A 100 × 50 rectangle at 100 pixels per unit has the half size 0.5 × 0.25, with a fixed 0.1 in
// depth. A pivot offset of (50, 25) pixels moves the centre by (-0.5, -0.25). The rectangle's own
// position does not count, and the shift is added in units, unscaled.
TEST_F(SpriteGeometry, BoundsAreTheRectangleAroundThePivot)
{
    struct Case
    {
        const char* name;
        Rectf rect;
        Vector2f offset, shift;
        Vector3f centre, extent;
    };
    const Case cases[] = {
        {"centred", Rectf(0, 0, 100, 50), Vector2f(0, 0), Vector2f(0, 0), Vector3f(0, 0, 0),
         Vector3f(0.5f, 0.25f, 0.1f)},
        {"pivot offset", Rectf(0, 0, 100, 50), Vector2f(50, 25), Vector2f(0, 0), Vector3f(-0.5f, -0.25f, 0),
         Vector3f(0.5f, 0.25f, 0.1f)},
        {"shifted", Rectf(10, 10, 100, 50), Vector2f(0, 0), Vector2f(2, 3), Vector3f(2, 3, 0),
         Vector3f(0.5f, 0.25f, 0.1f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite* sprite = SpriteOf(nullptr, c.rect, c.offset, 100);
        const AABB box = sprite->GetBounds(c.shift);
        EXPECT_EQ(box.GetCenter(), c.centre);
        EXPECT_EQ(box.GetExtent(), c.extent);
    }
}

TEST_F(SpriteGeometry, TextureCoordinatesComeFromPositionsWhenAskedFor)
{
    // A 60 × 30 texture (not a power of two) held by the device at 64 × 32.
    Texture2D* texture = Picture(60, 30, [](int, int) { return true; });
    texture->SetGLSize(64, 32);
    struct Case
    {
        const char* name;
        UInt32 settings;
        bool withTexture;
        Vector2f uv;
        // Whether the coordinates still wait to be computed after loading.
        bool dirty;
    };
    // Vertex (0.1, 0.2) with the transform (100, 10, 100, 5): pixel (20, 25).
    const bool npotAllowed = texture->IsNPOTAllowed();
    // The divisor depends on what the device supports, so the texture is asked: x is 20 / 60 where
    // such sizes are allowed and 20 / 64 where they are not.
    const Vector2f byTexture = npotAllowed ? Vector2f(20.0f / 60, 25.0f / 30) : Vector2f(20.0f / 64, 25.0f / 32);
    const Case cases[] = {
        {"bit 7 clear leaves (0, 0)", 0, true, Vector2f(0, 0), false},
        {"bit 7 set divides by the texture's size", SpriteRenderData::kComputeUVs, true, byTexture, false},
        {"no texture: still dirty", SpriteRenderData::kComputeUVs, false, Vector2f(0, 0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite* sprite = SpriteOf(c.withTexture ? texture : nullptr, Rectf(0, 0, 60, 30), Vector2f(0, 0), 100);
        SpriteRenderData& rd = sprite->GetWritableRenderData();
        rd.settingsRaw = c.settings;
        rd.uvTransform = Vector4f(100, 10, 100, 5);
        // The coordinates start at (0, 0), so a sprite that leaves them alone can be told from one
        // that computes them.
        rd.vertices.push_back(SpriteVertex{Vector3f(0.1f, 0.2f, 0), Vector2f(0, 0)});
        // Loading triggers the computation, so the settings, transform and vertices have to be in
        // place before it. Without a texture there is no size to divide by, and the dirty flag
        // stays set for a later attempt.
        sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_FLOAT_EQ(rd.vertices[0].uv.x, c.uv.x);
        EXPECT_FLOAT_EQ(rd.vertices[0].uv.y, c.uv.y);
        EXPECT_EQ(rd.AreUVsDirty(), c.dirty);
    }
}

TEST_F(SpriteGeometry, NonPowerOfTwoTexturesWithoutSupportDivideByTheDeviceSize)
{
    // With mip maps a non-power-of-two side needs full support, which no device of the tests has.
    Texture2D* texture = Make<Texture2D>();
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(60, 30, kTexFormatARGB32, Texture2D::kMipmapMask, 1));
    texture->SetGLSize(64, 32);
    ASSERT_FALSE(texture->IsNPOTAllowed());
    Sprite* sprite = SpriteOf(texture, Rectf(0, 0, 60, 30), Vector2f(0, 0), 100);
    SpriteRenderData& rd = sprite->GetWritableRenderData();
    rd.settingsRaw = SpriteRenderData::kComputeUVs;
    rd.uvTransform = Vector4f(100, 0, 100, 0);
    // The vertex lands on pixel (32, 16), and 32 / 64 and 16 / 32 both give 0.5. Dividing by the
    // data size would give 32 / 60, about 0.533.
    rd.vertices.push_back(SpriteVertex{Vector3f(0.32f, 0.16f, 0), Vector2f(0, 0)});
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(rd.vertices[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(rd.vertices[0].uv.y, 0.5f);

    // A reload of the textures makes them dirty again; the next read recomputes them.
    rd.vertices[0].pos = Vector3f(0.64f, 0.32f, 0);
    // The vertex was moved first so that a recomputation shows: 0.64 × 100 = 64, and 64 / 64 = 1.
    Texture::ReloadAll(false, false, false);
    EXPECT_TRUE(rd.AreUVsDirty());
    // Recomputing is left to this getter. The reference rd shows the same data but does not
    // refresh it, so code that reads render data directly can see old coordinates.
    EXPECT_FLOAT_EQ(sprite->GetRenderDataForPlayMode().vertices[0].uv.x, 1.0f);

    // So does a change of the master texture limit.
    EXPECT_FALSE(rd.AreUVsDirty());
    // The limit is shared by all textures, so the old value is kept here and put back at the end.
    const int limit = Texture::GetMasterTextureLimit();
    Texture::SetMasterTextureLimit(limit + 1, true);
    EXPECT_TRUE(rd.AreUVsDirty());
    Texture::SetMasterTextureLimit(limit, true);
}

TEST_F(SpriteGeometry, StoredGeometryWhoseIndicesDoNotFitIsDropped)
{
    struct Case
    {
        const char* name;
        std::vector<UInt16> indices;
        // Kept only if the index count is a multiple of three and each index is below the vertex
        // count. With 3 vertices the index 3 is already one too far, and four indices leave a
        // triangle unfinished.
        bool kept;
    };
    const Case cases[] = {
        {"fits", {0, 1, 2}, true},
        {"an index past the vertices", {0, 1, 3}, false},
        {"not whole triangles", {0, 1, 2, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite* sprite = SpriteOf(nullptr, Rectf(0, 0, 4, 4), Vector2f(0, 0), 100);
        sprite->SetName("Broken");
        SpriteRenderData& rd = sprite->GetWritableRenderData();
        rd.vertices.resize(3);
        rd.indices = c.indices;
        // Opened for each case, so a message from one case can't satisfy the next.
        LogCapture log;
        sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Vertices and indices go together; a sprite is not left with one and without the other.
        EXPECT_EQ(rd.indices.empty(), !c.kept);
        EXPECT_EQ(rd.vertices.empty(), !c.kept);
        EXPECT_EQ(log.Contains("Sprite 'Broken' has triangle indices that do not fit its 3 vertices"), !c.kept)
            << log.All();
    }
}

TEST(SpritePixelBounds, RectanglesBecomeWholePixelBoxesLimitedToTheTexture)
{
    struct Case
    {
        Rectf rect;
        bool outside;
        int minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {Rectf(0, 0, 64.5f, 64), false, 0, 0, 64, 64}, // one pixel past the edge is tolerated
        {Rectf(0.5f, 1.2f, 10, 10), false, 0, 1, 11, 12},
        {Rectf(0, 0, 66, 10), true, 0, 0, 64, 10},      // two past the far edge
        {Rectf(-1, 0, 10, 10), true, -1, 0, 9, 10},     // left of the texture
        {Rectf(3, -0.5f, 10, 10), true, 3, -1, 13, 10}, // below it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height);
        int minX, minY, maxX, maxY;
        EXPECT_EQ(GetSpriteMeshRectPixelBounds(64, 64, c.rect, minX, minY, maxX, maxY), c.outside);
        EXPECT_EQ(minX, c.minX);
        EXPECT_EQ(minY, c.minY);
        EXPECT_EQ(maxX, c.maxX);
        EXPECT_EQ(maxY, c.maxY);
    }
}

TEST_F(SpriteGeometry, OutlinesAreTracedInLocalUnitsAroundThePivot)
{
    // Opaque 16 × 16 at 16 pixels per unit: the square of half a unit around the pivot.
    Texture2D* opaque = Picture(16, 16, [](int, int) { return true; });
    Sprite* sprite = SpriteOf(opaque, Rectf(0, 0, 16, 16), Vector2f(0, 0), 16);
    Sprite::Paths paths;
    sprite->GenerateOutline(1.0f, 0, true, paths, -1);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 4u);
    // The square is 16 / 16 = 1 unit wide, so each corner lies half a unit from the pivot in both
    // directions. Absolute values keep the check free of the order in which the corners are
    // traced.
    for (const Vector2f& p : paths[0])
    {
        EXPECT_FLOAT_EQ(std::fabs(p.x), 0.5f);
        EXPECT_FLOAT_EQ(std::fabs(p.y), 0.5f);
    }
    // The pivot offset moves the outline the other way.
    Sprite* shifted = SpriteOf(opaque, Rectf(0, 0, 16, 16), Vector2f(8, 0), 16);
    // The list still holds the first outline. The single path expected afterwards shows that the
    // call replaces the contents instead of adding to them.
    shifted->GenerateOutline(1.0f, 0, true, paths, -1);
    ASSERT_EQ(paths.size(), 1u);
    // 8 pixels at 16 per unit are half a unit, so the edges move from -0.5 and 0.5 to -1 and 0.
    for (const Vector2f& p : paths[0])
        EXPECT_TRUE(p.x == -1.0f || p.x == 0.0f) << p.x;
}

TEST_F(SpriteGeometry, ExtrudeIsRaisedToOneAndLimitedToThirtyTwo)
{
    // One opaque pixel in the middle of 81 × 81: the traced diamond reaches as far as it grew.
    Texture2D* dot = Picture(81, 81, [](int x, int y) { return x == 40 && y == 40; });
    struct Case
    {
        int extrude;
        float reach; // pixels from the dot's centre to the outline's far right
    };
    // The grown pixels' corners lie at 0.5 + extrude from the centre, pushed out one pixel more.
    const Case cases[] = {{0, 2.5f}, {1, 2.5f}, {5, 6.5f}, {32, 33.5f}, {40, 33.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extrude);
        // One pixel per unit, so the outline's coordinates are pixels from the centre. The
        // rectangle reaches 40.5 to each side, which leaves room for the largest outline, 33.5.
        Sprite* sprite = SpriteOf(dot, Rectf(0, 0, 81, 81), Vector2f(0, 0), 1);
        Sprite::Paths paths;
        sprite->GenerateOutline(0.0f, 0, false, paths, c.extrude);
        ASSERT_EQ(paths.size(), 1u);
        float right = -1000;
        for (const Vector2f& p : paths[0])
            right = std::max(right, p.x);
        // The tolerance is about half a pixel, less than the full pixel between neighbouring
        // extrudes, so an extrude that is off by one still fails.
        EXPECT_NEAR(right, c.reach, 0.51f);
    }
}

TEST_F(SpriteGeometry, OutlinesNeedReadablePixels)
{
    Texture2D* texture = Unreadable();
    Sprite* sprite = SpriteOf(texture, Rectf(0, 0, 8, 8), Vector2f(0, 0), 100);
    Sprite::Paths paths(2);
    LogCapture log;
    sprite->GenerateOutline(0.5f, 0, true, paths, 0);
    EXPECT_TRUE(log.Contains("Sprite outline generation failed - could not read texture pixel data. Did you forget "
                             "to make the texture readable?"))
        << log.All();
    // No texture at all: nothing, and nothing said.
    Sprite* bare = SpriteOf(nullptr, Rectf(0, 0, 8, 8), Vector2f(0, 0), 100);
    Sprite::Paths none;
    // A second capture, because the first one already holds the message about the unreadable
    // texture.
    LogCapture quiet;
    bare->GenerateOutline(0.5f, 0, true, none, 0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(quiet.Size(), 0u);
}

TEST_F(SpriteGeometry, PolygonsArePathListsFilledByHandOrFromSprites)
{
    Polygon2D polygon;
    // A new polygon is not empty: it has one path, a square of side 2 around the origin, listed
    // clockwise from its lower left corner.
    ASSERT_EQ(polygon.GetPathCount(), 1);
    ASSERT_EQ(polygon.GetPath(0).size(), 4u);
    EXPECT_EQ(polygon.GetPath(0)[0], Vector2f(-1, -1));
    EXPECT_EQ(polygon.GetPath(0)[1], Vector2f(-1, 1));
    EXPECT_EQ(polygon.GetPath(0)[2], Vector2f(1, 1));
    EXPECT_EQ(polygon.GetPath(0)[3], Vector2f(1, -1));

    const Polygon2D::Path triangle{Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    polygon.SetPathCount(0);
    // Index 0 is accepted although the count is 0, and the first path is made for it. This does
    // not extend to appending in general: index 2 with two paths is refused below.
    polygon.SetPath(0, triangle);
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0).size(), 3u);

    // Growing the list keeps path 0 and adds empty paths behind it.
    polygon.SetPathCount(2);
    EXPECT_TRUE(polygon.GetPath(1).empty());
    for (int index : {2, -1})
    {
        SCOPED_TRACE(index);
        LogCapture log;
        // A refused index only logs. The checks after it confirm that neither existing path has
        // been changed.
        polygon.SetPath(index, Polygon2D::Path{Vector2f(5, 5)});
        EXPECT_TRUE(log.Contains("Failed setting path. Index is out of bounds."));
        EXPECT_EQ(polygon.GetPath(0).size(), 3u);
        EXPECT_TRUE(polygon.GetPath(1).empty());
    }

    Texture2D* opaque = Picture(16, 16, [](int, int) { return true; });
    Sprite* sprite = SpriteOf(opaque, Rectf(0, 0, 16, 16), Vector2f(0, 0), 16);
    // The traced outline replaces both paths set by hand, so the count falls from 2 to 1.
    polygon.GenerateFrom(sprite, Vector2f(0, 0), 1.0f, 0, true);
    ASSERT_EQ(polygon.GetPathCount(), 1);
    // A copy, not a reference, because the next GenerateFrom refills the polygon and the two
    // results have to be compared.
    const Polygon2D::Path traced = polygon.GetPath(0);
    // The offset is in units and is added to each traced point, so every x grows by 0.5 and every
    // y stays.
    polygon.GenerateFrom(sprite, Vector2f(0.5f, 0), 1.0f, 0, true);
    ASSERT_EQ(polygon.GetPathCount(), 1);
    ASSERT_EQ(polygon.GetPath(0).size(), traced.size());
    for (size_t i = 0; i < traced.size(); ++i)
        EXPECT_EQ(polygon.GetPath(0)[i], Vector2f(traced[i].x + 0.5f, traced[i].y));

    LogCapture log;
    // When tracing fails the polygon ends up with no paths; the outline from the earlier sprite is
    // not kept.
    polygon.GenerateFrom(SpriteOf(Unreadable(), Rectf(0, 0, 8, 8), Vector2f(0, 0), 100), Vector2f(0, 0), 0, 0, true);
    EXPECT_EQ(polygon.GetPathCount(), 0);
}
} // namespace
