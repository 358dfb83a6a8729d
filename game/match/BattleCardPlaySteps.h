#pragma once
// Steps the battle card's clash and ball plays (BattleCardClash.cpp, BattleCardBallPlays.cpp) share.
#include "game/match/BattleCard.h"
#include "game/match/CardViewList.h" // InlineList, its inline size
#include "game/skills/BattleSkillManager.h"

namespace game::cardplay
{
// The skill hooks of one moment for a card: its timing passives, when asked its counted active
// effects, then its trigger actions.
void Fire(Card* card, eSKCONDITION condition, bool withCountActive);
// The first element of the card's character, which the element results compare.
eChElement ElementOf(Card* card);
// The views of the panel's targets, in list order, as they are when listed.
using TargetViews = InlineList<brask::Ref<BattleCard>, CardViewList::kInline>;
void Targets(TargetViews& views);
// A line of the engine's log.
void Log(const char* line);
} // namespace game::cardplay
