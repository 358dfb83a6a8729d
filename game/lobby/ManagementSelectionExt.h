#pragma once
// ManagementSelectionExt: how the manager panel opens the manager selection for one slot, in its
// least form until the selection screen is built: a loaded selection slides in, otherwise its
// sub-scene ("management selection") is loaded under the lobby's scene root. The slot asked for
// is kept for the selection to read.
#include "game/player/ManagementManager.h" // eManagerType, eChPosition

namespace game
{
class SimpleComeOutBehaviour;

class ManagementSelectionExt
{
public:
    static void OpenSafe(SimpleComeOutBehaviour* selection, eChPosition pos, eManagerType type);
    // The slot of the last opening.
    static eChPosition RequestedPosition();
    static eManagerType RequestedType();
};
} // namespace game
