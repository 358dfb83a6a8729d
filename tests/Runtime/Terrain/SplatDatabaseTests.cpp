// The splat database's base map: white without layers, the mip level a tiled layer is read from,
// layer colours weighed by the alphamaps in integer steps (a channel past 255 carrying into the
// next), and an alphamap narrower than the resolution setting.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Checks base maps byte by byte on terrains built in memory. A test appends layers and alphamaps
// to a terrain's splat database, sets the resolutions, then calls RecalculateBasemap or
// GetAlphamaps and reads the result. Objects passed to Keep are destroyed newest first, so
// textures go before the terrain that refers to them. Each texture level and each alphamap is
// uniform, so the choice of texel to read doesn't matter.
class BaseMapTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
    }
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // A 17 × 17 terrain of 64 × 64 units.
    TerrainData* NewTerrain()
    {
        TerrainData* data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        data->Reset();
        // 17 samples a side span 16 steps, and 16 × 4 units make 64.
        data->GetHeightmap().SetHeights(0, Vector3f(4, 10, 4), std::vector<SInt16>(17 * 17, 0));
        return data;
    }
    // An RGBA texture of one colour on every level (each level's own colour when `levelColours`).
    Texture2D* NewTexture(int side, bool mipMaps, const std::vector<ColorRGBA32>& levelColours)
    {
        Texture2D* texture = Keep(static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))));
        texture->Reset();
        texture->InitTexture(side, side, kTexFormatRGBA32, mipMaps ? Texture2D::kMipmapMask : 0);
        const int levels = texture->CountDataMipmaps();
        for (int level = 0; level < levels; ++level)
        {
            // Levels past the end of the list repeat its last colour, so one colour fills a whole
            // chain. The list must not be empty, as there would be no colour to index.
            const ColorRGBA32 c = levelColours[std::min<size_t>(level, levelColours.size() - 1)];
            // The levels lie one behind another in one buffer. Level 3 of a 1024 texture is filled
            // as 128 × 128 texels.
            uint8_t* data = texture->GetRawImageData() + CalculateMipMapOffset(side, side, kTexFormatRGBA32, level);
            const int texels = std::max(side >> level, 1) * std::max(side >> level, 1);
            for (int t = 0; t < texels; ++t)
            {
                data[t * 4 + 0] = c.r;
                data[t * 4 + 1] = c.g;
                data[t * 4 + 2] = c.b;
                data[t * 4 + 3] = c.a;
            }
        }
        return texture;
    }
    // The tile is in terrain units: 64 covers the terrain once, 16 repeats four times. The order
    // of calls sets the layer's index and so the alphamap channel that weighs it, red for the
    // first and green for the second.
    void AddLayer(TerrainData& data, Texture2D* texture, float tile)
    {
        SplatPrototype layer;
        layer.texture = texture;
        layer.tileSize = Vector2f(tile, tile);
        data.GetSplatDatabase()->GetSplatPrototypes().push_back(layer);
    }
    // An alphamap of one weight per channel, made as a synchronous wake-up makes them.
    void AddAlphamap(TerrainData& data, const ColorRGBAf& weights)
    {
        SplatDatabase& splats = *data.GetSplatDatabase();
        Texture2D* alphamap = Keep(splats.AllocateAlphamap(weights));
        splats.GetAlphaTextureReferences().push_back(PPtr<Texture2D>(alphamap));
    }
    static const uint8_t* Texel(SplatDatabase& splats, int x, int y)
    {
        // Needs a computed base map. At 4 bytes a texel, (3, 5) in a map 8 wide starts at byte (5
        // × 8 + 3) × 4 = 172.
        const int side = splats.GetBasemap()->GetDataWidth();
        return splats.GetBasemap()->GetRawImageData() + (static_cast<size_t>(y) * side + x) * 4;
    }
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(BaseMapTest, NoLayersGiveAnOpaqueWhiteBaseMap)
{
    SplatDatabase& splats = *NewTerrain()->GetSplatDatabase();
    splats.SetBaseMapResolution(16);
    splats.RecalculateBasemap(false);
    ASSERT_NE(nullptr, splats.GetBasemap());
    const uint8_t* pixels = splats.GetBasemap()->GetRawImageData();
    // Alpha is 255 here too, unlike in a base map mixed from layers, where the weighed colours
    // test expects 0.
    for (int i = 0; i < 16 * 16 * 4; ++i)
        ASSERT_EQ(255, pixels[i]) << i;
    EXPECT_FALSE(splats.IsBasemapDirty());
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty()) << "right after a computation: nothing to do";
}

// A 1024² texture tiled 4 times across a 512 base map: 128 base-map texels a repetition, ratio
// 1024² / 128² = 64, level ⌊log2(64) / 2⌋ = 3.
TEST_F(BaseMapTest, ATiledLayerIsReadFromTheMipLevelNearestOneTexelPerTexel)
{
    TerrainData* terrain = NewTerrain();
    std::vector<ColorRGBA32> levels;
    // Eleven levels take 1024 down to 1. Each has its own red, from 10 to 210, so the byte read
    // tells which level was used.
    for (int level = 0; level < 11; ++level)
        levels.push_back(ColorRGBA32(uint8_t(10 + 20 * level), 0, 0, 255));
    AddLayer(*terrain, NewTexture(1024, true, levels), 16.0F); // 64 / 16 = 4 repetitions
    AddAlphamap(*terrain, ColorRGBAf(1, 0, 0, 0));
    SplatDatabase& splats = *terrain->GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(512);
    splats.RecalculateBasemap(false);
    // A weight of 1 counts as 255 and the product is divided by 256, so 70 comes out as 69. Levels
    // 2 and 4 would give 49 and 89.
    EXPECT_EQ((10 + 20 * 3) * 255 / 256, Texel(splats, 100, 200)[0]) << "level 3's colour";
}

TEST_F(BaseMapTest, WeighedColoursSumInIntegerStepsAndCarryIntoTheNextChannel)
{
    const struct
    {
        const char* name;
        ColorRGBA32 first, second;
        ColorRGBAf weights;
        // Each product is cut to an integer before the sum: 200 × 255 / 256 is 199. In the second
        // case each red gives 254, and 508 is 256 + 252, so red keeps 252 and green receives 1.
        // The weights are not normalised, and alpha is 0 although both layers have 255.
        uint8_t expected[4];
    } cases[] = {
        {"all on the first layer",
         ColorRGBA32(200, 100, 50, 255),
         ColorRGBA32(9, 9, 9, 255),
         ColorRGBAf(1, 0, 0, 0),
         {200 * 255 / 256, 100 * 255 / 256, 50 * 255 / 256, 0}},
        {"two full reds carry into green",
         ColorRGBA32(255, 0, 0, 255),
         ColorRGBA32(255, 0, 0, 255),
         ColorRGBAf(1, 1, 0, 0),
         {(2 * 254) & 255, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TerrainData* terrain = NewTerrain();
        AddLayer(*terrain, NewTexture(4, false, {c.first}), 64.0F);
        AddLayer(*terrain, NewTexture(4, false, {c.second}), 64.0F);
        SplatDatabase& splats = *terrain->GetSplatDatabase();
        splats.SetAlphamapResolution(8);
        AddAlphamap(*terrain, c.weights);
        splats.SetBaseMapResolution(8);
        splats.RecalculateBasemap(false);
        const uint8_t* texel = Texel(splats, 3, 5);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(c.expected[channel], texel[channel]) << channel;
    }
}

TEST_F(BaseMapTest, AFirstAlphamapNarrowerThanTheSettingWarnsAndSetsTheResolution)
{
    TerrainData* terrain = NewTerrain();
    AddLayer(*terrain, NewTexture(4, false, {ColorRGBA32(255, 255, 255, 255)}), 64.0F);
    SplatDatabase& splats = *terrain->GetSplatDatabase();
    splats.SetAlphamapResolution(256);
    AddAlphamap(*terrain, ColorRGBAf(1, 0, 0, 0));
    // Only the setting changes: the alphamap made above keeps its 256 texels a side, and that
    // mismatch sets off the warning.
    splats.SetAlphamapResolution(512);
    splats.SetBaseMapResolution(32);
    LogCapture log;
    dynamic_array<UInt8> weights(kMemTempAlloc);
    splats.GetAlphamaps(weights);
    EXPECT_EQ(1, log.Count("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: "
                           "please resave the terrain asset."))
        << log.All();
    EXPECT_EQ(256, splats.GetAlphamapResolution());
    EXPECT_EQ(256u * 256u, weights.size()) << "256 weights a side, one layer";
    EXPECT_EQ(255, weights[1000]);

    // A missing alphamap: reported as null, then invalid; its layers weigh 0.
    splats.GetAlphaTextureReferences()[0] = PPtr<Texture2D>();
    LogCapture missing;
    // The same array is passed again, so the 255 left at index 1000 has to be overwritten with 0,
    // not merely skipped.
    splats.GetAlphamaps(weights);
    EXPECT_EQ(1, missing.Count("splatdatabase alphamap 0 is null"));
    EXPECT_EQ(1, missing.Count("splatdatabase alphamap 0 is invalid"));
    EXPECT_EQ(0, weights[1000]);
}
