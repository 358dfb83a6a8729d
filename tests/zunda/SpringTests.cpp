// The springs and the animation player: arrival thresholds, re-targeting, play directions on real
// time, switching the object off after a play, and the components that copy animated values.
#include <gtest/gtest.h>

#include "Runtime/Animation/Animation.h"
#include "scripting-api/animation/Animation.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/ActiveAnimation.h"
#include "zunda/AnimatedAlpha.h"
#include "zunda/AnimatedColor.h"
#include "zunda/SpringPosition.h"
#include "zunda/UIPanel.h"

namespace zundatest
{
// Counts arrivals and ends reported by callback and by message.
class ArrivalProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ArrivalProbe, KestoEngine::ZedaDurerurod)
public:
    // Counts arrivals that come through the onFinished delegate, while messages counts those sent
    // by name to eventReceiver. Two counters let a test tell a route that fired twice from one
    // that did not fire. The tests compare exact totals, so both counters must start at zero on a
    // new component.
    int32_t callbacks;
    int32_t messages;
    void Arrived(brask::Object*) { ++callbacks; }
    void OnArrived(brask::Object*) { ++messages; }
};

void ArrivalProbe::Register(brask::ClassBuilder<ArrivalProbe>& c)
{
    // Both arrival routes look a method up by text, so these names must match the strings the
    // tests use: "Arrived" in OnFinished::Create and "OnArrived" in callWhenFinished.
    c.Name("", "ArrivalProbe").Method("Arrived", &ArrivalProbe::Arrived).Method("OnArrived", &ArrivalProbe::OnArrived);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::ActiveAnimation;
using zunda::SpringPosition;
using Direction = AnimationOrTween::Direction;
using Enable = AnimationOrTween::EnableCondition;
using Disable = AnimationOrTween::DisableCondition;

class ZundaSprings : public ZundaWorld
{
protected:
    // This hides the base's static function of the same name, so the base setup has to be called
    // explicitly, and before the animation classes are registered on top of it.
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // A function-local static runs its initializer once per process, so the registrations are
        // not repeated if the suite is set up again.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterAnimationInternalCalls();
            KestoEngine::RegisterAnimationScriptingClasses();
            ArrivalProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }

    // An object with an animation of one clip of `length` seconds (or two clips).
    static KestoEngine::Animation* NewAnimation(const char* name, float length, bool twoClips = false)
    {
        GameObject* go = NewObject(name);
        KestoEngine::Animation* anim = go->AddComponent<KestoEngine::Animation>();
        if (twoClips)
            animfixtures::AttachClips(Engine(anim), {animfixtures::NewLegacyClip("open", length),
                                                     animfixtures::NewLegacyClip("close", length)});
        else
            animfixtures::AttachClips(Engine(anim), {animfixtures::NewLegacyClip("open", length)});
        return anim;
    }
    static ::Animation& Engine(KestoEngine::Animation* anim)
    {
        // Gives the engine-side component behind the script-side one, where clip states, times and
        // speeds are read. It dereferences the result, so the animation must still exist: do not
        // call it after the component was destroyed.
        return ReadOnlyScriptingObjectOfType<::Animation>(anim).GetReference();
    }
    // Stands in for one engine frame: the clock moves first, so that Update sees the elapsed time.
    // Update is called directly, without a check of the enabled flag, so a test that needs to stop
    // at arrival must look at get_enabled itself.
    static void Frame(SpringPosition* spring, double seconds)
    {
        AdvanceRealTime(seconds);
        spring->Update();
    }
    static void Frame(ActiveAnimation* player, double seconds)
    {
        AdvanceRealTime(seconds);
        player->Update();
    }
};

TEST_F(ZundaSprings, ASpringSnapsToItsTargetWithinAThousandthOfItsStartDistance)
{
    GameObject* go = NewObject("sprung");
    SpringPosition* sp = SpringPosition::Begin(go, Vector3(100, 0, 0), 10.0f);
    // Frame advances real time, so the spring has to run on real time for those steps to move it.
    sp->ignoreTimeScale = true;
    ArrivalProbe* probe = go->AddComponent<ArrivalProbe>();
    sp->onFinished = SpringPosition::OnFinished::Create(probe, "Arrived");
    sp->eventReceiver = go;
    sp->callWhenFinished = Str("OnArrived");
    sp->Start();
    float lastRemaining = 100.0f;
    int frames = 0;
    // The cap ends the loop after 1000 frames, 16 seconds of spring time, so a spring that does
    // not arrive fails the checks below instead of hanging the run.
    while (sp->get_enabled() && frames < 1000)
    {
        // Read before the step, so that after the loop it holds the distance left just before the
        // frame that arrived.
        lastRemaining = 100.0f - go->get_transform()->get_localPosition().x;
        Frame(sp, 0.016);
        ++frames;
    }
    // The start distance of 100 times 0.001 gives 0.1.
    EXPECT_FLOAT_EQ(0.1f, sp->mThreshold);
    EXPECT_GT(lastRemaining, 0.1f) << "the frame before arrival was still further out";
    EXPECT_TRUE(go->get_transform()->get_localPosition().Equals(Vector3(100, 0, 0)));
    // The exact comparison tells a snap onto the target from a stop somewhere within the
    // threshold.
    EXPECT_EQ(100.0f, go->get_transform()->get_localPosition().x) << "snapped exactly";
    EXPECT_FALSE(sp->get_enabled());
    EXPECT_EQ(1, probe->callbacks);
    EXPECT_EQ(1, probe->messages);
    EXPECT_FLOAT_EQ(0.1f, sp->mThreshold) << "the threshold stays after arrival";
}

TEST_F(ZundaSprings, ARunningSpringKeepsItsThresholdAndAStoppedOneMeasuresAgain)
{
    GameObject* go = NewObject("sprung");
    SpringPosition* sp = SpringPosition::Begin(go, Vector3(100, 0, 0), 10.0f);
    sp->ignoreTimeScale = true;
    sp->Start();
    Frame(sp, 0.016);
    ASSERT_TRUE(sp->get_enabled());
    // Begin on an object that already has a spring re-targets that same component. The new target
    // is at least 1000 away, so measuring again would give a threshold of 1 or more instead of the
    // 0.1 kept from the first run.
    SpringPosition::Begin(go, Vector3(0, 1000, 0), 10.0f);
    Frame(sp, 0.016);
    EXPECT_FLOAT_EQ(0.1f, sp->mThreshold) << "re-targeted while running";

    sp->set_enabled(false);
    // Back at the origin the new target is exactly 10 away, which makes the fresh threshold 10 *
    // 0.001 = 0.01.
    go->get_transform()->set_localPosition(Vector3(0, 0, 0));
    SpringPosition::Begin(go, Vector3(0, 0, 10), 10.0f);
    Frame(sp, 0.016);
    EXPECT_FLOAT_EQ(0.01f, sp->mThreshold) << "measured afresh";

    // Started at its target: threshold 0, arrives in its first update.
    GameObject* still = NewObject("still");
    SpringPosition* at = SpringPosition::Begin(still, Vector3(0, 0, 0), 10.0f);
    at->ignoreTimeScale = true;
    // A remaining distance of 0 against a threshold of 0 has to count as arrived; a strictly-less
    // test would leave this spring running.
    Frame(at, 0.016);
    EXPECT_FALSE(at->get_enabled());
}

TEST_F(ZundaSprings, AWorldSpaceSpringMovesTheWorldPosition)
{
    GameObject* parent = NewObject("parent");
    parent->get_transform()->set_position(Vector3(50, 0, 0));
    GameObject* go = NewObject("child", parent);
    SpringPosition* sp = SpringPosition::Begin(go, Vector3(0, 0, 0), 1000.0f);
    // With the parent at x = 50 the two spaces give different answers: a world target of 0 ends at
    // local -50, while a spring on the local position would end at local 0, which is world 50.
    sp->worldSpace = true;
    sp->ignoreTimeScale = true;
    for (int i = 0; i < 200 && sp->get_enabled(); ++i)
        Frame(sp, 0.05);
    EXPECT_TRUE(go->get_transform()->get_position().Equals(Vector3(0, 0, 0)));
    EXPECT_TRUE(go->get_transform()->get_localPosition().Equals(Vector3(-50, 0, 0)));
}

TEST_F(ZundaSprings, APanelPullsATargetInsideItsClipRectangle)
{
    zunda::UIPanel* panel = NewObject("panel")->AddComponent<zunda::UIPanel>();
    panel->set_clipping(zunda::UIPanel::Clipping::HardClip);
    // The range is a centre followed by a size, so this clips to -50 to 50 on both axes.
    panel->set_clipRange(KestoEngine::Vector4(0, 0, 100, 100));
    GameObject* go = NewObject("target", panel->get_gameObject());
    go->get_transform()->set_localPosition(Vector3(80, 0, 0));

    // These bounds span -20 to 20 and already fit, so the panel reports that there was nothing to
    // pull in.
    KestoEngine::Bounds inside(Vector3(0, 0, 0), Vector3(40, 40, 0));
    EXPECT_FALSE(panel->ConstrainTargetToBounds(go->get_transform(), inside, true));

    // [60, 100] across a clip of [-50, 50]: 50 back.
    KestoEngine::Bounds b(Vector3(80, 0, 0), Vector3(40, 40, 0));
    // Started beforehand so that the immediate move below has a running spring to stop. No frame
    // runs in between, so its target of 200 does not affect the position.
    SpringPosition* running = SpringPosition::Begin(go, Vector3(200, 0, 0), 10.0f);
    EXPECT_TRUE(panel->ConstrainTargetToBounds(go->get_transform(), b, true));
    EXPECT_TRUE(go->get_transform()->get_localPosition().Equals(Vector3(30, 0, 0)));
    EXPECT_TRUE(b.center().Equals(Vector3(30, 0, 0))) << "the bounds move along";
    EXPECT_FALSE(running->get_enabled()) << "an immediate move stops the spring";

    // The immediate call shifted b to its new place, so the second call needs fresh bounds, and
    // the object is put back to 80 to match them.
    KestoEngine::Bounds later(Vector3(80, 0, 0), Vector3(40, 40, 0));
    go->get_transform()->set_localPosition(Vector3(80, 0, 0));
    // Without the immediate flag the panel reuses the spring already on the object: it is enabled
    // again, its target becomes 80 - 50 = 30, and its strength of 10 is replaced by 13.
    EXPECT_TRUE(panel->ConstrainTargetToBounds(go->get_transform(), later, false));
    EXPECT_TRUE(running->get_enabled());
    EXPECT_TRUE(running->target.Equals(Vector3(30, 0, 0)));
    EXPECT_EQ(13.0f, running->strength);
    EXPECT_TRUE(running->ignoreTimeScale);
    EXPECT_TRUE(later.center().Equals(Vector3(80, 0, 0))) << "a spring leaves the bounds as they are";
    for (int i = 0; i < 300 && running->get_enabled(); ++i)
        Frame(running, 0.016);
    EXPECT_TRUE(go->get_transform()->get_localPosition().Equals(Vector3(30, 0, 0)));
}

TEST_F(ZundaSprings, PlayDirectionsRunTheClipOnRealTime)
{
    struct Case
    {
        float startTime;
        Direction previous; // Toggle: no earlier play
        Direction asked;
        Direction played;
        // Checked against both the state's time and the object's x, because the test clip moves x
        // in step with its time.
        float timeAfterPlay;
    };
    const Case cases[] = {
        {0.0f, Direction::Toggle, Direction::Toggle, Direction::Forward, 0.0f},
        {0.0f, Direction::Forward, Direction::Toggle, Direction::Reverse, 2.0f}, // reverse at 0 starts at the end
        {2.0f, Direction::Reverse, Direction::Toggle, Direction::Forward, 0.0f}, // forward at the end starts at 0
        {1.0f, Direction::Toggle, Direction::Reverse, Direction::Reverse, 1.0f}, // back from the middle
    };
    for (const Case& c : cases)
    {
        KestoEngine::Animation* anim = NewAnimation("animated", 2.0f);
        // This first play is there to obtain the player component. Its direction and time are then
        // overwritten with the case's own start.
        ActiveAnimation* aa = ActiveAnimation::Play(anim, Direction::Forward);
        // Toggle plays the opposite of this remembered direction. In the second case Forward is
        // remembered, so Toggle gives Reverse; at time 0 a reverse play would have nothing left to
        // run, so it begins at 2.0.
        aa->mLastDirection = c.previous;
        Engine(anim).GetStateAtIndex(0)->SetTime(c.startTime);
        // The clip's x lies between 0 and 2, so -1 shows whether the play sampled a frame at all.
        anim->get_transform()->set_localPosition(Vector3(-1, 0, 0));
        ActiveAnimation::Play(anim, c.asked);
        SCOPED_TRACE(static_cast<int>(c.asked));
        EXPECT_EQ(c.played, aa->mLastDirection);
        EXPECT_FLOAT_EQ(c.timeAfterPlay, Engine(anim).GetStateAtIndex(0)->GetTime());
        // The direction's number doubles as the expected speed, so these enum values carry
        // meaning: Reverse has to be negative for the clip to run backwards.
        EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(c.played)), Engine(anim).GetStateAtIndex(0)->GetSpeed());
        EXPECT_FLOAT_EQ(c.timeAfterPlay, anim->get_transform()->get_localPosition().x)
            << "the first frame shows at once";
        EXPECT_FALSE(anim->get_enabled()) << "the player drives the component by hand";
        EXPECT_TRUE(aa->get_isPlaying());
    }
}

TEST_F(ZundaSprings, APlayEndsOnceAndSwitchesTheObjectOffOnlyAfterItsDirection)
{
    KestoEngine::Animation* anim = NewAnimation("panel", 0.5f);
    GameObject* go = anim->get_gameObject();
    ActiveAnimation* aa =
        ActiveAnimation::Play(anim, nullptr, Direction::Forward, Enable::DoNothing, Disable::DisableAfterReverse);
    ArrivalProbe* probe = go->AddComponent<ArrivalProbe>();
    aa->onFinished = ActiveAnimation::OnFinished::Create(probe, "Arrived");
    aa->eventReceiver = go;
    aa->callWhenFinished = Str("OnArrived");

    anim->get_transform()->set_localPosition(Vector3(-1, 0, 0));
    AdvanceRealTime(0.0); // a frame without time moves nothing
    aa->Update();
    EXPECT_EQ(-1.0f, anim->get_transform()->get_localPosition().x) << "nothing sampled";
    Frame(aa, 0.3);
    EXPECT_FLOAT_EQ(0.3f, Engine(anim).GetStateAtIndex(0)->GetTime());
    // The two steps add up to 0.6 seconds on a 0.5 second clip, so this one overshoots, is clamped
    // to the end and finishes the play.
    Frame(aa, 0.3);
    EXPECT_FLOAT_EQ(0.5f, Engine(anim).GetStateAtIndex(0)->GetTime()) << "held at the end";
    EXPECT_FALSE(aa->get_enabled());
    EXPECT_EQ(1, probe->callbacks);
    EXPECT_EQ(1, probe->messages);
    EXPECT_TRUE(go->get_activeSelf()) << "a forward play does not switch it off";

    ActiveAnimation::Play(anim, nullptr, Direction::Reverse, Enable::DoNothing, Disable::DisableAfterReverse);
    // Set after Play and before the first frame, so that this play's end reports to the probe and
    // takes its count from 1 to 2. Time runs from 0.5 to 0.2, and the second step is clamped at 0.
    aa->onFinished = ActiveAnimation::OnFinished::Create(probe, "Arrived");
    Frame(aa, 0.3);
    Frame(aa, 0.3);
    EXPECT_FLOAT_EQ(0.0f, Engine(anim).GetStateAtIndex(0)->GetTime());
    EXPECT_EQ(2, probe->callbacks);
    EXPECT_FALSE(go->get_activeSelf()) << "switched off after the reverse play";

    // Inactive: only EnableThenPlay plays, switching it on first.
    EXPECT_EQ(nullptr, ActiveAnimation::Play(anim, Direction::Forward));
    // The player that comes back is the one already on the object, so switching the object off and
    // on does not add a second one.
    EXPECT_EQ(aa,
              ActiveAnimation::Play(anim, nullptr, Direction::Forward, Enable::EnableThenPlay, Disable::DoNotDisable));
    EXPECT_TRUE(go->get_activeSelf());
}

TEST_F(ZundaSprings, ANamedClipPlaysAloneAndAGoneAnimationStopsThePlayer)
{
    KestoEngine::Animation* anim = NewAnimation("two", 1.0f, true);
    ActiveAnimation* aa = ActiveAnimation::Play(anim, Str("close"), Direction::Forward);
    EXPECT_TRUE(Engine(anim).IsPlaying("close"));
    EXPECT_FALSE(Engine(anim).IsPlaying("open"));
    Frame(aa, 0.5);
    EXPECT_FLOAT_EQ(0.5f, Engine(anim).GetState("close")->GetTime());
    // Half a second has passed for the player, yet the clip that was not asked for stays at its
    // start.
    EXPECT_FLOAT_EQ(0.0f, Engine(anim).GetState("open")->GetTime());

    aa->Reset();
    EXPECT_FLOAT_EQ(0.0f, Engine(anim).GetState("close")->GetTime()) << "back at the start of a forward play";

    // This destroys the animation component and leaves its object and the player alive. The player
    // finds out in its next Update and disables itself.
    KestoEngine::Object::DestroyImmediate(anim);
    Frame(aa, 0.1);
    EXPECT_FALSE(aa->get_enabled());
    EXPECT_FALSE(aa->get_isPlaying());
    // The pointer itself is not null here, so Play has to recognise a destroyed object as well as
    // a null one.
    EXPECT_EQ(nullptr, ActiveAnimation::Play(anim, Direction::Forward)) << "a destroyed animation plays nothing";
}

TEST_F(ZundaSprings, AnimatedValuesReachTheWidgetAndThePanel)
{
    GameObject* go = NewObject("faded");
    zunda::UIPanel* panel = go->AddComponent<zunda::UIPanel>();
    QuadWidget* w = go->AddComponent<QuadWidget>();
    w->set_color(KestoEngine::Color(1, 0, 0, 1));
    zunda::AnimatedAlpha* alpha = go->AddComponent<zunda::AnimatedAlpha>();
    alpha->alpha = 0.25f;
    // One Update hands the value to both the widget and the panel on the same object. The widget's
    // red must survive, which shows that the alpha is changed without rewriting the colour.
    alpha->Update();
    EXPECT_EQ(0.25f, w->get_alpha());
    EXPECT_EQ(1.0f, w->get_color().r);
    EXPECT_EQ(0.25f, panel->get_alpha());

    zunda::AnimatedColor* color = go->AddComponent<zunda::AnimatedColor>();
    color->color = KestoEngine::Color(0, 1, 0, 1);
    color->Update();
    // The whole colour is copied, alpha included, so the widget's earlier alpha of 0.25 goes back
    // to 1.
    EXPECT_TRUE(w->get_color().Equals(KestoEngine::Color(0, 1, 0, 1)));
    zunda::AnimatedColor* bare = NewObject("bare")->AddComponent<zunda::AnimatedColor>();
    bare->Update(); // no widget: nothing
}
} // namespace
} // namespace zundatest
