/*
 * Fills one list row from a club record and three visibility flags, and turns the row's two button
 * taps into calls on the club screen. The screen is looked up through the row's own
 * UIButtonMessage at each tap, so the row stores no pointer to it. The row passes its own game
 * object, from which the screen reads the club back through the card.
 */
#include "game/lobby/ClubListItem.h"

#include "game/core/ScreenBasics.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/lobby/ClubMainPanel.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonMessage.h"

namespace game
{
namespace
{
// The club screen the row's button message targets.
ClubMainPanel* PanelOf(ClubListItem* row)
{
    auto* message = row->GetComponent<zunda::UIButtonMessage>();
    // Without a live message or target the result is null, and both tap handlers then do nothing.
    if (!brask::IsAlive(message) || !brask::IsAlive(message->target.Get()))
        return nullptr;
    return message->target->GetComponent<ClubMainPanel>();
}
} // namespace

ClubInfoBehaviour* ClubListItem::Info()
{
    return GetComponent<ClubInfoBehaviour>();
}

void ClubListItem::SetData(const BasicClub& club, bool join, bool joining, bool ranking)
{
    if (ClubInfoBehaviour* info = Info(); brask::IsAlive(info))
        info->SetData(club);
    SetActive(m_Join.Get(), join);
    SetActive(m_Joining.Get(), joining);
    SetActive(m_Ranking.Get(), ranking);
    // A refilled row starts unselected; ClubMainPanel::FillRows selects its first row only after
    // the rows are filled.
    SetActive(m_Selected.Get(), false);
}

void ClubListItem::OnClickJoin(KestoEngine::GameObject*)
{
    if (ClubMainPanel* panel = PanelOf(this); brask::IsAlive(panel))
        panel->ReqJoinClub(get_gameObject());
}

void ClubListItem::OnClickJoinCancel(KestoEngine::GameObject*)
{
    if (ClubMainPanel* panel = PanelOf(this); brask::IsAlive(panel))
        panel->ReqCancelJoinClub(get_gameObject());
}

void ClubListItem::Register(brask::ClassBuilder<ClubListItem>& c)
{
    using Self = ClubListItem;
    c.Name("", "ClubListItem")
        .Field("m_Selected", &Self::m_Selected)
        .Field("m_Join", &Self::m_Join)
        .Field("m_Joining", &Self::m_Joining)
        .Field("m_Ranking", &Self::m_Ranking)
        .Method("OnClickJoin", &Self::OnClickJoin)
        .Method("OnClickJoinCancel", &Self::OnClickJoinCancel);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubListItemClasses()
{
    brask::ClassOf<ClubListItem>();
}
} // namespace game
