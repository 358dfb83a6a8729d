#pragma once
// The lobby's options popup as the lobby scene holds it: the hidden root "OptionInfoPopup" (its
// own panel in front of the lobby, behind the message boxes) carrying the popup's behaviour; the
// title bar and the popup body, each with its slide; the three tab buttons (one radio group that
// switches the three pages); the basic page's six switch rows, each with its "on" and "off"
// control and look, and the link buttons; "LabelVersion" under the body; the seven language
// entries and the six server entries, each a checkbox of its page's radio group that reports to
// the popup; and the close button.
#include "tools/content/PatchScreen.h"

namespace game
{
class OptionInfoPopup;
}

namespace content
{
class SceneObjects;

game::OptionInfoPopup* BuildOptionInfoPopup(SceneObjects& scene, const PatchScreen& screen);
} // namespace content
