// Forward lighting drawn by a camera on an OpenGL ES device on Mesa (built once per device): a
// quad lit by a directional light in its base pass shows the light's colour × intensity scaled by
// how squarely the light meets it; transparent quads blend farthest first whatever order they were
// made in; a point light adds its pass only within its screen rectangle, one draw per light; and
// materials changed between frames (values, textures, keywords, shader) draw as they are now.
#include "tests/Runtime/Camera/CameraMesaWorld.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h" // g_GlobalProperties
#include "External/fennic/Library/properties.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/PixelLightQuality.h"

namespace
{
constexpr int kLitTarget = 64;

// The fragment of a lit base pass: "_LightColor0" × max(0, N·L), the normal taken in object space
// (the test quads are not rotated), "_WorldSpaceLightPos0" holding the direction towards a
// directional light.
const char* const kLitFragment =
    "vec4(_LightColor0.rgb * max(0.0, dot(normalize(normal), _WorldSpaceLightPos0.xyz)), 1.0)";

// One pass of that light mode, with that render state, whose fragments are `fragment` (an
// expression that may use the object-space `normal`, the light uniforms and what `declarations`
// declares). With a keyword, the pass has a second variant under it drawing `keywordFragment`.
std::string PassText(const char* lightMode, const char* state, const char* fragment,
                     const std::string& declarations = "", const char* keyword = nullptr,
                     const char* keywordFragment = nullptr)
{
    const std::string uniforms =
        "\nuniform mediump vec4 _WorldSpaceLightPos0;\nuniform lowp vec4 _LightColor0;\n" + declarations;
    auto variants = [&](const char* shown, const char* keywords) {
        const std::string set =
            keywords != nullptr ? std::string("                Keywords { \"") + keywords + "\" }\n" : "";
        std::string text = "            SubProgram \"gles \" {\n" + set;
        text += R"SHADER(                Bind "vertex" Vertex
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
        text += uniforms + "void main() { gl_FragColor = " + shown + "; }\n";
        text += "#endif\"\n            }\n            SubProgram \"gles3 \" {\n" + set;
        text += R"SHADER(                Bind "vertex" Vertex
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
#define texture2D texture
precision mediump float;
in mediump vec3 normal;
out lowp vec4 _glesFragColor;)SHADER";
        text += uniforms + "void main() { _glesFragColor = " + shown + "; }\n";
        return text + "#endif\"\n            }\n";
    };
    std::string text =
        std::string("    Pass {\n        Tags { \"LightMode\"=\"") + lightMode + "\" }\n        " + state + "\n";
    text += "        Program \"vp\" {\n" + variants(fragment, nullptr);
    if (keyword != nullptr)
        text += variants(keywordFragment, keyword);
    return text + "        }\n    }\n";
}

// A shader of those passes under those sub-shader tags.
std::string ShaderText(const std::string& passes, const char* tags = "")
{
    return std::string("Shader \"Test/Lit\" {\nSubShader {\n    Tags { ") + tags + " }\n" + passes +
           "}\nFallback Off\n}";
}

class ForwardLightingMesa : public CameraMesaWorld
{
protected:
    void SetUp() override
    {
        CameraMesaWorld::SetUp();
        if (HasFatalFailure())
            return;
        Kesto::Scene::ResetForTests();
        InstallPixelLightQuality<4>();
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
        CameraMesaWorld::TearDown();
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
        m_LocalLightRects.clear();
        for (const ActiveLight& light : results.activeLights.lights)
            if (light.lightType != kLightDirectional)
                m_LocalLightRects.push_back(light.screenRect);
        StartCounting();
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
        m_Draws = GetGLCallCount(kGL_DrawElements) + GetGLCallCount(kGL_DrawArrays);
        SetGLCallCounting(false);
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

    // A change made to the scene of two quads, left and right, and the colour each must show.
    struct TwoQuadStep
    {
        const char* name;
        std::function<void()> change;
        int leftColour[3];
        int rightColour[3];
    };
    // Makes each step's change and renders: the frame after the change and a still one after it
    // must both show the step's colours at the two quads' middles.
    template <size_t N> void RunTwoQuadSteps(Camera& camera, const TwoQuadStep (&steps)[N])
    {
        for (const TwoQuadStep& step : steps)
        {
            SCOPED_TRACE(step.name);
            step.change();
            for (int frame = 0; frame < 2; ++frame)
            {
                const std::vector<uint8_t> pixels = Render(camera);
                const uint8_t* l = At(pixels, 20, kLitTarget / 2);
                const uint8_t* r = At(pixels, 44, kLitTarget / 2);
                for (int c = 0; c < 3; ++c)
                {
                    EXPECT_NEAR(step.leftColour[c], l[c], 2) << "left, channel " << c << ", frame " << frame;
                    EXPECT_NEAR(step.rightColour[c], r[c], 2) << "right, channel " << c << ", frame " << frame;
                }
            }
        }
    }

    RenderSettings* m_Settings = nullptr;
    std::vector<Object*> m_Objects;
    // Of the last frame: the screen rectangles of the lights other than directional ones, and the
    // draws made.
    std::vector<Rectf> m_LocalLightRects;
    uint64_t m_Draws = 0;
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
    Material* material = NewMaterial(ShaderText(PassText("ForwardBase", "", kLitFragment)));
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

TEST_F(ForwardLightingMesa, TransparentQuadsBlendFarthestFirstWhateverTheirOrder)
{
    const char* const blend = "Blend SrcAlpha OneMinusSrcAlpha ZWrite Off";
    Material* red = NewMaterial(
        ShaderText(PassText("ForwardBase", blend, "vec4(1.0, 0.0, 0.0, 0.5)"), "\"Queue\"=\"Transparent\""));
    Material* green = NewMaterial(
        ShaderText(PassText("ForwardBase", blend, "vec4(0.0, 1.0, 0.0, 0.5)"), "\"Queue\"=\"Transparent\""));
    for (const bool nearFirst : {true, false})
    {
        SCOPED_TRACE(nearFirst ? "near quad made first" : "far quad made first");
        if (nearFirst)
            NewQuad(Vector3f(0.0F, 0.0F, 4.0F), red);
        NewQuad(Vector3f(0.0F, 0.0F, 6.0F), green);
        if (!nearFirst)
            NewQuad(Vector3f(0.0F, 0.0F, 4.0F), red);
        Camera* camera = NewTargetCamera();
        const std::vector<uint8_t> pixels = Render(*camera);
        // Green over black, then red over that: (128, 64, 0); the other order gives (64, 128, 0).
        const uint8_t* p = At(pixels, kLitTarget / 2, kLitTarget / 2);
        EXPECT_NEAR(128, p[0], 2);
        EXPECT_NEAR(64, p[1], 2);
        EXPECT_EQ(0, p[2]);
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(ForwardLightingMesa, APointLightAddsItsPassOnlyWithinItsScreenRectangle)
{
    // The base pass lit by the directional light, the additive pass adding a fixed blue.
    Material* material =
        NewMaterial(ShaderText(PassText("ForwardBase", "", kLitFragment) +
                               PassText("ForwardAdd", "Blend One One ZWrite Off", "vec4(0.0, 0.0, 0.5, 0.0)")));
    NewQuad(Vector3f(0.0F, 0.0F, 5.0F), material);
    NewDirectionalLight(ColorRGBAf(1.0F, 0.5F, 0.25F, 1.0F), 0.8F, 0.0F);
    GameObject* go = NewGameObjectWithTransform("point", false);
    go->GetTransformPtr()->SetPosition(Vector3f(0.5F, 0.5F, 4.8F));
    Light* point = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
    point->SetType(kLightPoint);
    point->SetRange(0.4F);
    go->Activate();
    Camera* camera = NewTargetCamera();

    const std::vector<uint8_t> pixels = Render(*camera);

    EXPECT_EQ(2u, m_Draws) << "the base pass and one additive pass";
    ASSERT_EQ(1u, m_LocalLightRects.size());
    const Rectf& rect = m_LocalLightRects[0];
    ASSERT_LT(rect.width, 0.5F) << "the light covers a small part of the screen";
    int lit = 0, outside = 0;
    for (int y = 0; y < kLitTarget; ++y)
        for (int x = 0; x < kLitTarget; ++x)
        {
            const uint8_t* p = At(pixels, x, y);
            if (p[0] == 0)
                continue; // off the quad
            const float fx = (x + 0.5F) / kLitTarget;
            const float fy = (y + 0.5F) / kLitTarget;
            const float margin = 1.0F / kLitTarget;
            const bool inside = fx > rect.x - margin && fx < rect.x + rect.width + margin && fy > rect.y - margin &&
                                fy < rect.y + rect.height + margin;
            if (inside)
            {
                lit += std::abs(p[2] - (51 + 128)) <= 1 ? 1 : 0;
                continue;
            }
            ++outside;
            EXPECT_NEAR(51, p[2], 1) << "pixel (" << x << ", " << y << ") outside the light's rectangle";
        }
    EXPECT_GT(lit, 0);
    EXPECT_GT(outside, 0);
}

// Two materials of one shader side by side, drawn frame after frame while one thing at a time
// changes between frames: a value, a texture, a keyword, the shader (another pass), the material a
// quad holds, or one of them is drawn alone. Each frame must show every change at once, on its own material only, and
// going back must show the old look again.
TEST_F(ForwardLightingMesa, EachFrameDrawsTheMaterialsAsTheyAreNow)
{
    const std::string sampled = "uniform sampler2D _MainTex;\nuniform lowp vec4 _Color;\n";
    const char* const plain = "vec4(texture2D(_MainTex, vec2(0.5)).rgb * _Color.rgb, 1.0)";
    const char* const tinted = "vec4(texture2D(_MainTex, vec2(0.5)).rgb * _Color.rgb * 0.5, 1.0)";
    const std::string textured = ShaderText(PassText("ForwardBase", "", plain, sampled, "TINT", tinted));
    const std::string swapped = ShaderText(PassText("ForwardBase", "", "vec4(_Color.bgr, 1.0)", sampled));
    auto solid = [this](const ColorRGBAf& colour) {
        Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        m_Objects.push_back(texture);
        texture->Reset();
        texture->InitTexture(2, 2, kTexFormatRGBA32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                texture->SetPixel(0, x, y, colour);
        texture->Apply(false, false);
        texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return texture;
    };
    Texture2D* white = solid(ColorRGBAf(1, 1, 1, 1));
    Texture2D* yellow = solid(ColorRGBAf(1, 1, 0, 1));
    Material* left = NewMaterial(textured);
    Material* right = NewMaterial(textured);
    Shader* texturedShader = left->GetShader();
    Shader* swappedShader = NewMaterial(swapped)->GetShader();
    for (Material* material : {left, right})
    {
        material->SetTexture(Material::Name("_MainTex"), white);
        material->SetColor(Material::Name("_Color"), ColorRGBAf(1, 1, 1, 1));
    }
    NewQuad(Vector3f(-1.1F, 0.0F, 5.0F), left);
    MeshRenderer* rightQuad = NewQuad(Vector3f(1.1F, 0.0F, 5.0F), right);
    Camera* camera = NewTargetCamera();

    const TwoQuadStep steps[] = {
        {"as made", [] {}, {255, 255, 255}, {255, 255, 255}},
        {"left colour",
         [&] { left->SetColor(Material::Name("_Color"), ColorRGBAf(1, 0.5F, 0, 1)); },
         {255, 128, 0},
         {255, 255, 255}},
        {"right texture", [&] { right->SetTexture(Material::Name("_MainTex"), yellow); }, {255, 128, 0}, {255, 255, 0}},
        {"right colour under its texture",
         [&] { right->SetColor(Material::Name("_Color"), ColorRGBAf(0.5F, 1, 1, 1)); },
         {255, 128, 0},
         {128, 255, 0}},
        // Alone, the left material is applied draw after draw with nothing else between.
        {"right hidden", [&] { rightQuad->SetEnabled(false); }, {255, 128, 0}, {0, 0, 0}},
        {"left colour while alone",
         [&] { left->SetColor(Material::Name("_Color"), ColorRGBAf(1, 0, 1, 1)); },
         {255, 0, 255},
         {0, 0, 0}},
        {"left colour back, right shown",
         [&] {
             left->SetColor(Material::Name("_Color"), ColorRGBAf(1, 0.5F, 0, 1));
             rightQuad->SetEnabled(true);
         },
         {255, 128, 0},
         {128, 255, 0}},
        {"left keyword on", [&] { left->SetShaderKeywords({"TINT"}); }, {128, 64, 0}, {128, 255, 0}},
        {"left keyword off", [&] { left->SetShaderKeywords({}); }, {255, 128, 0}, {128, 255, 0}},
        {"right texture back",
         [&] { right->SetTexture(Material::Name("_MainTex"), white); },
         {255, 128, 0},
         {128, 255, 255}},
        {"left shader swapped (another pass)",
         [&] {
             left->SetShader(swappedShader);
             left->SetColor(Material::Name("_Color"), ColorRGBAf(1, 0.5F, 0, 1));
         },
         {0, 128, 255},
         {128, 255, 255}},
        {"left shader back",
         [&] {
             left->SetShader(texturedShader);
             left->SetTexture(Material::Name("_MainTex"), white);
             left->SetColor(Material::Name("_Color"), ColorRGBAf(1, 0.5F, 0, 1));
         },
         {255, 128, 0},
         {128, 255, 255}},
        // The slot's material itself changes: the renderer draws the one it holds now.
        {"right quad given the left material",
         [&] { rightQuad->SetMaterial(PPtr<Material>(left), 0); },
         {255, 128, 0},
         {255, 128, 0}},
        {"right quad's own material back",
         [&] { rightQuad->SetMaterial(PPtr<Material>(right), 0); },
         {255, 128, 0},
         {128, 255, 255}},
    };
    RunTwoQuadSteps(*camera, steps);
}

// A pass's program values come from the material, then the global sheet: a global value changed
// between frames, a material's own value hiding it, and a texture's placement moved through the
// material or by its texture environment are all drawn in the next frame.
TEST_F(ForwardLightingMesa, EachFrameDrawsTheGlobalValuesAndPlacementsAsTheyAreNow)
{
    const std::string declared = "uniform sampler2D _MainTex;\nuniform vec4 _MainTex_ST;\nuniform lowp vec4 _Tint;\n";
    const char* const placed =
        "vec4(texture2D(_MainTex, vec2(0.25) * _MainTex_ST.xy + _MainTex_ST.zw).rgb * _Tint.rgb, 1.0)";
    const std::string shaderText = ShaderText(PassText("ForwardBase", "", placed, declared));
    // Texel (0, 0) red, (1, 0) green, (0, 1) blue, (1, 1) white.
    Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    m_Objects.push_back(texture);
    texture->Reset();
    texture->InitTexture(2, 2, kTexFormatRGBA32);
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    texture->SetPixel(0, 1, 0, ColorRGBAf(0, 1, 0, 1));
    texture->SetPixel(0, 0, 1, ColorRGBAf(0, 0, 1, 1));
    texture->SetPixel(0, 1, 1, ColorRGBAf(1, 1, 1, 1));
    texture->Apply(false, false);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Material* left = NewMaterial(shaderText);
    Material* right = NewMaterial(shaderText);
    for (Material* material : {left, right})
        material->SetTexture(Material::Name("_MainTex"), texture);
    const Fennic::FastPropertyName tint("_Tint");
    auto setGlobalTint = [&](float r, float g, float b) { Fennic::g_GlobalProperties->SetVector(tint, r, g, b, 1); };
    setGlobalTint(1, 1, 1);
    NewQuad(Vector3f(-1.1F, 0.0F, 5.0F), left);
    NewQuad(Vector3f(1.1F, 0.0F, 5.0F), right);
    Camera* camera = NewTargetCamera();

    const TwoQuadStep steps[] = {
        {"as made", [] {}, {255, 0, 0}, {255, 0, 0}},
        {"global tint", [&] { setGlobalTint(0.5F, 1, 1); }, {128, 0, 0}, {128, 0, 0}},
        {"left offset",
         [&] { left->SetTextureOffset(Material::Name("_MainTex"), Vector2f(0.5F, 0)); },
         {0, 255, 0},
         {128, 0, 0}},
        {"right tint of its own",
         [&] { right->SetColor(Material::Name("_Tint"), ColorRGBAf(1, 1, 1, 1)); },
         {0, 255, 0},
         {255, 0, 0}},
        {"global tint again, hidden on the right", [&] { setGlobalTint(1, 0.5F, 1); }, {0, 128, 0}, {255, 0, 0}},
        {"right offset",
         [&] { right->SetTextureOffset(Material::Name("_MainTex"), Vector2f(0, 0.5F)); },
         {0, 128, 0},
         {0, 0, 255}},
        // The environment writes the sheet's placement vector itself.
        {"right placement reset in its environment",
         [&] {
             Fennic::TexEnv* env = right->GetProperties()->GetTexEnv(Fennic::FastPropertyName("_MainTex"));
             ASSERT_NE(env, nullptr);
             env->ResetToIdentityPlacement();
         },
         {0, 128, 0},
         {255, 0, 0}},
        {"left offset back",
         [&] { left->SetTextureOffset(Material::Name("_MainTex"), Vector2f(0, 0)); },
         {255, 0, 0},
         {255, 0, 0}},
    };
    RunTwoQuadSteps(*camera, steps);
    setGlobalTint(1, 1, 1);
}
