// Drives the web-stream fuzz entry over a fixed, bounded set of mutations of the seed corpus, so
// the normal build checks what the libFuzzer target checks: no crash, no hang, and under the
// sanitizer build no memory error, for every input.
#include <gtest/gtest.h>

#include <cstdio>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tools/webstream/WebStreamFuzz.h"

TEST(WebStreamFuzzRun, SeedsAndTheirMutationsNeverCrash)
{
    // Reports of broken inputs are expected by the thousand; keep them off the test log.
    FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
    const std::vector<std::vector<uint8_t>> seeds = MakeWebStreamFuzzSeeds();
    for (const auto& seed : seeds)
        WebStreamFuzzOne(seed.data(), seed.size());

    uint32_t state = 20261216;
    const int kInputs = 30000;
    for (int i = 0; i < kInputs; ++i)
    {
        std::vector<uint8_t> input = seeds[i % seeds.size()];
        MutateWebStreamFuzzInput(input, state);
        // Keep the threaded path to one input in eight: a thread per input is the slow part.
        if (i % 8 != 0)
            input[0] &= uint8_t(~0x40);
        WebStreamFuzzOne(input.data(), input.size());
    }
    SetConsoleFile(stdout);
    std::fclose(sink);
    CleanupKestoWebStreams();
    SUCCEED();
}
