// The Metal device's buffers and textures over the stand-in: constant blocks, converted and custom
// indices in the scratch slots, vertex descriptors, texture sizes, formats and level counts, and
// shared samplers.
#include "tests/Runtime/GfxDevice/metal/MetalDeviceFixture.h"

#include "Runtime/GfxDevice/metal/ConstantBuffersMetal.h"
#include "Runtime/GfxDevice/metal/TextureFormatMetal.h"
#include "Runtime/GfxDevice/metal/TexturesMetal.h"
#include "Runtime/GfxDevice/metal/VertexDeclarationsMetal.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "tests/Support/ConsoleCapture.h"

namespace metaltest
{
namespace
{
class MetalResourcesTest : public MetalDeviceTest
{
};

// Blocks are carved one after another from a buffer, and a block that does not fit in the rest
// starts at 0 of another buffer. Both ways to get there are covered: a fresh allocation and a copy
// of the previous block.
TEST_F(MetalResourcesTest, ABlockPassingTheBufferEndMovesToTheNextBuffer)
{
    ConstantBuffersMetal cbs;
    cbs.NewFrame(1);
    const int first = cbs.GetBufferIndex();
    cbs.BeginAllocConstants();
    // The buffer size less 100 is rounded up to the next multiple of 64, the buffer size less 64,
    // so this block leaves a tail of just 64 bytes.
    cbs.AllocConstantSpace(kShaderVertex, ConstantBuffersMetal::kBufferSize - 100);
    cbs.EndAllocConstants();
    EXPECT_EQ(0u, cbs.GetBlockStart());
    EXPECT_EQ(static_cast<uint32_t>(ConstantBuffersMetal::kBufferSize - 64), cbs.GetBlockSize()) << "64-byte steps";
    cbs.BeginAllocConstants();
    cbs.AllocConstantSpace(kShaderVertex, 16);
    // The stages of a block lie back to back: the vertex part takes bytes 0 to 15 and the fragment
    // part starts at 16. The sum is what gets rounded, 16 + 80 = 96 to 128, and 128 does not fit
    // in the 64 bytes left.
    cbs.AllocConstantSpace(kShaderFragment, 80);
    cbs.EndAllocConstants();
    EXPECT_EQ(0u, cbs.GetBlockStart());
    EXPECT_EQ(128u, cbs.GetBlockSize());
    EXPECT_EQ(16u, cbs.GetStageOffset(kShaderFragment));
    EXPECT_NE(first, cbs.GetBufferIndex());

    // A copied block that would not fit moves with its values.
    cbs.BeginAllocConstants();
    // Placed behind the 128 bytes already used, this block ends at about the middle of the buffer.
    // The first copy below still fits after it; the second finds about 128 bytes left and has to
    // move, so one copy would not be enough here.
    cbs.AllocConstantSpace(kShaderVertex, ConstantBuffersMetal::kBufferSize / 2 - 128);
    cbs.EndAllocConstants();
    uint8_t* block = cbs.GetStageBlock(kShaderVertex);
    block[0] = 42;
    // Read after the allocation, so that a change of index can come from the copies alone.
    const int before = cbs.GetBufferIndex();
    cbs.CopyPreviousBlockForNewDrawCall();
    cbs.CopyPreviousBlockForNewDrawCall();
    EXPECT_NE(before, cbs.GetBufferIndex());
    EXPECT_EQ(0u, cbs.GetBlockStart());
    // The stage's block is fetched again because `block` still points at the bytes of the first
    // block, not at the copy.
    EXPECT_EQ(42, cbs.GetStageBlock(kShaderVertex)[0]);
}

// Metal has no quad primitive, so each quad is rewritten as two triangles in 16-bit indices,
// written to the shared custom index buffer and drawn from there.
TEST_F(MetalResourcesTest, QuadIndicesAreConvertedIntoTheCustomSlot)
{
    MetalVBO& vbo = PositionVBO(8);
    // The custom index buffer is shared and its offset moves with use, so the start is noted
    // before the draw and the results are measured from it.
    const uint32_t offset = MetalVBO::CurrentCustomIB().offset;
    vbo.DrawVBO(PositionChannels(), 0, 8, kPrimitiveQuads, 0, 8);
    const std::vector<metal::EncoderCall> draws = Recording().Calls("drawIndexedPrimitives");
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(MTLPrimitiveTypeTriangle, draws[0].args[0]);
    // Two quads of four indices become 2 * 6 = 12 indices, which take 24 bytes in the buffer.
    EXPECT_EQ(12, draws[0].args[1]);
    EXPECT_EQ(MetalVBO::CurrentCustomIB().buffer.get(), draws[0].object);
    EXPECT_EQ(offset + 24, MetalVBO::CurrentCustomIB().offset);
    // The offset counts bytes while the pointer steps over two-byte indices, hence the division by
    // 2.
    const auto* indices = static_cast<const uint16_t*>(MetalVBO::CurrentCustomIB().buffer->contents()) + offset / 2;
    // A quad a, b, c, d turns into a, b, c and a, c, d. Both triangles keep the quad's winding,
    // which culling depends on.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}),
              std::vector<uint16_t>(indices, indices + 12));
    const GfxDeviceStats::DrawStats& stats = m_Device->GetFrameStats().GetDrawStats();
    EXPECT_EQ(1, stats.calls);
    EXPECT_EQ(4, stats.triangles);
    // The vertex count is that of the 8 vertices in the drawn range, not of the 12 converted
    // indices.
    EXPECT_EQ(8, stats.vertices);
}

TEST_F(MetalResourcesTest, CustomIndicesAreCappedAt64000)
{
    MetalVBO& vbo = PositionVBO(8);
    // Every index is 1, which lies inside the 8 vertices, so the number of indices is the one
    // thing out of range.
    std::vector<uint16_t> indices(70000, 1);
    vbo.DrawCustomIndexed(PositionChannels(), indices.data(), 70000, kPrimitiveTriangles, 0, 8, 8);
    const std::vector<metal::EncoderCall> draws = Recording().Calls("drawIndexedPrimitives");
    ASSERT_EQ(1u, draws.size());
    // The surplus 6000 indices are dropped from the same draw; they are not sent as a second one.
    EXPECT_EQ(64000, draws[0].args[1]);
    EXPECT_TRUE(Recording().validationErrors.empty());
}

TEST_F(MetalResourcesTest, MissingBuffersAreReportedAndDrawNothing)
{
    // Two incomplete buffers are set up: this one has vertices but no indices, and `empty` below
    // gets indices but never any vertex data.
    MetalVBO& noIndices = PositionVBO(3, false);
    auto* empty = static_cast<MetalVBO*>(m_Device->CreateVBO());
    m_VBOs.push_back(empty);
    IndexBufferData indices;
    uint16_t some[3] = {0, 1, 2};
    indices.indices = some;
    indices.count = 3;
    empty->UpdateIndexData(indices);
    // The capture starts after the setup and gathers text over all the calls that follow, so the
    // last comparison checks the messages and their order together.
    ConsoleCapture capture;
    noIndices.DrawVBO(PositionChannels(), 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ("", capture.Text()) << "no index data: nothing, silently";
    empty->DrawVBO(PositionChannels(), 0, 3, kPrimitiveTriangles, 0, 3);
    // The indices come with the call here, so the vertex buffer is the sole thing missing and the
    // message names it alone.
    empty->DrawCustomIndexed(PositionChannels(), some, 3, kPrimitiveTriangles, 0, 3, 3);
    VertexStreamData mapped;
    // Mapping reports failure through its result as well as on the console, so a caller must check
    // it before writing to `mapped`.
    EXPECT_FALSE(empty->MapVertexStream(mapped, 0));
    EXPECT_EQ("metal: VB or IB is null\nmetal: VB is null\nmetal: attempt to map null vertex buffer\n", capture.Text());
    EXPECT_EQ(0, Recording().draws);
}

TEST_F(MetalResourcesTest, VertexDescriptorsFollowTheProgramsInputsAndStreams)
{
    VertexDeclarationsMetal& decls = m_Device->GetVertexDecls();
    // Entries not filled in below stand for channels the buffer has no data for. Colour is one of
    // them, which the dummy stream case further down relies on.
    ChannelInfo infos[kShaderChannelCount];
    infos[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    infos[kShaderChannelNormal] = {1, 0, kChannelFormatFloat, 3};
    // The strides are packed one byte per stream, stream 0 lowest: 60 in bits 0 to 7 and 12 in
    // bits 8 to 15.
    const unsigned strides = 60u | (12u << 8);

    // Inputs 13 and 15 only: attributes 0 and 2.
    ChannelAssigns high;
    high.Bind(kShaderChannelVertex, kVertexCompAttrib0);
    high.Bind(kShaderChannelNormal, static_cast<VertexComponent>(kVertexCompAttrib0 + 2));
    MetalVertexDecl* decl = decls.GetVertexDecl(high, infos, strides);
    ASSERT_NE(nullptr, decl);
    // Attributes are numbered from input 13 and gaps are kept: 13 gives 0, 15 gives 2, and the
    // unused 14 leaves attribute 1 empty.
    EXPECT_TRUE(decl->descriptor->attributes[0] && decl->descriptor->attributes[2]);
    EXPECT_FALSE(decl->descriptor->attributes[1]);
    // Vertex streams are bound one index above their number, so stream 0 is at buffer 1 and stream
    // 1 at buffer 2. The layouts use the same shift.
    EXPECT_EQ(2u, decl->descriptor->attributes[2]->bufferIndex) << "stream 1 at buffer 2";
    // Streams with strides 60 and 12 give layouts 1 and 2.
    ASSERT_TRUE(decl->descriptor->layouts[1] && decl->descriptor->layouts[2]);
    EXPECT_EQ(60u, decl->descriptor->layouts[1]->stride);
    EXPECT_EQ(12u, decl->descriptor->layouts[2]->stride);
    // Asking again with the same channels, infos and strides must return the same object, not an
    // equal one.
    EXPECT_EQ(decl, decls.GetVertexDecl(high, infos, strides)) << "cached";

    // Inputs 1 and 2 in order of use; a bound channel without data reads the constant dummy.
    ChannelAssigns low;
    low.Bind(kShaderChannelVertex, kVertexCompVertex);
    low.Bind(kShaderChannelColor, kVertexCompColor);
    decl = decls.GetVertexDecl(low, infos, strides);
    ASSERT_TRUE(decl->descriptor->attributes[0] && decl->descriptor->attributes[1]);
    EXPECT_EQ(MTLVertexFormatFloat3, decl->descriptor->attributes[0]->format);
    // Nothing in `infos` describes colour, so its attribute is pointed at buffer 5, apart from the
    // buffers of the two real streams.
    EXPECT_EQ(5u, decl->descriptor->attributes[1]->bufferIndex);
    EXPECT_EQ(MTLVertexFormatFloat4, decl->descriptor->attributes[1]->format);
    EXPECT_TRUE(decl->needsDummyStream);
    ASSERT_TRUE(decl->descriptor->layouts[5]);
    // The dummy holds one four-float value, 4 * 4 = 16 bytes.
    EXPECT_EQ(16u, decl->descriptor->layouts[5]->stride);
    // With the constant step function every vertex reads the same element, and Metal requires the
    // step rate to be 0 in that case.
    EXPECT_EQ(MTLVertexStepFunctionConstant, decl->descriptor->layouts[5]->stepFunction);
    EXPECT_EQ(0u, decl->descriptor->layouts[5]->stepRate);

    // A draw of a buffer missing a bound channel binds the dummy at index 5.
    MetalVBO& vbo = PositionVBO(3);
    // This buffer holds positions only while `low` also binds colour, so the draw itself has to
    // supply the dummy.
    vbo.DrawVBO(low, 0, 3, kPrimitiveTriangles, 0, 3);
    bool dummyBound = false;
    for (const metal::EncoderCall& call : Recording().Calls("setVertexBuffer"))
        dummyBound |= call.args[1] == 5;
    EXPECT_TRUE(dummyBound);
}

TEST_F(MetalResourcesTest, VertexFormatsByChannelFormatAndComponents)
{
    // Half floats have a two-component form here but no single one, a colour is four normalized
    // bytes even when one component is given, and plain bytes stay unnormalized. An unknown
    // channel format such as 7 yields the invalid format instead of some default.
    const struct Case
    {
        int format, components;
        MTLVertexFormat expected;
    } cases[] = {
        {kChannelFormatFloat, 1, MTLVertexFormatFloat},
        {kChannelFormatFloat, 4, MTLVertexFormatFloat4},
        {kChannelFormatFloat16, 2, MTLVertexFormatHalf2},
        {kChannelFormatFloat16, 1, MTLVertexFormatInvalid},
        {kChannelFormatColor, 1, MTLVertexFormatUChar4Normalized},
        {kChannelFormatByte, 3, MTLVertexFormatUChar3},
        {7, 4, MTLVertexFormatInvalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MetalVertexFormat(c.format, c.components)) << c.format << " " << c.components;
}

// ---- textures --------------------------------------------------------------------------------

MTLTexture* Native(TextureID id)
{
    // The texture is looked up on each call rather than kept by the tests, because uploading
    // another size to the same id replaces the object.
    return TexturesMetal::GetNativeTexture(id);
}

TEST_F(MetalResourcesTest, TexturesTooLargeSkipLevelsOrBecomeTheDummy)
{
    // One buffer serves all three uploads, since the checks look at sizes and formats and not at
    // these bytes.
    std::vector<uint8_t> data(static_cast<size_t>(CalculateImageMipMapSize(8192, 8192, kTexFormatAlpha8)));
    const TextureID oneLevel = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(oneLevel, kTexDim2D, data.data(), 0, 8192, 8192, kTexFormatAlpha8, 1, 0, 0, kTexUsageNone,
                              kTexColorSpaceLinear);
    ASSERT_NE(nullptr, Native(oneLevel));
    // A single level of 8192 is over the limit and there is no smaller one to use, so the id gets
    // a 1x1 texture. It is still a real texture that can be bound, not null.
    EXPECT_EQ(1u, Native(oneLevel)->width());
    EXPECT_EQ(MTLPixelFormatRGBA8Unorm, Native(oneLevel)->pixelFormat());
    EXPECT_EQ((std::vector<uint8_t>{0x80, 0x80, 0xFF, 0xFF}), Native(oneLevel)->image(0, 0))
        << "FF 80 80 FF as ARGB, uploaded as RGBA";

    const TextureID twoLevels = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(twoLevels, kTexDim2D, data.data(), 0, 8192, 8192, kTexFormatAlpha8, 2, 0, 0,
                              kTexUsageNone, kTexColorSpaceLinear);
    // With two levels the 8192 one is skipped and the 4096 one becomes the base, which leaves 2 -
    // 1 = 1 level.
    EXPECT_EQ(4096u, Native(twoLevels)->width());
    EXPECT_EQ(1u, Native(twoLevels)->mipmapLevelCount());

    // A side of exactly 4096 is still accepted, so the limit is inclusive.
    const TextureID fits = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(fits, kTexDim2D, data.data(), 0, 4096, 4096, kTexFormatAlpha8, 1, 0, 0, kTexUsageNone,
                              kTexColorSpaceLinear);
    EXPECT_EQ(4096u, Native(fits)->width());
    for (TextureID id : {oneLevel, twoLevels, fits})
        m_Device->DeleteTexture(id);
}

TEST_F(MetalResourcesTest, ABaseLevelKeepsEightTexelsAtLeast)
{
    std::vector<uint8_t> data(static_cast<size_t>(CalculateImageMipMapSize(32, 32, kTexFormatRGBA32)));
    const TextureID id = m_Device->CreateTextureID();
    // The six levels are 32, 16, 8, 4, 2 and 1. Skipping the 3 asked for would start at 32 >> 3 =
    // 4, so the skip stops after two levels, at 8. That leaves 8, 4, 2 and 1.
    m_Device->UploadTexture2D(id, kTexDim2D, data.data(), 0, 32, 32, kTexFormatRGBA32, 6, 0, 3, kTexUsageNone,
                              kTexColorSpaceLinear);
    EXPECT_EQ(8u, Native(id)->width());
    EXPECT_EQ(4u, Native(id)->mipmapLevelCount());
    m_Device->DeleteTexture(id);
}

TEST_F(MetalResourcesTest, TwentyFourBitDataIsConvertedAndSRGBPicksTheVariant)
{
    // Four texels of three bytes each. The array is const and the cast below merely fits the
    // parameter type, so the upload must not write to its source.
    const uint8_t rgb[4 * 3] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    for (const auto& [space, expected] : {std::pair{kTexColorSpaceLinear, MTLPixelFormatRGBA8Unorm},
                                          std::pair{kTexColorSpaceSRGB, MTLPixelFormatRGBA8Unorm_sRGB}})
    {
        const TextureID id = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(rgb), 0, 2, 2, kTexFormatRGB24, 1, 0, 0,
                                  kTexUsageNone, space);
        EXPECT_EQ(expected, Native(id)->pixelFormat());
        // The missing alpha is filled with 255. The bytes are the same in both colour spaces: sRGB
        // changes the pixel format, not the stored data.
        EXPECT_EQ((std::vector<uint8_t>{10, 20, 30, 255}),
                  std::vector<uint8_t>(Native(id)->image(0, 0).begin(), Native(id)->image(0, 0).begin() + 4));
        m_Device->DeleteTexture(id);
    }
}

TEST_F(MetalResourcesTest, ReuploadingAnotherSizeMakesANewTexture)
{
    // This is large enough for the biggest upload below, which reads 32 * 32 * 4 = 4096 bytes.
    std::vector<uint8_t> data(64 * 64 * 4);
    const TextureID id = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(id, kTexDim2D, data.data(), 0, 16, 16, kTexFormatRGBA32, 1, 0, 0, kTexUsageNone,
                              kTexColorSpaceLinear);
    const MTLTexture* first = Native(id);
    m_Device->UploadTexture2D(id, kTexDim2D, data.data(), 0, 16, 16, kTexFormatRGBA32, 1, 0, 0, kTexUsageNone,
                              kTexColorSpaceLinear);
    EXPECT_EQ(first, Native(id)) << "the same shape is refilled";
    m_Device->UploadTexture2D(id, kTexDim2D, data.data(), 0, 32, 32, kTexFormatRGBA32, 1, 0, 0, kTexUsageNone,
                              kTexColorSpaceLinear);
    // The size is what proves the replacement. A new texture may land at the address of a released
    // one, so a differing pointer could not be relied on.
    EXPECT_EQ(32u, Native(id)->width());
    EXPECT_TRUE(Recording().validationErrors.empty());
    m_Device->DeleteTexture(id);
}

TEST_F(MetalResourcesTest, APVRTCCubeLeavesOutLevelsBelowTheMinimum)
{
    // A full chain for 64 has seven levels: 64, 32, 16, 8, 4, 2 and 1.
    const int size = 64, levels = 7;
    const int faceBytes = static_cast<int>(CalculateImageMipMapSize(size, size, kTexFormatPVRTC_RGBA4));
    // The faces follow one another, and `faceBytes` is also passed to the upload as the step from
    // one face to the next.
    std::vector<uint8_t> data(static_cast<size_t>(faceBytes) * 6);
    const TextureID id = m_Device->CreateTextureID();
    m_Device->UploadTextureCube(id, data.data(), 0, faceBytes, size, kTexFormatPVRTC_RGBA4, levels, 0,
                                kTexColorSpaceLinear);
    ASSERT_NE(nullptr, Native(id));
    EXPECT_EQ(MTLTextureTypeCube, Native(id)->textureType());
    // The levels 64, 32 and 16 are kept, and those from 8 down are left out although the data for
    // them was passed.
    EXPECT_EQ(3u, Native(id)->mipmapLevelCount());
    EXPECT_EQ(6u, Native(id)->arrayLength());
    EXPECT_TRUE(Recording().validationErrors.empty());
    m_Device->DeleteTexture(id);
}

TEST_F(MetalResourcesTest, EqualSamplingSharesOneSamplerAndAnisotropyStopsAtSixteen)
{
    MetalVBO& vbo = PositionVBO(3);
    std::vector<uint8_t> data(16 * 4);
    TextureID ids[3];
    for (TextureID& id : ids)
    {
        id = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(id, kTexDim2D, data.data(), 0, 4, 4, kTexFormatRGBA32, 1, 0, 0, kTexUsageNone,
                                  kTexColorSpaceLinear);
    }
    // The first two textures get identical settings and so need one sampler between them; the
    // third differs in filter, wrap and anisotropy and needs a second.
    m_Device->SetTextureParams(ids[0], kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 32, false, kTexColorSpaceLinear);
    m_Device->SetTextureParams(ids[1], kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 32, false, kTexColorSpaceLinear);
    m_Device->SetTextureParams(ids[2], kTexDim2D, kTexFilterTrilinear, kTexWrapRepeat, 0, true, kTexColorSpaceLinear);
    DrawTriangle(vbo); // opens the encoder
    // Three bindings send three sampler calls even though the first two carry the same object:
    // sharing saves sampler objects, not calls.
    for (int i = 0; i < 3; ++i)
        m_Device->SetTexture(kShaderFragment, i, i, ids[i], kTexDim2D, 0.0F);
    EXPECT_EQ(2u, m_Device->GetTextures().GetSamplerCount());
    const std::vector<metal::EncoderCall> samplers = Recording().Calls("setFragmentSamplerState");
    ASSERT_EQ(3u, samplers.size());
    EXPECT_EQ(samplers[0].object, samplers[1].object);
    const auto* anisotropic = static_cast<const MTLSamplerState*>(samplers[0].object);
    // The 32 asked for is cut to 16, the highest value Metal accepts.
    EXPECT_EQ(16u, anisotropic->descriptor.maxAnisotropy);
    EXPECT_EQ("Sampler_flt1_wrap1", anisotropic->descriptor.label);
    const auto* trilinear = static_cast<const MTLSamplerState*>(samplers[2].object);
    EXPECT_EQ(1u, trilinear->descriptor.maxAnisotropy) << "0 keeps the default";
    EXPECT_EQ(MTLSamplerMipFilterLinear, trilinear->descriptor.mipFilter);
    // A binding that did not change is not sent again; stage 3 binds nothing.
    m_Device->SetTexture(kShaderFragment, 0, 0, ids[0], kTexDim2D, 0.0F);
    EXPECT_EQ(3, CallCount("setFragmentTexture"));
    // This goes to the texture class directly. It returns true for a stage it binds nothing for,
    // so the result does not tell whether something was bound.
    EXPECT_TRUE(m_Device->GetTextures().SetTexture(kShaderGeometry, 0, 0, ids[0], 0.0F));
    EXPECT_EQ(3, CallCount("setFragmentTexture"));
    for (TextureID id : ids)
        m_Device->DeleteTexture(id);
}

TEST_F(MetalResourcesTest, FormatTables)
{
    // The last argument receives the format the data must have when uploaded. It starts as a value
    // none of the calls below should leave behind, so a missing write would show.
    TextureFormat upload = kTexFormatAlpha8;
    EXPECT_EQ(MTLPixelFormatABGR4Unorm, metal::PixelFormat(kTexFormatARGB4444, false, &upload));
    // The 4444 data has to be reordered before upload, so the format handed back differs from the
    // one asked about.
    EXPECT_EQ(kTexFormatRGBA4444, upload);
    EXPECT_EQ(MTLPixelFormatPVRTC_RGBA_4BPP_sRGB, metal::PixelFormat(kTexFormatPVRTC_RGBA4, true, &upload));
    EXPECT_EQ(MTLPixelFormatEAC_R11Unorm, metal::PixelFormat(kTexFormatEAC_R, true, &upload)) << "no sRGB variant";
    EXPECT_EQ(MTLPixelFormatInvalid, metal::PixelFormat(kTexFormatDXT1, false, &upload));
    // Even when there is no Metal format, the upload format is set, here to the source format
    // itself.
    EXPECT_EQ(kTexFormatDXT1, upload);
    EXPECT_EQ(MTLPixelFormatBGRA8Unorm_sRGB, metal::PixelFormat(kRTFormatARGB32, true));
    // These two formats are passed by number: 16 maps to a format and 21 maps to none.
    EXPECT_EQ(MTLPixelFormatR8Unorm_sRGB, metal::PixelFormat(static_cast<RenderTextureFormat>(16), true));
    EXPECT_EQ(MTLPixelFormatInvalid, metal::PixelFormat(static_cast<RenderTextureFormat>(21), false));
    // Depth and stencil are separate formats: 16 bits of depth are widened to a 32-bit float, and
    // a stencil format goes with the 24-bit kind but not with the 16-bit one.
    EXPECT_EQ(MTLPixelFormatDepth32Float, metal::DepthPixelFormat(kDepthFormat16));
    EXPECT_EQ(MTLPixelFormatStencil8, metal::StencilPixelFormat(kDepthFormat24));
    EXPECT_EQ(MTLPixelFormatInvalid, metal::StencilPixelFormat(kDepthFormat16));
    EXPECT_EQ(kTexFormatRGBAHalf, metal::KestoTextureFormat(MTLPixelFormatRGBA16Float));
    // The way back drops the sRGB mark, so a caller that needs the colour space has to keep it
    // elsewhere.
    EXPECT_EQ(kTexFormatRGBA32, metal::KestoTextureFormat(MTLPixelFormatRGBA8Unorm_sRGB));
    EXPECT_EQ(kTexFormatBGRA32, metal::KestoTextureFormat(MTLPixelFormatR32Float));
}
} // namespace
} // namespace metaltest
