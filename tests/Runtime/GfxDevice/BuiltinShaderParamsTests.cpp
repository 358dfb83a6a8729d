// The built-in shader value names: each group's lookup, the synonyms, exact-text matching, the
// per-draw index table and the defaults of the value table.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace
{
// The tests check a fixed dictionary that maps shader value names to a group and an index within
// that group. AllNames() gathers the names from the accessors and adds the synonyms, and the tests
// run this list through the five lookups, both as it is and with small changes. The fixture builds
// the name tables before a test and clears them after it. The last two tests cover users of the
// dictionary: the per-draw index table and the table of default values.
enum Group
{
    kInstanceMatrix,
    kInstanceVector,
    kVector,
    kMatrix,
    kTexEnv,
    kGroupCount
};
// Indexed by Group, so the order must match the enumeration.
const char* const kGroupNames[] = {"instance matrix", "instance vector", "vector", "matrix", "texenv"};

// Sends the name to the lookup of one group. The texenv group is served by the default branch, so
// a new group without its own case would silently be looked up there.
bool Lookup(Group group, const char* name, int* index)
{
    switch (group)
    {
        case kInstanceMatrix: return IsShaderInstanceMatrixParam(name, index);
        case kInstanceVector: return IsShaderInstanceVectorParam(name, index);
        case kVector: return IsVectorBuiltinParam(name, index);
        case kMatrix: return IsMatrixBuiltinParam(name, index);
        default: return IsTexEnvBuiltinParam(name, index);
    }
}

struct Named
{
    std::string name;
    Group group;
    int index;
};

// Every main name through the name accessors, plus the synonyms as written in the shaders.
std::vector<Named> AllNames()
{
    std::vector<Named> names;
    for (int i = 0; i < kShaderInstanceMatCount; ++i)
        names.push_back({GetShaderInstanceMatrixParamName(i), kInstanceMatrix, i});
    // The instance vector group is represented by this one literal name; the other groups are
    // listed through their accessors.
    names.push_back({"kesto_Scale", kInstanceVector, 0});
    for (int i = 0; i < kShaderVecCount; ++i)
        names.push_back({GetBuiltinVectorParamName(i), kVector, i});
    for (int i = 0; i < kShaderMatCount; ++i)
        names.push_back({GetBuiltinMatrixParamName(i), kMatrix, i});
    for (int i = 0; i < kShaderTexEnvCount; ++i)
        names.push_back({GetBuiltinTexEnvParamName(i), kTexEnv, i});
    const char* const lightKinds[] = {"diffuse", "position", "attenuation", "spotDirection"};
    // First index for the light kind at the same position in lightKinds. glstate_light2_position
    // is therefore 8 + 2 = 10, and glstate_light2_spotDirection is 16 + 2 = 18.
    const int lightBase[] = {0, 8, 24, 16};
    for (int kind = 0; kind < 4; ++kind)
        for (int light = 0; light < 4; ++light)
            names.push_back(
                {"glstate_light" + std::to_string(light) + "_" + lightKinds[kind], kVector, lightBase[kind] + light});
    // The name without a number and the one ending in 0 both mean index 5, so two names can share
    // one index.
    names.push_back({"kesto_World2Shadow", kMatrix, 5});
    for (int split = 0; split < 4; ++split)
        names.push_back({"kesto_World2Shadow" + std::to_string(split), kMatrix, 5 + split});
    return names;
}

class BuiltinShaderParamsTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeBuiltinShaderParamNames(); }
    void TearDown() override { CleanupBuiltinShaderParamNames(); }
};
} // namespace

TEST_F(BuiltinShaderParamsTest, NamesSitAtTheirListedPlaces)
{
    struct Case
    {
        Group group;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {kInstanceMatrix, 0, "glstate_matrix_mvp"},
        {kInstanceMatrix, 5, "glstate_matrix_invtrans_modelview0"},
        {kInstanceMatrix, 13, "glstate_matrix_texture7"},
        {kInstanceMatrix, 14, "_glesNormalMatrix"},
        {kVector, 0, "kesto_LightColor0"},
        {kVector, 31, "kesto_LightAtten7"},
        {kVector, 41, "kesto_LightmapFade"},
        {kVector, 55, "kesto_ShadowFadeCenterAndType"},
        {kVector, 67, "kesto_DeltaTime"},
        {kVector, 72, "kesto_LightmapST"},
        {kVector, 84, "kesto_CameraWorldClipPlanes5"},
        {kVector, 100, "kesto_RandomRotation16_TexelSize"},
        {kVector, 110, "_glesFrontMaterial.emission"},
        {kVector, 117, "_glesFogParams"},
        {kMatrix, 0, "kesto_MatrixV"},
        {kMatrix, 9, "kesto_LightmapMatrix"},
        {kMatrix, 14, "_LightMatrix0"},
        {kTexEnv, 4, "grey"},
        {kTexEnv, 13, "kesto_RandomRotation16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Instance vectors have no branch here and would fall through to the texenv accessor, so
        // the case list must not use that group.
        const char* stored = c.group == kInstanceMatrix ? GetShaderInstanceMatrixParamName(c.index)
                             : c.group == kVector       ? GetBuiltinVectorParamName(c.index)
                             : c.group == kMatrix       ? GetBuiltinMatrixParamName(c.index)
                                                        : GetBuiltinTexEnvParamName(c.index);
        ASSERT_NE(nullptr, stored);
        EXPECT_STREQ(c.name, stored);
    }
    // An index equal to the count is the first one out of range. It gives null rather than reading
    // past the table, and so does a negative index.
    EXPECT_EQ(nullptr, GetShaderInstanceMatrixParamName(kShaderInstanceMatCount));
    EXPECT_EQ(nullptr, GetBuiltinVectorParamName(kShaderVecCount));
    EXPECT_EQ(nullptr, GetBuiltinMatrixParamName(kShaderMatCount));
    EXPECT_EQ(nullptr, GetBuiltinTexEnvParamName(kShaderTexEnvCount));
    EXPECT_EQ(nullptr, GetBuiltinVectorParamName(-1));
}

TEST_F(BuiltinShaderParamsTest, EveryNameAndSynonymFindsOnlyItsOwnGroupAndIndex)
{
    for (const Named& n : AllNames())
    {
        SCOPED_TRACE(n.name + " in " + kGroupNames[n.group]);
        for (int g = 0; g < kGroupCount; ++g)
        {
            SCOPED_TRACE(kGroupNames[g]);
            // -7 is not a valid index, so finding it afterwards proves that a failed lookup leaves
            // the output alone.
            int index = -7;
            const bool found = Lookup(static_cast<Group>(g), n.name.c_str(), &index);
            EXPECT_EQ(g == n.group, found);
            EXPECT_EQ(g == n.group ? n.index : -7, index);
        }
        // The index pointer is optional; a caller who just wants a yes or no may pass null.
        EXPECT_TRUE(Lookup(n.group, n.name.c_str(), nullptr));
    }
}

TEST_F(BuiltinShaderParamsTest, NearMissesAndCaseVariantsAreNotBuiltIn)
{
    // These are one step outside a numbered range, such as light 4 where the lights run from 0 to
    // 3, or they lack the usual prefix. The empty name must not match either.
    std::vector<std::string> misses = {"",
                                       "glstate_light4_position",
                                       "glstate_light4_diffuse",
                                       "kesto_World2Shadow4",
                                       "_World2Shadow0",
                                       "kesto_LightColor8"};
    for (const Named& n : AllNames())
    {
        // One character too many, one too few and a leading space: a lookup that compares just a
        // prefix or trims its input would fail here.
        misses.push_back(n.name + "x");
        misses.push_back(n.name.substr(0, n.name.size() - 1));
        misses.push_back(" " + n.name);
        // One letter at a time changes case, so a comparison that ignores case at any position is
        // caught. Digits, underscores and dots have no case and are skipped.
        for (size_t i = 0; i < n.name.size(); ++i)
        {
            const char c = n.name[i];
            if (std::isalpha(static_cast<unsigned char>(c)) == 0)
                continue;
            std::string variant = n.name;
            variant[i] = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) != 0
                                               ? std::tolower(static_cast<unsigned char>(c))
                                               : std::toupper(static_cast<unsigned char>(c)));
            misses.push_back(variant);
        }
    }
    const std::vector<Named> all = AllNames();
    for (const std::string& miss : misses)
    {
        // The generated list is filtered against the real names. Without this, cutting the 0 from
        // "kesto_World2Shadow0" would demand that a valid synonym be rejected.
        bool isRealName = false;
        for (const Named& n : all)
            isRealName = isRealName || n.name == miss;
        if (isRealName) // a shortened name can be another real one ("kesto_World2Shadow0")
            continue;
        SCOPED_TRACE(miss);
        for (int g = 0; g < kGroupCount; ++g)
        {
            SCOPED_TRACE(kGroupNames[g]);
            int index = -7;
            EXPECT_FALSE(Lookup(static_cast<Group>(g), miss.c_str(), &index));
            EXPECT_EQ(-7, index);
        }
    }
    int index = -7;
    // A null name is answered with false instead of being read.
    EXPECT_FALSE(IsVectorBuiltinParam(nullptr, &index));
}

TEST_F(BuiltinShaderParamsTest, LookupsWorkAgainAfterCleanup)
{
    CleanupBuiltinShaderParamNames();
    InitializeBuiltinShaderParamNames();
    int index = -1;
    EXPECT_TRUE(IsVectorBuiltinParam("glstate_light2_position", &index));
    EXPECT_EQ(10, index);
    // No initialisation follows this cleanup, yet the next lookup must succeed, so lookups cannot
    // depend on the caller having initialised first. TearDown then cleans up once more.
    CleanupBuiltinShaderParamNames();
    EXPECT_TRUE(IsShaderInstanceMatrixParam("_glesNormalMatrix", &index));
    EXPECT_EQ(14, index);
}

TEST_F(BuiltinShaderParamsTest, CheckParamsFillOnlyPerDrawEntries)
{
    BuiltinShaderParamIndices indices;
    // -1 marks an entry the shader does not use, and a size of 0 goes with it.
    for (const auto& m : indices.mat)
    {
        EXPECT_EQ(-1, m.gpuIndex);
        EXPECT_EQ(0, m.rows);
        EXPECT_EQ(0, m.cols);
        EXPECT_EQ(-1, m.cbID);
    }
    EXPECT_EQ(-1, indices.vec[0].gpuIndex);
    EXPECT_EQ(0, indices.vec[0].dim);
    EXPECT_EQ(-1, indices.vec[0].cbID);

    // The arguments after the name are the GPU index, rows, columns and constant buffer. A buffer
    // of -1 is stored as given, so success has to be read from the result or from gpuIndex, not
    // from cbID.
    EXPECT_TRUE(indices.CheckMatrixParam("glstate_matrix_mvp", 3, 4, 4, -1));
    EXPECT_EQ(3, indices.mat[kShaderInstanceMatMVP].gpuIndex);
    EXPECT_EQ(4, indices.mat[kShaderInstanceMatMVP].rows);
    EXPECT_EQ(4, indices.mat[kShaderInstanceMatMVP].cols);
    EXPECT_EQ(-1, indices.mat[kShaderInstanceMatMVP].cbID);

    EXPECT_TRUE(indices.CheckMatrixParam("_glesNormalMatrix", 9, 3, 3, 2));
    EXPECT_EQ(9, indices.mat[kShaderInstanceMatNormalMatrix].gpuIndex);
    EXPECT_EQ(3, indices.mat[kShaderInstanceMatNormalMatrix].rows);
    EXPECT_EQ(2, indices.mat[kShaderInstanceMatNormalMatrix].cbID);

    // This copy is taken after two entries are filled, so the comparison below also proves that
    // rejected names do not disturb entries already set.
    const BuiltinShaderParamIndices before = indices;
    // The first is a built-in matrix but not a per-draw one, the second is per-draw but a vector,
    // and the last differs from a real name in case alone.
    const char* const notPerDraw[] = {"kesto_MatrixV", "kesto_Scale", "_World2Shadow", "glstate_matrix_MVP"};
    for (const char* name : notPerDraw)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(indices.CheckMatrixParam(name, 1, 4, 4, 0));
    }
    // The same separation holds the other way: a per-draw matrix name is refused by the vector
    // check.
    EXPECT_FALSE(indices.CheckVectorParam("glstate_matrix_mvp", 1, 4, 0));
    EXPECT_FALSE(indices.CheckVectorParam("_Time", 1, 4, 0));
    for (int i = 0; i < kShaderInstanceMatCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(before.mat[i].gpuIndex, indices.mat[i].gpuIndex);
        EXPECT_EQ(before.mat[i].rows, indices.mat[i].rows);
        EXPECT_EQ(before.mat[i].cols, indices.mat[i].cols);
        EXPECT_EQ(before.mat[i].cbID, indices.mat[i].cbID);
    }
    EXPECT_EQ(-1, indices.vec[0].gpuIndex);

    EXPECT_TRUE(indices.CheckVectorParam("kesto_Scale", 5, 4, 1));
    EXPECT_EQ(5, indices.vec[kShaderInstanceVecScale].gpuIndex);
    EXPECT_EQ(4, indices.vec[kShaderInstanceVecScale].dim);
    EXPECT_EQ(1, indices.vec[kShaderInstanceVecScale].cbID);
}

TEST_F(BuiltinShaderParamsTest, AFreshValueTableHasLightsAlongXAndEverythingElseZero)
{
    const BuiltinShaderParamValues values;
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        SCOPED_TRACE(GetBuiltinVectorParamName(i));
        // Indices 8 to 15 are the eight light positions. Their default is (1, 0, 0, 0), so w is 0
        // and the light is a direction rather than a point.
        const bool lightPosition = i >= 8 && i < 16;
        EXPECT_EQ(Vector4f(lightPosition ? 1.0F : 0.0F, 0, 0, 0), values.GetVectorParam(i));
    }
    int index = -1;
    // Looking a position up by name ties the numeric range above to the names shaders use.
    ASSERT_TRUE(IsVectorBuiltinParam("kesto_LightPosition3", &index));
    EXPECT_EQ(Vector4f(1, 0, 0, 0), values.GetVectorParam(index));
    for (int i = 0; i < kShaderMatCount; ++i)
    {
        SCOPED_TRACE(GetBuiltinMatrixParamName(i));
        // All sixteen elements are zero, so an unset matrix is not the identity and collapses
        // whatever it transforms.
        for (int e = 0; e < 16; ++e)
            EXPECT_EQ(0.0F, values.GetMatrixParam(i).m_Data[e]);
    }
    EXPECT_EQ(Vector4f(0, 0, 0, 0), values.GetInstanceVectorParam(kShaderInstanceVecScale));
}
