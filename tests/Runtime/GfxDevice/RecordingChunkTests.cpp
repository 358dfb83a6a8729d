// The recording device's dynamic chunks and batching statistics: every chunk request is recorded
// with its channel mask, counts and mode; a request above the set vertex limit is refused and
// lends nothing; batching statistics are recorded and kept.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"

namespace
{
TEST(RecordingChunks, RequestsAreRecordedAndThoseAboveTheLimitRefused)
{
    RecordingGfxDevice device;
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(0x2F, 400, 0, DynamicVBO::kChunkQuadsNoIndices, &vertices, nullptr));
    vbo.ReleaseChunk(400, 0);
    device.SetMaxChunkVertices(99);
    EXPECT_FALSE(vbo.GetChunk(0xD, 100, 6, DynamicVBO::kChunkTriangles, &vertices, &indices));
    EXPECT_FALSE(static_cast<HostDynamicVBO&>(vbo).IsChunkLent());
    EXPECT_TRUE(vbo.GetChunk(0xD, 99, 6, DynamicVBO::kChunkTriangles, &vertices, &indices));
    vbo.ReleaseChunk(99, 6);

    const std::vector<RecordingGfxDevice::Call> calls = device.FindCalls("GetChunk");
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ((std::vector<double>{0x2F, 400, 0, DynamicVBO::kChunkQuadsNoIndices}), calls[0].args);
    EXPECT_EQ((std::vector<double>{0xD, 100, 6, DynamicVBO::kChunkTriangles}), calls[1].args);
    EXPECT_EQ((std::vector<double>{0xD, 99, 6, DynamicVBO::kChunkTriangles}), calls[2].args);
}

TEST(RecordingChunks, BatchingStatisticsAreRecordedAndCounted)
{
    RecordingGfxDevice device;
    device.AddBatchingStats(8000, 16000, 2);
    const std::vector<RecordingGfxDevice::Call> calls = device.FindCalls("AddBatchingStats");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ((std::vector<double>{8000, 16000, 2}), calls[0].args);
    const GfxDeviceStats::DrawStats& stats = device.GetFrameStats().GetDrawStats();
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(2, stats.batchedMeshes);
    EXPECT_EQ(8000, stats.batchedTriangles);
    EXPECT_EQ(16000, stats.batchedVertices);
}
} // namespace
