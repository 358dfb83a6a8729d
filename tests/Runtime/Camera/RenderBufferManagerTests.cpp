// The temporary render-texture pool on a 1024 × 768 current camera: sizes relative to the camera,
// the device's default formats, exact-match reuse, the collection age and the refused requests.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include "External/fennic/Library/pass.h" // GetGrabPassServices
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "tests/Support/LogCapture.h"

namespace
{
// A device whose default formats differ from the stored defaults, so their replacement shows.
class FormatDevice : public HostGfxDevice
{
public:
    // These values differ from the placeholder formats 7 and 9 that a request may carry, so a
    // placeholder left in place would fail the comparison.
    RenderTextureFormat GetDefaultRTFormat() const override { return 4; }
    RenderTextureFormat GetDefaultHDRRTFormat() const override { return 11; }
};

// Every test gets a new pool, a device and a current camera, so created counts and texture numbers
// start afresh and can be compared with fixed values. Requests go through Get, and the tests then
// watch the pool through its created, taken and free counts.
class TempBuffers : public CameraTestWorld
{
public:
    void SetUp() override
    {
        CameraTestWorld::SetUp();
        SetGfxDevice(&m_Device);
        RenderBufferManager::InitRenderBufferManager();
        m_Camera = NewCamera("camera");
        // Sizes of zero or below are worked out from the current camera, so one has to be set
        // before such a request.
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        // Teardown runs against the order of setup: the pool is emptied and removed while its
        // device is still set, and the base world goes last.
        GetRenderBufferManager().Cleanup();
        RenderBufferManager::CleanupRenderBufferManager();
        SetGfxDevice(nullptr);
        CameraTestWorld::TearDown();
    }
    // Takes the format before the depth, the reverse of GetTempBuffer, because the tests vary the
    // format more often. The defaults describe a plain linear 2D texture with 24-bit depth and one
    // sample.
    static RenderTexture* Get(int width, int height, RenderTextureFormat format = kRTFormatARGB32, unsigned flags = 0,
                              int antiAliasing = 1, DepthBufferFormat depth = kDepthFormat24)
    {
        return GetRenderBufferManager().GetTempBuffer(width, height, depth, format, flags, kRTReadWriteLinear,
                                                      antiAliasing);
    }
    FormatDevice m_Device;
    Camera* m_Camera = nullptr;
};
} // namespace

// A negative size divides the camera's: -2 gives 1024 / 2 = 512 and 768 / 2 = 384. One size of
// zero or below is enough to make both camera-relative, so the width 256 is dropped when the
// height is 0.
TEST_F(TempBuffers, RequestsTakeTheirSizeAndFormat)
{
    struct Case
    {
        const char* name;
        int width, height;
        RenderTextureFormat format;
        unsigned flags;
        int expectedWidth, expectedHeight;
        RenderTextureFormat expectedFormat;
        int expectedDimension;
    };
    const Case cases[] = {
        {"(-1, -1): the camera's size", -1, -1, kRTFormatARGB32, 0, 1024, 768, kRTFormatARGB32, kTexDim2D},
        {"(-2, -2): half of it", -2, -2, kRTFormatARGB32, 0, 512, 384, kRTFormatARGB32, kTexDim2D},
        {"(256, 0): camera-relative in both", 256, 0, kRTFormatARGB32, 0, 1024, 768, kRTFormatARGB32, kTexDim2D},
        {"plain size", 300, 200, kRTFormatARGB32, 0, 300, 200, kRTFormatARGB32, kTexDim2D},
        {"format 7: the device's default", 16, 16, kRTFormatDefault, 0, 16, 16, 4, kTexDim2D},
        {"format 9: the device's HDR default", 16, 16, kRTFormatDefaultHDR, 0, 16, 16, 11, kTexDim2D},
        {"cube map", 64, 64, kRTFormatARGB32, RenderBufferManager::kRBCubemap, 64, 64, kRTFormatARGB32, kTexDimCUBE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* rt = Get(c.width, c.height, c.format, c.flags);
        ASSERT_NE(nullptr, rt);
        EXPECT_EQ(c.expectedWidth, rt->GetWidth());
        EXPECT_EQ(c.expectedHeight, rt->GetHeight());
        EXPECT_EQ(c.expectedFormat, rt->GetColorFormat());
        EXPECT_EQ(c.expectedDimension, rt->GetDimension());
        EXPECT_FALSE(rt->IsCreated()) << "surfaces come at the first use";
        EXPECT_EQ(kDontSave, rt->GetHideFlags());
        // Given back so that no case leaves a texture taken for the next one.
        GetRenderBufferManager().ReleaseTempBuffer(rt);
    }
}

TEST_F(TempBuffers, ImpossibleRequestsGiveNoneAndChangeNothing)
{
    struct Case
    {
        const char* name;
        int width, height;
        unsigned flags;
        int antiAliasing;
        bool noCamera;
    };
    // Each case breaks one rule. 64 × 32 has two powers of two but is not square, and 48 × 48 is
    // square but not a power of two.
    const Case cases[] = {
        {"cube map not square", 64, 32, RenderBufferManager::kRBCubemap, 1, false},
        {"cube map not a power of two", 48, 48, RenderBufferManager::kRBCubemap, 1, false},
        {"camera-relative cube map", -1, -1, RenderBufferManager::kRBCubemap, 1, false},
        {"anti-aliasing 3", 64, 64, 0, 3, false},
        {"anti-aliasing 0", 64, 64, 0, 0, false},
        {"camera-relative without a current camera", -1, -1, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set again on every pass, so a case without a camera cannot affect the ones after it.
        GetRenderManager().SetCurrentCamera(c.noCamera ? nullptr : m_Camera);
        const int created = GetRenderBufferManager().GetCreatedCount();
        EXPECT_EQ(nullptr, Get(c.width, c.height, kRTFormatARGB32, c.flags, c.antiAliasing));
        // A refusal has to come before any texture is made or marked as taken, so both counts stay
        // where they were.
        EXPECT_EQ(created, GetRenderBufferManager().GetCreatedCount());
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
    }
}

// A texture given back is served again for exactly its description; the depth-sharing mark must
// match, the surface-reuse mark is set again by each request.
TEST_F(TempBuffers, ReuseNeedsAnExactMatch)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* first = Get(128, 64);
    pool.ReleaseTempBuffer(first);
    EXPECT_EQ(first, Get(128, 64)) << "the same object again";
    // The texture goes back so that it is free during all the requests below. Each of them then
    // has a candidate that it must turn down for a single difference.
    pool.ReleaseTempBuffer(first);

    EXPECT_NE(first, Get(128, 64, kRTFormatARGB32, RenderBufferManager::kRBPooledDepth)) << "bit 2 differs";
    EXPECT_NE(first, Get(128, 64, kRTFormatARGB32, 0, 2)) << "anti-aliasing differs";
    EXPECT_NE(first, Get(128, 64, kRTFormatARGB32, 0, 1, kDepthFormatNone)) << "depth differs";
    EXPECT_NE(first, Get(64, 128)) << "size differs";
    // The mismatched textures were never given back, so first is the only free one here.
    RenderTexture* again = Get(128, 64, kRTFormatARGB32, RenderBufferManager::kRBPooledSurfaces);
    EXPECT_EQ(first, again) << "bit 1 does not take part in the match";
    EXPECT_TRUE(again->GetPooledSurfaces());
    EXPECT_EQ(1, again->GetSettings().m_WrapMode) << "reused textures are clamped";
    // One for the first request and four for the mismatches in flag, anti-aliasing, depth and
    // size. The two reuses add none.
    EXPECT_EQ(5, pool.GetCreatedCount());
    EXPECT_STREQ("TempBuffer 1", first->GetName());
}

TEST_F(TempBuffers, FreeTexturesLiveFifteenCollections)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    // Two collections move the frame counter on, so the ages below are measured from f and not
    // from the pool's start.
    pool.GarbageCollect(15);
    pool.GarbageCollect(15);
    const int released = pool.GetFrameCount(); // f
    RenderTexture* rt = Get(32, 32);
    // The id is kept because the pointer is no longer usable once the texture is destroyed, while
    // a lookup by id simply gives null.
    const int id = rt->GetInstanceID();
    pool.ReleaseTempBuffer(rt);
    // Each collection counts as one frame. Ages 1 to 15 are within the limit of 15, and the
    // sixteenth collection brings the age to 16, past it.
    for (int frame = released + 1; frame <= released + 15; ++frame)
    {
        pool.GarbageCollect(15);
        ASSERT_NE(nullptr, Object::IDToPointer(id)) << "still alive at f + " << frame - released;
    }
    pool.GarbageCollect(15);
    EXPECT_EQ(nullptr, Object::IDToPointer(id)) << "destroyed at f + 16";
    EXPECT_EQ(0u, pool.GetFreeCount());

    // A level load frees every free texture at once.
    pool.ReleaseTempBuffer(Get(32, 32));
    pool.GarbageCollect(0);
    EXPECT_EQ(0u, pool.GetFreeCount());
}

TEST_F(TempBuffers, GivingBackTwiceIsReportedAndIgnored)
{
    LogCapture log;
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* rt = Get(32, 32);
    pool.ReleaseTempBuffer(rt);
    // The shorter text is searched here, so any variant of the message would be noticed at the
    // first, valid release.
    EXPECT_EQ(0, log.Count("Attempting to release"));
    pool.ReleaseTempBuffer(rt);
    EXPECT_EQ(1, log.Count("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    EXPECT_EQ(1u, pool.GetFreeCount()) << "the pool is unchanged";
    // A texture the pool never handed out gives the same message as a second release, and the
    // count rises from 1 to 2.
    pool.ReleaseTempBuffer(NewTexture(8, 8));
    EXPECT_EQ(2, log.Count("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    // Null is accepted silently, so the count stays at 2.
    pool.ReleaseTempBuffer(nullptr);
    EXPECT_EQ(2, log.Count("Attempting to release"));
}

// A fixed request pattern per frame makes its textures in the first frame only.
TEST_F(TempBuffers, SteadyRequestsCreateNothingAfterTheFirstFrame)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    for (int frame = 0; frame < 100; ++frame)
    {
        RenderTexture* shadow = Get(512, 512, kRTFormatShadowMap);
        RenderTexture* half = Get(-2, -2);
        RenderTexture* depth = Get(-1, -1, kRTFormatDepth);
        // The textures go back in the reverse order of the requests. That does not matter, because
        // a request finds its texture by description and the three descriptions differ.
        pool.ReleaseTempBuffer(depth);
        pool.ReleaseTempBuffer(half);
        pool.ReleaseTempBuffer(shadow);
        // Every texture is taken again in the next frame, so none gets old enough to be collected
        // and made anew.
        pool.GarbageCollect(15);
        ASSERT_EQ(3, pool.GetCreatedCount()) << "frame " << frame;
    }
}

// Grab passes reach the camera being rendered and the pool through what the render manager
// installs: the camera's target and rectangle, and textures taken from and given back to the pool.
TEST_F(TempBuffers, GrabPassesReadTheCurrentCameraAndTakeTexturesFromThePool)
{
    // The right half of the target: x is 0.5 × 1024 = 512, the width is also 512, and the height
    // stays 768.
    m_Camera->SetNormalizedViewportRect(Rectf(0.5F, 0.0F, 0.5F, 1.0F));
    const Fennic::GrabPassServices& grabs = Fennic::GetGrabPassServices();
    ASSERT_NE(nullptr, grabs.getCurrentCamera);
    Fennic::GrabPassServices::CameraInfo info;
    ASSERT_TRUE(grabs.getCurrentCamera(info));
    EXPECT_EQ(1024.0F, info.targetWidth);
    EXPECT_EQ(768.0F, info.targetHeight);
    EXPECT_EQ(512, info.viewport[0]);
    EXPECT_EQ(0, info.viewport[1]);
    EXPECT_EQ(512, info.viewport[2]);
    EXPECT_EQ(768, info.viewport[3]);
    EXPECT_EQ(m_Camera->GetProjectionMatrix().GetPtr()[0], info.projection[0]);

    RenderTexture* grab = grabs.getTempBuffer(320, 240, kDepthFormatNone, kRTFormatARGB32);
    ASSERT_NE(nullptr, grab);
    EXPECT_EQ(320, grab->GetWidth());
    EXPECT_EQ(1u, GetRenderBufferManager().GetTakenCount());
    // Giving back through the service moves the texture from taken to free; it is not destroyed,
    // so a later request can use it.
    grabs.releaseTempBuffer(grab);
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
    EXPECT_EQ(1u, GetRenderBufferManager().GetFreeCount());

    GetRenderManager().SetCurrentCamera(nullptr);
    EXPECT_FALSE(grabs.getCurrentCamera(info)) << "no camera is being rendered";
}
