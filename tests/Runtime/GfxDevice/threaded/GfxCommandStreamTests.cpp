// The command stream's bytes as the client writes them, against vectors assembled by hand: ids,
// alignment, padding, the variable parts, the two data-block forms and values crossing the ring
// end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedDeviceRig.h"

using threadedtest::StreamRig;

namespace
{
// Splits each word lowest byte first, so 10005 (0x2715) becomes 15 27 00 00. The stream holds
// values in the machine's own byte order, so the vectors match on a little-endian host.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return bytes;
}

// Copies from the ring's first byte up to the write position, padding included. Comparing the
// result therefore checks the length and the value of padding bytes as well as the fields.
std::vector<uint8_t> Written(StreamRig& rig)
{
    return std::vector<uint8_t>(rig.Bytes(), rig.Bytes() + rig.Written());
}
} // namespace

TEST(GfxCommandStream, SmallCommandsMatchHandAssembledBytes)
{
    struct Case
    {
        // Lambdas without captures convert to the plain function pointer in `write`, so a case can
        // touch nothing but the client it is handed.
        const char* name;
        void (*write)(GfxDeviceClient&);
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"bool as a 4-byte integer", [](GfxDeviceClient& c) { c.SetUserBackfaceMode(true); }, Words({10005, 1})},
        {"u8 backface then 3 padding bytes",
         [](GfxDeviceClient& c) { c.SetNormalizationBackface(static_cast<NormalizationMode>(2), true); },
         Words({10021, 2, 1})},
        {"no properties: two zero counts", [](GfxDeviceClient& c) { c.SetMaterialProperties(MaterialPropertyBlock()); },
         Words({10035, 0, 0})},
        {"all four compute counts 0",
         [](GfxDeviceClient& c) {
             // Null arrays are passed along with zero counts; the expected 20 bytes are the id and
             // the four counts, with nothing in place of the arrays.
             c.UpdateComputeResources(0, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
                                      nullptr);
         },
         Words({10151, 0, 0, 0, 0})},
        {"present: signal, no channels, index 1", [](GfxDeviceClient& c) { c.PresentFrame(); },
         Words({10075, 0x00000001, 1})},
        {"viewport as four integers", [](GfxDeviceClient& c) { c.SetViewport(1, 2, 3, 4); },
         Words({10025, 1, 2, 3, 4})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new rig for each case puts the id at offset 0 and keeps state remembered by an earlier
        // client from suppressing a command.
        StreamRig rig;
        c.write(rig.client);
        EXPECT_EQ(c.expected, Written(rig));
    }
}

TEST(GfxCommandStream, EmptyTextureNameSendsOneZeroByte)
{
    StreamRig rig;
    rig.client.SetTextureName(TextureID(7), "");
    // id, 4 bytes padding to the 8-aligned record {texture, n = 1, padding}, then the zero byte.
    EXPECT_EQ(10034u, rig.At<uint32_t>(0));
    EXPECT_EQ(7, rig.At<int64_t>(8));
    EXPECT_EQ(1, rig.At<int32_t>(16));
    EXPECT_EQ(0, rig.At<uint8_t>(24));
    // The total stays at 25: the tail of a name is not rounded up, unlike the last chunk of a
    // streamed block, which is padded to 4.
    EXPECT_EQ(25u, rig.Written());
}

TEST(GfxCommandStream, OneColourSurfaceSendsThreeNullPointers)
{
    StreamRig rig;
    RenderSurfaceHandle color =
        rig.client.CreateRenderColorSurface(TextureID(1), 16, 16, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth =
        rig.client.CreateRenderDepthSurface(TextureID(), 16, 16, 1, kTexDim2D, kDepthFormat24, 0);
    // Creating the two surfaces may already have written commands, so offsets are taken from here
    // and not from 0.
    const uint32_t start = rig.Written();
    rig.client.SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    EXPECT_EQ(10061u, rig.At<uint32_t>(start));
    // Skips the 4-byte id and rounds up to 8: a start of 96 gives 107 & ~7 = 104, and a start of
    // 100 gives 111 & ~7 = 104 too, with no padding.
    const uint32_t record = (start + 4 + 7) & ~7u;
    EXPECT_EQ(color.object, rig.At<void*>(record));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(nullptr, rig.At<void*>(record + 8 * i)) << i;
    // Four 8-byte colour pointers fill bytes 0 to 31 of the record, which puts depth at 32 and the
    // colour count at 40. These offsets assume 64-bit pointers.
    EXPECT_EQ(depth.object, rig.At<void*>(record + 32));
    EXPECT_EQ(1, rig.At<int32_t>(record + 40));
    EXPECT_EQ(record + 56, rig.Written());
    // No worker runs here to free the records.
    delete static_cast<ClientDeviceRenderSurface*>(color.object);
    delete static_cast<ClientDeviceRenderSurface*>(depth.object);
}

TEST(GfxCommandStream, StreamedBlocksAreChunkedWithMarkers)
{
    struct Case
    {
        const char* name;
        uint32_t size;
        std::vector<std::pair<uint32_t, uint32_t>> words; // offset after the size word -> value
        uint32_t end;                                     // bytes after the size word
    };
    // Traced for 4,097 bytes: data 0 to 4095, marker at 4096, the last byte with 3 of padding at
    // 4100, marker at 4104, end at 4108. An empty block has no marker at all.
    const Case cases[] = {
        {"0 bytes: the size word alone", 0, {}, 0},
        {"4,097 bytes: 4,096 then 1 padded to 4", 4097, {{4096, 1234}, {4096 + 4 + 4, 1234}}, 4096 + 4 + 4 + 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StreamRig rig;
        std::vector<uint8_t> data(c.size, 0xAB);
        rig.client.SetComputeBufferData(ComputeBufferID(5), data.data(), data.size());
        // id, padding, id64 buffer, u64 size, then the streamed block.
        ASSERT_EQ(10138u, rig.At<uint32_t>(0));
        // The size appears twice: as the command's own 64-bit field at 16, then as the 32-bit word
        // at 24 that opens the streamed block. Chunk data starts at 28.
        EXPECT_EQ(c.size, rig.At<uint64_t>(16));
        EXPECT_EQ(c.size, rig.At<uint32_t>(24));
        for (const auto& [offset, value] : c.words)
            EXPECT_EQ(value, rig.At<uint32_t>(28 + offset)) << offset;
        EXPECT_EQ(28 + c.end, rig.Written());
    }
}

TEST(GfxCommandStream, HalfTheRingGoesInlineOneByteMoreIsStreamed)
{
    const uint32_t ring = 64 * 1024;
    // The limit is inclusive: 32,768 bytes go inline and 32,769 are streamed. Nothing reads the
    // ring here, so both forms have to fit whole; the streamed one needs 32,868 of 65,536 bytes
    // with its record, padding and nine markers.
    for (uint32_t size : {ring / 2, ring / 2 + 1})
    {
        SCOPED_TRACE(size);
        StreamRig rig(ring);
        std::vector<uint8_t> pixels(size, 0x5A);
        rig.client.UploadTexture2D(TextureID(3), kTexDim2D, pixels.data(), static_cast<int>(size), 64, 64, 4, 1, 0, 0,
                                   kTexUsageNone, kTexColorSpaceLinear);
        // id, padding, the 48-byte record; then the block.
        ASSERT_EQ(10066u, rig.At<uint32_t>(0));
        // 4 bytes of id, 4 of padding and the 48-byte record.
        const uint32_t block = 56;
        if (size == ring / 2)
        {
            EXPECT_EQ(0x5A5A5A5Au, rig.At<uint32_t>(block)) << "inline: the bytes right after the record";
            EXPECT_EQ(block + size, rig.Written());
        }
        else
        {
            EXPECT_EQ(size, rig.At<uint32_t>(block)) << "streamed: the total size first";
            // The marker follows the 4-byte size word and 4,096 data bytes, at offset 56 + 4 +
            // 4096 = 4156.
            EXPECT_EQ(1234u, rig.At<uint32_t>(block + 4 + 4096)) << "the first chunk's marker";
        }
    }
}

TEST(GfxCommandStream, AValueCrossingTheRingEndStartsAtOffsetZero)
{
    const uint32_t ring = 1024;
    StreamRig rig(ring);
    ThreadedStreamBuffer& queue = rig.Queue();
    Matrix4x4f matrix;
    // Fifteen world matrices (68 bytes each) fill 1,020 bytes; each is read back at once, as the
    // worker would, so the writer never waits.
    for (int i = 0; i < 15; ++i)
    {
        // A different number each round shows that the reader got this round's matrix and not
        // bytes left from an earlier one.
        matrix.m_Data[12] = static_cast<float>(i);
        rig.client.SetWorldMatrix(matrix.m_Data);
        // The reader may take only what has been submitted, and the release at the end of the
        // round gives the space back. Without that release, offset 0 would still count as occupied
        // when the last matrix needs it.
        queue.WriteSubmitData();
        EXPECT_EQ(10017u, queue.ReadValueType<uint32_t>());
        EXPECT_EQ(static_cast<float>(i), queue.ReadValueType<Matrix4x4f>().m_Data[12]);
        queue.ReadReleaseData();
    }
    matrix.m_Data[12] = 99.0F;
    // The id takes bytes 1020 to 1023, the last four of the ring. The 64-byte matrix cannot follow
    // it there, and a value is never split across the end.
    rig.client.SetWorldMatrix(matrix.m_Data);
    queue.WriteSubmitData();
    EXPECT_EQ(10017u, rig.At<uint32_t>(1020)) << "the id still fits before the end";
    EXPECT_EQ(99.0F, rig.At<float>(12 * 4)) << "the matrix starts at offset 0";
    // Reading back proves that the reader makes the same jump to offset 0 as the writer.
    EXPECT_EQ(10017u, queue.ReadValueType<uint32_t>());
    EXPECT_EQ(99.0F, queue.ReadValueType<Matrix4x4f>().m_Data[12]) << "the reader finds it there";
}

TEST(GfxCommandStream, RepeatedStatesSendNothing)
{
    StreamRig rig;
    rig.client.SetInvertProjectionMatrix(true);
    rig.client.SetInvertProjectionMatrix(true);
    EXPECT_EQ(Words({10006, 1}), Written(rig)) << "two calls with the same value: one command";

    // A second rig keeps the blend command at offset 0, clear of the projection command above.
    StreamRig blend;
    GfxBlendState desc = {};
    desc.srcBlend = 1;
    DeviceBlendState* first = blend.client.CreateBlendState(desc);
    const uint32_t afterFirst = blend.Written();
    // The same pointer must come back for an equal description, so callers can share one state;
    // the unchanged write position shows the worker is not told twice.
    EXPECT_EQ(first, blend.client.CreateBlendState(desc));
    EXPECT_EQ(afterFirst, blend.Written()) << "one description: one record, one command";
    EXPECT_EQ(10008u, blend.At<uint32_t>(0));
}

TEST(GfxCommandStream, NestedOwnershipSendsOneHandoverEachWay)
{
    StreamRig rig;
    // Only the outermost pair reaches the stream, 10127 for the acquire and 10126 for the release.
    // The inner pair must not hand the device back while the outer owner still uses it.
    rig.client.AcquireThreadOwnership();
    rig.client.AcquireThreadOwnership();
    rig.client.ReleaseThreadOwnership();
    rig.client.ReleaseThreadOwnership();
    EXPECT_EQ(Words({10127, 10126}), Written(rig));
}

TEST(GfxCommandStream, SecondPresentWithoutBeginFrameAsksForNoSignal)
{
    StreamRig rig;
    rig.client.PresentFrame();
    rig.client.PresentFrame();
    // The second word drops from 1 to 0 because one signal is already pending, while the frame
    // index still advances from 1 to 2.
    EXPECT_EQ(Words({10075, 1, 1, 10075, 0, 2}), Written(rig));
}
