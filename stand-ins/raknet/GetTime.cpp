/*
 * Reads a steady clock, so times serve for measuring differences rather than dates, and lets a
 * thread sleep or yield its turn.
 */
#include "stand-ins/raknet/GetTime.h"

#include <chrono>
#include <thread>

namespace RakNet
{
Time GetTime()
{
    using namespace std::chrono;
    return Time(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

Time GetTimeMS()
{
    return GetTime();
}
} // namespace RakNet

void RakSleep(unsigned ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
