#include "Runtime/Threads/Semaphore.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>

// Each blocked thread queues a node on its own stack with its own condition variable, so a
// Signal wakes exactly the head of the queue instead of letting waiters race for the count.
struct Semaphore::Waiter
{
    pthread_cond_t cond;
    Waiter* next;
    bool signalled;
};

static void ReportSemaphoreError(const char* verb, int error)
{
    char message[128];
    snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", verb, error);
    DebugStringToFile(message, 0, "", __LINE__, kError);
}

Semaphore::Semaphore() : m_Head(nullptr), m_Tail(nullptr), m_Count(0), m_Waiting(0)
{
    int error = pthread_mutex_init(&m_Mutex, nullptr);
    if (error != 0)
        ReportSemaphoreError("open", error);
}

Semaphore::~Semaphore()
{
    int error = pthread_mutex_destroy(&m_Mutex);
    if (error != 0)
        ReportSemaphoreError("close", error);
}

void Semaphore::WaitForSignal()
{
    pthread_mutex_lock(&m_Mutex);
    if (m_Count > 0)
    {
        --m_Count;
        pthread_mutex_unlock(&m_Mutex);
        return;
    }
    Waiter self;
    pthread_cond_init(&self.cond, nullptr);
    self.next = nullptr;
    self.signalled = false;
    if (m_Tail != nullptr)
        m_Tail->next = &self;
    else
        m_Head = &self;
    m_Tail = &self;
    ++m_Waiting;
    while (!self.signalled)
    {
        int error = pthread_cond_wait(&self.cond, &m_Mutex);
        if (error != 0)
        {
            // Give up the place in the queue so no Signal is spent on a node that is gone.
            ReportSemaphoreError("wait on", error);
            Waiter* previous = nullptr;
            for (Waiter* w = m_Head; w != nullptr; previous = w, w = w->next)
            {
                if (w != &self)
                    continue;
                (previous ? previous->next : m_Head) = self.next;
                if (m_Tail == &self)
                    m_Tail = previous;
                --m_Waiting;
                break;
            }
            break;
        }
    }
    pthread_mutex_unlock(&m_Mutex);
    pthread_cond_destroy(&self.cond);
}

bool Semaphore::TryWait()
{
    pthread_mutex_lock(&m_Mutex);
    bool taken = m_Count > 0;
    if (taken)
        --m_Count;
    pthread_mutex_unlock(&m_Mutex);
    return taken;
}

int Semaphore::GetWaitingCount()
{
    pthread_mutex_lock(&m_Mutex);
    int waiting = m_Waiting;
    pthread_mutex_unlock(&m_Mutex);
    return waiting;
}

void Semaphore::Signal()
{
    pthread_mutex_lock(&m_Mutex);
    Waiter* head = m_Head;
    if (head == nullptr)
    {
        ++m_Count;
        pthread_mutex_unlock(&m_Mutex);
        return;
    }
    m_Head = head->next;
    if (m_Head == nullptr)
        m_Tail = nullptr;
    head->signalled = true;
    --m_Waiting;
    // Signal while holding the mutex: the waiter cannot return and destroy its node before this
    // call has finished with it.
    int error = pthread_cond_signal(&head->cond);
    pthread_mutex_unlock(&m_Mutex);
    if (error != 0)
        ReportSemaphoreError("post to", error);
}
