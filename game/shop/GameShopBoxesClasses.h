#pragma once
// The script classes of the game_shop_boxes library, registered with the script runtime by one call at
// start-up, so that a scene or a name finds each of them in every program that links the library.

namespace game
{
void RegisterGameShopBoxesClasses();
} // namespace game
