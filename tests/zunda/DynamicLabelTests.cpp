// A toolkit font over a dynamic engine font (DejaVu Sans bytes, no font folders): printing places
// each glyph as FreeType measures it, and a rebuild of the glyph texture while the font asks for
// characters reaches the labels that show it. Expected metrics come from FreeType in the test.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/text/Font.h"
#include "tests/zunda/DynamicFontWorld.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::Vector2;
using zunda::UIFont;
using zunda::UILabel;

// FreeType's own measures of one glyph at a size, without hinting, as the engine renders it.
struct Measured
{
    int width = 0, rows = 0, left = 0;
    float advance = 0;
};
Measured Measure(char32_t code, int size)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Measured m;
    FT_Init_FreeType(&library);
    if (FT_New_Face(library, kDejaVuSans, 0, &face) == 0)
    {
        FT_Set_Char_Size(face, 0, size * 64, 72, 72);
        FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_HINTING);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        m.width = static_cast<int>(face->glyph->bitmap.width);
        m.rows = static_cast<int>(face->glyph->bitmap.rows);
        m.left = face->glyph->bitmap_left;
        // The engine keeps whole-pixel advances: the unhinted advance rounded.
        m.advance = std::floor(static_cast<float>(face->glyph->metrics.horiAdvance) / 64.0f + 0.5f);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return m;
}

using ZundaDynamicFont = DynamicFontWorld;

TEST_F(ZundaDynamicFont, PrintingPlacesEachGlyphAsFreeTypeMeasuresIt)
{
    UIFont* font = DynamicFont(16);
    ASSERT_TRUE(font->get_isDynamic());
    const Measured h = Measure(U'H', 16), i = Measure(U'I', 16);
    ASSERT_GT(h.width, 0);

    const Vector2 size = font->CalculatePrintedSize(U(u"HI"), true, UIFont::SymbolStyle::None);
    EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(h.advance) + static_cast<int>(i.advance)) / 16, size.x);
    EXPECT_FLOAT_EQ(1.0f, size.y);

    Printed p;
    font->Print(U(u"HI"), Color32(255, 255, 255, 255), nullptr, p.verts, p.uvs, p.cols, true, UIFont::SymbolStyle::None,
                UIFont::Alignment::Left, 0, false);
    ASSERT_EQ(2, p.Quads());
    const Measured* glyphs[2] = {&h, &i};
    for (int q = 0; q < 2; ++q)
    {
        SCOPED_TRACE(q);
        // Corners: (right, a), (left, a), (left, b), (right, b).
        const float left = (*p.verts)[4 * q + 1].x, right = (*p.verts)[4 * q].x;
        const float a = (*p.verts)[4 * q].y, b = (*p.verts)[4 * q + 2].y;
        EXPECT_NEAR(glyphs[q]->width / 16.0f, right - left, 1e-5f);
        EXPECT_NEAR(glyphs[q]->rows / 16.0f, std::fabs(a - b), 1e-5f);
        for (int k = 0; k < 4; ++k)
        {
            const Vector2 uv = (*p.uvs)[4 * q + k];
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << k;
        }
    }
    // The pen moves by the truncated advance of 'H'.
    EXPECT_NEAR((static_cast<int>(h.advance) + i.left - h.left) / 16.0f, (*p.verts)[5].x - (*p.verts)[1].x, 1e-5f);
}

TEST_F(ZundaDynamicFont, ARebuiltGlyphTextureReachesTheLabelsOfTheFont)
{
    UIFont* font = DynamicFont(64);
    UILabel* label = NewObject("label")->AddComponent<UILabel>();
    label->set_font(font);
    label->set_text(U(u"a"));
    label->get_processedText();
    ASSERT_FALSE(label->get_hasChanged());
    // Far more large glyphs than the 256 x 256 cache texture holds: it is rebuilt.
    font->CalculatePrintedSize(U(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), false,
                               UIFont::SymbolStyle::None);
    EXPECT_TRUE(label->get_hasChanged());
    EXPECT_EQ(nullptr, font->get_dynamicFont()->get_textureRebuildCallback()) << "set only while asking";
}
} // namespace
} // namespace zundatest
