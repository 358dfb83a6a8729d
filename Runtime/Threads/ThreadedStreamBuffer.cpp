#include "Runtime/Threads/ThreadedStreamBuffer.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SpinWait.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
// Positions shared between the two threads are plain words in the state records (which may live
// in caller memory), accessed atomically.
inline std::uint32_t LoadShared(const std::uint32_t& v)
{
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(v)).load(std::memory_order_acquire);
}
inline void StoreShared(std::uint32_t& v, std::uint32_t value)
{
    std::atomic_ref<std::uint32_t>(v).store(value, std::memory_order_release);
}

inline std::uint32_t AlignUp(std::uint32_t v, std::uint32_t alignment)
{
    return (v + alignment - 1) & ~(alignment - 1);
}

// Time spent blocked, from the monotonic clock the engine's time since start-up reads.
double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How long a reader that caught up with the writer watches for more data before it sleeps: the
// writer usually publishes again within microseconds, and a sleeping reader costs the writer a
// wake-up call on its next submit and itself the scheduler's delay (tens of microseconds on a busy
// machine). A reader that ran dry spends at most this much of a core before it sleeps.
constexpr double kReaderSpinSeconds = 200e-6;

void ReportRange(const char* side, std::uint32_t start, std::uint32_t end, std::uint32_t size)
{
    char message[160];
    std::snprintf(message, sizeof(message), "Stream buffer %s of bytes %u to %u does not fit its buffer of %u bytes",
                  side, start, end, size);
    ErrorString(message);
}
} // namespace

ThreadedStreamBuffer::ThreadedStreamBuffer()
    : m_Mode(kModeReadOnly), m_Buffer(nullptr), m_BufferSize(0), m_GrowStep(kDefaultGrowStep), m_Reader(&m_ReaderState),
      m_Writer(&m_WriterState), m_Mutex(nullptr), m_WriterSemaphore(nullptr), m_ReaderSemaphore(nullptr),
      m_OwnsBuffer(false), m_ReaderWaitSeconds(0.0), m_WriterWaitSeconds(0.0), m_WriterWaiting(0), m_ReaderWaiting(0),
      m_Padding()
{
    m_ReaderState.Reset();
    m_WriterState.Reset();
}

ThreadedStreamBuffer::~ThreadedStreamBuffer()
{
    Destroy();
}

void ThreadedStreamBuffer::CreateSyncObjects()
{
    m_Mutex = new Mutex();
    m_WriterSemaphore = new Semaphore();
    m_ReaderSemaphore = new Semaphore();
}

void ThreadedStreamBuffer::Create(Mode mode, std::uint32_t size)
{
    Destroy();
    m_Mode = mode;
    m_Reader = &m_ReaderState;
    m_Writer = &m_WriterState;
    m_BufferSize = size;
    if (size != 0)
    {
        m_Buffer = static_cast<std::uint8_t*>(KESTO_MALLOC_ALIGNED(kMemUtility, size, 16));
        m_OwnsBuffer = true;
    }
    m_Reader->Reset();
    m_Writer->Reset();
    m_Writer->m_End = size;
    if (mode == kModeThreaded)
        CreateSyncObjects();
}

void ThreadedStreamBuffer::CreateFromMemory(Mode mode, std::uint32_t size, void* memory)
{
    Destroy();
    m_Mode = mode;
    std::uint8_t* bytes = static_cast<std::uint8_t*>(memory);
    m_Reader = reinterpret_cast<BufferState*>(bytes);
    m_Writer = reinterpret_cast<BufferState*>(bytes + sizeof(BufferState));
    m_Buffer = bytes + kMemoryHeaderSize;
    m_BufferSize = size > kMemoryHeaderSize ? size - kMemoryHeaderSize : 0;
    m_OwnsBuffer = false;
    m_Reader->Reset();
    m_Writer->Reset();
    m_Writer->m_End = m_BufferSize;
    if (mode == kModeThreaded)
        CreateSyncObjects();
}

void ThreadedStreamBuffer::CreateReadOnly(const void* data, std::uint32_t size)
{
    Destroy();
    m_Mode = kModeReadOnly;
    m_Reader = &m_ReaderState;
    m_Writer = &m_WriterState;
    m_Buffer = static_cast<std::uint8_t*>(const_cast<void*>(data));
    m_BufferSize = size;
    m_OwnsBuffer = false;
    m_Reader->Reset();
    m_Writer->Reset();
    m_Reader->m_End = size;
}

void ThreadedStreamBuffer::Destroy()
{
    if (m_Buffer)
    {
        if (m_OwnsBuffer)
            KESTO_FREE(kMemUtility, m_Buffer);
        m_Reader->Reset();
        m_Writer->Reset();
    }
    delete m_Mutex;
    delete m_WriterSemaphore;
    delete m_ReaderSemaphore;
    m_Mutex = nullptr;
    m_WriterSemaphore = m_ReaderSemaphore = nullptr;
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_OwnsBuffer = false;
    m_Reader = &m_ReaderState;
    m_Writer = &m_WriterState;
    m_ReaderState.Reset();
    m_WriterState.Reset();
    m_WriterWaiting = 0;
    m_ReaderWaiting = 0;
    m_ReaderWaitSeconds = m_WriterWaitSeconds = 0.0;
}

void ThreadedStreamBuffer::ResetGrowable()
{
    m_Reader->Reset();
    m_Writer->Reset();
    m_Writer->m_End = m_BufferSize;
}

std::uint32_t ThreadedStreamBuffer::GetCurrentSize() const
{
    return m_Mode == kModeGrowable ? m_Writer->m_Pos : m_BufferSize;
}

void* ThreadedStreamBuffer::GetWriteDataPointerOverflow(std::uint32_t size, std::uint32_t alignment)
{
    std::uint32_t start = AlignUp(m_Writer->m_Pos, alignment);
    std::uint32_t end = start + size;
    HandleWriteOverflow(start, end);
    if (end > m_BufferSize || end < start)
    {
        ReportRange("write", start, end, m_BufferSize);
        return nullptr;
    }
    m_Writer->m_Pos = end;
    return m_Buffer + start;
}

const void* ThreadedStreamBuffer::GetReadDataPointerOverflow(std::uint32_t size, std::uint32_t alignment)
{
    std::uint32_t start = AlignUp(m_Reader->m_Pos, alignment);
    std::uint32_t end = start + size;
    HandleReadOverflow(start, end);
    if (end > m_BufferSize || end < start)
    {
        ReportRange("read", start, end, m_BufferSize);
        return nullptr;
    }
    m_Reader->m_Pos = end;
    return m_Buffer + start;
}

void ThreadedStreamBuffer::HandleWriteOverflow(std::uint32_t& start, std::uint32_t& end)
{
    if (m_Mode == kModeGrowable)
    {
        std::uint32_t newSize = m_BufferSize + std::max(end - start, m_GrowStep);
        newSize = std::max(newSize, end); // alignment padding past the old end
        m_Buffer = static_cast<std::uint8_t*>(
            KESTO_REALLOC_ALIGNED(kMemUtility, m_OwnsBuffer ? m_Buffer : nullptr, newSize, 16));
        m_OwnsBuffer = true;
        m_BufferSize = newSize;
        m_Writer->m_End = newSize;
        return;
    }
    if (m_Mode != kModeThreaded)
        return;
    // A range longer than the ring could never become free.
    if (end - start > m_BufferSize)
        return;

    m_Mutex->Lock();
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        m_Writer->m_Pos = 0;
        m_Writer->m_Wraps += 1;
    }
    for (;;)
    {
        const std::uint32_t readerPos = LoadShared(m_Reader->m_CommittedPos);
        const std::uint32_t readerWraps = LoadShared(m_Reader->m_CommittedWraps);
        if (readerWraps == m_Writer->m_Wraps)
            m_Writer->m_End = m_BufferSize;
        else if (readerWraps + 1 == m_Writer->m_Wraps)
            m_Writer->m_End = readerPos;
        else
            m_Writer->m_End = 0;
        if (m_Writer->m_End >= end)
            break;

        WaitForOtherSide(*m_Reader, readerPos, readerWraps, m_WriterWaiting, *m_WriterSemaphore,
                         &ThreadedStreamBuffer::SendWriteSignal, m_WriterWaitSeconds);
    }
    m_Mutex->Unlock();
}

void ThreadedStreamBuffer::HandleReadOverflow(std::uint32_t& start, std::uint32_t& end)
{
    if (m_Mode != kModeThreaded)
        return;
    if (end - start > m_BufferSize)
        return;

    m_Mutex->Lock();
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        m_Reader->m_Pos = 0;
        m_Reader->m_Wraps += 1;
    }
    for (;;)
    {
        const std::uint32_t writerPos = LoadShared(m_Writer->m_CommittedPos);
        const std::uint32_t writerWraps = LoadShared(m_Writer->m_CommittedWraps);
        if (writerWraps == m_Reader->m_Wraps)
            m_Reader->m_End = writerPos;
        else if (writerWraps == m_Reader->m_Wraps + 1)
            m_Reader->m_End = m_BufferSize;
        else
            m_Reader->m_End = 0;
        if (m_Reader->m_End >= end)
            break;

        if (SpinForOtherSide(*m_Writer, writerPos, writerWraps, kReaderSpinSeconds, m_ReaderWaitSeconds))
            continue;
        WaitForOtherSide(*m_Writer, writerPos, writerWraps, m_ReaderWaiting, *m_ReaderSemaphore,
                         &ThreadedStreamBuffer::SendReadSignal, m_ReaderWaitSeconds);
    }
    m_Mutex->Unlock();
}

bool ThreadedStreamBuffer::SpinForOtherSide(const BufferState& other, std::uint32_t seenPos, std::uint32_t seenWraps,
                                            double seconds, double& waitSeconds)
{
    m_Mutex->Unlock();
    const double startWait = MonotonicSeconds();
    const bool moved = SpinWhile(
        [&] { return LoadShared(other.m_CommittedPos) == seenPos && LoadShared(other.m_CommittedWraps) == seenWraps; },
        seconds);
    waitSeconds += MonotonicSeconds() - startWait;
    m_Mutex->Lock();
    return moved;
}

void ThreadedStreamBuffer::WaitForOtherSide(const BufferState& other, std::uint32_t seenPos, std::uint32_t seenWraps,
                                            std::atomic<std::uint32_t>& waitingFlag, Semaphore& semaphore,
                                            void (ThreadedStreamBuffer::*signalOther)(), double& waitSeconds)
{
    waitingFlag.fetch_add(1, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_Mutex->Unlock();
    // A release published between the caller's look and the flag: wake ourselves at once.
    if (LoadShared(other.m_CommittedPos) != seenPos || LoadShared(other.m_CommittedWraps) != seenWraps)
        semaphore.Signal();
    (this->*signalOther)();
    const double startWait = MonotonicSeconds();
    semaphore.WaitForSignal();
    waitSeconds += MonotonicSeconds() - startWait;
    // Woken by ourselves the flag is still up; it must be down before the next wait.
    waitingFlag.store(0, std::memory_order_seq_cst);
    m_Mutex->Lock();
}

// The position is stored with release order, which keeps every byte written (or read) before it
// ahead of it for the other side; the full barrier after it orders the store before the caller's
// look at the other side's waiting flag, the half of the handshake WaitForOtherSide completes.
void ThreadedStreamBuffer::Publish(BufferState& state)
{
    if (state.m_CommittedPos == state.m_Pos && state.m_CommittedWraps == state.m_Wraps && m_Mutex != nullptr)
        return; // nothing new: the publication that stored this position made its barrier and look
    if (state.m_CommittedWraps == state.m_Wraps || m_Mutex == nullptr)
    {
        StoreShared(state.m_CommittedPos, state.m_Pos);
        if (m_Mutex == nullptr)
            StoreShared(state.m_CommittedWraps, state.m_Wraps);
    }
    else
    {
        m_Mutex->Lock();
        StoreShared(state.m_CommittedPos, state.m_Pos);
        StoreShared(state.m_CommittedWraps, state.m_Wraps);
        m_Mutex->Unlock();
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void ThreadedStreamBuffer::WriteSubmitData()
{
    Publish(*m_Writer);
    SendWriteSignal();
}

void ThreadedStreamBuffer::ReadReleaseData()
{
    Publish(*m_Reader);
    SendReadSignal();
}

// The flag is read first: a side that does not wait costs a plain load of a line it rarely
// writes, and the locked exchange runs only when there is someone to wake. The caller's barrier
// orders its published position before this load.
void ThreadedStreamBuffer::SendWriteSignal()
{
    std::uint32_t expected = 1;
    if (m_ReaderSemaphore && m_ReaderWaiting.load(std::memory_order_relaxed) == 1 &&
        m_ReaderWaiting.compare_exchange_strong(expected, 0, std::memory_order_seq_cst))
        m_ReaderSemaphore->Signal();
}

void ThreadedStreamBuffer::SendReadSignal()
{
    std::uint32_t expected = 1;
    if (m_WriterSemaphore && m_WriterWaiting.load(std::memory_order_relaxed) == 1 &&
        m_WriterWaiting.compare_exchange_strong(expected, 0, std::memory_order_seq_cst))
        m_WriterSemaphore->Signal();
}

void ThreadedStreamBuffer::WriteStreamingData(const void* data, std::uint32_t size, std::uint32_t alignment,
                                              std::uint32_t chunkSize)
{
    WriteValueType<std::uint32_t>(size, 4);
    const std::uint8_t* src = static_cast<const std::uint8_t*>(data);
    std::uint32_t remaining = size;
    while (remaining > 0 && chunkSize > 0)
    {
        const std::uint32_t chunk = std::min(remaining, chunkSize);
        const std::uint32_t padded = AlignUp(chunk, alignment);
        if (std::uint8_t* dst = static_cast<std::uint8_t*>(GetWriteDataPointer(padded, alignment)))
        {
            std::memcpy(dst, src, chunk);
            std::memset(dst + chunk, 0, padded - chunk);
        }
        WriteValueType<std::uint32_t>(kStreamingMarker, 4);
        WriteSubmitData();
        src += chunk;
        remaining -= chunk;
    }
    WriteSubmitData();
}

void ThreadedStreamBuffer::ReadStreamingData(void* buffer, std::uint32_t size, std::uint32_t alignment,
                                             std::uint32_t chunkSize)
{
    ReadValueType<std::uint32_t>(4);
    std::uint8_t* dst = static_cast<std::uint8_t*>(buffer);
    std::uint32_t remaining = size;
    while (remaining > 0 && chunkSize > 0)
    {
        const std::uint32_t chunk = std::min(remaining, chunkSize);
        const std::uint32_t padded = AlignUp(chunk, alignment);
        const void* src = GetReadDataPointer(padded, alignment);
        if (dst && src)
            std::memcpy(dst, src, chunk);
        ReadValueType<std::uint32_t>(4);
        ReadReleaseData();
        if (dst)
            dst += chunk;
        remaining -= chunk;
    }
}
