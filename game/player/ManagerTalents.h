#pragma once
// The manager slots' talent values as the card formulas read them: what the managers' talent
// skills add for an effect kind (1101-1153), by manager position, over all positions, and for one
// card (the player's held cards get the player's managers, a rival's card the rival's managers,
// other cards nothing).
#include <cstdint>

#include "game/tables/PositionsRows.gen.h"
#include "game/tables/SkillsRows.gen.h"

namespace game
{
class InvenCard;

namespace ManagerTalents
{
int32_t ValueByManager(eChPosition pos, eSKEFFECT effType);
int32_t ValueByAllManagers(eSKEFFECT effType);
int32_t IncValueFor(InvenCard* card, eSKEFFECT effType);
} // namespace ManagerTalents
} // namespace game
