#pragma once
// `Physics2DScope`: 2D physics settings in their manager slot over a fresh, empty 2D world (the 2D
// module's class start-up must have run), removed again at the end of the scope. The scope
// beside `PhysicsManagerScope` for tests that reach the 2D physics from script code.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

class Physics2DScope
{
public:
    Physics2DScope()
    {
        // An earlier test that left nothing in the world gets it rebuilt.
        RecreatePhysicsWorld2D();
        m_Settings = static_cast<Physics2DSettings*>(Object::Produce(ClassID(Physics2DSettings)));
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    ~Physics2DScope()
    {
        SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, nullptr);
        DestroySingleObject(m_Settings);
    }
    Physics2DScope(const Physics2DScope&) = delete;
    Physics2DScope& operator=(const Physics2DScope&) = delete;

    Physics2DSettings& Settings() { return *m_Settings; }

private:
    Physics2DSettings* m_Settings = nullptr;
};
