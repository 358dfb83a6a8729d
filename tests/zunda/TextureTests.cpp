// The texture widget: the material it makes for itself and when that goes, its texture rectangle,
// pixel-perfect size and premultiplied colours.
#include <gtest/gtest.h>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UITexture.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color;
using KestoEngine::Color32;
using KestoEngine::Rect;
using KestoEngine::Vector3;
using zunda::UITexture;

// The widgets hang under a root that carries the panel, and the panel's LateUpdate takes up their
// changes and draws them. Tests look at the widget's flags and material directly, or at the draw
// call objects the panel leaves behind.
class ZundaTexture : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        root = NewObject("UI Root");
        panel = root->AddComponent<zunda::UIPanel>();
        // Added before any widget exists, so that materials can be built on it from the start of
        // each test.
        AddShader("Unlit/Texture");
        // The sides differ, so a mix-up of width and height would show in the sizes.
        picture = testatlas::MakeTexture(256, 128);
    }
    // With null the setter is not called at all, which leaves a widget that has never had a
    // texture.
    UITexture* NewTexture(KestoEngine::Texture* texture)
    {
        UITexture* widget = NewObject("texture", root)->AddComponent<UITexture>();
        if (texture != nullptr)
            widget->set_mainTexture(texture);
        return widget;
    }
    // Fills fresh lists without going through the panel and returns the first vertex's colour. It
    // relies on OnFill adding at least one colour, so the widget needs a texture.
    static Color32 FilledColour(UITexture* widget)
    {
        auto* verts = zunda::BetterList<Vector3>::New();
        auto* uvs = zunda::BetterList<KestoEngine::Vector2>::New();
        auto* cols = zunda::BetterList<Color32>::New();
        widget->OnFill(verts, uvs, cols);
        return (*cols)[0];
    }

    KestoEngine::GameObject* root = nullptr;
    zunda::UIPanel* panel = nullptr;
    KestoEngine::Texture* picture = nullptr;
};

TEST_F(ZundaTexture, AnUnchangedRectMarksNothingAndAHalfRectSizesToHalfTheTexture)
{
    UITexture* widget = NewTexture(picture);
    // A new widget is marked as changed. The panel's pass clears the mark, and without that the
    // next check could not tell whether set_uvRect had set it.
    panel->LateUpdate();
    ASSERT_FALSE(widget->mChanged);
    // This is the rectangle the widget already has, so the setter must leave the mark alone and
    // spare the panel a rebuild.
    widget->set_uvRect(Rect(0, 0, 1, 1));
    EXPECT_FALSE(widget->mChanged);
    widget->set_uvRect(Rect(0, 0, 0.5f, 1));
    EXPECT_TRUE(widget->mChanged);

    widget->get_cachedTransform()->set_localScale(Vector3(3, 3, 3));
    // The size is the rectangle's share of the texture: 256 × 0.5 = 128 wide and 128 × 1 high. The
    // depth of the scale becomes 1, whatever it was.
    widget->MakePixelPerfect();
    EXPECT_TRUE(widget->get_cachedTransform()->get_localScale().Equals(Vector3(128, 128, 1)));

    // Without a texture the size is only rounded.
    UITexture* empty = NewTexture(nullptr);
    empty->get_cachedTransform()->set_localScale(Vector3(3.4f, 5.5f, 2));
    empty->MakePixelPerfect();
    // 3.4 rounds down to 3 and 5.5 up to 6, while z goes from 2 to 1 here too.
    EXPECT_TRUE(empty->get_cachedTransform()->get_localScale().Equals(Vector3(3, 6, 1)));
}

TEST_F(ZundaTexture, APremultipliedShaderPremultipliesFromTheNextFill)
{
    UITexture* widget = NewTexture(picture);
    widget->set_color(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(255, FilledColour(widget).r);
    // A fill has already run with the plain shader, so this shows that its answer about
    // premultiplying is not kept once the shader changes.
    widget->set_shader(testatlas::FindOrMakeShader("Unlit/Premultiplied Colored"));
    EXPECT_TRUE(widget->get_premultipliedAlpha());
    // White at half alpha becomes 0.5 in each channel. The expected value goes through the same
    // Color32 conversion, so rounding cannot separate the two.
    EXPECT_EQ(Color32(Color(0.5f, 0.5f, 0.5f, 0.5f)).r, FilledColour(widget).r);
    widget->set_color(Color(1, 1, 1, 1));
    EXPECT_EQ(255, FilledColour(widget).r); // an alpha of 1 leaves the colour alone

    // A premultiplied shader chosen before the texture arrived still premultiplies the made
    // material's colours.
    UITexture* early = NewObject("early", root)->AddComponent<UITexture>();
    early->set_shader(testatlas::FindOrMakeShader("Unlit/Premultiplied Colored"));
    // Set on the field and not through set_mainTexture, so nothing reacts to it and get_material
    // has to make the material when asked.
    early->mTexture = picture;
    ASSERT_NE(nullptr, early->get_material());
    EXPECT_TRUE(early->get_hasDynamicMaterial());
    EXPECT_TRUE(early->get_premultipliedAlpha());
}

TEST_F(ZundaTexture, AnotherMaterialDestroysTheMadeOneAndTheMadeOneItselfIsKept)
{
    UITexture* widget = NewTexture(picture);
    // The reference compares equal to null once the engine's material is destroyed, which is how
    // the checks below see it go.
    brask::Ref<KestoEngine::Material> made = widget->get_material();
    ASSERT_TRUE(made != nullptr);
    // Handing back the material the widget made must not count as a replacement, or it would
    // destroy the very material it goes on using.
    widget->set_material(made.Get());
    // A destroy may wait for the end of the frame. Checked any earlier, a material already due to
    // go would still look alive.
    EndOfFrame();
    EXPECT_FALSE(made == nullptr);
    EXPECT_TRUE(widget->get_hasDynamicMaterial());

    KestoEngine::Material* given = NewMaterial("Given", "Unlit/Texture");
    widget->set_material(given);
    EndOfFrame();
    EXPECT_TRUE(made == nullptr);
    // The widget owns only what it made. A given material belongs to the caller and must not be
    // destroyed by a later change.
    EXPECT_FALSE(widget->get_hasDynamicMaterial());
    EXPECT_EQ(given, widget->get_material());
}

TEST_F(ZundaTexture, WithoutATextureThereIsNoMaterialAndNothingIsDrawn)
{
    UITexture* widget = NewTexture(nullptr);
    EXPECT_EQ(nullptr, widget->get_material());
    EXPECT_FALSE(widget->get_hasDynamicMaterial());
    panel->LateUpdate();
    EXPECT_TRUE(DrawCallObjectNames().empty());
}

// A texture widget waiting for its picture (no texture, no material) leaves the update pass, where
// its Update would look for a panel in vain every frame; given the texture, or a material, it is
// back and drawn by its panel in that frame.
TEST_F(ZundaTexture, WaitingForItsTextureItLeavesTheUpdatePassUntilItIsGivenOne)
{
    panel->Start();
    // The order matters: widgets find their panel in Update, the panel draws in the late pass, and
    // destroyed objects go last. So a widget woken before the frame can be drawn within it.
    const auto frame = [&] {
        GetBehaviourManager().Update();
        GetLateBehaviourManager().Update();
        EndOfFrame();
    };
    for (const bool byMaterial : {false, true})
    {
        SCOPED_TRACE(byMaterial ? "given a material" : "given a texture");
        UITexture* widget = NewTexture(nullptr);
        ::ZedaDurerurod* engine = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(widget).GetPtr();
        ASSERT_NE(nullptr, engine);
        for (int i = 0; i < 3; ++i)
            frame();
        // An idle widget gets no Update, so it cannot notice a new texture by itself. The setters
        // have to wake it.
        EXPECT_TRUE(engine->GetUpdateIdle());
        EXPECT_TRUE(DrawCallObjectNames().empty());

        if (byMaterial)
            widget->set_material(NewMaterial("Given", "Unlit/Texture"));
        else
            widget->set_mainTexture(picture);
        // Checked before another frame runs: the setter itself must put the widget back in the
        // pass.
        EXPECT_FALSE(engine->GetUpdateIdle());
        frame();
        EXPECT_EQ(1u, DrawCallObjectNames().size());
        EXPECT_TRUE(engine->GetUpdateIdle()) << "idle again with its panel";
        KestoEngine::Object::DestroyImmediate(widget->get_gameObject());
        // Lets the panel drop the destroyed widget's draw call, as the next round begins by
        // expecting none.
        frame();
    }
}
} // namespace
} // namespace zundatest
