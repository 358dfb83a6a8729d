/*
 * Describes the Terrain module to the module table with two callbacks: one registers TerrainData
 * and Tree, the other has no internal calls to add.
 */
#include "Runtime/Terrain/PlaceholderClasses.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Terrain/TerrainData.h"

IMPLEMENT_CLASS(Tree)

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
