#pragma once
// A thread that runs one function with the memory manager's per-thread set-up around it.
#include "Runtime/Threads/Posix/PlatformThread.h"

#include <atomic>

enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    Thread();
    // Waits for a running thread to end (asking it to quit first).
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread on entry(userData). stackSize 0 means the platform's default; processor
    // is a hint (-1 none) that has no effect on this platform.
    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processor = -1);
    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    // Asks the thread to stop (if signalQuit and it runs) and joins it.
    void WaitForExit(bool signalQuit = true);

    // Read by the thread's function to know it should stop.
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }
    void SignalQuit() { m_QuitRequested.store(true, std::memory_order_release); }

    // Stores and applies a priority only while the thread runs.
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }

    // The text is not copied: it must outlive the thread object.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    ThreadID GetThreadID() const { return m_Thread.GetThreadID(); }

    static void Sleep(double seconds);
    static ThreadID GetCurrentThreadID();
    static bool EqualsCurrentThreadID(ThreadID thread);
    static bool CurrentThreadIsMainThread();

    // The main thread's id; taken when the engine library is loaded, on the main thread.
    static ThreadID mainThreadId;

private:
    friend class PlatformThread;
    static void* RunThreadWrapper(void* thread);

    PlatformThread m_Thread;
    void* m_UserData;
    EntryFunction m_EntryPoint;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_QuitRequested;
    ThreadPriority m_Priority;
    const char* m_Name;
};
