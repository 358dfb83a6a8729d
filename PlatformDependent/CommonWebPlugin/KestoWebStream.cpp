#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// The longest either side waits before looking again: the producer waiting for a pool buffer and
// the thread waiting for full buffers. Each wait ends as soon as what it waits for happens.
constexpr std::chrono::milliseconds kPollInterval(50);

// Guards the live list, every stream's reference count and the creation and replacement of file
// streams. Recursive: a progress update may take it again inside the per-frame update.
std::recursive_mutex& GlobalStreamMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::vector<KestoWebStream*>& LiveStreams()
{
    static std::vector<KestoWebStream*> streams;
    return streams;
}

struct BufferPool
{
    std::mutex mutex;
    std::condition_variable returned; // a buffer came back, or a stream gave up
    std::vector<uint8_t*> free;       // most recently returned last
};

// Never destroyed: the buffers it keeps stay reachable to the end of the process, and a stream
// thread still returning a buffer at exit finds the pool there.
BufferPool& Pool()
{
    static BufferPool* const pool = new BufferPool;
    return *pool;
}

const char* const kCantParseHeader = "Invalid Kesto Web File (Can't parse header).";
} // namespace

// ---- header -------------------------------------------------------------------------------

bool KestoWebStream_Static::ReadString(const uint8_t*& cursor, const uint8_t* end, std::string& out)
{
    if (cursor >= end)
        return false;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(cursor, 0, end - cursor));
    if (nul == nullptr)
        return false;
    out.assign(reinterpret_cast<const char*>(cursor), nul - cursor);
    cursor = nul + 1;
    return true;
}

int ParseStreamHeader(KestoWebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    using FileStream_Static::ReadBigEndian;
    using KestoWebStream_Static::ReadString;
    const uint8_t* cursor = begin;

    std::string signature;
    if (!ReadString(cursor, end, signature))
        return kParseHeaderNeedMoreData;
    if (signature == "KestoWeb")
        header.compressed = true;
    else if (signature == "KestoRaw")
        header.compressed = false;
    else
        return kParseHeaderInvalid;

    if (!ReadBigEndian(cursor, end, header.streamVersion))
        return kParseHeaderNeedMoreData;
    if (!ReadString(cursor, end, header.firstText) || !ReadString(cursor, end, header.secondText))
        return kParseHeaderNeedMoreData;
    if (!ReadBigEndian(cursor, end, header.reservedValue) || !ReadBigEndian(cursor, end, header.headerSize))
        return kParseHeaderNeedMoreData;
    // The header counts as parsed only when all of it is present.
    if (header.headerSize > uint64_t(end - begin))
        return kParseHeaderNeedMoreData;

    uint32_t levelCount = 0;
    if (!ReadBigEndian(cursor, end, header.levelsBeforeLoadable) || !ReadBigEndian(cursor, end, levelCount))
        return kParseHeaderNeedMoreData;
    if (levelCount < header.levelsBeforeLoadable)
        return kParseHeaderInvalid;
    // The count is untrusted: the table is only sized once the bytes for it are known to be there.
    if (uint64_t(levelCount) * 8 > uint64_t(end - cursor))
        return kParseHeaderNeedMoreData;
    header.levels.resize(levelCount);
    for (auto& level : header.levels)
    {
        ReadBigEndian(cursor, end, level.first);
        ReadBigEndian(cursor, end, level.second);
    }

    header.completeFileSize = 0;
    if (header.streamVersion >= 2 && !ReadBigEndian(cursor, end, header.completeFileSize))
        return kParseHeaderNeedMoreData;
    if (header.streamVersion >= 3)
    {
        if (end - cursor < 4)
            return kParseHeaderNeedMoreData;
        cursor += 4;
    }
    header.parsed = true;
    return kParseHeaderComplete;
}

// ---- buffer pool --------------------------------------------------------------------------

void CacheDownloadBuffers::StaticInitialize()
{
    Pool();
}

void CacheDownloadBuffers::StaticDestroy()
{
    BufferPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    for (uint8_t* buffer : pool.free)
        KESTO_FREE(kMemFile, buffer);
    pool.free.clear();
}

uint8_t* CacheDownloadBuffers::AllocateBuffer(std::atomic<int>& outstanding, const std::atomic<bool>& giveUp, int* held)
{
    int count;
    while ((count = outstanding.fetch_add(1) + 1) > kMaxBuffersPerStream)
    {
        outstanding.fetch_sub(1);
        if (giveUp.load(std::memory_order_acquire))
            return nullptr;
        // Buffers are returned (and the stream gives up) under the pool's lock after the count
        // changed, so the wake-up cannot fall between this test and the wait.
        BufferPool& pool = Pool();
        std::unique_lock<std::mutex> lock(pool.mutex);
        pool.returned.wait_for(lock, kPollInterval, [&] {
            return outstanding.load() < kMaxBuffersPerStream || giveUp.load(std::memory_order_acquire);
        });
    }
    if (held != nullptr)
        *held = count;
    BufferPool& pool = Pool();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.free.empty())
        {
            uint8_t* buffer = pool.free.back();
            pool.free.pop_back();
            return buffer;
        }
    }
    uint8_t* buffer = static_cast<uint8_t*>(KESTO_MALLOC_NULL(kMemFile, kBufferSize));
    if (buffer == nullptr)
        outstanding.fetch_sub(1);
    return buffer;
}

void CacheDownloadBuffers::DeallocateBuffer(std::atomic<int>& outstanding, uint8_t* buffer)
{
    outstanding.fetch_sub(1);
    BufferPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.free.size() >= kMaxFreeBuffersKept)
        KESTO_FREE(kMemFile, buffer);
    else
        pool.free.push_back(buffer);
    pool.returned.notify_all();
}

void CacheDownloadBuffers::WakeWaiters()
{
    BufferPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.returned.notify_all();
}

int CacheDownloadBuffers::GetFreeBufferCount()
{
    BufferPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    return int(pool.free.size());
}

// ---- stream -------------------------------------------------------------------------------

KestoWebStream::KestoWebStream(const char* url, int version, uint32_t expectedCRC)
    : m_Version(version), m_ExpectedCRC(expectedCRC)
{
    if (url != nullptr)
        m_URL = url;
    {
        std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
        LiveStreams().push_back(this);
    }
    m_Thread = KESTO_NEW(Thread, kMemFile)();
    m_Thread->SetName("KestoWebStream");
    m_Thread->Run(&KestoWebStream::DecompressionThreadEntry, this);
}

void* KestoWebStream::DecompressionThreadEntry(void* stream)
{
    static_cast<KestoWebStream*>(stream)->RunDecompression();
    return nullptr;
}

void KestoWebStream::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    m_Thread->SetPriority(ThreadPriority(priority));
}

KestoWebStream::~KestoWebStream()
{
    RequestAbort();
    JoinThread();
    KESTO_DELETE(m_Thread, kMemFile);
    {
        std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
        FileStream* stream = m_FileStream.exchange(nullptr);
        KESTO_DELETE(stream, kMemFile);
    }
    {
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        for (const PendingBuffer& node : m_Pending)
            CacheDownloadBuffers::DeallocateBuffer(m_OutstandingBuffers, node.buffer);
        m_Pending.clear();
    }
    // The live list is left without the pending-buffer mutex held: the clean-up of every stream
    // takes the two the other way round (the live list's, then each stream's to abort it).
    RemoveFromLiveList();
}

void KestoWebStream::Retain()
{
    std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
    ++m_RefCount;
}

void KestoWebStream::Release()
{
    bool destroy;
    {
        std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
        // A release without a matching retain is the caller's fault: reported, and the count
        // stays at zero instead of going negative (where the stream would never be destroyed).
        if (m_RefCount <= 0)
        {
            ErrorString("KestoWebStream released more often than retained");
            return;
        }
        destroy = --m_RefCount == 0;
    }
    // Destroyed outside the global mutex: the destructor waits for the thread, which may itself
    // be waiting for that mutex to create its file stream.
    if (destroy)
    {
        this->~KestoWebStream();
        KESTO_FREE(kMemFile, this);
    }
}

KestoWebStream* KestoWebStream::Create(const char* url, int version, uint32_t expectedCRC)
{
    return KESTO_NEW(KestoWebStream, kMemFile)(url, version, expectedCRC);
}

void KestoWebStream::RemoveFromLiveList()
{
    std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
    auto& streams = LiveStreams();
    streams.erase(std::remove(streams.begin(), streams.end(), this), streams.end());
}

size_t KestoWebStream::GetLiveStreamCount()
{
    std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
    return LiveStreams().size();
}

void KestoWebStream::RequestAbort()
{
    std::lock_guard<std::mutex> lock(m_PendingMutex);
    m_Abort.store(true, std::memory_order_release);
    m_PendingChanged.notify_one();
}

void KestoWebStream::JoinThread()
{
    std::lock_guard<std::mutex> lock(m_JoinMutex);
    m_Thread->WaitForExit(false);
}

uint8_t* KestoWebStream::AllocateBuffer()
{
    int held = 0;
    uint8_t* buffer = CacheDownloadBuffers::AllocateBuffer(m_OutstandingBuffers, m_Broken, &held);
    if (buffer != nullptr)
    {
        int peak = m_PeakOutstandingBuffers.load();
        while (held > peak && !m_PeakOutstandingBuffers.compare_exchange_weak(peak, held))
        {
        }
    }
    return buffer;
}

void KestoWebStream::FeedDownloadData(const uint8_t* bytes, int length, bool done)
{
    int left = std::max(length, 0);
    while (left > 0)
    {
        PendingBuffer node{nullptr, 0};
        {
            // A partially filled last buffer is taken out of the list while it is filled, so the
            // thread never sees a buffer being written.
            std::lock_guard<std::mutex> lock(m_PendingMutex);
            if (!m_Pending.empty() && m_Pending.back().fill < CacheDownloadBuffers::kBufferSize)
            {
                node = m_Pending.back();
                m_Pending.pop_back();
            }
        }
        if (node.buffer == nullptr)
        {
            node.buffer = AllocateBuffer();
            if (node.buffer == nullptr)
                break;
        }
        const uint64_t piece = std::min<uint64_t>(CacheDownloadBuffers::kBufferSize - node.fill, uint64_t(left));
        std::memcpy(node.buffer + node.fill, bytes, piece);
        node.fill += piece;
        bytes += piece;
        left -= int(piece);
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        m_Pending.push_back(node);
        if (node.fill == CacheDownloadBuffers::kBufferSize)
            m_PendingChanged.notify_one();
    }
    if (done)
    {
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        m_DownloadComplete.store(true, std::memory_order_release);
        m_PendingChanged.notify_one();
    }
}

void KestoWebStream::Break(const std::string& error)
{
    {
        std::lock_guard<std::mutex> lock(m_ErrorMutex);
        m_Error = error;
    }
    m_Broken.store(true, std::memory_order_release);
    // A producer waiting for a buffer gives up now.
    CacheDownloadBuffers::WakeWaiters();
}

std::string KestoWebStream::GetURL() const
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    return m_URL;
}

std::string KestoWebStream::GetError() const
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    return m_Error;
}

void KestoWebStream::RunDecompression()
{
    while (!m_Abort.load(std::memory_order_acquire))
    {
        const bool complete = m_DownloadComplete.load(std::memory_order_acquire);
        for (;;)
        {
            PendingBuffer node{nullptr, 0};
            {
                std::unique_lock<std::mutex> lock(m_PendingMutex);
                if (m_Pending.empty())
                {
                    lock.unlock();
                    if (!complete)
                        break;
                    CheckCompletedStreamForError();
                    if (!m_Broken.load(std::memory_order_acquire))
                        FinishDecompression();
                    return;
                }
                // Until the download is complete only full buffers are decoded; the last, partial
                // one is still being filled.
                if (m_Pending.front().fill < CacheDownloadBuffers::kBufferSize && !complete)
                    break;
                node = m_Pending.front();
                m_Pending.pop_front();
            }
            const bool ok = DecompressBuffer(node.buffer, node.fill);
            CacheDownloadBuffers::DeallocateBuffer(m_OutstandingBuffers, node.buffer);
            if (!ok)
                return;
            if (m_Abort.load(std::memory_order_acquire))
                break;
        }
        if (m_Abort.load(std::memory_order_acquire))
            break;
        // Look again after the poll interval at the latest; new work (a full buffer, the end of the download, an abort)
        // wakes the thread at once.
        std::unique_lock<std::mutex> lock(m_PendingMutex);
        m_PendingChanged.wait_for(lock, kPollInterval, [this, complete] {
            return m_Abort.load(std::memory_order_acquire) ||
                   m_DownloadComplete.load(std::memory_order_acquire) != complete ||
                   (!m_Pending.empty() && m_Pending.front().fill == CacheDownloadBuffers::kBufferSize);
        });
    }
    if (FileStream* stream = m_FileStream.load())
        stream->Abort();
}

bool KestoWebStream::ParseKestoHeaders(const uint8_t*& bytes, uint64_t& length)
{
    KestoWebStreamHeader header;
    const int result = ParseStreamHeader(header, bytes, bytes + length);
    // A stored container needs its complete size to know its data length; one without it (stream
    // version below 2), or whose size does not even cover the header, cannot be read.
    const bool usable =
        result == kParseHeaderComplete &&
        (header.compressed || (header.streamVersion >= 2 && header.completeFileSize >= header.headerSize));
    if (!usable)
    {
        Break(kCantParseHeader);
        m_Abort.store(true, std::memory_order_release);
        return false;
    }
    m_Header = std::move(header);
    m_HeaderParsed.store(true, std::memory_order_release);
    bytes += m_Header.headerSize;
    length -= m_Header.headerSize;
    return true;
}

bool KestoWebStream::CreateCompressedStream()
{
    std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
    FileStream* stream;
    const std::string url = GetURL();
    if (m_Header.compressed)
    {
        if (!url.empty())
            stream = KESTO_NEW(CompressedFileStreamDiskCache, kMemFile)(url, m_Version);
        else
            stream = KESTO_NEW(CompressedFileStreamMemory, kMemFile)();
    }
    else
    {
        UncompressedFileStream* raw = !url.empty()
                                          ? KESTO_NEW(UncompressedFileStreamDiskCache, kMemFile)(url, m_Version)
                                          : KESTO_NEW(UncompressedFileStream, kMemFile)();
        raw->SetTotalSize(uint64_t(m_Header.completeFileSize) - m_Header.headerSize);
        stream = raw;
    }
    stream->SetExpectedCRC(m_ExpectedCRC);
    m_FileStream.store(stream, std::memory_order_release);
    return true;
}

bool KestoWebStream::DecompressBuffer(const uint8_t* bytes, uint64_t length)
{
    if (!m_HeaderParsed.load(std::memory_order_acquire) && !ParseKestoHeaders(bytes, length))
        return false;
    const bool created = m_FileStream.load() == nullptr;
    if (created)
        CreateCompressedStream();
    if (length == 0)
        return true;
    FileStream* stream = m_FileStream.load();
    stream->Feed(bytes, length);
    if (stream->HasError() && created && !GetURL().empty())
    {
        // The disk-cache stream failed on its first piece (no space, directory not in the piece,
        // first file not writable): go on in memory with the same bytes.
        stream->Abort();
        {
            std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
            m_FileStream.store(nullptr, std::memory_order_release);
            KESTO_DELETE(stream, kMemFile);
        }
        {
            std::lock_guard<std::mutex> lock(m_ErrorMutex);
            m_URL.clear();
        }
        CreateCompressedStream();
        stream = m_FileStream.load();
        stream->Feed(bytes, length);
    }
    if (!stream->HasError())
    {
        m_BytesFed.fetch_add(int64_t(length));
        return true;
    }
    Break(stream->GetError());
    stream->Abort();
    return false;
}

void KestoWebStream::CheckCompletedStreamForError()
{
    FileStream* stream = m_FileStream.load();
    if (m_Broken.load(std::memory_order_acquire))
        return;
    // A download that never delivered a byte after the header has no data either; a compressed
    // stream that never saw its LZMA header does not even know its size.
    const bool compressed = stream != nullptr && (stream->GetType() == kCompressedFileStreamMemory ||
                                                  stream->GetType() == kCompressedFileStreamDiskCache);
    const bool noData =
        stream == nullptr || (compressed && !static_cast<CompressedFileStream*>(stream)->IsInitialized());
    if (noData || stream->GetProcessedBytes() != stream->GetTotalSize())
    {
        Break("Bad file length.");
        m_Finished.store(true, std::memory_order_release);
        if (stream != nullptr)
            stream->Abort();
    }
}

void KestoWebStream::FinishDecompression()
{
    FileStream* stream = m_FileStream.load();
    stream->Finish();
    if (stream->HasError())
        Break(stream->GetError());
    m_Finished.store(true, std::memory_order_release);
}

void KestoWebStream::UpdateProgress()
{
    std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
    FileStream* stream = m_FileStream.load();
    if (m_Broken.load(std::memory_order_acquire) || stream == nullptr)
        return;

    const int levelCount = int(m_Header.levels.size());
    if (levelCount == 0)
    {
        // Without levels nothing ever completes one; such a stream is loadable once decoding has
        // finished, so a caller waiting on it does not wait forever.
        if (m_Finished.load(std::memory_order_acquire))
        {
            m_Loadable = true;
            RemoveFromLiveList();
        }
        return;
    }

    const uint64_t processed = stream->GetProcessedBytes();
    int n = m_LevelsDone;
    while (n < levelCount && processed >= m_Header.levels[n].second)
        ++n;
    if (n == m_LevelsDone)
        return;

    const int type = stream->GetType();
    if (type == kCompressedFileStreamMemory || type == kUncompressedFileStream)
    {
        const bool ok = type == kCompressedFileStreamMemory
                            ? static_cast<CompressedFileStreamMemory*>(stream)->LoadFiles(true)
                            : static_cast<UncompressedFileStream*>(stream)->LoadFiles(true);
        if (!ok)
            return;
        m_LevelsDone = n;
    }
    else
    {
        if (!m_Finished.load(std::memory_order_acquire))
            return;
        m_LevelsDone = n;
    }
    m_Loadable = m_LevelsDone >= int(m_Header.levelsBeforeLoadable);
    if (m_LevelsDone >= levelCount)
        RemoveFromLiveList();
}

void KestoWebStream::UpdateAllKestoWebStreams()
{
    std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
    // A stream may leave the list during its own update.
    const std::vector<KestoWebStream*> streams = LiveStreams();
    for (KestoWebStream* stream : streams)
        stream->UpdateProgress();
}

void KestoWebStream::WaitForThreadDecompression()
{
    JoinThread();
    UpdateProgress();
}

bool KestoWebStream::IsFinished() const
{
    if (m_Broken.load(std::memory_order_acquire))
        return true;
    // A download that asks for a CRC is not finished before the CRC was checked.
    if (m_ExpectedCRC == 0 || m_Finished.load(std::memory_order_acquire))
        return m_Loadable;
    return false;
}

float KestoWebStream::GetProgressForLevel(int level) const
{
    // The level table is the decompression thread's until it has parsed the header.
    if (!m_HeaderParsed.load(std::memory_order_acquire))
        return 0.0f;
    if (level < 0 || level >= int(m_Header.levels.size()))
    {
        ErrorString("GetProgressForLevel level index is out of range");
        return 0.0f;
    }
    if (level < m_LevelsDone)
        return 1.0f;
    const uint32_t end = m_Header.levels[level].first;
    if (end == 0)
        return 1.0f;
    const float progress = float(m_BytesFed.load()) / float(end);
    return std::clamp(progress, 0.0f, 1.0f);
}

float KestoWebStream::GetProgressUntilLoadable() const
{
    if (!m_HeaderParsed.load(std::memory_order_acquire))
        return 0.0f;
    // With no level to wait for the stream is loadable as soon as its header is read; there is no
    // level to ask about, and a poll every frame must not report an error each time.
    if (m_Header.levelsBeforeLoadable == 0)
        return 1.0f;
    return GetProgressForLevel(int(m_Header.levelsBeforeLoadable) - 1);
}

void InitializeKestoWebStreams()
{
    CacheDownloadBuffers::StaticInitialize();
    GlobalStreamMutex();
    LiveStreams();
}

void CleanupKestoWebStreams()
{
    std::vector<KestoWebStream*> streams;
    {
        std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
        streams = LiveStreams();
        for (KestoWebStream* stream : streams)
            stream->RequestAbort();
    }
    // Joined outside the mutex: a thread may be waiting for it to create its file stream.
    for (KestoWebStream* stream : streams)
        stream->JoinThread();
    {
        std::lock_guard<std::recursive_mutex> lock(GlobalStreamMutex());
        LiveStreams().clear();
    }
    CacheDownloadBuffers::StaticDestroy();
    CleanupLZMASharedBuffer();
}

// The buffer pool, the stream mutex and the live list are process-wide tables.
static RegisterRuntimeInitializeAndCleanup s_KestoWebStreamCallbacks(&InitializeKestoWebStreams,
                                                                     &CleanupKestoWebStreams);
