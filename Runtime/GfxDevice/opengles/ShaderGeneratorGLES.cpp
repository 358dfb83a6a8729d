/*
 * Writes a vertex and a fragment shader as text, piece by piece into a string stream, from the
 * flags and per-unit modes of an FfpState key. BuildVProgSource and BuildFShaderSource are called
 * separately but need the same key and version, because the varyings one writes are those the
 * other reads; AddTexCoordVarying serves both so that these declarations agree. Declarations go
 * out first, then main. A condition that guards a use in main has to be covered by the one that
 * guards the declaration, or the shader does not compile.
 */
#include "Runtime/GfxDevice/opengles/ShaderGeneratorGLES.h"

#include <algorithm> // std::min
#include <sstream>

#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TexGenMode, FogMode, CompareFunction
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h" // ErrorString, printf_console

namespace ffp
{
namespace gles
{
const char* const kTransformBlockName = "_ffTransform";
const char* const kUVTransformBlockName = "_ffUVTransform";
} // namespace gles
} // namespace ffp

namespace
{
// The shader generator writes GLSL ES 3.00 from this version on.
const int kFirstES3Version = 300;
// Lights beyond this many are not lit by the generated vertex shader.
const int kMaxGeneratedLights = 4;

// Texture coordinates of one unit: mediump vec2, highp vec3 for cube units, and the object-space
// position (highp vec4) for object-linear generation.
void AddTexCoordVarying(std::ostream& out, const FfpState& state, int unit, const char* qualifier)
{
    // The cube test comes first, so a cube unit with object-linear generation still gets a vec3
    // v_texCoord. The object-linear varying has its own name because the fragment shader declares
    // a local v_texCoord from it.
    if (state.IsCube(unit))
        out << qualifier << "highp vec3 v_texCoord" << unit << ";\n";
    else if (state.texUnitGen[unit] == kTexGenObject)
        out << qualifier << "highp vec4 v_texGenObjCoord" << unit << ";\n";
    else
        out << qualifier << "mediump vec2 v_texCoord" << unit << ";\n";
}

// A group of uniform matrices: inside a uniform block when the device has uniform buffers, else
// each a plain uniform.
class MatrixDeclarations
{
public:
    // Opens the block at once, so whatever reaches the stream while this object lives lands inside
    // it. At least one Add must follow, since GLSL ES does not accept a block without members.
    MatrixDeclarations(std::ostream& out, const char* blockName, bool useBlock) : m_Out(out), m_UseBlock(useBlock)
    {
        if (m_UseBlock)
            m_Out << "uniform " << blockName << " {\n";
    }
    // Ties the end of the block to the C++ scope: the object has to be destroyed before any
    // attribute, varying or other declaration is written.
    ~MatrixDeclarations()
    {
        if (m_UseBlock)
            m_Out << "};\n";
    }
    std::ostream& Add() { return m_Out << (m_UseBlock ? "    highp mat4 " : "uniform highp mat4 "); }

private:
    std::ostream& m_Out;
    bool m_UseBlock;
};

// Writes the light functions that main calls. diffuse is pasted in as GLSL text, either a material
// field or the word vertexColor, which is why the compute functions take a parameter of that name:
// main's local variable is out of their reach. LightSourceParameters and _glesFrontMaterial must
// already be in the stream, as GLSL needs them declared before use.
void AddLightingFunctions(std::ostream& out, const FfpState& state, const char* diffuse)
{
    // The difference is scaled by both w values instead of divided by them. With both at 1 it is
    // plainly to minus from; with to.w at 0 and from.w at 1 it is to.xyz, a pure direction.
    out << "vec3 direction(vec4 from, vec4 to)\n{\n"
           "    return (to.xyz * from.w - from.xyz * to.w);\n}\n";

    out << "vec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n{\n"
           "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
           "    vec3 color = NdotL * "
        << diffuse << ".rgb * light.diffuse.rgb;\n";
    if ((state.flags & kFfpSpecularOn) != 0)
    {
        // The half vector takes the viewer to be infinitely far along +z in eye space, so no eye
        // position is needed. The NdotL test keeps highlights off surfaces that face away from the
        // light.
        out << "    if (NdotL > 0.0)\n    {\n"
               "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
               "        float HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
               "light.diffuse.rgb;\n"
               "    }\n";
    }
    out << "    return color;\n}\n";

    // position.xyz serves as the direction towards the light and is not normalized here, so the
    // uniform has to hold a unit vector.
    out << "vec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n{\n"
           "    vec3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";

    // distSqr is taken before dirToLight is normalized, because the falloff needs the true
    // distance. With atten.z 0.25 and a light 2 units away, distSqr is 4 and att is 1 / (1 + 1),
    // or 0.5.
    const char* const attenuated = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                                   "    float distSqr = dot(dirToLight, dirToLight);\n"
                                   "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                   "    dirToLight *= inversesqrt(distSqr);\n";
    out << "vec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
           "vertexColor)\n{\n"
        << attenuated
        << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";

    // atten.x is the cosine at which the cone ends and atten.y the scale that takes the cosines
    // inside it to 0..1. With x 0.5 and y 2, a rho of 0.75 gives 0.5, a rho of 0.5 or less gives
    // 0, and 1 gives full strength.
    out << "vec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n{\n"
        << attenuated
        << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
           "1.0);\n}\n";
}

// The negation of each alpha test (the comparison under which the fragment is discarded), by
// CompareFunction from kFuncLess to kFuncGEqual.
const char* const kAlphaDiscardOps[] = {">=", "!=", ">", "<=", "==", "<"};

// True when the key's alpha-test function makes the fragment shader test alpha.
bool HasAlphaTest(const FfpState& state)
{
    // kFuncNever lies inside the range but has no entry in kAlphaDiscardOps; BuildFShaderSource
    // writes its unconditional discard before it would index the table. A function outside the
    // range adds neither the reference uniform nor a discard.
    return state.alphaTest >= kFuncNever && state.alphaTest <= kFuncGEqual;
}

} // namespace

namespace ffp
{
namespace gles
{
// main is written in the order position, texture coordinates, fog, lighting. The fog statements
// read gl_Position.z, so the position has to come before them.
std::string BuildVProgSource(const FfpState& state, int version)
{
    std::ostringstream out;
    const bool es3 = version >= kFirstES3Version;
    const char* const attribute = es3 ? "in " : "attribute ";
    const char* const varying = es3 ? "out " : "varying ";
    // Uniform blocks exist only in GLSL ES 3.00.
    const bool useBlocks = es3 && gGraphicsCaps.gles.hasUniformBuffers;
    const int unitCount = std::min<int>(state.texUnitCount, kFfpMaxTexUnits);
    const bool lighting = (state.flags & kFfpLightingOn) != 0;
    // Zero with lighting off, so a light count left in the key adds no light uniforms, functions
    // or eye position.
    const int lightCount = lighting ? state.lightCount : 0;
    const bool noVertexColor = (state.flags & kFfpNoVertexColor) != 0;

    bool sphereMap = false;
    bool reflection = false;
    for (int i = 0; i < unitCount; ++i)
    {
        sphereMap |= state.texUnitGen[i] == kTexGenSphereMap;
        reflection |= state.texUnitGen[i] == kTexGenCubeReflect;
    }
    // Directional lights do without the eye position, which spares the modelview matrix and a
    // multiply. kFfpAllLightsDirectional has to agree with GetLightType: the spot and point calls
    // name eyePosition, and a wrong flag could leave it undeclared.
    const bool eyePosition =
        (lightCount > 0 && (state.flags & kFfpAllLightsDirectional) == 0) || sphereMap || reflection;

    // GLSL ES 3.00 wants the directive ahead of everything else. Text without one is compiled as
    // version 1.00, which the older syntax needs.
    if (es3)
        out << "#version " << version << " es\n";
    {
        MatrixDeclarations matrices(out, kTransformBlockName, useBlocks);
        matrices.Add() << "glstate_matrix_mvp;\n";
        if (eyePosition)
            matrices.Add() << "glstate_matrix_modelview0;\n";
        if (sphereMap)
            matrices.Add() << "glstate_matrix_invtrans_modelview0;\n";
    }

    out << attribute << "highp vec4 _glesVertex;\n";
    out << attribute << "mediump vec3 _glesNormal;\n";
    if (noVertexColor)
        out << "uniform lowp vec4 _glesFFColor;\n";
    else
        out << attribute << "lowp vec4 _glesColor;\n";
    out << varying << "lowp vec4 v_color;\n";

    if (state.fogMode > kFogDisabled)
    {
        out << "uniform highp vec4 _glesFogParams;\n";
        out << "uniform lowp vec4 _glesFogColor;\n";
        out << varying << "lowp vec4 _glesFogColorPreMul;\n";
        out << varying << "lowp vec4 _glesFogVar;\n";
    }

    for (int i = 0; i < unitCount; ++i)
    {
        out << attribute << (state.UsesTexMatrix(i) ? "highp" : "mediump") << " vec4 _glesMultiTexCoord" << i << ";\n";
        AddTexCoordVarying(out, state, i, varying);
    }
    bool anyTexMatrix = false;
    for (int i = 0; i < unitCount; ++i)
        anyTexMatrix |= state.UsesTexMatrix(i);
    // Tested ahead because constructing MatrixDeclarations already opens the block, and a key
    // without texture matrices would leave it empty.
    if (anyTexMatrix)
    {
        MatrixDeclarations matrices(out, kUVTransformBlockName, useBlocks);
        for (int i = 0; i < unitCount; ++i)
            if (state.UsesTexMatrix(i))
                matrices.Add() << "glstate_matrix_texture" << i << ";\n";
    }

    // Emission, ambient and diffuse: from the vertex colour under colour material.
    const char* const emission =
        (state.flags & kFfpColorMaterialEmission) != 0 ? "vertexColor" : "_glesFrontMaterial.emission";
    const bool ambientDiffuseFromColor = (state.flags & kFfpColorMaterialAmbientDiffuse) != 0;
    const char* const ambient = ambientDiffuseFromColor ? "vertexColor" : "_glesFrontMaterial.ambient";
    const char* const diffuse = ambientDiffuseFromColor ? "vertexColor" : "_glesFrontMaterial.diffuse";
    if (lighting)
    {
        out << "struct LightModelParameters {\n    vec4 ambient;\n};\n";
        out << "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n"
               "    vec4 specular;\n    float shininess;\n};\n";
        out << "uniform LightModelParameters _glesLightModel;\n";
        out << "uniform MaterialParameters _glesFrontMaterial;\n";
        if (lightCount > 0)
        {
            out << "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n"
                   "    vec3 spotDirection;\n    vec4 atten;\n};\n";
            out << "uniform vec4 glstate_lightmodel_ambient;\n";
            // Every slot is declared whatever the count, so a key with one light still lists the
            // uniforms of four; main copies only the lights it uses.
            for (int i = 0; i < kMaxGeneratedLights; ++i)
            {
                out << "uniform vec4 kesto_LightColor" << i << ";\n";
                out << "uniform vec4 kesto_LightPosition" << i << ";\n";
                out << "uniform vec4 kesto_SpotDirection" << i << ";\n";
                out << "uniform vec4 kesto_LightAtten" << i << ";\n";
            }
            out << "uniform mat3 _glesNormalMatrix;\n";
            AddLightingFunctions(out, state, diffuse);
        }
    }

    out << "void main()\n{\n";
    out << "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    // The size of a point is undefined in OpenGL ES when the vertex shader does not write it.
    if ((state.flags & kFfpPointsTopology) != 0)
        out << "    gl_PointSize = 1.0;\n";
    out << (noVertexColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n");
    if (eyePosition)
        out << "    highp vec4 eyePosition = glstate_matrix_modelview0 * _glesVertex;\n";

    for (int i = 0; i < unitCount; ++i)
    {
        const int mode = state.texUnitGen[i];
        const std::string coord = "_glesMultiTexCoord" + std::to_string(i);
        const std::string matrix = "glstate_matrix_texture" + std::to_string(i);
        // A unit without a texture matrix reads its coordinates as they are (the matrix is
        // declared only for units that use it).
        const std::string transformed = state.UsesTexMatrix(i) ? "(" + matrix + " * " + coord + ")" : coord;
        if (state.IsCube(i))
        {
            out << "    v_texCoord" << i << " = vec3(" << transformed << ");\n";
            if (mode == kTexGenCubeReflect)
            {
                // n is read back from the varying just written: under cube reflection the
                // coordinates carry the normal, and the reflected vector then replaces them.
                out << "    {\n        vec3 n = v_texCoord" << i << ".xyz;\n";
                out << "        v_texCoord" << i << " = reflect(eyePosition.xyz * eyePosition.w, n);\n    }\n";
            }
        }
        else if (mode == kTexGenSphereMap)
        {
            // The coordinates carry the normal here too. For a surface seen straight on, the view
            // direction is (0,0,-1) and n is (0,0,1); the reflection is (0,0,1), refl becomes
            // (0,0,2), m is 0.25 and the lookup lands on (0.5, 0.5), the centre of the map.
            out << "    {\n        vec3 n = vec3(glstate_matrix_invtrans_modelview0 * " << coord << ");\n";
            out << "        vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n";
            out << "        float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n";
            out << "        vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n";
            if (state.UsesTexMatrix(i))
                out << "        v_texCoord" << i << " = vec2(" << matrix << " * vec4(texCoord, 0,0));\n    }\n";
            else
                out << "        v_texCoord" << i << " = texCoord;\n    }\n";
        }
        else if (mode == kTexGenObject)
            out << "    v_texGenObjCoord" << i << " = " << transformed << ".xyzw;\n";
        else if (state.UsesTexMatrix(i))
        {
            // The index is part of the name because these locals sit directly in main, where
            // several units may each need one. Projected coordinates are divided here, per vertex,
            // while object-linear ones are divided in the fragment shader.
            out << "    vec4 tmpTexCoord" << i << " = " << transformed << ".xyzw;\n";
            if (state.IsProjected(i))
                out << "    v_texCoord" << i << " = tmpTexCoord" << i << ".xy / tmpTexCoord" << i << ".w;\n";
            else
                out << "    v_texCoord" << i << " = tmpTexCoord" << i << ".xy;\n";
        }
        else
            out << "    v_texCoord" << i << " = " << coord << ".xy;\n";
    }

    // The share of the shaded colour that remains is 2 to the power of minus _patchFog: 0 keeps
    // all of it, 1 keeps half. Alpha is then set to 1, which makes the premultiplied fog colour's
    // alpha 0, so the fragment keeps its own alpha.
    const char* const fogVar = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    switch (state.fogMode)
    {
        case kFogExp2:
            out << "    float _patchFog = _glesFogParams.x * gl_Position.z;\n";
            // Squaring makes the fog thicken faster with depth: a product of 2 becomes 4, which
            // leaves 1/16 of the colour.
            out << "    _patchFog = _patchFog * _patchFog;\n";
            out << fogVar;
            break;
        case kFogExp:
            out << "    float _patchFog = _glesFogParams.y * gl_Position.z;\n";
            out << fogVar;
            break;
        case kFogLinear:
            out << "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
                   "_glesFogVar.a = 1.0;\n";
            break;
        default: break;
    }
    if (state.fogMode > kFogDisabled)
        out << "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";

    if (lighting)
    {
        // This base term needs no light, so a lit key with a light count of 0 shows emission and
        // ambient only.
        out << "    vec3 color = " << emission << ".rgb + " << ambient << ".rgb * _glesLightModel.ambient.rgb;\n";
        if (lightCount > 0)
        {
            out << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int i = 0; i < std::min(lightCount, kMaxGeneratedLights); ++i)
            {
                out << "    LightSourceParameters light" << i << ";\n";
                out << "    light" << i << ".diffuse = kesto_LightColor" << i << ";\n";
                out << "    light" << i << ".position = kesto_LightPosition" << i << ";\n";
                out << "    light" << i << ".spotDirection = kesto_SpotDirection" << i << ".xyz;\n";
                out << "    light" << i << ".atten = kesto_LightAtten" << i << ";\n";
                // Type 1 is directional, 0 is spot and anything else is point. The functions clamp
                // each light to 0..1 on its own; the running sum is not clamped.
                switch (state.GetLightType(i))
                {
                    case 1: out << "    color += computeDirLight(light" << i << ", eyeNormal, vertexColor);\n"; break;
                    case 0:
                        out << "    color += computeSpotLight(light" << i
                            << ", eyePosition, eyeNormal, vertexColor);\n";
                        break;
                    default:
                        out << "    color += computePointLight(light" << i
                            << ", eyePosition, eyeNormal, vertexColor);\n";
                        break;
                }
            }
        }
        out << "    float alpha = " << diffuse << ".a;\n";
        out << "    v_color = vec4(color, alpha);\n";
    }
    else
        out << "    v_color = vertexColor;\n";
    out << "}\n";
    return out.str();
}

// A key without texture units passes v_color through to the output. GLSL ES gives fragment shaders
// no default float precision, so the float declarations written here carry their own.
std::string BuildFShaderSource(const FfpState& state, int version)
{
    std::ostringstream out;
    const bool es3 = version >= kFirstES3Version;
    const char* const varying = es3 ? "in " : "varying ";
    const int unitCount = std::min<int>(state.texUnitCount, kFfpMaxTexUnits);

    if (es3)
        out << "#version " << version << " es\n";
    out << varying << "lowp vec4 v_color;\n";
    if (HasAlphaTest(state))
        out << "uniform lowp float _glesAlphaTestReference;\n";
    if (state.fogMode > kFogDisabled)
    {
        out << varying << "lowp vec4 _glesFogColorPreMul;\n";
        out << varying << "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < unitCount; ++i)
    {
        AddTexCoordVarying(out, state, i, varying);
        out << (state.IsCube(i) ? "uniform samplerCube u_sampler" : "uniform sampler2D u_sampler") << i << ";\n";
        out << "uniform lowp vec4 _glesTextureEnvColor" << i << ";\n";
    }
    if (es3)
        out << "out lowp vec4 _glesFragColor;\n";

    out << "void main()\n{\n";
    out << "    lowp vec4 color = v_color;\n";
    // Gives object-linear units the same v_texCoord name as the rest, so one sampling line serves
    // all units. Dividing per fragment keeps the projection right across a triangle, where
    // interpolated quotients would distort it.
    for (int i = 0; i < unitCount; ++i)
        if (!state.IsCube(i) && state.texUnitGen[i] == kTexGenObject)
            out << "    highp vec2 v_texCoord" << i << " = v_texGenObjCoord" << i << ".xy / v_texGenObjCoord" << i
                << ".w;\n";
    for (int i = 0; i < unitCount; ++i)
    {
        const char* const sample = es3 ? "texture" : (state.IsCube(i) ? "textureCube" : "texture2D");
        // Each unit gets a GLSL block of its own: the local named texture hides the built-in
        // function of that name until the block closes, and in GLSL ES 3.00 the next unit has to
        // call that function again.
        out << "    {\n        /* Combiner " << i << " */\n";
        out << "        lowp vec4 texture = " << sample << "(u_sampler" << i << ", v_texCoord" << i << ");\n";
        // Chains the units: the first starts from the vertex colour, later ones from the result so
        // far.
        out << "        lowp vec4 prev = " << (i == 0 ? "v_color" : "color") << ";\n";
        if (state.texUnitColorCombiner[i] == state.texUnitAlphaCombiner[i])
            AddTextureCombinerBody(out, i, state.texUnitColorCombiner[i], combiner::kChannelsRGBA);
        else
        {
            AddTextureCombinerBody(out, i, state.texUnitColorCombiner[i], combiner::kChannelsRGB);
            AddTextureCombinerBody(out, i, state.texUnitAlphaCombiner[i], combiner::kChannelsAlpha);
        }
        out << "    }\n";
    }

    // The output is written before the alpha test; a later discard still drops the fragment
    // together with this value.
    const char* const output = es3 ? "    _glesFragColor" : "    gl_FragColor";
    if (state.fogMode > kFogDisabled)
        out << output << " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        out << output << " = color;\n";

    // The test reads the colour before fog.
    if (state.alphaTest == kFuncNever)
        out << "        discard;\n";
    else if (HasAlphaTest(state))
        out << "    if (color.a " << kAlphaDiscardOps[state.alphaTest - kFuncLess] << " _glesAlphaTestReference)\n"
            << "        discard;\n";
    out << "}\n";
    return out.str();
}
} // namespace gles
} // namespace ffp
