#pragma once
// The engine's mutex. It is recursive: a thread may lock it again while holding it, and must
// unlock it as many times as it locked it.
#include "Runtime/Threads/Posix/PlatformMutex.h"

class Mutex
{
public:
    // Locks for the lifetime of the object.
    class AutoLock
    {
    public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(&mutex) { mutex.Lock(); }
        ~AutoLock() { m_Mutex->Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        Mutex* m_Mutex;
    };

    Mutex() = default;
    ~Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was taken.
    bool TryLock();
    // A try-lock that fails means another thread holds it; one that succeeds is undone at once.
    // On the owning thread the recursive try-lock succeeds, so the owner sees false.
    bool IsLocked();

private:
    PlatformMutex m_Mutex;
};
