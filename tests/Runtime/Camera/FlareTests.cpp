// Lens flares: the fade towards visibility per tracking camera (a viewport test and at most one
// counted ray per entry and frame, on the virtual clock), entries that never update, the texture
// layouts, the element quads along the line through the screen centre, one chunk per flare, the
// material made once its shader exists, and the components' manager hooks.
#include "tests/Runtime/Camera/PeripheryTestWorld.h"

#include <cmath>

#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/IRaycast.h"

namespace
{
// Drives lens flares through whole rendered frames of a simulated world, and checks the flare
// geometry by calling Flare directly. The fixture swaps the global ray-cast service for a counting
// fake, so a test decides when the view is blocked and can tell how many rays a frame cost. A fade
// test builds a camera with a flare layer and a lens flare, steps the clock with Frames, then
// reads the brightness the flare manager holds for that camera and handle. Draws are judged from
// the recording device, which tests clear just before the frames they measure. Shaders must be
// registered before a frame can fade or draw a flare.
typedef Flare::Vertex FlareVertex;

// A ray-cast service that counts its rays and answers "hit" while blocked.
class CountingRaycast : public IRaycast
{
public:
    // Returns no hits and leaves the counter alone, so batched queries would not show up in the
    // ray totals.
    size_t BatchIntersect(const dynamic_array<BatchedRaycast>&, dynamic_array<BatchedRaycastResult>&, unsigned int,
                          bool) override
    {
        return 0;
    }
    // Leaves HitInfo unwritten, so code under test can rely on the returned bool but not on hit
    // details.
    bool Raycast(const Ray& ray, float distance, int layerMask, HitInfo&) override
    {
        ++rays;
        lastRay = ray;
        lastDistance = distance;
        lastMask = layerMask;
        return blocked;
    }
    // GoogleTest builds a new fixture for each test, so the count starts at zero without a reset.
    int rays = 0;
    bool blocked = false;
    Ray lastRay;
    float lastDistance = 0.0F;
    int lastMask = 0;
};

class Flares : public PeripheryWorld
{
protected:
    void SetUp() override
    {
        PeripheryWorld::SetUp();
        // Saved before the swap because the service is global and outlives this fixture.
        m_SavedRaycast = GetRaycastInterface();
        SetRaycastInterface(&m_Raycast);
    }
    void TearDown() override
    {
        // The global must stop pointing at m_Raycast before the fixture, which owns it, is
        // destroyed.
        SetRaycastInterface(m_SavedRaycast);
        PeripheryWorld::TearDown();
    }
    Texture2D* NewTexture(int size)
    {
        Texture2D* texture = Make<Texture2D>();
        texture->Reset();
        // The pixels are never filled in. The size is what matters, since it sets the half-texel
        // UV inset: 0.5 / 64 for a 64-texel texture.
        texture->InitTexture(size, size, kTexFormatRGBA32);
        texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return texture;
    }
    Flare* NewFlare(int elements, Texture2D* texture)
    {
        Flare* flare = Make<Flare>();
        flare->Reset();
        // Fills the list with default elements; a test that needs other values edits them through
        // GetElements afterwards.
        flare->GetElements().assign(size_t(elements), Flare::FlareElement());
        // A null texture is accepted here, which is how a test gets a flare that is updated but
        // not drawn.
        flare->SetTexture(PPtr<Texture>(texture));
        flare->AwakeFromLoad(kDefaultAwakeFromLoad);
        return flare;
    }
    // A camera with a flare layer at the origin looking along +z.
    Camera* NewFlareCamera()
    {
        Camera* camera = NewCamera("camera");
        AddComponent(camera->GetGameObject(), ClassID(FlareLayer));
        return camera;
    }
    LensFlare* NewLensFlare(Flare* flare, const Vector3f& position, int layer = 0)
    {
        // The object starts inactive and is activated last, so the lens registers with its
        // position, layer and asset already in place.
        GameObject* go = NewGameObjectWithTransform("flare", false);
        go->GetTransformPtr()->SetPosition(position);
        go->SetLayer(layer);
        LensFlare* lens = static_cast<LensFlare*>(AddComponent(*go, ClassID(LensFlare)));
        lens->Reset();
        lens->SetFlare(PPtr<Flare>(flare));
        go->Activate();
        return lens;
    }
    // Gives the fade level from 0 to 1, not the brightness set on the component. A camera that has
    // no flare layer yields -1 instead.
    float Brightness(const Camera& camera, const LensFlare& lens) const
    {
        return GetFlareManager().GetCameraBrightness(camera, lens.GetFlareHandle());
    }
    // Frames of dt seconds with the camera.
    void Frames(Camera& camera, int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            // The step is set before the frame is rendered, because the fade moves by an amount
            // proportional to it.
            SetDeltaTime(dt);
            RenderFrame(camera);
        }
    }

    CountingRaycast m_Raycast;
    IRaycast* m_SavedRaycast = nullptr;
};

TEST_F(Flares, AnOccludedFlareFadesOutInTwoThirdsOfASecondAndBackInOneThird)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewFlareCamera();
    LensFlare* lens = NewLensFlare(NewFlare(1, NewTexture(64)), Vector3f(0, 0, 10));
    const float dt = 0.125F; // exact steps: 0.375 in, 0.1875 out
    // Steps of 0.375 give 0.375, 0.75, then 1.125, which is clamped to 1.
    Frames(*camera, 3, dt);
    ASSERT_FLOAT_EQ(1.0F, Brightness(*camera, *lens));

    m_Raycast.blocked = true;
    // Five steps of 0.1875 take off 0.9375 and leave 0.0625; the sixth would go below zero and is
    // clamped to 0.
    Frames(*camera, 5, dt);
    EXPECT_GT(Brightness(*camera, *lens), 0.0F) << "0.625 s: still fading";
    Frames(*camera, 1, dt);
    EXPECT_EQ(0.0F, Brightness(*camera, *lens)) << "gone within 2/3 s plus a frame";

    m_Raycast.blocked = false;
    // Two steps in reach 0.75 and the third clamps to 1. The whole test renders 3 + 6 + 3 = 12
    // frames, which is where the expected ray count comes from.
    Frames(*camera, 2, dt);
    EXPECT_LT(Brightness(*camera, *lens), 1.0F);
    Frames(*camera, 1, dt);
    EXPECT_EQ(1.0F, Brightness(*camera, *lens)) << "back within 1/3 s plus a frame";

    // One ray per entry and frame, from the camera towards the flare, through the layers not ignored.
    EXPECT_EQ(12, m_Raycast.rays);
    EXPECT_FLOAT_EQ(10.0F, m_Raycast.lastDistance);
    EXPECT_FLOAT_EQ(1.0F, m_Raycast.lastRay.direction.z);
    // Bits 1 and 2 are the ignored layers (2 + 4 = 6), and the ray mask is the complement of that
    // set.
    EXPECT_EQ(~6, m_Raycast.lastMask);
}

TEST_F(Flares, BeyondTheFarPlaneAFlareFadesWithoutARay)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewFlareCamera();
    LensFlare* lens = NewLensFlare(NewFlare(1, NewTexture(64)), Vector3f(0, 0, 10));
    Frames(*camera, 3, 0.125F);
    ASSERT_EQ(1.0F, Brightness(*camera, *lens));
    // The flare stays straight ahead, so its depth is the one thing that puts it out of view.
    lens->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, camera->GetFar() + 10.0F));
    // The first three frames did cast rays, so the count is compared with this snapshot rather
    // than with zero.
    const int rays = m_Raycast.rays;
    // Six steps of 0.1875 add up to 1.125, enough to fade fully from 1.
    Frames(*camera, 6, 0.125F);
    EXPECT_EQ(0.0F, Brightness(*camera, *lens));
    EXPECT_EQ(rays, m_Raycast.rays);
}

TEST_F(Flares, AFlareOnAnIgnoredLayerIsNeverUpdated)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewFlareCamera();
    LensFlare* lens = NewLensFlare(NewFlare(1, NewTexture(64)), Vector3f(0, 0, 10), 2);
    // Layer 2 is bit 4, and 4 & 6 is not zero, so the flare sits on a layer it ignores itself.
    ASSERT_EQ(6u, lens->GetIgnoreLayers());
    m_Device.ClearRecording();
    Frames(*camera, 4, 0.125F);
    EXPECT_EQ(0.0F, Brightness(*camera, *lens));
    EXPECT_EQ(0, m_Raycast.rays);
    EXPECT_EQ(0, CountChunkDraws());
}

TEST_F(Flares, TextureLayoutsPlaceTheImages)
{
    // The two insets differ so that swapping the axes would fail a case.
    const float hx = 0.01F, hy = 0.02F;
    struct Case
    {
        const char* name;
        int layout;
        uint32_t image;
        float u0, u1, vA, vB;
    };
    // In layout 0 the large image fills the half with v below 0.5, and small images are cells 0.5
    // wide and 0.25 high above it. Layout 1, image 4 is a cell of 0.25 by 0.125. In the 3 x 3 grid
    // image 4 is column 4 % 3 = 1, row 4 / 3 = 1. Layout 1, image 2 expects a bare 0 and 0.75 at
    // its lower edges, so an inset applied uniformly would fail there.
    const Case cases[] = {
        {"layout 0, the large image", 0, 0, hx, 1 - hx, hy, 0.5F - hy},
        {"layout 0, image 3: column 0, row 1", 0, 3, hx, 0.5F - hx, 0.75F + hy, 1 - hy},
        {"layout 1, image 2", 1, 2, 0, 0.5F - hx, 0.75F, 1 - hy},
        {"layout 1, image 4: column 1, row 0", 1, 4, 0.75F + hx, 1 - hx, 0.5F + hy, 0.625F - hy},
        {"layout 4 (3 x 3), image 4: the centre cell", 4, 4, 1.0F / 3 + hx, 2.0F / 3 - hx, 1.0F / 3 + hy,
         2.0F / 3 - hy},
        {"layout 2 (1 x 1)", 2, 0, hx, 1 - hx, hy, 1 - hy},
    };
    for (const Case& c : cases)
    {
        float rect[4];
        // The rectangle comes back as u0, u1, vA, vB, not as corner pairs.
        Flare::GetTextureRect(c.layout, c.image, hx, hy, rect);
        EXPECT_FLOAT_EQ(c.u0, rect[0]) << c.name;
        EXPECT_FLOAT_EQ(c.u1, rect[1]) << c.name;
        EXPECT_FLOAT_EQ(c.vA, rect[2]) << c.name;
        EXPECT_FLOAT_EQ(c.vB, rect[3]) << c.name;
    }
}

TEST_F(Flares, ElementsLieOnTheLineThroughTheScreenCentre)
{
    Flare* flare = NewFlare(3, NewTexture(64));
    std::vector<Flare::FlareElement>& elements = flare->GetElements();
    elements[0].m_Position = 0.0F;
    elements[1].m_Position = 1.0F;
    elements[2].m_Position = 2.0F;
    // Without zoom the brightness passed to FillQuads does not scale the size, so the corner
    // offsets below depend on size and depth alone.
    for (Flare::FlareElement& e : elements)
        e.m_Zoom = false;
    // The point is in view space, where the camera looks along -z. An element's centre is this
    // offset times (1 - position), giving (2, 1), (0, 0) and (-2, -1), all at the light's depth.
    const Vector3f p(2.0F, 1.0F, -10.0F);
    std::vector<FlareVertex> quads(12);
    flare->FillQuads(p, 1.0F, ColorRGBAf(1, 1, 1, 1), quads.data());
    // Averages the four corners of one element, which cancels the corner offsets and leaves its
    // centre.
    auto centre = [&](int element) {
        Vector3f sum(0, 0, 0);
        for (int i = 0; i < 4; ++i)
            sum += quads[element * 4 + i].position;
        return sum / 4.0F;
    };
    EXPECT_NEAR(2.0F, centre(0).x, 1e-5F);
    EXPECT_NEAR(1.0F, centre(0).y, 1e-5F);
    EXPECT_NEAR(0.0F, centre(1).x, 1e-5F) << "position 1 sits on the view axis";
    EXPECT_NEAR(0.0F, centre(1).y, 1e-5F);
    EXPECT_NEAR(-2.0F, centre(2).x, 1e-5F) << "position 2 mirrors the light's offset";
    EXPECT_NEAR(-1.0F, centre(2).y, 1e-5F);
    for (const FlareVertex& v : quads)
        EXPECT_FLOAT_EQ(-10.0F, v.position.z);
    // Without rotation: h = size × z × 0.01 = 0.5 × −10 × 0.01; corner 0 at (cx − h, cy − h).
    EXPECT_NEAR(2.0F + 0.05F, quads[0].position.x, 1e-5F);
    // The depth is negative, so h is -0.05 and subtracting it moves corner 0 to the larger x and
    // y.
    EXPECT_NEAR(1.0F + 0.05F, quads[0].position.y, 1e-5F);
    // UVs of layout 0, image 0, flipped: corner 0 (u1, 1 − vA).
    const float hx = 0.5F / 64.0F;
    EXPECT_FLOAT_EQ(1.0F - hx, quads[0].u);
    EXPECT_FLOAT_EQ(1.0F - hx, quads[0].v);
    EXPECT_FLOAT_EQ(hx, quads[1].u);
}

TEST_F(Flares, RotatedCornersFollowTheLightDirectionScaledBy1Point4)
{
    Flare* flare = NewFlare(1, NewTexture(64));
    Flare::FlareElement& e = flare->GetElements()[0];
    e.m_Rotate = true;
    e.m_Zoom = true;
    e.m_Size = 2.0F;
    // The offset (3, 4) has length 5, so the light direction is exactly (0.6, 0.8).
    const Vector3f p(3.0F, 4.0F, -5.0F);
    std::vector<FlareVertex> quad(4);
    const float b = 0.5F;
    flare->FillQuads(p, b, ColorRGBAf(1, 1, 1, 1), quad.data());
    // With zoom on, the brightness scales the size too: 2 × -5 × 0.5 × 0.01 = -0.05.
    const float h = 2.0F * -5.0F * b * 0.01F;
    const float ex = 0.6F * h * 1.4F, ey = 0.8F * h * 1.4F;
    const float cx = 3.0F, cy = 4.0F; // position 0
    // Each corner offset is the previous one turned a quarter: (x, y) becomes (-y, x). With ex =
    // -0.042 and ey = -0.056, corner 0 lands at (3.042, 4.056).
    const float expected[4][2] = {{cx - ex, cy - ey}, {cx + ey, cy - ex}, {cx + ex, cy + ey}, {cx - ey, cy + ex}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(expected[i][0], quad[i].position.x, 1e-5F) << i;
        EXPECT_NEAR(expected[i][1], quad[i].position.y, 1e-5F) << i;
    }
    // Light colour (1, 1, 1, 1) × element colour (1, 1, 1, 0), faded by b.
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 0), ColorRGBA32(quad[0].color));
}

TEST_F(Flares, EachFlareIsOneChunkOfFourVerticesPerElement)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewFlareCamera();
    Texture2D* texture = NewTexture(64);
    NewLensFlare(NewFlare(3, texture), Vector3f(0, 0, 10));
    NewLensFlare(NewFlare(2, texture), Vector3f(1, 0, 10));
    NewLensFlare(NewFlare(2, nullptr), Vector3f(-1, 0, 10)); // no texture: skipped
    NewLensFlare(nullptr, Vector3f(-1, 1, 10));              // no asset: skipped
    // A step of one second takes the fade to full in a single frame, so the measured frame starts
    // from settled brightness.
    Frames(*camera, 1, 1.0F);
    m_Device.ClearRecording();
    // ClearRecording does not touch the fake's counter, so the first frame's rays have to be
    // dropped separately.
    m_Raycast.rays = 0;
    Frames(*camera, 1, 1.0F);
    // The second recorded argument is the vertex count: 3 × 4 = 12 and 2 × 4 = 8, in the order the
    // flares were made. The flares without texture or asset request no chunk, yet they still cast
    // rays because fading does not depend on the asset.
    std::vector<double> vertexCounts;
    for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("GetChunk"))
        vertexCounts.push_back(call.args[1]);
    EXPECT_EQ((std::vector<double>{12, 8}), vertexCounts);
    EXPECT_EQ(2, CountChunkDraws());
    EXPECT_EQ(4, m_Raycast.rays) << "one ray per entry in view, for this frame";
}

TEST_F(Flares, ARefusedChunkDrawsNothingAndLeavesTheBufferFree)
{
    RegisterFlareAndHaloShaders();
    Camera* camera = NewFlareCamera();
    NewLensFlare(NewFlare(3, NewTexture(64)), Vector3f(0, 0, 10));
    // Three elements need 12 vertices, so a limit of 8 makes the device refuse the request.
    m_Device.SetMaxChunkVertices(8);
    m_Device.ClearRecording();
    Frames(*camera, 1, 1.0F);
    EXPECT_EQ(1, m_Device.CountCalls("GetChunk"));
    EXPECT_EQ(0, CountChunkDraws());
    // The buffer must not stay marked as lent after a refusal, even though no vertices were
    // written.
    EXPECT_FALSE(Chunks().IsChunkLent());
}

TEST_F(Flares, WithoutTheFlareShaderNothingDrawsAndACameraWithoutALayerDrawsNone)
{
    Camera* camera = NewFlareCamera();
    LensFlare* lens = NewLensFlare(NewFlare(1, NewTexture(64)), Vector3f(0, 0, 10));
    Frames(*camera, 2, 1.0F);
    EXPECT_EQ(0, CountChunkDraws());
    // The value is 0 rather than -1: the camera is tracked, but its entry has not moved.
    EXPECT_EQ(0.0F, Brightness(*camera, *lens)) << "no material: not even updated";

    RegisterFlareAndHaloShaders();
    Frames(*camera, 1, 1.0F);
    EXPECT_EQ(1, CountChunkDraws()) << "the material is tried again";
    ASSERT_NE(nullptr, GetFlareManager().GetFlareMaterial());
    EXPECT_EQ(13, GetFlareManager().GetFlareMaterial()->GetHideFlags());

    Camera* plain = NewCamera("plain");
    m_Device.ClearRecording();
    Frames(*plain, 1, 1.0F);
    EXPECT_EQ(0, CountChunkDraws());
    // The other camera's fade does not leak here; -1 marks a camera that holds no brightness
    // array.
    EXPECT_EQ(-1.0F, GetFlareManager().GetCameraBrightness(*plain, lens->GetFlareHandle()));
}

TEST_F(Flares, ManagerEntriesAndCameraArraysFollowTheComponents)
{
    FlareManager& flares = GetFlareManager();
    const int first = flares.AddFlare();
    const FlareManager::FlareEntry* entry = flares.FindFlare(first);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(0xFFFFFFFFu, entry->layers);
    EXPECT_EQ(0xFFFFFFFFu, entry->ignoreLayers);
    EXPECT_FLOAT_EQ(3.0F, entry->fadeSpeed);
    // Frees the index so that the component created below can be seen to take it again.
    flares.DeleteFlare(first);

    Camera* camera = NewFlareCamera();
    GameObject* go = NewGameObjectWithTransform("sun", false);
    go->GetTransformPtr()->SetPosition(Vector3f(5, 6, 7));
    go->SetLayer(3);
    LensFlare* lens = static_cast<LensFlare*>(AddComponent(*go, ClassID(LensFlare)));
    lens->Reset();
    lens->SetColor(ColorRGBAf(0.5F, 0.25F, 1, 1));
    lens->SetBrightness(0.75F);
    go->Activate();
    EXPECT_EQ(first, lens->GetFlareHandle()) << "the freed entry is taken again";
    // Looked up again because the earlier pointer belonged to the deleted entry.
    entry = flares.FindFlare(lens->GetFlareHandle());
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(Vector3f(5, 6, 7), entry->position);
    // Layer 3 is stored as a bit mask, 1 << 3 = 8.
    EXPECT_EQ(8u, entry->layers);
    EXPECT_EQ(6u, entry->ignoreLayers);
    EXPECT_FLOAT_EQ(0.75F, entry->brightness);
    // No frame has been rendered, so the camera's fade is still 0 although the entry's own
    // brightness is 0.75.
    EXPECT_EQ(0.0F, Brightness(*camera, *lens));

    lens->SetDirectional(true);
    // The object now sits at the origin, so a z of 1 can come from its unrotated forward axis but
    // not from its position.
    go->GetTransformPtr()->SetPosition(Vector3f(0, 0, 0)); // OnTransformChanged refills
    EXPECT_TRUE(entry->directional);
    EXPECT_NEAR(1.0F, entry->position.z, 1e-6F) << "the forward axis";

    lens->SetEnabled(false);
    EXPECT_EQ(-1, lens->GetFlareHandle());
    camera->GetGameObject().QueryComponent<FlareLayer>()->SetEnabled(false);
    EXPECT_EQ(-1.0F, flares.GetCameraBrightness(*camera, first)) << "the camera's array went with its layer";
}
} // namespace
