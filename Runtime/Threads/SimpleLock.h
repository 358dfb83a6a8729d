#pragma once
// A lock that enters the kernel only under contention: the count says how many threads hold or
// want it, and only the ones that find it taken wait on the semaphore.
#include "Runtime/Threads/Semaphore.h"

#include <atomic>

class SimpleLock
{
public:
    SimpleLock() : m_Count(0) {}

    void Lock()
    {
        if (m_Count.fetch_add(1, std::memory_order_acq_rel) + 1 != 1)
            m_Semaphore.WaitForSignal();
    }

    // Takes the lock only when it is free; never waits.
    bool TryLock()
    {
        int expected = 0;
        return m_Count.compare_exchange_strong(expected, 1, std::memory_order_acq_rel, std::memory_order_relaxed);
    }

    void Unlock()
    {
        if (m_Count.fetch_sub(1, std::memory_order_acq_rel) - 1 != 0)
            m_Semaphore.Signal();
    }

    class AutoLock
    {
    public:
        explicit AutoLock(SimpleLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
        ~AutoLock() { m_Lock.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        SimpleLock& m_Lock;
    };

private:
    std::atomic<int> m_Count; // 0 when free
    Semaphore m_Semaphore;
};
