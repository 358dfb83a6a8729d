// The skill engine's targets and conditions over both sides and the card panel's views.
#include <set>

#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/match/BattleCard.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skillengine_test
{
namespace
{
// Copies the engine's list into a std::vector so that gtest can compare it with ==. Order and
// repeats are kept, so a test that expects {0, 2} also fails when the engine gives the same cards
// as {2, 0}.
std::vector<Card*> TargetsOf(CardSkill* skill)
{
    SK_Tar_Base::CardList* list = SK_Tar_Base::CardList::New();
    skill->SkillTarget->GetTargetList(skill, list);
    std::vector<Card*> out;
    for (Card* c : *list)
        out.push_back(c);
    return out;
}
} // namespace

class SkillTargets : public SkillEngine
{
protected:
    // Cards 0-3 of each side on FW, 4-7 on MF, 8-10 on DF; card 9 of the rival is down.
    void SetUp() override
    {
        // The base world must be built first: it creates both sides and their cards, which the
        // loop below then spreads over the three lines.
        SkillEngine::SetUp();
        for (User* side : {UserSide(), RivalSide()})
            for (int32_t i = 0; i < side->m_CardList->get_Count(); ++i)
                side->GetCard(i)->eSkillEffPos =
                    i < 4 ? eSKILL_EFF_POS::FW : (i < 8 ? eSKILL_EFF_POS::MF : eSKILL_EFF_POS::DF);
        // One rival card is down on FW and one on DF, so the alive targets differ from the plain
        // ones in both groups: from {0, 1, 2, 3} card 1 drops out, and from all eleven cards 1 and
        // 9 do, which leaves nine.
        RivalSide()->GetCard(1)->SetStatus(CARDSTATUS::DIE);
        RivalSide()->GetCard(9)->SetStatus(CARDSTATUS::DIE);
    }
    // The cards come back in the order of the indices, because the tests compare whole vectors and
    // so fix the order of the engine's list too.
    std::vector<Card*> Cards(User* side, std::initializer_list<int> indices)
    {
        std::vector<Card*> out;
        for (int i : indices)
            out.push_back(side->GetCard(i));
        return out;
    }
    // Without conditions the skill has no moment of play, and a team target then goes by the line
    // in eSkillEffPos. The timing test passes a condition here to get the other behaviour.
    CardSkill* SkillOf(Card* card, eSKTARGET target, std::vector<std::pair<int32_t, int32_t>> conditions = {})
    {
        return Passive(card, Row(200, eSkType::passive, {35}, target, conditions));
    }
};

// The owner's line picks the rival line it faces: card 8 on DF reaches the rival FW cards 0-3,
// card 5 on MF reaches the MF cards 4-7. Down cards stay in unless the target is one of the alive
// ones. The last three cases expect no side and an empty list.
TEST_F(SkillTargets, EachMemberReachesItsSideAndCards)
{
    Card* df = UserSide()->GetCard(8);
    Card* mf = UserSide()->GetCard(5);
    struct Case
    {
        const char* name;
        Card* card;
        eSKTARGET target;
        User* side;
        std::vector<Card*> cards;
    };
    const Case cases[] = {
        {"me", df, eSKTARGET::SK_Tar_Me, UserSide(), {df}},
        {"my team on my line", df, eSKTARGET::SK_Tar_MyTeam, UserSide(), Cards(UserSide(), {8, 9, 10})},
        {"your team from DF: the FW cards, down ones too", df, eSKTARGET::SK_Tar_YourTeam, RivalSide(),
         Cards(RivalSide(), {0, 1, 2, 3})},
        {"your team from MF: the MF cards", mf, eSKTARGET::SK_Tar_YourTeam, RivalSide(),
         Cards(RivalSide(), {4, 5, 6, 7})},
        {"alive your team leaves the downed out", df, eSKTARGET::SK_Tar_AliveYourTeam, RivalSide(),
         Cards(RivalSide(), {0, 2, 3})},
        {"the whole enemy side, down or not", df, eSKTARGET::SK_Tar_Enemy, RivalSide(),
         Cards(RivalSide(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"the whole alive enemy side", df, eSKTARGET::SK_Tar_AliveAllYourTeam, RivalSide(),
         Cards(RivalSide(), {0, 2, 3, 4, 5, 6, 7, 8, 10})},
        {"picked by the player", df, eSKTARGET::SK_Tar_EnemyTarget, nullptr, {}},
        {"picked by the computer", df, eSKTARGET::SK_Tar_OwnerTarget, nullptr, {}},
        {"the long-pass receiver", df, eSKTARGET::SK_Tar_ActiveLongPass, nullptr, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CardSkill* skill = SkillOf(c.card, c.target);
        EXPECT_EQ(skill->SkillTarget->GetTarget(skill), c.side);
        EXPECT_EQ(TargetsOf(skill), c.cards);
    }
}

// The owner is a rival card, yet the list runs from the user's card 0 to the rival's card 10. The
// size of 22 is 11 cards a side, so the two downed rival cards are counted as well.
TEST_F(SkillTargets, AllStartsWithThePlayersSideWhoeverOwnsTheSkill)
{
    Card* rival = RivalSide()->GetCard(0);
    const std::vector<Card*> got = TargetsOf(SkillOf(rival, eSKTARGET::SK_Tar_All));
    ASSERT_EQ(got.size(), 22u);
    EXPECT_EQ(got.front(), UserSide()->GetCard(0));
    EXPECT_EQ(got.back(), RivalSide()->GetCard(10));
}

// Card 8 is on DF and would reach 8, 9 and 10 by eSkillEffPos. With a moment of play the target is
// instead the cards bound to the side's active views, here 0 and 2.
TEST_F(SkillTargets, ATimingSkillOfMyTeamReachesTheCurrentLineAndTheFlaggedPushCard)
{
    Card* card = UserSide()->GetCard(8);
    Bind(UserSide(), 0, UserSide()->GetCard(0), eDETAILPOS::LEFT);
    Bind(UserSide(), 2, UserSide()->GetCard(2), eDETAILPOS::RIGHT);
    // Condition 22 (an attack) is a moment of play.
    CardSkill* skill = SkillOf(card, eSKTARGET::SK_Tar_MyTeam, {{22, 0}});
    EXPECT_EQ(TargetsOf(skill), Cards(UserSide(), {0, 2}));
    BattleCard* push = panel->GetLinePushCard(UserSide());
    ASSERT_NE(push, nullptr);
    // The push view gets its card while the flag is off, to show that holding a card is not
    // enough. Once m_LinePush is set, card 4 comes after the line's own cards.
    push->m_CardInfo = UserSide()->GetCard(4);
    push->m_LinePush = false;
    EXPECT_EQ(TargetsOf(skill), Cards(UserSide(), {0, 2})) << "the push card only while flagged";
    push->m_LinePush = true;
    EXPECT_EQ(TargetsOf(skill), Cards(UserSide(), {0, 2, 4}));
}

// Each call draws one card, so a single list proves little. Sixty draws between two candidates
// should show both, and the set comparison also fails if the inactive view's card 1 turns up. The
// seed set in the base SetUp makes the draws repeatable.
TEST_F(SkillTargets, OneOfOursIsDrawnFromTheActiveViewsOnly)
{
    Bind(UserSide(), 0, UserSide()->GetCard(0), eDETAILPOS::LEFT);
    Bind(UserSide(), 2, UserSide()->GetCard(2), eDETAILPOS::RIGHT);
    ViewAt(UserSide(), 1)->m_CardInfo = UserSide()->GetCard(1); // bound but inactive
    CardSkill* skill = SkillOf(UserSide()->GetCard(8), eSKTARGET::SK_Tar_OurOne);
    std::set<Card*> seen;
    for (int i = 0; i < 60; ++i)
    {
        const std::vector<Card*> got = TargetsOf(skill);
        ASSERT_EQ(got.size(), 1u);
        seen.insert(got[0]);
    }
    EXPECT_EQ(seen, (std::set<Card*>{UserSide()->GetCard(0), UserSide()->GetCard(2)}));
    // A side without active views gives none.
    EXPECT_TRUE(TargetsOf(SkillOf(RivalSide()->GetCard(0), eSKTARGET::SK_Tar_OurOne)).empty());
}

// The card stands at CENTER, so the rival view bound at LEFT is left out and both views bound at
// CENTER give their cards. The result is not cut to one card when several share the position.
TEST_F(SkillTargets, TheEnemyAtMyDetailPositionComesFromActiveViews)
{
    Card* card = UserSide()->GetCard(0);
    card->DetailPos = eDETAILPOS::CENTER;
    Bind(RivalSide(), 0, RivalSide()->GetCard(0), eDETAILPOS::LEFT);
    Bind(RivalSide(), 1, RivalSide()->GetCard(2), eDETAILPOS::CENTER);
    Bind(RivalSide(), 2, RivalSide()->GetCard(3), eDETAILPOS::CENTER);
    EXPECT_EQ(TargetsOf(SkillOf(card, eSKTARGET::SK_Tar_EnemyDetailPos)), Cards(RivalSide(), {2, 3}));
}

// The side is derived from the picked objects, which is why an empty list gives a null side. The
// views are added as slot 3, then slot 1, and the expected cards 5 and 6 follow that order of
// adding, not the slot order.
TEST_F(SkillTargets, ThePickedTargetListGivesItsCardsAndTheirSide)
{
    CardSkill* skill = SkillOf(UserSide()->GetCard(0), eSKTARGET::SK_Tar_TargetList);
    EXPECT_EQ(skill->SkillTarget->GetTarget(skill), nullptr) << "an empty list";
    BattleCard* a = Bind(RivalSide(), 3, RivalSide()->GetCard(5), eDETAILPOS::LEFT);
    BattleCard* b = Bind(RivalSide(), 1, RivalSide()->GetCard(6), eDETAILPOS::RIGHT);
    panel->m_TargetObjectList->Add(a->get_gameObject());
    panel->m_TargetObjectList->Add(b->get_gameObject());
    EXPECT_EQ(skill->SkillTarget->GetTarget(skill), static_cast<User*>(RivalSide()));
    EXPECT_EQ(TargetsOf(skill), Cards(RivalSide(), {5, 6}));
}

// ---- Conditions

TEST_F(SkillTargets, HPConditionsBothHoldAtExactlyHalf)
{
    // Kind 3 asks for at least the given percentage of HP and kind 4 for at most that. With the
    // value 50 a share of 0.5 meets both, 0.75 meets kind 3 alone and 0.25 kind 4 alone.
    Card* card = UserSide()->GetCard(0);
    CardSkill* skill = SkillOf(card, eSKTARGET::SK_Tar_Me);
    struct Case
    {
        const char* name;
        float share;
        bool over;
        bool under;
    };
    for (const Case& c :
         {Case{"half", 0.5f, true, true}, Case{"above", 0.75f, true, false}, Case{"below", 0.25f, false, true}})
    {
        SCOPED_TRACE(c.name);
        card->set_HP(static_cast<float>(card->get_MaxHP()) * c.share);
        for (int32_t kind : {3, 4})
        {
            SK_Con_Base* con = SkillClasses::NewCondition(kind);
            con->SetCondition(skill, 50, card, nullptr);
            const bool expected = kind == 3 ? c.over : c.under;
            // The two entry points must agree: the first uses the card and value stored by
            // SetCondition, the second gets them as arguments.
            EXPECT_EQ(con->IsValidSkillEffect(), expected) << kind;
            EXPECT_EQ(con->IsValidCreatePassiveConditionValue(card, 50), expected) << kind;
        }
    }
    // Without an owning side the entry test fails.
    SK_Con_Base* con = SkillClasses::NewCondition(3);
    // The card still stands at a quarter of its HP and the value is 0, so the share by itself
    // would pass. That leaves the cleared owner as the cause of the failure.
    con->SetCondition(Passive(card, Row(201, eSkType::weather, {35})), 0, card, nullptr);
    con->OwnerSkill->set_Owner(nullptr);
    EXPECT_FALSE(con->IsValidSkillEffect());
}

// For an ace skill the pass condition needs the card to be passing right now, and a long pass
// counts as well. For a passive skill it holds whatever the card is doing, even with no action at
// all.
TEST_F(SkillTargets, AnAceActionConditionHoldsOnlyWhileTheCardPlaysThatAction)
{
    Card* card = UserSide()->GetCard(0);
    struct Case
    {
        eSkType type;
        ACTIONSTATUS status;
        bool holds;
    };
    const Case cases[] = {
        {eSkType::ace, ACTIONSTATUS::PASS, true},      {eSkType::ace, ACTIONSTATUS::LONGPASS, true},
        {eSkType::ace, ACTIONSTATUS::ATTACK, false},   {eSkType::passive, ACTIONSTATUS::NONE, true},
        {eSkType::passive, ACTIONSTATUS::SHOOT, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        SK_Con_Base* con = SkillClasses::NewCondition(static_cast<int32_t>(eSKCONDITION::SK_Con_Pass));
        con->SetCondition(Passive(card, Row(202, c.type, {35})), 0, card, UserSide());
        card->ActionStatus = c.status;
        EXPECT_EQ(con->IsValidSkillEffect(), c.holds);
    }
}

TEST_F(SkillTargets, ElementAndTypeConditionsJudgeTheTargetsCharacter)
{
    Card* card = UserSide()->GetCard(0);
    Character* character = CharInfoOf(card->data);
    character->set_Ch_Element(eChElement::electric);
    character->set_Ch_Type(eChType::SPD);
    struct Case
    {
        eSKCONDITION kind;
        bool holds;
    };
    const Case cases[] = {{eSKCONDITION::SK_Con_Ace_Electric, true}, {eSKCONDITION::SK_Con_Ace_Fire, false},
                          {eSKCONDITION::SK_Con_Temp38, true},       {eSKCONDITION::SK_Con_Ace_TypeSPD, true},
                          {eSKCONDITION::SK_Con_Ace_TypePHY, false}, {eSKCONDITION::SK_Con_Ace_AllElement, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(EnumName(c.kind));
        SK_Con_Base* con = SkillClasses::NewCondition(static_cast<int32_t>(c.kind));
        // Neither a skill nor a side is given, so the answer has to come from the target card's
        // character alone. Clearing Target below must then turn each checked condition false
        // instead of failing on the null card.
        con->SetCondition(nullptr, 0, card, nullptr);
        EXPECT_EQ(con->IsValidSkillEffect(), c.holds);
        con->Target = nullptr;
        if (c.kind != eSKCONDITION::SK_Con_Ace_AllElement)
        {
            EXPECT_FALSE(con->IsValidSkillEffect()) << "no card";
        }
    }
}

TEST_F(SkillTargets, ActivePassNeedsTheBallTwoStandingCardsAndATarget)
{
    Card* holder = UserSide()->GetCard(0);
    BattleCard* view = Bind(UserSide(), 0, holder, eDETAILPOS::LEFT);
    engine->set_BallOwnCard(view);
    SK_Con_Base* pass = SkillClasses::NewCondition(static_cast<int32_t>(eSKCONDITION::SK_Con_ActivePass));
    EXPECT_FALSE(pass->IsValidActiveCondition(view)) << "a single card standing";
    Bind(UserSide(), 1, UserSide()->GetCard(1), eDETAILPOS::CENTER);
    EXPECT_TRUE(pass->IsValidActiveCondition(view));
    UserSide()->GetCard(1)->SetStatus(CARDSTATUS::DIE);
    EXPECT_FALSE(pass->IsValidActiveCondition(view)) << "the other card is down";
    // The second card is stood up again before the ball changes hands. Otherwise the next check
    // would fail for the downed card and say nothing about who holds the ball.
    UserSide()->GetCard(1)->ClearStatus(CARDSTATUS::DIE);
    engine->set_BallOwnCard(Bind(RivalSide(), 0, RivalSide()->GetCard(0), eDETAILPOS::LEFT));
    EXPECT_FALSE(pass->IsValidActiveCondition(view)) << "the rival holds the ball";
    EXPECT_TRUE(pass->IsAutoPlayAfterActiveSkill());
}

// The view and the ball stay the same through all cases and just the side's current line moves.
// Kind 45 is the long pass, open from MF and DF; kind 43 is the shot, open from FW; kind 56 is the
// middle shot, open from MF.
TEST_F(SkillTargets, LongPassAndShotsDependOnTheHoldersLine)
{
    BattleCard* view = Bind(UserSide(), 0, UserSide()->GetCard(0), eDETAILPOS::LEFT);
    engine->set_BallOwnCard(view);
    struct Case
    {
        eBATTLEPLAY_POSITION line;
        bool longPass;
        bool shot;
        bool middleShot;
    };
    const Case cases[] = {{eBATTLEPLAY_POSITION::POS_FW, false, true, false},
                          {eBATTLEPLAY_POSITION::POS_MF, true, false, true},
                          {eBATTLEPLAY_POSITION::POS_DF, true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.line));
        UserSide()->m_CurrentPosition = c.line;
        EXPECT_EQ(SkillClasses::NewCondition(45)->IsValidActiveCondition(view), c.longPass);
        EXPECT_EQ(SkillClasses::NewCondition(43)->IsValidActiveCondition(view), c.shot);
        EXPECT_EQ(SkillClasses::NewCondition(56)->IsValidActiveCondition(view), c.middleShot);
    }
}

// The test first meets all the requirements, then breaks one at a time and restores it before the
// next: the shooter's action, the side's line, the keeper's standing. Keep that order, or a later
// check may fail for an earlier reason.
TEST_F(SkillTargets, TheKeeperGuardIsForAStandingKeeperFacingASkillShotOnItsDFLine)
{
    Card* keeper = UserSide()->GetCard(10);
    BattleCard* view = Bind(UserSide(), 4, keeper, eDETAILPOS::CENTER, true);
    KGameObject* guard = KGameObject::New(Str("ActiveGoalKeeperGuard"));
    view->m_ActiveGoalKeeperGuard = guard->AddComponent<CActiveGoalKeeperGuard>();
    Card* shooter = RivalSide()->GetCard(0);
    engine->set_BallOwnCard(Bind(RivalSide(), 0, shooter, eDETAILPOS::CENTER));
    SK_Con_Base* con = SkillClasses::NewCondition(static_cast<int32_t>(eSKCONDITION::SK_Con_ActiveKeeperGuard));
    UserSide()->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_DF;
    shooter->ActionStatus = ACTIONSTATUS::SKILL_SHOOT;
    EXPECT_TRUE(con->IsValidActiveCondition(view));
    EXPECT_FALSE(con->IsAutoPlayAfterActiveSkill());
    shooter->ActionStatus = ACTIONSTATUS::SHOOT;
    EXPECT_FALSE(con->IsValidActiveCondition(view)) << "a plain shot";
    shooter->ActionStatus = ACTIONSTATUS::SKILL_SHOOT;
    UserSide()->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    EXPECT_FALSE(con->IsValidActiveCondition(view)) << "not on the DF line";
    UserSide()->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_DF;
    keeper->SetStatus(CARDSTATUS::DIE);
    EXPECT_FALSE(con->IsValidActiveCondition(view)) << "a downed keeper";
}

// The actor and rival card 0 are at LEFT and rival card 1 at RIGHT, so the opposite list holds one
// card and the enemy line list holds both bound ones. The whole-side lists have 11 entries, downed
// cards included. A condition that is no such trigger leaves the list empty.
TEST_F(SkillTargets, TheTriggerListsNameTheCardsThatMayReact)
{
    Card* actor = UserSide()->GetCard(0);
    actor->DetailPos = eDETAILPOS::LEFT;
    Bind(UserSide(), 0, actor, eDETAILPOS::LEFT);
    Bind(RivalSide(), 0, RivalSide()->GetCard(0), eDETAILPOS::LEFT);
    Bind(RivalSide(), 1, RivalSide()->GetCard(1), eDETAILPOS::RIGHT);
    RivalSide()->GetCard(1)->DetailPos = eDETAILPOS::RIGHT;
    RivalSide()->GetCard(0)->DetailPos = eDETAILPOS::LEFT;
    struct Case
    {
        eSKCONDITION kind;
        size_t count;
        Card* first;
    };
    const Case cases[] = {
        {eSKCONDITION::SK_Con_ActionOpposite, 1, RivalSide()->GetCard(0)},
        {eSKCONDITION::SK_Con_ActionEnemyLine, 2, RivalSide()->GetCard(0)},
        {eSKCONDITION::SK_Con_ActionUserLine, 1, actor},
        {eSKCONDITION::SK_Con_ActionEnemy, 11, RivalSide()->GetCard(0)},
        {eSKCONDITION::SK_Con_ActionUser, 11, actor},
        {eSKCONDITION::SK_Con_Attack, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(EnumName(c.kind));
        SK_Con_Base::CardList* list = SK_Con_Base::CardList::New();
        SkillClasses::NewCondition(static_cast<int32_t>(c.kind))->GetTriggerCheckTargetList(actor, list);
        ASSERT_EQ(static_cast<size_t>(list->get_Count()), c.count);
        if (c.count > 0)
        {
            EXPECT_EQ(list->get_Item(0), c.first);
        }
    }
}
} // namespace skillengine_test
