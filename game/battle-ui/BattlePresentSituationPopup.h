#pragma once
// BattlePresentSituationPopup: the match's present-situation popup, reached through the popup
// panel. Least form until the popup's views exist: it records what is asked of it (Calls).
#include <string>
#include <vector>

#include "stand-ins/brask/Brask.h"

namespace game
{
class BattlePresentSituationPopup : public brask::Object
{
    BRASK_CLASS(BattlePresentSituationPopup, brask::Object)
public:
    static BattlePresentSituationPopup* New() { return brask::NewObject<BattlePresentSituationPopup>(); }

    // Builds the team list of the player's side (recorded: "CreateTeamInfoItem").
    void CreateTeamInfoItem() { Calls().emplace_back("CreateTeamInfoItem"); }
    // Whether the popup is shown (the team-info button opens and closes it).
    bool m_Shown = false;
    // What was asked of the popup, in order.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> asked;
        return asked;
    }
};
} // namespace game
