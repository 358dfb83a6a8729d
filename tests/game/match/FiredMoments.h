#pragma once
// Watching which moments of play a match raised for its cards: a card is given a passive that
// waits for one moment, always fires and leaves nothing, and each firing shows as its battle-log
// line ("5 <8000 + moment> <card level> <level>"). Needs the match's skill manager and battle log.
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "tests/Support/CardTestWorld.h"

namespace firedmoments
{
// The passive of id 8000 + condition in character skill slot `slot` of the card, learnt at level 1.
inline game::Skill* GiveTimingPassive(card_test::CardTestWorld& world, game::Card* card, game::eSKCONDITION condition,
                                      uintptr_t slot = 1)
{
    const int32_t id = 8000 + static_cast<int32_t>(condition);
    game::Skill* row = world.AddSkill(id, 0.0f, 0.0f, 0.0f);
    row->set_Sk_Type(game::eSkType::passive);
    row->set_Sk_sustainment_time(10);
    row->set_Sk_condition_check(2);
    row->set_Sk_icon(brask::String::New("skill_icon_0"));
    row->set_Sk_condition1(static_cast<int32_t>(condition));
    row->set_Sk_Success_Per(1.0f);
    row->set_Sk_Effect1(0);
    (*game::CharInfoOf(card->data)->m_Skill_IDs)[slot] = id;
    card->data->SetSpecializeLv(static_cast<int32_t>(slot), 1);
    return row;
}

// The moments whose passives fired, in order.
inline std::vector<int32_t> FiredMoments()
{
    std::vector<int32_t> moments;
    for (const std::string& line : game::BattleLogManager::Lines())
        if (line.rfind("5 ", 0) == 0)
            moments.push_back(std::stoi(line.substr(2)) - 8000);
    return moments;
}
} // namespace firedmoments
