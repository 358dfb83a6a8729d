#pragma once
// The mission and collection state that the game server client's reply handlers write: one set
// per process, kept across scenes until the next login overwrites it.
#include "game/shop/CollectionReplies.h"
#include "game/shop/MissionReplies.h"

namespace game
{
struct ShopState
{
    MissionState missions;
    CollectionManager collections;

    static ShopState& Instance();
    // Empties every holder, as a fresh process starts.
    static void ResetForTests();
};
} // namespace game
