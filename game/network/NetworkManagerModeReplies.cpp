// NetworkManager's handlers of the match, mode and shop replies: the story, special and all-star
// matches with the boss mileage and the main page's refresh cool time; the colosseum, the league
// and the arena; the shop, the gacha, the packages, the VIP store, the transfer market and the
// gift box. Each handler applies its reply through the appliers of the player, match and shop
// holders and carries out what the reply asks (CarryOut): boxes open on the scene's message-box
// manager, screen calls go to the carriers their screens installed (a call none takes is logged),
// and follow-up requests go out through ReqSendMsg.
#include <algorithm>
#include <string>

#include "game/core/SubScenes.h"
#include "game/core/OptionManager.h"
#include "game/messages/Messages.gen.h"
#include "game/network/ModeReplySlots.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/CashPriceManager.h"
#include "game/player/MatchManager.h"
#include "game/player/MatchTables.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/AllStarReplies.h"
#include "game/player/ScreenServices.h"
#include "game/player/TailRecords.h"
#include "game/player/VornStone.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/ShopReplies.h"
#include "game/shop/ShopState.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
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

// A notice box with one title and text.
void Notice(const char* title, const char* text, ReplyOutcomes& out)
{
    out.boxes.push_back({"Notice", title, text, ""});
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

// ---- Gacha ----------------------------------------------------------------------------------

// The registered receivers handle the box draw.
void NetworkManager::OnRecv_SC_Box(SC_Box*) {}

void NetworkManager::OnRecv_SC_Gacha(SC_Gacha* msg)
{
    if (ParkSkillGacha(*msg))
        return;
    if (GachaScenePanel* screen = GachaScenePanel::get_Instance())
        screen->OnRecvGacha(msg);
}

void NetworkManager::OnRecv_SC_GachaFail(SC_GachaFail* msg)
{
    if (GachaScenePanel* screen = GachaScenePanel::get_Instance())
        screen->OnRecvGachaFail(msg->result);
}

void NetworkManager::OnRecv_SC_Gacha_Page(SC_Gacha_Page* msg)
{
    ApplyGachaPage(*msg, NowSeconds());
}

void NetworkManager::OnRecv_SC_Gacha_Cooltime_Update(SC_Gacha_Cooltime_Update* msg)
{
    ApplyGachaCooltime(*msg, NowSeconds());
}

void NetworkManager::OnRecv_SC_UpdateGachaTicket(SC_UpdateGachaTicket* msg)
{
    ApplyUpdateGachaTicket(*msg, PlayerState::Instance().assets);
}

void NetworkManager::OnRecv_SC_UpdateGachaSavedPoint(SC_UpdateGachaSavedPoint* msg)
{
    ApplyUpdateGachaSavedPoint(*msg, PlayerState::Instance().assets);
}

// ---- Packages and the shop ------------------------------------------------------------------

void NetworkManager::OnRecv_SC_CashList(SC_CashList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_CashList>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ApplyCashList(*msg, frame, length, OptionManager::get_Instance()->get_IsReviewServer(), NowSeconds(),
                  CashPriceManager::Instance());
}

void NetworkManager::OnRecv_SC_DefaultPackage(SC_DefaultPackage* msg)
{
    ReplyOutcomes out;
    ApplyDefaultPackage(*msg, OptionManager::get_Instance()->get_IsReviewServer(), NowSeconds(),
                        CashPriceManager::Instance(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_MatchPackage(SC_MatchPackage* msg)
{
    ReplyOutcomes out;
    ApplyMatchPackage(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_BuyGold(SC_BuyGold* msg)
{
    ReplyOutcomes out;
    ApplyShopResult(MSG_COMMAND::SC_BUY_GOLD, msg->result, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ShopMatch(SC_ShopMatch* msg)
{
    ReplyOutcomes out;
    ApplyShopMatch(*msg, PlayerState::Instance().matches, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ShopST(SC_ShopST* msg)
{
    ReplyOutcomes out;
    ApplyShopResult(MSG_COMMAND::SC_SHOP_ST, msg->result, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ShopLP(SC_ShopLP* msg)
{
    ReplyOutcomes out;
    ApplyShopResult(MSG_COMMAND::SC_SHOP_LP, msg->result, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ShopExtendInven(SC_ShopExtendInven* msg)
{
    // An open inventory-full box opens again with the new limit.
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    const bool fullBoxOpen =
        boxes != nullptr && boxes->MsgBoxLodgeLimitOver != nullptr && boxes->MsgBoxLodgeLimitOver->IsShown();
    ReplyOutcomes out;
    ApplyShopExtendInven(*msg, fullBoxOpen, PlayerState::Instance().assets, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ShopExtendFriend(SC_ShopExtendFriend* msg)
{
    ReplyOutcomes out;
    ApplyShopExtendFriend(*msg, PlayerState::Instance().assets, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_QuietReward(SC_QuietReward* msg)
{
    ApplyQuietReward(*msg, PlayerState::Instance().assets);
}

// ---- VIP store ------------------------------------------------------------------------------

void NetworkManager::OnRecv_SC_BuyVipStore(SC_BuyVipStore* msg)
{
    if (!MainMenuUp())
        return;
    ReplyOutcomes out;
    if (msg->error_code == 4)
        out.screenCalls.push_back({ScreenCallKind::MsgBoxVipStore_OpenStoneShortagePopup});
    else if (msg->error_code != 0)
        out.screenCalls.push_back({ScreenCallKind::MsgBoxVipStore_OpenErrorPopup});
    else
    {
        Vipstore* row = MatchTables::GetVipStore(msg->vip_category_id);
        constexpr int32_t kBuffItem = 4;
        if (row != nullptr && static_cast<int32_t>(row->get_Vip_type()) == kBuffItem)
        {
            Notice("ui_event_premium_complete_title", "ui_cashshop_vipsotre_done_info", out);
            out.screenCalls.push_back({ScreenCallKind::CSoundManager_PlaySound, {"snd_cashshop_st"}});
        }
        else
            out.screenCalls.push_back(
                {ScreenCallKind::MsgBoxVipStore_ShowEffect,
                 {msg->selection_type == 1 ? "stone" : "card", static_cast<int64_t>(msg->selection_goods_id)}});
        out.screenCalls.push_back(
            {ScreenCallKind::MsgBoxVipStore_UpdateRemainCnt,
             {static_cast<int64_t>(msg->vip_category_id), static_cast<int64_t>(msg->remain_buyable_count)}});
    }
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_VipStoreBuyable(SC_VipStoreBuyable* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_VipStoreBuyable>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    std::vector<VipStoreBuyable> records;
    ForEachTailRecord<VipStoreBuyable>(*msg, frame, length, msg->count,
                                       [&](const VipStoreBuyable& r) { records.push_back(r); });
    CashPriceManager::Instance().SetVipStoreBuyable(NowSeconds() + msg->remain_reset_time, records);
    if (MainMenuUp())
        CarryOut(ReplyOutcomes{{}, {{ScreenCallKind::MsgBoxVipStore_Open}}, {}});
}

// ---- Transfer market ------------------------------------------------------------------------

void NetworkManager::OnRecv_SC_TransferReload(SC_TransferReload* msg)
{
    if (!MainMenuUp() || msg->result == 0)
        return;
    ReplyOutcomes out;
    if (msg->result == 2)
        out.boxes.push_back({"ShortageGold", "ui_transfer_chronostone_shortage_reset_title",
                             "ui_transfer_chronostone_shortage_reset", ""});
    else
        Notice("ui_transfer_reset_fail_title", "ui_transfer_reset_fail", out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_TransferSlotPlus(SC_TransferSlotPlus* msg)
{
    if (!MainMenuUp() || msg->result == 0)
        return;
    ReplyOutcomes out;
    if (msg->result == 1)
        out.boxes.push_back(
            {"ShortageCash", "ui_transfer_chronostone_shortage_title", "ui_transfer_chronostone_shortage_slot", ""});
    else
        Notice("ui_transfer_slot_fail_title", "ui_transfer_slot_fail", out);
    CarryOut(out);
}

namespace
{
// A bought card shown in the card detail popup (with its clovers, new or not) with its appearance
// voice.
void RevealCard(int32_t cardId, uint8_t clover, uint8_t isNew, ReplyOutcomes& out)
{
    out.screenCalls.push_back(
        {ScreenCallKind::CardInfoPopup_Reveal,
         {static_cast<int64_t>(cardId), static_cast<int64_t>(clover), int64_t{isNew == 1 ? 1 : 0}}});
}
} // namespace

void NetworkManager::OnRecv_SC_TransferBuy(SC_TransferBuy* msg)
{
    if (!MainMenuUp())
        return;
    ReplyOutcomes out;
    if (msg->result != 0)
    {
        if (msg->result == 1)
            Notice("ui_transfer_gp_shortage_title", "ui_transfer_gp_shortage", out);
        else
            Notice("ui_transfer_recruit_fail_title", "ui_transfer_recruit_fail", out);
        CarryOut(out);
        return;
    }
    if (msg->type == 1)
    {
        // The stone bought is held by now; a stone the inventory does not know is shown by its id.
        VornStoneInventory* stones = VornStoneInventory::get_Instance();
        const bool held = stones != nullptr && stones->GetVornStone(msg->card_sid) != nullptr;
        out.screenCalls.push_back(
            {ScreenCallKind::TransferMarketPanel_OpenStoneInfo,
             {static_cast<int64_t>(held ? msg->card_sid : 0), static_cast<int64_t>(msg->card_id)}});
    }
    else if (msg->type == 0)
        RevealCard(msg->card_id, msg->clover, msg->isnewcard, out);
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_BuyEventScout(SC_BuyEventScout* msg)
{
    if (!MainMenuUp())
        return;
    ReplyOutcomes out;
    switch (msg->result)
    {
        case 0:
            RevealCard(msg->card_id, msg->clover, msg->isnewcard, out);
            out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
            break;
        case 1: Notice("ui_transfer_event_season_end_title", "ui_transfer_event_season_end", out); break;
        case 4: Notice("ui_transfer_event_shortage_title", "ui_transfer_event_shortage", out); break;
        default: Notice("ui_transfer_recruit_fail_title", "ui_transfer_recruit_fail", out); break;
    }
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_Transfer_Hold(SC_Transfer_Hold* msg)
{
    if (!MainMenuUp())
        return;
    ReplyOutcomes out;
    if (msg->result != 0)
    {
        Log("Error Code - " + std::to_string(msg->result));
        if (msg->result == 103)
            out.boxes.push_back({"ShortageCash", "ui_transfer_chronostone_shortage_title",
                                 "ui_transfer_chronostone_shortage_slot", ""});
        else if (msg->result == 100)
            Notice("ui_arena_season_end", "ui_transfer_hold_season_end", out);
        CarryOut(out);
        return;
    }
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    const int64_t cash = assets.get_Cash();
    if (msg->remain_cost < cash)
        out.boxes.push_back({.kind = "FullText",
                             .title = "ui_transfer_hold_title",
                             .text = "ui_transfer_hold_result",
                             .amount = cash - msg->remain_cost});
    assets.set_Cash(msg->remain_cost);
    out.sends.push_back({MSG_COMMAND::CS_TRANSFER_MARKET, 0});
    CarryOut(out);
}

// ---- Gift box -------------------------------------------------------------------------------

void NetworkManager::OnRecv_SC_UpdateGiftBox(SC_UpdateGiftBox* msg)
{
    CashPriceManager::Instance().OnUpdateGiftBox(*msg, NowSeconds());
    // A shown gift box redraws its slots from the new history.
    if (MsgBoxManager* boxes = MsgBoxManager::get_Instance(); boxes != nullptr && boxes->MsgBoxOpenGiftBox != nullptr)
        boxes->MsgBoxOpenGiftBox->LoadInfo();
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby != nullptr && lobby->CurPage == static_cast<int32_t>(eMAINPAGE::MAIN))
        CarryOut(ReplyOutcomes{{}, {{ScreenCallKind::GiftBox_Refresh}}, {}});
}

void NetworkManager::OnRecv_SC_UseGiftBox(SC_UseGiftBox* msg)
{
    if (msg->result != 0 || MsgBoxManager::get_Instance() == nullptr)
        return;
    CarryOut(ReplyOutcomes{{{.kind = "GiftResult", .reward = {msg->type, msg->value}}}, {}, {}});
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
        .Method("OnRecv_SC_Box", &NetworkManager::OnRecv_SC_Box)
        .Method("OnRecv_SC_Gacha", &NetworkManager::OnRecv_SC_Gacha)
        .Method("OnRecv_SC_GachaFail", &NetworkManager::OnRecv_SC_GachaFail)
        .Method("OnRecv_SC_Gacha_Page", &NetworkManager::OnRecv_SC_Gacha_Page)
        .Method("OnRecv_SC_Gacha_Cooltime_Update", &NetworkManager::OnRecv_SC_Gacha_Cooltime_Update)
        .Method("OnRecv_SC_UpdateGachaTicket", &NetworkManager::OnRecv_SC_UpdateGachaTicket)
        .Method("OnRecv_SC_UpdateGachaSavedPoint", &NetworkManager::OnRecv_SC_UpdateGachaSavedPoint)
        .Method("OnRecv_SC_CashList", &NetworkManager::OnRecv_SC_CashList)
        .Method("OnRecv_SC_DefaultPackage", &NetworkManager::OnRecv_SC_DefaultPackage)
        .Method("OnRecv_SC_MatchPackage", &NetworkManager::OnRecv_SC_MatchPackage)
        .Method("OnRecv_SC_BuyGold", &NetworkManager::OnRecv_SC_BuyGold)
        .Method("OnRecv_SC_ShopMatch", &NetworkManager::OnRecv_SC_ShopMatch)
        .Method("OnRecv_SC_ShopST", &NetworkManager::OnRecv_SC_ShopST)
        .Method("OnRecv_SC_ShopLP", &NetworkManager::OnRecv_SC_ShopLP)
        .Method("OnRecv_SC_ShopExtendInven", &NetworkManager::OnRecv_SC_ShopExtendInven)
        .Method("OnRecv_SC_ShopExtendFriend", &NetworkManager::OnRecv_SC_ShopExtendFriend)
        .Method("OnRecv_SC_QuietReward", &NetworkManager::OnRecv_SC_QuietReward)
        .Method("OnRecv_SC_BuyVipStore", &NetworkManager::OnRecv_SC_BuyVipStore)
        .Method("OnRecv_SC_VipStoreBuyable", &NetworkManager::OnRecv_SC_VipStoreBuyable)
        .Method("OnRecv_SC_TransferReload", &NetworkManager::OnRecv_SC_TransferReload)
        .Method("OnRecv_SC_TransferSlotPlus", &NetworkManager::OnRecv_SC_TransferSlotPlus)
        .Method("OnRecv_SC_TransferBuy", &NetworkManager::OnRecv_SC_TransferBuy)
        .Method("OnRecv_SC_BuyEventScout", &NetworkManager::OnRecv_SC_BuyEventScout)
        .Method("OnRecv_SC_Transfer_Hold", &NetworkManager::OnRecv_SC_Transfer_Hold)
        .Method("OnRecv_SC_UpdateGiftBox", &NetworkManager::OnRecv_SC_UpdateGiftBox)
        .Method("OnRecv_SC_UseGiftBox", &NetworkManager::OnRecv_SC_UseGiftBox);
}
} // namespace game
