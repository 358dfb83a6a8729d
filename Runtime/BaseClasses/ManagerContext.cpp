/*
 * Keeps one table of manager pointers, each slot paired with a class id, and gives access to it by
 * slot number. Class ids stay -1 until ManagerContextInitializeClasses looks the names up, so that
 * call must come after class registration and before code that loads managers by class. The table
 * stores plain pointers and deletes none of them.
 */
#include "Runtime/BaseClasses/ManagerContext.h"

#include "Runtime/BaseClasses/BaseObject.h"

namespace
{
// Indexed by slot, so the order must match the Managers enum: entry 7 is "TimeManager" because
// kTimeManager is 7.
const char* const kSlotClassNames[ManagerContext::kManagerCount] = {
    "PlayerSettings",   "InputManager",      "TagManager",      "AudioManager",       "ScriptMapper",
    "MonoManager",      "GraphicsSettings",  "TimeManager",     "DelayedCallManager", "PhysicsManager",
    "BuildSettings",    "QualitySettings",   "ResourceManager", "NetworkManager",     "MasterServerInterface",
    "NavMeshLayers",    "Physics2DSettings", "SceneSettings",   "RenderSettings",     "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

ManagerContext gContext;

bool IsValidSlot(int slot)
{
    return slot >= 0 && slot < ManagerContext::kManagerCount;
}
} // namespace

ManagerContext::ManagerContext()
{
    for (int i = 0; i < kManagerCount; ++i)
    {
        m_Managers[i] = nullptr;
        m_ManagerClassIDs[i] = -1;
    }
}

void ManagerContext::InitializeClasses()
{
    for (int i = 0; i < kManagerCount; ++i)
        m_ManagerClassIDs[i] = -1;
    for (int i = 0; i < kManagerCount; ++i)
        m_ManagerClassIDs[i] = Object::StringToClassID(kSlotClassNames[i]);
}

const char* GetManagerContextSlotClassName(int slot)
{
    return IsValidSlot(slot) ? kSlotClassNames[slot] : "";
}

void ManagerContextInitializeClasses()
{
    gContext.InitializeClasses();
}

const ManagerContext& GetManagerContext()
{
    return gContext;
}

// The caller must pass a slot in range that holds a manager; GetManagerPtrFromContext is the
// variant that answers null instead.
Object& GetManagerFromContext(int slot)
{
    return *gContext.m_Managers[slot];
}

Object* GetManagerPtrFromContext(int slot)
{
    return IsValidSlot(slot) ? gContext.m_Managers[slot] : nullptr;
}

void SetManagerPtrInContext(int slot, Object* manager)
{
    if (IsValidSlot(slot))
        gContext.m_Managers[slot] = manager;
}

bool IsManagerContextAvailable(int slot)
{
    return GetManagerPtrFromContext(slot) != nullptr;
}

Object* GetGameManagerIfExists(int slot)
{
    return GetManagerPtrFromContext(slot);
}
