// The fixed-function key as the OpenGL ES devices build it, its comparators, and the OpenGL ES
// fixed-function shader text.
#include <gtest/gtest.h>

#include <cstring> // memcmp
#include <functional>
#include <sstream>
#include <string>

#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GfxDevice.h" // GfxFogParams
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/opengles/ShaderGeneratorGLES.h"
#include "tests/Runtime/GfxDevice/opengles/FixedFunctionTestKeys.h"
#include "tests/Support/LogCapture.h"

using namespace combiner;

namespace
{
// Two keys count as the same when neither sorts before the other, which is how an ordered map
// keyed with Compare decides that a key is already present. Equality of the bytes plays no part
// here; SameBytes below is the stricter check.
template <class Compare> bool Equivalent(const FfpState& a, const FfpState& b)
{
    const Compare less;
    return !less(a, b) && !less(b, a);
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". Needles that must not match inside a longer name therefore carry their own
// context, such as leading spaces or an opening bracket.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

// Only the first `units` combiner pairs are written; later entries keep what MakeFfpKey gave them.
// There is no range check, so `units` must fit the combiner arrays of FfpState.
FfpState TexturedKey(int units)
{
    FfpState key = MakeFfpKey();
    key.texUnitCount = static_cast<uint8_t>(units);
    for (int i = 0; i < units; ++i)
        key.texUnitColorCombiner[i] = key.texUnitAlphaCombiner[i] = kModulateTexture;
    return key;
}

// The generators and the key builder read the global gGraphicsCaps, and some tests switch
// capabilities on. Resetting it on both sides keeps one test's capabilities from changing the text
// or key another test sees.
class FixedFunctionGLES : public ::testing::Test
{
protected:
    void SetUp() override { gGraphicsCaps = GraphicsCaps(); }
    void TearDown() override { gGraphicsCaps = GraphicsCaps(); }
};
} // namespace

// The three comparators let a full program, a vertex shader and a fragment shader be cached
// separately. A field missing from a comparator would make two different shaders share one entry;
// a needless field would produce duplicates of the same shader.
TEST_F(FixedFunctionGLES, EachComparatorSeesOnlyWhatItsStageDependsOn)
{
    struct Case
    {
        const char* name;
        std::function<void(FfpState&)> change;
        bool full, vertex, fragment; // true: the changed key is a different key there
    };
    // With two units in the base key, unit 3 lies beyond the count and must be invisible to all
    // three comparators, while units 0 and 1 count everywhere. The alpha test exists only in
    // fragment text, so it leaves the vertex key alone; points, lights and texture matrices do the
    // reverse. A change that either stage sees must also be seen by the full comparison.
    const Case cases[] = {
        {"combiner of unit 3 at unit count 2", [](FfpState& k) { k.texUnitColorCombiner[3] = 0x01010000; }, false,
         false, false},
        {"texgen of unit 3 at unit count 2", [](FfpState& k) { k.texUnitGen[3] = kTexGenSphereMap; }, false, false,
         false},
        {"colour combiner of unit 1", [](FfpState& k) { k.texUnitColorCombiner[1] = 0x01010000; }, true, true, true},
        {"alpha combiner of unit 0", [](FfpState& k) { k.texUnitAlphaCombiner[0] = 0x01050004; }, true, true, true},
        {"fog mode", [](FfpState& k) { k.fogMode = kFogExp; }, true, true, true},
        {"alpha-test function", [](FfpState& k) { k.alphaTest = kFuncGreater; }, true, false, true},
        {"points", [](FfpState& k) { k.flags |= kFfpPointsTopology; }, true, true, false},
        {"no vertex colour", [](FfpState& k) { k.flags |= kFfpNoVertexColor; }, true, true, false},
        {"light types", [](FfpState& k) { k.lightType = 0xFFFFFF12; }, true, true, false},
        {"light count", [](FfpState& k) { k.lightCount = 2; }, true, true, false},
        {"texture matrix bits", [](FfpState& k) { k.texUnitMatrix = 0x3; }, true, true, false},
        {"cube units", [](FfpState& k) { k.texUnitCube = 0x2; }, true, true, true},
        {"unit count", [](FfpState& k) { k.texUnitCount = 1; }, true, true, true},
    };
    const FfpState base = TexturedKey(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the base, so a difference comes from that one
        // change and not from earlier ones.
        FfpState changed = base;
        c.change(changed);
        // The table says "differs" while Equivalent says "same", hence the negation.
        EXPECT_EQ(!c.full, Equivalent<ffp::FullStateCompare>(base, changed));
        EXPECT_EQ(!c.vertex, Equivalent<ffp::VertexStateCompare>(base, changed));
        EXPECT_EQ(!c.fragment, Equivalent<ffp::FragmentStateCompare>(base, changed));
    }
}

// The key may name more lights than the shader handles: blocks and calls are written for lights 0
// to 3, and lights 4 and 5 are dropped without a trace in the text.
TEST_F(FixedFunctionGLES, SixLightsGiveFourLightBlocksWithColourMaterial)
{
    FfpState key = MakeFfpKey();
    key.flags = kFfpLightingOn | kFfpColorMaterialAmbientDiffuse;
    key.lightCount = 6;
    // Each light takes four bits, light 0 in the lowest: reading 0x021021 from the right gives 1,
    // 2, 0, 1, 2, 0, where 1 is directional, 2 point and 0 spot. The 0xF entries above them are
    // unused slots.
    key.lightType = 0xFF021021; // lights 0-5: directional, point, spot, directional, point, spot
    const std::string vertex = ffp::gles::BuildVProgSource(key, 200);
    EXPECT_EQ(4, Count(vertex, "    LightSourceParameters light"));
    EXPECT_EQ(0, Count(vertex, "light4"));
    // Lights 0 and 3 are the directional ones among the first four. The needle stops before the
    // light's number so that it matches both calls.
    EXPECT_EQ(2, Count(vertex, "color += computeDirLight(light"));
    EXPECT_EQ(1, Count(vertex, "color += computePointLight(light1, eyePosition, eyeNormal, vertexColor);"));
    EXPECT_EQ(1, Count(vertex, "color += computeSpotLight(light2, eyePosition, eyeNormal, vertexColor);"));
    // Ambient-and-diffuse colour material puts the vertex colour where the material's ambient and
    // diffuse would stand, so it appears in the ambient sum here, in the alpha and in the diffuse
    // term of the light function.
    EXPECT_NE(std::string::npos, vertex.find("vec3 color = _glesFrontMaterial.emission.rgb + vertexColor.rgb * "
                                             "_glesLightModel.ambient.rgb;"));
    EXPECT_NE(std::string::npos, vertex.find("float alpha = vertexColor.a;"));
    EXPECT_NE(std::string::npos, vertex.find("vec3 color = NdotL * vertexColor.rgb * light.diffuse.rgb;"));
    EXPECT_EQ(std::string::npos, vertex.find("shininess)")) << "no specular term without its flag";
    EXPECT_NE(std::string::npos, vertex.find("highp vec4 eyePosition = glstate_matrix_modelview0 * _glesVertex;"));
}

TEST_F(FixedFunctionGLES, UniformColourReplacesTheColourAttribute)
{
    // The loop variable is a copy because the flag is added to its key; the covering keys
    // themselves stay as they were.
    for (NamedFfpKey c : CoveringFfpKeys())
    {
        SCOPED_TRACE(c.name);
        c.key.flags |= kFfpNoVertexColor;
        for (int version : {200, 300})
        {
            const std::string vertex = ffp::gles::BuildVProgSource(c.key, version);
            // "_glesColor" is not a substring of "_glesFFColor", so the uniform that takes over
            // cannot trip this search. An attribute left declared here would expect vertex data
            // that the draw does not supply.
            EXPECT_EQ(std::string::npos, vertex.find("_glesColor")) << version;
            EXPECT_EQ(std::string::npos, ffp::gles::BuildFShaderSource(c.key, version).find("_glesColor"));
            EXPECT_NE(std::string::npos, vertex.find("vec4 vertexColor = _glesFFColor;"));
        }
    }
}

TEST_F(FixedFunctionGLES, VersionsWriteTheirOwnQualifiersAndOutput)
{
    // The capability stays on for the version 200 text further down as well, which shows that the
    // version alone is enough to keep blocks out of it.
    gGraphicsCaps.gles.hasUniformBuffers = true;
    for (const NamedFfpKey& c : CoveringFfpKeys())
    {
        SCOPED_TRACE(c.name);
        const std::string vertex3 = ffp::gles::BuildVProgSource(c.key, 300);
        const std::string fragment3 = ffp::gles::BuildFShaderSource(c.key, 300);
        for (const std::string* text : {&vertex3, &fragment3})
        {
            // Searching backwards from position 0 can match only at position 0, which makes this a
            // "starts with" check. GLSL ES 3.00 requires the version directive on the very first
            // line; text without it is compiled as version 1.00.
            EXPECT_EQ(0u, text->rfind("#version 300 es\n", 0));
            // These are the GLSL ES 1.00 spellings; version 3.00 replaces them with in and out
            // variables and the overloaded texture function. The output name "_glesFragColor" does
            // not contain "gl_FragColor", so it passes.
            for (const char* word : {"gl_FragColor", "attribute", "varying", "texture2D", "textureCube"})
                EXPECT_EQ(std::string::npos, text->find(word)) << word;
        }
        EXPECT_NE(std::string::npos, fragment3.find("out lowp vec4 _glesFragColor;"));
        EXPECT_NE(std::string::npos, vertex3.find("uniform _ffTransform {"));

        // Uniform blocks need GLSL ES 3.00.
        const std::string vertex2 = ffp::gles::BuildVProgSource(c.key, 200);
        const std::string fragment2 = ffp::gles::BuildFShaderSource(c.key, 200);
        EXPECT_EQ(std::string::npos, vertex2.find("#version"));
        EXPECT_EQ(std::string::npos, vertex2.find("_ffTransform"));
        EXPECT_NE(std::string::npos, vertex2.find("uniform highp mat4 glstate_matrix_mvp;"));
        EXPECT_NE(std::string::npos, fragment2.find("gl_FragColor = color"));
        EXPECT_EQ(std::string::npos, fragment2.find("_glesFragColor"));
    }
}

// Descriptors are turned straight into statement text, without a whole shader around them. Exact
// comparison also pins the indentation, the brackets and the line end, since the generator pastes
// these statements in unchanged.
TEST_F(FixedFunctionGLES, CombinerStatements)
{
    struct Case
    {
        const char* name;
        uint32_t descriptor;
        Channels channels;
        const char* text;
        const char* report; // a console or error line, or null
    };
    // The channel mask picks the target and swizzle: RGBA assigns `color` with .rgba, RGB assigns
    // color.rgb, and alpha assigns color.a. An alpha operand widens to the same mask, giving .aaaa
    // for RGBA and .a for alpha alone. A scale of 1 adds no factor, while 2 and 4 append "*
    // float(2.0)" or "* float(4.0)". Dot3 for colour ignores the mask and fills alpha from its
    // first argument.
    const Case cases[] = {
        {"replace with texture", 0x01010000, kChannelsRGBA, "        color = (texture).rgba;\n", nullptr},
        {"replace with texture alpha", 0x01050004, kChannelsRGBA, "        color = (texture).aaaa;\n", nullptr},
        {"replace with texture alpha, alpha only", 0x01050004, kChannelsAlpha, "        color.a = (texture).a;\n",
         nullptr},
        {"modulate", kModulateTexture, kChannelsRGB, "        color.rgb = (texture).rgb * (prev).rgb;\n", nullptr},
        {"add signed", Combiner2(kOpAddSigned, kSrcTexture, kOperOneMinusAlpha, kSrcConstant, kOperAlpha),
         kChannelsAlpha, "        color.a = ((vec4(1.0) - texture).a + (_glesTextureEnvColor3).a - float(0.5));\n",
         nullptr},
        {"subtract, scale 2", Combiner2(kOpSubtract, kSrcPrimaryColor, kOperColor, kSrcPrevious, kOperOneMinusColor, 2),
         kChannelsRGB, "        color.rgb = ((v_color).rgb - (vec4(1.0) - prev).rgb) * float(2.0);\n", nullptr},
        {"two-argument lerp reads its factor as alpha",
         Combiner2(kOpLerp, kSrcTexture, kOperColor, kSrcConstant, kOperColor), kChannelsRGBA,
         "        color = mix((_glesTextureEnvColor3).rgba, (texture).rgba, (prev).aaaa);\n", nullptr},
        {"three-argument lerp", Combiner3(0, kSrcTexture, kOperColor, kSrcPrevious, kOperColor, kSrcConstant, true),
         kChannelsRGB, "        color.rgb = mix((prev).rgb, (texture).rgb, (vec4(1.0) - _glesTextureEnvColor3).aaa);\n",
         nullptr},
        {"multiply-add, scale 4",
         Combiner3(1, kSrcTexture, kOperColor, kSrcPrevious, kOperColor, kSrcPrimaryColor, false, 4), kChannelsRGBA,
         "        color = ((texture).rgba * (v_color).aaaa + (prev).rgba) * float(4.0);\n", nullptr},
        {"multiply-subtract", Combiner3(3, kSrcTexture, kOperAlpha, kSrcPrevious, kOperAlpha, kSrcTexture, false),
         kChannelsAlpha, "        color.a = ((texture).a * (texture).a - (prev).a);\n", nullptr},
        {"unsupported three-argument selector draws lerp",
         Combiner3(2, kSrcTexture, kOperColor, kSrcPrevious, kOperColor, kSrcTexture, false), kChannelsRGBA,
         "        color = mix((prev).rgba, (texture).rgba, (texture).aaaa);\n",
         "Combiner function not supported by OpenGLES, defaulting to LERP!"},
        {"dot3 for colour writes all four channels",
         Combiner2(kOpDot3, kSrcTexture, kOperColor, kSrcPrimaryColor, kOperColor), kChannelsRGB,
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (v_color).rgb - vec3(0.5))), (texture).a);\n",
         nullptr},
        {"dot3 rgba, scale 2", Combiner2(kOpDot3RGBA, kSrcTexture, kOperColor, kSrcPrevious, kOperColor, 2),
         kChannelsRGBA,
         "        color = vec4(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))) * float(2.0);\n", nullptr},
        {"dot3 for alpha writes nothing", Combiner2(kOpDot3, kSrcTexture, kOperColor, kSrcPrevious, kOperColor),
         kChannelsAlpha, "", nullptr},
        {"unknown operation", Combiner2(11, kSrcTexture, kOperColor, kSrcPrevious, kOperColor), kChannelsRGB,
         "        color.rgb = vec3(1.0);\n", "Error: Unsupported combiner operation 11"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A capture per case is needed because some cases log on purpose, and the cases after them
        // require an empty log.
        LogCapture log;
        std::ostringstream out;
        // Unit 3 is passed so that the number is visible in the text: the constant source must
        // read _glesTextureEnvColor3, not the colour of unit 0.
        AddTextureCombinerBody(out, 3, c.descriptor, c.channels);
        EXPECT_EQ(c.text, out.str());
        // Cases without an expected report also require silence, so a warning on a supported
        // combiner fails even when its text is right.
        if (c.report != nullptr)
            EXPECT_TRUE(LogCapture::Contains(c.report)) << LogCapture::All();
        else
            EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    }
}

// An unknown source falls back to white and is reported, and the operand is still applied to that
// fallback. With one-minus-colour the expression therefore evaluates to 1 - 1 = 0, black, and the
// shader still compiles.
TEST_F(FixedFunctionGLES, UnknownSourceReadsWhite)
{
    LogCapture log;
    std::ostringstream out;
    AddTexOperandSrc(out, 0, kChannelsRGB, kOperOneMinusColor, static_cast<Source>(5));
    EXPECT_EQ("(vec4(1.0) - vec4(1.0)).rgb", out.str());
    EXPECT_TRUE(LogCapture::Contains("Error: Unsupported combiner source 5")) << LogCapture::All();
}

// Equal colour and alpha descriptors collapse into one RGBA statement; otherwise the colour
// statement comes first and alpha second. The order matters for dot3 colour, which also writes
// color.a: the alpha statement after it must overwrite that value. A dot3 alpha descriptor adds no
// statement, so color.a keeps what it held.
TEST_F(FixedFunctionGLES, UnitWritesOneStatementOrColourThenAlpha)
{
    struct Case
    {
        const char* name;
        uint32_t color, alpha;
        const char* statements;
    };
    const uint32_t dot3 = Combiner2(kOpDot3, kSrcTexture, kOperColor, kSrcPrevious, kOperColor);
    const uint32_t modulate = kModulateTexture;
    const Case cases[] = {
        {"equal descriptors", modulate, modulate, "        color = (texture).rgba * (prev).rgba;\n"},
        {"dot3 colour, other alpha", dot3, modulate,
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"
         "        color.a = (texture).a * (prev).a;\n"},
        {"other colour, dot3 alpha", 0x01010000, dot3, "        color.rgb = (texture).rgb;\n"},
        {"replace colour and texture alpha", 0x01010000, 0x01050004,
         "        color.rgb = (texture).rgb;\n        color.a = (texture).a;\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FfpState key = TexturedKey(1);
        key.texUnitColorCombiner[0] = c.color;
        key.texUnitAlphaCombiner[0] = c.alpha;
        const std::string fragment = ffp::gles::BuildFShaderSource(key, 200);
        // The first unit has no earlier result, so its `prev` starts as the interpolated vertex
        // colour. The combiner statements follow this line directly.
        const std::string prefix = "        lowp vec4 prev = v_color;\n";
        const size_t at = fragment.find(prefix);
        // This has to stop the test, because adding the prefix length to npos would wrap around to
        // a small offset and compare unrelated text.
        ASSERT_NE(std::string::npos, at) << fragment;
        // The closing "    }\n" is six characters, hence the + 6. Including it proves that no
        // further statement follows the expected ones.
        EXPECT_EQ(std::string(c.statements) + "    }\n",
                  fragment.substr(at + prefix.size(), std::string(c.statements).size() + 6));
    }
}

TEST_F(FixedFunctionGLES, AlphaTestDiscardsOnTheNegatedComparison)
{
    struct Case
    {
        int function;
        const char* test; // the discard condition, "" for an unconditional discard, null for none
    };
    // The alpha function says which fragments to keep, so the shader discards on its opposite. For
    // kFuncLess with reference 0.5, alpha 0.4 stays and alpha 0.5 goes, because 0.5 >= 0.5. Always
    // and disabled keep everything, so neither the test nor its reference uniform is written.
    const Case cases[] = {
        {kFuncDisabled, nullptr},       {kFuncNever, ""},
        {kFuncLess, "color.a >= "},     {kFuncEqual, "color.a != "},
        {kFuncLEqual, "color.a > "},    {kFuncGreater, "color.a <= "},
        {kFuncNotEqual, "color.a == "}, {kFuncGEqual, "color.a < "},
        {kFuncAlways, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.function);
        FfpState key = TexturedKey(1);
        key.alphaTest = static_cast<int8_t>(c.function);
        // Fog makes the written output differ from `color`, so it is visible that the comparison
        // uses the value before fog is mixed in.
        key.fogMode = kFogLinear;
        const std::string fragment = ffp::gles::BuildFShaderSource(key, 200);
        const size_t output = fragment.find("gl_FragColor = color * _glesFogVar + _glesFogColorPreMul;\n");
        ASSERT_NE(std::string::npos, output) << fragment;
        const size_t discard = fragment.find("discard;");
        if (c.test == nullptr)
        {
            EXPECT_EQ(std::string::npos, discard);
            EXPECT_EQ(std::string::npos, fragment.find("_glesAlphaTestReference"));
            continue;
        }
        // The test reads the unfogged colour after the output was written.
        EXPECT_LT(output, discard);
        EXPECT_NE(std::string::npos, fragment.find("uniform lowp float _glesAlphaTestReference;"));
        if (*c.test == '\0')
            EXPECT_EQ(std::string::npos, fragment.find("if (color.a"));
        else
            EXPECT_NE(std::string::npos, fragment.find(std::string("if (") + c.test + "_glesAlphaTestReference)"));
    }
}

// The vertex shader computes how much of the surface colour survives: 1 is no fog, 0 is fog only.
// It also passes the fog colour already multiplied by the rest, so the fragment shader needs one
// multiply-add. A factor of 0.25 gives a quarter of the surface colour plus three quarters of the
// fog colour.
TEST_F(FixedFunctionGLES, FogModesWriteTheirFactor)
{
    struct Case
    {
        int mode;
        const char* factor;
    };
    // Each mode reads its own component of _glesFogParams: z and w for linear, y for exponential,
    // x for squared exponential. If the scaled depth is 2, the exponential factor is 2^-2 = 0.25
    // and the squared one is 2^-4 = 0.0625. The clamp keeps depths outside the fog range within 0
    // to 1.
    const Case cases[] = {
        {kFogLinear, "_glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0));"},
        {kFogExp, "float _patchFog = _glesFogParams.y * gl_Position.z;\n"
                  "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0));"},
        {kFogExp2, "float _patchFog = _glesFogParams.x * gl_Position.z;\n    _patchFog = _patchFog * _patchFog;\n"
                   "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0));"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        FfpState key = TexturedKey(1);
        key.fogMode = static_cast<int8_t>(c.mode);
        const std::string vertex = ffp::gles::BuildVProgSource(key, 200);
        EXPECT_NE(std::string::npos, vertex.find(c.factor)) << vertex;
        EXPECT_NE(std::string::npos, vertex.find("_glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);"));
    }
    // Searching for the bare word catches every fog uniform, varying and helper at once, so an
    // unfogged vertex shader must pay nothing for fog.
    const std::string unfogged = ffp::gles::BuildVProgSource(TexturedKey(1), 200);
    EXPECT_EQ(std::string::npos, unfogged.find("Fog"));
}

TEST_F(FixedFunctionGLES, TextureCoordinatesFollowGenerationAndMatrix)
{
    struct Case
    {
        const char* name;
        int texGen;
        uint32_t matrixBits;
        bool cube;
        const char* vertex;   // expected in the vertex shader
        const char* fragment; // expected in the fragment shader
    };
    // A unit has two matrix bits: the low one applies the texture matrix, the high one divides by
    // w, so 3 asks for both. A projected 2D coordinate is divided in the vertex shader, but
    // object-linear generation passes all four components on and divides in the fragment shader.
    // Cube units carry three components, so their varying is a vec3.
    const Case cases[] = {
        {"plain", kTexGenNone, 0, false, "v_texCoord0 = _glesMultiTexCoord0.xy;", "texture2D(u_sampler0, v_texCoord0)"},
        {"matrix", kTexGenNone, 1, false, "v_texCoord0 = tmpTexCoord0.xy;", "mediump vec2 v_texCoord0;"},
        {"projected", kTexGenNone, 3, false, "v_texCoord0 = tmpTexCoord0.xy / tmpTexCoord0.w;",
         "uniform sampler2D u_sampler0;"},
        {"sphere map", kTexGenSphereMap, 1, false, "v_texCoord0 = vec2(glstate_matrix_texture0 * vec4(texCoord, 0,0));",
         "varying mediump vec2 v_texCoord0;"},
        {"object linear", kTexGenObject, 1, false,
         "v_texGenObjCoord0 = (glstate_matrix_texture0 * _glesMultiTexCoord0).xyzw;",
         "highp vec2 v_texCoord0 = v_texGenObjCoord0.xy / v_texGenObjCoord0.w;"},
        {"cube reflection", kTexGenCubeReflect, 1, true, "v_texCoord0 = reflect(eyePosition.xyz * eyePosition.w, n);",
         "textureCube(u_sampler0, v_texCoord0)"},
        // The matrix is declared only for units that use it.
        {"cube without matrix", kTexGenNone, 0, true, "v_texCoord0 = vec3(_glesMultiTexCoord0);",
         "varying highp vec3 v_texCoord0;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FfpState key = TexturedKey(1);
        key.texUnitGen[0] = c.texGen;
        key.texUnitMatrix = c.matrixBits;
        key.texUnitCube = c.cube ? 1 : 0;
        const std::string vertex = ffp::gles::BuildVProgSource(key, 200);
        EXPECT_NE(std::string::npos, vertex.find(c.vertex)) << vertex;
        EXPECT_NE(std::string::npos, ffp::gles::BuildFShaderSource(key, 200).find(c.fragment));
        // The semicolon makes this match the declaration alone; where the matrix is used, its name
        // is followed by a multiplication.
        EXPECT_EQ(c.matrixBits != 0, vertex.find("glstate_matrix_texture0;") != std::string::npos);
        // The attribute's precision is the word just before " vec4 _glesMultiTexCoord0;". Stepping
        // back 5 characters reads "highp" and 7 reads "mediump": coordinates that go through a
        // matrix need the higher precision.
        EXPECT_EQ(c.matrixBits != 0 ? "highp" : "mediump",
                  vertex.substr(vertex.find(" vec4 _glesMultiTexCoord0;") - (c.matrixBits != 0 ? 5 : 7),
                                c.matrixBits != 0 ? 5 : 7));
    }
}

namespace
{
// Makes the state draw `units` 2D units with kModulateTexture, lighting off.
void SetTextured(DeviceStateGLES& state, int units)
{
    state.textureCount = units;
    // All units are filled, also those at or beyond the count, so the key builder has real values
    // there that it must leave out.
    for (int i = 0; i < kMaxTextureUnitsGLES; ++i)
    {
        state.textures[i].combColor = state.textures[i].combAlpha = kModulateTexture;
        state.textures[i].texDim = kTexDim2D;
        state.textures[i].texGen = kTexGenNone;
    }
    state.colorMaterial = 0;
    state.alphaFunc = kFuncDisabled;
}

// The key goes in as declared and ComputeFFPState has to fill it completely. Any byte left unset
// could make two keys from equal states differ in SameBytes.
FfpState KeyOf(const DeviceStateGLES& state, int fogMode = kFogDisabled)
{
    GfxFogParams fog;
    fog.mode = fogMode;
    FfpState key;
    gles::ComputeFFPState(state, fog, &key);
    return key;
}

// This covers every byte, including padding and the entries of unused units that the comparators
// skip. It holds only when the builder normalises everything that does not matter.
bool SameBytes(const FfpState& a, const FfpState& b)
{
    return std::memcmp(&a, &b, sizeof(FfpState)) == 0;
}
} // namespace

// State `b` has lights, specular and colour material set up but lighting is not enabled in either
// state. All of it must be left out of the key, or toggling unused light settings would create
// needless shader variants.
TEST_F(FixedFunctionGLES, KeyIgnoresLightsWhileLightingIsOff)
{
    DeviceStateGLES a, b;
    SetTextured(a, 1);
    SetTextured(b, 1);
    b.lightType[0] = 0;
    b.lightType[2] = 2;
    b.vertexLightCount = 3;
    b.separateSpecular = true;
    b.colorMaterial = 2;
    const FfpState keyA = KeyOf(a);
    EXPECT_TRUE(SameBytes(keyA, KeyOf(b)));
    EXPECT_EQ(0xFFFFFFFFu, keyA.lightType);
    EXPECT_EQ(0, keyA.lightCount);
    EXPECT_EQ(0, keyA.flags);
}

TEST_F(FixedFunctionGLES, KeyFromLightsAndColourMaterial)
{
    struct Case
    {
        const char* name;
        int lights;
        int types[3];
        bool specular;
        uint8_t colorMaterial;
        uint32_t lightType;
        uint16_t flags;
        bool reported;
    };
    // Types are packed from the lowest four bits up and the unused slots stay 0xF: {0, 1, 2}
    // becomes 0xFFFFF210. The all-directional flag is also set for zero lights, since no light
    // contradicts it, and one point light is enough to clear it. An unknown colour material sets
    // no flag and is reported.
    const Case cases[] = {
        {"no lights", 0, {}, false, 0, 0xFFFFFFFF, kFfpLightingOn | kFfpAllLightsDirectional, false},
        {"spot, directional, point", 3, {0, 1, 2}, false, 0, 0xFFFFF210, kFfpLightingOn, false},
        {"two directional, specular",
         2,
         {1, 1},
         true,
         0,
         0xFFFFFF11,
         kFfpLightingOn | kFfpAllLightsDirectional | kFfpSpecularOn,
         false},
        {"emission from colour", 1, {2}, false, 1, 0xFFFFFFF2, kFfpLightingOn | kFfpColorMaterialEmission, false},
        {"ambient and diffuse from colour",
         1,
         {2},
         false,
         2,
         0xFFFFFFF2,
         kFfpLightingOn | kFfpColorMaterialAmbientDiffuse,
         false},
        {"unknown colour material", 1, {2}, false, 7, 0xFFFFFFF2, kFfpLightingOn, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        DeviceStateGLES state;
        // SetTextured also resets the colour material, so it has to run before the case's own
        // value is stored.
        SetTextured(state, 0);
        state.lighting = true;
        state.vertexLightCount = c.lights;
        for (int i = 0; i < c.lights; ++i)
            state.lightType[i] = c.types[i];
        state.separateSpecular = c.specular;
        state.colorMaterial = c.colorMaterial;
        const FfpState key = KeyOf(state);
        EXPECT_EQ(c.lights, key.lightCount);
        EXPECT_EQ(c.lightType, key.lightType);
        EXPECT_EQ(c.flags, key.flags);
        EXPECT_EQ(c.reported, LogCapture::Contains("Unsupported color material mode")) << LogCapture::All();
    }
}

TEST_F(FixedFunctionGLES, KeyFromTextureUnits)
{
    DeviceStateGLES state;
    SetTextured(state, 2);
    state.textures[0].texDim = kTexDimCUBE;
    state.textures[0].identityMatrix = false;
    state.textures[1].texGen = kTexGenSphereMap;
    state.textures[1].isProjected = true;
    // Unit 3 lies beyond the count of 2; these values are set only so that the checks below can
    // show they do not reach the key.
    state.textures[3].combColor = 0x01010000;
    state.textures[3].texGen = kTexGenObject;
    FfpState key = KeyOf(state);
    EXPECT_EQ(2, key.texUnitCount);
    EXPECT_EQ(1, key.texUnitCube);
    // Unit 0 has only the matrix bit, 01. Unit 1 has matrix and projection, 11, shifted up by two
    // bits. Together they make 1101, or 0xD.
    EXPECT_EQ(0xDu, key.texUnitMatrix) << "unit 0 matrix, unit 1 matrix from generation and projected";
    EXPECT_EQ(kTexGenSphereMap, key.texUnitGen[1]);
    EXPECT_EQ(kModulateTexture, key.texUnitColorCombiner[1]);
    // Units beyond the count: no generation, the fill value for combiners.
    EXPECT_EQ(0, key.texUnitGen[3]);
    EXPECT_EQ(0xFFFFFFFFu, key.texUnitColorCombiner[3]);

    // A count above the key's capacity is clamped, not rejected, which keeps the builder within
    // the key's per-unit arrays.
    state.textureCount = 12;
    EXPECT_EQ(kFfpMaxTexUnits, KeyOf(state).texUnitCount);
}

TEST_F(FixedFunctionGLES, KeyAlphaTestFogAndDrawFlags)
{
    struct Case
    {
        const char* name;
        std::function<void(DeviceStateGLES&, int& fog)> change;
        std::function<void(FfpState&)> expected; // applied to the key of the unchanged state
    };
    // Settings that draw alike must give one key: always and the unset value 255 equal a disabled
    // alpha test, and fog mode -1 equals no fog. When the device does the alpha test itself, the
    // key leaves it out, and no discard variant is needed.
    const Case cases[] = {
        {"alpha always", [](DeviceStateGLES& s, int&) { s.alphaFunc = kFuncAlways; }, [](FfpState&) {}},
        {"alpha unset", [](DeviceStateGLES& s, int&) { s.alphaFunc = 255; }, [](FfpState&) {}},
        {"alpha greater", [](DeviceStateGLES& s, int&) { s.alphaFunc = kFuncGreater; },
         [](FfpState& k) { k.alphaTest = kFuncGreater; }},
        {"alpha tested by the device",
         [](DeviceStateGLES& s, int&) {
             s.alphaFunc = kFuncGreater;
             gGraphicsCaps.gles.hasQualcommAlphaTest = true;
         },
         [](FfpState&) {}},
        {"fog -1", [](DeviceStateGLES&, int& fog) { fog = -1; }, [](FfpState&) {}},
        {"exponential fog", [](DeviceStateGLES&, int& fog) { fog = kFogExp; },
         [](FfpState& k) { k.fogMode = kFogExp; }},
        {"points", [](DeviceStateGLES& s, int&) { s.drawCallTopology = kPrimitivePoints; },
         [](FfpState& k) { k.flags |= kFfpPointsTopology; }},
        {"no vertex colour", [](DeviceStateGLES& s, int&) { s.vertexColorPresent = false; },
         [](FfpState& k) { k.flags |= kFfpNoVertexColor; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One case switches on a capability, so the reset belongs inside the loop and not just in
        // the fixture.
        gGraphicsCaps = GraphicsCaps();
        DeviceStateGLES unchanged, state;
        SetTextured(unchanged, 1);
        SetTextured(state, 1);
        // The baseline is built before the change runs, so a capability set by the change cannot
        // affect it.
        FfpState expected = KeyOf(unchanged);
        c.expected(expected);
        int fog = kFogDisabled;
        c.change(state, fog);
        // Comparing all bytes shows that the change touched the expected field and nothing else.
        EXPECT_TRUE(SameBytes(expected, KeyOf(state, fog)));
    }
}
