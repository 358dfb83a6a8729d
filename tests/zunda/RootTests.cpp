// Fitting the interface to the screen: the root's virtual height, height rate and scale, the
// stretch styles, the pixel-accurate orthographic camera, the viewport from two points, and
// messages to every root.
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Animation/PlaceholderClasses.h"
#include "game/core/OptionManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "scripting-api/animation/Animation.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAnchor.h"
#include "zunda/UISprite.h"
#include "zunda/UIOrthoCamera.h"
#include "zunda/UIRoot.h"
#include "zunda/UIStretch.h"
#include "zunda/UIViewport.h"

namespace zundatest
{
// Counts the language changes it hears of.
class LocalizeProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LocalizeProbe, KestoEngine::ZedaDurerurod)
public:
    // There is no initializer, yet the language test expects 0 from a probe that heard nothing, so
    // it relies on AddComponent handing out zeroed fields.
    int32_t heard;
    void OnLocalize() { ++heard; }
};

void LocalizeProbe::Register(brask::ClassBuilder<LocalizeProbe>& c)
{
    // The test never calls OnLocalize itself. The count can rise only through this registered
    // name, so renaming the string would leave the probe deaf.
    c.Name("", "LocalizeProbe").Field("heard", &LocalizeProbe::heard).Method("OnLocalize", &LocalizeProbe::OnLocalize);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UIPanel;
using zunda::UIRoot;
using zunda::UIStretch;
using Scaling = UIRoot::Scaling;
using Style = UIStretch::Style;
using Clipping = zunda::UIDrawCall::Clipping;

// Fixture for tests that share the screen size and the UIRoot static state. Both outlive a single
// root, so each test sets its own screen size where it matters, and the static state is reset on
// both sides of a test.
class ZundaRoot : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // The lambda initialises a function-local static, so the registrations run once per
        // process even if the suite is set up again, while the base set-up runs on each call. The
        // LogCapture lives only as long as the registration.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterAnimationInternalCalls();
            KestoEngine::RegisterAnimationScriptingClasses();
            LocalizeProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The world must exist first. The reset then drops whatever root state an earlier test
        // left behind, so messages and lookups meet only this test's roots.
        UIRoot::ResetForTests();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the UIRoot state goes while the world it refers to is still
        // there.
        UIRoot::ResetForTests();
        ZundaWorld::TearDown();
    }

    // A root whose Awake ran with the given style and automatic switch.
    static UIRoot* NewRoot(Scaling style, bool automatic = false, bool ratio16_9 = false)
    {
        // The object stays inactive until its fields are filled in, because Awake acts on them: it
        // turns automatic into PixelPerfect. Setting the fields on an active object would come too
        // late for that. Start is not called here, so a test that needs it calls it itself.
        GameObject* go = NewObject("UI Root");
        go->SetActive(false);
        UIRoot* root = go->AddComponent<UIRoot>();
        root->scalingStyle = style;
        root->automatic = automatic;
        root->IsFixedRatio16_9 = ratio16_9;
        go->SetActive(true);
        return root;
    }
};

// Walks one root per screen size through the chain of derived values: style and screen height give
// the active height, that gives the pixel adjustment, and with the height rate it gives the scale
// that Update writes to the transform.
TEST_F(ZundaRoot, VirtualHeightAdjustmentAndScaleFollowTheScreen)
{
    struct Case
    {
        const char* name;
        Scaling style;
        bool automatic;
        bool ratio16_9;
        int width, height;
        // The height in virtual units. Fixed styles give 720 whatever the screen, while
        // PixelPerfect takes the screen height held between 320 and 1536, so 200 becomes 320 and
        // 2048 becomes 1536.
        int32_t activeHeight;
        // Virtual units per screen pixel, the active height divided by the screen height: 720 /
        // 640 = 1.125 and 1536 / 2048 = 0.75. A 1 x 1 screen is taken as 2 high, hence 720 / 2 =
        // 360.
        float adjustment;
        // The screen's aspect ratio measured against 16:9, and 1 when the ratio switch is off. For
        // 1136 x 640 it is 1.775 x 9 / 16 = 0.9984375, and for 1024 x 768 it is 4/3 x 9/16 = 0.75.
        float heightRate;
    };
    const Case cases[] = {
        {"fixed on a short screen", Scaling::FixedSize, false, false, 960, 640, 720, 1.125f, 1.0f},
        {"fixed on a tall screen", Scaling::FixedSize, false, false, 2048, 1536, 720, 0.46875f, 1.0f},
        {"fixed on mobiles", Scaling::FixedSizeOnMobiles, false, false, 2048, 1536, 720, 0.46875f, 1.0f},
        {"pixel-perfect below the minimum", Scaling::PixelPerfect, false, false, 300, 200, 320, 1.6f, 1.0f},
        {"pixel-perfect above the maximum", Scaling::PixelPerfect, false, false, 2732, 2048, 1536, 0.75f, 1.0f},
        {"pixel-perfect within the bounds", Scaling::PixelPerfect, false, false, 1600, 900, 900, 1.0f, 1.0f},
        {"automatic becomes pixel-perfect", Scaling::FixedSize, true, false, 2732, 2048, 1536, 0.75f, 1.0f},
        {"a screen below 2 pixels counts as 2", Scaling::FixedSize, false, false, 1, 1, 720, 360.0f, 1.0f},
        {"16:9 rate of a near-16:9 screen", Scaling::FixedSize, false, true, 1136, 640, 720, 1.125f, 0.9984375f},
        {"16:9 rate of a 4:3 screen", Scaling::FixedSize, false, true, 1024, 768, 720, 0.9375f, 0.75f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The screen must be resized before the root is made and read, since the heights below are
        // worked out from it.
        ViewInfo_OnViewResized(c.width, c.height, 1);
        UIRoot* root = NewRoot(c.style, c.automatic, c.ratio16_9);
        // Awake uses the automatic switch up: it picks PixelPerfect over the FixedSize given in
        // that case and then clears the flag, so the choice is made once.
        EXPECT_EQ(c.automatic ? Scaling::PixelPerfect : c.style, root->scalingStyle);
        EXPECT_FALSE(root->automatic);
        EXPECT_EQ(c.activeHeight, root->get_activeHeight());
        EXPECT_FLOAT_EQ(c.adjustment, root->get_pixelSizeAdjustment());
        EXPECT_FLOAT_EQ(c.heightRate, root->get_HeightRate());
        // The active height times the scale spans 2 world units, which an orthographic camera of
        // size 1 shows exactly. At 720 that is 2 / 720 = 0.00278, and a height rate of 0.75
        // shrinks it to 1.5 / 720 = 0.00208.
        const float scale = 2.0f * c.heightRate / static_cast<float>(c.activeHeight);
        EXPECT_FLOAT_EQ(scale, root->get_Scale());
        // The getters above work without this call. Only the transform waits for Update.
        root->Update();
        EXPECT_TRUE(root->get_transform()->get_localScale().Equals(Vector3(scale, scale, scale)));
        EXPECT_FLOAT_EQ(c.adjustment, UIRoot::GetPixelSizeAdjustment(NewObject("below", root->get_gameObject())));
    }
    // With no root above the object there is nothing to adjust for, so the static lookup answers 1
    // rather than failing.
    EXPECT_EQ(1.0f, UIRoot::GetPixelSizeAdjustment(NewObject("no root")));
}

// After still updates the root's scale is still put right at once: when something else rescales
// it, when the screen changes, when its style changes, and when the wanted scale comes back.
TEST_F(ZundaRoot, AScaleChangedAfterStillUpdatesIsPutRightByTheNextUpdate)
{
    ViewInfo_OnViewResized(960, 640, 1);
    UIRoot* root = NewRoot(Scaling::FixedSize);
    KestoEngine::Transform* t = root->get_transform();
    GameObject* other = NewObject("other");
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in order on the same root, each starting from what the last one left. The
    // wanted scale is 2 / 720 while the style is fixed, 2 / 1536 in the pixel-perfect step on the
    // 1536-high screen, then 2 / 720 again. Inserting or moving a step changes what the later ones
    // prove.
    const Step steps[] = {
        {"standing still", [] {}},
        {"rescaled from outside", [&] { t->set_localScale(Vector3(1, 2, 3)); }},
        {"rescaled in one axis", [&] { t->set_localScale(Vector3(root->get_Scale(), root->get_Scale(), 5)); }},
        {"another object moved", [&] { other->get_transform()->set_localPosition(Vector3(4, 0, 0)); }},
        {"the screen grew", [&] { ViewInfo_OnViewResized(2048, 1536, 1); }},
        {"pixel-perfect", [&] { root->scalingStyle = Scaling::PixelPerfect; }},
        {"fixed again and rescaled as it was",
         [&] {
             root->scalingStyle = Scaling::FixedSize;
             t->set_localScale(Vector3(1, 2, 3));
         }},
        {"the screen back", [&] { ViewInfo_OnViewResized(960, 640, 1); }},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // Three updates with no change give any shortcut for an unmoved root the time to take
        // hold, so the change that follows has to break through it.
        for (int still = 0; still < 3; ++still)
            root->Update();
        s.change();
        root->Update();
        // Read after the update and from the root itself, so this compares the transform with the
        // current style and screen. Whether the value is right in numbers is left to the test
        // above.
        const float want = root->get_Scale();
        EXPECT_TRUE(t->get_localScale().Equals(Vector3(want, want, want)))
            << t->get_localScale().x << " " << t->get_localScale().y << " " << t->get_localScale().z << " want "
            << want;
    }
}

TEST_F(ZundaRoot, ALanguageChangeReachesEveryRootAndNothingElse)
{
    UIRoot* first = NewRoot(Scaling::FixedSize);
    UIRoot* second = NewRoot(Scaling::FixedSize);
    LocalizeProbe* a = NewObject("label", first->get_gameObject())->AddComponent<LocalizeProbe>();
    // This label sits two levels below its root, so the message has to travel down the whole
    // hierarchy and not just to direct children.
    LocalizeProbe* b = NewObject("label", NewObject("panel", second->get_gameObject()))->AddComponent<LocalizeProbe>();
    LocalizeProbe* outside = NewObject("outside")->AddComponent<LocalizeProbe>();
    // The one trigger in this test. Each label must hear it exactly once: 0 would mean its root
    // was missed, 2 that it was reached twice.
    game::OptionManager::get_Instance()->SaveLanguageValue(game::eLanguage::en);
    EXPECT_EQ(1, a->heard);
    EXPECT_EQ(1, b->heard);
    EXPECT_EQ(0, outside->heard);
}

TEST_F(ZundaRoot, StretchStylesFollowTheirContainer)
{
    struct Case
    {
        const char* name;
        Style style;
        // A share of the container for the plain styles: 0.5 of 1024 pixels gives 512.
        // BasedOnHeight takes both shares from the height, so 0.5 and 0.25 of 768 give 384 and
        // 192.
        Vector2 relativeSize;
        // Matters to the two ratio styles, where only its proportion counts: 4 x 3 stands for any
        // 4:3 image.
        Vector2 initialSize;
        int screenWidth, screenHeight;
        Clipping clipping;
        KestoEngine::Vector4 clipRange;
        Vector3 scale;
    };
    const KestoEngine::Vector4 wide(0, 0, 1280, 720);
    // With Clipping::None the clip range is ignored and the screen is measured: half the width is
    // 512, not 640. With SoftClip the range of 1280 x 720 counts. A 4:3 image fills it at 1280 x
    // 960, overflowing in height, and fits into it at 960 x 720. A 2:1 image swaps the limiting
    // side: 1440 x 720 fills and 1280 x 640 fits. An empty range has no ratio to work from, so the
    // scale stays as it was.
    const Case cases[] = {
        {"both of the screen", Style::Both, Vector2(0.5f, 1), Vector2(1, 1), 1024, 768, Clipping::None, wide,
         Vector3(512, 768, 7)},
        {"horizontal only", Style::Horizontal, Vector2(0.5f, 1), Vector2(1, 1), 1024, 768, Clipping::None, wide,
         Vector3(512, 1, 7)},
        {"vertical only", Style::Vertical, Vector2(1, 0.25f), Vector2(1, 1), 1024, 768, Clipping::None, wide,
         Vector3(1, 192, 7)},
        {"based on the height", Style::BasedOnHeight, Vector2(0.5f, 0.25f), Vector2(1, 1), 1024, 768, Clipping::None,
         wide, Vector3(384, 192, 7)},
        {"filling a 16:9 clip area", Style::FillKeepingRatio, Vector2(1, 1), Vector2(4, 3), 1024, 768,
         Clipping::SoftClip, wide, Vector3(1280, 960, 7)},
        {"fitting into a 16:9 clip area", Style::FitInternalKeepingRatio, Vector2(1, 1), Vector2(4, 3), 1024, 768,
         Clipping::SoftClip, wide, Vector3(960, 720, 7)},
        {"filling with a wider image", Style::FillKeepingRatio, Vector2(1, 1), Vector2(2, 1), 1024, 768,
         Clipping::SoftClip, wide, Vector3(1440, 720, 7)},
        {"fitting a wider image", Style::FitInternalKeepingRatio, Vector2(1, 1), Vector2(2, 1), 1024, 768,
         Clipping::SoftClip, wide, Vector3(1280, 640, 7)},
        {"no ratio of an empty clip area", Style::FillKeepingRatio, Vector2(1, 1), Vector2(4, 3), 1024, 768,
         Clipping::SoftClip, KestoEngine::Vector4(0, 0, 0, 0), Vector3(1, 1, 7)},
        {"none", Style::None, Vector2(1, 1), Vector2(1, 1), 1024, 768, Clipping::None, wide, Vector3(1, 1, 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ViewInfo_OnViewResized(c.screenWidth, c.screenHeight, 1);
        UIPanel* panel = NewObject("panel")->AddComponent<UIPanel>();
        panel->set_clipping(c.clipping);
        panel->set_clipRange(c.clipRange);
        UIStretch* stretch = NewObject("background", panel->get_gameObject())->AddComponent<UIStretch>();
        // The odd z of 7 shows that stretching writes x and y alone. The 1 x 1 start is also what
        // an axis keeps when its style does not touch it.
        stretch->get_transform()->set_localScale(Vector3(1, 1, 7));
        stretch->panelContainer = panel;
        stretch->style = c.style;
        stretch->relativeSize = c.relativeSize;
        stretch->initialSize = c.initialSize;
        stretch->Update();
        const Vector3 s = stretch->get_transform()->get_localScale();
        EXPECT_TRUE(s.Equals(c.scale)) << s.x << " " << s.y << " " << s.z;
    }
}

TEST_F(ZundaRoot, StretchMeasuresWidgetsAndCamerasAndWaitsForItsAnimation)
{
    ViewInfo_OnViewResized(1024, 768, 1);
    // A widget of 200 x 100 units whose pivot is its centre.
    QuadWidget* w = NewWidget(NewObject("panel"), NewMaterial("Atlas"), 0);
    // With the pivot in the centre the 200 x 100 rectangle runs from -100 to 100 and from -50 to
    // 50, which gives the corner checked below.
    w->set_pivot(zunda::UIWidget::Pivot::Center);
    w->get_cachedTransform()->set_localScale(Vector3(200, 100, 1));
    UIStretch* byWidget = NewObject("cover")->AddComponent<UIStretch>();
    byWidget->widgetContainer = w;
    byWidget->style = Style::Both;
    byWidget->Update();
    EXPECT_TRUE(byWidget->get_transform()->get_localScale().Equals(Vector3(200, 100, 1)));
    EXPECT_FLOAT_EQ(-100.0f, byWidget->mRect.x());
    EXPECT_FLOAT_EQ(-50.0f, byWidget->mRect.y());

    // The camera's pixels in the root's virtual units: 768 pixels are 720 units.
    UIRoot* root = NewRoot(Scaling::FixedSize);
    KestoEngine::Camera* camera = NewObject("camera", root->get_gameObject())->AddComponent<KestoEngine::Camera>();
    UIStretch* byCamera = NewObject("cover", root->get_gameObject())->AddComponent<UIStretch>();
    byCamera->uiCamera = camera;
    byCamera->style = Style::Both;
    // Start is where the stretch looks up its root. It must come before Update, or the camera's
    // size stays in raw pixels, as the paused stretch further down shows.
    byCamera->Start();
    EXPECT_EQ(root, byCamera->mRoot.Get());
    byCamera->Update();
    // 1024 x 768 pixels times 720 / 768 = 0.9375 give 960 x 720.
    EXPECT_TRUE(byCamera->get_transform()->get_localScale().Equals(Vector3(960, 720, 1)));

    // Nothing changes while the object's own animation plays.
    GameObject* animated = NewObject("animated", root->get_gameObject());
    // Inactive while the components are added, so both are in place before the object wakes.
    animated->SetActive(false);
    KestoEngine::Animation* animation = animated->AddComponent<KestoEngine::Animation>();
    UIStretch* paused = animated->AddComponent<UIStretch>();
    animated->SetActive(true);
    paused->uiCamera = camera;
    paused->style = Style::Both;
    ::Animation* engineAnimation = static_cast<::Animation*>(EngineObject(animation));
    // Play needs a clip to play. Nothing advances time between Play and Update here, so the
    // one-second clip is still running when the stretch looks.
    animfixtures::AttachClips(*engineAnimation, {animfixtures::NewLegacyClip("open", 1.0f)});
    engineAnimation->Play();
    paused->Update();
    EXPECT_TRUE(paused->get_transform()->get_localScale().Equals(Vector3(1, 1, 1)));
    // Stopping the clip is the only change between the two updates, so it alone explains why the
    // second one stretches.
    engineAnimation->Stop();
    paused->Update();
    EXPECT_TRUE(paused->get_transform()->get_localScale().Equals(Vector3(1024, 768, 1))) << "no root found yet";

    UIStretch* alone = NewObject("alone")->AddComponent<UIStretch>();
    alone->style = Style::Both;
    alone->Update(); // no container: nothing
    EXPECT_TRUE(alone->get_transform()->get_localScale().Equals(Vector3(1, 1, 1)));
}

TEST_F(ZundaRoot, AnOrthographicCameraKeepsOneUnitPerPixelUnlessARootIsAbove)
{
    ViewInfo_OnViewResized(1024, 768, 1);
    GameObject* go = NewObject("camera");
    KestoEngine::Camera* camera = go->AddComponent<KestoEngine::Camera>();
    auto* oc = go->AddComponent<zunda::UIOrthoCamera>();
    // The rectangle takes half the screen height, 768 x 0.5 = 384 pixels. Only the y scale is
    // doubled below, so the expected size also tells y from x: 384 / 2 x 2 = 384.
    camera->set_rect(KestoEngine::Rect(0, 0.25f, 1, 0.5f));
    go->get_transform()->set_localScale(Vector3(1, 2, 1));
    oc->Start();
    EXPECT_TRUE(camera->get_orthographic());
    oc->Update();
    EXPECT_FLOAT_EQ(384.0f, camera->get_orthographicSize()) << "half of 384 pixels, twice the scale";

    UIRoot* root = NewRoot(Scaling::FixedSize);
    // The camera has to hang below the root before Start runs, because Start is what finds the
    // UIOrthoCamera, disables it and sets the camera's size.
    go->get_transform()->set_parent(root->get_transform());
    root->Start();
    EXPECT_TRUE(LogCapture::Contains(
        "UIRoot should not be active at the same time as UIOrthoCamera. Disabling UIOrthoCamera."));
    EXPECT_FALSE(oc->get_enabled());
    // Size 1 shows 2 units in height, the span that the root's scale gives to its virtual height.
    EXPECT_FLOAT_EQ(1.0f, camera->get_orthographicSize());
}

// An anchor leaves its object alone while the object's own enabled animation plays.
TEST_F(ZundaRoot, AnAnchorWaitsForItsObjectsPlayingAnimation)
{
    GameObject* go = NewObject("anchored");
    go->SetActive(false);
    KestoEngine::Animation* animation = go->AddComponent<KestoEngine::Animation>();
    zunda::UIAnchor* anchor = go->AddComponent<zunda::UIAnchor>();
    go->SetActive(true);
    GameObject* parent = NewObject("container");
    zunda::UIWidget* container = parent->AddComponent<zunda::UISprite>();
    anchor->widgetContainer = container;
    anchor->side = zunda::UIAnchor::Side::TopRight;
    // Gives the container a size whose corner lies away from the origin. The checks ask only
    // whether the object left the origin, not where it went.
    container->get_transform()->set_localScale(Vector3(100, 50, 1));
    ::Animation* engineAnimation = static_cast<::Animation*>(EngineObject(animation));
    animfixtures::AttachClips(*engineAnimation, {animfixtures::NewLegacyClip("slide", 1.0f)});

    engineAnimation->Play("slide");
    anchor->Update();
    EXPECT_TRUE(go->get_transform()->get_position().Equals(Vector3(0, 0, 0))) << "playing: not moved";
    // Stop has not been called yet, so this tests the enabled switch apart from the playing state.
    animation->set_enabled(false);
    anchor->Update();
    EXPECT_FALSE(go->get_transform()->get_position().Equals(Vector3(0, 0, 0))) << "a disabled animation moves nothing";
    // Back to the origin, or the last check would pass on the move made by the update before it.
    // The animation is enabled again so that only Stop can release the anchor.
    go->get_transform()->set_position(Vector3(0, 0, 0));
    animation->set_enabled(true);
    engineAnimation->Stop();
    anchor->Update();
    EXPECT_FALSE(go->get_transform()->get_position().Equals(Vector3(0, 0, 0))) << "stopped: placed again";
}

TEST_F(ZundaRoot, AViewportSpansTheTwoPointsAsTheSourceCameraSeesThem)
{
    ViewInfo_OnViewResized(1000, 500, 1);
    ViewInfo_OnBackbufferResized(1000, 500); // cameras take their pixel rectangles from the window
    // The source camera shows 2 x 1 units at 500 pixels per unit: (-1..1, -0.5..0.5).
    KestoEngine::Camera* source = NewObject("source")->AddComponent<KestoEngine::Camera>();
    source->set_orthographic(true);
    source->set_orthographicSize(0.5f);
    GameObject* tl = NewObject("top left");
    // Seen by the source camera, x = -0.5 lies at (-0.5 + 1) / 2 = 0.25 of the width and y = 0.25
    // at 0.25 + 0.5 = 0.75 of the height.
    tl->get_transform()->set_position(Vector3(-0.5f, 0.25f, 0));
    GameObject* br = NewObject("bottom right");
    // The opposite corner lands at 0.75 across and 0.25 up. A camera rectangle is kept as its
    // lower left corner and its size, so x comes from the top left point and y from this one:
    // (0.25, 0.25, 0.5, 0.5).
    br->get_transform()->set_position(Vector3(0.5f, -0.25f, 0));

    GameObject* go = NewObject("minimap");
    KestoEngine::Camera* camera = go->AddComponent<KestoEngine::Camera>();
    auto* viewport = go->AddComponent<zunda::UIViewport>();
    viewport->sourceCamera = source;
    viewport->fullSize = 2.0f;
    viewport->Start();
    viewport->LateUpdate(); // no points yet: nothing
    // The camera still has its full rectangle, so a viewport without points leaves the camera
    // alone instead of collapsing it.
    EXPECT_TRUE(camera->get_rect() == KestoEngine::Rect(0, 0, 1, 1));
    viewport->topLeft = tl->get_transform();
    viewport->bottomRight = br->get_transform();
    viewport->LateUpdate();
    EXPECT_TRUE(camera->get_rect() == KestoEngine::Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(1.0f, camera->get_orthographicSize());
}
} // namespace
} // namespace zundatest
