// The renderer component base: sub-mesh table, lightmap index, visibility switch and its events,
// sorting data, placement (static batching, scale) and sizing a game object to its geometry.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RendererTestWorld.h"
#include "tests/Support/TransferBytes.h"

namespace
{
class RendererTest : public RendererWorld
{
};

struct Events
{
    int visible = 0, invisible = 0;
    static void Count(void* user, void*, int id)
    {
        Events& e = *static_cast<Events*>(user);
        if (id == 0)
            e.visible++;
        else if (id == 1)
            e.invisible++;
    }
};

void ExpectBox(const AABB& expected, const AABB& actual, float tolerance = 1e-4F)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(expected.GetCenter()[i], actual.GetCenter()[i], tolerance) << "centre " << i;
        EXPECT_NEAR(expected.GetExtent()[i], actual.GetExtent()[i], tolerance) << "extent " << i;
    }
}
} // namespace

// Two materials with an empty table draw sub-meshes 0 and 1; setting one entry fills the table,
// growing the material count heals it with the new slots' own numbers, shrinking truncates it.
TEST_F(RendererTest, TheSubMeshTableHealsToTheMaterialCount)
{
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    r->SetMaterialCount(2);
    EXPECT_EQ(r->GetSubsetIndex(0), 0);
    EXPECT_EQ(r->GetSubsetIndex(1), 1);
    r->SetSubsetIndex(1, 3);
    EXPECT_EQ(r->GetSubsetIndices(), (std::vector<uint32_t>{0, 3}));
    r->SetSubsetIndex(5, 9); // outside the table: ignored
    EXPECT_EQ(r->GetSubsetIndices(), (std::vector<uint32_t>{0, 3}));
    r->SetMaterialCount(3);
    EXPECT_EQ(r->GetSubsetIndices(), (std::vector<uint32_t>{0, 3, 2}));
    r->SetMaterialCount(1);
    EXPECT_EQ(r->GetSubsetIndices(), (std::vector<uint32_t>{0}));
    r->ClearSubsetIndices();
    r->SetMaterialCount(4);
    EXPECT_TRUE(r->GetSubsetIndices().empty());
}

// Indices that do not fit the 8-bit index become "none" (255), with an error unless -1 or 255
// was meant; 254 is lightmapped for shadows only.
TEST_F(RendererTest, LightmapIndicesOutsideTheByteAreStoredAsNone)
{
    struct Case
    {
        int set;
        int stored;
        bool reported;
        bool forRendering, forShadows;
    };
    const Case cases[] = {
        {-1, 255, false, false, false}, {255, 255, false, false, false},   {256, 255, true, false, false},
        {-2, 255, true, false, false},  {254, 254, false, false, true},    {0, 0, false, true, true},
        {253, 253, false, true, true},  {100000, 255, true, false, false},
    };
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        r->SetLightmapIndexInt(7);
        LogCapture log;
        r->SetLightmapIndexInt(c.set);
        EXPECT_EQ(r->GetLightmapIndex(), c.stored);
        EXPECT_EQ(r->GetLightmapIndexInt(), c.stored == 255 ? -1 : c.stored);
        EXPECT_EQ(LogCapture::Count("Lightmap index must be less than 256"), c.reported ? 1 : 0) << LogCapture::All();
        EXPECT_EQ(r->IsLightmappedForRendering(), c.forRendering);
        EXPECT_EQ(r->IsLightmappedForShadows(), c.forShadows);
    }
}

// Hiding a visible renderer sends "OnBecameInvisible" once and raises event 1 twice (the notice,
// then the switch); hiding one no camera sees raises event 1 once and sends nothing.
TEST_F(RendererTest, HidingARendererSendsItsNoticesOnce)
{
    TestRenderer* seen = NewRenderer("seen", Vector3f(0, 0, 5));
    TestRenderer* unseen = NewRenderer("unseen", Vector3f(0, 0, -5));
    Camera* camera = NewCamera("camera");
    Events seenEvents, unseenEvents;
    seen->AddEvent(&Events::Count, &seenEvents);
    unseen->AddEvent(&Events::Count, &unseenEvents);
    BeginFrame();
    ASSERT_EQ(Visible(*camera), std::vector<std::string>{"seen"});
    ASSERT_EQ(seenEvents.visible, 1);

    seen->SetVisible(false);
    unseen->SetVisible(false);
    EXPECT_EQ(seen->becameInvisibleMessages, 1);
    EXPECT_EQ(seenEvents.invisible, 2);
    EXPECT_EQ(unseen->becameInvisibleMessages, 0);
    EXPECT_EQ(unseenEvents.invisible, 1);
    EXPECT_FALSE(seen->IsInScene());
    EXPECT_EQ(Kesto::GetScene().GetRendererNodeCount(), 0);

    // Shown again, it registers at the next update.
    seen->SetVisible(true);
    EXPECT_FALSE(seen->IsInScene());
    RenderManager::UpdateAllRenderers();
    EXPECT_TRUE(seen->IsInScene());
}

// Sorting order -1 on the sorting layer at position 2 gives 0xFFFF0002; the layer value comes from
// the layer's unique id, unknown ids give the default layer.
TEST_F(RendererTest, SortingLayerAndOrderMakeTheLayeringValue)
{
    TagManager* tags = static_cast<TagManager*>(Object::Produce(ClassID(TagManager)));
    tags->GetSortingLayers() = {{"Default", 0, 0}, {"Back", 11, 301}, {"Front", 12, 302}};
    tags->FindDefaultLayerIndex();
    SetManagerPtrInContext(ManagerContext::kTagManager, tags);

    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    r->SetSortingLayerID(302);
    r->SetSortingOrder(-1);
    EXPECT_EQ(r->GetSortingLayer(), 2);
    EXPECT_EQ(r->GetSortingLayerUserID(), 12);
    EXPECT_EQ(r->GetGlobalLayeringData(), 0xFFFF0002u);
    EXPECT_EQ(GetGlobalSortingLayer(r->GetGlobalLayeringData()), 2);
    EXPECT_EQ(GetGlobalSortingOrder(r->GetGlobalLayeringData()), -1);
    r->SetSortingLayerID(999);
    EXPECT_EQ(r->GetSortingLayer(), 0);
    EXPECT_EQ(r->GetSortingLayerUserID(), 0);

    SetManagerPtrInContext(ManagerContext::kTagManager, nullptr);
    DestroySingleObject(tags);
}

// A statically batched renderer is placed by its root, or by the hidden identity transform when
// the root is gone; otherwise by its own transform.
TEST_F(RendererTest, AStaticallyBatchedRendererWithoutItsRootIsPlacedByTheIdentity)
{
    TestRenderer* r = NewRenderer("r", Vector3f(5, 0, 0));
    EXPECT_EQ(r->GetTransformInfo().worldMatrix.GetPosition(), Vector3f(5, 0, 0));

    GameObject* root = NewGameObjectWithTransform("root");
    root->GetTransformPtr()->SetPosition(Vector3f(0, 7, 0));
    r->SetSubsetIndex(0, 4); // a non-empty table marks the renderer as statically batched
    r->SetStaticBatchRoot(root->GetTransformPtr());
    EXPECT_EQ(r->GetTransformInfo().worldMatrix.GetPosition(), Vector3f(0, 7, 0));

    DestroyObjectHighLevel(root, true);
    r->TransformChanged(0);
    EXPECT_EQ(r->GetTransformInfo().worldMatrix.GetPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(&r->GetTransform(), &r->GetTransform());
    EXPECT_NE(&r->GetTransform(), r->GetGameObject().GetTransformPtr());
}

// Scale: the world box carries the whole scale; the world matrix keeps a uniform scale only and
// the local box takes the rest.
TEST_F(RendererTest, ScaleSplitsBetweenTheMatrixAndTheLocalBox)
{
    struct Case
    {
        const char* name;
        Vector3f scale;
        float invScale;
        Vector3f worldExtent;
    };
    const Case cases[] = {
        {"none", Vector3f(1, 1, 1), 1.0F, Vector3f(0.5F, 0.5F, 0.5F)},
        {"uniform 2", Vector3f(2, 2, 2), 0.5F, Vector3f(1, 1, 1)},
        {"non-uniform", Vector3f(4, 1, 1), 1.0F, Vector3f(2, 0.5F, 0.5F)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestRenderer* r = NewRenderer(c.name, Vector3f(1, 2, 3));
        r->GetGameObject().GetTransformPtr()->SetLocalScale(c.scale);
        const TransformInfo& info = r->GetTransformInfo();
        EXPECT_NEAR(info.invScale, c.invScale, 1e-5F);
        ExpectBox(AABB(Vector3f(1, 2, 3), c.worldExtent), info.worldAABB);
        // The matrix and the local box together still give the world box.
        AABB rebuilt;
        TransformAABB(info.localAABB, info.worldMatrix, rebuilt);
        ExpectBox(info.worldAABB, rebuilt);

        AABB local;
        EXPECT_TRUE(CalculateLocalAABB(r->GetGameObject(), &local));
        ExpectBox(AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)), local);
    }
}

// A hidden renderer does not size its game object: the mesh filter's mesh does; with neither the
// box is empty and the answer false.
TEST_F(RendererTest, AHiddenRendererFallsBackToTheMeshFilterBounds)
{
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    GameObject& go = r->GetGameObject();
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->SetBounds(AABB(Vector3f(1, 0, 0), Vector3f(3, 3, 3)));
    auto* filter = static_cast<MeshFilter*>(AddComponent(go, ClassID(MeshFilter)));
    filter->SetSharedMesh(mesh);

    r->SetVisible(false);
    AABB box;
    EXPECT_TRUE(CalculateLocalAABB(go, &box));
    ExpectBox(AABB(Vector3f(1, 0, 0), Vector3f(3, 3, 3)), box);

    filter->SetSharedMesh(PPtr<Mesh>());
    EXPECT_FALSE(CalculateLocalAABB(go, &box));
    ExpectBox(AABB(Vector3f::zero, Vector3f::zero), box);
    DestroySingleObject(mesh);
}

// Equal override values hash equal, different ones differently; no block hashes to 0.
TEST_F(RendererTest, TheOverrideHashFollowsTheValues)
{
    TestRenderer* a = NewRenderer("a", Vector3f(0, 0, 5));
    TestRenderer* b = NewRenderer("b", Vector3f(0, 0, 5));
    a->ComputeCustomPropertiesHash();
    EXPECT_EQ(a->GetCustomPropertiesHash(), 0u);

    const Fennic::FastPropertyName name("_Tint");
    a->GetPropertyBlockRememberToUpdateHash().AddPropertyFloat(name, 0.25F);
    b->GetPropertyBlockRememberToUpdateHash().AddPropertyFloat(name, 0.25F);
    a->ComputeCustomPropertiesHash();
    b->ComputeCustomPropertiesHash();
    EXPECT_NE(a->GetCustomPropertiesHash(), 0u);
    EXPECT_EQ(a->GetCustomPropertiesHash(), b->GetCustomPropertiesHash());
    b->GetPropertyBlockRememberToUpdateHash().ReplacePropertyFloat(name, 0.5F);
    b->ComputeCustomPropertiesHash();
    EXPECT_NE(a->GetCustomPropertiesHash(), b->GetCustomPropertiesHash());
}

// The stored form after the component part, assembled by hand: flags, lightmap index and tiling,
// materials, sub-mesh table, batch root, light probes and anchor, sorting layer and order. It
// reads into a renderer with those values and is what the renderer writes back.
TEST_F(RendererTest, TheStoredFormKeepsLightmapMaterialsAndProbeAnchor)
{
    TestRenderer* source = NewRenderer("r", Vector3f(0, 0, 5));
    GameObject& go = source->GetGameObject();
    const std::vector<UInt8> componentPart = WriteToBytes(*AddComponent(go, ClassID(Pipeline)));
    const int material = Object::Produce(ClassID(Material))->GetInstanceID();
    const int anchor = go.GetTransformPtr()->GetInstanceID();

    std::vector<uint8_t> bytes(componentPart.begin(), componentPart.end());
    for (uint8_t flag : {1, 0, 1}) // enabled, cast shadows, receive shadows
        bytes.push_back(flag);
    bytes.push_back(9); // lightmap index
    for (float v : {0.5F, 0.25F, 0.125F, 0.75F})
        PutFloat(bytes, v);
    for (int v : {2, material, 0, 0, 0}) // two materials, the second empty
        PutInt(bytes, v);
    for (int v : {2, 0, 3}) // sub-mesh table
        PutInt(bytes, v);
    for (int v : {0, 0}) // no batch root
        PutInt(bytes, v);
    for (uint8_t v : {1, 0, 0, 0}) // light probes used, padding
        bytes.push_back(v);
    for (int v : {anchor, 0, 0}) // anchor, sorting layer id 0
        PutInt(bytes, v);
    for (uint8_t v : {0xFF, 0xFF, 0, 0}) // sorting order -1, padding
        bytes.push_back(v);

    auto* read = static_cast<TestRenderer*>(Object::Produce(ClassID_TestRenderer));
    ReadBackFromBytes(*read, std::vector<UInt8>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(read->GetEnabled());
    EXPECT_FALSE(read->GetCastShadows());
    EXPECT_TRUE(read->GetReceiveShadows());
    EXPECT_EQ(read->GetLightmapIndexInt(), 9);
    EXPECT_EQ(read->GetLightmapST(), Vector4f(0.5F, 0.25F, 0.125F, 0.75F));
    ASSERT_EQ(read->GetMaterialCount(), 2);
    EXPECT_EQ(read->GetMaterial(0).GetInstanceID(), material);
    EXPECT_EQ(read->GetMaterial(1).GetInstanceID(), 0);
    EXPECT_EQ(read->GetSubsetIndices(), (std::vector<uint32_t>{0, 3}));
    EXPECT_TRUE(read->GetUseLightProbes());
    EXPECT_EQ(read->GetLightProbeAnchor().GetInstanceID(), anchor);
    EXPECT_EQ(read->GetSortingOrder(), -1);
    const std::vector<UInt8> written = WriteToBytes(*read);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);
    DestroySingleObject(read);
}
