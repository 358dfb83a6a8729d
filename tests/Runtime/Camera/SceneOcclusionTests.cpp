// The renderer registry with baked occlusion data: the data's objects claim their renderers'
// nodes (placeholders for objects without one), the nodes move to the objects' indices, and a
// clean-up gives the registry back its dynamic nodes only.
#include <vector>

#include "OcclusionKit.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/SceneSettings.h"
#include "tests/Support/RendererTestWorld.h"
#include "tools/occlusion/OcclusionBaker.h"

namespace
{
class SceneOcclusion : public RendererWorld
{
protected:
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        if (m_Settings != nullptr)
            DestroySingleObject(m_Settings);
        RendererWorld::TearDown();
    }
    // Scene settings whose data holds one object per user id given, every object in its own place,
    // with the renderer table given.
    SceneSettings* Settings(const std::vector<uint32_t>& objectUserIds, std::vector<PPtr<Renderer>> table)
    {
        occlusionbake::Input input = occlusionbake::RoomsInARow(2, 10.0f, 100);
        for (size_t i = 0; i < objectUserIds.size(); ++i)
            input.objects.push_back({objectUserIds[i], occlusionbake::MakeBox(i, 0, 0, i + 1.0f, 1, 1)});
        const std::vector<uint8_t> pvs = occlusionbake::Bake(input);
        m_Settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
        m_Settings->SetPVSData(pvs.data(), pvs.size());
        m_Settings->SetPVSObjectsArray(std::move(table));
        SetManagerPtrInContext(ManagerContext::kSceneSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        return m_Settings;
    }
    SceneSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(SceneOcclusion, ObjectsClaimTheirRenderersNodesInTheDataOrder)
{
    TestRenderer* a = NewRenderer("a", Vector3f(0, 0, 5));
    TestRenderer* b = NewRenderer("b", Vector3f(1, 0, 5));
    TestRenderer* c = NewRenderer("c", Vector3f(2, 0, 5));
    RenderManager::UpdateAllRenderers();
    Kesto::Scene& scene = Kesto::GetScene();
    ASSERT_EQ(3, scene.GetRendererNodeCount());
    // Object 0 is c, object 1 names no entry of the table, object 2 is a; b stays dynamic.
    Settings({2, 7, 0}, {a, b, c});
    EXPECT_EQ(0, scene.GetStaticObjectCount()) << "nothing changes before the next camera";
    scene.BeginCameraRender();
    scene.EndCameraRender();

    ASSERT_EQ(3, scene.GetStaticObjectCount());
    ASSERT_EQ(4, scene.GetRendererNodeCount());
    const BaseRenderer* expected[] = {c, nullptr, a, b};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], scene.GetRendererNode(i).renderer);
        EXPECT_EQ(i < 3 ? i : -1, scene.GetRendererNode(i).occlusionIndex);
    }
    EXPECT_EQ(0, c->GetSceneHandle());
    EXPECT_EQ(2, a->GetSceneHandle());
    EXPECT_EQ(3, b->GetSceneHandle());
    EXPECT_EQ(0, scene.GetRendererNode(1).layer) << "a placeholder is on layer 0";

    // The clean-up removes the placeholder and leaves every renderer dynamic and in the scene.
    scene.CleanupPVSAndRequestRebuild();
    EXPECT_EQ(0, scene.GetStaticObjectCount());
    ASSERT_EQ(3, scene.GetRendererNodeCount());
    for (const TestRenderer* r : {a, b, c})
    {
        SCOPED_TRACE(NameOf(r));
        ASSERT_GE(r->GetSceneHandle(), 0);
        EXPECT_EQ(r, scene.GetRendererNode(r->GetSceneHandle()).renderer);
        EXPECT_EQ(-1, scene.GetRendererNode(r->GetSceneHandle()).occlusionIndex);
    }
}

TEST_F(SceneOcclusion, ObjectsWithoutALoadedRendererGetPlaceholders)
{
    TestRenderer* a = NewRenderer("a", Vector3f(0, 0, 5));
    TestRenderer* gone = NewRenderer("gone", Vector3f(1, 0, 5));
    TestRenderer* outside = NewRenderer("outside", Vector3f(2, 0, 5));
    const std::vector<PPtr<Renderer>> table = {a, gone, outside, a, PPtr<Renderer>()};
    DestroyObjectHighLevel(gone->GetGameObjectPtr());
    RenderManager::UpdateAllRenderers();
    outside->GetGameObject().Deactivate(kNormalDeactivate);
    RenderManager::UpdateAllRenderers();
    ASSERT_EQ(-1, outside->GetSceneHandle()) << "an inactive renderer leaves the scene";
    Kesto::Scene& scene = Kesto::GetScene();
    // Objects: a destroyed renderer, one out of the scene, a, a again (its first object keeps it),
    // an empty entry.
    Settings({1, 2, 0, 3, 4}, table);
    scene.BeginCameraRender();
    scene.EndCameraRender();
    ASSERT_EQ(5, scene.GetStaticObjectCount());
    ASSERT_EQ(5, scene.GetRendererNodeCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i == 2 ? a : nullptr, scene.GetRendererNode(i).renderer) << i;
    EXPECT_EQ(2, a->GetSceneHandle());
}

TEST_F(SceneOcclusion, SettingsWithoutDataLeaveEveryNodeDynamic)
{
    TestRenderer* a = NewRenderer("a", Vector3f(0, 0, 5));
    RenderManager::UpdateAllRenderers();
    m_Settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
    m_Settings->SetPVSObjectsArray({a});
    SetManagerPtrInContext(ManagerContext::kSceneSettings, m_Settings);
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    Kesto::Scene& scene = Kesto::GetScene();
    scene.BeginCameraRender();
    scene.EndCameraRender();
    EXPECT_EQ(0, scene.GetStaticObjectCount());
    EXPECT_EQ(1, scene.GetRendererNodeCount());
    EXPECT_EQ(0, a->GetSceneHandle());
}
