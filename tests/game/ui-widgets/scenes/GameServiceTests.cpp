// The game-service and attribution glue over the Game Center platform, the Game Center bridge and
// the GameKit stand-in, and over the recording tracker: the achievements each level, friend count
// and colosseum value reports, in order, and only while signed in; the sign-in at start by device;
// the answers' log lines, delivered by the bridge's loop step one at a time; the leaderboard line;
// the other platform's inert service; the tracker's start-up, sessions and tutorial event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "External/GameKit/GameCenter.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/scenes/AttributionTracker.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "game/ui-widgets/scenes/MATEventManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/social/Social.h"
#include "stand-ins/gamekit/GameKit.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Support/AppInfoSetting.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::GameCenterManager;

constexpr const char* kStore = "kr.test.store";

// Takes the number as text to keep its leading zero: "01" gives the store name followed by
// ".achievement01".
std::string Achievement(const char* nn)
{
    return std::string(kStore) + ".achievement" + nn;
}

class GameServices : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // A static initialiser runs once per process, so the calls are not registered twice if the
        // suite's setup is run again.
        static bool registered = [] {
            KestoEngine::RegisterInputScripting();       // the device's generation
            KestoEngine::RegisterTextureInternalCalls(); // the players' images
            KestoEngine::SocialPlatforms::GameCenter::RegisterSocialInternalCalls();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        // Capture begins before the resets and lasts for the whole test. Counts therefore add up
        // across a reset of the service made within a test.
        log = std::make_unique<LogCapture>();
        // Set before the manager is reset, so ids built from here on carry the test's store name.
        testsupport::SetAppInfoText(GameCenterManager::c_StoreIdentifierKey, kStore);
        ResetGameCenter();
        GameCenterManager::ResetForTests();
        game::GooglePlayManager::ResetForTests();
        game::MATEventManager::ResetForTests();
        game::ResetTrackerForTests();
    }
    void TearDown() override
    {
        ResetGameCenter();
        testsupport::SetAppInfoText(GameCenterManager::c_StoreIdentifierKey, "");
        uikit::SetDeviceProfile(uikit::DeviceProfile());
        ResetDeviceInfoCaches();
        // The account ids are held through a pointer to a table belonging to one test, so the
        // pointer is taken back here.
        game::MATEventManager::SetAccountIds(nullptr);
        game::PlayerState::Instance().assets.AssetInfo().IsGuest = false;
        log.reset();
        ScriptApiTest::TearDown();
    }
    static void Device(const char* machine)
    {
        uikit::DeviceProfile profile;
        profile.machine = machine;
        uikit::SetDeviceProfile(profile);
        // The device information is cached; without this the machine set before would still be
        // seen.
        ResetDeviceInfoCaches();
    }
    // No platform, a fresh bridge and a signed-out stand-in with inline completions.
    static void ResetGameCenter()
    {
        // Leaves `seen` as it was, though the request list starts anew; Seen copes with that.
        gamekit::ResetForTests();
        GameCenter::ResetForTests();
        KestoEngine::SocialPlatforms::GameCenter::GameCenterPlatform::ResetForTests();
        KestoEngine::SocialPlatforms::ActivePlatform::ResetForTests();
    }
    // The bridge's loop step, once; false when nothing waited.
    static bool DeliverOneAnswer()
    {
        // Tells an empty queue from a delivered answer, so callers can drain the queue in a loop
        // or assert that exactly so many answers were waiting.
        if (GameCenter::QueuedCallbacksForTests() == 0)
            return false;
        GameCenter::ExecuteGameCenterCallbacks();
        return true;
    }
    // Signs in through the manager and delivers the answers; the requests seen start afterwards.
    void SignIn()
    {
        GameCenterManager::get_Instance()->InitGameCenter();
        // Loops until the queue is empty, so answers queued while another is being delivered are
        // handed over too.
        while (DeliverOneAnswer())
        {
        }
        // The result is dropped on purpose: the call only moves the mark past the requests made by
        // signing in.
        Seen();
    }
    // The requests the stand-in received since the last call.
    std::vector<gamekit::Request> Seen()
    {
        std::vector<gamekit::Request> all = gamekit::Requests();
        // After a reset the list can be shorter than the mark. With `seen` at 5 and 2 requests,
        // the start is held at 2: the result is empty instead of beginning past the end, and the
        // mark becomes 2. Requests made between a reset and the next look can be passed over this
        // way, so the tests sign in first, which sets the mark right.
        std::vector<gamekit::Request> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    static std::vector<gamekit::Request> Of(const std::vector<gamekit::Request>& requests, gamekit::Kind kind)
    {
        std::vector<gamekit::Request> matching;
        for (const gamekit::Request& r : requests)
            if (r.kind == kind)
                matching.push_back(r);
        return matching;
    }
    // The achievement ids reported since the last look, in order (all at 100, with the banner).
    std::vector<std::string> Reported()
    {
        std::vector<std::string> ids;
        // Seen moves the mark over requests of every kind, so the ones filtered out here are not
        // returned by a later look either.
        for (const gamekit::Request& r : Of(Seen(), gamekit::Kind::ReportAchievement))
        {
            const std::string suffix = " 100 banner";
            // The length is tested first, so the subtraction in the second half cannot wrap
            // around; it also demands at least one character of id before the suffix.
            const bool complete = r.detail.size() > suffix.size() &&
                                  r.detail.compare(r.detail.size() - suffix.size(), suffix.size(), suffix) == 0;
            EXPECT_TRUE(complete) << r.detail;
            // A detail of another shape is kept whole, so the failed list comparison shows what
            // arrived.
            ids.push_back(complete ? r.detail.substr(0, r.detail.size() - suffix.size()) : r.detail);
        }
        return ids;
    }
    static void FailReports()
    {
        // Only the two kinds of report fail; signing in is not affected.
        gamekit::CurrentScenario().faults[gamekit::Kind::ReportAchievement] = gamekit::Fault::Error;
        gamekit::CurrentScenario().faults[gamekit::Kind::ReportScore] = gamekit::Fault::Error;
    }

    size_t seen = 0;

    std::unique_ptr<LogCapture> log;
};

TEST_F(GameServices, ChecksReportEveryThresholdReachedLowestFirst)
{
    struct Case
    {
        const char* name;
        void (*check)(GameCenterManager*);
        std::vector<std::string> ids;
    };
    // The three groups use adjoining numbers: levels 01 to 15, friends 16 to 21, colosseum from
    // 22. Level 35 passes three thresholds and gives 01 to 03, while level 9 and 4 friends lie
    // below the first of their group and give nothing. Level 150 and 30 friends reach the last of
    // theirs.
    const Case cases[] = {
        {"level 35",
         [](GameCenterManager* m) { m->CheckRankAchievement(35, true); },
         {Achievement("01"), Achievement("02"), Achievement("03")}},
        {"level 9", [](GameCenterManager* m) { m->CheckRankAchievement(9, false); }, {}},
        {"level 150",
         [](GameCenterManager* m) { m->CheckRankAchievement(150, false); },
         {Achievement("01"), Achievement("02"), Achievement("03"), Achievement("04"), Achievement("05"),
          Achievement("06"), Achievement("07"), Achievement("08"), Achievement("09"), Achievement("10"),
          Achievement("11"), Achievement("12"), Achievement("13"), Achievement("14"), Achievement("15")}},
        {"friends 4", [](GameCenterManager* m) { m->CheckFriendAchievement(4); }, {}},
        {"friends 5", [](GameCenterManager* m) { m->CheckFriendAchievement(5); }, {Achievement("16")}},
        {"friends 30",
         [](GameCenterManager* m) { m->CheckFriendAchievement(30); },
         {Achievement("16"), Achievement("17"), Achievement("18"), Achievement("19"), Achievement("20"),
          Achievement("21")}},
        {"colosseum 1", [](GameCenterManager* m) { m->CheckColosseumAchievement(1); }, {Achievement("22")}},
        {"colosseum 12",
         [](GameCenterManager* m) { m->CheckColosseumAchievement(12); },
         {Achievement("22"), Achievement("23"), Achievement("24")}},
        {"colosseum 0", [](GameCenterManager* m) { m->CheckColosseumAchievement(0); }, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case from a fresh service, whose achievements are not yet reported.
        ResetGameCenter();
        // Signing in has to follow the reset, which signs the service out; the checks report
        // nothing while signed out.
        SignIn();
        c.check(GameCenterManager::get_Instance());
        EXPECT_EQ(Reported(), c.ids);
    }
    ResetGameCenter();
    SignIn();
    GameCenterManager::get_Instance()->CheckColosseumAchievement(50);
    const std::vector<std::string> reported = Reported();
    // 22 to 32 makes eleven ids, and the last one shows that the order runs upwards.
    ASSERT_EQ(reported.size(), 11u);
    EXPECT_EQ(reported.back(), Achievement("32"));
}

TEST_F(GameServices, SignedOutNothingIsReported)
{
    GameCenterManager* m = GameCenterManager::get_Instance();
    m->CheckRankAchievement(35, true);
    m->CheckFriendAchievement(30);
    m->CheckColosseumAchievement(50);
    // The whole list is tested, not just the reports, so even an attempt to sign in or to load
    // achievements would fail here.
    EXPECT_TRUE(gamekit::Requests().empty()) << "nothing reaches the service";
}

TEST_F(GameServices, TheLookupWithoutAllGivesOnlyTheHighestThreshold)
{
    GameCenterManager* m = GameCenterManager::get_Instance();
    // 35 has passed three thresholds, but with the last argument false only the highest comes
    // back. The lookup works without signing in.
    brask::Ref<game::IdList> one =
        GameCenterManager::GetAchievementID(35, m->m_AchievementRanks.Get(), m->m_AchievementRankIDs.Get(), false);
    ASSERT_EQ(one->get_Count(), 1);
    EXPECT_EQ(one->get_Item(0)->ToUTF8(), Achievement("03"));
    // Below the first threshold the answer is an empty list, not null.
    EXPECT_EQ(m->GetRankAchievementID(9, false)->get_Count(), 0);
    EXPECT_EQ(GameCenterManager::get_LEADERBOARD_ID()->ToUTF8(), std::string(kStore) + ".leaderboard");
}

TEST_F(GameServices, ALowDeviceNeverSignsIn)
{
    struct Case
    {
        const char* machine;
        bool signsIn;
    };
    // The number alone does not decide: "iPod4,1" signs in where "iPhone4,1" does not.
    const Case cases[] = {{"iPhone4,1", false}, {"iPad2,5", false}, {"iPhone3,1", false},
                          {"iPod5,1", true},    {"iPod4,1", true},  {"iPhone6,1", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.machine);
        ResetGameCenter();
        // The machine has to be in place before the manager starts. The manager itself is not
        // reset between cases, so it must judge the device at each start.
        Device(c.machine);
        GameCenterManager::get_Instance()->InitGameCenter();
        // The banner setting follows the same decision as the sign-in request: both happen or
        // neither does.
        EXPECT_EQ(GameCenter::GcAchievement::s_ShowBanner.load(), c.signsIn);
        EXPECT_EQ(Of(gamekit::Requests(), gamekit::Kind::Authenticate).size(), c.signsIn ? 1u : 0u);
    }
}

TEST_F(GameServices, AnswersArriveOnLaterFramesOneAtATime)
{
    // Holds the service's answers back until they are released below, so the time before an answer
    // can be observed.
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;
    GameCenterManager* m = GameCenterManager::get_Instance();
    m->InitGameCenter();
    EXPECT_FALSE(m->IsGameCenterSigned()) << "the service has not answered yet";
    // The service answers from other threads, but that only fills the bridge's queue; the manager
    // hears of it when the loop step runs.
    gamekit::CompleteAllOnThreads();
    EXPECT_EQ(LogCapture::Count("Authenticated"), 0) << "the answer waits in the queue";
    // From here on requests complete within the call again, so only the bridge's queue delays an
    // answer.
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Inline;
    // The bridge's loop step delivers it.
    EXPECT_TRUE(DeliverOneAnswer());
    EXPECT_TRUE(m->IsGameCenterSigned());
    EXPECT_EQ(LogCapture::Count("Authenticated"), 1);
    // Signed in already: a second start asks nothing more.
    Seen();
    m->InitGameCenter();
    EXPECT_TRUE(Seen().empty());

    // The first report loads the service's achievements and reports from them; the second is
    // reported from them at once and again after their reload, which finds it done.
    m->CheckRankAchievement(25, false);
    // Level 25 passes two thresholds. The first accounts for one answer and the second for two,
    // one for each time it is reported.
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 3u);
    EXPECT_TRUE(DeliverOneAnswer());
    EXPECT_EQ(LogCapture::Count("Successfully reported achievement progress"), 1);
    EXPECT_TRUE(DeliverOneAnswer());
    EXPECT_TRUE(DeliverOneAnswer());
    // Two successes for two achievements; the repeated report of the second gives the single
    // failure line.
    EXPECT_EQ(LogCapture::Count("Successfully reported achievement progress"), 2);
    EXPECT_EQ(LogCapture::Count("Failed to report achievement"), 1);
    // A report the service refuses.
    ResetGameCenter();
    SignIn();
    // Comes after the reset and the sign-in, as the reset would restore a service without faults.
    FailReports();
    m->CheckRankAchievement(10, false);
    while (DeliverOneAnswer())
    {
    }
    // The log was not restarted, so the counts continue: successes stay at 2, and the one
    // threshold passed at level 10 takes the failures from 1 to 2.
    EXPECT_EQ(LogCapture::Count("Successfully reported achievement progress"), 2);
    EXPECT_EQ(LogCapture::Count("Failed to report achievement"), 2);
}

TEST_F(GameServices, AFailedSignInIsOnlyLogged)
{
    gamekit::CurrentScenario().acceptsSignIn = false;
    GameCenterManager* m = GameCenterManager::get_Instance();
    m->InitGameCenter();
    DeliverOneAnswer();
    EXPECT_EQ(LogCapture::Count("Failed to authenticate"), 1);
    EXPECT_FALSE(m->IsGameCenterSigned());
    // Moves the mark past the refused sign-in, so the check below sees only what the report would
    // cause.
    Seen();
    m->CheckRankAchievement(35, true);
    EXPECT_TRUE(Seen().empty()) << "nothing reaches the service";
}

TEST_F(GameServices, TheLeaderboardReportLogsItsLines)
{
    SignIn();
    GameCenterManager::get_Instance()->SetLeaderBoard(GameCenterManager::get_LEADERBOARD_ID(), 1234);
    const std::string board = std::string(kStore) + ".leaderboard";
    // This line is written by the call itself, while the success or failure line waits for the
    // answer to be delivered.
    EXPECT_EQ(LogCapture::Count("Got " + board + "  1234 SetLeaderBoard descs"), 1);
    const std::vector<gamekit::Request> requests = Seen();
    // An assertion that stops the test, because the first element is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, gamekit::Kind::ReportScore);
    EXPECT_EQ(requests[0].detail, board + " 1234");
    DeliverOneAnswer();
    EXPECT_EQ(LogCapture::Count("SetLeaderBoard Success "), 1);
    FailReports();
    GameCenterManager::get_Instance()->SetLeaderBoard(GameCenterManager::get_LEADERBOARD_ID(), 1);
    DeliverOneAnswer();
    EXPECT_EQ(LogCapture::Count("SetLeaderBoard fail "), 1);
}

TEST_F(GameServices, LoadedAchievementListsLogTheirCounts)
{
    GameCenterManager* m = GameCenterManager::get_Instance();
    // Only the length matters to the lines logged here, so the elements are left unfilled.
    auto* two = GameCenterManager::AchievementArray::New(2);
    // The two forms of "nothing" are split between the methods: null here and an empty array for
    // the descriptions. Both must end in the error line.
    m->ProcessLoadedAchievements(nullptr);
    m->ProcessLoadedAchievements(two);
    m->ProcessLoadedAchievementDescs(GameCenterManager::AchievementArray::New(0));
    m->ProcessLoadedAchievementDescs(two);
    EXPECT_EQ(LogCapture::Count("Error: no achievements found"), 1);
    EXPECT_EQ(LogCapture::Count("Got 2 achievements"), 1);
    EXPECT_EQ(LogCapture::Count("Error: no achievement descs found"), 1);
    EXPECT_EQ(LogCapture::Count("Got 2 achievement descs"), 1);
}

TEST_F(GameServices, TheOtherPlatformsServiceAnswersNoAndDoesNothing)
{
    game::GooglePlayManager* g = game::GooglePlayManager::get_Instance();
    EXPECT_FALSE(g->getGooglePlayServiceSigned());
    EXPECT_FALSE(g->getGooglePlayServiceInited());
    EXPECT_EQ(g->getGooglePlayServiceStatus(), nullptr);
    // Signed in first, so the silence checked below cannot be put down to being signed out.
    SignIn();
    g->CheckRankAchievement(150, true);
    g->setGooglePlayServiceSubmit(1, brask::String::New("board"), 5);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(GameServices, TheTrackerStartsOnceAndMeasuresEveryResume)
{
    // Adding the component is enough to start the tracker; the calls expected below are made
    // without a frame or a further call.
    KestoEngine::GameObject::New(brask::String::New("MATEventManager"))->AddComponent<game::MATEventManager>();
    game::RecordingTracker* tracker = game::TrackerRecorder();
    ASSERT_NE(tracker, nullptr);
    // This test sets neither of the tracker's settings, hence no id and no key in the first entry.
    // The order matters too: the session is measured last, after the set-up calls.
    const std::vector<std::string> start = {"Init  (no key)", "SetDelegate true", "SetFacebookEventLogging true false",
                                            "MeasureSession"};
    EXPECT_EQ(tracker->calls, start);
    // The object's name has to equal the delegate's receiver name, and the delegate sits on that
    // same object.
    EXPECT_EQ(game::MATEventManager::get_Instance()->get_gameObject()->get_name()->ToUTF8(),
              game::AttributionTrackerDelegate::c_ReceiverName);
    EXPECT_NE(game::MATEventManager::get_Instance()->GetComponent<game::AttributionTrackerDelegate>(), nullptr);
    tracker->calls.clear();
    game::MATEventManager* mat = game::MATEventManager::get_Instance();
    mat->OnApplicationPause(true);
    mat->OnApplicationPause(false);
    // Going into the pause records nothing; the single entry comes from the resume.
    EXPECT_EQ(tracker->calls, std::vector<std::string>{"MeasureSession"});
    mat->OnApplicationPause(true);
    mat->OnApplicationPause(false);
    // The calls were not cleared in between, so the second resume brings the total to 2.
    EXPECT_EQ(tracker->calls.size(), 2u) << "every resume measures one more";
}

TEST_F(GameServices, TheTutorialsEndNamesTheGuestOrTheMember)
{
    // Static because the manager keeps the address, which stays set until TearDown clears it. The
    // first function serves guests, the second members.
    static const game::MATEventManager::AccountIds ids = {[] { return brask::String::New("guest-7"); },
                                                          [] { return brask::String::New("member-9"); }};
    game::MATEventManager::SetAccountIds(&ids);
    // Both settings are in place before the tracker is started anew, so its start can pick them
    // up.
    testsupport::SetAppInfoText(game::MATEventManager::c_AdvertiserIdKey, "123456");
    testsupport::SetAppInfoText(game::MATEventManager::c_ConversionKeyKey, "0123456789abcdef0123456789abcdef");
    struct Case
    {
        bool guest;
        const char* userId;
    };
    for (const Case& c : {Case{true, "guest-7"}, Case{false, "member-9"}})
    {
        SCOPED_TRACE(c.userId);
        game::ResetTrackerForTests();
        game::PlayerState::Instance().assets.AssetInfo().IsGuest = c.guest;
        game::MATEventManager* mat = game::MATEventManager::get_Instance();
        // Drops whatever getting the manager has recorded, leaving only the calls of the event.
        game::TrackerRecorder()->calls.clear();
        mat->MATSendTutorialCompleteEvent();
        // The user id has to be set before the event is measured, so the order is part of the
        // check.
        const std::vector<std::string> calls = {std::string("SetUserId ") + c.userId, "MeasureEvent tutorial_complete"};
        EXPECT_EQ(game::TrackerRecorder()->calls, calls);
    }
    // Tracker and manager are both reset, so the component added next goes through a complete
    // start with the settings above.
    game::ResetTrackerForTests();
    game::MATEventManager::ResetForTests();
    KestoEngine::GameObject::New(brask::String::New("m"))->AddComponent<game::MATEventManager>();
    // The first entry spells out the advertiser id, but for the key it shows only a marker that
    // one was given.
    EXPECT_EQ(game::TrackerRecorder()->calls.front(), "Init 123456 (key)") << "the key itself is not kept";
    // The fixture's TearDown does not touch these two settings, so they are emptied here to keep
    // them from the following tests.
    testsupport::SetAppInfoText(game::MATEventManager::c_AdvertiserIdKey, "");
    testsupport::SetAppInfoText(game::MATEventManager::c_ConversionKeyKey, "");
}
} // namespace
