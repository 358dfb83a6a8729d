// Drives the web-stream fuzz entry over a fixed, bounded set of mutations of the seed corpus, so
// the normal build checks what the libFuzzer target checks: no crash, no hang, and under the
// sanitizer build no memory error, for every input.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tools/webstream/WebStreamFuzz.h"

namespace
{
const uint32_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0xFFFF, 0x10000, 102399, 102400, 131072,
                                 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

void Mutate(std::vector<uint8_t>& input, std::mt19937& random)
{
    const int count = 1 + int(random() % 4);
    for (int m = 0; m < count; ++m)
    {
        if (input.size() < 2)
            input.resize(2);
        // Position 0 is the selector byte; mutations land anywhere, the header more often.
        size_t at = (random() % 3 == 0) ? 1 + random() % std::min<size_t>(input.size() - 1, 80)
                                        : random() % input.size();
        switch (random() % 7)
        {
        case 0:
            input[at] ^= uint8_t(1u << (random() % 8));
            break;
        case 1:
            input[at] = uint8_t(random());
            break;
        case 2:
        {
            const uint32_t value = kInteresting[random() % (sizeof(kInteresting) / sizeof(kInteresting[0]))];
            for (int i = 0; i < 4 && at + i < input.size(); ++i)
                input[at + i] = uint8_t(value >> (24 - 8 * i)); // big-endian, as the header stores it
            break;
        }
        case 3:
            input.resize(at + 1); // cut short
            break;
        case 4:
        {
            const size_t n = 1 + random() % 16;
            input.erase(input.begin() + at, input.begin() + std::min(input.size(), at + n));
            break;
        }
        case 5:
        {
            const size_t n = 1 + random() % 16;
            input.insert(input.begin() + at, n, uint8_t(random()));
            break;
        }
        default:
        {
            const uint32_t value = kInteresting[random() % (sizeof(kInteresting) / sizeof(kInteresting[0]))];
            for (int i = 0; i < 4 && at + i < input.size(); ++i)
                input[at + i] = uint8_t(value >> (8 * i)); // little-endian, as the LZMA header stores it
            break;
        }
        }
    }
}
} // namespace

TEST(WebStreamFuzzRun, SeedsAndTheirMutationsNeverCrash)
{
    // Reports of broken inputs are expected by the thousand; keep them off the test log.
    FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
    const std::vector<std::vector<uint8_t>> seeds = MakeWebStreamFuzzSeeds();
    for (const auto& seed : seeds)
        WebStreamFuzzOne(seed.data(), seed.size());

    std::mt19937 random(20261216);
    const int kInputs = 30000;
    for (int i = 0; i < kInputs; ++i)
    {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        Mutate(input, random);
        // Keep the threaded path to one input in eight: a thread per input is the slow part.
        if (random() % 8 != 0)
            input[0] &= uint8_t(~0x40);
        WebStreamFuzzOne(input.data(), input.size());
    }
    SetConsoleFile(stdout);
    std::fclose(sink);
    CleanupKestoWebStreams();
    SUCCEED();
}
