// Uploading a power-of-two texture hands the stored pixels to the device as they are: no scaled
// or padded copy, so the upload allocates nothing. The device here takes the calls and keeps
// nothing, as a driver would own its copy.
// - heap_calls_per_upload: malloc/calloc/realloc calls of the process per upload (expected 0).
// - engine_allocations_per_upload: calls of the engine's malloc_internal and realloc_internal
//   (KESTO_MALLOC and friends, wrapped with -Wl,--wrap to count them) per upload (expected 0).
#include <atomic>

#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"

std::atomic<long> gEngineAllocationCalls{0};

extern "C"
{
    void* __real__Z15malloc_internalmm10MemLabelIdiPKci(size_t size, size_t align, MemLabelId label, int options,
                                                        const char* file, int line);
    void* __wrap__Z15malloc_internalmm10MemLabelIdiPKci(size_t size, size_t align, MemLabelId label, int options,
                                                        const char* file, int line)
    {
        gEngineAllocationCalls.fetch_add(1, std::memory_order_relaxed);
        return __real__Z15malloc_internalmm10MemLabelIdiPKci(size, align, label, options, file, line);
    }
    void* __real__Z16realloc_internalPvmm10MemLabelIdiPKci(void* p, size_t size, size_t align, MemLabelId label,
                                                           int options, const char* file, int line);
    void* __wrap__Z16realloc_internalPvmm10MemLabelIdiPKci(void* p, size_t size, size_t align, MemLabelId label,
                                                           int options, const char* file, int line)
    {
        gEngineAllocationCalls.fetch_add(1, std::memory_order_relaxed);
        return __real__Z16realloc_internalPvmm10MemLabelIdiPKci(p, size, align, label, options, file, line);
    }
}

namespace
{
class DriverLikeDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID, TextureDimension, unsigned char* srcData, int srcSize, int, int, unsigned, int,
                         unsigned, int, TextureUsageMode, TextureColorSpace) override
    {
        benchmark::DoNotOptimize(srcData);
        benchmark::DoNotOptimize(srcSize);
    }
    void SetTextureParams(TextureID, TextureDimension, TextureFilterMode, TextureWrapMode, int, bool,
                          TextureColorSpace) override
    {
    }
};

DriverLikeDevice* sDevice = nullptr;

void BM_PowerOfTwoUploadAllocatesNothing(benchmark::State& state)
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    DriverLikeDevice device;
    sDevice = &device;
    Texture::SetDeviceSource([]() -> GfxDevice* { return sDevice; });
    Texture::ResetGlobalStateForTests();
    const int side = IsBenchmarkSmokeRun() ? 16 : 256;
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID));
    if (!texture->InitTexture(side, side, kTexFormatRGBA32, Texture2D::kMipmapMask))
    {
        state.SkipWithError("InitTexture refused a power-of-two RGBA32 texture");
        return;
    }
    texture->UploadTexture(false); // the first upload may set up the device's id tables

    long uploads = 0;
    const long heapBefore = gProcessHeapCalls.load();
    const long engineBefore = gEngineAllocationCalls.load();
    for (auto _ : state)
    {
        texture->UploadTexture(false);
        ++uploads;
    }
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    const long engineAllocations = gEngineAllocationCalls.load() - engineBefore;
    ReportGoal(state, "heap_calls_per_upload", double(heapCalls) / double(uploads), Goal::AtMost, 0);
    ReportGoal(state, "engine_allocations_per_upload", double(engineAllocations) / double(uploads), Goal::AtMost, 0);

    DestroySingleObject(texture);
    Texture::SetDeviceSource(nullptr);
    Texture::ResetGlobalStateForTests();
    sDevice = nullptr;
}
BENCHMARK(BM_PowerOfTwoUploadAllocatesNothing);
} // namespace
