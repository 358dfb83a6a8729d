// Skinning by transform feedback on the OpenGL ES 3.0 device, on the no-op GL table (with names
// and compile results filled in): a frame's requests are drawn ordered by program, so a flush
// makes each distinct skinning program current once however the renderers are interleaved.
// - use_program_per_flush: glUseProgram calls of one flush (expected: distinct_programs).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/opengles30/TransformFeedbackSkinningGLES30.h"
#include "bench/Support/CompilingNoOpGL.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Each iteration sets every renderer's bone poses, queues one skinning request per renderer and
// counts the glUseProgram calls made by the time the last request returns. The per-flush average
// must come out at exactly four, one for each bone count, however many renderers take part.
void BM_SkinningFlushUsesEachProgramOnce(benchmark::State& state)
{
    SetGLCompilingNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    // Set after the capabilities are reset, which would overwrite it, and before the device is
    // constructed.
    gGraphicsCaps.gles.hasTransformFeedbackSkinning = true;
    gGraphicsCaps.gles.maxVertexUniformComponents = 4096;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);

    // Renderers of four bone counts (four programs), interleaved.
    const int renderers = IsBenchmarkSmokeRun() ? 8 : 64;
    // Renderer r takes entry r % 4, so neighbours never share a bone count. Drawn in request
    // order, 64 renderers would switch programs 64 times instead of 4.
    const int boneCounts[4] = {8, 16, 24, 32};
    const int vertexCount = 32;
    std::vector<float> vertices(size_t(vertexCount) * 3, 0.5F);
    // Every vertex is weighted wholly to bone 0, an index that is valid for all four bone counts.
    std::vector<BoneInfluence> influences(size_t(vertexCount), BoneInfluence{{1.0F, 0.0F, 0.0F, 0.0F}, {0, 0, 0, 0}});
    // Must hold at least the largest bone count, since all renderers pass this same array.
    std::vector<Matrix4x4f> poses(32);
    std::vector<GPUSkinningInfo*> infos;
    std::vector<VBO*> buffers;
    for (int r = 0; r < renderers; ++r)
    {
        VBO* vbo = device->CreateVBO();
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = 12;
        data.buffer = reinterpret_cast<uint8_t*>(vertices.data());
        // 32 vertices × 3 floats × 4 bytes = 384 bytes, matching the stride of 12.
        data.bufferSize = uint32_t(vertices.size() * 4);
        data.vertexCount = uint32_t(vertexCount);
        vbo->UpdateVertexData(data);
        buffers.push_back(vbo);
        GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
        info->SetVertexCount(unsigned(vertexCount));
        info->SetChannelMap(1u << kShaderChannelVertex);
        info->SetStride(12);
        info->SetDestVBO(vbo);
        device->UpdateSkinSourceData(info, vertices.data(), influences.data(), false);
        infos.push_back(info);
    }

    SetGLCallCounting(true);
    uint64_t useProgramCalls = 0;
    long flushes = 0;
    for (auto _ : state)
    {
        for (int r = 0; r < renderers; ++r)
            device->UpdateSkinBonePoses(infos[size_t(r)], boneCounts[r % 4], poses.data());
        // Reset after the pose updates, so that only calls made by the skinning requests are
        // counted.
        ResetGLCallCounts();
        // Only the last renderer passes true, marking the end of the batch.
        for (int r = 0; r < renderers; ++r)
            device->SkinOnGPU(infos[size_t(r)], r == renderers - 1);
        useProgramCalls += GetGLCallCount(kGL_UseProgram);
        ++flushes;
    }
    SetGLCallCounting(false);
    // Follows the length of boneCounts, as does the goal below; change them together.
    state.counters["distinct_programs"] = 4;
    ReportGoal(state, "use_program_per_flush", flushes > 0 ? double(useProgramCalls) / double(flushes) : 0.0,
               Goal::Exactly, 4);

    // The infos go before the buffers they were given as destinations, and the device before the
    // GL table is restored.
    for (GPUSkinningInfo* info : infos)
        device->DeleteGPUSkinningInfo(info);
    for (VBO* vbo : buffers)
        device->DeleteVBO(vbo);
    device.reset();
    RestoreGLFunctions();
}
BENCHMARK(BM_SkinningFlushUsesEachProgramOnce);
} // namespace
