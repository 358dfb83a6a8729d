// The vertical offset of dynamic glyphs is known before a font's first print, also for a font read
// from a scene file whose fields nothing marked dirty: it prints its glyphs where the same font set
// through the setters does.
#include <gtest/gtest.h>

#include "tests/zunda/DynamicFontWorld.h"
#include "tests/zunda/TestFonts.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using zunda::UIFont;

class ZundaFontOffset : public DynamicFontWorld
{
protected:
    static Printed PrintOf(UIFont* font, const char16_t* text)
    {
        Printed p;
        font->Print(U(text), Color32(255, 255, 255, 255), nullptr, p.verts, p.uvs, p.cols, false,
                    UIFont::SymbolStyle::None, UIFont::Alignment::Left, 0, false);
        return p;
    }
};

TEST_F(ZundaFontOffset, ALoadedFontPrintsWhereTheSameFontSetThroughItsSettersDoes)
{
    constexpr int kSize = 24;
    UIFont* edited = DynamicFont(kSize);
    ASSERT_NE(0.0f, edited->mDynamicFontOffset) << "the setters work the offset out";
    UIFont* loaded = LoadedDynamicFont(kSize);
    ASSERT_EQ(0.0f, loaded->mDynamicFontOffset);

    const Printed expected = PrintOf(edited, u"Hj");
    const Printed printed = PrintOf(loaded, u"Hj");
    EXPECT_EQ(edited->mDynamicFontOffset, loaded->mDynamicFontOffset);
    ASSERT_EQ(expected.Quads(), printed.Quads());
    ASSERT_EQ(2, printed.Quads());
    for (int v = 0; v < 4 * printed.Quads(); ++v)
    {
        SCOPED_TRACE(v);
        EXPECT_FLOAT_EQ((*expected.verts)[v].x, (*printed.verts)[v].x);
        EXPECT_FLOAT_EQ((*expected.verts)[v].y, (*printed.verts)[v].y);
    }
}
} // namespace
} // namespace zundatest
