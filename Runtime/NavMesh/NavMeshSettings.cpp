#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(NavMeshSettings)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->CleanupMeshDependencies();
}

void NavMeshSettings::InitializeClass()
{
    InitializeNavMeshManager();
}

void NavMeshSettings::CleanupClass()
{
    CleanupNavMeshManager();
}

void NavMeshSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NavMeshManager* manager = GetNavMeshManagerPtr();
    NavMesh* mesh = m_NavMesh;
    if (mesh != nullptr)
    {
        mesh->Create();
        if (manager != nullptr)
            manager->Initialize(mesh->GetInternalNavMesh(), mesh->GetHeightMeshQuery());
        return;
    }
    if (manager != nullptr)
    {
        manager->CleanupMeshDependencies();
        manager->Initialize(nullptr, nullptr);
    }
}

dtNavMesh* NavMeshSettings::GetInternalNavMesh() const
{
    NavMesh* mesh = m_NavMesh;
    return mesh != nullptr ? mesh->GetInternalNavMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshPolyInstanceID(dtPolyRef ref, int instanceID)
{
    dtNavMesh* mesh = GetInternalNavMesh();
    return mesh != nullptr && mesh->setOffMeshPolyInstanceID(ref, instanceID) == DT_SUCCESS;
}

void NavMeshSettings::SetOffMeshPolyCostOverride(dtPolyRef ref, float cost)
{
    if (dtNavMesh* mesh = GetInternalNavMesh())
        mesh->setOffMeshPolyCostOverride(ref, cost);
}

void NavMeshSettings::SetOffMeshPolyAccess(dtPolyRef ref, bool access)
{
    if (dtNavMesh* mesh = GetInternalNavMesh())
        mesh->setOffMeshPolyAccess(ref, access);
}

template <class TransferFunction> void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

NavMeshSettings* GetNavMeshSettingsPtr()
{
    return dynamic_pptr_cast<NavMeshSettings*>(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings));
}
