// A camera's culling collects its lights: the active lights, every visible renderer's light list
// (lightmapped renderers without the automatic baked lights) and the lights that may cast shadows.
#include <gtest/gtest.h>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "tests/Support/RendererTestWorld.h"

namespace
{
// Lighting services are installed globally by the tests that need a particular quality level, so
// the fixture puts the default ones back after each test; otherwise a shadow distance or shadow
// setting would leak into the next test.
class CameraLightCulling : public RendererWorld
{
protected:
    void TearDown() override
    {
        SetLightingServices(LightingServices());
        RendererWorld::TearDown();
    }
    // Type and position are set before Activate, so the light already has its final values when it
    // becomes active.
    static Light* NewSceneLight(const char* name, int type, const Vector3f& position)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        go->GetTransformPtr()->SetPosition(position);
        Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetType(type);
        go->Activate();
        return light;
    }
    // The names of the lights of each visible node, by node name.
    static std::map<std::string, std::vector<const Light*>> LightsPerNode(const CullResults& results)
    {
        std::map<std::string, std::vector<const Light*>> lists;
        for (size_t i = 0; i < results.nodes.size(); ++i)
        {
            // Looking the name up creates its entry, so a visible node without lights still
            // appears, with an empty list. Two renderers of the same name would have their lists
            // joined, so the tests give each renderer its own name.
            std::vector<const Light*>& list = lists[NameOf(results.nodes[i].renderer)];
            // Node i owns the indices from offset i up to, but not including, offset i + 1, and
            // each index picks an entry of the active lights. Lists of 2, 1 and 1 lights give the
            // offsets 0, 2, 3, 4.
            for (uint32_t k = results.perObjectLightOffsets[i]; k < results.perObjectLightOffsets[i + 1]; ++k)
                list.push_back(results.activeLights.lights[results.perObjectLightIndices[k]].light);
        }
        return lists;
    }
};

TEST_F(CameraLightCulling, CullingFillsActiveLightsAndEveryNodesList)
{
    Light* sun = NewSceneLight("sun", kLightDirectional, Vector3f::zero);
    sun->SetActuallyLightmapped(true); // automatic and baked
    Light* lamp = NewSceneLight("lamp", kLightPoint, Vector3f(0, 0, 6));
    // A range of 2 around z = 6 reaches "near" at distance 1 and "baked" at about 1.1, while "far"
    // is 44 away and must not list the lamp.
    lamp->SetRange(2.0F);
    NewRenderer("near", Vector3f(0, 0, 5));
    NewRenderer("far", Vector3f(0, 0, 50));
    TestRenderer* baked = NewRenderer("baked", Vector3f(0.5F, 0, 5));
    // A lightmap index makes this renderer lightmapped: it loses the baked sun but keeps the lamp,
    // which was not marked as baked.
    baked->SetLightmapIndexInt(3);
    Camera* camera = NewCamera("camera");

    BeginFrame();
    Kesto::GetScene().BeginCameraRender();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(2u, results.activeLights.lights.size());
    EXPECT_TRUE(results.activeLights.mainLightFirst);
    EXPECT_EQ(sun, results.activeLights.lights[0].light);
    EXPECT_EQ(lamp, results.activeLights.lights[1].light);
    ASSERT_EQ(3u, results.nodes.size());
    // The extra offset closes the last node's range; LightsPerNode reads it for the last node.
    ASSERT_EQ(results.nodes.size() + 1, results.perObjectLightOffsets.size());
    std::map<std::string, std::vector<const Light*>> lists = LightsPerNode(results);
    // Comparing vectors checks the order as well: the sun, first among the active lights, comes
    // first in the node's list too.
    EXPECT_EQ(std::vector<const Light*>({sun, lamp}), lists["near"]);
    EXPECT_EQ(std::vector<const Light*>({sun}), lists["far"]);
    EXPECT_EQ(std::vector<const Light*>({lamp}), lists["baked"]) << "the baked sun is in its lightmap";
    EXPECT_TRUE(results.shadowedLights.empty()) << "the quality level has no shadows";
    Kesto::GetScene().EndCameraRender();
}

TEST_F(CameraLightCulling, AutomaticBakedLightsKeepTheirRectangleWithinTheQualitysShadowDistance)
{
    struct Case
    {
        const char* name;
        float shadowDistance;
        bool onScreen;
    };
    const Case cases[] = {{"within the shadow distance", 50.0F, true}, {"beyond it", 5.0F, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A static can be read by the lambda without a capture. It is set anew in each case before
        // Cull runs.
        static float s_Distance = 0.0F;
        s_Distance = c.shadowDistance;
        LightingServices services;
        services.currentQuality = [] {
            LightingQuality quality;
            quality.shadowDistance = s_Distance;
            return quality;
        };
        SetLightingServices(services);
        Light* lamp = NewSceneLight("lamp", kLightPoint, Vector3f(0, 0, 10));
        // The lamp's sphere spans z = 8 to 12: wholly inside a distance of 50, wholly beyond a
        // distance of 5.
        lamp->SetRange(2.0F);
        lamp->SetActuallyLightmapped(true);
        Camera* camera = NewCamera("camera");

        BeginFrame();
        Kesto::GetScene().BeginCameraRender();
        {
            // The inner block ends the results, which hold pointers to lights, before those lights
            // are destroyed below.
            CullResults results;
            camera->Cull(results);
            // The lamp stays in the active list in both cases; only its onScreen flag depends on
            // the shadow distance.
            ASSERT_EQ(1u, results.activeLights.lights.size());
            EXPECT_EQ(c.onScreen, results.activeLights.lights[0].onScreen);
        }
        Kesto::GetScene().EndCameraRender();
        // Empties the world for the next case, which expects exactly one active light and would
        // otherwise find the previous lamp too.
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(CameraLightCulling, ShadowCastingLightsInViewAreListedWhenTheQualityHasShadows)
{
    LightingServices services;
    services.currentQuality = [] {
        LightingQuality quality;
        quality.shadows = 2;
        return quality;
    };
    SetLightingServices(services);
    // Keeps its default shadow setting and must stay out of the shadowed list, although it is
    // active like the other light.
    NewSceneLight("plain", kLightDirectional, Vector3f::zero);
    Light* casting = NewSceneLight("casting", kLightDirectional, Vector3f::zero);
    casting->SetShadows(1);
    NewRenderer("near", Vector3f(0, 0, 5));
    Camera* camera = NewCamera("camera");

    BeginFrame();
    Kesto::GetScene().BeginCameraRender();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(1u, results.shadowedLights.size());
    // The shadowed list holds indices into the active lights, not light pointers.
    const ActiveLight& shadowed = results.activeLights.lights[results.shadowedLights[0]];
    EXPECT_EQ(casting, shadowed.light);
    // The entry points into the list's own storage, so the list must not grow or move once these
    // pointers are set.
    EXPECT_EQ(&results.shadowedLights[0], shadowed.shadowEntry);
    for (const ActiveLight& light : results.activeLights.lights)
        if (light.light != casting)
        {
            EXPECT_EQ(nullptr, light.shadowEntry);
        }
    Kesto::GetScene().EndCameraRender();
}
} // namespace
