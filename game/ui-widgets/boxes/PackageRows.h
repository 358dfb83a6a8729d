#pragma once
// The design rows the package and gift boxes name, read apart from the boxes because the rows'
// headers and the game utilities each declare the mission reward kinds.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class crystal;
}

namespace game::boxes
{
// The first product marked as the beginner package, or as the gift box; null when none is.
crystal* BeginnerPackageRow();
crystal* GiftBoxRow();
int32_t ProductId(crystal* row);
// The text of the character's name, with its thumbnail on `icon` when there is one (upgrade count
// 0, rarity stars, no star parent, basic skins); null without the character's row.
brask::String* CharacterNameShown(int32_t charId, zunda::UISprite* icon);
// The text of the stone item's name; null without its row.
brask::String* ItemName(int32_t itemId);
// The Box_id of the card box (or, with `itemBox`, the item box) of that id; false without its row.
bool BoxNameId(int32_t boxId, bool itemBox, int32_t& nameId);
} // namespace game::boxes
