/*
 * Turns a mesh into a kit collision shape and keeps the shape in step with mesh, flags and scale.
 * Create is the centre: it drops the old shape, picks the mesh's shared kit mesh or cooks a
 * private one, and hands it to CreateShape. Loading, a new mesh, a scale change and a retry all
 * lead there, while ReCreate skips the cooking and reuses the current kit mesh. Cleanup undoes
 * Create, releasing the shape before the private kit mesh under it.
 */
#include "Runtime/Dynamics/MeshCollider.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS_HAS_INIT(MeshCollider)
IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)

namespace
{
constexpr int kScaleChanged = 8;

// The unchecked cast holds because InitializeClass registers this handler for MeshCollider
// receivers only.
void OnMeshDeleted(void* receiver, int, MessageData&)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

// The pointer carries no type, so convex must say how the mesh was cooked. Without an SDK or a
// mesh nothing happens.
void ReleaseKitMesh(bool convex, void* kitMesh)
{
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    if (sdk == nullptr || kitMesh == nullptr)
        return;
    if (convex)
        sdk->releaseConvexMesh(*static_cast<NxConvexMesh*>(kitMesh));
    else
        sdk->releaseTriangleMesh(*static_cast<NxTriangleMesh*>(kitMesh));
}
} // namespace

MeshCollider::MeshCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_SmoothSphereCollisions(false), m_Convex(false), m_SharedCooking(false), m_BuiltMeshID(0),
      m_MeshNode(this)
{
}

MeshCollider::~MeshCollider()
{
    // A private kit mesh goes with the shape.
    MeshCollider::Cleanup();
}

void MeshCollider::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(MeshCollider), kDidDeleteMesh, &OnMeshDeleted, ClassID(Mesh));
}

void MeshCollider::Reset()
{
    Super::Reset();
    // A mesh that was already chosen survives the reset; only an empty reference is filled from
    // the mesh filter.
    if (GetGameObjectPtr() != nullptr && m_Mesh.GetInstanceID() == 0)
    {
        if (MeshFilter* filter = GetGameObject().QueryComponent<MeshFilter>())
        {
            const PPtr<Mesh> mesh = filter->GetSharedMesh();
            if (mesh != m_Mesh)
            {
                m_Mesh = mesh;
                if (IsActive() && m_Enabled)
                    Create(nullptr);
            }
        }
    }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // The kit type records how the shape was built, so a differing loaded flag needs another
        // cooking.
        if (m_Convex != (m_Shape->getType() == kNxShapeConvex))
            Create(nullptr);
        // Tested again because the rebuild above can end without a shape, for example on an empty
        // mesh.
        if (m_Shape != nullptr &&
            ((m_Shape->getMeshFlags() & kNxMeshSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
            Create(nullptr);
        SetSharedMesh(m_Mesh);
    }
    Super::AwakeFromLoad(mode);
}

// Compares with the mesh last built from, not with m_Mesh, which loading may have overwritten
// already. If the shape came from mesh 12 and loading put 20 into m_Mesh, passing m_Mesh still
// finds 20 against 12 and rebuilds.
void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    if (mesh.GetInstanceID() == m_BuiltMeshID)
        return;
    m_Mesh = mesh;
    if (GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
        Create(nullptr);
}

void MeshCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
    {
        m_BuiltMeshID = 0;
        return;
    }
    // Recorded before the steps that can fail, so setting the same mesh again does not repeat a
    // fruitless build; TransformChanged does the retrying.
    m_BuiltMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Matrix4x4f matrix;
    const TransformType type = GetGameObject().GetTransformPtr()->CalculateTransformMatrixScaleDelta(matrix);
    void* kitMesh = nullptr;
    if (type != TransformType::NoScale || mesh->GetCollisionMeshData().IsSharedPhysicsMeshDirty())
    {
        m_SharedCooking = false;
        kitMesh = CreateNxMeshFromKestoMesh(mesh, m_Convex, matrix, type);
    }
    else
    {
        m_SharedCooking = true;
        kitMesh = m_Convex ? mesh->GetSharedNxConvexMesh() : mesh->GetSharedNxMesh();
    }
    if (kitMesh == nullptr)
        return;
    if (!m_SharedCooking)
    {
        // The flag is kept with the mesh because SetConvex can change m_Convex before the mesh is
        // released.
        m_PrivateMesh = kitMesh;
        m_PrivateConvex = m_Convex;
    }
    mesh->AddObjectUser(m_MeshNode);
    CreateShape(kitMesh, ignore);
    // A private mesh that no shape took would be lost.
    if (m_Shape == nullptr && m_PrivateMesh != nullptr)
    {
        ReleaseKitMesh(m_PrivateConvex, m_PrivateMesh);
        m_PrivateMesh = nullptr;
    }
}

// m_Convex alone decides the cast, so it must agree with the real type of kitMesh. Ownership is
// not taken here; Create and Cleanup look after private meshes.
void MeshCollider::CreateShape(void* kitMesh, const Rigidbody* ignore)
{
    if (kitMesh == nullptr)
        return;
    const uint32_t flags = m_SmoothSphereCollisions ? kNxMeshSmoothSphereCollisions : 0;
    if (m_Convex)
    {
        NxConvexShapeDesc desc;
        desc.meshData = static_cast<NxConvexMesh*>(kitMesh);
        desc.meshFlags = flags;
        FinalizeCreate(desc, true, ignore);
        return;
    }
    NxTriangleMeshShapeDesc desc;
    desc.meshData = static_cast<NxTriangleMesh*>(kitMesh);
    desc.meshFlags = flags;
    desc.meshPagingMode = 0;
    FinalizeCreate(desc, true, ignore);
}

void MeshCollider::Cleanup()
{
    m_MeshNode.RemoveFromList();
    Collider::Cleanup();
    // Only now that the shape is gone may its kit mesh go. Clearing the pointer keeps a second
    // Cleanup, such as the destructor's, from releasing it twice.
    if (m_PrivateMesh != nullptr)
        ReleaseKitMesh(m_PrivateConvex, m_PrivateMesh);
    m_PrivateMesh = nullptr;
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    // Must be read before the shape is released below.
    void* kitMesh = m_Shape->getType() == kNxShapeConvex ? static_cast<void*>(m_Shape->getConvexMesh())
                                                         : m_Shape->getTriangleMesh();
    // The base version is called on purpose: this class's own Cleanup would also release the
    // private kit mesh that the new shape needs.
    Collider::Cleanup();
    CreateShape(kitMesh, nullptr);
}

void MeshCollider::ScaleChanged()
{
    Create(nullptr);
}

void MeshCollider::TransformChanged(int mask)
{
    const bool hadShape = m_Shape != nullptr;
    Collider::TransformChanged(mask);
    if (!hadShape)
    {
        // No mesh yet, or a failed cooking: tried again on every change.
        if (GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
            Create(nullptr);
        return;
    }
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Matrix4x4f m;
        if (GetRelativeToParentPositionAndRotation(*GetGameObject().GetTransformPtr(),
                                                   *body->GetGameObject().GetTransformPtr(), m))
            m_Shape->setLocalPose(ToKitPose(m));
        // A collider on the body's own object stays put relative to the body unless its scale
        // changes, while one on another object shifts the body's mass with any move.
        if (&body->GetGameObject() != &GetGameObject() || (mask & kScaleChanged) != 0)
            RigidbodyMassDistributionChanged();
    }
    else
        FetchPoseFromTransform();
    if ((mask & kScaleChanged) != 0)
        ScaleChanged();
}
