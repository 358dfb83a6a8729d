#pragma once
// The start-up every data-table benchmark needs once: engine classes, the script runtime with the
// application and debug bindings, and a silent log (each load logs its file; the console is not
// what is measured).
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "stand-ins/brask/Brask.h"

namespace tablebench
{
inline void SetUpOnce()
{
    static bool started = [] {
        RegisterAllClasses();
        ::Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        brask_init("BRASK Root Domain");
        KestoEngine::RegisterApplicationScripting();
        RegisterDebugInternalCalls();
        SetLogEntryHandler([](LogType, const char*, va_list) { return false; });
        return true;
    }();
    (void)started;
}
} // namespace tablebench
