// Fuzz target: the binary row files (as stored and enciphered) and the XML table loader of every
// table whose row class exists, into the data-table manager's containers.
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/DataTables/DataTableFuzzEntry.h"

void KestoFuzzInitialize()
{
    DataTableFuzzInitialize();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    DataTableFuzzOne(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return BuildDataTableFuzzSeeds();
}

bool KestoFuzzReplayReached()
{
    return DataTableFuzzReached();
}
