#pragma once
// A short busy wait for another thread that usually answers within microseconds: cheaper than
// sleeping on a semaphore, whose wake-up costs the other side a system call and this side the
// scheduler's delay. Bounded, so a slow answer still ends in the caller's blocking wait.
#include <chrono>

// Tells the processor this is a spin loop (lets a sibling hardware thread run, saves power).
inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins while `waiting()` is true, for at most `seconds`; true when it became false.
template <class Waiting> bool SpinWhile(Waiting&& waiting, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (unsigned i = 1; waiting(); ++i)
    {
        // The clock is read only now and then: the loop's looks stay a few nanoseconds apart.
        if (i % 32 == 0 && Clock::now() >= deadline)
            return false;
        CpuRelax();
    }
    return true;
}
