// The replies of the player's state delivered by NetworkManager's own dispatch: the login answer
// fills the holders and its follow-up requests go out through ReqSendMsg (the sponsor list at
// once, the team ratings one frame later), and what replies ask of screens waits for them.
#include <gtest/gtest.h>
#include <gc.h>

#include <cstring>
#include <set>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/login/QelDovraManager.h"
#include "game/core/Cipher.h"
#include "game/network/NetworkManager.h"
#include "game/player/CharChainManager.h"
#include "game/player/PlayerState.h"
#include "game/player/RecallManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/player/TeamFormation.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h"
#include "game/shop/ShopState.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "tests/Support/LevelLoads.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/game/network/OpenStreamWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using namespace network_test;
using game::MSG_COMMAND;
using game::NetworkManager;

// A main menu that keeps the notices the display reply gave it.
class DisplayLobby : public game::LobbyScreen
{
public:
    // The test also calls this directly, with "earlier" and "before", ahead of each delivery. A
    // reply that leaves the bubble alone can then be told from one that writes an empty notice.
    void OnRecvDisplay(const std::string& n, const std::string& w) override
    {
        notice = n;
        news = w;
    }
    std::string notice, news;
};

// Fixture in which replies come in through Deliver and requests are read back with Sent. The
// manager under test is the real one, started; only its client and stream are replaced, both by
// the same OpenStream, so nothing has to answer at the other end.
class PlayerRepliesTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        network_test::SetUpConnectionSuite();
        testsupport::RecordLevelLoads();
    }
    void SetUp() override
    {
        // The order matters: the singletons are emptied before get_Instance, so the manager does
        // not start on state from an earlier test, and the frame source is in place before Start.
        // Its clock always reads 0.0; only g_Frame moves, and only when NextFrame raises it.
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        ResetState();
        g_Frame = 0;
        SetDelayedCallTimeSource(&kFrames);
        manager = NetworkManager::get_Instance();
        manager->Start();
        // The fixture's own reference holds the stream for the whole test, including after a reply
        // has made the manager drop its connection. That lets a test hand the same stream back to
        // it.
        stream = brask::NewObject<OpenStream>();
        manager->m_TcpClient = stream.Get();
        manager->m_NetworkStream = stream.Get();
    }
    void TearDown() override
    {
        // State is reset while the log is still captured, so lines written during the reset do not
        // reach the test output. The delayed calls are then cleared and the time source removed
        // before the collection, and the finalizers run last, so that objects this collection
        // found unreachable are finalized here and not in the middle of a later test.
        ResetState();
        quiet.reset();
        ScriptApiTest::TearDown();
        GetDelayedCallManager().ClearAll();
        SetDelayedCallTimeSource(nullptr);
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    // Runs both before and after each test, so a test neither inherits state nor leaves any to a
    // suite that runs after it in the same program. The captured log lines are static as well and
    // are emptied here.
    static void ResetState()
    {
        network_test::ResetConnectionSingletons();
        NetworkManager::ResetForTests();
        LogCapture::Lines().clear();
        player_world::Reset();
        game::ShopState::ResetForTests();
        game::ResetScreenServicesForTests();
    }

    // The frames as one read: copied to the receive buffer and dispatched.
    void Deliver(const std::vector<std::vector<uint8_t>>& frames)
    {
        // Several frames are joined end to end, so one ProcMsgs call has to find each frame's
        // boundary itself, as it would when one read brings more than one message.
        std::vector<uint8_t> bytes;
        for (const std::vector<uint8_t>& f : frames)
            bytes.insert(bytes.end(), f.begin(), f.end());
        // The check guards the copy below, since the receive buffer has a fixed length. ASSERT in
        // a helper returns from the helper only: on failure nothing is dispatched, but the calling
        // test goes on and its later expectations fail too.
        ASSERT_LE(bytes.size(), manager->RecvBuf()->Length());
        std::memcpy(manager->RecvBuf()->Data(), bytes.data(), bytes.size());
        // The buffer is not wiped between deliveries, so bytes of an earlier, longer one may still
        // lie behind these. The count passed here is what marks the end of the new data.
        manager->ProcMsgs(static_cast<int32_t>(bytes.size()));
    }
    // The requests sent so far, each waiting behind its ping.
    std::vector<MSG_COMMAND> Sent()
    {
        // Reading does not take the requests out of the waiting map. They add up over a test, so
        // expectations list everything sent since the start unless the test clears m_WaitPingMsgs
        // itself.
        std::vector<MSG_COMMAND> sent;
        manager->m_WaitPingMsgs->ForEach(
            [&](int64_t, const brask::Ref<game::NetMessage>& msg) { sent.push_back(msg->msgBase.msg); });
        return sent;
    }
    // One pass of the player loop's coroutine steps.
    static void NextFrame()
    {
        // The frame number has to rise before the updates: a coroutine that yielded in frame n is
        // due only once the count reads n + 1. Without the increment both passes would see the
        // same frame and the coroutine would stay waiting.
        ++g_Frame;
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    }

    // While this is set, log output goes to LogCapture::Lines, where the tests look for it.
    std::unique_ptr<LogCapture> quiet;
    brask::Ref<OpenStream> stream;
    // Not owned: the singleton is fetched anew in each SetUp, after ResetState has dropped the
    // previous one.
    NetworkManager* manager = nullptr;
};
} // namespace

TEST_F(PlayerRepliesTest, TheLoginAnswerFillsTheHoldersAndSendsItsFollowUps)
{
    // Colosseum information from before the login no longer holds.
    game::ColosseumManager::Instance().IsSetInfo = true;
    // All the login frames go in as one read, so the holders are filled in the frames' own order
    // and the follow-ups are asked for within the same call.
    Deliver(LoginAnswerReplies());
    EXPECT_FALSE(game::ColosseumManager::Instance().IsSetInfo);
    game::PlayerState& player = game::PlayerState::Instance();
    ASSERT_EQ(player.inventory.Cards().size(), 3u);
    EXPECT_EQ(player.inventory.GetCard(100)->PlusCnt()[0], 30);
    EXPECT_EQ(player.inventory.GetCard(101)->Clover(), 99);
    EXPECT_EQ(player.teams.MainTeamIdx(), 2);
    // Card 102 is expected in two places, as the support card of formation 5 and in the main CT
    // manager slot. Both are compared by handle.
    EXPECT_EQ(player.teams.GetFormation(5)->get_PVPSupportHandle(), 102);
    EXPECT_EQ(game::HandleOf(player.managers.GetSlot(game::eChPosition::CT, game::eManagerType::MAIN)->SlotCard), 102);
    EXPECT_EQ(player.matches.NormalMatches().size(), 4u);
    ASSERT_EQ(game::ShopState::Instance().missions.chainMissions.size(), 2u);
    EXPECT_EQ(game::ShopState::Instance().missions.chainMissions[0].mission_id, 502);

    // The achievement list asks for the sponsors at once; the ratings wait one frame, then go
    // out once.
    EXPECT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_SPONSOR_LIST});
    NextFrame();
    EXPECT_EQ(Sent(), (std::vector<MSG_COMMAND>{MSG_COMMAND::CS_SPONSOR_LIST, MSG_COMMAND::CS_TEAM_ABILITY}));
    // A second frame shows that the delayed request does not repeat. Sent keeps old entries, so a
    // repeat would appear as a third one.
    NextFrame();
    EXPECT_EQ(Sent(), (std::vector<MSG_COMMAND>{MSG_COMMAND::CS_SPONSOR_LIST, MSG_COMMAND::CS_TEAM_ABILITY}));
}

// The account's refill timers run in the engine's fixed step once the account has arrived: the
// login answer's stamina 55/60, BP 45/50 and Globes 0 with remainders of 0 are due at once.
TEST_F(PlayerRepliesTest, TheAccountsRefillTimersRunInTheEnginesFixedStep)
{
    Deliver(LoginAnswerReplies());
    game::PlayerAssetManager& assets = game::PlayerAssetManager::get_Instance();
    ASSERT_EQ(assets.get_ST(), 55);
    // The account must have its own object in the scene by now: the step below calls nothing on
    // the account directly and reaches it only through the behaviour manager.
    ASSERT_NE(KestoEngine::GameObject::Find(Str("PlayerAssetManager")), nullptr);
    // One step gives one point to each of the three: 55 becomes 56, 45 becomes 46 and 0 becomes 1.
    // A timer that fired twice, or not at all, would miss its number.
    GetFixedBehaviourManager().Update();
    EXPECT_EQ(assets.get_ST(), 56);
    EXPECT_EQ(assets.get_BP(), 46);
    EXPECT_EQ(assets.get_Globe(), 1);
    // The next point runs a whole period, less the moment the step came late.
    EXPECT_LE(assets.nST_RemainRefill_Time, game::PlayerAssetManager::c_nSTRefillTime);
    // The remainder depends on how much time really passed, so a band is checked and not an exact
    // value: at most the full period, and more than the period less 60000.
    EXPECT_GT(assets.nST_RemainRefill_Time, game::PlayerAssetManager::c_nSTRefillTime - 60000);
}

TEST_F(PlayerRepliesTest, BoxesAndScreenCallsNoScreenTakesAreLogged)
{
    game::LobbyScreen menu;
    // The static instance points at a local object, so it has to be set back to null before the
    // test returns. That happens further down, where the case without a menu begins.
    game::LobbyScreen::set_Instance(&menu);
    FrameBuilder skillFail(29);
    skillFail.I64(100).I32(7).I32(42);
    FrameBuilder chainFail(63);
    chainFail.I32(501).U8(2);
    FrameBuilder money(24);
    // The first number is the gold, read back as 500 below; the second is not checked here.
    money.I64(500).I64(7);
    FrameBuilder stamina(30);
    // Of these six numbers the test checks the third, 11, which becomes the current stamina.
    stamina.I32(50).I32(20).I32(11).I32(3).I32(4000).I32(9000);
    Deliver({skillFail.Finish(), chainFail.Finish(), money.Finish(), stamina.Finish()});

    // No scene's boxes and a lobby that takes no call: what the replies asked is logged.
    const std::vector<game::ReplyOutcomes::Box> boxes = screencalls::UnshownBoxes();
    // Four frames went in but only the two failures open a box, and the boxes come in the order of
    // their frames. The count is asserted because the lines below index into the list.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "ui_n_sc_fail_skill");
    EXPECT_EQ(boxes[0].text, "ui_n_error_skill_unknown");
    EXPECT_EQ(boxes[1].text, "error_0004");
    EXPECT_EQ(screencalls::UntakenCalls(), std::vector<std::string>{"TopUserInfo.DestroyIncUserInfo"});
    EXPECT_EQ(game::PlayerState::Instance().assets.get_Gold(), 500);
    EXPECT_EQ(game::PlayerState::Instance().assets.get_ST(), 11);

    // Without the main menu an achievement's failure shows nothing.
    game::LobbyScreen::set_Instance(nullptr);
    // The boxes logged by the first delivery are cleared away, so that the empty list below speaks
    // for the second delivery alone.
    LogCapture::Lines().clear();
    Deliver({chainFail.Finish()});
    EXPECT_TRUE(screencalls::UnshownBoxes().empty());
}

TEST_F(PlayerRepliesTest, TheTutorialResetNoticeAndPlatformRepliesReachTheirScreensAndSession)
{
    FrameBuilder display(171);
    // The two leading sizes, 8 and 5, split the tail. "Hello" is padded to its 8 bytes, so the
    // news starts at offset 8, and "News!" fills its 5 bytes with no terminator; the reader must
    // stop by size and not look for a zero.
    display.I32(8).I32(5).U8(7).Text("Hello", 8).Raw("News!", 5);
    FrameBuilder newsOnly(171);
    // With a notice size of 0 the news begins at offset 0 of the tail.
    newsOnly.I32(0).I32(6).U8(7).Text("Today", 6);
    FrameBuilder pastFrame(171);
    // The sizes claim 4 + 100 bytes while the tail holds 4. The reply must then be refused as a
    // whole: even the notice, which would fit, is not shown.
    pastFrame.I32(4).I32(100).U8(7).Text("Late", 4);
    FrameBuilder reset(194);
    reset.I32(0);
    FrameBuilder gameServiceEvent(1001);
    gameServiceEvent.I32(3).I32(9);
    FrameBuilder questDone(1003);
    questDone.I32(7);
    FrameBuilder clearedAchievement(60);
    // The id is that of the achievement each case below holds, so the frame would have something
    // to change if the reply acted on it.
    clearedAchievement.I32(501).U8(2).I32(9);

    // One delivery and all that may change through it. Every case checks every field, so a reply
    // that touches something outside its own purpose fails as well.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> frame;
        bool mainMenuOpen;
        std::string notice, news; // the bubble's texts afterwards
        // Stands for two things that must agree afterwards: the connection and the formal login.
        bool sessionKept;
        std::vector<std::string> levels; // the levels loaded
        const char* logLine;             // a line the reply logs, or null
    };
    const Case cases[] = {
        {"the notice and news go to the bubble", display.Finish(), true, "Hello", "News!", true, {}, nullptr},
        {"no notice: the news from the tail's start", newsOnly.Finish(), true, "", "Today", true, {}, nullptr},
        {"no main menu: the bubble is not touched", display.Finish(), false, "earlier", "before", true, {}, nullptr},
        {"sizes past the frame keep the texts",
         pastFrame.Finish(),
         true,
         "earlier",
         "before",
         true,
         {},
         "run past its frame"},
        {"the tutorial reset loads the login scene and forgets the session",
         reset.Finish(),
         true,
         "earlier",
         "before",
         false,
         {"loading"},
         nullptr},
        {"a game-service event does nothing here",
         gameServiceEvent.Finish(),
         true,
         "earlier",
         "before",
         true,
         {},
         nullptr},
        {"a quest completion is logged",
         questDone.Finish(),
         true,
         "earlier",
         "before",
         true,
         {},
         "SC_GC_Complete result - 7"},
        {"a cleared achievement changes no achievement",
         clearedAchievement.Finish(),
         true,
         "earlier",
         "before",
         true,
         {},
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A logged-in session and a held achievement, as the reply finds them.
        manager->m_TcpClient = stream.Get();
        // Set up again for every case because the tutorial reset drops both the connection and the
        // formal login. Without this the cases after it would start logged out and fail for a
        // reason that is not their own.
        manager->m_NetworkStream = stream.Get();
        manager->set_IsFormalLogined(true);
        game::services::ResetForTests();
        game::LoadSceneManager::ResetForTests();
        testsupport::LevelLoads().clear();
        LogCapture::Lines().clear();
        game::MissionState& missions = game::ShopState::Instance().missions;
        // The list is replaced by a single achievement. Its value of 3 differs from the 2 and the
        // 9 in the cleared-achievement frame, so either number written over it would be noticed.
        missions.chainMissions.assign(1, game::BasicChainMission());
        missions.chainMissions[0].mission_id = 501;
        missions.chainMissions[0].val = 3;
        DisplayLobby menu;
        // Known texts to begin with: where the reply must not touch the bubble, exactly these have
        // to be found again.
        menu.OnRecvDisplay("earlier", "before");
        // The menu object exists in every case, and only its registration varies. With no main
        // menu open its texts can still be read, to show that nothing reached it.
        game::LobbyScreen::set_Instance(c.mainMenuOpen ? &menu : nullptr);

        Deliver({c.frame});

        EXPECT_EQ(menu.notice, c.notice);
        EXPECT_EQ(menu.news, c.news);
        EXPECT_EQ(manager->IsConnected(), c.sessionKept);
        EXPECT_EQ(manager->get_IsFormalLogined(), c.sessionKept);
        EXPECT_EQ(testsupport::LevelLoadNames(), c.levels);
        if (!c.levels.empty())
        {
            // The level that is loaded is the "loading" one; the scene to go to after it is kept
            // apart, in the load manager. Both are checked, since the level name alone does not
            // tell where the player ends up.
            EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::LOGIN);
        }
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.logLine)) << LogCapture::All();
        }
        ASSERT_EQ(missions.chainMissions.size(), 1u);
        EXPECT_EQ(missions.chainMissions[0].status, 0);
        EXPECT_EQ(missions.chainMissions[0].val, 3);
        // The menu is local to this pass of the loop, so the pointer to it is cleared before it
        // goes.
        game::LobbyScreen::set_Instance(nullptr);
    }
}

// The formation screen's automatic filling over twenty held cards, then its save through the
// game connection, which installed itself as the player's state's link when it woke.
TEST_F(PlayerRepliesTest, AnAutomaticLineUpKeepsTheCostLimitAndIsSavedAsOneUpdate)
{
    // Twenty cards: four character numbers appear twice, costs 2 to 9, each card playing one or
    // two of the ten field slots.
    const char* experts[] = {"LWF", "ST", "RWF", "LM", "CM", "RM", "LB", "CB", "RB", "GK"};
    std::vector<player_world::CharSpec> specs;
    for (int32_t i = 0; i < 20; ++i)
    {
        const int32_t id = 3000 + i;
        const int32_t number = i < 16 ? id : 3000 + (i - 16) * 3; // 3016-3019 repeat 3000, 3003, ...
        // The cost is 2 + (i * 7) % 8, which gives 2, 9, 8, 7, 6, 5, 4, 3 for i = 0 to 7 and then
        // repeats, so costs and positions do not move in step. The second position index is i * 3:
        // for i = 1 the card plays ST and LM, while for i = 0, 5, 10 and 15 both indices meet and
        // the card has one position only.
        specs.push_back({id,
                         number,
                         2 + (i * 7) % 8,
                         100 - i,
                         "FW",
                         {experts[i % 10], experts[(i * 3) % 10]},
                         0,
                         "fire",
                         0,
                         "Ch_MinPOW=\"100\" Ch_MaxPOW=\"300\" Ch_MinTEC=\"90\" Ch_MaxTEC=\"200\" "
                         "Ch_MinPHY=\"80\" Ch_MaxPHY=\"200\" Ch_MinSPD=\"70\" Ch_MaxSPD=\"200\" Ch_Growtype=\"1\""});
    }
    player_world::SetCharacters(specs);
    player_world::SetFieldPositions();
    for (int32_t i = 0; i < 20; ++i)
        player_world::Hold(500 + i, 3000 + i);
    game::PlayerState& player = game::PlayerState::Instance();
    // The twenty cards cost 114 together, so a limit of 30 forces the line-up to choose; with a
    // high limit the cost check below would prove nothing.
    player.assets.AssetInfo().Cost = 30;

    game::TeamFormation* team = player.teams.GetFormation(1);
    team->AutoDeploy();
    EXPECT_LE(team->CalcCurCost(), 30);
    EXPECT_GT(team->GetValidCardsCount(), 3);
    // A set drops repeats while the counter does not. Were both cards of one character placed, say
    // those of 3000 and 3016, the set would end up smaller than the count.
    std::set<int32_t> numbers;
    int32_t placed = 0;
    for (game::eChPosition pos : game::TeamFormation::m_Positions)
        for (game::InvenCardRef card : *team->GetLineInfo(pos))
            if (card != nullptr)
            {
                ++placed;
                numbers.insert(game::CharInfoOf(card)->get_Ch_Number());
            }
    EXPECT_EQ(numbers.size(), static_cast<size_t>(placed));

    // Not activated: nothing is sent.
    manager->set_IsActivated(false);
    // The same save is made twice, and only the activation flag differs between them, so the empty
    // list here is due to that flag.
    player.teams.Save({1});
    EXPECT_TRUE(Sent().empty());

    manager->set_IsActivated(true);
    player.teams.Save({1});
    ASSERT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_UPDATE_TEAM});
    // The cast below relies on the assertion just above: exactly one request is waiting and it is
    // a team update. With another message in the map it would be a wrong cast.
    game::CS_UpdateTeam* msg = nullptr;
    manager->m_WaitPingMsgs->ForEach(
        [&](int64_t, const brask::Ref<game::NetMessage>& m) { msg = static_cast<game::CS_UpdateTeam*>(m.Get()); });
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(game::CNetConverter::ObjectToByteArray(msg)->Length(), 100u);
    // Formation 1 of the player's teams travels as id 0.
    EXPECT_EQ(msg->updated_team.iTeamId, 0);
    // The message holds the field players line by line, forwards first, three to a line: forwards
    // at 0 to 2, midfielders at 3 to 5, defenders at 6 to 8. The middle midfielder, for example,
    // is at 4. Index 9 is left for the goalkeeper, checked after the loop.
    int32_t k = 0;
    for (game::eChPosition pos : {game::eChPosition::FW, game::eChPosition::MF, game::eChPosition::DF})
        for (int idx = 0; idx < 3; ++idx)
        {
            SCOPED_TRACE(k);
            EXPECT_EQ(msg->updated_team.iCardHandle[k++], game::HandleOf(team->GetCard(pos, idx)));
        }
    EXPECT_EQ(msg->updated_team.iCardHandle[9], team->get_GkHandle());
    EXPECT_EQ(msg->updated_team.iAceIndex, game::TeamFormation::ToServerIdxFromFormationPosIdx(
                                               team->get_AcePosition(), team->get_AceFormationIdx()));
    // Checked first so that the comparison after it cannot pass with zero on both sides.
    EXPECT_GT(msg->ability, 0);
    EXPECT_EQ(msg->ability, team->CalcTeamCapacity());
}

namespace
{
// A lobby that notes what the club and memo replies ask of it.
class ClubLobby : public game::LobbyScreen
{
public:
    struct Popup : game::ProfileMemoScreen
    {
        int memoUpdates = 0;
        void MemoUpdate() override { ++memoUpdates; }
    };
    // A count and not a flag, so a test can tell one call per reply from several.
    void SetClubEmblem() override { ++emblems; }
    // The popup object always exists, but the reply gets null while popupOpen is false. Its
    // counter can therefore be read even when the reply could not reach it.
    game::ProfileMemoScreen* get_ProfileInfoPopup() override { return popupOpen ? &popup : nullptr; }
    int emblems = 0;
    bool popupOpen = false;
    Popup popup;
};

// The per-user key of the story mode played last, for the account of the login frames (4242).
brask::String* LastPlayStoryModeKey()
{
    // Sets the account as a side effect, because the key is built for the user who is current.
    // Called before the login answer has arrived, it would otherwise name a different key from the
    // one read afterwards.
    game::services::SetUserHandle(4242);
    return game::OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New("LastPlayStoryMode"));
}

// Unlike the function above, this one leaves the user handle as it is, so calls give the same key
// only while the account does not change.
brask::String* ClubRankKey()
{
    return game::OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New("SaveClubRank"));
}
} // namespace

TEST_F(PlayerRepliesTest, TheLoginAnswerKeepsTheLeagueResultsByStoryModeAndAsksForTheClubAgain)
{
    // Stored before the delivery because the login answer reads it; the 2 comes back as HELL
    // below.
    KestoEngine::PlayerPrefs::SetInt(LastPlayStoryModeKey(), 2);
    game::PlayerState& player = game::PlayerState::Instance();
    // Set to true so that the answer has something to undo: it must put the membership back to not
    // known, even though the frame carries a club id.
    player.clubs.set_IsMyClubExist(true);
    Deliver({AllBasicDataFrame(1, 7, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})});

    const game::MatchManager& matches = player.matches;
    // The twelve numbers fall into groups of four, one for each story mode: the player's result,
    // then three rivals. Mode 1 takes 5 for the player and 6, 7 and 8 for the rivals.
    const int32_t players[] = {1, 5, 9};
    for (int mode = 0; mode < 3; ++mode)
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(matches.PlayerStoryModeLeagueResult[mode], players[mode]);
        for (int rival = 0; rival < 3; ++rival)
            EXPECT_EQ(matches.RivalTeamLeagueResult[mode][rival], players[mode] + 1 + rival);
    }
    EXPECT_EQ(matches.CurrentMode, game::eSTORYMODE::HELL);
    // Not known until the club reply: asked for once.
    EXPECT_FALSE(player.clubs.get_IsMyClubExist());
    EXPECT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_CLUB_MEM_CLUBINFO});

    // Without a club id nothing is asked for; a stored mode outside the three shows NORMAL.
    KestoEngine::PlayerPrefs::SetInt(LastPlayStoryModeKey(), 7);
    // The club request of the first answer would still be waiting, so it is removed before the
    // second answer is judged.
    manager->m_WaitPingMsgs->Clear();
    Deliver({AllBasicDataFrame(1, 0, {})});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(player.matches.CurrentMode, game::eSTORYMODE::NORMAL);
}

TEST_F(PlayerRepliesTest, TheClubReplySetsTheMembershipAndWithoutAClubResetsTheSavedRank)
{
    ClubLobby lobby;
    game::LobbyScreen::set_Instance(&lobby);
    // A rank other than 0 is saved first, to tell the two replies apart: one with a club leaves
    // the 3 alone, one without a club resets it.
    KestoEngine::PlayerPrefs::SetInt(ClubRankKey(), 3);
    game::ClubManager& clubs = *game::ClubManager::get_Instance();

    Deliver({ClubInfoFrame(7)});
    EXPECT_TRUE(clubs.get_IsMyClubExist());
    EXPECT_EQ(clubs.get_MyClub()->m_Club.club_sid, 7);
    EXPECT_EQ(std::string(clubs.get_MyClub()->m_Club.club_name.View()), "Kesto FC");
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(ClubRankKey(), -1), 3);
    EXPECT_EQ(lobby.emblems, 1);

    Deliver({ClubInfoFrame(0)});
    EXPECT_FALSE(clubs.get_IsMyClubExist());
    // The default of -1 separates a rank saved as 0 from a key that was removed: the reply has to
    // write the zero.
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(ClubRankKey(), -1), 0);
    EXPECT_EQ(lobby.emblems, 2);

    // Outside the lobby the state is written all the same.
    game::LobbyScreen::set_Instance(nullptr);
    Deliver({ClubInfoFrame(9)});
    EXPECT_TRUE(clubs.get_IsMyClubExist());
    // The lobby object is still alive but no longer registered, so its count stays at 2 although
    // the club state changed.
    EXPECT_EQ(lobby.emblems, 2);
}

TEST_F(PlayerRepliesTest, FriendPointGlobeAndMemoRepliesReachTheirHoldersAndPopup)
{
    game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
    FrameBuilder buddy(141);
    // The value does not fit in 32 bits, so a friend point total cut to an int32 anywhere on the
    // way would not come back equal.
    buddy.I64(1234567890123LL);
    FrameBuilder globe(227);
    globe.I32(9).I32(60000);
    Deliver({buddy.Finish(), globe.Finish()});
    EXPECT_EQ(assets.get_FP(), 1234567890123LL);
    EXPECT_EQ(assets.get_Globe(), 4);
    EXPECT_EQ(assets.nGlobe_RemainRefill_Time, 60000);

    struct Case
    {
        const char* name;
        int32_t result;
        bool lobby, popupOpen;
        int memoUpdates;
    };
    // The popup is refreshed only when all three hold: result 0, a lobby, and an open popup. Each
    // of the other cases takes away one of them, and the two without a screen to reach must also
    // pass through a null without failing.
    const Case cases[] = {
        {"saved, popup open", 0, true, true, 1},
        {"refused", 3, true, true, 0},
        {"popup not loaded", 0, true, false, 0},
        {"no lobby", 0, false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClubLobby lobby;
        lobby.popupOpen = c.popupOpen;
        game::LobbyScreen::set_Instance(c.lobby ? &lobby : nullptr);
        FrameBuilder memo(154);
        memo.I64(77).I32(c.result);
        Deliver({memo.Finish()});
        EXPECT_EQ(lobby.popup.memoUpdates, c.memoUpdates);
        game::LobbyScreen::set_Instance(nullptr);
    }
}

TEST_F(PlayerRepliesTest, TheManagerInfoRequestGoesOutAsItsSixBytes)
{
    manager->ReqManagerInfo();
    ASSERT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_MANAGER_INFO});
    // A plain pointer into the waiting map: the message is kept by its entry there, and nothing
    // below removes it.
    game::NetMessage* msg = nullptr;
    manager->m_WaitPingMsgs->ForEach([&](int64_t, const brask::Ref<game::NetMessage>& m) { msg = m.Get(); });
    brask::Array<uint8_t>* bytes = game::CNetConverter::ObjectToByteArray(msg);
    // The whole array is compared, so both the length and the place of every byte are held fixed.
    EXPECT_EQ(std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->Length()),
              (std::vector<uint8_t>{0x02, 0x01, 0x06, 0, 0, 0}));
}

namespace
{
// A reply about one card. In the test below type 0 adds the card, or refreshes it if its handle is
// already held, and type 2 removes it.
std::vector<uint8_t> CardFrame(int32_t type, int64_t handle, uint16_t lv)
{
    CardBytes card;
    card.handle = handle;
    card.lv = lv;
    FrameBuilder b(8);
    b.I32(type);
    card.AppendTo(b);
    return b.Finish();
}

// A reply about a character's chain. As the test below uses it, an error other than 0 refuses the
// step; command 0 starts a chain, 2 sets its value and 3 completes it. Positions count from 1.
std::vector<uint8_t> ChainFrame(uint8_t error, uint8_t command, uint8_t position, int32_t character, int32_t value)
{
    FrameBuilder b(329);
    b.U8(error).U8(command).U8(position).I32(character).I32(value);
    return b.Finish();
}

// A stone screen that counts its reloads.
struct StoneScreen : game::VornStoneScreen
{
    int reloads = 0;
    void OnRecvDel() override { ++reloads; }
};
} // namespace

TEST_F(PlayerRepliesTest, ASingleCardReplyAddsRefreshesOrRemovesAndTheStoneScreenReloadsOnRemoval)
{
    game::Inventory& inventory = game::PlayerState::Instance().inventory;
    StoneScreen stones;
    // Points at a local screen, and is set back to null at the end of the test.
    game::VornStoneScreen::set_Instance(&stones);

    Deliver({CardFrame(0, 500, 3)});
    ASSERT_NE(inventory.GetCard(500), nullptr);
    EXPECT_TRUE(inventory.GetCard(500)->get_IsNew());
    // Added again under a held handle: that card is refreshed, no second one.
    Deliver({CardFrame(0, 500, 9)});
    // The new level shows that the reply was taken, and the count of one that it went to the held
    // card.
    EXPECT_EQ(inventory.GetCard(500)->get_Lv(), 9);
    EXPECT_EQ(inventory.Cards().size(), 1u);
    EXPECT_EQ(stones.reloads, 0);

    // Removal of a card not held removes nothing; the stone screen reloads all the same.
    Deliver({CardFrame(2, 777, 1)});
    EXPECT_EQ(inventory.Cards().size(), 1u);
    // The reload follows the removal reply and not its effect: it comes even though card 777 was
    // never held.
    EXPECT_EQ(stones.reloads, 1);
    Deliver({CardFrame(2, 500, 1)});
    EXPECT_EQ(inventory.GetCard(500), nullptr);
    EXPECT_EQ(stones.reloads, 2);
    game::VornStoneScreen::set_Instance(nullptr);
}

TEST_F(PlayerRepliesTest, ChainRepliesMoveTheRunningChainAndAFailedOneRefreshesNothing)
{
    game::CharChainManager& chains = *game::CharChainManager::get_Instance();
    game::MissionState& missions = game::ShopState::Instance().missions;
    FrameBuilder list(330);
    list.I32(1).I32(0x0E).U8(1);
    Deliver({list.Finish()});
    // The list frame marks the first position of this character as done, which is index 0 here.
    EXPECT_TRUE((*chains.GetData(0x0E))[0]);

    Deliver({ChainFrame(1, 0, 2, 0x0E, 0)});
    // The refused start leaves no chain running, and no screen is asked to refresh either.
    EXPECT_EQ(chains.CurChainCharBaseID, 0);
    EXPECT_TRUE(screencalls::UntakenCalls().empty());

    // Three replies in one read: the start at position 2, a value of 4 for that position, and a
    // value of 99 for position 3. The last does not belong to the running chain, so the value has
    // to stay 4.
    Deliver({ChainFrame(0, 0, 2, 0x0E, 0), ChainFrame(0, 2, 2, 0x0E, 4), ChainFrame(0, 2, 3, 0x0E, 99)});
    EXPECT_EQ(chains.CurChainCharBaseID, 0x0E);
    EXPECT_EQ(chains.CurChainPosition, 2);
    EXPECT_EQ(chains.CurChainValue, 4);
    Deliver({ChainFrame(0, 3, 2, 0x0E, 0)});
    EXPECT_EQ(chains.CurChainCharBaseID, 0);
    EXPECT_EQ(chains.CurChainValue, 0);
    EXPECT_EQ(chains.CurChainPosition, 0);
    // Position 2 is kept at index 1. Completing the chain clears all three running fields, but the
    // position is marked as done and a notice is left under the character's id.
    EXPECT_TRUE((*chains.GetData(0x0E))[1]);
    ASSERT_EQ(missions.notices.size(), 1u);
    EXPECT_EQ(missions.notices[0].MissionId, 0x0E);
}

TEST_F(PlayerRepliesTest, TheRecallInfoTakesOnlyItsFirstRecordAndNoneClearsTheOffer)
{
    // Builds the reply with a chosen number of records. The server's date comes before the count,
    // so it is there even with no records. Record i carries card 40 + i: with two of them, reading
    // on to the second would give 41 and not 40.
    auto recallFrame = [](int32_t count) {
        FrameBuilder b(380);
        b.I16(2024).I16(5).I16(1).I16(12).I16(0).I16(0).I32(count);
        for (int32_t i = 0; i < count; ++i)
            b.I32(1 + i).I32(40 + i).U8(0).Text("2024-05-01 10:00:00", 20).Text("2024-05-08 10:00:00", 20).I32(3600);
        return b.Finish();
    };
    game::RecallManager& recall = game::RecallManager::Instance();
    Deliver({recallFrame(2)});
    EXPECT_EQ(recall.RecallCardBaseID, 40);
    EXPECT_EQ(manager->get_ServerTime().get_Year(), 2024);
    Deliver({recallFrame(0)});
    // The 40 of the first delivery must be overwritten: a reply without records ends the offer and
    // does not leave the last one standing.
    EXPECT_EQ(recall.RecallCardBaseID, 0);
}

TEST_F(PlayerRepliesTest, GrowthFailuresOpenOnlyTheirListedBoxes)
{
    struct Case
    {
        uint16_t id;
        int32_t code;
        std::vector<game::ReplyOutcomes::Box> boxes;
    };
    // The same code can mean different boxes for different replies: 7 opens the trade notice for
    // 21 and the awakening notice for 36. Codes outside a reply's list, 5 for 21 and 3 for 36,
    // open none.
    const Case cases[] = {
        {21, 5, {}},
        {21, 7, {{"Notice", "ui_trade_title", "ui_trade_impossible", ""}}},
        {21, 4, {{"Notice", "ui_trade_title", "ui_trade_error", ""}}},
        {36, 7, {{"Notice", "ui_pvp_awakening_error_title", "ui_pvp_awakening_error", ""}}},
        {36, 3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " code " << c.code);
        // The log is shared by all passes, so a box from the case before would otherwise be
        // counted in this one.
        LogCapture::Lines().clear();
        FrameBuilder b(c.id);
        b.I32(c.code);
        Deliver({b.Finish()});
        // The whole list is compared, so a second, unexpected box fails the case as well.
        EXPECT_EQ(screencalls::UnshownBoxes(), c.boxes);
    }
}

TEST_F(PlayerRepliesTest, NoticeAndShortageBoxesOpenOnTheScenesBoxesAndTheOthersAreLogged)
{
    // Without the scene's boxes every box is logged.
    game::MsgBoxManager::ResetForTests();
    // The outcomes are built by hand and given straight to CarryOut, so this test covers the
    // showing of boxes apart from the replies that ask for them.
    game::ReplyOutcomes notice;
    notice.boxes = {{"Notice", "", "ui_trade_impossible", ""}};
    LogCapture::Lines().clear();
    manager->CarryOut(notice);
    EXPECT_EQ(screencalls::UnshownBoxes(), notice.boxes);

    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    LogCapture::Lines().clear();
    manager->CarryOut(notice);
    // The same notice box serves the plain notice, the gold shortage and the formatted text in
    // turn, so this pointer is used through most of the test.
    game::MsgBoxYNBehaviour* box = boxes->MsgBoxNotice.Get();
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->get_TitleID()->ToUTF8(), "");
    EXPECT_EQ(box->get_DescID()->ToUTF8(), "ui_trade_impossible");
    // A plain notice has no action behind its button, unlike the shortage that follows.
    EXPECT_EQ(box->get_OnClickYesBtnFunc(), nullptr);

    // A gold shortage: the notice, whose button leads to the yes/no box on the way to the shop.
    game::ReplyOutcomes shortage;
    shortage.boxes = {{"ShortageGold", "ui_item_none_gold", "ui_item_none_gold_enc_caution", ""}};
    manager->CarryOut(shortage);
    EXPECT_EQ(box->get_DescID()->ToUTF8(), "ui_item_none_gold_enc_caution");
    // Pressing the button by hand stands for the player's tap, and is what opens the yes/no box;
    // the shortage itself only changes the notice.
    box->OnClickYesBtn();
    EXPECT_TRUE(boxes->MsgBoxYN->IsShown());
    EXPECT_EQ(boxes->MsgBoxYN->get_TitleID()->ToUTF8(), "ui_transfer_chronostone_shortage_gold_title");

    // A mission reward shows on the scene's reward box: gold (kind 0) 500.
    game::ReplyOutcomes reward;
    reward.boxes = {{.kind = "MissionReward", .reward = {0, 500}}};
    manager->CarryOut(reward);
    EXPECT_TRUE(boxes->MsgBoxReward->IsShown());
    EXPECT_TRUE(screencalls::UnshownBoxes().empty());

    // A notice whose text is formatted with its amount: the crystals a transfer-market hold spent.
    game::services::SetTextLookup([](brask::String* key) {
        // Only this one key gets a text with a placeholder; any other key is returned as it came,
        // so labels elsewhere show their keys.
        return key->ToUTF8() == "ui_transfer_hold_result" ? brask::String::New("{0} crystals spent") : key;
    });
    // The notice is closed first, so that finding it shown below means the new outcome opened it
    // and not that it was left open.
    box->OnClickCloseBtn();
    game::ReplyOutcomes spent;
    spent.boxes = {
        {.kind = "FullText", .title = "ui_transfer_hold_title", .text = "ui_transfer_hold_result", .amount = 40}};
    manager->CarryOut(spent);
    // The lookup is global and is removed before the checks, so a failing assertion cannot leave
    // it behind for other tests. The label already holds its finished text by then.
    game::services::SetTextLookup(nullptr);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->get_TitleID()->ToUTF8(), "ui_transfer_hold_title");
    ASSERT_NE(box->m_DescLabel.Get(), nullptr);
    EXPECT_EQ(box->m_DescLabel->get_text()->ToUTF8(), "40 crystals spent");
    EXPECT_TRUE(screencalls::UnshownBoxes().empty());

    // Boxes of other screens are logged, with a reward's numbers or an amount.
    game::ReplyOutcomes others;
    others.boxes = {{"LodgeLimitOver", "", "", ""},
                    {.kind = "RandomBoxReward", .reward = {11, 5001}},
                    {.kind = "Unknown", .amount = 7}};
    manager->CarryOut(others);
    // Nothing had been logged since the boxes were made, as the check above showed, so the log
    // must hold exactly these three. The comparison takes in the reward's numbers and the amount
    // too.
    EXPECT_EQ(screencalls::UnshownBoxes(), others.boxes);
    // The manager was built with a maker local to this test, so it is dropped before the maker
    // goes out of scope.
    game::MsgBoxManager::ResetForTests();
}
