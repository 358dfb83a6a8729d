// Animation clips in the running player: the scene make-animation-fixtures writes loads, its
// Animation holding the clip with its curves, events, bindings and muscle-clip blob as built; the
// clip's events reach the scene's script behaviours over a wrapped time window; a clone of the
// loaded clip quantises its rotations again and keeps events and bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

// What the scene's behaviours heard, in order: "<object> <class> <value>".
std::vector<std::string>& Heard()
{
    // Built on first use and kept for the whole run. SetUp empties it before each test, and a test
    // that fires a second time must empty it itself, or the first firing's lines stay in the list.
    static std::vector<std::string> heard;
    return heard;
}

namespace game
{
// A behaviour whose object has no name gives an empty string, so its line in the list starts with
// the space.
std::string ObjectName(KestoEngine::ZedaDurerurod& behaviour)
{
    brask::String* name = behaviour.get_gameObject()->get_name();
    return name != nullptr ? name->ToUTF8() : std::string();
}

// Rounding to two decimals hides float error: 0.95F, which has no exact binary form, still reads
// "0.95" in the expected lines. Longer text would be cut to the buffer by snprintf, not written
// past it.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// All three behaviour classes register a method under the same name, "Step", and differ in its
// parameters. One event therefore tests three cases: a float argument, the event object itself,
// and a signature that cannot be called.
class EventFloatReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EventFloatReceiver, KestoEngine::ZedaDurerurod)
public:
    void Step(float value) { Heard().push_back(ObjectName(*this) + " float " + Number(value)); }
};
void EventFloatReceiver::Register(brask::ClassBuilder<EventFloatReceiver>& c)
{
    c.Name("", "EventFloatReceiver").Method("Step", &EventFloatReceiver::Step);
}

// Keeps the event object it is given, the way a script may hold on to it.
class EventKeeper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EventKeeper, KestoEngine::ZedaDurerurod)
public:
    // Static, so the references outlive each call to Step and the test can look at the event
    // objects after the firing has ended. TearDown empties it.
    static inline std::vector<brask::Ref<KestoEngine::AnimationEvent>> kept;
    void Step(KestoEngine::AnimationEvent* event)
    {
        kept.push_back(event);
        // m_Ptr holds the native event's address as an integer. It can be followed only while the
        // call runs: the wrapped-window test expects 0 here once the firing is over, which this
        // method would print as "(none)".
        auto* native = reinterpret_cast<::AnimationEvent*>(event->m_Ptr);
        Heard().push_back(ObjectName(*this) + " event " + (native != nullptr ? Number(native->time) : "(none)"));
    }
};
void EventKeeper::Register(brask::ClassBuilder<EventKeeper>& c)
{
    c.Name("", "EventKeeper").Method("Step", &EventKeeper::Step);
}

// Two parameters are more than an animation event can pass. A "pair" line would show that the call
// went through; the test on "Mixed" expects none, and a journal report instead.
class EventPairReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EventPairReceiver, KestoEngine::ZedaDurerurod)
public:
    void Step(float, float) { Heard().push_back(ObjectName(*this) + " pair"); }
};
void EventPairReceiver::Register(brask::ClassBuilder<EventPairReceiver>& c)
{
    c.Name("", "EventPairReceiver").Method("Step", &EventPairReceiver::Step);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::EventFloatReceiver::StaticClass();
    game::EventKeeper::StaticClass();
    game::EventPairReceiver::StaticClass();
}
} // namespace accept

namespace
{
using Seq = std::vector<std::string>;

const std::string& FixtureFolder()
{
    // Worked out once, so the fixture writer and ScenePath use the same folder.
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

std::string ScenePath()
{
    return (std::filesystem::path(FixtureFolder()) / accept::kAnimationScene).string();
}

using accept::FindNamed;

// One step of the stored rotation: 9 bits for the first kept component, 10 for the others, over
// the quaternion's range; key times are stored in hundredths of a second.
constexpr float kRotationStep = 2.0F / 511.0F;
constexpr float kTimeStep = 0.01F;

// Paths and key counts must match exactly, while times and components may differ by one storage
// step: 0.01 s, and 2/511 or about 0.0039 for a component. The same bounds serve for built against
// loaded and for loaded against cloned.
void ExpectRotationsNear(AnimationClip& expected, AnimationClip& actual)
{
    // The loop indexes both lists by one counter, so the sizes have to agree first. A failed
    // ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_EQ(expected.GetRotationCurves().size(), actual.GetRotationCurves().size());
    for (size_t c = 0; c < expected.GetRotationCurves().size(); ++c)
    {
        const AnimationClip::QuaternionCurve& want = expected.GetRotationCurves()[c];
        const AnimationClip::QuaternionCurve& got = actual.GetRotationCurves()[c];
        SCOPED_TRACE(want.path);
        EXPECT_EQ(want.path, got.path);
        ASSERT_EQ(want.curve.GetKeyCount(), got.curve.GetKeyCount());
        for (int k = 0; k < want.curve.GetKeyCount(); ++k)
        {
            const KeyframeTpl<Quaternionf>& a = want.curve.GetKey(k);
            const KeyframeTpl<Quaternionf>& b = got.curve.GetKey(k);
            EXPECT_NEAR(a.time, b.time, kTimeStep) << "key " << k;
            EXPECT_NEAR(a.value.x, b.value.x, kRotationStep) << "key " << k;
            EXPECT_NEAR(a.value.y, b.value.y, kRotationStep) << "key " << k;
            EXPECT_NEAR(a.value.z, b.value.z, kRotationStep) << "key " << k;
            EXPECT_NEAR(a.value.w, b.value.w, kRotationStep) << "key " << k;
        }
    }
}

// Nothing here is quantised, so every field is compared for equality, floats included. The order
// counts too, as entries are paired by index.
void ExpectSameEventsAndBindings(AnimationClip& expected, AnimationClip& actual)
{
    ASSERT_EQ(expected.GetEvents().size(), actual.GetEvents().size());
    for (size_t i = 0; i < expected.GetEvents().size(); ++i)
    {
        const AnimationEvent& a = expected.GetEvents()[i];
        const AnimationEvent& b = actual.GetEvents()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.functionName, b.functionName);
        EXPECT_EQ(a.data, b.data);
        EXPECT_EQ(a.floatParameter, b.floatParameter);
        EXPECT_EQ(a.intParameter, b.intParameter);
        EXPECT_EQ(a.messageOptions, b.messageOptions);
        // Compares the identity of the referenced object, not its contents.
        EXPECT_EQ(a.objectReferenceParameter.GetInstanceID(), b.objectReferenceParameter.GetInstanceID());
    }
    const dynamic_array<GenericBinding>& want = expected.GetBindingConstant().genericBindings;
    const dynamic_array<GenericBinding>& got = actual.GetBindingConstant().genericBindings;
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].path, got[i].path);
        EXPECT_EQ(want[i].attribute, got[i].attribute);
        EXPECT_EQ(want[i].classID, got[i].classID);
        EXPECT_EQ(want[i].customType, got[i].customType);
        EXPECT_EQ(want[i].isPPtrCurve, got[i].isPPtrCurve);
    }
}

// The player and the scene are started once for the suite, so the tests share the loaded clip and
// must leave it as they found it. The source clip is built anew for each test as the reference to
// compare with.
class PlayerAnimation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        // The order matters: the tool has to write the scene before it can be loaded, and if it
        // returns anything but 0 the player is not launched at all.
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::LoadScene(ScenePath());
    }
    void SetUp() override
    {
        // A failed launch is reported by each test here, before anything touches a player that is
        // not running.
        ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
        m_Animated = FindNamed<GameObject>(ClassID(GameObject), "Animated");
        ASSERT_NE(nullptr, m_Animated);
        // The scene's Animation holds the clip, so the load keeps it.
        Animation* holder = m_Animated->QueryComponent<Animation>();
        ASSERT_NE(nullptr, holder);
        m_Clip = holder->GetClip();
        ASSERT_NE(nullptr, m_Clip) << "the scene's clip is loaded";
        m_Source = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        // Reset comes before the curves are put in and AwakeFromLoad after them, so the clip wakes
        // with its contents in place.
        m_Source->Reset();
        accept::BuildSourceClip(*m_Source, nullptr);
        m_Source->AwakeFromLoad(kDefaultAwakeFromLoad);
        Heard().clear();
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp has failed, and the source clip may not exist
        // by then.
        if (m_Source != nullptr)
            DestroySingleObject(m_Source);
        // The list is static, so events kept by one test would otherwise be counted in the next.
        game::EventKeeper::kept.clear();
    }

    static inline bool s_Launched = false;
    AnimationClip* m_Clip = nullptr;
    GameObject* m_Animated = nullptr;
    // Owned by the fixture and destroyed in TearDown, unlike the clip and the object above, which
    // belong to the scene.
    AnimationClip* m_Source = nullptr;
};

TEST_F(PlayerAnimation, TheLoadedClipHoldsItsCurvesEventsBindingsAndABlobInOneBlock)
{
    EXPECT_TRUE(m_Clip->GetCompressed());
    ExpectRotationsNear(*m_Source, *m_Clip);
    ExpectSameEventsAndBindings(*m_Source, *m_Clip);

    ASSERT_EQ(1u, m_Clip->GetPositionCurves().size());
    const AnimationCurveVec3& position = m_Clip->GetPositionCurves()[0].curve;
    // The values fit an ease from 0 to 2 with flat ends, 2(3t² - 2t³): at 0.25 that is 2(0.1875 -
    // 0.03125) = 0.3125. All three are exact binary fractions, so they can be compared for
    // equality.
    const struct
    {
        float time, x;
    } samples[] = {{0.25F, 0.3125F}, {0.5F, 1.0F}, {0.75F, 1.6875F}};
    for (const auto& sample : samples)
    {
        EXPECT_EQ(sample.x, position.EvaluateClamp(sample.time).x) << sample.time;
        EXPECT_EQ(0.0F, position.EvaluateClamp(sample.time).y) << sample.time;
    }
    ASSERT_EQ(1u, m_Clip->GetFloatCurves().size());
    EXPECT_EQ("m_Intensity", m_Clip->GetFloatCurves()[0].attribute);
    EXPECT_FLOAT_EQ(2.0F, m_Clip->GetFloatCurves()[0].curve.Evaluate(0.5F));
    ASSERT_EQ(1u, m_Clip->GetPPtrCurves().size());
    ASSERT_EQ(1u, m_Clip->GetPPtrCurves()[0].curve.size());
    EXPECT_EQ(m_Animated->GetInstanceID(), m_Clip->GetPPtrCurves()[0].curve[0].value.GetInstanceID())
        << "the reference names the scene's object";

    EXPECT_EQ(1u, m_Clip->GetBlobAllocator().GetBlockCount());
    torvel::animation::ClipMuscleConstant* muscle = m_Clip->GetRuntimeAsset();
    ASSERT_NE(nullptr, muscle);
    const torvel::animation::DenseClip& dense = muscle->m_Clip->m_DenseClip;
    // The loaded samples are held against those of the clip built in this process, so no sample
    // values need to be written out here.
    const torvel::animation::DenseClip& built = m_Source->GetMuscleClip()->m_Clip->m_DenseClip;
    ASSERT_EQ(built.m_SampleArraySize, dense.m_SampleArraySize);
    EXPECT_EQ(2u, dense.m_CurveCount);
    // ASSERT stops at the first sample that differs instead of reporting every later one.
    for (uint32_t i = 0; i < dense.m_SampleArraySize; ++i)
        ASSERT_EQ(built.m_SampleArray[i], dense.m_SampleArray[i]) << i;
    ASSERT_EQ(2u, muscle->m_Clip->m_Binding->m_Count);
    EXPECT_EQ(1001u, muscle->m_Clip->m_Binding->m_ValueArray[1].m_ID);
    EXPECT_FLOAT_EQ(1.0F, m_Clip->GetLength());
}

TEST_F(PlayerAnimation, AWrappedWindowFiresTheEndThenTheStartOnEveryBehaviourInOrder)
{
    Transform* target = m_Animated->QueryComponent<Transform>();
    ASSERT_NE(nullptr, target);
    // The window starts later than it ends, so it runs over the clip's end at 1 s: 0.9 to 1.0
    // first, then 0 to 0.1. The event at 0.95 thus comes before the one at 0.05, and both
    // behaviours hear one event before the next is sent.
    m_Clip->FireAnimationEvents(0.9F, 0.1F, *target);
    EXPECT_EQ((Seq{"Animated float 0.95", "Animated event 0.95", "Animated float 0.05", "Animated event 0.05"}),
              Heard());
    ASSERT_EQ(2u, game::EventKeeper::kept.size());
    for (const auto& kept : game::EventKeeper::kept)
        EXPECT_EQ(0, kept->m_Ptr) << "a kept event object no longer reaches the clip";

    // This object's float receiver must still hear both events although the behaviour with two
    // parameters refuses them.
    GameObject* mixed = FindNamed<GameObject>(ClassID(GameObject), "Mixed");
    ASSERT_NE(nullptr, mixed);
    Heard().clear();
    // Only journal lines written after this point count, so reports from earlier firings cannot
    // add to the two expected.
    const size_t before = accept::JournalLines().size();
    m_Clip->FireAnimationEvents(0.9F, 0.1F, *mixed->QueryComponent<Transform>());
    EXPECT_EQ((Seq{"Mixed float 0.95", "Mixed float 0.05"}), Heard());
    const std::vector<std::string> lines = accept::JournalLines();
    int reports = 0;
    for (size_t i = before; i < lines.size(); ++i)
        reports += lines[i] == "Failed to call AnimationEvent Step of class EventPairReceiver." ? 1 : 0;
    EXPECT_EQ(2, reports) << "one report per event";
    // The search starts at the same point as the count; -1 means that no line matched.
    EXPECT_NE(-1, accept::FindLine(lines,
                                   "The function must have either 0 or 1 parameters and the parameter can only be: "
                                   "string, float, int, enum, Object and AnimationEvent.",
                                   int(before)));
}

// The loaded clip is now the expected side. Its rotations have been through storage once already,
// so this checks that a second pass moves them by no more than one step.
TEST_F(PlayerAnimation, AClonedClipQuantisesItsRotationsAgainAndKeepsEventsAndBindings)
{
    auto* clone = static_cast<AnimationClip*>(CloneObject(*m_Clip));
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(std::string(accept::kClipName) + "(Clone)", clone->GetName());
    ExpectRotationsNear(*m_Clip, *clone);
    ExpectSameEventsAndBindings(*m_Clip, *clone);
    ASSERT_NE(nullptr, clone->GetRuntimeAsset());
    // The clone has a muscle-clip blob of its own, again in a single block.
    EXPECT_EQ(1u, clone->GetBlobAllocator().GetBlockCount());
    EXPECT_EQ(m_Clip->GetMuscleClip()->m_Clip->m_DenseClip.m_SampleArray[5],
              clone->GetMuscleClip()->m_Clip->m_DenseClip.m_SampleArray[5]);
    // The clone belongs to neither the scene nor the fixture, so the test destroys it once the
    // last comparison has read it.
    DestroyObjectHighLevel(clone);
}
} // namespace
