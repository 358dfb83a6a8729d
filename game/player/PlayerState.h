#pragma once
// The player's state that the game server client's reply handlers write: one set per process,
// kept across scenes until the next login overwrites it.
#include "game/player/ClubManager.h"
#include "game/player/FlagManager.h"
#include "game/player/Inventory.h"
#include "game/player/ManagementManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/TeamFormation.h"

namespace game
{
struct PlayerState
{
    PlayerAssetManager assets;
    FlagManager flags;
    Inventory inventory;
    TeamFormationManager teams;
    ManagementManager managers;
    MatchManager matches;
    ClubManager clubs;

    static PlayerState& Instance();
    // Empties every holder, as a fresh process starts.
    static void ResetForTests();
};
} // namespace game
