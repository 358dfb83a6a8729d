// The present-situation popup over the "Battle" tree's popup panel: the line-up rows, the lines
// that count as the player's, the next actors' and the charging skills' order, and a dead card's
// clock.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/battle-ui/CBattlePresentSituationItem.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/match/CardPanelManager.h"
#include "scripting-api/math/Quaternion.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/UISprite.h"

namespace matchscene_test
{
namespace
{
using Line = eBATTLEPLAY_POSITION;

// Checks what the present-situation popup makes of the match state. The fixture takes the popup
// from the manager and fills its line-up rows once; the tests then set bars, statuses and flags
// straight on the cards and call one popup or item method at a time, without stepping frames. Rows
// 0 to 3 hold forwards, midfielders, defenders and the keeper. The next actors are sorted from the
// card panel's order list, which a test has to fill before the sort.
class PresentSituation : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        popup = PopupPanelManager::get_Instance()->get_PresentSituationPopup();
        // A fatal failure here keeps the test body from running, so the tests can use the popup's
        // items without checking the prefab again.
        ASSERT_NE(popup->PrefabPresentSituation, nullptr) << "the tree's popup with its item";
        popup->CreateTeamInfoItem();
    }
    // The positions come back in array order, so comparing with a whole vector checks the spacing
    // and the left-to-right order at once.
    std::vector<float> RowXs(int line) const
    {
        std::vector<float> xs;
        BattlePresentSituationPopup::Transforms* row = popup->arTeamInfoItemList->get_Item(line);
        for (uintptr_t j = 0; j < row->Length(); ++j)
            xs.push_back((*row)[j]->get_localPosition().x);
        return xs;
    }
    CBattlePresentSituationItem* ItemOf(int line, int j) const
    {
        return (*popup->arTeamInfoItemList->get_Item(line))[j]->GetComponent<CBattlePresentSituationItem>();
    }

    BattlePresentSituationPopup* popup = nullptr;
};

TEST_F(PresentSituation, TheLineUpRowsAreCentredAHundredAndTenApartInTheSidesCardOrder)
{
    // The player's 4-3-3: three forwards, three midfielders, four defenders and the keeper.
    ASSERT_EQ(popup->arTeamInfoItemList->get_Count(), 4);
    EXPECT_EQ(RowXs(0), (std::vector<float>{-110.0f, 0.0f, 110.0f}));
    EXPECT_EQ(RowXs(1), (std::vector<float>{-110.0f, 0.0f, 110.0f}));
    // A row of n items starts at -(n - 1) * 55 and goes on in steps of 110: four items start at
    // -165, three at -110, and a single one sits at 0.
    EXPECT_EQ(RowXs(2), (std::vector<float>{-165.0f, -55.0f, 55.0f, 165.0f}));
    EXPECT_EQ(RowXs(3), (std::vector<float>{0.0f}));
    EXPECT_EQ(ItemOf(0, 0)->get_CardInfo(), user->GetCard(0));
    // Three forwards, three midfielders and four defenders take cards 0 to 9, which leaves card 10
    // for the keeper.
    EXPECT_EQ(ItemOf(3, 0)->get_CardInfo(), user->GetCard(10)) << "the keeper last";
}

TEST_F(PresentSituation, OnTheDefenceLineTheDefendersAndTheKeeperCountAsTheSameLine)
{
    struct Case
    {
        Line user, card;
        bool same;
    };
    // The relation is one-sided. A player on the defence line also counts the keeper, but a player
    // on the keeper's line does not count the defenders, so swapping the arguments changes the
    // answer.
    const Case cases[] = {{Line::POS_DF, Line::POS_DF, true},  {Line::POS_DF, Line::POS_GK, true},
                          {Line::POS_MF, Line::POS_GK, false}, {Line::POS_GK, Line::POS_DF, false},
                          {Line::POS_FW, Line::POS_FW, true},  {Line::POS_FW, Line::POS_MF, false}};
    for (const Case& c : cases)
        EXPECT_EQ(BattlePresentSituationPopup::IsSameLine(c.user, c.card), c.same)
            << static_cast<int>(c.user) << " " << static_cast<int>(c.card);
}

TEST_F(PresentSituation, ADeadCardOneMatchMinuteFromReturningShowsHalfTheRingAndTheHandAtMinusOneEighty)
{
    engine->IncRoundTick = 15;
    Card* card = user->GetCard(0);
    card->SetStatus(CARDSTATUS::DIE);
    // The death tick equals the round's tick step, which is the point where half the wait is left:
    // a fill of 0.5 and a hand turned by half of 360 degrees.
    card->m_nDeadTick = 15;
    CBattlePresentSituationItem* item = ItemOf(0, 0);
    item->UpdateItemInfo(true, 0);
    EXPECT_TRUE(item->ParentDeath->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(item->SprRoundBox->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(item->SprDeathRed->get_fillAmount(), 0.5f);
    const KestoEngine::Quaternion expected = KestoEngine::Quaternion::Euler(0.0f, 0.0f, -180.0f);
    const KestoEngine::Quaternion hand = item->ParentMinuteHand->get_localRotation();
    // A quaternion and its negative stand for the same rotation, so the absolute dot product is
    // compared with 1 instead of the four components one by one.
    EXPECT_NEAR(std::abs(hand.x * expected.x + hand.y * expected.y + hand.z * expected.z + hand.w * expected.w), 1.0f,
                1e-4f);
    EXPECT_FALSE(item->ParentSort->get_gameObject()->get_activeSelf()) << "no place among the next actors";
    card->ClearStatus(CARDSTATUS::DIE);
}

TEST_F(PresentSituation, TheChargingSkillClosestToReadyComesFirstAndReadyOnesAreLeftOut)
{
    Card* a = user->GetCard(1);
    Card* b = user->GetCard(2);
    Card* ready = user->GetCard(3);
    for (Card* c : {a, b, ready})
        GiveActiveSkill(c, 1, false);
    // The bars are set back from each card's own maximum, so the ticks left are 20 and 5 whatever
    // the maximum is.
    a->set_SkillATB(a->get_MaxSkillATB() - 20);
    b->set_SkillATB(b->get_MaxSkillATB() - 5);
    ready->set_SkillATB(ready->get_MaxSkillATB());
    // A negative result puts the first argument earlier, so the card with fewer ticks left sorts
    // to the front.
    EXPECT_LT(BattlePresentSituationPopup::SortByCoolTime(b, a), 0);
    EXPECT_GT(BattlePresentSituationPopup::SortByCoolTime(a, b), 0);
    popup->SortSkillCoolTimeList();
    std::vector<Card*> order;
    for (Card* c : *popup->SkillCoolTimeList)
        order.push_back(c);
    // Guards the two index reads below; the list's exact length is not part of the rule tested.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], b) << "5 ticks left";
    EXPECT_EQ(order[1], a) << "20 ticks left";
    EXPECT_EQ(std::find(order.begin(), order.end(), ready), order.end()) << "a ready skill is not charging";
}

TEST_F(PresentSituation, AmongTheNextActorsLinePushCardsComeFirstAndDeadCardsLast)
{
    Card* dead = user->GetCard(0);
    Card* slow = user->GetCard(1);
    Card* fast = user->GetCard(2);
    Card* pushed = user->GetCard(3);
    // The bars work against the expected places: the pushed card has the lowest and the dead card
    // the highest. Sorting by the bar alone would give dead, fast, slow, pushed.
    slow->set_ATB(100);
    fast->set_ATB(900);
    pushed->set_ATB(10);
    pushed->LinePush = true;
    dead->set_ATB(2000);
    dead->SetStatus(CARDSTATUS::DIE);
    CardPanelManager* cards = CardPanelManager::get_Instance();
    // Emptied first, so the sorted list can hold nothing but the cards added here.
    cards->m_ActionOrderList->Clear();
    for (Card* c : {dead, slow, fast, pushed})
        cards->m_ActionOrderList->Add(c);
    cards->m_ActionOrderList->Add(rival->GetCard(0)); // not the player's
    popup->SortActionSpeedList();
    std::vector<Card*> order;
    for (Card* c : *popup->ActionSpeedList)
        order.push_back(c);
    EXPECT_EQ(order, (std::vector<Card*>{pushed, fast, slow, dead}));
    // The index counts from zero and the badge from one: the fast card is at index 1, behind the
    // pushed card, and shows 2.
    EXPECT_EQ(popup->GetSortIndex(fast) + 1, 2) << "the badge number";
    // The flag and the status are taken back so that the cards leave the test as ordinary ones.
    pushed->LinePush = false;
    dead->ClearStatus(CARDSTATUS::DIE);
}
} // namespace
} // namespace matchscene_test
