#pragma once
// The world of the game-core tests without game objects: the engine's classes, the script
// runtime, and the internal calls of Application, Time, Random, PlayerPrefs and Debug.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "tests/scripting-api/ScriptTestSupport.h"

inline void StartGameCoreScripting()
{
    static bool started = [] {
        RegisterAllClasses();
        ::Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        StartScriptRuntimeOnce();
        KestoEngine::RegisterApplicationScripting();
        RegisterDebugInternalCalls();
        return true;
    }();
    (void)started;
}
