#pragma once
// The engine side of the reward-box acceptance: the patch scene's message-box tree in the running
// player, the lobby's controller as a double, and what the reward box shows. Neutral header:
// neither the shell's nor the engine's headers.
#include <string>

namespace rewardaccept
{
// The scene's message-box manager holds the reward box.
bool RewardBoxReady();
// Sets the lobby's controller (a double: the lobby is not built yet), which the tutorial's reward
// asks for.
void SetLobby();
void ClearLobby();
// The reward box is shown with exactly one slot showing, that slot's GOLD child reading `label`,
// and the row's grid at x.
bool ShowsOneGold(const std::string& label, float x);
bool RewardBoxShown();
// The box's confirm button, as its button message calls it.
void Confirm();
} // namespace rewardaccept
