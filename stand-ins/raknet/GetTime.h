#pragma once
// The transport's clock: milliseconds on a monotonic clock, and a sleep that yields.
#include "stand-ins/raknet/RakNetTypes.h"

namespace RakNet
{
Time GetTime();
Time GetTimeMS();
} // namespace RakNet
void RakSleep(unsigned ms);
