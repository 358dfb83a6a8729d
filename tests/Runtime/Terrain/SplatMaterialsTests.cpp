// The terrain's splat materials: passes of four layers from the terrain shaders found by name,
// their control textures, tiling and queues, the base-map material, a template without the
// four-layer tag, and the fallback when the shaders are missing. The shaders here have the
// built-in terrain shaders' names, tags and properties and fixed-function passes, which the
// recording device takes (it runs no device programs).
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Runtime/Terrain/TerrainTestShaders.h"

namespace
{
class SplatMaterialsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Registry = Keep(static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper))));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        SetGfxDevice(nullptr);
    }
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    Shader* NewShader(const std::string& text)
    {
        Shader* shader = Keep(static_cast<Shader*>(Object::Produce(ClassID(Shader))));
        shader->Reset();
        shader->SetScript(text);
        return shader;
    }
    void RegisterTerrainShaders()
    {
        terraintest::RegisterTerrainShaders(*m_Registry, [this](const std::string& text) { return NewShader(text); });
    }
    Texture2D* NewTexture()
    {
        Texture2D* texture = Keep(static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32);
        return texture;
    }
    // A 17 × 17 terrain of 32 × 32 units with `layers` splat layers (layer i tiled 8 × (i + 1)
    // with offset 2 i) and one alphamap per four layers.
    TerrainData* NewTerrain(int layers)
    {
        TerrainData* data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        data->Reset();
        data->GetHeightmap().SetHeights(0, Vector3f(2, 10, 2), std::vector<SInt16>(17 * 17, 0));
        for (int i = 0; i < layers; ++i)
        {
            SplatPrototype splat;
            splat.texture = NewTexture();
            splat.tileSize = Vector2f(8.0F * (i + 1), 8.0F * (i + 1));
            splat.tileOffset = Vector2f(2.0F * i, 2.0F * i);
            data->GetSplatDatabase()->GetSplatPrototypes().push_back(splat);
        }
        for (int k = 0; k < (layers + 3) / 4; ++k)
            data->GetSplatDatabase()->GetAlphaTextureReferences().push_back(PPtr<Texture2D>(NewTexture()));
        return data;
    }
    RecordingGfxDevice m_Device; // the passes' texture combiners
    ScriptMapper* m_Registry = nullptr;
    std::vector<Object*> m_Objects;
};

Texture* TextureOf(Material& material, const char* name)
{
    return material.GetTexture(Material::Name(name));
}
} // namespace

TEST_F(SplatMaterialsTest, NoLayersGiveOnePassWithItsControlAndFirstSlotCleared)
{
    RegisterTerrainShaders();
    SplatMaterials materials(NewTerrain(0));
    int count = 0;
    Material** passes = materials.GetMaterials(nullptr, count);
    ASSERT_EQ(1, count);
    ASSERT_NE(nullptr, passes[0]);
    EXPECT_EQ(materials.GetFirstPassShader(), passes[0]->GetShader());
    EXPECT_EQ(nullptr, TextureOf(*passes[0], "_Control"));
    EXPECT_EQ(nullptr, TextureOf(*passes[0], "_Splat0"));
}

// Five layers but only the first alphamap (an asset loaded on the loading thread keeps its short
// list): the second pass has no control texture, and nothing is read past the list.
TEST_F(SplatMaterialsTest, APassWithoutItsAlphamapGetsNoControlTexture)
{
    RegisterTerrainShaders();
    TerrainData* terrain = NewTerrain(5);
    terrain->GetSplatDatabase()->GetAlphaTextureReferences().resize(1);
    terrain->AwakeFromLoad(AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded));
    ASSERT_EQ(1u, terrain->GetSplatDatabase()->GetAlphaTextureReferences().size());
    SplatMaterials materials(terrain);
    int count = 0;
    Material** passes = materials.GetMaterials(nullptr, count);
    ASSERT_EQ(2, count);
    EXPECT_NE(nullptr, TextureOf(*passes[0], "_Control"));
    EXPECT_EQ(nullptr, TextureOf(*passes[1], "_Control"));
    EXPECT_EQ(nullptr, terrain->GetSplatDatabase()->GetAlphaTexture(1));
    EXPECT_EQ(nullptr, terrain->GetSplatDatabase()->GetAlphaTexture(-1));
}

// Five layers: two passes; the second from the add-pass shader with alphamap 1 and layer 4 in its
// first slot, its other slots left as they were, one queue above the first pass.
TEST_F(SplatMaterialsTest, FiveLayersGiveASecondAddPassWithTheFifthLayer)
{
    RegisterTerrainShaders();
    TerrainData* terrain = NewTerrain(5);
    SplatMaterials materials(terrain);
    int count = 0;
    Material** passes = materials.GetMaterials(nullptr, count);
    ASSERT_EQ(2, count);
    ASSERT_TRUE(passes[0] != nullptr && passes[1] != nullptr);
    EXPECT_EQ(materials.GetAddPassShader(), passes[1]->GetShader());
    EXPECT_NE(materials.GetFirstPassShader(), materials.GetAddPassShader());
    SplatDatabase& splats = *terrain->GetSplatDatabase();
    EXPECT_EQ(splats.GetAlphaTexture(0), TextureOf(*passes[0], "_Control"));
    EXPECT_EQ(splats.GetAlphaTexture(1), TextureOf(*passes[1], "_Control"));
    EXPECT_EQ(splats.GetSplatPrototypes()[3].texture.Resolve(), TextureOf(*passes[0], "_Splat3"));
    EXPECT_EQ(splats.GetSplatPrototypes()[4].texture.Resolve(), TextureOf(*passes[1], "_Splat0"));
    EXPECT_EQ(passes[0]->GetActualRenderQueue() + 1, passes[1]->GetActualRenderQueue());

    Texture2D* marker = NewTexture();
    passes[1]->SetTexture(Material::Name("_Splat1"), marker);
    materials.GetMaterials(nullptr, count);
    EXPECT_EQ(marker, TextureOf(*passes[1], "_Splat1")) << "slots past the last layer are not written";

    // Layer 0 tiled 8 over the 32-unit terrain, offset 0; layer 1 tiled 16 with offset 2.
    const Material::Name splat0("_Splat0"), splat1("_Splat1");
    EXPECT_EQ(Vector2f(4, 4), passes[0]->GetTextureScale(splat0));
    EXPECT_EQ(Vector2f(0, 0), passes[0]->GetTextureOffset(splat0));
    EXPECT_EQ(Vector2f(2, 2), passes[0]->GetTextureScale(splat1));
    EXPECT_FLOAT_EQ(2.0F / 32.0F * 2.0F, passes[0]->GetTextureOffset(splat1).x);
}

TEST_F(SplatMaterialsTest, ATileTheTerrainsSizeScalesOneAndHalfATileOffsetsAHalf)
{
    RegisterTerrainShaders();
    TerrainData* terrain = NewTerrain(1);
    SplatPrototype& splat = terrain->GetSplatDatabase()->GetSplatPrototypes()[0];
    splat.tileSize = Vector2f(32, 32);
    splat.tileOffset = Vector2f(16, 16);
    SplatMaterials materials(terrain);
    int count = 0;
    Material& pass = *materials.GetMaterials(nullptr, count)[0];
    EXPECT_EQ(Vector2f(1, 1), pass.GetTextureScale(Material::Name("_Splat0")));
    EXPECT_EQ(Vector2f(0.5F, 0.5F), pass.GetTextureOffset(Material::Name("_Splat0")));

    Material* base = materials.GetSplatBaseMaterial(nullptr);
    ASSERT_NE(nullptr, base);
    EXPECT_EQ(materials.GetBaseMapShader(), base->GetShader());
}

// A template whose shader lacks the four-layer tag draws with one pass of its own shader and no
// splat textures; changing the template makes every material anew.
TEST_F(SplatMaterialsTest, ATemplateWithoutTheFourLayerTagDrawsOnePass)
{
    RegisterTerrainShaders();
    SplatMaterials materials(NewTerrain(6));
    Material* plain = Keep(
        Material::CreateMaterial(*NewShader(terraintest::TerrainShaderText("Test/Plain", terraintest::kPlainTags)), 0));
    int count = 0;
    Material** passes = materials.GetMaterials(plain, count);
    ASSERT_EQ(1, count);
    EXPECT_EQ(plain->GetShader(), passes[0]->GetShader());
    Material* first = passes[0];
    passes = materials.GetMaterials(nullptr, count);
    EXPECT_EQ(2, count);
    EXPECT_NE(plain->GetShader(), passes[0]->GetShader()) << "made anew for the other template";
    (void)first;
}

TEST_F(SplatMaterialsTest, MissingTerrainShadersFallBackToDiffuseWithOneError)
{
    m_Registry->AddShader(NewShader(terraintest::TerrainShaderText("Diffuse", terraintest::kPlainTags)), "Diffuse");
    SplatMaterials materials(NewTerrain(1));
    LogCapture log;
    materials.LoadSplatShaders(nullptr);
    EXPECT_EQ(1, log.Count("Unable to find shaders used for the terrain engine. Please include "
                           "Nature/Terrain/Diffuse shader in Graphics settings."));
    ASSERT_NE(nullptr, materials.GetFirstPassShader());
    EXPECT_EQ(materials.GetBaseMapShader(), materials.GetFirstPassShader());
    EXPECT_EQ(materials.GetBaseMapShader(), materials.GetAddPassShader());
}
