// Game Center in the running player (probe scene, virtual clock), the GameKit stand-in completing
// on threads of its own and the platform's answer methods recorded: the player's loop step is
// the bridge's queue; a test behaviour's sign-in is answered at the first loop step after the
// photo completed, never inside the request, with the stand-in's name and id and no thread left
// attached; friends of three and users of two asked in one pass end in two later passes, one
// each, in the order they were queued; a failed descriptions load logs its line, then clears to
// zero and triggers in two consecutive passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Acceptance/GameCenterEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
namespace ga = gamecenteraccept;
using Lines = std::vector<std::string>;

class GameCenterInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = accept::LaunchPlayer();
        if (!s_Launched)
            return;
        ga::PrepareScenario();
        ga::AddProbe();
        s_Launched = accept::RunPasses(2);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ga::ClearReceived();
    }
    // Makes the request in the next pass; answers that pass.
    static int AskNow(ga::Request request)
    {
        ga::Ask(request);
        EXPECT_TRUE(accept::RunPasses(1));
        return ga::PassOfRequest();
    }
    // The calls that came through the queue (on the main thread), with their passes.
    static std::vector<ga::Received> Queued()
    {
        std::vector<ga::Received> queued;
        for (const ga::Received& r : ga::ReceivedCalls())
            if (r.onMainThread)
                queued.push_back(r);
        return queued;
    }
    static void ExpectImmediateCallsAttachedOffTheMainThread()
    {
        for (const ga::Received& r : ga::ReceivedCalls())
        {
            if (!r.onMainThread)
            {
                EXPECT_TRUE(r.attached) << r.line << " ran on a thread not attached";
            }
        }
    }
    // The friends' case needs a signed-in player, whichever case ran first.
    static void SignInIfNeeded()
    {
        if (ga::SignedIn())
            return;
        AskNow(ga::Request::Authenticate);
        ga::CompleteOnThreads();
        ASSERT_TRUE(accept::RunPasses(2));
        ASSERT_TRUE(ga::SignedIn());
        ga::ClearReceived();
    }
    static inline bool s_Launched = false;
};

TEST_F(GameCenterInThePlayer, ASignInIsAnsweredAtTheFirstLoopStepAfterThePhotoWithTheStandInsPlayer)
{
    EXPECT_TRUE(ga::LoopStepIsTheBridgesQueue());
    ga::SignOut(); // whichever case ran first
    const int requestPass = AskNow(ga::Request::Authenticate);
    ASSERT_GT(requestPass, 0);
    EXPECT_TRUE(ga::ReceivedCalls().empty()) << "nothing inside the request";
    ASSERT_EQ(ga::HeldCompletions(), 1u);
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_TRUE(ga::ReceivedCalls().empty()) << "nothing before the platform answered";

    ga::CompleteOnThreads(); // the sign-in, then the photo
    const int photoPass = accept::PassCount();
    EXPECT_TRUE(ga::ReceivedCalls().empty());
    ASSERT_TRUE(accept::RunPasses(2));
    const std::vector<ga::Received> calls = ga::ReceivedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].line, "AuthenticateCallbackWrapper(1)");
    EXPECT_EQ(calls[0].pass, photoPass + 1);
    EXPECT_TRUE(calls[0].onMainThread);
    EXPECT_EQ(ga::UserName(), "Kesto Keeper");
    EXPECT_EQ(ga::UserID(), "G:1000");
    EXPECT_EQ(ga::AttachedThreads(), 0);
}

TEST_F(GameCenterInThePlayer, TheStartUpFindsTheRecordsTypes)
{
    for (const std::string& line : accept::JournalLines())
        EXPECT_EQ(line.find("Unable to find type [KestoEngine.dll]KestoEngine.SocialPlatforms.GameCenter."),
                  std::string::npos)
            << line;
}

TEST_F(GameCenterInThePlayer, FriendsAndUsersAskedInOnePassEndInTwoLaterPassesOneEach)
{
    ASSERT_NO_FATAL_FAILURE(SignInIfNeeded());
    const int requestPass = AskNow(ga::Request::FriendsThenUsers);
    ga::CompleteOnThreads();
    const int completedPass = accept::PassCount();
    EXPECT_EQ(completedPass, requestPass);
    ASSERT_TRUE(accept::RunPasses(4));

    Lines immediate;
    for (const ga::Received& r : ga::ReceivedCalls())
        if (!r.onMainThread)
            immediate.push_back(r.line);
    for (const char* line :
         {"ClearFriends(3)", "SetFriends(Anna/G:11/1/null, 0)", "SetFriends(Cleo/G:13/1/null, 2)", "ClearUsers(2)",
          "SetUser(Emil/G:22/0/null, 1)", "SetFriendImage(8x8, 1)", "SetUserImage(8x8, 0)"})
        EXPECT_NE(std::find(immediate.begin(), immediate.end(), line), immediate.end()) << line;
    EXPECT_EQ(immediate.size(), 1u + 3u + 3u + 1u + 2u + 2u);
    ExpectImmediateCallsAttachedOffTheMainThread();

    // The users' photos came in before the friends' (the friends' list went first), so the
    // users' end was queued first.
    const std::vector<ga::Received> queued = Queued();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].line, "TriggerUsersCallbackWrapper()");
    EXPECT_EQ(queued[1].line, "TriggerFriendsCallbackWrapper(1)");
    EXPECT_EQ(queued[0].pass, completedPass + 1);
    EXPECT_EQ(queued[1].pass, completedPass + 2);
    EXPECT_EQ(ga::AttachedThreads(), 0);
}

TEST_F(GameCenterInThePlayer, AFailedDescriptionsLoadLogsThenClearsToZeroAndTriggersInTwoConsecutivePasses)
{
    ga::FailDescriptions();
    AskNow(ga::Request::Descriptions);
    ga::CompleteOnThreads();
    const int completedPass = accept::PassCount();
    bool logged = false;
    for (const std::string& line : ga::PlatformLog())
        logged = logged || line.rfind("Failed to load achievement descriptions ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(ga::ReceivedCalls().empty());
    ASSERT_TRUE(accept::RunPasses(3));
    const std::vector<ga::Received> queued = Queued();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].line, "ClearAchievementDescriptions(0)");
    EXPECT_EQ(queued[1].line, "TriggerAchievementDescriptionCallback()");
    EXPECT_EQ(queued[0].pass, completedPass + 1);
    EXPECT_EQ(queued[1].pass, completedPass + 2);
}
} // namespace
