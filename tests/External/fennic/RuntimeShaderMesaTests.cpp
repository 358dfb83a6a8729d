// Run-time shaders drawing on Mesa through an OpenGL ES device (this file is built once per device,
// GLES_TEST_API 2 or 3): a pass whose program outputs "_Color" and a fixed-function pass with
// `Color [_Color]` fill the target with the sheet's colour, and a pass bound to a blend property
// blends as the property says.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/Shaders/VBO.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/ColorProgramBody.h"

namespace
{
const char kProgramShader[] = KESTO_TEST_COLOR_PROGRAM_SHADER("Colored");
const char kFixedFunctionShader[] = "Shader \"Flat\" {\n"
                                    " Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                                    " SubShader { Pass { Cull Off Color [_Color] } } }\n";

// Two triangles over the whole target.
const float kFullTarget[18] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};

class RuntimeShaderMesa : public GLESDeviceFixture
{
protected:
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        keywords::Cleanup();
        g_ShaderKeywords.Reset();
        // The player's start-up installs the maker of GLSL programs.
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
        GLESDeviceFixture::SetUp();
    }
    void TearDown() override
    {
        m_Shader.reset();
        GLESDeviceFixture::TearDown();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        Fennic::ResetFennicForTests();
    }

    Fennic::Pass* Build(const char* text)
    {
        Fennic::ShaderPtrVector dependencies;
        Fennic::ParserShader* tree = nullptr;
        ShaderErrors errors;
        m_Shader.reset(Fennic::ParseShader(text, std::strlen(text), dependencies, false, &tree, errors,
                                           glestest::kTestRenderer, nullptr));
        delete tree;
        EXPECT_TRUE(errors.IsEmpty()) << errors.GetErrors().begin()->message;
        if (m_Shader == nullptr)
            return nullptr;
        m_Shader->PostLoad();
        return m_Shader->GetSubShader(0).GetPass(0);
    }

    // Clears to black, applies the pass with the sheet and draws the full target; the centre pixel.
    std::vector<uint8_t> Draw(Fennic::Pass& pass, const Fennic::PropertySheet* sheet)
    {
        VBO* vbo = MakeMesh(kFullTarget, 6);
        m_Device->BeginFrame();
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(7, black, 1.0F, 0);
        const ChannelAssigns* channels = pass.ApplyPass(0, sheet, nullptr);
        EXPECT_NE(nullptr, channels);
        vbo->DrawVBO(channels != nullptr ? *channels : PositionOnly(), 0, 6, kPrimitiveTriangles, 0, 6);
        m_Device->EndFrame();
        const std::vector<uint8_t> pixels = Capture();
        m_Device->DeleteVBO(vbo);
        const uint8_t* p = Pixel(pixels, kSize / 2, kSize / 2);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<Fennic::IntShader> m_Shader;
};

TEST_F(RuntimeShaderMesa, ProgramAndFixedFunctionPassesDrawTheSheetsColour)
{
    struct Case
    {
        const char* name;
        const char* text;
    } cases[] = {{"program block", kProgramShader}, {"fixed function", kFixedFunctionShader}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fennic::Pass* pass = Build(c.text);
        ASSERT_NE(nullptr, pass);
        ASSERT_TRUE(pass->IsPassSupported(m_Shader->GetDefaultProperties()));
        Fennic::PropertySheet* sheet = m_Shader->MakeProperties();
        sheet->SetVector(Fennic::FastPropertyName("_Color"), 0.5F, 0.25F, 1.0F, 1.0F);
        const std::vector<uint8_t> centre = Draw(*pass, sheet);
        EXPECT_NEAR(128, centre[0], 1);
        EXPECT_NEAR(64, centre[1], 1);
        EXPECT_NEAR(255, centre[2], 1);
        sheet->Release();
    }
}

TEST_F(RuntimeShaderMesa, ABlendFactorBoundToAPropertyBlendsAsTheValueSays)
{
    Fennic::Pass* pass = Build("Shader \"Add\" { Properties { _Dst (\"dst\", Float) = 0 }"
                               " SubShader { Pass { Cull Off Color (0.5, 0.5, 0.5, 1) Blend One [_Dst] } } }");
    ASSERT_NE(nullptr, pass);
    struct Case
    {
        const char* name;
        float dst;
        int red;
    } cases[] = {{"dst Zero: the colour alone", 0.0F, 128}, {"dst One on white: saturated", 1.0F, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fennic::PropertySheet* sheet = m_Shader->MakeProperties();
        sheet->SetFloat(Fennic::FastPropertyName("_Dst"), c.dst);
        // Materials build the sets of their own values before drawing.
        const uint32_t key = Fennic::ComputeStateBlockValuesHash(m_Shader->GetPropsAffectingStateBlocks(), sheet);
        m_Shader->CreateStateBlocksForKey(key, sheet);
        VBO* vbo = MakeMesh(kFullTarget, 6);
        m_Device->BeginFrame();
        const float white[4] = {1, 1, 1, 1};
        m_Device->Clear(7, white, 1.0F, 0);
        const ChannelAssigns* channels = pass->ApplyPass(key, sheet, nullptr);
        vbo->DrawVBO(channels != nullptr ? *channels : PositionOnly(), 0, 6, kPrimitiveTriangles, 0, 6);
        m_Device->EndFrame();
        const std::vector<uint8_t> pixels = Capture();
        m_Device->DeleteVBO(vbo);
        EXPECT_NEAR(c.red, Pixel(pixels, kSize / 2, kSize / 2)[0], 1);
        sheet->Release();
    }
}
} // namespace
