// Writes the deferred lighting acceptance scene into the folder given (DeferredFixtures.h).
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/DeferredFixtures.h"
#include "tests/Acceptance/FixtureObjects.h"
#include "tools/builders/DeferredShaders.h"
#include "tools/content/SampleShaders.h"

namespace
{
// The first pass writes a constant in the PrePassBase step, and the second copies the light
// buffer's rgb at its own pixel to the target. The picture therefore shows the accumulated
// lighting itself, with no surface colour mixed in.
std::string LightBufferShader()
{
    using deferredshaders::Pass;
    // Both passes share this declaration and vertex body, so they place the geometry at the same
    // positions and depths. A different transform in one of them could make the final pass miss
    // the surface the base pass laid down.
    const std::string mvp = "uniform highp mat4 glstate_matrix_mvp;\n";
    const std::string vbody = "gl_Position = glstate_matrix_mvp * _glesVertex;";
    return "Shader \"Test/Light Buffer\" {\nSubShader {\n" +
           Pass("        Tags { \"LightMode\"=\"PrePassBase\" }\n", false, {}, mvp, vbody, "",
                "result = vec4(0.5, 0.5, 0.0, 0.0);") +
           Pass("        Tags { \"LightMode\"=\"PrePassFinal\" }\n", false, {}, mvp, vbody,
                "uniform sampler2D _LightBuffer;\nuniform highp vec4 _ScreenParams;\n",
                "result = vec4(sample(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb, 1.0);") +
           "}\nFallback Off\n}\n";
}

// A camera 10 units before the origin looking along +z into its texture, on that path.
void AddCamera(accept::FixtureScene& scene, const char* name, int path, float far)
{
    Camera* camera = accept::MakeTargetCamera(scene, name, accept::kDeferredTargetSize, Vector3f(0, 0, -10));
    camera->SetRenderingPath(path);
    // The far distance counts from the camera at z = -10: 50 reaches z = 40 and 30 reaches z = 20.
    // It also sets the scale of the stored depth, so changing it changes the values the depth
    // scene shows.
    camera->SetFar(far);
}

// The point light "Lamp" (object 40, light 42) of that range at that place.
Light* AddLamp(accept::FixtureScene& scene, const Vector3f& position, float range)
{
    // The ids are fixed, so a scene can take one lamp from here. The light is returned for callers
    // that still have a render mode or a colour to set.
    GameObject* go = accept::MakeObject(scene, "Lamp", 40, position);
    auto* light = scene.Produce<Light>(ClassID(Light), 42);
    light->SetType(kLightPoint);
    light->SetRange(range);
    GameObject::AddComponentInternal(*go, *light);
    return light;
}

// The lamp hangs 0.5 before the wall with range 2, so it reaches a circle of radius sqrt(4 -
// 0.25), about 1.94, around the wall's centre. The wall spans -10 to 10, which leaves a wide unlit
// area around that circle.
bool WriteDeferredScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    AddCamera(scene, "Deferred Camera", Camera::kRenderPathPrePass, 50.0f);
    Material* material = accept::MakeMaterial(scene, 10, LightBufferShader(), "Light Buffer");
    GameObject* wall = accept::MakeObject(scene, "Wall", 20, Vector3f(0, 0, 0));
    accept::AddQuad(scene, *wall, 22, accept::MakeQuadMesh(scene, 24, -10, -10, 10, 10), material);
    AddLamp(scene, Vector3f(0, 0, -0.5f), 2.0f);
    return scene.Write();
}

// An opaque flat grey, drawn by the forward base pass and found by the depth shaders' tag.
std::string OpaqueGreyShader()
{
    using deferredshaders::Pass;
    // The colour is a constant and no light is read, so a lamp in the scene leaves it at 0.5. The
    // RenderType tag sits on the SubShader, while LightMode belongs to the pass.
    return "Shader \"Test/Opaque Grey\" {\nSubShader {\n    Tags { \"RenderType\"=\"Opaque\" }\n" +
           Pass("        Tags { \"LightMode\"=\"ForwardBase\" }\n", false, {},
                "uniform highp mat4 glstate_matrix_mvp;\n", "gl_Position = glstate_matrix_mvp * _glesVertex;", "",
                "result = vec4(0.5, 0.5, 0.5, 1.0);") +
           "}\nFallback Off\n}\n";
}

// The camera's depth texture at the pixel, as grey.
std::string DepthOverlayShader()
{
    using deferredshaders::Pass;
    // Dividing gl_FragCoord by the screen size turns a pixel into a 0 to 1 texture coordinate: on
    // a target 64 wide, pixel centre 32.5 gives about 0.508. The Overlay queue draws this after
    // the opaque geometry, and ZTest Always keeps it from being hidden. The depth is shown as
    // stored, without conversion to a linear distance. There is no RenderType tag here, so the
    // depth shaders pass this quad over and it does not read back its own depth.
    return "Shader \"Test/Depth Overlay\" {\nSubShader {\n    Tags { \"Queue\"=\"Overlay\" }\n" +
           Pass(
               "        Tags { \"LightMode\"=\"ForwardBase\" }\n        ZTest Always ZWrite Off Cull Off\n", false, {},
               "uniform highp mat4 glstate_matrix_mvp;\n", "gl_Position = glstate_matrix_mvp * _glesVertex;",
               "uniform highp sampler2D _CameraDepthTexture;\nuniform highp vec4 _ScreenParams;\n",
               "highp float d = sample(_CameraDepthTexture, gl_FragCoord.xy / _ScreenParams.xy).r; result = vec4(d, d, "
               "d, 1.0);") +
           "}\nFallback Off\n}\n";
}

bool WriteDepthScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    AddCamera(scene, "Depth Camera", Camera::kRenderPathForward, 30.0f);
    // Turned 60 degrees about x, the quad's half height of 3 becomes 1.5 in y and about 2.6 in z.
    // Its distance from the camera plane thus runs from about 7.4 to 12.6, which gives a depth
    // ramp down the picture instead of one flat value.
    GameObject* slope = accept::MakeObject(scene, "Slope", 20, Vector3f(0, 0, 0), Vector3f(60, 0, 0));
    accept::AddQuad(scene, *slope, 22, accept::MakeQuadMesh(scene, 24, -3, -3, 3, 3),
                    accept::MakeMaterial(scene, 10, OpaqueGreyShader(), "Opaque Grey"));
    // At z = -9 the overlay is one unit in front of the camera and nearer than any part of the
    // slope.
    GameObject* overlay = accept::MakeObject(scene, "Overlay", 30, Vector3f(0, 0, -9));
    accept::AddQuad(scene, *overlay, 32, accept::MakeQuadMesh(scene, 34, -2, -2, 2, 2),
                    accept::MakeMaterial(scene, 12, DepthOverlayShader(), "Depth Overlay"));
    return scene.Write();
}

// Puts a lit wall and a quad without deferred passes under one prepass camera, so both ways of
// drawing meet in a single picture. The lamp, one unit before the wall with range 4, reaches a
// radius of sqrt(16 - 1), about 3.87, on it.
bool WriteLitScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    AddCamera(scene, "Lit Camera", Camera::kRenderPathPrePass, 50.0f);
    GameObject* wall = accept::MakeObject(scene, "Wall", 20, Vector3f(0, 0, 0));
    accept::AddQuad(scene, *wall, 22, accept::MakeQuadMesh(scene, 24, -10, -10, 10, 10),
                    accept::MakeMaterial(scene, 10, content::TwoPathDiffuseShader(), "Diffuse"));
    // OpaqueGreyShader has a ForwardBase pass and no PrePassBase pass, so this quad is drawn
    // forward although the camera is on the prepass path. Its corner nearest the lamp is at (-3.5,
    // -3.5, -0.5), about 4.97 units away and beyond the range of 4. It stands half a unit in front
    // of the wall, so its depth has to hide the wall there.
    GameObject* grey = accept::MakeObject(scene, "Forward Only", 30, Vector3f(0, 0, -0.5f));
    accept::AddQuad(scene, *grey, 32, accept::MakeQuadMesh(scene, 34, -5.5f, -5.5f, -3.5f, -3.5f),
                    accept::MakeMaterial(scene, 12, OpaqueGreyShader(), "Opaque Grey"));
    AddLamp(scene, Vector3f(0, 0, -1), 4.0f)->SetRenderMode(kLightRenderModeImportant);
    return scene.Write();
}

// A fixed-function pass lit per vertex: diffuse 0.8, no ambient.
constexpr const char* kVertexLitShader =
    "Shader \"Test/Vertex Lit\" {\nSubShader {\n    Pass {\n        Tags { \"LightMode\"=\"Vertex\" }\n"
    "        Material { Diffuse (0.8, 0.8, 0.8, 1) Ambient (0, 0, 0, 1) }\n        Lighting On\n    }\n}\n"
    "Fallback Off\n}\n";

bool WriteVertexLitScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    AddCamera(scene, "Vertex Camera", Camera::kRenderPathVertex, 50.0f);
    GameObject* quad = accept::MakeObject(scene, "Quad", 20, Vector3f(0, 0, 0));
    Mesh* mesh = accept::MakeQuadMesh(scene, 24, -2, -2, 2, 2);
    // Vertex lighting works from the normals, which are set here on the mesh, one for each of the
    // quad's four corners. They point along -z, towards the camera; a flipped sign would turn the
    // face away from a light on the camera's side.
    const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->SetNormals(normals, 4);
    accept::AddQuad(scene, *quad, 22, mesh, accept::MakeMaterial(scene, 10, kVertexLitShader, "Vertex Lit"));
    const float* at = accept::kVertexLampPosition;
    // The lamp's place, range and colour come from the shared constants, so a change there moves
    // this scene with it. Alpha is set to 1 here because the constant supplies three channels.
    AddLamp(scene, Vector3f(at[0], at[1], at[2]), accept::kVertexLampRange)
        ->SetColor(
            ColorRGBAf(accept::kVertexLampColour[0], accept::kVertexLampColour[1], accept::kVertexLampColour[2], 1.0f));
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-deferred-fixtures", [](const std::filesystem::path& folder) {
        // The scenes are written in this order and the first failure ends the chain, so later
        // scenes are then not attempted. Nothing here removes the ones already written.
        return WriteDeferredScene((folder / accept::kDeferredScene).string()) &&
               WriteDepthScene((folder / accept::kDepthScene).string()) &&
               WriteLitScene((folder / accept::kLitScene).string()) &&
               WriteVertexLitScene((folder / accept::kVertexLitScene).string());
    });
}
