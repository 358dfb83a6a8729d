#include "Runtime/Threads/ThreadHelper.h"

#include <cerrno>
#include <cmath>
#include <ctime>

void ThreadHelper::Sleep(double seconds)
{
    // Single precision as the platform layer takes it: whole seconds, the rest in microseconds
    // (truncated), handed over as nanoseconds.
    float time = static_cast<float>(seconds);
    if (!(time > 0.0f))
        return;
    float whole = std::floor(time);
    long micro = static_cast<long>((time - whole) * 1000000.0f);
    if (micro > 999999)
        micro = 999999;
    timespec request;
    request.tv_sec = static_cast<time_t>(whole);
    request.tv_nsec = micro * 1000;
    timespec remaining;
    // A signal cuts the sleep short: sleep the rest.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

void ThreadHelper::SetThreadName(const Thread*) {}

void ThreadHelper::SetThreadProcessor(const Thread*, int) {}
