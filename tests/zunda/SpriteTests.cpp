// The sprite widget on a generated atlas: its fills (simple, sliced, tiled, filled), its entry
// lookup and rectangles, pixel-perfect sizing, and what it does with a name, atlas or texture it
// cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::Rect;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UIAtlas;
using zunda::UISprite;
using zunda::UIWidget;
using Fill = UISprite::FillDirection;
using Type = UISprite::Type;

// The atlas of these tests: 256 x 128 pixels.
//   "flat"   41 x 20 at (0, 0), no border
//   "frame"  32 x 32 at (64, 0) with an 8-pixel border all round
//   "tile"   16 x 16 at (128, 0)
//   "odd"    42 x 12 at (0, 64)
UIAtlas* SpriteAtlas(const char* name = "Sprites")
{
    const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), grey(128, 128, 128, 255);
    return testatlas::MakeAtlas(name, 256, 128,
                                {{"flat", Rect(0, 0, 41, 20), Rect(0, 0, 41, 20), red},
                                 {"frame", Rect(64, 0, 32, 32), Rect(72, 8, 16, 16), green},
                                 {"tile", Rect(128, 0, 16, 16), Rect(128, 0, 16, 16), blue},
                                 {"odd", Rect(0, 64, 42, 12), Rect(0, 64, 42, 12), grey}});
}

// What one fill wrote.
struct Written
{
    zunda::BetterList<Vector3>* verts = zunda::BetterList<Vector3>::New();
    zunda::BetterList<Vector2>* uvs = zunda::BetterList<Vector2>::New();
    zunda::BetterList<Color32>* cols = zunda::BetterList<Color32>::New();
    float MinX() const
    {
        return Extreme([](const Vector3& v) { return v.x; }, true);
    }
    float MaxX() const
    {
        return Extreme([](const Vector3& v) { return v.x; }, false);
    }
    float MinY() const
    {
        return Extreme([](const Vector3& v) { return v.y; }, true);
    }
    float MaxY() const
    {
        return Extreme([](const Vector3& v) { return v.y; }, false);
    }
    // Whether every quad turns the way a simple sprite's does (clockwise on screen), so that none
    // faces away; degenerate quads count either way.
    bool AllFaceForward() const
    {
        for (int32_t q = 0; q + 3 < verts->size; q += 4)
        {
            float twiceArea = 0;
            for (int i = 0; i < 4; ++i)
            {
                const Vector3& a = (*verts)[q + i];
                const Vector3& b = (*verts)[q + (i + 1) % 4];
                twiceArea += a.x * b.y - b.x * a.y;
            }
            if (twiceArea > 1e-6f)
                return false;
        }
        return true;
    }

private:
    float Extreme(float (*of)(const Vector3&), bool least) const
    {
        float e = of((*verts)[0]);
        for (int32_t i = 1; i < verts->size; ++i)
            e = least ? std::min(e, of((*verts)[i])) : std::max(e, of((*verts)[i]));
        return e;
    }
};

class ZundaSprite : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        root = NewObject("UI Root");
        panel = root->AddComponent<zunda::UIPanel>();
        atlas = SpriteAtlas();
    }
    // A sprite of the atlas on a new child of the root, its entry resolved.
    template <class T = UISprite> T* NewSprite(const char* spriteName, Vector3 scale = Vector3(100, 50, 1))
    {
        KestoEngine::GameObject* go = NewObject("sprite", root);
        go->get_transform()->set_localScale(scale);
        T* sprite = go->AddComponent<T>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName(Str(spriteName));
        sprite->Update();
        return sprite;
    }
    static Written FillOf(UISprite* sprite)
    {
        sprite->Update();
        Written w;
        sprite->OnFill(w.verts, w.uvs, w.cols);
        return w;
    }

    KestoEngine::GameObject* root = nullptr;
    zunda::UIPanel* panel = nullptr;
    UIAtlas* atlas = nullptr;
};

TEST_F(ZundaSprite, FillsWriteTheirQuads)
{
    struct Case
    {
        const char* name;
        const char* sprite;
        std::function<void(UISprite*)> set;
        int vertices;
        std::function<void(UISprite*, const Written&)> check;
    };
    const auto filled = [](Fill direction, float amount, bool invert = false) {
        return [=](UISprite* s) {
            s->set_type(Type::Filled);
            s->set_fillDirection(direction);
            s->set_fillAmount(amount);
            s->set_invert(invert);
        };
    };
    const auto sliced = [](UIWidget::Pivot pivot, Vector3 scale) {
        return [=](UISprite* s) {
            s->set_type(Type::Sliced);
            s->set_pivot(pivot);
            s->get_cachedTransform()->set_localScale(scale);
        };
    };
    const Case cases[] = {
        {"Radial90 at 0", "flat", filled(Fill::Radial90, 0), 0, nullptr},
        {"Radial180 at 0", "flat", filled(Fill::Radial180, 0), 0, nullptr},
        {"Radial360 at 0", "flat", filled(Fill::Radial360, 0), 0, nullptr},
        {"Radial360 inverted at 0", "flat", filled(Fill::Radial360, 0, true), 0, nullptr},
        {"Radial360 at 1: four quarters over the whole widget", "flat", filled(Fill::Radial360, 1), 16,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(0.0f, w.MinX());
             EXPECT_EQ(1.0f, w.MaxX());
             EXPECT_EQ(-1.0f, w.MinY());
             EXPECT_EQ(0.0f, w.MaxY());
         }},
        {"Radial360 at 0.5 fills the left half", "flat", filled(Fill::Radial360, 0.5f), 8,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(0.0f, w.MinX());
             EXPECT_EQ(0.5f, w.MaxX());
             EXPECT_EQ(-1.0f, w.MinY());
             EXPECT_EQ(0.0f, w.MaxY());
         }},
        {"Radial360 inverted at 0.5 fills the right half", "flat", filled(Fill::Radial360, 0.5f, true), 8,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(0.5f, w.MinX());
             EXPECT_EQ(1.0f, w.MaxX());
         }},
        {"Radial360 at 0.3 ends inside its second quarter", "flat", filled(Fill::Radial360, 0.3f), 8, nullptr},
        {"Radial180 inverted at 0.75", "flat", filled(Fill::Radial180, 0.75f, true), 8, nullptr},
        {"Radial180 at 0.5: exactly one half", "flat", filled(Fill::Radial180, 0.5f), 4,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(0.0f, w.MinX());
             EXPECT_EQ(1.0f, w.MaxX());
             EXPECT_EQ(-1.0f, w.MinY());
             EXPECT_FLOAT_EQ(-0.5f, w.MaxY());
         }},
        // A quarter of the sweep: 22.5 degrees up from the bottom edge, around the bottom-left
        // corner; the top-left corner folds onto the top-right one.
        {"Radial90 at 0.25 cuts the quad to a wedge", "flat", filled(Fill::Radial90, 0.25f), 4,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(1.0f, (*w.verts)[0].x);
             EXPECT_NEAR(-1.0f + 0.41421356f, (*w.verts)[0].y, 1e-5f);
             EXPECT_TRUE((*w.verts)[3].Equals((*w.verts)[0]));
             EXPECT_TRUE((*w.verts)[2].Equals(Vector3(0, -1, 0)));
         }},
        {"Horizontal at 0.25 fills from the left", "flat", filled(Fill::Horizontal, 0.25f), 4,
         [](UISprite* s, const Written& w) {
             EXPECT_EQ(0.0f, w.MinX());
             EXPECT_EQ(0.25f, w.MaxX());
             const Rect o = s->get_outerUV();
             EXPECT_FLOAT_EQ(o.xMin() + o.width() * 0.25f, (*w.uvs)[0].x);
             EXPECT_EQ(o.xMin(), (*w.uvs)[2].x);
         }},
        {"Horizontal at 0.25 inverted fills from the right", "flat", filled(Fill::Horizontal, 0.25f, true), 4,
         [](UISprite* s, const Written& w) {
             EXPECT_EQ(0.75f, w.MinX());
             EXPECT_EQ(1.0f, w.MaxX());
             const Rect o = s->get_outerUV();
             EXPECT_FLOAT_EQ(o.xMax() - o.width() * 0.25f, (*w.uvs)[2].x);
         }},
        {"Vertical at 0.25 fills from the bottom", "flat", filled(Fill::Vertical, 0.25f), 4,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(-0.75f, w.MaxY());
             EXPECT_EQ(-1.0f, w.MinY());
         }},
        // The 8-pixel borders on a 10-unit-wide widget take 0.8 of it each.
        {"sliced borders wider than the widget, pivot Left", "frame", sliced(UIWidget::Pivot::Left, Vector3(10, 64, 1)),
         36,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(0.0f, w.MinX());
             EXPECT_FLOAT_EQ(1.6f, w.MaxX());
         }},
        {"sliced borders wider than the widget, pivot Right", "frame",
         sliced(UIWidget::Pivot::Right, Vector3(10, 64, 1)), 36,
         [](UISprite*, const Written& w) {
             EXPECT_FLOAT_EQ(-0.6f, w.MinX());
             EXPECT_FLOAT_EQ(1.0f, w.MaxX());
         }},
        {"sliced borders wider than the widget, pivot Bottom", "frame",
         sliced(UIWidget::Pivot::Bottom, Vector3(64, 10, 1)), 36,
         [](UISprite*, const Written& w) {
             EXPECT_FLOAT_EQ(0.6f, w.MaxY());
             EXPECT_FLOAT_EQ(-1.0f, w.MinY());
         }},
        {"sliced borders within the widget keep their pixel size", "frame",
         sliced(UIWidget::Pivot::Center, Vector3(100, 50, 1)), 36,
         [](UISprite*, const Written& w) {
             // The first column is the left border: 8 of 100 units.
             EXPECT_FLOAT_EQ(0.08f, (*w.verts)[0].x);
             EXPECT_FLOAT_EQ(-8.0f / 50.0f, (*w.verts)[1].y);
         }},
        {"sliced at no size: finite positions", "frame", sliced(UIWidget::Pivot::Right, Vector3(0, 0, 1)), 36,
         [](UISprite*, const Written& w) {
             for (int32_t i = 0; i < w.verts->size; ++i)
                 EXPECT_TRUE(std::isfinite((*w.verts)[i].x) && std::isfinite((*w.verts)[i].y)) << i;
         }},
        {"sliced without border: one quad", "flat", sliced(UIWidget::Pivot::Center, Vector3(100, 50, 1)), 4, nullptr},
        {"sliced without the centre: eight quads", "frame",
         [](UISprite* s) {
             s->set_type(Type::Sliced);
             s->set_fillCenter(false);
         },
         32, nullptr},
        {"simple: the entry one pixel narrower", "flat", [](UISprite*) {}, 4,
         [](UISprite*, const Written& w) {
             EXPECT_FLOAT_EQ(40.0f / 256.0f, (*w.uvs)[0].x);
             EXPECT_FLOAT_EQ(1.0f, (*w.uvs)[0].y);
             EXPECT_FLOAT_EQ(1.0f - 20.0f / 128.0f, (*w.uvs)[1].y);
         }},
        {"tiled: 15-unit tiles on a 40 x 30 widget, the last cut", "tile",
         [](UISprite* s) {
             s->set_type(Type::Tiled);
             s->get_cachedTransform()->set_localScale(Vector3(40, 30, 1));
         },
         3 * 2 * 4,
         [](UISprite*, const Written& w) {
             EXPECT_EQ(1.0f, w.MaxX());
             EXPECT_EQ(-1.0f, w.MinY());
             // The third column covers 10 of 15 units: its texture cut to two thirds.
             const float left = 128.0f / 256.0f, right = 143.0f / 256.0f;
             EXPECT_FLOAT_EQ(left + (right - left) * 10.0f / 15.0f, (*w.uvs)[8].x);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UISprite* sprite = NewSprite(c.sprite);
        c.set(sprite);
        const Written w = FillOf(sprite);
        EXPECT_EQ(c.vertices, w.verts->size);
        EXPECT_EQ(w.verts->size, w.uvs->size);
        EXPECT_EQ(w.verts->size, w.cols->size);
        EXPECT_TRUE(w.AllFaceForward());
        if (c.check && w.verts->size > 0)
            c.check(sprite, w);
    }
}

TEST_F(ZundaSprite, TilesBelowAHundredthAreWarnedAboutAndDrawnAtAHundredth)
{
    UISprite* sprite = NewSprite("tile", Vector3(3000, 3000, 1));
    sprite->set_type(Type::Tiled);
    const Written w = FillOf(sprite);
    EXPECT_TRUE(
        LogCapture::Contains("The tiled sprite (\"UI Root/sprite\") is too small.\nConsider using a bigger one."))
        << LogCapture::All();
    EXPECT_GE(w.verts->size, 100 * 100 * 4);
    EXPECT_LE(w.verts->size, 101 * 101 * 4);
}

TEST_F(ZundaSprite, PixelPerfectSizesFollowTheEntry)
{
    struct Case
    {
        const char* name;
        const char* sprite;
        Type type;
        UIWidget::Pivot pivot;
        Vector3 position, scale;
        Vector3 wantPosition, wantScale;
    };
    const Case cases[] = {
        {"41-pixel entry: 40 wide", "flat", Type::Simple, UIWidget::Pivot::TopLeft, Vector3(3, 4, 0), Vector3(-7, 9, 1),
         Vector3(3, 4, 0), Vector3(-40, 20, 1)},
        {"odd width, centre: half a pixel off in x", "odd", Type::Simple, UIWidget::Pivot::Center,
         Vector3(10.3f, 20.2f, 0.4f), Vector3(1, 1, 1), Vector3(10.5f, 20, 0), Vector3(41, 12, 1)},
        {"more than three quarters goes up", "odd", Type::Simple, UIWidget::Pivot::Left, Vector3(2.8f, -2.8f, 0),
         Vector3(1, 1, 1), Vector3(3, -3, 0), Vector3(41, 12, 1)},
        {"sliced: whole position, even size", "frame", Type::Sliced, UIWidget::Pivot::Center, Vector3(1.4f, 2.6f, 0),
         Vector3(33, 47, 5), Vector3(1, 3, 0), Vector3(34, 48, 1)},
        {"tiled: whole position and size", "tile", Type::Tiled, UIWidget::Pivot::Center, Vector3(1.4f, 2.6f, 0),
         Vector3(33.4f, 46.6f, 5), Vector3(1, 3, 0), Vector3(33, 47, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UISprite* sprite = NewSprite(c.sprite);
        sprite->set_type(c.type);
        sprite->set_pivot(c.pivot);
        KestoEngine::Transform* t = sprite->get_cachedTransform();
        t->set_localPosition(c.position);
        t->set_localScale(c.scale);
        sprite->MakePixelPerfect();
        EXPECT_TRUE(t->get_localPosition().Equals(c.wantPosition)) << t->get_localPosition().ToString();
        EXPECT_TRUE(t->get_localScale().Equals(c.wantScale)) << t->get_localScale().ToString();
    }
}

TEST_F(ZundaSprite, AMissingNameKeepsThePreviousRectanglesSilently)
{
    UISprite* sprite = NewSprite("frame");
    const Rect outer = sprite->get_outerUV();
    const size_t logged = LogCapture::Size();
    sprite->set_spriteName(Str("no such sprite"));
    EXPECT_FALSE(sprite->get_isValid());
    EXPECT_EQ(nullptr, sprite->GetAtlasSprite());
    const Written w = FillOf(sprite);
    EXPECT_EQ(outer, sprite->get_outerUV());
    EXPECT_EQ(4, w.verts->size); // still drawn, with the old rectangles
    EXPECT_EQ(logged, LogCapture::Size());

    // A fresh sprite named before it has an atlas knows no rectangles at all.
    UISprite* fresh = NewObject("fresh", root)->AddComponent<UISprite>();
    fresh->set_spriteName(Str("no such sprite"));
    fresh->set_atlas(atlas);
    fresh->Update();
    EXPECT_FALSE(fresh->get_isValid());
    EXPECT_EQ(Rect(0, 0, 0, 0), fresh->get_outerUV());
}

TEST_F(ZundaSprite, NamesAndAtlasesResolveAndChangeOnlyOnADifference)
{
    KestoEngine::GameObject* go = NewObject("sprite", root);
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->set_atlas(atlas); // no name yet: the atlas's first entry
    EXPECT_EQ("flat", Utf8(sprite->get_spriteName()));
    EXPECT_TRUE(sprite->get_isValid());
    EXPECT_EQ(atlas->get_spriteMaterial(), sprite->get_material());

    panel->LateUpdate();
    sprite->mChanged = false;
    sprite->set_spriteName(Str("flat"));
    EXPECT_FALSE(sprite->mChanged);
    sprite->set_spriteName(Str("tile"));
    EXPECT_TRUE(sprite->mChanged);
    EXPECT_FLOAT_EQ(128.0f / 256.0f, sprite->get_outerUV().xMin());

    sprite->set_spriteName(Str(""));
    EXPECT_EQ("", Utf8(sprite->get_spriteName()));
    sprite->mChanged = false;
    sprite->set_spriteName(nullptr); // already empty
    EXPECT_FALSE(sprite->mChanged);

    // Another atlas with the same names: the name is looked up there.
    UIAtlas* other = SpriteAtlas("Other");
    sprite->set_spriteName(Str("odd"));
    sprite->set_atlas(other);
    EXPECT_EQ(other->get_spriteMaterial(), sprite->get_material());
    EXPECT_EQ(other->GetSprite(Str("odd")), sprite->GetAtlasSprite());

    // An atlas without a material still gives its entries by name, and keeps giving them.
    UIAtlas* bare = SpriteAtlas("Bare");
    bare->set_spriteMaterial(nullptr);
    UISprite* unlit = NewObject("unlit", root)->AddComponent<UISprite>();
    unlit->set_atlas(bare);
    unlit->set_spriteName(Str("tile"));
    for (int lookup = 0; lookup < 2; ++lookup)
        EXPECT_EQ(bare->GetSprite(Str("tile")), unlit->GetAtlasSprite()) << "lookup " << lookup;

    // Without an atlas there is no material, so nothing is drawn.
    sprite->set_atlas(nullptr);
    EXPECT_EQ(nullptr, sprite->get_material());
    EXPECT_FALSE(sprite->UpdateGeometry(panel, false));
}

TEST_F(ZundaSprite, TheSubclassesKeepTheirTypeAndSlicedBordersAreInPixels)
{
    auto* slicedSprite = NewSprite<zunda::UISlicedSprite>("frame");
    slicedSprite->set_type(Type::Tiled);
    EXPECT_EQ(Type::Sliced, slicedSprite->get_type());
    EXPECT_TRUE(slicedSprite->get_pixelPerfectAfterResize());
    EXPECT_TRUE(slicedSprite->get_border().Equals(KestoEngine::Vector4(8, 8, 8, 8)));
    EXPECT_EQ(Type::Tiled, NewSprite<zunda::UITiledSprite>("tile")->get_type());
    auto* filledSprite = NewSprite<zunda::UIFilledSprite>("flat");
    EXPECT_EQ(Type::Filled, filledSprite->get_type());
    filledSprite->set_fillAmount(0);
    EXPECT_EQ(0, FillOf(filledSprite).verts->size);

    // Borders count in pixels on a texture-coordinate atlas too, times the pixel size.
    atlas->set_coordinates(UIAtlas::Coordinates::TexCoords);
    atlas->set_pixelSize(2);
    EXPECT_TRUE(slicedSprite->get_border().Equals(KestoEngine::Vector4(16, 16, 16, 16)));
    EXPECT_TRUE(NewSprite("frame")->get_border().Equals(KestoEngine::Vector4(0, 0, 0, 0))); // Simple
}

// A sliced sprite after frames in which nothing moved: a new size of its own (also one made while
// it was drawn simple), or of its parent, is in the panel's mesh of that frame. Its borders stay
// 8 pixels of the entry, so in the sprite's own units the inner edges sit at 8 / size from its
// outer edges, and every corner reaches the panel through the sprite's and the holder's poses. A
// new size that leaves the corners where they were in the panel is seen by the sprite alone.
TEST_F(ZundaSprite, ASlicedSpriteResizedAfterStillFramesIsDrawnAtItsNewSizeThatFrame)
{
    KestoEngine::GameObject* holder = NewObject("holder", root);
    KestoEngine::GameObject* go = NewObject("sprite", holder);
    KestoEngine::Transform* t = go->get_transform();
    t->set_localScale(Vector3(100, 50, 1));
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName(Str("frame"));
    sprite->set_type(Type::Sliced);

    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"standing still", [] {}},
        {"rescaled", [&] { t->set_localScale(Vector3(60, 80, 1)); }},
        {"its parent rescaled", [&] { holder->get_transform()->set_localScale(Vector3(2, 0.5f, 1)); }},
        {"rescaled while simple, then sliced again",
         [&] {
             sprite->set_type(Type::Simple);
             sprite->Update();
             panel->LateUpdate();
             t->set_localScale(Vector3(40, 40, 1));
             sprite->Update();
             panel->LateUpdate();
             sprite->set_type(Type::Sliced);
         }},
        {"rescaled back to an earlier size", [&] { t->set_localScale(Vector3(60, 80, 1)); }},
        {"its parent moved", [&] { holder->get_transform()->set_localPosition(Vector3(7, -3, 0)); }},
        // Its corners stay where they were in the panel: only the sprite's own size tells.
        {"rescaled as its parent shrinks by as much",
         [&] {
             t->set_localScale(Vector3(120, 40, 1));
             holder->get_transform()->set_localScale(Vector3(1, 1, 1));
         }},
        {"rescaled under a panel of static widgets",
         [&] {
             panel->widgetsAreStatic = true;
             t->set_localScale(Vector3(50, 70, 1));
         }},
    };
    // Frames through the engine's update passes, which skip the sprite's Update while it has
    // nothing to do: the resize is seen by the panel's walk.
    const auto frame = [&] {
        AdvanceRealTime(0.02);
        GetBehaviourManager().Update();
        GetLateBehaviourManager().Update();
        EndOfFrame();
    };
    KestoEngine::Transform* panelTransform = root->get_transform();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        for (int still = 0; still < 3; ++still)
            frame();
        s.change();
        frame();

        zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* calls = panel->get_drawCalls();
        ASSERT_EQ(1, calls->size);
        Mesh* mesh = ShownMesh((*calls)[0].Get());
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(36, mesh->GetVertexCount());
        // Each vertex back in the sprite's units, less its pivot's offset: its column and row edges.
        const KestoEngine::Vector2 rel = sprite->get_relativeSize(), pivot = sprite->get_pivotOffset();
        const Vector3 offset(pivot.x * rel.x, pivot.y * rel.y, 0);
        std::vector<float> xs, ys;
        for (int i = 0; i < mesh->GetVertexCount(); ++i)
        {
            const auto& v = mesh->GetVertexBegin()[i];
            const Vector3 local = t->InverseTransformPoint(panelTransform->TransformPoint(Vector3(v.x, v.y, v.z)));
            xs.push_back(local.x - offset.x);
            ys.push_back(local.y - offset.y);
        }
        const auto edges = [](std::vector<float> values) {
            std::sort(values.begin(), values.end());
            std::vector<float> out;
            for (float v : values)
                if (out.empty() || std::fabs(v - out.back()) > 1e-3f)
                    out.push_back(v);
            return out;
        };
        const Vector3 size = t->get_localScale();
        const std::vector<float> wantX = {0.0f, 8.0f / size.x, 1.0f - 8.0f / size.x, 1.0f};
        const std::vector<float> wantY = {-1.0f, -1.0f + 8.0f / size.y, -8.0f / size.y, 0.0f};
        const std::vector<float> gotX = edges(xs), gotY = edges(ys);
        ASSERT_EQ(wantX.size(), gotX.size());
        ASSERT_EQ(wantY.size(), gotY.size());
        for (size_t i = 0; i < wantX.size(); ++i)
        {
            EXPECT_NEAR(wantX[i], gotX[i], 1e-3f) << "column edge " << i;
            EXPECT_NEAR(wantY[i], gotY[i], 1e-3f) << "row edge " << i;
        }
    }
}

TEST_F(ZundaSprite, ATextureCoordinateAtlasDrawsTheSameRectanglesAsAPixelAtlas)
{
    const Rect pixelOuter = NewSprite("flat")->get_outerUV();
    atlas->set_coordinates(UIAtlas::Coordinates::TexCoords);
    UISprite* sprite = NewSprite("flat");
    const Rect outer = sprite->get_outerUV();
    EXPECT_FLOAT_EQ(pixelOuter.xMin(), outer.xMin());
    EXPECT_FLOAT_EQ(pixelOuter.xMax(), outer.xMax());
    EXPECT_FLOAT_EQ(pixelOuter.yMin(), outer.yMin());
    EXPECT_FLOAT_EQ(pixelOuter.yMax(), outer.yMax());
    sprite->MakePixelPerfect();
    EXPECT_EQ(40.0f, sprite->get_cachedTransform()->get_localScale().x);
}

TEST_F(ZundaSprite, ATiledSpriteWithoutATextureWritesNothingAndResizingRefills)
{
    UIAtlas* bare = NewObject("Bare")->AddComponent<UIAtlas>();
    bare->set_spriteMaterial(NewMaterial("Bare"));
    UIAtlas::Sprite* entry = UIAtlas::Sprite::New();
    entry->name = Str("tile");
    bare->get_spriteList()->Add(entry);
    atlas = bare;
    UISprite* sprite = NewSprite("tile");
    sprite->set_type(Type::Tiled);
    EXPECT_EQ(0, FillOf(sprite).verts->size);

    atlas = SpriteAtlas("Tiles");
    UISprite* tiled = NewSprite("tile");
    tiled->set_type(Type::Tiled);
    tiled->Update();
    panel->LateUpdate();
    tiled->Update();
    EXPECT_FALSE(tiled->mChanged);
    tiled->get_cachedTransform()->set_localScale(Vector3(60, 60, 1));
    tiled->Update();
    EXPECT_TRUE(tiled->mChanged);
}
} // namespace
} // namespace zundatest

namespace zundatest
{
namespace
{
TEST_F(ZundaSprite, AnAtlasChangeReachesTheActiveSpritesOfItAndOfAtlasesReplacedByIt)
{
    UISprite* sprite = NewSprite("tile");
    UISprite* elsewhere = NewSprite("tile");
    UIAtlas* unrelated = SpriteAtlas("Unrelated");
    elsewhere->set_atlas(unrelated);
    const Rect before = sprite->get_outerUV();

    // The replacement has the same names at other places: the sprite draws from it at once.
    const Color32 white(255, 255, 255, 255);
    UIAtlas* replacement = testatlas::MakeAtlas("Replacement", 512, 256,
                                                {{"tile", Rect(256, 128, 16, 16), Rect(256, 128, 16, 16), white}});
    atlas->set_replacement(replacement);
    EXPECT_EQ(replacement->get_spriteMaterial(), sprite->get_material());
    EXPECT_EQ(replacement->GetSprite(Str("tile")), sprite->GetAtlasSprite());
    EXPECT_NE(before, sprite->get_outerUV());
    EXPECT_FLOAT_EQ(0.5f, sprite->get_outerUV().xMin());
    EXPECT_EQ(unrelated->get_spriteMaterial(), elsewhere->get_material());

    // Back to its own atlas.
    atlas->set_replacement(nullptr);
    EXPECT_EQ(atlas->get_spriteMaterial(), sprite->get_material());
    EXPECT_EQ(before, sprite->get_outerUV());
}
} // namespace
} // namespace zundatest

namespace zundatest
{
namespace
{
// A sprite whose name the atlas lacks remembers the miss rather than searching the atlas on every
// update; each way the answer can change makes it look again and find the entry.
TEST_F(ZundaSprite, AMissedNameIsFoundOnceTheAtlasOrTheNameGivesIt)
{
    const Color32 white(255, 255, 255, 255);
    const Rect wanted(192, 64, 20, 10);
    auto entry = [&]() {
        UIAtlas::Sprite* sp = UIAtlas::Sprite::New();
        sp->name = Str("late");
        sp->outer = wanted;
        sp->inner = wanted;
        return sp;
    };
    auto withLate = [&](const char* name) {
        return testatlas::MakeAtlas(name, 256, 128, {{"late", wanted, wanted, white}});
    };
    struct Case
    {
        const char* what;
        std::function<void(UISprite*)> change;
    };
    const Case cases[] = {
        {"an entry of that name added to the atlas's list", [&](UISprite*) { atlas->get_spriteList()->Add(entry()); }},
        {"an entry of the list set to one of that name",
         [&](UISprite*) { atlas->get_spriteList()->set_Item(0, entry()); }},
        {"the atlas given a new list holding the name",
         [&](UISprite*) {
             UIAtlas::SpriteList* list = UIAtlas::SpriteList::New();
             list->Add(entry());
             atlas->set_spriteList(list);
         }},
        {"the atlas replaced by one holding the name", [&](UISprite*) { atlas->set_replacement(withLate("Late")); }},
        {"the sprite given another atlas holding the name",
         [&](UISprite* sprite) { sprite->set_atlas(withLate("Other")); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        atlas = SpriteAtlas();
        UISprite* sprite = NewSprite("late");
        sprite->Update();
        sprite->Update();
        ASSERT_EQ(nullptr, sprite->GetAtlasSprite());
        ASSERT_FALSE(sprite->get_isValid());

        c.change(sprite);
        sprite->Update();
        UIAtlas::Sprite* found = sprite->GetAtlasSprite();
        ASSERT_NE(nullptr, found);
        EXPECT_EQ("late", Utf8(found->name.Get()));
        EXPECT_EQ(wanted, found->outer);
        EXPECT_TRUE(sprite->get_isValid());
    }
}

// A sprite that is not active is not told of its atlas's replacement, yet finds the name there
// once it updates again.
TEST_F(ZundaSprite, AnInactiveSpriteFindsAMissedNameInTheAtlasItsAtlasWasReplacedBy)
{
    UISprite* sprite = NewSprite("late");
    ASSERT_EQ(nullptr, sprite->GetAtlasSprite());
    sprite->get_gameObject()->SetActive(false);
    const Rect wanted(192, 64, 20, 10);
    atlas->set_replacement(testatlas::MakeAtlas("Late", 256, 128, {{"late", wanted, wanted, Color32(1, 2, 3, 255)}}));
    sprite->get_gameObject()->SetActive(true);
    sprite->Update();
    ASSERT_NE(nullptr, sprite->GetAtlasSprite());
    EXPECT_EQ(wanted, sprite->GetAtlasSprite()->outer);
}

// The remembered miss belongs to one name: another missing name, and a name that exists, are
// answered for themselves.
TEST_F(ZundaSprite, ARememberedMissAnswersOnlyForItsOwnName)
{
    UISprite* sprite = NewSprite("late");
    ASSERT_EQ(nullptr, sprite->GetAtlasSprite());
    sprite->set_spriteName(Str("frame"));
    sprite->Update();
    ASSERT_NE(nullptr, sprite->GetAtlasSprite());
    EXPECT_EQ("frame", Utf8(sprite->GetAtlasSprite()->name.Get()));
    sprite->set_spriteName(Str("later"));
    sprite->Update();
    EXPECT_EQ(nullptr, sprite->GetAtlasSprite());
    EXPECT_EQ("later", Utf8(sprite->get_spriteName()));
}
// The engine's update pass skips a sprite whose Update has nothing to do (its panel and entry
// found, no change waiting) and takes it up again as soon as a change gives it work: a new name,
// an atlas, a sliced type that watches its scale, being enabled again, or its panel destroyed.
TEST_F(ZundaSprite, TheUpdatePassSkipsAnIdleSpriteUntilAChangeGivesItWorkAgain)
{
    UISprite* sprite = NewSprite("flat");
    ::ZedaDurerurod* engine = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(sprite).GetPtr();
    ASSERT_NE(nullptr, engine);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            GetBehaviourManager().Update();
            GetLateBehaviourManager().Update();
            EndOfFrame();
        }
    };
    frames(3);
    EXPECT_TRUE(engine->GetUpdateIdle());
    EXPECT_FALSE(sprite->mChanged);

    sprite->set_spriteName(Str("tile"));
    EXPECT_FALSE(engine->GetUpdateIdle());
    frames(2);
    EXPECT_TRUE(engine->GetUpdateIdle());
    EXPECT_EQ(atlas->GetSprite(Str("tile")), sprite->GetAtlasSprite());
    EXPECT_FLOAT_EQ(128.0f / 256.0f, sprite->get_outerUV().xMin());

    // The entry found once is kept through later changes only while the atlas's list stands: an
    // entry of that name put in its place is taken at the next change.
    UIAtlas::Sprite* moved = UIAtlas::Sprite::New();
    moved->name = Str("tile");
    moved->outer = Rect(160, 64, 16, 16);
    moved->inner = moved->outer;
    UIAtlas::SpriteList* entries = atlas->get_spriteList();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
        if (Utf8(entries->get_Item(i)->name.Get()) == "tile")
        {
            entries->RemoveAt(i);
            entries->Add(moved);
            break;
        }
    sprite->MarkAsChanged();
    frames(2);
    EXPECT_EQ(moved, sprite->GetAtlasSprite());
    EXPECT_FLOAT_EQ(160.0f / 256.0f, sprite->get_outerUV().xMin());

    UIAtlas* other = SpriteAtlas("Other");
    sprite->set_atlas(other);
    EXPECT_FALSE(engine->GetUpdateIdle());
    frames(2);
    EXPECT_TRUE(engine->GetUpdateIdle());
    EXPECT_EQ(other->GetSprite(Str("tile")), sprite->GetAtlasSprite());

    // Sliced, it is skipped as well: its panel's walk sees a resize (drawn at its size that frame,
    // ASlicedSpriteResizedAfterStillFramesIsDrawnAtItsNewSizeThatFrame), and it stays skipped.
    sprite->set_spriteName(Str("frame"));
    sprite->set_type(Type::Sliced);
    frames(3);
    EXPECT_TRUE(engine->GetUpdateIdle());
    sprite->get_transform()->set_localScale(Vector3(60, 60, 1));
    frames(1);
    EXPECT_TRUE(engine->GetUpdateIdle());
    EXPECT_TRUE(sprite->mScale.Equals(Vector3(60, 60, 1)));
    sprite->set_type(Type::Simple);
    frames(2);
    EXPECT_TRUE(engine->GetUpdateIdle());

    // Enabled again: the engine runs its Update, which finds its panel again.
    sprite->set_enabled(false);
    sprite->set_enabled(true);
    EXPECT_FALSE(engine->GetUpdateIdle());
    frames(2);
    EXPECT_TRUE(engine->GetUpdateIdle());
    EXPECT_EQ(panel, sprite->mPanel.Get());

    // Its panel destroyed under it: the next Update finds the panel above.
    KestoEngine::GameObject* middle = NewObject("middle", root);
    zunda::UIPanel* inner = middle->AddComponent<zunda::UIPanel>();
    sprite->get_transform()->set_parent(middle->get_transform());
    sprite->ParentHasChanged();
    frames(2);
    ASSERT_EQ(inner, sprite->mPanel.Get());
    EXPECT_TRUE(engine->GetUpdateIdle());
    KestoEngine::Object::DestroyImmediate(inner);
    EXPECT_FALSE(engine->GetUpdateIdle());
    frames(2);
    EXPECT_EQ(panel, sprite->mPanel.Get());
    EXPECT_TRUE(engine->GetUpdateIdle());
}
} // namespace
} // namespace zundatest
