/*
 * Answers the client's refresh of the special matches with one record for each row of
 * kSpecialMatches. Nothing is kept between requests: the minutes left are worked out anew from the
 * server's clock.
 */
#include "tools/servers/SpecialMatchWorld.h"

#include <algorithm>
#include <vector>

#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
uint32_t SpecialMinutesLeft(const SpecialSchedule& special, int64_t nowMs)
{
    // A clock below zero counts as zero. For a one-day period at 90061 s, 3661 s have passed,
    // 82739 s remain and the answer is 1378 minutes.
    const int64_t into = std::max<int64_t>(nowMs / 1000, 0) % special.periodSeconds;
    return static_cast<uint32_t>((special.periodSeconds - into) / 60);
}

void ServeTheSpecialMatches(LoopbackGameServer& server)
{
    server.Respond(static_cast<uint16_t>(game::MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH), [&server](const GameFrame&) {
        std::vector<game::BasicSpecialMatch> records;
        // Read once, so the records are all measured at the same moment.
        const int64_t now = server.Now();
        for (const SpecialSchedule& special : kSpecialMatches)
        {
            game::BasicSpecialMatch record{};
            record.match.MatchId = special.match;
            record.remain_time = SpecialMinutesLeft(special, now);
            record.isOpen = true;
            record.remain_count = kSpecialPlays;
            records.push_back(record);
        }
        game::SC_AllSpecialMatch* reply = game::SC_AllSpecialMatch::New();
        reply->match_count = static_cast<int32_t>(records.size());
        return std::vector<FrameBytes>{LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), records)};
    });
}
} // namespace servers
