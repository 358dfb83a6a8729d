#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <string>        // lookup keys
#include <unordered_map> // text -> index

namespace
{
struct Synonym
{
    const char* name;
    int index;
};

// "kesto_LightPosition0" in the vector list; the eight light positions follow it.
constexpr int kLightPosition0Index = 8;

const char* const kInstanceMatrixNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};
const char* const kInstanceVectorNames[] = {
    "kesto_Scale",
};
const char* const kVectorNames[] = {
    "kesto_LightColor0",
    "kesto_LightColor1",
    "kesto_LightColor2",
    "kesto_LightColor3",
    "kesto_LightColor4",
    "kesto_LightColor5",
    "kesto_LightColor6",
    "kesto_LightColor7",
    "kesto_LightPosition0",
    "kesto_LightPosition1",
    "kesto_LightPosition2",
    "kesto_LightPosition3",
    "kesto_LightPosition4",
    "kesto_LightPosition5",
    "kesto_LightPosition6",
    "kesto_LightPosition7",
    "kesto_SpotDirection0",
    "kesto_SpotDirection1",
    "kesto_SpotDirection2",
    "kesto_SpotDirection3",
    "kesto_SpotDirection4",
    "kesto_SpotDirection5",
    "kesto_SpotDirection6",
    "kesto_SpotDirection7",
    "kesto_LightAtten0",
    "kesto_LightAtten1",
    "kesto_LightAtten2",
    "kesto_LightAtten3",
    "kesto_LightAtten4",
    "kesto_LightAtten5",
    "kesto_LightAtten6",
    "kesto_LightAtten7",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "kesto_Ambient",
    "kesto_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "kesto_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "kesto_ShadowSplitSpheres0",
    "kesto_ShadowSplitSpheres1",
    "kesto_ShadowSplitSpheres2",
    "kesto_ShadowSplitSpheres3",
    "kesto_ShadowSplitSqRadii",
    "kesto_ShadowFadeCenterAndType",
    "kesto_SHAr",
    "kesto_SHAg",
    "kesto_SHAb",
    "kesto_SHBr",
    "kesto_SHBg",
    "kesto_SHBb",
    "kesto_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "kesto_DeltaTime",
    "kesto_4LightPosX0",
    "kesto_4LightPosY0",
    "kesto_4LightPosZ0",
    "kesto_4LightAtten0",
    "kesto_LightmapST",
    "kesto_FogStart",
    "kesto_FogEnd",
    "kesto_FogDensity",
    "kesto_FogColor",
    "kesto_ColorSpaceGrey",
    "kesto_NPOTScale",
    "kesto_CameraWorldClipPlanes0",
    "kesto_CameraWorldClipPlanes1",
    "kesto_CameraWorldClipPlanes2",
    "kesto_CameraWorldClipPlanes3",
    "kesto_CameraWorldClipPlanes4",
    "kesto_CameraWorldClipPlanes5",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "kesto_Lightmap_TexelSize",
    "kesto_LightmapInd_TexelSize",
    "kesto_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "kesto_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};
const char* const kMatrixNames[] = {
    "kesto_MatrixV",  "glstate_matrix_projection",
    "kesto_MatrixVP", "_WorldToCamera",
    "_CameraToWorld", "_World2Shadow",
    "_World2Shadow1", "_World2Shadow2",
    "_World2Shadow3", "kesto_LightmapMatrix",
    "_Projector",     "_ProjectorDistance",
    "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0",
};
const char* const kTexEnvNames[] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "kesto_Lightmap",
    "kesto_LightmapInd",
    "kesto_LightmapThird",
    "_DitherMaskLOD",
    "kesto_RandomRotation16",
};
const Synonym kVectorSynonyms[] = {
    {"glstate_light0_diffuse", 0},        {"glstate_light1_diffuse", 1},        {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3},        {"glstate_light0_position", 8},       {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},      {"glstate_light3_position", 11},      {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25},   {"glstate_light2_attenuation", 26},   {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17}, {"glstate_light2_spotDirection", 18},
    {"glstate_light3_spotDirection", 19},
};
const Synonym kMatrixSynonyms[] = {
    {"kesto_World2Shadow", 5},  {"kesto_World2Shadow0", 5}, {"kesto_World2Shadow1", 6},
    {"kesto_World2Shadow2", 7}, {"kesto_World2Shadow3", 8},
};

static_assert(sizeof(kInstanceMatrixNames) / sizeof(kInstanceMatrixNames[0]) == kShaderInstanceMatCount);
static_assert(sizeof(kInstanceVectorNames) / sizeof(kInstanceVectorNames[0]) == kShaderInstanceVecCount);
static_assert(sizeof(kVectorNames) / sizeof(kVectorNames[0]) == kShaderVecCount);
static_assert(sizeof(kMatrixNames) / sizeof(kMatrixNames[0]) == kShaderMatCount);
static_assert(sizeof(kTexEnvNames) / sizeof(kTexEnvNames[0]) == kShaderTexEnvCount);

struct NameLookups
{
    std::unordered_map<std::string, int> instanceMatrices, instanceVectors, vectors, matrices, texEnvs;
};
NameLookups* s_Lookups = nullptr;

template <size_t N> void Fill(std::unordered_map<std::string, int>& map, const char* const (&names)[N])
{
    for (size_t i = 0; i < N; ++i)
        map.emplace(names[i], static_cast<int>(i));
}
template <size_t N> void FillSynonyms(std::unordered_map<std::string, int>& map, const Synonym (&synonyms)[N])
{
    for (const Synonym& s : synonyms)
        map.emplace(s.name, s.index);
}

NameLookups& Lookups()
{
    InitializeBuiltinShaderParamNames();
    return *s_Lookups;
}

bool Find(const std::unordered_map<std::string, int>& map, const char* name, int* index)
{
    if (name == nullptr)
        return false;
    const auto it = map.find(name);
    if (it == map.end())
        return false;
    if (index != nullptr)
        *index = it->second;
    return true;
}

template <size_t N> const char* NameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}
} // namespace

void InitializeBuiltinShaderParamNames()
{
    if (s_Lookups != nullptr)
        return;
    s_Lookups = new NameLookups;
    Fill(s_Lookups->instanceMatrices, kInstanceMatrixNames);
    Fill(s_Lookups->instanceVectors, kInstanceVectorNames);
    Fill(s_Lookups->vectors, kVectorNames);
    FillSynonyms(s_Lookups->vectors, kVectorSynonyms);
    Fill(s_Lookups->matrices, kMatrixNames);
    FillSynonyms(s_Lookups->matrices, kMatrixSynonyms);
    Fill(s_Lookups->texEnvs, kTexEnvNames);
}

void CleanupBuiltinShaderParamNames()
{
    delete s_Lookups;
    s_Lookups = nullptr;
}

bool IsShaderInstanceMatrixParam(const char* name, int* index)
{
    return Find(Lookups().instanceMatrices, name, index);
}
bool IsShaderInstanceVectorParam(const char* name, int* index)
{
    return Find(Lookups().instanceVectors, name, index);
}
bool IsVectorBuiltinParam(const char* name, int* index)
{
    return Find(Lookups().vectors, name, index);
}
bool IsMatrixBuiltinParam(const char* name, int* index)
{
    return Find(Lookups().matrices, name, index);
}
bool IsTexEnvBuiltinParam(const char* name, int* index)
{
    return Find(Lookups().texEnvs, name, index);
}

const char* GetShaderInstanceMatrixParamName(int index)
{
    return NameAt(kInstanceMatrixNames, index);
}
const char* GetBuiltinVectorParamName(int index)
{
    return NameAt(kVectorNames, index);
}
const char* GetBuiltinMatrixParamName(int index)
{
    return NameAt(kMatrixNames, index);
}
const char* GetBuiltinTexEnvParamName(int index)
{
    return NameAt(kTexEnvNames, index);
}

bool BuiltinShaderParamIndices::CheckMatrixParam(const char* name, int gpuIndex, int rows, int cols, int cbID)
{
    int index = -1;
    if (!IsShaderInstanceMatrixParam(name, &index))
        return false;
    mat[index].gpuIndex = gpuIndex;
    mat[index].rows = static_cast<std::uint16_t>(rows);
    mat[index].cols = static_cast<std::uint16_t>(cols);
    mat[index].cbID = cbID;
    return true;
}

bool BuiltinShaderParamIndices::CheckVectorParam(const char* name, int gpuIndex, int dim, int cbID)
{
    int index = -1;
    if (!IsShaderInstanceVectorParam(name, &index))
        return false;
    vec[index].gpuIndex = gpuIndex;
    vec[index].dim = static_cast<std::uint16_t>(dim);
    vec[index].cbID = cbID;
    return true;
}

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    ResetValues();
}

void BuiltinShaderParamValues::ResetValues()
{
    for (Vector4f& vector : m_Vectors)
        vector = Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
    for (Matrix4x4f& matrix : m_Matrices)
        matrix.SetZero();
    for (Vector4f& vector : m_InstanceVectors)
        vector = Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
    for (int light = 0; light < 8; ++light)
        m_Vectors[kLightPosition0Index + light].x = 1.0F;
}

int BuiltinVectorIndex(const char* name)
{
    int index = -1;
    IsVectorBuiltinParam(name, &index);
    return index;
}

int BuiltinMatrixIndex(const char* name)
{
    int index = -1;
    IsMatrixBuiltinParam(name, &index);
    return index;
}
