// The stone reference popup on live views: the box chosen by rarity, the titles in the rune colour,
// the related stones, the unique stone a rare list evolves into (the last one named wins, none hides
// its view), the unique box's base rare stone and its caption, the stone information form and the
// back key.
#include <gtest/gtest.h>

#include <string>

#include "game/data/RowLoader.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h" // LabelText
#include "tests/game/stones/StoneViewsWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stonecollection_tests
{
using game::StoneCollectionPopupBehaviour;
using game::VornStone;
using KestoEngine::GameObject;
using testsupport::LabelText;

// Three places per list let a two-stone list leave one view over, so the tests can see a spare
// view being emptied as well as a full list.
constexpr int kViews = 3;

// Common 920 (fire, rune 3), 921 (wind); rare 930 (fire, rune 12) evolving into 940, 931 (wind)
// evolving into 941, 932 (light) evolving into nothing; unique 940 and 941.
void SetRows()
{
    // Only 930 has a stone image, which the scene test reads back as a sprite name. 950 has rarity
    // 4, one above the rarities that own a box.
    game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="920" It_na_id="st_920" It_rare="1" It_Element="fire" It_Icon_word="3"/>
<Item It_ID="921" It_na_id="st_921" It_rare="1" It_Element="wind" It_Icon_word="3"/>
<Item It_ID="930" It_na_id="st_930" It_rare="2" It_Element="fire" It_Icon_word="12" It_Icon_image="stone_930"/>
<Item It_ID="931" It_na_id="st_931" It_rare="2" It_Element="wind" It_Icon_word="12"/>
<Item It_ID="932" It_na_id="st_932" It_rare="2" It_Element="light" It_Icon_word="12"/>
<Item It_ID="940" It_na_id="st_940" It_rare="3" It_Element="fire" It_Icon_word="12"/>
<Item It_ID="941" It_na_id="st_941" It_rare="3" It_Element="wind" It_Icon_word="12"/>
<Item It_ID="950" It_na_id="st_950" It_rare="4" It_Element="fire"/>
</I>)")));
    // The evolution links are set by hand on the loaded rows, so this must follow SetItems. 932
    // gets no link and stands for a rare stone that evolves into nothing.
    game::TableHolders::GetItem(930)->set_EvolUniqueItem(game::TableHolders::GetItem(940));
    game::TableHolders::GetItem(931)->set_EvolUniqueItem(game::TableHolders::GetItem(941));
}

// Fixture with a popup built by hand: each box, view and label field is wired here, with no scene
// loaded. gtest makes a new fixture for each test, while the item table is static and is filled
// again in every SetUp.
class StoneCollection : public stonestest::StoneViewsWorld
{
protected:
    void SetUp() override
    {
        StoneViewsWorld::SetUp();
        game::VornStoneBehaviour::ResetRuneColorsForTests();
        SetRows();
        root = NewObject("StoneCollectionPopup");
        // The popup starts closed, so a test that finds the root active after Open or
        // OpenStoneInfo knows that the call opened it.
        root->SetActive(false);
        popup = root->AddComponent<StoneCollectionPopupBehaviour>();
        popup->m_CommonBox = NewObject("Common", root);
        popup->m_RareBox = NewObject("Rare", root);
        popup->m_UniqueBox = NewObject("Unique", root);
        popup->m_CmnTop = View("CmnTop", popup->m_CommonBox.Get());
        popup->m_CmnTitle = NewObject("CmnTitle", popup->m_CommonBox.Get())->AddComponent<zunda::UILabel>();
        popup->m_CmnStones = Views("Cmn", popup->m_CommonBox.Get());
        popup->m_RareTop = View("RareTop", popup->m_RareBox.Get());
        popup->m_RareTitle = NewObject("RareTitle", popup->m_RareBox.Get())->AddComponent<zunda::UILabel>();
        popup->m_RareStones = Views("Rare", popup->m_RareBox.Get());
        popup->m_RareCanUnique = NewObject("CanUnique", popup->m_RareBox.Get())->AddComponent<game::UIStaticLabel>();
        popup->m_RareUnique = View("RareUnique", popup->m_RareBox.Get());
        popup->m_UniqueTop = View("UniqueTop", popup->m_UniqueBox.Get());
        popup->m_UniqueRare = View("UniqueRare", popup->m_UniqueBox.Get());
        popup->m_UniqueBaseRare = NewObject("BaseRare", popup->m_UniqueBox.Get())->AddComponent<zunda::UILabel>();
    }

    // Makes kViews views under the parent, named prefix plus index (Cmn0, Cmn1, Cmn2). The order
    // of adding is the order in which Shown reads them.
    StoneCollectionPopupBehaviour::StoneViewList* Views(const char* prefix, GameObject* parent)
    {
        auto* views = StoneCollectionPopupBehaviour::StoneViewList::New();
        for (int i = 0; i < kViews; ++i)
            views->Add(View((prefix + std::to_string(i)).c_str(), parent));
        return views;
    }
    // Builds the related stones as Open receives them: handle 0, level 1, not a favourite, in the
    // order of the ids. That order matters to the rare box, where a later stone can replace the
    // unique one named earlier.
    static StoneCollectionPopupBehaviour::StoneList* List(std::initializer_list<int32_t> ids)
    {
        auto* list = StoneCollectionPopupBehaviour::StoneList::New();
        for (int32_t id : ids)
            list->Add(VornStone::New(0, id, 1, false));
        return list;
    }
    // The item ids the views show, "-" for none.
    static std::string Shown(StoneCollectionPopupBehaviour::StoneViewList* views)
    {
        std::string out;
        for (int i = 0; i < views->get_Count(); ++i)
        {
            VornStone* stone = views->get_Item(i)->get_StoneInfo();
            out += (out.empty() ? "" : " ") + (stone != nullptr ? std::to_string(stone->get_ID()) : "-");
        }
        return out;
    }
    // Gives 0 both for a view without a stone and for a view whose object is switched off, so a
    // test that cares which of the two happened must check the active state itself.
    static int32_t ShownId(game::VornStoneBehaviour* view)
    {
        VornStone* stone = view->get_StoneInfo();
        return stone != nullptr && view->get_gameObject()->get_activeSelf() ? stone->get_ID() : 0;
    }
    // The expected colour comes from the game's own lookup, so these tests check which element the
    // popup picks and not the colour values.
    static KestoEngine::Color Rune(game::eChElement element) { return game::VornStoneBehaviour::GetRuneColor(element); }
    static bool SameColor(const KestoEngine::Color& a, const KestoEngine::Color& b)
    {
        // Exact float comparison: the label must carry the rune colour unchanged, and any tint or
        // rounding would fail.
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    // One letter per active box in the order common, rare, unique, with "-" for an inactive one,
    // so "-R-" is the rare box alone. It reads each box's own flag, so a closed root does not
    // alter the result.
    std::string Boxes()
    {
        return std::string(popup->m_CommonBox->get_activeSelf() ? "C" : "-") +
               (popup->m_RareBox->get_activeSelf() ? "R" : "-") + (popup->m_UniqueBox->get_activeSelf() ? "U" : "-");
    }

    GameObject* root = nullptr;
    StoneCollectionPopupBehaviour* popup = nullptr;
};

TEST_F(StoneCollection, TheBoxFollowsTheRarity)
{
    struct Case
    {
        int32_t id;
        const char* boxes;
    };
    // All cases share one popup, so each Open must also switch off the box left by the case
    // before. Rarity 4 shows no box, yet the popup itself still opens.
    for (const Case& c : {Case{920, "C--"}, Case{930, "-R-"}, Case{940, "--U"}, Case{950, "---"}})
    {
        SCOPED_TRACE(c.id);
        popup->Open(game::TableHolders::GetItem(c.id), List({920, 921}));
        EXPECT_TRUE(root->get_activeSelf());
        EXPECT_EQ(Boxes(), c.boxes);
    }
    // The last case left the popup open, so the check below sees a real closing.
    popup->Open(nullptr, nullptr);
    EXPECT_FALSE(root->get_activeSelf()) << "no item closes at once";
}

TEST_F(StoneCollection, CommonBoxShowsItsStoneTitleAndList)
{
    popup->Open(game::TableHolders::GetItem(920), List({920, 921}));
    EXPECT_EQ(ShownId(popup->m_CmnTop.Get()), 920);
    VornStone* top = popup->m_CmnTop->get_StoneInfo();
    // The top stone is made from the item row and not taken from the list: handle 0, level 1, not
    // a favourite.
    EXPECT_EQ(top->get_Handle(), 0);
    EXPECT_EQ(top->get_Lv(), 1);
    EXPECT_FALSE(top->get_Favorite());
    // The text id ends in the rune number padded to two digits: It_Icon_word 3 gives 03, and 12
    // stays 12 for the rare stones.
    EXPECT_EQ(LabelText(popup->m_CmnTitle.Get()), "ui_item_collect_ref_zodiac_03");
    EXPECT_TRUE(SameColor(popup->m_CmnTitle->get_color(), Rune(game::eChElement::fire)));
    EXPECT_EQ(Shown(popup->m_CmnStones.Get()), "920 921 -");
}

TEST_F(StoneCollection, RareBoxShowsTheLastUniqueNamedOrHidesIt)
{
    struct Case
    {
        // The braces initialise this member directly, so the backing array lives as long as the
        // cases array. A Case copied out of it would not keep the ids alive.
        std::initializer_list<int32_t> list;
        int32_t unique;
    };
    // In the first list 930 names 940, 931 then names 941, and 932 names nothing, which must not
    // clear 941.
    const Case cases[] = {
        {{930, 931, 932}, 941}, // the later entry's unique wins
        {{931, 930}, 940},
        {{932}, 0}, // nothing evolves: the unique view hides
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unique);
        // The opened stone is 931 in every case, so the title and caption stay wind even where the
        // list starts with the fire stone 930.
        popup->Open(game::TableHolders::GetItem(931), List(c.list));
        EXPECT_EQ(ShownId(popup->m_RareTop.Get()), 931);
        EXPECT_EQ(LabelText(popup->m_RareTitle.Get()), "ui_item_collect_ref_zodiac_12");
        EXPECT_TRUE(SameColor(popup->m_RareTitle->get_color(), Rune(game::eChElement::wind)));
        EXPECT_TRUE(SameColor(popup->m_RareCanUnique->get_color(), Rune(game::eChElement::wind)));
        EXPECT_EQ(ShownId(popup->m_RareUnique.Get()), c.unique);
        // ShownId alone cannot tell an empty view from a hidden one, so the hiding is checked
        // here.
        EXPECT_EQ(popup->m_RareUnique->get_gameObject()->get_activeSelf(), c.unique != 0);
    }
}

TEST_F(StoneCollection, UniqueBoxNamesItsBaseRareStoneInItsColour)
{
    // 931 evolves into 941 in the table, yet it is shown as the base of 940: the base stone comes
    // from the list passed in, not from the evolution links. Its wind element also differs from
    // 940's fire, which keeps the two colours apart.
    popup->Open(game::TableHolders::GetItem(940), List({931}));
    EXPECT_EQ(ShownId(popup->m_UniqueTop.Get()), 940);
    EXPECT_EQ(ShownId(popup->m_UniqueRare.Get()), 931);
    EXPECT_EQ(LabelText(popup->m_UniqueBaseRare.Get()), "ui_item_collect_ref_origin");
    EXPECT_TRUE(SameColor(popup->m_UniqueBaseRare->get_color(), Rune(game::eChElement::wind)))
        << "the base stone's element, not the unique stone's";
    // An empty list: no base stone and no caption, no crash.
    popup->Open(game::TableHolders::GetItem(940), List({}));
    // The same popup showed 931 and its caption a moment ago, so both must be cleared and not just
    // left unset.
    EXPECT_EQ(ShownId(popup->m_UniqueRare.Get()), 0);
    EXPECT_EQ(LabelText(popup->m_UniqueBaseRare.Get()), "");
}

TEST_F(StoneCollection, StoneInfoShowsOneStoneAndLeavesTheBoxes)
{
    popup->OpenStoneInfo(nullptr);
    EXPECT_FALSE(root->get_activeSelf());
    popup->m_CommonBox->SetActive(true);
    VornStone* stone = VornStone::New(55, 930, 4, true);
    popup->OpenStoneInfo(stone);
    EXPECT_TRUE(root->get_activeSelf());
    // The very same object is expected, not a copy, and it sits in the unique box's top view
    // although 930 is a rare stone.
    EXPECT_EQ(popup->m_UniqueTop->get_StoneInfo(), stone);
    // Had either call chosen a box by rarity, at least one letter would be missing.
    EXPECT_EQ(Boxes(), "CRU");
}

TEST_F(StoneCollection, TheSceneBoxesHoldTheStoneInformationPopup)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    StoneCollectionPopupBehaviour* info = boxes->StoneInfoPopup.Get();
    ASSERT_TRUE(brask::IsAlive(info));
    EXPECT_FALSE(info->get_gameObject()->get_activeSelf());
    info->OpenStoneInfo(VornStone::New(55, 930, 4, false));
    EXPECT_TRUE(info->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(brask::IsAlive(info->m_UniqueTop.Get()));
    // Checks the parents too: the view is visible only if the unique box and the popup above it
    // are active as well.
    EXPECT_TRUE(info->m_UniqueTop->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(info->m_UniqueTop->m_StoneSpr->get_spriteName()->ToUTF8(), "stone_930");
    // The label shows the level less one, with a trailing space: level 4 reads "+3 ".
    EXPECT_EQ(LabelText(info->m_UniqueTop->m_StoneLv.Get()), "+3 ");
    info->AppBackButtonClick();
    EXPECT_FALSE(info->get_gameObject()->get_activeSelf());
    game::MsgBoxManager::ResetForTests();
}

TEST_F(StoneCollection, BackKeyAndCloseButtonClose)
{
    // Both handlers take no arguments and return nothing, so one member pointer type covers them
    // and each gets its own round.
    for (void (StoneCollectionPopupBehaviour::*close)() :
         {&StoneCollectionPopupBehaviour::AppBackButtonClick, &StoneCollectionPopupBehaviour::OnClickCloseBtn})
    {
        popup->Open(game::TableHolders::GetItem(920), List({920}));
        // Each round opens the popup again. Without this check, a popup that never opened would
        // pass the closing test below.
        ASSERT_TRUE(root->get_activeSelf());
        (popup->*close)();
        EXPECT_FALSE(root->get_activeSelf());
    }
}
} // namespace stonecollection_tests
