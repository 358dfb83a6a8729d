/*
 * Keeps callback pairs in a fixed array filled from the front, with a count marking how many slots
 * are valid. Both register-all functions fill an empty table with the built-in modules before
 * walking it, so whichever runs first does the filling. Callbacks left null are skipped.
 */
#include "Runtime/Modules/ModuleRegistration.h"

#include "Runtime/Modules/RegisterStaticallyLinkedModules.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
ModuleRegistrationInfo gModules[kMaxModuleCount];
int gModuleCount = 0;
} // namespace

void RegisterModuleInfo(ModuleRegistrationInfo& info)
{
    if (gModuleCount >= kMaxModuleCount)
    {
        DebugStringToFile("Too many engine modules registered", 0, "", __LINE__, 1);
        return;
    }
    // The entry is copied, so the caller's info need not outlive the call.
    gModules[gModuleCount++] = info;
}

int GetRegisteredModuleCount()
{
    return gModuleCount;
}

const ModuleRegistrationInfo* GetRegisteredModule(int index)
{
    return index >= 0 && index < gModuleCount ? &gModules[index] : nullptr;
}

void RegisterAllAvailableModuleClasses(ClassRegistrationContext& context)
{
    // A single module registered beforehand is enough to keep the built-in ones out.
    if (gModuleCount == 0)
        RegisterStaticallyLinkedModules();
    for (int i = 0; i < gModuleCount; ++i)
        if (gModules[i].registerClassesCallback != nullptr)
            gModules[i].registerClassesCallback(context);
}

void RegisterAllAvailableModuleICalls()
{
    if (gModuleCount == 0)
        RegisterStaticallyLinkedModules();
    for (int i = 0; i < gModuleCount; ++i)
        if (gModules[i].registerIcallsCallback != nullptr)
            gModules[i].registerIcallsCallback();
}

void ClearModuleRegistrationForTests()
{
    for (int i = 0; i < gModuleCount; ++i)
        gModules[i] = ModuleRegistrationInfo();
    gModuleCount = 0;
}
