#pragma once
// The card, team and manager replies applied to the player's state: SC_Card, SC_CardList,
// SC_UpdateCardExp, SC_AllTeamData, SC_UpdateTeam, SC_MainTeam, SC_UpdateManager, SC_UseSkill and
// SC_UseSkillFail; and the requests built from that state (CS_TeamAbility). A reply for a card or
// team the client does not hold changes nothing. Tails are read from the frame the reply came in,
// never past its size field or its bytes.
#include <cstddef>
#include <cstdint>

#include "game/player/Inventory.h"
#include "game/player/ManagementManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/TailRecords.h"
#include "game/player/TeamFormation.h"

namespace game
{

// SC_Card: 0 adds a new card (or refreshes the one held under its handle), 1 overwrites a held
// card (an open card detail then opens again on it), 2 removes one; anything else is ignored.
// Returns whether the inventory changed.
bool ApplyCard(const SC_Card& msg, Inventory& inventory, ReplyOutcomes& out);
// The card inventory's request (its reply is SC_CardList).
CS_CardList* BuildCardList();
// SC_CardList: each tail record updates or adds its card; the inventory is initialised; with
// call_client the stored continuation runs once.
void ApplyCardList(const SC_CardList& msg, const uint8_t* frame, size_t frameLength, Inventory& inventory);
// SC_UpdateCardExp: level and experience of a held card.
bool ApplyUpdateCardExp(const SC_UpdateCardExp& msg, Inventory& inventory);

// SC_AllTeamData: each of the tail's line-ups replaces the team of its number (numbers outside 1-5
// skipped), the PvP support card into team 5 and the PvP manager, the main team (1 when
// main_team_index < 0), the team last chosen for play, and CS_TeamAbility one frame later.
void ApplyAllTeamData(const SC_AllTeamData& msg, const uint8_t* frame, size_t frameLength, TeamFormationManager& teams,
                      ReplyOutcomes& out);
// SC_UpdateTeam: re-applies the echoed line-up; false for a number outside 1-5 (the formation tab
// reloads either way).
bool ApplyUpdateTeam(const SC_UpdateTeam& msg, TeamFormationManager& teams, ReplyOutcomes& out);
// SC_MainTeam: error_code 0 makes main_team_id + 1 the main team; any other code changes nothing.
bool ApplyMainTeam(const SC_MainTeam& msg, TeamFormationManager& teams);
// CS_TeamAbility: element n - 1 is the rating of team n, 0 for a team not held.
CS_TeamAbility* BuildTeamAbility(TeamFormationManager& teams);

// SC_UpdateManager: the six slots with their charge times from now.
void ApplyUpdateManager(const SC_UpdateManager& msg, ManagementManager& managers, ReplyOutcomes& out);
// SC_UseSkill: restarts the charge of the slot holding the card.
void ApplyUseSkill(const SC_UseSkill& msg, ManagementManager& managers);
// The text key SC_UseSkillFail shows for a fail reason.
const char* UseSkillFailText(int32_t failReason);
// SC_UseSkillFail: the box titled "ui_n_sc_fail_skill"; the slot keeps its charge time.
void ApplyUseSkillFail(const SC_UseSkillFail& msg, ReplyOutcomes& out);
} // namespace game
