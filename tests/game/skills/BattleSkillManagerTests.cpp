// The match's skill manager: present from its Awake until its object is destroyed, and while
// present it answers the skill rows' condition test, with the answers the rows give alone.
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "game/skills/BattleSkillManager.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::BattleSkillManager;
using game::eSKCONDITION;
using game::Skill;
using KGameObject = KestoEngine::GameObject;

class SkillManager : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        BattleSkillManager::ResetForTests();
        game::SkillConditionSlot::Install(nullptr);
    }
    void TearDown() override
    {
        BattleSkillManager::ResetForTests();
        game::SkillConditionSlot::Install(nullptr);
        ScriptApiTest::TearDown();
    }

    // Every answer of the condition test for a skill with conditions 35 and 48 and one without.
    static void ExpectTheRowsAnswers(const char* phase)
    {
        SCOPED_TRACE(phase);
        Skill* none = Skill::New();
        Skill* two = Skill::New();
        two->set_Sk_condition1(35);
        two->set_Sk_condition2(48);
        EXPECT_TRUE(none->IsHaveConditionSkill(eSKCONDITION::NOTHING));
        EXPECT_FALSE(none->IsHaveConditionSkill(eSKCONDITION::SK_Con_SuccessAttack));
        EXPECT_TRUE(two->IsHaveConditionSkill(eSKCONDITION::SK_Con_SuccessAttack));
        EXPECT_TRUE(two->IsHaveConditionSkill(eSKCONDITION::SK_Con_ActiveCountMaintain));
        EXPECT_FALSE(two->IsHaveConditionSkill(eSKCONDITION::SK_Con_ActiveCountExecute));
    }
};

TEST_F(SkillManager, PresentFromItsAwakeUntilDestroyedAndAnsweringAsTheRows)
{
    EXPECT_FALSE(BattleSkillManager::HasInstance());
    ExpectTheRowsAnswers("before any match");

    BattleSkillManager* manager = KGameObject::New(Str("BattleSkillManager"))->AddComponent<BattleSkillManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(BattleSkillManager::HasInstance());
    EXPECT_EQ(BattleSkillManager::get_Instance(), manager);
    EXPECT_NE(game::SkillConditionSlot::Installed(), nullptr);
    ExpectTheRowsAnswers("during a match");

    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(manager));
    EXPECT_FALSE(BattleSkillManager::HasInstance());
    ExpectTheRowsAnswers("after the match");
}
} // namespace
