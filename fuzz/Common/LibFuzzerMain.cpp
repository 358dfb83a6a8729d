// The libFuzzer side of a fuzz target (fuzz configuration). Besides the usual flags:
//   KESTO_FUZZ_WRITE_SEEDS=<folder> <target>   writes the target's seeds there and exits;
//   without an explicit -max_len the target passes one that fits its seeds.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Common/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    KestoFuzzInitialize();
    const std::vector<std::vector<uint8_t>> seeds = KestoFuzzSeeds();
    if (const char* folder = std::getenv("KESTO_FUZZ_WRITE_SEEDS"))
        std::exit(WriteFuzzSeeds(folder, seeds) ? 0 : 1);

    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return 0;
    // libFuzzer reads its flags after this function returns; argv[0] must stay as it is.
    static std::vector<char*> arguments((*argv), (*argv) + *argc);
    static std::string maxLength = "-max_len=" + std::to_string(FuzzMaxLength(seeds));
    arguments.push_back(maxLength.data());
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KestoFuzzOne(data, size);
    return 0;
}
