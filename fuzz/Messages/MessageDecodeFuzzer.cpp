// Fuzz target: every receive type's decoder (fixed part and tail) and the login rules' decoders,
// over arbitrary frame bodies of arbitrary length and over streams of frames.
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Messages/MessageFuzzEntry.h"

void KestoFuzzInitialize()
{
    MessageFuzzInitialize();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    MessageFuzzOne(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return BuildMessageFuzzSeeds();
}

bool KestoFuzzReplayReached()
{
    return MessageFuzzReached();
}
