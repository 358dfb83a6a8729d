// The billboard atlas: strips laid out from the prototypes' aspect ratios, the turn that takes new
// snapshots (wrapped, against the last snapshot), the pitch values of the billboard shaders, and
// the still/moving switch between the plain and the mipmapped atlas on the recording device, with
// the outer camera given back after each snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Runtime/Terrain/TreeTestEngine.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Checks the tree billboard atlas at two levels. The layout, angle and pitch tests feed plain
// numbers to static functions of ImposterRenderTexture and need no engine. The fixture tests turn
// a viewer camera with Look, call UpdateImposters on a recording device, and compare its answer,
// the snapshot count and the atlas in use. Each atlas refers to the tree database of the fixture's
// terrain data, so it is a local of its test and goes before TearDown destroys that data.
const float kDegToRad = 0.0174532925F;

TEST(ImposterLayout, StripsFollowTheAspectRatiosAndTheWidthIsTheNearestPowerOfTwo)
{
    struct Case
    {
        const char* what;
        std::vector<float> ratios;
        int width;
        float total; // the summed texels, one spare per prototype
    };
    // A ratio counts as at most 1, and a strip takes 256 texels times its ratio plus one spare.
    // Ratios 1 and 0.5 give 257 + 129 = 386, which is 126 away from 512 but 130 from 256.
    const Case cases[] = {
        {"one wide tree counts as square", {1.5F}, 256, 257},
        {"386 is nearer to 512", {1.0F, 0.5F}, 512, 386},
        {"ten squares: 2570 rounds to 2048", std::vector<float>(10, 1.0F), 2048, 2570},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ImposterRenderTexture::Layout layout = ImposterRenderTexture::LayOut(c.ratios, 256, 2048);
        EXPECT_EQ(c.width, layout.width);
        ASSERT_EQ(c.ratios.size(), layout.areas.size());
        float x = 0;
        for (size_t i = 0; i < c.ratios.size(); ++i)
        {
            // Shares divide by the summed texels, not by the chosen width, so the strips scale
            // with the atlas: 256 / 386 is about 0.663 of the 512 texels.
            const float share = 256.0F * std::min(c.ratios[i], 1.0F) / c.total;
            // The area is drawn in by one atlas texel at each side, while the running x advances
            // by the whole share.
            EXPECT_NEAR(x + 1.0F / c.width, layout.areas[i].x, 1e-6F);
            EXPECT_NEAR(share - 2.0F / c.width, layout.areas[i].width, 1e-6F);
            EXPECT_EQ(0.0F, layout.areas[i].y);
            EXPECT_EQ(1.0F, layout.areas[i].height);
            x += share;
        }
    }
    // The capped width squeezes the strips: they still end inside the atlas.
    const ImposterRenderTexture::Layout many = ImposterRenderTexture::LayOut(std::vector<float>(40, 1.0F), 256, 2048);
    // Forty squares sum to 10280 texels, far past the 2048 limit. The last strip ends at 40 × 256
    // / 10280 minus one texel, about 0.9956.
    EXPECT_EQ(2048, many.width);
    EXPECT_LT(many.areas.back().x + many.areas.back().width, 1.0F);
}

TEST(ImposterAngles, SmallTurnsAddUpAndAWrapIsAShortTurn)
{
    // 0.06 degree a render: a snapshot every second render, measured from the last snapshot.
    float stored = 0.0F;
    std::vector<int> snapshots;
    for (int render = 1; render <= 6; ++render)
    {
        const float now = 0.06F * render * kDegToRad;
        // The stored angle moves only with a snapshot: render 1 is 0.06 degree away and is passed
        // over, render 2 is 0.12 away and counts. Storing every render's angle would hold the
        // difference at 0.06, and a slow turn would never refresh the atlas.
        if (ImposterRenderTexture::AngleChanged(stored, now))
        {
            snapshots.push_back(render);
            stored = now;
        }
    }
    EXPECT_EQ((std::vector<int>{2, 4, 6}), snapshots);

    struct Case
    {
        float storedDegrees, nowDegrees;
        bool changed;
    };
    const Case cases[] = {
        {359.9F, 0.1F, true},    // 0.2 degree across the wrap
        {359.98F, 0.02F, false}, // 0.04 degree across the wrap
        {10.0F, 10.05F, false},
        {10.0F, 9.8F, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.storedDegrees);
        EXPECT_EQ(c.changed,
                  ImposterRenderTexture::AngleChanged(c.storedDegrees * kDegToRad, c.nowDegrees * kDegToRad));
    }
    // Infinity stands for the empty stored angle and must count as changed.
    EXPECT_TRUE(ImposterRenderTexture::AngleChanged(INFINITY, 0.0F)) << "nothing stored yet";
}

TEST(ImposterAngles, PitchGivesTheBillboardShadersTheirValues)
{
    struct Case
    {
        float pitchDegrees, out1, out2;
    };
    // The first value is 1 - cos(pitch), so 350 degrees gives the same as 10. The second is 0.1 at
    // 0, 30 and 350, 0.5 at 65 and 1 at 90.
    const Case cases[] = {{30, 1 - std::cos(30 * kDegToRad), 0.1F},
                          {65, 1 - std::cos(65 * kDegToRad), 0.5F},
                          {90, 1, 1},
                          {0, 0, 0.1F},
                          {350, 1 - std::cos(10 * kDegToRad), 0.1F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitchDegrees);
        // -1 is none of the expected values, so an output left unwritten fails.
        float out1 = -1, out2 = -1;
        ImposterRenderTexture::BillboardParams(c.pitchDegrees * kDegToRad, out1, out2);
        EXPECT_NEAR(c.out1, out1, 1e-5F);
        EXPECT_NEAR(c.out2, out2, 1e-5F);
    }
}

class ImposterAtlasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { treetest::StartEngine(); }
    void SetUp() override
    {
        // Installed first and taken out last, so the objects made in between live and die with a
        // device present.
        SetGfxDevice(&m_Device);
        m_RenderTargets = std::make_unique<treetest::RenderTargetsAvailable>();
        m_Data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        m_Data->Reset();
        m_Data->GetTreeDatabase().GetPrototypes().resize(1);
        GameObject* go = NewGameObjectWithTransform("viewer", false);
        m_Viewer = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        go->Activate();
        GetRenderManager().SetCurrentCamera(m_Viewer);
    }
    void TearDown() override
    {
        // The render manager lets go of the viewer before the viewer is destroyed, or it would
        // keep a dangling pointer.
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroySingleObject(m_Data);
        DestroyAllGameObjectsAndComponents();
        m_RenderTargets.reset();
        SetGfxDevice(nullptr);
    }
    // Sets an absolute yaw, so Look(1) after Look(0) is a turn of one degree, well past what calls
    // for a snapshot.
    void Look(float yawDegrees)
    {
        m_Viewer->GetGameObject().GetTransformPtr()->SetRotation(
            AxisAngleToQuaternion(Vector3f(0, 1, 0), yawDegrees * kDegToRad));
    }

    RecordingGfxDevice m_Device;
    std::unique_ptr<treetest::RenderTargetsAvailable> m_RenderTargets;
    TerrainData* m_Data = nullptr;
    Camera* m_Viewer = nullptr;
};

TEST_F(ImposterAtlasTest, AStillCameraSwitchesToTheMipmappedAtlasAfterSixteenRenders)
{
    ImposterRenderTexture atlas(m_Data->GetTreeDatabase());
    ASSERT_TRUE(atlas.HasRenderTextures());
    EXPECT_EQ("Imposter Camera", std::string(atlas.GetCamera()->GetGameObject().GetName()));
    EXPECT_STREQ("Tree Imposter Texture", atlas.GetMipmappedTexture()->GetName());
    EXPECT_TRUE(atlas.IsUsingMipmappedTexture());

    Look(0);
    // The outer camera's frame as its culling set it up: its target and viewport.
    m_Viewer->StandaloneSetup();
    const RenderTexture* outerTarget = RenderTexture::GetActive();
    int outerViewport[4];
    GetGfxDevice().GetViewport(outerViewport);
    // The answer tells whether the atlas in use changed, not whether a snapshot was taken: this
    // call takes one and still returns false, since the mipmapped atlas was already in use.
    EXPECT_FALSE(atlas.UpdateImposters(*m_Viewer)) << "the first snapshot fills the mipmapped atlas";
    EXPECT_EQ(1, atlas.GetSnapshotCount());
    EXPECT_EQ(m_Viewer, GetRenderManager().GetCurrentCameraPtr()) << "the outer camera is given back";
    EXPECT_EQ(outerTarget, RenderTexture::GetActive());
    int viewport[4];
    GetGfxDevice().GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(outerViewport, outerViewport + 4), std::vector<int>(viewport, viewport + 4));
    EXPECT_TRUE(atlas.IsUsingMipmappedTexture());

    Look(1);
    EXPECT_TRUE(atlas.UpdateImposters(*m_Viewer)) << "a turn moves to the plain atlas";
    EXPECT_FALSE(atlas.IsUsingMipmappedTexture());
    EXPECT_EQ(atlas.GetPlainTexture(), atlas.GetCamera()->GetTargetTexture());
    EXPECT_EQ(2, atlas.GetSnapshotCount());

    // The viewer keeps the yaw of the last snapshot, so these sixteen calls neither snapshot nor
    // switch. The one after them snapshots although nothing turned, because the mipmapped atlas
    // has to be filled before it is used.
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(atlas.UpdateImposters(*m_Viewer));
    EXPECT_EQ(2, atlas.GetSnapshotCount()) << "still renders take no snapshot";
    EXPECT_TRUE(atlas.UpdateImposters(*m_Viewer)) << "the 17th snapshots into the mipmapped atlas";
    EXPECT_TRUE(atlas.IsUsingMipmappedTexture());
    EXPECT_EQ(atlas.GetMipmappedTexture(), atlas.GetCamera()->GetTargetTexture());
    EXPECT_EQ(3, atlas.GetSnapshotCount());
    EXPECT_FALSE(atlas.UpdateImposters(*m_Viewer));
    EXPECT_EQ(3, atlas.GetSnapshotCount());
    EXPECT_EQ(m_Viewer, GetRenderManager().GetCurrentCameraPtr());
}

TEST_F(ImposterAtlasTest, WithoutRenderTexturesTheAtlasHasNoTexturesAndTakesNoSnapshot)
{
    // Cleared before the atlas is built, since the missing textures and camera are checked
    // straight after construction.
    gGraphicsCaps.hasRenderToTexture = false;
    ImposterRenderTexture atlas(m_Data->GetTreeDatabase());
    EXPECT_FALSE(atlas.HasRenderTextures());
    EXPECT_EQ(nullptr, atlas.GetTexture());
    EXPECT_EQ(nullptr, atlas.GetCamera());
    EXPECT_FALSE(atlas.UpdateImposters(*m_Viewer));
    EXPECT_EQ(0, atlas.GetSnapshotCount());
}
} // namespace
