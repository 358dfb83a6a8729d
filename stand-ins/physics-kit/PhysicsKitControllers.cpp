// The kit's character controllers: a sweep-and-slide of an upright capsule over the scene's
// capsule sweeps. A move goes up by the step offset (when it moves sideways), slides sideways
// along what it meets (a slope steeper than the limit is a wall), then comes down again by the
// step offset and the downward part of the move; a step that turns out higher than the step
// offset is undone and the sideways part is taken without climbing.
#include <algorithm>
#include <cmath>
#include <new>

#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
constexpr int kSlideIterations = 4;

NxVec3 Add(const NxVec3& a, const NxVec3& b)
{
    return NxVec3{a.x + b.x, a.y + b.y, a.z + b.z};
}
NxVec3 Scale(const NxVec3& a, float s)
{
    return NxVec3{a.x * s, a.y * s, a.z * s};
}
float Dot(const NxVec3& a, const NxVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const NxVec3& a)
{
    return std::sqrt(Dot(a, a));
}
NxVec3 ToFloat(const NxExtendedVec3& p)
{
    return NxVec3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
bool Finite(float v)
{
    return std::isfinite(v);
}
} // namespace

bool NxCapsuleControllerDesc::isValid() const
{
    return Finite(radius) && radius > 0.0f && Finite(height) && height > 0.0f && Finite(skinWidth) &&
           skinWidth >= 0.0f && Finite(stepOffset) && stepOffset >= 0.0f && Finite(slopeLimit) && slopeLimit >= 0.0f &&
           slopeLimit <= 1.0f && std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator)
{
    auto* manager = new NxControllerManager();
    manager->m_Allocator = allocator;
    return manager;
}

void NxReleaseControllerManager(NxControllerManager* manager)
{
    if (manager == nullptr)
        return;
    while (!manager->m_Controllers.empty())
        manager->releaseController(*manager->m_Controllers.back());
    delete manager;
}

NxController* NxControllerManager::createController(NxScene* scene, const NxCapsuleControllerDesc& desc)
{
    if (scene == nullptr || !desc.isValid() || desc.upDirection != 1)
        return nullptr;
    auto* controller = new NxController(*scene, desc);
    if (controller->m_Actor == nullptr)
    {
        delete controller;
        return nullptr;
    }
    m_Controllers.push_back(controller);
    return controller;
}

void NxControllerManager::releaseController(NxController& controller)
{
    auto it = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    if (it == m_Controllers.end())
        return;
    m_Controllers.erase(it);
    delete &controller;
}

NxController::NxController(NxScene& scene, const NxCapsuleControllerDesc& desc)
    : m_Scene(&scene), m_Desc(desc), m_Position(desc.position)
{
    // A kinematic actor carries the capsule, so that rays and bodies meet the character.
    NxBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = NxVec3{1.0f, 1.0f, 1.0f};
    body.flags |= kNxBodyKinematic;
    NxCapsuleShapeDesc shape;
    shape.radius = desc.radius;
    shape.height = desc.height;
    NxActorDesc actor;
    actor.position = ToFloat(desc.position);
    actor.body = &body;
    actor.shapes.push_back(&shape);
    m_Actor = scene.createActor(actor);
}

NxController::~NxController()
{
    if (m_Actor != nullptr)
        m_Scene->releaseActor(*m_Actor);
}

void NxController::Place()
{
    m_Actor->setGlobalPosition(ToFloat(m_Position));
}

bool NxController::setPosition(const NxExtendedVec3& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    m_Position = position;
    Place();
    return true;
}

bool NxController::setRadius(float radius)
{
    if (!Finite(radius) || radius <= 0.0f)
        return false;
    m_Desc.radius = radius;
    m_Actor->getShapes()[0]->setRadius(radius);
    return true;
}

bool NxController::setHeight(float height)
{
    if (!Finite(height) || height <= 0.0f)
        return false;
    m_Desc.height = height;
    m_Actor->getShapes()[0]->setHeight(height);
    return true;
}

void NxController::setCollision(bool enabled)
{
    m_Collision = enabled;
    m_Actor->getShapes()[0]->setFlag(kNxShapeDisableRaycasting, !enabled);
}

void NxController::reportSceneChanged() {}

uint32_t NxController::Slide(NxVec3 motion, uint32_t groups, bool sides)
{
    uint32_t flags = 0;
    const float skin = m_Desc.skinWidth;
    const float walkable = m_Desc.slopeLimit;
    const NxVec3 original = motion;
    for (int i = 0; i < kSlideIterations; ++i)
    {
        const float length = Length(motion);
        if (length <= 1e-7f)
            break;
        NxScene::SweepHit hit;
        const NxVec3 centre = ToFloat(m_Position);
        // The sweep reaches a skin width further: what lies within the skin is touched.
        const float reach = length + skin;
        const NxVec3 probe = Scale(motion, reach / length);
        if (!m_Collision ||
            !m_Scene->linearCapsuleSweep(centre, m_Desc.radius, m_Desc.height, probe, groups, m_Actor, hit))
        {
            m_Position = NxExtendedVec3{m_Position.x + motion.x, m_Position.y + motion.y, m_Position.z + motion.z};
            break;
        }
        // Stop the skin width short of the touch, measured along the normal.
        const float approach = -Dot(hit.normal, motion) / length;
        const float back = approach > 1e-4f ? skin / approach : 0.0f;
        if (hit.t * reach - back > length)
        {
            // The touch lies beyond the move's own skin: the move is free.
            m_Position = NxExtendedVec3{m_Position.x + motion.x, m_Position.y + motion.y, m_Position.z + motion.z};
            break;
        }
        const float travel = std::clamp(hit.t * reach - back, 0.0f, length);
        const NxVec3 step = Scale(motion, travel / length);
        m_Position = NxExtendedVec3{m_Position.x + step.x, m_Position.y + step.y, m_Position.z + step.z};
        if (m_Desc.callback != nullptr && hit.shape != nullptr)
        {
            NxControllerShapeHit report;
            report.controller = this;
            report.shape = hit.shape;
            report.worldPos = NxExtendedVec3{hit.point.x, hit.point.y, hit.point.z};
            report.worldNormal = hit.normal;
            report.dir = Scale(original, 1.0f / std::max(Length(original), 1e-12f));
            report.length = Length(original);
            m_Desc.callback->onShapeHit(report);
        }
        NxVec3 rest = Scale(motion, 1.0f - travel / length);
        m_LastHitHeight = hit.point.y;
        if (!sides)
        {
            // A vertical pass: the ground or a ceiling ends it.
            flags |=
                motion.y < 0.0f ? (hit.normal.y >= walkable ? kNxCollisionDown : kNxCollisionSides) : kNxCollisionUp;
            break;
        }
        flags |= kNxCollisionSides;
        // Walls are met flat: the slide never climbs them.
        NxVec3 n = hit.normal;
        if (n.y < walkable || walkable == 0.0f)
        {
            n.y = 0.0f;
            const float l = Length(n);
            if (l < 1e-6f)
                break;
            n = Scale(n, 1.0f / l);
        }
        rest = Add(rest, Scale(n, -Dot(rest, n)));
        motion = rest;
    }
    return flags;
}

void NxController::move(const NxVec3& displacement, uint32_t activeGroups, float minDistance, uint32_t& collisionFlags,
                        float, const void*)
{
    collisionFlags = 0;
    if (!Finite(displacement.x) || !Finite(displacement.y) || !Finite(displacement.z))
        return;
    if (Length(displacement) < minDistance)
        return;
    const NxExtendedVec3 start = m_Position;
    const NxVec3 side{displacement.x, 0.0f, displacement.z};
    const bool sideways = Dot(side, side) > 0.0f;
    const float lift = sideways ? m_Desc.stepOffset : 0.0f;
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    uint32_t flags = 0;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        m_Position = start;
        flags = 0;
        if (rise > 0.0f)
            flags |= Slide(NxVec3{0.0f, rise, 0.0f}, activeGroups, false);
        const double before = m_Position.y;
        if (lift > 0.0f)
            Slide(NxVec3{0.0f, lift, 0.0f}, activeGroups, false);
        const double lifted = m_Position.y - before;
        if (sideways)
            flags |= Slide(side, activeGroups, true);
        // The ground the move started on: the skin width below the capsule's bottom.
        const double ground = before - m_Desc.height * 0.5 - m_Desc.radius - m_Desc.skinWidth;
        m_LastHitHeight = -INFINITY;
        const uint32_t down = Slide(NxVec3{0.0f, -static_cast<float>(lifted) - fall, 0.0f}, activeGroups, false);
        flags |= down;
        // A climb higher than the step offset (by where the capsule stands, or by the edge it
        // rests on) is undone: the move is made again without lifting.
        const bool tooHigh = m_Position.y - before > m_Desc.stepOffset + 1e-4 ||
                             (lifted > 0.0 && m_LastHitHeight - ground > m_Desc.stepOffset + 1e-4);
        if (attempt == 0 && lift > 0.0f && tooHigh)
        {
            m_Position = start;
            flags = 0;
            if (rise > 0.0f)
                flags |= Slide(NxVec3{0.0f, rise, 0.0f}, activeGroups, false);
            flags |= Slide(side, activeGroups, true);
            flags |= Slide(NxVec3{0.0f, -fall, 0.0f}, activeGroups, false);
            break;
        }
        break;
    }
    collisionFlags = flags;
    Place();
}
