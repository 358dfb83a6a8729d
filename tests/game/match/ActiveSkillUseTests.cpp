// The active skill's use on the "Battle" tree made in a running world, on the virtual clock: the
// confirmation, the cut-in bar and its zoom-out, the target choice, the skill's end and the match
// running again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "tests/game/match/TurnWorld.h"

namespace matchscene_test
{
namespace
{
class ActiveSkillUse : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        skillPanel = SkillPanelManager::get_Instance();
        ASSERT_NE(skillPanel, nullptr) << "the tree's skill panel";
        // As the fight leaves them when it hands a card its turn.
        panel->SetStopAllCardATB();
        engine->m_bEnableRoundTick = false;
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
            side->set_BattleVorns(300);
    }
    // The view acting with its skill's gauge full and a skill row of the given target section,
    // conditions and effect text.
    BattleCard* Using(User* side, int i, eSKTARGET section, std::vector<eSKCONDITION> conditions = {},
                      const char* effectText = "skill_text")
    {
        BattleCard* view = View(side, i);
        skill = GiveActiveSkill(view->m_CardInfo.Get(), 1, true, conditions);
        skill->set_Sk_Target_Section(static_cast<int32_t>(section));
        skill->set_Sk_effect_text(brask::String::New(effectText));
        panel->m_BattleActionCard = view;
        Situation(view, {});
        skillPanel->m_SkillData = nullptr;
        skillPanel->EndSkillDirectionAction = nullptr;
        skillPanel->EndShowEffectBarAction = nullptr;
        return view;
    }
    // The skill panel plays the full presentation of the skill (its skill and its end are kept).
    bool FullPresentation() const
    {
        return skillPanel->m_SkillData.Get() == skill && skillPanel->EndSkillDirectionAction.Get() != nullptr &&
               skillPanel->EndShowEffectBarAction.Get() == nullptr;
    }
    // The skill panel plays an effect bar (only the bar's end is kept).
    bool EffectBar() const
    {
        return skillPanel->m_SkillData.Get() == nullptr && skillPanel->EndSkillDirectionAction.Get() == nullptr &&
               skillPanel->EndShowEffectBarAction.Get() != nullptr;
    }
    // Frames until the cut-in bar has hidden itself, its pause has passed and the camera is back,
    // then `extra` seconds.
    void CutAndZoomOut(double extra)
    {
        CBattleSkill* cut = skillPanel->LeftCut();
        for (int i = 0; i < 400 && cut->get_gameObject()->get_activeSelf(); ++i)
            Frame();
        Run(CBattleSkill::c_fPlusDelay + 2.0 / 64);
        for (int i = 0; i < 400 && BattleSceneManager::get_Instance()->m_BackGroundTwPos->get_enabled(); ++i)
            Frame();
        Run(extra);
    }
    // Every shown card's gauge fills (none is held by the panel's stop).
    bool GaugesRun()
    {
        if (panel->get_StopATB())
            return false;
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
        {
            KestoEngine::Transform* views = panel->GetPlayerCardsParent(side);
            for (int i = 0; i < views->get_childCount(); ++i)
            {
                KestoEngine::GameObject* view = views->GetChild(i)->get_gameObject();
                CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>();
                if (view->get_activeInHierarchy() && gauge != nullptr && !gauge->m_bPlay)
                    return false;
            }
        }
        return true;
    }
    static int LogCount(const std::string& kindAndValue)
    {
        const std::vector<std::string> lines = battlehud_test::Hud::LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), kindAndValue));
    }

    SkillPanelManager* skillPanel = nullptr;
    Skill* skill = nullptr;
};

TEST_F(ActiveSkillUse, ASkillWithoutAnActionFillsTheUsersGaugeSoItActsNext)
{
    BattleCard* view = Using(user, 1, eSKTARGET::SK_Tar_Me);
    Card* card = view->m_CardInfo.Get();
    const int32_t cost = engine->GetNeedSkillVorns(card);
    LogCapture log;
    view->ActiveSkillOkBtnClick();
    EXPECT_EQ(user->get_BattleVorns(), 300 - cost) << "paid at once";
    EXPECT_EQ(card->get_SkillATB(), 0);
    EXPECT_TRUE(engine->get_UseSkill());
    EXPECT_EQ(card->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_TRUE(FullPresentation());
    EXPECT_TRUE(skillPanel->LeftCut()->get_gameObject()->get_activeSelf()) << "the cut-in crosses";
    EXPECT_EQ(LogCount("LOG_SkillActive " + std::to_string(skill->get_Sk_ID())), 1);
    EXPECT_FALSE(engine->m_bEnableRoundTick) << "the clock waits for the cut-in";
    EXPECT_FALSE(GaugesRun()) << "and so do the gauges";

    CutAndZoomOut(SkillPanelManager::c_fOneSkillEffectTime + 0.1);
    EXPECT_EQ(card->get_ATB(), Card::c_nMaxATB);
    EXPECT_EQ(card->Priority, 1);
    ASSERT_GT(panel->m_ActionOrderList->get_Count(), 0);
    EXPECT_EQ(panel->m_ActionOrderList->get_Item(0), card) << "the user acts next";
    EXPECT_TRUE(engine->m_bEnableRoundTick) << "the clock runs again";
    EXPECT_TRUE(GaugesRun()) << "and so do the gauges";
    EXPECT_FALSE(panel->SelectSkillTarget);
    EXPECT_FALSE(skillPanel->LeftCut()->get_gameObject()->get_activeSelf());
}

TEST_F(ActiveSkillUse, TheEffectTextZeroWritesNoBattleLogLine)
{
    BattleCard* view = Using(user, 1, eSKTARGET::SK_Tar_Me, {}, "0");
    view->ActiveSkillOkBtnClick();
    EXPECT_EQ(LogCount("LOG_SkillActive " + std::to_string(skill->get_Sk_ID())), 0);
    EXPECT_LT(user->get_BattleVorns(), 300) << "the skill is still used";
}

TEST_F(ActiveSkillUse, ALinePushUserPassesToItsHighestGaugeTeamMateAndTheGaugesRunAgainAfterwards)
{
    BattleCard* view = Using(user, 1, eSKTARGET::SK_Tar_Me);
    view->set_LinePush(true);
    BattleCard* mate = View(user, 2);
    for (int i = 0; i < user->m_CardList->get_Count(); ++i)
        user->m_CardList->get_Item(i)->set_ATB(100);
    mate->m_CardInfo->set_ATB(2500);
    view->ActiveSkillOkBtnClick();
    CutAndZoomOut(0.0);
    // The skill's end, 0.5 s after the zoom-out.
    for (int i = 0; i < 200 && panel->m_BattleActionCard.Get() == view; ++i)
        Frame();
    EXPECT_EQ(panel->m_BattleActionCard.Get(), mate) << "the ball goes to the team-mate";
    EXPECT_EQ(view->m_CardInfo->Priority, 0) << "the line-push user does not act again";
    EXPECT_FALSE(engine->m_bEnableRoundTick) << "not before the ball has arrived";
    for (int i = 0; i < 200 && engine->get_BallOwnCard() != mate; ++i)
        Frame();
    EXPECT_EQ(engine->get_BallOwnCard(), mate);
    EXPECT_FALSE(engine->m_bEnableRoundTick) << "0.2 s after the ball arrives";
    EXPECT_FALSE(GaugesRun());
    Run(0.25);
    EXPECT_TRUE(engine->m_bEnableRoundTick);
    EXPECT_TRUE(GaugesRun());
}

TEST_F(ActiveSkillUse, ATargetSkillWithAnActionPlaysItFromTheTargetChoiceAndEndsTheUsersTurn)
{
    // The rival's skill picks its own target: a pass to a team-mate.
    BattleCard* view = Using(rival, 1, eSKTARGET::SK_Tar_OwnerTarget, {eSKCONDITION::SK_Con_ActivePass});
    view->ActiveSkillOkBtnClick();
    EXPECT_TRUE(FullPresentation());
    LogCapture log;
    CutAndZoomOut(0.0);
    EXPECT_TRUE(LogCapture::Contains("AutoPlayPassBtnClick")) << "the pass is played at the choice";
    ASSERT_NE(panel->SkillTargetCard, nullptr);
    EXPECT_EQ(panel->SkillTargetCard->m_Owner.Get(), rival);
    EXPECT_NE(panel->SkillTargetCard.Get(), view);
    // A targeted skill ends half a second after the choice.
    Run(SkillPanelManager::c_fOneSkillEffectTime - 0.1);
    EXPECT_FALSE(view->m_CardInfo->Has(CARDSTATUS::ACTIONEND)) << "not before the pause";
    Run(0.2);
    EXPECT_TRUE(view->m_CardInfo->Has(CARDSTATUS::ACTIONEND)) << "EndShowAutoPlaySkillEffect";
    EXPECT_FALSE(panel->SelectSkillTarget);
    EXPECT_NE(view->m_CardInfo->get_ATB(), Card::c_nMaxATB) << "no extra turn after an action";
}

TEST_F(ActiveSkillUse, ASkillThatPlaysAnActionWithoutATargetShowsTheBarAndPlaysItAtTheBarsEnd)
{
    // A long pass never zooms for a target: its bar is shown, nothing is created at once.
    BattleCard* passer = Using(user, 1, eSKTARGET::SK_Tar_Me, {eSKCONDITION::SK_Con_ActiveLongPass});
    passer->ActiveSkillOkBtnClick();
    EXPECT_TRUE(EffectBar());
    EXPECT_FALSE(panel->SelectSkillTarget);
    // A pass skill without a target: the bar too, and the pass at its end.
    skillPanel->StopAllCoroutines();
    BattleCard* view = Using(user, 1, eSKTARGET::SK_Tar_Me, {eSKCONDITION::SK_Con_ActivePass});
    LogCapture log;
    view->ActiveSkillOkBtnClick();
    EXPECT_TRUE(EffectBar());
    EXPECT_FALSE(LogCapture::Contains("AutoPlayPassBtnClick")) << "not before the bar's end";
    view->m_CardInfo->set_SkillATB(view->m_CardInfo->get_MaxSkillATB());
    Run(skillPanel->LeftCut()->CardMoveTotalTime + 0.05);
    EXPECT_TRUE(LogCapture::Contains("AutoPlayPassBtnClick"));
    EXPECT_EQ(view->m_CardInfo->get_SkillATB(), 0) << "the skill gauge starts again at the bar's end";
    EXPECT_FALSE(panel->SelectSkillTarget) << "no target choice";
}

TEST_F(ActiveSkillUse, WithoutATargetToPickTheSkillEndsAndTheClockRunsAgain)
{
    struct Case
    {
        const char* what;
        eSKTARGET section;
        const char* line;
    };
    // (The rival's chooser always finds the keeper's view, down or not: only its own side can
    // leave a skill without a target.)
    const Case cases[] = {
        {"own side, every team-mate down", eSKTARGET::SK_Tar_OwnerTarget,
         "Can't Find LongPass Reciever~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* view = Using(rival, 1, c.section);
        User* downSide = c.section == eSKTARGET::SK_Tar_OwnerTarget ? static_cast<User*>(rival) : user;
        std::vector<float> hp;
        for (int i = 0; i < downSide->m_CardList->get_Count(); ++i)
        {
            Card* card = downSide->m_CardList->get_Item(i);
            hp.push_back(card->get_HP());
            if (card != view->m_CardInfo.Get())
            {
                card->set_HP(0.0f);
                card->SetStatus(CARDSTATUS::DIE);
            }
        }
        engine->m_bEnableRoundTick = false;
        LogCapture log;
        view->ActiveSkillOkBtnClick();
        CutAndZoomOut(0.0);
        EXPECT_EQ(LogCapture::Count(c.line), 1);
        EXPECT_EQ(panel->SkillTargetCard, nullptr) << "no skill target";
        EXPECT_FALSE(panel->SelectSkillTarget);
        EXPECT_TRUE(engine->m_bEnableRoundTick) << "the clock runs again at the zoom-out";
        EXPECT_TRUE(GaugesRun()) << "and so do the gauges";
        Run(1.0);
        EXPECT_TRUE(engine->m_bEnableRoundTick);
        EXPECT_EQ(skillPanel->EndSkillDirectionAction.Get(), nullptr) << "the skill's end is not kept for later";
        for (int i = 0; i < downSide->m_CardList->get_Count(); ++i)
        {
            downSide->m_CardList->get_Item(i)->ClearStatus(CARDSTATUS::DIE);
            downSide->m_CardList->get_Item(i)->set_HP(hp[i]);
        }
    }
}

TEST_F(ActiveSkillUse, ThePlayersTargetSkillWaitsForItsChoiceUnlessAutomaticPlayIsOn)
{
    for (bool autoOn : {false, true})
    {
        SCOPED_TRACE(autoOn);
        BattleAutoAIManager::get_Instance()->m_EnableAuto = autoOn;
        BattleCard* view = Using(user, 1, eSKTARGET::SK_Tar_OwnerTarget, {eSKCONDITION::SK_Con_ActivePass});
        LogCapture log;
        view->ActiveSkillOkBtnClick();
        CutAndZoomOut(0.0);
        if (!autoOn)
        {
            EXPECT_TRUE(panel->SelectSkillTarget) << "the player chooses";
            EXPECT_FALSE(view->m_CardInfo->Has(CARDSTATUS::VALIDTARGET)) << "not itself";
            EXPECT_TRUE(View(user, 2)->m_CardInfo->Has(CARDSTATUS::VALIDTARGET));
            EXPECT_FALSE(LogCapture::Contains("AutoPlayPassBtnClick"));
            // The player's tap on a team-mate.
            BattleCard* mate = View(user, 2);
            mate->TargetCardClick(mate->get_gameObject());
        }
        EXPECT_TRUE(LogCapture::Contains("AutoPlayPassBtnClick"));
        ASSERT_NE(panel->SkillTargetCard, nullptr);
        EXPECT_EQ(panel->SkillTargetCard->m_Owner.Get(), user);
        Run(SkillPanelManager::c_fOneSkillEffectTime + 0.1);
        EXPECT_FALSE(panel->SelectSkillTarget);
        BattleAutoAIManager::get_Instance()->m_EnableAuto = false;
        Run(2.0);
    }
}
} // namespace
} // namespace matchscene_test
