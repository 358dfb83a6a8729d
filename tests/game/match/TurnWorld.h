#pragma once
// A turn on the "Battle" tree made in a running world: the player's 4-3-3 on the forward line
// against the rival's 3-4-3 on the defence line, every view in its slot, both sides at 100 Vorns,
// the log (the tree's, with its line stored) and the recorders empty. A test picks the acting
// view, who holds the ball and the targets, shapes the cards (type, HP, stats, active skill) and
// reads what was pressed from the debug log and the view's recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/skills/SkillEffects.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/BattleHudWorld.h"
#include "tests/game/match/BattleTreeWorld.h"
#include "tests/game/match/FiredMoments.h"
#include "tests/game/match/PressedCommands.h"

namespace matchscene_test
{
class TurnWorld : public BattleTreeWorld
{
protected:
    void SetUp() override
    {
        BattleTreeWorld::SetUp();
        // The tree holds the battle log and its back bar; the log's line is stored as its resource.
        m_LogLine.StoreLogLine();
        ResetTurnRecorders();
        auto [u, r] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f343,
                                  eBATTLEPLAY_POSITION::POS_DF);
        user = u;
        rival = r;
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
            side->set_BattleVorns(BattlePlayManager::c_nStartVorns);
        ResetTurnRecorders();
    }
    void TearDown() override
    {
        ResetTurnRecorders();
        m_LogLine.Destroy();
        BattleTreeWorld::TearDown();
    }
    static void ResetTurnRecorders()
    {
        if (PopupPanelManager* popups = PopupPanelManager::get_Instance();
            popups != nullptr && popups->m_TransformSkillInfoUse != nullptr)
            popups->m_TransformSkillInfoUse->GetComponent<SkillInfoPopupBehaviour>()->SkillInfo = nullptr;
        battlehud_test::Hud::ClearLog();
    }

    // The side's line view i (its visible slots, in name order).
    BattleCard* View(User* side, int i) { return ViewAt(side, i); }
    // The ball with that view; the targets are the listed views of the other side.
    void Situation(BattleCard* ballOwner, std::vector<BattleCard*> targets)
    {
        engine->set_BallOwnCard(ballOwner);
        panel->m_TargetObjectList->Clear();
        for (BattleCard* target : targets)
            panel->m_TargetObjectList->Add(target->get_gameObject());
    }
    // An effect of `kind` and `value` on the card, from a skill row that always holds.
    void Effect(Card* card, eSKEFFECT kind, float value)
    {
        if (!m_EffectSkill)
            world->AddSkill(kEffectSkill, 0.0f, 0.0f, 0.0f)->set_Sk_condition_check(2);
        m_EffectSkill = true;
        SKCardEffect* e = SKCardEffect::New();
        e->eSkillEffect = kind;
        e->EffectValue = value;
        e->SkillId = kEffectSkill;
        e->LivedATB = 100;
        e->EffectCount = 1;
        card->ListSKEffect->Add(e);
    }
    static Character* RowOf(Card* card) { return CharInfoOf(card->data); }
    // A passive of the card that fires at `condition` and shows in FiredMoments.
    void GiveTimingPassive(Card* card, eSKCONDITION condition, uintptr_t slot, int32_t variant = 0)
    {
        firedmoments::GiveTimingPassive(*world, card, condition, slot, variant);
    }
    static std::vector<int32_t> FiredMoments() { return firedmoments::FiredMoments(); }
    // The card's HP at that rate of its maximum.
    static void HPRate(Card* card, float rate) { card->set_HP(static_cast<float>(card->get_MaxHP()) * rate); }
    // An active skill of the card's character: main-skill level `lv`, its Vorn cost met or not,
    // its gauge full or not; `conditions` and `effects` the skill row's first entries.
    Skill* GiveActiveSkill(Card* card, int32_t lv, bool gaugeFull = true, std::vector<eSKCONDITION> conditions = {},
                           std::vector<eSKEFFECT> effects = {})
    {
        const int32_t id = kActiveSkill + m_NextSkill++;
        Skill* skill = world->AddSkill(id, 0.0f, 0.0f, 0.0f);
        skill->set_Sk_Type(eSkType::active);
        skill->set_Sk_Max_Level(1.0f);
        skill->set_Sk_Cool(30);
        for (size_t k = 0; k < conditions.size(); ++k)
            (*skill->get_SkSkConditionInfoList())[k]->set_Sk_condition(static_cast<int32_t>(conditions[k]));
        for (size_t k = 0; k < effects.size(); ++k)
            (*skill->get_SkEffectInfoList())[k]->set_Sk_Effect(static_cast<int32_t>(effects[k]));
        RowOf(card)->set_Skill_Main_ID(id);
        RawOf(card->data)->SetSpecializeLv(0, static_cast<uint8_t>(lv));
        card->set_MaxSkillATBOrigin(skill->get_Sk_Cool() * 15);
        card->set_SkillATB(gaugeFull ? card->get_MaxSkillATB() : 0);
        return skill;
    }

    // The commands pressed since the log was captured, in order.
    static std::vector<std::string> Pressed() { return PressedCommands(LogCapture::Lines()); }
    // The number of draws of the engine's stream that lead from `before` to the stream now (at most
    // 16; -1 beyond).
    static int DrawsSince(const KestoEngine::RandomState& before)
    {
        const KestoEngine::RandomState now = KestoEngine::GetScriptRandomState();
        KestoEngine::RandomState& stream = KestoEngine::GetScriptRandomState();
        stream = before;
        int draws = -1;
        for (int k = 0; k <= 16; ++k)
        {
            if (stream == now)
            {
                draws = k;
                break;
            }
            KestoEngine::Random::Range(0, 100);
        }
        stream = now;
        return draws;
    }

    static constexpr int32_t kEffectSkill = 6900;
    static constexpr int32_t kActiveSkill = 7000;
    Player* user = nullptr;
    Enemy* rival = nullptr;
    bool m_EffectSkill = false;
    int32_t m_NextSkill = 0;
    battlehud_test::Hud m_LogLine;
};
} // namespace matchscene_test
