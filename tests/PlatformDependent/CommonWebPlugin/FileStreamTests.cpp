/*
 * Feeds web stream data, stored or LZMA-compressed, to in-memory file streams and checks the
 * directory, the checksum, the block storage and the error texts. The writer helpers build a data
 * section; Feed puts its bytes into fixed-size blocks, LoadFiles reads the directory at the front,
 * and CopyFiles returns the inner files as offset ranges into those blocks. A stored stream is
 * told its total size before feeding, whereas a compressed one learns it from its LZMA header.
 * Finish ends the download and is where a wrong checksum or an unreadable directory becomes an
 * error.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory.h"
#include "tests/Support/ConsoleCapture.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// Feeds a whole stored data section to a fresh uncompressed stream.
std::unique_ptr<UncompressedFileStream> StoredStream(const std::vector<uint8_t>& data, uint32_t crc = 0)
{
    auto stream = std::make_unique<UncompressedFileStream>();
    stream->SetTotalSize(data.size());
    // An expected CRC of 0, the default here, turns the check off.
    stream->SetExpectedCRC(crc);
    stream->Feed(data.data(), data.size());
    return stream;
}

std::vector<uint8_t> ReadFile(const FileStream::Data& file)
{
    // The range is half open, so an empty file has equal start and end and yields an empty vector.
    std::vector<uint8_t> out(file.end - file.start);
    ReadFromFileStreamBlocks(file.blocks, file.start, out.data(), out.size());
    return out;
}

// The first file is larger than one block of 102400 bytes, so reading it back crosses a block
// edge. The second has a name that must be flattened.
std::vector<WebStreamInnerFile> TwoFiles()
{
    return {{"CAB-first", MakeWebStreamTestBytes(150000, 1)},
            {"second/../second.resS", MakeWebStreamTestBytes(3000, 2)}};
}
} // namespace

// Flattening drops "." parts and a drive prefix, turns backslashes into slashes, and lets ".."
// cancel the part before it: "./a/b/../c.asset" becomes "a/c.asset". A leading ".." has nothing to
// cancel and just disappears, so no name can climb out of its root.
TEST(WebStreamDirectory, ParsesNamesRangesAndFlattensNames)
{
    auto stream = StoredStream(
        BuildWebStreamData({{"./a/b/../c.asset", {1, 2, 3}}, {"C:\\dir\\x", {4}}, {"../top", {}}, {"plain", {5, 6}}}));
    ASSERT_TRUE(stream->LoadFiles(false));
    const auto files = stream->CopyFiles();
    ASSERT_EQ(files.size(), 4u);
    const char* names[] = {"a/c.asset", "dir/x", "top", "plain"};
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i].name, names[i]);
    EXPECT_EQ(ReadFile(files[0]), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadFile(files[3]), (std::vector<uint8_t>{5, 6}));
    EXPECT_EQ(files[2].start, files[2].end);
}

TEST(WebStreamDirectory, CutDirectoriesFailAndKeepEarlierEntries)
{
    const std::vector<uint8_t> data = BuildWebStreamData({{"first", {1}}, {"second", {2}}});
    // Directory bytes: count 4, "first\0" + 8, "second\0" + 8 = 33; cut inside the second entry.
    struct Case
    {
        size_t length;
        // An entry counts only once its name and both of its numbers are complete. A cut at 4 + 6
        // + 6 = 16 falls in the last of the first entry's 8 bytes and keeps nothing; a cut at 4 +
        // 14 + 3 = 21 falls in the second name and keeps the first entry.
        size_t kept;
    } cases[] = {{2, 0}, {4 + 3, 0}, {4 + 6 + 2, 0}, {4 + 6 + 6, 0}, {4 + 14 + 3, 1}, {4 + 14 + 7 + 5, 1}};
    for (const Case& c : cases)
    {
        UncompressedFileStream stream;
        stream.SetTotalSize(data.size());
        stream.Feed(data.data(), data.size());
        // The stream itself holds all the data; only the length handed to the parser is cut, so
        // each failure comes from the parser's own bounds check.
        EXPECT_FALSE(stream.ParseDirectoryHeaders(data.data(), c.length)) << c.length;
        EXPECT_EQ(stream.GetError(), "Invalid Kesto Web File (Can't read Directory).") << c.length;
        EXPECT_EQ(stream.CopyFiles().size(), c.kept) << c.length;
    }
    UncompressedFileStream empty;
    // A count of zero is a valid directory without entries, not an error.
    const uint8_t zero[4] = {0, 0, 0, 0};
    empty.SetTotalSize(4);
    empty.Feed(zero, 4);
    EXPECT_TRUE(empty.LoadFiles(false));
    EXPECT_TRUE(empty.CopyFiles().empty());
    EXPECT_TRUE(empty.GetError().empty());
}

TEST(WebStreamDirectory, CrcCoversInnerFilesOnlyAndReportsBothValues)
{
    const auto files = TwoFiles();
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    // The reference value is chained over the files' contents in their stored order, leaving out
    // the directory bytes.
    uLong z = crc32(0, nullptr, 0);
    for (const auto& f : files)
        z = crc32(z, f.bytes.data(), uInt(f.bytes.size()));
    const uint32_t right = uint32_t(z);

    struct Case
    {
        uint32_t expected;
        // Flipping one bit of the right value is enough to fail. The short value 0x1a also shows
        // that the message prints the numbers without leading zeros.
        bool fails;
    } cases[] = {{0, false}, {right, false}, {right ^ 1, true}, {0x1a, true}};
    for (const Case& c : cases)
    {
        auto stream = StoredStream(data, c.expected);
        stream->Finish();
        if (!c.fails)
        {
            EXPECT_TRUE(stream->GetError().empty()) << std::hex << c.expected;
            continue;
        }
        char text[200];
        std::snprintf(text, sizeof(text),
                      "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                      c.expected, right);
        EXPECT_EQ(stream->GetError(), text);
    }
}

// The header is 5 bytes of properties and 8 bytes of unpacked size. It must arrive whole in the
// first piece: 12 bytes are an error at once, not a reason to wait for more.
TEST(WebStreamMemory, LzmaHeaderNeedsThirteenBytes)
{
    const std::vector<uint8_t> section = CompressWebStreamLZMA(MakeWebStreamTestBytes(1000, 3));
    {
        CompressedFileStreamMemory stream;
        stream.Feed(section.data(), 12);
        EXPECT_EQ(stream.GetError(), "Invalid Kesto Web File (LZMA header to short, got 12, needed 13).");
        stream.Feed(section.data() + 12, section.size() - 12); // ignored after the error
        EXPECT_EQ(stream.GetProcessedBytes(), 0u);
    }
    {
        CompressedFileStreamMemory stream;
        // Exactly the header is enough to set up the decoder and learn the total size, while no
        // data has been unpacked yet.
        stream.Feed(section.data(), 13);
        EXPECT_TRUE(stream.GetError().empty());
        EXPECT_TRUE(stream.IsInitialized());
        EXPECT_EQ(stream.GetTotalSize(), 1000u);
        EXPECT_EQ(stream.GetProcessedBytes(), 0u);
        stream.Feed(section.data() + 13, section.size() - 13);
        EXPECT_EQ(stream.GetProcessedBytes(), 1000u);
    }
    {
        std::vector<uint8_t> bad = section;
        bad[0] = 225; // lc/lp/pb byte beyond 9 * 5 * 5
        CompressedFileStreamMemory stream;
        stream.Feed(bad.data(), bad.size());
        // Only the start of the message is compared, up to the first property byte, since 225 is
        // e1 in hex.
        EXPECT_EQ(stream.GetError().rfind("Invalid Kesto Web File (Couldn't Decode LZMA Header, Error 4, props: e1", 0),
                  0u)
            << stream.GetError();
    }
    {
        std::vector<uint8_t> corrupt = section;
        // The header and the first few packed bytes stay intact, so the stream gets past its setup
        // and the damage is met during decoding.
        for (size_t i = 20; i < corrupt.size(); ++i)
            corrupt[i] = uint8_t(i * 37);
        CompressedFileStreamMemory stream;
        stream.Feed(corrupt.data(), corrupt.size());
        // Garbage either fails to decode or leaves the stream short; either way it never passes.
        EXPECT_TRUE(stream.GetError() == "Invalid Kesto Web File (Decompression Failure)." ||
                    stream.GetProcessedBytes() != stream.GetTotalSize());
    }
}

// The block count is the size divided by 102400, rounded down, plus one. So 102399 bytes need 1
// block, 102400 bytes get 2, and 204801 bytes get 3.
TEST(WebStreamMemory, BlockCountFollowsTotalSizeAndDataSurvivesBlockEdges)
{
    struct Case
    {
        size_t size;
        uint64_t blocks;
    } cases[] = {{102399, 1}, {102400, 2}, {102401, 2}, {204801, 3}};
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> data = MakeWebStreamTestBytes(c.size, uint32_t(c.size));
        const std::vector<uint8_t> section = CompressWebStreamLZMA(data);
        CompressedFileStreamMemory compressed;
        compressed.Feed(section.data(), section.size());
        EXPECT_EQ(compressed.GetBlocks().GetBlockCount(), c.blocks) << c.size;
        // The spare block of an exact multiple is never written, so never allocated.
        EXPECT_EQ(compressed.GetBlocks().GetAllocatedBlockCount(),
                  (c.size + kFileStreamBlockSize - 1) / kFileStreamBlockSize);
        std::vector<uint8_t> back(c.size);
        ReadFromFileStreamBlocks(compressed.GetBlocks().GetTable(), 0, back.data(), back.size());
        EXPECT_EQ(back, data) << c.size;

        auto stored = StoredStream(data);
        EXPECT_EQ(stored->GetBlocks().GetBlockCount(), c.blocks) << c.size;
    }
}

TEST(WebStreamMemory, BlocksAreAllocatedOnlyForDataThatArrived)
{
    // A stored stream announcing 4 GiB that delivers 10 bytes holds one block, not 42,000.
    UncompressedFileStream stream;
    // The announced size alone must not cost memory. Blocks come into being as bytes are written
    // to them, so a wrong or huge size stays cheap.
    stream.SetTotalSize(0xFFFFFFF0u);
    const uint8_t bytes[10] = {};
    stream.Feed(bytes, sizeof(bytes));
    EXPECT_EQ(stream.GetBlocks().GetAllocatedBlockCount(), 1u);
}

// Both kinds of stream keep their data as file memory, so it shows under the file label.
TEST(WebStreamMemory, StoredAndCompressedStreamBlocksAreFileMemory)
{
    UncompressedFileStream stored;
    CompressedFileStreamMemory compressed;
    EXPECT_EQ(stored.GetBlocks().GetLabel(), kMemFile);
    EXPECT_EQ(compressed.GetBlocks().GetLabel(), kMemFile);
}

TEST(WebStreamMemory, FilesEnterTheListOnlyWhenComplete)
{
    const auto files = TwoFiles();
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    const std::vector<uint8_t> section = CompressWebStreamLZMA(data);
    CompressedFileStreamMemory stream;
    // The header goes in by itself because it may not be split between pieces.
    stream.Feed(section.data(), 13);

    // Feed the compressed bytes in small pieces and watch the list grow.
    size_t seenOne = 0, seenTwo = 0;
    for (size_t at = 13; at < section.size(); at += 997)
    {
        stream.Feed(section.data() + at, std::min<size_t>(997, section.size() - at));
        const uint64_t processed = stream.GetProcessedBytes();
        // The call is tentative, yet it has to succeed from the first piece on: the directory is
        // short and sits at the front, so it is unpacked long before the first file is complete.
        ASSERT_TRUE(stream.LoadFiles(true));
        const auto list = stream.CopyFiles();
        // A listed file must lie wholly within the bytes unpacked so far, otherwise a reader would
        // run into data that has not arrived.
        for (const auto& f : list)
            EXPECT_LE(f.end, processed);
        // Each comparison adds 0 or 1, counting the steps at which the list had exactly that
        // length. Both counts must end above zero, which shows that the first file was available
        // before the second.
        seenOne += list.size() == 1;
        seenTwo += list.size() == 2;
    }
    stream.Finish();
    EXPECT_GT(seenOne, 0u);
    EXPECT_GT(seenTwo, 0u);
    const auto list = stream.CopyFiles();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(ReadFile(list[0]), files[0].bytes);
    EXPECT_EQ(list[1].name, "second.resS");
    EXPECT_EQ(ReadFile(list[1]), files[1].bytes);
}

TEST(WebStreamMemory, IncompleteDirectoryFailsQuietlyOnlyWhenTentative)
{
    const std::vector<uint8_t> data = BuildWebStreamData({{"a-rather-long-inner-file-name", {1, 2, 3}}});
    UncompressedFileStream stream;
    stream.SetTotalSize(data.size());
    // Ten bytes are the 4-byte count and six letters of the name.
    stream.Feed(data.data(), 10); // inside the first name
    EXPECT_FALSE(stream.LoadFiles(true));
    EXPECT_TRUE(stream.GetError().empty());
    // Once no more data can come, the same cut directory is final, and the failure that was quiet
    // a moment ago is recorded as an error.
    stream.Finish();
    EXPECT_EQ(stream.GetError(), "Invalid Kesto Web File (Can't read Directory).");
}

TEST(WebStreamMemory, StoredStreamRefusesBytesBeyondItsSize)
{
    ConsoleCapture console;
    std::vector<uint8_t> data = MakeWebStreamTestBytes(100, 5);
    std::fill(data.begin() + 50, data.end(), 0xEE);
    UncompressedFileStream stream;
    stream.SetTotalSize(99);
    stream.Feed(data.data(), 50);
    // The second piece would bring the total to 100, one more than announced. It is refused as a
    // whole rather than trimmed to 49 bytes, but its length still counts as processed.
    stream.Feed(data.data() + 50, 50);
    EXPECT_TRUE(console.Contains("Processing more than expected, 100 < 99"));
    EXPECT_EQ(stream.GetProcessedBytes(), 100u);
    // The refused piece left nothing behind.
    uint8_t byte = 1;
    // Offset 60 lies inside the refused piece, which covers 50 to 99 and is filled with 0xEE.
    ReadFromFileStreamBlocks(stream.GetBlocks().GetTable(), 60, &byte, 1);
    EXPECT_NE(byte, 0xEE);
}

// The dictionary size 0x800000 is 8 MiB, the size of the shared buffer. The first decoder claims
// it as soon as its header is read; the second finds it taken and must work with a dictionary of
// its own.
TEST(WebStreamMemory, OnlyOneDecoderAtATimeGetsTheShared8MiBBuffer)
{
    const std::vector<uint8_t> section = CompressWebStreamLZMA(MakeWebStreamTestBytes(5000, 9), 0x800000);
    auto first = std::make_unique<CompressedFileStreamMemory>();
    first->Feed(section.data(), 13);
    EXPECT_TRUE(IsLZMASharedBufferInUse());
    auto second = std::make_unique<CompressedFileStreamMemory>();
    second->Feed(section.data(), 13);
    second->Feed(section.data() + 13, section.size() - 13);
    EXPECT_EQ(second->GetProcessedBytes(), 5000u);
    second->Finish(); // frees its own dictionary, not the shared one
    EXPECT_TRUE(IsLZMASharedBufferInUse());
    // The first decoder resumes after the second has come and gone, so this would fail if the two
    // had shared a dictionary.
    first->Feed(section.data() + 13, section.size() - 13);
    EXPECT_EQ(first->GetProcessedBytes(), 5000u);
    // Abort, like Finish, gives up the decoder's dictionary. Only then is the shared buffer free,
    // and the cleanup below comes after that.
    first->Abort();
    EXPECT_FALSE(IsLZMASharedBufferInUse());
    CleanupLZMASharedBuffer();
}
