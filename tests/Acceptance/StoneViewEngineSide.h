#pragma once
// The engine side of the stone view acceptance: what the card detail's stone slots show (their
// backgrounds, glows and stone views) and where a slot's stone stands on the screen. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace stoneviewaccept
{
// Per slot: "<background sprite> <glow on/off> <stone sprite or hidden> <rune sprite or hidden>
// <level text>|".
std::vector<std::string> SlotFaces();
// The frame pixel (from the top-left corner) of the centre of slot i's stone picture; false
// without the slot or its camera.
bool StonePixel(int i, int& x, int& y);
} // namespace stoneviewaccept
