#pragma once
// The engine side of the list acceptance: in the running player, under the pixel camera, a list of
// sprites from a generated atlas (red and green in turn) under a panel that clips softly, dragged
// by a touch through the list's own drag handlers; and where the clip rectangle and the items land
// on the screen. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

#include "tests/Acceptance/LabelEngineSide.h"

namespace listaccept
{
using labelaccept::ScreenRect;

struct Item
{
    ScreenRect rect;
    bool red;
};

// Builds the camera and a list of `count` items of 100 x 50 under a 200 x 200 clip rectangle whose
// edges fade over `softness` pixels; false, with the reason in `error`, when something is missing.
bool BuildList(int count, float softness, std::string& error);
// The panel's clip rectangle on the screen.
ScreenRect ClipRect();
// Every item's rectangle on the screen, in list order.
std::vector<Item> ItemRects();
// Presses the list, moves the touch `by` screen pixels (up positive) in steps of 10, one frame a
// step, and releases it.
void Drag(float by);
// Disables the camera and destroys the objects made here.
void RemoveList();
} // namespace listaccept
