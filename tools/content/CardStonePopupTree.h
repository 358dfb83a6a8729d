#pragma once
// The card stone popup (VornStonePopup) as the card detail holds it, on a node of its own (hidden)
// over a backdrop: on the left the slot's copy "Slot" (background "Bg" and stone view "Stone"; it
// has no owner, so touches on it do nothing), the empty slot's title "SlotTitle", the exp gauges
// "ExpMain" and "ExpPlus", the name "SlotName", three skill lines "SlotSkill0".. (each with its
// "Label") and the evolution button "EvolutionBtn"; the close button "CloseBtn"; on the right the
// list page "List" with the sort category button "SortCategoryBtn" ("Label", "Stars"), the sort
// direction button "SortTypeBtn" (its picture "Icon"), the count line "Count", eight entries named
// "0".."7" (a stone view each, a tap passing the entry), the page buttons "PrevBtn" and "NextBtn"
// with the page line "Page", and the sort option list "SortOptions" (hidden: "1" element and "2"
// grade, each with "OnCtrls" and "Label", and "CloseBtn"); the action panel "Addition" (hidden: its
// title, the picked stone's view, name and skill lines, the sale price line and button, the enchant
// button and its notice line, the change button with its "Label" and the close button); and, in
// front of it all, the screen cover "ScreenCover" that a touch on it ends the enchant result with;
// and the hidden gold display "GetGoldGpDisplay".
// Generic over the maker (scene build or runtime objects).
#include <string>

#include "game/stones/VornStonePopup.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "tools/content/CardListTree.h"          // MessageButton, FrontPanel
#include "tools/content/StoneEnchantPopupTree.h" // CaptionButton
#include "tools/content/StoneViewTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content::cardstonepopup
{
// The whole screen: the card detail does not show around it.
constexpr float kWidth = 1136.0f;
constexpr float kHeight = 640.0f;
// The pictures stand over the backdrop (the makers' depth 10).
constexpr int kOverBackdrop = 12;
constexpr float kSlotX = -330.0f;
constexpr float kSlotSize = 112.0f;
constexpr float kListX = 160.0f;
constexpr float kEntrySize = 90.0f;
constexpr float kEntryStep = 120.0f;
constexpr int kEntryColumns = 4;
constexpr int kEntries = 8;
constexpr int kSkillLines = 3;
constexpr float kSkillLineStep = 36.0f;
constexpr float kCoverZ = -30.0f;

// Skill lines under `parent` from (x, y) down, each a node with its "Label".
template <class Maker>
game::VornStonePopup::ObjectList* SkillLines(Maker& m, typename Maker::Node parent, const char* prefix, float x,
                                             float y)
{
    auto* lines = game::VornStonePopup::ObjectList::New();
    for (int i = 0; i < kSkillLines; ++i)
    {
        typename Maker::Node line = m.Object((prefix + std::to_string(i)).c_str(), parent, false);
        m.Position(line, x, y - kSkillLineStep * static_cast<float>(i));
        m.Label(line, "Label", 0.0f, 0.0f);
        lines->Add(m.Handle(line));
    }
    return lines;
}

// The slot's side: its copy, title, gauges, name, skills and evolution button.
template <class Maker>
void SlotSide(Maker& m, typename Maker::Node node, KestoEngine::GameObject* self, game::VornStonePopup* popup)
{
    typename Maker::Node slot = m.Object("Slot", node, true);
    m.Position(slot, kSlotX, 150.0f);
    auto* copy = m.template Behaviour<game::VornStoneSlotBehaviour>(slot);
    copy->m_Bg = stoneview::Picture(m, slot, "Bg", kSlotSize, kOverBackdrop);
    copy->m_Stone = stoneview::StoneViewTree(m, m.Object("Stone", slot, true), kSlotSize * 0.7f, kOverBackdrop + 2);
    popup->m_EquipedVornStoneSlot = copy;
    zunda::UILabel* title = m.template LabelOf<game::UIStaticLabel>(node, "SlotTitle", kSlotX, 70.0f);
    title->mText = brask::String::New("<@ui_item_select_equip_info>");
    popup->m_SlotTitleLabel = title;
    popup->m_SlotExpMainGauge = m.Sprite(node, "ExpMain", kSlotX, 50.0f);
    popup->m_SlotExpMainGauge->get_transform()->set_localScale(KestoEngine::Vector3(200.0f, 8.0f, 1.0f));
    typename Maker::Node plus = m.Object("ExpPlus", node, false);
    popup->m_SlotExpPlusGauge = m.Sprite(plus, "Bar", kSlotX, 50.0f);
    popup->m_SlotNameLabel = m.Label(node, "SlotName", kSlotX, 20.0f);
    popup->m_SlotSkillObjList = SkillLines(m, node, "SlotSkill", kSlotX, -20.0f);
    typename Maker::Node evolve = m.Object("EvolutionBtnAt", node, false);
    stoneenchant::CaptionButton(m, evolve, self, "EvolutionBtn", "OnClickEvolutionBtn", kSlotX, -200.0f,
                                "<@ui_item_main_bt_evol>");
    popup->m_EvolutionBtnObj = m.Handle(evolve);
}

// The list page: the sort buttons, the count, the entries, the page buttons and the sort options.
template <class Maker>
void ListPage(Maker& m, typename Maker::Node node, KestoEngine::GameObject* self, game::VornStonePopup* popup)
{
    typename Maker::Node list = m.Object("List", node, true);
    m.Position(list, kListX, 0.0f);
    popup->m_VornStoneListObj = m.Handle(list);
    typename Maker::Node category =
        cardtree::MessageButton(m, list, self, "SortCategoryBtn", "OnClickSortCategoryBtn", -200.0f, 200.0f);
    m.Label(category, "Label", 0.0f, 0.0f);
    // The grade key shows stars in place of its caption.
    stoneview::Picture(m, m.Object("Stars", category, false), "Icon", 24.0f, kOverBackdrop)->mSpriteName =
        brask::String::New("star");
    popup->m_SortCategoryBtn = m.template Behaviour<zunda::UIButton>(category);
    typename Maker::Node type =
        cardtree::MessageButton(m, list, self, "SortTypeBtn", "OnClickSortTypeBtn", -60.0f, 200.0f);
    popup->m_SortTypeBtnHighLowIcon = stoneview::Picture(m, type, "Icon", 32.0f, kOverBackdrop);
    popup->m_StoneCntLabel = m.Label(list, "Count", 150.0f, 200.0f);
    popup->m_StoneContentList = game::VornStonePopup::StoneViewList::New();
    for (int i = 0; i < kEntries; ++i)
    {
        const float x = kEntryStep * (static_cast<float>(i % kEntryColumns) - 1.5f);
        const float y = 90.0f - kEntryStep * static_cast<float>(i / kEntryColumns);
        typename Maker::Node entry =
            cardtree::MessageButton(m, list, self, std::to_string(i).c_str(), "OnClickStoneListContent", x, y);
        popup->m_StoneContentList->Add(stoneview::StoneViewTree(m, entry, kEntrySize, kOverBackdrop));
    }
    popup->m_PrevBtn = stoneenchant::CaptionButton(m, list, self, "PrevBtn", "OnClickPrevBtn", -150.0f, -180.0f, "<");
    popup->m_NextBtn = stoneenchant::CaptionButton(m, list, self, "NextBtn", "OnClickNextBtn", 150.0f, -180.0f, ">");
    popup->m_PageLabel = m.Label(list, "Page", 0.0f, -180.0f);

    typename Maker::Node options = m.Object("SortOptions", list, false);
    cardtree::FrontPanel(m, options, stoneenchant::kSubPopupZ);
    m.Backdrop(options, 220.0f, 200.0f);
    popup->m_SortOptionListObj = m.Handle(options);
    const char* const captions[] = {"<@ui_vstone_sort_element>", "<@ui_vstone_sort_grade>"};
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node option = cardtree::MessageButton(m, options, self, std::to_string(i + 1).c_str(),
                                                              "OnClickSortOptionBtn", 0.0f, 50.0f - 60.0f * i);
        stoneview::Picture(m, m.Object("OnCtrls", option, false), "Mark", 16.0f, kOverBackdrop + 10);
        m.template LabelOf<game::UIStaticLabel>(option, "Label", 0.0f, 0.0f)->mText = brask::String::New(captions[i]);
    }
    stoneenchant::CaptionButton(m, options, self, "CloseBtn", "OnClickSortOptionCloseBtn", 0.0f, -75.0f,
                                "<@ms_ui_close>");
}

// The action panel for a stone picked from the list.
template <class Maker>
void ActionPanel(Maker& m, typename Maker::Node node, KestoEngine::GameObject* self, game::VornStonePopup* popup)
{
    typename Maker::Node panel = m.Object("Addition", node, false);
    m.Position(panel, kListX, 0.0f);
    popup->m_AdditionPopupObj = m.Handle(panel);
    popup->m_AdditionPopupTitleLabel = m.Label(panel, "Title", 0.0f, 200.0f);
    typename Maker::Node stone = m.Object("Stone", panel, true);
    m.Position(stone, -200.0f, 100.0f);
    popup->m_SelectedStone = stoneview::StoneViewTree(m, stone, kEntrySize, kOverBackdrop);
    popup->m_SelectedStoneNameLabel = m.Label(panel, "Name", 40.0f, 120.0f);
    popup->m_SelectedStoneSkillObjList = SkillLines(m, panel, "Skill", 40.0f, 80.0f);
    popup->m_SellPriceLabel = m.Label(panel, "SellPrice", -200.0f, -60.0f);
    stoneenchant::CaptionButton(m, panel, self, "SellBtn", "OnClickAddPopupSellBtn", -200.0f, -120.0f,
                                "<@ui_vstone_sell>");
    popup->m_EnchantNoticeLabel = m.Label(panel, "EnchantNotice", 0.0f, -60.0f);
    popup->m_EnchantBtn = stoneenchant::CaptionButton(m, panel, self, "EnchantBtn", "OnClickAddPopupEnchantBtn", 0.0f,
                                                      -120.0f, "<@ui_item_select_bt_enchant>");
    popup->m_ChangeBtn = stoneenchant::CaptionButton(m, panel, self, "ChangeBtn", "OnClickAddPopupChangeBtn", 200.0f,
                                                     -120.0f, "<@ui_item_select_bt_equip>");
    stoneenchant::CaptionButton(m, panel, self, "CloseBtn", "OnClickAddPopupCloseBtn", 0.0f, -200.0f,
                                "<@ui_management_select_back>");
}

// The popup on `node`.
template <class Maker> game::VornStonePopup* CardStonePopupTree(Maker& m, typename Maker::Node node)
{
    m.Backdrop(node, kWidth, kHeight);
    KestoEngine::GameObject* self = m.Handle(node);
    auto* popup = m.template Behaviour<game::VornStonePopup>(node);
    SlotSide(m, node, self, popup);
    stoneenchant::CaptionButton(m, node, self, "CloseBtn", "OnClickCloseBtn", 430.0f, 240.0f, "<@ms_ui_close>");
    ListPage(m, node, self, popup);
    ActionPanel(m, node, self, popup);
    popup->m_GetGoldGpDisplay = cardtree::GoldGpDisplayTree(m, node);
    typename Maker::Node cover = m.Object("ScreenCover", node, false);
    m.Button(cover, 0.0f, 0.0f);
    m.TransformOf(cover)->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kCoverZ));
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(cover);
    tap->target = self;
    tap->functionName = brask::String::New("OnClickScreenCover");
    popup->m_ScreenCoverBtnObj = m.Handle(cover);
    return popup;
}
} // namespace content::cardstonepopup
