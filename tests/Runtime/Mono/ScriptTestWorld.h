#pragma once
// The process-wide start of the script behaviour test worlds over the script doubles: the engine's
// classes and the doubles registered, class initializers and message handlers installed, the
// Component and Behaviour script classes made; and the delayed-call manager on a test clock.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"

void RegisterAllClasses();

inline void StartScriptBehaviourTestWorld()
{
    RegisterAllClasses();
    SetUpScriptTests();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
    KestoEngine::Component::StaticClass();
    KestoEngine::Behaviour::StaticClass();
}

// Puts a new delayed-call manager in the manager context, running on `clock`.
inline void StartDelayedCallManager(const DelayedCallTimeSource* clock)
{
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
    SetDelayedCallTimeSource(clock);
}
