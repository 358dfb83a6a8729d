#pragma once
// The blink of a Vorn cost segment (the skill command's gauge, the card information's and the
// skill popup's pips): a switch the screens turn on while the segment shows a cost and off when it
// hides. It blinks its sprite for as long as it is on and stays on the segment: a blink left with
// the family's defaults (no flips, no time, removed at its end) would remove itself at its first
// step, and the segment would have lost it at the next turn.
#include "game/ui-widgets/effects/Blinks.h"
#include "zunda/UISprite.h"

namespace content::vornblink
{
// Seconds between two flips.
constexpr float kTickSeconds = 0.25f;
// Longer than any turn: a blink that is on keeps blinking (an even count leaves the sprite shown).
constexpr float kTotalSeconds = 3600.0f;
constexpr int32_t kFlips = 14400;

// The blink on `segment`, off, flipping `sprite` (none: the segment has no sprite of its own).
template <class Maker> game::CSwitchOnOff2* VornBlink(Maker& m, typename Maker::Node segment, zunda::UISprite* sprite)
{
    auto* blink = m.template Behaviour<game::CSwitchOnOff2>(segment, false);
    blink->Target = sprite;
    blink->TickTime = kTickSeconds;
    blink->TotalTime = kTotalSeconds;
    blink->SwitchCount = kFlips;
    blink->Destory = false;
    return blink;
}
} // namespace content::vornblink
