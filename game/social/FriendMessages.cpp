/*
 * Builds the friend and profile requests and turns friend replies into boxes, screen calls and
 * follow-up requests. A builder returns the request for its caller to send, or null when nothing
 * is to go out. The Apply functions only collect what is to be shown in a ReplyOutcomes, which the
 * reply handlers hand to ServerLink::Screens. After a successful answer or a deletion the handlers
 * ask for the friend list again, with ReopenFriendScreen as the callback for its arrival.
 */
#include "game/social/FriendMessages.h"

#include "game/dbmanager/DBManager.h"
#include "game/messages/ReplyTable.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/social/SocialReplyHandlers.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr const char* kFriendTitle = "ui_friend_friend";
} // namespace

CS_FriendResponse* BuildFriendResponse(int32_t targetSid, bool accept, const FriendListManager& friends,
                                       int32_t capacity, ReplyOutcomes& out)
{
    // An accept needs a free place: with a capacity of 50, 49 friends still pass and 50 do not.
    if (accept && friends.GetFriendCnt() >= capacity)
    {
        AddBox(out, kFriendTitle, "ui_friend_full_error");
        return nullptr;
    }
    CS_FriendResponse* msg = CS_FriendResponse::New();
    msg->target_account_sid = targetSid;
    msg->agree_ck = accept ? 1 : 2;
    return msg;
}

CS_FriendFind* BuildFriendFind(brask::String* nickname, const std::string& ownNickname, ReplyOutcomes& out)
{
    if (nickname == nullptr || nickname->Length() == 0)
        return nullptr;
    // The comparison is byte for byte, so a nickname that differs from the player's own only in
    // case is still searched for.
    const std::string wanted = nickname->ToUTF8();
    if (wanted == ownNickname)
    {
        AddBox(out, "ui_friend_search", "ui_friend_add_error");
        return nullptr;
    }
    return BuildFriendFindOf(wanted);
}

CS_FriendFind* BuildFriendFindOf(const std::string& nicknameUtf8)
{
    CS_FriendFind* msg = CS_FriendFind::New();
    // The limit counts UTF-8 bytes, not characters: five characters of three bytes each need 15. A
    // nickname that fills the field exactly passes, and a longer one gives null without a box.
    if (nicknameUtf8.size() > sizeof(msg->nickname.bytes))
        return nullptr;
    msg->nickname.SetBytes(nicknameUtf8);
    return msg;
}

CS_FriendRequest* BuildFriendRequest(int32_t targetAccountSid)
{
    CS_FriendRequest* msg = CS_FriendRequest::New();
    msg->target_account_sid = targetAccountSid;
    return msg;
}

CS_Profile* BuildProfile(int64_t targetSid, int64_t orderSid)
{
    CS_Profile* msg = CS_Profile::New();
    msg->target_sid = targetSid;
    msg->order_sid = orderSid;
    return msg;
}

void ApplyFriendRequest(const SC_FriendRequest& msg, ReplyOutcomes& out)
{
    static const char* const kTexts[] = {"ui_friend_requestnotice3",    "Fail",
                                         "ui_friend_overlap_error",     "ui_friend_full_error",
                                         "ui_friend_full_list_error",   "ui_friend_full_apply_error",
                                         "ch_chat_friend_apply_overlap"};
    // The result is the index into kTexts, so the order of the texts must follow the result
    // numbers: 3 shows "ui_friend_full_error", and 7 or more falls through to the server error.
    // Result 0 is kept apart only for its own title.
    if (msg.result == 0)
        AddBox(out, "ui_friend_requestnotice2", kTexts[0]);
    else if (msg.result < std::size(kTexts))
        AddBox(out, kFriendTitle, kTexts[msg.result]);
    else
        AddBox(out, kFriendTitle, "ui_friend_server_error");
}

NetMessage* ApplyFriendResponse(const SC_FriendResponse& msg, bool panelShowing, ReplyOutcomes& out)
{
    // Slot 0 is never read, because result 0 returns earlier; it is there so that the other
    // results index their texts directly.
    static const char* const kTexts[] = {nullptr, "Fail", "ui_friend_server_error", "ui_friend_full_error",
                                         "ui_friend_full_list_error"};
    if (msg.result == 0)
    {
        // With the panel hidden the list held is left as it is and no request goes out.
        if (!panelShowing)
            return nullptr;
        // The friend list is asked for again and emptied meanwhile (the recommended players stay);
        // the reply's handler reopens the screen when the list has come.
        FriendListManager::Instance().set_FriendList(FriendList());
        return BuildFriendList();
    }
    if (msg.result < std::size(kTexts))
        AddBox(out, kFriendTitle, kTexts[msg.result]);
    return nullptr;
}

bool FriendFindRecord(const SC_FriendFind& msg, const uint8_t* frame, size_t frameLength, BasicFriendFindInfo& record)
{
    bool read = false;
    // The flag is how the caller learns that a record was copied; without one, `record` keeps what
    // the caller put in it.
    ForEachTailRecord<BasicFriendFindInfo>(msg, frame, frameLength, 1, [&](const BasicFriendFindInfo& found) {
        record = found;
        read = true;
    });
    return read;
}

FriendInfo* ApplyFriendFind(const SC_FriendFind& msg, const uint8_t* frame, size_t frameLength, ReplyOutcomes& out)
{
    FriendInfo* found = nullptr;
    if (msg.result == 0)
    {
        BasicFriendFindInfo record{};
        if (FriendFindRecord(msg, frame, frameLength, record))
            found = FriendInfo::New(record);
        else
            KestoEngine::Debug::LogWarning(brask::String::New("SC_FriendFind: found, but the frame holds no record"));
    }
    // Both failures meet here, a result other than 0 and a result 0 without a record, so the
    // search input is cleared in either case. The call is only queued; it takes effect when the
    // caller carries out `out`.
    if (found == nullptr)
    {
        AddBox(out, "ui_friend_searchnotice4", "ui_friend_searchnotice5");
        out.screenCalls.push_back({ScreenCallKind::FriendPanel_ClearSearchInput});
    }
    return found;
}

std::vector<int32_t> ReachedInvitationRewards(int32_t count)
{
    std::vector<int32_t> reached;
    RowsOf<Vevent>* rows = DBManager::get_Instance()->get_VeventList();
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
    {
        Vevent* row = rows->get_Item(i);
        // The loop does not stop at the first row above the count, so the rows may stand in any
        // order. For rows that need 5, 20 and 10, a count of 10 gives the Index of the first and
        // the third.
        if (row->get_count() <= count)
            reached.push_back(row->get_Index());
    }
    return reached;
}

// ---- The handlers of the friend replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
// Whether the lobby's friend screen is there and shown.
bool FriendScreenShown()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
        return false;
    KestoEngine::ZedaDurerurod* screen = lobby->GetScreen("FriendListPanel");
    // The alive check must come first, as it guards the call on the screen. The active state is
    // asked of the whole hierarchy, so a screen under an inactive parent counts as not shown.
    return brask::IsAlive(screen) && screen->get_gameObject()->get_activeInHierarchy();
}

// The friend screen opened again in its use and tab once the friend list asked for has come, when
// it still shows then (one closed meanwhile stays closed).
void ReopenFriendScreen()
{
    if (FriendScreenShown())
        CarryOutScreenCall({ScreenCallKind::FriendListPanel_Open});
}

void OnRecv_SC_Friend(SC_Friend* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    FriendList list;
    // Without a frame the list stays empty and is still handed to OnResponse below.
    if (ServerLink::ReplyFrameOf<SC_Friend>(attachedInfoStartOffset, frame, length))
        ForEachTailRecord<BasicFriendInfo>(
            *msg, frame, length, msg->my_friend_count,
            [&](const BasicFriendInfo& record) { list.push_back(FriendInfo::New(record)); });
    FriendListManager& friends = FriendListManager::Instance();
    friends.OnResponse(std::move(list), false);
    // Counted after OnResponse has taken the new list, so that both achievement checks work from
    // the state after this reply.
    const int32_t count = friends.GetFriendCnt();
    GooglePlayManager::get_Instance()->CheckFriendAchievement(count);
    GameCenterManager::get_Instance()->CheckFriendAchievement(count);
}

void OnRecv_SC_FriendRequest(SC_FriendRequest* msg)
{
    // A reply that comes while the screen is not shown is dropped whole, its error boxes included.
    if (!FriendScreenShown())
        return;
    ReplyOutcomes out;
    ApplyFriendRequest(*msg, out);
    // Queued whatever the result, so the screen is opened again after an error as well.
    out.screenCalls.push_back({ScreenCallKind::FriendListPanel_Open});
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_FriendResponse(SC_FriendResponse* msg)
{
    // Only the lobby is required here, not the friend screen: the boxes of results 1 to 4 also
    // show with the screen closed, while the new list request depends on it being shown.
    if (LobbyScreen::get_Instance() == nullptr)
        return;
    ReplyOutcomes out;
    if (NetMessage* again = ApplyFriendResponse(*msg, FriendScreenShown(), out))
    {
        // The callback is set before the request is sent, so it is in place whenever the reply
        // arrives.
        FriendListManager::Instance().AwaitFriendList(ReopenFriendScreen);
        ServerLink::ReqSendMsg(again, false);
    }
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_FriendDelete(SC_FriendDelete*)
{
    if (!FriendScreenShown())
        return;
    FriendListManager::Instance().ReqFriendList(false, ReopenFriendScreen);
}

// The support registration's answer changes nothing here.
void OnRecv_SC_RegisterSupport(SC_RegisterSupport*) {}
} // namespace

void InstallFriendReplies()
{
    InstallReply<&OnRecv_SC_Friend>(GameReplies());
    InstallReply<&OnRecv_SC_FriendRequest>(GameReplies());
    InstallReply<&OnRecv_SC_FriendResponse>(GameReplies());
    InstallReply<&OnRecv_SC_FriendDelete>(GameReplies());
    InstallReply<&OnRecv_SC_RegisterSupport>(GameReplies());
}
} // namespace game
