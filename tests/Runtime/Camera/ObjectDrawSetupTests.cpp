// What the render loops set up per object, on the recording device: the shader, sub-shader and
// queue of a material slot under replacement shaders and tags, lightmap keywords and values by
// lightmap index and mode, passes that require soft vegetation by quality level, and the object's
// scale and level-of-detail fade keyword, and a renderer's property overrides copied into the
// material where render state reads them.
#include "tests/External/fennic/RuntimeShaderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderServices.h"

namespace
{
class ObjectDrawSetup : public RuntimeShaderTest
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        RuntimeShaderTest::SetUp();
        InstallShaderServices();
        s_SoftVegetation = false;
        m_SavedServices = GetLightingServices();
        LightingServices services = m_SavedServices;
        services.currentQuality = [] {
            LightingQuality quality;
            quality.softVegetation = s_SoftVegetation;
            return quality;
        };
        SetLightingServices(services);
    }
    void TearDown() override
    {
        SetLightingServices(m_SavedServices);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        Material::ResetDefaultsForTests();
        Shader::ResetForTests();
        RuntimeShaderTest::TearDown();
    }
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.insert(m_Objects.begin(), object);
        return object;
    }
    Shader* NewShader(const std::string& text)
    {
        Shader* shader = Make<Shader>();
        shader->SetScript(text);
        return shader;
    }
    Material* NewMaterial(Shader* shader)
    {
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.insert(m_Objects.begin(), material);
        return material;
    }
    static bool On(const char* keyword) { return g_ShaderKeywords.IsEnabled(keywords::Create(keyword)); }

    static inline bool s_SoftVegetation = false;
    LightingServices m_SavedServices;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(ObjectDrawSetup, ReplacementShadersChooseSubShaderAndQueueBySlot)
{
    Shader* replacement =
        NewShader("Shader \"Test/Replace\" {"
                  " SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { } }"
                  " SubShader { Tags { \"RenderType\"=\"Fade\" \"Queue\"=\"Transparent\" } Pass { } } }");
    Shader* faded = NewShader("Shader \"Test/Faded\" { SubShader { Tags { \"RenderType\"=\"Fade\" "
                              "\"Queue\"=\"Geometry+10\" } Pass { } } }");
    Shader* untagged = NewShader("Shader \"Test/Untagged\" { SubShader { Pass { } } }");
    Shader* other = NewShader("Shader \"Test/Other\" { SubShader { Tags { \"RenderType\"=\"Other\" } Pass { } } }");
    const int renderType = Fennic::GetShaderTagID("RenderType");
    struct Case
    {
        const char* name;
        Shader* materialShader;
        int customQueue;
        Shader* replacementShader;
        bool tagged;
        // Expected.
        bool drawn;
        Shader* shader;
        int subShader;
        int queue;
    };
    const Case cases[] = {
        {"no replacement: the material's shader", faded, -1, nullptr, false, true, faded, -1, 2010},
        {"no replacement, custom queue 2501", faded, 2501, nullptr, false, true, faded, -1, 2501},
        {"replacement without a tag: sub-shader 0", untagged, -1, replacement, false, true, replacement, 0, 2000},
        {"tag value picks the sub-shader and its queue", faded, -1, replacement, true, true, replacement, 1, 3000},
        {"tagged, custom queue wins", faded, 2500, replacement, true, true, replacement, 1, 2500},
        {"material shader without the tag is dropped", untagged, -1, replacement, true, false, nullptr, -1, 0},
        {"no sub-shader with the value is dropped", other, -1, replacement, true, false, nullptr, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Material* material = NewMaterial(c.materialShader);
        material->SetCustomRenderQueue(c.customQueue);
        ShaderReplaceData replace;
        replace.replacementShader = c.replacementShader;
        replace.replacementTagID = c.tagged ? renderType : 0;
        replace.replacementTagSet = c.tagged;
        Shader* shader = nullptr;
        int subShader = -7, queue = -7;
        ASSERT_EQ(c.drawn, ResolveRenderObjectShader(*material, replace, shader, subShader, queue));
        if (!c.drawn)
            continue;
        EXPECT_EQ(c.shader, shader);
        EXPECT_EQ(c.subShader, subShader);
        EXPECT_EQ(c.queue, queue);
    }
}

TEST_F(ObjectDrawSetup, LightmapKeywordsFollowTheIndexAndMode)
{
    Texture2D* lightmap = Make<Texture2D>();
    Texture2D* indirect = Make<Texture2D>();
    LightmapSettings* settings = Make<LightmapSettings>();
    LightmapData withTexture;
    withTexture.m_Lightmap = lightmap;
    withTexture.m_IndirectLightmap = indirect;
    settings->SetLightmaps({withTexture, LightmapData()});
    struct Case
    {
        const char* name;
        unsigned index;
        int mode;
        bool lightmapped;
        bool directional;
    };
    const Case cases[] = {
        {"single lightmap", 0, kSingleLightmapsMode, true, false},
        {"directional lightmap", 0, kDirectionalLightmapsMode, true, true},
        {"dual lightmaps are not directional", 0, kDualLightmapsMode, true, false},
        {"entry without a texture", 1, kDirectionalLightmapsMode, false, false},
        {"past the entries", 2, kDirectionalLightmapsMode, false, false},
        {"no lightmap (255)", 255, kDirectionalLightmapsMode, false, false},
    };
    const Vector4f scaleOffset(0.5F, 0.25F, 0.125F, 0.75F);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->SetLightmapsMode(c.mode);
        // Start from the opposite state, so each pair is seen to switch.
        g_ShaderKeywords.SetMask(~uint64_t(0));
        device.GetBuiltinParamValues().SetVectorParam(BuiltinVectorIndex("kesto_LightmapST"), Vector4f());
        EXPECT_EQ(c.lightmapped, SetupObjectLightmaps(*settings, c.index, scaleOffset, true));
        EXPECT_EQ(c.lightmapped, On("LIGHTMAP_ON"));
        EXPECT_EQ(!c.lightmapped, On("LIGHTMAP_OFF"));
        EXPECT_EQ(c.directional, On("DIRLIGHTMAP_ON"));
        EXPECT_EQ(!c.directional, On("DIRLIGHTMAP_OFF"));
        const Vector4f st = device.GetBuiltinParamValues().GetVectorParam(BuiltinVectorIndex("kesto_LightmapST"));
        EXPECT_EQ(c.lightmapped ? 0.125F : 0.0F, st.z);
        if (c.lightmapped)
        {
            const Matrix4x4f& m =
                device.GetBuiltinParamValues().GetMatrixParam(BuiltinMatrixIndex("kesto_LightmapMatrix"));
            EXPECT_EQ(0.5F, m.Get(0, 0));
            EXPECT_EQ(0.25F, m.Get(1, 1));
            EXPECT_EQ(0.125F, m.Get(0, 3));
            EXPECT_EQ(0.75F, m.Get(1, 3));
        }
    }
}

TEST_F(ObjectDrawSetup, APassRequiringSoftVegetationDrawsOnlyWhenTheQualityLevelHasIt)
{
    Shader* shader = Make<Shader>();
    shader->SetScript("Shader \"Test/Vegetation\" { SubShader {"
                      " Pass { Tags { \"RequireOptions\"=\"SoftVegetation\" } }"
                      " Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }");
    Material* material = Material::CreateMaterial(*shader, 0);
    m_Objects.insert(m_Objects.begin(), material);
    struct Case
    {
        const char* name;
        bool softVegetation;
        bool first, second;
    };
    const Case cases[] = {
        {"soft vegetation off", false, false, true},
        {"soft vegetation on", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_SoftVegetation = c.softVegetation;
        EXPECT_EQ(c.softVegetation ? kRenderOptionSoftVegetation : 0, GetCurrentRenderOptions());
        EXPECT_EQ(c.first, CheckShouldRenderPass(0, *material));
        // A light mode in the pass's options is no render option.
        EXPECT_EQ(c.second, CheckShouldRenderPass(1, *material));
    }
}

TEST_F(ObjectDrawSetup, ObjectScaleAndLevelOfDetailFade)
{
    struct Case
    {
        const char* name;
        float lodFade;
        bool fadeKeyword;
    };
    const Case cases[] = {
        {"no fade (0.999)", 0.999F, false},
        {"culling's fade of 0", 0.0F, true},
        {"half faded", 0.5F, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetObjectScale(device, c.lodFade, 0.5F);
        const Vector4f scale = device.GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecScale);
        EXPECT_EQ(c.lodFade, scale.z);
        EXPECT_EQ(0.5F, scale.w);
        EXPECT_EQ(c.fadeKeyword, On("ENABLE_LOD_FADE"));
    }

    // A registry started again may give the fade keyword another index: the fade sets the new one.
    const ShaderKeyword before = keywords::Create("ENABLE_LOD_FADE");
    g_ShaderKeywords.Reset();
    keywords::Cleanup();
    const ShaderKeyword first = keywords::Create("TEST_REGISTERED_FIRST");
    ASSERT_EQ(before, first) << "the name registered first takes the fade keyword's old index";
    SetObjectScale(device, 0.5F, 1.0F);
    EXPECT_TRUE(On("ENABLE_LOD_FADE"));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(first));
    SetObjectScale(device, 0.999F, 1.0F);
    EXPECT_FALSE(On("ENABLE_LOD_FADE"));
    g_ShaderKeywords.Reset();
    keywords::Cleanup();
}

namespace
{
// A renderer of no particular kind carrying a property block of the test's.
class BlockRenderer : public BaseRenderer
{
public:
    BlockRenderer() : BaseRenderer(kRendererMesh) {}
    void Use(MaterialPropertyBlock* block)
    {
        m_CustomProperties = block;
        ComputeCustomPropertiesHash();
    }
};

// "_ZWrite" and "_Cull" are read by the pass's render state; "_Cutoff" (the alpha test's
// reference), "_Color" and "_Other" are not.
const char* const kStateShader =
    "Shader \"Test/StateProps\" {\n"
    " Properties { _Color (\"c\", Color) = (1, 1, 1, 1) _Cutoff (\"a\", Float) = 0.5\n"
    "  _Cull (\"cull\", Float) = 2 _ZWrite (\"z\", Float) = 1 _Other (\"o\", Float) = 7 }\n"
    " SubShader { Pass { Cull [_Cull] ZWrite [_ZWrite] AlphaTest Greater [_Cutoff]\n"
    "  Color [_Color] } }\n"
    "}\n";
const char* const kNoStateShader =
    "Shader \"Test/NoStateProps\" {\n"
    " Properties { _Color (\"c\", Color) = (1, 1, 1, 1) _Cutoff (\"a\", Float) = 0.5\n"
    "  _Cull (\"cull\", Float) = 2 _ZWrite (\"z\", Float) = 1 _Other (\"o\", Float) = 7 }\n"
    " SubShader { Pass { Cull Off ZWrite On AlphaTest Greater [_Cutoff] Color [_Color] } }\n"
    "}\n";
} // namespace

// The block's values reach the material only for the float properties the shader's render state
// reads; texture entries, other names and shaders whose state reads no property leave it alone.
TEST_F(ObjectDrawSetup, CustomPropertiesReachTheMaterialOnlyWhereRenderStateReadsThem)
{
    const Fennic::FastPropertyName color("_Color"), cutoff("_Cutoff"), cull("_Cull"), zwrite("_ZWrite"),
        other("_Other");
    MaterialPropertyBlock block;
    block.AddPropertyFloat(zwrite, 0.0F);
    block.AddPropertyFloat(cutoff, 0.25F);
    block.AddPropertyColor(color, ColorRGBAf(0.0F, 1.0F, 0.0F, 1.0F));
    block.AddPropertyFloat(other, 3.0F);
    block.AddPropertyTexture(cull, kTexDim2D, TextureID());
    MaterialPropertyBlock cullOnly;
    cullOnly.AddPropertyFloat(cull, 0.0F);

    struct Case
    {
        const char* name;
        const char* shader;
        MaterialPropertyBlock* block;
        float zwrite, cull;
    };
    const Case cases[] = {
        {"the depth-write float applied, the rest left", kStateShader, &block, 0.0F, 2.0F},
        {"a float read by the cull state", kStateShader, &cullOnly, 1.0F, 0.0F},
        {"no block", kStateShader, nullptr, 1.0F, 2.0F},
        {"state reads no property", kNoStateShader, &block, 1.0F, 2.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shader* shader = NewShader(c.shader);
        ASSERT_NE(nullptr, shader->GetShaderLabShader());
        Material* material = NewMaterial(shader);
        BlockRenderer renderer;
        renderer.Use(c.block);
        renderer.ApplyCustomProperties(*material, shader, 0);
        EXPECT_EQ(c.zwrite, material->GetFloat(zwrite));
        EXPECT_EQ(c.cull, material->GetFloat(cull));
        EXPECT_EQ(0.5F, material->GetFloat(cutoff)) << "the alpha test's reference is no render state";
        EXPECT_EQ(7.0F, material->GetFloat(other));
        EXPECT_EQ(ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F), material->GetColor(color)) << "nor is the colour";
    }
}
