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

// Builds the camera, the radio group, the field, and under an interface root (its scale undone so
// one unit stays one pixel) a localized popup list of three colours and a localized label; false, with the reason in
// `error`, when something the scene needs is missing.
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
// The popup: its centre on the screen, whether it is open, the "Drop-down List" objects alive, the
// centre of item i's row, the presented frame's colour there (red, green, blue), the pixels
// brighter than half over item i's text, and the text its label shows.
void PopupPoint(float& x, float& y);
bool PopupOpen();
int DropDownLists();
void ItemPoint(int i, float& x, float& y);
void ColourAt(float x, float y, int rgb[3]);
int ItemInk(int i);
std::string PopupLabelText();
// Closes the popup at once and selects its first item again.
void ResetPopup();
// The localization: the language loaded, "OnLocalize" lines heard under the root, the text of the
// localized label.
void LoadLanguage(const std::string& name);
std::string CurrentLanguage();
std::string LocalizedLabelText();
} // namespace optionsaccept
