/*
 * Starts, prioritises and joins one pthread on behalf of a Thread. The id in m_Thread decides what
 * may happen: Create fills it, a failed Create or a finished Join puts it back to 0, and
 * UpdatePriority and Join do nothing while it is 0. Create also records the priority the thread
 * started with, from which UpdatePriority derives its levels. Failures are logged, not returned,
 * so a caller recognises a failed start by the id 0.
 */
#include "Runtime/Threads/Posix/PlatformThread.h"

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <climits>
#include <cstdio>
#include <sched.h>

PlatformThread::PlatformThread() : m_Thread(0), m_DefaultPriority(0), m_Processor(-1) {}

PlatformThread::~PlatformThread() {}

void PlatformThread::Create(const Thread* thread, unsigned stackSize, int processor)
{
    m_Processor = processor;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stackSize != 0)
    {
        // The platform refuses stacks below its minimum; such a request gets the minimum.
        size_t size = stackSize < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stackSize;
        pthread_attr_setstacksize(&attr, size);
    }
    int error = pthread_create(&m_Thread, &attr, Thread::RunThreadWrapper, const_cast<Thread*>(thread));
    pthread_attr_destroy(&attr);
    if (error != 0)
    {
        m_Thread = 0;
        char message[64];
        snprintf(message, sizeof(message), "Error creating thread: %d", error);
        DebugStringToFile(message, 0, "", __LINE__, kError);
        return;
    }

    // If this query fails, the default keeps its earlier value, which is 0 in a new object.
    int policy;
    sched_param param;
    if (pthread_getschedparam(m_Thread, &policy, &param) == 0)
        m_DefaultPriority = param.sched_priority;
}

void PlatformThread::UpdatePriority(const Thread* thread) const
{
    if (m_Thread == 0)
        return;
    int policy;
    sched_param param;
    if (pthread_getschedparam(m_Thread, &policy, &param) != 0)
    {
        DebugStringToFile("pthread_getschedparam(m_Thread, &policy, &param)", 0, "", __LINE__, kError);
        return;
    }
    int minimum = sched_get_priority_min(policy);
    int maximum = sched_get_priority_max(policy);
    int priority;
    switch (thread->GetPriority())
    {
        case kHighPriority: priority = maximum; break;
        case kNormalPriority: priority = m_DefaultPriority; break;
        // Halfway from the minimum to the default, rounded down: minimum 1 and default 50 give 1 +
        // 49 / 2 = 25.
        case kBelowNormalPriority: priority = minimum + (m_DefaultPriority - minimum) / 2; break;
        default: priority = minimum; break;
    }
    // Under a policy whose priorities are all 0, each case above gives 0 and the call ends here.
    if (priority == param.sched_priority)
        return;
    param.sched_priority = priority;
    if (pthread_setschedparam(m_Thread, policy, &param) != 0)
        DebugStringToFile("pthread_setschedparam(m_Thread, policy, &param)", 0, "", __LINE__, kError);
}

void PlatformThread::Enter(const Thread*)
{
    // Processor hints have no effect on this platform.
}

void PlatformThread::Exit(const Thread*, void*) {}

void PlatformThread::Join(const Thread* thread)
{
    if (m_Thread == 0)
        return;
    if (pthread_equal(m_Thread, pthread_self()))
    {
        // Joining itself would never return: report it and leave the thread alone.
        char message[512];
        snprintf(message, sizeof(message), "***Thread '%s' tried to join itself!***",
                 thread->GetName() ? thread->GetName() : "");
        DebugStringToFile(message, 0, "", __LINE__, kError);
        return;
    }
    int error = pthread_join(m_Thread, nullptr);
    if (error != 0)
    {
        char message[64];
        snprintf(message, sizeof(message), "Error joining threads: %d", error);
        DebugStringToFile(message, 0, "", __LINE__, kError);
    }
    // Cleared even after a failed join, so a second Join returns at once instead of using the old
    // id.
    m_Thread = 0;
}

ThreadID PlatformThread::GetCurrentThreadID()
{
    return pthread_self();
}
