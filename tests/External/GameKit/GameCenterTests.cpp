// The Game Center bridge over the GameKit stand-in, answered into a recorder of the platform's answer methods:
// the result queue (one entry per player-loop step, in order, a result queued during delivery
// waiting for the next step), friends and users with their photos on threads of their own (two
// loads out at once, loads that find no players), the sign-in (no GameKit, an old system, already
// signed in, the photo becoming the user's image, declined), achievements and their reports
// against the cache, scores split into halves, a failed score load, a leaderboard object whose
// "SetScores" takes two parameters or whose load fails, and achievement descriptions with their
// images, images that fail, or a failed load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "External/GameKit/GameCenter.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "tests/Support/GameCenterRecorder.h"
#include "stand-ins/gamekit/GameKit.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/PlayerScripting.h"

// The shell's root view controller as this program has it: none unless a test sets one.
std::shared_ptr<UIViewController> g_RootController;
// Hands out a borrowed pointer; g_RootController stays the owner. A test that sets a controller
// must keep it there for as long as a screen is shown over it, and with none set the caller gets
// null.
UIViewController* KestoGetGLViewController()
{
    return g_RootController.get();
}

namespace gamecentertest
{
using KestoEngine::SocialPlatforms::GameCenter::GcScoreData;

// A script leaderboard whose "SetScores" takes a page besides the scores.
class TwoParameterBoard : public brask::Object
{
    BRASK_CLASS(TwoParameterBoard, brask::Object)
public:
    // The extra page parameter is the point of this class. Should the bridge call this method
    // after all, a "TwoParameterBoard.SetScores" line appears in the record and the exact
    // comparison in the leaderboard test fails.
    void SetScores(brask::Array<GcScoreData>* scores, int32_t page)
    {
        gamecenter_record::Record("TwoParameterBoard.SetScores", {std::to_string(page)});
    }
    void SetLocalScore(GcScoreData score)
    {
        gamecenter_record::Record("TwoParameterBoard.SetLocalScore", {gamecenter_record::Describe(score)});
    }
    void SetMaxRange(uint32_t maxRange)
    {
        gamecenter_record::Record("TwoParameterBoard.SetMaxRange", {std::to_string(maxRange)});
    }
    void SetTitle(brask::String* title)
    {
        gamecenter_record::Record("TwoParameterBoard.SetTitle", {gamecenter_record::Text(title)});
    }
};
// The class is registered under a name that differs from its C++ name, and its methods under the
// plain setter names. The signature of "SetScores" is therefore the one thing that sets its
// setters apart from those the leaderboard test expects on GcLeaderboard.
void TwoParameterBoard::Register(brask::ClassBuilder<TwoParameterBoard>& c)
{
    c.Name("", "TwoParameterGameCenterBoard")
        .Method("SetScores", &TwoParameterBoard::SetScores)
        .Method("SetLocalScore", &TwoParameterBoard::SetLocalScore)
        .Method("SetMaxRange", &TwoParameterBoard::SetMaxRange)
        .Method("SetTitle", &TwoParameterBoard::SetTitle);
}

namespace
{
using GameCenter::GcLocalUser;
using Lines = std::vector<std::string>;

// Turns a recorded call into the text the expectations are written in. A call "SetUserImage" with
// the arguments "4x4" and "0" becomes "SetUserImage(4x4, 0)", and one without arguments keeps its
// empty brackets, as in "TriggerUsersCallbackWrapper()".
std::string LineOf(const gamecenter_record::Call& call)
{
    std::string line = call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        line += (i > 0 ? ", " : "") + call.args[i];
    return line + ")";
}

class GameCenterBridge : public ::testing::Test
{
protected:
    // GameCenterScores inherits this, so it runs once for each of the two suites when both are run
    // in one process. Both calls have to stand being repeated.
    static void SetUpTestSuite()
    {
        StartPlayerScriptingOnce();
        gamecenter_record::Install();
    }
    void SetUp() override { Fresh(uikit::DeviceProfile()); }
    // The log sink holds a pointer to this fixture, which googletest destroys after TearDown, so
    // it must be removed here. An observer left behind would likewise act on the calls of the next
    // test.
    void TearDown() override
    {
        SetNSLogSink({});
        gamecenter_record::SetObserver({});
        GameCenter::ResetForTests();
        gamekit::ResetForTests();
    }
    // Also called inside the tests' loops, to start each case anew. It resets the scenario holder
    // as well, so players, faults and the delivery mode are set after this call, not before it.
    void Fresh(const uikit::DeviceProfile& profile)
    {
        uikit::ResetShell(profile);
        gamekit::ResetForTests();
        GameCenter::ResetForTests();
        gamecenter_record::Clear();
        // Emptied after the resets, so that lines written during them through a sink from an
        // earlier Fresh do not count for the new case.
        log.clear();
        SetNSLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // Gives everything since the last Clear, in order, and leaves the record as it is. A later
    // comparison in the same test sees the earlier lines again unless the test clears in between.
    static Lines Recorded()
    {
        Lines lines;
        for (const gamecenter_record::Call& call : gamecenter_record::Calls())
            lines.push_back(LineOf(call));
        return lines;
    }
    // One player-loop step: what it delivered.
    static Lines Step()
    {
        // The count taken before the step marks where its own calls begin: with four calls already
        // recorded and one delivered, only the fifth is returned. Nothing may clear the record
        // during the step, or the start would lie past the end.
        const size_t before = gamecenter_record::Calls().size();
        GameCenter::ExecuteGameCenterCallbacks();
        Lines all = Recorded();
        return Lines(all.begin() + static_cast<long>(before), all.end());
    }
    // Ends when the queue is empty. It must not be used with an observer that queues a new result
    // for each one delivered, since the loop would then never finish.
    static void Drain()
    {
        while (GameCenter::QueuedCallbacksForTests() > 0)
            GameCenter::ExecuteGameCenterCallbacks();
    }
    // Signed in with inline completions; the record and the log start empty afterwards.
    void SignIn()
    {
        // Call this before switching the delivery to threads. With held completions the queue
        // would still be empty here, Drain would return at once and the check below would fail.
        GcLocalUser::GetInstance()->Authenticate();
        Drain();
        // A failed ASSERT leaves only this helper, not the test that called it. That is why the
        // callers wrap SignIn in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(GcLocalUser::GetInstance()->GetAuthenticated());
        gamecenter_record::Clear();
        log.clear();
    }
    // Goes from the script object to the engine object cached in it. The cast to Texture2D is not
    // checked at run time, so only pass objects that wrap a texture.
    static Texture2D* EngineTexture(ScriptingObject* image)
    {
        return static_cast<Texture2D*>(
            Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(image)));
    }
    // The photo side is what tells players apart in the record: a side of 4 shows up as "4x4".
    // Tests give each player a different side, so an image that reaches the wrong index is
    // noticed. The friend flag becomes the 1 or 0 after the player's id.
    static void AddPlayer(const char* id, const char* alias, bool isFriend, int photoSide)
    {
        gamekit::PlayerData p;
        p.playerID = id;
        p.alias = alias;
        p.isFriend = isFriend;
        p.photoSize = photoSide;
        gamekit::CurrentScenario().players.push_back(p);
    }
    // The fixed report date comes back in the recorded achievement and in the log line, so
    // changing it here means changing the expected texts as well.
    static std::shared_ptr<GKAchievement> Achievement(const char* id, double percent)
    {
        auto a = GKAchievement::initWithIdentifier(id);
        a->percentComplete = percent;
        a->lastReportedDate = 1600000000.0;
        return a;
    }
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test. The failure checks use it to leave out whatever text follows the fixed beginning of a
    // message.
    bool Logged(const std::string& prefix) const
    {
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    Lines log;
};

// ---- the queue -----------------------------------------------------------------------------

TEST_F(GameCenterBridge, QueuedResultsReachTheScriptsOnePerStepInOrderAndOneQueuedDuringDeliveryWaits)
{
    // Both entries are queued before the first step, so that the order and the limit of one per
    // step can be seen. The second uses the form without an argument.
    GameCenter::TriggerCallbackOnMainThread("ClearUsers", 2);
    GameCenter::TriggerCallbackOnMainThread("TriggerUsersCallbackWrapper");
    // Answering the first, the script queues another: it goes behind, without a deadlock.
    gamecenter_record::SetObserver([](const gamecenter_record::Call& call) {
        // Without this condition the observer would queue another entry for each delivered call,
        // and the queue would not be empty at the fourth step.
        if (call.name == "ClearUsers")
            GameCenter::TriggerCallbackOnMainThread("ClearFriends", 7);
    });
    // Delivering this entry queues "ClearFriends", which now stands behind the users' trigger. It
    // therefore arrives in the third step, neither in this one nor in the next.
    EXPECT_EQ(Step(), Lines{"ClearUsers(2)"});
    EXPECT_EQ(Step(), Lines{"TriggerUsersCallbackWrapper()"}) << "the entry without argument gets none";
    EXPECT_EQ(Step(), Lines{"ClearFriends(7)"});
    EXPECT_EQ(Step(), Lines{}) << "an empty queue delivers nothing";
}

TEST_F(GameCenterBridge, AQueuedZeroOrOneReachesABoolParameterAsFalseOrTrue)
{
    struct Case
    {
        const char* name;
        int value;
        const char* expected;
    };
    // The first four methods take a bool, so the queued number is recorded as true or false. The
    // last takes a number and shows that 1 is left as 1 where no bool is asked for.
    const Case cases[] = {
        {"ProgressCallbackWrapper", 1, "ProgressCallbackWrapper(true)"},
        {"ScoreCallbackWrapper", 0, "ScoreCallbackWrapper(false)"},
        {"LeaderboardCallbackWrapper", 1, "LeaderboardCallbackWrapper(true)"},
        {"TriggerResetAchievementCallback", 0, "TriggerResetAchievementCallback(false)"},
        {"TriggerFriendsCallbackWrapper", 1, "TriggerFriendsCallbackWrapper(1)"},
    };
    for (const Case& c : cases)
    {
        GameCenter::TriggerCallbackOnMainThread(c.name, c.value);
        EXPECT_EQ(Step(), Lines{c.expected});
    }
}

// ---- friends and users ---------------------------------------------------------------------

TEST_F(GameCenterBridge, FriendsOfThreeArriveOnTheCompletionThreadsAttachedAndEndOneStepAfterTheLastPhoto)
{
    // Comes first because signing in relies on inline completions, while the rest of the test
    // holds them back.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    AddPlayer("G:1", "Anna", true, 4);
    AddPlayer("G:2", "Ben", true, 6);
    AddPlayer("G:3", "Cleo", true, 8);
    gamekit::CurrentScenario().friends = {"G:1", "G:2", "G:3"};
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;

    GcLocalUser::GetInstance()->LoadFriends();
    ASSERT_EQ(gamekit::CompleteOnThreads(), 1u); // the friends' ids
    ASSERT_EQ(gamekit::CompleteOnThreads(), 1u); // their players: records, then three photo requests
    // The three records arrive before any photo, with null in the place of the image.
    // "ClearFriends" carries the number of friends to come, and the index after each record is the
    // place its photo is sent to later.
    EXPECT_EQ(Recorded(), (Lines{"ClearFriends(3)", "SetFriends(Anna/G:1/1/null, 0)", "SetFriends(Ben/G:2/1/null, 1)",
                                 "SetFriends(Cleo/G:3/1/null, 2)"}));
    ASSERT_EQ(gamekit::HeldCompletions(), 3u);
    gamecenter_record::Clear();
    // The numbers pick held photos by position, so the third friend's photo is finished first. It
    // must still go to index 2 as 8x8, which shows that the index travels with each request and
    // does not follow the order of completion.
    ASSERT_EQ(gamekit::CompleteOnThreads({2, 0, 1}), 3u);
    EXPECT_EQ(Recorded(), (Lines{"SetFriendImage(8x8, 2)", "SetFriendImage(4x4, 0)", "SetFriendImage(6x6, 1)"}));
    for (const gamecenter_record::Call& call : gamecenter_record::Calls())
    {
        // These calls enter the scripts straight from the completion threads, without the queue,
        // so each thread has to be attached to the scripting runtime while it makes them.
        EXPECT_TRUE(call.attached) << LineOf(call) << " ran on a thread not attached";
        EXPECT_NE(call.thread, std::this_thread::get_id()) << LineOf(call) << " ran on the main thread";
    }
    // Checks the other half of attaching: once the threads are done, no entry may be left in use.
    EXPECT_EQ(thread_attach_for_tests::EntriesInUse(), 0);

    // Three photos lead to a single trigger, queued once the last is in and not once per photo.
    // Unlike the images it is delivered by the player-loop step, hence on the main thread.
    EXPECT_EQ(Step(), Lines{"TriggerFriendsCallbackWrapper(1)"});
    EXPECT_EQ(gamecenter_record::Calls().back().thread, std::this_thread::get_id());
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u);
}

TEST_F(GameCenterBridge, UsersWithoutIdsOnlyEndTheLoadAndKnownUsersComeWithTheirPhotos)
{
    // An empty array, not a null one: the load has nothing to ask for but must still end, or a
    // script waiting for the users would never hear back.
    brask::Ref<brask::Array<brask::Ref<brask::String>>> none = brask::Array<brask::Ref<brask::String>>::New(0);
    GcLocalUser::GetInstance()->LoadUsers(reinterpret_cast<ScriptingArray*>(none.Get()));
    EXPECT_EQ(Recorded(), Lines{}) << "no ClearUsers";
    EXPECT_EQ(Step(), Lines{"TriggerUsersCallbackWrapper()"});

    AddPlayer("G:7", "Dora", false, 4);
    brask::Ref<brask::Array<brask::Ref<brask::String>>> ids = brask::Array<brask::Ref<brask::String>>::New(1);
    ids->Data()[0] = brask::String::New("G:7");
    GcLocalUser::GetInstance()->LoadUsers(reinterpret_cast<ScriptingArray*>(ids.Get()));
    // The first line is left from the empty load above, as the record was not cleared. With inline
    // completions the user and the photo are both delivered within the call, and only the closing
    // trigger waits for a step.
    EXPECT_EQ(Recorded(), (Lines{"TriggerUsersCallbackWrapper()", "ClearUsers(1)", "SetUser(Dora/G:7/0/null, 0)",
                                 "SetUserImage(4x4, 0)"}));
    EXPECT_EQ(Step(), Lines{"TriggerUsersCallbackWrapper()"});
}

TEST_F(GameCenterBridge, AFriendsAndAUsersLoadOutAtOnceEachEndAfterTheirOwnLastPhoto)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    AddPlayer("G:1", "Anna", true, 4);
    AddPlayer("G:2", "Ben", true, 6);
    AddPlayer("G:3", "Cleo", true, 8);
    AddPlayer("G:7", "Dora", false, 10);
    AddPlayer("G:8", "Emil", false, 12);
    gamekit::CurrentScenario().friends = {"G:1", "G:2", "G:3"};
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;

    GcLocalUser::GetInstance()->LoadFriends();
    // Only the first stage of the friends' load is finished before the users' load starts. The
    // next completion then answers both player requests, friends first, and this fixes the order
    // of the held photos: 0 to 2 are the friends', 3 and 4 the users'.
    ASSERT_EQ(gamekit::CompleteOnThreads(), 1u); // the friends' ids
    brask::Ref<brask::Array<brask::Ref<brask::String>>> ids = brask::Array<brask::Ref<brask::String>>::New(2);
    ids->Data()[0] = brask::String::New("G:7");
    ids->Data()[1] = brask::String::New("G:8");
    GcLocalUser::GetInstance()->LoadUsers(reinterpret_cast<ScriptingArray*>(ids.Get()));
    ASSERT_EQ(gamekit::CompleteOnThreads(), 2u); // both players' answers: three and two photo requests
    ASSERT_EQ(gamekit::HeldCompletions(), 5u);
    gamecenter_record::Clear();

    // Photos of the two loads in turn: user 0, friend 0, user 1 (the users' last), friend 1, 2.
    ASSERT_EQ(gamekit::CompleteOnThreads({3, 0, 4, 1, 2}), 5u);
    EXPECT_EQ(Recorded(), (Lines{"SetUserImage(10x10, 0)", "SetFriendImage(4x4, 0)", "SetUserImage(12x12, 1)",
                                 "SetFriendImage(6x6, 1)", "SetFriendImage(8x8, 2)"}));
    // The users' load ended with the third photo completed and the friends' load with the fifth,
    // so the users' trigger comes first although the friends were asked for earlier. One count
    // shared by both loads could not give this order.
    EXPECT_EQ(Step(), Lines{"TriggerUsersCallbackWrapper()"});
    EXPECT_EQ(Step(), Lines{"TriggerFriendsCallbackWrapper(1)"});
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u) << "each load ended once";
}

TEST_F(GameCenterBridge, LoadsThatFindNoPlayersOnlyEndWithTheirTrigger)
{
    // "immediate" is what must be recorded within the call, "trigger" the single result of the
    // next step. "friends" chooses which of the two loads runs.
    struct Case
    {
        const char* what;
        bool friends;
        gamekit::Kind faultKind;
        gamekit::Fault fault;
        Lines immediate;
        const char* trigger;
    };
    // The last case sets no fault, so the kind beside it has no effect. It asks for an id that is
    // in no player list, and the successful but empty answer gives "ClearUsers(0)". In the failed
    // and absent cases nothing is cleared.
    const Case cases[] = {
        {"friends' ids absent",
         true,
         gamekit::Kind::Friends,
         gamekit::Fault::Absent,
         {},
         "TriggerFriendsCallbackWrapper(1)"},
        {"friends' players failed",
         true,
         gamekit::Kind::Players,
         gamekit::Fault::Error,
         {},
         "TriggerFriendsCallbackWrapper(1)"},
        {"users' players failed",
         false,
         gamekit::Kind::Players,
         gamekit::Fault::Error,
         {},
         "TriggerUsersCallbackWrapper()"},
        {"users' players absent",
         false,
         gamekit::Kind::Players,
         gamekit::Fault::Absent,
         {},
         "TriggerUsersCallbackWrapper()"},
        {"users unknown to the service",
         false,
         gamekit::Kind::Photo,
         gamekit::Fault::None,
         {"ClearUsers(0)"},
         "TriggerUsersCallbackWrapper()"},
    };
    for (const Case& c : cases)
    {
        Fresh(uikit::DeviceProfile());
        ASSERT_NO_FATAL_FAILURE(SignIn());
        AddPlayer("G:1", "Anna", true, 4);
        gamekit::CurrentScenario().friends = {"G:1"};
        // Set after SignIn, so that the sign-in itself runs without the fault and each case meets
        // it only in its own load.
        gamekit::CurrentScenario().faults[c.faultKind] = c.fault;
        if (c.friends)
            GcLocalUser::GetInstance()->LoadFriends();
        else
        {
            brask::Ref<brask::Array<brask::Ref<brask::String>>> ids = brask::Array<brask::Ref<brask::String>>::New(1);
            // The case without a fault asks for an unknown id. The faulty cases ask for the known
            // player, so that the fault alone explains why no one is found.
            ids->Data()[0] = brask::String::New(c.fault == gamekit::Fault::None ? "G:404" : "G:1");
            GcLocalUser::GetInstance()->LoadUsers(reinterpret_cast<ScriptingArray*>(ids.Get()));
        }
        EXPECT_EQ(Recorded(), c.immediate) << c.what;
        EXPECT_EQ(Step(), Lines{c.trigger}) << c.what;
        EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u) << c.what;
    }
}

TEST_F(GameCenterBridge, FriendsAskedWhileSignedOutEndWithZeroAtOnce)
{
    // Fresh leaves nobody signed in. The refusal is recorded within the call and takes no place in
    // the queue, unlike the ends of the loads made after signing in.
    GcLocalUser::GetInstance()->LoadFriends();
    EXPECT_EQ(Recorded(), Lines{"TriggerFriendsCallbackWrapper(0)"});
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u);
}

// ---- sign-in -------------------------------------------------------------------------------

TEST_F(GameCenterBridge, WithoutGameKitOrOnASystemBefore41TheSignInAnswersZeroWithinTheCall)
{
    // A null "expected" marks the supported case: no answer within the call, Supported() true and
    // a user name. A text there means the refusal, with Supported() false and an empty name.
    struct Case
    {
        const char* what;
        bool gameKit;
        const char* system;
        const char* expected;
    };
    // The first case has a recent enough system, so only the absent framework can be the reason
    // for the refusal. The other two stand on either side of the limit: 4.0 is refused, 4.1 is
    // accepted.
    const Case cases[] = {
        {"no GameKit", false, "8.1", "AuthenticateCallbackWrapper(0)"},
        {"system 4.0", true, "4.0", "AuthenticateCallbackWrapper(0)"},
        {"system 4.1", true, "4.1", nullptr},
    };
    for (const Case& c : cases)
    {
        uikit::DeviceProfile profile;
        profile.frameworks["GameKit"] = c.gameKit;
        profile.systemVersion = c.system;
        Fresh(profile);
        // Holds back the completion of the supported case. Its record stays empty at the check,
        // and what the refused cases record must have come from the call itself.
        gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;
        GcLocalUser::GetInstance()->Authenticate();
        EXPECT_EQ(Recorded(), c.expected != nullptr ? Lines{c.expected} : Lines{}) << c.what;
        EXPECT_EQ(GcLocalUser::GetInstance()->Supported(), c.expected == nullptr) << c.what;
        EXPECT_EQ(GcLocalUser::GetInstance()->GetUserName(), c.expected == nullptr ? "Kesto Keeper" : "") << c.what;
    }
}

TEST_F(GameCenterBridge, ASignInAnswersOnceThePhotoIsTheUsersImageAndAgainAtOnceWhenSignedIn)
{
    AddPlayer("G:1000", "Kesto Keeper", false, 12);
    gamekit::CurrentScenario().local.photoSize = 12;
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;
    GcLocalUser* user = GcLocalUser::GetInstance();
    user->Authenticate();
    EXPECT_EQ(Recorded(), Lines{}) << "nothing within the request";
    // The sign-in takes two rounds, first the player's answer and then the photo it asks for. Each
    // is completed on its own, so that the checks between them can show when the answer is queued.
    ASSERT_EQ(gamekit::CompleteOnThreads(), 1u); // signed in: the photo is asked for
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u) << "no answer before the photo";
    ASSERT_EQ(gamekit::CompleteOnThreads(), 1u);
    // The photo has been converted by now, but the answer is only queued. A script that gets the 1
    // in the next step can read the finished image at once.
    EXPECT_EQ(Recorded(), Lines{});
    EXPECT_EQ(Step(), Lines{"AuthenticateCallbackWrapper(1)"});
    Texture2D* image = EngineTexture(user->GetUserImage());
    ASSERT_NE(image, nullptr);
    // A width of 12 is the scenario's photo; the empty image used when there is no photo is 76
    // wide.
    EXPECT_EQ(image->GetDataWidth(), 12);
    EXPECT_EQ(user->GetUserID(), "G:1000");

    gamecenter_record::Clear();
    user->Authenticate();
    EXPECT_EQ(Recorded(), Lines{"AuthenticateCallbackWrapper(1)"}) << "already signed in: within the call";
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u);
}

TEST_F(GameCenterBridge, ADeclinedSignInAnswersZeroThroughTheQueue)
{
    // Here the completion runs inline, yet its answer still goes through the queue. Only the cases
    // decided before GameKit is asked, such as an old system or a user already signed in, answer
    // within the call.
    gamekit::CurrentScenario().acceptsSignIn = false;
    GcLocalUser::GetInstance()->Authenticate();
    EXPECT_EQ(Recorded(), Lines{});
    EXPECT_EQ(Step(), Lines{"AuthenticateCallbackWrapper(0)"});
    EXPECT_FALSE(GcLocalUser::GetInstance()->GetAuthenticated());
}

TEST_F(GameCenterBridge, TheUsersImageIsAnEmpty76SquareBeforeSignInAndAfterAFailedPhoto)
{
    Texture2D* before = EngineTexture(GcLocalUser::GetInstance()->GetUserImage());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetDataWidth(), 76);
    EXPECT_EQ(before->GetDataHeight(), 76);
    EXPECT_EQ(static_cast<int>(before->GetTextureFormat()), 5);

    // Only the photo fails. The sign-in still answers 1 below, since a missing photo does not make
    // the user signed out.
    gamekit::CurrentScenario().faults[gamekit::Kind::Photo] = gamekit::Fault::Error;
    GcLocalUser::GetInstance()->Authenticate();
    EXPECT_EQ(Step(), Lines{"AuthenticateCallbackWrapper(1)"});
    Texture2D* after = EngineTexture(GcLocalUser::GetInstance()->GetUserImage());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "the failed photo's own empty image";
    EXPECT_EQ(after->GetDataWidth(), 76);
}

// ---- achievements --------------------------------------------------------------------------

TEST_F(GameCenterBridge, AReportBelowTheCachedProgressIsRefusedAndOneAboveIsReportedThenRefusedAfterTheReload)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    // The load below puts this 60 into the cache, and the later reports are measured against it.
    gamekit::CurrentScenario().achievements = {Achievement("ach.goal", 60.0)};
    GameCenter::GcAchievement::LoadAchievements();
    EXPECT_EQ(Recorded(), Lines{"AchievementCallbackWrapper([ach.goal/60/0/0/1600000000])"});
    EXPECT_TRUE(Logged("Nr 0: ach.goal - 0 - 1600000000"));
    gamecenter_record::Clear();

    // 50 is below the cached 60 and is refused. The refusal is followed by a reload, after which
    // the same report is compared again and refused again, so one call gives two answers in two
    // steps.
    GameCenter::GcAchievement::ReportProgress("ach.goal", 50.0);
    EXPECT_EQ(Step(), Lines{"ProgressCallbackWrapper(false)"});
    EXPECT_EQ(Step(), Lines{"ProgressCallbackWrapper(false)"}) << "and again after the reload";
    // 70 is above the cached 60, so it is sent and answers true. The reload then finds 70 in the
    // cache, and the second comparison of 70 with 70 answers false: equal progress counts as not
    // new.
    GameCenter::GcAchievement::ReportProgress("ach.goal", 70.0);
    EXPECT_EQ(Step(), Lines{"ProgressCallbackWrapper(true)"});
    EXPECT_EQ(Step(), Lines{"ProgressCallbackWrapper(false)"}) << "70 is no longer new after the reload";
    EXPECT_EQ(Step(), Lines{});
    // Four answers were delivered, but only one report may have reached the service. The refusals
    // are decided from the cache alone.
    int reports = 0;
    for (const gamekit::Request& r : gamekit::Requests())
        reports += r.kind == gamekit::Kind::ReportAchievement ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(GameCenterBridge, ANewAchievementTakesTheLastBannerSettingOffByDefault)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    GameCenter::GcAchievement::ReportProgress("ach.first", 100.0);
    // Called between the two reports, so the first achievement is made with the banner still off
    // and the second with it on. The setting holds for achievements made later and does not change
    // the earlier one.
    GameCenter::GcAchievement::ShowDefaultAchievementBanner(true);
    GameCenter::GcAchievement::ReportProgress("ach.second", 100.0);
    Lines reports;
    // The request list also holds the sign-in and the loads, so the reports have to be picked out
    // by kind.
    for (const gamekit::Request& r : gamekit::Requests())
        if (r.kind == gamekit::Kind::ReportAchievement)
            reports.push_back(r.detail);
    EXPECT_EQ(reports, (Lines{"ach.first 100", "ach.second 100 banner"}));
    Drain();
    // The second report came from the cache the first built, and its reload found it done.
    EXPECT_EQ(Recorded(), (Lines{"ProgressCallbackWrapper(true)", "ProgressCallbackWrapper(true)",
                                 "ProgressCallbackWrapper(false)"}));
}

TEST_F(GameCenterBridge, AFailedAchievementsLoadGivesAnEmptyArrayAndKeepsTheCache)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    gamekit::CurrentScenario().achievements = {Achievement("ach.goal", 60.0)};
    GameCenter::GcAchievement::LoadAchievements();
    gamecenter_record::Clear();
    // Set only after a good load, as the test needs a filled cache that the failing load could
    // wrongly empty.
    gamekit::CurrentScenario().faults[gamekit::Kind::Achievements] = gamekit::Fault::Error;
    GameCenter::GcAchievement::LoadAchievements();
    EXPECT_EQ(Recorded(), Lines{"AchievementCallbackWrapper([])"});
    EXPECT_TRUE(Logged("Failed to load achievements "));
    // The kept cache still holds 60: a report of 50 is refused at once, and the failing reload
    // adds nothing.
    GameCenter::GcAchievement::ReportProgress("ach.goal", 50.0);
    EXPECT_EQ(Step(), Lines{"ProgressCallbackWrapper(false)"});
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u);
}

TEST_F(GameCenterBridge, DescriptionsComeWithTheirImagesAndAFailedLoadQueuesZeroThenTheTrigger)
{
    auto a = std::make_shared<GKAchievementDescription>();
    a->identifier = "ach.goal";
    a->title = "First goal";
    a->achievedDescription = "Scored";
    a->maximumPoints = 10;
    // Leaves its title, texts and points unset. They must reach the scripts as null and 0, and
    // "hidden" as the 1 before the points.
    auto b = std::make_shared<GKAchievementDescription>();
    b->identifier = "ach.secret";
    b->hidden = true;
    gamekit::CurrentScenario().descriptions = {a, b};
    GameCenter::GcAchievementDescription::LoadAchievementDescriptions();
    EXPECT_EQ(Recorded(), (Lines{"ClearAchievementDescriptions(2)",
                                 "SetAchievementDescription(ach.goal/First goal/null/Scored/null/0/10, 0)",
                                 "SetAchievementDescriptionImage(16x16, 0)",
                                 "SetAchievementDescription(ach.secret/null/null/null/null/1/0, 1)",
                                 "SetAchievementDescriptionImage(16x16, 1)"}));
    EXPECT_EQ(Step(), Lines{"TriggerAchievementDescriptionCallback()"});
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u) << "one trigger for the two images";

    gamecenter_record::Clear();
    gamekit::CurrentScenario().faults[gamekit::Kind::Descriptions] = gamekit::Fault::Error;
    GameCenter::GcAchievementDescription::LoadAchievementDescriptions();
    EXPECT_TRUE(Logged("Failed to load achievement descriptions "));
    EXPECT_EQ(Recorded(), Lines{});
    // After a failed load the clearing goes through the queue too, ahead of the trigger, so it
    // takes two steps. In the good load above it was recorded within the call, together with the
    // descriptions.
    EXPECT_EQ(Step(), Lines{"ClearAchievementDescriptions(0)"});
    EXPECT_EQ(Step(), Lines{"TriggerAchievementDescriptionCallback()"});
}

TEST_F(GameCenterBridge, DescriptionImagesThatFailStillCountTowardsTheOneTrigger)
{
    struct Case
    {
        const char* what;
        gamekit::Fault fault;
        Lines images;
    };
    // The two faults differ in what the scripts see: an error delivers no image, while a missing
    // image without an error still delivers the empty 76x76 one. Both must count as finished.
    const Case cases[] = {
        {"images failed: none reaches the scripts", gamekit::Fault::Error, {}},
        {"images absent without an error: each converted from nothing, the empty image",
         gamekit::Fault::Absent,
         {"SetAchievementDescriptionImage(76x76, 0)", "SetAchievementDescriptionImage(76x76, 1)"}},
    };
    for (const Case& c : cases)
    {
        Fresh(uikit::DeviceProfile());
        auto a = std::make_shared<GKAchievementDescription>();
        a->identifier = "ach.goal";
        auto b = std::make_shared<GKAchievementDescription>();
        b->identifier = "ach.save";
        gamekit::CurrentScenario().descriptions = {a, b};
        gamekit::CurrentScenario().faults[gamekit::Kind::DescriptionImage] = c.fault;
        gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;
        GameCenter::GcAchievementDescription::LoadAchievementDescriptions();
        ASSERT_EQ(gamekit::CompleteOnThreads(), 1u);
        // Drops the lines for the descriptions themselves, so that the comparison below covers the
        // images alone.
        gamecenter_record::Clear();
        ASSERT_EQ(gamekit::CompleteOnThreads({1, 0}), 2u);
        // A copy, because the cases are const and the reversal works in place. For the failed
        // images the list is empty and the reversal changes nothing.
        Lines expected = c.images;
        std::reverse(expected.begin(), expected.end()); // completed in the order 1, 0
        EXPECT_EQ(Recorded(), expected) << c.what;
        // The trigger waits until both images are accounted for, failed ones included. If a failed
        // image were not counted, the scripts would wait for this trigger for ever.
        EXPECT_EQ(Step(), Lines{"TriggerAchievementDescriptionCallback()"}) << c.what;
        EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u) << c.what;
    }
}

// ---- scores and leaderboards ---------------------------------------------------------------

class GameCenterScores : public GameCenterBridge
{
protected:
    void SetUp() override
    {
        // Must come first: it resets the scenario, and a board added before it would be lost.
        GameCenterBridge::SetUp();
        gamekit::BoardData board;
        gamekit::ScoreData top;
        top.playerID = "G:1";
        // This is 4294967297, whose upper and lower 32 bits are both 1. The cast comes before the
        // shift because shifting a plain 32-bit int by 32 is undefined.
        top.value = (int64_t(1) << 32) + 1;
        top.date = 1700000000.0;
        top.formattedValue = "4,294,967,297";
        top.rank = 1;
        board.scores = {top};
        // Starts as a copy of the top score, so the date stays 1700000000 and only the four fields
        // below differ.
        gamekit::ScoreData own = top;
        own.playerID = "G:1000";
        own.value = 5;
        own.formattedValue = "5";
        own.rank = 9;
        board.localPlayerScore = own;
        board.maxRange = 250;
        board.title = "Top keepers";
        gamekit::CurrentScenario().boards["board.goals"] = board;
    }
};

TEST_F(GameCenterScores, AScoreAbove32BitsArrivesInTwoHalvesAndAFailedLoadStillAnswersWithAnEmptyArray)
{
    // With inline completions the scores are answered within this call and do not pass through the
    // queue. The same holds for the failed load further down, which answers with an empty array.
    GameCenter::GcScore::LoadScores("board.goals");
    EXPECT_EQ(Recorded(), Lines{"ScoreLoaderCallbackWrapper([board.goals/1/1/1700000000/4,294,967,297/G:1/1])"});
    EXPECT_TRUE(Logged("Nr 0: G:1 - 4,294,967,297 - 1700000000"));
    EXPECT_EQ(gamekit::Requests().back().detail, "board.goals 2 0 1 1") << "all time, range 1 of length 1";

    gamecenter_record::Clear();
    gamekit::CurrentScenario().faults[gamekit::Kind::LoadScores] = gamekit::Fault::Error;
    GameCenter::GcScore::LoadScores("board.goals");
    EXPECT_EQ(Recorded(), Lines{"ScoreLoaderCallbackWrapper([])"});
    EXPECT_TRUE(Logged("Failed to load scores "));
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u);
}

TEST_F(GameCenterScores, ALeaderboardObjectGetsItsScoresOnlyThroughAOneParameterSetScores)
{
    struct Case
    {
        const char* what;
        bool twoParameters;
        Lines expected;
    };
    // The fields are board, lower half, upper half, date, text, player and rank. The player's own
    // score shows the order of the halves: 5 fits into the lower one, so it reads 5/0.
    const std::string score = "board.goals/1/1/1700000000/4,294,967,297/G:1/1";
    const std::string own = "board.goals/5/0/1700000000/5/G:1000/9";
    // The second list leaves out only the scores. The player's own score, the range and the title
    // must still reach an object whose "SetScores" does not fit.
    const Case cases[] = {
        {"one parameter",
         false,
         {"GcLeaderboard.SetScores([" + score + "])", "GcLeaderboard.SetLocalScore(" + own + ")",
          "GcLeaderboard.SetMaxRange(250)", "GcLeaderboard.SetTitle(Top keepers)"}},
        {"two parameters",
         true,
         {"TwoParameterBoard.SetLocalScore(" + own + ")", "TwoParameterBoard.SetMaxRange(250)",
          "TwoParameterBoard.SetTitle(Top keepers)"}},
    };
    for (const Case& c : cases)
    {
        gamecenter_record::Clear();
        // Both branches are cast to the common base, as the conditional needs one type for its two
        // results. The reference keeps the script object alive until the end of the case, past the
        // deletion of the bridge's board.
        brask::Ref<brask::Object> script =
            c.twoParameters ? static_cast<brask::Object*>(brask::NewObject<TwoParameterBoard>())
                            : static_cast<brask::Object*>(
                                  brask::NewObject<KestoEngine::SocialPlatforms::GameCenter::GcLeaderboard>());
        GameCenter::GcLeaderboard* board =
            GameCenter::GcLeaderboard::Create(reinterpret_cast<ScriptingObject*>(script.Get()));
        ASSERT_NE(board, nullptr);
        board->LoadScores("board.goals", 1, 10, 0, 1);
        EXPECT_EQ(Recorded(), c.expected) << c.what;
        // The answer is true in both cases: leaving out a "SetScores" that does not fit does not
        // make the load a failure. Only this answer goes through the queue; the setters were
        // called within LoadScores.
        EXPECT_EQ(Step(), Lines{"LeaderboardCallbackWrapper(true)"}) << c.what;
        EXPECT_FALSE(board->Loading());
        // The object from Create belongs to the caller, so each case frees its own.
        delete board;
    }
}

TEST_F(GameCenterScores, ALeaderboardObjectsFailedLoadLogsAndAnswersFalseWithoutTouchingTheObject)
{
    // The board itself is present in the scenario, so the false answer below comes from this fault
    // and not from an unknown name.
    gamekit::CurrentScenario().faults[gamekit::Kind::LoadScores] = gamekit::Fault::Error;
    brask::Ref<KestoEngine::SocialPlatforms::GameCenter::GcLeaderboard> script =
        brask::NewObject<KestoEngine::SocialPlatforms::GameCenter::GcLeaderboard>();
    GameCenter::GcLeaderboard* board =
        GameCenter::GcLeaderboard::Create(reinterpret_cast<ScriptingObject*>(script.Get()));
    ASSERT_NE(board, nullptr);
    board->LoadScores("board.goals", 1, 10, 0, 1);
    EXPECT_TRUE(Logged("Failed to load scores "));
    EXPECT_EQ(Recorded(), Lines{}) << "no scores, range or title, and no plain scores' answer";
    EXPECT_EQ(Step(), Lines{"LeaderboardCallbackWrapper(false)"});
    EXPECT_EQ(GameCenter::QueuedCallbacksForTests(), 0u);
    delete board;
}

TEST_F(GameCenterScores, ScoreReportsAndResetsAnswerThroughTheQueue)
{
    GameCenter::GcScore::ReportScore(42, "board.goals");
    EXPECT_EQ(Step(), Lines{"ScoreCallbackWrapper(true)"});
    // The fault stays set to the end of the test but concerns score reports alone, so the
    // achievement reset below still answers true.
    gamekit::CurrentScenario().faults[gamekit::Kind::ReportScore] = gamekit::Fault::Error;
    GameCenter::GcScore::ReportScore(43, "board.goals");
    EXPECT_EQ(Step(), Lines{"ScoreCallbackWrapper(false)"});
    GameCenter::GcAchievement::ResetAllAchievements();
    EXPECT_EQ(Step(), Lines{"TriggerResetAchievementCallback(true)"});
}

// ---- screens -------------------------------------------------------------------------------

TEST_F(GameCenterBridge, WithoutTheShellsRootControllerTheScreensShowNothing)
{
    // The controller is a global that the fixture's TearDown does not touch. Resetting it here
    // keeps this test independent of whichever test ran before.
    g_RootController.reset();
    GameCenter::GcAchievement::ShowAchievementsUI();
    GameCenter::GcLeaderboard::ShowLeaderboardUI("board.goals", 1);
    EXPECT_EQ(gamekit::PresentedScreen(), nullptr);
}

TEST_F(GameCenterBridge, TheScreensShowOverTheRootControllerAndGoWhenThePlayerFinishesThem)
{
    g_RootController = std::make_shared<UIViewController>();
    GameCenter::GcAchievement::ShowAchievementsUI();
    // The cast gives null both when nothing is shown and when another kind of screen is shown, so
    // the one check below covers both.
    auto* achievements = dynamic_cast<GKAchievementViewController*>(gamekit::PresentedScreen());
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements->presentingViewController(), g_RootController.get());
    gamekit::FinishScreen();
    EXPECT_EQ(gamekit::PresentedScreen(), nullptr);
    EXPECT_EQ(g_RootController->presentedViewController(), nullptr);

    GameCenter::GcLeaderboard::ShowLeaderboardUI("board.goals", 1);
    auto* board = dynamic_cast<GKLeaderboardViewController*>(gamekit::PresentedScreen());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->category, std::optional<std::string>("board.goals"));
    EXPECT_EQ(board->timeScope, 1);
    gamekit::FinishScreen();
    EXPECT_EQ(g_RootController->presentedViewController(), nullptr);
    // The form without arguments leaves the category unset, which is not the same as passing an
    // empty one.
    GameCenter::GcLeaderboard::ShowLeaderboardUI();
    // Fetched again because the earlier pointer belongs to the screen that was just finished.
    board = dynamic_cast<GKLeaderboardViewController*>(gamekit::PresentedScreen());
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->category.has_value()) << "no category: the screen's own";
    gamekit::FinishScreen();
    // TearDown leaves this global alone, so the test has to drop the controller itself, after the
    // last screen is finished.
    g_RootController.reset();
}
} // namespace
} // namespace gamecentertest
