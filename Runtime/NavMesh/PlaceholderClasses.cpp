#include "Runtime/NavMesh/PlaceholderClasses.h"
#include "Runtime/Modules/ModuleRegistration.h"

IMPLEMENT_CLASS(NavMeshLayers)
IMPLEMENT_CLASS(NavMesh)
IMPLEMENT_CLASS(NavMeshSettings)
IMPLEMENT_CLASS(OffMeshLink)
IMPLEMENT_CLASS(NavMeshAgent)
IMPLEMENT_CLASS(NavMeshObstacle)

void RegisterNavMeshClasses(ClassRegistrationContext&)
{
    RegisterClass_NavMeshLayers();
    RegisterClass_NavMesh();
    RegisterClass_NavMeshAgent();
    RegisterClass_NavMeshSettings();
    RegisterClass_OffMeshLink();
    RegisterClass_NavMeshObstacle();
}

void RegisterNavmeshICallModule() {}

void RegisterModule_Navigation()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterNavMeshClasses;
    info.registerIcallsCallback = &RegisterNavmeshICallModule;
    RegisterModuleInfo(info);
}
