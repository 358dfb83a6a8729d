#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Threads/Thread.h"
#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
struct SquareJob
{
    intptr_t input;
    pthread_t ranOn;
};

// Jobs finished so far, on any thread.
std::atomic<int> g_SquaresRun{0};

void* Square(void* data)
{
    SquareJob* job = static_cast<SquareJob*>(data);
    job->ranOn = pthread_self();
    g_SquaresRun.fetch_add(1);
    // A little work so that the workers get a share before the submitting thread finishes.
    volatile int spin = 0;
    for (int i = 0; i < 2000; ++i)
        spin = spin + i;
    return reinterpret_cast<void*>(job->input * job->input);
}

int CountProcessThreads()
{
    int count = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(dir);
    return count;
}

// A joined thread can stay in the process's task list for a moment: the join returns as soon as
// the thread has let go of its stack, before the kernel has finished its exit. A count that must
// fall is therefore read again (for up to ten seconds) until it is down to the expected value.
int CountProcessThreadsFallingTo(int expected)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int count = CountProcessThreads();
    while (count > expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = CountProcessThreads();
    }
    return count;
}

// Waits (up to ten seconds) until the thread with kernel id tid has left the task list.
void WaitUntilThreadIsGone(pid_t tid)
{
    const std::string path = "/proc/self/task/" + std::to_string(tid);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (access(path.c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Creates the process-wide scheduler as on a device with the given number of processors.
class JobSchedulerOnDevice : public ::testing::Test
{
protected:
    void Start(int processors)
    {
        systeminfo::SetProcessorCountOverride(processors);
        CreateJobScheduler();
    }
    void TearDown() override
    {
        DestroyJobScheduler();
        systeminfo::SetProcessorCountOverride(0);
    }

    // Runs count squaring jobs in one group and checks every result slot after the wait. With
    // letWorkersStart, the caller first waits (up to ten seconds) until some job has run before it
    // joins in: on a loaded machine the caller could otherwise drain the whole group itself.
    void RunSquares(int count, std::vector<SquareJob>& jobs, bool letWorkersStart = false)
    {
        JobScheduler& scheduler = GetJobScheduler();
        jobs.assign(count, SquareJob{});
        std::vector<void*> results(count, nullptr);
        int squaresBefore = g_SquaresRun.load();
        JobScheduler::JobGroupID group = scheduler.BeginGroup(count);
        ASSERT_GE(group, 0);
        for (int i = 0; i < count; ++i)
        {
            jobs[i].input = i + 1;
            ASSERT_TRUE(scheduler.SubmitJob(group, Square, &jobs[i], &results[i]));
        }
        if (letWorkersStart)
        {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (g_SquaresRun.load() == squaresBefore && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        scheduler.WaitForGroup(group);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(reinterpret_cast<intptr_t>(results[i]), intptr_t(i + 1) * (i + 1)) << "job " << i;
    }
};
} // namespace

TEST_F(JobSchedulerOnDevice, OnOneProcessorJobsRunInlineOnTheCaller)
{
    Start(1);
    JobScheduler& scheduler = GetJobScheduler();
    EXPECT_EQ(scheduler.GetThreadCount(), 0);
    JobScheduler::JobGroupID group = scheduler.BeginGroup(4);
    SquareJob job{5, 0};
    void* result = nullptr;
    EXPECT_TRUE(scheduler.SubmitJob(group, Square, &job, &result));
    // Already done before the wait.
    EXPECT_EQ(reinterpret_cast<intptr_t>(result), 25);
    EXPECT_TRUE(pthread_equal(job.ranOn, pthread_self()));
    scheduler.WaitForGroup(group);
    // The group is free again: all 16 can be opened.
    ConsoleCapture console;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(scheduler.BeginGroup(1), i);
    EXPECT_EQ(console.Text(), "");
}

// A device reporting 200 processors gets 128 "KestoWorker" threads, and 1,000 jobs in one
// group all write their result slots.
TEST_F(JobSchedulerOnDevice, OnTwoHundredProcessorsStarts128WorkersThatRunAThousandJobs)
{
    // Runtimes that start helper threads with the first thread (sanitizers) have done so now.
    pid_t first = 0;
    std::thread([&first] { first = static_cast<pid_t>(syscall(SYS_gettid)); }).join();
    WaitUntilThreadIsGone(first);
    int threadsBefore = CountProcessThreads();
    Start(200);
    JobScheduler& scheduler = GetJobScheduler();
    ASSERT_EQ(scheduler.GetThreadCount(), 128);
    EXPECT_EQ(CountProcessThreads(), threadsBefore + 128);
    for (int i = 0; i < 128; ++i)
    {
        EXPECT_STREQ(scheduler.GetWorkerThread(i).GetName(), "KestoWorker");
        EXPECT_TRUE(scheduler.GetWorkerThread(i).IsRunning());
    }
    std::vector<SquareJob> jobs;
    RunSquares(1000, jobs, /*letWorkersStart=*/true);
    int onWorkers = 0;
    for (const SquareJob& job : jobs)
        onWorkers += !pthread_equal(job.ranOn, pthread_self());
    EXPECT_GT(onWorkers, 0);

    DestroyJobScheduler();
    EXPECT_EQ(GetJobSchedulerPtr(), nullptr);
    EXPECT_EQ(CountProcessThreadsFallingTo(threadsBefore), threadsBefore);
}

TEST_F(JobSchedulerOnDevice, TheSeventeenthOpenGroupIsRefused)
{
    Start(4);
    JobScheduler& scheduler = GetJobScheduler();
    std::vector<JobScheduler::JobGroupID> groups;
    ConsoleCapture console;
    for (int i = 0; i < 16; ++i)
        groups.push_back(scheduler.BeginGroup(8));
    EXPECT_EQ(console.Text(), "");
    EXPECT_EQ(scheduler.BeginGroup(8), -1);
    EXPECT_EQ(console.Count("JobScheduler: too many job groups"), 1);
    for (JobScheduler::JobGroupID group : groups)
        scheduler.WaitForGroup(group);
    EXPECT_EQ(scheduler.BeginGroup(8), 0);
}

// Which free group BeginGroup takes depends on whether a worker is still leaving the last one, so
// any group can be a frame's first use of it: none of them may allocate then.
TEST_F(JobSchedulerOnDevice, OpeningEachGroupForTheFirstTimeAllocatesNothing)
{
    Start(4);
    JobScheduler& scheduler = GetJobScheduler();
    MemoryManager& memory = GetMemoryManager();
    JobScheduler::JobGroupID groups[16];
    const uint64_t before = memory.GetAllocationCallCount();
    for (JobScheduler::JobGroupID& group : groups)
        group = scheduler.BeginGroup(200);
    const uint64_t after = memory.GetAllocationCallCount();
    for (JobScheduler::JobGroupID group : groups)
    {
        EXPECT_GE(group, 0);
        scheduler.WaitForGroup(group);
    }
    EXPECT_EQ(after - before, 0u);
}

TEST_F(JobSchedulerOnDevice, InvalidGroupIdsAreReported)
{
    Start(4);
    JobScheduler& scheduler = GetJobScheduler();
    ConsoleCapture console;
    SquareJob job{3, 0};
    void* result = nullptr;
    EXPECT_FALSE(scheduler.SubmitJob(16, Square, &job, &result));
    EXPECT_FALSE(scheduler.SubmitJob(-1, Square, &job, &result));
    scheduler.WaitForGroup(99);
    // A group id in range that was never opened is refused the same way.
    EXPECT_FALSE(scheduler.SubmitJob(3, Square, &job, &result));
    scheduler.WaitForGroup(3);
    EXPECT_EQ(console.Count("Invalid job group ID"), 5);
    EXPECT_EQ(result, nullptr);
    // Nothing was disturbed.
    std::vector<SquareJob> jobs;
    RunSquares(100, jobs);
}

TEST_F(JobSchedulerOnDevice, JobsBeyondTheGroupSizeStillRunAndReportResults)
{
    Start(4);
    JobScheduler& scheduler = GetJobScheduler();
    JobScheduler::JobGroupID group = scheduler.BeginGroup(2);
    SquareJob jobs[3] = {{2, 0}, {3, 0}, {4, 0}};
    void* results[3] = {};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(scheduler.SubmitJob(group, Square, &jobs[i], &results[i]));
    scheduler.WaitForGroup(group);
    EXPECT_EQ(reinterpret_cast<intptr_t>(results[0]), 4);
    EXPECT_EQ(reinterpret_cast<intptr_t>(results[1]), 9);
    EXPECT_EQ(reinterpret_cast<intptr_t>(results[2]), 16);
}

// Several threads, each with its own group, open, fill and drain groups over and over: groups
// are reused while workers may still be attached to them.
TEST_F(JobSchedulerOnDevice, GroupsAreReusedSafelyByConcurrentOwners)
{
    Start(8);
    std::vector<std::thread> owners;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        owners.emplace_back([&, t] {
            JobScheduler& scheduler = GetJobScheduler();
            for (int round = 0; round < 200; ++round)
            {
                int count = 1 + (round * 7 + t) % 40;
                std::vector<SquareJob> jobs(count);
                std::vector<void*> results(count, nullptr);
                JobScheduler::JobGroupID group = scheduler.BeginGroup(count);
                if (group < 0)
                {
                    ++failures;
                    continue;
                }
                for (int i = 0; i < count; ++i)
                {
                    jobs[i].input = round + i;
                    scheduler.SubmitJob(group, Square, &jobs[i], &results[i]);
                }
                scheduler.WaitForGroup(group);
                for (int i = 0; i < count; ++i)
                    if (reinterpret_cast<intptr_t>(results[i]) != intptr_t(round + i) * (round + i))
                        ++failures;
            }
        });
    for (std::thread& owner : owners)
        owner.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(JobSchedulerOnDevice, ProcessorCountLeavesOneForTheMainThread)
{
    Start(3);
    EXPECT_EQ(GetJobScheduler().GetThreadCount(), 2);
    EXPECT_EQ(GetJobScheduler().GetGroupCount(), 16);
}

namespace
{
// A job that reports when it starts and then works for `micros` microseconds.
struct TimedJob
{
    int micros;
    intptr_t input;
    std::atomic<bool> started{false};
    std::atomic<bool> onWorker{false};
    pthread_t owner;
};

void* RunTimed(void* data)
{
    TimedJob* job = static_cast<TimedJob*>(data);
    job->started.store(true);
    job->onWorker.store(!pthread_equal(pthread_self(), job->owner));
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(job->micros);
    while (std::chrono::steady_clock::now() < end)
    {
    }
    return reinterpret_cast<void*>(job->input * 3);
}

// Waits (up to ten seconds) until the first job has started, so that the owner joins in only
// after a worker took it.
void WaitUntilStarted(const TimedJob& job)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job.started.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}
} // namespace

// Groups that follow each other at once (workers still looking for work) and after a pause
// (workers asleep): the first job is taken by a worker, and a wait on a job that outlasts the
// waiting thread's own look returns only when the job has finished, with its result. Each
// group is reopened many times, so a signal left over from one round would end a later wait early.
TEST_F(JobSchedulerOnDevice, BackToBackAndPausedGroupsRunOnWorkersAndWaitForTheirLastJob)
{
    struct Case
    {
        const char* name;
        int pauseMicros; // between groups
        int jobMicros;   // each job's work
        int jobs;
    };
    const Case cases[] = {
        {"back to back, short jobs", 0, 2, 64},
        {"back to back, one long job", 0, 3000, 1},
        {"after a pause, short jobs", 2000, 2, 64},
        {"after a pause, long jobs", 2000, 1000, 4},
    };
    Start(5);
    JobScheduler& scheduler = GetJobScheduler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 12; ++round)
        {
            std::vector<TimedJob> jobs(c.jobs);
            std::vector<void*> results(c.jobs, nullptr);
            JobScheduler::JobGroupID group = scheduler.BeginGroup(c.jobs);
            ASSERT_GE(group, 0);
            for (int i = 0; i < c.jobs; ++i)
            {
                jobs[i].micros = c.jobMicros;
                jobs[i].input = round * 100 + i;
                jobs[i].owner = pthread_self();
                ASSERT_TRUE(scheduler.SubmitJob(group, RunTimed, &jobs[i], &results[i]));
            }
            WaitUntilStarted(jobs[0]);
            scheduler.WaitForGroup(group);
            EXPECT_TRUE(jobs[0].onWorker.load()) << "round " << round;
            for (int i = 0; i < c.jobs; ++i)
                ASSERT_EQ(reinterpret_cast<intptr_t>(results[i]), (round * 100 + i) * 3)
                    << "round " << round << ", job " << i;
            if (c.pauseMicros > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(c.pauseMicros));
        }
    }
}

// Worker threads that are busy looking for work still leave when the scheduler is destroyed.
TEST_F(JobSchedulerOnDevice, DestroyingWhileWorkersLookForWorkEndsThem)
{
    for (int pauseMicros : {0, 50, 2000})
    {
        JobScheduler scheduler(4, 16);
        std::vector<SquareJob> jobs(16);
        std::vector<void*> results(16, nullptr);
        JobScheduler::JobGroupID group = scheduler.BeginGroup(16);
        for (int i = 0; i < 16; ++i)
        {
            jobs[i].input = i;
            scheduler.SubmitJob(group, Square, &jobs[i], &results[i]);
        }
        scheduler.WaitForGroup(group);
        if (pauseMicros > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
        EXPECT_EQ(reinterpret_cast<intptr_t>(results[15]), 225) << "pause " << pauseMicros;
    }
}
