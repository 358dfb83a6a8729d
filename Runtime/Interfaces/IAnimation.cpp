#include "Runtime/Interfaces/IAnimation.h"

namespace
{
IAnimation* gInstance = nullptr;
}

IAnimation* GetAnimationInterface()
{
    return gInstance;
}
void SetAnimationInterface(IAnimation* instance)
{
    gInstance = instance;
}
