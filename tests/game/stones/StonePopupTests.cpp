// The card stone popup on live widgets: the sorted and paged stone list, the sort buttons and
// options, the action panel's texts and buttons for each kind of slot, the requests its boxes send
// (sell, enchant, equip, evolution) and the refusals, the slot's evolution button, the stone-list
// reply reaching the open popup, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStonePopup.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/stones/StoneViewsWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stonepopup_tests
{
using game::VornStone;
using game::VornStonePopup;
using KestoEngine::GameObject;
using testsupport::LabelText;

constexpr int kPageSize = 3;
constexpr int64_t kCardHandle = 77;

std::vector<std::string>& Sent()
{
    static std::vector<std::string> sent;
    return sent;
}

// A request as "<command> <fields>".
bool Record(game::NetMessage* m, bool)
{
    using game::MSG_COMMAND;
    std::string line;
    switch (m->msgBase.msg)
    {
        case MSG_COMMAND::CS_ITEM_LIST: line = "list"; break;
        case MSG_COMMAND::CS_ITEM_SELL:
            line = "sell " + std::to_string(static_cast<game::CS_Item_Sell*>(m)->sell_item_sid[0]);
            break;
        case MSG_COMMAND::CS_ITEM_ENCHANT:
            line = "enchant " + std::to_string(static_cast<game::CS_Item_Enchant*>(m)->item_sid);
            break;
        case MSG_COMMAND::CS_ITEM_EQUIP:
        {
            auto* e = static_cast<game::CS_Item_Equip*>(m);
            line = "equip " + std::to_string(e->item_sid) + " " + std::to_string(e->slot) + " " +
                   std::to_string(e->card_sid);
            break;
        }
        case MSG_COMMAND::CS_ITEM_EVOL:
        {
            auto* e = static_cast<game::CS_Item_Evol*>(m);
            line = "evol " + std::to_string(e->slot) + " " + std::to_string(e->card_sid);
            break;
        }
        default: line = "other"; break;
    }
    Sent().push_back(line);
    return true;
}

// Stones: 910 fire grade 3 rune 4 (price 300); 911 fire grade 1 rune 5; 912 wind grade 5 rune 6;
// 913 darkness grade 2 rune 4 unique; 914 fire grade 1 rune 7 with skills 77 and 78.
void SetRows()
{
    game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="910" It_na_id="st_a" It_Value="3" It_rare="2" It_Element="fire" It_Icon_word="4" It_Selling_Price="300"/>
<Item It_ID="911" It_na_id="st_b" It_Value="1" It_rare="1" It_Element="fire" It_Icon_word="5" It_Selling_Price="100"/>
<Item It_ID="912" It_na_id="st_c" It_Value="5" It_rare="1" It_Element="wind" It_Icon_word="6" It_Selling_Price="500"/>
<Item It_ID="913" It_na_id="st_d" It_Value="2" It_rare="3" It_Element="darkness" It_Icon_word="4" It_Selling_Price="200"/>
<Item It_ID="914" It_na_id="st_e" It_Value="1" It_rare="1" It_Element="fire" It_Icon_word="7" It_Skill_id1="77"
  It_Skill_id2="78"/>
</I>)")));
    game::TableHolders::SetSkills(game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S>
<Skill Sk_ID="77" Sk_de_id="sk_77"/><Skill Sk_ID="78" Sk_de_id="sk_78"/></S>)")));
    game::TableHolders::SetEnchants(game::KeyRows<game::Enchant>(game::ReadXmlRows(game::Enchant::kRowClass, R"(<E>
<Enchant Sp_Rank="1" Sp_Cost_Gold="100"/><Enchant Sp_Rank="5" Sp_Cost_Gold="500"/></E>)")));
}

class StonePopup : public stonestest::StoneViewsWorld
{
protected:
    void SetUp() override
    {
        StoneViewsWorld::SetUp();
        // The buttons' enabled state lives on their colliders.
        static const bool physics = [] {
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            return true;
        }();
        (void)physics;
        VornStonePopup::ResetForTests();
        game::VornStoneInventory::ResetForTests();
        Sent().clear();
        game::ServerLink::Install([] { return true; }, Record);
        SetRows();
        boxes = testsupport::NewMsgBoxManager(maker);
        root = NewObject("VornStonePopup");
        root->SetActive(false);
        popup = root->AddComponent<VornStonePopup>();
        popup->m_SlotTitleLabel = Label("SlotTitle", root);
        popup->m_SlotNameLabel = Label("SlotName", root);
        popup->m_SlotExpPlusGauge = NewObject("Plus", root)->AddComponent<zunda::UISprite>();
        popup->m_SlotSkillObjList = VornStonePopup::ObjectList::New();
        popup->m_SelectedStoneSkillObjList = VornStonePopup::ObjectList::New();
        for (int i = 0; i < 2; ++i)
        {
            popup->m_SlotSkillObjList->Add(SkillLine(("SlotSkill" + std::to_string(i)).c_str()));
            popup->m_SelectedStoneSkillObjList->Add(SkillLine(("ChosenSkill" + std::to_string(i)).c_str()));
        }
        popup->m_EvolutionBtnObj = NewObject("EvolutionBtn", root);
        GameObject* category = NewObject("SortCategoryBtn", root);
        popup->m_SortCategoryBtn = category->AddComponent<zunda::UIButton>();
        Label("Label", category);
        NewObject("Stars", category);
        popup->m_SortTypeBtnHighLowIcon = NewObject("SortType", root)->AddComponent<zunda::UISprite>();
        popup->m_SortOptionListObj = NewObject("SortOptions", root);
        for (const char* name : {"1", "2", "CloseBtn"})
        {
            GameObject* option = NewObject(name, popup->m_SortOptionListObj.Get());
            NewObject("OnCtrls", option);
            Label("Label", option);
        }
        popup->m_SortOptionListObj->SetActive(false);
        popup->m_VornStoneListObj = NewObject("List", root);
        popup->m_StoneContentList = VornStonePopup::StoneViewList::New();
        for (int i = 0; i < kPageSize; ++i)
            popup->m_StoneContentList->Add(View(std::to_string(i).c_str(), popup->m_VornStoneListObj.Get()));
        popup->m_StoneCntLabel = Label("Count", root);
        popup->m_PageLabel = Label("Page", root);
        popup->m_PrevBtn = Button("Prev", root);
        popup->m_NextBtn = Button("Next", root);
        GameObject* panel = NewObject("Addition", root);
        popup->m_AdditionPopupObj = panel;
        popup->m_AdditionPopupTitleLabel = Label("Title", panel);
        popup->m_SellPriceLabel = Label("Sell", panel);
        popup->m_SelectedStone = View("Chosen", panel);
        popup->m_SelectedStoneNameLabel = Label("ChosenName", panel);
        popup->m_EnchantNoticeLabel = Label("EncNotice", panel);
        popup->m_EnchantBtn = Button("EnchantBtn", panel);
        popup->m_ChangeBtn = Button("ChangeBtn", panel);
        GameObject* change = popup->m_ChangeBtn->get_gameObject();
        Label("Label", change);
        panel->SetActive(false);
        popup->m_ScreenCoverBtnObj = NewObject("Cover", root);
        popup->m_ScreenCoverBtnObj->SetActive(false);
        GameObject* slotObj = NewObject("Slot", root);
        popup->m_EquipedVornStoneSlot = slotObj->AddComponent<game::VornStoneSlotBehaviour>();

        caller = NewObject("CardSlot")->AddComponent<game::VornStoneSlotBehaviour>();
        card = game::InvenCard::New(kCardHandle, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        card->m_VornStoneList = game::InvenCard::StoneList::New();
        for (int i = 0; i < 5; ++i)
            card->m_VornStoneList->Add(nullptr);
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::VornStonePopupAnswers() = {};
        VornStonePopup::ResetForTests();
        game::VornStoneInventory::ResetForTests();
        game::MsgBoxManager::ResetForTests();
        StoneViewsWorld::TearDown();
    }

    zunda::UILabel* Label(const char* name, GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    zunda::UIButton* Button(const char* name, GameObject* parent)
    {
        GameObject* obj = NewObject(name, parent);
        obj->AddComponent<KestoEngine::BoxCollider>();
        return obj->AddComponent<zunda::UIButton>();
    }
    GameObject* SkillLine(const char* name)
    {
        GameObject* line = NewObject(name, root);
        Label("Label", line);
        return line;
    }
    // The player's stone with that handle and item.
    VornStone* Own(int64_t handle, int32_t id, int32_t level = 1)
    {
        VornStone* stone = VornStone::New(handle, id, level, false);
        game::VornStoneInventory::get_Instance()->AddVornStone(stone);
        return stone;
    }
    void LoadInventory(const std::vector<std::pair<int64_t, int32_t>>& stones)
    {
        for (const auto& [handle, id] : stones)
            Own(handle, id);
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
    }
    // The card's slot `slot` of element `element`, holding `stone` (or empty), then the popup opened
    // on it.
    void OpenOn(game::eChElement element, VornStone* stone, uint8_t slot = 1)
    {
        card->m_VornStoneList->set_Item(slot, stone);
        caller->SetData(element, stone, slot, true, true);
        popup->Open(caller, card);
    }
    // The handles the page shows, "-" for an empty entry.
    std::string Page()
    {
        std::string out;
        for (int i = 0; i < popup->m_StoneContentList->get_Count(); ++i)
        {
            VornStone* stone = popup->m_StoneContentList->get_Item(i)->get_StoneInfo();
            out += (out.empty() ? "" : " ") + (stone != nullptr ? std::to_string(stone->get_Handle()) : "-");
        }
        return out;
    }
    // The handles of the whole sorted list.
    std::string Sorted()
    {
        std::string out;
        for (int i = 0; i < popup->m_CachedStoneList->get_Count(); ++i)
            out += (out.empty() ? "" : " ") + std::to_string(popup->m_CachedStoneList->get_Item(i)->get_Handle());
        return out;
    }
    void Pick(int entry)
    {
        popup->OnClickStoneListContent(popup->m_StoneContentList->get_Item(entry)->get_gameObject());
    }
    // Picks the entry that shows the stone with that handle.
    void PickHandle(int64_t handle)
    {
        for (int i = 0; i < popup->m_StoneContentList->get_Count(); ++i)
            if (VornStone* s = popup->m_StoneContentList->get_Item(i)->get_StoneInfo();
                s != nullptr && s->get_Handle() == handle)
                return Pick(i);
        ADD_FAILURE() << "no entry shows " << handle;
    }
    static bool Shown(GameObject* obj) { return obj->get_activeSelf(); }
    static bool Enabled(zunda::UIButton* button) { return button->get_isEnabled(); }
    game::MsgBoxYNBehaviour* YesNo() { return boxes->MsgBoxYN.Get(); }
    game::MsgBoxYNBehaviour* Notice() { return boxes->MsgBoxNotice.Get(); }

    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = nullptr;
    GameObject* root = nullptr;
    VornStonePopup* popup = nullptr;
    game::VornStoneSlotBehaviour* caller = nullptr;
    brask::Ref<game::InvenCard> card;
};

TEST_F(StonePopup, SortsByElementThenGradeAndBySlotElementFirst)
{
    // Handles: 1 = 910 fire g3, 2 = 911 fire g1, 3 = 912 wind g5, 4 = 913 darkness g2, 5 = 914 fire g1.
    LoadInventory({{1, 910}, {2, 911}, {3, 912}, {4, 913}, {5, 914}});
    struct Case
    {
        game::eChElement slot;
        bool flipType;
        bool byRarity;
        const char* sorted;
    };
    const Case cases[] = {
        // Slot's element first, then element number high to low, then grade, then item id high.
        {game::eChElement::fire, false, false, "1 5 2 4 3"},
        {game::eChElement::wind, false, false, "3 4 1 5 2"},
        // Low: the slot's element stays first, the rest reverses, item ids stay high first.
        {game::eChElement::wind, true, false, "3 5 2 1 4"},
        // By grade: high grade first, equal grades by item id high first.
        {game::eChElement::fire, false, true, "3 1 4 5 2"},
        {game::eChElement::fire, true, true, "5 2 4 1 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sorted);
        OpenOn(c.slot, nullptr);
        if (c.byRarity)
            popup->OnClickSortOptionBtn(
                popup->m_SortOptionListObj->get_transform()->Find(brask::String::New("2"))->get_gameObject());
        if (c.flipType)
            popup->OnClickSortTypeBtn();
        EXPECT_EQ(Sorted(), c.sorted);
        root->SetActive(false);
        // The next opening starts from the popup's current sort: put it back.
        popup->m_SortCategory = static_cast<int32_t>(VornStonePopup::SortCategory::ELEMENT);
        popup->m_SortType = static_cast<int32_t>(VornStonePopup::SortType::HIGH);
    }
}

TEST_F(StonePopup, CompareOrdersLargerFirstForHigh)
{
    EXPECT_EQ(VornStonePopup::Compare(3, 3, 1), 0);
    EXPECT_EQ(VornStonePopup::Compare(2, 3, 1), 1);
    EXPECT_EQ(VornStonePopup::Compare(3, 2, 1), -1);
    EXPECT_EQ(VornStonePopup::Compare(2, 3, -1), -1);
}

TEST_F(StonePopup, PagesClampAndSetTheirButtons)
{
    LoadInventory({{1, 910}, {2, 911}, {3, 912}, {4, 913}, {5, 914}});
    OpenOn(game::eChElement::fire, nullptr);
    EXPECT_TRUE(Shown(popup->m_VornStoneListObj.Get()));
    EXPECT_EQ(LabelText(popup->m_StoneCntLabel.Get()), "[ADFE00]5[-] / 100");
    EXPECT_EQ(Page(), "1 5 2");
    EXPECT_EQ(LabelText(popup->m_PageLabel.Get()), "1 / 2");
    EXPECT_FALSE(Enabled(popup->m_PrevBtn.Get()));
    EXPECT_TRUE(Enabled(popup->m_NextBtn.Get()));
    popup->OnClickNextBtn();
    EXPECT_EQ(Page(), "4 3 -");
    EXPECT_EQ(LabelText(popup->m_PageLabel.Get()), "2 / 2");
    EXPECT_TRUE(Enabled(popup->m_PrevBtn.Get()));
    EXPECT_FALSE(Enabled(popup->m_NextBtn.Get()));
    popup->OnClickNextBtn(); // past the end stays on the last page
    EXPECT_EQ(LabelText(popup->m_PageLabel.Get()), "2 / 2");
    popup->SetPage(-4);
    EXPECT_EQ(Page(), "1 5 2");
    // An empty entry does nothing.
    popup->OnClickNextBtn();
    Pick(2);
    EXPECT_FALSE(Shown(popup->m_AdditionPopupObj.Get()));
}

TEST_F(StonePopup, NoStonesIsOneEmptyPage)
{
    LoadInventory({});
    OpenOn(game::eChElement::fire, nullptr);
    EXPECT_EQ(Page(), "- - -");
    EXPECT_EQ(LabelText(popup->m_PageLabel.Get()), "1 / 1");
    EXPECT_FALSE(Enabled(popup->m_PrevBtn.Get()));
    EXPECT_FALSE(Enabled(popup->m_NextBtn.Get()));
}

TEST_F(StonePopup, SortButtonsShowTheCategoryAndDirection)
{
    LoadInventory({{1, 910}});
    OpenOn(game::eChElement::fire, nullptr);
    GameObject* category = popup->m_SortCategoryBtn->get_gameObject();
    auto categoryLabel = [&] {
        return LabelText(category->get_transform()
                             ->Find(brask::String::New("Label"))
                             ->get_gameObject()
                             ->GetComponent<zunda::UILabel>());
    };
    auto stars = [&] { return Shown(category->get_transform()->Find(brask::String::New("Stars"))->get_gameObject()); };
    EXPECT_EQ(categoryLabel(), "ui_ch_array_attribute");
    EXPECT_FALSE(stars());
    EXPECT_EQ(popup->m_SortTypeBtnHighLowIcon->get_spriteName()->ToUTF8(), "thumb_listBox_alignUp");
    popup->OnClickSortTypeBtn();
    EXPECT_EQ(popup->m_SortTypeBtnHighLowIcon->get_spriteName()->ToUTF8(), "thumb_listBox_alignDown");

    popup->OnClickSortCategoryBtn();
    KestoEngine::Transform* options = popup->m_SortOptionListObj->get_transform();
    EXPECT_TRUE(Shown(popup->m_SortOptionListObj.Get()));
    auto onCtrls = [&](const char* option) {
        return Shown(options->Find(brask::String::New(option))->Find(brask::String::New("OnCtrls"))->get_gameObject());
    };
    auto tint = [&](const char* option) {
        return options->Find(brask::String::New(option))
            ->Find(brask::String::New("Label"))
            ->get_gameObject()
            ->GetComponent<zunda::UILabel>()
            ->get_color();
    };
    EXPECT_TRUE(onCtrls("1"));
    EXPECT_FALSE(onCtrls("2"));
    EXPECT_NEAR(tint("1").g, 210 / 255.0f, 1e-4);
    EXPECT_NEAR(tint("1").r, 78 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(tint("2").r, 1.0f);
    EXPECT_FLOAT_EQ(tint("2").g, 1.0f);

    popup->OnClickSortOptionBtn(options->Find(brask::String::New("2"))->get_gameObject());
    EXPECT_FALSE(Shown(popup->m_SortOptionListObj.Get()));
    EXPECT_EQ(categoryLabel(), "");
    EXPECT_TRUE(stars());
    popup->OnClickSortCategoryBtn();
    EXPECT_TRUE(onCtrls("2"));
    EXPECT_FALSE(onCtrls("1"));
}

TEST_F(StonePopup, ActionPanelByKindOfSlot)
{
    struct Case
    {
        bool filled;
        game::eChElement slotElement;
        const char* title;
        bool enchant;
        const char* changeCaption;
        bool change;
        const char* notice;
    };
    const Case cases[] = {
        {false, game::eChElement::fire, "ui_item_select_equip", false, "ui_item_select_bt_equip", true, ""},
        {false, game::eChElement::wind, "ui_item_select_equip_nope", false, "ui_item_select_bt_equip", false, ""},
        {true, game::eChElement::fire, "ui_item_select_enchg", true, "ui_n_button_change", true,
         "ui_item_select_enc_info"},
        {true, game::eChElement::wind, "ui_item_select_enchg_nope", true, "ui_n_button_change", false,
         "ui_item_select_enc_info"},
    };
    LoadInventory({{1, 910}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        VornStone* worn = c.filled ? VornStone::New(0, 911, 3, false) : nullptr;
        OpenOn(c.slotElement, worn);
        PickHandle(1);
        EXPECT_FALSE(Shown(popup->m_VornStoneListObj.Get()));
        EXPECT_TRUE(Shown(popup->m_AdditionPopupObj.Get()));
        EXPECT_EQ(LabelText(popup->m_AdditionPopupTitleLabel.Get()), c.title);
        EXPECT_EQ(LabelText(popup->m_SellPriceLabel.Get()), "ui_item_select_sell_info");
        EXPECT_EQ(popup->m_SelectedStone->get_StoneInfo()->get_Handle(), 1);
        EXPECT_EQ(LabelText(popup->m_SelectedStoneNameLabel.Get()), "[FFFFFF][-]st_a");
        EXPECT_EQ(Enabled(popup->m_EnchantBtn.Get()), c.enchant);
        EXPECT_EQ(Enabled(popup->m_ChangeBtn.Get()), c.change);
        EXPECT_EQ(LabelText(popup->m_ChangeBtn->get_transform()
                                ->Find(brask::String::New("Label"))
                                ->get_gameObject()
                                ->GetComponent<zunda::UILabel>()),
                  c.changeCaption);
        EXPECT_EQ(LabelText(popup->m_EnchantNoticeLabel.Get()), c.notice);
        popup->OnClickAddPopupCloseBtn();
        EXPECT_FALSE(Shown(popup->m_AdditionPopupObj.Get()));
        EXPECT_TRUE(Shown(popup->m_VornStoneListObj.Get()));
        root->SetActive(false);
    }
}

TEST_F(StonePopup, BoxesSendTheirRequests)
{
    LoadInventory({{1, 910}, {2, 911}});
    VornStone* worn = VornStone::New(50, 914, 3, false);
    struct Case
    {
        const char* name;
        void (VornStonePopup::*click)();
        const char* title;
        const char* yes;
        const char* sent;
    };
    const Case cases[] = {
        {"sell", &VornStonePopup::OnClickAddPopupSellBtn, "ui_ch_menu_sell", "ui_ch_menu_sell", "sell 1"},
        {"enchant", &VornStonePopup::OnClickAddPopupEnchantBtn, "ui_item_select_enc_check", "ui_item_select_bt_enchant",
         "enchant 50"},
        {"change", &VornStonePopup::OnClickAddPopupChangeBtn, "ui_item_select_change_check", "ui_n_button_change",
         "equip 1 1 77"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sent().clear();
        OpenOn(game::eChElement::fire, worn);
        PickHandle(1);
        (popup->*c.click)();
        ASSERT_TRUE(YesNo()->get_gameObject()->get_activeSelf());
        EXPECT_EQ(testsupport::TitleText(YesNo()), c.title);
        EXPECT_EQ(LabelText(YesNo()->m_YBtnLabel.Get()), c.yes);
        YesNo()->OnClickYesBtn();
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], c.sent);
        EXPECT_FALSE(Shown(popup->m_AdditionPopupObj.Get()));
        root->SetActive(false);
    }
    // The enchant keeps the slot's stone as it was before the request.
    ASSERT_NE(popup->m_PerformStone, nullptr);
    EXPECT_EQ(popup->m_PerformStone->get_Lv(), 3);
    EXPECT_NE(popup->m_PerformStone.Get(), worn);
}

TEST_F(StonePopup, EquipIntoEmptySlotAndRefusals)
{
    LoadInventory({{1, 910}, {4, 913}});
    // An empty slot: the equip box.
    OpenOn(game::eChElement::fire, nullptr, 2);
    PickHandle(1);
    popup->OnClickAddPopupChangeBtn();
    EXPECT_EQ(testsupport::TitleText(YesNo()), "ui_item_select_bt_equip");
    EXPECT_EQ(testsupport::DescText(YesNo()), "ui_item_select_equip_caution");
    YesNo()->OnClickYesBtn();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "equip 1 2 77");
    root->SetActive(false);

    // Another slot of the card wears a stone with the same rune: refused with a notice.
    struct Case
    {
        int64_t handle;
        const char* text;
    };
    card->m_VornStoneList->set_Item(0, VornStone::New(0, 910, 1, false)); // rune 4
    for (const Case& c : {Case{1, "ui_main_equip_nope"}, Case{4, "ui_main_equip_nope_unique"}})
    {
        SCOPED_TRACE(c.text);
        Sent().clear();
        OpenOn(game::eChElement::fire, nullptr, 2);
        PickHandle(c.handle);
        popup->OnClickAddPopupChangeBtn();
        EXPECT_TRUE(Notice()->get_gameObject()->get_activeSelf());
        EXPECT_EQ(testsupport::TitleText(Notice()), "ui_item_select_equip_nope");
        EXPECT_EQ(testsupport::DescText(Notice()), c.text);
        EXPECT_TRUE(Sent().empty());
        Notice()->get_gameObject()->SetActive(false);
        root->SetActive(false);
    }
}

TEST_F(StonePopup, EnchantOfTopLevelStoneIsRefused)
{
    LoadInventory({{1, 910}});
    OpenOn(game::eChElement::fire, VornStone::New(0, 911, VornStone::MaxLv, false));
    PickHandle(1);
    popup->OnClickAddPopupEnchantBtn();
    EXPECT_TRUE(Notice()->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::TitleText(Notice()), "ui_main_enc_nope");
    EXPECT_EQ(testsupport::DescText(Notice()), "ui_main_enc_nope_info");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StonePopup, SlotRenderingAndEvolution)
{
    LoadInventory({});
    struct Case
    {
        int32_t id;
        int32_t level;
        bool title;
        bool evolution;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, true, false, "ui_item_main_empty"},
        {914, 3, false, false, "[FFFFFF]+2 [-]st_e"},
        {914, VornStone::MaxLv, false, true, "[FFFFFF]+15 [-]st_e"},
        {912, VornStone::MaxLv, false, true, "[FFFFFF]+15 [-]st_c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VornStone* stone = c.id != 0 ? VornStone::New(0, c.id, c.level, false) : nullptr;
        OpenOn(game::eChElement::fire, stone);
        EXPECT_EQ(Shown(popup->m_SlotTitleLabel->get_gameObject()), c.title);
        EXPECT_EQ(Shown(popup->m_EvolutionBtnObj.Get()), c.evolution);
        EXPECT_EQ(LabelText(popup->m_SlotNameLabel.Get()), c.name);
        EXPECT_EQ(popup->m_EquipedVornStoneSlot->get_StoneInfo(), stone);
        const bool skills = c.id == 914;
        EXPECT_EQ(Shown(popup->m_SlotSkillObjList->get_Item(0).Get()), skills);
        EXPECT_EQ(Shown(popup->m_SlotSkillObjList->get_Item(1).Get()), skills);
        root->SetActive(false);
    }
    // The evolution box names its price and sends the slot and card.
    popup->m_EvolutionBtnObj->SetActive(false);
    OpenOn(game::eChElement::fire, VornStone::New(0, 912, VornStone::MaxLv, false), 3);
    popup->OnClickEvolutionBtn();
    EXPECT_EQ(testsupport::TitleText(YesNo()), "ui_item_select_evol_check");
    EXPECT_EQ(LabelText(YesNo()->m_YBtnLabel.Get()), "ui_item_main_bt_evol");
    YesNo()->OnClickYesBtn();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "evol 3 77");
}

TEST_F(StonePopup, UnloadedInventoryAsksForTheListAndTheReplyReachesTheOpenPopup)
{
    Own(1, 910);
    OpenOn(game::eChElement::fire, nullptr);
    EXPECT_FALSE(Shown(popup->m_VornStoneListObj.Get()));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "list");
    EXPECT_EQ(VornStonePopup::get_Instance(), popup);
    // The list reply's screen call, as the connection carries it out.
    game::VornStoneInventory::get_Instance()->set_IsInit(true);
    ASSERT_NE(game::VornStonePopupAnswers().list, nullptr);
    game::VornStonePopupAnswers().list();
    EXPECT_TRUE(Shown(popup->m_VornStoneListObj.Get()));
    EXPECT_EQ(Page(), "1 - -");
    // Closed, the popup is no longer reached.
    root->SetActive(false);
    EXPECT_EQ(VornStonePopup::get_Instance(), nullptr);
    game::VornStonePopupAnswers().list();
}

TEST_F(StonePopup, EnchantResultCoversTheScreenUntilSkipped)
{
    LoadInventory({{1, 910}});
    VornStone* worn = VornStone::New(0, 914, 3, false);
    OpenOn(game::eChElement::fire, worn);
    popup->m_PerformStone = VornStone::New(worn);
    worn->set_Lv(5); // the enchant's reply raised the slot's stone two levels
    popup->OnRecvEnchant();
    EXPECT_TRUE(Shown(popup->m_ScreenCoverBtnObj.Get()));
    EXPECT_TRUE(popup->IsCanSkipEnchantResultPerform);
    EXPECT_EQ(Page(), "1 - -") << "the list is refreshed";
    popup->OnClickScreenCover();
    EXPECT_FALSE(Shown(popup->m_ScreenCoverBtnObj.Get()));
    EXPECT_FALSE(popup->IsCanSkipEnchantResultPerform);
    EXPECT_EQ(LabelText(popup->m_SlotNameLabel.Get()), "[FFFFFF]+4 [-]st_e");
    // A touch when no skipping is allowed does nothing.
    popup->m_ScreenCoverBtnObj->SetActive(true);
    popup->OnClickScreenCover();
    EXPECT_TRUE(Shown(popup->m_ScreenCoverBtnObj.Get()));
}

TEST_F(StonePopup, EnchantResultPassesEndByThemselves)
{
    LoadInventory({{1, 910}});
    VornStone* worn = VornStone::New(0, 914, 3, false);
    OpenOn(game::eChElement::fire, worn);
    popup->m_PerformStone = VornStone::New(worn);
    worn->set_Lv(5);
    popup->OnRecvEnchant();
    // The first pass ends with the risen level shown, and a second pass follows.
    for (int frame = 0; frame < 40; ++frame)
        TweenFrame(0.02);
    EXPECT_TRUE(Shown(popup->m_ScreenCoverBtnObj.Get()));
    EXPECT_EQ(LabelText(popup->m_SlotNameLabel.Get()), "[FFFFFF]+4 [-]st_e");
    for (int frame = 0; frame < 110 && Shown(popup->m_ScreenCoverBtnObj.Get()); ++frame)
        TweenFrame(0.02);
    EXPECT_FALSE(Shown(popup->m_ScreenCoverBtnObj.Get()));
    EXPECT_FALSE(popup->IsCanSkipEnchantResultPerform);
    EXPECT_EQ(LabelText(popup->m_SlotNameLabel.Get()), "[FFFFFF]+4 [-]st_e");
}

TEST_F(StonePopup, BackKeyClosesOptionsThenPanelThenPopup)
{
    LoadInventory({{1, 910}});
    OpenOn(game::eChElement::fire, nullptr);
    popup->OnClickSortCategoryBtn();
    PickHandle(1);
    popup->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->m_SortOptionListObj.Get()));
    EXPECT_TRUE(Shown(popup->m_AdditionPopupObj.Get()));
    popup->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->m_AdditionPopupObj.Get()));
    EXPECT_TRUE(Shown(popup->m_VornStoneListObj.Get()));
    EXPECT_TRUE(Shown(root));
    popup->AppBackButtonClick();
    EXPECT_FALSE(Shown(root));
}

TEST_F(StonePopup, TheConnectionReachesTheOpenPopupsOwnEnchantAndRefresh)
{
    LoadInventory({{1, 910}});
    VornStone* worn = VornStone::New(50, 914, 3, false);
    OpenOn(game::eChElement::fire, worn);
    const game::CardStonePopupAnswers& answers = game::VornStonePopupAnswers();
    ASSERT_NE(answers.awaitedEnchant, nullptr);
    EXPECT_EQ(answers.awaitedEnchant(), nullptr) << "no enchant sent yet";
    PickHandle(1);
    popup->OnClickAddPopupEnchantBtn();
    YesNo()->OnClickYesBtn();
    EXPECT_EQ(answers.awaitedEnchant(), worn) << "the slot's stone awaits its result";
    // A result the connection answered with a box of its own is not played, and no longer awaited.
    answers.enchant(false);
    EXPECT_FALSE(Shown(popup->m_ScreenCoverBtnObj.Get()));
    EXPECT_EQ(answers.awaitedEnchant(), nullptr);
    PickHandle(1);
    popup->OnClickAddPopupEnchantBtn();
    YesNo()->OnClickYesBtn();
    worn->set_Lv(4);
    answers.enchant(true);
    EXPECT_TRUE(Shown(popup->m_ScreenCoverBtnObj.Get())) << "the result plays";
    EXPECT_EQ(answers.awaitedEnchant(), nullptr);
    popup->OnClickScreenCover();

    // The card update put another stone into the slot: the refresh shows it and the list again.
    VornStone* other = Own(2, 911, 2);
    card->m_VornStoneList->set_Item(1, other);
    caller->SetData(game::eChElement::fire, other, 1, true, true);
    answers.refresh();
    EXPECT_EQ(LabelText(popup->m_SlotNameLabel.Get()), "[FFFFFF]+1 [-]st_b");
    EXPECT_EQ(Sorted(), "1 2");
    // Closed, nothing reaches it and nothing is awaited.
    root->SetActive(false);
    EXPECT_EQ(answers.awaitedEnchant(), nullptr);
    answers.refresh();
    answers.enchant(true);
    EXPECT_FALSE(Shown(popup->m_ScreenCoverBtnObj.Get()));
}
} // namespace stonepopup_tests
