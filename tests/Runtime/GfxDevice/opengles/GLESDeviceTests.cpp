// The OpenGL ES device on Mesa, drawing into the system framebuffer the test shell hands in, built
// once for each device (GLES_TEST_API): cached render states and redundant-call filtering, the
// per-draw values, fixed-function programs, vertex buffers, clear, immediate geometry, read-back,
// steady frames, context loss and the context's hand-over between threads.
#include <gtest/gtest.h>

#include <algorithm> // std::clamp
#include <array>
#include <cmath>   // std::lround
#include <cstddef> // offsetof
#include <cstdio>  // std::remove
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h" // CreateTextureIDFromCounter
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/LogCapture.h"

using namespace glestest;
using GLESDevice = GLESDeviceFixture;

// ---- render states ---------------------------------------------------------------------------

TEST_F(GLESDevice, StateObjectsAreCachedByTheirBytes)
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
    const auto* made = static_cast<const DeviceDepthStateGLES*>(m_Device->CreateDepthState(depth));
    EXPECT_EQ(static_cast<unsigned>(GL_LEQUAL), made->depthFunc);
    // Function 0 (test off) reaches OpenGL only through an enabled stencil test.
    GfxStencilState stencil;
    memset(&stencil, 0, sizeof(stencil));
    const auto* off = static_cast<const DeviceStencilStateGLES*>(m_Device->CreateStencilState(stencil));
    EXPECT_EQ(static_cast<unsigned>(GLES_TEST_API == 2 ? GL_ALWAYS : GL_NEVER), off->stencilFuncFront);
}

TEST_F(GLESDevice, InvalidationMakesTheNextScissorCallsReachTheDriverOnce)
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

TEST_F(GLESDevice, TheSameBlendStateAndReferenceMakeNoCall)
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

TEST_F(GLESDevice, OneZeroOneZeroDisablesBlendingWhateverTheEquation)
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

TEST_F(GLESDevice, MaterialAndLights)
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

TEST_F(GLESDevice, SettingTheViewResetsTheWorld)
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

TEST_F(GLESDevice, WorldToObjectHonoursTheInverseScale)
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

TEST_F(GLESDevice, EachDrawUploadsTheWorldAndViewSetLastWhetherOrNotTheyChanged)
{
    // A world matrix set again with the same values keeps the world-view product worked out before;
    // every other change must reach the next draw's model-view-projection matrix.
    TestGLSLProgram& program = UseProgram(kColorVertex);
    auto translation = [](float x, float y) {
        Matrix4x4f m;
        m.m_Data[12] = x;
        m.m_Data[13] = y;
        return m;
    };
    struct Step
    {
        const char* name;
        bool setView;
        Matrix4x4f matrix; // the world, or the view when setView
        float x, y;        // the uploaded matrix's translation
    } steps[] = {
        {"a world", false, translation(2, 0), 2, 0},
        {"the same world again", false, translation(2, 0), 2, 0},
        {"another world", false, translation(0, 3), 0, 3},
        {"a view: the world is reset", true, translation(1, 0), 1, 0},
        {"the reset world set again", false, Matrix4x4f::identity, 1, 0},
        {"a world under that view", false, translation(0, 3), 1, 3},
        {"another view, the world set again", true, translation(5, 0), 5, 0},
        {"the earlier world under the new view", false, translation(0, 3), 5, 3},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.setView)
            m_Device->SetViewMatrix(step.matrix.m_Data);
        else
            m_Device->SetWorldMatrix(step.matrix.m_Data);
        m_Device->BeforeDrawCall(false);
        float uploaded[16] = {};
        gGL.GetUniformfv(program.Name(), program.Location("glstate_matrix_mvp"), uploaded);
        EXPECT_FLOAT_EQ(step.x, uploaded[12]);
        EXPECT_FLOAT_EQ(step.y, uploaded[13]);
    }
}

TEST_F(GLESDevice, CubeTexGenUploadsAMatrixWithoutTranslation)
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

TEST_F(GLESDevice, AnOverrideLastsOneDraw)
{
    const char* const tintFragment = "precision mediump float;\n"
                                     "uniform vec4 _Tint;\n"
                                     "void main() { gl_FragColor = _Tint; }\n";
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

// A texture in a property block (a sprite's picture) replaces what the pass bound to the program's
// sampler of that name, for one draw.
TEST_F(GLESDevice, ATextureOverrideBindsToItsSampler)
{
    const char* const texturedFragment = "precision mediump float;\n"
                                         "uniform sampler2D _Other;\n"
                                         "uniform sampler2D _MainTex;\n"
                                         "void main() { gl_FragColor = texture2D(_MainTex, vec2(0.5)) + "
                                         "texture2D(_Other, vec2(0.5)); }\n";
    glestest::TestGLSLProgram& program = UseProgram(kColorVertex, texturedFragment, true);
    GLint mainUnit = -1, otherUnit = -1;
    gGL.GetUniformiv(program.Name(), program.Location("_MainTex"), &mainUnit);
    gGL.GetUniformiv(program.Name(), program.Location("_Other"), &otherUnit);
    ASSERT_NE(mainUnit, otherUnit);
    const TextureID picture = CreateTextureIDFromCounter();
    const TextureID bySheet = CreateTextureIDFromCounter();
    RenderSurfaceHandle surfaces[2];
    for (int i = 0; i < 2; ++i)
    {
        surfaces[i] = m_Device->CreateRenderColorSurface(i == 0 ? picture : bySheet, kSize, kSize, 1, 0, kTexDim2D,
                                                         kRTFormatARGB32, 0);
        ASSERT_NE(nullptr, surfaces[i].object);
    }
    // What the pass bound from the material.
    for (GLint unit : {mainUnit, otherUnit})
        m_Device->SetTexture(kShaderFragment, unit, unit, bySheet, kTexDim2D, 0.0F);
    MaterialPropertyBlock block;
    block.AddPropertyTexture(Fennic::FastPropertyName("_MainTex"), kTexDim2D, picture);
    block.AddPropertyTexture(Fennic::FastPropertyName("_Missing"), kTexDim2D, picture);
    m_Device->SetMaterialProperties(block);
    m_Device->BeforeDrawCall(false);
    auto boundOn = [](GLint unit) {
        GLint bound = 0;
        gGL.ActiveTexture(GL_TEXTURE0 + GLenum(unit));
        gGL.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    };
    EXPECT_EQ(GLint(TextureNameOfGLES(picture)), boundOn(mainUnit));
    EXPECT_EQ(GLint(TextureNameOfGLES(bySheet)), boundOn(otherUnit)) << "only the overridden sampler changes";
    for (RenderSurfaceHandle& surface : surfaces)
        m_Device->DestroyRenderSurface(surface);
    EXPECT_TRUE(m_Device->GetMaterialPropertyOverrides().empty());
}

TEST_F(GLESDevice, FixedFunctionDrawsShareProgramsAndShaders)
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

TEST_F(GLESDevice, TenQuadsDrawSixtyIndices)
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

// ---- frame, clear and immediate geometry -----------------------------------------------------

TEST_F(GLESDevice, ImmediateGeometry)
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

TEST_F(GLESDevice, ClearingTouchesOnlyWhatItClears)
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

// The shell's present binds its own framebuffer: a render target that was current before the
// present and is made the target again after it (as a script reading a camera's texture between
// frames does) is bound again, so its clear lands in its texture and not in the shell's buffer.
TEST_F(GLESDevice, ATargetSetAgainAfterThePresentIsBoundAgain)
{
    const TextureID texture = CreateTextureIDFromCounter();
    RenderSurfaceHandle color =
        m_Device->CreateRenderColorSurface(texture, kSize, kSize, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth =
        m_Device->CreateRenderDepthSurface(TextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0);
    ASSERT_NE(nullptr, color.object);
    m_Device->BeginFrame();
    m_Device->SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    const float red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
    m_Device->Clear(7, red, 1.0F, 0);
    m_Device->EndFrame();
    m_Device->PresentFrame();

    m_Device->SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    m_Device->Clear(1, green, 1.0F, 0);
    const std::vector<uint8_t> read = Capture();
    EXPECT_EQ(0, read[0]);
    EXPECT_EQ(255, read[1]) << "the device reads back its target";

    // The texture itself, through a framebuffer of the test's own.
    GLint previous = 0;
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gGL.GenFramebuffers(1, &framebuffer);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureNameOfGLES(texture), 0);
    uint8_t pixel[4] = {};
    gGL.ReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // And the shell's framebuffer, which the clear must not have reached.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, m_Shell->Framebuffer());
    uint8_t shell[4] = {};
    gGL.ReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, shell);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gGL.DeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[1]) << "the clear after the present reached the texture";
    EXPECT_EQ(0, shell[1]) << "and not the shell's framebuffer";

    m_Device->SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

// ---- acceptance ------------------------------------------------------------------------------

TEST_F(GLESDevice, ATriangleReadsBackWithItsStatistics)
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

TEST_F(GLESDevice, SteadyFramesMakeNoGLObjects)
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

TEST_F(GLESDevice, SteadySettersAndDrawPreparationAllocateNothing)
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

TEST_F(GLESDevice, AfterALostContextTheNextFrameIsTheSame)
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
    // Programs come back with their shaders; a buffer that lost its data (2.0) gets it again from
    // its owner, as a mesh does.
    if (vbo->IsVertexBufferLost() || vbo->IsIndexBufferLost())
    {
        m_Device->DeleteVBO(vbo);
        vbo = MakeTriangle(kLowerLeft);
    }
    UseProgram(kColorVertex);
    DrawTriangleFrame(*vbo);
    EXPECT_EQ(before, Capture());
    m_Device->DeleteVBO(vbo);
}

// A fixed-function quad lit by one directional light. The lit pixel is the generator's formula
// evaluated on the CPU: emission + ambient × light-model ambient + clamp(N·L × diffuse × light
// colour), clamped. The image is written for GLESLitQuadCompareTests, which checks that both
// devices drew the same.
TEST_F(GLESDevice, ALitQuadMatchesTheLightingFormula)
{
    const std::string imagePath = "lit-quad-gles" + std::to_string(GLES_TEST_API) + ".rgba";
    std::remove(imagePath.c_str());
    UseFixedFunction();
    const float ambient[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    const float diffuse[4] = {0.5F, 0.25F, 1.0F, 1.0F};
    const float specular[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    const float emission[4] = {0.1F, 0.0F, 0.0F, 1.0F};
    const float modelAmbient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    m_Device->SetMaterial(ambient, diffuse, specular, emission, 0.0F);
    m_Device->SetAmbient(modelAmbient);
    m_Device->SetFFLighting(true, false, kColorMatDisabled);
    GfxVertexLight light;
    light.type = GfxVertexLight::kTypeDirectional;
    light.position = Vector4f(0.0F, 0.0F, -1.0F, 0.0F); // shining down the view axis
    light.color = Vector4f(0.8F, 0.8F, 0.8F, 1.0F);
    m_Device->SetLight(0, light);
    m_Device->DisableLights(1);
    const float normal[3] = {0.0F, 0.6F, 0.8F}; // N·L = 0.8

    m_Device->BeginFrame();
    const float black[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    m_Device->Clear(7, black, 1.0F, 0);
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateNormal(normal[0], normal[1], normal[2]);
    for (const auto& corner : {std::array<float, 2>{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.5F}, {-0.5F, 0.5F}})
        m_Device->ImmediateVertex(corner[0], corner[1], 0.0F);
    m_Device->ImmediateEnd();
    m_Device->EndFrame();
    const std::vector<uint8_t> pixels = Capture();

    const float nDotL = normal[2];
    for (int c = 0; c < 3; ++c)
    {
        const float lit = std::clamp(nDotL * diffuse[c] * light.color[c], 0.0F, 1.0F);
        const float color = std::clamp(emission[c] + ambient[c] * modelAmbient[c] + lit, 0.0F, 1.0F);
        EXPECT_NEAR(std::lround(color * 255.0F), Pixel(pixels, kSize / 2, kSize / 2)[c], 1) << "channel " << c;
        EXPECT_EQ(0, Pixel(pixels, 1, 1)[c]) << "outside the quad, channel " << c;
    }
    EXPECT_EQ(255, Pixel(pixels, kSize / 2, kSize / 2)[3]);
    std::ofstream(imagePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

// ---- context hand-over -----------------------------------------------------------------------

namespace
{
// The shell's hand-over for the tests: the test shell's context made current on the calling
// thread, or none; each call is counted under the API whose pair was called.
std::shared_ptr<EAGLContext> s_HandedContext;
int s_Acquired[4] = {};
int s_Released[4] = {};
template <int API> void AcquireForTest()
{
    ++s_Acquired[API];
    EAGLContext::setCurrentContext(s_HandedContext);
}
template <int API> void ReleaseForTest()
{
    ++s_Released[API];
    EAGLContext::setCurrentContext(nullptr);
}
} // namespace

// The device moves its context through the pair the shell installed for its own API: a thread
// that acquires it draws into the shell's framebuffer, and the main thread reads that back after
// taking the context again.
TEST_F(GLESDevice, AnotherThreadDrawsAfterTakingTheContext)
{
    struct Restore
    {
        ~Restore()
        {
            SetThreadOwnershipGLESHooks(2, {});
            SetThreadOwnershipGLESHooks(3, {});
            s_HandedContext.reset();
        }
    } restore;
    s_HandedContext = EAGLContext::currentContextShared();
    ASSERT_EQ(m_Shell->Context(), s_HandedContext.get());
    std::fill(std::begin(s_Acquired), std::end(s_Acquired), 0);
    std::fill(std::begin(s_Released), std::end(s_Released), 0);
    SetThreadOwnershipGLESHooks(2, {&AcquireForTest<2>, &ReleaseForTest<2>});
    SetThreadOwnershipGLESHooks(3, {&AcquireForTest<3>, &ReleaseForTest<3>});
    const int other = GLES_TEST_API == 2 ? 3 : 2;

    m_Device->BeginFrame();
    m_Device->ReleaseThreadOwnership();
    EXPECT_EQ(nullptr, EAGLContext::currentContext());
    bool hadContext = false;
    std::thread worker([&] {
        m_Device->AcquireThreadOwnership();
        hadContext = EAGLContext::currentContext() == s_HandedContext.get();
        const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
        m_Device->Clear(1, green, 1.0F, 0);
        gGL.Finish();
        m_Device->ReleaseThreadOwnership();
    });
    worker.join();
    m_Device->AcquireThreadOwnership();
    ASSERT_EQ(s_HandedContext.get(), EAGLContext::currentContext());
    EXPECT_TRUE(hadContext);
    EXPECT_EQ(2, s_Acquired[GLES_TEST_API]);
    EXPECT_EQ(2, s_Released[GLES_TEST_API]);
    EXPECT_EQ(0, s_Acquired[other] + s_Released[other]) << "the other API's pair is not this device's";
    const std::vector<uint8_t> pixels = Capture();
    EXPECT_EQ(0, Pixel(pixels, 16, 16)[0]);
    EXPECT_EQ(255, Pixel(pixels, 16, 16)[1]);
    m_Device->EndFrame();

    // Without hooks the device leaves the context where it is.
    SetThreadOwnershipGLESHooks(GLES_TEST_API, {});
    m_Device->ReleaseThreadOwnership();
    EXPECT_EQ(s_HandedContext.get(), EAGLContext::currentContext());
}
