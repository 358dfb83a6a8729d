// The sell tab: selecting and deselecting cards with renumbering and sums, the confirmation text the
// valuable cards choose, the request, and the gain display on the reply showing the tab's sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/cards/SellTap.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "zunda/UILabel.h"

namespace selltest
{
using game::eChElement;
using game::InvenCard;
using game::SellTap;

// The log sits in a function-local static, so it outlives a single test; SetUp and the case loop
// clear it before they count on its size.
std::vector<std::vector<int64_t>>& Sales()
{
    static std::vector<std::vector<int64_t>> sales;
    return sales;
}

// Stands in for the connection's send function. It answers true to every message, so the calling
// code sees a successful send, but it logs sale requests alone. The command is compared before the
// cast because the cast itself checks nothing.
bool RecordSale(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_SELL_CARD)
    {
        auto* msg = static_cast<game::CS_SellCard*>(m);
        // Copies the whole handle array out of the message, unused places included, so an expected
        // row has to list the trailing zeros as well.
        Sales().emplace_back(msg->sell_card_handle, msg->sell_card_handle + SellTap::kSlotCnt);
    }
    return true;
}

// Fixture that puts the tab on a hand-built page. Held gives the player cards, Open builds the
// page, Tap works the list, and Sales shows what was sent. Every test here holds its cards before
// it calls Open.
class SellTab : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        Sales().clear();
        game::ServerLink::Install([] { return true; }, &RecordSale);
        // Characters 30301-30303 of value 3 priced 100, 200, 400 gold and 1, 2, 4 GP; 30305 of
        // value 5; 11921 a recall reward card; 40101 a manager of value 5; 10101 a main character.
        int32_t price = 100;
        // The price doubles from row to row, so each subset of the three cards has its own sum. A
        // GP total of 5, for example, can only be the first card and the third, 1 + 4.
        for (int32_t id : {30301, 30302, 30303})
        {
            game::Character* row = Row(id, eChElement::fire, 0, 3);
            row->set_Ch_Price(price);
            row->set_Ch_Base_Gp(price / 100);
            price *= 2;
        }
        Row(30305, eChElement::fire, 0, 5);
        Row(11921, eChElement::fire, 0, 3);
        ManagerRow(40101)->set_Ch_Value(5);
        Row(10101, eChElement::fire, 0, 3);
        game::PlayerState::Instance().inventory.set_IsInit(true);
    }

    void TearDown() override
    {
        // The link and the tab's instance are shared by the whole program, so both are given up
        // before the base fixture goes.
        game::ServerLink::Install(nullptr, nullptr);
        SellTap::ResetInstanceForTests();
        CardListWorld::TearDown();
    }

    void Open()
    {
        testsupport::RuntimeBoxMaker maker;
        boxes = testsupport::NewMsgBoxManager(maker);
        KestoEngine::GameObject* page = NewObject("SellPage");
        // The page stays inactive while the component gets its list, labels and slots. Activating
        // it earlier would run the component's start-up code on empty fields.
        page->SetActive(false);
        tab = page->AddComponent<SellTap>();
        tab->m_CardListUI = NewList();
        tab->m_ExpectedGoldLabel = NewObject("Gold", page)->AddComponent<zunda::UILabel>();
        tab->m_ContentList = SellTap::SlotList::New();
        // The tab gets exactly kSlotCnt slots, the same constant that sizes the handle array of
        // the request.
        for (int i = 0; i < SellTap::kSlotCnt; ++i)
            tab->m_ContentList->Add(NewObject("Slot", page)->AddComponent<game::CardListUIContentCopy>());
        KestoEngine::GameObject* display = NewObject("Gain", page);
        tab->m_GetGoldGpDisplay = display->AddComponent<game::GetGoldGpDisplayBehaviour>();
        tab->m_GetGoldGpDisplay->m_GoldLabel = NewObject("GainGold", display)->AddComponent<zunda::UILabel>();
        tab->m_GetGoldGpDisplay->m_GpLabel = NewObject("GainGp", display)->AddComponent<zunda::UILabel>();
        page->SetActive(true);
        // Start is called by hand after the activation, once all the fields are filled.
        tab->Start();
    }

    // The list entry bound to the card (every card is on the first page).
    game::CardListUIContent* Entry(InvenCard* card)
    {
        // Compares card objects rather than ids, so two held cards of the same character, as in
        // the row with 30305 twice, still lead to two different entries.
        for (const brask::Ref<game::CardListUIContent>& e : *tab->m_CardListUI->m_CardContentList)
            if (e->get_CardInfo() == card)
                return e.Get();
        return nullptr;
    }
    void Tap(InvenCard* card) { tab->OnClickListContent(Entry(card)); }
    // The number is the card's place in the selection counted from 1; 0 means it is not selected.
    static int32_t ListNumber(InvenCard* card) { return card->get_CardListRenderData()->get_SelectNum(); }
    bool YesNoShown()
    {
        // The check for a live box comes first and short-circuits, so a box that is gone reads as
        // not shown instead of being dereferenced.
        return brask::IsAlive(boxes->MsgBoxYN.Get()) && boxes->MsgBoxYN->get_gameObject()->get_activeSelf();
    }
    // Returns the card it was given, so the call can stand inside an expression that chooses
    // between a plain card and one with a stone.
    static InvenCard* WithStone(InvenCard* card, int64_t stoneHandle)
    {
        card->get_VornStoneList()->Add(game::VornStone::New(stoneHandle, 700, 1, false));
        return card;
    }

    game::MsgBoxManager* boxes = nullptr;
    SellTap* tab = nullptr;
};

TEST_F(SellTab, DeselectingTheMiddleCardRenumbersTheRestAndTheSaleCarriesThem)
{
    InvenCard* a = Held(1, 30301);
    InvenCard* b = Held(2, 30302);
    InvenCard* c = Held(3, 30303);
    Open();
    for (InvenCard* card : {a, b, c})
        Tap(card);
    // Kept for a comparison only: the test asks that the gold falls when a card leaves, while the
    // GP are checked exactly, 7 and then 5.
    const int32_t goldOfThree = tab->get_ExpectedGold();
    EXPECT_EQ(tab->get_ExpectedGp(), 1 + 2 + 4);
    Tap(b);
    EXPECT_EQ(tab->get_CurIdx(), 2);
    // The three taps gave the numbers 1, 2 and 3. With b gone, a keeps 1, c moves from 3 to 2, and
    // b falls back to 0.
    EXPECT_EQ(ListNumber(a), 1);
    EXPECT_EQ(ListNumber(c), 2);
    EXPECT_EQ(ListNumber(b), 0);
    EXPECT_EQ(tab->get_ExpectedGp(), 1 + 4);
    EXPECT_LT(tab->get_ExpectedGold(), goldOfThree);

    tab->OnClickSellBtn();
    EXPECT_FALSE(YesNoShown()) << "cards without risk are sold without a box";
    ASSERT_EQ(Sales().size(), 1u);
    // Handles 1 and 3 stand next to each other, so b leaves no hole in the request; ten zeros fill
    // the other places.
    EXPECT_EQ(Sales()[0], (std::vector<int64_t>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    ASSERT_NE(game::SellScreen::get_Instance(), nullptr);
    // Delivers the reply by hand. The sums go to the gain display first and are cleared
    // afterwards, which is why both states can be checked after the one call.
    game::SellScreen::get_Instance()->OnRecvSell();
    // The display opens on the sums the tab held (its amounts' texts are the display's own).
    EXPECT_TRUE(tab->m_GetGoldGpDisplay->get_gameObject()->get_activeSelf());
    // With a start position of 0, rfind can match at index 0 only, so the result 0 means that the
    // text begins with a plus sign.
    EXPECT_EQ(testsupport::LabelText(tab->m_GetGoldGpDisplay->m_GoldLabel.Get()).rfind('+', 0), 0u);
    EXPECT_EQ(testsupport::LabelText(tab->m_GetGoldGpDisplay->m_GpLabel.Get()).rfind('+', 0), 0u);
    EXPECT_EQ(tab->get_CurIdx(), 0);
    EXPECT_EQ(tab->get_ExpectedGold(), 0);
    EXPECT_EQ(ListNumber(a), 0);
}

// Each row: the cards selected; the confirmation text (none: sold at once).
TEST_F(SellTab, ValuableCardsChooseTheConfirmationText)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> ids;
        int stoneCards; // the first this many cards wear a stone
        const char* text;
    };
    // The rows also fix which text wins. The recall row holds a stone card of value 5 and a
    // manager of value 5 too, yet the recall text is the one shown.
    const std::vector<Case> cases = {
        {"one stone card of value 5", {30305}, 1, "ui_guide_item_sell_error"},
        {"two stone cards of value 5", {30305, 30305}, 2, "ui_guide_item_player_sell_error"},
        {"a manager of value 5", {40101}, 0, "ui_guide_manager_sell_error"},
        {"a card of value 5", {30305}, 0, "ui_guide_sell_error"},
        {"a recall reward card among others", {30305, 11921, 40101}, 1, "ui_ch_recall_sell_shyoshyo"},
        {"ordinary cards", {30301, 30302}, 0, nullptr},
    };
    int64_t handle = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts with a new player state, so the cards of the row before are gone and
        // the inventory has to be marked as initialised again further down.
        game::PlayerState::ResetForTests();
        std::vector<InvenCard*> cards;
        for (size_t i = 0; i < c.ids.size(); ++i)
        {
            // The handle rises before use and is never set back, so no two cards share one: the
            // first card gets 101 and its stone 900 + 101 = 1001.
            InvenCard* card = Held(++handle, c.ids[i]);
            cards.push_back(static_cast<int>(i) < c.stoneCards ? WithStone(card, 900 + handle) : card);
        }
        game::PlayerState::Instance().inventory.set_IsInit(true);
        Sales().clear();
        Open();
        for (InvenCard* card : cards)
            Tap(card);
        ASSERT_EQ(tab->get_CurIdx(), static_cast<int32_t>(cards.size()));
        tab->OnClickSellBtn();
        EXPECT_EQ(YesNoShown(), c.text != nullptr);
        // A row with a text must have sent nothing yet, while a row without one has already sold
        // at the button.
        EXPECT_EQ(Sales().size(), c.text != nullptr ? 0u : 1u);
        if (c.text != nullptr)
        {
            EXPECT_EQ(testsupport::DescText(boxes->MsgBoxYN.Get()), c.text);
            boxes->MsgBoxYN->OnClickYesBtn();
            EXPECT_EQ(Sales().size(), 1u) << "the yes button sells";
        }
        // Destroyed at once rather than later, so the page of this case is gone before the next
        // Open builds another.
        KestoEngine::Object::DestroyImmediate(tab->get_gameObject(), false);
    }
}

// A card wearing the stone whose options are being granted anew is not sold.
TEST_F(SellTab, ACardWearingTheStoneUnderRegrantIsRefused)
{
    InvenCard* card = Held(1, 30301);
    // This test gives the card stone handles instead of stone objects. The 700 here is a handle,
    // matched by the first argument of the stone set below.
    InvenCard::HandleArray* stones = InvenCard::HandleArray::New(5);
    (*stones)[0] = 700;
    card->set_VornStoneHandles(stones);
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(game::VornStone::New(700, 1, 1, false));
    Open();
    Tap(card);
    // The grant has to end before the second tap, which expects the same card to be accepted.
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(nullptr);
    EXPECT_EQ(tab->get_CurIdx(), 0);
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_item_enchant_option_refresh_exception3");
    Tap(card);
    EXPECT_EQ(tab->get_CurIdx(), 1) << "with the grant over the card sells again";
}

// While the tab shows, the screen's ordinary gold display is hidden; leaving the tab shows it again
// and lets the selection go.
TEST_F(SellTab, TheScreensGoldDisplayHidesWhileTheTabShows)
{
    InvenCard* card = Held(1, 30301);
    Open();
    KestoEngine::GameObject* gold = NewObject("GoldDisplay");
    // Handed over when the page is already active, so the hiding is tested by switching the page
    // off and on again.
    tab->m_DefaultGoldDisplayObj = gold;
    Tap(card);
    ASSERT_EQ(tab->get_CurIdx(), 1);
    tab->get_gameObject()->SetActive(false);
    EXPECT_TRUE(gold->get_activeSelf());
    EXPECT_EQ(tab->get_CurIdx(), 0);
    EXPECT_EQ(card->get_CardListRenderData()->get_SelectNum(), 0);
    tab->get_gameObject()->SetActive(true);
    EXPECT_FALSE(gold->get_activeSelf());
}

TEST_F(SellTab, TheMainCharacterIsRefusedAndNothingIsSelected)
{
    InvenCard* hero = Held(1, 10101);
    Open();
    Tap(hero);
    EXPECT_EQ(tab->get_CurIdx(), 0);
    // The refusal appears in the notice box, and the selection count stays at 0.
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_ch_menu_sell_hero");
}
} // namespace selltest
