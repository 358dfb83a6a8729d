// The rendering samples: the deferred path under a skybox, levels of detail beside
// occlusion culling, sprites, lines and trails, and text meshes.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"
#include "tools/content/SampleShaders.h"
#include "tools/content/UnlitColourShader.h"
#include "tools/content/OcclusionRooms.h"

namespace content
{
namespace
{
Light* AddLight(SceneObjects& scene, const char* name, int type, const Vector3f& position, const Vector3f& degrees,
                const ColorRGBAf& colour, float range)
{
    GameObject* go = scene.Object(name);
    go->GetTransformPtr()->SetLocalPosition(position);
    go->GetTransformPtr()->SetLocalEulerAngles(degrees);
    auto* light = static_cast<Light*>(scene.Component(go, ClassID(Light)));
    light->SetType(type);
    light->SetColor(colour);
    light->SetRange(range);
    return light;
}

MeshRenderer* RendererOf(GameObject* go)
{
    return static_cast<MeshRenderer*>(go->QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
}
} // namespace

// A grey wall on the deferred path lit only by three coloured point lights (red, green, blue)
// circling over it, where they cross mixing their colours, and around the wall the six-coloured
// sky (+z red, -z green, +x blue, -x yellow, +y magenta, -y cyan) as the camera looks from side to
// side.
void BuildDeferredSample(builders::FileBuild& build)
{
    static const int kFaces[6][3] = {{200, 40, 40},  {40, 160, 60},  {50, 70, 200},
                                     {220, 200, 40}, {190, 60, 190}, {40, 190, 200}};
    SceneObjects scene(build);
    Camera* camera = SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(0, 0, 0));
    camera->SetClearFlags(Camera::kSkybox);
    camera->SetRenderingPath(Camera::kRenderPathPrePass);
    camera->SetFov(60.0f);
    camera->SetFar(60.0f);
    auto* skybox = static_cast<Skybox*>(scene.Component(&camera->GetGameObject(), ClassID(Skybox)));
    skybox->SetCustomSkybox(PPtr<Material>(SampleMaterial(
        scene, "Six Sided Sky",
        SampleShader(scene, "Test/Six Sided Sky", SixColourSkyShader(kFaces, kSkyBehindPassState).c_str()),
        SampleColour(255, 255, 255))));
    PlaySampleClip(scene, &camera->GetGameObject(),
                   SampleLoopClip(scene, "Look Around", 6.0f,
                                  {{"", {}, {{0, -12, 0}, {-5, 0, 0}, {0, 12, 0}, {5, 0, 0}, {0, -12, 0}}}}));
    const std::string wallShader = TwoPathDiffuseShader();
    SampleMeshObject(scene, "Wall", Vector3f(0, 0, 0), SampleQuadMesh(scene, "Wall", -5, -4, 5, 4),
                     SampleMaterial(scene, "Wall", SampleShader(scene, "Test/Diffuse", wallShader.c_str()),
                                    SampleColour(255, 255, 255)));
    const struct
    {
        const char* name;
        int colour[3];
        std::vector<Vector3f> path;
    } lamps[3] = {
        {"Red Lamp", {255, 60, 60}, {{-3, 0, -1}, {0, 2.5f, -1}, {3, 0, -1}, {0, -2.5f, -1}, {-3, 0, -1}}},
        {"Green Lamp", {60, 255, 60}, {{3, 2, -1}, {-3, 2, -1}, {-3, -2, -1}, {3, -2, -1}, {3, 2, -1}}},
        {"Blue Lamp", {60, 60, 255}, {{0, -3, -1}, {2.5f, 0, -1}, {0, 3, -1}, {-2.5f, 0, -1}, {0, -3, -1}}},
    };
    for (const auto& lamp : lamps)
    {
        Light* light = AddLight(scene, lamp.name, kLightPoint, lamp.path[0], Vector3f(0, 0, 0),
                                SampleColour(lamp.colour[0], lamp.colour[1], lamp.colour[2]), 4.0f);
        light->SetIntensity(2.5f);
        light->SetRenderMode(kLightRenderModeImportant);
        PlaySampleClip(scene, &light->GetGameObject(), SampleLoopClip(scene, lamp.name, 5.0f, {{"", lamp.path, {}}}));
    }
}

// A row of five level-of-detail groups, each level its own colour (red near, green farther, blue
// farthest), the camera gliding back and forth so the groups switch level one after another.
void BuildLODSample(builders::FileBuild& build)
{
    static const int kLevelColours[3][3] = {{230, 60, 50}, {60, 200, 80}, {60, 90, 230}};
    SceneObjects scene(build);
    Camera* camera = SampleCamera(scene, Vector3f(0, 0, -2), Vector3f(0, 0, 0), SampleColour(30, 30, 40));
    camera->SetFov(60.0f);
    camera->SetFar(100.0f);
    PlaySampleClip(scene, &camera->GetGameObject(),
                   SampleLoopClip(scene, "Dolly", 4.0f, {{"", {{0, 0, -2}, {0, 0, -8}, {0, 0, -2}}, {}}}));
    Shader* unlit = SampleShader(scene, "Sample/Unlit Colour", kUnlitColourShader);
    Material* levels[3];
    for (int level = 0; level < 3; ++level)
        levels[level] =
            SampleMaterial(scene, ("LOD " + std::to_string(level)).c_str(), unlit,
                           SampleColour(kLevelColours[level][0], kLevelColours[level][1], kLevelColours[level][2]));
    Mesh* quad = SampleQuadMesh(scene, "LOD Quad", -1.0f, -1.0f, 1.0f, 1.0f);
    for (int g = 0; g < 5; ++g)
    {
        const std::string name = "LOD Group " + std::to_string(g);
        GameObject* groupObject = scene.Object(name.c_str());
        // Each farther back than the one before: the near ones switch between the first two
        // levels as the camera glides, the far ones between the last two.
        groupObject->GetTransformPtr()->SetLocalPosition(Vector3f(-3.0f + 3.0f * float(g), 0, 5.0f * float(g)));
        std::vector<LODGroup::LOD> lods(3);
        const float heights[3] = {0.3f, 0.1f, 0.01f};
        for (int level = 0; level < 3; ++level)
        {
            GameObject* go = SampleMeshObject(scene, ("Level " + std::to_string(level)).c_str(), Vector3f(0, 0, 0),
                                              quad, levels[level], groupObject);
            lods[level].screenRelativeHeight = heights[level];
            lods[level].renderers.push_back({PPtr<Renderer>(RendererOf(go))});
        }
        auto* group = static_cast<LODGroup*>(scene.Component(groupObject, ClassID(LODGroup)));
        group->SetSize(2.0f);
        group->SetLODs(lods);
    }
}

// Two views of the same two rooms joined by a closed door: on the left through occlusion culling,
// which leaves out the far room's box (cyan) behind the door, on the right without it, which
// draws it; in both the near room's box (yellow) turns, and so does the far one where drawn.
void BuildOcclusionSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    Camera* culled = SampleCamera(scene, Vector3f(0, 0, 0), Vector3f(0, 0, 0), SampleColour(35, 35, 50));
    culled->SetNormalizedViewportRect(Rectf(0, 0, 0.495f, 1));
    culled->SetUseOcclusionCulling(true);
    Camera* all = SampleCamera(scene, Vector3f(0, 0, 0), Vector3f(0, 0, 0), SampleColour(50, 35, 35));
    all->SetNormalizedViewportRect(Rectf(0.505f, 0, 0.495f, 1));
    all->SetUseOcclusionCulling(false);
    Shader* unlit = SampleShader(scene, "Sample/Unlit Colour", kUnlitColourShader);
    GameObject* nearBox = SampleMeshObject(scene, "Near Box", Vector3f(-1, 0, 3),
                                           SampleQuadMesh(scene, "Near Box", -0.4f, -0.4f, 0.4f, 0.4f),
                                           SampleMaterial(scene, "Near Room", unlit, SampleColour(250, 230, 40)));
    GameObject* farBox = SampleMeshObject(scene, "Far Box", Vector3f(2, 0, 10),
                                          SampleQuadMesh(scene, "Far Box", -0.8f, -0.8f, 0.8f, 0.8f),
                                          SampleMaterial(scene, "Far Room", unlit, SampleColour(40, 230, 240)));
    const std::vector<Vector3f> spin = {{0, 0, 0}, {0, 0, 120}, {0, 0, 240}, {0, 0, 360}};
    PlaySampleClip(scene, nearBox, SampleLoopClip(scene, "Near Spin", 3.0f, {{"", {}, spin}}));
    PlaySampleClip(scene, farBox, SampleLoopClip(scene, "Far Spin", 4.0f, {{"", {}, spin}}));
    GameObject* door = scene.Object("Door");
    door->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0, 5));
    auto* portal = static_cast<OcclusionPortal*>(scene.Component(door, ClassID(OcclusionPortal)));
    portal->SetOpen(false);

    // The rooms, the door and both boxes baked (each box's bounds holding it however it turns).
    const occlusionbake::Input input = TwoRoomsWithADoor(occlusionbake::MakeBox(-1.6f, -0.6f, 3, -0.4f, 0.6f, 3),
                                                         occlusionbake::MakeBox(0.8f, -1.2f, 10, 3.2f, 1.2f, 10));
    const std::vector<uint8_t> baked = occlusionbake::Bake(input);
    auto* settings = scene.Asset<SceneSettings>("");
    settings->SetPVSData(baked.data(), baked.size());
    settings->SetPVSObjectsArray({PPtr<Renderer>(RendererOf(nearBox)), PPtr<Renderer>(RendererOf(farBox))});
    settings->SetPVSPortalsArray({PPtr<OcclusionPortal>(portal)});
}
} // namespace content
