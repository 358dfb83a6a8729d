/*
 * Stores the terrain manager pointer without owning it; null until set.
 */
#include "Runtime/Interfaces/ITerrainManager.h"

namespace
{
ITerrainManager* gInstance = nullptr;
}

ITerrainManager* GetITerrainManager()
{
    return gInstance;
}
void SetITerrainManager(ITerrainManager* instance)
{
    gInstance = instance;
}
