#pragma once
// A world for the legacy particle components: the engine's classes and their hooks started once,
// the time and delayed-call managers, and game objects with an emitter and companions. Frames
// run the emitters' frame update at an exact delta time. Every test starts from reseeded
// generators and an empty active list.
#include <gtest/gtest.h>

#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/TestGameObjects.h"

class LegacyParticleWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartEngineClassesWithMessagesOnce();
        InstallFrameManagers();
    }
    void SetUp() override
    {
        ResetLegacyParticlesForTests();
        GetDelayedCallManager().ClearAll();
        SetDeltaTime(1.0f / 60.0f);
    }
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        GetDelayedCallManager().ClearAll();
        ResetLegacyParticlesForTests();
    }

    // The time manager's frame delta time becomes exactly dt.
    static void SetDeltaTime(float dt)
    {
        GetTimeManager().SetTime(0.0);
        GetTimeManager().SetTime(double(dt));
    }
    // One frame of every active emitter.
    static void Frame(float dt)
    {
        SetDeltaTime(dt);
        ParticleEmitter::UpdateAllParticleSystems();
    }
    template <class T> static T& Add(GameObject& go) { return *static_cast<T*>(AddComponent(go, T::kClassID)); }
    // An active game object with an emitter of class T (and nothing else), at position.
    template <class T = EllipsoidParticleEmitter>
    T& NewEmitter(const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f), const char* name = "emitter")
    {
        GameObject* go = NewGameObjectWithTransform(name);
        go->GetTransformPtr()->SetPosition(position);
        return Add<T>(*go);
    }
    static bool DestructionQueued(GameObject& go)
    {
        return GetDelayedCallManager().HasDelayedCall(PPtr<Object>(&go), &DelayedDestroyCallback, nullptr, nullptr);
    }
};
