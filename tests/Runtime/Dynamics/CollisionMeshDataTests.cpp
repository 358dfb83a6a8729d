// The shared physics meshes of a mesh against a recording physics module: cooking on first
// request, streams cooked on the loading thread and turned into meshes on the main thread,
// staleness after position and index edits, release at clean-up.
#include <gtest/gtest.h>

#include "Runtime/Dynamics/CollisionMeshData.h"
#include "tests/Support/MeshTestWorld.h"
#include "tests/Support/RecordingPhysics.h"

namespace
{
// The physics module sits in one global slot, so each test swaps its own recorder in and puts the
// former module back. Counts therefore start at zero in each test.
class CollisionMeshDataTest : public MeshTestWorld
{
protected:
    void SetUp() override
    {
        MeshTestWorld::SetUp();
        m_Previous = GetIPhysics();
        SetIPhysics(&physics);
    }
    void TearDown() override
    {
        // The base tears down while the recorder is still installed, so physics calls made on the
        // way reach the module that handed out the meshes, not the previous one.
        MeshTestWorld::TearDown();
        SetIPhysics(m_Previous);
    }
    // Builds the smallest mesh that can be cooked: three vertices and one triangle. The usage
    // flags decide what the loading thread cooks, so they are set before any awake.
    Mesh* Triangle(int usageFlags)
    {
        Mesh* mesh = Make<Mesh>();
        mesh->SetMeshUsageFlags(usageFlags);
        mesh->SetVertices(Row(3).data(), 3);
        const uint32_t triangle[] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles);
        return mesh;
    }

    RecordingPhysics physics;
    IPhysics* m_Previous = nullptr;
};

TEST_F(CollisionMeshDataTest, ALoadingThreadCooksStreamsThatTheMainThreadTurnsIntoMeshes)
{
    struct Case
    {
        int usageFlags;
        bool triangle, convex;
    };
    // Bit 4 asks for the triangle mesh and bit 2 for the convex one: 6 = 4 + 2 gives both, 0 gives
    // neither.
    const Case cases[] = {{6, true, true}, {4, true, false}, {2, false, true}, {0, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.usageFlags);
        // The recorder outlives the loop's cases, so without this the counts below would add up
        // over them.
        physics.calls.clear();
        Mesh* mesh = Triangle(c.usageFlags);
        mesh->AwakeFromLoadThreaded();
        CollisionMeshData& data = mesh->GetCollisionMeshData();
        EXPECT_EQ(c.triangle, physics.IsStream(data.GetSharedTriangleMeshPointer()));
        EXPECT_EQ(c.convex, physics.IsStream(data.GetSharedConvexMeshPointer()));
        // The same two pointers that held streams must now hold meshes. The cast is needed because
        // combining the two flags gives an integer.
        mesh->AwakeFromLoad(AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded));
        EXPECT_EQ(c.triangle, physics.IsMesh(data.GetSharedTriangleMeshPointer()));
        EXPECT_EQ(c.convex, physics.IsMesh(data.GetSharedConvexMeshPointer()));
        // One stream is deleted for each mesh made: 2 for flags 6, 1 for flags 4 or 2, and 0 for
        // flags 0.
        EXPECT_EQ(int(c.triangle) + int(c.convex), physics.Count("DeleteMemoryStream")) << "no stream remains";
        EXPECT_FALSE(data.IsSharedPhysicsMeshDirty());
        // A count above zero would mean the main thread had cooked from the mesh data instead of
        // using the streams.
        EXPECT_EQ(0, physics.Count("CreateNxMeshFromKestoMesh"));
    }
}

TEST_F(CollisionMeshDataTest, WithoutTheLoadingThreadTheFirstRequestCooksAndAFailureIsRetried)
{
    Mesh* mesh = Triangle(6);
    mesh->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(0u, physics.calls.size()) << "nothing is cooked in advance";
    physics.failCooking = true;
    EXPECT_EQ(nullptr, mesh->GetSharedNxMesh());
    physics.failCooking = false;
    void* cooked = mesh->GetSharedNxMesh();
    EXPECT_TRUE(physics.IsMesh(cooked));
    EXPECT_EQ(cooked, mesh->GetSharedNxMesh());
    // Three requests make two cooking calls: the failed one leaves nothing cached, the second
    // cooks again, and the third returns the pointer already held.
    EXPECT_EQ(2, physics.Count("CreateNxMeshFromKestoMesh"));
    EXPECT_FALSE(physics.calls.back().convex);
}

TEST_F(CollisionMeshDataTest, EditsMarkTheSharedMeshesStaleOnlyWhenThereAreSome)
{
    struct Case
    {
        const char* name;
        bool cooked;
        // A lambda without captures converts to this plain function pointer, so an edit can use
        // only the mesh it is given.
        void (*edit)(Mesh&);
        bool stale;
    };
    const Case cases[] = {
        {"positions without shared meshes", false, [](Mesh& m) { m.SetVertices(Row(3).data(), 3); }, false},
        {"positions with a shared mesh", true, [](Mesh& m) { m.SetVertices(Row(3).data(), 3); }, true},
        {"indices with a shared mesh", true,
         [](Mesh& m) {
             const uint32_t t[] = {2, 1, 0};
             m.SetIndices(t, 3, 0, kPrimitiveTriangles);
         },
         true},
        {"normals with a shared mesh", true, [](Mesh& m) { m.SetNormals(Row(3).data(), 3); }, false},
        {"awake as created with a shared mesh", true,
         [](Mesh& m) { m.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flags 0 ask for no cooking in advance, so a shared mesh exists only where the case
        // requests it.
        Mesh* mesh = Triangle(0);
        if (c.cooked)
            mesh->GetSharedNxMesh();
        c.edit(*mesh);
        EXPECT_EQ(c.stale, mesh->GetCollisionMeshData().IsSharedPhysicsMeshDirty());
    }
}

TEST_F(CollisionMeshDataTest, CleanupReleasesEachMeshOnce)
{
    Mesh* mesh = Triangle(0);
    mesh->GetSharedNxMesh();
    mesh->GetSharedNxConvexMesh();
    CollisionMeshData& data = mesh->GetCollisionMeshData();
    data.Cleanup();
    // The second call must find the pointers already cleared; otherwise both release counts would
    // be 2.
    data.Cleanup();
    EXPECT_EQ(1, physics.Count("ReleaseNxTriangleMesh"));
    EXPECT_EQ(1, physics.Count("ReleaseNxConvexMesh"));
    EXPECT_EQ(nullptr, data.GetSharedTriangleMeshPointer());
}
} // namespace
