// Media and advertisement pieces in the running player on the probe scene: a banner laid over the
// game view whose load reaches the scripts at the next pass and whose in-app action pauses the
// player until it finishes; the in-app web view's close resuming the player; and a legacy clip
// stepping a script behaviour's enabled flag 1, 0, 1, which stops and resumes its Update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KestoADBanner.h"
#include "Classes/KestoAppController.h"
#include "Classes/WebViewController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
// One recorded script call with the pass it came in, so a test can tell a call made inside a
// platform callback from one delivered by the following pass.
struct Heard
{
    int pass;
    std::string call;
};
// The banner class and the tests share this one list. It is a function-local static, so it is
// built on first use, and SetUp empties it before each test.
std::vector<Heard>& Calls()
{
    static std::vector<Heard> calls;
    return calls;
}
// Counts over the whole process and is not reset, so a test compares it with a value it took
// itself.
int gBlinkerUpdates = 0;
} // namespace

namespace KestoEngine
{
// The engine's script class of the banner events; here it records its calls with their pass.
class ADBannerView : public brask::Object
{
    BRASK_CLASS(ADBannerView, brask::Object)
public:
    static void FireBannerWasClicked() { Calls().push_back({accept::PassCount(), "FireBannerWasClicked"}); }
    static void FireBannerWasLoaded() { Calls().push_back({accept::PassCount(), "FireBannerWasLoaded"}); }
};
void ADBannerView::Register(brask::ClassBuilder<ADBannerView>& c)
{
    c.Name("KestoEngine", "ADBannerView", brask::kEngineImage)
        .Method("FireBannerWasClicked", &ADBannerView::FireBannerWasClicked, BRASK_METHOD_STATIC)
        .Method("FireBannerWasLoaded", &ADBannerView::FireBannerWasLoaded, BRASK_METHOD_STATIC);
}
} // namespace KestoEngine

namespace game
{
// A behaviour whose Update lines are counted.
class Blinker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Blinker, KestoEngine::ZedaDurerurod)
public:
    void Update() { ++gBlinkerUpdates; }
};
void Blinker::Register(brask::ClassBuilder<Blinker>& c)
{
    c.Name("", "Blinker").Method("Update", &Blinker::Update);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    KestoEngine::ADBannerView::StaticClass();
    game::Blinker::StaticClass();
}
} // namespace accept

namespace
{
class MediaAcceptance : public ::testing::Test
{
protected:
    // Runs once for the suite, so its tests share one player and whatever one test leaves paused
    // or alive is met by the next.
    static void SetUpTestSuite()
    {
        s_Launched = accept::LaunchPlayer();
        // The script object is made once, and only in a started player; the clip test reads it
        // back through GetScript to bind its curve.
        if (s_Launched)
            CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::Blinker::StaticClass()));
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test touches a player
        // that is not there.
        ASSERT_TRUE(s_Launched) << "the player did not start";
        Calls().clear();
    }
    // Copies the matching calls in the order they came, leaving the shared list as it was.
    static std::vector<Heard> CallsNamed(const std::string& name)
    {
        std::vector<Heard> named;
        for (const Heard& heard : Calls())
            if (heard.call == name)
                named.push_back(heard);
        return named;
    }
    static double GameTime() { return GetTimeManager().GetCurTime(); }
    static inline bool s_Launched = false;
};

TEST_F(MediaAcceptance, ABannerOverTheGameReportsItsLoadAndPausesForItsAction)
{
    UIView* game = KestoGetGLView();
    ASSERT_NE(nullptr, game);
    auto banner = std::make_shared<KestoADBanner>();
    banner->initWithParent(game, 9);
    banner->showBanner(true);
    ADBannerView* view = banner->view();
    EXPECT_EQ(game, view->superview());
    EXPECT_EQ(game->bounds().size.width / 2, view->center().x) << "centred";
    // A centre 25 points above the lower edge sets a 50-point-high banner flush with it: in a view
    // 320 points high the centre is at 295.
    EXPECT_EQ(game->bounds().size.height - 25, view->center().y) << "at the bottom";

    // The stand-in's load: the script event comes at the next pass.
    const int before = accept::PassCount();
    view->scenarioLoadAd();
    EXPECT_TRUE(Calls().empty()) << "nothing runs inside the platform callback";
    ASSERT_TRUE(accept::RunPasses(1));
    const std::vector<Heard> loaded = CallsNamed("FireBannerWasLoaded");
    ASSERT_EQ(1u, loaded.size());
    // The count is taken before the load, so with 7 passes done the call must carry 8: not the
    // callback's own moment, and not a later pass.
    EXPECT_EQ(before + 1, loaded[0].pass);

    // An action that stays in the app pauses the player; its finish resumes it, then the click.
    ASSERT_TRUE(view->scenarioTap(false));
    EXPECT_TRUE(KestoIsPaused());
    const int paused = accept::PassCount();
    ASSERT_TRUE(accept::RunPasses(3));
    // RunPasses still has to succeed while paused; it is the player's own pass count that must
    // stand still.
    EXPECT_EQ(paused, accept::PassCount()) << "no pass under the advertisement";
    view->scenarioFinishAction();
    EXPECT_FALSE(KestoIsPaused());
    ASSERT_TRUE(accept::RunPasses(1));
    // The load call is still in the list, so the clicks are picked out by name.
    EXPECT_EQ(1u, CallsNamed("FireBannerWasClicked").size());

    // An action that leaves the app does not pause.
    ASSERT_TRUE(view->scenarioTap(true));
    EXPECT_FALSE(KestoIsPaused());
    // Drops the test's reference to the banner; the check after it shows that no banner view
    // outlives it.
    banner.reset();
    EXPECT_TRUE(uikit::LiveBannerViews().empty());
}

TEST_F(MediaAcceptance, AnInterstitialOverTheGamePausesUntilTheGameShowsAgain)
{
    UIViewController* game = KestoGetGLViewController();
    ASSERT_NE(nullptr, game);
    // gAdState is a global, so it is reset here to keep the values checked below independent of
    // earlier advertisements.
    ResetAdStateForTests();
    auto ad = std::make_shared<KestoInterstitialAd>();
    ad->initWithController(game, true);
    ad->view()->scenarioLoad();
    ASSERT_TRUE(accept::RunPasses(1));
    // Loading alone must not pause; the pause may come only from show().
    EXPECT_FALSE(KestoIsPaused());

    ad->show();
    EXPECT_EQ(2, gAdState) << "the game's view went";
    EXPECT_TRUE(KestoIsPaused());
    const int paused = accept::PassCount();
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(paused, accept::PassCount());
    // Finishing brings the game's view back, and that has to return the state from 2 to 0 and
    // resume the player without a call from the test.
    ad->view()->scenarioFinishAction();
    EXPECT_EQ(0, gAdState);
    EXPECT_FALSE(KestoIsPaused()) << "resumed as the game's view came back";
    ASSERT_TRUE(accept::RunPasses(1));
    // Only asks that the count moves again, since it was frozen at the paused value.
    EXPECT_GT(accept::PassCount(), paused);
    ad.reset();
}

TEST_F(MediaAcceptance, ClosingTheWebViewResumesThePlayer)
{
    auto controller = std::make_unique<WebViewController>();
    // A text that cannot be loaded as an address leads to the error page, whose wording is checked
    // below.
    controller->load("not a url");
    // The test pauses the player itself, so the close button is what has to resume it.
    KestoPause(1);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_NE(std::string::npos, controller->webView()->pageText().find("An error occurred:"));
    controller->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(KestoIsPaused());
    // Closing must also take the web view out of the view tree, or it would go on covering the
    // game.
    EXPECT_EQ(nullptr, controller->webView()->superview());
    ASSERT_TRUE(accept::RunPasses(1));
}

TEST_F(MediaAcceptance, AClipSteppingTheEnabledFlagStopsAndResumesUpdate)
{
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    ASSERT_NE(nullptr, probe);
    // Find returns the scripting wrapper; the component list and the animation need the native
    // object behind it.
    GameObject* go =
        dynamic_cast<GameObject*>(Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(probe)));
    ASSERT_NE(nullptr, go);
    // The name must match the one Blinker registers, which has an empty namespace.
    ASSERT_NE(nullptr, probe->AddComponent(brask::String::New("Blinker")));
    ::ZedaDurerurod* blinker = nullptr;
    // Finds the native side of the new component: the cast passes over components that are not
    // script behaviours, and the class comparison then picks out Blinker.
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (auto* behaviour = dynamic_cast<::ZedaDurerurod*>(&go->GetComponentAtIndex(i));
            behaviour != nullptr &&
            behaviour->GetClass() == reinterpret_cast<ScriptingClass*>(game::Blinker::StaticClass()))
            blinker = behaviour;
    ASSERT_NE(nullptr, blinker);

    // "m_Enabled" held at 1, 0, 1 for a second each.
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    clip->SetName("blink");
    clip->SetWrapMode(kWrapModeOnce);
    AnimationClip::FloatCurve enabled;
    enabled.classID = ClassID(ZedaDurerurod);
    // The class ID is common to all script behaviours, so the script tells which one the curve
    // drives.
    enabled.script = blinker->GetScript();
    enabled.attribute = "m_Enabled";
    // Two equal keys hold each value, and the change is squeezed into the hundredth of a second
    // before the next whole second, for example from 1 at 0.99 to 0 at 1.0.
    for (const auto& [time, value] : std::vector<std::pair<float, float>>{
             {0.0F, 1.0F}, {0.99F, 1.0F}, {1.0F, 0.0F}, {1.99F, 0.0F}, {2.0F, 1.0F}, {3.0F, 1.0F}})
        enabled.curve.GetKeys().push_back(KeyframeTpl<float>(time, value));
    clip->GetFloatCurves().push_back(enabled);
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto* animation = static_cast<Animation*>(AddComponent(*go, ClassID(Animation)));
    ASSERT_NE(nullptr, animation);
    // Playback must begin with the Play call below, because the spans are measured from the time
    // read just before it.
    animation->SetPlayAutomatically(false);
    animation->SetClip(clip);
    animation->SetClips({PPtr<AnimationClip>(clip)});
    const double start = GameTime();
    ASSERT_TRUE(animation->Play("blink"));

    // A window in seconds since the clip started, and whether Update should run in it.
    struct Span
    {
        double from, to;
        bool updates;
    };
    // The windows keep 0.1 s away from the switches at 1 and 2 seconds, so a pass landing slightly
    // late does not fall across one.
    for (const Span& span : {Span{0.1, 0.9, true}, Span{1.1, 1.9, false}, Span{2.1, 2.9, true}})
    {
        SCOPED_TRACE(span.from);
        ASSERT_TRUE(accept::RunPassesUntil([&] { return GameTime() - start >= span.from; }));
        const int atStart = gBlinkerUpdates;
        EXPECT_EQ(span.updates, blinker->GetEnabled());
        ASSERT_TRUE(accept::RunPassesUntil([&] { return GameTime() - start >= span.to; }));
        EXPECT_EQ(span.updates, blinker->GetEnabled());
        // The number of passes in 0.8 s varies, so the running case has only a lower bound: from
        // 40 the count must reach at least 46. The stopped case is exact, as a single Update would
        // be wrong.
        if (span.updates)
            EXPECT_GT(gBlinkerUpdates, atStart + 5) << "Update runs while the flag is on";
        else
            EXPECT_EQ(atStart, gBlinkerUpdates) << "no Update while the flag is off";
    }
    // The component goes first, since it still refers to the clip.
    DestroyObjectHighLevel(animation);
    DestroySingleObject(clip);
}
} // namespace
