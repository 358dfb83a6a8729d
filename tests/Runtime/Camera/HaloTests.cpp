// Halos: the manager's handles, the strip every camera draws at queue 3000 (the fade near the
// camera on the packed colour, the 21-vertex order and UVs, the layer mask, the 3,120 cap), the
// material made once its shader exists, and the halo component's entry.
#include "tests/Runtime/Camera/PeripheryTestWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
typedef HaloManager::Vertex HaloVertex;

// Offers two ways to a halo. StripAt fills a separate manager directly and returns the vertices
// without rendering, for exact checks of geometry and colour; NewHalo goes through the component
// and the world's own m_Halos, for tests of whole frames.
class Halos : public PeripheryWorld
{
protected:
    // A halo entry at that view depth seen from the identity camera, its strip written.
    std::vector<HaloVertex> StripAt(float depth, ColorRGBA32 color, float size = 1.0F, uint32_t layers = 1,
                                    uint32_t mask = 0xFFFFFFFFu)
    {
        HaloManager* halos = Make<HaloManager>();
        const int handle = halos->AddHalo();
        halos->UpdateHalo(handle, Vector3f(0.25F, -0.5F, depth), color, size, layers);
        // Room for exactly one halo, matching the limit of 1 passed below. FillHaloStrip returns
        // the number of halos written, so the resize leaves 21 vertices, or none when the halo was
        // skipped.
        std::vector<HaloVertex> strip(HaloManager::kVerticesPerHalo);
        const size_t written = halos->FillHaloStrip(Matrix4x4f::identity, mask, 1, strip.data());
        strip.resize(written * HaloManager::kVerticesPerHalo);
        return strip;
    }
    // A halo on a game object in front of the camera (the camera looks along +z).
    Halo* NewHalo(const Vector3f& position, float size, ColorRGBA32 color, int layer = 0)
    {
        // The object stays inactive until position, layer, size and colour are set, so the
        // component becomes active with its final values.
        GameObject* go = NewGameObjectWithTransform("halo", false);
        go->GetTransformPtr()->SetPosition(position);
        go->SetLayer(layer);
        Halo* halo = static_cast<Halo*>(AddComponent(*go, ClassID(Halo)));
        halo->SetSize(size);
        halo->SetColor(color);
        go->Activate();
        return halo;
    }
};

// The colour is scaled in whole numbers, channel * k >> 8, alpha included. At depth -1.5, k is 129
// and 200 becomes 25800 >> 8 = 100, while 255 becomes 128. At 256 the shift gives back the channel
// unchanged.
TEST_F(Halos, NearTheCameraEveryChannelFadesOnThePackedColour)
{
    const ColorRGBA32 color(200, 100, 50, 255);
    struct Case
    {
        float depth;
        int k; // 0: not drawn; 256: unscaled
    };
    // The depths are negative because view space looks along -z. The pair -1.0 and -0.99 marks the
    // cut: at -1.0 the strip is still written, though k = 1 turns every channel to 0, and just
    // nearer there is no strip at all.
    const Case cases[] = {{-1.5F, 129}, {-2.0F, 256}, {-3.0F, 256}, {-1.0F, 1}, {-0.99F, 0}, {-0.5F, 0}};
    for (const Case& c : cases)
    {
        const std::vector<HaloVertex> strip = StripAt(c.depth, color);
        if (c.k == 0)
        {
            EXPECT_TRUE(strip.empty()) << c.depth;
            continue;
        }
        ASSERT_EQ(21u, strip.size()) << c.depth;
        const ColorRGBA32 drawn(strip[0].color);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ((color[channel] * c.k) >> 8, drawn[channel]) << "depth " << c.depth << " channel " << channel;
        // One colour serves the whole strip; the fade goes by the halo's depth and not by that of
        // each vertex.
        for (const HaloVertex& v : strip)
            EXPECT_EQ(strip[0].color, v.color);
    }
}

// The 21 vertices are 9 rim points at the even places 2 to 18 and 12 centres. The centre is
// doubled at both ends, so joining one halo to the next in a single strip yields only triangles
// without area.
TEST_F(Halos, StripRunsRoundTheSquareFromTheCentreWithItsUVs)
{
    const std::vector<HaloVertex> strip = StripAt(-4.0F, ColorRGBA32(255, 255, 255, 255), 2.0F);
    ASSERT_EQ(21u, strip.size());
    const float cx = 0.25F, cy = -0.5F, r = 2.0F;
    // Rim points (x, y in radii, u, v) in strip order after the opening centre.
    const float rim[9][4] = {{-1, 0, 0, 0.5F}, {-1, -1, 0, 0},  {0, -1, 0.5F, 0}, {1, -1, 1, 0},   {1, 0, 1, 0.5F},
                             {1, 1, 1, 1},     {0, 1, 0.5F, 1}, {-1, 1, 0, 1},    {-1, 0, 0, 0.5F}};
    for (int i = 0; i < 21; ++i)
    {
        const HaloVertex& v = strip[i];
        // Centres at both ends and between the rim points.
        const bool isCentre = i == 0 || i == 20 || i % 2 == 1;
        if (isCentre)
        {
            EXPECT_FLOAT_EQ(cx, v.position.x) << i;
            EXPECT_FLOAT_EQ(cy, v.position.y) << i;
            // The size acts as a radius, and the centre is raised towards the camera by 0.333 of
            // it: with radius 2 it lies at -3.334 while the rim stays at -4.
            EXPECT_FLOAT_EQ(-4.0F + 0.333F * r, v.position.z) << i;
            EXPECT_FLOAT_EQ(0.5F, v.u) << i;
            EXPECT_FLOAT_EQ(0.5F, v.v) << i;
        }
        else
        {
            // Maps the even places to rim rows: 2 gives row 0, 4 gives row 1, and 18 gives row 8.
            const float* p = rim[(i - 2) / 2];
            EXPECT_FLOAT_EQ(cx + p[0] * r, v.position.x) << i;
            EXPECT_FLOAT_EQ(cy + p[1] * r, v.position.y) << i;
            EXPECT_FLOAT_EQ(-4.0F, v.position.z) << i;
            EXPECT_FLOAT_EQ(p[2], v.u) << i;
            EXPECT_FLOAT_EQ(p[3], v.v) << i;
        }
    }
}

// The same halo is tried with a mask of every layer but its own and then with its own alone, so
// the layer is the only reason for the empty strip.
TEST_F(Halos, AHaloOnALayerTheCameraDoesNotRenderIsSkipped)
{
    EXPECT_TRUE(StripAt(-5.0F, ColorRGBA32(1, 2, 3, 4), 1.0F, 1u << 3, ~(1u << 3)).empty());
    EXPECT_EQ(21u, StripAt(-5.0F, ColorRGBA32(1, 2, 3, 4), 1.0F, 1u << 3, 1u << 3).size());
}

// A new handle is one more than that of the last entry, or 1 in an empty manager. Deleting 2 from
// the middle leaves 3 last, so the next is 4 and the gap is not filled. Handles are therefore not
// unique over time, and a deleted one must not be kept.
TEST_F(Halos, HandlesFollowTheLastEntry)
{
    HaloManager* halos = Make<HaloManager>();
    EXPECT_EQ(1, halos->AddHalo());
    EXPECT_EQ(2, halos->AddHalo());
    EXPECT_EQ(3, halos->AddHalo());
    halos->DeleteHalo(2);
    ASSERT_EQ(2u, halos->GetHaloCount());
    EXPECT_NE(nullptr, halos->FindHalo(1));
    EXPECT_NE(nullptr, halos->FindHalo(3));
    EXPECT_EQ(4, halos->AddHalo());
    halos->DeleteHalo(4);
    EXPECT_EQ(4, halos->AddHalo()) << "the last entry deleted: its handle comes again";
    // A new entry's values; unknown handles are ignored.
    const HaloManager::Entry* entry = halos->FindHalo(4);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), entry->color);
    EXPECT_FLOAT_EQ(1.0F, entry->size);
    EXPECT_EQ(1u, entry->layers);
    // Neither call may add an entry or touch an existing one; the count stays at 3.
    halos->UpdateHalo(99, Vector3f(1, 2, 3), ColorRGBA32(), 7.0F, 2);
    halos->DeleteHalo(99);
    EXPECT_EQ(3u, halos->GetHaloCount());
}

TEST_F(Halos, EveryCameraDrawsAllHalosInOneChunkCappedAt3120)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewCamera("camera");
    // 5000 halos, well over the cap, in a grid of 50 columns and 100 rows at one depth, far beyond
    // the near fade.
    for (int i = 0; i < 5000; ++i)
    {
        const int handle = m_Halos->AddHalo();
        m_Halos->UpdateHalo(handle, Vector3f(float(i % 50) - 25.0F, float(i / 50) - 50.0F, 200.0F),
                            ColorRGBA32(10, 20, 30, 255), 1.0F, 1);
    }
    m_Device.ClearRecording();
    RenderFrame(*camera);

    std::vector<RecordingGfxDevice::Call> haloChunks;
    for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("GetChunk"))
        if (call.args[0] == 13)
            haloChunks.push_back(call);
    ASSERT_EQ(1u, haloChunks.size());
    // The chunk is requested at the capped size, 3120 * 21 = 65520 vertices, and not for all 5000
    // halos.
    EXPECT_EQ((std::vector<double>{13, 3120 * 21, 0, DynamicVBO::kChunkStripNoIndices}), haloChunks[0].args);
    ASSERT_EQ(1, CountChunkDraws());
    for (const RecordingGfxDevice::DrawState& draw : m_Device.GetDraws())
        if (draw.kind == HostDraw::kDrawDynamicChunk)
        {
            EXPECT_EQ(3120u * 21u, draw.vertexCount);
            // The positions were already taken to view space when the strip was filled, so the
            // camera's matrix on the device would transform them a second time.
            EXPECT_TRUE(std::equal(draw.view.m_Data, draw.view.m_Data + 16, Matrix4x4f::identity.m_Data))
                << "halo vertices are in view space";
        }
    // The first halo in view space: camera at the origin looking along +z.
    const std::vector<HaloVertex> strip = LastChunk<HaloVertex>();
    ASSERT_EQ(3120u * 21u, strip.size());
    // Vertex 0 is the centre of the first halo, at x = -25 and world depth 200, which becomes -200
    // in view space, plus 0.333 for a radius of 1.
    EXPECT_FLOAT_EQ(-25.0F, strip[0].position.x);
    EXPECT_FLOAT_EQ(-200.0F + 0.333F, strip[0].position.z);
}

// The first frame runs before the shader is registered and must not remember the failure for good,
// since the second frame uses the same manager and halo.
TEST_F(Halos, WithoutTheHaloShaderNothingDrawsUntilItExists)
{
    Camera* camera = NewCamera("camera");
    NewHalo(Vector3f(0, 0, 10), 1.0F, ColorRGBA32(255, 255, 255, 255));
    m_Device.ClearRecording();
    RenderFrame(*camera);
    EXPECT_EQ(0, CountChunkDraws());
    EXPECT_EQ(nullptr, LoadHaloMaterial());

    RegisterFlareAndHaloShaders();
    m_Device.ClearRecording();
    RenderFrame(*camera);
    EXPECT_EQ(1, CountChunkDraws()) << "the material is tried again on the next draw";
    ASSERT_NE(nullptr, LoadHaloMaterial());
    EXPECT_EQ(13, LoadHaloMaterial()->GetHideFlags());
    EXPECT_EQ(21u, Chunks().GetLastVertexCount());
}

TEST_F(Halos, ARefusedChunkOrAReplacementShaderDrawsNothing)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewCamera("camera");
    NewHalo(Vector3f(0, 0, 10), 1.0F, ColorRGBA32(255, 255, 255, 255));
    // One vertex short of a single halo's 21, so the device has to refuse the request.
    m_Device.SetMaxChunkVertices(20);
    m_Device.ClearRecording();
    RenderFrame(*camera);
    // The chunk was asked for, so the missing draw is due to the refusal, and a refused chunk must
    // not stay marked as lent.
    EXPECT_EQ(1, m_Device.CountCalls("GetChunk"));
    EXPECT_EQ(0, CountChunkDraws());
    EXPECT_FALSE(Chunks().IsChunkLent());

    // The limit is lifted again, so that the replacement shader is the only thing left to stop the
    // draw.
    m_Device.SetMaxChunkVertices(UINT32_MAX);
    CullResults results;
    results.shaderReplaceData.replacementShader = LoadHaloMaterial()->GetShader();
    // RenderRenderable is called directly here and not by a frame, so the current camera has to be
    // set by hand.
    GetRenderManager().SetCurrentCamera(camera);
    m_Device.ClearRecording();
    m_Halos->RenderRenderable(results);
    // With a replacement shader the manager returns before it even asks for a chunk, unlike the
    // refused case above.
    EXPECT_EQ(0, m_Device.CountCalls("GetChunk"));
}

// The entry is a copy of the component's values, with the layer index turned into a mask: layer 4
// becomes 1 << 4 = 16.
TEST_F(Halos, TheComponentKeepsItsEntryWhileEnabled)
{
    Halo* halo = NewHalo(Vector3f(1, 2, 3), 2.5F, ColorRGBA32(9, 8, 7, 6), 4);
    ASSERT_NE(0, halo->GetHaloHandle());
    const HaloManager::Entry* entry = m_Halos->FindHalo(halo->GetHaloHandle());
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(Vector3f(1, 2, 3), entry->position);
    EXPECT_EQ(ColorRGBA32(9, 8, 7, 6), entry->color);
    EXPECT_FLOAT_EQ(2.5F, entry->size);
    EXPECT_EQ(16u, entry->layers);

    halo->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(4, 5, 6));
    // The entry is looked up again by handle, so the check does not rely on the earlier pointer.
    EXPECT_EQ(Vector3f(4, 5, 6), m_Halos->FindHalo(halo->GetHaloHandle())->position) << "OnTransformChanged refills";

    halo->SetEnabled(false);
    // Handle 0 means no entry, which fits with handles starting at 1.
    EXPECT_EQ(0, halo->GetHaloHandle());
    EXPECT_EQ(0u, m_Halos->GetHaloCount());
}

TEST_F(Halos, TheManagerIsACameraRenderableAtQueue3000)
{
    const RenderManager::Renderables& renderables = GetRenderManager().GetRenderables();
    ASSERT_EQ(1u, renderables.count(3000));
    // The cast compares addresses as Renderable pointers, the type the render manager stores.
    EXPECT_EQ(static_cast<Renderable*>(m_Halos), renderables.find(3000)->second);
    m_Halos->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(1u, renderables.size()) << "a second awake keeps one registration";
}
} // namespace
