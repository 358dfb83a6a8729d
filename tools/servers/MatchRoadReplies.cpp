#include "tools/servers/MatchRoadReplies.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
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

game::BasicMatch Record(int32_t id, uint8_t status)
{
    game::BasicMatch match{};
    match.MatchId = id;
    match.MatchStatus = status;
    return match;
}

FrameBytes UpdateFrame(const game::BasicMatch& match)
{
    game::SC_UpdateMatch* update = game::SC_UpdateMatch::New();
    update->updateMatch = match;
    return LoopbackGameServer::Frame(update);
}

// The account's story records while the server runs: results come on the server's thread.
struct StoryRecords
{
    std::mutex mutex;
    std::vector<game::BasicMatch> records;
    MatchRoadFault fault;
    int met = 0; // how many times the fault has been met

    // Whether this request meets the fault (counted once per request of the fault's kind).
    bool Meets(MatchRoadFault::Kind kind)
    {
        if (fault.kind != kind || met >= fault.times)
            return false;
        ++met;
        return true;
    }
};

// The answer's frame with its size field naming the header alone: shorter than the fixed part.
FrameBytes Malformed(FrameBytes frame)
{
    constexpr int32_t kHeaderBytes = 6;
    game::ByteWriter size(frame.data() + 2, 4);
    size.Write<int32_t>(kHeaderBytes);
    frame.resize(kHeaderBytes);
    return frame;
}
} // namespace

std::vector<game::BasicMatch> FirstStoryRecords()
{
    return {Record(kStoryMatches[0], kMatchOpen)};
}

std::vector<game::BasicMatch> AfterResult(std::vector<game::BasicMatch> records, int32_t matchId, bool won)
{
    // Adds the record of `id`, open, unless the records hold one.
    const auto open = [&records](int32_t id) {
        if (std::none_of(records.begin(), records.end(), [id](const game::BasicMatch& m) { return m.MatchId == id; }))
            records.push_back(Record(id, kMatchOpen));
    };
    if (matchId == kTutorialEventMatch)
    {
        open(kTutorialFirstMatch);
        return records;
    }
    const auto held = std::find_if(records.begin(), records.end(),
                                   [matchId](const game::BasicMatch& m) { return m.MatchId == matchId; });
    if (matchId == kTutorialFirstMatch && held != records.end())
    {
        if (won)
            held->MatchStatus = kMatchWon;
        open(kTutorialSecondMatch);
        return records;
    }
    if (!won || held == records.end())
        return records;
    held->MatchStatus = kMatchWon;
    const auto* story = std::find(std::begin(kStoryMatches), std::end(kStoryMatches), matchId);
    if (story == std::end(kStoryMatches) || story + 1 == std::end(kStoryMatches))
        return records;
    open(*(story + 1));
    return records;
}

void ServeTheMatchRoad(LoopbackGameServer& server, MatchRoadAccount account)
{
    server.SetNormalMatches(account.records);
    auto story = std::make_shared<StoryRecords>();
    story->records = std::move(account.records);
    story->fault = account.fault;
    StoryRecordsChanged changed = std::move(account.changed);
    server.Respond(Id(MSG_COMMAND::CS_LOADINGCOMPLETE), [&server, story](const GameFrame&) {
        std::lock_guard<std::mutex> lock(story->mutex);
        if (story->Meets(MatchRoadFault::Kind::DroppedInMatch))
            server.CloseConnections();
        return std::vector<FrameBytes>{};
    });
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
    server.Respond(Id(MSG_COMMAND::CS_MATCH_COMPLETE), [&server, story, changed](const GameFrame& request) {
        const auto* report = game::CNetConverter::ByteArrayToObject<game::CS_MatchComplete>(request.bytes.data(),
                                                                                            request.bytes.size(), 0);
        game::SC_MatchComplete* answer = game::SC_MatchComplete::New();
        answer->match_id = report != nullptr ? report->match_id : 0;
        answer->point = report != nullptr ? report->point : 0;
        answer->lose_point = report != nullptr ? report->lose_point : 0;
        answer->get_exp = kMatchRoadExp;
        answer->get_gold = kMatchRoadGold;
        std::vector<FrameBytes> frames{LoopbackGameServer::Frame(answer)};
        if (report == nullptr)
            return frames;
        std::lock_guard<std::mutex> lock(story->mutex);
        const bool unanswered = story->Meets(MatchRoadFault::Kind::UnansweredResult);
        if (story->Meets(MatchRoadFault::Kind::MalformedResult))
            frames.front() = Malformed(std::move(frames.front()));
        std::vector<game::BasicMatch> after =
            AfterResult(story->records, report->match_id, report->point > report->lose_point);
        // The records that changed (the won match and the one it opened), as updates behind the answer.
        for (const game::BasicMatch& match : after)
        {
            const auto before =
                std::find_if(story->records.begin(), story->records.end(),
                             [&match](const game::BasicMatch& m) { return m.MatchId == match.MatchId; });
            if (before == story->records.end() || before->MatchStatus != match.MatchStatus)
                frames.push_back(UpdateFrame(match));
        }
        if (frames.size() > 1)
        {
            story->records = std::move(after);
            server.SetNormalMatches(story->records);
            if (changed)
                changed(story->records);
        }
        if (unanswered)
            frames.clear();
        return frames;
    });
}
} // namespace servers
