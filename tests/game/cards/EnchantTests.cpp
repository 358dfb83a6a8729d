// The enchant tab's material rules (which list cards may be taken for a base card, and the limit
// breaks, same-element bonus and plus-bonus rate each brings) and its preview (cost colour and
// button text, clover count, plus-bonus badge, limit-break marks, recall reward copy).
#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/EnchantTap.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/NumValCalculator.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/cards/CardListWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"

namespace
{
using game::eChElement;
using game::EnchantTap;
using game::InvenCard;

// Fixture that assembles by hand just the parts of the tab these tests read, then lets each test
// call the tab directly. Tests either write the tab's fields straight, to put it in an exact
// state, or go through its setters when the redraw is what they check. The base card is never
// passed to the refusal check; it is read from m_BaseContent, so SetBase has to come before
// CheckFuncOnBaseSelect.
class Enchant : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        KestoEngine::GameObject* page = NewObject("EnchantPage");
        tap = page->AddComponent<EnchantTap>();
        tap->m_BaseContent = NewObject("Base", page)->AddComponent<game::CardListUIContentCopy>();
        tap->m_EnchantBtnLabel = NewObject("BtnLabel", page)->AddComponent<zunda::UILabel>();
        tap->m_ExpectedGoldLabel = NewObject("GoldLabel", page)->AddComponent<zunda::UILabel>();
        tap->m_BaseCloverLabel = NewObject("CloverLabel", page)->AddComponent<zunda::UILabel>();
        KestoEngine::GameObject* clover = NewObject("Clover", page);
        clover->AddComponent<zunda::UILabel>();
        tap->m_TwBaseClover = clover->AddComponent<zunda::TweenAlpha>();
        // Both tweens start disabled, so a later enabled tween can only come from the tab's own
        // setters.
        tap->m_TwBaseClover->set_enabled(false);
        KestoEngine::GameObject* badge = NewObject("PlusBonus", page);
        // The tab is given the badge object but no pointer to this label, which sits two levels
        // below it. The fixture keeps its own pointer to read the text back.
        badgeLabel = NewObject("ValueLabel", NewObject("Labels", badge))->AddComponent<zunda::UILabel>();
        tap->m_ExpectedPlusBonusEffTw = badge->AddComponent<game::TweenAlphaGroup>();
        KestoEngine::GameObject* lb = NewObject("LimitBreak", page);
        lb->AddComponent<zunda::UILabel>();
        tap->m_BaseLimitBreakTween = lb->AddComponent<zunda::TweenAlpha>();
        tap->m_BaseLimitBreakTween->set_enabled(false);
    }

    // A null label and a null string both read as "", so a missing text shows up as a failed
    // comparison and not as a crash.
    static std::string Text(zunda::UILabel* label)
    {
        brask::String* text = label != nullptr ? label->get_text() : nullptr;
        return text != nullptr ? text->ToUTF8() : "";
    }

    // A card of its own character row (Ch_Number = Ch_ID unless given).
    InvenCard* Card(int64_t handle, int32_t id, int32_t value = 3, eChElement element = eChElement::fire,
                    uint16_t limitBreaks = 0)
    {
        // The row is made only once per id. A second card with the same id shares the first one's
        // row, and its value and element arguments are then ignored; only the limit breaks belong
        // to the card itself.
        if (game::TableHolders::GetCharacter(id) == nullptr)
            Row(id, element, 0, value);
        InvenCard* card = Held(handle, id, 1);
        card->set_LimitBreakCnt(limitBreaks);
        return card;
    }
    // Passing nullptr empties the slot.
    void SetBase(InvenCard* card) { tap->m_BaseContent->set_CardInfo(card); }

    EnchantTap* tap = nullptr;
    zunda::UILabel* badgeLabel = nullptr;
};

// CheckFuncOnBaseSelect answers true for a refusal, here and in the tests below. An otherwise
// ordinary card is refused as long as the slot holds no base.
TEST_F(Enchant, NothingIsTakenWithoutABase)
{
    EXPECT_TRUE(tap->CheckFuncOnBaseSelect(Card(2, 30101)));
}

// Each row: the base card's row, the material, the tab's sums; whether the material is refused.
TEST_F(Enchant, MaterialRulesRefuseInOrder)
{
    struct Case
    {
        const char* what;
        int32_t baseId;
        int32_t baseNumberValue; // Ch_Value of the row for the base card's Ch_Number
        uint16_t baseLimitBreaks;
        int32_t matId;
        int32_t matBonusRate;
        // The two sums stand for what the materials already chosen would bring, before this one is
        // added.
        int32_t expectedPlusBonus;
        int32_t expectedLimitBreaks;
        bool refused;
    };
    // Limit breaks are counted as those on the base plus those expected: 3 + 2 = 5 refuses
    // another, 3 + 1 = 4 still takes one. The plus-bonus sum is tested before the material is
    // added, so 99 passes although this material would carry it beyond 100. The disassemble rows
    // show two conditions: the base needs a limit break of its own, and a main character is
    // refused even with two.
    const Case cases[] = {
        {"limit-break material on a grade-5 line", 30101, 5, 0, 10901, 0, 0, 0, true},
        {"limit-break material on a grade-4 line", 30101, 4, 1, 10901, 0, 0, 0, false},
        {"limit-break material at the cap", 30101, 4, 3, 20901, 0, 0, 2, true},
        {"limit-break material below the cap", 30101, 4, 3, 20901, 0, 0, 1, false},
        {"plus-bonus material at 100 %", 30101, 3, 0, 30555, 10, 100, 0, true},
        {"plus-bonus material at 99 %", 30101, 3, 0, 30555, 10, 99, 0, false},
        {"trade material", 30101, 3, 0, 13901, 0, 0, 0, true},
        {"upgrade material", 30101, 3, 0, 12901, 0, 0, 0, true},
        {"high-priced material", 30101, 3, 0, 33901, 0, 0, 0, true},
        {"disassemble material without limit breaks", 30101, 3, 0, 43951, 0, 0, 0, true},
        {"disassemble material with a limit break", 30101, 3, 1, 43951, 0, 0, 0, false},
        {"disassemble material on a main character", 10101, 3, 2, 43951, 0, 0, 0, true},
        {"ordinary card", 30101, 3, 0, 30777, 0, 0, 0, false},
    };
    // Handles run on across the cases (101 and 102, then 103 and 104), so no two cards share one.
    int64_t handle = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Base id 30101 comes back with different values, so each case needs fresh tables. The
        // explicit reset destroys the old world before the new one is built; the assignment alone
        // would construct the new one while the old was still alive.
        rows.reset();
        rows = std::make_unique<card_test::CardTestWorld>();
        Row(c.baseId, eChElement::fire, 0, c.baseNumberValue);
        InvenCard* base = Held(++handle, c.baseId);
        base->set_LimitBreakCnt(c.baseLimitBreaks);
        InvenCard* mat = Card(++handle, c.matId);
        mat->get_CharInfo()->set_Ch_Bonus_Rate(c.matBonusRate);
        SetBase(base);
        // Written as fields and not through the setters, which would also redraw labels and tweens
        // that play no part here.
        tap->m_ExpectedPlusBonusRate = c.expectedPlusBonus;
        tap->m_ExpectedLimitBreakCnt = c.expectedLimitBreaks;
        EXPECT_EQ(tap->CheckFuncOnBaseSelect(mat), c.refused);
        EXPECT_TRUE(tap->CheckFuncOnBaseSelect(base)) << "the base itself";
    }
}

TEST_F(Enchant, GradeFourLineTakesOneLimitBreakFromTheMaterial)
{
    // The value 4 decides the outcome for material 10901: it brings one limit break here and none
    // on the value 5 row below, where 20901 is the one that counts.
    InvenCard* base = Card(1, 30101, 4, eChElement::fire, 1);
    SetBase(base);
    EXPECT_EQ(EnchantTap::GetExpectedLimitBreakCnt(base, Card(2, 10901)), 1);
    InvenCard* grade5 = Card(3, 30201, 5);
    EXPECT_EQ(EnchantTap::GetExpectedLimitBreakCnt(grade5, Card(4, 10901)), 0);
    EXPECT_EQ(EnchantTap::GetExpectedLimitBreakCnt(grade5, Card(5, 20901)), 1);
    // A copy of the base's own character brings its limit breaks and one more.
    EXPECT_EQ(EnchantTap::GetExpectedLimitBreakCnt(base, Card(6, 30101, 4, eChElement::fire, 2)), 3);
    // An unrelated character brings no limit break.
    EXPECT_EQ(EnchantTap::GetExpectedLimitBreakCnt(base, Card(7, 30777)), 0);
}

TEST_F(Enchant, PlusBonusMaterialIsRefusedOnFullyPlusedOrManagerBase)
{
    // No bonus rate has been summed in this test, so the refusal comes from the base's own plus
    // counts, 30 in each of the four stats.
    InvenCard* plused = Card(1, 30101);
    plused->set_POWPlusCnt(30);
    plused->set_TECPlusCnt(30);
    plused->set_PHYPlusCnt(30);
    plused->set_SPDPlusCnt(30);
    InvenCard* bonus = Card(2, 30555);
    bonus->get_CharInfo()->set_Ch_Bonus_Rate(10);
    SetBase(plused);
    EXPECT_TRUE(tap->CheckFuncOnBaseSelect(bonus));

    ManagerRow(40101);
    SetBase(Held(3, 40101));
    EXPECT_TRUE(tap->CheckFuncOnBaseSelect(bonus));
    // A manager base turns away the plus-bonus material only; an ordinary card is still accepted.
    EXPECT_FALSE(tap->CheckFuncOnBaseSelect(Card(4, 30777)));
}

TEST_F(Enchant, RecallRewardCardOfEqualValueIsTheSoleMaterial)
{
    InvenCard* base = Card(1, 30101, 4);
    SetBase(base);
    InvenCard* equal = Card(2, 11921, 4);
    InvenCard* other = Card(3, 11922, 5);
    EXPECT_FALSE(tap->CheckFuncOnBaseSelect(equal));
    EXPECT_TRUE(tap->CheckFuncOnBaseSelect(other));
    EXPECT_TRUE(EnchantTap::IsRecallRewardableCondition(base, equal));
    // A missing base gives false and is not dereferenced.
    EXPECT_FALSE(EnchantTap::IsRecallRewardableCondition(nullptr, equal));

    tap->m_RecallRewardCard = equal;
    EXPECT_TRUE(tap->CheckFuncOnBaseSelect(Card(4, 30777))) << "nothing joins a recall reward card";
    // Cleared first, so that the next refusal is due to the disassemble count alone.
    tap->m_RecallRewardCard = nullptr;
    tap->m_DisassembleMediumCnt = 1;
    EXPECT_TRUE(tap->CheckFuncOnBaseSelect(Card(5, 30778))) << "nothing joins the disassemble material";
}

TEST_F(Enchant, SameElementMaterialExperience)
{
    SetBase(Card(1, 30101, 3, eChElement::wind));
    game::Character* row = Row(30501, eChElement::wind);
    row->set_Ch_Base_Exp(20);
    InvenCard* mat = InvenCard::New(2, 30501, 10, 300, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    auto* slot = NewObject("Mat")->AddComponent<game::CardListUIContentCopy>();
    slot->set_CardInfo(mat);
    // The result is handed on to CalcEnchantExp, so the expected 1950 covers the element check and
    // the experience sum together.
    const bool same = tap->CheckSameElementBonus(slot, true);
    EXPECT_TRUE(same);
    EXPECT_EQ(game::NumValCalculator::CalcEnchantExp(mat, same, false), 1950);

    // The row is changed under a card already in the slot, and the answer must follow: the flag is
    // read at each call, and it outweighs the matching element.
    row->set_Ch_none_elemental(1);
    EXPECT_FALSE(tap->CheckSameElementBonus(slot, false)) << "a material without element earns no bonus";
}

// A material of the base's element has its rate multiplied by 1.2 and the fraction dropped, so 7
// becomes 8.4 and then 8. With another element the 7 stays 7.
TEST_F(Enchant, PlusBonusRateIsTruncatedInSinglePrecision)
{
    SetBase(Card(1, 30101, 3, eChElement::wind));
    struct Case
    {
        eChElement element;
        bool noneElemental;
        int32_t bonusRate;
        int32_t rate;
    };
    const Case cases[] = {
        {eChElement::wind, false, 7, 8},  // 8.4
        {eChElement::wind, false, 5, 6},  // 6.0000005
        {eChElement::wind, true, 10, 12}, // the element test ignores the none-element flag
        {eChElement::fire, false, 7, 7},  {eChElement::fire, false, 0, 0},
    };
    int32_t id = 30600;
    for (const Case& c : cases)
    {
        // Each case gets a new id, and so a row of its own; the id also serves as the card's
        // handle.
        game::Character* row = Row(++id, c.element);
        row->set_Ch_Bonus_Rate(c.bonusRate);
        row->set_Ch_none_elemental(c.noneElemental ? 1 : 0);
        auto* slot = NewObject("Mat")->AddComponent<game::CardListUIContentCopy>();
        slot->set_CardInfo(Held(id, id));
        EXPECT_EQ(tap->CalcPlusBonusRate(slot, false), c.rate) << c.bonusRate;
    }
}

TEST_F(Enchant, GoldEqualToTheCostIsEnough)
{
    // The gold must be in place before set_ExpectedGold, which compares the cost with it when
    // called.
    game::PlayerAssetManager::get_Instance().set_Gold(5000);
    struct Case
    {
        int32_t cost;
        const char* button;
        bool shortage;
    };
    // The zero cost comes after the shortage on purpose of order: text and colour have to return
    // to the normal state, not merely start in it.
    for (const Case& c :
         {Case{5000, "ui_ch_upg_run", false}, Case{5001, "ui_ch_upg_run_fail", true}, Case{0, "ui_ch_upg_run", false}})
    {
        tap->set_ExpectedGold(c.cost);
        EXPECT_EQ(Text(tap->m_EnchantBtnLabel.Get()), c.button) << c.cost;
        const KestoEngine::Color expected =
            c.shortage ? EnchantTap::m_ShortageGoldFontColor : EnchantTap::m_EnoughGoldFontColor;
        const KestoEngine::Color shown = tap->m_ExpectedGoldLabel->get_color();
        EXPECT_FLOAT_EQ(shown.g, expected.g) << c.cost;
        EXPECT_FLOAT_EQ(shown.b, expected.b) << c.cost;
    }
}

TEST_F(Enchant, CloverCountStopsAt99AndTheMarkFlashesWhileExpected)
{
    InvenCard* base = Card(1, 30101);
    // 98 + 5 would be 103, and the label stops at 99. With nothing expected it goes back to the
    // real count.
    base->set_CloverCnt(98);
    SetBase(base);
    tap->set_ExpectedCloverCnt(5);
    EXPECT_EQ(Text(tap->m_BaseCloverLabel.Get()), "#99");
    EXPECT_TRUE(tap->m_TwBaseClover->get_enabled());
    EXPECT_TRUE(tap->m_TwBaseClover->get_gameObject()->get_activeSelf());
    tap->set_ExpectedCloverCnt(0);
    EXPECT_EQ(Text(tap->m_BaseCloverLabel.Get()), "#98");
    EXPECT_FALSE(tap->m_TwBaseClover->get_enabled());
    // Stopping the tween must also restore full alpha, or the mark could stay half faded.
    EXPECT_FLOAT_EQ(tap->m_TwBaseClover->get_alpha(), 1.0f);

    // Without a base the mark is hidden even though three clovers are expected.
    SetBase(nullptr);
    tap->set_ExpectedCloverCnt(3);
    EXPECT_FALSE(tap->m_TwBaseClover->get_gameObject()->get_activeSelf()) << "no card, no mark";
}

TEST_F(Enchant, PlusBonusBadgeIsCappedAt100AndHiddenAtZero)
{
    SetBase(Card(1, 30101));
    // std::pair deduces const char* for the texts, so literals of different lengths still give one
    // pair type and can share the list.
    for (auto [rate, text] : {std::pair{30, "30%"}, std::pair{100, "100%"}, std::pair{144, "100%"}})
    {
        tap->set_ExpectedPlusBonusRate(rate);
        EXPECT_TRUE(tap->m_ExpectedPlusBonusEffTw->get_gameObject()->get_activeSelf());
        EXPECT_EQ(Text(badgeLabel), text);
        EXPECT_EQ(tap->get_ExpectedPlusBonusRate(), rate) << "the sum is kept uncapped";
    }
    // Zero comes last, when the badge is already showing, so the setter has to hide it again.
    tap->set_ExpectedPlusBonusRate(0);
    EXPECT_FALSE(tap->m_ExpectedPlusBonusEffTw->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(tap->m_ExpectedPlusBonusEffTw->get_enabled());
}

TEST_F(Enchant, LimitBreakPreviewIsCappedByWhatTheBaseCanTake)
{
    // The base has 4 limit breaks and 3 more are expected, but only one fits below the limit of 5,
    // so the preview returns 1.
    SetBase(Card(1, 30101, 3, eChElement::fire, 4));
    tap->set_ExpectedLimitBreakCnt(3);
    EXPECT_EQ(tap->PrintBaseLvAfterEnchantLabel(nullptr), 1);
    EXPECT_TRUE(tap->m_BaseLimitBreakTween->get_enabled());
    // The setter alone switches the tween off; the print method is not called again.
    tap->set_ExpectedLimitBreakCnt(0);
    EXPECT_FALSE(tap->m_BaseLimitBreakTween->get_enabled());
}

TEST_F(Enchant, RecallRewardCopyTakesPlusCountsAndTheLargerUpgradeCount)
{
    InvenCard* base = Card(1, 30101, 4);
    base->set_POWPlusCnt(2);
    SetBase(base);
    InvenCard* recall = Card(2, 11921, 4);
    recall->set_POWPlusCnt(3);
    recall->set_SPDPlusCnt(1);
    recall->set_UpgradedValueCnt(1);
    tap->set_RecallRewardCard(recall);
    InvenCard* copy = tap->GetBaseCardAffectedRecallReward();
    // Ends the test here on null, since the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, base);
    EXPECT_TRUE(copy->get_IsDummyCard());
    // 2 on the base plus 3 on the reward card.
    EXPECT_EQ(copy->get_POWPlusCnt(), 5);
    EXPECT_EQ(copy->get_SPDPlusCnt(), 1);
    EXPECT_EQ(copy->get_UpgradedValueCnt(), 1);
    EXPECT_EQ(base->get_POWPlusCnt(), 2) << "the held card is untouched";
    EXPECT_EQ(tap->get_BaseCard(), base) << "the slot keeps the held card";
    // The second call starts again from the untouched base, so it gives 2 + 3 = 5 and not 8.
    EXPECT_EQ(tap->GetBaseCardAffectedRecallReward()->get_POWPlusCnt(), 5) << "added once";
}
} // namespace
