/*
 * Keeps the one clock that the shell reads for time, and two replaceable function hooks through
 * which a caller learns whether a wall-time peer is awaited and waits for its answer. The clock is
 * made as a VirtualClock on first use. A shared pointer under a mutex owns it, and an atomic raw
 * copy lets GetClock skip the lock.
 */
#include "stand-ins/uikit/Clock.h"

#include <chrono>
#include <cstdint>
#include <mutex>

namespace uikit
{
void VirtualClock::advance(double seconds)
{
    if (seconds > 0)
        advanceTo(now() + seconds);
}

void VirtualClock::advanceTo(double time)
{
    double current = m_Now.load(std::memory_order_acquire);
    // A failed exchange reloads `current`, so the loop ends once this time is stored or another
    // thread has moved the clock at least as far. At 5 s, advanceTo(3) changes nothing.
    while (time > current && !m_Now.compare_exchange_weak(current, time, std::memory_order_acq_rel))
    {
    }
}

static long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RealClock::RealClock() : m_StartNanoseconds(SteadyNanoseconds()) {}

double RealClock::now() const
{
    return static_cast<double>(SteadyNanoseconds() - m_StartNanoseconds) * 1e-9;
}

namespace
{
std::atomic<bool (*)()> gPeerWaitProbe{nullptr};
// Told changes, counted; the count at the probe's last "none awaited" (the run loop's thread
// alone asks). A change told while the probe runs counts as after it.
std::atomic<uint64_t> gPeerWaitChanges{1};
uint64_t gPeerWaitIdleAt = 0;
} // namespace

void SetPeerWaitProbe(bool (*awaitsPeer)())
{
    gPeerWaitProbe.store(awaitsPeer, std::memory_order_release);
    PeerWaitChanged();
}

void PeerWaitChanged()
{
    gPeerWaitChanges.fetch_add(1, std::memory_order_acq_rel);
}

bool AwaitsPeer()
{
    // The count is read before the probe runs, so a change told meanwhile makes the next call ask
    // again. It starts at 1 against an idle mark of 0, so the first call does ask.
    const uint64_t changes = gPeerWaitChanges.load(std::memory_order_acquire);
    if (changes == gPeerWaitIdleAt)
        return false;
    bool (*probe)() = gPeerWaitProbe.load(std::memory_order_acquire);
    const bool awaits = probe != nullptr && probe();
    if (!awaits)
        gPeerWaitIdleAt = changes;
    return awaits;
}

namespace
{
std::atomic<bool (*)(double)> gPeerAnswerWait{nullptr};
} // namespace

void SetPeerAnswerWait(bool (*waitForAnswer)(double seconds))
{
    gPeerAnswerWait.store(waitForAnswer, std::memory_order_release);
}

bool WaitForPeerAnswer(double seconds)
{
    bool (*wait)(double) = gPeerAnswerWait.load(std::memory_order_acquire);
    return wait != nullptr && wait(seconds);
}

namespace
{
std::mutex gClockMutex;
std::shared_ptr<Clock> gClock;
std::atomic<Clock*> gClockRaw{nullptr};
} // namespace

std::shared_ptr<Clock> GetClockShared()
{
    std::lock_guard<std::mutex> lock(gClockMutex);
    if (!gClock)
    {
        gClock = std::make_shared<VirtualClock>();
        gClockRaw.store(gClock.get(), std::memory_order_release);
    }
    return gClock;
}

Clock& GetClock()
{
    Clock* raw = gClockRaw.load(std::memory_order_acquire);
    if (raw)
        return *raw;
    return *GetClockShared();
}

void SetClock(std::shared_ptr<Clock> clock)
{
    // This drops the file's ownership of the old clock. Code that must keep using a clock across a
    // switch needs GetClockShared, not a GetClock reference.
    std::lock_guard<std::mutex> lock(gClockMutex);
    gClock = clock ? std::move(clock) : std::make_shared<VirtualClock>();
    gClockRaw.store(gClock.get(), std::memory_order_release);
}

VirtualClock* GetVirtualClock()
{
    Clock& c = GetClock();
    return c.isVirtual() ? static_cast<VirtualClock*>(&c) : nullptr;
}
} // namespace uikit

double CACurrentMediaTime()
{
    return uikit::GetClock().now();
}
