/*
 * Exercises the engine's Thread, Semaphore and SimpleLock with real threads. The helpers at the
 * top serve as thread functions and as a yielding wait, and results travel back through a data
 * pointer or captured locals. Plain variables are read after a join, or under a mutex while
 * threads still run. Most checks depend on order: a thread is held in a known state, the state is
 * checked, and then it is released and joined. Counting tests rely on the lock alone to keep their
 * totals exact.
 */
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SimpleLock.h"
#include "Runtime/Threads/Thread.h"
#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
void* StoreSeven(void* data)
{
    *static_cast<int*>(data) = 7;
    return nullptr;
}

void* SpinUntilQuit(void* data)
{
    // The caller passes the Thread object as its own data, so the function can poll the flag that
    // WaitForExit(true) raises. Nothing else ends this loop.
    Thread* self = static_cast<Thread*>(data);
    while (!self->IsQuitSignaled())
        std::this_thread::yield();
    return nullptr;
}

// Unbounded: a condition that never comes true hangs the test instead of failing it.
void WaitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        std::this_thread::yield();
}
} // namespace

TEST(Thread, RunsItsFunctionAndIsJoined)
{
    int value = 0;
    Thread thread;
    thread.Run(StoreSeven, &value);
    // Joins without asking for an exit, as StoreSeven returns by itself. The join also makes the
    // plain `value` readable here without an atomic.
    thread.WaitForExit(false);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetThreadID(), ThreadID(0));
}

TEST(Thread, WaitForExitAsksTheThreadToQuit)
{
    Thread thread;
    thread.Run(SpinUntilQuit, &thread, 256 * 1024);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.IsQuitSignaled());
}

// Every engine thread gets its own temporary stack for the time its function runs.
TEST(Thread, RunsTheMemorySetUpAroundItsFunction)
{
    MemoryManager::StaticInitialize();
    BaseAllocator* temp = GetMemoryManager().GetAllocator(kMemTempAlloc);
    ASSERT_NE(temp, nullptr);
    // Baseline taken before the thread starts; the total must be 64 KiB above it while the thread
    // runs and back at it after the join.
    size_t reservedBefore = temp->GetReservedSizeTotal();

    // Filled on the engine thread and checked after the join, so the assertions all run on the
    // test's own thread.
    struct Seen
    {
        bool assigned = false;
        bool servedByTemp = false;
        size_t reserved = 0;
    } seen;
    Thread thread;
    thread.Run(
        [](void* data) -> void* {
            Seen& seen = *static_cast<Seen*>(data);
            BaseAllocator* temp = GetMemoryManager().GetAllocator(kMemTempAlloc);
            seen.assigned = temp->IsAssigned();
            seen.reserved = temp->GetReservedSizeTotal();
            void* block = KESTO_MALLOC(kMemTempAlloc, 24);
            seen.servedByTemp = temp->Contains(block);
            KESTO_FREE(kMemTempAlloc, block);
            return nullptr;
        },
        &seen);
    thread.WaitForExit();
    EXPECT_TRUE(seen.assigned);
#if !KESTO_SANITIZE // sanitizer builds serve every label from the system allocator
    EXPECT_TRUE(seen.servedByTemp);
#endif
    EXPECT_EQ(seen.reserved, reservedBefore + 64 * 1024);
    EXPECT_EQ(temp->GetReservedSizeTotal(), reservedBefore);

    // A thread started outside the engine has no temporary stack.
    bool assigned = true;
    // `assigned` starts as true, so only a real answer from the foreign thread can turn it false.
    std::thread([&] { assigned = temp->IsAssigned(); }).join();
    EXPECT_FALSE(assigned);
}

TEST(Thread, JoiningItselfIsReportedWithItsName)
{
    ConsoleCapture console;
    Thread thread;
    thread.SetName("Selfish");
    thread.Run(
        [](void* data) -> void* {
            static_cast<Thread*>(data)->WaitForExit(false);
            return nullptr;
        },
        &thread);
    // Polls instead of joining, because a join would clear the thread id that is checked next.
    WaitUntil([&] { return !thread.IsRunning(); });
    EXPECT_NE(console.Text().find("***Thread 'Selfish' tried to join itself!***"), std::string::npos);
    // The handle was kept, so the owner still joins the thread.
    EXPECT_NE(thread.GetThreadID(), ThreadID(0));
    thread.WaitForExit();
    EXPECT_EQ(thread.GetThreadID(), ThreadID(0));
}

TEST(Thread, PriorityIsAppliedOnlyWhileRunning)
{
    Thread thread;
    thread.SetPriority(kHighPriority);
    // The priority set before Run left no trace: a thread that has not started still reports the
    // normal one.
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    thread.Run(SpinUntilQuit, &thread);
    thread.SetPriority(kBelowNormalPriority);
    EXPECT_EQ(thread.GetPriority(), kBelowNormalPriority);
    // The default argument has to request the exit, otherwise SpinUntilQuit would never return.
    thread.WaitForExit();
}

TEST(Thread, MainThreadIsKnown)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    bool onMain = true;
    std::thread([&] { onMain = Thread::CurrentThreadIsMainThread(); }).join();
    EXPECT_FALSE(onMain);
}

// Slow by nature: the only test that sleeps for real.
TEST(Thread, SleepTakesWholeSecondsAndTheFraction)
{
    auto start = std::chrono::steady_clock::now();
    Thread::Sleep(1.5);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only a lower bound, since a sleep may overrun. Dropping the fraction would give about 1.0
    // and fail.
    EXPECT_GE(elapsed, 1.5);
}

TEST(Semaphore, KeepsSignalsGivenBeforeAnyWait)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Signal();
    semaphore.Signal();
    // Two signals are stored: TryWait takes one, WaitForSignal takes the other without blocking,
    // and the third attempt finds none.
    EXPECT_TRUE(semaphore.TryWait());
    semaphore.WaitForSignal();
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(Semaphore, WakesWaitersFirstInFirstOut)
{
    Semaphore semaphore;
    std::vector<int> order;
    std::mutex orderMutex;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
    {
        // `i` is captured by value because the loop goes on changing it while the thread lives.
        threads.emplace_back([&, i] {
            semaphore.WaitForSignal();
            std::lock_guard<std::mutex> lock(orderMutex);
            order.push_back(i);
        });
        // Queue the waiters in a known order.
        WaitUntil([&] { return semaphore.GetWaitingCount() == i + 1; });
    }
    for (int i = 0; i < 4; ++i)
    {
        // One signal at a time, each confirmed by a new entry. With all four sent at once, the
        // woken threads could reach the mutex in any order.
        semaphore.Signal();
        WaitUntil([&] {
            std::lock_guard<std::mutex> lock(orderMutex);
            return order.size() == size_t(i + 1);
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(SimpleLock, ExcludesOtherThreads)
{
    SimpleLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i)
            {
                SimpleLock::AutoLock hold(lock);
                // A separate read and write, so two threads inside together would lose increments
                // and end below 4 * 5000 = 20000.
                counter = counter + 1;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 20000);
}

// TryLock takes only a free lock, and threads that spin on it exclude the ones that wait in Lock
// (and the other way round).
TEST(SimpleLock, TryLockTakesOnlyAFreeLockAndExcludesWaiters)
{
    SimpleLock lock;
    ASSERT_TRUE(lock.TryLock());
    // The lock is not recursive for TryLock: even the thread that holds it is refused.
    EXPECT_FALSE(lock.TryLock());
    lock.Unlock();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();

    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i)
            {
                // Threads 0 and 2 spin on TryLock while 1 and 3 block in Lock, so both ways in
                // compete for the same counter.
                if (t % 2 == 0)
                    while (!lock.TryLock())
                        std::this_thread::yield();
                else
                    lock.Lock();
                counter = counter + 1;
                lock.Unlock();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 20000);
    // Left free: nobody still counts as holding or wanting it.
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}
