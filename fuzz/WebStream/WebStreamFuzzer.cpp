// Fuzz target: web-stream containers (header, directory, LZMA blocks fed in arbitrary pieces)
// through the memory file streams and the threaded web-stream reader.
#include <cstdio>
#include <cstdlib>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tools/webstream/WebStreamFuzz.h"

void KestoFuzzInitialize()
{
    InitializeKestoWebStreams();
    // The player frees the stream tables and the pooled download buffers in its runtime clean-up;
    // this program has none, so it frees them at exit (registered after the tables were made, so
    // it runs before they are destroyed) and the leak check sees a clean end.
    std::atexit(&CleanupKestoWebStreams);
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    WebStreamFuzzOne(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return MakeWebStreamFuzzSeeds();
}

void KestoFuzzMutate(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    MutateWebStreamFuzzInput(input, state);
    // The threaded reader costs a thread per input: one mutation in eight keeps its selector bit.
    if (state % 8 != 0)
        input[0] &= uint8_t(~0x40);
    if (input.size() > maxLength)
        input.resize(maxLength);
}

bool KestoFuzzReplayReached()
{
    const WebStreamFuzzStats& stats = GetWebStreamFuzzStats();
    if (stats.parsedHeaders > stats.inputs / 10 && stats.filesRead > stats.inputs / 10)
        return true;
    std::fprintf(
        stderr, "the inputs did not reach the file streams: %llu inputs, %llu headers parsed, %llu files read\n",
        (unsigned long long)stats.inputs, (unsigned long long)stats.parsedHeaders, (unsigned long long)stats.filesRead);
    return false;
}
