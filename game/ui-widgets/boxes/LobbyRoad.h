#pragma once
// The road from a box to the lobby's shop: leaving the card-management or gacha screen that is
// open over the lobby, or, with no lobby loaded, loading it with a message it delivers to itself
// when it starts.
namespace game::lobbyroad
{
// The card-management screen's (or else the gacha screen's) way back, when the current scene
// kind is that screen's and the screen exists.
void LeaveCardManageOrGacha();
// Leaves `message` for the lobby (a cross-scene message without a value) and loads the lobby.
void GoToLobbyAndDeliver(const char* message);
} // namespace game::lobbyroad
