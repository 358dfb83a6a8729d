#include "Runtime/Graphics/ParticleSystem/Modules/InitialModule.h"

#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Interfaces/IPhysics.h"

#include <algorithm> // std::max, std::min
#include <cstring>   // memcpy

namespace
{
uint32_t gGlobalRandomSeed = 4919;

// The square of 0.0001 as the float whose bit pattern is 0x322BCC76.
float MinGravityStepSquared()
{
    const uint32_t bits = 0x322BCC76u;
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A start colour: state 1 reads the gradient at the precomputed 16-bit time; a constant colour,
// the common state, answers without a call.
inline ColorRGBA32 StartColor(const MinMaxGradient& gradient, float x, uint32_t u, uint32_t k)
{
    if (gradient.minMaxState == kMMGColor)
        return gradient.maxColor;
    if (gradient.minMaxState == kMMGGradient)
        return EvaluateGradient(gradient.maxGradient, u);
    return gradient.Evaluate(x, k);
}

// Where a particle starts and which way it flies before the shape places it: the same for every
// particle of one emission matrix, so worked out once per call.
struct EmissionFrame
{
    explicit EmissionFrame(const Matrix4x4f& m)
        : origin(m.GetPosition()), forward(m.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f)))
    {
    }
    Vector3f origin, forward;
};

inline void StoreParticle(ParticleSystemParticles& ps, size_t i, const EmissionFrame& frame, float size, float life,
                          float rotation, ColorRGBA32 color)
{
    ps.position[i] = frame.origin;
    ps.velocity[i] = frame.forward;
    ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    ps.lifetime[i] = ps.startLifetime[i] = life;
    ps.size[i] = size;
    ps.rotation[i] = rotation;
    if (ps.usesRotationalSpeed)
        ps.rotationalSpeed[i] = 0.0f;
    ps.color[i] = color;
}

inline void FinishParticle(ParticleSystemParticles& ps, size_t i, Rand& random)
{
    ps.randomSeed[i] = random.Get();
    if (ps.usesAxisOfRotation)
        ps.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
    for (int a = 0; a < ps.numEmitAccumulators; ++a)
        ps.emitAccumulator[a][i] = 0.0f;
}
} // namespace

uint32_t GetGlobalRandomSeed()
{
    return ++gGlobalRandomSeed;
}

void ResetGlobalRandomSeedForTests()
{
    gGlobalRandomSeed = 4919;
}

InitialModule::InitialModule() : ParticleSystemModule(true), m_Random(0) {}

void InitialModule::ResetSeed(const ParticleSystemReadOnlyState& roState)
{
    m_Random.SetSeed(roState.randomSeed != 0 ? roState.randomSeed : GetGlobalRandomSeed());
}

void InitialModule::CheckConsistency()
{
    m_Lifetime.scalar = std::min(std::max(m_Lifetime.scalar, 0.05f), 100000.0f);
    m_Lifetime.RebuildKeepingOptimized();
    if (!(m_Size.scalar > 0.0f))
        m_Size.scalar = 0.0f;
    m_Size.RebuildKeepingOptimized();
    m_MaxNumParticles = std::max(m_MaxNumParticles, 0);
}

[[gnu::always_inline]] inline InitialModule::StartValues InitialModule::Draw(float x, uint32_t u, Rand& random) const
{
    const uint32_t d = random.Get();
    StartValues v;
    v.r = Rand::GetFloatFromInt(d);
    v.color = StartColor(m_Color, x, u, (d >> 15) & 0xFFu);
    v.size = std::max(m_Size.Evaluate(x, v.r), 0.0f);
    v.life = std::max(m_Lifetime.Evaluate(x, v.r), 0.0f);
    v.rotation = m_Rotation.Evaluate(x, v.r);
    return v;
}

void InitialModule::Start(const ParticleSystemReadOnlyState& roState, const ParticleSystemState&,
                          ParticleSystemParticles& ps, const Matrix4x4f& emissionMatrix, size_t fromIndex,
                          float emissionTime)
{
    const float x = emissionTime / roState.lengthInSec;
    const uint32_t u = GradientTimeFromNormalized(x);
    const EmissionFrame frame(emissionMatrix);
    // The stream is drawn from a copy: the particle arrays' stores cannot then be taken for
    // writes into it, and its state stays in registers through the loop.
    Rand random = m_Random;
    for (size_t i = fromIndex; i < ps.array_size(); ++i)
    {
        const StartValues v = Draw(x, u, random);
        StoreParticle(ps, i, frame, v.size, v.life, v.rotation, v.color);
        FinishParticle(ps, i, random);
    }
    m_Random = random;
}

void InitialModule::Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                           ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex, float deltaTime) const
{
    Update(GetGravity(roState, state), ps, fromIndex, toIndex, deltaTime);
}

void InitialModule::Update(const Vector3f& gravity, ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex,
                           float deltaTime)
{
    if (toIndex <= fromIndex)
        return;
    // Flat float views of the vector arrays: the arrays never overlap, so the loops vectorise.
    const size_t from3 = fromIndex * 3, to3 = toIndex * 3;
    const Vector3f g = gravity * deltaTime;
    if (SqrMagnitude(g) >= MinGravityStepSquared())
    {
        float* __restrict velocity = ps.velocity.data()->GetPtr();
        const float step[3] = {g.x, g.y, g.z};
        for (size_t k = from3; k < to3; k += 3)
        {
            velocity[k] += step[0];
            velocity[k + 1] += step[1];
            velocity[k + 2] += step[2];
        }
    }
    // Nothing has added into animatedVelocity since the whole array was last cleared: it is
    // still zero, and clearing it again would only cost a pass over memory.
    if (!ps.animatedVelocityIsZero)
    {
        float* __restrict animated = ps.animatedVelocity.data()->GetPtr();
        for (size_t k = from3; k < to3; ++k)
            animated[k] = 0.0f;
        if (fromIndex == 0 && toIndex == ps.array_size())
            ps.animatedVelocityIsZero = true;
    }
    if (ps.usesRotationalSpeed)
    {
        float* __restrict rotationalSpeed = ps.rotationalSpeed.data();
        for (size_t i = fromIndex; i < toIndex; ++i)
            rotationalSpeed[i] = 0.0f;
    }
}

void InitialModule::GenerateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                                       ParticleSystemParticles& ps, const ParticleSystemEmitReplay& emit)
{
    if (emit.count <= 0)
        return;
    Matrix4x4f emissionMatrix;
    if (!roState.moveWithTransform)
        emissionMatrix = state.localToWorld;
    const size_t from = ps.array_size();
    // Room for the whole emission at once; the dead are left out and the arrays cut back after.
    ps.array_resize(from + size_t(emit.count));
    ps.array_resize(GenerateProcedural(roState, ps, emit, emissionMatrix, from));
}

size_t InitialModule::GenerateProcedural(const ParticleSystemReadOnlyState& roState, ParticleSystemParticles& ps,
                                         const ParticleSystemEmitReplay& emit, const Matrix4x4f& emissionMatrix,
                                         size_t index)
{
    if (emit.count <= 0)
        return index;
    const float x = emit.time / roState.lengthInSec;
    const uint32_t u = GradientTimeFromNormalized(x);
    const EmissionFrame frame(emissionMatrix);
    Rand random = m_Random; // drawn from a copy, as in Start
    for (int i = 0; i < emit.count; ++i)
    {
        const StartValues v = Draw(x, u, random);
        const float s = i < emit.numContinuous ? 1.0f : 0.0f;
        const float remaining = v.life - emit.age - (float(i) + emit.accumulator) * emit.spacingDt * s;
        if (remaining < 0.0f)
            continue; // already dead: only its first draw was consumed
        StoreParticle(ps, index, frame, v.size, v.life, v.rotation, v.color);
        ps.lifetime[index] = remaining;
        FinishParticle(ps, index, random);
        ++index;
    }
    m_Random = random;
    return index;
}

Vector3f InitialModule::GetGravity(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state) const
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f gravity = physics->GetGravity() * m_GravityModifier;
    if (roState.moveWithTransform)
        gravity = state.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}
