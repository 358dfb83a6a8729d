#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"

namespace
{
IAnimationStateNetworkProvider* gInstance = nullptr;
}

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return gInstance;
}
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* instance)
{
    gInstance = instance;
}
