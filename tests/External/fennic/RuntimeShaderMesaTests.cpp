// Run-time shaders drawing on Mesa through an OpenGL ES device (this file is built once per device,
// GLES_TEST_API 2 or 3): a pass whose program outputs "_Color" and a fixed-function pass with
// `Color [_Color]` fill the target with the sheet's colour, a pass bound to a blend property
// blends as the property says, and programs left to their first draw are built by it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/VBO.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/ColorProgramBody.h"
#include "tests/Support/LogCapture.h"

namespace
{
const char kProgramShader[] = KESTO_TEST_COLOR_PROGRAM_SHADER("Colored");
const char kFixedFunctionShader[] = "Shader \"Flat\" {\n"
                                    " Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                                    " SubShader { Pass { Cull Off Color [_Color] } } }\n";

// The colour shader's shape with a vertex program that does not compile.
#define KESTO_TEST_BROKEN_BODY \
    "#ifdef VERTEX\nvoid main() { gl_Position = undefinedThing; }\n#endif\n" \
    "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n"
const char kBrokenProgramShader[] = "Shader \"Broken\" {\n"
                                    " SubShader { Pass { Cull Off\n"
                                    "  Program \"vp\" {\n"
                                    "   SubProgram \"gles \" { \"!!GLES\n" KESTO_TEST_BROKEN_BODY "\" }\n"
                                    "   SubProgram \"gles3 \" { \"!!GLES3\n" KESTO_TEST_BROKEN_BODY "\" }\n"
                                    "  }\n"
                                    "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" "
                                    "{ \"!!GLES3\" } }\n"
                                    " } } }\n";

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
        SetGpuProgramsBuiltOnFirstUse(false);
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
// The player's programs wait for their first draw: the pass is usable when its shader loads with
// nothing compiled, and the draw builds the program and draws what one built at load draws. One
// that does not compile is reported by that draw under its own shader's name (whatever was parsed
// since) and never tried again.
TEST_F(RuntimeShaderMesa, ProgramsLeftToTheirFirstDrawAreBuiltByIt)
{
    SetGpuProgramsBuiltOnFirstUse(true);
    struct Case
    {
        const char* name;
        const char* text;
        bool builds;
    } cases[] = {{"a program that compiles", kProgramShader, true},
                 {"a program that does not", kBrokenProgramShader, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fennic::Pass* pass = Build(c.text);
        ASSERT_NE(nullptr, pass);
        ASSERT_TRUE(pass->IsPassSupported(m_Shader->GetDefaultProperties()));
        const Fennic::Program* program = pass->GetState().GetProgram(kShaderVertex);
        ASSERT_NE(nullptr, program);
        ASSERT_EQ(1, program->GetSubProgramCount());
        const GpuProgram* gpu = program->GetSubProgram(0)->GetGpuProgram();
        ASSERT_NE(nullptr, gpu);
        EXPECT_TRUE(gpu->IsBuildPending());
        Fennic::g_LastParsedShaderName = "Someone/Else";

        Fennic::PropertySheet* sheet = m_Shader->MakeProperties();
        sheet->SetVector(Fennic::FastPropertyName("_Color"), 0.5F, 0.25F, 1.0F, 1.0F);
        for (int draw = 0; draw < 2; ++draw)
        {
            SCOPED_TRACE(draw == 0 ? "first draw" : "second draw");
            LogCapture log;
            const std::vector<uint8_t> centre = Draw(*pass, sheet);
            EXPECT_FALSE(gpu->IsBuildPending());
            EXPECT_EQ(!c.builds, gpu->HasBuildFailed());
            EXPECT_FALSE(LogCapture::Contains("Someone/Else")) << LogCapture::All();
            if (c.builds)
            {
                EXPECT_NEAR(128, centre[0], 1);
                EXPECT_NEAR(64, centre[1], 1);
                EXPECT_NEAR(255, centre[2], 1);
                EXPECT_FALSE(LogCapture::Contains("Creation of shader")) << LogCapture::All();
            }
            else
                EXPECT_EQ(draw == 0 ? 1 : 0, LogCapture::Count("Warning: Creation of shader 'Broken' failed."))
                    << LogCapture::All();
        }
        sheet->Release();
    }
}
} // namespace
