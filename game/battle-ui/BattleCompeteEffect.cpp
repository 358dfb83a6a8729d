#include "game/battle-ui/BattleCompeteEffect.h"

#include <string>

#include "game/battle-ui/CutInCalls.h"

namespace game
{
void BattleCompeteEffect::PlayStart(BattleCard* AttackCard, BattleCard* TargetCard, bool bCounter,
                                    System::Action* EndAction, eATTACKSTATUS eStatus)
{
    cutin::Calls().push_back(std::string("PlayStart ") + (bCounter ? "true " : "false ") +
                             std::to_string(static_cast<int32_t>(eStatus)));
    cutin::KeepEndAction(EndAction);
}

void BattleCompeteEffect::Register(brask::ClassBuilder<BattleCompeteEffect>& c)
{
    c.Name("", "BattleCompeteEffect");
}
} // namespace game
