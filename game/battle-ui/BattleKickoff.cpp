#include "game/battle-ui/BattleKickoff.h"

#include <string>

#include "game/battle-ui/CutInCalls.h"

namespace game
{
void BattleKickoff::PlayBattleKickoff(bool bWin, System::Action* EndAction, System::Action* PauseAction)
{
    cutin::Calls().push_back(std::string("PlayBattleKickoff ") + (bWin ? "true" : "false"));
    cutin::KeepEndAction(EndAction);
}

void BattleKickoff::PlayPauseKickOff()
{
    cutin::Calls().emplace_back("PlayPauseKickOff");
}

void BattleKickoff::Register(brask::ClassBuilder<BattleKickoff>& c)
{
    c.Name("", "BattleKickoff");
}
} // namespace game
