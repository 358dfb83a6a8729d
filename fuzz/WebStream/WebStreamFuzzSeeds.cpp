// Writes the seed corpus of the web-stream or the bundle fuzzer into the given folder.
#include <cstdio>
#include <string>

#include "tools/webstream/AssetBundleFuzz.h"
#include "tools/webstream/WebStreamFuzz.h"

// Picks a seed set by the first argument and writes each seed to its own numbered file, returning
// 2 for wrong usage and 1 at the first file that fails.
int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[1]) != "webstream" && std::string(argv[1]) != "bundle"))
    {
        std::fprintf(stderr, "usage: %s webstream|bundle <corpus folder>\n", argv[0]);
        return 2;
    }
    const auto seeds = std::string(argv[1]) == "bundle" ? MakeAssetBundleFuzzSeeds() : MakeWebStreamFuzzSeeds();
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        const std::string path = std::string(argv[2]) + "/seed-" + std::to_string(i);
        FILE* file = std::fopen(path.c_str(), "wb");
        // A short write counts as failure too, while an empty seed passes, since zero bytes
        // written equals its size.
        if (file == nullptr || std::fwrite(seeds[i].data(), 1, seeds[i].size(), file) != seeds[i].size())
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(file);
    }
    return 0;
}
