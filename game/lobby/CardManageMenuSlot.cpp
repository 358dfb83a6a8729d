/*
 * Holds two function pointers for the whole process; a later Install replaces both, and passing
 * null for one turns that call off again.
 */
#include "game/lobby/CardManageMenuSlot.h"

namespace game::CardManageMenuSlot
{
namespace
{
OpenFn s_Open = nullptr;
ToggleFn s_Toggle = nullptr;
} // namespace

void Install(OpenFn open, ToggleFn toggle)
{
    s_Open = open;
    s_Toggle = toggle;
}

void Open(KestoEngine::ZedaDurerurod* menu, bool flag, bool bImmediate)
{
    if (s_Open != nullptr)
        s_Open(menu, flag, bImmediate);
}

void Toggle(KestoEngine::ZedaDurerurod* menu)
{
    if (s_Toggle != nullptr)
        s_Toggle(menu);
}
} // namespace game::CardManageMenuSlot
