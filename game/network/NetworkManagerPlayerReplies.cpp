// What a reply asks of the connection, as the reply handlers (the libraries' through the
// ServerLink seam) hand it over in ReplyOutcomes: follow-up requests go out through ReqSendMsg
// (the team ratings one frame later, as the SendTeamAbility coroutine); boxes open on the scene's
// box manager and screen calls go to the carriers the screens (and the boxes, the sound manager,
// the tutorial, the sub-scenes, the stone popup and the mission notices) installed for their kinds.
#include <algorithm>
#include <string>

#include "game/core/NeighbourServices.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/social/ClubMessages.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// A request of the header alone.
constexpr int32_t kBareRequestSize = 6;

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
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

void NetworkManager::ReqManagerInfo()
{
    ReqSendMsg(CS_ManagerInfo::New(), false);
}

void NetworkManager::RegisterPlayerReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("SendTeamAbility", &NetworkManager::SendTeamAbility)
        .Method("ReqManagerInfo", &NetworkManager::ReqManagerInfo);
}
} // namespace game
