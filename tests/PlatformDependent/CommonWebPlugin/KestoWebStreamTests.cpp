/*
 * Builds web-stream containers in memory, feeds them to a KestoWebStream and checks the decoded
 * files, error texts, level progress and buffer counts. Decoding runs on the stream's own thread,
 * so a test feeds, waits with WaitForThreadDecompression or by polling, and looks at the results
 * after that. Streams are reference counted and also sit on a shared live list. The fixture sets
 * that list up before each test and expects it to be empty again afterwards, so a test has to
 * release what it retained.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "tests/Support/ConsoleCapture.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// Holds one retained stream and releases it at the end of the test.
struct StreamHandle
{
    KestoWebStream* stream;
    explicit StreamHandle(uint32_t crc = 0, const char* url = nullptr) : stream(KestoWebStream::Create(url, 0, crc))
    {
        // A stream comes from Create with a count of zero, so this retain is the one reference
        // that the destructor's release gives back, which destroys the stream.
        stream->Retain();
    }
    ~StreamHandle() { stream->Release(); }
    KestoWebStream* operator->() const { return stream; }
};

// Sends the data with done unset and announces the end in a separate empty call, so the stream
// sees the end only after every byte. 10000 bytes in chunks of 4096 go in as 4096, 4096, 1808 and
// then the empty call. The chunk must be above zero or the loop would not advance.
void FeedInChunks(KestoWebStream& stream, const std::vector<uint8_t>& bytes, size_t chunk, bool done = true)
{
    for (size_t at = 0; at < bytes.size(); at += chunk)
        stream.FeedDownloadData(bytes.data() + at, int(std::min(chunk, bytes.size() - at)), false);
    stream.FeedDownloadData(nullptr, 0, done);
}

// The second file has 777 bytes whatever the first one's size, so reading it back also checks that
// its start offset follows the first file.
std::vector<WebStreamInnerFile> TwoFiles(size_t big)
{
    return {{"CAB-main", MakeWebStreamTestBytes(big, 11)}, {"CAB-main.resS", MakeWebStreamTestBytes(777, 12)}};
}

class WebStreamTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeKestoWebStreams(); }
    void TearDown() override
    {
        // Counted before the clean-up, because the clean-up empties the live list itself and would
        // hide a stream that a test left behind.
        EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 0u);
        CleanupKestoWebStreams();
    }
};
} // namespace

TEST_F(WebStreamTest, CompressedAndStoredContainersDecodeFedAtOnceOrByteByByte)
{
    struct Case
    {
        bool compressed;
        // Bytes per feeding call. 1 << 30 is larger than the container, so the whole container
        // goes in with one call.
        size_t chunk;
    } cases[] = {{true, 1u << 30}, {false, 1u << 30}, {true, 1}, {false, 1}, {true, 1000}};
    const auto files = TwoFiles(200000);
    for (const Case& c : cases)
    {
        WebStreamContainerOptions options;
        options.compressed = c.compressed;
        const std::vector<uint8_t> container = BuildWebStreamContainer(files, options);
        StreamHandle stream;
        FeedInChunks(*stream.stream, container, c.chunk);
        stream->WaitForThreadDecompression();
        SCOPED_TRACE(testing::Message() << "compressed " << c.compressed << " chunk " << c.chunk);
        EXPECT_EQ(stream->GetError(), "");
        EXPECT_TRUE(stream->IsFinished());
        EXPECT_TRUE(stream->IsLoadable());
        EXPECT_EQ(stream->GetLevelsDone(), 1);
        EXPECT_FLOAT_EQ(stream->GetProgressUntilLoadable(), 1.0f);
        const auto list = stream->GetFileStream()->CopyFiles();
        ASSERT_EQ(list.size(), 2u);
        // Start and end are offsets into the decoded data, so their difference is the file's size,
        // 777 here. The blocks are read through the same offsets.
        std::vector<uint8_t> back(list[1].end - list[1].start);
        ReadFromFileStreamBlocks(list[1].blocks, list[1].start, back.data(), back.size());
        EXPECT_EQ(back, files[1].bytes);
        EXPECT_EQ(stream->GetPeakOutstandingBuffers() <= 9, true);
    }
}

TEST_F(WebStreamTest, ByteByByteFeedingFillsOneBufferBeforeAnythingIsDecoded)
{
    const std::vector<uint8_t> container = BuildWebStreamContainer(TwoFiles(300000), WebStreamContainerOptions());
    // The loops below need more than one buffer of bytes: a shorter container would be indexed
    // past its end and would never fill the first buffer.
    ASSERT_GT(container.size(), size_t(CacheDownloadBuffers::kBufferSize));
    StreamHandle stream;
    // Stops one byte short of a full buffer, the last moment at which the decoding thread must
    // still have nothing to work on.
    for (int i = 0; i < CacheDownloadBuffers::kBufferSize - 1; ++i)
        stream->FeedDownloadData(&container[i], 1, false);
    EXPECT_EQ(stream->GetOutstandingBuffers(), 1);
    // Gives the decoding thread time to start on the partial buffer if it were handed over too
    // early. Without the pause the two checks below could pass merely because the thread had not
    // run yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_FALSE(stream->IsHeaderParsed()); // the only buffer is not full yet
    EXPECT_EQ(stream->GetFileStream(), nullptr);
    // The first byte sent here completes the first buffer, and from then on decoding can begin.
    for (size_t i = CacheDownloadBuffers::kBufferSize - 1; i < container.size(); ++i)
        stream->FeedDownloadData(&container[i], 1, false);
    stream->FeedDownloadData(nullptr, 0, true);
    stream->WaitForThreadDecompression();
    EXPECT_TRUE(stream->IsFinished());
    EXPECT_EQ(stream->GetError(), "");
}

TEST_F(WebStreamTest, MoreThanNineBuffersAtOnceNeverDeadlockOrExceedTheBound)
{
    for (bool compressed : {true, false})
    {
        WebStreamContainerOptions options;
        options.compressed = compressed;
        // Incompressible data keeps the compressed container above 9 buffers as well.
        std::vector<uint8_t> data(1700000);
        // The fixed seed gives the same bytes on every run, so the container's size does not vary.
        std::mt19937 random(5);
        for (auto& byte : data)
            byte = uint8_t(random());
        const std::vector<uint8_t> container =
            BuildWebStreamContainer(std::vector<WebStreamInnerFile>{{"CAB-big", data}}, options);
        ASSERT_GT(container.size(), size_t(12) * CacheDownloadBuffers::kBufferSize);
        StreamHandle stream;
        // More than 12 buffers of data go in with a single call while at most 9 may be
        // outstanding, so this call can only finish if the decoder hands buffers back while it is
        // still running.
        stream->FeedDownloadData(container.data(), int(container.size()), true);
        stream->WaitForThreadDecompression();
        EXPECT_TRUE(stream->IsFinished()) << compressed;
        EXPECT_EQ(stream->GetError(), "");
        // Decoding LZMA is slower than feeding, so the compressed container always reaches the
        // bound; a stored container may be drained as fast as it is fed and stay below it.
        if (compressed)
        {
            EXPECT_EQ(stream->GetPeakOutstandingBuffers(), 9);
        }
        else
        {
            EXPECT_LE(stream->GetPeakOutstandingBuffers(), 9);
        }
        EXPECT_EQ(stream->GetOutstandingBuffers(), 0);
        // Buffers handed back are kept for reuse, but only up to 4 of them.
        EXPECT_LE(CacheDownloadBuffers::GetFreeBufferCount(), 4);
    }
}

TEST_F(WebStreamTest, BrokenContainersReportTheirError)
{
    const std::vector<uint8_t> good = BuildWebStreamContainer(TwoFiles(5000), WebStreamContainerOptions());
    WebStreamContainerOptions rawOptions;
    rawOptions.compressed = false;
    const std::vector<uint8_t> raw = BuildWebStreamContainer(TwoFiles(5000), rawOptions);

    std::vector<uint8_t> rawTooLong = raw;
    rawTooLong.push_back(0); // data longer than complete size minus header size

    WebStreamContainerOptions hugeHeader;
    // A whole buffer of padding pushes the end of the header beyond the first buffer, and the
    // header has to fit in that one.
    hugeHeader.headerPadding = CacheDownloadBuffers::kBufferSize;
    const std::vector<uint8_t> longHeader = BuildWebStreamContainer(TwoFiles(5000), hugeHeader);

    WebStreamContainerOptions oldRaw = rawOptions;
    oldRaw.streamVersion = 1; // no complete size: the data length is unknown

    KestoWebStreamHeader goodHeader;
    // Parsed only for its header size, which the last case uses to cut the container exactly where
    // its data would begin.
    ParseStreamHeader(goodHeader, good.data(), good.data() + good.size());

    std::vector<uint8_t> badSignature = good;
    badSignature[0] = 'k';

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
        // Text expected on the console as well, or null where the case does not check the console.
        const char* console;
    } cases[] = {
        {"cut compressed", std::vector<uint8_t>(good.begin(), good.end() - 10), "Bad file length.", nullptr},
        {"cut stored", std::vector<uint8_t>(raw.begin(), raw.end() - 1), "Bad file length.", nullptr},
        {"stored too long", rawTooLong, "Bad file length.", "Processing more than expected"},
        {"header beyond first buffer", longHeader, "Invalid Kesto Web File (Can't parse header).", nullptr},
        {"stored version 1", BuildWebStreamContainer(TwoFiles(10), oldRaw),
         "Invalid Kesto Web File (Can't parse header).", nullptr},
        {"bad signature", badSignature, "Invalid Kesto Web File (Can't parse header).", nullptr},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + goodHeader.headerSize), "Bad file length.",
         nullptr},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so a report from an earlier case cannot satisfy this one, and
        // made before the stream so that it sees everything the stream prints.
        ConsoleCapture console;
        StreamHandle stream;
        FeedInChunks(*stream.stream, c.bytes, 4096);
        stream->WaitForThreadDecompression();
        EXPECT_TRUE(stream->IsBroken()) << c.what;
        // A broken stream counts as finished too, so code that waits for the end does not wait
        // forever.
        EXPECT_TRUE(stream->IsFinished()) << c.what;
        EXPECT_EQ(stream->GetError(), c.error) << c.what;
        if (c.console)
        {
            EXPECT_TRUE(console.Contains(c.console)) << c.what;
        }
    }
}

TEST_F(WebStreamTest, ExpectedCrcDecidesBetweenFinishedAndBroken)
{
    const auto files = TwoFiles(4000);
    const std::vector<uint8_t> container = BuildWebStreamContainer(files, WebStreamContainerOptions());
    StreamHandle wrong(0xdeadbeef);
    FeedInChunks(*wrong.stream, container, 1000);
    wrong->WaitForThreadDecompression();
    EXPECT_TRUE(wrong->IsBroken());
    // A result of 0 from rfind with position 0 means that the text starts with this prefix. The
    // calculated value after it is left open.
    EXPECT_EQ(wrong->GetError().rfind("CRC Mismatch. Provided deadbeef, calculated ", 0), 0u) << wrong->GetError();
}

TEST_F(WebStreamTest, LevelsBecomeDoneAsTheirDataArrives)
{
    const auto files = TwoFiles(400000);
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    WebStreamContainerOptions options;
    options.compressed = false;
    options.levelsBeforeLoadable = 1;
    // The ends are offsets into the decoded data: the first level needs half of it, the second all
    // of it.
    options.levelDataEnds = {uint32_t(data.size() / 2), uint32_t(data.size())};
    const std::vector<uint8_t> container = BuildWebStreamContainer(data, options);
    KestoWebStreamHeader header;
    ASSERT_EQ(ParseStreamHeader(header, container.data(), container.data() + container.size()), 0);

    StreamHandle stream;
    EXPECT_EQ(stream->GetProgressUntilLoadable(), 0.0f);
    // Enough full buffers for the first level, not for the second.
    const size_t part = header.headerSize + data.size() / 2 + CacheDownloadBuffers::kBufferSize;
    // The extra buffer in this size matters because a partly filled buffer is not decoded yet.
    // Less than one buffer can be left over, so the full ones cover at least the header and the
    // first half.
    stream->FeedDownloadData(container.data(), int(part), false);
    // Waits up to 200 times 10 ms, about two seconds, and runs the shared update each time.
    // WaitForThreadDecompression is not used here because the download has not ended.
    for (int i = 0; i < 200 && stream->GetLevelsDone() < 1; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        KestoWebStream::UpdateAllKestoWebStreams();
    }
    EXPECT_EQ(stream->GetLevelsDone(), 1);
    EXPECT_TRUE(stream->IsLoadable());
    EXPECT_EQ(stream->GetProgressForLevel(0), 1.0f);
    const float second = stream->GetProgressForLevel(1);
    EXPECT_GT(second, 0.0f);
    EXPECT_LT(second, 1.0f);
    // The second level is still missing, so the stream has to stay on the live list.
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 1u);

    stream->FeedDownloadData(container.data() + part, int(container.size() - part), true);
    stream->WaitForThreadDecompression();
    EXPECT_EQ(stream->GetLevelsDone(), 2);
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 0u); // all levels done: off the live list
    {
        ConsoleCapture console;
        // Index 2 is one past the last of the two levels. It answers 0 and reports the index.
        EXPECT_EQ(stream->GetProgressForLevel(2), 0.0f);
        EXPECT_TRUE(console.Contains("GetProgressForLevel level index is out of range"));
    }
}

TEST_F(WebStreamTest, ZeroLevelsDoNotHangAndWithNoneBeforeLoadableTheStreamIsReadyWithoutAReport)
{
    WebStreamContainerOptions options;
    options.levelsBeforeLoadable = 0;
    // Makes the writer take the empty level list as it stands. With default options a container
    // has one level, as the first test shows.
    options.explicitLevels = true; // no levels at all
    const std::vector<uint8_t> container = BuildWebStreamContainer(TwoFiles(3000), options);
    StreamHandle stream;
    FeedInChunks(*stream.stream, container, 100000);
    stream->WaitForThreadDecompression();
    EXPECT_TRUE(stream->IsLoadable());
    EXPECT_TRUE(stream->IsFinished());
    ConsoleCapture console;
    // Polled several times because a report could come with any of the calls, not just the first.
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_EQ(stream->GetProgressUntilLoadable(), 1.0f);
    EXPECT_EQ(console.Text(), "");
}

TEST_F(WebStreamTest, ReleasingAStreamMidDownloadStopsItsThread)
{
    const std::vector<uint8_t> container = BuildWebStreamContainer(TwoFiles(600000), WebStreamContainerOptions());
    {
        StreamHandle stream;
        // Half the data and no end mark leave the thread with an unfinished download when the
        // handle goes out of scope.
        stream->FeedDownloadData(container.data(), int(container.size() / 2), false);
        EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 1u);
    }
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 0u);
    EXPECT_LE(CacheDownloadBuffers::GetFreeBufferCount(), 4);
}

// The quit's order: the runtime's clean-up aborts every live stream (under the live list's lock,
// each stream's own lock inside it) while a script object still holds one, whose finalizer
// releases it afterwards. The release must not take the two locks the other way round (a stream
// destroyed on one thread while another cleans up would wait on each other; the thread
// sanitizer reports the order).
TEST_F(WebStreamTest, AStreamStillHeldAtTheCleanUpIsAbortedThenDestroyedByItsLastRelease)
{
    const std::vector<uint8_t> container = BuildWebStreamContainer(TwoFiles(600000), WebStreamContainerOptions());
    KestoWebStream* stream = KestoWebStream::Create(nullptr, 0, 0);
    stream->Retain();
    stream->FeedDownloadData(container.data(), int(container.size() / 2), false);
    CleanupKestoWebStreams();
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 0u);
    stream->Release();
    // The clean-up already took the stream off the live list, so its destruction must leave the
    // count at 0.
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 0u);
}

TEST_F(WebStreamTest, ReleaseWithoutRetainIsReportedAndTheCountStaysAtZero)
{
    KestoWebStream* stream = KestoWebStream::Create(nullptr, 0, 0);
    {
        ConsoleCapture console;
        // Nothing has retained the stream yet, so its count is zero and this release has no
        // reference to give back. It is reported and the stream stays alive.
        stream->Release();
        EXPECT_TRUE(console.Contains("KestoWebStream released more often than retained"));
    }
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 1u);
    // The count did not go below zero: one retain and one release destroy the stream.
    stream->Retain();
    stream->Release();
    EXPECT_EQ(KestoWebStream::GetLiveStreamCount(), 0u);
}
