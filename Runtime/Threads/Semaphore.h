#pragma once
// A counting semaphore that starts at 0 and wakes its waiters first-in, first-out: each Signal
// releases the longest-waiting thread, or is kept as a count when nobody waits.
#include <pthread.h>

class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void WaitForSignal();
    void Signal();
    // Takes a pending signal without blocking; false when there is none.
    bool TryWait();
    // Threads blocked in WaitForSignal right now.
    int GetWaitingCount();

private:
    struct Waiter;

    pthread_mutex_t m_Mutex;
    Waiter* m_Head;
    Waiter* m_Tail;
    int m_Count;
    int m_Waiting;
};
