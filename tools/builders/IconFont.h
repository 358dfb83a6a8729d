#pragma once
// Icons drawn from an icon font at content-build time: each glyph rasterized by FreeType into a
// square cell of coverage values, so a generated atlas can carry real pictograms (a letter, a
// cog, a house) on its buttons instead of flat panels. The font is Debian's Font Awesome
// (fonts-font-awesome), whose path the build finds when it is configured.
#include <cstdint>
#include <string>
#include <vector>

namespace builders
{
// The icon font's file as the build found it.
const char* IconFontFile();

// One glyph's coverage in a square cell: `size` rows of `size` values (0 clear .. 255 covered),
// rows top-down.
struct IconCell
{
    int size = 0;
    std::vector<uint8_t> coverage;

    uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * static_cast<size_t>(size) + x]; }
};

// A line of text's coverage in a `width` by `height` box, rows top-down.
struct LineCell
{
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;

    uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// An icon font opened from its file (any font file: a text face draws words for a picture). Opening a file that is
// missing or is no font throws std::runtime_error naming the file and the package that brings it.
class IconFont
{
public:
    explicit IconFont(const std::string& path = IconFontFile());
    ~IconFont();
    IconFont(const IconFont&) = delete;
    IconFont& operator=(const IconFont&) = delete;

    const std::string& Path() const { return m_Path; }
    // The glyph of `codepoint` scaled to fit a `size`-pixel cell less `margin` pixels on every
    // side, centred in it. A codepoint the font has no glyph for throws std::runtime_error.
    IconCell Draw(char32_t codepoint, int size, int margin) const;
    // `text` on one line at the largest size whose ink fits a `width` by `height` box less
    // `margin` pixels on every side, centred in it. A character the font has no glyph for throws
    // std::runtime_error, as does a text with no ink.
    LineCell DrawLine(const std::u32string& text, int width, int height, int margin) const;

private:
    std::string m_Path;
    std::vector<uint8_t> m_Bytes; // FreeType reads the face from these while it is open
    void* m_Library = nullptr;    // FT_Library
    void* m_Face = nullptr;       // FT_Face
};
} // namespace builders
