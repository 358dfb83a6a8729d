#include "Runtime/Interfaces/IClusterRenderer.h"

IClusterRenderer* GetIClusterRenderer()
{
    return nullptr;
}
