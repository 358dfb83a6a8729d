// The friend list's reply handlers: the recommended players the friend selection asks for (while
// the normal tutorial runs, the list starts with the tutorial's own partner), the count of friend
// requests and the most friends the account may hold.
#include "game/player/PlayerReplyHandlers.h"

#include <algorithm>
#include <string>

#include "game/core/TutorialService.h"
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/ReplyTable.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "scripting-api/services/Debug.h"
#include "zunda/Localization.h"

namespace game
{
namespace
{
// The tutorial's partner: its name from "ui_tutorial_dumy_character", level 1, card 90108 at level
// 1 with skill level 1, the player's own country; everything else zero.
constexpr int32_t kTutorialFriendCard = 90108;

BasicRecommendFriendInfo TutorialFriend(brask::String* country)
{
    BasicRecommendFriendInfo info{};
    info.friend_nickname.Set(zunda::Localization::Localize(brask::String::New("ui_tutorial_dumy_character")));
    info.friend_lv = 1;
    info.friend_sid = 0;
    info.card_id = kTutorialFriendCard;
    info.card_lv = 1;
    info.skill_lv = 1;
    if (country != nullptr)
        info.country.Set(country);
    return info;
}

void OnRecv_SC_FriendAndRecommend(SC_FriendAndRecommend* msg, int32_t attachedInfoStartOffset)
{
    FriendList list;
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        list.push_back(FriendInfo::New(TutorialFriend(ServerLink::Country())));
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Only whole records inside the frame are read; a count the frame does not hold is logged.
    int64_t read = 0;
    if (ServerLink::ReplyFrameOf<SC_FriendAndRecommend>(attachedInfoStartOffset, frame, length))
        ForEachTailRecord<BasicFriendInfo>(*msg, frame, length, msg->count, [&](const BasicFriendInfo& record) {
            list.push_back(FriendInfo::New(record));
            ++read;
        });
    if (read < msg->count)
        KestoEngine::Debug::LogWarning(brask::String::New("SC_FriendAndRecommend: " + std::to_string(msg->count) +
                                                          " friends announced, " + std::to_string(read) +
                                                          " whole records in the frame"));
    FriendListManager::Instance().OnResponse(std::move(list), true);
}
void OnRecv_SC_FriendRequestCount(SC_FriendRequestCount* msg)
{
    FriendListManager::Instance().set_FriendReqCnt(msg->count);
}

void OnRecv_SC_UpdateFriendCount(SC_UpdateFriendCount* msg)
{
    PlayerState::Instance().assets.AssetInfo().MaxFriend = static_cast<uint16_t>(std::clamp(msg->fri, 0, 0xffff));
}
} // namespace

void InstallFriendListReplies()
{
    InstallReply<&OnRecv_SC_FriendAndRecommend>(GameReplies());
    InstallReply<&OnRecv_SC_FriendRequestCount>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateFriendCount>(GameReplies());
}
} // namespace game
