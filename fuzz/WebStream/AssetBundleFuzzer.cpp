// Fuzz target: bundle containers fed to a web stream, extracted as asset bundles, their assets
// loaded from the inner serialized files, then unloaded.
#include "fuzz/Common/FuzzTarget.h"
#include "tools/webstream/AssetBundleFuzz.h"

void KestoFuzzInitialize()
{
    AssetBundleFuzzInitialize();
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    AssetBundleFuzzOne(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return MakeAssetBundleFuzzSeeds();
}
