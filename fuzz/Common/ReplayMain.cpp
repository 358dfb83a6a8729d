// The plain side of a fuzz target (any compiler, no libFuzzer): replays the target's seeds, the
// given files and folders (its checked-in regression cases), then a bounded number of
// deterministic mutations of them. CTest runs it on every build; it fails when the target says its
// inputs did not reach the code it is for.
//   <target> --write-seeds <folder>
//   <target> [--mutations N] [--seed S] [file or folder]...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Common/FuzzTarget.h"

namespace
{
std::vector<uint8_t> ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddInputs(const std::string& argument, std::vector<std::vector<uint8_t>>& inputs)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argument))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argument))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    }
    else
        files.push_back(argument);
    for (const std::filesystem::path& file : files)
        inputs.push_back(ReadWhole(file));
}
} // namespace

int main(int argc, char** argv)
{
    long mutations = 0;
    uint32_t seed = 20261217;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--write-seeds") == 0 && hasValue)
        {
            KestoFuzzInitialize();
            return WriteFuzzSeeds(argv[i + 1], KestoFuzzSeeds()) ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--mutations") == 0 && hasValue)
            mutations = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else
            paths.push_back(argv[i]);
    }

    const auto started = std::chrono::steady_clock::now();
    KestoFuzzInitialize();
    std::vector<std::vector<uint8_t>> inputs = KestoFuzzSeeds();
    const size_t maxLength = FuzzMaxLength(inputs);
    for (const std::string& path : paths)
        AddInputs(path, inputs);
    for (const std::vector<uint8_t>& input : inputs)
        KestoFuzzOne(input.data(), input.size());

    uint32_t state = seed;
    for (long i = 0; i < mutations && !inputs.empty(); ++i)
    {
        std::vector<uint8_t> input = inputs[size_t(i) % inputs.size()];
        KestoFuzzMutate(input, state, maxLength);
        KestoFuzzOne(input.data(), input.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %zu inputs and %ld mutations in %.2f s\n", argv[0], inputs.size(), mutations, seconds);
    return KestoFuzzReplayReached() ? 0 : 1;
}
