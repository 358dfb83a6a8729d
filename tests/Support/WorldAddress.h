#pragma once
// The loopback address of a test program's world. The game and chat servers listen on the game's
// fixed ports (16230, 9700), so two programs side by side may share no address: each program
// takes one of 127.0.0.0/8 of its own, made from its process id (no two live processes share one),
// and names it in the environment (KESTO_WORLD_ADDRESS), so that the children it starts (a player
// of the same program, a content server) find their parent's world. The test main takes it at the
// program's start, before any child. The player learns it through its "GameServerHost" setting.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testworld
{
constexpr const char* kAddressVariable = "KESTO_WORLD_ADDRESS";
// The setting of the app's "Info.json" that names the game and chat servers' host.
constexpr const char* kHostSetting = "GameServerHost";
// A program may hold this many worlds of its own side by side.
constexpr unsigned kWorldsPerProgram = 4;

// The address numbered `n` of 127.0.0.0/8 (n below 2^24): 127.(n >> 16).(n >> 8).n.
inline std::string AddressNumbered(unsigned n)
{
    char text[16];
    std::snprintf(text, sizeof text, "127.%u.%u.%u", (n >> 16) & 255u, (n >> 8) & 255u, n & 255u);
    return text;
}

// The number of a dotted address of 127.0.0.0/8, or 0 when the text is none.
inline unsigned NumberOf(const std::string& address)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    char end = 0;
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) != 4 || a != 127 || b > 255 || c > 255 ||
        d > 255)
        return 0;
    return b << 16 | c << 8 | d;
}

// The program's world `k` (0 to kWorldsPerProgram - 1): the environment's address for the first,
// the ones after it for the others. Process ids stay below 2^22, so the numbers of two programs'
// worlds never meet, and none is 127.0.0.1 (number 1), which a person's own tools may hold.
inline std::string Address(unsigned k = 0)
{
    static const unsigned first = [] {
        const char* given = std::getenv(kAddressVariable);
        if (given != nullptr && NumberOf(given) != 0)
            return NumberOf(given);
        const unsigned n = (static_cast<unsigned>(::getpid()) % (1u << 22)) * kWorldsPerProgram;
        ::setenv(kAddressVariable, AddressNumbered(n).c_str(), 1);
        return n;
    }();
    return AddressNumbered(first + k % kWorldsPerProgram);
}
} // namespace testworld
