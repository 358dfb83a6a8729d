/*
 * Stores particles as parallel arrays, one per attribute, and keeps their collision events in two
 * alternating buffers. Index i means the same particle in every array, so resizing, swapping,
 * assigning and merging each go through all the attributes, and a new attribute has to be added to
 * each of them. Optional arrays are touched only while their flag or count enables them, and the
 * SetUses methods size and fill them on enabling. Events are sorted in the current buffer, the
 * buffers are swapped, and sending then reads the one that is no longer current.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <algorithm> // std::sort
#include <utility>   // std::swap

ParticleCollisionEvent::ParticleCollisionEvent(const Vector3f& intersection_, const Vector3f& normal_,
                                               const Vector3f& velocity_, int colliderInstanceID_,
                                               int rigidBodyOrColliderInstanceID_)
    : intersection(intersection_), normal(normal_), velocity(velocity_), colliderInstanceID(colliderInstanceID_),
      rigidBodyOrColliderInstanceID(rigidBodyOrColliderInstanceID_)
{
}

CollisionEvents::CollisionEvents()
{
    collisionEvents[0].set_memory_label(kMemParticles);
    collisionEvents[1].set_memory_label(kMemParticles);
}

void CollisionEvents::Clear()
{
    collisionEvents[0].clear_dealloc();
    collisionEvents[1].clear_dealloc();
}

// Brings events with the same id together, which lets SendCollisionEvents drop repeats by
// comparing with the previous id alone. It works on the current buffer, so it has to run before
// the swap. The order among events of one id is not kept.
void CollisionEvents::SortCollisionEventThreadArray()
{
    dynamic_array<ParticleCollisionEvent>& events = collisionEvents[currentIndex];
    if (events.empty())
        return;
    std::sort(events.begin(), events.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.rigidBodyOrColliderInstanceID < b.rigidBodyOrColliderInstanceID;
    });
}

// With currentIndex 0, the swap makes buffer 1 current and empties it, while buffer 0 keeps its
// events for sending. A second swap would empty buffer 0 as well, so sending belongs between two
// swaps.
void CollisionEvents::SwapCollisionEventArrays()
{
    currentIndex = (currentIndex + 1) % 2;
    collisionEvents[currentIndex].clear_dealloc();
}

void CollisionEvents::SendCollisionEvents(Component& system) const
{
    const dynamic_array<ParticleCollisionEvent>& events = collisionEvents[(currentIndex + 1) % 2];
    GameObject* own = system.GetGameObjectPtr();
    if (own == nullptr)
        return;
    int lastId = -1;
    for (const ParticleCollisionEvent& event : events)
    {
        const int id = event.rigidBodyOrColliderInstanceID;
        // On sorted input each id is messaged once: ids 7, 7, 9 give two exchanges, not three.
        if (id == lastId)
            continue;
        Component* other = dynamic_cast<Component*>(Object::IDToPointer(id));
        GameObject* otherGo = other != nullptr ? other->GetGameObjectPtr() : nullptr;
        // An id that no longer leads to a component with a game object is skipped, for instance
        // when the object was destroyed after the hit.
        if (otherGo == nullptr)
            continue;
        lastId = id;
        // Both sides are told, and each receives the other's game object as the message data.
        own->SendMessage(kParticleCollisionEvent, otherGo, ClassID(GameObject));
        otherGo->SendMessage(kParticleCollisionEvent, own, ClassID(GameObject));
    }
}

ParticleSystemParticles::ParticleSystemParticles() : ParticleSystemParticles(kMemParticles) {}

ParticleSystemParticles::ParticleSystemParticles(MemLabelId label)
{
    position.set_memory_label(label);
    velocity.set_memory_label(label);
    animatedVelocity.set_memory_label(label);
    axisOfRotation.set_memory_label(label);
    rotation.set_memory_label(label);
    rotationalSpeed.set_memory_label(label);
    size.set_memory_label(label);
    color.set_memory_label(label);
    randomSeed.set_memory_label(label);
    lifetime.set_memory_label(label);
    startLifetime.set_memory_label(label);
    for (dynamic_array<float>& accumulator : emitAccumulator)
        accumulator.set_memory_label(label);
}

// Added elements hold garbage until the caller writes them. Optional arrays that are switched off
// keep their old length, which is why enabling one has to size it.
void ParticleSystemParticles::array_resize(size_t n)
{
    position.resize_uninitialized(n);
    velocity.resize_uninitialized(n);
    animatedVelocity.resize_uninitialized(n);
    rotation.resize_uninitialized(n);
    if (usesRotationalSpeed)
        rotationalSpeed.resize_uninitialized(n);
    size.resize_uninitialized(n);
    color.resize_uninitialized(n);
    randomSeed.resize_uninitialized(n);
    lifetime.resize_uninitialized(n);
    startLifetime.resize_uninitialized(n);
    if (usesAxisOfRotation)
        axisOfRotation.resize_uninitialized(n);
    for (int i = 0; i < numEmitAccumulators; ++i)
        emitAccumulator[i].resize_uninitialized(n);
}

void ParticleSystemParticles::element_swap(size_t a, size_t b)
{
    std::swap(position[a], position[b]);
    std::swap(velocity[a], velocity[b]);
    std::swap(animatedVelocity[a], animatedVelocity[b]);
    std::swap(rotation[a], rotation[b]);
    if (usesRotationalSpeed)
        std::swap(rotationalSpeed[a], rotationalSpeed[b]);
    std::swap(size[a], size[b]);
    std::swap(color[a], color[b]);
    std::swap(randomSeed[a], randomSeed[b]);
    std::swap(lifetime[a], lifetime[b]);
    std::swap(startLifetime[a], startLifetime[b]);
    if (usesAxisOfRotation)
        std::swap(axisOfRotation[a], axisOfRotation[b]);
    for (int i = 0; i < numEmitAccumulators; ++i)
        std::swap(emitAccumulator[i][a], emitAccumulator[i][b]);
}

// Overwrites dst and leaves src as it was, so dst's former particle is lost.
void ParticleSystemParticles::element_assign(size_t dst, size_t src)
{
    position[dst] = position[src];
    velocity[dst] = velocity[src];
    animatedVelocity[dst] = animatedVelocity[src];
    rotation[dst] = rotation[src];
    if (usesRotationalSpeed)
        rotationalSpeed[dst] = rotationalSpeed[src];
    size[dst] = size[src];
    color[dst] = color[src];
    randomSeed[dst] = randomSeed[src];
    lifetime[dst] = lifetime[src];
    startLifetime[dst] = startLifetime[src];
    if (usesAxisOfRotation)
        axisOfRotation[dst] = axisOfRotation[src];
    for (int i = 0; i < numEmitAccumulators; ++i)
        emitAccumulator[i][dst] = emitAccumulator[i][src];
}

namespace
{
// Does not grow the destination, which must already hold start + count elements.
template <class T> void CopyInto(dynamic_array<T>& to, const dynamic_array<T>& from, size_t start, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        to[start + i] = from[i];
}
} // namespace

// Writes other's particles at start onwards: with start 10 and three particles, indices 10 to 12
// are filled. This storage must have been resized beforehand. Axes and accumulators are copied
// only on request; otherwise their entries in that range stay as they were and the caller has to
// fill them.
void ParticleSystemParticles::array_merge_preallocated(const ParticleSystemParticles& other, size_t start,
                                                       bool withAxisOfRotation, bool withAccumulators)
{
    const size_t count = other.array_size();
    if (count == 0)
        return;
    CopyInto(position, other.position, start, count);
    CopyInto(velocity, other.velocity, start, count);
    CopyInto(animatedVelocity, other.animatedVelocity, start, count);
    // The flag survives only if it holds on both sides; one moving source clears it for the merged
    // storage.
    animatedVelocityIsZero = animatedVelocityIsZero && other.animatedVelocityIsZero;
    CopyInto(rotation, other.rotation, start, count);
    // The other storage may lack an array this one has: its entries are then zero.
    if (usesRotationalSpeed)
    {
        for (size_t i = 0; i < count; ++i)
            rotationalSpeed[start + i] = other.usesRotationalSpeed ? other.rotationalSpeed[i] : 0.0f;
    }
    CopyInto(size, other.size, start, count);
    CopyInto(color, other.color, start, count);
    CopyInto(randomSeed, other.randomSeed, start, count);
    CopyInto(lifetime, other.lifetime, start, count);
    CopyInto(startLifetime, other.startLifetime, start, count);
    // The argument decides here, not this storage's own flag, so axisOfRotation must already be
    // sized when it is true. A source without axes supplies the Y axis, since a zero vector would
    // give no direction.
    if (withAxisOfRotation)
    {
        for (size_t i = 0; i < count; ++i)
            axisOfRotation[start + i] = other.usesAxisOfRotation ? other.axisOfRotation[i] : Vector3f(0.0f, 1.0f, 0.0f);
    }
    if (withAccumulators)
    {
        for (int a = 0; a < numEmitAccumulators; ++a)
        {
            // With three accumulators here and one in the source, accumulators 1 and 2 are set to
            // 0 for the merged particles.
            for (size_t i = 0; i < count; ++i)
                emitAccumulator[a][start + i] = a < other.numEmitAccumulators ? other.emitAccumulator[a][i] : 0.0f;
        }
    }
}

// Every axis is reset to Y, so calling this again discards axes already set.
void ParticleSystemParticles::SetUsesAxisOfRotation()
{
    usesAxisOfRotation = true;
    axisOfRotation.resize_uninitialized(array_size());
    for (Vector3f& axis : axisOfRotation)
        axis = Vector3f(0.0f, 1.0f, 0.0f);
}

void ParticleSystemParticles::SetUsesRotationalSpeed()
{
    usesRotationalSpeed = true;
    // Emptying the array first makes the next resize fill every element with 0, not just the added
    // ones.
    rotationalSpeed.resize_initialized(0);
    rotationalSpeed.resize_initialized(array_size(), 0.0f);
}

void ParticleSystemParticles::SetUsesCollisionEvents(bool on)
{
    usesCollisionEvents = on;
    if (!on)
        collisionEvents.Clear();
}

void ParticleSystemParticles::SetUsesEmitAccumulator(int n)
{
    if (n > kMaxNumEmitAccumulators)
        n = kMaxNumEmitAccumulators;
    // Only newly enabled accumulators are zeroed: going from 1 to 3 clears 1 and 2 and keeps the
    // values in 0. Lowering the count just stops the use of the upper ones, and they start from
    // zero when enabled again.
    for (int i = numEmitAccumulators; i < n; ++i)
    {
        emitAccumulator[i].resize_uninitialized(0);
        emitAccumulator[i].resize_initialized(array_size(), 0.0f);
    }
    numEmitAccumulators = n;
}

// Swaps only the temporary values. A caller reordering particles has to swap the same pair in the
// particle arrays too, or colours and sizes end up on the wrong particles.
void ParticleSystemParticlesTempData::element_swap(size_t a, size_t b)
{
    std::swap(color[a], color[b]);
    std::swap(size[a], size[b]);
    if (sheetIndex != nullptr)
        std::swap(sheetIndex[a], sheetIndex[b]);
}
