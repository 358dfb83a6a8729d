// OpenGL ES texture uploads on the no-op GL table: what the upload adds to the pixel work.
// - upload_vs_blit: an ARGB32 1,024² mip chain uploaded (converted into RGBA32 on the way) against
//   BlitImage of the same levels into RGBA32 in the same run; close to 1 (at most 1.2), as the upload adds only
//   bookkeeping to the conversion.
// - conversion_buffers_per_upload: heap calls of a converting (ARGB32) upload minus those of the
//   same upload in a native format (RGBA32), so the bookkeeping both share drops out, divided by
//   the heap calls of one buffer of level 0's size (expected 1: one conversion buffer for all
//   levels, and for all faces of a cube map). Levels of 1,024² are large enough for the engine's
//   allocator to take them from the system heap, where they are counted; the smoke run's small
//   textures count nothing.
// - pvrtc_upload_vs_decompress: a 2.0 PVRTC_RGB4 upload of a 512² mip chain on a GPU without
//   PVRTC (decoded on the CPU) against DecompressNativeTextureFormat of the same levels; close to
//   1 (at most 1.2), as the upload adds only bookkeeping to the decoding.
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/GfxDevice/opengles30/TexturesGLES30.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Utilities/LogAssert.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// The conversion warning each upload prints is not what is measured.
bool SwallowLog(LogType, const char*, va_list)
{
    return true;
}

GLuint s_NextTextureName = 1;
void GL_APIENTRY NamedGenTextures(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        names[i] = s_NextTextureName++;
}

// The no-op table with texture names handed out, and the log quiet, while alive.
struct QuietNoOpGL
{
    LogEntryHandler previous = GetLogEntryHandler();
    QuietNoOpGL()
    {
        SetGLNoOpFunctions();
        gGL.GenTextures = &NamedGenTextures;
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        // Levels above the maximum size would be dropped, not uploaded.
        gGraphicsCaps.maxTextureSize = 4096;
        SetLogEntryHandler(&SwallowLog);
    }
    ~QuietNoOpGL()
    {
        SetLogEntryHandler(previous);
        RestoreGLFunctions();
    }
};

int LevelCount(int side)
{
    int levels = 1;
    while ((side >> (levels - 1)) > 1)
        ++levels;
    return levels;
}

size_t ChainBytes(TextureFormat format, int side, int levels)
{
    size_t bytes = 0;
    for (int level = 0; level < levels; ++level)
        bytes += CalculateImageSize(std::max(side >> level, 1), std::max(side >> level, 1), format);
    return bytes;
}

// A square mip chain of the format, filled with a byte pattern standing for any texture.
struct MipChain
{
    TextureFormat format;
    int side;
    int levels;
    std::vector<uint8_t> bytes;

    MipChain(TextureFormat f, int s) : format(f), side(s), levels(LevelCount(s)), bytes(ChainBytes(f, s, levels))
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 131 + 17);
    }
};

// The upload of the chain against repeats × the per-level work the upload wraps
// (perLevel(level bytes, level side) for every level), both in the same run.
template <class Upload, class PerLevel>
double UploadAgainstLevelWork(const MipChain& chain, int repeats, Upload&& upload, PerLevel&& perLevel)
{
    return MeasureAgainstBaseline(
               upload,
               [&] {
                   for (int r = 0; r < repeats; ++r)
                   {
                       const uint8_t* level = chain.bytes.data();
                       for (int l = 0; l < chain.levels; ++l)
                       {
                           const int s = std::max(chain.side >> l, 1);
                           perLevel(level, s);
                           level += CalculateImageSize(s, s, chain.format);
                       }
                   }
               },
               1, repeats)
        .ratio;
}

// Process heap calls per call of upload(format), over count calls after one warm-up call.
template <class Upload> double HeapCallsPerUpload(Upload&& upload, TextureFormat format, int count)
{
    upload(format);
    const long before = gProcessHeapCalls.load();
    for (int i = 0; i < count; ++i)
        upload(format);
    return double(gProcessHeapCalls.load() - before) / double(count);
}

// Conversion buffers per ARGB32 upload: the heap calls it makes beyond the RGBA32 upload, in units
// of the heap calls one buffer of level 0's size costs; 0 when such a buffer costs none.
template <class Upload> double ConversionBuffersPerUpload(Upload&& upload, int side, int count)
{
    const double extra =
        HeapCallsPerUpload(upload, kTexFormatARGB32, count) - HeapCallsPerUpload(upload, kTexFormatRGBA32, count);
    const double perBuffer = HeapCallsPerUpload(
        [side](TextureFormat) {
            std::vector<uint8_t> buffer(size_t(side) * size_t(side) * 4);
            benchmark::DoNotOptimize(buffer.data());
        },
        kTexFormatRGBA32, count);
    return perBuffer > 0.0 ? extra / perBuffer : 0.0;
}

void BM_ARGB32ChainUploadAgainstBlit(benchmark::State& state)
{
    QuietNoOpGL gl;
    const MipChain chain(kTexFormatARGB32, IsBenchmarkSmokeRun() ? 64 : 1024);
    std::vector<uint8_t> converted(size_t(chain.side) * chain.side * 4);
    const TextureID texture(1000);
    const int repeats = IsBenchmarkSmokeRun() ? 2 : 20;
    auto upload = [&](TextureFormat format) {
        UploadTexture2DGLES3(texture, kTexDim2D, chain.bytes.data(), chain.side, chain.side, format, chain.levels, 0, 0,
                             kTexColorSpaceLinear);
    };
    double ratio = 0.0;
    for (auto _ : state)
        ratio = UploadAgainstLevelWork(
            chain, repeats, [&] { upload(kTexFormatARGB32); },
            [&](const uint8_t* level, int s) {
                ImageReference from(s, s, s * 4, kTexFormatARGB32, const_cast<uint8_t*>(level));
                ImageReference to(s, s, s * 4, kTexFormatRGBA32, converted.data());
                to.BlitImage(from, ImageReference::kBlitCopy);
                benchmark::DoNotOptimize(converted.data());
            });
    ReportGoal(state, "upload_vs_blit", ratio, Goal::AtMost, 1.2);
    ReportGoal(state, "conversion_buffers_per_upload", ConversionBuffersPerUpload(upload, chain.side, repeats),
               Goal::Exactly, 1);
    TextureIdMap::RemoveTexture(texture);
}
BENCHMARK(BM_ARGB32ChainUploadAgainstBlit)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ARGB32CubeUploadTakesOneBuffer(benchmark::State& state)
{
    QuietNoOpGL gl;
    const int side = IsBenchmarkSmokeRun() ? 16 : 1024;
    const int levels = LevelCount(side);
    const size_t faceBytes = ChainBytes(kTexFormatARGB32, side, levels);
    std::vector<uint8_t> faces(faceBytes * 6, 0x5A);
    const TextureID texture(1001);
    auto upload = [&](TextureFormat format) {
        UploadTextureCubeGLES3(texture, faces.data(), int(faceBytes), side, format, levels, 0, kTexColorSpaceLinear);
    };
    double buffers = 0.0;
    for (auto _ : state)
        buffers = ConversionBuffersPerUpload(upload, side, 3);
    ReportGoal(state, "conversion_buffers_per_upload", buffers, Goal::Exactly, 1);
    TextureIdMap::RemoveTexture(texture);
}
BENCHMARK(BM_ARGB32CubeUploadTakesOneBuffer)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PVRTCUploadGLES20AgainstDecompress(benchmark::State& state)
{
    QuietNoOpGL gl; // the capabilities list no PVRTC: the upload decodes every level
    const MipChain chain(kTexFormatPVRTC_RGB4, IsBenchmarkSmokeRun() ? 32 : 512);
    std::vector<uint8_t> decoded(size_t(chain.side) * chain.side * 4);
    const TextureID texture(1002);
    const int repeats = IsBenchmarkSmokeRun() ? 2 : 10;
    double ratio = 0.0;
    for (auto _ : state)
        ratio = UploadAgainstLevelWork(
            chain, repeats,
            [&] {
                UploadTexture2DGLES2(texture, kTexDim2D, chain.bytes.data(), chain.side, chain.side,
                                     kTexFormatPVRTC_RGB4, chain.levels, 0, 0, kTexColorSpaceLinear);
            },
            [&](const uint8_t* level, int s) {
                // Levels below a block decode into a block-sized buffer, as the upload's do.
                const int b = std::max(s, 4);
                DecompressNativeTextureFormat(kTexFormatPVRTC_RGB4, s, s, level, b, b, decoded.data());
                benchmark::DoNotOptimize(decoded.data());
            });
    ReportGoal(state, "pvrtc_upload_vs_decompress", ratio, Goal::AtMost, 1.2);
    TextureIdMap::RemoveTexture(texture);
}
BENCHMARK(BM_PVRTCUploadGLES20AgainstDecompress)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
