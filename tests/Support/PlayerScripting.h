#pragma once
// The player's start-up of the engine classes and of the script runtime with the scripting
// interface's classes and internal calls, once per test program (the program links the loader).
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Scripting/BraskLoader.h"

inline void StartPlayerScriptingOnce()
{
    static bool started = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        InitializeScriptingBackend();
        return true;
    }();
    (void)started;
}
