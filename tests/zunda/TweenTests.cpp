// The tweens: the real-time clock, the timing engine's styles, easing and finishing, and what each
// concrete tween writes to its target.
#include <gtest/gtest.h>

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/GameCode/Behaviour.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Mesh.h"
#include "scripting-api/rendering/Material.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenFOV.h"
#include "zunda/TweenOrthoSize.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenRotation.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/TweenVolume.h"

namespace zundatest
{
// A tween that records what the timing engine hands it.
class ProbeTween : public zunda::UITweener
{
    BRASK_CLASS(ProbeTween, zunda::UITweener)
public:
    // These hold the latest sample only, while `samples` counts them all. Tests that care about
    // sampling store the count first and compare with it later, so they don't depend on how many
    // samples Begin has already taken.
    float lastValue;
    bool lastFinished;
    int32_t samples;
    void Ctor() { UITweener::Ctor(); }
    void OnUpdate(float factor, bool isFinished) override
    {
        // Gets the factor after easing and the curve, not the raw tween factor, so the two can
        // differ.
        lastValue = factor;
        lastFinished = isFinished;
        ++samples;
    }
};

void ProbeTween::Register(brask::ClassBuilder<ProbeTween>& c)
{
    // The override is also registered by name, like the methods the runtime looks up on other
    // script classes.
    c.Name("", "ProbeTween").Constructor(&ProbeTween::Ctor).Method("OnUpdate", &ProbeTween::OnUpdate);
}

// Counts finish callbacks, bounces and finish messages; optionally plays the tween again from its
// callback.
class TweenListener : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TweenListener, KestoEngine::ZedaDurerurod)
public:
    // Nothing here sets these fields; the tests count on a newly added listener starting with zero
    // counts and `replay` off.
    int32_t finished;
    int32_t bounced;
    int32_t messages;
    bool replay;
    void Done(zunda::UITweener* tween)
    {
        // The count goes up before the replay, and Toggle runs while the tween is still inside its
        // own finishing code. That is the case the replay tests are after: a callback that changes
        // the state of the tween that called it.
        ++finished;
        if (replay)
            tween->Toggle();
    }
    void Bounced(zunda::UITweener*) { ++bounced; }
    void OnTweenDone(zunda::UITweener*) { ++messages; }
};

void TweenListener::Register(brask::ClassBuilder<TweenListener>& c)
{
    // Done and Bounced are bound to delegates by name and OnTweenDone is sent as a message by
    // name, so all three must be registered for Listen to work.
    c.Name("", "TweenListener")
        .Method("Done", &TweenListener::Done)
        .Method("Bounced", &TweenListener::Bounced)
        .Method("OnTweenDone", &TweenListener::OnTweenDone);
}

namespace
{
using KestoEngine::Color;
using KestoEngine::GameObject;
using KestoEngine::Quaternion;
using KestoEngine::Vector3;
using zunda::TweenAlpha;
using zunda::TweenColor;
using zunda::TweenOrthoSize;
using zunda::TweenPosition;
using zunda::TweenRotation;
using zunda::TweenScale;
using zunda::TweenTransform;
using zunda::TweenVolume;
using zunda::UITweener;
using Method = zunda::UITweener::Method;
using Style = zunda::UITweener::Style;
using Direction = AnimationOrTween::Direction;

class ZundaTweens : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // Runs once per process, since it initialises a local static. The probe and listener
        // classes are asked for here so that they are registered before a test adds one to an
        // object.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterAudioInternalCalls();
            KestoEngine::RegisterAudioScriptingClasses();
            RegisterMathInternalCalls();
            ProbeTween::StaticClass();
            TweenListener::StaticClass();
            return true;
        }();
        (void)registered;
    }

    // A probe tween of one second, linear, its clock started now.
    ProbeTween* NewProbe(Style style = Style::Once)
    {
        // Each probe gets an object of its own, so tests that build several in a loop don't share
        // a tween. With a duration of one second, the seconds advanced equal the change of the
        // factor, which keeps the expected numbers easy to follow: 0.4 s moves it by 0.4.
        ProbeTween* t = UITweener::Begin<ProbeTween>(NewObject("tween"), 1.0f);
        t->style = style;
        return t;
    }
    // Connects the three ways a tween can report: the finish delegate, the bounce delegate and the
    // message sent by name to a receiver. They are counted apart, so a test can tell which of them
    // fired. Call it after Begin, because Begin on an existing tween clears the finish callbacks.
    TweenListener* Listen(UITweener* t)
    {
        TweenListener* l = t->get_gameObject()->AddComponent<TweenListener>();
        t->onFinished = UITweener::OnFinished::Create(l, "Done");
        t->onPingPonged = UITweener::OnFinished::Create(l, "Bounced");
        t->eventReceiver = t->get_gameObject();
        t->callWhenFinished = Str("OnTweenDone");
        return l;
    }
    // One frame of `seconds` real time.
    static void Frame(UITweener* tween, double seconds)
    {
        // The clock moves first, because Update works out its step from the time passed since the
        // last one. Update is called directly here, not through the behaviour manager, so the
        // caller decides which tween runs.
        AdvanceRealTime(seconds);
        tween->Update();
    }
};

TEST_F(ZundaTweens, TheRealTimeClockHandsOutWholeMillisecondsAndCapsStalls)
{
    ProbeTween* t = NewProbe();
    struct Step
    {
        double advance;
        float delta;
    };
    // The steps run on one tween and build on each other, so their order is part of the test. The
    // last row shows that the clock starts afresh from the earlier time after going back: 10.4 ms
    // later it hands out 10 ms, and does not wait to make up the lost half second.
    const Step steps[] = {
        {0.0164, 0.016f}, // 0.4 ms carried
        {0.0164, 0.017f}, // 16.8 ms: the carried remainder rounds up
        {3.0, 1.0f},      // a stall counts as one second, the rest is lost
        {-0.5, 0.0f},     // the clock going back counts as no time
        {0.0104, 0.010f},
    };
    for (const Step& s : steps)
    {
        AdvanceRealTime(s.advance);
        // The update returns the delta and also keeps it, so both the returned and the stored
        // value are compared.
        EXPECT_NEAR(s.delta, t->UpdateRealTimeDelta(), 1e-6) << "after " << s.advance << " s";
        EXPECT_NEAR(s.delta, t->get_realTimeDelta(), 1e-6);
    }
}

TEST_F(ZundaTweens, StylesWrapBounceOrFinishAtTheEnds)
{
    struct Case
    {
        Style style;
        float start;
        bool forward;
        double frame;
        float factor;
        Direction direction;
        int32_t bounces;
        bool enabled;
    };
    // The start, moved by the frame's 0.5, gives the raw factor. Forward from 0.75 it reaches
    // 1.25: a loop wraps that to 0.25, a ping-pong mirrors it to 2 − 1.25 = 0.75, and Once stops
    // at 1. Backward from 0.25 it reaches −0.25, which a ping-pong mirrors to 0.25. A bounce is
    // counted at the return to 0 and not at the turn at 1, so the third row has none and the
    // fourth has one.
    const Case cases[] = {
        {Style::Loop, 0.75f, true, 0.5, 0.25f, Direction::Forward, 0, true},
        {Style::Loop, 0.25f, false, 0.5, -0.25f, Direction::Reverse, 0, true}, // reverse loops are not wrapped
        {Style::PingPong, 0.75f, true, 0.5, 0.75f, Direction::Reverse, 0, true},
        {Style::PingPong, 0.25f, false, 0.5, 0.25f, Direction::Forward, 1, true},
        {Style::Once, 0.75f, true, 0.5, 1.0f, Direction::Forward, 0, false},
        {Style::Once, 0.0f, false, 0.1, 0.0f, Direction::Reverse, 0, false},
        {Style::PingPongLimitedCount, 0.25f, false, 0.5, 0.25f, Direction::Forward, 1, true}, // count 0: no limit
    };
    for (const Case& c : cases)
    {
        ProbeTween* t = NewProbe(c.style);
        TweenListener* l = Listen(t);
        t->Update(); // fixes the start time
        // Set after the first update, so the frame that follows moves from exactly this value by
        // exactly its own delta.
        t->set_tweenFactor(c.start);
        t->Play(c.forward);
        Frame(t, c.frame);
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_NEAR(c.factor, t->get_tweenFactor(), 1e-5);
        EXPECT_EQ(c.direction, t->get_direction());
        EXPECT_EQ(c.bounces, t->mPingPongedCount);
        EXPECT_EQ(c.bounces, l->bounced);
        EXPECT_EQ(c.enabled, t->get_enabled());
        // In these cases a tween is disabled just when it finishes, so the enabled flag also tells
        // whether one callback and one message are due.
        EXPECT_EQ(c.enabled ? 0 : 1, l->finished);
        EXPECT_EQ(c.enabled ? 0 : 1, l->messages) << "the finish message follows the callback";
        EXPECT_EQ(!c.enabled, t->lastFinished);
        // False even for the Once rows that have finished: the property speaks of a limited
        // ping-pong reaching its count, which none of these cases does.
        EXPECT_FALSE(t->get_isPingPongFinished());
    }
}

TEST_F(ZundaTweens, ALimitedPingPongEndsOnItsSecondReturnEvenWhenItsCallbackPlaysItAgain)
{
    ProbeTween* t = NewProbe(Style::PingPongLimitedCount);
    // A round trip from 0 to 1 and back is 2 s of travel for a one second tween, so two of them
    // take 4 s.
    t->pingPongCount = 2;
    TweenListener* l = Listen(t);
    // Makes the finish callback call Toggle, which would turn the tween round and keep a Once
    // tween running. Here the limit has to win.
    l->replay = true;
    t->Update();
    // 0 -> 1 -> 0 -> 1 -> 0 in steps of 0.4 s.
    int frames = 0;
    // The bound of 20 frames ends the loop even if the tween never disables itself; the frame
    // count below would then fail instead of the test hanging.
    while (t->get_enabled() && frames < 20)
    {
        Frame(t, 0.4);
        ++frames;
    }
    EXPECT_EQ(10, frames) << "4 s of travel at 0.4 s a frame";
    EXPECT_FALSE(t->get_enabled()) << "the limit disables after the callbacks";
    EXPECT_EQ(2, l->bounced);
    EXPECT_EQ(1, l->finished);
    EXPECT_EQ(1, l->messages);
    EXPECT_EQ(0.0f, t->get_tweenFactor());
    EXPECT_EQ(0.0f, t->lastValue);
    EXPECT_TRUE(t->lastFinished);
    EXPECT_TRUE(t->get_isPingPongFinished());
}

TEST_F(ZundaTweens, AFinishedOnceTweenRestartedByItsCallbackKeepsRunning)
{
    ProbeTween* t = NewProbe();
    TweenListener* l = Listen(t);
    l->replay = true;
    t->Update();
    // The factor goes to 0.6, then to 1.2, which is held at 1 and finishes. Toggle is called there
    // with the factor away from 0, so it reverses.
    Frame(t, 0.6);
    Frame(t, 0.6);
    EXPECT_EQ(1, l->finished);
    EXPECT_TRUE(t->get_enabled()) << "Toggle from the callback turned it back";
    EXPECT_EQ(Direction::Reverse, t->get_direction());
    l->replay = false;
    // Back from 1 to 0.4, then to −0.2, which is held at 0 and finishes a second time. With the
    // replay off, nothing enables the tween again.
    Frame(t, 0.6);
    Frame(t, 0.6);
    EXPECT_EQ(2, l->finished);
    EXPECT_FALSE(t->get_enabled());
    EXPECT_EQ(0.0f, t->lastValue);

    // Enabled again without a new direction: it finishes again in its next moving frame.
    t->set_enabled(true);
    // The tween still plays in reverse and stands at 0, so a step of 0.1 puts it past the end at
    // once and the third finish is told.
    Frame(t, 0.1);
    EXPECT_EQ(3, l->finished);
    EXPECT_FALSE(t->get_enabled());
}

TEST_F(ZundaTweens, ToggleResetAndInitializePickTheDirectionAndState)
{
    ProbeTween* t = NewProbe();
    t->Toggle();
    EXPECT_EQ(Direction::Forward, t->get_direction()) << "at factor 0 a toggle plays forward";
    t->Play(false);
    t->Toggle();
    EXPECT_EQ(Direction::Forward, t->get_direction()) << "still at 0: forward, whatever the direction was";
    // Toggle looks at the factor: at 0 it plays forward, elsewhere it turns the direction round.
    // 0.4 is simply a value away from 0.
    t->set_tweenFactor(0.4f);
    t->Toggle();
    EXPECT_EQ(Direction::Reverse, t->get_direction()) << "moved: reversed";

    // The direction is still Reverse from the toggle above, which is why the start is 1 and not 0.
    // Reset also samples, so the target shows that value straight away.
    t->Reset();
    EXPECT_EQ(1.0f, t->get_tweenFactor()) << "the start of a reverse play is the end value";
    EXPECT_EQ(1.0f, t->lastValue);
    EXPECT_TRUE(t->get_enabled()) << "Reset keeps the enabled state";
    t->ResetAndStop();
    EXPECT_FALSE(t->get_enabled());

    const int32_t samples = t->samples;
    Listen(t);
    // Moved away from 0, and listeners attached, so that the checks below can see what Initialize
    // puts back and what it leaves alone.
    t->set_tweenFactor(0.6f);
    t->Initialize();
    EXPECT_EQ(0.0f, t->get_tweenFactor());
    EXPECT_EQ(Direction::Forward, t->get_direction());
    EXPECT_EQ(nullptr, t->onFinished.Get());
    EXPECT_EQ(nullptr, t->eventReceiver.Get());
    EXPECT_EQ(nullptr, t->callWhenFinished.Get());
    EXPECT_NE(nullptr, t->onPingPonged.Get()) << "bounce listeners stay";
    EXPECT_FALSE(t->get_enabled());
    EXPECT_EQ(samples, t->samples) << "Initialize samples nothing";
}

TEST_F(ZundaTweens, ADelayWaitsInRealTimeBeforeTheFactorMoves)
{
    ProbeTween* t = NewProbe();
    // Changed before the first update, which is the one that fixes the start time the delay is
    // counted from.
    t->delay = 0.5f;
    const int32_t samples = t->samples;
    t->Update();
    Frame(t, 0.3);
    EXPECT_EQ(samples, t->samples) << "nothing is sampled while waiting";
    // At 0.3 s the wait of 0.5 s still runs; at 0.6 s it is over. The frame then moves by its full
    // 0.3, not by the 0.1 that lies beyond the delay.
    Frame(t, 0.3);
    EXPECT_NEAR(0.3f, t->get_tweenFactor(), 1e-5) << "the first moving frame advances by its whole delta";
    // Disabling and enabling drops the start time. The next 0.3 s are again less than the delay of
    // 0.5 s, so the factor stays where it was and does not return to 0.
    t->set_enabled(false);
    t->set_enabled(true);
    Frame(t, 0.3);
    EXPECT_NEAR(0.3f, t->get_tweenFactor(), 1e-5) << "re-enabled: the delay is measured again";
}

TEST_F(ZundaTweens, EasingMethodsShapeTheFactor)
{
    struct Case
    {
        Method method;
        bool steeper;
        float in;
        float out;
    };
    // EaseIn at one half is 1 − sin 45° = 0.29289 and EaseOut is sin 45° = 0.70711. EaseInOut at
    // 0.25 is 0.25 − sin 90° / 2π = 0.090845, and the steeper form gives twice its square,
    // 0.016506. The bounce passes 1 slightly at 0.3636359 before it falls back to 0.765625 at one
    // half: the input is clamped but the result is not. A method value outside the enum leaves the
    // factor as it is.
    const Case cases[] = {
        {Method::Linear, false, 0.5f, 0.5f},
        {Method::EaseIn, false, 0.5f, 0.29289f},
        {Method::EaseOut, false, 0.5f, 0.70711f},
        {Method::EaseInOut, false, 0.5f, 0.5f},
        {Method::EaseInOut, false, 0.25f, 0.090845f},
        {Method::EaseInOut, true, 0.25f, 0.016506f},
        {Method::BounceIn, false, 0.2f, 0.30274f},
        {Method::BounceIn, false, 0.5f, 0.765625f},
        {Method::BounceIn, false, 1.0f, 1.0f},
        {Method::BounceIn, false, 0.0f, 0.0f},
        {Method::BounceOut, false, 0.0f, 0.0f},
        {Method::BounceOut, false, 1.0f, 1.0f},
        {Method::BounceIn, false, 0.3636359f, 1.00079f},
        {Method::Linear, false, 1.5f, 1.0f}, // the sample clamps
        {static_cast<Method>(42), false, 0.3f, 0.3f},
    };
    ProbeTween* t = NewProbe();
    t->animationCurve = nullptr; // the straight default curve would hold values above 1 at 1
    for (const Case& c : cases)
    {
        t->method = c.method;
        t->steeperCurves = c.steeper;
        // Samples directly, without the clock, so the factor is exact and one probe can serve all
        // the rows.
        t->Sample(c.in, false);
        EXPECT_NEAR(c.out, t->lastValue, 2e-5) << static_cast<int>(c.method) << " at " << c.in;
    }
}

TEST_F(ZundaTweens, BeginWithNoDurationAppliesTheEndValueSilently)
{
    GameObject* go = NewObject("moved");
    TweenPosition* first = TweenPosition::Begin(go, 1.0f, Vector3(1, 2, 3));
    // Attached to the first move on purpose, so the second Begin has callbacks to clear.
    TweenListener* l = Listen(first);
    // A duration of 0 can't be divided into steps, so Begin writes the end value itself and leaves
    // the tween disabled, with no update needed.
    TweenPosition* t = TweenPosition::Begin(go, 0.0f, Vector3(10, 0, 0));
    EXPECT_EQ(first, t) << "the tween on the object is reused";
    EXPECT_TRUE(go->get_transform()->get_localPosition().Equals(Vector3(10, 0, 0)));
    EXPECT_FALSE(t->get_enabled());
    EXPECT_EQ(0, l->finished) << "Begin cleared the callbacks and sent nothing";
    EXPECT_EQ(0, l->messages);
}

TEST_F(ZundaTweens, EachTweenWritesItsTargetAtTheEasedFactor)
{
    GameObject* go = NewObject("target");
    // The start values are set before each Begin, because Begin reads the target's present value
    // as `from`. Setting them afterwards would leave the tween with the old start.
    go->get_transform()->set_localPosition(Vector3(0, 0, 0));
    go->get_transform()->set_localScale(Vector3(2, 2, 1));

    TweenPosition* pos = TweenPosition::Begin(go, 1.0f, Vector3(100, 0, 0));
    // A quarter of the way from 0 to 100 is 25. The later tweens sit on the same object and don't
    // disturb each other, as each writes a different property.
    pos->Sample(0.25f, false);
    EXPECT_TRUE(go->get_transform()->get_localPosition().Equals(Vector3(25, 0, 0)));

    TweenScale* scale = TweenScale::Begin(go, 1.0f, Vector3(4, 4, 2));
    // Each axis blends by itself: 2 to 4 gives 3, and 1 to 2 gives 1.5.
    scale->Sample(0.5f, false);
    EXPECT_TRUE(go->get_transform()->get_localScale().Equals(Vector3(3, 3, 1.5f)));

    TweenRotation* rot = TweenRotation::Begin(go, 1.0f, Quaternion::Euler(0, 0, 90));
    rot->Sample(0.5f, false);
    EXPECT_NEAR(45.0f, go->get_transform()->get_localRotation().eulerAngles().z, 1e-3);

    GameObject* camGo = NewObject("camera");
    KestoEngine::Camera* cam = camGo->AddComponent<KestoEngine::Camera>();
    cam->set_orthographicSize(1.0f);
    TweenOrthoSize* ortho = TweenOrthoSize::Begin(camGo, 1.0f, 3.0f);
    ortho->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(2.0f, cam->get_orthographicSize());

    // Without a camera the size tween reads 0 and writes nowhere.
    TweenOrthoSize* none = TweenOrthoSize::Begin(NewObject("no camera"), 1.0f, 3.0f);
    // The sample must get by without a target; the getter then still reads 0.
    none->Sample(0.5f, false);
    EXPECT_EQ(0.0f, none->get_orthoSize());
}

TEST_F(ZundaTweens, ColourAndAlphaHoldAtTheEndWhileMovesExtrapolate)
{
    GameObject* panelGo = NewObject("panel");
    panelGo->AddComponent<zunda::UIPanel>();
    QuadWidget* w = NewWidget(panelGo, NewMaterial("Atlas"), 0);
    w->set_color(Color(1, 0, 0, 1));
    TweenColor* color = TweenColor::Begin(w->get_gameObject(), 1.0f, Color(0, 0, 1, 0.5f));
    TweenPosition* pos = TweenPosition::Begin(w->get_gameObject(), 1.0f, Vector3(10, 0, 0));
    // A curve that overshoots to 1.5 at its end.
    auto* keys = KestoEngine::AnimationCurve::KeyArray::New(2);
    // Both slopes are flat, so the curve rises smoothly from 0 to 1.5 and reaches its highest
    // value exactly at the end, where the samples are taken.
    keys->Data()[0] = KestoEngine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f);
    keys->Data()[1] = KestoEngine::Keyframe(1.0f, 1.5f, 0.0f, 0.0f);
    color->animationCurve = KestoEngine::AnimationCurve::New(keys);
    // The same curve drives both tweens, so the difference in the results comes from the tweens:
    // the colour holds at its end value, while the position goes on to 0 + 10 × 1.5 = 15.
    pos->animationCurve = color->animationCurve;
    color->Sample(1.0f, false);
    pos->Sample(1.0f, false);
    EXPECT_TRUE(w->get_color().Equals(Color(0, 0, 1, 0.5f)));
    EXPECT_TRUE(w->get_transform()->get_localPosition().Equals(Vector3(15, 0, 0)));

    TweenAlpha* alpha = TweenAlpha::Begin(w->get_gameObject(), 1.0f, 0.0f);
    alpha->animationCurve = color->animationCurve;
    // The alpha starts at the 0.5 left by the colour tween. Carried on to 1.5 it would be 0.5 −
    // 0.75 = −0.25, but it holds at 0.
    alpha->Sample(1.0f, false);
    EXPECT_EQ(0.0f, w->get_color().a);
    EXPECT_EQ(1.0f, w->get_color().b) << "only the alpha changes";
}

TEST_F(ZundaTweens, AColourTweenTintsTheRenderersMaterialToo)
{
    GameObject* go = NewObject("mesh");
    KestoEngine::MeshRenderer* ren = go->AddComponent<KestoEngine::MeshRenderer>();
    KestoEngine::Material* mat = NewMaterial("Tinted");
    mat->set_color(Color(0, 0, 0, 1));
    auto* materials = brask::Array<brask::Ref<KestoEngine::Material>>::New(1);
    materials->Data()[0] = mat;
    ren->set_sharedMaterials(materials);
    // The material has to be on the renderer before Begin, which reads the start colour from it.
    TweenColor* t = TweenColor::Begin(go, 1.0f, Color(1, 1, 1, 1));
    EXPECT_TRUE(t->from.Equals(Color(0, 0, 0, 1))) << "read from the material without a widget";
    t->Sample(0.5f, false);
    EXPECT_TRUE(ren->get_material()->get_color().Equals(Color(0.5f, 0.5f, 0.5f, 1))) << "the renderer's own copy";
    EXPECT_TRUE(mat->get_color().Equals(Color(0, 0, 0, 1))) << "the shared material stays";

    TweenColor* bare = TweenColor::Begin(NewObject("bare"), 1.0f, Color(1, 1, 1, 1));
    EXPECT_TRUE(bare->get_color().Equals(Color(0, 0, 0, 1))) << "no target reads black";
    // Must pass without a widget, renderer or light to write to.
    bare->Sample(0.5f, false); // and writes nowhere
}

TEST_F(ZundaTweens, AColourTweenSwitchesALightOffBelowAHundredthOfColour)
{
    GameObject* go = NewObject("lamp");
    KestoEngine::Light* light = go->AddComponent<KestoEngine::Light>();
    light->set_color(Color(1, 1, 1, 1));
    TweenColor* t = TweenColor::Begin(go, 1.0f, Color(0.005f, 0.003f, 0.001f, 1));
    EXPECT_TRUE(t->from.Equals(Color(1, 1, 1, 1))) << "read from the light";
    // The three channels add up to 0.005 + 0.003 + 0.001 = 0.009, below the limit of 0.01. Alpha
    // is not part of the sum, or its value of 1 would keep the light on.
    t->Sample(1.0f, true);
    const Color shown = light->get_color();
    EXPECT_NEAR(0.005f, shown.r, 1e-6);
    EXPECT_NEAR(0.003f, shown.g, 1e-6);
    EXPECT_NEAR(0.001f, shown.b, 1e-6);
    EXPECT_FALSE(light->get_enabled()) << "0.009 in all: off";
    // Halfway the red channel alone is about 0.5, so the light comes back on. The tween therefore
    // has to keep writing to a light that it has disabled itself.
    t->Sample(0.5f, false);
    EXPECT_TRUE(light->get_enabled());
}

TEST_F(ZundaTweens, TheFieldOfViewTweenMovesTheCamerasAngle)
{
    GameObject* go = NewObject("camera");
    KestoEngine::Camera* cam = go->AddComponent<KestoEngine::Camera>();
    cam->set_fieldOfView(40.0f);
    zunda::TweenFOV* t = zunda::TweenFOV::Begin(go, 1.0f, 60.0f);
    t->Sample(0.5f, false);
    // Halfway from 40 to 60 degrees; the start was read from the camera by Begin.
    EXPECT_FLOAT_EQ(50.0f, cam->get_fieldOfView());
    zunda::TweenFOV* none = zunda::TweenFOV::Begin(NewObject("no camera"), 1.0f, 60.0f);
    none->Sample(0.5f, false);
    EXPECT_EQ(0.0f, none->get_fov()) << "without a camera nothing is read or written";
}

TEST_F(ZundaTweens, TheVolumeTweenPlaysTheSourceOnlyAboveAHundredth)
{
    GameObject* go = NewObject("music");
    GameObject* child = NewObject("speaker", go);
    KestoEngine::AudioSource* source = child->AddComponent<KestoEngine::AudioSource>();
    // Begin takes the present volume as its start. From 0 to 1 the factor and the volume are the
    // same number, so the rows below can use one value for both.
    source->set_volume(0.0f);
    TweenVolume* t = TweenVolume::Begin(go, 1.0f, 1.0f);
    EXPECT_EQ(source, t->get_audioSource()) << "a source below the object serves";
    struct Row
    {
        float factor;
        bool enabled;
    };
    // 0.01 itself counts as silent and 0.011 does not, so the comparison is strict. The rows
    // alternate between on and off, which shows that the source is enabled again as well as
    // disabled.
    for (Row r : {Row{0.5f, true}, Row{0.01f, false}, Row{0.011f, true}, Row{0.0f, false}})
    {
        t->Sample(r.factor, false);
        EXPECT_FLOAT_EQ(r.factor, source->get_volume());
        EXPECT_EQ(r.enabled, source->get_enabled()) << "volume " << r.factor;
    }

    // With no source on the object or below it, the tween logs one message and disables itself
    // rather than failing on each update.
    TweenVolume* silent = TweenVolume::Begin(NewObject("silent"), 1.0f, 1.0f);
    EXPECT_EQ(1, LogCapture::Count("TweenVolume needs an AudioSource to work with"));
    EXPECT_FALSE(silent->get_enabled());
}

TEST_F(ZundaTweens, ATransformTweenBlendsTwoTransformsAndCanParentAtTheEnd)
{
    GameObject* a = NewObject("a");
    GameObject* b = NewObject("b");
    a->get_transform()->set_position(Vector3(0, 0, 0));
    b->get_transform()->set_position(Vector3(10, 20, 0));
    b->get_transform()->set_localScale(Vector3(3, 3, 3));
    GameObject* moved = NewObject("moved");
    moved->get_transform()->set_position(Vector3(4, 0, 0));

    TweenTransform* t = TweenTransform::Begin(moved, 1.0f, a->get_transform(), b->get_transform());
    // With both ends given, the object's own place at (4, 0, 0) plays no part: halfway between `a`
    // and `b` is (5, 10, 0), and the scale between 1 and 3 is 2.
    t->Sample(0.5f, false);
    EXPECT_TRUE(moved->get_transform()->get_position().Equals(Vector3(5, 10, 0)));
    EXPECT_TRUE(moved->get_transform()->get_localScale().Equals(Vector3(2, 2, 2)));

    // Without `from`: from where the object stood at its first update.
    GameObject* other = NewObject("other");
    other->get_transform()->set_position(Vector3(4, 0, 0));
    TweenTransform* u = TweenTransform::Begin(other, 1.0f, b->get_transform());
    u->parentWhenFinished = true;
    // From (4, 0, 0) to (10, 20, 0), halfway is (7, 10, 0). The object is not yet parented, since
    // this sample isn't the finishing one.
    u->Sample(0.5f, false);
    EXPECT_TRUE(other->get_transform()->get_position().Equals(Vector3(7, 10, 0)));
    EXPECT_EQ(nullptr, other->get_transform()->get_parent());
    // The finished flag triggers the parenting, not the factor alone, so it is passed as true
    // here.
    u->Sample(1.0f, true);
    EXPECT_EQ(b->get_transform(), other->get_transform()->get_parent());

    // `to` gone: nothing moves.
    TweenTransform* v = TweenTransform::Begin(NewObject("still"), 1.0f, nullptr);
    v->Sample(0.5f, false);
    EXPECT_TRUE(v->get_transform()->get_position().Equals(Vector3(0, 0, 0)));
}

TEST_F(ZundaTweens, AScaleTweenWithoutATableStopsLookingForOne)
{
    TweenScale* t = TweenScale::Begin(NewObject("cell"), 1.0f, Vector3(2, 2, 2));
    t->updateTable = true;
    // One sample searches for a table, finds none and clears the flag, so later samples don't
    // repeat the search each frame.
    t->Sample(0.5f, false);
    EXPECT_FALSE(t->updateTable);
}

// A tween kept by KeepForNextBegin and begun again moves its object in the same frames and by the
// same amounts as a tween newly added by Begin: the same settings, a clock without the old
// remainder, and its first step at the point where a new tween's Start runs. Frames of the player
// loop: the behaviours' updates, then the delayed calls after them; the moves are begun from the
// updates (as a finish callback does) or after the delayed calls. A tween added and kept at once,
// before it ever ran (made ahead for an object's first move), is taken up the same way.
TEST_F(ZundaTweens, AKeptTweenBegunAgainMovesAsANewOneWould)
{
    struct Case
    {
        const char* name;
        float delay;
        bool beginAfterDelayedCalls;
        double step;
        bool keptBeforeItRan;
    };
    // The steps are not whole milliseconds, so the clock has a remainder to carry: 16.7 ms hands
    // out 17 and owes 0.3, and 16.3 ms hands out 16 and keeps 0.3. A remainder left from the
    // earlier move would shift the kept tween against the new one.
    const Case cases[] = {
        {"no delay, begun in the updates", 0.0f, false, 0.0167, false},
        {"a delay, begun in the updates", 0.1f, false, 0.0167, false},
        {"a delay, begun after the delayed calls", 0.1f, true, 0.0167, false},
        {"a delay, sub-millisecond steps carried", 0.05f, false, 0.0163, false},
        {"kept before it ran, no delay, begun in the updates", 0.0f, false, 0.0167, true},
        {"kept before it ran, a delay, begun after the delayed calls", 0.1f, true, 0.0167, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* fresh = NewObject("fresh");
        GameObject* kept = NewObject("kept");
        TweenPosition* earlier = nullptr;
        if (c.keptBeforeItRan)
        {
            // Added and kept in the same frame: its Start never ran.
            earlier = kept->AddComponent<TweenPosition>();
            earlier->KeepForNextBegin();
            // Lets a few frames pass, with their updates and delayed calls, to show that a kept
            // tween does not begin to move by itself.
            for (int i = 0; i < 3; ++i)
            {
                AdvanceRealTime(c.step);
                GetBehaviourManager().Update();
                EndOfFrame();
            }
            EXPECT_FALSE(earlier->get_enabled()) << "a kept tween waits for its Begin";
        }
        else
        {
            // The kept tween's earlier move: other settings, and a clock that carries a remainder.
            earlier = TweenPosition::Begin(kept, 0.05f, Vector3(5, 5, 0));
            // Settings that differ from a new tween's defaults. If Begin left one of them in
            // place, the positions compared below would drift apart.
            earlier->method = Method::EaseIn;
            earlier->delay = 0.02f;
            earlier->steeperCurves = true;
            // Twelve frames are about 0.2 s, well beyond the 0.02 s delay and 0.05 s duration, so
            // this move has ended before the tween is kept.
            for (int i = 0; i < 12; ++i)
            {
                AdvanceRealTime(c.step);
                GetBehaviourManager().Update();
                EndOfFrame();
            }
            ASSERT_FALSE(earlier->get_enabled()) << "the earlier move ended";
        }
        // For a tween that was kept before it ran this is a second call, and it has to stay kept.
        earlier->KeepForNextBegin();
        EXPECT_TRUE(earlier->IsKeptForBegin());
        // Both objects must stand at the same place before Begin reads their start; the earlier
        // move has left one of them at (5, 5, 0).
        kept->get_transform()->set_localPosition(Vector3(0, 0, 0));
        fresh->get_transform()->set_localPosition(Vector3(0, 0, 0));

        TweenListener* heard[2] = {};
        // Begins the same move on both objects, the new one first, so heard[0] belongs to the new
        // tween and heard[1] to the kept one. Being a lambda, it can be called at either of the
        // two points in the frame below.
        auto begin = [&] {
            int side = 0;
            for (GameObject* go : {fresh, kept})
            {
                TweenPosition* move = TweenPosition::Begin(go, 0.2f, Vector3(100, 0, 0));
                move->delay = c.delay;
                heard[side++] = Listen(move);
            }
        };
        AdvanceRealTime(c.step);
        GetBehaviourManager().Update();
        if (!c.beginAfterDelayedCalls)
            begin();
        // Runs the delayed calls. A tween begun before this line gets its Start in this frame, one
        // begun after it has to wait for the next, and the kept tween must follow the same timing.
        EndOfFrame();
        if (c.beginAfterDelayedCalls)
            begin();
        EXPECT_EQ(earlier, kept->GetComponent<TweenPosition>()) << "the kept tween is taken up, none is added";
        EXPECT_FALSE(earlier->IsKeptForBegin());
        // 24 frames last at least 0.39 s, longer than the longest case of 0.1 s delay and 0.2 s
        // duration, so both moves end inside the loop.
        for (int frame = 0; frame < 24; ++frame)
        {
            AdvanceRealTime(c.step);
            GetBehaviourManager().Update();
            EndOfFrame();
            // Compared for exact equality, not nearness: the two tweens should do the same
            // arithmetic in the same frames, so even a difference of one rounded millisecond
            // counts.
            EXPECT_EQ(fresh->get_transform()->get_localPosition().x, kept->get_transform()->get_localPosition().x)
                << "frame " << frame;
        }
        EXPECT_EQ(100.0f, kept->get_transform()->get_localPosition().x);
        EXPECT_FALSE(earlier->get_enabled());
        EXPECT_EQ(1, heard[0]->finished);
        EXPECT_EQ(1, heard[1]->finished) << "the kept tween's end is told once, as the new one's";
    }
}
} // namespace
} // namespace zundatest
