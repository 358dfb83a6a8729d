// Camera frames: reading a 1280 × 720 frame to memory (rows bottom-up) against one memcpy of its
// bytes (read_over_memcpy, goal at most 2); sampling a frame into a texture through the texture
// cache, which costs one texture upload and no heap call once the first frame made the cache's
// texture (uploads_per_frame, goal 1; heap_calls_per_frame, goal 0: the GL driver's own heap calls
// are counted apart as driver_heap_calls_per_frame); and the time per pixel of sampling 1280 × 720
// against 640 × 480 frames (per_pixel_720_over_480, goal at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CMVideoSampling.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// A running total that is never reset; a benchmark reads it before and after its loop and uses the
// difference.
long gUploads = 0;
decltype(gGL.TexImage2D) gDriverTexImage2D = nullptr;
decltype(gGL.TexSubImage2D) gDriverTexSubImage2D = nullptr;

// Stands in for gGL.TexImage2D while a GLWorld lives, so its signature and calling convention must
// match that entry. The call is passed on unchanged, so the upload still happens.
void GL_APIENTRY CountTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                                 GLenum format, GLenum type, const void* pixels)
{
    ++gUploads;
    gDriverTexImage2D(target, level, internal, w, h, border, format, type, pixels);
}
void GL_APIENTRY CountTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                                    GLenum type, const void* pixels)
{
    ++gUploads;
    gDriverTexSubImage2D(target, level, x, y, w, h, format, type, pixels);
}

// A GL context current on this thread, the uploads counted, for the benchmark's scope.
struct GLWorld
{
    // The driver's entries are saved before they are replaced, because the counting functions call
    // whatever was saved. So only one GLWorld may live at a time: a second would save the counting
    // functions, which would then call themselves without end.
    GLWorld()
    {
        uikit::ResetShell();
        context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        EAGLContext::setCurrentContext(context);
        gDriverTexImage2D = gGL.TexImage2D;
        gDriverTexSubImage2D = gGL.TexSubImage2D;
        gGL.TexImage2D = &CountTexImage2D;
        gGL.TexSubImage2D = &CountTexSubImage2D;
    }
    ~GLWorld()
    {
        gGL.TexImage2D = gDriverTexImage2D;
        gGL.TexSubImage2D = gDriverTexSubImage2D;
        EAGLContext::setCurrentContext(nullptr);
        context.reset();
        uikit::ResetShell();
    }
    std::shared_ptr<EAGLContext> context;
};

// The caller owns the returned sample and must CFRelease it. The local reference to the pixel
// buffer is released here because the sample retains the buffer.
CMSampleBufferRef MakeSample(int width, int height)
{
    CVPixelBufferRef buffer = nullptr;
    CVPixelBufferCreate(width, height, kCVPixelFormatType_32BGRA, {}, &buffer);
    for (size_t i = 0; i < buffer->bytes.size(); ++i)
        buffer->bytes[i] = uint8_t(i * 7);
    CMSampleBufferRef sample = CMSampleBufferCreateForImageBuffer(buffer, CMTimeMake(0, 1));
    CFRelease(buffer);
    return sample;
}

// Returns the total for all repeats, not the mean; callers compare totals made with equal repeat
// counts, so the count cancels in the ratio.
double SecondsOf(const std::function<void()>& work, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CameraReadToMemory(benchmark::State& state)
{
    GLWorld gl;
    uikit::VirtualCamera camera;
    camera.name = "Back Camera";
    uikit::AddVirtualCamera(camera);
    void* capture = KestoInitCameraCapture(0, 1280, 720, 30, nullptr);
    if (capture == nullptr)
    {
        state.SkipWithError("no capture");
        return;
    }
    KestoStartCameraCapture(capture);
    uikit::PushCameraFrame(0, uikit::SolidCameraFrame(1280, 720, 1, 2, 3));
    // One turn of the main run loop gives the pushed frame its chance to reach the capture; the
    // extents check below shows whether it did.
    NSRunLoop::mainRunLoop().runOnce();
    int width = 0, height = 0;
    KestoCameraCaptureExtents(capture, &width, &height);
    if (width != 1280 || height != 720)
    {
        state.SkipWithError("the capture took no frame");
        KestoStopCameraCapture(capture);
        return;
    }
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::vector<uint8_t> source(bytes, 5), out(bytes), copy(bytes);
    double read = 0, baseline = 0;
    for (auto _ : state)
    {
        // Both sides run 20 times within the same iteration, so a change in the machine's speed
        // tends to affect both, and the two totals can be divided directly.
        read += SecondsOf([&] { KestoCameraCaptureReadToMemory(capture, out.data(), width, height); }, 20);
        baseline += SecondsOf([&] { std::memcpy(copy.data(), source.data(), bytes); }, 20);
        // Nothing reads the copied bytes, so without these barriers the compiler could drop the
        // memcpy and leave the baseline near zero.
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    ReportGoal(state, "read_over_memcpy", baseline > 0 ? read / baseline : 0.0, Goal::AtMost, 2);
    KestoStopCameraCapture(capture);
}
BENCHMARK(BM_CameraReadToMemory)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SampledFrameCost(benchmark::State& state)
{
    GLWorld gl;
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    CMSampleBufferRef sample = MakeSample(640, 480);
    uint64_t width = 0, height = 0;
    CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height); // the first makes the texture
    gSortHeapCallers = true;
    long frames = 0;
    // The counts are read after the first sample, so the calls that create the texture are in none
    // of the differences.
    const long uploadsBefore = gUploads;
    const long heapBefore = gProcessHeapCalls.load();
    const long driverBefore = gGLDriverHeapCalls.load();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height));
        ++frames;
    }
    const long driver = gGLDriverHeapCalls.load() - driverBefore;
    // The process count includes the driver's calls, so they are taken off: 150 process calls with
    // 150 from the driver leave 0.
    const long heap = gProcessHeapCalls.load() - heapBefore - driver;
    gSortHeapCallers = false;
    ReportGoal(state, "uploads_per_frame", double(gUploads - uploadsBefore) / double(frames), Goal::Exactly, 1);
    ReportGoal(state, "heap_calls_per_frame", double(heap) / double(frames), Goal::AtMost, 0);
    state.counters["driver_heap_calls_per_frame"] = double(driver) / double(frames);
    // gl was declared first and so is destroyed last; its context is still current while the
    // sampling state is torn down.
    CMVideoSampling_Uninitialize(&sampling);
    CFRelease(sample);
}
BENCHMARK(BM_SampledFrameCost)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_SamplingTimePerPixel(benchmark::State& state)
{
    GLWorld gl;
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    CMSampleBufferRef large = MakeSample(1280, 720);
    CMSampleBufferRef small = MakeSample(640, 480);
    uint64_t width = 0, height = 0;
    double largeSeconds = 0, smallSeconds = 0;
    // Finish blocks until the GL has carried out the commands; without it the timing could cover
    // little more than handing them over.
    auto sampleAndWait = [&](CMSampleBufferRef sample) {
        CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height);
        gGL.Finish();
    };
    for (auto _ : state)
    {
        // Each size first makes its texture again (the cache's texture takes the new size).
        sampleAndWait(large);
        largeSeconds += SecondsOf([&] { sampleAndWait(large); }, 10);
        sampleAndWait(small);
        smallSeconds += SecondsOf([&] { sampleAndWait(small); }, 10);
    }
    // Each total covers 10 samples per iteration, so dividing by one frame's pixels leaves a
    // factor common to both. The large frame has 921,600 pixels against 307,200, three times as
    // many: a total three times the small one gives 1, and the goal allows up to 4.5 times.
    const double perLarge = largeSeconds / (1280.0 * 720.0);
    const double perSmall = smallSeconds / (640.0 * 480.0);
    ReportGoal(state, "per_pixel_720_over_480", perSmall > 0 ? perLarge / perSmall : 0.0, Goal::AtMost, 1.5);
    CMVideoSampling_Uninitialize(&sampling);
    CFRelease(large);
    CFRelease(small);
}
BENCHMARK(BM_SamplingTimePerPixel)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
