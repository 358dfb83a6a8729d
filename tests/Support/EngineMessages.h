#pragma once
// The engine's classes started once per test process with their message handlers, for tests whose
// components follow one another through messages (transform changes, added components, mesh
// changes).
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"

inline void StartEngineClassesWithMessagesOnce()
{
    static const bool started = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
        return true;
    }();
    (void)started;
}
