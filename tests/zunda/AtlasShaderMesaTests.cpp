// The toolkit's atlas shaders, the alpha-map atlases' combining shader and the labels' font shader
// on an OpenGL ES device on Mesa (built once per device): a panel's quad larger than its clip rectangle, drawn by an
// orthographic camera with the clip parameters a draw call sets for its clipping, shows its pixels
// only inside the rectangle; the soft variant fades them over the softness, the unclipped shader
// draws the whole quad.
#include "tests/Runtime/Camera/CameraMesaWorld.h"

#include <string>
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
constexpr int kTarget = 64;

class AtlasShaderMesa : public CameraMesaWorld
{
protected:
    void SetUp() override
    {
        CameraMesaWorld::SetUp();
        if (HasFatalFailure())
            return;
        Kesto::Scene::ResetForTests();
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        DestroyAllGameObjectsAndComponents();
        Kesto::Scene::ResetForTests();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        CameraMesaWorld::TearDown();
    }

    // A material of the shader `text` drawing a white texture; the clip parameters as a draw call
    // sets them for a clip rectangle of centre c, half size h and softness s (panel units).
    Material* NewClipMaterial(const std::string& text, Vector2f c, Vector2f h, Vector2f s)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        m_Objects.push_back(shader);
        EXPECT_TRUE(shader->IsSupported());
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material);
        auto* white = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        white->Reset();
        white->InitTexture(2, 2, kTexFormatRGBA32);
        uint8_t* pixels = white->GetRawImageData();
        for (int i = 0; i < 16; ++i)
            pixels[i] = 255;
        white->UpdateImageData();
        m_Objects.push_back(white);
        const Fennic::FastPropertyName mainTex("_MainTex");
        material->SetTexture(mainTex, white);
        // The combining shader's alpha map: white, so the texture's own alpha stands.
        material->SetTexture(Fennic::FastPropertyName("_AlphaMap"), white);
        material->SetTextureOffset(mainTex, Vector2f(-c.x / h.x, -c.y / h.y));
        material->SetTextureScale(mainTex, Vector2f(1.0F / h.x, 1.0F / h.y));
        const Vector2f sharpness(s.x > 0.0F ? h.x / s.x : 1000.0F, s.y > 0.0F ? h.y / s.y : 1000.0F);
        material->SetColor(Fennic::FastPropertyName("_ClipSharpness"), ColorRGBAf(sharpness.x, sharpness.y, 0, 0));
        return material;
    }
    // A red quad from -half to +half in both axes (panel units = world units, the panel at the
    // origin), with texture coordinates and vertex colours as the toolkit writes them.
    void NewQuad(float half, Material* material)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(mesh);
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f corners[4] = {Vector3f(-half, -half, 0), Vector3f(half, -half, 0), Vector3f(half, half, 0),
                                     Vector3f(-half, half, 0)};
        const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
        const ColorRGBA32 red(255, 0, 0, 255);
        const ColorRGBA32 colours[4] = {red, red, red, red};
        const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        mesh->SetVertices(corners, 4);
        mesh->SetUv(0, uvs, 4);
        mesh->SetColors(colours, 4);
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        GameObject* go = NewGameObjectWithTransform("_UIDrawCall [Atlas]", false);
        go->GetTransformPtr()->SetPosition(Vector3f(0, 0, 0));
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        go->Activate();
    }
    // An orthographic camera showing panel units -32..32 in both axes on a black 64 x 64 target.
    Camera* NewCameraOverThePanel()
    {
        Camera* camera = NewCamera("camera");
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.0F, 0.0F, 0.0F, 1.0F));
        camera->SetRenderingPath(Camera::kRenderPathForward);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(32.0F);
        camera->SetNear(-10.0F);
        camera->SetFar(10.0F);
        camera->SetTargetTexture(NewTexture(kTarget, kTarget));
        return camera;
    }
    std::vector<uint8_t> Render(Camera& camera)
    {
        RenderTexture& target = *camera.GetTargetTexture();
        m_Device->BeginFrame();
        Kesto::GetScene().NotifyInvisible();
        RenderManager::UpdateAllRenderers();
        Kesto::GetScene().BeginCameraRender();
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
        Kesto::GetScene().EndCameraRender();
        RenderTexture::SetActive(&target);
        std::vector<uint8_t> pixels(kTarget * kTarget * 4);
        gGL.ReadPixels(0, 0, kTarget, kTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        m_Device->EndFrame();
        return pixels;
    }
    // The red of the pixel whose centre lies at panel position (x, y).
    static int RedAt(const std::vector<uint8_t>& pixels, float x, float y)
    {
        const int px = static_cast<int>(x + 32.0F);
        const int py = static_cast<int>(y + 32.0F);
        return pixels[(py * kTarget + px) * 4];
    }

    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(AtlasShaderMesa, ClippedVariantsShowPixelsOnlyInsideTheClipRectangle)
{
    struct Case
    {
        const char* variant;
        Vector2f softness;
        // Red at panel x (sampled along y = 0.5): inside, at the edge of the softness, outside.
        int inside, nearEdgeMin, nearEdgeMax, outside;
    };
    const Case cases[] = {
        {" (AlphaClip)", {0, 0}, 255, 255, 255, 0},
        {" (SoftClip)", {8, 8}, 255, 10, 120, 0},
        {"", {0, 0}, 255, 255, 255, 255},
    };
    // The atlas shader, the combining shader a picture of an alpha-map atlas draws with (its alpha
    // map left white) and the font shader a label draws with, whose clipped variants clip as the
    // atlas shader's do.
    const std::pair<const char*, std::string (*)(const char*)> shaders[] = {
        {"atlas", [](const char* variant) { return builders::BuildAtlasShaderText(variant); }},
        {"combine", [](const char* variant) { return builders::BuildCombineShaderText("", true, variant); }},
        // The labels' font shader, whose glyphs' alpha is the texture's: a label's quad half out of
        // a clipping panel, the unclipped case its own shader.
        {"font",
         [](const char* variant) {
             return variant[0] != '\0' ? builders::BuildFontShaderText(variant)
                                       : std::string(builders::kFontShaderText);
         }},
    };
    for (const auto& [family, text] : shaders)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(family) + (c.variant[0] != '\0' ? c.variant : " unclipped"));
            // Clip rectangle centred at (4, 0), 32 x 32: x from -12 to 20, y from -16 to 16.
            Material* material = NewClipMaterial(text(c.variant), Vector2f(4, 0), Vector2f(16, 16), c.softness);
            NewQuad(30.0F, material);
            Camera* camera = NewCameraOverThePanel();
            const std::vector<uint8_t> pixels = Render(*camera);
            EXPECT_EQ(c.inside, RedAt(pixels, 4.5F, 0.5F));
            // One pixel inside the right edge: in the soft variant within the 8-unit fade.
            const int edge = RedAt(pixels, 19.5F, 0.5F);
            EXPECT_GE(edge, c.nearEdgeMin);
            EXPECT_LE(edge, c.nearEdgeMax);
            EXPECT_EQ(c.outside, RedAt(pixels, 24.5F, 0.5F)) << "right of the rectangle";
            EXPECT_EQ(c.outside, RedAt(pixels, -14.5F, 0.5F)) << "left of the rectangle";
            EXPECT_EQ(c.outside, RedAt(pixels, 4.5F, 20.5F)) << "above the rectangle";
            EXPECT_EQ(c.outside, RedAt(pixels, 4.5F, -20.5F)) << "below the rectangle";
            DestroyAllGameObjectsAndComponents();
        }
}
