#pragma once
// BattleKickoff: the kick-off coin toss. Least form: its two operations are recorded
// ("PlayBattleKickoff <won>", "PlayPauseKickOff") with the end action kept.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class BattleKickoff : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleKickoff, KestoEngine::ZedaDurerurod)
public:
    void PlayBattleKickoff(bool bWin, System::Action* EndAction, System::Action* PauseAction);
    void PlayPauseKickOff();
};
} // namespace game
