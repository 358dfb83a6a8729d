#include "tools/servers/ColosseumReplies.h"

#include <vector>

#include "game/messages/ColosseumMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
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

// SC_Colosseum_RemainCount, then SC_ColosseumInfo with no friends' rows: a season under way, the
// player on its current match with one free reset.
std::vector<FrameBytes> SeasonInfo()
{
    game::SC_Colosseum_RemainCount* remain = game::SC_Colosseum_RemainCount::New();
    remain->remain_second = kColosseumRemainSeconds;
    game::SC_ColosseumInfo* info = game::SC_ColosseumInfo::New();
    info->free_reset = 1;
    info->now_rank = kColosseumRank;
    info->now_match = kColosseumMatch;
    info->season = 1;
    info->max_list = kColosseumMaxList;
    return {LoopbackGameServer::Frame(remain), LoopbackGameServer::Frame(info)};
}

// The start accepted on the current match.
std::vector<FrameBytes> StartAccepted()
{
    game::SC_ColosseumStart* reply = game::SC_ColosseumStart::New();
    reply->match_id = kColosseumMatch;
    return {LoopbackGameServer::Frame(reply)};
}

// The reset done (result 0).
std::vector<FrameBytes> ResetDone()
{
    return {LoopbackGameServer::Frame(game::SC_ColosseumReset::New())};
}
} // namespace

void ServeTheColosseum(LoopbackGameServer& server)
{
    server.Respond(Id(MSG_COMMAND::CS_COLOSSEUM_INFO), SeasonInfo());
    server.Respond(Id(MSG_COMMAND::CS_COLOSSEUM_START), StartAccepted());
    server.Respond(Id(MSG_COMMAND::CS_COLOSSEUM_RESET), ResetDone());
}
} // namespace servers
