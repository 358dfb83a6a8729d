#pragma once
// The scene's navigation settings (per-level manager in its manager-context slot): which baked
// mesh the scene walks on. Loading it builds that mesh and hands it to the navigation manager.
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/NavMesh/NavMesh.h"

class NavMeshSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~NavMeshSettings() override;

    // Creates and destroys the navigation manager.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}

    void SetNavMesh(NavMesh* mesh) { m_NavMesh = mesh; }
    NavMesh* GetNavMesh() const { return m_NavMesh; }
    dtNavMesh* GetInternalNavMesh() const;

    bool SetOffMeshPolyInstanceID(dtPolyRef ref, int instanceID);
    void SetOffMeshPolyCostOverride(dtPolyRef ref, float cost);
    void SetOffMeshPolyAccess(dtPolyRef ref, bool access);

private:
    PPtr<NavMesh> m_NavMesh;
};

// The current scene's settings, or null.
NavMeshSettings* GetNavMeshSettingsPtr();

void RegisterClass_NavMeshSettings();
