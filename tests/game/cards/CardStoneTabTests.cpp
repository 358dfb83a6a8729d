// The card detail's stone tab on the builders' tree made of live objects: the slots drawn from the
// character's elements, the card's maximum level (the extra slot) and its sort type (a special
// card holds no stones); a filled slot's first tap opening the enchant popup with the slot's remove
// button, its second tap asking for the removal fee; an empty slot opening the stone management
// screen; what a card that is not the player's offers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStonePopup.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardInfoPopupTree.h"
#include "zunda/UILabel.h"

namespace cardtabs_stones
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::CardInfoPopup;
using game::eChElement;
using game::InvenCard;
using game::VornStoneSlotBehaviour;

constexpr int32_t kStoneItem = 901;
constexpr int32_t kStoneSellingPrice = 150; // the removal costs ten times as much

// What the detail asked of the areas above it, in order.
std::vector<std::string>& Asked()
{
    static std::vector<std::string> asked;
    return asked;
}
// The yes action of the last yes/no box.
brask::StaticRef<System::Action> s_Yes;

// A stone management screen that is there (and shown while `shown`), recording what it is asked:
// "Close", "Open <sellF> <card handle or none> <slot or none> <compoF> <lastOpen>".
struct StoneManage : game::VornStoneScreen
{
    bool IsShown() override { return shown; }
    void Close() override
    {
        shown = false;
        calls.push_back("Close");
    }
    void Open(bool sellF, game::InvenCard* card, std::optional<int32_t> slotIdx, bool compoF, bool lastOpen) override
    {
        auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
        calls.push_back("Open " + flag(sellF) + " " + (card != nullptr ? std::to_string(card->get_Handle()) : "none") +
                        " " + (slotIdx ? std::to_string(*slotIdx) : std::string("none")) + " " + flag(compoF) + " " +
                        flag(lastOpen));
    }
    std::vector<std::string>& Calls() { return calls; }
    bool shown = false;
    std::vector<std::string> calls;
};

// The card detail's lobby: the calls it carries out.
struct Lobby : game::LobbyScreen
{
    bool CarryOut(const game::ScreenCall& call) override
    {
        Asked().push_back("lobby " + screencalls::LobbyText(call));
        return true;
    }
};

class StoneTab : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        Asked().clear();
        s_Yes = nullptr;
        game::VornStoneInventory::ResetForTests();
        rows->AddItem(kStoneItem, 1, 1, kStoneSellingPrice);
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(
            game::Text::kRowClass, "<Texts><Text Text_ID=\"ui_item_select_empty_caution\" Text_Content=\"Pay {0} "
                                   "gold?\" Text_Content_en=\"Pay {0} gold?\"/></Texts>")));
        game::CardScreenServices& s = game::CardScreens();
        s.sendRequest = [](KestoEngine::Object*, int32_t reply, game::NetMessage* m) {
            auto* equip = brask::Cast<game::CS_Item_Equip>(m);
            Asked().push_back("send " + std::to_string(reply) + " " + std::to_string(equip->item_sid) + " " +
                              std::to_string(equip->slot) + " " + std::to_string(equip->card_sid));
        };
        s.stopReceiving = [](KestoEngine::Object*, int32_t reply) {
            Asked().push_back("stop " + std::to_string(reply));
        };
        s.openShortageGoldNotice = [](const char* title, const char* text) {
            Asked().push_back(std::string("gold ") + title + " " + text);
        };
        s.openYesNoWithText = [](System::Action* yes, const char* title, brask::String* text, const char* yesKey,
                                 const char* noKey, bool callOnClose) {
            s_Yes = yes;
            Asked().push_back(std::string("yes/no ") + title + " | " + text->ToUTF8() + " | " + yesKey + " " + noKey +
                              (callOnClose ? " on close" : ""));
        };
        // The slots' touch boxes answer whether the slots react.
        testsupport::RuntimeBoxMaker maker;
        cardlisttest::GiveButtonsColliders(maker);
        popup = content::cardtree::CardInfoPopupTree(maker, NewObject("Boxes"));
        popup->Awake();
        enchant = popup->m_VornEnchantPopup.Get();
        enchant->Awake();
    }
    void TearDown() override
    {
        game::ResetNeighbourScreensForTests();
        game::LobbyScreen::set_Instance(nullptr);
        game::VornStoneInventory::ResetForTests();
        CardListWorld::TearDown();
    }
    // A player row of value `value` (maximum level ten times it) whose stone slots have the
    // elements given after its own (fire).
    game::Character* StoneRow(int32_t id, int32_t value, std::vector<eChElement> slots)
    {
        game::Character* row = Row(id, eChElement::fire, 0, value);
        using Setter = void (*)(game::Character*, eChElement);
        const Setter setters[] = {[](game::Character* r, eChElement e) { r->set_Ch_Suelectric_Element1(e); },
                                  [](game::Character* r, eChElement e) { r->set_Ch_Suelectric_Element2(e); },
                                  [](game::Character* r, eChElement e) { r->set_Ch_Suelectric_Element3(e); },
                                  [](game::Character* r, eChElement e) { r->set_Ch_Suelectric_Element4(e); }};
        for (size_t i = 0; i < slots.size() && i < std::size(setters); ++i)
            setters[i](row, slots[i]);
        return row;
    }
    // A card of the row with stones of kStoneItem in the slots given (stone handle 900 + slot).
    InvenCard* StoneCard(int64_t handle, int32_t id, std::vector<int> filled, bool held = true)
    {
        auto* handles = InvenCard::HandleArray::New(5);
        for (int slot : filled)
        {
            game::VornStoneInventory::get_Instance()->AddVornStone(
                game::VornStone::New(900 + slot, kStoneItem, 1, false));
            (*handles)[static_cast<uintptr_t>(slot)] = 900 + slot;
        }
        InvenCard* card = InvenCard::New(handle, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, handles, 0, 0, 0, false);
        if (held)
            game::PlayerState::Instance().inventory.AddCard(card);
        return card;
    }
    void ShowStones(InvenCard* card)
    {
        popup->Open(card, false, true, nullptr, false, false, true, false, true);
        popup->OnActivateVornStone(true);
    }
    VornStoneSlotBehaviour* Slot(int i) { return popup->m_VornStoneSlotList->get_Item(i); }
    bool Reacts(int i) { return Slot(i)->get_gameObject()->GetComponent<KestoEngine::Collider>()->get_enabled(); }
    std::string Caption(int i)
    {
        return Text(Slot(i)
                        ->m_EquipBtnObj->get_transform()
                        ->Find(brask::String::New("EquipBtnLabel"))
                        ->get_gameObject()
                        ->GetComponent<zunda::UILabel>());
    }

    CardInfoPopup* popup = nullptr;
    game::VSEnchantPopupUI* enchant = nullptr;
};

// Per slot: its element, whether its lock shows, whether its equip button shows.
struct SlotLook
{
    eChElement element;
    bool lock;
    bool equip;
};

TEST_F(StoneTab, TheSlotsFollowTheElementsTheExtraSlotOpensAtLevel60AndASpecialCardHoldsNone)
{
    constexpr auto N = eChElement::nothing;
    constexpr auto M = eChElement::MAX;
    struct Case
    {
        const char* name;
        int32_t value;
        bool special;
        std::vector<int> filled;
        SlotLook looks[5];
    };
    const Case cases[] = {
        {"maximum level 50: the extra slot stays locked",
         5,
         false,
         {},
         {{eChElement::electric, false, true},
          {eChElement::wind, false, true},
          {N, false, false},
          {N, false, false},
          {M, true, false}}},
        {"maximum level 60 opens it",
         6,
         false,
         {},
         {{eChElement::electric, false, true},
          {eChElement::wind, false, true},
          {N, false, false},
          {N, false, false},
          {M, false, true}}},
        {"a stone kept in the closed extra slot shows no lock",
         5,
         false,
         {0, 4},
         {{eChElement::electric, false, false},
          {eChElement::wind, false, true},
          {N, false, false},
          {N, false, false},
          {M, false, false}}},
        {"a special card's slots have no elements",
         6,
         true,
         {},
         {{N, false, false}, {N, false, false}, {N, false, false}, {N, false, false}, {N, false, false}}},
    };
    int32_t id = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::Character* row = StoneRow(++id, c.value, {eChElement::electric, eChElement::wind});
        if (c.special)
            row->set_Ch_Sorttype(static_cast<int32_t>(game::eChSortType::SPECIAL_CARD));
        ShowStones(StoneCard(id, id, c.filled));
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(Slot(i)->get_Element(), c.looks[i].element);
            EXPECT_EQ(Slot(i)->LockShown(), c.looks[i].lock);
            EXPECT_EQ(Slot(i)->GetEquipBtnState(), c.looks[i].equip);
        }
    }
    // A special card's slot ignores its tap; so does the locked extra slot.
    Slot(0)->OnClickSlot();
    StoneRow(200, 5, {eChElement::electric});
    ShowStones(StoneCard(200, 200, {}));
    StoneManage manage;
    game::VornStoneScreen::set_Instance(&manage);
    Slot(4)->OnClickSlot();
    EXPECT_TRUE(manage.Calls().empty());
    EXPECT_FALSE(enchant->IsShown());
    // An elemental empty slot's tap reaches the detail: the management screen opens for it.
    Slot(0)->OnClickSlot();
    EXPECT_EQ(manage.Calls(), std::vector<std::string>{"Open false 200 0 false false"});
}

TEST_F(StoneTab, AFilledSlotsFirstTapOpensTheEnchantPopupItsSecondAsksForTheFee)
{
    StoneRow(101, 6, {eChElement::electric, eChElement::wind, eChElement::light});
    InvenCard* card = StoneCard(77, 101, {0, 2});
    ShowStones(card);
    StoneManage manage;
    manage.shown = true;
    game::VornStoneScreen::set_Instance(&manage);
    Asked().clear();

    Slot(2)->OnClickSlot();
    EXPECT_FALSE(manage.shown) << "the management screen over the detail closes first";
    // The slot's stone, on the left, for that slot, enchanting allowed.
    EXPECT_TRUE(enchant->IsShown());
    ASSERT_NE(enchant->m_StoneInfo, nullptr);
    EXPECT_EQ(enchant->m_StoneInfo->get_ID(), 901);
    EXPECT_EQ(enchant->m_SlotIdx, 2);
    EXPECT_EQ(enchant->m_CardInfo.Get(), card);
    EXPECT_TRUE(enchant->m_CanEnchant);
    EXPECT_TRUE(Slot(2)->GetEquipBtnState());
    EXPECT_EQ(Caption(2), "ui_item_select_bt_empty");
    EXPECT_TRUE(Asked().empty()) << "nothing is asked yet";

    // Another filled slot takes the remove button over; the first one's goes.
    Slot(0)->OnClickSlot();
    EXPECT_TRUE(Slot(0)->GetEquipBtnState());
    EXPECT_FALSE(Slot(2)->GetEquipBtnState());

    // The second tap asks, with the fee (ten times the selling price, with separators).
    Slot(0)->OnClickSlot();
    EXPECT_EQ(Asked(), std::vector<std::string>{"yes/no ui_item_select_empty_check | Pay 1,500 gold? | "
                                                "ui_item_select_bt_empty ui_ch_button_cancel"});
    Asked().clear();
    ASSERT_NE(s_Yes.Get(), nullptr);
    s_Yes->Invoke();
    EXPECT_EQ(Asked(), std::vector<std::string>{"send 313 0 0 77"});

    // Not enough gold: the notice, and the stone stays.
    Asked().clear();
    brask::Ref<game::SC_Item_Equip> reply = game::SC_Item_Equip::New();
    reply->result = 4;
    popup->OnRecv_SC_Item_Equip(reply.Get());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"stop 313", "gold ui_item_none_gold ui_item_none_gold_enc_caution"}));
    EXPECT_EQ(card->GetVornStone(0)->get_Handle(), 900);
    EXPECT_EQ(Slot(0)->get_StoneInfo()->get_Handle(), 900);

    // The enchant popup's refresh redraws the slots and keeps the remove button; its close hides it.
    enchant->RefreshTop(-1);
    EXPECT_TRUE(Slot(0)->GetEquipBtnState());
    enchant->Close(false, false);
    EXPECT_FALSE(enchant->IsShown());
    EXPECT_FALSE(Slot(0)->GetEquipBtnState());
    // Its replace action opens the management screen for the slot.
    Slot(0)->OnClickSlot();
    manage.Calls().clear();
    brask::Ref<System::Action>(enchant->m_OnReplaceFunc)->Invoke();
    EXPECT_EQ(manage.Calls(), std::vector<std::string>{"Open false 77 0 false false"});
    // A removal that went through closes the popup with its close action.
    reply->result = 0;
    popup->OnRecv_SC_Item_Equip(reply.Get());
    EXPECT_FALSE(enchant->IsShown());
    EXPECT_FALSE(Slot(0)->GetEquipBtnState());
}

// A card may name a stone the stone list does not hold (no item row): its removal is asked for
// free rather than failing on the missing row.
TEST_F(StoneTab, AStoneWithoutItsItemRowIsRemovedForNoFee)
{
    StoneRow(101, 6, {eChElement::electric});
    auto* handles = InvenCard::HandleArray::New(5);
    (*handles)[0] = 950;
    InvenCard* card = InvenCard::New(77, 101, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, handles, 0, 0, 0, false);
    game::PlayerState::Instance().inventory.AddCard(card);
    ShowStones(card);
    Asked().clear();
    Slot(0)->OnClickSlot();
    Slot(0)->OnClickSlot();
    EXPECT_EQ(Asked(), std::vector<std::string>{"yes/no ui_item_select_empty_check | Pay 0 gold? | "
                                                "ui_item_select_bt_empty ui_ch_button_cancel"});
}

TEST_F(StoneTab, AnEmptySlotClosesTheEnchantPopupAndOpensTheManagementScreenForIt)
{
    StoneRow(101, 6, {eChElement::electric, eChElement::wind});
    InvenCard* card = StoneCard(77, 101, {0});
    ShowStones(card);
    Slot(0)->OnClickSlot();
    ASSERT_TRUE(enchant->IsShown());
    // Without a management screen nothing opens, but the enchant popup goes.
    Slot(1)->OnClickSlot();
    EXPECT_FALSE(enchant->IsShown());
    EXPECT_FALSE(Slot(0)->GetEquipBtnState());
    StoneManage manage;
    game::VornStoneScreen::set_Instance(&manage);
    Slot(1)->OnClickSlot();
    EXPECT_EQ(manage.Calls(), std::vector<std::string>{"Open false 77 1 false false"});
}

TEST_F(StoneTab, OnlyTheOwnCardsSlotsReactAndOffersTheSellAndCollectionButtons)
{
    StoneRow(101, 6, {eChElement::electric, eChElement::wind});
    StoneManage manage;
    game::VornStoneScreen::set_Instance(&manage);
    // Another player's card: the stones show, nothing reacts, no buttons.
    ShowStones(StoneCard(0, 101, {0}, false));
    EXPECT_EQ(Slot(0)->get_StoneInfo()->get_ID(), kStoneItem);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(Reacts(i)) << i;
        EXPECT_FALSE(Slot(i)->GetEquipBtnState()) << i;
    }
    EXPECT_FALSE(Shown(popup->m_VornOptBtns.Get()));

    ShowStones(StoneCard(5, 101, {}));
    EXPECT_TRUE(Reacts(0));
    EXPECT_TRUE(Shown(popup->m_VornOptBtns.Get()));
    popup->OnClickSellStone();
    EXPECT_EQ(manage.Calls(), std::vector<std::string>{"Open true none none false false"});
    // Without a management screen the buttons stay hidden.
    game::VornStoneScreen::set_Instance(nullptr);
    popup->RenderVornStone();
    EXPECT_FALSE(Shown(popup->m_VornOptBtns.Get()));

    // The collection button closes the detail and the lobby opens the collection book.
    Lobby lobby;
    game::LobbyScreen::set_Instance(&lobby);
    popup->OnClickCollectionStone();
    EXPECT_FALSE(Shown(popup->get_gameObject()));
    ASSERT_FALSE(Asked().empty());
    EXPECT_EQ(Asked().back(), "lobby ShowCollection") << "the book opens (not ShowCollection(false), which hides it)";
}

TEST_F(StoneTab, TheSlotsAreDrawnWhenTheTabShowsAndAfterTheServerChangedTheCard)
{
    StoneRow(101, 6, {eChElement::electric});
    InvenCard* card = StoneCard(77, 101, {});
    popup->Open(card, false, true, nullptr, false, false, true, false, true);
    popup->OnActivateStats(true);
    popup->RefreshVornStone(true);
    EXPECT_EQ(Slot(0)->get_Element(), eChElement::nothing) << "the hidden page is not drawn";
    popup->OnActivateVornStone(true);
    EXPECT_EQ(Slot(0)->get_Element(), eChElement::electric);
    EXPECT_EQ(Slot(4)->get_Element(), eChElement::MAX) << "a card that holds stones";
    EXPECT_FALSE(Slot(4)->LockShown()) << "the extra slot is open";
    EXPECT_FALSE(Slot(0)->get_StoneInfo());

    // The card update puts a stone in slot 0; the open detail draws it.
    game::VornStoneInventory::get_Instance()->AddVornStone(game::VornStone::New(900, kStoneItem, 1, false));
    auto* handles = InvenCard::HandleArray::New(5);
    (*handles)[0] = 900;
    card->set_VornStoneHandles(handles);
    game::CardInfoScreen::get_Instance()->RefreshVornStone(true);
    ASSERT_NE(Slot(0)->get_StoneInfo(), nullptr);
    EXPECT_EQ(Slot(0)->get_StoneInfo()->get_Handle(), 900);

    // The explanation panel shows and hides.
    popup->OnClickVornStoneInfoBtn();
    EXPECT_TRUE(Shown(popup->m_VornStoneInfoPopupObj.Get()));
    popup->OnClickVornStoneInfoPopup();
    EXPECT_FALSE(Shown(popup->m_VornStoneInfoPopupObj.Get()));
}

TEST_F(StoneTab, AUsableSlotsListButtonOpensTheCardStonePopupForThatSlot)
{
    // Value 6: the maximum level 60 opens the extra slot; slots 0 and 1 have elements.
    StoneRow(101, 6, {eChElement::electric, eChElement::wind});
    game::CardScreens().openStonePopup = [](KestoEngine::ZedaDurerurod* stones, KestoEngine::ZedaDurerurod* slot,
                                            InvenCard* card) {
        auto* caller = brask::Cast<VornStoneSlotBehaviour>(slot);
        Asked().push_back(std::string("open ") +
                          (brask::Cast<game::VornStonePopup>(stones) != nullptr ? "popup" : "none") + " slot " +
                          std::to_string(caller->get_SlotIdx()) + " card " + std::to_string(card->get_Handle()));
    };
    game::VornStonePopupAnswers().refresh = [] { Asked().push_back("refresh"); };
    auto listBtn = [this](int i) {
        return brask::Ref<KestoEngine::GameObject>(
            Slot(i)->get_transform()->Find(brask::String::New("ListBtn"))->get_gameObject());
    };
    auto shownButtons = [&] {
        std::string shown;
        for (int i = 0; i < 5; ++i)
            shown += Shown(listBtn(i).Get()) ? "1" : "0";
        return shown;
    };
    ShowStones(StoneCard(0, 101, {1}, false));
    EXPECT_EQ(shownButtons(), "00000") << "another player's card offers none";
    ShowStones(StoneCard(5, 101, {1}));
    EXPECT_EQ(shownButtons(), "11001") << "the element slots and the open extra slot";

    // A first tap on the filled slot shows its remove button and the enchant popup; the list
    // button takes their place with the card stone popup.
    popup->OnClickVornStoneSlot(1);
    ASSERT_TRUE(enchant->IsShown());
    Asked().clear();
    popup->OnClickVornStoneListBtn(listBtn(1).Get());
    EXPECT_EQ(Asked(), std::vector<std::string>{"open popup slot 1 card 5"});
    EXPECT_FALSE(Slot(1)->GetEquipBtnState());
    EXPECT_FALSE(enchant->IsShown());
    // A slot without element is refused, even when its button is touched.
    Asked().clear();
    popup->OnClickVornStoneListBtn(listBtn(2).Get());
    EXPECT_TRUE(Asked().empty());

    // A card update redraws the slots and refreshes an open card stone popup.
    popup->RefreshVornStone(true);
    popup->RefreshVornStone(false);
    EXPECT_EQ(Asked(), std::vector<std::string>{"refresh"});
    game::CardScreens().openStonePopup = nullptr;
    game::VornStonePopupAnswers() = {};
}
} // namespace cardtabs_stones
