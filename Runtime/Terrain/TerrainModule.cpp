// The Terrain module's class registration and its internal calls for scripts (none yet), and its
// entry in the module table.
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"

struct ClassRegistrationContext;

void RegisterTerrainClasses(ClassRegistrationContext&)
{
    RegisterClass_TerrainData();
    RegisterClass_Tree();
}

void RegisterTerrainICallModule() {}

void RegisterModule_Terrain()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterTerrainClasses;
    info.registerIcallsCallback = &RegisterTerrainICallModule;
    RegisterModuleInfo(info);
}
