#pragma once
// The engine's classes started once per test process with their message handlers, for tests whose
// components follow one another through messages (transform changes, added components, mesh
// changes).
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"

// registerMoreClasses, when given, registers the test program's own classes before they initialise
// (only the first call's counts).
inline void StartEngineClassesWithMessagesOnce(void (*registerMoreClasses)() = nullptr)
{
    static const bool started = [registerMoreClasses] {
        RegisterAllClasses();
        if (registerMoreClasses != nullptr)
            registerMoreClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
        return true;
    }();
    (void)started;
}
