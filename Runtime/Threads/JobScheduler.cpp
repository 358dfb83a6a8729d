#include "Runtime/Threads/JobScheduler.h"

#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Threads/SpinWait.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <new>

namespace
{
const int kMaxWorkerThreads = 128;
const int kSchedulerGroupCount = 16;
const int kJobArrayStep = 256; // job arrays grow in these steps so reopening rarely reallocates
// A worker out of jobs keeps looking this long before it sleeps: groups often follow each other
// within microseconds, and a sleeping worker costs the submitter a system call and the group the
// scheduler's wake-up delay.
const double kIdleSpinSeconds = 200e-6;
// The waiting thread looks this long for its group's last jobs to finish before it blocks.
const double kWaitSpinSeconds = 200e-6;
// The scheduler's lock is held for a few loads: a thread that finds it taken spins this long before
// it waits in the kernel, so that workers that see a new group at once do not queue up asleep.
const double kLockSpinSeconds = 20e-6;

JobScheduler* g_Scheduler = nullptr;
} // namespace

struct JobScheduler::JobInfo
{
    JobFunction function;
    void* userData;
    void** resultSlot;
};

struct JobScheduler::JobGroup
{
    std::atomic<int> m_RefCount{-1};     // -1 free; 1 open; +1 per job not yet finished
    std::atomic<int> m_ActiveWorkers{0}; // workers attached to this group
    std::atomic<int> m_NextJob{0};       // index of the next job to hand out
    std::atomic<int> m_JobCount{0};      // jobs submitted
    dynamic_array<JobInfo> m_Jobs;       // kMemDynamicArray
    Semaphore m_DoneSemaphore;           // signalled when the last job finishes

    // Room for one step of jobs before the group is first opened, so that opening a group the
    // scheduler has not used yet (a worker still attached to the usual one) allocates nothing.
    void Preallocate()
    {
        try
        {
            m_Jobs.reserve(kJobArrayStep);
        }
        catch (const std::bad_alloc&)
        {
            // Reported by the memory manager; the first BeginGroup tries again.
        }
    }

    // Room for maxJobs jobs; capacity grows in steps of 256 so reopening rarely reallocates.
    void Reserve(int maxJobs)
    {
        try
        {
            size_t capacity = (size_t(maxJobs) + kJobArrayStep - 1) / kJobArrayStep * kJobArrayStep;
            m_Jobs.reserve(capacity);
            m_Jobs.resize_uninitialized(size_t(maxJobs));
        }
        catch (const std::bad_alloc&)
        {
            // Reported by the memory manager; the group's jobs then run on the submitting thread.
            m_Jobs.resize_uninitialized(0);
        }
    }
};

JobScheduler::JobScheduler(int threads, int groups, int firstProcessor)
    : m_Groups(nullptr), m_GroupCount(groups), m_ThreadCount(threads), m_Threads(nullptr), m_Quit(false),
      m_IdleCount(0), m_ActiveGroup(0)
{
    if (m_GroupCount < 0)
        m_GroupCount = 0;
    if (m_ThreadCount < 0)
        m_ThreadCount = 0;
    m_Groups = new JobGroup[m_GroupCount];
    for (int i = 0; i < m_GroupCount; ++i)
        m_Groups[i].Preallocate();
    m_Threads = new Thread[m_ThreadCount];
    for (int i = 0; i < m_ThreadCount; ++i)
    {
        m_Threads[i].SetName("KestoWorker");
        m_Threads[i].Run(WorkLoop, this, 0, firstProcessor == -1 ? -1 : firstProcessor + i);
    }
}

JobScheduler::~JobScheduler()
{
    m_Quit.store(true, std::memory_order_seq_cst);
    for (int i = 0; i < m_ThreadCount; ++i)
        m_IdleSemaphore.Signal();
    for (int i = 0; i < m_ThreadCount; ++i)
        m_Threads[i].WaitForExit(true);
    delete[] m_Threads;
    delete[] m_Groups;
}

const Thread& JobScheduler::GetWorkerThread(int index) const
{
    return m_Threads[index];
}

void* JobScheduler::WorkLoop(void* data)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(data);
    int group = -1;
    while (!scheduler->m_Quit.load(std::memory_order_acquire))
    {
        JobInfo job;
        if (scheduler->FetchNextJob(group, job))
        {
            scheduler->ProcessJob(scheduler->m_Groups[group], job);
            continue;
        }
        if (SpinWhile(
                [scheduler] {
                    return !scheduler->HasPendingJobs() && !scheduler->m_Quit.load(std::memory_order_acquire);
                },
                kIdleSpinSeconds))
            continue;
        scheduler->m_IdleCount.fetch_add(1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // A job submitted between the last look and the count above woke nobody: wake one worker
        // (this one, or another that is asleep) so that the job does not wait for the next submit.
        if (scheduler->HasPendingJobs())
            scheduler->AwakeIdleWorkerThreads(1);
        scheduler->m_IdleSemaphore.WaitForSignal();
    }
    return nullptr;
}

bool JobScheduler::HasPendingJobs() const
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const JobGroup& group = m_Groups[i];
        if (group.m_NextJob.load(std::memory_order_acquire) < group.m_JobCount.load(std::memory_order_acquire))
            return true;
    }
    return false;
}

void JobScheduler::Lock()
{
    if (!SpinWhile([this] { return !m_Lock.TryLock(); }, kLockSpinSeconds))
        m_Lock.Lock();
}

bool JobScheduler::FetchJobInGroup(JobGroup& group, JobInfo& job)
{
    int next = group.m_NextJob.load(std::memory_order_acquire);
    while (next < group.m_JobCount.load(std::memory_order_acquire))
    {
        if (group.m_NextJob.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel))
        {
            job = group.m_Jobs[next];
            return true;
        }
    }
    return false;
}

bool JobScheduler::FetchNextJob(int& group, JobInfo& job)
{
    // Hand-out from the active group needs no lock; the lock is taken only to switch groups.
    if (group != -1 && group == m_ActiveGroup.load(std::memory_order_acquire) && FetchJobInGroup(m_Groups[group], job))
        return true;

    Lock();
    if (group != -1)
        m_Groups[group].m_ActiveWorkers.fetch_sub(1, std::memory_order_acq_rel);
    int start = m_ActiveGroup.load(std::memory_order_acquire);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        int candidate = (start + i) % m_GroupCount;
        if (FetchJobInGroup(m_Groups[candidate], job))
        {
            m_Groups[candidate].m_ActiveWorkers.fetch_add(1, std::memory_order_acq_rel);
            m_ActiveGroup.store(candidate, std::memory_order_release);
            group = candidate;
            m_Lock.Unlock();
            return true;
        }
    }
    group = -1;
    m_Lock.Unlock();
    return false;
}

void JobScheduler::ProcessJob(JobGroup& group, const JobInfo& job)
{
    void* result = job.function(job.userData);
    if (job.resultSlot != nullptr)
    {
        std::atomic_thread_fence(std::memory_order_release);
        *job.resultSlot = result;
    }
    // The release in the decrement publishes the result to the thread that waits for the group.
    if (group.m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1 == 0)
        group.m_DoneSemaphore.Signal();
}

void JobScheduler::AwakeIdleWorkerThreads(int count)
{
    for (int i = 0; i < count && m_IdleCount.load(std::memory_order_acquire) > 0; ++i)
    {
        if (m_IdleCount.fetch_sub(1, std::memory_order_acq_rel) - 1 < 0)
        {
            m_IdleCount.fetch_add(1, std::memory_order_acq_rel);
            break;
        }
        m_IdleSemaphore.Signal();
    }
}

JobScheduler::JobGroupID JobScheduler::BeginGroup(int maxJobs)
{
    if (maxJobs < 0)
        maxJobs = 0;
    // First look for a free group no worker is attached to, then accept one with attached workers.
    for (int pass = 0; pass < 2; ++pass)
    {
        Lock();
        for (int id = 0; id < m_GroupCount; ++id)
        {
            JobGroup& group = m_Groups[id];
            if (group.m_RefCount.load(std::memory_order_acquire) != -1)
                continue;
            if (pass == 0 && group.m_ActiveWorkers.load(std::memory_order_acquire) != 0)
                continue;
            group.m_RefCount.store(1, std::memory_order_release);
            // Workers still attached may be about to take from the old job list: let them leave.
            while (group.m_ActiveWorkers.load(std::memory_order_acquire) != 0)
            {
                m_Lock.Unlock();
                Lock();
            }
            group.m_NextJob.store(0, std::memory_order_release);
            group.m_JobCount.store(0, std::memory_order_release);
            group.Reserve(maxJobs);
            m_Lock.Unlock();
            return id;
        }
        m_Lock.Unlock();
    }
    DebugStringToFile("JobScheduler: too many job groups", 0, "", __LINE__, kError);
    return -1;
}

bool JobScheduler::SubmitJob(JobGroupID groupID, JobFunction function, void* userData, void** resultSlot)
{
    if (m_ThreadCount == 0)
    {
        void* result = function(userData);
        if (resultSlot != nullptr)
            *resultSlot = result;
        return true;
    }
    if (!IsValidGroup(groupID))
    {
        DebugStringToFile("Invalid job group ID", 0, "", __LINE__, kError);
        return false;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.m_RefCount.load(std::memory_order_acquire) < 1)
    {
        // Not opened by BeginGroup (or already waited for): its counts must not be touched.
        DebugStringToFile("Invalid job group ID", 0, "", __LINE__, kError);
        return false;
    }
    int index = group.m_JobCount.load(std::memory_order_relaxed);
    if (index >= static_cast<int>(group.m_Jobs.size()))
    {
        // More jobs than the group was opened for: the job list cannot grow while workers read
        // it, so this job runs here instead of writing past the list.
        void* result = function(userData);
        if (resultSlot != nullptr)
            *resultSlot = result;
        return true;
    }
    group.m_RefCount.fetch_add(1, std::memory_order_acq_rel);
    group.m_Jobs[index] = JobInfo{function, userData, resultSlot};
    group.m_JobCount.fetch_add(1, std::memory_order_release);
    // Pairs with the fence of a worker about to sleep: either it sees this job or this thread
    // sees it counted as idle. The counts are read only when someone sleeps: the workers write
    // them all the time.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_IdleCount.load(std::memory_order_relaxed) > 0)
        AwakeIdleWorkerThreads(group.m_JobCount.load(std::memory_order_acquire) -
                               group.m_NextJob.load(std::memory_order_acquire));
    return true;
}

void JobScheduler::WaitForGroup(JobGroupID groupID)
{
    if (!IsValidGroup(groupID))
    {
        DebugStringToFile("Invalid job group ID", 0, "", __LINE__, kError);
        return;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.m_RefCount.load(std::memory_order_acquire) < 1)
    {
        DebugStringToFile("Invalid job group ID", 0, "", __LINE__, kError);
        return;
    }
    if (group.m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1 > 0)
    {
        // Work on the group's remaining jobs instead of blocking at once.
        m_ActiveGroup.store(groupID, std::memory_order_release);
        JobInfo job;
        while (FetchJobInGroup(group, job))
            ProcessJob(group, job);
        // The last job signals the semaphore in any case; spinning first only spares this thread
        // the sleep while the workers finish jobs that take microseconds. The signal follows the
        // count's drop to 0 a moment later: it is taken without blocking when it comes within the
        // spin, since a blocking wait that starts just before it costs a wake-up.
        if (!SpinWhile([&group] { return group.m_RefCount.load(std::memory_order_acquire) > 0; }, kWaitSpinSeconds) ||
            !SpinWhile([&group] { return !group.m_DoneSemaphore.TryWait(); }, kWaitSpinSeconds))
            group.m_DoneSemaphore.WaitForSignal();
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    group.m_RefCount.fetch_sub(1, std::memory_order_acq_rel);
}

void CreateJobScheduler()
{
    if (g_Scheduler != nullptr)
        return;
    int threads = systeminfo::GetProcessorCount() - 1;
    if (threads > kMaxWorkerThreads)
        threads = kMaxWorkerThreads;
    g_Scheduler = new JobScheduler(threads, kSchedulerGroupCount, -1);
}

void DestroyJobScheduler()
{
    delete g_Scheduler;
    g_Scheduler = nullptr;
}

JobScheduler& GetJobScheduler()
{
    return *g_Scheduler;
}

JobScheduler* GetJobSchedulerPtr()
{
    return g_Scheduler;
}
