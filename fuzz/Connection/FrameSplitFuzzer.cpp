// Fuzz target: the frame splitter and receive path of the game connection over arbitrary byte
// streams split at arbitrary points, before and after a re-key.
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Connection/FrameFuzzEntry.h"

void KestoFuzzInitialize()
{
    FrameFuzzInitialize();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    FrameFuzzOne(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return BuildFrameFuzzSeeds();
}

bool KestoFuzzReplayReached()
{
    return FrameFuzzReached();
}
