// Level-of-detail groups: the level mask and fade each camera gets per group (distance, field of
// view, bias, maximum level, fading, orthographic cameras), the groups' records in the manager as
// groups come and go, and the renderers' scene nodes that culling tests against the masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TransferBytes.h"
#include "tests/Support/RendererTestWorld.h"

namespace
{
class LODGroups : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        ReleaseLODGroupManager();
        CreateLODGroupManager();
    }
    void TearDown() override
    {
        RendererWorld::TearDown();
        ReleaseLODGroupManager();
    }
    // A group on a new game object at `position`, its levels at these heights, each level listing
    // the renderers given for it; activated unless asked not to.
    static LODGroup* NewGroup(const char* name, const Vector3f& position, const std::vector<float>& heights,
                              const std::vector<std::vector<Renderer*>>& renderers = {}, bool active = true)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        go->GetTransformPtr()->SetPosition(position);
        LODGroup* group = static_cast<LODGroup*>(AddComponent(*go, ClassID(LODGroup)));
        std::vector<LODGroup::LOD> lods;
        for (size_t i = 0; i < heights.size(); ++i)
        {
            LODGroup::LOD lod;
            lod.screenRelativeHeight = heights[i];
            if (i < renderers.size())
                for (Renderer* r : renderers[i])
                    lod.renderers.push_back({PPtr<Renderer>(r)});
            lods.push_back(lod);
        }
        group->SetLODs(lods);
        if (active)
            go->Activate();
        return group;
    }
    // A perspective camera's culling parameters, `distance` from the origin, with this field of view.
    static CullingParameters Perspective(float distance, float fov = 60.0F)
    {
        CullingParameters params;
        params.lodPosition = Vector3f(0, 0, -distance);
        params.lodFieldOfView = fov;
        return params;
    }
    struct Selection
    {
        std::vector<int> masks;
        std::vector<float> fades;
    };
    static Selection Select(const CullingParameters& params)
    {
        LODGroupManager& manager = GetLODGroupManager();
        Selection s;
        s.masks.resize(manager.GetLODGroupCount());
        s.fades.resize(manager.GetLODGroupCount());
        std::vector<unsigned char> masks(s.masks.size());
        manager.CalculateLODMasks(params, masks.data(), s.fades.data());
        std::copy(masks.begin(), masks.end(), s.masks.begin());
        return s;
    }
    static std::vector<std::string> SortedVisible(Camera& camera)
    {
        std::vector<std::string> names = Visible(camera);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The renderer's node once the queued renderers registered.
    static const SceneNode& NodeOf(const Renderer& renderer)
    {
        Renderer::UpdateAllRenderersInternal();
        EXPECT_TRUE(renderer.IsInScene());
        static const SceneNode none;
        if (!renderer.IsInScene())
            return none;
        return Kesto::GetScene().GetRendererNode(renderer.GetSceneHandle());
    }
};

const float kHalfFov = std::tan(30.0F / 180.0F * 3.14159265F); // f = 2 tan 30° for a 60° camera
} // namespace

// The selection for one group of levels (0.6, 0.3, 0.1) and size 1 at the origin, camera on -z.
TEST_F(LODGroups, MaskAndFadeFollowDistanceBiasMaximumLevelAndFading)
{
    struct Case
    {
        const char* name;
        CullingParameters params;
        float bias;
        int maximumLevel;
        float transition;
        std::vector<float> heights;
        int mask;
        float fade;
    };
    CullingParameters ortho1;
    ortho1.isOrthographic = true;
    ortho1.orthoSize = 1.0F; // f = 2: level 0 reaches 1.667, level 1 3.333
    CullingParameters orthoFar = ortho1;
    orthoFar.orthoSize = 6.0F; // f = 12: past level 2's 10
    const Case cases[] = {
        {"one unit away: level 0", Perspective(1.0F), 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 1, 1.0F},
        // sqrt(d²) = 1.5: inside the band of width 1/0.5 - 1/0.6 below level 0's 1.667.
        {"inside the fade band", Perspective(1.5F / (2.0F * kHalfFov)), 1.0F, 0, 0.1F, {0.6F, 0.3F, 0.1F}, 3, 0.5F},
        {"outside the fade band", Perspective(1.0F), 1.0F, 0, 0.1F, {0.6F, 0.3F, 0.1F}, 1, 1.0F},
        {"level 1", Perspective(2.0F), 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 2, 1.0F},
        {"level 2", Perspective(5.0F), 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 4, 1.0F},
        {"beyond the last level", Perspective(9.0F), 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 0, 0.0F},
        {"bias 2 keeps level 0 twice as far", Perspective(2.0F), 2.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 1, 1.0F},
        {"narrow field of view", Perspective(2.0F, 20.0F), 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 1, 1.0F},
        {"maximum level 1 never level 0", Perspective(1.0F), 1.0F, 1, 0.0F, {0.6F, 0.3F, 0.1F}, 2, 1.0F},
        {"maximum level 1, one level", Perspective(1.0F), 1.0F, 1, 0.0F, {0.6F}, 0, 0.0F},
        {"orthographic level 1", ortho1, 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 2, 1.0F},
        {"orthographic past the last", orthoFar, 1.0F, 0, 0.0F, {0.6F, 0.3F, 0.1F}, 0, 0.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReleaseLODGroupManager();
        CreateLODGroupManager();
        GetLODGroupManager().SetLODBias(c.bias);
        GetLODGroupManager().SetMaximumLOD(c.maximumLevel);
        GameObject* go = NewGameObjectWithTransform("group", false);
        LODGroup* group = static_cast<LODGroup*>(AddComponent(*go, ClassID(LODGroup)));
        group->SetScreenRelativeTransitionHeight(c.transition);
        std::vector<LODGroup::LOD> lods(c.heights.size());
        for (size_t i = 0; i < lods.size(); ++i)
            lods[i].screenRelativeHeight = c.heights[i];
        group->SetLODs(lods);
        go->Activate();
        ASSERT_EQ(1, group->GetManagerIndex());
        const Selection s = Select(c.params);
        EXPECT_EQ(0, s.masks[0]) << "record 0 selects nothing";
        EXPECT_EQ(c.mask, s.masks[1]);
        EXPECT_NEAR(c.fade, s.fades[1], 0.01F);
        DestroyObjectHighLevel(go);
    }
}

// A group added to a game object starts with levels 0.6, 0.3 and 0.1; more than eight are cut.
TEST_F(LODGroups, NewGroupsHaveThreeLevelsAndLoadedGroupsAtMostEight)
{
    GameObject* go = NewGameObjectWithTransform("group", false);
    LODGroup* group = static_cast<LODGroup*>(AddComponent(*go, ClassID(LODGroup)));
    ASSERT_EQ(3, group->GetLODCount());
    EXPECT_FLOAT_EQ(0.6F, group->GetLOD(0).screenRelativeHeight);
    EXPECT_FLOAT_EQ(0.3F, group->GetLOD(1).screenRelativeHeight);
    EXPECT_FLOAT_EQ(0.1F, group->GetLOD(2).screenRelativeHeight);
    group->SetLODs(std::vector<LODGroup::LOD>(11));
    EXPECT_EQ(8, group->GetLODCount());
}

// The group writes its index and each renderer's level bits into the renderers' nodes; culling
// draws a renderer only while its bits meet the group's mask.
TEST_F(LODGroups, CullingDrawsTheRenderersOfTheSelectedLevel)
{
    TestRenderer* detailed = NewRenderer("detailed", Vector3f(0, 0, 10));
    TestRenderer* both = NewRenderer("levels 0 and 2", Vector3f(0, 0, 10));
    TestRenderer* coarse = NewRenderer("coarse", Vector3f(0, 0, 10));
    TestRenderer* alone = NewRenderer("alone", Vector3f(0, 0, 10));
    LODGroup* group = NewGroup("group", Vector3f(0, 0, 10), {0.6F, 0.3F, 0.1F}, {{detailed, both}, {coarse}, {both}});
    group->SetSize(8.0F);
    group->SyncLODGroupManager();
    EXPECT_EQ(1u, NodeOf(*detailed).lodGroup);
    EXPECT_EQ(1u, NodeOf(*detailed).lodIndexMask);
    EXPECT_EQ(5u, NodeOf(*both).lodIndexMask);
    EXPECT_EQ(2u, NodeOf(*coarse).lodIndexMask);
    EXPECT_EQ(0u, NodeOf(*alone).lodIndexMask);

    // Size 8 at 10 units with 60°: 8 / (10 × 1.1547) ≈ 0.69 of the screen: level 0.
    Camera* camera = NewCamera("camera");
    EXPECT_EQ((std::vector<std::string>{"alone", "detailed", "levels 0 and 2"}), SortedVisible(*camera));
    // At 15 units ≈ 0.46: level 1.
    camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -5));
    EXPECT_EQ((std::vector<std::string>{"alone", "coarse"}), SortedVisible(*camera));
    // At 40 units ≈ 0.17: level 2.
    camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -30));
    EXPECT_EQ((std::vector<std::string>{"alone", "levels 0 and 2"}), SortedVisible(*camera));
    // At 110 units ≈ 0.063: past level 2's 0.1, nothing of the group.
    camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -100));
    EXPECT_EQ((std::vector<std::string>{"alone"}), SortedVisible(*camera));
}

// A renderer that registers after the group gets its group and bits from the group.
TEST_F(LODGroups, ARendererRegisteringLaterTakesItsGroupsIndexAndBits)
{
    TestRenderer* late = NewRenderer("late", Vector3f(0, 0, 10), 0, 0.5F, false);
    NewGroup("group", Vector3f(0, 0, 10), {0.6F, 0.3F}, {{}, {late}});
    late->GetGameObject().Activate();
    EXPECT_EQ(1u, NodeOf(*late).lodGroup);
    EXPECT_EQ(2u, NodeOf(*late).lodIndexMask);
}

// A disabled group still claims its renderers at index 0, whose mask is always 0.
TEST_F(LODGroups, ADisabledGroupClaimsItsRenderersAtIndexZero)
{
    TestRenderer* listed = NewRenderer("listed", Vector3f(0, 0, 5));
    LODGroup* group = NewGroup("group", Vector3f(0, 0, 5), {0.6F, 0.3F}, {{}, {listed}});
    group->SetEnabled(false);
    EXPECT_EQ(0, group->GetManagerIndex());
    EXPECT_EQ(1, GetLODGroupManager().GetLODGroupCount());
    EXPECT_EQ(0u, NodeOf(*listed).lodGroup);
    EXPECT_EQ(2u, NodeOf(*listed).lodIndexMask);
    EXPECT_EQ(group, listed->GetLODGroup());
    EXPECT_TRUE(Visible(*NewCamera("camera")).empty());

    group->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(-1, group->GetManagerIndex());
    EXPECT_EQ(nullptr, listed->GetLODGroup());
    EXPECT_EQ(0u, NodeOf(*listed).lodIndexMask);
}

// Removing a record moves the last one into its slot and rewrites that group's nodes; removing
// the last record leaves the others as they were.
TEST_F(LODGroups, RemovingARecordSwapsTheLastIntoItsSlot)
{
    TestRenderer* ra = NewRenderer("a", Vector3f(0, 0, 5));
    TestRenderer* rc = NewRenderer("c", Vector3f(0, 0, 5));
    LODGroup* a = NewGroup("A", Vector3f(1, 0, 0), {0.5F}, {{ra}});
    LODGroup* b = NewGroup("B", Vector3f(2, 0, 0), {0.5F});
    LODGroup* c = NewGroup("C", Vector3f(3, 0, 0), {0.5F}, {{rc}});
    ASSERT_EQ(4, GetLODGroupManager().GetLODGroupCount());

    c->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(3, GetLODGroupManager().GetLODGroupCount());
    EXPECT_EQ(1, a->GetManagerIndex());
    EXPECT_EQ(2, b->GetManagerIndex());
    EXPECT_EQ(Vector3f(2, 0, 0), GetLODGroupManager().GetSelectionData(2).worldReferencePoint);
    c->GetGameObject().Activate();
    EXPECT_EQ(3u, NodeOf(*rc).lodGroup);

    a->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(1, c->GetManagerIndex()) << "the last record took the freed slot";
    EXPECT_EQ(c, GetLODGroupManager().GetSelectionData(1).owner);
    EXPECT_EQ(Vector3f(3, 0, 0), GetLODGroupManager().GetSelectionData(1).worldReferencePoint);
    EXPECT_EQ(1u, NodeOf(*rc).lodGroup) << "the moved group rewrote its renderers' nodes";
    EXPECT_EQ(0u, NodeOf(*ra).lodIndexMask);
}

// A renderer listed by a second group is reported and stays with its first group.
TEST_F(LODGroups, ARendererInTwoGroupsKeepsItsFirst)
{
    LogCapture log;
    TestRenderer* shared = NewRenderer("shared", Vector3f(0, 0, 5));
    LODGroup* first = NewGroup("first", Vector3f::zero, {0.5F}, {{shared}});
    NewGroup("second", Vector3f::zero, {0.5F, 0.2F}, {{}, {shared}});
    EXPECT_LE(1,
              LogCapture::Count("Renderer 'shared' is registered with more than one LODGroup ('second' and 'first')."));
    EXPECT_EQ(first, shared->GetLODGroup());
    EXPECT_EQ(1u, NodeOf(*shared).lodGroup);
    EXPECT_EQ(1u, NodeOf(*shared).lodIndexMask);
}

// Moving the group moves its reference point; scaling it recomputes its distances.
TEST_F(LODGroups, TransformChangesReachTheRecord)
{
    LODGroup* group = NewGroup("group", Vector3f::zero, {0.5F});
    group->SetLocalReferencePoint(Vector3f(0, 1, 0));
    group->SyncLODGroupManager();
    Transform& transform = *group->GetGameObject().GetTransformPtr();
    transform.SetPosition(Vector3f(4, 0, 0));
    EXPECT_EQ(Vector3f(4, 1, 0), GetLODGroupManager().GetSelectionData(1).worldReferencePoint);
    transform.SetLocalScale(Vector3f(1, -3, 2));
    EXPECT_FLOAT_EQ(6.0F, GetLODGroupManager().GetSelectionData(1).lodDistances[0]) << "size 1 × 3 / 0.5";
    EXPECT_FLOAT_EQ(36.0F, GetLODGroupManager().GetSelectionData(1).maxDistanceSqr);
}

// The stored form after the component's fields: the reference point, size, transition height, the
// levels (height, renderer references) and the enabled flag, with no alignment after it.
TEST_F(LODGroups, TheStoredFormListsTheLevelsAndEndsWithTheUnalignedEnabledFlag)
{
    TestRenderer* listed = NewRenderer("listed", Vector3f::zero);
    GameObject* go = NewGameObjectWithTransform("group", false);
    LODGroup* group = static_cast<LODGroup*>(AddComponent(*go, ClassID(LODGroup)));
    std::vector<LODGroup::LOD> lods(2);
    lods[0].screenRelativeHeight = 0.5F;
    lods[0].renderers.push_back({PPtr<Renderer>(listed)});
    lods[1].screenRelativeHeight = 0.25F;
    group->SetLODs(lods);
    group->SetLocalReferencePoint(Vector3f(1, 2, 3));
    group->SetSize(2.0F);
    group->SetScreenRelativeTransitionHeight(0.125F);
    group->SetEnabled(false);

    std::vector<uint8_t> tail;
    for (float f : {1.0F, 2.0F, 3.0F, 2.0F, 0.125F})
        PutFloat(tail, f);
    PutInt(tail, 2);
    PutFloat(tail, 0.5F);
    PutInt(tail, 1);
    const size_t referenceAt = tail.size(); // the renderer reference: the writer's mapping, masked
    PutInt(tail, 0);
    PutInt(tail, 0);
    PutFloat(tail, 0.25F);
    PutInt(tail, 0);
    tail.push_back(0); // disabled, no alignment behind it
    const std::vector<UInt8> bytes = WriteToBytes(*group);
    ASSERT_GE(bytes.size(), tail.size());
    std::vector<uint8_t> written(bytes.end() - tail.size(), bytes.end());
    std::fill(written.begin() + referenceAt, written.begin() + referenceAt + 8, 0);
    EXPECT_EQ(tail, written);

    GameObject* other = NewGameObjectWithTransform("read", false);
    LODGroup* read = static_cast<LODGroup*>(AddComponent(*other, ClassID(LODGroup)));
    ReadBackFromBytes(*read, bytes);
    ASSERT_EQ(2, read->GetLODCount());
    EXPECT_FLOAT_EQ(0.25F, read->GetLOD(1).screenRelativeHeight);
    EXPECT_EQ(1u, read->GetLOD(0).renderers.size());
    EXPECT_FLOAT_EQ(2.0F, read->GetSize());
    EXPECT_FALSE(read->GetEnabled());
    EXPECT_EQ(Vector3f(1, 2, 3), read->GetLocalReferencePoint());
}

// A claimed renderer that is destroyed leaves its group's cache, so the group's later clean-up
// touches no freed renderer.
TEST_F(LODGroups, ADestroyedRendererLeavesItsGroupsCache)
{
    TestRenderer* kept = NewRenderer("kept", Vector3f(0, 0, 5));
    TestRenderer* gone = NewRenderer("gone", Vector3f(0, 0, 5));
    LODGroup* group = NewGroup("group", Vector3f::zero, {0.5F}, {{kept, gone}});
    ASSERT_EQ(2u, group->GetCachedRenderers().size());
    DestroyObjectHighLevel(&gone->GetGameObject());
    EXPECT_EQ(std::vector<Renderer*>{kept}, group->GetCachedRenderers());
    group->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(nullptr, kept->GetLODGroup());
}
