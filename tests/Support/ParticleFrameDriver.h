#pragma once
// Steps the particle systems' frame update as the player loop does (BeginUpdateAll, then
// EndUpdateAll), on a job scheduler of its own with 0 or N workers and on the time manager, whose
// delta time each frame is exactly the float given. Restores the engine's scheduler on exit.
// ParticleBytes gives a system's arrays and loop state as bytes, for byte-for-byte comparisons.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Threads/JobScheduler.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace testsupport
{
class ParticleFrameDriver
{
public:
    explicit ParticleFrameDriver(int workers) : m_Scheduler(std::make_unique<JobScheduler>(workers, 4))
    {
        if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
        GetTimeManager().SetFixedDeltaTime(0.02f);
        ResetParticleSystemManagerForTests();
        gParticleSystemManager.scheduler = m_Scheduler.get();
    }
    ~ParticleFrameDriver()
    {
        ParticleSystem::SyncJobs();
        ResetParticleSystemManagerForTests();
    }
    ParticleFrameDriver(const ParticleFrameDriver&) = delete;
    ParticleFrameDriver& operator=(const ParticleFrameDriver&) = delete;

    // Sets the time manager's delta time to dt (the clock restarts at 0 so no rounding enters).
    static void SetDeltaTime(float dt)
    {
        GetTimeManager().SetTime(0.0);
        GetTimeManager().SetTime(double(dt));
    }
    // One frame of dt seconds.
    void Frame(float dt)
    {
        SetDeltaTime(dt);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }

private:
    std::unique_ptr<JobScheduler> m_Scheduler;
};

// Every array of the storage and the state's loop values, as bytes.
inline std::vector<unsigned char> ParticleBytes(const ParticleSystem& system)
{
    std::vector<unsigned char> out;
    auto add = [&](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    };
    const ParticleSystemParticles& ps = system.GetParticles();
    const size_t n = ps.array_size();
    add(&n, sizeof(n));
    add(ps.position.data(), n * sizeof(Vector3f));
    add(ps.velocity.data(), n * sizeof(Vector3f));
    add(ps.animatedVelocity.data(), n * sizeof(Vector3f));
    add(ps.rotation.data(), n * sizeof(float));
    add(ps.size.data(), n * sizeof(float));
    add(ps.color.data(), n * sizeof(ColorRGBA32));
    add(ps.randomSeed.data(), n * sizeof(uint32_t));
    add(ps.lifetime.data(), n * sizeof(float));
    add(ps.startLifetime.data(), n * sizeof(float));
    const ParticleSystemState& s = system.GetState();
    add(&s.t, sizeof(s.t));
    add(&s.accumulatedDt, sizeof(s.accumulatedDt));
    add(&s.emissionState, sizeof(s.emissionState));
    add(&s.numLoops, sizeof(s.numLoops));
    add(&s.minAABB, sizeof(s.minAABB));
    add(&s.maxAABB, sizeof(s.maxAABB));
    return out;
}
} // namespace testsupport
