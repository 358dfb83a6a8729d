/*
 * Drives the main thread in turns: a turn polls URL connections, then runs due timers, queued
 * blocks, scripted events and display links, and ends with the turn observers. Between turns,
 * waitForWork sleeps on a real clock or moves a virtual clock to the next due time; runTicks,
 * runUntil and run repeat these two steps until their own end is reached. Other threads hand work
 * over through dispatchAsync, whose queue is guarded by a mutex, while the timer, link and event
 * lists have no lock and belong to the main thread. Background queues own a worker thread, and a
 * shared count of their operations holds virtual time back for them.
 */
#include "stand-ins/uikit/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/URLLoading.h"

// The methods below that take a mode leave the argument unnamed, so the mode has no effect on when
// a timer or link runs.
const char* const NSDefaultRunLoopMode = "kCFRunLoopDefaultMode";
const char* const NSRunLoopCommonModes = "kCFRunLoopCommonModes";

namespace
{
// Set once, by the first call of mainRunLoop(): whichever thread makes that call counts as the
// main thread from then on.
std::thread::id gMainThread;
std::once_flag gMainThreadOnce;

// Repeating timers of interval 0 would never let a turn end.
constexpr double kMinimumRepeatInterval = 0.0001;

// How long a real-clock wait lasts at most while URL connections run.
constexpr double kConnectionPollInterval = 0.005;
} // namespace

bool IsMainThread()
{
    // Makes sure gMainThread is set before it is compared. If nobody has asked for the loop yet,
    // the calling thread becomes the main thread here and the answer is true.
    NSRunLoop::mainRunLoop();
    return std::this_thread::get_id() == gMainThread;
}

// ---- NSTimer ------------------------------------------------------------------------------

std::shared_ptr<NSTimer> NSTimer::timer(double interval, bool repeats, Callback callback)
{
    auto t = std::make_shared<NSTimer>();
    t->m_Interval = interval;
    t->m_Repeats = repeats;
    t->m_Callback = std::move(callback);
    return t;
}

// Always uses the main loop, whichever thread calls; as addTimer takes no lock, that should be the
// main thread.
std::shared_ptr<NSTimer> NSTimer::scheduledTimer(double interval, bool repeats, Callback callback)
{
    auto t = timer(interval, repeats, std::move(callback));
    NSRunLoop::mainRunLoop().addTimer(t);
    return t;
}

void NSTimer::invalidate()
{
    // Only marks the timer. It stays in the loop's list until fireDueTimers sweeps it out, so a
    // callback can invalidate timers while the list is being walked.
    m_Valid = false;
}

void NSTimer::fire()
{
    if (!m_Valid)
        return;
    // Cleared before the callback, so a one-shot timer already reads as invalid inside it and
    // cannot fire again from there. The fire date of a repeating timer is left as it was.
    if (!m_Repeats)
        m_Valid = false;
    if (m_Callback)
        m_Callback(*this);
}

// ---- CADisplayLink ------------------------------------------------------------------------

std::shared_ptr<CADisplayLink> CADisplayLink::displayLinkWithTarget(Callback callback)
{
    auto link = std::make_shared<CADisplayLink>();
    link->m_Callback = std::move(callback);
    return link;
}

void CADisplayLink::addToRunLoop(NSRunLoop& runLoop, const char*)
{
    // A link belongs to one loop at a time; adding it again changes nothing, not even its phase.
    if (m_RunLoop)
        return;
    m_RunLoop = &runLoop;
    // The refresh grid starts at the moment of adding, so the first tick comes one frame interval
    // later and not at once.
    setPhase(uikit::GetClock().now());
    runLoop.m_Links.push_back(std::static_pointer_cast<CADisplayLink>(shared_from_this()));
}

void CADisplayLink::removeFromRunLoop(NSRunLoop& runLoop, const char*)
{
    if (m_RunLoop != &runLoop)
        return;
    // Holds a reference while the list lets go of its own, which may be the last one; m_RunLoop is
    // still written afterwards.
    auto self = shared_from_this();
    std::erase_if(runLoop.m_Links, [&](const std::shared_ptr<CADisplayLink>& l) { return l == self; });
    m_RunLoop = nullptr;
}

void CADisplayLink::invalidate()
{
    // Without a loop there is nothing to do, so a second call is harmless.
    if (m_RunLoop)
        removeFromRunLoop(*m_RunLoop, NSRunLoopCommonModes);
}

void CADisplayLink::setPaused(bool paused)
{
    if (m_Paused == paused)
        return;
    m_Paused = paused;
    // Refreshes that went by while paused are dropped.
    if (!paused)
        skipPast(uikit::GetClock().now());
}

void CADisplayLink::setFrameInterval(long interval)
{
    // An interval below 1 would stop m_NextRefresh from moving forward, and the catch-up loops in
    // skipPast and fireDueLinks would not end. Example: last tick at refresh 9, interval 1, next
    // 10; changing to interval 2 gives 10 + 2 - 1 = 11, two after the last tick.
    interval = std::max(1L, interval);
    // The next tick keeps the last one's place on the refresh grid.
    m_NextRefresh += interval - m_FrameInterval;
    m_FrameInterval = interval;
}

double CADisplayLink::nextTickTime() const
{
    // Computed from the origin and a whole number of refreshes, not by adding up periods, so
    // rounding errors do not pile up over a long run.
    return m_Origin + static_cast<double>(m_NextRefresh) / kRefreshRate;
}

void CADisplayLink::setPhase(double time)
{
    m_Origin = time;
    m_NextRefresh = m_FrameInterval;
}

// Moves the next tick to the first one later than now, in whole frame intervals so the link keeps
// its place on the grid. Example: interval 2, next refresh 2, now at refresh 7.5: behind is 7 - 2
// = 5, which adds 4 and gives 6; the loop then steps to 8.
void CADisplayLink::skipPast(double now)
{
    if (nextTickTime() > now)
        return;
    const int64_t behind = static_cast<int64_t>(std::floor((now - m_Origin) * kRefreshRate)) - m_NextRefresh;
    if (behind > 0)
        m_NextRefresh += (behind / m_FrameInterval) * m_FrameInterval;
    // The division above can stop short of now, so the last step or so is made here, by the same
    // comparison that decides whether a tick is due.
    while (nextTickTime() <= now)
        m_NextRefresh += m_FrameInterval;
}

// ---- NSRunLoop ----------------------------------------------------------------------------

NSRunLoop& NSRunLoop::mainRunLoop()
{
    // Never destroyed: an operation queue's worker or a connection's thread may still hand the main
    // thread a block while the process's statics are destroyed at its exit.
    static NSRunLoop* loop = new NSRunLoop();
    // Kept apart from the creation of the loop, and run once however many threads arrive together.
    std::call_once(gMainThreadOnce, [] { gMainThread = std::this_thread::get_id(); });
    return *loop;
}

void NSRunLoop::addTimer(const std::shared_ptr<NSTimer>& timer, const char*)
{
    if (!timer || !timer->m_Valid)
        return;
    // A negative interval counts as 0, which makes the timer due in the next turn that looks at
    // the timers. The sequence number keeps timers with equal fire dates in the order they were
    // added.
    timer->m_FireDate = uikit::GetClock().now() + std::max(0.0, timer->m_Interval);
    timer->m_Sequence = ++m_Sequence;
    m_Timers.push_back(timer);
}

// The token is the sequence number addTimer gives the timer. The callback must not be empty, since
// it is called without a test.
uint64_t NSRunLoop::performAfterDelay(double delay, std::function<void()> callback)
{
    auto t = NSTimer::timer(delay, false, [cb = std::move(callback)](NSTimer&) { cb(); });
    addTimer(t);
    return t->m_Sequence;
}

void NSRunLoop::cancelPerform(uint64_t token)
{
    // Marks the entry instead of erasing it, so a callback may cancel another entry during a turn,
    // even one already picked to fire. An unknown or already fired token does nothing.
    for (auto& t : m_Timers)
        if (t->m_Sequence == token)
            t->invalidate();
}

void NSRunLoop::dispatchAsync(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_MainQueue.push_back(std::move(block));
    }
    // Signalled after the lock is released, so a woken thread does not run straight into a held
    // mutex.
    m_QueueSignal.notify_all();
}

void DispatchAsyncMain(std::function<void()> block)
{
    NSRunLoop::mainRunLoop().dispatchAsync(std::move(block));
}

void NSRunLoop::scheduleEventAt(double time, std::function<void()> event)
{
    // Timers and events draw on the same counter, so a sequence number is not shared between them.
    m_Events.push_back(Event{false, time, 0, ++m_Sequence, std::move(event)});
}

void NSRunLoop::scheduleEventAfterTicks(uint64_t ticks, std::function<void()> event)
{
    // Ticks are compared with the loop's total since the last reset, not counted from this call:
    // with 10 already fired, a value of 10 is due in the next turn.
    m_Events.push_back(Event{true, 0.0, ticks, ++m_Sequence, std::move(event)});
}

bool NSRunLoop::hasPendingMainQueueWork()
{
    // The mutex is not recursive, so callers must not hold m_QueueMutex here; waitForWork
    // therefore works out the due time before it locks.
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    return !m_MainQueue.empty();
}

namespace
{
// Takes a kept list for the length of a turn and gives it back emptied, its storage kept.
template <class List> class Borrowed
{
public:
    // Moving the list out leaves the kept one empty, so a callback that runs a nested turn borrows
    // a list of its own and cannot disturb the one being walked.
    explicit Borrowed(List& kept) : m_Kept(kept), m_List(std::move(kept)) { m_List.clear(); }
    ~Borrowed()
    {
        // Drops the references and callbacks now, not at the next turn. The larger storage wins,
        // as a nested turn may have handed back its own list first.
        m_List.clear();
        if (m_Kept.capacity() < m_List.capacity())
            m_Kept = std::move(m_List);
    }
    List& operator*() { return m_List; }
    List* operator->() { return &m_List; }

private:
    List& m_Kept;
    List m_List;
};
} // namespace

bool NSRunLoop::runOnce()
{
    // Read once and used for every stage, so all of them agree on what is due even if a callback
    // takes long.
    const double now = uikit::GetClock().now();
    bool ran = false;
    // Once per instant: turns that a virtual clock runs at one time share one poll.
    if (now != m_LastConnectionPoll || !uikit::GetClock().isVirtual())
    {
        m_LastConnectionPoll = now;
        ran = NSURLConnection::pollAll();
    }
    fireDueTimers(now, ran);
    runMainQueueBlocks(ran);
    runDueEvents(now, ran);
    fireDueLinks(now, ran);
    // Observers run in every turn, including one that found no work, and do not count towards the
    // result.
    for (auto& observer : m_TurnObservers)
        observer();
    return ran;
}

// 1. Timers and perform-after-delay entries due at the start of the turn.
void NSRunLoop::fireDueTimers(double now, bool& ran)
{
    Borrowed<std::vector<std::shared_ptr<NSTimer>>> due(m_DueTimers);
    // Due timers are copied out first because callbacks may add to m_Timers. A timer added by a
    // callback waits for a later turn even if it is due already.
    for (auto& t : m_Timers)
        if (t->m_Valid && t->m_FireDate <= now)
            due->push_back(t);
    if (due->empty())
        return;
    std::sort(due->begin(), due->end(), [](const auto& a, const auto& b) {
        return a->m_FireDate != b->m_FireDate ? a->m_FireDate < b->m_FireDate : a->m_Sequence < b->m_Sequence;
    });
    for (auto& t : *due)
    {
        // An earlier callback of this same turn may have invalidated it.
        if (!t->m_Valid)
            continue;
        if (t->m_Repeats)
        {
            const double interval = std::max(t->m_Interval, kMinimumRepeatInterval);
            // The date moves past now before the callback runs, so a nested turn does not fire the
            // timer again and missed periods collapse into one call. Example: interval 0.5, due at
            // 1.0, now 2.2: one call, next date 2.5.
            while (t->m_FireDate <= now)
                t->m_FireDate += interval;
        }
        else
        {
            t->m_Valid = false;
        }
        if (t->m_Callback)
            t->m_Callback(*t);
        ran = true;
    }
    std::erase_if(m_Timers, [](const auto& t) { return !t->m_Valid; });
}

// 2. The main dispatch queue as it stood when the turn reached it.
void NSRunLoop::runMainQueueBlocks(bool& ran)
{
    Borrowed<std::vector<std::function<void()>>> blocks(m_RunningBlocks);
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        // Taken in one swap so the blocks run without the lock and may call dispatchAsync
        // themselves; what they post waits for the next turn.
        blocks->swap(m_MainQueue);
    }
    for (auto& block : *blocks)
    {
        block();
        ran = true;
    }
}

// 3. Scripted events that are due.
void NSRunLoop::runDueEvents(double now, bool& ran)
{
    Borrowed<std::vector<Event>> due(m_DueEvents);
    for (auto it = m_Events.begin(); it != m_Events.end();)
    {
        // Links fire after this stage, so an event waiting for tick 5 runs in the turn after the
        // one that fired tick 5.
        const bool isDue = it->byTicks ? m_TicksFired >= it->ticks : it->time <= now;
        if (isDue)
        {
            // Removed from m_Events before it runs, so the callback may schedule further events
            // and the event cannot run twice.
            due->push_back(std::move(*it));
            it = m_Events.erase(it);
        }
        else
        {
            ++it;
        }
    }
    std::stable_sort(due->begin(), due->end(), [&](const Event& a, const Event& b) {
        // Tick events have no time of their own and sort as if due now. Example: at now = 5, an
        // event timed at 3 goes before a tick event, while one timed at 5 is ordered against it by
        // sequence.
        const double ka = a.byTicks ? now : a.time, kb = b.byTicks ? now : b.time;
        return ka != kb ? ka < kb : a.sequence < b.sequence;
    });
    for (auto& e : *due)
    {
        e.callback();
        ran = true;
    }
}

// 4. Display links: each due link fires once for the latest refresh that went by.
void NSRunLoop::fireDueLinks(double now, bool& ran)
{
    Borrowed<std::vector<std::shared_ptr<CADisplayLink>>> links(m_FiringLinks);
    // A copy, because callbacks may add or remove links. The test below skips a link that an
    // earlier callback removed or paused.
    links->assign(m_Links.begin(), m_Links.end());
    for (auto& link : *links)
    {
        if (link->m_RunLoop != this || link->m_Paused || link->nextTickTime() > now)
            continue;
        // Finds the latest refresh not after now. Example: interval 2, next refresh 2, now at
        // refresh 7.5: the loop goes to 4, then 6, the callback sees the time of refresh 6, and
        // the next tick is 8.
        int64_t refresh = link->m_NextRefresh;
        while (link->m_Origin + static_cast<double>(refresh + link->m_FrameInterval) / CADisplayLink::kRefreshRate <=
               now)
            refresh += link->m_FrameInterval;
        link->m_Timestamp = link->m_Origin + static_cast<double>(refresh) / CADisplayLink::kRefreshRate;
        link->m_NextRefresh = refresh + link->m_FrameInterval;
        ++link->m_TicksFired;
        // The loop's total counts the ticks of all its links together; runTicks and tick events go
        // by this one.
        ++m_TicksFired;
        if (link->m_Callback)
            link->m_Callback(*link);
        ran = true;
    }
}

// Answers the earliest time at which a turn would find work, never earlier than now. When nothing
// is pending, anything is false and the result is infinity, so callers must test the flag before
// using the time.
double NSRunLoop::nextDueTime(bool& anything)
{
    const double now = uikit::GetClock().now();
    double due = std::numeric_limits<double>::infinity();
    anything = false;
    if (hasPendingMainQueueWork())
    {
        anything = true;
        due = now;
    }
    for (auto& t : m_Timers)
        if (t->m_Valid)
        {
            anything = true;
            due = std::min(due, t->m_FireDate);
        }
    bool activeLinks = false;
    for (auto& link : m_Links)
        if (!link->m_Paused)
        {
            activeLinks = true;
            anything = true;
            due = std::min(due, link->nextTickTime());
        }
    for (auto& e : m_Events)
    {
        if (!e.byTicks)
        {
            anything = true;
            due = std::min(due, e.time);
        }
        else if (m_TicksFired >= e.ticks)
        {
            anything = true;
            due = now;
        }
        else if (activeLinks)
        {
            // The tick it waits for can only come from an unpaused link, whose next tick is
            // already in due. Without such a link the event does not count as pending, or a
            // virtual clock would have no time to move to.
            anything = true;
        }
    }
    return std::max(due, now);
}

// Leaves display links out on purpose of its callers: settle finishes work that is due but does
// not start a turn for a tick alone.
bool NSRunLoop::workDueNow(double now)
{
    if (hasPendingMainQueueWork())
        return true;
    for (auto& t : m_Timers)
        if (t->m_Valid && t->m_FireDate <= now)
            return true;
    for (auto& e : m_Events)
        if (e.byTicks ? m_TicksFired >= e.ticks : e.time <= now)
            return true;
    return false;
}

// Answers false only on a virtual clock with nothing pending, which is how runTicks and run learn
// that no progress is possible. On a real clock it answers true even after a wait that brought
// nothing.
bool NSRunLoop::waitForWork()
{
    bool anything = false;
    const double due = nextDueTime(anything);
    uikit::Clock& clock = uikit::GetClock();
    if (clock.isVirtual())
    {
        if (!anything)
            return false;
        auto& virtualClock = static_cast<uikit::VirtualClock&>(clock);
        if (due > virtualClock.now())
        {
            NSURLConnection::waitForTransfersInFlight();
            // What the background operations hand the main queue is taken up before time moves.
            NSOperationQueue::waitForBackgroundOperations(NSOperationQueue::kBackgroundPatience);
            // Work that arrived during the waits above runs at the present time, before the clock
            // jumps.
            if (hasPendingMainQueueWork())
                return true;
        }
        const bool awaitsPeer = uikit::AwaitsPeer();
        if (!awaitsPeer)
            m_PeerAnswerOverdue = false;
        if (awaitsPeer && due > virtualClock.now())
        {
            // The peer's answer first, the clock held: it is read at the next tick, however long
            // the peer took on the wall. One that has not come within the patience is not held for
            // again until it is in (or no longer awaited): meanwhile the clock keeps to wall time.
            if (!m_PeerAnswerOverdue)
            {
                const auto asked = std::chrono::steady_clock::now();
                if (uikit::WaitForPeerAnswer(uikit::kPeerAnswerPatience))
                {
                    virtualClock.advanceTo(due);
                    return true;
                }
                // A wait that ended at once had nothing to wait on yet (a connection being made).
                m_PeerAnswerOverdue = std::chrono::steady_clock::now() - asked >=
                                      std::chrono::duration<double>(uikit::kPeerAnswerPatience);
            }
            else if (uikit::WaitForPeerAnswer(0.0))
                m_PeerAnswerOverdue = false;
            // The peer answers in wall time: the jump takes as long on the wall, and work another
            // thread queues meanwhile ends it early, at the wall time that has passed.
            const auto start = std::chrono::steady_clock::now();
            std::unique_lock<std::mutex> lock(m_QueueMutex);
            if (m_QueueSignal.wait_for(lock, std::chrono::duration<double>(due - virtualClock.now()),
                                       [&] { return !m_MainQueue.empty() || m_Stop; }))
            {
                // Example: a jump of 0.016 s interrupted after 0.004 s moves the clock by about
                // 0.004 s, and the next call works out the rest anew.
                virtualClock.advance(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                return true;
            }
        }
        virtualClock.advanceTo(due);
        return true;
    }
    std::unique_lock<std::mutex> lock(m_QueueMutex);
    // Both conditions change under m_QueueMutex, so a block or a stop that comes just before the
    // wait is seen and not slept through.
    auto ready = [&] { return !m_MainQueue.empty() || m_Stop; };
    if (NSURLConnection::activeCount() > 0)
    {
        // Their sockets are looked at by the turns: come back soon.
        const double wait = anything ? std::min(due - clock.now(), kConnectionPollInterval) : kConnectionPollInterval;
        if (wait > 0)
            m_QueueSignal.wait_for(lock, std::chrono::duration<double>(wait), ready);
        return true;
    }
    if (!anything)
    {
        // Only another thread can bring work now; look again now and then.
        m_QueueSignal.wait_for(lock, std::chrono::milliseconds(100), ready);
        return true;
    }
    const double wait = due - clock.now();
    if (wait > 0)
        m_QueueSignal.wait_for(lock, std::chrono::duration<double>(wait), ready);
    return true;
}

// Runs until count more ticks have fired, summed over all links. With two links firing in the same
// turn, a count of 3 ends at 4. Answers false if stopped, or if a virtual clock has nothing left
// to wait for.
bool NSRunLoop::runTicks(uint64_t count)
{
    const uint64_t target = m_TicksFired + count;
    bool ok = true;
    while (m_TicksFired < target)
    {
        if (m_Stop)
        {
            ok = false;
            break;
        }
        if (!runOnce() && !waitForWork())
        {
            ok = false;
            break;
        }
    }
    if (ok)
        settle();
    // Cleared on the way out, so a stop ends one run and does not carry over to the next.
    m_Stop = false;
    return ok;
}

void NSRunLoop::runUntil(double time)
{
    uikit::Clock& clock = uikit::GetClock();
    while (clock.now() < time && !m_Stop)
    {
        if (runOnce())
            continue;
        bool anything = false;
        const double due = nextDueTime(anything);
        // waitForWork may move a virtual clock as far as the due time, so it is used only when
        // that does not pass the requested end; otherwise the clock goes exactly to time.
        if (anything && due <= time)
        {
            waitForWork();
        }
        else if (clock.isVirtual())
        {
            NSURLConnection::waitForTransfersInFlight();
            static_cast<uikit::VirtualClock&>(clock).advanceTo(time);
        }
        else
        {
            std::unique_lock<std::mutex> lock(m_QueueMutex);
            m_QueueSignal.wait_for(lock, std::chrono::duration<double>(time - clock.now()),
                                   [&] { return !m_MainQueue.empty() || m_Stop; });
        }
    }
    // The loop ends as soon as the clock reaches time, so work due at that very instant is still
    // to be run here.
    settle();
    m_Stop = false;
}

void NSRunLoop::settle()
{
    // Bounded, so work that keeps re-posting itself cannot hold the caller forever.
    for (int turn = 0; turn < 100000 && !m_Stop; ++turn)
    {
        if (!workDueNow(uikit::GetClock().now()))
            break;
        runOnce();
    }
    // What the end of a turn does (layout) is due now as well.
    for (auto& observer : m_TurnObservers)
        observer();
}

// On a real clock only stop() ends this; on a virtual one it also ends when nothing is pending. A
// stop() made beforehand makes it return at once.
void NSRunLoop::run()
{
    while (!m_Stop)
    {
        if (!runOnce() && !waitForWork())
            break;
    }
    m_Stop = false;
}

void NSRunLoop::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        // Set under the mutex so that a thread about to wait cannot miss it between its test and
        // its sleep.
        m_Stop = true;
    }
    m_QueueSignal.notify_all();
}

// The sequence counter is not reset, so a token from before cannot match a timer added afterwards.
void NSRunLoop::reset()
{
    for (auto& link : m_Links)
        link->m_RunLoop = nullptr;
    m_Links.clear();
    m_Timers.clear();
    m_Events.clear();
    m_TicksFired = 0;
    m_LastConnectionPoll = -1.0;
    m_PeerAnswerOverdue = false;
    m_Stop = false;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_MainQueue.clear();
}

// ---- NSOperationQueue ---------------------------------------------------------------------

namespace
{
// The operations of background queues waiting or running, across every queue. Never destroyed: a
// queue some singleton keeps runs its worker until the process ends.
struct BusyOperations
{
    std::mutex mutex;
    std::condition_variable signal;
    int count = 0;
    // Set when a wait ran out of patience and cleared when the count returns to 0. Until then
    // further waits fail at once, so one long operation costs the patience once and not at each
    // clock jump.
    bool overdue = false;
};

BusyOperations& Busy()
{
    static BusyOperations* busy = new BusyOperations;
    return *busy;
}

void OperationDone()
{
    BusyOperations& busy = Busy();
    {
        std::lock_guard<std::mutex> lock(busy.mutex);
        if (--busy.count == 0)
            busy.overdue = false;
    }
    busy.signal.notify_all();
}
} // namespace

bool NSOperationQueue::waitForBackgroundOperations(double seconds)
{
    BusyOperations& busy = Busy();
    std::unique_lock<std::mutex> lock(busy.mutex);
    if (busy.count == 0)
        return true;
    if (busy.overdue)
        return false;
    if (busy.signal.wait_for(lock, std::chrono::duration<double>(seconds), [&busy] { return busy.count == 0; }))
        return true;
    busy.overdue = true;
    return false;
}

NSOperationQueue::NSOperationQueue() : NSOperationQueue(false) {}

// The main queue has no thread of its own; its operations go to the main run loop.
NSOperationQueue::NSOperationQueue(bool main) : m_Main(main)
{
    if (!m_Main)
        m_Worker = std::thread([this] { workerLoop(); });
}

// The worker quits only once its list is empty, so operations already added still run and the
// destructor waits for them.
NSOperationQueue::~NSOperationQueue()
{
    if (m_Main)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Signal.notify_all();
    m_Worker.join();
}

NSOperationQueue& NSOperationQueue::mainQueue()
{
    static NSOperationQueue queue(true);
    return queue;
}

void NSOperationQueue::addOperation(std::function<void()> operation)
{
    if (m_Main)
    {
        DispatchAsyncMain(std::move(operation));
        return;
    }
    {
        BusyOperations& busy = Busy();
        std::lock_guard<std::mutex> lock(busy.mutex);
        // Counted before it is queued: the worker could otherwise finish it first and take the
        // count from 0 to -1.
        ++busy.count;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
    }
    m_Signal.notify_all();
}

void NSOperationQueue::waitUntilAllOperationsAreFinished()
{
    if (m_Main)
        return;
    std::unique_lock<std::mutex> lock(m_Mutex);
    // A running operation has already left the list, hence the second condition. Must not be
    // called from an operation of this queue, which would wait for itself.
    m_Signal.wait(lock, [&] { return m_Operations.empty() && m_Running == 0; });
}

void NSOperationQueue::workerLoop()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Signal.wait(lock, [&] { return m_Quit || !m_Operations.empty(); });
        if (m_Operations.empty())
            return; // quitting with nothing left
        auto op = std::move(m_Operations.front());
        m_Operations.pop_front();
        ++m_Running;
        // Run without the lock, so the operation can add others to this queue.
        lock.unlock();
        op();
        // Comes after the operation has returned, so whatever it posted to the main queue is
        // already there when waitForBackgroundOperations sees the count reach 0.
        OperationDone();
        lock.lock();
        --m_Running;
        // Workers and waiting callers share this signal, so all are woken and each tests its own
        // condition.
        m_Signal.notify_all();
    }
}

// One queue with one worker, so global blocks run one after another in the order given, and a long
// one delays those behind it.
NSOperationQueue& GlobalDispatchQueue()
{
    static NSOperationQueue queue;
    return queue;
}

void DispatchAsyncGlobal(std::function<void()> block)
{
    GlobalDispatchQueue().addOperation(std::move(block));
}
