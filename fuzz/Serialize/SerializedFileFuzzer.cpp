// Fuzz target: the serialized-file reader over a file held in memory in small blocks (header,
// metadata, type trees, object table, externals, object data of the test classes and the
// references between them; the main-thread and the loading-thread paths).
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Serialize/SerializedFileFuzzEntry.h"

void KestoFuzzInitialize()
{
    SerializedFileFuzzInitialize();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    SerializedFileFuzzOne(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return BuildSerializedFileFuzzSeeds();
}

void KestoFuzzMutate(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    MutateSerializedFileFuzzInput(input, state, maxLength);
}

bool KestoFuzzReplayReached()
{
    return SerializedFileFuzzReachedObjects();
}
