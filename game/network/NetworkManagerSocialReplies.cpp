// The social, buff and team-affection replies on NetworkManager: friends, mail, profiles, clubs
// and the system channel (passed on to the chat server); the timed buffs; the team affection of
// the cards; the support registration.
// Each is a thin step over the message rules of game/social and game/player; the boxes and screen
// calls a step asks for are carried out as the other replies do.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/ScreenCall.h"
#include "game/messages/CNetConverter.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/BuffReplies.h"
#include "game/player/ClubManager.h" // ClubScreen
#include "game/player/FriendInfo.h"
#include "game/player/MailReplies.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/TailRecords.h"
#include "game/shop/CardCollectionReplies.h" // ApplyLoveList, ApplyLoveEvent
#include "game/social/ChatMessage.h"
#include "game/social/ClubMessages.h"
#include "game/social/FriendMessages.h"
#include "game/social/ProfileMessages.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// Handlers that need the lobby test this first. LobbyOpen only says that the lobby exists, while
// ScreenShown below also asks whether one of its screens is visible.
bool LobbyOpen()
{
    return LobbyScreen::get_Instance() != nullptr;
}

// Whether the lobby's screen of this property is there and shown.
bool ScreenShown(const char* property)
{
    // The tests run from the outside in: no lobby means no screen to look up, and IsAlive has to
    // pass before get_gameObject is called on the screen. activeInHierarchy is also false when a
    // parent object is inactive, so a screen under a hidden parent counts as not shown.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
        return false;
    KestoEngine::ZedaDurerurod* screen = lobby->GetScreen(property);
    return brask::IsAlive(screen) && screen->get_gameObject()->get_activeInHierarchy();
}

// Turns the records behind the fixed part into FriendInfo objects, in the order they arrive. The
// count comes from the message itself, so frame and length go along to bound the reading.
FriendList ReadFriends(const SC_Friend& msg, const uint8_t* frame, size_t length)
{
    FriendList list;
    ForEachTailRecord<BasicFriendInfo>(msg, frame, length, msg.my_friend_count,
                                       [&](const BasicFriendInfo& record) { list.push_back(FriendInfo::New(record)); });
    return list;
}
} // namespace

// ---- Friends ----------------------------------------------------------------------------------
// The friend screen opened again in its use and tab once the friend list asked for has come, when
// it still shows then (one closed meanwhile stays closed).
static void ReopenFriendScreen()
{
    // The test is made when this callback runs, not when the list was requested, because the
    // player may have left the screen in between.
    if (ScreenShown("FriendListPanel"))
        CarryOutScreenCall({ScreenCallKind::FriendListPanel_Open});
}

// An unreadable frame does not stop this handler: the list stays empty and still goes to
// OnResponse, so the manager hears of every reply. The count for the achievements is read back
// from the manager after that call, so it reflects the manager's state and not the count field in
// the message.
void NetworkManager::OnRecv_SC_Friend(SC_Friend* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    FriendList list;
    if (FrameOf<SC_Friend>(RecvBuf(), attachedInfoStartOffset, frame, length))
        list = ReadFriends(*msg, frame, length);
    FriendListManager& friends = FriendListManager::Instance();
    friends.OnResponse(std::move(list), false);
    const int32_t count = friends.GetFriendCnt();
    GooglePlayManager::get_Instance()->CheckFriendAchievement(count);
    GameCenterManager::get_Instance()->CheckFriendAchievement(count);
}

void NetworkManager::OnRecv_SC_FriendRequest(SC_FriendRequest* msg)
{
    // With the friend screen hidden the reply is dropped whole: no rule is applied and no box
    // opens.
    if (!ScreenShown("FriendListPanel"))
        return;
    ReplyOutcomes out;
    ApplyFriendRequest(*msg, out);
    // Added after ApplyFriendRequest has filled the outcomes, so the reopening stands behind any
    // screen call the rule asked for.
    out.screenCalls.push_back({ScreenCallKind::FriendListPanel_Open});
    CarryOut(out);
}

// Unlike the request and delete replies, this one needs only the lobby. Whether the friend screen
// shows is handed to ApplyFriendResponse, which returns a follow-up message or null. Null means
// nothing is sent, but the outcomes are carried out in both cases.
void NetworkManager::OnRecv_SC_FriendResponse(SC_FriendResponse* msg)
{
    if (!LobbyOpen())
        return;
    ReplyOutcomes out;
    if (NetMessage* again = ApplyFriendResponse(*msg, ScreenShown("FriendListPanel"), out))
    {
        // The callback is registered before the message goes out, so it is already in place when
        // the answer arrives.
        FriendListManager::Instance().AwaitFriendList(ReopenFriendScreen);
        ReqSendMsg(again, false);
    }
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_FriendDelete(SC_FriendDelete*)
{
    if (!ScreenShown("FriendListPanel"))
        return;
    // Nothing is read from the delete reply. The friend list is requested afresh, and the screen
    // reopens through the callback.
    FriendListManager::Instance().ReqFriendList(false, ReopenFriendScreen);
}

// ---- Profiles ---------------------------------------------------------------------------------
void NetworkManager::OnRecv_SC_Profile(SC_Profile* msg)
{
    // The instance is dereferenced directly below, so this guard must stay ahead of it.
    if (!LobbyOpen())
        return;
    LobbyScreen::get_Instance()->OpenProfile(msg->info, msg->info.accountinfo.sid);
}

void NetworkManager::OnRecv_SC_Profile_Fail(SC_Profile_Fail* msg)
{
    ReplyOutcomes out;
    // A closed lobby does not end the handler here. The state is passed on as an argument, and the
    // rule decides what the outcomes hold.
    ApplyProfileFail(*msg, LobbyOpen(), out);
    CarryOut(out);
}

// The same value[0] goes to both platform services. The sign-in test is made here for Game Center
// only; the Google Play call is made unconditionally.
void NetworkManager::OnRecv_SC_Profile_LeaderBoard(SC_Profile_LeaderBoard* msg)
{
    GooglePlayManager::get_Instance()->setGooglePlayServiceSubmit(0, nullptr, msg->value[0]);
    GameCenterManager* center = GameCenterManager::get_Instance();
    if (center->IsGameCenterSigned())
        center->SetLeaderBoard(GameCenterManager::get_LEADERBOARD_ID(), msg->value[0]);
}

// ---- Clubs ------------------------------------------------------------------------------------
template <class Msg>
void NetworkManager::ClubListReply(Msg* msg, int32_t attachedInfoStartOffset,
                                   void (ClubScreen::*call)(const std::vector<BasicClub>&))
{
    // Shared body of the three club list replies, which differ only in message type and in the
    // ClubScreen method that receives the list. An unreadable frame still delivers an empty list
    // to the screen. Without a club screen the parsed list is discarded.
    const uint8_t* frame = nullptr;
    size_t length = 0;
    std::vector<BasicClub> clubs;
    if (FrameOf<Msg>(RecvBuf(), attachedInfoStartOffset, frame, length))
        clubs = ReadClubList(*msg, frame, length);
    if (ClubScreen* screen = ClubScreen::get_Instance())
        (screen->*call)(clubs);
}

void NetworkManager::OnRecv_SC_Club_Recommend_List(SC_Club_Recommend_List* msg, int32_t attachedInfoStartOffset)
{
    ClubListReply(msg, attachedInfoStartOffset, &ClubScreen::OpenClubList);
}

void NetworkManager::OnRecv_SC_Club_Join_List(SC_Club_Join_List* msg, int32_t attachedInfoStartOffset)
{
    ClubListReply(msg, attachedInfoStartOffset, &ClubScreen::SetJoinClubList);
}

void NetworkManager::OnRecv_SC_Club_Search_List(SC_Club_Search_List* msg, int32_t attachedInfoStartOffset)
{
    ClubListReply(msg, attachedInfoStartOffset, &ClubScreen::SetSearchClubList);
}

// Joined (0, 205) or applied (8): the club screen, which knows the club asked for, takes it on;
// another result opens its box here.
void NetworkManager::OnRecv_SC_Club_Join(SC_Club_Join* msg)
{
    if (msg->result == 0 || msg->result == 8 || msg->result == 205)
    {
        // The flag tells applied from joined: result 8 passes true, while 0 and 205 pass false.
        // With no club screen open the result is dropped and no box appears.
        if (ClubScreen* screen = ClubScreen::get_Instance())
            screen->RecvJoinMsg(msg->club_sid, msg->result == 8);
        return;
    }
    ReplyOutcomes out;
    ApplyClubJoin(*msg, msg->club_sid, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_Club_Join_Cancel(SC_Club_Join_Cancel* msg)
{
    // Results 0 and 2 both go to the club screen as a finished cancel, with no way for it to tell
    // them apart. Any other result is turned into outcomes by ApplyClubJoinCancel.
    if (msg->result == 0 || msg->result == 2)
    {
        if (ClubScreen* screen = ClubScreen::get_Instance())
            screen->RecvJoinCancelMsg();
        return;
    }
    ReplyOutcomes out;
    ApplyClubJoinCancel(*msg, out);
    CarryOut(out);
}

// The reply's content is not looked at; its arrival alone asks for the mission reward popup.
void NetworkManager::OnRecv_SC_Club_Mem_CheckIn(SC_Club_Mem_CheckIn*)
{
    ReplyOutcomes out;
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    CarryOut(out);
}

// ---- The system channel -----------------------------------------------------------------------
void NetworkManager::OnRecv_SC_System_Channel_Message(SC_System_Channel_Message* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The relay is built from the frame's bytes, so without a frame there is nothing to pass on.
    // MakeSystemNoticeRelay may also return null, and then the chat server is sent nothing.
    if (!FrameOf<SC_System_Channel_Message>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    if (NetMessage* relay = MakeSystemNoticeRelay(*msg, frame, length))
        ChatNetworkManager::get_Instance()->ReqSendMsg(relay);
}

void NetworkManager::OnRecv_SC_RegisterSupport(SC_RegisterSupport*) {}

// Binds each handler to its name as text. The compiler does not compare the string with the member
// pointer, so a renamed handler needs both changed. ClubListReply is absent because the list
// handlers call it directly.
void NetworkManager::RegisterSocialReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("OnRecv_SC_Friend", &NetworkManager::OnRecv_SC_Friend)
        .Method("OnRecv_SC_FriendRequest", &NetworkManager::OnRecv_SC_FriendRequest)
        .Method("OnRecv_SC_FriendResponse", &NetworkManager::OnRecv_SC_FriendResponse)
        .Method("OnRecv_SC_FriendDelete", &NetworkManager::OnRecv_SC_FriendDelete)
        .Method("OnRecv_SC_Profile", &NetworkManager::OnRecv_SC_Profile)
        .Method("OnRecv_SC_Profile_Fail", &NetworkManager::OnRecv_SC_Profile_Fail)
        .Method("OnRecv_SC_Profile_LeaderBoard", &NetworkManager::OnRecv_SC_Profile_LeaderBoard)
        .Method("OnRecv_SC_Club_Recommend_List", &NetworkManager::OnRecv_SC_Club_Recommend_List)
        .Method("OnRecv_SC_Club_Join_List", &NetworkManager::OnRecv_SC_Club_Join_List)
        .Method("OnRecv_SC_Club_Search_List", &NetworkManager::OnRecv_SC_Club_Search_List)
        .Method("OnRecv_SC_Club_Join", &NetworkManager::OnRecv_SC_Club_Join)
        .Method("OnRecv_SC_Club_Join_Cancel", &NetworkManager::OnRecv_SC_Club_Join_Cancel)
        .Method("OnRecv_SC_Club_Mem_CheckIn", &NetworkManager::OnRecv_SC_Club_Mem_CheckIn)
        .Method("OnRecv_SC_System_Channel_Message", &NetworkManager::OnRecv_SC_System_Channel_Message)
        .Method("OnRecv_SC_RegisterSupport", &NetworkManager::OnRecv_SC_RegisterSupport);
}
} // namespace game
