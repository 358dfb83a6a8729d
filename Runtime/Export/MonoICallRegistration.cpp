#include "Runtime/Export/MonoICallRegistration.h"

#include "Runtime/Modules/ModuleRegistration.h"

void RegisterAllInternalCalls()
{
    RegisterAllStrippedInternalCalls();
    RegisterAllAvailableModuleICalls();
}
