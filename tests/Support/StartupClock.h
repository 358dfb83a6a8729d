#pragma once
// While alive, GetTimeSinceStartup answers a clock the test moves by hand (the wall clock that
// time-outs and update intervals read), starting at `start` seconds.
#include "Runtime/Input/TimeHelper.h"

class ScopedStartupClock
{
public:
    explicit ScopedStartupClock(double start)
    {
        Now() = start;
        SetTimeSinceStartupSource(&Read);
    }
    ~ScopedStartupClock() { SetTimeSinceStartupSource(nullptr); }
    ScopedStartupClock(const ScopedStartupClock&) = delete;
    ScopedStartupClock& operator=(const ScopedStartupClock&) = delete;

    void Advance(double seconds) { Now() += seconds; }
    double Get() const { return Now(); }

private:
    static double& Now()
    {
        static double now = 0;
        return now;
    }
    static double Read() { return Now(); }
};
