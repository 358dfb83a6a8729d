// The patch quadtree of a terrain renderer: the levels chosen for a camera, the level transitions
// between neighbouring patches (across neighbouring terrains too) and the edge masks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "tests/Support/EngineMessages.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "tests/Runtime/Terrain/TerrainTestShaders.h"
#include "tests/Support/LogCapture.h"

namespace
{
class TerrainQuadTree : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        for (TerrainData* data : m_Data)
            DestroySingleObject(data);
    }
    // A flat terrain of 16 × 2^levels + 1 samples a side, one unit apart, its patch data computed.
    TerrainData* FlatTerrain(int levels, SInt16 height = 0)
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        const int side = 16 * (1 << levels) + 1;
        data->GetHeightmap().SetHeights(levels, Vector3f(1, 100, 1),
                                        std::vector<SInt16>(static_cast<size_t>(side) * side, height));
        std::vector<int> changed;
        data->GetHeightmap().RecomputeInvalidPatches(changed);
        m_Data.push_back(data);
        return data;
    }
    std::vector<TerrainData*> m_Data;
};

// The level of the drawn patch covering each level-0 cell, -1 where none is drawn.
std::vector<int> DrawnLevels(TerrainRenderer& renderer)
{
    const int n = 1 << renderer.GetLevels();
    std::vector<int> levels(static_cast<size_t>(n) * n, -1);
    for (const QuadTreeNode& node : renderer.GetNodes())
        if (node.visibility == QuadTreeNode::kDrawn)
        {
            const int size = 1 << node.level;
            for (int y = node.y * size; y < (node.y + 1) * size; ++y)
                for (int x = node.x * size; x < (node.x + 1) * size; ++x)
                {
                    EXPECT_EQ(-1, levels[static_cast<size_t>(y) * n + x]) << "one drawn patch a cell";
                    levels[static_cast<size_t>(y) * n + x] = node.level;
                }
        }
    return levels;
}

// Every cell is covered and side-by-side cells are at most one level apart.
void ExpectCoveredAndSmooth(const std::vector<int>& levels, int n)
{
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int here = levels[static_cast<size_t>(y) * n + x];
            ASSERT_GE(here, 0) << x << "," << y;
            if (x + 1 < n)
            {
                EXPECT_LE(std::abs(here - levels[static_cast<size_t>(y) * n + x + 1]), 1) << x << "," << y;
            }
            if (y + 1 < n)
            {
                EXPECT_LE(std::abs(here - levels[static_cast<size_t>(y + 1) * n + x]), 1) << x << "," << y;
            }
        }
}
} // namespace

TEST_F(TerrainQuadTree, TheLODFactorIsTheViewportOverTwicePixelErrorTimesTheHalfAngleTangent)
{
    EXPECT_NEAR(768.0F / (2.0F * 5.0F * std::tan(3.1415927F / 6.0F)),
                TerrainRenderer::CalculateLODFactor(0.3F, 60.0F, 768.0F, 5.0F), 1e-2F);
}

TEST_F(TerrainQuadTree, AFarCameraDrawsTheTopPatchAloneWithTheBaseMap)
{
    TerrainRenderer renderer(0, FlatTerrain(3), Vector3f::zero, -1);
    renderer.RenderStep1(Vector3f(1000, 50, 1000), 100.0F, 0, 200.0F);
    renderer.RenderStep2();
    const QuadTreeNode& top = renderer.GetTopNode();
    EXPECT_EQ(3, top.level);
    EXPECT_EQ(QuadTreeNode::kDrawn, top.visibility);
    EXPECT_EQ(0u, top.flags & QuadTreeNode::kNear) << "beyond the splat distance";
    for (size_t i = 0; i + 1 < renderer.GetNodes().size(); ++i)
        EXPECT_EQ(QuadTreeNode::kHidden, renderer.GetNodes()[i].visibility);
    EXPECT_EQ(15, renderer.CalculateEdgeMask(top)) << "no neighbours: every edge full";

    renderer.RenderStep1(Vector3f(1000, 50, 1000), 100.0F, 0, 5000.0F);
    EXPECT_NE(0u, renderer.GetTopNode().flags & QuadTreeNode::kNear) << "within the splat distance";
}

// A camera standing on a flat terrain is inside the patches around it: those split down to the
// finest level allowed, and the transitions keep every neighbour within one level.
TEST_F(TerrainQuadTree, ACameraInsideThePatchesGetsTheFinestLevelAndNeighboursStayWithinOne)
{
    const struct
    {
        const char* name;
        int maximumLOD;
        int finest;
    } cases[] = {{"full resolution", 0, 0},
                 {"maximum LOD 1", 1, 1},
                 {"maximum LOD beyond the top", 9, 3},
                 {"negative maximum LOD", -1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TerrainRenderer renderer(0, FlatTerrain(3), Vector3f::zero, -1);
        renderer.RenderStep1(Vector3f(5, 0, 5), 100.0F, c.maximumLOD, 1000.0F);
        renderer.RenderStep2();
        EXPECT_EQ(c.finest, renderer.GetFinestLevel());
        const std::vector<int> levels = DrawnLevels(renderer);
        EXPECT_EQ(c.finest, levels[0]) << "the camera's patch";
        ExpectCoveredAndSmooth(levels, 8);
        // Edge masks: a drawn patch whose neighbour is drawn one level coarser has that bit clear.
        for (const QuadTreeNode& node : renderer.GetNodes())
        {
            if (node.visibility != QuadTreeNode::kDrawn)
                continue;
            const int mask = renderer.CalculateEdgeMask(node);
            const int size = 1 << node.level;
            const int cellX = node.x * size, cellY = node.y * size;
            if (cellX + size < 8)
            {
                const bool coarser = levels[static_cast<size_t>(cellY) * 8 + cellX + size] > node.level;
                EXPECT_EQ(coarser, (mask & 2) == 0) << node.x << "," << node.y << "," << node.level;
            }
        }
    }
}

// Two terrains side by side: the camera inside the left one near their border; the patches of
// the right one along the border come within one level of the left one's.
TEST_F(TerrainQuadTree, TransitionsCrossIntoANeighbouringTerrain)
{
    TerrainRenderer left(0, FlatTerrain(3), Vector3f::zero, -1);
    TerrainRenderer right(0, FlatTerrain(3), Vector3f(128, 0, 0), -1);
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    const Vector3f camera(126, 0, 60);
    left.RenderStep1(camera, 100.0F, 0, 1000.0F);
    right.RenderStep1(camera, 100.0F, 0, 1000.0F);
    left.RenderStep2();
    right.RenderStep2();
    const std::vector<int> a = DrawnLevels(left);
    const std::vector<int> b = DrawnLevels(right);
    ExpectCoveredAndSmooth(a, 8);
    ExpectCoveredAndSmooth(b, 8);
    for (int y = 0; y < 8; ++y)
        EXPECT_LE(std::abs(a[static_cast<size_t>(y) * 8 + 7] - b[static_cast<size_t>(y) * 8]), 1) << y;
    EXPECT_EQ(0, a[static_cast<size_t>(3) * 8 + 7]) << "the camera's patch at the border";

    // The left terrain's border patch sees the right terrain's patch across the edge.
    QuadTreeNode* across = left.GetNode(8, 3, 0);
    ASSERT_NE(nullptr, across);
    EXPECT_EQ(&right.GetNodes()[static_cast<size_t>(3 * 8)], across);
    EXPECT_EQ(nullptr, left.GetNode(-1, 3, 0)) << "no left neighbour";
}

namespace
{
// The mesh pass on the recording device, submitting to the scene's one-frame renderers (no camera);
// the test draws what a render loop would.
class TerrainPatches : public TerrainQuadTree
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        Kesto::GetScene().ClearIntermediateRenderers();
        m_Registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        terraintest::RegisterTerrainShaders(*m_Registry, [this](const std::string& text) {
            Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
            shader->Reset();
            shader->SetScript(text);
            m_Shaders.push_back(shader);
            return shader;
        });
    }
    void TearDown() override
    {
        Kesto::GetScene().ClearIntermediateRenderers();
        TerrainQuadTree::TearDown();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Registry);
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        SetGfxDevice(nullptr);
    }
    // One frame: the three steps, then every submitted patch drawn once.
    size_t Frame(TerrainRenderer& renderer, const Vector3f& camera, float lodFactor = 100.0F)
    {
        Kesto::GetScene().ClearIntermediateRenderers();
        renderer.RenderStep1(camera, lodFactor, 0, 1000.0F);
        renderer.RenderStep2();
        renderer.RenderStep3(nullptr, 0, true, nullptr);
        const IntermediateRenderers& list = Kesto::GetScene().GetIntermediateRenderers();
        for (size_t i = 0; i < list.GetRendererCount(); ++i)
            list.GetSceneNodes()[i].renderer->Render(0, ChannelAssigns());
        return list.GetRendererCount();
    }
    static int BuffersInUse(TerrainRenderer& renderer)
    {
        int count = 0;
        for (const QuadTreeNode& node : renderer.GetNodes())
            count += node.buffer != nullptr ? 1 : 0;
        return count;
    }
    static int Drawn(TerrainRenderer& renderer)
    {
        int count = 0;
        for (const QuadTreeNode& node : renderer.GetNodes())
            count += node.visibility == QuadTreeNode::kDrawn ? 1 : 0;
        return count;
    }
    RecordingGfxDevice m_Device;
    ScriptMapper* m_Registry = nullptr;
    std::vector<Shader*> m_Shaders;
};
} // namespace

TEST_F(TerrainPatches, DrawnPatchesWriteTheirBuffersOnceAndGiveThemBackWhenSplit)
{
    TerrainRenderer renderer(0, FlatTerrain(2), Vector3f::zero, -1);
    EXPECT_EQ(1u, Frame(renderer, Vector3f(500, 10, 500))) << "the top patch alone";
    EXPECT_EQ(1, m_Device.CountCalls("UpdateVertexData"));
    EXPECT_EQ(1, m_Device.CountCalls("UpdateIndexData"));
    EXPECT_EQ(1, BuffersInUse(renderer));

    m_Device.ClearRecording();
    Frame(renderer, Vector3f(500, 10, 500));
    EXPECT_EQ(0, m_Device.CountCalls("UpdateVertexData")) << "a still camera writes nothing";
    EXPECT_EQ(0, m_Device.CountCalls("UpdateIndexData"));
    EXPECT_EQ(1, m_Device.CountCalls("DrawVBO"));

    // The camera on the terrain: the top patch splits; its buffer goes back the same frame and is
    // taken again by a patch drawn now.
    m_Device.ClearRecording();
    const size_t submitted = Frame(renderer, Vector3f(5, 0, 5));
    EXPECT_EQ(static_cast<size_t>(Drawn(renderer)), submitted);
    EXPECT_EQ(Drawn(renderer), BuffersInUse(renderer)) << "one buffer a drawn patch, none more";
    EXPECT_EQ(Drawn(renderer) - 1, m_Device.CountCalls("CreateVBO")) << "the freed buffer was reused";
    EXPECT_EQ(Drawn(renderer), m_Device.CountCalls("UpdateVertexData"));

    // Back far away: the children give their buffers back.
    Frame(renderer, Vector3f(500, 10, 500));
    EXPECT_EQ(1, BuffersInUse(renderer));
    EXPECT_GE(renderer.GetFreeBufferCount(), 1u);
}

// Nine layers: a patch within the splat distance is drawn once for each pass of four layers, each
// with its pass material; beyond that distance once, with the base-map material.
TEST_F(TerrainPatches, NearPatchesDrawAPassPerFourLayersAndFarOnesTheBaseMapAlone)
{
    TerrainData* data = FlatTerrain(2);
    data->GetSplatDatabase()->GetSplatPrototypes().resize(9);
    TerrainRenderer renderer(0, data, Vector3f::zero, -1);
    const struct
    {
        const char* name;
        float splatDistance;
        int passes;
    } cases[] = {{"near", 5000.0F, 3}, {"far", 10.0F, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Kesto::GetScene().ClearIntermediateRenderers();
        renderer.RenderStep1(Vector3f(500, 10, 500), 100.0F, 0, c.splatDistance);
        renderer.RenderStep2();
        renderer.RenderStep3(nullptr, 0, true, nullptr);
        ASSERT_EQ(1, Drawn(renderer)) << "the top patch alone";
        const IntermediateRenderers& list = Kesto::GetScene().GetIntermediateRenderers();
        ASSERT_EQ(static_cast<size_t>(c.passes), list.GetRendererCount());
        int count = 0;
        Material** passes = renderer.GetSplatMaterials().GetMaterials(nullptr, count);
        ASSERT_EQ(3, count);
        for (int i = 0; i < c.passes; ++i)
        {
            const Material* drawnWith = list.GetSceneNodes()[i].renderer->GetMaterial(0);
            if (c.passes == 1)
            {
                // Without a base map the base-map material is made again at every call: its shader
                // tells it.
                ASSERT_NE(nullptr, drawnWith);
                EXPECT_EQ(renderer.GetSplatMaterials().GetBaseMapShader(), drawnWith->GetShader());
            }
            else
            {
                EXPECT_EQ(passes[i], drawnWith) << "pass " << i;
            }
        }
    }
    Kesto::GetScene().ClearIntermediateRenderers();
}

// A change of a neighbour's level alone changes a patch's edge mask: only its indices are written.
TEST_F(TerrainPatches, ANeighbourOnlyChangeRebuildsTheIndicesAlone)
{
    TerrainRenderer renderer(0, FlatTerrain(2), Vector3f::zero, -1);
    Frame(renderer, Vector3f(5, 0, 5));
    // The level-0 patch beside the camera's, and the one right of it, both drawn.
    QuadTreeNode* patch = renderer.GetNode(0, 0, 0);
    QuadTreeNode* right = renderer.GetNode(1, 0, 0);
    ASSERT_TRUE(patch != nullptr && right != nullptr);
    ASSERT_EQ(QuadTreeNode::kDrawn, patch->visibility);
    ASSERT_EQ(QuadTreeNode::kDrawn, right->visibility);
    EXPECT_EQ(15, renderer.CalculateEdgeMask(*patch));
    // Its right neighbour now drawn one level coarser (hidden at this level): the mesh pass alone.
    right->visibility = QuadTreeNode::kHidden;
    m_Device.ClearRecording();
    Kesto::GetScene().ClearIntermediateRenderers();
    renderer.RenderStep3(nullptr, 0, true, nullptr);
    const IntermediateRenderers& list = Kesto::GetScene().GetIntermediateRenderers();
    for (size_t i = 0; i < list.GetRendererCount(); ++i)
        list.GetSceneNodes()[i].renderer->Render(0, ChannelAssigns());
    EXPECT_EQ(15 & ~2, patch->edgeMask);
    EXPECT_EQ(0, m_Device.CountCalls("UpdateVertexData"));
    EXPECT_GE(m_Device.CountCalls("UpdateIndexData"), 1);
    EXPECT_EQ(nullptr, right->buffer) << "the hidden patch gave its buffer back";

    // Unloading from the device: every drawn patch writes both again into new buffers.
    renderer.UnloadVBOFromGfxDevice();
    EXPECT_EQ(0u, renderer.GetFreeBufferCount());
    m_Device.ClearRecording();
    Frame(renderer, Vector3f(5, 0, 5));
    EXPECT_EQ(Drawn(renderer), m_Device.CountCalls("UpdateVertexData"));
    EXPECT_EQ(Drawn(renderer), m_Device.CountCalls("UpdateIndexData"));
    EXPECT_EQ(Drawn(renderer), m_Device.CountCalls("CreateVBO"));
}
