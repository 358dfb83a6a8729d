/*
 * Moves a capsule through the scene with the physics kit's controller library and copies the
 * result back to the transform. Create needs the global controller manager and a dynamics scene,
 * and places the capsule at the object's centre offset. During Move the kit reports hits to
 * gHitCollector, which fills one shared report; Move then sends them as messages, records the
 * velocity and sets the transform. Root motion adds gravity and goes through the same Move. A
 * component without a controller keeps its settings, and its Move returns 0.
 */
#include "Runtime/Dynamics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS_HAS_INIT(CharacterController)
IMPLEMENT_OBJECT_SERIALIZE(CharacterController)

namespace
{
constexpr float kMinSize = 1e-5f;
constexpr int kPositionChanged = 1;
constexpr int kScaleChanged = 8;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

ControllerHitToScriptingFunction gHitToScripting = nullptr;

// The kit's callback: the hits of the move in progress, for controllers whose game object
// handles them.
class HitCollector final : public NxUserControllerHitReport
{
public:
    NxControllerAction onShapeHit(const NxControllerShapeHit& hit) override
    {
        // Create stores the component itself as user data, on the controller and on its shape
        // alike.
        auto* controller = static_cast<CharacterController*>(hit.controller->getUserData());
        GameObject* go = controller != nullptr ? controller->GetGameObjectPtr() : nullptr;
        if (go == nullptr || !go->WillHandleMessage(kControllerColliderHit))
            return kNxActionNone;
        ControllerHitReport::RecordedControllerColliderHit record;
        record.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
        record.point = Vector3f(static_cast<float>(hit.worldPos.x), static_cast<float>(hit.worldPos.y),
                                static_cast<float>(hit.worldPos.z));
        record.normal = FromKit(hit.worldNormal);
        record.moveDirection = FromKit(hit.dir);
        record.moveLength = hit.length;
        // The kit is still inside its move here, so the hit is only stored; handlers run later in
        // Move, where they may change or drop the controller.
        GetControllerHitReport().hits.push_back(record);
        return kNxActionNone;
    }
    NxControllerAction onControllerHit(const NxControllersHit&) override { return kNxActionNone; }
};
HitCollector gHitCollector;

// The library's memory comes straight from the process heap.
class ControllerManagerAllocator final : public NxUserAllocator
{
public:
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return std::malloc(size); }
    void* malloc(size_t size) override { return std::malloc(size); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

// The allocator must outlive the manager that was created with it, so both are kept and freed
// together.
struct ControllerManager
{
    ControllerManagerAllocator* allocator = nullptr;
    NxControllerManager* manager = nullptr;
};
ControllerManager* gControllerManager = nullptr;

void OnAnimatorMoveBuiltin(void* receiver, int, MessageData& data)
{
    if (RootMotionData* motion = data.GetData<RootMotionData*>())
        static_cast<CharacterController*>(receiver)->ApplyRootMotionBuiltin(*motion);
}

NxExtendedVec3 Extended(const Vector3f& v)
{
    return NxExtendedVec3{v.x, v.y, v.z};
}
} // namespace

ControllerHitReport& GetControllerHitReport()
{
    // One report for all controllers; Move empties it by swapping, so hits do not carry over to
    // the next move.
    static ControllerHitReport report;
    return report;
}

void SetControllerHitToScriptingConverter(ControllerHitToScriptingFunction convert)
{
    gHitToScripting = convert;
}

void CreateControllerManager()
{
    CleanupControllerManager();
    gControllerManager = new ControllerManager;
    gControllerManager->allocator = new ControllerManagerAllocator;
    gControllerManager->manager = NxCreateControllerManager(gControllerManager->allocator);
}

void CleanupControllerManager()
{
    if (gControllerManager == nullptr)
        return;
    // The manager goes first, as releasing it can still call the allocator.
    NxReleaseControllerManager(gControllerManager->manager);
    delete gControllerManager->allocator;
    delete gControllerManager;
    gControllerManager = nullptr;
}

NxControllerManager* GetControllerManager()
{
    return gControllerManager != nullptr ? gControllerManager->manager : nullptr;
}

CharacterController::CharacterController(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Controller(nullptr), m_MinMoveDistance(0.0f), m_SkinWidth(0.08f), m_SlopeLimit(45.0f),
      m_StepOffset(0.3f), m_Height(2.0f), m_Radius(0.3f), m_Center(0.0f, 0.0f, 0.0f), m_DetectCollisions(true),
      m_VerticalSpeed(0.0f), m_Velocity(0.0f, 0.0f, 0.0f), m_LastCollisionFlags(0)
{
}

CharacterController::~CharacterController()
{
    CharacterController::Cleanup();
}

void CharacterController::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(CharacterController), kAnimatorMoveBuiltin, &OnAnimatorMoveBuiltin,
                                       ClassID_AnimatorMotion);
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CharacterController::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    if (CalculateLocalAABB(GetGameObject(), &bounds))
    {
        const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
        // Measured from the object's origin to the far side of the bounds: centre (0, 1, 0) with
        // extent (0.5, 1, 0.25) gives radius 0.5 and height 4.
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (IsActive())
        Create(nullptr);
    Super::AwakeFromLoad(mode);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        DebugStringToFile("A Character Controller cannot be a trigger.", 0, "", __LINE__, kError, GetInstanceID());
    m_IsTrigger = false;
}

Vector2f CharacterController::GetGlobalExtents() const
{
    const Vector3f s = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    // Takes both caps off the scaled height: the default radius 0.3 and height 2 at scale 1 leave
    // 1.4 between the cap centres.
    const float height = std::max(std::max(std::fabs(m_Height * s.y), kMinSize) - 2.0f * r, kMinSize);
    return Vector2f(std::max(r, kMinSize), height);
}

Vector3f CharacterController::GetWorldCenterPosition() const
{
    return GetGameObject().GetTransformPtr()->TransformPoint(m_Center);
}

AABB CharacterController::GetBounds()
{
    if (m_Shape == nullptr || m_Controller == nullptr)
        return Collider::GetBounds();
    const Vector3f c = GetWorldCenterPosition();
    const float r = m_Controller->getRadius(), h = m_Controller->getHeight();
    // The box is that of an upright capsule, with no rotation applied; the caps add r to the half
    // height, so 1.4 and 0.3 give 1.
    return AABB(c, Vector3f(r, h * 0.5f + r, r));
}

void CharacterController::Create(const Rigidbody*)
{
    NxControllerManager* manager = GetControllerManager();
    NxScene* scene = GetDynamicsScene();
    if (manager == nullptr || scene == nullptr)
        return;
    NxCapsuleControllerDesc desc;
    desc.position = Extended(GetWorldCenterPosition());
    desc.upDirection = 1;
    // The limit is passed as a cosine: 45 degrees becomes about 0.707, and a negative cosine
    // becomes 0.
    desc.slopeLimit = std::max(std::cos(m_SlopeLimit * kDegreesToRadians), 0.0f);
    // Past 270 degrees the cosine is positive again (300 gives 0.5), so the clamp above is not
    // enough.
    if (m_SlopeLimit > 90.0f)
        desc.slopeLimit = 0.0f;
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &gHitCollector;
    desc.interactionFlag = kNxControllerUseFilter;
    desc.userData = this;
    const Vector2f extents = GetGlobalExtents();
    desc.radius = extents.x;
    desc.height = extents.y;
    desc.climbingMode = kNxClimbingConstrained;
    // The old controller goes only after the early return for a missing manager or scene, and the
    // shape pointer is cleared with it, as the shape belongs to that controller.
    if (m_Controller != nullptr)
    {
        manager->releaseController(*m_Controller);
        m_Controller = nullptr;
        m_Shape = nullptr;
    }
    m_Controller = manager->createController(scene, desc);
    // A refused description (a loaded negative skin width or step offset): the component works
    // on without a controller.
    if (m_Controller == nullptr)
        return;
    m_Shape = m_Controller->getActor()->getShapes()[0];
    m_Shape->userData = this;
    // Groups are layer numbers, which is what lets Move pass a row of the layer matrix as its
    // group mask.
    m_Shape->setGroup(static_cast<uint16_t>(GetGameObject().GetLayer()));
    m_Controller->setCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (m_Controller == nullptr)
        return;
    // With the manager already gone there is nothing to release through, and only the pointers are
    // cleared.
    if (NxControllerManager* manager = GetControllerManager())
        manager->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ScaleChanged();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ScaleChanged();
}

void CharacterController::ScaleChanged()
{
    if (m_Controller == nullptr)
        return;
    const Vector2f extents = GetGlobalExtents();
    m_Controller->setRadius(extents.x);
    m_Controller->setHeight(extents.y);
}

void CharacterController::TransformChanged(int mask)
{
    if (m_Controller == nullptr)
        return;
    // Mask 9 does both: the size first, then the position.
    if ((mask & kScaleChanged) != 0)
        ScaleChanged();
    if ((mask & kPositionChanged) != 0)
    {
        m_Controller->setPosition(Extended(GetWorldCenterPosition()));
        // Being placed elsewhere ends a fall, so gravity starts again from zero.
        m_VerticalSpeed = 0.0f;
    }
}

uint32_t CharacterController::Move(const Vector3f& motion)
{
    if (m_Controller == nullptr)
        return 0;
    const NxExtendedVec3 from = m_Controller->getDebugPosition();
    m_Controller->reportSceneChanged();
    const PhysicsManager* physics = GetPhysicsManagerPtr();
    const int layer = GetGameObject().GetLayer();
    // The row holds the groups this layer collides with; without a physics manager the mask has
    // all bits set.
    const uint32_t groups = physics != nullptr ? physics->GetLayerCollisionMatrix()[layer] : ~0u;
    uint32_t flags = 0;
    m_Controller->move(ToKit(motion), groups, m_MinMoveDistance, flags, 1.0f, nullptr);

    // Handlers may try to destroy objects at once while this loop still uses them; the earlier
    // setting is put back on both ways out.
    const bool wasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    std::vector<ControllerHitReport::RecordedControllerColliderHit> hits;
    // Taking the list out of the shared report lets a handler call Move again without touching the
    // hits being walked.
    hits.swap(GetControllerHitReport().hits);
    for (const auto& hit : hits)
    {
        MessageData data;
        data.SetScriptingObjectData(gHitToScripting != nullptr ? gHitToScripting(*this, hit) : nullptr);
        GetGameObject().SendMessageAny(kControllerColliderHit, data);
        if (m_Controller == nullptr)
        {
            // A handler let go of the controller: the rest of the move is dropped.
            SetDisableImmediateDestruction(wasDisabled);
            return flags;
        }
    }
    SetDisableImmediateDestruction(wasDisabled);

    // Reached only when the controller survived the handlers; the early exit above does not update
    // the stored flags, the velocity or the transform.
    m_LastCollisionFlags = flags;
    // Landing cancels a fall but keeps an upward speed.
    if ((flags & kCollidedBelow) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    const NxExtendedVec3 to = m_Controller->getFilteredPosition();
    const Vector3f position(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z));
    const Vector3f previous(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z));
    const TimeManager* time = GetTimeManagerPtr();
    // Uses the distance really covered, not the one asked for: 0.1 units at 50 steps per second is
    // a speed of 5.
    m_Velocity = (position - previous) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    // The move reaches the object's other components but not this controller, which is there.
    MessageHandler& handler = GameObject::GetMessageHandler();
    // Otherwise TransformChanged would set the position again and clear m_VerticalSpeed, so a fall
    // could not build up from move to move. The switch is per class, hence turned back on right
    // after the one call.
    handler.SetMessageEnabled(ClassID(CharacterController), kTransformChanged.messageID, false);
    GetGameObject().GetTransformPtr()->SetPositionWithLocalOffset(position, m_Center);
    handler.SetMessageEnabled(ClassID(CharacterController), kTransformChanged.messageID, true);
    return flags;
}

void CharacterController::ApplyRootMotionBuiltin(RootMotionData& motion)
{
    // Leaves didApply untouched, so the sender can tell that the motion was not used.
    if (!m_Enabled)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const PhysicsManager* physics = GetPhysicsManagerPtr();
    const float gravity = physics != nullptr ? physics->GetGravity().y : -9.81f;
    // Grows on each call while enabled, even at weight 0, and must precede Move, which clears it
    // on landing.
    m_VerticalSpeed += dt * gravity;
    const float w = std::clamp(motion.gravityWeight, 0.0f, 1.0f);
    Vector3f move = motion.deltaPosition;
    // Blends falling with the animation's own y. At weight 1, from rest, a step of 0.02 with
    // gravity -9.81 gives speed -0.1962 and a move of about -0.0039.
    move.y = w * (dt * m_VerticalSpeed) + (1.0f - w) * motion.deltaPosition.y;
    Move(move);
    GetGameObject().GetTransformPtr()->SetRotation(motion.targetRotation);
    // Set even when Move did nothing for lack of a controller.
    motion.didApply = true;
}
