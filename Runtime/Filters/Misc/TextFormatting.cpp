/*
 * Turns rich-text markup into an ordered list of format changes and applies such changes to a
 * stack of formats. GetFormatString drives the scan: GetTag recognises a tag at a '<',
 * GetParameter or ParseImageParameters reads its values, and ValidateFormat has the last word on
 * the whole list. The steps pass one position along by reference, each starting on the character
 * where the one before stopped, so their order matters. FormatStack then replays a list in order,
 * one push or pop per change.
 */
#include "Runtime/Filters/Misc/TextFormatting.h"

#include <climits>

#include "Runtime/Utilities/Word.h" // HexStringToBytes, SimpleStringToFloat

namespace
{
// Indexed by TextFormatTag, as is kTagFlags below, so a new kind needs its entry at the same place
// in the enum and in both tables. The names are lower case because a comparison folds only the
// text's side.
const char* const kTagNames[kTagCount] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
// The flag each tag kind sets; the quad parameters set none of their own.
const int32_t kTagFlags[kTagCount] = {
    kFormatBold, kFormatItalic, kFormatColor, kFormatSize, kFormatMaterial, kFormatImage, 0, 0, 0, 0};

struct NamedColor
{
    const char* name;
    uint32_t rgba; // 0xRRGGBBAA
};
// Tried in this order; the first equal name wins.
const NamedColor kNamedColors[] = {
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},    {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},  {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},   {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},     {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},     {"olive", 0x808000ff},   {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},      {"magenta", 0xff00ffff},
};

const ColorRGBA32 kWhite(255, 255, 255, 255);

char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The low eight bits of a code unit, as markup compares and collects them.
char LowByte(char16_t unit)
{
    // Names and collected values go through here, while '<', '=', '>' and the space are compared
    // as full units. The unit 0x0142 gives 0x42, 'B', and so matches the tag name "b".
    return static_cast<char>(unit & 0xff);
}

// Whether text continues at position with name (lower case), folding case.
bool ContinuesWith(std::u16string_view text, int position, const char* name)
{
    for (int i = 0; name[i] != '\0'; ++i)
    {
        const size_t at = static_cast<size_t>(position) + i;
        if (at >= text.size() || Folded(LowByte(text[at])) != name[i])
            return false;
    }
    return true;
}

// The end of name is tested before the characters are compared, so a longer value stops there:
// "redd" fails at i = 3. The last test catches a shorter one: "re" ends with name[2] still 'd'.
bool EqualsFolded(const std::string& value, const char* name)
{
    size_t i = 0;
    for (; i < value.size(); ++i)
        if (name[i] == '\0' || Folded(value[i]) != name[i])
            return false;
    return name[i] == '\0';
}

// The leading whole number of a tag value (optional sign, digits), 0 when there is none;
// values beyond the 32-bit range stop at its ends.
int32_t LeadingWholeNumber(const std::string& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    int64_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
    {
        number = number * 10 + (value[i] - '0');
        // Capping after each digit keeps the 64-bit product from overflowing however long the
        // value is. The cap lies one above INT_MAX so that "-2147483648" still reaches INT_MIN; a
        // positive value loses the extra one below.
        if (number > int64_t(INT_MAX) + 1)
            number = int64_t(INT_MAX) + 1;
    }
    if (negative)
        number = -number;
    if (number > INT_MAX)
        number = INT_MAX;
    return static_cast<int32_t>(number);
}

// A quad parameter read as a decimal float; target keeps its value when there is no number.
void ReadFloat(const std::string& value, float& target)
{
    int consumed = 0;
    const float number = SimpleStringToFloat(value.c_str(), &consumed);
    // Whatever the conversion consumed, the character after an optional sign must be a digit or a
    // dot: ".5" and "-2" are taken, while width=abc leaves the default width of 1.
    const size_t digitAt = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    const bool startsWithNumber = consumed > 0 && digitAt < value.size() &&
                                  ((value[digitAt] >= '0' && value[digitAt] <= '9') || value[digitAt] == '.');
    if (startsWithNumber)
        target = number;
}
} // namespace

FormatStack::FormatStack(ColorRGBA32 color, int32_t size, int32_t style)
{
    TextFormat format;
    format.style = style;
    format.color = color;
    format.size = size;
    format.material = 0;
    push_back(format);
}

void FormatStack::PushFormat(const TextFormatChange& change)
{
    if (change.flags & kFormatPop)
    {
        // Validated markup never closes more than it opened; the base format stays even when a
        // caller hands in changes that were not validated, so Current() always has a format.
        if (size() > 1)
            pop_back();
        return;
    }
    // Starting from a copy of the top lets nested tags add up: <i> inside <b> gives a level with
    // both style bits, and its pop brings back bold alone. A quad's image flag alters no field
    // here, yet the quad still pushes a level for its closing change to pop.
    TextFormat format = back();
    if (change.flags & kFormatBold)
        format.style |= kFormatBold;
    if (change.flags & kFormatItalic)
        format.style |= kFormatItalic;
    if (change.flags & kFormatColor)
        format.color = change.color;
    if (change.flags & kFormatSize)
        format.size = change.size;
    if (change.flags & kFormatMaterial)
        format.material = change.material;
    push_back(format);
}

int GetTag(std::u16string_view text, int& position, bool& closing)
{
    const int length = static_cast<int>(text.size());
    if (position < 0 || position + 1 >= length || text[position] != u'<')
        return kTagNone;
    closing = text[position + 1] == u'/';
    const int nameAt = position + (closing ? 2 : 1);
    for (int kind = 0; kind < kTagCount; ++kind)
    {
        if (!ContinuesWith(text, nameAt, kTagNames[kind]))
            continue;
        const int after = nameAt + static_cast<int>(std::char_traits<char>::length(kTagNames[kind]));
        if (after >= length)
            continue;
        const char16_t next = text[after];
        // The character after the name decides, so "<bold>" is not taken for "b". A closing tag
        // needs its '>' at once, and only an opening quad may go on with a space. For "<size=20>"
        // at 0 the position becomes 5, the '='.
        if (next == u'>' || (!closing && next == u'=') || (!closing && kind == kTagImage && next == u' '))
        {
            position = after;
            return kind;
        }
    }
    return kTagNone;
}

int GetImageTag(std::u16string_view text, int& position)
{
    const int length = static_cast<int>(text.size());
    for (int kind = 0; kind < kTagCount; ++kind)
    {
        if (!ContinuesWith(text, position, kTagNames[kind]))
            continue;
        const int after = position + static_cast<int>(std::char_traits<char>::length(kTagNames[kind]));
        if (after < length && text[after] == u'=')
        {
            position = after;
            return kind;
        }
    }
    return kTagNone;
}

std::string GetParameter(std::u16string_view text, int& position, bool stopAtSpace)
{
    std::string value;
    const int length = static_cast<int>(text.size());
    // Without a '=' the value is empty and the position stays, so "<color>" yields white and
    // "<size>" yields 0.
    if (position >= length || text[position] != u'=')
        return value;
    for (++position; position < length; ++position)
    {
        const char16_t unit = text[position];
        if (unit == u'>' || (stopAtSpace && unit == u' '))
            break;
        value.push_back(LowByte(unit));
    }
    // At least three characters are required, so a bare pair of quotes stays as it is.
    if (value.size() >= 3 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
        value = value.substr(1, value.size() - 2);
    return value;
}

ColorRGBA32 ParseHTMLColor(const std::string& value)
{
    ColorRGBA32 color = kWhite;
    if (!value.empty() && value[0] == '#')
    {
        // The digits after '#', each doubled in the short forms ("f80" reads as "ff8800").
        std::string digits;
        if (value.size() == 4 || value.size() == 5)
        {
            for (size_t i = 1; i < value.size(); ++i)
                digits.append(2, value[i]);
        }
        else if (value.size() == 7 || value.size() == 9)
            digits.assign(value, 1, std::string::npos);
        // One byte is written per digit pair, starting at r, so the four channels must lie next to
        // each other in memory. "#f80" writes ff, 88 and 00 and leaves alpha at 255.
        if (!digits.empty())
            HexStringToBytes(digits.c_str(), digits.size() / 2, &color.r);
        return color;
    }
    for (const NamedColor& named : kNamedColors)
        if (EqualsFolded(value, named.name))
            return ColorRGBA32(uint8_t(named.rgba >> 24), uint8_t(named.rgba >> 16), uint8_t(named.rgba >> 8),
                               uint8_t(named.rgba));
    return color;
}

void ParseImageParameters(std::u16string_view text, int& position, TextFormatChange& change)
{
    const int length = static_cast<int>(text.size());
    while (position < length && text[position] != u'>')
    {
        // A name is tried at each character, so spaces and unknown words are stepped over one by
        // one. In "<quad size=20 width=2>" the scan starts on the space at 5, finds "size" at 6,
        // reads "20" and stops on the space at 13.
        const int kind = GetImageTag(text, position);
        switch (kind)
        {
            case kTagNone:
            case kTagBold:
            case kTagItalic:
            case kTagImage:
                // No parameter here, or one whose value means nothing in a quad: go on from the
                // next character (GetImageTag left a found name's position on its '=').
                ++position;
                continue;
            default: break;
        }
        const std::string value = GetParameter(text, position, true);
        switch (kind)
        {
            case kTagColor:
                change.flags |= kFormatColor;
                change.color = ParseHTMLColor(value);
                break;
            case kTagSize:
                change.flags |= kFormatSize;
                change.size = LeadingWholeNumber(value);
                break;
            case kTagMaterial:
                change.flags |= kFormatMaterial;
                change.material = LeadingWholeNumber(value);
                break;
            case kTagX: ReadFloat(value, change.imageRect.x); break;
            case kTagY: ReadFloat(value, change.imageRect.y); break;
            case kTagWidth: ReadFloat(value, change.imageRect.width); break;
            case kTagHeight: ReadFloat(value, change.imageRect.height); break;
            default: break;
        }
        // GetParameter stepped over the '=' and stopped on a space, the '>' or the end.
    }
}

bool GetFormatString(std::u16string_view text, std::vector<TextFormatChange>& changes)
{
    changes.clear();
    const int length = static_cast<int>(text.size());
    int position = 0;
    while (position < length)
    {
        const int start = position;
        bool closing = false;
        const int kind = GetTag(text, position, closing);
        if (kind == kTagNone)
        {
            ++position;
            continue;
        }
        TextFormatChange change;
        // The tags x, y, width and height keep this bare pop when they stand outside a quad.
        // Without the pop bit it is 0, a value no open tag has, so ValidateFormat refuses the
        // text.
        change.flags = kFormatPop;
        if (kind <= kTagImage)
            change.flags = kTagFlags[kind] | (closing ? kFormatPop : 0);
        if (!closing)
        {
            switch (kind)
            {
                case kTagColor: change.color = ParseHTMLColor(GetParameter(text, position, false)); break;
                case kTagSize: change.size = LeadingWholeNumber(GetParameter(text, position, false)); break;
                case kTagMaterial: change.material = LeadingWholeNumber(GetParameter(text, position, false)); break;
                case kTagImage: ParseImageParameters(text, position, change); break;
                default: break;
            }
        }
        change.startPosition = start;
        // A tag left open at the end of the text stops there: its hidden characters never run
        // past the last one.
        const int last = position < length ? position : length - 1;
        // For "<b>" at 0, last is 2 and the count 3. For an unfinished "<size=20" the position is
        // 8, last is 7 and the count 8.
        change.skipCount = last - start + 1;
        changes.push_back(change);
        if (kind == kTagImage)
        {
            // A quad closes itself.
            TextFormatChange close = change;
            // The copy keeps the flags that the parameters added, since ValidateFormat compares
            // them whole: a quad with a size opens as 0x28 and closes as 0x8028. Its skipCount is
            // 0 because the opening change already counts the tag's characters.
            close.flags |= kFormatPop;
            close.skipCount = 0;
            changes.push_back(close);
        }
        position += 1;
    }
    if (!ValidateFormat(changes))
    {
        changes.clear();
        return false;
    }
    return true;
}

bool ValidateFormat(const std::vector<TextFormatChange>& changes)
{
    // Holds the flags of the tags still open, innermost last. "<b><i></b></i>" fails at "</b>",
    // where italic (2) is on top instead of bold (1).
    std::vector<int32_t> open;
    for (const TextFormatChange& change : changes)
    {
        if ((change.flags & kFormatPop) == 0)
        {
            open.push_back(change.flags);
            continue;
        }
        if (open.empty() || open.back() != (change.flags & ~kFormatPop))
            return false;
        open.pop_back();
    }
    return open.empty();
}
