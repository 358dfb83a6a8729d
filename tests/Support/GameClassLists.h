#pragma once
// The class lists of every library of the game and of the toolkit, called as the player's start-up
// calls them: a test world that loads the built scenes, or adds behaviours by name, finds their
// classes registered (registration is explicit only; a class no list has named is unknown to a
// lookup by name).
#include "game/patch/GameClassLists.h"

namespace testsupport
{
inline void RegisterGameClassLists()
{
    game::RegisterGameClassLists();
}
} // namespace testsupport
