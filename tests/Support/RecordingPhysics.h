#pragma once
// A physics module for tests that records the cooking calls made on it and hands out distinct
// fake meshes and streams (addresses inside its own arrays), so tests can follow which pointer
// went where, and reports one velocity for every body. Install with SetIPhysics; remove before it
// goes.
#include <string>
#include <vector>

#include "Runtime/Interfaces/IPhysics.h"

class RecordingPhysics final : public IPhysics
{
public:
    // One call: its name and whether it was about a convex mesh (false where that does not apply).
    struct Call
    {
        std::string name;
        bool convex = false;
        const void* pointer = nullptr; // the mesh or stream the call took or returned
    };
    std::vector<Call> calls;
    // When set, cooking a physics mesh from a mesh fails (returns null).
    bool failCooking = false;
    // The velocity of every rigid body.
    Vector3f velocity;

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.name == name ? 1 : 0;
        return n;
    }
    // Whether p is one of this module's fake streams (as opposed to its physics meshes).
    bool IsStream(const void* p) const { return p >= m_Streams && p < m_Streams + kSlots; }
    bool IsMesh(const void* p) const { return p >= m_Meshes && p < m_Meshes + kSlots; }

    void SetRigidBodyState(Rigidbody&, const RigidBodyState&) override {}
    void GetRigidBodyState(const Rigidbody&, RigidBodyState*) override {}
    Vector3f GetRigidBodyVelocity(const Rigidbody&) override { return velocity; }
    Vector3f GetGravity() override { return Vector3f(); }
    void* CreateNxMeshFromNxStream(bool convex, const NxStream& stream) override
    {
        calls.push_back({"CreateNxMeshFromNxStream", convex, &stream});
        return NextMesh();
    }
    void ReleaseNxTriangleMesh(NxTriangleMesh& mesh) override
    {
        calls.push_back({"ReleaseNxTriangleMesh", false, &mesh});
    }
    void ReleaseNxConvexMesh(NxConvexMesh& mesh) override { calls.push_back({"ReleaseNxConvexMesh", true, &mesh}); }
    void CapsuleColliderSetHeight(CapsuleCollider&, float) override {}
    ScriptingObject* ConvertContactToMono(Collision*) override { return nullptr; }
    int GetColliderMaterialInstanceID(Collider&) override { return 0; }
    int GetColliderSharedMeshInstanceID(MeshCollider&) override { return 0; }
    bool CreateNxStreamFromKestoMesh(Mesh*, bool, const Matrix4x4f&, TransformType, MemoryStream&) override
    {
        return false;
    }
    void* CreateNxMeshFromKestoMesh(Mesh*, bool convex, const Matrix4x4f&, TransformType) override
    {
        void* mesh = failCooking ? nullptr : NextMesh();
        calls.push_back({"CreateNxMeshFromKestoMesh", convex, mesh});
        return mesh;
    }
    MemoryStream* CreateNxStreamFromKestoMesh(Mesh&, bool convex) override
    {
        MemoryStream* stream = reinterpret_cast<MemoryStream*>(&m_Streams[m_NextStream++ % kSlots]);
        calls.push_back({"CreateNxStreamFromKestoMesh", convex, stream});
        return stream;
    }
    void DeleteMemoryStream(MemoryStream* stream) override { calls.push_back({"DeleteMemoryStream", false, stream}); }
    void ReleaseHeightField(NxHeightField&) override {}
    NxHeightField* CreateNxHeightField(NxHeightFieldDesc&) override { return nullptr; }
    void SetUpSkinnedBuffersOnSkinnedCloth(SkinnedCloth&, void*, void*, void*, unsigned long) override {}

private:
    static constexpr int kSlots = 16;
    void* NextMesh() { return &m_Meshes[m_NextMesh++ % kSlots]; }
    char m_Meshes[kSlots] = {};
    char m_Streams[kSlots] = {};
    int m_NextMesh = 0;
    int m_NextStream = 0;
};
