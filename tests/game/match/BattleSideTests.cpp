// One side of a match: its cards by line for each formation, Vorns and elements in their bounds,
// the heal decrease, the high-point cards, the start gauges (drawn, from a minimum rate, in a
// tutorial), the skill gauges from the first cool time, and which effect entries survive a
// clean-up. Expected values are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <vector>

#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/match/MatchCoreWorld.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using matchcore_test::MatchCoreTest;
using P = eBATTLEPLAY_POSITION;

namespace
{
// Builds a side of 11 cards through the MatchCoreTest fixture for each case, changes cards,
// entries or the formation, and reads the result back through the side's own getters. Skills are
// registered before the cards or entries that name them by id, because gauges and clean-up rules
// depend on the skill's data. Random start gauges are checked by seeding the engine's stream twice
// and drawing the same numbers again. The skill gauge test also moves from no match engine to a
// started one, since the ticks of a minute come from there.
class BattleSide : public MatchCoreTest
{
};

TEST_F(BattleSide, FormationsPlaceTheCardsLineByLine)
{
    // In f343 the list runs forwards 0-2, midfielders 3-6, defenders 7-9, keeper 10. So defender 0
    // is card 7 and midfielder 3 is card 3 + 3 = 6.
    Player* side = MakeSide<Player>(FormationType::f343);
    EXPECT_EQ(side->GetFormationCard(P::POS_DF, 0), side->GetCard(7));
    EXPECT_EQ(side->GetFormationCard(P::POS_MF, 3), side->GetCard(6));
    EXPECT_EQ(side->GetFormationCard(P::POS_GK, 0), side->GetCard(10));
    EXPECT_EQ(side->GetFormationCard(P::POS_FW, 0), side->GetCard(0));
    // The line before the first counts no cards, so the total of the previous line is also the
    // index where a line starts: 0 for the forwards, 7 for the defenders of f343.
    EXPECT_EQ(side->GetFormationTotalCount(static_cast<P>(-1)), 0);
    struct Case
    {
        FormationType type;
        int32_t counts[4];
        // Running sums of the counts: 3, 3 + 4, 3 + 4 + 3 and 11 for f343.
        int32_t totals[4];
    };
    const Case cases[] = {
        {FormationType::f433, {3, 3, 4, 1}, {3, 6, 10, 11}},
        {FormationType::f343, {3, 4, 3, 1}, {3, 7, 10, 11}},
        {FormationType::f334, {4, 3, 3, 1}, {4, 7, 10, 11}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        side->SetFormationListByType(c.type);
        for (int32_t line = 0; line < 4; ++line)
        {
            EXPECT_EQ(side->GetFormationCardCont(static_cast<P>(line)), c.counts[line]) << "line " << line;
            EXPECT_EQ(side->GetFormationTotalCount(static_cast<P>(line)), c.totals[line]) << "line " << line;
        }
    }
    // A value without a layout must leave the list empty, not keep the f334 lines set by the last
    // case.
    side->SetFormationListByType(static_cast<FormationType>(3));
    EXPECT_EQ(side->m_FormationList->get_Count(), 0);
}

TEST_F(BattleSide, ANewCardListReplacesTheOldOneAndTheSameListKeepsItsCards)
{
    Player* side = MakeSide<Player>();
    User::CardList* old = side->m_CardList.Get();
    side->m_LogList->Add(KestoEngine::GameObject::New(Str("Log")));
    // Hands the side the list it already holds. Since a replaced list is emptied, the side has to
    // notice that it is the same one, or its 11 cards would be lost here. The log is cleared
    // either way.
    side->SetCardList(old, FormationType::f334);
    EXPECT_EQ(side->m_CardList->get_Count(), 11);
    EXPECT_EQ(side->m_LogList->get_Count(), 0);
    EXPECT_EQ(side->m_Formation, FormationType::f334);

    User::CardList* fresh = User::CardList::New();
    fresh->Add(MakeCard());
    BattleInfo::get_Instance()->set_UserPlayer(side);
    BattleInfo::get_Instance()->SetPlayerCards(fresh, FormationType::f433);
    EXPECT_EQ(side->m_CardList.Get(), fresh);
    // The old list object itself is emptied, so whoever still holds it sees no cards.
    EXPECT_EQ(old->get_Count(), 0);
    // Four defenders although the new list holds a single card: the count of a line comes from the
    // formation, not from the cards present.
    EXPECT_EQ(side->GetFormationCardCont(P::POS_DF), 4);
}

TEST_F(BattleSide, VornsElementsAndTheHealDecreaseStayInTheirBounds)
{
    Enemy* side = MakeSide<Enemy>();
    struct Vorns
    {
        int32_t set, stored;
    };
    // Values are clamped to 0..300; 300 itself is kept.
    for (const Vorns& v : {Vorns{350, 300}, Vorns{-5, 0}, Vorns{120, 120}, Vorns{300, 300}})
    {
        side->set_BattleVorns(v.set);
        EXPECT_EQ(side->get_BattleVorns(), v.stored) << v.set;
    }
    // Nine additions for eight places: the last one is dropped without an error.
    for (int i = 0; i < 9; ++i)
        side->AddSelectElementList(eChElement::fire);
    EXPECT_EQ(side->get_SelectElementList()->get_Count(), 8);
    side->ClearSelectElementList();
    EXPECT_EQ(side->get_SelectElementList()->get_Count(), 0);
    struct Heal
    {
        int32_t used;
        float rate;
    };
    // The decrease grows with the skills used and stays at 0.9 from the fifth on. The comparison
    // is exact, so a rate that is off in its last bit fails.
    for (const Heal& h : {Heal{0, 0.0f}, Heal{1, 0.3f}, Heal{3, 0.75f}, Heal{5, 0.9f}, Heal{6, 0.9f}, Heal{10, 0.9f}})
    {
        side->ActiveIncHPSkillCount = h.used;
        EXPECT_EQ(side->GetActiveSkillCountDecRate(), h.rate) << h.used;
    }
    // The two sides' logs mirror each other.
    Player* user = MakeSide<Player>();
    EXPECT_EQ((*user->m_fLogStartPos)[0], -300.0f);
    EXPECT_EQ((*user->m_fLogEndPos)[1], -305.0f);
    EXPECT_EQ(user->m_fLogSpace, 30.0f);
    EXPECT_EQ((*side->m_fLogStartPos)[1], 305.0f);
    EXPECT_EQ(side->m_fEndHidePosY, 40.0f);
    EXPECT_EQ(side->m_fLogSpace, -30.0f);
}

TEST_F(BattleSide, HighPointCardsComeFirstAndLentCardsCanBeLeftOut)
{
    Player* side = MakeSide<Player>();
    // Cards 1 and 3 tie at 40, followed by card 6 with 33 and card 2 with 12. The sum is 147.
    const int32_t points[11] = {5, 40, 12, 40, 0, 7, 33, 1, 2, 3, 4};
    for (int32_t i = 0; i < 11; ++i)
    {
        side->GetCard(i)->MaxMatchPoint = 100;
        side->GetCard(i)->set_Point(points[i]);
    }
    // The first of equal points.
    EXPECT_EQ(side->GetHighPointCard(), side->GetCard(1));
    EXPECT_EQ(side->GetAllCardPoint(), 147);
    // A user handle of 0 marks card 6 as lent. With it the third place is card 6 (33 points);
    // without it card 2 (12 points) moves up.
    RawOf(side->GetCard(6)->data)->set_UserHandle(0);
    User::CardList* all = side->GetHighPointCards(false);
    User::CardList* own = side->GetHighPointCards(true);
    ASSERT_EQ(all->get_Count(), 11);
    ASSERT_EQ(own->get_Count(), 10);
    EXPECT_EQ(all->get_Item(2), side->GetCard(6));
    EXPECT_EQ(own->get_Item(2), side->GetCard(2));
    for (int32_t i = 1; i < all->get_Count(); ++i)
        EXPECT_GE(all->get_Item(i - 1)->get_Point(), all->get_Item(i)->get_Point());
    EXPECT_EQ(side->m_CardList->get_Item(6), side->GetCard(6)) << "the side's own order stays";

    EXPECT_EQ(side->GetAceCard(), nullptr);
    EXPECT_EQ(side->GetFriendCard(), nullptr);
    // The ace is chosen by its index in the side's list, the friend by a flag on the card itself.
    side->SetAceCard(9);
    side->GetCard(4)->eHelpCard = eHELPCARD::FRIEND;
    EXPECT_EQ(side->GetAceCard(), side->GetCard(9));
    EXPECT_EQ(side->GetFriendCard(), side->GetCard(4));
}

TEST_F(BattleSide, StartGaugesAreDrawnOrFixedByAMinimumRateOrATutorial)
{
    Player* side = MakeSide<Player>();
    Card* fixed = side->GetCard(3);
    // A minimum rate of 0.5 fixes the start gauge at half of the 3000 maximum, which is 1500.
    Add(fixed, static_cast<eSKEFFECT>(59), 0.5f);
    ASSERT_EQ(fixed->get_MinRateATB(), 0.5f);

    KestoEngine::Random::set_seed(4242);
    side->AllCardsInitRandomATB();
    KestoEngine::Random::set_seed(4242);
    for (int32_t i = 0; i < 11; ++i)
    {
        SCOPED_TRACE(i);
        if (i == 3)
        {
            EXPECT_EQ(fixed->get_ATB(), 1500);
            continue;
        }
        // The fixed card takes no draw: the others match the replayed draws in order.
        EXPECT_EQ(side->GetCard(i)->get_ATB(), KestoEngine::Random::Range(1, 1200));
        EXPECT_GE(side->GetCard(i)->get_ATB(), 1);
        // An integer Range leaves out its upper bound, so 1199 is the highest start.
        EXPECT_LE(side->GetCard(i)->get_ATB(), 1199);
    }

    // A tutorial overrides both the draw and the minimum rate: card 3 follows the speed formula
    // too. A speed of 100 gives 1500, and from 200 on the gauge starts full at 3000.
    TutorialRecorder::Instance().SetProgressTutorial(true);
    side->AllCardsInitRandomATB();
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(side->GetCard(i)->get_ATB(), std::min(3000, 15 * side->GetCard(i)->get_ActionSpeed())) << i;
}

TEST_F(BattleSide, SkillGaugesStartTheFirstCoolTimeBelowFull)
{
    Skill* active = AddSkill(600, eSkType::active);
    active->set_Sk_Cool(30);
    active->set_Sk_Cool_First(4);
    Player* side = MakeSide<Player>();
    side->m_CardList->set_Item(0, MakeCard(eChType::ATK, eChElement::nothing, 600));
    Card* skilled = side->GetCard(0);
    Card* plain = side->GetCard(1);
    plain->set_SkillATB(0);
    // Without a match engine a minute has 15 ticks; Init gave the card a 30 × 15 gauge.
    side->SetAllCardsInitSkillATB();
    // 450 - 60 = 390: the card still has to wait for the four minutes of its first cool time.
    EXPECT_EQ(skilled->get_SkillATB(), skilled->get_MaxSkillATB() - 15 * 4);
    EXPECT_EQ(plain->get_SkillATB(), 0);
    BattlePlayManager* engine = StartEngine(5);
    // Init is what works out the full gauge, so it has to run again once the engine has set 5
    // ticks a minute; otherwise the gauge would still be 450.
    skilled->Init(Player::StaticClass());
    side->SetAllCardsInitSkillATB();
    EXPECT_EQ(skilled->get_MaxSkillATB(), 150);
    // 30 × 5 = 150 when full, less 5 × 4, starts at 130.
    EXPECT_EQ(skilled->get_SkillATB(), 150 - 5 * 4);
    (void)engine;
}

TEST_F(BattleSide, ACleanUpKeepsAcePassAndLastingEntriesAndTheExceptedCard)
{
    AddSkill(700, eSkType::ace, 0);
    Skill* pass = AddSkill(701, eSkType::active, 0);
    // A pass skill is known by 44 in its first condition or 45 in its second. Skill 703 has
    // neither and is otherwise set up alike, so its entries go.
    pass->set_Sk_condition1(44);
    Skill* longPass = AddSkill(702, eSkType::active, 0);
    longPass->set_Sk_condition2(45);
    AddSkill(703, eSkType::active, 0);
    AddSkill(704, eSkType::passive, 3);
    AddSkill(705, eSkType::passive, 0);
    Player* side = MakeSide<Player>();
    Card* cleaned = side->GetCard(0);
    Card* excepted = side->GetCard(1);
    // Entries to be removed stand first, last and between kept ones, so a loop that skips its
    // neighbour after a removal would be caught. The kept ones must stay in their order.
    for (Card* card : {cleaned, excepted})
        for (int32_t id : {705, 700, 703, 701, 703, 702, 704, 705})
            Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, id);
    side->ClearRemainSkillEffect(excepted);
    std::vector<int32_t> left;
    for (SKCardEffect* e : *cleaned->ListSKEffect)
        left.push_back(e->SkillId);
    EXPECT_EQ(left, (std::vector<int32_t>{700, 701, 702, 704}));
    EXPECT_EQ(excepted->ListSKEffect->get_Count(), 8);
}
} // namespace
