// The OpenGL ES 3.0 back end's program machinery on Mesa: parameter reflection, the uniform cache
// and the uniform buffers, on a real 3.0 context.
#include <gtest/gtest.h>

#include <cmath>    // std::signbit
#include <cstdlib>  // setenv
#include <cstring>  // memcpy
#include <iterator> // std::size
#include <string>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GLSLUtilities.h" // CanUseOptimizedFogCodeGLES
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h" // UploadUniformMatrix4
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"
#include "Runtime/GfxDevice/opengles30/KestoGLES30Ext.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/LogCapture.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30MesaContext.h"

namespace
{
// Reflected parameters keep their names as integers from FastPropertyName, so the tests turn text
// into the same integer before they compare.
int PropertyName(const char* text)
{
    return Fennic::FastPropertyName(text).index;
}

// Searches the parameters outside uniform blocks; members of a block are in their constant
// buffer's own valueParams and are not found here. The pointer leads into params, so it must not
// outlive params or a change to its list. Null means no such name, which some tests use to prove
// that a name is absent.
const GpuProgramParameters::ValueParameter* FindValue(const GpuProgramParameters& params, const char* name)
{
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
        if (param.name == PropertyName(name))
            return &param;
    return nullptr;
}

// A values block holding one vector.
struct VectorBlock
{
    // A vector has no count in front of it, unlike the matrix blocks further down, which begin
    // with an int. The block is therefore 16 bytes long.
    float values[4];
};
} // namespace

TEST_F(GLES30Mesa, EqualVectorsAreSentOnceAndASignOfZeroCounts)
{
    // The expression has to use _Color: a GLSL linker may drop a uniform that has no effect, and
    // reflection would then find nothing.
    const unsigned program = Link("uniform vec4 _Color;", "_Color");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    ASSERT_EQ(1u, params.GetValueParams().size());
    UniformCacheGLES cache;
    cache.Create(&params, -1, -1);
    // Zeroed after linking and reflection, so that the totals below start from the loop's first
    // upload.
    ResetGLCallCounts();

    struct Step
    {
        const char* name;
        VectorBlock block;
        // A running total, not a count per step: 1, 1, 2, 2 means that the first and third steps
        // send and the two repeats do not.
        uint64_t sentSoFar;
    } steps[] = {
        {"first value", {{1.0F, 0.0F, 2.0F, 3.0F}}, 1},
        {"same again", {{1.0F, 0.0F, 2.0F, 3.0F}}, 1},
        {"-0.0 after 0.0", {{1.0F, -0.0F, 2.0F, 3.0F}}, 2},
        {"same again", {{1.0F, -0.0F, 2.0F, 3.0F}}, 2},
    };
    // The order matters, because all steps share one cache and each is compared with what the step
    // before left in it.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const auto* values = reinterpret_cast<const unsigned char*>(&step.block);
        // The returned pointer is just past the values consumed, here 16 bytes on. It has to
        // advance for the repeats too, where nothing is sent.
        EXPECT_EQ(values + sizeof(VectorBlock), ApplyValuesBaseGLES(&cache, params, nullptr, values));
        EXPECT_EQ(step.sentSoFar, GetGLCallCount(kGL_Uniform4fv));
    }
    float sent[4] = {};
    gGL.GetUniformfv(program, params.GetValueParams()[0].index, sent);
    // 0.0F == -0.0F is true, so comparing values could not tell whether the second zero arrived.
    // The sign bit read back from the driver can.
    EXPECT_TRUE(std::signbit(sent[1]));
}

// A per-draw matrix goes through the current program's cache: the same matrix again makes no
// call, a change makes one. So does a matrix for another program made current without naming a
// cache, the matrix after its location was set another way, and after the cache was built again.
// The values a program holds stay its own while others are current.
TEST_F(GLES30Mesa, AnUnchangedPerDrawMatrixIsSentOnce)
{
    const unsigned program = Link("uniform mat4 _MVP;", "_MVP * _glesVertex");
    const unsigned other = Link("uniform mat4 _MVP;", "_MVP * _glesVertex * 0.5");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    const GpuProgramParameters::ValueParameter* mvp = FindValue(params, "_MVP");
    ASSERT_NE(nullptr, mvp);
    // The matrix entry below carries a single location and is used with both programs, so the two
    // must agree on where _MVP lies.
    ASSERT_EQ(mvp->index, gGL.GetUniformLocation(other, "_MVP"));
    DeviceStateGLES state;
    // The global points at a local from here until the end of the test. The checks in between are
    // EXPECTs, which do not leave the function, so the reset on the last line is reached; an
    // ASSERT here could leave the pointer dangling.
    g_DeviceStateGLES = &state;
    UniformCacheGLES cache;
    cache.Create(&params, -1, -1);
    BuiltinShaderParamIndices::MatrixParamData entry;
    entry.gpuIndex = mvp->index;
    entry.rows = entry.cols = 4;
    Matrix4x4f a, b;
    a.SetIdentity();
    b.SetIdentity();
    // Matrices are stored column by column, so float 12 is column 3, row 0: the x translation. The
    // two matrices differ in this one float, which the loop reads back as held[12].
    b.m_Data[12] = 2.0F;
    // The values block of the matrix sent another way: its float count, then its floats.
    struct MatrixBlock
    {
        int count = 16;
        float values[16];
    } block;
    // The block carries the identity, not b. After it has been applied the program holds
    // translation 0, so b really has to be sent again to get back to 2.
    memcpy(block.values, a.m_Data, sizeof(block.values));
    enum Before
    {
        kNothing,
        kOtherProgram,   // another program made current without naming a cache
        kSentAnotherWay, // the same location set through the material values (one call)
        kCacheBuiltAgain,
    };
    struct Step
    {
        const char* name;
        Before before;
        const Matrix4x4f* matrix;
        // A running total. The step that sets the location another way goes from 3 to 5: one call
        // carries the identity through the material values, the next brings b back.
        uint64_t sentSoFar;
        GLfloat translation; // what the program holds after the step
    } steps[] = {
        {"first", kNothing, &a, 1, 0.0F},
        {"same again", kNothing, &a, 1, 0.0F},
        {"changed", kNothing, &b, 2, 2.0F},
        {"same again", kNothing, &b, 2, 2.0F},
        {"another program without a cache", kOtherProgram, &b, 3, 2.0F},
        {"back to the first, same again", kNothing, &b, 3, 2.0F},
        {"after the location was set another way", kSentAnotherWay, &b, 5, 2.0F},
        {"after the cache was built again", kCacheBuiltAgain, &b, 6, 2.0F},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        switch (step.before)
        {
            case kNothing: break;
            // The matrix b now goes to the other program, raising the total from 2 to 3, while the
            // first program keeps the 2.0 it was given in the third step.
            case kOtherProgram: gles::UseGLSLProgram(state, other); break;
            case kSentAnotherWay:
                ApplyValuesBaseGLES(&cache, params, nullptr, reinterpret_cast<const unsigned char*>(&block));
                break;
            // The rebuilt cache has forgotten b although the GL program still holds it, so the
            // same matrix costs one more call: 5 becomes 6.
            case kCacheBuiltAgain: cache.Create(&params, -1, -1); break;
        }
        // The other program has to stay current for the upload in its own step. The remaining
        // steps make the first program current together with its cache, after any rebuild above.
        if (step.before != kOtherProgram)
            gles::UseGLSLProgram(state, program, cache);
        UploadUniformMatrix4(entry, nullptr, step.matrix->m_Data, state.m_CBs);
        EXPECT_EQ(step.sentSoFar, GetGLCallCount(kGL_UniformMatrix4fv));
        // glGetUniformfv takes the program by name, so this reads the first program even in the
        // step where the other one is current.
        GLfloat held[16] = {};
        gGL.GetUniformfv(program, mvp->index, held);
        EXPECT_EQ(step.translation, held[12]);
    }
    // A cache that goes is no longer the device's.
    cache.Destroy();
    // The last step left this cache current, so a pointer kept past Destroy would show here.
    EXPECT_EQ(nullptr, gles::CurrentProgramCache(state));
    g_DeviceStateGLES = nullptr;
}

TEST_F(GLES30Mesa, IntegerUniformsTruncateTowardZero)
{
    const unsigned program = Link("uniform ivec2 _Ints;", "vec4(_Ints, 0, 0)");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    const GpuProgramParameters::ValueParameter* ints = FindValue(params, "_Ints");
    ASSERT_NE(nullptr, ints);
    EXPECT_EQ(kShaderParamInt, ints->type);
    EXPECT_EQ(2, ints->cols);
    // The values are floats although the uniform holds integers. The negative one tells truncation
    // from flooring: -2.9 becomes -2, where flooring would give -3, and rounding would turn 2.9
    // into 3.
    const VectorBlock block = {{2.9F, -2.9F, 0.0F, 0.0F}};
    // No cache is passed, so the values go to the driver without being compared with earlier ones.
    ApplyValuesBaseGLES(nullptr, params, nullptr, reinterpret_cast<const unsigned char*>(&block));
    GLint sent[2] = {};
    gGL.GetUniformiv(program, ints->index, sent);
    EXPECT_EQ(2, sent[0]);
    EXPECT_EQ(-2, sent[1]);
}

TEST_F(GLES30Mesa, ArraysBecomeOneParameterPerElement)
{
    struct Case
    {
        const char* name;
        int declaredSize;
        // With 120 elements declared, elements 0 to 98 become parameters and the rest are left out
        // with an error in the log. The program is still usable, so the first 99 are checked as
        // usual.
        int expectedElements;
        bool error;
    } cases[] = {
        {"three elements", 3, 3, false},
        {"more than 99", 120, 99, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The index comes from a vertex attribute, so the linker cannot tell which elements are
        // used. With a constant index it might shorten the array and change the count.
        const unsigned program =
            Link("uniform vec4 _Arr[" + std::to_string(c.declaredSize) + "];", "_Arr[int(_glesVertex.x)]");
        GpuProgramParameters params;
        // Has to exist before the reflection below, which is where the error is logged.
        LogCapture log;
        FillParamsBaseGLES(program, params, nullptr, true);
        EXPECT_EQ(c.error, LogCapture::Contains("GLSL: array sizes larger than 99 not supported")) << LogCapture::All();
        // The exact size also rules out an additional parameter for the array as a whole.
        EXPECT_EQ(size_t(c.expectedElements), params.GetValueParams().size());
        for (int i = 0; i < c.expectedElements; ++i)
        {
            // Element 2 is called _Arr2 as a parameter and _Arr[2] in GLSL; both names have to
            // lead to the same location.
            const std::string name = "_Arr" + std::to_string(i);
            const GpuProgramParameters::ValueParameter* element = FindValue(params, name.c_str());
            ASSERT_NE(nullptr, element) << name;
            const std::string glslName = "_Arr[" + std::to_string(i) + "]";
            EXPECT_EQ(gGL.GetUniformLocation(program, glslName.c_str()), element->index) << name;
            EXPECT_EQ(4, element->cols);
        }
        // Element 99 would be the hundredth. It lies past the end of the short array and past the
        // limit for the long one.
        EXPECT_EQ(nullptr, FindValue(params, "_Arr99"));
    }
}

TEST_F(GLES30Mesa, SamplersReadUnitsInReflectionOrder)
{
    const unsigned program =
        Link("", "vec4(0.0)", "uniform sampler2D _A;\nuniform sampler2D _B;\nuniform samplerCube _C;",
             "texture(_A, vec2(0.0)) + texture(_B, vec2(0.0)) + texture(_C, vec3(1.0))");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    const std::vector<GpuProgramParameters::TextureParameter>& textures = params.GetTextureParams();
    ASSERT_EQ(3u, textures.size());
    // The driver chooses the order in which it lists the uniforms, so the test does not expect _A
    // at unit 0. It checks that units follow the list and then looks up whichever sampler stands
    // there.
    for (int unit = 0; unit < 3; ++unit)
    {
        SCOPED_TRACE(unit);
        const GpuProgramParameters::TextureParameter& texture = textures[size_t(unit)];
        EXPECT_EQ(unit, texture.index);
        EXPECT_EQ(-1, texture.samplerIndex);
        // The sampler uniform reads the unit it was given.
        GLint bound = -1;
        const char* names[] = {"_A", "_B", "_C"};
        // Should none of the names match, bound stays -1, which is no unit, and the check after
        // the loop fails for unit 0 as well.
        for (const char* name : names)
            if (PropertyName(name) == texture.name)
                gGL.GetUniformiv(program, gGL.GetUniformLocation(program, name), &bound);
        EXPECT_EQ(unit, bound);
    }
    // Counted over the whole list because the position of the one cube sampler is up to the
    // driver.
    int cubes = 0;
    for (const auto& texture : textures)
        cubes += texture.dim == kTexDimCUBE;
    EXPECT_EQ(1, cubes);

    SCOPED_TRACE("without sampler assignment");
    GpuProgramParameters noSamplers;
    // The last argument turns texture parameters off: the same program, with the same samplers in
    // use, then reports none.
    FillParamsBaseGLES(program, noSamplers, nullptr, false);
    EXPECT_TRUE(noSamplers.GetTextureParams().empty());
}

TEST_F(GLES30Mesa, BuiltinValuesFeedTheRemappedLightUniforms)
{
    const unsigned program = Link("struct LightSource { vec4 diffuse; vec4 position; };\n"
                                  "uniform LightSource _glesLightSource[4];\n"
                                  "uniform mat3 _Rotation;",
                                  "_glesLightSource[2].diffuse + vec4(_Rotation * vec3(1.0), 0.0)");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    // Reflection renames the struct member: the array index in _glesLightSource[2].diffuse becomes
    // the digit at the end of kesto_LightColor2.
    const GpuProgramParameters::ValueParameter* color = FindValue(params, "kesto_LightColor2");
    ASSERT_NE(nullptr, color);
    // The parameter is renamed, not listed a second time under its GLSL name. A uniform without a
    // mapping, such as _Rotation, keeps its own.
    EXPECT_EQ(nullptr, FindValue(params, "_glesLightSource[2].diffuse"));
    ASSERT_NE(nullptr, FindValue(params, "_Rotation"));

    BuiltinShaderParamValues builtins;
    // The four components differ and are exact in binary, so a shifted component would fail the
    // plain equality checks below.
    const Vector4f value(0.25F, 0.5F, 0.75F, 1.0F);
    builtins.SetVectorParam(BuiltinVectorIndex("kesto_LightColor2"), value);
    // There is no values block, so the colour can only have come from the built-in values.
    ApplyValuesBaseGLES(nullptr, params, &builtins, nullptr);
    float sent[4] = {};
    gGL.GetUniformfv(program, color->index, sent);
    EXPECT_EQ(0.5F, sent[1]);
    EXPECT_EQ(1.0F, sent[3]);
}

TEST_F(GLES30Mesa, ThreeByThreeMatricesTakeTheUpperLeftOfTheValues)
{
    const unsigned program = Link("uniform mat3 _Rotation;", "vec4(_Rotation * vec3(1.0), 0.0)");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    const GpuProgramParameters::ValueParameter* rotation = FindValue(params, "_Rotation");
    ASSERT_NE(nullptr, rotation);
    EXPECT_EQ(3, rotation->rows);
    struct
    {
        // The block carries a whole 4x4 matrix although the uniform needs nine floats.
        int count = 16;
        float m[16];
    } block;
    // Each float equals its position, so the numbers read back tell which ones were taken.
    for (int i = 0; i < 16; ++i)
        block.m[i] = float(i);
    const auto* values = reinterpret_cast<const unsigned char*>(&block);
    // The whole block is consumed, 4 bytes of count and 64 of floats, even though nine floats are
    // used. Stopping early would misplace whatever values follow.
    EXPECT_EQ(values + sizeof(block), ApplyValuesBaseGLES(nullptr, params, nullptr, values));
    float sent[9] = {};
    gGL.GetUniformfv(program, rotation->index, sent);
    // Three floats come from each of the first three columns of four: 3, 7 and 11 are skipped, and
    // so is the last column, 12 to 15. Copying nine floats in a row would give 0 to 8.
    const float expected[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], sent[i]) << i;
}

TEST_F(GLES30Mesa, BlocksOfOneNameAndSizeShareOneUniformBuffer)
{
    ASSERT_TRUE(gGraphicsCaps.gles.hasUniformBuffers);
    const char* block16 = "uniform Shared { vec4 _Tint; };";
    const char* block32 = "uniform Shared { vec4 _Tint; vec4 _Offset; };";
    const unsigned programs[] = {
        Link(block16, "_Tint"),
        Link(block16, "_Tint * 2.0"),
        Link(block32, "_Tint + _Offset"),
    };
    ConstantBuffersGLES buffers;
    for (unsigned program : programs)
    {
        gGL.UseProgram(program);
        GpuProgramParameters params;
        FillParamsBaseGLES(program, params, nullptr, true);
        ASSERT_EQ(1u, params.GetConstantBuffers().size());
        const GpuProgramParameters::ConstantBuffer& cb = params.GetConstantBuffers()[0];
        EXPECT_EQ(PropertyName("Shared"), cb.name);
        EXPECT_EQ(0, cb.bindIndex);
        EXPECT_TRUE(params.GetValueParams().empty()) << "members live in the buffer";
        const GpuProgramParameters::ValueParameter* tint = nullptr;
        for (const GpuProgramParameters::ValueParameter& member : cb.valueParams)
            if (member.name == PropertyName("_Tint"))
                tint = &member;
        ASSERT_NE(nullptr, tint);
        // For a block member the index is a byte offset into the buffer, not a uniform location.
        EXPECT_EQ(0, tint->index) << "the first member's offset";
        // Name and size together identify a buffer. The second program repeats the name with 16
        // bytes and adds nothing; the third brings 32 bytes, so three calls leave two buffers.
        buffers.SetCBInfo(cb.name, cb.size);
    }
    EXPECT_EQ(2u, buffers.GetBuffers().size());

    // A member written through the buffer reaches the GPU once the draw updates the buffers.
    const int row = buffers.FindAndBindCB(PropertyName("Shared"), 0, 16);
    // Two buffers share the name, so it is the size of 16 that picks the first one made. The row
    // is used as an index below, hence the ASSERT.
    ASSERT_EQ(0, row);
    const float tint[4] = {0.5F, 0.5F, 0.5F, 1.0F};
    buffers.SetCBConstant(row, 0, tint, sizeof(tint));
    buffers.UpdateBuffers();
    float read[4] = {};
    gGL.BindBuffer(GL_UNIFORM_BUFFER, buffers.GetBuffers()[0].buffer);
    void* mapped = gGL.MapBufferRange(GL_UNIFORM_BUFFER, 0, 16, GL_MAP_READ_BIT);
    ASSERT_NE(nullptr, mapped);
    // Copied out before the unmap, after which the mapped pointer is no longer valid.
    memcpy(read, mapped, sizeof(read));
    gGL.UnmapBuffer(GL_UNIFORM_BUFFER);
    EXPECT_EQ(0.5F, read[0]);
    EXPECT_EQ(1.0F, read[3]);
    buffers.Clear();
}

TEST_F(GLES30Mesa, ArrayMembersOfABlockLieOneStrideApart)
{
    // std140 fixes the offsets, so they can be written down as numbers; in the default layout the
    // driver would choose them. The index from an attribute keeps the whole list in use.
    const unsigned program =
        Link("layout(std140) uniform Lists { vec4 _Head; vec4 _List[3]; };", "_Head + _List[int(_glesVertex.x)]");
    GpuProgramParameters params;
    FillParamsBaseGLES(program, params, nullptr, true);
    ASSERT_EQ(1u, params.GetConstantBuffers().size());
    const GpuProgramParameters::ValueParameterArray& members = params.GetConstantBuffers()[0].valueParams;
    // std140: each vec4 element takes 16 bytes after the 16 of _Head.
    const struct
    {
        const char* name;
        int offset;
    } expected[] = {{"_Head", 0}, {"_List0", 16}, {"_List1", 32}, {"_List2", 48}};
    // Four entries in all: the array has none of its own beside its elements.
    ASSERT_EQ(std::size(expected), members.size());
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.name);
        bool found = false;
        // Searched by name, because the driver does not promise to list members in the order of
        // their offsets.
        for (const GpuProgramParameters::ValueParameter& member : members)
            if (member.name == PropertyName(e.name))
            {
                found = true;
                EXPECT_EQ(e.offset, member.index);
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(GLES30Mesa, TheDriversVaryingLimitAdmitsTheOptimizedFog)
{
    GLint varyings = 0;
    gGL.GetIntegerv(GL_MAX_VARYING_VECTORS, &varyings);
    EXPECT_GT(varyings, 2);
    EXPECT_EQ(varyings, gGraphicsCaps.gles.maxVaryings);
    // The shader passes on a single varying, uv, which leaves room under a limit above two.
    EXPECT_TRUE(CanUseOptimizedFogCodeGLES("attribute vec4 _glesVertex;\nvarying vec2 uv;\n"
                                           "void main() { uv = _glesVertex.xy; gl_Position = _glesVertex; }\n"));
}
