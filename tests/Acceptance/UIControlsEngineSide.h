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
} // namespace uicontrolsaccept
