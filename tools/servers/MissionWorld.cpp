/*
 * Keeps each account's mission, achievement, collection and league reward rows in the world
 * database, and answers the requests that list or claim them. A claim follows one path: make the
 * tables and first rows, find the row, refuse it or mark it taken, pay through PayReward, then
 * frame the reply. Progress comes in from other code through the two counting functions, which
 * move open rows toward their targets and return update frames. Match missions differ from the
 * rest: their state lives in the server's match records, with the mission_claims table laid over
 * it. Marking a row taken is what stops a second payment, so it has to go with the payment.
 */
#include "tools/servers/MissionWorld.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "tools/content/AchievementRows.h"
#include "tools/content/SponsorMissionRows.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/ItemBoxes.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// A mission's states.
constexpr int64_t kOpen = 0;
// The state a claim pays from. The counting functions set it when a row's value reaches its
// target, and a claim then moves it on to kRewardTaken.
constexpr int64_t kComplete = 1;
constexpr int64_t kRewardTaken = 2;
constexpr size_t kMatchMissions = 3;
// Bounds the mission indexes that SponsorRecord copies into a record's arrays.
constexpr size_t kSponsorMissions = 18;
// Length of the card states in both directions: SetCollectionsOf writes this many bytes per
// collection and ReadCollections copies back no more than this.
constexpr size_t kCollectionSlots = 28;
// SC_CollectionReward_Fail's results, and SC_ChainMissionRewardFail's codes (one less than a claim's).
constexpr int32_t kCollectionRefused = 1;
// Told apart from a refusal so that a second claim of a paid collection gets its own result.
constexpr int32_t kCollectionTaken = 2;
// SC_GalaxyEarnMatchReward's refusal: no league reward waits.
constexpr uint8_t kNoLeagueReward = 1;
// Sent when OpenItemBoxes gives no result for the stone box; the reward then stays unclaimed.
constexpr uint8_t kLeagueStonesFull = 3;
// The league's three rewards.
constexpr uint8_t kLeagueGp = 0;
constexpr uint8_t kLeagueGold = 1;
// Also the highest choice the league handler accepts, so a further reward kind has to move that
// check as well.
constexpr uint8_t kLeagueStoneBox = 2;

// Sponsor and achievement rows carry their reward beside their state, so a claim pays what was
// stored when the row was made. Match missions store just the fact of the claim, and their rewards
// come from kMissionRewards. The INSERT statements for several of these tables give values by
// position, so a change in column order must be carried into them.
constexpr const char* kMissionTables = R"sql(
-- The match missions whose rewards were taken (their states are the account's match records').
CREATE TABLE IF NOT EXISTS mission_claims (
    account_id INTEGER NOT NULL,
    match_id INTEGER NOT NULL,
    mission_index INTEGER NOT NULL,  -- 0 to 2
    PRIMARY KEY (account_id, match_id, mission_index)
);
CREATE TABLE IF NOT EXISTS sponsor_missions (
    account_id INTEGER NOT NULL,
    sponsor_id INTEGER NOT NULL,
    mission_index INTEGER NOT NULL,  -- 0 to 17
    status INTEGER NOT NULL,
    value INTEGER NOT NULL,
    reward_type INTEGER NOT NULL,
    reward_value INTEGER NOT NULL,
    PRIMARY KEY (account_id, sponsor_id, mission_index)
);
CREATE TABLE IF NOT EXISTS chain_missions (
    account_id INTEGER NOT NULL,
    mission_id INTEGER NOT NULL,
    status INTEGER NOT NULL,
    value INTEGER NOT NULL,
    reward_type INTEGER NOT NULL,
    reward_value INTEGER NOT NULL,
    PRIMARY KEY (account_id, mission_id)
);
CREATE TABLE IF NOT EXISTS account_collections (
    account_id INTEGER NOT NULL,
    collection_id INTEGER NOT NULL,
    cards BLOB NOT NULL,             -- the 28 slots' states
    reward INTEGER NOT NULL,         -- 1: taken
    PRIMARY KEY (account_id, collection_id)
);
CREATE TABLE IF NOT EXISTS league_rewards (
    account_id INTEGER PRIMARY KEY,
    gp INTEGER NOT NULL,
    gold INTEGER NOT NULL,
    gold_plus INTEGER NOT NULL,
    stone_item INTEGER NOT NULL,
    taken INTEGER NOT NULL
);
-- The areas whose first records an account has been given.
CREATE TABLE IF NOT EXISTS mission_records_made (
    account_id INTEGER NOT NULL,
    area TEXT NOT NULL,
    PRIMARY KEY (account_id, area)
);
)sql";

// Handed to world::Serve for each command and called first by the functions other code uses, so
// that none of them meets a missing table. Running it again leaves existing tables as they are.
void EnsureMissions(WorldDatabase& db)
{
    db.EnsureTables(kMissionTables);
    EnsureAccountGoods(db);
}

// True the first time it is asked for this account and area.
bool FirstTime(WorldDatabase& db, int64_t account, const char* area)
{
    // The primary key on account and area decides: the first insert changes one row and gives
    // true, a repeat is ignored, changes none and gives false. The mark is written before the
    // caller makes its rows, so both belong in one transaction; a mark kept without its rows would
    // leave that area empty for good.
    return db.Prepare("INSERT OR IGNORE INTO mission_records_made (account_id, area) VALUES (?1, ?2)")
               .BindAll(account, area)
               .Run() == 1;
}

// What a design row's reward is paid as.
RewardKind PaidAs(game::eMissionRewardType reward)
{
    // The design data and the payments use separate enums, so the kinds are matched by name and
    // not cast. A reward without a case here is stored as None, still with its design amount.
    switch (reward)
    {
        case game::eMissionRewardType::GOLD: return RewardKind::Gold;
        case game::eMissionRewardType::CRY: return RewardKind::Crystals;
        case game::eMissionRewardType::GP: return RewardKind::Gp;
        case game::eMissionRewardType::FP: return RewardKind::FriendPoints;
        case game::eMissionRewardType::ST: return RewardKind::Stamina;
        default: return RewardKind::None;
    }
}

// A new account's records: the daily sponsor's missions as the design data has them, none begun;
// one achievement complete, the first collection complete, and the finished league's rewards
// waiting.
void MakeFirstRecords(WorldDatabase& db, int64_t account)
{
    // Each area has its own mark, so an area added later is filled in for accounts that already
    // have the others. The order matters between "chain" and "achievements": the two fixed rows go
    // in with a plain INSERT, and the design rows then use OR IGNORE, which keeps a fixed row if
    // the ids meet.
    if (FirstTime(db, account, "sponsor"))
        for (size_t i = 0; i < std::size(content::kDailySponsorMissions); ++i)
        {
            // The place in the design array becomes mission_index, and CountSponsorMissions pairs
            // row i with entry i again. Reordering the array would therefore attach stored
            // progress to other missions. The reward is copied into the row here, while type and
            // target are read from the array at each count.
            const content::SponsorMissionEntry& entry = content::kDailySponsorMissions[i];
            db.Prepare("INSERT INTO sponsor_missions VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6)")
                .BindAll(account, kDailySponsor, static_cast<int64_t>(i), kOpen,
                         static_cast<int64_t>(PaidAs(entry.reward)), static_cast<int64_t>(entry.amount))
                .Run();
        }
    if (FirstTime(db, account, "chain"))
    {
        // Complete with value 1 and a reward of 10 crystals, so it can be claimed at once.
        db.Prepare("INSERT INTO chain_missions VALUES (?1, ?2, ?3, 1, ?4, 10)")
            .BindAll(account, kFirstAchievement, kComplete, static_cast<int64_t>(RewardKind::Crystals))
            .Run();
        // Open with value 0, so a claim of it is refused as not complete until its status changes.
        db.Prepare("INSERT INTO chain_missions VALUES (?1, ?2, ?3, 0, ?4, 10)")
            .BindAll(account, kOpenAchievement, kOpen, static_cast<int64_t>(RewardKind::Crystals))
            .Run();
    }
    // The design data's achievements, none begun (an account made before they came gets them at its
    // next read).
    if (FirstTime(db, account, "achievements"))
        for (const content::achievements::AchievementRow& row : content::achievements::kAchievements)
            db.Prepare("INSERT OR IGNORE INTO chain_missions VALUES (?1, ?2, ?3, 0, ?4, ?5)")
                .BindAll(account, row.id, kOpen, static_cast<int64_t>(PaidAs(row.reward)),
                         static_cast<int64_t>(row.amount))
                .Run();
    if (FirstTime(db, account, "collections"))
    {
        // The first two slots are owned, which is just what kCollectionRewards asks of this
        // collection, so its reward can be claimed straight away. The other 26 slots stay 0.
        std::vector<uint8_t> cards(kCollectionSlots, 0);
        cards[0] = cards[1] = 1;
        db.Prepare("INSERT OR REPLACE INTO account_collections VALUES (?1, ?2, ?3, 0)")
            .BindAll(account, kFirstCollection, cards)
            .Run();
    }
    if (FirstTime(db, account, "league"))
        db.Prepare("INSERT OR IGNORE INTO league_rewards VALUES (?1, ?2, ?3, ?4, ?5, 0)")
            .BindAll(account, kLeagueRewardGp, kLeagueRewardGold, kLeagueRewardGoldPlus, kLeagueRewardStoneBox)
            .Run();
}

// The collections that bring a reward: how many of their first slots make them complete, and the
// crystals (the design data's Col_Reword "CRY" rows).
struct CollectionReward
{
    // Matched against the id in the request; a collection without an entry here is refused.
    int32_t id;
    // Counted from slot 0, so a collection's needed cards must fill its leading slots. With 2,
    // slots 0 and 1 must be non-zero and the later ones are not looked at.
    size_t members;
    int64_t crystals;
};
constexpr CollectionReward kCollectionRewards[] = {{kFirstCollection, 2, kFirstCollectionCrystals}};

// One mission row of a claim: its state and reward, or none.
struct Claim
{
    // A default Claim means no row. Its status is also 0, the same as kOpen, so this flag must be
    // tested before the status.
    bool found = false;
    int64_t status = 0;
    RewardKind kind = RewardKind::None;
    int64_t amount = 0;
};

// Lets a claim handler pass any claim on without testing its kind: one paid in another kind gives
// no frames and leaves the achievements untouched.
std::vector<FrameBytes> AchievementsOfGold(WorldDatabase& db, int64_t account, const Claim& claim)
{
    return claim.kind == RewardKind::Gold ? CountAchievements(db, account, game::eCMISSION_TYPE::GETGD, claim.amount)
                                          : std::vector<FrameBytes>{};
}

// Where the missions of one kind are kept: the sponsor missions by sponsor, each by its index.
struct MissionRows
{
    // Binds account, owner and index as ?1 to ?3, and must select status, reward kind and amount
    // in that order, since Find reads the columns by position.
    const char* find;
    // Uses the same first three parameters as the find statement, with the new status as ?4.
    const char* take;
    // Passed on to PayReward with the payment.
    const char* source;
};
constexpr MissionRows kSponsorMissionRows = {
    "SELECT status, reward_type, reward_value FROM sponsor_missions "
    "WHERE account_id = ?1 AND sponsor_id = ?2 AND mission_index = ?3",
    "UPDATE sponsor_missions SET status = ?4 WHERE account_id = ?1 AND sponsor_id = ?2 AND mission_index = ?3",
    "sponsor"};

// Looks up one row through the statements of `rows`. A missing row, such as an unknown sponsor or
// an index out of range, gives a default Claim, which Refusal turns into kNoSuchMission.
Claim Find(WorldDatabase& db, const MissionRows& rows, int64_t account, int32_t owner, int64_t index)
{
    Statement s = db.Prepare(rows.find);
    s.BindAll(account, owner, index);
    if (!s.Step())
        return {};
    return {true, s.Int(0), static_cast<RewardKind>(s.Int(1)), s.Int(2)};
}

// Marks the mission's reward taken and pays it.
void Take(WorldDatabase& db, const MissionRows& rows, int64_t account, int32_t owner, int64_t index, const Claim& claim)
{
    // Makes no check of its own: the caller must have seen the row complete, or a reward would be
    // paid twice. The state and the payment are two separate writes and have to stand or fall
    // together.
    db.Prepare(rows.take).BindAll(account, owner, index, kRewardTaken).Run();
    PayReward(db, account, claim.kind, claim.amount, rows.source);
}

// Takes every complete mission of `owner`: the kinds and amounts paid by index (none: nothing was
// complete).
template <size_t Count>
bool TakeAll(WorldDatabase& db, const MissionRows& rows, int64_t account, int32_t owner, uint8_t (&kinds)[Count],
             int32_t (&amounts)[Count])
{
    // Count comes from the reply's arrays, so the loop runs over exactly the slots that can be
    // reported. Rows that are missing, open or already taken are passed over, and their slots keep
    // what the caller put there. One complete mission is enough for true: with states 2, 1, 0 just
    // index 1 is paid and filled in.
    bool any = false;
    for (size_t i = 0; i < Count; ++i)
    {
        const Claim claim = Find(db, rows, account, owner, static_cast<int64_t>(i));
        if (!claim.found || claim.status != kComplete)
            continue;
        any = true;
        Take(db, rows, account, owner, static_cast<int64_t>(i), claim);
        kinds[i] = static_cast<uint8_t>(claim.kind);
        amounts[i] = static_cast<int32_t>(claim.amount);
    }
    return any;
}

// The rewards of the design data's Missions rows by place: the match fixture's row (kind, amount).
struct MissionRewards
{
    // Compared with the MissionId in the match record, which several matches may share.
    int32_t missionId;
    std::array<std::pair<RewardKind, int64_t>, kMatchMissions> rewards;
};
// The story matches' rows: a win for 200 gold, a clean sheet and goals in the match for 5 crystals each.
constexpr std::array<std::pair<RewardKind, int64_t>, kMatchMissions> kStoryMissionRewards = {
    {{RewardKind::Gold, 200}, {RewardKind::Crystals, 5}, {RewardKind::Crystals, 5}}};
// The place within a row is the mission index. For a story row, index 0 pays 200 gold and indexes
// 1 and 2 pay 5 crystals each. MatchMission searches this list by id, so the rows' order doesn't
// matter.
const MissionRewards kMissionRewards[] = {
    {kFixtureMissionsRow,
     {{{RewardKind::Gold, 200}, {RewardKind::Gold, kFixtureGoalsGold}, {RewardKind::Crystals, 5}}}},
    {1100, kStoryMissionRewards},
    {1101, kStoryMissionRewards},
    {1102, kStoryMissionRewards},
    {1103, kStoryMissionRewards},
    {1104, kStoryMissionRewards},
    {1105, kStoryMissionRewards},
    {1106, kStoryMissionRewards},
    {1107, kStoryMissionRewards},
    {1108, kStoryMissionRewards},
    {1109, kStoryMissionRewards},
    {1110, kStoryMissionRewards},
    {1111, kStoryMissionRewards},
    {1113, kStoryMissionRewards},
    {10102, kStoryMissionRewards},
};

// A match mission of the account's match records: its state (2 once its reward was taken here) and
// the design data's reward.
Claim MatchMission(LoopbackGameServer& server, WorldDatabase& db, int64_t account, int32_t matchId, int64_t index,
                   int32_t& missionId)
{
    // The index comes from the request and is used as a subscript below, so it is checked before
    // anything is read. Indexes 0 to 2 pass.
    if (index < 0 || static_cast<size_t>(index) >= kMatchMissions)
        return {};
    for (const game::BasicMatch& record : server.NormalMatches())
    {
        if (record.MatchId != matchId)
            continue;
        // Written once the match is found. When it isn't, the caller's value stands, which is why
        // callers start it at 0.
        missionId = record.sMission.MissionId;
        Claim claim{true, record.sMission.MissionStatus[index], RewardKind::None, 0};
        // The claim table outranks the record: a record that still says complete is reported as
        // taken when a claim row exists. A match list set again with older states can't bring a
        // paid reward back.
        Statement taken = db.Prepare("SELECT 1 FROM mission_claims WHERE account_id = ?1 AND match_id = ?2 AND "
                                     "mission_index = ?3");
        taken.BindAll(account, matchId, index);
        if (taken.Step())
            claim.status = kRewardTaken;
        // A mission id without a row keeps the kind None and the amount 0 set above.
        for (const MissionRewards& row : kMissionRewards)
            if (row.missionId == missionId)
                std::tie(claim.kind, claim.amount) = row.rewards[static_cast<size_t>(index)];
        return claim;
    }
    return {};
}

// Takes a match mission's reward: kept as taken and paid.
void TakeMatchMission(WorldDatabase& db, int64_t account, int32_t matchId, int64_t index, const Claim& claim)
{
    // A plain INSERT, so a second claim of the same mission would break the primary key. Callers
    // go through MatchMission and Refusal first, which read this same table.
    db.Prepare("INSERT INTO mission_claims (account_id, match_id, mission_index) VALUES (?1, ?2, ?3)")
        .BindAll(account, matchId, index)
        .Run();
    PayReward(db, account, claim.kind, claim.amount, "mission");
}

// The account's match record shows the missions taken (once the database holds them: last in an
// answer).
void ShowTaken(LoopbackGameServer& server, int32_t matchId, const std::vector<size_t>& taken)
{
    // Works on a copy and hands the whole list back, so the other matches keep their records. The
    // indexes in `taken` are used as subscripts unchecked and must be below kMatchMissions.
    std::vector<game::BasicMatch> records = server.NormalMatches();
    for (game::BasicMatch& record : records)
        if (record.MatchId == matchId)
            for (size_t index : taken)
                record.sMission.MissionStatus[index] = static_cast<uint8_t>(kRewardTaken);
    server.SetNormalMatches(records);
}

// The refusal of a claim of this row, or -1 when it may be taken.
int32_t Refusal(const Claim& claim)
{
    // The order matters: a missing row has status 0 too and would otherwise be answered as not
    // complete. Callers take any result of 0 or more as a refusal, so the reason codes must not be
    // negative.
    if (!claim.found)
        return kNoSuchMission;
    if (claim.status == kOpen)
        return kNotComplete;
    if (claim.status == kRewardTaken)
        return kTaken;
    return -1;
}

std::vector<FrameBytes> MissionFailed(int32_t matchId, int32_t index, int32_t reason)
{
    game::SC_MissionRewardFail* fail = game::SC_MissionRewardFail::New();
    fail->match_id = matchId;
    fail->index = index;
    fail->fail_reason = reason;
    return world::One(fail);
}

// The sponsor's form of the refusal; handlers pass 0 for the sponsor and the index when the
// request couldn't be read.
std::vector<FrameBytes> SponsorFailed(int32_t sponsorId, int32_t index, int32_t reason)
{
    game::SC_SponsorMissionRewardFail* fail = game::SC_SponsorMissionRewardFail::New();
    fail->sponsor_id = sponsorId;
    fail->index = index;
    fail->fail_reason = reason;
    return world::One(fail);
}

// Takes the same reasons as the other refusals and shifts them for this message, so callers can
// pass on what Refusal gave. An unknown achievement is sent as 0.
std::vector<FrameBytes> ChainFailed(int32_t missionId, int32_t reason)
{
    game::SC_ChainMissionRewardFail* fail = game::SC_ChainMissionRewardFail::New();
    fail->chain_mission_id = missionId;
    // The achievement's codes are the claims' less one (no "no such" of its own).
    fail->error_code = static_cast<uint8_t>(reason == kNoSuchMission ? 0 : reason - 1);
    return world::One(fail);
}

std::vector<FrameBytes> CollectionFailed(int32_t result)
{
    game::SC_CollectionReward_Fail* fail = game::SC_CollectionReward_Fail::New();
    fail->result = result;
    return world::One(fail);
}

// Gathers a sponsor's rows into one record by their mission_index. Slots without a row stay 0,
// which reads as open with no progress, so a sponsor with no rows at all still gives a valid
// record.
game::BasicSponsorMission SponsorRecord(WorldDatabase& db, int64_t account, int32_t sponsorId)
{
    game::BasicSponsorMission record{};
    record.sponsor_id = sponsorId;
    Statement s = db.Prepare("SELECT mission_index, status, value FROM sponsor_missions "
                             "WHERE account_id = ?1 AND sponsor_id = ?2");
    s.BindAll(account, sponsorId);
    // The stored index is checked before it is used as a subscript, so a row beyond the record's
    // 18 slots is skipped and can't write past the arrays.
    while (s.Step())
        if (s.Int(0) >= 0 && static_cast<size_t>(s.Int(0)) < kSponsorMissions)
        {
            record.status[s.Int(0)] = static_cast<uint8_t>(s.Int(1));
            record.val[s.Int(0)] = static_cast<int32_t>(s.Int(2));
        }
    return record;
}

// Reads what is stored and makes no first records, so a caller that wants a new account's
// collections must run MakeFirstRecords before it.
std::vector<game::BasicCollection> ReadCollections(WorldDatabase& db, int64_t account)
{
    std::vector<game::BasicCollection> records;
    Statement s = db.Prepare("SELECT collection_id, cards, reward FROM account_collections WHERE account_id = ?1 "
                             "ORDER BY collection_id");
    s.BindAll(account);
    while (s.Step())
    {
        game::BasicCollection record{};
        record.id = static_cast<int32_t>(s.Int(0));
        const std::vector<uint8_t> cards = s.Blob(1);
        // The copy takes the smaller of the two lengths. A blob of 2 bytes fills slots 0 and 1 and
        // leaves the other 26 at 0; a blob of 40 is cut at 28.
        std::memcpy(record.card, cards.data(), std::min(cards.size(), kCollectionSlots));
        record.reward = static_cast<uint8_t>(s.Int(2));
        records.push_back(record);
    }
    return records;
}

// The count in the fixed part must match the records appended behind it, so both are taken from
// the same vector.
FrameBytes CollectionList(const std::vector<game::BasicCollection>& records)
{
    game::SC_CollectionList* reply = game::SC_CollectionList::New();
    reply->count = static_cast<int32_t>(records.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), records);
}
} // namespace

// Adds `amount` to the open achievements of one type and returns an update frame for each one it
// moved. Tables and first rows are made here too, since this may be the account's first contact
// with the missions.
std::vector<FrameBytes> CountAchievements(WorldDatabase& db, int64_t account, game::eCMISSION_TYPE type, int64_t amount)
{
    // Nothing earned means no database work and no frames. The claim of all match missions relies
    // on this when its gold adds up to 0.
    if (amount <= 0)
        return {};
    return db.Transact([&] {
        EnsureMissions(db);
        MakeFirstRecords(db, account);
        std::vector<FrameBytes> updates;
        for (const content::achievements::AchievementRow& row : content::achievements::kAchievements)
        {
            if (row.type != type)
                continue;
            // The status in the condition leaves out achievements that are complete or taken, so
            // they get no further progress and no repeated notice. A row missing from the table is
            // skipped the same way.
            Statement s = db.Prepare("SELECT value FROM chain_missions WHERE account_id = ?1 AND mission_id = ?2 "
                                     "AND status = ?3");
            s.BindAll(account, row.id, kOpen);
            if (!s.Step())
                continue;
            // Held at the target, which the next line uses to decide completion. With a target of
            // 1000 and 900 stored, an amount of 200 gives 1000 and complete; an amount of 50 gives
            // 950 and stays open.
            const int64_t value = std::min<int64_t>(s.Int(0) + amount, row.target);
            const int64_t status = value >= row.target ? kComplete : kOpen;
            db.Prepare("UPDATE chain_missions SET value = ?3, status = ?4 WHERE account_id = ?1 AND mission_id = ?2")
                .BindAll(account, row.id, value, status)
                .Run();
            game::SC_UpdateChainMission* update = game::SC_UpdateChainMission::New();
            update->chain_mission_id = row.id;
            update->status = static_cast<uint8_t>(status);
            update->after_value = static_cast<int32_t>(value);
            updates.push_back(LoopbackGameServer::Frame(update));
        }
        return updates;
    });
}

// Lists the account's stored achievements in id order, the two fixed ones among them, after making
// the first rows for an account that has none yet.
std::vector<game::BasicChainMission> AchievementsOf(WorldDatabase& db, int64_t account)
{
    return db.Transact([&] {
        EnsureMissions(db);
        MakeFirstRecords(db, account);
        std::vector<game::BasicChainMission> records;
        Statement s = db.Prepare("SELECT mission_id, status, value FROM chain_missions WHERE account_id = ?1 "
                                 "ORDER BY mission_id");
        s.BindAll(account);
        while (s.Step())
            records.push_back(
                {static_cast<int32_t>(s.Int(0)), static_cast<uint8_t>(s.Int(1)), static_cast<int32_t>(s.Int(2))});
        return records;
    });
}

// Counts `times` events toward the daily sponsor's missions of one type. Unlike the achievements,
// the answer is a single message that carries the state of all the missions, with a mark on those
// that moved.
std::vector<FrameBytes> CountSponsorMissions(WorldDatabase& db, int64_t account, game::eMissionType type, int32_t times)
{
    return db.Transact([&]() -> std::vector<FrameBytes> {
        EnsureMissions(db);
        MakeFirstRecords(db, account);
        game::SC_UpdateSponsorMission* update = game::SC_UpdateSponsorMission::New();
        update->sponsor_mission_id = kDailySponsor;
        bool counted = false;
        for (size_t i = 0; i < std::size(content::kDailySponsorMissions); ++i)
        {
            const content::SponsorMissionEntry& entry = content::kDailySponsorMissions[i];
            Statement row = db.Prepare("SELECT status, value FROM sponsor_missions WHERE account_id = ?1 AND "
                                       "sponsor_id = ?2 AND mission_index = ?3");
            row.BindAll(account, kDailySponsor, static_cast<int64_t>(i));
            // Without a stored row the mission's slots in the message are left as they were made.
            if (!row.Step())
                continue;
            int64_t status = row.Int(0), value = row.Int(1);
            // A mission of another type, or one already complete or taken, falls through to the
            // report below with its stored values unchanged. A `times` of 0 or less moves nothing.
            if (entry.type == type && status == kOpen && times > 0)
            {
                // Held at the target: with a target of 3 and a value of 2, two more events give 3
                // and complete, not 4.
                value = std::min<int64_t>(entry.target, value + times);
                status = value >= entry.target ? kComplete : kOpen;
                db.Prepare("UPDATE sponsor_missions SET status = ?4, value = ?5 WHERE account_id = ?1 AND "
                           "sponsor_id = ?2 AND mission_index = ?3")
                    .BindAll(account, kDailySponsor, static_cast<int64_t>(i), status, value)
                    .Run();
                // Tells the missions this call advanced from those listed just for their current
                // state.
                update->apply_index[i] = 1;
                counted = true;
            }
            update->status[i] = static_cast<uint8_t>(status);
            update->after_value[i] = static_cast<int32_t>(value);
        }
        // No frame goes out when nothing moved, though the message has been filled with the
        // current states by then.
        if (!counted)
            return {};
        return world::One(update);
    });
}

// Returns the stored collections without making first ones, so an account whose collections were
// never made or set gets an empty list.
std::vector<game::BasicCollection> CollectionsOf(WorldDatabase& db, int64_t account)
{
    return db.Transact([&] {
        EnsureMissions(db);
        return ReadCollections(db, account);
    });
}

// Replaces the account's whole set in one transaction. An empty list leaves the account with none,
// and when an id is given twice the later record stays.
void SetCollectionsOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicCollection>& collections)
{
    db.Transact([&] {
        EnsureMissions(db);
        // The records given are the account's from now on: no first records are made in their place.
        FirstTime(db, account, "collections");
        // The old rows go first, since the inserts below replace just the ids they name and would
        // leave the others behind.
        db.Prepare("DELETE FROM account_collections WHERE account_id = ?1").BindAll(account).Run();
        for (const game::BasicCollection& record : collections)
            db.Prepare("INSERT OR REPLACE INTO account_collections VALUES (?1, ?2, ?3, ?4)")
                .BindAll(account, record.id, std::vector<uint8_t>(record.card, record.card + kCollectionSlots),
                         static_cast<int64_t>(record.reward))
                .Run();
    });
}

// Registers one handler for each mission command. Each registration names the table setup, the
// handler that works on the account's database, and a last function that gets just the request and
// gives a refusal or an empty list. The handlers for match missions and the sponsor list hold
// `server` by reference, so it must outlive them.
void ServeTheMissions(LoopbackGameServer& server)
{
    // A match mission's reward.
    world::Serve(
        server, MSG_COMMAND::CS_MISSION_REWARD, EnsureMissions,
        [&server](WorldDatabase& db, const GameFrame& request, int64_t account) {
            // A null result is answered with zeros for the match and the index, as there are no
            // request fields to repeat.
            const auto* asked = world::Asked<game::CS_MissionReward>(request);
            if (asked == nullptr)
                return MissionFailed(0, 0, kNoSuchMission);
            int32_t missionId = 0;
            const Claim claim = MatchMission(server, db, account, asked->match_id, asked->mission_index, missionId);
            // Past this point the row exists, its reward is unpaid and the index is known to lie
            // within 0 to 2, so the cast and the subscript in ShowTaken are good.
            if (const int32_t refused = Refusal(claim); refused >= 0)
                return MissionFailed(asked->match_id, asked->mission_index, refused);
            // The claim is stored and paid before the server's record changes. The other way
            // round, a failed write would leave a record that shows a reward as taken though it
            // was never paid.
            TakeMatchMission(db, account, asked->match_id, asked->mission_index, claim);
            ShowTaken(server, asked->match_id, {static_cast<size_t>(asked->mission_index)});
            game::SC_MissionReward* reply = game::SC_MissionReward::New();
            reply->match_id = asked->match_id;
            reply->mission_id = missionId;
            reply->index = asked->mission_index;
            reply->reward_type = static_cast<uint8_t>(claim.kind);
            reply->reward_value = static_cast<int32_t>(claim.amount);
            // The gold earned counts toward the achievements of gold; their updates go first, so the
            // notices of those it completes wait behind the reward's box.
            std::vector<FrameBytes> frames = AchievementsOfGold(db, account, claim);
            frames.push_back(LoopbackGameServer::Frame(reply));
            return frames;
        },
        [](const GameFrame&) { return MissionFailed(0, 0, kNoSuchMission); });

    // Takes whatever is complete in one match. A mission that can't be taken is passed over and
    // doesn't fail the whole request.
    world::Serve(
        server, MSG_COMMAND::CS_MISSION_REWARD_ALL, EnsureMissions,
        [&server](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_MissionRewardAll>(request);
            if (asked == nullptr)
                return MissionFailed(0, 0, kNoSuchMission);
            game::SC_MissionRewardAll* reply = game::SC_MissionRewardAll::New();
            reply->match_id = asked->match_id;
            std::vector<size_t> taken;
            // Gold is summed over the missions and counted once after the loop, so an achievement
            // gets one update with the total and not one for each mission.
            int64_t gold = 0;
            for (size_t i = 0; i < kMatchMissions; ++i)
            {
                int32_t missionId = 0;
                const Claim claim =
                    MatchMission(server, db, account, asked->match_id, static_cast<int64_t>(i), missionId);
                if (Refusal(claim) >= 0)
                    continue;
                taken.push_back(i);
                if (claim.kind == RewardKind::Gold)
                    gold += claim.amount;
                TakeMatchMission(db, account, asked->match_id, static_cast<int64_t>(i), claim);
                reply->reward_type[i] = static_cast<uint8_t>(claim.kind);
                reply->reward_value[i] = static_cast<int32_t>(claim.amount);
            }
            // One reason covers all the ways to have nothing to take: missions still open, already
            // taken, or a match without a record.
            if (taken.empty())
                return MissionFailed(asked->match_id, 0, kNotComplete);
            ShowTaken(server, asked->match_id, taken);
            // With no gold among the rewards the sum is 0 and this gives an empty list, so the
            // reply goes out alone. Otherwise the updates stand ahead of it, as for a single
            // claim.
            std::vector<FrameBytes> frames = CountAchievements(db, account, game::eCMISSION_TYPE::GETGD, gold);
            frames.push_back(LoopbackGameServer::Frame(reply));
            return frames;
        },
        [](const GameFrame&) { return MissionFailed(0, 0, kNoSuchMission); });

    // The sponsors: the daily one's missions and the season's, with the running season's time.
    world::Serve(
        server, MSG_COMMAND::CS_SPONSOR_LIST, EnsureMissions,
        [&server](WorldDatabase& db, const GameFrame&, int64_t account) {
            // Has to come before the records are read, or a new account would be shown empty
            // missions for the daily sponsor.
            MakeFirstRecords(db, account);
            game::SC_SponsorList* reply = game::SC_SponsorList::New();
            reply->daily = SponsorRecord(db, account, kDailySponsor);
            reply->season = SponsorRecord(db, account, kSeasonSponsor);
            // Seasons follow each other without a gap, counted from time 0 of the server's clock,
            // which is divided by 1000 to give seconds. A time below 0 counts as 0, so the
            // remainder can't be negative.
            const int64_t intoSeason = std::max<int64_t>(server.Now() / 1000, 0) % kSponsorSeasonSeconds;
            // Runs from the full length down to 1 and never reaches 0: 5 seconds into a season it
            // is the length less 5, and at the moment a new season starts it is the full length
            // again.
            reply->season_remain_second = static_cast<int32_t>(kSponsorSeasonSeconds - intoSeason);
            reply->season_total_second = kSponsorSeasonSeconds;
            return world::One(reply);
        },
        [](const GameFrame&) { return world::One(game::SC_SponsorList::New()); });

    world::Serve(
        server, MSG_COMMAND::CS_SPONSOR_MISSION_REWARD, EnsureMissions,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            // A claim may arrive before the list was ever asked for, so the first rows are made
            // here too.
            MakeFirstRecords(db, account);
            const auto* asked = world::Asked<game::CS_SponsorMissionReward>(request);
            if (asked == nullptr)
                return SponsorFailed(0, 0, kNoSuchMission);
            // The sponsor and the index come straight from the request; a pair without a row for
            // this account ends in the refusal below.
            const Claim claim = Find(db, kSponsorMissionRows, account, asked->sponsor_id, asked->index);
            if (const int32_t refused = Refusal(claim); refused >= 0)
                return SponsorFailed(asked->sponsor_id, asked->index, refused);
            Take(db, kSponsorMissionRows, account, asked->sponsor_id, asked->index, claim);
            game::SC_SponsorMissionReward* reply = game::SC_SponsorMissionReward::New();
            reply->sponsor_id = asked->sponsor_id;
            reply->index = asked->index;
            reply->reward_type = static_cast<uint8_t>(claim.kind);
            reply->reward_value = static_cast<int32_t>(claim.amount);
            return world::One(reply);
        },
        [](const GameFrame&) { return SponsorFailed(0, 0, kNoSuchMission); });

    world::Serve(
        server, MSG_COMMAND::CS_SPONSOR_MISSION_REWARD_ALL, EnsureMissions,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            MakeFirstRecords(db, account);
            const auto* asked = world::Asked<game::CS_SponsorMissionRewardAll>(request);
            if (asked == nullptr)
                return SponsorFailed(0, 0, kNoSuchMission);
            game::SC_SponsorMissionRewardAll* reply = game::SC_SponsorMissionRewardAll::New();
            reply->sponsor_id = asked->sponsor_id;
            // The reply's own arrays are filled in place and their length sets how many missions
            // are tried. If nothing was complete the reply is dropped for a refusal.
            const bool any =
                TakeAll(db, kSponsorMissionRows, account, asked->sponsor_id, reply->reward_type, reply->reward_value);
            if (!any)
                return SponsorFailed(asked->sponsor_id, 0, kNotComplete);
            return world::One(reply);
        },
        [](const GameFrame&) { return SponsorFailed(0, 0, kNoSuchMission); });

    // The achievements, and a claim of one.
    world::Serve(
        server, MSG_COMMAND::CS_CHAIN_MISSION_LIST, EnsureMissions,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            // Makes the first rows itself, so this handler needs no call of its own.
            const std::vector<game::BasicChainMission> records = AchievementsOf(db, account);
            game::SC_ChainMissionList* reply = game::SC_ChainMissionList::New();
            // Must equal the number of records in the tail, as the list's length is told by this
            // field.
            reply->chain_mission_count = static_cast<int32_t>(records.size());
            return std::vector<FrameBytes>{
                LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), records)};
        },
        [](const GameFrame&) { return world::One(game::SC_ChainMissionList::New()); });

    world::Serve(
        server, MSG_COMMAND::CS_CHAIN_MISSION_REWARD, EnsureMissions,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            MakeFirstRecords(db, account);
            const auto* asked = world::Asked<game::CS_ChainMissionReward>(request);
            if (asked == nullptr)
                return ChainFailed(0, kNoSuchMission);
            Claim claim;
            // An achievement is keyed by account and id alone, while Find binds an owner and an
            // index, so the row is read here and put into a Claim for the shared Refusal.
            Statement s = db.Prepare("SELECT status, reward_type, reward_value FROM chain_missions "
                                     "WHERE account_id = ?1 AND mission_id = ?2");
            s.BindAll(account, asked->chain_mission_id);
            if (s.Step())
                claim = {true, s.Int(0), static_cast<RewardKind>(s.Int(1)), s.Int(2)};
            if (const int32_t refused = Refusal(claim); refused >= 0)
                return ChainFailed(asked->chain_mission_id, refused);
            // From here on the row no longer matches the open rows CountAchievements looks for,
            // and a second claim is refused as taken.
            db.Prepare("UPDATE chain_missions SET status = ?3 WHERE account_id = ?1 AND mission_id = ?2")
                .BindAll(account, asked->chain_mission_id, kRewardTaken)
                .Run();
            PayReward(db, account, claim.kind, claim.amount, "achievement");
            game::SC_ChainMissionReward* reply = game::SC_ChainMissionReward::New();
            reply->chain_mission_id = asked->chain_mission_id;
            reply->reward_type = static_cast<uint8_t>(claim.kind);
            reply->reward_value = static_cast<int32_t>(claim.amount);
            return world::One(reply);
        },
        [](const GameFrame&) { return ChainFailed(0, kNoSuchMission); });

    // The collections, and a complete one's crystals.
    world::Serve(
        server, MSG_COMMAND::CS_COLLECTION_LIST, EnsureMissions,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            // ReadCollections doesn't make first records, so without this a new account would get
            // an empty list.
            MakeFirstRecords(db, account);
            return std::vector<FrameBytes>{CollectionList(ReadCollections(db, account))};
        },
        [](const GameFrame&) { return world::One(game::SC_CollectionList::New()); });

    world::Serve(
        server, MSG_COMMAND::CS_COLLECTION_REWARD, EnsureMissions,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            MakeFirstRecords(db, account);
            const auto* asked = world::Asked<game::CS_CollectionReward>(request);
            if (asked == nullptr)
                return CollectionFailed(kCollectionRefused);
            // Stays null for a collection that brings no reward, which is refused below even if
            // the account holds all its cards.
            const CollectionReward* reward = nullptr;
            for (const CollectionReward& r : kCollectionRewards)
                if (r.id == asked->id)
                    reward = &r;
            Statement s = db.Prepare("SELECT cards, reward FROM account_collections "
                                     "WHERE account_id = ?1 AND collection_id = ?2");
            s.BindAll(account, asked->id);
            // The step must succeed before a column is read. A collection without a reward and one
            // the account has no row for get the same result.
            if (reward == nullptr || !s.Step())
                return CollectionFailed(kCollectionRefused);
            // Tested ahead of the cards, so a paid collection is answered as taken whatever its
            // slots now say.
            if (s.Int(1) != 0)
                return CollectionFailed(kCollectionTaken);
            const std::vector<uint8_t> cards = s.Blob(0);
            // The size test comes first and keeps a short blob from being read past its end; a
            // missing slot counts as a card not owned. For the first collection, states 1, 0 are
            // refused and 1, 1 pass.
            for (size_t i = 0; i < reward->members; ++i)
                if (i >= cards.size() || cards[i] == 0)
                    return CollectionFailed(kCollectionRefused);
            // Marks the reward before paying it, which makes the test of the reward column above
            // refuse the next claim.
            db.Prepare("UPDATE account_collections SET reward = 1 WHERE account_id = ?1 AND collection_id = ?2")
                .BindAll(account, asked->id)
                .Run();
            PayReward(db, account, RewardKind::Crystals, reward->crystals, "collection");
            game::SC_CollectionReward* reply = game::SC_CollectionReward::New();
            reply->id = asked->id;
            reply->reward = static_cast<int32_t>(RewardKind::Crystals);
            reply->value = static_cast<int32_t>(reward->crystals);
            return world::One(reply);
        },
        [](const GameFrame&) { return CollectionFailed(kCollectionRefused); });

    // The finished league's reward: one of three, once.
    world::Serve(
        server, MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD, EnsureMissions,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            MakeFirstRecords(db, account);
            const auto* asked = world::Asked<game::CS_GalaxyEarnMatchReward>(request);
            game::SC_GalaxyEarnMatchReward* reply = game::SC_GalaxyEarnMatchReward::New();
            // The refusal is set up front, so the early returns below can send the reply as it is.
            // It becomes 0 once a reward has been secured.
            reply->error_code = kNoLeagueReward;
            if (asked == nullptr || asked->type > kLeagueStoneBox)
                return world::One(reply);
            reply->type = asked->type;
            // One row holds all three rewards and a single mark, so taking one gives up the other
            // two. The condition on taken makes an account without a row and one that has already
            // chosen look the same.
            Statement s = db.Prepare("SELECT gp, gold, gold_plus, stone_item FROM league_rewards "
                                     "WHERE account_id = ?1 AND taken = 0");
            s.BindAll(account);
            if (!s.Step())
                return world::One(reply);
            // Copied out of the statement so that the rest of the handler works on plain values
            // while it runs other queries.
            const int64_t gp = s.Int(0), gold = s.Int(1), goldPlus = s.Int(2), box = s.Int(3);
            std::vector<FrameBytes> frames;
            if (asked->type == kLeagueStoneBox)
            {
                // The box is the one choice that can fail, so it is opened before the row is
                // marked taken. On failure the handler returns with the row untouched, and the
                // account can ask again or choose another reward.
                std::optional<OpenedBoxes> opened = OpenItemBoxes(db, account, static_cast<int32_t>(box), 1);
                if (!opened)
                {
                    reply->error_code = kLeagueStonesFull;
                    return world::One(reply);
                }
                // What opening the box has to tell is kept, to go ahead of the reply.
                frames = std::move(opened->told);
            }
            // Done once for whichever reward was chosen, and after the last point where the
            // request can be refused.
            db.Prepare("UPDATE league_rewards SET taken = 1 WHERE account_id = ?1").BindAll(account).Run();
            reply->error_code = 0;
            if (asked->type == kLeagueGp)
            {
                PayReward(db, account, RewardKind::Gp, gp, "league");
                reply->amount = static_cast<int32_t>(gp);
            }
            else if (asked->type == kLeagueGold)
            {
                // Both parts are paid as one sum but told apart in the reply: 100 gold with 20
                // extra pays 120 and reports 100 and 20.
                PayReward(db, account, RewardKind::Gold, gold + goldPlus, "league");
                reply->amount = static_cast<int32_t>(gold);
                reply->gold_plus = static_cast<int32_t>(goldPlus);
            }
            else
                reply->amount = 1;
            // The box's stone, and the GP and money the choice paid, ahead of its reply.
            frames.push_back(LoopbackGameServer::Frame(reply));
            return CountsThen(db, account, std::move(frames));
        },
        [](const GameFrame&) {
            game::SC_GalaxyEarnMatchReward* reply = game::SC_GalaxyEarnMatchReward::New();
            reply->error_code = kNoLeagueReward;
            return world::One(reply);
        });
}
} // namespace servers
