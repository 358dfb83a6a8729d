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

namespace
{
std::string LightBufferShader()
{
    using deferredshaders::Pass;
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

bool WriteDeferredScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Camera* camera =
        accept::MakeTargetCamera(scene, "Deferred Camera", accept::kDeferredTargetSize, Vector3f(0, 0, -10));
    camera->SetRenderingPath(Camera::kRenderPathPrePass);
    camera->SetFar(50.0f);
    Material* material = accept::MakeMaterial(scene, 10, LightBufferShader(), "Light Buffer");
    GameObject* wall = accept::MakeObject(scene, "Wall", 20, Vector3f(0, 0, 0));
    accept::AddQuad(scene, *wall, 22, accept::MakeQuadMesh(scene, 24, -10, -10, 10, 10), material);
    GameObject* go = accept::MakeObject(scene, "Lamp", 40, Vector3f(0, 0, -0.5f));
    auto* light = scene.Produce<Light>(ClassID(Light), 42);
    light->SetType(kLightPoint);
    light->SetRange(2.0f);
    GameObject::AddComponentInternal(*go, *light);
    return scene.Write();
}
// An opaque flat grey, drawn by the forward base pass and found by the depth shaders' tag.
std::string OpaqueGreyShader()
{
    using deferredshaders::Pass;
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
    Camera* camera = accept::MakeTargetCamera(scene, "Depth Camera", accept::kDeferredTargetSize, Vector3f(0, 0, -10));
    camera->SetRenderingPath(Camera::kRenderPathForward);
    camera->SetFar(30.0f);
    GameObject* slope = accept::MakeObject(scene, "Slope", 20, Vector3f(0, 0, 0), Vector3f(60, 0, 0));
    accept::AddQuad(scene, *slope, 22, accept::MakeQuadMesh(scene, 24, -3, -3, 3, 3),
                    accept::MakeMaterial(scene, 10, OpaqueGreyShader(), "Opaque Grey"));
    GameObject* overlay = accept::MakeObject(scene, "Overlay", 30, Vector3f(0, 0, -9));
    accept::AddQuad(scene, *overlay, 32, accept::MakeQuadMesh(scene, 34, -2, -2, 2, 2),
                    accept::MakeMaterial(scene, 12, DepthOverlayShader(), "Depth Overlay"));
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-deferred-fixtures", [](const std::filesystem::path& folder) {
        return WriteDeferredScene((folder / accept::kDeferredScene).string()) &&
               WriteDepthScene((folder / accept::kDepthScene).string());
    });
}
