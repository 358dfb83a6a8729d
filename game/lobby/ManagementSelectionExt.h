#pragma once
// ManagementSelectionExt: how the manager panel opens the manager selection for one slot. A
// loaded selection opens at once; otherwise the "management_selection" sub-scene is loaded under
// the manager panel, and once it is in (after the card list) the selection takes the lobby's
// screen cover and strip, becomes the panel's selection and opens for the slot.
#include "game/player/ManagementManager.h" // eManagerType, eChPosition

namespace game
{
class ManagementSelection;

class ManagementSelectionExt
{
public:
    // Nothing without a selection and without a manager panel.
    static void OpenSafe(ManagementSelection* selection, eChPosition pos, eManagerType type);
    // The loaded selection joins the lobby: the main menu's screen cover as its own and its card
    // popup's, the lobby strip as its MainBackground, and the panel's ManagementSelection.
    static void Attach(ManagementSelection* selection);
};
} // namespace game
