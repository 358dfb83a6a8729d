#pragma once
// Engine side of the UI event acceptance: the handler scripts of the scene's boxes, what they
// heard, and where the boxes are on the screen. Neutral header: no engine or script headers.
#include <string>
#include <vector>

namespace uieventaccept
{
// The events the boxes' scripts heard since the last clear, by event name ("OnPointerDown", ...;
// "SecondClick" for the twin's second click handler).
std::vector<std::string> Heard();
void ClearHeard();
// The screen pixel (origin bottom left) of a scene object's centre through the scene's "UICamera",
// and the screen's height in pixels; false when the camera or the object is missing.
bool ScreenPointOf(const std::string& objectName, float& x, float& y, float& screenHeight);
// Whether the scene's event system is current and its touch module the running one.
bool TouchModuleRunning();
} // namespace uieventaccept
