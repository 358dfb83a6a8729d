// The legacy particle renderer on the recording device: the texture-sheet frames, the quads of the
// six modes and their rotated forms, the size limit under both camera kinds, the far-to-near sort
// (against a neighbour-exchange sort), refused chunks, visibility, bounds with and without stretch,
// and the stored record.
#include "tests/Runtime/Filters/Particles/LegacyParticleTestWorld.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Camera/CameraTestWorld.h"
#include "tests/Support/TransferBytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Puts the recording device behind the global device pointer for the length of one test. The frame
// managers are installed before the particle world is built, and the device is set last, once that
// world exists.
class DeviceWorld : public LegacyParticleWorld
{
protected:
    void SetUp() override
    {
        InstallFrameManagers();
        LegacyParticleWorld::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        // The global pointer is cleared first, so the world's teardown runs without a device and
        // nothing global still points at m_Device when the fixture is destroyed.
        SetGfxDevice(nullptr);
        LegacyParticleWorld::TearDown();
    }
    RecordingGfxDevice m_Device;
};

// Adds a camera and a channel binding to the device world. Tests build particles by hand, call
// Render directly and read the quads back from the dynamic vertex buffer, so no emission or
// simulation step changes the input.
class LegacyParticleDrawing : public CameraWorldOn<DeviceWorld>
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first because NewCamera needs its world. With the camera at
        // z = -10 and unrotated, a particle at world z = 0 lands at view z = -10, the depth many
        // expectations below use.
        CameraWorldOn<DeviceWorld>::SetUp();
        m_Camera = NewCamera("camera");
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(1.0f);
        m_Camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
        UseCamera();
        m_Pass.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Pass.Bind(kShaderChannelColor, kVertexCompColor);
        m_Pass.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
        // Cleared last, so that calls recorded while the world and the camera were being set up do
        // not count in the GetChunk and draw checks.
        m_Device.ClearRecording();
    }
    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        CameraWorldOn<DeviceWorld>::TearDown();
    }
    // The view matrix is handed to the device explicitly, so a test that moves the camera or
    // changes its projection calls this again before it draws.
    void UseCamera()
    {
        GetRenderManager().SetCurrentCamera(m_Camera);
        m_Device.SetViewMatrix(m_Camera->GetWorldToCameraMatrix().GetPtr());
    }
    // A world-space emitter that does not emit, with its renderer in the mode, and the particles.
    ParticleRenderer& NewRenderer(int mode, const std::vector<Particle>& particles, bool worldSpace = true)
    {
        // Each call creates a further emitter object and points m_Emitter at it. The earlier ones
        // stay alive until a test destroys them or the world is torn down, which is why the loops
        // below destroy theirs at the end of each pass.
        EllipsoidParticleEmitter& emitter = NewEmitter();
        emitter.SetEmit(false);
        emitter.SetUseWorldSpace(worldSpace);
        ParticleRenderer& renderer = Add<ParticleRenderer>(emitter.GetGameObject());
        renderer.SetRenderMode(mode);
        for (const Particle& p : particles)
        {
            emitter.GetParticles().push_back(p);
            // The particles bypass the emitter's own update, so the bounds they would have
            // produced are grown here. With an empty list the box stays as the emitter made it.
            emitter.GetPrivateInfo().aabb.Encapsulate(p.position);
        }
        m_Emitter = &emitter;
        return renderer;
    }
    static Particle At(const Vector3f& position, float size = 0.5f, float rotation = 0.0f)
    {
        // Value initialisation zeroes the fields not set below, the velocity among them. Equal
        // energy and startEnergy mean a particle at the very start of its life.
        Particle p{};
        p.position = position;
        p.size = size;
        p.rotation = rotation;
        p.energy = p.startEnergy = 1.0f;
        p.color = ColorRGBA32(255, 255, 255, 255);
        return p;
    }
    std::vector<LegacyParticleVertex> Drawn()
    {
        // Holds the vertices of the last chunk, four per particle in the array's order, so
        // particle n starts at index 4n. The cast relies on the recording device handing out a
        // HostDynamicVBO.
        const auto& vbo = static_cast<HostDynamicVBO&>(m_Device.GetDynamicVBO());
        std::vector<LegacyParticleVertex> v(vbo.GetLastVertexCount());
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // The stride has to match, since the bytes are copied straight into the vertex struct
        // below.
        EXPECT_EQ(sizeof(LegacyParticleVertex), vbo.GetLastStride());
        std::memcpy(v.data(), vbo.GetVertices().data(), v.size() * sizeof(LegacyParticleVertex));
        return v;
    }
    // The view-space point of a world point: the camera at z = -10 looks along +z.
    static Vector3f View(const Vector3f& p) { return Vector3f(p.x, p.y, -(p.z + 10.0f)); }

    Camera* m_Camera = nullptr;
    EllipsoidParticleEmitter* m_Emitter = nullptr;
    ChannelAssigns m_Pass;
};

void ExpectNear(const Vector3f& expected, const Vector3f& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

// A sheet gets one frame per tile, but a single tile gets no table: 4 x 2 gives 8 and 3 x 1 gives
// 3, while 1 x 1 gives 0. The counts 0 and -3 have become 1 x 1 by the time they are read, so they
// give 0 as well.
TEST_F(LegacyParticleDrawing, TileCountsMakeTheFrameTable)
{
    struct Case
    {
        int x, y;
        int frames;
    };
    // A stored sheet of 10^10 frames gets no table rather than a huge allocation.
    for (const Case& c : {Case{4, 2, 8}, Case{1, 1, 0}, Case{0, -3, 0}, Case{3, 1, 3}, Case{100000, 100000, 0}})
    {
        SCOPED_TRACE(c.x * 10 + c.y);
        ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {});
        UVAnimation sheet;
        sheet.xTile = c.x;
        sheet.yTile = c.y;
        renderer.SetUVAnimation(sheet);
        // The same order as after a load: the values are made consistent first, then the awake
        // step runs and the frame count is read without an explicit GenerateUVFrames.
        renderer.CheckConsistency();
        renderer.AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(c.frames, renderer.GetUVFrameCount());
        EXPECT_GE(renderer.GetUVAnimation().xTile, 1);
        EXPECT_GE(renderer.GetUVAnimation().yTile, 1);
    }
    ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {});
    renderer.SetUVAnimation(UVAnimation{4, 2, 1.0f});
    renderer.GenerateUVFrames();
    const Rectf* frames = renderer.GetUVFrames();
    // Frames run left to right from the top row, and v grows upwards. For 4 x 2 a frame is 0.25
    // wide and 0.5 high, so frame 3 ends the upper row at u 0.75, and frame 4 starts the lower row
    // at (0, 0).
    EXPECT_EQ(Rectf(0.0f, 0.5f, 0.25f, 0.5f), frames[0]);
    EXPECT_EQ(Rectf(0.75f, 0.5f, 0.25f, 0.5f), frames[3]);
    EXPECT_EQ(Rectf(0.0f, 0.0f, 0.25f, 0.5f), frames[4]);
}

TEST_F(LegacyParticleDrawing, FrameFollowsTheLifeAndTheCycles)
{
    struct Case
    {
        float cycles;
        float u; // frame 6 starts at u 0.5, frame 4 at u 0
    };
    // The life gone is 1 - 1/4 = 0.75. One cycle gives 0.75 x 8 = frame 6, column 2 of the lower
    // row, so u = 0.5. Two cycles give 1.5, whose fraction 0.5 x 8 is frame 4, column 0, so u = 0.
    for (const Case& c : {Case{1.0f, 0.5f}, Case{2.0f, 0.0f}})
    {
        SCOPED_TRACE(c.cycles);
        Particle p = At(Vector3f(0, 0, 0));
        p.startEnergy = 4.0f;
        p.energy = 1.0f; // three quarters of its life gone
        ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {p});
        renderer.SetUVAnimation(UVAnimation{4, 2, c.cycles});
        renderer.GenerateUVFrames();
        renderer.Render(0, m_Pass);
        const std::vector<LegacyParticleVertex> v = Drawn();
        ASSERT_EQ(4u, v.size());
        // Vertex 0 is the upper left corner and vertex 2 the lower right. Both frames lie in the
        // lower row, so v runs from 0.5 down to 0 in both cases.
        EXPECT_EQ(c.u, v[0].u);
        EXPECT_EQ(0.5f, v[0].v);
        EXPECT_EQ(c.u + 0.25f, v[2].u);
        EXPECT_EQ(0.0f, v[2].v);
        DestroyObjectHighLevel(&m_Emitter->GetGameObject());
    }
}

// The corners are computed in view space on the CPU. The draw must therefore see an identity view
// matrix, and the camera's matrix must be back on the device afterwards for whatever draws next.
TEST_F(LegacyParticleDrawing, BillboardCornersTextureAndViewRestore)
{
    ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {At(Vector3f(0.5f, -0.25f, 1.0f), 0.4f)});
    renderer.Render(0, m_Pass);
    const std::vector<RecordingGfxDevice::Call> chunks = m_Device.FindCalls("GetChunk");
    ASSERT_EQ(1u, chunks.size());
    EXPECT_EQ(double(kLegacyParticleVertexChannels), chunks[0].args[0]);
    // One particle asks for room for four vertices, and the quad mode needs no index data.
    EXPECT_EQ(4.0, chunks[0].args[1]);
    EXPECT_EQ(double(DynamicVBO::kChunkQuadsNoIndices), chunks[0].args[3]);
    const std::vector<LegacyParticleVertex> v = Drawn();
    const Vector3f c = View(Vector3f(0.5f, -0.25f, 1.0f));
    // Corner order is upper left, upper right, lower right, lower left. The centre is (0.5, -0.25,
    // -11) in view space and half the size is 0.2, so the first vertex is (0.3, -0.05, -11).
    const float signs[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        ExpectNear(Vector3f(c.x + signs[k][0] * 0.2f, c.y + signs[k][1] * 0.2f, c.z), v[k].position);
        EXPECT_EQ(Vector3f(0, 0, 1), v[k].normal);
        EXPECT_EQ(uvs[k][0], v[k].u);
        EXPECT_EQ(uvs[k][1], v[k].v);
    }
    ASSERT_EQ(1u, m_Device.GetDraws().size());
    EXPECT_EQ(0, std::memcmp(m_Device.GetDraws()[0].view.m_Data, Matrix4x4f::identity.m_Data, 64));
    // Compared byte for byte over 16 floats, so the matrix must be restored from a kept copy; one
    // that was recomputed and rounded differently would fail.
    EXPECT_EQ(0, std::memcmp(m_Device.GetViewMatrix(), m_Camera->GetWorldToCameraMatrix().m_Data, 64));
}

// Once one particle has a rotation, it and those after it go through the rotated corner rule, even
// those at angle 0, while the ones before it keep the plain rule. For some modes the two rules
// give different corners at angle 0.
TEST_F(LegacyParticleDrawing, RotatedFormsStartAtTheFirstRotatedParticle)
{
    // Billboard: the second particle turns a quarter; the third, unrotated, uses the rotated rule.
    {
        ParticleRenderer& renderer =
            NewRenderer(kParticleBillboard,
                        {At(Vector3f(0, 0, 0)), At(Vector3f(0, 0, 0), 0.5f, 1.5707964f), At(Vector3f(0, 0, 0))});
        renderer.Render(0, m_Pass);
        const std::vector<LegacyParticleVertex> v = Drawn();
        ASSERT_EQ(12u, v.size());
        // A quarter turn maps corner (-1, 1) to (1, 1): c = 0, s = 1 gives (u·c + v·s, -u·s + v·c).
        ExpectNear(Vector3f(0.25f, 0.25f, -10.0f), v[4].position);
        // For billboards c = 1 and s = 0 reproduce the plain corner, so the particles on either
        // side of the rotated one coincide.
        ExpectNear(v[0].position, v[8].position);
        DestroyObjectHighLevel(&m_Emitter->GetGameObject());
    }
    // Horizontal: the follower at angle 0 has corners p + A', p + B', p - A', p - B'.
    ParticleRenderer& renderer =
        NewRenderer(kParticleHorizontalBillboard,
                    {At(Vector3f(0, 0, 0)), At(Vector3f(0, 0, 0), 0.5f, 0.5f), At(Vector3f(0, 0, 0))});
    renderer.Render(0, m_Pass);
    const std::vector<LegacyParticleVertex> v = Drawn();
    ASSERT_EQ(12u, v.size());
    // The plain form takes the limit half a diagonal nearer the camera; the ortho limit is flat.
    ExpectNear(View(Vector3f(-0.25f, 0.0f, 0.25f)), v[0].position);
    // Half the size is 0.25, so the follower's corners lie 0.25 from the centre along the world x
    // and z axes and form a diamond. The first particle, drawn by the plain rule, has the corner
    // (-0.25, 0, 0.25) of an axis-aligned square.
    ExpectNear(View(Vector3f(0.25f, 0.0f, 0.0f)), v[8].position);
    ExpectNear(View(Vector3f(0.0f, 0.0f, 0.25f)), v[9].position);
    ExpectNear(View(Vector3f(-0.25f, 0.0f, 0.0f)), v[10].position);
    ExpectNear(View(Vector3f(0.0f, 0.0f, -0.25f)), v[11].position);
}

// A quad that collapses is still written with its four vertices rather than skipped, so the vertex
// count stays four per particle.
TEST_F(LegacyParticleDrawing, VerticalBillboardSeenFromAboveHasNoArea)
{
    m_Camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0.0f, 10.0f, 0.0f));
    // A quarter turn about x takes the forward axis from +z to -y, so the camera at y = 10 looks
    // straight down on the particle.
    m_Camera->GetGameObject().GetTransformPtr()->SetRotation(
        AxisAngleToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), 1.5707964f));
    UseCamera();
    ParticleRenderer& renderer = NewRenderer(kParticleVerticalBillboard, {At(Vector3f(0, 0, 0))});
    renderer.Render(0, m_Pass);
    const std::vector<LegacyParticleVertex> v = Drawn();
    ASSERT_EQ(4u, v.size());
    // It is the width that vanishes: the left and right corners coincide at the top edge and again
    // at the bottom edge.
    ExpectNear(v[0].position, v[1].position);
    ExpectNear(v[3].position, v[2].position);
}

// The length is size times length scale, 0.5 x 2 = 1, and does not shrink with the speed. Without
// a cut-off for slow particles, a speed of 0.001 would give a quad of full length, so both
// stretched modes are checked for a zero length.
TEST_F(LegacyParticleDrawing, StretchedParticlesAtRestHaveNoLength)
{
    for (int mode : {kParticleStretchedForward, kParticleStretchedBack})
    {
        SCOPED_TRACE(mode);
        Particle p = At(Vector3f(0, 0, 0));
        p.velocity = Vector3f(0.001f, 0.0f, 0.0f);
        ParticleRenderer& renderer = NewRenderer(mode, {p});
        renderer.Render(0, m_Pass);
        const std::vector<LegacyParticleVertex> v = Drawn();
        ASSERT_EQ(4u, v.size());
        ExpectNear(v[0].position, v[1].position);
        ExpectNear(v[3].position, v[2].position);
        DestroyObjectHighLevel(&m_Emitter->GetGameObject());
    }
    // Moving along x at 1 per second with length scale 2: a quad from x = 0 to x = 1 (size 0.5).
    Particle p = At(Vector3f(0, 0, 0));
    p.velocity = Vector3f(1.0f, 0.0f, 0.0f);
    ParticleRenderer& renderer = NewRenderer(kParticleStretchedForward, {p});
    renderer.Render(0, m_Pass);
    const std::vector<LegacyParticleVertex> v = Drawn();
    // Forward stretching starts at the particle and runs along its velocity. Across the velocity
    // the quad keeps the particle size, 0.25 to either side.
    ExpectNear(Vector3f(0.0f, 0.25f, -10.0f), v[0].position);
    ExpectNear(Vector3f(1.0f, 0.25f, -10.0f), v[1].position);
    ExpectNear(Vector3f(1.0f, -0.25f, -10.0f), v[2].position);
}

// The particle size of 1000 exceeds the limit in all cases, so the width drawn is the limit
// itself. It is a fraction of the far plane's width: constant for an orthographic camera,
// proportional to the distance for a perspective one.
TEST_F(LegacyParticleDrawing, SizeLimitUnderBothCameraKinds)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        float z; // world depth of the particle; the camera is at -10
    };
    for (const Case& c : {Case{"orthographic", true, 0.0f}, Case{"perspective, near", false, -5.0f},
                          Case{"perspective, far", false, 40.0f}})
    {
        SCOPED_TRACE(c.name);
        m_Camera->SetOrthographic(c.orthographic);
        m_Camera->SetFar(100.0f);
        // Called after the projection settings have changed, so that the renderer and the device
        // see the camera in its new state.
        UseCamera();
        ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {At(Vector3f(0, 0, c.z), 1000.0f)});
        renderer.SetMaxParticleSize(0.25f);
        renderer.Render(0, m_Pass);
        const std::vector<LegacyParticleVertex> v = Drawn();
        ASSERT_EQ(4u, v.size());
        const float width = v[1].position.x - v[0].position.x;
        const float farWidth = m_Camera->CalculateFarPlaneWorldSpaceLength();
        const float distance = c.z + 10.0f;
        // The 100 is the far distance set above. The near case is 5 units away and gets 5/100 of
        // the far plane limit, the far case 50 units away and gets half of it.
        const float expected = c.orthographic ? 0.25f * farWidth : 0.25f * farWidth * distance / 100.0f;
        // The tolerance is relative, because the expected widths differ widely between the cases.
        EXPECT_NEAR(expected, width, expected * 1e-5f);
        DestroyObjectHighLevel(&m_Emitter->GetGameObject());
    }
}

TEST_F(LegacyParticleDrawing, SortedBillboardDrawsFarToNearAndKeepsTheOrder)
{
    // View depths -5, -1, -9: world z 5 - 10 ... the camera at -10 looks along +z.
    ParticleRenderer& renderer = NewRenderer(
        kParticleSortedBillboard, {At(Vector3f(0, 0, -5.0f)), At(Vector3f(1, 0, -9.0f)), At(Vector3f(2, 0, -1.0f))});
    // The view depth is -(z + 10), so the particles enter with depths -5, -1 and -9 and must leave
    // as -9, -5, -1, the farthest quad first.
    renderer.Render(0, m_Pass);
    const std::vector<LegacyParticleVertex> v = Drawn();
    ASSERT_EQ(12u, v.size());
    EXPECT_NEAR(-9.0f, v[0].position.z, 1e-5f);
    EXPECT_NEAR(-5.0f, v[4].position.z, 1e-5f);
    EXPECT_NEAR(-1.0f, v[8].position.z, 1e-5f);
    // The sort works on the emitter's own array, not on a copy, so the new order outlives the
    // draw. Code that holds an index into the array across a sorted draw would find another
    // particle there.
    const ParticleArray& kept = m_Emitter->GetParticles();
    EXPECT_EQ(2.0f, kept[0].position.x);
    EXPECT_EQ(0.0f, kept[1].position.x);
    EXPECT_EQ(1.0f, kept[2].position.x);
}

// The neighbour-exchange sort: compare i and i + 1, swap and step back when the first is greater.
void ExchangeSort(std::vector<float>& d, std::vector<Particle>& p)
{
    size_t i = 0;
    // The size test comes first because size() - 1 wraps to a huge value on an empty array.
    while (d.size() > 1 && i < d.size() - 1)
    {
        // Strictly greater, so equal depths are never exchanged and ties keep their order.
        if (d[i] > d[i + 1])
        {
            std::swap(d[i], d[i + 1]);
            std::swap(p[i], p[i + 1]);
            // Stepping back lets a small value travel on to the left. {3, 1, 2} becomes {1, 3, 2}
            // with i = 0, then i moves to 1, the swap gives {1, 2, 3}, and the scan runs to the
            // end.
            i = i > 0 ? i - 1 : 0;
        }
        else
            ++i;
    }
}

// The reference sort is stable and a stable order is unique, so SortParticlesByDepth has to keep
// ties in place as well as order the depths. An unstable sort would fail here.
TEST_F(LegacyParticleDrawing, DepthSortEqualsTheNeighbourExchangeOnRandomArrays)
{
    Rand rand(17);
    Matrix4x4f m = m_Camera->GetWorldToCameraMatrix();
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        // Lengths run from 1 to 300, so a single particle is possible but an empty array is not.
        const size_t n = 1 + rand.Get() % 300;
        ParticleArray particles(kMemParticles);
        std::vector<Particle> reference;
        std::vector<float> depths;
        for (size_t i = 0; i < n; ++i)
        {
            // Few distinct depths, so ties are common; x tells the particles apart.
            Particle p = At(Vector3f(float(i), 0.0f, float(rand.Get() % 16)));
            particles.push_back(p);
            reference.push_back(p);
            // The third row of the view matrix without its y and translation terms: y is 0 for all
            // particles, and the translation adds the same amount to each depth, so neither can
            // change the order.
            depths.push_back(m.Get(2, 2) * p.position.z + m.Get(2, 0) * p.position.x);
        }
        ExchangeSort(depths, reference);
        SortParticlesByDepth(particles, m);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(reference[i].position.x, particles[i].position.x) << i;
    }
}

// Two ways to draw nothing that differ in visibility: an empty emitter makes the renderer
// invisible, while a refused chunk costs the draw but leaves the renderer visible.
TEST_F(LegacyParticleDrawing, NothingIsDrawnWithoutParticlesOrWhenTheChunkIsRefused)
{
    ParticleRenderer& empty = NewRenderer(kParticleBillboard, {});
    empty.Render(0, m_Pass);
    EXPECT_TRUE(m_Device.FindCalls("GetChunk").empty());
    empty.UpdateRenderer();
    EXPECT_FALSE(empty.GetVisible());

    ParticleRenderer& refused = NewRenderer(kParticleBillboard, {At(Vector3f(0, 0, 0)), At(Vector3f(1, 0, 0))});
    // Two particles need eight vertices, so a limit of four refuses the request.
    m_Device.SetMaxChunkVertices(4);
    refused.Render(0, m_Pass);
    // The recording was not cleared in between, so a count of one covers both renderers: none for
    // the empty one, and a single request with no smaller retry for the refused one.
    EXPECT_EQ(1u, m_Device.FindCalls("GetChunk").size());
    EXPECT_TRUE(m_Device.GetDraws().empty());
    refused.UpdateRenderer();
    EXPECT_TRUE(refused.GetVisible());
}

TEST_F(LegacyParticleDrawing, BoundsHoldTheSizeMarginAndTheTailsOfStretchedBack)
{
    Particle p = At(Vector3f(1.0f, 2.0f, 3.0f));
    p.velocity = Vector3f(0.0f, 4.0f, 0.0f);
    struct Case
    {
        int mode;
        float minY;
    };
    // maxParticleSize 0.1 (the emitter's default) adds 0.1 x 0.70710677 on every side; the tail
    // of StretchedBack reaches 2 x 0.5 below the particle (length scale 2, size 0.5).
    const float margin = 0.1f * 0.70710677f;
    for (const Case& c : {Case{kParticleStretchedForward, 2.0f - margin}, Case{kParticleStretchedBack, 1.0f - margin}})
    {
        SCOPED_TRACE(c.mode);
        ParticleRenderer& renderer = NewRenderer(c.mode, {p});
        // Set by hand because the emitter's update does not run here. BoundsChanged has to follow,
        // as it derives the boxes from this value and from the particle bounds.
        m_Emitter->GetPrivateInfo().maxParticleSize = 0.1f;
        renderer.BoundsChanged();
        AABB world;
        renderer.GetWorldAABB(world);
        // The margin is about 0.0707, so the lower side lies near 1.929 for the forward mode and
        // near 0.929 for the backward one, whose tail points against the upward velocity.
        EXPECT_NEAR(c.minY, world.GetMin().y, 1e-5f);
        EXPECT_NEAR(2.0f + margin, world.GetMax().y, 1e-5f);
        EXPECT_NEAR(1.0f - margin, world.GetMin().x, 1e-5f);
        DestroyObjectHighLevel(&m_Emitter->GetGameObject());
    }
    // Without an emitter the boxes are zero and the renderer leaves the update list.
    GameObject* lone = NewGameObjectWithTransform("lone");
    ParticleRenderer& renderer = Add<ParticleRenderer>(*lone);
    // Put on the update list first, so that the check below shows UpdateRenderer taking it off.
    renderer.UpdateManagerState(true);
    renderer.UpdateRenderer();
    EXPECT_FALSE(renderer.IsInUpdateList());
    renderer.BoundsChanged();
    AABB world;
    renderer.GetWorldAABB(world);
    EXPECT_EQ(Vector3f(0, 0, 0), world.GetCenter());
    EXPECT_EQ(Vector3f(0, 0, 0), world.GetExtent());
}

TEST_F(LegacyParticleDrawing, LocalSpaceParticlesDrawThroughTheEmitterTransform)
{
    ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {At(Vector3f(0.5f, 0.0f, 0.0f))}, false);
    // The transform is moved after the particles were added and still counts, because the renderer
    // reads it when it draws.
    m_Emitter->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.25f, 0.0f));
    m_Emitter->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(3.0f, 3.0f, 3.0f)); // ignored
    renderer.Render(0, m_Pass);
    const std::vector<LegacyParticleVertex> v = Drawn();
    ASSERT_EQ(4u, v.size());
    // The centre is (0.5, 0.25) and the first corner lies 0.25 to the left and above. Had the
    // scale of 3 applied, neither the centre nor the corner would match.
    ExpectNear(Vector3f(0.25f, 0.5f, -10.0f), v[0].position);
}

// Guards the stored layout as well as the values: the version, the names and order of the last
// fields, and the limits applied after reading.
TEST_F(LegacyParticleDrawing, StoredRecordDefaultsAndClamps)
{
    ParticleRenderer& renderer = NewRenderer(kParticleBillboard, {});
    EXPECT_EQ(2.0f, renderer.GetLengthScale());
    EXPECT_EQ(0.25f, renderer.GetMaxParticleSize());
    EXPECT_FALSE(renderer.GetVisible());
    TypeTree tree;
    GenerateTypeTree(renderer, &tree, 0);
    EXPECT_EQ(2, tree.m_Version);
    const char* tail[] = {"m_CameraVelocityScale", "m_StretchParticles", "m_LengthScale",
                          "m_VelocityScale",       "m_MaxParticleSize",  "UV Animation"};
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // Fatal, because the unsigned index names.size() - 6 below would wrap with fewer children.
    ASSERT_GE(names.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(tail[k], names[names.size() - 6 + k]);
    const TypeTree* x = FindAttributeInTypeTreeNoArrays(tree, "UV Animation.x Tile");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(2048, int(x->m_MetaFlag));

    // Out-of-range values go into the record on purpose. The copy starts as a plain billboard, so
    // finding the stretched mode in it proves that the bytes were read.
    renderer.SetMaxParticleSize(-1.0f);
    renderer.SetUVAnimation(UVAnimation{-2, 0, -3.0f});
    renderer.SetRenderMode(kParticleStretchedBack);
    ParticleRenderer& copy = NewRenderer(kParticleBillboard, {});
    ReadBackFromBytes(copy, WriteToBytes(renderer));
    // Must follow the read, since this step is what a load relies on to bring values into range:
    // negative size and cycles end at 0, tile counts below 1 end at 1.
    copy.CheckConsistency();
    EXPECT_EQ(kParticleStretchedBack, copy.GetRenderMode());
    EXPECT_EQ(0.0f, copy.GetMaxParticleSize());
    EXPECT_EQ(0.0f, copy.GetUVAnimation().cycles);
    EXPECT_EQ(1, copy.GetUVAnimation().xTile);
    EXPECT_EQ(1, copy.GetUVAnimation().yTile);
}
} // namespace
