// The Metal device's immediate geometry, read-backs and grabs, and its fixed-function state and
// generated Metal programs: chunking at primitive boundaries, the rows a read-back takes from the
// stand-in's top-down textures, the fog constant buffer, material and combiner limits, the
// generator's text and the fog patching of Metal programs.
#include "tests/Runtime/GfxDevice/metal/MetalDeviceFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/ShaderGeneratorMetal.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Math/FloatConversion.h"
#include "tests/Support/ConsoleCapture.h"
#include "tests/Support/TestFolders.h"
#include "tools/builders/BuiltinShaders.h"
#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

namespace metaltest
{
namespace
{
// Drives the Metal device through its public calls, then judges it by what the recording layer
// saw: the list of encoder calls, the counters for draws, commits and libraries, and the raw bytes
// of buffers and textures. The class adds nothing to its fixture; it gives these tests a suite
// name of their own. Since Recording() accumulates, a test that measures several steps either
// resets it between them or compares against a count taken earlier.
class MetalImmediateTest : public MetalDeviceTest
{
};

TEST_F(MetalImmediateTest, ImmediateGeometryIsDrawnInChunksEndingAtAPrimitiveBoundary)
{
    // Both cases exceed one chunk. 2100 triangle vertices split as 2046 (682 whole triangles) and
    // 54. The quad case is chosen with care: 2048 is itself a multiple of four, yet it splits
    // after 2044, which shows that a chunk holds fewer than 2048 vertices. 2044 / 4 * 6 gives 3066
    // indices, and the last quad gives 6.
    const struct Case
    {
        GfxPrimitiveType type;
        int vertices;
        const char* call;
        std::vector<int64_t> counts;
    } cases[] = {
        {kPrimitiveTriangles, 2100, "drawPrimitives", {2046, 54}},
        {kPrimitiveQuads, 2048, "drawIndexedPrimitives", {2044 / 4 * 6, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Without the reset the second case would also count the calls of the first.
        metal::ResetRecording();
        m_Device->ImmediateBegin(c.type);
        for (int i = 0; i < c.vertices; ++i)
            m_Device->ImmediateVertex(0.0F, 0.0F, static_cast<float>(i));
        m_Device->ImmediateEnd();
        std::vector<int64_t> counts;
        // The count sits at a different place in each call: drawPrimitives takes type, start and
        // vertex count, while drawIndexedPrimitives takes type and index count first. Triangles
        // are therefore compared in vertices and quads in indices.
        for (const metal::EncoderCall& call : Recording().Calls(c.call))
            counts.push_back(c.type == kPrimitiveTriangles ? call.args[2] : call.args[1]);
        EXPECT_EQ(c.counts, counts);
    }
    // Nothing to end draws nothing.
    metal::ResetRecording();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateEnd();
    EXPECT_EQ(0, Recording().draws);
}

TEST_F(MetalImmediateTest, ATextureUnitPastThreeIsReportedAndChangesNothing)
{
    ConsoleCapture capture;
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    // A texture coordinate is current state that the following vertices pick up, so it has to be
    // set before ImmediateVertex for the vertices below to carry it.
    m_Device->ImmediateTexCoord(1, 0.25F, 0.5F, 0.75F);
    m_Device->ImmediateTexCoord(4, 9.0F, 9.0F, 9.0F);
    for (int i = 0; i < 3; ++i)
        m_Device->ImmediateVertex(0, 0, 0);
    EXPECT_TRUE(capture.Contains("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"));
    m_Device->ImmediateEnd();
    // The vertices are read back from the dynamic buffer slot they were written to, after
    // ImmediateEnd and before anything else can move on to another slot.
    const metal::DynamicBuffer& slot = static_cast<DynamicMetalVBO&>(m_Device->GetDynamicVBO()).CurrentVertexSlot();
    const auto* vertex = reinterpret_cast<const ImmediateVertexMetal*>(slot.buffer->contents());
    EXPECT_FLOAT_EQ(0.5F, vertex->texCoords[1][1]);
    // Unit 3 still holds 0, so the 9.0 sent to unit 4 was dropped and not clamped to the last
    // valid unit. The check on unit 1 shows that the rejected call left earlier coordinates alone.
    EXPECT_FLOAT_EQ(0.0F, vertex->texCoords[3][0]);
}

// A 4 × 100 render texture whose stand-in rows (top first) hold their row number.
RenderSurfaceMetal& FillRows(RenderSurfaceHandle rt)
{
    auto& record = *static_cast<RenderSurfaceMetal*>(rt.object);
    // Four pixels of four bytes make a row of 16 bytes, which is also the stride handed to
    // replaceRegion. Row numbers 0 to 99 fit a byte, and because all four channels of a pixel hold
    // the same value, the checks don't depend on channel order.
    std::vector<uint8_t> bytes(4 * 100 * 4);
    for (int row = 0; row < 100; ++row)
        std::fill(bytes.begin() + row * 16, bytes.begin() + row * 16 + 16, static_cast<uint8_t>(row));
    record.texture->replaceRegion(MTLRegionMake2D(0, 0, 4, 100), 0, bytes.data(), 16);
    return record;
}

TEST_F(MetalImmediateTest, AReadBackTakesTheRowsCountedFromTheBottom)
{
    RenderSurfaceHandle rt = RenderTexture(4, 100, kRTFormatARGB32);
    FillRows(rt);
    SetTarget(rt);
    MetalVBO& vbo = PositionVBO(3);
    DrawTriangle(vbo); // an encoder is open and is ended by the read-back
    Image image(4, 10, kTexFormatRGBA32);
    // The region starts at x 0, y 10 and is 4 by 10. With y counted from the bottom of 100 rows, y
    // 10 is texture row 99 - 10 = 89 and the top of the region, y 19, is row 99 - 19 = 80.
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 10, 4, 10, 0, 0));
    // Engine rows go upwards: the bottom row of the region (y 10) is stand-in row 89.
    EXPECT_EQ(89, image.GetRowPtr(0)[0]);
    EXPECT_EQ(80, image.GetRowPtr(9)[0]);
    EXPECT_EQ(1, Recording().commandBuffersCommitted) << "the frame so far is committed and waited for";
    // A committed command buffer takes no more encoders, so the read-back has to leave a fresh one
    // behind for the draws that follow in the same frame.
    ASSERT_TRUE(metal::g_CurrentCommandBuffer) << "a new command buffer continues the frame";
    // The next draw opens a new encoder on the same target, loading its contents.
    DrawTriangle(vbo);
    // Any other load action would lose what was drawn before the read-back split the pass in two.
    EXPECT_EQ(MTLLoadActionLoad, Recording().passes.back().colorLoad[0]);
    EXPECT_TRUE(Recording().validationErrors.empty());
}

// The same rectangle, y 10 and height 10, selects different rows on the two paths. The direct copy
// takes it as top-down, rows 10 to 19; the path through a read-back takes it as bottom-up, rows 80
// to 89. The two checks pin that difference down, so changing either path changes which pixels a
// grab returns.
TEST_F(MetalImmediateTest, ASameFormatGrabCopiesUnflippedAndAnotherFormatReadsFlippedRows)
{
    RenderSurfaceHandle source = RenderTexture(4, 100, kRTFormatARGB32);
    FillRows(source);
    RenderSurfaceHandle same = RenderTexture(4, 10, kRTFormatARGB32);
    RenderSurfaceHandle half = RenderTexture(4, 10, kRTFormatARGBHalf);
    MetalVBO& vbo = PositionVBO(3);

    SetTarget(source);
    // The draw opens an encoder on the source, and a grab does nothing without one. The second
    // draw further down is there for the same reason, ahead of the second grab.
    DrawTriangle(vbo);
    m_Device->GrabIntoRenderTexture(same, RenderSurfaceHandle(), 0, 10, 4, 10);
    const std::vector<metal::EncoderCall> copies = Recording().Calls("copyFromTexture");
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(0, copies[0].args[0]);
    EXPECT_EQ(10, copies[0].args[1]) << "the origin is not flipped";
    // The first row of the destination holds 10, the number of the source row at the copy's
    // origin, so the copied pixels agree with the recorded arguments.
    EXPECT_EQ(10, static_cast<RenderSurfaceMetal*>(same.object)->texture->image(0, 0)[0]);

    DrawTriangle(vbo);
    m_Device->GrabIntoRenderTexture(half, RenderSurfaceHandle(), 0, 10, 4, 10);
    // The read-back counts the region from the bottom: stand-in rows 80 to 89, written as read.
    const auto& bytes = static_cast<RenderSurfaceMetal*>(half.object)->texture->image(0, 0);
    // Copies the two bytes out instead of casting the byte pointer, which avoids alignment and
    // aliasing trouble. The result is widened to int for EXPECT_NEAR.
    auto halfAt = [&](size_t offset) {
        unsigned short value = 0;
        memcpy(&value, bytes.data() + offset, 2);
        return static_cast<int>(value);
    };
    // Within a unit of the last place: the conversion rounds its own way.
    EXPECT_NEAR(FloatToHalf(80.0F / 255.0F), halfAt(0), 1);
    // A pixel of four halves takes 8 bytes and a row has 4 pixels, so offset 9 * 4 * 8 = 288 is
    // the first channel of the tenth and last row. The byte values 80 and 89 arrive as fractions
    // of 255.
    EXPECT_NEAR(FloatToHalf(89.0F / 255.0F), halfAt(9 * 4 * 8), 1);
    EXPECT_TRUE(Recording().validationErrors.empty());
}

TEST_F(MetalImmediateTest, AGrabWithoutAnOpenEncoderDoesNothing)
{
    RenderSurfaceHandle same = RenderTexture(4, 4, kRTFormatARGB32);
    // Setting a target alone opens no encoder; that waits for a draw. The grab must therefore
    // return before it copies or commits anything.
    SetBackBuffer();
    m_Device->GrabIntoRenderTexture(same, RenderSurfaceHandle(), 0, 0, 4, 4);
    EXPECT_EQ(0, CallCount("copyFromTexture"));
    EXPECT_EQ(0, Recording().commandBuffersCommitted);
}

// ---- fixed-function state --------------------------------------------------------------------

TEST_F(MetalImmediateTest, EqualFogIsWrittenOnceAndTheWriteOffsetWraps)
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = 1.0F;
    fog.end = 11.0F;
    fog.color = Vector4f(1.0F, 0.5F, 0.25F, 1.0F);
    m_Device->EnableFog(fog);
    // A record is 32 bytes and the offset moves on before the write, so the first record lies at
    // byte 32, which is float 8 in the line below.
    EXPECT_EQ(32, m_Device->GetFogWriteOffset());
    const auto* record = static_cast<const float*>(m_Device->GetFogBuffer()->contents()) + 8;
    // Linear fog is stored as factor = z * record[2] + record[3], with record[2] = -1 / (end -
    // start) = -1 / 10 and record[3] = end / (end - start) = 11 / 10. The factor is thus 1 at the
    // start distance 1 and 0 at the end distance 11.
    EXPECT_FLOAT_EQ(-0.1F, record[2]);
    EXPECT_FLOAT_EQ(1.1F, record[3]);
    unsigned short halves[4];
    // The colour follows the four floats as four packed halves, from byte 16 of the record; index
    // 1 is the green value 0.5.
    memcpy(halves, record + 4, sizeof halves);
    EXPECT_EQ(FloatToHalf(0.5F), halves[1]);
    m_Device->EnableFog(fog);
    EXPECT_EQ(32, m_Device->GetFogWriteOffset()) << "unchanged values are not written again";
    // Each step changes the density, so each call writes a record even though the mode is linear:
    // the comparison covers the density too. These 1023 records and the first make 1024, and 1024
    // * 32 bytes is the point where the offset returns to 0.
    for (int i = 2; i <= 1024; ++i)
    {
        fog.density = static_cast<float>(i);
        m_Device->EnableFog(fog);
    }
    EXPECT_EQ(0, m_Device->GetFogWriteOffset()) << "the 1,024th record wraps to the start";
    // Linear fog with start = end has no linear terms.
    fog.end = fog.start;
    m_Device->EnableFog(fog);
    // The write offset is in bytes and the pointer counts floats, hence the division by 4.
    const auto* last =
        static_cast<const float*>(m_Device->GetFogBuffer()->contents()) + m_Device->GetFogWriteOffset() / 4;
    EXPECT_EQ(0.0F, last[2]);
    EXPECT_EQ(0.0F, last[3]);
}

TEST_F(MetalImmediateTest, ShininessIsClampedAndScaledAndCombinersUseEightUnits)
{
    const float c[4] = {1, 1, 1, 1};
    m_Device->SetMaterial(c, c, c, c, 2.0F);
    // The input is clamped to 0..1 and then multiplied by 128: 2.0 becomes 1 and gives 128, while
    // -1.0 becomes 0.
    EXPECT_FLOAT_EQ(128.0F, m_Device->GetShininess());
    m_Device->SetMaterial(c, c, c, c, -1.0F);
    EXPECT_FLOAT_EQ(0.0F, m_Device->GetShininess());

    Fennic::TextureBinding bindings[10];
    // The handle is created for ten units, and the arrays passed with it have ten entries to
    // match. The device keeps to eight when the combiners are set and drops the last two.
    TextureCombinersHandle handle = m_Device->CreateTextureCombiners(10, bindings, nullptr, false, false);
    Fennic::TexEnvData environments[10];
    Vector4f colors[10];
    m_Device->SetTextureCombinersThreadable(handle, environments, colors);
    EXPECT_EQ(8, m_Device->GetTextureUnitCount());
    m_Device->DeleteTextureCombiners(handle);
}

// Asks about object-space generation on unit 0 twice, before and after a vertex program is set.
// The fixed-function path needs the position to generate coordinates; a caller's program computes
// its own outputs, so both the per-unit and the overall query must turn false although the unit's
// own settings haven't changed.
TEST_F(MetalImmediateTest, ACallerVertexProgramTurnsEveryTexGenQueryOff)
{
    Matrix4x4f identity;
    Fennic::TextureBinding binding;
    TextureCombinersHandle handle = m_Device->CreateTextureCombiners(1, &binding, nullptr, false, false);
    Fennic::TexEnvData environment;
    Vector4f color;
    m_Device->SetTextureCombinersThreadable(handle, &environment, &color);
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenObject, true, identity.m_Data);
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGen(0));
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGen());
    GpuProgramMetal* caller = CreateMetalShaderSource(kShaderVertex, "vertex float4 vs() { }", "vs");
    // The vertex program goes in the second slot. Slots not listed here are null, so there is no
    // fragment program, and the vertex program alone is enough to switch the queries off.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, caller};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const unsigned char* buffers[kShaderTypeCount] = {};
    m_Device->SetShadersThreadable(nullptr, programs, params, buffers);
    EXPECT_FALSE(m_Device->IsPositionRequiredForTexGen(0));
    EXPECT_FALSE(m_Device->IsPositionRequiredForTexGen());
    m_Device->DeleteTextureCombiners(handle);
    // The test owns the program and frees it after the last query that could look at it.
    delete caller;
}

TEST_F(MetalImmediateTest, TheKeyTakesLightsColourMaterialAndChannels)
{
    GfxVertexLight light;
    light.type = GfxVertexLight::kTypeDirectional;
    m_Device->SetFFLighting(true, true, kColorMatAmbientAndDiffuse);
    // Lights 0 to 5 are filled first, and DisableLights(6) then turns off those from index 6 up,
    // which gives the key its count of six.
    for (int i = 0; i < 6; ++i)
        m_Device->SetLight(i, light);
    m_Device->DisableLights(6);
    ChannelAssigns channels = PositionChannels();
    // The normals flag in the key comes from the channel bindings, not from the lighting state, so
    // the channel has to be bound before FillFFPState.
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    FfpState state;
    m_Device->FillFFPState(state, channels);
    EXPECT_EQ(6, state.lightCount);
    EXPECT_NE(0, state.flags & kFfpAllLightsDirectional);
    EXPECT_NE(0, state.flags & kFfpColorMaterialAmbientDiffuse);
    EXPECT_NE(0, state.flags & kFfpHasNormals);
    EXPECT_NE(0, state.flags & kFfpSpecularOn);

    ConsoleCapture capture;
    m_Device->SetFFLighting(true, false, static_cast<ColorMaterialMode>(5));
    m_Device->FillFFPState(state, channels);
    EXPECT_TRUE(capture.Contains("Unsupported color material mode"));
    // The same state was filled above with the ambient and diffuse flag set. That the flag is gone
    // shows that FillFFPState rebuilds the flags and doesn't add to old ones; an unsupported mode
    // is reported and sets neither material flag.
    EXPECT_EQ(0, state.flags & (kFfpColorMaterialAmbientDiffuse | kFfpColorMaterialEmission));
}

// ---- generated programs and fog patching ----------------------------------------------------

FfpState LitKey(int lights)
{
    FfpState state;
    // Clears the padding bytes as well as the fields, so a key has no undefined content and
    // whatever isn't set below is zero.
    memset(&state, 0, sizeof state);
    state.flags = kFfpLightingOn | kFfpHasNormals;
    state.lightCount = static_cast<uint8_t>(lights);
    state.lightType = 0x111111;
    return state;
}

// Counts matches by searching again one character past the last hit, so overlapping matches count
// too: "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(MetalImmediateTest, SixLightsGiveSixLightBlocksAndTheUniformsHaveTheirFixedLayout)
{
    const std::string text = ffp::metal::BuildShaderSource(LitKey(6));
    EXPECT_EQ(6, Occurrences(text, "\tcolor += computeDirLight(light"));
    EXPECT_NE(std::string::npos, text.find("light5.atten = mtl_u.light5Atten;"));
    // A result of 0 means that the text begins with this header, a stricter check than finding it
    // somewhere.
    EXPECT_EQ(0, text.find("#include <metal_stdlib>\nusing namespace metal;\n\n\n/* Vertex Program */\n\n"));
    EXPECT_NE(std::string::npos, text.find("\n\n/* Fragment Shader */\n\n"));

    GpuProgramParameters vertex, fragment;
    ffp::metal::FillProgramParams(vertex, fragment);
    ASSERT_EQ(1u, vertex.GetConstantBuffers().size());
    // The block is twelve matrices of 64 bytes, 768 in all, and then 41 vectors of 16 bytes, 656
    // more: 768 + 656 = 1424. Both stages report the full size, though the fragment set names
    // fewer values.
    EXPECT_EQ(1424, vertex.GetConstantBuffers()[0].size);
    EXPECT_EQ(1424, fragment.GetConstantBuffers()[0].size);
    EXPECT_EQ(0, vertex.GetBuiltinParams().mat[kShaderInstanceMatMVP].gpuIndex);
    EXPECT_EQ(64 * 3, vertex.GetBuiltinParams().mat[kShaderInstanceMatNormalMatrix].gpuIndex);
    // The texture matrices follow the first four matrices, so the eighth starts at 256 + 448 = 704
    // and ends at 768, where the vectors begin.
    EXPECT_EQ(64 * 4 + 64 * 7, vertex.GetBuiltinParams().mat[kShaderInstanceMatTexture7].gpuIndex);
    // 41 vectors from byte 768 on; the fragment set holds 5.
    EXPECT_EQ(41u, vertex.GetConstantBuffers()[0].valueParams.size());
    // The largest offset is searched for, so the test doesn't depend on the order of the list. The
    // last vector starts at 768 + 40 * 16 = 1408, and its 16 bytes reach the end of the block
    // exactly.
    int lastOffset = 0;
    for (const GpuProgramParameters::ValueParameter& p : vertex.GetConstantBuffers()[0].valueParams)
        lastOffset = std::max(lastOffset, p.index);
    EXPECT_EQ(1408, lastOffset);
    EXPECT_EQ(5u, fragment.GetConstantBuffers()[0].valueParams.size());
}

TEST_F(MetalImmediateTest, FogIsAppliedBeforeTheAlphaTestAndUnusedTexturesAreNotSampled)
{
    FfpState state;
    memset(&state, 0, sizeof state);
    state.fogMode = kFogExp2;
    state.alphaTest = kFuncGreater;
    state.texUnitCount = 2;
    // Unit 0 reads its texture; unit 1 takes the previous colour only.
    state.texUnitColorCombiner[0] = state.texUnitAlphaCombiner[0] = 0x01010000u;
    state.texUnitColorCombiner[1] = state.texUnitAlphaCombiner[1] = 0;
    const std::string fragment = ffp::metal::BuildFShaderSource(state);
    const size_t fog = fragment.find("\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n");
    // The key says "greater", so a pixel passes when its alpha is above the reference. The
    // generated text has to test the opposite, less or equal, because it discards the pixels that
    // fail.
    const size_t test = fragment.find("    if(color.a <= mtl_u.alphaTestReference.a)\n        discard_fragment();\n");
    ASSERT_NE(std::string::npos, fog);
    ASSERT_NE(std::string::npos, test);
    EXPECT_LT(fog, test);
    EXPECT_TRUE(IsTextureUsed(state, 0));
    EXPECT_FALSE(IsTextureUsed(state, 1));
    EXPECT_NE(std::string::npos, fragment.find("tex0.sample(smp0, mtl_i.texcoord0.xy)"));
    EXPECT_EQ(std::string::npos, fragment.find("tex1.sample"));
    EXPECT_NE(std::string::npos,
              fragment.find("\ttexture2d<float> tex1 [[texture(1)]],\n\tsampler smp1 [[sampler(1)]],\n"))
        << "the unit's texture and sampler are still parameters";
    const std::string vertex = ffp::metal::BuildVProgSource(state);
    EXPECT_NE(std::string::npos, vertex.find("\tfloat3\ttexcoord0 [[attribute(2)]];\n"));
    // The vertex program leaves out the coordinates of a unit whose texture isn't read, so a mesh
    // without that stream can be drawn. The fragment parameters, in contrast, keep the unit.
    EXPECT_EQ(std::string::npos, vertex.find("texcoord1"));
    // Squared exponential fog is the exponential of the negated square of density times depth,
    // hence the product with itself.
    EXPECT_NE(std::string::npos, vertex.find("_patchFog = _patchFog * _patchFog;"));
}

// A small vertex program with the places the patcher looks for: the end of the output struct, the
// start of the entry point, its first buffer parameter and the final return. The patcher works by
// text search, so the spacing and names here matter.
const char* const kPatchableVertex = "struct xlatMtlShaderOutput {\n  float4 gl_Position [[position]];\n};\n"
                                     "vertex xlatMtlShaderOutput xlatMtlMain (constant xlatMtlShaderUniform& _mtl_u "
                                     "[[buffer(0)]])\n{\n  xlatMtlShaderOutput _mtl_o;\n  return _mtl_o;\n}\n";

TEST_F(MetalImmediateTest, FogPatchingOfMetalPrograms)
{
    std::string text = kPatchableVertex;
    // Even with fog disabled the struct, the buffer parameter and the fogVar member are inserted
    // and the patch succeeds; just the calculation is left out.
    EXPECT_TRUE(PatchVertexShaderFogMetal(text, kFogDisabled));
    EXPECT_NE(std::string::npos, text.find("struct metalFogStruct { float4 fogParams; };\nvertex xlatMtlShaderOutput"));
    EXPECT_NE(std::string::npos,
              text.find("constant metalFogStruct& _mtl_fog [[buffer(6)]], constant xlatMtlShaderUniform&"));
    EXPECT_NE(std::string::npos, text.find("  half fogVar;\n};"));
    EXPECT_EQ(std::string::npos, text.find("_patchFog")) << "mode 0 computes nothing";

    text = kPatchableVertex;
    EXPECT_TRUE(PatchVertexShaderFogMetal(text, kFogLinear));
    // The factor uses z and w of fogParams, matching floats 2 and 3 of the fog record. With start
    // 1 and end 11, a depth of 6 gives -0.1 * 6 + 1.1 = 0.5.
    EXPECT_NE(std::string::npos, text.find("  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + "
                                           "_mtl_fog.fogParams.w);\nreturn _mtl_o;"));

    // Without the return the first two insertions stay and the patch fails.
    text = kPatchableVertex;
    // The erased piece is 17 characters long: two spaces, "return", a space, "_mtl_o;" and the
    // line break.
    text.erase(text.find("  return _mtl_o;\n"), 17);
    // The text is changed in place and isn't restored on failure, so a caller who still needs the
    // unpatched program must patch a copy.
    EXPECT_FALSE(PatchVertexShaderFogMetal(text, kFogExp));
    EXPECT_NE(std::string::npos, text.find("struct metalFogStruct"));
    EXPECT_NE(std::string::npos, text.find("_mtl_fog [[buffer(6)]]"));

    std::string pixel =
        "struct xlatMtlShaderInput {\n  half4 c;\n};\nstruct xlatMtlShaderOutput {\n  half4 "
        "_glesFragData_0 [[color(0)]];\n};\nfragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput "
        "_mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n{\n  "
        "xlatMtlShaderOutput _mtl_o;\n  return _mtl_o;\n}\n";
    // No mode is passed, since the mode matters just for the factor that the vertex stage
    // computes. The fragment stage blends with it: 1 keeps the colour and 0 gives the pure fog
    // colour. Its fog buffer sits at index 1, not at 6 as in the vertex stage.
    EXPECT_TRUE(PatchPixelShaderFogMetal(pixel));
    EXPECT_NE(std::string::npos, pixel.find("_mtl_fog [[buffer(1)]]"));
    EXPECT_NE(std::string::npos, pixel.find("mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, _mtl_i.fogVar)"));
}

TEST_F(MetalImmediateTest, FogVariantsAreCompiledOnFirstUseOnlyAndAFailureIsRemembered)
{
    CreateGpuProgramOutput output;
    // The first line of the text names the stage and isn't part of the program. The plain function
    // is compiled here, which is why the library count is taken after this call.
    std::unique_ptr<GpuProgram> program(CreateMetalShaderFennic(std::string("metal_vs\n") + kPatchableVertex, output));
    auto* metal = static_cast<GpuProgramMetal*>(program.get());
    ASSERT_TRUE(metal->IsSupported());
    EXPECT_EQ(kShaderVertex, metal->GetStage());
    const int libraries = Recording().librariesMade;
    const auto plain = metal->GetShader(0);
    EXPECT_EQ(libraries, Recording().librariesMade) << "mode 0 never compiles";
    const auto fogged = metal->GetShader(2);
    EXPECT_EQ(libraries + 1, Recording().librariesMade);
    EXPECT_NE(plain, fogged);
    // Asking again for the same mode returns the stored variant, so the library count in the next
    // check stays where it was.
    EXPECT_EQ(fogged, metal->GetShader(2));
    EXPECT_EQ(libraries + 1, Recording().librariesMade);

    // A fragment text that cannot be patched falls back to the plain function once and for all.
    std::unique_ptr<GpuProgram> pixel(
        CreateMetalShaderFennic("metal_fs\nfragment half4 xlatMtlMain() { return 0; }", output));
    auto* fragment = static_cast<GpuProgramMetal*>(pixel.get());
    EXPECT_EQ(kShaderFragment, fragment->GetStage());
    // This program has no input or output struct for the patcher to extend, so the fog variant
    // can't be built and mode 1 yields the same function as mode 0.
    EXPECT_EQ(fragment->GetShader(0), fragment->GetShader(1));
    // A failed mode is recorded as the bit 1 << mode, so mode 1 sets the value 2.
    EXPECT_NE(0u, fragment->GetFailedFogModes() & 2u);
}

TEST_F(MetalImmediateTest, TextsThatFindNoEntryPointAreReported)
{
    ConsoleCapture capture;
    CreateGpuProgramOutput output;
    // The text has a function, but neither "vertex" nor "fragment" marks it as an entry point.
    // This creator still returns an object, which reports itself as unsupported, so callers must
    // ask IsSupported and can't rely on null.
    std::unique_ptr<GpuProgram> program(CreateMetalShaderFennic("metal_fs\nfloat4 helper() { }", output));
    EXPECT_FALSE(program->IsSupported());
    EXPECT_TRUE(capture.Contains("Compilation failed\nthe source declares no function\n\n"));
    EXPECT_TRUE(capture.Contains("float4 helper() { }"));
    // Here the source compiles, but the name asked for isn't in it. Unlike the creator above, this
    // one returns null.
    EXPECT_EQ(nullptr, CreateMetalShaderSource(kShaderVertex, "vertex float4 vs() { }", "other"));
    EXPECT_TRUE(capture.Contains("Metal: Failed to get shader entry point 'other'\n"));
}

TEST_F(MetalImmediateTest, ValuesAreWrittenInTheParametersTypes)
{
    uint8_t block[32] = {};
    const float values[4] = {1.5F, 0.0F, -2.7F, 3.0F};
    WriteToCB(block, kShaderParamBool, 0, values, 3);
    // A bool takes one byte and is 1 for any value other than zero, negative ones included, so
    // -2.7 gives 1. The fourth byte stays 0 because the count is 3.
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1, 0}), std::vector<uint8_t>(block, block + 4));
    WriteToCB(block, kShaderParamHalf, 8, values, 4);
    unsigned short half = 0;
    memcpy(&half, block + 8, 2);
    EXPECT_EQ(FloatToHalf(1.5F), half);
    EXPECT_EQ(0, block[16]) << "four halves take 8 bytes";
    WriteToCB(block, kShaderParamShort, 16, values + 2, 1);
    int16_t s = 0;
    memcpy(&s, block + 16, 2);
    // The conversion to a short cuts off the fraction: -2.7 becomes -2, where rounding would give
    // -3.
    EXPECT_EQ(-2, s);
}

TEST_F(MetalImmediateTest, TheFixedFunctionDrawWritesTheDeviceProjectionTimesWorldView)
{
    MetalVBO& vbo = PositionVBO(3);
    Matrix4x4f projection, view, world;
    projection.SetPerspective(60.0F, 1.0F, 0.5F, 50.0F);
    view.SetTranslate(Vector3f(0, 0, -5));
    world.SetTranslate(Vector3f(1, 2, 0));
    m_Device->SetProjectionMatrix(projection);
    m_Device->SetViewMatrix(view.m_Data);
    m_Device->SetWorldMatrix(world.m_Data);
    DrawTriangle(vbo);
    const std::vector<metal::EncoderCall> binds = Recording().Calls("setVertexBuffer");
    const metal::EncoderCall* block = nullptr;
    // The loop doesn't stop at the first hit, so it ends with the last buffer bound at index 0,
    // the one in force at the draw.
    for (const metal::EncoderCall& call : binds)
        if (call.args[1] == 0)
            block = &call;
    ASSERT_NE(nullptr, block);
    const auto* buffer = static_cast<const MTLBuffer*>(block->object);
    // The uniforms sit inside a larger buffer at the offset given with the binding. The product
    // matrix is at byte 0 of the block, so the address is contents plus offset; the cast drops
    // const because contents() is called on a non-const buffer.
    const float* mvp = reinterpret_cast<const float*>(
        static_cast<const uint8_t*>(const_cast<MTLBuffer*>(buffer)->contents()) + block->args[0]);
    Matrix4x4f expected = projection * view * world;
    for (int column = 0; column < 4; ++column)
        expected.Get(2, column) = 0.5F * expected.Get(2, column) + 0.5F * expected.Get(3, column);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m_Data[i], mvp[i], 1e-5F) << i;
}
} // namespace
} // namespace metaltest

namespace metaltest
{
namespace
{
// Writes the source to a file, runs the C++ compiler over it and expects exit status 0. File names
// are the same on each call, so the files hold the latest program, and calls that share the folder
// must run one after another.
void ExpectCompilesOverShim(const std::string& source)
{
    const std::string folder = testfolders::SuitePath("msl");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/program.cpp";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the compiler opens it.
    std::ofstream(path) << source;
    // A syntax-only run still resolves names and checks types but writes no object file. Metal's
    // bracketed attributes are unknown to a C++ compiler, so that warning is off. Errors go to a
    // file, which becomes the failure message.
    const std::string command = std::string(KESTO_CXX_COMPILER) +
                                " -std=c++17 -fsyntax-only -Wno-attributes -x c++ -I " + KESTO_METAL_SHIM_DIR + " " +
                                path + " > " + folder + "/errors.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream errors(folder + "/errors.txt");
    const std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0, status) << text << "\n" << source;
}

// The generated programs of a table of keys compile as C++ over the project's shim of the Metal
// standard header: every name they use is declared and every expression has a type.
TEST(MetalGeneratedSource, CompilesOverTheShimHeader)
{
    // Starts each case from an all-zero key, so a case states just the fields it is about.
    auto key = [] {
        FfpState s;
        memset(&s, 0, sizeof s);
        return s;
    };
    std::vector<std::pair<const char*, FfpState>> cases;
    cases.emplace_back("unlit, vertex colour", key());
    {
        FfpState s = key();
        s.flags = kFfpLightingOn | kFfpHasNormals | kFfpSpecularOn | kFfpColorMaterialAmbientDiffuse;
        s.lightCount = 8;
        s.lightType = 0x01201201;
        s.fogMode = kFogLinear;
        s.alphaTest = kFuncGreater;
        cases.emplace_back("eight mixed lights, fog, alpha test", s);
    }
    {
        FfpState s = key();
        s.flags = kFfpNoVertexColor;
        s.texUnitCount = 4;
        // Each unit gets a different generation mode, the last one none, so a single program
        // covers generated and plain coordinates side by side.
        const int gens[4] = {kTexGenSphereMap, kTexGenObject, kTexGenCubeReflect, kTexGenNone};
        for (int i = 0; i < 4; ++i)
        {
            s.texUnitGen[i] = gens[i];
            s.texUnitColorCombiner[i] = 0x01010000u; // the texture
            s.texUnitAlphaCombiner[i] = 0x01050004u;
        }
        // Bit 2 belongs to unit 2, the one with cube reflection above, so its texture has to be
        // declared and sampled as a cube.
        s.texUnitCube = 1u << 2;
        s.texUnitMatrix = 0xFF;
        s.fogMode = kFogExp2;
        s.alphaTest = kFuncNever;
        cases.emplace_back("texture generation of every kind", s);
    }
    {
        FfpState s = key();
        s.texUnitCount = 2;
        // Modulate by the constant colour, then a dot3 on colour with a separate alpha.
        s.texUnitColorCombiner[0] = s.texUnitAlphaCombiner[0] = 0x01010101u;
        s.texUnitColorCombiner[1] = 0x06010000u;
        s.texUnitAlphaCombiner[1] = 0x01050004u;
        s.texUnitMatrix = 0x2;
        cases.emplace_back("combiners", s);
    }
    for (const auto& [name, state] : cases)
    {
        SCOPED_TRACE(name);
        ExpectCompilesOverShim(ffp::metal::BuildShaderSource(state));
    }
}

// The built-in shaders' Metal programs (the text after "metal_vs" or "metal_fs" and its line
// break) compile over the shim too.
TEST(MetalGeneratedSource, BuiltinShadersMetalProgramsCompileOverTheShimHeader)
{
    const std::string shaders[] = {builders::kErrorShaderText,
                                   builders::kDiffuseShaderText,
                                   builders::kFontShaderText,
                                   builders::BuildAtlasShaderText(""),
                                   builders::BuildAtlasShaderText(" (AlphaClip)"),
                                   builders::BuildAtlasShaderText(" (SoftClip)"),
                                   builders::BuildUnlitTextureShaderText(),
                                   builders::BuildDepthCutoutShaderText(),
                                   builders::BuildCombineShaderText(""),
                                   builders::BuildCombineShaderText(" (White)"),
                                   builders::BuildCombineShaderText(" (Black)"),
                                   builders::BuildCombineShaderText(" (Blur)"),
                                   builders::BuildCombineShaderText("", true, " (AlphaClip)"),
                                   builders::BuildCombineShaderText("", true, " (SoftClip)"),
                                   builders::BuildCombineShaderText(" (Blur)", true, " (SoftClip)"),
                                   builders::BuildFontShaderText(" (AlphaClip)"),
                                   builders::BuildFontShaderText(" (SoftClip)"),
                                   builders::BuildFlareShaderText(),
                                   builders::BuildHaloShaderText(),
                                   builders::BuildClearShaderText(),
                                   builders::BuildGUIShaderText("Hidden/Internal-GUITexture", false, false),
                                   builders::BuildGUIShaderText("Hidden/Internal-GUITextureClip", true, false),
                                   builders::BuildGUIShaderText("Hidden/Internal-GUITextureBlit", true, false),
                                   builders::BuildGUIShaderText("Hidden/Internal-GUITextureClipText", true, true)};
    int programs = 0;
    for (const std::string& shader : shaders)
        for (const char* kind : {"\"metal_vs\n", "\"metal_fs\n"})
            for (size_t at = shader.find(kind); at != std::string::npos; at = shader.find(kind, at + 1))
            {
                SCOPED_TRACE(shader.substr(0, shader.find('\n')));
                // The quote, the eight letters of the marker and the line break are 10 characters.
                // The program runs from there to the next quote, so this works as long as a
                // program contains no quote itself.
                const size_t start = at + 10;
                const size_t end = shader.find('"', start);
                ASSERT_NE(std::string::npos, end);
                ExpectCompilesOverShim(shader.substr(start, end - start));
                ++programs;
            }
    // A vertex and a fragment program in each shader, in each of the clear shader's eight passes.
    EXPECT_EQ(2 * 23 + 2 * 8, programs);
}

// Loaded with the Metal device current, the GUI, screen-clear and sprite shaders run their Metal
// sub-shader (the first), each pass valid, rather than falling to the error shader.
TEST_F(MetalImmediateTest, BuiltinGUIAndClearShadersTakeTheirMetalSubShader)
{
    // The factory is shared by whatever parses shaders, so the earlier one is kept and put back at
    // the end for later tests.
    const GpuProgramFactory saved = GetGpuProgramFactory(kGpuProgramFactoryMetal);
    SetGpuProgramFactory(kGpuProgramFactoryMetal, &CreateMetalShaderFennic);
    std::vector<std::pair<std::string, std::string>> shaders = builders::GUIShaders();
    shaders.emplace_back("Internal-Clear.shader", builders::BuildClearShaderText());
    shaders.emplace_back("Sprites-Default.shader", builders::BuildSpritesDefaultShaderText());
    for (const auto& [name, text] : shaders)
    {
        SCOPED_TRACE(name);
        Fennic::ShaderPtrVector dependencies;
        Fennic::ParserShader* tree = nullptr;
        ShaderErrors errors;
        std::unique_ptr<Fennic::IntShader> shader(Fennic::ParseShader(text.data(), text.size(), dependencies, false,
                                                                      &tree, errors, m_Device->GetRenderer(), nullptr));
        // The parser hands the tree back through a raw pointer, so it can be taken into ownership
        // only after the call has filled it in.
        std::unique_ptr<Fennic::ParserShader> parsed(tree);
        ASSERT_NE(nullptr, shader);
        // The sub-shader is chosen when the shader is loaded, so PostLoad has to come before the
        // queries about the active one.
        shader->PostLoad();
        EXPECT_EQ(0, shader->GetActiveSubShaderIndex());
        // Counting valid passes catches a program that failed to build even when the sub-shader
        // itself was still chosen.
        const int passes = name == "Internal-Clear.shader" ? 8 : 1;
        EXPECT_EQ(passes, shader->GetActiveSubShader().GetValidPassCount());
    }
    SetGpuProgramFactory(kGpuProgramFactoryMetal, saved);
}
} // namespace
} // namespace metaltest
