#pragma once
// The stone management screen "VornStoneManageMain" (hidden) as the message-box manager holds it:
// a VornStoneManageMain with the TabPageParent of its pages over a backdrop, the title bar
// "TitleBar" (its slide-in tween and the back button "PrevBtn"), the three radio buttons "Tabs"
// ("EnchantRadio" with the caption "Label", "SellRadio", "CombineRadio"), the three pages
// "EnchantTab", "SellTab", "CombineTab" (each a TabPageBehaviour with its tab's component) and the
// shared stone list (StoneListTree) with its slide-in tween.
// Generic over the maker (scene build or runtime objects).
#include "game/stones/VSCombineTab.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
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
    box->checkSprite = stoneview::Picture(m, node, "Check", cardtree::kFilterSize, kOverBackdrop);
    zunda::UILabel* label = m.Label(node, "Label", 0.0f, 0.0f);
    label->mText = brask::String::New(caption);
    if (captionOut != nullptr)
        *captionOut = label;
    return box;
}

template <class Tab, class Maker> game::TabPageBehaviour* Page(Maker& m, typename Maker::Node node, const char* name)
{
    typename Maker::Node page = m.Object(name, node, false);
    m.Position(page, kPageX, 0.0f);
    m.template Behaviour<Tab>(page);
    return m.template Behaviour<game::TabPageBehaviour>(page);
}

template <class Maker> game::VornStoneManageMain* StoneManageTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("VornStoneManageMain", parent, false);
    // Over the whole lobby.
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
    screen->m_SellRadioBtn = RadioButton(m, tabs, "SellRadio", 0.0f, "Sell");
    screen->m_CombineRadioBtn = RadioButton(m, tabs, "CombineRadio", 120.0f, "Combine");

    screen->m_EnchantTab = Page<game::VSEnchantTab>(m, node, "EnchantTab");
    screen->m_SellTab = Page<game::VSSellTab>(m, node, "SellTab");
    screen->m_CombineTab = Page<game::VSCombineTab>(m, node, "CombineTab");

    typename Maker::Node listNode = m.Object("VornStoneList", node, true);
    game::VornStoneListUI* list = stonelist::StoneListTreeOn(m, listNode);
    m.Position(listNode, kListX, 0.0f);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(listNode, false);
    slide->from = KestoEngine::Vector3(kListX - kSlide, 0.0f, 0.0f);
    slide->to = KestoEngine::Vector3(kListX, 0.0f, 0.0f);
    slide->duration = cardtree::kPageTweenSeconds;
    screen->m_VornStoneListUI = list;
    return screen;
}
} // namespace content::stonemanage
