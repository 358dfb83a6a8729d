// Vertex layouts computed from a channel mask, a count and the stream and channel tables; resizes
// that keep data in place or copy it channel by channel; format conversions on copy; channel walks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "tests/Support/LogCapture.h"

namespace
{
using Layout = VertexDataInfo;

// One row of the layout table: the arguments of UpdateStreams first, then the values it must
// compute. Both streams are checked in each row, so an unused stream is listed with zeros.
struct LayoutCase
{
    const char* name;
    uint32_t mask;
    const VertexStreamsLayout* streams;
    uint32_t count;
    uint32_t expectedChannels;
    uint8_t strides[2];
    uint32_t streamOffsets[2];
    uint8_t channelOffsets[kShaderChannelCount]; // of the present channels
    // Entries of absent channels are not read; the test checks those channels for all-zero fields
    // instead.
    uint8_t channelStreams[kShaderChannelCount];
    size_t vertexSize;
    uint32_t dataSize;
};

TEST(VertexDataLayout, StreamsAndChannelsFollowTheTables)
{
    // Bits 0 to 5 of a mask stand for position, normal, colour, uv0, uv1 and tangent. In the first
    // row 0x0b takes position (12 bytes), normal (12) and uv0 (8), so uv0 starts at 24, the stride
    // is 32 and 10 vertices need 320 bytes. With no vertices the strides and offsets are still
    // computed and only the data size is 0. An empty stream 0 takes no room, so stream 1 then
    // starts at 0.
    const LayoutCase cases[] = {
        {"default, position normal uv0",
         0x0b,
         &Layout::kVertexStreamsDefault,
         10,
         0x0b,
         {32, 0},
         {0, 0},
         {0, 12, 0, 24, 0, 0},
         {0, 0, 0, 0, 0, 0},
         32,
         320},
        // Stream 1 starts at 40 x 3 = 120 rounded up to 128.
        {"hot/cold split",
         0x2f,
         &Layout::kVertexStreamsSkinnedHotColdSplit,
         3,
         0x2f,
         {40, 12},
         {0, 128},
         {0, 12, 0, 4, 0, 24},
         {0, 0, 1, 1, 0, 0},
         52,
         128 + 36},
        {"a bit no stream holds is dropped",
         0x41,
         &Layout::kVertexStreamsDefault,
         4,
         0x01,
         {12, 0},
         {0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         12,
         48},
        {"no channels", 0, &Layout::kVertexStreamsDefault, 8, 0, {0, 0}, {0, 0}, {}, {}, 0, 0},
        {"no vertices",
         0x0d,
         &Layout::kVertexStreamsDefault,
         0,
         0x0d,
         {24, 0},
         {0, 0},
         {0, 0, 12, 16, 0, 0},
         {},
         24,
         0},
        {"hot/cold with an empty stream 0",
         0x1c,
         &Layout::kVertexStreamsSkinnedHotColdSplit,
         5,
         0x1c,
         {0, 20},
         {0, 0},
         {0, 0, 0, 4, 12, 0},
         {0, 0, 1, 1, 1, 0},
         20,
         100},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexDataInfo info;
        info.UpdateStreams(c.mask, c.count, *c.streams, Layout::kVertexChannelsDefault);
        EXPECT_EQ(c.expectedChannels, info.m_CurrentChannels);
        EXPECT_EQ(c.count, info.m_VertexCount);
        EXPECT_EQ(c.vertexSize, info.m_VertexSize);
        EXPECT_EQ(c.dataSize, info.m_DataSize);
        for (int s = 0; s < 2; ++s)
        {
            EXPECT_EQ(c.strides[s], info.m_Streams[s].stride) << "stream " << s;
            EXPECT_EQ(c.streamOffsets[s], info.m_Streams[s].offset) << "stream " << s;
            // A stream's mask holds just the channels that are both present and assigned to it by
            // the table, so the dropped bit 6 must not show up here either.
            EXPECT_EQ(c.expectedChannels & c.streams->channelMasks[s], info.m_Streams[s].channelMask);
        }
        for (int ch = 0; ch < kShaderChannelCount; ++ch)
        {
            const ChannelInfo& got = info.m_Channels[ch];
            if ((c.expectedChannels & (1u << ch)) == 0)
            {
                // The OR is zero only if all four fields are, so one check covers the whole entry.
                EXPECT_EQ(0, got.stream | got.offset | got.format | got.dimension) << "absent channel " << ch;
                continue;
            }
            EXPECT_EQ(c.channelOffsets[ch], got.offset) << "channel " << ch;
            EXPECT_EQ(c.channelStreams[ch], got.stream) << "channel " << ch;
            // The expected dimension can come straight from the default table because each case
            // passes that table to UpdateStreams.
            EXPECT_EQ(Layout::kVertexChannelsDefault.channels[ch].dimension, got.dimension);
        }
    }
}

TEST(VertexDataLayout, ConformanceComparesStreamMasksAndPresentChannelsOnly)
{
    // Position, normal and uv0 as plain floats in one stream: the starting point that the checks
    // below compare with other tables.
    VertexDataInfo info;
    info.UpdateStreams(0x0b, 4, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
    EXPECT_TRUE(info.ConformsToStreamsLayout(Layout::kVertexStreamsDefault));
    EXPECT_FALSE(info.ConformsToStreamsLayout(Layout::kVertexStreamsSkinnedHotColdSplit)) << "uv0 lies in stream 0";
    EXPECT_TRUE(info.ConformsToChannelsLayout(Layout::kVertexChannelsDefault));
    EXPECT_FALSE(info.ConformsToChannelsLayout(Layout::kVertexChannelsCompressed)) << "normals are float x 3";
    VertexDataInfo positionsOnly;
    positionsOnly.UpdateStreams(0x01, 4, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
    EXPECT_TRUE(positionsOnly.ConformsToChannelsLayout(Layout::kVertexChannelsCompressedAggressive))
        << "every table keeps positions float x 3; absent channels are ignored";
    // The layout read back describes this object and not the table it was built from: colour is
    // absent here, so its dimension is 0.
    const VertexChannelsLayout layout = info.GetChannelsLayout();
    EXPECT_EQ(3, layout.channels[kShaderChannelNormal].dimension);
    EXPECT_EQ(0, layout.channels[kShaderChannelColor].dimension);
}

// Writes (base + i, 2i, -i) to vertex i, so a wrong vertex, offset or component order changes the
// value read back. The position channel must be present as float x 3, since Vector3f is stored
// directly, and count must not exceed the vertex count.
void FillPositions(VertexData& data, uint32_t count, float base)
{
    auto it = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (uint32_t i = 0; i < count; ++i)
        it[i] = Vector3f(base + float(i), float(i) * 2, -float(i));
}
// Writes raw Vector2f values, so uv0 has to be float x 2 at the time of the call.
void FillUV(VertexData& data, uint32_t count)
{
    auto it = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
    for (uint32_t i = 0; i < count; ++i)
        it[i] = Vector2f(float(i) / 10, 1 - float(i) / 10);
}

TEST(VertexDataResize, GrowingKeepsTheValuesOfOneAndTwoStreamLayouts)
{
    struct Case
    {
        const char* name;
        const VertexStreamsLayout* streams;
        bool streamOneMoves;
    };
    const Case cases[] = {
        {"one stream: same layout, reallocated in place", &Layout::kVertexStreamsDefault, false},
        {"two streams: the second stream's offset moves", &Layout::kVertexStreamsSkinnedHotColdSplit, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data;
        data.Resize(10, 0x09, *c.streams, Layout::kVertexChannelsDefault);
        FillPositions(data, 10, 100);
        FillUV(data, 10);
        // Looks up the stream through the channel, since uv0 lies in stream 0 of one layout and
        // stream 1 of the other. In the split layout stream 0 holds 12-byte positions: 10 of them
        // end at 120 and 20 end at 240, so the second stream has to move, and its values with it.
        const uint32_t uvStreamOffsetBefore = data.m_Streams[data.m_Channels[kShaderChannelTexCoord0].stream].offset;
        data.Resize(20, 0x09, *c.streams, Layout::kVertexChannelsDefault);
        EXPECT_EQ(20u, data.m_VertexCount);
        const uint32_t uvStreamOffsetAfter = data.m_Streams[data.m_Channels[kShaderChannelTexCoord0].stream].offset;
        EXPECT_EQ(c.streamOneMoves, uvStreamOffsetBefore != uvStreamOffsetAfter);
        // The iterators are taken after the resize because the buffer may have moved.
        auto positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        auto uvs = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        for (uint32_t i = 0; i < 10; ++i)
        {
            EXPECT_EQ(Vector3f(100 + float(i), float(i) * 2, -float(i)), positions[i]) << i;
            EXPECT_EQ(Vector2f(float(i) / 10, 1 - float(i) / 10), uvs[i]) << i;
        }
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(data.m_DataPtr) % 32) << "32-byte aligned";
    }
}

TEST(VertexDataResize, ShrinkingAndGrowingBackWithinTheRoomReallocateNothing)
{
    // A mesh cleared and filled again, or whose vertex count goes back and forth, keeps its buffer.
    VertexData data;
    // Position and uv0 take 20 bytes a vertex, so this gives room for 400 bytes, and none of the
    // counts tried below needs more.
    data.Resize(20, 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
    FillPositions(data, 20, 100);
    const uint8_t* buffer = data.m_DataPtr;
    MemoryManager& memory = GetMemoryManager();
    // The counts and buffers are kept and checked after: the checks allocate themselves.
    const uint32_t counts[] = {0, 12, 20, 4};
    uint32_t countAfter[4];
    const uint8_t* bufferAfter[4];
    const uint64_t callsBefore = memory.GetAllocationCallCount();
    for (int i = 0; i < 4; ++i)
    {
        // Starts with 0 to show that even an emptied buffer is kept, then goes part of the way
        // back, to the full count and down again. The positions are not written again in between,
        // so the check after the loop also proves that resizing to 0 left the bytes alone.
        data.Resize(counts[i], 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
        countAfter[i] = data.m_VertexCount;
        bufferAfter[i] = data.m_DataPtr;
    }
    const uint64_t callsAfter = memory.GetAllocationCallCount();
    EXPECT_EQ(callsBefore, callsAfter);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(counts[i], countAfter[i]);
        EXPECT_EQ(buffer, bufferAfter[i]) << counts[i];
    }
    // The values of the vertices kept stay.
    auto positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Vector3f(100 + float(i), float(i) * 2, -float(i)), positions[i]) << i;
    // Growing past the room reallocates, keeping the values.
    const uint64_t callsBeforeGrowing = memory.GetAllocationCallCount();
    // 40 vertices need 800 bytes against the 400 held, which must cost exactly one allocation.
    data.Resize(40, 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
    const uint64_t callsAfterGrowing = memory.GetAllocationCallCount();
    EXPECT_EQ(callsBeforeGrowing + 1, callsAfterGrowing);
    // The iterator from before the growth points into the old buffer and has to be fetched again.
    positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Vector3f(100 + float(i), float(i) * 2, -float(i)), positions[i]) << i;
    EXPECT_EQ(data.m_DataSize, data.m_DataCapacity);
    // A copy of a shrunk buffer has room for its own vertices alone.
    data.Resize(4, 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
    // The source now uses 80 bytes of its 800, and the copy must take its capacity from the size
    // and not from the source's capacity.
    VertexData copy(data);
    EXPECT_EQ(copy.m_DataSize, copy.m_DataCapacity);
    EXPECT_EQ(0, std::memcmp(copy.m_DataPtr, data.m_DataPtr, copy.m_DataSize));
}

TEST(VertexDataResize, ChannelsPresentBeforeAndAfterSurviveAddingAndDroppingOthers)
{
    VertexData data;
    data.Resize(6, 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
    FillPositions(data, 6, 0);
    FillUV(data, 6);
    // The vertex shrinks from 6 to 4 entries while its stride grows from 20 to 28 bytes (12 + 12 +
    // 4), so the positions cannot stay where they were and must be moved vertex by vertex. The
    // contents of the added normal and colour are not checked.
    data.Resize(4, 0x07, Layout::kVertexStreamsDefault,
                Layout::kVertexChannelsDefault); // uv0 out, normal and colour in
    EXPECT_EQ(0x07u, data.m_CurrentChannels);
    auto positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Vector3f(float(i), float(i) * 2, -float(i)), positions[i]) << i;
    EXPECT_FALSE(data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0).IsPresent());
    EXPECT_EQ(nullptr, data.GetEndPointer<Vector2f>(kShaderChannelTexCoord0));
}

uint16_t HalfBits(float value)
{
    // The few test values below are exact in binary16; built by hand so the test does not use
    // the conversion it checks.
    if (value == 1.0F)
        return 0x3c00;
    // The sign bit is 0x8000 and the biased exponent 16 shifted left by 10 is 0x4000, together
    // 0xc000.
    if (value == -2.0F)
        return 0xc000;
    if (std::isinf(value))
        return 0x7c00;
    // Any other value yields 0, which is why the remaining patterns in the test are spelled out in
    // hex.
    return 0;
}

TEST(VertexDataConversion, HalfFloatsAndSignedBytesBecomeFloatsAndOtherPairsAreRefused)
{
    LogCapture log;
    // Normals as half x 4 (compressed table) into the default float x 3.
    {
        VertexData data;
        // Each block here works the same way: fill a buffer in one format, then resize with the
        // same count and mask but another channel table, so that the resize has to convert the
        // channel.
        data.Resize(3, 0x03, Layout::kVertexStreamsDefault, Layout::kVertexChannelsCompressed);
        FillPositions(data, 3, 0);
        const uint16_t normals[3][4] = {
            {HalfBits(1.0F), HalfBits(-2.0F), 0x8000 /* -0 */, HalfBits(1.0F)},
            {0x0001 /* smallest subnormal */, 0x7c00 /* +inf */, 0x7e00 /* NaN */, 0},
            {0x3555 /* 0.333251953125 */, 0xfc00 /* -inf */, 0x0400 /* smallest normal */, 0},
        };
        // The iterator steps by the stream's stride and not by the size of its type, so at[v] is
        // the first half float of vertex v and the copy fills all four. The fourth has no place in
        // float x 3 and is dropped.
        auto at = data.MakeStrideIterator<uint16_t>(kShaderChannelNormal);
        for (int v = 0; v < 3; ++v)
            std::memcpy(&at[v], normals[v], sizeof(normals[v]));
        data.Resize(3, 0x03, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
        auto n = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        EXPECT_EQ(1.0F, n[0].x);
        EXPECT_EQ(-2.0F, n[0].y);
        // -0 compares equal to 0, so the sign has to be tested separately.
        EXPECT_TRUE(n[0].z == 0.0F && std::signbit(n[0].z)) << "signed zero kept";
        EXPECT_EQ(std::ldexp(1.0F, -24), n[1].x);
        EXPECT_EQ(std::numeric_limits<float>::infinity(), n[1].y);
        EXPECT_TRUE(std::isnan(n[1].z));
        // 0x3555 has the biased exponent 13 and the mantissa 341: (1 + 341 / 1024) / 4 =
        // 0.333251953125, which a float holds exactly.
        EXPECT_EQ(0.333251953125F, n[2].x);
        EXPECT_EQ(-std::numeric_limits<float>::infinity(), n[2].y);
        EXPECT_EQ(std::ldexp(1.0F, -14), n[2].z);
        EXPECT_EQ(Vector3f(2, 4, -2), data.MakeStrideIterator<Vector3f>(kShaderChannelVertex)[2]);
    }
    // Tangents as signed bytes x 4 (aggressive table) into float x 4: c / 127, never below -1.
    {
        VertexData data;
        data.Resize(1, 0x21, Layout::kVertexStreamsDefault, Layout::kVertexChannelsCompressedAggressive);
        const int8_t bytes[4] = {127, -128, -127, 64};
        std::memcpy(&data.MakeStrideIterator<uint8_t>(kShaderChannelTangent)[0], bytes, 4);
        data.Resize(1, 0x21, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
        const Vector4f t = data.MakeStrideIterator<Vector4f>(kShaderChannelTangent)[0];
        EXPECT_EQ(1.0F, t.x);
        // -128 / 127 would be about -1.008 and is clamped, so the bytes -128 and -127 both give
        // -1.
        EXPECT_EQ(-1.0F, t.y);
        EXPECT_EQ(-1.0F, t.z);
        EXPECT_EQ(64.0F / 127.0F, t.w);
    }
    // Has to come before the next block, which logs on purpose: up to here the supported
    // conversions must have been silent.
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    // Float UVs into half floats: reported, that channel alone is skipped.
    {
        VertexData data;
        data.Resize(2, 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsDefault);
        FillPositions(data, 2, 5);
        FillUV(data, 2);
        data.Resize(2, 0x09, Layout::kVertexStreamsDefault, Layout::kVertexChannelsCompressed);
        // One message for two vertices: the refusal is reported per channel, not per value.
        EXPECT_EQ(1, LogCapture::Count("Unsupported conversion of vertex formats")) << LogCapture::All();
        EXPECT_EQ(Vector3f(6, 2, -1), data.MakeStrideIterator<Vector3f>(kShaderChannelVertex)[1]);
        // The layout takes the requested format even though the values were not converted, so the
        // old UVs are not expected back.
        EXPECT_EQ(kChannelFormatFloat16, data.m_Channels[kShaderChannelTexCoord0].format);
    }
}

TEST(VertexDataIterators, AChannelWalkVisitsEveryVertexAndAnAbsentOneIsNull)
{
    VertexData data;
    data.Resize(5, 0x2f, Layout::kVertexStreamsSkinnedHotColdSplit, Layout::kVertexChannelsDefault);
    int visited = 0;
    // The loop ends on inequality, so the end pointer must lie exactly five strides past the first
    // colour. Colour shares stream 1 with uv0, which makes each step 12 bytes (4 + 8) and not the
    // 4 of a colour.
    for (auto it = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
         it != data.GetEndPointer<ColorRGBA32>(kShaderChannelColor); ++it)
    {
        *it = ColorRGBA32(1, 2, 3, 4);
        ++visited;
    }
    EXPECT_EQ(5, visited);
    EXPECT_EQ(12u, data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).GetStride());
    // Bit 4 is not in 0x2f, so uv1 has neither a start nor an end, and a walk over it would visit
    // nothing.
    EXPECT_FALSE(data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1).IsPresent());
    EXPECT_EQ(nullptr, data.GetEndPointer<Vector2f>(kShaderChannelTexCoord1));

    // Copied before the source is released: the colour read from the copy at the end shows that it
    // owns its buffer.
    VertexData copy(data);
    data.Deallocate();
    EXPECT_EQ(nullptr, data.m_DataPtr);
    EXPECT_EQ(5u, data.m_VertexCount) << "the layout stays";
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), copy.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor)[4]);
}
} // namespace
