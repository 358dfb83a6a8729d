/*
 * Gives the fuzz drivers and targets their common pieces: a size limit and files for seeds, a
 * mutator, a scratch folder and a muted console. The mutator draws its choices from the caller's
 * 32-bit state and advances it in place, so each call carries on the sequence of the one before.
 * The scratch folder and the console sink are set up on first use and then kept for the process.
 */
#include "fuzz/Common/FuzzTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Advances the caller's state and returns it. Zero would map to zero for ever, so the state must
// start nonzero; from there it never reaches zero.
uint32_t NextRandom(uint32_t& state)
{
    // xorshift32: the same sequence on every platform and standard library.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

const uint32_t kBoundaryValues[] = {0,      1,      2,          7,          8,          0x7F,      0x80,
                                    0xFF,   0x100,  0x7FFF,     0x8000,     0xFFFF,     0x10000,   1u << 20,
                                    102400, 131072, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
} // namespace

size_t FuzzMaxLength(const std::vector<std::vector<uint8_t>>& seeds)
{
    size_t largest = 0;
    for (const std::vector<uint8_t>& seed : seeds)
        largest = std::max(largest, seed.size());
    // A largest seed of 3000 bytes gives 6000; one of 1000, or no seeds at all, gives 4096.
    return std::max<size_t>(4096, 2 * largest);
}

bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // An empty input skips fwrite, and the result of fclose counts too because buffered bytes may
    // fail to reach the file only then.
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

bool WriteFuzzSeeds(const std::string& folder, const std::vector<std::vector<uint8_t>>& seeds)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        const std::string path = folder + "/seed-" + std::to_string(i);
        if (!WriteFuzzFile(path, seeds[i].data(), seeds[i].size()))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

void MutateFuzzInput(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    if (state == 0)
        state = 1;
    const int steps = 1 + int(NextRandom(state) % 4);
    for (int step = 0; step < steps; ++step)
    {
        // A deletion in an earlier step can empty the input, and the modulo below needs a nonzero
        // size.
        if (input.empty())
            input.push_back(uint8_t(NextRandom(state)));
        const size_t at = NextRandom(state) % input.size();
        switch (NextRandom(state) % 8)
        {
            case 0: input[at] ^= uint8_t(1u << (NextRandom(state) % 8)); break;
            case 1: input[at] = uint8_t(NextRandom(state)); break;
            case 2:
            {
                const uint32_t value = kBoundaryValues[NextRandom(state) % std::size(kBoundaryValues)];
                const bool bigEndian = NextRandom(state) & 1;
                // Big-endian 0x100 writes 00 00 01 00, little-endian 00 01 00 00; near the end
                // only the leading bytes that fit are written.
                for (size_t i = 0; i < 4 && at + i < input.size(); ++i)
                    input[at + i] = uint8_t(bigEndian ? value >> (24 - 8 * i) : value >> (8 * i));
                break;
            }
            case 3: input.resize(at + 1); break;
            case 4:
            {
                const size_t count = std::min<size_t>(input.size() - at, 1 + NextRandom(state) % 16);
                input.erase(input.begin() + long(at), input.begin() + long(at + count));
                break;
            }
            case 5:
                input.insert(input.begin() + long(at), 1 + NextRandom(state) % 8, uint8_t(NextRandom(state)));
                break;
            case 6:
            {
                // A range copied over another place: repeats structures such as table entries.
                const size_t from = NextRandom(state) % input.size();
                const size_t count =
                    std::min({input.size() - from, input.size() - at, size_t(1 + NextRandom(state) % 32)});
                // Copied out first because the source and target ranges may overlap.
                std::vector<uint8_t> range(input.begin() + long(from), input.begin() + long(from + count));
                std::copy(range.begin(), range.end(), input.begin() + long(at));
                break;
            }
            // The 22 choices are the literal's 21 characters and its terminating zero.
            default:
                // Text inputs: a character the readers treat specially.
                input[at] = uint8_t("\"\\{}[]:,/.0-9 \n\x80\xC0\xE0\xF0\xFF#"[NextRandom(state) % 22]);
                break;
        }
    }
    // Checked once after all steps, since insertions of up to 8 bytes each may pass the limit in
    // between.
    if (input.size() > maxLength)
        input.resize(maxLength);
}

// The defaults of the optional target functions; a target's own definition replaces them.
__attribute__((weak)) void KestoFuzzMutate(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    MutateFuzzInput(input, state, maxLength);
}

__attribute__((weak)) bool KestoFuzzReplayReached()
{
    return true;
}

const std::string& FuzzScratchFolder()
{
    static const std::string folder = [] {
        // In memory where the system offers it: file-based targets write a file per input.
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/kesto-fuzz-XXXXXX" : "/tmp/kesto-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place; on failure the shared /tmp is used, which the exit
        // handler must leave alone.
        std::string made = mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
        // A static copy, because `folder` is finished only after the handler is registered and so
        // is destroyed before the handler runs.
        static std::string removed = made;
        std::atexit([] {
            std::error_code error;
            if (removed != "/tmp")
                std::filesystem::remove_all(removed, error);
        });
        return made;
    }();
    return folder;
}

void SilenceFuzzConsole()
{
    static FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
}
