// The Metal device's render targets and draw path over the stand-in: when encoders end and start
// with which load and store actions, resolves and mip generation, surface sample counts, and what
// the draw path builds and sends per draw (pipelines by format, blending, depth-stencil faces,
// raster settings, generated programs for passes without them).
#include "tests/Runtime/GfxDevice/metal/MetalDeviceFixture.h"

#include "Runtime/Camera/GraphicsHelperClear.h" // the clear flags
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "tests/Support/ConsoleCapture.h"

namespace metaltest
{
namespace
{
class MetalTargetsTest : public MetalDeviceTest
{
};

TEST_F(MetalTargetsTest, TheSameAttachmentsTwiceEndNoEncoderAndChangeNothing)
{
    RenderSurfaceHandle rt = RenderTexture(16, 16, kRTFormatARGB32);
    SetTarget(rt);
    const float red[4] = {1, 0, 0, 1};
    // The clear opens the encoder on this target. The counts are taken after it, so whatever the
    // first switch ended or counted is already included.
    m_Device->Clear(kGfxClearColor, red, 1.0F, 0);
    const int changes = m_Device->GetFrameStats().GetDrawStats().renderTargetChanges;
    const int ends = CallCount("endEncoding");
    // Setting the attachments that are already in place must leave the open encoder alone, as
    // ending it would cost another store and load of the target.
    SetTarget(rt);
    EXPECT_EQ(ends, CallCount("endEncoding"));
    EXPECT_EQ(changes, m_Device->GetFrameStats().GetDrawStats().renderTargetChanges);
    EXPECT_EQ(metal::kFBOEncoderOpen, metal::g_KestoFBOState);
    // Another target ends the encoder and counts a change.
    SetBackBuffer();
    // The encoder ends at the switch itself, with no draw or clear needed on the new target.
    EXPECT_EQ(ends + 1, CallCount("endEncoding"));
    EXPECT_EQ(changes + 1, m_Device->GetFrameStats().GetDrawStats().renderTargetChanges);
}

// A load action is fixed when an encoder starts. A clear can therefore become one while no encoder
// is open for the target, but later it has to be drawn as a quad inside the running pass.
TEST_F(MetalTargetsTest, AClearRightAfterATargetChangeIsTheLoadActionAndASecondDrawsAQuad)
{
    RenderSurfaceHandle rt = RenderTexture(16, 16, kRTFormatARGB32);
    SetTarget(rt);
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, red, 1.0F, 0);
    // This must be a copy: the number of passes is compared with a later recording, and a
    // reference would compare the recording with itself.
    const metal::Recording r = Recording();
    ASSERT_FALSE(r.passes.empty());
    const metal::PassRecord& pass = r.passes.back();
    EXPECT_EQ(MTLLoadActionClear, pass.colorLoad[0]);
    EXPECT_DOUBLE_EQ(1.0, pass.clearColor[0].red);
    EXPECT_EQ(0, Shell::ClearQuads());
    // The encoder opened by the first clear is still running, so its load action can no longer be
    // changed.
    m_Device->Clear(kGfxClearColor, red, 1.0F, 0);
    EXPECT_EQ(1, Shell::ClearQuads());
    EXPECT_EQ(r.passes.size(), Recording().passes.size()) << "no second encoder";
    // The clear ran on the texture's bytes: BGRA red.
    const auto* record = static_cast<RenderSurfaceMetal*>(rt.object);
    EXPECT_EQ(255, record->texture->image(0, 0)[2]);
    EXPECT_EQ(0, record->texture->image(0, 0)[0]);
}

TEST_F(MetalTargetsTest, AMultisampledTextureResolvesIntoItsSingleSampleTextureWhateverItsStoreOverride)
{
    RenderSurfaceHandle rt = RenderTexture(8, 8, kRTFormatARGB32, 0, 4);
    auto* record = static_cast<RenderSurfaceMetal*>(rt.object);
    // `texture` is the multisampled one that is drawn to, and `secondTexture` holds the
    // single-sample result.
    ASSERT_TRUE(record->texture && record->secondTexture);
    EXPECT_EQ(MTLTextureType2DMultisample, record->texture->textureType());
    EXPECT_EQ(MTLTextureType2D, record->secondTexture->textureType());
    EXPECT_EQ(1u, record->secondTexture->sampleCount());
    // The override is set before the target is, because the pass takes its store action when the
    // encoder starts. Without the resolve the single-sample texture would never get its contents.
    record->storeActionOverride = 1;
    SetTarget(rt);
    const float blue[4] = {0, 0, 1, 1};
    m_Device->Clear(kGfxClearColor, blue, 1.0F, 0);
    const metal::PassRecord pass = Recording().passes.back();
    EXPECT_EQ(MTLStoreActionMultisampleResolve, pass.colorStore[0]);
    EXPECT_EQ(record->secondTexture.get(), pass.resolveTextures[0]);
    // Leaving the target ends the encoder, and the resolve happens then. Byte 0 is blue in BGRA
    // order, so 255 there shows the clear colour arrived.
    SetBackBuffer();
    EXPECT_EQ(255, record->secondTexture->image(0, 0)[0]) << "resolved at the encoder's end";
}

TEST_F(MetalTargetsTest, MipsAreMadeAtTheEncodersEndOnlyWhenAskedToBeGenerated)
{
    // Both cases allocate the mip levels; they differ in the flag that asks for them to be
    // generated.
    const struct Case
    {
        unsigned flags;
        int mips;
    } cases[] = {{RenderSurfaceBase::kSurfaceCreateMipmap | RenderSurfaceBase::kSurfaceCreateAutoGenMips, 1},
                 {RenderSurfaceBase::kSurfaceCreateMipmap, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        RenderSurfaceHandle rt = RenderTexture(16, 16, kRTFormatARGB32, c.flags);
        // A side of 16 gives the levels 16, 8, 4, 2 and 1.
        EXPECT_EQ(5u, static_cast<RenderSurfaceMetal*>(rt.object)->texture->mipmapLevelCount());
        // Both cases share one recording, so each counts from where the previous one stopped.
        const int before = CallCount("generateMipmapsForTexture");
        SetTarget(rt);
        const float grey[4] = {0.5F, 0.5F, 0.5F, 1};
        m_Device->Clear(kGfxClearColor, grey, 1.0F, 0);
        // Generation needs finished contents in the top level, so it is expected once the switch
        // has ended the encoder and not before.
        SetBackBuffer();
        EXPECT_EQ(before + c.mips, CallCount("generateMipmapsForTexture"));
    }
}

TEST_F(MetalTargetsTest, SampleCountsAreKeptBetweenOneAndFour)
{
    // The first pair fixes the element type, which lets the others be plain braces. Out of range
    // requests are clamped, not refused: 0 becomes 1 and 8 becomes 4.
    for (const auto& [asked, kept] : {std::pair{0, 1}, {1, 1}, {4, 4}, {8, 4}})
    {
        SCOPED_TRACE(asked);
        RenderSurfaceHandle rt = RenderTexture(8, 8, kRTFormatARGB32, 0, asked);
        auto* record = static_cast<RenderSurfaceMetal*>(rt.object);
        EXPECT_EQ(kept, record->samples);
        ASSERT_TRUE(record->texture);
        // The record and the native texture must agree on the clamped count, since attachments of
        // one pass need equal sample counts.
        EXPECT_EQ(static_cast<unsigned long>(kept), record->texture->sampleCount());
    }
}

TEST_F(MetalTargetsTest, BackBufferSurfacesAreNeverDestroyed)
{
    RenderSurfaceHandle back(&metal::g_BackBufferColorSurface);
    m_Device->DestroyRenderSurface(back);
    // The back buffer surface is a global, not an allocation, so the destroy call must leave both
    // the handle and the surface's texture as they were.
    EXPECT_EQ(&metal::g_BackBufferColorSurface, back.object);
    EXPECT_TRUE(metal::g_BackBufferColorSurface.texture);
}

TEST_F(MetalTargetsTest, ADrawAfterTheTargetWasFinishedIsSkipped)
{
    MetalVBO& vbo = PositionVBO(3);
    DrawTriangle(vbo);
    EXPECT_EQ(1, Recording().draws);
    // This ends the encoder without setting another target. The next draw has nothing to record
    // into and must drop out before it touches the recording or the statistics.
    metal::FinishCurrentRenderTarget();
    const int calls = m_Device->GetFrameStats().GetDrawStats().calls;
    DrawTriangle(vbo);
    EXPECT_EQ(1, Recording().draws);
    EXPECT_EQ(calls, m_Device->GetFrameStats().GetDrawStats().calls);
    EXPECT_TRUE(Recording().validationErrors.empty());
}

// ---- the draw path ---------------------------------------------------------------------------

const MTLRenderPipelineState* LastPipeline()
{
    // The list is a local copy, but the pointer returned is to the pipeline object it names and so
    // outlives the list. Null means no pipeline has been sent yet.
    const std::vector<metal::EncoderCall> calls = metal::GetRecording().Calls("setRenderPipelineState");
    return calls.empty() ? nullptr : static_cast<const MTLRenderPipelineState*>(calls.back().object);
}

TEST_F(MetalTargetsTest, TwoColourFormatsBuildTwoPipelinesAndTheSameFormatReusesOne)
{
    MetalVBO& vbo = PositionVBO(3);
    RenderSurfaceHandle bgra = RenderTexture(8, 8, kRTFormatARGB32);
    RenderSurfaceHandle rgba = RenderTexture(8, 8, kRTFormatDefault);
    // The third round goes back to the first format and must find the pipeline made in round one:
    // three draws, two pipelines.
    for (RenderSurfaceHandle rt : {bgra, rgba, bgra})
    {
        SetTarget(rt);
        DrawTriangle(vbo);
    }
    EXPECT_EQ(2u, m_Device->GetPipelineCount());
    EXPECT_EQ(2, Recording().pipelineStatesMade);
    EXPECT_EQ(3, Recording().draws);
    EXPECT_TRUE(Recording().validationErrors.empty());
}

TEST_F(MetalTargetsTest, AWriteMaskAloneEnablesBlendingWithOneAndZero)
{
    MetalVBO& vbo = PositionVBO(3);
    GfxBlendState blend;
    // The destination factors stay 0, which stands for Zero, so with a source of One the result is
    // source * 1 + destination * 0, the plain source colour.
    memset(&blend, 0, sizeof blend);
    blend.srcBlend = blend.srcBlendAlpha = 1; // One
    blend.renderTargetWriteMask = 7;
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.0F);
    DrawTriangle(vbo);
    const MTLRenderPipelineState* pipeline = LastPipeline();
    ASSERT_NE(nullptr, pipeline);
    const MTLRenderPipelineColorAttachmentDescriptor& a = pipeline->colorAttachments[0];
    // The factors alone would leave blending off, as the second half of the test shows; the
    // partial mask is what turns it on.
    EXPECT_TRUE(a.blendingEnabled);
    EXPECT_EQ(MTLBlendFactorOne, a.sourceRGBBlendFactor);
    EXPECT_EQ(MTLBlendFactorZero, a.destinationRGBBlendFactor);
    EXPECT_EQ(7u, a.writeMask);

    // With all four channels written and the same factors, blending is off. The edited description
    // has to go through CreateBlendState again to take effect.
    blend.renderTargetWriteMask = 15;
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.0F);
    DrawTriangle(vbo);
    EXPECT_FALSE(LastPipeline()->colorAttachments[0].blendingEnabled);
    EXPECT_EQ(15u, LastPipeline()->colorAttachments[0].writeMask);
}

TEST_F(MetalTargetsTest, AnInvertedProjectionSwapsStencilFacesOnlyBeforeIOS81)
{
    for (const auto& [ios81, frontFunction] :
         {std::pair{false, MTLCompareFunctionGreater}, std::pair{true, MTLCompareFunctionLess}})
    {
        SCOPED_TRACE(ios81);
        // Each case gets a fresh device, so no state cached under the other setting can be reused.
        // The pairs stay balanced: this call closes the device opened before the loop or in the
        // previous round, and the framework closes the last one.
        TearDown();
        SetUp();
        Shell::IOS81() = ios81;
        // Made inside the loop because a vertex buffer belongs to the device of its own round.
        MetalVBO& vbo = PositionVBO(3);
        GfxStencilState stencil;
        memset(&stencil, 0, sizeof stencil);
        stencil.stencilEnable = true;
        stencil.readMask = stencil.writeMask = 0xFF;
        stencil.stencilFuncFront = kFuncLess;
        stencil.stencilFuncBack = kFuncGreater;
        m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 3);
        // The front face asks for Less and the back face for Greater. Before 8.1 the inverted
        // projection gives the front slot the back face's Greater; from 8.1 on it keeps Less.
        m_Device->SetInvertProjectionMatrix(true);
        DrawTriangle(vbo);
        const std::vector<metal::EncoderCall> calls = Recording().Calls("setDepthStencilState");
        ASSERT_FALSE(calls.empty());
        const auto* state = static_cast<const MTLDepthStencilState*>(calls.back().object);
        ASSERT_TRUE(state->hasFrontStencil);
        EXPECT_EQ(frontFunction, state->front.stencilCompareFunction);
        // The reference value is not part of the state object. It is sent by a call of its own and
        // is the same whichever way the faces go.
        EXPECT_EQ(3, Recording().Calls("setStencilReferenceValue").back().args[0]);
    }
}

TEST_F(MetalTargetsTest, OnlyTheBackStencilFunctionMakesNoFrontStencil)
{
    MetalVBO& vbo = PositionVBO(3);
    GfxStencilState stencil;
    memset(&stencil, 0, sizeof stencil);
    // The front function and stencilEnable both stay 0, yet the back face gets its stencil: its
    // function alone is enough.
    stencil.stencilFuncBack = kFuncEqual;
    m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 0);
    DrawTriangle(vbo);
    const auto* state =
        static_cast<const MTLDepthStencilState*>(Recording().Calls("setDepthStencilState").back().object);
    EXPECT_FALSE(state->hasFrontStencil);
    EXPECT_TRUE(state->hasBackStencil);
}

TEST_F(MetalTargetsTest, AnUnchangedRasterStateSendsNothingTheSecondTime)
{
    MetalVBO& vbo = PositionVBO(3);
    GfxRasterState raster;
    // Zeroing the whole structure gives the fields not set below a known value, so that equal
    // descriptions can be recognised as equal.
    memset(&raster, 0, sizeof raster);
    raster.cullMode = 2;
    raster.depthBias = 2.0F;
    const DeviceRasterState* state = m_Device->CreateRasterState(raster);
    EXPECT_EQ(state, m_Device->CreateRasterState(raster)) << "equal descriptions share a handle";
    m_Device->SetRasterState(state);
    DrawTriangle(vbo);
    // An assertion, since the lines below index the first recorded call.
    ASSERT_EQ(1, CallCount("setCullMode"));
    EXPECT_EQ(MTLCullModeBack, Recording().Calls("setCullMode")[0].args[0]);
    EXPECT_EQ(MTLWindingClockwise, Recording().Calls("setFrontFacingWinding")[0].args[0]);
    EXPECT_DOUBLE_EQ(2.0, Recording().Calls("setDepthBias")[0].values[0]);
    // Setting the same state and drawing again must add no call: the counts below cover both draws
    // and stay at 1.
    m_Device->SetRasterState(state);
    DrawTriangle(vbo);
    EXPECT_EQ(1, CallCount("setCullMode"));
    EXPECT_EQ(1, CallCount("setFrontFacingWinding"));
    EXPECT_EQ(1, CallCount("setDepthBias"));
    EXPECT_EQ(1, CallCount("setRenderPipelineState")) << "the pipeline is sent once too";
    // The user's back-face flip turns the winding.
    m_Device->SetUserBackfaceMode(true);
    DrawTriangle(vbo);
    EXPECT_EQ(MTLWindingCounterClockwise, Recording().Calls("setFrontFacingWinding").back().args[0]);
}

// A draw needs a vertex and a fragment program that fit together. With one of them missing, the
// caller's program is not paired with a generated one; both are replaced.
TEST_F(MetalTargetsTest, ACallerVertexProgramAloneDrawsWithBothGeneratedPrograms)
{
    MetalVBO& vbo = PositionVBO(3);
    GpuProgramMetal* caller = CreateMetalShaderSource(
        kShaderVertex, "vertex xlatMtlShaderOutput xlatMtlMain(uint v [[vertex_id]]) { }", "xlatMtlMain");
    ASSERT_NE(nullptr, caller);
    // The arrays have one slot per shader type, and a null slot means the pass has no program for
    // that stage.
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const unsigned char* buffers[kShaderTypeCount] = {};
    programs[kShaderVertex] = caller;
    ChannelAssigns channels = PositionChannels();
    m_Device->SetShadersThreadable(&channels, programs, params, buffers);
    DrawTriangle(vbo);
    // The applied programs are read after the draw, as the generated ones are chosen there.
    GpuProgramMetal* vertex = m_Device->GetAppliedProgram(kShaderVertex);
    GpuProgramMetal* fragment = m_Device->GetAppliedProgram(kShaderFragment);
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, fragment);
    EXPECT_NE(caller, vertex);
    EXPECT_EQ("ffpMtlVProgMain", vertex->GetShader(0)->name());
    EXPECT_EQ("ffpMtlFShaderMain", fragment->GetShader(0)->name());
    EXPECT_EQ(1, Recording().draws);
    // The test owns the program it created, and no draw follows that could still use it.
    delete caller;
}

TEST_F(MetalTargetsTest, APipelineMetalRefusesIsReportedOnceAndItsDrawsSkipped)
{
    MetalVBO& vbo = PositionVBO(3);
    // A fragment program whose function is a vertex function: the stand-in refuses the pipeline.
    GpuProgramMetal* wrong =
        CreateMetalShaderSource(kShaderFragment, "vertex float4 notAFragment() { }", "notAFragment");
    ASSERT_NE(nullptr, wrong);
    // The vertex program is a proper one, so the refusal can come from the fragment side alone.
    GpuProgramMetal* vertex = CreateMetalShaderSource(kShaderVertex, "vertex float4 vs() { }", "vs");
    // Filled by position: slot 0 stays empty, and the order relies on kShaderVertex being 1 and
    // kShaderFragment being 2.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex, wrong};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const unsigned char* buffers[kShaderTypeCount] = {};
    ChannelAssigns channels = PositionChannels();
    m_Device->SetShadersThreadable(&channels, programs, params, buffers);
    ConsoleCapture capture;
    DrawTriangle(vbo);
    // The second draw needs the same pipeline. The failure has to be remembered, otherwise the
    // message would be printed again for every draw.
    DrawTriangle(vbo);
    EXPECT_EQ(1, capture.Count("Metal: Error creating pipeline state: Render pipeline state creation failed\n"));
    EXPECT_EQ(0, Recording().draws);
    // A skipped draw must not count in the statistics either.
    EXPECT_EQ(0, m_Device->GetFrameStats().GetDrawStats().calls);
    delete wrong;
    delete vertex;
}
} // namespace
} // namespace metaltest
