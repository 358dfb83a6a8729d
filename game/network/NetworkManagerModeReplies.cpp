// NetworkManager's handlers of the match and mode replies: the story, special and all-star
// matches with the boss mileage and the main page's refresh cool time; the colosseum, the league
// and the arena; the quiet reward. (The shop's, the gacha's, the packages', the VIP store's, the
// transfer market's and the gift box's are game/shop's.) Each handler applies its reply through the appliers of the
// player, match and shop holders and carries out what the reply asks (CarryOut): boxes open on the scene's message-box
// manager, screen calls go to the carriers their screens installed (a call none takes is logged),
// and follow-up requests go out through ReqSendMsg.
#include <algorithm>
#include <string>

#include "game/core/SubScenes.h"
#include "game/messages/Messages.gen.h"
#include "game/network/ModeReplySlots.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/MatchManager.h"
#include "game/player/MatchTables.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/AllStarReplies.h"
#include "game/player/ScreenServices.h"
#include "game/player/ShopRequests.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "scripting-api/behaviours/Behaviours.h" // SetupCoroutine::InvokeMember
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr double kTicksPerSecond = 10000000.0;

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / kTicksPerSecond;
}

bool MainMenuUp()
{
    return LobbyScreen::get_Instance() != nullptr;
}

// The league screen (the PvP sub-scene) is loaded.
bool PvpSceneLoaded()
{
    return SubSceneLoaded(eSUBSCENE::PVP);
}

// The loaded PvP card's method of that name (the card's library sits above the connection).
void CallPvpCard(const char* method)
{
    SubScenes* scenes = SubScenes::get_Instance();
    KestoEngine::ZedaDurerurod* card = scenes != nullptr ? scenes->GetLoadedSubScene(eSUBSCENE::PVP) : nullptr;
    if (brask::IsAlive(card))
        KestoEngine::SetupCoroutine::InvokeMember(card, brask::String::New(method), nullptr);
}

// The PvP screen's redraw that the reply asked for, carried out on the card's page of `method`.
void RedrawPvpCard(ReplyOutcomes& out, const char* method)
{
    auto asked =
        std::find(out.screenCalls.begin(), out.screenCalls.end(), ScreenCall{ScreenCallKind::PVPScene_Refresh});
    if (asked == out.screenCalls.end())
        return;
    out.screenCalls.erase(asked);
    CallPvpCard(method);
}

const ModeReplySlots::Battle* Battle()
{
    const ModeReplySlots::Battle* battle = ModeReplySlots::GetBattle();
    if (battle == nullptr)
        Log("No match record is installed; the reply leaves the battle data as it is");
    return battle;
}

// The lobby's after-match popup may show: no tutorial of any kind runs and the lobby is there;
// with `unlessPlaying`, also no match is being played.
bool LobbyResultPopup(bool unlessPlaying)
{
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER) ||
        !MainMenuUp())
        return false;
    return !unlessPlaying || PlayerState::Instance().matches.m_PlayStartContent == eCONTENT::NOTHING;
}

// What the result replies ask for the lobby's result popup.
const ScreenCall kQueueRewardPopup{ScreenCallKind::MainDirectShowPopupManager_Queue,
                                   {"MainMatchRewardPopup", int64_t{6}}};

// The lobby makes, fills and queues the result popup the reply asked for; what the lobby cannot
// show stays asked for.
template <class Msg> void QueueRewardPopup(const Msg& msg, ReplyOutcomes& out)
{
    auto asked = std::find(out.screenCalls.begin(), out.screenCalls.end(), kQueueRewardPopup);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (asked != out.screenCalls.end() && lobby != nullptr && lobby->QueueMatchRewardPopup(msg))
        out.screenCalls.erase(asked);
}

// The special chapter of a match row: its id and chapter type, none without a special-match row.
std::optional<SpecialChapterRef> SpecialChapterOf(int32_t matchId)
{
    auto* row = dynamic_cast<SMatch*>(MatchTables::GetGameMatch(matchId));
    if (row == nullptr)
        return std::nullopt;
    SpecialChapterRef ref;
    ref.chapterId = row->get_chapter_id();
    auto* chapter =
        dynamic_cast<SChapter*>(MatchTables::GetGameChapter(ref.chapterId, eCONTENT::SPECIAL, eSTORYMODE::NORMAL));
    ref.chapterType = chapter != nullptr ? static_cast<int32_t>(chapter->get_chapter_type()) : -1;
    return ref;
}
} // namespace

// ---- The main page's refresh cool time and the small requests -------------------------------

bool NetworkManager::IsTmReqMainPageMsgs()
{
    if (!m_HasNextTmReqMainPageMsgs)
        return true;
    return !(System::DateTime::get_Now() < m_NextTmReqMainPageMsgs);
}

void NetworkManager::ResetTmReqMainPageMsgs()
{
    m_NextTmReqMainPageMsgs = System::DateTime::get_Now().AddSeconds(c_nReqMainPageMsgsCoolTm);
    m_HasNextTmReqMainPageMsgs = true;
}

void NetworkManager::ClearTmReqMainPageMsgs(std::optional<MSG_COMMAND> recvMsgCmd)
{
    if (recvMsgCmd.has_value())
        switch (*recvMsgCmd)
        {
            case MSG_COMMAND::SC_DISPLAY:
            case MSG_COMMAND::SC_DEFAULT_PACKAGE:
            case MSG_COMMAND::SC_UPDATE_BOSSMILEAGE:
            case MSG_COMMAND::SC_PING: return;
            default: break;
        }
    m_HasNextTmReqMainPageMsgs = false;
}

void NetworkManager::ReqBossPoint(std::optional<bool> bCompleteCoolTm)
{
    const bool allowed = bCompleteCoolTm.has_value() ? *bCompleteCoolTm : IsTmReqMainPageMsgs();
    if (allowed)
        ReqSendMsg(CS_RequestBossMileage::New(), false);
}

void NetworkManager::ReqRefreshSpecialMatch()
{
    ReqSendMsg(BuildRefreshSpecialMatch(), false);
}

void NetworkManager::ReqAllStarList()
{
    ReqSendMsg(BuildAllStarList(), false);
}

void NetworkManager::ReqVipStoreBuyable()
{
    ReqSendMsg(BuildVipStoreBuyable(), false);
}

void NetworkManager::BackPVPLeagueScene()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGotoBack();
    ReqSendMsg(BuildGalaxyInfo(), false);
}

void NetworkManager::GoToBuyCashPage()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->OpenBuyCashPage();
}

System::Action* NetworkManager::BuyCashPageAction(uint16_t reply)
{
    for (auto& [id, action] : m_BuyCashPageActions)
    {
        if (id == reply && action.Get() != nullptr)
            return action.Get();
        if (action.Get() != nullptr)
            continue;
        id = reply;
        action = static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this,
            brask_class_get_method_from_name(NetworkManager::StaticClass(), "GoToBuyCashPage", 0)));
        return action.Get();
    }
    Log("No kept action left for the shortage box of reply " + std::to_string(reply));
    return nullptr;
}

// ---- Matches --------------------------------------------------------------------------------

void NetworkManager::OnRecv_SC_UpdateMatch(SC_UpdateMatch* msg)
{
    ReplyOutcomes out;
    ApplyUpdateMatch(*msg, PlayerState::Instance().matches, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_MatchStart(SC_MatchStart* msg)
{
    const ModeReplySlots::Battle* battle = Battle();
    if (battle == nullptr)
        return;
    ReplyOutcomes out;
    battle->matchStart(*msg, out);
    if (!MainMenuUp())
        out.screenCalls.clear();
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_MatchStartFail(SC_MatchStartFail* msg)
{
    ReplyOutcomes out;
    ApplyMatchStartFail(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_MatchComplete(SC_MatchComplete* msg)
{
    // Whatever the id, the stored unsent report is answered.
    MatchManager::InitSendFailCompleteMsg();
    const ModeReplySlots::Battle* battle = Battle();
    if (battle == nullptr)
        return;
    const bool inTutorial = TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
    ReplyOutcomes out;
    if (!battle->matchComplete(*msg, inTutorial, LobbyResultPopup(true), out))
        return;
    QueueRewardPopup(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_SpecialMatch(SC_SpecialMatch* msg)
{
    ApplySpecialMatch(*msg, PlayerState::Instance().matches);
}

void NetworkManager::OnRecv_SC_AllSpecialMatch(SC_AllSpecialMatch* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_AllSpecialMatch>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyAllSpecialMatch(*msg, frame, length, NowSeconds(), &SpecialChapterOf, PlayerState::Instance().matches, out);
    // The list screen lives on the lobby's battle page.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr || lobby->CurPage != static_cast<int32_t>(eMAINPAGE::BATTLE))
        out.screenCalls.clear();
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_AllStarList(SC_AllStarList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_AllStarList>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyAllStarList(*msg, frame, length, PlayerState::Instance().matches, out);
    // The room list lives on the lobby's battle page.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr || lobby->CurPage != static_cast<int32_t>(eMAINPAGE::BATTLE))
        return;
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_MyAllStar(SC_MyAllStar* msg)
{
    PlayerState::Instance().matches.OnRev_SC_MyAllStar(*msg);
}

void NetworkManager::OnRecv_SC_AllStarCreate(SC_AllStarCreate* msg)
{
    ReplyOutcomes out;
    ApplyAllStarCreate(*msg, PlayerState::Instance().matches, out);
    if (MainMenuUp())
        CarryOut(out);
}

void NetworkManager::OnRecv_SC_AllStarMatchStart(SC_AllStarMatchStart* msg)
{
    const ModeReplySlots::Battle* battle = Battle();
    if (battle == nullptr)
        return;
    ReplyOutcomes out;
    battle->allStarMatchStart(*msg, out);
    if (!MainMenuUp())
        out.screenCalls.clear();
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_AllStarMatchStartFail(SC_AllStarMatchStartFail* msg)
{
    ReplyOutcomes out;
    ApplyAllStarMatchStartFail(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_AllStarMatchComplete(SC_AllStarMatchComplete*)
{
    PlayerState::Instance().matches.m_MyAllStarRoomInfo.Clear();
}

void NetworkManager::OnRecv_SC_UpdateBossMileage(SC_UpdateBossMileage* msg)
{
    ApplyUpdateBossMileage(*msg, NowSeconds(), PlayerState::Instance().assets);
}

// ---- Colosseum, league and arena ------------------------------------------------------------

void NetworkManager::OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_ColosseumInfo>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ApplyColosseumInfo(*msg, frame, length, ColosseumManager::Instance());
    GooglePlayManager::get_Instance()->CheckColosseumAchievement(msg->high_match);
    GameCenterManager::get_Instance()->CheckColosseumAchievement(msg->high_match);
}

void NetworkManager::OnRecv_SC_Colosseum_RemainCount(SC_Colosseum_RemainCount* msg)
{
    ApplyColosseumRemainCount(*msg, ColosseumManager::Instance());
}

void NetworkManager::OnRecv_SC_ColosseumStart(SC_ColosseumStart* msg)
{
    ReplyOutcomes out;
    const ModeReplySlots::Battle* battle = Battle();
    // Without the match record the season-over box still shows.
    const bool starts = battle != nullptr ? battle->colosseumStart(*msg, out) : ApplyColosseumStart(*msg, out);
    if (starts && (battle == nullptr || !MainMenuUp()))
        out.screenCalls.clear();
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ColosseumComplete(SC_ColosseumComplete* msg)
{
    MatchManager::InitSendFailCompleteMsg();
    ReplyOutcomes out;
    ApplyColosseumComplete(*msg, LobbyResultPopup(true), ColosseumManager::Instance(), out);
    QueueRewardPopup(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg)
{
    ReplyOutcomes out;
    const bool loaded = PvpSceneLoaded();
    ApplyGalaxyInfo(*msg, loaded, PVPLeagueManager::Instance(), out);
    if (!loaded)
        Log("Unloaded PVP Scene");
    RedrawPvpCard(out, "UpdatePVPLeagueInfo");
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyInfoError(SC_GalaxyInfoError* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyInfoError(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyMatchStart(SC_GalaxyMatchStart* msg)
{
    ReplyOutcomes out;
    if (ApplyGalaxyMatchStart(*msg, out) && MainMenuUp())
        out.screenCalls.push_back({ScreenCallKind::MenuMain_OnGameStart});
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyMatchComplete(SC_GalaxyMatchComplete* msg)
{
    MatchManager::InitSendFailCompleteMsg();
    ReplyOutcomes out;
    // A league result shows its popup even while a match plays.
    ApplyGalaxyMatchComplete(*msg, LobbyResultPopup(false), PVPLeagueManager::Instance(), out);
    QueueRewardPopup(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyMatchRewardInfo(SC_GalaxyMatchRewardInfo* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyMatchRewardInfo(*msg, PvpSceneLoaded(), PVPLeagueManager::Instance(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyLeagueComplete(SC_GalaxyLeagueComplete* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyLeagueComplete(*msg, PvpSceneLoaded(), PVPLeagueManager::Instance(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyLeagueReset(SC_GalaxyLeagueReset* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyLeagueReset(*msg, PVPLeagueManager::Instance(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_GalaxyAwayReward(SC_GalaxyAwayReward* msg)
{
    ApplyGalaxyAwayReward(*msg, PVPLeagueManager::Instance());
    if (PvpSceneLoaded())
        CallPvpCard("SetShowAwayWinPopup");
}

void NetworkManager::OnRecv_SC_GalaxyPromoteReward(SC_GalaxyPromoteReward* msg)
{
    ApplyGalaxyPromoteReward(*msg, PVPLeagueManager::Instance());
    Log("SC_GalaxyPromoteReward " + std::to_string(msg->prev_league_index) + " " +
        std::to_string(msg->cur_league_index) + " " + std::to_string(msg->earn_crystal) + " " +
        std::to_string(msg->earn_chawonsuk));
    if (PvpSceneLoaded())
        CallPvpCard("SetShowPromoteRewardPopup");
}

void NetworkManager::OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_ArenaInfo>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    const bool loaded = PvpSceneLoaded();
    ReplyOutcomes out;
    ApplyArenaInfo(*msg, frame, length, loaded, PVPArenaManager::Instance(), out);
    if (!loaded)
        Log("Unloaded PVP Scene");
    RedrawPvpCard(out, "UpdatePVPArenaInfo");
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ArenaTargetInfo(SC_ArenaTargetInfo* msg)
{
    ReplyOutcomes out;
    ApplyArenaTargetInfo(*msg, PVPArenaManager::Instance(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ArenaMatchStart(SC_ArenaMatchStart* msg)
{
    ReplyOutcomes out;
    if (ApplyArenaMatchStart(*msg, out) && MainMenuUp())
        out.screenCalls.push_back({ScreenCallKind::MenuMain_OnGameStart});
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete* msg)
{
    MatchManager::InitSendFailCompleteMsg();
    ReplyOutcomes out;
    ApplyArenaMatchComplete(*msg, LobbyResultPopup(true), PVPArenaManager::Instance(), out);
    QueueRewardPopup(*msg, out);
    CarryOut(out);
}

// Accepted; the refresh's fields are not read.
void NetworkManager::OnRecv_SC_ArenaRefresh(SC_ArenaRefresh*) {}

void NetworkManager::OnRecv_SC_ArenaDummyLoad(SC_ArenaDummyLoad* msg)
{
    if (msg->client_checksum == kArenaSettleHeld)
        StartCoroutine(brask::String::New("ReSendMsgCoroutine"));
    else if (msg->client_checksum == kArenaSettleStored)
    {
        if (msg->error_code == 0)
            MatchManager::SendCompleteFailMsgGalaxyArena();
        else
            MatchManager::SendCompleteFailMsgGalaxyArenaLose();
    }
}

// ---- The quiet reward ------------------------------------------------------------------------

void NetworkManager::OnRecv_SC_QuietReward(SC_QuietReward* msg)
{
    ApplyQuietReward(*msg, PlayerState::Instance().assets);
}

void NetworkManager::RegisterModeReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("ReqRefreshSpecialMatch", &NetworkManager::ReqRefreshSpecialMatch)
        .Method("BackPVPLeagueScene", &NetworkManager::BackPVPLeagueScene)
        .Method("GoToBuyCashPage", &NetworkManager::GoToBuyCashPage)
        .Method("OnRecv_SC_UpdateMatch", &NetworkManager::OnRecv_SC_UpdateMatch)
        .Method("OnRecv_SC_MatchStart", &NetworkManager::OnRecv_SC_MatchStart)
        .Method("OnRecv_SC_MatchStartFail", &NetworkManager::OnRecv_SC_MatchStartFail)
        .Method("OnRecv_SC_MatchComplete", &NetworkManager::OnRecv_SC_MatchComplete)
        .Method("OnRecv_SC_SpecialMatch", &NetworkManager::OnRecv_SC_SpecialMatch)
        .Method("OnRecv_SC_AllSpecialMatch", &NetworkManager::OnRecv_SC_AllSpecialMatch)
        .Method("OnRecv_SC_AllStarList", &NetworkManager::OnRecv_SC_AllStarList)
        .Method("OnRecv_SC_MyAllStar", &NetworkManager::OnRecv_SC_MyAllStar)
        .Method("OnRecv_SC_AllStarCreate", &NetworkManager::OnRecv_SC_AllStarCreate)
        .Method("OnRecv_SC_AllStarMatchStart", &NetworkManager::OnRecv_SC_AllStarMatchStart)
        .Method("OnRecv_SC_AllStarMatchStartFail", &NetworkManager::OnRecv_SC_AllStarMatchStartFail)
        .Method("OnRecv_SC_AllStarMatchComplete", &NetworkManager::OnRecv_SC_AllStarMatchComplete)
        .Method("OnRecv_SC_UpdateBossMileage", &NetworkManager::OnRecv_SC_UpdateBossMileage)
        .Method("OnRecv_SC_ColosseumInfo", &NetworkManager::OnRecv_SC_ColosseumInfo)
        .Method("OnRecv_SC_Colosseum_RemainCount", &NetworkManager::OnRecv_SC_Colosseum_RemainCount)
        .Method("OnRecv_SC_ColosseumStart", &NetworkManager::OnRecv_SC_ColosseumStart)
        .Method("OnRecv_SC_ColosseumComplete", &NetworkManager::OnRecv_SC_ColosseumComplete)
        .Method("OnRecv_SC_GalaxyInfo", &NetworkManager::OnRecv_SC_GalaxyInfo)
        .Method("OnRecv_SC_GalaxyInfoError", &NetworkManager::OnRecv_SC_GalaxyInfoError)
        .Method("OnRecv_SC_GalaxyMatchStart", &NetworkManager::OnRecv_SC_GalaxyMatchStart)
        .Method("OnRecv_SC_GalaxyMatchComplete", &NetworkManager::OnRecv_SC_GalaxyMatchComplete)
        .Method("OnRecv_SC_GalaxyMatchRewardInfo", &NetworkManager::OnRecv_SC_GalaxyMatchRewardInfo)
        .Method("OnRecv_SC_GalaxyLeagueComplete", &NetworkManager::OnRecv_SC_GalaxyLeagueComplete)
        .Method("OnRecv_SC_GalaxyLeagueReset", &NetworkManager::OnRecv_SC_GalaxyLeagueReset)
        .Method("OnRecv_SC_GalaxyAwayReward", &NetworkManager::OnRecv_SC_GalaxyAwayReward)
        .Method("OnRecv_SC_GalaxyPromoteReward", &NetworkManager::OnRecv_SC_GalaxyPromoteReward)
        .Method("OnRecv_SC_ArenaInfo", &NetworkManager::OnRecv_SC_ArenaInfo)
        .Method("OnRecv_SC_ArenaTargetInfo", &NetworkManager::OnRecv_SC_ArenaTargetInfo)
        .Method("OnRecv_SC_ArenaMatchStart", &NetworkManager::OnRecv_SC_ArenaMatchStart)
        .Method("OnRecv_SC_ArenaMatchComplete", &NetworkManager::OnRecv_SC_ArenaMatchComplete)
        .Method("OnRecv_SC_ArenaRefresh", &NetworkManager::OnRecv_SC_ArenaRefresh)
        .Method("OnRecv_SC_ArenaDummyLoad", &NetworkManager::OnRecv_SC_ArenaDummyLoad)
        .Method("OnRecv_SC_QuietReward", &NetworkManager::OnRecv_SC_QuietReward);
}
} // namespace game
