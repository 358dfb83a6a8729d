// The particle system renderer on the recording device: quads chunks of at most 5,333 particles,
// batches of renderers sharing one chunk, sorting of the live particles, descendants drawn with
// their parent, the mesh cache and mesh chunks, refused chunks, the stored record and its clamps,
// and the bounds the system hands over.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/ParticleSystem/Modules/UVModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Runtime/Camera/CameraTestWorld.h"
#include "tests/Support/TransferBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>
#include <set>
#include <vector>

namespace
{
// Channel mask expected of the quads chunks. With m_Pass a mesh chunk asks for 0xD instead, and
// reaches this same mask once the pass also binds a tangent.
constexpr uint32_t kQuadChannels = 0x2F;
// The modes are held as doubles because the recording device keeps call arguments as doubles, so
// ExpectChunk compares them without a cast.
constexpr double kQuadsMode = DynamicVBO::kChunkQuadsNoIndices;
constexpr double kTrianglesMode = DynamicVBO::kChunkTriangles;

class DeviceWorld : public ::testing::Test
{
protected:
    // The device is a member of the fixture, so each test starts with its own. TearDown clears the
    // global pointer while that member is still alive; otherwise it would dangle once the fixture
    // is destroyed.
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override { SetGfxDevice(nullptr); }
    RecordingGfxDevice m_Device;
};

class ParticleDrawing : public CameraWorldOn<DeviceWorld>
{
protected:
    // The order matters: the camera is placed before its matrix is copied to the device, and the
    // recording is cleared last so that calls made during set-up are not counted by the tests.
    void SetUp() override
    {
        CameraWorldOn<DeviceWorld>::SetUp();
        ResetParticleSystemManagerForTests();
        m_Camera = NewCamera("camera");
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(1.0f);
        m_Camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
        GetRenderManager().SetCurrentCamera(m_Camera);
        // Gives the device a real view to begin with. Drawing quads replaces it with identity, and
        // the first test checks that exactly this matrix is back afterwards.
        m_Device.SetViewMatrix(m_Camera->GetWorldToCameraMatrix().GetPtr());
        // Position, colour and one texture coordinate, with no normal or tangent. The channel
        // masks expected of mesh chunks depend on this choice.
        m_Pass.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Pass.Bind(kShaderChannelColor, kVertexCompColor);
        m_Pass.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
        m_Device.ClearRecording();
    }
    void TearDown() override
    {
        // The fixture is taken apart from the outside in: the camera is unset first, and the
        // meshes go before the base fixture does. Tests that never call DropSystems arrive here
        // with renderers that still refer to those meshes.
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        ResetParticleSystemManagerForTests();
        CameraWorldOn<DeviceWorld>::TearDown();
    }

    // A stopped system with `count` live particles in a row along x (world space unless local),
    // with or without its own renderer, under parent when given.
    ParticleSystem& NewSystem(size_t count, bool withRenderer = true, Transform* parent = nullptr, bool local = false)
    {
        // The object is made inactive and activated only after the components and flags are in
        // place, so playOnAwake = false already holds when the system wakes up.
        GameObject* go = NewGameObjectWithTransform("particles", false);
        if (parent != nullptr)
            go->GetTransformPtr()->SetParent(parent, SetParentOption::KeepLocalPose);
        auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
        system->GetReadOnlyState().playOnAwake = false;
        system->GetReadOnlyState().moveWithTransform = local;
        if (withRenderer)
            AddComponent(*go, ClassID(ParticleSystemRenderer));
        go->Activate();
        // Particles are written straight into the arrays instead of being emitted, so the count is
        // exact and known to the test.
        Fill(*system, count);
        m_Systems.push_back(go);
        return *system;
    }
    // Destroys the systems made so far (the camera stays).
    void DropSystems()
    {
        // A child is made after the parent passed to NewSystem, so walking the list backwards
        // destroys children before their parents and never reaches an object that went with its
        // parent.
        for (auto it = m_Systems.rbegin(); it != m_Systems.rend(); ++it)
            DestroyObjectHighLevel(*it);
        m_Systems.clear();
    }
    // Overwrites the per-particle arrays that the tests rely on, so results do not depend on what
    // array_resize leaves behind. Axes of rotation are left alone, because some tests check when
    // those appear.
    static void Fill(ParticleSystem& system, size_t count, float z = 0.0f)
    {
        ParticleSystemParticles& ps = system.GetParticles();
        ps.array_resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            ps.position[i] = Vector3f(0.001f * float(i), 0.0f, z);
            ps.velocity[i] = ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            ps.rotation[i] = 0.0f;
            ps.size[i] = 0.1f;
            ps.color[i] = ColorRGBA32(255, 255, 255, 255);
            ps.randomSeed[i] = uint32_t(i * 7919u + 1u);
            ps.startLifetime[i] = 5.0f;
            // This is the time left, not the age: age is startLifetime - lifetime. Particle 2,500
            // gets 5 - 0.5 = 4.5, an age of 0.5. The modulo keeps ages below one second, so even
            // particle 5,999 is well alive.
            ps.lifetime[i] = 5.0f - 0.001f * float(i % 1000);
        }
    }
    static ParticleSystemRenderer& RendererOf(ParticleSystem& system)
    {
        // The component is dereferenced unchecked, so this must not be called for a system made
        // with withRenderer = false.
        return *system.GetGameObject().QueryComponent<ParticleSystemRenderer>();
    }
    static BatchInstanceData Instance(ParticleSystem& system)
    {
        BatchInstanceData instance;
        // The batch entry points at the renderer, not at the system, so it stays usable when the
        // system component alone is destroyed afterwards.
        instance.renderer = &RendererOf(system);
        return instance;
    }
    std::vector<RecordingGfxDevice::Call> Chunks() const { return m_Device.FindCalls("GetChunk"); }
    int Draws() const { return int(m_Device.GetDraws().size()); }

    // Needs at least three vertices: index 2 is used by strips, and vertices - 1 would wrap for an
    // empty mesh. The fixture keeps the mesh in m_Meshes and destroys it in TearDown unless Forget
    // does so earlier.
    Mesh* NewMesh(uint32_t vertices, GfxPrimitiveType topology = kPrimitiveTriangles, uint32_t subMeshes = 1)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Meshes.push_back(mesh);
        std::vector<Vector3f> positions(vertices);
        for (uint32_t i = 0; i < vertices; ++i)
            positions[i] = Vector3f(float(i % 7), float(i % 5), 0.0f);
        mesh->SetVertices(positions.data(), vertices);
        if (subMeshes > 1)
            mesh->SetSubMeshCount(subMeshes, false);
        for (uint32_t s = 0; s < subMeshes; ++s)
        {
            // The first and the last vertex in one triangle, so indices reach the whole mesh.
            const uint32_t indices[4] = {0, 1, vertices - 1, 2};
            // A triangle list takes the first three indices and other topologies take all four.
            // With four vertices a strip reads 0, 1, 3, 2, which is two triangles. Each sub-mesh
            // gets the same indices.
            mesh->SetIndices(indices, topology == kPrimitiveTriangles ? 3 : 4, s, topology);
        }
        return mesh;
    }
    void Forget(Mesh* mesh)
    {
        // Taken off the list before it is destroyed, or TearDown would destroy it a second time.
        // The mesh must come from NewMesh and still be listed, since erasing the end iterator is
        // undefined.
        m_Meshes.erase(std::find(m_Meshes.begin(), m_Meshes.end(), mesh));
        DestroySingleObject(mesh);
    }

    Camera* m_Camera = nullptr;
    std::vector<GameObject*> m_Systems;
    ChannelAssigns m_Pass;
    std::vector<Mesh*> m_Meshes;
};

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // Compares bits, not values: 0 and -0 count as different. That is strict enough to show that a
    // matrix was restored exactly rather than computed again with rounding.
    return std::memcmp(a.m_Data, b.m_Data, sizeof(a.m_Data)) == 0;
}

void ExpectChunk(const RecordingGfxDevice::Call& call, uint32_t mask, double vertices, double indices, double mode)
{
    // Guards the four index accesses below. A fatal assertion inside a helper leaves only the
    // helper, so the calling test carries on after a failure here.
    ASSERT_EQ(4u, call.args.size());
    EXPECT_EQ(double(mask), call.args[0]);
    EXPECT_EQ(vertices, call.args[1]);
    EXPECT_EQ(indices, call.args[2]);
    EXPECT_EQ(mode, call.args[3]);
}

TEST_F(ParticleDrawing, SixThousandParticlesDrawInTwoQuadChunks)
{
    ParticleSystem& system = NewSystem(6000);
    RendererOf(system).Render(0, m_Pass);
    const std::vector<RecordingGfxDevice::Call> chunks = Chunks();
    ASSERT_EQ(2u, chunks.size());
    // A full chunk holds 5,333 x 4 = 21,332 vertices; the remaining 667 particles give 2,668. The
    // index count is 0 because this mode carries no indices of its own.
    ExpectChunk(chunks[0], kQuadChannels, 21332, 0, kQuadsMode);
    ExpectChunk(chunks[1], kQuadChannels, 2668, 0, kQuadsMode);
    ASSERT_EQ(2, Draws());
    EXPECT_EQ(21332u, m_Device.GetDraws()[0].vertexCount);
    EXPECT_EQ(2668u, m_Device.GetDraws()[1].vertexCount);
    // The quads are in view space: the device draws them with an identity view and world.
    EXPECT_TRUE(SameMatrix(m_Device.GetDraws()[0].view, Matrix4x4f::identity));
    EXPECT_TRUE(SameMatrix(m_Device.GetDraws()[0].world, Matrix4x4f::identity));
    // The camera's view is back afterwards.
    Matrix4x4f view;
    // The device hands out a bare pointer to the view, so it is copied into a matrix before the
    // comparison.
    std::memcpy(view.GetPtr(), m_Device.GetViewMatrix(), sizeof(view.m_Data));
    EXPECT_TRUE(SameMatrix(view, m_Camera->GetWorldToCameraMatrix()));
}

TEST_F(ParticleDrawing, ThreeBillboardsGiveTwelveCornersInViewSpace)
{
    ParticleSystem& system = NewSystem(3);
    ParticleSystemParticles& ps = system.GetParticles();
    const Vector3f positions[3] = {{0.0f, 0.0f, 0.0f}, {0.5f, -0.25f, 1.0f}, {-0.5f, 0.5f, 2.0f}};
    const float sizes[3] = {0.5f, 0.2f, 0.4f};
    for (int i = 0; i < 3; ++i)
    {
        ps.position[i] = positions[i];
        ps.size[i] = sizes[i];
    }
    RendererOf(system).Render(0, m_Pass);
    const auto& vbo = static_cast<HostDynamicVBO&>(m_Device.GetDynamicVBO());
    // Count and stride are asserted before the copy, so the memcpy below cannot read past the
    // recorded vertices or misread their layout.
    ASSERT_EQ(12u, vbo.GetLastVertexCount());
    ASSERT_EQ(sizeof(ParticleSystemVertex), vbo.GetLastStride());
    std::vector<ParticleSystemVertex> v(12);
    std::memcpy(v.data(), vbo.GetVertices().data(), 12 * sizeof(ParticleSystemVertex));
    // The camera at z = -10 looks along +z: view space mirrors z (x right, y up, z towards the
    // viewer), so a particle at world z lies at view z = -(z + 10).
    const float signs[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    // Corners run clockwise from the top left, in the same order as signs, and v = 1 is the top
    // edge.
    const Vector2f uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Quads are expected in array order even though the particles lie at different depths, so this
    // relies on the default sort mode leaving them in place.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(i * 4 + k);
            // Particle 1 has size 0.2, so h = 0.1. Its first corner is (0.5 - 0.1, -0.25 + 0.1,
            // -(1 + 10)) = (0.4, -0.15, -11).
            const float h = sizes[i] * 0.5f;
            EXPECT_NEAR(positions[i].x + signs[k][0] * h, v[i * 4 + k].vert.x, 1e-5f);
            EXPECT_NEAR(positions[i].y + signs[k][1] * h, v[i * 4 + k].vert.y, 1e-5f);
            EXPECT_NEAR(-(positions[i].z + 10.0f), v[i * 4 + k].vert.z, 1e-5f);
            EXPECT_EQ(uvs[k].x, v[i * 4 + k].uv.x);
            EXPECT_EQ(uvs[k].y, v[i * 4 + k].uv.y);
        }
}

// The limit applies to the sum over the batch. 3,000 + 3,000 exceeds 5,333, so each renderer gets
// a chunk of its own, while 2,000 + 2,000 = 4,000 fits in one chunk of 16,000 vertices. A renderer
// too large for one chunk is split alone, and the next one starts a fresh batch.
TEST_F(ParticleDrawing, BatchesShareAChunkOnlyWhileTheirTotalFits)
{
    struct Case
    {
        const char* name;
        std::vector<size_t> perRenderer;
        std::vector<double> chunkVertices;
        int draws;
        bool stats;
    };
    const Case cases[] = {
        {"two of 3,000: two batches", {3000, 3000}, {12000, 12000}, 2, false},
        {"two of 2,000: one chunk and one draw", {2000, 2000}, {16000}, 1, true},
        {"6,000 alone in two chunks, then a batch of one", {6000, 100}, {21332, 2668, 400}, 3, false},
        {"a renderer without a system stays in the batch", {2000, 0, 2000}, {16000}, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Device.ClearRecording();
        // The counter is compared as a difference, so whatever earlier cases added to it does not
        // matter.
        const int batchedBefore = m_Device.GetFrameStats().GetDrawStats().batchedMeshes;
        std::vector<BatchInstanceData> instances;
        for (size_t count : c.perRenderer)
        {
            ParticleSystem& system = NewSystem(count);
            // The instance must be built before the system is destroyed, because the renderer is
            // found through the system's game object.
            instances.push_back(Instance(system));
            // 0: the renderer's game object loses its system.
            if (count == 0)
                DestroyObjectHighLevel(&system);
        }
        // One renderer draws for the whole array, itself included as the first entry.
        instances[0].renderer->RenderBatch(instances.data(), instances.size(), m_Pass);
        const std::vector<RecordingGfxDevice::Call> chunks = Chunks();
        ASSERT_EQ(c.chunkVertices.size(), chunks.size());
        for (size_t i = 0; i < chunks.size(); ++i)
            ExpectChunk(chunks[i], kQuadChannels, c.chunkVertices[i], 0, kQuadsMode);
        EXPECT_EQ(c.draws, Draws());
        const std::vector<RecordingGfxDevice::Call> stats = m_Device.FindCalls("AddBatchingStats");
        // Statistics are expected only in the cases where renderers share a draw; batches that end
        // up with a single renderer report none.
        ASSERT_EQ(c.stats ? 1u : 0u, stats.size());
        if (c.stats)
        {
            const double n = double(instances.size());
            // Both cases with statistics hold 4,000 particles: 8,000 triangles and 16,000
            // vertices. The last value counts instances, so the renderer without a system is
            // included and n is 3 there.
            EXPECT_EQ((std::vector<double>{8000, 16000, n}), stats[0].args);
            EXPECT_EQ(batchedBefore + int(n), m_Device.GetFrameStats().GetDrawStats().batchedMeshes);
        }
        DropSystems();
    }
}

// Each limit is just too small for the first request. The quads need 21,332 vertices against
// 21,331, and two meshes need 60,000 against 59,999. In both of these the later, smaller chunk
// would fit, so a single recorded request proves that drawing stopped instead of skipping ahead.
TEST_F(ParticleDrawing, ARefusedChunkEndsTheDrawingWithoutARetry)
{
    struct Case
    {
        const char* name;
        size_t count;
        bool batch;
        bool meshes;
        uint32_t limit;
    };
    const Case cases[] = {
        {"the first of two quads chunks", 6000, false, false, 21331},
        {"a batch's shared chunk", 1000, true, false, 3999},
        {"a mesh chunk", 3, false, true, 59999},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Device.ClearRecording();
        // In the batch case 3,999 is below even the 4,000 vertices of one renderer, let alone the
        // 8,000 of both. The one recorded request is the shared one, so the batch does not fall
        // back to drawing its renderers separately.
        m_Device.SetMaxChunkVertices(c.limit);
        ParticleSystem& a = NewSystem(c.count);
        if (c.meshes)
        {
            RendererOf(a).SetRenderModeSetting(kSRMMesh);
            RendererOf(a).SetMesh(0, NewMesh(30000));
            // Called once the mode and the mesh are both set, so that the renderer wakes with its
            // final settings before it draws.
            RendererOf(a).AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        }
        if (c.batch)
        {
            ParticleSystem& b = NewSystem(c.count);
            const BatchInstanceData instances[2] = {Instance(a), Instance(b)};
            RendererOf(a).RenderBatch(instances, 2, m_Pass);
        }
        else
            RendererOf(a).Render(0, m_Pass);
        EXPECT_EQ(1u, Chunks().size()) << "no retry and no further chunk";
        EXPECT_EQ(0, Draws());
        // A refused request must not leave the dynamic buffer marked as lent.
        EXPECT_FALSE(static_cast<HostDynamicVBO&>(m_Device.GetDynamicVBO()).IsChunkLent());
        m_Device.SetMaxChunkVertices(std::numeric_limits<uint32_t>::max());
        DropSystems();
    }
}

TEST_F(ParticleDrawing, NothingIsDrawnWithoutASystemOrACamera)
{
    GameObject* go = NewGameObjectWithTransform("renderer only");
    auto* lone = static_cast<ParticleSystemRenderer*>(AddComponent(*go, ClassID(ParticleSystemRenderer)));
    // Rendered while the camera is still set, so the missing system is the only reason for nothing
    // to appear. The counts at the end cover this call and both calls made without a camera.
    lone->Render(0, m_Pass);
    ParticleSystem& system = NewSystem(10);
    ParticleSystem& other = NewSystem(10);
    const BatchInstanceData instances[2] = {Instance(system), Instance(other)};
    GetRenderManager().SetCurrentCamera(nullptr);
    RendererOf(system).Render(0, m_Pass);
    RendererOf(system).RenderBatch(instances, 2, m_Pass);
    EXPECT_EQ(0u, Chunks().size());
    EXPECT_EQ(0, Draws());
}

// Sorting rewrites the system's own arrays, so the order is read back from ps after Render rather
// than from the drawn vertices.
TEST_F(ParticleDrawing, SortModesReorderTheLiveParticles)
{
    struct Case
    {
        const char* name;
        int mode;
        // The expected order as sets of start-lifetime tags: equal keys may come in any order.
        std::vector<std::multiset<float>> groups;
    };
    // Tags in startLifetime: particle i has tag 1 + i. Ages and depths per particle below.
    const float ages[5] = {0.3f, 0.1f, 0.3f, 0.5f, 0.2f};
    const float depths[5] = {1.0f, 5.0f, 3.0f, 5.0f, 0.0f}; // world z; the camera looks along +z
    const Case cases[] = {
        {"by distance: far first", kSSMByDistance, {{2.0f, 4.0f}, {3.0f}, {1.0f}, {5.0f}}},
        {"youngest first", kSSMYoungestFirst, {{2.0f}, {5.0f}, {1.0f, 3.0f}, {4.0f}}},
        {"oldest first", kSSMOldestFirst, {{4.0f}, {1.0f, 3.0f}, {5.0f}, {2.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = NewSystem(5);
        ParticleSystemParticles& ps = system.GetParticles();
        for (int i = 0; i < 5; ++i)
        {
            ps.position[i] = Vector3f(0.0f, 0.0f, depths[i]);
            ps.startLifetime[i] = 1.0f + float(i);
            // An age of 0.3 subtracted from 1 and from 3 may round differently, so the two
            // recovered ages need not be bit-equal. Comparing groups as sets accepts either order.
            ps.lifetime[i] = ps.startLifetime[i] - ages[i];
            // Size is i and the tag is 1 + i, so tag - 1 == size holds only while both fields of a
            // particle move together. A sort that moved some arrays and not others would break it.
            ps.size[i] = float(i); // travels with its particle
        }
        RendererOf(system).SetSortMode(c.mode);
        RendererOf(system).Render(0, m_Pass);
        size_t at = 0;
        for (const std::multiset<float>& group : c.groups)
        {
            // Places are consumed group by group: by distance, places 0 and 1 must hold tags 2 and
            // 4 (both at depth 5), place 2 tag 3, place 3 tag 1 and place 4 tag 5.
            std::multiset<float> seen;
            for (size_t k = 0; k < group.size(); ++k, ++at)
            {
                seen.insert(ps.startLifetime[at]);
                EXPECT_EQ(ps.startLifetime[at] - 1.0f, ps.size[at]) << "whole particles move";
            }
            EXPECT_EQ(group, seen) << "place " << at;
        }
        DropSystems();
    }
}

TEST_F(ParticleDrawing, ALargeSortOrdersEveryParticleAndKeepsThemWhole)
{
    // More records than the stack holds: they come from the temporary allocator.
    ParticleSystem& system = NewSystem(1000);
    ParticleSystemParticles& ps = system.GetParticles();
    for (size_t i = 0; i < 1000; ++i)
    {
        // 7,919 shares no factor with 1,000, so the remainders visit 0 to 999 once each in
        // scrambled order and no two lifetimes tie. For i = 1 the remainder is 919, which leaves 5
        // - 3.676 = 1.324.
        ps.lifetime[i] = 5.0f - float((i * 7919u) % 1000) * 0.004f;
        ps.size[i] = ps.lifetime[i];
    }
    // Fill gave all particles a start lifetime of 5, so oldest first means ascending time left.
    // Size was set to the same value above and shows whether particles moved whole.
    ParticleSystemRenderer::Sort(Matrix4x4f(), ps, kSSMOldestFirst, nullptr, false);
    for (size_t i = 1; i < 1000; ++i)
    {
        EXPECT_LE(ps.lifetime[i - 1], ps.lifetime[i]) << i;
        EXPECT_EQ(ps.lifetime[i], ps.size[i]) << i;
    }
}

TEST_F(ParticleDrawing, DescendantsWithoutARendererDrawWithTheirParentInOneSet)
{
    ParticleSystem& parent = NewSystem(2);
    Transform* top = parent.GetGameObject().GetTransformPtr();
    ParticleSystem& child = NewSystem(3, false, top, true);
    child.GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(0.0f, 0.5f, 0.0f));
    ParticleSystem& grandchild = NewSystem(4, false, child.GetGameObject().GetTransformPtr());
    ParticleSystem& ownRenderer = NewSystem(100, true, top);
    NewSystem(50, false, ownRenderer.GetGameObject().GetTransformPtr()); // below a renderer: not ours
    (void)grandchild;

    size_t total = 0;
    // The total is added up through the reference and so starts at zero. Parent, child and
    // grandchild give 2 + 3 + 4 = 9; the branch under ownRenderer, 100 + 50, is left out.
    ParticleSystemRenderer::CalculateTotalParticleCount(total, parent, true);
    EXPECT_EQ(9u, total);
    RendererOf(parent).Render(0, m_Pass);
    const std::vector<RecordingGfxDevice::Call> chunks = Chunks();
    ASSERT_EQ(1u, chunks.size());
    EXPECT_EQ(36.0, chunks[0].args[1]);
    // The local-space child's particles are brought to the world: 0.5 up.
    const auto& vbo = static_cast<HostDynamicVBO&>(m_Device.GetDynamicVBO());
    std::vector<ParticleSystemVertex> v(36);
    std::memcpy(v.data(), vbo.GetVertices().data(), v.size() * sizeof(ParticleSystemVertex));
    // The parent's two particles fill vertices 0 to 7, so vertex 8 opens the child's first quad.
    // Vertices 8 and 10 are opposite corners, and their mean is the centre. The camera is neither
    // raised nor tilted, so view y equals world y.
    const float centre = (v[8].vert.y + v[10].vert.y) * 0.5f;
    EXPECT_NEAR(0.5f, centre, 1e-5f);
    // A child with its own renderer draws alone, with its own renderer-less child.
    m_Device.ClearRecording();
    RendererOf(ownRenderer).Render(0, m_Pass);
    ASSERT_EQ(1u, Chunks().size());
    // 100 + 50 particles of four vertices each.
    EXPECT_EQ(600.0, Chunks()[0].args[1]);
}

TEST_F(ParticleDrawing, BoundsOfOffsetDescendantsLandInTheRenderersFrame)
{
    ParticleSystem& parent = NewSystem(1);
    Transform* top = parent.GetGameObject().GetTransformPtr();
    top->SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    ParticleSystem& child = NewSystem(1, false, top, true);
    child.GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(0.0f, 3.0f, 0.0f));
    // Boxes as the frame update leaves them: the world-space root around (10, 0, 0), the local
    // child around its own origin.
    parent.GetState().minAABB = Vector3f(9.0f, -1.0f, -1.0f);
    parent.GetState().maxAABB = Vector3f(11.0f, 1.0f, 1.0f);
    child.GetState().minAABB = Vector3f(-0.5f, -0.5f, -0.5f);
    child.GetState().maxAABB = Vector3f(0.5f, 0.5f, 0.5f);
    MinMaxAABB bounds;
    // The parent's world box loses the renderer's offset of 10 and becomes -1 to 1 in x. The
    // child's box moves up by 3 and covers 2.5 to 3.5 in y, so the union runs from -1 to 3.5.
    RendererOf(parent).CombineBoundsRec(parent, bounds, true);
    EXPECT_NEAR(-1.0f, bounds.m_Min.x, 1e-5f);
    EXPECT_NEAR(1.0f, bounds.m_Max.x, 1e-5f);
    EXPECT_NEAR(-1.0f, bounds.m_Min.y, 1e-5f);
    EXPECT_NEAR(3.5f, bounds.m_Max.y, 1e-5f) << "the offset child's particles stay inside";

    // The end of the frame hands the box to the renderer, whose world box follows its transform.
    ParticleSystem::Update(parent, 0.02f, false, false);
    AABB local, world;
    RendererOf(parent).GetLocalAABB(local);
    RendererOf(parent).GetWorldAABB(world);
    // Compares the renderer's two boxes only with each other, so the result does not depend on how
    // the update itself sizes them.
    EXPECT_NEAR(local.GetCenter().x + 10.0f, world.GetCenter().x, 1e-4f);
}

TEST_F(ParticleDrawing, StretchedParticlesBoundsReachTheirTails)
{
    ParticleSystem& system = NewSystem(1);
    ParticleSystemParticles& ps = system.GetParticles();
    ps.position[0] = Vector3f(0.0f, 0.0f, 0.0f);
    ps.velocity[0] = Vector3f(2.0f, 0.0f, 0.0f);
    ps.size[0] = 1.0f;
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.SetVelocityScale(0.5f);
    renderer.SetLengthScale(1.0f);
    // The padding comes from the start size curve of the system, not from the size of 1 given to
    // the particle, which here only enters the length of the tail.
    const float grow = 0.71f * system.GetInitialModule().GetSizeCurve().scalar;
    struct Case
    {
        int mode;
        float minX;
    };
    // The tail lies 2 x (0.5 + 1 x 1 / 2) = 2 behind the head.
    for (const Case c : {Case{kSRMBillboard, -grow}, Case{kSRMStretch3D, -2.0f - grow}})
    {
        renderer.SetRenderModeSetting(c.mode);
        // The system is stopped, so the particle must stay at x = 0: a step of 0.02 at speed 2
        // would shift it by 0.04, far beyond the tolerance. The velocity points along +x and the
        // tail along -x, so only the minimum differs between the modes.
        ParticleSystem::Update(system, 0.02f, false, false);
        EXPECT_NEAR(c.minX, system.GetState().minAABB.x, 1e-5f) << "mode " << c.mode;
        EXPECT_NEAR(grow, system.GetState().maxAABB.x, 1e-5f) << "mode " << c.mode;
    }
}

// Three copies of 30,000 vertices make 90,000, more than a 16-bit index can reach. Two copies fit
// with 60,000, and the third goes into a chunk of its own, where its indices start from zero
// again.
TEST_F(ParticleDrawing, MeshModeSplitsChunksSoEverySixteenBitIndexFits)
{
    ParticleSystem& system = NewSystem(3);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.SetRenderModeSetting(kSRMMesh);
    Mesh* big = NewMesh(30000);
    renderer.SetMesh(0, big);
    renderer.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_EQ(1, renderer.GetUsableMeshCount());
    EXPECT_EQ(4, renderer.GetRenderMode()) << "the batch renderer sees the mode";
    renderer.Render(0, m_Pass);
    const std::vector<RecordingGfxDevice::Call> chunks = Chunks();
    ASSERT_EQ(2u, chunks.size());
    ExpectChunk(chunks[0], 0xD, 60000, 6, kTrianglesMode);
    ExpectChunk(chunks[1], 0xD, 30000, 3, kTrianglesMode);
    ASSERT_EQ(2, Draws());
    for (const RecordingGfxDevice::DrawState& draw : m_Device.GetDraws())
        for (uint16_t index : draw.indices)
            EXPECT_LT(uint32_t(index), draw.vertexCount);
    // The second copy repeats 0, 1, 29999 shifted by the 30,000 vertices before it.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 29999, 30000, 30001, 59999}), m_Device.GetDraws()[0].indices);
    // Mesh particles keep rotation axes.
    EXPECT_TRUE(system.GetParticles().usesAxisOfRotation);
}

// Only the parent's render mode is switched, yet the child must get axes too, since it is drawn by
// the parent's renderer. The axis expected by default is +y.
TEST_F(ParticleDrawing, TheFrameUpdateGivesMeshParticlesAndTheirRendererlessChildrenAxes)
{
    ParticleSystem& system = NewSystem(2);
    ParticleSystem& child = NewSystem(2, false, system.GetGameObject().GetTransformPtr());
    ParticleSystem::Update(system, 0.02f, false, false);
    EXPECT_FALSE(system.GetParticles().usesAxisOfRotation) << "billboards need no axes";
    RendererOf(system).SetRenderModeSetting(kSRMMesh);
    ParticleSystem::Update(system, 0.02f, false, false);
    for (ParticleSystem* s : {&system, &child})
    {
        // The flag is asserted before the axis is read, so a failure stops the test instead of
        // reading an array that may not have been filled.
        ASSERT_TRUE(s->GetParticles().usesAxisOfRotation);
        EXPECT_EQ(0.0f, s->GetParticles().axisOfRotation[1].x);
        EXPECT_EQ(1.0f, s->GetParticles().axisOfRotation[1].y);
    }
}

TEST_F(ParticleDrawing, TheMeshCacheIsPackedAndForgetsDeletedMeshes)
{
    ParticleSystem& system = NewSystem(20);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.SetRenderModeSetting(kSRMMesh);
    Mesh* first = NewMesh(3);
    Mesh* twoSubMeshes = NewMesh(3, kPrimitiveTriangles, 2);
    Mesh* strip = NewMesh(4, kPrimitiveTriangleStrip);
    // Slot 0 stays empty on purpose and slot 2 holds a mesh that cannot be used, so the cache has
    // to close a gap at the front and another in the middle.
    renderer.SetMesh(1, first);
    renderer.SetMesh(2, twoSubMeshes);
    renderer.SetMesh(3, strip);
    renderer.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // m_Mesh empty, m_Mesh1 set: the cache starts with it; several sub-meshes are skipped.
    EXPECT_EQ(first, renderer.GetCachedMesh(0));
    EXPECT_EQ(strip, renderer.GetCachedMesh(1));
    EXPECT_EQ(nullptr, renderer.GetCachedMesh(2));
    EXPECT_EQ(2, renderer.GetUsableMeshCount());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), renderer.GetCachedIndices(0));
    EXPECT_EQ(6u, renderer.GetCachedIndices(1).size()) << "the strip as a triangle list";

    // There is no new AwakeFromLoad after this, so the cache must drop the mesh as a result of the
    // deletion itself. One usable mesh is left for all particles: 20 x 3 = 60 vertices.
    Forget(strip);
    EXPECT_EQ(first, renderer.GetCachedMesh(0));
    EXPECT_EQ(nullptr, renderer.GetCachedMesh(1));
    EXPECT_EQ(1, renderer.GetUsableMeshCount());
    renderer.Render(0, m_Pass);
    ASSERT_EQ(1u, Chunks().size());
    EXPECT_EQ(60.0, Chunks()[0].args[1]) << "twenty particles of the three-vertex mesh";

    // A pass with normals and tangents asks for them.
    m_Device.ClearRecording();
    // A copy, so the pass shared by the fixture keeps its bindings.
    ChannelAssigns full = m_Pass;
    full.Bind(kShaderChannelTangent, kVertexCompTexCoord1);
    renderer.Render(0, full);
    ASSERT_EQ(1u, Chunks().size());
    EXPECT_EQ(double(0x2F), Chunks()[0].args[0]);
}

TEST_F(ParticleDrawing, CheckConsistencyClampsTheSizeAndTheNormalDirection)
{
    struct Case
    {
        float maxSize, normal, expectMaxSize, expectNormal;
    };
    const Case cases[] = {
        {-1.0f, 1.5f, 0.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), -0.5f, 0.0f, 0.0f},
        {0.25f, 0.5f, 0.25f, 0.5f},
    };
    ParticleSystem& system = NewSystem(1);
    ParticleSystemRenderer& renderer = RendererOf(system);
    for (const Case& c : cases)
    {
        // The second case stores NaN, which must come out as 0. NaN equals nothing, itself
        // included, so the comparison below would fail if it were passed through. The third case
        // lies in range and must stay unchanged.
        renderer.SetMaxParticleSize(c.maxSize);
        renderer.SetNormalDirection(c.normal);
        renderer.CheckConsistency();
        EXPECT_EQ(c.expectMaxSize, renderer.GetData().maxParticleSize) << c.maxSize;
        EXPECT_EQ(c.expectNormal, renderer.GetData().normalDirection) << c.normal;
    }
}

// Little-endian fields behind the renderer base.
struct Tail
{
    std::vector<UInt8> bytes;
    Tail& I32(int32_t v) { return Raw(&v); }
    Tail& F32(float v) { return Raw(&v); }
    // Appends the value's bytes as they lie in memory, with no padding or alignment between
    // fields, so T must be a plain value. Returning *this lets a record be written as one chain in
    // stored order.
    template <class T> Tail& Raw(const T* v)
    {
        const UInt8* b = reinterpret_cast<const UInt8*>(v);
        bytes.insert(bytes.end(), b, b + sizeof(T));
        return *this;
    }
};

TEST_F(ParticleDrawing, TheStoredRecordHasTheSortModeAfterTheNormalDirection)
{
    ParticleSystem& system = NewSystem(1);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.Reset();
    const std::vector<UInt8> defaults = WriteToBytes(renderer);
    // Eight settings of four bytes and four references of two ints close the record.
    constexpr size_t kTail = 8 * 4 + 4 * 8;
    ASSERT_GT(defaults.size(), kTail);
    std::vector<UInt8> bytes(defaults.begin(), defaults.end() - kTail);
    Tail t;
    // The eight settings in stored order: mode, maximum size, camera velocity scale, velocity
    // scale, length scale, sorting fudge, normal direction and sort mode. The float values all
    // differ, so two swapped fields would show.
    t.I32(kSRMStretch3D).F32(0.75f).F32(0.1f).F32(0.2f).F32(3.0f).F32(4.0f).F32(0.25f).I32(kSSMOldestFirst);
    for (int i = 0; i < 4; ++i)
        t.I32(0).I32(0);
    bytes.insert(bytes.end(), t.bytes.begin(), t.bytes.end());
    ReadBackFromBytes(renderer, bytes);
    const ParticleSystemRendererData& d = renderer.GetData();
    EXPECT_EQ(kSRMStretch3D, d.renderMode);
    EXPECT_EQ(1, renderer.GetRenderMode());
    EXPECT_EQ(0.75f, d.maxParticleSize);
    EXPECT_EQ(0.1f, d.cameraVelocityScale);
    EXPECT_EQ(0.2f, d.velocityScale);
    EXPECT_EQ(3.0f, d.lengthScale);
    EXPECT_EQ(4.0f, d.sortingFudge);
    EXPECT_EQ(4.0f, renderer.GetSortingFudge());
    EXPECT_EQ(0.25f, d.normalDirection);
    EXPECT_EQ(kSSMOldestFirst, d.sortMode);
    // All these values lie in range, so nothing is clamped and the record must come back byte for
    // byte.
    EXPECT_EQ(bytes, WriteToBytes(renderer));

    // Stored values out of range are clamped as they are read.
    std::vector<UInt8> bad(defaults.begin(), defaults.end() - kTail);
    Tail b;
    b.I32(kSRMBillboard).F32(-2.0f).F32(0.0f).F32(0.0f).F32(2.0f).F32(0.0f).F32(1.5f).I32(kSSMNone);
    for (int i = 0; i < 4; ++i)
        b.I32(0).I32(0);
    bad.insert(bad.end(), b.bytes.begin(), b.bytes.end());
    ReadBackFromBytes(renderer, bad);
    EXPECT_EQ(0.0f, renderer.GetData().maxParticleSize);
    EXPECT_EQ(1.0f, renderer.GetData().normalDirection);

    // The defaults of Reset.
    renderer.Reset();
    const ParticleSystemRendererData fresh;
    EXPECT_EQ(0, renderer.GetData().renderMode);
    EXPECT_EQ(0.5f, fresh.maxParticleSize);
    EXPECT_EQ(2.0f, renderer.GetData().lengthScale);
    EXPECT_EQ(1.0f, renderer.GetData().normalDirection);
    // Going back to the bytes saved at the start shows that Reset undoes the settings read in
    // between, including those not checked one by one.
    EXPECT_EQ(defaults, WriteToBytes(renderer));
}

TEST_F(ParticleDrawing, ASheetModuleGivesFramesAndTheSystemItsTiles)
{
    ParticleSystem& system = NewSystem(1);
    UVModule& uv = system.GetUVModule();
    int x = 0, y = 0;
    // The sheet module has not been enabled yet, so the whole texture counts as a single tile.
    system.GetNumTiles(x, y);
    EXPECT_EQ(1, x);
    EXPECT_EQ(1, y);
    uv.SetEnabled(true);
    uv.tilesX = 2;
    uv.tilesY = 2;
    // The state is set along with the value so that the curve is evaluated as the constant 0.8.
    uv.frameOverTime.minMaxState = kMMCScalar;
    uv.frameOverTime.scalar = 0.8f;
    system.GetNumTiles(x, y);
    EXPECT_EQ(2, x);
    EXPECT_EQ(2, y);
    RendererOf(system).Render(0, m_Pass);
    const auto& vbo = static_cast<HostDynamicVBO&>(m_Device.GetDynamicVBO());
    ParticleSystemVertex v;
    std::memcpy(&v, vbo.GetVertices().data(), sizeof(v));
    // 0.8 of four frames: frame 3 (bottom right) blended 0.2 towards the next.
    EXPECT_NEAR(0.5f, v.uv.x, 1e-5f);
    EXPECT_NEAR(0.5f, v.uv.y, 1e-5f);
    EXPECT_NEAR(0.2f, v.tangent.z, 1e-4f);
}
} // namespace
