// The render loops' batch queue: which instances are queued, when a run is handed to its type's
// multiple-instance draw, and what is drawn at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"

namespace
{
// What the renderers were asked to draw, in order: "render <subset>" or "batch <count>".
std::vector<std::string> g_Drawn;

class TestRenderer : public BaseRenderer
{
public:
    explicit TestRenderer(RendererType type, int renderMode = 0) : BaseRenderer(type) { SetRenderMode(renderMode); }
    void Render(int subsetIndex, const ChannelAssigns&) override
    {
        g_Drawn.push_back("render " + std::to_string(subsetIndex));
    }
    void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns&) override
    {
        std::string run = "batch";
        for (size_t i = 0; i < count; ++i)
            run += " " + std::to_string(instances[i].subsetIndex);
        g_Drawn.push_back(run);
    }
};

// A device that may need normals for texture-coordinate generation.
class TexGenDevice : public RecordingGfxDevice
{
public:
    bool IsNormalRequiredForTexGen() const override { return normalsForTexGen; }
    bool normalsForTexGen = false;
};

class BatchRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Drawn.clear();
        SetGfxDevice(&m_Device);
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Other = m_Channels;
    }
    void TearDown() override { SetGfxDevice(nullptr); }

    TexGenDevice m_Device;
    ChannelAssigns m_Channels;
    ChannelAssigns m_Other; // equal contents, another address
    BatchRenderer m_Batch;
};

typedef std::vector<std::string> Drawn;
} // namespace

TEST_F(BatchRendererTest, RunsGoToTheirTypesDraw)
{
    TestRenderer mesh(kRendererMesh);
    struct Case
    {
        const char* name;
        int instances;
        Drawn expected;
    };
    const Case cases[] = {
        {"one instance draws alone", 1, {"render 0"}},
        {"two go to the multiple-instance draw", 2, {"batch 0 1"}},
        {"nothing queued draws nothing", 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Drawn.clear();
        for (int i = 0; i < c.instances; ++i)
            m_Batch.Add(&mesh, i, &m_Channels, Matrix4x4f::identity, 0);
        EXPECT_TRUE(g_Drawn.empty()) << "nothing is drawn before the flush";
        m_Batch.Flush();
        EXPECT_EQ(c.expected, g_Drawn);
        EXPECT_EQ(0u, m_Batch.GetQueuedCount());
    }
}

TEST_F(BatchRendererTest, AnotherAssignmentOrTypeFlushesFirst)
{
    TestRenderer mesh(kRendererMesh), sprite(kRendererSprite);
    m_Batch.Add(&mesh, 0, &m_Channels, Matrix4x4f::identity, 0);
    m_Batch.Add(&mesh, 1, &m_Channels, Matrix4x4f::identity, 0);
    m_Batch.Add(&mesh, 2, &m_Other, Matrix4x4f::identity, 0);
    EXPECT_EQ(Drawn{"batch 0 1"}, g_Drawn) << "equal contents at another address are another run";
    m_Batch.Add(&sprite, 3, &m_Other, Matrix4x4f::identity, 0);
    EXPECT_EQ((Drawn{"batch 0 1", "render 2"}), g_Drawn);
    m_Batch.Flush();
    EXPECT_EQ((Drawn{"batch 0 1", "render 2", "render 3"}), g_Drawn);
}

TEST_F(BatchRendererTest, UnbatchableInstancesDrawAtOnceWithTheirMatrix)
{
    TestRenderer particlesAsMeshes(kRendererParticleSystem, 4), particles(kRendererParticleSystem, 0),
        line(kRendererLine);
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(3, 4, 5));
    m_Batch.Add(&particlesAsMeshes, 7, &m_Channels, moved, 0);
    EXPECT_EQ(Drawn{"render 7"}, g_Drawn) << "particle render mode 4 is drawn at once";
    EXPECT_EQ(5.0F, m_Device.GetWorldMatrix()[14]) << "with its own matrix";
    m_Batch.Add(&particles, 8, &m_Channels, Matrix4x4f::identity, 0);
    EXPECT_EQ(1u, m_Batch.GetQueuedCount()) << "other particle modes are queued";
    m_Batch.Add(&line, 9, &m_Channels, Matrix4x4f::identity, 0);
    EXPECT_EQ((Drawn{"render 7", "render 8", "render 9"}), g_Drawn);
    m_Batch.Flush();

    // Without the vertex channel, or when texture generation needs normals, nothing is queued.
    g_Drawn.clear();
    TestRenderer mesh(kRendererMesh);
    ChannelAssigns normalsOnly;
    normalsOnly.Bind(kShaderChannelNormal, kVertexCompNormal);
    m_Batch.Add(&mesh, 1, &normalsOnly, Matrix4x4f::identity, 0);
    m_Device.normalsForTexGen = true;
    m_Batch.Add(&mesh, 2, &m_Channels, Matrix4x4f::identity, 0);
    m_Batch.Add(&mesh, 3, &m_Channels, Matrix4x4f::identity, 0);
    EXPECT_EQ((Drawn{"render 1", "render 2", "render 3"}), g_Drawn);
    EXPECT_EQ(0u, m_Batch.GetQueuedCount());
}
