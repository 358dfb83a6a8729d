#pragma once
// A pool of worker threads that runs short jobs submitted in groups. The thread that opened a
// group submits to it, then helps with its remaining jobs and waits for the rest.
//
//   JobScheduler::JobGroupID group = scheduler.BeginGroup(count);
//   for (...) scheduler.SubmitJob(group, Function, &data[i], &results[i]);
//   scheduler.WaitForGroup(group);   // results are visible from here on
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SimpleLock.h"

#include <atomic>

class Thread;

class JobScheduler
{
public:
    typedef void* (*JobFunction)(void* userData);
    typedef int JobGroupID;

    // threads workers (none: every job runs on the submitting thread), groups job groups; the
    // workers get the processor hints firstProcessor + index, or none when it is -1.
    JobScheduler(int threads, int groups, int firstProcessor = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // Opens a group for at most maxJobs jobs; -1 (reported) when every group is in use.
    JobGroupID BeginGroup(int maxJobs);
    // resultSlot (may be null) receives the job's result before WaitForGroup returns.
    bool SubmitJob(JobGroupID group, JobFunction function, void* userData, void** resultSlot);
    void WaitForGroup(JobGroupID group);

    int GetThreadCount() const { return m_ThreadCount; }
    int GetGroupCount() const { return m_GroupCount; }
    const Thread& GetWorkerThread(int index) const;

private:
    struct JobInfo;
    struct JobGroup;

    static void* WorkLoop(void* scheduler);
    bool FetchNextJob(int& group, JobInfo& job);
    static bool FetchJobInGroup(JobGroup& group, JobInfo& job);
    void ProcessJob(JobGroup& group, const JobInfo& job);
    void AwakeIdleWorkerThreads(int count);
    bool HasPendingJobs() const;
    void Lock(); // takes m_Lock, spinning briefly before it waits
    bool IsValidGroup(JobGroupID group) const { return group >= 0 && group < m_GroupCount; }

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_ThreadCount;
    Thread* m_Threads;
    std::atomic<bool> m_Quit;
    SimpleLock m_Lock; // guards the choice of group and worker attachment
    Semaphore m_IdleSemaphore;
    std::atomic<int> m_IdleCount;   // workers waiting on the idle semaphore
    std::atomic<int> m_ActiveGroup; // the group workers look at first
};

// The single scheduler: one worker fewer than the processor count, at most 128, 16 groups.
void CreateJobScheduler();
void DestroyJobScheduler();
JobScheduler& GetJobScheduler();
// Null before CreateJobScheduler and after DestroyJobScheduler.
JobScheduler* GetJobSchedulerPtr();
