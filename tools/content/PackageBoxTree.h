#pragma once
// The package boxes as their levels hold them, generic over the maker (scene build or runtime
// objects), each hidden until it opens:
//   - PackageItemTree: a product card "PackageItem…" with its crystal, set-number, price and
//     dimension-stone labels, a slot per extra good (each with "CntLabel", "AmountLabel",
//     "NameLabel" and "Img"; the buff's "Buff" with "LabelDay", "LabelDouble" and "Type"), card,
//     card-box and item-box slots, and its buy button;
//   - the boxes: "MsgBox1YearPackage" (the card, the time bar and label, the stone bonus, the card
//     box's count and list button, two ships with their start and landing points, the steam and
//     the crash tweens), "MsgBox30DaysPackage" (the sticker, the card, the day's and the total
//     crystals), "MsgBoxBonusPackage" (two cards, the time bar, the count and the first-purchase
//     mark), "MsgBoxDailyPackage" (the single card with the weekday's element, the grid of three
//     cards and the leave confirmation) and "MsgBoxMonthlyPackage" (the title, the legend icon, the
//     rotating effect, the card and the time bar); each with the close button, the hidden balance,
//     the purchase-terms bar and, but for the 30-day box, its own notice and login boxes.
#include <string>

#include "game/shop/GachaPerformPage.h" // GachaShipBehaviour
#include "game/shop/MsgBox1YearPackage.h"
#include "game/shop/MsgBox30DaysPackage.h"
#include "game/shop/MsgBoxBonusPackage.h"
#include "game/shop/MsgBoxDailyPackage.h"
#include "game/shop/MsgBoxMonthlyPackage.h"
#include "game/shop/MsgBoxPurchasePackage.h"
#include "game/shop/PackageItem.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "tools/content/BoxButton.h"
#include "tools/content/ButtonIcons.h"  // the goods' icons
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/MessageBoxTree.h"
#include "tools/content/ShopSubMenuTree.h" // BottomNoticeBar
#include "tools/content/VipStoreTree.h"    // Cover, TimeBar
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIGrid.h"
#include "zunda/UISlider.h"
#include "zunda/UITexture.h"

namespace content::packagetree
{
constexpr int kCardSlots = 3;
constexpr int kBoxSlots = 2;
constexpr float kCardGap = 300.0f;
constexpr int kDailyCards = 3;

// A caption "Label" on `node`, the text of a key.
template <class Maker> void Caption(Maker& m, typename Maker::Node node, const char* key, float x, float y)
{
    m.template LabelOf<game::UIStaticLabel>(node, "Label", x, y)->mText =
        brask::String::New(std::string("<@") + key + ">");
}

// A good's slot under `parent`, hidden until the product holds the good: its picture ("Img", the
// good's icon, `icon` units square; a card's thumbnail, which the card sets, without one), its count
// and, on the same line, its amount, and its name above. A good with an amount (stamina, battle
// points) reads "icon 5 *2": the amount beside the icon that says what it is, its count after.
template <class Maker>
typename Maker::Node GoodSlotNode(Maker& m, typename Maker::Node parent, const std::string& name, float x, float y,
                                  const char* icon, float size, bool amountFirst = false)
{
    typename Maker::Node slot = m.Object(name.c_str(), parent, false);
    m.Position(slot, x, y);
    zunda::UISprite* picture =
        icon != nullptr ? m.Sprite(slot, "Img", -40.0f, 0.0f, size) : m.Sprite(slot, "Img", -40.0f, 0.0f);
    ShowIcon(picture, icon);
    // The name, count and amount apart, so no two of them print over one another.
    m.Label(slot, "CntLabel", amountFirst ? 60.0f : 20.0f, 0.0f);
    m.Label(slot, "AmountLabel", amountFirst ? 0.0f : 80.0f, 0.0f);
    m.Label(slot, "NameLabel", 20.0f, 44.0f);
    return slot;
}
template <class Maker>
KestoEngine::GameObject* GoodSlot(Maker& m, typename Maker::Node parent, const std::string& name, float x, float y,
                                  const char* icon, float size, bool amountFirst = false)
{
    return m.Handle(GoodSlotNode(m, parent, name, x, y, icon, size, amountFirst));
}

// The goods of the bonus grid are small icons one line each, centred between the dimension
// stones' line and the cards' names.
constexpr float kGoodIcon = 24.0f;
constexpr float kGoodLine = 30.0f;
constexpr float kGoodsY = 22.0f;
// The dimension stones' caption right of their count.
constexpr float kStoneCaptionX = 80.0f;

// The one-year box's card list button and the list's close, and a product's buy button: a plate
// under its caption.
constexpr float kListButtonWidth = 180.0f;
constexpr float kListButtonHeight = 56.0f;
constexpr int kListButtonDepth = 2;
const KestoEngine::Color kListButtonColour(0.22f, 0.3f, 0.46f, 1);

template <class Maker>
game::PackageItem* PackageItemTree(Maker& m, typename Maker::Node parent, const char* name, float x, float y)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, x, y);
    auto* item = m.template Behaviour<game::PackageItem>(node);
    // The lists the card's constructor makes, made here when the maker runs none.
    for (brask::Ref<game::PackageItem::ObjectList>* list :
         {&item->m_CardObjList, &item->m_ItemBoxObjList, &item->m_CardBoxObjList})
        if (*list == nullptr)
            *list = game::PackageItem::ObjectList::New();
    // The number of sets after its caption; the crystals and the dimension stones each after its
    // badge.
    m.template LabelOf<game::UIStaticLabel>(node, "SetNumCaption", -160.0f, 150.0f)->mText =
        brask::String::New("<@ui_package_sets>");
    item->m_SetNumLabel = m.Label(node, "SetNumLabel", -100.0f, 150.0f);
    ShowIcon(m.Sprite(node, "CrystalIcon", -kCountIconX, 120.0f, kPriceIconSize), kRewardIconCrystal);
    item->m_CrystalCntLabel = m.Label(node, "CrystalCntLabel", 0.0f, 120.0f);
    ShowIcon(m.Sprite(node, "DimensionStoneIcon", -kCountIconX, 90.0f, kPriceIconSize), kRewardIconDimensionStone);
    item->m_DimensionStoneCntLabel = m.Label(node, "DimensionStoneCntLabel", 0.0f, 90.0f);
    // The count alone ("+110") says nothing of what it counts: its caption after it.
    Caption(m, m.Object("DimensionStoneCaption", node, true), "ui_package_dimension_stones", kStoneCaptionX, 90.0f);
    // The extra goods one under the other. The card centres the shown ones on the grid's parent
    // (the grid's own place is set anew), so a holder between the stones and the cards' names puts
    // them there: four lines clear both.
    typename Maker::Node goods = m.Object("Goods", node, true);
    m.Position(goods, 0.0f, kGoodsY);
    typename Maker::Node bonus = m.Object("BonusGrid", goods, true);
    auto* grid = m.template Behaviour<zunda::UIGrid>(bonus);
    grid->arrangement = zunda::UIGrid::Arrangement::Vertical;
    grid->cellHeight = kGoodLine;
    grid->hideInactive = true;
    item->m_BonusGrid = grid;
    typename Maker::Node buff = GoodSlotNode(m, bonus, "Buff", 0.0f, 0.0f, kRewardIconBuff, kGoodIcon);
    typename Maker::Node buffParts = m.Object("Buff", buff, true);
    // "*1  x3 Gold  1 Day": the count, the rate and what it raises (the shown type's caption), the
    // time it lasts.
    m.Label(buffParts, "LabelDouble", 65.0f, 0.0f);
    m.Label(buffParts, "LabelDay", 190.0f, 0.0f);
    typename Maker::Node types = m.Object("Type", buffParts, true);
    for (int type : {1, 2})
        Caption(m, m.Object(std::to_string(type).c_str(), types, false),
                ("ui_package_buff_" + std::to_string(type)).c_str(), 115.0f, 0.0f);
    item->m_BuffObj = m.Handle(buff);
    item->m_StObj = GoodSlot(m, bonus, "St", 0.0f, 0.0f, kRewardIconStamina, kGoodIcon, true);
    item->m_BpObj = GoodSlot(m, bonus, "Bp", 0.0f, 0.0f, kRewardIconBattlePoints, kGoodIcon, true);
    item->m_TicketObj = GoodSlot(m, bonus, "Ticket", 0.0f, 0.0f, kRewardIconTicket, kGoodIcon);
    item->m_GoldObj = GoodSlot(m, bonus, "Gold", 0.0f, 0.0f, kRewardIconGold, kGoodIcon);
    item->m_GpObj = GoodSlot(m, bonus, "Gp", 0.0f, 0.0f, kRewardIconGamePoints, kGoodIcon);
    // The cards (their thumbnails) on one row, the card boxes and the item boxes each on a row
    // under it.
    for (int i = 0; i < kCardSlots; ++i)
        item->m_CardObjList->Add(
            GoodSlot(m, node, "Card" + std::to_string(i), -60.0f + 110.0f * i, -90.0f, nullptr, 0.0f));
    for (int i = 0; i < kBoxSlots; ++i)
    {
        item->m_CardBoxObjList->Add(GoodSlot(m, node, "CardBox" + std::to_string(i), -60.0f + 150.0f * i, -150.0f,
                                             kRewardIconCardBox, kGoodIcon * 2));
        item->m_ItemBoxObjList->Add(GoodSlot(m, node, "ItemBox" + std::to_string(i), -60.0f + 150.0f * i, -200.0f,
                                             kRewardIconItemBox, kGoodIcon * 2));
    }
    typename Maker::Node buy =
        cardtree::MessageButton(m, node, m.Handle(node), "BtnBuy", "OnClickBuyBtn", 0.0f, -245.0f);
    // As wide as the shop's cost buttons: the price the game writes reads "Store unavailable" while
    // the device's store cannot be reached, and that text stays within the plate.
    if (boxtree::ButtonPlate(m, buy, shopmenu::kCostButtonWidth, kListButtonHeight, kListButtonDepth,
                             kListButtonColour))
        cardtree::TouchBox(m, buy, shopmenu::kCostButtonWidth, kListButtonHeight);
    item->m_PriceLabel = m.Label(buy, "PriceLabel", 0.0f, 0.0f);
    return item;
}

// The parts every box holds: the close button, the hidden balance and the terms bar.
template <class Maker, class Box> void BoxBase(Maker& m, typename Maker::Node node, Box* box, const char* closeHandler)
{
    boxtree::Button(m, node, "BtnClose", closeHandler, 500.0f, 280.0f, nullptr);
    typename Maker::Node balance = m.Object("Balance", node, false);
    m.Position(balance, 380.0f, 240.0f);
    box->m_BalanceObj = m.Handle(balance);
    box->m_BalanceValueLabel = m.Label(balance, "Value", 0.0f, 0.0f);
    box->m_BottomNoticeBar = shopmenu::BottomNoticeBar(m, node, "BottomNoticeBar", -290.0f);
}

// The box's own notice and login boxes, above the box.
template <class Maker, class Box> void OwnBoxes(Maker& m, typename Maker::Node node, Box* box)
{
    typename Maker::Node noticeNode = nullptr;
    box->m_MsgboxNotice =
        boxtree::YesNoBoxOf<game::MsgBoxYNBehaviour>(m, node, "MsgBoxNotice", false, true, &noticeNode);
    vipstore::Cover(m, noticeNode, 15.0f, 600.0f, 300.0f);
    typename Maker::Node loginNode = nullptr;
    box->m_MsgBox2Btn_dovra =
        boxtree::TwoButtonBoxOf<game::MsgBox2BtnBehaviour>(m, node, "MsgBox2Btn_dovra", &loginNode);
    vipstore::Cover(m, loginNode, 15.0f, 600.0f, 300.0f);
}

// The sticker that slides in from the left; its node.
template <class Maker>
typename Maker::Node Sticker(Maker& m, typename Maker::Node node, float y, brask::Ref<zunda::TweenPosition>& tween)
{
    typename Maker::Node sticker = m.Object("Sticker", node, true);
    m.Position(sticker, -380.0f, y);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(sticker, false);
    slide->from = KestoEngine::Vector3(-700.0f, y, 0.0f);
    slide->to = KestoEngine::Vector3(-380.0f, y, 0.0f);
    slide->duration = 0.25f;
    tween = slide;
    return sticker;
}

// A button of the card list's: its face (when the maker paints), its caption (the text of `key`)
// and a touch box the face's size.
template <class Maker> void ListButtonFace(Maker& m, typename Maker::Node button, const char* key)
{
    boxtree::ButtonPlate(m, button, kListButtonWidth, kListButtonHeight, kListButtonDepth, kListButtonColour);
    cardtree::TouchBox(m, button, kListButtonWidth, kListButtonHeight);
    Caption(m, button, key, 0.0f, 0.0f);
}

template <class Maker> game::MsgBox1YearPackage* OneYearBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBox1YearPackage", parent, false);
    auto* box = m.template Behaviour<game::MsgBox1YearPackage>(node);
    Caption(m, node, "ui_crystal_1year_title", 0.0f, 280.0f);
    box->m_Item = PackageItemTree(m, node, "PackageItem", -250.0f, 20.0f);
    box->m_RemainTimeProgressBar = vipstore::TimeBar(m, node, 120.0f, 200.0f);
    box->m_RemainTimeLabel = m.Label(node, "RemainTimeLabel", 320.0f, 200.0f);
    box->m_DimensionStoneBonusLabel = m.Label(node, "DimensionStoneBonusLabel", 200.0f, 140.0f);
    // The count of the cards the package's card box can give, and its glow, which takes the
    // count's text as the box opens and stands over it hidden until an effect shows it.
    auto* count = m.template LabelOf<game::UIStaticLabel>(node, "CardBoxCntLabel", 200.0f, 70.0f);
    count->mText = brask::String::New("<@ui_crystal_1year_card_count>");
    box->m_CardBoxCntLabel = count;
    box->m_CardBoxCntLabelEff =
        m.Label(m.Object("CardBoxCntLabelEffect", node, false), "CardBoxCntLabelEff", 200.0f, 70.0f);
    // The card list's button.
    typename Maker::Node list =
        cardtree::MessageButton(m, node, m.Handle(node), "BtnList", "OnClickListBtn", 200.0f, 0.0f);
    ListButtonFace(m, list, "ui_crystal_1year_list");
    box->m_BuyBtn = m.template Behaviour<zunda::UIButton>(m.Object("BuyBtn", node, true));
    box->m_Ships = game::MsgBox1YearPackage::ShipArray::New(2);
    box->m_ShipStartPoints = game::MsgBox1YearPackage::TransformArray::New(2);
    box->m_ShipLandingPoints = game::MsgBox1YearPackage::TransformArray::New(1);
    typename Maker::Node ships = m.Object("Ships", node, true);
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node ship = m.Object(("Ship" + std::to_string(i)).c_str(), ships, false);
        (*box->m_Ships)[static_cast<uintptr_t>(i)] = m.template Behaviour<game::GachaShipBehaviour>(ship);
        typename Maker::Node start = m.Object(("StartPoint" + std::to_string(i)).c_str(), ships, true);
        m.Position(start, i == 0 ? -600.0f : 600.0f, 400.0f);
        (*box->m_ShipStartPoints)[static_cast<uintptr_t>(i)] = m.TransformOf(start);
    }
    typename Maker::Node landing = m.Object("LandingPoint", ships, true);
    m.Position(landing, 200.0f, -60.0f);
    (*box->m_ShipLandingPoints)[0] = m.TransformOf(landing);
    box->m_Shake = m.template Behaviour<game::CCameraShakeLocal>(m.Object("Shake", node, true));
    typename Maker::Node steam = m.Object("LargeSteamEffObj", node, false);
    box->m_LargeSteamEffObj = m.Handle(steam);
    auto* alpha = m.template Behaviour<zunda::TweenAlpha>(m.Object("LargeSteamEff", steam, true), false);
    alpha->from = 1.0f;
    alpha->to = 0.0f;
    alpha->duration = 0.5f;
    box->m_TwListOnCrash = game::MsgBox1YearPackage::TweenArray::New(1);
    auto* crash = m.template Behaviour<zunda::TweenPosition>(m.Object("CrashShake", node, false), false);
    crash->duration = 0.2f;
    (*box->m_TwListOnCrash)[0] = crash;
    // The list of the cards the package's card box can give, which its list button opens; its close
    // button looks as the list button does.
    typename Maker::Node listClose = nullptr;
    box->m_MsgBoxCardList = boxtree::CardListBox(m, node, &listClose);
    ListButtonFace(m, listClose, "ui_crystal_1year_list_close");
    BoxBase(m, node, box, "OnClickCloseBtn");
    OwnBoxes(m, node, box);
    return box;
}

template <class Maker> game::MsgBox30DaysPackage* ThirtyDaysBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBox30DaysPackage", parent, false);
    auto* box = m.template Behaviour<game::MsgBox30DaysPackage>(node);
    Caption(m, node, "ui_crystal_month_package_title", 0.0f, 280.0f);
    typename Maker::Node sticker = Sticker(m, node, 200.0f, box->m_TwSticker);
    box->m_StickerTitleLabel = m.Label(sticker, "TitleLabel", 0.0f, 15.0f);
    box->m_StickerValueLabel = m.Label(sticker, "ValueLabel", 0.0f, -15.0f);
    box->m_Item = PackageItemTree(m, node, "PackageItem", 0.0f, 0.0f);
    ShowIcon(m.Sprite(node, "DailyTotalCrystalIcon", 300.0f - kCountIconX, 100.0f, kPriceIconSize), kRewardIconCrystal);
    box->m_DailyTotalCrystalCntLabel = m.Label(node, "DailyTotalCrystalCntLabel", 300.0f, 100.0f);
    // What the total counts, over it: the crystals the daily gifts bring in all.
    m.template LabelOf<game::UIStaticLabel>(node, "DailyTotalCaption", 270.0f, 140.0f)->mText =
        brask::String::New("<@ui_crystal_month_daily_total>");
    BoxBase(m, node, box, "OnClickCloseBtn");
    return box;
}

template <class Maker> game::MsgBoxBonusPackage* BonusBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxBonusPackage", parent, false);
    auto* box = m.template Behaviour<game::MsgBoxBonusPackage>(node);
    Caption(m, node, "ui_crystal_bonusp_title", 0.0f, 280.0f);
    box->m_RemainTimeProgressBar = vipstore::TimeBar(m, node, -120.0f, 230.0f);
    box->m_RemainTimeLabel = m.Label(node, "RemainTimeLabel", 120.0f, 230.0f);
    Sticker(m, node, 170.0f, box->m_TwSticker);
    // The purchases left, after their caption.
    m.template LabelOf<game::UIStaticLabel>(node, "RemainCntCaption", 225.0f, 170.0f)->mText =
        brask::String::New("<@ui_package_buys_left>");
    box->m_RemainCntLabel = m.Label(node, "RemainCntLabel", 300.0f, 170.0f);
    box->m_PackageItemList = game::MsgBoxBonusPackage::ItemList::New();
    for (int i = 0; i < 2; ++i)
        box->m_PackageItemList->Add(
            PackageItemTree(m, node, ("PackageItem" + std::to_string(i)).c_str(), (i - 0.5f) * kCardGap, -10.0f));
    // The first-purchase mark above the first card, clear of its set number.
    typename Maker::Node first = m.Object("FirstPurchase", node, false);
    m.Position(first, -300.0f, 190.0f);
    Caption(m, first, "ui_crystal_bonusp_first", 0.0f, 0.0f);
    box->m_FirstPurchaseObj = m.Handle(first);
    BoxBase(m, node, box, "OnClickCloseBtn");
    OwnBoxes(m, node, box);
    return box;
}

template <class Maker> game::MsgBoxDailyPackage* DailyBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxDailyPackage", parent, false);
    auto* box = m.template Behaviour<game::MsgBoxDailyPackage>(node);
    box->m_NoticeLabel = m.Label(node, "NoticeLabel", 0.0f, 280.0f);
    box->m_StickerValueLabel = m.Label(Sticker(m, node, 220.0f, box->m_TwSticker), "ValueLabel", 0.0f, 0.0f);
    typename Maker::Node single = m.Object("Singular", node, false);
    box->m_SingularObj = m.Handle(single);
    box->m_SingularItem = PackageItemTree(m, single, "PackageItem", -150.0f, 0.0f);
    typename Maker::Node weekday = m.Object("Weekday", single, false);
    m.Position(weekday, 200.0f, 60.0f);
    box->m_WeekdayObj = m.Handle(weekday);
    box->m_Element = m.Sprite(weekday, "Element", 0.0f, 40.0f);
    box->m_CardBoxNameLabel = m.Label(weekday, "CardBoxNameLabel", 0.0f, -10.0f);
    typename Maker::Node plural = m.Object("Plural", node, false);
    box->m_PluralObj = m.Handle(plural);
    typename Maker::Node grid = m.Object("Grid", plural, true);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid);
    layout->cellWidth = kCardGap;
    layout->hideInactive = true;
    box->m_PluralItemGrid = layout;
    box->m_PluralItemList = game::MsgBoxDailyPackage::ItemList::New();
    for (int i = 0; i < kDailyCards; ++i)
        box->m_PluralItemList->Add(
            PackageItemTree(m, grid, ("PackageItem" + std::to_string(i)).c_str(), kCardGap * i, 0.0f));
    BoxBase(m, node, box, "OnClickCloseBtn");
    OwnBoxes(m, node, box);
    typename Maker::Node askNode = nullptr;
    box->m_MsgboxYN = boxtree::YesNoBoxOf<game::MsgBoxYNBehaviour>(m, node, "MsgBoxYN", true, true, &askNode);
    vipstore::Cover(m, askNode, 15.0f, 600.0f, 300.0f);
    return box;
}

// The monthly box's package mark stands left of its title; its package picture right of the goods.
constexpr float kMonthlyMarkX = -130.0f;
constexpr float kMonthlyIconX = 260.0f;
constexpr float kMonthlyIconY = 60.0f;
constexpr float kMonthlyIconSize = 64.0f;
constexpr float kMonthlyIconCaptionY = -48.0f;
constexpr int kMonthlyIconDepth = 3;

// One of the monthly box's package pictures: `sprite` with the package's name `key` under it, a
// child of the picture's own object, so the caption shows exactly when the picture does.
template <class Maker>
zunda::UISprite* MonthlyIcon(Maker& m, typename Maker::Node node, const char* name, const char* sprite, const char* key)
{
    typename Maker::Node icon = m.Object(name, node, true);
    m.Position(icon, kMonthlyIconX, kMonthlyIconY);
    auto* picture = m.template Behaviour<zunda::UISprite>(icon);
    if constexpr (requires { m.Paint(picture, icon, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
        m.Paint(picture, icon, sprite, kMonthlyIconX, kMonthlyIconY, kMonthlyIconSize, kMonthlyIconSize,
                kMonthlyIconDepth, KestoEngine::Color(1, 1, 1, 1));
    picture->mSpriteName = brask::String::New(sprite);
    // The picture's object is scaled to the picture's size: the caption's holder takes that scale
    // back, so the caption prints at the font's own size, the holder's place in the picture's units.
    typename Maker::Node caption = m.Object("Caption", icon, true);
    m.Position(caption, 0.0f, kMonthlyIconCaptionY / kMonthlyIconSize);
    const float unscale = 1.0f / kMonthlyIconSize;
    m.TransformOf(caption)->set_localScale(KestoEngine::Vector3(unscale, unscale, 1.0f));
    Caption(m, caption, key, 0.0f, 0.0f);
    return picture;
}

template <class Maker> game::MsgBoxMonthlyPackage* MonthlyBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxMonthlyPackage", parent, false);
    auto* box = m.template Behaviour<game::MsgBoxMonthlyPackage>(node);
    // The package's mark, which the box names at opening, left of the box's title.
    box->m_TopSpr = m.Sprite(node, "TopSpr", kMonthlyMarkX, 280.0f);
    Caption(m, m.Object("Title", node, true), "ui_crystal_monthly_title", 0.0f, 280.0f);
    // The package's card box, the legend's icon or the superb's rotating effect behind the card,
    // each with the package's name under it (shown and hidden with its picture).
    box->m_LegendBoxIcon = MonthlyIcon(m, node, "LegendBoxIcon", kRewardIconCardBox, "ui_package_legend");
    box->m_RotateEff = MonthlyIcon(m, node, "RotateEff", kRewardIconEventBox, "ui_package_superb");
    box->m_RemainTimeProgressBar = vipstore::TimeBar(m, node, -120.0f, 230.0f);
    box->m_RemainTimeLabel = m.Label(node, "RemainTimeLabel", 120.0f, 230.0f);
    Sticker(m, node, 170.0f, box->m_TwSticker);
    box->m_Item = PackageItemTree(m, node, "PackageItem", -100.0f, -10.0f);
    BoxBase(m, node, box, "OnClickCloseBtn");
    OwnBoxes(m, node, box);
    return box;
}
// The event package box: its picture, the price with one place per language, the purchase and
// close buttons and the hidden balance.
template <class Maker> game::MsgBoxPurchasePackage* EventBoxTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxPurchasePackage", parent, false);
    auto* box = m.template Behaviour<game::MsgBoxPurchasePackage>(node);
    box->m_TexBg = m.template Behaviour<zunda::UITexture>(m.Object("TexBg", node, true), false);
    box->m_PackagePrice = m.Label(node, "PackagePrice", 0.0f, -200.0f);
    typename Maker::Node places = m.Object("PricePos", node, true);
    if (box->m_PricePos == nullptr)
        box->m_PricePos = game::MsgBoxPurchasePackage::TransformArray::New(game::MsgBoxPurchasePackage::kLanguageCount);
    for (int i = 0; i < game::MsgBoxPurchasePackage::kLanguageCount; ++i)
    {
        typename Maker::Node place = m.Object(("Lang" + std::to_string(i)).c_str(), places, true);
        // Left-aligned languages start at the left of the price band, the others end at its right.
        m.Position(place, i >= 1 && i <= 3 ? -120.0f : 120.0f, -200.0f);
        (*box->m_PricePos)[static_cast<uintptr_t>(i)] = m.TransformOf(place);
    }
    typename Maker::Node buy =
        cardtree::MessageButton(m, node, m.Handle(node), "BtnPurchase", "OnClickPurchaseBtn", 0.0f, -250.0f);
    Caption(m, buy, "ui_buy", 0.0f, 0.0f);
    boxtree::Button(m, node, "BtnClose", "OnClickCloseBtn", 500.0f, 280.0f, nullptr);
    typename Maker::Node balance = m.Object("Balance", node, false);
    box->m_BalanceObj = m.Handle(balance);
    box->m_BalanceValueLabel = m.Label(balance, "Value", 0.0f, 0.0f);
    return box;
}
} // namespace content::packagetree
