#pragma once
// The skill engine's world: the card panel's world (both 11-card sides held by BattleInfo, an
// initialized match engine at 5 clock ticks per game minute, view groups of five views each)
// with the skill manager and the battle log, rival cards that play for the rival, and helpers
// that make skill rows, teach them to cards and look at the engine stream's next draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillEffects.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/match/BattleHudWorld.h"
#include "tests/game/match/CardPanelWorld.h"

namespace skillengine_test
{
using namespace game;
using KGameObject = KestoEngine::GameObject;

class SkillEngine : public cardpanel_test::CardPanel
{
protected:
    void SetUp() override
    {
        CardPanel::SetUp();
        skills = StartSkills();
        StartLog();
        for (Card* card : *RivalSide()->m_CardList)
            card->m_TypeOwner = Enemy::StaticClass();
        KestoEngine::SeedScriptRandom(20261220);
    }

    // A row of that type with the given effects in slots 0.. (0: empty), target section and
    // conditions; chance 1.0, life 10 game minutes, each effect of value `value`.
    Skill* Row(int32_t id, eSkType type, std::vector<int32_t> effects, eSKTARGET target = eSKTARGET::SK_Tar_Me,
               std::vector<std::pair<int32_t, int32_t>> conditions = {}, float value = 10.0f)
    {
        Skill* row = AddSkill(id, type);
        row->set_Sk_Success_Per(1.0f);
        row->set_Sk_Target_Section(static_cast<int32_t>(target));
        for (size_t i = 0; i < effects.size(); ++i)
        {
            SkEffectInfo* slot = (*row->get_SkEffectInfoList())[i];
            slot->set_Sk_Effect(effects[i]);
            slot->set_Sk_Effect_Value(value);
        }
        for (size_t i = 0; i < conditions.size(); ++i)
        {
            SkConditionInfo* slot = (*row->get_SkSkConditionInfoList())[i];
            slot->set_Sk_condition(conditions[i].first);
            slot->set_Sk_condition_value(conditions[i].second);
        }
        return row;
    }
    // The row in character skill slot `slot` of the card, learnt at `level`.
    static void Learn(Card* card, uintptr_t slot, Skill* row, uint8_t level)
    {
        (*CharInfoOf(card->data)->m_Skill_IDs)[slot] = row->get_Sk_ID();
        card->data->SetSpecializeLv(static_cast<int32_t>(slot), level);
    }
    // The value the engine stream's next draw in 0 .. max-1 will have; the stream is left as it was.
    static int32_t NextDraw(int32_t max)
    {
        const KestoEngine::RandomState saved = KestoEngine::GetScriptRandomState();
        const int32_t draw = KestoEngine::Random::Range(0, max);
        KestoEngine::GetScriptRandomState() = saved;
        return draw;
    }
    // Seeds the stream so that its next draw in 0 .. max-1 is `draw`.
    static void SeedForDraw(int32_t max, int32_t draw)
    {
        for (uint32_t seed = 1; seed < 200000; ++seed)
        {
            KestoEngine::SeedScriptRandom(seed);
            if (NextDraw(max) == draw)
                return;
        }
        FAIL() << "no seed gives the draw " << draw;
    }
    // The entries of the card from skill `id`.
    static std::vector<SKCardEffect*> EntriesOf(Card* card, int32_t id)
    {
        std::vector<SKCardEffect*> out;
        for (SKCardEffect* e : *card->ListSKEffect)
            if (e->SkillId == id)
                out.push_back(e);
        return out;
    }
    // A filled passive skill of the card's row, on its side.
    static CardSkill* Passive(Card* card, Skill* row)
    {
        CardSkill* skill = CardSkill::New();
        skill->CreatePassiveSkill(card, row, card->get_player());
        return skill;
    }

    BattleSkillManager* skills = nullptr;
};
} // namespace skillengine_test
