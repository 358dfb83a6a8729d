#pragma once
// The engine a 2D physics benchmark steps: the memory manager (which routes and counts the
// engine's allocations, the temporary stack among them), the engine's classes, and a time manager
// of the given fixed step and the default 2D physics settings in their slots. Once per process.
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "bench/Support/EngineClasses.h"

inline void SetUpPhysics2DBenchEngine(float fixedStep)
{
    static const bool memoryStarted = (MemoryManager::StaticInitialize(), true);
    (void)memoryStarted;
    InitializeEngineClassesOnce();
    static TimeManager* time = [fixedStep] {
        auto* t = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
        t->Reset();
        t->SetFixedDeltaTime(fixedStep);
        SetManagerPtrInContext(ManagerContext::kTimeManager, t);
        auto* settings = static_cast<Physics2DSettings*>(Object::Produce(ClassID(Physics2DSettings)));
        settings->Reset();
        SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        return t;
    }();
    (void)time;
}
