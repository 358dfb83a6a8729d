// Forward lighting drawn by a camera on an OpenGL ES device on Mesa (built once per device): a
// quad lit by a directional light in its base pass shows the light's colour × intensity scaled by
// how squarely the light meets it.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h" // CreateGlslGpuProgramGLES
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"

namespace
{
constexpr int kLitTarget = 64;
GfxDevice* gLitDevice = nullptr;

// A shader of one pass of that light mode whose fragments are "_LightColor0" × max(0, N·L), the
// normal taken in object space (the test quads are not rotated), "_WorldSpaceLightPos0" holding the
// direction towards a directional light.
std::string LitShaderText(const char* lightMode)
{
    const std::string body = R"(
uniform mediump vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
)";
    std::string text = std::string("Shader \"Test/Lit\" {\nSubShader {\n    Pass {\n        Tags { \"LightMode\"=\"") +
                       lightMode + "\" }\n";
    text += R"SHADER(        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "normal" Normal
                "!!GLES
varying mediump vec3 normal;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
void main() { normal = _glesNormal; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;)SHADER";
    text += body;
    text +=
        R"SHADER(void main() { gl_FragColor = vec4(_LightColor0.rgb * max(0.0, dot(normalize(normal), _WorldSpaceLightPos0.xyz)), 1.0); }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "normal" Normal
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
in vec3 _glesNormal;
out mediump vec3 normal;
uniform highp mat4 glstate_matrix_mvp;
void main() { normal = _glesNormal; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
precision mediump float;
in mediump vec3 normal;
out lowp vec4 _glesFragColor;)SHADER";
    text += body;
    text +=
        R"SHADER(void main() { _glesFragColor = vec4(_LightColor0.rgb * max(0.0, dot(normalize(normal), _WorldSpaceLightPos0.xyz)), 1.0); }
#endif"
            }
        }
    }
}
Fallback Off
})SHADER";
    return text;
}

class ForwardLightingMesa : public CameraWorldOn<GLESDeviceFixture>
{
protected:
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        g_ShaderKeywords.Reset();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
        CameraWorldOn<GLESDeviceFixture>::SetUp();
        if (HasFatalFailure())
            return;
        gLitDevice = m_Device;
        Texture::SetDeviceSource([] { return gLitDevice; });
        Texture::SetCapsSource([]() -> const GraphicsCaps* { return &gGraphicsCaps; });
        InstallShaderServices();
        Kesto::Scene::ResetForTests();
        LightingServices services;
        services.currentQuality = [] {
            LightingQuality quality;
            quality.pixelLightCount = 4;
            return quality;
        };
        SetLightingServices(services);
        RenderSettings::CleanupClass();
        RenderSettings::InitializeClass();
        RenderSettings::ResetForTests();
        m_Settings = static_cast<RenderSettings*>(Object::Produce(ClassID(RenderSettings)));
        m_Settings->Reset();
        m_Settings->SetAmbientLight(ColorRGBAf(0.0F, 0.0F, 0.0F, 1.0F));
        m_Objects.push_back(m_Settings);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        DestroyAllGameObjectsAndComponents();
        Kesto::Scene::ResetForTests();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        SetLightingServices(LightingServices());
        RenderSettings::ResetForTests();
        Shader::ResetForTests();
        Texture::SetCapsSource(nullptr);
        Texture::SetDeviceSource(nullptr);
        gLitDevice = nullptr;
        CameraWorldOn<GLESDeviceFixture>::TearDown();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        g_ShaderKeywords.Reset();
        Fennic::ResetFennicForTests();
    }

    Material* NewMaterial(const std::string& shaderText)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(shaderText);
        m_Objects.push_back(shader);
        EXPECT_TRUE(shader->IsSupported());
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material);
        return material;
    }
    // A two-unit square quad at that centre facing the camera (normal -z) drawn with the material.
    MeshRenderer* NewQuad(const Vector3f& center, Material* material)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(mesh);
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f corners[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
        const Vector3f normals[4] = {Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1)};
        const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        mesh->SetVertices(corners, 4);
        mesh->SetNormals(normals, 4);
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        GameObject* go = NewGameObjectWithTransform("quad", false);
        go->GetTransformPtr()->SetPosition(center);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        go->Activate();
        return renderer;
    }
    // A directional light of that colour and intensity turned `degrees` about the y axis away from
    // shining straight along +z (into the quads' faces).
    static Light* NewDirectionalLight(const ColorRGBAf& color, float intensity, float degrees)
    {
        GameObject* go = NewGameObjectWithTransform("sun", false);
        const float radians = degrees * 3.14159265F / 180.0F;
        Quaternionf rotation = AxisAngleToQuaternion(Vector3f(0.0F, 1.0F, 0.0F), radians);
        go->GetTransformPtr()->SetRotation(rotation);
        Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetType(kLightDirectional);
        light->SetColor(color);
        light->SetIntensity(intensity);
        go->Activate();
        return light;
    }
    // A camera at the origin looking along +z into a black-cleared target of its own.
    Camera* NewTargetCamera()
    {
        Camera* camera = NewCamera("camera");
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.0F, 0.0F, 0.0F, 1.0F));
        camera->SetRenderingPath(Camera::kRenderPathForward);
        camera->SetTargetTexture(NewTexture(kLitTarget, kLitTarget));
        return camera;
    }
    // One frame of the camera into its target; the target's pixels.
    std::vector<uint8_t> Render(Camera& camera)
    {
        RenderTexture& target = *camera.GetTargetTexture();
        m_Device->BeginFrame();
        // As the player's frame runs it: the renderers' deferred updates, then the camera's cull
        // and render inside one camera render of the scene's registry.
        Kesto::GetScene().NotifyInvisible();
        RenderManager::UpdateAllRenderers();
        Kesto::GetScene().BeginCameraRender();
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
        Kesto::GetScene().EndCameraRender();
        RenderTexture::SetActive(&target);
        std::vector<uint8_t> pixels(kLitTarget * kLitTarget * 4);
        gGL.ReadPixels(0, 0, kLitTarget, kLitTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        m_Device->EndFrame();
        return pixels;
    }
    static const uint8_t* At(const std::vector<uint8_t>& pixels, int x, int y)
    {
        return &pixels[(y * kLitTarget + x) * 4];
    }

    RenderSettings* m_Settings = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(ForwardLightingMesa, TheBasePassShowsTheDirectionalLightByItsAngle)
{
    struct Case
    {
        float degrees;
        int r, g, b;
    };
    const Case cases[] = {{0.0F, 204, 102, 51}, {60.0F, 102, 51, 26}};
    Material* material = NewMaterial(LitShaderText("ForwardBase"));
    NewQuad(Vector3f(0.0F, 0.0F, 5.0F), material);
    Camera* camera = NewTargetCamera();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "light turned " << c.degrees << " degrees");
        Light* light = NewDirectionalLight(ColorRGBAf(1.0F, 0.5F, 0.25F, 1.0F), 0.8F, c.degrees);
        const std::vector<uint8_t> pixels = Render(*camera);
        const uint8_t* p = At(pixels, kLitTarget / 2, kLitTarget / 2);
        EXPECT_NEAR(c.r, p[0], 1);
        EXPECT_NEAR(c.g, p[1], 1);
        EXPECT_NEAR(c.b, p[2], 1);
        DestroyObjectHighLevel(&light->GetGameObject());
    }
}
