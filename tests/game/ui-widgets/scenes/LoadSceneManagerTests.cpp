// Full-scene changes: the scene asked for is recorded and its build name read back, every change
// replaces the current scene with the "loading" scene, the normal tutorial's view is tidied and
// the singleton children leave their parents first; the game's global object is found or made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "game/core/SingletonBehaviourChild.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/scenes/Global.h"
#include "game/ui-widgets/scenes/InitManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/Support/LevelLoads.h"
#include "tests/Support/ScriptMethodCases.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tests/game/support/TutorialRecorder.h"

namespace SceneProbes
{
// The object a child singleton hangs under in each scene.
class Anchor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Anchor, KestoEngine::ZedaDurerurod)
};
// Registered without a namespace, so scripting knows the type by the bare name "Anchor".
void Anchor::Register(brask::ClassBuilder<Anchor>& c)
{
    c.Name("", "Anchor");
}

// Declared ahead because the base below takes Badge itself as a template argument.
class Badge;
using BadgeBase = game::SingletonBehaviourChild<Badge, Anchor>;
// A child singleton for the tests whose detaching can be counted. It still runs the base's real
// detaching, so both the number of calls and the effect on the hierarchy can be checked.
class Badge : public BadgeBase
{
    BRASK_CLASS(Badge, BadgeBase)
public:
    int32_t m_Detaches;
    // Hides the base's method of the same name: the call is counted first, then passed on. Without
    // the pass-on the holder would stay under its anchor.
    void DetachParent()
    {
        ++m_Detaches;
        BadgeBase::DetachParent();
    }
};
void Badge::Register(brask::ClassBuilder<Badge>& c)
{
    // The method has to be registered here to be found by name on Badge itself; the last test
    // looks it up with no parameters.
    c.Name("", "Badge").Field("m_Detaches", &Badge::m_Detaches).Method("DetachParent", &Badge::DetachParent);
}
} // namespace SceneProbes

namespace
{
using game::eSCENE;
using game::LoadSceneManager;
using KGameObject = KestoEngine::GameObject;

// Fixture for the scene tests. The manager, the global object, the tutorial recorder, the list of
// singleton children and the list of level loads outlive a single test, so they are put back
// around each one.
class SceneLoading : public ScriptApiTest
{
protected:
    // Hides the base's static function, so the base's suite set-up has to be called explicitly,
    // and first.
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // The initialiser of a static local runs once per process, so the registration and the
        // recording hook are not installed again if the suite is set up a second time.
        static const bool registered = [] {
            KestoEngine::RegisterApplicationScripting();
            testsupport::RecordLevelLoads();
            return true;
        }();
        (void)registered;
    }
    // The base comes first, then the resets, so each test starts with a manager that has loaded
    // nothing.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        LoadSceneManager::ResetForTests();
        game::Global::ResetForTests();
        game::TutorialRecorder::ResetForTests();
        game::SingletonBehaviourChildList::ResetForTests();
        SceneProbes::Badge::ResetForTests();
        // The tests compare the whole list of loads, so an entry left by an earlier test would
        // fail them.
        testsupport::LevelLoads().clear();
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so neither the recorder nor the child list carries
        // anything of this test into the next.
        game::TutorialRecorder::ResetForTests();
        game::SingletonBehaviourChildList::ResetForTests();
        ScriptApiTest::TearDown();
    }
    // Null reads as "<null>" and not as "", so a test expecting "" also proves that a real, empty
    // string came back.
    static std::string Utf8(brask::String* text) { return text != nullptr ? text->ToUTF8() : "<null>"; }
};

// Checks both ways to a build name: by a kind passed in, and by the kind stored in the manager.
TEST_F(SceneLoading, EachSceneKindReadsItsBuildNameAndAFreshManagerAnswersLogin)
{
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    EXPECT_EQ(scenes->eLoadScene, eSCENE::LOGIN);
    EXPECT_EQ(Utf8(scenes->GetCurLoadSceneName()), "Login");
    // Three entries fit the three kinds with a name below: login, main and battle. The other kinds
    // give an empty name, not an entry of their own.
    EXPECT_EQ(scenes->SceneDataDic->get_Count(), 3);

    struct Case
    {
        eSCENE scene;
        const char* name;
    };
    const Case cases[] = {
        {eSCENE::LOGIN, "Login"}, {eSCENE::MAIN, "main"},     {eSCENE::MAIN_CARDMANAGE, ""},
        {eSCENE::MAIN_GACHA, ""}, {eSCENE::BATTLE, "Battle"}, {static_cast<eSCENE>(9), ""}, // no kind at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.scene));
        EXPECT_EQ(Utf8(scenes->GetLoadSceneName(c.scene)), c.name);
        // Setting the field alone is enough: the current name is worked out from it on reading,
        // without any load.
        scenes->eLoadScene = c.scene; // as the sub-scenes mark the scene kind
        EXPECT_EQ(Utf8(scenes->GetCurLoadSceneName()), c.name);
    }
}

TEST_F(SceneLoading, ASceneChangeRecordsTheSceneAndReplacesTheCurrentOneWithTheLoadingScene)
{
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    scenes->LoadScene(eSCENE::BATTLE);
    // The list is compared whole, so a direct load of "Battle" beside the loading scene would fail
    // here too.
    EXPECT_EQ(testsupport::LevelLoads(), (std::vector<testsupport::LevelLoad>{{"loading", false}}));
    EXPECT_EQ(scenes->eLoadScene, eSCENE::BATTLE);
    EXPECT_EQ(Utf8(scenes->GetCurLoadSceneName()), "Battle");
    // Asking for a kind by argument does not depend on the recorded one, which is still BATTLE.
    EXPECT_EQ(Utf8(scenes->GetLoadSceneName(eSCENE::MAIN)), "main");

    // A kind without a scene of its own is recorded all the same; the loading scene then finds
    // no name to load.
    scenes->LoadScene(eSCENE::MAIN_GACHA);
    // The list was not cleared in between, so it holds one "loading" for each of the two changes.
    EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading", "loading"}));
    EXPECT_EQ(Utf8(scenes->GetCurLoadSceneName()), "");
    // The manager outlives the scenes it loads.
    EXPECT_EQ(LoadSceneManager::get_Instance(), scenes);
}

// The view is touched only if the normal tutorial was started and has not ended. A step that
// stands adds two calls ahead of the two made without one.
TEST_F(SceneLoading, OnlyTheRunningNormalTutorialHasItsViewTidiedBeforeTheChange)
{
    struct Case
    {
        const char* name;
        bool normal;
        int32_t trigger;
        bool ended;
        bool step;
        // The view calls expected, in order; empty where the tutorial must be left alone.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"the normal tutorial with a step: step and object hidden, view detached",
         true,
         0,
         false,
         true,
         {"ShowState false", "SetActiveCurrentObject false", "SetActiveCurrentObject false", "DetachZundaAnchor"}},
        {"no step stands: the object hidden, the view detached",
         true,
         0,
         false,
         false,
         {"SetActiveCurrentObject false", "DetachZundaAnchor"}},
        {"the normal tutorial has ended", true, 0, true, true, {}},
        {"only a trigger tutorial runs", false, 3, false, true, {}},
        {"no tutorial", false, 0, false, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reset inside the loop, since the recorder is shared and calls from the case before would
        // be added to this one's.
        game::TutorialRecorder::ResetForTests();
        game::TutorialRecorder& tutorial = game::TutorialRecorder::Instance();
        if (c.normal)
            tutorial.StartNormal();
        tutorial.SetTriggerState(c.trigger);
        tutorial.SetCurStateForTests(c.step);
        // Written in each case, so the case with an ended tutorial does not affect those after it.
        game::TutorialService::EndTutorialNormal = c.ended;
        testsupport::LevelLoads().clear();

        LoadSceneManager::get_Instance()->LoadScene(eSCENE::MAIN);
        EXPECT_EQ(tutorial.ViewCallsForTests(), c.calls);
        // The tutorial never holds the change up: the loading scene is asked for once in all five
        // cases.
        EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"loading"});
    }
}

// Builds Anchor > BadgeHolder > BadgeIcon, with the singleton on the middle object, to show that
// only the link above it is cut.
TEST_F(SceneLoading, TheSingletonChildrenLeaveTheirParentsBeforeTheChange)
{
    KGameObject* anchor = KGameObject::New(Str("Anchor"));
    anchor->AddComponent<SceneProbes::Anchor>();
    KGameObject* holder = KGameObject::New(Str("BadgeHolder"));
    SceneProbes::Badge* badge = holder->AddComponent<SceneProbes::Badge>();
    ASSERT_NE(badge, nullptr);
    // Parented by hand after the component is added, so there is a link for the scene change to
    // undo.
    holder->get_transform()->set_parent(anchor->get_transform());
    KGameObject* child = KGameObject::New(Str("BadgeIcon"));
    child->get_transform()->set_parent(holder->get_transform());

    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
    // Exactly one: a single change must not detach the same child twice.
    EXPECT_EQ(badge->m_Detaches, 1);
    EXPECT_TRUE(brask::Ref<KestoEngine::Transform>(holder->get_transform()->get_parent()) == nullptr);
    // The child singleton takes its own children along.
    EXPECT_EQ(child->get_transform()->get_parent(), holder->get_transform());
    EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"loading"});
}

TEST_F(SceneLoading, TheGlobalObjectIsFoundOrMadeOnceAndForgottenWhenTheApplicationQuits)
{
    // Nothing of that name exists yet, so the instance returned next must have been made by the
    // call.
    EXPECT_EQ(KGameObject::Find(Str("Global")), nullptr);
    game::Global* made = game::Global::get_instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Utf8(brask::Ref<KGameObject>(made->get_gameObject())->get_name()), "Global");
    EXPECT_EQ(game::Global::get_instance(), made);

    // One placed in a scene is found instead of making another.
    made->OnApplicationQuit();
    // Destroyed at once and not at the end of the frame, so the search below cannot come upon the
    // old object.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(made->get_gameObject()));
    // The name differs from "Global" on purpose: the instance can then only be found by its
    // component. The last check shows that no object called "Global" was made beside it.
    KGameObject* placed = KGameObject::New(Str("SceneGlobals"));
    game::Global* inScene = placed->AddComponent<game::Global>();
    EXPECT_EQ(game::Global::get_instance(), inScene);
    EXPECT_EQ(KGameObject::Find(Str("Global")), nullptr);
}

// The number in each row is the parameter count; a method that is not registered, or has another
// count, would not resolve.
TEST_F(SceneLoading, TheMessagesTheEngineSendsByNameResolve)
{
    testsupport::ExpectMethodsResolve({
        {LoadSceneManager::StaticClass(), "Awake", 0},
        {LoadSceneManager::StaticClass(), "OnApplicationQuit", 0},
        {game::Global::StaticClass(), "Awake", 0},
        {game::Global::StaticClass(), "OnApplicationQuit", 0},
        {game::InitManager::StaticClass(), "Awake", 0},
        {SceneProbes::Badge::StaticClass(), "DetachParent", 0},
    });
}
} // namespace
