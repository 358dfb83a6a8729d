// Fuzz target: key names as settings files give them. A name maps to a code and back to the same
// name; a code taken from the input (any int) names a key or nothing.
#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Input/KeyNames.h"
#include "fuzz/Common/FuzzTarget.h"

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    SetupKeyNameMapping();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const int code = StringToKey(name);
    if (code != 0 && KeyToString(code) != name)
        __builtin_trap(); // a name that does not come back from its code
    int raw = 0;
    std::memcpy(&raw, data, std::min<size_t>(size, sizeof raw));
    const std::string named = KeyToString(raw);
    if (!named.empty() && StringToKey(named) != raw)
        __builtin_trap();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (int code : {8, 32, 48, 97, 273, 282, 304, int(kMouseButton0), int(kJoystickButton0), 349, kKeyCodeCount - 1})
    {
        const std::string name = KeyToString(code);
        seeds.emplace_back(name.begin(), name.end());
    }
    return seeds;
}
