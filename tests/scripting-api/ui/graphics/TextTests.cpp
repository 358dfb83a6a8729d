/*
 * Drives the Text component with fonts made by the test support, covering its scale, generated
 * glyphs, rebuild marks and font tracking. A text is made on a fresh canvas, given a font and a
 * string, and brought to the renderer by RenderStep. Setters only queue work, so tests either look
 * at the queues before that step or at the vertices after it. A rebuild of a font's texture takes
 * another route and reaches the texts that use the font through the font itself.
 */
#include <gtest/gtest.h>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/graphics/FontUpdateTracker.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/Text.h"
#include "tests/Support/DynamicEngineFonts.h"
#include "tests/scripting-api/ui/graphics/UIGraphicsWorld.h"

namespace uigraphics
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

class TextTest : public UIGraphicsWorld
{
protected:
    static void SetUpTestSuite()
    {
        UIGraphicsWorld::SetUpTestSuite();
        DynamicEngineFonts::StartClass();
    }
    void SetUp() override
    {
        UIGraphicsWorld::SetUp();
        m_Fonts.SetUp();
    }
    // The world goes first here too, not in reverse order of SetUp. Its teardown finalizes the
    // script objects, among them the text generators, and that happens before the fonts are torn
    // down.
    void TearDown() override
    {
        UIGraphicsWorld::TearDown();
        m_Fonts.TearDown();
    }
    K::Font* DynamicFont(int size) { return static_cast<K::Font*>(Scripting::ScriptingWrapperFor(m_Fonts.Make(size))); }
    K::Font* StaticFont(int size)
    {
        ::Font* font = m_Fonts.Make(size);
        // The font is made as in DynamicFont, and convert case 0 is what turns it into a static
        // one for the text.
        font->SetConvertCase(0);
        return static_cast<K::Font*>(Scripting::ScriptingWrapperFor(font));
    }
    UI::Text* NewText(K::Canvas* canvas, float w = 200, float h = 50)
    {
        return AddGraphic<UI::Text>(NewElement("Text", canvas->get_gameObject(), w, h));
    }
    static ::Canvas* EngineCanvas(K::Canvas* c)
    {
        return static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(c));
    }
    DynamicEngineFonts m_Fonts;
};

TEST_F(TextTest, AStaticFontScalesByItsOwnSizeAndGeneratesAtSizeZero)
{
    UI::Text* text = NewText(NewCanvas("Canvas"));
    text->set_font(StaticFont(32));
    text->set_fontSize(16);
    // The scale is the font's own size over the requested one, 32 / 16 = 2. The generator is given
    // size 0, so the request acts through the scale alone. A requested size of 0 would divide by
    // zero, and the scale is then 1.
    EXPECT_FLOAT_EQ(2.0f, text->get_pixelsPerUnit());
    EXPECT_EQ(0, text->GetGenerationSettings(K::Vector2(0, 0)).fontSize);
    text->set_fontSize(0);
    EXPECT_FLOAT_EQ(1.0f, text->get_pixelsPerUnit());
}

TEST_F(TextTest, GlyphsComeInCanvasUnits)
{
    K::Canvas* canvas = NewCanvas("Canvas");
    // The generator works in scaled pixels and the upload in canvas units. At scale factor 2 each
    // generated position is therefore multiplied by 1 / 2 on its way to the renderer.
    canvas->set_scaleFactor(2.0f);
    UI::Text* text = NewText(canvas);
    text->set_font(DynamicFont(32));
    text->set_fontSize(32);
    text->set_text(brask::String::New("HI"));
    RenderStep();
    EXPECT_FLOAT_EQ(2.0f, text->get_pixelsPerUnit());
    const std::vector<K::UIVertex> uploaded = UploadedVertices(text);
    auto* generated = text->get_cachedTextGenerator()->get_verts();
    ASSERT_EQ(generated->get_Count(), int(uploaded.size()));
    ASSERT_FALSE(uploaded.empty());
    for (size_t i = 0; i < uploaded.size(); ++i)
    {
        EXPECT_FLOAT_EQ(generated->get_Item(int(i)).position.x * 0.5f, uploaded[i].position.x);
        EXPECT_FLOAT_EQ(generated->get_Item(int(i)).position.y * 0.5f, uploaded[i].position.y);
    }
}

TEST_F(TextTest, TextSettersMarkWhatTheChangeNeeds)
{
    UI::Text* text = NewText(NewCanvas("Canvas"));
    text->set_font(DynamicFont(20));
    // Uses up the marks made by adding the text and setting its font. The layout marks are emptied
    // separately below, so both counts start at zero.
    RenderStep();
    UI::LayoutRebuilder::ResetForTests();
    text->set_text(nullptr);
    EXPECT_EQ(0, GraphicQueueCount()) << "empty over empty";
    text->set_text(brask::String::New("AB"));
    EXPECT_EQ(1, GraphicQueueCount());
    EXPECT_EQ(1, UI::LayoutRebuilder::MarkedForTests()->get_Count());
    RenderStep();
    text->set_text(brask::String::New(""));
    EXPECT_EQ(1, GraphicQueueCount()) << "emptied: new vertices";
    // This 1 is the mark left by "AB". It outlasts the render step, and clearing the text adds no
    // other.
    EXPECT_EQ(1, UI::LayoutRebuilder::MarkedForTests()->get_Count()) << "but no layout mark";
    // The text is stored as an empty string and not as null, so Length can be called on it.
    EXPECT_EQ(0, text->get_text()->Length());
}

TEST_F(TextTest, AFontRebuildInsideTheRenderStageRegeneratesAtOnce)
{
    UI::Text* text = NewText(NewCanvas("Canvas"));
    K::Font* font = DynamicFont(20);
    text->set_font(font);
    text->set_text(brask::String::New("A"));
    RenderStep();
    const int generated = EngineRenderer(text)->GetVertexCount();
    ASSERT_LT(0, generated);
    // Wiping the renderer makes a regeneration visible: the count can only return to its old value
    // if the text uploads again. The log is emptied too, so that any message found later comes
    // from the rebuild.
    EngineRenderer(text)->SetVertices(nullptr, 0);
    LogCapture::Lines().clear();
    // As if a glyph request of another text rebuilt the texture during the render stages.
    UI::CanvasUpdateRegistry::get_instance()->m_PerformingGraphicUpdate = true;
    font->InvokeTextureRebuilt_Internal();
    // The flag has to go back to false before the second half, which checks the path outside the
    // loop. There the vertices stay at 0 until the next render step.
    UI::CanvasUpdateRegistry::get_instance()->m_PerformingGraphicUpdate = false;
    EXPECT_EQ(generated, EngineRenderer(text)->GetVertexCount());
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();

    // Outside the loop the text is only marked.
    EngineRenderer(text)->SetVertices(nullptr, 0);
    font->InvokeTextureRebuilt_Internal();
    EXPECT_EQ(0, EngineRenderer(text)->GetVertexCount());
    RenderStep();
    EXPECT_EQ(generated, EngineRenderer(text)->GetVertexCount());
}

TEST_F(TextTest, DisabledTextsLeaveTheirFontsList)
{
    UI::Text* text = NewText(NewCanvas("Canvas"));
    K::Font* font = DynamicFont(20);
    text->set_font(font);
    brask::Ref<UI::FontUpdateTracker::TextList> texts;
    // Holds on to the tracked list itself, so the counts below follow the same object. Enabling
    // the text again must add it to this list and not to a new one.
    ASSERT_TRUE(UI::FontUpdateTracker::TrackedFonts()->TryGetValue(font, texts));
    EXPECT_EQ(1, texts->get_Count());
    text->set_enabled(false);
    EXPECT_EQ(0, texts->get_Count());
    text->set_enabled(true);
    EXPECT_EQ(1, texts->get_Count());
}

TEST_F(TextTest, AnchorPivotsForSnapping)
{
    struct Case
    {
        K::TextAnchor anchor;
        K::Vector2 pivot;
    };
    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. A value
    // outside the enum gives (0, 0).
    const Case cases[] = {{K::TextAnchor::UpperLeft, {0, 1}},
                          {K::TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                          {K::TextAnchor::LowerRight, {1, 0}},
                          {K::TextAnchor::UpperRight, {1, 1}},
                          {K::TextAnchor(42), {0, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.anchor));
        const K::Vector2 p = UI::Text::GetTextAnchorPivot(c.anchor);
        EXPECT_EQ(c.pivot.x, p.x);
        EXPECT_EQ(c.pivot.y, p.y);
    }
}
} // namespace
} // namespace uigraphics
