// Bundle extraction over a fixed, bounded set of mutations of bundle containers: no crash, no
// hang, and under the sanitizer build no memory error, for every input.
#include <gtest/gtest.h>

#include <cstdio>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tools/webstream/AssetBundleFuzz.h"
#include "tools/webstream/WebStreamFuzz.h"

TEST(AssetBundleFuzzRun, SeedsAndTheirMutationsNeverCrash)
{
    AssetBundleFuzzInitialize();
    FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
    const std::vector<std::vector<uint8_t>> seeds = MakeAssetBundleFuzzSeeds();
    uint32_t state = 1612;
    for (int i = 0; i < 20000; ++i)
    {
        std::vector<uint8_t> input = seeds[i % seeds.size()];
        if (i >= int(seeds.size()))
            MutateWebStreamFuzzInput(input, state);
        AssetBundleFuzzOne(input.data(), input.size());
    }
    SetConsoleFile(stdout);
    std::fclose(sink);
    CleanupPersistentManager();
    CleanupKestoWebStreams();
    SUCCEED();
}
