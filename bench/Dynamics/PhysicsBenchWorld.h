#pragma once
// The world of the 3D physics benchmarks, made once per program: the engine's classes with the
// physics manager's class initialization, a time manager on a virtual clock with a fixed step of
// 0.02 s, and a physics manager in its slot.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"

// The virtual clock stands still: benchmarks call the manager's passes themselves.
inline double PhysicsBenchNow()
{
    return 0.0;
}

inline PhysicsManager& SetUpPhysicsBenchWorld()
{
    static PhysicsManager* manager = nullptr;
    if (manager != nullptr)
        return *manager;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    ManagerContextInitializeClasses();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
    SetTimeSinceStartupSource(&PhysicsBenchNow);
    auto* time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
    time->Reset();
    time->SetFixedDeltaTime(0.02f);
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    manager = static_cast<PhysicsManager*>(Object::Produce(ClassID(PhysicsManager)));
    manager->Reset();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *manager;
}
