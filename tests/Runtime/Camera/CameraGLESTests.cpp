// Cameras on the OpenGL ES 3.0 device on Mesa: a marker drawn with a camera's projection and view
// into its viewport lands in the read-back frame at the pixel the camera's WorldToScreenPoint
// names, for a perspective camera on the right half of the screen and for an orthographic one;
// and the temporary-texture pool hands out real render targets sized from the current camera.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include <vector>

#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Graphics/Texture.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"

namespace
{
GfxDevice* gCameraDevice = nullptr;
GfxDevice* CameraDevice()
{
    return gCameraDevice;
}
const GraphicsCaps* CameraCaps()
{
    return &gGraphicsCaps;
}

class CameraOnGLES : public CameraWorldOn<GLESDeviceFixture>
{
public:
    void SetUp() override
    {
        CameraWorldOn<GLESDeviceFixture>::SetUp();
        if (HasFatalFailure())
            return;
        gCameraDevice = m_Device;
        Texture::SetDeviceSource(&CameraDevice);
        Texture::SetCapsSource(&CameraCaps);
        RenderManager::SetWindowRect({0.0F, 0.0F, float(kSize), float(kSize)});
        RenderBufferManager::InitRenderBufferManager();
    }
    void TearDown() override
    {
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->Cleanup();
        RenderBufferManager::CleanupRenderBufferManager();
        RenderTexture::SetActive(nullptr);
        Texture::SetCapsSource(nullptr);
        Texture::SetDeviceSource(nullptr);
        gCameraDevice = nullptr;
        CameraWorldOn<GLESDeviceFixture>::TearDown();
    }

    // Clears the back buffer, draws a square of half-side `half` around p facing the camera (which
    // looks down world +z) with the camera's matrices into its viewport, and reads the frame back.
    std::vector<uint8_t> DrawMarker(Camera& camera, const Vector3f& p, float half)
    {
        RenderTexture::SetActive(nullptr);
        m_Device->SetViewport(0, 0, kSize, kSize);
        const float black[4] = {0.0F, 0.0F, 0.0F, 1.0F};
        m_Device->Clear(7, black, 1.0F, 0);
        SetGLViewport(camera.GetCameraRect(false));
        m_Device->SetProjectionMatrix(camera.GetProjectionMatrix());
        m_Device->SetViewMatrix(camera.GetWorldToCameraMatrix().GetPtr());
        m_Device->SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        UseProgram(glestest::kColorVertex);
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateVertex(p.x - half, p.y - half, p.z);
        m_Device->ImmediateVertex(p.x + half, p.y - half, p.z);
        m_Device->ImmediateVertex(p.x + half, p.y + half, p.z);
        m_Device->ImmediateVertex(p.x - half, p.y + half, p.z);
        m_Device->ImmediateEnd();
        std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
        EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, kSize, kSize, rgba.data()));
        return rgba;
    }
    // The centre of the marker's pixels (the fragment colour (1, 0.5, 0)); false when none.
    static bool MarkerCentre(const std::vector<uint8_t>& rgba, float& x, float& y)
    {
        float sumX = 0.0F, sumY = 0.0F;
        int count = 0;
        for (int row = 0; row < kSize; ++row)
            for (int column = 0; column < kSize; ++column)
            {
                const uint8_t* p = &rgba[(row * kSize + column) * 4];
                if (p[0] > 200 && p[1] > 100 && p[1] < 160 && p[2] < 50)
                {
                    sumX += float(column) + 0.5F;
                    sumY += float(row) + 0.5F;
                    ++count;
                }
            }
        if (count == 0)
            return false;
        x = sumX / float(count);
        y = sumY / float(count);
        return true;
    }
};
} // namespace

TEST_F(CameraOnGLES, MarkerLandsWhereWorldToScreenPointSays)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        Rectf viewport;
        Vector3f point;
    };
    const Case cases[] = {
        {"perspective on the right half", false, {0.5F, 0.0F, 0.5F, 1.0F}, {0.8F, -1.5F, 2.0F}},
        {"orthographic, whole window", true, {0.0F, 0.0F, 1.0F, 1.0F}, {-2.0F, 1.25F, 5.0F}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = NewCamera(c.name);
        camera->GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0.0F, 0.0F, -10.0F));
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetOrthographic(c.orthographic);
        bool ok = false;
        const Vector3f expected = camera->WorldToScreenPoint(c.point, &ok);
        ASSERT_TRUE(ok);
        ASSERT_GT(expected.z, 0.0F) << "in front of the camera";
        const std::vector<uint8_t> frame = DrawMarker(*camera, c.point, 0.4F);
        float x = 0.0F, y = 0.0F;
        ASSERT_TRUE(MarkerCentre(frame, x, y)) << "the marker was drawn";
        EXPECT_NEAR(expected.x, x, 1.0F);
        EXPECT_NEAR(expected.y, y, 1.0F);
        camera->SetEnabled(false);
    }
}

// A 1024 × 768 current camera: (-2, -2) gives a 512 × 384 render texture, created at its first
// activation; given back and asked again it is the same object; the 16th collection after its
// release destroys it with its surfaces.
TEST_F(CameraOnGLES, TemporaryTexturesFromTheCurrentCamera)
{
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    GetRenderManager().SetCurrentCamera(NewCamera("camera"));
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* rt = pool.GetTempBuffer(-2, -2, kDepthFormat24, kRTFormatDefault, 0);
    ASSERT_NE(nullptr, rt);
    EXPECT_EQ(512, rt->GetWidth());
    EXPECT_EQ(384, rt->GetHeight());
    EXPECT_FALSE(rt->IsCreated());
    ASSERT_TRUE(RenderTexture::SetActive(rt));
    EXPECT_TRUE(rt->IsCreated());
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ((std::vector<int>{0, 0, 512, 384}), std::vector<int>(viewport, viewport + 4));
    RenderTexture::SetActive(nullptr);

    pool.ReleaseTempBuffer(rt);
    EXPECT_EQ(rt, pool.GetTempBuffer(-2, -2, kDepthFormat24, kRTFormatDefault, 0));
    const int id = rt->GetInstanceID();
    pool.ReleaseTempBuffer(rt);
    for (int i = 0; i < 15; ++i)
        pool.GarbageCollect(15);
    ASSERT_NE(nullptr, Object::IDToPointer(id));
    pool.GarbageCollect(15);
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
}
