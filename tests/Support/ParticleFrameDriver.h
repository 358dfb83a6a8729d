#pragma once
// Steps the particle systems' frame update as the player loop does (BeginUpdateAll, then
// EndUpdateAll), on a job scheduler of its own with 0 or N workers and on the time manager, whose
// delta time each frame is exactly the float given. Restores the engine's scheduler on exit.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Threads/JobScheduler.h"

#include <memory>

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
} // namespace testsupport
