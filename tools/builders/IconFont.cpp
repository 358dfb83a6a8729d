/*
 * Draws single icons and lines of text from a font file into 8-bit coverage cells, centred and
 * scaled to fit inside a margin. The constructor reads the file and opens one FreeType face that
 * lasts as long as the object. Both drawing methods measure the ink at a first size and draw again
 * at a size worked out from it; a line goes through Lay for each attempt. They are const, yet they
 * change the face's size and glyph slot, so one object must not draw on two threads at once.
 */
#include "tools/builders/IconFont.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace builders
{
namespace
{
// What a reader of the error is to do about a missing font.
constexpr const char* kIconFontPackage = "fonts-font-awesome";

// Pads to at least four digits for the error texts: 0x41 becomes U+0041. Eight digits, the most a
// codepoint can give here, still fit in the buffer.
std::string Hex(char32_t codepoint)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}
} // namespace

const char* IconFontFile()
{
    // The path is a macro, so it is fixed at compile time.
    return KESTO_ICON_FONT_FILE;
}

IconFont::IconFont(const std::string& path) : m_Path(path)
{
    std::ifstream in(path, std::ios::binary);
    m_Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing file and an empty one both end up here, as neither yields a byte.
    if (m_Bytes.empty())
        throw std::runtime_error("the icon font " + path + " could not be read (the package " + kIconFontPackage +
                                 " brings it); the buttons' icons cannot be drawn");
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType could not be started to draw the icons of " + path);
    FT_Face face = nullptr;
    // FreeType reads from these bytes without copying them, so m_Bytes must stay unchanged until
    // the face is closed.
    if (FT_New_Memory_Face(library, m_Bytes.data(), static_cast<FT_Long>(m_Bytes.size()), 0, &face) != 0)
    {
        // The destructor does not run when a constructor throws, so the library is released by
        // hand.
        FT_Done_FreeType(library);
        throw std::runtime_error("the icon font " + path +
                                 " is no font FreeType reads; the buttons' icons cannot be drawn");
    }
    m_Library = library;
    m_Face = face;
}

IconFont::~IconFont()
{
    // The face goes first, because closing the library would free it as well.
    FT_Done_Face(static_cast<FT_Face>(m_Face));
    FT_Done_FreeType(static_cast<FT_Library>(m_Library));
}

IconCell IconFont::Draw(char32_t codepoint, int size, int margin) const
{
    if (size <= 2 * margin)
        throw std::invalid_argument("an icon cell needs room inside its margin");
    auto* face = static_cast<FT_Face>(m_Face);
    const FT_UInt glyph = FT_Get_Char_Index(face, codepoint);
    // Index 0 is the font's missing-glyph shape; an error is raised so that an empty box is not
    // drawn as the icon.
    if (glyph == 0)
        throw std::runtime_error("the icon font " + m_Path + " has no glyph for " + Hex(codepoint));
    // First at the cell's size to measure the glyph, then once more scaled so its larger side
    // fills the room inside the margin (icon glyphs are wider or taller than their em square).
    const int room = size - 2 * margin;
    int pixels = room;
    for (int pass = 0; pass < 2; ++pass)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0 ||
            FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            throw std::runtime_error("the icon " + Hex(codepoint) + " of " + m_Path + " could not be drawn");
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int larger = static_cast<int>(std::max(bitmap.width, bitmap.rows));
        // With size 64 and margin 4 the room is 56. A glyph 70 pixels wide at that size gives 56 *
        // 56 / 70 = 44, rounded down to stay within the room. A glyph without ink keeps the first
        // size and leaves the cell blank.
        if (pass == 0 && larger > 0)
            pixels = std::max(1, pixels * room / larger);
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    IconCell cell;
    cell.size = size;
    cell.coverage.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    // An odd pixel left over goes to the right and the bottom.
    const int left = (size - width) / 2;
    const int top = (size - rows) / 2;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int cx = left + x;
            const int cy = top + y;
            // Rounding and hinting can leave a glyph larger than planned, so what falls outside
            // the cell is cut off.
            if (cx < 0 || cy < 0 || cx >= size || cy >= size)
                continue;
            // Bitmap rows may be padded, so the source steps by pitch and not by width.
            cell.coverage[static_cast<size_t>(cy) * static_cast<size_t>(size) + cx] =
                bitmap.buffer[static_cast<size_t>(y) * static_cast<size_t>(std::abs(bitmap.pitch)) + x];
        }
    return cell;
}
namespace
{
// The glyphs of a line laid along its baseline at one pixel size: each one's coverage and place
// (its top-left pixel, y down from the baseline), and the box of all their ink.
struct LaidGlyph
{
    std::vector<uint8_t> coverage;
    int width = 0, rows = 0;
    int left = 0, top = 0;
};
struct LaidLine
{
    std::vector<LaidGlyph> glyphs;
    // The box starts inside out, so the first inked glyph replaces all four values. If x1 is still
    // not above x0 at the end, the line has no ink. x1 and y1 lie one past the last pixel.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
};

LaidLine Lay(FT_Face face, const std::u32string& text, int pixels, const std::string& path)
{
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
        throw std::runtime_error("the font " + path + " cannot be drawn at " + std::to_string(pixels) + " pixels");
    LaidLine line;
    long pen = 0;
    for (char32_t c : text)
    {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0)
            throw std::runtime_error("the font " + path + " has no glyph for " + Hex(c));
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            throw std::runtime_error("the glyph " + Hex(c) + " of " + path + " could not be drawn");
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        LaidGlyph glyph;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.left = static_cast<int>(pen) + face->glyph->bitmap_left;
        // FreeType counts bitmap_top upwards from the baseline and y runs down here, hence the
        // sign: 10 becomes -10.
        glyph.top = -face->glyph->bitmap_top;
        // The pixels are copied, tightly packed, because loading the next glyph overwrites the
        // face's only slot.
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.coverage.push_back(
                    bitmap.buffer[static_cast<size_t>(y) * static_cast<size_t>(std::abs(bitmap.pitch)) + x]);
        // A space has no ink and leaves the box alone, but still moves the pen below.
        if (glyph.width > 0 && glyph.rows > 0)
        {
            line.x0 = std::min(line.x0, glyph.left);
            line.y0 = std::min(line.y0, glyph.top);
            line.x1 = std::max(line.x1, glyph.left + glyph.width);
            line.y1 = std::max(line.y1, glyph.top + glyph.rows);
        }
        // The advance is in 64ths of a pixel: 640 >> 6 moves the pen by 10. No kerning is added.
        pen += face->glyph->advance.x >> 6;
        line.glyphs.push_back(std::move(glyph));
    }
    return line;
}
} // namespace

LineCell IconFont::DrawLine(const std::u32string& text, int width, int height, int margin) const
{
    if (width <= 2 * margin || height <= 2 * margin)
        throw std::invalid_argument("a line's box needs room inside its margin");
    auto* face = static_cast<FT_Face>(m_Face);
    const int roomWidth = width - 2 * margin;
    const int roomHeight = height - 2 * margin;
    // First at the room's height to measure the line's ink, then at the size that fits it in both
    // directions, smaller still while rounding leaves it a pixel too large.
    LaidLine line = Lay(face, text, roomHeight, m_Path);
    if (line.x1 <= line.x0)
        throw std::runtime_error("the text drawn with " + m_Path + " has no ink");
    // The tighter direction decides. With room for 112 × 32 and ink of 160 × 24 at size 32, the
    // factors are 0.7 and 1.33, so the size becomes 32 * 0.7 = 22, rounded down.
    int pixels = std::max(1, static_cast<int>(static_cast<float>(roomHeight) *
                                              std::min(static_cast<float>(roomWidth) / (line.x1 - line.x0),
                                                       static_cast<float>(roomHeight) / (line.y1 - line.y0))));
    // The work is all in the loop's header: lay the line, test it, and lay it again one pixel
    // smaller. It stops at size 1 even if the line is still too large, and the copy below then
    // clips it.
    for (line = Lay(face, text, pixels, m_Path);
         pixels > 1 && (line.x1 - line.x0 > roomWidth || line.y1 - line.y0 > roomHeight);
         line = Lay(face, text, --pixels, m_Path))
    {
    }
    LineCell cell;
    cell.width = width;
    cell.height = height;
    cell.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Subtracting x0 centres the ink and not the pen's start: for a width of 120, ink 110 wide and
    // x0 = 2, dx is 5 - 2 = 3, so the ink begins at 5.
    const int dx = (width - (line.x1 - line.x0)) / 2 - line.x0;
    const int dy = (height - (line.y1 - line.y0)) / 2 - line.y0;
    for (const LaidGlyph& glyph : line.glyphs)
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x)
            {
                const int cx = glyph.left + x + dx;
                const int cy = glyph.top + y + dy;
                if (cx < 0 || cy < 0 || cx >= width || cy >= height)
                    continue;
                uint8_t& out = cell.coverage[static_cast<size_t>(cy) * static_cast<size_t>(width) + cx];
                // Boxes of neighbouring glyphs can overlap; keeping the larger value stops the
                // empty corner of one from erasing the ink of another.
                out = std::max(out, glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + x]);
            }
    return cell;
}
} // namespace builders
