// The skill engine behind the card view's commands on the "Battle" tree made in a running world:
// the attack command fires the attacker's absorbing passive, and an active attack skill plays the
// card's own attack after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/BattlePanelManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/TurnWorld.h"

using namespace game;
using matchscene_test::TurnWorld;

namespace
{
// Adds two builders to the running world. Acting gives the player's card the ball and must run
// before a command or a condition test; Row registers a skill row that a test then hands to a card
// or to the skill manager.
class SkillCommands : public TurnWorld
{
protected:
    // The player's forward 0 acts with the ball against the rival's view 1.
    BattleCard* Acting()
    {
        BattleCard* view = View(user, 0);
        // The ATB is filled before the situation is set up, so that a shortage of it cannot stop
        // the attack.
        view->m_CardInfo->set_ATB(Card::c_nMaxATB);
        panel->m_BattleActionCard = view;
        Situation(view, {View(rival, 1)});
        return view;
    }
    Skill* Row(int32_t id, eSkType type, int32_t condition, eSKTARGET target, int32_t effect, float value)
    {
        // AddSkill registers the row under its id, and the setters below complete that same row.
        // The success rate of 1.0 takes chance out of both tests.
        Skill* row = world->AddSkill(id, value, 0.0f, 0.0f);
        row->set_Sk_Type(type);
        row->set_Sk_Success_Per(1.0f);
        row->set_Sk_sustainment_time(10);
        row->set_Sk_condition_check(2);
        row->set_Sk_icon(brask::String::New("skill_icon_0"));
        row->set_Sk_condition1(condition);
        row->set_Sk_Target_Section(static_cast<int32_t>(target));
        row->set_Sk_Effect1(effect);
        return row;
    }
};

TEST_F(SkillCommands, TheAttackCommandFiresTheAttackersAbsorbingPassive)
{
    BattleCard* acting = Acting();
    Card* card = acting->m_CardInfo.Get();
    Skill* absorb = Row(7401, eSkType::passive, static_cast<int32_t>(eSKCONDITION::SK_Con_Attack),
                        eSKTARGET::SK_Tar_Enemy, static_cast<int32_t>(eSKEFFECT::SK_Eff_AbsorbHP), 50.0f);
    battlehud_test::Hud::ShowLevelsInLogText(absorb);
    (*CharInfoOf(card->data)->m_Skill_IDs)[1] = absorb->get_Sk_ID();
    card->data->SetSpecializeLv(1, 1);
    // The attacker starts 200 under its maximum so that a gain can be seen. Four rivals losing 50
    // each already fill that gap, which is why the last HP check takes the minimum with get_MaxHP.
    card->set_HP(static_cast<float>(card->get_MaxHP()) - 200.0f);
    const float before = card->get_HP();
    std::vector<float> rivals;
    for (Card* c : *rival->m_CardList)
        rivals.push_back(c->get_HP());
    LogCapture log;
    acting->AttackBtnClick();
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_AbsorbHP Value is 50."), 1) << LogCapture::All();
    int32_t gained = 0;
    for (int32_t i = 0; i < rival->m_CardList->get_Count(); ++i)
    {
        // A rival at 300 drops to 250, while one at 30 stops at 1 and yields 29 instead of 50.
        const float expected = std::max(1.0f, rivals[static_cast<size_t>(i)] - 50.0f);
        EXPECT_EQ(rival->GetCard(i)->get_HP(), expected) << i;
        gained += static_cast<int32_t>(rivals[static_cast<size_t>(i)]) - static_cast<int32_t>(expected);
    }
    EXPECT_EQ(card->get_HP(), std::min(static_cast<float>(card->get_MaxHP()), before + static_cast<float>(gained)));
    const std::vector<std::string> lines = battlehud_test::Hud::FullLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        battlehud_test::Hud::SkillLine("LOG_SkillPassive", absorb, RawOf(card->data)->get_Lv(), 1)),
              lines.end());
}

TEST_F(SkillCommands, AnActiveAttackSkillPlaysTheCardsOwnAttackAfterIt)
{
    BattleCard* acting = Acting();
    // Effect 0 with value 0.0 keeps the row's own effect out of the result, so the checks below
    // depend on the follow-up attack.
    Skill* active = Row(7402, eSkType::active, static_cast<int32_t>(eSKCONDITION::SK_Con_ActiveAttack),
                        eSKTARGET::SK_Tar_Me, 0, 0.0f);
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    EXPECT_TRUE(skills->IsValidActiveCondition(active, acting)) << "a target and the ball on the card's side";
    SK_Con_Base* after = skills->IsAutoPlayAfterActiveSkill(active, acting);
    ASSERT_NE(after, nullptr);
    LogCapture log;
    // The follow-up runs on the condition object the manager returned; the skill itself is not
    // created in this test.
    after->ExecuteAutoPlayByActiveSkill(acting);
    EXPECT_TRUE(LogCapture::Contains("AutoPlayAttackBtnClick"));
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_AttackCard.Get(), acting);
    EXPECT_EQ(acting->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE) << "the attack was carried out";
}
} // namespace
