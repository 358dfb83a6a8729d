// The curve format of the audio source's rolloff, pan-level and spread curves read with a resource
// image active: the stream holds the key count and a byte offset into the image, and the keys come
// from there; the image is then no longer active, so the rest of the curve and what follows read
// from the stream.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"

namespace
{
template <class T> void Append(std::vector<UInt8>& bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// A curve field followed by a plain byte array and an int, so the test sees where reading ends and
// that the byte array no longer takes from the image.
struct CurveThenMore
{
    AnimationCurve curve;
    dynamic_array<UInt8> bytes;
    SInt32 after = 0;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImageDefault);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(bytes, "bytes");
        transfer.Transfer(after, "after");
    }
};

TEST(CurveResourceImage, KeysComeFromTheImageAtTheOffsetAndTheImageIsThenInactive)
{
    // The image: 8 bytes of something else, then the keys (0, 1, 0, -1) and (2, 0, -1, 0).
    std::vector<UInt8> image(8, 0xEE);
    for (float f : {0.0f, 1.0f, 0.0f, -1.0f, 2.0f, 0.0f, -1.0f, 0.0f})
        Append(image, f);
    const std::string imagePath = testfolders::TestPath("curve.res");
    std::ofstream(imagePath, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    ResourceImage resource(imagePath, false);
    ResourceImageGroup group;
    group.resourceImages[kResourceImageDefault] = &resource;

    struct Case
    {
        const char* name;
        UInt32 keyCount;
        UInt32 offset;
        int keysRead; // -1: none, the data does not fit the image
    };
    const Case cases[] = {
        {"two keys after the leading bytes", 2, 8, 2},
        {"one key ending before the image end", 1, 24, 1},
        {"no keys", 0, 8, 0},
        {"keys reaching past the image end", 2, 24, -1},
        {"an offset past the image end", 1, 0xFFFFFFF0u, -1},
        {"a count whose bytes overflow 32 bits", 0x10000001u, 8, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UInt8> stream;
        Append(stream, c.keyCount);
        Append(stream, c.offset);
        Append<SInt32>(stream, kWrapPingPong); // m_PreInfinity
        Append<SInt32>(stream, kWrapRepeat);   // m_PostInfinity
        Append<SInt32>(stream, 1);             // bytes: one byte, from the stream
        Append<UInt8>(stream, 0x5A);
        Append<SInt32>(stream, 77);
        const size_t streamSize = stream.size();
        stream.resize(256);
        UInt8* blocks[] = {stream.data()};
        MemoryCacherReadBlocks source(blocks, streamSize, stream.size());

        LogCapture log;
        StreamedBinaryRead<false> read;
        CachedReader& cache = read.Init(0);
        cache.InitRead(source, 0, streamSize);
        cache.InitResourceImages(group);
        CurveThenMore fields;
        fields.curve.AddKey(KeyframeTpl<float>(5.0f, 5.0f));
        ASSERT_EQ(5.0f, fields.curve.Evaluate(5.0f)); // fills the evaluation cache
        fields.Transfer(read);
        EXPECT_EQ(streamSize, cache.End());

        EXPECT_EQ(kWrapPingPong, fields.curve.GetPreInfinity());
        EXPECT_EQ(kWrapRepeat, fields.curve.GetPostInfinity());
        ASSERT_EQ(1u, fields.bytes.size());
        EXPECT_EQ(0x5A, fields.bytes[0]) << "the next array reads from the stream";
        EXPECT_EQ(77, fields.after);
        EXPECT_EQ(c.keysRead < 0 ? 1 : 0, log.Count("is too small for the data it should hold")) << log.All();
        ASSERT_EQ(c.keysRead < 0 ? 0 : c.keysRead, fields.curve.GetKeyCount());
        if (c.keysRead >= 1)
        {
            const float first = c.offset == 8 ? 0.0f : 2.0f;
            EXPECT_EQ(first, fields.curve.GetKey(0).time);
            EXPECT_EQ(first == 0.0f ? 1.0f : 0.0f, fields.curve.GetKey(0).value);
        }
        if (c.keysRead == 2)
        {
            EXPECT_EQ(2.0f, fields.curve.GetKey(1).time);
            // The cache of the old curve is gone: the new keys answer.
            EXPECT_FLOAT_EQ(0.5f, fields.curve.Evaluate(1.0f));
        }
    }
}
} // namespace
