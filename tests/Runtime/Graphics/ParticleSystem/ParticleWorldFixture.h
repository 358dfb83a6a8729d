#pragma once
// Particle systems for the sub-emitter, collision and fast-forward tests: plain systems on active
// game objects (shape off, constant start values), made and destroyed per test.
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestGameObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport
{
// Makes a system plain and stopped: rate per second, start lifetime and speed, shape off, fixed
// seed, not playing on awake.
inline void MakePlainSystem(ParticleSystem& system, float rate, float lifetime, float speed)
{
    system.GetReadOnlyState().randomSeed = 7;
    system.GetReadOnlyState().playOnAwake = false;
    system.GetShapeModule().SetEnabled(false);
    system.GetEmissionModule().GetEmissionData().rate.scalar = rate;
    system.GetInitialModule().GetLifeTimeCurve().scalar = lifetime;
    system.GetInitialModule().GetSpeedCurve().scalar = speed;
}

class ParticleWorldTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override { ResetGlobalRandomSeedForTests(); }
    void TearDown() override
    {
        ParticleSystem::SyncJobs();
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        m_Objects.clear();
        ResetParticleSystemManagerForTests();
    }

    // A stopped system: rate per second, start lifetime and speed, shape off, fixed seed.
    ParticleSystem& NewSystem(float rate, float lifetime, float speed = 0.0f, const char* name = "particles")
    {
        GameObject* go = NewGameObjectWithTransform(name);
        m_Objects.push_back(go);
        ParticleSystem* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
        system->Reset();
        go->AddComponentInternal(system);
        MakePlainSystem(*system, rate, lifetime, speed);
        system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *system;
    }
    // One burst of count particles at loop time 0.
    static void SetBurst(ParticleSystem& system, int count)
    {
        ParticleSystemEmissionData& data = system.GetEmissionModule().GetEmissionData();
        data.burstCount = 1;
        data.burstTime[0] = 0.0f;
        data.burstParticleCount[0] = uint16_t(count);
    }
    static Transform& TransformOf(ParticleSystem& system) { return *system.GetGameObject().GetTransformPtr(); }

    std::vector<GameObject*> m_Objects;
};
} // namespace testsupport
