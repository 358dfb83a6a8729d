/*
 * Connects collider components to shapes in the physics kit and keeps pose, layer, material and
 * trigger state in step. FinalizeCreate completes a shape description and attaches it either to
 * the nearest active rigid body or to a static actor made for that one shape. The actor's userData
 * tells the two cases apart afterwards: it leads to the Rigidbody, or is null for a static actor,
 * and cleanup, pose updates and contact groups all depend on it. Transform messages move the
 * shape, or rebuild it when a new parent means a different body. CenteredCollider reuses the same
 * paths with a local offset added.
 */
#include "Runtime/Dynamics/Collider.h"

#include <cmath>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_ABSTRACT_CLASS_HAS_INIT(Collider)
IMPLEMENT_OBJECT_SERIALIZE(Collider)

namespace
{
// Change-mask bits of "OnTransformChanged" that the collider tests.
constexpr int kScaleChanged = 8;
constexpr int kParentChanged = 32;
// The rigid body's continuous-collision modes: off, against static shapes, against everything.
constexpr int kCollisionDetectionContinuousDynamic = 2;
// Kit skeletons are built at half the shape's size.
constexpr float kSkeletonScale = 0.5f;

const char* const kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

// The description of a static actor that holds one shape. The shape list's storage is kept from
// one creation to the next (colliders are made all through a run, on the main thread), so making
// a static collider asks the heap for nothing after the first; every other field starts anew.
NxActorDesc& StaticActorDescFor(const NxShapeDesc& shape)
{
    static NxActorDesc* s_Desc = new NxActorDesc();
    // The list is moved out before the reset, since assigning a fresh description would otherwise
    // throw its storage away.
    std::vector<const NxShapeDesc*> shapes = std::move(s_Desc->shapes);
    *s_Desc = NxActorDesc();
    // Only the address of the caller's shape is stored, so the result must be used while that
    // shape description is alive and before the next call, which overwrites it.
    shapes.assign(1, &shape);
    s_Desc->shapes = std::move(shapes);
    return *s_Desc;
}

void OnLayersChanged(void* receiver, int, MessageData&)
{
    static_cast<Collider*>(receiver)->SetupLayer();
}
void OnForceRecreateCollider(void* receiver, int, MessageData&)
{
    static_cast<Collider*>(receiver)->CreateWithoutIgnoreAttach();
}
void OnTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<Collider*>(receiver)->TransformChanged(data.GetData<int>());
}

// The body on this object, or null if there is none, if it is the one to ignore, or if its object
// is inactive.
Rigidbody* ActiveBodyOn(const GameObject& go, const Rigidbody* ignore)
{
    Rigidbody* body = go.QueryComponent<Rigidbody>();
    if (body == nullptr || body == ignore || !body->GetGameObject().IsActive())
        return nullptr;
    return body;
}
} // namespace

// Logs one error at the first element that is infinite or NaN and returns false, so callers can
// leave the shape where it is rather than hand the kit a broken pose.
bool CheckFinitePose(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
    {
        if (!std::isfinite(m[i]))
        {
            ErrorString("Invalid parameter because it was infinity or nan.");
            return false;
        }
    }
    return true;
}

Collider::Collider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Shape(nullptr), m_IsTrigger(false), m_Enabled(true)
{
}

Collider::~Collider()
{
    // Derived overrides can no longer run inside this destructor, so the base version is named
    // outright.
    Collider::Cleanup();
}

void Collider::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(Collider), kLayerChanged, &OnLayersChanged, 0);
    GameObject::RegisterMessageHandler(ClassID(Collider), kForceRecreateCollider, &OnForceRecreateCollider, 0);
    // The handler reads its data as an int, so the registered parameter type has to stay
    // ClassID_int.
    GameObject::RegisterMessageHandler(ClassID(Collider), kTransformChanged, &OnTransformChanged, ClassID_int);
}

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsActive() && m_Enabled)
    {
        // A shape that already exists is updated in place; CreateShapeIfNeeded below then does
        // nothing. The material test avoids the error SetMaterial logs for types without material
        // support.
        if (m_Shape != nullptr)
        {
            if (SupportsMaterial())
                SetMaterial(m_Material);
            SetIsTrigger(m_IsTrigger);
        }
        CreateShapeIfNeeded();
    }
    else
        Cleanup();
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

// May still return null, when the collider is inactive or disabled or when creation fails, so
// callers have to check the result.
NxShape* Collider::CreateShapeIfNeeded()
{
    if (m_Shape == nullptr && GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
        Create(nullptr);
    return m_Shape;
}

// Unlike CreateShapeIfNeeded this calls Create even when a shape exists, and unlike ReCreate it
// also works when there is none.
void Collider::RecreateCollider(const Rigidbody* ignore)
{
    if (GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
        Create(ignore);
}

void Collider::CreateWithoutIgnoreAttach()
{
    RecreateCollider(nullptr);
}

Rigidbody* Collider::GetRigidbody() const
{
    if (m_Shape == nullptr)
        return nullptr;
    // Static actors are created without userData, so this gives null for them too. Null therefore
    // means either no shape or a shape that belongs to no body.
    return static_cast<Rigidbody*>(m_Shape->getActor().userData);
}

// Looks on the own object first and then up through the parents, so the nearest active body wins.
// With bodies on both parent and grandparent the parent's is returned, unless it is inactive or
// ignored, in which case the search goes on to the grandparent.
Rigidbody* Collider::FindNewAttachedRigidbody(const Rigidbody* ignore)
{
    GameObject& go = GetGameObject();
    if (Rigidbody* own = ActiveBodyOn(go, ignore))
        return own;
    Transform* transform = go.GetTransformPtr();
    for (Transform* t = transform != nullptr ? transform->GetParent() : nullptr; t != nullptr; t = t->GetParent())
    {
        if (Rigidbody* body = ActiveBodyOn(t->GetGameObject(), ignore))
            return body;
    }
    return nullptr;
}

int Collider::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_Material.Resolve();
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (!SupportsMaterial())
    {
        std::string message =
            std::string("Setting the Material property is not supported for Colliders of type ") + GetClassName() + ".";
        DebugStringToFile(message.c_str(), 0, "", __LINE__, kError, GetInstanceID());
    }
    // Kept even without a shape, because FinalizeCreate reads the index from it when one is made.
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial(static_cast<uint16_t>(GetMaterialIndex()));
}

void Collider::SetupLayer()
{
    if (m_Shape != nullptr)
        m_Shape->setGroup(static_cast<uint16_t>(GetGameObject().GetLayer()));
}

void Collider::RigidbodyMassDistributionChanged()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassDistribution();
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Must change before CreateShapeIfNeeded, which tests it: disabling ends after the cleanup,
    // enabling builds a new shape.
    m_Enabled = enabled;
    Cleanup();
    CreateShapeIfNeeded();
}

void Collider::SetIsTrigger(bool trigger)
{
    // Without a shape only the flag is stored; FinalizeCreate applies the same two shape flags
    // later, so the two places have to agree.
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    m_Shape->setFlag(kNxTriggerEnable, trigger);
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool hitTriggers = manager != nullptr && manager->GetRaycastsHitTriggers();
    // Raycasts skip the shape only if it is a trigger and the manager does not let rays hit
    // triggers. A missing manager counts as not letting them.
    m_Shape->setFlag(kNxShapeDisableRaycasting, trigger && !hitTriggers);
    RigidbodyMassDistributionChanged();
}

AABB Collider::GetBounds()
{
    if (m_Shape == nullptr)
        return AABB(GetGameObject().GetTransformPtr()->GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    NxBounds3 b;
    m_Shape->getWorldBounds(b);
    const Vector3f mn = FromKit(b.min), mx = FromKit(b.max);
    // Converts corners to centre and half size: a minimum of (1, 0, 0) and a maximum of (3, 4, 2)
    // give centre (2, 2, 1) and extent (1, 2, 1).
    return AABB((mn + mx) * 0.5f, (mx - mn) * 0.5f);
}

// Expects the description's geometry to be filled in by the caller. It overwrites m_Shape without
// releasing it, so an earlier shape must be gone by now. On the early returns m_Shape is left as
// it was.
void Collider::FinalizeCreate(NxShapeDesc& desc, bool setMaterial, const Rigidbody* ignore)
{
    if (m_IsTrigger)
    {
        desc.shapeFlags |= kNxTriggerEnable;
        const PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr || !manager->GetRaycastsHitTriggers())
            desc.shapeFlags |= kNxShapeDisableRaycasting;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignore);
    desc.userData = this;
    if (setMaterial)
        desc.materialIndex = static_cast<uint16_t>(GetMaterialIndex());
    desc.group = static_cast<uint16_t>(GetGameObject().GetLayer());
    // Checked before any actor is touched, so illegal parameters end in a logged error and no
    // shape.
    if (!desc.isValid())
    {
        DebugStringToFile(kIllegalParameters, 0, "", __LINE__, kError, GetInstanceID());
        return;
    }
    if (body != nullptr)
    {
        // Any mode other than 0 needs a skeleton on the shape; the dynamic mode also sets the flag
        // for collisions between two moving bodies.
        if (body->GetCollisionDetectionMode() != 0)
        {
            if (body->GetCollisionDetectionMode() == kCollisionDetectionContinuousDynamic)
                desc.shapeFlags |= kNxShapeDynamicDynamicCCD;
            desc.ccdSkeleton = CreateCCDSkeleton(kSkeletonScale);
        }
        // The body has to have its actor before the shape can be added to it, so creation is
        // requested before GetActor.
        body->Create(true);
        NxActor* actor = body->GetActor();
        if (actor == nullptr)
        {
            DebugStringToFile(kCouldNotCreateActor, 0, "", __LINE__, kError, GetInstanceID());
            return;
        }
        Matrix4x4f m;
        if (!GetRelativeToParentPositionAndRotation(*GetGameObject().GetTransformPtr(),
                                                    *body->GetGameObject().GetTransformPtr(), m))
            return;
        // On a body the shape's pose is relative to the body's object, not to the world, so it
        // then travels with the actor.
        desc.localPose = ToKitPose(m);
        m_Shape = actor->createShape(desc);
        // A density of 0 makes the kit use the given total mass, so a new shape changes how the
        // mass is spread but not how much there is. Triggers and raycast colliders do not take
        // part.
        if (m_Shape != nullptr && !m_IsTrigger && GetClassID() != ClassID(RaycastCollider))
            actor->updateMassFromShapes(0.0f, body->GetMass());
        return;
    }
    NxScene* scene = GetDynamicsScene();
    NxActor* actor = scene != nullptr ? scene->createActor(StaticActorDescFor(desc)) : nullptr;
    if (actor == nullptr || actor->getNbShapes() == 0)
    {
        DebugStringToFile(kCouldNotCreateActor, 0, "", __LINE__, kError, GetInstanceID());
        return;
    }
    m_Shape = actor->getShapes()[0];
    // The description carried no pose, so the shape is moved to the transform only now. This and
    // the next call both need m_Shape to be set.
    FetchPoseFromTransform();
    SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
}

void Collider::SupportedMessagesDidChange(int mask)
{
    // Only a static actor gets its contact group here, as it belongs to this collider alone; an
    // actor with a body is left untouched.
    if (m_Shape == nullptr || GetRigidbody() != nullptr)
        return;
    m_Shape->getActor().setGroup(ContactReportGroup(mask));
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // Fetched first because the shape cannot be asked once it is released. The skeleton itself is
    // released last, when no shape uses it any more.
    NxCCDSkeleton* skeleton = m_Shape->getCCDSkeleton();
    NxActor& actor = m_Shape->getActor();
    // An actor with userData belongs to a Rigidbody and may hold other shapes, so it loses just
    // this one. A static actor exists for this shape only and goes with it.
    if (actor.userData != nullptr)
        actor.releaseShape(*m_Shape);
    else
        actor.getScene().releaseActor(actor);
    if (skeleton != nullptr)
        if (NxPhysicsSDK* sdk = GetDynamicsSDK())
            sdk->releaseCCDSkeleton(*skeleton);
    m_Shape = nullptr;
}

void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::UpdateCCDSkeleton()
{
    Rigidbody* body = GetRigidbody();
    // A body that is not null also proves that m_Shape exists, which the lines below rely on.
    if (body == nullptr || body->GetCollisionDetectionMode() == 0)
        return;
    NxCCDSkeleton* old = m_Shape->getCCDSkeleton();
    // The new skeleton is in place before the old one is released, so the shape never points at a
    // released one.
    m_Shape->setCCDSkeleton(CreateCCDSkeleton(kSkeletonScale));
    if (old != nullptr)
        if (NxPhysicsSDK* sdk = GetDynamicsSDK())
            sdk->releaseCCDSkeleton(*old);
}

// Gives the pose of one transform as seen from another, without scale. With an unrotated parent at
// (10, 0, 0) and the collider at (12, 1, 0), the result is a translation of (2, 1, 0). Returns
// false if the result is not finite.
bool Collider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out)
{
    if (&transform == &parent)
    {
        out.SetIdentity();
        return true;
    }
    Matrix4x4f pose;
    pose.SetTR(transform.GetPosition(), transform.GetRotation());
    const Matrix4x4f toParent = parent.GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&toParent, &pose, &out);
    return CheckFinitePose(out);
}

bool Collider::GetRelativeToParentPositionAndRotationUtility(Transform& transform, Transform& parent,
                                                             const Vector3f& localOffset, Matrix4x4f& out)
{
    // There is no identity shortcut for equal transforms here, since the local offset still has to
    // appear in the result.
    Matrix4x4f pose;
    pose.SetTR(transform.TransformPoint(localOffset), transform.GetRotation());
    const Matrix4x4f toParent = parent.GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&toParent, &pose, &out);
    return CheckFinitePose(out);
}

// Needs an existing shape, and sets a world pose, so it is meant for shapes on static actors.
void Collider::FetchPoseFromTransform()
{
    Transform& transform = *GetGameObject().GetTransformPtr();
    m_Shape->setGlobalPose(ToKitPose(transform.GetPosition(), transform.GetRotation()));
}

void Collider::FetchPoseFromTransformUtility(const Vector3f& localOffset)
{
    Transform& transform = *GetGameObject().GetTransformPtr();
    m_Shape->setGlobalPose(ToKitPose(transform.TransformPoint(localOffset), transform.GetRotation()));
}

void Collider::TransformChanged(int mask)
{
    if (m_Shape == nullptr || (mask & kParentChanged) == 0)
        return;
    // A new parent matters only if it leads to another body. Moving between two parents under the
    // same body keeps the shape.
    if (FindNewAttachedRigidbody(nullptr) != GetRigidbody())
        ReCreate();
}

void Collider::ShapeFollowingTransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    // Tested again because the call above may have rebuilt the shape and failed, leaving none.
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Matrix4x4f m;
        if (GetRelativeToParentPositionAndRotation(*GetGameObject().GetTransformPtr(),
                                                   *body->GetGameObject().GetTransformPtr(), m))
            m_Shape->setLocalPose(ToKitPose(m));
        // Moving a child collider shifts its mass relative to the body. On the body's own object a
        // plain move leaves the local pose unchanged, so only a new scale or offset calls for the
        // update.
        if (&body->GetGameObject() != &GetGameObject() || (mask & (kScaleChanged | kOwnOffsetChanged)) != 0)
            RigidbodyMassDistributionChanged();
    }
    else
        FetchPoseFromTransform();
    if (mask & kScaleChanged)
        ScaleChanged();
}

CenteredCollider::CenteredCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0.0f, 0.0f, 0.0f)
{
}

void CenteredCollider::SetCenter(const Vector3f& center)
{
    // Position, rotation and the collider's own offset.
    constexpr int kCenterChangedMask = static_cast<int>(0x80000003u);
    if (!(center == m_Center))
        m_Center = center;
    // The mask lacks the parent bit, 32, so the search for another body is skipped. The offset bit
    // makes the mass update run even for a collider on the body's own object.
    if (m_Shape != nullptr)
        TransformChanged(kCenterChangedMask);
}

bool CenteredCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out)
{
    return GetRelativeToParentPositionAndRotationUtility(transform, parent, m_Center, out);
}

void CenteredCollider::TransformChanged(int mask)
{
    ShapeFollowingTransformChanged(mask);
}

void CenteredCollider::FetchPoseFromTransform()
{
    FetchPoseFromTransformUtility(m_Center);
}

// Takes tightly packed data: three floats per vertex and three 32-bit indices per triangle, 12
// bytes each. A box with 8 corners and 12 triangles thus needs 24 floats and 36 indices. Returns
// null without an SDK.
NxCCDSkeleton* Collider::MakeSkeleton(const float* points, int vertexCount, const uint32_t* triangles,
                                      int triangleCount)
{
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    if (sdk == nullptr)
        return nullptr;
    NxSimpleTriangleMesh mesh;
    mesh.numVertices = static_cast<uint32_t>(vertexCount);
    mesh.numTriangles = static_cast<uint32_t>(triangleCount);
    mesh.pointStrideBytes = 12;
    mesh.triangleStrideBytes = 12;
    mesh.points = points;
    mesh.triangles = triangles;
    return sdk->createCCDSkeleton(mesh);
}
