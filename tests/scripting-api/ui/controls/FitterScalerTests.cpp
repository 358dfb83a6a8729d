#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/ui/controls/AspectRatioFitter.h"
#include "scripting-api/ui/controls/CanvasScaler.h"
#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

namespace uilayout
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
using Fitter = UI::AspectRatioFitter;
using Scaler = UI::CanvasScaler;

class FitterScalerTest : public UILayoutWorld
{
protected:
    void TearDown() override
    {
        ViewInfo_OnViewResized(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), 1);
        ViewInfo_OnBackbufferResized(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
        UILayoutWorld::TearDown();
    }
    K::RectTransform* CanvasRect(K::Canvas* canvas) { return canvas->GetComponent<K::RectTransform>(); }
    // A root canvas drawn over the screen, as interface scenes set it.
    K::Canvas* OverlayCanvas(const char* name)
    {
        K::Canvas* canvas = NewCanvas(name);
        static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(canvas))
            ->SetRenderMode(::Canvas::kScreenSpaceOverlay);
        return canvas;
    }
};

struct FitCase
{
    const char* name;
    Fitter::AspectMode mode;
    float ratio;
    K::Vector2 start;
    K::Vector2 size;
    K::Vector2 sizeDelta;
};

TEST_F(FitterScalerTest, AFitterSizesItsRectangleByTheRatio)
{
    const FitCase cases[] = {
        {"fit in a square parent", Fitter::AspectMode::FitInParent, 2, {50, 50}, {400, 200}, {0, -200}},
        {"envelope a square parent", Fitter::AspectMode::EnvelopeParent, 2, {50, 50}, {800, 400}, {400, 0}},
        {"fit a tall ratio", Fitter::AspectMode::FitInParent, 0.5f, {50, 50}, {200, 400}, {-200, 0}},
        {"width controls height", Fitter::AspectMode::WidthControlsHeight, 4, {200, 30}, {200, 50}, {200, 50}},
        {"height controls width", Fitter::AspectMode::HeightControlsWidth, 4, {30, 20}, {80, 20}, {80, 20}},
        {"no mode leaves it", Fitter::AspectMode::None, 4, {30, 20}, {30, 20}, {30, 20}},
    };
    for (const FitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::RectTransform* parent = NewRect("Parent", CanvasRect(NewCanvas("Canvas")), 400, 400);
        K::RectTransform* rect = NewRect("Fitted", parent, c.start.x, c.start.y);
        Fitter* fitter = rect->get_gameObject()->AddComponent<Fitter>();
        fitter->set_aspectRatio(c.ratio);
        fitter->set_aspectMode(c.mode);
        EXPECT_FLOAT_EQ(c.size.x, rect->get_rect().width());
        EXPECT_FLOAT_EQ(c.size.y, rect->get_rect().height());
        EXPECT_FLOAT_EQ(c.sizeDelta.x, rect->get_sizeDelta().x);
        EXPECT_FLOAT_EQ(c.sizeDelta.y, rect->get_sizeDelta().y);
    }
}

TEST_F(FitterScalerTest, AFitterFollowsItsOwnWidthAndAParentlessOneFitsNothing)
{
    K::RectTransform* rect = NewRect("Fitted", CanvasRect(NewCanvas("Canvas")), 200, 10);
    Fitter* fitter = rect->get_gameObject()->AddComponent<Fitter>();
    fitter->set_aspectRatio(4);
    fitter->set_aspectMode(Fitter::AspectMode::WidthControlsHeight);
    rect->set_sizeDelta(K::Vector2(400, rect->get_sizeDelta().y));
    EXPECT_FLOAT_EQ(100, rect->get_rect().height()) << "a width change resizes the height";

    K::RectTransform* loose = NewElement("Loose", nullptr, 30, 30);
    Fitter* alone = loose->get_gameObject()->AddComponent<Fitter>();
    alone->set_aspectMode(Fitter::AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(0, loose->get_rect().width());
    EXPECT_FLOAT_EQ(0, loose->get_rect().height());
}

struct ScreenCase
{
    const char* name;
    Scaler::ScreenMatchMode mode;
    float match;
    float scale;
};

TEST_F(FitterScalerTest, ScalingWithTheScreenMatchesWidthHeightOrBoth)
{
    ViewInfo_OnViewResized(1600, 600, 1);
    ViewInfo_OnBackbufferResized(1600, 600);
    const ScreenCase cases[] = {
        {"match width", Scaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {"match height", Scaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {"halfway", Scaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {"match beyond one clamps", Scaler::ScreenMatchMode::MatchWidthOrHeight, 3, 1},
        {"expand", Scaler::ScreenMatchMode::Expand, 0, 1},
        {"shrink", Scaler::ScreenMatchMode::Shrink, 0, 2},
    };
    for (const ScreenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::Canvas* canvas = OverlayCanvas("Canvas");
        Scaler* scaler = canvas->get_gameObject()->AddComponent<Scaler>();
        scaler->set_uiScaleMode(Scaler::ScaleMode::ScaleWithScreenSize);
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(1, canvas->get_scaleFactor()) << "settings wait for the next Update";
        scaler->Update();
        EXPECT_NEAR(c.scale, canvas->get_scaleFactor(), 1e-5f);
        EXPECT_FLOAT_EQ(100, canvas->get_referencePixelsPerUnit());
    }
}

TEST_F(FitterScalerTest, PhysicalSizeScalesByTheScreenDensity)
{
    K::Canvas* canvas = OverlayCanvas("Canvas");
    Scaler* scaler = canvas->get_gameObject()->AddComponent<Scaler>();
    scaler->set_uiScaleMode(Scaler::ScaleMode::ConstantPhysicalSize);
    scaler->Update();
    float dpi = scaler->EffectiveDpi(K::Screen::get_dpi());
    ASSERT_GT(dpi, 0);
    EXPECT_NEAR(dpi / 72, canvas->get_scaleFactor(), 1e-4f);
    EXPECT_FLOAT_EQ(75, canvas->get_referencePixelsPerUnit()) << "100 x 72 / 96";

    EXPECT_FLOAT_EQ(326, scaler->EffectiveDpi(326));
    EXPECT_NEAR(4.5277f, scaler->EffectiveDpi(326) / Scaler::UnitsPerInch(Scaler::Unit::Points), 1e-4f);
    EXPECT_FLOAT_EQ(96, scaler->EffectiveDpi(0)) << "an unknown density takes the fallback";
    EXPECT_FLOAT_EQ(2.54f, Scaler::UnitsPerInch(Scaler::Unit::Centimeters));
    EXPECT_FLOAT_EQ(6, Scaler::UnitsPerInch(Scaler::Unit::Picas));
    EXPECT_FLOAT_EQ(1, Scaler::UnitsPerInch(static_cast<Scaler::Unit>(9)));
}

TEST_F(FitterScalerTest, OnlyARootCanvasIsScaledAndDisablingResetsIt)
{
    K::Canvas* root = OverlayCanvas("Root");
    K::Canvas* nested = NewCanvas("Nested", root->get_gameObject());
    Scaler* inner = nested->get_gameObject()->AddComponent<Scaler>();
    inner->set_scaleFactor(3);
    inner->Update();
    EXPECT_FLOAT_EQ(1, nested->get_scaleFactor()) << "a nested canvas is left alone";

    Scaler* scaler = root->get_gameObject()->AddComponent<Scaler>();
    scaler->set_scaleFactor(3);
    scaler->set_referencePixelsPerUnit(50);
    scaler->Update();
    EXPECT_FLOAT_EQ(3, root->get_scaleFactor());
    EXPECT_FLOAT_EQ(50, root->get_referencePixelsPerUnit());

    // A write of the canvas behind the scaler's back stays while the result is unchanged.
    root->set_scaleFactor(5);
    scaler->Update();
    EXPECT_FLOAT_EQ(5, root->get_scaleFactor()) << "an unchanged result is not written again";

    scaler->set_enabled(false);
    EXPECT_FLOAT_EQ(1, root->get_scaleFactor());
    EXPECT_FLOAT_EQ(100, root->get_referencePixelsPerUnit());
    scaler->set_enabled(true);
    EXPECT_FLOAT_EQ(3, root->get_scaleFactor()) << "enabling again restores the result";
    EXPECT_FLOAT_EQ(50, root->get_referencePixelsPerUnit());
}
TEST_F(FitterScalerTest, AWorldCanvasTakesTheDynamicPixelsPerUnit)
{
    K::Canvas* canvas = NewCanvas("World");
    ASSERT_EQ(K::RenderMode::WorldSpace, canvas->get_renderMode());
    Scaler* scaler = canvas->get_gameObject()->AddComponent<Scaler>();
    scaler->set_uiScaleMode(Scaler::ScaleMode::ConstantPhysicalSize);
    scaler->set_dynamicPixelsPerUnit(4);
    scaler->set_referencePixelsPerUnit(64);
    scaler->Update();
    EXPECT_FLOAT_EQ(4, canvas->get_scaleFactor());
    EXPECT_FLOAT_EQ(64, canvas->get_referencePixelsPerUnit());
}
} // namespace
} // namespace uilayout
