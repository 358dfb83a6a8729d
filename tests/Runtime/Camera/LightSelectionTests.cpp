// Per-object light choice: the main light, additive and vertex lights with their fades, what
// lightmapped and vertex-lit objects take, and the uploads of the chosen lights.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/Camera/LightTestWorld.h"

namespace
{
// Checks how the lights of one object are divided among the main, additive, vertex and harmonics
// roles, and what then reaches the shader parameters. The active records are built by hand, so no
// culling runs. A test calls MakeLights, then Select, which writes a block into m_Buffer, and may
// pass that block to LightManager and read the recording device. The block lives in m_Buffer and
// its light pointers lead into m_Lights, so a further Select or MakeLights ends its use.
class LightSelection : public LightTestWorld
{
public:
    // The tests fill this by position, as in {kLightPoint, 0, false, 0, true} for an off-screen
    // point light, so a moved or inserted field changes what those cases mean.
    struct Spec
    {
        int type;
        int renderMode = kLightRenderModeAuto;
        bool cookie = false;
        int lightmapUse = 0;
        // Not applied to directional lights, whose visibility stays as SetupActiveDirectionalLight
        // leaves it.
        bool offScreen = false;
        float intensity = 1.0F;
    };

protected:
    // Active records of new lights in the given order; point lights stand 1 unit from the origin.
    void MakeLights(const std::vector<Spec>& specs, bool mainLightFirst)
    {
        m_Lights.Clear();
        m_Lights.mainLightFirst = mainLightFirst;
        m_Indices.clear();
        for (const Spec& spec : specs)
        {
            Light* light = NewLight(spec.type, Vector3f(1.0F, 0.0F, 0.0F), Vector3f(0.0F, -1.0F, 0.0F));
            light->SetIntensity(spec.intensity);
            ActiveLight record;
            if (spec.type == kLightDirectional)
                SetupActiveDirectionalLight(*light, record);
            else
            {
                record.light = light;
                record.onScreen = !spec.offScreen;
                record.offScreen = spec.offScreen;
                record.cullingMask = light->GetCullingMask();
                record.lightType = spec.type;
            }
            // Written after either branch so that the values of the spec win. They go into the
            // record alone: the Light keeps its own render mode and gets no cookie texture.
            record.renderMode = spec.renderMode;
            record.hasCookie = spec.cookie;
            record.lightmapUse = spec.lightmapUse;
            m_Indices.push_back(static_cast<unsigned>(m_Lights.lights.size()));
            m_Lights.lights.push_back(record);
        }
    }
    const ForwardLightsBlock& Select(int pixelLightCount, bool lightmapped = false, bool vertexLit = false,
                                     bool noAddPass = false)
    {
        ForwardLightsRequest request;
        request.lightIndices = m_Indices.data();
        request.lightCount = static_cast<unsigned>(m_Indices.size());
        request.lightmapped = lightmapped;
        request.vertexLit = vertexLit;
        request.pixelLightCount = pixelLightCount;
        request.noAddPass = noAddPass;
        request.ambient = ColorRGBAf(0.2F, 0.2F, 0.2F, 1.0F);
        m_Buffer.clear();
        // An offset stays right if the buffer's storage moves while it grows, which a pointer
        // would not; the reference is formed once the writing is over.
        const size_t offset = FindForwardLightsForObject(m_Buffer, request, m_Lights, m_Object);
        return GetForwardLightsBlock(m_Buffer, offset);
    }
    // Coefficient 0 is skipped because it carries the ambient term. A directional light folded
    // into the harmonics leaves some of the others non-zero; without one they are exactly 0, so no
    // tolerance is needed.
    bool ShAmbientOnly(const ForwardLightsBlock& block) const
    {
        for (int j = 1; j < 9; ++j)
            for (int c = 0; c < 3; ++c)
                if (block.sh[j][c] != 0.0F)
                    return false;
        return true;
    }

    ActiveLights m_Lights;
    std::vector<unsigned> m_Indices;
    dynamic_array<uint8_t> m_Buffer{kMemTempAlloc};
    LitObject m_Object{AABB(Vector3f(0, 0, 0), Vector3f(0.5F, 0.5F, 0.5F)),
                       AABB(Vector3f(0, 0, 0), Vector3f(0.5F, 0.5F, 0.5F)), 1.0F, 0};
};

const LightSelection::Spec kPoint{kLightPoint};
const LightSelection::Spec kDirectional{kLightDirectional};

TEST_F(LightSelection, ChoosesMainAdditiveAndVertexLights)
{
    struct Case
    {
        const char* name;
        std::vector<LightSelection::Spec> lights;
        bool mainLightFirst;
        int pixelLightCount;
        bool lightmapped;
        int expectedMain; // index of the main light's record, -1 none
        int expectedAdd, expectedVertex;
        float addFade, vertexFade;
        bool shAmbientOnly;
    };
    // Five equal lights with a count of 2 fill 2 + 4 = 6 places: the second additive light is as
    // important as the next one, so it fades to 0 and is repeated among the vertex lights. With an
    // important light first, three lights fill 2 + 1 = 3 places, none is repeated and the fade
    // stays 1. On a lightmapped object the fade is still 0, but no vertex lights are taken.
    const Case cases[] = {
        {"a lone directional light is main", {kDirectional}, true, 4, false, 0, 0, 0, 1.0F, 1.0F, true},
        {"a directional light with a cookie is additive",
         {{kLightDirectional, 0, true}},
         true,
         1,
         false,
         -1,
         1,
         0,
         1.0F,
         1.0F,
         true},
        {"past the pixel count the cookie light goes to harmonics",
         {{kLightDirectional, 0, true}},
         true,
         0,
         false,
         -1,
         0,
         0,
         1.0F,
         1.0F,
         false},
        {"pixel count 0: important additive, automatic per vertex",
         {{kLightPoint, kLightRenderModeImportant}, kPoint},
         false,
         0,
         false,
         -1,
         1,
         1,
         1.0F,
         1.0F,
         true},
        {"five equal point lights with count 2",
         {kPoint, kPoint, kPoint, kPoint, kPoint},
         false,
         2,
         false,
         -1,
         2,
         4,
         0.0F,
         1.0F,
         true},
        {"a lightmapped object drops lights past the additive ones",
         {kPoint, kPoint, kPoint, kPoint, kPoint},
         false,
         2,
         true,
         -1,
         2,
         0,
         0.0F,
         1.0F,
         true},
        {"a realtime-only main light of a lightmapped object is also additive",
         {kDirectional},
         true,
         1,
         true,
         0,
         1,
         0,
         1.0F,
         1.0F,
         true},
        {"no fade across the important bias",
         {{kLightPoint, kLightRenderModeImportant}, kPoint, kPoint},
         false,
         2,
         false,
         -1,
         2,
         1,
         1.0F,
         1.0F,
         true},
        {"not-important lights are never additive",
         {{kLightPoint, kLightRenderModeNotImportant}},
         false,
         4,
         false,
         -1,
         0,
         1,
         1.0F,
         1.0F,
         true},
        {"off-screen lights are left out",
         {kPoint, {kLightPoint, 0, false, 0, true}},
         false,
         4,
         false,
         -1,
         1,
         0,
         1.0F,
         1.0F,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeLights(c.lights, c.mainLightFirst);
        const ForwardLightsBlock& block = Select(c.pixelLightCount, c.lightmapped);
        // Compared by address, so the block has to point at the record in m_Lights and not at a
        // copy.
        EXPECT_EQ(c.expectedMain < 0 ? nullptr : &m_Lights.lights[c.expectedMain], block.mainLight);
        EXPECT_EQ(c.expectedAdd, block.addLightCount);
        EXPECT_EQ(c.expectedVertex, block.vertexLightCount);
        EXPECT_FLOAT_EQ(c.addFade, block.lastAddLightFade);
        EXPECT_FLOAT_EQ(c.vertexFade, block.lastVertexLightFade);
        EXPECT_EQ(c.shAmbientOnly, ShAmbientOnly(block));
        if (c.shAmbientOnly)
        {
            EXPECT_NEAR(0.2F * 3.5449078F, block.sh[0][0], 1e-5F) << "ambient in coefficient 0";
        }
    }
}

TEST_F(LightSelection, TheFadedAdditiveLightLeadsTheVertexLights)
{
    MakeLights({kPoint, kPoint, kPoint, kPoint, kPoint}, false);
    const ForwardLightsBlock& block = Select(2);
    ASSERT_EQ(2, block.addLightCount);
    ASSERT_EQ(4, block.vertexLightCount);
    const ActiveLight* const* all = block.GetLights();
    EXPECT_EQ(all[1], block.GetVertexLights()[0]);
    // Six places hold five lights, so one record must appear twice. That pair is places 1 and 2,
    // the last additive and the first vertex light; all other pairs must differ.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (i != 1 || j != 2)
            {
                EXPECT_NE(all[i], all[j]) << i << " " << j;
            }

    // Uploaded, the faded light is vertex light 0 at full remaining weight.
    m_Lights.lights[0].light = m_Lights.lights[0].light; // records stay as they are
    // The colour changes after the choice was made, so the values below appear only if the upload
    // reads the light itself.
    Light* faded = const_cast<Light*>(block.GetVertexLights()[0]->light);
    faded->SetColor(ColorRGBAf(1.0F, 0.5F, 0.25F, 1.0F));
    faded->SetIntensity(0.8F);
    LightManager::SetupForwardBaseLights(block);
    const Vector4f color0 = Builtin("kesto_LightColor0");
    // The upload doubles the colour: 1.0 x 0.8 intensity x 2 = 1.6, and likewise 0.5 gives 0.8 and
    // 0.25 gives 0.4.
    EXPECT_NEAR(1.6F, color0.x, 1e-5F);
    EXPECT_NEAR(0.8F, color0.y, 1e-5F);
    EXPECT_NEAR(0.4F, color0.z, 1e-5F);
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(keywords::Create("VERTEXLIGHT_ON")));
    EXPECT_FLOAT_EQ(1.0F, Builtin("kesto_4LightPosX0").x);
    // The fourth component belongs to the fourth vertex light: 25 / (10 x 10) at range 10.
    EXPECT_FLOAT_EQ(0.25F, Builtin("kesto_4LightAtten0").w);
    EXPECT_EQ(Vector4f(0, 0, 0, 0), Builtin("_LightColor0")) << "no main light";
}

TEST_F(LightSelection, BaseUploadOfTheMainLightAndHarmonics)
{
    MakeLights({kDirectional}, true);
    const ForwardLightsBlock& block = Select(4);
    // Switched on first, since SetUp cleared the keywords and the next check would otherwise pass
    // even if the upload never turned this one off.
    g_ShaderKeywords.Enable(keywords::Create("VERTEXLIGHT_ON"));
    LightManager::SetupForwardBaseLights(block);
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(keywords::Create("VERTEXLIGHT_ON")));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(keywords::Create("DIRECTIONAL")));
    // The light shines along (0, -1, 0) and the parameter holds the reverse, so y is +1. w is 0
    // for a direction and 1 for a position, as with the point light below.
    const Vector4f pos = Builtin("_WorldSpaceLightPos0");
    EXPECT_NEAR(1.0F, pos.y, 1e-5F) << "towards the light";
    EXPECT_FLOAT_EQ(0.0F, pos.w);
    EXPECT_EQ(Vector4f(1, 1, 1, 1), Builtin("_LightColor0"));
    EXPECT_NEAR(0.2F, Builtin("kesto_SHAr").w, 1e-5F) << "the ambient term";
    EXPECT_EQ(Vector4f(0, 0, 0, 1), Builtin("kesto_SHC"));

    Light* point = NewLight(kLightPoint, Vector3f(3.0F, 4.0F, 5.0F));
    LightManager::SetupForwardAddLight(point, 0.5F);
    EXPECT_EQ(Vector4f(3, 4, 5, 1), Builtin("_WorldSpaceLightPos0"));
    EXPECT_EQ(Vector4f(0.5F, 0.5F, 0.5F, 0.5F), Builtin("_LightColor0"));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(keywords::Create("POINT")));
}

TEST_F(LightSelection, VertexLitObjectsTakeAtMostEightAndTheDeviceMaximum)
{
    const int savedMax = gGraphicsCaps.maxLights;
    const std::pair<int, int> cases[] = {{8, 8}, {4, 4}};
    // Ten candidates exceed both limits below, so the counts come from the limits and not from the
    // supply.
    std::vector<LightSelection::Spec> lights(9, kPoint);
    lights.push_back({kLightPoint, 0, false, 0, true}); // off-screen lights count for them
    for (const auto& [deviceMax, expected] : cases)
    {
        gGraphicsCaps.maxLights = deviceMax;
        MakeLights(lights, false);
        EXPECT_EQ(expected, Select(4, false, true).vertexLightCount) << deviceMax;
        m_Buffer.clear();
        const size_t offset =
            FindVertexLightsForObject(m_Buffer, m_Indices.data(), (unsigned)m_Indices.size(), m_Lights, m_Object);
        EXPECT_EQ(expected, *reinterpret_cast<const int*>(m_Buffer.data() + offset));

        // Without this the second round would count the calls of both, 8 + 4 = 12.
        m_Device.ClearRecording();
        std::vector<const ActiveLight*> records;
        for (const ActiveLight& a : m_Lights.lights)
            records.push_back(&a);
        // All ten records are handed over, so cutting the list to the limit is left to
        // SetupVertexLights. DisableLights then gets the number of lights that were set.
        LightManager::SetupVertexLights((int)records.size(), records.data());
        EXPECT_EQ(expected, m_Device.CountCalls("SetLight"));
        ASSERT_EQ(1u, m_Device.FindCalls("DisableLights").size());
        EXPECT_EQ(expected, m_Device.FindCalls("DisableLights")[0].args[0]);
    }
    gGraphicsCaps.maxLights = savedMax;
}

TEST_F(LightSelection, ImportanceWeighsColorAttenuationShadowsAndMode)
{
    MakeLights({kDirectional, kPoint, {kLightPoint, kLightRenderModeImportant}}, false);
    Light* directional = const_cast<Light*>(m_Lights.lights[0].light);
    directional->SetColor(ColorRGBAf(1.0F, 0.0F, 0.0F, 1.0F));
    // Pure red weighs 0.3 and a directional light has no falloff, so that is its whole importance.
    // Shadows multiply it by 16: 0.3 x 16 = 4.8.
    EXPECT_NEAR(0.3F, GetLightImportance(m_Lights.lights[0], Vector3f(0, 0, 0)), 1e-6F);
    directional->SetShadows(1);
    EXPECT_NEAR(4.8F, GetLightImportance(m_Lights.lights[0], Vector3f(0, 0, 0)), 1e-5F);
    // A point light 1 unit away with range 10: 1 / (1 + 25 / 100).
    EXPECT_NEAR(0.8F, GetLightImportance(m_Lights.lights[1], Vector3f(0, 0, 0)), 1e-6F);
    // The same 0.8 as the light before, plus 1000 for the important mode, which MakeLights put in
    // the record and not in the light.
    EXPECT_NEAR(1000.8F, GetLightImportance(m_Lights.lights[2], Vector3f(0, 0, 0)), 1e-3F);
}
} // namespace
