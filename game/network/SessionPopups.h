#pragma once
// The maintenance notice strip the session replies open, in its least form until the lobby exists
// (one at a time; it shows the whole minutes until the maintenance starts). The duplicate-login
// popup is a message box (game/ui-widgets/boxes/DupLoginPopup).
#include <cstdint>

#include "game/core/ResourceCopies.h" // InstantiateResourceOrNull
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class SC_Maintenance;

class CMaintenanceItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMaintenanceItem, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Minutes;
    // A copy of "Prefab/Main/MaintenanceItem" that survives scene loads, replacing the notice
    // already shown.
    static CMaintenanceItem* Show(SC_Maintenance* msg);
    void SetMaintenance(SC_Maintenance* msg);
};
} // namespace game
