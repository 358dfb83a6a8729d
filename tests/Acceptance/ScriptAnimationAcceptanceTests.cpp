// The animation script interface in the running player, on make-animation-fixtures' scenes: on the
// walker's scene a script enumerates the states in the engine's order, keeps the event record the
// walk clip lends its method and finds it out of scope in the next Update, stops "walk" by playing
// "wave" with StopAll and has a missing state reported; on the dancer's scene a script behaviour's
// SetTrigger("Go") moves the box as the animator's own trigger does, and a ResetTrigger in the same
// frame keeps it where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/AnimatorFixtures.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/LegacyAnimationFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace scriptanim
{
namespace K = KestoEngine;

// What the walker's script saw.
struct Seen
{
    int keptAt = -1;            // the frame when it kept the event of time 0.5
    std::string laterRead;      // the exception text of the read in a later Update
    int laterReadAt = -1;       // the frame of that read
    float heardDuringCall = -1; // floatParameter read during its own call
};
Seen gSeen;

// The walker's scene names this script: it keeps the walk clip's event at 0.5 s and reads it again
// in a later Update.
class StepListener : public K::ZedaDurerurod
{
    BRASK_CLASS(StepListener, K::ZedaDurerurod)
public:
    brask::Ref<K::AnimationEvent> kept;
    bool checkedLater;

    void Step(K::AnimationEvent* event)
    {
        if (kept != nullptr || event->get_floatParameter() != 0.5f)
            return;
        kept = event;
        gSeen.heardDuringCall = event->get_floatParameter();
        gSeen.keptAt = GetTimeManager().GetFrameCount();
    }
    void Update()
    {
        if (kept == nullptr || checkedLater || GetTimeManager().GetFrameCount() == gSeen.keptAt)
            return;
        checkedLater = true;
        gSeen.laterReadAt = GetTimeManager().GetFrameCount();
        try
        {
            kept->get_floatParameter();
            gSeen.laterRead = "(nothing raised)";
        }
        catch (const brask::ScriptException& e)
        {
            char* text = brask_string_to_utf8(brask_exception_get_message(e.Exception()));
            gSeen.laterRead = text != nullptr ? text : "";
            brask_free(text);
        }
    }
};
void StepListener::Register(brask::ClassBuilder<StepListener>& c)
{
    c.Name("", "StepListener")
        .Field("kept", &StepListener::kept)
        .Field("checkedLater", &StepListener::checkedLater)
        .Method("Step", &StepListener::Step)
        .Method("Update", &StepListener::Update);
}

// Pulls the dancer's trigger from its Update when asked, and resets it in the same Update when asked.
int gPullAtStep = -1; // the fixed-step count when it pulled
std::vector<float> gFixedStepX;
class TriggerPuller : public K::ZedaDurerurod
{
    BRASK_CLASS(TriggerPuller, K::ZedaDurerurod)
public:
    bool pull;
    bool resetToo;
    void Update()
    {
        if (!pull)
            return;
        pull = false;
        K::Animator* animator = get_gameObject()->GetComponent<K::Animator>();
        animator->SetTrigger(brask::String::New("Go"));
        if (resetToo)
            animator->ResetTrigger(brask::String::New("Go"));
        gPullAtStep = int(gFixedStepX.size());
    }
};
void TriggerPuller::Register(brask::ClassBuilder<TriggerPuller>& c)
{
    c.Name("", "ScriptAnimationTriggerPuller")
        .Field("pull", &TriggerPuller::pull)
        .Field("resetToo", &TriggerPuller::resetToo)
        .Method("Update", &TriggerPuller::Update);
}
} // namespace scriptanim

namespace accept
{
void RegisterTestScripts()
{
    scriptanim::StepListener::StaticClass();
    scriptanim::TriggerPuller::StaticClass();
}
void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(scriptanim::TriggerPuller::StaticClass()));
}
} // namespace accept

namespace
{
namespace K = KestoEngine;
using scriptanim::gFixedStepX;
using scriptanim::gSeen;

const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}
std::string Utf8(brask::String* s)
{
    char* text = s != nullptr ? brask_string_to_utf8(reinterpret_cast<BraskString*>(s)) : nullptr;
    std::string r = text != nullptr ? text : "(null)";
    brask_free(text);
    return r;
}

Transform* gRecordedBox = nullptr;
PlayerLoopCallbacks::Callback gInstalledFixedWrite = nullptr;
// Box's local x after each fixed step's write of the animator.
void RecordFixedWrite()
{
    gInstalledFixedWrite();
    if (gRecordedBox != nullptr)
        gFixedStepX.push_back(gRecordedBox->GetLocalPosition().x);
}

class ScriptAnimationInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::PrepareTestScripts();
    }
    void TearDown() override
    {
        if (gInstalledFixedWrite != nullptr)
            gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = gInstalledFixedWrite;
        gInstalledFixedWrite = nullptr;
        gRecordedBox = nullptr;
        if (m_Step > 0)
            GetTimeManager().SetFixedDeltaTime(m_Step);
    }
    void Load(const char* scene) { accept::LoadScene((std::filesystem::path(FixtureFolder()) / scene).string()); }
    // The dancer's scene with its box's x recorded after every fixed step, and the puller added.
    scriptanim::TriggerPuller* LoadDancer()
    {
        Load(accept::kAnimatorDancerScene);
        GameObject* dancer = accept::FindNamed<GameObject>(ClassID(GameObject), "Dancer");
        if (dancer == nullptr || dancer->QueryComponent<Animator>() == nullptr)
            return nullptr;
        gRecordedBox = &dancer->GetTransformPtr()->GetChild(0);
        TimeManager& time = GetTimeManager();
        m_Step = time.GetFixedDeltaTime();
        time.SetFixedDeltaTime(1.0f / 64);
        gInstalledFixedWrite = gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite;
        if (gInstalledFixedWrite == nullptr)
            return nullptr;
        gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = &RecordFixedWrite;
        gFixedStepX.clear();
        auto* go = reinterpret_cast<K::GameObject*>(Scripting::ScriptingWrapperFor(dancer));
        return go->AddComponent<scriptanim::TriggerPuller>();
    }
    static bool StepsRecorded(std::size_t count)
    {
        return accept::RunPassesUntil([count] { return gFixedStepX.size() >= count; });
    }

    float m_Step = 0;
    static inline bool s_Launched = false;
};

TEST_F(ScriptAnimationInThePlayer, AWalkerScriptEnumeratesKeepsAnOutOfScopeEventAndPlaysByMode)
{
    ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
    gSeen = scriptanim::Seen();
    Load(accept::kLegacyAnimationScene);
    GameObject* walker = accept::FindNamed<GameObject>(ClassID(GameObject), accept::kWalkerName);
    ASSERT_NE(nullptr, walker);
    auto* animation =
        reinterpret_cast<K::Animation*>(Scripting::ScriptingWrapperFor(walker->QueryComponent<Animation>()));
    ASSERT_NE(nullptr, animation);

    std::vector<std::string> names;
    K::Animation::Enumerator* e = animation->GetEnumerator();
    while (e->MoveNext())
        names.push_back(Utf8(static_cast<K::AnimationState*>(e->get_Current())->get_name()));
    EXPECT_EQ((std::vector<std::string>{accept::kWalkClip, accept::kWaveClip}), names);

    // The walk loop's event at 0.5 s reaches the script; the read in a later Update is out of scope.
    ASSERT_TRUE(accept::RunPassesUntil([] { return gSeen.laterReadAt >= 0; }));
    EXPECT_EQ(0.5f, gSeen.heardDuringCall);
    EXPECT_GT(gSeen.laterReadAt, gSeen.keptAt);
    EXPECT_EQ("Animation Event is out of scope", gSeen.laterRead);

    EXPECT_TRUE(animation->IsPlaying(brask::String::New(accept::kWalkClip)));
    EXPECT_TRUE(animation->Play(brask::String::New(accept::kWaveClip), K::PlayMode::StopAll));
    EXPECT_FALSE(animation->IsPlaying(brask::String::New(accept::kWalkClip)));
    EXPECT_TRUE(animation->IsPlaying(brask::String::New(accept::kWaveClip)));

    const int from = int(accept::JournalLines().size());
    EXPECT_TRUE(animation->Play(brask::String::New("run"))) << "a missing state still answers true";
    const std::vector<std::string> lines = accept::JournalLines();
    EXPECT_LE(0, accept::FindLine(lines, "The animation state run could not be played because it couldn't be found!",
                                  from, true));
    EXPECT_LE(0, accept::FindLine(lines,
                                  "Please attach an animation clip with the name 'run' or call this function only for "
                                  "existing animations.",
                                  from, true));
    ASSERT_TRUE(accept::RunPasses(2)) << "the player goes on";
}

TEST_F(ScriptAnimationInThePlayer, AScriptsTriggerMovesTheBoxFourPixelsPerFixedStep)
{
    ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
    scriptanim::TriggerPuller* puller = LoadDancer();
    ASSERT_NE(nullptr, puller) << "the dancer, its animator and the fixed-step write are there";
    ASSERT_TRUE(StepsRecorded(4));
    EXPECT_EQ(-32.0f, gFixedStepX.back());

    scriptanim::gPullAtStep = -1;
    puller->pull = true;
    ASSERT_TRUE(accept::RunPassesUntil([] { return scriptanim::gPullAtStep >= 0; }));
    const std::size_t at = std::size_t(scriptanim::gPullAtStep);
    ASSERT_TRUE(StepsRecorded(at + 20));
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_EQ(std::min(-32.0f + 4.0f * float(k), 32.0f), gFixedStepX[at + k]) << "fixed step " << k;
}

TEST_F(ScriptAnimationInThePlayer, ATriggerResetInTheSameFrameLeavesTheBoxWhereItIs)
{
    ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
    scriptanim::TriggerPuller* puller = LoadDancer();
    ASSERT_NE(nullptr, puller);
    ASSERT_TRUE(StepsRecorded(4));

    scriptanim::gPullAtStep = -1;
    puller->resetToo = true;
    puller->pull = true;
    ASSERT_TRUE(accept::RunPassesUntil([] { return scriptanim::gPullAtStep >= 0; }));
    const std::size_t at = std::size_t(scriptanim::gPullAtStep);
    ASSERT_TRUE(StepsRecorded(at + 20));
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_EQ(-32.0f, gFixedStepX[at + k]) << "fixed step " << k;
}
} // namespace
