#pragma once
// CMaintenanceItem: the banner announcing a coming server maintenance. SC_Maintenance makes it (a
// copy of "Prefab/Main/MaintenanceItem" kept across scene loads, one at a time, under the scene's
// first active anchor); it shows the whole minutes left for ten seconds, slides out along its
// TweenPosition and removes itself.
#include <cstdint>

#include "game/core/ResourceCopies.h" // InstantiateResourceOrNull
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class SC_Maintenance;

class CMaintenanceItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMaintenanceItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* kPrefab = "Prefab/Main/MaintenanceItem";
    static constexpr const char* kScheduleText = "ui_server_check_schedule";
    // The seconds the banner stays before it slides out.
    static constexpr float kShownSeconds = 10.0f;

    brask::Ref<zunda::UILabel> LabelText;
    float fDestoryTime;
    float fLocalTime;

    void Ctor() { fDestoryTime = kShownSeconds; }
    // The reply's banner: a new copy of the prefab replacing the one shown.
    static CMaintenanceItem* Show(SC_Maintenance* msg);
    void SetMaintenance(SC_Maintenance* MaintenanceMsg);
    void FixedUpdate();
    void EndMaintenance(zunda::UITweener* tween);
};

// Installs the boxes' handlers in the reply table: the maintenance reply shows its banner.
void InstallBoxReplies();
} // namespace game
