// The graphics device's per-draw CPU work.
// - Preparing a program's values (16 vectors, 4 matrices, 4 textures) without a patch list makes
//   no heap call (heap_calls_1000_prepares, expected 0) and grows linearly with the parameters
//   (the complexity fit Google Benchmark prints, expected N).
// - Rebasing 32,000 indices for a dynamic batch against a plain loop copying them
//   (ratio rebase_vs_copy, expected at most 2).
// - Dynamic batching of meshes of 4 to 256 vertices (position, normal, uv) on the recording device
//   grows linearly with the vertices batched (the complexity fit, expected N).
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/BatchedGeometry.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

namespace
{
using Fennic::FastPropertyName;

// A program with `scale` times 16 vectors, 4 matrices and 4 textures, all set in the sheet.
void FillProgram(int scale, GpuProgramParameters& params, Fennic::PropertySheet& sheet)
{
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int copy = 0; copy < scale; ++copy)
    {
        const std::string suffix = std::to_string(copy);
        for (int i = 0; i < 16; ++i)
        {
            const std::string name = "_BenchVector" + std::to_string(i) + "_" + suffix;
            params.AddVectorParam(i, kShaderParamFloat, 4, name.c_str(), -1, nullptr);
            sheet.SetVector(FastPropertyName(name.c_str()), 1, 2, 3, 4);
        }
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "_BenchMatrix" + std::to_string(i) + "_" + suffix;
            params.AddMatrixParam(16 + i, kShaderParamFloat, name.c_str(), 4, 4, -1, nullptr);
            sheet.SetValueProp(FastPropertyName(name.c_str()), 16, matrix);
        }
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "_BenchTexture" + std::to_string(i) + "_" + suffix;
            params.AddTextureParam(i, i, name.c_str(), kTexDim2D, nullptr);
        }
    }
    params.MakeReady();
}

void BM_PrepareValues(benchmark::State& state)
{
    Fennic::InitFennic();
    GpuProgramParameters params;
    Fennic::PropertySheet* sheet = new Fennic::PropertySheet;
    FillProgram(static_cast<int>(state.range(0)), params, *sheet);
    std::vector<uint8_t> block(params.GetValuesSize());
    // Textures resolve their default texture on first use; the steady state is what a draw sees.
    params.PrepareValues(sheet, block.data());
    long heapCalls = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        for (int round = 0; round < 1000; ++round)
            benchmark::DoNotOptimize(params.PrepareValues(sheet, block.data()));
        heapCalls = gProcessHeapCalls.load() - before;
    }
    ReportGoal(state, "heap_calls_1000_prepares", static_cast<double>(heapCalls), Goal::AtMost, 0);
    if (heapCalls != 0)
        state.SkipWithError("preparing values without a patch list allocated");
    state.SetComplexityN(state.range(0) * 24);
    sheet->Release();
}
BENCHMARK(BM_PrepareValues)->RangeMultiplier(2)->Range(1, 16)->Complexity(benchmark::oN);

void BM_TransformIndicesAgainstCopy(benchmark::State& state)
{
    const size_t count = 32000;
    std::vector<uint16_t> source(count), destination(count + 3);
    for (size_t i = 0; i < count; ++i)
        source[i] = static_cast<uint16_t>(100 + i % 60000);
    BaselineRatio measured;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                benchmark::DoNotOptimize(TransformIndices(destination.data(), source.data(), 0, count, 100, 4, false));
                benchmark::ClobberMemory();
            },
            [&] {
                for (int round = 0; round < 1000; ++round)
                {
                    // The baseline: the same indices copied one by one, unchanged.
                    const uint16_t* in = source.data();
                    uint16_t* out = destination.data();
                    for (size_t i = 0; i < count; ++i)
                        out[i] = in[i];
                    benchmark::ClobberMemory();
                }
            });
    }
    ReportGoal(state, "rebase_vs_copy", measured.ratio, Goal::AtMost, 2);
}
BENCHMARK(BM_TransformIndicesAgainstCopy)->Iterations(3);

void BM_DynamicBatching(benchmark::State& state)
{
    const int vertexCount = static_cast<int>(state.range(0));
    const int meshes = 32;
    // Interleaved position, normal and uv: 32 bytes a vertex; a triangle list over the vertices.
    std::vector<float> vertices(size_t(vertexCount) * 8, 0.5F);
    std::vector<uint16_t> indices(size_t(vertexCount / 2) * 3);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i % vertexCount);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelNormal] = {0, 12, kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {0, 24, kChannelFormatFloat, 2};
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
    data.streams[0].channelMask = mask;
    data.streams[0].stride = 32;
    data.buffer = reinterpret_cast<uint8_t*>(vertices.data());
    data.vertexCount = static_cast<uint32_t>(vertexCount);
    IndexBufferData indexData;
    indexData.indices = indices.data();
    indexData.count = static_cast<int>(indices.size());

    RecordingGfxDevice device;
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    Matrix4x4f xform;
    xform.SetTranslate(Vector3f(1, 2, 3));
    for (auto _ : state)
    {
        device.BeginDynamicBatching(channels, mask, size_t(vertexCount) * meshes, indices.size() * meshes,
                                    kPrimitiveTriangles);
        for (int mesh = 0; mesh < meshes; ++mesh)
            device.DynamicBatchMesh(xform, data, 0, static_cast<unsigned>(vertexCount), indexData, 0,
                                    static_cast<unsigned>(indices.size()));
        device.EndDynamicBatching(TransformType(0));
        device.ClearRecording();
    }
    state.SetComplexityN(state.range(0) * meshes);
}
BENCHMARK(BM_DynamicBatching)->RangeMultiplier(4)->Range(4, 256)->Complexity(benchmark::oN);
} // namespace
