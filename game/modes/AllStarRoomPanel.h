#pragma once
// The all-star room panel of the all-star sub-scene, in its least form until the all-star screens
// come: the panel is the sub-scene's screen, and opening it to create a room shows it and records
// the call on it ("OpenForCreateRoom(7, 3, true)": the enemy's match id, the raid level, whether
// the hero entry is open).
#include <cstdint>

namespace game
{
class SubSceneScreen;

struct AllStarRoomPanelExt
{
    // Opens the panel to create a room against the enemy of that match. With no panel yet, the
    // all-star sub-scene is loaded under the lobby's scene root and opens its panel so once loaded.
    static void OpenForCreateRoomSafe(SubSceneScreen* panel, int32_t matchID, int32_t raidLv, bool isHero);
};
} // namespace game
