// The card information popup of a match over the "Battle" tree's popup panel: the buff list (one
// entry per skill, which effects count, the icon slots and the touch areas), the clock and the
// Vorn pips of the active skill, the star row, the stat texts and the list panel's entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleBuffSkillIcon.h"
#include "game/battle-ui/BattleBuffSkillIcon2.h"
#include "game/battle-ui/BattleCardInfoPopup.h"
#include "game/battle-ui/Old_BattleCardInfoPopup.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "scripting-api/physics/Collider.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"

namespace matchscene_test
{
namespace
{
using KestoEngine::Transform;

// Works on the scene's own popup instead of building one. Tests put effects on the card, open the
// popup through the card view and then call FixedUpdate by hand, so each refresh happens at a
// known point between two changes.
class CardInfo : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        popups = PopupPanelManager::get_Instance();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use the
        // popup without asking again.
        ASSERT_NE(popups->TransformBattleCardInfo, nullptr) << "the tree's card information popup";
        popup = popups->TransformBattleCardInfo->GetComponent<BattleCardInfoPopup>();
        ASSERT_NE(popup, nullptr);
        view = View(user, 1);
        card = view->m_CardInfo.Get();
        // Counts in the tests are exact, so effects and executed skills that the world gave the
        // card have to go first.
        card->ListSKEffect->Clear();
        card->ListActCountExeSkill->Clear();
    }
    // The tap on the card view.
    void Open()
    {
        view->BattleCardInfoClick();
        // A failure here leaves Open only; the calling test goes on with its next line.
        ASSERT_TRUE(popup->get_gameObject()->get_activeSelf());
    }
    // A buff of the skill row `id` (made with that type and buff mark when new) on the card.
    SKCardEffect* Buff(int32_t id, eSkType effectType = eSkType::active, int32_t buffMark = 0,
                       eSkType rowType = eSkType::active)
    {
        // A second call with the same id reuses the row, which is how one skill gets two effects.
        // The type and the buff mark are written on each call, so the last call's values hold for
        // the row and with it for the earlier effects.
        Skill* row = TableHolders::GetSkill(id);
        if (row == nullptr)
        {
            row = world->AddSkill(id, 0.0f, 0.0f, 0.0f);
            row->set_Sk_condition_check(2);
        }
        row->set_Sk_Type(rowType);
        row->set_Sk_skill_buffeffect(buffMark);
        SKCardEffect* e = SKCardEffect::New();
        e->SkillId = id;
        // The effect carries its own skill type beside the row's. With the defaults a passive or
        // weather effect therefore sits on a row of type active, and it is the effect's type the
        // list goes by.
        e->SkillType = effectType;
        e->eSkillEffect = eSKEFFECT::SK_Eff_IncHP;
        // Above zero, so the effect is still running and counts; a test sets it to 0 to make one
        // that has run out.
        e->LivedATB = 10;
        e->EffectOwnCard = card;
        card->ListSKEffect->Add(e);
        return e;
    }
    void CountExecuted(int32_t id, eSkType rowType)
    {
        Skill* row = TableHolders::GetSkill(id);
        // An existing row is kept, so a skill already on the card through an effect can be entered
        // here as well. Its type is overwritten with the one given.
        if (row == nullptr)
            row = world->AddSkill(id, 0.0f, 0.0f, 0.0f);
        row->set_Sk_Type(rowType);
        ActiveCountExeSkill* a = ActiveCountExeSkill::New();
        a->set_SkillId(id);
        // The number the old popup puts in brackets behind the skill's name.
        a->set_SkillCount(2);
        card->ListActCountExeSkill->Add(a);
    }
    std::vector<int32_t> ListedIds() const
    {
        // Keeps the popup's own order, so a comparison checks the order of the entries as well as
        // their choice.
        std::vector<int32_t> ids;
        for (SKCardEffect* e : *popup->BuffSkillEffectList)
            ids.push_back(e->SkillId);
        return ids;
    }
    int ShownIcons() const
    {
        int shown = 0;
        for (int i = 0; i < BattleCardInfoPopup::c_nBuffIconCount; ++i)
            shown += (*popup->arBattleBuffSkillIconList)[i]->get_gameObject()->get_activeSelf() ? 1 : 0;
        return shown;
    }
    std::string Stat(const char* row) const
    {
        return popup->ParentGameStat->Find(brask::String::New(std::string(row) + "/ValLabel"))
            ->GetComponent<zunda::UILabel>()
            ->get_text()
            ->ToUTF8();
    }
    // Tests compare these pointers across refreshes: the same pointer means that the entry was
    // kept, not made again. The index must be below the list's count.
    KestoEngine::GameObject* EntryObject(int i) const
    {
        return popup->BattleBuffSkillIcon2List->get_Item(i)->get_gameObject();
    }

    PopupPanelManager* popups = nullptr;
    BattleCardInfoPopup* popup = nullptr;
    BattleCard* view = nullptr;
    Card* card = nullptr;
};

TEST_F(CardInfo, WithoutBuffsTheCountIsZeroEveryIconHiddenAndOnlyTheFirstRowsTouchAreaOnAtZeroWidth)
{
    Open();
    EXPECT_EQ(popup->LabelBuffCount->get_text()->ToUTF8(), "0");
    EXPECT_EQ(ShownIcons(), 0);
    KestoEngine::BoxCollider* first = (*popup->arColliderLine)[0];
    KestoEngine::BoxCollider* second = (*popup->arColliderLine)[1];
    // The first row's area stays enabled with nothing to show; its zero width is what keeps it
    // from covering the row.
    EXPECT_TRUE(first->get_enabled());
    EXPECT_FLOAT_EQ(first->get_size().x, 0.0f);
    EXPECT_FALSE(second->get_enabled());
    // A tap on the empty row closes the popup instead of opening an empty list.
    popup->BuffSkillListClick();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(popup->ParentBuffSkillListPopup->get_gameObject()->get_activeSelf());
}

// Six of the ten effects and executed skills put on the card drop out: the repeat of 9001 from
// either source, both weather skills, the passive without a buff mark, the one that has run out
// and the one without a row. A passive needs the buff mark, an active skill does not.
TEST_F(CardInfo, TheListHoldsOneEntryPerSkillOfTheEffectsThatCount)
{
    Buff(9001);
    Buff(9001);                                 // the same skill again
    Buff(9002, eSkType::weather, 1);            // a weather effect, even with a buff mark
    Buff(9003, eSkType::active, 0);             // active: listed without a buff mark
    Buff(9004, eSkType::passive, 1);            // a passive with a buff mark
    Buff(9005, eSkType::passive, 0);            // a passive without one
    Buff(9006)->LivedATB = 0;                   // run out
    SKCardEffect* orphan = SKCardEffect::New(); // no skill row
    // No row is ever made for this id, so everything else about the effect is valid and the
    // missing row alone keeps it out.
    orphan->SkillId = 9999;
    orphan->SkillType = eSkType::active;
    orphan->LivedATB = 10;
    card->ListSKEffect->Add(orphan);
    // Repeats are dropped across the two sources too, not just within the effects.
    CountExecuted(9001, eSkType::active); // already listed from an effect
    CountExecuted(9007, eSkType::active);
    CountExecuted(9008, eSkType::weather);
    Open();
    // The effects come first in the order they were added, then the executed skills: 9007 is last
    // although it is an active skill like 9001.
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{9001, 9003, 9004, 9007}));
    EXPECT_EQ(popup->LabelBuffCount->get_text()->ToUTF8(), "4");
    EXPECT_EQ(ShownIcons(), 4);
    EXPECT_TRUE((*popup->arColliderLine)[0]->get_enabled());
    zunda::UIGrid* grid = popup->ParentBuffGrid->GetComponent<zunda::UIGrid>();
    // The touch area grows with the icons, four cells for four entries, so a tap beside them does
    // not hit it.
    EXPECT_FLOAT_EQ((*popup->arColliderLine)[0]->get_size().x, 4 * grid->cellWidth) << "only where the icons are";
}

// The number of slots limits the icons and nothing else: with 15 skills, 9100 to 9114, 14 icons
// are shown while the counter and the opened list both reach 15.
TEST_F(CardInfo, BeyondFourteenBuffsTheRestAreCountedAndListedWithoutIconsAndTheSecondRowTakesTaps)
{
    for (int i = 0; i < 15; ++i)
        Buff(9100 + i);
    Open();
    EXPECT_EQ(popup->LabelBuffCount->get_text()->ToUTF8(), "15");
    EXPECT_EQ(ShownIcons(), 14);
    EXPECT_TRUE((*popup->arColliderLine)[1]->get_enabled());
    popup->BuffSkillListClick();
    EXPECT_EQ(popup->BattleBuffSkillIcon2List->get_Count(), 15);
}

// An entry object is costly to lose during a refresh that runs again and again, so the test holds
// on to the pointers: three stay through an unchanged refresh, and a fourth is added without
// replacing them.
TEST_F(CardInfo, ListEntriesAreMadeOnlyWhenTheCountGrowsAndGoWhenItShrinksOrThePanelCloses)
{
    for (int i = 0; i < 3; ++i)
        Buff(9200 + i);
    Open();
    popup->BuffSkillListClick();
    ASSERT_TRUE(popup->ParentBuffSkillListPopup->get_gameObject()->get_activeSelf());
    ASSERT_EQ(popup->BattleBuffSkillIcon2List->get_Count(), 3);
    std::vector<KestoEngine::GameObject*> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(EntryObject(i));
    // Nothing has changed since the list was opened, so this refresh must leave the entries alone.
    popup->FixedUpdate();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EntryObject(i), before[i]) << "kept by the refresh " << i;
    Buff(9203);
    popup->FixedUpdate();
    ASSERT_EQ(popup->BattleBuffSkillIcon2List->get_Count(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EntryObject(i), before[i]) << "a fourth made, the others kept " << i;
    // Index 0 twice, since the list closes up after the first removal: 9200 and 9201 go, 9202 and
    // 9203 stay.
    card->ListSKEffect->RemoveAt(0);
    card->ListSKEffect->RemoveAt(0);
    popup->FixedUpdate();
    EXPECT_EQ(popup->BattleBuffSkillIcon2List->get_Count(), 2);
    popup->CloseBuffSkillListButtonClick();
    EXPECT_EQ(popup->BattleBuffSkillIcon2List->get_Count(), 0);
    EXPECT_FALSE(popup->ParentBuffSkillListPopup->get_gameObject()->get_activeSelf());
}

// The remaining ticks are divided by the ticks of one match minute, here 15. Below a minute they
// become seconds, 14 * 60 / 15 = 56; from a minute on the quotient is cut, not rounded, so 44
// gives 2M and 45 gives 3M.
TEST_F(CardInfo, TheClockShowsTheRemainingCoolTimeInSecondsBelowAMinuteElseInWholeMinutes)
{
    struct Case
    {
        int32_t remaining;
        const char* text;
    };
    const Case cases[] = {{14, "56S"}, {45, "3M"}, {44, "2M"}, {15, "1M"}};
    for (const Case& c : cases)
        EXPECT_EQ(BattleCardInfoPopup::MatchTimeText(c.remaining, 15), c.text) << c.remaining;

    GiveActiveSkill(card, 1, false);
    // The same 15 ticks a minute as in the table above, so the popup's own text can be compared
    // with it.
    engine->IncRoundTick = 15;
    const int32_t max = card->get_MaxSkillATB();
    // The refresh below sets the gauge to max - 45, which has to stay above zero.
    ASSERT_GT(max, 45);
    // The gauge fills upwards, so what remains is max minus its value: 14 ticks, hence "56S".
    card->set_SkillATB(max - 14);
    Open();
    EXPECT_EQ(popup->LabelActiveSkillATB->get_text()->ToUTF8(), "56S");
    EXPECT_TRUE(popup->ParentMinuteHand->get_gameObject()->get_activeSelf());
    // The round box shows the remaining share of the whole cool time, not the filled one.
    EXPECT_NEAR(popup->SprRoundBox->get_fillAmount(), 14.0f / max, 1e-5f);
    // The refresh follows the gauge; a full gauge hides the clock.
    card->set_SkillATB(max - 45);
    popup->FixedUpdate();
    EXPECT_EQ(popup->LabelActiveSkillATB->get_text()->ToUTF8(), "3M");
    // With nothing remaining the text must be empty and not "0S".
    card->set_SkillATB(max);
    popup->FixedUpdate();
    EXPECT_EQ(popup->LabelActiveSkillATB->get_text()->ToUTF8(), "");
    EXPECT_FALSE(popup->ParentSkillATB->get_gameObject()->get_activeSelf());
}

TEST_F(CardInfo, AFractionalVornCostShowsAShortenedLastPip)
{
    struct Case
    {
        float cost;
        std::vector<float> widths; // 0 for a hidden pip
    };
    const Case cases[] = {{1.5f, {38.0f, 19.0f, 0.0f}}, {2.0f, {38.0f, 38.0f, 0.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cost);
        // The cost is read from this field of the row, whatever its name says.
        GiveActiveSkill(card, 1)->set_Sk_Max_Level(c.cost);
        // The second case taps while the popup is still open from the first, so the second pip has
        // to go from 19 back to 38.
        Open();
        for (int i = 0; i < 3; ++i)
        {
            Transform* pip = popup->ParentSkillVorns->Find(brask::String::New("Spr" + std::to_string(i)));
            ASSERT_NE(pip, nullptr);
            EXPECT_EQ(pip->get_gameObject()->get_activeSelf(), c.widths[i] > 0.0f) << i;
            if (c.widths[i] > 0.0f)
            {
                // The width is the pip's horizontal scale; the height stays at 10 for a shortened
                // pip as well.
                EXPECT_FLOAT_EQ(pip->get_localScale().x, c.widths[i]) << i;
                EXPECT_FLOAT_EQ(pip->get_localScale().y, 10.0f) << i;
            }
        }
    }
}

// Five stars have four gaps of 40 between them, 160 in all, and half of that to the left is -80.
TEST_F(CardInfo, FiveStarsOnCellsOfFortyCentreTheRowAtMinusEighty)
{
    Open();
    // Called after opening, so that it replaces whatever the card's own rarity has set.
    popup->SetRarityStar(5, 0);
    EXPECT_FLOAT_EQ(popup->ParentRarityStar->get_localPosition().x, -80.0f);
    int shown = 0;
    for (int i = 0; i < popup->ParentRarityStar->get_childCount(); ++i)
        shown += popup->ParentRarityStar->GetChild(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5);
}

TEST_F(CardInfo, TheStatsShowTheCriticalChanceInPercentAndTheCounterChanceInThousandths)
{
    // The skill effects of kinds 22 and 24 lift the critical and the counter chance.
    const float critical = card->get_CriticalChance();
    // Both chances are read before any effect is added, because the effect values below are worked
    // out from them.
    const float counter = card->get_CounterChance();
    // The counter chance is a divisor below.
    ASSERT_GT(counter, 0.0f);
    // Kind 22 is added to the chance, so the difference to 0.125 brings it to exactly 12.5%.
    Effect(card, static_cast<eSKEFFECT>(22), 0.125f - critical);
    // Kind 24 multiplies the chance by one plus its value, so the target over the present chance,
    // less one, gives 0.0456. In thousandths that is 45.6, shown cut to 45.
    Effect(card, static_cast<eSKEFFECT>(24), 0.0456f / counter - 1.0f);
    Open();
    EXPECT_EQ(Stat("Critical"), "12.5%");
    EXPECT_EQ(Stat("Reflexes"), "45");
    EXPECT_EQ(Stat("HitPoint"), std::to_string(card->get_MaxHP()));
}
// The old, text-only popup: a card without a main skill row shows the other block with only its
// buff line, the kept effects' names then the count-executed skill's with its count.
TEST_F(CardInfo, TheOldPopupWithoutAMainSkillFillsOnlyTheOtherBlocksBuffLine)
{
    using KGameObject = KestoEngine::GameObject;
    // Makes a named object, since the labels are looked up by name; without a parent it stays at
    // the top level.
    const auto node = [](const char* name, KGameObject* parent) {
        KGameObject* go = KGameObject::New(brask::String::New(name));
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        return go;
    };
    KGameObject* root = node("OldCardInfo", nullptr);
    auto* old = root->AddComponent<Old_BattleCardInfoPopup>();
    KGameObject* active = node("ActiveSkill", root);
    KGameObject* other = node("NonActiveSkill", root);
    for (const char* name : {"LabelName", "LabelDesc", "LabelCoolTime", "LabelBuff"})
        node(name, active)->AddComponent<zunda::UILabel>();
    node("LabelBuff", other)->AddComponent<zunda::UILabel>();
    old->m_ParentCardActiveSkill = active->get_transform();
    old->m_ParentCardNonActiveSkill = other->get_transform();
    // Without a main skill id there is no row to describe, which sends the popup to the other
    // block and leaves ValidActiveSkill false.
    RowOf(card)->set_Skill_Main_ID(0);
    for (int32_t id : {9301, 9302})
        TableHolders::GetSkill(Buff(id)->SkillId)->set_Sk_na_id(brask::String::New("N" + std::to_string(id)));
    CountExecuted(9303, eSkType::active);
    TableHolders::GetSkill(9303)->set_Sk_na_id(brask::String::New("N9303"));
    old->ShowBattleCardInfo(card);
    EXPECT_FALSE(old->ValidActiveSkill);
    EXPECT_FALSE(active->get_activeSelf());
    EXPECT_TRUE(other->get_activeSelf());
    // Taken from the text table, so the test holds for whatever wording the table has.
    const std::string lead = TableHolders::GetText(brask::String::New("ui_talent_effectnow"))->ToUTF8();
    EXPECT_EQ(other->get_transform()
                  ->Find(brask::String::New("LabelBuff"))
                  ->GetComponent<zunda::UILabel>()
                  ->get_text()
                  ->ToUTF8(),
              lead + "N9301, N9302, N9303(2)");
    // The fixture knows nothing of this tree, so the test has to remove it itself.
    KestoEngine::Object::DestroyImmediate(root, false);
}
} // namespace
} // namespace matchscene_test
