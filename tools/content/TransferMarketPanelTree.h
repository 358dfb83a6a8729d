#pragma once
// The transfer market screen as the "transfer_market" level holds it, generic over the maker
// (scene build or runtime objects): "TransferMarketPanel" (hidden until its first answer) with
//   - the top part sliding in from above: the two tabs (one radio group), the season box's info
//     button and the way back;
//   - the normal market's contents: its season bar and time left, and the refresh button with its
//     three free-refresh icons beside it, its recharge countdown under it and the find and crystal
//     captions;
//   - the event market's contents: its season bar, time left and currency icon, and the notice
//     that no event is open;
//   - the grid of six slots sliding in from below, each a friend-list row on its plate with its
//     card (portrait in its frame, level, name and rarity stars), one child per slot state (costs
//     with their currency's icon, and buttons), one per hold state (hold and release buttons, the
//     hold's bar), and the stone block.
#include <algorithm>
#include <string>

#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/lobby/FriendListPanel.h" // MenuFriendListItem
#include "game/shop/TransferMarketPanel.h"
#include "game/shop/TransferMarketRefresh.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ShopSubMenuTree.h" // TapTo, ComeOut
#include "tools/content/StoneViewTree.h"
#include "tools/content/TransferMarketMenuTree.h" // ButtonOnPicture, SeasonBar, Plate
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UISlider.h"
#include "zunda/UITexture.h"

namespace content::marketpanel
{
constexpr int kSlotCount = 6;
constexpr float kSlotGapX = 180.0f;
constexpr float kTopY = 250.0f;
constexpr float kTopAwayY = 700.0f;
constexpr float kSlotsY = -40.0f;
constexpr float kSlotsAwayY = -700.0f;
constexpr float kStoneSize = 70.0f;
// The event currency's icon left of the event's season bar (centred at -120, 164 wide).
constexpr float kEventIconX = -236.0f;
constexpr int kStoneDepth = 6;

// A season bar "name" at (x, y), and its time label beside it.
constexpr float kRefreshMarkSize = 22.0f;
constexpr float kRefreshWidth = 150.0f;
constexpr float kRefreshMarkGap = 26.0f;
template <class Maker>
zunda::UISlider* SeasonBar(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                           zunda::UILabel*& label)
{
    zunda::UISlider* slider = marketmenu::SeasonBar(m, parent, name, x, y);
    label = m.Label(parent, (std::string(name) + "Label").c_str(), x + 220.0f, y);
    return slider;
}

template <class Maker> typename Maker::Node Caption(Maker& m, typename Maker::Node parent, const char* key, float y)
{
    m.template LabelOf<game::UIStaticLabel>(parent, "Caption", 0.0f, y)->mText =
        brask::String::New(std::string("<@") + key + ">");
    return parent;
}

// A tab "name" at x of the radio group under `group`.
constexpr float kTabMarkHeight = 6.0f;
template <class Maker>
zunda::UICheckbox* Tab(Maker& m, typename Maker::Node group, const char* name, float x, const char* caption)
{
    typename Maker::Node node = m.Object(name, group, true);
    m.Button(node, x, 0);
    auto* tab = m.template Behaviour<zunda::UICheckbox>(node);
    const float width = std::max(shopmenu::kTapPictureSize, shopmenu::CaptionWidth(caption));
    // The chosen tab's mark: a thin bar in the marks' colour under its caption, as wide as the tab;
    // a flat picture, as the maker's sliced plate keeps its rims and stood as tall as a bar.
    tab->checkSprite = m.Sprite(node, "Checkmark", 0, -38);
    tab->checkSprite->mSpriteName = brask::String::New("white");
    tab->checkSprite->mType = zunda::UISprite::Type::Simple;
    tab->checkSprite->get_transform()->set_localScale(KestoEngine::Vector3(width, kTabMarkHeight, 1.0f));
    tab->checkSprite->mColor = marketmenu::kMarkColour;
    tab->radioButtonRoot = m.TransformOf(group);
    tab->startsChecked = false;
    tab->mChecked = false;
    tab->optionCanBeNone = true;
    // The tab's picture as wide as its caption needs.
    zunda::UISprite* bg = m.Sprite(node, "Bg", 0, 0);
    bg->mColor = KestoEngine::Color(0.2f, 0.3f, 0.5f, 1.0f);
    bg->get_transform()->set_localScale(KestoEngine::Vector3(width, shopmenu::kTapPictureSize, 1.0f));
    typename Maker::Node front = m.Object("Caption", node, true);
    m.InFront(front, 1.0f);
    m.template LabelOf<game::UIStaticLabel>(front, "Label", 0, 0)->mText = brask::String::New(caption);
    return tab;
}

// A slot: its plate, and on it the card (or the stone), its cost with the currency's icon and its
// buttons, the hold's button under the buy button, all on the plate.
constexpr float kPlateWidth = 164.0f;
constexpr float kPlateTop = 150.0f;
constexpr float kPlateBottom = -206.0f;
constexpr int kPlateDepth = 1;
// The card: its back and portrait in the element's frame, its level over the frame, its name and
// rarity stars under it.
constexpr float kCardY = 66.0f;
constexpr float kPortraitWidth = 72.0f;
constexpr float kPortraitHeight = 96.0f;
constexpr float kFrameMargin = 4.0f;
constexpr float kLevelY = kPortraitHeight / 2 + kFrameMargin + 14.0f;
constexpr float kNameY = -kPortraitHeight / 2 - kFrameMargin - 14.0f;
constexpr float kStarsY = kNameY - 20.0f;
constexpr int kStarCount = 5;
constexpr float kStarCell = 16.0f;
constexpr float kStarSize = 14.0f;
// The portrait's texture draws in a call of its own, after the frame's and the back's pictures by
// standing a little nearer the camera.
constexpr float kPortraitInFront = -0.25f;
constexpr float kCostIconSize = 28.0f;
const KestoEngine::Color kLevelColour(0.32f, 0.4f, 0.54f, 1.0f);

// The slot's card block "CardInfo" (hidden until the slot shows a card).
template <class Maker> void CardBlock(Maker& m, typename Maker::Node node, game::MenuFriendListItem* slot)
{
    const KestoEngine::Color white(1, 1, 1, 1);
    typename Maker::Node card = m.Object("CardInfo", node, false);
    m.Position(card, 0, kCardY);
    slot->m_CardInfoObj = m.Handle(card);
    slot->m_Frame = marketmenu::Plate(m, card, "Frame", 0, 0, kPortraitWidth + 2 * kFrameMargin,
                                      kPortraitHeight + 2 * kFrameMargin, white, kPlateDepth + 1);
    slot->m_SprCardBg =
        marketmenu::Plate(m, card, "CardBg", 0, 0, kPortraitWidth, kPortraitHeight, white, kPlateDepth + 2);
    // The portrait's holder marks where it stands: the picture is shifted within it by the card's
    // facing.
    typename Maker::Node picture = m.Object("CardImg", m.Object("CardImgAt", card, true), true);
    auto* portrait = m.template Behaviour<zunda::UITexture>(picture);
    KestoEngine::Transform* at = m.Handle(picture)->get_transform();
    at->set_localPosition(KestoEngine::Vector3(0, 0, kPortraitInFront));
    at->set_localScale(KestoEngine::Vector3(kPortraitWidth, kPortraitHeight, 1.0f));
    portrait->mDepth = kPlateDepth + 3;
    slot->m_CardImgTexture = portrait;
    // "Lv" and the level over the frame, on the element's coloured plate.
    typename Maker::Node level = m.Object("Level", card, true);
    m.Position(level, 0, kLevelY);
    slot->m_LvTitleSpr = marketmenu::Plate(m, level, "LvTitle", 0, 0, 84, 24, kLevelColour, kPlateDepth + 1);
    m.template LabelOf<game::UIStaticLabel>(level, "LvCaption", -16, 0)->mText = brask::String::New("<@ui_market_lv>");
    slot->m_CurLvLabel = m.Label(level, "Lv", 18, 0);
    slot->m_CardNameLabel = m.Label(card, "CardName", 0, kNameY);
    typename Maker::Node stars = m.Object("RarityStar", card, true);
    m.Position(stars, 0, kStarsY);
    auto* starGrid = m.template Behaviour<zunda::UIGrid>(stars);
    starGrid->cellWidth = kStarCell;
    slot->m_RarityStarObj = m.Handle(stars);
    for (int i = 0; i < kStarCount; ++i)
    {
        typename Maker::Node star = m.Object(std::to_string(i).c_str(), stars, false);
        m.Position(star, kStarCell * static_cast<float>(i), 0);
        zunda::UISprite* picture =
            marketmenu::Plate(m, star, "Bg", 0, 0, kStarSize, kStarSize, marketmenu::kMarkColour, 4);
        ShowIcon(picture, kIconStar);
    }
}

// A currency's icon `icon` (null: the game names it) left of a cost label at (0, y) under `parent`.
template <class Maker>
zunda::UISprite* CostIcon(Maker& m, typename Maker::Node parent, const char* name, float y, const char* icon)
{
    zunda::UISprite* sprite = marketmenu::IconInFront(m, parent, name, -44, y, kCostIconSize);
    ShowIcon(sprite, icon);
    return sprite;
}

// One slot under the grid: its taps go to the slot itself.
template <class Maker> game::MenuFriendListItem* SlotTree(Maker& m, typename Maker::Node grid, int index)
{
    typename Maker::Node node = m.Object(("Slot" + std::to_string(index)).c_str(), grid, false);
    m.Position(node, kSlotGapX * static_cast<float>(index), 0);
    auto* slot = m.template Behaviour<game::MenuFriendListItem>(node);
    marketmenu::Plate(m, node, "Bg", 0, (kPlateTop + kPlateBottom) / 2, kPlateWidth, kPlateTop - kPlateBottom,
                      marketmenu::kPlateColour, kPlateDepth);
    slot->m_PlayerInfoObj = m.Handle(m.Object("PlayerInfo", node, false));
    slot->m_PvpObj = m.Handle(m.Object("Pvp", node, false));
    CardBlock(m, node, slot);
    typename Maker::Node stone = m.Object("StoneInfo", node, false);
    m.Position(stone, 0, kCardY);
    slot->m_StoneInfoObj = m.Handle(stone);
    slot->m_StoneItem = stoneview::StoneViewTree(m, m.Object("Stone", stone, true), kStoneSize, kStoneDepth);
    slot->m_OnHoldHidingObjs = game::MenuFriendListItem::ObjectList::New();

    // Each state's costs on one row, its buttons under them.
    constexpr float kCostY = 30.0f;
    constexpr float kButtonY = -20.0f;
    typename Maker::Node info = m.Object("AdditionalInfo", node, true);
    m.Position(info, 0, -70);
    slot->m_AdditionalInfoObj = m.Handle(info);
    // "Locked" stands where a card would, its opening price in crystals under it.
    typename Maker::Node lock = Caption(m, m.Object("LOCK", info, false), "ui_market_locked", kCardY + 70.0f);
    slot->m_OpenCostLabel = m.Label(lock, "OpenCost", 10, kCostY);
    CostIcon(m, lock, "CashIcon", kCostY, kRewardIconCrystal);
    typename Maker::Node open = shopmenu::TapTo(m, lock, node, "BtnOpenSlot", "OnClickOpenSlotBtn", 0, kButtonY);
    slot->m_OpenSlotBtn = marketmenu::ButtonOnPicture(m, open);
    marketmenu::DimmableCaption(m, open, "+");
    Caption(m, m.Object("EMPTY", info, false), "ui_market_empty", kCardY + 70.0f);
    typename Maker::Node available = m.Object("AVAILABLE", info, false);
    slot->m_BuyCostLabel = m.Label(available, "BuyCost", 10, kCostY);
    CostIcon(m, available, "GpIcon", kCostY, kRewardIconGamePoints);
    typename Maker::Node buy =
        shopmenu::TapTo(m, available, node, "BtnBuy", "OnClickBuyBtn", 0, kButtonY, "<@ui_market_buy>");
    slot->m_OnHoldHidingObjs->Add(m.Handle(buy));
    // A sold-out event slot still shows its card: the words stand where its cost would.
    Caption(m, m.Object("EMPTY_EVENT", info, false), "ui_market_sold_out", kCostY);
    typename Maker::Node event = m.Object("AVAILABLE_EVENT", info, false);
    slot->m_EventBuyCostLabel = m.Label(event, "EventBuyCost", 10, kCostY);
    slot->m_EventBossPointIcon = CostIcon(m, event, "BossPointIcon", kCostY, nullptr);
    shopmenu::TapTo(m, event, node, "BtnEventBuy", "OnClickEventBuyBtn", 0, kButtonY, "<@ui_market_buy>");
    // How many the event still sells, under its buy button where a normal slot's hold stands.
    typename Maker::Node remain = m.Object("Remain", event, true);
    m.Position(remain, 0, -80);
    m.template LabelOf<game::UIStaticLabel>(remain, "Caption", -24, 0)->mText = brask::String::New("<@ui_market_left>");
    slot->m_EventRemainCntLabel = m.Label(remain, "EventRemainCnt", 30, 0);

    // The hold button a little under the buy button, their plates apart, both on the slot's plate.
    typename Maker::Node hold = m.Object("HoldInfo", node, true);
    m.Position(hold, 0, -164);
    slot->m_HoldInfoObj = m.Handle(hold);
    shopmenu::TapTo(m, m.Object("HOLDABLE", hold, false), node, "BtnHold", "OnClickHoldBtn", 0, 0, "<@ui_market_hold>");
    typename Maker::Node holding = m.Object("HOLDING", hold, false);
    shopmenu::TapTo(m, holding, node, "BtnUnHold", "OnClickUnHoldBtn", 0, 0, "<@ui_market_release>");
    // While held the buy button hides: the hold's time left and its bar stand in its place.
    slot->m_NormalSliderTime = marketmenu::SeasonBar(m, holding, "HoldTime", 0, 54);
    slot->m_NormalSliderTimeLabel = m.Label(holding, "HoldTimeLabel", 0, 80);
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
    panel->m_NormalScoutRadioBtn = Tab(m, tabs, "TabNormal", -90, "<@ui_market_gp_scout>");
    panel->m_EventScoutRadioBtn = Tab(m, tabs, "TabEvent", 90, "<@ui_market_event_scout>");
    shopmenu::TapTo(m, top, node, "BtnInfo", "OnClickInfoBtn", 380, 0, "?");
    shopmenu::TapTo(m, top, node, "BtnBack", "AppBackButtonClick", 500, 0, "<@ui_market_close>");

    typename Maker::Node normal = m.Object("NormalContents", top, false);
    panel->m_NormalCntsObj = m.Handle(normal);
    zunda::UILabel* label = nullptr;
    panel->m_NormalSliderTime = SeasonBar(m, normal, "SeasonBar", -120, -70, label);
    panel->m_NormalSliderTimeLabel = label;
    typename Maker::Node refreshNode = m.Object("Refresh", normal, true);
    m.Position(refreshNode, 420, -70);
    auto* refresh = m.template Behaviour<game::TransferMarketRefresh>(refreshNode);
    refresh->m_CntIconObjList = game::TransferMarketRefresh::ObjectList::New();
    for (int i = 0; i < game::TransferMarketRefresh::RefreshFreeMaxCnt; ++i)
    {
        typename Maker::Node icon = m.Object(("Cnt" + std::to_string(i)).c_str(), refreshNode, false);
        // The free refreshes left: refresh icons in a row left of the button, clear of its caption,
        // the first (shown while any is left) with the caption "Free" over the row, which says what
        // they count (beside them it ran on from the season's time left).
        const float x =
            -kRefreshWidth / 2 - 20.0f - kRefreshMarkGap * (game::TransferMarketRefresh::RefreshFreeMaxCnt - 1 - i);
        zunda::UISprite* mark = m.Sprite(icon, "Icon", x, 0);
        mark->get_transform()->set_localScale(KestoEngine::Vector3(kRefreshMarkSize, kRefreshMarkSize, 1.0f));
        ShowIcon(mark, kIconRefresh);
        if (i == 0)
        {
            zunda::UILabel* free = m.template LabelOf<game::UIStaticLabel>(icon, "Caption", x + kRefreshMarkGap / 2,
                                                                           kRefreshMarkSize + 6.0f);
            free->mText = brask::String::New("<@ui_market_refresh_free>");
        }
        refresh->m_CntIconObjList->Add(m.Handle(icon));
    }
    // The recharge's countdown under the button.
    refresh->m_TimeLabel = m.Label(refreshNode, "TimeLabel", 0, -52);
    typename Maker::Node button =
        shopmenu::TapTo(m, refreshNode, node, "BtnRefresh", "OnClickRefreshBtn", 0, 0, nullptr, kRefreshWidth);
    refresh->m_RefreshBtn = m.Handle(button);
    typename Maker::Node find = m.Object("Find", button, false);
    m.InFront(find, 1.0f);
    marketmenu::DimmableLabel(m, find, 0, 0, "<@ui_market_refresh>");
    refresh->m_FindObj = m.Handle(find);
    // A refresh paid in crystals: the crystal's icon before the caption.
    typename Maker::Node cash = m.Object("Cash", button, false);
    m.InFront(cash, 1.0f);
    marketmenu::DimmableLabel(m, cash, 14, 0, "<@ui_market_refresh>");
    CostIcon(m, cash, "CashIcon", 0, kRewardIconCrystal);
    refresh->m_CashObj = m.Handle(cash);
    panel->m_TransferMarketRefresh = refresh;

    typename Maker::Node event = m.Object("EventContents", top, false);
    panel->m_EventCntsObj = m.Handle(event);
    panel->m_EventSliderTime = SeasonBar(m, event, "EventSeasonBar", -120, -70, label);
    panel->m_EventSliderTimeLabel = label;
    // The event's currency heads its season's line, just left of the bar: the points the event's
    // prices are paid in, beside the time they are paid in for, where on its own at the line's far
    // end it stood for nothing.
    panel->m_BossPointIcon = m.Sprite(event, "BossPointIcon", kEventIconX, -70);
    panel->m_BossPointIcon->get_transform()->set_localScale(KestoEngine::Vector3(44.0f, 44.0f, 1.0f));
    typename Maker::Node off = m.Object("SeasonOff", node, false);
    Caption(m, off, "ui_market_no_event", 0.0f);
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
