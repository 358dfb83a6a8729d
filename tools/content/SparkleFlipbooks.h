#pragma once
// The one-shot sparkles' flip-books outside the match, their frames drawn into the screens' atlas
// beside the match's (BattleFlipbooks.h): each plays its frames once and hides, so a flip-book
// whose frames the atlas lacked left its sprite's still picture standing, a blank plate.
#include "tools/content/BattleFlipbooks.h"

namespace content::sparkles
{
// A unique skin's twinkling stars and the full-size card's sparkle: a gold star that swells and
// fades.
constexpr battleflipbooks::Flipbook kStar{"eff_star_", 4, 12, false, 20, 20, 0};
// The shop's crystal button's glint: a four-pointed white-blue flash that grows and fades.
constexpr battleflipbooks::Flipbook kShopGlint{"shop_sparkle_", 4, 12, false, 20, 20, 0};
// Each frame's size of the drawing (its outer radius, pixels) and strength.
constexpr float kRadius[4] = {4.0f, 6.5f, 9.0f, 8.0f};
constexpr float kStrength[4] = {1.0f, 1.0f, 0.8f, 0.4f};
} // namespace content::sparkles
