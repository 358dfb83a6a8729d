// NetworkManager's handlers of the replies that carry the player's state: the login answer (the
// account with its cards, the line-ups, the normal matches, the manager slots, the achievements),
// the card, team and account updates (with the tutorial reset, the notice texts and the platform
// game-service replies), the mission, sponsor and achievement replies, and the collection
// replies. Each applies its reply to the holders (PlayerState, ShopState) and carries out what the
// reply asks of the connection: follow-up requests go out through ReqSendMsg (the team ratings
// one frame later, as the SendTeamAbility coroutine); boxes open on the scene's box manager and
// screen calls go to the carriers the screens (and the boxes, the sound manager, the tutorial, the
// sub-scenes, the stone popup and the mission notices) installed for their kinds.
#include <algorithm>
#include <string>

#include "game/core/NeighbourServices.h"
#include "game/core/TutorialService.h"
#include "game/messages/Messages.gen.h"
#include "game/login/LoginScreen.h"
#include "game/login/QelPellowManager.h"
#include "game/login/PartytrackManager.h"
#include "game/network/FrameSplitter.h"
#include "game/network/ModeReplySlots.h" // SubSceneLoaded
#include "game/player/MatchTables.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/CashPriceManager.h"
#include "game/player/RecallManager.h"
#include "game/player/AccountReplies.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/shop/SponsorManager.h" // the sponsor screen's calls
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/social/ClubMessages.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/shop/MissionReplies.h"
#include "game/shop/ShopState.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr double kTicksPerSecond = 10000000.0;
// A request of the header alone.
constexpr int32_t kBareRequestSize = 6;

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// Seconds on the local clock, the base of the charge and end times the replies set.
double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / kTicksPerSecond;
}

// The requests a reply sends on its own (all without fields but the team ratings).
NetMessage* BuildFollowUp(MSG_COMMAND command)
{
    switch (command)
    {
        case MSG_COMMAND::CS_SPONSOR_LIST: return CS_SponsorList::New();
        case MSG_COMMAND::CS_CLUB_MEM_CLUBINFO: return BuildClubInfo();
        case MSG_COMMAND::CS_TEAM_ABILITY: return BuildTeamAbility(PlayerState::Instance().teams);
        default: break;
    }
    // Any other follow-up is a bare header.
    const MessageType* type = NetworkManager::GetMsgType(command);
    if (type == nullptr || type->packedSize != kBareRequestSize || type->newMessage == nullptr)
        return nullptr;
    return type->newMessage();
}

// A key for a box: null for none, so the box keeps its default caption.
brask::String* KeyOrNull(const std::string& key)
{
    return key.empty() ? nullptr : brask::String::New(key);
}

// Opens the box on the scene's message-box manager: the notice box, or the notice box for a
// shortage of gold or premium currency followed by the yes/no box that leads to the shop. False
// when it is not one of these or the scene has no such box.
// The action of a box's confirm button that sends a request: the special-match list again, or
// back to the league screen with its state again. Null for none.
System::Action* ConfirmAction(NetworkManager* manager, uint16_t confirmSends)
{
    const char* method = nullptr;
    if (confirmSends == static_cast<uint16_t>(MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH))
        method = "ReqRefreshSpecialMatch";
    else if (confirmSends == static_cast<uint16_t>(MSG_COMMAND::CS_GALAXY_INFO))
        method = "BackPVPLeagueScene";
    if (method == nullptr || manager == nullptr)
        return nullptr;
    return static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), manager,
                                          brask_class_get_method_from_name(NetworkManager::StaticClass(), method, 0)));
}

bool OpenBox(NetworkManager* manager, const ReplyOutcomes::Box& box)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (boxes == nullptr || boxes->MsgBoxNotice == nullptr)
        return false;
    MsgBoxYNBehaviour* notice = boxes->MsgBoxNotice.Get();
    // An empty title is shown as the empty text.
    brask::String* title = brask::String::New(box.title);
    if (box.kind == "Notice")
    {
        notice->Open(ConfirmAction(manager, box.confirmSends), title, brask::String::New(box.text),
                     KeyOrNull(box.button), nullptr, false);
        return true;
    }
    if (box.kind == "FullText")
    {
        // The notice with its text formatted with the box's amount, as a ready text.
        brask::String* format = services::GetText(brask::String::New(box.text));
        const std::string text = FormatValues(format != nullptr ? format->ToUTF8() : box.text, box.amount);
        notice->OpenByFullStrDesc(nullptr, title, brask::String::New(text), KeyOrNull(box.button), nullptr, false);
        return true;
    }
    if (box.kind == "GotoShopForBuyCash")
    {
        // The yes/no box whose yes opens the shop's premium currency page.
        if (boxes->MsgBoxYN == nullptr)
            return false;
        boxes->MsgBoxYN->OpenGotoShopForBuyCash(KeyOrNull(box.title), KeyOrNull(box.text));
        return true;
    }
    if (box.kind == "BuyCashPage")
    {
        // The yes/no box whose yes, the reply's kept action, opens the lobby's premium currency page.
        if (boxes->MsgBoxYN == nullptr || manager == nullptr)
            return false;
        boxes->MsgBoxYN->Open(manager->BuyCashPageAction(box.keptActionOf), title, brask::String::New(box.text),
                              nullptr, nullptr, false);
        return true;
    }
    if (box.kind == "Reward" || box.kind == "MissionReward")
    {
        // The mission reward kind and the value, shown on the reward box.
        if (boxes->MsgBoxReward == nullptr)
            return false;
        boxes->MsgBoxReward->OpenMissionReward(static_cast<eMissionRewardType>(box.reward.kind), box.reward.value,
                                               nullptr, nullptr);
        return true;
    }
    if (box.kind == "GiftResult")
    {
        // The gift just opened: its reward kind and value.
        const int32_t kind = box.reward.kind;
        if (boxes->MsgBoxReward == nullptr || kind < 0 || kind > 0xFF)
            return false;
        boxes->MsgBoxReward->OpenGiftResult(static_cast<eRewardType>(kind), box.reward.value, nullptr);
        return true;
    }
    if (box.kind != "ShortageGold" && box.kind != "ShortageCash")
        return false;
    if (boxes->MsgBoxYN == nullptr)
        return false;
    if (box.kind == "ShortageGold")
        notice->OpenShortageGoldNotice(boxes->MsgBoxYN.Get(), KeyOrNull(box.title), KeyOrNull(box.text));
    else
        notice->OpenShortageCashNotice(boxes->MsgBoxYN.Get(), KeyOrNull(box.title), KeyOrNull(box.text));
    return true;
}
} // namespace

void NetworkManager::ReportRankAchievements(int32_t level, bool bInit)
{
    GooglePlayManager::get_Instance()->CheckRankAchievement(level, bInit);
    GameCenterManager::get_Instance()->CheckRankAchievement(level, bInit);
}

void NetworkManager::CarryOut(const ReplyOutcomes& out)
{
    for (const ReplyOutcomes::Box& box : out.boxes)
        if (!OpenBox(this, box))
            Log("No screen shows the reply's box " + box.kind + " (title '" + box.title + "', text '" + box.text +
                "', button '" + box.button + "'" +
                (box.reward == ReplyOutcomes::Box::Reward{}
                     ? std::string()
                     : ", reward " + std::to_string(box.reward.kind) + " " + std::to_string(box.reward.value)) +
                (box.amount == 0 ? std::string() : ", amount " + std::to_string(box.amount)) + ")");
    // Queued mission notices show once the reply's own boxes and calls are carried out.
    bool missionNotices = false;
    for (const ScreenCall& call : out.screenCalls)
    {
        if (call.kind == ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup)
            missionNotices = true;
        else
            CarryOutScreenCall(call);
    }
    if (missionNotices)
        CarryOutScreenCall({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    for (const ReplyOutcomes::Send& send : out.sends)
    {
        if (send.command == MSG_COMMAND::CS_TEAM_ABILITY && send.framesLater > 0)
        {
            StartCoroutine(SendTeamAbility());
            continue;
        }
        if (NetMessage* msg = BuildFollowUp(send.command))
            ReqSendMsg(msg, false);
        else
            Log("No request is built for the follow-up " + std::to_string(static_cast<int>(send.command)));
    }
}

brask::Enumerator NetworkManager::SendTeamAbility()
{
    // The ratings are taken when the request is built, a frame after the line-ups arrived.
    co_yield nullptr;
    ReqSendMsg(BuildTeamAbility(PlayerState::Instance().teams), false);
}

void NetworkManager::OnRecv_SC_AllBasicData(SC_AllBasicData* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_AllBasicData>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyAllBasicData(*msg, frame, length, P.assets, P.inventory, out);
    ApplyAccountModesAndClub(*msg, P.matches, P.clubs, out);
    // The whole account arrived: the main page asks again at once.
    ClearTmReqMainPageMsgs(std::nullopt);
    // The home level as the platforms' achievements' initial value.
    ReportRankAchievements(P.assets.get_Level(), true);
    // From here the refill timers run in the asset manager's fixed step.
    PlayerAssetManagerBehaviour::get_Instance();
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_AllTeamData(SC_AllTeamData* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_AllTeamData>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyAllTeamData(*msg, frame, length, P.teams, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_AllNormalMatch(SC_AllNormalMatch* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_AllNormalMatch>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ApplyAllNormalMatch(*msg, frame, length, P.matches);
}

void NetworkManager::OnRecv_SC_UpdateManager(SC_UpdateManager* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyUpdateManager(*msg, P.managers, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_ChainMissionList(SC_ChainMissionList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_ChainMissionList>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    ApplyChainMissionList(*msg, frame, length, S.missions, out);
    CarryOut(out);
    // The last reply a login waits for: over the login screen a new player names themselves,
    // anyone else sees the event notices first.
    if (!LoginScreen::Exists())
        return;
    if (PlayerState::Instance().assets.get_NickName().empty())
        LoginScreen::OpenInputBox();
    else
        QelPellowManager::get_Instance()->ShowEvent(false);
}

void NetworkManager::OnRecv_SC_Card(SC_Card* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyCard(*msg, P.inventory, out);
    // The stone screen reloads its list whether or not the card was held.
    if (msg->type == 2)
        if (VornStoneScreen* stones = VornStoneScreen::get_Instance())
            stones->OnRecvDel();
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_Flag(SC_Flag* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Flag>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ApplyFlag(*msg, frame, length, P.flags);
}

void NetworkManager::OnRecv_SC_SetNickName(SC_SetNickName* msg)
{
    PlayerState& P = PlayerState::Instance();
    const bool accepted = ApplySetNickName(*msg, P.assets);
    // The verdict is the login screen's to show; elsewhere the stored nickname is all.
    if (!LoginScreen::Exists())
        return;
    if (!accepted)
    {
        LoginScreen::OpenErrorBox(msg->result);
        return;
    }
    QelPellowManager::get_Instance()->ShowEvent(false);
    LoginScreen::ShowScreenButton();
}

void NetworkManager::OnRecv_SC_Tutorial(SC_Tutorial* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyTutorial(*msg, P.assets, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_Tutorial_Reset(SC_Tutorial_Reset*)
{
    // The scene change starts first; the reset session then waits for the title screen's login.
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
    Initialize();
}

void NetworkManager::OnRecv_SC_Display(SC_Display* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Display>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    if (!ApplyDisplay(*msg, frame, length))
        Log("SC_Display's notice and news sizes (" + std::to_string(msg->size_notice) + ", " +
            std::to_string(msg->size_news) + ") run past its frame; the notice bubble keeps its texts");
}

// The event hook of the other mobile platform's game service, which does nothing on this one.
void NetworkManager::OnRecv_SC_GC_Change_Value(SC_GC_Change_Value* msg)
{
    GooglePlayManager::get_Instance()->OnEvent(msg->type, msg->value);
}

void NetworkManager::OnRecv_SC_GC_Complete(SC_GC_Complete* msg)
{
    Log("SC_GC_Complete result - " + std::to_string(msg->result));
}

void NetworkManager::OnRecv_SC_WallJungEk(SC_WallJungEk* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyWallJungEk(*msg, P.assets, NowSeconds(), out);
    // The day's reward is the crystal bonus of the thirty-day package's price.
    auto reward = std::find(out.screenCalls.begin(), out.screenCalls.end(),
                            ScreenCall{ScreenCallKind::MonthlyPackage_OpenReward});
    if (reward != out.screenCalls.end())
    {
        out.screenCalls.erase(reward);
        constexpr int32_t kThirtyDaysPackageRow = 13;
        constexpr uint8_t kCrystalRewardWire = 3; // CRY + 1
        package* row = MatchTables::GetPackage(kThirtyDaysPackageRow);
        const BasicCash* price =
            row != nullptr
                ? CashPriceManager::Instance().GetCashPriceInfo(static_cast<uint16_t>(row->get_package_number1()))
                : nullptr;
        if (price != nullptr)
            OpenMissionReward(kCrystalRewardWire, static_cast<int32_t>(price->bonus), out);
    }
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_UpdateUserExp(SC_UpdateUserExp* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    const uint16_t oldLevel = P.assets.get_Level();
    ApplyUpdateUserExp(*msg, P.assets, out);
    // A new level reaches the platforms' achievements (not as the initial value), then the ad
    // tracker, which sends only on a milestone level.
    if (P.assets.get_Level() != oldLevel)
    {
        ReportRankAchievements(P.assets.get_Level(), false);
        PartytrackManager::get_Instance()->SendEventLv(P.assets.get_Level());
    }
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_PrepareDailyEvent(SC_PrepareDailyEvent* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyPrepareDailyEvent(*msg, P.assets, System::DateTime::get_Now());
}

void NetworkManager::OnRecv_SC_SponsorList(SC_SponsorList* msg)
{
    ShopState& S = ShopState::Instance();
    ApplySponsorList(*msg, S.missions, NowSeconds());
    // The lobby's sponsor button asked for the screen: it opens now, unless the tutorial leads.
    if (!SponsorManager::get_ReqShowPopup() || LobbyScreen::get_Instance() == nullptr ||
        TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return;
    SponsorManager::set_ReqShowPopup(false);
    ReplyOutcomes out;
    out.screenCalls.push_back({ScreenCallKind::MenuMain_ShowSponsorMissionPopup});
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_UpdateSponsorMission(SC_UpdateSponsorMission* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    const bool sponsorScreen = SubSceneLoaded(eSUBSCENE::SPONSOR);
    ApplyUpdateSponsorMission(*msg, S.missions, sponsorScreen, LobbyScreen::get_Instance() != nullptr, out);
    CarryOut(out);
}

void NetworkManager::RegisterPlayerReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("SendTeamAbility", &NetworkManager::SendTeamAbility)
        .Method("OnRecv_SC_AllBasicData", &NetworkManager::OnRecv_SC_AllBasicData)
        .Method("OnRecv_SC_AllTeamData", &NetworkManager::OnRecv_SC_AllTeamData)
        .Method("OnRecv_SC_AllNormalMatch", &NetworkManager::OnRecv_SC_AllNormalMatch)
        .Method("OnRecv_SC_UpdateManager", &NetworkManager::OnRecv_SC_UpdateManager)
        .Method("OnRecv_SC_ChainMissionList", &NetworkManager::OnRecv_SC_ChainMissionList)
        .Method("OnRecv_SC_Card", &NetworkManager::OnRecv_SC_Card)
        .Method("OnRecv_SC_Flag", &NetworkManager::OnRecv_SC_Flag)
        .Method("OnRecv_SC_SetNickName", &NetworkManager::OnRecv_SC_SetNickName)
        .Method("OnRecv_SC_Tutorial", &NetworkManager::OnRecv_SC_Tutorial)
        .Method("OnRecv_SC_Tutorial_Reset", &NetworkManager::OnRecv_SC_Tutorial_Reset)
        .Method("OnRecv_SC_Display", &NetworkManager::OnRecv_SC_Display)
        .Method("OnRecv_SC_GC_Change_Value", &NetworkManager::OnRecv_SC_GC_Change_Value)
        .Method("OnRecv_SC_GC_Complete", &NetworkManager::OnRecv_SC_GC_Complete)
        .Method("OnRecv_SC_WallJungEk", &NetworkManager::OnRecv_SC_WallJungEk)
        .Method("OnRecv_SC_UpdateUserExp", &NetworkManager::OnRecv_SC_UpdateUserExp)
        .Method("OnRecv_SC_PrepareDailyEvent", &NetworkManager::OnRecv_SC_PrepareDailyEvent)
        .Method("OnRecv_SC_SponsorList", &NetworkManager::OnRecv_SC_SponsorList)
        .Method("OnRecv_SC_UpdateSponsorMission", &NetworkManager::OnRecv_SC_UpdateSponsorMission);
    RegisterAccountReplyHandlers(c);
}
} // namespace game
