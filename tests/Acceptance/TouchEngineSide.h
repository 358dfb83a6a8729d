#pragma once
// The engine side of the toolkit touch acceptance: an interface root scaled to a virtual height of
// 720, its orthographic event camera and one button (a sprite with a box, a UIButton, a
// UIButtonScale at rest scale (2, 2, 1) and a recorder of the notifications it hears), made in the
// running player's world. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace touchaccept
{
// Asks the screen manager for the portrait orientation (the play data starts in landscape).
void RequestPortrait();
// Makes the root, the camera and the button; false when a part could not be made.
bool BuildButton();
// The button's centre in screen pixels (origin bottom left) and the screen's height in pixels.
void ButtonCentre(float& x, float& y, float& screenHeight);
// The notifications the button heard since the last clear ("button OnPress true", ...).
std::vector<std::string> Heard();
void ClearHeard();
// The button's local scale and the root's.
void ButtonScale(float& x, float& y, float& z);
float RootScale();
// UIButton.isEnabled of the button.
void SetButtonEnabled(bool enabled);
// The button's colour as its sprite shows it (red, green, blue, alpha).
void ButtonColor(float rgba[4]);
} // namespace touchaccept
