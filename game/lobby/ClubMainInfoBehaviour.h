#pragma once
// ClubMainInfoBehaviour: the club screen's summary card of the selected club: the player's own
// club card, another club's card, or the empty state naming the level needed to found a club.
#include "game/messages/Messages.gen.h" // BasicClub
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class ClubMainInfoBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubMainInfoBehaviour, KestoEngine::ZedaDurerurod)
public:
    // A club (null: none selected).
    void SetClubData(const BasicClub* club);
    // The members panel of the open club screen for the card's club, on its members tab or on
    // its second tab (the introduction of another club).
    void OnClickClubMembers();
    void OnClickClubIntro();

    brask::Ref<KestoEngine::GameObject> m_Empty;
    brask::Ref<KestoEngine::GameObject> m_MyClub;
    brask::Ref<KestoEngine::GameObject> m_OthersClub;
    brask::Ref<zunda::UILabel> m_EmptyLabel;

private:
    BasicClub m_Club;
};
} // namespace game
