#pragma once
// The match shop's offer as its page instantiates it: a MatchShopListItem on the root with the
// match's name, the ticket count and price with the gold and cash icons, the ace's card (frame,
// back, picture, a row of six star slots on a grid), the buy button, the disabled button with its
// notice, the cover and the cool time. Its tap areas send OnClickBuyBtn (the buy button) and
// OnClickMatchShop (the offer itself, MatchShopLongPress when held) to the item.
#include "Runtime/BaseClasses/GameObject.h"

namespace game
{
class MatchShopListItem;
}

namespace content
{
class SceneObjects;
struct PatchScreen;

// Star slots of the ace's card and their spacing.
constexpr int kShopEntryStarSlots = 6;
constexpr float kShopEntryStarCell = 18.0f;

// Builds the prefab (inactive) under `prefabs`.
game::MatchShopListItem* BuildMatchShopListItemPrefab(SceneObjects& scene, const PatchScreen& screen,
                                                      GameObject* prefabs);
} // namespace content
