// The stone sell tab on the stone management screen of the message-box manager's tree: picking
// stones into the places and the gold they bring, taking one out (the later ones close up and are
// renumbered), the empty selection's notice bar and button, favourites and the stone waiting for its
// option choice, the sale request in place order and its reply showing the tab's own sum.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h" // GiveButtonsColliders, Text, Shown
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/stones/StoneScreenWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace stonesell_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::VornStone;
using game::VSSellTab;

// One inner list per sale request, holding the handles in the order they were sent. Like any
// static it survives from test to test, so SetUp empties it.
std::vector<std::vector<int64_t>>& Sales()
{
    static std::vector<std::vector<int64_t>> sales;
    return sales;
}

// Keeps sale requests only. Others are accepted without a trace, so they cannot disturb the count
// of sales.
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_ITEM_SELL)
    {
        auto* sell = static_cast<game::CS_Item_Sell*>(m);
        std::vector<int64_t> handles;
        // The whole array is copied, unused entries included, which lets a test check the zeros
        // behind the sold handles too.
        for (int64_t h : sell->sell_item_sid)
            handles.push_back(h);
        Sales().push_back(handles);
    }
    return true;
}

class StoneSellTab : public stonetest::StoneScreenWorld
{
protected:
    // The stones and the list flag are in place before the screen opens, so the list has something
    // to show. Tab and list are fetched after 60 frames of 0.05 s, that is 3 s for the opening to
    // finish.
    void SetUp() override
    {
        SetUpStoneScreen(Record);
        Sales().clear();
        // With a base price of 100 the tests expect 50 more per level: 150, 200 and 250 for levels
        // 1, 2 and 3.
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="910" It_na_id="st_a" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4" It_Selling_Price="100"/>
</I>)")));
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(
            game::Text::kRowClass, "<Texts><Text Text_ID=\"dailyevent_reward4\" Text_Content=\"{0} gold\" "
                                   "Text_Content_en=\"{0} gold\"/></Texts>")));
        // Stones 1, 2, 3 at levels 1, 2, 3; 4 a favourite; 5 worn by a card.
        for (int level = 1; level <= 3; ++level)
            Own(level, level);
        Own(4, 1)->set_Favorite(true);
        // The card attached here is what makes stone 5 count as worn.
        Own(5, 1)->set_CardInfo(game::InvenCard::New(77, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
        game::VornStoneScreen::get_Instance()->Open(true, nullptr, std::nullopt, false, false);
        for (int i = 0; i < 60; ++i)
            TweenFrame(0.05);
        tab = screen->m_SellTab->get_gameObject()->GetComponent<VSSellTab>();
        list = screen->m_VornStoneListUI.Get();
        // Started by hand and refreshed once, so the entries are ready before the first click of a
        // test.
        list->Start();
        list->CheckSelectedAndFavorite(nullptr);
    }
    VornStone* Own(int64_t handle, int32_t level)
    {
        VornStone* stone = VornStone::New(handle, 910, level, false);
        game::VornStoneInventory::get_Instance()->AddVornStone(stone);
        return stone;
    }
    // Clicks the list entry that shows the stone.
    void Click(int64_t handle)
    {
        // An earlier step may have left another filter on, so the full list is restored before the
        // search.
        list->OnActivateAllFilterBtn(true);
        list->CheckSelectedAndFavorite(nullptr);
        // Only the entries of the current page are searched, so the stones of a test must fit on
        // one page. An entry may hold no stone, hence the null check before its handle is read.
        for (int i = 0; i < list->get_CntPerPage(); ++i)
            if (VornStone* s = list->m_StoneContentList->get_Item(i)->get_StoneInfo();
                s != nullptr && s->get_Handle() == handle)
                return list->OnClickContent(list->m_StoneContentList->get_Item(i)->get_gameObject());
        // Reached only when no entry matched, as the match returns from inside the loop. A missing
        // stone fails the test instead of passing as a click without effect.
        FAIL() << "no entry shows " << handle;
    }
    // The places' handles and the stones' numbers, "-" for an empty place (first four).
    std::string Places()
    {
        std::string out;
        for (int i = 0; i < 4; ++i)
        {
            VornStone* s = tab->m_ContentList->get_Item(i)->get_StoneInfo();
            // The number comes from the stone's own list data, not from the index of the place.
            // "1#1 3#2 - -" therefore shows both that stone 3 moved up and that it was renumbered.
            out += (i == 0 ? "" : " ") + (s != nullptr ? std::to_string(s->get_Handle()) + "#" +
                                                             std::to_string(s->get_VSListRenderData()->get_SelectNum())
                                                       : std::string("-"));
        }
        return out;
    }
    VornStone* Stone(int64_t handle) { return game::VornStoneInventory::get_Instance()->GetVornStone(handle); }

    VSSellTab* tab = nullptr;
    game::VornStoneListUI* list = nullptr;
};

// Follows a selection from empty to three stones and back, checking that places, numbers, gold,
// notice bar and sell button change together.
TEST_F(StoneSellTab, PicksAddUpTheirGoldAndTakingOneOutClosesUp)
{
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(Shown(tab->m_NoticeBarObj.Get()));
    EXPECT_FALSE(tab->m_SellBtn->get_isEnabled());
    Click(1);
    Click(2);
    Click(3);
    EXPECT_EQ(Places(), "1#1 2#2 3#3 -");
    EXPECT_EQ(Text(tab->m_ExpectedGoldLabel.Get()), "600") << "150 + 200 + 250";
    EXPECT_FALSE(Shown(tab->m_NoticeBarObj.Get()));
    EXPECT_TRUE(tab->m_SellBtn->get_isEnabled());
    EXPECT_EQ(tab->m_LastSellected->get_StoneInfo(), Stone(3));
    // Clicking a picked stone again takes it out. Its 200 leaves the sum, so 600 becomes 400.
    Click(2);
    EXPECT_EQ(Places(), "1#1 3#2 - -") << "the level-3 stone moves up and is renumbered";
    // A stone taken out must lose its number as well, or its list entry would still look picked.
    EXPECT_EQ(Stone(2)->get_VSListRenderData()->get_SelectNum(), 0);
    EXPECT_EQ(Text(tab->m_ExpectedGoldLabel.Get()), "400");
    // A tap on a filled place takes it out as well.
    tab->OnClickMatContent(tab->m_ContentList->get_Item(0)->get_gameObject());
    EXPECT_EQ(Places(), "3#1 - - -");
    // The same place is tapped twice: the first tap removed stone 1 and stone 3 moved up into it,
    // so this one empties the selection.
    tab->OnClickMatContent(tab->m_ContentList->get_Item(0)->get_gameObject());
    EXPECT_EQ(Places(), "- - - -");
    EXPECT_TRUE(Shown(tab->m_NoticeBarObj.Get()));
    EXPECT_FALSE(tab->m_SellBtn->get_isEnabled());
    // An empty selection shows no count at all, not a zero.
    EXPECT_EQ(Text(tab->m_SelectedCount.Get()), "");
    EXPECT_EQ(tab->m_LastSellected->get_StoneInfo(), nullptr);
}

TEST_F(StoneSellTab, FavouritesWornStonesAndThePendingChoiceStayOut)
{
    Click(4);
    // The worn stone is clicked directly under this filter, because Click() would switch back to
    // the full list first.
    list->OnActivateMnFilterBtn(true);
    list->CheckSelectedAndFavorite(nullptr);
    // Without this check, a click on some other or empty entry could leave the places empty too
    // and prove nothing about worn stones.
    ASSERT_EQ(list->m_StoneContentList->get_Item(0)->get_StoneInfo(), Stone(5));
    list->OnClickContent(list->m_StoneContentList->get_Item(0)->get_gameObject());
    EXPECT_EQ(Places(), "- - - -") << "a favourite and a worn stone cannot be picked";
    Click(1);
    Click(2);
    Click(3);
    // Stones 1 and 3 become favourites after they were picked: one refresh drops the first only.
    Stone(1)->set_Favorite(true);
    Stone(3)->set_Favorite(true);
    tab->OnRefreshFavorite();
    // Stone 3 is a favourite by now but keeps its place, moving up from number 3 to 2.
    EXPECT_EQ(Places(), "2#1 3#2 - -");
    Click(3);
    EXPECT_EQ(Places(), "2#1 - - -") << "touching the new favourite drops it";

    // The stone whose option choice waits is refused with its notice.
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(VornStone::New(Stone(2)));
    // Stone 2 is already picked, so this click would normally take it out. The refusal applies to
    // that as well: its place and number stay as they were.
    Click(2);
    EXPECT_EQ(Places(), "2#1 - - -");
    EXPECT_TRUE(boxes->MsgBoxNotice->get_gameObject()->get_activeSelf());
    // The test's text table has no entry for this notice, so the title is matched by the text id.
    EXPECT_EQ(testsupport::TitleText(boxes->MsgBoxNotice.Get()).find("ui_item_select_sell_check") != std::string::npos,
              true);
}

TEST_F(StoneSellTab, TheSaleSendsThePlacesInOrderAndTheReplyShowsTheTabsSum)
{
    // Picked in the order 3, 1 so that place order differs from handle order; a request sorted by
    // handle would fail below.
    Click(3);
    Click(1);
    tab->OnClickSellBtn();
    ASSERT_TRUE(boxes->MsgBoxYN->get_gameObject()->get_activeSelf());
    tab->ConfirmSell();
    // An assertion that stops the test, since the first sale is read by index next.
    ASSERT_EQ(Sales().size(), 1u);
    // The request has twelve entries whatever the number of picks; the ten unused ones are 0.
    std::vector<int64_t> expected(12, 0);
    expected[0] = 3;
    expected[1] = 1;
    EXPECT_EQ(Sales()[0], expected);
    EXPECT_EQ(Places(), "3#1 1#2 - -") << "nothing changes before the reply";

    // The server removes the sold stones, then the sale's reply reaches the tab.
    game::VornStoneInventory::get_Instance()->RemoveVornStone(3);
    // Both stones have left the inventory before the tab hears of the sale, so the gold shown
    // later cannot depend on finding them there.
    game::VornStoneInventory::get_Instance()->RemoveVornStone(1);
    game::VornStoneScreen::get_Instance()->OnRecvSell();
    EXPECT_EQ(Places(), "- - - -");
    EXPECT_TRUE(tab->m_ScreenCoverBtnMsg->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(tab->m_GetGoldGpDisplay->get_gameObject()->get_activeSelf());
    // 200 frames of 0.05 s are 10 s, so the label is read after the gold display has had time to
    // reach its final amount.
    for (int i = 0; i < 200; ++i)
        TweenFrame(0.05);
    EXPECT_EQ(Text(tab->m_GetGoldGpDisplay->m_GoldLabel.Get()), "+400 gold") << "150 + 250, the tab's own sum";
    // Five stones less the two sold leaves 2, 4 and 5; the worn stone 5 is not part of the
    // filtered list, which makes two.
    EXPECT_EQ(list->get_FilterdStoneList()->get_Count(), 2) << "the list reloaded: stone 2 and the favourite";
}
} // namespace stonesell_tests
