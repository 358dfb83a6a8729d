/*
 * Checks a mutex's ownership rules by probing it from short-lived second threads. Each probe is
 * joined before its result is read, so the plain bool it writes needs no guard of its own. The
 * last test checks mutual exclusion through an unguarded counter.
 */
#include "Runtime/Threads/Mutex.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Mutex, IsRecursiveOnTheOwningThread)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    // The third lock, counting the TryLock above, so three Unlock calls are needed before other
    // threads see it free.
    mutex.Lock();
    // Another thread sees it taken until every lock has been undone.
    auto lockedElsewhere = [&] {
        bool locked = false;
        std::thread([&] { locked = mutex.IsLocked(); }).join();
        return locked;
    };
    EXPECT_TRUE(lockedElsewhere());
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_TRUE(lockedElsewhere());
    mutex.Unlock();
    EXPECT_FALSE(lockedElsewhere());
}

TEST(Mutex, TryLockFailsWhileAnotherThreadHoldsIt)
{
    Mutex mutex;
    {
        Mutex::AutoLock lock(mutex);
        // Starts as the opposite of the expected value, so the check passes only if the thread
        // really stored its result.
        bool taken = true;
        std::thread([&] { taken = mutex.TryLock(); }).join();
        EXPECT_FALSE(taken);
    }
    bool taken = false;
    std::thread([&] {
        taken = mutex.TryLock();
        if (taken)
            mutex.Unlock();
    }).join();
    EXPECT_TRUE(taken);
}

TEST(Mutex, SerializesIncrementsAcrossThreads)
{
    Mutex mutex;
    int counter = 0;
    std::thread threads[4];
    for (std::thread& t : threads)
        t = std::thread([&] {
            for (int i = 0; i < 20000; ++i)
            {
                Mutex::AutoLock lock(mutex);
                ++counter;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
}
