#include "Runtime/Scripting/ScriptingThreadAttach.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Threads/Thread.h"

namespace
{
struct AttachedThread
{
    pthread_t thread = 0;
    ScriptingThread* runtimeThread = nullptr;
    int32_t count = 0;
};

AttachedThread m_AttachedThreads[kMaxAttachedScriptingThreads];
std::mutex s_AttachMutex;
// Signalled whenever an entry becomes free.
std::condition_variable s_EntryFreed;
// The calling thread's entry while it holds one. Only its owner changes an entry's count, so a
// nested attach or detach needs no lock; claiming and freeing an entry take the mutex.
thread_local AttachedThread* t_OwnEntry = nullptr;
std::atomic<int64_t> s_RuntimeAttaches{0};
std::atomic<int64_t> s_RuntimeDetaches{0};

// Under the mutex: the calling thread's entry, or the first free one claimed for it; null when
// all belong to other threads. The own entry is looked for in the whole table first: an entry
// freed before it would otherwise give the thread a second entry and a second runtime attachment,
// which the first detach would pull from under the other.
AttachedThread* AttachLocked(ScriptingDomain* domain)
{
    if (t_OwnEntry != nullptr)
    {
        ++t_OwnEntry->count;
        return t_OwnEntry;
    }
    const pthread_t self = pthread_self();
    for (AttachedThread& entry : m_AttachedThreads)
        if (entry.thread != 0 && pthread_equal(entry.thread, self))
        {
            ++entry.count;
            return &entry;
        }
    for (AttachedThread& entry : m_AttachedThreads)
        if (entry.thread == 0)
        {
            entry.thread = self;
            entry.runtimeThread = scripting_thread_attach(domain);
            entry.count = 1;
            ++s_RuntimeAttaches;
            t_OwnEntry = &entry;
            return &entry;
        }
    return nullptr;
}
} // namespace

pthread_t AttachScriptingThread(ScriptingDomain* domain)
{
    if (t_OwnEntry != nullptr)
    {
        ++t_OwnEntry->count;
        return t_OwnEntry->thread;
    }
    std::lock_guard<std::mutex> lock(s_AttachMutex);
    AttachedThread* entry = AttachLocked(domain);
    return entry != nullptr ? entry->thread : 0;
}

bool DetachScriptingThread(pthread_t)
{
    if (t_OwnEntry != nullptr && t_OwnEntry->count > 1)
    {
        --t_OwnEntry->count;
        return true;
    }
    const pthread_t self = pthread_self();
    bool freed = false;
    {
        std::lock_guard<std::mutex> lock(s_AttachMutex);
        AttachedThread* own = nullptr;
        for (AttachedThread& entry : m_AttachedThreads)
            if (entry.thread != 0 && pthread_equal(entry.thread, self))
                own = &entry;
        if (own == nullptr)
            return false;
        if (--own->count == 0)
        {
            scripting_thread_detach(own->runtimeThread);
            ++s_RuntimeDetaches;
            *own = AttachedThread();
            t_OwnEntry = nullptr;
            freed = true;
        }
    }
    if (freed)
        s_EntryFreed.notify_all();
    return true;
}

ScopedThreadAttach::ScopedThreadAttach(ScriptingDomain* domain, WhenFull whenFull)
{
    if (Thread::EqualsCurrentThreadID(Thread::mainThreadId))
        return;
    if (whenFull == WhenFull::GiveUp)
    {
        m_Thread = AttachScriptingThread(domain);
        return;
    }
    if (t_OwnEntry != nullptr)
    {
        m_Thread = AttachScriptingThread(domain);
        return;
    }
    std::unique_lock<std::mutex> lock(s_AttachMutex);
    AttachedThread* entry = nullptr;
    s_EntryFreed.wait(lock, [&] { return (entry = AttachLocked(domain)) != nullptr; });
    m_Thread = entry->thread;
}

ScopedThreadAttach::~ScopedThreadAttach()
{
    if (m_Thread != 0)
        DetachScriptingThread(m_Thread);
}

namespace thread_attach_for_tests
{
int64_t RuntimeAttaches()
{
    return s_RuntimeAttaches;
}

int64_t RuntimeDetaches()
{
    return s_RuntimeDetaches;
}

int EntriesInUse()
{
    std::lock_guard<std::mutex> lock(s_AttachMutex);
    int used = 0;
    for (const AttachedThread& entry : m_AttachedThreads)
        used += entry.thread != 0 ? 1 : 0;
    return used;
}

int CountOfCallingThread()
{
    std::lock_guard<std::mutex> lock(s_AttachMutex);
    for (const AttachedThread& entry : m_AttachedThreads)
        if (entry.thread != 0 && pthread_equal(entry.thread, pthread_self()))
            return entry.count;
    return 0;
}

void ResetCounts()
{
    s_RuntimeAttaches = 0;
    s_RuntimeDetaches = 0;
}
} // namespace thread_attach_for_tests
