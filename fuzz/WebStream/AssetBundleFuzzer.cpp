// Fuzz target: bundle containers fed to a web stream, extracted as asset bundles, their assets
// loaded from the inner serialized files, then unloaded.
#include <cstdio>
#include <cstdlib>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tools/webstream/AssetBundleFuzz.h"
#include "tools/webstream/WebStreamFuzz.h"

void KestoFuzzInitialize()
{
    AssetBundleFuzzInitialize();
    // As in the web-stream target: the player frees the stream tables and pooled download buffers in
    // its runtime clean-up, this program at exit (registered after the tables were made, so it runs
    // before they are destroyed), and the leak check sees a clean end.
    std::atexit(&CleanupKestoWebStreams);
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

void KestoFuzzMutate(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    MutateWebStreamFuzzInput(input, state);
    if (input.size() > maxLength)
        input.resize(maxLength);
}

bool KestoFuzzReplayReached()
{
    const AssetBundleFuzzStats& stats = GetAssetBundleFuzzStats();
    // Most mutations break the container or the bundle file; one input in twenty still reaching the
    // assets shows the run is not stopped at the stream's checks.
    if (stats.bundles > stats.inputs / 20 && stats.assetsLoaded > stats.inputs / 20)
        return true;
    std::fprintf(
        stderr, "the inputs did not reach the bundle's assets: %llu inputs, %llu bundles, %llu assets loaded\n",
        (unsigned long long)stats.inputs, (unsigned long long)stats.bundles, (unsigned long long)stats.assetsLoaded);
    return false;
}
