// The match start in the running player, after the login road on the loopback world (a child
// process, as the lobby's): the pre-match view opened as the game list hands a match and a partner
// over, on the held team 3 of ten cards with its ace; its start sends, behind its ping, exactly one
// CS_MatchStart with the match, the partner's sid and team_id 2; a second press within the second
// sends nothing; the server's acceptance loads the battle with both sides set up. A refusal
// (SC_MatchStartFail, reason 0) shows its notice, the view stays, and a press once the second has
// passed sends again. A reply held until after the view was closed (let go two seconds after the
// press, inside the watchdog) loads the view's sub-scene again and the match starts from it. The
// arena: the target asked for, team 5 with its support card moved to the midfield's front, one
// CS_ArenaMatchStart with the target's sid, the place stored per user and used by the next opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/match/User.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/network/NetworkManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/lobby/MenuCardThumb.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/UserPrefs.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr int32_t kFramesPerSecond = 30;
// The held team the view opens on (team 3, "iTeamId" 2 on the wire) and the partner's sid.
constexpr int8_t kTeamNumber = 3;
constexpr int32_t kPartnerSid = 777;
constexpr uint16_t kCostLimit = 1000;
// The arena's target and the held spare defender (handle 10, beside the line-up) as the support card.
constexpr int32_t kTargetSid = 4242;
constexpr int64_t kSpareHandle = 10;
// The held reply is let go two seconds after the press, by a ping of this timestamp.
constexpr double kReleaseAfter = 2.0;
constexpr int64_t kReleaseMark = 424242;

bool PassUntil(const std::function<bool()>& done, double seconds)
{
    const double until = KestoEngine::Time::get_time() + seconds;
    while (!done())
    {
        if (KestoEngine::Time::get_time() > until || !accept::RunPasses(1))
            return false;
    }
    return true;
}

// ---- The child: logs in, opens the view as the list's ShowBattleMatch does and starts; with
// MATCHSTART_CASE "refusal" the first start is refused and the second, once the lock has ended,
// accepted.
bool BattleLoaded()
{
    return PassUntil(
        [] {
            game::LoadSceneManager* scenes = game::LoadSceneManager::get_Instance();
            return scenes != nullptr && scenes->eLoadScene == game::eSCENE::BATTLE;
        },
        30.0);
}

std::string NoticeShown()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (boxes == nullptr || boxes->MsgBoxNotice == nullptr || !boxes->MsgBoxNotice->IsShown())
        return "none";
    auto text = [](brask::String* s) { return s != nullptr ? s->ToUTF8() : std::string("-"); };
    return text(boxes->MsgBoxNotice->get_TitleID()) + "/" + text(boxes->MsgBoxNotice->get_DescID());
}

// The arena: the target asked for as the PvP list asks, the view opened on team 5 with the held
// spare defender as the support card, that card moved to the midfield's front as a drag leaves it,
// the start, the stored place, and the view opened again.
void RunTheArena(const std::string& out, game::LobbyScreen* lobby)
{
    game::PVPManager::Instance().PVPType = game::ePVPTYPE::ARENA;
    game::PVPManager::Instance().set_SupportCardID(kSpareHandle);
    game::PVPArenaManager::Instance().ArenaMatchTargetSID = kTargetSid;
    game::CS_ArenaTargetInfo* ask = game::CS_ArenaTargetInfo::New();
    ask->target_sid = kTargetSid;
    game::NetworkManager::get_Instance()->ReqSendMsg(ask, false);
    ASSERT_TRUE(PassUntil([] { return game::PVPManager::Instance().GetPVPTargetAceInfo() != nullptr; }, 10.0))
        << "the target never came";
    game::MainBattleTeamFormationViewExt::SetPVPViewSafe(lobby->get_teamformationView(), brask::String::New(""));
    game::MainBattleTeamFormationView* view = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            view = lobby->get_teamformationView();
            return view != nullptr && view->IsOpen && view->m_UserCardObjectList->get_Count() > 0;
        },
        30.0));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    std::vector<std::string> lines{"team " + std::to_string(view->m_nTeamIndex),
                                   "rival thumbnails " + std::to_string(view->m_RivalCardObjectList->get_Count()),
                                   "support " + std::to_string(view->get_ThumbFriendCardPos()) + " " +
                                       std::to_string(view->get_ThumbFriendCardIndex())};
    // The support thumbnail held over the midfield's first place, as a drag leaves it.
    game::MenuCardThumbBase* support = game::MenuCardThumbBase::get_PrevMovingThumb();
    ASSERT_NE(support, nullptr);
    KestoEngine::Transform* from = view->m_ParentUserCards->Find(brask::String::New("POS_2"));
    KestoEngine::Transform* to = view->m_ParentUserCards->Find(brask::String::New("POS_1"));
    brask::Ref<KestoEngine::Transform>(support->get_transform())
        ->set_localPosition(KestoEngine::Vector3(-200.0f, to->get_localPosition().y - from->get_localPosition().y, -1));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    lines.push_back("moved " + std::to_string(view->get_ThumbFriendCardPos()) + " " +
                    std::to_string(view->get_ThumbFriendCardIndex()));
    view->StartBtnClick();
    ASSERT_TRUE(accept::RunPasses(3));
    lines.push_back("pos " + std::to_string(game::UserPrefs::GetInt("SavePvPSupportCardPos5", -1)) + " index " +
                    std::to_string(game::UserPrefs::GetInt("SavePvPSupportCardIndex5", -1)) + " key " +
                    game::UserPrefs::Key("SavePvPSupportCardPos5"));
    // The next opening for team 5 places the support card where it was stored.
    view->SetPVPView(brask::String::New(""));
    lines.push_back("again " + std::to_string(view->get_ThumbFriendCardPos()) + " " +
                    std::to_string(view->get_ThumbFriendCardIndex()));
    road::WriteLines(out, "start", lines);
    road::WriteLines(out, "done", {"yes"});
}

TEST(MatchStartChild, DISABLED_Run)
{
    const std::string out = road::Env("MATCHSTART_OUT");
    ASSERT_FALSE(out.empty());
    const bool refusal = road::Env("MATCHSTART_CASE") == "refusal";
    const bool held = road::Env("MATCHSTART_CASE") == "held";
    const bool arena = road::Env("MATCHSTART_CASE") == "arena";
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(road::Env("MATCHSTART_HOME"), road::Env("MATCHSTART_INFO"), kRoadSeconds,
                                              kLoginSeconds, failure))
        << failure;
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    ASSERT_NE(lobby, nullptr);
    // Team 3 is the one the player plays (as the formation tab leaves it).
    game::PlayerState::Instance().teams.set_CurTeamIdx(kTeamNumber);
    // The loopback account's cost limit is 0; the player's rank gives one above the team's cost.
    game::PlayerState::Instance().assets.AssetInfo().Cost = kCostLimit;
    if (arena)
    {
        RunTheArena(out, lobby);
        return;
    }
    game::Match* match = game::DBManager::get_Instance()->GetGameMatch(fixture::kMatchId);
    ASSERT_NE(match, nullptr);
    game::InvenCard* partnerCard =
        game::InvenCard::New(9999, fixture::kHeldFirstId, 5, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    game::FriendInfo* partner = game::FriendInfo::New(game::FriendState::ALREADY_FRIEND, partnerCard);
    partner->SID = kPartnerSid;
    brask::GCHandle keep(partner);
    game::MainBattleTeamFormationViewExt::SetViewSafe(lobby->get_teamformationView(), game::eCONTENT::NORMAL,
                                                      game::eCHAPTER::FREE, nullptr, match, partner, nullptr, false,
                                                      brask::String::New(""));
    game::MainBattleTeamFormationView* view = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            view = lobby->get_teamformationView();
            return view != nullptr && view->IsOpen && view->m_UserCardObjectList->get_Count() > 0;
        },
        30.0))
        << "the team view never opened";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    KestoEngine::Transform* lit = view->m_ParentBack->Find(brask::String::New("FormationIndex/Index2/On"));
    std::vector<std::string> lines{
        "team " + std::to_string(view->m_nTeamIndex) +
            (lit != nullptr && brask::Ref<KestoEngine::GameObject>(lit->get_gameObject())->get_activeSelf() ? " lit"
                                                                                                            : " dark"),
        "thumbnails " + std::to_string(view->m_UserCardObjectList->get_Count())};
    // The start button's handler twice within the lock.
    const double pressed = KestoEngine::Time::get_time();
    view->StartBtnClick();
    ASSERT_TRUE(accept::RunPasses(3));
    // An accepted start can have replaced the lobby already (the loopback reply is quick): the view
    // went with it, and no second press can reach it. While it stands, the second press meets the lock.
    bool locked = true;
    if (brask::IsAlive(view))
    {
        view->StartBtnClick();
        locked = view->m_StartBtnClick;
    }
    lines.push_back(std::string("locked ") + (locked ? "yes" : "no"));
    game::BattleInfo* battle = game::BattleInfo::get_Instance();
    lines.push_back("user cards " + std::to_string(battle->get_UserPlayer()->m_CardList->get_Count()));
    lines.push_back("rival cards " + std::to_string(battle->get_RivalPlayer()->m_CardList->get_Count()));
    if (refusal)
    {
        // The refusal's notice; the view stays; a press once the second has passed starts again.
        PassUntil([] { return NoticeShown() != "none"; }, 5.0);
        lines.push_back("notice " + NoticeShown());
        ASSERT_TRUE(PassUntil([&] { return !view->m_StartBtnClick; }, 5.0));
        lines.push_back("unlocked after " +
                        std::to_string(static_cast<int>((KestoEngine::Time::get_time() - pressed) * 10.0 + 0.5)));
        lines.push_back(std::string("view ") + (view->IsOpen ? "open" : "closed"));
        game::MsgBoxManager::get_Instance()->MsgBoxNotice->OnClickCloseBtn();
        view->StartBtnClick();
    }
    if (held)
    {
        // The reply is held: once the lock has ended the view is closed as the list's back button
        // closes it; two seconds after the press the server is told (a marked ping) to let the
        // reply go, and the view's sub-scene loads again for the match to start from it.
        ASSERT_TRUE(PassUntil([&] { return !view->m_StartBtnClick; }, 5.0));
        game::MainBattleTeamFormationViewExt::setCloseSafe(view);
        const bool gone = PassUntil([&] { return lobby->get_teamformationView() == nullptr; }, 5.0);
        lines.push_back(std::string("view ") + (gone ? "closed" : "open"));
        ASSERT_TRUE(PassUntil([&] { return KestoEngine::Time::get_time() >= pressed + kReleaseAfter; }, 5.0));
        game::CS_Ping* ping = game::CS_Ping::New();
        ping->timestamp = kReleaseMark;
        game::NetworkManager::get_Instance()->ReqSendMsg(ping, true);
        // The view's sub-scene is asked for again with the start as its opening action, which the
        // loaded view runs (the action is then used up) before the battle replaces the lobby.
        bool asked = false;
        PassUntil(
            [&] {
                asked = asked || static_cast<bool>(game::SubSceneCard::OpenFunc(game::eSUBSCENE::TEAM_PREVIEW));
                game::LoadSceneManager* scenes = game::LoadSceneManager::get_Instance();
                return scenes != nullptr && scenes->eLoadScene == game::eSCENE::BATTLE;
            },
            10.0);
        const bool ran = !game::SubSceneCard::OpenFunc(game::eSUBSCENE::TEAM_PREVIEW);
        lines.push_back(std::string("team_preview ") + (asked && ran ? "again" : "not loaded"));
    }
    lines.push_back(std::string("battle ") + (BattleLoaded() ? "yes" : "no"));
    road::WriteLines(out, "start", lines);
    road::WriteLines(out, "done", {"yes"});
}

class MatchStartAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_World = new road::LoopbackWorld("matchstart"); }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    // The game server with the held team as team 3; the child run with `testCase` to its end; its
    // "start" lines.
    std::vector<std::string> RunTheChild(const std::string& testCase, servers::LoopbackGameServer::Responder start,
                                         const std::function<void(servers::LoopbackGameServer&)>& more = nullptr,
                                         int8_t teamNumber = kTeamNumber)
    {
        server = road::StartTheGameServer();
        if (server == nullptr)
            return {"the game port is held"};
        game::Team team = fixture::HeldTeamRecord();
        team.iTeamId = static_cast<int8_t>(teamNumber - 1);
        server->SetHeldCards(fixture::HeldRecords(), {team}, teamNumber - 1);
        server->SetPlayerStamina(50);
        server->Respond(static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_START), std::move(start));
        if (more)
            more(*server);
        const std::string out = testfolders::NewFolder("matchstart-" + testCase);
        const std::string home = s_World->Folder() + "/home";
        std::filesystem::create_directories(home);
        std::string log;
        if (!road::RunChildToItsEnd("MatchStartChild.DISABLED_Run",
                                    {"MATCHSTART_HOME=" + home, "MATCHSTART_INFO=" + s_World->InfoPath(),
                                     "MATCHSTART_OUT=" + out, "MATCHSTART_CASE=" + testCase},
                                    out, kChildSeconds, log) ||
            road::ReadLines(out, "done") != std::vector<std::string>{"yes"})
            return {"the child did not end: " + log};
        return road::ReadLines(out, "start");
    }
    std::vector<Bytes> Starts() const
    {
        return fullmatchroad::ReceivedFrames(*server, static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_START));
    }
    static inline road::LoopbackWorld* s_World = nullptr;
    std::unique_ptr<servers::LoopbackGameServer> server;
};

// The Part's bytes of CS_MatchStart for the fixture's match, the partner and team 3.
Bytes MatchStartBytes()
{
    const uint32_t match = static_cast<uint32_t>(fixture::kMatchId);
    const uint32_t sid = static_cast<uint32_t>(kPartnerSid);
    return Bytes{0x11,
                 0x00,
                 0x0F,
                 0x00,
                 0x00,
                 0x00,
                 static_cast<uint8_t>(match),
                 static_cast<uint8_t>(match >> 8),
                 static_cast<uint8_t>(match >> 16),
                 static_cast<uint8_t>(match >> 24),
                 static_cast<uint8_t>(sid),
                 static_cast<uint8_t>(sid >> 8),
                 static_cast<uint8_t>(sid >> 16),
                 static_cast<uint8_t>(sid >> 24),
                 0x02};
}

TEST_F(MatchStartAcceptance, TheViewsStartSendsOneMatchStartAndTheAcceptanceLoadsTheBattle)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    const std::vector<std::string> start = RunTheChild("accepted", [](const servers::GameFrame&) {
        return std::vector<Bytes>{servers::LoopbackGameServer::Frame(game::SC_MatchStart::New())};
    });
    EXPECT_EQ(start, (std::vector<std::string>{"team 3 lit", "thumbnails 11", "locked yes", "user cards 11",
                                               start.size() > 4 ? start[4] : "-", "battle yes"}));
    EXPECT_NE(start.size() > 4 ? start[4] : "", "rival cards 0") << "the match's rival handed to the battle";
    const std::vector<Bytes> starts = Starts();
    ASSERT_EQ(starts.size(), 1u) << "one start, the second press inside the lock sent nothing";
    EXPECT_EQ(starts[0], MatchStartBytes());
}

TEST_F(MatchStartAcceptance, ARefusedStartShowsItsNoticeKeepsTheViewAndAPressAfterTheSecondSendsAgain)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    int answered = 0;
    const std::vector<std::string> start = RunTheChild("refusal", [&answered](const servers::GameFrame&) {
        if (answered++ == 0)
        {
            game::SC_MatchStartFail* fail = game::SC_MatchStartFail::New();
            fail->match_id = fixture::kMatchId;
            fail->reason = 0;
            return std::vector<Bytes>{servers::LoopbackGameServer::Frame(fail)};
        }
        return std::vector<Bytes>{servers::LoopbackGameServer::Frame(game::SC_MatchStart::New())};
    });
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ASSERT_EQ(start.size(), 9u) << shown;
    EXPECT_EQ(start[0], "team 3 lit");
    EXPECT_EQ(start[2], "locked yes");
    EXPECT_EQ(start[5], "notice ui_n_error_enter_title/ui_n_error_enter");
    EXPECT_EQ(start[6], "unlocked after 10") << "tenths of a second after the first press";
    EXPECT_EQ(start[7], "view open");
    EXPECT_EQ(start[8], "battle yes");
    const std::vector<Bytes> starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], MatchStartBytes());
    EXPECT_EQ(starts[1], MatchStartBytes());
}
TEST_F(MatchStartAcceptance, AReplyHeldPastTheViewsCloseLoadsTheViewAgainAndStartsFromIt)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    servers::LoopbackGameServer* held = nullptr;
    const std::vector<std::string> start = RunTheChild(
        "held",
        [](const servers::GameFrame&) {
            return std::vector<Bytes>{servers::LoopbackGameServer::Frame(game::SC_MatchStart::New())};
        },
        [&held](servers::LoopbackGameServer& server) {
            held = &server;
            server.Hold(static_cast<uint16_t>(MSG_COMMAND::SC_MATCH_START));
            server.Respond(static_cast<uint16_t>(MSG_COMMAND::CS_PING), [&held](const servers::GameFrame& request) {
                game::CS_Ping* ping = game::CNetConverter::ByteArrayToObject<game::CS_Ping>(request.bytes.data(),
                                                                                            request.bytes.size(), 0);
                if (ping->timestamp == kReleaseMark && held != nullptr)
                    held->Release(static_cast<uint16_t>(MSG_COMMAND::SC_MATCH_START));
                game::SC_Ping* reply = game::SC_Ping::New();
                reply->timestamp = ping->timestamp;
                return std::vector<Bytes>{servers::LoopbackGameServer::Frame(reply)};
            });
        });
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ASSERT_EQ(start.size(), 8u) << shown;
    EXPECT_EQ(start[2], "locked yes");
    EXPECT_EQ(start[5], "view closed");
    EXPECT_EQ(start[6], "team_preview again");
    EXPECT_EQ(start[7], "battle yes");
    EXPECT_EQ(Starts().size(), 1u);
}
TEST_F(MatchStartAcceptance, TheArenaStartsWithTheTargetAndKeepsTheSupportPlaceForTheNextOpening)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    const std::vector<std::string> start = RunTheChild(
        "arena",
        [](const servers::GameFrame&) {
            return std::vector<Bytes>{servers::LoopbackGameServer::Frame(game::SC_MatchStart::New())};
        },
        [](servers::LoopbackGameServer& server) {
            server.Respond(static_cast<uint16_t>(MSG_COMMAND::CS_ARENA_TARGET_INFO), [](const servers::GameFrame&) {
                game::SC_ArenaTargetInfo* target = game::SC_ArenaTargetInfo::New();
                target->target_sid = kTargetSid;
                target->target_ace_index = 0;
                for (int i = 0; i < 11; ++i)
                {
                    target->target_team[i].basic_card.iHandle = 5000 + i;
                    target->target_team[i].basic_card.iId = fixture::kRivalFirstId + i;
                    target->target_team[i].basic_card.iLv = 8;
                }
                return std::vector<Bytes>{servers::LoopbackGameServer::Frame(target)};
            });
            // The acceptance stays back: the view is opened again before the battle would load.
            server.Hold(static_cast<uint16_t>(MSG_COMMAND::SC_ARENA_MATCH_START));
        },
        5);
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ASSERT_EQ(start.size(), 6u) << shown;
    EXPECT_EQ(start[0], "team 5");
    EXPECT_EQ(start[1], "rival thumbnails 11");
    EXPECT_EQ(start[2], "support 2 3") << "the spare defender joins the defence";
    EXPECT_EQ(start[3], "moved 1 0");
    EXPECT_EQ(start[4].substr(0, 18), "pos 1 index 0 key ");
    EXPECT_NE(start[4].find("K_"), std::string::npos) << start[4];
    EXPECT_NE(start[4].find("_SavePvPSupportCardPos5"), std::string::npos) << start[4];
    EXPECT_EQ(start[5], "again 1 0");
    const std::vector<Bytes> starts =
        fullmatchroad::ReceivedFrames(*server, static_cast<uint16_t>(MSG_COMMAND::CS_ARENA_MATCH_START));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (Bytes{0xF4, 0x00, 0x0A, 0x00, 0x00, 0x00, static_cast<uint8_t>(kTargetSid),
                                static_cast<uint8_t>(kTargetSid >> 8), 0x00, 0x00}));
}
} // namespace
