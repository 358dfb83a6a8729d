#pragma once
// The live particles of one particle system as a structure of arrays: one growable array per
// attribute, all as long as the particle count, indexed by particle. The optional arrays (axis of
// rotation, rotational speed, the birth sub-emitters' accumulators) are switched on lazily and stay
// on; an absent one has length 0 and no operation touches it. The per-draw scratch arrays of the
// renderer (ParticleSystemParticlesTempData) stand at the end.
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef> // size_t
#include <cstdint> // uint32_t

// One hit of a particle against a collider, world space.
struct ParticleCollisionEvent
{
    ParticleCollisionEvent(const Vector3f& intersection_, const Vector3f& normal_, const Vector3f& velocity_,
                           int colliderInstanceID_, int rigidBodyOrColliderInstanceID_);

    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int colliderInstanceID;
    int rigidBodyOrColliderInstanceID;
};

// Two arrays of collision events: the job appends to the current one while the main thread
// delivers the other.
class Component;

struct CollisionEvents
{
    CollisionEvents();
    void Clear();
    void AddEvent(const ParticleCollisionEvent& event) { collisionEvents[currentIndex].push_back(event); }
    // The current array by rigid body (or collider) id, ascending.
    void SortCollisionEventThreadArray();
    // The array filled in the frame becomes the one delivered; the other is emptied.
    void SwapCollisionEventArrays();
    // "OnParticleCollision" to the system's game object and to each hit object's, once per rigid
    // body (or collider) of the delivered array; objects gone or without a game object are skipped.
    void SendCollisionEvents(Component& system) const;

    dynamic_array<ParticleCollisionEvent> collisionEvents[2];
    int currentIndex = 0;
};

struct ParticleSystemParticles
{
    enum
    {
        kMaxNumEmitAccumulators = 2
    };

    // Arrays from the particle label, or from the one given (the renderer's per-draw buffer).
    ParticleSystemParticles();
    explicit ParticleSystemParticles(MemLabelId label);

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> axisOfRotation; // only while usesAxisOfRotation
    dynamic_array<float> rotation;          // radians
    dynamic_array<float> rotationalSpeed;   // only while usesRotationalSpeed
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<uint32_t> randomSeed;
    dynamic_array<float> lifetime;      // seconds left
    dynamic_array<float> startLifetime; // seconds at birth
    dynamic_array<float> emitAccumulator[kMaxNumEmitAccumulators];
    CollisionEvents collisionEvents;
    bool usesAxisOfRotation = false;
    bool usesRotationalSpeed = false;
    bool usesCollisionEvents = false;
    int numEmitAccumulators = 0;
    // True while every animatedVelocity entry is known to be +0: set by a clear of the whole array,
    // kept by births (which store zero) and by moves within the storage. Whoever adds into
    // animatedVelocity (the velocity-animating modules) sets it false, so the next step clears the
    // array again; while it holds, a step neither clears nor reads the array.
    bool animatedVelocityIsZero = false;

    size_t array_size() const { return position.size(); }
    // New entries are undefined until a module starts them.
    void array_resize(size_t n);
    void element_swap(size_t a, size_t b);
    // Particle src over particle dst; the collision events are not per particle.
    void element_assign(size_t dst, size_t src);
    // Copies every particle of other to index start onward; the caller has already resized this
    // storage to start + other's count.
    void array_merge_preallocated(const ParticleSystemParticles& other, size_t start, bool withAxisOfRotation,
                                  bool withAccumulators);

    // Each switches its array on sized to the particle count: axes (0, 1, 0), speeds 0.
    void SetUsesAxisOfRotation();
    void SetUsesRotationalSpeed();
    // Switching off clears both event arrays.
    void SetUsesCollisionEvents(bool on);
    bool GetUsesCollisionEvents() const { return usesCollisionEvents; }
    // Raising the count zero-fills the new arrays; lowering it keeps their memory and content.
    void SetUsesEmitAccumulator(int n);

    // The most bytes one particle takes over all arrays.
    static size_t GetParticleSize() { return 84; }
};

// Scratch colour, size and sheet-index arrays the renderer fills per draw.
struct ParticleSystemParticlesTempData
{
    ColorRGBA32* color = nullptr;
    float* size = nullptr;
    float* sheetIndex = nullptr; // null until the texture-sheet module first needs it
    size_t particleCount = 0;

    void element_swap(size_t a, size_t b);
};
