/*
 * Keeps a 2D collider's Box2D fixtures in step with its game object. Loading, activation and
 * transform changes build or rebuild them, and Cleanup destroys them after updating the manager's
 * collision records. Fixtures go on the nearest qualifying rigid body, looked for on the object
 * itself and then up its parents, or else on the shared ground body. Each fixture points back to
 * its collider through its user data, and an empty fixture list means that the collider is not in
 * the world.
 */
#include "Runtime/Physics2D/Collider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

IMPLEMENT_ABSTRACT_CLASS_HAS_INIT(Collider2D)
IMPLEMENT_OBJECT_SERIALIZE(Collider2D)

namespace
{
// Bits of the flags that arrive with a transform message. They can be combined: 3 means that both
// position and rotation changed.
constexpr int kPositionChanged = 1;
constexpr int kRotationChanged = 2;
constexpr int kScaleChanged = 8;
constexpr int kParentChanged = 32;

void OnTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<Collider2D*>(receiver)->TransformChanged(data.GetData<int>());
}

void OnLayersChanged(void* receiver, int, MessageData&)
{
    static_cast<Collider2D*>(receiver)->LayerChanged();
}

// A rigid body whose body may take the collider's fixtures: found by exact class on an active game
// object, not `ignore`, with its body built.
Rigidbody2D* QualifyingRigidbody(GameObject& go, Rigidbody2D* ignore)
{
    auto* body = static_cast<Rigidbody2D*>(go.QueryComponentExactTypeImplementation(ClassID(Rigidbody2D)));
    if (body == nullptr || body == ignore || !go.IsActive() || body->GetBody() == nullptr)
        return nullptr;
    return body;
}

// Builds a pure turn about z from the half-angle quaternion: for an angle of pi/2, z and w are
// both about 0.707.
Matrix4x4f RotationZ(float angle)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(0.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)));
    return m;
}

// Static bodies have no mass to refresh, which also covers the ground body. For the others the
// body's user data must hold its Rigidbody2D or null.
void UpdateBodyMass(b2Body* body)
{
    if (body == nullptr || body->GetType() == b2_staticBody)
        return;
    if (auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        rigidbody->UpdateMassData();
}
} // namespace

Collider2D::Collider2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_IsTrigger(false) {}

Collider2D::~Collider2D()
{
    // A collider destroyed without its deactivation still leaves the world and the records.
    if (!m_Fixtures.empty() && GetPhysics2DWorld() != nullptr)
        Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
    {
        manager->DestroyColliderCollisions(this);
        manager->DestroyColliderIgnoreCollisions(this);
    }
}

void Collider2D::InitializeClass()
{
    // The transform message carries its change flags as an int; the layer message has no
    // parameter, hence the 0.
    GameObject::RegisterMessageHandler(ClassID(Collider2D), kTransformChanged, &OnTransformChanged, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(Collider2D), kLayerChanged, &OnLayersChanged, 0);
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

void Collider2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Only these three modes rebuild the fixtures. A change made by animation keeps the existing
    // contacts, while the other two start without any.
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActive() &&
        (mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad ||
         mode == kAnimationAwakeFromLoad))
        RecreateCollider(mode == kAnimationAwakeFromLoad, nullptr);
}

void Collider2D::AddToManager()
{
    // Fixtures may already exist by now, for example from AwakeFromLoad; building again would
    // replace the list and leave the old ones on the body with no owner.
    if (m_Fixtures.empty())
        CreateInternal(nullptr);
}

void Collider2D::RemoveFromManager()
{
    Cleanup(false);
}

void Collider2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
    {
        manager->DestroyColliderCollisions(this);
        manager->DestroyColliderIgnoreCollisions(this);
    }
}

void Collider2D::RecreateCollider(bool keepContacts, Rigidbody2D* ignore)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive())
    {
        Cleanup(false);
        return;
    }
    // A disabled collider is not rebuilt below, so its contacts are never marked as recreated,
    // whatever the caller asked for.
    Cleanup(GetEnabled() && keepContacts);
    if (GetEnabled())
        CreateInternal(ignore);
}

void Collider2D::Cleanup(bool keepContacts)
{
    if (m_Fixtures.empty())
        return;
    // Box2D ends a fixture's contacts while destroying it, so the records have to be marked before
    // the loop below.
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->SetColliderCollisions(this, keepContacts ? Collision2D::kContactRecreated : Collision2D::kContactNone);
    b2Body* body = m_Fixtures.front()->GetBody();
    if (body->GetType() == b2_staticBody)
        body = GetPhysicsGroundBody2D();
    for (b2Fixture* fixture : m_Fixtures)
        body->DestroyFixture(fixture);
    m_Fixtures.clear();
    m_Fixtures.shrink_to_fit();
    // The mass is refreshed last, when the body has already lost the fixtures.
    UpdateBodyMass(body);
}

// Finds the body that takes the fixtures and the matrix from collider space to that body's space.
// Bodies have no scale, so only position and z rotation are taken out and the scale stays in the
// matrix, to be applied to the shapes.
void Collider2D::CalculateColliderTransformation(b2Body** body, Matrix4x4f& matrix, Rigidbody2D* ignore)
{
    Transform& transform = *GetGameObject().GetTransformPtr();
    Matrix4x4f local = transform.GetLocalToWorldMatrix();
    if (Rigidbody2D* own = QualifyingRigidbody(GetGameObject(), ignore))
    {
        // The collider shares its origin with its own body, so translation is dropped and the z
        // turn undone. An object turned 90 degrees with scale 2 leaves just the scale of 2.
        local.Get(0, 3) = local.Get(1, 3) = local.Get(2, 3) = 0.0f;
        const float angle = ZAngle(transform.GetRotation());
        matrix = RotationZ(-angle) * local;
        *body = own->GetBody();
        return;
    }
    // The nearest qualifying ancestor wins. With an unrotated body at (3, 0) and an unrotated
    // collider at (5, 1), the matrix carries the offset (2, 1).
    for (Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (Rigidbody2D* above = QualifyingRigidbody(parent->GetGameObject(), ignore))
        {
            const float angle = ZAngle(parent->GetRotation());
            Matrix4x4f inverse;
            inverse.SetTRInverse(parent->GetPosition(),
                                 Quaternionf(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)));
            matrix = inverse * local;
            *body = above->GetBody();
            return;
        }
    }
    // The ground body takes the collider's world matrix unchanged.
    matrix = local;
    *body = GetPhysicsGroundBody2D();
}

void Collider2D::FinalizeCreate(b2FixtureDef& def, b2Body* body, const dynamic_array<b2Shape*>* shapes)
{
    // Returning here leaves the fixture list as it was, so callers cannot count on fixtures
    // existing afterwards.
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive() || !GetEnabled() || body == nullptr)
        return;
    float friction = 0.4f, restitution = 0.0f;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // The collider's own material comes first, then the default material of the settings, then
    // friction 0.4 with no bounce.
    if (const PhysicsMaterial2D* material = m_Material.Resolve())
    {
        friction = material->GetFriction();
        restitution = material->GetBounciness();
    }
    else if (const PhysicsMaterial2D* fallback =
                 settings != nullptr ? settings->GetDefaultMaterial().Resolve() : nullptr)
    {
        friction = fallback->GetFriction();
        restitution = fallback->GetBounciness();
    }
    def.friction = friction;
    def.restitution = restitution;
    def.restitutionThreshold = settings != nullptr ? settings->GetVelocityThreshold() : 1.0f;
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.isSensor = m_IsTrigger;
    // With no shape list, the definition must already point to its single shape. With a list, each
    // shape gets its own copy of the definition; Box2D clones the shape, so the caller keeps
    // ownership of the ones passed in.
    if (shapes == nullptr)
    {
        m_Fixtures.assign(1, body->CreateFixture(&def));
    }
    else
    {
        m_Fixtures.clear();
        m_Fixtures.reserve(shapes->size());
        for (b2Shape* shape : *shapes)
        {
            b2FixtureDef copy = def;
            copy.shape = shape;
            m_Fixtures.push_back(body->CreateFixture(&copy));
        }
    }
    UpdateBodyMass(body);
}

Rigidbody2D* Collider2D::GetRigidbody() const
{
    if (m_Fixtures.empty())
        return nullptr;
    // The first fixture stands for all of them, since FinalizeCreate puts them on one body. A
    // static body answers null.
    b2Body* body = m_Fixtures.front()->GetBody();
    if (body == nullptr || body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive() || m_Fixtures.empty())
        return false;
    // The point is in world space, and one hit is enough. Box2D's edge and chain shapes have no
    // inside, so they never contain a point.
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void Collider2D::TransformChanged(int flags)
{
    const Physics2DManager* manager = GetPhysics2DManagerPtr();
    if (!IsAddedToManager() || manager == nullptr || !manager->GetTransformMessageEnabled())
        return;
    // A new parent matters here only when it changes which rigid body the collider belongs to. If
    // the body is the same and flags is just 32, the test below gives 0 and nothing is rebuilt.
    if ((flags & kParentChanged) != 0 && GetRigidbody() != Rigidbody2D::FindRigidbody(GetGameObjectPtr(), nullptr))
    {
        RecreateCollider(true, nullptr);
        return;
    }
    // Position, rotation and scale are baked into the shapes when they are built, so a change to
    // any of them needs new fixtures; contacts are kept as recreated.
    if ((flags & (kScaleChanged | kPositionChanged | kRotationChanged)) != 0)
        RecreateCollider(true, nullptr);
}

void Collider2D::LayerChanged()
{
    if (!m_Fixtures.empty())
        m_Fixtures.front()->Refilter();
}
