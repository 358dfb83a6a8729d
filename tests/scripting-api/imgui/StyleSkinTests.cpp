// Styles, their borrowed states and offsets, skins and their style cache, and contents.
#include <gtest/gtest.h>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace
{
using namespace imguitest;
using KE::GUIStyle;

// Checks the script-side style objects against the native records behind them. The offsets and
// states a style hands out write into that style's own native record, so tests write on one side
// and read on the other through NativeStyle. Asset handles are kept beside the native instance ids
// and must be read again when the native side is replaced. The later tests cover look-ups by name
// in a skin, the error style that stands in for a missing one, and the content shared by the Temp
// calls. Textures and fonts produced here are destroyed by the test that made them.
class ImguiStyles : public ImguiTest
{
};

TEST_F(ImguiStyles, RectOffsetEdgesAndRemove)
{
    KE::RectOffset* o = KE::RectOffset::New(1, 2, 3, 4);
    EXPECT_EQ(3, o->get_horizontal());
    EXPECT_EQ(7, o->get_vertical());
    EXPECT_EQ("RectOffset (l:1 r:2 t:3 b:4)", Utf8(reinterpret_cast<BraskString*>(o->ToString())));
    // The edges move inwards: x is 10 + 1, y is 10 + 3, the width 100 - (1 + 2) = 97 and the
    // height 50 - (3 + 4) = 43.
    const KE::Rect r = o->Remove(KE::Rect(10, 10, 100, 50));
    EXPECT_EQ(11, r.x());
    EXPECT_EQ(13, r.y());
    EXPECT_EQ(97, r.width());
    EXPECT_EQ(43, r.height());
}

TEST_F(ImguiStyles, APartOfAStyleIsOneObjectWritingIntoTheStyle)
{
    GUIStyle* style = GUIStyle::New();
    KE::RectOffset* margin = style->get_margin();
    EXPECT_EQ(margin, style->get_margin());
    // The left edge is written through the wrapper and read back from the native margin. A padding
    // of 0 shows the wrapper points at the right one of the style's offsets.
    margin->set_left(9);
    EXPECT_EQ(9, style->get_margin()->get_left());
    EXPECT_EQ(9, NativeStyle(style).m_Margin.left);
    EXPECT_EQ(0, NativeStyle(style).m_Padding.left) << "the margin, not another offset";
    style->get_normal()->set_textColor(KE::Color(0.25F, 0.5F, 0.75F, 1));
    EXPECT_EQ(0.5F, NativeStyle(style).m_States[kGUIStyleNormal].textColor.g);

    auto* engineTexture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    auto* texture = HandleOf<KE::Texture2D>(engineTexture);
    style->get_hover()->set_background(texture);
    EXPECT_EQ(engineTexture->GetInstanceID(), NativeStyle(style).m_States[kGUIStyleHover].background.GetInstanceID());
    // Makes the state look its background up again from the native id, which has to lead back to
    // the same handle.
    style->get_hover()->RefreshAssetReference();
    EXPECT_EQ(texture, style->get_hover()->get_background());
    DestroySingleObject(engineTexture);
}

TEST_F(ImguiStyles, AfterDeserializingTheHandlesNameWhatTheNativeStyleHolds)
{
    auto* engineTexture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    auto* engineFont = static_cast<::Font*>(Object::Produce(ClassID(Font)));
    GUIStyle* style = GUIStyle::New();
    // This wrapper is made before the native style is replaced and the hover one is not, so the
    // test covers both an existing and a later wrapper.
    KE::GUIStyleState* normal = style->get_normal();
    // What the script-field serialization does: the native style replaced in place, then the call.
    ::GUIStyle read;
    // Only instance ids are set, so the script handles have to be found from them.
    read.m_Font.SetInstanceID(engineFont->GetInstanceID());
    read.m_States[kGUIStyleNormal].background.SetInstanceID(engineTexture->GetInstanceID());
    read.m_States[kGUIStyleHover].background.SetInstanceID(engineTexture->GetInstanceID());
    // Assigning in place keeps the native record at its address, so the wrapper still points at a
    // valid state. Its own handle is still null until the call below.
    NativeStyle(style) = read;
    ASSERT_EQ(nullptr, normal->get_background());
    style->InternalOnAfterDeserialize();
    auto* texture = HandleOf<KE::Texture2D>(engineTexture);
    EXPECT_EQ(HandleOf<KE::Font>(engineFont), style->m_FontInternal.Get());
    EXPECT_EQ(texture, normal->get_background()) << "a wrapper handed out before reads its state again";
    EXPECT_EQ(normal, style->get_normal());
    // Reads the field directly, because get_hover() would create the wrapper whose absence is
    // checked.
    EXPECT_EQ(nullptr, style->m_Hover.Get()) << "no wrapper is made for the call";
    EXPECT_EQ(texture, style->get_hover()->get_background()) << "made later, it reads its own";
    DestroySingleObject(engineFont);
    DestroySingleObject(engineTexture);
}

// The style is made in a frame of its own so that no slot of this one keeps it.
__attribute__((noinline)) KE::RectOffset* MarginOfAStyleNobodyKeeps()
{
    GUIStyle* style = GUIStyle::New();
    // Once this function returns, the style can be reached only through the offset it handed out.
    style->get_margin()->set_left(7);
    return style->get_margin();
}

TEST_F(ImguiStyles, ABorrowedOffsetKeepsItsStyleAlive)
{
    brask::Ref<KE::RectOffset> margin = MarginOfAStyleNobodyKeeps();
    // A full collection with its finalizers would release the style if the offset did not refer
    // back to it. The value 7 is then read from the style's native record.
    brask_gc_collect(brask_gc_max_generation());
    brask_gc_invoke_finalizers();
    EXPECT_EQ(7, margin->get_left()) << "the style's native record outlives the wrapper it handed out";
    EXPECT_NE(nullptr, margin->m_SourceStyle.Get());
}

TEST_F(ImguiStyles, CopiesAreIndependentAndNamesPrint)
{
    GUIStyle* original = GUIStyle::New();
    EXPECT_EQ("GUIStyle ''", Utf8(reinterpret_cast<BraskString*>(original->ToString())));
    original->set_name(Str("base"));
    GUIStyle* copy = GUIStyle::New(original);
    copy->set_name(Str("copy"));
    // The padding is changed on the copy alone. A 0 in the original shows that the two do not
    // share an offset record.
    copy->get_padding()->set_top(5);
    EXPECT_EQ("base", Utf8(reinterpret_cast<BraskString*>(original->get_name())));
    EXPECT_EQ(0, original->get_padding()->get_top());
    // A null source raises from GetRef instead of producing an empty style.
    EXPECT_EQ((Raised{"System.NullReferenceException", "GetRef"}),
              CatchScriptException([] { GUIStyle::New(nullptr); }));
    EXPECT_EQ(GUIStyle::get_none(), GUIStyle::get_none());
}

TEST_F(ImguiStyles, LineHeightIsTheFontsRoundedHalvesAway)
{
    auto* font = static_cast<::Font*>(Object::Produce(ClassID(Font)));
    GUIStyle* style = GUIStyle::New();
    // The font is put into the native style directly, without the script setter, so the line
    // height has to come from the native font.
    NativeStyle(style).m_Font = font;
    // The value 12.5 settles the rule: away from zero gives 13, while rounding halves to even
    // would give 12. The value 11.5 gives 12 either way.
    for (const auto& [spacing, expected] : {std::pair{12.5F, 13.0F}, std::pair{12.4F, 12.0F}, std::pair{11.5F, 12.0F}})
    {
        SCOPED_TRACE(spacing);
        font->SetLineSpacing(spacing);
        EXPECT_EQ(expected, style->get_lineHeight());
    }
    DestroySingleObject(font);
}

TEST_F(ImguiStyles, DrawingWithoutContentIsRefused)
{
    LogCapture log;
    // A null content is reported once in the log; the test expects no exception.
    Pass(KE::EventType::Repaint, {0, 0}, [] { GUIStyle::New()->Draw(KE::Rect(0, 0, 10, 10), nullptr, 0); });
    EXPECT_EQ(1, LogCapture::Count("Style.Draw may not be called with GUIContent that is null."));
}

TEST_F(ImguiStyles, SkinLookUpsIgnoreCaseAndCustomStylesWinInTheCache)
{
    EXPECT_EQ(skin->get_button(), skin->FindStyle(Str("BUTTON")));
    GUIStyle* customLabel = GUIStyle::New();
    customLabel->set_name(Str("label"));
    GUIStyle* upper = GUIStyle::New();
    upper->set_name(Str("Extra"));
    GUIStyle* lower = GUIStyle::New();
    lower->set_name(Str("extra"));
    // The order in the array matters: "Extra" and "extra" are the same name when case is ignored,
    // so the last entry is the one found.
    auto* custom = brask::Array<brask::Ref<GUIStyle>>::New(3);
    custom->Data()[0] = customLabel;
    custom->Data()[1] = upper;
    custom->Data()[2] = lower;
    skin->set_customStyles(custom);
    EXPECT_EQ(customLabel, skin->FindStyle(Str("Label")));
    // The custom style hides the built-in one only in look-ups by name; the skin's own label stays
    // what it was.
    EXPECT_NE(customLabel, skin->get_label());
    EXPECT_EQ(lower, skin->FindStyle(Str("EXTRA"))) << "the later one wins";
    // FindStyle returns null for an unknown name, whereas GetStyle returns the error style.
    EXPECT_EQ(nullptr, skin->FindStyle(Str("nothing")));
}

TEST_F(ImguiStyles, MissingStylesAndCustomStylesReport)
{
    LogCapture log;
    GUIStyle* found = nullptr;
    // The look-up runs inside a repaint because the message names the current event, checked below
    // as "' Repaint".
    Pass(KE::EventType::Repaint, {0, 0}, [&] { found = skin->GetStyle(Str("nothing")); });
    EXPECT_EQ(KE::GUISkin::get_error(), found);
    EXPECT_EQ(KE::GUISkin::get_error(), KE::GUISkin::get_error());
    EXPECT_TRUE(KE::GUISkin::get_error()->get_stretchHeight());
    EXPECT_EQ(1, LogCapture::Count("Unable to find style 'nothing' in skin '"));
    EXPECT_EQ(1, LogCapture::Count("' Repaint"));
    // Set through the field, so that Apply itself meets the null array. It reports this once and
    // still leaves the 20 built-in styles in place.
    skin->m_CustomStyles = nullptr;
    skin->Apply();
    EXPECT_EQ(1, LogCapture::Count("custom styles is null"));
    EXPECT_EQ(20, skin->GetStyles()->Length());
    // Without a current skin a style name can't be resolved, so the conversion logs the problem
    // and falls back to the error style.
    KE::GUISkin::current = nullptr;
    EXPECT_EQ(KE::GUISkin::get_error(), GUIStyle::op_Implicit(Str("box")));
    EXPECT_EQ(1, LogCapture::Count("Unable to use a named GUIStyle without a current skin."));
}

TEST_F(ImguiStyles, TemporaryContentsAreShared)
{
    KE::GUIContent* a = KE::GUIContent::Temp(Str("one"));
    // The second call overwrites the text of the first, so a temporary content must not be kept
    // across another Temp call.
    KE::GUIContent* b = KE::GUIContent::Temp(Str("two"));
    EXPECT_EQ(a, b);
    EXPECT_EQ("two", Utf8(reinterpret_cast<BraskString*>(a->get_text())));
    KE::GUIContent* empty = KE::GUIContent::New();
    EXPECT_EQ("", Utf8(reinterpret_cast<BraskString*>(empty->get_text())));
    EXPECT_EQ("", Utf8(reinterpret_cast<BraskString*>(empty->get_tooltip())));
    // Clearing leaves the shared content with a null text, unlike a new content, whose text reads
    // as empty.
    KE::GUIContent::ClearStaticCache();
    EXPECT_EQ(nullptr, a->get_text());
}
} // namespace
