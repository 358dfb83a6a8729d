#include "tools/servers/MatchRoadReplies.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ByteStream.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/AccountMessages.gen.h" // SC_UpdateSTSP
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/content/MatchFixture.h"     // the goals mission of the fixture's match
#include "tools/content/MatchRewardRows.h"  // the cards a won match brings
#include "tools/content/StoryChapterRows.h" // the league of a story match
#include "tools/servers/AccountGoods.h"     // the event's points, the cards handed over
#include "tools/servers/AccountGrowth.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/CharacterWorld.h" // love events
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MissionWorld.h" // the sponsor's missions of wins
#include "tools/servers/SpecialMatchWorld.h"
#include "tools/servers/WorldDatabase.h"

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

// The faults met along the match while the server runs: results come on the server's thread.
struct StoryRecords
{
    std::mutex mutex;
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

// The frames of a kept answer, one after the other.
std::vector<FrameBytes> SplitFrames(const std::vector<uint8_t>& bytes)
{
    std::vector<FrameBytes> frames;
    for (size_t at = 0; at + 6 <= bytes.size();)
    {
        const size_t size = static_cast<size_t>(bytes[at + 2] | bytes[at + 3] << 8 | bytes[at + 4] << 16 |
                                                static_cast<uint32_t>(bytes[at + 5]) << 24);
        if (size < 6 || at + size > bytes.size())
            break;
        frames.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
        at += size;
    }
    return frames;
}

// Whether the account holds a card of the character, or has one bought waiting for it.
bool HasCardOf(WorldDatabase& db, int64_t account, int32_t character)
{
    return HoldsCardOf(db, account, character) || HoldsGoods(db, account, GoodsKind::Card, character);
}

// The cards a match's win will bring, told with its start as the match's rewards (each new or not
// as the account stands): the match's loading draws their pictures into the battle atlas, from
// which the clear screen's boxes and the new card's reveal take them.
void TellTheWinsRewards(WorldDatabase& db, int64_t account, game::SC_MatchStart& reply)
{
    const std::vector<int32_t> cards = content::matchrewards::WonCardsOf(reply.match_id);
    for (size_t i = 0; i < cards.size() && i < std::size(reply.reward_card_id); ++i)
    {
        reply.reward_type[i] = kRewardCardKind;
        reply.reward_card_id[i] = cards[i];
        reply.isnewcard[i] = HasCardOf(db, account, cards[i]) ? 0 : 1;
    }
    if (!cards.empty())
        reply.reward_card_lv = 1;
}

// A won match's rewards written into its answer and paid into the account (inside the result's
// transaction): the boss chapter's match earns the running event's points, and a match whose design
// row names a drop box brings the first card of each of its drop tables, at level 1, each handed
// over by the SC_Card frames returned (to go behind the answer).
std::vector<FrameBytes> PayTheWinsRewards(WorldDatabase& db, int64_t account, game::SC_MatchComplete& answer)
{
    EnsureAccountGoods(db);
    if (answer.match_id == kBossChapterMatch)
    {
        AccountGoods goods = ReadGoods(db, account);
        goods.eventPoints += kBossMatchPoints;
        WriteGoods(db, account, goods);
        answer.get_boss_mileage = static_cast<uint32_t>(kBossMatchPoints);
    }
    std::vector<FrameBytes> handed;
    const std::vector<int32_t> cards = content::matchrewards::WonCardsOf(answer.match_id);
    for (size_t i = 0; i < cards.size() && i < std::size(answer.get_card_id); ++i)
    {
        const bool isNew = !HasCardOf(db, account, cards[i]);
        const int64_t sid = AddBoughtGoods(db, account, GoodsKind::Card, cards[i], "match reward");
        answer.reward_type[i] = kRewardCardKind;
        answer.get_card_id[i] = cards[i];
        answer.isnewcard[i] = isNew ? 1 : 0;
        handed.push_back(HandOverCard(db, account, sid, cards[i]));
    }
    if (!cards.empty())
        answer.get_card_lv = 1;
    return handed;
}

// The story leagues whose reward each account has had: a chapter's league pays its reward the first
// time it is won whole, never again (a later league of the chapter, a result sent again).
constexpr const char* kLeagueRewardTables = R"sql(
CREATE TABLE IF NOT EXISTS story_league_rewards (
    account_id INTEGER NOT NULL,
    chapter INTEGER NOT NULL,
    PRIMARY KEY (account_id, chapter)
);
)sql";

// A league won whole pays its chapter's reward into the account, the first time only (inside the
// result's transaction): gold or crystals, told by the money left, or a card handed over. The frames
// to go behind the answer.
std::vector<FrameBytes> PayTheLeaguesReward(WorldDatabase& db, int64_t account, int32_t chapter)
{
    using game::eMissionRewardType;
    const content::storychapters::ChapterRow* row = content::storychapters::ChapterRowOf(chapter);
    if (row == nullptr || row->reward == eMissionRewardType::NONE || row->rewardValue <= 0)
        return {};
    db.EnsureTables(kLeagueRewardTables);
    if (db.Prepare("INSERT OR IGNORE INTO story_league_rewards (account_id, chapter) VALUES (?1, ?2)")
            .BindAll(account, chapter)
            .Run() != 1)
        return {};
    switch (row->reward)
    {
        case eMissionRewardType::GOLD:
        case eMissionRewardType::CRY:
            PayReward(db, account, row->reward == eMissionRewardType::GOLD ? RewardKind::Gold : RewardKind::Crystals,
                      row->rewardValue, "league");
            return MoneyLeft(db, account);
        case eMissionRewardType::CARD:
        {
            const int64_t sid = AddBoughtGoods(db, account, GoodsKind::Card, row->rewardValue, "league");
            return {HandOverCard(db, account, sid, row->rewardValue)};
        }
        default: return {};
    }
}

// SC_MatchStartFail's reason for an account with too little stamina.
constexpr uint8_t kNotEnoughStamina = 1;

// The answer's frame with its size field naming the header alone: shorter than the fixed part.
FrameBytes Malformed(FrameBytes frame)
{
    constexpr int32_t kHeaderBytes = 6;
    game::ByteWriter size(frame.data() + 2, 4);
    size.Write<int32_t>(kHeaderBytes);
    frame.resize(kHeaderBytes);
    return frame;
}

// The place of `match` in its chapter's match list, which is the place of the rival it is played
// against in the chapter's standings; -1 for a match the list does not hold.
// The rivals of a chapter's league: the matches its list holds.
int32_t RivalsOf(int32_t chapter)
{
    const content::storychapters::ChapterRow* row = content::storychapters::ChapterRowOf(chapter);
    if (row == nullptr)
        return 0;
    return static_cast<int32_t>(
        std::count_if(std::begin(row->matches), std::end(row->matches), [](int32_t match) { return match != 0; }));
}

int32_t RivalPlaceOf(int32_t chapter, int32_t match)
{
    const content::storychapters::ChapterRow* row = content::storychapters::ChapterRowOf(chapter);
    if (row == nullptr)
        return -1;
    for (int32_t i = 0; i < content::storychapters::kChapterMatches; ++i)
        if (row->matches[i] == match)
            return i;
    return -1;
}
} // namespace

std::vector<game::BasicMatch> FirstStoryRecords()
{
    return {Record(kStoryMatches[0], kMatchOpen)};
}

bool LeagueWonWhole(const std::vector<game::BasicMatch>& records, int32_t chapter)
{
    return std::all_of(records.begin(), records.end(), [chapter](const game::BasicMatch& m) {
        return content::storychapters::ChapterOf(m.MatchId) != chapter || m.MatchStatus == kMatchWon;
    });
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

std::vector<game::BasicMatch> AfterMissions(std::vector<game::BasicMatch> records, int32_t matchId, int32_t goals,
                                            int32_t against)
{
    namespace fixture = content::matchfixture;
    const auto held = std::find_if(records.begin(), records.end(),
                                   [matchId](const game::BasicMatch& m) { return m.MatchId == matchId; });
    if (held == records.end())
        return records;
    game::BasicMission& missions = held->sMission;
    missions.MissionId = matchId;
    const bool won = goals > against;
    for (size_t i = 0; i < std::size(missions.MissionStatus); ++i)
    {
        if (missions.MissionStatus[i] != kMatchMissionOpen)
            continue;
        bool met;
        if (matchId == fixture::kMatchId && i == static_cast<size_t>(fixture::kMissionGoalsIndex))
        {
            const int32_t counted =
                std::min<int32_t>(missions.Value[i] + std::max(goals, 0), fixture::kMissionGoalsTarget);
            missions.Value[i] = static_cast<uint16_t>(counted);
            met = counted >= fixture::kMissionGoalsTarget;
        }
        else if (matchId != fixture::kMatchId && i == static_cast<size_t>(fixture::kMissionMatchGoalsIndex))
            met = goals >= fixture::kMissionMatchGoalsTarget;
        else
            met = i == 0 ? won : won && against == 0;
        if (met)
            missions.MissionStatus[i] = kMatchMissionComplete;
    }
    return records;
}

void ServeTheMatchRoad(LoopbackGameServer& server, MatchRoadAccount account)
{
    if (account.newAccount)
    {
        server.SetNormalMatches(account.records);
        // Its stamina full and its team cost, those of its level's row (a new account's level 0
        // holds the first level's).
        const content::RankRow row = content::RankOf(std::clamp<int32_t>(
            ReadAccount(server.World(), kPlayerAccount).value_or(AccountBasics{}).homeLevel, 1, content::kTopRank));
        server.SetPlayerStamina(row.maxStamina, row.maxStamina);
        server.SetPlayerCost(static_cast<uint16_t>(row.maxCost));
    }
    auto story = std::make_shared<StoryRecords>();
    story->fault = account.fault;
    StoryRecordsChanged changed = std::move(account.changed);
    // The match's scene is built: a notification (no reply belongs to it) that changes nothing the
    // world keeps.
    server.Respond(Id(MSG_COMMAND::CS_LOADINGCOMPLETE), [&server, story](const GameFrame&) {
        std::lock_guard<std::mutex> lock(story->mutex);
        if (story->Meets(MatchRoadFault::Kind::DroppedInMatch))
            server.CloseConnections();
        return std::vector<FrameBytes>{};
    });
    server.Respond(Id(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND), std::vector<FrameBytes>{OnePartner()});
    ServeTheSpecialMatches(server);
    // A start spends the match's stamina on the server's clock; too little is refused (reason 1).
    server.Respond(Id(MSG_COMMAND::CS_MATCH_START), [&server](const GameFrame& request) {
        const auto* asked =
            game::CNetConverter::ByteArrayToObject<game::CS_MatchStart>(request.bytes.data(), request.bytes.size(), 0);
        WorldDatabase& db = server.World();
        const int64_t account = server.AccountOf(request.connection);
        const int64_t now = server.Now();
        AccountBasics left;
        AccountGoods held;
        const bool spent = db.Transact([&] {
            std::optional<AccountBasics> a = ReadAccount(db, account);
            if (!a || !SpendStamina(*a, kMatchStamina, now))
                return false;
            WriteAccount(db, account, *a);
            left = *a;
            EnsureAccountGoods(db);
            held = ReadGoods(db, account);
            db.Prepare("UPDATE accounts SET matches_started = matches_started + 1 WHERE id = ?1")
                .Bind(1, account)
                .Run();
            return true;
        });
        if (!spent)
        {
            game::SC_MatchStartFail* refused = game::SC_MatchStartFail::New();
            refused->match_id = asked->match_id;
            refused->reason = kNotEnoughStamina;
            return std::vector<FrameBytes>{LoopbackGameServer::Frame(refused)};
        }
        game::SC_MatchStart* reply = game::SC_MatchStart::New();
        reply->match_id = asked->match_id;
        TellTheWinsRewards(db, account, *reply);
        // The stamina left, and when its next point comes.
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply),
                                       StaminaFrame(left, held.maxVorn, held.vorn, now)};
    });
    // The result: its gains added to the account (the level raised as they reach), the story records
    // moved on, in one transaction; a report sent again (the client's kept report after a drop) gets
    // the first answer and changes nothing.
    server.Respond(Id(MSG_COMMAND::CS_MATCH_COMPLETE), [&server, story, changed](const GameFrame& request) {
        const auto* report = game::CNetConverter::ByteArrayToObject<game::CS_MatchComplete>(request.bytes.data(),
                                                                                            request.bytes.size(), 0);
        WorldDatabase& db = server.World();
        const int64_t account = server.AccountOf(request.connection);
        std::vector<game::BasicMatch> after;
        bool recordsChanged = false;
        std::vector<FrameBytes> frames = db.Transact([&] {
            // The report's bytes, the account and the match it ends (the starts so far): the same
            // report of a later match played again is a new one.
            Statement started = db.Prepare("SELECT matches_started FROM accounts WHERE id = ?1");
            started.Bind(1, account);
            const int64_t starts = started.Step() ? started.Int(0) : 0;
            const std::string key = "match-result:" + std::to_string(account) + ":" + std::to_string(starts) + ":" +
                                    RequestDigest(request.id, request.bytes.data(), request.bytes.size());
            if (const std::optional<std::vector<uint8_t>> kept = db.AppliedReply(key))
                return SplitFrames(*kept);
            game::SC_MatchComplete* answer = game::SC_MatchComplete::New();
            answer->match_id = report->match_id;
            answer->point = report->point;
            answer->lose_point = report->lose_point;
            answer->get_exp = kMatchRoadExp;
            answer->get_gold = kMatchRoadGold;
            const bool won = report->point > report->lose_point;
            std::vector<FrameBytes> cards;
            if (won)
                cards = PayTheWinsRewards(db, account, *answer);
            // A story league match counts into the player's league record of its chapter, which the
            // answer carries (the match information's win, draw and loss counts and the chapter's
            // standings read it). A league whose every match the records hold is won is over: its
            // answer shows the final standings, and the record starts over for the next.
            const bool league = std::find(std::begin(kStoryMatches), std::end(kStoryMatches), report->match_id) !=
                                std::end(kStoryMatches);
            // A league won whole pays its chapter's reward, which the league reward box shows.
            int32_t wonLeague = 0;
            if (league)
            {
                const int32_t chapter = content::storychapters::ChapterOf(report->match_id);
                const LeagueStandings standings =
                    CountLeagueResult(db, account, chapter, RivalsOf(chapter), RivalPlaceOf(chapter, report->match_id),
                                      report->point, report->lose_point);
                answer->league_result_my = standings.mine;
                answer->league_result_t1 = standings.rivals[0];
                answer->league_result_t2 = standings.rivals[1];
                answer->league_result_t3 = standings.rivals[2];
                if (LeagueWonWhole(AfterResult(StoryMatchesOf(db, account), report->match_id, won), chapter))
                {
                    StartLeagueOver(db, account);
                    wonLeague = chapter;
                }
            }
            AccountBasics a = ReadAccount(db, account).value_or(AccountBasics{});
            a.gold += kMatchRoadGold;
            std::vector<FrameBytes> raised = GainExpAndKeep(db, account, a, kMatchRoadExp, server.Now());
            // The account's experience and level and its money as the gains left them, ahead of the
            // result: the clear screen measures the level against the one the match started at (and
            // plays the rank-up when they differ), and counts the gold held up to what it is now.
            std::vector<FrameBytes> reply{ExperienceFrame(a, kMatchRoadExp)};
            for (FrameBytes& frame : MoneyLeft(db, account))
                reply.push_back(std::move(frame));
            reply.push_back(LoopbackGameServer::Frame(answer));
            reply.insert(reply.end(), cards.begin(), cards.end());
            // The maxima the levels raised, which the lobby's top bar and friend list show.
            for (FrameBytes& frame : raised)
                reply.push_back(std::move(frame));
            if (wonLeague != 0)
                for (FrameBytes& frame : PayTheLeaguesReward(db, account, wonLeague))
                    reply.push_back(std::move(frame));
            // A won match past the tutorial counts toward a love event; the event comes before the
            // answer, so it waits when the clear screen opens.
            if (report->point > report->lose_point && a.tutorial >= kTutorialFinished)
            {
                std::vector<FrameBytes> love = LoveEventAfterWin(db, account);
                reply.insert(reply.begin(), love.begin(), love.end());
            }

            const std::vector<game::BasicMatch> before = StoryMatchesOf(db, account);
            after = AfterMissions(AfterResult(before, report->match_id, report->point > report->lose_point),
                                  report->match_id, report->point, report->lose_point);
            // The records that changed (the won match, its missions, the one it opened), as updates behind
            // the answer.
            for (const game::BasicMatch& match : after)
            {
                const auto was = std::find_if(before.begin(), before.end(), [&match](const game::BasicMatch& m) {
                    return m.MatchId == match.MatchId;
                });
                if (was == before.end() || !(*was == match))
                    reply.push_back(UpdateFrame(match));
            }
            recordsChanged = after != before;
            // A won match counts toward the sponsor's missions of wins, told behind the answer.
            if (report->point > report->lose_point)
                for (FrameBytes& update : CountSponsorMissions(db, account, game::eMissionType::WIN))
                    reply.push_back(std::move(update));
            if (recordsChanged)
                SetStoryMatchesOf(db, account, after);
            FrameBytes whole;
            for (const FrameBytes& frame : reply)
                whole.insert(whole.end(), frame.begin(), frame.end());
            db.RememberReply(key, whole);
            return reply;
        });
        if (recordsChanged && changed)
            changed(after);
        std::lock_guard<std::mutex> lock(story->mutex);
        const bool unanswered = story->Meets(MatchRoadFault::Kind::UnansweredResult);
        if (story->Meets(MatchRoadFault::Kind::MalformedResult))
            for (FrameBytes& frame : frames)
                if (LoopbackGameServer::FrameId(frame) == Id(MSG_COMMAND::SC_MATCH_COMPLETE))
                    frame = Malformed(std::move(frame));
        if (unanswered)
            frames.clear();
        return frames;
    });
}
} // namespace servers
