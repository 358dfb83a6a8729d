/*
 * Keeps downloaded files on disk in a named folder below the library folder and tracks them in an
 * in-memory index sorted by timestamp. New content starts in a uniquely named temporary folder and
 * is moved to a folder whose name is a hash; the index adds up entry sizes to decide when old
 * entries must go. A background thread rebuilds the index from disk, sharing it with callers under
 * one mutex, while an atomic flag both reports completion and stops the scan. One process-wide
 * manager owns the current cache, and streaming code reaches it through a table of function
 * pointers.
 */
#include "Runtime/Misc/CachingManager.h"

#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCacheWriter.h"
#include "PlatformDependent/CommonWebPlugin/Verification.h"
#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Utilities/GUID.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace
{
// A function-local static is built on first use, so the path can be set or read even while other
// static objects are still being constructed.
std::string& LibraryDirectory()
{
    static std::string path;
    return path;
}

const char kInfoFileName[] = "__info";

// The leading decimal number of a line (0 when there is none), as strtoll reads it.
int64_t ParseNumber(const std::string& line)
{
    return std::strtoll(line.c_str(), nullptr, 10);
}

// Leaves lines untouched and answers false when the file cannot be read, so callers can tell a
// missing file from one with unusable content.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    if (!ReadStringFromFile(&text, path))
        return false;
    lines = FindSeparatedPathComponents(text.data(), text.size(), '\n');
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    File file;
    if (!file.Open(path, File::kWritePermission, File::kSilentReturnOnOpenFail | File::kRetryOnOpenFail))
        return false;
    bool ok = file.Write(text.data(), static_cast<int>(text.size()));
    // Close comes first in the expression so that it runs even after a failed write; either
    // failure makes the result false.
    ok = file.Close() && ok;
    return ok;
}

// Sum of the sizes of all files below a folder.
uint64_t FolderSize(const std::string& folder)
{
    // Subfolders are added recursively: files of 10 and 20 bytes beside a subfolder holding 5
    // bytes give 35. A folder that cannot be listed counts as 0.
    std::set<std::string> paths;
    if (!GetFolderContentsAtPath(folder, paths))
        return 0;
    uint64_t size = 0;
    for (const std::string& path : paths)
        size += IsDirectoryCreated(path) ? FolderSize(path) : GetFileLength(path);
    return size;
}
} // namespace

namespace iphone
{
std::string GetLibraryDirectory()
{
    return LibraryDirectory();
}

void SetLibraryDirectory(const std::string& path)
{
    LibraryDirectory() = path;
}
} // namespace iphone

std::string GetPlatformCachePath()
{
    std::string library = iphone::GetLibraryDirectory();
    if (library.empty())
        return std::string();
    return AppendPathName(library, "KestoCache");
}

std::string GetCachingManagerPath(const std::string& relative, bool create)
{
    std::string root = GetPlatformCachePath();
    // Asking for the root without creating it passes an empty root straight through, so callers
    // have to test the result for emptiness.
    if (relative.empty() && !create)
        return root;
    // Without a library folder there is no root, and appending to an empty one would yield a path
    // outside the cache.
    if (root.empty())
        return std::string();
    std::string path = AppendPathName(root, relative);
    if (create && !IsDirectoryCreated(path) && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

// ---------------------------------------------------------------------------------------------
// Cache

Cache::Cache()
    : m_ExpirationTime(2147483647), m_UsedSpace(0), m_MaximumSpace(0), m_ExpirationDelay(kDefaultExpirationDelay),
      m_Ready(true)
{
}

// Raising the ready flag makes the scan loop leave at its next entry, so it has to happen before
// the wait. The wait itself must not hold m_Mutex, because the index thread takes that mutex to
// add entries and to finish; waiting with it held would deadlock.
Cache::~Cache()
{
    m_Ready.store(true, std::memory_order_release);
    m_IndexThread.WaitForExit(true);
    Mutex::AutoLock lock(m_Mutex);
    m_CachedFiles.clear();
}

std::string Cache::GetFolder(const std::string& relative, bool create) const
{
    // While m_Name is still empty this yields the cache root itself, so the name has to be set
    // before entry folders are asked for.
    std::string folder = GetCachingManagerPath(m_Name, false);
    if (folder.empty())
        return std::string();
    if (!relative.empty())
        folder = AppendPathName(folder, relative);
    if (create && !IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

std::string Cache::URLToPath(const std::string& url, int version)
{
    std::string name = GetLastPathNameComponent(url);
    size_t query = name.find('?');
    if (query != std::string::npos)
        name.resize(query);
    if (version != 0)
    {
        // The longest suffix is "@-2147483648", 12 characters plus the terminator, which fits.
        // With version 3, "dir/level.bundle?x=1" is hashed as "level.bundle@3"; with version 0 the
        // hash covers "level.bundle" alone.
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), "@%d", version);
        name += suffix;
    }
    return GenerateHash(reinterpret_cast<const uint8_t*>(name.data()), name.size());
}

void Cache::ReadCacheIndex(const std::string& name, bool readEntries)
{
    m_Name = name;
    // This default is set before the read, so it survives when the info file is missing or empty;
    // a readable file overwrites it.
    m_ExpirationTime = CachingManager::GenerateTimeStamp() + m_ExpirationDelay;
    int64_t oldest = 0;
    ReadCacheInfoFile(GetFolder("", false), &m_ExpirationTime, &oldest);

    // Without entries, only the name and expiration time change; whatever the index held before
    // stays as it is.
    if (!readEntries)
    {
        m_Ready.store(true, std::memory_order_release);
        return;
    }
    // An earlier scan must be finished before the flag drops to false and the index is emptied.
    // Otherwise the old thread could carry on and add its entries to the new index.
    m_IndexThread.WaitForExit(true);
    m_Ready.store(false, std::memory_order_release);
    {
        Mutex::AutoLock lock(m_Mutex);
        m_UsedSpace = 0;
        m_CachedFiles.clear();
    }
    m_IndexThread.SetName("KestoCacheIndex");
    m_IndexThread.Run(&Cache::ReadCacheIndexThreaded, this);
}

// Body of the index thread. It lists the cache folder, measures each entry folder and hands it to
// AddToCache, which locks only for the insertion, so callers can use the partly filled index in
// the meantime.
void* Cache::ReadCacheIndexThreaded(void* userData)
{
    Cache* cache = static_cast<Cache*>(userData);
    std::set<std::string> paths;
    GetFolderContentsAtPath(cache->GetFolder("", false), paths);
    for (const std::string& path : paths)
    {
        // The ready flag is false while a scan is wanted, so finding it true here means that the
        // destructor asked for a stop.
        if (cache->IsReady() || cache->m_IndexThread.IsQuitSignaled())
            break;
        // Plain files in the cache folder, such as the cache's own info file, are not entries and
        // are passed over.
        if (IsDirectoryCreated(path))
            cache->AddToCache(path, FolderSize(path));
    }
    // The info file is written before the flag is raised, so whoever sees IsReady return true also
    // finds the index settled. WriteCacheInfoFile locks m_Mutex again on this same thread, so this
    // relies on the mutex being re-entrant.
    Mutex::AutoLock lock(cache->m_Mutex);
    cache->WriteCacheInfoFile(false);
    cache->m_Ready.store(true, std::memory_order_release);
    return nullptr;
}

// The caller must hold m_Mutex; this method takes no lock so that it can be part of a larger
// locked step.
void Cache::InsertUnlocked(const CachedFile& file)
{
    // A multiset inserts an element after those that compare equal, so equal timestamps keep their
    // insertion order.
    m_CachedFiles.insert(file);
}

void Cache::AddToCache(const std::string& folder, uint64_t size)
{
    int64_t timestamp = 0;
    if (!CachingManager::ReadInfoFile(folder, &timestamp, nullptr))
        timestamp = 0;
    // With the default delay of 12960000 seconds and a clock at 20000000, entries stamped before
    // 7040000 are deleted instead of indexed. A folder whose info file is missing or unreadable
    // has timestamp 0; it never expires here, but it sorts first and is therefore the first
    // candidate for eviction.
    if (timestamp > 0 && timestamp < CachingManager::GenerateTimeStamp() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(folder);
        return;
    }

    CachedFile file;
    file.path = folder;
    file.size = size;
    file.timestamp = timestamp;
    std::string last = GetLastPathNameComponent(folder);
    size_t at = last.rfind('@');
    file.version = at == std::string::npos ? 0 : std::atoi(last.c_str() + at + 1);

    // The size total and the index change under one lock, so no other thread sees one without the
    // other. The slower file work above is done without it.
    Mutex::AutoLock lock(m_Mutex);
    m_UsedSpace += size;
    InsertUnlocked(file);
}

void Cache::UpdateTimestamp(const std::string& folder, int64_t timestamp)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto it = m_CachedFiles.begin(); it != m_CachedFiles.end(); ++it)
    {
        if (it->path != folder)
            continue;
        // Elements of a multiset are constant because their order depends on them, so the entry is
        // copied, erased and inserted again at its new place. The copy must come before the erase,
        // and the loop must end afterwards because the iterator is no longer valid.
        CachedFile file = *it;
        m_CachedFiles.erase(it);
        file.timestamp = timestamp;
        InsertUnlocked(file);
        return;
    }
}

bool Cache::FreeSpace(uint64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    // The first comparison protects the unsigned subtraction, which would wrap to a huge number
    // when more space is used than allowed.
    auto fits = [&] { return m_MaximumSpace >= m_UsedSpace && m_MaximumSpace - m_UsedSpace >= bytes; };
    if (fits())
        return true;
    // Walks from the oldest entry on. With a maximum of 100, 90 used and 30 requested, an oldest
    // entry of 15 that is in use is skipped and the next one of 25 is deleted; 65 used leaves 35,
    // and the loop ends. Entries already evicted stay evicted even if the final answer is false.
    for (auto it = m_CachedFiles.begin(); it != m_CachedFiles.end() && !fits();)
    {
        // An entry whose folder has vanished from disk needs no deletion, but it still has to
        // leave the index and give back its size.
        bool gone = !IsDirectoryCreated(it->path) && !IsFileCreated(it->path);
        if (gone || (!IsFileOrDirectoryInUse(it->path) && DeleteFileOrDirectory(it->path)))
        {
            // Subtracts at most what is left, so the unsigned total stops at 0 instead of
            // wrapping.
            m_UsedSpace -= it->size < m_UsedSpace ? it->size : m_UsedSpace;
            it = m_CachedFiles.erase(it);
        }
        else
            ++it;
    }
    return fits();
}

bool Cache::WriteCacheInfoFile(bool updateExpiration)
{
    std::string folder = GetFolder("", false);
    // The cache folder is not created here; with no folder, nothing is written and the expiration
    // time stays unchanged.
    if (folder.empty() || !IsDirectoryCreated(folder))
        return false;
    if (updateExpiration)
        m_ExpirationTime = CachingManager::GenerateTimeStamp() + m_ExpirationDelay;
    Mutex::AutoLock lock(m_Mutex);
    // The index is sorted by timestamp, so its first element is the oldest; an empty index is
    // written as 0.
    unsigned long long oldest =
        m_CachedFiles.empty() ? 0 : static_cast<unsigned long long>(m_CachedFiles.begin()->timestamp);
    char text[96];
    std::snprintf(text, sizeof(text), "%llu\n%d\n%llu\n", static_cast<unsigned long long>(m_ExpirationTime), 1, oldest);
    std::string path = AppendPathName(folder, kInfoFileName);
    if (!WriteTextFile(path, text))
        return false;
    iphone::SetNoBackupFlag(PathToAbsolutePath(path));
    return true;
}

// Expects the expiration time, a positive number and the oldest timestamp on separate lines. A
// file with only the first line is accepted. The expiration is stored before the later lines are
// checked, so it may have changed even when the answer is false.
bool Cache::ReadCacheInfoFile(const std::string& folder, int64_t* expiration, int64_t* oldestTimestamp)
{
    std::vector<std::string> lines;
    if (folder.empty() || !ReadLines(AppendPathName(folder, kInfoFileName), lines) || lines.empty())
        return false;
    if (expiration)
        *expiration = static_cast<int32_t>(ParseNumber(lines[0]));
    if (lines.size() < 2)
        return true;
    if (ParseNumber(lines[1]) <= 0 || lines.size() < 3)
        return false;
    if (oldestTimestamp)
        *oldestTimestamp = static_cast<int32_t>(ParseNumber(lines[2]));
    return true;
}

uint64_t Cache::GetUsedSpace()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_UsedSpace;
}

void Cache::WaitForIndex()
{
    m_IndexThread.WaitForExit(false);
}

std::vector<Cache::CachedFile> Cache::GetCachedFiles()
{
    Mutex::AutoLock lock(m_Mutex);
    return std::vector<CachedFile>(m_CachedFiles.begin(), m_CachedFiles.end());
}

// ---------------------------------------------------------------------------------------------
// CachingManager

CachingManager::CachingManager() : m_CurrentCache(nullptr) {}

CachingManager::~CachingManager()
{
    Dispose();
}

void CachingManager::Reset()
{
    Dispose();
    SetCurrentCache("Shared", 9223372036854775807ULL);
    ClearTempFolder();
}

void CachingManager::Dispose()
{
    delete m_CurrentCache;
    m_CurrentCache = nullptr;
}

void CachingManager::SetCurrentCache(const std::string& name, uint64_t maximumSpace)
{
    // Deleting the old cache also waits for its index thread. Pointers obtained earlier from
    // GetCurrentCache are invalid from here on.
    Dispose();
    m_CurrentCache = new Cache();
    // The new cache has no name yet, so this info file lands in the root; nothing reads it.
    std::string folder = GetCachingManagerPath(name, false);
    if (!folder.empty() && IsDirectoryCreated(folder))
        m_CurrentCache->WriteCacheInfoFile(true);
    m_CurrentCache->SetMaximumSpace(maximumSpace);
    m_CurrentCache->ReadCacheIndex(name, true);
}

std::string CachingManager::GetTempFolder()
{
    // A new GUID for each call keeps simultaneous downloads in separate folders.
    KestoGUID guid;
    guid.Init();
    return GetCachingManagerPath(AppendPathName("Temp", GUIDToString(guid)), true);
}

void CachingManager::ClearTempFolder()
{
    std::string temp = GetCachingManagerPath("Temp", false);
    if (temp.empty())
        return;
    std::set<std::string> folders;
    if (!GetFolderContentsAtPath(temp, folders))
        return;
    for (const std::string& folder : folders)
    {
        std::string lock = AppendPathName(folder, "__lock");
        // The lock file alone does not protect a folder: one left behind by a process that has
        // ended is no longer in use, so its folder is removed.
        if (IsFileCreated(lock) && IsFileOrDirectoryInUse(folder))
            continue;
        DeleteFileOrDirectory(folder);
    }
}

bool CachingManager::MoveTempFolder(const std::string& from, const std::string& to)
{
    return MoveFileOrDirectory(from, to);
}

int64_t CachingManager::GenerateTimeStamp()
{
    return static_cast<int64_t>(std::time(nullptr));
}

// For names "a" and "b" at time 1000 the text is "-1", "1000", "2", "a" and "b", each followed by
// a newline, and the result is 14. The negative first line is what ReadInfoFile recognises an
// entry by.
int CachingManager::WriteInfoFile(const std::string& folder, const std::vector<std::string>& names, int64_t timestamp)
{
    std::string text = "-1\n";
    text += std::to_string(static_cast<int32_t>(timestamp)) + "\n";
    text += std::to_string(names.size()) + "\n";
    for (const std::string& name : names)
        text += name + "\n";
    std::string path = AppendPathName(folder, kInfoFileName);
    if (!WriteTextFile(path, text))
        return 0;
    iphone::SetNoBackupFlag(PathToAbsolutePath(path));
    return static_cast<int>(text.size());
}

int CachingManager::WriteInfoFile(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteInfoFile(folder, names, GenerateTimeStamp());
}

bool CachingManager::ReadInfoFile(const std::string& folder, int64_t* timestamp, std::vector<std::string>* names)
{
    std::vector<std::string> lines;
    if (!ReadLines(AppendPathName(folder, kInfoFileName), lines))
        return false;
    if (lines.size() < 3 || ParseNumber(lines[0]) >= 0)
        return false;
    if (timestamp)
        *timestamp = static_cast<int32_t>(ParseNumber(lines[1]));
    // Callers that want only the timestamp stop here, so AddToCache can date an entry whose name
    // list is damaged.
    if (!names)
        return true;

    int64_t count = ParseNumber(lines[2]);
    size_t available = lines.size() - 3;
    // The count is checked against the lines present before it sizes the list.
    if (count < 0 || available == 0 || static_cast<uint64_t>(count) > available)
        return false;
    // The names follow the three header lines: with a count of 2 and five lines, lines[3] and
    // lines[4] are taken.
    names->assign(lines.begin() + 3, lines.begin() + 3 + count);
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace
{
// Decompression threads of several downloads may make the first call at once.
std::atomic<CachingManager*> gCachingManager{nullptr};
// Serialises creating and destroying the manager; once it exists, GetCachingManager reads the
// atomic pointer without locking.
std::mutex gCachingManagerMutex;

// The web streams' disk-cache writer reaches the cache through these (it sits below this library).
std::string DiskCacheTempFolder()
{
    return GetCachingManager().GetTempFolder();
}

Cache* DiskCacheCurrentCache()
{
    return GetCachingManager().GetCurrentCache();
}

std::string DiskCacheEntryFolder(Cache& cache, const std::string& url, int version)
{
    // Only computes the path. The entry folder is not created at this point, since a finished
    // temporary folder is to be moved there.
    return cache.GetFolder(Cache::URLToPath(url, version), false);
}

bool DiskCacheMakeRoom(Cache& cache, uint64_t size)
{
    // Answers from the totals when there is already room and walks the index only otherwise. A
    // total above the maximum counts as no room at all.
    const uint64_t maximum = cache.GetMaximumSpace();
    const uint64_t used = cache.GetUsedSpace();
    const uint64_t available = maximum > used ? maximum - used : 0;
    return available >= size || cache.FreeSpace(size);
}

bool DiskCacheCreateFolder(Cache& cache)
{
    return !cache.GetFolder("", true).empty();
}

int DiskCacheWriteInfoFile(const std::string& folder, const std::vector<std::string>& names)
{
    return CachingManager::WriteInfoFile(folder, names);
}

void DiskCacheAddEntry(Cache& cache, const std::string& folder, uint64_t size)
{
    cache.AddToCache(folder, size);
}

// The initialisers are matched by position, so their order must follow the member order of
// DiskCacheHooks.
const DiskCacheHooks kDiskCacheHooks = {
    &DiskCacheTempFolder,   &DiskCacheCurrentCache,  &DiskCacheEntryFolder,           &DiskCacheMakeRoom,
    &DiskCacheCreateFolder, &DiskCacheWriteInfoFile, &CachingManager::MoveTempFolder, &DiskCacheAddEntry};
} // namespace

void InstallCachingManagerHooks()
{
    SetDiskCacheHooks(&kDiskCacheHooks);
}

CachingManager& GetCachingManager()
{
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the manager fully set up.
    CachingManager* manager = gCachingManager.load(std::memory_order_acquire);
    if (manager != nullptr)
        return *manager;
    std::lock_guard<std::mutex> lock(gCachingManagerMutex);
    // Another thread may have created the manager while this one waited for the mutex, so the
    // pointer is checked again.
    manager = gCachingManager.load(std::memory_order_relaxed);
    if (manager == nullptr)
    {
        manager = new CachingManager();
        // Reset runs before the pointer is published, so other threads never get a manager without
        // a current cache. Nothing called here may go through GetCachingManager, because
        // std::mutex cannot be locked twice by one thread.
        manager->Reset();
        gCachingManager.store(manager, std::memory_order_release);
        InstallCachingManagerHooks();
    }
    return *manager;
}

void ReleaseCachingManager()
{
    std::lock_guard<std::mutex> lock(gCachingManagerMutex);
    // The pointer is cleared before the object is destroyed, and deleting null does nothing, so
    // repeated calls are harmless. References obtained earlier must no longer be used.
    delete gCachingManager.exchange(nullptr);
}
