#pragma once
// CBattleTeamAffectionTalkWindow: the marker of the team-affection popup's speech windows; it
// carries nothing and does nothing.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class CBattleTeamAffectionTalkWindow : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleTeamAffectionTalkWindow, KestoEngine::ZedaDurerurod)
};
} // namespace game
