#pragma once
// Engine side of the UI layout acceptance: the rectangles the loaded row, grid and mask scenes'
// elements have in the running player, and the switches the tests turn (force-expand, the mask's
// graphic, the mask itself). The canvas, the pixel camera and the frame's pixels are the graphics
// acceptance's (UIGraphicsEngineSide.h). Neutral header: neither the shell's nor the engine's
// headers.
#include <string>
#include <vector>

namespace uilayoutaccept
{
// A rectangle in screen pixels from the bottom-left.
struct Box
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The rectangle of the loaded element of that name on the screen (an overlay canvas's world space
// is the screen's pixels); false when there is no such element.
bool ElementOnScreen(const std::string& name, Box& box);

// The row group's childForceExpandWidth; false without the row.
bool SetRowForceExpandWidth(bool expand);
// The mask's showMaskGraphic and its enabled flag; false without the mask.
bool SetShowMaskGraphic(bool show);
bool SetMaskEnabled(bool enabled);

// The former names the engine's name conversions hold for the field of the class; empty when none.
std::vector<std::string> FormerNamesOf(const char* type, const char* field);
} // namespace uilayoutaccept
