// Fuzz target: the engine's rich-text markup (<b>, <i>, <color=...>, <size=...>, <material=...>,
// <quad ...>) scanned into format changes, checked and applied to a format stack as layout does.
// Even bytes of the input give the low byte of a code unit and odd ones its high byte, so tags in
// plain ASCII and units beyond eight bits both appear. Whatever the text, an accepted list is well
// nested, its tags lie within the text in order, and the stack never empties below its base.
#include <string>
#include <vector>

#include "Runtime/Filters/Misc/TextFormatting.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
size_t g_Accepted = 0; // inputs whose markup was accepted with at least one tag
}

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    std::vector<TextFormatChange> changes;
    if (!GetFormatString(text, changes))
    {
        if (!changes.empty())
            __builtin_trap(); // refused markup leaves no changes
        return;
    }
    if (!ValidateFormat(changes))
        __builtin_trap(); // an accepted list is well nested
    g_Accepted += changes.empty() ? 0 : 1;
    FormatStack stack(ColorRGBA32(255, 255, 255, 255), 12, 0);
    int32_t end = 0;
    for (const TextFormatChange& change : changes)
    {
        if (change.startPosition < 0 || change.skipCount < 0 ||
            size_t(change.startPosition) + size_t(change.skipCount) > text.size())
            __builtin_trap(); // each tag within the text
        // Tags in order; a quad's own close (hiding nothing) repeats its start.
        if (change.skipCount > 0)
        {
            if (change.startPosition < end)
                __builtin_trap();
            end = change.startPosition + change.skipCount;
        }
        stack.PushFormat(change);
        if (stack.empty())
            __builtin_trap();
    }
    // A value as a colour tag hands it over, however long or odd.
    std::string value;
    for (size_t i = 0; i < size && i < 16; ++i)
        value.push_back(char(data[i]));
    ParseHTMLColor(value);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const char* const texts[] = {
        "<b>bold</b> and <i>italic</i>",
        "<color=#ff8000>orange</color><color=red>red</color><color=#12345678>x</color>",
        "<size=24>big <b><i>both</i></b></size>",
        "<material=2>m</material> <quad material=1 size=20 x=0.1 y=0.2 width=0.5 height=0.5>",
        "<quad size=16 x='0' y=\"0\" width=1 height=1> after",
        "<b>not closed <i>wrong</b></i>",
        "plain text without tags < > </>",
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* text : texts)
    {
        std::vector<uint8_t> seed;
        for (const char* c = text; *c != 0; ++c)
        {
            seed.push_back(uint8_t(*c));
            seed.push_back(0);
        }
        seeds.push_back(seed);
    }
    // Units beyond eight bits that fold to tag letters ('b' + 0x100).
    seeds.push_back({'<', 0, 'b', 1, '>', 0, 'x', 0, '<', 0, '/', 0, 'b', 0, '>', 0});
    return seeds;
}

bool KestoFuzzReplayReached()
{
    return g_Accepted > 0;
}
