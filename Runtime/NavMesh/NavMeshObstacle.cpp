/*
 * Mirrors a game object into navigation, either as a cylinder in the crowd or as a shape for the
 * carving system. Three handles track its membership in the manager, the crowd and the carving
 * system, with -1 meaning absent. AddToManager registers it and joins the crowd, then
 * AddOrRemoveObstacle moves it to carving if m_Carve asks for that. Transform messages update the
 * crowd and collect change bits in m_Status. NeedsRebuild weighs those bits against the pose of
 * the last cut, and WillRebuildNavmesh records a new pose and clears them.
 */
#include "Runtime/NavMesh/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(NavMeshObstacle)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshObstacle)

namespace
{
const float kMinDimension = 0.00001F;
// Change bits of "OnTransformChanged".
constexpr int kTransformPosition = 1;
constexpr int kTransformRotation = 2;
// The message's scale bit is 8, whereas kScaleChanged is 4 and 8 in m_Status means kForceRebuild.
// The bits must therefore be translated one by one and not copied.
constexpr int kTransformScale = 8;

void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(data.GetData<int>());
}

void HandleVelocityChange(void* receiver, int, MessageData& data)
{
    static_cast<NavMeshObstacle*>(receiver)->SetVelocity(*data.GetData<Vector3f*>());
}

// Null until the manager exists and has built a crowd on a mesh, so callers check it each time and
// do not keep it.
dtCrowd* Crowd()
{
    NavMeshManager* manager = GetNavMeshManagerPtr();
    return manager != nullptr ? manager->GetCrowdSystem() : nullptr;
}

NavMeshCarving* Carving()
{
    NavMeshManager* manager = GetNavMeshManagerPtr();
    return manager != nullptr ? manager->GetCarvingSystem() : nullptr;
}

float AtLeastMinimum(float v)
{
    // Written so that NaN also fails the comparison and yields the minimum, as zero and negative
    // values do.
    return v > kMinDimension ? v : kMinDimension;
}
} // namespace

// Starting with kForceRebuild makes the first NeedsRebuild true, when there is no earlier cut to
// compare with.
NavMeshObstacle::NavMeshObstacle(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Radius(0.5F), m_Height(2.0F), m_MoveThreshold(0.0F), m_Carve(false),
      m_LastCarvedRotation(0, 0, 0, 0), m_LastCarvedExtentsSqr(0.0F), m_CrowdHandle(-1), m_ManagerHandle(-1),
      m_CarveHandle(-1), m_Status(kForceRebuild)
{
}

NavMeshObstacle::~NavMeshObstacle()
{
    RemoveFromCrowdSystem();
    // The manager may already be gone when the component is destroyed, and then there is nothing
    // left to unregister from.
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
    {
        if (m_CarveHandle != -1 && manager->GetCarvingSystem() != nullptr)
            manager->GetCarvingSystem()->RemoveObstacle(m_CarveHandle);
        if (m_ManagerHandle != -1)
            manager->UnregisterObstacle(m_ManagerHandle);
    }
}

void NavMeshObstacle::InitializeClass()
{
    // Handlers receive the component as void*. Registering them under this class's ID is what
    // makes their static_cast valid.
    GameObject::RegisterMessageHandler(ClassID(NavMeshObstacle), kTransformChanged, &HandleTransformChanged,
                                       ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(NavMeshObstacle), kDidVelocityChange, &HandleVelocityChange,
                                       ClassID_Vector3);
}

void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    // Loading writes the fields directly and bypasses the setters, so their lower limit is applied
    // again here.
    m_Radius = AtLeastMinimum(m_Radius);
    m_Height = AtLeastMinimum(m_Height);
    // The negated test also turns NaN into 0, which a plain "less than zero" check would let
    // through.
    if (!(m_MoveThreshold > 0.0F))
        m_MoveThreshold = 0.0F;
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_Radius = 0.5F;
    m_Height = 2.0F;
    m_MoveThreshold = 0.0F;
    m_Carve = false;
}

void NavMeshObstacle::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr && CalculateLocalAABB(*go, &bounds))
    {
        // The upper corner is measured from the object's origin, not from the centre of the
        // bounds. With centre (0, 0, 0) and extent (0.5, 1, 0.25), the radius becomes 0.5 and the
        // height 2.
        const Vector3f top = bounds.m_Center + bounds.m_Extent;
        SetRadius(std::max(top.x, top.z));
        SetHeight(2.0F * top.y);
    }
    else
    {
        SetRadius(0.5F);
        SetHeight(2.0F);
    }
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A load may have changed m_Carve, so a registered obstacle switches sides here. One that is
    // not registered is handled later by AddToManager.
    if (m_ManagerHandle != -1)
        AddOrRemoveObstacle();
    dtCrowd* crowd = Crowd();
    // Loaded sizes have not passed through SetRadius or SetHeight, so the crowd's copy is
    // refreshed by hand.
    if (crowd != nullptr && InCrowd())
    {
        const Vector3f p = GetWorldPosition();
        crowd->SetObstaclePosition(m_CrowdHandle, &p.x);
        const Vector3f d = GetScaledDimensions();
        crowd->SetObstacleDimensions(m_CrowdHandle, d.x, d.y);
    }
}

void NavMeshObstacle::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        if (m_ManagerHandle == -1)
            manager->RegisterObstacle(*this, m_ManagerHandle);
    // The crowd comes first even when m_Carve is set. AddOrRemoveObstacle takes the obstacle out
    // again when it starts carving, and without a carving system it stays in the crowd as a
    // cylinder.
    AddToCrowdSystem();
    AddOrRemoveObstacle();
}

void NavMeshObstacle::RemoveFromManager()
{
    RemoveFromCrowdSystem();
    NavMeshManager* manager = GetNavMeshManagerPtr();
    if (manager == nullptr)
        return;
    // Needs no check for -1, since the manager ignores that handle, and it resets the handle
    // afterwards.
    manager->UnregisterObstacle(m_ManagerHandle);
    if (m_CarveHandle != -1 && manager->GetCarvingSystem() != nullptr)
        manager->GetCarvingSystem()->RemoveObstacle(m_CarveHandle);
}

Transform* NavMeshObstacle::GetTransform() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

Vector3f NavMeshObstacle::GetWorldPosition() const
{
    Transform* transform = GetTransform();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

void NavMeshObstacle::SetRadius(float radius)
{
    // The member keeps the unscaled value; only the crowd receives the scaled one. Outside the
    // crowd nothing is sent, as AddToCrowdSystem passes the current size on joining.
    m_Radius = AtLeastMinimum(radius);
    dtCrowd* crowd = Crowd();
    if (crowd != nullptr && InCrowd())
    {
        const Vector3f d = GetScaledDimensions();
        crowd->SetObstacleDimensions(m_CrowdHandle, d.x, d.y);
    }
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = AtLeastMinimum(height);
    dtCrowd* crowd = Crowd();
    if (crowd != nullptr && InCrowd())
    {
        const Vector3f d = GetScaledDimensions();
        crowd->SetObstacleDimensions(m_CrowdHandle, d.x, d.y);
    }
}

Vector3f NavMeshObstacle::GetScaledDimensions() const
{
    Transform* transform = GetTransform();
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    // The larger horizontal scale keeps the cylinder round while covering both axes, and absolute
    // values handle mirrored objects. Radius 0.5 and height 2 under scale (-3, 2, 1) give (1.5, 4,
    // 0).
    return Vector3f(m_Radius * std::max(std::fabs(s.x), std::fabs(s.z)), m_Height * std::fabs(s.y), 0.0F);
}

void NavMeshObstacle::SetVelocity(const Vector3f& velocity)
{
    m_Velocity = velocity;
    dtCrowd* crowd = Crowd();
    if (crowd != nullptr && InCrowd())
        crowd->SetObstacleVelocity(m_CrowdHandle, &m_Velocity.x);
}

void NavMeshObstacle::AddToCrowdSystem()
{
    NavMeshManager* manager = GetNavMeshManagerPtr();
    // Obstacles enter the crowd only while playing and once it runs on a mesh. If the mesh comes
    // later, OnNavMeshChanged tries again.
    if (!IsWorldPlaying() || manager == nullptr || manager->GetInternalNavMeshQuery() == nullptr ||
        manager->GetCrowdSystem() == nullptr)
        return;
    dtCrowd* crowd = manager->GetCrowdSystem();
    if (!crowd->AddObstacle(m_CrowdHandle) || m_CrowdHandle == -1)
        return;
    // A new crowd entry needs its position and size at once, because later updates come only when
    // something changes.
    const Vector3f p = GetWorldPosition();
    crowd->SetObstaclePosition(m_CrowdHandle, &p.x);
    const Vector3f d = GetScaledDimensions();
    crowd->SetObstacleDimensions(m_CrowdHandle, d.x, d.y);
}

void NavMeshObstacle::RemoveFromCrowdSystem()
{
    dtCrowd* crowd = Crowd();
    if (InCrowd() && crowd != nullptr)
        crowd->RemoveObstacle(m_CrowdHandle);
    // Dropped even when there is no crowd, so that a handle from a destroyed crowd is not used on
    // the next one.
    m_CrowdHandle = -1;
}

void NavMeshObstacle::AddOrRemoveObstacle()
{
    NavMeshCarving* carving = Carving();
    if (carving == nullptr)
        return;
    // Acts only when m_Carve and the carve handle disagree, so repeated calls change no membership
    // and merely request a new cut.
    if (m_Carve && m_CarveHandle == -1)
    {
        carving->AddObstacle(*this, m_CarveHandle);
        RemoveFromCrowdSystem();
    }
    else if (!m_Carve && m_CarveHandle != -1)
    {
        carving->RemoveObstacle(m_CarveHandle);
        AddToCrowdSystem();
    }
    m_Status |= kForceRebuild;
}

void NavMeshObstacle::OnNavMeshChanged()
{
    if (!InCrowd())
        AddToCrowdSystem();
    // The recorded pose belongs to a cut in the previous mesh, so the move threshold must not hold
    // back the next one.
    m_Status |= kForceRebuild;
}

void NavMeshObstacle::OnNavMeshCleanup()
{
    RemoveFromCrowdSystem();
}

void NavMeshObstacle::OnTransformChanged(int bits)
{
    // The flags are set before the crowd check below, because a carving obstacle needs them even
    // though it has left the crowd.
    if (bits & kTransformPosition)
        m_Status |= kPositionChanged;
    if (bits & kTransformRotation)
        m_Status |= kRotationChanged;
    if (bits & kTransformScale)
        m_Status |= kScaleChanged;
    dtCrowd* crowd = Crowd();
    if (crowd == nullptr || !InCrowd())
        return;
    if (bits & kTransformPosition)
    {
        const Vector3f p = GetWorldPosition();
        crowd->SetObstaclePosition(m_CrowdHandle, &p.x);
    }
    if (bits & kTransformScale)
    {
        const Vector3f d = GetScaledDimensions();
        crowd->SetObstacleDimensions(m_CrowdHandle, d.x, d.y);
    }
}

void NavMeshObstacle::CalculateTransformAndSize(Matrix4x4f& transform, Vector3f& extents)
{
    Transform* t = GetTransform();
    // The matrix carries position, rotation and scale, so the extents are left unscaled; scaling
    // them here would count the scale twice.
    transform = t != nullptr ? t->GetLocalToWorldMatrix() : Matrix4x4f();
    AABB bounds;
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr && CalculateLocalAABB(*go, &bounds))
        extents = bounds.m_Extent;
    else
        extents = Vector3f(m_Radius, m_Height, m_Radius);
}

void NavMeshObstacle::WillRebuildNavmesh(NavMeshCarveData& data)
{
    CalculateTransformAndSize(data.transform, data.extents);
    Transform* t = GetTransform();
    if (t != nullptr)
    {
        // The pose is stored at the cut and not at each message, so small moves add up until they
        // pass the threshold.
        m_LastCarvedPosition = t->GetPosition();
        m_LastCarvedRotation = t->GetRotation();
        m_LastCarvedScale = t->GetWorldScaleLossy();
    }
    m_LastCarvedExtentsSqr = SqrMagnitude(data.extents);
    m_Status = 0;
}

bool NavMeshObstacle::NeedsRebuild() const
{
    if (m_Status == 0)
        return false;
    if (m_Status & kForceRebuild)
        return true;
    Transform* t = GetTransform();
    if (t == nullptr)
        return false;
    // Distances are compared squared. With a threshold of 0.5 the limit is 0.25: a move of 0.3
    // gives 0.09 and waits, a second one makes it 0.6, or 0.36, and triggers a cut. The bits stay
    // set in between.
    const float limit = m_MoveThreshold * m_MoveThreshold;
    if ((m_Status & kPositionChanged) && SqrMagnitude(m_LastCarvedPosition - t->GetPosition()) > limit)
        return true;
    if (m_Status & kRotationChanged)
    {
        // Turns the angle into an estimate of how far a corner swung, as angle times size. Angle
        // 0.1, scale (1, 1, 1) and squared extents of 1 give 0.01 * 3 * 1 = 0.03, which passes a
        // threshold of 0.1 (0.01) but not one of 0.2 (0.04).
        const float a = AngularDistance(m_LastCarvedRotation, t->GetRotation());
        if (a * a * SqrMagnitude(m_LastCarvedScale) * m_LastCarvedExtentsSqr > limit)
            return true;
    }
    // The scale change is likewise weighted by the size, so the same change counts for more on a
    // large obstacle.
    if ((m_Status & kScaleChanged) &&
        SqrMagnitude(m_LastCarvedScale - t->GetWorldScaleLossy()) * m_LastCarvedExtentsSqr > limit)
        return true;
    return false;
}

template <class TransferFunction> void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only the four settings are stored. Handles, velocity and the last cut's pose are runtime
    // state and are built up again after loading.
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}
