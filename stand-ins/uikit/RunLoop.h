#pragma once
// The main run loop. One turn, in this order:
//   0. while URL connections run, one poll that takes what their loader thread has read so far,
//      without waiting, and makes their delegate callbacks (URLLoading.h); with a virtual clock,
//      only the first turn at each instant polls, so a display-link frame polls once;
//   1. timers and perform-after-delay entries due at the start of the turn (by due time, then in
//      the order they were made);
//   2. the blocks on the main dispatch queue at the start of the turn (any thread may post; one
//      FIFO, so blocks from one thread keep their order);
//   3. scripted events that are due (by time, or by the number of display-link ticks so far);
//   4. display links whose next tick is due: each fires once however many refreshes went by,
//      so a link that is paused or late drops ticks instead of queueing them.
// Work added during a turn waits for the next turn ("after the current callback returns").
// Between turns the loop waits for the earliest due work: a virtual clock jumps there once the
// transfers URL connections have on the wire have completed (NSURLConnection::
// waitForTransfersInFlight), so that the next turn's poll delivers them on a tick the clock alone
// fixes; a real clock looks at running connections again within 5 ms.
// Everything except DispatchAsyncMain and NSOperationQueue is for the main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"

class NSRunLoop;

// Run-loop modes are accepted for the calls' shape; the stand-in has one mode.
extern const char* const NSDefaultRunLoopMode;
extern const char* const NSRunLoopCommonModes;

class NSTimer : public objc::Object
{
    KESTO_OBJC_CLASS(NSTimer, objc::Object)
public:
    using Callback = std::function<void(NSTimer&)>;
    // A timer added to the main run loop; it first fires `interval` seconds from now.
    static std::shared_ptr<NSTimer> scheduledTimer(double interval, bool repeats, Callback callback);
    static std::shared_ptr<NSTimer> timer(double interval, bool repeats, Callback callback);

    void invalidate();
    bool isValid() const { return m_Valid; }
    double fireDate() const { return m_FireDate; }
    double timeInterval() const { return m_Interval; }
    void fire(); // runs the callback now; a non-repeating timer is invalidated

private:
    friend class NSRunLoop;
    double m_Interval = 0;
    double m_FireDate = 0;
    bool m_Repeats = false;
    bool m_Valid = true;
    uint64_t m_Sequence = 0;
    Callback m_Callback;
};

class CADisplayLink : public objc::Object
{
    KESTO_OBJC_CLASS(CADisplayLink, objc::Object)
public:
    using Callback = std::function<void(CADisplayLink&)>;
    static constexpr double kRefreshRate = 60.0;

    // displayLinkWithTarget:selector: — the callback plays target and action.
    static std::shared_ptr<CADisplayLink> displayLinkWithTarget(Callback callback);

    // Ticks come at (time added) + k/60 s for the multiples k of frameInterval.
    void addToRunLoop(NSRunLoop& runLoop, const char* mode);
    void removeFromRunLoop(NSRunLoop& runLoop, const char* mode);
    void invalidate();

    bool isPaused() const { return m_Paused; }
    void setPaused(bool paused);
    long frameInterval() const { return m_FrameInterval; }
    void setFrameInterval(long interval); // values below 1 count as 1
    // Time of the refresh that fired last, and of one refresh.
    double timestamp() const { return m_Timestamp; }
    double duration() const { return 1.0 / kRefreshRate; }
    uint64_t ticksFired() const { return m_TicksFired; }
    // Time of the next tick the link would fire at.
    double nextTickTime() const;
    // Moves the link's grid so that its refresh count 0 falls at `time` (the next tick is then
    // at time + frameInterval/60 or later).
    void setPhase(double time);

private:
    friend class NSRunLoop;
    void skipPast(double now);

    Callback m_Callback;
    NSRunLoop* m_RunLoop = nullptr;
    bool m_Paused = false;
    long m_FrameInterval = 1;
    double m_Origin = 0;
    int64_t m_NextRefresh = 0; // refresh count, from m_Origin, of the next tick
    double m_Timestamp = 0;
    uint64_t m_TicksFired = 0;
};

class NSRunLoop
{
public:
    static NSRunLoop& mainRunLoop();
    static NSRunLoop& currentRunLoop() { return mainRunLoop(); }

    void addTimer(const std::shared_ptr<NSTimer>& timer, const char* mode = NSDefaultRunLoopMode);
    // performSelector:withObject:afterDelay: — runs after `delay` seconds, never inside the
    // current turn even with delay 0. Answers a token for cancelPerform.
    uint64_t performAfterDelay(double delay, std::function<void()> callback);
    void cancelPerform(uint64_t token);

    // Any thread: the main dispatch queue.
    void dispatchAsync(std::function<void()> block);

    // Scripted events (the scenario API builds on these).
    void scheduleEventAt(double time, std::function<void()> event);
    // Due once the display links have fired `ticks` ticks in total.
    void scheduleEventAfterTicks(uint64_t ticks, std::function<void()> event);

    // One turn without waiting; answers whether anything ran.
    bool runOnce();
    // Waits (virtual clock: jumps) until the earliest due work; answers false when nothing at
    // all is scheduled and the clock is virtual (nothing could ever become due).
    bool waitForWork();
    // Runs turns until `count` more display-link ticks have fired, then finishes the work those
    // ticks left due at that moment. Answers false when it ran out of work first.
    bool runTicks(uint64_t count);
    // Runs turns until the clock reaches `time` (virtual: jumps through idle time).
    void runUntil(double time);
    // Runs turns while work is due now, without letting time pass, then the end-of-turn work
    // (pending layouts).
    void settle();
    // Runs until stop() (UIApplicationMain's loop). With a virtual clock it also ends when
    // nothing is scheduled any more.
    void run();
    void stop();
    bool stopRequested() const { return m_Stop; }

    // Display-link ticks fired in total since the last reset.
    uint64_t ticksFired() const { return m_TicksFired; }
    bool hasPendingMainQueueWork();

    // Called at the end of every turn (the platform lays views out and commits layers there).
    void addEndOfTurnObserver(std::function<void()> observer) { m_TurnObservers.push_back(std::move(observer)); }

    // Drops every timer, perform entry, queued block, event and display link (tests).
    void reset();

private:
    friend class CADisplayLink;
    struct Timed
    {
        double due;
        uint64_t sequence;
        std::shared_ptr<NSTimer> timer;
    };
    struct Event
    {
        bool byTicks;
        double time;
        uint64_t ticks;
        uint64_t sequence;
        std::function<void()> callback;
    };
    double nextDueTime(bool& anything);
    bool workDueNow(double now);
    void fireDueTimers(double now, bool& ran);
    void runMainQueueBlocks(bool& ran);
    void runDueEvents(double now, bool& ran);
    void fireDueLinks(double now, bool& ran);

    std::vector<std::shared_ptr<NSTimer>> m_Timers;
    std::vector<Event> m_Events;
    std::vector<std::shared_ptr<CADisplayLink>> m_Links;
    uint64_t m_Sequence = 0;
    uint64_t m_TicksFired = 0;
    double m_LastConnectionPoll = -1.0;
    // An awaited peer's answer that did not come within the patience (see WaitForPeerAnswer).
    bool m_PeerAnswerOverdue = false;
    std::atomic<bool> m_Stop{false};
    std::vector<std::function<void()>> m_TurnObservers;

    // What a turn works through, kept between turns so that a steady turn allocates nothing (a
    // turn run from inside another finds them taken and uses lists of its own).
    std::vector<std::shared_ptr<NSTimer>> m_DueTimers;
    std::vector<std::function<void()>> m_RunningBlocks;
    std::vector<Event> m_DueEvents;
    std::vector<std::shared_ptr<CADisplayLink>> m_FiringLinks;

    std::mutex m_QueueMutex;
    std::condition_variable m_QueueSignal;
    std::vector<std::function<void()>> m_MainQueue;
};

// dispatch_async(dispatch_get_main_queue(), block).
void DispatchAsyncMain(std::function<void()> block);

// NSThread isMainThread: the thread that first used the main run loop.
bool IsMainThread();

// An operation queue: the main queue runs its operations on the main dispatch queue; any other
// queue runs them one at a time, in order, on its own thread.
class NSOperationQueue
{
public:
    NSOperationQueue();
    ~NSOperationQueue();
    static NSOperationQueue& mainQueue();
    void addOperation(std::function<void()> operation);
    void waitUntilAllOperationsAreFinished();
    // Waits (wall time, at most `seconds`) until no operation of any queue but the main one is
    // waiting or running; whether none is. Under a virtual clock the run loop asks this before
    // it moves the clock on, so that what a background operation hands the main queue (a
    // platform service's answer) comes on a tick the clock alone fixes. Work that has overstayed
    // the patience once is not waited for again until every queue has been idle.
    static bool waitForBackgroundOperations(double seconds);
    static constexpr double kBackgroundPatience = 2.0;

private:
    explicit NSOperationQueue(bool main);
    void workerLoop();
    bool m_Main;
    std::mutex m_Mutex;
    std::condition_variable m_Signal;
    std::deque<std::function<void()>> m_Operations;
    int m_Running = 0;
    bool m_Quit = false;
    std::thread m_Worker;
};

// dispatch_get_global_queue(DISPATCH_QUEUE_PRIORITY_DEFAULT, 0): the process's background queue,
// one worker that runs the blocks in the order they came.
NSOperationQueue& GlobalDispatchQueue();
void DispatchAsyncGlobal(std::function<void()> block);
