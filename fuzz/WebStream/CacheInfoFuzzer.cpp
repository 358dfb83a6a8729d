// Fuzz target: the bundle cache's "__info" files as a starting player finds them: the cache's own
// (expiration and oldest entry) or an entry's (timestamp and file names), read by the index thread
// and by the readers directly. Input: one selector byte (bit 0: the cache's file, otherwise the
// entry's), then the file's bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
std::string Library()
{
    return FuzzScratchFolder() + "/library";
}
std::string CacheFolder()
{
    return Library() + "/KestoCache/Shared";
}
std::string EntryFolder()
{
    return CacheFolder() + "/" + Cache::URLToPath("http://content.test/bundles/fuzz.kesto", 3);
}

std::vector<uint8_t> ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    iphone::SetLibraryDirectory(Library());
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const bool cacheFile = data[0] & 1;
    std::filesystem::create_directories(EntryFolder());
    const uint8_t payload[] = {1, 2, 3};
    WriteFuzzFile(EntryFolder() + "/CAB-main", payload, sizeof payload);
    WriteFuzzFile((cacheFile ? CacheFolder() : EntryFolder()) + "/__info", data + 1, size - 1);

    int64_t timestamp = 0, expiration = 0, oldest = 0;
    std::vector<std::string> names;
    CachingManager::ReadInfoFile(EntryFolder(), &timestamp, &names);
    CachingManager::ReadInfoFile(EntryFolder(), nullptr, nullptr);
    Cache::ReadCacheInfoFile(CacheFolder(), &expiration, &oldest);
    // A starting cache indexes (or expires) the entry on its thread.
    Cache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForIndex();
    for (const Cache::CachedFile& file : cache->GetCachedFiles())
        if (file.path.compare(0, CacheFolder().size(), CacheFolder()) != 0)
            __builtin_trap(); // an indexed entry outside the cache
    ReleaseCachingManager();
    DeleteFileOrDirectory(AppendPathName(Library(), "KestoCache"));
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    std::filesystem::create_directories(EntryFolder());
    CachingManager::WriteInfoFile(EntryFolder(), {"CAB-main", "CAB-main.resS", "sub/CAB-x"}, 1700000000);
    std::vector<uint8_t> entry = {0};
    const std::vector<uint8_t> entryInfo = ReadWhole(EntryFolder() + "/__info");
    entry.insert(entry.end(), entryInfo.begin(), entryInfo.end());
    seeds.push_back(entry);
    // The cache writes its own file once its index is read.
    GetCachingManager().GetCurrentCache()->WaitForIndex();
    ReleaseCachingManager();
    std::vector<uint8_t> own = {1};
    const std::vector<uint8_t> ownInfo = ReadWhole(CacheFolder() + "/__info");
    own.insert(own.end(), ownInfo.begin(), ownInfo.end());
    seeds.push_back(own);
    DeleteFileOrDirectory(AppendPathName(Library(), "KestoCache"));
    return seeds;
}
