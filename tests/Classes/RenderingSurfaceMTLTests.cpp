// The main display's Metal surface against the recording framework and the engine's recording
// Metal entry points: which textures exist for each request, what each frame renders into,
// resolves into and copies, the frame numbers the completion thread reports, and a Metal-profile
// player run whose screen size follows a smaller rendering resolution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/KestoAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/RenderingSurfaceMTL.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "stand-ins/metal/Metal.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Classes/EngineProbe.h"
#include "tests/Support/TestFolders.h"

namespace
{
constexpr unsigned kWidth = 64;
constexpr unsigned kHeight = 48;

std::vector<MetalEntryPointCall> CallsNamed(const std::string& name)
{
    std::vector<MetalEntryPointCall> found;
    for (const MetalEntryPointCall& call : GetMetalEntryPointCalls())
        if (call.name == name)
            found.push_back(call);
    return found;
}

// A main display whose surface lies on a 64 × 48 Metal layer with the framework's device; the
// display manager rebuilds it through the Metal surface table.
class SurfaceMTLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        metal::ResetRecording();
        ClearMetalEntryPointCalls();
        InitRenderingMTL();
        InitializeDisplays(kWidth, kHeight);
        auto layer = std::make_shared<CAMetalLayer>();
        layer->setBounds(CGRectMake(0, 0, kWidth, kHeight));
        auto* surface = new KestoDisplaySurfaceMTL();
        surface->metalLayer = layer;
        surface->device = MTLCreateSystemDefaultDevice();
        surface->commandQueue = surface->device->newCommandQueue();
        surface->api = KestoDisplaySurfaceBase::apiMetal;
        GetMainDisplay()->surface = surface;
        SetDisplaySurfaceInterface(&GetDisplaySurfaceInterfaceMTL());
    }

    void TearDown() override
    {
        metal::WaitForCompletedBuffers();
        InitializeDisplays(kWidth, kHeight); // releases the surface
        SetDisplaySurfaceInterface(nullptr);
    }

    static void Request(int samples, int width, int height)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = samples;
        params.renderWidth = width;
        params.renderHeight = height;
        RecreateDisplaySurface(GetMainDisplay(), params);
    }

    static KestoDisplaySurfaceMTL& Surface()
    {
        return *static_cast<KestoDisplaySurfaceMTL*>(GetMainDisplay()->surface);
    }

    // One frame as the frame driver and the engine run it.
    static void Frame()
    {
        PrepareFrameRenderingDisplays();
        StartFrameRenderingDisplays(); // the engine's device begins its frame
        PresentDisplays();
        TeardownRenderingDisplays();
    }
};

TEST_F(SurfaceMTLTest, RequestsDecideTheTexturesAndWhatEachFrameDrawsInto)
{
    const struct Case
    {
        const char* name;
        int samples, width, height;
        bool target, multisampled;
    } cases[] = {
        {"system size, 1 sample", 1, -1, -1, false, false},
        {"system size, 4 samples", 4, -1, -1, false, true},
        {"half size, 1 sample", 1, 32, 24, true, false},
        {"half size, 4 samples", 4, 32, 24, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Request(c.samples, c.width, c.height);
        KestoDisplaySurfaceMTL& s = Surface();
        const unsigned tw = c.width > 0 ? unsigned(c.width) : kWidth, th = c.height > 0 ? unsigned(c.height) : kHeight;
        ASSERT_EQ(c.target, s.targetColorRT != nullptr);
        ASSERT_EQ(c.multisampled, s.targetAAColorRT != nullptr);
        if (s.targetColorRT)
        {
            EXPECT_EQ("targetColorRT", s.targetColorRT->label());
            EXPECT_EQ(tw, s.targetColorRT->width());
            EXPECT_EQ(MTLTextureType2D, s.targetColorRT->textureType());
        }
        if (s.targetAAColorRT)
        {
            EXPECT_EQ("targetAAColorRT", s.targetAAColorRT->label());
            EXPECT_EQ(MTLTextureType2DMultisample, s.targetAAColorRT->textureType());
            EXPECT_EQ(4u, s.targetAAColorRT->sampleCount());
        }
        // Depth and stencil are always separate textures at the target size and sample count.
        ASSERT_TRUE(s.depthTexture && s.stencilTexture);
        EXPECT_EQ(MTLPixelFormatDepth32Float, s.depthTexture->pixelFormat());
        EXPECT_EQ(MTLPixelFormatStencil8, s.stencilTexture->pixelFormat());
        EXPECT_EQ(th, s.stencilTexture->height());
        EXPECT_EQ(unsigned(c.samples > 1 ? c.samples : 1), s.depthTexture->sampleCount());
        EXPECT_EQ(c.target, s.systemColorBuffer != nullptr && s.systemDepthBuffer != nullptr);

        ClearMetalEntryPointCalls();
        const metal::Recording before = metal::GetRecording();
        PrepareFrameRenderingDisplays();
        StartFrameRenderingDisplays(); // the engine's device begins its frame
        // The engine's colour surface made for this frame: the drawable's texture is drawn into, or
        // resolved into from the multisampled texture; with a target the drawable is the system
        // buffer and the target is copied to it.
        ASSERT_TRUE(s.drawableTexture);
        EXPECT_TRUE(s.drawableTexture->isDrawableTexture());
        EXPECT_EQ(kWidth, s.drawableTexture->width());
        ASSERT_EQ(1u, CallsNamed("KestoCreateExternalColorSurfaceMTL").size());
        const auto* record = static_cast<RenderSurfaceMetal*>(c.target ? s.systemColorBuffer : s.kestoColorBuffer);
        const void* drawn = c.multisampled && !c.target ? record->secondTexture.get() : record->texture.get();
        EXPECT_EQ(s.drawableTexture.get(), drawn);
        if (c.multisampled && !c.target)
        {
            EXPECT_EQ(s.targetAAColorRT.get(), record->texture.get());
        }
        PresentDisplays();
        TeardownRenderingDisplays();
        metal::WaitForCompletedBuffers();
        EXPECT_EQ(1, metal::GetRecording().drawablesHandedOut - before.drawablesHandedOut);
        EXPECT_EQ(1, metal::GetRecording().drawablesPresented - before.drawablesPresented);
        EXPECT_FALSE(s.drawable) << "the drawable is let go at the frame's end";
        const std::vector<MetalEntryPointCall> blits = CallsNamed("KestoBlitToSystemFBOMetal");
        ASSERT_EQ(c.target ? 1u : 0u, blits.size());
        if (c.target)
        {
            EXPECT_EQ(s.targetColorRT.get(), blits[0].color);
            EXPECT_EQ(tw, blits[0].width);
            EXPECT_EQ(kWidth, blits[0].systemWidth);
            EXPECT_EQ(kHeight, blits[0].systemHeight);
        }
    }
}

TEST_F(SurfaceMTLTest, EachFrameIsReportedFinishedWithItsNumberFromTheCompletionThread)
{
    Request(1, -1, -1);
    for (int i = 0; i < 3; ++i)
        Frame();
    metal::WaitForCompletedBuffers();
    const std::vector<MetalEntryPointCall> starts = CallsNamed("KestoStartMetalFrame");
    const std::vector<MetalEntryPointCall> finished = CallsNamed("KestoFinishedMetalFrame");
    ASSERT_EQ(3u, starts.size());
    ASSERT_EQ(3u, finished.size());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(starts[i].frameNumber, finished[i].frameNumber);
        EXPECT_NE(std::this_thread::get_id(), finished[i].thread);
        if (i > 0)
        {
            EXPECT_EQ(starts[i - 1].frameNumber + 1, starts[i].frameNumber);
        }
    }
    EXPECT_EQ(3, metal::GetRecording().commandBuffersCommitted);
}

TEST_F(SurfaceMTLTest, NoDrawableSkipsTheDisplaysFrame)
{
    Request(1, 32, 24);
    ClearMetalEntryPointCalls();
    metal::SetDrawablesAvailable(false);
    Frame();
    metal::WaitForCompletedBuffers();
    EXPECT_EQ(0, metal::GetRecording().drawablesPresented);
    EXPECT_TRUE(CallsNamed("KestoCreateExternalColorSurfaceMTL").empty()) << "nothing made on a drawable";
    // The frame still ends: its buffer is committed and reported.
    EXPECT_EQ(1u, CallsNamed("KestoFinishedMetalFrame").size());
}

TEST_F(SurfaceMTLTest, AnUnchangedRequestRebuildsNothingAndReleaseFreesTheEngineSurfaces)
{
    Request(1, 32, 24);
    const MTLTexture* target = Surface().targetColorRT.get();
    const int rebuilds = GetMainDisplay()->surfaceRebuilds;
    Request(1, 32, 24);
    EXPECT_EQ(rebuilds, GetMainDisplay()->surfaceRebuilds);
    EXPECT_EQ(target, Surface().targetColorRT.get());
    ClearMetalEntryPointCalls();
    InitializeDisplays(kWidth, kHeight);
    // Colour, depth and the two system dummies.
    EXPECT_EQ(4u, CallsNamed("KestoDestroyExternalSurfaceMTL").size());
}

// ---- the player on a device with Metal -------------------------------------------------------

std::vector<std::string> gRenderCalls;

class MetalPlugin : public RenderPluginDelegate
{
    KESTO_OBJC_CLASS(MetalPlugin, RenderPluginDelegate)
};

// Records onFrameResolved among the engine's Metal calls, so the order shows.
class MetalPluginAppController : public KestoAppController
{
    KESTO_OBJC_CLASS(MetalPluginAppController, KestoAppController)
public:
    void shouldAttachRenderDelegate() override
    {
        MetalPlugin::StaticClass()->addMethod(
            "onFrameResolved", +[](objc::Object*) {
                // The main thread's last call: the completion thread may report an earlier frame
                // at any time.
                const std::vector<MetalEntryPointCall> calls = GetMetalEntryPointCalls();
                std::string last;
                for (const MetalEntryPointCall& call : calls)
                    if (call.name != "KestoFinishedMetalFrame")
                        last = call.name;
                gRenderCalls.push_back(last);
            });
        auto array = std::make_shared<RenderPluginArrayDelegate>();
        array->delegateArray = {std::make_shared<MetalPlugin>()};
        setRenderDelegate(array);
    }
};
KESTO_REGISTER_CLASS(MetalPluginAppController);

std::string BundleWithData()
{
    const std::string bundle = testfolders::SuitePath("bundle");
    if (!std::filesystem::exists(bundle + "/Data/mainData"))
    {
        EXPECT_EQ(0, std::system((std::string(KESTO_MAKE_PLAY_DATA) + " " + bundle + " > /dev/null").c_str()));
    }
    return bundle;
}

// Checks a run of `frames` ticks: one drawable per frame, a copy per frame only with a target,
// onFrameResolved after it, every frame reported finished from the completion thread.
bool RunChecked(int frames, bool smaller)
{
    metal::ResetRecording(); // the frames before have completed
    ClearMetalEntryPointCalls();
    gRenderCalls.clear();
    uikit::RunTicks(frames);
    metal::WaitForCompletedBuffers();
    const std::vector<MetalEntryPointCall> starts = CallsNamed("KestoStartMetalFrame");
    const std::vector<MetalEntryPointCall> finished = CallsNamed("KestoFinishedMetalFrame");
    bool ok = starts.size() == size_t(frames) && finished.size() == starts.size() &&
              metal::GetRecording().drawablesHandedOut == frames &&
              metal::GetRecording().drawablesPresented == frames &&
              CallsNamed("KestoBlitToSystemFBOMetal").size() == (smaller ? size_t(frames) : 0u) &&
              gRenderCalls.size() == size_t(frames);
    for (size_t i = 0; ok && i < finished.size(); ++i)
        ok = finished[i].frameNumber == starts[i].frameNumber && finished[i].thread != std::this_thread::get_id();
    for (const std::string& before : gRenderCalls)
        ok = ok && (before == "KestoBlitToSystemFBOMetal") == smaller;
    return ok;
}

// Starts the process the way main does on a device with Metal, then launches the app.
bool LaunchOnMetalDevice(const std::string& bundle)
{
    uikit::DeviceProfile profile;
    profile.frameworks["Metal"] = true;
    uikit::ResetShell(profile);
    uikit::SetMainBundlePath(bundle);
    KestoInitTrampoline();
    static char name[] = "kesto-player";
    static char* argv[] = {name, nullptr};
    KestoParseCommandLine(1, argv);
    KestoInitializeScriptingBackend();
    return uikit::LaunchApplication("MetalPluginAppController");
}

TEST(SurfaceMTLDeathTest, AMetalProfileRunDrawsIntoOneDrawablePerFrame)
{
    const std::string bundle = BundleWithData();
    EXPECT_EXIT(
        {
            if (!LaunchOnMetalDevice(bundle))
                std::exit(2);
            uikit::Settle();
            if (KestoSelectedRenderingAPI() != 4 || GetDisplaySurfaceInterface() != &GetDisplaySurfaceInterfaceMTL())
                probe::QuitPlayer(3);
            if (!RunChecked(3, false))
                probe::QuitPlayer(4);
            // The game's smaller resolution takes effect in the game view's next rebuild.
            DisplayConnection* main = GetMainDisplay();
            KestoRequestRenderingResolution(main->systemWidth / 2, main->systemHeight / 2);
            uikit::RunTicks(2);
            if (main->targetWidth != main->systemWidth / 2)
                probe::QuitPlayer(5);
            if (!RunChecked(3, true))
                probe::QuitPlayer(6);
            // The screen keeps the target's size: copying it to the drawable each frame does not
            // make the drawable's size the screen's.
            const ScreenManager& screen = GetScreenManager();
            const bool targetSized =
                screen.GetWidth() == int(main->systemWidth / 2) && screen.GetHeight() == int(main->systemHeight / 2);
            probe::QuitPlayer(targetSized ? 0 : 7);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
