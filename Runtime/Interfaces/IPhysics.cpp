#include "Runtime/Interfaces/IPhysics.h"

namespace
{
IPhysics* gInstance = nullptr;
}

IPhysics* GetIPhysics()
{
    return gInstance;
}
void SetIPhysics(IPhysics* instance)
{
    gInstance = instance;
}
