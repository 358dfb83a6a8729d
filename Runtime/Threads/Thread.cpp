/*
 * Runs an entry function on a platform thread and tracks whether it is still running. Run stores
 * the function and its argument in the object, RunThreadWrapper picks them up on the new thread,
 * and WaitForExit joins it. Stopping is cooperative: SignalQuit only sets a flag for the entry
 * function to poll.
 */
#include "Runtime/Threads/Thread.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/ThreadHelper.h"

ThreadID Thread::mainThreadId = pthread_self();

Thread::Thread()
    : m_UserData(nullptr), m_EntryPoint(nullptr), m_Running(false), m_QuitRequested(false), m_Priority(kNormalPriority),
      m_Name(nullptr)
{
}

Thread::~Thread()
{
    // A thread must not outlive the object it runs on.
    if (m_Thread.GetThreadID() != 0 && !pthread_equal(m_Thread.GetThreadID(), pthread_self()))
        WaitForExit(true);
}

void Thread::Run(EntryFunction entry, void* userData, unsigned stackSize, int processor)
{
    m_QuitRequested = false;
    m_UserData = userData;
    m_EntryPoint = entry;
    // Set before the thread starts: a short function could otherwise finish and store false first,
    // and this store would then overwrite it.
    m_Running = true;
    m_Thread.Create(this, stackSize, processor);
    if (m_Thread.GetThreadID() == 0)
    {
        m_Running = false;
        return;
    }
    // A priority set during an earlier run is kept in the object, so the new thread needs it
    // applied.
    if (m_Priority != kNormalPriority)
        m_Thread.UpdatePriority(this);
}

void* Thread::RunThreadWrapper(void* arg)
{
    Thread* thread = static_cast<Thread*>(arg);
    MemoryManager::ThreadInitialize(0); // the default temporary stack of an engine thread
    thread->m_Thread.Enter(thread);
    ThreadHelper::SetThreadName(thread);
    void* result = thread->m_EntryPoint(thread->m_UserData);
    // Turns false before the cleanup below, so only a join shows that the thread has finished with
    // the object.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    MemoryManager::ThreadCleanup();
    thread->m_Thread.Exit(thread, result);
    return result;
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running && signalQuit)
        SignalQuit();
    m_Thread.Join(this);
    m_Running = false;
}

void Thread::SetPriority(ThreadPriority priority)
{
    if (!m_Running || m_Priority == priority)
        return;
    m_Priority = priority;
    m_Thread.UpdatePriority(this);
}

void Thread::Sleep(double seconds)
{
    ThreadHelper::Sleep(seconds);
}

ThreadID Thread::GetCurrentThreadID()
{
    return PlatformThread::GetCurrentThreadID();
}

bool Thread::EqualsCurrentThreadID(ThreadID thread)
{
    return pthread_equal(thread, pthread_self()) != 0;
}

bool Thread::CurrentThreadIsMainThread()
{
    return EqualsCurrentThreadID(mainThreadId);
}
