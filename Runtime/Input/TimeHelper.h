#pragma once

// Seconds since the first call, from the monotonic high-resolution clock (the first call records
// the start and answers about 0). Never fails.
double GetTimeSinceStartup();

// Replaces the clock (tests drive virtual time through it); null restores the monotonic clock.
typedef double (*TimeSinceStartupSource)();
void SetTimeSinceStartupSource(TimeSinceStartupSource source);
// The installed clock; null while the monotonic clock is used.
TimeSinceStartupSource GetTimeSinceStartupSource();
