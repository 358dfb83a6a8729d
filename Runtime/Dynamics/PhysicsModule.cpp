/*
 * Forwards the engine core's physics requests to bodies, colliders and the kit SDK, and turns
 * meshes into kit collision meshes. Mesh data follows one path: extraction and welding, optional
 * scaling, cooking into a memory stream, then creation of the kit mesh from that stream through
 * the installed IPhysics. The installed module and the script converter are process-wide pointers,
 * so script conversion and the last mesh step yield null until both sides are set up. Kit calls
 * check for the SDK first and do nothing, or return null, without it.
 */
#include "Runtime/Dynamics/PhysicsModule.h"

#include "Runtime/Dynamics/SkinnedCloth.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/TriangleStrips.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/WeldVertexArray.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

void PhysicsModule::SetRigidBodyState(Rigidbody& rigidbody, const RigidBodyState& state)
{
    rigidbody.SetPosition(state.position);
    rigidbody.SetRotation(state.rotation);
    rigidbody.SetVelocity(state.velocity);
    rigidbody.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidBodyState(const Rigidbody& rigidbody, RigidBodyState* state)
{
    state->position = rigidbody.GetPosition();
    state->rotation = rigidbody.GetRotation();
    state->velocity = rigidbody.GetVelocity();
    state->angularVelocity = rigidbody.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidBodyVelocity(const Rigidbody& rigidbody)
{
    return rigidbody.GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    // Works without a manager too: callers then get 9.81 downwards along y instead of a failure.
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

namespace
{
PhysicsModule* gModule = nullptr;
ContactToScriptingFunction gContactToScripting = nullptr;

// A plain function, because the script services hold a function pointer without an object. The
// untyped argument must point to a Collision, which is what ProcessRecordedReports sends with
// ClassID_Collision. Going through GetIPhysics means that whichever implementation is installed
// does the conversion.
ScriptingObject* ConvertCollisionForScripts(void* collision)
{
    IPhysics* physics = GetIPhysics();
    return physics != nullptr ? physics->ConvertContactToMono(static_cast<Collision*>(collision)) : nullptr;
}
} // namespace

void SetContactToScriptingConverter(ContactToScriptingFunction convert)
{
    gContactToScripting = convert;
}

ContactToScriptingFunction GetContactToScriptingConverter()
{
    return gContactToScripting;
}

ScriptingObject* PhysicsModule::ConvertContactToMono(Collision* collision)
{
    return collision != nullptr && gContactToScripting != nullptr ? gContactToScripting(*collision) : nullptr;
}

void InitializePhysicsModule()
{
    // Makes a repeated initialization replace the previous module instead of leaking it; on the
    // first call there is nothing to free.
    CleanupPhysicsModule();
    gModule = KESTO_NEW(PhysicsModule, kMemPhysics)();
    SetIPhysics(gModule);
    // The services are copied, changed in one member and set again, so the other services keep
    // their values.
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.convertCollisionToScripting = &ConvertCollisionForScripts;
    SetZedaDurerurodServices(&services);
}

void CleanupPhysicsModule()
{
    // Only this module's own hook is taken out; a converter that someone else installed since
    // stays in place.
    if (GetZedaDurerurodServices().convertCollisionToScripting == &ConvertCollisionForScripts)
    {
        ZedaDurerurodServices services = GetZedaDurerurodServices();
        services.convertCollisionToScripting = nullptr;
        SetZedaDurerurodServices(&services);
    }
    // The interface is cleared before the module is freed, so GetIPhysics never returns a deleted
    // object. Another implementation installed meanwhile is left alone.
    if (GetIPhysics() == gModule)
        SetIPhysics(nullptr);
    if (gModule != nullptr)
        KESTO_DELETE(gModule, kMemPhysics);
    gModule = nullptr;
}

void PhysicsModule::CapsuleColliderSetHeight(CapsuleCollider& collider, float height)
{
    collider.SetHeight(height);
}

int PhysicsModule::GetColliderMaterialInstanceID(Collider& collider)
{
    return collider.GetMaterial().GetInstanceID();
}

int PhysicsModule::GetColliderSharedMeshInstanceID(MeshCollider& collider)
{
    return collider.GetSharedMesh().GetInstanceID();
}

// The flag decides the real type behind the returned pointer: NxConvexMesh when convex, else
// NxTriangleMesh. It must match the flag the stream was cooked with, and the caller needs it again
// to pick the matching release method.
void* PhysicsModule::CreateNxMeshFromNxStream(bool convex, const NxStream& stream)
{
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    if (sdk == nullptr)
        return nullptr;
    if (convex)
        return sdk->createConvexMesh(stream);
    return sdk->createTriangleMesh(stream);
}

void PhysicsModule::ReleaseNxTriangleMesh(NxTriangleMesh& mesh)
{
    if (NxPhysicsSDK* sdk = GetDynamicsSDK())
        sdk->releaseTriangleMesh(mesh);
}

void PhysicsModule::ReleaseNxConvexMesh(NxConvexMesh& mesh)
{
    if (NxPhysicsSDK* sdk = GetDynamicsSDK())
        sdk->releaseConvexMesh(mesh);
}

bool PhysicsModule::CreateNxStreamFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix,
                                                TransformType transformType, MemoryStream& stream)
{
    // The leading :: selects the free function; without it the name would find this member again
    // and recurse without end.
    return ::CreateNxStreamFromKestoMesh(mesh, convex, matrix, transformType, stream);
}

void* PhysicsModule::CreateNxMeshFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix,
                                               TransformType transformType)
{
    return ::CreateNxMeshFromKestoMesh(mesh, convex, matrix, transformType);
}

MemoryStream* PhysicsModule::CreateNxStreamFromKestoMesh(Mesh& mesh, bool convex)
{
    // Ownership passes to the caller, who hands the stream back to DeleteMemoryStream so that it
    // is freed under the same memory label. Identity and NoScale leave the points in the mesh's
    // own space.
    MemoryStream* stream = KESTO_NEW(MemoryStream, kMemPhysics)(0u);
    ::CreateNxStreamFromKestoMesh(&mesh, convex, Matrix4x4f::identity, TransformType::NoScale, *stream);
    return stream;
}

void PhysicsModule::DeleteMemoryStream(MemoryStream* stream)
{
    if (stream != nullptr)
        KESTO_DELETE(stream, kMemPhysics);
}

void PhysicsModule::ReleaseHeightField(NxHeightField& heightField)
{
    if (NxPhysicsSDK* sdk = GetDynamicsSDK())
        sdk->releaseHeightField(heightField);
}

NxHeightField* PhysicsModule::CreateNxHeightField(NxHeightFieldDesc& desc)
{
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    return sdk != nullptr ? sdk->createHeightField(desc) : nullptr;
}

// On false the output arrays must not be used: they can be untouched or, after a later sub-mesh
// was refused, partly filled.
bool ExtractDataFromMesh(Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                         dynamic_array<uint16_t>& remap)
{
    if (mesh.GetVertexCount() == 0)
        return false;
    if (!mesh.GetIsReadable())
    {
        DebugStringToFile("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible", 0,
                          "", __LINE__, kError, mesh.GetInstanceID());
        return false;
    }
    // Sized beforehand, since the extraction writes through a raw pointer; leaving the elements
    // uninitialized is fine because they are overwritten straight away.
    vertices.resize_uninitialized(static_cast<size_t>(mesh.GetVertexCount()));
    mesh.ExtractVertexArray(vertices.data());
    indices.clear();
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(i);
        const uint16_t* buffer = mesh.GetSubMeshBuffer16(i);
        // A sub-mesh without an index buffer counts as empty and adds nothing, but its topology is
        // still checked below.
        const uint32_t count = buffer != nullptr ? subMesh.indexCount : 0;
        if (subMesh.topology == kPrimitiveTriangles)
            for (uint32_t k = 0; k < count; ++k)
                indices.push_back(buffer[k]);
        else if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            // The strip's triangles go behind those already collected: with 30 indices present and
            // 4 triangles counted, the array grows to 42 and writing starts at element 30.
            const size_t first = indices.size();
            const size_t added = static_cast<size_t>(CountTrianglesInStrip(buffer, count)) * 3;
            indices.resize_uninitialized(first + added);
            if (added > 0)
                Destripify(buffer, count, indices.data() + first, static_cast<uint32_t>(added));
        }
        else
        {
            ErrorString("Failed to extract collision data: non-triangle mesh.");
            return false;
        }
    }
    // Runs once after the loop, because all sub-meshes index the same vertex array and every index
    // has to be rewritten to the merged positions.
    WeldVertexArray(vertices, indices, remap);
    return true;
}

bool CreateNxStreamFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType transformType,
                                 MemoryStream& stream)
{
    if (mesh == nullptr)
        return false;
    dynamic_array<Vector3f> vertices(kMemPhysics);
    dynamic_array<uint16_t> indices(kMemPhysics);
    dynamic_array<uint16_t> remap(kMemPhysics);
    if (!ExtractDataFromMesh(*mesh, vertices, indices, remap))
        return false;
    // Applied after the weld, so equal positions are judged in mesh space and each merged point is
    // transformed once.
    if (transformType != TransformType::NoScale)
        for (Vector3f& v : vertices)
            v = matrix.MultiplyVector3(v);
    // The kit wants more than one triangle: a single one is given twice.
    if (indices.size() == 3)
    {
        for (int k = 0; k < 3; ++k)
            indices.push_back(indices[k]);
    }
    if (convex)
    {
        // The hull is computed from the points alone, so the indices, including a doubled
        // triangle, play no part here. The descriptor only points into the local arrays, which
        // live until the cooking call returns.
        NxConvexMeshDesc desc;
        desc.numVertices = static_cast<uint32_t>(vertices.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = vertices.data();
        desc.flags = kNxConvexComputeConvex;
        return NxCookConvexMesh(desc, stream);
    }
    NxTriangleMeshDesc desc;
    desc.numVertices = static_cast<uint32_t>(vertices.size());
    // Three indices make a triangle: 36 give 12, and a single triangle doubled above gives 6 / 3 =
    // 2.
    desc.numTriangles = static_cast<uint32_t>(indices.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = vertices.data();
    desc.triangles = indices.data();
    desc.flags = kNxMesh16BitIndices;
    // A mirroring scale reverses the winding of each triangle, which would turn the surface inside
    // out; the flag compensates. The type is tested as a bit mask, so other scale bits do not
    // matter.
    if ((transformType & TransformType::OddNegativeScale) != TransformType::NoScale)
        desc.flags |= kNxMeshFlipNormals;
    desc.heightFieldVerticalAxis = kNxNotHeightField;
    desc.convexEdgeThreshold = 0.001f;
    return NxCookTriangleMesh(desc, stream);
}

void* CreateNxMeshFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType transformType)
{
    MemoryStream stream(0u);
    if (!CreateNxStreamFromKestoMesh(mesh, convex, matrix, transformType, stream))
        return nullptr;
    // Creation goes through the installed interface, so the result is null without one even when
    // cooking succeeded. The stream is only needed for this call and is freed on return.
    IPhysics* physics = GetIPhysics();
    return physics != nullptr ? physics->CreateNxMeshFromNxStream(convex, stream) : nullptr;
}

void PhysicsModule::SetUpSkinnedBuffersOnSkinnedCloth(SkinnedCloth& cloth, void* vertices, void* normals,
                                                      void* tangents, unsigned long stride)
{
    cloth.SetUpSkinnedBuffers(vertices, normals, tangents, stride);
}
