#pragma once
// The clubs of the loopback world, in the world's database: the clubs (table `clubs`), their members
// (`club_members`, one club an account), the applications waiting for a master (`club_applications`)
// and each club's history (`club_history`). The requests of the club screens:
//   lists     CS_Club_Recommend_List, CS_Club_Search_List (a part of a name, or an id),
//             CS_Club_Join_List (the account's applications), CS_Club_Mem_List (members, most points
//             first), CS_Club_History_List (newest first, a page at a time), CS_Club_Mem_ClubInfo;
//   creating  CS_Club_Create: result 0 (the founder pays kClubCreateGold and is its master), 2 too
//             little gold, 3 the name is taken, 4 already in a club, 5 below kClubCreateLevel, 6 an
//             empty name; CS_Club_Delete (the master dissolves it; 2 for anyone else);
//   joining   CS_Club_Join: 0 joined, 8 applied (the club takes members by approval), 3 no such club
//             or already in one, 4 the club is full; CS_Club_Join_Cancel (2: no such application);
//   members   CS_Club_Mem_Introduce_Update, CS_Club_Mem_CheckIn (once a day of the server's clock:
//             3 the second time; the club earns points), CS_Club_Mem_Leave (3: the master cannot);
//   master    CS_Club_Mst_JoinType_Update, _Join_List, _Join_Accept, _Join_Refusal, _Member_Deport,
//             _Authorize, _Introduce_Update, _Notice_Update, _Invest_Update (a building up a level for
//             twice its level in points: 3 at the top level, 4 too few points), _Invest_Reset
//             (kClubResetGold: every building back to level 1, its points back; 2 too little gold).
// A request of a master's kind from anyone else is answered 2; a broken request or a failure of the
// database 1 (the client's "database error").
// The world starts with three clubs of its players (kFreeClub, kApprovalClub, kSmallClub).
#include <cstdint>

#include "tools/content/ClubFounding.h"
#include "tools/servers/SocialAnswers.h" // WorldClock

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

// The world's own clubs: one anyone may join, one that takes members by approval, and a small one
// of two members that anyone may join.
constexpr int32_t kFreeClub = 91;
constexpr int32_t kApprovalClub = 92;
constexpr int32_t kSmallClub = 93;
// The members a club may hold: the design data's count of its level, which the club screens show
// its members out of.
constexpr int kClubMembers = content::kClubLevelMembers;
// What founding a club needs: the design data's figures, which the client's own checks read.
constexpr int kClubCreateLevel = content::kClubFoundingLevel;
constexpr int64_t kClubCreateGold = content::kClubFoundingGold;
constexpr int64_t kClubResetGold = 300000;
// A building's top level.
constexpr int kBuildingTopLevel = 6;
// The points a check-in earns for each level of the restaurant.
constexpr int kCheckInPointsPerLevel = 10;
// The history lines a page holds.
constexpr int kClubHistoryPage = 20;
// The history's kinds of line.
constexpr uint16_t kHistoryJoined = 11;
constexpr uint16_t kHistoryDeported = 12;
constexpr uint16_t kHistoryMasterChanged = 13;
constexpr uint16_t kHistoryLeft = 14;
constexpr uint16_t kHistoryChanged = 15;

void ServeClubs(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock = SystemClock());
// The club an account is a member of (0: none), inside the caller's transaction.
int32_t ClubOf(WorldDatabase& db, int64_t account);
// The club's master (0: no such club).
int64_t MasterOf(WorldDatabase& db, int32_t club);
} // namespace servers
