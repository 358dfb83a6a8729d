/*
 * Drives the legacy particle frame, from the list of active emitters down to the placing of new
 * particles. UpdateAllParticleSystems walks the list, and UpdateParticleSystem refreshes the
 * shared info, emits, and then passes the same array through animator and collider before the
 * renderer updates. TimedEmit turns rate and frame time into a whole count; Emit grows the array
 * and has the concrete emitter fill the new slots through SetupParticles. List membership changes
 * through UpdateManagerState, which also keeps the walk's cursor valid.
 */
#include "Runtime/Filters/Particles/ParticleEmitter.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::trunc

IMPLEMENT_ABSTRACT_CLASS_HAS_INIT(ParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(ParticleEmitter)

Rand gEmitterRand(5);

namespace
{
constexpr uint32_t kEmitterSeed = 5;
// Frames shorter than this update no legacy particle at all.
constexpr float kMinFrameDeltaTime = 0.0001f;

ListT<ParticleEmitter> gActiveEmitters;
// The node the frame walk visits next. An emitter that leaves the list moves it on, so a
// collision handler may destroy any emitter, the next one included, during the walk.
ListNode<ParticleEmitter>* gNextEmitter = nullptr;

// Without a time manager the result is 0, which makes the frame walk return at once.
float FrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// Null when there is no game object; callers then fall back to the origin and to unrotated axes.
Transform* TransformOf(const Component& component)
{
    GameObject* go = component.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

// A particle count from a float: its integer part, 0 for anything not above 0 (NaN included) and
// at most one more than the limit, so no stored value makes the conversion overflow.
size_t TruncCount(float x)
{
    // 12.9 gives 12. Callers that round add their own offset first.
    return x > 0.0f ? size_t(std::min(x, float(kMaxNumParticles + 1))) : 0;
}

float ClampEnergy(float e)
{
    // Written so that a NaN, which compares false, becomes 0.
    return e > 0.0f ? std::min(e, kMaxParticleEnergy) : 0.0f;
}
} // namespace

void ResetRandSeedForEmitter()
{
    gEmitterRand.SetSeed(kEmitterSeed);
}

void ResetLegacyParticlesForTests()
{
    ResetRandSeedForEmitter();
    ResetEllipsoidEmitterRand();
    ResetRandSeedForMeshParticleEmitter();
    ParticleAnimator::ResetRandSeed();
    gActiveEmitters.clear();
    gNextEmitter = nullptr;
    ParticleRenderer::ReleaseDepthScratch();
}

// The list node carries this pointer so that the walk can get from node to emitter. Construction
// does not join the list; AwakeFromLoad does.
ParticleEmitter::ParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Particles(kMemParticles), m_EmittersListNode(this)
{
}

ParticleEmitter::~ParticleEmitter()
{
    // Must run before the node dies, or the list and the walk's cursor could still point into
    // freed memory.
    UpdateManagerState(false);
}

void ParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Register(&ResetRandSeedForEmitter);
}

void ParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Unregister(&ResetRandSeedForEmitter);
}

void ParticleEmitter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Starts the emitter path at the current place, so a load does not look like movement.
    if (IsActive())
        ResetEmitterPos();
    // An empty array is what lets TimedEmit fire a one-shot burst again.
    if (m_OneShot)
        ClearParticles();
    UpdateManagerState(IsActive());
}

void ParticleEmitter::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // An armed animator therefore waits for new emission after reactivation. The particles
    // themselves are kept.
    m_PrivateInfo.hadEverEmitted = false;
    UpdateManagerState(false);
}

void ParticleEmitter::UpdateManagerState(bool active)
{
    if (active == m_EmittersListNode.IsInList())
        return;
    if (active)
        gActiveEmitters.push_back(m_EmittersListNode);
    else
    {
        // The successor has to be read while the node is still linked.
        if (gNextEmitter == &m_EmittersListNode)
            gNextEmitter = m_EmittersListNode.GetNext();
        m_EmittersListNode.RemoveFromList();
    }
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.resize_uninitialized(0);
    // Clearing can also bring an active emitter back into the list. The emission remainder is left
    // as it is.
    UpdateManagerState(IsActive());
}

// Making both positions equal removes the path between them, so the next particles get neither
// spread nor inherited velocity from an old position. In local simulation the emitter is the
// origin.
void ParticleEmitter::ResetEmitterPos()
{
    Transform* transform = TransformOf(*this);
    m_EmitterPos = m_UseWorldSpace && transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    m_PrevEmitterPos = m_EmitterPos;
}

// ---- The frame ----------------------------------------------------------------------------------

void ParticleEmitter::UpdateAllParticleSystems()
{
    const float dt = FrameDeltaTime();
    // The skipped time is not saved up for a later frame.
    if (dt < kMinFrameDeltaTime)
        return;
    // The successor is taken first: an emitter may leave the list in its own update.
    for (ListNode<ParticleEmitter>* node = gActiveEmitters.begin(); node != gActiveEmitters.end();)
    {
        gNextEmitter = node->GetNext();
        node->GetData()->UpdateParticleSystem(dt);
        node = gNextEmitter;
    }
    gNextEmitter = nullptr;
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActive() || !m_Enabled)
        return;
    // Taken now because the check after the collider must not read a member of an emitter that may
    // be gone.
    const int instanceID = GetInstanceID();
    // Rewritten each frame from the settings; the animator then raises maxParticleSize if
    // particles grow.
    m_PrivateInfo.maxEmitterParticleSize = m_MaxSize;
    m_PrivateInfo.maxParticleSize = m_MaxSize;
    m_PrivateInfo.maxEnergy = ClampEnergy(m_MaxEnergy);
    m_PrivateInfo.useWorldSpace = m_UseWorldSpace;
    // Follows the emit switch, not the number of particles produced, so a rate of 0 counts as
    // having emitted.
    if (m_Emit)
        m_PrivateInfo.hadEverEmitted = true;
    m_PrivateInfo.isEmitting = m_Emit;

    ParticleAnimator* animator = go->QueryComponent<ParticleAnimator>();
    if (m_Emit)
    {
        // Keeps a finished one-shot from bursting again before its game object is destroyed. As
        // isEmitting is true here, only the SeenParticles state can make this true. Without such
        // an animator, a one-shot fires again whenever its array runs empty.
        const bool spent = animator != nullptr && m_OneShot && m_Particles.empty() &&
                           animator->WillAutoDestructIfNoParticles(m_PrivateInfo);
        if (!spent)
            TimedEmit(deltaTime);
    }
    // Runs after emission, so new particles are aged and moved in their first frame, and before
    // the collider, which needs the moved positions.
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_PrivateInfo, deltaTime);
    // The animator may have queued the game object's destruction; it takes effect later, so the
    // companions are still there. They are looked up again: nothing is cached between frames.
    if (WorldParticleCollider* collider = go->QueryComponent<WorldParticleCollider>())
        collider->UpdateParticleCollider(m_Particles, m_PrivateInfo, deltaTime);
    // A collision handler may have destroyed the emitter: its destruction runs when the collider's
    // loop ends.
    if (Object::IDToPointer(instanceID) != this)
        return;
    if (ParticleRenderer* renderer = go->QueryComponent<ParticleRenderer>())
        renderer->UpdateParticleRenderer();
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    const float limit = float(kMaxNumParticles);
    // A one-shot needs room for its burst, rounded to nearest. A continuous emitter needs rate
    // times lifetime, the number alive at once, rounded up so that 0.4 still reserves one slot.
    const size_t target = m_OneShot ? TruncCount(std::min(m_MaxEmission, limit) + 0.5f)
                                    : TruncCount(std::min(m_MaxEmission * m_MaxEnergy, limit) + 0.99999994f);
    m_Particles.reserve(target);

    // Drawn on each call, even when a one-shot has nothing to emit. With a rate of 10 to 50, r =
    // 0.25 gives 2.5 + 37.5 = 40.
    const float r = gEmitterRand.GetFloat();
    float rate = m_MinEmission * r + m_MaxEmission * (1.0f - r);
    rate = std::min(rate, float(target));

    size_t count = 0;
    if (m_OneShot)
        count = m_Particles.empty() ? TruncCount(rate + 0.5f) : 0;
    else
    {
        // The remainder carries over so that low rates are not lost to truncation: rate 10 at 0.25
        // s gives 2.5, so 2 are emitted; the next frame gives 3.0, so 3.
        const float a = rate * deltaTime + m_EmissionFrac;
        const float whole = std::trunc(a);
        count = TruncCount(whole);
        m_EmissionFrac = a - whole;
    }
    // The reserved capacity is the ceiling on live particles here. What is cut off is dropped,
    // since only the fraction was carried over.
    const size_t room = m_Particles.capacity() - std::min(m_Particles.size(), m_Particles.capacity());
    count = std::min(count, room);

    if (m_UseWorldSpace)
    {
        // Updated even when nothing is emitted, so the path covers just the latest frame's
        // movement.
        m_PrevEmitterPos = m_EmitterPos;
        Transform* transform = TransformOf(*this);
        m_EmitterPos = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    }
    else
        m_EmitterPos = m_PrevEmitterPos = Vector3f(0.0f, 0.0f, 0.0f);
    if (count >= 1)
        Emit(count, CalcInvDeltaTime(deltaTime));
}

void ParticleEmitter::Emit(size_t count, float invDeltaTime)
{
    if (count == 0)
        return;
    // Before the first emission the previous position may still be the initial zero; without this
    // reset the first particles would be strewn between there and the emitter.
    if (m_FirstFrame)
    {
        ResetEmitterPos();
        m_FirstFrame = false;
    }
    const size_t old = m_Particles.size();
    const size_t now = std::min(old + count, kMaxNumParticles);
    if (now <= old)
        return;
    // New slots hold default particles until SetupParticles, given the old size as its first
    // index, fills them in.
    m_Particles.resize_initialized(now, Particle());
    Vector3f velocityOffset(0.0f, 0.0f, 0.0f);
    Matrix3x3f localRotation;
    CalcOffsets(velocityOffset, localRotation, invDeltaTime);
    SetupParticles(m_Particles, velocityOffset, localRotation, old);
}

// Adds to velocityOffset, so the caller must pass it zeroed; localRotation is overwritten.
void ParticleEmitter::CalcOffsets(Vector3f& velocityOffset, Matrix3x3f& localRotation, float invDeltaTime)
{
    Transform* transform = TransformOf(*this);
    if (m_UseWorldSpace)
    {
        m_EmitterPos = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
        localRotation.SetIdentity();
        if (transform != nullptr)
            QuaternionToMatrix(transform->GetRotation(), localRotation);
        velocityOffset += localRotation.MultiplyVector3(m_LocalVelocity);
        velocityOffset += m_WorldVelocity;
        // Share of the emitter's own velocity: 1 unit moved in 0.02 s is 50 units per second, and
        // a scale of 0.05 passes on 2.5.
        velocityOffset += (m_EmitterPos - m_PrevEmitterPos) * invDeltaTime * m_EmitterVelocityScale;
    }
    else
    {
        localRotation.SetIdentity();
        velocityOffset += m_LocalVelocity;
        // Particles live in emitter space here, so the world velocity is turned into it. Emitter
        // movement adds nothing.
        velocityOffset +=
            transform != nullptr ? transform->InverseTransformDirection(m_WorldVelocity) : m_WorldVelocity;
    }
}

void ParticleEmitter::InitParticleEnergy(Rand& rand, Particle& particle, float deltaTime) const
{
    const float r = rand.GetFloat();
    const float e = ClampEnergy(m_MinEnergy * r + m_MaxEnergy * (1.0f - r));
    particle.startEnergy = e;
    // The animator subtracts the frame time in the same frame. With that time passed as deltaTime,
    // even a particle of zero energy keeps about 0.001 and survives its first update. startEnergy
    // stays without the surplus.
    particle.energy = e + deltaTime + 0.001f;
}

void ParticleEmitter::PlaceOnEmitterPath(Rand& rand, Particle& p, const Vector3f& velocityOffset, float deltaTime) const
{
    p.position = m_PrevEmitterPos;
    // Two separate draws, in this order: one for how far the particle has already flown, one for
    // where along the emitter's path it was born. A path from x = 0 to x = 4 with a second draw of
    // 0.25 adds 1.
    p.position += velocityOffset * ((1.0f - rand.GetFloat()) * deltaTime);
    p.position += (m_EmitterPos - m_PrevEmitterPos) * rand.GetFloat();
}

void ParticleEmitter::SetupRotationAndSpin(Rand& rand, Particle& p) const
{
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kPi = 3.14159265f;
    // The draw happens only with random rotation on, so this setting changes the numbers all later
    // draws receive.
    p.rotation = m_RndRotation ? (1.0f - rand.GetFloat()) * kTwoPi : 0.0f;
    const float r = rand.GetFloat();
    // Settings are in degrees per second, the result in radians. Base 90, random 30 and r = 0.25
    // give 90 + 22.5 - 7.5 = 105 degrees, about 1.83 radians.
    p.angularVelocity =
        (m_AngularVelocity + m_RndAngularVelocity * (1.0f - r) - m_RndAngularVelocity * r) / 360.0f * 2.0f * kPi;
}

void ParticleEmitter::SetupSize(Rand& rand, Particle& p) const
{
    // A draw of 0 gives the maximum size; sizes 1 to 3 with r = 0.25 give 0.25 + 2.25 = 2.5.
    const float r = rand.GetFloat();
    p.size = m_MinSize * r + m_MaxSize * (1.0f - r);
}
