#pragma once
// The engine's class registry, started once per benchmark process: every class registered and
// initialised with its message identifiers, and the message handlers when the benchmark sends
// messages.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "stand-ins/brask/BraskApi.h"

// registerMoreClasses, when given, registers the benchmark's own classes before they initialise.
inline void InitializeEngineClassesOnce(bool withMessageHandlers = true, void (*registerMoreClasses)() = nullptr)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    if (registerMoreClasses != nullptr)
        registerMoreClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    if (withMessageHandlers)
        GameObject::InitializeMessageHandlers();
}

// For benchmarks that run scripts: the same start with the script runtime up before the classes
// initialise, the manager-context classes and the message handlers. Not guarded: callers run it
// inside their own once-only set-up, before their script classes.
inline void InitializeEngineClassesWithScriptRuntime()
{
    RegisterAllClasses();
    brask_init("BRASK Root Domain");
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
}
