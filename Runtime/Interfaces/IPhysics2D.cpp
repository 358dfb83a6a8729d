#include "Runtime/Interfaces/IPhysics2D.h"

namespace
{
// Held for the module's lifetime; the core has no reader of it.
IPhysics2D* gInstance = nullptr;
} // namespace

void SetIPhysics2D(IPhysics2D* instance)
{
    gInstance = instance;
}
