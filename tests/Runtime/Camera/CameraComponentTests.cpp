// The camera component: its defaults and stored form, the consistency repairs, when it is valid
// to render, its matrices (lazy, explicit), pixel rectangles and space conversions.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include <cmath>

#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TransferBytes.h"

namespace
{
class CameraComponent : public CameraTestWorld
{
};

// The camera's stored fields after the behaviour's, assembled by hand from the defaults.
std::vector<uint8_t> DefaultCameraFields(bool orthographic)
{
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1); // clear flags: skybox
    for (float v : {49.0F / 255.0F, 77.0F / 255.0F, 121.0F / 255.0F, 5.0F / 255.0F})
        PutFloat(bytes, v);
    for (float v : {0.0F, 0.0F, 1.0F, 1.0F})
        PutFloat(bytes, v);
    PutFloat(bytes, 0.3F);
    PutFloat(bytes, 1000.0F);
    PutFloat(bytes, 60.0F);
    bytes.insert(bytes.end(), {uint8_t(orthographic ? 1 : 0), 0, 0, 0}); // then aligned
    PutFloat(bytes, 5.0F);
    PutFloat(bytes, 0.0F);
    PutInt(bytes, -1); // every layer
    PutInt(bytes, -1); // the player's rendering path
    PutInt(bytes, 0);  // no target texture: file id, path id
    PutInt(bytes, 0);
    PutInt(bytes, 0);                        // target display
    bytes.insert(bytes.end(), {0, 1, 0, 0}); // no HDR, occlusion culling, aligned
    PutFloat(bytes, 10.0F);
    PutFloat(bytes, 0.022F);
    return bytes;
}
} // namespace

TEST_F(CameraComponent, NewCameraHoldsTheDefaults)
{
    const Camera* c = NewCamera("c");
    EXPECT_EQ(1u, c->GetClearFlags());
    EXPECT_NEAR(0.192F, c->GetBackgroundColor().r, 1e-3F);
    EXPECT_NEAR(0.302F, c->GetBackgroundColor().g, 1e-3F);
    EXPECT_NEAR(0.475F, c->GetBackgroundColor().b, 1e-3F);
    EXPECT_NEAR(0.0196F, c->GetBackgroundColor().a, 1e-4F);
    EXPECT_EQ(Rectf(0.0F, 0.0F, 1.0F, 1.0F), c->GetNormalizedViewportRect());
    EXPECT_FLOAT_EQ(0.3F, c->GetNear());
    EXPECT_FLOAT_EQ(1000.0F, c->GetFar());
    EXPECT_FLOAT_EQ(60.0F, c->GetFov());
    EXPECT_FALSE(c->GetOrthographic());
    EXPECT_FLOAT_EQ(5.0F, c->GetOrthographicSize());
    EXPECT_FLOAT_EQ(0.0F, c->GetDepth());
    EXPECT_EQ(0xFFFFFFFFu, c->GetCullingMask());
    EXPECT_EQ(-1, c->GetRenderingPath());
    EXPECT_TRUE(c->GetUseOcclusionCulling());
    EXPECT_EQ(nullptr, c->GetTargetTexture());
}

// Written and read back, a camera keeps every stored field; the stored form matches one assembled
// by hand, and a stream whose orthographic flag is set loads an orthographic camera.
TEST_F(CameraComponent, StoredFormRoundTripsAndReadsTheOrthographicFlag)
{
    Camera* written = NewCamera("written");
    const std::vector<UInt8> bytes = WriteToBytes(*written);
    const std::vector<uint8_t> fields = DefaultCameraFields(false);
    ASSERT_GE(bytes.size(), fields.size());
    EXPECT_TRUE(std::equal(fields.begin(), fields.end(), bytes.end() - fields.size()))
        << "the camera's fields follow the behaviour's in the documented order";

    std::vector<UInt8> orthographic(bytes.begin(), bytes.end() - fields.size());
    const std::vector<uint8_t> orthoFields = DefaultCameraFields(true);
    orthographic.insert(orthographic.end(), orthoFields.begin(), orthoFields.end());
    Camera* read = NewCamera("read", 0.0F, false);
    read->SetFov(30.0F);
    ReadBackFromBytes(*read, orthographic);
    EXPECT_TRUE(read->GetOrthographic());
    EXPECT_FLOAT_EQ(60.0F, read->GetFov());
    EXPECT_FLOAT_EQ(0.022F, read->GetStereoSeparation());
    EXPECT_EQ(0xFFFFFFFFu, read->GetCullingMask());

    // Files that still name the flag by its old name load it into "orthographic".
    TypeTree tree;
    GenerateTypeTree(*written, &tree);
    const TypeTree* field = tree.FindChild("orthographic");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("bool", field->m_Type);
    if (GetAllowNameConversions() == nullptr)
        InitializeAllowNameConversions(); // the runtime's start-up makes the table
    Camera::InitializeClass();
    const AllowNameConversions::OldNames* old = GetAllowNameConversions()->Find("Camera", "orthographic");
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(1u, old->count("is ortho graphic"));
    const TypeTree* mask = tree.FindChild("m_CullingMask");
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ("BitField", mask->m_Type);
}

TEST_F(CameraComponent, ConsistencyCheckRepairsThePlanes)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        float nearClip, farClip;
        int path;
        float expectedNear, expectedFar;
        int expectedPath;
    };
    const Case cases[] = {
        {"perspective near 0 becomes 0.01", false, 0.0F, 100.0F, 1, 0.01F, 100.0F, 1},
        {"far equal to near moves behind it", false, 2.0F, 2.0F, 0, 2.0F, 2.01F, 0},
        {"orthographic near below 0 is kept", true, -5.0F, 10.0F, 2, -5.0F, 10.0F, 2},
        {"rendering path clamped", false, 1.0F, 10.0F, 7, 1.0F, 10.0F, 2},
        {"rendering path below -1 clamped", false, 1.0F, 10.0F, -4, 1.0F, 10.0F, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = NewCamera(c.name);
        camera->SetOrthographic(c.orthographic);
        camera->SetNear(c.nearClip);
        camera->SetFar(c.farClip);
        camera->SetRenderingPath(c.path);
        camera->CheckConsistency();
        EXPECT_FLOAT_EQ(c.expectedNear, camera->GetNear());
        EXPECT_FLOAT_EQ(c.expectedFar, camera->GetFar());
        EXPECT_EQ(c.expectedPath, camera->GetRenderingPath());
    }
}

TEST_F(CameraComponent, ValidToRender)
{
    struct Case
    {
        const char* name;
        Rectf viewport;
        bool orthographic;
        float nearClip, farClip, fov, size;
        bool valid;
    };
    const Case cases[] = {
        {"defaults", {0, 0, 1, 1}, false, 0.3F, 1000, 60, 5, true},
        {"viewport right of the target", {1, 0, 0.5F, 1}, false, 0.3F, 1000, 60, 5, false},
        {"viewport left of the target", {-1, 0, 1, 1}, false, 0.3F, 1000, 60, 5, false},
        {"viewport above", {0, 1, 1, 1}, false, 0.3F, 1000, 60, 5, false},
        {"no width", {0, 0, 0, 1}, false, 0.3F, 1000, 60, 5, false},
        {"partly outside", {-0.5F, 0.5F, 1, 1}, false, 0.3F, 1000, 60, 5, true},
        {"field of view 0", {0, 0, 1, 1}, false, 0.3F, 1000, 0, 5, false},
        {"far before near", {0, 0, 1, 1}, false, 10, 5, 60, 5, false},
        {"perspective near 0", {0, 0, 1, 1}, false, 0, 10, 60, 5, false},
        {"orthographic near 0", {0, 0, 1, 1}, true, 0, 10, 60, 5, true},
        {"orthographic size 0", {0, 0, 1, 1}, true, 0.3F, 10, 60, 0, false},
    };
    Camera* camera = NewCamera("c");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetOrthographic(c.orthographic);
        camera->SetNear(c.nearClip);
        camera->SetFar(c.farClip);
        camera->SetFov(c.fov);
        camera->SetOrthographicSize(c.size);
        EXPECT_EQ(c.valid, camera->IsValidToRender());
    }
}

TEST_F(CameraComponent, TargetDisplayThatIsNotConnectedDisablesTheCamera)
{
    Camera* main = NewCamera("main", 0.0F, false);
    Camera* second = NewCamera("second", 0.0F, false);
    second->SetTargetDisplay(1);
    main->GetGameObjectPtr()->Activate();
    second->GetGameObjectPtr()->Activate();
    EXPECT_TRUE(main->GetEnabled());
    EXPECT_FALSE(second->GetEnabled());
    EXPECT_EQ((std::vector<std::string>{"main"}), Names(GetRenderManager().GetOnscreenCameras()));
}

// The matrices are cached until what they depend on changes; an explicit projection stays until
// reset, and the near and far planes are read back from it when it has no skew.
TEST_F(CameraComponent, MatricesAreCachedAndExplicitOnesStay)
{
    Camera* camera = NewCamera("c");
    Transform* transform = camera->GetGameObjectPtr()->GetTransformPtr();
    transform->SetPosition(Vector3f(1.0F, 2.0F, 3.0F));
    ExpectVectorNear(Vector3f(-1.0F, -2.0F, 3.0F), camera->GetWorldToCameraMatrix().GetPosition(), 1e-5F);
    // Clean getters rebuild nothing; a move rebuilds the view and the product once.
    camera->GetWorldToClipMatrix();
    const int rebuilds = camera->GetMatrixRebuildCount();
    for (int i = 0; i < 3; ++i)
    {
        camera->GetWorldToClipMatrix();
        camera->WorldToScreenPoint(Vector3f(0.0F, 0.0F, 10.0F));
    }
    EXPECT_EQ(rebuilds, camera->GetMatrixRebuildCount());
    transform->SetPosition(Vector3f(1.0F, 2.0F, 4.0F));
    camera->WorldToScreenPoint(Vector3f(0.0F, 0.0F, 10.0F));
    camera->WorldToScreenPoint(Vector3f(0.0F, 0.0F, 10.0F));
    EXPECT_EQ(rebuilds + 2, camera->GetMatrixRebuildCount()) << "world-to-camera and world-to-clip, once";
    ExpectVectorNear(Vector3f(-1.0F, -2.0F, 4.0F), camera->GetWorldToCameraMatrix().GetPosition(), 1e-5F);
    const Matrix4x4f& projection = camera->GetProjectionMatrix();
    EXPECT_NEAR(1.0F / std::tan(30.0F * 3.14159265F / 180.0F), projection.Get(1, 1), 1e-4F);

    Matrix4x4f ortho;
    ortho.SetOrtho(-4.0F, 4.0F, -3.0F, 3.0F, 2.0F, 50.0F);
    camera->SetProjectionMatrix(ortho);
    camera->SetFov(10.0F); // the parameters no longer drive the projection
    EXPECT_TRUE(CompareApproximately(ortho, camera->GetProjectionMatrix()));
    EXPECT_NEAR(2.0F, camera->GetProjectionNear(), 1e-4F);
    EXPECT_NEAR(50.0F, camera->GetProjectionFar(), 1e-3F);
    EXPECT_FALSE(camera->IsImplicitSkyboxProjection()) << "no oblique near plane: the skybox uses it too";

    Matrix4x4f oblique = ortho;
    oblique.Get(2, 0) = 0.25F;
    camera->ResetProjectionMatrix();
    camera->SetProjectionMatrix(oblique);
    EXPECT_TRUE(camera->IsImplicitSkyboxProjection()) << "an oblique projection leaves the skybox's derived";
    EXPECT_FLOAT_EQ(camera->GetNear(), camera->GetProjectionNear()) << "a skewed matrix keeps the stored plane";

    camera->ResetProjectionMatrix();
    EXPECT_NEAR(1.0F / std::tan(5.0F * 3.14159265F / 180.0F), camera->GetProjectionMatrix().Get(1, 1), 1e-3F);
}

// Pixel rectangles come from the target texture, else the window; conversions between screen,
// viewport and world agree with one another.
TEST_F(CameraComponent, PixelRectanglesAndConversions)
{
    RenderManager::SetWindowRect({10.0F, 20.0F, 200.0F, 100.0F});
    Camera* camera = NewCamera("c");
    camera->SetNormalizedViewportRect({0.5F, 0.0F, 0.5F, 1.0F});
    EXPECT_EQ(Rectf(110.0F, 20.0F, 100.0F, 100.0F), camera->GetCameraRect(false));
    EXPECT_EQ(Rectf(100.0F, 0.0F, 100.0F, 100.0F), camera->GetCameraRect(true));
    EXPECT_FLOAT_EQ(1.0F, camera->GetAspect());

    camera->SetTargetTexture(NewTexture(64, 32));
    EXPECT_EQ(Rectf(32.0F, 0.0F, 32.0F, 32.0F), camera->GetCameraRect(false));
    camera->SetTargetTexture(nullptr);

    camera->GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0.0F, 0.0F, -10.0F));
    const Vector3f world(1.0F, 0.5F, 0.0F); // 10 units ahead: the camera looks down +z in the world
    bool ok = false;
    const Vector3f screen = camera->WorldToScreenPoint(world, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(10.0F, screen.z, 1e-4F);
    ExpectVectorNear(world, camera->ScreenToWorldPoint(screen), 1e-3F);
    const Vector3f viewport = camera->WorldToViewportPoint(world);
    EXPECT_NEAR((screen.x - 100.0F) / 100.0F, viewport.x, 1e-5F);
    ExpectVectorNear(world, camera->ViewportToWorldPoint(viewport), 1e-3F);

    const Ray centre = camera->ScreenPointToRay(Vector2f(150.0F, 50.0F));
    ExpectVectorNear(Vector3f(0.0F, 0.0F, 1.0F), centre.direction, 1e-4F);
    EXPECT_NEAR(-10.0F + camera->GetNear(), centre.origin.z, 1e-3F);
}
