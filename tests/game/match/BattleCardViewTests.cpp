// The card view on the field over a view made in code: its children bound by name, the HP label,
// the detail position copied to its card, the pending damage, and the reach between positions.
#include <gtest/gtest.h>

#include <string>

#include "game/battle-ui/CEffectByPass.h"
#include "game/match/BattleCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/match/MatchCoreWorld.h"
#include "zunda/UILabel.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;

namespace
{
class BattleCardView : public matchcore_test::MatchCoreTest
{
protected:
    KGameObject* Under(KGameObject* parent, const char* name)
    {
        KGameObject* child = KGameObject::New(brask::String::New(name));
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
    // A view with a card body, an HP label, a damage group and a pass pop-up.
    BattleCard* MakeView()
    {
        KGameObject* root = KGameObject::New(brask::String::New("BattleCard0"));
        Under(root, "BattleCard");
        Under(root, "LabelHP")->AddComponent<zunda::UILabel>();
        KGameObject* damage = Under(root, "Damage");
        Under(damage, "LabelDamage")->AddComponent<zunda::UILabel>();
        Under(root, "EffectByPass")->AddComponent<CEffectByPass>();
        BattleCard* view = root->AddComponent<BattleCard>();
        view->Initialize();
        return view;
    }
};

TEST_F(BattleCardView, InitializeBindsChildrenByNameAndLeavesMissingOnesEmpty)
{
    BattleCard* view = MakeView();
    EXPECT_EQ(view->m_transform.Get(), view->get_transform());
    ASSERT_NE(view->m_ParentBattleCard.Get(), nullptr);
    EXPECT_EQ(view->m_ParentBattleCard->get_gameObject()->get_name()->ToUTF8(), "BattleCard");
    EXPECT_NE(view->m_LabelHP.Get(), nullptr);
    EXPECT_NE(view->m_LabelDamage.Get(), nullptr);
    EXPECT_NE(view->m_EffectByPass.Get(), nullptr);
    // The critical pop-up and the HP bars are not in this view.
    EXPECT_EQ(view->m_ParentDamageCritical.Get(), nullptr);
    EXPECT_EQ(view->m_SliderHP.Get(), nullptr);
    EXPECT_EQ(view->m_ElementList->get_Count(), 0);
}

TEST_F(BattleCardView, HPLabelShowsTheHPRoundedUp)
{
    struct Case
    {
        float hp;
        const char* shown;
    } cases[] = {{0.4f, "1"}, {0.0f, "0"}, {12.0f, "12"}, {12.2f, "13"}};
    BattleCard* view = MakeView();
    view->m_CardInfo = MakeCard();
    for (const Case& c : cases)
    {
        view->m_CardInfo->set_HP(c.hp);
        view->UpdateHPByTick();
        EXPECT_EQ(view->m_LabelHP->get_text()->ToUTF8(), c.shown) << "HP " << c.hp;
    }
}

TEST_F(BattleCardView, StatusMarksTheCardDeadExactlyAtNoHP)
{
    BattleCard* view = MakeView();
    view->m_CardInfo = MakeCard();
    view->m_CardInfo->set_HP(0.0f);
    view->UpdateStatus();
    EXPECT_TRUE(view->m_CardInfo->Has(CARDSTATUS::DIE));
    view->m_CardInfo->set_HP(1.0f);
    view->UpdateStatus();
    EXPECT_FALSE(view->m_CardInfo->Has(CARDSTATUS::DIE));
}

TEST_F(BattleCardView, DetailPositionLinePushAndDamageAreCopiedToTheCard)
{
    BattleCard* view = MakeView();
    view->set_m_DetailPos(eDETAILPOS::RIGHT); // no card yet: stored only
    EXPECT_EQ(view->get_m_DetailPos(), eDETAILPOS::RIGHT);
    Card* card = MakeCard();
    view->m_CardInfo = card;
    view->SetDetailPos(eDETAILPOS::CENTER);
    view->set_LinePush(true);
    view->set_Damage(250);
    EXPECT_EQ(card->DetailPos, eDETAILPOS::CENTER);
    EXPECT_TRUE(card->LinePush);
    EXPECT_EQ(card->Damage, 250);
}

TEST_F(BattleCardView, PendingDamageDecidesWhetherTheCardWillDie)
{
    BattleCard* view = MakeView();
    view->m_CardInfo = MakeCard();
    view->m_CardInfo->set_HP(100.0f);
    view->set_Damage(99);
    EXPECT_FALSE(view->IsWillDie());
    view->set_Damage(100);
    EXPECT_TRUE(view->IsWillDie());
}

TEST_F(BattleCardView, OnlyLeftAgainstRightIsNoValidTarget)
{
    BattleCard* a = MakeView();
    BattleCard* b = MakeView();
    const eDETAILPOS all[] = {eDETAILPOS::LEFT, eDETAILPOS::CENTER, eDETAILPOS::RIGHT};
    for (eDETAILPOS pa : all)
        for (eDETAILPOS pb : all)
        {
            a->set_m_DetailPos(pa);
            b->set_m_DetailPos(pb);
            const bool farApart = (pa == eDETAILPOS::LEFT && pb == eDETAILPOS::RIGHT) ||
                                  (pa == eDETAILPOS::RIGHT && pb == eDETAILPOS::LEFT);
            EXPECT_EQ(b->IsValidTarget(a, 0), !farApart) << int(pa) << " vs " << int(pb);
            EXPECT_EQ(b->IsFindSamePosTarget(a), pa == pb);
        }
}

TEST_F(BattleCardView, HPKindEffectsAreTheEightHPChanges)
{
    for (int e : {1, 2, 30, 31, 79, 80, 88, 89})
        EXPECT_TRUE(BattleCard::IsEffectHP(static_cast<eSKEFFECT>(e))) << e;
    for (int e : {0, 3, 13, 29, 32, 60, 81, 90})
        EXPECT_FALSE(BattleCard::IsEffectHP(static_cast<eSKEFFECT>(e))) << e;
}

TEST_F(BattleCardView, ActionOrderEndAndPendingOneMoreAction)
{
    BattleCard* view = MakeView();
    Card* card = MakeCard();
    view->m_CardInfo = card;
    view->SetActionOrderEnd();
    EXPECT_TRUE(card->Has(CARDSTATUS::ACTIONEND));
    card->HaveOneMoreAction = true;
    view->BaseCommandClickEnd(); // nothing pending to consume
    EXPECT_TRUE(card->HaveOneMoreAction);
    card->NeedInitOneMoreAction = true;
    view->BaseCommandClickEnd();
    EXPECT_FALSE(card->HaveOneMoreAction);
    EXPECT_FALSE(card->NeedInitOneMoreAction);
}
} // namespace
