#include "game/battle-ui/BattleLongPass.h"

#include <string>

#include "game/battle-ui/CutInCalls.h"

namespace game
{
void BattleLongPass::Initialize()
{
    cutin::Calls().emplace_back("Initialize");
}

void BattleLongPass::ShowLongPassBall(bool bShow, BattleCard* LongPassCard)
{
    cutin::Calls().push_back(std::string("ShowLongPassBall ") + (bShow ? "true" : "false"));
}

void BattleLongPass::SetBattleLongPass(BattleCard* LongPassCard, System::Action* EndAction)
{
    cutin::Calls().emplace_back("SetBattleLongPass");
    cutin::KeepEndAction(EndAction);
}

void BattleLongPass::HideLongPass()
{
    cutin::Calls().emplace_back("HideLongPass");
}

void BattleLongPass::Register(brask::ClassBuilder<BattleLongPass>& c)
{
    c.Name("", "BattleLongPass");
}
} // namespace game
