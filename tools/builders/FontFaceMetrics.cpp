/*
 * Opens the font's own bytes as a FreeType face, reads its ascender and line height at the wanted
 * size and closes everything again; a failing step leaves the font as it was.
 */
#include "tools/builders/FontFaceMetrics.h"

#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/Filters/Misc/Font.h"

namespace builders
{
void SetFaceMetrics(Font& font, int size)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    FT_Face face = nullptr;
    const std::vector<UInt8>& bytes = font.GetFontData();
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0)
        {
            // FreeType gives these in 64ths of a pixel: 832 / 64 = 13.
            font.SetAscent(static_cast<float>(face->size->metrics.ascender) / 64.0f);
            font.SetLineSpacing(static_cast<float>(face->size->metrics.height) / 64.0f);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}
} // namespace builders
