// The OpenGL ES 3.0 device on Mesa, drawing into the system framebuffer the test shell hands in:
// cached render states and redundant-call filtering, the per-draw values, the vertex buffers,
// frame, clear, immediate geometry, read-back and context loss.
#include <gtest/gtest.h>

#include <cstddef> // offsetof
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30DeviceWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{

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

const char* const kColorVertex = "#version 300 es\n"
                                 "in vec4 _glesVertex;\n"
                                 "uniform mat4 glstate_matrix_mvp;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n";
const char* const kColorFragment = "#version 300 es\n"
                                   "precision mediump float;\n"
                                   "out vec4 color;\n"
                                   "void main() { color = vec4(1.0, 0.5, 0.0, 1.0); }\n";
const char* const kMatrixVertex =
    "#version 300 es\n"
    "in vec4 _glesVertex;\n"
    "uniform mat4 _World2Object;\n"
    "uniform mat4 glstate_matrix_texture0;\n"
    "void main() { gl_Position = _World2Object * glstate_matrix_texture0 * _glesVertex; }\n";

class GLES30Device : public GLES30DeviceWorld
{
protected:
    void SetUp() override
    {
        GLES30DeviceWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_Device->SetViewport(0, 0, kSize, kSize);
        const Matrix4x4f identity;
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity.m_Data);
    }
    void TearDown() override
    {
        SetGLCallCounting(false);
        m_Programs.clear();
        GLES30DeviceWorld::TearDown();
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

    // Makes the program current for the following draws, with its per-draw matrices found.
    TestGLSLProgram& UseProgram(const char* vertex, const char* fragment = kColorFragment)
    {
        auto program = std::make_unique<TestGLSLProgram>(vertex, fragment);
        EXPECT_TRUE(program->Linked());
        auto params = std::make_unique<GpuProgramParameters>();
        gGL.UseProgram(program->Name());
        FillParamsBaseGLES(program->Name(), *params, nullptr, false);
        for (const char* name : {"glstate_matrix_mvp", "_World2Object", "glstate_matrix_texture0"})
            params->GetBuiltinParams().CheckMatrixParam(name, program->Location(name), 4, 4, -1);
        params->MakeReady();
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {};
        const unsigned char* buffers[kShaderTypeCount] = {};
        programs[kShaderVertex] = program.get();
        paramList[kShaderVertex] = params.get();
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
        TestGLSLProgram& result = *program;
        m_Programs.push_back(std::move(program));
        m_Params.push_back(std::move(params));
        return result;
    }

    // A triangle of three positions (x, y, z) as a GLES3VBO.
    VBO* MakeTriangle(const float (&positions)[9])
    {
        VBO* vbo = m_Device->CreateVBO();
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = 12;
        std::vector<uint8_t> bytes(sizeof(positions));
        memcpy(bytes.data(), positions, sizeof(positions));
        data.buffer = bytes.data();
        data.bufferSize = static_cast<uint32_t>(bytes.size());
        data.vertexCount = 3;
        vbo->UpdateVertexData(data);
        static const uint16_t kIndices[3] = {0, 1, 2};
        IndexBufferData indices;
        indices.indices = kIndices;
        indices.count = 3;
        vbo->UpdateIndexData(indices);
        return vbo;
    }

    static ChannelAssigns PositionOnly()
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        return channels;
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

    std::vector<std::unique_ptr<TestGLSLProgram>> m_Programs;
    std::vector<std::unique_ptr<GpuProgramParameters>> m_Params;
};

const float kLowerLeft[9] = {-1.0F, -1.0F, 0.0F, 1.0F, -1.0F, 0.0F, -1.0F, 1.0F, 0.0F};

GfxBlendState ZeroBlend()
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
} // namespace

// ---- render states ---------------------------------------------------------------------------

TEST_F(GLES30Device, StateObjectsAreCachedByTheirBytes)
{
    GfxBlendState a = ZeroBlend();
    GfxBlendState b = ZeroBlend();
    EXPECT_EQ(m_Device->CreateBlendState(a), m_Device->CreateBlendState(b));
    // A byte of padding after the last field differs.
    reinterpret_cast<uint8_t*>(&b)[offsetof(GfxBlendState, alphaToMask) + 1] = 0x5A;
    EXPECT_NE(m_Device->CreateBlendState(a), m_Device->CreateBlendState(b));
    GfxDepthState depth;
    memset(&depth, 0, sizeof(depth));
    depth.depthFunc = 4;
    const auto* made = static_cast<const DeviceDepthStateGLES30*>(m_Device->CreateDepthState(depth));
    EXPECT_EQ(static_cast<unsigned>(GL_LEQUAL), made->depthFunc);
}

TEST_F(GLES30Device, InvalidationMakesTheNextScissorCallsReachTheDriverOnce)
{
    m_Device->InvalidateState();
    StartCounting();
    m_Device->SetScissorRect(0, 0, 8, 8);
    m_Device->SetScissorRect(1, 1, 8, 8);
    EXPECT_EQ(1u, GetGLCallCount(kGL_Enable));
    EXPECT_EQ(2u, GetGLCallCount(kGL_Scissor));
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    m_Device->InvalidateState();
    ResetGLCallCounts();
    m_Device->DisableScissor();
    m_Device->DisableScissor();
    EXPECT_EQ(1u, GetGLCallCount(kGL_Disable));
}

TEST_F(GLES30Device, TheSameBlendStateAndReferenceMakeNoCall)
{
    GfxBlendState record = ZeroBlend();
    record.srcBlend = 5;  // SrcAlpha
    record.dstBlend = 10; // OneMinusSrcAlpha
    const DeviceBlendState* state = m_Device->CreateBlendState(record);
    m_Device->SetBlendState(state, 0.5F);
    StartCounting();
    m_Device->SetBlendState(state, 0.5F);
    EXPECT_EQ(0u, TotalCalls());
    // A new reference runs the whole sequence, which finds everything else as it was.
    m_Device->SetBlendState(state, 0.25F);
    EXPECT_EQ(0u, GetGLCallCount(kGL_BlendFuncSeparate));
    EXPECT_FLOAT_EQ(0.25F, m_Device->GetState().alphaRef);
    EXPECT_TRUE(gGL.IsEnabled(GL_BLEND));
}

TEST_F(GLES30Device, OneZeroOneZeroDisablesBlendingWhateverTheEquation)
{
    GfxBlendState blend = ZeroBlend();
    blend.srcBlend = 5;
    blend.dstBlend = 10;
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.0F);
    ASSERT_TRUE(gGL.IsEnabled(GL_BLEND));
    GfxBlendState off = ZeroBlend();
    off.blendOp = 1;      // subtract
    off.blendOpAlpha = 3; // min
    m_Device->SetBlendState(m_Device->CreateBlendState(off), 0.0F);
    EXPECT_FALSE(gGL.IsEnabled(GL_BLEND));
}

TEST_F(GLES30Device, WithoutAColourTargetTheMaskIsAllFalse)
{
    FramebufferObjectManagerGLES30& manager = GetFramebufferObjectManagerGLES30();
    DummyRenderSurfaceGLES30 noColor(GL_RGBA8, kSize, kSize);
    RenderBufferGLES30 depth(GL_DEPTH24_STENCIL8, kSize, kSize, 1, 0);
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = &noColor;
    key.depth = &depth;
    FramebufferObjectGLES30* depthOnly = manager.GetFramebufferObject(key);
    FramebufferObjectGLES30* shell = GetDefaultFramebufferObjectGLES30();
    m_Device->SetDefaultFBO(depthOnly);
    BindFramebufferObjectGLES30(depthOnly);
    m_Device->SetBlendState(m_Device->CreateBlendState(ZeroBlend()), 0.0F);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    gGL.GetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (GLboolean channel : mask)
        EXPECT_EQ(GL_FALSE, channel);
    LogCapture log;
    uint8_t pixel[4];
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 1, 1, pixel));
    EXPECT_TRUE(LogCapture::Contains("Active FBO is not compatible with screenshots")) << LogCapture::All();
    m_Device->SetDefaultFBO(shell);
}

TEST_F(GLES30Device, MaterialAndLights)
{
    const float grey[4] = {0.5F, 0.5F, 0.5F, 0.25F};
    struct Case
    {
        float shininess, stored;
    };
    for (const Case& c : {Case{2.0F, 128.0F}, Case{-1.0F, 0.0F}, Case{0.5F, 64.0F}})
    {
        SCOPED_TRACE(c.shininess);
        m_Device->SetMaterial(grey, grey, grey, grey, c.shininess);
        EXPECT_FLOAT_EQ(c.stored, m_Device->GetState().matShininess);
        EXPECT_FLOAT_EQ(1.0F, m_Device->GetState().matAmbient[3]);
        EXPECT_FLOAT_EQ(0.25F, m_Device->GetState().matDiffuse[3]);
    }
    BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
    const int color0 = BuiltinVectorIndex("kesto_LightColor0");
    const int position0 = BuiltinVectorIndex("kesto_LightPosition0");
    for (int i = 0; i < 4; ++i)
        values.SetVectorParam(color0 + i, Vector4f(1.0F, 1.0F, 1.0F, 1.0F));
    m_Device->DisableLights(9);
    EXPECT_EQ(4, m_Device->GetState().vertexLightCount);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(1.0F, values.GetVectorParam(color0 + i).x) << i;
    m_Device->DisableLights(2);
    EXPECT_EQ(2, m_Device->GetState().vertexLightCount);
    EXPECT_FLOAT_EQ(1.0F, values.GetVectorParam(color0 + 1).x);
    for (int i = 2; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(0.0F, values.GetVectorParam(color0 + i).x) << i;
        EXPECT_FLOAT_EQ(1.0F, values.GetVectorParam(position0 + i).z) << i;
    }
}

TEST_F(GLES30Device, SettingTheViewResetsTheWorld)
{
    Matrix4x4f world;
    world.m_Data[12] = 5.0F;
    m_Device->SetWorldMatrix(world.m_Data);
    Matrix4x4f view;
    view.m_Data[13] = 3.0F;
    m_Device->SetViewMatrix(view.m_Data);
    float out[16];
    m_Device->GetMatrix(out);
    EXPECT_FLOAT_EQ(0.0F, out[12]);
    EXPECT_FLOAT_EQ(3.0F, out[13]);
}

// ---- per-draw values -------------------------------------------------------------------------

TEST_F(GLES30Device, WorldToObjectHonoursTheInverseScale)
{
    TestGLSLProgram& program = UseProgram(kMatrixVertex);
    Matrix4x4f world;
    world.m_Data[0] = 4.0F;
    world.m_Data[5] = 4.0F;
    world.m_Data[10] = 4.0F;
    world.m_Data[12] = 2.0F;
    m_Device->SetWorldMatrix(world.m_Data);
    m_Device->SetInverseScale(0.5F);
    m_Device->SetNormalizationBackface(kNormalizationRescale, false);
    m_Device->BeforeDrawCall(false);
    float uploaded[16] = {};
    gGL.GetUniformfv(program.Name(), program.Location("_World2Object"), uploaded);
    // The inverse of the world with its 3x3 halved: scale 2, translation 2.
    EXPECT_FLOAT_EQ(0.5F, uploaded[0]);
    EXPECT_FLOAT_EQ(0.5F, uploaded[10]);
    EXPECT_FLOAT_EQ(-1.0F, uploaded[12]);
}

TEST_F(GLES30Device, CubeTexGenUploadsAMatrixWithoutTranslation)
{
    TestGLSLProgram& program = UseProgram(kMatrixVertex);
    Matrix4x4f world;
    world.m_Data[0] = world.m_Data[5] = world.m_Data[10] = 2.0F;
    world.m_Data[12] = 7.0F;
    m_Device->SetWorldMatrix(world.m_Data);
    g_DeviceStateGLES->textureCount = 1;
    g_DeviceStateGLES->textures[0].texGen = kTexGenCubeReflect;
    g_DeviceStateGLES->textures[0].matrix.m_Data[12] = 9.0F; // never used for this mode
    m_Device->BeforeDrawCall(false);
    float uploaded[16] = {};
    gGL.GetUniformfv(program.Name(), program.Location("glstate_matrix_texture0"), uploaded);
    EXPECT_FLOAT_EQ(1.0F, uploaded[0]) << "scaled by 1 / length of the world's first column";
    EXPECT_FLOAT_EQ(0.0F, uploaded[12]);
    EXPECT_FLOAT_EQ(0.0F, uploaded[13]);
    EXPECT_FLOAT_EQ(1.0F, uploaded[15]);
}

TEST_F(GLES30Device, AnOverrideLastsOneDraw)
{
    const char* const tintFragment = "#version 300 es\n"
                                     "precision mediump float;\n"
                                     "uniform vec4 _Tint;\n"
                                     "out vec4 color;\n"
                                     "void main() { color = _Tint; }\n";
    TestGLSLProgram& program = UseProgram(kColorVertex, tintFragment);
    float values[4] = {0.25F, 0.5F, 0.75F, 1.0F};
    MaterialPropertyBlock::Property property{Fennic::FastPropertyName("_Tint").index, 1, 4, 0, 1, 0};
    MaterialPropertyBlock block(&property, 1, values, 4);
    m_Device->SetMaterialProperties(block);
    ASSERT_EQ(1u, m_Device->GetMaterialPropertyOverrides().size());
    m_Device->BeforeDrawCall(false);
    float uploaded[4] = {};
    gGL.GetUniformfv(program.Name(), program.Location("_Tint"), uploaded);
    EXPECT_FLOAT_EQ(0.5F, uploaded[1]);
    EXPECT_FLOAT_EQ(0.75F, uploaded[2]);
    EXPECT_TRUE(m_Device->GetMaterialPropertyOverrides().empty());
    EXPECT_TRUE(m_Device->GetMaterialPropertyValues().empty());
}

TEST_F(GLES30Device, FixedFunctionDrawsShareProgramsAndShaders)
{
    // No GLSL program: the draws use generated programs in the current colour.
    VBO* vbo = MakeTriangle(kLowerLeft);
    const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    m_Device->SetColor(green);
    DrawTriangleFrame(*vbo);
    DrawTriangleFrame(*vbo);
    const FixedFunctionProgramsGLES& programs = m_Device->GetFixedFunctionPrograms();
    EXPECT_EQ(1u, programs.GetProgramCount());
    const std::vector<uint8_t> pixels = Capture();
    EXPECT_EQ(255, Pixel(pixels, 4, 4)[1]);
    EXPECT_EQ(0, Pixel(pixels, 4, 4)[2]);
    EXPECT_EQ(255, Pixel(pixels, 28, 28)[2]);
    // An alpha test changes only the fragment shader.
    GfxBlendState alphaTested = ZeroBlend();
    alphaTested.alphaTest = 5; // greater
    m_Device->SetBlendState(m_Device->CreateBlendState(alphaTested), 0.5F);
    DrawTriangleFrame(*vbo);
    EXPECT_EQ(2u, programs.GetProgramCount());
    EXPECT_EQ(1u, programs.GetVertexShaderCount());
    EXPECT_EQ(2u, programs.GetFragmentShaderCount());
    m_Device->DeleteVBO(vbo);
}

// ---- vertex buffers --------------------------------------------------------------------------

TEST_F(GLES30Device, TenQuadsDrawSixtyIndices)
{
    UseProgram(kColorVertex);
    VBO* vbo = m_Device->CreateVBO();
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = 12;
    std::vector<float> positions(40 * 3, 0.0F);
    data.buffer = reinterpret_cast<uint8_t*>(positions.data());
    data.bufferSize = static_cast<uint32_t>(positions.size() * sizeof(float));
    data.vertexCount = 40;
    vbo->UpdateVertexData(data);
    std::vector<uint16_t> quads(40);
    for (size_t i = 0; i < quads.size(); ++i)
        quads[i] = static_cast<uint16_t>(i);
    IndexBufferData indices;
    indices.indices = quads.data();
    indices.count = 40;
    vbo->UpdateIndexData(indices);
    m_Device->ResetFrameStats();
    vbo->DrawVBO(PositionOnly(), 0, 40, kPrimitiveQuads, 0, 40);
    const GfxDeviceStats::DrawStats& stats = m_Device->GetFrameStats().GetDrawStats();
    EXPECT_EQ(1, stats.calls);
    EXPECT_EQ(20, stats.triangles);
    m_Device->DeleteVBO(vbo);
}

TEST_F(GLES30Device, MappingAStreamDrawnFromMovesItToAnotherSlot)
{
    gGraphicsCaps.gles.allowMapBufferForStreams = true;
    for (int i = 0; i < 3; ++i)
        GetBufferManagerGLES30()->AdvanceFrame();
    auto* vbo = static_cast<GLES3VBO*>(MakeTriangle(kLowerLeft));
    VertexStreamData stream;
    ASSERT_TRUE(vbo->MapVertexStream(stream, 0));
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(0, vbo->GetCurrentSlot(0)) << "a fresh buffer is written in place";
    UseProgram(kColorVertex);
    vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
    ASSERT_TRUE(vbo->MapVertexStream(stream, 0));
    EXPECT_EQ(3, stream.vertexCount);
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(1, vbo->GetCurrentSlot(0));
    m_Device->DeleteVBO(vbo);
}

TEST_F(GLES30Device, ChunksDrawByTheirMode)
{
    UseProgram(kColorVertex);
    struct Case
    {
        const char* name;
        DynamicVBO::RenderMode mode;
        uint32_t vertices, indices;
        int primitives;
        bool inBuffer;
    };
    const Case cases[] = {
        {"16 vertices of 12 bytes from client memory", DynamicVBO::kChunkTriangles, 16, 6, 2, false},
        {"8 vertices as quads", DynamicVBO::kChunkQuadsNoIndices, 8, 0, 4, false},
        {"a strip", DynamicVBO::kChunkStripNoIndices, 5, 0, 3, false},
        {"100 vertices in a buffer", DynamicVBO::kChunkTriangles, 100, 30, 10, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& dynamic = static_cast<DynamicGLES3VBO&>(m_Device->GetDynamicVBO());
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, c.vertices, c.indices, c.mode, &vertices, &indices));
        memset(vertices, 0, c.vertices * 12);
        if (c.indices != 0)
            memset(indices, 0, c.indices * 2);
        dynamic.ReleaseChunk(c.vertices, c.indices);
        EXPECT_EQ(c.inBuffer, dynamic.GetChunkVertexBuffer() != nullptr);
        m_Device->ResetFrameStats();
        dynamic.DrawChunk(PositionOnly());
        const GfxDeviceStats::DrawStats& stats = m_Device->GetFrameStats().GetDrawStats();
        EXPECT_EQ(1, stats.calls);
        EXPECT_EQ(c.primitives, stats.triangles);
        EXPECT_EQ(static_cast<int>(c.vertices), stats.vertices);
    }
}

// ---- frame, clear and immediate geometry -----------------------------------------------------

TEST_F(GLES30Device, ImmediateGeometry)
{
    UseProgram(kColorVertex);
    StartCounting();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateEnd();
    EXPECT_EQ(0u, TotalCalls()) << "nothing to draw";

    m_Device->ResetFrameStats();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < 3000; ++i)
        m_Device->ImmediateVertex(0.0F, 0.0F, 0.0F);
    m_Device->ImmediateEnd();
    EXPECT_EQ(2, m_Device->GetFrameStats().GetDrawStats().calls);
    EXPECT_EQ(1000, m_Device->GetFrameStats().GetDrawStats().triangles);

    m_Device->ResetFrameStats();
    m_Device->ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 6; ++i)
        m_Device->ImmediateVertex(0.0F, 0.0F, 0.0F);
    m_Device->ImmediateEnd();
    EXPECT_EQ(1, m_Device->GetFrameStats().GetDrawStats().calls);
    EXPECT_EQ(3, m_Device->GetFrameStats().GetDrawStats().triangles);

    m_Device->ImmediateColor(1.5F, 0.5F, -1.0F, 1.0F);
    const uint32_t color = m_Device->GetState().immediate.current.color;
    EXPECT_EQ(255u, color & 0xFF);
    EXPECT_EQ(127u, (color >> 8) & 0xFF);
    EXPECT_EQ(0u, (color >> 16) & 0xFF);
    EXPECT_EQ(255u, color >> 24);

    LogCapture log;
    m_Device->ImmediateTexCoord(8, 0.0F, 0.0F, 0.0F);
    EXPECT_TRUE(LogCapture::Contains("Invalid unit for texcoord"));
}

TEST_F(GLES30Device, ClearingTouchesOnlyWhatItClears)
{
    GfxBlendState record = ZeroBlend();
    record.renderTargetWriteMask = 8; // red only
    const DeviceBlendState* blend = m_Device->CreateBlendState(record);
    m_Device->SetBlendState(blend, 0.0F);
    GfxStencilState stencilRecord;
    memset(&stencilRecord, 0, sizeof(stencilRecord));
    stencilRecord.stencilEnable = true;
    stencilRecord.readMask = stencilRecord.writeMask = 255;
    stencilRecord.stencilFuncFront = stencilRecord.stencilFuncBack = 8;
    const DeviceStencilState* stencil = m_Device->CreateStencilState(stencilRecord);
    m_Device->SetStencilState(stencil, 1);

    m_Device->Clear(2, nullptr, 1.0F, 0);
    EXPECT_EQ(8, m_Device->GetState().colorWriteMask) << "a depth clear leaves the colour mask";
    EXPECT_EQ(blend, m_Device->GetState().currentBlend);

    m_Device->Clear(4, nullptr, 1.0F, 0);
    EXPECT_FALSE(gGL.IsEnabled(GL_STENCIL_TEST));
    StartCounting();
    m_Device->SetStencilState(stencil, 1);
    EXPECT_EQ(1u, GetGLCallCount(kGL_Enable)) << "the same state is applied again after a stencil clear";
    EXPECT_TRUE(gGL.IsEnabled(GL_STENCIL_TEST));
}

TEST_F(GLES30Device, TheFrameStartsOnTheShellsFramebufferCleared)
{
    const float red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
    m_Device->Clear(1, red, 1.0F, 0);
    m_Device->SetScissorRect(0, 0, 4, 4);
    m_Device->BeginFrame();
    const std::vector<uint8_t> pixels = Capture();
    // Cleared to black everywhere, whatever the scissor.
    EXPECT_EQ(0, Pixel(pixels, 20, 20)[0]);
    EXPECT_EQ(255, Pixel(pixels, 20, 20)[3]);
    EXPECT_TRUE(gGL.IsEnabled(GL_SCISSOR_TEST)) << "the scissor comes back";
    m_Device->EndFrame();
    EXPECT_TRUE(m_Device->IsValidState());
}

// ---- acceptance ------------------------------------------------------------------------------

TEST_F(GLES30Device, ATriangleReadsBackWithItsStatistics)
{
    UseProgram(kColorVertex);
    VBO* vbo = MakeTriangle(kLowerLeft);
    DrawTriangleFrame(*vbo);
    const GfxDeviceStats::DrawStats& stats = m_Device->GetFrameStats().GetDrawStats();
    EXPECT_EQ(1, stats.calls);
    EXPECT_EQ(1, stats.triangles);
    EXPECT_EQ(3, stats.vertices);
    const std::vector<uint8_t> pixels = Capture();
    const uint8_t* inside = Pixel(pixels, 4, 4);
    EXPECT_EQ(255, inside[0]);
    EXPECT_NEAR(128, inside[1], 1);
    EXPECT_EQ(0, inside[2]);
    const uint8_t* outside = Pixel(pixels, 28, 28);
    EXPECT_EQ(0, outside[0]);
    EXPECT_EQ(255, outside[2]);
    // The shell presented the same frame (rows from the top).
    const CAEAGLLayer::Frame& frame = m_Shell->LastFrame();
    ASSERT_EQ(kSize, frame.width);
    EXPECT_EQ(255, frame.pixel(4, kSize - 1 - 4)[0]);
    EXPECT_EQ(255, frame.pixel(28, 3)[2]);
    m_Device->DeleteVBO(vbo);
}

TEST_F(GLES30Device, SteadyFramesMakeNoGLObjects)
{
    UseProgram(kColorVertex);
    VBO* vbo = MakeTriangle(kLowerLeft);
    auto& dynamic = m_Device->GetDynamicVBO();
    auto frame = [&] {
        DrawTriangleFrame(*vbo);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (dynamic.GetChunk(1u << kShaderChannelVertex, 200, 300, DynamicVBO::kChunkTriangles, &vertices, &indices))
        {
            memset(vertices, 0, 200 * 12);
            memset(indices, 0, 300 * 2);
            dynamic.ReleaseChunk(200, 300);
            dynamic.DrawChunk(PositionOnly());
        }
        m_Device->ImmediateBegin(kPrimitiveQuads);
        for (int i = 0; i < 8; ++i)
            m_Device->ImmediateVertex(0.0F, 0.0F, 0.0F);
        m_Device->ImmediateEnd();
    };
    for (int i = 0; i < 3; ++i)
        frame();
    StartCounting();
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_EQ(0u, GetGLCallCount(kGL_GenBuffers));
    EXPECT_EQ(0u, GetGLCallCount(kGL_GenFramebuffers));
    EXPECT_EQ(0u, GetGLCallCount(kGL_GenRenderbuffers));
    EXPECT_EQ(0u, GetGLCallCount(kGL_GenTextures));
    EXPECT_EQ(0u, GetGLCallCount(kGL_CreateProgram));
    EXPECT_EQ(0u, GetGLCallCount(kGL_CreateShader));
    m_Device->DeleteVBO(vbo);
}

TEST_F(GLES30Device, SteadySettersAndDrawPreparationAllocateNothing)
{
    TestGLSLProgram& program = UseProgram(kMatrixVertex);
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const unsigned char* buffers[kShaderTypeCount] = {};
    programs[kShaderVertex] = &program;
    params[kShaderVertex] = m_Params.back().get();
    GfxBlendState blendRecord = ZeroBlend();
    blendRecord.srcBlend = 5;
    blendRecord.dstBlend = 10;
    GfxDepthState depthRecord;
    memset(&depthRecord, 0, sizeof(depthRecord));
    depthRecord.depthWrite = true;
    depthRecord.depthFunc = 4;
    GfxRasterState rasterRecord;
    memset(&rasterRecord, 0, sizeof(rasterRecord));
    rasterRecord.cullMode = 2;
    const float grey[4] = {0.5F, 0.5F, 0.5F, 1.0F};
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.end = 10.0F;
    const Matrix4x4f identity;
    auto draw = [&](int i) {
        m_Device->SetShadersThreadable(nullptr, programs, params, buffers);
        m_Device->SetBlendState(m_Device->CreateBlendState(blendRecord), static_cast<float>(i % 2));
        m_Device->SetDepthState(m_Device->CreateDepthState(depthRecord));
        m_Device->SetRasterState(m_Device->CreateRasterState(rasterRecord));
        m_Device->SetWorldMatrix(identity.m_Data);
        m_Device->SetViewMatrix(identity.m_Data);
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewport(0, 0, kSize, kSize);
        m_Device->SetScissorRect(0, 0, kSize / 2, kSize);
        m_Device->SetMaterial(grey, grey, grey, grey, 0.5F);
        m_Device->SetColor(grey);
        m_Device->SetFFLighting(true, false, kColorMatDisabled);
        m_Device->EnableFog(fog);
        m_Device->BeforeDrawCall(false);
        m_Device->DisableScissor();
    };
    for (int i = 0; i < 3; ++i)
        draw(i);
    const uint64_t before = GetMemoryManager().GetAllocationCallCount();
    for (int i = 0; i < 100; ++i)
        draw(i);
    EXPECT_EQ(0u, GetMemoryManager().GetAllocationCallCount() - before);
}

TEST_F(GLES30Device, AfterALostContextTheNextFrameIsTheSame)
{
    UseProgram(kColorVertex);
    VBO* vbo = MakeTriangle(kLowerLeft);
    DrawTriangleFrame(*vbo);
    const std::vector<uint8_t> before = Capture();
    m_Programs.clear();
    ASSERT_TRUE(m_Shell->LoseContext());
    EXPECT_FALSE(m_Device->IsValidState());
    ASSERT_TRUE(m_Device->HandleInvalidState());
    EXPECT_TRUE(m_Device->IsValidState());
    // Programs come back with their shaders; the buffer came back by itself.
    UseProgram(kColorVertex);
    DrawTriangleFrame(*vbo);
    EXPECT_EQ(before, Capture());
    m_Device->DeleteVBO(vbo);
}
