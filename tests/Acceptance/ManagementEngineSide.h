#pragma once
// The engine side of the management acceptance: the build's "management" level loaded under a
// lobby scene in the running player, the player's level, and taps on a manager slot's slot and use
// buttons delivered as the toolkit delivers a click. Neutral header: neither the shell's nor the
// engine's headers.
#include <string>
#include <vector>

namespace managementaccept
{
// Sets the player's level and loads the "management" level under the lobby's root.
void LoadManagement(int level);
// The level's card has registered and its management screen is shown.
bool ManagementShown();
// The slot object's lock cover is active, and the text of its rank label.
bool SlotLocked(const char* slot);
std::string SlotLockRank(const char* slot);
// A click on the slot's touch area ("SlotBtn") or use button ("UseBtn").
void Tap(const char* slot, const char* button);
// What the slots' taps asked for since the last call: "skill box SP SUB" for the skill-use
// confirmation of a slot, "selection SP MAIN" for the manager selection of a slot.
std::vector<std::string> TakeScreenCalls();
} // namespace managementaccept
