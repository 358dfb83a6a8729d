#pragma once
// The world of tests that reach the 3D physics from script code.
//
// `PhysicsManagerScope`: a physics settings manager in its slot over a fresh, empty kit scene (the
// physics classes' start-up must have run: engine classes initialised with their class
// callbacks), removed again at the end of the scope. Worlds of their own (the toolkit's) can hold
// one for the tests that cast rays.
//
// `ScriptPhysicsWorld`: the engine's classes started with their messages and class start-ups (the
// physics kit, its scene, the ray-cast interface and the physics module), the script runtime as
// the player starts it, a physics manager per test, and every game object and component destroyed
// after the test (before the manager goes).
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

class PhysicsManagerScope
{
public:
    PhysicsManagerScope()
    {
        physicskit::ResetForTests();
        PhysicsManager::ResetRaycastAllResultsForTests();
        // A scene left with shapes by an earlier test keeps them; a fresh one starts empty.
        PhysicsManager::RecreateScene();
        m_Manager = static_cast<PhysicsManager*>(Object::Produce(ClassID(PhysicsManager)));
        m_Manager->Reset();
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, m_Manager);
        m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    ~PhysicsManagerScope()
    {
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
        DestroySingleObject(m_Manager);
        physicskit::ResetForTests();
    }
    PhysicsManagerScope(const PhysicsManagerScope&) = delete;
    PhysicsManagerScope& operator=(const PhysicsManagerScope&) = delete;

    PhysicsManager& Manager() { return *m_Manager; }

private:
    PhysicsManager* m_Manager = nullptr;
};

class ScriptPhysicsWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartEngineClassesWithMessagesOnce();
        static const bool started = [] {
            InitializeScriptingBackend();
            return true;
        }();
        (void)started;
    }
    void SetUp() override { m_Scope = std::make_unique<PhysicsManagerScope>(); }
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        m_Scope.reset();
    }
    PhysicsManager& Manager() { return m_Scope->Manager(); }

private:
    std::unique_ptr<PhysicsManagerScope> m_Scope;
};
