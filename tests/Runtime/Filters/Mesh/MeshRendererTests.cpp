// Mesh filters and mesh renderers on the recording device: the filter handing its mesh on, the
// renderer following its mesh (messages, bounds, sub-set indices), drawing with the material to
// sub-mesh mapping, the scaled copy under a non-uniform scale, and batched drawing in static and
// dynamic runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/MeshTestWorld.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Channel bits of the passes below.
constexpr uint32_t kPositionColorUv = 0x0d;
// Bits 0 to 4, which Pass turns into position, normal, colour and two texture coordinate sets.
constexpr uint32_t kFiveChannels = 0x1f;

// Game objects made here belong to no list in the fixture and go with
// DestroyAllGameObjectsAndComponents. Meshes are tracked in m_Objects, so a test that destroys a
// mesh itself must also take it off that list, and one that gets a mesh from elsewhere must add
// it.
class MeshRendering : public MeshTestWorld
{
protected:
    // The renderers follow their meshes and transforms through messages: the classes' message
    // handlers are started once.
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        // The manager context outlives the fixture, so a settings object left there by
        // SetDynamicBatching would carry over into the next test.
        SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
        // The renderers go before the base teardown runs, so none of them is still following a
        // mesh when the base releases what it holds.
        DestroyAllGameObjectsAndComponents();
        MeshTestWorld::TearDown();
    }

    // A renderer on a new active game object, showing `mesh`.
    MeshRenderer* Drawn(Mesh* mesh, const Vector3f& scale = Vector3f(1, 1, 1))
    {
        // The scale is set before the renderer exists, so a test that passes a non-uniform scale
        // starts with it already in place at the first draw. A null mesh is accepted and gives a
        // renderer with nothing to show.
        GameObject* go = NewGameObjectWithTransform("Drawn");
        go->GetTransformPtr()->SetLocalScale(scale);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(mesh);
        return renderer;
    }

    // A mesh of `count` vertices in a row (positions, colours, first UVs) drawn as triangles
    // (i, i + 1, i + 2) in steps of three, the last ones clamped, so every vertex is used.
    Mesh* RowMesh(uint32_t count)
    {
        // Row puts vertex i at x = i, which the bounds and scale checks rely on: the last vertex
        // of RowMesh(3) lies at x = 2.
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> positions = Row(count);
        const std::vector<ColorRGBA32> colors(count, ColorRGBA32(255, 0, 0, 255));
        const std::vector<Vector2f> uvs(count, Vector2f(0.5F, 0.5F));
        mesh->SetVertices(positions.data(), count);
        mesh->SetColors(colors.data(), count);
        mesh->SetUv(0, uvs.data(), count);
        std::vector<uint32_t> triangles;
        // The clamp keeps the index count a multiple of three for any vertex count. With 200
        // vertices the last i is 198 and gives 198, 199, 199, so the mesh has 67 triangles and 201
        // indices; with 301 the last triangle is 300 three times.
        for (uint32_t i = 0; i < count; i += 3)
            for (uint32_t k = 0; k < 3; ++k)
                triangles.push_back(std::min(i + k, count - 1));
        mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles);
        return mesh;
    }

    // A combined mesh: sub-mesh i holds indexCounts[i] indices over three vertices, with its topology.
    Mesh* CombinedMesh(const std::vector<uint32_t>& indexCounts, const std::vector<GfxPrimitiveType>& topologies)
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> positions = Row(3);
        mesh->SetVertices(positions.data(), 3);
        // The sub-meshes must exist before the loop below fills them by number.
        mesh->SetSubMeshCount(static_cast<uint32_t>(indexCounts.size()), false);
        for (size_t s = 0; s < indexCounts.size(); ++s)
        {
            std::vector<uint32_t> indices(indexCounts[s]);
            // Wrapping around the three vertices lets a sub-mesh have thousands of indices while
            // the vertex data stays tiny, so index limits can be tested apart from vertex limits.
            for (uint32_t i = 0; i < indexCounts[s]; ++i)
                indices[i] = i % 3;
            // This check doesn't end the helper, so the mesh is returned even after a failure. The
            // caller has to give counts that fit the topology, such as multiples of three for
            // triangles.
            EXPECT_TRUE(mesh->SetIndices(indices.data(), indexCounts[s], static_cast<uint32_t>(s), topologies[s]));
        }
        return mesh;
    }

    // A pass reading the channels of the mask.
    static ChannelAssigns Pass(uint32_t mask)
    {
        // The position in this table is the shader channel number, so its order has to match the
        // mask bits. For example 0x0d has bits 0, 2 and 3 set and binds position, colour and the
        // first texture coordinates.
        static const VertexComponent kTargets[] = {kVertexCompVertex,    kVertexCompNormal,    kVertexCompColor,
                                                   kVertexCompTexCoord0, kVertexCompTexCoord1, kVertexCompTexCoord2};
        ChannelAssigns channels;
        for (int c = 0; c < 6; ++c)
            if ((mask & (1u << c)) != 0)
                channels.Bind(static_cast<ShaderChannel>(c), kTargets[c]);
        return channels;
    }

    // One entry of the array RenderMultiple takes. The sub-set index here is separate from the
    // mapping stored in the renderer, so a test of static batches has to set both to the same
    // value.
    static BatchInstanceData Instance(MeshRenderer* renderer, int subsetIndex = 0, int transformType = 0)
    {
        BatchInstanceData instance;
        instance.renderer = renderer;
        instance.subsetIndex = subsetIndex;
        instance.xformType = transformType;
        return instance;
    }

    // Each call makes a new settings object and puts it in place of the previous one, which lets a
    // loop of cases switch batching on and off. TearDown clears the pointer.
    void SetDynamicBatching(bool enabled)
    {
        auto* settings = Make<BuildSettings>();
        settings->enableDynamicBatching = enabled;
        SetManagerPtrInContext(ManagerContext::kBuildSettings, settings);
    }

    // The draws that went to the device one by one (not as a batch chunk or a static list).
    int PlainDraws()
    {
        // Counts since the last ClearRecording, so a test with several cases has to clear the
        // recording before each one.
        int n = 0;
        for (const RecordingGfxDevice::DrawState& draw : Device().GetDraws())
            n += draw.kind == HostDraw::kDrawVBO;
        return n;
    }
};

// ---- Mesh filter ------------------------------------------------------------------------------

TEST_F(MeshRendering, TheFilterHandsItsMeshToTheRendererAndTheEmitterOfItsObject)
{
    Mesh* mesh = NewMesh();
    // The filter gets its mesh while it is alone on the object. The renderer and the emitter must
    // therefore pick the mesh up as they are added, since nothing sets it again before the checks.
    GameObject* go = NewGameObjectWithTransform("Panel");
    auto* filter = static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)));
    filter->SetSharedMesh(mesh);

    // Components added later are given the filter's mesh.
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
    auto* emitter = static_cast<MeshParticleEmitter*>(AddComponent(*go, ClassID(MeshParticleEmitter)));
    ASSERT_NE(nullptr, renderer);
    ASSERT_NE(nullptr, emitter);
    EXPECT_EQ(PPtr<Mesh>(mesh), renderer->GetSharedMesh());
    EXPECT_EQ(PPtr<Mesh>(mesh), emitter->GetMesh());
    EXPECT_EQ(mesh, renderer->GetMeshUsedForRendering());

    // Now the components already exist, so the change has to be pushed to both of them by the
    // setter.
    Mesh* other = NewMesh();
    filter->SetSharedMesh(other);
    EXPECT_EQ(PPtr<Mesh>(other), renderer->GetSharedMesh());
    EXPECT_EQ(PPtr<Mesh>(other), emitter->GetMesh());
    // A null mesh is handed on as well; otherwise the renderer would go on drawing the mesh the
    // filter has dropped.
    filter->SetInstantiatedMesh(nullptr);
    EXPECT_EQ(PPtr<Mesh>(), renderer->GetSharedMesh());
    EXPECT_EQ(nullptr, renderer->GetMeshUsedForRendering());
}

TEST_F(MeshRendering, AFilterOnNoObjectOnlyStoresItsMesh)
{
    Mesh* mesh = NewMesh();
    // Components, attached or not, are destroyed with the game objects after the test.
    auto* filter = static_cast<MeshFilter*>(Object::Produce(ClassID(MeshFilter)));
    filter->SetSharedMesh(mesh);
    // Called directly as well as through the setter: with no game object there is no renderer to
    // look for, and the call must leave the stored mesh as it was.
    filter->AssignMeshToRenderer();
    EXPECT_EQ(PPtr<Mesh>(mesh), filter->GetSharedMesh());
}

TEST_F(MeshRendering, TheInstantiatedMeshIsTheFiltersOwnCopyAndItsRendererDrawsIt)
{
    Mesh* shared = RowMesh(3);
    shared->SetName("Rock");
    GameObject* go = NewGameObjectWithTransform("Rock");
    auto* filter = static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)));
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
    // Unlike in the test before last, the renderer is already there when the filter gets its mesh,
    // so the later switch to the copy is a second hand-over to the same renderer.
    filter->SetSharedMesh(shared);

    Mesh* copy = filter->GetInstantiatedMesh();
    ASSERT_NE(nullptr, copy);
    // The copy is made by the filter and not by NewMesh, so the test lists it itself to have it
    // destroyed in the teardown.
    m_Objects.push_back(copy);
    EXPECT_NE(shared, copy);
    EXPECT_EQ(std::string("Rock Instance"), copy->GetName());
    // The owner ID ties the copy to this filter, and the filter's own reference moves from the
    // shared mesh to the copy, as the next check shows.
    EXPECT_EQ(filter->GetInstanceID(), copy->GetOwnerID());
    EXPECT_EQ(PPtr<Mesh>(copy), filter->GetSharedMesh());
    EXPECT_EQ(copy, renderer->GetMeshUsedForRendering());
    EXPECT_EQ(copy, filter->GetInstantiatedMesh()) << "the copy is made once";
}

// ---- The renderer's mesh ----------------------------------------------------------------------

TEST_F(MeshRendering, TheRendererFollowsItsMeshThroughTheMeshMessages)
{
    Mesh* mesh = RowMesh(3);
    MeshRenderer* renderer = Drawn(mesh);
    // Setting the mesh and the transform may already have marked the bounds dirty. Without this
    // reset the check below would pass even if the mesh's change never reached the renderer.
    renderer->ClearDirtyFlags();

    const std::vector<Vector3f> moved = {Vector3f(0, 5, 0), Vector3f(1, 5, 0), Vector3f(2, 5, 0)};
    mesh->SetVertices(moved.data(), 3);
    EXPECT_TRUE(renderer->IsBoundsDirty()) << "a modified mesh moves the renderer's bounds";
    renderer->ClearDirtyFlags();
    // The vertices stay the same here, so this shows that a change of the bounds alone is also
    // announced.
    mesh->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(9, 9, 9)));
    EXPECT_TRUE(renderer->IsBoundsDirty());

    // Read before the mesh is destroyed, because the ID is compared after the object is gone.
    const int meshID = mesh->GetInstanceID();
    DestroySingleObject(mesh);
    // Taken off the list so that the teardown doesn't destroy the mesh a second time.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), mesh));
    EXPECT_EQ(nullptr, renderer->GetMeshUsedForRendering());
    // The reference keeps the ID while the mesh it resolves to is null. Drawing then does nothing,
    // and the local bounds shrink to zero extent instead of keeping the old box.
    EXPECT_EQ(meshID, renderer->GetSharedMesh().GetInstanceID()) << "the reference is kept";
    renderer->Render(0, Pass(kPositionColorUv));
    EXPECT_TRUE(Device().GetDraws().empty());
    renderer->UpdateLocalAABB();
    EXPECT_EQ(Vector3f(0, 0, 0), renderer->GetCachedTransformInfo().localAABB.GetExtent());
}

TEST_F(MeshRendering, ANewMeshDropsTheStaticBatchMapping)
{
    Mesh* combined = CombinedMesh({3, 3}, {kPrimitiveTriangles, kPrimitiveTriangles});
    MeshRenderer* renderer = Drawn(combined);
    // Giving a renderer a sub-set index is what makes it part of a static batch: its batch index
    // becomes the instance ID of the combined mesh.
    renderer->SetSubsetIndex(0, 1);
    EXPECT_EQ(combined->GetInstanceID(), renderer->GetStaticBatchIndex());
    EXPECT_EQ(static_cast<int>(combined->GetInternalID()), renderer->GetMeshIDSmall());
    // The new mesh has one sub-mesh, so a mapping to sub-mesh 1 kept from the combined mesh would
    // name one that isn't there. Both the batch index and the mapping fall back to 0.
    renderer->SetSharedMesh(RowMesh(3));
    EXPECT_EQ(0, renderer->GetStaticBatchIndex());
    EXPECT_EQ(0, renderer->GetSubsetIndex(0));
}

TEST_F(MeshRendering, LocalBoundsFollowTheSubsetIndicesAndClampPastTheLastSubMesh)
{
    // Sub-mesh 0 spans x 0..1, sub-mesh 1 spans x 2..3.
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> positions = Row(4);
    mesh->SetVertices(positions.data(), 4);
    mesh->SetSubMeshCount(2, false);
    // The repeated index makes a flat triangle, which is enough since the test looks at extents
    // along x and draws nothing.
    const uint32_t first[] = {0, 1, 1};
    const uint32_t second[] = {2, 3, 3};
    mesh->SetIndices(first, 3, 0, kPrimitiveTriangles);
    mesh->SetIndices(second, 3, 1, kPrimitiveTriangles);

    struct Case
    {
        const char* name;
        int materials;
        std::vector<int> subsets; // empty: no sub-set indices
        float minX, maxX;
    };
    // With no mapping the box is the whole mesh, 0 to 3, and not sub-mesh 0 alone, which would end
    // at 1. The pair {1, 0} joins 2..3 with 0..1, and index 7 is clamped to sub-mesh 1, giving
    // 2..3.
    const Case cases[] = {
        {"no sub-set indices: the mesh bounds", 1, {}, 0, 3},
        {"one material", 1, {1}, 2, 3},
        {"two materials enclose both", 2, {1, 0}, 0, 3},
        {"an index past the last sub-mesh is the last", 1, {7}, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshRenderer* renderer = Drawn(mesh);
        // The material count is set first because the bounds take in one sub-mesh for each
        // material slot, and the loop below fills those slots.
        renderer->SetMaterialCount(c.materials);
        for (size_t i = 0; i < c.subsets.size(); ++i)
            renderer->SetSubsetIndex(static_cast<int>(i), c.subsets[i]);
        renderer->UpdateLocalAABB();
        const AABB& box = renderer->GetCachedTransformInfo().localAABB;
        EXPECT_FLOAT_EQ(c.minX, box.GetMin().x);
        EXPECT_FLOAT_EQ(c.maxX, box.GetMax().x);
    }
    MeshRenderer* empty = Drawn(nullptr);
    empty->UpdateLocalAABB();
    EXPECT_EQ(Vector3f(0, 0, 0), empty->GetCachedTransformInfo().localAABB.GetExtent());
}

// ---- Drawing ------------------------------------------------------------------------------------

TEST_F(MeshRendering, AToolkitMeshIsUploadedOnceByItsFirstDraw)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                                   ColorRGBA32(0, 0, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(positions, 4);
    mesh->SetColors(colors, 4);
    mesh->SetUv(0, uvs, 4);
    mesh->SetSubMeshCount(1, true);
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    MeshRenderer* renderer = Drawn(mesh);
    // The mesh is filled before this point, so uploads found below come from the draw itself.
    Device().ClearRecording();

    const ChannelAssigns pass = Pass(kPositionColorUv);
    renderer->Render(0, pass);
    const std::vector<RecordingGfxDevice::Call> vertices = Device().FindCalls("UpdateVertexData");
    ASSERT_EQ(1u, vertices.size());
    EXPECT_EQ(4.0, vertices[0].args[0]);
    // The vertex stride in bytes: 12 for three floats of position, 4 for the colour and 8 for two
    // floats of texture coordinates.
    EXPECT_EQ(24.0, vertices[0].args[1]) << "position, colour and first UV";
    // 0x0d with bit 4 added is 0x1d. The extra channel takes no room in the stride, which stays at
    // 24.
    EXPECT_EQ(double(kPositionColorUv | 0x10), vertices[0].args[5]) << "the second UV set reads the first";
    const std::vector<RecordingGfxDevice::Call> indices = Device().FindCalls("UpdateIndexData");
    ASSERT_EQ(1u, indices.size());
    EXPECT_EQ(6.0, indices[0].args[0]);
    ASSERT_EQ(1u, Device().GetDraws().size());
    EXPECT_EQ(6u, Device().GetDraws()[0].indexCount);

    // The recording isn't cleared between the draws, so the counts below are totals over both:
    // still one upload of each kind, but two draws.
    renderer->Render(0, pass);
    EXPECT_EQ(1, Device().CountCalls("UpdateVertexData")) << "a second draw uploads nothing";
    EXPECT_EQ(1, Device().CountCalls("UpdateIndexData"));
    EXPECT_EQ(2u, Device().GetDraws().size());
}

TEST_F(MeshRendering, AMaterialPastTheLastSubMeshDrawsTheLastOneAgain)
{
    // The different index counts tell the two sub-meshes apart in the recorded draws.
    Mesh* mesh = CombinedMesh({6, 3}, {kPrimitiveTriangles, kPrimitiveTriangles});
    MeshRenderer* renderer = Drawn(mesh);
    renderer->SetMaterialCount(3);
    const ChannelAssigns pass = Pass(1);
    // Walks the materials as a render loop would, asking the renderer for the sub-set of each
    // slot. Slot 2 has no sub-mesh of its own and must end up on sub-mesh 1.
    for (int material = 0; material < renderer->GetMaterialCount(); ++material)
        renderer->Render(renderer->GetSubsetIndex(material), pass);
    const std::vector<RecordingGfxDevice::DrawState>& draws = Device().GetDraws();
    ASSERT_EQ(3u, draws.size());
    EXPECT_EQ(6u, draws[0].indexCount);
    EXPECT_EQ(3u, draws[1].indexCount);
    EXPECT_EQ(3u, draws[2].indexCount);
    // An equal count alone wouldn't prove that the same sub-mesh was drawn, so the start of the
    // index range is compared too.
    EXPECT_EQ(draws[1].firstIndex, draws[2].firstIndex);
}

// ---- The scaled copy ----------------------------------------------------------------------------

TEST_F(MeshRendering, TheScaledCopyIsKeptOnAMoveRebuiltOnAScaleChangeAndFreedWhenUniform)
{
    Mesh* mesh = RowMesh(3);
    MeshRenderer* renderer = Drawn(mesh, Vector3f(2, 1, 1));
    Transform& transform = *renderer->GetGameObject().GetTransformPtr();
    const ChannelAssigns pass = Pass(1);

    // The copy is made by drawing, so GetScaledMesh is asked for it after a Render. Vertex 2 lies
    // at x = 2 in the shared mesh and at 2 × 2 = 4 in the copy.
    renderer->Render(0, pass);
    Mesh* copy = renderer->GetScaledMesh();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(copy, renderer->GetMeshUsedForRendering());
    EXPECT_NEAR(4.0F, copy->GetVertexBegin()[2].x, 1e-4) << "the x scale is in the vertices";
    EXPECT_FLOAT_EQ(2.0F, mesh->GetVertexBegin()[2].x) << "the shared mesh is untouched";

    Device().ClearRecording();
    // Position and rotation aren't part of the copied vertices, so neither may cause a rebuild or
    // a new upload.
    transform.SetPosition(Vector3f(5, 6, 7));
    transform.SetRotation(Quaternionf(0, 0.7071068F, 0, 0.7071068F));
    renderer->Render(0, pass);
    EXPECT_EQ(copy, renderer->GetScaledMesh());
    EXPECT_EQ(0, Device().CountCalls("UpdateVertexData")) << "a move keeps the copy as it is";

    transform.SetLocalScale(Vector3f(3, 1, 1));
    renderer->Render(0, pass);
    // Whether the rebuilt copy is the same object is left open; what counts is the new scale, 3 ×
    // 2 = 6.
    ASSERT_NE(nullptr, renderer->GetScaledMesh());
    EXPECT_NEAR(6.0F, renderer->GetScaledMesh()->GetVertexBegin()[2].x, 1e-4);

    const std::vector<Vector3f> edited = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(10, 0, 0)};
    // The scale is still 3 here, so the copy is out of date purely because the source changed: 3 ×
    // 10 = 30.
    mesh->SetVertices(edited.data(), 3);
    renderer->Render(0, pass);
    EXPECT_NEAR(30.0F, renderer->GetScaledMesh()->GetVertexBegin()[2].x, 1e-4) << "a modified mesh rebuilds the copy";

    // The scale is uniform but not 1, which shows that the copy depends on the axes differing and
    // not on the mesh being scaled at all.
    transform.SetLocalScale(Vector3f(2, 2, 2));
    renderer->Render(0, pass);
    EXPECT_EQ(nullptr, renderer->GetScaledMesh());
    EXPECT_EQ(mesh, renderer->GetMeshUsedForRendering());
}

TEST_F(MeshRendering, TheScaledCopyGoesWithASubsetIndexADeactivationOrNoVertexData)
{
    const ChannelAssigns pass = Pass(1);
    MeshRenderer* subset = Drawn(RowMesh(3), Vector3f(2, 1, 1));
    subset->Render(0, pass);
    ASSERT_NE(nullptr, subset->GetScaledMesh());
    // Index 0 is what the renderer would draw anyway, yet setting it frees the copy at once, with
    // no draw in between.
    subset->SetSubsetIndex(0, 0);
    EXPECT_EQ(nullptr, subset->GetScaledMesh());

    MeshRenderer* deactivated = Drawn(RowMesh(3), Vector3f(2, 1, 1));
    deactivated->Render(0, pass);
    ASSERT_NE(nullptr, deactivated->GetScaledMesh());
    // The copy is released by the deactivation itself, so a hidden object doesn't hold on to a
    // second set of vertices.
    deactivated->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(nullptr, deactivated->GetScaledMesh());

    // Without vertex data on the processor the scale is not applied: the mesh is drawn itself.
    Mesh* uploaded = RowMesh(3);
    uploaded->SetIsReadable(false);
    uploaded->UploadMeshData(true);
    // Checks the starting point of this part: the mesh must really have lost its vertices in main
    // memory, or the draw below would build a scaled copy after all.
    ASSERT_EQ(nullptr, uploaded->GetVertexData().m_DataPtr);
    MeshRenderer* unreadable = Drawn(uploaded, Vector3f(2, 1, 1));
    Device().ClearRecording();
    unreadable->Render(0, pass);
    EXPECT_EQ(nullptr, unreadable->GetScaledMesh());
    EXPECT_EQ(uploaded, unreadable->GetMeshUsedForRendering());
    // Losing the copy must not lose the draw: the mesh still reaches the device once.
    EXPECT_EQ(1u, Device().GetDraws().size());
}

// ---- Batched drawing ----------------------------------------------------------------------------

TEST_F(MeshRendering, DynamicRunsBatchSmallMeshesAndDrawTheRestAlone)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> vertexCounts;
        std::vector<int> transformTypes;
        uint32_t passChannels;
        bool dynamicBatching;
        int batches;
        int plainDraws;
    };
    // Whether a mesh is small enough depends on its vertices and on the channels of the pass. 200
    // vertices make 600 attributes under three channels and are batched, but 1000 under five and
    // are not. A member left without a neighbour to join counts as a plain draw, as the third mesh
    // in the transform type case does.
    const Case cases[] = {
        {"two 200-vertex meshes under three channels", {200, 200}, {0, 0}, kPositionColorUv, true, 1, 0},
        {"a 301-vertex mesh is drawn alone", {200, 200, 301}, {0, 0, 0}, kPositionColorUv, true, 1, 1},
        {"five channels make 1000 attributes", {200, 200}, {0, 0}, kFiveChannels, true, 0, 2},
        {"another transform type ends the run", {10, 10, 10}, {0, 0, 1}, kPositionColorUv, true, 1, 1},
        {"batching off draws one by one", {10, 10, 10}, {0, 0, 0}, kPositionColorUv, false, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set in each case, because the setting of the previous case is still in the manager
        // context.
        SetDynamicBatching(c.dynamicBatching);
        std::vector<BatchInstanceData> instances;
        for (size_t i = 0; i < c.vertexCounts.size(); ++i)
            instances.push_back(Instance(Drawn(RowMesh(c.vertexCounts[i])), 0, c.transformTypes[i]));
        Device().ClearRecording();
        MeshRenderer::RenderMultiple(instances.data(), instances.size(), Pass(c.passChannels));
        // Begin and end are counted separately so that a batch opened and never closed shows up.
        EXPECT_EQ(c.batches, Device().CountCalls("BeginDynamicBatching"));
        EXPECT_EQ(c.batches, Device().CountCalls("EndDynamicBatching"));
        EXPECT_EQ(c.plainDraws, PlainDraws());
    }
}

TEST_F(MeshRendering, ADynamicBatchTransformsItsMembersAndFencesTheirMeshes)
{
    Mesh* left = RowMesh(200);
    Mesh* right = RowMesh(200);
    std::vector<BatchInstanceData> instances = {Instance(Drawn(left), 0, 1), Instance(Drawn(right), 0, 1)};
    // Gives the device a fence number that is easy to recognise; it has to be set before the batch
    // is drawn, because the meshes take the fence from that draw.
    Device().SetNextCPUFence(7);
    MeshRenderer::RenderMultiple(instances.data(), instances.size(), Pass(kPositionColorUv));

    const std::vector<RecordingGfxDevice::Call> begin = Device().FindCalls("BeginDynamicBatching");
    ASSERT_EQ(1u, begin.size());
    // The batch is announced with its totals: 200 + 200 vertices and 201 + 201 indices, as RowMesh
    // closes its row with a clamped triangle.
    EXPECT_EQ(std::vector<double>({kPositionColorUv, 400, 402, kPrimitiveTriangles}), begin[0].args);
    EXPECT_EQ(2, Device().CountCalls("DynamicBatchMesh"));
    const std::vector<RecordingGfxDevice::Call> end = Device().FindCalls("EndDynamicBatching");
    ASSERT_EQ(1u, end.size());
    EXPECT_EQ(2.0, end[0].args[0]) << "a uniform scale is handed on as non-uniform: the normals renormalize";
    ASSERT_EQ(1u, Device().GetDraws().size());
    EXPECT_EQ(HostDraw::kDrawDynamicChunk, Device().GetDraws()[0].kind);

    // Both meshes wait for the batch's fence before they change.
    Device().ClearRecording();
    const std::vector<Vector3f> positions = Row(200);
    left->SetVertices(positions.data(), 200);
    right->SetVertices(positions.data(), 200);
    const std::vector<RecordingGfxDevice::Call> waits = Device().FindCalls("WaitOnCPUFence");
    ASSERT_EQ(2u, waits.size());
    EXPECT_EQ(7.0, waits[0].args[0]);
    EXPECT_EQ(7.0, waits[1].args[0]);
}

TEST_F(MeshRendering, StaticRunsStopAtTransformTypeTopologyCombinedMeshAndTheIndexLimit)
{
    struct Member
    {
        int mesh; // which combined mesh
        int subset;
        int transformType;
    };
    struct Case
    {
        const char* name;
        std::vector<uint32_t> indexCounts; // sub-meshes of both combined meshes
        std::vector<GfxPrimitiveType> topologies;
        std::vector<Member> members;
        std::vector<int> batchSizes; // static batches, in order
        int plainDraws;
    };
    const GfxPrimitiveType T = kPrimitiveTriangles;
    // Two halves of 24576 indices make 49152 and still fit in one batch. With 24579, the next
    // count that is a whole number of triangles, the sum is 49155, so each member is left in a run
    // of one and is drawn plainly. In the combined mesh case the first member stands alone and the
    // two from the second mesh form the batch.
    const Case cases[] = {
        {"one run", {3, 6, 3}, {T, T, T}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {3}, 0},
        {"another transform type", {3, 6, 3}, {T, T, T}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 4}}, {2}, 1},
        {"another topology", {3, 6, 4}, {T, T, kPrimitiveLines}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {2}, 1},
        {"another combined mesh", {3, 6, 3}, {T, T, T}, {{0, 0, 0}, {1, 1, 0}, {1, 2, 0}}, {2}, 1},
        {"exactly at the limit", {24576, 24576}, {T, T}, {{0, 0, 0}, {0, 1, 0}}, {2}, 0},
        {"one past the limit", {24576, 24579}, {T, T}, {{0, 0, 0}, {0, 1, 0}}, {}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both meshes are built alike, so where a case mixes them, the mesh itself is the
        // difference that ends the run.
        Mesh* combined[2] = {CombinedMesh(c.indexCounts, c.topologies), CombinedMesh(c.indexCounts, c.topologies)};
        std::vector<BatchInstanceData> instances;
        for (const Member& m : c.members)
        {
            MeshRenderer* renderer = Drawn(combined[m.mesh]);
            // This mapping marks the renderer as part of a static batch; the instance entry below
            // repeats the same sub-set for the draw.
            renderer->SetSubsetIndex(0, m.subset);
            instances.push_back(Instance(renderer, m.subset, m.transformType));
        }
        Device().ClearRecording();
        MeshRenderer::RenderMultiple(instances.data(), instances.size(), Pass(1));
        // Rebuilds the batch sizes from the order of the calls: meshes are counted until a batch
        // ends, then the count starts again. Two StaticBatchMesh calls followed by
        // EndStaticBatching give {2}, and plain draws add no entry.
        std::vector<int> sizes;
        int meshes = 0;
        for (const RecordingGfxDevice::Call& call : Device().GetCalls())
        {
            if (call.name == "StaticBatchMesh")
                ++meshes;
            else if (call.name == "EndStaticBatching")
            {
                sizes.push_back(meshes);
                meshes = 0;
            }
        }
        EXPECT_EQ(c.batchSizes, sizes);
        EXPECT_EQ(c.plainDraws, PlainDraws());
    }
}
} // namespace
