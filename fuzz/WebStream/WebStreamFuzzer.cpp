// Fuzz target: web-stream containers (header, directory, LZMA blocks fed in arbitrary pieces)
// through the memory file streams and the threaded web-stream reader.
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tools/webstream/WebStreamFuzz.h"

void KestoFuzzInitialize()
{
    InitializeKestoWebStreams();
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
