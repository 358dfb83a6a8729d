// Sprites and textures through a whole frame: widgets' updates, then the panel's late update,
// batched into one draw call per atlas through the engine's meshes and materials.
#include <gtest/gtest.h>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIGeometry.h"
#include "zunda/UIRoot.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::Rect;
using KestoEngine::Vector3;
using zunda::UIAtlas;
using zunda::UISprite;
using zunda::UITexture;

// Builds a UIRoot with a UIPanel, puts widgets under the panel, runs frames by hand and reads back
// the draw calls and their meshes. NewSprite records its sprite in `widgets`; a test that makes
// another kind of widget must add it there itself, or Frame will not update it. Frame updates the
// widgets first, so that the panel's late update batches their current geometry. DrawCallOf then
// finds a batch by its material.
class ZundaDrawFrame : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        root = NewObject("UI Root");
        root->AddComponent<zunda::UIRoot>();
        panelObject = NewObject("Panel", root);
        panel = panelObject->AddComponent<zunda::UIPanel>();
    }
    UISprite* NewSprite(UIAtlas* atlas, const char* name, int32_t depth, Vector3 position)
    {
        KestoEngine::GameObject* go = NewObject(name, panelObject);
        go->get_transform()->set_localPosition(position);
        go->get_transform()->set_localScale(Vector3(20, 20, 1));
        UISprite* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName(Str(name));
        sprite->set_depth(depth);
        widgets.push_back(sprite);
        return sprite;
    }
    // One frame: every widget's update, then the panel's late update.
    void Frame()
    {
        for (zunda::UIWidget* w : widgets)
            w->Update();
        panel->LateUpdate();
        EndOfFrame();
    }
    zunda::UIDrawCall* DrawCallOf(KestoEngine::Material* material)
    {
        zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* list = panel->get_drawCalls();
        for (int32_t i = 0; i < list->size; ++i)
            if ((*list)[i]->get_material() == material)
                return (*list)[i].Get();
        // Null means that no draw call uses the material, so callers assert on the result before
        // they read its mesh.
        return nullptr;
    }

    KestoEngine::GameObject* root = nullptr;
    KestoEngine::GameObject* panelObject = nullptr;
    zunda::UIPanel* panel = nullptr;
    std::vector<zunda::UIWidget*> widgets;
};

TEST_F(ZundaDrawFrame, ThreeSpritesOfTwoAtlasesMakeTwoDrawCallsInDepthOrder)
{
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    UIAtlas* a = testatlas::MakeAtlas(
        "Atlas A", 64, 64,
        {{"a1", Rect(0, 0, 16, 16), Rect(0, 0, 16, 16), red}, {"a2", Rect(32, 0, 16, 16), Rect(32, 0, 16, 16), blue}});
    UIAtlas* b = testatlas::MakeAtlas("Atlas B", 32, 32, {{"b1", Rect(0, 0, 8, 8), Rect(0, 0, 8, 8), red}});
    // The sprites are made with depths 2, 0 and 1, so an order taken from their creation would not
    // pass for depth order.
    NewSprite(a, "a1", 2, Vector3(0, 0, 0));
    UISprite* first = NewSprite(a, "a2", 0, Vector3(100, 0, 0));
    NewSprite(b, "b1", 1, Vector3(0, 100, 0));
    Frame();

    std::vector<std::string> names = DrawCallObjectNames();
    // Sorted because only the set of names is checked here, not the order in which the objects are
    // found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"_UIDrawCall [Atlas A]", "_UIDrawCall [Atlas B]"}), names);
    zunda::UIDrawCall* dcA = DrawCallOf(a->get_spriteMaterial());
    zunda::UIDrawCall* dcB = DrawCallOf(b->get_spriteMaterial());
    ASSERT_NE(nullptr, dcA);
    ASSERT_NE(nullptr, dcB);
    ASSERT_NE(nullptr, ShownMesh(dcA));
    ASSERT_NE(nullptr, ShownMesh(dcB));
    // Two sprites of 4 vertices share atlas A's mesh and one fills atlas B's. The sprite of B has
    // depth 1, between A's 0 and 2, and still does not split A into two batches.
    EXPECT_EQ(8, ShownMesh(dcA)->GetVertexCount());
    EXPECT_EQ(4, ShownMesh(dcB)->GetVertexCount());
    // Depth 0 ("a2", at x 100) comes first, with its own corner of the texture.
    EXPECT_FLOAT_EQ(first->get_outerUV().xMax(), ShownMesh(dcA)->GetUvBegin(0)[0].x);
    // Vertices 0 to 3 belong to "a2" around x 100 and 4 to 7 to "a1" around x 0, so the larger x
    // must come first.
    EXPECT_GT(ShownMesh(dcA)->GetVertexBegin()[0].x, ShownMesh(dcA)->GetVertexBegin()[4].x);
}

TEST_F(ZundaDrawFrame, ARadialFillWritesNothingEmptyAndFourQuartersFull)
{
    UIAtlas* atlas =
        testatlas::MakeAtlas("Gauges", 64, 64,
                             {{"gauge", Rect(0, 0, 32, 32), Rect(0, 0, 32, 32), Color32(0, 255, 0, 255)},
                              {"plain", Rect(32, 0, 16, 16), Rect(32, 0, 16, 16), Color32(0, 0, 255, 255)}});
    KestoEngine::GameObject* go = NewObject("gauge", panelObject);
    auto* gauge = go->AddComponent<zunda::UIFilledSprite>();
    gauge->set_atlas(atlas);
    gauge->set_spriteName(Str("gauge"));
    // At 0 the gauge writes no vertices, and a panel with nothing to draw must make no draw call
    // either.
    gauge->set_fillAmount(0);
    widgets.push_back(gauge);
    Frame();
    EXPECT_EQ(0, gauge->mGeom->verts->size);
    EXPECT_TRUE(DrawCallObjectNames().empty());

    gauge->set_fillAmount(1);
    UISprite* sliced = NewSprite(atlas, "plain", 1, Vector3(50, 0, 0));
    // Both rects of "plain" are the same, which leaves no border to slice, so the sliced type
    // still writes a single quad.
    sliced->set_type(UISprite::Type::Sliced);
    Frame();
    EXPECT_EQ(16, gauge->mGeom->verts->size);
    EXPECT_EQ(4, sliced->mGeom->verts->size);
    zunda::UIDrawCall* dc = DrawCallOf(atlas->get_spriteMaterial());
    ASSERT_NE(nullptr, dc);
    // The gauge's 16 vertices, a quad for each quarter, and the plain sprite's 4 share one atlas
    // material and so one mesh of 20.
    EXPECT_EQ(20, ShownMesh(dc)->GetVertexCount());
}

TEST_F(ZundaDrawFrame, ATextureMakesItsMaterialJoinsItsBatchAndTakesItAlongWhenDestroyed)
{
    // The shader is added before the texture is set, because the material the widget makes for
    // itself has to find it by name.
    AddShader("Unlit/Texture");
    KestoEngine::GameObject* go = NewObject("picture", panelObject);
    go->get_transform()->set_localScale(Vector3(256, 128, 1));
    UITexture* texture = go->AddComponent<UITexture>();
    widgets.push_back(texture);
    texture->set_mainTexture(testatlas::MakeTexture(256, 128));
    brask::Ref<KestoEngine::Material> made = texture->get_material();
    ASSERT_TRUE(made != nullptr);
    EXPECT_TRUE(texture->get_hasDynamicMaterial());
    ASSERT_NE(nullptr, made->get_shader());
    EXPECT_EQ("Unlit/Texture", Utf8(made->get_shader()->get_name()));
    EXPECT_EQ(static_cast<int>(KestoEngine::HideFlags::DontSave), EngineObject(made.Get())->GetHideFlags());
    Frame();
    zunda::UIDrawCall* dc = DrawCallOf(made.Get());
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(4, ShownMesh(dc)->GetVertexCount());

    // The list holds plain pointers, so it is emptied before the widget is destroyed; a later
    // Frame would otherwise call Update on a dead widget.
    widgets.clear();
    KestoEngine::Object::Destroy(texture);
    // Destroy takes effect at the end of a frame. The second frame end leaves room for the
    // material, whose own destruction may only be asked for while the texture goes.
    EndOfFrame();
    EndOfFrame();
    // Nothing assigns `made` again: the reference compares equal to null because the engine object
    // behind it is gone.
    EXPECT_TRUE(made == nullptr);
}
} // namespace
} // namespace zundatest
