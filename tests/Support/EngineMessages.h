#pragma once
// The engine's classes started once per test process with their message handlers, for tests whose
// components follow one another through messages (transform changes, added components, mesh
// changes).
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"

// Whether the engine's classes are started in this process. A test group's program holds the
// fixtures of several test programs, and more than one of them may start the classes (the game
// objects' test environment, the fixtures that call StartEngineClassesWithMessagesOnce): the first
// sets this, and the others leave the classes as it started them. Started twice, every class was
// registered again and its InitializeClass ran again, leaking what the first run had made.
inline bool& EngineClassesStarted()
{
    static bool started = false;
    return started;
}

// registerMoreClasses, when given, registers the test program's own classes before they initialise
// (only the first start's counts).
inline void StartEngineClassesWithMessagesOnce(void (*registerMoreClasses)() = nullptr)
{
    if (EngineClassesStarted())
        return;
    EngineClassesStarted() = true;
    RegisterAllClasses();
    if (registerMoreClasses != nullptr)
        registerMoreClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
}
