// The Metal stand-in: pipelines and libraries refused with an error object, the encoders'
// validation errors, the counting-only mode, and the effects on host-memory textures (a pass's
// Clear load action, multisample resolve, blit copies, mip generation, region reads and writes).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/metal/Metal.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
// Fixture that gives each test its own device and queue. The recording and the mode switches
// belong to the metal namespace and not to a device, so a new device alone would not separate one
// test from the next; SetUp and TearDown put that shared state back.
class MetalStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        metal::SetCountingOnly(false);
        metal::ResetRecording();
        device = MTLCreateSystemDefaultDevice();
        queue = device->newCommandQueue();
    }
    void TearDown() override
    {
        // gtest runs this even after a failed ASSERT, so a test that stopped halfway cannot leave
        // a mode switched on. The hold has to be lifted before the wait, because held buffers do
        // not complete. The wait also keeps completion handlers from running later, when the
        // locals they captured are gone.
        metal::SetCountingOnly(false);
        metal::SetCompletionHeld(false);
        metal::WaitForCompletedBuffers();
    }

    // The texture type follows from the sample count: 1 gives a plain 2D texture, 4 a multisampled
    // one. Storage starts with whatever the device provides, so tests that compare texels first
    // clear or write them.
    std::shared_ptr<MTLTexture> Texture(MTLPixelFormat format, unsigned long w, unsigned long h,
                                        unsigned long samples = 1, unsigned long mips = 1)
    {
        MTLTextureDescriptor d;
        d.pixelFormat = format;
        d.width = w;
        d.height = h;
        d.sampleCount = samples;
        d.mipmapLevelCount = mips;
        d.textureType = samples > 1 ? MTLTextureType2DMultisample : MTLTextureType2D;
        return device->newTextureWithDescriptor(d);
    }

    // Builds a minimal pipeline that is valid for a colour format that can be rendered to. Only
    // the pipeline's own error reaches the caller; an error from compiling the library goes to a
    // local. Without an error argument that same local is passed on, so the device call gets a
    // valid address either way.
    std::shared_ptr<MTLRenderPipelineState> Pipeline(MTLPixelFormat color, std::shared_ptr<NSError>* error = nullptr)
    {
        std::shared_ptr<NSError> ignored;
        auto library = device->newLibraryWithSource("vertex float4 vs(uint v [[vertex_id]]) { return 0; }\n"
                                                    "fragment half4 fs() { return 0; }\n",
                                                    nullptr, &ignored);
        MTLRenderPipelineDescriptor d;
        d.vertexFunction = library->newFunctionWithName("vs");
        d.fragmentFunction = library->newFunctionWithName("fs");
        // The attachment slot holds a shared pointer, so it needs an object before its format can
        // be set.
        d.colorAttachments[0] = std::make_shared<MTLRenderPipelineColorAttachmentDescriptor>();
        d.colorAttachments[0]->pixelFormat = color;
        return device->newRenderPipelineStateWithDescriptor(d, error != nullptr ? error : &ignored);
    }

    // Describes a pass with one colour attachment that is stored at the end. The clear colour
    // matters only with the Clear action. The attachment is held by shared pointer, so copies of
    // the returned descriptor share it, and changing it through one copy changes it for all.
    static MTLRenderPassDescriptor Pass(const std::shared_ptr<MTLTexture>& texture, MTLLoadAction load,
                                        MTLClearColor clear = {})
    {
        MTLRenderPassDescriptor pass;
        pass.colorAttachments[0] = std::make_shared<MTLRenderPassColorAttachmentDescriptor>();
        pass.colorAttachments[0]->texture = texture;
        pass.colorAttachments[0]->loadAction = load;
        pass.colorAttachments[0]->storeAction = MTLStoreActionStore;
        pass.colorAttachments[0]->clearColor = clear;
        return pass;
    }

    std::shared_ptr<MTLDevice> device;
    std::shared_ptr<MTLCommandQueue> queue;
};

TEST_F(MetalStandInTest, PipelinesWithoutVertexFunctionOrWithAnImpossibleFormatAreRefusedWithAnError)
{
    std::shared_ptr<NSError> error;
    // The unbroken pipeline has to be accepted first; otherwise the refusals below could come from
    // something the cases have in common.
    EXPECT_TRUE(Pipeline(MTLPixelFormatBGRA8Unorm, &error));
    EXPECT_FALSE(error);

    // Each case breaks one property and leaves the others acceptable. An invalid depth format
    // stands for a pass without a depth attachment, so only the last case tries the depth check.
    const struct Case
    {
        const char* name;
        bool vertexFunction;
        MTLPixelFormat color, depth;
    } cases[] = {
        {"no vertex function", false, MTLPixelFormatBGRA8Unorm, MTLPixelFormatInvalid},
        {"depth format as colour", true, MTLPixelFormatDepth32Float, MTLPixelFormatInvalid},
        {"unknown colour format", true, static_cast<MTLPixelFormat>(999), MTLPixelFormatInvalid},
        {"colour format as depth", true, MTLPixelFormatBGRA8Unorm, MTLPixelFormatRGBA8Unorm},
    };
    auto library = device->newLibraryWithSource("vertex float4 vs() { }", nullptr, &error);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MTLRenderPipelineDescriptor d;
        if (c.vertexFunction)
            d.vertexFunction = library->newFunctionWithName("vs");
        d.colorAttachments[0] = std::make_shared<MTLRenderPipelineColorAttachmentDescriptor>();
        d.colorAttachments[0]->pixelFormat = c.color;
        d.depthAttachmentPixelFormat = c.depth;
        // Cleared for each case, so that an error left by the previous one cannot satisfy the
        // assertion below.
        error.reset();
        EXPECT_FALSE(device->newRenderPipelineStateWithDescriptor(d, &error));
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->localizedFailureReason().empty());
    }
}

TEST_F(MetalStandInTest, LibrariesFindDeclaredFunctionsByNameAndATextWithoutAnyIsAnError)
{
    std::shared_ptr<NSError> error;
    // The source mixes the forms the function search has to cope with: an attribute in the
    // parameter list, a space between the name and its parenthesis, a structure, and a plain
    // function without the vertex or fragment keyword, which must not be found.
    auto library = device->newLibraryWithSource("struct Out { float4 p [[position]]; };\n"
                                                "vertex Out xlatMtlMain(uint v [[vertex_id]]) { Out o; return o; }\n"
                                                "fragment half4 shade (Out i [[stage_in]]) { return half4(1); }\n"
                                                "float4 helper(float4 x) { return x; }\n",
                                                nullptr, &error);
    ASSERT_TRUE(library);
    EXPECT_FALSE(error);
    ASSERT_TRUE(library->newFunctionWithName("xlatMtlMain"));
    EXPECT_EQ(MTLFunctionTypeVertex, library->newFunctionWithName("xlatMtlMain")->functionType());
    ASSERT_TRUE(library->newFunctionWithName("shade"));
    EXPECT_EQ(MTLFunctionTypeFragment, library->newFunctionWithName("shade")->functionType());
    EXPECT_FALSE(library->newFunctionWithName("helper")) << "not an entry point";
    EXPECT_FALSE(library->newFunctionWithName("missing"));

    // The helper compiles to no entry point, so the whole library is refused. The error was seen
    // empty above, so the one checked next comes from this call.
    EXPECT_FALSE(device->newLibraryWithSource("float4 helper(float4 x) { return x; }", nullptr, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ("Compilation failed", error->localizedDescription());
}

TEST_F(MetalStandInTest, EncodersReportCallsTheyCannotTake)
{
    auto target = Texture(MTLPixelFormatBGRA8Unorm, 4, 4);
    auto buffer = device->newBufferWithLength(64, 0);
    // One misuse and the exact message expected for it. The run function only encodes; the loop
    // commits, which lets the last case leave its encoder open and have the commit itself report
    // it.
    struct Case
    {
        const char* name;
        std::function<void(MTLCommandBuffer&)> run;
        const char* error;
    };
    const Case cases[] = {
        {"a call after endEncoding",
         [&](MTLCommandBuffer& b) {
             auto e = b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
             e->endEncoding();
             e->setCullMode(MTLCullModeBack);
         },
         "setCullMode: the encoder has ended"},
        {"two open encoders",
         [&](MTLCommandBuffer& b) {
             auto first = b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
             // The second encoder is reported as a mistake yet still has to be usable, since it is
             // ended on the next line. Ending both must add no further message, because the loop
             // accepts exactly one.
             auto second = b.blitCommandEncoder();
             second->endEncoding();
             first->endEncoding();
         },
         "blitCommandEncoder: another encoder is open"},
        {"a draw without pipeline",
         [&](MTLCommandBuffer& b) {
             auto e = b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
             e->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
             e->endEncoding();
         },
         "drawPrimitives: no render pipeline state"},
        {"a pipeline of another format",
         [&](MTLCommandBuffer& b) {
             auto e = b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
             // The target is BGRA and the pipeline RGBA. Setting the pipeline is accepted; the
             // mismatch is reported by the draw, which is where both formats are compared.
             e->setRenderPipelineState(Pipeline(MTLPixelFormatRGBA8Unorm));
             e->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
             e->endEncoding();
         },
         "drawPrimitives: the pipeline's formats differ from the pass"},
        {"indices past the buffer",
         [&](MTLCommandBuffer& b) {
             auto e = b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
             e->setRenderPipelineState(Pipeline(MTLPixelFormatBGRA8Unorm));
             // 30 indices of 2 bytes from offset 8 end at byte 68, past the 64 bytes of the
             // buffer.
             e->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 30, MTLIndexTypeUInt16, buffer, 8);
             e->endEncoding();
         },
         "drawIndexedPrimitives: indices past the index buffer"},
        {"an offset past the buffer",
         [&](MTLCommandBuffer& b) {
             auto e = b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
             // Offset 65 lies one byte beyond the buffer's length of 64.
             e->setVertexBuffer(buffer, 65, 1);
             e->endEncoding();
         },
         "setVertexBuffer: index or offset past the buffer"},
        {"a commit with an open encoder",
         [&](MTLCommandBuffer& b) { b.renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad)); },
         "commit: an encoder is still open"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The error list builds up across command buffers, so without this reset the second case
        // would already see two entries.
        metal::ResetRecording();
        auto commands = queue->commandBuffer();
        c.run(*commands);
        commands->commit();
        commands->waitUntilCompleted();
        const metal::Recording r = metal::GetRecording();
        ASSERT_EQ(1u, r.validationErrors.size());
        EXPECT_EQ(c.error, r.validationErrors[0]);
        // A refused draw is not counted either, so the draw count holds only draws that passed
        // validation.
        EXPECT_EQ(0, r.draws);
    }

    // A valid draw logs and counts, and reports nothing.
    metal::ResetRecording();
    auto commands = queue->commandBuffer();
    auto e = commands->renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
    e->setRenderPipelineState(Pipeline(MTLPixelFormatBGRA8Unorm));
    // The largest count that fits at this offset: 8 + 28 * 2 = 64, exactly the buffer's length.
    // Together with the refused 30 above it pins the bound from both sides.
    e->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 28, MTLIndexTypeUInt16, buffer, 8);
    e->endEncoding();
    commands->commit();
    // Read without waiting for completion, so draws and errors have to be recorded by the time
    // commit returns.
    const metal::Recording r = metal::GetRecording();
    EXPECT_TRUE(r.validationErrors.empty());
    EXPECT_EQ(1, r.draws);
    ASSERT_EQ(1u, r.Calls("drawIndexedPrimitives").size());
    EXPECT_EQ(28, r.Calls("drawIndexedPrimitives")[0].args[1]);
    // The offset is the fifth parameter of the call but sits at index 3 of the recorded arguments,
    // so recorded positions do not simply follow the parameter list.
    EXPECT_EQ(8, r.Calls("drawIndexedPrimitives")[0].args[3]);
}

TEST_F(MetalStandInTest, CountingOnlyKeepsCountsWithoutTheLog)
{
    auto target = Texture(MTLPixelFormatBGRA8Unorm, 4, 4);
    // Switched on after SetUp has emptied the recording, so the vectors checked below are empty
    // because nothing was added to them.
    metal::SetCountingOnly(true);
    auto commands = queue->commandBuffer();
    auto e = commands->renderCommandEncoderWithDescriptor(Pass(target, MTLLoadActionLoad));
    e->setRenderPipelineState(Pipeline(MTLPixelFormatBGRA8Unorm));
    for (int i = 0; i < 10; ++i)
        e->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
    e->endEncoding();
    e->endEncoding(); // an error, counted only
    commands->commit();
    const metal::Recording r = metal::GetRecording();
    EXPECT_EQ(10, r.draws);
    // In this mode the number of errors is the only trace of them: validationErrors stays empty,
    // so code that looks at its size would miss the second endEncoding.
    EXPECT_EQ(1, r.validationErrorCount);
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(r.passes.empty());
    EXPECT_TRUE(r.validationErrors.empty());
}

TEST_F(MetalStandInTest, PassesClearAndResolveAndBlitsCopyAndMakeMips)
{
    // Clear: the attachment's level takes the colour in its own byte order.
    auto bgra = Texture(MTLPixelFormatBGRA8Unorm, 2, 2);
    auto rgba = Texture(MTLPixelFormatRGBA8Unorm, 2, 2);
    auto commands = queue->commandBuffer();
    for (const auto& texture : {bgra, rgba})
        commands->renderCommandEncoderWithDescriptor(Pass(texture, MTLLoadActionClear, {1.0, 0.5, 0.0, 1.0}))
            ->endEncoding();
    // 0.5 * 255 = 127.5 is stored as 128, and blue comes first in BGRA, so orange reads 0, 128,
    // 255, 255. The image is read before any commit, which means a clear takes effect while the
    // pass is encoded.
    EXPECT_EQ((std::vector<uint8_t>{0, 128, 255, 255}),
              std::vector<uint8_t>(bgra->image(0, 0).begin(), bgra->image(0, 0).begin() + 4));
    EXPECT_EQ((std::vector<uint8_t>{255, 128, 0, 255}),
              std::vector<uint8_t>(rgba->image(0, 0).begin(), rgba->image(0, 0).begin() + 4));
    // A load keeps the bytes.
    commands->renderCommandEncoderWithDescriptor(Pass(bgra, MTLLoadActionLoad, {0, 0, 0, 0}))->endEncoding();
    // Byte 2 is red in BGRA. The pass above carried an all-zero clear colour, so a 255 here shows
    // that a load ignores it.
    EXPECT_EQ(255, bgra->image(0, 0)[2]);

    // Resolve: the multisampled texture's kept sample lands in the resolve texture.
    auto msaa = Texture(MTLPixelFormatBGRA8Unorm, 2, 2, 4);
    auto resolved = Texture(MTLPixelFormatBGRA8Unorm, 2, 2);
    // Pass stores by default; the next two lines turn that into a resolve. Clearing to blue puts
    // 255 in byte 0 of a BGRA texel.
    MTLRenderPassDescriptor pass = Pass(msaa, MTLLoadActionClear, {0.0, 0.0, 1.0, 1.0});
    pass.colorAttachments[0]->storeAction = MTLStoreActionMultisampleResolve;
    pass.colorAttachments[0]->resolveTexture = resolved;
    commands->renderCommandEncoderWithDescriptor(pass)->endEncoding();
    EXPECT_EQ(255, resolved->image(0, 0)[0]) << "blue, BGRA";

    // Blit copy of a region, and one between formats refused.
    uint8_t row[2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Fills only the lower row: texel (0,1) becomes 1, 2, 3, 4 and texel (1,1) becomes 5, 6, 7, 8.
    // The 8 is the row length in bytes, two texels of four.
    rgba->replaceRegion(MTLRegionMake2D(0, 1, 2, 1), 0, row, 8);
    auto copy = Texture(MTLPixelFormatRGBA8Unorm, 4, 4);
    auto blit = commands->blitCommandEncoder();
    // Takes the single texel (1,1) to (3,2). Source and target positions differ on both axes, so
    // mixing up the two origins would give another texel.
    blit->copyFromTexture(rgba, 0, 0, {1, 1, 0}, {1, 1, 1}, copy, 0, 0, {3, 2, 0});
    // RGBA into BGRA is refused and accounts for the one validation error expected at the end.
    blit->copyFromTexture(rgba, 0, 0, {0, 0, 0}, {1, 1, 1}, bgra, 0, 0, {0, 0, 0});
    // Mips: a 2 × 2 level averages into 1 × 1.
    auto mipped = Texture(MTLPixelFormatRGBA8Unorm, 2, 2, 1, 2);
    // Each channel averages to (0 + 100 + 200 + 100) / 4 = 100, while the first texel is 0, so
    // copying a corner in place of averaging would show.
    const uint8_t level0[16] = {0, 0, 0, 0, 100, 100, 100, 100, 200, 200, 200, 200, 100, 100, 100, 100};
    mipped->replaceRegion(MTLRegionMake2D(0, 0, 2, 2), 0, level0, 8);
    blit->generateMipmapsForTexture(mipped);
    blit->endEncoding();
    commands->commit();
    commands->waitUntilCompleted();

    uint8_t texel[4] = {};
    copy->getBytes(texel, 4, MTLRegionMake2D(3, 2, 1, 1), 0);
    EXPECT_EQ((std::vector<uint8_t>{5, 6, 7, 8}), std::vector<uint8_t>(texel, texel + 4));
    mipped->getBytes(texel, 4, MTLRegionMake2D(0, 0, 1, 1), 1);
    EXPECT_EQ(100, texel[0]);
    const metal::Recording r = metal::GetRecording();
    ASSERT_EQ(1u, r.validationErrors.size());
    EXPECT_EQ("copyFromTexture: the textures' formats differ", r.validationErrors[0]);
    // Two clears, one load and one resolve, in the order they were encoded; the blit encoder adds
    // no pass. Index 2 is therefore the load and index 3 the resolve.
    ASSERT_EQ(4u, r.passes.size());
    EXPECT_EQ(MTLLoadActionClear, r.passes[0].colorLoad[0]);
    EXPECT_EQ(MTLLoadActionLoad, r.passes[2].colorLoad[0]);
    EXPECT_EQ(resolved.get(), r.passes[3].resolveTextures[0]);
}

TEST_F(MetalStandInTest, RegionsOutsideATextureAreRefused)
{
    auto texture = Texture(MTLPixelFormatBGRA8Unorm, 4, 4);
    uint8_t bytes[64] = {};
    // Each of these three calls breaks one bound: columns 2 to 5 of a texture 4 wide, then 5 rows
    // of 4, then level 1 of a texture that has only level 0. The errors are counted although no
    // command buffer is involved.
    texture->replaceRegion(MTLRegionMake2D(2, 2, 4, 4), 0, bytes, 16);
    texture->getBytes(bytes, 16, MTLRegionMake2D(0, 0, 4, 5), 0);
    texture->replaceRegion(MTLRegionMake2D(0, 0, 1, 1), 1, bytes, 4);
    EXPECT_EQ(3, metal::GetRecording().validationErrorCount);
}

TEST_F(MetalStandInTest, AHeldCompletionKeepsBuffersCommittedUntilReleased)
{
    // Has to come before the commit, since a buffer committed without the hold could complete
    // before its status is read.
    metal::SetCompletionHeld(true);
    auto commands = queue->commandBuffer();
    bool ran = false;
    // The handler writes to a local by reference, so the buffer must complete before the test
    // returns; the wait below sees to that.
    commands->addCompletedHandler([&](MTLCommandBuffer*) { ran = true; });
    commands->commit();
    EXPECT_EQ(MTLCommandBuffer::kCommitted, commands->status());
    metal::SetCompletionHeld(false);
    commands->waitUntilCompleted();
    EXPECT_TRUE(ran);
    EXPECT_EQ(MTLCommandBuffer::kCompleted, commands->status());
}
} // namespace
