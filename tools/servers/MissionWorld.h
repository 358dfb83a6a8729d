#pragma once
// The game world's missions and their rewards, on the account's records in the world's database
// (each reward paid into the account in the claim's one transaction):
//   - match missions: the three missions of a match, in the account's match records
//     (LoopbackGameServer::NormalMatches); CS_MissionReward claims a complete one's reward (the design
//     data's Missions row's: kMissionRewards) and marks it taken (SC_MissionReward),
//     CS_MissionRewardAll every complete one of the match (SC_MissionRewardAll);
//   - sponsor missions: CS_SponsorList lists the daily sponsor's and the season sponsor's, with the
//     time left of the running season (seasons of kSponsorSeasonSeconds one after the other on the
//     server's clock, the first starting at its zero); the daily one's are the design data's entries
//     (tools/content/SponsorMissionRows.h) counted as the account does what they ask
//     (CountSponsorMissions, from the answers that do it); CS_SponsorMissionReward claims a complete
//     one (SC_SponsorMissionReward), CS_SponsorMissionRewardAll all complete ones
//     (SC_SponsorMissionRewardAll);
//   - achievements: the login and CS_ChainMissionList list them (the new account's two and the design
//     data's, counted by CountAchievements), CS_ChainMissionReward claims a complete one
//     (SC_ChainMissionReward);
//   - collections: CS_CollectionList lists the account's, CS_CollectionReward takes a complete
//     collection's crystals (SC_CollectionReward; SC_CollectionReward_Fail 1 for one not complete or
//     without a reward, 2 for one taken);
//   - the league's reward choice: CS_GalaxyEarnMatchReward takes one of the finished league's three
//     rewards, once (GP, gold with its bonus, or a Vorn stone box opened into a stone the account
//     holds, SC_Item_Add and SC_Item_Count ahead of the reply; error 1 when none waits, 3 when the
//     box's stone does not fit the storage, the reward left waiting).
// A claim's refusals (SC_MissionRewardFail, SC_SponsorMissionRewardFail, SC_ChainMissionRewardFail):
// no such mission (0), not complete (kNotComplete), taken already (kTaken); a failure of the database
// answers the first with nothing changed. A new account's records are made the first time one of
// these answers reads them: the daily sponsor's missions (none begun), none of the season
// sponsor's, one achievement complete and one open,
// the first collection complete and the finished league's rewards, waiting.
#include <cstdint>
#include <vector>

#include "game/messages/Records.gen.h"        // BasicCollection
#include "game/tables/MissionsRows.gen.h"     // eMissionType
#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

// The design data's rows the new account's records name.
// The match fixture's Missions row (tools/content/MatchFixture.h: a win for 200 gold, its goals for
// kFixtureGoalsGold gold, no loss for 5 crystals).
constexpr int32_t kFixtureMissionsRow = 10101;
constexpr int64_t kFixtureGoalsGold = 500;
constexpr int32_t kDailySponsor = 21;
constexpr int32_t kSeasonSponsor = 22;
constexpr int32_t kSponsorSeasonSeconds = 14 * 86400;
// The new account's first achievement, complete (a first won match), and its open one (a run of three
// wins): the design data's CMissions rows 31 and 32, each for 10 crystals.
constexpr int32_t kFirstAchievement = 31;
constexpr int32_t kOpenAchievement = 32;
constexpr int32_t kFirstCollection = 45;
constexpr int64_t kFirstCollectionCrystals = 50;
// The claims' refusal reasons.
constexpr int32_t kNoSuchMission = 0;
constexpr int32_t kNotComplete = 2;
constexpr int32_t kTaken = 3;
// The finished league's rewards to choose from.
constexpr int32_t kLeagueRewardGp = 300;
constexpr int32_t kLeagueRewardGold = 2000;
constexpr int32_t kLeagueRewardGoldPlus = 200;
// The stone box (ItemBoxes.h's kStoneBox, the league result's stone_box): opened into a stone when
// chosen.
constexpr int32_t kLeagueRewardStoneBox = 901;

void ServeTheMissions(LoopbackGameServer& server);

// The account did `times` times what the daily sponsor's missions of `type` ask: each such mission
// not yet complete counts them, complete at its target. The SC_UpdateSponsorMission that tells the
// client (none when no mission counted), to go out behind the answer of what the account did; runs
// in the transaction of that answer (or its own).
std::vector<FrameBytes> CountSponsorMissions(WorldDatabase& db, int64_t account, game::eMissionType type,
                                             int32_t times = 1);

// The account earned `amount` toward the achievements whose goal is `type` (the design data's
// CMissions rows, tools/content/AchievementRows.h): each one still open counts it, complete at its
// target. The SC_UpdateChainMission of each that counted, to go out with the answer of what the
// account did (ahead of its reply, so the notices of those completed wait behind its box); runs in
// the transaction of that answer (or its own). The match mission claims count the gold they pay
// toward GETGD.
std::vector<FrameBytes> CountAchievements(WorldDatabase& db, int64_t account, game::eCMISSION_TYPE type,
                                          int64_t amount);
// The account's achievements as the login's and CS_ChainMissionList's list carries them.
std::vector<game::BasicChainMission> AchievementsOf(WorldDatabase& db, int64_t account);

// The account's collection records, and replacing them (LoopbackGameServer::SetCollections): the
// world's one copy, which the collection list shows. Each runs in its own transaction.
std::vector<game::BasicCollection> CollectionsOf(WorldDatabase& db, int64_t account);
void SetCollectionsOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicCollection>& collections);
} // namespace servers
