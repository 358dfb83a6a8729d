// libFuzzer target over the serialized-file reader (built with -DKESTO_BUILD_FUZZERS=ON and clang).
// Seeds: run with KESTO_FUZZ_WRITE_SEEDS=<dir> once to write the writer-made seed corpus there.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/Serialize/SerializedFileFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SerializedFileFuzzInitialize();
    if (const char* dir = std::getenv("KESTO_FUZZ_WRITE_SEEDS"))
    {
        std::vector<std::vector<uint8_t>> seeds = BuildSerializedFileFuzzSeeds();
        for (size_t i = 0; i < seeds.size(); i++)
        {
            std::string path = std::string(dir) + "/seed-" + std::to_string(i) + ".assets";
            if (FILE* f = std::fopen(path.c_str(), "wb"))
            {
                std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
                std::fclose(f);
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return SerializedFileFuzzOne(data, size);
}
