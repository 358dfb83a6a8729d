/*
 * Holds one unowned pointer to the installed lobby; Running hides it while IsOpen is false,
 * get_Installed does not.
 */
#include "game/modes/ModesLobby.h"

namespace game
{
namespace
{
ModesLobby* s_Installed = nullptr;
} // namespace

ModesLobby* ModesLobby::get_Installed()
{
    return s_Installed;
}

void ModesLobby::set_Installed(ModesLobby* lobby)
{
    s_Installed = lobby;
}

ModesLobby* ModesLobby::Running()
{
    return s_Installed != nullptr && s_Installed->IsOpen() ? s_Installed : nullptr;
}
} // namespace game
