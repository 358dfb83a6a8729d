#pragma once
// Reads one web-stream container while its bytes arrive. The producer (a download or an
// in-memory bundle request) hands bytes over on the main thread; they queue in 128 KiB pool
// buffers, and the stream's own decompression thread parses the header, creates the file stream
// and feeds it. The main thread follows progress per level once per frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class FileStream;
class Thread;

// The container header, big-endian on disk.
struct KestoWebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string firstText;
    std::string secondText;
    uint32_t reservedValue = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t levelsBeforeLoadable = 0;
    // Per level: end in the stream section (first), end in the data (second).
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    bool parsed = false;
    bool compressed = false;
};

enum
{
    kParseHeaderComplete = 0,
    kParseHeaderNeedMoreData = 1,
    kParseHeaderInvalid = 2,
};

// 0 complete, 1 more bytes needed, 2 not a container.
int ParseStreamHeader(KestoWebStreamHeader& header, const uint8_t* begin, const uint8_t* end);

namespace KestoWebStream_Static
{
// Reads a NUL-terminated string at the cursor; false (cursor unchanged) when no NUL before end.
bool ReadString(const uint8_t*& cursor, const uint8_t* end, std::string& out);
} // namespace KestoWebStream_Static

// The process-wide pool of 128 KiB download buffers.
class CacheDownloadBuffers
{
public:
    enum
    {
        kBufferSize = 131072,
        kMaxBuffersPerStream = 9,
        kMaxFreeBuffersKept = 4,
    };
    static void StaticInitialize();
    static void StaticDestroy();
    // Waits while the stream already holds 9 buffers (until one is returned, looking again every
    // 0.05 s at the latest); gives none once giveUp is set. With `held`,
    // a given buffer comes with the number the stream holds with it (read at the taking, since the
    // decompression thread may return one right after).
    static uint8_t* AllocateBuffer(std::atomic<int>& outstanding, const std::atomic<bool>& giveUp, int* held = nullptr);
    static void DeallocateBuffer(std::atomic<int>& outstanding, uint8_t* buffer);
    // Wakes producers waiting for a buffer so they look at their give-up flag again.
    static void WakeWaiters();
    static int GetFreeBufferCount();
};

class KestoWebStream
{
public:
    // url: the cache key of a cached download (none: the data is kept in memory). A cached download
    // is written into the bundle cache; when its disk-cache stream fails on the first piece the
    // stream goes on in memory and its URL is cleared. The creator sets the thread priority and
    // retains.
    KestoWebStream(const char* url, int version, uint32_t expectedCRC);
    // Allocates a stream under kMemFile (reference count 0: the caller retains).
    static KestoWebStream* Create(const char* url, int version, uint32_t expectedCRC);

    void Retain();
    void Release();

    // Producer side, main thread.
    void FeedDownloadData(const uint8_t* bytes, int length, bool done);
    // Advances the levels that are complete; main thread.
    void UpdateProgress();
    static void UpdateAllKestoWebStreams();
    // Waits until the decompression thread has exited, then updates progress.
    void WaitForThreadDecompression();

    bool IsFinished() const;
    float GetProgressForLevel(int level) const;
    float GetProgressUntilLoadable() const;

    // Read access for downloads and bundle extraction.
    FileStream* GetFileStream() const { return m_FileStream.load(std::memory_order_acquire); }
    // A copy: the decompression thread clears the URL when it falls back to memory.
    std::string GetURL() const;
    const KestoWebStreamHeader& GetHeader() const { return m_Header; }
    std::string GetError() const;
    bool IsBroken() const { return m_Broken.load(std::memory_order_acquire); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    bool IsLoadable() const { return m_Loadable; }
    bool IsDownloadComplete() const { return m_DownloadComplete.load(std::memory_order_acquire); }
    bool IsDecompressionFinished() const { return m_Finished.load(std::memory_order_acquire); }
    int GetLevelsDone() const { return m_LevelsDone; }
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetAssetBundleInstanceID(int id) { m_AssetBundleInstanceID = id; }
    int GetVersion() const { return m_Version; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    // Decompression thread priority (the engine's ThreadPriority value; 2 normal).
    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_ThreadPriority; }
    Thread& GetThread() const { return *m_Thread; }
    // Pool buffers held right now, and the most ever held at once.
    int GetOutstandingBuffers() const { return m_OutstandingBuffers.load(); }
    int GetPeakOutstandingBuffers() const { return m_PeakOutstandingBuffers.load(); }

    // Live streams (tests and the per-frame update).
    static size_t GetLiveStreamCount();

private:
    friend void CleanupKestoWebStreams();
    ~KestoWebStream();
    KestoWebStream(const KestoWebStream&) = delete;
    KestoWebStream& operator=(const KestoWebStream&) = delete;

    struct PendingBuffer
    {
        uint8_t* buffer;
        uint64_t fill;
    };

    static void* DecompressionThreadEntry(void* stream);
    void RunDecompression();
    bool DecompressBuffer(const uint8_t* bytes, uint64_t length);
    bool ParseKestoHeaders(const uint8_t*& bytes, uint64_t& length);
    bool CreateCompressedStream();
    void CheckCompletedStreamForError();
    void FinishDecompression();
    void Break(const std::string& error);
    void JoinThread();
    void RequestAbort();
    void RemoveFromLiveList();
    uint8_t* AllocateBuffer();

    std::atomic<int> m_OutstandingBuffers{0};
    std::atomic<int> m_PeakOutstandingBuffers{0};
    std::string m_URL;
    int m_Version = 0;
    int m_LevelsDone = 0;
    int m_RefCount = 0;
    std::atomic<int64_t> m_BytesFed{0};
    int m_AssetBundleInstanceID = 0;
    uint32_t m_ExpectedCRC = 0;
    int m_ThreadPriority = 2;
    bool m_Loadable = false;
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Broken{false};
    mutable std::mutex m_ErrorMutex;
    std::string m_Error;
    KestoWebStreamHeader m_Header;
    Thread* m_Thread;
    std::mutex m_JoinMutex;
    std::atomic<FileStream*> m_FileStream{nullptr};
    std::deque<PendingBuffer> m_Pending;
    std::mutex m_PendingMutex;
    // Cuts the thread's 0.05 s wait short when a full buffer arrives or the download completes.
    std::condition_variable m_PendingChanged;
};

// Run-time initialization and clean-up: the live list and the buffer pool; clean-up stops every
// live stream's thread and frees the pooled buffers and the shared LZMA dictionary.
void InitializeKestoWebStreams();
void CleanupKestoWebStreams();
