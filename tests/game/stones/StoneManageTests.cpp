// The stone management screen and the stone limit box, on the message-box manager's tree as the
// player's scenes build it: the tab each way of opening shows (and the last one kept), the enchant
// tab's target and caption, the back button and back key (with the info popup), the reloads that
// the stone replies ask for, and the limit box's gate, line, buttons and close button by lobby page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/data/RowLoader.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/cards/CardListWorld.h" // GiveButtonsColliders, Text, Shown
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/stones/StoneScreenWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace stonemanage_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::VornStoneManageMain;
using KestoEngine::GameObject;

// The lobby on one of its pages, recording what the limit box asks of it.
struct Lobby : game::LobbyScreen
{
    void SetPopupMenuUnShow(bool isIncludeShop) override { calls.push_back(isIncludeShop ? "unshow shop" : "unshow"); }
    bool CarryOut(const game::ScreenCall& call) override
    {
        calls.push_back(screencalls::LobbyText(call));
        return true;
    }
    std::vector<std::string> calls;
};

class StoneManage : public stonetest::StoneScreenWorld
{
protected:
    void SetUp() override
    {
        SetUpStoneScreen([](game::NetMessage*, bool) { return true; });
        card = game::InvenCard::New(77, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        game::LoadSceneManager::get_Instance()->eLoadScene = game::eSCENE::MAIN;
    }
    void TearDown() override
    {
        game::LobbyScreen::set_Instance(nullptr);
        StoneScreenWorld::TearDown();
    }
    // Opens the screen and lets its pages' tweens run out.
    void Open(bool sellF, game::InvenCard* c, std::optional<int32_t> slot, bool compoF, bool lastOpen)
    {
        game::VornStoneScreen::get_Instance()->Open(sellF, c, slot, compoF, lastOpen);
        for (int i = 0; i < 60; ++i)
            TweenFrame(0.05);
    }
    // The page shown: "enchant", "sell", "combine", or a list of them.
    std::string ShownPage()
    {
        std::string out;
        auto page = [&](game::TabPageBehaviour* p, const char* name) {
            if (p->get_gameObject()->get_activeSelf())
                out += (out.empty() ? "" : " ") + std::string(name);
        };
        page(screen->m_EnchantTab.Get(), "enchant");
        page(screen->m_SellTab.Get(), "sell");
        page(screen->m_CombineTab.Get(), "combine");
        return out;
    }
    template <class Tab> Tab* TabOf(game::TabPageBehaviour* page)
    {
        return page->get_gameObject()->GetComponent<Tab>();
    }
    void Unequipped(int count)
    {
        game::VornStoneInventory* stones = game::VornStoneInventory::get_Instance();
        for (int i = 1; i <= count; ++i)
            stones->AddVornStone(game::VornStone::New(i, 0, 1, false));
        stones->set_IsInit(true);
    }

    brask::Ref<game::InvenCard> card;
};

TEST_F(StoneManage, TheScreenStandsInTheBoxManagerAndAnswersTheLowerLayers)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->get_gameObject()->get_activeSelf()) << "hidden until opened";
    ASSERT_NE(game::VornStoneScreen::get_Instance(), nullptr);
    EXPECT_FALSE(game::VornStoneScreen::get_Instance()->IsShown());
    ASSERT_NE(screen->m_VornStoneListUI.Get(), nullptr);
    EXPECT_NE(TabOf<game::VSEnchantTab>(screen->m_EnchantTab.Get()), nullptr);
    EXPECT_NE(TabOf<game::VSSellTab>(screen->m_SellTab.Get()), nullptr);
    EXPECT_NE(TabOf<game::VSCombineTab>(screen->m_CombineTab.Get()), nullptr);
}

TEST_F(StoneManage, EachWayOfOpeningShowsItsTab)
{
    struct Case
    {
        const char* name;
        bool sellF;
        bool withCard;
        bool compoF;
        bool lastOpen;
        const char* page;
        const char* caption;
    };
    // Each case follows the one before it: the last-open cases keep what the case before showed.
    const Case cases[] = {
        {"the lobby's stone button, first time", false, false, false, true, "enchant", "ui_item_select_bt_enchant"},
        {"the sell-stone button", true, false, false, false, "sell", "ui_item_select_bt_enchant"},
        {"the lobby's button keeps the sell tab", false, false, false, true, "sell", "ui_item_select_bt_enchant"},
        {"the limit box's combine", false, false, true, false, "combine", "ui_item_select_bt_enchant"},
        {"sell wins over combine", true, false, true, false, "sell", "ui_item_select_bt_enchant"},
        {"an empty card slot", false, true, false, false, "enchant", "ui_item_select_bt_equip"},
        {"not last-open goes back to enchant", false, false, false, false, "enchant", "ui_item_select_bt_enchant"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t slotBefore = TabOf<game::VSEnchantTab>(screen->m_EnchantTab.Get())->m_SlotIdx;
        Open(c.sellF, c.withCard ? card.Get() : nullptr, c.withCard ? std::optional<int32_t>(2) : std::nullopt,
             c.compoF, c.lastOpen);
        EXPECT_TRUE(screen->IsShown());
        EXPECT_EQ(ShownPage(), c.page);
        EXPECT_EQ(Text(screen->m_EnchantLabel.Get()), c.caption);
        game::VSEnchantTab* enchant = TabOf<game::VSEnchantTab>(screen->m_EnchantTab.Get());
        EXPECT_EQ(enchant->m_CardInfo.Get(), c.withCard ? card.Get() : nullptr);
        // Without a card the slot index stays as it was.
        EXPECT_EQ(enchant->m_SlotIdx, c.withCard ? 2 : slotBefore);
    }
}

TEST_F(StoneManage, TheBackKeyClosesTheInfoPopupAndTheScreenTogether)
{
    Open(false, nullptr, std::nullopt, false, false);
    EXPECT_TRUE(back->IsHaveObject(screen));
    // The list's info popup (the manager's stands in for the list's own).
    game::StoneCollectionPopupBehaviour* info = boxes->StoneInfoPopup.Get();
    screen->m_VornStoneListUI->m_StoneInfoPopup = info;
    info->OpenStoneInfo(game::VornStone::New(1, 0, 1, false));
    ASSERT_TRUE(screen->m_VornStoneListUI->IsStoneInfoPopupOpen());
    screen->AppBackButtonClick();
    EXPECT_FALSE(screen->m_VornStoneListUI->IsStoneInfoPopupOpen());
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(back->IsHaveObject(screen));
    // The stone tutorial's step 14 moves on when the screen is left.
    Open(false, nullptr, std::nullopt, false, false);
    game::TutorialRecorder& tutorial = game::TutorialRecorder::Instance();
    tutorial.SetTriggerState(14);
    screen->OnClickPrevBtn();
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(tutorial.Calls(), (std::vector<std::string>{"SetNextStep"}));
    tutorial.SetTriggerState(0);
    // The gold-shop prompt and the card detail reach it through the lower layers' seam.
    Open(false, nullptr, std::nullopt, false, false);
    game::VornStoneScreen::get_Instance()->Close();
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(StoneManage, RepliesReloadTheListAndTheActiveTabMarksIt)
{
    // Stones 1 and 2 have no item row (value 0); stone 9 is of value 3.
    game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="910" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4"/>
</I>)")));
    Unequipped(2);
    Open(false, nullptr, std::nullopt, true, false);
    ASSERT_EQ(ShownPage(), "combine");
    screen->m_VornStoneListUI->Start();
    game::VSCombineTab* combine = TabOf<game::VSCombineTab>(screen->m_CombineTab.Get());
    game::VSEnchantTab* enchant = TabOf<game::VSEnchantTab>(screen->m_EnchantTab.Get());
    game::VornStoneInventory* stones = game::VornStoneInventory::get_Instance();
    stones->AddVornStone(game::VornStone::New(9, 910, 1, false));
    game::VornStoneScreen::get_Instance()->OnRecvDel();
    EXPECT_EQ(screen->m_VornStoneListUI->get_FilterdStoneList()->get_Count(), 3);
    // The combine tab's main stone of value 3 dims the stones of value 0 at each re-marking; the
    // enchant tab's marking would clear those marks.
    combine->m_PerformStone = stones->GetVornStone(9);
    game::VornStoneListUIContentData* marks = stones->GetVornStone(1)->get_VSListRenderData();
    EXPECT_FALSE(marks->get_IsUsed());
    game::VornStoneScreen::get_Instance()->OnRefreshFavorite();
    EXPECT_TRUE(marks->get_IsUsed()) << "only the active tab marks the list";
    marks->set_IsUsed(false);
    ASSERT_NE(enchant, nullptr);
    screen->m_VornStoneListUI->set_CurPage(1);
    game::VornStoneScreen::get_Instance()->OnRecvEquip();
    EXPECT_EQ(screen->m_VornStoneListUI->get_CurPage(), 1);
    EXPECT_TRUE(marks->get_IsUsed()) << "the reload marks the list again";
}

TEST_F(StoneManage, TheLimitBoxGatesAtOneHundredStones)
{
    Lobby lobby;
    game::LobbyScreen::set_Instance(&lobby);
    game::MsgBoxVornStoneLimitOver* box = boxes->MsgBoxVornStoneLimitOver.Get();
    ASSERT_NE(box, nullptr);
    Unequipped(100);
    EXPECT_FALSE(box->Open()) << "exactly 100 is not over";
    EXPECT_FALSE(box->get_gameObject()->get_activeSelf());
    game::VornStoneInventory::get_Instance()->AddVornStone(game::VornStone::New(101, 0, 1, false));
    EXPECT_TRUE(box->Open());
    EXPECT_TRUE(box->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Text(box->m_CurLimitLabel.Get()), "[FEF2A2]ui_error_limitover_now[-] 101[C5FE00]/100[-]");
    EXPECT_EQ(Text(box->m_TitleLabel.Get()), "ui_item_have_excess");
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"unshow shop"}));
    EXPECT_TRUE(Shown(box->m_CloseBtnObj.Get())) << "the lobby's main page";

    // The back key does nothing on the box.
    back->set_Waiting(true);
    box->AppBackButtonClick();
    EXPECT_TRUE(box->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(back->get_Waiting());

    // Down to 100 again: a later Open hides the box.
    game::VornStoneInventory::get_Instance()->RemoveVornStone(101);
    EXPECT_FALSE(box->Open());
    EXPECT_FALSE(box->get_gameObject()->get_activeSelf());
}

TEST_F(StoneManage, TheLimitBoxButtonsLeadIntoTheStoneTabs)
{
    Lobby lobby;
    game::LobbyScreen::set_Instance(&lobby);
    game::MsgBoxVornStoneLimitOver* box = boxes->MsgBoxVornStoneLimitOver.Get();
    Unequipped(101);
    struct Case
    {
        const char* name;
        int page;
        bool combine;
        bool closeShown;
        std::vector<std::string> lobbyCalls;
        const char* tab;
    };
    const std::vector<Case> cases = {
        {"battle page, combine", 0, true, false, {"unshow shop", "RightArrowClick"}, "combine"},
        {"management page, sell", 2, false, false, {"unshow shop"}, "sell"},
        {"main page, combine", 1, true, true, {"unshow shop"}, "combine"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lobby.CurPage = c.page;
        lobby.calls.clear();
        screen->Close();
        ASSERT_TRUE(box->Open());
        EXPECT_EQ(Shown(box->m_CloseBtnObj.Get()), c.closeShown);
        if (c.combine)
            box->OnClickCombineBtn();
        else
            box->OnClickSellBtn();
        for (int i = 0; i < 60; ++i)
            TweenFrame(0.05);
        EXPECT_EQ(lobby.calls, c.lobbyCalls);
        EXPECT_TRUE(screen->IsShown());
        EXPECT_EQ(ShownPage(), c.tab);
    }
}
} // namespace stonemanage_tests
