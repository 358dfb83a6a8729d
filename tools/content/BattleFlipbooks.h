#pragma once
// The match's flip-books and the pictures they step through, as the content generator draws them
// into the screens' atlas: each flip-book gathers the atlas's pictures whose names start with its
// prefix and shows them in the order of their names ("<prefix>0", "<prefix>1", ...), each at its
// own size in the atlas (a step makes the sprite pixel-perfect), but for the glows, which are
// sliced and keep the size their widget gives them.
namespace content::battleflipbooks
{
struct Flipbook
{
    const char* prefix;
    int frames;
    int framesPerSecond;
    bool loop;
    // Each frame's size in the atlas (pixels); a sliced frame's border (0: drawn at its size).
    int width, height;
    int border;
};

// The full action gauge's glow round its bar, pulsing while the gauge stays full.
constexpr Flipbook kGaugeFull{"gaugeFull_", 4, 8, true, 16, 16, 7};
// The word "CRITICAL" over a critical hit's number: a white flash, then gold.
constexpr Flipbook kCriticalText{"criticalTxt_", 2, 8, false, 148, 28, 0};
// A hit's burst: a ring widening and fading round the number, once.
constexpr Flipbook kHit{"hitEff_", 3, 12, false, 48, 48, 0};
// The ball-owner marker: a small ball in a gold ring that swells and shrinks.
constexpr Flipbook kBallOwner{"ballOwn_", 4, 8, true, 32, 32, 0};
// The usable skill command's glow round its button, played once after each pause.
constexpr Flipbook kSkillReady{"skillGlow_", 4, 8, false, 24, 24, 10};

// The support play's strip across a card under its "Support play!": a dark band with gold edges
// that brightens and fades, once, slowly enough for its line to be read (its end hides the strip
// and the line).
constexpr Flipbook kSupportStrip{"supportStrip_", 6, 4, false, 120, 30, 0};

constexpr const Flipbook* kAll[] = {&kGaugeFull, &kCriticalText, &kHit, &kBallOwner, &kSkillReady, &kSupportStrip};

// The still picture under a normal hit's number: a red burst.
constexpr const char* kDamageBurst = "damageBurst";

// How far each glow reaches past the bar or button it rings (units, as drawn; pixels in its cell).
constexpr float kGaugeGlowReach = 6.0f;
constexpr float kSkillGlowReach = 8.0f;
} // namespace content::battleflipbooks
