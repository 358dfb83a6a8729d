// Mesh cooking through the physics module, the kit's memory streams, and the mesh collider:
// shared and private kit meshes, rebuilds on scale, mesh deletion and re-attachment, and exact
// rays on cooked meshes.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>
#include <memory>
#include <thread>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Fixture that puts a recording graphics device in place and keeps track of the meshes a test
// makes. The device is installed before the first mesh exists and removed after the last one is
// destroyed.
class MeshCookingTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        m_Device = std::make_unique<RecordingGfxDevice>();
        // The global setting gets a plain pointer; ownership stays with m_Device, which must
        // therefore outlive the setting.
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // The base fixture is torn down first, then the meshes, then the device, so the device is
        // still set while meshes are being destroyed.
        PhysicsTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            if (Object::IDToPointer(mesh->GetInstanceID()) != nullptr)
                DestroySingleObject(mesh);
        m_Meshes.clear();
        // The global pointer is cleared before the device is freed, so it never refers to a dead
        // object.
        SetGfxDevice(nullptr);
        m_Device.reset();
    }
    // A mesh with the given positions and, per sub-mesh, its topology and indices.
    Mesh* NewMesh(const std::vector<Vector3f>& points,
                  const std::vector<std::pair<GfxPrimitiveType, std::vector<uint32_t>>>& subMeshes)
    {
        // The mesh is woken while still empty and filled afterwards, as a mesh created from code
        // would be. It is also listed for TearDown, so tests need not destroy it themselves.
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Meshes.push_back(mesh);
        if (!points.empty())
            mesh->SetVertices(points.data(), static_cast<uint32_t>(points.size()));
        // The count is set before the loop so that sub-mesh i exists when its indices arrive. An
        // empty list leaves a mesh with vertices but no triangles, which one test relies on.
        mesh->SetSubMeshCount(static_cast<uint32_t>(subMeshes.size()), false);
        for (size_t i = 0; i < subMeshes.size(); ++i)
            mesh->SetIndices(subMeshes[i].second.data(), static_cast<uint32_t>(subMeshes[i].second.size()),
                             static_cast<uint32_t>(i), subMeshes[i].first);
        return mesh;
    }
    // A square of two triangles in the y = 0 plane from (-h, 0, -h) to (h, 0, h), facing up.
    Mesh* Floor(float h)
    {
        // Vertex 0 is the corner (-h, 0, -h), and tests read it back from the kit mesh to check
        // scaling. The winding 0, 1, 2 gives a normal along +y. The two triangles share the
        // diagonal from vertex 0 to vertex 2.
        return NewMesh({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}, {{kPrimitiveTriangles, {0, 1, 2, 0, 2, 3}}});
    }
    // The kit mesh a stream cooked from the mesh makes.
    static NxTriangleMesh* Cooked(Mesh* mesh, TransformType type = TransformType::NoScale,
                                  const Matrix4x4f& matrix = Matrix4x4f::identity)
    {
        // The cast holds because the second argument asks for a triangle mesh and not a convex
        // hull. The result belongs to the caller, who has to release it through the SDK, and it is
        // null when cooking fails.
        return static_cast<NxTriangleMesh*>(CreateNxMeshFromKestoMesh(mesh, false, matrix, type));
    }
    // Setting the mesh is what makes the collider build its shape, so the scale and parent that a
    // test wants cooked in must be in place before this call.
    MeshCollider* AddMeshCollider(GameObject& go, Mesh* mesh)
    {
        auto* collider = static_cast<MeshCollider*>(AddComponent(go, ClassID(MeshCollider)));
        collider->SetSharedMesh(PPtr<Mesh>(mesh));
        return collider;
    }
    // Counts from the last StartRecording on, so cooking done before that is left out.
    static int Cookings() { return physicskit::CountCalls("NxCookTriangleMesh"); }

    std::unique_ptr<RecordingGfxDevice> m_Device;
    // Plain pointers for the clean-up in TearDown. A test that deletes a mesh itself has to take
    // it out of this list.
    std::vector<Mesh*> m_Meshes;
};

// Runs each mesh through cooking and compares the exact points and indices that the kit mesh ends
// up with, or expects failure where no points are listed.
TEST_F(MeshCookingTest, CookingTurnsSubMeshesIntoWeldedTriangles)
{
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 0, 1), d(1, 0, 1);
    struct Case
    {
        const char* name;
        std::vector<Vector3f> points;
        std::vector<std::pair<GfxPrimitiveType, std::vector<uint32_t>>> subMeshes;
        TransformType type;
        std::vector<float> cookedPoints;     // none: cooking fails
        std::vector<uint32_t> cookedIndices; // as the kit mesh holds them
    };
    // In the strip, the second triangle comes out as 2, 1, 3 so that it faces the same way as the
    // first. In the welding case, points 2 and 4 repeat points 0 and 1, so the old indices 0 to 4
    // map to 0, 1, 0, 2, 1, and 0, 1, 3, 2, 4, 3 becomes 0, 1, 2, 0, 1, 2. In the mirrored case, x
    // = 1 becomes -2 and the last two indices of each triangle swap, which undoes the flip that
    // mirroring causes.
    const Case cases[] = {
        {"one triangle is cooked twice",
         {a, b, c},
         {{kPrimitiveTriangles, {0, 1, 2}}},
         TransformType::NoScale,
         {0, 0, 0, 1, 0, 0, 0, 0, 1},
         {0, 1, 2, 0, 1, 2}},
        {"a strip becomes its triangles",
         {a, b, c, d},
         {{kPrimitiveTriangleStrip, {0, 1, 2, 3}}},
         TransformType::NoScale,
         {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1},
         {0, 1, 2, 2, 1, 3}},
        {"welding keeps the first occurrence of each position",
         {b, a, b, c, a},
         {{kPrimitiveTriangles, {0, 1, 3, 2, 4, 3}}},
         TransformType::NoScale,
         {1, 0, 0, 0, 0, 0, 0, 0, 1},
         {0, 1, 2, 0, 1, 2}},
        {"a mirror turns every triangle around",
         {a, b, c, d},
         {{kPrimitiveTriangles, {0, 1, 2, 2, 1, 3}}},
         TransformType::NonUniformScale | TransformType::OddNegativeScale,
         {0, 0, 0, -2, 0, 0, 0, 0, 1, -2, 0, 1},
         {0, 2, 1, 2, 3, 1}},
        {"a line sub-mesh fails beside triangles",
         {a, b, c},
         {{kPrimitiveTriangles, {0, 1, 2}}, {kPrimitiveLines, {0, 1}}},
         TransformType::NoScale,
         {},
         {}},
    };
    // The same matrix goes to every case. Those marked NoScale still expect their original points,
    // which shows that the transform type decides whether the matrix is applied.
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(-2, 1, 1));
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A capture for each case, so that a case is judged by its own messages.
        LogCapture log;
        Mesh* mesh = NewMesh(test.points, test.subMeshes);
        NxTriangleMesh* cooked = Cooked(mesh, test.type, mirror);
        // An empty point list marks a case that must fail. One line sub-mesh is enough to reject
        // the whole mesh, even with a valid triangle sub-mesh beside it.
        if (test.cookedPoints.empty())
        {
            EXPECT_EQ(cooked, nullptr);
            EXPECT_TRUE(LogCapture::Contains("Failed to extract collision data: non-triangle mesh."))
                << LogCapture::All();
            continue;
        }
        ASSERT_NE(cooked, nullptr);
        // Points are stored as three floats per vertex and triangles as three indices each, hence
        // the factor 3 in both ranges.
        EXPECT_EQ(std::vector<float>(cooked->getPoints(), cooked->getPoints() + cooked->getNbVertices() * 3),
                  test.cookedPoints);
        EXPECT_EQ(std::vector<uint32_t>(cooked->getTriangles(), cooked->getTriangles() + cooked->getNbTriangles() * 3),
                  test.cookedIndices);
        EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
        GetDynamicsSDK()->releaseTriangleMesh(*cooked);
    }
}

// Goes through the reasons for cooking to yield nothing: an unreadable mesh, an empty one, a hull
// without volume and a failure inside the kit.
TEST_F(MeshCookingTest, MeshesThatCannotBeCookedGiveNothing)
{
    LogCapture log;
    Mesh* hidden = Floor(1);
    hidden->SetIsReadable(false);
    EXPECT_EQ(Cooked(hidden), nullptr);
    EXPECT_TRUE(LogCapture::Contains(
        "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"));
    Mesh* empty = NewMesh({}, {});
    EXPECT_EQ(Cooked(empty), nullptr);
    // Flat points have no hull.
    EXPECT_EQ(CreateNxMeshFromKestoMesh(Floor(1), true, Matrix4x4f::identity, TransformType::NoScale), nullptr);
    // The fault stays set for the rest of the test, so the stream made through the module below
    // meets the same failure.
    physicskit::Faults faults;
    faults.failCooking = true;
    physicskit::SetFaults(faults);
    EXPECT_EQ(Cooked(Floor(1)), nullptr);
    // The owned stream the module hands out exists even when cooking failed.
    IPhysics* physics = GetIPhysics();
    MemoryStream* stream = physics->CreateNxStreamFromKestoMesh(*Floor(1), false);
    ASSERT_NE(stream, nullptr);
    // A length of zero, not a null pointer, is how a caller can tell that cooking failed here. The
    // stream still has to be deleted through the module.
    EXPECT_EQ(stream->GetLength(), 0u);
    physics->DeleteMemoryStream(stream);
}

TEST_F(MeshCookingTest, StreamsCookedOnOtherThreadsMakeMeshesOnTheMainThread)
{
    // As loading does: streams cooked off the main thread, kit meshes made from them on it.
    Mesh* small = Floor(1);
    // Three triangles against the two of the other mesh, so streams that were swapped or mixed up
    // would show in the counts.
    Mesh* large = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 0}},
                          {{kPrimitiveTriangles, {0, 1, 2, 2, 1, 3, 1, 4, 3}}});
    IPhysics* physics = GetIPhysics();
    MemoryStream* streams[2] = {nullptr, nullptr};
    // Each thread reads its own mesh and writes its own array element, so the two share no data
    // that the test would have to lock.
    std::thread first([&] { streams[0] = physics->CreateNxStreamFromKestoMesh(*small, false); });
    std::thread second([&] { streams[1] = physics->CreateNxStreamFromKestoMesh(*large, false); });
    // Both joins come before the streams are read. They guarantee that the pointers and the data
    // written by the threads are visible on this thread.
    first.join();
    second.join();
    const uint32_t triangles[2] = {2, 3};
    for (int i = 0; i < 2; ++i)
    {
        auto* cooked = static_cast<NxTriangleMesh*>(physics->CreateNxMeshFromNxStream(false, *streams[i]));
        ASSERT_NE(cooked, nullptr);
        EXPECT_EQ(cooked->getNbTriangles(), triangles[i]);
        // The stream is needed only until the kit mesh has been made from it, so it can go before
        // the mesh does.
        physics->DeleteMemoryStream(streams[i]);
        physics->ReleaseNxTriangleMesh(*cooked);
    }
}

// Three blocks: how an owned buffer grows, how values read back in order, and how a stream over
// the caller's memory behaves at its end.
TEST_F(MeshCookingTest, StreamsGrowByAPageOrTwiceTheStoreAndReadZerosPastTheEnd)
{
    {
        // Starts with no capacity. Twice the one byte stored is less than a page, so the first
        // store brings the capacity to 4096.
        MemoryStream stream(0u);
        stream.storeByte(7);
        EXPECT_EQ(stream.GetCapacity(), 4096u);
        std::vector<uint8_t> big(10000, 1);
        // 1 + 10000 bytes do not fit into 4096, and twice the store is more than a page, so 20000
        // is added for a capacity of 24096.
        stream.storeBuffer(big.data(), 10000);
        EXPECT_EQ(stream.GetCapacity(), 4096u + 20000u);
        EXPECT_EQ(stream.GetLength(), 10001u);
        // Reading has a position of its own that still stands at the start, whatever has been
        // written since.
        EXPECT_EQ(stream.readByte(), 7);
    }
    {
        MemoryStream stream(0u);
        // The values are 4, 4, 8 and 2 bytes wide and carry no type information, so they must be
        // read in the order and widths they were stored.
        stream.storeDword(0xDEADBEEFu).storeFloat(1.5f).storeDouble(2.25).storeWord(9);
        EXPECT_EQ(stream.readDword(), 0xDEADBEEFu);
        EXPECT_EQ(stream.readFloat(), 1.5f);
        EXPECT_EQ(stream.readDouble(), 2.25);
        EXPECT_EQ(stream.readWord(), 9);
        // Past the written data the zero-filled buffer answers.
        EXPECT_EQ(stream.readDword(), 0u);
    }
    {
        uint8_t caller[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // The stream works on the caller's array directly and does not own it.
        MemoryStream stream(caller, 8);
        EXPECT_FALSE(stream.OwnsBuffer());
        uint32_t first = 0, second = 0;
        // Each read moves on by 4 bytes, so these two use up all 8 and the next one finds nothing
        // left.
        stream.readBuffer(&first, 4);
        stream.readBuffer(&second, 4);
        // Bytes 1, 2, 3, 4 give 0x04030201 because the lowest byte comes first on a little-endian
        // machine.
        EXPECT_EQ(first, 0x04030201u);
        // A recognisable start value, so that an untouched target can be told from one filled with
        // zeros. The typed read further down does return zero in the same situation.
        uint32_t exhausted = 0x12345678u;
        stream.readBuffer(&exhausted, 4);
        EXPECT_EQ(exhausted, 0x12345678u) << "a read past the capacity leaves the target alone";
        EXPECT_EQ(stream.readDword(), 0u);
        stream.storeBuffer(caller, 8); // 0 + 8 is not below 8: moves to a buffer of its own
        EXPECT_TRUE(stream.OwnsBuffer());
        EXPECT_EQ(caller[0], 1);
    }
}

// Follows one kit mesh through its life: made once, used by two colliders, kept when one of them
// goes, and freed together with the mesh.
TEST_F(MeshCookingTest, UnscaledCollidersShareTheMeshesKitMesh)
{
    Mesh* mesh = Floor(2);
    MeshCollider* first = AddMeshCollider(*NewObject("first", Vector3f(0, 0, 0)), mesh);
    MeshCollider* second = AddMeshCollider(*NewObject("second", Vector3f(5, 0, 0)), mesh);
    ASSERT_NE(first->GetShape(), nullptr);
    ASSERT_NE(second->GetShape(), nullptr);
    EXPECT_EQ(first->GetShape()->getType(), kNxShapeMesh);
    EXPECT_TRUE(first->UsesSharedCooking());
    EXPECT_EQ(first->GetShape()->getTriangleMesh(), second->GetShape()->getTriangleMesh());
    EXPECT_EQ(first->GetShape()->getTriangleMesh(), mesh->GetSharedNxMesh());
    EXPECT_EQ(GetDynamicsSDK()->getNbTriangleMeshes(), 1);
    DestroyObjectHighLevel(&first->GetGameObject());
    EXPECT_EQ(GetDynamicsSDK()->getNbTriangleMeshes(), 1) << "the shared kit mesh stays with the mesh";
    EXPECT_EQ(second->GetShape()->getTriangleMesh(), mesh->GetSharedNxMesh());
    // The ID is noted now because the mesh cannot be asked once it is deleted.
    const int meshID = mesh->GetInstanceID();
    DestroySingleObject(mesh);
    // The deleted mesh must leave the list, or TearDown would call GetInstanceID through a
    // dangling pointer.
    m_Meshes.clear();
    EXPECT_EQ(second->GetShape(), nullptr) << "deleting the mesh releases the shape";
    // The collider keeps its reference by ID even though the object behind it is gone.
    EXPECT_EQ(second->GetSharedMesh().GetInstanceID(), meshID);
    EXPECT_EQ(GetDynamicsSDK()->getNbTriangleMeshes(), 0);
}

// A scaled object cannot use the shared kit mesh, since the scale has to be cooked into the
// points. The collider therefore owns a private one and has to replace it whenever the scale
// changes.
TEST_F(MeshCookingTest, AScaledColliderCooksItsOwnKitMeshWithTheScale)
{
    Mesh* mesh = Floor(1);
    GameObject* go = NewObject("tall", Vector3f(3, 0, 0));
    go->GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 1));
    // Recording starts before the collider is added, so its first cooking counts as number one.
    physicskit::StartRecording();
    MeshCollider* collider = AddMeshCollider(*go, mesh);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->UsesSharedCooking());
    const NxTriangleMesh* own = collider->GetShape()->getTriangleMesh();
    // Vertex 0 of the floor is (-1, 0, -1), and a scale of (2, 2, 1) takes it to (-2, 0, -1). If
    // the position were cooked in as well, x would be 1.
    EXPECT_EQ(own->getPoints()[0], -2.0f) << "the scale, not the position, is in the points";
    EXPECT_EQ(own->getPoints()[2], -1.0f);
    EXPECT_EQ(Cookings(), 1);
    // Moving re-poses; scaling cooks again.
    go->GetTransformPtr()->SetPosition(Vector3f(4, 0, 0));
    EXPECT_EQ(Cookings(), 1);
    EXPECT_EQ(collider->GetShape()->getGlobalPose().t.x, 4.0f);
    go->GetTransformPtr()->SetLocalScale(Vector3f(3, 2, 1));
    EXPECT_EQ(Cookings(), 2);
    // The mesh is fetched from the shape again, because the earlier pointer refers to the private
    // mesh that rescaling released.
    EXPECT_EQ(collider->GetShape()->getTriangleMesh()->getPoints()[0], -3.0f);
    EXPECT_EQ(GetDynamicsSDK()->getNbTriangleMeshes(), 1) << "the old private mesh went with its shape";
    DestroyObjectHighLevel(go);
    EXPECT_EQ(GetDynamicsSDK()->getNbTriangleMeshes(), 0);
}

// Moving a collider to another body rebuilds its shape but must not repeat the cooking. The second
// half shows that a collider left without a shape recovers once its mesh can be cooked.
TEST_F(MeshCookingTest, ReattachingKeepsTheCookedMeshAndFailuresAreRetried)
{
    Mesh* mesh = Floor(1);
    GameObject* first = NewObject("first", Vector3f(0, 1, 0));
    GameObject* second = NewObject("second", Vector3f(0, 3, 0));
    AddBody(*first)->SetIsKinematic(true);
    Rigidbody* body = AddBody(*second);
    body->SetIsKinematic(true);
    GameObject* child = NewObject("child", Vector3f(0, 1, 0), first);
    // The scale gives the collider a private kit mesh, so keeping it across the move depends on
    // the collider and not on the mesh's shared copy.
    child->GetTransformPtr()->SetLocalScale(Vector3f(1, 2, 1));
    MeshCollider* collider = AddMeshCollider(*child, mesh);
    ASSERT_NE(collider->GetShape(), nullptr);
    const NxTriangleMesh* cooked = collider->GetShape()->getTriangleMesh();
    physicskit::StartRecording();
    // Both parents are unscaled, so the child's overall scale is the same after the move and the
    // cooked points remain valid.
    child->GetTransformPtr()->SetParent(second->GetTransformPtr());
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetRigidbody(), body);
    EXPECT_EQ(collider->GetShape()->getTriangleMesh(), cooked);
    EXPECT_EQ(Cookings(), 0);

    // A mesh with vertices but no triangles: no shape, nothing said, tried again on each change.
    LogCapture log;
    Mesh* bare = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {});
    GameObject* other = NewObject("other", Vector3f(0, 0, 0));
    MeshCollider* waiting = AddMeshCollider(*other, bare);
    EXPECT_EQ(waiting->GetShape(), nullptr);
    EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
    const uint32_t triangle[] = {0, 1, 2};
    bare->SetSubMeshCount(1, false);
    bare->SetIndices(triangle, 3, 0, kPrimitiveTriangles);
    // The mesh has its triangle by now, and the move is the change that prompts the next attempt.
    // For a collider that already has a shape, a move would only re-pose it.
    other->GetTransformPtr()->SetPosition(Vector3f(0, 0, 1));
    EXPECT_NE(waiting->GetShape(), nullptr);
}

TEST_F(MeshCookingTest, RaysHitCookedMeshesExactly)
{
    Mesh* mesh = Floor(2);
    GameObject* go = NewObject("floor", Vector3f(0, -1, 0));
    AddMeshCollider(*go, mesh);
    struct Case
    {
        Vector3f origin, direction;
        bool hits;
        Vector3f point;
    };
    // The floor reaches from -2 to 2 and lies at y = -1, so every hit has that height. The last
    // ray passes at x = 2.5, beyond the edge, and its point is never read.
    const Case cases[] = {
        {{0.3f, 5, 0.7f}, {0, -1, 0}, true, {0.3f, -1, 0.7f}},
        {{-1.25f, 1, 1.5f}, {0, -1, 0}, true, {-1.25f, -1, 1.5f}},
        {{1.5f, -3, -0.5f}, {0, 1, 0}, true, {1.5f, -1, -0.5f}}, // from below: either side
        {{2.5f, 5, 0}, {0, -1, 0}, false, {}},
    };
    for (const Case& c : cases)
    {
        RaycastHit hit;
        const bool found = m_Manager->Raycast(Ray(c.origin, c.direction), 100.0f, hit, -1);
        ASSERT_EQ(found, c.hits);
        if (!found)
            continue;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-6f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-6f);
        EXPECT_NEAR(hit.point.z, c.point.z, 1e-6f);
        // The normal faces against the ray: +1 for a ray going down and -1 for the one coming from
        // below.
        EXPECT_NEAR(hit.normal.y, -c.direction.y, 1e-6f);
        // The face and the barycentric place rebuild the point.
        const NxTriangleMesh* cooked =
            mesh->GetSharedNxMesh() ? static_cast<NxTriangleMesh*>(mesh->GetSharedNxMesh()) : nullptr;
        // The collider is unscaled, so it uses the mesh's shared kit mesh and faceID counts the
        // triangles of that same object.
        ASSERT_NE(cooked, nullptr);
        // Checked before faceID is used to index the triangle array, where a bad value would read
        // past its end.
        ASSERT_LT(hit.faceID, cooked->getNbTriangles());
        const uint32_t* tri = cooked->getTriangles() + hit.faceID * 3;
        const float* p = cooked->getPoints();
        // u and v weigh the triangle's second and third vertex, and the first gets the rest. For
        // the ray at (0.3, 0.7) on triangle 0, 1, 2 they are 0.1 and 0.575, which leaves 0.325,
        // and x becomes -0.65 - 0.2 + 1.15 = 0.3.
        const float u = hit.uv[0], v = hit.uv[1];
        for (int axis = 0; axis < 3; ++axis)
        {
            const float local =
                (1 - u - v) * p[tri[0] * 3 + axis] + u * p[tri[1] * 3 + axis] + v * p[tri[2] * 3 + axis];
            // The object is only moved down by 1, with no rotation or scale, so adding -1 on the y
            // axis takes the point to world space.
            const float world = local + (axis == 1 ? -1.0f : 0.0f);
            EXPECT_NEAR(world, (&hit.point.x)[axis], 1e-5f);
        }
    }
}

TEST_F(MeshCookingTest, ConvexCollidersUseTheHullsFacePlanes)
{
    // A unit cube's corners and one point inside.
    std::vector<Vector3f> points;
    // The low three bits of i choose the sign of x, y and z, so i = 5 gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        points.push_back(Vector3f(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    points.push_back(Vector3f(0.1f, 0, 0));
    // The four triangles use all nine points but do not close the cube, and none of them lies in
    // the face at x = 0.5. A hit on that face can only come from the hull.
    Mesh* cube = NewMesh(points, {{kPrimitiveTriangles, {0, 1, 2, 4, 5, 6, 0, 4, 8, 3, 7, 8}}});
    GameObject* go = NewObject("hull", Vector3f(0, 0, 0));
    auto* collider = static_cast<MeshCollider*>(AddComponent(*go, ClassID(MeshCollider)));
    // Convex is set before the mesh, so the first shape built is already a hull.
    collider->SetConvex(true);
    collider->SetSharedMesh(PPtr<Mesh>(cube));
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getType(), kNxShapeConvex);
    EXPECT_EQ(collider->GetShape()->getConvexMesh()->getNbVertices(), 8u) << "the inner point is not on the hull";
    RaycastHit hit;
    ASSERT_TRUE(m_Manager->Raycast(Ray(Vector3f(3, 0.2f, 0.1f), Vector3f(-1, 0, 0)), 10.0f, hit, -1));
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-6f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-6f);
    // From x = 3 to the face at x = 0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-6f);
}

TEST_F(MeshCookingTest, ASphereComesToRestOnAMeshCollider)
{
    AddMeshCollider(*NewObject("floor", Vector3f(0, 0, 0)), Floor(5));
    // Starts beside the diagonal where the floor's two triangles meet, so its centre comes down
    // over a single triangle.
    GameObject* ball = NewObject("ball", Vector3f(0.5f, 2, 0.25f));
    static_cast<SphereCollider*>(AddComponent(*ball, ClassID(SphereCollider)))->SetRadius(0.5f);
    AddBody(*ball);
    StartClock();
    // 150 steps leave time to fall and settle; with a step of 0.02 that is 3 seconds.
    for (int i = 0; i < 150; ++i)
        Frame(kFixedStep);
    // The floor is at y = 0, so a resting ball has its centre one radius above it. An unchanged x
    // shows that it did not drift sideways.
    EXPECT_NEAR(ball->GetTransformPtr()->GetPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->GetTransformPtr()->GetPosition().x, 0.5f, 0.02f);
}
} // namespace

namespace
{
TEST_F(MeshCookingTest, HeightFieldsAreMadeReloadedAndReleasedThroughTheModule)
{
    IPhysics* physics = GetIPhysics();
    // Two rows of three samples, stored row by row: row 1, column 2 is sample 1 * 3 + 2 = 5. The
    // second array is the reverse, so every height changes on reload.
    const uint32_t samples[6] = {0, 1, 2, 3, 4, 5};
    const uint32_t other[6] = {5, 4, 3, 2, 1, 0};
    NxHeightFieldDesc none;
    EXPECT_EQ(physics->CreateNxHeightField(none), nullptr) << "no samples, no field";
    NxHeightFieldDesc desc;
    desc.nbRows = 2;
    desc.nbColumns = 3;
    desc.samples = samples;
    NxHeightField* field = physics->CreateNxHeightField(desc);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(GetDynamicsSDK()->getNbHeightFields(), 1);
    EXPECT_EQ(field->getHeight(1, 2), 5.0f);
    EXPECT_EQ(field->getHeight(2, 0), 0.0f) << "outside the grid";
    // A copy of the first descriptor, so the grid size matches and only the samples differ.
    NxHeightFieldDesc reload = desc;
    reload.samples = other;
    EXPECT_TRUE(field->loadFromDesc(reload));
    EXPECT_EQ(field->getHeight(1, 2), 0.0f);
    reload.nbColumns = 2;
    EXPECT_FALSE(field->loadFromDesc(reload)) << "another size is refused";
    // The refused load leaves the field as it was, still answering from the samples accepted
    // before.
    EXPECT_EQ(field->getHeight(0, 0), 5.0f);
    physics->ReleaseHeightField(*field);
    EXPECT_EQ(GetDynamicsSDK()->getNbHeightFields(), 0);
}
} // namespace
