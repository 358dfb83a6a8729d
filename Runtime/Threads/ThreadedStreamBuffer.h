#pragma once
// A byte stream between one writer and one reader. Threaded mode: a ring buffer shared by two
// threads; each side publishes its position and blocks on a semaphore when the ring is full or
// empty. Read-only mode: reads over caller bytes. Growable mode: one thread writes, the buffer
// grows. External mode: a stream laid over caller memory without synchronization of its own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

class Mutex;
class Semaphore;

class ThreadedStreamBuffer
{
public:
    enum Mode
    {
        kModeThreaded = 0,
        kModeReadOnly = 1,
        kModeGrowable = 2,
        kModeExternal = 3
    };

    // One per side. Only the committed fields are read by the other side.
    struct BufferState
    {
        std::uint32_t m_Pos;
        std::uint32_t m_End;
        std::uint32_t m_Wraps;
        std::uint32_t m_CommittedPos;
        std::uint32_t m_CommittedWraps;

        void Reset() { m_Pos = m_End = m_Wraps = m_CommittedPos = m_CommittedWraps = 0; }
    };

    enum
    {
        kStreamingMarker = 1234,
        kDefaultGrowStep = 8192,
        kMemoryHeaderSize = 2 * sizeof(BufferState)
    };

    ThreadedStreamBuffer();
    ~ThreadedStreamBuffer();
    ThreadedStreamBuffer(const ThreadedStreamBuffer&) = delete;
    ThreadedStreamBuffer& operator=(const ThreadedStreamBuffer&) = delete;

    void Create(Mode mode, std::uint32_t size);
    // The first 40 bytes of memory hold the reader's and the writer's state, the rest is the buffer.
    void CreateFromMemory(Mode mode, std::uint32_t size, void* memory);
    void CreateReadOnly(const void* data, std::uint32_t size);
    void Destroy();
    void ResetGrowable();

    // Reserves size bytes at the alignment (a power of two) for writing or reading; null when the
    // range cannot exist in this stream (reported).
    // The common case (the range fits before the side's end) is inline: every value of every
    // command passes here.
    void* GetWriteDataPointer(std::uint32_t size, std::uint32_t alignment)
    {
        const std::uint32_t start = (m_Writer->m_Pos + alignment - 1) & ~(alignment - 1);
        const std::uint32_t end = start + size;
        if (end > m_Writer->m_End || end < start)
            return GetWriteDataPointerOverflow(size, alignment);
        m_Writer->m_Pos = end;
        return m_Buffer + start;
    }
    const void* GetReadDataPointer(std::uint32_t size, std::uint32_t alignment)
    {
        const std::uint32_t start = (m_Reader->m_Pos + alignment - 1) & ~(alignment - 1);
        const std::uint32_t end = start + size;
        if (end > m_Reader->m_End || end < start)
            return GetReadDataPointerOverflow(size, alignment);
        m_Reader->m_Pos = end;
        return m_Buffer + start;
    }

    template <class T> void WriteValueType(const T& value, std::uint32_t alignment = alignof(T))
    {
        if (void* p = GetWriteDataPointer(sizeof(T), alignment))
            std::memcpy(p, &value, sizeof(T));
    }
    template <class T> T ReadValueType(std::uint32_t alignment = alignof(T))
    {
        T value{};
        if (const void* p = GetReadDataPointer(sizeof(T), alignment))
            std::memcpy(&value, p, sizeof(T));
        return value;
    }

    // A block in chunks of at most chunkSize bytes, each followed by a marker and published, so a
    // block larger than the ring passes through it while the reader consumes it. In threaded mode a
    // padded chunk with its length word and marker (8 bytes) must fit in the ring.
    void WriteStreamingData(const void* data, std::uint32_t size, std::uint32_t alignment, std::uint32_t chunkSize);
    // The mirror of WriteStreamingData; a null buffer skips the bytes.
    void ReadStreamingData(void* buffer, std::uint32_t size, std::uint32_t alignment, std::uint32_t chunkSize);

    // Publishes the writer's position (and wakes a blocked reader) / releases what was read.
    void WriteSubmitData();
    void ReadReleaseData();

    void HandleWriteOverflow(std::uint32_t& start, std::uint32_t& end);
    void HandleReadOverflow(std::uint32_t& start, std::uint32_t& end);

    Mode GetMode() const { return m_Mode; }
    std::uint8_t* GetBuffer() const { return m_Buffer; }
    std::uint32_t GetBufferSize() const { return m_BufferSize; }
    // The amount written in growable mode, else the buffer size.
    std::uint32_t GetCurrentSize() const;
    const BufferState& GetReaderState() const { return *m_Reader; }
    const BufferState& GetWriterState() const { return *m_Writer; }
    double GetReaderWaitSeconds() const { return m_ReaderWaitSeconds; }
    double GetWriterWaitSeconds() const { return m_WriterWaitSeconds; }

private:
    void* GetWriteDataPointerOverflow(std::uint32_t size, std::uint32_t alignment);
    const void* GetReadDataPointerOverflow(std::uint32_t size, std::uint32_t alignment);
    void SendWriteSignal();
    void SendReadSignal();
    void CreateSyncObjects();
    void Publish(BufferState& state);
    // Watches (with the mutex released) for at most `seconds` until the other side publishes past
    // the position it had when the caller looked; false when it did not. The time counts as waiting.
    bool SpinForOtherSide(const BufferState& other, std::uint32_t seenPos, std::uint32_t seenWraps, double seconds,
                          double& waitSeconds);
    // Sleeps (with the mutex released) until the other side publishes past the position it had
    // when the caller looked; `signalOther` wakes the other side first.
    void WaitForOtherSide(const BufferState& other, std::uint32_t seenPos, std::uint32_t seenWraps,
                          std::atomic<std::uint32_t>& waitingFlag, Semaphore& semaphore,
                          void (ThreadedStreamBuffer::*signalOther)(), double& waitSeconds);

    // The two threads write different fields at a high rate: each side's own state, and each
    // waiting flag, sits on a cache line of its own, apart from the fields both only read, so that
    // one side's writes do not take the other side's lines away.
    static constexpr std::size_t kCacheLine = 64;

    Mode m_Mode;
    std::uint8_t* m_Buffer;
    std::uint32_t m_BufferSize;
    std::uint32_t m_GrowStep;
    BufferState* m_Reader;
    BufferState* m_Writer;
    Mutex* m_Mutex;
    Semaphore* m_WriterSemaphore;
    Semaphore* m_ReaderSemaphore;
    bool m_OwnsBuffer;
    alignas(kCacheLine) BufferState m_ReaderState;
    double m_ReaderWaitSeconds;
    alignas(kCacheLine) BufferState m_WriterState;
    double m_WriterWaitSeconds;
    alignas(kCacheLine) std::atomic<std::uint32_t> m_WriterWaiting;
    alignas(kCacheLine) std::atomic<std::uint32_t> m_ReaderWaiting;
    char m_Padding[kCacheLine - sizeof(std::atomic<std::uint32_t>)];
};
