/*
 * Describes the Navigation module to the engine by passing on two callbacks, one that registers
 * its six classes and one for script calls that does nothing; RegisterModule_Navigation registers
 * no class itself, it only hands over the function addresses.
 */
#include "Runtime/NavMesh/NavMeshModule.h"

#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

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
