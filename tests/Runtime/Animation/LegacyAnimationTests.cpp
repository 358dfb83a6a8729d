// The legacy animation component with its states, curve binding and manager: wrapped time and
// events on 1/64 s frames, layer weights and blends, play, cross-fade and queue, binding of
// transform, field, material and game-object curves, and the manager's passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace legacyanim
{
// Hit has no way to reach the fixture, so what it hears goes through this global. Entries stand in
// firing order, and SetUp empties the list, as do tests that loop over several cases.
std::vector<std::string> gHeard;
// Runs inside the state's update, while events are still being fired, so an action may change the
// very state that called it. The tests' lambdas capture locals by reference, so the function must
// not outlive the test body that set it.
std::function<void(float)> gOnEvent;

// Hears every event of the clips below and runs the test's action on it.
class Listener : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Listener, KestoEngine::ZedaDurerurod)
public:
    float flag = 0;
    void Hit(float value)
    {
        char text[32];
        // Two decimals turn the float argument into stable text: 0.9F becomes "0.90" and 0.01F
        // becomes "0.01". Expected lists are then compared as strings, with no rounding trouble.
        std::snprintf(text, sizeof text, "%.2f", value);
        gHeard.push_back(text);
        // The event is recorded before the action runs, so gHeard holds the event that caused a
        // stop or a time change as its last entry.
        if (gOnEvent)
            gOnEvent(value);
    }
};
void Listener::Register(brask::ClassBuilder<Listener>& c)
{
    // These strings are what the animation data refers to: events carry the function name "Hit"
    // and float curves the attribute "flag". Renaming one here means renaming it in the clips of
    // the tests too.
    c.Name("Game", "Listener").Field("flag", &Listener::flag).Method("Hit", &Listener::Hit);
}
} // namespace legacyanim

namespace
{
using namespace legacyanim;
using Seq = std::vector<std::string>;
// A power of two, so the frame length and its sums from 16.0 are exact in binary. 192 frames make
// exactly 3 s and 64 frames land exactly on the end of a one-second clip, which lets tests use
// exact equality.
constexpr double kFrame = 1.0 / 64;

// Setup that is done once per process, before the first test. The scripting world comes up first,
// with the animation calls, the animation classes and then Listener registered from its callback;
// the frame managers and the field transfer follow.
class LegacyAnimationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartBehaviourScriptWorld([] {
            KestoEngine::RegisterAnimationInternalCalls();
            KestoEngine::RegisterAnimationScriptingClasses();
            Listener::StaticClass();
        });
        InstallFrameManagers();
        // Script fields in their behaviours' field descriptions, as the player has them.
        InstallZedaDurerurodTransfer();
    }
};
// The initialiser registers the environment before main runs the tests. Googletest takes ownership
// of the object and deletes it, so this pointer must not be deleted here.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new LegacyAnimationEnvironment());

// Gives each test one animated game object, a clock it moves by hand and a list of clips to clean
// up. m_Now and the time manager must hold the same time, so tests move both through Step or
// Advance, or hand a state its time directly.
class LegacyAnimation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gHeard.clear();
        gOnEvent = nullptr;
        // Not zero, so a state that took the absolute clock for its own time would show up at
        // once. 16.0 is exact in binary, as the frame sums need.
        m_Now = 16.0;
        GetTimeManager().SetTime(m_Now);
        AnimationManager::ResetForTests();
        m_GameObject = NewGameObjectWithTransform("Animated");
    }
    void TearDown() override
    {
        // The action goes first, because it may hold references to locals of the finished test and
        // must not run while objects are being destroyed.
        gOnEvent = nullptr;
        // The switch is static and would otherwise carry over into the next test.
        Animation::SetForceGenericBlendForTests(false);
        // The game object with its Animation goes before the clips, so no component is left
        // holding states of clips that are already destroyed.
        DestroyObjectHighLevel(m_GameObject);
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
        AnimationManager::ResetForTests();
    }

    // The clip is returned without being awakened, so that callers can add curves and events first
    // and then call AwakeFromLoad. TearDown destroys it through m_Clips, so a test must not
    // destroy it as well.
    AnimationClip* NewClip(const char* name, int wrapMode = 0)
    {
        auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        clip->SetName(name);
        clip->SetWrapMode(wrapMode);
        m_Clips.push_back(clip);
        return clip;
    }
    // A clip of range 0..end with events calling Hit at the times given (each its time as argument).
    AnimationClip* EventClip(const char* name, float end, std::initializer_list<float> times, int wrapMode)
    {
        AnimationClip* clip = NewClip(name, wrapMode);
        // The curve is what gives the clip its range. With slope 1 its x equals the time, from 0
        // to end; an end of 0 puts both keys at the same moment, which makes a clip without
        // length.
        clip->GetPositionCurves().push_back(animfixtures::PositionCurve("", end, end, 1));
        for (float time : times)
        {
            AnimationEvent event;
            event.time = time;
            event.functionName = "Hit";
            // The argument repeats the event's time, so the text in gHeard tells which event
            // fired.
            event.floatParameter = time;
            clip->GetEvents().push_back(event);
        }
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        return clip;
    }
    // Events reach the listener through the game object, so a test that expects to hear events of
    // m_GameObject calls this before updating. The instance belongs to the behaviour and goes with
    // the game object.
    Listener* AddListener()
    {
        ::ZedaDurerurod* behaviour = AddScriptBehaviour(
            m_GameObject, reinterpret_cast<ScriptingClass*>(Listener::StaticClass()), true, kActivateAwakeFromLoad);
        return reinterpret_cast<Listener*>(behaviour->GetInstance());
    }
    // Null selects the fixture's own object, which TearDown destroys. A test that passes a
    // separate root object destroys that object itself.
    Animation& AddAnimation(GameObject* go = nullptr)
    {
        return *static_cast<Animation*>(
            AddComponent(go != nullptr ? *go : *m_GameObject, ClassID(Animation), nullptr, nullptr));
    }
    Transform& Target() { return *m_GameObject->GetTransformPtr(); }
    // One frame on the game clock, then the component's update.
    void Step(Animation& animation, int frames = 1)
    {
        // Frames run one by one instead of as a single jump, since queue starts and the deletion
        // of clones take place in separate updates. Step(animation, 17) is 17 updates and 17/64 =
        // 0.265625 s.
        for (int i = 0; i < frames; ++i)
        {
            // The clock moves before the update, so the component and whatever reads the time
            // manager see the same time.
            m_Now += kFrame;
            GetTimeManager().SetTime(m_Now);
            animation.UpdateAnimation(m_Now);
        }
    }
    // Awakes the clip, makes it the component's only clip, plays it and samples it at `time`.
    AnimationState& SampleAt(Animation& animation, AnimationClip* clip, float time)
    {
        // The order matters: the clip is awakened before it is attached, attaching creates the
        // state that GetState finds by the clip's name, and the time is set after Play so that
        // starting cannot change it. Play without a name relies on the default clip that
        // AttachClips sets.
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        animfixtures::AttachClips(animation, {clip});
        animation.Play();
        AnimationState& state = *animation.GetState(clip->GetName());
        state.SetTime(time);
        animation.Sample();
        return state;
    }
    // Moves the clock without updating any component, for tests where the manager's pass or a
    // renderer's visibility change has to do the update.
    void Advance(double seconds)
    {
        m_Now += seconds;
        GetTimeManager().SetTime(m_Now);
    }

    GameObject* m_GameObject = nullptr;
    std::vector<AnimationClip*> m_Clips;
    double m_Now = 0;
};

// ---------------------------------------------------------------------------------------------
// States

TEST_F(LegacyAnimation, ALoopFiresEachEventOncePerLoopAlternatingOnFramesThatEndOnThem)
{
    AddListener();
    AnimationState state;
    state.Init("walk", EventClip("walk", 1, {0.0F, 0.5F}, kWrapModeLoop), m_Now, kWrapModeLoop, false);
    state.SetEnabled(true);
    // 192 frames of 1/64 s are exactly three loops of the one-second clip. Frame 32 ends on the
    // event at 0.5 and frame 64 on the loop's end, so this checks that a frame boundary neither
    // drops an event nor fires it twice.
    for (int frame = 0; frame < 192; ++frame)
    {
        m_Now += kFrame;
        state.UpdateAnimationState(m_Now, Target());
    }
    // The first 0.00 comes from the start of playback and the other three from the wraps at 1, 2
    // and 3 s. The last wrap lands exactly on the start, hence the odd count of seven and the
    // wrapped time of 0.
    EXPECT_EQ((Seq{"0.00", "0.50", "0.00", "0.50", "0.00", "0.50", "0.00"}), gHeard);
    EXPECT_EQ(0.0F, state.GetWrappedTime());
}

TEST_F(LegacyAnimation, WrappingLoopsAndPingPongsFireTheLegLeftThenTheLegEntered)
{
    AddListener();
    const struct
    {
        // In the loop case 0.8 + 0.3 = 1.1 wraps to 0.1: the leg left (0.8 to 1) fires 0.90, then
        // the leg entered (0 to 0.1) fires 0.00. In the ping-pong case 0.9 + 0.2 = 1.1 turns back
        // to 2 - 1.1 = 0.9, and the event at the turning point, which touches both legs, fires
        // once.
        int mode;
        std::initializer_list<float> events;
        float start, step;
        Seq heard;
        float wrapped;
    } cases[] = {
        {kWrapModeLoop, {0.0F, 0.9F}, 0.8F, 0.3F, Seq{"0.90", "0.00"}, 0.1F},
        {kWrapModePingPong, {1.0F}, 0.9F, 0.2F, Seq{"1.00"}, 0.9F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        gHeard.clear();
        AnimationState state;
        state.Init("clip", EventClip("clip", 1, c.events, c.mode), m_Now, c.mode, false);
        state.SetEnabled(true);
        state.SetTime(c.start);
        // m_Now itself stays put, so each case starts from the same clock and advances by just its
        // own step.
        state.UpdateAnimationState(m_Now + c.step, Target());
        EXPECT_EQ(c.heard, gHeard);
        // 0.8F, 0.3F and their sum are not exact in binary, so this needs a tolerance, unlike the
        // tests built on 1/64 s frames.
        EXPECT_NEAR(c.wrapped, state.GetWrappedTime(), 1e-6);
    }
}

TEST_F(LegacyAnimation, AHandlerThatStopsTheSpeedPausesOnItsEventAndALaterSpeedGoesOnWithTheNext)
{
    AddListener();
    AnimationState state;
    state.Init("clip", EventClip("clip", 1, {0.25F, 0.5F, 0.75F}, kWrapModeLoop), m_Now, kWrapModeLoop, false);
    state.SetEnabled(true);
    gOnEvent = [&](float time) {
        if (time == 0.25F)
            state.SetSpeed(0);
    };
    // The update spans 0 to 0.375 and passes only the event at 0.25. Its handler sets the speed to
    // 0, so the time falls back from 0.375 to the event itself, and the rest of the frame is
    // dropped.
    m_Now += 0.375;
    state.UpdateAnimationState(m_Now, Target());
    EXPECT_EQ((Seq{"0.25"}), gHeard);
    EXPECT_EQ(0.25F, state.GetWrappedTime()) << "held on the event";
    EXPECT_DOUBLE_EQ(0.25, state.GetTime());
    // With the speed at 0, half a second of clock adds nothing, and the event on which the state
    // rests does not fire again.
    m_Now += 0.5;
    state.UpdateAnimationState(m_Now, Target());
    EXPECT_EQ((Seq{"0.25"}), gHeard) << "paused";

    gOnEvent = nullptr;
    state.SetSpeed(1);
    // From 0.25 the state reaches 0.625, which passes 0.5 but not 0.75. The event at 0.25 lies
    // exactly on the start of this span and must not count a second time.
    m_Now += 0.375;
    state.UpdateAnimationState(m_Now, Target());
    EXPECT_EQ((Seq{"0.25", "0.50"}), gHeard) << "the next event, not the same one again";
}

TEST_F(LegacyAnimation, AHandlerThatSetsTheTimeEndsTheFiringAndItsTimeStands)
{
    AddListener();
    AnimationState state;
    state.Init("clip", EventClip("clip", 1, {0.25F, 0.5F}, kWrapModeLoop), m_Now, kWrapModeLoop, false);
    state.SetEnabled(true);
    gOnEvent = [&](float) { state.SetTime(0.125F); };
    // Left alone, this update would go from 0 to 0.75 and fire both events. The handler on 0.25
    // moves the time to 0.125, so the event at 0.5 is not fired and the update must not overwrite
    // 0.125 with 0.75.
    m_Now += 0.75;
    state.UpdateAnimationState(m_Now, Target());
    EXPECT_EQ((Seq{"0.25"}), gHeard);
    EXPECT_EQ(0.125F, state.GetWrappedTime());
}

TEST_F(LegacyAnimation, AOnceStateStopsAtItsEndAndItsLastSampleShowsTheEnd)
{
    Animation& animation = AddAnimation();
    AnimationClip* clip = NewClip("once", kWrapModeOnce);
    clip->GetPositionCurves().push_back(animfixtures::PositionCurve("", 2, 2, 1));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    animfixtures::AttachClips(animation, {clip});
    ASSERT_TRUE(animation.Play());
    AnimationState& state = *animation.GetState("once");
    // 127 frames are 1.984375 s, one frame short of the clip's end at 2 s. With slope 1 the x
    // value equals that time.
    Step(animation, 127);
    EXPECT_TRUE(state.GetEnabled());
    EXPECT_FLOAT_EQ(127.0F / 64, Target().GetLocalPosition().x);
    // The first of these frames ends exactly on 2.0 and the second goes past it, so the state has
    // stopped whichever way the end itself is treated.
    Step(animation, 2); // passes 2.0
    EXPECT_FALSE(state.GetEnabled());
    EXPECT_EQ(0.0F, state.GetWeight());
    // The value is exactly 2, not the 2.015625 that the clock has reached, and it is written
    // although the state is already disabled with weight 0. Without that last sample the object
    // would rest at 1.984375, the value of the frame before.
    EXPECT_EQ(2.0F, Target().GetLocalPosition().x) << "sampled once more at its end";
    EXPECT_FALSE(animation.IsPlaying());
}

// A clip whose keys and event all sit at 0 has no length to wrap over: its loop and its ping-pong
// stay at the start (a wrap dividing by the length would give NaN), the time goes on, the sample
// writes the start value, and the event fires a bounded number of times.
TEST_F(LegacyAnimation, AZeroLengthLoopOrPingPongStaysAtItsStartWithoutNaN)
{
    AddListener();
    constexpr int kFrames = 70; // past one second
    for (int mode : {kWrapModeLoop, kWrapModePingPong})
    {
        SCOPED_TRACE(mode);
        gHeard.clear();
        // Each mode gets its own child object and Animation, so the second mode does not start
        // from a state or position left by the first.
        GameObject* still = NewGameObjectWithTransform("Still", true, m_GameObject);
        Animation& animation = AddAnimation(still);
        animfixtures::AttachClips(animation, {EventClip("still", 0, {0.0F}, mode)});
        animation.Play();
        AnimationState* state = animation.GetState("still");
        ASSERT_NE(nullptr, state);
        state->SetTime(0.25F);
        EXPECT_EQ(0.0F, state->GetWrappedTime()) << "a time set wraps to the start";
        Step(animation, kFrames);
        // The unwrapped time keeps counting: 0.25 + 70/64 = 1.34375. Only the wrapped time is held
        // at the start.
        EXPECT_NEAR(0.25 + kFrames * kFrame, state->GetTime(), 1e-9);
        EXPECT_EQ(0.0F, state->GetWrappedTime());
        const Vector3f position = still->GetTransformPtr()->GetLocalPosition();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
            << position.x << " " << position.y << " " << position.z;
        EXPECT_EQ(0.0F, position.x);
        EXPECT_LE(gHeard.size(), size_t(2 * kFrames)) << "at most a wrap's two firings per frame";
        DestroyObjectHighLevel(still);
    }
}

TEST_F(LegacyAnimation, AnUnknownWrapModeReportsEachUpdateAndTheTimeGoesOnWithoutEvents)
{
    AddListener();
    AnimationState state;
    // The state gets mode 3, which is none of the modes it knows, while the clip keeps 0. It is
    // the state's own mode that decides how time wraps.
    state.Init("clip", EventClip("clip", 1, {0.0F, 0.5F}, 0), m_Now, 3, false);
    state.SetEnabled(true);
    LogCapture log;
    state.UpdateAnimationState(m_Now + 0.75, Target());
    // Both updates take absolute times counted from the same m_Now, so the state's time is 1.5
    // after the second. It is past the clip's end at 1 and stays unwrapped.
    state.UpdateAnimationState(m_Now + 1.5, Target());
    EXPECT_EQ(2, log.Count("Unknown wrapMode"));
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(1.5F, state.GetWrappedTime());
}

TEST_F(LegacyAnimation, AFastWeightTargetIsReachedAtTheNextUpdate)
{
    AnimationClip* clip = NewClip("clip");
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    AnimationState state;
    state.Init("clip", clip, m_Now, 0, false);
    state.SetEnabled(true);
    // A fade of 0.0005 s is far shorter than one frame of 0.015625 s, so the next update has to
    // land exactly on the target and clear the fade, without overshooting.
    state.SetWeightTarget(1, 0.0005F, false);
    EXPECT_TRUE(state.IsFading());
    state.UpdateAnimationState(m_Now + kFrame, Target());
    EXPECT_EQ(1.0F, state.GetWeight());
    EXPECT_FALSE(state.IsFading());
}

// ---------------------------------------------------------------------------------------------
// Weights and blends

TEST_F(LegacyAnimation, HigherLayersTakeTheirShareFirstAndASingleStateActsFully)
{
    Animation& animation = AddAnimation();
    AnimationClip* a = NewClip("a");
    AnimationClip* b = NewClip("b");
    AnimationClip* c = NewClip("c");
    // Each clip holds x at its own constant: 4, 8 and 16.
    const float values[] = {4, 8, 16};
    AnimationClip* clips[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
    {
        AnimationClip::Vector3Curve curve = animfixtures::PositionCurve("", 1, values[i]);
        // PositionCurve sets the value of the second key, so the first key is given the same x
        // here. Both keys equal and flat make the clip a constant, and the result then depends on
        // the weights alone.
        curve.curve.GetKey(0).value.x = values[i];
        clips[i]->GetPositionCurves().push_back(curve);
        clips[i]->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    animfixtures::AttachClips(animation, {a, b, c});
    AnimationState& sa = *animation.GetState("a");
    AnimationState& sb = *animation.GetState("b");
    AnimationState& sc = *animation.GetState("c");
    // States a and b move to layer 1, above c, which keeps its lower layer. The higher layer is
    // served first and c receives what is left of the full weight.
    sa.SetLayer(1);
    sb.SetLayer(1);
    const std::pair<AnimationState*, float> weights[] = {{&sa, 0.5F}, {&sb, 0.25F}, {&sc, 1.0F}};
    for (const auto& w : weights)
    {
        w.first->SetEnabled(true);
        w.first->SetWeight(w.second);
    }
    animation.Sample();
    // Layer 1 uses 0.5 + 0.25 = 0.75, so c gets the remaining 0.25 in spite of its weight of 1: 2
    // + 2 + 4 = 8.
    EXPECT_FLOAT_EQ(0.5F * 4 + 0.25F * 8 + 0.25F * 16, Target().GetLocalPosition().x);

    sb.SetEnabled(false);
    sc.SetEnabled(false);
    // With a as the sole active state its weight of 0.1 is scaled up to 1, so x is 4 and not 0.4.
    sa.SetWeight(0.1F);
    animation.Sample();
    EXPECT_FLOAT_EQ(4.0F, Target().GetLocalPosition().x) << "alone it acts fully";
}

TEST_F(LegacyAnimation, APositionCurveWithFlatEndsWritesExactValues)
{
    Animation& animation = AddAnimation();
    AnimationClip* clip = NewClip("walk", kWrapModeLoop);
    clip->GetPositionCurves().push_back(animfixtures::PositionCurve("", 1, 2));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    animfixtures::AttachClips(animation, {clip});
    animation.Play();
    // Each pair is a number of frames and the x expected after them. Flat ends give x = 2(3t² -
    // 2t³), so t = 0.25 yields 2(0.1875 - 0.03125) = 0.3125, and 0.5 and 0.75 yield 1 and 1.6875.
    // These are exact in binary, so equality is tested.
    const std::pair<int, float> expected[] = {{16, 0.3125F}, {16, 1.0F}, {16, 1.6875F}};
    for (const auto& e : expected)
    {
        Step(animation, e.first);
        EXPECT_EQ(e.second, Target().GetLocalPosition().x);
    }
}

TEST_F(LegacyAnimation, AThirtyThirdActiveStateForcesTheGenericBlend)
{
    Animation& animation = AddAnimation();
    std::vector<AnimationClip*> clips;
    Animation::Animations references;
    char name[16];
    for (int i = 0; i < 33; ++i)
    {
        // The leading zero keeps name order equal to number order. Without it "s4" would sort
        // after "s32", and s32 would not be the first state of the descending list.
        std::snprintf(name, sizeof name, "s%02d", i);
        AnimationClip* clip = NewClip(name);
        clip->GetPositionCurves().push_back(animfixtures::PositionCurve("", 1, 2, 2));
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        references.push_back(PPtr<AnimationClip>(clip));
    }
    animation.SetClips(references);
    // Sorted by name, descending: the first state of the list is "s32", the last "s00".
    for (int i = 0; i < animation.GetStateCount(); ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        // Leaving out s32 gives 32 active states, the most that the optimized blend takes. The one
        // left out is the first of the list, so the active ones fill its last 32 places.
        state.SetEnabled(state.GetName() != "s32");
        state.SetWeight(1);
        state.SetTime(0.5F);
    }
    animation.Sample();
    EXPECT_TRUE(animation.GetLastBlendWasOptimized()) << "32 at the end of the list";
    EXPECT_EQ(32, animation.GetActiveStateCount());
    // The states all give x = 1 at 0.5 s (slope 2), so any properly normalised blend returns 1
    // whatever their number. The same value is expected from the generic path below.
    EXPECT_NEAR(1.0F, Target().GetLocalPosition().x, 1e-5);

    animation.GetState("s32")->SetEnabled(true);
    animation.Sample();
    EXPECT_FALSE(animation.GetLastBlendWasOptimized()) << "a 33rd";
    // Only the path changed, not the result: 33 equal values still blend to 1.
    EXPECT_NEAR(1.0F, Target().GetLocalPosition().x, 1e-5);
}

// ---------------------------------------------------------------------------------------------
// Play and queue

TEST_F(LegacyAnimation, StopSameLayerStopsOnlyItsLayerAndItsQueueEntriesStopAllEverything)
{
    for (int mode : {Animation::kStopSameLayer, Animation::kStopAll})
    {
        SCOPED_TRACE(mode);
        // Each mode works on an object of its own, destroyed at the end of the pass, so states and
        // queue entries do not carry over to the other mode.
        Animation& animation = AddAnimation(NewGameObjectWithTransform("Layers"));
        animfixtures::AttachClips(animation, {animfixtures::NewLegacyClip("base", 1, kWrapModeLoop),
                                              animfixtures::NewLegacyClip("other", 1, kWrapModeLoop),
                                              animfixtures::NewLegacyClip("upper", 1, kWrapModeLoop)});
        animation.GetState("upper")->SetLayer(1);
        animation.Play("other");
        animation.Play("upper");
        // Both entries wait for the others in their layer to complete. "other" and "upper" are
        // loops and never do, so the two entries, one per layer, are still queued when Play is
        // called below.
        animation.QueueCrossFade("base", 0, Animation::kCompleteOthers, Animation::kStopSameLayer);
        animation.QueueCrossFade("upper", 0, Animation::kCompleteOthers, Animation::kStopSameLayer);
        ASSERT_EQ(2u, animation.GetQueue().size());

        animation.Play("base", mode);
        EXPECT_TRUE(animation.IsPlaying("base"));
        EXPECT_FALSE(animation.IsPlaying("other"));
        EXPECT_EQ(mode == Animation::kStopAll ? false : true, animation.IsPlaying("upper"));
        // Stopping the same layer drops the entry for "base" in layer 0 and keeps the one for
        // "upper" in layer 1. Stopping all clears both.
        ASSERT_EQ(mode == Animation::kStopAll ? 0u : 1u, animation.GetQueue().size());
        if (mode == Animation::kStopSameLayer)
        {
            EXPECT_EQ(1, animation.GetQueue()[0].state->GetLayer());
        }
        DestroyObjectHighLevel(&animation.GetGameObject());
    }
}

TEST_F(LegacyAnimation, AQueuedPlayStartsNextUpdateWhenTheLayerRestsAndNeverBehindALoop)
{
    Animation& animation = AddAnimation();
    animfixtures::AttachClips(
        animation, {animfixtures::NewLegacyClip("idle", 1, kWrapModeLoop), animfixtures::NewLegacyClip("attack", 1)});
    // In this mode Play returns true for having queued the clip; playback begins with the next
    // update, which is why a Step follows before the check.
    EXPECT_TRUE(animation.Play("attack", Animation::kPlayQueuedDeprecated));
    Step(animation);
    EXPECT_TRUE(animation.IsPlaying("attack")) << "nothing else plays in its layer";

    animation.Stop();
    animation.Play("idle");
    animation.Play("attack", Animation::kPlayQueuedDeprecated);
    // 200 frames are 3.125 s, more than three rounds of "idle". Finishing a round does not count
    // as completing, so the entry stays queued for as long as the loop plays.
    Step(animation, 200);
    EXPECT_FALSE(animation.IsPlaying("attack")) << "behind a loop";
    EXPECT_EQ(1u, animation.GetQueue().size());
    animation.GetState("idle")->Stop();
    Step(animation);
    EXPECT_TRUE(animation.IsPlaying("attack"));
}

TEST_F(LegacyAnimation, TwoQueuedClonesPlayUnderTheirSourcesNameAndAreDeletedAfterTheyStop)
{
    Animation& animation = AddAnimation();
    animfixtures::AttachClips(animation, {animfixtures::NewLegacyClip("attack", 0.25F)});
    // The first clone starts at once, while the second waits for it to complete. Both are new
    // states, separate from the source state, which stays disabled.
    AnimationState* first = animation.QueueCrossFade("attack", 0, Animation::kPlayNow, Animation::kStopSameLayer);
    AnimationState* second =
        animation.QueueCrossFade("attack", 0, Animation::kCompleteOthers, Animation::kStopSameLayer);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("attack - Queued Clone", first->GetName());
    EXPECT_EQ("attack - Queued Clone", second->GetName());
    // The source state and its two clones. IsPlaying still answers to the name "attack", because a
    // clone counts as playing under the name of its source.
    EXPECT_EQ(3, animation.GetStateCount());
    EXPECT_TRUE(animation.IsPlaying("attack"));
    EXPECT_FALSE(animation.GetState("attack")->GetEnabled());

    // The clip lasts 0.25 s, which is 16 frames, so the 17th goes past its end.
    Step(animation, 17); // the first ends; the second starts
    EXPECT_TRUE(animation.IsPlaying("attack"));
    // A stopped clone is deleted by an update after the one in which it stopped. From here on the
    // pointer first refers to a deleted state and must not be used; the same holds for second once
    // the last Step has run.
    Step(animation);
    EXPECT_EQ(2, animation.GetStateCount()) << "the first clone went";
    Step(animation, 17);
    EXPECT_FALSE(animation.IsPlaying("attack"));
    Step(animation);
    EXPECT_EQ(1, animation.GetStateCount());
}

TEST_F(LegacyAnimation, PlayingWhatIsNotThereReportsAndPlaysNothing)
{
    Animation& animation = AddAnimation();
    LogCapture log;
    EXPECT_FALSE(animation.Play()) << "no default clip";
    animfixtures::AttachClips(animation, {animfixtures::NewLegacyClip("walk", 1)});
    // The default clip is set to one that is not among the attached clips, so Play without a name
    // must report it and start nothing, although "walk" could be played.
    animation.SetClip(NewClip("elsewhere"));
    EXPECT_FALSE(animation.Play());
    EXPECT_TRUE(log.Contains("Default clip could not be found in attached animations list."));
    animation.CrossFade("run", 0.5F);
    EXPECT_TRUE(log.Contains("The animation state run could not be played because it couldn't be found!\nPlease "
                             "attach an animation clip with the name 'run' or call this function only for existing "
                             "animations."));
    EXPECT_EQ(nullptr, animation.QueueCrossFade("run", 0, 0, 0));
    // This state lives on the stack and belongs to no component. Passing a state instead of a name
    // must still check that the component owns it, and hand back null if it does not.
    AnimationState stranger;
    stranger.Init("stranger", NewClip("stranger"), m_Now, 0, false);
    EXPECT_EQ(nullptr, animation.QueueCrossFade(stranger, 0, 0, 0));
    EXPECT_TRUE(log.Contains("The animation state stranger could not be played because it is not attached to the "
                             "animation component!\nYou have to provide an animation state that is attached to the "
                             "same animation component."));
    EXPECT_TRUE(animation.GetQueue().empty());

    AnimationClip* muscle = NewClip("muscle");
    // A clip with animation type 2 does not count as legacy. Attaching it logs the message and
    // creates no state, which the count of 0 confirms.
    muscle->SetAnimationType(2);
    Animation& other = AddAnimation(NewGameObjectWithTransform("Other"));
    animfixtures::AttachClips(other, {muscle});
    EXPECT_EQ(0, other.GetStateCount());
    EXPECT_TRUE(log.Contains("The AnimationClip 'muscle' used by the Animation component 'Other' must be marked as "
                             "Legacy."));
    DestroyObjectHighLevel(&other.GetGameObject());
}

// ---------------------------------------------------------------------------------------------
// Binding

TEST_F(LegacyAnimation, CurveIDsHashPathAndAttributeAndTwoClipsShareAProperty)
{
    CurveID empty("", 4, "m_LocalPosition", nullptr, 0);
    // The hash is a separate step after construction and must be calculated before the ID is used
    // for a lookup, as Find below does with this one. It is the XOR of the path's hash, the class
    // ID and the attribute's hash.
    empty.CalculateHash();
    EXPECT_EQ(4u ^ ElfHash("m_LocalPosition"), empty.hash);
    CurveID full("Arm/Hand", 4, "m_LocalPosition", nullptr, 0);
    full.CalculateHash();
    EXPECT_EQ(ElfHash("Arm/Hand") ^ 4u ^ ElfHash("m_LocalPosition"), full.hash);

    CurveIDLookup lookup;
    AnimationBinder::InitCurveIDLookup(lookup);
    EXPECT_EQ(1024u, lookup.bucket_count());
    AnimationClip* a = NewClip("a");
    a->GetPositionCurves().push_back(animfixtures::PositionCurve("", 1, 1));
    AnimationClip* b = NewClip("b");
    b->GetScaleCurves().push_back(animfixtures::PositionCurve("", 1, 1));
    b->GetPositionCurves().push_back(animfixtures::PositionCurve("", 1, 1));
    AnimationBinder::InsertAnimationClipCurveIDs(lookup, *a);
    AnimationBinder::InsertAnimationClipCurveIDs(lookup, *b);
    // Clip a adds the position as index 0. Clip b adds its scale as index 1, and its position has
    // the same path, class and attribute as a's, so it finds index 0 instead of adding a third
    // entry.
    EXPECT_EQ(2u, lookup.size());
    EXPECT_EQ(0, lookup.Find(empty));
    EXPECT_NE(0u, a->GetPositionCurves()[0].hash) << "cached in the clip";
}

TEST_F(LegacyAnimation, AOneKeyCurveNeverBindsAndACurveOfAnotherClipLeavesANullEntry)
{
    Animation& animation = AddAnimation();
    AnimationClip* a = NewClip("a");
    AnimationClip::Vector3Curve single = animfixtures::PositionCurve("", 1, 1);
    // Dropping the second key leaves a curve that has a value but nothing to interpolate.
    single.curve.GetKeys().pop_back();
    a->GetPositionCurves().push_back(single);
    a->AwakeFromLoad(kDefaultAwakeFromLoad);
    AnimationClip* b = NewClip("b");
    b->GetScaleCurves().push_back(animfixtures::PositionCurve("", 1, 1));
    b->AwakeFromLoad(kDefaultAwakeFromLoad);
    animfixtures::AttachClips(animation, {a, b});
    animation.Play("a");
    // A value that no curve here holds, so any write by the sample would show.
    Target().SetLocalPosition(Vector3f(5, 0, 0));
    animation.Sample();
    // The bound list is shared by the component's states and has one entry per property: the
    // position from a and the scale from b.
    EXPECT_EQ(2u, animation.GetBoundCurves().size());
    EXPECT_EQ(5.0F, Target().GetLocalPosition().x) << "a single key animates nothing";
    for (int i = 0; i < 2; ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        int curves = 0;
        // A state's curve array runs parallel to the bound list, and a null entry means its clip
        // does not drive that property. State b has its scale curve and a null for the position;
        // state a has nulls in both places, since its single key does not count. Code walking the
        // array must expect nulls.
        for (int c = 0; c < state.GetCurveCount(); ++c)
            curves += state.GetCurves()[c] != nullptr ? 1 : 0;
        EXPECT_EQ(state.GetName() == "b" ? 1 : 0, curves) << state.GetName();
    }
}

TEST_F(LegacyAnimation, AttributesResolveToTheirKinds)
{
    AddListener();
    ::ZedaDurerurod* listener = nullptr;
    // Looks for the script component by class ID 114, the same ID that the table passes to the
    // binder below.
    for (int i = 0; i < m_GameObject->GetComponentCount(); ++i)
        if (m_GameObject->GetComponentClassIDAtIndex(i) == 114)
            listener = static_cast<::ZedaDurerurod*>(&m_GameObject->GetComponentAtIndex(i));
    ASSERT_NE(nullptr, listener);
    AnimationBinder& binder = GetAnimationBinder();
    // The whole attribute "m_LocalPosition" resolves to a transform kind of its own, while a
    // single component such as "m_LocalPosition.x" is bound as a plain float.
    const struct
    {
        int classID;
        Object* target;
        const char* attribute;
        bool bound;
        uint32_t kind;
    } cases[] = {
        {4, &Target(), "m_LocalPosition", true, kBindTransformPosition},
        {4, &Target(), "m_LocalRotation", true, kBindTransformRotation},
        {4, &Target(), "m_LocalScale", true, kBindTransformScale},
        {4, &Target(), "m_LocalPosition.x", true, kBindFloat},
        {4, &Target(), "m_Nothing", false, kUnbound},
        {1, m_GameObject, "m_IsActive", true, kBindGameObjectActive},
        {114, listener, "flag", true, kBindFloat},
        {114, listener, "missing", false, kUnbound},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        // Neither start value is a valid answer, so the checks below also prove that a failed
        // lookup writes both outputs: the pointer becomes null and the kind becomes kUnbound.
        void* pointer = reinterpret_cast<void*>(1);
        uint32_t kind = 99;
        EXPECT_EQ(c.bound, binder.CalculateTargetPtr(c.classID, c.target, c.attribute, &pointer, &kind));
        // The mask removes the bits that carry other data, such as the component number in the top
        // four bits, before the kind is compared.
        EXPECT_EQ(c.kind, kind & kBindKindMask);
        EXPECT_EQ(c.bound, pointer != nullptr);
    }
}

TEST_F(LegacyAnimation, MaterialAttributesCarryIndexPropertyAndComponent)
{
    AnimationBinder& binder = GetAnimationBinder();
    const struct
    {
        const char* attribute;
        bool bound;
        uint32_t kind;
        // Colours count r as 0 up to a as 3. Texture values are laid out as scale.x, scale.y,
        // offset.x, offset.y, so "offset.y" is 3. A suffix that is not exactly one known letter,
        // as in "rx" or "q", is refused, and so is an index without a property.
        uint32_t component;
        // For material attributes the returned pointer is no address: it carries the material
        // index, so "[1]._Color.a" returns 1. An attribute without a bracket means index 0, so a
        // null pointer is a valid result here and the boolean alone tells success.
        intptr_t material;
    } cases[] = {
        {"[1]._Color.a", true, kBindMaterialColor, 3, 1},
        {"_Color.r", true, kBindMaterialColor, 0, 0},
        {"_Color.rx", false, kUnbound, 0, 0},
        {"_Color.q", false, kUnbound, 0, 0},
        {"_MainTex.offset.y", true, kBindMaterialScaleAndOffset, 3, 0},
        {"_MainTex.offset.x", true, kBindMaterialScaleAndOffset, 2, 0},
        {"_MainTex.scale.x", true, kBindMaterialScaleAndOffset, 0, 0},
        {"_MainTex.scale.y", true, kBindMaterialScaleAndOffset, 1, 0},
        {"_Shininess", true, kBindMaterialFloat, 0, 0},
        {"[2]", false, kUnbound, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        void* pointer = nullptr;
        uint32_t kind = 0;
        EXPECT_EQ(c.bound, binder.CalculateTargetPtr(21, m_GameObject, c.attribute, &pointer, &kind));
        EXPECT_EQ(c.kind, kind & kBindKindMask);
        // The component sits in the top four bits of the kind, so it travels with the bound curve
        // and needs no field of its own.
        EXPECT_EQ(c.component, kind >> 28);
        EXPECT_EQ(c.material, reinterpret_cast<intptr_t>(pointer));
    }
}

// A float curve rising linearly from `from` at 0 s to `to` at 1 s.
AnimationClip::FloatCurve RisingCurve(const char* path, int classID, const char* attribute, float from, float to)
{
    AnimationClip::FloatCurve record;
    record.path = path;
    record.classID = classID;
    record.attribute = attribute;
    KeyframeTpl<float> start(0.0F, from), end(1.0F, to);
    // Both tangents equal the rise over the one second between the keys, which makes the cubic a
    // straight line. From 1 to 0 the slope is -1, and the value at 0.25 s is 0.75.
    start.outSlope = end.inSlope = to - from;
    record.curve.GetKeys().push_back(start);
    record.curve.GetKeys().push_back(end);
    return record;
}

TEST_F(LegacyAnimation, AScriptFieldCurveWritesTheBehaviourOfItsScriptsClassAndACurveWithoutScriptNothing)
{
    ::ZedaDurerurod* behaviour = AddScriptBehaviour(
        m_GameObject, reinterpret_cast<ScriptingClass*>(Listener::StaticClass()), true, kActivateAwakeFromLoad);
    MonoScript* script = CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Listener::StaticClass()));
    ASSERT_NE(nullptr, script);
    // The behaviour has to refer to the same script as the curve, because that is how the binder
    // picks the behaviour for a script field.
    behaviour->GetScriptInternal() = PPtr<MonoScript>(script);

    Animation& animation = AddAnimation();
    AnimationClip* clip = NewClip("field");
    AnimationClip::FloatCurve field = RisingCurve("", ClassID(ZedaDurerurod), "flag", 0, 4);
    field.script = PPtr<MonoScript>(script);
    clip->GetFloatCurves().push_back(field);
    // The same field named without a script binds to nothing; bound, it would write 25 last.
    clip->GetFloatCurves().push_back(RisingCurve("", ClassID(ZedaDurerurod), "flag", 0, 100));
    // The first curve gives 4 × 0.25 = 1, which is the value expected in the field.
    SampleAt(animation, clip, 0.25F);
    EXPECT_FLOAT_EQ(1.0F, reinterpret_cast<Listener*>(behaviour->GetInstance())->flag);
    DestroySingleObject(script);
}

// Blend-shape weights of a skinned mesh renderer and material properties of mesh renderers with
// one and with two materials: a curve writes the instance of the material it names, never the
// shared one, and a material index past the renderer's writes nothing.
TEST_F(LegacyAnimation, BlendShapeAndMaterialCurvesWriteIntoRealRenderers)
{
    using Fennic::FastPropertyName;
    auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    // The order sets the channel index: Frown is 0 and Smile is 1. The curve names its channel by
    // text, so the checks show that "blendShape.Smile" finds index 1 and leaves index 0 alone.
    for (const char* name : {"Frown", "Smile"})
    {
        BlendShapeChannel channel;
        channel.name = name;
        channel.nameHash = BlendShapeNameHash(channel.name);
        channel.frameIndex = 0;
        channel.frameCount = 0;
        mesh->GetBlendShapeData().channels.push_back(channel);
    }
    GameObject* face = NewGameObjectWithTransform("Face", true, m_GameObject);
    auto* skinned = static_cast<SkinnedMeshRenderer*>(AddComponent(*face, ClassID(SkinnedMeshRenderer)));
    skinned->SetMesh(PPtr<Mesh>(mesh));

    // Materials without a shader keep what is written in their saved properties.
    std::vector<Material*> shared;
    // Builds a renderer on a child object whose name is the path the curves use. The materials are
    // appended to shared in call order, so shared[0] belongs to "One", and shared[1] and shared[2]
    // are materials 0 and 1 of "Two".
    auto meshRenderer = [&](const char* name, int materials) {
        GameObject* go = NewGameObjectWithTransform(name, true, m_GameObject);
        auto* renderer = static_cast<Renderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetMaterialCount(materials);
        for (int i = 0; i < materials; ++i)
        {
            auto* material = static_cast<Material*>(Object::Produce(ClassID(Material)));
            material->Reset();
            KestoPropertySheet& saved = material->GetSavedProperties();
            // The start values, 9 for the float and opaque white for the colour, differ from the
            // results expected of the curves, so an untouched property can be told from a written
            // one.
            saved.m_Floats[FastPropertyName("_Shininess")] = 9;
            saved.m_Colors[FastPropertyName("_Color")] = ColorRGBAf(1, 1, 1, 1);
            saved.m_TexEnvs[FastPropertyName("_MainTex")] = KestoPropertySheet::KestoTexEnv();
            material->AwakeFromLoad(kDefaultAwakeFromLoad);
            renderer->SetMaterial(PPtr<Material>(material), i);
            shared.push_back(material);
        }
        return renderer;
    };
    Renderer* one = meshRenderer("One", 1);
    Renderer* two = meshRenderer("Two", 2);

    Animation& animation = AddAnimation();
    AnimationClip* clip = NewClip("looks");
    clip->GetFloatCurves().push_back(RisingCurve("Face", ClassID(SkinnedMeshRenderer), "blendShape.Smile", 0, 100));
    clip->GetFloatCurves().push_back(RisingCurve("Two", ClassID(Material), "[1]._Color.a", 1, 0));
    clip->GetFloatCurves().push_back(RisingCurve("Two", ClassID(Material), "_Shininess", 0, 4));
    clip->GetFloatCurves().push_back(RisingCurve("Two", ClassID(Material), "[1]._MainTex.offset.y", 0, 2));
    // "One" has a single material, at index 0, so index 1 lies past its end and this curve must
    // neither write nor create an instance.
    clip->GetFloatCurves().push_back(RisingCurve("One", ClassID(Material), "[1]._Color.a", 1, 0));
    SampleAt(animation, clip, 0.25F);

    EXPECT_FLOAT_EQ(25.0F, skinned->GetBlendShapeWeight(1)) << "channel Smile";
    EXPECT_EQ(0.0F, skinned->GetBlendShapeWeight(0)) << "channel Frown";

    // Read after the sample, because writing has replaced the shared materials of this renderer
    // with instances. The values expected at 0.25 s are 4 × 0.25 = 1 for the float, 0.75 for the
    // alpha and 2 × 0.25 = 0.5 for the offset.
    Material* first = two->GetMaterial(0).Resolve();
    Material* second = two->GetMaterial(1).Resolve();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(shared[1], first) << "the first material is written as an instance";
    EXPECT_NE(shared[2], second) << "the second material is written as an instance";
    KestoPropertySheet& firstSaved = first->GetSavedProperties();
    KestoPropertySheet& secondSaved = second->GetSavedProperties();
    EXPECT_FLOAT_EQ(1.0F, firstSaved.m_Floats[FastPropertyName("_Shininess")]);
    EXPECT_EQ(1.0F, firstSaved.m_Colors[FastPropertyName("_Color")].a) << "the first material's colour stays";
    EXPECT_EQ(9.0F, secondSaved.m_Floats[FastPropertyName("_Shininess")]) << "the second's float stays";
    EXPECT_FLOAT_EQ(0.75F, secondSaved.m_Colors[FastPropertyName("_Color")].a) << "component 3 of the second";
    EXPECT_EQ(1.0F, secondSaved.m_Colors[FastPropertyName("_Color")].r);
    EXPECT_FLOAT_EQ(0.5F, secondSaved.m_TexEnvs[FastPropertyName("_MainTex")].m_Offset.y);
    EXPECT_EQ(0.0F, secondSaved.m_TexEnvs[FastPropertyName("_MainTex")].m_Offset.x);
    EXPECT_EQ(9.0F, shared[1]->GetSavedProperties().m_Floats[FastPropertyName("_Shininess")])
        << "the shared material keeps its value";
    EXPECT_EQ(1.0F, shared[2]->GetSavedProperties().m_Colors[FastPropertyName("_Color")].a);

    ASSERT_EQ(1, one->GetMaterialCount());
    EXPECT_EQ(shared[0], one->GetMaterial(0).Resolve()) << "nothing written, nothing instantiated";
    EXPECT_EQ(1.0F, shared[0]->GetSavedProperties().m_Colors[FastPropertyName("_Color")].a);
    // Destroys the instances that the sample created. The search in shared keeps the original that
    // "One" still holds out of this loop, as it would otherwise be destroyed twice.
    for (Renderer* renderer : {one, two})
        for (int i = 0; i < renderer->GetMaterialCount(); ++i)
            if (Material* material = renderer->GetMaterial(i).Resolve();
                material != nullptr && std::find(shared.begin(), shared.end(), material) == shared.end())
                DestroySingleObject(material);
    for (Material* material : shared)
        DestroySingleObject(material);
    // The renderer's object goes before the mesh it refers to.
    DestroyObjectHighLevel(face);
    DestroySingleObject(mesh);
}

TEST_F(LegacyAnimation, BoolFieldsAndTheActiveFlagTurnOnAboveAThousandth)
{
    GameObject* child = NewGameObjectWithTransform("Child", true, m_GameObject);
    // Starts as neither 0 nor 1, so that the first write of 0 is visible as well.
    uint8_t field = 7;
    BoundCurveDeprecated flag;
    flag.targetType = kBindFloatToBool;
    flag.targetPtr = &field;
    // The threshold applies to the size of the value, not its sign: 0.0005 is below a thousandth
    // and turns the field off, while -0.002 turns it on just as 0.002 does.
    const std::pair<float, uint8_t> values[] = {{0.0005F, 0}, {0.002F, 1}, {-0.002F, 1}, {0.0F, 0}};
    for (const auto& v : values)
    {
        EXPECT_TRUE(AnimationBinder::SetFloatValue(flag, v.first));
        EXPECT_EQ(v.second, field) << v.first;
    }
    BoundCurveDeprecated active;
    active.targetType = kBindGameObjectActive;
    // The active flag is set through the game object itself, so this binding fills targetObject
    // and leaves targetPtr alone.
    active.targetObject = child;
    AnimationBinder::SetFloatValue(active, 0.0005F);
    EXPECT_FALSE(child->IsActive());
    AnimationBinder::SetFloatValue(active, 0.002F);
    EXPECT_TRUE(child->IsActive());
    BoundCurveDeprecated pptr;
    // A binding to an object reference cannot take a float, so the call writes nothing and reports
    // it by returning false.
    pptr.targetType = kBindMaterialPPtr;
    EXPECT_FALSE(AnimationBinder::SetFloatValue(pptr, 1));
}

TEST_F(LegacyAnimation, AChildPathAndAFloatFieldAreAnimatedAndADestroyedTargetRebinds)
{
    GameObject* child = NewGameObjectWithTransform("Arm", true, m_GameObject);
    Animation& animation = AddAnimation();
    AnimationClip* clip = NewClip("arm");
    clip->GetPositionCurves().push_back(animfixtures::PositionCurve("Arm", 1, 2, 2));
    AnimationClip::FloatCurve flag;
    flag.classID = 4;
    // One component of the scale, bound as a plain float. With the slope of 4 set below, it
    // reaches 2 at 0.5 s.
    flag.attribute = "m_LocalScale.y";
    flag.curve.GetKeys().push_back(KeyframeTpl<float>(0, 0));
    flag.curve.GetKeys().push_back(KeyframeTpl<float>(1, 4));
    flag.curve.GetKeys()[0].outSlope = flag.curve.GetKeys()[1].inSlope = 4;
    clip->GetFloatCurves().push_back(flag);
    SampleAt(animation, clip, 0.5F);
    EXPECT_FLOAT_EQ(1.0F, child->GetTransformPtr()->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(2.0F, Target().GetLocalScale().y) << "a float field";
    // The counter is static and shared by all components, so the checks below compare differences
    // from this value and not absolute counts.
    const int binds = Animation::GetBindCountForTests();

    // The bound target is gone and child must not be used any more. The new object takes the same
    // name, so the path "Arm" now leads to it, and the next sample must drop the old target and
    // bind by path again.
    DestroyObjectHighLevel(child);
    GameObject* again = NewGameObjectWithTransform("Arm", true, m_GameObject);
    animation.Sample();
    EXPECT_EQ(binds + 1, Animation::GetBindCountForTests()) << "bound again";
    EXPECT_FLOAT_EQ(1.0F, again->GetTransformPtr()->GetLocalPosition().x);
    // Binding is the costly step, so a sample with its targets unchanged must not repeat it.
    animation.Sample();
    EXPECT_EQ(binds + 1, Animation::GetBindCountForTests()) << "and kept";

    // An object that is no target leaving the world makes the sample look its targets up, and
    // finding them all it binds nothing.
    DestroyObjectHighLevel(NewGameObjectWithTransform("Bystander"));
    // Moves the arm away from the sampled value, so the last check proves that the sample still
    // writes through the kept binding.
    again->GetTransformPtr()->SetLocalPosition(Vector3f(5, 0, 0));
    animation.Sample();
    EXPECT_EQ(binds + 1, Animation::GetBindCountForTests()) << "kept after a bystander went";
    EXPECT_FLOAT_EQ(1.0F, again->GetTransformPtr()->GetLocalPosition().x);
}

// ---------------------------------------------------------------------------------------------
// Manager, culling, network and start-up

TEST_F(LegacyAnimation, TheStartUpHooksThePlayerLoopAndTheClipCallbackAndTheProvider)
{
    // Start-up fills these hooks; a null one would mean that the player loop runs without legacy
    // animation.
    EXPECT_NE(nullptr, gPlayerLoopCallbacks.LegacyAnimationUpdate);
    EXPECT_NE(nullptr, gPlayerLoopCallbacks.LegacyFixedAnimationUpdate);
    EXPECT_EQ(&AnimationState::DidModifyAnimationClip, AnimationClip::GetDidModifyClipCallback());
    EXPECT_NE(nullptr, GetIAnimationStateNetworkProvider());
}

TEST_F(LegacyAnimation, AComponentDisabledByAnEarlierHandlerIsSkippedThatPass)
{
    AddListener();
    Animation& first = AddAnimation();
    // The event at 0.01 s falls within the first frame of 0.015625 s, so the handler runs in the
    // very pass that still has the other two components ahead of it.
    animfixtures::AttachClips(first, {EventClip("first", 1, {0.01F}, kWrapModeLoop)});
    GameObject* others[2] = {NewGameObjectWithTransform("Second"), NewGameObjectWithTransform("Third")};
    Animation* second = &AddAnimation(others[0]);
    Animation* third = &AddAnimation(others[1]);
    animfixtures::AttachClips(*second, {animfixtures::NewLegacyClip("second", 1, kWrapModeLoop)});
    animfixtures::AttachClips(*third, {animfixtures::NewLegacyClip("third", 1, kWrapModeLoop)});
    first.Play();
    second->Play();
    third->Play();
    // Disabling the second component takes it out of the pass while that pass is under way. The
    // walk must cope with this: it skips the second and still reaches the third.
    gOnEvent = [&](float) { second->SetEnabled(false); };
    Advance(kFrame);
    gPlayerLoopCallbacks.LegacyAnimationUpdate();
    EXPECT_EQ(1u, gHeard.size());
    EXPECT_EQ(0.0F, others[0]->GetTransformPtr()->GetLocalPosition().x) << "not visited";
    // The legacy clip moves x at one unit per second, so one frame gives exactly 1/64.
    EXPECT_FLOAT_EQ(float(kFrame), others[1]->GetTransformPtr()->GetLocalPosition().x);
    DestroyObjectHighLevel(others[0]);
    DestroyObjectHighLevel(others[1]);
}

TEST_F(LegacyAnimation, AnimatePhysicsAdvancesOnlyInFixedSteps)
{
    Animation& animation = AddAnimation();
    animation.SetAnimatePhysics(true);
    animfixtures::AttachClips(animation, {animfixtures::NewLegacyClip("walk", 1, kWrapModeLoop)});
    animation.Play();
    // The component is listed, but in the list for fixed steps, so being in a list does not mean
    // that a frame pass visits it.
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    Advance(0.25);
    gPlayerLoopCallbacks.LegacyAnimationUpdate(); // a frame: not this list
    EXPECT_EQ(0.0F, Target().GetLocalPosition().x);
    EXPECT_EQ(1u, GetAnimationManager().GetFixedAnimations().size());
    GetTimeManager().SetTime(m_Now);
    TimeManager& time = GetTimeManager();
    time.SetFixedDeltaTime(0.25F);
    // The same callback is used as for the frame above. Called while a fixed step is being taken,
    // it serves the fixed list instead.
    while (time.StepFixedTime())
        gPlayerLoopCallbacks.LegacyAnimationUpdate();
    EXPECT_GT(Target().GetLocalPosition().x, 0.0F) << "the fixed step advanced it";
}

TEST_F(LegacyAnimation, ACulledComponentRestsAndCatchesUpWhenItsRendererBecomesVisible)
{
    Animation& animation = AddAnimation();
    animation.SetCullingType(Animation::kCulling_BasedOnRenderers);
    animfixtures::AttachClips(animation, {animfixtures::NewLegacyClip("walk", 1, kWrapModeLoop)});
    animation.Play();
    EXPECT_FALSE(animation.GetManagerNode().IsInList()) << "no renderer: never listed";
    Advance(0.25);
    // A component that is culled and gets no updates keeps its state's time at the start, so even
    // a direct sample still writes 0.
    animation.Sample();
    EXPECT_EQ(0.0F, Target().GetLocalPosition().x);

    Renderer* renderer = static_cast<Renderer*>(AddComponent(*m_GameObject, "MeshRenderer"));
    ASSERT_NE(nullptr, renderer);
    // The renderer was added after the component, so the list of renderers that decide visibility
    // has to be built anew. Having one is not enough to be listed: it must also become visible.
    animation.RecomputeContainedRenderers();
    EXPECT_EQ(1u, animation.GetContainedRenderers().size());
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    Advance(0.25);
    renderer->RendererBecameVisible();
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    // Two advances of 0.25 s have passed since Play without an update. Becoming visible updates at
    // once with the whole 0.5 s, without waiting for the next pass.
    EXPECT_FLOAT_EQ(0.5F, Target().GetLocalPosition().x) << "the whole elapsed time at once";
    renderer->RendererBecameInvisible();
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
}

TEST_F(LegacyAnimation, TheNetworkProviderReadsAndWritesStatesAndClampsItsCount)
{
    Animation& animation = AddAnimation();
    animfixtures::AttachClips(animation, {animfixtures::NewLegacyClip("a", 1), animfixtures::NewLegacyClip("b", 1)});
    IAnimationStateNetworkProvider& provider = *GetIAnimationStateNetworkProvider();
    ASSERT_EQ(2, provider.GetNetworkAnimationStateCount(animation));
    // Each record holds enabled, weight and time, in that order. There are three for a component
    // with two states, so the count passed in has to be limited to the states that exist.
    AnimationStateForNetwork records[3] = {{true, 0.5F, 0.25F}, {false, 0.0F, 0.0F}, {true, 1, 1}};
    provider.SetNetworkAnimationState(animation, records, 3);
    EXPECT_TRUE(animation.GetStateAtIndex(0)->GetEnabled());
    EXPECT_EQ(0.5F, animation.GetStateAtIndex(0)->GetWeight());
    EXPECT_DOUBLE_EQ(0.25, animation.GetStateAtIndex(0)->GetTime());
    AnimationStateForNetwork read[3] = {};
    // A marker outside the range of the component's states. It must survive the read, which shows
    // that entries past the last state are left as the caller had them.
    read[2].weight = 9;
    provider.GetNetworkAnimationState(animation, read, 3);
    EXPECT_TRUE(read[0].enabled);
    EXPECT_EQ(0.25F, read[0].time);
    EXPECT_EQ(9.0F, read[2].weight) << "nothing past the states";
}

TEST_F(LegacyAnimation, ACullingTypeOfThreeReadsAsOne)
{
    Animation& animation = AddAnimation();
    // The setter stores 3 as it stands. The value is mapped to kCulling_BasedOnRenderers when the
    // bytes are read back, so the check is made on the second component.
    animation.SetCullingType(3);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToVector(animation, &bytes);
    GameObject* read = NewGameObjectWithTransform("Read");
    Animation& other = AddAnimation(read);
    ReadObjectFromVector(&other, bytes);
    EXPECT_EQ(Animation::kCulling_BasedOnRenderers, other.GetCullingType());
    // The bytes name the first component's game object; the copy goes back to its own before
    // it is destroyed with it.
    other.GetGameObjectPtrInternal() = read;
    DestroyObjectHighLevel(read);
}
} // namespace
