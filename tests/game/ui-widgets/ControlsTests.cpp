// The game's button helpers and drag objects on the toolkit's touch world: the long press against
// the click and the list drag, the fade of a button's labels, the rectangle of the limited drag
// object and the zones of the one that goes back; and the game's group fade, fill, child scale and
// full-turn tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/TweenFill.h"
#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/controls/UIDragObjectLimited.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "tests/Support/GameClassLists.h"

namespace controlstest
{
// What the messages and callbacks of these tests reached, in order.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Receives the buttons' messages.
class ButtonProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ButtonProbe, KestoEngine::ZedaDurerurod)
public:
    void Clicked(KestoEngine::GameObject*) { Calls().push_back("Clicked"); }
    void LongPressed(KestoEngine::GameObject* go) { Calls().push_back("LongPressed " + go->get_name()->ToUTF8()); }
};
void ButtonProbe::Register(brask::ClassBuilder<ButtonProbe>& c)
{
    c.Name("", "ControlsButtonProbe")
        .Method("Clicked", &ButtonProbe::Clicked)
        .Method("LongPressed", &ButtonProbe::LongPressed);
}

// The drag objects' callbacks.
class DragProbe : public brask::Object
{
    BRASK_CLASS(DragProbe, brask::Object)
public:
    void Start() { Calls().push_back("FuncStart"); }
    void End() { Calls().push_back("FuncEnd"); }
    void TouchStart() { Calls().push_back("FuncTouchStart"); }
    void TouchEnd() { Calls().push_back("FuncTouchEnd"); }
    void Back() { Calls().push_back("FuncBack"); }
    void UnPress() { Calls().push_back("ActionUnPress"); }
};
void DragProbe::Register(brask::ClassBuilder<DragProbe>& c)
{
    c.Name("", "ControlsDragProbe")
        .Method("Start", &DragProbe::Start)
        .Method("End", &DragProbe::End)
        .Method("TouchStart", &DragProbe::TouchStart)
        .Method("TouchEnd", &DragProbe::TouchEnd)
        .Method("Back", &DragProbe::Back)
        .Method("UnPress", &DragProbe::UnPress);
}

namespace
{
using KestoEngine::Color;
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using Limited = game::UIDragObjectLimited;

constexpr double kFrame = 1.0 / 60.0;

class GameControls : public zundatest::TouchWorld
{
protected:
    static void SetUpTestSuite()
    {
        TouchWorld::SetUpTestSuite();
        // The controls' classes, found by name, as the player's start-up registers them.
        testsupport::RegisterGameClassLists();
        ButtonProbe::StaticClass();
        DragProbe::StaticClass();
        static bool registered = [] {
            RegisterMathInternalCalls(); // Vector3.Slerp of the full-turn tween
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        TouchWorld::SetUp();
        Calls().clear();
        camera = NewEventCamera("camera", 0);
        material = NewMaterial("atlas");
        probe = brask::GCHandle(brask::NewObject<DragProbe>());
        now = 10.0;
        GetTimeManager().SetTime(now);
    }
    void TearDown() override
    {
        probe.Reset();
        TouchWorld::TearDown();
    }
    // A frame `dt` later on both clocks, with the long-press component's update.
    void Step(game::UIButtonMessageForLongPress* lp, double dt = kFrame)
    {
        now += dt;
        GetTimeManager().SetTime(now);
        Frame(dt);
        lp->Update();
    }
    // A button at the screen's centre with a white widget, a click message and the long-press
    // component, both sending to "screen".
    game::UIButtonMessageForLongPress* NewLongPressButton()
    {
        GameObject* screen = NewObject("screen");
        screen->AddComponent<ButtonProbe>();
        GameObject* go = NewBox("button", 0, 0, 10, 200, 100);
        go->AddComponent<zundatest::QuadWidget>()->set_material(material);
        go->AddComponent<zunda::UIButton>()->Start();
        auto* click = go->AddComponent<zunda::UIButtonMessage>();
        click->target = screen;
        click->functionName = brask::String::New("Clicked");
        click->Start();
        auto* lp = go->AddComponent<game::UIButtonMessageForLongPress>();
        lp->target = screen;
        lp->functionName = brask::String::New("LongPressed");
        return lp;
    }
    System::Action* Act(const char* method)
    {
        return static_cast<System::Action*>(
            System::MulticastDelegate::Create(System::Action::StaticClass(), probe.Target(),
                                              brask_class_get_method_from_name(DragProbe::StaticClass(), method, 0)));
    }
    Limited::FuncLimitDelegate* Func(const char* method)
    {
        return static_cast<Limited::FuncLimitDelegate*>(
            System::MulticastDelegate::Create(Limited::FuncLimitDelegate::StaticClass(), probe.Target(),
                                              brask_class_get_method_from_name(DragProbe::StaticClass(), method, 0)));
    }
    // The event camera's state while it delivers a touch at the screen's centre plus (dx, dy).
    void TouchAt(float dx, float dy, Vector3 hit)
    {
        zunda::UICamera::currentCamera = camera->get_cachedCamera();
        touch = zunda::UICamera::MouseOrTouch::New();
        touch->pos = Vector2(kScreenWidth * 0.5f + dx, kScreenHeight * 0.5f + dy);
        zunda::UICamera::currentTouch = touch;
        zunda::UICamera::lastHit.m_Point = hit;
    }
    static void ExpectNear(Vector3 expected, Vector3 actual)
    {
        EXPECT_NEAR(expected.x, actual.x, 1e-3);
        EXPECT_NEAR(expected.y, actual.y, 1e-3);
        EXPECT_NEAR(expected.z, actual.z, 1e-3);
    }
    static void ExpectNear(Color expected, Color actual)
    {
        EXPECT_NEAR(expected.r, actual.r, 1e-4);
        EXPECT_NEAR(expected.g, actual.g, 1e-4);
        EXPECT_NEAR(expected.b, actual.b, 1e-4);
        EXPECT_NEAR(expected.a, actual.a, 1e-4);
    }

    zunda::UICamera* camera = nullptr;
    KestoEngine::Material* material = nullptr;
    zunda::UICamera::MouseOrTouch* touch = nullptr;
    brask::GCHandle probe;
    double now = 0.0;
};

TEST_F(GameControls, AShortPressClicksALongOneSendsItsMessageOnceAndNoClick)
{
    struct Case
    {
        double held;
        Lines calls;
    };
    const Case cases[] = {
        {0.25, {"Clicked"}},
        {0.35, {"LongPressed button"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.held);
        Calls().clear();
        game::UIButtonMessageForLongPress* lp = NewLongPressButton();
        Touch(0, kBegan, 512, 384);
        Step(lp);
        for (double t = 0; t < c.held - 1e-9; t += 0.05)
            Step(lp, 0.05);
        Touch(0, kEnded, 512, 384);
        Step(lp);
        Step(lp, 0.5); // nothing more comes later
        EXPECT_EQ(c.calls, Calls());
        // The ordinary messages are back on for the next press.
        EXPECT_TRUE(lp->GetComponent<zunda::UIButtonMessage>()->get_enabled());
        KestoEngine::Object::DestroyImmediate(lp->get_gameObject());
    }
}

TEST_F(GameControls, PressingAListOrADragObjectThatIsDraggedNeverBecomesALongPress)
{
    for (bool list : {true, false})
    {
        SCOPED_TRACE(list ? "list item" : "limited drag object");
        Calls().clear();
        game::UIButtonMessageForLongPress* lp = NewLongPressButton();
        if (list)
            lp->get_gameObject()->AddComponent<zunda::UIDragPanelContents>();
        else
            lp->get_gameObject()->AddComponent<game::UIDragObjectLimit>();
        Touch(0, kBegan, 512, 384);
        Step(lp);
        Touch(0, kMoved, 560, 384);
        Step(lp);
        for (int i = 0; i < 20; ++i)
            Step(lp, 0.05);
        Touch(0, kEnded, 560, 384);
        Step(lp);
        for (const std::string& call : Calls())
            EXPECT_NE("LongPressed button", call);
        KestoEngine::Object::DestroyImmediate(lp->get_gameObject());
    }
}

// A button with three labels under it; the button's own colour target is its own widget.
class GameButtonLabels : public GameControls
{
protected:
    zunda::UIButton* NewButtonWithLabels()
    {
        GameObject* go = NewBox("button", 0, 0, 10, 200, 100);
        go->AddComponent<zundatest::QuadWidget>()->set_material(material);
        auto* button = go->AddComponent<zunda::UIButton>();
        button->Start();
        for (const char* name : {"l0", "l1", "l2"})
            labels.push_back(NewObject(name, go)->AddComponent<zunda::UILabel>());
        labels[1]->set_color(Color(1, 0.5f, 0, 1));
        labels[2]->get_gameObject()->SetActive(false); // inactive labels fade too
        return button;
    }
    Color Dimmed(zunda::UIButton* b, Color c) { return c * b->disabledColor; }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            Frame();
    }

    std::vector<zunda::UILabel*> labels;
};

TEST_F(GameButtonLabels, DisablingFadesTheLabelsToTheDisabledTintInFifteenHundredthsAndEnablingFadesBack)
{
    zunda::UIButton* button = NewButtonWithLabels();
    const Color own[] = {labels[0]->get_color(), labels[1]->get_color(), labels[2]->get_color()};
    game::UIButtonExt::SetEnableWithLabel(button, false, false);
    EXPECT_FALSE(button->get_isEnabled());
    Run(0.075);
    EXPECT_LT(Dimmed(button, own[0]).r, labels[0]->get_color().r) << "half-way";
    Run(0.1);
    for (int i = 0; i < 2; ++i)
        ExpectNear(Dimmed(button, own[i]), labels[i]->get_color());
    ExpectNear(Dimmed(button, own[2]), labels[2]->get_gameObject()->GetComponent<zunda::TweenColor>()->to);

    game::UIButtonExt::SetEnableWithLabel(button, true, false);
    EXPECT_TRUE(button->get_isEnabled());
    Run(0.2);
    for (int i = 0; i < 2; ++i)
        ExpectNear(own[i], labels[i]->get_color());
}

TEST_F(GameButtonLabels, ImmediateJumpsTheColoursAndLeavesNoTweenRunning)
{
    zunda::UIButton* button = NewButtonWithLabels();
    const Color own = labels[1]->get_color();
    game::UIButtonExt::SetEnableWithLabel(button, false, true);
    ExpectNear(Dimmed(button, own), labels[1]->get_color());
    EXPECT_FALSE(labels[1]->get_gameObject()->GetComponent<zunda::TweenColor>()->get_enabled());
    game::UIButtonExt::SetEnableWithLabel(button, true, true);
    ExpectNear(own, labels[1]->get_color());
    EXPECT_FALSE(labels[1]->get_gameObject()->GetComponent<zunda::TweenColor>()->get_enabled());
}

TEST_F(GameButtonLabels, TheStateTheButtonHasAndLabelsNeverDimmedChangeNothing)
{
    zunda::UIButton* button = NewButtonWithLabels();
    game::UIButtonExt::SetEnableWithLabel(button, true, false); // already enabled
    game::UIButtonExt::SetEnableWithOtherWidgets(button, true, false);
    for (zunda::UILabel* l : labels)
        EXPECT_EQ(nullptr, l->get_gameObject()->GetComponent<zunda::TweenColor>());

    // Disabled another way, then enabled: the first label never had a tween, so none changes.
    button->set_isEnabled(false);
    game::UIButtonExt::SetEnableWithLabel(button, true, false);
    EXPECT_TRUE(button->get_isEnabled());
    for (zunda::UILabel* l : labels)
        EXPECT_EQ(nullptr, l->get_gameObject()->GetComponent<zunda::TweenColor>());
}

TEST_F(GameButtonLabels, OtherWidgetsLeaveTheButtonsOwnColourTargetToTheButton)
{
    zunda::UIButton* button = NewButtonWithLabels();
    game::UIButtonExt::SetEnableWithOtherWidgets(button, false, true);
    ExpectNear(Dimmed(button, Color(1, 0.5f, 0, 1)), labels[1]->get_color());
    // The button's own widget gets the button's fade, not one of the helper's making.
    zunda::TweenColor* own = button->get_gameObject()->GetComponent<zunda::TweenColor>();
    ASSERT_NE(nullptr, own);
    EXPECT_TRUE(own->get_enabled()) << "the button's own fade runs";
}

// A drag object on a box at the screen's centre moving itself, under a panel so momentum moves it.
class GameLimitedDrags : public GameControls
{
protected:
    template <class D> D* NewDrag()
    {
        GameObject* panel = NewObject("panel");
        panel->AddComponent<zunda::UIPanel>();
        GameObject* go = NewBox("card", 0, 0, 0, 50, 50, panel);
        D* drag = go->AddComponent<D>();
        drag->target = go->get_transform();
        drag->LateUpdate(); // starts its real-time clock
        return drag;
    }
    // Press at the centre, one drag to (dx, dy), release.
    template <class D> void DragBy(D* drag, float dx, float dy, bool release = true)
    {
        TouchAt(0, 0, Vector3(0, 0, 10));
        drag->OnPress(true);
        TouchAt(dx, dy, Vector3(0, 0, 10));
        drag->OnDrag(Vector2(dx, dy));
        if (release)
            drag->OnPress(false);
    }
    template <class D> void Coast(D* drag, double seconds)
    {
        for (double t = 0; t < seconds; t += kFrame)
        {
            AdvanceRealTime(kFrame);
            drag->LateUpdate();
        }
    }
};

TEST_F(GameLimitedDrags, TheLimitStopsAtItsEndXWithTheEndsZAndMomentumCannotCarryItBeyond)
{
    auto* drag = NewDrag<game::UIDragObjectLimit>();
    drag->LimitStartPos = Vector3(-100, -100, 0);
    drag->LimitEndPos = Vector3(100, 100, 5);
    drag->ActionUnPress = Act("UnPress");
    DragBy(drag, 300, 0);
    ExpectNear(Vector3(100, 0, 5), drag->target->get_localPosition());
    EXPECT_EQ(Lines{"ActionUnPress"}, Calls());
    EXPECT_LT(0.0f, drag->mMomentum.x) << "the drag left momentum";
    Coast(drag, 1.0);
    ExpectNear(Vector3(100, 0, 5), drag->target->get_localPosition());
}

TEST_F(GameLimitedDrags, EachClampOfTheRectangleTakesItsLimitsZInOrder)
{
    struct Case
    {
        const char* name;
        float dx, dy;
        Vector3 at;
    };
    const Case cases[] = {
        {"inside", 20, 10, Vector3(20, 10, 0)},
        {"past the top", 0, 300, Vector3(0, 100, 5)},
        {"past the left", -300, 0, Vector3(-100, 0, -5)},
        {"past the top right, then nothing lower", 300, 300, Vector3(100, 100, 5)},
        {"past the bottom left: the start's z wins", -300, -300, Vector3(-100, -100, -5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* drag = NewDrag<game::UIDragObjectLimit>();
        drag->LimitStartPos = Vector3(-100, -100, -5);
        drag->LimitEndPos = Vector3(100, 100, 5);
        DragBy(drag, c.dx, c.dy);
        ExpectNear(c.at, drag->target->get_localPosition());
    }
}

TEST_F(GameLimitedDrags, AReleaseNearTheEndZoneCallsFuncEndAndStays)
{
    auto* drag = NewDrag<Limited>();
    drag->Awake();
    drag->LimitStartPos = Vector3(-200, 0, 0);
    drag->LimitEndPos = Vector3(200, 0, 0);
    drag->FuncEnd = Func("End");
    drag->FuncBack = Func("Back");
    DragBy(drag, 195, 0);
    EXPECT_EQ(Lines{"FuncEnd"}, Calls());
    Frame(0.3);
    ExpectNear(Vector3(195, 0, 0), drag->target->get_localPosition());
    EXPECT_EQ(nullptr, drag->GetComponent<zunda::TweenPosition>()) << "no move back";
}

TEST_F(GameLimitedDrags, AReleaseMidwayTweensBackInTwoTenthsAndCallsFuncBack)
{
    auto* drag = NewDrag<Limited>();
    drag->Awake();
    drag->LimitStartPos = Vector3(-200, 0, 0);
    drag->LimitEndPos = Vector3(200, 0, 0);
    drag->FuncStart = Func("Start");
    drag->FuncEnd = Func("End");
    drag->FuncBack = Func("Back");
    DragBy(drag, 80, 0);
    EXPECT_EQ(Lines{"FuncBack"}, Calls());
    Frame(0.1);
    EXPECT_LT(0.0f, drag->target->get_localPosition().x) << "on its way back";
    Frame(0.1);
    Frame(kFrame);
    ExpectNear(Vector3(0, 0, 0), drag->target->get_localPosition());
}

TEST_F(GameLimitedDrags, WithoutZoneCallbacksAReleaseNeverMovesBack)
{
    auto* drag = NewDrag<Limited>();
    drag->Awake();
    drag->LimitStartPos = Vector3(-200, 0, 0);
    drag->LimitEndPos = Vector3(200, 0, 0);
    DragBy(drag, 80, 0);
    EXPECT_EQ(nullptr, drag->GetComponent<zunda::TweenPosition>());
}

TEST_F(GameLimitedDrags, EnteringTheStartZoneCallsTouchStartOnceAndLeavingItCallsBackOnce)
{
    auto* drag = NewDrag<Limited>();
    drag->Awake();
    drag->LimitStartPos = Vector3(-50, 0, 0);
    drag->LimitEndPos = Vector3(200, 0, 0);
    drag->FuncTouchStart = Func("TouchStart");
    drag->FuncBack = Func("Back");
    TouchAt(0, 0, Vector3(0, 0, 10));
    drag->OnPress(true);
    // The zone is judged on the position before each step: the third step sees it inside.
    for (float x : {-25.0f, -48.0f, -49.0f, -50.0f, -20.0f, -10.0f})
    {
        TouchAt(x, 0, Vector3(0, 0, 10));
        drag->OnDrag(Vector2(0, 0));
    }
    EXPECT_EQ((Lines{"FuncTouchStart", "FuncBack"}), Calls());
}

TEST_F(GameLimitedDrags, AWheelInputOfTheOppositeSignDiscardsThePendingScroll)
{
    auto* drag = NewDrag<game::UIDragObjectLimit>();
    drag->scrollWheelFactor = 2.0f;
    drag->OnScroll(1.0f);
    drag->OnScroll(1.0f);
    EXPECT_FLOAT_EQ(4.0f, drag->mScroll);
    drag->OnScroll(-1.0f);
    EXPECT_FLOAT_EQ(-2.0f, drag->mScroll);
}
} // namespace
} // namespace controlstest

namespace controlstest
{
namespace
{
// The game's tweens: what their starters do at once, and what a half-way sample sets.
class GameTweens : public GameControls
{
};

TEST_F(GameTweens, AGroupFadeOfNoDurationHidesTheWholeGroupAtOnceAndStaysDisabled)
{
    GameObject* group = NewObject("group");
    auto* a = NewObject("a", group)->AddComponent<zundatest::QuadWidget>();
    GameObject* hidden = NewObject("b", group);
    auto* b = hidden->AddComponent<zundatest::QuadWidget>();
    hidden->SetActive(false); // inactive widgets belong to the group too
    game::TweenAlphaGroup* fade = game::TweenAlphaGroup::Begin(group, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, a->get_alpha());
    EXPECT_FLOAT_EQ(0.0f, b->get_alpha());
    EXPECT_FALSE(fade->get_enabled());

    // Over a duration it starts from the first widget's alpha.
    game::TweenAlphaGroup::Begin(group, 0.2f, 1.0f)->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(0.5f, a->get_alpha());
    EXPECT_FLOAT_EQ(0.5f, b->get_alpha());
}

TEST_F(GameTweens, TheFillAndChildScaleTweensBlendFromTheirCurrentValue)
{
    GameObject* gauge = NewObject("gauge");
    auto* sprite = gauge->AddComponent<zunda::UISprite>();
    sprite->set_fillAmount(1.0f);
    game::TweenFill* fill = game::TweenFill::Begin(gauge, 1.0f, 0.2f);
    fill->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(0.6f, sprite->get_fillAmount());
    game::TweenFill::Begin(gauge, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, sprite->get_fillAmount());

    GameObject* row = NewObject("row");
    GameObject* child = NewObject("child", row);
    game::TweenScaleGroup* scale = game::TweenScaleGroup::Begin(row, 1.0f, Vector3(3, 3, 1));
    scale->Sample(0.5f, false);
    ExpectNear(Vector3(2, 2, 1), child->get_transform()->get_localScale());
    ExpectNear(Vector3(1, 1, 1), row->get_transform()->get_localScale()); // the object's own scale stays
}

TEST_F(GameTweens, AFullTurnFollowsTheAnglesThemselves)
{
    GameObject* wheel = NewObject("wheel");
    auto* turn = wheel->AddComponent<game::Tween360Rotation>();
    turn->from = Vector3(0, 0, 0);
    turn->to = Vector3(0, 0, 360);
    turn->Sample(0.5f, false);
    // Half-way through a full circle: turned half a circle (a blend of the rotations stays put).
    const Vector3 right = wheel->get_transform()->TransformDirection(Vector3(1, 0, 0));
    EXPECT_NEAR(-1.0f, right.x, 1e-4);
    turn->Sample(0.25f, false);
    EXPECT_NEAR(1.0f, wheel->get_transform()->TransformDirection(Vector3(1, 0, 0)).y, 1e-4);
}
} // namespace
} // namespace controlstest
