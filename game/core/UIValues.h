#pragma once
// The display values that both the game's UI helpers (UIUtil, ResourceManager) and the player's
// asset views draw: the cool-time texts of a time span, the value of a sliced progress bar that
// keeps its border art, and the boss-point icon of a sprite.
#include <cstdint>
#include <string_view>

#include "stand-ins/brask/ClassLibrary.h" // TimeSpan

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UISprite;
}

namespace game::uivalues
{
// The components of a time span: whole days, then the hour (0 to 23), minute and second within
// them, each truncated toward zero with the span's sign.
int32_t Days(System::TimeSpan t);
int32_t Hours(System::TimeSpan t);
int32_t Minutes(System::TimeSpan t);
int32_t Seconds(System::TimeSpan t);
// Empty for a span of 0 or less; "{0}h{1}" with days x 24 + hours and "+" when minutes or seconds
// remain, for an hour or more; else "{0:d2}:{1:d2}" of minutes and seconds.
brask::String* CoolTimeText(System::TimeSpan tm);
// "{0:d2}:{1:d2}:{2:d2}" of the span's hours, minutes and seconds components.
brask::String* CoolTimeText2(System::TimeSpan tm);
// With b = (left + right border of the child "Foreground"'s sprite) / full size: clamp(b + (1 - b)
// x value / max, 0, 1); a share that is no number counts as 0.
float SlicedProgressBarValue(KestoEngine::Transform* Parent, float fFullGageSize, float fValue, float fMaxValue);
// The boss-icon atlas (when the sprite has another) and the sprite "Trans_Ev_Icon_{icon}".
void SetBossPointIconSprite(zunda::UISprite* target, int32_t icon);
// Util.GetAlphaOrderChilds, for code that cannot include the core's Util beside the design-data
// rows: the direct children ordered by name.
System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>* ChildrenByName(KestoEngine::Transform* parent);
// A script string of `name`, made at its first use and kept for the run: for the names the match
// looks up or loads every turn (children, textures) and the short texts its labels show again and
// again (counted numbers, the clock), so a frame makes no new string. The same text always gives
// the same string. Texts of more than 47 bytes, and texts past the first 4096 kept, get a new
// string each time.
brask::String* KeptName(std::string_view name);
} // namespace game::uivalues
