// The terrain data asset: its stored form (hand-assembled bytes), its users and the notices they
// get, and its wake-up after loading.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Notices heard by the transforms of the users, with whether the watched asset's heightmap was
// still there when each came.
struct Heard
{
    int flags;
    bool heightmapThere;
};
std::vector<Heard> gHeard;
TerrainData* gWatched = nullptr;

void HearTerrainChanged(void*, int, MessageData& data)
{
    gHeard.push_back({data.GetData<int>(), gWatched != nullptr && gWatched->GetHeightmap().GetWidth() == 17});
}

class TerrainDataTest : public ::testing::Test
{
protected:
    // The engine's classes as every suite of this program starts them, then the transforms'
    // handler of the terrain notices.
    static void SetUpTestSuite()
    {
        StartEngineClassesWithMessagesOnce();
        static const bool registered = [] {
            GameObject::RegisterMessageHandler(ClassID(Transform), kTerrainChanged, &HearTerrainChanged, ClassID_int);
            GameObject::InitializeMessageHandlers();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        gHeard.clear();
        gWatched = nullptr;
    }
    void TearDown() override
    {
        gWatched = nullptr;
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroyAllGameObjectsAndComponents();
    }
    TerrainData* NewTerrainData()
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        m_Objects.push_back(data);
        return data;
    }
    std::vector<Object*> m_Objects;
};

void PutU8(std::vector<uint8_t>& bytes, uint8_t value)
{
    bytes.push_back(value);
}

void PutFloats(std::vector<uint8_t>& bytes, std::initializer_list<float> values)
{
    for (float f : values)
        PutFloat(bytes, f);
}

// A 17 x 17 asset: one splat, three detail patches of 1, 2 and 3 layers, one tree, one level.
std::vector<uint8_t> HandAssembledAsset()
{
    std::vector<uint8_t> b;
    PutInt(b, 0); // the name
    // Splat database: one layer without textures, tile (10, 20) offset (1, 2), no alphamaps.
    PutInt(b, 1);
    for (int i = 0; i < 4; ++i)
        PutInt(b, 0);
    PutFloats(b, {10, 20, 1, 2});
    PutInt(b, 0);
    PutInt(b, 256);
    PutInt(b, 128);
    // Detail database.
    PutInt(b, 3);
    for (int patch = 1; patch <= 3; ++patch)
    {
        PutFloats(b, {1, 2, 3, 4, 5, 6});
        PutInt(b, patch);
        for (int i = 0; i < patch; ++i)
            PutU8(b, static_cast<uint8_t>(10 * patch + i));
        for (int pad = patch; pad % 4 != 0; ++pad)
            PutU8(b, 0);
        PutInt(b, 0); // no object counts
    }
    PutInt(b, 0);                        // no detail prototypes
    PutInt(b, 3);                        // patch count
    PutInt(b, 8);                        // patch samples
    PutInt(b, 0);                        // no random rotations
    PutFloats(b, {0.7F, 0.6F, 0.5F, 0}); // waving grass tint
    PutFloats(b, {0.5F, 0.5F, 0.5F});
    PutInt(b, 1); // one tree
    PutFloats(b, {0.25F, 0.5F, 0.75F, 1.5F, 2.5F});
    for (uint8_t c : {11, 22, 33, 44, 55, 66, 77, 88})
        PutU8(b, c); // colour r g b a, lightmap colour r g b a
    PutInt(b, 0);    // prototype index
    PutInt(b, 0);    // no tree prototypes
    PutInt(b, 0);    // no atlas textures
    // Heightmap: 289 samples (sample x × 17 + y holds x × 100 + y), two bytes of padding.
    PutInt(b, 289);
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 17; ++y)
        {
            const int16_t h = static_cast<int16_t>(x * 100 + y);
            PutU8(b, static_cast<uint8_t>(h & 0xFF));
            PutU8(b, static_cast<uint8_t>(h >> 8));
        }
    PutU8(b, 0);
    PutU8(b, 0);
    PutInt(b, 1);
    PutFloat(b, 0.0F); // the one patch's error
    PutInt(b, 2);
    PutFloats(b, {0.0F, 0.05F});
    PutInt(b, 0);
    PutInt(b, 0); // no physic material
    PutInt(b, 17);
    PutInt(b, 17);
    PutInt(b, 0);
    PutFloats(b, {2, 600, 3});
    return b;
}
} // namespace

TEST_F(TerrainDataTest, AHandAssembledAssetReadsEveryRecordAndWritesItsBytesBack)
{
    const std::vector<uint8_t> bytes = HandAssembledAsset();
    TerrainData* data = NewTerrainData();
    ReadBackFromBytes(*data, std::vector<UInt8>(bytes.begin(), bytes.end()));

    SplatDatabase& splats = *data->GetSplatDatabase();
    ASSERT_EQ(1u, splats.GetSplatPrototypes().size());
    EXPECT_EQ(Vector2f(10, 20), splats.GetSplatPrototypes()[0].tileSize);
    EXPECT_EQ(Vector2f(1, 2), splats.GetSplatPrototypes()[0].tileOffset);
    EXPECT_EQ(256, splats.GetAlphamapResolution());
    EXPECT_EQ(128, splats.GetBaseMapResolution());

    DetailDatabase& details = *data->GetDetailDatabase();
    ASSERT_EQ(3u, details.GetPatches().size());
    for (size_t patch = 0; patch < 3; ++patch)
    {
        SCOPED_TRACE(patch);
        const std::vector<UInt8>& layers = details.GetPatches()[patch].layerIndices;
        ASSERT_EQ(patch + 1, layers.size()) << "padding after the layers is skipped";
        EXPECT_EQ(10 * (patch + 1) + patch, layers.back());
        EXPECT_EQ(Vector3f(4, 5, 6), details.GetPatches()[patch].bounds.m_Extent);
    }
    EXPECT_EQ(3, details.GetPatchCount());
    const std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    ASSERT_EQ(1u, trees.size()) << "the tree list travels inside the detail record";
    EXPECT_EQ(Vector3f(0.25F, 0.5F, 0.75F), trees[0].position);
    EXPECT_EQ(2.5F, trees[0].heightScale);
    EXPECT_EQ(11, trees[0].color.r);
    EXPECT_EQ(44, trees[0].color.a);
    EXPECT_EQ(55, trees[0].lightmapColor.r);

    const Heightmap& heightmap = data->GetHeightmap();
    EXPECT_EQ(17, heightmap.GetWidth());
    EXPECT_EQ(0, heightmap.GetMipLevels());
    ASSERT_EQ(289u, heightmap.GetHeights().size());
    EXPECT_EQ(1605, heightmap.GetHeights()[16 * 17 + 5]) << "x × height + y";
    ASSERT_EQ(1u, heightmap.GetPrecomputedError().size()) << "read after the two bytes of padding";
    EXPECT_EQ(Vector3f(2, 600, 3), heightmap.GetScale());
    EXPECT_TRUE(heightmap.IsValid());

    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), WriteToBytes(*data));
}

TEST_F(TerrainDataTest, AFreshAssetHoldsTheDefaultsAndWritesEveryCount)
{
    TerrainData* data = NewTerrainData();
    SplatDatabase& splats = *data->GetSplatDatabase();
    EXPECT_EQ(512, splats.GetAlphamapResolution());
    EXPECT_EQ(512, splats.GetBaseMapResolution());
    EXPECT_EQ(Vector2f(15, 15), SplatPrototype().tileSize);
    DetailDatabase& details = *data->GetDetailDatabase();
    EXPECT_EQ(8, details.GetPatchSamples());
    EXPECT_FLOAT_EQ(0.6F, details.GetWavingGrassTint().g);
    EXPECT_EQ(0.5F, details.GetWavingGrassSpeed());
    const DetailPrototype prototype;
    EXPECT_FLOAT_EQ(249.0F / 255.0F, prototype.healthyColor.g);
    EXPECT_EQ(2, prototype.renderMode);
    EXPECT_EQ(1.0F, TreePrototype().bendFactor);
    EXPECT_EQ(Vector3f(1, 1, 1), data->GetHeightmap().GetScale());

    // Name, two splat lists and two resolutions, three detail lists with their ints and the
    // waving-grass fields, the two tree lists, the atlas list, then the heightmap's three lists,
    // its material, sizes and scale: every count written as 0.
    std::vector<uint8_t> expected;
    PutInt(expected, 0);
    for (int value : {0, 0, 512, 512, 0, 0, 0, 8, 0})
        PutInt(expected, value);
    PutFloats(expected, {0.7F, 0.6F, 0.5F, 0, 0.5F, 0.5F, 0.5F});
    for (int value : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        PutInt(expected, value);
    PutFloats(expected, {1, 1, 1});
    EXPECT_EQ(std::vector<UInt8>(expected.begin(), expected.end()), WriteToBytes(*data));
}

TEST_F(TerrainDataTest, UsersAreKeptOnceByInstanceIdAndNullStandsForZero)
{
    TerrainData* data = NewTerrainData();
    GameObject* a = NewGameObjectWithTransform("a", false);
    data->AddUser(a);
    data->AddUser(a);
    EXPECT_TRUE(data->HasUser(a));
    data->RemoveUser(a);
    EXPECT_FALSE(data->HasUser(a)) << "one entry: one removal takes it";
    EXPECT_FALSE(data->HasUser(nullptr));
    data->AddUser(nullptr);
    EXPECT_TRUE(data->HasUser(nullptr));
}

// A synchronous wake-up tells the users to flush twice (the tree prototypes' rebuild, then the
// wake-up) and computes the base map; destroying the asset tells them once, while the heightmap is
// still there; a user whose game object went is skipped.
TEST_F(TerrainDataTest, WakeUpAndDestructionNoticesReachTheLiveUsers)
{
    const std::vector<uint8_t> bytes = HandAssembledAsset();
    TerrainData* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
    data->Reset();
    ReadBackFromBytes(*data, std::vector<UInt8>(bytes.begin(), bytes.end()));
    GameObject* user = NewGameObjectWithTransform("user", false);
    GameObject* gone = NewGameObjectWithTransform("gone", false);
    data->AddUser(user);
    data->AddUser(gone);
    DestroyObjectHighLevel(gone);

    LogCapture log;
    data->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(2u, gHeard.size());
    EXPECT_EQ(TerrainData::FlushEverythingImmediately, gHeard[0].flags);
    EXPECT_EQ(TerrainData::FlushEverythingImmediately, gHeard[1].flags);
    SplatDatabase& splats = *data->GetSplatDatabase();
    ASSERT_NE(nullptr, splats.GetBasemap()) << "computed on the main thread";
    EXPECT_FALSE(splats.IsBasemapDirty());
    ASSERT_EQ(1u, splats.GetAlphaTextureReferences().size()) << "the missing alphamap was made";
    EXPECT_NE(nullptr, splats.GetAlphaTexture(0));

    gHeard.clear();
    gWatched = data;
    DestroySingleObject(data);
    ASSERT_EQ(1u, gHeard.size());
    EXPECT_EQ(TerrainData::WillBeDestroyed, gHeard[0].flags);
    EXPECT_TRUE(gHeard[0].heightmapThere);
}

// A threaded wake-up computes the base map on the loading thread and only uploads it on the main
// thread: the main-thread step leaves the computed pixels alone.
TEST_F(TerrainDataTest, AThreadedWakeUpOnlyUploadsTheBaseMapComputedBefore)
{
    const std::vector<uint8_t> bytes = HandAssembledAsset();
    TerrainData* data = NewTerrainData();
    ReadBackFromBytes(*data, std::vector<UInt8>(bytes.begin(), bytes.end()));
    LogCapture log;
    data->AwakeFromLoadThreaded();
    SplatDatabase& splats = *data->GetSplatDatabase();
    Texture2D* basemap = splats.GetBasemap();
    ASSERT_NE(nullptr, basemap);
    EXPECT_EQ(0, basemap->GetInstanceID()) << "not registered on the loading thread";
    // Marks the pixels: a recomputation would overwrite them.
    basemap->GetRawImageData()[0] = 0x5A;
    data->AwakeFromLoad(AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_EQ(0x5A, basemap->GetRawImageData()[0]);
    EXPECT_EQ(1, splats.GetBasemapComputationCount()) << "computed on the loading thread only";
    EXPECT_NE(0, basemap->GetInstanceID()) << "registered at its upload";
    EXPECT_TRUE(splats.GetAlphaTextureReferences().empty()) << "no alphamaps made after a threaded load";
}

// A heightmap whose lists disagree with its sizes is reported and keeps no heights.
TEST_F(TerrainDataTest, AnInvalidHeightmapIsReportedAndKeptEmpty)
{
    std::vector<uint8_t> bytes = HandAssembledAsset();
    // The width field (three ints and twelve bytes before the end) says 33.
    const size_t widthAt = bytes.size() - 12 - 12;
    bytes[widthAt] = 33;
    TerrainData* data = NewTerrainData();
    data->SetName("Broken");
    ReadBackFromBytes(*data, std::vector<UInt8>(bytes.begin(), bytes.end()));
    data->SetName("Broken");
    LogCapture log;
    data->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(1, log.Count("Terrain data 'Broken' has an invalid heightmap.")) << log.All();
    EXPECT_TRUE(data->GetHeightmap().GetHeights().empty());
    EXPECT_EQ(0.0F, data->GetHeightmap().GetHeight(3, 3));
    EXPECT_EQ(0, data->GetHeightmap().GetWidth());
}

TEST_F(TerrainDataTest, TheClassInstallsTheTerrainManager)
{
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(nullptr, manager);
    TerrainData* data = NewTerrainData();
    std::vector<SInt16> heights(17 * 17, 16383);
    data->GetHeightmap().SetHeights(0, Vector3f(1, 100, 1), heights);
    float h = 0;
    const struct
    {
        Vector3f probe;
        bool answers;
    } cases[] = {
        {Vector3f(18, 0, 28), true},
        {Vector3f(26, 0, 36), true}, // the far corner
        {Vector3f(26.01F, 0, 30), false},
        {Vector3f(9.99F, 0, 30), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.answers, manager->GetInterpolatedHeight(data, Vector3f(10, 5, 20), c.probe, h));
        if (c.answers)
        {
            EXPECT_NEAR(5.0F + 100.0F * 16383.0F / 32766.0F, h, 1e-3F);
        }
    }
    GameObject* notTerrain = NewGameObjectWithTransform("x", false);
    EXPECT_FALSE(manager->GetInterpolatedHeight(notTerrain, Vector3f(10, 5, 20), Vector3f(18, 0, 28), h));
}
