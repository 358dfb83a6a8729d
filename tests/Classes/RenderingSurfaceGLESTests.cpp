// The main display's OpenGL ES surface on Mesa, built through the display manager's rebuild rules
// without a running player: which buffers exist for each request, what present preparation
// resolves and copies, the presented pixels, the depth formats, and the requests that rebuild
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/RenderingSurfaceGLES.h"
#include "tests/Classes/RenderingSurfaceGLESTestSupport.h"
#include "tests/Classes/EngineProbe.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
using namespace surfacetest;

// The renderbuffer on an attachment point of the bound frame buffer; 0 for none.
unsigned AttachedRenderbuffer(GLenum attachment)
{
    GLint name = 0;
    gGL.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return static_cast<unsigned>(name);
}

TEST_F(SurfaceGLESTest, RequestsDecideTheBuffersAndThePresentSteps)
{
    struct Case
    {
        const char* name;
        int samples, width, height;
        bool target, msaa, systemRecords;
        std::vector<Blit> blits; // per present
    };
    const Case cases[] = {
        {"system size, no samples", 0, -1, -1, false, false, false, {}},
        {"system size, one sample", 1, kWidth, kHeight, false, false, false, {}},
        {"half resolution",
         0,
         kWidth / 2,
         kHeight / 2,
         true,
         false,
         true,
         {{kWidth / 2, kHeight / 2, kWidth, kHeight, GL_LINEAR}}},
        {"4 samples resolve with the core blit",
         4,
         -1,
         -1,
         false,
         true,
         true,
         {{kWidth, kHeight, kWidth, kHeight, GL_NEAREST}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(3);
        Request(c.samples, c.width, c.height);
        const KestoDisplaySurfaceGLES& s = Surface();
        EXPECT_EQ(c.target, s.targetFramebuffer != 0);
        EXPECT_EQ(c.target, s.targetColorRT != 0);
        EXPECT_EQ(c.msaa, s.msaaFramebuffer != 0);
        EXPECT_EQ(c.systemRecords, s.systemColorBuffer != nullptr && s.systemDepthBuffer != nullptr);
        EXPECT_EQ(!c.systemRecords, s.systemColorBuffer == nullptr && s.systemDepthBuffer == nullptr);
        ASSERT_NE(nullptr, s.kestoColorBuffer);
        EXPECT_EQ(c.target ? static_cast<unsigned>(c.width) : kWidth, s.targetWidth);
        EXPECT_EQ(GetMainDisplay()->colorBuffer, s.kestoColorBuffer);

        for (int frame = 0; frame < 2; ++frame)
        {
            gBlits.clear();
            const CAEAGLLayer::Frame& presented = ClearAndPresent(0.0F, 0.5F, 1.0F);
            ASSERT_EQ(kWidth, presented.width);
            ASSERT_EQ(kHeight, presented.height);
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                {
                    const uint8_t* p = presented.pixel(x, y);
                    wrong += (p[0] != 0 || p[1] != 128 || p[2] != 255 || p[3] != 255) ? 1 : 0;
                }
            EXPECT_EQ(0, wrong) << "pixels off (0, 128, 255, 255) in frame " << frame;
            ASSERT_EQ(c.blits.size(), gBlits.size());
            for (size_t i = 0; i < gBlits.size(); ++i)
            {
                EXPECT_EQ(c.blits[i].srcWidth, gBlits[i].srcWidth);
                EXPECT_EQ(c.blits[i].srcHeight, gBlits[i].srcHeight);
                EXPECT_EQ(c.blits[i].dstWidth, gBlits[i].dstWidth);
                EXPECT_EQ(c.blits[i].dstHeight, gBlits[i].dstHeight);
                EXPECT_EQ(c.blits[i].filter, gBlits[i].filter);
            }
        }
        TearDown();
    }
}

TEST_F(SurfaceGLESTest, AReadableTargetIsTheTextureOfACachePixelBuffer)
{
    Make(3);
    RenderingSurfaceParams params;
    params.useVideoTextureCache = true;
    RecreateDisplaySurface(GetMainDisplay(), params);
    KestoDisplaySurfaceGLES& s = Surface();
    ASSERT_NE(nullptr, s.cvTextureCache) << "a texture cache on the system";
    ASSERT_NE(nullptr, s.cvTextureCacheTexture);
    ASSERT_NE(nullptr, s.cvPixelBuffer);
    const auto* buffer = static_cast<const CVPixelBuffer*>(s.cvPixelBuffer);
    EXPECT_EQ(int(kWidth), buffer->width);
    EXPECT_EQ(int(kHeight), buffer->height);
    EXPECT_TRUE(buffer->attributes.openGLESCompatibility);
    EXPECT_TRUE(buffer->attributes.hasSurfaceProperties);
    EXPECT_EQ(GetGLTextureFromCVTextureCache(s.cvTextureCacheTexture), s.targetColorRT);
    EXPECT_NE(0u, s.targetFramebuffer);

    // The engine renders into the buffer's texture, which is copied to the system buffer.
    const CAEAGLLayer::Frame& presented = ClearAndPresent(1.0F, 0.0F, 0.0F);
    ASSERT_EQ(kWidth, presented.width);
    const uint8_t* p = presented.pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(p, p + 4));

    // Going back to an ordinary request releases the cache, its texture and its buffer.
    Request(0, -1, -1);
    EXPECT_EQ(nullptr, s.cvTextureCache);
    EXPECT_EQ(nullptr, s.cvPixelBuffer);
    EXPECT_EQ(0u, s.targetColorRT);
    EXPECT_EQ(0, CVPixelBufferLiveCount());
}

TEST_F(SurfaceGLESTest, DepthFormatsAndTheStencilAttachment)
{
    struct Case
    {
        const char* name;
        int api;
        bool depth24;
        unsigned format;
        bool stencil;
    };
    const Case cases[] = {
        {"16-bit depth on 3.0", 3, false, GL_DEPTH_COMPONENT16, false},
        {"24-bit depth on 3.0: packed with stencil", 3, true, GL_DEPTH24_STENCIL8, true},
        // Without a device no extension is reported, as on a 2.0 GPU without packed depth-stencil.
        {"24-bit depth without packed depth-stencil", 2, true, GL_DEPTH_COMPONENT24, false},
        {"16-bit depth without packed depth-stencil", 2, false, GL_DEPTH_COMPONENT16, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.api);
        Request(0, -1, -1, c.depth24);
        KestoDisplaySurfaceGLES& s = Surface();
        EXPECT_EQ(c.format, s.depthFormat);
        EAGLContextSetCurrentAutoRestore guard(s.eaglContext);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, s.systemFramebuffer);
        EXPECT_EQ(s.depthRenderbuffer, AttachedRenderbuffer(GL_DEPTH_ATTACHMENT));
        EXPECT_EQ(c.stencil, AttachedRenderbuffer(GL_STENCIL_ATTACHMENT) != 0);
        TearDown();
    }
}

// Asking a display for its OpenGL ES record: the record itself, none without a surface, and a
// reported programming error (answering none) for a Metal surface.
TEST_F(SurfaceGLESTest, OpenGLESRecordOfADisplay)
{
    Make(3);
    std::vector<std::string> assertions;
    SetAssertionHandler([&assertions](const std::string& message) { assertions.push_back(message); });
    DisplayConnection* main = GetMainDisplay();
    EXPECT_EQ(&Surface(), DisplaySurfaceGLES(*main));
    DisplayConnection bare;
    EXPECT_EQ(nullptr, DisplaySurfaceGLES(bare));
    bare.surface = new KestoDisplaySurfaceBase();
    bare.surface->api = KestoDisplaySurfaceBase::apiMetal;
    EXPECT_EQ(nullptr, DisplaySurfaceGLES(bare));
    EXPECT_EQ(std::vector<std::string>{"_surface->api != apiMetal"}, assertions);
    delete bare.surface;
    bare.surface = nullptr;
    SetAssertionHandler({});
}

TEST_F(SurfaceGLESTest, WithoutMultisamplingSampleRequestsChangeNothing)
{
    Make(2);
    EXPECT_FALSE(supportsMSAA);
    Request(4, -1, -1);
    EXPECT_EQ(0, Surface().sampleCount);
    EXPECT_EQ(0u, Surface().msaaFramebuffer);
    EXPECT_FALSE(GetMainDisplay()->supportsMSAA);
    const int rebuilds = GetMainDisplay()->surfaceRebuilds;
    Request(2, -1, -1);
    EXPECT_EQ(rebuilds, GetMainDisplay()->surfaceRebuilds) << "a sample change never counts without multisampling";
}

TEST_F(SurfaceGLESTest, UnchangedRequestsRebuildNothing)
{
    Make(3);
    Request(4, -1, -1);
    const KestoDisplaySurfaceGLES& s = Surface();
    const unsigned system = s.systemFramebuffer, msaa = s.msaaFramebuffer, depth = s.depthRenderbuffer;
    void* const color = s.kestoColorBuffer;
    const int rebuilds = GetMainDisplay()->surfaceRebuilds;
    Request(4, -1, -1);
    Request(4, kWidth, kHeight);
    Request(4, -1, -1, true, false); // colour format alone
    EXPECT_EQ(rebuilds, GetMainDisplay()->surfaceRebuilds);
    EXPECT_EQ(system, s.systemFramebuffer);
    EXPECT_EQ(msaa, s.msaaFramebuffer);
    EXPECT_EQ(depth, s.depthRenderbuffer);
    EXPECT_EQ(color, s.kestoColorBuffer);

    // A depth format alone makes a new depth buffer and keeps the frame buffers.
    Request(4, -1, -1, false);
    EXPECT_EQ(rebuilds + 1, GetMainDisplay()->surfaceRebuilds);
    EXPECT_EQ(system, s.systemFramebuffer);
    EXPECT_EQ(msaa, s.msaaFramebuffer);
    EXPECT_EQ(static_cast<unsigned>(GL_DEPTH_COMPONENT16), s.depthFormat);
}

// The view turns after the surface was first made (the splash screen's orientation): the system
// buffer is made again at the turned size while the engine's target size stays, so the depth
// buffer of that size and format is kept and attached to the frame buffer the engine now draws
// into; a depth buffer of another size is made anew.
// Depth storages given to renderbuffers of one size.
GLsizei gDepthStorageWidth = 0, gDepthStorageHeight = 0;
int gDepthStorages = 0;
void(GL_APIENTRY* gDriverRenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
void GL_APIENTRY CountingRenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height)
{
    const bool depth =
        format == GL_DEPTH_COMPONENT16 || format == GL_DEPTH_COMPONENT24 || format == GL_DEPTH24_STENCIL8;
    gDepthStorages += depth && width == gDepthStorageWidth && height == gDepthStorageHeight ? 1 : 0;
    gDriverRenderbufferStorage(target, format, width, height);
}

TEST_F(SurfaceGLESTest, TurnedViewKeepsADepthBufferOfTheSameSizeAndFormat)
{
    struct Case
    {
        const char* name;
        int width, height; // the target after the turn
        bool kept;
    };
    const Case cases[] = {
        {"target size kept", kHeight, kWidth, true},
        {"target follows the turned view", -1, -1, true},
        {"other target size", kHeight / 2, kWidth / 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(3);
        Request(0, kHeight, kWidth); // a turned target on the unturned system buffer
        KestoDisplaySurfaceGLES& s = Surface();
        ASSERT_NE(0u, s.targetFramebuffer);
        DisplayConnection* main = GetMainDisplay();
        s.eaglLayer->setBounds(CGRectMake(0, 0, kHeight, kWidth));
        main->systemWidth = kHeight;
        main->systemHeight = kWidth;
        gDepthStorages = 0;
        gDepthStorageWidth = c.width < 0 ? kHeight : c.width;
        gDepthStorageHeight = c.height < 0 ? kWidth : c.height;
        gDriverRenderbufferStorage = gGL.RenderbufferStorage;
        gGL.RenderbufferStorage = &CountingRenderbufferStorage;
        Request(0, c.width, c.height);
        gGL.RenderbufferStorage = gDriverRenderbufferStorage;
        EXPECT_EQ(c.kept ? 0 : 1, gDepthStorages) << "depth buffers of the target's size given storage";
        EXPECT_EQ(c.width < 0 || c.width == kHeight ? 0u : 1u, s.targetFramebuffer != 0 ? 1u : 0u);
        EXPECT_EQ(s.targetWidth, s.depthWidth);
        EXPECT_EQ(s.targetHeight, s.depthHeight);
        // Depth and stencil hang on the frame buffer the engine draws into, which is complete.
        EAGLContextSetCurrentAutoRestore guard(s.eaglContext);
        const unsigned engine = s.targetFramebuffer != 0 ? s.targetFramebuffer : s.systemFramebuffer;
        gGL.BindFramebuffer(GL_FRAMEBUFFER, engine);
        EXPECT_EQ(s.depthRenderbuffer, AttachedRenderbuffer(GL_DEPTH_ATTACHMENT));
        EXPECT_EQ(s.depthRenderbuffer, AttachedRenderbuffer(GL_STENCIL_ATTACHMENT));
        EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), gGL.CheckFramebufferStatus(GL_FRAMEBUFFER));
        TearDown();
    }
}

TEST_F(SurfaceGLESTest, RequestedResolutionTakesEffectAfterThePresent)
{
    Make(3);
    Request(0, -1, -1);
    KestoDisplaySurfaceGLES& s = Surface();
    DisplayConnection* main = GetMainDisplay();
    main->requestedWidth = kWidth / 2;
    main->requestedHeight = kHeight / 2;
    main->needRecreateSurface = true;
    EXPECT_EQ(static_cast<unsigned>(kWidth), s.targetWidth) << "the old size until the present";
    gBlits.clear();
    ClearAndPresent(1.0F, 0.0F, 0.0F);
    EXPECT_TRUE(gBlits.empty()) << "the frame before the change is presented at the old size";
    EXPECT_FALSE(main->needRecreateSurface);
    EXPECT_EQ(static_cast<unsigned>(kWidth / 2), s.targetWidth);
    EXPECT_EQ(kWidth / 2, main->requestedWidth);
    EXPECT_NE(0u, s.targetFramebuffer);
    ClearAndPresent(1.0F, 0.0F, 0.0F);
    EXPECT_EQ(1u, gBlits.size());
}

TEST_F(SurfaceGLESTest, PresentWithoutASystemRenderbufferDoesNothing)
{
    Make(3);
    KestoDisplaySurfaceGLES empty;
    empty.eaglContext = m_Context;
    empty.eaglLayer = std::make_shared<CAEAGLLayer>();
    PresentGLES(empty);
    EXPECT_EQ(0u, empty.eaglLayer->presentedFrameCount());
    // Destroying a rendering surface twice deletes nothing the second time.
    DestroyRenderingSurfaceGLES(empty);
    DestroyRenderingSurfaceGLES(empty);
    EXPECT_EQ(0u, empty.targetColorRT);
}

// Clears the bound frame buffer to the colour of the tile rendered (tile k of the capture).
const uint8_t kTileColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
int gTilesRendered = 0;
void RenderTile()
{
    const uint8_t* c = kTileColours[gTilesRendered++ % 4];
    gGL.ClearColor(c[0] / 255.0F, c[1] / 255.0F, c[2] / 255.0F, 1.0F);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
}

TEST_F(SurfaceGLESTest, PresentPreparationTakesAQueuedSuperSizedScreenshot)
{
    Make(3);
    Request(0, -1, -1);
    probe::InstallReadbackDevice();
    probe::SetCameraRenderer(&RenderTile);
    gTilesRendered = 0;
    const std::string path = testfolders::TestPath("super.png");
    probe::QueueScreenshot(path, 2, kWidth, kHeight);

    Surface().captureAllowed = 0;
    ClearAndPresent(0.0F, 0.0F, 0.0F);
    EXPECT_TRUE(probe::ScreenshotQueued()) << "a surface that does not allow capture takes nothing";
    EXPECT_EQ(0, gTilesRendered);

    Surface().captureAllowed = 1;
    ClearAndPresent(0.0F, 0.0F, 0.0F);
    EXPECT_FALSE(probe::ScreenshotQueued());
    EXPECT_EQ(4, gTilesRendered);
    probe::FinishScreenshots();
    probe::RemoveReadbackDevice();

    const PNGPixels png = ReadPNGFile(path);
    ASSERT_EQ(2 * kWidth, png.width);
    ASSERT_EQ(2 * kHeight, png.height);
    // Pixel (x, y) counted from the bottom, as the frame is: tile (x mod 2, y mod 2).
    int wrong = 0, firstTile = 0;
    for (int row = 0; row < png.height; ++row)
        for (int x = 0; x < png.width; ++x)
        {
            const int y = png.height - 1 - row;
            const uint8_t* expected = kTileColours[(y % 2) * 2 + x % 2];
            const uint8_t* p = png.at(x, row);
            wrong += (p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2]) ? 1 : 0;
            firstTile += (x % 2 == 0 && y % 2 == 0 && p[0] == 255 && p[1] == 0 && p[2] == 0) ? 1 : 0;
        }
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(kWidth * kHeight, firstTile) << "both coordinates even: tile (0, 0)";
}
} // namespace
