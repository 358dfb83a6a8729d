#pragma once
// The render-thread side of the threaded device: owns the real device, reads the commands the
// client writes into the command queue and replays each on the real device, replays recorded
// display lists, answers the client's synchronous requests through the reply semaphore, counts
// CPU fences and keeps a copy of the device statistics for the client.
//
// Threaded: Startup starts the thread "KestoGfxDeviceWorker", which reads the queue until the quit
// command. Not threaded: no thread; the client drives the real device itself and the worker only
// replays display lists on the caller's thread (CallImmediate).
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class GfxThreadableDevice;
class Mutex;
class Semaphore;
class Thread;
class ThreadedDisplayList;
class ThreadedStreamBuffer;
class VBO;
struct SkinMeshInfo;

class GfxDeviceWorker
{
public:
    enum EventType
    {
        kEventTypePresent = 0,
        kEventTypeTimerQueries = 1,
        kEventTypeCount
    };

    GfxDeviceWorker(int maxCallDepth, ThreadedStreamBuffer* commandQueue);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Makes and publishes the real device and, when threaded, starts the thread; null when no
    // device could be made (then no thread starts).
    GfxDevice* Startup(GfxDeviceRenderer renderer, bool threaded, bool forceRef);
    static void* RunGfxDeviceWorker(void* worker);

    // Runs one command read from the stream (the current stream).
    void RunCommand(ThreadedStreamBuffer& stream);

    void Signal();
    void WaitForSignal();
    void SignalEvent(EventType type);
    void WaitForEvent(EventType type);
    // Returns once the worker has run the fence command numbered `fence` (signed difference).
    void WaitOnCPUFence(unsigned fence);
    void GetLastFrameStats(GfxDeviceStats& out);
    // Replays a list on this thread to its end command (not-threaded mode).
    void CallImmediate(ThreadedDisplayList* list);

    // The bulk read pairing with the client's WriteBufferData.
    const void* ReadBufferData(ThreadedStreamBuffer& stream, int size);
    // Fills the reply area the client reserved (its maximum first) with at most that many bytes.
    void WritebackData(ThreadedStreamBuffer& stream, const void* data, int size);

    bool IsThreaded() const { return m_Thread != nullptr; }
    int GetCallDepth() const { return m_CallDepth; }
    GfxThreadableDevice* GetRealDevice() const { return m_Device; }
    unsigned GetCompletedFences() const { return m_CompletedFences.load(std::memory_order_acquire); }
    int GetLastPresentedFrame() const { return m_LastPresentedFrame.load(std::memory_order_acquire); }

private:
    void RunDisplayListCall(ThreadedStreamBuffer& stream);
    void RunDisplayListEnd();
    void EnterDisplayList(ThreadedDisplayList* list);
    void RunUpdateComputeResources(ThreadedStreamBuffer& stream);

    int m_CallDepth = 0;
    int m_MaxCallDepth;
    Thread* m_Thread = nullptr;
    ThreadedStreamBuffer* m_CurrentStream;
    ThreadedStreamBuffer* m_MainStream;
    ThreadedStreamBuffer* m_PlaybackStreams;
    ThreadedDisplayList** m_PlaybackDisplayLists;
    std::vector<uint8_t> m_TempBuffer;
    // The CPU skinning batch between its begin and end commands.
    std::vector<SkinMeshInfo> m_SkinInfos;
    std::vector<VBO*> m_SkinnedVBOs;
    int m_SkinJobGroup = -1;
    // The indices each OpenGL ES 2.0 buffer last received: that buffer reads them again later, so
    // they must outlive the stream bytes they came in.
    struct GfxDeviceWorkerKeptIndices* m_KeptIndices;
    double m_ReadWaitAtFrameStart = 0.0;
    Semaphore* m_EventSemaphores[kEventTypeCount];
    Semaphore* m_WaitSemaphore;
    // Replies posted on the wait semaphore and taken by the waiting thread: a waiter watches the
    // posted count for a short while before it sleeps (the reply usually comes within microseconds,
    // and the wake-up of a sleeping thread takes longer).
    alignas(64) std::atomic<uint32_t> m_RepliesPosted{0};
    uint32_t m_RepliesTaken = 0;
    std::atomic<uint32_t> m_CompletedFences{0};
    std::atomic<int> m_LastPresentedFrame{0};
    Mutex* m_StatsMutex;
    GfxDeviceStats m_FrameStats;
    GfxThreadableDevice* m_Device = nullptr;
    std::atomic<bool> m_Quit{false};
};

// The id of the last command a worker finished (for the not-handled report).
extern int g_GfxWorkerLastCommand;
