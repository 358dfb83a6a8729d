#pragma once
// The engine's class registry, started once per benchmark process: every class registered and
// initialised with its message identifiers, and the message handlers when the benchmark sends
// messages.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"

inline void InitializeEngineClassesOnce(bool withMessageHandlers = true)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    if (withMessageHandlers)
        GameObject::InitializeMessageHandlers();
}
