#pragma once
// The full-size card as the card screens' prefab holds it: the card view (FullSizeCard) with its
// name, cost and plus labels, low- and high-resolution pictures, frame, back, cost bar, position
// icon, "new" mark, dimming cover, second-season mark and rarity effect layer (player and manager
// variants); the star row, a grid of six slots "0".."5" each with a star "Bg" and a one-shot
// sparkle "Eff"; the high-resolution download button with its "Label"; and the background's light
// wave (10 lights) and star sparkles (6).
#include "tools/content/SceneObjects.h"

namespace game
{
class FullSizeCard;
}
namespace zunda
{
class UIAtlas;
class UIFont;
} // namespace zunda

namespace content
{
// The card prefab's names the screens and tests look for.
constexpr const char* kFullSizeCardName = "FullSizeCard";
// Where the game's resources hold it, for Resources.Load.
constexpr const char* kFullSizeCardResourcePath = "Prefab/FullSizeCard";
constexpr const char* kFullSizeCardButtonName = "BtnHighImage";
constexpr int kFullSizeCardStarSlots = 6;
constexpr int kFullSizeCardLights = 10;
constexpr int kFullSizeCardSparkles = 6;
// The star grid's cell: the row moves half a cell left per extra star.
constexpr float kFullSizeCardStarCell = 40.0f;

// Builds the prefab under `parent` (none: a root, inactive when `active` is false) and answers its
// card view; `made`, when given, becomes the prefab's root object. Its back, frame, cost bar,
// position icon, stars and cover are drawn from `atlas`; the flip-books and lights, whose frames
// no atlas of ours holds, draw nothing (a sprite without a name would show the atlas's first). Its
// labels print in `font` (none: they print nothing).
game::FullSizeCard* BuildFullSizeCard(SceneObjects& scene, GameObject* parent = nullptr, bool active = true,
                                      GameObject** made = nullptr, zunda::UIAtlas* atlas = nullptr,
                                      zunda::UIFont* font = nullptr);
} // namespace content
