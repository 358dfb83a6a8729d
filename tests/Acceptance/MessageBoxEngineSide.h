#pragma once
// The engine side of the message-box acceptance: the boxes of the patch scene's message-box
// manager (the scene builder's) in the running player, the two callers' actions "A" and "B", the
// effects the game's sound manager played and the back key's registrations. Neutral header:
// neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace boxaccept
{
// The scene's manager and its yes/no box are there.
bool BoxesReady();
// Gives the sound manager a loaded bundle for each box sound, so they play as effects.
void PrepareSounds();
// Opens the manager's "MsgBoxYN" with the action A, then again with B.
void OpenYesNoWithAThenB();
bool YesNoShown();
// The scene's notice box shows (the patch scene's download prompt).
bool NoticeShown();
// The yes button's centre in screen pixels (origin bottom left) through the scene's event
// camera, and the screen's height in pixels.
bool YesButtonCentre(float& x, float& y, float& screenHeight);
// What the actions ran, in order.
std::vector<std::string> Ran();
// How often the effect `name` was played since PrepareSounds.
int Played(const std::string& name);
// How often the yes/no box stands in the back key's list.
int Registrations();
} // namespace boxaccept
