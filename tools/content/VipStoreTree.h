#pragma once
// The VIP store as the "vip_store" level holds it, generic over the maker (scene build or runtime
// objects), and the selection box, which the store and the other screens that pick a good hold:
//   - SelectItemBoxTree: "MsgBoxSelectItem" (hidden) with its title, a page of six cells (each a
//     VipStoreSelectItem with its thumbnail, stone view, name and the formation and stone marks;
//     a tap sends OnClickItem, a long press OnLongPressItem to the box), the page arrows, the six
//     element filters (one radio group, the first for all elements) and the close button;
//   - VipStoreTree: "MsgBoxVipStore" with one entry per category (name, price, remaining count,
//     the buy and bought-out buttons), the period's bar and remaining time, the close button, the
//     selection box, the notice with its dimension stone icon, the purchase confirmation with its
//     good's cell and the acquisition reveal.
#include <array>
#include <string>

#include "game/shop/MsgBoxSelectItem.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/shop/MsgBoxVipStore.h"
#include "game/shop/MsgBoxVipStoreNotice.h"
#include "game/shop/MsgBoxYN_VipStoreBuy.h"
#include "game/shop/VipStoreItem.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/BoxButton.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/MessageBoxTree.h"
#include "tools/content/RevealTree.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UISlider.h"

namespace content::vipstore
{
// The categories the store's entries sell, one entry each (the design data's VIP rows).
constexpr std::array<int32_t, 4> kCategories = {1, 2, 3, 4};
constexpr int kCellColumns = 3;
constexpr int kCellRows = 2;
constexpr float kCellGapX = 200.0f;
constexpr float kCellGapY = 170.0f;
constexpr float kStoneSize = 70.0f;
constexpr int kStoneDepth = 6;
constexpr float kEntryGapY = 110.0f;

// The inner boxes' covers (tools/content/BoxButton.h).
using boxtree::Cover;

// The period's bar: its length, its dark track and its fill, which grows from the track's left
// end as the season passes, in front of the track.
constexpr float kTimeBarWidth = 240.0f;
constexpr int kTimeBarDepth = 3;
inline const KestoEngine::Color kTimeTrackColour{0.08f, 0.06f, 0.14f, 1.0f};
inline const KestoEngine::Color kTimeFillColour{0.62f, 0.42f, 0.9f, 1.0f};

// A remaining-time bar "RemainTimeBar" centred on (x, y) under `parent`: a slider whose fill
// "Foreground" runs over the track "RemainTimeTrack".
template <class Maker> zunda::UISlider* TimeBar(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node track = m.Object("RemainTimeTrack", parent, true);
    auto* under = m.template Behaviour<zunda::UISprite>(track);
    if constexpr (requires { m.Paint(under, track, "white", x, y, 1.0f, 1.0f, 0, kTimeTrackColour); })
        m.Paint(under, track, "white", x, y, kTimeBarWidth, cardtree::kGaugeHeight, kTimeBarDepth, kTimeTrackColour);
    return cardtree::GaugeTree(m, parent, "RemainTimeBar", x, y, kTimeBarWidth, kTimeFillColour, kTimeBarDepth + 1);
}

// The store's buttons stand on plates of their own, painted by the level's maker under the
// button's caption: the buy and close buttons on the store's purple face, the bought-out mark on
// a grey one that reads as no longer tappable.
constexpr float kFaceWidth = 150.0f;
constexpr float kFaceHeight = 50.0f;
constexpr int kFaceDepth = 2;
inline const KestoEngine::Color kFaceColour{0.4f, 0.28f, 0.64f, 1.0f};
inline const KestoEngine::Color kSoldOutFaceColour{0.28f, 0.27f, 0.34f, 1.0f};
template <class Maker> void Face(Maker& m, typename Maker::Node button, const KestoEngine::Color& colour)
{
    typename Maker::Node face = m.Object("Background", button, true);
    auto* plate = m.template Behaviour<zunda::UISprite>(face);
    if constexpr (requires { m.Paint(plate, face, "white", 0.0f, 0.0f, 1.0f, 1.0f, 0, colour); })
        m.Paint(plate, face, "panel", 0.0f, 0.0f, kFaceWidth, kFaceHeight, kFaceDepth, colour);
}

// One cell under `parent`; its taps go to `box`.
template <class Maker>
game::VipStoreSelectItem* SelectCellTree(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                                         KestoEngine::GameObject* box)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Button(node, x, y);
    auto* cell = m.template Behaviour<game::VipStoreSelectItem>(node);
    cell->m_CharImg = m.Sprite(node, "CharImg", 0.0f, 10.0f);
    cell->m_Stone = stoneview::StoneViewTree(m, m.Object("Stone", node, false), kStoneSize, kStoneDepth);
    cell->m_NameLabel = m.Label(node, "NameLabel", 0.0f, -60.0f);
    typename Maker::Node deploy = m.Object("DeployLabel", node, false);
    m.template LabelOf<game::UIStaticLabel>(deploy, "Label", 0.0f, 50.0f)->mText =
        brask::String::New("<@ui_select_item_deploy>");
    cell->m_DeployLabelObj = m.Handle(deploy);
    typename Maker::Node stone = m.Object("HasStoneLabel", node, false);
    m.template LabelOf<game::UIStaticLabel>(stone, "Label", 0.0f, 50.0f)->mText =
        brask::String::New("<@ui_select_item_has_stone>");
    cell->m_HasStoneLabelObj = m.Handle(stone);
    if (box != nullptr)
    {
        auto* tap = m.template Behaviour<zunda::UIButtonMessage>(node);
        tap->target = box;
        tap->functionName = brask::String::New("OnClickItem");
        auto* press = m.template Behaviour<game::UIButtonMessageForLongPress>(node);
        press->target = box;
        press->functionName = brask::String::New("OnLongPressItem");
    }
    return cell;
}

template <class Maker> game::MsgBoxSelectItem* SelectItemBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxSelectItem", parent, false);
    m.Backdrop(node);
    Cover(m, node, 5.0f, 900.0f, 600.0f);
    auto* box = m.template Behaviour<game::MsgBoxSelectItem>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    box->m_TitleNameLabel = m.Label(node, "Title", 0.0f, 250.0f);
    box->m_Items = game::MsgBoxSelectItem::CellList::New();
    typename Maker::Node cells = m.Object("Cells", node, true);
    // The thumbnails come from other atlases: on a panel of their own, in front of the cover.
    if constexpr (requires { m.InFront(cells, 1.0f); })
        m.InFront(cells, 1.0f);
    for (int i = 0; i < kCellColumns * kCellRows; ++i)
    {
        const float x = (static_cast<float>(i % kCellColumns) - 1.0f) * kCellGapX;
        const float y = i < kCellColumns ? kCellGapY * 0.5f + 20.0f : -kCellGapY * 0.5f + 20.0f;
        box->m_Items->Add(SelectCellTree(m, cells, ("Cell" + std::to_string(i)).c_str(), x, y, self));
    }
    box->m_LeftArrowBtn = m.template Behaviour<zunda::UIButton>(
        cardtree::MessageButton(m, node, self, "LeftArrowBtn", "OnClickLeftArrowBtn", -380.0f, 20.0f));
    box->m_RightArrowBtn = m.template Behaviour<zunda::UIButton>(
        cardtree::MessageButton(m, node, self, "RightArrowBtn", "OnClickRightArrowBtn", 380.0f, 20.0f));
    typename Maker::Node filters = m.Object("Filters", node, true);
    m.Position(filters, 0.0f, -200.0f);
    const char* handlers[] = {"OnActivateAllFilterBtn",      "OnActivateFireFilterBtn",  "OnActivateWindFilterBtn",
                              "OnActivateElectricFilterBtn", "OnActivateLightFilterBtn", "OnActivateDarknessFilterBtn"};
    // Over each box its element's mark; over the first, its caption.
    using game::eChElement;
    const eChElement elements[] = {eChElement::nothing,  eChElement::fire,  eChElement::wind,
                                   eChElement::electric, eChElement::light, eChElement::darkness};
    int index = 0;
    for (const char* handler : handlers)
    {
        typename Maker::Node slot = m.Object(handler + 10, filters, true);
        const float x = (static_cast<float>(index) - 2.5f) * 110.0f;
        zunda::UICheckbox* check = boxtree::CheckBox(m, slot, node, handler, x, 0.0f, m.TransformOf(filters));
        // The check mark of the chosen filter is a gold box under the mark or caption.
        check->checkSprite->set_color(KestoEngine::Color(1.0f, 0.78f, 0.22f, 1.0f));
        if (index == 0)
        {
            zunda::UILabel* caption = m.template LabelOf<game::UIStaticLabel>(slot, "Label", x, 0.0f);
            caption->mText = brask::String::New("<@ui_filter_all>");
            caption->set_depth(check->checkSprite->get_depth() + 2);
        }
        else
        {
            zunda::UISprite* mark = m.Sprite(slot, "Icon", x, 0.0f, cardtree::kFilterIconSize);
            ShowIcon(mark, game::spritenames::FriendElementIcon(elements[index])->ToUTF8().c_str());
            mark->set_depth(check->checkSprite->get_depth() + 1);
        }
        // The filter for all elements starts checked: its start shows the whole list.
        if (index++ == 0)
        {
            check->startsChecked = true;
            box->m_StartCheckbox = check;
        }
    }
    boxtree::Button(m, node, "BtnClose", "OnClickCloseBtn", 400.0f, 250.0f, nullptr);
    return box;
}

// One category entry under `parent`.
template <class Maker>
game::VipStoreItem* StoreEntryTree(Maker& m, typename Maker::Node parent, game::MsgBoxVipStore* store, int32_t category,
                                   float y)
{
    typename Maker::Node node = m.Object(("Item" + std::to_string(category)).c_str(), parent, true);
    m.Position(node, 0.0f, y);
    auto* entry = m.template Behaviour<game::VipStoreItem>(node);
    entry->m_Parent = store;
    entry->m_Index = category;
    entry->m_NameLabel = m.Label(node, "NameLabel", -260.0f, 0.0f);
    entry->m_PriceLabel = m.Label(node, "PriceLabel", -40.0f, 0.0f);
    // The store sells for dimension stones: their badge before the price.
    ShowIcon(m.Sprite(node, "PriceIcon", -95.0f, 0.0f, kPriceIconSize), kRewardIconDimensionStone);
    entry->m_RemainCntLabel = m.Label(node, "RemainCntLabel", 120.0f, 0.0f);
    typename Maker::Node buy =
        cardtree::MessageButton(m, node, m.Handle(node), "BuyBtn", "OnClickBuyBtn", 300.0f, 0.0f);
    Face(m, buy, kFaceColour);
    m.template LabelOf<game::UIStaticLabel>(buy, "Label", 0.0f, 0.0f)->mText = brask::String::New("<@ui_buy>");
    entry->m_BuyBtnObj = m.Handle(buy);
    typename Maker::Node bought = m.Object("BuyCompleteBtn", node, false);
    m.Position(bought, 300.0f, 0.0f);
    Face(m, bought, kSoldOutFaceColour);
    m.template LabelOf<game::UIStaticLabel>(bought, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_cashshop_vipstore_sold_out>");
    entry->m_BuyCompleteBtnObj = m.Handle(bought);
    return entry;
}

template <class Maker, class TouchBox>
game::MsgBoxVipStore* VipStoreTree(Maker& m, typename Maker::Node parent, TouchBox touchBox)
{
    typename Maker::Node node = m.Object("MsgBoxVipStore", parent, false);
    auto* store = m.template Behaviour<game::MsgBoxVipStore>(node);
    m.template LabelOf<game::UIStaticLabel>(node, "Title", 0.0f, 280.0f)->mText =
        brask::String::New("<@ui_cashshop_vipstore_title>");
    typename Maker::Node entries = m.Object("Items", node, true);
    store->m_Items = game::MsgBoxVipStore::ItemArray::New(kCategories.size());
    for (size_t i = 0; i < kCategories.size(); ++i)
        (*store->m_Items)[i] =
            StoreEntryTree(m, entries, store, kCategories[i], 150.0f - kEntryGapY * static_cast<float>(i));
    store->m_RemainTimeProgressBar = TimeBar(m, node, -120.0f, -260.0f);
    store->m_RemainTimeLabel = m.Label(node, "RemainTimeLabel", 150.0f, -260.0f);
    Face(m, cardtree::MessageButton(m, node, m.Handle(node), "BtnClose", "OnClickCloseBtn", 340.0f, 275.0f),
         kFaceColour);

    game::MsgBoxSelectItem* select = SelectItemBoxTree(m, node);
    store->m_MsgBoxSelectItem = select;
    typename Maker::Node noticeNode = nullptr;
    auto* notice =
        boxtree::YesNoBoxOf<game::MsgBoxVipStoreNotice>(m, node, "MsgBoxVipStoreNotice", false, true, &noticeNode);
    Cover(m, noticeNode, 15.0f, 600.0f, 300.0f);
    notice->m_TopIconObj = m.Handle(m.Object("TopIcon", noticeNode, false));
    store->m_MsgBoxNotice = notice;
    typename Maker::Node buyNode = nullptr;
    auto* buy = boxtree::YesNoBoxOf<game::MsgBoxYN_VipStoreBuy>(m, node, "MsgBoxYN_VipStoreBuy", true, true, &buyNode);
    Cover(m, buyNode, 10.0f, 600.0f, 300.0f);
    typename Maker::Node icon = m.Object("TopIcon", buyNode, false);
    buy->m_TopIconObj = m.Handle(icon);
    buy->m_Item = SelectCellTree(m, icon, "Item", 0.0f, 180.0f, nullptr);
    buy->m_MsgBoxSelectItem = select;
    store->m_MsgBoxBuy = buy;
    store->m_ShowEffect = reveal::RevealTree(m, node, touchBox);
    return store;
}
} // namespace content::vipstore
