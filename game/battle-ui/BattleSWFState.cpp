/*
 * Registers the base class and four small states with the scripting runtime by name, and adds one
 * debug log line when the turn state wakes. The turn-win and turn states list their methods as
 * well, while the other three register a name alone.
 */
#include "game/battle-ui/BattleSWFState.h"

#include "scripting-api/services/Debug.h"

namespace game
{
// A trace for the log; it changes no state and starts no further step of the sequence.
void BattleSWFState_Turn::Awake()
{
    KestoEngine::Debug::Log(brask::String::New("BattleSWFState_Turn"));
}

void BattleSWFState::Register(brask::ClassBuilder<BattleSWFState>& c)
{
    c.Name("", "BattleSWFState");
}

void BattleSWFState_Normal::Register(brask::ClassBuilder<BattleSWFState_Normal>& c)
{
    c.Name("", "BattleSWFState_Normal");
}

void BattleSWFState_AttackEffect::Register(brask::ClassBuilder<BattleSWFState_AttackEffect>& c)
{
    c.Name("", "BattleSWFState_AttackEffect");
}

void BattleSWFState_BattleTurnWin::Register(brask::ClassBuilder<BattleSWFState_BattleTurnWin>& c)
{
    using Self = BattleSWFState_BattleTurnWin;
    c.Name("", "BattleSWFState_BattleTurnWin")
        .Method("Start", &Self::Start)
        .Method("EndSWFBattleTurnWin", &Self::EndSWFBattleTurnWin);
}

void BattleSWFState_Turn::Register(brask::ClassBuilder<BattleSWFState_Turn>& c)
{
    using Self = BattleSWFState_Turn;
    c.Name("", "BattleSWFState_Turn")
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("EndSWFAction", &Self::EndSWFAction);
}
} // namespace game
