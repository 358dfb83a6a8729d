#pragma once
// The manager context: 22 slots through which code reaches the current manager of each kind.
// Slots 0-16 hold global managers, 17-21 level managers. Each slot's class id is looked up by
// class name (-1 when that class is not registered).
class Object;

struct ManagerContext
{
    enum Managers
    {
        kPlayerSettings = 0,
        kInputManager,
        kTagManager,
        kAudioManager,
        kScriptMapper,
        kMonoManager,
        kGraphicsSettings,
        kTimeManager,
        kDelayedCallManager,
        kPhysicsManager,
        kBuildSettings,
        kQualitySettings,
        kResourceManager,
        kNetworkManager,
        kMasterServerInterface,
        kNavMeshLayers,
        kPhysics2DSettings,
        kGlobalManagerCount,
        kSceneSettings = kGlobalManagerCount,
        kRenderSettings,
        kHaloManager,
        kLightmapSettings,
        kNavMeshSettings,
        kManagerCount,
    };

    Object* m_Managers[kManagerCount];
    int m_ManagerClassIDs[kManagerCount];

    ManagerContext();
    // Looks each slot's class up by name.
    void InitializeClasses();
};

// The class name of each slot.
const char* GetManagerContextSlotClassName(int slot);

void ManagerContextInitializeClasses();
const ManagerContext& GetManagerContext();
Object& GetManagerFromContext(int slot);
Object* GetManagerPtrFromContext(int slot);
void SetManagerPtrInContext(int slot, Object* manager);
bool IsManagerContextAvailable(int slot);
Object* GetGameManagerIfExists(int slot);
