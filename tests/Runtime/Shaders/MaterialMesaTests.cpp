// A material's colour reaching the pixels on an OpenGL ES device on Mesa (built once per device):
// set with SetColor and applied with SetPass, through a program block that outputs it and through
// fixed-function state that names it, in gamma and in linear colour space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h" // CreateGlslGpuProgramGLES
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/ColorProgramBody.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/LogCapture.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
// Two triangles over the whole target, in clip space (the fixture's matrices are identities), then
// the same two wound the other way, so that a pass culling either face still covers the target.
const float kFullTarget[36] = {-1, -1, 0, 1, -1, 0, 1, 1,  0, -1, -1, 0, 1,  1, 0, -1, 1, 0,
                               -1, -1, 0, 1, 1,  0, 1, -1, 0, -1, -1, 0, -1, 1, 0, 1,  1, 0};

const char* const kProgramShader = KESTO_TEST_COLOR_PROGRAM_SHADER("Test/ProgramColor");

const char* const kFixedFunctionShader = "Shader \"Test/FixedColor\" { Properties { _Color (\"Color\", Color) = "
                                         "(1, 1, 1, 1) } SubShader { Pass { Cull Off Color [_Color] } } }";

class MaterialMesa : public GLESDeviceFixture
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        g_ShaderKeywords.Reset();
        // The player's start-up installs the maker of GLSL programs before the device.
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
        GLESDeviceFixture::SetUp();
        if (HasFatalFailure())
            return;
        InstallShaderServices();
        // The built-in error shader, as the player's start-up loads it.
        s_ErrorShader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        s_ErrorShader->SetScript(builders::kErrorShaderText);
        SetBuiltinShaderSource([](const std::string&) { return s_ErrorShader; });
        Shader::LoadDefaultShaders();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        if (s_ErrorShader != nullptr)
            DestroySingleObject(s_ErrorShader);
        s_ErrorShader = nullptr;
        SetBuiltinShaderSource(nullptr);
        Shader::ResetForTests();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        GLESDeviceFixture::TearDown();
        Fennic::ResetFennicForTests();
    }
    Material* MaterialWith(const char* text, bool supported = true)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        m_Objects.push_back(shader);
        shader->SetScript(text);
        EXPECT_EQ(supported, shader->IsSupported()) << shader->GetName();
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.insert(m_Objects.begin(), material);
        return material;
    }
    // Clears to black, sets the colour and the pass, draws the full-target quad; the middle pixel.
    std::vector<int> DrawnColor(Material& material)
    {
        VBO* quad = MakeMesh(kFullTarget, 12);
        m_Device->BeginFrame();
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(7, black, 1.0F, 0);
        material.SetColor(Fennic::FastPropertyName("_Color"), ColorRGBAf(0.5F, 0.25F, 1, 1));
        const ChannelAssigns* channels = material.SetPass(0, 0);
        EXPECT_NE(nullptr, channels);
        quad->DrawVBO(channels != nullptr ? *channels : PositionOnly(), 0, 12, kPrimitiveTriangles, 0, 12);
        m_Device->EndFrame();
        const std::vector<uint8_t> pixels = Capture();
        m_Device->DeleteVBO(quad);
        const uint8_t* p = Pixel(pixels, kSize / 2, kSize / 2);
        return {p[0], p[1], p[2]};
    }

    static inline Shader* s_ErrorShader = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(MaterialMesa, TheMaterialsColourReachesThePixels)
{
    struct Case
    {
        const char* name;
        const char* shader;
        ColorSpace space;
        int expected[3];
    };
    const Case cases[] = {
        {"program block", kProgramShader, kGammaColorSpace, {128, 64, 255}},
        {"fixed function", kFixedFunctionShader, kGammaColorSpace, {128, 64, 255}},
        {"program block, linear", kProgramShader, kLinearColorSpace, {55, 13, 255}},
        {"fixed function, linear", kFixedFunctionShader, kLinearColorSpace, {55, 13, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorSpaceScope space(c.space);
        Material* material = MaterialWith(c.shader);
        const std::vector<int> color = DrawnColor(*material);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.expected[i], color[i], 1) << "channel " << i;
    }
}

TEST_F(MaterialMesa, AShaderWithoutAUsableSubShaderDrawsWithTheErrorShader)
{
    LogCapture log;
    Material* material = MaterialWith("Shader \"Broken\" { SubShader { UsePass \"Nowhere/BASE\" } }", false);
    EXPECT_EQ(1, LogCapture::Count("Unsupported: 'Broken' - Setting to default shader.\n"));
    const std::vector<int> color = DrawnColor(*material);
    const int magenta[3] = {255, 0, 255};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(magenta[i], color[i], 1) << "channel " << i;
}
