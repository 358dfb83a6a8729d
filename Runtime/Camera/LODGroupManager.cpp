#include "Runtime/Camera/LODGroupManager.h"

#include <memory>

namespace
{
std::unique_ptr<LODGroupManager> gManager;
}

LODGroupManager* GetLODGroupManagerPtr()
{
    return gManager.get();
}

void CreateLODGroupManager()
{
    if (!gManager)
        gManager = std::make_unique<LODGroupManager>();
}

void ReleaseLODGroupManager()
{
    gManager.reset();
}
