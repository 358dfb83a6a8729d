#pragma once
// The lobby's shop as the "main" level holds it, generic over the maker (scene build or runtime
// objects): "ShopSubMenu" with its category menu "CategoryList" (hidden; a shade over the page behind it, one slide,
// the crystal button's sparkle and the nine category buttons), the shared purchase page "BuyCashPage" (hidden) with its
// two title bars, the list panel and its grid, the gold sale's countdown and the purchase-terms bar, and the inactive
// crystal and gold item prefabs. The match page's item prefab is the caller's (the match screens' offer).
#include <algorithm>
#include <string>

#include "game/shop/BuyCashPage.h"
#include "game/shop/CashListItem.h"
#include "game/shop/GoldListItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/shop/ShopSubMenu.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ContentDesignData.h" // LongestCaptionText
#include "tools/content/SparkleFlipbooks.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"

namespace content::shopmenu
{
// The category menu's place and where it slides in from; its buttons stand three by three, apart by
// more than a button's tap area.
constexpr float kCategoryX = 240.0f;
constexpr float kCategoryY = 0.0f;
constexpr float kCategoryAwayY = -640.0f;
constexpr float kCategoryStep = 110.0f;
constexpr int kCategoryColumns = 3;
// Between two buttons of a row: their plates, all as wide as the widest caption, stand this far
// apart.
constexpr float kCategoryGap = 16.0f;
// The list panel's clip: the middle band of the screen, as wide as the screen (the grid's first
// product stands at its left edge).
constexpr float kListWidth = 1136.0f;
constexpr float kListHeight = 360.0f;
constexpr float kTitleY = 190.0f;
constexpr float kBarY = -250.0f;
// The purchase page's backdrop: wider than any screen, the screen's height less the lobby's top bar.
constexpr float kBackdropWidth = 2048.0f;
constexpr float kScreenHeight = 640.0f;
constexpr float kTopBarHeight = 60.0f;
// The category menu's shade over the page behind it: dark, and the page still faintly seen.
const KestoEngine::Color kMenuShadeColour(0.03f, 0.04f, 0.08f, 0.7f);

// A tap area's picture, square, and what a caption takes: the screen's font prints at most this
// wide a letter, with a margin either side.
constexpr float kTapPictureSize = 64.0f;
constexpr float kCaptionLetterWidth = 13.0f;
constexpr float kCaptionMargin = 8.0f;

// Whether `caption` is one text key ("<@key>") of the text table.
inline bool IsCaptionKey(const std::string& caption)
{
    return caption.size() > 3 && caption.compare(0, 2, "<@") == 0 && caption.back() == '>' &&
           caption.find('>') == caption.size() - 1;
}

// The width `caption` takes: a key's by the longest of its texts in every language (so that no
// language's caption runs out of its button), a sign's ("?", "+") by its own letters.
inline float CaptionWidth(const char* caption)
{
    std::string text = caption;
    if (IsCaptionKey(text))
        if (std::string longest = LongestCaptionText(text.substr(2, text.size() - 3)); !longest.empty())
            text = longest;
    return kCaptionLetterWidth * static_cast<float>(text.size()) + 2 * kCaptionMargin;
}

struct Button
{
    const char* name;
    const char* handler;
    const char* caption;
};

// A buy button's width: its cost label is the game's, at most "Store unavailable" (the crystal
// page without a store), and the button stays within its product's cell.
constexpr float kCostButtonWidth = 210.0f;

// A tap area `name` under `parent` at (x, y) whose click sends `handler` to `receiver`, over its
// picture "Bg", with `caption` (when given: a text key, a static label prints its text; or a sign)
// as its label "Label"; `width` (when given) is the picture's for a label the game writes.
template <class Maker>
typename Maker::Node TapTo(Maker& m, typename Maker::Node parent, typename Maker::Node receiver, const char* name,
                           const char* handler, float x, float y, const char* caption = nullptr, float width = 0.0f)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Button(node, x, y);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node);
    message->target = m.Handle(receiver);
    message->functionName = brask::String::New(handler);
    // A dark picture, so the white caption reads on it, as wide as its caption needs (and the tap
    // area with it).
    zunda::UISprite* bg = m.Sprite(node, "Bg", 0, 0);
    bg->mColor = KestoEngine::Color(0.2f, 0.3f, 0.5f, 1.0f);
    if (caption != nullptr)
        width = std::max(width, CaptionWidth(caption));
    if (width > kTapPictureSize)
    {
        bg->get_transform()->set_localScale(KestoEngine::Vector3(width, kTapPictureSize, 1.0f));
        if (auto* box = m.Handle(node)->template GetComponent<KestoEngine::BoxCollider>())
            box->set_size(KestoEngine::Vector3(std::max(width, box->get_size().x), box->get_size().y, 0.0f));
    }
    if (caption == nullptr)
        return node;
    // The caption stands in front of the picture in a panel of its own: draw calls of the font and
    // of the atlas at one distance draw in no fixed order.
    typename Maker::Node front = m.Object("Caption", node, true);
    m.InFront(front, 1.0f);
    m.template LabelOf<game::UIStaticLabel>(front, "Label", 0, 0)->mText = brask::String::New(caption);
    return node;
}

// A shade `name` under `parent` over the screen below the lobby's top bar in `colour`, a step
// behind the parent's parts on a panel of its own (with art only); `takesTouches`: a page's
// backdrop, which takes the touches that miss the page's buttons, so that none reaches the
// lobby's buttons hidden under it. Without it the shade is a menu's, which dims the lobby and
// leaves it live (its buttons answer and close the menu): its object is named "LiveShade", which
// tells the screen check that it takes no touch by design.
template <class Maker>
void ShadeUnderTopBar(Maker& m, typename Maker::Node parent, const char* name, const KestoEngine::Color& colour,
                      bool takesTouches = false)
{
    if constexpr (requires(zunda::UISprite * w, typename Maker::Node n) {
                      m.Paint(w, n, "white", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color());
                      m.InFront(n, 1.0f);
                  })
    {
        typename Maker::Node back = m.Object(name, parent, true);
        m.InFront(back, -1.0f);
        typename Maker::Node shade = m.Object(takesTouches ? "Shade" : "LiveShade", back, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(shade), shade, "white", 0.0f, -kTopBarHeight / 2, kBackdropWidth,
                kScreenHeight - kTopBarHeight, 0, colour);
        // The shade's object is scaled to its size: a touch box of one unit covers it.
        if (takesTouches)
            m.TouchBox(shade, 1.0f, 1.0f);
    }
}

// A part `name` that slides in from `awayY` to `y` and out again; its node.
template <class Maker>
typename Maker::Node ComeOut(Maker& m, typename Maker::Node parent, const char* name, float y, float awayY,
                             brask::Ref<game::SimpleComeOutBehaviour>& part)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, 0, y);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(node, false);
    slide->from = KestoEngine::Vector3(0, awayY, 0);
    slide->to = KestoEngine::Vector3(0, y, 0);
    slide->duration = 0.25f;
    part = m.template Behaviour<game::SimpleComeOutBehaviour>(node);
    return node;
}

// A product card's frame: with art, a panel behind the card's parts as large as the card (its
// count above, its picture, its price button below), wider than the price button, within its cell.
constexpr float kProductFrameWidth = kCostButtonWidth + 10.0f;
static_assert(kProductFrameWidth < game::ShopSubMenu::C_CASH_WIDTH);
template <class Maker> void ProductFrame(Maker& m, typename Maker::Node item)
{
    if constexpr (requires(zunda::UISprite * w, typename Maker::Node n) {
                      m.Paint(w, n, "panel", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color());
                  })
    {
        typename Maker::Node frame = m.Object("Frame", item, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(frame), frame, "panel", 0.0f, -10.0f, kProductFrameWidth, 300.0f,
                1, KestoEngine::Color(0.2f, 0.28f, 0.42f, 1.0f));
    }
    else
        m.Sprite(item, "Frame", 0, 0);
}

// The crystal product's card (inactive).
template <class Maker> typename Maker::Node CashItemPrefab(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node item = m.Object("CashListItem", parent, false);
    ProductFrame(m, item);
    auto* view = m.template Behaviour<game::CashListItem>(item);
    // The crystals' count just over their picture.
    view->m_CntLabel = m.Label(item, "LabelCount", 0, 62);
    view->m_CashIcon = m.Sprite(item, "IconCash", 0, 30);
    // A picture, not a stretched frame: the product names its icon.
    ShowIcon(view->m_CashIcon, kRewardIconCrystal);
    // The dimension stones the product brings ("+10"), with what they are after them.
    view->m_DimensionStoneCntLabel = m.Label(item, "LabelDimensionStone", -40, -30);
    m.template LabelOf<game::UIStaticLabel>(item, "LabelDimensionStoneCaption", 40, -30)->mText =
        brask::String::New("<@ui_package_dimension_stones>");
    typename Maker::Node bonus = m.Object("ParentBonus", item, false);
    m.Label(bonus, "LabelAdd1", 0, -70);
    view->m_ParentBonus = m.TransformOf(bonus);
    typename Maker::Node buy = TapTo(m, item, item, "BtnBuy", "OnClickBuyBtn", 0, -120, nullptr, kCostButtonWidth);
    view->m_CostLabel = m.Label(buy, "LabelCost", 0, 0);
    return item;
}

// The gold pack's card (inactive).
template <class Maker> typename Maker::Node GoldItemPrefab(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node item = m.Object("GoldListItem", parent, false);
    ProductFrame(m, item);
    auto* view = m.template Behaviour<game::GoldListItem>(item);
    // The gold's amount just over its picture.
    view->m_LabelCount = m.Label(item, "LabelCount", 0, 62);
    view->m_IconGold = m.Sprite(item, "IconGold", 0, 30);
    ShowIcon(view->m_IconGold, kRewardIconGold);
    view->m_ParentBonus = m.TransformOf(m.Object("ParentBonus", item, false));
    typename Maker::Node sale = m.Object("SaleEvent", item, false);
    view->m_SaleEventObj = m.Handle(sale);
    view->m_SaleEventNoticeLabel = m.Label(sale, "LabelSaleNotice", 0, 130);
    view->m_SaleEventOriginPriceLabel = m.Label(sale, "LabelOriginPrice", 0, -80);
    typename Maker::Node buy = TapTo(m, item, item, "BtnBuy", "OnClickBuyBtn", 0, -120, nullptr, kCostButtonWidth);
    view->m_LabelCost = m.Label(buy, "LabelCost", 0, 0);
    return item;
}

template <class Maker>
game::PurchaseBottomNoticeBar* BottomNoticeBar(Maker& m, typename Maker::Node parent, const char* name, float y)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, 0, y);
    auto* bar = m.template Behaviour<game::PurchaseBottomNoticeBar>(node);
    typename Maker::Node normal = m.Object("NormalNotice", node, true);
    m.Label(normal, "Label", 0, 0);
    bar->m_NormalNoticeObj = m.Handle(normal);
    typename Maker::Node coolingOff = m.Object("CoolingoffNotice", node, false);
    m.Label(coolingOff, "Label", -100, 0);
    bar->m_CoolingoffObj = m.Handle(coolingOff);
    bar->m_CoolingoffBtnObj = m.Handle(TapTo(m, coolingOff, node, "BtnTerms", "OnClickBtn", 300, 0));
    return bar;
}

template <class Maker>
game::ShopSubMenu* ShopSubMenuTree(Maker& m, typename Maker::Node parent, typename Maker::Node matchItemPrefab)
{
    typename Maker::Node root = m.Object("ShopSubMenu", parent, true);
    auto* menu = m.template Behaviour<game::ShopSubMenu>(root);

    // The category menu: one content that slides up from below, the crystal button's sparkle.
    typename Maker::Node list = m.Object("CategoryList", root, false);
    menu->m_CategoryListObj = m.Handle(list);
    // The menu pops up over the lobby's page: a shade over the page behind it, so that the page's
    // texts do not mix with the menu's buttons. It takes no touch: the lobby's shop button still
    // closes the menu, and a tap on the page goes to the page (which closes the menu as it opens
    // another screen).
    ShadeUnderTopBar(m, list, "Backdrop", kMenuShadeColour);
    typename Maker::Node content = m.Object("Content", list, true);
    m.Position(content, kCategoryX, kCategoryY);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(content, false);
    slide->from = KestoEngine::Vector3(kCategoryX, kCategoryAwayY, 0);
    slide->to = KestoEngine::Vector3(kCategoryX, kCategoryY, 0);
    menu->m_ContentTwList = game::ShopSubMenu::TweenList::New();
    menu->m_ContentTwList->Add(slide);
    const Button buttons[] = {{"BtnCash", "OnClickCashBtn", "<@ui_shop_menu_stones>"},
                              {"BtnGold", "OnClickGoldBtn", "<@ui_shop_menu_gold>"},
                              {"BtnMatch", "OnClickMatchBtn", "<@ui_shop_menu_match>"},
                              {"BtnST", "OnClickSTBtn", "<@ui_shop_menu_stamina>"},
                              {"BtnLP", "OnClickLPBtn", "<@ui_shop_menu_bp>"},
                              {"BtnInven", "OnClickInvenBtn", "<@ui_shop_menu_cards>"},
                              {"BtnVip", "OnClickVipBtn", "<@ui_shop_menu_vip>"},
                              {"BtnSkin", "OnClickSkinBtn", "<@ui_shop_menu_skins>"},
                              {"BtnFriend", "OnClickFriendBtn", "<@ui_shop_menu_friends>"}};
    // One grid of like plates: each button as wide as the widest caption, the columns apart by
    // that width (captions of their own widths left the buttons uneven, some nearly touching).
    float width = kTapPictureSize;
    for (const Button& b : buttons)
        width = std::max(width, CaptionWidth(b.caption));
    const float columnStep = std::max(kCategoryStep, width + kCategoryGap);
    int at = 0;
    for (const Button& b : buttons)
    {
        const float column = static_cast<float>(at % kCategoryColumns - 1);
        const float row = static_cast<float>(1 - at / kCategoryColumns);
        TapTo(m, content, root, b.name, b.handler, column * columnStep, row * kCategoryStep, b.caption, width);
        ++at;
    }
    // The glint at the crystal button's corner, on its own frames (its first until it plays).
    typename Maker::Node sparkle = m.Object("CashEffect", content, true);
    ShowIcon(m.Sprite(sparkle, "Sprite", -columnStep - 30, kCategoryStep + 30),
             (sparkles::kShopGlint.prefix + std::string("0")).c_str());
    auto* effect = m.template Behaviour<game::UISpriteAnimationInstant>(sparkle);
    effect->set_namePrefix(brask::String::New(sparkles::kShopGlint.prefix));
    effect->set_loopCount(1);
    menu->m_CashEffectAni = effect;

    // The purchase page: the title bars, the list, the countdown and the terms bar.
    typename Maker::Node page = m.Object("BuyCashPage", root, false);
    menu->m_BuyCashPageObj = m.Handle(page);
    m.template Behaviour<game::BuyCashPage>(page)->m_ShopSubMenu = menu;
    // The page's own backdrop under the top bar: the lobby's page behind the shop does not show
    // through it, nor answers a touch on it.
    ShadeUnderTopBar(m, page, "Backdrop", KestoEngine::Color(0.14f, 0.2f, 0.28f, 1.0f), true);

    typename Maker::Node title = ComeOut(m, page, "TitleBar", kTitleY, kTitleY + 200, menu->m_TitleBar);
    menu->m_LabelTitle = m.Label(title, "LabelTitle", 0, 0);
    TapTo(m, title, root, "BtnBack", "OnClickBackBtn", -420, 0, "<@ui_shop_back>");
    typename Maker::Node balance = m.Object("Balance", title, false);
    menu->m_BalanceObj = m.Handle(balance);
    menu->m_BalanceValueLabel = m.Label(balance, "LabelValue", 380, 0);

    typename Maker::Node matchTitle =
        ComeOut(m, page, "MatchShopTitleBar", kTitleY, kTitleY + 200, menu->m_MatchShopTitleBar);
    menu->m_LabelMatchShopTitle = m.Label(matchTitle, "LabelTitle", 0, 0);
    TapTo(m, matchTitle, root, "BtnBack", "OnClickBackBtn", -420, 0, "<@ui_shop_back>");
    TapTo(m, matchTitle, root, "BtnInfo", "OnClickMatchShopInfoBtn", 420, 0, "?");

    typename Maker::Node cashList = ComeOut(m, page, "CashList", 0, -640, menu->m_CashList);
    typename Maker::Node panelNode = m.Object("ListPanel", cashList, true);
    auto* panel = m.template Behaviour<zunda::UIPanel>(panelNode);
    panel->set_clipping(zunda::UIDrawCall::Clipping::HardClip);
    panel->set_clipRange(KestoEngine::Vector4(0, 0, kListWidth, kListHeight));
    menu->m_BuyCashPageListPanel = panel;
    typename Maker::Node gridNode = m.Object("Grid", panelNode, true);
    m.Position(gridNode, game::ShopSubMenu::kCashGridX, 0);
    auto* grid = m.template Behaviour<zunda::UIGrid>(gridNode);
    grid->cellWidth = game::ShopSubMenu::C_CASH_WIDTH;
    menu->m_BuyCashPageGrid = grid;

    typename Maker::Node remain = m.Object("RemainTime", page, false);
    m.Position(remain, 0, kTitleY - 60);
    menu->m_RemainTimeObj = m.Handle(remain);
    typename Maker::Node bar = m.Object("ProgressBar", remain, true);
    auto* slider = m.template Behaviour<zunda::UISlider>(bar);
    typename Maker::Node fill = m.Object("Foreground", bar, true);
    m.Sprite(fill, "Fill", 0, 0);
    slider->foreground = m.TransformOf(fill);
    menu->m_RemainTimeProgressBar = slider;
    menu->m_RemainTimeLabel = m.Label(remain, "LabelRemain", 0, 0);

    menu->m_BottomNoticeBar = BottomNoticeBar(m, page, "BottomNoticeBar", kBarY);

    typename Maker::Node prefabs = m.Object("Prefabs", root, false);
    menu->m_CashListItemPrefab = m.Handle(CashItemPrefab(m, prefabs));
    menu->m_GoldListItemPrefab = m.Handle(GoldItemPrefab(m, prefabs));
    menu->m_MatchShopListItemPrefab = m.Handle(matchItemPrefab);
    return menu;
}
} // namespace content::shopmenu
