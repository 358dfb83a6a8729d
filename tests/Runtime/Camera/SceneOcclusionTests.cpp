// The renderer registry with baked occlusion data: the data's objects claim their renderers'
// nodes (placeholders for objects without one), the nodes move to the objects' indices, and a
// clean-up gives the registry back its dynamic nodes only.
#include <algorithm>
#include <vector>

#include "OcclusionKit.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/SceneSettings.h"
#include "tests/Support/LogCapture.h"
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
    SceneSettings* Settings(const std::vector<uint32_t>& objectUserIds, std::vector<PPtr<Renderer>> table,
                            int rooms = 2, uint32_t firstDoorUserId = 100,
                            std::vector<PPtr<OcclusionPortal>> portals = {})
    {
        occlusionbake::Input input = occlusionbake::RoomsInARow(rooms, 10.0f, firstDoorUserId);
        for (size_t i = 0; i < objectUserIds.size(); ++i)
            input.objects.push_back({objectUserIds[i], occlusionbake::MakeBox(i, 0, 0, i + 1.0f, 1, 1)});
        const std::vector<uint8_t> pvs = occlusionbake::Bake(input);
        m_Settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
        m_Settings->SetPVSData(pvs.data(), pvs.size());
        m_Settings->SetPVSObjectsArray(std::move(table));
        m_Settings->SetPVSPortalsArray(std::move(portals));
        SetManagerPtrInContext(ManagerContext::kSceneSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        return m_Settings;
    }
    // A portal on a new active game object, open or closed.
    static OcclusionPortal* NewPortal(const char* name, bool open)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        OcclusionPortal* portal = static_cast<OcclusionPortal*>(AddComponent(*go, ClassID(OcclusionPortal)));
        portal->SetOpen(open);
        go->Activate();
        return portal;
    }
    static void Rebuild()
    {
        Kesto::GetScene().BeginCameraRender();
        Kesto::GetScene().EndCameraRender();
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

TEST_F(SceneOcclusion, PortalsGetTheirGatesAndSetThem)
{
    TestRenderer* a = NewRenderer("a", Vector3f(0, 0, 5));
    RenderManager::UpdateAllRenderers();
    OcclusionPortal* closed = NewPortal("closed door", false);
    OcclusionPortal* open = NewPortal("open door", true);
    OcclusionPortal* unused = NewPortal("unused", false);
    // Four rooms, three doors with user ids 1, 2, 3; one renderer entry, so portal entries start
    // at user id 1: door 0 is the closed portal, door 1 the open one, door 2 names no entry.
    Settings({0}, {a}, 4, 1, {closed, open});
    Kesto::Scene& scene = Kesto::GetScene();
    Rebuild();
    ASSERT_NE(nullptr, scene.GetUmbraQuery());
    EXPECT_EQ(0, closed->GetPortalIndex());
    EXPECT_EQ(1, open->GetPortalIndex());
    EXPECT_EQ(-1, unused->GetPortalIndex());
    EXPECT_FALSE(scene.IsOcclusionGateOpen(0));
    EXPECT_TRUE(scene.IsOcclusionGateOpen(1));
    EXPECT_FALSE(scene.IsOcclusionGateOpen(2)) << "a gate without a portal starts closed";

    closed->SetOpen(true);
    EXPECT_TRUE(scene.IsOcclusionGateOpen(0));
    open->SetOpen(false);
    EXPECT_FALSE(scene.IsOcclusionGateOpen(1));
    // Deactivating a closed portal's object opens its gate; its next awake with m_Open off closes it.
    open->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_TRUE(scene.IsOcclusionGateOpen(1));
    open->GetGameObject().Activate();
    open->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(scene.IsOcclusionGateOpen(1));
}

TEST_F(SceneOcclusion, AGateIndexPastTheDataIsReportedAndSetsNothing)
{
    OcclusionPortal* door = NewPortal("door", false);
    Settings({}, {}, 2, 0, {door});
    Kesto::Scene& scene = Kesto::GetScene();
    Rebuild();
    ASSERT_EQ(0, door->GetPortalIndex());
    LogCapture log;
    for (unsigned index : {1u, 8u, 4000000000u})
        scene.SetOcclusionPortalEnabled(index, true);
    EXPECT_EQ(3, LogCapture::Count("Invalid portal index"));
    EXPECT_FALSE(scene.IsOcclusionGateOpen(0));

    // Without occlusion data there is no query and nothing to report.
    scene.CleanupPVSAndRequestRebuild();
    LogCapture quiet;
    scene.SetOcclusionPortalEnabled(5, true);
    EXPECT_EQ(0u, LogCapture::Size());
}

TEST_F(SceneOcclusion, GateUserIdsNotNamingAPortalLeaveThePortalsAlone)
{
    TestRenderer* a = NewRenderer("a", Vector3f(0, 0, 5));
    RenderManager::UpdateAllRenderers();
    OcclusionPortal* door = NewPortal("door", false);
    // Door user id 0 falls among the renderer entries, so it names no portal.
    Settings({}, {a}, 2, 0, {door});
    Rebuild();
    EXPECT_EQ(-1, door->GetPortalIndex());
    EXPECT_FALSE(Kesto::GetScene().IsOcclusionGateOpen(0));
}

// Two rooms along the camera's view joined by one door: the near room around the camera at the
// origin, the far room beyond z = 5.
TEST_F(SceneOcclusion, AClosedDoorHidesTheFarRoomAndACameraOutsideCullsByFrustum)
{
    TestRenderer* near = NewRenderer("near", Vector3f(0, 0, 3));
    TestRenderer* far = NewRenderer("far", Vector3f(0, 0, 10));
    NewRenderer("moving", Vector3f(1, 0, 12)); // dynamic: not in the data
    RenderManager::UpdateAllRenderers();
    OcclusionPortal* door = NewPortal("door", false);
    occlusionbake::Input input;
    input.rooms = {occlusionbake::MakeBox(-5, -5, -25, 5, 5, 5), occlusionbake::MakeBox(-5, -5, 5, 5, 5, 15)};
    input.doors.push_back({0, 1, 2, occlusionbake::MakeBox(-1, -1, 5, 1, 1, 5)});
    input.objects.push_back({0, occlusionbake::MakeBox(-0.5f, -0.5f, 2.5f, 0.5f, 0.5f, 3.5f)});
    input.objects.push_back({1, occlusionbake::MakeBox(-0.5f, -0.5f, 9.5f, 0.5f, 0.5f, 10.5f)});
    const std::vector<uint8_t> pvs = occlusionbake::Bake(input);
    m_Settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
    m_Settings->SetPVSData(pvs.data(), pvs.size());
    m_Settings->SetPVSObjectsArray({near, far});
    m_Settings->SetPVSPortalsArray({door});
    SetManagerPtrInContext(ManagerContext::kSceneSettings, m_Settings);
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    Camera* camera = NewCamera("camera");

    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{"near"}), Visible(*camera)) << "door closed";
    ASSERT_EQ(2, Kesto::GetScene().GetStaticObjectCount());
    door->SetOpen(true);
    EXPECT_EQ((Names{"near", "far", "moving"}), Visible(*camera)) << "door open";
    door->SetOpen(false);
    EXPECT_EQ((Names{"near"}), Visible(*camera));
    // Behind the near room's back wall the camera is in no room: frustum culling.
    camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -30));
    EXPECT_EQ((Names{"near", "far", "moving"}), Visible(*camera)) << "camera in no room";
}

namespace
{
// The two rooms of the closed-door test: the near room around the camera at the origin, the far
// room beyond z = 5, joined by one door with the given portal.
void TwoRoomsSettings(SceneSettings*& settings, std::vector<PPtr<Renderer>> objects, OcclusionPortal* door,
                      const std::vector<occlusionbake::Object>& boxes)
{
    occlusionbake::Input input;
    input.rooms = {occlusionbake::MakeBox(-5, -5, -25, 5, 5, 5), occlusionbake::MakeBox(-5, -5, 5, 5, 5, 15)};
    input.doors.push_back({0, 1, static_cast<uint32_t>(objects.size()), occlusionbake::MakeBox(-1, -1, 5, 1, 1, 5)});
    input.objects = boxes;
    const std::vector<uint8_t> pvs = occlusionbake::Bake(input);
    settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
    settings->SetPVSData(pvs.data(), pvs.size());
    settings->SetPVSObjectsArray(std::move(objects));
    settings->SetPVSPortalsArray({door});
    SetManagerPtrInContext(ManagerContext::kSceneSettings, settings);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
}

occlusionbake::Object UnitBoxAt(uint32_t userId, const Vector3f& centre)
{
    return {userId, occlusionbake::MakeBox(centre.x - 0.5f, centre.y - 0.5f, centre.z - 0.5f, centre.x + 0.5f,
                                           centre.y + 0.5f, centre.z + 0.5f)};
}

Light* NewLight(const char* name, int type, const Vector3f& position, const Quaternionf& rotation, float range)
{
    GameObject* go = NewGameObjectWithTransform(name, false);
    go->GetTransformPtr()->SetPosition(position);
    go->GetTransformPtr()->SetRotation(rotation);
    Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
    light->SetType(type);
    light->SetRange(range);
    light->SetShadows(1);
    go->Activate();
    return light;
}
} // namespace

// Shadow casters of a directional light with the far room hidden behind a closed door: a caster
// in the far room whose shadow falls towards the camera's room still casts; with the light the
// other way its shadow falls only where the camera cannot see and it is dropped, while the frustum
// path (occlusion off) keeps it.
TEST_F(SceneOcclusion, ACasterInAHiddenRoomCastsOnlyWhenItsShadowReachesTheVisibleRoom)
{
    TestRenderer* near = NewRenderer("near", Vector3f(0, 0, 3));
    TestRenderer* far = NewRenderer("far", Vector3f(0, 0, 10));
    RenderManager::UpdateAllRenderers();
    OcclusionPortal* door = NewPortal("door", false);
    TwoRoomsSettings(m_Settings, {near, far}, door,
                     {UnitBoxAt(0, Vector3f(0, 0, 3)), UnitBoxAt(1, Vector3f(0, 0, 10))});
    Camera* camera = NewCamera("camera");
    // Shadows on, 50 units far, close fit.
    struct QualityScope
    {
        QualityScope()
        {
            LightingServices services;
            services.currentQuality = [] {
                LightingQuality quality;
                quality.shadows = 2;
                quality.shadowDistance = 50.0F;
                quality.shadowProjection = 0;
                return quality;
            };
            SetLightingServices(services);
        }
        ~QualityScope() { SetLightingServices(LightingServices()); }
    } quality;

    using Names = std::vector<std::string>;
    const struct
    {
        const char* name;
        Quaternionf rotation; // the light shines along its +z
        bool occlusion;
        Names casters;
    } cases[] = {
        {"shining from the far room towards the camera",
         AxisAngleToQuaternion(Vector3f(0, 1, 0), kPI),
         true,
         {"near", "far"}},
        {"shining away from the camera", Quaternionf::identity(), true, {"near"}},
        {"shining away, occlusion culling off", Quaternionf::identity(), false, {"near", "far"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* sun = NewLight("sun", kLightDirectional, Vector3f::zero, c.rotation, 10.0F);
        camera->SetUseOcclusionCulling(c.occlusion);
        Kesto::Scene& scene = Kesto::GetScene();
        scene.BeginCameraRender();
        {
            CullResults results;
            camera->Cull(results);
            ASSERT_NE(nullptr, results.shadowCullData);
            const ShadowCullData& data = *results.shadowCullData;
            CullingOutput output;
            CreateCullingOutput(data.sceneCullParameters->renderers, output);
            CullShadowCasters(*sun, data, false, output);
            Names casters;
            for (int group = 0; group < kVisibleListCount; ++group)
                for (int i = 0; i < output.visible[group].size; ++i)
                    casters.push_back(
                        NameOf(data.sceneCullParameters->renderers[group].nodes[output.visible[group][i]].renderer));
            DestroyCullingOutput(output);
            EXPECT_EQ(c.casters, casters);
        }
        scene.EndCameraRender();
        DestroyObjectHighLevel(&sun->GetGameObject());
    }
}

// A point light inside the far room is dropped from the camera's lights while the door is closed;
// one in the camera's room, and one reaching through the doorway, stay. Opening the door brings
// the far light back.
TEST_F(SceneOcclusion, ALightInsideAHiddenRoomIsDropped)
{
    TestRenderer* near = NewRenderer("near", Vector3f(0, 0, 3));
    RenderManager::UpdateAllRenderers();
    OcclusionPortal* door = NewPortal("door", false);
    TwoRoomsSettings(m_Settings, {near}, door, {UnitBoxAt(0, Vector3f(0, 0, 3))});
    NewLight("near light", kLightPoint, Vector3f(0, 0, 2), Quaternionf::identity(), 1.0F);
    NewLight("far light", kLightPoint, Vector3f(0, 0, 10), Quaternionf::identity(), 1.0F);
    NewLight("doorway light", kLightPoint, Vector3f(0, 0, 6), Quaternionf::identity(), 2.0F);
    Camera* camera = NewCamera("camera");

    using Names = std::vector<std::string>;
    const auto lights = [&] {
        Names names;
        Kesto::Scene& scene = Kesto::GetScene();
        scene.BeginCameraRender();
        {
            CullResults results;
            camera->Cull(results);
            for (const ActiveLight& light : results.activeLights.lights)
                names.push_back(light.light->GetGameObject().GetName());
        }
        scene.EndCameraRender();
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ((Names{"doorway light", "near light"}), lights()) << "door closed";
    door->SetOpen(true);
    EXPECT_EQ((Names{"doorway light", "far light", "near light"}), lights()) << "door open";
}

// Culling into results that were culled before (a camera culled twice, as the stereo eyes and
// on-demand renders may) keeps only the second cull's shadow record: nothing of the first is left
// in temporary memory once the results go.
TEST_F(SceneOcclusion, CullingTwiceIntoTheSameResultsLeavesNoShadowRecordBehind)
{
    NewRenderer("near", Vector3f(0, 0, 3));
    Camera* camera = NewCamera("camera");
    BaseAllocator* temp = GetMemoryManager().GetAllocator(kMemTempAlloc);
    Kesto::Scene& scene = Kesto::GetScene();
    scene.BeginCameraRender();
    {
        // What a first cull in the process sets up for good stays out of the count.
        CullResults warmUp;
        camera->Cull(warmUp);
    }
    const size_t before = temp->GetAllocatedMemorySize();
    {
        CullResults results;
        camera->Cull(results);
        const ShadowCullData* first = results.shadowCullData;
        ASSERT_NE(nullptr, first);
        camera->Cull(results);
        ASSERT_NE(nullptr, results.shadowCullData);
        EXPECT_EQ(camera, results.shadowCullData->camera);
    }
    const size_t after = temp->GetAllocatedMemorySize();
    scene.EndCameraRender();
#if !KESTO_SANITIZE
    // Sanitizer builds serve temporary memory from the system allocator; the leak checker sees a
    // lost record there.
    EXPECT_EQ(before, after);
#else
    (void)before;
    (void)after;
#endif
}
