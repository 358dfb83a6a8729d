#include "game/battle-ui/BattleCompeteGreat.h"

#include "game/battle-ui/CutInCalls.h"

namespace game
{
void BattleCompeteGreat::OnEnable()
{
    cutin::Calls().emplace_back("BattleCompeteGreat");
}

void BattleCompeteGreat::Register(brask::ClassBuilder<BattleCompeteGreat>& c)
{
    c.Name("", "BattleCompeteGreat").Method("OnEnable", &BattleCompeteGreat::OnEnable);
}
} // namespace game
