// The table of threads attached to the script runtime: nesting on one thread, the four entries and
// a fifth thread that finds none (given up, or waiting for a holder's last detach), the main
// thread that never takes one, a detach without an entry, and eight threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
namespace counts = thread_attach_for_tests;

// The counters belong to the whole program. Attach and detach counts are reset before each test,
// while entries in use must already be 0, so an entry left behind shows up in the next test.
class ThreadAttach : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartScriptRuntimeOnce(); }
    void SetUp() override
    {
        counts::ResetCounts();
        ASSERT_EQ(counts::EntriesInUse(), 0) << "a test left an entry behind";
    }
    // Static, so the thread lambdas can call it without capturing the fixture.
    static ScriptingDomain* Domain() { return scripting_domain_get(); }
};

TEST_F(ThreadAttach, NestedAttachesOnAWorkerAttachTheRuntimeOnceAndFreeTheEntryAtTheLastDetach)
{
    // Runs on a worker because the main thread never gets an entry. The thread's count goes 1, 2,
    // 1, 0; the runtime is attached on the first step and detached only on the last.
    std::thread worker([] {
        EXPECT_NE(AttachScriptingThread(Domain()), pthread_t(0));
        EXPECT_TRUE(brask_thread_current() != nullptr) << "attached to the runtime";
        EXPECT_TRUE(pthread_equal(AttachScriptingThread(Domain()), pthread_self()));
        EXPECT_EQ(counts::CountOfCallingThread(), 2);
        EXPECT_EQ(counts::RuntimeAttaches(), 1) << "the second attach only counts";
        EXPECT_TRUE(DetachScriptingThread(pthread_self()));
        EXPECT_TRUE(brask_thread_current() != nullptr) << "still attached after the inner detach";
        EXPECT_EQ(counts::RuntimeDetaches(), 0);
        EXPECT_TRUE(DetachScriptingThread(pthread_self()));
        EXPECT_TRUE(brask_thread_current() == nullptr);
    });
    worker.join();
    EXPECT_EQ(counts::RuntimeAttaches(), 1);
    EXPECT_EQ(counts::RuntimeDetaches(), 1);
    EXPECT_EQ(counts::EntriesInUse(), 0);
}

TEST_F(ThreadAttach, AThreadAttachingAgainCountsUpItsOwnEntryEvenWhenAnEarlierOneIsFree)
{
    // The latches force one order: first attaches, second attaches, first detaches, second
    // attaches again. By then an earlier entry is free while second still holds its own. Taking
    // the first free entry without looking for its own would give second two entries, each with a
    // count of 1.
    std::latch firstIn(1), secondIn(1), firstOut(1);
    std::thread first([&] {
        ASSERT_NE(AttachScriptingThread(Domain()), pthread_t(0));
        firstIn.count_down();
        secondIn.wait();
        EXPECT_TRUE(DetachScriptingThread(pthread_self())); // frees the table's first entry
        firstOut.count_down();
    });
    std::thread second([&] {
        firstIn.wait();
        ASSERT_NE(AttachScriptingThread(Domain()), pthread_t(0)); // the second entry
        secondIn.count_down();
        firstOut.wait();
        EXPECT_NE(AttachScriptingThread(Domain()), pthread_t(0));
        EXPECT_EQ(counts::CountOfCallingThread(), 2);
        EXPECT_EQ(counts::EntriesInUse(), 1) << "no second entry for the same thread";
        EXPECT_TRUE(DetachScriptingThread(pthread_self()));
        EXPECT_TRUE(brask_thread_current() != nullptr) << "the runtime attachment stays for the outer hold";
        EXPECT_TRUE(DetachScriptingThread(pthread_self()));
    });
    first.join();
    second.join();
    // Three attach calls succeeded, but only two threads went from unattached to attached.
    EXPECT_EQ(counts::RuntimeAttaches(), 2);
    EXPECT_EQ(counts::RuntimeDetaches(), 2);
    EXPECT_EQ(counts::EntriesInUse(), 0);
}

TEST_F(ThreadAttach, AFifthThreadFindsNoEntryAndItsScopeDetachesNothing)
{
    // The first latch waits until all four holders are in, the second keeps them there, so the
    // table stays full for the whole life of the fifth thread.
    std::latch attached(4), release(1);
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back([&] {
            ScopedThreadAttach scope(Domain());
            EXPECT_NE(scope.Held(), pthread_t(0));
            attached.count_down();
            release.wait();
        });
    attached.wait();
    EXPECT_EQ(counts::EntriesInUse(), 4);
    std::thread fifth([] {
        // The plain call does not wait on a full table; pthread_t(0) tells the caller that it is
        // not attached.
        EXPECT_EQ(AttachScriptingThread(Domain()), pthread_t(0));
        {
            // Without a WhenFull argument the scope gives up as well. Its destructor must then
            // detach nothing, or it would disturb entries it never held.
            ScopedThreadAttach scope(Domain());
            EXPECT_EQ(scope.Held(), pthread_t(0));
        }
        EXPECT_EQ(counts::EntriesInUse(), 4) << "the fifth's scope took and gave back nothing";
        EXPECT_FALSE(DetachScriptingThread(pthread_self()));
    });
    fifth.join();
    // Read while the holders are still waiting, so a detach counted here could only come from the
    // fifth thread.
    EXPECT_EQ(counts::RuntimeDetaches(), 0);
    release.count_down();
    for (std::thread& t : holders)
        t.join();
    EXPECT_EQ(counts::EntriesInUse(), 0);
    EXPECT_EQ(counts::RuntimeAttaches(), 4);
    EXPECT_EQ(counts::RuntimeDetaches(), 4);
}

TEST_F(ThreadAttach, AWaitingFifthThreadIsAttachedOnceAHolderLetsGo)
{
    std::latch attached(4);
    std::atomic<bool> letGo{false};
    std::atomic<bool> fifthIn{false};
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back([&, i] {
            ScopedThreadAttach scope(Domain());
            attached.count_down();
            // The first holder leaves when told; the others wait for the fifth to get in.
            while (i == 0 ? !letGo.load() : !fifthIn.load())
                std::this_thread::yield();
        });
    attached.wait();
    std::thread fifth([&] {
        // The constructor returns only when an entry is held, so the lines after it can rely on
        // the attachment.
        ScopedThreadAttach scope(Domain(), ScopedThreadAttach::WhenFull::WaitForEntry);
        EXPECT_NE(scope.Held(), pthread_t(0));
        EXPECT_TRUE(brask_thread_current() != nullptr) << "attached before any script code";
        fifthIn = true;
    });
    // Gives the fifth thread time to reach the full table. If it starts late the check still
    // passes, so a slow machine causes no false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(fifthIn.load()) << "no entry was free yet";
    // Frees exactly one entry, that of holder 0. Once the fifth thread has it, fifthIn releases
    // the other three holders, so all joins can finish.
    letGo = true;
    fifth.join();
    for (std::thread& t : holders)
        t.join();
    EXPECT_TRUE(fifthIn.load());
    EXPECT_EQ(counts::EntriesInUse(), 0);
    EXPECT_EQ(counts::RuntimeAttaches(), 5);
}

TEST_F(ThreadAttach, TheMainThreadNeverTakesAnEntryAndADetachWithoutOneIsRefused)
{
    {
        // Returns at once despite WaitForEntry. Held is pthread_t(0) here too, so that value alone
        // does not mean that the table was full.
        ScopedThreadAttach scope(Domain(), ScopedThreadAttach::WhenFull::WaitForEntry);
        EXPECT_EQ(scope.Held(), pthread_t(0));
        EXPECT_EQ(counts::EntriesInUse(), 0);
    }
    EXPECT_EQ(counts::RuntimeDetaches(), 0);
    EXPECT_FALSE(DetachScriptingThread(pthread_self()));
    // The same refusal on a thread that could have had an entry but never attached.
    std::thread worker([] { EXPECT_FALSE(DetachScriptingThread(pthread_self())); });
    worker.join();
    EXPECT_EQ(counts::EntriesInUse(), 0);
}

TEST_F(ThreadAttach, EightThreadsAtOnceEachRunScriptCodeOnlyWhileAttached)
{
    // Eight threads share four entries, so some have to wait while others run their round.
    constexpr int kThreads = 8, kRounds = 50;
    std::atomic<int> unattachedRuns{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int r = 0; r < kRounds; ++r)
            {
                // Only the outer scope can wait for an entry. The inner one finds the thread's own
                // and raises its count to 2, so it cannot block on a full table. They end in
                // reverse order, and the outer one detaches the runtime.
                ScopedThreadAttach outer(Domain(), ScopedThreadAttach::WhenFull::WaitForEntry);
                ScopedThreadAttach inner(Domain(), ScopedThreadAttach::WhenFull::WaitForEntry);
                if (brask_thread_current() == nullptr)
                    ++unattachedRuns;
                // Declared after both scopes, so the string reference is dropped while the thread
                // is still attached.
                brask::Ref<brask::String> text = brask::String::New("round " + std::to_string(r));
                EXPECT_EQ(text->ToUTF8(), "round " + std::to_string(r));
                EXPECT_EQ(counts::CountOfCallingThread(), 2);
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(unattachedRuns.load(), 0);
    EXPECT_EQ(counts::EntriesInUse(), 0);
    EXPECT_EQ(counts::RuntimeAttaches(), counts::RuntimeDetaches());
    // 8 * 50 = 400; if inner scopes attached the runtime too, it would be 800.
    EXPECT_EQ(counts::RuntimeAttaches(), kThreads * kRounds) << "each round's outer scope attached once";
}
} // namespace
