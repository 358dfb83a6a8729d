// Grass in the running player: the detail scene of make-terrain-fixtures loaded through the level
// load and seen by a camera pitched 45° down; the grass shows only inside the screen rectangle of
// its one patch mesh's bounds, not at all with a detail distance of 0.001, and the patch built again
// gives the same bytes. The frames are written as PNG files into the suite's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TerrainFixtures.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
const float kDegToRad = float(M_PI) / 180.0F;
// Side of the square screen in pixels, also the limit that the grass rectangle is checked against.
constexpr int kSide = 256;

class PlayerTerrainDetails : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_TERRAIN_FIXTURES) + " " + accept::SuiteFixtureFolder();
        accept::DeviceOptions device;
        // With a scale of 1, one screen unit is one frame pixel, so the points ScreenBox projects
        // can be compared directly with the pixels CountLit visits.
        device.screenWidth = kSide;
        device.screenHeight = kSide;
        device.screenScale = 1;
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(device, false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start";
        accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kDetailScene).string());
        m_Terrain = LoadedTerrain();
        ASSERT_NE(nullptr, m_Terrain);
        // Only the grass, over the camera's black clear.
        m_Terrain->m_RenderFlags = kTerrainRenderDetails;
    }
    void TearDown() override
    {
        // m_Camera is still null when a test stops before MakeCamera. Otherwise the camera's game
        // object is destroyed here, so that it does not go on drawing in the next test.
        if (m_Camera != nullptr)
            DestroyObjectHighLevel(&m_Camera->GetGameObject());
    }

    // Finds the active terrain instance that belongs to the game object "Terrain". The result is
    // null if the object or the manager is absent, or if no active instance belongs to that
    // object; SetUp then fails.
    static TerrainInstance* LoadedTerrain()
    {
        GameObject* go = accept::FindGameObjectNamed("Terrain");
        if (go == nullptr || GetITerrainManager() == nullptr)
            return nullptr;
        for (TerrainInstance* instance : GetITerrainManager()->GetActiveTerrains())
            if (instance->GetGameObject() == go)
                return instance;
        return nullptr;
    }
    // A perspective camera drawing last over black, above the grass patch's middle and looking at
    // it, pitched 45° down.
    Camera* MakeCamera()
    {
        // A patch is 64 / 4 = 16 units wide, so the middle of patch (1, 2) is at x -30 + 1.5 × 16
        // = -6 and z 10 + 2.5 × 16 = 50.
        const float patch = accept::kDetailTerrainSide / accept::kDetailPatchCount;
        const Vector3f origin = m_Terrain->GetPosition();
        const float x = origin.x + (accept::kDetailPatchX + 0.5F) * patch;
        const float z = origin.z + (accept::kDetailPatchY + 0.5F) * patch;
        const float height = 20.0F;
        GameObject& eye = CreateGameObject("Grass Camera", "Transform", nullptr);
        // The eye is as far back along z as it is up, which is what makes a 45° pitch meet the
        // middle of the patch: from (-6, 22, 30) it looks at (-6, 2, 50). Changing one of the two
        // offsets alone would move the grass off the centre of the frame.
        eye.GetTransformPtr()->SetPosition(Vector3f(x, origin.y + height, z - height));
        eye.GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 45.0F * kDegToRad));
        m_Camera = static_cast<Camera*>(AddComponent(eye, "Camera"));
        if (m_Camera == nullptr)
            return nullptr;
        // The camera is disabled while its settings change and enabled again once all of them are
        // in place.
        m_Camera->SetEnabled(false);
        m_Camera->SetDepth(100);
        m_Camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Camera->SetFov(60);
        m_Camera->SetNear(0.3F);
        m_Camera->SetFar(500);
        m_Camera->SetEnabled(true);
        return m_Camera;
    }
    // The terrain keeps its renderers per camera, and the tests ask for this one after running
    // passes with the camera. The entry owns the returned renderer; null means that the camera has
    // no entry.
    DetailRenderer* DetailsOfCamera() const
    {
        for (TerrainInstance::Renderer& r : m_Terrain->GetRenderers())
            if (r.camera == m_Camera)
                return r.details.get();
        return nullptr;
    }
    // The frame's pixels that are not black, counted inside and outside `box` (left, bottom, right,
    // top in screen pixels from the bottom-left corner, grown by one pixel).
    static void CountLit(const CAEAGLLayer::Frame& frame, const std::vector<float>& box, int& inside, int& outside)
    {
        inside = outside = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                const UInt8* p = frame.pixel(x, y);
                // A pixel is lit as soon as one channel is above 8: (9, 0, 0) counts, while (8, 8,
                // 8) still passes for black.
                if (p[0] <= 8 && p[1] <= 8 && p[2] <= 8)
                    continue;
                // The frame's rows run from the top, the screen's y from the bottom.
                const float sx = x + 0.5F, sy = frame.height - y - 0.5F;
                // Pixel centres are compared. In a frame 256 high, row 0 has its centre at screen
                // y 255.5 and row 255 at 0.5. The extra pixel on each side leaves room for
                // rounding at the rectangle's edge.
                const bool in = sx >= box[0] - 1 && sx <= box[2] + 1 && sy >= box[1] - 1 && sy <= box[3] + 1;
                ++(in ? inside : outside);
            }
    }
    // The screen rectangle of a box of the terrain's space (its eight corners projected).
    std::vector<float> ScreenBox(const AABB& local) const
    {
        // The box is shifted by the terrain's position alone; no rotation or scale is applied.
        const Vector3f origin = m_Terrain->GetPosition();
        const Vector3f lo = local.GetMin() + origin, hi = local.GetMax() + origin;
        // The rectangle starts inside out, so the first corner projected sets all four sides.
        std::vector<float> box = {1e9F, 1e9F, -1e9F, -1e9F};
        for (int corner = 0; corner < 8; ++corner)
        {
            // The three bits of corner choose the low or high end of x, y and z. Corner 5, for
            // example, is high x, low y, high z.
            const Vector3f p((corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                             (corner & 4) != 0 ? hi.z : lo.z);
            // The projected corners enclose the whole box as long as all of them are in front of
            // the camera, which holds for the patch seen from MakeCamera's position.
            const Vector3f s = m_Camera->WorldToScreenPoint(p);
            box[0] = std::min(box[0], s.x);
            box[1] = std::min(box[1], s.y);
            box[2] = std::max(box[2], s.x);
            box[3] = std::max(box[3], s.y);
        }
        return box;
    }

    // The instance comes from the loaded scene, so SetUp looks it up again for each test. The
    // fixture does not destroy it.
    TerrainInstance* m_Terrain = nullptr;
    Camera* m_Camera = nullptr;
    static inline bool s_Launched = false;
};

TEST_F(PlayerTerrainDetails, GrassShowsOnlyInsideItsPatchMeshBounds)
{
    ASSERT_NE(nullptr, MakeCamera());
    ASSERT_TRUE(accept::RunPasses(2));
    // The picture is saved before the checks that follow, so a run that fails on them still leaves
    // an image to look at.
    ASSERT_TRUE(labelaccept::SavePresentedFrame(testfolders::SuitePath("terrain-details-grass.png")));
    DetailRenderer* details = DetailsOfCamera();
    ASSERT_NE(nullptr, details);
    const Vector3f origin = m_Terrain->GetPosition();
    // At the world's origin, a renderer that ignored the terrain's position would pass the
    // comparison below, so the offset is checked first.
    ASSERT_EQ(accept::kDetailOriginX, origin.x) << "the terrain stands off the world's origin";
    EXPECT_EQ(origin, details->GetPosition());

    // One billboard mesh, of the patch that holds objects; the patches around it have none.
    const DetailRenderer::PatchCache& billboards = details->GetPatchCache(kDetailBillboard);
    // Patches are keyed row by row: patch (1, 2) of a 4 × 4 grid has key 1 + 2 × 4 = 9.
    const int key = accept::kDetailPatchX + accept::kDetailPatchY * accept::kDetailPatchCount;
    ASSERT_EQ(1u, billboards.size());
    ASSERT_EQ(1u, billboards.count(key));
    const DetailPatchRender& patch = billboards.at(key);
    ASSERT_NE(nullptr, patch.mesh);
    EXPECT_TRUE(patch.visible);
    // Each object is one quad of four vertices, so 64 cells give 256.
    EXPECT_EQ(64 * 4, patch.mesh->GetVertexCount()) << "one object in each of the 8 × 8 cells";
    // This holds both when a mesh cache has no entries and when the entries it has are marked
    // empty.
    for (int mode : {kDetailMeshLit, kDetailMeshGrass})
        for (const auto& [k, entry] : details->GetPatchCache(mode))
            EXPECT_TRUE(entry.empty) << "no mesh prototypes";

    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    const std::vector<float> box = ScreenBox(patch.mesh->GetBounds());
    int inside = 0, outside = 0;
    CountLit(*frame, box, inside, outside);
    // A low floor: the patch is about 125 pixels wide across its middle, so grass that is really
    // drawn lights far more than 500. Without this check an all-black frame would satisfy the test
    // for outside pixels.
    EXPECT_GT(inside, 500) << "the grass shows";
    EXPECT_EQ(0, outside) << "screen box " << box[0] << ", " << box[1] << " to " << box[2] << ", " << box[3];
    // The box is well inside the frame, so a miss on either side would show.
    EXPECT_GT(box[0], 1.0F);
    EXPECT_GT(box[1], 1.0F);
    EXPECT_LT(box[2], kSide - 1.0F);
    EXPECT_LT(box[3], kSide - 1.0F);
}

TEST_F(PlayerTerrainDetails, NoGrassWithATinyDetailDistance)
{
    // Set before the camera exists, so none of its passes runs with the scene's own distance. The
    // camera is 20 units above the ground, far beyond 0.001.
    m_Terrain->m_DetailObjectDistance = 0.001F;
    ASSERT_NE(nullptr, MakeCamera());
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(testfolders::SuitePath("terrain-details-none.png")));
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    int inside = 0, outside = 0;
    // The box has no meaning here. Grown by a pixel, it still takes in the bottom-left corner
    // pixel, so the sum of both counts is what is checked.
    CountLit(*frame, {0, 0, 0, 0}, inside, outside);
    EXPECT_EQ(0, inside + outside);
}

TEST_F(PlayerTerrainDetails, ThePatchBuiltAgainGivesTheSameBytes)
{
    ASSERT_NE(nullptr, MakeCamera());
    ASSERT_TRUE(accept::RunPasses(2));
    DetailRenderer* details = DetailsOfCamera();
    ASSERT_NE(nullptr, details);
    const int key = accept::kDetailPatchX + accept::kDetailPatchY * accept::kDetailPatchCount;
    const DetailRenderer::PatchCache& billboards = details->GetPatchCache(kDetailBillboard);
    ASSERT_EQ(1u, billboards.count(key));
    // This mesh belongs to the renderer's cache and must not be destroyed by the test, unlike the
    // one built below.
    const Mesh* drawn = billboards.at(key).mesh;
    ASSERT_NE(nullptr, drawn);

    // The second mesh is built from the size and lightmap index the renderer holds and the
    // terrain's density. Different arguments could change the mesh, and the comparison would no
    // longer show whether building is repeatable.
    Mesh* again = m_Terrain->GetTerrainData()->GetDetailDatabase()->BuildMesh(
        accept::kDetailPatchX, accept::kDetailPatchY, details->GetTerrainSize(), details->GetLightmapIndex(),
        kDetailBillboard, m_Terrain->m_DetailObjectDensity);
    ASSERT_NE(nullptr, again);
    const VertexData& a = drawn->GetVertexData();
    const VertexData& b = again->GetVertexData();
    // Equal sizes are required first, because memcmp reads that many bytes from both buffers. The
    // index counts are matched for the same reason.
    ASSERT_EQ(a.GetDataSize(), b.GetDataSize());
    EXPECT_EQ(0, std::memcmp(a.GetDataPtr(), b.GetDataPtr(), a.GetDataSize()));
    ASSERT_EQ(drawn->GetTotalndexCount(), again->GetTotalndexCount());
    // Two empty index buffers would compare as equal, so the check below needs at least one index
    // to mean anything.
    ASSERT_GT(drawn->GetTotalndexCount(), 0u);
    EXPECT_TRUE(std::equal(drawn->GetIndexBuffer16(), drawn->GetIndexBuffer16() + drawn->GetTotalndexCount(),
                           again->GetIndexBuffer16()));
    EXPECT_EQ(drawn->GetBounds().GetCenter(), again->GetBounds().GetCenter());
    EXPECT_EQ(drawn->GetBounds().GetExtent(), again->GetBounds().GetExtent());
    // The test asked for this mesh itself, so it also destroys it.
    DestroySingleObject(again);
}
TEST_F(PlayerTerrainDetails, TheDetailShadersRunOnThePlayersDevice)
{
    ASSERT_NE(nullptr, MakeCamera());
    // One pass is run so that the camera gets its renderer; the frame itself is not examined here.
    ASSERT_TRUE(accept::RunPasses(1));
    DetailRenderer* details = DetailsOfCamera();
    ASSERT_NE(nullptr, details);
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        SCOPED_TRACE(DetailRenderer::kShaderNames[mode]);
        ASSERT_NE(nullptr, details->GetMaterial(mode));
        const Shader* shader = details->GetMaterial(mode)->GetShader();
        ASSERT_NE(nullptr, shader);
        // The name is compared as well as the support flag, because a substitute shader could be
        // supported and still not be the one listed for this mode.
        EXPECT_EQ(std::string(DetailRenderer::kShaderNames[mode]), shader->GetName());
        EXPECT_TRUE(shader->IsSupported());
    }
}
} // namespace
