#pragma once
// The guide arrow's flip-book (the tutorial's arrow and the lobby's beginner arrow, one make): a
// gold arrow pointing right that nudges towards what it points at, its frames drawn into the
// screens' atlas beside the match's (BattleFlipbooks.h). Without a prefix of its own the arrow's
// flip-book would step through every picture of the atlas.
#include "tools/content/BattleFlipbooks.h"

namespace content::guidearrow
{
constexpr battleflipbooks::Flipbook kArrow{"guideArrow_", 4, 8, true, 40, 32, 0};
// How far right of its first place the arrow stands in each frame (pixels of its cell).
constexpr float kNudge[kArrow.frames] = {0.0f, 3.0f, 6.0f, 3.0f};
// The lobby's beginner arrow stands left of the button it points at, its tip (at the nudge's
// furthest) this far from the button's edge.
constexpr float kTipGap = 2.0f;
// The width of that button (the home page's direct-league button, as wide as the page's others).
constexpr float kButtonWidth = 110.0f;
} // namespace content::guidearrow
