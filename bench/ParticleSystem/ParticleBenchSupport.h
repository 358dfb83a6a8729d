#pragma once
// What the particle benchmarks share: the calling thread's processor time and a playing looping
// system at steady population.
#include <time.h>

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "tests/Support/TestGameObjects.h"
#include "bench/Support/ThreadTime.h"

namespace particlebench
{
// A playing looping system of `count` particles at steady population: lifetime 1 s, rate count/s.
inline ParticleSystem& NewSteadySystem(int count)
{
    GameObject* go = NewGameObjectWithTransform("particles");
    auto* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
    system->Reset();
    go->AddComponentInternal(system);
    system->GetReadOnlyState().randomSeed = 7;
    system->GetReadOnlyState().looping = true;
    system->GetEmissionModule().GetEmissionData().rate.scalar = float(count);
    system->GetInitialModule().GetLifeTimeCurve().scalar = 1.0f;
    system->GetInitialModule().SetMaxNumParticles(count);
    system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    system->Play();
    return *system;
}
} // namespace particlebench
