// The bundle cache: entry keys, info files, reading the index on its thread, expiry, eviction and
// the temporary folders.
#include "tests/Runtime/Misc/Caching/CachingTestSupport.h"

#include <cstdio>
#include <vector>

namespace
{
// Builds small entry folders under the fixture's temporary library and checks what the cache
// leaves on disk against what its index reports. The index tests lay out their folders first, then
// fetch the current cache and call WaitForIndex, because the index is read on another thread and
// its list and used space mean nothing before that. File locks stand for entries in use, both for
// eviction and for clearing temporary folders. The info file tests need no index and call the
// static readers and writers directly.
const int64_t kDay = 24 * 60 * 60;

// An entry folder below Shared with an info file of the given age (no info file when age < 0) and
// one inner file of the given size.
std::string MakeEntry(const std::string& shared, const std::string& key, int64_t ageDays, int innerSize)
{
    std::string folder = AppendPathName(shared, key);
    EXPECT_TRUE(CreateDirectoryRecursive(folder));
    std::vector<std::string> names = {"data.bin"};
    if (ageDays >= 0)
    {
        // Ages become timestamps in seconds: 151 days gives now minus 151 * 86400 = 13046400.
        // WriteInfoFile returns the bytes written and 0 on failure, so the check has to be for
        // more than 0.
        EXPECT_GT(CachingManager::WriteInfoFile(folder, names, CachingManager::GenerateTimeStamp() - ageDays * kDay),
                  0);
    }
    std::string bytes(innerSize, 'x');
    EXPECT_TRUE(WriteBytesToFile(bytes.data(), innerSize, AppendPathName(folder, "data.bin")));
    return folder;
}

// Mirrors how the cache counts an entry, info file included. Call it while the folder still
// exists, since it measures the files as they are now.
uint64_t SizeOnDisk(const std::string& folder)
{
    return GetFileLength(AppendPathName(folder, "__info")) + GetFileLength(AppendPathName(folder, "data.bin"));
}
} // namespace

TEST(CacheKeyTest, LastPathComponentWithoutQueryAndWithVersion)
{
    // SHA-1 of "b.dat" and of "b.dat@7", computed independently.
    EXPECT_EQ(Cache::URLToPath("http://host/a/b.dat?x=1", 0), "2bf69a3bb6c5c3ec7e24f734fa8aeddbc1edd8bb");
    // Version 0 hashes the bare name, while another version is appended as "@7" first, so versions
    // of one bundle get separate folders. Bundles with the same last component and version share a
    // folder even when their hosts differ.
    EXPECT_EQ(Cache::URLToPath("http://host/a/b.dat?x=1", 7), "3d9438e4d61b9b338635a668f140358d6e6a6de8");
    // Only the last component enters the key.
    EXPECT_EQ(Cache::URLToPath("http://other/z/b.dat", 0), Cache::URLToPath("http://host/a/b.dat?x=1", 0));
}

using InfoFileTest = CacheFolderTest;

TEST_F(InfoFileTest, WrittenEntryInfoReadsBack)
{
    ASSERT_TRUE(CreateDirectoryRecursive(m_Library + "/e"));
    std::vector<std::string> names = {"CAB-one", "CAB-two"};
    int bytes = CachingManager::WriteInfoFile(m_Library + "/e", names, 1234567);
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, m_Library + "/e/__info"));
    EXPECT_EQ(text, "-1\n1234567\n2\nCAB-one\nCAB-two\n");
    // The result is the length of the whole text, here 3 + 8 + 2 + 8 + 8 = 29 bytes. The cache
    // adds this file to an entry's size, so the number has to match the disk.
    EXPECT_EQ(bytes, static_cast<int>(text.size()));

    int64_t timestamp = 0;
    std::vector<std::string> read;
    ASSERT_TRUE(CachingManager::ReadInfoFile(m_Library + "/e", &timestamp, &read));
    EXPECT_EQ(timestamp, 1234567);
    EXPECT_EQ(read, names);
}

TEST_F(InfoFileTest, WriteIntoMissingFolderReportsZeroBytes)
{
    EXPECT_EQ(CachingManager::WriteInfoFile(m_Library + "/missing", {"a"}, 1), 0);
}

TEST_F(InfoFileTest, ReadRulesTable)
{
    struct Case
    {
        const char* text;
        bool withoutNames;
        bool withNames;
    };
    const Case cases[] = {
        {"1\n5\n1\na\n", false, false},         // first line must be negative
        {"-1\n5\n", false, false},              // no count line
        {"-1\n5\n1\n", true, false},            // header only: fine without names, not with them
        {"-7\n5\n2\na\n", true, false},         // fewer names than the count
        {"-1\n5\n999999999\na\n", true, false}, // a huge count is refused, not allocated
        {"-1\n5\n-3\na\n", true, false},
        {"-1\n5\n2\na\nb\n", true, true},
    };
    ASSERT_TRUE(CreateDirectoryRecursive(m_Library + "/e"));
    for (const Case& c : cases)
    {
        WriteText(m_Library + "/e/__info", c.text);
        std::vector<std::string> names;
        // Without a names vector the reader stops after the count line and does not judge its
        // value, so counts of -3 and 999999999 pass here and fail in the next call, which needs
        // that many names to follow.
        EXPECT_EQ(CachingManager::ReadInfoFile(m_Library + "/e", nullptr, nullptr), c.withoutNames) << c.text;
        EXPECT_EQ(CachingManager::ReadInfoFile(m_Library + "/e", nullptr, &names), c.withNames) << c.text;
    }
    EXPECT_FALSE(CachingManager::ReadInfoFile(m_Library + "/nothing", nullptr, nullptr));
}

TEST_F(InfoFileTest, CacheInfoFileRules)
{
    ASSERT_TRUE(CreateDirectoryRecursive(m_Library + "/c"));
    struct Case
    {
        const char* text;
        bool result;
        int64_t expiration;
        int64_t oldest;
    };
    const Case cases[] = {
        {"", false, -1, -1},           {"77\n", true, 77, -1},
        {"77\n1\n55\n", true, 77, 55}, {"77\n0\n55\n", false, 77, -1},
        {"77\n1\n", false, 77, -1},
    };
    for (const Case& c : cases)
    {
        WriteText(m_Library + "/c/__info", c.text);
        // Reset for each case so that an output the reader did not touch still shows -1. The
        // expiration can be set even when the result is false: "77\n1\n" fails for want of the
        // oldest timestamp but has already stored 77.
        int64_t expiration = -1, oldest = -1;
        EXPECT_EQ(Cache::ReadCacheInfoFile(m_Library + "/c", &expiration, &oldest), c.result) << c.text;
        EXPECT_EQ(expiration, c.expiration) << c.text;
        EXPECT_EQ(oldest, c.oldest) << c.text;
    }
}

using CacheIndexTest = CacheFolderTest;

TEST_F(CacheIndexTest, IndexDeletesExpiredEntriesAndOrdersByTimestamp)
{
    std::string fresh = MakeEntry(Shared(), "fresh", 1, 100);
    std::string expired = MakeEntry(Shared(), "expired", 151, 100);
    // An entry without an info file gets timestamp 0. It sorts as the oldest and so goes first
    // when space is needed, but it is not deleted as expired, unlike the entry of 151 days.
    std::string noInfo = MakeEntry(Shared(), "noinfo", -1, 40);
    std::string older = MakeEntry(Shared(), "older", 100, 10);
    WriteText(Shared("stray-file"), "not an entry");

    Cache* cache = GetCachingManager().GetCurrentCache();
    ASSERT_NE(cache, nullptr);
    cache->WaitForIndex();
    ASSERT_TRUE(cache->IsReady());

    EXPECT_FALSE(IsDirectoryCreated(expired));
    std::vector<Cache::CachedFile> files = cache->GetCachedFiles();
    // Four entries less the expired one; the stray file beside them is not counted as an entry.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, noInfo);
    EXPECT_EQ(files[0].timestamp, 0);
    EXPECT_EQ(files[1].path, older);
    EXPECT_EQ(files[2].path, fresh);
    EXPECT_EQ(cache->GetUsedSpace(), SizeOnDisk(fresh) + SizeOnDisk(noInfo) + SizeOnDisk(older));

    // The index thread wrote the cache info file: expiration, 1, oldest timestamp (0 here).
    int64_t expiration = 0, oldest = -1;
    ASSERT_TRUE(Cache::ReadCacheInfoFile(Shared(), &expiration, &oldest));
    // The expiration is stored as a point in time, not as a length: it must lie more than 149 *
    // 86400 = 12873600 seconds ahead of now.
    EXPECT_GT(expiration, CachingManager::GenerateTimeStamp() + 149 * kDay);
    EXPECT_EQ(oldest, 0);
}

TEST_F(CacheIndexTest, FreeSpaceEvictsOldestFirstAndStopsWhenEnough)
{
    std::string a = MakeEntry(Shared(), "a", 10, 1000);
    std::string b = MakeEntry(Shared(), "b", 5, 1000);
    std::string c = MakeEntry(Shared(), "c", 1, 1000);
    Cache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForIndex();
    uint64_t used = cache->GetUsedSpace();
    // Leaves exactly 10 bytes free. A request for 10 fits and evicts nothing; a request for 500 is
    // 490 over, and dropping the oldest entry, with its 1000 byte inner file, covers that, so the
    // other two stay.
    cache->SetMaximumSpace(used + 10);

    EXPECT_TRUE(cache->FreeSpace(10));
    EXPECT_TRUE(IsDirectoryCreated(a));

    EXPECT_TRUE(cache->FreeSpace(500));
    EXPECT_FALSE(IsDirectoryCreated(a));
    EXPECT_TRUE(IsDirectoryCreated(b));
    EXPECT_TRUE(IsDirectoryCreated(c));
    // The evicted folder can no longer be measured, so b stands in for it: both have a 1000 byte
    // inner file, and their info files are equally long as long as the timestamps have the same
    // number of digits.
    EXPECT_EQ(cache->GetUsedSpace(), used - SizeOnDisk(b));
    EXPECT_EQ(cache->GetCachedFiles().size(), 2u);
}

TEST_F(CacheIndexTest, FreeSpaceNeverEvictsEntriesInUse)
{
    std::string a = MakeEntry(Shared(), "a", 10, 1000);
    std::string b = MakeEntry(Shared(), "b", 5, 1000);
    Cache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForIndex();
    uint64_t used = cache->GetUsedSpace();
    cache->SetMaximumSpace(used);

    {
        // A flock belongs to the opened descriptor, so it also blocks a second open of the file
        // within this process. The braces matter: HeldLock waits for its lock, and taking the one
        // on a again below while this one lived would hang.
        HeldLock lockA(AppendPathName(a, "data.bin"));
        HeldLock lockB(AppendPathName(b, "data.bin"));
        EXPECT_FALSE(cache->FreeSpace(1));
        EXPECT_TRUE(IsDirectoryCreated(a));
        EXPECT_TRUE(IsDirectoryCreated(b));
        EXPECT_EQ(cache->GetUsedSpace(), used);
    }
    {
        // The older entry is in use: the newer one goes instead.
        HeldLock lockA(AppendPathName(a, "data.bin"));
        EXPECT_TRUE(cache->FreeSpace(1));
        EXPECT_TRUE(IsDirectoryCreated(a));
        EXPECT_FALSE(IsDirectoryCreated(b));
    }
}

TEST_F(CacheIndexTest, VanishedEntryLeavesIndexAndUpdateTimestampReorders)
{
    std::string a = MakeEntry(Shared(), "a", 10, 100);
    std::string b = MakeEntry(Shared(), "b", 5, 100);
    Cache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForIndex();

    // Moves a from ten days old to now, past b at five days, so the list has to be sorted again
    // and not just changed in place.
    cache->UpdateTimestamp(a, CachingManager::GenerateTimeStamp());
    std::vector<Cache::CachedFile> files = cache->GetCachedFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, b);
    EXPECT_EQ(files[1].path, a);
    EXPECT_EQ(files[1].size, SizeOnDisk(a));

    // Removed behind the cache's back: it leaves the index when space is wanted.
    ASSERT_TRUE(DeleteFileOrDirectory(b));
    // The index still counts the deleted b here, as nothing has looked at its folder since.
    uint64_t used = cache->GetUsedSpace();
    cache->SetMaximumSpace(used);
    // With a locked, b is the one entry that can give up space. Its folder is already gone, so
    // success shows that dropping a vanished entry counts as freeing its size.
    HeldLock lockA(AppendPathName(a, "data.bin"));
    EXPECT_TRUE(cache->FreeSpace(SizeOnDisk(a)));
    EXPECT_EQ(cache->GetUsedSpace(), used - SizeOnDisk(a));
    EXPECT_EQ(cache->GetCachedFiles().size(), 1u);
}

TEST_F(CacheIndexTest, DestroyingTheCacheWhileIndexingStopsTheThread)
{
    for (int i = 0; i < 50; ++i)
        MakeEntry(Shared(), "e" + std::to_string(i), 1, 10);
    // A local manager, so that Dispose can be called straight after SetCurrentCache, without
    // WaitForIndex, while the thread may still be reading the 50 folders. The same manager must
    // then be able to index them again, and finding 50 shows that the interrupted pass deleted
    // none.
    CachingManager manager;
    manager.SetCurrentCache("Shared", 1000000);
    manager.Dispose(); // must not hang or touch freed memory
    manager.SetCurrentCache("Shared", 1000000);
    manager.GetCurrentCache()->WaitForIndex();
    EXPECT_EQ(manager.GetCurrentCache()->GetCachedFiles().size(), 50u);
}

using TempFolderTest = CacheFolderTest;

TEST_F(TempFolderTest, ClearKeepsOnlyFoldersWithAHeldLock)
{
    CachingManager& manager = GetCachingManager();
    std::string held = manager.GetTempFolder();
    std::string stale = manager.GetTempFolder();
    std::string noLock = manager.GetTempFolder();
    ASSERT_FALSE(held.empty());
    EXPECT_NE(held, stale);
    EXPECT_EQ(DeleteLastPathNameComponent(held), AppendPathName(m_Root, "Temp"));
    EXPECT_EQ(GetLastPathNameComponent(held).size(), 32u);

    // HeldLock holds nothing when its open fails, so the folder must already exist. The stale
    // folder has a lock file that nobody holds and the third has none: what protects a folder is
    // the lock, not the file.
    HeldLock writer(AppendPathName(held, "__lock"));
    WriteText(AppendPathName(stale, "__lock"), "");
    WriteText(AppendPathName(noLock, "inner"), "data");

    manager.ClearTempFolder();
    EXPECT_TRUE(IsDirectoryCreated(held));
    EXPECT_FALSE(IsDirectoryCreated(stale));
    EXPECT_FALSE(IsDirectoryCreated(noLock));
}

TEST_F(TempFolderTest, NoLibraryFolderMeansNoCachePaths)
{
    // An empty library path has to give empty results all the way down. Joining names onto it
    // would instead yield a path somewhere outside the library.
    iphone::SetLibraryDirectory("");
    EXPECT_EQ(GetPlatformCachePath(), "");
    EXPECT_EQ(GetCachingManagerPath("Temp", true), "");
    EXPECT_EQ(GetCachingManager().GetTempFolder(), "");
}
