#pragma once
// The module-based particle system component: its main settings, its run-time state, the live
// and staging particles and the modules, the control operations (play, stop, clear, simulate,
// prewarm) and the frame update of every listed system:
//   BeginUpdateAll: main-thread preparation (Update0), then one job per system (Update1) in two
//                   groups, systems with a ray budget in group A (waited for before returning);
//   SyncJobs:       waits for group B and finishes every system on the main thread (Update2);
//   EndUpdateAll:   SyncJobs, then unlists the systems that stopped and have no particles left.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/JobScheduler.h"

#include <cstddef> // size_t
#include <string>
#include <vector>

class SizeModule;
class RotationModule;
class ColorModule;
class UVModule;
class VelocityModule;
class ForceModule;
class ExternalForcesModule;
class ClampVelocityModule;
class SizeBySpeedModule;
class RotationBySpeedModule;
class ColorBySpeedModule;
class CollisionModule;
class SubModule;
struct SubEmitterEmitCommand;
enum ParticleSystemEmitMode : int;

class ParticleSystem : public Component
{
    REGISTER_DERIVED_CLASS(ParticleSystem, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;
    // Rendering waits for the update jobs through the render manager.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SmartReset() override;
    void Deactivate(DeactivateOperation operation) override;

    // Control operations, main thread only; scripts sync the jobs first.
    void Play(bool autoPrewarm = true);
    void Stop();
    void Clear(bool updateBounds = true);
    void Simulate(float time, bool restart);
    void AutoPrewarm();
    // Keeps a system that receives particles from outside updated.
    void KeepUpdating();
    void RemoveFromManager();
    void RendererBecameVisible();
    void RendererBecameInvisible();

    bool IsPlaying() const { return m_State->playing; }
    bool IsStopped() const { return m_State->stopped; }
    bool IsPaused() const { return !m_State->playing && !m_State->stopped; }
    size_t GetParticleCount() const { return m_Particles.array_size(); }
    const ParticleSystemParticles& GetParticles() const { return m_Particles; }
    ParticleSystemParticles& GetParticles() { return m_Particles; }
    int GetManagerIndex() const { return m_ManagerIndex; }
    int GetRayBudget() const { return m_RayBudget; }

    ParticleSystemReadOnlyState& GetReadOnlyState() { return *m_ReadOnlyState; }
    const ParticleSystemState& GetState() const { return *m_State; }
    ParticleSystemState& GetState() { return *m_State; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }
    // 1 by 1, or the texture sheet's tiles while that module is on.
    void GetNumTiles(int& x, int& y) const;
    // Both storages keep rotation axes from now on.
    void SetUsesAxisOfRotation();
    // The drawing-time pass: the colours and sizes of particles [from, to) into the scratch
    // arrays, then the sheet values while the texture-sheet module is on (the sheet array is
    // made on first use, from the temporary allocator, for tempData.particleCount entries).
    void UpdateModulesNonIncremental(const ParticleSystemParticles& ps, ParticleSystemParticlesTempData& tempData,
                                     size_t from, size_t to) const;

    // The frame update of every listed system (main thread).
    static void BeginUpdateAll();
    static void EndUpdateAll();
    static void SyncJobs();
    // One whole update of one system on the calling thread (Simulate and tests).
    static void Update(ParticleSystem& system, float dt, bool fixedTimeStep, bool useProcedural, int rayBudget = 0);
    // Records one sub-step's emission, aged `age` so far, instead of creating its particles.
    void StartParticlesProcedural(float t, float dt, size_t numContinuous, size_t count, float age = 0.0f);
    // Rebuilds every particle from the recorded emissions at its age.
    static void UpdateProcedural(ParticleSystem& system, const ParticleSystemReadOnlyState& roState,
                                 ParticleSystemState& state, ParticleSystemParticles& ps);
    // The bounds of a procedural-capable system in closed form, from its settings alone.
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi) const;
    bool CheckSupportsProcedural() const;
    // Whether every particle's motion is a closed form of its age with the current settings.
    bool DetermineSupportsProcedural() const;
    // Equal sub-steps of at most 0.03 s, or the time manager's fixed step.
    static float GetTimeStep(bool fixedTimeStep, float dt);

    // The fast-forward's start time of a prewarm or simulate of `time` seconds; false when nothing
    // would be alive or float precision is exhausted (reported once per call).
    bool ComputePrewarmStartParameters(float& outTime, float time);
    // The longest time a particle of this system's sub-emitters, and of theirs, can be alive after
    // a particle of lifetime `life` was born here; 0 without sub-emitters.
    float CalculateSubEmitterMaximumLifeTime(float life) const;

    // Sub-emitters. The frame's copies of the children (main thread, Update0); the total number
    // of entries of all kinds, 0 while the module is off.
    int SetupSubEmitters();
    // Starts a command's particles in child (mode: into its particles or its staging particles).
    static void Emit(ParticleSystem& child, const SubEmitterEmitCommand& command, ParticleSystemEmitMode mode);
    // Replays the commands recorded in the job into the children (main thread, Update2).
    void PlaybackSubEmitterCommandBuffer();
    // The most commands one frame of dt can record per sub-emitter entry.
    int CalculateMaximumSubEmitterEmitCount(float dt, bool fixedTimeStep);
    // Particle i's position and total velocity, in world space.
    static void CalculatePositionAndVelocity(Vector3f& pos, Vector3f& vel, const ParticleSystemReadOnlyState& roState,
                                             const ParticleSystemState& state, const ParticleSystemParticles& ps,
                                             size_t i);
    // Fires the death sub-emitters at particle i, then moves the last particle into its slot.
    static void KillParticle(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                             ParticleSystemParticles& ps, size_t i, size_t& count);

private:
    friend struct ParticleSystemManager;
    friend void ResetParticleSystemManagerForTests();
    static void* UpdateFunction(void* system);

    bool IsGameObjectActive() const;
    void Cull();
    void AddToManager();
    static void AssignRayBudgets();
    float SubEmitterMaximumLifeTime(float life, std::vector<const ParticleSystem*>& path) const;
    bool SystemWannaRayCast() const;

    void Update0(float dt);
    void Update1(ParticleSystemParticles& ps, float dt, bool fixedTimeStep, bool useProcedural, int rayBudget);
    void Update1Incremental(ParticleSystemParticles& ps, float step, bool useProcedural);
    void Update2();
    void StartParticles(ParticleSystemParticles& ps, float t, float dt, size_t numContinuous, size_t count,
                        float frameOffset);
    void StartModules(ParticleSystemParticles& ps, const ParticleSystemEmissionState& emission,
                      const Vector3f& emitterVelocity, const Matrix4x4f& matrix, size_t from, float dt, float t,
                      size_t numContinuous, float frameOffset);
    void UpdateModulesIncremental(ParticleSystemParticles& ps, size_t from, float dt);
    void UpdateModulesPostSimulationIncremental(ParticleSystemParticles& ps, size_t from, float dt);
    void ClearSubEmitterCommandBuffer();
    // gravity: the initial module's GetGravity, constant for the whole update.
    void UpdateModulesPreSimulationIncremental(ParticleSystemParticles& ps, size_t from, size_t to, float dt,
                                               const Vector3f& gravity);
    void SimulateParticles(ParticleSystemParticles& ps, size_t from, float dt);
    void AddStagingBuffer();
    void UpdateBounds();

    ParticleSystemParticles m_Particles;
    ParticleSystemParticles m_StagingParticles;
    ParticleSystemReadOnlyState* m_ReadOnlyState;
    ParticleSystemState* m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    SizeModule* m_SizeModule;
    RotationModule* m_RotationModule;
    ColorModule* m_ColorModule;
    UVModule* m_UVModule;
    VelocityModule* m_VelocityModule;
    ForceModule* m_ForceModule;
    ExternalForcesModule* m_ExternalForcesModule;
    ClampVelocityModule* m_ClampVelocityModule;
    SizeBySpeedModule* m_SizeBySpeedModule;
    RotationBySpeedModule* m_RotationBySpeedModule;
    ColorBySpeedModule* m_ColorBySpeedModule;
    CollisionModule* m_CollisionModule;
    SubModule* m_SubModule;
    float m_DeltaTime = 1.0f;
    int m_LastCollisionQuality = 0;
    int m_RayInterval = 0;
    int m_RayCountdown = 0;
    int m_RayBudget = 0;
    int m_ManagerIndex = -1;
    // The renderer's stretch, taken on the main thread for the bounds of the job.
    bool m_StretchedBounds = false;
    float m_StretchVelocityScale = 0.0f;
    float m_StretchLengthScale = 0.0f;
};

// The systems updated each frame and the frame's two job groups.
struct ParticleSystemManager
{
    ParticleSystemManager() { activeEmitters.reserve(32); }

    std::vector<ParticleSystem*> activeEmitters;
    JobScheduler::JobGroupID worldCollisionJobGroup = -1; // group A: systems that cast rays
    JobScheduler::JobGroupID jobGroup = -1;               // group B: all others
    bool jobsInFlight = false;
    // The scheduler the frame's jobs go to; null: the engine's (none: every job runs inline).
    JobScheduler* scheduler = nullptr;
    // Installed by the player's start-up, which stands above this library: the current quality
    // level's ray budget of colliding systems (null: 0), and the component utilities' add of a
    // component, which gives its error text (null: systems get no renderer of their own).
    int (*raycastBudget)() = nullptr;
    Component* (*addComponent)(GameObject& go, int classID, std::string* error) = nullptr;
};

extern ParticleSystemManager gParticleSystemManager;
// For tests: an empty list, no jobs in flight, the engine's scheduler; the player's hooks stay.
void ResetParticleSystemManagerForTests();

void RegisterClass_ParticleSystem();
