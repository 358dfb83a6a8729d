// The interactive cloth: how it prepares its simulation mesh (welding, the separate render set
// for seams whose duplicates differ, room for tearing, normals through the weld), what its
// setters log, keep and pass to the kit, the shared random acceleration, pausing by the disabled
// state and the suspensions, and taking over torn vertices for the renderer.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/Rand.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"

// Stands in for a kit step that tore the cloth: the kit's vertex and index counts.
void TornStep(InteractiveCloth& cloth, uint32_t vertices, uint32_t indices);

namespace
{
// What a grid mesh carries.
struct GridSpec
{
    // Vertices along one side. It must be at least 2, because the uvs divide by n - 1. The default
    // gives 16 vertices and 3 x 3 cells of two triangles, which makes 54 indices; many expected
    // numbers below come from these.
    int n = 4;
    float spacing = 0.1f;
    bool normals = true;
    bool uvs = true;
    bool colors = false;
    // Duplicates of the first row's vertices after the grid's own, used by the last row's
    // triangles' neighbours as a seam does; their uv differs by `seamUvShift` from the original.
    bool seam = false;
    float seamUvShift = 0.5f;
};

// Runs each test with a recording graphics device and a recording kit, so that uploads, draws and
// kit calls can be counted. The helpers build grid meshes and attach cloths to objects, and the
// renderer and skinned cloth fixtures build on them.
class ClothTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        m_Device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(m_Device.get());
        physicskit::StartRecording();
    }
    void TearDown() override
    {
        physicskit::StopRecording();
        // The base teardown comes first, while the meshes and the device still exist. The meshes
        // follow and the device goes last, so that nothing outlives what it may still use.
        PhysicsTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            if (Object::IDToPointer(mesh->GetInstanceID()) != nullptr)
                DestroySingleObject(mesh);
        m_Meshes.clear();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // An n x n grid in the xz plane, normals up (or a tilted normal per vertex index when
    // asked), uv = grid position.
    Mesh* Grid(const GridSpec& spec)
    {
        std::vector<Vector3f> points;
        std::vector<Vector3f> normals;
        std::vector<Vector2f> uvs;
        std::vector<ColorRGBA32> colors;
        const int n = spec.n;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
            {
                points.emplace_back(x * spec.spacing, 0.0f, z * spec.spacing);
                normals.emplace_back(0.0f, 1.0f, 0.0f);
                uvs.emplace_back(float(x) / (n - 1), float(z) / (n - 1));
                colors.emplace_back(10, 20, 30, 255);
            }
        std::vector<uint32_t> indices;
        // Vertices lie row by row: in a 4 x 4 grid, column 1 of row 1 is vertex 5.
        auto at = [n](int x, int z) { return static_cast<uint32_t>(z * n + x); };
        // Maps a column of the first row to the vertex that the first row of triangles uses.
        // Without a seam that is the grid's own vertex; with one it is the appended duplicate, 16
        // to 19 for n = 4, and no triangle then names the originals.
        std::vector<uint32_t> duplicate(n);
        for (int x = 0; x < n; ++x)
        {
            duplicate[x] = at(x, 0);
            if (spec.seam)
            {
                // Taken before the push, so it is the index the new point is about to get. The
                // four arrays grow together and must stay the same length.
                duplicate[x] = static_cast<uint32_t>(points.size());
                points.push_back(points[at(x, 0)]);
                normals.emplace_back(1.0f, 0.0f, 0.0f); // the later duplicate's normal wins
                uvs.emplace_back(uvs[at(x, 0)].x + spec.seamUvShift, uvs[at(x, 0)].y);
                colors.push_back(colors[at(x, 0)]);
            }
        }
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                // The first row of triangles uses the duplicates.
                const uint32_t a = z == 0 ? duplicate[x] : at(x, z), b = z == 0 ? duplicate[x + 1] : at(x + 1, z);
                // Two triangles per cell, wound so that the cross product of their edges points
                // up, in line with the stored normals.
                indices.insert(indices.end(), {a, at(x, z + 1), b, b, at(x, z + 1), at(x + 1, z + 1)});
            }
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Listed so that TearDown can destroy it, since a mesh belongs to no game object.
        m_Meshes.push_back(mesh);
        mesh->SetVertices(points.data(), static_cast<uint32_t>(points.size()));
        if (spec.normals)
            mesh->SetNormals(normals.data(), static_cast<uint32_t>(normals.size()));
        if (spec.uvs)
            mesh->SetUv(0, uvs.data(), static_cast<uint32_t>(uvs.size()));
        if (spec.colors)
            mesh->SetColors(colors.data(), static_cast<uint32_t>(colors.size()));
        mesh->SetSubMeshCount(1, false);
        mesh->SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles);
        return mesh;
    }

    // A cloth as loading makes it: fields set first, then attached and awoken.
    InteractiveCloth* AddCloth(GameObject& go, Mesh* mesh, void (*configure)(InteractiveCloth&) = nullptr)
    {
        auto* cloth = Produce<InteractiveCloth>();
        // The mesh and the settings have to be in place before the component is attached, because
        // attaching builds the kit cloth from them. `configure` is a plain function pointer, so
        // the lambdas given to it cannot capture and tests hand values over through statics.
        cloth->SetMesh(PPtr<Mesh>(mesh));
        if (configure != nullptr)
            configure(*cloth);
        go.AddComponentInternal(cloth); // which awakes it
        return cloth;
    }

    // The values of the last recorded call of the operation; empty when there was none.
    static std::vector<float> LastCall(const char* op)
    {
        const std::vector<physicskit::Call>& calls = physicskit::RecordedCalls();
        // Searched from the newest call backwards. The values are copied out, so the result stays
        // valid when the recording is cleared.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (std::string(it->op) == op)
                return std::vector<float>(it->values, it->values + it->count);
        return {};
    }

    std::unique_ptr<RecordingGfxDevice> m_Device;
    std::vector<Mesh*> m_Meshes;
};

// Vertices at the same position always become one particle here, so 20 mesh vertices give 16
// simulated ones. What differs is whether the renderer can use those 16 directly or needs the 20
// originals to keep both uvs of a seam.
TEST_F(ClothTest, SeamDuplicatesKeepASeparateRenderSetOnlyWhenTheirAttributesDiffer)
{
    struct Case
    {
        const char* name;
        GridSpec spec;
        bool separate;
    };
    GridSpec differs;
    differs.seam = true;
    GridSpec equal = differs;
    equal.seamUvShift = 0.0f;
    // Grid copies a duplicate's colour from its original, so colours add no difference and the
    // weld still needs no second set.
    GridSpec equalColoured = equal;
    equalColoured.colors = true;
    const Case cases[] = {
        {"duplicates with other uv", differs, true},
        {"duplicates with equal uv", equal, false},
        {"duplicates with equal uv and colours", equalColoured, false},
    };
    for (const Case& c : cases)
    {
        GameObject* go = NewObject(c.name, Vector3f(0, 0, 0));
        InteractiveCloth* cloth = AddCloth(*go, Grid(c.spec));
        ASSERT_NE(cloth->GetKitCloth(), nullptr) << c.name;
        EXPECT_EQ(cloth->GetSimulationVertexCount(), 16u) << c.name << ": duplicates weld";
        EXPECT_EQ(cloth->HasSeparateRenderSet(), c.separate) << c.name;
        if (c.separate)
        {
            // The map has one entry for each mesh vertex, 16 of the grid and 4 duplicates.
            EXPECT_EQ(cloth->GetWeldMap().size(), 20u) << c.name;
            EXPECT_EQ(cloth->GetRenderVertexCount(), 20u) << c.name;
            // Welding renames vertices but drops no triangle in this mesh, so both index lists
            // have the same length.
            EXPECT_EQ(cloth->GetRenderIndices().size(), cloth->GetSimulationIndexCount()) << c.name;
            EXPECT_EQ(cloth->GetUVs().size(), 20u) << c.name;
        }
        else
        {
            EXPECT_TRUE(cloth->GetWeldMap().empty()) << c.name;
            EXPECT_EQ(cloth->GetRenderVertexCount(), 16u) << c.name;
            // Compares addresses: without a separate set, the render positions are the
            // simulation's array itself and not a copy.
            EXPECT_EQ(&cloth->GetRenderPositions(), &cloth->GetSimulationPositions()) << c.name;
        }
    }
}

TEST_F(ClothTest, NormalsComeThroughTheWeldAndAMeshWithoutThemWarns)
{
    GridSpec seam;
    seam.seam = true;
    GameObject* go = NewObject("seam", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(seam));
    // The first row's duplicates come later in the mesh and carry (1, 0, 0).
    EXPECT_EQ(cloth->GetSimulationNormals()[0], Vector3f(1.0f, 0.0f, 0.0f));
    // Vertex 5 is in the second row and has no duplicate, so it keeps the upward normal.
    EXPECT_EQ(cloth->GetSimulationNormals()[5], Vector3f(0.0f, 1.0f, 0.0f));

    // Opened after the first cloth is built, so that the count covers the mesh without normals
    // alone.
    LogCapture log;
    GridSpec bare;
    bare.normals = false;
    GameObject* other = NewObject("bare", Vector3f(0, 0, 0));
    InteractiveCloth* plain = AddCloth(*other, Grid(bare));
    EXPECT_EQ(LogCapture::Count("Cloth simulation requires normals!"), 1);
    ASSERT_NE(plain->GetKitCloth(), nullptr) << "it still simulates";
    // The normals array still has an entry for each particle; without a source the entries are
    // zero.
    for (uint32_t i = 0; i < plain->GetSimulationVertexCount(); ++i)
        EXPECT_EQ(plain->GetSimulationNormals()[i], Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(ClothTest, TearableClothHasRoomForTwiceItsVerticesAndIndices)
{
    struct Case
    {
        float tearFactor;
        size_t vertexCapacity, indexCapacity, parents;
    };
    // The grid's 16 vertices and 54 indices double to 32 and 108 when the cloth can tear. The
    // parent list then has one entry for each vertex there is room for, and stays empty otherwise.
    const Case cases[] = {{0.0f, 16, 54, 0}, {0.5f, 32, 108, 32}};
    for (const Case& c : cases)
    {
        GameObject* go = NewObject("cloth", Vector3f(0, 0, 0));
        static float factor;
        // Assigned apart from the declaration, because the initialiser of a static would run in
        // the first round only.
        factor = c.tearFactor;
        InteractiveCloth* cloth =
            AddCloth(*go, Grid(GridSpec()), [](InteractiveCloth& cl) { cl.SetTearFactor(factor); });
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        // The array sizes are the room the kit may write to, not the number of vertices in use.
        EXPECT_EQ(cloth->GetSimulationPositions().size(), c.vertexCapacity) << c.tearFactor;
        EXPECT_EQ(cloth->GetSimulationNormals().size(), c.vertexCapacity) << c.tearFactor;
        EXPECT_EQ(cloth->GetSimulationIndices().size(), c.indexCapacity) << c.tearFactor;
        EXPECT_EQ(cloth->GetParentIndices().size(), c.parents) << c.tearFactor;
        EXPECT_EQ(cloth->GetUVs().size(), c.vertexCapacity) << c.tearFactor;
        DestroyObjectHighLevel(go);
    }
}

TEST_F(ClothTest, PositionsAreInWorldSpace)
{
    GameObject* go = NewObject("moved", Vector3f(1.0f, 2.0f, 3.0f));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    // The mesh's first point is its origin, so in world space it lies at the object's position.
    EXPECT_EQ(cloth->GetSimulationPositions()[0], Vector3f(1.0f, 2.0f, 3.0f));
    // One recorded value shows that the kit was asked to create the cloth; LastCall gives an empty
    // list when the call is absent.
    EXPECT_EQ(LastCall("NxScene::createCloth").size(), 1u);
}

TEST_F(ClothTest, SettersLogReplaceAndReachTheKit)
{
    // One setter call and what must follow from it: the value the component keeps, the message it
    // logs, and the kit call that carries the value on.
    struct Case
    {
        const char* name;
        void (*set)(InteractiveCloth&);
        float (*get)(const InteractiveCloth&);
        const char* message; // none: no message
        float stored;
        const char* kitOp; // none: no kit call expected
        float kitValue;
    };
    // A value outside the range is logged and the nearest bound is kept: 1.5 becomes 1 and -1
    // becomes 0. The attachment tear factor is kept as given but reaches the kit plus 1, so 0.5
    // arrives as 1.5.
    const Case cases[] = {
        {"bending 1.5", [](InteractiveCloth& c) { c.SetBendingStiffness(1.5f); },
         [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, "value must be smaller than or equal to 1",
         1.0f, "NxCloth::setBendingStiffness", 1.0f},
        {"bending -1", [](InteractiveCloth& c) { c.SetBendingStiffness(-1.0f); },
         [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, "value must be greater than or equal to 0",
         0.0f, nullptr, 0.0f},
        {"thickness 0", [](InteractiveCloth& c) { c.SetThickness(0.0f); },
         [](const InteractiveCloth& c) { return c.GetThickness(); }, "value must be greater than 0", 0.0f,
         "NxCloth::setThickness", 0.0f},
        {"stretching 2", [](InteractiveCloth& c) { c.SetStretchingStiffness(2.0f); },
         [](const InteractiveCloth& c) { return c.GetStretchingStiffness(); },
         "value must be smaller than or equal to 1", 1.0f, "NxCloth::setStretchingStiffness", 1.0f},
        {"damping 0.3", [](InteractiveCloth& c) { c.SetDamping(0.3f); },
         [](const InteractiveCloth& c) { return c.GetDamping(); }, nullptr, 0.3f, "NxCloth::setDampingCoefficient",
         0.3f},
        {"friction -0.5", [](InteractiveCloth& c) { c.SetFriction(-0.5f); },
         [](const InteractiveCloth& c) { return c.GetFriction(); }, "value must be greater than or equal to 0", 0.0f,
         "NxCloth::setFriction", 0.0f},
        {"attachment tear factor 0.5", [](InteractiveCloth& c) { c.SetAttachmentTearFactor(0.5f); },
         [](const InteractiveCloth& c) { return c.GetAttachmentTearFactor(); }, nullptr, 0.5f,
         "NxCloth::setAttachmentTearFactor", 1.5f},
        {"attachment response 3", [](InteractiveCloth& c) { c.SetAttachmentResponse(3.0f); },
         [](const InteractiveCloth& c) { return c.GetAttachmentResponse(); },
         "value must be smaller than or equal to 1", 1.0f, "NxCloth::setAttachmentResponseCoefficient", 1.0f},
        {"collision response 0.7", [](InteractiveCloth& c) { c.SetCollisionResponse(0.7f); },
         [](const InteractiveCloth& c) { return c.GetCollisionResponse(); }, nullptr, 0.7f,
         "NxCloth::setCollisionResponseCoefficient", 0.7f},
    };
    for (const Case& c : cases)
    {
        GameObject* go = NewObject(c.name, Vector3f(0, 0, 0));
        InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        // Building the cloth makes kit calls of its own. Clearing them here leaves those of the
        // setter alone to be checked.
        physicskit::ClearRecording();
        LogCapture log;
        c.set(*cloth);
        EXPECT_EQ(c.get(*cloth), c.stored) << c.name;
        if (c.message != nullptr)
            EXPECT_EQ(LogCapture::Count(c.message), 1) << c.name << "\n" << LogCapture::All();
        else
            EXPECT_EQ(LogCapture::Size(), 0u) << c.name << "\n" << LogCapture::All();
        if (c.kitOp != nullptr)
        {
            const std::vector<float> call = LastCall(c.kitOp);
            // This has to stop the test when the call is missing, because the next line reads the
            // first value.
            ASSERT_EQ(call.size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(call[0], c.kitValue) << c.name;
        }
        EXPECT_EQ(physicskit::CountCalls("NxScene::createCloth"), 0) << c.name << ": no rebuild";
        DestroyObjectHighLevel(go);
    }
}

TEST_F(ClothTest, FlagsFollowTheSetters)
{
    GameObject* go = NewObject("flags", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    // The pointer is held through the whole test, which works as long as none of the setters used
    // here rebuilds the kit cloth.
    NxCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getFlags(), uint32_t(kNxClfGravity)) << "the defaults: gravity only";
    EXPECT_FLOAT_EQ(kit->getThickness(), 0.2f);
    EXPECT_FLOAT_EQ(kit->getAttachmentTearFactor(), 1.5f) << "the attachment tear factor reaches the kit plus 1";
    cloth->SetBendingStiffness(0.5f);
    cloth->SetDamping(0.2f);
    cloth->SetUseGravity(false);
    cloth->SetSelfCollision(true);
    cloth->SetPressure(2.0f);
    // Gravity has dropped out, and each of the other settings switched its own flag on.
    EXPECT_EQ(kit->getFlags(), uint32_t(kNxClfBending | kNxClfDamping | kNxClfSelfCollision | kNxClfPressure));
    EXPECT_FLOAT_EQ(kit->getPressure(), 2.0f);
    // Zero takes the flag away again, so bending and pressure are off and damping and self
    // collision remain.
    cloth->SetBendingStiffness(0.0f);
    cloth->SetPressure(0.0f);
    EXPECT_EQ(kit->getFlags(), uint32_t(kNxClfDamping | kNxClfSelfCollision));
}

TEST_F(ClothTest, DensityAndTearingRebuildTheKitClothFrictionDoesNot)
{
    GameObject* go = NewObject("rebuild", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // The count of created cloths starts from zero here and then only grows, so the later
    // expectations are totals: 1 after the density, 2 after tearing is turned on.
    physicskit::ClearRecording();
    cloth->SetFriction(0.9f);
    EXPECT_EQ(physicskit::CountCalls("NxScene::createCloth"), 0);
    cloth->SetDensity(2.0f);
    EXPECT_EQ(physicskit::CountCalls("NxScene::createCloth"), 1);
    // The kit cloth is fetched anew after each change, because a rebuild releases the one that an
    // earlier pointer named.
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getDensity(), 2.0f);
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getFriction(), 0.9f) << "the rebuilt cloth keeps the friction";
    // Going from no tearing to tearing needs the larger arrays, hence the rebuild. Going from one
    // factor to another keeps them, so the existing cloth takes the value, again plus 1: 0.8
    // becomes 1.8.
    cloth->SetTearFactor(0.5f);
    EXPECT_EQ(physicskit::CountCalls("NxScene::createCloth"), 2) << "turning tearing on rebuilds";
    EXPECT_TRUE(cloth->GetKitCloth()->getFlags() & kNxClfTearable);
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getTearFactor(), 1.5f);
    cloth->SetTearFactor(0.8f);
    EXPECT_EQ(physicskit::CountCalls("NxScene::createCloth"), 2) << "a new factor on a tearable cloth is set";
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getTearFactor(), 1.8f);
    EXPECT_EQ(GetDynamicsScene()->getNbCloths(), 1) << "each rebuild releases the old cloth";
    EXPECT_EQ(GetDynamicsSDK()->getNbClothMeshes(), 1) << "and its cloth mesh";
}

TEST_F(ClothTest, RandomAccelerationVariesWithinItsRangeAndRepeatsAfterALevelLoad)
{
    GameObject* go = NewObject("wind", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    cloth->SetExternalAcceleration(Vector3f(0.0f, 0.0f, 1.0f));
    cloth->SetRandomAcceleration(Vector3f(0.0f, 2.0f, 0.0f));
    // Each run starts by resetting the shared generator, as a level load does, and then collects
    // the y part of twenty fixed updates. Two runs must therefore give the same list.
    auto run = [&] {
        GlobalCallbacks::Get().resetRandomAfterLevelLoad.Invoke();
        std::vector<float> ys;
        for (int i = 0; i < 20; ++i)
        {
            cloth->FixedUpdate();
            const NxVec3 a = cloth->GetKitCloth()->getExternalAcceleration();
            // The random range is zero in x and z, so these axes show the external acceleration
            // unchanged.
            EXPECT_EQ(a.x, 0.0f);
            EXPECT_EQ(a.z, 1.0f);
            // The range is open below and closed above. With u from 0 up to but not including 1, 2
            // x (1 - 2u) can reach 2 but never -2.
            EXPECT_GT(a.y, -2.0f);
            EXPECT_LE(a.y, 2.0f);
            ys.push_back(a.y);
        }
        return ys;
    };
    const std::vector<float> first = run();
    // Different smallest and largest values show that a new acceleration is drawn as the updates
    // go on.
    EXPECT_NE(*std::min_element(first.begin(), first.end()), *std::max_element(first.begin(), first.end()));
    EXPECT_EQ(run(), first);
    // The first draw after a reset is the generator's seed-1 word.
    Rand seeded(1);
    // A draw is spent on x although its range is zero, so the value for y is the second one.
    seeded.Get(); // x is drawn first
    // The low 23 bits divided by 2 to the power of 23 give a value from 0 up to but not including
    // 1.
    const float u = float(seeded.Get() & 0x7FFFFFu) * (1.0f / 8388608.0f);
    EXPECT_FLOAT_EQ(first[0], 2.0f * (1.0f - 2.0f * u));
}

TEST_F(ClothTest, DisablingPausesAndEnablingWakesWithTheKitCounter)
{
    GameObject* go = NewObject("pause", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    NxCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    cloth->SetEnabled(false);
    EXPECT_TRUE(kit->isSleeping());
    EXPECT_TRUE(cloth->IsPaused());
    // Sleep alone is not the whole pause: the cloth is also made static and taken out of
    // collision, and enabling has to undo all three.
    EXPECT_TRUE(kit->getFlags() & kNxClfStatic);
    EXPECT_TRUE(kit->getFlags() & kNxClfDisableCollision);
    // Cleared so that the wake found below is the one that enabling caused.
    physicskit::ClearRecording();
    cloth->SetEnabled(true);
    EXPECT_FALSE(kit->isSleeping());
    EXPECT_EQ(LastCall("NxCloth::wakeUp"), std::vector<float>{0.4f});
    EXPECT_FALSE(kit->getFlags() & kNxClfStatic);
    EXPECT_FALSE(kit->getFlags() & kNxClfDisableCollision);
}

TEST_F(ClothTest, PauseCountsTheDisabledStateAndTheSuspensions)
{
    struct Case
    {
        const char* name;
        bool loadDisabled;
        void (*steps)(InteractiveCloth&);
        bool paused;
    };
    // The disabled state and a suspension are separate reasons to pause, and the cloth runs when
    // neither is left. In the first case the reasons number 1, 2 and 1 again, so becoming visible
    // must not wake it; in the second, enabling takes the last one away.
    const Case cases[] = {
        {"disabled, then invisible, then visible", false,
         [](InteractiveCloth& c) {
             c.SetEnabled(false);
             c.SetSuspended(true);
             c.SetSuspended(false);
         },
         true},
        {"disabled, invisible, visible, enabled", false,
         [](InteractiveCloth& c) {
             c.SetEnabled(false);
             c.SetSuspended(true);
             c.SetSuspended(false);
             c.SetEnabled(true);
         },
         false},
        {"invisible while enabled", false, [](InteractiveCloth& c) { c.SetSuspended(true); }, true},
        {"loaded disabled", true, [](InteractiveCloth&) {}, true},
        {"loaded disabled, then enabled", true, [](InteractiveCloth& c) { c.SetEnabled(true); }, false},
    };
    for (const Case& c : cases)
    {
        GameObject* go = NewObject(c.name, Vector3f(0, 0, 0));
        // To load disabled, the state is set before the component is attached, so the cloth has to
        // be built and paused in one go.
        InteractiveCloth* cloth =
            c.loadDisabled ? AddCloth(*go, Grid(GridSpec()), [](InteractiveCloth& cl) { cl.SetEnabled(false); })
                           : AddCloth(*go, Grid(GridSpec()));
        // Being paused does not mean being absent: the kit cloth exists even when the component
        // was loaded disabled.
        ASSERT_NE(cloth->GetKitCloth(), nullptr) << c.name;
        c.steps(*cloth);
        EXPECT_EQ(cloth->GetKitCloth()->isSleeping(), c.paused) << c.name;
        EXPECT_EQ(cloth->GetPauseCount() != 0, c.paused) << c.name;
        DestroyObjectHighLevel(go);
    }
}

TEST_F(ClothTest, AttachmentsFastenToColliderShapes)
{
    GameObject* boxObject = NewObject("box", Vector3f(0.0f, 0.0f, 0.0f));
    auto* box = static_cast<BoxCollider*>(AddComponent(*boxObject, ClassID(BoxCollider)));
    // Half of 0.05 plus the thickness 0.2 reaches 0.225 from the origin. The grid's columns and
    // rows at 0, 0.1 and 0.2 lie within that and those at 0.3 do not, which gives the nine
    // particles below.
    box->SetSize(Vector3f(0.05f, 0.05f, 0.05f));
    GameObject* go = NewObject("hanging", Vector3f(0, 0, 0));
    static Collider* attached;
    // The collider is made first and passed through a static, since the attachment is filled in
    // before the cloth awakes and is fastened when it does.
    attached = box;
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()), [](InteractiveCloth& cl) {
        ClothAttachment attachment;
        attachment.m_Collider = PPtr<Collider>(attached);
        attachment.m_Tearable = true;
        cl.GetAttachedColliders().push_back(attachment);
        // A reference to nothing is passed over.
        cl.GetAttachedColliders().push_back(ClothAttachment());
    });
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // One call for two list entries: the empty one must not reach the kit.
    EXPECT_EQ(physicskit::CountCalls("NxCloth::attachToShape"), 1);
    // The single recorded value is the attachment's flags, here tearable.
    EXPECT_EQ(LastCall("NxCloth::attachToShape"), std::vector<float>{float(kNxClothAttachmentTearable)});
    // The particles within the box's bounds grown by the cloth's thickness (0.2): 3 x 3.
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachedParticles(), 9);
}

// A falling cloth lands on a box collider whose layer collides with the cloth's, and falls
// past one whose layer the collision matrix keeps apart from it.
TEST_F(ClothTest, FallingClothMeetsCollidersByTheirLayers)
{
    struct Case
    {
        const char* name;
        bool layersCollide;
    };
    for (const Case c : {Case{"colliding layers", true}, Case{"layers kept apart", false}})
    {
        std::vector<uint32_t>& matrix = m_Manager->GetLayerCollisionMatrix();
        // Sets all the bits of all 32 masks again, so that each round starts from layers that
        // collide, whatever the round before cleared.
        matrix.assign(32, ~0u);
        if (!c.layersCollide)
        {
            // The pair is cleared in the masks of both layers, which keeps the matrix symmetric.
            matrix[8] &= ~(1u << 9);
            matrix[9] &= ~(1u << 8);
        }
        // Called after the masks are edited and before the cloth and the box are made, so that
        // both are set up under the new matrix.
        m_Manager->SetupCollisionLayerMatrix();
        GameObject* floor = NewObject("floor", Vector3f(0.15f, -0.5f, 0.15f));
        floor->SetLayer(9);
        auto* box = static_cast<BoxCollider*>(AddComponent(*floor, ClassID(BoxCollider)));
        // The top of the box is at -0.5 + 0.1 = -0.4. It is centred under the grid, which spans 0
        // to 0.3 in x and z, and reaches well past its edges.
        box->SetSize(Vector3f(2.0f, 0.2f, 2.0f));
        GameObject* go = NewObject("falling", Vector3f(0, 0, 0));
        go->SetLayer(8);
        // With a thickness of 0.05, a cloth lying on the box rests at -0.35.
        InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()), [](InteractiveCloth& cl) { cl.SetThickness(0.05f); });
        ASSERT_NE(cloth->GetKitCloth(), nullptr) << c.name;
        EXPECT_EQ(cloth->GetKitCloth()->getCollisionGroup(), 8u) << c.name;
        StartClock();
        for (int i = 0; i < 50; ++i)
            Frame(kFixedStep);
        // Vertex 5 is an inner one, in the second row and second column, so it is not at the
        // cloth's edge.
        const float y = cloth->GetSimulationPositions()[5].y;
        if (c.layersCollide)
        {
            EXPECT_NEAR(y, -0.4f + 0.05f, 0.01f) << c.name << ": lies on the box, a thickness above it";
        }
        else
        {
            EXPECT_LT(y, -1.0f) << c.name << ": fell past the box";
        }
        // Both objects have to go before the next round, which places its own at the same spots.
        DestroyObjectHighLevel(go);
        DestroyObjectHighLevel(floor);
    }
}

TEST_F(ClothTest, CleanupReleasesTheKitClothAndItsMesh)
{
    GameObject* go = NewObject("gone", Vector3f(0, 0, 0));
    AddCloth(*go, Grid(GridSpec()));
    EXPECT_EQ(GetDynamicsScene()->getNbCloths(), 1);
    // Deactivating is enough to release the kit's objects; the component itself need not be
    // destroyed.
    go->Deactivate(kNormalDeactivate);
    EXPECT_EQ(GetDynamicsScene()->getNbCloths(), 0);
    EXPECT_EQ(GetDynamicsSDK()->getNbClothMeshes(), 0);
}

TEST_F(ClothTest, MeshesThatCannotBeUsedLeaveNoCloth)
{
    GameObject* none = NewObject("no mesh", Vector3f(0, 0, 0));
    // Without a mesh the component still attaches, but no kit cloth is made.
    EXPECT_EQ(AddCloth(*none, nullptr)->GetKitCloth(), nullptr);

    LogCapture log;
    physicskit::Faults faults;
    // Makes the kit refuse to cook the mesh, which is otherwise a good one, so the failure path
    // can be checked by itself.
    faults.failCooking = true;
    physicskit::SetFaults(faults);
    GameObject* go = NewObject("uncookable", Vector3f(0, 0, 0));
    EXPECT_EQ(AddCloth(*go, Grid(GridSpec()))->GetKitCloth(), nullptr);
    EXPECT_EQ(LogCapture::Count("Failed cooking cloth"), 1);
    // The faults belong to the kit and not to this test, so they are cleared for the tests that
    // follow.
    physicskit::SetFaults(physicskit::Faults());
}
} // namespace

namespace
{
// A channel's bit is 1 shifted by its number, the form in which the renderer reports uploaded and
// missing channels.
constexpr uint32_t kPosition = 1u << kShaderChannelVertex, kNormal = 1u << kShaderChannelNormal,
                   kColour = 1u << kShaderChannelColor, kUV = 1u << kShaderChannelTexCoord0;

// Stands for a shader that reads the channels in the mask, each bound to its default component.
ChannelAssigns Channels(uint32_t mask)
{
    ChannelAssigns channels;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (mask & (1u << c))
            channels.Bind(static_cast<ShaderChannel>(c),
                          ChannelAssigns::GetDefaultComponent(static_cast<ShaderChannel>(c)));
    return channels;
}

class ClothRendererTest : public ClothTest
{
protected:
    ClothRenderer* AddRenderer(GameObject& go)
    {
        auto* renderer = Produce<ClothRenderer>();
        go.AddComponentInternal(renderer);
        return renderer;
    }
    // The vertex at `index` of the uploaded buffer, as floats from the channel's offset.
    const float* Uploaded(ClothRenderer& renderer, uint32_t index, uint32_t offset)
    {
        auto* vbo = static_cast<BufferedVBO*>(renderer.GetVBO());
        // The stride depends on the channels that were uploaded, so it is read from the stream.
        // With a stride of 28, the colour of vertex 5 starts at byte 5 x 28 + 24 = 164.
        return reinterpret_cast<const float*>(vbo->GetStreamBuffer(0) + index * vbo->GetStream(0).stride + offset);
    }
    int VertexUploads() const { return m_Device->CountCalls("UpdateVertexData"); }
};

TEST_F(ClothRendererTest, MissingUvIsReportedWhilePositionsNormalsAndWhiteColoursUpload)
{
    GridSpec bare;
    bare.uvs = false;
    GameObject* go = NewObject("bare", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(bare));
    ClothRenderer* renderer = AddRenderer(*go);
    ASSERT_NE(renderer->GetVBO(), nullptr);
    const ChannelAssigns channels = Channels(kPosition | kNormal | kColour | kUV);
    renderer->Render(0, channels);
    // The mesh has neither uvs nor colours, but the two are treated differently: missing uvs are
    // reported, while colours are filled with white and count as uploaded.
    EXPECT_EQ(renderer->GetMissingChannels(), kUV);
    EXPECT_EQ(renderer->GetUploadedChannels(), kPosition | kNormal | kColour);
    // Twelve bytes of position, twelve of normal and four of colour.
    EXPECT_EQ(renderer->GetVBO()->GetStream(0).stride, 28);
    const float* first = Uploaded(*renderer, 5, 0);
    EXPECT_EQ(Vector3f(first[0], first[1], first[2]), cloth->GetSimulationPositions()[5]);
    const auto* colour = reinterpret_cast<const uint8_t*>(Uploaded(*renderer, 5, 24));
    // The AND of the four bytes is 255 only when each of them is 255.
    EXPECT_EQ(colour[0] & colour[1] & colour[2] & colour[3], 255) << "opaque white";
    ASSERT_FALSE(m_Device->GetDraws().empty());
    EXPECT_EQ(m_Device->GetDraws().back().indexCount, cloth->GetSimulationIndexCount());
    EXPECT_EQ(m_Device->GetDraws().back().vertexCount, 16u);
}

TEST_F(ClothRendererTest, RefillsOnlyForANewStepOrNewChannels)
{
    GameObject* go = NewObject("steady", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    ClothRenderer* renderer = AddRenderer(*go);
    const ChannelAssigns plain = Channels(kPosition | kNormal);
    renderer->Render(0, plain);
    const int afterFirst = VertexUploads();
    EXPECT_EQ(afterFirst, 1);
    // The kit's vertex count also marks a step that has not been drawn yet. Rendering sets it to
    // zero, and the next step makes it nonzero again.
    EXPECT_EQ(cloth->GetKitVertexCount(), 0u) << "the step is consumed";
    renderer->Render(0, plain);
    EXPECT_EQ(VertexUploads(), afterFirst) << "same channels, no step: the buffer stands";
    // The particles have not moved, but the buffer lacks uvs, so it has to be filled again with
    // the wider layout.
    renderer->Render(0, Channels(kPosition | kNormal | kUV));
    EXPECT_EQ(VertexUploads(), afterFirst + 1) << "a channel the last upload lacked";
    StartClock();
    // With the same channels as in the last upload, the step alone is the reason for the third
    // fill.
    Frame(kFixedStep);
    ASSERT_NE(cloth->GetKitVertexCount(), 0u) << "the kit stepped";
    renderer->Render(0, Channels(kPosition | kNormal | kUV));
    EXPECT_EQ(VertexUploads(), afterFirst + 2) << "a new step";
    // The grid starts at y = 0, so a negative height can only come from the step.
    const float* p = Uploaded(*renderer, 0, 0);
    EXPECT_LT(p[1], 0.0f) << "the cloth falls under gravity and the buffer shows it";
}

TEST_F(ClothRendererTest, TornVerticesCarryTheirParentsUv)
{
    GameObject* go = NewObject("torn", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()), [](InteractiveCloth& c) { c.SetTearFactor(0.5f); });
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // What the kit writes when it tears vertex 5 into a new vertex 16 and adds a triangle.
    auto& parents = const_cast<dynamic_array<uint16_t>&>(cloth->GetParentIndices());
    // The accessor is const because the kit is the writer of these arrays, and the test writes in
    // its place. Entry 16 exists because a tearable cloth has room for 32 vertices.
    parents[16] = 5;
    auto& indices = const_cast<dynamic_array<uint16_t>&>(cloth->GetSimulationIndices());
    const uint32_t oldIndices = cloth->GetSimulationIndexCount();
    // Entries 54 to 56 lie behind the used indices but within the room for 108. The new triangle
    // joins vertices 16, 6 and 9.
    indices[oldIndices] = 16;
    indices[oldIndices + 1] = 6;
    indices[oldIndices + 2] = 9;
    // Reports the step with 17 vertices and 57 indices. The renderer learns of the tear from these
    // counts, so they are written after the arrays.
    TornStep(*cloth, 17, oldIndices + 3);
    ClothRenderer* renderer = AddRenderer(*go);
    renderer->Render(0, Channels(kPosition | kNormal | kUV));
    EXPECT_EQ(cloth->GetRenderVertexCount(), 17u);
    EXPECT_EQ(cloth->GetUVs()[16], cloth->GetUVs()[5]);
    // The uv follows position and normal, at byte 24.
    const float* uv = Uploaded(*renderer, 16, 24);
    EXPECT_EQ(Vector2f(uv[0], uv[1]), cloth->GetUVs()[5]);
    EXPECT_EQ(m_Device->GetDraws().back().indexCount, oldIndices + 3) << "the kit's index count is drawn";
    EXPECT_TRUE(cloth->IsTorn());
}

TEST_F(ClothRendererTest, InvisibleClothIsSuspendedOnlyWhenAsked)
{
    struct Case
    {
        bool pauseWhenNotVisible;
        bool paused;
    };
    for (const Case c : {Case{true, true}, Case{false, false}})
    {
        GameObject* go = NewObject("seen", Vector3f(0, 0, 0));
        InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
        ClothRenderer* renderer = AddRenderer(*go);
        renderer->SetPauseWhenNotVisible(c.pauseWhenNotVisible);
        // Shown first, so that going out of sight afterwards is a real change.
        renderer->RendererBecameVisible();
        renderer->RendererBecameInvisible();
        EXPECT_EQ(cloth->GetKitCloth()->isSleeping(), c.paused) << c.pauseWhenNotVisible;
        renderer->RendererBecameVisible();
        // When the cloth was never suspended, coming back into sight must leave it running as
        // well.
        EXPECT_FALSE(cloth->GetKitCloth()->isSleeping()) << c.pauseWhenNotVisible;
        DestroyObjectHighLevel(go);
    }
    // Disabled, then unseen and seen again: still paused until enabled.
    GameObject* go = NewObject("disabled", Vector3f(0, 0, 0));
    InteractiveCloth* cloth = AddCloth(*go, Grid(GridSpec()));
    ClothRenderer* renderer = AddRenderer(*go);
    // Disabled before the renderer loses sight of it, so both reasons to pause exist at once and
    // only one goes away when it is seen again.
    cloth->SetEnabled(false);
    renderer->RendererBecameInvisible();
    renderer->RendererBecameVisible();
    EXPECT_TRUE(cloth->GetKitCloth()->isSleeping());
    cloth->SetEnabled(true);
    EXPECT_FALSE(cloth->GetKitCloth()->isSleeping());
}
} // namespace

// The test's friend: writes the counts the kit writes after a step.
class ClothKitCounts : public InteractiveCloth
{
public:
    static void Write(InteractiveCloth& cloth, uint32_t vertices, uint32_t indices)
    {
        static_cast<ClothKitCounts&>(cloth).m_NumVertices = vertices;
        static_cast<ClothKitCounts&>(cloth).m_NumIndices = indices;
    }
};
// Declared near the top so that the renderer tests can call it before the class it relies on is
// defined.
void TornStep(InteractiveCloth& cloth, uint32_t vertices, uint32_t indices)
{
    ClothKitCounts::Write(cloth, vertices, indices);
}

namespace
{
// Adds a skinned renderer and a skinned cloth on one object. The cloth takes its mesh from the
// renderer and not from a field of its own, so the order in the helper matters.
class SkinnedClothTest : public ClothTest
{
protected:
    // A skinned mesh renderer over an n x n grid and its skinned cloth, enabled as loading does.
    SkinnedCloth* AddSkinnedCloth(GameObject& go, int n = 10)
    {
        GridSpec spec;
        spec.n = n;
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(go, ClassID(SkinnedMeshRenderer)));
        // The mesh must be set before the cloth is attached, since the cloth is built from it at
        // that moment.
        renderer->SetMesh(PPtr<Mesh>(Grid(spec)));
        auto* cloth = Produce<SkinnedCloth>();
        go.AddComponentInternal(cloth);
        return cloth;
    }
    static float LastMaxDistance()
    {
        const std::vector<float> call = LastCall("NxCloth::setConstrainCoefficients");
        // A negative result stands for no recorded call, because 0 is a real distance right after
        // enabling.
        return call.empty() ? -1.0f : call[0];
    }
};

TEST_F(SkinnedClothTest, NewClothGetsOneDefaultCoefficientPerVertex)
{
    GameObject* go = NewObject("cape", Vector3f(0, 0, 0));
    SkinnedCloth* cloth = AddSkinnedCloth(*go);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // The 10 x 10 grid has no duplicates, so each of its 100 vertices gets a coefficient.
    ASSERT_EQ(cloth->GetCoefficients().size(), 100u);
    for (const ClothConstrainCoefficients& c : cloth->GetCoefficients())
    {
        EXPECT_EQ(c.maxDistance, 0.05f);
        EXPECT_EQ(c.maxDistanceBias, 0.0f);
        EXPECT_EQ(c.collisionSphereRadius, 0.5f);
        EXPECT_EQ(c.collisionSphereDistance, 0.0f);
    }
    // The link runs both ways: attaching the cloth also makes it known to the renderer beside it.
    EXPECT_EQ(go->QueryComponent<SkinnedMeshRenderer>()->GetCloth(), cloth);
    EXPECT_NE(&cloth->GetKitCloth()->getScene(), GetDynamicsScene()) << "a clothing scene of its own";
    EXPECT_TRUE(cloth->GetKitCloth()->getFlags() & kNxClfDisableCollision);
}

TEST_F(SkinnedClothTest, MaximumDistancesFadeInOverATenthOfASecond)
{
    GameObject* go = NewObject("cape", Vector3f(0, 0, 0));
    SkinnedCloth* cloth = AddSkinnedCloth(*go);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(LastMaxDistance(), 0.0f) << "pinned to the skinned pose right after enabling";
    StartClock();
    struct Step
    {
        double frame;
        float maxDistance;
    };
    // The fade weight grows by the frame time over 0.1. One frame of 0.025 gives 0.25, and 0.25 x
    // 0.05 = 0.0125. Four frames reach the full 0.05, and the fifth shows that the weight stops at
    // 1.
    for (const Step s :
         {Step{0.025, 0.0125f}, Step{0.025, 0.025f}, Step{0.025, 0.0375f}, Step{0.025, 0.05f}, Step{0.025, 0.05f}})
    {
        Frame(s.frame);
        cloth->LateUpdate();
        EXPECT_NEAR(LastMaxDistance(), s.maxDistance, 1e-6f) << cloth->GetFadeWeight();
    }
    EXPECT_EQ(cloth->GetFadeWeight(), 1.0f);
}

TEST_F(SkinnedClothTest, RootMotionAddsVelocityAndAccelerationTerms)
{
    GameObject* go = NewObject("runner", Vector3f(0, 0, 0));
    SkinnedCloth* cloth = AddSkinnedCloth(*go);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    StartClock();
    // Moves the root, lets 0.02 seconds pass and then updates, so the cloth derives its velocity
    // from the change of position over exactly that frame.
    auto accelerationAfter = [&](const Vector3f& position) {
        go->GetTransformPtr()->SetPosition(position);
        Frame(0.02);
        cloth->LateUpdate();
        const NxVec3 a = cloth->GetKitCloth()->getExternalAcceleration();
        return Vector3f(a.x, a.y, a.z);
    };
    EXPECT_EQ(accelerationAfter(Vector3f(0, 0, 0)), Vector3f(0, 0, 0)) << "a root at rest adds nothing";
    // The result is ignored: here the speed jumps from 0 to 1, so it also holds an acceleration
    // term. The next call moves by the same distance, which makes that term vanish and leaves the
    // velocity's.
    accelerationAfter(Vector3f(0.02f, 0, 0)); // starts moving at 1 m/s
    const Vector3f a = accelerationAfter(Vector3f(0.04f, 0, 0));
    // v = (last - now) / dt = (-1, 0, 0); only v |v| x 0.5 remains at a constant velocity.
    EXPECT_NEAR(a.x, -0.5f, 1e-3f);
    EXPECT_NEAR(a.y, 0.0f, 1e-6f);
    EXPECT_NEAR(a.z, 0.0f, 1e-6f);
}

TEST_F(SkinnedClothTest, ReadBackIsTurnedByTheInverseRootRotation)
{
    GameObject* go = NewObject("turned", Vector3f(0, 0, 0));
    // A 2 x 2 grid gives four vertices, as many as the skinned output below.
    SkinnedCloth* cloth = AddSkinnedCloth(*go, 2);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    go->GetTransformPtr()->SetLocalRotationSafe(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f * 0.5f));
    // Interleaved skinned output: position, normal (stride 24).
    struct Vertex
    {
        Vector3f position, normal;
    };
    std::vector<Vertex> skinned = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 1}, {0, 1, 0}}, {{2, 0, 0}, {0, 1, 0}}};
    // Positions and normals share one array, so both pointers use the size of a whole vertex as
    // their stride. Reading back writes the results into the same array.
    cloth->SetUpSkinnedBuffers(&skinned[0].position, &skinned[0].normal, nullptr, sizeof(Vertex));
    EXPECT_EQ(physicskit::CountCalls("NxCloth::setPositions"), 1) << "the first frame teleports the particles";
    cloth->ReadBackSkinnedBuffers();
    // A quarter turn about y, undone: (1, 0, 0) -> (0, 0, 1).
    EXPECT_NEAR(skinned[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(skinned[0].position.z, 1.0f, 1e-5f);
    // The same turn takes (0, 0, 1) to (-1, 0, 0). Checking a second vertex tells the inverse turn
    // from a mirrored one.
    EXPECT_NEAR(skinned[1].position.x, -1.0f, 1e-5f);
    cloth->SetUpSkinnedBuffers(&skinned[0].position, &skinned[0].normal, nullptr, sizeof(Vertex));
    EXPECT_EQ(physicskit::CountCalls("NxCloth::setPositions"), 1) << "later frames only constrain";
}

TEST_F(SkinnedClothTest, SwappingTheRenderersMeshRebuildsOnTheNextSkinnedFrame)
{
    GameObject* go = NewObject("swap", Vector3f(0, 0, 0));
    SkinnedCloth* cloth = AddSkinnedCloth(*go, 2);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    GridSpec bigger;
    bigger.n = 3;
    go->QueryComponent<SkinnedMeshRenderer>()->SetMesh(PPtr<Mesh>(Grid(bigger)));
    // Nine points, as the 3 x 3 mesh has; the buffers must match the renderer's new mesh and not
    // the one the cloth was built from.
    std::vector<Vector3f> skinned(9, Vector3f(0, 0, 0));
    physicskit::ClearRecording();
    // The swap itself does not touch the cloth. It is noticed here, and the kit cloth is rebuilt
    // before the buffers are used.
    cloth->SetUpSkinnedBuffers(skinned.data(), nullptr, nullptr, sizeof(Vector3f));
    EXPECT_EQ(physicskit::CountCalls("NxScene::createCloth"), 1);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 9u);
    // The four coefficients of the old mesh would not cover nine vertices, so the list has to
    // follow the new one.
    EXPECT_EQ(cloth->GetCoefficients().size(), 9u);
}

TEST_F(SkinnedClothTest, NewClothsFillScenesWithoutClothFirst)
{
    GameObject* first = NewObject("first", Vector3f(0, 0, 0));
    GameObject* second = NewObject("second", Vector3f(0, 0, 0));
    SkinnedCloth* a = AddSkinnedCloth(*first, 2);
    SkinnedCloth* b = AddSkinnedCloth(*second, 2);
    ASSERT_NE(a->GetKitCloth(), nullptr);
    ASSERT_NE(b->GetKitCloth(), nullptr);
    const std::vector<NxScene*>& slots = GetClothingSceneSlots();
    ASSERT_GE(slots.size(), 2u);
    // The first cloth takes the first slot. That slot then holds cloth, so the second goes to the
    // next one instead of sharing.
    EXPECT_EQ(&a->GetKitCloth()->getScene(), slots[0]);
    EXPECT_EQ(&b->GetKitCloth()->getScene(), slots[1]);
}

// Each clothing scene that holds cloth steps as a job on the scheduler's four workers; every
// cloth gets its step's results, and the scenes step again in the next frame.
TEST_F(SkinnedClothTest, ClothingScenesStepAsJobsOnTheWorkers)
{
    // The kit's recording is one list for every thread: the jobs run without it.
    physicskit::StopRecording();
    // Set before the scheduler is created, because the scheduler takes its number of workers from
    // it: one less than the processors, so 5 gives 4.
    systeminfo::SetProcessorCountOverride(5);
    CreateJobScheduler();
    ASSERT_EQ(GetJobScheduler().GetThreadCount(), 4);
    std::vector<SkinnedCloth*> cloths;
    for (const char* name : {"a", "b", "c", "d"})
        cloths.push_back(AddSkinnedCloth(*NewObject(name, Vector3f(0, 0, 0)), 6));
    std::vector<NxScene*> scenes;
    for (SkinnedCloth* cloth : cloths)
    {
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        scenes.push_back(&cloth->GetKitCloth()->getScene());
    }
    // std::unique finds only neighbours that are equal, so the scenes have to be sorted first. It
    // returns the end when there were no duplicates.
    std::sort(scenes.begin(), scenes.end());
    // With fewer than four slots some cloths have to share a scene, so the check applies only when
    // there are enough.
    if (GetClothingSceneSlots().size() >= 4)
    {
        EXPECT_EQ(std::unique(scenes.begin(), scenes.end()), scenes.end()) << "four scenes, one cloth each";
    }
    StartClock();
    PhysicsManager& manager = GetPhysicsManager();
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(0.02);
        for (SkinnedCloth* cloth : cloths)
            cloth->LateUpdate();
        for (SkinnedCloth* cloth : cloths)
            cloth->ClearKitVertexCount();
        manager.UpdateSkinnedClothes();
        // Results may be read only after this call, which waits for the jobs that the update
        // started.
        manager.FinishUpdatingSkinnedClothes();
        for (SkinnedCloth* cloth : cloths)
            EXPECT_EQ(cloth->GetKitVertexCount(), 36u) << "frame " << frame << ": the job wrote the step";
    }
    // The scheduler goes before the processor count is put back, in the reverse order of the
    // setup.
    DestroyJobScheduler();
    systeminfo::SetProcessorCountOverride(0);
}

// Once the last cloth has gone its scene slot stays, empty: a frame then opens no job group and
// wakes no worker. With every group of the scheduler held, a frame that still asked for one would
// be told that none is free.
TEST_F(SkinnedClothTest, AFrameWithoutClothOpensNoJobGroup)
{
    physicskit::StopRecording();
    systeminfo::SetProcessorCountOverride(5);
    CreateJobScheduler();
    GameObject* go = NewObject("gone", Vector3f(0, 0, 0));
    ASSERT_NE(AddSkinnedCloth(*go, 2)->GetKitCloth(), nullptr);
    go->Deactivate(kNormalDeactivate);
    // The test means something only if a slot is left behind; with no slots at all a frame would
    // have nothing to pass over.
    ASSERT_FALSE(GetClothingSceneSlots().empty());
    JobScheduler& scheduler = GetJobScheduler();
    std::vector<JobScheduler::JobGroupID> held;
    // Opens as many groups as the scheduler has and keeps them, so none is free for the frames
    // below.
    for (int i = 0; i < scheduler.GetGroupCount(); ++i)
        held.push_back(scheduler.BeginGroup(0));
    StartClock();
    PhysicsManager& manager = GetPhysicsManager();
    {
        // Covers just the two frames, so that nothing logged before or after them counts.
        LogCapture log;
        // The first frame gives the empty scene back, the second finds only empty slots.
        for (int frame = 0; frame < 2; ++frame)
        {
            Frame(0.02);
            manager.UpdateSkinnedClothes();
            manager.FinishUpdatingSkinnedClothes();
        }
        EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
    }
    // Each group that was opened is waited for, which gives it back before the scheduler is
    // destroyed.
    for (JobScheduler::JobGroupID group : held)
        scheduler.WaitForGroup(group);
    DestroyJobScheduler();
    systeminfo::SetProcessorCountOverride(0);
}

// The scenes' steps are cut into pieces that every worker and the waiting thread take from one
// queue: with 1, 2 or 4 workers, over many frames of moving roots, each cloth ends every frame
// bit for bit where the same frames on the waiting thread alone put it.
TEST_F(SkinnedClothTest, ScenesSteppedInSharedPiecesMatchTheSerialStepBitForBit)
{
    physicskit::StopRecording();
    StartClock();
    PhysicsManager& manager = GetPhysicsManager();
    const int frames = 60;
    // Runs frames without any cloth, so that state carried over from earlier work settles.
    auto idle = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            Frame(0.02);
            manager.UpdateSkinnedClothes();
            manager.FinishUpdatingSkinnedClothes();
        }
    };
    // Each run's frames: every cloth's simulated positions after each frame.
    std::vector<std::vector<Vector3f>> serial;
    float smoothed = 0.0f;
    // Zero workers has to come first: that run steps on the waiting thread alone and is the
    // reference for the others.
    for (int workers : {0, 1, 2, 4})
    {
        systeminfo::SetProcessorCountOverride(workers + 1);
        CreateJobScheduler();
        ASSERT_EQ(GetJobScheduler().GetThreadCount(), workers);
        // Empty scenes given back and the smoothed delta settled, as before the first run.
        idle(50);
        if (workers == 0)
            smoothed = manager.GetSmoothedClothDelta();
        // Compared exactly, because the delta feeds the simulation. If it differed from the first
        // run, the positions would differ too, for a reason that has nothing to do with the
        // workers.
        ASSERT_EQ(manager.GetSmoothedClothDelta(), smoothed) << workers << " workers";
        std::vector<GameObject*> objects;
        std::vector<SkinnedCloth*> cloths;
        for (const char* name : {"a", "b", "c", "d"})
        {
            objects.push_back(NewObject(name, Vector3f(0, 0, 0)));
            cloths.push_back(AddSkinnedCloth(*objects.back(), 8));
            ASSERT_NE(cloths.back()->GetKitCloth(), nullptr);
        }
        std::vector<std::vector<Vector3f>> run;
        for (int frame = 0; frame < frames; ++frame)
        {
            Frame(0.02);
            for (size_t i = 0; i < cloths.size(); ++i)
            {
                const float t = 0.02f * frame;
                // Each root follows its own path. Cloth 0 moves as sin(t) with no swing in z,
                // while cloth 3 moves as sin(4t) and swings by 0.6, so swapped results would not
                // go unseen.
                objects[i]->GetTransformPtr()->SetPosition(
                    Vector3f(std::sin(t * (i + 1)), 0.1f * t * t, std::cos(t * 3.0f) * 0.2f * i));
                cloths[i]->LateUpdate();
            }
            manager.UpdateSkinnedClothes();
            manager.FinishUpdatingSkinnedClothes();
            // Entries are stored frame by frame with four cloths in each, so entry 10 is cloth 2
            // of frame 2. The message below splits the index the same way.
            for (SkinnedCloth* cloth : cloths)
                run.emplace_back(cloth->GetSimulationPositions().begin(), cloth->GetSimulationPositions().end());
        }
        // The cloths have to be gone before the next run, which must start from empty scenes like
        // the first.
        for (GameObject* go : objects)
            DestroyObjectHighLevel(go);
        DestroyJobScheduler();
        if (workers == 0)
        {
            serial = run;
            ASSERT_NE(serial.front(), serial.back()) << "the cloths move";
            continue;
        }
        ASSERT_EQ(run.size(), serial.size());
        for (size_t i = 0; i < run.size(); ++i)
        {
            ASSERT_EQ(run[i].size(), serial[i].size());
            // Compares bytes and not values: even 0 and -0, which are equal as floats, would count
            // as a difference.
            ASSERT_EQ(std::memcmp(run[i].data(), serial[i].data(), run[i].size() * sizeof(Vector3f)), 0)
                << workers << " workers, frame " << i / cloths.size() << ", cloth " << i % cloths.size();
        }
    }
    systeminfo::SetProcessorCountOverride(0);
}
} // namespace
