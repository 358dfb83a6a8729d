// The main run loop on the virtual clock: display-link timing and dropped ticks, the order of
// timers, perform-after-delay entries, main-queue blocks and scripted events, and the clock
// keeping to wall time while the app awaits a peer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
class RunLoopTest : public ::testing::Test
{
protected:
    void SetUp() override { uikit::ResetShell(); }
    void TearDown() override { uikit::ResetShell(); }
    NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
};

TEST_F(RunLoopTest, DisplayLinkWithIntervalTwoTicksEveryThirtiethOfASecond)
{
    std::vector<double> stamps;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink& l) { stamps.push_back(l.timestamp()); });
    link->setFrameInterval(2);
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    ASSERT_TRUE(uikit::RunTicks(5));
    ASSERT_EQ(stamps.size(), 5u);
    for (size_t i = 0; i < stamps.size(); ++i)
        EXPECT_DOUBLE_EQ(stamps[i], double(2 * (i + 1)) / 60.0) << "tick " << i;
    // The clock stands exactly on the last tick: no time passed beyond it.
    EXPECT_DOUBLE_EQ(uikit::Now(), 10.0 / 60.0);
}

TEST_F(RunLoopTest, FirstTickComesOneIntervalAfterTheLinkWasAdded)
{
    uikit::AdvanceClock(0.5);
    double first = -1;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink& l) {
        if (first < 0)
            first = l.timestamp();
    });
    link->setFrameInterval(2);
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    ASSERT_TRUE(uikit::RunTicks(1));
    EXPECT_DOUBLE_EQ(first, 0.5 + 2.0 / 60.0);
}

// The frame driver's scheme: the tick pauses the link and queues the repaint on the main queue,
// which resumes the link. A repaint that takes 3 refreshes drops the ticks it overlapped.
TEST_F(RunLoopTest, RepaintThatPausesTheLinkDropsTicksInsteadOfQueueingThem)
{
    std::vector<double> stamps;
    std::shared_ptr<CADisplayLink> link;
    int repaints = 0;
    link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink& l) {
        stamps.push_back(l.timestamp());
        l.setPaused(true);
        DispatchAsyncMain([&] {
            ++repaints;
            if (repaints == 2)
                uikit::AdvanceClock(5.0 / 60.0); // a slow frame: 5 refreshes long
            link->setPaused(false);
        });
    });
    link->setFrameInterval(2);
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    ASSERT_TRUE(uikit::RunTicks(4));
    ASSERT_EQ(stamps.size(), 4u);
    const double expected[] = {2, 4, 10, 12}; // the second repaint ended at 9/60: 6 and 8 dropped
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(stamps[i] * 60.0, expected[i], 1e-9) << "tick " << i;
    EXPECT_EQ(repaints, 4);
}

TEST_F(RunLoopTest, PausedLinkFiresNothingAndResumesOnItsGrid)
{
    int ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    link->setPaused(true);
    uikit::RunFor(0.5);
    EXPECT_EQ(ticks, 0);
    link->setPaused(false);
    ASSERT_TRUE(uikit::RunTicks(1));
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(link->timestamp() * 60.0, 31.0, 1e-9);
}

TEST_F(RunLoopTest, FrameIntervalChangeKeepsTheLastTicksPlace)
{
    std::vector<long> stamps;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink& l) {
        stamps.push_back(std::lround(l.timestamp() * 60.0));
        if (stamps.size() == 2)
            l.setFrameInterval(3);
    });
    link->setFrameInterval(2);
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    ASSERT_TRUE(uikit::RunTicks(4));
    const std::vector<long> expected = {2, 4, 7, 10};
    EXPECT_EQ(stamps, expected);
    link->setFrameInterval(0); // below 1 counts as 1
    EXPECT_EQ(link->frameInterval(), 1);
}

TEST_F(RunLoopTest, PerformAfterDelayZeroRunsAfterTheCurrentCallbackReturns)
{
    std::vector<std::string> order;
    DispatchAsyncMain([&] {
        order.push_back("callback begins");
        loop().performAfterDelay(0, [&] { order.push_back("performed"); });
        order.push_back("callback ends");
    });
    ASSERT_TRUE(loop().runOnce());
    EXPECT_EQ(order, (std::vector<std::string>{"callback begins", "callback ends"}));
    uikit::Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"callback begins", "callback ends", "performed"}));
}

TEST_F(RunLoopTest, TimersAndPerformEntriesRunByDueTimeThenCreationOrder)
{
    std::vector<std::string> order;
    struct Case
    {
        const char* name;
        double delay;
    } cases[] = {{"c@0.2", 0.2}, {"a@0.1", 0.1}, {"b@0.1", 0.1}, {"d@0", 0.0}};
    for (const Case& c : cases)
        loop().performAfterDelay(c.delay, [&order, name = c.name] { order.push_back(name); });
    auto cancelled = loop().performAfterDelay(0.15, [&] { order.push_back("cancelled"); });
    loop().cancelPerform(cancelled);
    uikit::RunFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"d@0", "a@0.1", "b@0.1", "c@0.2"}));
}

TEST_F(RunLoopTest, RepeatingTimerCoalescesMissedFiringsKeepsItsGridAndStopsWhenInvalidated)
{
    std::vector<double> fired;
    auto timer = NSTimer::scheduledTimer(0.25, true, [&](NSTimer& t) {
        fired.push_back(uikit::Now());
        if (fired.size() == 2)
            uikit::AdvanceClock(0.6); // late: 0.75 and 1.0 went by during this callback
        if (fired.size() == 4)
            t.invalidate();
    });
    uikit::RunFor(3.0);
    // The missed firings come as one late firing; the next keeps the 0.25 grid.
    EXPECT_EQ(fired, (std::vector<double>{0.25, 0.5, 1.1, 1.25}));
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, MainQueueBlocksFromFourThreadsKeepTheirPerThreadOrder)
{
    constexpr int kThreads = 4, kBlocks = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads)
            {
            }
            for (int i = 0; i < kBlocks; ++i)
                DispatchAsyncMain([&seen, t, i] { seen[t].push_back(i); });
        });
    // Drain while the threads are still posting.
    size_t total = 0;
    while (total < size_t(kThreads) * kBlocks)
    {
        loop().runOnce();
        total = 0;
        for (auto& s : seen)
            total += s.size();
    }
    for (auto& th : threads)
        th.join();
    uikit::Settle();
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), size_t(kBlocks)) << "thread " << t;
        for (int i = 0; i < kBlocks; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t << " block " << i;
    }
}

TEST_F(RunLoopTest, BlocksPostedDuringADrainWaitForTheNextTurn)
{
    std::vector<int> order;
    DispatchAsyncMain([&] {
        order.push_back(1);
        DispatchAsyncMain([&] { order.push_back(3); });
    });
    DispatchAsyncMain([&] { order.push_back(2); });
    loop().runOnce();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loop().runOnce();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A turn run from inside a block (a nested run) works through lists of its own: the outer turn's
// remaining blocks still run, once each, after it.
TEST_F(RunLoopTest, ATurnRunFromInsideABlockLeavesTheOuterTurnsBlocksInPlace)
{
    std::vector<int> order;
    DispatchAsyncMain([&] {
        order.push_back(1);
        DispatchAsyncMain([&] { order.push_back(3); });
        loop().runOnce();
    });
    DispatchAsyncMain([&] { order.push_back(2); });
    loop().runOnce();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(loop().runOnce());
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(RunLoopTest, ScriptedEventsComeAfterTheQueueAndBeforeTheDisplayLink)
{
    std::vector<std::string> order;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) {
        order.push_back("tick");
        DispatchAsyncMain([&] { order.push_back("repaint"); });
    });
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    uikit::AfterTicks(2, [&] { order.push_back("event after 2"); });
    uikit::At(1.0 / 60.0, [&] { order.push_back("event at tick 1"); });
    ASSERT_TRUE(uikit::RunTicks(3));
    EXPECT_EQ(order, (std::vector<std::string>{"event at tick 1", "tick", "repaint", "tick", "repaint", "event after 2",
                                               "tick", "repaint"}));
}

TEST_F(RunLoopTest, RunTicksWithoutAnyLinkEndsInsteadOfHanging)
{
    EXPECT_FALSE(uikit::RunTicks(1));
    loop().performAfterDelay(2.0, [] {});
    EXPECT_FALSE(uikit::RunTicks(1));
    EXPECT_DOUBLE_EQ(uikit::Now(), 2.0); // it ran the timer on its way
}

TEST_F(RunLoopTest, RealClockRunsTicksInWallTimeAndWakesForBlocksFromOtherThreads)
{
    uikit::UseRealClock();
    int ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    const double start = uikit::Now();
    ASSERT_TRUE(uikit::RunTicks(3));
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(uikit::Now() - start, 3.0 / 60.0 - 1e-3); // never earlier than the refreshes
    link->invalidate();

    // Idle with nothing scheduled: a block from another thread wakes the loop, which it stops.
    bool ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        DispatchAsyncMain([&] {
            ran = true;
            loop().stop();
        });
    });
    loop().run();
    poster.join();
    EXPECT_TRUE(ran);
}

// While the app awaits a peer on wall time (a server process), the virtual clock keeps to wall
// time: its ticks stay exact, each jump takes as long on the wall, and a block another thread
// posts meanwhile still runs in the jump it ends.
TEST_F(RunLoopTest, AwaitingAPeerTheVirtualClockKeepsToWallTimeAndStillWakesForBlocks)
{
    static std::atomic<bool> awaiting{true};
    uikit::SetPeerWaitProbe([] { return awaiting.load(); });
    int ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(uikit::RunTicks(6));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_EQ(ticks, 6);
    EXPECT_DOUBLE_EQ(uikit::Now(), 6.0 / 60.0);
    EXPECT_GE(wall, 6.0 / 60.0 - 1e-3) << "the six refreshes passed in less wall time";
    link->invalidate();

    // A timer far off: a block from another thread ends the wait early; the clock moves on by
    // the wall time that passed, not to the timer.
    bool fired = false;
    bool ran = false;
    auto timer = NSTimer::scheduledTimer(30.0, false, [&](NSTimer&) { fired = true; });
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        DispatchAsyncMain([&] {
            ran = true;
            loop().stop();
        });
    });
    const double before = uikit::Now();
    loop().run();
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(fired);
    EXPECT_LT(uikit::Now() - before, 30.0);
    timer->invalidate();
    uikit::SetPeerWaitProbe(nullptr);
}

// Awaiting a peer with a way to see its answer come in, the clock is held until it has: the answer
// is read at the tick after the request however long the peer took on the wall. One that never
// comes is held for once, for the patience, then the clock keeps to wall time as before.
TEST_F(RunLoopTest, AwaitingAPeersAnswerTheClockIsHeldUntilItComesIn)
{
    static std::atomic<bool> awaiting{false};
    static std::atomic<bool> answered{false};
    uikit::SetPeerWaitProbe([] { return awaiting.load(); });
    uikit::SetPeerAnswerWait([](double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!answered.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return answered.load();
    });
    uint64_t readAt = 0;
    uint64_t ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) {
        ++ticks;
        // The app reads its connection at each tick: the answer ends the wait.
        if (awaiting && answered)
        {
            awaiting = false;
            readAt = ticks;
        }
    });
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    for (int milliseconds : {0, 40, 90})
    {
        SCOPED_TRACE(milliseconds);
        answered = false;
        awaiting = true;
        uikit::PeerWaitChanged();
        const uint64_t sentAt = ticks;
        std::thread peer([milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            answered = true;
        });
        ASSERT_TRUE(uikit::RunTicks(3));
        peer.join();
        EXPECT_EQ(readAt, sentAt + 1);
    }

    answered = false;
    awaiting = true;
    uikit::PeerWaitChanged();
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(uikit::RunTicks(30));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_GE(wall, uikit::kPeerAnswerPatience + 29.0 / 60.0 - 0.05) << "held once, then kept to wall time";
    EXPECT_LT(wall, 2 * uikit::kPeerAnswerPatience) << "held for it at every tick";
    link->invalidate();
    awaiting = false;
    uikit::SetPeerAnswerWait(nullptr);
    uikit::SetPeerWaitProbe(nullptr);
}

// The probe's "none awaited" stands until the app tells of a change: idle ticks do not ask it
// again, and a wait told of holds the clock from the next tick on. Its "awaited" is asked at every
// tick, so the wait's end is seen at once.
TEST_F(RunLoopTest, APeerProbesNoneStandsUntilAChangeIsTold)
{
    static std::atomic<bool> awaiting{false};
    static std::atomic<int> asked{0};
    uikit::SetPeerWaitProbe([] {
        ++asked;
        return awaiting.load();
    });
    asked = 0;
    auto link = CADisplayLink::displayLinkWithTarget([](CADisplayLink&) {});
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    ASSERT_TRUE(uikit::RunTicks(5));
    EXPECT_EQ(asked.load(), 1) << "asked again while nothing changed";

    // Awaited without a word: the clock does not know (the app's part is to tell).
    awaiting = true;
    ASSERT_TRUE(uikit::RunTicks(2));
    EXPECT_EQ(asked.load(), 1);
    EXPECT_FALSE(uikit::AwaitsPeer());

    // Told: asked at the next tick and every tick while awaited, and the clock keeps to wall time.
    uikit::PeerWaitChanged();
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(uikit::RunTicks(6));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_GE(wall, 6.0 / 60.0 - 1e-3) << "the awaited peer did not hold the clock to wall time";
    EXPECT_GE(asked.load(), 1 + 6);
    // Its end needs no word: the next tick's question finds it, and the one after asks no more.
    awaiting = false;
    ASSERT_TRUE(uikit::RunTicks(1));
    const int afterEnd = asked.load();
    ASSERT_TRUE(uikit::RunTicks(4));
    EXPECT_EQ(asked.load(), afterEnd);
    link->invalidate();
    uikit::SetPeerWaitProbe(nullptr);
}

// On the virtual clock, what a background operation hands the main queue runs before the next
// tick, however long the operation took on the wall.
TEST_F(RunLoopTest, BackgroundOperationsHandOverBeforeTheClockMoves)
{
    NSOperationQueue queue;
    uint64_t ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop(loop(), NSRunLoopCommonModes);
    for (int milliseconds : {0, 30, 80})
    {
        SCOPED_TRACE(milliseconds);
        const uint64_t startedAt = ticks;
        uint64_t handedAt = 0;
        queue.addOperation([&, milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            DispatchAsyncMain([&] { handedAt = ticks; });
        });
        ASSERT_TRUE(uikit::RunTicks(3));
        EXPECT_EQ(handedAt, startedAt);
    }
    link->invalidate();
}

TEST_F(RunLoopTest, OperationQueueRunsInOrderOffTheMainThread)
{
    NSOperationQueue queue;
    std::vector<int> order;
    std::atomic<bool> offMain{true};
    for (int i = 0; i < 50; ++i)
        queue.addOperation([&, i] {
            if (IsMainThread())
                offMain = false;
            order.push_back(i);
        });
    queue.waitUntilAllOperationsAreFinished();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(offMain);
}
} // namespace
