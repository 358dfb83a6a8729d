#pragma once
// The engine side of the option and input acceptance: in the running player, under the pixel camera
// (which is the event camera too), a row of three radio checkboxes whose marks are white sprites of
// a generated atlas, below an "Options" object with a saved option; and a text input whose label
// prints with a toolkit font over Liberation Sans. Neutral header: neither the shell's nor the
// engine's headers.
#include <string>
#include <vector>

#include "tests/Acceptance/LabelEngineSide.h"

namespace optionsaccept
{
using labelaccept::ScreenRect;

// Builds the camera, the radio group and the field; false, with the reason in `error`, when
// something the scene needs is missing.
bool BuildScene(std::string& error);
// The screen point (pixels, origin top left) of checkbox i's centre, and of the field's centre.
void BoxPoint(int i, float& x, float& y);
void FieldPoint(float& x, float& y);
// The red channel of the presented frame at the centre of checkbox i's mark.
int MarkBrightness(int i);
std::vector<bool> CheckedStates();
// What the probes heard since the last clear ("second OnActivate true", "field OnSubmit ...").
std::vector<std::string> Heard();
void ClearHeard();
// Back to the state the scene starts in: the first box checked (stored and restored through the
// saved option), the field empty and not selected.
void ResetScene();
// The "Options" object switched on or off; the string stored under its key.
void SetOptionsActive(bool active);
std::string StoredOption();
void StoreOption(const std::string& name);
// The field: whether it is selected, its text, the typed input as the event camera delivers it off
// the device, and the platform the engine reports (-1: the device's own).
bool FieldSelected();
std::string FieldText();
void TypeIntoField(const std::string& typed);
void SetPlatform(int platform);
// The presented frame's pixels brighter than half inside the field label's rectangle.
int FieldLabelInk();
} // namespace optionsaccept
