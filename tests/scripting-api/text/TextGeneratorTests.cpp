// KestoEngine.TextGenerator over the engine's text layout: which changes of text and settings reuse
// the last layout, the warnings of fonts that are not dynamic, the element lists and counts, the
// "HI" layout of a dynamic font, errors after Dispose and for null lists; TextGenerationSettings'
// equality; GUIText's setters; a text asset's text and bytes.
#include <cmath>
#include <functional>

#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Mono/TextAsset.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/scripting-api/text/TextGeneratorTestWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
namespace K = KestoEngine;
using Settings = K::TextGenerationSettings;

class TextGeneratorTest : public TextGeneratorTestWorld
{
protected:
    // How many native layouts `f` ran.
    static int LayoutsDuring(const std::function<void()>& f)
    {
        const int before = K::TextGeneratorNativeLayoutCount();
        f();
        return K::TextGeneratorNativeLayoutCount() - before;
    }
};

TEST_F(TextGeneratorTest, ASecondPopulateRunsTheLayoutOnlyWhenTextOrComparedSettingsDiffer)
{
    K::Font* font = DynamicFont(16);
    const Settings base = SettingsFor(font);
    struct Case
    {
        const char* what;
        const char* text;
        std::function<void(Settings&)> change;
        int layouts; // by the second Populate
    };
    const Case cases[] = {
        {"same text and settings", "abc", [](Settings&) {}, 0},
        {"only generateOutOfBounds", "abc", [](Settings& s) { s.generateOutOfBounds = !s.generateOutOfBounds; }, 0},
        {"colour equal in 8 bits", "abc", [](Settings& s) { s.color.r = 1.5F; }, 0},
        {"line spacing one float up", "abc", [](Settings& s) { s.lineSpacing = std::nextafter(1.0F, 2.0F); }, 0},
        {"another text", "abd", [](Settings&) {}, 1},
        {"a null text", nullptr, [](Settings&) {}, 1},
        {"colour differing in 8 bits", "abc", [](Settings& s) { s.color.r = 0.99F; }, 1},
        {"font size", "abc", [](Settings& s) { s.fontSize = 21; }, 1},
        {"pivot", "abc", [](Settings& s) { s.pivot.y = 0.5F; }, 1},
        {"extents", "abc", [](Settings& s) { s.generationExtents.x = 201.0F; }, 1},
        {"anchor", "abc", [](Settings& s) { s.textAnchor = K::TextAnchor::MiddleCenter; }, 1},
        {"overflow", "abc", [](Settings& s) { s.horizontalOverflow = K::HorizontalWrapMode::Overflow; }, 1},
        {"font", "abc", [](Settings& s) { s.font = nullptr; }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        K::TextGenerator* g = K::TextGenerator::New();
        EXPECT_EQ(1, LayoutsDuring([&] { EXPECT_TRUE(g->Populate(Str("abc"), base)); }));
        Settings changed = base;
        c.change(changed);
        EXPECT_EQ(c.layouts, LayoutsDuring([&] { g->Populate(c.text ? Str(c.text) : nullptr, changed); }));
        g->Dispose();
    }
}

TEST_F(TextGeneratorTest, InvalidateAndPopulateAlwaysLayOutAgainAndAHitKeepsTheListsFilled)
{
    K::TextGenerator* g = K::TextGenerator::New();
    const Settings s = SettingsFor(DynamicFont(16));
    g->Populate(Str("ab"), s);
    auto* verts = g->get_verts();
    EXPECT_EQ(12, verts->get_Count());
    EXPECT_EQ(0, LayoutsDuring([&] { g->Populate(Str("ab"), s); }));
    EXPECT_TRUE(g->m_CachedVerts); // a hit leaves the copied list as it is
    EXPECT_EQ(1, LayoutsDuring([&] { g->PopulateAlways(Str("ab"), s); }));
    EXPECT_FALSE(g->m_CachedVerts);
    g->Invalidate();
    EXPECT_EQ(1, LayoutsDuring([&] { g->Populate(Str("ab"), s); }));
    g->Dispose();
}

TEST_F(TextGeneratorTest, FontsThatAreNotDynamicWarnAtEveryGenerationAndNeverOnAHit)
{
    LogCapture log;
    K::TextGenerator* g = K::TextGenerator::New();
    Settings s = SettingsFor(nullptr);
    s.resizeTextForBestFit = true;
    EXPECT_FALSE(g->Populate(Str("abc"), s)); // no font: nothing laid out
    EXPECT_EQ(1, LogCapture::Count("Font size and style overrides are only supported for dynamic fonts."));
    EXPECT_EQ(1, LogCapture::Count("BestFit is only suppoerted for dynamic fonts."));
    EXPECT_FALSE(g->Populate(Str("abc"), s));
    EXPECT_EQ(1, LogCapture::Count("Font size and style overrides are only supported for dynamic fonts."));
    g->PopulateAlways(Str("abc"), s);
    EXPECT_EQ(2, LogCapture::Count("Font size and style overrides are only supported for dynamic fonts."));
    EXPECT_EQ(2, LogCapture::Count("BestFit is only suppoerted for dynamic fonts."));
    // The settings as passed in are kept, so the hit compares against them, not the validated ones.
    EXPECT_EQ(20, g->m_LastSettings.fontSize);
    EXPECT_EQ(0, g->get_vertexCount());
    EXPECT_EQ(0, g->get_characterCount());
    EXPECT_EQ(0, g->get_lineCount());
    EXPECT_EQ(0, g->GetVerticesArray()->Length());

    // A dynamic font takes the overrides without a word.
    Settings dynamic = SettingsFor(DynamicFont(16));
    dynamic.fontStyle = K::FontStyle::Bold;
    g->Populate(Str("abc"), dynamic);
    EXPECT_EQ(2, LogCapture::Count("Font size and style overrides are only supported for dynamic fonts."));
    g->Dispose();
}

TEST_F(TextGeneratorTest, HiAtTwentyPixelsIsThreeQuadsThreeCharactersAndOneLineFromTheTop)
{
    // The font's own size equal to, below and above the size asked for: glyph rectangles are
    // measured from the ascent at the font's own size, and the layout moves them into the line.
    for (const int ownSize : {20, 16, 32})
    {
        SCOPED_TRACE(ownSize);
        K::TextGenerator* g = K::TextGenerator::New();
        ASSERT_TRUE(g->Populate(Str("HI"), SettingsFor(DynamicFont(ownSize))));
        EXPECT_EQ(12, g->get_vertexCount());
        EXPECT_EQ(3, g->get_characterCount());
        EXPECT_EQ(1, g->get_lineCount());
        EXPECT_EQ(2, g->get_characterCountVisible());
        auto* lines = g->get_lines();
        ASSERT_EQ(1, lines->get_Count());
        EXPECT_EQ(0, lines->get_Item(0).startCharIdx);
        const int lineHeight = lines->get_Item(0).height;
        EXPECT_GT(lineHeight, 20);
        auto* chars = g->get_characters();
        ASSERT_EQ(3, chars->get_Count());
        EXPECT_EQ(0.0F, chars->get_Item(0).cursorPos.x);
        EXPECT_EQ(0.0F, chars->get_Item(0).cursorPos.y) << "the line's top at the box's top";
        EXPECT_EQ(0.0F, chars->get_Item(2).cursorPos.y);
        EXPECT_GT(chars->get_Item(1).cursorPos.x, 0.0F);
        auto* verts = g->get_verts();
        ASSERT_EQ(12, verts->get_Count());
        // "H" stands inside its line: its top below the line's top, its foot above the line's end,
        // and its baseline where the face puts it at 20 pixels (DejaVu Sans: 19 below the top)
        // within the rounding of the glyph's padding.
        const float top = verts->get_Item(0).position.y;
        const float foot = verts->get_Item(3).position.y;
        EXPECT_LT(top, 0.0F);
        EXPECT_LT(foot, top);
        EXPECT_GT(foot, -static_cast<float>(lineHeight));
        EXPECT_NEAR(-19.0F, foot, 2.0F);
        const K::Rect extents = g->get_rectExtents();
        EXPECT_EQ(0.0F, extents.x());
        EXPECT_EQ(0.0F, extents.y());
        EXPECT_GT(extents.width(), 0.0F);
        g->Dispose();
    }
}

TEST_F(TextGeneratorTest, ElementListsAreCopiedOnFirstAccessAndCallerListsGrowOnlyWhenTooSmall)
{
    K::TextGenerator* g = K::TextGenerator::New();
    g->Populate(Str("abc"), SettingsFor(DynamicFont(16)));
    // The generator's own lists keep their arrays: the constructor made them large enough.
    auto* ownVerts = g->m_Verts->_items.Get();
    EXPECT_EQ(16, g->get_verts()->get_Count());
    EXPECT_EQ(ownVerts, g->m_Verts->_items.Get());
    EXPECT_EQ(3, g->get_characterCountVisible());

    auto* small = System::Collections::Generic::List<K::UICharInfo>::New();
    const int32_t version = small->_version;
    g->GetCharacters(small);
    EXPECT_EQ(4, small->get_Count());
    EXPECT_EQ(4, small->get_Capacity());
    EXPECT_EQ(version + 1, small->_version);
    auto* arrayBefore = small->_items.Get();
    g->Populate(Str("a"), SettingsFor(DynamicFont(16)));
    g->GetCharacters(small);
    EXPECT_EQ(2, small->get_Count());
    EXPECT_EQ(arrayBefore, small->_items.Get());

    const auto* copy = g->GetCharactersArray();
    ASSERT_EQ(2u, copy->Length());
    EXPECT_EQ(small->get_Item(1), copy->Data()[1]);
    g->Dispose();
}

TEST_F(TextGeneratorTest, CharacterCountVisibleOfEmptyAndUngeneratedTexts)
{
    K::TextGenerator* g = K::TextGenerator::New();
    EXPECT_EQ(0, g->get_characterCountVisible());
    g->Populate(Str(""), SettingsFor(DynamicFont(16)));
    EXPECT_EQ(0, g->get_characterCountVisible());
    // A box too low for one line, truncated: no character quad is written.
    Settings low = SettingsFor(DynamicFont(16));
    low.generationExtents = K::Vector2(200.0F, 1.0F);
    g->Populate(Str("abc"), low);
    EXPECT_LE(g->get_vertexCount(), 4);
    EXPECT_EQ(0, g->get_characterCountVisible());
    g->Dispose();
}

TEST_F(TextGeneratorTest, ConstructorCapacities)
{
    const struct
    {
        int32_t initial;
        int32_t verts, characters, lines;
    } cases[] = {{50, 204, 51, 20}, {0, 4, 1, 20}, {3, 16, 4, 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.initial);
        K::TextGenerator* g = K::TextGenerator::New(c.initial);
        EXPECT_EQ(c.verts, g->m_Verts->get_Capacity());
        EXPECT_EQ(c.characters, g->m_Characters->get_Capacity());
        EXPECT_EQ(c.lines, g->m_Lines->get_Capacity());
        EXPECT_EQ(0, g->m_Verts->get_Count());
        g->Dispose();
    }
}

TEST_F(TextGeneratorTest, ErrorsAfterDisposeAndForNullLists)
{
    K::TextGenerator* g = K::TextGenerator::New();
    const Raised nullList{"System.ArgumentException", "The results list cannot be null"};
    EXPECT_EQ(nullList, CatchScriptException([&] { g->GetVertices(nullptr); }));
    EXPECT_EQ(nullList, CatchScriptException([&] { g->GetCharacters(nullptr); }));
    EXPECT_EQ(nullList, CatchScriptException([&] { g->GetLines(nullptr); }));

    g->Dispose();
    g->Dispose(); // nothing left to free
    EXPECT_EQ(0, g->m_Ptr);
    const Raised getRef{"System.NullReferenceException", "GetRef"};
    const std::function<void()> calls[] = {
        [&] { g->PopulateAlways(Str("a"), SettingsFor(nullptr)); },
        [&] { g->get_vertexCount(); },
        [&] { g->get_rectExtents(); },
        [&] { g->get_verts(); },
        [&] { g->GetLinesArray(); },
        [&] { g->get_fontSizeUsedForBestFit(); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(getRef, CatchScriptException(call));
}

TEST_F(TextGeneratorTest, PreferredSizesLayOutWithoutWrappingAndReuseTheLayout)
{
    K::TextGenerator* g = K::TextGenerator::New();
    Settings s = SettingsFor(DynamicFont(16));
    s.generationExtents = K::Vector2(10.0F, 10.0F); // far too small for the text
    const float width = g->GetPreferredWidth(Str("some words here"), s);
    EXPECT_GT(width, 10.0F);
    EXPECT_EQ(1, g->get_lineCount());
    EXPECT_EQ(K::HorizontalWrapMode::Wrap, s.horizontalOverflow);
    EXPECT_EQ(0, LayoutsDuring([&] { EXPECT_EQ(width, g->GetPreferredWidth(Str("some words here"), s)); }));
    // Height keeps horizontal wrapping: the words go on lines of their own.
    const float height = g->GetPreferredHeight(Str("some words here"), s);
    EXPECT_GT(g->get_lineCount(), 1);
    EXPECT_GT(height, 10.0F);
    g->Dispose();
}

TEST_F(TextGeneratorTest, SettingsEqualityTestsEveryComparedFieldAndIgnoresOutOfBounds)
{
    Settings a{};
    a.color = K::Color(0.5F, 0.5F, 0.5F, 1.0F);
    a.lineSpacing = 1.0F;
    a.scaleFactor = 1.0F;
    struct Case
    {
        const char* what;
        std::function<void(Settings&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"nothing", [](Settings&) {}, true},
        {"generateOutOfBounds", [](Settings& s) { s.generateOutOfBounds = true; }, true},
        {"scale factor within approximation", [](Settings& s) { s.scaleFactor = std::nextafter(1.0F, 2.0F); }, true},
        {"scale factor", [](Settings& s) { s.scaleFactor = 2.0F; }, false},
        {"richText", [](Settings& s) { s.richText = true; }, false},
        {"resizeTextMinSize", [](Settings& s) { s.resizeTextMinSize = 1; }, false},
        {"resizeTextMaxSize", [](Settings& s) { s.resizeTextMaxSize = 1; }, false},
        {"resizeTextForBestFit", [](Settings& s) { s.resizeTextForBestFit = true; }, false},
        {"updateBounds", [](Settings& s) { s.updateBounds = true; }, false},
        {"fontStyle", [](Settings& s) { s.fontStyle = K::FontStyle::Italic; }, false},
        {"verticalOverflow", [](Settings& s) { s.verticalOverflow = K::VerticalWrapMode::Overflow; }, false},
        {"alpha in 8 bits", [](Settings& s) { s.color.a = 0.99F; }, false},
        {"pivot x", [](Settings& s) { s.pivot.x = 0.5F; }, false},
        {"a font", [this](Settings& s) { s.font = DynamicFont(16); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Settings b = a;
        c.change(b);
        EXPECT_EQ(c.equal, a.Equals(b));
        EXPECT_EQ(c.equal, b.Equals(a));
    }
}

TEST_F(TextGeneratorTest, GUITextSettersStoreTheirValuesInTheComponent)
{
    auto* text = static_cast<::GUIText*>(Object::Produce(ClassID(GUIText)));
    m_Fonts.Keep(text);
    auto* handle = HandleOf<K::GUIText>(text);
    ASSERT_NE(nullptr, handle);
    handle->set_text(Str("Zürich"));
    handle->set_alignment(K::TextAlignment::Right);
    handle->set_anchor(K::TextAnchor::LowerCenter);
    EXPECT_EQ("Zürich", text->GetText());
    EXPECT_EQ(2, text->GetAlignment());
    EXPECT_EQ(7, text->GetAnchor());
}
TEST_F(TextGeneratorTest, ATextAssetReadsItsTextUpToTheFirstZeroByteAndAllItsBytes)
{
    auto* asset = static_cast<::TextAsset*>(Object::Produce(ClassID(TextAsset)));
    m_Fonts.Keep(asset);
    asset->SetScriptDontDirty(std::string("ab\0cd", 5));
    auto* handle = HandleOf<K::TextAsset>(asset);
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ("ab", Utf8(handle->get_text()));
    const auto* bytes = handle->get_bytes();
    ASSERT_EQ(5u, bytes->Length());
    EXPECT_EQ('d', bytes->Data()[4]);
}
} // namespace
