#pragma once
// The transfer market screen as the "transfer_market" level holds it, generic over the maker
// (scene build or runtime objects): "TransferMarketPanel" (hidden until its first answer) with
//   - the top part sliding in from above: the two tabs (one radio group), the season box's info
//     button and the way back;
//   - the normal market's contents: its season bar and time left, and the refresh button with its
//     three free-refresh icons, its recharge countdown and the find and crystal marks;
//   - the event market's contents: its season bar, time left and currency icon, and the notice
//     that no event is open;
//   - the grid of six slots sliding in from below, each a friend-list row with one child per slot
//     state (costs and buttons), one per hold state (hold and release buttons, the hold's bar),
//     and the stone block.
#include <algorithm>
#include <string>

#include "game/lobby/FriendListPanel.h" // MenuFriendListItem
#include "game/shop/TransferMarketPanel.h"
#include "game/shop/TransferMarketRefresh.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/ShopSubMenuTree.h" // TapTo, ComeOut
#include "tools/content/StoneViewTree.h"
#include "tools/content/TransferMarketMenuTree.h" // ButtonOnPicture
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UISlider.h"

namespace content::marketpanel
{
constexpr int kSlotCount = 6;
constexpr float kSlotGapX = 180.0f;
constexpr float kTopY = 250.0f;
constexpr float kTopAwayY = 700.0f;
constexpr float kSlotsY = -40.0f;
constexpr float kSlotsAwayY = -700.0f;
constexpr float kStoneSize = 70.0f;
constexpr int kStoneDepth = 6;

// A season bar "name" at (x, y) over its fill, and its time label beside it.
constexpr float kSeasonBarWidth = 160.0f;
constexpr float kRefreshMarkSize = 20.0f;
constexpr float kSeasonBarHeight = 10.0f;
template <class Maker>
zunda::UISlider* SeasonBar(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                           zunda::UILabel*& label)
{
    typename Maker::Node bar = m.Object(name, parent, true);
    m.Position(bar, x, y);
    // The fill a thin bar growing from the bar's left end towards its label.
    typename Maker::Node fill = m.Object("Foreground", bar, true);
    m.Position(fill, -kSeasonBarWidth / 2.0f, 0);
    zunda::UISprite* strip = m.Sprite(fill, "Fill", 0, 0);
    strip->mPivot = zunda::UIWidget::Pivot::Left;
    strip->get_transform()->set_localScale(KestoEngine::Vector3(kSeasonBarWidth, kSeasonBarHeight, 1.0f));
    auto* slider = m.template Behaviour<zunda::UISlider>(bar);
    slider->foreground = m.TransformOf(fill);
    label = m.Label(parent, (std::string(name) + "Label").c_str(), x + 220.0f, y);
    return slider;
}

template <class Maker> typename Maker::Node Caption(Maker& m, typename Maker::Node parent, const char* text, float y)
{
    m.Label(parent, "Caption", 0.0f, y)->mText = brask::String::New(text);
    return parent;
}

// A tab "name" at x of the radio group under `group`.
constexpr float kTabMarkWidth = 64.0f;
constexpr float kTabMarkHeight = 6.0f;
template <class Maker>
zunda::UICheckbox* Tab(Maker& m, typename Maker::Node group, const char* name, float x, const char* caption)
{
    typename Maker::Node node = m.Object(name, group, true);
    m.Button(node, x, 0);
    auto* tab = m.template Behaviour<zunda::UICheckbox>(node);
    // The chosen tab's mark: a thin bar under its caption.
    tab->checkSprite = m.Sprite(node, "Checkmark", 0, -36);
    tab->checkSprite->get_transform()->set_localScale(KestoEngine::Vector3(kTabMarkWidth, kTabMarkHeight, 1.0f));
    tab->radioButtonRoot = m.TransformOf(group);
    tab->startsChecked = false;
    tab->mChecked = false;
    tab->optionCanBeNone = true;
    // The tab's picture as wide as its caption needs.
    zunda::UISprite* bg = m.Sprite(node, "Bg", 0, 0);
    bg->mColor = KestoEngine::Color(0.2f, 0.3f, 0.5f, 1.0f);
    const float width = std::max(shopmenu::kTapPictureSize, shopmenu::CaptionWidth(caption));
    bg->get_transform()->set_localScale(KestoEngine::Vector3(width, shopmenu::kTapPictureSize, 1.0f));
    typename Maker::Node front = m.Object("Caption", node, true);
    m.InFront(front, 1.0f);
    m.Label(front, "Label", 0, 0)->mText = brask::String::New(caption);
    return tab;
}

// One slot under the grid: its taps go to the slot itself.
template <class Maker> game::MenuFriendListItem* SlotTree(Maker& m, typename Maker::Node grid, int index)
{
    typename Maker::Node node = m.Object(("Slot" + std::to_string(index)).c_str(), grid, false);
    m.Position(node, kSlotGapX * static_cast<float>(index), 0);
    auto* slot = m.template Behaviour<game::MenuFriendListItem>(node);
    m.Sprite(node, "Bg", 0, 0)->mColor = KestoEngine::Color(0.16f, 0.2f, 0.3f, 1.0f);
    slot->m_PlayerInfoObj = m.Handle(m.Object("PlayerInfo", node, false));
    slot->m_PvpObj = m.Handle(m.Object("Pvp", node, false));
    typename Maker::Node stone = m.Object("StoneInfo", node, false);
    m.Position(stone, 0, 60);
    slot->m_StoneInfoObj = m.Handle(stone);
    slot->m_StoneItem = stoneview::StoneViewTree(m, m.Object("Stone", stone, true), kStoneSize, kStoneDepth);
    slot->m_OnHoldHidingObjs = game::MenuFriendListItem::ObjectList::New();

    typename Maker::Node info = m.Object("AdditionalInfo", node, true);
    m.Position(info, 0, -70);
    slot->m_AdditionalInfoObj = m.Handle(info);
    // "Locked" stands over the slot's picture, not on it.
    typename Maker::Node lock = Caption(m, m.Object("LOCK", info, false), "Locked", 122.0f);
    slot->m_OpenCostLabel = m.Label(lock, "OpenCost", 0, 30);
    typename Maker::Node open = shopmenu::TapTo(m, lock, node, "BtnOpenSlot", "OnClickOpenSlotBtn", 0, -20, "+");
    slot->m_OpenSlotBtn = marketmenu::ButtonOnPicture(m, open);
    Caption(m, m.Object("EMPTY", info, false), "Empty", 60.0f);
    typename Maker::Node available = m.Object("AVAILABLE", info, false);
    slot->m_BuyCostLabel = m.Label(available, "BuyCost", 0, 30);
    typename Maker::Node buy = shopmenu::TapTo(m, available, node, "BtnBuy", "OnClickBuyBtn", 0, -20, "Buy");
    slot->m_OnHoldHidingObjs->Add(m.Handle(buy));
    // On two lines: the slot is narrower than the words on one.
    Caption(m, m.Object("EMPTY_EVENT", info, false), "Sold\nout", 60.0f);
    typename Maker::Node event = m.Object("AVAILABLE_EVENT", info, false);
    slot->m_EventBuyCostLabel = m.Label(event, "EventBuyCost", 20, 30);
    slot->m_EventBossPointIcon = m.Sprite(event, "BossPointIcon", -40, 30);
    slot->m_EventRemainCntLabel = m.Label(event, "EventRemainCnt", 0, 60);
    shopmenu::TapTo(m, event, node, "BtnEventBuy", "OnClickEventBuyBtn", 0, -20, "Buy");

    typename Maker::Node hold = m.Object("HoldInfo", node, true);
    m.Position(hold, 0, -150);
    slot->m_HoldInfoObj = m.Handle(hold);
    shopmenu::TapTo(m, m.Object("HOLDABLE", hold, false), node, "BtnHold", "OnClickHoldBtn", 0, 0, "Hold");
    typename Maker::Node holding = m.Object("HOLDING", hold, false);
    shopmenu::TapTo(m, holding, node, "BtnUnHold", "OnClickUnHoldBtn", 0, 0, "Release");
    zunda::UILabel* holdLabel = nullptr;
    slot->m_NormalSliderTime = SeasonBar(m, holding, "HoldTime", -60.0f, 40.0f, holdLabel);
    slot->m_NormalSliderTimeLabel = holdLabel;
    m.Object("EMPTY", hold, false);
    return slot;
}

template <class Maker> game::TransferMarketPanel* TransferMarketPanelTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("TransferMarketPanel", parent, false);
    auto* panel = m.template Behaviour<game::TransferMarketPanel>(node);

    brask::Ref<game::SimpleComeOutBehaviour> part;
    typename Maker::Node top = shopmenu::ComeOut(m, node, "Top", kTopY, kTopAwayY, part);
    panel->m_ComeOutObjList->Add(part);
    typename Maker::Node tabs = m.Object("Tabs", top, true);
    m.Position(tabs, -300, 0);
    panel->m_NormalScoutRadioBtn = Tab(m, tabs, "TabNormal", -90, "GP scout");
    panel->m_EventScoutRadioBtn = Tab(m, tabs, "TabEvent", 90, "Event scout");
    shopmenu::TapTo(m, top, node, "BtnInfo", "OnClickInfoBtn", 380, 0, "?");
    shopmenu::TapTo(m, top, node, "BtnBack", "AppBackButtonClick", 500, 0, "X");

    typename Maker::Node normal = m.Object("NormalContents", top, false);
    panel->m_NormalCntsObj = m.Handle(normal);
    zunda::UILabel* label = nullptr;
    panel->m_NormalSliderTime = SeasonBar(m, normal, "SeasonBar", -60, -70, label);
    panel->m_NormalSliderTimeLabel = label;
    typename Maker::Node refreshNode = m.Object("Refresh", normal, true);
    m.Position(refreshNode, 420, -70);
    auto* refresh = m.template Behaviour<game::TransferMarketRefresh>(refreshNode);
    refresh->m_CntIconObjList = game::TransferMarketRefresh::ObjectList::New();
    for (int i = 0; i < game::TransferMarketRefresh::RefreshFreeMaxCnt; ++i)
    {
        typename Maker::Node icon = m.Object(("Cnt" + std::to_string(i)).c_str(), refreshNode, false);
        // The free refreshes left: small marks in a row over the button, clear of the time label.
        m.Sprite(icon, "Icon", -30.0f + 30.0f * static_cast<float>(i), 44.0f)
            ->get_transform()
            ->set_localScale(KestoEngine::Vector3(kRefreshMarkSize, kRefreshMarkSize, 1.0f));
        refresh->m_CntIconObjList->Add(m.Handle(icon));
    }
    refresh->m_TimeLabel = m.Label(refreshNode, "TimeLabel", 0, -40);
    typename Maker::Node button = shopmenu::TapTo(m, refreshNode, node, "BtnRefresh", "OnClickRefreshBtn", 0, 0);
    refresh->m_RefreshBtn = m.Handle(button);
    typename Maker::Node find = m.Object("Find", button, false);
    m.InFront(find, 1.0f);
    m.Label(find, "Label", 0, 0)->mText = brask::String::New("Refresh");
    refresh->m_FindObj = m.Handle(find);
    typename Maker::Node cash = m.Object("Cash", button, false);
    m.InFront(cash, 1.0f);
    m.Label(cash, "Label", 0, 0)->mText = brask::String::New("Refresh (crystals)");
    refresh->m_CashObj = m.Handle(cash);
    panel->m_TransferMarketRefresh = refresh;

    typename Maker::Node event = m.Object("EventContents", top, false);
    panel->m_EventCntsObj = m.Handle(event);
    panel->m_EventSliderTime = SeasonBar(m, event, "EventSeasonBar", -60, -70, label);
    panel->m_EventSliderTimeLabel = label;
    panel->m_BossPointIcon = m.Sprite(event, "BossPointIcon", 420, -70);
    typename Maker::Node off = m.Object("SeasonOff", node, false);
    Caption(m, off, "No event is open", 0.0f);
    panel->m_SeasonOffObj = m.Handle(off);

    typename Maker::Node slots = shopmenu::ComeOut(m, node, "Slots", kSlotsY, kSlotsAwayY, part);
    panel->m_ComeOutObjList->Add(part);
    typename Maker::Node gridNode = m.Object("Grid", slots, true);
    m.Position(gridNode, -kSlotGapX * (kSlotCount - 1) * 0.5f, 0);
    auto* grid = m.template Behaviour<zunda::UIGrid>(gridNode);
    grid->cellWidth = kSlotGapX;
    grid->cellHeight = 0;
    panel->m_Grid = grid;
    panel->m_PlayerListItems = game::TransferMarketPanel::SlotArray::New(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i)
        (*panel->m_PlayerListItems)[static_cast<size_t>(i)] = SlotTree(m, gridNode, i);
    return panel;
}
} // namespace content::marketpanel
