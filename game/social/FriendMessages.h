#pragma once
// The friend requests the friend screens build and the friend replies they show: an answer to a
// friend request (an accept at capacity refused, a refusal always sent), the search by nickname
// (never the player's own), the boxes of the request and answer replies, the search result, and
// the invitation rewards the successful-invitation count reaches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/FriendInfo.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// agree_ck 1 (accept) or 2 (refuse); null with the full-list box when an accept finds as many
// friends as `capacity`.
CS_FriendResponse* BuildFriendResponse(int32_t targetSid, bool accept, const FriendListManager& friends,
                                       int32_t capacity, ReplyOutcomes& out);
// Null with the box "ui_friend_search" / "ui_friend_add_error" for the player's own nickname, and
// with nothing for an empty one or one longer than the field.
CS_FriendFind* BuildFriendFind(brask::String* nickname, const std::string& ownNickname, ReplyOutcomes& out);
// The search for a nickname as it stands (the chat's writer search), null when it is longer than
// the field.
CS_FriendFind* BuildFriendFindOf(const std::string& nicknameUtf8);
// A friend request to another player's account.
CS_FriendRequest* BuildFriendRequest(int32_t targetAccountSid);
// A player's profile; `orderSid` is the player's own account when the profile asked for is its
// own, 0 for another player's.
CS_Profile* BuildProfile(int64_t targetSid, int64_t orderSid);

// ---- Replies
void ApplyFriendRequest(const SC_FriendRequest& msg, ReplyOutcomes& out);
// Result 0 with the friend panel showing: the friend list is asked again (the request returned)
// and the panel reopens; results 1-4 open their boxes; others change nothing.
NetMessage* ApplyFriendResponse(const SC_FriendResponse& msg, bool panelShowing, ReplyOutcomes& out);
// The found player's record, the one record of the reply's tail; false when the frame holds none.
bool FriendFindRecord(const SC_FriendFind& msg, const uint8_t* frame, size_t frameLength, BasicFriendFindInfo& record);
// Result 0: the tail's one record as an entry; otherwise (and for a result 0 whose frame lacks the
// record, logged) null with the box "ui_friend_searchnotice4" / "ui_friend_searchnotice5".
FriendInfo* ApplyFriendFind(const SC_FriendFind& msg, const uint8_t* frame, size_t frameLength, ReplyOutcomes& out);
// The Index of every invitation-reward row (Vevents) whose required count is not above `count`.
std::vector<int32_t> ReachedInvitationRewards(int32_t count);
} // namespace game
