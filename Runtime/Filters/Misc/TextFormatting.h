#pragma once
// Rich-text markup: tags such as <b>, <i>, <color=...>, <size=...>, <material=...> and <quad ...>
// inside a UTF-16 text. GetFormatString scans a text once into a list of format changes (where a
// tag starts, how many characters it hides, what it changes); layout and glyph caching then
// apply the changes in order to a FormatStack and draw each character with its top format.
// Markup that is not well nested is rejected as a whole, so the text is drawn as it stands.
//
// Comparisons with tag and colour names use the low eight bits of each code unit with 'A'-'Z'
// folded to lower case; no scan reads past the end of the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Math/Color.h" // ColorRGBA32

enum TextFormatFlags
{
    kFormatBold = 1,
    kFormatItalic = 2,
    kFormatColor = 4,
    kFormatSize = 8,
    kFormatMaterial = 0x10,
    kFormatImage = 0x20,
    kFormatPop = 0x8000, // the change closes a tag
};

// The tag names in matching order; a tag's kind is its position here.
enum TextFormatTag
{
    kTagNone = -1,
    kTagBold = 0,
    kTagItalic,
    kTagColor,
    kTagSize,
    kTagMaterial,
    kTagImage, // "quad"
    kTagX,
    kTagY,
    kTagWidth,
    kTagHeight,
    kTagCount
};

// The part of a material's texture that a quad shows, in texture coordinates.
struct TextImageRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// One tag of a text.
struct TextFormatChange
{
    int32_t startPosition = 0; // index of the tag's '<'
    int32_t skipCount = 0;     // characters the tag occupies; they are not drawn
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;
    int32_t material = 0;
    TextImageRect imageRect;
    int32_t flags = 0; // TextFormatFlags
};

// One level of the format stack.
struct TextFormat
{
    int32_t style = 0; // kFormatBold | kFormatItalic
    ColorRGBA32 color;
    int32_t size = 0; // 0 = the base size
    int32_t material = 0;
};

// The formats in effect while a text is processed; the top one applies to the next character.
class FormatStack : public std::vector<TextFormat>
{
public:
    FormatStack(ColorRGBA32 color, int32_t size, int32_t style);

    // A closing change pops the top format; any other pushes a copy of the top with the
    // change's bold, italic, colour, size and material applied.
    void PushFormat(const TextFormatChange& change);
    const TextFormat& Current() const { return back(); }
};

// Scans text into changes; false (and no changes) when the markup is not well nested.
bool GetFormatString(std::u16string_view text, std::vector<TextFormatChange>& changes);
// True when every closing change closes the open tag of its kind and nothing stays open.
bool ValidateFormat(const std::vector<TextFormatChange>& changes);
// A colour from a tag value: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; white
// for anything else.
ColorRGBA32 ParseHTMLColor(const std::string& value);

// The scanning steps. Each takes the position by reference and leaves it where its scan ended.
//
// The tag whose '<' is at position: its kind (kTagNone when there is none, position unchanged),
// with position left on the '=', the space after "quad" or the '>' that ends the name.
int GetTag(std::u16string_view text, int& position, bool& closing);
// A "name=" at position within a quad tag: its kind with position left on the '=', or kTagNone.
int GetImageTag(std::u16string_view text, int& position);
// The value after the '=' at position, up to '>', a space when stopAtSpace, or the end; position
// is left on the stopping character. Matching single or double quotes around it are removed.
std::string GetParameter(std::u16string_view text, int& position, bool stopAtSpace);
// Reads a quad's parameters up to its '>' (or the end of the text) into change.
void ParseImageParameters(std::u16string_view text, int& position, TextFormatChange& change);
