#include "tools/servers/MatchRoadReplies.h"

#include <vector>

#include "game/data/ByteStream.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// The design data's first story match (chapter 101), open and not yet won.
constexpr int32_t kFirstMatch = 1101;
constexpr uint8_t kOpen = 0;
// The recommended partner: the design data's first card at level 3.
constexpr int32_t kPartnerCard = 10101;
constexpr int32_t kPartnerSid = 500;

// SC_FriendAndRecommend with one recommended player.
FrameBytes OnePartner()
{
    game::SC_FriendAndRecommend* reply = game::SC_FriendAndRecommend::New();
    reply->count = 1;
    FrameBytes frame = LoopbackGameServer::Frame(reply);
    const size_t fixed = frame.size();
    frame.resize(fixed + game::BasicFriendInfo::kPackedSize);
    game::ByteWriter tail(frame.data() + fixed, frame.size() - fixed);
    game::BasicFriendInfo partner{};
    partner.friend_info.friend_nickname.SetBytes("Ana");
    partner.friend_info.friend_lv = 7;
    partner.friend_info.friend_sid = kPartnerSid;
    partner.friend_info.card_id = kPartnerCard;
    partner.friend_info.card_lv = 3;
    partner.Write(tail);
    game::ByteWriter size(frame.data() + 2, 4);
    size.Write<int32_t>(static_cast<int32_t>(frame.size()));
    return frame;
}
} // namespace

void ServeTheMatchRoad(LoopbackGameServer& server)
{
    game::BasicMatch first{};
    first.MatchId = kFirstMatch;
    first.MatchStatus = kOpen;
    server.SetNormalMatches({first});
    server.SetPlayerStamina(kMatchRoadStamina, kMatchRoadStamina);
    server.SetPlayerCost(kMatchRoadCost);
    server.Respond(Id(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND), std::vector<FrameBytes>{OnePartner()});
    server.Respond(Id(MSG_COMMAND::CS_MATCH_START), [](const GameFrame& request) {
        const auto* asked =
            game::CNetConverter::ByteArrayToObject<game::CS_MatchStart>(request.bytes.data(), request.bytes.size(), 0);
        game::SC_MatchStart* reply = game::SC_MatchStart::New();
        reply->match_id = asked != nullptr ? asked->match_id : 0;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply)};
    });
    server.Respond(Id(MSG_COMMAND::CS_MATCH_COMPLETE), [](const GameFrame& request) {
        const auto* report = game::CNetConverter::ByteArrayToObject<game::CS_MatchComplete>(request.bytes.data(),
                                                                                            request.bytes.size(), 0);
        game::SC_MatchComplete* answer = game::SC_MatchComplete::New();
        answer->match_id = report != nullptr ? report->match_id : 0;
        answer->point = report != nullptr ? report->point : 0;
        answer->lose_point = report != nullptr ? report->lose_point : 0;
        answer->get_exp = kMatchRoadExp;
        answer->get_gold = kMatchRoadGold;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(answer)};
    });
}
} // namespace servers
