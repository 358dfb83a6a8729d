// Light culling for one camera: the main light, on- and off-screen records with their fades and
// rectangles, shadow range, the per-renderer light lists and the additive lights' scissor.
#include <algorithm>

#include "Runtime/Camera/BaseRenderer.h" // renderer types
#include "Runtime/Camera/CameraUtil.h"
#include "tests/Runtime/Camera/LightTestWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
// These tests build a small set of lights around a fixed camera, cull them and compare the
// resulting records with worked-out positions and sizes. SetUp derives the planes and matrix from
// the camera and stores them in m_Input, which a test may adjust before it culls. Cull() then
// fills m_Lights, and the per-renderer tests pass those records on to CullPerObjectLights. Because
// m_Lights is one shared object, a reference returned by Cull() shows the newest cull. Tests that
// loop over cases disable their lights at the end of a pass, so that the next pass starts with
// none of them lit.
class LightCulling : public LightTestWorld
{
protected:
    // A camera at the origin looking along +z: 60 degrees, square, planes 0.3 and 100.
    void SetUp() override
    {
        LightTestWorld::SetUp();
        GameObject* go = NewGameObjectWithTransform("camera");
        m_Camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        m_Camera->SetNear(0.3F);
        m_Camera->SetFar(100.0F);
        m_Camera->SetAspect(1.0F);
        // The planes come from the camera's matrix, so near, far and aspect have to be set before
        // this line. A test that changed the camera later would need to extract the planes and
        // copy the matrix again.
        ExtractProjectionPlanes(m_Camera->GetWorldToClipMatrix(), m_Planes);
        m_Input.cullingPlanes = m_Planes;
        m_Input.cullingPlaneCount = 6;
        m_Input.worldToClip = m_Camera->GetWorldToClipMatrix();
        m_Input.projectionNear = 0.3F;
        m_Input.nearPlane = 0.3F;
        m_Input.farPlane = 100.0F;
        // Farther than the far plane at 100, so shadow range takes no rectangle away from a light
        // in view unless a test lowers this value.
        m_Input.shadowDistance = 150.0F;
    }
    // Returns m_Lights by reference, not a snapshot: a second call changes what an earlier result
    // shows. Check one cull's records before starting the next.
    const ActiveLights& Cull()
    {
        FindAndCullActiveLights(m_Input, GetLightManager(), m_Lights);
        return m_Lights;
    }

    Camera* m_Camera = nullptr;
    Plane m_Planes[6];
    LightCullingInput m_Input;
    ActiveLights m_Lights;
};

TEST_F(LightCulling, MainDirectionalLightComesFirst)
{
    struct Case
    {
        const char* name;
        int firstMode, secondMode;
        float firstIntensity, secondIntensity;
        bool mainLightFirst;
        // Either 0 or 1, so that 1 - firstRecord names the other light.
        int firstRecord; // which light the first record holds
    };
    // With equal lights, creation order decides. In the second case 1.0 beats 0.5, so the later
    // light moves to record 0. In the third neither light may be main, yet both are still
    // recorded, in creation order.
    const Case cases[] = {
        {"equal lights: the earlier is main", kLightRenderModeAuto, kLightRenderModeAuto, 1.0F, 1.0F, true, 0},
        {"the brighter is main", kLightRenderModeAuto, kLightRenderModeAuto, 0.5F, 1.0F, true, 1},
        {"not important is never main", kLightRenderModeNotImportant, kLightRenderModeNotImportant, 1.0F, 1.0F, false,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* lights[2] = {NewLight(kLightDirectional), NewLight(kLightDirectional)};
        lights[0]->SetRenderMode(c.firstMode);
        lights[0]->SetIntensity(c.firstIntensity);
        lights[1]->SetRenderMode(c.secondMode);
        lights[1]->SetIntensity(c.secondIntensity);
        const ActiveLights& active = Cull();
        EXPECT_EQ(c.mainLightFirst, active.mainLightFirst);
        ASSERT_EQ(2, active.directionalCount);
        EXPECT_EQ(lights[c.firstRecord], active.lights[0].light);
        EXPECT_EQ(lights[1 - c.firstRecord], active.lights[1].light);
        // A directional light has no position to project, so its rectangle is the whole view, in
        // units where the view is 1 wide and 1 high.
        EXPECT_EQ(Rectf(0, 0, 1, 1), active.lights[0].screenRect);
        // Without this the next case would find four directional lights instead of two.
        lights[0]->SetEnabled(false);
        lights[1]->SetEnabled(false);
    }
}

TEST_F(LightCulling, LocalLightsJustOutsideTheViewFade)
{
    struct Case
    {
        const char* name;
        float z;
        int onScreen, offScreen;
        float fade;
    };
    // With a range of 1, the distance past the far plane is also the number of radii. At 101.5
    // that is 1.5, and the expected fade of 0.5 is 2 - 1.5. At 102 the fade reaches 0 and the
    // light gets no record at all, so that row's fade is not compared.
    const Case cases[] = {
        {"inside the view", 50.0F, 1, 0, 1.0F},
        {"1.5 radii beyond the far plane", 101.5F, 0, 1, 0.5F},
        {"2 radii beyond the far plane", 102.0F, 0, 0, 0.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* light = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, c.z));
        light->SetRange(1.0F);
        const ActiveLights& active = Cull();
        EXPECT_EQ(c.onScreen, active.pointCount);
        EXPECT_EQ(c.offScreen, active.offScreenPointCount);
        // The on-screen and off-screen counts together must account for the whole list; a record
        // in neither group would fail here.
        ASSERT_EQ(size_t(c.onScreen + c.offScreen), active.lights.size());
        if (!active.lights.empty())
        {
            // The far plane comes from the projection matrix, good to a few thousandths at 100.
            EXPECT_NEAR(c.fade, active.lights[0].fade, 3e-3F);
            EXPECT_EQ(c.offScreen == 1, active.lights[0].offScreen);
        }
        light->SetEnabled(false);
    }
}

TEST_F(LightCulling, RecordsKeepTheirOrderAndRectangles)
{
    // The lights are created in a different order from the one expected below: the records are
    // grouped as directional, spot, then point.
    Light* point = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F));
    point->SetRange(1.0F);
    Light* spot = NewLight(kLightSpot, Vector3f(0.0F, 0.0F, 5.0F));
    // About 20 units behind the near plane with a range of 1, so it is well past the two radii
    // within which a light still fades.
    Light* behind = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, -20.0F));
    behind->SetRange(1.0F);
    Light* directional = NewLight(kLightDirectional);
    Light* dim = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F));
    dim->SetIntensity(0.005F);
    Light* masked = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F));
    masked->SetCullingMask(1u << 4);
    // Leaves out layer 4 alone. The masked light holds nothing but that layer, so the two masks
    // have no bit in common.
    m_Input.cullingMask = ~(1u << 4);
    const ActiveLights& active = Cull();
    ASSERT_EQ(3u, active.lights.size()) << "behind the camera, dim and masked lights are left out";
    EXPECT_EQ(directional, active.lights[0].light);
    EXPECT_EQ(spot, active.lights[1].light);
    EXPECT_EQ(point, active.lights[2].light);
    EXPECT_EQ(1, active.spotCount);
    EXPECT_EQ(1, active.pointCount);
    // A unit sphere 10 ahead is a small rectangle around the middle of the view.
    const Rectf& rect = active.lights[2].screenRect;
    // The half-width is about 0.1 / tan 30° = 0.17 where the view spans -1 to 1, so the rectangle
    // covers about 0.17 of the view. The limits of 0.1 and 0.3 leave room for bounds that are
    // somewhat looser than the sphere.
    EXPECT_NEAR(0.5F, rect.x + rect.width * 0.5F, 1e-4F);
    EXPECT_NEAR(0.5F, rect.y + rect.height * 0.5F, 1e-4F);
    EXPECT_LT(rect.width, 0.3F);
    EXPECT_GT(rect.width, 0.1F);
    // The sphere spans depths 9 to 11, far from the near plane at 0.3.
    EXPECT_FALSE(active.lights[2].touchesNearPlane);

    // Asks for the bounds of a light the cull left out. The result is the return value; what the
    // rectangle holds after a failure is not checked.
    Rectf none;
    EXPECT_FALSE(CalculateLightScreenBounds(
        m_Input, *behind, behind->GetGameObject().GetTransformPtr()->GetLocalToWorldMatrixNoScale(), none));
}

// A camera whose mask holds none of the lights finds nothing, and the records of its previous cull
// are gone; a light added or enabled later that its mask holds is lit again.
TEST_F(LightCulling, CameraWhoseMaskHoldsNoLightFindsNoneUntilOneIsAddedOrEnabled)
{
    Light* sun = NewLight(kLightDirectional);
    Light* lamp = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F));
    lamp->SetRange(1.0F);
    sun->SetCullingMask(1u << 4);
    lamp->SetCullingMask(1u << 4);
    // Shows that both lights are found under the input's initial mask. Otherwise the empty result
    // after the mask change would prove nothing.
    ASSERT_EQ(2u, Cull().lights.size());
    ASSERT_TRUE(m_Lights.mainLightFirst);

    m_Input.cullingMask = 1u << 5;
    const ActiveLights& none = Cull();
    EXPECT_TRUE(none.lights.empty());
    EXPECT_FALSE(none.mainLightFirst);
    // The counts are checked beside the list because they are separate fields and could keep
    // values from the previous cull.
    EXPECT_EQ(0, none.directionalCount + none.spotCount + none.pointCount + none.offScreenSpotCount +
                     none.offScreenPointCount);

    Light* added = NewLight(kLightSpot, Vector3f(0.0F, 0.0F, 5.0F));
    added->SetCullingMask(1u << 5);
    const ActiveLights& lit = Cull();
    ASSERT_EQ(1u, lit.lights.size()) << "a light added later is lit";
    EXPECT_EQ(added, lit.lights[0].light);
    EXPECT_EQ(1, lit.spotCount);

    added->SetEnabled(false);
    EXPECT_TRUE(Cull().lights.empty());
    // The sun's mask changes and the spot is enabled before the next cull, which has to take up
    // both. The lamp stays on layer 4, so two records are expected and not three.
    sun->SetCullingMask(1u << 5);
    added->SetEnabled(true);
    const ActiveLights& again = Cull();
    ASSERT_EQ(2u, again.lights.size()) << "a light enabled later is lit";
    EXPECT_EQ(sun, again.lights[0].light);
    EXPECT_TRUE(again.mainLightFirst);
    EXPECT_EQ(1, again.directionalCount);
    EXPECT_EQ(added, again.lights[1].light);
}

TEST_F(LightCulling, SpotConeBeyondTheFarPlaneHasNoRectangle)
{
    // The tip lies 0.5 past the far plane and the cone points farther away, so none of it projects
    // into the view although the light is near enough to be recorded.
    NewLight(kLightSpot, Vector3f(0.0F, 0.0F, 100.5F));
    const ActiveLights& active = Cull();
    ASSERT_EQ(1u, active.lights.size());
    // The light counts among the spot lights and still has onScreen false: the counts and that
    // flag answer different questions.
    EXPECT_EQ(1, active.spotCount);
    EXPECT_FALSE(active.lights[0].onScreen);
    EXPECT_EQ(Rectf(0, 0, 0, 0), active.lights[0].screenRect);
}

TEST_F(LightCulling, AutomaticLightsBeyondTheShadowDistanceLoseTheirRectangle)
{
    const std::pair<bool, bool> cases[] = {{true, false}, {false, true}}; // baked, keeps its rectangle
    for (const auto& [baked, keeps] : cases)
    {
        Light* light = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 50.0F));
        light->SetActuallyLightmapped(baked);
        // At 50 ahead against a distance of 20, both lights are out of shadow range, so the baked
        // flag alone decides whether the rectangle stays.
        m_Input.shadowDistance = 20.0F;
        const ActiveLights& active = Cull();
        ASSERT_EQ(1u, active.lights.size()) << baked;
        EXPECT_EQ(1, active.pointCount) << "stays in the records";
        EXPECT_FALSE(active.lights[0].inShadowRange);
        EXPECT_EQ(keeps, active.lights[0].onScreen) << baked;
        EXPECT_EQ(keeps, active.lights[0].screenRect.width > 0.0F) << baked;
        light->SetEnabled(false);
    }
}

TEST_F(LightCulling, UnsupportedLightTypesAreReportedAndLeftOut)
{
    Light* odd = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 5.0F));
    odd->SetType(9);
    // Must exist before the cull runs, since the message is logged during it.
    LogCapture log;
    EXPECT_TRUE(Cull().lights.empty());
    EXPECT_EQ(1, LogCapture::Count("Unsupported light type"));
}

TEST_F(LightCulling, PerObjectListsFollowLightmapsLayersAndBounds)
{
    Light* baked = NewLight(kLightDirectional);
    baked->SetActuallyLightmapped(true);
    NewLight(kLightDirectional)->SetCullingMask(1u << 2);
    Light* near = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F));
    near->SetRange(2.0F);
    // At depth 10 the view is 10 · tan 30° = 5.8 wide to each side, so this light gets a record.
    // Its reach ends at x = 4, while the object ends at x = 0.5.
    Light* far = NewLight(kLightPoint, Vector3f(5.0F, 0.0F, 10.0F));
    far->SetRange(1.0F);
    NewLight(kLightSpot, Vector3f(0.0F, 0.0F, 5.0F)); // shines along +z onto the object
    // Shines back towards the camera from z = 5, so it is in view but leaves the object, which
    // begins at z = 9.5, unlit.
    Light* away = NewLight(kLightSpot, Vector3f(0.0F, 0.0F, 5.0F), Vector3f(0.0F, 0.0F, -1.0F));
    away->SetRange(4.0F);
    const ActiveLights& active = Cull();
    ASSERT_EQ(6u, active.lights.size());

    struct Case
    {
        const char* name;
        bool lightmapped, dual;
        uint32_t layerMask;
        int type;
        std::vector<const Light*> expected;
    };
    // Turns record numbers into light pointers, so that expected and actual lists can be compared
    // whatever order the lights have within a type.
    auto lightsOf = [&](std::initializer_list<int> records) {
        std::vector<const Light*> v;
        for (int r : records)
            v.push_back(active.lights[r].light);
        return v;
    };
    // Records: 0 and 1 the directional lights, then the spot lights (2, 3) and the points (4, 5).
    const int bakedRecord = active.lights[0].light == baked ? 0 : 1;
    const int otherDirectional = 1 - bakedRecord;
    const int nearRecord = active.lights[4].light == near ? 4 : 5;
    const int shining = active.lights[2].light == away ? 3 : 2;
    // A light reaches the object when their layer masks share a bit: the layer-2 light has mask 4,
    // which misses 1 and matches 4. The baked light drops out just when the object is lightmapped
    // and dual mode is off.
    const Case cases[] = {
        {"unlit by lightmaps: every light that reaches it", false, false, 1u, kRendererMesh,
         lightsOf({bakedRecord, shining, nearRecord})},
        {"lightmapped: automatic baked lights left out", true, false, 1u, kRendererMesh,
         lightsOf({shining, nearRecord})},
        {"lightmapped in dual mode: kept", true, true, 1u, kRendererMesh, lightsOf({bakedRecord, shining, nearRecord})},
        {"layer 2 is lit by the layer-2 light too", false, false, 4u, kRendererMesh,
         lightsOf({bakedRecord, otherDirectional, shining, nearRecord})},
    };
    const AABB local(Vector3f(0, 0, 0), Vector3f(0.5F, 0.5F, 0.5F));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(0.0F, 0.0F, 10.0F));
    const AABB worldBounds(Vector3f(0, 0, 10.0F), Vector3f(0.5F, 0.5F, 0.5F));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dynamic_array<unsigned> indices(kMemTempAlloc);
        CullPerObjectLights(active, worldBounds, local, world, 1.0F, c.type, c.layerMask, c.lightmapped, c.dual,
                            indices);
        std::vector<const Light*> got;
        for (unsigned i : indices)
            got.push_back(active.lights[i].light);
        std::vector<const Light*> expected = c.expected;
        // Pointer order says nothing about record order, so both lists are sorted to compare their
        // contents. The order is checked on the indices instead.
        std::sort(expected.begin(), expected.end());
        std::vector<const Light*> sortedGot = got;
        std::sort(sortedGot.begin(), sortedGot.end());
        EXPECT_EQ(expected, sortedGot);
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end())) << "in record order";
    }
}

TEST_F(LightCulling, SpritesTakeEveryPointLightTheirBoxTouches)
{
    // The light's box touches the sprite's box at a corner, while its sphere misses it.
    Light* corner = NewLight(kLightPoint, Vector3f(1.3F, 1.3F, 10.0F));
    corner->SetRange(1.0F);
    const ActiveLights& active = Cull();
    ASSERT_EQ(1u, active.lights.size());
    const AABB local(Vector3f(0, 0, 0), Vector3f(0.5F, 0.5F, 0.5F));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(0.0F, 0.0F, 10.0F));
    const AABB worldBounds(Vector3f(0, 0, 10.0F), Vector3f(0.5F, 0.5F, 0.5F));
    // The renderer type is the one thing that differs between the two calls: a sprite accepts the
    // box overlap, a mesh needs the sphere to reach it.
    const std::pair<int, size_t> cases[] = {{kRendererSprite, 1u}, {kRendererMesh, 0u}};
    for (const auto& [type, expected] : cases)
    {
        dynamic_array<unsigned> indices(kMemTempAlloc);
        CullPerObjectLights(active, worldBounds, local, world, 1.0F, type, 1u, false, false, indices);
        EXPECT_EQ(expected, indices.size()) << type;
    }
}

TEST_F(LightCulling, ScissorCoversTheLightWithinTheViewport)
{
    const Rectf light(0.25F, 0.5F, 0.5F, 0.25F);
    const Rectf viewport(10.0F, 20.0F, 200.0F, 100.0F);
    struct Case
    {
        bool atOrigin;
        std::vector<double> expected;
    };
    // The fractions scale by the viewport: x is 0.25 · 200 = 50, y is 0.5 · 100 = 50, and the size
    // is 100 by 25. The viewport's corner (10, 20) is then added, giving 60 and 70, unless the
    // target starts at the origin.
    const Case cases[] = {{false, {60, 70, 100, 25}}, {true, {50, 50, 100, 25}}};
    for (const Case& c : cases)
    {
        m_Device.ClearRecording();
        SetLightScissorRect(light, viewport, c.atOrigin, m_Device);
        const std::vector<RecordingGfxDevice::Call> calls = m_Device.FindCalls("SetScissorRect");
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(c.expected, calls[0].args);
    }
    const int old[4] = {1, 2, 3, 4};
    m_Device.ClearRecording();
    // With true, the old rectangle is set again; with false, as below, scissoring is switched off.
    ClearScissorRect(true, old, m_Device);
    ASSERT_EQ(1u, m_Device.FindCalls("SetScissorRect").size());
    EXPECT_EQ(std::vector<double>({1, 2, 3, 4}), m_Device.FindCalls("SetScissorRect")[0].args);
    ClearScissorRect(false, old, m_Device);
    // The recording has not been cleared since the restoring call, so a count of one also shows
    // that restoring did not disable the scissor.
    EXPECT_EQ(1, m_Device.CountCalls("DisableScissor"));
}
} // namespace
