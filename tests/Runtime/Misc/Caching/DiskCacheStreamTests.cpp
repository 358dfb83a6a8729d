// Disk-cache file streams: containers written into a temporary folder of the bundle cache while
// they arrive, then moved into place as the entry of their URL and version.
#include "tests/Runtime/Misc/Caching/CachingTestSupport.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCacheWriter.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tests/Support/ConsoleCapture.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// Builds web stream containers in memory, feeds them in portions to the stored and the compressed
// disk-cache stream, and compares the resulting entry folder, info file and index with the input.
// A stream is fed until its data ends or an error appears; Finish then moves the temporary folder
// into place, while Abort gives up the download. The fixture has the index ready and empty before
// a test starts, so an entry found there afterwards was put there by the stream or by the test
// itself.
const char kURL[] = "http://content.test/bundles/level1.kesto?session=9";

// With pieces of 262144 bytes, the first file's 300000 bytes pass the first boundary, and the
// total of 550000 plus the directory passes the second at 524288.
std::vector<WebStreamInnerFile> SampleFiles()
{
    // The first file spans two 256 KiB pieces and the second ends inside the third; the empty file
    // sits between them.
    return {
        {"CAB-large", MakeWebStreamTestBytes(300000, 1)},
        {"CAB-empty", {}},
        {"CAB-small", MakeWebStreamTestBytes(250000, 2)},
    };
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> bytes(GetFileLength(path));
    if (!bytes.empty())
    {
        EXPECT_TRUE(ReadFromFile(path, bytes.data(), 0, int(bytes.size())));
    }
    return bytes;
}

class DiskCacheStreamTest : public CacheFolderTest
{
protected:
    void SetUp() override
    {
        // The library folder has to be set before the caching manager is first used, because the
        // cache paths derive from it and are empty without it.
        CacheFolderTest::SetUp();
        m_Console.emplace();
        // Indexing is over once this returns, so folders a test creates later are not picked up by
        // themselves. A test that needs one counted has to call AddToCache.
        GetCachingManager().GetCurrentCache()->WaitForIndex();
    }
    void TearDown() override
    {
        m_Console.reset();
        CacheFolderTest::TearDown();
    }
    // Valid only between SetUp and TearDown, as it reads through the optional without checking it.
    std::string Console() const { return m_Console->Text(); }
    std::string Target(int version) const { return Shared(Cache::URLToPath(kURL, version)); }

    // Takes the uncompressed data in both cases. Only the stored stream is told its total size,
    // and that must happen before the first Feed; for a compressed stream the argument goes
    // unused.
    std::unique_ptr<FileStream> MakeStream(bool compressed, int version, const std::vector<uint8_t>& data)
    {
        if (compressed)
            return std::make_unique<CompressedFileStreamDiskCache>(kURL, version);
        auto stream = std::make_unique<UncompressedFileStreamDiskCache>(kURL, version);
        stream->SetTotalSize(data.size());
        return stream;
    }

    // Feeds the stream section in portions of `portion` bytes.
    static void FeedAll(FileStream& stream, const std::vector<uint8_t>& section, size_t portion)
    {
        // The last portion is cut to what remains: 550100 bytes in portions of 100000 make five
        // full feeds and one of 50100. Feeding stops at the first error, so a test sees the
        // message of the feed that failed.
        for (size_t at = 0; at < section.size() && !stream.HasError(); at += portion)
            stream.Feed(section.data() + at, std::min(portion, section.size() - at));
    }

    // Expects the entry to be the only one in the index, so it suits tests that leave nothing else
    // there. A failed ASSERT returns from this helper but does not end the calling test.
    void ExpectEntry(const std::string& target, const std::vector<WebStreamInnerFile>& files)
    {
        std::vector<std::string> names;
        int64_t timestamp = 0;
        ASSERT_TRUE(CachingManager::ReadInfoFile(target, &timestamp, &names));
        ASSERT_EQ(names.size(), files.size());
        // The entry's indexed size covers its info file as well as the inner files, so the sum
        // starts there.
        uint64_t sum = GetFileLength(AppendPathName(target, "__info"));
        for (size_t i = 0; i < files.size(); ++i)
        {
            EXPECT_EQ(names[i], files[i].name);
            // Existence is checked apart from the contents, since an empty file such as CAB-empty
            // has no bytes whose comparison could show that it was written.
            ASSERT_TRUE(IsFileCreated(AppendPathName(target, files[i].name))) << files[i].name;
            EXPECT_TRUE(ReadAll(AppendPathName(target, files[i].name)) == files[i].bytes) << files[i].name;
            sum += files[i].bytes.size();
        }
        EXPECT_FALSE(IsFileCreated(AppendPathName(target, "__lock")));
        std::vector<Cache::CachedFile> indexed = GetCachingManager().GetCurrentCache()->GetCachedFiles();
        ASSERT_EQ(indexed.size(), 1u);
        EXPECT_EQ(indexed[0].path, target);
        EXPECT_EQ(indexed[0].size, sum);
    }

    std::optional<ConsoleCapture> m_Console;
};

struct FeedCase
{
    bool compressed;
    size_t portion;
};

class DiskCacheFeedTest : public DiskCacheStreamTest, public ::testing::WithParamInterface<FeedCase>
{
};

TEST_P(DiskCacheFeedTest, ContainerLandsInSharedEntryWithInfoAndConsoleLine)
{
    const FeedCase c = GetParam();
    const std::vector<WebStreamInnerFile> files = SampleFiles();
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    const std::vector<uint8_t> section = c.compressed ? CompressWebStreamLZMA(data) : data;

    std::unique_ptr<FileStream> stream = MakeStream(c.compressed, 3, data);
    EXPECT_EQ(stream->GetType(), c.compressed ? 1 : 3);
    FeedAll(*stream, section, c.portion);
    ASSERT_FALSE(stream->HasError()) << stream->GetError();
    // Progress is counted in uncompressed bytes for both kinds of stream, not in the bytes that
    // were fed.
    EXPECT_EQ(stream->GetProcessedBytes(), data.size());
    stream->Finish();
    ASSERT_FALSE(stream->HasError()) << stream->GetError();

    const std::string target = Target(3);
    ExpectEntry(target, files);
    EXPECT_NE(Console().find(std::string(kURL) + " cached to " + target), std::string::npos) << Console();

    // The temporary folder was moved; destroying the stream leaves the entry alone.
    stream.reset();
    EXPECT_TRUE(IsDirectoryCreated(target));
    std::set<std::string> temp;
    GetFolderContentsAtPath(AppendPathName(m_Root, "Temp"), temp);
    EXPECT_TRUE(temp.empty());
}

// 1 << 20 is more than the whole section and arrives in one call, 262144 matches the piece size
// exactly, and 1000 and 7000 do not divide it, so portions straddle the piece boundaries.
INSTANTIATE_TEST_SUITE_P(Portions, DiskCacheFeedTest,
                         ::testing::Values(FeedCase{false, 1 << 20}, FeedCase{false, 1000}, FeedCase{false, 262144},
                                           FeedCase{true, 1 << 20}, FeedCase{true, 7000}));

TEST_F(DiskCacheStreamTest, FinishReplacesAnExistingEntryOfTheSameKey)
{
    ASSERT_TRUE(CreateDirectoryRecursive(Target(0)));
    // A leftover file whose name is not in the new container: it disappears only if Finish
    // replaces the folder as a whole instead of writing over it.
    WriteText(AppendPathName(Target(0), "old-file"), "old");

    const std::vector<WebStreamInnerFile> files = {{"CAB-new", MakeWebStreamTestBytes(1000, 5)}};
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    std::unique_ptr<FileStream> stream = MakeStream(false, 0, data);
    FeedAll(*stream, data, data.size());
    stream->Finish();
    ASSERT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_FALSE(IsFileCreated(AppendPathName(Target(0), "old-file")));
    ExpectEntry(Target(0), files);
}

TEST_F(DiskCacheStreamTest, AbortRemovesOlderEntryAndDestructionTheTemporaryFolder)
{
    ASSERT_TRUE(CreateDirectoryRecursive(Target(2)));
    const std::vector<uint8_t> data = BuildWebStreamData(SampleFiles());
    for (bool compressed : {false, true})
    {
        std::unique_ptr<FileStream> stream = MakeStream(compressed, 2, data);
        const std::vector<uint8_t> section = compressed ? CompressWebStreamLZMA(data) : data;
        FeedAll(*stream, section, 100000);
        // The path is copied now because the writer goes away with the stream, and it is needed
        // once more after that. GetWriter is reached through the concrete types, so the casts must
        // match what MakeStream returned.
        std::string temp = compressed
                               ? static_cast<CompressedFileStreamDiskCache&>(*stream).GetWriter().GetTempFolder()
                               : static_cast<UncompressedFileStreamDiskCache&>(*stream).GetWriter().GetTempFolder();
        // The writer's lock on this file is what makes ClearTempFolder pass over a folder that is
        // still being filled.
        ASSERT_TRUE(IsFileCreated(AppendPathName(temp, "__lock")));
        // The download in progress survives clearing the temporary folders.
        GetCachingManager().ClearTempFolder();
        EXPECT_TRUE(IsDirectoryCreated(temp));

        stream->Abort();
        // Giving up is not a failure: Abort removes the entry of the same key but leaves the
        // stream without an error message.
        EXPECT_FALSE(stream->HasError());
        EXPECT_FALSE(IsDirectoryCreated(Target(2)));
        stream.reset();
        EXPECT_FALSE(IsDirectoryCreated(temp));
    }
}

TEST_F(DiskCacheStreamTest, NoSpaceOnTheFirstChunk)
{
    std::string inUse = Shared("busy");
    ASSERT_TRUE(CreateDirectoryRecursive(inUse));
    WriteText(AppendPathName(inUse, "data"), std::string(5000, 'x'));
    Cache* cache = GetCachingManager().GetCurrentCache();
    // The folder was made after the index had been read, so it has to be entered by hand to count
    // against the space.
    cache->AddToCache(inUse, 5000);
    cache->SetMaximumSpace(6000);
    // 5000 of 6000 bytes are taken, which leaves 1000 for a container of over 550000. The lock
    // keeps the one existing entry from being evicted, so it must still be there at the end.
    HeldLock busy(AppendPathName(inUse, "data"));

    const std::vector<uint8_t> data = BuildWebStreamData(SampleFiles());
    for (bool compressed : {false, true})
    {
        std::unique_ptr<FileStream> stream = MakeStream(compressed, 0, data);
        const std::vector<uint8_t> section = compressed ? CompressWebStreamLZMA(data) : data;
        FeedAll(*stream, section, section.size());
        EXPECT_EQ(stream->GetError(), "Not enough space in cache to write file.");
        EXPECT_EQ(stream->GetProcessedBytes(), 0u);
    }
    EXPECT_TRUE(IsDirectoryCreated(inUse));
}

TEST_F(DiskCacheStreamTest, RefusedDirectories)
{
    // A directory larger than the first 256 KiB piece.
    std::vector<WebStreamInnerFile> many;
    // Each name has at least 105 characters, so the names alone take 3000 * 105 = 315000 bytes,
    // more than the 262144 of one piece.
    for (int i = 0; i < 3000; ++i)
        many.push_back({"CAB-" + std::string(100, 'a' + i % 26) + std::to_string(i), {1, 2, 3, 4}});
    // Repeated names would overwrite each other in the entry folder.
    std::vector<WebStreamInnerFile> repeated = {{"same", {1}}, {"same", {2}}};
    std::vector<WebStreamInnerFile> reserved = {{"__info", {1}}};

    // A hand-made directory whose one file reaches beyond the data: it is never complete.
    std::vector<uint8_t> beyond = {0, 0, 0, 1, 'C', 'A', 'B', '-', 'x', 0, 0, 0, 0, 18, 0, 0, 3, 232};
    beyond.resize(beyond.size() + 10, 7);

    struct Case
    {
        std::vector<uint8_t> data;
        // The two messages differ just for the file that reaches beyond the data: while feeding,
        // more bytes could still come, and only Finish knows that they will not.
        const char* feedError;
        const char* finishError;
    };
    const char* const kCantWrite = "Couldn't write to cache file!";
    const char* const kNoDirectory = "Invalid Kesto Web File (Can't read Directory).";
    const Case cases[] = {
        {BuildWebStreamData(many), kNoDirectory, kNoDirectory},
        {BuildWebStreamData(repeated), kCantWrite, kCantWrite},
        {BuildWebStreamData(reserved), kCantWrite, kCantWrite},
        {beyond, "", kCantWrite},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<FileStream> stream = MakeStream(false, 0, c.data);
        FeedAll(*stream, c.data, c.data.size());
        EXPECT_EQ(stream->GetError(), c.feedError);
        // Called even after a failed feed, to show that Finish keeps the first message and does
        // not move a partial folder into place.
        stream->Finish();
        EXPECT_EQ(stream->GetError(), c.finishError);
    }
    EXPECT_FALSE(IsDirectoryCreated(Target(0)));
}

// Inner names become files under the entry folder. A name that would leave it (or that the
// directory parser had to rewrite to keep it inside) is refused by both disk-cache streams, and
// nothing is written anywhere in the library or beside it.
TEST_F(DiskCacheStreamTest, InnerNamesLeavingTheEntryFolderAreRefused)
{
    const char* const names[] = {"../../escape",        "/tmp/escape", "sub/../../escape",      "./escape",
                                 "sub\\..\\..\\escape", "C:escape",    "//server/share/escape", "sub//escape"};
    for (const char* name : names)
        for (bool compressed : {false, true})
        {
            SCOPED_TRACE(std::string(name) + (compressed ? " compressed" : " stored"));
            // An acceptable file comes first, so the test also shows that one bad name refuses the
            // whole container and not just its own file.
            const std::vector<WebStreamInnerFile> files = {{"CAB-fine", {1, 2, 3}}, {name, {4, 5, 6}}};
            const std::vector<uint8_t> data = BuildWebStreamData(files);
            const std::vector<uint8_t> section = compressed ? CompressWebStreamLZMA(data) : data;
            std::unique_ptr<FileStream> stream = MakeStream(compressed, 0, data);
            FeedAll(*stream, section, section.size());
            // The error is there before Finish, so the name is refused during feeding and not at
            // the move into place.
            EXPECT_EQ(stream->GetError(), "Couldn't write to cache file!");
            stream->Finish();
            EXPECT_EQ(stream->GetError(), "Couldn't write to cache file!");
        }
    EXPECT_FALSE(IsDirectoryCreated(Target(0)));
    // From a folder below Temp, "../../escape" would land in KestoCache, which this walk covers
    // along with whatever is left in the temporary folders. The check after it looks beside the
    // library.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Library))
        EXPECT_NE(entry.path().filename(), "escape") << entry.path();
    EXPECT_FALSE(IsFileCreated(AppendPathName(DeleteLastPathNameComponent(m_Library), "escape")));
}

TEST(DiskCacheNames, OnlyPlainRelativePathsAreWritable)
{
    const struct
    {
        // A std::string and not a plain pointer, so that the name with a zero byte in the middle
        // keeps its 7 characters instead of ending at "esc".
        std::string name;
        bool plain;
    } cases[] = {
        {"CAB-main", true},
        {"sub/CAB-main.resS", true},
        {"", false},
        {"..", false},
        {"../escape", false},
        {"sub/../escape", false},
        {"./escape", false},
        {"/escape", false},
        {"sub/", false},
        {"sub//escape", false},
        {"sub\\escape", false},
        {"C:escape", false},
        {std::string("esc\0ape", 7), false},
        {"__info", false},
        {"__lock", false},
    };
    // "__info" and "__lock" are plain as paths but refused, because the cache keeps its own files
    // under those names in the same folder.
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainCacheFileName(c.name), c.plain) << c.name;
}

TEST_F(DiskCacheStreamTest, StoredStreamKeepsOneStagingBufferForLargeContainers)
{
    // 12 MiB in 48 pieces: the stream holds its one 256 KiB buffer and no data blocks.
    const std::vector<WebStreamInnerFile> files = {{"CAB-big", MakeWebStreamTestBytes(12u << 20, 9)}};
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    UncompressedFileStreamDiskCache stream(kURL, 0);
    stream.SetTotalSize(data.size());
    // One portion of 1 MiB holds four pieces' worth of data, so the stream has to write out and
    // reuse its buffer several times within a single Feed.
    FeedAll(stream, data, 1 << 20);
    // Measured after the last feed but before Finish, while the stream still holds what it needed
    // to take in the data.
    EXPECT_EQ(stream.GetBufferBytes(), uint64_t(kDiskCachePieceSize));
    EXPECT_EQ(stream.GetBlocks().GetAllocatedBlockCount(), 0u);
    stream.Finish();
    ASSERT_FALSE(stream.HasError()) << stream.GetError();
    ExpectEntry(Target(0), files);
}
} // namespace
