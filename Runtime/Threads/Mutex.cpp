/*
 * Forwards to the platform mutex; IsLocked finds its answer by briefly taking the lock.
 */
#include "Runtime/Threads/Mutex.h"

void Mutex::Lock()
{
    m_Mutex.Lock();
}

void Mutex::Unlock()
{
    m_Mutex.Unlock();
}

bool Mutex::TryLock()
{
    return m_Mutex.TryLock();
}

bool Mutex::IsLocked()
{
    if (m_Mutex.TryLock())
    {
        m_Mutex.Unlock();
        return false;
    }
    return true;
}
