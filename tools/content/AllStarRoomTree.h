#pragma once
// The all-star room panel as the "allstar" level holds it, generic over the maker (scene build or
// runtime objects): the panel "AllStarRoomPanel" sliding in from the right (its one come-out
// part), on its left the room's line-up "Formation" (slots FW0 ... GK0 whose taps reach the
// formation's OnClickContent) with the raid's partner slot, the title, the instruction, the
// countdown "RemainTime" and the back button; the card list on its right half and the card
// manage popup over it all.
#include "game/modes/AllStarRoomPanel.h"
#include "game/ui-widgets/card-views/FormationFriendUIContent.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/CardListTree.h"
#include "tools/content/CardManageTree.h" // FormationObject
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton

namespace content::allstar
{
constexpr float kSlideFrom = 1136.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kListX = 260.0f;
constexpr float kFormationX = -300.0f;
// The line-up stands below the title and the instruction.
constexpr float kFormationY = -50.0f;

// The panel's parts on `node` (the caller's "AllStarRoomPanel", inactive until opened).
template <class Maker> game::AllStarRoomPanel* AllStarRoomPanelTreeOn(Maker& m, typename Maker::Node node)
{
    auto* panel = m.template Behaviour<game::AllStarRoomPanel>(node);
    typename Maker::Node body = m.Object("Body", node, true);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(body, false);
    slide->from = KestoEngine::Vector3(kSlideFrom, 0.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    slide->duration = kSlideSeconds;
    panel->m_ComeOutObjList = game::AllStarRoomPanel::ComeOutList::New();
    panel->m_ComeOutObjList->Add(m.template Behaviour<game::SimpleComeOutBehaviour>(body));
    panel->m_TwAlphaObjList = game::AllStarRoomPanel::FadeList::New();

    typename Maker::Node formationNode = m.Object("Formation", body, true);
    auto* formation = m.template Behaviour<game::AllStarFormation>(formationNode);
    KestoEngine::GameObject* self = m.Handle(formationNode);
    typename Maker::Node slots = cardmanage::FormationObject(m, formationNode, self, 1);
    m.Position(slots, kFormationX, kFormationY);
    formation->m_FormationParentObj = m.Handle(slots);
    typename Maker::Node partner = m.Object("Friend", formationNode, true);
    formation->m_FriendContent = cardtree::CardListEntryOn<game::FormationFriendUIContent>(
        m, partner, kFormationX + 220.0f, kFormationY + cardmanage::kGoalkeeperY, nullptr, nullptr, "");
    formation->m_TitleLabel = m.Label(formationNode, "TitleLabel", kFormationX, 270.0f);
    formation->m_NoticeBoxLabel = m.Label(formationNode, "NoticeBoxLabel", kFormationX, 230.0f);
    typename Maker::Node remain = m.Object("RemainTime", formationNode, false);
    m.Position(remain, kFormationX + 220.0f, 270.0f);
    formation->m_RemainTimeObj = m.Handle(remain);
    formation->m_RemainTimeLabel = m.Label(remain, "Label", 0.0f, 0.0f);
    typename Maker::Node back =
        cardtree::MessageButton(m, formationNode, self, "BtnBack", "BackBtnClick", -500.0f, 270.0f);
    formation->m_PrevSceneBtn = m.template Behaviour<zunda::UIButton>(back);

    typename Maker::Node listNode = m.Object("CardList", body, true);
    formation->m_CardListUI = cardtree::CardListTreeOn(m, listNode);
    m.Position(listNode, kListX, 0.0f);
    game::CardManagePopupUI* popup = cardtree::CardManagePopupTree(m, body);
    popup->m_CardListUI = formation->m_CardListUI.Get();
    formation->m_CardManagePopupUI = popup;
    panel->m_Formation = formation;
    return panel;
}
} // namespace content::allstar
