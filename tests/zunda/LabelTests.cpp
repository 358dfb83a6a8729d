// The label widget on a box font: processing (scale, password, character limit, shrinking),
// marking only on real changes, alignment from the pivot, shadow and outline copies, pixel-perfect
// snapping, atlas and font changes reaching it, and a label drawn through a panel's frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/BraskApi.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIFont.h"
#include "zunda/UIGeometry.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UIFont;
using zunda::UILabel;
using Pivot = zunda::UIWidget::Pivot;

class ZundaLabel : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        font = MakeBoxFont(u"abcdefghij");
    }
    UILabel* NewLabel(const std::u16string& text, KestoEngine::GameObject* parent = nullptr)
    {
        UILabel* label = NewObject("label", parent)->AddComponent<UILabel>();
        label->get_transform()->set_localScale(Vector3(20, 20, 1));
        label->set_font(font);
        label->set_text(U(text));
        return label;
    }
    // A panel under a root, for labels drawn through a frame.
    zunda::UIPanel* NewPanel()
    {
        KestoEngine::GameObject* root = NewObject("UI Root");
        root->AddComponent<zunda::UIRoot>();
        return NewObject("Panel", root)->AddComponent<zunda::UIPanel>();
    }
    static Printed Fill(UILabel* label)
    {
        Printed p;
        label->OnFill(p.verts, p.uvs, p.cols);
        return p;
    }
    UIFont* font = nullptr;
};

TEST_F(ZundaLabel, ProcessedText)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        std::function<void(UILabel*)> set;
        std::u16string processed;
    };
    const Case cases[] = {
        {"password with the last character shown", u"abcde",
         [](UILabel* l) {
             l->set_password(true);
             l->set_showLastPasswordChar(true);
         },
         u"****e"},
        {"password", u"abcde", [](UILabel* l) { l->set_password(true); }, u"*****"},
        {"empty password", u"", [](UILabel* l) { l->set_password(true); }, u""},
        {"character limit on one line", u"abcdefgh", [](UILabel* l) { l->set_maxShowCharCount(5); }, u"abcde.."},
        {"character limit per line without a width", u"abcdefgh\nab", [](UILabel* l) { l->set_maxShowCharCount(5); },
         u"abcde..\nab"},
        {"character limit on the whole text with a width", u"abcdefgh\nab",
         [](UILabel* l) {
             l->set_maxShowCharCount(5);
             l->set_lineWidth(1000);
         },
         u"abcde.."},
        {"wrapped at the line width in pixels", u"abc abc", [](UILabel* l) { l->set_lineWidth(60); }, u"abc\nabc"},
        {"a line count without a width", u"ab\ncd\nef", [](UILabel* l) { l->set_maxLineCount(2); }, u"ab\ncd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UILabel* label = NewLabel(c.text);
        c.set(label);
        EXPECT_EQ(c.processed, Units(label->get_processedText()));
    }
}

TEST_F(ZundaLabel, AZeroScaleProcessesToNothing)
{
    UILabel* label = NewLabel(u"abc");
    label->get_transform()->set_localScale(Vector3(0, 20, 1));
    EXPECT_EQ(u"", Units(label->get_processedText()));
    const Vector3 scale = label->get_transform()->get_localScale();
    EXPECT_FLOAT_EQ(0.01f, scale.x);
    EXPECT_FLOAT_EQ(0.01f, scale.y);
    EXPECT_FLOAT_EQ(1.0f, scale.z);
}

TEST_F(ZundaLabel, OnlyRealChangesMark)
{
    UILabel* label = NewLabel(u"abc");
    label->set_hasChanged(false);
    label->set_text(U(u"abc"));
    EXPECT_FALSE(label->get_hasChanged()) << "the same text";
    label->set_effectColor(KestoEngine::Color::red());
    EXPECT_FALSE(label->get_hasChanged()) << "an effect colour without an effect";
    label->set_text(U(u"abd"));
    EXPECT_TRUE(label->get_hasChanged());

    UILabel* empty = NewLabel(u"");
    empty->set_hasChanged(false);
    empty->set_text(U(u""));
    EXPECT_TRUE(empty->get_hasChanged()) << "an empty text always marks";

    // A direct change of a tracked field is seen through the snapshots.
    label->get_processedText();
    EXPECT_FALSE(label->get_hasChanged());
    label->mMaxLineWidth = 40;
    EXPECT_TRUE(label->get_hasChanged());
}

TEST_F(ZundaLabel, PivotChoosesTheAlignment)
{
    struct Case
    {
        Pivot pivot;
        float shift; // of every vertex, font units: a 100-pixel line holding 10 pixels
    };
    const Case cases[] = {
        {Pivot::Left, 0}, {Pivot::TopLeft, 0}, {Pivot::Right, 4.5f}, {Pivot::Center, 2.25f}, {Pivot::Bottom, 2.25f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        UILabel* label = NewLabel(u"a");
        label->set_lineWidth(100);
        label->set_pivot(c.pivot);
        const Printed p = Fill(label);
        ASSERT_EQ(4, p.verts->size);
        EXPECT_NEAR(0.05f + c.shift, (*p.verts)[3].x, 1e-5f);
    }
}

TEST_F(ZundaLabel, ShadowAndOutlineCopyThePrintedQuads)
{
    struct Case
    {
        UILabel::Effect effect;
        int quads;
    };
    for (const Case& c :
         {Case{UILabel::Effect::None, 2}, Case{UILabel::Effect::Shadow, 4}, Case{UILabel::Effect::Outline, 10}})
    {
        SCOPED_TRACE(static_cast<int>(c.effect));
        UILabel* label = NewLabel(u"ab");
        label->set_effectStyle(c.effect);
        label->set_effectDistance(Vector2(2, 4));
        const Printed p = Fill(label);
        EXPECT_EQ(c.quads, p.Quads());
        if (c.effect == UILabel::Effect::Shadow)
        {
            // The moved originals are the shadow (black), the copies after them the text.
            EXPECT_NEAR((*p.verts)[8].x + 0.1f, (*p.verts)[0].x, 1e-5f);
            EXPECT_NEAR((*p.verts)[8].y - 0.2f, (*p.verts)[0].y, 1e-5f);
            EXPECT_EQ(Rgba(Color32(0, 0, 0, 255)), Rgba((*p.cols)[0]));
            EXPECT_EQ(Rgba(Color32(255, 255, 255, 255)), Rgba((*p.cols)[8]));
        }
    }
}

TEST_F(ZundaLabel, PixelPerfectSnapsDownToThePixelGrid)
{
    struct Case
    {
        float x, snapped;
    };
    for (const Case& c : {Case{-10.3f, -11}, Case{10.3f, 10}, Case{-10.0f, -10}, Case{0.5f, 0}})
    {
        SCOPED_TRACE(c.x);
        UILabel* label = NewLabel(u"a");
        label->get_transform()->set_localPosition(Vector3(c.x, c.x, 0.6f));
        label->get_transform()->set_localScale(Vector3(3, 3, 3));
        label->MakePixelPerfect();
        const Vector3 pos = label->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(c.snapped, pos.x);
        EXPECT_FLOAT_EQ(c.snapped, pos.y);
        EXPECT_FLOAT_EQ(1.0f, pos.z);
        const Vector3 scale = label->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(20.0f, scale.x);
        EXPECT_FLOAT_EQ(20.0f, scale.y);
        EXPECT_FLOAT_EQ(1.0f, scale.z);
    }
}

TEST_F(ZundaLabel, ShrinkToFitReducesTheScaleUntilTheLinesFit)
{
    UILabel* label = NewLabel(u"abcdefghij");
    label->set_lineWidth(60);
    label->set_shrinkToFit(true);
    label->set_maxLineCount(1);
    // Ten glyphs of 10 font pixels in a 60-pixel line: two lines down to scale 13, one at 12.
    EXPECT_EQ(u"abcdefghij", Units(label->get_processedText()));
    EXPECT_FLOAT_EQ(12.0f, label->get_transform()->get_localScale().x);
}

TEST_F(ZundaLabel, AFontOrAtlasChangeReachesTheLabel)
{
    UILabel* label = NewLabel(u"ab");
    label->set_hasChanged(false);
    font->set_horizontalSpacing(2);
    EXPECT_TRUE(label->get_hasChanged());

    zunda::UIAtlas* atlas = testatlas::MakeAtlas(
        "Glyphs", 64, 64, {{"glyphs", KestoEngine::Rect(0, 0, 64, 64), KestoEngine::Rect(0, 0, 64, 64), {}}});
    font->set_atlas(atlas);
    EXPECT_TRUE(brask::ReferencesEqual(atlas->get_spriteMaterial(), label->get_material()));
    label->set_hasChanged(false);
    atlas->MarkAsDirty();
    EXPECT_TRUE(label->get_hasChanged());

    // A font on an inactive object (a prefab's) takes its atlas afresh too: leaving the atlas for
    // a moment keeps the atlas material as its own.
    UIFont* stored = MakeBoxFont(u"ab");
    stored->get_gameObject()->SetActive(false);
    stored->set_atlas(atlas);
    ASSERT_FALSE(brask::ReferencesEqual(atlas->get_spriteMaterial(), stored->mMat.Get()));
    atlas->MarkAsDirty();
    EXPECT_TRUE(brask::ReferencesEqual(atlas->get_spriteMaterial(), stored->mMat.Get()));
    EXPECT_TRUE(brask::ReferencesEqual(atlas, stored->get_atlas()));
}

// What a scene or prefab keeps of a label and a font: the settings, never the run-time caches.
TEST_F(ZundaLabel, ScenesKeepTheSettingsOfLabelsAndFonts)
{
    struct Case
    {
        BraskClass* klass;
        const char* field;
        bool persists;
    };
    const Case cases[] = {
        {UILabel::StaticClass(), "mFont", true},
        {UILabel::StaticClass(), "mText", true},
        {UILabel::StaticClass(), "mMultiline", true},
        {UILabel::StaticClass(), "mEffectDistance", true},
        {UILabel::StaticClass(), "mProcessedText", false},
        {UILabel::StaticClass(), "mLastText", false},
        {UIFont::StaticClass(), "mFont", true},
        {UIFont::StaticClass(), "mDynamicFontOffset", true},
        {UIFont::StaticClass(), "mSymbols", true},
        {UIFont::StaticClass(), "mSprite", false},
        {UIFont::StaticClass(), "mPMA", false},
        {UIFont::StaticClass(), "mColors", false},
    };
    BraskClass* serializeField = KestoEngine::SerializeField::StaticClass();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        BraskClassField* field = brask_class_get_field_from_name(c.klass, c.field);
        ASSERT_NE(nullptr, field);
        const bool isPublic = (brask_field_get_flags(field) & BRASK_FIELD_PUBLIC) == BRASK_FIELD_PUBLIC;
        EXPECT_EQ(c.persists, isPublic || brask_field_has_attribute(field, serializeField));
    }
}

// A box font of advance 10 at size 20 through a whole frame: the label "ab" under a panel gives
// 8 vertices, top-right, bottom-right, bottom-left, top-left per glyph, and measures (1, 1).
TEST_F(ZundaLabel, ABoxFontLabelDrawsEightVerticesThroughThePanel)
{
    zunda::UIPanel* panel = NewPanel();
    KestoEngine::GameObject* panelObject = panel->get_gameObject();
    UILabel* label = NewLabel(u"ab", panelObject);
    label->set_pivot(Pivot::TopLeft); // the geometry's pivot offset is then zero

    const Vector2 size = label->get_relativeSize();
    EXPECT_FLOAT_EQ(1.0f, size.x);
    EXPECT_FLOAT_EQ(1.0f, size.y);
    label->Update();
    panel->LateUpdate();
    EndOfFrame();

    ASSERT_EQ(8, label->mGeom->verts->size);
    const float left[2] = {1, 11}, right[2] = {9, 19}; // pixels: offset 1, width 8, advance 10
    for (int g = 0; g < 2; ++g)
    {
        SCOPED_TRACE(g);
        const Vector3* v = &(*label->mGeom->verts)[4 * g];
        const Vector3 expected[4] = {{right[g], -2, 0}, {right[g], -18, 0}, {left[g], -18, 0}, {left[g], -2, 0}};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(expected[k].x / 20, v[k].x, 1e-5f) << k;
            EXPECT_NEAR(expected[k].y / 20, v[k].y, 1e-5f) << k;
        }
    }
    zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* calls = panel->get_drawCalls();
    ASSERT_EQ(1, calls->size);
    ASSERT_NE(nullptr, ShownMesh((*calls)[0].Get()));
    EXPECT_EQ(8, ShownMesh((*calls)[0].Get())->GetVertexCount());
}
// Labels fading under a panel: a change of colour or alpha alone (the label's, its extra alpha's,
// the panel's) rewrites the colours where the batch holds them, the mesh shown and its vertices
// kept, and they come out as a fresh fill would write them; a label whose text has a colour tag,
// or one that appears from nothing, is filled again (the next mesh is shown).
TEST_F(ZundaLabel, AColourChangeAloneRecoloursTheBatchInPlaceAsAFillWould)
{
    zunda::UIPanel* panel = NewPanel();
    KestoEngine::GameObject* panelObject = panel->get_gameObject();
    UILabel* plain = NewLabel(u"abc", panelObject);
    plain->set_effectStyle(UILabel::Effect::Outline);
    plain->set_effectColor(KestoEngine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    UILabel* tagged = NewLabel(u"a[00ff00]b[-]c", panelObject);
    tagged->set_depth(1);
    tagged->get_transform()->set_localPosition(Vector3(0, -40, 0));
    const auto frame = [&] {
        for (UILabel* l : {plain, tagged})
            l->Update();
        panel->LateUpdate();
        EndOfFrame();
    };
    // A label processes its text in its first fill, and is filled once more in the next frame.
    frame();
    frame();

    struct Step
    {
        const char* name;
        void (*change)(UILabel* plain, UILabel* tagged, zunda::UIPanel* panel);
        bool inPlace;
        // A label whose text changed is filled once more in the next frame (the two meshes are
        // written in turn: which one shows then says nothing).
        int frames = 1;
    };
    const Step steps[] = {
        {"half faded", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_alpha(0.5f); }, true},
        {"recoloured",
         [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_color(KestoEngine::Color(1, 0.5f, 0, 0.3f)); }, true},
        {"extra alpha", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_effAlpha(0.25f); }, true},
        // The tagged label in the same batch is filled again.
        {"the panel faded", [](UILabel*, UILabel*, zunda::UIPanel* p) { p->set_alpha(0.6f); }, false},
        {"the tagged one faded", [](UILabel*, UILabel* t, zunda::UIPanel*) { t->set_alpha(0.4f); }, false},
        {"faded out", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_alpha(0.0f); }, false},
        {"faded in again", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_alpha(0.7f); }, false},
        {"faded on", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_alpha(0.9f); }, true},
        {"its text changed", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_text(U(u"ab")); }, false, 2},
        {"faded after the change", [](UILabel* l, UILabel*, zunda::UIPanel*) { l->set_alpha(0.35f); }, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* calls = panel->get_drawCalls();
        ASSERT_EQ(1, calls->size);
        Mesh* before = ShownMesh((*calls)[0].Get());
        s.change(plain, tagged, panel);
        for (int f = 0; f < s.frames; ++f)
            frame();
        Mesh* mesh = ShownMesh((*calls)[0].Get());
        ASSERT_NE(nullptr, mesh);
        if (s.frames == 1)
        {
            EXPECT_EQ(s.inPlace, mesh == before);
        }

        // What fills of the visible labels write now, in depth order, taken into the panel's space.
        std::vector<Color32> cols;
        std::vector<Vector3> verts;
        for (UILabel* l : {plain, tagged})
        {
            if (l->get_finalAlpha() <= 0.001f)
                continue;
            const Printed p = Fill(l);
            for (int32_t i = 0; i < p.cols->size; ++i)
                cols.push_back((*p.cols)[i]);
            for (int32_t i = 0; i < l->mGeom->mRtpVerts->size; ++i)
                verts.push_back((*l->mGeom->mRtpVerts)[i]);
        }
        ASSERT_EQ(static_cast<int>(cols.size()), mesh->GetVertexCount());
        for (size_t i = 0; i < cols.size(); ++i)
        {
            const auto& got = mesh->GetColorBegin()[i];
            EXPECT_EQ(Rgba(cols[i]), Rgba(Color32(got.r, got.g, got.b, got.a))) << "vertex " << i;
            EXPECT_FLOAT_EQ(verts[i].x, mesh->GetVertexBegin()[i].x) << "vertex " << i;
            EXPECT_FLOAT_EQ(verts[i].y, mesh->GetVertexBegin()[i].y) << "vertex " << i;
        }
    }
}
} // namespace
} // namespace zundatest
