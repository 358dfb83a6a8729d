// The skill panel over the "Battle" tree on the virtual clock: the effect bar and the keeper's
// mirrored bar, the guard's reset, and the pause between StartSkillEffect and the skill's end.
#include <gtest/gtest.h>

#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "tests/game/battle-ui/ActionWorld.h"

namespace actionworld
{
namespace
{
// Plays the skill panel's timed effects and counts how often the caller's end callback fires. The
// fixture makes sure that both cuts and the rival keeper's view exist and gives the keeper an
// active skill for the mirrored bar. A case then starts an effect, plays virtual time to just
// before and just after the expected moment, and compares the count at both. Cases share one
// world, so whatever one of them changes on the keeper or the cuts must be put back before the
// next.
class SkillPanel : public ActionWorld
{
protected:
    void SetUp() override
    {
        ActionWorld::SetUp();
        skills = SkillPanelManager::get_Instance();
        ASSERT_NE(skills, nullptr);
        ASSERT_NE(skills->LeftCut(), nullptr);
        ASSERT_NE(skills->RightCut(), nullptr);
        keeper = panel->GetGKBattleCard(rival);
        ASSERT_NE(keeper, nullptr) << "the rival's keeper view";
        GiveActiveSkill(keeper->m_CardInfo.Get(), 1);
    }
    // Asks for the state in the hierarchy, so a cut under a switched-off parent counts as hidden
    // too.
    static bool Shown(CBattleSkill* cut) { return cut->get_gameObject()->get_activeInHierarchy(); }

    SkillPanelManager* skills = nullptr;
    BattleCard* keeper = nullptr;
};

TEST_F(SkillPanel, AnActiveShotBarAgainstAGuardedKeeperPlaysTheMirroredBarBeforeItsEnd)
{
    struct Case
    {
        const char* what;
        bool shot;
        bool guard;
        bool keeperShown;
        bool mirrored;
    };
    // The mirrored bar needs an active shot, a raised guard and a visible keeper together. The
    // first row has all three, and each later row takes away exactly one.
    const Case cases[] = {
        {"active shot, guard up", true, true, true, true},
        {"active shot, no guard", true, false, true, false},
        {"another skill, guard up", false, true, true, false},
        {"active shot, no keeper view", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* view = View(user, 0);
        Skill* skill = GiveActiveSkill(view->m_CardInfo.Get(), 1, true,
                                       {c.shot ? eSKCONDITION::SK_Con_ActiveShoot : eSKCONDITION::SK_Con_ActivePass});
        Situation(view, {});
        // The keeper's visibility and guard have to be in place before the bar starts, as they
        // decide what follows the cut.
        keeper->get_gameObject()->SetActive(c.keeperShown);
        keeper->m_GoalKeeperGuard = c.guard;
        Ends* ends = NewEnds();
        skills->SetShowSkillEffectBar(view, skill, EndOf(ends));
        const float cut = skills->CardMoveTime;
        ASSERT_GT(cut, 0.0f);
        EXPECT_EQ(skills->LeftCut()->SkillIndex, skill->get_Sk_ID());
        // Stops 0.05 s short of the cut's time; the next step ends 0.05 s past it, so the end must
        // fall within that tenth of a second.
        Play(cut - 0.05);
        EXPECT_EQ(ends->count, 0) << "not before the cut has crossed";
        Play(0.1);
        EXPECT_EQ(Shown(skills->RightCut()), c.mirrored);
        if (c.mirrored)
        {
            EXPECT_EQ(ends->count, 0) << "the keeper's bar comes first";
            EXPECT_EQ(skills->RightCut()->SkillCard.Get(), keeper->m_CardInfo.Get());
            Play(skills->CardMoveTime + 0.05);
            EXPECT_EQ(ends->count, 1) << "after the keeper's bar";
            EXPECT_TRUE(keeper->get_GoalKeeperGuard()) << "the keeper's bar keeps the guard";
        }
        else
        {
            EXPECT_EQ(ends->count, 1) << "right after the cut";
            // The row with another skill is the one that shows the reset, from a raised guard to a
            // lowered one; in the row without a guard it was down from the start.
            if (c.keeperShown)
                EXPECT_FALSE(keeper->get_GoalKeeperGuard()) << "the guard is reset";
            else
                EXPECT_TRUE(keeper->m_GoalKeeperGuard) << "a hidden keeper's guard is left alone";
        }
        // Plays on long enough for a second call of the callback to show up.
        Play(2.0);
        EXPECT_EQ(ends->count, 1) << "once";
        // The last row hides the keeper, and the cuts still hold this case's skill; both are set
        // back here.
        keeper->get_gameObject()->SetActive(true);
        skills->InitSkillCards();
    }
}

TEST_F(SkillPanel, TheSkillEndsHalfASecondAfterStartSkillEffectOrASecondForAnUntargetedActiveEffect)
{
    struct Case
    {
        const char* what;
        eSKTARGET section;
        eSKCONDITION condition;
        double pause;
    };
    // The long pause needs both an effect condition and no chosen target. The first row has
    // neither and the last lacks the condition, so both keep to half a second.
    const Case cases[] = {
        {"targeted active skill", eSKTARGET::SK_Tar_EnemyTarget, eSKCONDITION::SK_Con_ActivePass, 0.5},
        {"active effect skill without target", eSKTARGET::SK_Tar_Me, eSKCONDITION::SK_Con_Act_Valid, 1.0},
        {"no active effect skill", eSKTARGET::SK_Tar_Me, eSKCONDITION::SK_Con_ActivePass, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* view = View(user, 0);
        Skill* skill = GiveActiveSkill(view->m_CardInfo.Get(), 1, true, {c.condition});
        skill->set_Sk_Target_Section(static_cast<int32_t>(c.section));
        Ends* ends = NewEnds();
        skills->SetShowSkillEffect(view, skill, nullptr, EndOf(ends));
        EXPECT_EQ(skills->m_SkillData.Get(), skill);
        EXPECT_TRUE(Shown(skills->LeftCut()));
        // The caller's part (zoom-out, target choice) is not waited for here.
        skills->StopAllCoroutines();
        // Comes after the stop, so the pause measured below is the one this call starts.
        skills->StartSkillEffect();
        // For a pause of 0.5 the end must be absent at 0.45 s and there at 0.55 s; for 1.0 the two
        // moments are 0.95 s and 1.05 s.
        Play(c.pause - 0.05);
        EXPECT_EQ(ends->count, 0);
        Play(0.1);
        EXPECT_EQ(ends->count, 1);
        EXPECT_FALSE(skills->ParentLeftBattleSkillCard->get_gameObject()->get_activeSelf()) << "every cut hidden";
        EXPECT_FALSE(skills->ParentRightBattleSkillCard->get_gameObject()->get_activeSelf());
        Play(1.0);
        EXPECT_EQ(ends->count, 1);
    }
}
} // namespace
} // namespace actionworld
