#pragma once
// BattleTeamAffectionPopup: the team-affection event of the match clear screen. Built so far: the
// card and event it is set up with, kept and written as a line to Calls, until the event's scene
// and answers exist.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleTeamAffectionPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleTeamAffectionPopup, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "SetTeamAffectionPopup <card> <event id>".
    void SetTeamAffectionPopup(int32_t CardId, int32_t _TeamAffectionId);
    static std::vector<std::string>& Calls();

    int32_t m_CardId;
    int32_t m_TeamAffectionId;
};
} // namespace game
