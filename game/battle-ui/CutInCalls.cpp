/*
 * Holds one shared list of call lines and one shared end action, which KeepEndAction replaces and
 * ResetForTests drops together with the lines.
 */
#include "game/battle-ui/CutInCalls.h"

namespace game::cutin
{
namespace
{
brask::StaticRef<System::Action> s_LastEndAction;
} // namespace

std::vector<std::string>& Calls()
{
    // Built on the first call, then the same list is returned by reference.
    static std::vector<std::string> calls;
    return calls;
}

System::Action* LastEndAction()
{
    return s_LastEndAction.Get();
}

void KeepEndAction(System::Action* action)
{
    s_LastEndAction = action;
}

void ResetForTests()
{
    Calls().clear();
    s_LastEndAction = nullptr;
}
} // namespace game::cutin
