// EAGL contexts on surfaceless EGL: share groups, per-thread current contexts, layer-backed
// renderbuffers read back on present, PNG frames, and the GL function table's wrappers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/FrameFile.h"
#include "stand-ins/uikit/ImageFileWriter.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Drawing goes through the whole chain of an EAGL application: a view whose layer is a
// CAEAGLLayer, a renderbuffer with its storage from that layer, GL calls through the gGL table, a
// present, and a look at the frame's bytes. The order is fixed: the context must be current before
// storage is asked for, and the renderbuffer must be the bound one when it is presented. EAGLTest
// gives every test the same small screen and puts the function table and the shell back
// afterwards. Later tests change process-wide switches for counting, timing or skipping draws, and
// compare pixels and call counts with them on and off.
Class* EAGLLayerClass(Class*)
{
    return CAEAGLLayer::StaticClass();
}

class GLView : public UIView
{
public:
    static Class* StaticClass()
    {
        // The class is registered once, on first use, and the same pointer is returned from then
        // on. The layerClass method added here is what makes the view's layer a CAEAGLLayer.
        static Class* cls = [] {
            Class* c = Class::registerClass("TestGLView", UIView::StaticClass(), ObjcFactoryFor<GLView>());
            c->addClassMethod("layerClass", &EAGLLayerClass);
            return c;
        }();
        return cls;
    }
    Class* getClass() const override { return StaticClass(); }
    using UIView::UIView;
    // The cast is unchecked and rests on the layerClass override above.
    CAEAGLLayer* eaglLayer() { return static_cast<CAEAGLLayer*>(layer()); }
};

// The system framebuffer the way the shell builds it: a renderbuffer whose storage comes from
// the layer, attached to a framebuffer.
struct SystemFramebuffer
{
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    // Leaves the new renderbuffer and framebuffer bound, and the tests rely on it: they clear and
    // present right after this without binding again. Returns false when the layer's storage is
    // refused or the framebuffer is incomplete.
    bool create(EAGLContext& context, CAEAGLLayer* layer)
    {
        gGL.GenRenderbuffers(1, &renderbuffer);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        // The storage goes to whichever renderbuffer is bound, so the bind above must come first.
        if (!context.renderbufferStorage(GL_RENDERBUFFER, layer))
            return false;
        gGL.GenFramebuffers(1, &framebuffer);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        return gGL.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

class EAGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 80 x 60 points at scale 2 make the 160 x 120 pixels that all the sizes, corners and
        // viewports below count on.
        uikit::DeviceProfile profile;
        profile.screen = uikit::ScreenProfile{80, 60, 2, 2}; // 160 x 120 pixels
        uikit::ResetShell(profile);
        ASSERT_TRUE(uikit::IsEGLAvailable()) << "no surfaceless EGL display (EGL_PLATFORM=surfaceless, Mesa)";
    }
    void TearDown() override
    {
        // Tests leave wrappers for counting, timing and replaced strings in the shared table; they
        // are taken out even when a test stopped half-way, since TearDown runs then too.
        RestoreGLFunctions();
        uikit::ResetShell();
    }

    std::shared_ptr<GLView> makeView(const char* format = kEAGLColorFormatRGBA8)
    {
        auto view = std::make_shared<GLView>(UIScreen::mainScreen()->bounds());
        // The scale must be set for the layer to get storage in pixels: without it the bounds
        // alone would give 80 x 60.
        view->setContentScaleFactor(UIScreen::mainScreen()->scale());
        view->eaglLayer()->setDrawableProperties(
            {{kEAGLDrawablePropertyColorFormat, std::string(format)}, {kEAGLDrawablePropertyRetainedBacking, false}});
        return view;
    }
};

// A demo application: clears to red and presents on every display-link tick.
class DemoDelegate : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(DemoDelegate, UIApplicationDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const NSDictionary&) override
    {
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        view = std::make_shared<GLView>(UIScreen::mainScreen()->bounds());
        view->setContentScaleFactor(UIScreen::mainScreen()->scale());
        window->addSubview(view);
        window->makeKeyAndVisible();
        context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        // Each step needs the one before: a context, then that context current, then storage from
        // the layer. Any failure makes the launch itself report false.
        if (!context || !EAGLContext::setCurrentContext(context) || !surface.create(*context, view->eaglLayer()))
            return false;
        link = CADisplayLink::displayLinkWithTarget([this](CADisplayLink&) {
            gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
            gGL.Viewport(0, 0, view->eaglLayer()->storageWidth(), view->eaglLayer()->storageHeight());
            gGL.ClearColor(1, 0, 0, 1);
            gGL.Clear(GL_COLOR_BUFFER_BIT);
            // Presenting takes the bound renderbuffer, so it is bound anew on each tick and not
            // left to what earlier code bound.
            gGL.BindRenderbuffer(GL_RENDERBUFFER, surface.renderbuffer);
            context->presentRenderbuffer(GL_RENDERBUFFER);
            const auto& frame = view->eaglLayer()->lastPresentedFrame();
            // Four bytes a pixel. The loop stops at the first wrong pixel, so the counter counts
            // bad frames and not bad pixels.
            for (size_t i = 0; i < frame.rgba.size(); i += 4)
                if (frame.rgba[i] != 255 || frame.rgba[i + 1] != 0 || frame.rgba[i + 2] != 0 ||
                    frame.rgba[i + 3] != 255)
                {
                    ++framesWithWrongPixels;
                    break;
                }
        });
        link->addToRunLoop(NSRunLoop::mainRunLoop(), NSRunLoopCommonModes);
        return true;
    }
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<GLView> view;
    std::shared_ptr<EAGLContext> context;
    SystemFramebuffer surface;
    std::shared_ptr<CADisplayLink> link;
    int framesWithWrongPixels = 0;
};
// Makes the class known by name, which is how LaunchApplication is given it below.
KESTO_REGISTER_CLASS(DemoDelegate);

TEST_F(EAGLTest, DemoDelegatePresentsTenRedFramesInTenVirtualTicks)
{
    ASSERT_TRUE(uikit::LaunchApplication("DemoDelegate"));
    auto* demo = static_cast<DemoDelegate*>(UIApplication::sharedApplication()->delegate());
    ASSERT_NE(demo->context, nullptr);
    ASSERT_TRUE(uikit::RunTicks(10));
    CAEAGLLayer* layer = demo->view->eaglLayer();
    EXPECT_EQ(layer->presentedFrameCount(), 10u);
    EXPECT_EQ(uikit::TotalPresentedFrames(), 10u);
    const CAEAGLLayer::Frame& frame = layer->lastPresentedFrame();
    EXPECT_EQ(frame.width, 160);
    EXPECT_EQ(frame.height, 120);
    EXPECT_EQ(demo->framesWithWrongPixels, 0); // every pixel of every frame (255, 0, 0, 255)
    // The clock is virtual: ten ticks of 1/60 s advance it by exactly that, however long the
    // drawing took.
    EXPECT_DOUBLE_EQ(uikit::Now(), 10.0 / 60.0);
}

TEST_F(EAGLTest, ReadbackOfClearedRenderbuffersInBothLayerFormats)
{
    struct Case
    {
        const char* format;
        GLenum storage;
        float r, g, b;
        int expected[4];
        int tolerance;
    } cases[] = {
        {kEAGLColorFormatRGBA8, GL_RGBA8, 1.0f, 0.5f, 0.25f, {255, 128, 64, 255}, 1},
        {kEAGLColorFormatRGB565, GL_RGB565, 1.0f, 0.5f, 0.25f, {255, 130, 66, 255}, 6},
        {kEAGLColorFormatRGB565, GL_RGB565, 0.0f, 1.0f, 0.75f, {0, 255, 189, 255}, 6},
    };
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES2);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    for (const Case& c : cases)
    {
        auto view = makeView(c.format);
        SystemFramebuffer fb;
        ASSERT_TRUE(fb.create(*context, view->eaglLayer())) << c.format;
        EXPECT_EQ(view->eaglLayer()->storageFormat(), c.storage);
        gGL.Viewport(0, 0, 160, 120);
        gGL.ClearColor(c.r, c.g, c.b, 1);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
        const auto& frame = view->eaglLayer()->lastPresentedFrame();
        ASSERT_EQ(frame.width, 160);
        // Checks two opposite corners, (0, 0) and (159, 119), so a clear or a read-back that
        // covered only part of the frame would show.
        for (int corner : {0, 1})
        {
            const uint8_t* p = frame.pixel(corner * 159, corner * 119);
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(p[ch], c.expected[ch], c.tolerance) << c.format << " channel " << ch;
        }
        // The caller's bindings are as they were.
        GLint rb = 0, fbo = 0;
        gGL.GetIntegerv(GL_RENDERBUFFER_BINDING, &rb);
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        EXPECT_EQ(GLuint(rb), fb.renderbuffer);
        EXPECT_EQ(GLuint(fbo), fb.framebuffer);
    }
}

// Pixels of alpha below one (a shadow darkening a whole colour, a blended sprite): an opaque
// layer's frame shows them whole, as the screen does; a layer that is not opaque keeps their alpha.
TEST_F(EAGLTest, AnOpaqueLayersFrameIsShownWholeWhateverItsAlpha)
{
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    // 0.2 x 255 is 51 for colour and alpha alike. The opaque layer's frame replaces the alpha with
    // 255, the other one keeps 51.
    for (const auto& [opaque, alpha] : {std::pair{true, 255}, std::pair{false, 51}})
    {
        auto view = makeView();
        view->eaglLayer()->setOpaque(opaque);
        SystemFramebuffer fb;
        ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
        gGL.Viewport(0, 0, 160, 120);
        gGL.ClearColor(0.2f, 0.2f, 0.2f, 0.2f);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
        const auto& frame = view->eaglLayer()->lastPresentedFrame();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}})
        {
            const uint8_t* p = frame.pixel(x, y);
            // The colour is 51 in both cases: showing the frame whole changes its alpha only and
            // doesn't divide the colour by it.
            EXPECT_EQ(p[0], 51) << "opaque " << opaque;
            EXPECT_EQ(p[3], alpha) << "opaque " << opaque;
        }
    }
}

TEST_F(EAGLTest, PresentedFrameStartsWithTheTopRow)
{
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    gGL.ClearColor(0, 0, 1, 1); // GL's bottom rows blue
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    // A clear obeys the scissor box, so the second one paints only GL rows 60 to 119 and leaves
    // the blue below.
    gGL.Enable(GL_SCISSOR_TEST);
    gGL.Scissor(0, 60, 160, 60); // GL's upper half red
    gGL.ClearColor(1, 0, 0, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    gGL.Disable(GL_SCISSOR_TEST);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    const auto& frame = view->eaglLayer()->lastPresentedFrame();
    // GL counts rows from the bottom and the frame from the top, so the read-back turns the rows
    // round: GL row 119 becomes frame row 0.
    EXPECT_EQ(frame.pixel(10, 0)[0], 255);   // top row: red
    EXPECT_EQ(frame.pixel(10, 119)[2], 255); // bottom row: blue
}

// A layer that reads back late: presenting only counts the frame, and the frame is read when it is
// asked for or before the storage changes; with no context of its share group current, the
// presenting one is made current for the moment.
TEST_F(EAGLTest, LateReadBackGivesThePresentedFrameWhenAskedOrBeforeItsRenderbufferChanges)
{
    // A layer that reads back late, its storage behind a system framebuffer of a current context.
    struct LateLayer
    {
        std::shared_ptr<EAGLContext> context, other;
        std::shared_ptr<GLView> view;
        SystemFramebuffer fb;
        CAEAGLLayer& layer() { return *view->eaglLayer(); }
        // Binds both objects anew on each call, so it doesn't depend on what was bound before it,
        // and draws and presents one frame in a single colour.
        bool present(float r, float g, float b)
        {
            gGL.BindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
            gGL.ClearColor(r, g, b, 1);
            gGL.Clear(GL_COLOR_BUFFER_BIT);
            gGL.BindRenderbuffer(GL_RENDERBUFFER, fb.renderbuffer);
            return context->presentRenderbuffer(GL_RENDERBUFFER);
        }
    };
    auto makeLateLayer = [this](LateLayer& late) {
        late.context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        ASSERT_TRUE(EAGLContext::setCurrentContext(late.context));
        late.view = makeView();
        // Late reading is switched on before the layer gives out its storage, so no present of
        // this layer happens without it.
        late.layer().setReadsBackLate(true);
        ASSERT_TRUE(late.fb.create(*late.context, &late.layer()));
    };
    // Each case puts the thread in another state between the present and the read. The frame that
    // comes out must be the same for all of them.
    struct Case
    {
        const char* when;
        std::function<void(LateLayer&)> between;
    } cases[] = {
        {"asked for at once", [](LateLayer&) {}},
        {"asked for with no context current", [](LateLayer&) { ASSERT_TRUE(EAGLContext::setCurrentContext(nullptr)); }},
        {"asked for from another context of the share group",
         [](LateLayer& late) {
             // The second context is kept in the LateLayer so that it lives on while the frame is
             // read through it.
             late.other = EAGLContext::create(late.context->API(), late.context->sharegroupShared());
             ASSERT_TRUE(EAGLContext::setCurrentContext(late.other));
         }},
        {"the storage given back",
         [](LateLayer& late) {
             gGL.BindRenderbuffer(GL_RENDERBUFFER, late.fb.renderbuffer);
             // Once the storage is given back its pixels are gone, so the frame has to be read
             // before that happens.
             ASSERT_TRUE(late.context->renderbufferStorage(GL_RENDERBUFFER, nullptr));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.when);
        LateLayer late;
        makeLateLayer(late);
        ASSERT_TRUE(late.present(0, 0, 1)); // replaced before anyone asks
        // Two presents without a read between them count as two frames, but only the second can be
        // read: expected are 255, 128 and 0 and not the blue of the first.
        ASSERT_TRUE(late.present(1, 0.5f, 0));
        EXPECT_EQ(late.layer().presentedFrameCount(), 2u);
        c.between(late);
        const CAEAGLLayer::Frame& frame = late.layer().lastPresentedFrame();
        ASSERT_EQ(frame.width, 160);
        ASSERT_EQ(frame.height, 120);
        for (const uint8_t* p : {frame.pixel(0, 0), frame.pixel(159, 119)})
        {
            EXPECT_EQ(p[0], 255);
            EXPECT_NEAR(p[1], 128, 1);
            EXPECT_EQ(p[2], 0);
        }
        // Ends every case with no context current, whichever one its step left behind.
        EAGLContext::setCurrentContext(nullptr);
    }

    // The presenting context gone before anyone asked: the frame read last stays.
    LateLayer late;
    makeLateLayer(late);
    ASSERT_TRUE(late.present(0, 1, 0));
    // This read matters for what follows: it stores the green frame that must still be there at
    // the end.
    EXPECT_EQ(late.layer().lastPresentedFrame().pixel(5, 5)[1], 255);
    ASSERT_TRUE(late.present(1, 0, 0));
    ASSERT_TRUE(EAGLContext::setCurrentContext(nullptr));
    // Drops the context that presented the red frame, with none current to stand in for it. Green
    // at 255 below shows the stored frame, as red would read 0 there; the count still includes the
    // red present.
    late.context.reset();
    EXPECT_EQ(late.layer().presentedFrameCount(), 2u);
    EXPECT_EQ(late.layer().lastPresentedFrame().pixel(5, 5)[1], 255);
}

// Multisampling the way the driver offers it (the GLES 3 core calls): a 4-sample buffer resolved
// by a blit into the layer-backed system framebuffer, then presented.
TEST_F(EAGLTest, MultisampledFrameResolvesIntoTheSystemFramebuffer)
{
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    auto view = makeView();
    SystemFramebuffer system;
    ASSERT_TRUE(system.create(*context, view->eaglLayer()));
    GLuint msaaColor = 0, msaa = 0;
    gGL.GenRenderbuffers(1, &msaaColor);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    // A resolving blit needs the same size and format on both sides, so these match the layer's
    // 160 x 120 storage in RGBA8.
    gGL.RenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, 160, 120);
    gGL.GenFramebuffers(1, &msaa);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, msaa);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    ASSERT_EQ(gGL.CheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    gGL.ClearColor(0, 0, 1, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    // Reading and drawing are bound to different framebuffers for the blit, which averages the
    // four samples into the single-sample buffer.
    gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, msaa);
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, system.framebuffer);
    gGL.BlitFramebuffer(0, 0, 160, 120, 0, 0, 160, 120, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A blit that GL refuses draws nothing and only sets the error flag, so it is asked for here,
    // where the cause is still clear.
    EXPECT_EQ(gGL.GetError(), GLenum(GL_NO_ERROR));
    // The multisampled renderbuffer was the last one bound; the one with the layer's storage must
    // be bound again to be presented.
    gGL.BindRenderbuffer(GL_RENDERBUFFER, system.renderbuffer);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    const uint8_t* p = view->eaglLayer()->lastPresentedFrame().pixel(80, 60);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 255);
}

TEST_F(EAGLTest, TwoContextsInOneShareGroupSeeTheSameRenderbuffer)
{
    auto first = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_NE(first, nullptr);
    // The share group is handed over at creation. The third context gets none and so starts a
    // group of its own.
    auto second = EAGLContext::create(first->API(), first->sharegroupShared());
    auto stranger = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sharegroup(), first->sharegroup());
    EXPECT_NE(stranger->sharegroup(), first->sharegroup());

    auto view = makeView();
    ASSERT_TRUE(EAGLContext::setCurrentContext(first));
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*first, view->eaglLayer()));
    gGL.ClearColor(0, 1, 0, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    // Waits until the first context's clear is complete, so that the second one can't read the
    // buffer before it.
    gGL.Finish();

    // The second context reaches the renderbuffer by name, reads green and can present it.
    ASSERT_TRUE(EAGLContext::setCurrentContext(second));
    EXPECT_TRUE(gGL.IsRenderbuffer(fb.renderbuffer));
    GLuint readFb = 0;
    // Share groups share renderbuffers but not framebuffers, so the second context has to make its
    // own and attach the shared buffer to it.
    gGL.GenFramebuffers(1, &readFb);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, readFb);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.renderbuffer);
    uint8_t pixel[4] = {};
    gGL.ReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[0], 0);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, fb.renderbuffer);
    EXPECT_TRUE(second->presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(view->eaglLayer()->lastPresentedFrame().pixel(0, 0)[1], 255);

    // A context of another share group does not see it.
    ASSERT_TRUE(EAGLContext::setCurrentContext(stranger));
    // Names count only within a share group: the same number means nothing to this context, and so
    // it has nothing to present.
    EXPECT_FALSE(gGL.IsRenderbuffer(fb.renderbuffer));
    EXPECT_FALSE(stranger->presentRenderbuffer(GL_RENDERBUFFER));
}

TEST_F(EAGLTest, ContextsAnswerTheirRequestedApiAndFailWhenUnavailable)
{
    auto es2 = EAGLContext::create(kEAGLRenderingAPIOpenGLES2);
    ASSERT_NE(es2, nullptr);
    EXPECT_EQ(es2->API(), kEAGLRenderingAPIOpenGLES2);
    ASSERT_TRUE(EAGLContext::setCurrentContext(es2));
    EXPECT_NE(es2->driverVersion().find("OpenGL ES"), std::string::npos);
    EXPECT_EQ(EAGLContext::create(kEAGLRenderingAPIOpenGLES1), nullptr);

    // The mask holds one bit for each API value, so this takes away version 3 alone; version 2
    // must still be given out below.
    uikit::SetUnavailableEAGLAPIs(1u << kEAGLRenderingAPIOpenGLES3);
    EXPECT_EQ(EAGLContext::create(kEAGLRenderingAPIOpenGLES3), nullptr);
    EXPECT_NE(EAGLContext::create(kEAGLRenderingAPIOpenGLES2), nullptr);
}

// Atomic because it is raised on the set-up's thread and read on the test's.
std::atomic<int> gSetUpEndings{0};

// The set-up started on a thread of its own (as the player starts it) serves contexts made at the
// same time on other threads: each waits for it and draws. Waiting for the set-up returns once its
// thread has run what it was given to run at its end.
TEST(EGLSetUp, StartedOnItsOwnThreadItServesContextsMadeMeanwhile)
{
    uikit::StartEGLSetUp([] { ++gSetUpEndings; });
    uikit::StartEGLSetUp([] { ++gSetUpEndings; }); // once a process: a second call starts nothing
    // Each thread writes only its own element and the test reads after joining them all, so no
    // lock is needed. An early return leaves false, which counts as a failure.
    std::array<bool, 3> drew{};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < drew.size(); ++i)
        threads.emplace_back([&drew, i] {
            auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
            if (context == nullptr || !EAGLContext::setCurrentContext(context))
                return;
            // A renderbuffer of the context's own, cleared.
            GLuint framebuffer = 0, color = 0;
            gGL.GenFramebuffers(1, &framebuffer);
            gGL.GenRenderbuffers(1, &color);
            gGL.BindRenderbuffer(GL_RENDERBUFFER, color);
            gGL.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
            gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            gGL.ClearColor(0.0F, 0.0F, 1.0F, 1.0F);
            gGL.Clear(GL_COLOR_BUFFER_BIT);
            uint8_t pixel[4] = {};
            gGL.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            // One flag for the whole sequence: any GL error on the way or a wrong pixel fails the
            // thread.
            drew[i] = gGL.GetError() == GL_NO_ERROR && pixel[2] == 255 && pixel[0] == 0;
            gGL.DeleteFramebuffers(1, &framebuffer);
            gGL.DeleteRenderbuffers(1, &color);
            // Releases the context on the thread that made it current, before that thread ends.
            EAGLContext::setCurrentContext(nullptr);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(uikit::IsEGLAvailable());
    for (size_t i = 0; i < drew.size(); ++i)
        EXPECT_TRUE(drew[i]) << "thread " << i;
    // The threads having drawn doesn't prove that the callback has run, since it comes at the very
    // end of the set-up. The count may only be read after this wait.
    uikit::WaitForEGLSetUp();
    EXPECT_EQ(1, gSetUpEndings.load());
}

TEST_F(EAGLTest, OneCurrentContextPerThread)
{
    auto mine = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    auto theirs = EAGLContext::create(kEAGLRenderingAPIOpenGLES3, mine->sharegroupShared());
    ASSERT_TRUE(EAGLContext::setCurrentContext(mine));
    // The results start out as the opposite of what is expected, and seenBefore as a pointer that
    // is not null, so a thread that never wrote them can't pass.
    bool tookMine = true, tookTheirs = false;
    EAGLContext* seenBefore = reinterpret_cast<EAGLContext*>(1);
    std::thread other([&] {
        seenBefore = EAGLContext::currentContext();
        tookMine = EAGLContext::setCurrentContext(mine);
        tookTheirs = EAGLContext::setCurrentContext(theirs);
        // The other thread gives up its own context; the check at the end shows that this left the
        // main thread's untouched.
        EAGLContext::setCurrentContext(nullptr);
    });
    other.join();
    EXPECT_EQ(seenBefore, nullptr);
    EXPECT_FALSE(tookMine); // current on this thread already
    EXPECT_TRUE(tookTheirs);
    EXPECT_EQ(EAGLContext::currentContext(), mine.get());
}

TEST_F(EAGLTest, StorageAndPresentRefuseWhatTheyCannotDo)
{
    // The refusals are met one at a time: each step mends the cause of the one before, so every
    // false has a single reason.
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    auto view = makeView();
    GLuint rb = 0;
    EXPECT_FALSE(context->renderbufferStorage(GL_RENDERBUFFER, view->eaglLayer())); // not current
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    EXPECT_FALSE(context->renderbufferStorage(GL_RENDERBUFFER, view->eaglLayer())); // nothing bound
    gGL.GenRenderbuffers(1, &rb);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, rb);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER)); // no layer storage
    CAEAGLLayer stackLayer;                                      // not shared: presenting could not find it again
    EXPECT_FALSE(context->renderbufferStorage(GL_RENDERBUFFER, &stackLayer));
    ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, view->eaglLayer()));
    EXPECT_EQ(view->eaglLayer()->storageWidth(), 160);
    // Giving the layer's storage to a second renderbuffer takes it from the first.
    GLuint second = 0;
    gGL.GenRenderbuffers(1, &second);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, second);
    // A layer's storage belongs to one renderbuffer at a time. After this the first can no longer
    // be presented, although it was never released itself.
    ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, view->eaglLayer()));
    gGL.BindRenderbuffer(GL_RENDERBUFFER, rb);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
    gGL.BindRenderbuffer(GL_RENDERBUFFER, second);
    ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, nullptr)); // storage given back
    EXPECT_EQ(view->eaglLayer()->storageWidth(), 0);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
    // Every present in this test was refused, and a refused one must not raise either counter.
    EXPECT_EQ(uikit::TotalPresentedFrames(), 0u);
    EXPECT_EQ(view->eaglLayer()->presentedFrameCount(), 0u);
}

TEST_F(EAGLTest, PresentedFramesAreWrittenAsPngFiles)
{
    const std::filesystem::path dir = testfolders::TestPath("frames");
    uikit::SetFrameOutputFolder(dir.string());
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    // Presenting twice without drawing in between still makes two frames, so two files are
    // expected, numbered from 1.
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    uikit::GetImageFileWriter().Flush(); // encoded on the writer's thread
    for (const char* name : {"frame-000001.png", "frame-000002.png"})
    {
        auto image = UIImage::imageWithContentsOfFile((dir / name).string());
        ASSERT_NE(image, nullptr) << name;
        // The files hold pixels, 160 x 120, not the 80 x 60 points of the screen.
        EXPECT_DOUBLE_EQ(image->size().width, 160);
        EXPECT_DOUBLE_EQ(image->size().height, 120);
    }
}

TEST_F(EAGLTest, FunctionTableCountsCallsAndFakesDriverStrings)
{
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    // Kept as a string of its own to compare with the answer after the renderer's name has been
    // replaced: only the string asked for may change.
    const std::string realVersion = reinterpret_cast<const char*>(gGL.GetString(GL_VERSION));
    SetGLStringOverride(GL_RENDERER, "Kesto Test GPU");
    SetGLCallCounting(true);
    // Reset after counting is switched on, so the counts below start here.
    ResetGLCallCounts();
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_STREQ(reinterpret_cast<const char*>(gGL.GetString(GL_RENDERER)), "Kesto Test GPU");
    EXPECT_EQ(reinterpret_cast<const char*>(gGL.GetString(GL_VERSION)), realVersion);
    EXPECT_EQ(GetGLCallCount(kGL_Clear), 2u);
    // Two calls, one for each string. The replaced answer counts as well, although its text
    // doesn't come from the driver.
    EXPECT_EQ(GetGLCallCount(kGL_GetString), 2u);
    EXPECT_EQ(GetGLCallCount(kGL_DrawArrays), 0u);
    SetGLCallCounting(false);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    // Still 2: the third clear ran with counting off, and switching it off keeps the counts.
    EXPECT_EQ(GetGLCallCount(kGL_Clear), 2u);
    RestoreGLFunctions();
    EXPECT_STRNE(reinterpret_cast<const char*>(gGL.GetString(GL_RENDERER)), "Kesto Test GPU");
    // Compares the pointers themselves: after restoring, the entry is the driver's own function
    // with no wrapper before it.
    EXPECT_EQ(gGL.Clear, GetDriverGLFunctions().Clear);
}
TEST_F(EAGLTest, DrawingTimingTimesOnlyTheDriversDrawingAndRestoresTheTable)
{
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    // A copy of the whole table, to tell by their pointers which entries timing replaces and
    // whether all of these come back.
    const GLFunctions before = gGL;
    SetGLDrawingTiming(true);
    EXPECT_NE(gGL.Clear, before.Clear);
    EXPECT_EQ(gGL.Viewport, before.Viewport) << "state calls are the caller's own work";
    const double start = GetGLDrawingSeconds();
    const uint64_t callsBefore = GetGLDrawingCalls();
    for (int i = 0; i < 50; ++i)
    {
        gGL.Viewport(0, 0, 4, 4);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        gGL.Finish();
    }
    const double timed = GetGLDrawingSeconds() - start;
    EXPECT_GT(timed, 0.0);
    // 50 rounds of one clear and one finish make 100; the 50 viewport calls would make it 150 if
    // they counted.
    EXPECT_EQ(GetGLDrawingCalls() - callsBefore, 100u) << "the clears and finishes, not the viewports";
    SetGLDrawingTiming(false);
    EXPECT_EQ(gGL.Clear, before.Clear);
    EXPECT_EQ(gGL.Finish, before.Finish);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    gGL.Finish();
    // Exact equality is right here: with nothing added to the total, the same subtraction gives
    // the same number.
    EXPECT_EQ(GetGLDrawingSeconds() - start, timed) << "untimed once off";
    EXPECT_EQ(GetGLDrawingCalls() - callsBefore, 100u) << "uncounted once off";
}

// Drawing left undone: the clears are timed and counted but leave the pixels as they were, while
// the state calls between them still reach the driver; once off, the driver draws again with the
// state it was given meanwhile. Left undone without timing changes nothing.
TEST_F(EAGLTest, DrawingLeftUndoneSkipsOnlyTheCallsThatMakePixels)
{
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    // Reads straight from the framebuffer, without a present. Reading must still work while
    // drawing is left undone, or the check in the middle would say nothing.
    auto pixel = [] {
        uint8_t rgba[4] = {};
        gGL.ReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    gGL.ClearColor(0, 1, 0, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    // Green is the known starting point: a later clear that is left undone must leave exactly
    // this.
    EXPECT_EQ(pixel(), (std::array<int, 3>{0, 255, 0}));

    SetGLDrawingTiming(true);
    SetGLDrawingLeftUndone(true);
    const uint64_t callsBefore = GetGLDrawingCalls();
    gGL.ClearColor(1, 0, 0, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    gGL.Finish();
    // The clear and the finish make 2. The difference is taken before the pixel is read, so the
    // read can't affect it.
    EXPECT_EQ(GetGLDrawingCalls() - callsBefore, 2u) << "the clear is still timed and counted";
    EXPECT_EQ(pixel(), (std::array<int, 3>{0, 255, 0})) << "the clear left undone";
    SetGLDrawingLeftUndone(false);
    // No colour is set anew, so red can only come from the call made while drawing was left
    // undone.
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixel(), (std::array<int, 3>{255, 0, 0})) << "the clear colour set meanwhile reached the driver";
    SetGLDrawingTiming(false);

    // Timing is off by now. The switch alone must not stop the clear, so blue has to appear.
    SetGLDrawingLeftUndone(true);
    gGL.ClearColor(0, 0, 1, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    SetGLDrawingLeftUndone(false);
    EXPECT_EQ(pixel(), (std::array<int, 3>{0, 0, 255})) << "untimed calls are never left undone";
}
// Frames that will not be written, not drawn: with every second frame written, the unwritten
// one's clear of the layer's framebuffer never reaches the driver (the call is still counted, and
// its state still set), while an offscreen texture target is drawn as ever; the written frames
// and, once drawing is back on, every frame show their drawing.
TEST_F(EAGLTest, UnwrittenFramesAreNotDrawnOnTheLayerWhileOffscreenTargetsAre)
{
    uikit::SetFrameOutputFolder(testfolders::TestPath("frames"));
    uikit::SetFrameOutputEvery(2);
    // Frames 1 and 3 are written and frames 2 and 4 are not; with this off, the draws of frame 2
    // to the layer are skipped.
    uikit::SetUnwrittenFramesDrawn(false);
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    LoadGLFunctions(); // as the engine's device does once its context is current: the skip stays
    SetGLCallCounting(true);
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    GLuint texture = 0, offscreen = 0;
    gGL.GenTextures(1, &texture);
    gGL.BindTexture(GL_TEXTURE_2D, texture);
    // Null data reserves the 4 x 4 texture without filling it; the clears below give it its
    // colours.
    gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gGL.GenFramebuffers(1, &offscreen);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, offscreen);
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(gGL.CheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    // Leaves the framebuffer it read from bound, so `present` binds each of its targets itself.
    auto pixelOf = [](GLuint framebuffer) {
        gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        uint8_t rgba[4] = {};
        gGL.ReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    // One frame: the offscreen target cleared to `offscreenColour`, the layer to `colour`, presented;
    // the presented frame's pixel.
    auto present = [&](std::array<float, 3> offscreenColour, std::array<float, 3> colour) {
        gGL.BindFramebuffer(GL_FRAMEBUFFER, offscreen);
        gGL.ClearColor(offscreenColour[0], offscreenColour[1], offscreenColour[2], 1);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
        gGL.ClearColor(colour[0], colour[1], colour[2], 1);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, fb.renderbuffer);
        EXPECT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    };
    // Only for frames that are drawn: reading a skipped one ends the program, which is why frame 2
    // goes through `present` alone.
    auto frame = [&](std::array<float, 3> offscreenColour, std::array<float, 3> colour) {
        present(offscreenColour, colour);
        const uint8_t* p = view->eaglLayer()->lastPresentedFrame().pixel(3, 3);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};

    ResetGLCallCounts();
    EXPECT_EQ(frame({0, 0, 1}, {1, 0, 0}), red) << "frame 1 is written";
    present({0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(pixelOf(fb.framebuffer), red) << "frame 2 is not: the layer's renderbuffer keeps frame 1's pixels";
    EXPECT_EQ(pixelOf(offscreen), green) << "the offscreen target is drawn in an unwritten frame too";
    // The death check runs its statement in a child process, so the program ending there leaves
    // this test's context and frame count as they were.
    EXPECT_DEATH(view->eaglLayer()->lastPresentedFrame(), "whose draws were skipped was read")
        << "frame 2 was never drawn: reading it is the caller's fault";
    // Two frames of two clears each make 4, although only three of them were carried out.
    EXPECT_EQ(GetGLCallCount(kGL_Clear), 4u) << "the skipped clear is still counted";
    EXPECT_EQ(frame({1, 0, 0}, {0, 0, 1}), blue) << "frame 3 is written";
    uikit::SetUnwrittenFramesDrawn(true);
    EXPECT_EQ(frame({0, 0, 1}, {0, 1, 0}), green) << "frame 4, unwritten, is drawn again";
    SetGLCallCounting(false);
    gGL.DeleteFramebuffers(1, &offscreen);
    gGL.DeleteTextures(1, &texture);
}

// A frame asked for as a file of its own is drawn and written while unwritten frames are not drawn
// and no frame folder is set (a screen's picture on the virtual clock): frame 3's file holds its
// colour, the frames around it stay undrawn, and a number already presented writes nothing.
TEST_F(EAGLTest, AFrameAskedForAsAFileIsDrawnAndWrittenWhileOthersAreSkipped)
{
    uikit::SetUnwrittenFramesDrawn(false);
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    LoadGLFunctions();
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    const std::string picture = testfolders::TestPath("screen.png");
    const std::string late = testfolders::TestPath("late.png");
    // Frames are numbered by the process-wide total, so the test counts from where that stands:
    // first + 3 is the third present from here.
    const uint64_t first = uikit::TotalPresentedFrames();
    uikit::WriteFrameFile(first + 3, picture);
    auto present = [&](std::array<float, 3> colour) {
        gGL.BindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
        gGL.ClearColor(colour[0], colour[1], colour[2], 1);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, fb.renderbuffer);
        EXPECT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    };
    present({1, 0, 0});
    present({0, 1, 0});
    // Asks for the frame presented two steps ago. Its number won't come again, so the request must
    // not stay behind and catch a later frame.
    uikit::WriteFrameFile(first + 1, late); // already presented: nothing
    present({0, 0, 1});
    const uint8_t* p = view->eaglLayer()->lastPresentedFrame().pixel(3, 3);
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0, 0, 255})) << "frame 3 is drawn";
    present({1, 1, 1});
    EXPECT_DEATH(view->eaglLayer()->lastPresentedFrame(), "whose draws were skipped was read") << "frame 4 is not";
    // The picture is encoded on the writer's thread. Without this wait the file might not be there
    // yet, and the absence of the late one below would prove nothing.
    uikit::GetImageFileWriter().Flush();
    const PNGPixels file = ReadPNGFile(picture);
    ASSERT_EQ(file.width, view->eaglLayer()->storageWidth());
    ASSERT_EQ(file.height, view->eaglLayer()->storageHeight());
    // The colour of frame 3 alone: red or green would mean that the file held one of the frames
    // before it.
    EXPECT_EQ((std::array<int, 3>{file.at(3, 3)[0], file.at(3, 3)[1], file.at(3, 3)[2]}),
              (std::array<int, 3>{0, 0, 255}));
    EXPECT_FALSE(std::filesystem::exists(late));
}

// A program that draws only the frames it reads: a read of an undrawn frame calls the redraw, which
// presents one more frame asked to be drawn (DrawFrame) that is read in its place, and a second read
// of it redraws nothing. A redraw whose frame stays undrawn (its number already presented) ends the
// program, and so does a read made while the redraw runs.
TEST_F(EAGLTest, AReadOfAnUndrawnFrameReadsTheDrawnFrameItsRedrawPresents)
{
    uikit::SetUnwrittenFramesDrawn(false);
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context));
    LoadGLFunctions();
    auto view = makeView();
    SystemFramebuffer fb;
    ASSERT_TRUE(fb.create(*context, view->eaglLayer()));
    auto present = [&](std::array<float, 3> colour) {
        gGL.BindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
        gGL.ClearColor(colour[0], colour[1], colour[2], 1);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, fb.renderbuffer);
        EXPECT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    };
    // Goes through lastPresentedFrame, which is what sets off the redraw when the last frame was
    // skipped.
    auto read = [&] {
        const uint8_t* p = view->eaglLayer()->lastPresentedFrame().pixel(3, 3);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const uint64_t first = uikit::TotalPresentedFrames();
    int redraws = 0;
    uikit::SetUndrawnFrameRedraw([&] {
        ++redraws;
        // The total counts the frames already presented, so adding one names the frame that the
        // next line presents. It must be asked for before the present, or that frame would be
        // skipped too.
        uikit::DrawFrame(uikit::TotalPresentedFrames() + 1);
        present({0, 1, 0});
        return true;
    });
    present({1, 0, 0});
    EXPECT_EQ(read(), (std::array<int, 3>{0, 255, 0})) << "the redraw's frame is read";
    EXPECT_EQ(read(), (std::array<int, 3>{0, 255, 0}));
    // The second read finds a frame that was drawn, so the redraw isn't run again.
    EXPECT_EQ(redraws, 1) << "a drawn frame is read as it is";
    // Two presents: the skipped red one and the green one made by the redraw, which counts like
    // any other frame.
    EXPECT_EQ(uikit::TotalPresentedFrames(), first + 2);

    present({0, 0, 1});
    uikit::SetUndrawnFrameRedraw([&] {
        // Names the last frame presented and not the next, so the white one is skipped as well and
        // the read still has nothing to show.
        uikit::DrawFrame(uikit::TotalPresentedFrames()); // already presented: nothing
        present({1, 1, 1});
        return true;
    });
    EXPECT_DEATH(read(), "no drawn frame of the layer could be presented");
    // This redraw reads the layer itself while it is being run for a read. That inner read must
    // end the program instead of calling the redraw again without end. The earlier death check ran
    // in a child process, so the skipped blue frame is still the last one here.
    uikit::SetUndrawnFrameRedraw([&] { return view->eaglLayer()->lastPresentedFrame().width > 0; });
    EXPECT_DEATH(read(), "whose draws were skipped was read");
}

} // namespace
