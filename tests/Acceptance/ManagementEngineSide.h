#pragma once
// The engine side of the management acceptances: the manager panel the lobby's manage page loads,
// its slots' locks, and taps on a slot's touch area or use button through the player's touch
// input. Neutral header: neither the shell's nor the engine's headers. The manager selection a
// slot's tap loads: its frame and its back button, tapped the same way.
#include <string>
#include <vector>

namespace managementaccept
{
// The level's card has registered and its management screen is shown.
bool ManagementShown();
// The slot object's lock cover is active, and the text of its rank label.
bool SlotLocked(const char* slot);
std::string SlotLockRank(const char* slot);
// A tap through the screen on the slot's touch area ("SlotBtn") or use button ("UseBtn"); false
// without that part.
bool Tap(const char* slot, const char* button);
// What the slots' taps asked for since the last call: "skill box SP SUB" for the skill-use
// confirmation of a slot, "selection SP MAIN" for the manager selection of a slot.
std::vector<std::string> TakeScreenCalls();
// The manager selection stands: open, its slide ended.
bool SelectionStands();
// The presented frame saved to `path`, and what it shows of the selection: "backdrop" when the
// screen's left edge shows the selection's backdrop, "hint" when the hint label's glyphs stand out
// from it; separated by spaces.
std::string SelectionFrame(const std::string& path);
// A tap through the screen on the selection's back button; false without it.
bool TapSelectionBack();
// The selection has slid out and its level is unloaded.
bool SelectionGone();
} // namespace managementaccept
