#pragma once
// Shared by the tests that build run-time shaders: a fixture with a fresh library and keyword
// registry, the recording device (OpenGL ES 3.0) installed, the capability record restored after
// each test, and GPU programs made by a stand-in maker: a text containing "unsupported" gives a
// program the device reports it cannot run, one containing "combined" a program of the combined
// (GLSL) kind. Built through the parse entry, the runtime shader of a text comes with its errors.
#include <memory>
#include <string>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "tests/External/fennic/ShaderParserTestSupport.h"
#include "tests/Support/ConsoleCapture.h"
#include "tests/Support/LogCapture.h"

class TestGpuProgram : public GpuProgram
{
public:
    TestGpuProgram(const std::string& source, bool supported, bool combined) : text(source)
    {
        m_NotSupported = !supported;
        if (combined)
            m_ImplType = kCombinedImplType;
    }
    void ApplyGpuProgram(const GpuProgramParameters&, const unsigned char*) override {}

    static const int kCombinedImplType = 6;
    std::string text;
};

inline GpuProgram* MakeTestGpuProgram(const std::string& source, CreateGpuProgramOutput&)
{
    return new TestGpuProgram(source, source.find("unsupported") == std::string::npos,
                              source.find("combined") != std::string::npos);
}

class RuntimeShaderTest : public ShaderParserTest
{
protected:
    void SetUp() override
    {
        ShaderParserTest::SetUp();
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.hasRenderToTexture = true;
        SetGfxDevice(&device);
        m_SavedFactory = GetGpuProgramFactory(kGpuProgramFactoryGLSL);
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &MakeTestGpuProgram);
        Fennic::SetShaderServices(Fennic::ShaderServices());
        Fennic::ResetGrabPassStateForTests();
        g_ShaderKeywords.Reset();
    }
    void TearDown() override
    {
        Fennic::ResetGrabPassStateForTests();
        Fennic::SetShaderServices(Fennic::ShaderServices());
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, m_SavedFactory);
        SetGfxDevice(nullptr);
        gGraphicsCaps = m_SavedCaps;
        g_ShaderKeywords.Reset();
        ShaderParserTest::TearDown();
    }

    struct Built
    {
        std::unique_ptr<Fennic::IntShader> shader;
        std::unique_ptr<Fennic::ParserShader> parsed;
        ShaderErrors errors;
    };
    // The runtime shader of the text (none when it has none), post-loaded when there is one.
    void Build(const std::string& text, Built& out, Shader* owner = nullptr)
    {
        Fennic::ShaderPtrVector dependencies;
        Fennic::ParserShader* tree = nullptr;
        out.shader.reset(Fennic::ParseShader(text.data(), text.size(), dependencies, false, &tree, out.errors,
                                             device.GetRenderer(), owner));
        out.parsed.reset(tree);
        if (out.shader != nullptr)
            out.shader->PostLoad();
    }

    RecordingGfxDevice device{kGfxRendererOpenGLES30};

private:
    GraphicsCaps m_SavedCaps;
    GpuProgramFactory m_SavedFactory = nullptr;
};
