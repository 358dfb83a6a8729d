#pragma once
// Two sides of a ratio timed in the same run: `rounds` turns, each running `first` then `second`,
// the fastest turn of each side kept (so a turn slowed by other work on the machine does not
// decide). Each side returns the seconds it measured itself, so it can leave its set-up and
// clean-up untimed.
#include <algorithm>
#include <chrono>

template <class First, class Second> double FastestInTurnsRatio(int rounds, First&& first, Second&& second)
{
    double bestFirst = 0, bestSecond = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const double a = first();
        const double b = second();
        bestFirst = round == 0 ? a : std::min(bestFirst, a);
        bestSecond = round == 0 ? b : std::min(bestSecond, b);
    }
    return bestSecond > 0 ? bestFirst / bestSecond : 0.0;
}

// The seconds `repeats` calls of `work` take.
template <class Work> double SecondsOf(int repeats, Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
