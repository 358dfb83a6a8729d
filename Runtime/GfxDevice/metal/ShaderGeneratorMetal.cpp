/*
 * Turns fixed-function state into Metal shader source, describes the uniforms of that source, and
 * patches fog into existing shader text. The vertex and fragment generators read the same state
 * and share the texture-use and coordinate-type decisions, so the outputs of one stage match the
 * inputs of the other. The member lists that print the uniform structs also give FillProgramParams
 * its offsets, so a change to a list moves both together. The fog patchers work apart from this,
 * editing a string in place around exact anchor texts and returning false when one is missing.
 */
#include "Runtime/GfxDevice/metal/ShaderGeneratorMetal.h"

#include <algorithm>
#include <sstream>

#include "Runtime/GfxDevice/FixedFunctionCombiners.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "External/fennic/Library/FastPropertyName.h"

namespace
{
// Written by the Build functions and not by the body generators, so that two bodies can follow a
// single header.
const char* const kHeader = "#include <metal_stdlib>\nusing namespace metal;\n";
// Matches the eight light slots in VProgUniformMembers; a higher limit would generate code naming
// members the struct lacks.
const int kMaxMetalLights = 8;
// Indexed by alpha function minus kFuncLess. Each entry is the opposite of the pass test, because
// a match discards: kFuncLess keeps alpha below the reference, so its entry is the >= operator.
// The order must follow the enum.
const char* const kAlphaDiscardOps[] = {" >= ", " != ", " > ", " <= ", " == ", " < "};

int UnitCount(const FfpState& state)
{
    // The cap keeps unit indices inside the state's per-unit arrays.
    return std::min<int>(state.texUnitCount, kFfpMaxTexUnits);
}

bool Lighting(const FfpState& state)
{
    return (state.flags & kFfpLightingOn) != 0;
}

bool ColorMaterial(const FfpState& state)
{
    return (state.flags & (kFfpColorMaterialAmbientDiffuse | kFfpColorMaterialEmission)) != 0;
}

// The vertex colour comes from the vertex data or the uniform colour, unless lighting without
// colour material ignores it.
bool UsesVertexColor(const FfpState& state)
{
    return !(Lighting(state) && !ColorMaterial(state));
}

// Object-generated coordinates keep four components because the fragment shader divides by w; cube
// maps need a three-component direction.
const char* TexCoordType(const FfpState& state, int unit)
{
    if (state.texUnitGen[unit] == kTexGenObject)
        return "float4";
    return state.IsCube(unit) ? "float3" : "float2";
}

// Used for both the vertex output and the fragment input, so names and types agree. Unused units
// leave gaps in the names: with units 0 and 2 in use, the members are texcoord0 and texcoord2.
void AddTexCoordMembers(std::ostream& out, const FfpState& state)
{
    for (int i = 0; i < UnitCount(state); ++i)
        if (IsTextureUsed(state, i))
            out << "\t" << TexCoordType(state, i) << "\ttexcoord" << i << ";\n";
}

// The printed functions take LightSourceParameters and MaterialParameters, so those structs must
// already be in the output.
void AddLightingFunctions(std::ostream& out, const FfpState& state)
{
    out << "float3 direction(float4 from, float4 to);\n"
           "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n";
    // Homogeneous difference: with both w at 1 it gives to minus from, and with to.w at 0 and
    // from.w at 1 it gives to.xyz itself, the direction of a light at infinity.
    out << "float3 direction(float4 from, float4 to)\n{\n"
           "    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
    out << "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n"
           "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
           "    float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
    // The half vector uses a fixed viewer direction of +z rather than the real eye vector. The
    // NdotL test keeps highlights off surfaces that face away from the light.
    if ((state.flags & kFfpSpecularOn) != 0)
        out << "    if (NdotL > 0.0)\n    {\n"
               "        float3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
               "        float HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "        color += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n"
               "    }\n";
    out << "    return color;\n}\n";
    // The position is used directly as the direction to the light and is not normalised here, so
    // it has to arrive with unit length.
    out << "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n{\n"
           "    float3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
    // Shared by point and spot lights. Attenuation needs the squared distance, so it is taken
    // before dirToLight is normalised: with atten.z 0.25 and distance 2, distSqr is 4 and att is
    // 0.5.
    const char* const attenuated = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                                   "    float distSqr = dot(dirToLight, dirToLight);\n"
                                   "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                   "    dirToLight *= rsqrt(distSqr);\n";
    out << "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n"
        << attenuated << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
    // atten.x is the cosine at which the cone fades to zero and atten.y scales the fade. With 0.5
    // and 4, a rho of 0.5 gives 0, 0.6 gives 0.4 and 0.75 gives 1. spotDirection has to point from
    // the lit area back towards the light for rho to be positive.
    out << "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n"
        << attenuated
        << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
}

// The vertex uniform struct's members in order: 12 matrices, then 41 vectors.
struct UniformMember
{
    // member is the name inside the Metal struct, builtin the name the parameter is registered
    // under, and matrix selects 64 bytes instead of 16.
    std::string member;
    std::string builtin;
    bool matrix;
};

// The order is the memory layout: matrices fill bytes 0 to 767 and vectors 768 to 1423. The list
// does not depend on the state, so different generated vertex shaders share one layout.
std::vector<UniformMember> VProgUniformMembers()
{
    std::vector<UniformMember> members = {
        {"mvp", "glstate_matrix_mvp", true},
        {"mv", "glstate_matrix_modelview0", true},
        {"mv_invt", "glstate_matrix_invtrans_modelview0", true},
        {"normalMatrix", "_glesNormalMatrix", true},
    };
    for (int i = 0; i < 8; ++i)
        members.push_back({"matrix_texture" + std::to_string(i), "glstate_matrix_texture" + std::to_string(i), true});
    const std::pair<const char*, const char*> vectors[] = {
        {"fogColor", "_glesFogColor"},
        {"fogParams", "_glesFogParams"},
        {"lightmodel_ambient", "glstate_lightmodel_ambient"},
        {"ff_color", "_glesFFColor"},
        {"mat_ambient", "_glesFrontMaterial.ambient"},
        {"mat_diffuse", "_glesFrontMaterial.diffuse"},
        {"mat_specular", "_glesFrontMaterial.specular"},
        {"mat_shininess", "_glesFrontMaterial.shininess"},
        {"mat_emission", "_glesFrontMaterial.emission"},
    };
    for (const auto& [member, builtin] : vectors)
        members.push_back({member, builtin, false});
    const std::pair<const char*, const char*> lights[] = {
        {"Diffuse", "kesto_LightColor"},
        {"Position", "kesto_LightPosition"},
        {"SpotDirection", "kesto_SpotDirection"},
        {"Atten", "kesto_LightAtten"},
    };
    // Grouped by property and then by light, not light by light: light0Diffuse is at 912,
    // light1Diffuse at 928 and light0Position at 1040.
    for (const auto& [suffix, builtin] : lights)
        for (int i = 0; i < 8; ++i)
            members.push_back({"light" + std::to_string(i) + suffix, builtin + std::to_string(i), false});
    return members;
}

// Five vectors in 80 bytes; alphaTestReference is at offset 64, and the alpha test reads only its
// a component.
std::vector<UniformMember> FShaderUniformMembers()
{
    std::vector<UniformMember> members;
    for (int i = 0; i < 4; ++i)
        members.push_back({"textureEnvColor" + std::to_string(i), "_glesTextureEnvColor" + std::to_string(i), false});
    members.push_back({"alphaTestReference", "_glesAlphaTestReference", false});
    return members;
}

// Members are only float4x4 or float4, so Metal adds no padding and plain sums of 64 and 16 give
// the right offsets.
void AddUniformStruct(std::ostream& out, const char* name, const std::vector<UniformMember>& members)
{
    out << "struct " << name << " {\n";
    for (const UniformMember& m : members)
        out << "\t" << (m.matrix ? "float4x4" : "float4") << " " << m.member << ";\n";
    out << "};\n";
}

// Inserts in front of the first occurrence only; the anchor itself stays. Text without the anchor
// is left unchanged.
bool Insert(std::string& text, const std::string& anchor, const std::string& insertion)
{
    const size_t at = text.find(anchor);
    if (at == std::string::npos)
        return false;
    text.insert(at, insertion);
    return true;
}
} // namespace

// Decides whether a unit gets a vertex attribute, a varying and a sample. The fragment shader
// declares its local named texture only when this is true, so it must be true whenever the
// combiner text reads that local.
bool IsTextureUsed(const FfpState& state, int unit)
{
    if (unit < 0 || unit >= UnitCount(state))
        return false;
    // One texture source in either the colour or the alpha combiner is enough.
    for (uint32_t descriptor : {state.texUnitColorCombiner[unit], state.texUnitAlphaCombiner[unit]})
    {
        int operation = 0, scale = 1;
        int sources[3] = {}, operands[3] = {};
        combiner::DecodeTextureCombinerDescriptor(descriptor, operation, sources, operands, scale, true);
        // Sources count only for operation codes below 10; a combiner with a higher code does not
        // by itself mark the texture as used.
        if (operation < 10)
            for (int source : sources)
                if (source == combiner::kSrcTexture)
                    return true;
    }
    return false;
}

namespace ffp
{
// Feature choices are made here while generating, so the text contains only the steps this state
// needs. Sections must keep their order, since later text uses the structs and locals printed
// earlier.
void GenerateVProgBody(std::ostream& out, const FfpState& state)
{
    const int unitCount = UnitCount(state);
    const bool lighting = Lighting(state);
    // Zero when lighting is off; a state with 10 lights generates code for the first 8.
    const int lightCount = lighting ? std::min<int>(state.lightCount, kMaxMetalLights) : 0;
    const bool hasNormals = (state.flags & kFfpHasNormals) != 0;
    const bool noVertexColor = (state.flags & kFfpNoVertexColor) != 0;
    const bool fog = state.fogMode > kFogDisabled;

    bool sphereMap = false, reflection = false;
    for (int i = 0; i < unitCount; ++i)
        if (IsTextureUsed(state, i))
        {
            sphereMap |= state.texUnitGen[i] == kTexGenSphereMap;
            reflection |= state.texUnitGen[i] == kTexGenCubeReflect;
        }
    // The spot and point light calls, sphere mapping and cube reflection name the eyePosition
    // local. The all-directional flag must therefore be set only when each generated light has
    // type 1, or the source would use an undeclared name.
    const bool eyePosition =
        (lightCount > 0 && (state.flags & kFfpAllLightsDirectional) == 0) || sphereMap || reflection;

    // 1. Input.
    out << "struct ffpMtlVProgInput {\n";
    out << "\tfloat4\tpos [[attribute(" << 0 << ")]];\n";
    // Attribute numbers are handed out without gaps, so the vertex layout bound for the draw has
    // to count in the same order. With no colour, normals present and units 0 and 2 used, normal
    // is 1, texcoord0 is 2 and texcoord2 is 3.
    int attribute = 1;
    if (!noVertexColor && UsesVertexColor(state))
        out << "\tfloat4\tcolor [[attribute(" << attribute++ << ")]];\n";
    if (hasNormals)
        out << "\tfloat3\tnormal [[attribute(" << attribute++ << ")]];\n";
    for (int i = 0; i < unitCount; ++i)
        if (IsTextureUsed(state, i))
            out << "\tfloat3\ttexcoord" << i << " [[attribute(" << attribute++ << ")]];\n";
    out << "};\n";

    // 2. Output.
    out << "struct ffpMtlVProgOutput {\n";
    out << "\tfloat4\tscreen_pos [[position]];\n";
    out << "\tfloat4\tv_color;\n";
    AddTexCoordMembers(out, state);
    if (fog)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out << "\tfloat\tpoint_sz [[point_size]];\n";
    out << "};\n";

    // 3. The light and material records.
    out << "struct LightSourceParameters {\n\tfloat4 diffuse;\n\tfloat4 position;\n\tfloat4 atten;\n"
           "\tfloat3 spotDirection;\n};\n";
    out << "struct MaterialParameters {\n\tfloat4 diffuse;\n\tfloat4 specular;\n\tfloat shininess;\n};\n";

    // 4. Lighting functions.
    if (lighting)
        AddLightingFunctions(out, state);

    // 5. Uniforms and the entry point.
    AddUniformStruct(out, "ffpMtlVProgUniform", VProgUniformMembers());
    // Buffer index 0 holds the uniforms, so vertex streams have to be bound at other indices.
    out << "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n";
    out << "{\n";

    // 6. Position.
    out << "\tffpMtlVProgOutput mtl_o;\n";
    out << "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n";
    // Metal needs a point size from the vertex function when points are drawn; other topologies
    // ignore it.
    out << "\tmtl_o.point_sz = 1.0f;\n";
    if (eyePosition)
        out << "\tfloat4 eyePosition = mtl_u.mv * mtl_i.pos;\n";

    // 7. Texture coordinates.
    for (int i = 0; i < unitCount; ++i)
    {
        if (!IsTextureUsed(state, i))
            continue;
        const int mode = state.texUnitGen[i];
        const std::string n = std::to_string(i);
        const std::string in = "mtl_i.texcoord" + n;
        const std::string o = "mtl_o.texcoord" + n;
        const std::string matrix = "mtl_u.matrix_texture" + n;
        if (state.IsCube(i))
        {
            // The w of 0 leaves out the matrix's translation, because a cube coordinate is a
            // direction.
            out << "\t" << o << " = (" << matrix << " * float4(" << in << ", 0)).xyz;\n";
            // The transformed coordinate serves as the normal here. reflect expects a unit normal,
            // so the texture matrix has to yield one in eye space.
            if (mode == kTexGenCubeReflect)
                out << "\t" << o << " = reflect(eyePosition.xyz * eyePosition.w, " << o << ");\n";
        }
        else if (mode == kTexGenSphereMap)
        {
            // The incoming coordinate is a normal. The printed braces keep n, refl and m local, so
            // several units can use sphere mapping in one shader.
            out << "\t{\n\t\tfloat3 n = float3(mtl_u.mv_invt * float4(" << in << ", 0));\n";
            out << "\t\tfloat3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n";
            // Maps the reflection to the 0 to 1 range. A reflection of (0,0,1) becomes (0,0,2)
            // after the added z, m is 0.25, and the coordinate is the centre (0.5, 0.5).
            out << "\t\tfloat m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n";
            out << "\t\tfloat2 texCoord = refl.xy * m + float2(0.5, 0.5);\n";
            out << "\t\t" << o << " = (" << matrix << " * float4(texCoord, 0, 0)).xy;\n\t}\n";
        }
        else if (mode == kTexGenObject)
            out << "\t" << o << " = " << matrix << " * float4(" << in << ", 1);\n";
        else if (state.UsesTexMatrix(i))
        {
            // The local carries the unit number because these lines share the function's scope
            // with other units. Projection is divided per vertex here, unlike object-generated
            // coordinates, which are divided per pixel.
            out << "\tfloat4 tmpTexCoord" << n << " = " << matrix << " * float4(" << in << ", 1);\n";
            if (state.IsProjected(i))
                out << "\t" << o << " = tmpTexCoord" << n << ".xy / tmpTexCoord" << n << ".w;\n";
            else
                out << "\t" << o << " = tmpTexCoord" << n << ".xy;\n";
        }
        else
            out << "\t" << o << " = " << in << ".xy;\n";
    }

    // 8. The vertex colour.
    if (UsesVertexColor(state))
        out << (noVertexColor ? "\tfloat4 vertexColor = mtl_u.ff_color;\n" : "\tfloat4 vertexColor = mtl_i.color;\n");

    // 9. Lighting.
    if (lighting)
    {
        // With colour material on, the vertex colour takes the place of the material's ambient and
        // diffuse, and separately of its emission.
        const bool ambientDiffuse = (state.flags & kFfpColorMaterialAmbientDiffuse) != 0;
        const char* const emission =
            (state.flags & kFfpColorMaterialEmission) != 0 ? "vertexColor" : "mtl_u.mat_emission";
        const char* const ambient = ambientDiffuse ? "vertexColor" : "mtl_u.mat_ambient";
        const char* const diffuse = ambientDiffuse ? "vertexColor" : "mtl_u.mat_diffuse";
        // This part does not depend on the lights, so it is the complete lit colour when there are
        // no lights or no normals.
        out << "\tfloat3 color = " << emission << ".rgb + " << ambient << ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
        if (lightCount > 0 && hasNormals)
        {
            out << "\tMaterialParameters mat;\n";
            out << "\tmat.diffuse = " << diffuse << ";\n";
            out << "\tmat.specular = mtl_u.mat_specular;\n";
            out << "\tmat.shininess = mtl_u.mat_shininess.x;\n";
            // The normal matrix is a full 4x4 in the uniform struct; a w of 0 keeps translation
            // out of the normal.
            out << "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
            for (int i = 0; i < lightCount; ++i)
            {
                const std::string l = "light" + std::to_string(i);
                out << "\tLightSourceParameters " << l << ";\n";
                out << "\t" << l << ".diffuse = mtl_u." << l << "Diffuse;\n";
                out << "\t" << l << ".position = mtl_u." << l << "Position;\n";
                out << "\t" << l << ".spotDirection = mtl_u." << l << "SpotDirection.xyz;\n";
                out << "\t" << l << ".atten = mtl_u." << l << "Atten;\n";
                // Type 1 is directional and type 0 is spot; other values are treated as point
                // lights.
                switch (state.GetLightType(i))
                {
                    case 1: out << "\tcolor += computeDirLight(" << l << ", eyeNormal, mat);\n"; break;
                    case 0: out << "\tcolor += computeSpotLight(" << l << ", eyePosition, eyeNormal, mat);\n"; break;
                    default: out << "\tcolor += computePointLight(" << l << ", eyePosition, eyeNormal, mat);\n"; break;
                }
            }
        }
        // Alpha comes from the diffuse colour alone; the lights add to rgb only.
        out << "    float alpha = " << diffuse << ".a;\n";
        out << "    mtl_o.v_color = float4(color, alpha);\n";
    }
    else
        out << "    mtl_o.v_color = vertexColor;\n";

    // 10. Fog.
    switch (state.fogMode)
    {
        case kFogLinear:
            // fogVar is the share of the surface colour that remains: 1 is no fog, 0 is full fog.
            // With fogParams.z at -0.1 and w at 2, a clip-space z of 10 gives 1, 15 gives 0.5 and
            // 20 gives 0.
            out << "\tmtl_o.fogVar = float4(clamp(mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
                   "1.0));\n";
            break;
        case kFogExp:
            // With fogParams.y at 0.5 and a z of 2, the exponent is -1 and half of the surface
            // colour remains.
            out << "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n";
            out << "\tmtl_o.fogVar = float4(clamp(exp2(-_patchFog), 0.0, 1.0));\n";
            break;
        case kFogExp2:
            // The product is squared before the exponential: with fogParams.x at 0.5 and a z of 4
            // it becomes 4, leaving 1/16 of the colour.
            out << "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n";
            out << "\t_patchFog = _patchFog * _patchFog;\n";
            out << "\tmtl_o.fogVar = float4(clamp(exp2(-_patchFog), 0.0, 1.0));\n";
            break;
        default: break;
    }
    if (fog)
    {
        // Has to precede the next line. An alpha factor of 1 makes the premultiplied fog alpha 0,
        // so fog leaves the surface alpha unchanged.
        out << "\tmtl_o.fogVar.a = 1.0;\n";
        // Computing the fog share per vertex leaves one multiply and one add per pixel; a fogVar
        // of 0.25 stores 0.75 of the fog colour.
        out << "\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
    }

    // 11.
    out << "\treturn mtl_o;\n";
    out << "};\n";
}

void GenerateFShaderBody(std::ostream& out, const FfpState& state)
{
    const int unitCount = UnitCount(state);
    const bool fog = state.fogMode > kFogDisabled;

    // Lists the vertex output's members except position and point size, which this stage does not
    // read. The fog members must appear under the same condition in both structs.
    out << "struct ffpMtlFShaderInput {\n";
    out << "\tfloat4 v_color;\n";
    AddTexCoordMembers(out, state);
    if (fog)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out << "};\n";
    out << "struct ffpMtlFShaderOutput {\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    AddUniformStruct(out, "ffpMtlFShaderUniform", FShaderUniformMembers());

    out << "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n";
    out << "\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Texture and sampler arguments are declared for unused units too, so the index equals the
    // unit number. The declared type has to match the kind of texture bound there.
    for (int i = 0; i < unitCount; ++i)
    {
        out << "\t" << (state.IsCube(i) ? "texturecube<float>" : "texture2d<float>") << " tex" << i << " [[texture("
            << i << ")]],\n";
        out << "\tsampler smp" << i << " [[sampler(" << i << ")]],\n";
    }
    out << "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n";
    out << ")\n{\n";

    out << "\tffpMtlFShaderOutput mtl_o;\n";
    // Without texture units, the interpolated vertex colour goes straight on to fog and the alpha
    // test.
    out << "    float4 color = mtl_i.v_color;\n";
    for (int i = 0; i < unitCount; ++i)
    {
        // A scope for each unit lets the locals texture and prev be declared again.
        out << "    {\n        /* Combiner " << i << " */\n";
        if (IsTextureUsed(state, i))
        {
            std::string coordinate;
            if (state.IsCube(i))
                coordinate = "mtl_i.texcoord" + std::to_string(i) + ".xyz";
            else if (state.texUnitGen[i] == kTexGenObject)
            {
                // Dividing by w per pixel keeps projected coordinates correct across a triangle,
                // which is why this varying has four components.
                out << "\t\tfloat2 texCoord" << i << " = mtl_i.texcoord" << i << ".xy / mtl_i.texcoord" << i << ".w;\n";
                coordinate = "texCoord" + std::to_string(i) + ".xy";
            }
            else
                coordinate = "mtl_i.texcoord" + std::to_string(i) + ".xy";
            out << "\t\tfloat4 texture = tex" << i << ".sample(smp" << i << ", " << coordinate << ");\n";
        }
        // A copy of the stage's input, so it keeps its value while the combiner code changes
        // color, including between separate RGB and alpha passes.
        out << "\t\tfloat4 prev = " << (i == 0 ? "mtl_i.v_color" : "color") << ";\n";
        // Avoids an unused-variable warning when the combiner does not read prev.
        out << "\t\t(void)prev;\n";
        // Equal descriptors need only one pass over the four channels; otherwise colour and alpha
        // are combined separately, colour first.
        if (state.texUnitColorCombiner[i] == state.texUnitAlphaCombiner[i])
            AddTextureCombinerBody(out, i, state.texUnitColorCombiner[i], combiner::kChannelsRGBA,
                                   kCombinerSpellingMetal);
        else
        {
            AddTextureCombinerBody(out, i, state.texUnitColorCombiner[i], combiner::kChannelsRGB,
                                   kCombinerSpellingMetal);
            AddTextureCombinerBody(out, i, state.texUnitAlphaCombiner[i], combiner::kChannelsAlpha,
                                   kCombinerSpellingMetal);
        }
        out << "    }\n";
    }
    // Fog first: the alpha test reads the fogged colour.
    if (fog)
        out << "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // Functions outside the never and less-to-gequal cases print no test, so the pixel is kept.
    if (state.alphaTest == kFuncNever)
        out << "        discard_fragment();\n";
    else if (state.alphaTest >= kFuncLess && state.alphaTest <= kFuncGEqual)
        out << "    if(color.a" << kAlphaDiscardOps[state.alphaTest - kFuncLess] << "mtl_u.alphaTestReference.a)\n"
            << "        discard_fragment();\n";
    out << "\tmtl_o.fragData0 = color;\n";
    out << "\treturn mtl_o;\n";
    out << "};\n";
}

namespace metal
{
// Both stages fit in one source because their structs and entry points have different names.
std::string BuildShaderSource(const FfpState& state)
{
    std::ostringstream out;
    out << kHeader << "\n\n/* Vertex Program */\n\n";
    GenerateVProgBody(out, state);
    out << "\n\n/* Fragment Shader */\n\n";
    GenerateFShaderBody(out, state);
    return out.str();
}

std::string BuildVProgSource(const FfpState& state)
{
    std::ostringstream out;
    out << kHeader;
    GenerateVProgBody(out, state);
    return out.str();
}

std::string BuildFShaderSource(const FfpState& state)
{
    std::ostringstream out;
    out << kHeader;
    GenerateFShaderBody(out, state);
    return out.str();
}

// Registers the complete member lists regardless of state, matching the structs, which are also
// printed in full.
void FillProgramParams(GpuProgramParameters& vertex, GpuProgramParameters& fragment)
{
    auto fill = [](GpuProgramParameters& params, const char* name, const std::vector<UniformMember>& members) {
        params.AddConstantBuffer(Fennic::FastPropertyName(name).index, kVProgUniformSize, 0);
        // The buffer just added is the last one, so its index is the count minus one.
        const int cb = static_cast<int>(params.GetConstantBuffers().size()) - 1;
        // Advances in step with the printed struct: after the 12 matrices it is 768, where
        // fogColor begins.
        int offset = 0;
        for (const UniformMember& m : members)
        {
            if (m.matrix)
            {
                params.AddMatrixParam(offset, kShaderParamFloat, m.builtin.c_str(), 4, 4, cb, nullptr);
                offset += 64;
            }
            else
            {
                params.AddVectorParam(offset, kShaderParamFloat, 4, m.builtin.c_str(), cb, nullptr);
                offset += 16;
            }
        }
        params.MakeReady();
    };
    fill(vertex, "ffpMtlVProgUniform", VProgUniformMembers());
    fill(fragment, "ffpMtlFShaderUniform", FShaderUniformMembers());
}
} // namespace metal
} // namespace ffp

// Adds fogVar as the struct's last member, before the first closing brace and semicolon after the
// anchor. The output and input structs get the same name and type, so the two stages link.
bool InsertFogVaryingMetal(std::string& text, bool output)
{
    const char* const anchor = output ? "struct xlatMtlShaderOutput {" : "struct xlatMtlShaderInput {";
    const size_t at = text.find(anchor);
    if (at == std::string::npos)
        return false;
    const size_t end = text.find("};", at);
    if (end == std::string::npos)
        return false;
    text.insert(end, "  half fogVar;\n");
    return true;
}

// The text must contain the exact spellings searched for below. A false result can come after
// earlier insertions, so the string may already have changed.
bool PatchVertexShaderFogMetal(std::string& text, FogMode mode)
{
    // Placed before the entry point, so the type is declared when the argument list names it.
    if (!Insert(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n"))
        return false;
    // Goes in front of the uniform argument, hence the trailing comma. The caller has to bind the
    // fog parameters at vertex buffer index 6.
    if (!Insert(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                "constant metalFogStruct& _mtl_fog [[buffer(6)]], "))
        return false;
    // The fog formulas read gl_Position, so a shader without that exact member cannot be patched.
    if (!InsertFogVaryingMetal(text, true) || text.find("float4 gl_Position [[position]]") == std::string::npos)
        return false;
    const char* computation = "";
    switch (mode)
    {
        // The same three formulas as in the fixed-function shader, but producing a single scalar
        // instead of a vector.
        case kFogLinear:
            computation = "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + "
                          "_mtl_fog.fogParams.w);\n";
            break;
        case kFogExp:
            computation = "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
                          "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
            break;
        case kFogExp2:
            computation = "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
                          "  _patchFog = _patchFog * _patchFog;\n"
                          "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
            break;
        default: break;
    }
    // Inserted right before the first return, after the code that has written gl_Position.
    return Insert(text, "return _mtl_o;", computation);
}

// This metalFogStruct holds a colour, while the vertex one holds parameters, so the two patched
// texts cannot be joined into one source. The fragment stage reads it from buffer index 1.
bool PatchPixelShaderFogMetal(std::string& text)
{
    if (!Insert(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n"))
        return false;
    if (!Insert(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                "constant metalFogStruct& _mtl_fog [[buffer(1)]], "))
        return false;
    if (!InsertFogVaryingMetal(text, false) || text.find("half4 _glesFragData_0 [[color(0)]]") == std::string::npos)
        return false;
    // A fogVar of 1 keeps the shader's colour and 0 gives pure fog; 0.25 mixes a quarter of the
    // colour with three quarters fog. Alpha is not touched.
    return Insert(text, "return _mtl_o;",
                  "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                  "_mtl_i.fogVar);\n");
}
