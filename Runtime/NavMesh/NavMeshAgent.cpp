/*
 * Connects a game object to the crowd simulation: it feeds the component's settings and transform
 * into a crowd agent, and writes the agent's simulated position and heading back to the transform.
 * Joining the crowd needs a playing world and a mesh close enough to the object; calls that need a
 * crowd agent check for one first. Destinations are remembered as requested, apart from the point
 * found on the mesh, so that they can be issued again when the mesh changes or the path breaks.
 * The bits in `m_State` tie this together, recording why the agent is stopped and which parts of
 * the transform it drives.
 */
#include "Runtime/NavMesh/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(NavMeshAgent)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshAgent)

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();
// Floor for radius and height, which keeps both above zero even when the object's scale is zero.
const float kMinDimension = 0.00001f;
const float kPi = 3.14159265358979f;
// Marks that no target polygon is known. It differs from 0, which a failed polygon search yields.
const dtPolyRef kNoDestination = 0xffffffffu;
// Change bits of "OnTransformChanged".
constexpr int kPositionChanged = 1;
constexpr int kRotationChanged = 2;
constexpr int kScaleChanged = 8;

void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(data.GetData<int>());
}

void ReportWarning(const char* message, int instanceID)
{
    DebugStringToFile(message, 0, "", __LINE__, kScriptingWarning, instanceID);
}

void ReportError(const char* message, int instanceID)
{
    DebugStringToFile(message, 0, "", __LINE__, kError, instanceID);
}

// Null when there is no manager, so callers can test a single pointer for both cases.
dtCrowd* Crowd()
{
    NavMeshManager* manager = GetNavMeshManagerPtr();
    return manager != nullptr ? manager->GetCrowdSystem() : nullptr;
}
} // namespace

// Infinity marks values not yet known: the destinations are filled on joining the crowd and the
// heading is read from the transform before the first turn. Both handles start at -1, meaning not
// registered.
NavMeshAgent::NavMeshAgent(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Radius(0.5f), m_Speed(3.5f), m_Acceleration(8.0f), avoidancePriority(50),
      m_AngularSpeed(120.0f), m_StoppingDistance(0.0f), m_AutoTraverseOffMeshLink(true), m_AutoBraking(true),
      m_AutoRepath(true), m_Height(2.0f), m_BaseOffset(0.0f), m_WalkableMask(0xffffffffu), m_ObstacleAvoidanceType(4),
      m_Destination(kInfinity, kInfinity, kInfinity), m_RequestedDestination(kInfinity, kInfinity, kInfinity),
      m_Heading(kInfinity), m_AgentHandle(-1), m_ManagerHandle(-1), m_DestinationPolyRef(kNoDestination),
      m_State(kUpdatePosition | kUpdateRotation)
{
}

// Leaves the crowd before giving up the manager handle; the manager may already be gone at
// shutdown, hence the null checks.
NavMeshAgent::~NavMeshAgent()
{
    RemoveFromCrowdSystem();
    if (m_ManagerHandle != -1)
        if (NavMeshManager* manager = GetNavMeshManagerPtr())
            manager->UnregisterAgent(m_ManagerHandle);
}

void NavMeshAgent::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(NavMeshAgent), kTransformChanged, &HandleTransformChanged, ClassID_int);
}

// Runs before parameters are pushed to the crowd, so fields can be assigned raw and are corrected
// here.
void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    m_Speed = std::clamp(m_Speed, 0.0f, 1e15f);
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // becomes 0. The tests below work the same way.
    if (!(m_StoppingDistance > 0.0f))
        m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f))
        m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f))
        m_AngularSpeed = 0.0f;
    if (!(m_Height > kMinDimension))
        m_Height = kMinDimension;
    if (!(m_Radius > kMinDimension))
        m_Radius = kMinDimension;
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Speed = 3.5f;
    m_Acceleration = 8.0f;
    avoidancePriority = 50;
    m_AngularSpeed = 120.0f;
    m_StoppingDistance = 0.0f;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_WalkableMask = 0xffffffffu;
    m_ObstacleAvoidanceType = 4;
    // Touches only these three bits; a pending destination request or a requested stop survives
    // the reset.
    m_State = static_cast<unsigned char>((m_State | kUpdatePosition | kUpdateRotation) & ~kStopFreezesHeading);
}

void NavMeshAgent::SetRadiusAndHeight(float radius, float height)
{
    m_Radius = radius;
    UpdateActiveAgentParameters();
    m_Height = height;
    UpdateActiveAgentParameters();
}

// Fits the agent to the object's local bounds. For bounds centred on the pivot with extents (0.5,
// 1, 0.5) this gives radius 0.5, height 2 and base offset 1, so the agent's ground point lies one
// unit below the pivot. Without bounds the default size is used.
void NavMeshAgent::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr && CalculateLocalAABB(*go, &bounds))
    {
        const Vector3f top = bounds.m_Center + bounds.m_Extent;
        SetRadiusAndHeight(std::max({top.x, top.z, kMinDimension}), std::max(2.0f * top.y, kMinDimension));
        SetBaseOffset(top.y);
    }
    else
    {
        SetRadiusAndHeight(0.5f, 2.0f);
        SetBaseOffset(0.0f);
    }
}

void NavMeshAgent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateActiveAgentParameters();
}

// Registration is skipped when a manager handle is already held, but joining the crowd is
// attempted regardless, since that can fail independently and be tried again on a mesh change.
void NavMeshAgent::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        if (m_ManagerHandle == -1)
            manager->RegisterAgent(*this, m_ManagerHandle);
    AddToCrowdSystem();
}

void NavMeshAgent::RemoveFromManager()
{
    RemoveFromCrowdSystem();
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->UnregisterAgent(m_ManagerHandle);
}

Transform* NavMeshAgent::GetTransform() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

// The ground point is the pivot lowered by the base offset in local space, so scale and rotation
// apply to the offset as well. Without a transform it is the origin.
Vector3f NavMeshAgent::GetPositionOnMesh() const
{
    Transform* transform = GetTransform();
    return transform != nullptr ? transform->TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f)) : Vector3f(0, 0, 0);
}

const dtCrowdAgent* NavMeshAgent::GetCrowdAgent() const
{
    dtCrowd* crowd = Crowd();
    return InCrowd() && crowd != nullptr ? crowd->getAgent(m_AgentHandle) : nullptr;
}

// A crowd agent has a single radius, so the larger of the x and z scales is used. Signs are
// dropped: scale (2, 1, -3) gives 3 horizontally and 1 vertically, and a radius of 0.5 becomes
// 1.5.
void NavMeshAgent::CalculateDimensionScales(float& horizontal, float& vertical) const
{
    Transform* transform = GetTransform();
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    horizontal = std::max(std::fabs(s.x), std::fabs(s.z));
    vertical = std::fabs(s.y);
}

void NavMeshAgent::FillAgentParams(dtCrowdAgentParams& params) const
{
    float horizontal = 1.0f, vertical = 1.0f;
    CalculateDimensionScales(horizontal, vertical);
    params = dtCrowdAgentParams{};
    params.radius = std::max(m_Radius * horizontal, kMinDimension);
    params.height = std::max(m_Height * vertical, kMinDimension);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // Inverts the scale: the component's 0 becomes 99 in the crowd, and the default 50 becomes 49.
    // The clamp to 0..99 in `CheckConsistency` keeps the result in the same range.
    params.priority = 99 - avoidancePriority;
    // Kept within the crowd's five avoidance sets.
    const int type = std::clamp(m_ObstacleAvoidanceType, 0, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
    params.obstacleAvoidanceType = static_cast<unsigned char>(type);
    params.walkableMask = m_WalkableMask;
    // Avoidance type 0 means none, so its flag is left out rather than sending the crowd a set to
    // use.
    params.updateFlags =
        static_cast<unsigned char>((type != 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) |
                                   (m_AutoTraverseOffMeshLink ? DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK : 0) |
                                   (m_AutoBraking ? DT_CROWD_AUTO_BRAKING : 0));
}

// Settings are corrected even when the agent is outside the crowd; the crowd is updated only when
// it holds this agent.
void NavMeshAgent::UpdateActiveAgentParameters()
{
    CheckConsistency();
    dtCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
        return;
    dtCrowdAgentParams params;
    FillAgentParams(params);
    crowd->updateAgentParameters(m_AgentHandle, &params);
}

void NavMeshAgent::AddToCrowdSystem()
{
    if (!IsWorldPlaying())
        return;
    NavMeshManager* manager = GetNavMeshManagerPtr();
    // A missing query means no mesh is loaded. The agent stays out with a warning, and
    // `OnNavMeshChanged` tries again once a mesh arrives.
    if (manager == nullptr || manager->GetInternalNavMeshQuery() == nullptr)
    {
        ReportWarning("Failed to create agent because there is no valid NavMesh", GetInstanceID());
        return;
    }
    dtCrowd* crowd = manager->GetCrowdSystem();
    dtCrowdAgentParams params;
    FillAgentParams(params);
    const Vector3f position = GetPositionOnMesh();
    const float pos[3] = {position.x, position.y, position.z};
    if (!crowd->addAgent(m_AgentHandle, pos, &params))
    {
        ReportWarning("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    const dtCrowdAgent* agent = crowd->getAgent(m_AgentHandle);
    // The agent starts with its own position as its destination. As its current polygon counts as
    // the target polygon, a first destination on that same polygon can take the adjusting path in
    // `SetDestination`.
    m_DestinationPolyRef = agent->corridor.getFirstPoly();
    const float* start = agent->corridor.getPos();
    m_Destination = m_RequestedDestination = Vector3f(start[0], start[1], start[2]);
    m_Heading = kInfinity;
    // The filter starts from the project's layer costs, or from 1 for every layer when the layer
    // settings are absent.
    float costs[NavMeshLayers::kLayerCount];
    NavMeshLayers* layers = GetNavMeshLayersPtr();
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        costs[i] = layers != nullptr ? layers->GetLayerCost(i) : 1.0f;
    crowd->initializeAgentFilter(m_AgentHandle, costs, NavMeshLayers::kLayerCount);
}

// May be called repeatedly: the handle and target polygon are cleared whether or not a crowd was
// there to remove the agent from.
void NavMeshAgent::RemoveFromCrowdSystem()
{
    if (InCrowd())
        if (dtCrowd* crowd = Crowd())
            crowd->removeAgent(m_AgentHandle);
    m_AgentHandle = -1;
    m_DestinationPolyRef = kNoDestination;
}

// Agents left out of the crowd get another attempt to join, while those already in it keep their
// slot and are moved onto the new mesh.
void NavMeshAgent::OnNavMeshChanged()
{
    if (!InCrowd())
        AddToCrowdSystem();
    else
        ReinstateInCrowdSystem();
}

void NavMeshAgent::ReinstateInCrowdSystem()
{
    // Polygon references belong to the mesh they came from, so the old target must not be compared
    // with new ones. Clearing it makes the next `SetDestination` issue a full request.
    m_DestinationPolyRef = kNoDestination;
    dtCrowd* crowd = Crowd();
    if (crowd == nullptr || !crowd->remapAgentPathStart(m_AgentHandle))
    {
        // With no polygon to start from, the agent leaves the crowd, and a later mesh change takes
        // the joining branch instead.
        RemoveFromCrowdSystem();
        return;
    }
    if (m_AutoRepath && (m_State & kDestinationRequested))
    {
        // `SetDestination` lifts a requested stop and turns position updates on. Both are saved
        // here and restored afterwards, so a mesh change does not set a stopped agent moving.
        const bool updatePosition = (m_State & kUpdatePosition) != 0;
        const unsigned char stopped = m_State & kStoppedOnRequest;
        SetDestination(m_RequestedDestination);
        m_State = static_cast<unsigned char>((m_State & ~kStoppedOnRequest) | stopped);
        SetUpdatePosition(updatePosition);
    }
}

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    dtCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
    {
        ReportError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                    GetInstanceID());
        return false;
    }
    // Stored before the search, so that a target which fails now is still retried by automatic
    // repathing.
    m_RequestedDestination = target;
    m_State |= kDestinationRequested;
    const float pos[3] = {target.x, target.y, target.z};
    dtPolyRef ref = 0;
    float nearest[3] = {target.x, target.y, target.z};
    crowd->getNavMeshQuery()->findNearestPoly(pos, crowd->getQueryExtents(), crowd->getAgentFilter(m_AgentHandle), &ref,
                                              nearest);
    // No polygon within the query extents matches the agent's filter; the current path and target
    // are left as they were.
    if (ref == 0)
        return false;
    const dtCrowdAgent* agent = crowd->getAgent(m_AgentHandle);
    // A new target polygon or a stale path needs a fresh path request. If the target only moved
    // within the same polygon, the existing path is kept and its end point shifted, which avoids a
    // new search.
    if (m_DestinationPolyRef == kNoDestination || ref != m_DestinationPolyRef || agent->corridor.isPathStale())
    {
        if (!crowd->requestMoveTarget(m_AgentHandle, ref, nearest))
            return false;
        m_DestinationPolyRef = ref;
    }
    else if (!crowd->adjustMoveTarget(m_AgentHandle, m_DestinationPolyRef, nearest))
        return false;
    m_Destination = Vector3f(nearest[0], nearest[1], nearest[2]);
    // A new destination ends a stop made on request, but only after the crowd has accepted the
    // target; the failing returns above leave the agent stopped.
    if (m_State & kStoppedOnRequest)
    {
        m_State &= ~kStoppedOnRequest;
        SetUpdatePosition(true);
    }
    return true;
}

// Infinity outside the crowd, so comparing the result with a stopping distance does not look like
// an arrival.
float NavMeshAgent::GetRemainingDistance() const
{
    dtCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
    {
        ReportError("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.",
                    GetInstanceID());
        return kInfinity;
    }
    return crowd->CalculateRemainingPath(m_AgentHandle);
}

bool NavMeshAgent::HasPath() const
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    if (agent == nullptr || m_DestinationPolyRef == kNoDestination)
        return false;
    // On a link or waiting for one, the agent counts as having a path even without corners; while
    // walking, at least one corner must lie ahead.
    return agent->state == DT_CROWDAGENT_STATE_OFFMESH || agent->state == DT_CROWDAGENT_STATE_WAITING_OFFMESH ||
           (agent->state == DT_CROWDAGENT_STATE_WALKING && agent->ncorners > 0);
}

bool NavMeshAgent::IsPathValid() const
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr && agent->corridor.isPathValid();
}

bool NavMeshAgent::IsPathPartial() const
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr && agent->corridor.isPathPartial();
}

bool NavMeshAgent::IsPathStale() const
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr && agent->corridor.isPathStale();
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr && agent->state == DT_CROWDAGENT_STATE_OFFMESH;
}

dtPolyRef NavMeshAgent::GetInternalAnimationPolyRef() const
{
    dtCrowd* crowd = Crowd();
    return InCrowd() && crowd != nullptr ? crowd->getAgentAnimation(m_AgentHandle)->polyRef : 0;
}

void NavMeshAgent::SetInternalAnimationPolyRef(dtPolyRef ref)
{
    if (dtCrowd* crowd = Crowd(); InCrowd() && crowd != nullptr)
        crowd->setAgentAnimationPolyRef(m_AgentHandle, ref);
}

void NavMeshAgent::SetUpdatePosition(bool on)
{
    if (((m_State & kUpdatePosition) != 0) == on)
        return;
    m_State = static_cast<unsigned char>(on ? (m_State | kUpdatePosition) : (m_State & ~kUpdatePosition));
    dtCrowd* crowd = Crowd();
    // While updates were off, the simulated agent could drift from the object. Switching them on
    // moves the agent to the object; otherwise the next `UpdateTransform` would pull the object to
    // the agent.
    if (on && InCrowd() && crowd != nullptr)
    {
        const Vector3f p = GetPositionOnMesh();
        const float pos[3] = {p.x, p.y, p.z};
        crowd->updateAgentPosition(m_AgentHandle, pos);
    }
}

void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = offset;
    const dtCrowdAgent* agent = GetCrowdAgent();
    Transform* transform = GetTransform();
    // The simulated position stays fixed and the object moves, so that its new ground point lands
    // on the agent. An object that does not follow the agent is left in place.
    if (agent != nullptr && transform != nullptr && (m_State & kUpdatePosition))
        transform->SetPositionWithLocalOffset(Vector3f(agent->npos[0], agent->npos[1], agent->npos[2]),
                                              Vector3f(0.0f, -offset, 0.0f));
}

void NavMeshAgent::UpdateState()
{
    if (!InCrowd())
        return;
    // Measured once, so that the stop decision and the repath check work from the same distance.
    const float remaining = GetRemainingDistance();
    StopOrResume(remaining);
    if (m_AutoRepath && (m_State & kDestinationRequested))
        RepathIfStuck(remaining);
}

void NavMeshAgent::StopOrResume(float remaining)
{
    // The comparison is strict: with a stopping distance of 0, a remaining distance of 0 does not
    // set the bit. `HasPath` keeps an agent without a path from being marked as arrived.
    if (remaining < m_StoppingDistance && HasPath())
        m_State |= kWithinStoppingDistance;
    else
        m_State &= ~kWithinStoppingDistance;
    // The heading freeze belongs to a requested stop and lapses with it; stopping within the
    // stopping distance does not freeze rotation.
    if ((m_State & kStoppedOnRequest) == 0)
        m_State &= ~kStopFreezesHeading;
    dtCrowd* crowd = Crowd();
    if (m_State & (kWithinStoppingDistance | kStoppedOnRequest))
        crowd->stopAgent(m_AgentHandle);
    else
        crowd->resumeAgent(m_AgentHandle);
}

void NavMeshAgent::RepathIfStuck(float remaining)
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    const dtPathCorridor& corridor = agent->corridor;
    // A partial path ends short of the target. Repathing waits until the path is also stale and
    // its end is within one radius, so an agent still travelling along it is not interrupted, nor
    // is one crossing a link.
    const bool stuckAtPartialEnd = corridor.isPathPartial() && agent->state != DT_CROWDAGENT_STATE_OFFMESH &&
                                   corridor.isPathStale() && remaining <= agent->params.radius;
    if (!corridor.isPathValid() || stuckAtPartialEnd)
    {
        // Without this, a target on the same polygon could merely be adjusted along the broken
        // path; clearing it forces a full request.
        m_DestinationPolyRef = kNoDestination;
        SetDestination(m_RequestedDestination);
    }
}

void NavMeshAgent::UpdateTransform(float deltaTime)
{
    const dtCrowdAgent* agent = GetCrowdAgent();
    Transform* transform = GetTransform();
    if (agent == nullptr || transform == nullptr)
        return;
    // Collects what was written without notification, so that listeners get one message covering
    // both position and rotation.
    int changed = 0;
    if (m_State & kUpdatePosition)
    {
        const Vector3f target(agent->npos[0], agent->npos[1], agent->npos[2]);
        transform->SetPositionWithoutNotification(
            transform->TransformPointWithLocalOffset(target, Vector3f(0.0f, -m_BaseOffset, 0.0f)));
        changed |= kPositionChanged;
    }
    if ((m_State & kUpdateRotation) && (m_State & kStopFreezesHeading) == 0)
    {
        UpdateRotation(*transform, deltaTime);
        changed |= kRotationChanged;
    }
    if (changed == 0)
        return;
    MessageHandler* handler = GameObject::GetMessageHandlerPtr();
    // The agent's own handler is muted while the message goes out. Otherwise `OnTransformChanged`
    // would push the position just read from the crowd back into it and discard the tracked
    // heading on each update. Other components still receive the message.
    if (handler != nullptr)
        handler->SetMessageEnabled(ClassID(NavMeshAgent), kTransformChanged.messageID, false);
    transform->SendTransformChanged(changed);
    if (handler != nullptr)
        handler->SetMessageEnabled(ClassID(NavMeshAgent), kTransformChanged.messageID, true);
}

void NavMeshAgent::UpdateRotation(Transform& transform, float deltaTime)
{
    // Infinity means the transform was rotated from outside or no heading was read yet, so turning
    // starts from the object's actual yaw.
    if (m_Heading == kInfinity)
        m_Heading = QuaternionToEuler(transform.GetRotation()).y;
    const dtCrowdAgent* agent = GetCrowdAgent();
    const float vx = agent->vel[0], vz = agent->vel[2];
    // Below about 0.03 units per second the direction of the velocity is mostly noise, so the
    // heading is held.
    if (vx * vx + vz * vz > 0.001f)
    {
        // Angles are measured from +z towards +x: velocity along +z gives 0 and along +x gives pi
        // / 2.
        const float wanted = std::atan2(vx, vz);
        float delta = wanted - m_Heading;
        // Wraps the difference into (-pi, pi] to turn the short way round. From heading 3.0 to
        // -3.0 the raw difference is -6.0; the wrap makes it about 0.28, a small positive turn.
        delta -= std::floor(delta / (2.0f * kPi)) * 2.0f * kPi;
        if (delta > kPi)
            delta -= 2.0f * kPi;
        const float speed = std::sqrt(vx * vx + vz * vz);
        // The turn rate falls with the remaining angle, easing into the final direction. At 120
        // degrees per second the cap is about 2.09 radians; with 0.2 left at speed 3.5 the rate is
        // 0.2 * 4.5 = 0.9.
        const float rate = std::min(m_AngularSpeed * kPi / 180.0f, std::fabs(delta) * (speed + 1.0f));
        // Limited to the remaining angle, so a long frame cannot overshoot.
        const float step = std::min(rate * deltaTime, std::fabs(delta));
        m_Heading += delta < 0.0f ? -step : step;
    }
    // Builds a rotation about the y axis alone, so any pitch or roll on the object is replaced
    // while the agent drives its rotation.
    transform.SetRotationWithoutNotification(
        Quaternionf(0.0f, std::sin(m_Heading * 0.5f), 0.0f, std::cos(m_Heading * 0.5f)));
}

// Handles moves made from outside, since the agent's own are muted in `UpdateTransform`. A moved
// object takes its crowd agent along, a rotated one has its heading read again, and a scaled one
// gets new dimensions.
void NavMeshAgent::OnTransformChanged(int bits)
{
    dtCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
        return;
    if (bits & kPositionChanged)
    {
        const Vector3f p = GetPositionOnMesh();
        const float pos[3] = {p.x, p.y, p.z};
        crowd->updateAgentPosition(m_AgentHandle, pos);
    }
    if (bits & kRotationChanged)
        m_Heading = kInfinity;
    if (bits & kScaleChanged)
        UpdateActiveAgentParameters();
}

// Field order and names define the stored layout. Handles, destinations and `m_State` are not
// stored, so a loaded agent has to join the crowd and be given a destination again.
template <class TransferFunction> void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(avoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    // Realigns the stream after the run of flags, so the fields that follow start on an aligned
    // offset; a flag added later belongs before this call.
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}
