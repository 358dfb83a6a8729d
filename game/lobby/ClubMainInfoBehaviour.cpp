/*
 * Keeps a copy of the selected club and shows it on one of two cards, or shows the empty state
 * when there is none. SetClubData chooses the card by comparing the club's id with that of the
 * player's own club; the two click handlers then open the members panel for the stored copy.
 */
#include "game/lobby/ClubMainInfoBehaviour.h"

#include "game/social/ClubInfoBehaviour.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/player/ClubManager.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/TypedText.h" // FormatText, TextOf
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Shows the card object and fills its club card.
void ShowCard(KestoEngine::GameObject* card, bool shown, const BasicClub* club)
{
    if (!brask::IsAlive(card))
        return;
    card->SetActive(shown);
    if (!shown || club == nullptr)
        return;
    if (ClubInfoBehaviour* info = card->GetComponent<ClubInfoBehaviour>(); brask::IsAlive(info))
        info->SetData(*club);
}
} // namespace

void ClubMainInfoBehaviour::SetClubData(const BasicClub* club)
{
    if (club == nullptr)
    {
        if (brask::IsAlive(m_Empty.Get()))
            m_Empty->SetActive(true);
        ShowCard(m_MyClub.Get(), false, nullptr);
        ShowCard(m_OthersClub.Get(), false, nullptr);
        if (brask::IsAlive(m_EmptyLabel.Get()))
            m_EmptyLabel->set_text(
                brask::String::New(FormatText(TextOf("ui_friend_rank"), {TextOf("ui_club_create_rank")})));
        return;
    }
    // The record is copied because a caller may pass a pointer to a local, as
    // ClubMainPanel::SelectItemList does, while the click handlers need the club long after that
    // call.
    m_Club = *club;
    const ClubManager* clubs = ClubManager::get_Instance();
    // The player's club is read only once it is known to exist. With own club 12, a record with
    // club_sid 12 shows m_MyClub and one with 15 shows m_OthersClub.
    const bool own = clubs->get_IsMyClubExist() && clubs->get_MyClub()->get_Club().club_sid == club->club_sid;
    if (brask::IsAlive(m_Empty.Get()))
        m_Empty->SetActive(false);
    ShowCard(m_MyClub.Get(), own, &m_Club);
    ShowCard(m_OthersClub.Get(), !own, &m_Club);
}

void ClubMainInfoBehaviour::OnClickClubMembers()
{
    // The last argument of Open is the one difference from OnClickClubIntro: true here, false
    // there.
    if (ClubMainPanel* screen = ClubMainPanel::get_Instance(); brask::IsAlive(screen))
        if (brask::IsAlive(screen->m_ClubMemberHisPanel.Get()))
            screen->m_ClubMemberHisPanel->Open(true, &m_Club, true);
}

void ClubMainInfoBehaviour::OnClickClubIntro()
{
    if (ClubMainPanel* screen = ClubMainPanel::get_Instance(); brask::IsAlive(screen))
        if (brask::IsAlive(screen->m_ClubMemberHisPanel.Get()))
            screen->m_ClubMemberHisPanel->Open(true, &m_Club, false);
}

void ClubMainInfoBehaviour::Register(brask::ClassBuilder<ClubMainInfoBehaviour>& c)
{
    using Self = ClubMainInfoBehaviour;
    c.Name("", "ClubMainInfoBehaviour")
        .Field("m_Empty", &Self::m_Empty)
        .Field("m_MyClub", &Self::m_MyClub)
        .Field("m_OthersClub", &Self::m_OthersClub)
        .Field("m_EmptyLabel", &Self::m_EmptyLabel)
        .Method("OnClickClubMembers", &Self::OnClickClubMembers)
        .Method("OnClickClubIntro", &Self::OnClickClubIntro);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubMainInfoBehaviourClasses()
{
    brask::ClassOf<ClubMainInfoBehaviour>();
}
} // namespace game
