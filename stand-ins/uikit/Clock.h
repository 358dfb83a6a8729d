#pragma once
// The one injectable clock of the shell. Everything that asks the platform for time (the run
// loop, timers, display links, CACurrentMediaTime, touch timestamps) reads it.
//  - VirtualClock (tests): time stands still while code runs; when the run loop is idle it jumps
//    straight to the next due timer, event or display-link tick, so a run of 600 frames costs
//    only the CPU work and frame times are exact.
//  - RealClock (scripts/play): monotonic wall time; the run loop sleeps until work is due.
#include <atomic>
#include <memory>

namespace uikit
{
class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double now() const = 0;
    virtual bool isVirtual() const = 0;
};

class VirtualClock : public Clock
{
public:
    double now() const override { return m_Now.load(std::memory_order_acquire); }
    bool isVirtual() const override { return true; }
    // Moves time forward (a slow piece of work in a test); time never goes back.
    void advance(double seconds);
    void advanceTo(double time);

private:
    std::atomic<double> m_Now{0.0};
};

class RealClock : public Clock
{
public:
    RealClock();
    double now() const override;
    bool isVirtual() const override { return false; }

private:
    long long m_StartNanoseconds;
};

// A peer that keeps wall time (a server in another process) answers in wall time, while the
// virtual clock runs as fast as the work does: a time-out the app counts in its own time (a reply
// awaited for 5 s) would run out in a fraction of that on a busy machine. While the installed
// probe says the app awaits such a peer, the run loop lets the virtual clock move no faster than
// wall time. Without a probe it never waits.
// A probe's "none awaited" stands until the app tells the shell that a wait may have begun
// (PeerWaitChanged) or another probe is set: an idle run loop asks it once, not every tick. Its
// "awaited" is asked again every time.
void SetPeerWaitProbe(bool (*awaitsPeer)());
void PeerWaitChanged();
bool AwaitsPeer();
// How the run loop sees that the awaited peer's answer is in: the installed wait blocks (wall
// time, at most `seconds`) until the peer has something to read (an answer, or the end of the
// connection) and answers whether it has. While a peer is awaited, the run loop first holds the
// virtual clock still and waits for the answer (at most kPeerAnswerPatience), so the app reads it
// at the next tick whatever the peer's wall time took: a run's ticks, and all that moves on them,
// come out the same run to run. An answer that takes longer is no longer held for until that wait
// ends; the clock then keeps to wall time as above. Without a wait installed it answers false.
void SetPeerAnswerWait(bool (*waitForAnswer)(double seconds));
bool WaitForPeerAnswer(double seconds);
constexpr double kPeerAnswerPatience = 2.0;

// The clock in force: a fresh VirtualClock until one is set.
Clock& GetClock();
std::shared_ptr<Clock> GetClockShared();
void SetClock(std::shared_ptr<Clock> clock);
// The current clock as a VirtualClock, or null when it is real.
VirtualClock* GetVirtualClock();
} // namespace uikit

// QuartzCore's media time, in seconds, from the shell's clock.
double CACurrentMediaTime();
