// Terrain data read on a loading thread together with the layer texture and alphamap it paints
// with: the base map comes from those stored textures whichever side of the data they lie in the
// file, and from the main thread's copy when a layer texture was loaded before, by another file.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FileObjects.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
const ColorRGBA32 kStoredLayerColour(70, 150, 60, 255);

class TerrainLoadingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override { m_Folder = testfolders::NewFolder("terrain-loading"); }
    void TearDown() override { UnloadAll(); }
    // Unloads what the files gave and starts a new persistent manager (the files stay).
    static void StartOver()
    {
        UnloadAll();
        InitPathNamePersistentManager();
    }
    static void UnloadAll()
    {
        UnloadObjectsReadFromFiles();
        CleanupPersistentManager();
    }

    std::string Path(const char* name) const { return m_Folder + "/" + name; }
    static int IDOf(const std::string& path, SInt32 pathID)
    {
        return GetPersistentManager().GetInstanceIDFromPathAndFileID(path, pathID);
    }
    // A texture of one colour on every level, produced at the id of (path, path id).
    static Texture2D* FlatTexture(const std::string& path, SInt32 pathID, TextureFormat format, const ColorRGBA32& c)
    {
        auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), IDOf(path, pathID)));
        texture->Reset();
        texture->InitTexture(16, 16, format, Texture2D::kMipmapMask);
        for (int level = 0; level < texture->CountDataMipmaps(); ++level)
        {
            uint8_t* texel = texture->GetRawImageData() + CalculateMipMapOffset(16, 16, format, level);
            for (int t = 0; t < std::max(16 >> level, 1) * std::max(16 >> level, 1); ++t, texel += 4)
            {
                texel[0] = c.r;
                texel[1] = c.g;
                texel[2] = c.b;
                texel[3] = c.a;
            }
        }
        return texture;
    }
    // A 17 × 17 flat terrain painted with one layer of `layer` that weighs fully through `alphamap`.
    static TerrainData* PaintedTerrain(const std::string& path, SInt32 pathID, int layer, int alphamap)
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData), IDOf(path, pathID)));
        data->Reset();
        data->GetHeightmap().SetHeights(0, Vector3f(4, 10, 4), std::vector<SInt16>(17 * 17, 0));
        SplatDatabase& splats = *data->GetSplatDatabase();
        SplatPrototype prototype;
        prototype.texture = PPtr<Texture2D>::FromInstanceID(layer);
        prototype.tileSize = Vector2f(16, 16);
        splats.GetSplatPrototypes().push_back(prototype);
        splats.SetAlphamapResolution(16);
        splats.SetBaseMapResolution(32);
        splats.GetAlphaTextureReferences().push_back(PPtr<Texture2D>::FromInstanceID(alphamap));
        return data;
    }
    // Reads the whole file on a thread of its own, as the level load does, then integrates it.
    static void LoadThreaded(const std::string& path)
    {
        std::thread loader([&path] {
            GetMemoryManager().SetTempAllocatorSize(256 * 1024);
            GetPersistentManager().LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr);
        });
        loader.join();
        GetPersistentManager().IntegrateAllThreadedObjects();
    }

    static size_t CountTextures()
    {
        std::vector<Object*> textures;
        Object::FindObjectsOfType(ClassID(Texture2D), &textures);
        return textures.size();
    }

    std::string m_Folder;
};

TEST_F(TerrainLoadingTest, TheBaseMapIsPaintedFromTheStoredLayerTextures)
{
    enum class Layer
    {
        kAfterTheData,
        kBeforeTheData,
        kLoadedBeforeFromAnotherFile,
    };
    struct Case
    {
        const char* name;
        Layer layer;
    };
    const Case cases[] = {
        {"layer and alphamap stored after the data", Layer::kAfterTheData},
        {"layer and alphamap stored before the data", Layer::kBeforeTheData},
        {"layer of another file the main thread holds", Layer::kLoadedBeforeFromAnotherFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartOver();
        const std::string scene = Path("terrain.assets"), shared = Path("shared.assets");
        const SInt32 dataID = c.layer == Layer::kBeforeTheData ? 3 : 1;
        const SInt32 layerID = c.layer == Layer::kBeforeTheData ? 1 : 2;
        const SInt32 alphamapID = c.layer == Layer::kBeforeTheData ? 2 : 3;
        const std::string& layerFile = c.layer == Layer::kLoadedBeforeFromAnotherFile ? shared : scene;
        {
            Texture2D* layer = FlatTexture(layerFile, layerID, kTexFormatRGBA32, kStoredLayerColour);
            // Alphamaps are ARGB: the first layer's weight is the second byte.
            Texture2D* alphamap = FlatTexture(scene, alphamapID, kTexFormatARGB32, ColorRGBA32(0, 255, 0, 0));
            TerrainData* data = PaintedTerrain(scene, dataID, layer->GetInstanceID(), alphamap->GetInstanceID());
            if (c.layer == Layer::kLoadedBeforeFromAnotherFile)
            {
                ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(shared, {{layerID, layer}}));
                ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(scene, {{dataID, data}, {alphamapID, alphamap}}));
            }
            else
            {
                ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(
                    scene, {{dataID, data}, {layerID, layer}, {alphamapID, alphamap}}));
            }
            for (Object* o : std::initializer_list<Object*>{data, layer, alphamap})
                DestroySingleObject(o);
        }
        StartOver();
        if (c.layer == Layer::kLoadedBeforeFromAnotherFile)
        {
            ASSERT_NE(nullptr, PPtr<Texture2D>::FromInstanceID(IDOf(shared, layerID)).Resolve())
                << "loaded on the main thread";
        }

        const size_t texturesBefore = CountTextures();
        LogCapture log;
        LoadThreaded(scene);
        std::vector<Object*> loaded;
        Object::FindObjectsOfType(ClassID(TerrainData), &loaded);
        ASSERT_EQ(1u, loaded.size());
        auto* data = static_cast<TerrainData*>(loaded[0]);
        EXPECT_EQ(0u, log.Size()) << log.All();

        SplatDatabase& splats = *data->GetSplatDatabase();
        EXPECT_EQ(1, splats.GetBasemapComputationCount());
        EXPECT_FALSE(splats.IsBasemapDirty());
        Texture2D* basemap = splats.GetBasemap();
        ASSERT_NE(nullptr, basemap);
        EXPECT_NE(0, basemap->GetInstanceID()) << "uploaded";
        // The layer's colour, weighed by 255: ⌊c × 255 / 256⌋, alpha 0.
        for (int texel : {0, 32 * 16 + 16, 32 * 32 - 1})
        {
            const uint8_t* p = basemap->GetRawImageData() + texel * 4;
            EXPECT_EQ(69, p[0]);
            EXPECT_EQ(149, p[1]);
            EXPECT_EQ(59, p[2]);
            EXPECT_EQ(0, p[3]);
        }
        // The textures the base map was read from are the ones the player holds, each read once.
        EXPECT_NE(nullptr, splats.GetSplatPrototypes()[0].texture.Resolve());
        EXPECT_NE(nullptr, splats.GetAlphaTexture(0));
        const size_t read = c.layer == Layer::kLoadedBeforeFromAnotherFile ? 1 : 2;
        EXPECT_EQ(read + 2, CountTextures() - texturesBefore) << "the textures read, the base map and the detail atlas";
    }
}
} // namespace
