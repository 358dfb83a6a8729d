// The terrain collider over the heightmap's shared physics height field: scene rays that meet
// the terrain where the heightmap says it is, the move without rotation or scale, shared fields,
// the destruction message, tree capsules and the kit refusing a tree actor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Builds terrain colliders over small generated heightmaps and compares their shapes, rays and
// call counts with values worked out by hand. NewData makes a flat field with a single peak and
// keeps it in m_Data, and NewCollider puts a collider on that data, which creates the shapes. Most
// checks then cast a ray straight down with Down. The data objects are no part of a game object,
// so the fixture destroys them itself after the base's tear-down. Other tests count or refuse the
// kit's calls to check rebuilding and failure.
class TerrainColliderTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        // The base is torn down first, so whatever it destroys can still reach the terrain data
        // that it refers to.
        PhysicsTest::TearDown();
        for (auto it = m_Data.rbegin(); it != m_Data.rend(); ++it)
            if (Object::IDToPointer((*it)->GetInstanceID()) != nullptr)
                DestroySingleObject(*it);
        m_Data.clear();
    }
    // 17 × 17 samples with m_Scale (2, 32766, 3): all 0 but sample (2, 2) = 8.
    TerrainData* NewData()
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        std::vector<SInt16> heights(17 * 17, 0);
        heights[2 * 17 + 2] = 8;
        // Samples lie 2 apart in x and 3 apart in z, which puts the peak at x = 4, z = 6. With a
        // vertical scale of 32766 one sample unit is one world unit, so the peak is 8 high.
        data->GetHeightmap().SetHeights(0, Vector3f(2, 32766, 3), heights);
        m_Data.push_back(data);
        return data;
    }
    TerrainCollider* NewCollider(TerrainData* data, const Vector3f& at = Vector3f(0, 0, 0), bool trees = true)
    {
        GameObject* go = NewObject("terrain", at);
        auto* collider = static_cast<TerrainCollider*>(AddComponent(*go, ClassID(TerrainCollider)));
        // The tree flag goes in before the data, because assigning the data is what builds the
        // shapes and reads the flag.
        collider->SetCreateTreeColliders(trees);
        collider->SetTerrainData(data);
        return collider;
    }
    // The scene's closest hit straight down from y = 100.
    NxShape* Down(float x, float z, NxRaycastHit& hit)
    {
        // The start height of 100 is above the peak, so a surface of height h in an unmoved
        // terrain is hit at distance 100 - h.
        return GetDynamicsScene()->raycastClosestShape(NxRay{NxVec3{x, 100.0f, z}, NxVec3{0, -1, 0}}, kNxAllShapes,
                                                       hit);
    }
    std::vector<TerrainData*> m_Data;
};

TEST_F(TerrainColliderTest, RaysMeetTheTerrainAlongTheHeightmapsDiagonal)
{
    TerrainCollider* collider = NewCollider(NewData());
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_TRUE(collider->IsInHeightmapList());
    struct Case
    {
        float x, z, height;
    };
    // The points tell the cell's diagonal apart from other interpolations. (3.5, 4.5) lies 0.75
    // and 0.5 into the cell below the peak. Split along the diagonal through the peak, the height
    // is 8 × min(0.75, 0.5) = 4, while bilinear blending would give 3 and the other diagonal 2.
    const Case cases[] = {{3.5f, 4.5f, 4.0f}, {2.5f, 5.25f, 2.0f}, {4.5f, 6.75f, 6.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        NxRaycastHit hit;
        ASSERT_EQ(Down(c.x, c.z, hit), collider->GetShape());
        EXPECT_NEAR(hit.distance, 100.0f - c.height, 1e-5f);
        // Queries find the component through userData, so it must lead back to the collider.
        EXPECT_EQ(hit.shape->userData, collider);
    }
    // Scaled, then moved and turned 90° about y: the field moves, unscaled and unturned.
    Transform& transform = *collider->GetGameObject().GetTransformPtr();
    // The scale and the rotation must have no effect on the shape. Only the offset (10, 5, -4)
    // shows up in the rays below.
    transform.SetLocalScale(Vector3f(3, 2, 0.5f));
    transform.SetPosition(Vector3f(10, 5, -4));
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707963f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        NxRaycastHit hit;
        ASSERT_EQ(Down(c.x + 10.0f, c.z - 4.0f, hit), collider->GetShape());
        // Only the vertical offset is added to the old height, so the first point is hit at 4 + 5
        // = 9.
        EXPECT_NEAR(hit.worldImpact.y, c.height + 5.0f, 1e-4f);
    }
}

TEST_F(TerrainColliderTest, CollidersShareOneFieldAndTheSameDataRebuildsNothing)
{
    TerrainData* data = NewData();
    TerrainCollider* first = NewCollider(data);
    TerrainCollider* second = NewCollider(data, Vector3f(100, 0, 0));
    ASSERT_NE(first->GetShape(), nullptr);
    ASSERT_NE(second->GetShape(), nullptr);
    // The shapes differ but the height field behind them is the same object, which is why the kit
    // counts only one.
    EXPECT_EQ(first->GetShape()->getHeightField(), second->GetShape()->getHeightField());
    EXPECT_EQ(GetDynamicsSDK()->getNbHeightFields(), 1);
    EXPECT_EQ(data->GetHeightmap().GetTerrainColliders().size(), 2u);

    physicskit::StartRecording();
    // Assigning data that is already set must return without creating an actor.
    second->SetTerrainData(data);
    EXPECT_EQ(physicskit::CountCalls("NxScene::createActor"), 0) << "the same data again";
    physicskit::StopRecording();

    DestroyObjectHighLevel(&first->GetGameObject());
    ASSERT_NE(second->GetShape(), nullptr);
    NxRaycastHit hit;
    // The second terrain starts at x = 100, so 103.5 is the same terrain point as 3.5 on an
    // unmoved one.
    EXPECT_EQ(Down(103.5f, 4.5f, hit), second->GetShape()) << "the other's shape stays valid";
    EXPECT_EQ(data->GetHeightmap().GetTerrainColliders().size(), 1u);

    // A wake-up reloads the field in place and rebuilds the listed collider.
    data->GetHeightmap().AwakeFromLoad();
    EXPECT_EQ(GetDynamicsSDK()->getNbHeightFields(), 1);
    // The shape is fetched again because the rebuild may have replaced the earlier one, so a
    // pointer kept from before must not be used.
    ASSERT_NE(second->GetShape(), nullptr);
    EXPECT_EQ(Down(103.5f, 4.5f, hit), second->GetShape());
}

TEST_F(TerrainColliderTest, OnlyTheDestructionFlagAloneCleansUp)
{
    struct Case
    {
        int flags;
        bool cleaned;
    };
    // The flags are compared as a whole, not tested for a bit: 256 cleans up, but 256 | 8 = 264
    // does not, although it contains the same bit.
    const Case cases[] = {{256, true}, {256 | 8, false}, {1, false}, {0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        TerrainCollider* collider = NewCollider(NewData());
        ASSERT_NE(collider->GetShape(), nullptr);
        MessageData data;
        data.SetData(c.flags, ClassID_int);
        collider->GetGameObject().SendMessageAny(kTerrainChanged, data);
        EXPECT_EQ(collider->GetShape() == nullptr, c.cleaned);
        // Losing the shape and leaving the heightmap's list go together, so the heightmap keeps no
        // collider that has been cleaned up.
        EXPECT_EQ(collider->IsInHeightmapList(), !c.cleaned);
    }
}

TEST_F(TerrainColliderTest, DestroyingTheDataReleasesShapesBeforeTheField)
{
    TerrainData* data = NewData();
    TerrainCollider* collider = NewCollider(data);
    // Registers the collider's object with the data, so that the destruction can be announced to
    // it.
    data->AddUser(&collider->GetGameObject());
    ASSERT_NE(collider->GetShape(), nullptr);
    DestroySingleObject(data);
    // The test has already destroyed the data, so the list must be emptied before TearDown would
    // use the stale pointer.
    m_Data.clear();
    // The collider itself survives without a shape. The shape must go first because it refers to
    // the field, whose count reaches zero.
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_EQ(GetDynamicsSDK()->getNbHeightFields(), 0);
}

TEST_F(TerrainColliderTest, TreesGetUprightCapsulesPlacedOnce)
{
    // The prefab stands in the scene as well, so its own capsule counts as an actor in the total
    // at the end.
    GameObject* prefab = NewObject("tree", Vector3f(0, 0, 0));
    auto* source = static_cast<CapsuleCollider*>(AddComponent(*prefab, ClassID(CapsuleCollider)));
    source->SetRadius(0.5f);
    source->SetHeight(4.0f);
    source->SetCenter(Vector3f(0, 2, 0));
    TerrainData* data = NewData();
    TreePrototype prototype;
    prototype.prefab = prefab;
    data->GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    struct Tree
    {
        float ws, hs, radius, height;
    };
    // Radius |ws| r; height max(|h hs|, 0.00001) - 2 |ws| r, at least 0.00001.
    const Tree trees[] = {{2.0f, 1.5f, 1.0f, 4.0f}, {-2.0f, 1.5f, 1.0f, 4.0f}, {2.0f, 0.1f, 1.0f, 0.00001f}};
    // The source has radius 0.5 and height 4. Scales 2 and 1.5 give radius 1 and height 6 - 2 = 4,
    // and a width scale of -2 gives the same. With height scale 0.1 the result would be 0.4 - 2 =
    // -1.6, so the minimum applies.
    for (const Tree& t : trees)
    {
        TreeInstance tree;
        // Tree positions are fractions of the terrain's size: half of 32 and half of 48 give x =
        // 16 and z = 24.
        tree.position = Vector3f(0.5f, 0.0f, 0.5f);
        tree.widthScale = t.ws;
        tree.heightScale = t.hs;
        data->GetTreeDatabase().GetInstances().push_back(tree);
    }
    TerrainCollider* collider = NewCollider(data);
    ASSERT_EQ(collider->GetTreeShapes().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        NxShape* shape = collider->GetTreeShapes()[i];
        EXPECT_FLOAT_EQ(shape->getRadius(), trees[i].radius);
        EXPECT_NEAR(shape->getHeight(), trees[i].height, 1e-6f);
        EXPECT_EQ(shape->userData, collider);
    }
    // The terrain is 32 × 32766 × 48: the first tree stands at (16, 3, 24).
    NxRaycastHit hit;
    // The ray runs along x at height 3, the scaled centre 2 × 1.5 of the first two trees. It meets
    // the radius 1 capsule at 16 - 1 = 15.
    ASSERT_NE(GetDynamicsScene()->raycastClosestShape(NxRay{NxVec3{0, 3, 24}, NxVec3{1, 0, 0}}, kNxAllShapes, hit),
              nullptr);
    EXPECT_NEAR(hit.distance, 15.0f, 1e-4f);
    EXPECT_EQ(hit.shape->userData, collider) << "a tree reports the terrain collider";
    // A move moves the field, not the capsules.
    collider->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 10, 0));
    EXPECT_NEAR(collider->GetTreeShapes()[0]->getGlobalPose().t.x, 16.0f, 1e-5f);

    // The kit refusing the second tree actor (the field's actor comes first): the error, no
    // capsule at all, the field's shape kept.
    LogCapture log;
    physicskit::Faults faults;
    // The first two creations, the field's actor and the first tree, go through and the third is
    // refused. One capsule therefore already exists when the failure comes.
    faults.passActorCreations = 2;
    faults.failActorCreations = 1;
    physicskit::SetFaults(faults);
    collider->Create(nullptr);
    // The faults are global to the kit, so they are reset right after the rebuild and before any
    // check.
    physicskit::SetFaults(physicskit::Faults());
    EXPECT_TRUE(
        LogCapture::Contains("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?"));
    // The first tree's capsule is removed too: the trees are created all together or not at all,
    // while the field does not depend on them.
    EXPECT_TRUE(collider->GetTreeShapes().empty());
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(Down(3.5f, 4.5f, hit), collider->GetShape());
    EXPECT_EQ(GetDynamicsScene()->getNbActors(), 1u + 1u) << "the field's actor and the prefab's capsule";
}

TEST_F(TerrainColliderTest, TheMaterialSplitsIntoSampleBitsAndTheShapesHighBits)
{
    // Materials until the scene hands out index 130.
    PhysicMaterial* material = nullptr;
    // Each new material takes a further index, so the loop continues until one has reached 130.
    // The limit of 200 ends it if the indices do not grow as expected.
    for (int i = 0; i < 200 && (material == nullptr || material->GetMaterialIndex() < 130); ++i)
    {
        material = static_cast<PhysicMaterial*>(Object::Produce(ClassID(PhysicMaterial)));
        material->Reset();
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    ASSERT_EQ(material->GetMaterialIndex(), 130);
    TerrainData* data = NewData();
    data->GetHeightmap().SetDefaultPhysicMaterial(material);
    EXPECT_EQ(data->GetHeightmap().GetMaterialIndex(), 130);
    NxHeightFieldDesc desc;
    data->GetHeightmap().BuildDesc(desc);
    // 130 is 1 × 128 + 2. The low seven bits, 2, go into the sample twice, at bit 16 and at bit
    // 24, one for each triangle of the cell. The height 8 fills the low half and bit 23 is the
    // tessellation flag.
    EXPECT_EQ(static_cast<const uint32_t*>(desc.samples)[2 * 17 + 2], 8u | 2u << 16 | 1u << 23 | 2u << 24);
    // BuildDesc allocates the samples and leaves them to the caller, who has to release them
    // through this call.
    Heightmap::FreeDescSamples(desc);

    TerrainCollider* collider = NewCollider(data);
    ASSERT_NE(collider->GetShape(), nullptr);
    // The part of the index that does not fit into the sample, 130 / 128 = 1, is kept on the
    // shape.
    EXPECT_EQ(collider->GetShape()->getMaterialIndexHighBits(), 1);
    EXPECT_EQ(collider->GetShape()->getHoleMaterial(), 1);
    // Both points lie in the same cell but on opposite sides of its diagonal, so each hits a
    // different triangle. Comparing x with == works because 3.5 has an exact float value.
    for (float x : {3.5f, 2.5f})
    {
        NxRaycastHit hit;
        ASSERT_EQ(Down(x, x == 3.5f ? 4.5f : 5.25f, hit), collider->GetShape());
        // The kit joins the shape's high bits and the sample's low bits again: 1 × 128 + 2 = 130.
        EXPECT_EQ(hit.materialIndex, 130) << "both triangles";
    }
}

TEST_F(TerrainColliderTest, WithoutTheDataOrThePhysicsModuleThereIsNoShape)
{
    TerrainCollider* none = NewCollider(nullptr);
    EXPECT_EQ(none->GetShape(), nullptr);
    IPhysics* physics = GetIPhysics();
    // The module is missing only while the collider is built. It is put back before the checks, so
    // the code that runs later has it again.
    SetIPhysics(nullptr);
    TerrainCollider* collider = NewCollider(NewData());
    SetIPhysics(physics);
    // The data is valid here, so the missing module alone is the reason for having no shape and no
    // list entry.
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->IsInHeightmapList());
}

TEST_F(TerrainColliderTest, TheDescriptionCarriesEveryHeightWithTheTessellationFlag)
{
    TerrainData* data = NewData();
    NxHeightFieldDesc desc;
    data->GetHeightmap().BuildDesc(desc);
    EXPECT_EQ(desc.nbRows, 17u);
    EXPECT_EQ(desc.nbColumns, 17u);
    // Four bytes per sample match the uint32_t view used below, with height, flag and material
    // bits packed into one word.
    EXPECT_EQ(desc.sampleStride, 4u);
    EXPECT_EQ(desc.convexEdgeThreshold, 4.0f);
    const auto* samples = static_cast<const uint32_t*>(desc.samples);
    // Row 2, column 2 is element 2 × 17 + 2 = 36. No material is set, so the material bits are
    // zero and only the height and bit 23 remain.
    EXPECT_EQ(samples[2 * 17 + 2], 8u | 1u << 23);
    // A flat sample carries the flag too, so it does not depend on the height.
    EXPECT_EQ(samples[0], 1u << 23);
    Heightmap::FreeDescSamples(desc);
    // Releasing also clears the pointer, so the description does not keep the address of freed
    // memory.
    EXPECT_EQ(desc.samples, nullptr);
}
} // namespace
