// Fuzz target: UTF-8 to UTF-16 conversion (lenient and strict, whole and in small target
// pieces) and back. Sound text converts back to the same bytes.
#include <string>
#include <vector>

#include "Runtime/Utilities/UTF8.h"
#include "fuzz/Common/FuzzTarget.h"

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<UTF16> units;
    const bool ok = ConvertUTF8toUTF16(text, units);

    // The core converter, strict, into a target a few units long at a time.
    const UTF8* source = data;
    const UTF8* const sourceEnd = data + size;
    std::vector<UTF16> strict;
    for (int round = 0; round < 100000 && source < sourceEnd; ++round)
    {
        UTF16 piece[3];
        UTF16* target = piece;
        const ConversionResult result = ConvertUTF8toUTF16(&source, sourceEnd, &target, piece + 3, strictConversion);
        strict.insert(strict.end(), piece, target);
        if (result == sourceIllegal || result == sourceExhausted)
            break;
    }

    std::vector<char> back(units.size() * 4 + 1);
    int written = 0;
    if (ConvertUTF16toUTF8(units.data(), int(units.size()), back.data(), written) && ok && source == sourceEnd &&
        std::string(back.data(), size_t(written)) != text)
        __builtin_trap(); // valid text that did not survive the round trip
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const char* const texts[] = {"plain ascii",      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                                 "\xED\xA0\x80",     "\xC0\xAF",
                                 "\xF4\x90\x80\x80", "cut \xE2\x82"};
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* text : texts)
        seeds.emplace_back(text, text + std::string(text).size());
    return seeds;
}
