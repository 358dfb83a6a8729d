#pragma once
// A fixture for tests of an OpenGL ES device drawing on Mesa into the system framebuffer the test
// shell hands in. The program is built for one device: GLES_TEST_API is 2 (the program runs with
// MESA_GLES_VERSION_OVERRIDE set to 2.0) or 3. Programs are GLSL ES 1.00 text, which both context
// versions compile.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"

#if GLES_TEST_API == 2
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
using TestDeviceGLES = GfxDeviceGLES20;
#elif GLES_TEST_API == 3
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
using TestDeviceGLES = GfxDeviceGLES30;
#else
#error "GLES_TEST_API must be 2 or 3"
#endif

namespace glestest
{
const int kSize = 32;

// A GLSL program made straight from source, standing for the engine's program objects: applying
// it makes it current.
class TestGLSLProgram : public GpuProgram
{
public:
    TestGLSLProgram(const char* vertex, const char* fragment)
    {
        m_ImplType = 6;
        m_Program = gGL.CreateProgram();
        const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
        gGL.AttachShader(m_Program, vs);
        gGL.AttachShader(m_Program, fs);
        gGL.BindAttribLocation(m_Program, 0, "_glesVertex");
        gGL.BindAttribLocation(m_Program, 1, "_glesColor");
        gGL.LinkProgram(m_Program);
        gGL.DeleteShader(vs);
        gGL.DeleteShader(fs);
    }
    ~TestGLSLProgram() override { gGL.DeleteProgram(m_Program); }
    void ApplyGpuProgram(const GpuProgramParameters&, const unsigned char*) override
    {
        gles::UseGLSLProgram(*g_DeviceStateGLES, m_Program);
    }
    GLint Location(const char* name) const { return gGL.GetUniformLocation(m_Program, name); }
    GLuint Name() const { return m_Program; }
    bool Linked() const
    {
        GLint linked = 0;
        gGL.GetProgramiv(m_Program, GL_LINK_STATUS, &linked);
        return linked != 0;
    }

private:
    static GLuint Compile(GLenum type, const char* source)
    {
        const GLuint shader = gGL.CreateShader(type);
        gGL.ShaderSource(shader, 1, &source, nullptr);
        gGL.CompileShader(shader);
        return shader;
    }
    GLuint m_Program = 0;
};

inline const char* const kColorVertex = "attribute vec4 _glesVertex;\n"
                                        "uniform mat4 glstate_matrix_mvp;\n"
                                        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n";
inline const char* const kColorFragment = "precision mediump float;\n"
                                          "void main() { gl_FragColor = vec4(1.0, 0.5, 0.0, 1.0); }\n";
inline const char* const kMatrixVertex =
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 _World2Object;\n"
    "uniform mat4 glstate_matrix_texture0;\n"
    "void main() { gl_Position = _World2Object * glstate_matrix_texture0 * _glesVertex; }\n";

// The triangle over the lower-left half of the framebuffer.
inline const float kLowerLeft[9] = {-1.0F, -1.0F, 0.0F, 1.0F, -1.0F, 0.0F, -1.0F, 1.0F, 0.0F};

// A blend record with blending off (One, Zero, One, Zero) and the full mask, in zeroed memory.
inline GfxBlendState ZeroBlend()
{
    GfxBlendState state;
    memset(&state, 0, sizeof(state));
    state.srcBlend = 1; // One
    state.dstBlend = 0; // Zero
    state.srcBlendAlpha = 1;
    state.dstBlendAlpha = 0;
    state.renderTargetWriteMask = 15;
    return state;
}

inline GLESTestBackBuffer* s_Shell = nullptr;
inline void PresentThroughShell()
{
    if (s_Shell != nullptr)
        s_Shell->Present();
}

inline GfxDevice* MakeTestDevice()
{
#if GLES_TEST_API == 2
    return CreateGLES20GfxDevice(&PresentThroughShell, &GraphicsCaps::InitGLES20);
#else
    return CreateGLES30GfxDevice(&PresentThroughShell, &GraphicsCaps::InitGLES30);
#endif
}

inline TestDeviceGLES* PublishedTestDevice()
{
#if GLES_TEST_API == 2
    return GetGfxDeviceGLES20();
#else
    return GetGfxDeviceGLES30();
#endif
}

const GfxDeviceRenderer kTestRenderer = GLES_TEST_API == 2 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES30;
} // namespace glestest

// The device on Mesa the way the player makes it: the shell's context and framebuffer
// (GLESTestBackBuffer), the device from the set-up's factory with the device's capabilities, the
// context hooks of the shell, and everything undone after each test.
class GLESDeviceWorld : public ::testing::Test
{
protected:
    static constexpr int kSize = glestest::kSize;

    void SetUp() override
    {
        using namespace glestest;
        m_Shell = std::make_unique<GLESTestBackBuffer>();
        ASSERT_TRUE(m_Shell->CreateContext(GLES_TEST_API)) << "no OpenGL ES context from EGL";
        s_Shell = m_Shell.get();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        RegisterGfxDeviceFactory(kTestRenderer, &MakeTestDevice);
        SetContextGLESHooks({&GLESTestBackBuffer::IsValid, &GLESTestBackBuffer::HandleInvalidState});
        MakeDevice();
    }
    void TearDown() override
    {
        SetGLCallCounting(false);
        CleanupGfxDevice();
        RegisterGfxDeviceFactory(glestest::kTestRenderer, nullptr);
        SetContextGLESHooks({});
        if (m_Shell)
            m_Shell->Destroy();
        glestest::s_Shell = nullptr;
        gGraphicsCaps = GraphicsCaps();
    }
    // The device through graphics set-up, then the shell's surfaces handed in.
    void MakeDevice()
    {
        ASSERT_TRUE(InitializeGfxDevice(GLES_TEST_API));
        m_Device = glestest::PublishedTestDevice();
        ASSERT_NE(nullptr, m_Device);
        ASSERT_TRUE(m_Shell->CreateSurfaces(kSize, kSize));
    }

    std::unique_ptr<GLESTestBackBuffer> m_Shell;
    TestDeviceGLES* m_Device = nullptr;
};

// The world drawing with identity matrices and a full-size viewport, with helpers for programs,
// meshes and read-back.
class GLESDeviceFixture : public GLESDeviceWorld
{
protected:
    void SetUp() override
    {
        GLESDeviceWorld::SetUp();
        if (HasFatalFailure())
            return;
        UseFullView();
    }
    void TearDown() override
    {
        m_Programs.clear();
        GLESDeviceWorld::TearDown();
    }
    void UseFullView()
    {
        m_Device->SetViewport(0, 0, kSize, kSize);
        const Matrix4x4f identity;
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity.m_Data);
    }

    void StartCounting()
    {
        SetGLCallCounting(true);
        ResetGLCallCounts();
    }
    static uint64_t TotalCalls()
    {
        uint64_t total = 0;
        for (int i = 0; i < kGLFunctionCount; ++i)
            total += GetGLCallCount(static_cast<GLFunctionIndex>(i));
        return total;
    }

    // Makes the program current for the following draws, with its per-draw matrices found (and
    // its samplers given units, one each, when asked).
    glestest::TestGLSLProgram& UseProgram(const char* vertex, const char* fragment = glestest::kColorFragment,
                                          bool assignSamplers = false)
    {
        auto program = std::make_unique<glestest::TestGLSLProgram>(vertex, fragment);
        EXPECT_TRUE(program->Linked());
        auto params = std::make_unique<GpuProgramParameters>();
        gGL.UseProgram(program->Name());
        FillParamsBaseGLES(program->Name(), *params, nullptr, assignSamplers);
        for (const char* name : {"glstate_matrix_mvp", "_World2Object", "glstate_matrix_texture0"})
            params->GetBuiltinParams().CheckMatrixParam(name, program->Location(name), 4, 4, -1);
        params->MakeReady();
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {};
        const unsigned char* buffers[kShaderTypeCount] = {};
        programs[kShaderVertex] = program.get();
        paramList[kShaderVertex] = params.get();
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
        glestest::TestGLSLProgram& result = *program;
        m_Programs.push_back(std::move(program));
        m_Params.push_back(std::move(params));
        return result;
    }
    // Back to generated fixed-function programs.
    void UseFixedFunction()
    {
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {};
        const unsigned char* buffers[kShaderTypeCount] = {};
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    }

    // Positions (x, y, z) as a vertex buffer of the device, drawn as a list of count indices.
    VBO* MakeMesh(const float* positions, int vertexCount)
    {
        VBO* vbo = m_Device->CreateVBO();
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = 12;
        m_VertexBytes.resize(static_cast<size_t>(vertexCount) * 12);
        memcpy(m_VertexBytes.data(), positions, m_VertexBytes.size());
        data.buffer = m_VertexBytes.data();
        data.bufferSize = static_cast<uint32_t>(m_VertexBytes.size());
        data.vertexCount = static_cast<uint32_t>(vertexCount);
        vbo->UpdateVertexData(data);
        // A buffer may draw from the indices it was given: they live as long as the test.
        std::vector<uint16_t>& list = m_IndexLists.emplace_back(static_cast<size_t>(vertexCount));
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = static_cast<uint16_t>(i);
        IndexBufferData indices;
        indices.indices = list.data();
        indices.count = static_cast<uint32_t>(vertexCount);
        vbo->UpdateIndexData(indices);
        return vbo;
    }
    VBO* MakeTriangle(const float (&positions)[9]) { return MakeMesh(positions, 3); }

    static ChannelAssigns PositionOnly()
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        return channels;
    }

    // A draw from the device's dynamic buffer: its mode, its sizes, and the primitives it makes.
    struct ChunkCase
    {
        const char* name;
        DynamicVBO::RenderMode mode;
        uint32_t vertices, indices;
        int primitives;
    };
    // Writes the case's chunk (zeroed 12-byte positions, zero indices) and releases it; false when
    // the buffer gives no chunk.
    static bool WriteZeroChunk(DynamicVBO& dynamic, const ChunkCase& c)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!dynamic.GetChunk(1u << kShaderChannelVertex, c.vertices, c.indices, c.mode, &vertices, &indices))
            return false;
        memset(vertices, 0, c.vertices * 12);
        if (c.indices != 0)
            memset(indices, 0, c.indices * 2);
        dynamic.ReleaseChunk(c.vertices, c.indices);
        return true;
    }
    // Draws the written chunk with fresh frame statistics: one call of the case's primitives and
    // vertices.
    void ExpectChunkDraw(DynamicVBO& dynamic, const ChunkCase& c)
    {
        m_Device->ResetFrameStats();
        dynamic.DrawChunk(PositionOnly());
        const GfxDeviceStats::DrawStats& stats = m_Device->GetFrameStats().GetDrawStats();
        EXPECT_EQ(1, stats.calls);
        EXPECT_EQ(c.primitives, stats.triangles);
        EXPECT_EQ(static_cast<int>(c.vertices), stats.vertices);
    }

    std::vector<uint8_t> Capture()
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, kSize, kSize, pixels.data()));
        return pixels;
    }
    static const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y)
    {
        return &pixels[(static_cast<size_t>(y) * kSize + x) * 4];
    }

    // One frame: clear to blue, the triangle over the lower-left half, presented.
    void DrawTriangleFrame(VBO& vbo)
    {
        m_Device->BeginFrame();
        m_Device->ResetFrameStats();
        const float blue[4] = {0.0F, 0.0F, 1.0F, 1.0F};
        m_Device->Clear(7, blue, 1.0F, 0);
        vbo.DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
        m_Device->EndFrame();
        m_Device->PresentFrame();
    }

    std::vector<std::unique_ptr<glestest::TestGLSLProgram>> m_Programs;
    std::vector<std::unique_ptr<GpuProgramParameters>> m_Params;
    std::vector<uint8_t> m_VertexBytes;
    std::vector<std::vector<uint16_t>> m_IndexLists;
};
