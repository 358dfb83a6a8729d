// Script-made textures, materials and render textures drawn and read back on the OpenGL ES 3
// device on Mesa: a 2 × 2 texture filled by SetPixel and shown with point filtering through a
// material found by shader name covers a full-target quad in four colours; a render texture made
// active is created on demand, and ReadPixels brings its clear colour, and a truncated rectangle of
// what was drawn into it, back into a readable texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h" // CreateGlslGpuProgramGLES
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/PlayerScripting.h"
#include "tests/Support/RegisteredShaders.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
namespace K = KestoEngine;

// Two triangles over the whole target, in clip space, then the same two wound the other way.
const float kFullTarget[36] = {-1, -1, 0, 1, -1, 0, 1, 1,  0, -1, -1, 0, 1,  1, 0, -1, 1, 0,
                               -1, -1, 0, 1, 1,  0, 1, -1, 0, -1, -1, 0, -1, 1, 0, 1,  1, 0};

// The main texture over the target: texture coordinates from the clip-space position.
#define KESTO_TEST_TEXTURED_BODY \
    "varying mediump vec2 uv;\n" \
    "#ifdef VERTEX\n" \
    "attribute vec4 _glesVertex;\n" \
    "void main() { uv = _glesVertex.xy * 0.5 + 0.5; gl_Position = _glesVertex; }\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "uniform sampler2D _MainTex;\n" \
    "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n" \
    "#endif\n"
const char* const kTexturedShader = "Shader \"Test/Unlit Textured\" {\n"
                                    " Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                    " SubShader { Pass { Cull Off ZTest Always\n"
                                    "  Program \"vp\" {\n"
                                    "   SubProgram \"gles \" { \"!!GLES\n" KESTO_TEST_TEXTURED_BODY "\" }\n"
                                    "   SubProgram \"gles3 \" { \"!!GLES3\n" KESTO_TEST_TEXTURED_BODY "\" }\n"
                                    "  }\n"
                                    "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } "
                                    "SubProgram \"gles3 \" { \"!!GLES3\" } }\n"
                                    " } } }\n";

class ScriptMediaMesa : public GLESDeviceFixture
{
protected:
    static void SetUpTestSuite() { StartPlayerScriptingOnce(); }
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
        GLESDeviceFixture::SetUp();
        if (HasFatalFailure())
            return;
        InstallShaderServices();
        s_Device = m_Device;
        // What the player's start-up hands the textures: the device and its capabilities.
        Texture::SetDeviceSource([]() -> GfxDevice* { return s_Device; });
        Texture::SetCapsSource([]() -> const GraphicsCaps* { return &gGraphicsCaps; });
        s_ErrorShader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        s_ErrorShader->SetScript(builders::kErrorShaderText);
        SetBuiltinShaderSource([](const std::string&) { return s_ErrorShader; });
        Shader::LoadDefaultShaders();
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->SetScript(kTexturedShader);
        TestShaderRegistry().AddShader(shader, "Test/Unlit Textured");
        m_Objects.push_back(shader);
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        if (s_ErrorShader != nullptr)
            DestroySingleObject(s_ErrorShader);
        s_ErrorShader = nullptr;
        SetBuiltinShaderSource(nullptr);
        Shader::ResetForTests();
        Texture::SetDeviceSource(nullptr);
        Texture::SetCapsSource(nullptr);
        s_Device = nullptr;
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        GLESDeviceFixture::TearDown();
        Fennic::ResetFennicForTests();
    }
    template <class T> T* Kept(T* handle)
    {
        m_Objects.insert(m_Objects.begin(), Scripting::GetCachedPtrFromScriptingWrapper(handle));
        return handle;
    }
    // The script's picture: red, green, blue and white quarters (lower left, lower right, upper
    // left, upper right), point-filtered, on a material of the textured shader.
    K::Material* QuartersMaterial()
    {
        K::Texture2D* picture = Kept(K::Texture2D::New(2, 2));
        picture->SetPixel(0, 0, K::Color(1, 0, 0, 1));
        picture->SetPixel(1, 0, K::Color(0, 1, 0, 1));
        picture->SetPixel(0, 1, K::Color(0, 0, 1, 1));
        picture->SetPixel(1, 1, K::Color(1, 1, 1, 1));
        picture->Apply();
        picture->set_filterMode(K::FilterMode::Point);
        K::Shader* shader = K::Shader::Find(brask::String::New("Test/Unlit Textured"));
        EXPECT_NE(nullptr, shader);
        K::Material* material = Kept(K::Material::New(shader));
        material->set_mainTexture(picture);
        return material;
    }
    void DrawFullTarget(K::Material* material)
    {
        VBO* quad = MakeMesh(kFullTarget, 12);
        Material& engine = ReadOnlyScriptingObjectOfType<Material>(material).GetReference();
        const ChannelAssigns* channels = engine.SetPass(0, 0);
        EXPECT_NE(nullptr, channels);
        quad->DrawVBO(channels != nullptr ? *channels : PositionOnly(), 0, 12, kPrimitiveTriangles, 0, 12);
        m_Device->DeleteVBO(quad);
    }
    static void ExpectColor(const int (&expected)[3], const uint8_t* p, const char* where)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(expected[i], p[i], 1) << where << ", channel " << i;
    }
    static void ExpectColor(const K::Color& expected, const K::Color& actual, const char* where)
    {
        EXPECT_NEAR(expected.r, actual.r, 1.0f / 255) << where;
        EXPECT_NEAR(expected.g, actual.g, 1.0f / 255) << where;
        EXPECT_NEAR(expected.b, actual.b, 1.0f / 255) << where;
        EXPECT_NEAR(expected.a, actual.a, 1.0f / 255) << where;
    }

    static inline Shader* s_ErrorShader = nullptr;
    static inline GfxDevice* s_Device = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(ScriptMediaMesa, AScriptTextureOnAScriptMaterialDrawsItsFourColoursInTheQuadrants)
{
    K::Material* material = QuartersMaterial();
    m_Device->BeginFrame();
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(7, black, 1.0F, 0);
    DrawFullTarget(material);
    m_Device->EndFrame();
    const std::vector<uint8_t> pixels = Capture();
    struct Case
    {
        const char* name;
        int x, y;
        int color[3];
    };
    const int q = kSize / 4;
    const Case cases[] = {
        {"lower left", q, q, {255, 0, 0}},
        {"lower right", 3 * q, q, {0, 255, 0}},
        {"upper left", q, 3 * q, {0, 0, 255}},
        {"upper right", 3 * q, 3 * q, {255, 255, 255}},
    };
    for (const Case& c : cases)
        ExpectColor(c.color, Pixel(pixels, c.x, c.y), c.name);
}

TEST_F(ScriptMediaMesa, AnActiveScriptRenderTextureIsCreatedAndReadsBackItsClearColour)
{
    K::RenderTexture* target = Kept(K::RenderTexture::New(64, 64, 24, K::RenderTextureFormat::ARGB32));
    EXPECT_FALSE(target->IsCreated());
    m_Device->BeginFrame();
    K::RenderTexture::set_active(target);
    ASSERT_TRUE(target->IsCreated());
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    m_Device->Clear(7, color, 1.0F, 0);
    K::Texture2D* copy = Kept(K::Texture2D::New(64, 64));
    copy->ReadPixels(K::Rect(0, 0, 64, 64), 0, 0);
    K::RenderTexture::set_active(nullptr);
    m_Device->EndFrame();
    ExpectColor(K::Color(0.25f, 0.5f, 0.75f, 1.0f), copy->GetPixelBilinear(0.5f, 0.5f), "middle");
}

TEST_F(ScriptMediaMesa, ReadPixelsTruncatesItsRectangleTowardZero)
{
    // The quarters drawn over a 256 × 256 target meet at (128, 128); the rectangle from
    // (100.9, 110.9), 100.9 × 50.9 pixels, is read from (100, 110), 100 × 50, so in the copy the
    // quarters meet between columns 27 and 28 and rows 17 and 18, and nothing is written from
    // column 100 or row 50 on.
    K::Material* material = QuartersMaterial();
    K::RenderTexture* target = Kept(K::RenderTexture::New(256, 256, 0, K::RenderTextureFormat::ARGB32));
    m_Device->BeginFrame();
    K::RenderTexture::set_active(target);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(7, black, 1.0F, 0);
    DrawFullTarget(material);
    K::Texture2D* copy = Kept(K::Texture2D::New(128, 64, K::TextureFormat::ARGB32, false));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            copy->SetPixel(x, y, K::Color(0.5f, 0.5f, 0.5f, 1));
    copy->ReadPixels(K::Rect(100.9f, 110.9f, 100.9f, 50.9f), 0, 0);
    K::RenderTexture::set_active(nullptr);
    m_Device->EndFrame();
    // The copy's pixels as stored, bottom row first.
    std::vector<ColorRGBA32> pixels(128 * 64);
    ASSERT_TRUE(ReadOnlyScriptingObjectOfType<Texture2D>(copy).GetReference().GetPixels32(0, pixels.data()));
    auto at = [&](int x, int y) {
        const ColorRGBA32 c = pixels[static_cast<size_t>(y) * 128 + x];
        return K::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    };
    ExpectColor(K::Color(1, 0, 0, 1), at(27, 17), "lower left");
    ExpectColor(K::Color(0, 1, 0, 1), at(28, 17), "lower right");
    ExpectColor(K::Color(0, 0, 1, 1), at(27, 18), "upper left");
    ExpectColor(K::Color(1, 1, 1, 1), at(99, 49), "last pixel read");
    ExpectColor(K::Color(1, 1, 1, 1), at(28, 18), "upper right");
    ExpectColor(K::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1), at(100, 49), "right of the copy");
    ExpectColor(K::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1), at(99, 50), "above the copy");
}
} // namespace
