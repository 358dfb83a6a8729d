// The end of a match in the running player on the game's build (make-play-data --game), its game
// connection on the loopback game server: two sides made in code, the build's "Battle" scene asked
// for through the loading scene and its opening run, then the match parked.
//   - Giving a colosseum match up from the menu the back key opens: the server gets the mode's
//     result with nothing won, answers it, gets the colosseum info ask, answers that, and the lobby
//     is asked for; no report is kept for a later resend.
//   - The back key: the guide first, the menu next, nothing once the match has ended; the lose
//     popup's ticked box is stored and its close leads to the lobby, and the choice holds for the
//     next match.
//   - A match's report answered by a frame the client refuses or by a closed connection: the
//     connection's boxes, no result popup, the report kept as stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BattleGuidePopup.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLosePopup.h"
#include "game/battle-ui/BattleMenuPopup.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/Chapter.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/BattleSceneManager.h"
#include "game/match/User.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/core/Cipher.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h" // ColosseumManager
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/LoopbackGameLink.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using battleaccept::Press;
using State = eSTATE_BATTLESCENE;

constexpr int32_t kColosseumMatch = servers::kColosseumMatch; // the world's season match
constexpr int32_t kTeam = 2;                                  // the second team: team_id 1 on the wire
const std::vector<uint8_t> kColosseumInfoAsk = {0xAC, 0x00, 0x06, 0x00, 0x00, 0x00};

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

uint32_t U32At(const servers::FrameBytes& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

bool Shown(KestoEngine::Component* c)
{
    return KestoEngine::Object::op_Implicit(c) && c->get_gameObject()->get_activeSelf();
}

bool ShownObject(KestoEngine::GameObject* go)
{
    return KestoEngine::Object::op_Implicit(go) && go->get_activeSelf();
}

// The back key, as the shell hands it to the back-key manager. A person presses it again once the
// last press has been answered: unless `now`, it waits (at most 5 s) until the manager is no longer
// busy with the last press and no reply is awaited (a match's ping in flight makes the manager
// ignore the key).
bool BackKey(bool now = false)
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    if (back == nullptr)
        return false;
    if (!now)
        accept::RunPassesUntil(
            [back] {
                NetworkManager* network = NetworkManager::get_Instance();
                return !back->get_Waiting() && (network == nullptr || (network->GetWaitResponseMsgListCount() == 0 &&
                                                                       network->GetWaitIDListCount() == 0));
            },
            5.0);
    back->EscapeBtnClick();
    return accept::RunPasses(1);
}

class MatchEndInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        s_World = new card_test::CardTestWorld();
        // The back key's manager comes with the patch scene and stays across scene loads.
        s_BackKeyManager = accept::RunPassesUntil([] { return AppBackButtonManager::get_Instance() != nullptr; }, 60.0);
    }
    static void TearDownTestSuite()
    {
        if (NetworkManager* network = NetworkManager::get_Instance())
            network->Disconnect(false);
        s_Server.reset();
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_BackKeyManager) << "the patch scene never brought the back key's manager";
        if (s_Server == nullptr)
        {
            s_Server = battleaccept::GameServerOfTheWorld();
            ASSERT_NE(s_Server, nullptr) << "the loopback game server cannot listen";
            // The world answers the colosseum's requests on the account's colosseum row.
            servers::ServeTheColosseum(*s_Server);
            // The world answers a match's report with its gains; the answer is held (a late answer,
            // the one fault) until a test lets it go.
            servers::ServeTheMatchRoad(*s_Server);
            s_Server->Hold(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
        }
        ASSERT_TRUE(battleaccept::ConnectToTheLoopbackServer()) << "the connection was never keyed";
        MatchManager::InitSendFailCompleteMsg();
        ASSERT_TRUE(accept::RunPassesUntil([] {
            return NetworkManager::get_Instance()->GetWaitResponseMsgListCount() == 0;
        })) << "an earlier request still awaits its answer";
    }

    // A match of `content` loaded, opened and parked; false when the scene never came.
    static bool OpenMatch(eCONTENT content, eCHAPTER chapter)
    {
        // The patch scene's data-table manager may have put its tables in the place of the world's.
        s_World->Install();
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(battleaccept::MakeSide<Player>(*s_World, 4001, s_NextCharacter, FormationType::f433));
        info->set_RivalPlayer(battleaccept::MakeSide<Enemy>(*s_World, 4001, s_NextCharacter, FormationType::f343));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        // The lobby an earlier test's tap left for may still be loading: the battle's load goes in
        // behind it, and the lobby, let in first, opens the first start's tutorial (no account is
        // signed in). Its overlay would take the match's taps and its run the back key (the
        // match's screens do not take the key while a tutorial runs): the match is played as by a
        // player past the tutorial, cleared on every pass until the battle stands.
        if (!battleaccept::LoadBattleScene([] {
                s_World->Install();
                TutorialService::Current().AllClearTutorialSystem();
            }))
            return false;
        // The scene's start sets the battle data up for the match it opens; the mode is the test's.
        info->m_eContentType = content;
        info->m_eChapterType = chapter;
        info->set_SelectedTeamIdx(kTeam);
        return battleaccept::RunOpening();
    }
    static std::vector<servers::FrameBytes> Received(MSG_COMMAND command)
    {
        std::vector<servers::FrameBytes> frames;
        for (const servers::GameFrame& f : s_Server->Received())
            if (f.id == Id(command))
                frames.push_back(f.bytes);
        return frames;
    }

    static inline bool s_Launched = false;
    static inline bool s_BackKeyManager = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
    static inline std::unique_ptr<servers::LoopbackGameServer> s_Server;
};

TEST_F(MatchEndInThePlayer, GivingUpAColosseumMatchSendsItsEmptyResultAsksTheInfoThenTheLobby)
{
    ColosseumManager::Instance().BattleMatchId = kColosseumMatch;
    ASSERT_TRUE(OpenMatch(eCONTENT::COLOSSEUM, eCHAPTER::FREE)) << "the battle scene never opened";
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_NE(popups, nullptr);

    ASSERT_TRUE(BackKey());
    ASSERT_TRUE(popups->IsShowMenuPopup()) << "the back key opens the menu";
    ASSERT_TRUE(Press(popups->get_TransformMenu(), "BtnStop"));
    ASSERT_TRUE(accept::RunPassesUntil([this] { return !Received(MSG_COMMAND::CS_COLOSSEUM_COMPLETE).empty(); }))
        << "the give-up never reached the server";
    EXPECT_FALSE(popups->IsShowMenuPopup());

    const std::vector<servers::FrameBytes> results = Received(MSG_COMMAND::CS_COLOSSEUM_COMPLETE);
    ASSERT_EQ(results.size(), 1u);
    const servers::FrameBytes& result = results.front();
    ASSERT_EQ(result.size(), 27u);
    EXPECT_EQ(U32At(result, 6), static_cast<uint32_t>(kColosseumMatch)) << "match_id";
    for (size_t at : {10u, 14u, 18u, 22u})
        EXPECT_EQ(U32At(result, at), 0u) << "the score at byte " << at;
    EXPECT_EQ(result[26], kTeam - 1) << "team_id";

    ASSERT_TRUE(accept::RunPassesUntil([this] { return !Received(MSG_COMMAND::CS_COLOSSEUM_INFO).empty(); }))
        << "the colosseum info was never asked for";
    EXPECT_EQ(Received(MSG_COMMAND::CS_COLOSSEUM_INFO).front(), kColosseumInfoAsk);
    ASSERT_TRUE(accept::RunPassesUntil([] { return LoadSceneManager::get_Instance()->eLoadScene == eSCENE::MAIN; }))
        << "the lobby was never asked for";
    EXPECT_TRUE(MatchManager::StoredFailMatchText().empty()) << "a give-up keeps no report";
    ASSERT_TRUE(accept::RunPassesUntil([] {
        return NetworkManager::get_Instance()->GetWaitResponseMsgListCount() == 0;
    })) << "a request still awaits its answer";
}

TEST_F(MatchEndInThePlayer, TheBackKeyClosesTheGuideThenOpensTheMenuButNotOnceTheMatchHasEnded)
{
    ASSERT_TRUE(OpenMatch(eCONTENT::NORMAL, eCHAPTER::FREE)) << "the battle scene never opened";
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_NE(popups, nullptr);

    // The guide button of the HUD opens the guide.
    ASSERT_TRUE(Press(popups->get_transform(), "GuideBtn"));
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(ShownObject(popups->get_BattleGuidePopupObject())) << "the guide never opened";
    ASSERT_TRUE(BackKey());
    EXPECT_FALSE(ShownObject(popups->get_BattleGuidePopupObject())) << "the back key closes the guide";
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "and only the guide";
    ASSERT_TRUE(BackKey());
    EXPECT_TRUE(popups->IsShowMenuPopup()) << "the next back key opens the menu";
    // The menu's own back key goes on with the match.
    ASSERT_TRUE(BackKey());
    EXPECT_FALSE(popups->IsShowMenuPopup());

    // The match has ended and its report awaits the answer: the key opens nothing.
    BattleSceneManager::get_Instance()->ChangeBattleState(State::STATE_STAGEEND);
    ASSERT_TRUE(accept::RunPassesUntil([this] { return !Received(MSG_COMMAND::CS_MATCH_COMPLETE).empty(); }))
        << "the end's report never reached the server";
    ASSERT_EQ(BattleSceneManager::get_Instance()->m_CurrentBattleState, State::STATE_STAGEEND);
    ASSERT_TRUE(BackKey(true));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "no menu once the match has ended";
    // The answer comes: the result popup opens.
    s_Server->Release(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
    s_Server->Hold(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
    ASSERT_TRUE(accept::RunPassesUntil([popups] { return Shown(popups->m_TransformResult.Get()); }))
        << "the answer never opened the result";
    EXPECT_NE(popups->m_TransformResult->Find(brask::String::New("MovePopup/LabelData/Player/Score")), nullptr)
        << "the result is the build's prefab";
    EXPECT_FALSE(popups->IsShowMenuPopup());
    MatchManager::InitSendFailCompleteMsg();
}

TEST_F(MatchEndInThePlayer, TheLosePopupsTickedBoxIsStoredItsCloseLeadsToTheLobbyAndTheChoiceHolds)
{
    KestoEngine::PlayerPrefs::DeleteKey(brask::String::New(PopupPanelManager::c_SaveLosePopup));
    ASSERT_TRUE(OpenMatch(eCONTENT::NORMAL, eCHAPTER::FREE)) << "the battle scene never opened";
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_NE(popups, nullptr);
    ASSERT_EQ(PopupPanelManager::IsDontShowLosePopup(), 0) << "a lost match shows the lose popup";
    LoadSceneManager::get_Instance()->eLoadScene = eSCENE::BATTLE;

    // A lost match's end shows the lose popup with the way to the lobby as its close.
    System::Action* toLobby = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), nullptr,
        brask_class_get_method_from_name(BattleMenuPopup::StaticClass(), "LoadMainScene", 0)));
    popups->ShowBattleLosePopup(toLobby);
    BattleLosePopup* lose = popups->get_BattleLosePopup();
    ASSERT_TRUE(Shown(lose));
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(Press(lose->get_transform(), "DontShow"));
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(brask::String::New(PopupPanelManager::c_SaveLosePopup), 0), 1)
        << "the ticked box is stored";
    ASSERT_TRUE(Press(lose->get_transform(), "BtnClose"));
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_FALSE(Shown(lose));
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "the close leads to the lobby";

    // The next match: the choice holds, so its loss shows no lose popup.
    ASSERT_TRUE(OpenMatch(eCONTENT::NORMAL, eCHAPTER::FREE)) << "the battle scene never opened again";
    EXPECT_EQ(PopupPanelManager::IsDontShowLosePopup(), 1);
    KestoEngine::PlayerPrefs::DeleteKey(brask::String::New(PopupPanelManager::c_SaveLosePopup));
}
// The end's report answered by a frame the client refuses (a reply header without the reply's
// fields) or by the server closing the connection on it: the network error box comes for the
// first, the retry box for the second, the result popup does not, and the report stays stored as
// it was for a later resend.
TEST_F(MatchEndInThePlayer, AReportAnsweredByARefusedFrameOrAClosedConnectionStaysStoredWithoutAResult)
{
    struct Case
    {
        const char* name;
        bool closes;
    };
    for (const Case& c : {Case{"a refused answer", false}, Case{"the connection closed on the report", true}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenMatch(eCONTENT::NORMAL, eCHAPTER::FREE)) << "the battle scene never opened";
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        ASSERT_NE(popups, nullptr);
        if (c.closes)
            s_Server->CloseOn(Id(MSG_COMMAND::CS_MATCH_COMPLETE));
        else
        {
            // A fault the world never gives: a reply header without the reply's fields.
            const servers::FrameBytes headerOnly = {
                static_cast<uint8_t>(Id(MSG_COMMAND::SC_MATCH_COMPLETE)), 0x00, 0x06, 0x00, 0x00, 0x00};
            s_Server->Respond(Id(MSG_COMMAND::CS_MATCH_COMPLETE), {headerOnly});
            s_Server->Release(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
        }
        const size_t sentBefore = Received(MSG_COMMAND::CS_MATCH_COMPLETE).size();
        BattleSceneManager::get_Instance()->ChangeBattleState(State::STATE_STAGEEND);
        ASSERT_TRUE(accept::RunPassesUntil([&] {
            return Received(MSG_COMMAND::CS_MATCH_COMPLETE).size() > sentBefore;
        })) << "the end's report never reached the server";
        const std::string stored = MatchManager::StoredFailMatchText();
        ASSERT_FALSE(stored.empty()) << "stored before it went out";
        NetworkManager* network = NetworkManager::get_Instance();
        const auto boxShown = [network] {
            return (network->get_ExceptionMsgBox() != nullptr && network->get_ExceptionMsgBox()->IsShown()) ||
                   (network->get_RetryMsgBox() != nullptr && network->get_RetryMsgBox()->IsShown());
        };
        EXPECT_TRUE(accept::RunPassesUntil(boxShown, 30.0)) << "no box of the connection came";
        // The box the case gives: the awaited answer come but unreadable opens the network error
        // box at once, saying so; the connection lost and its awaited replies dropped, the retry box.
        const bool errorBox = network->get_ExceptionMsgBox() != nullptr && network->get_ExceptionMsgBox()->IsShown();
        const bool retryBox = network->get_RetryMsgBox() != nullptr && network->get_RetryMsgBox()->IsShown();
        EXPECT_EQ(errorBox, !c.closes) << "the network error box";
        EXPECT_EQ(retryBox, c.closes) << "the retry box";
        if (errorBox)
        {
            EXPECT_EQ(network->get_ExceptionMsgBox()->get_TitleID()->ToUTF8(), "network_error_title");
            EXPECT_EQ(network->get_ExceptionMsgBox()->get_DescID()->ToUTF8(), "error_network_reply");
        }
        ASSERT_TRUE(accept::RunPasses(30));
        EXPECT_FALSE(Shown(popups->m_TransformResult.Get())) << "no result without an answer";
        EXPECT_EQ(MatchManager::StoredFailMatchText(), stored) << "the report stays as it was stored";
        EXPECT_EQ(BattleSceneManager::get_Instance()->m_CurrentBattleState, State::STATE_STAGEEND);

        // The next test starts on a new connection to a server set up as the suite sets it up.
        if (network->get_ExceptionMsgBox() != nullptr)
            network->get_ExceptionMsgBox()->get_gameObject()->SetActive(false);
        if (network->get_RetryMsgBox() != nullptr)
            network->get_RetryMsgBox()->get_gameObject()->SetActive(false);
        network->CancelInvoke();
        network->Disconnect(false);
        network->ClearWaitResponseMsgList(true);
        s_Server.reset();
        MatchManager::InitSendFailCompleteMsg();
        SetUp();
    }
}
} // namespace
