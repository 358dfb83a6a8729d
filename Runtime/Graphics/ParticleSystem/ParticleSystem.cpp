/*
 * Plays particle systems and moves their particles. Each frame BeginUpdateAll runs Update0 on the
 * active listed systems to copy what the jobs need from transforms, renderers and child systems,
 * then Update1 in jobs; SyncJobs waits for them and runs Update2, and EndUpdateAll delivers
 * collision messages and unlists finished systems. Simulate runs the same three stages at once for
 * a single system. Particles are either stepped or, where the settings allow, recomputed from
 * recorded emissions. The manager's list and m_ManagerIndex must stay in agreement, and code that
 * touches particles while jobs run has to call SyncJobs first.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h" // the shape module's mesh reference
#include "Runtime/Graphics/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/UVModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm> // std::max, std::min
#include <cmath>     // fmodf, ceilf, sqrt
#include <cstring>   // memcpy
#include <limits>

IMPLEMENT_CLASS_HAS_INIT(ParticleSystem)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)

ParticleSystemManager gParticleSystemManager;

namespace
{
// A frame shorter than this counts as no time at all: BeginUpdateAll starts nothing, and Update0
// does not divide by it to get the emitter's velocity.
constexpr float kMinFrameDeltaTime = 0.0001f;
constexpr float kMinStep = 0.00001f;
constexpr float kMaxSubStep = 0.03f;
// Stretched particles slower than this (squared) have no tail.
constexpr float kMinStretchSqrSpeed = 0.00001f;
// At most this many sub-emitter commands are recorded in one frame's job.
constexpr int64_t kMaxSubEmitterCommands = 1024;
// Death and collision emissions play the child's timeline over this short interval from 0.
constexpr float kInstantEmitDt = 0.0001f;

// Without a time manager the step falls back to 0.02 seconds, so stepping loops still advance; the
// frame time below falls back to 0, which stops the frame update.
float FixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}

float FrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

JobScheduler* Scheduler()
{
    return gParticleSystemManager.scheduler != nullptr ? gParticleSystemManager.scheduler : GetJobSchedulerPtr();
}

void InvertGeneral3D(const Matrix4x4f& in, Matrix4x4f& out)
{
    InvertMatrix4x4_General3D(in.GetPtr(), out.GetPtr());
}

// Where one of the reduced components came out as zero, the zero of the first position holding
// it, as a running std::min or std::max from the first position keeps it (-0 and +0 compare equal).
float FirstEqualZero(const float* p, size_t count, int component, float value)
{
    // Only a zero can have two signs that compare equal, so other values, NaN included, pass
    // through without the search.
    if (value != 0.0f)
        return value;
    for (size_t i = 0; i < count; ++i)
        if (p[i * 3 + size_t(component)] == 0.0f)
            return p[i * 3 + size_t(component)];
    return value;
}

// The smallest box around count (at least one) positions, bit for bit what a running
// std::min/std::max from the first position gives, NaNs and signed zeros included. The positions
// are read as one float array four at a time: twelve floats are four whole positions, so each of
// the twelve lanes (three vectors of four) always holds the same component.
void PositionBounds(const Vector3f* positions, size_t count, Vector3f& outMin, Vector3f& outMax)
{
    typedef float Float4 __attribute__((vector_size(16)));
    const float* p = positions->GetPtr();
    constexpr size_t kLanes = 12;
    // Every lane starts from the first position's own component: lane k holds component k % 3, so
    // the second vector starts at y and the third at z.
    const Float4 first[3] = {{p[0], p[1], p[2], p[0]}, {p[1], p[2], p[0], p[1]}, {p[2], p[0], p[1], p[2]}};
    Float4 lo[3] = {first[0], first[1], first[2]}, hi[3] = {first[0], first[1], first[2]};
    const size_t n = count * 3;
    size_t i = 0;
    // Five positions make 15 floats: one block of 12 goes through here and the last 3 through the
    // scalar loop below.
    for (; i + kLanes <= n; i += kLanes)
    {
        for (int v = 0; v < 3; ++v)
        {
            Float4 x;
            std::memcpy(&x, p + i + size_t(v) * 4, sizeof(x));
            // The comparison is false for a NaN in x, which keeps the old value just as std::min
            // and std::max do in this argument order.
            lo[v] = x < lo[v] ? x : lo[v];
            hi[v] = hi[v] < x ? x : hi[v];
        }
    }
    float mn[3] = {p[0], p[1], p[2]}, mx[3] = {p[0], p[1], p[2]};
    // The twelve lanes fold to three: k = 7 is lane 3 of the second vector and belongs to
    // component 1, y.
    for (size_t k = 0; k < kLanes; ++k)
    {
        mn[k % 3] = std::min(mn[k % 3], lo[k / 4][k % 4]);
        mx[k % 3] = std::max(mx[k % 3], hi[k / 4][k % 4]);
    }
    for (; i < n; ++i)
    {
        mn[i % 3] = std::min(mn[i % 3], p[i]);
        mx[i % 3] = std::max(mx[i % 3], p[i]);
    }
    // The lanes see the positions in another order than a running minimum would, so which sign of
    // zero survives is settled here.
    for (int c = 0; c < 3; ++c)
    {
        mn[c] = FirstEqualZero(p, count, c, mn[c]);
        mx[c] = FirstEqualZero(p, count, c, mx[c]);
    }
    outMin = Vector3f(mn[0], mn[1], mn[2]);
    outMax = Vector3f(mx[0], mx[1], mx[2]);
}
} // namespace

namespace
{
// The systems whose particles are being started on this thread by a sub-emission, outermost
// first. Systems that name each other as sub-emitters would otherwise start particles in each
// other without end on the synchronous path: a child already on the chain gets nothing.
thread_local std::vector<const ParticleSystem*> tEmitChain;

// Puts a system on the chain for the length of a scope. Entries nest, so the destructor can take
// off the last one; a copy would take one off twice, hence no copying.
struct EmitChainEntry
{
    explicit EmitChainEntry(const ParticleSystem* system) { tEmitChain.push_back(system); }
    ~EmitChainEntry() { tEmitChain.pop_back(); }
    EmitChainEntry(const EmitChainEntry&) = delete;
    EmitChainEntry& operator=(const EmitChainEntry&) = delete;
};

bool OnEmitChain(const ParticleSystem* system)
{
    return std::find(tEmitChain.begin(), tEmitChain.end(), system) != tEmitChain.end();
}
} // namespace

// Forgets all listed systems without waiting for jobs or running Update2. Their indices go back to
// -1 first, because a system destroyed later would otherwise use a stale index into the emptied
// list. The addComponent and raycastBudget hooks stay as they are.
void ResetParticleSystemManagerForTests()
{
    for (ParticleSystem* system : gParticleSystemManager.activeEmitters)
        system->m_ManagerIndex = -1;
    gParticleSystemManager.activeEmitters.clear();
    gParticleSystemManager.worldCollisionJobGroup = gParticleSystemManager.jobGroup = -1;
    gParticleSystemManager.jobsInFlight = false;
    gParticleSystemManager.scheduler = nullptr;
}

namespace
{
// A mesh in a shape module's user list reports its changes and its deletion to the system. A
// script can change or destroy the mesh while this frame's jobs place particles from the shape's
// tables: the jobs finish first.
void HandleDidDeleteMesh(void* receiver, int, MessageData&)
{
    ParticleSystem::SyncJobs();
    ParticleSystem* system = static_cast<ParticleSystem*>(receiver);
    system->GetShapeModule().DidDeleteMesh(system);
}
void HandleDidModifyMesh(void* receiver, int, MessageData&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().DidModifyMeshData();
}
} // namespace

void ParticleSystem::InitializeClass()
{
    RenderManager::SetSyncParticleJobs(&ParticleSystem::SyncJobs);
    GameObject::RegisterMessageHandler(ClassID(ParticleSystem), kDidDeleteMesh, &HandleDidDeleteMesh, 0);
    GameObject::RegisterMessageHandler(ClassID(ParticleSystem), kDidModifyMesh, &HandleDidModifyMesh, 0);
}

void ParticleSystem::CleanupClass()
{
    RenderManager::SetSyncParticleJobs(nullptr);
}

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_ReadOnlyState(new ParticleSystemReadOnlyState()), m_State(new ParticleSystemState()),
      m_SizeModule(new SizeModule()), m_RotationModule(new RotationModule()), m_ColorModule(new ColorModule()),
      m_UVModule(new UVModule()), m_VelocityModule(new VelocityModule()), m_ForceModule(new ForceModule()),
      m_ExternalForcesModule(new ExternalForcesModule()), m_ClampVelocityModule(new ClampVelocityModule()),
      m_SizeBySpeedModule(new SizeBySpeedModule()), m_RotationBySpeedModule(new RotationBySpeedModule()),
      m_ColorBySpeedModule(new ColorBySpeedModule()), m_CollisionModule(new CollisionModule()),
      m_SubModule(new SubModule())
{
    m_State->supportsProcedural = DetermineSupportsProcedural();
}

ParticleSystem::~ParticleSystem()
{
    // Leaves the list before anything is deleted, so the frame update cannot reach a
    // half-destroyed system.
    RemoveFromManager();
    delete m_SizeModule;
    delete m_RotationModule;
    delete m_ColorModule;
    delete m_UVModule;
    delete m_VelocityModule;
    delete m_ForceModule;
    delete m_ExternalForcesModule;
    delete m_ClampVelocityModule;
    delete m_SizeBySpeedModule;
    delete m_RotationBySpeedModule;
    delete m_ColorBySpeedModule;
    delete m_CollisionModule;
    delete m_SubModule;
    delete m_State;
    delete m_ReadOnlyState;
}

template <class TransferFunction> void ParticleSystem::Transfer(TransferFunction& transfer)
{
    // The names passed below are part of the stored format. Modules with a CheckConsistency run it
    // directly after their transfer, which brings values such as a tile count of 0 back into range
    // before they are used.
    Super::Transfer(transfer);
    m_ReadOnlyState->Transfer(transfer);
    m_ReadOnlyState->CheckConsistency();
    transfer.Transfer(m_InitialModule, "InitialModule");
    m_InitialModule.CheckConsistency();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    m_ShapeModule.CheckConsistency();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    m_EmissionModule.CheckConsistency();
    transfer.Transfer(*m_SizeModule, "SizeModule");
    transfer.Transfer(*m_RotationModule, "RotationModule");
    transfer.Transfer(*m_ColorModule, "ColorModule");
    transfer.Transfer(*m_UVModule, "UVModule");
    m_UVModule->CheckConsistency();
    transfer.Transfer(*m_VelocityModule, "VelocityModule");
    transfer.Transfer(*m_ForceModule, "ForceModule");
    transfer.Transfer(*m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*m_ClampVelocityModule, "ClampVelocityModule");
    m_ClampVelocityModule->CheckConsistency();
    transfer.Transfer(*m_SizeBySpeedModule, "SizeBySpeedModule");
    m_SizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_RotationBySpeedModule, "RotationBySpeedModule");
    m_RotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_ColorBySpeedModule, "ColorBySpeedModule");
    m_ColorBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_CollisionModule, "CollisionModule");
    m_CollisionModule->CheckConsistency();
    transfer.Transfer(*m_SubModule, "SubModule");
    // New settings may rule the closed form in or out. Particles may still exist from the old
    // settings, so it is also blocked until AwakeFromLoad or a fresh Play clears the flag.
    if (transfer.IsReading())
    {
        m_State->supportsProcedural = DetermineSupportsProcedural();
        m_State->invalidateProcedural = true;
    }
}

bool ParticleSystem::IsGameObjectActive() const
{
    const GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->IsActive();
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_InitialModule.AwakeFromLoad(*m_ReadOnlyState);
    m_ShapeModule.AwakeFromLoad(this, *m_ReadOnlyState);
    m_State->supportsProcedural = DetermineSupportsProcedural();
    // A system without an active object, or loaded in the default mode, stops here with its
    // settings refreshed; neither its matrices nor the list are touched.
    if (GetGameObjectPtr() == nullptr || mode == kDefaultAwakeFromLoad || !IsGameObjectActive())
        return;
    // Activation can come from a script while this frame's jobs run.
    SyncJobs();
    // Taken now so that the first Update0 sees the present position as the previous one and
    // computes no jump from wherever the state stood before.
    if (Transform* transform = GetGameObjectPtr()->GetTransformPtr())
    {
        m_State->localToWorld = transform->GetLocalToWorldMatrixNoScale();
        InvertGeneral3D(m_State->localToWorld, m_State->worldToLocal);
    }
    m_State->invalidateProcedural = false;
    // Play adds the system to the list itself. The check after it covers a system that already
    // plays or still holds particles, and AddToManager ignores one that is listed.
    if (IsWorldPlaying() && m_ReadOnlyState->playOnAwake && int(mode) != 16)
        Play(true);
    if (GetParticleCount() > 0 || m_State->playing)
        AddToManager();
}

void ParticleSystem::SmartReset()
{
    Super::SmartReset();
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || go->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    if (gParticleSystemManager.addComponent == nullptr)
        return;
    std::string error;
    Component* renderer = gParticleSystemManager.addComponent(*go, ClassID(ParticleSystemRenderer), &error);
    if (!error.empty())
        DebugStringToFile(error, 0, "", __LINE__, kLog, GetInstanceID());
    else if (Renderer* added = dynamic_cast<Renderer*>(renderer); added != nullptr && added->GetMaterialCount() > 0)
        added->SetMaterial(PPtr<Material>(), 0);
}

void ParticleSystem::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    SyncJobs();
    // Both flags are set before Clear, which then also ends playing and takes the system off the
    // list. The jobs had to finish first, as they write to the arrays being emptied.
    m_State->stopped = m_State->stopEmitting = true;
    Clear(false);
    RemoveFromManager();
}

void ParticleSystem::AddToManager()
{
    if (m_ManagerIndex != -1)
        return;
    m_ManagerIndex = int(gParticleSystemManager.activeEmitters.size());
    gParticleSystemManager.activeEmitters.push_back(this);
}

void ParticleSystem::RemoveFromManager()
{
    if (m_ManagerIndex == -1)
        return;
    std::vector<ParticleSystem*>& list = gParticleSystemManager.activeEmitters;
    // The last system moves into the gap: removing A from [A, B, C] gives [C, B] with C's index 0.
    // Loops that remove while walking must therefore look at the same slot again.
    ParticleSystem* last = list.back();
    list[size_t(m_ManagerIndex)] = last;
    last->m_ManagerIndex = m_ManagerIndex;
    list.pop_back();
    // Set last, because a system that is itself the last entry has just had its own index written
    // back.
    m_ManagerIndex = -1;
}

void ParticleSystem::KeepUpdating()
{
    if (!IsGameObjectActive())
        return;
    // Playing lets Update1 step the particles, while stopEmitting suppresses the system's own
    // emission and lets EndUpdateAll unlist it once it is empty. Emit uses this for a child that
    // received its first particles.
    m_State->playing = m_State->stopEmitting = true;
    AddToManager();
}

void ParticleSystem::Play(bool autoPrewarm)
{
    if (!IsGameObjectActive())
        return;
    // A script's activation can reach here while this frame's jobs run.
    SyncJobs();
    ParticleSystemState& state = *m_State;
    // A sub-emitter only starts running here: no delay, timeline reset or prewarm applies to it,
    // and one that already plays is left alone.
    if (state.isSubEmitter)
    {
        if (state.playing)
            return;
        state.playing = state.stopped = true;
    }
    else
    {
        state.stopEmitting = false;
        state.playing = true;
        // Only a stopped system starts over; otherwise its time, loops and carry-over continue
        // where they were.
        if (state.stopped)
        {
            // Prewarming replaces the start delay. Simulate, which does the prewarming, calls
            // Play(false), so the two do not call each other without end.
            if (!m_ReadOnlyState->prewarm)
                state.delayT = m_ReadOnlyState->startDelay;
            else if (autoPrewarm)
                AutoPrewarm();
            state.playing = true;
            state.t = 0.0f;
            state.numLoops = 0;
            state.invalidateProcedural = false;
            state.accumulatedDt = 0.0f;
            state.emissionState.Clear();
        }
        // An invisible system that can be recomputed stays off the list: Cull notes the time, and
        // RendererBecameVisible later catches up from it.
        if (state.culled && CheckSupportsProcedural())
        {
            Cull();
            return;
        }
    }
    AddToManager();
}

void ParticleSystem::Stop()
{
    // Living particles are kept and run out their lifetimes; EndUpdateAll ends playing when none
    // is left.
    m_State->stopped = m_State->stopEmitting = true;
}

void ParticleSystem::Clear(bool updateBounds)
{
    m_Particles.array_resize(0);
    m_StagingParticles.array_resize(0);
    // The records go with the particles: UpdateProcedural would otherwise bring the cleared
    // particles back.
    m_State->emitReplay.clear();
    m_State->emitReplayParticles = 0;
    if (m_State->stopEmitting)
    {
        m_State->playing = false;
        RemoveFromManager();
    }
    if (updateBounds)
    {
        UpdateBounds();
        Update2();
    }
}

void ParticleSystem::AutoPrewarm()
{
    // No time is asked for, yet particles appear: ComputePrewarmStartParameters moves the start
    // back by the longest lifetime. Only a looping system has an earlier loop to start in.
    if (m_ReadOnlyState->prewarm && m_ReadOnlyState->looping)
        Simulate(0.0f, true);
}

void ParticleSystem::Simulate(float time, bool restart)
{
    SyncJobs();
    ParticleSystemState& state = *m_State;
    if (restart)
    {
        m_InitialModule.ResetSeed(*m_ReadOnlyState);
        m_ShapeModule.ResetSeed(*m_ReadOnlyState);
        // The flags make Clear unlist the system and make the Play(false) after it take the
        // start-over branch, which resets time, delay and carry-over.
        state.stopped = state.stopEmitting = true;
        Clear(true);
        Play(false);
        // The delay is paid from the requested time: a delay of 2 against 5 seconds leaves 3 to
        // simulate, against 1 second it leaves a delay of 1 and nothing to simulate.
        if (state.delayT > 0.0f)
        {
            const float remaining = state.delayT - time;
            state.delayT = std::max(remaining, 0.0f);
            time = remaining > -0.0f ? 0.0f : -remaining;
        }
        float start = 0.0f;
        // On success start holds how long to simulate, not a place on the timeline; that place has
        // been written to the state. On failure the system ends up empty.
        if (!ComputePrewarmStartParameters(start, time))
        {
            state.stopped = state.stopEmitting = true;
            Clear(true);
        }
        else
            Update(*this, start, true, CheckSupportsProcedural(), 0);
    }
    else
    {
        // Without a restart the present particles are stepped on. The closed form is not an
        // option, as it rebuilds the arrays from emission records alone and would drop stepped
        // particles.
        state.playing = true;
        Update(*this, time, true, false, 0);
    }
    // The result stands still, off the list. Since stopped is false, a following Play continues
    // from here instead of starting over.
    state.playing = state.stopped = false;
    RemoveFromManager();
}

float ParticleSystem::CalculateSubEmitterMaximumLifeTime(float life) const
{
    std::vector<const ParticleSystem*> path{this};
    return SubEmitterMaximumLifeTime(life, path);
}

// Systems that refer to each other in a cycle would recurse without end: a system already on the
// current path is skipped, as the system itself is.
float ParticleSystem::SubEmitterMaximumLifeTime(float life, std::vector<const ParticleSystem*>& path) const
{
    const SubModule& sub = *m_SubModule;
    float result = 0.0f;
    for (const PPtr<ParticleSystem>* ref : {&sub.subEmitterBirth, &sub.subEmitterBirth1, &sub.subEmitterCollision,
                                            &sub.subEmitterCollision1, &sub.subEmitterDeath, &sub.subEmitterDeath1})
    {
        const ParticleSystem* child = ref->Resolve();
        if (child == nullptr || std::find(path.begin(), path.end(), child) != path.end())
            continue;
        // With a parent life of 2, a child living at most 3 gives 5, and its own child living 1
        // gives 6, which is the result.
        const float v = child->m_InitialModule.GetLifeTimeCurve().FindMinMax().second + life;
        // Pushed and popped around the call, so a system reached along two branches counts in both
        // and only a loop is cut.
        path.push_back(child);
        result = std::max({result, v, child->SubEmitterMaximumLifeTime(v, path)});
        path.pop_back();
    }
    return result;
}

void ParticleSystem::GetNumTiles(int& x, int& y) const
{
    x = y = 1;
    if (m_UVModule->GetEnabled())
        m_UVModule->GetNumTiles(x, y);
}

bool ParticleSystem::ComputePrewarmStartParameters(float& outTime, float time)
{
    // Splits the requested time into a start on the timeline and a stretch to simulate, outTime,
    // that ends at the requested time. Only the last lifetime matters, as older particles are dead
    // by then.
    const ParticleSystemReadOnlyState& ro = *m_ReadOnlyState;
    const float step = FixedDeltaTime();
    const float length = ro.lengthInSec;
    float life = m_InitialModule.GetLifeTimeCurve().FindMinMax().second;
    // Duration 5 and lifetime 2 leave nothing alive after 7 seconds, so a request for 8 fails and
    // the caller clears the system.
    if (!ro.looping && life + length < time)
        return false;
    if (m_SubModule->GetEnabled())
        life = std::max(life, CalculateSubEmitterMaximumLifeTime(life));
    // A lifetime curve of a damaged file can reach no number or an endless one: the start would be
    // none, and the loop time the system steps from with it.
    if (!std::isfinite(life) || !std::isfinite(time))
    {
        DebugStringToFile("Particle system cannot be prewarmed: 'Start Lifetime' is not a finite value.", 0, "",
                          __LINE__, kError, GetInstanceID());
        return false;
    }
    // The part of the time that does not fill a fixed step goes into the simulated stretch: time
    // 10.25, step 0.5 and life 3 give an outTime of 3.25 and a start of 7.
    const float f = fmodf(time, step);
    outTime = f + life;
    float start = time - life - f;
    float sign = 1.0f, span = 0.0f;
    bool precisionLost = false;
    if (!ro.prewarm)
    {
        // Without prewarm nothing exists before time 0: a request for 1 second with a lifetime of
        // 3 simulates just that second from 0.
        outTime = std::min(outTime, time);
        if (start < 0.0f)
            start = 0.0f;
    }
    else
    {
        // A negative start is moved forward by whole loops: time 0, life 3 and length 5 give -3,
        // then 2, and 3 seconds from 2 end exactly at the loop's end.
        sign = start >= 0.0f ? 1.0f : -1.0f;
        span = std::fabs(start);
        // An addition that leaves start unchanged would never end: the precision is gone.
        while (start < 0.0f)
        {
            const float next = start + length;
            if (next == start)
            {
                precisionLost = true;
                break;
            }
            start = next;
        }
    }
    const float end = span + start;
    // A step too small to change these floats would keep the emission loop below from ever
    // reaching its end, so such values are refused.
    if (precisionLost || step + start <= start || step + end <= end)
    {
        DebugStringToFile("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                          "likely a too large value.",
                          0, "", __LINE__, kError, GetInstanceID());
        return false;
    }
    m_State->t = fmodf(start, length);
    // Only the fractional carry-over of these emissions is wanted, so they run on a scratch state
    // and their particle counts are thrown away.
    ParticleSystemEmissionState scratch;
    if (m_EmissionModule.GetEnabled())
    {
        const Vector3f still(0.0f, 0.0f, 0.0f);
        for (float g = start; g + 1e-4f < end; g += step)
        {
            size_t count = 0, numContinuous = 0;
            EmissionModule::Emit(scratch, count, numContinuous, m_EmissionModule.GetEmissionData(), still,
                                 fmodf(g, length), fmodf(g + step, length), step, length);
        }
    }
    const float acc = scratch.toEmitAccumulator;
    // A start that lay before time 0 takes the complement: a carry-over of 0.3 becomes 0.7. Both
    // cases add 0.0001.
    m_State->emissionState.toEmitAccumulator = (sign > 0.0f ? acc : 1.0f - acc) + 1e-4f;
    return true;
}

bool ParticleSystem::CheckSupportsProcedural() const
{
    // The first flag follows from the settings, the second from later events, such as becoming a
    // sub-emitter; either one forces stepping.
    if (!m_State->supportsProcedural || m_State->invalidateProcedural)
        return false;
    const GameObject* go = GetGameObjectPtr();
    const ParticleSystemRenderer* renderer = go != nullptr ? go->QueryComponent<ParticleSystemRenderer>() : nullptr;
    return renderer == nullptr || renderer->GetRenderModeSetting() != kSRMStretch3D;
}

bool ParticleSystem::DetermineSupportsProcedural() const
{
    // The checks rule out what UpdateProcedural has no closed form for: it handles start values,
    // shape, gravity, rotation, velocity and force. Colour, size and sheet modules are not asked
    // about, because UpdateModulesNonIncremental works them out afresh at draw time.
    if (!m_ReadOnlyState->moveWithTransform)
        return false;
    const short lifetimeState = m_InitialModule.GetLifeTimeCurve().minMaxState;
    if (lifetimeState != kMMCScalar && lifetimeState != kMMCCurve)
        return false;
    if (m_EmissionModule.GetEmissionDataType() == kEmissionTypeDistance)
        return false;
    if (m_ExternalForcesModule->GetEnabled() || m_ClampVelocityModule->GetEnabled() ||
        m_RotationBySpeedModule->GetEnabled() || m_CollisionModule->GetEnabled() || m_SubModule->GetEnabled())
        return false;
    const auto curveOk = [](const MinMaxCurve& c) { return CurvesSupportProcedural(c.editorCurves, c.minMaxState); };
    if (m_RotationModule->GetEnabled() && !curveOk(m_RotationModule->curve))
        return false;
    const VelocityModule& velocity = *m_VelocityModule;
    if (velocity.GetEnabled() && !(curveOk(velocity.x) && curveOk(velocity.y) && curveOk(velocity.z)))
        return false;
    const ForceModule& force = *m_ForceModule;
    if (force.GetEnabled() && (force.randomizePerFrame || !(curveOk(force.x) && curveOk(force.y) && curveOk(force.z))))
        return false;
    return true;
}

void ParticleSystem::Cull()
{
    if (!IsWorldPlaying())
        return;
    // The particles are dropped; cullTime, the loop count and t are enough to rebuild them later.
    m_State->culled = true;
    Clear(false);
    if (TimeManager* time = GetTimeManagerPtr())
        m_State->cullTime = time->GetCurTime();
    RemoveFromManager();
}

void ParticleSystem::RendererBecameInvisible()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || go->QueryComponent<ParticleSystemRenderer>() == nullptr)
        return;
    // A system that must be stepped cannot skip time, so it goes on updating while invisible.
    if (!m_State->culled && CheckSupportsProcedural())
        Cull();
}

void ParticleSystem::RendererBecameVisible()
{
    ParticleSystemState& state = *m_State;
    if (!state.culled)
        return;
    // Cleared first: Simulate calls Play, which would cull a system still marked as culled.
    state.culled = false;
    if (state.playing && !state.stopEmitting && IsWorldPlaying() && CheckSupportsProcedural())
    {
        const double now = GetTimeManagerPtr() != nullptr ? GetTimeManagerPtr()->GetCurTime() : state.cullTime;
        // Four seconds hidden after 2 loops of 5 seconds and 1 second into the third give 4 + 10 +
        // 1 = 15. Simulate rebuilds that moment, and Play then sets it running without starting
        // over.
        const double elapsed = (now - state.cullTime) + double(state.numLoops) * m_ReadOnlyState->lengthInSec + state.t;
        Simulate(float(elapsed), true);
        Play(true);
    }
}

// ---- the frame update ----

float ParticleSystem::GetTimeStep(bool fixedTimeStep, float dt)
{
    if (fixedTimeStep)
        return FixedDeltaTime();
    if (dt <= kMaxSubStep)
        return dt;
    // Equal parts no longer than the limit: 0.1 seconds over 0.03 rounds up to 4 steps of 0.025.
    return dt / ceilf(dt / kMaxSubStep);
}

void ParticleSystem::Update(ParticleSystem& system, float dt, bool fixedTimeStep, bool useProcedural, int rayBudget)
{
    system.m_State->recordSubEmits = false;
    system.Update0(dt);
    system.Update1(system.m_Particles, dt, fixedTimeStep, useProcedural, rayBudget);
    system.Update2();
}

void* ParticleSystem::UpdateFunction(void* data)
{
    // BeginUpdateAll stores the frame time and ray budget in the system before submitting it.
    // Frame jobs step their particles and leave the closed form to Simulate.
    ParticleSystem& system = *static_cast<ParticleSystem*>(data);
    system.Update1(system.m_Particles, system.m_DeltaTime, false, false, system.m_RayBudget);
    return nullptr;
}

void ParticleSystem::Update0(float dt)
{
    ParticleSystemState& state = *m_State;
    // Read before the matrix is overwritten, since the emitter's velocity comes from the
    // difference of the two positions.
    const Vector3f previous = state.localToWorld.GetPosition();
    if (Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransformPtr() : nullptr)
    {
        state.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        InvertGeneral3D(state.localToWorld, state.worldToLocal);
        state.emitterScale = transform->GetWorldScaleLossy();
        // Moving 0.5 units in 0.1 seconds gives 5 units per second. Particles that move with the
        // transform need no emitter velocity and get 0; a system that is not playing, or a tiny
        // frame, keeps the old value.
        if (state.playing && dt > kMinFrameDeltaTime)
        {
            if (m_ReadOnlyState->moveWithTransform)
                state.emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
            else
                state.emitterVelocity = (transform->GetPosition() - previous) / dt;
        }
    }
    AddStagingBuffer();
    // Mesh particles turn about their own axes: this system and the ones drawn with it keep them.
    GameObject* go = GetGameObjectPtr();
    ParticleSystemRenderer* renderer = go != nullptr ? go->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer != nullptr && renderer->GetRenderModeSetting() == kSRMMesh)
        ParticleSystemRenderer::SetUsesAxisOfRotationRec(*this, true);
    // Both buffers get the array, because staged particles are later merged into the main ones.
    if (m_RotationModule->GetEnabled() || m_RotationBySpeedModule->GetEnabled())
    {
        if (!m_Particles.usesRotationalSpeed)
            m_Particles.SetUsesRotationalSpeed();
        if (!m_StagingParticles.usesRotationalSpeed)
            m_StagingParticles.SetUsesRotationalSpeed();
    }
    if (m_SubModule->GetEnabled())
    {
        const int births = m_SubModule->GetSubEmitterTypeCount(kParticleSystemSubTypeBirth);
        // One accumulator per birth sub-emitter, so each child keeps its own carry-over for every
        // parent particle.
        if (births > 0)
        {
            m_Particles.SetUsesEmitAccumulator(births);
            m_StagingParticles.SetUsesEmitAccumulator(births);
        }
    }
    // Must come before SetupSubEmitters, which stores new arrays in the pointers this deletes.
    ClearSubEmitterCommandBuffer();
    const int total = SetupSubEmitters();
    if (state.recordSubEmits && total > 0)
    {
        // The buffer is sized once, before the job, from an estimate with a cap: 300 with 4
        // sub-emitters gives 1200, cut to 1024. The product is formed in 64 bits so that it cannot
        // overflow an int.
        const int64_t capacity =
            std::min<int64_t>(int64_t(CalculateMaximumSubEmitterEmitCount(dt, false)) * total, kMaxSubEmitterCommands);
        state.subEmitterCommandCapacity = int(capacity);
        state.subEmitterCommandBuffer = static_cast<SubEmitterEmitCommand*>(
            KESTO_MALLOC_ALIGNED(kMemTempAlloc, size_t(capacity) * sizeof(SubEmitterEmitCommand), 16));
    }
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->AllocateAndCache(*m_ReadOnlyState, state);
    if (m_ExternalForcesModule->GetEnabled())
        ExternalForcesModule::AllocateAndCache(*m_ReadOnlyState, state);
    // The bounds, computed in the job, reach the tails of stretched particles.
    m_StretchedBounds = renderer != nullptr && renderer->GetRenderModeSetting() == kSRMStretch3D;
    if (m_StretchedBounds)
    {
        m_StretchVelocityScale = renderer->GetData().velocityScale;
        m_StretchLengthScale = renderer->GetData().lengthScale;
    }
}

void ParticleSystem::Update1(ParticleSystemParticles& ps, float dt, bool fixedTimeStep, bool useProcedural,
                             int rayBudget)
{
    ParticleSystemState& state = *m_State;
    const ParticleSystemReadOnlyState& ro = *m_ReadOnlyState;
    state.rayBudget = rayBudget;
    const float scaled = std::max(ro.speed, 0.0f) * dt;
    const float step = GetTimeStep(fixedTimeStep, scaled);
    // Outside fixed stepping, a speed of 0 or less gives a step of 0 and ends here, with time and
    // bounds unchanged.
    if (step < kMinStep)
        return;
    if (state.playing)
    {
        state.accumulatedDt += scaled;
        // Emission by distance happens once for the whole frame instead of once per step, with the
        // frame's full time and the emitter's velocity.
        if (m_EmissionModule.GetEmissionDataType() == kEmissionTypeDistance && !state.stopEmitting)
        {
            // Where the timeline will stand after this frame: t 4.9 plus 0.3 in a loop of 5 gives
            // 0.2, and without looping it stops at 5.
            float to = state.accumulatedDt + state.t;
            to = ro.looping ? fmodf(to, ro.lengthInSec) : std::min(ro.lengthInSec, to);
            size_t count = 0, numContinuous = 0;
            if (m_EmissionModule.GetEnabled())
                EmissionModule::Emit(state.emissionState, count, numContinuous, m_EmissionModule.GetEmissionData(),
                                     state.emitterVelocity, state.t, to, scaled, ro.lengthInSec);
            StartParticles(ps, to, scaled, numContinuous, count, 0.0f);
        }
        // The stepping comes first for the closed form too: there it only advances the timeline
        // and records emissions, which UpdateProcedural then turns into particles.
        Update1Incremental(ps, step, useProcedural);
        if (useProcedural)
            UpdateProcedural(*this, ro, state, ps);
    }
    UpdateBounds();
}

void ParticleSystem::Update1Incremental(ParticleSystemParticles& ps, float step, bool useProcedural)
{
    ParticleSystemState& state = *m_State;
    const ParticleSystemReadOnlyState& ro = *m_ReadOnlyState;
    // The delay uses up gathered time first: 0.2 seconds against a delay of 0.5 leave 0.3 to wait,
    // and 0.3 against 0.1 leave 0.2 to step.
    if (state.delayT > 0.0f)
    {
        const float remaining = state.delayT - state.accumulatedDt;
        state.accumulatedDt = remaining > -0.0f ? 0.0f : -remaining;
        state.delayT = std::max(remaining, 0.0f);
    }
    if (state.accumulatedDt < step)
        return;
    // Steps still to come after the first one: 0.1 seconds at a step of 0.03 hold 3, so k0 is 2
    // and frameOffset below runs 2, 1, 0.
    const int k0 = int(state.accumulatedDt / step) - 1;
    const Vector3f gravity = m_InitialModule.GetGravity(ro, state);
    // The closed form's emissions age by the time stepped here. Rather than adding every step to
    // every emission (quadratic over a long fast-forward), an emission made here starts at minus
    // the time stepped so far, and the whole time is added to all of them once the steps end.
    float elapsed = 0.0f;
    for (int i = 0; state.accumulatedDt >= step; ++i)
    {
        const float from = state.t;
        state.Tick(ro, step);
        const float to = state.t;
        elapsed += step;
        // Checked ahead of the emission below, so the step that reaches the end of a system
        // without looping emits nothing.
        if (!ro.looping && to >= ro.lengthInSec)
            state.stopped = state.stopEmitting = true;
        const float frameOffset = float(k0 - i);
        // Commands from earlier steps of this frame grow older with each further step; Emit later
        // steps the child's new particles by that age.
        for (int c = 0; c < state.subEmitterCommandCount; ++c)
            state.subEmitterCommandBuffer[c].timeAlive += step;
        // Existing particles move before new ones are started, because StartModules already ages
        // new ones by their own part of the step.
        if (!useProcedural)
        {
            UpdateModulesPreSimulationIncremental(ps, 0, ps.array_size(), step, gravity);
            SimulateParticles(ps, 0, step);
            UpdateModulesPostSimulationIncremental(ps, 0, step);
        }
        if (m_EmissionModule.GetEmissionDataType() != kEmissionTypeDistance && !state.stopEmitting)
        {
            size_t count = 0, numContinuous = 0;
            if (m_EmissionModule.GetEnabled())
                EmissionModule::Emit(state.emissionState, count, numContinuous, m_EmissionModule.GetEmissionData(),
                                     state.emitterVelocity, from, to, step, ro.lengthInSec);
            if (useProcedural)
            {
                // In the third of five 0.1 steps the age recorded is -0.3; adding 0.5 after the
                // loop leaves 0.2, the two steps that followed.
                StartParticlesProcedural(to, step, numContinuous, count, -elapsed);
            }
            else
                StartParticles(ps, to, step, numContinuous, count, frameOffset);
        }
        state.accumulatedDt -= step;
        AddStagingBuffer();
        // Spherical zones act on the systems whose bounds they reach: the bounds follow the step.
        if (state.accumulatedDt >= step && m_ExternalForcesModule->GetEnabled())
            UpdateBounds();
    }
    if (useProcedural)
        for (ParticleSystemEmitReplay& emit : state.emitReplay)
            emit.age += elapsed;
}

void ParticleSystem::StartParticles(ParticleSystemParticles& ps, float t, float dt, size_t numContinuous, size_t count,
                                    float frameOffset)
{
    if (count == 0)
        return;
    const size_t from = ps.array_size();
    // A negative maximum counts as 0; with 1000 allowed and 990 present, a request for 20 starts
    // 10.
    const size_t limit = size_t(std::max(m_InitialModule.GetMaxNumParticles(), 0));
    const size_t to = std::min(limit, from + count);
    if (to <= from)
        return; // at the cap: the carry-over is not refunded
    ps.array_resize(to);
    Matrix4x4f matrix;
    if (!m_ReadOnlyState->moveWithTransform)
        matrix = m_State->localToWorld;
    StartModules(ps, m_State->emissionState, m_State->emitterVelocity, matrix, from, dt, t, numContinuous, frameOffset);
}

void ParticleSystem::StartParticlesProcedural(float t, float dt, size_t numContinuous, size_t count, float age)
{
    ParticleSystemState& state = *m_State;
    // Nothing is generated yet, only a record of the emission. The cap counts recorded particles,
    // which include the dead ones of an emission that still has living ones.
    const size_t sum = state.emitReplayParticles;
    const size_t limit = size_t(std::max(m_InitialModule.GetMaxNumParticles(), 0));
    const size_t total = std::min(limit, sum + count);
    if (total <= sum)
        return;
    // Written field by field in place: a record built aside and copied in costs a stalled load
    // of the half-written copy on every step of a fast-forward.
    ParticleSystemEmitReplay& emit = state.emitReplay.emplace_back();
    emit.time = t;
    emit.age = age;
    emit.accumulator = state.emissionState.toEmitAccumulator;
    emit.spacingDt = state.emissionState.particleSpacing * dt;
    emit.count = int(total - sum);
    emit.numContinuous = int(numContinuous);
    state.emitReplayParticles = total;
}

void ParticleSystem::UpdateProcedural(ParticleSystem& system, const ParticleSystemReadOnlyState& roState,
                                      ParticleSystemState& state, ParticleSystemParticles& ps)
{
    Matrix4x4f matrix;
    if (!roState.moveWithTransform)
        matrix = state.localToWorld;
    const InitialModule& initial = system.m_InitialModule;
    const Vector3f g = initial.GetGravity(roState, state);
    std::vector<ParticleSystemEmitReplay>& replay = state.emitReplay;
    // Every emission's living particles, one emission after the other, into arrays sized once
    // for all recorded particles and cut back to the living after.
    size_t recorded = 0;
    for (const ParticleSystemEmitReplay& emit : replay)
        recorded += size_t(std::max(emit.count, 0));
    ps.array_resize(recorded);
    size_t cursor = 0;
    for (size_t k = 0; k < replay.size();)
    {
        ParticleSystemEmitReplay& emit = replay[k];
        const size_t old = cursor;
        cursor = system.m_InitialModule.GenerateProcedural(roState, ps, emit, matrix, cursor);
        if (cursor == old)
        {
            // Every particle of the emission is dead: the last emission takes its slot.
            state.emitReplayParticles -= size_t(std::max(emit.count, 0));
            replay[k] = replay.back();
            replay.pop_back();
            continue;
        }
        // Can be less than count once some have died; the loop over velocities below relies on it
        // to know where each emission's particles end.
        emit.generated = int(cursor - old);
        ++k;
    }
    ps.array_resize(cursor);
    // The shape places them all in one pass: it draws from its own stream particle by particle,
    // whatever the emission, so one pass draws as one call per emission would.
    if (system.m_ShapeModule.GetEnabled())
        system.m_ShapeModule.Start(roState, state, ps, matrix, 0, 0.0f);
    // A constant start speed needs neither the particle's random value nor a curve per particle.
    const MinMaxCurve& speedCurve = initial.GetSpeedCurve();
    const bool constantSpeed = speedCurve.minMaxState == kMMCScalar;
    size_t i = 0;
    for (const ParticleSystemEmitReplay& emit : replay)
    {
        const float x = emit.time / roState.lengthInSec;
        const size_t old = i;
        for (const size_t end = old + size_t(emit.generated); i < end; ++i)
        {
            const size_t j = i - old;
            const float speed =
                constantSpeed
                    ? speedCurve.scalar
                    : speedCurve.Evaluate(x, Random01FromSeed(ps.randomSeed[i], kParticleSystemStartSpeedRandomOffset));
            // Until here velocity holds the start direction; the speed scales it, as StartModules
            // does with the same random offset.
            ps.velocity[i] *= speed;
            // Continuous particles are spread over their step: with age 1, accumulator 0.5 and
            // spacing 0.01 the third one (j = 2) is 1.025 seconds old. Those past numContinuous
            // share the emission's age.
            const float a = j < size_t(std::max(emit.numContinuous, 0))
                                ? emit.age + (float(j) + emit.accumulator) * emit.spacingDt
                                : emit.age;
            // Motion under constant acceleration. The position comes first because it needs the
            // start velocity; from rest with gravity -10, age 2 gives -10 * 0.5 * 2 * 2 = -20.
            ps.position[i] += ps.velocity[i] * a + g * (0.5f * a * a);
            ps.velocity[i] += g * a;
        }
    }
    if (system.m_RotationModule->GetEnabled())
        system.m_RotationModule->UpdateProcedural(state, ps);
    if (system.m_VelocityModule->GetEnabled())
        system.m_VelocityModule->UpdateProcedural(roState, state, ps);
    if (system.m_ForceModule->GetEnabled())
        system.m_ForceModule->UpdateProcedural(roState, state, ps);
}

void ParticleSystem::StartModules(ParticleSystemParticles& ps, const ParticleSystemEmissionState& emission,
                                  const Vector3f& emitterVelocity, const Matrix4x4f& matrix, size_t from, float dt,
                                  float t, size_t numContinuous, float frameOffset)
{
    const ParticleSystemReadOnlyState& ro = *m_ReadOnlyState;
    ParticleSystemState& state = *m_State;
    // Order matters: the initial module runs on the new entries, then the shape, and only then
    // does the start speed scale the velocity they leave. The inherited velocity is added after
    // the scaling so that it keeps its size.
    m_InitialModule.Start(ro, state, ps, matrix, from, t);
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Start(ro, state, ps, matrix, from, t);
    const Vector3f inherited = emitterVelocity * m_InitialModule.GetInheritVelocity();
    const float x = t / ro.lengthInSec;
    for (size_t i = from; i < ps.array_size(); ++i)
    {
        const float r = Random01FromSeed(ps.randomSeed[i], kParticleSystemStartSpeedRandomOffset);
        ps.velocity[i] *= m_InitialModule.GetSpeedCurve().Evaluate(x, r);
        ps.velocity[i] += inherited;
    }
    const bool births = m_SubModule->GetEnabled();
    const Vector3f gravity = m_InitialModule.GetGravity(ro, state);
    size_t count = ps.array_size();
    for (size_t i = from; i < count;)
    {
        const size_t j = i - from;
        float ageFraction = 0.0f;
        // With accumulator 0.5 and spacing 0.2, the second continuous particle has lived (1 + 0.5)
        // * 0.2 = 0.3 of the step. Those past numContinuous start at the step's end with age 0.
        if (j < numContinuous)
            ageFraction =
                std::min(std::max((float(j) + emission.toEmitAccumulator) * emission.particleSpacing, 0.0f), 1.0f);
        const float age = ageFraction * dt;
        UpdateModulesPreSimulationIncremental(ps, i, i + 1, age, gravity);
        // For a system's own emission the matrix is the emitter's place at the end of the frame,
        // so the particle moves back along its path: at velocity 10, dt 0.02, fraction 0.5 and one
        // step still to come, by 10 * 1.5 * 0.02 = 0.3.
        ps.position[i] -= emitterVelocity * ((ageFraction + frameOffset) * dt);
        ps.lifetime[i] -= age;
        if (ps.lifetime[i] < 0.0f && count > 0)
        {
            // The last particle takes this slot, so i stays and the slot is looked at again.
            KillParticle(ro, state, ps, i, count);
            continue;
        }
        ps.position[i] += (ps.velocity[i] + ps.animatedVelocity[i]) * (ageFraction * dt);
        if (ps.usesRotationalSpeed)
            ps.rotation[i] += ageFraction * ps.rotationalSpeed[i] * dt;
        if (births)
            SubModule::Update(ro, state, ps, i, i + 1, age);
        ++i;
    }
    ps.array_resize(count);
}

void ParticleSystem::UpdateModulesPreSimulationIncremental(ParticleSystemParticles& ps, size_t from, size_t to,
                                                           float dt, const Vector3f& gravity)
{
    // The clamp runs after velocity, force and external forces so that it works on what they left,
    // and rotation by speed runs after the clamp. Moving one of them changes the result.
    InitialModule::Update(gravity, ps, from, to, dt);
    const ParticleSystemReadOnlyState& ro = *m_ReadOnlyState;
    const ParticleSystemState& state = *m_State;
    if (m_RotationModule->GetEnabled())
        m_RotationModule->Update(ro, state, ps, from, to);
    if (m_VelocityModule->GetEnabled())
        m_VelocityModule->Update(ro, state, ps, from, to);
    if (m_ForceModule->GetEnabled())
        m_ForceModule->Update(ro, state, ps, from, to, dt);
    if (m_ExternalForcesModule->GetEnabled())
        m_ExternalForcesModule->Update(ro, state, ps, from, to, dt);
    if (m_ClampVelocityModule->GetEnabled())
        m_ClampVelocityModule->Update(ro, state, ps, from, to);
    if (m_RotationBySpeedModule->GetEnabled())
        m_RotationBySpeedModule->Update(ro, state, ps, from, to);
}

void ParticleSystem::UpdateModulesIncremental(ParticleSystemParticles& ps, size_t from, float dt)
{
    // A full step for the particles from index from on, leaving older ones alone. Emit uses it to
    // catch up a child's new particles.
    UpdateModulesPreSimulationIncremental(ps, from, ps.array_size(), dt,
                                          m_InitialModule.GetGravity(*m_ReadOnlyState, *m_State));
    SimulateParticles(ps, from, dt);
    UpdateModulesPostSimulationIncremental(ps, from, dt);
}

void ParticleSystem::UpdateModulesPostSimulationIncremental(ParticleSystemParticles& ps, size_t from, float dt)
{
    if (m_SubModule->GetEnabled())
        SubModule::Update(*m_ReadOnlyState, *m_State, ps, from, ps.array_size(), dt);
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->Update(*m_ReadOnlyState, *m_State, ps, from, dt);
}

void ParticleSystem::SimulateParticles(ParticleSystemParticles& ps, size_t from, float dt)
{
    size_t count = ps.array_size();
    if (count <= from)
        return;
    // Lifetimes count down a block at a time; a block without a dead particle is passed over
    // whole, and in one with a dead particle each is killed in index order (the last particle
    // moved into the slot, which is examined again), as counting down and killing particle by
    // particle would. A particle moved in from beyond the counted block is counted down as it
    // moves, so each particle counts down exactly once.
    constexpr size_t kBlock = 16;
    float* lifetime = ps.lifetime.data();
    for (size_t i = from; i < count;)
    {
        size_t end = i + kBlock;
        int dead = 0;
        if (end <= count)
        {
            // A fixed-length loop without an early exit, which a compiler can vectorize; dead
            // gathers whether any lifetime fell below 0. A lifetime of exactly 0 still lives.
            for (size_t j = 0; j < kBlock; ++j)
            {
                lifetime[i + j] -= dt;
                dead |= lifetime[i + j] < 0.0f ? 1 : 0;
            }
        }
        else
        {
            end = count;
            for (size_t j = i; j < end; ++j)
            {
                lifetime[j] -= dt;
                dead |= lifetime[j] < 0.0f ? 1 : 0;
            }
        }
        if (dead == 0)
        {
            i = end;
            continue;
        }
        while (i < end)
        {
            if (lifetime[i] < 0.0f)
            {
                // In a block 0 to 15 of 40 particles, a death at 3 brings in particle 39, which is
                // beyond the block and not yet counted down. If the last one lies inside the
                // block, it has been counted already.
                const size_t last = count - 1;
                if (last >= end)
                    lifetime[last] -= dt;
                KillParticle(*m_ReadOnlyState, *m_State, ps, i, count);
                end = std::min(end, count);
            }
            else
                ++i;
        }
    }
    ps.array_resize(count);
    {
        float* __restrict position = ps.position.data()->GetPtr();
        const float* __restrict velocity = ps.velocity.data()->GetPtr();
        if (ps.animatedVelocityIsZero)
        {
            // Adding the +0 entries keeps the sum's rounding and signed zeros without reading them.
            for (size_t k = from * 3; k < count * 3; ++k)
                position[k] += (velocity[k] + 0.0f) * dt;
        }
        else
        {
            const float* __restrict animated = ps.animatedVelocity.data()->GetPtr();
            for (size_t k = from * 3; k < count * 3; ++k)
                position[k] += (velocity[k] + animated[k]) * dt;
        }
    }
    if (ps.usesRotationalSpeed)
    {
        float* __restrict rotation = ps.rotation.data();
        const float* __restrict rotationalSpeed = ps.rotationalSpeed.data();
        for (size_t i = from; i < count; ++i)
            rotation[i] += rotationalSpeed[i] * dt;
    }
}

void ParticleSystem::AddStagingBuffer()
{
    if (m_StagingParticles.array_size() == 0)
        return;
    const size_t old = m_Particles.array_size();
    // The main arrays grow first, as the merge writes into space that must exist. Emptying the
    // staging arrays afterwards keeps the same particles from being added twice.
    m_Particles.array_resize(old + m_StagingParticles.array_size());
    m_Particles.array_merge_preallocated(m_StagingParticles, old, m_Particles.usesAxisOfRotation,
                                         m_Particles.numEmitAccumulators > 0);
    m_StagingParticles.array_resize(0);
}

void ParticleSystem::Update2()
{
    // Playback reads the command buffer, so it must precede the clearing. The buffers and caches
    // can go because the job that used them is finished.
    if (m_State->subEmitterCommandCount > 0)
        PlaybackSubEmitterCommandBuffer();
    ClearSubEmitterCommandBuffer();
    ExternalForcesModule::FreeCache(*m_State);
    CollisionModule::FreeCache(*m_State);
    AddStagingBuffer();
    GameObject* go = GetGameObjectPtr();
    ParticleSystemRenderer* renderer = go != nullptr ? go->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer == nullptr)
        return;
    MinMaxAABB bounds;
    renderer->CombineBoundsRec(*this, bounds, true);
    renderer->Update(AABB(bounds));
}

void ParticleSystem::SetUsesAxisOfRotation()
{
    if (!m_Particles.usesAxisOfRotation)
        m_Particles.SetUsesAxisOfRotation();
    if (!m_StagingParticles.usesAxisOfRotation)
        m_StagingParticles.SetUsesAxisOfRotation();
}

void ParticleSystem::UpdateModulesNonIncremental(const ParticleSystemParticles& ps,
                                                 ParticleSystemParticlesTempData& tempData, size_t from,
                                                 size_t to) const
{
    // Colour and size are worked out on copies, so the modules start from the particle's own
    // values at every draw and nothing builds up from frame to frame.
    std::memcpy(tempData.color + from, ps.color.data() + from, (to - from) * sizeof(ColorRGBA32));
    std::memcpy(tempData.size + from, ps.size.data() + from, (to - from) * sizeof(float));
    if (m_ColorModule->GetEnabled())
        m_ColorModule->Update(ps, tempData.color, from, to);
    if (m_ColorBySpeedModule->GetEnabled())
        m_ColorBySpeedModule->Update(ps, tempData.color, from, to);
    if (m_SizeModule->GetEnabled())
        m_SizeModule->Update(ps, tempData.size, from, to);
    if (m_SizeBySpeedModule->GetEnabled())
        m_SizeBySpeedModule->Update(ps, tempData.size, from, to);
    if (m_UVModule->GetEnabled())
    {
        // The sheet array is allocated when the first range with this module needs it. It covers
        // the whole draw, and the entries before from, which earlier ranges left without a value,
        // are set to 0.
        if (tempData.sheetIndex == nullptr)
        {
            tempData.sheetIndex = static_cast<float*>(
                KESTO_MALLOC(kMemTempAlloc, std::max<size_t>(tempData.particleCount, 1) * sizeof(float)));
            std::fill(tempData.sheetIndex, tempData.sheetIndex + from, 0.0f);
        }
        m_UVModule->Update(ps, tempData.sheetIndex, from, to);
    }
    else if (tempData.sheetIndex != nullptr)
        std::fill(tempData.sheetIndex + from, tempData.sheetIndex + to, 0.0f);
}

void ParticleSystem::UpdateBounds()
{
    ParticleSystemState& state = *m_State;
    const size_t count = m_Particles.array_size();
    if (count == 0)
    {
        state.minAABB = state.maxAABB = Vector3f(0.0f, 0.0f, 0.0f);
        return;
    }
    Vector3f lo, hi;
    // The closed form's box covers the places a particle can reach during its life, not just where
    // the particles are now.
    if (CheckSupportsProcedural())
        CalculateProceduralBounds(lo, hi);
    else
        PositionBounds(m_Particles.position.data(), count, lo, hi);
    if (m_StretchedBounds)
    {
        const ParticleSystemParticles& ps = m_Particles;
        for (size_t i = 0; i < count; ++i)
        {
            const float sqrSpeed = SqrMagnitude(ps.velocity[i] + ps.animatedVelocity[i]);
            // Written as a negation so that a NaN speed is skipped too.
            if (!(sqrSpeed > kMinStretchSqrSpeed))
                continue;
            // Without animated velocity, speed 4, size 0.5, length scale 2 and velocity scale 0.1
            // give 0.1 + 0.25 = 0.35, a tail 1.4 units behind the particle. The length scale's
            // part of that distance does not depend on speed.
            const float stretch = m_StretchVelocityScale + m_StretchLengthScale * ps.size[i] / std::sqrt(sqrSpeed);
            const Vector3f tail = ps.position[i] - ps.velocity[i] * stretch;
            lo = Min(lo, tail);
            hi = Max(hi, tail);
        }
    }
    // The box so far holds bare positions, so it grows by 0.71 of the largest size on each side:
    // 1.42 for size 2. A negative result counts as 0.
    const float grow = std::max(0.0f, 0.71f * m_InitialModule.GetSizeCurve().FindMinMax().second);
    const Vector3f g(grow, grow, grow);
    state.minAABB = lo - g;
    state.maxAABB = hi + g;
}

void ParticleSystem::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi) const
{
    const ParticleSystemState& state = *m_State;
    const float life = m_InitialModule.GetLifeTimeCurve().FindMinMax().second;
    const MinMaxRange speed = m_InitialModule.GetSpeedCurve().FindMinMax();
    // Particles start moving along +z.
    MinMaxAABB box(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    // Both ends are added since a speed can be negative: life 5 and speeds from -1 to 2 give z
    // from -5 to 10, with the origin included.
    box.Encapsulate(Vector3f(0.0f, 0.0f, life * speed.first));
    box.Encapsulate(Vector3f(0.0f, 0.0f, life * speed.second));
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.CalculateProceduralBounds(box, state.emitterScale,
                                                Vector2f(life * speed.first, life * speed.second));
    const Vector3f fall = m_InitialModule.GetGravity(*m_ReadOnlyState, state) * (0.5f * life * life);
    for (int axis = 0; axis < 3; ++axis)
    {
        // A particle can be of any age, so gravity only widens the box on the side it pulls to: a
        // fall of -20 lowers the minimum and leaves the maximum.
        if (fall[axis] > 0.0f)
            box.m_Max[axis] += fall[axis];
        else
            box.m_Min[axis] += fall[axis];
    }
    // Displacements add up, so the boxes are added corner by corner. The sum covers every
    // combination, even ones that no particle reaches.
    if (m_VelocityModule->GetEnabled())
    {
        MinMaxAABB extra;
        m_VelocityModule->CalculateProceduralBounds(extra, state.localToWorld, life);
        box.m_Min += extra.m_Min;
        box.m_Max += extra.m_Max;
    }
    if (m_ForceModule->GetEnabled())
    {
        MinMaxAABB extra;
        m_ForceModule->CalculateProceduralBounds(extra, state.localToWorld, life);
        box.m_Min += extra.m_Min;
        box.m_Max += extra.m_Max;
    }
    lo = box.m_Min;
    hi = box.m_Max;
}

bool ParticleSystem::SystemWannaRayCast() const
{
    return IsGameObjectActive() && m_CollisionModule->GetEnabled() &&
           m_CollisionModule->GetType() == CollisionModule::kWorldCollision && m_RayCountdown == 0;
}

void ParticleSystem::AssignRayBudgets()
{
    std::vector<ParticleSystem*>& list = gParticleSystemManager.activeEmitters;
    int sharers = 0;
    for (ParticleSystem* system : list)
    {
        // Quality 0 gets a ray per particle outside the shared budget; the others split it.
        // Quality 2 has an interval of 4: the countdown runs 4, 3, 2, 1, 0 and rays are cast at 0,
        // in every fifth frame.
        const int q = system->m_CollisionModule->GetQuality();
        if (q != system->m_LastCollisionQuality)
        {
            system->m_RayInterval = system->m_RayCountdown = q == 2 ? 4 : 0;
            system->m_LastCollisionQuality = q;
        }
        system->m_RayBudget = 0;
        if (system->SystemWannaRayCast())
        {
            if (q == 0)
                system->m_RayBudget = int(system->GetParticleCount());
            else
                ++sharers;
        }
    }
    if (sharers > 0)
    {
        // Equal shares first, then what is left. With a budget of 100 and 10, 50 and 60 particles,
        // the share is 33: the first pass gives 10, 33 and 33, leaving 24, and the second adds 17
        // and 7, so the result is 10, 50 and 40.
        const int budget = gParticleSystemManager.raycastBudget != nullptr ? gParticleSystemManager.raycastBudget() : 0;
        const int share = std::max(budget / sharers, 0);
        int left = budget;
        auto isSharer = [](const ParticleSystem* s) {
            return s->m_CollisionModule->GetQuality() != 0 && s->SystemWannaRayCast();
        };
        for (ParticleSystem* system : list)
        {
            if (!isSharer(system))
                continue;
            system->m_RayBudget = std::min(share, int(system->GetParticleCount()));
            left = std::max(left - system->m_RayBudget, 0);
        }
        for (ParticleSystem* system : list)
        {
            if (!isSharer(system))
                continue;
            const int extra = std::min(int(system->GetParticleCount()) - system->m_RayBudget, left);
            system->m_RayBudget += extra;
            left -= extra;
        }
    }
    // Only now, because the passes above ask SystemWannaRayCast, which depends on the countdown.
    for (ParticleSystem* system : list)
    {
        if (system->m_RayCountdown > 0)
            --system->m_RayCountdown;
        else
            system->m_RayCountdown = system->m_RayInterval;
    }
}

void ParticleSystem::BeginUpdateAll()
{
    const float dt = FrameDeltaTime();
    if (dt < kMinFrameDeltaTime)
        return;
    ParticleSystemManager& manager = gParticleSystemManager;
    std::vector<ParticleSystem*>& list = manager.activeEmitters;
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem& system = *list[i];
        // Removal puts another system into slot i, so i does not advance.
        if (!system.IsGameObjectActive())
        {
            system.RemoveFromManager();
            continue;
        }
        // A job must not write into another system's particles, so sub-emissions are recorded and
        // played back by Update2.
        system.m_State->recordSubEmits = true;
        system.Update0(dt);
        ++i;
    }
    // Set before the first job is submitted, so that SyncJobs runs Update2 even when all the work
    // was done on this thread.
    manager.jobsInFlight = true;
    AssignRayBudgets();

    int withRays = 0;
    // A group is opened for a known number of jobs, so the systems are counted first, split by
    // whether they cast rays.
    for (ParticleSystem* system : list)
        withRays += system->m_RayBudget > 0 ? 1 : 0;
    JobScheduler* scheduler = Scheduler();
    const int others = int(list.size()) - withRays;
    manager.worldCollisionJobGroup = scheduler != nullptr && withRays > 0 ? scheduler->BeginGroup(withRays) : -1;
    manager.jobGroup = scheduler != nullptr && others > 0 ? scheduler->BeginGroup(others) : -1;
    for (ParticleSystem* system : list)
    {
        system->m_DeltaTime = dt;
        const JobScheduler::JobGroupID group =
            system->m_RayBudget >= 1 ? manager.worldCollisionJobGroup : manager.jobGroup;
        // Without a group (no scheduler, or none free) the job runs here, never dropped.
        if (group < 0 || !scheduler->SubmitJob(group, &UpdateFunction, system, nullptr))
            UpdateFunction(system);
    }
    // Systems with rays finish before this returns; the rest may run on until SyncJobs.
    if (manager.worldCollisionJobGroup >= 0)
        scheduler->WaitForGroup(manager.worldCollisionJobGroup);
    manager.worldCollisionJobGroup = -1;
}

void ParticleSystem::SyncJobs()
{
    ParticleSystemManager& manager = gParticleSystemManager;
    if (!manager.jobsInFlight)
        return;
    if (manager.jobGroup >= 0)
    {
        Scheduler()->WaitForGroup(manager.jobGroup);
        manager.jobGroup = -1;
    }
    if (FrameDeltaTime() < kMinFrameDeltaTime)
        return;
    // Cleared before Update2, so a SyncJobs call from inside it returns at once.
    manager.jobsInFlight = false;
    // Update2 unlists nothing, but a sub-emitter child that receives its first particles joins the
    // list: it is finished too.
    for (size_t i = 0; i < manager.activeEmitters.size(); ++i)
        manager.activeEmitters[i]->Update2();
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    std::vector<ParticleSystem*>& list = gParticleSystemManager.activeEmitters;
    // A script's message can change the list or destroy a system: the systems to deliver for are
    // taken first, by instance id.
    std::vector<int> delivering;
    for (ParticleSystem* system : list)
        if (system->IsGameObjectActive() && system->m_CollisionModule->GetUsesCollisionMessages())
            delivering.push_back(system->GetInstanceID());
    for (int id : delivering)
    {
        ParticleSystem* system = dynamic_cast<ParticleSystem*>(Object::IDToPointer(id));
        if (system == nullptr)
            continue;
        system->m_Particles.collisionEvents.SwapCollisionEventArrays();
        system->m_Particles.collisionEvents.SendCollisionEvents(*system);
    }
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem& system = *list[i];
        // Finished means empty and no longer emitting; a system between two emissions stays
        // although it is empty.
        if (system.GetParticleCount() == 0 && system.m_State->playing && system.m_State->stopEmitting)
        {
            system.m_State->playing = false;
            system.RemoveFromManager();
        }
        else
            ++i;
    }
}

// ---- sub-emitters ----

int ParticleSystem::SetupSubEmitters()
{
    ParticleSystemState& state = *m_State;
    if (!m_SubModule->GetEnabled())
        return 0;
    int total = 0;
    for (int type = kParticleSystemSubTypeBirth; type <= kParticleSystemSubTypeDeath; ++type)
    {
        ParticleSystem* children[SubModule::kMaxSubEmittersPerType];
        const int found = m_SubModule->GetSubEmitterPtrsOfType(type, children);
        int n = 0;
        // A system never emits into itself: its own births would start more births at once.
        for (int i = 0; i < found; ++i)
            if (children[i] != this)
                children[n++] = children[i];
        if (n == 0)
            continue;
        ParticleSystemSubEmitterData* data = new ParticleSystemSubEmitterData[size_t(n)];
        for (int i = 0; i < n; ++i)
        {
            ParticleSystem& child = *children[i];
            data[i].emissionData = child.m_EmissionModule.GetEmissionData();
            data[i].emitter = &child;
            if (type == kParticleSystemSubTypeBirth)
            {
                data[i].startDelay = child.m_ReadOnlyState->startDelay;
                // A looping child has no end of its own, so its length is set to the largest
                // float.
                data[i].lengthInSec = child.m_ReadOnlyState->looping ? std::numeric_limits<float>::max()
                                                                     : child.m_ReadOnlyState->lengthInSec;
            }
            // The child gives up control: it stops emitting by itself, may not use the closed
            // form, whose records know nothing of particles started from outside, and is treated
            // as a sub-emitter by Play.
            child.m_State->stopEmitting = true;
            child.m_State->invalidateProcedural = true;
            child.m_State->isSubEmitter = true;
        }
        state.subEmitterData[type] = data;
        state.numSubEmitters[type] = n;
        total += n;
    }
    return total;
}

void ParticleSystem::ClearSubEmitterCommandBuffer()
{
    ParticleSystemState& state = *m_State;
    for (int type = 0; type < 3; ++type)
    {
        delete[] state.subEmitterData[type];
        state.subEmitterData[type] = nullptr;
        state.numSubEmitters[type] = 0;
    }
    if (state.subEmitterCommandBuffer != nullptr)
        KESTO_FREE(kMemTempAlloc, state.subEmitterCommandBuffer);
    state.subEmitterCommandBuffer = nullptr;
    state.subEmitterCommandCount = state.subEmitterCommandCapacity = 0;
}

int ParticleSystem::CalculateMaximumSubEmitterEmitCount(float dt, bool fixedTimeStep)
{
    // Estimates how many commands a frame may record per sub-emitter by summing the particle count
    // over the steps. With 10 particles, one step and 3 emitted, n is 13 and the result 13 + 5 +
    // 13 = 31.
    const ParticleSystemReadOnlyState& ro = *m_ReadOnlyState;
    const float step = GetTimeStep(fixedTimeStep, dt);
    int64_t n = int64_t(m_Particles.array_size());
    if (step > dt)
        return int(std::min<int64_t>(n + 5, std::numeric_limits<int>::max()));
    // A scratch emission state: the system's own carry-over stays as it is.
    ParticleSystemEmissionState scratch;
    int64_t sum = 0;
    float from = m_State->t;
    float remaining = dt;
    while (remaining >= step && step > 0.0f)
    {
        remaining -= step;
        float to = from + (dt - remaining);
        float length;
        if (ro.looping)
        {
            to = fmodf(to, ro.lengthInSec);
            length = step;
        }
        else
        {
            to = std::min(to, ro.lengthInSec);
            length = to - from;
        }
        if (m_EmissionModule.GetEnabled())
        {
            size_t count = 0, numContinuous = 0;
            EmissionModule::Emit(scratch, count, numContinuous, m_EmissionModule.GetEmissionData(),
                                 m_State->emitterVelocity, from, to, length, ro.lengthInSec);
            n += int64_t(count);
        }
        sum += n;
        from = to;
    }
    return int(std::min<int64_t>(sum + 5 + n, std::numeric_limits<int>::max()));
}

void ParticleSystem::CalculatePositionAndVelocity(Vector3f& pos, Vector3f& vel,
                                                  const ParticleSystemReadOnlyState& roState,
                                                  const ParticleSystemState& state, const ParticleSystemParticles& ps,
                                                  size_t i)
{
    pos = ps.position[i];
    vel = ps.velocity[i] + ps.animatedVelocity[i];
    if (roState.moveWithTransform)
    {
        pos = state.localToWorld.MultiplyPoint3(pos);
        vel = state.localToWorld.MultiplyVector3(vel);
    }
}

void ParticleSystem::KillParticle(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                                  ParticleSystemParticles& ps, size_t i, size_t& count)
{
    const int deaths = state.numSubEmitters[kParticleSystemSubTypeDeath];
    for (int d = 0; d < deaths; ++d)
    {
        // A fresh state per death, so no fraction carries over from one death to the next.
        // Recording comes before the slot is overwritten, as it is given particle i.
        ParticleSystemEmissionState fresh;
        SubModule::RecordEmit(fresh, state.subEmitterData[kParticleSystemSubTypeDeath][d], roState, state, ps,
                              kParticleSystemSubTypeDeath, d, i, 0.0f, kInstantEmitDt, 1.0f);
    }
    // The arrays keep their size; the caller cuts them to count. For the last particle this copies
    // it onto itself.
    ps.element_assign(i, count - 1);
    --count;
}

void ParticleSystem::Emit(ParticleSystem& child, const SubEmitterEmitCommand& command, ParticleSystemEmitMode mode)
{
    if (command.particlesToEmit < 1 || OnEmitChain(&child))
        return;
    const EmitChainEntry entry(&child);
    const ParticleSystemReadOnlyState& ro = *child.m_ReadOnlyState;
    Vector3f velocity = command.velocity;
    const float speed = Magnitude(velocity);
    // A particle almost at rest has no usable direction and gets the zero vector. If no rotation
    // can be built below, the matrix stays as constructed apart from its position.
    const Vector3f dir = speed > 0.00001f ? velocity / speed : Vector3f(0.0f, 0.0f, 0.0f);
    // Up must not be parallel to the direction: along z, k is 1 and up is y; along x or y, k is 0
    // and up is z.
    const float k = std::fabs(Dot(dir, Vector3f(0.0f, 0.0f, 1.0f)));
    const Vector3f up = Vector3f(0.0f, 1.0f, 0.0f) * k + Vector3f(0.0f, 0.0f, 1.0f) * (1.0f - k);
    Matrix3x3f rotation;
    Matrix4x4f matrix;
    if (LookRotationToMatrix(dir, up, &rotation))
        matrix = Matrix4x4f(rotation);
    matrix.SetPosition(command.position);
    // The command holds world values; a child simulated in local space needs them relative to its
    // own transform.
    if (ro.moveWithTransform)
    {
        matrix = child.m_State->worldToLocal * matrix;
        velocity = child.m_State->worldToLocal.MultiplyVector3(velocity);
    }
    float t = command.parentT;
    if (ro.looping)
        t = fmodf(t, ro.lengthInSec);
    ParticleSystemParticles& target = mode == kParticleSystemEMDirect ? child.m_Particles : child.m_StagingParticles;
    const size_t old = target.array_size();
    const size_t limit = size_t(std::max(child.m_InitialModule.GetMaxNumParticles(), 0));
    // With 50 present, 100 allowed and 80 requested, the array grows to 100 and from is 50. At the
    // cap from equals the size and nothing is started.
    const size_t grown = std::min(limit, old + size_t(command.particlesToEmit));
    const size_t from = std::min(grown, old);
    target.array_resize(grown);
    child.StartModules(target, command.emissionState, velocity, matrix, from, command.deltaTime, t,
                       size_t(command.numContinuous), 0.0f);
    if (from == 0)
        child.KeepUpdating();
    const float step = FixedDeltaTime();
    if (step > kMinFrameDeltaTime)
    {
        // Catches up whole fixed steps: 0.05 seconds at a step of 0.02 give two, and the remaining
        // 0.01 is dropped. The check above keeps a zero step from looping forever.
        for (float alive = command.timeAlive; alive >= step; alive -= step)
            child.UpdateModulesIncremental(target, from, step);
    }
}

void ParticleSystem::PlaybackSubEmitterCommandBuffer()
{
    ParticleSystemState& state = *m_State;
    ParticleSystem* lists[3][SubModule::kMaxSubEmittersPerType];
    int counts[3];
    for (int type = 0; type < 3; ++type)
        counts[type] = m_SubModule->GetSubEmitterPtrsOfType(type, lists[type]);
    // This system is on the chain while its commands play, so a child cannot start particles in it
    // in return.
    const EmitChainEntry entry(this);
    for (int c = 0; c < state.subEmitterCommandCount; ++c)
    {
        const SubEmitterEmitCommand& command = state.subEmitterCommandBuffer[c];
        // A command whose type or index does not fit the present lists is skipped.
        if (command.subEmitterType < 0 || command.subEmitterType > 2)
            continue;
        const int type = command.subEmitterType;
        if (command.subEmitterIndex < 0 || command.subEmitterIndex >= counts[type])
            continue;
        ParticleSystem* child = lists[type][command.subEmitterIndex];
        if (child != nullptr && child != this)
            Emit(*child, command, kParticleSystemEMDirect);
    }
    state.subEmitterCommandCount = 0;
}
