#pragma once
// The stone management screen "VornStoneManageMain" (hidden) as the message-box manager holds it:
// a VornStoneManageMain with the TabPageParent of its pages over a backdrop, the title bar
// "TitleBar" (its slide-in tween and the back button "PrevBtn"), the three radio buttons "Tabs"
// ("EnchantRadio" with the caption "Label", "SellRadio", "CombineRadio"), the three pages
// "EnchantTab", "SellTab", "CombineTab" (each a TabPageBehaviour with its tab's component) and the
// shared stone list (StoneListTree) with its slide-in tween. The combine page holds the main place
// "MainVS" and the material places "Mat0".."Mat3", the count and notice lines, the enchant sum, the
// gold, the combine and guide buttons, the guide popup "CombineInfoPopup" (one row per enchant rank
// of the design data), the stone reveal and, hidden, the evolution performance it takes into place on
// first use.
// Generic over the maker (scene build or runtime objects).
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "zunda/TweenAlpha.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/EvolutionPopupTree.h" // EvolutionEffectTree
#include "tools/content/RevealTree.h"
#include "tools/content/StoneEnchantPopupTree.h"
#include "tools/content/StoneListTree.h"

namespace content::stonemanage
{
constexpr float kSlide = 400.0f;
// The screen's pictures stand over its backdrop (the box maker's depth 10) and buttons.
constexpr int kOverBackdrop = 12;
constexpr float kListX = -120.0f;
constexpr float kPageX = 330.0f;
constexpr float kTitleY = 260.0f;
constexpr float kTabsY = 225.0f;
// The tabs' marks, a little narrower than the tabs' spacing.
constexpr float kTabWidth = 112.0f;
constexpr float kTabHeight = 40.0f;
// The combine page's lines wrap at this width, inside the screen's right edge.
constexpr int32_t kCombineLineWidth = 380;
constexpr float kScreenWidth = 1136.0f;
constexpr float kScreenHeight = 640.0f;

template <class Maker>
zunda::UICheckbox* RadioButton(Maker& m, typename Maker::Node tabs, const char* name, float x, const char* caption,
                               zunda::UILabel** captionOut = nullptr)
{
    typename Maker::Node node = m.Object(name, tabs, true);
    m.Button(node, x, 0.0f);
    m.template Behaviour<zunda::UIButton>(node);
    auto* box = m.template Behaviour<zunda::UICheckbox>(node);
    box->radioButtonRoot = m.TransformOf(tabs);
    box->startsChecked = false;
    // The chosen tab's mark and the tab's touch box are as wide as the widest caption ("Combine").
    box->checkSprite = stoneview::Picture(m, node, "Check", cardtree::kFilterSize, kOverBackdrop);
    box->checkSprite->get_transform()->set_localScale(KestoEngine::Vector3(kTabWidth, kTabHeight, 1.0f));
    // The tab's plate as narrow as its mark: the plates stand apart, one tab beside the next.
    cardtree::SmallButton(m, node, kTabWidth, kTabHeight);
    // A caption of the text table on a static label; an empty one the game writes on a plain label.
    zunda::UILabel* label = *caption != '\0' ? m.template LabelOf<game::UIStaticLabel>(node, "Label", 0.0f, 0.0f)
                                             : m.Label(node, "Label", 0.0f, 0.0f);
    label->mText = brask::String::New(caption);
    // A depth over the mark it reads on.
    label->mDepth = kOverBackdrop + 1;
    if (captionOut != nullptr)
        *captionOut = label;
    return box;
}

template <class Tab, class Maker>
game::TabPageBehaviour* Page(Maker& m, typename Maker::Node node, const char* name, Tab** tabOut = nullptr,
                             typename Maker::Node* pageOut = nullptr)
{
    typename Maker::Node page = m.Object(name, node, false);
    m.Position(page, kPageX, 0.0f);
    Tab* tab = m.template Behaviour<Tab>(page);
    if (tabOut != nullptr)
        *tabOut = tab;
    if (pageOut != nullptr)
        *pageOut = page;
    return m.template Behaviour<game::TabPageBehaviour>(page);
}

// The sell page: twelve places (stone views that a tap takes out again), the last stone picked, the
// notice bar, the gold and count lines, the clear and sell buttons, the screen cover and the gold
// display of a sale.
template <class Maker>
void SellPage(Maker& m, typename Maker::Node page, game::VSSellTab* tab, game::VornStoneListUI* list)
{
    constexpr float kPlace = 64.0f;
    KestoEngine::GameObject* self = m.Handle(page);
    tab->m_StoneListUI = list;
    tab->m_ContentList = game::VSSellTab::ViewList::New();
    for (int i = 0; i < game::VSSellTab::c_MaxPlaces; ++i)
    {
        const std::string name = "Place" + std::to_string(i);
        typename Maker::Node place = cardtree::MessageButton(m, page, self, name.c_str(), "OnClickMatContent",
                                                             kPlace * static_cast<float>(i % 4 - 1.5f),
                                                             120.0f - kPlace * static_cast<float>(i / 4));
        auto* view = stoneview::StoneViewTree(m, place, kPlace - 8.0f, kOverBackdrop);
        tab->m_ContentList->Add(view);
    }
    tab->m_LastSellected = stoneview::StoneViewTree(m, m.Object("LastSelected", page, false), 90.0f, kOverBackdrop);
    typename Maker::Node notice = m.Object("NoticeBar", page, true);
    m.Position(notice, 0.0f, 170.0f);
    m.template LabelOf<game::UIStaticLabel>(notice, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_vstone_sell_notice>");
    tab->m_NoticeBarObj = m.Handle(notice);
    // The gold the sale brings, growing rightwards from just after its badge.
    ShowIcon(m.Sprite(page, "ExpectedGoldIcon", -60.0f - kBadgeBeforeX, -100.0f, kPriceIconSize), kRewardIconGold);
    tab->m_ExpectedGoldLabel = m.Label(page, "ExpectedGold", -60.0f, -100.0f);
    tab->m_ExpectedGoldLabel->mPivot = zunda::UIWidget::Pivot::Left;
    tab->m_SelectedCount = m.Label(page, "SelectedCount", 60.0f, -100.0f);
    typename Maker::Node clear = cardtree::MessageButton(m, page, self, "ClearBtn", "OnClickClearBtn", -90.0f, -160.0f);
    m.template LabelOf<game::UIStaticLabel>(clear, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_vstone_sell_clear>");
    typename Maker::Node sell = cardtree::MessageButton(m, page, self, "SellBtn", "OnClickSellBtn", 90.0f, -160.0f);
    m.template LabelOf<game::UIStaticLabel>(sell, "Label", 0.0f, 0.0f)->mText = brask::String::New("<@ui_vstone_sell>");
    tab->m_SellBtn = m.template Behaviour<zunda::UIButton>(sell);
    typename Maker::Node cover = m.Object("ScreenCover", page, false);
    m.Button(cover, 0.0f, 0.0f);
    tab->m_ScreenCoverBtnMsg = m.template Behaviour<zunda::UIButtonMessage>(cover, false);
    tab->m_GetGoldGpDisplay = cardtree::GoldGpDisplayTree(m, page);
}

// The enchant page: the notice line over its faint background; the stone enchant popup stands on
// a panel of its own in front of the screen, its box on the page's side.
constexpr float kNoticeY = 170.0f;
constexpr float kEnchantPopupZ = -50.0f;
constexpr float kEnchantBoxY = -20.0f;
template <class Maker>
void EnchantPage(Maker& m, typename Maker::Node screenNode, typename Maker::Node page, game::VSEnchantTab* tab,
                 game::VornStoneListUI* list, game::VornStoneManageMain* screen)
{
    tab->m_StoneListUI = list;
    tab->m_MainPopup = screen;
    typename Maker::Node notice = m.Object("Notice", page, true);
    m.Position(notice, 0.0f, kNoticeY);
    tab->m_NoticeBg = stoneview::Picture(m, notice, "Bg", 1.0f, kOverBackdrop);
    tab->m_NoticeBg->get_transform()->set_localScale(KestoEngine::Vector3(420.0f, 40.0f, 1.0f));
    tab->m_NoticeLabel = m.Label(notice, "Label", 0.0f, 0.0f);
    typename Maker::Node popup = m.Object("VSEnchantPopup", screenNode, false);
    cardtree::FrontPanel(m, popup, kEnchantPopupZ);
    tab->m_VSEnchantPopupUI = stoneenchant::StoneEnchantPopupTree(m, popup, kPageX, kEnchantBoxY);
}

// The combine page (see the top of the file).
constexpr int kCombineGuideRows = 7;
constexpr float kCombinePlace = 64.0f;
constexpr float kCombineAlphaSeconds = 0.6f;
template <class Maker>
zunda::UILabel* CombineLine(Maker& m, typename Maker::Node page, const char* name, float x, float y)
{
    // A line too long for the page wraps within it.
    zunda::UILabel* line = m.LabelOn(m.Object(name, page, true), x, y);
    line->mMaxLineWidth = kCombineLineWidth;
    return line;
}

template <class Maker>
void CombinePage(Maker& m, typename Maker::Node page, game::VSCombineTab* tab, game::VornStoneListUI* list)
{
    KestoEngine::GameObject* self = m.Handle(page);
    tab->m_StoneListUI = list;
    typename Maker::Node main = cardtree::MessageButton(m, page, self, "MainVS", "OnClickMainVS", 0.0f, 120.0f);
    tab->m_FirstSelected = stoneview::StoneViewTree(m, main, kCombinePlace + 16.0f, kOverBackdrop);
    tab->m_ContentList = game::VSCombineTab::ViewList::New();
    for (int i = 0; i < game::VSCombineTab::LAST_VS_IDX - 1; ++i)
    {
        const std::string name = "Mat" + std::to_string(i);
        typename Maker::Node place = cardtree::MessageButton(m, page, self, name.c_str(), "OnClickMatVS",
                                                             kCombinePlace * (static_cast<float>(i) - 1.5f), 30.0f);
        tab->m_ContentList->Add(stoneview::StoneViewTree(m, place, kCombinePlace - 8.0f, kOverBackdrop));
    }
    tab->m_NoticeLabel = CombineLine(m, page, "Notice", 0.0f, 180.0f);
    tab->m_NoneLabel = CombineLine(m, page, "NoneLabel", 0.0f, -30.0f);
    tab->m_MiddleLabel = CombineLine(m, page, "MiddleLabel", 0.0f, -30.0f);
    tab->m_LastLabel = CombineLine(m, page, "LastLabel", 0.0f, -30.0f);
    typename Maker::Node sum = m.Object("EncSum", page, true);
    // The enchant sum and its maximum ("/15") meet at the middle, whatever their widths.
    tab->m_EncSumLabel = m.LabelOn(sum, 0.0f, -70.0f);
    tab->m_EncSumLabel->mPivot = zunda::UIWidget::Pivot::Right;
    auto* blink = m.template Behaviour<zunda::TweenAlpha>(sum, false);
    blink->from = 0.3f;
    blink->to = 1.0f;
    blink->duration = kCombineAlphaSeconds;
    tab->m_EncSumMaxLabel = CombineLine(m, page, "EncSumMax", 0.0f, -70.0f);
    tab->m_EncSumMaxLabel->mPivot = zunda::UIWidget::Pivot::Left;
    // The combine's gold, growing rightwards from just after its badge.
    ShowIcon(m.Sprite(page, "CombineGoldIcon", -90.0f - kBadgeBeforeX, -110.0f, kPriceIconSize), kRewardIconGold);
    tab->m_CombineGoldLabel = CombineLine(m, page, "CombineGold", -90.0f, -110.0f);
    tab->m_CombineGoldLabel->mPivot = zunda::UIWidget::Pivot::Left;
    typename Maker::Node combine =
        cardtree::MessageButton(m, page, self, "CombineBtn", "OnClickCombineBtn", 90.0f, -160.0f);
    m.template LabelOf<game::UIStaticLabel>(combine, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_vstone_combine>");
    tab->m_CombineBtn = m.template Behaviour<zunda::UIButton>(combine);
    typename Maker::Node guide =
        cardtree::MessageButton(m, page, self, "CombineInfoBtn", "OnClickCombineInfoBtn", -90.0f, -160.0f);
    m.Label(guide, "Label", 0.0f, 0.0f)->mText = brask::String::New("?");
    typename Maker::Node gold = m.Object("TitleGold", page, false);
    m.LabelOn(gold, 0.0f, kTitleY);
    tab->m_TitleGoldDisplay = m.Handle(gold);

    typename Maker::Node popup = m.Object("CombineInfoPopup", page, false);
    cardtree::FrontPanel(m, popup, kEnchantPopupZ);
    m.template Behaviour<game::CombineInfoPopupPanel>(popup);
    tab->m_CombineInfoPopup = m.Handle(popup);
    tab->m_InfoBefLabels = game::VSCombineTab::LabelList::New();
    tab->m_InfoAftLabels = game::VSCombineTab::LabelList::New();
    for (int i = 0; i < kCombineGuideRows; ++i)
    {
        const float y = 120.0f - 36.0f * static_cast<float>(i);
        tab->m_InfoBefLabels->Add(m.Label(popup, ("Bef" + std::to_string(i)).c_str(), -90.0f, y));
        tab->m_InfoAftLabels->Add(m.Label(popup, ("Aft" + std::to_string(i)).c_str(), 110.0f, y));
    }
    cardtree::MessageButton(m, popup, self, "CloseBtn", "OnClickCombineInfoClose", 0.0f, -170.0f);

    tab->m_ShowEffect =
        reveal::RevealTree(m, page, [&](typename Maker::Node root) { reveal::ButtonTouchBox(m, root); });
    typename Maker::Node prefabs = m.Object("Prefabs", page, false);
    tab->m_EvolutionEffectPrefab =
        brask::Ref<KestoEngine::GameObject>(boxtree::EvolutionEffectTree(m, prefabs)->get_gameObject());
}

template <class Maker> game::VornStoneManageMain* StoneManageTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("VornStoneManageMain", parent, false);
    // Over the whole lobby, taking the touches that miss the screen's buttons.
    if constexpr (requires { m.ScreenBackdrop(node, kScreenWidth, kScreenHeight); })
        m.ScreenBackdrop(node, kScreenWidth, kScreenHeight);
    else
        m.Backdrop(node, kScreenWidth, kScreenHeight);
    m.template Behaviour<game::TabPageParent>(node);
    auto* screen = m.template Behaviour<game::VornStoneManageMain>(node);
    KestoEngine::GameObject* self = m.Handle(node);

    typename Maker::Node title = m.Object("TitleBar", node, true);
    m.Position(title, 0.0f, kTitleY);
    screen->m_TitleBarTw = m.template Behaviour<zunda::TweenPosition>(title, false);
    screen->m_TitleBarTw->from = KestoEngine::Vector3(0.0f, kTitleY + cardtree::kPageSlide, 0.0f);
    screen->m_TitleBarTw->to = KestoEngine::Vector3(0.0f, kTitleY, 0.0f);
    screen->m_TitleBarTw->duration = cardtree::kPageTweenSeconds;
    cardtree::MessageButton(m, title, self, "PrevBtn", "OnClickPrevBtn", -420.0f, 0.0f);

    typename Maker::Node tabs = m.Object("Tabs", node, true);
    m.Position(tabs, kPageX, kTabsY);
    zunda::UILabel* enchantCaption = nullptr;
    screen->m_EnchantRadioBtn = RadioButton(m, tabs, "EnchantRadio", -120.0f, "", &enchantCaption);
    screen->m_EnchantLabel = enchantCaption;
    screen->m_SellRadioBtn = RadioButton(m, tabs, "SellRadio", 0.0f, "<@ui_vstone_tab_sell>");
    screen->m_CombineRadioBtn = RadioButton(m, tabs, "CombineRadio", 120.0f, "<@ui_vstone_tab_combine>");

    game::VSEnchantTab* enchantTab = nullptr;
    typename Maker::Node enchantPage{};
    screen->m_EnchantTab = Page<game::VSEnchantTab>(m, node, "EnchantTab", &enchantTab, &enchantPage);
    game::VSSellTab* sellTab = nullptr;
    typename Maker::Node sellPage{};
    screen->m_SellTab = Page<game::VSSellTab>(m, node, "SellTab", &sellTab, &sellPage);
    game::VSCombineTab* combineTab = nullptr;
    typename Maker::Node combinePage{};
    screen->m_CombineTab = Page<game::VSCombineTab>(m, node, "CombineTab", &combineTab, &combinePage);

    typename Maker::Node listNode = m.Object("VornStoneList", node, true);
    game::VornStoneListUI* list = stonelist::StoneListTreeOn(m, listNode);
    m.Position(listNode, kListX, 0.0f);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(listNode, false);
    slide->from = KestoEngine::Vector3(kListX - kSlide, 0.0f, 0.0f);
    slide->to = KestoEngine::Vector3(kListX, 0.0f, 0.0f);
    slide->duration = cardtree::kPageTweenSeconds;
    screen->m_VornStoneListUI = list;
    SellPage(m, sellPage, sellTab, list);
    CombinePage(m, combinePage, combineTab, list);
    EnchantPage(m, node, enchantPage, enchantTab, list, screen);
    return screen;
}
} // namespace content::stonemanage
