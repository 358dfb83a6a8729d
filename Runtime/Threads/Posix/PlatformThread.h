#pragma once
// The POSIX side of Thread: creation with a stack size, scheduling priority and join.
#include <pthread.h>

class Thread;
typedef pthread_t ThreadID;

class PlatformThread
{
public:
    PlatformThread();
    ~PlatformThread();

protected:
    friend class Thread;

    // Starts the platform thread on Thread::RunThreadWrapper; stackSize 0 means the default.
    void Create(const Thread* thread, unsigned stackSize, int processor);
    void UpdatePriority(const Thread* thread) const;
    void Enter(const Thread* thread);
    void Exit(const Thread* thread, void* result);
    void Join(const Thread* thread);
    ThreadID GetThreadID() const { return m_Thread; }
    static ThreadID GetCurrentThreadID();

    pthread_t m_Thread; // 0 when there is no thread
    int m_DefaultPriority;
    int m_Processor; // processor hint, -1 for none
};
