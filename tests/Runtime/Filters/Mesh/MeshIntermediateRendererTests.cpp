// One-frame mesh renderers: their fixed placement, material, layer and sub-mesh, the scene's and
// each camera's one-frame lists through culling, a mesh deleted under its one-frame draws, and the
// pools that hold the renderers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Support/RendererTestWorld.h"

namespace
{
class OneFrameRenderers : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        Kesto::GetScene().ClearIntermediateRenderers();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        RendererWorld::TearDown();
        SetGfxDevice(nullptr);
    }
    // A quad mesh with `subMeshes` sub-meshes, each the same two triangles.
    Mesh* NewMesh(int subMeshes)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(mesh);
        const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshCount(subMeshes, false);
        for (int i = 0; i < subMeshes; ++i)
            mesh->SetIndices(triangles, 6, i, kPrimitiveTriangles);
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return mesh;
    }
    Material* NewMaterial()
    {
        Material* material = static_cast<Material*>(Object::Produce(ClassID(Material)));
        m_Objects.push_back(material);
        return material;
    }
    static Matrix4x4f At(const Vector3f& position)
    {
        Matrix4x4f m;
        m.SetTranslate(position);
        return m;
    }
    // The renderers a camera's culling found visible in one renderer group.
    static std::vector<BaseRenderer*> VisibleInGroup(Camera& camera, int group)
    {
        Kesto::Scene& scene = Kesto::GetScene();
        scene.BeginCameraRender();
        CullResults results;
        camera.Cull(results);
        std::vector<BaseRenderer*> found;
        const IndexList& list = results.sceneCullingOutput.visible[group];
        const SceneNode* nodes = results.sceneCullParameters.renderers[group].nodes;
        for (int i = 0; i < list.size; ++i)
            found.push_back(nodes[list.indices[i]].renderer);
        scene.EndCameraRender();
        return found;
    }

    RecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};
} // namespace

// Initialization fixes the placement and clamps what is out of range: a sub-mesh past the mesh's
// count and a layer past 31 become 0; the only material answers every slot.
TEST_F(OneFrameRenderers, InitializationClampsSubMeshAndLayerAndKeepsOneMaterial)
{
    struct Case
    {
        const char* name;
        int subMeshes;
        int subMesh;
        int layer;
        int expectedSubMesh;
        int expectedLayer;
    };
    const Case cases[] = {
        {"in range", 3, 2, 7, 2, 7},  {"sub-mesh 5 of 2", 2, 5, 0, 0, 0}, {"negative sub-mesh", 2, -1, 0, 0, 0},
        {"layer 40", 1, 0, 40, 0, 0}, {"layer -1", 1, 0, -1, 0, 0},       {"layer 31", 1, 0, 31, 0, 31},
    };
    Material* material = NewMaterial();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewMesh(c.subMeshes);
        MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
            At(Vector3f(1, 2, 3)), mesh, PPtr<Material>(material), c.layer, true, false, c.subMesh, nullptr);
        EXPECT_EQ(c.expectedSubMesh, renderer->GetSubsetIndex(0));
        EXPECT_EQ(c.expectedSubMesh, renderer->GetSubsetIndex(4)) << "every slot draws the one sub-mesh";
        EXPECT_EQ(c.expectedLayer, renderer->GetLayer());
        EXPECT_EQ(1u << c.expectedLayer, renderer->GetLayerMask());
        EXPECT_EQ(1, renderer->GetMaterialCount());
        EXPECT_EQ(material, renderer->GetMaterial(3).Resolve()) << "any slot answers the only material";
        EXPECT_EQ(kRendererOneFrameMesh, renderer->GetRendererType());
        EXPECT_TRUE(renderer->IsVisibleInScene());
        EXPECT_FALSE(renderer->IsTransformDirty());
        EXPECT_TRUE(renderer->GetCastShadows());
        EXPECT_FALSE(renderer->GetReceiveShadows());
        AABB world;
        renderer->GetWorldAABB(world);
        EXPECT_EQ(Vector3f(1.5F, 2.5F, 3.0F), world.GetCenter()) << "the mesh's bounds moved by the matrix";
    }
}

// The scene's list is culled by every camera that renders; a camera's list only by that camera,
// and its list is empty once it rendered.
TEST_F(OneFrameRenderers, ACamerasListIsItsOwnAndTheScenesListIsEveryCameras)
{
    Camera* a = NewCamera("A");
    Camera* b = NewCamera("B");
    Mesh* mesh = NewMesh(1);
    MeshIntermediateRenderer* forA =
        AddMeshIntermediateRenderer(At(Vector3f(0, 0, 5)), mesh, PPtr<Material>(), 0, false, false, 0, a);
    MeshIntermediateRenderer* forAll =
        AddMeshIntermediateRenderer(At(Vector3f(0, 0, 6)), mesh, PPtr<Material>(), 0, false, false, 0, nullptr);

    EXPECT_EQ(std::vector<BaseRenderer*>{forA}, VisibleInGroup(*a, kCameraIntermediateRenderers));
    EXPECT_EQ(std::vector<BaseRenderer*>{forAll}, VisibleInGroup(*a, kSceneIntermediateRenderers));
    EXPECT_TRUE(VisibleInGroup(*b, kCameraIntermediateRenderers).empty());
    EXPECT_EQ(std::vector<BaseRenderer*>{forAll}, VisibleInGroup(*b, kSceneIntermediateRenderers));

    // Rendering empties the camera's own list (unless asked to keep it), never the scene's.
    {
        CullResults results;
        a->Cull(results);
        a->Render(results, Camera::kRenderFlagKeepIntermediateRenderers);
    }
    EXPECT_EQ(1u, a->GetIntermediateRenderers().GetRendererCount());
    {
        CullResults results;
        a->Cull(results);
        a->Render(results, 0);
    }
    EXPECT_EQ(0u, a->GetIntermediateRenderers().GetRendererCount());
    EXPECT_EQ(1u, Kesto::GetScene().GetIntermediateRenderers().GetRendererCount());
    Kesto::GetScene().ClearIntermediateRenderers();
    EXPECT_EQ(0u, Kesto::GetScene().GetIntermediateRenderers().GetRendererCount());
}

// A renderer outside the frustum or on a layer the camera does not draw is culled like any other.
TEST_F(OneFrameRenderers, CullingTestsTheFixedBoundsAndTheListedLayer)
{
    Camera* camera = NewCamera("A");
    camera->SetCullingMask(~(1u << 4));
    Mesh* mesh = NewMesh(1);
    AddMeshIntermediateRenderer(At(Vector3f(0, 0, -5)), mesh, PPtr<Material>(), 0, false, false, 0, nullptr);
    AddMeshIntermediateRenderer(At(Vector3f(0, 0, 5)), mesh, PPtr<Material>(), 4, false, false, 0, nullptr);
    MeshIntermediateRenderer* seen =
        AddMeshIntermediateRenderer(At(Vector3f(0, 0, 7)), mesh, PPtr<Material>(), 3, false, false, 0, nullptr);
    EXPECT_EQ(std::vector<BaseRenderer*>{seen}, VisibleInGroup(*camera, kSceneIntermediateRenderers));
}

// A mesh deleted after the add leaves the renderer listed with no mesh: it draws nothing, and the
// list's clear still destroys it (its block goes back to the pool).
TEST_F(OneFrameRenderers, AMeshDeletedAfterTheAddDrawsNothingAndClearStillDestroys)
{
    Mesh* mesh = NewMesh(2);
    const int blocksBefore = MeshIntermediateRenderer::GetPool().GetAllocatedCount();
    MeshIntermediateRenderer* kept =
        AddMeshIntermediateRenderer(At(Vector3f::zero), mesh, PPtr<Material>(), 0, false, false, 1, nullptr);
    MeshIntermediateRenderer* orphan =
        AddMeshIntermediateRenderer(At(Vector3f::zero), mesh, PPtr<Material>(), 0, false, false, 1, nullptr);
    ChannelAssigns channels;
    const size_t callsBefore = m_Device.GetCalls().size();
    kept->Render(0, channels);
    EXPECT_GT(m_Device.GetCalls().size(), callsBefore) << "a renderer with its mesh draws";

    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), mesh));
    DestroySingleObject(mesh);
    EXPECT_EQ(nullptr, orphan->GetMesh());
    EXPECT_EQ(nullptr, kept->GetMesh());
    const size_t callsAfter = m_Device.GetCalls().size();
    orphan->Render(0, channels);
    EXPECT_EQ(callsAfter, m_Device.GetCalls().size()) << "no mesh: nothing reaches the device";

    EXPECT_EQ(blocksBefore + 2, MeshIntermediateRenderer::GetPool().GetAllocatedCount());
    Kesto::GetScene().ClearIntermediateRenderers();
    EXPECT_EQ(blocksBefore, MeshIntermediateRenderer::GetPool().GetAllocatedCount());
}

// Renderers cleared before their mesh leave its users list, so the mesh's later deletion touches
// no freed renderer.
TEST_F(OneFrameRenderers, ClearedRenderersLeaveTheirMeshsUsers)
{
    Mesh* mesh = NewMesh(1);
    AddMeshIntermediateRenderer(At(Vector3f::zero), mesh, PPtr<Material>(), 0, false, false, 0, nullptr);
    EXPECT_FALSE(mesh->GetIntermediateUsers().IsEmpty());
    Kesto::GetScene().ClearIntermediateRenderers();
    EXPECT_TRUE(mesh->GetIntermediateUsers().IsEmpty());
}

// The distance-sorted kind reports its priority, comes from its own pool, and without a mesh uses
// zero bounds through the overload that takes the mesh's.
TEST_F(OneFrameRenderers, DistanceSortedKindAndTheBoundsOverload)
{
    Camera* camera = NewCamera("A");
    MemoryPool& sortedPool = MeshIntermediateRendererWithDistanceSortingOrder::GetPool();
    const int before = sortedPool.GetAllocatedCount();
    MeshIntermediateRendererWithDistanceSortingOrder* sorted = AddMeshIntermediateRendererWithDistanceSortOrder(
        At(Vector3f::zero), nullptr, 17, AABB(Vector3f::zero, Vector3f::one), PPtr<Material>(), 0, false, false, 0,
        camera);
    EXPECT_EQ(17, sorted->GetDistanceSortPriority());
    EXPECT_EQ(before + 1, sortedPool.GetAllocatedCount());
    EXPECT_EQ(65536, sortedPool.GetBubbleSize());

    MeshIntermediateRenderer* plain =
        AddMeshIntermediateRenderer(At(Vector3f(2, 0, 0)), nullptr, PPtr<Material>(), 0, false, false, 3, nullptr);
    EXPECT_EQ(0, plain->GetDistanceSortPriority());
    EXPECT_EQ(3, plain->GetSubsetIndex(0)) << "without a mesh the index is kept as given";
    AABB world;
    plain->GetWorldAABB(world);
    EXPECT_EQ(Vector3f(2, 0, 0), world.GetCenter());
    EXPECT_EQ(Vector3f::zero, world.GetExtent());
    camera->GetIntermediateRenderers().Clear(0);
    EXPECT_EQ(before, sortedPool.GetAllocatedCount());
}

// Overrides copied into the renderer's own block reach the device before its draw; the hash
// follows the block so batching tells renderers with other values apart.
TEST_F(OneFrameRenderers, OverridesInTheRenderersOwnBlockReachTheDeviceBeforeTheDraw)
{
    Mesh* mesh = NewMesh(1);
    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(At(Vector3f::zero), mesh, PPtr<Material>(), 0, false, false, 0, nullptr);
    EXPECT_EQ(0u, renderer->GetCustomPropertiesHash());
    renderer->GetPropertyBlock().AddPropertyFloat(Fennic::FastPropertyName("_Cutoff"), 0.5F);
    renderer->SetCustomProperties(&renderer->GetPropertyBlock());
    EXPECT_NE(0u, renderer->GetCustomPropertiesHash());
    ChannelAssigns channels;
    const size_t before = m_Device.GetCalls().size();
    renderer->Render(0, channels);
    const std::vector<RecordingGfxDevice::Call>& calls = m_Device.GetCalls();
    ASSERT_GT(calls.size(), before + 1);
    EXPECT_EQ("SetMaterialProperties", calls[before].name);
    EXPECT_EQ(1.0, calls[before].args[0]) << "one override";
}
