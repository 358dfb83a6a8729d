#pragma once
// Engine side of the UI controls acceptance: what the scenes' recorder heard, and the controls'
// state read from the loaded scene by object name. Neutral header: neither the shell's nor the
// engine's headers.
#include <string>
#include <vector>

namespace uicontrolsaccept
{
// The recorder's lines since the last clear ("Clicked", "ValueChanged 0.7500").
std::vector<std::string> Heard();
void ClearHeard();
// The interactable flag of the object's Selectable; false without one.
bool SetInteractable(const std::string& objectName, bool interactable);
// The object's rect-transform anchored position and anchors; false without the object.
bool AnchoredPosition(const std::string& objectName, float& x, float& y);
bool Anchors(const std::string& objectName, float& minX, float& minY, float& maxX, float& maxY);
// The object's Slider's value; NaN without one.
float SliderValue(const std::string& objectName);
// The loaded canvas's scale factor (0 without it), and its scaler's reference resolution (false
// without a scaler).
float CanvasScaleFactor();
bool SetScalerReference(float width, float height);

// The object's InputField: its text (empty without one), caret, focus and cancel flag.
std::string FieldText(const std::string& objectName);
int FieldCaret(const std::string& objectName);
bool FieldFocused(const std::string& objectName);
bool FieldWasCanceled(const std::string& objectName);
// The shell's keyboard: the text of its editor for the last request and the keyboard type of its
// text field (-1 without the delegate).
std::string KeyboardFieldText();
long KeyboardFieldType();
} // namespace uicontrolsaccept
