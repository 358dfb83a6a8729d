// An empty scene driven by the shell for 600 display-link ticks at 160 x 120 pixels on the
// virtual clock: each tick clears the layer-backed system framebuffer and presents it (read back).
// The baseline does the same GL work in a plain loop without the shell, so the ratio shows what
// the run loop, display link and EAGL layer add. The goal is well under 5 s per run on llvmpipe
// ("seconds_per_run", at most 5).
// Run with LIBGL_ALWAYS_SOFTWARE=1 EGL_PLATFORM=surfaceless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
constexpr int kTicks = 600;

Class* EAGLLayerClass(Class*)
{
    return CAEAGLLayer::StaticClass();
}

class BenchGLView : public UIView
{
public:
    static Class* StaticClass()
    {
        static Class* cls = [] {
            Class* c = Class::registerClass("BenchGLView", UIView::StaticClass(), ObjcFactoryFor<BenchGLView>());
            c->addClassMethod("layerClass", &EAGLLayerClass);
            return c;
        }();
        return cls;
    }
    Class* getClass() const override { return StaticClass(); }
    using UIView::UIView;
};

class EmptySceneDelegate : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(EmptySceneDelegate, UIApplicationDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const NSDictionary&) override
    {
        view = std::make_shared<BenchGLView>(UIScreen::mainScreen()->bounds());
        view->setContentScaleFactor(UIScreen::mainScreen()->scale());
        context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        if (!context || !EAGLContext::setCurrentContext(context))
            return false;
        gGL.GenRenderbuffers(1, &renderbuffer);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        context->renderbufferStorage(GL_RENDERBUFFER, static_cast<CAEAGLLayer*>(view->layer()));
        gGL.GenFramebuffers(1, &framebuffer);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        // The frame driver's shape: the tick pauses the link and repaints from the main queue.
        link = CADisplayLink::displayLinkWithTarget([this](CADisplayLink& l) {
            l.setPaused(true);
            DispatchAsyncMain([this] {
                gGL.ClearColor(0, 0, 0, 1);
                gGL.Clear(GL_COLOR_BUFFER_BIT);
                context->presentRenderbuffer(GL_RENDERBUFFER);
                link->setPaused(false);
            });
        });
        link->addToRunLoop(NSRunLoop::mainRunLoop(), NSRunLoopCommonModes);
        return true;
    }
    std::shared_ptr<BenchGLView> view;
    std::shared_ptr<EAGLContext> context;
    std::shared_ptr<CADisplayLink> link;
    GLuint renderbuffer = 0, framebuffer = 0;
};
KESTO_REGISTER_CLASS(EmptySceneDelegate);

uikit::DeviceProfile SmallScreen()
{
    uikit::DeviceProfile profile;
    profile.screen = uikit::ScreenProfile{160, 120, 1, 1};
    return profile;
}

// Baseline: the same clear and 160 x 120 read-back, 600 times, straight on the driver.
// Answers the seconds it took, or a negative value without EGL.
double BaselineClearAndReadBack600()
{
    uikit::ResetShell(SmallScreen());
    auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    if (!context || !EAGLContext::setCurrentContext(context))
        return -1.0;
    GLuint rb = 0, fb = 0;
    gGL.GenRenderbuffers(1, &rb);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, rb);
    gGL.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 160, 120);
    gGL.GenFramebuffers(1, &fb);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, fb);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
    std::vector<uint8_t> pixels(160 * 120 * 4);
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kTicks; ++i)
    {
        gGL.ClearColor(0, 0, 0, 1);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        gGL.ReadPixels(0, 0, 160, 120, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    context.reset();
    uikit::ResetShell();
    return seconds;
}

void BM_ShellEmptyScene600Ticks(benchmark::State& state)
{
    BaselineClearAndReadBack600(); // warms the driver up
    const double baseline = BaselineClearAndReadBack600();
    if (baseline < 0)
    {
        state.SkipWithError("no EGL context");
        return;
    }
    double shellSeconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        uikit::ResetShell(SmallScreen());
        if (!uikit::LaunchApplication("EmptySceneDelegate"))
        {
            state.SkipWithError("no EGL context");
            return;
        }
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        uikit::RunTicks(kTicks);
        shellSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        if (uikit::TotalPresentedFrames() != kTicks)
            state.SkipWithError("not every tick presented a frame");
        uikit::ResetShell();
        state.ResumeTiming();
    }
    const double perRun = shellSeconds / static_cast<double>(state.iterations());
    ReportGoal(state, "seconds_per_run", perRun, Goal::AtMost, 5);
    state.counters["ratio_to_plain_gl"] = perRun / baseline;
}
BENCHMARK(BM_ShellEmptyScene600Ticks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
