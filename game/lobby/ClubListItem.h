#pragma once
// ClubListItem: one row of the club screen's list tab, beside the ClubInfoBehaviour that shows
// its club: the selection mark, the join button, the cancel-application button and the object
// shown instead of the join button while the player is in a club. Its taps reach the club screen
// through the row's UIButtonMessage, whose target is the screen's object.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class ClubInfoBehaviour;
struct BasicClub;

class ClubListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubListItem, KestoEngine::ZedaDurerurod)
public:
    // The card shows the club; the three flags show the join, cancel and ranking parts; the
    // selection mark hides.
    void SetData(const BasicClub& club, bool join, bool joining, bool ranking);
    ClubInfoBehaviour* Info();
    void OnClickJoin(KestoEngine::GameObject* go);
    void OnClickJoinCancel(KestoEngine::GameObject* go);

    brask::Ref<KestoEngine::GameObject> m_Selected;
    brask::Ref<KestoEngine::GameObject> m_Join;
    brask::Ref<KestoEngine::GameObject> m_Joining;
    brask::Ref<KestoEngine::GameObject> m_Ranking;
};
} // namespace game
