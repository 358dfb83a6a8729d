#pragma once
// The bundle cache: downloaded containers' inner files kept on disk, one entry folder per download
// (named after the URL's last path component and the version), with a size limit, eviction of the
// oldest entries not in use, expiry of old entries and "__info" text files describing the cache and
// each entry. Downloads are written into a temporary folder first and moved into place at the end.
//
// Layout below the root (the "KestoCache" folder inside the platform's library folder):
//   Temp/<guid>/        a download in progress ("__lock" held by its writer)
//   Shared/__info       the cache info file
//   Shared/<sha1 key>/  one entry: "__info" plus the inner files
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace iphone
{
// The application's library folder; empty unless configured by the shell (or a test).
std::string GetLibraryDirectory();
void SetLibraryDirectory(const std::string& path);
// Marks a file as excluded from device backups (an extended attribute); false when the file
// system refuses. One of the device services (PlatformDependent/iPhonePlayer/DeviceServices).
bool SetNoBackupFlag(const std::string& path);
} // namespace iphone

// root = library folder/"KestoCache"; empty when there is no library folder.
std::string GetPlatformCachePath();
// root/relative when relative is non-empty or create is set (create makes the folder with its
// parents; an empty result reports failure), else the root.
std::string GetCachingManagerPath(const std::string& relative, bool create);

class Cache
{
public:
    struct CachedFile
    {
        std::string path; // absolute entry folder
        uint64_t size = 0;
        int version = 0;
        int64_t timestamp = 0; // seconds since 1970
    };

    static const int kDefaultExpirationDelay = 12960000; // 150 days

    Cache();
    // Stops the index thread (at its next entry), waits for it and drops the index.
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // root/name/relative (root/name when relative is empty); with create, the folder is created with
    // its parents and the result is empty when that fails.
    std::string GetFolder(const std::string& relative, bool create) const;

    // SHA-1 hex of the URL's last path component (cut at its first '?') plus "@<version>" when the
    // version is not 0.
    static std::string URLToPath(const std::string& url, int version);

    // Names the cache and reads its info file; with readEntries the entries are indexed on a
    // background thread (IsReady tells when it is done).
    void ReadCacheIndex(const std::string& name, bool readEntries);
    // Indexes an entry folder, or deletes it when its timestamp has expired.
    void AddToCache(const std::string& folder, uint64_t size);
    void UpdateTimestamp(const std::string& folder, int64_t timestamp);
    // Evicts the oldest entries not in use until bytes fit below the maximum space.
    bool FreeSpace(uint64_t bytes);
    bool WriteCacheInfoFile(bool updateExpiration);
    static bool ReadCacheInfoFile(const std::string& folder, int64_t* expiration, int64_t* oldestTimestamp);

    const std::string& GetName() const { return m_Name; }
    int64_t GetExpirationTime() const { return m_ExpirationTime; }
    uint64_t GetUsedSpace();
    uint64_t GetMaximumSpace() const { return m_MaximumSpace; }
    void SetMaximumSpace(uint64_t bytes) { m_MaximumSpace = bytes; }
    int GetExpirationDelay() const { return m_ExpirationDelay; }
    void SetExpirationDelay(int seconds) { m_ExpirationDelay = seconds; }
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    // Blocks until the index thread has finished (returns at once when none runs).
    void WaitForIndex();
    // A copy of the index, oldest first.
    std::vector<CachedFile> GetCachedFiles();

private:
    struct TimestampOrder
    {
        bool operator()(const CachedFile& a, const CachedFile& b) const { return a.timestamp < b.timestamp; }
    };
    static void* ReadCacheIndexThreaded(void* cache);
    void InsertUnlocked(const CachedFile& file);

    std::string m_Name;
    int64_t m_ExpirationTime;
    uint64_t m_UsedSpace;
    uint64_t m_MaximumSpace;
    int m_ExpirationDelay;
    Thread m_IndexThread;
    Mutex m_Mutex;
    std::atomic<bool> m_Ready;
    // Ordered by timestamp; equal timestamps keep their insertion order.
    std::multiset<CachedFile, TimestampOrder> m_CachedFiles;
};

class CachingManager
{
public:
    CachingManager();
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    // Dispose; the "Shared" cache with no size limit; clear the temporary folders.
    void Reset();
    void Dispose();
    void SetCurrentCache(const std::string& name, uint64_t maximumSpace);
    Cache* GetCurrentCache() const { return m_CurrentCache; }

    // A new, created folder root/"Temp"/<new GUID text>; empty when it cannot be created.
    std::string GetTempFolder();
    // Deletes every temporary folder except those holding a "__lock" file that is in use.
    void ClearTempFolder();
    static bool MoveTempFolder(const std::string& from, const std::string& to);

    static int64_t GenerateTimeStamp();
    // Writes folder/"__info"; the number of bytes written, 0 on failure.
    static int WriteInfoFile(const std::string& folder, const std::vector<std::string>& names, int64_t timestamp);
    static int WriteInfoFile(const std::string& folder, const std::vector<std::string>& names);
    static bool ReadInfoFile(const std::string& folder, int64_t* timestamp, std::vector<std::string>* names);

private:
    Cache* m_CurrentCache;
};

// The process-wide manager, created (and Reset) on first use.
CachingManager& GetCachingManager();
// Connects the web streams' disk-cache writer to this cache (engine start-up; making the manager
// does it too).
void InstallCachingManagerHooks();
// Destroys the process-wide manager (process exit, tests); the next GetCachingManager makes a new one.
void ReleaseCachingManager();
