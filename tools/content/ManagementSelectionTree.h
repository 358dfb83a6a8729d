#pragma once
// The manager selection as the "management_selection" level holds it, generic over the maker
// (scene build or runtime objects): the screen "ManagementSelection" sliding in from the right
// (ManagementSelection), the card list on its right half, on its left the base card's copy (a tap
// opens the card popup), the hint bar shown while no card is chosen, the manager stats (level,
// position icon and name), the active and passive skill views, the cool-time label, the confirm
// button with its caption and the back button; the card manage popup over it all.
#include "game/lobby/ManagementSelection.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h" // ManagerStatCtrls
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/CardGrowthPagesTree.h" // GrowthSlot, GrowthButton
#include "tools/content/CardListTree.h"
#include "tools/content/SkillViewTree.h"
#include "zunda/TweenPosition.h"

namespace content::managementselection
{
constexpr float kSlideFrom = 1136.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kListX = 260.0f;
constexpr float kBaseX = -330.0f;

template <class Maker> game::ManagementSelection* ManagementSelectionTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("ManagementSelection", parent, true);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(node, false);
    slide->from = KestoEngine::Vector3(kSlideFrom, 0.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    slide->duration = kSlideSeconds;
    auto* screen = m.template Behaviour<game::ManagementSelection>(node);
    KestoEngine::GameObject* self = m.Handle(node);

    typename Maker::Node listNode = m.Object("CardList", node, true);
    screen->m_CardListUI = cardtree::CardListTreeOn(m, listNode);
    m.Position(listNode, kListX, 0.0f);

    typename Maker::Node base = m.Object("Base", node, true);
    m.Position(base, kBaseX, 0.0f);
    screen->m_BaseContent = cardmanage::GrowthSlot(m, base, self, "BaseContent", "OnClickBaseContent", 0.0f, 150.0f);
    typename Maker::Node hint = m.Object("BaseNotice", base, true);
    m.Position(hint, 0.0f, 70.0f);
    m.template LabelOf<game::UIStaticLabel>(hint, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_management_select_hint>");
    screen->m_BaseNoticeBarObj = m.Handle(hint);

    typename Maker::Node statsNode = m.Object("BaseStats", base, false);
    m.Position(statsNode, 0.0f, 70.0f);
    auto* stats = m.template Behaviour<game::ManagerStatCtrls>(statsNode);
    stats->m_LvLabel = m.Label(statsNode, "LvLabel", -90.0f, 0.0f);
    stats->m_PosIcon = m.Sprite(statsNode, "PosIcon", 0.0f, 0.0f);
    stats->m_PosLabel = m.Label(statsNode, "PosLabel", 90.0f, 0.0f);
    screen->m_BaseStatCtrls = stats;

    typename Maker::Node activeNode = m.Object("Active", base, true);
    m.Position(activeNode, 0.0f, -10.0f);
    screen->m_ActiveSkillInfo = skilltree::SkillInfoTree(m, activeNode, "ActiveSkillInfo");
    screen->m_ActiveSkillCoolTimeLabel = m.Label(activeNode, "CoolTimeLabel", 120.0f, -40.0f);
    typename Maker::Node passiveNode = m.Object("Passive", base, true);
    m.Position(passiveNode, 0.0f, -130.0f);
    screen->m_PassiveSkillInfo = skilltree::SkillInfoTree(m, passiveNode, "PassiveSkillInfo");

    zunda::UILabel* caption = nullptr;
    screen->m_SelectionBtn =
        cardmanage::GrowthButton(m, base, self, "SelectionBtn", "OnClickSelectBtn", 0.0f, -240.0f, caption);
    typename Maker::Node back =
        cardtree::MessageButton(m, node, self, "BtnBack", "OnClickPrevSceneBtn", -500.0f, 270.0f);
    m.template LabelOf<game::UIStaticLabel>(back, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_management_select_back>");

    game::CardManagePopupUI* popup = cardtree::CardManagePopupTree(m, node);
    popup->m_CardListUI = screen->m_CardListUI.Get();
    screen->m_CardManagePopupUI = popup;
    return screen;
}
} // namespace content::managementselection
