// The preload manager's semaphores report every failing call as "Failed to <verb> a semaphore
// (errno:<n>)" and the queue keeps working. The test binary is linked with the POSIX semaphore
// calls wrapped (-Wl,--wrap=sem_*), so a test can make the next call of one kind fail with a
// chosen error code.
#include <gtest/gtest.h>

#include <errno.h>
#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/Runtime/Misc/PreloadStepping.h"

namespace
{
// Error code the next call of each kind fails with; 0 lets the call through.
std::atomic<int> gFailInit{0}, gFailDestroy{0}, gFailWait{0}, gFailPost{0};

int TakeFailure(std::atomic<int>& failure)
{
    return failure.exchange(0);
}
} // namespace

extern "C"
{
    int __real_sem_init(sem_t* semaphore, int shared, unsigned value);
    int __real_sem_destroy(sem_t* semaphore);
    int __real_sem_wait(sem_t* semaphore);
    int __real_sem_post(sem_t* semaphore);

    // A failing create still creates the semaphore, so that what follows in the test stays defined.
    int __wrap_sem_init(sem_t* semaphore, int shared, unsigned value)
    {
        const int result = __real_sem_init(semaphore, shared, value);
        if (const int error = TakeFailure(gFailInit))
        {
            errno = error;
            return -1;
        }
        return result;
    }
    int __wrap_sem_destroy(sem_t* semaphore)
    {
        if (const int error = TakeFailure(gFailDestroy))
        {
            errno = error;
            return -1;
        }
        return __real_sem_destroy(semaphore);
    }
    int __wrap_sem_wait(sem_t* semaphore)
    {
        if (const int error = TakeFailure(gFailWait))
        {
            errno = error;
            return -1;
        }
        return __real_sem_wait(semaphore);
    }
    int __wrap_sem_post(sem_t* semaphore)
    {
        if (const int error = TakeFailure(gFailPost))
        {
            errno = error;
            return -1;
        }
        return __real_sem_post(semaphore);
    }
}

namespace
{
// Console lines from any thread, under a lock (the loading thread reports its own failures).
std::mutex gLinesMutex;
std::vector<std::string> gLines;

bool Capture(LogType, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    std::lock_guard<std::mutex> lock(gLinesMutex);
    gLines.push_back(text);
    return false;
}

std::string All()
{
    std::lock_guard<std::mutex> lock(gLinesMutex);
    std::string all;
    for (const std::string& line : gLines)
        all += "[" + line + "]";
    return all;
}

// How many reports begin with the text (the log appends the source location).
int Count(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gLinesMutex);
    int n = 0;
    for (const std::string& line : gLines)
        n += line.compare(0, text.size(), text) == 0 ? 1 : 0;
    return n;
}

class DoneOnPerform : public PreloadManagerOperation
{
public:
    void Perform() override
    {
        SetProgress(1.0f);
        SetDone();
    }
};

class PreloadSemaphoreTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        gLines.clear();
        m_Previous = GetLogEntryHandler();
        SetLogEntryHandler(&Capture);
    }
    void TearDown() override
    {
        SetLogEntryHandler(m_Previous);
        PersistentManagerTest::TearDown();
    }
    LogEntryHandler m_Previous = nullptr;
};
} // namespace

TEST_F(PreloadSemaphoreTest, EveryFailingSemaphoreCallIsReportedAndTheQueueGoesOn)
{
    gFailInit = ENOSYS;
    PreloadManager manager;
    EXPECT_EQ(Count("Failed to open a semaphore (errno:38)\n"), 1) << All();

    // A lost wake-up signal: the step that finds work starts the thread, which takes the queue as it is.
    gFailPost = EOVERFLOW;
    DoneOnPerform* first = new DoneOnPerform();
    manager.AddToQueue(first);
    EXPECT_EQ(Count("Failed to post to a semaphore (errno:75)\n"), 1);
    ASSERT_TRUE(StepUntil(manager, [&] { return first->IsDone() && !manager.IsLoadingOrQueued(); }));

    // Going idle again re-creates the queue semaphore (close fails) and waits on it (the wait fails
    // once; the thread goes round and waits again).
    gFailDestroy = EBUSY;
    gFailWait = EINVAL;
    DoneOnPerform* second = new DoneOnPerform();
    manager.AddToQueue(second);
    ASSERT_TRUE(StepUntil(manager, [&] {
        return second->IsDone() && Count("Failed to close a semaphore (errno:16)\n") == 1 &&
               Count("Failed to wait on a semaphore (errno:22)\n") == 1;
    }));

    // Still serving its queue after all four failures.
    DoneOnPerform* third = new DoneOnPerform();
    manager.AddToQueue(third);
    ASSERT_TRUE(StepUntil(manager, [&] { return third->IsDone() && !manager.IsLoadingOrQueued(); }));
    manager.Stop();
    for (DoneOnPerform* op : {first, second, third})
        op->Release();
    EXPECT_EQ(gFailInit + gFailDestroy + gFailWait + gFailPost, 0) << "every armed failure was taken";
}
