#pragma once
// Watching which moments of play a match raised for its cards: a card is given a passive that
// waits for one moment, always fires and leaves nothing, and each firing shows as its line in the
// real battle log (a passive-skill line whose first value is 8000 + 100 * variant + moment). The
// log drops a skill line that repeats a live one of the same side, skill and command, so cards of
// one side that are to show the same moment within one command take different variants. Needs
// the match's skill manager, its battle log with the log line stored (battlehud_test::Hud) and
// the sides in BattleInfo.
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/Log_Base.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/match/BattleHudWorld.h"

namespace firedmoments
{
// The passive of id 8000 + 100 * variant + condition in character skill slot `slot` of the card,
// learnt at level 1.
inline game::Skill* GiveTimingPassive(card_test::CardTestWorld& world, game::Card* card, game::eSKCONDITION condition,
                                      uintptr_t slot = 1, int32_t variant = 0)
{
    const int32_t id = 8000 + 100 * variant + static_cast<int32_t>(condition);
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

// The moments whose passives fired, in the order their lines were made.
inline std::vector<int32_t> FiredMoments()
{
    std::vector<int32_t> moments;
    for (game::Log_Base* entry : battlehud_test::Hud::LogEntriesAsMade())
        if (battlehud_test::Hud::KindOf(entry) == "LOG_SkillPassive" && entry->m_Value1 >= 8000)
            moments.push_back((entry->m_Value1 - 8000) % 100);
    return moments;
}
} // namespace firedmoments
