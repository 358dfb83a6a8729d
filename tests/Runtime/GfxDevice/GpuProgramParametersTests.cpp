// A program's reflected parameters: the bytes they take, the per-draw built-ins kept out of the
// value lists, name lookup across constant buffers, the block PrepareValues writes and the patches
// it records for values that can change.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "tests/External/fennic/FennicTestSupport.h"

#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

using Fennic::FastPropertyName;

namespace
{
// Checks how a program's reflected parameters become a block of bytes and which parts of that
// block are recorded for later patching. Parameters are added by name, PrepareValues fills the
// block from a local property sheet with the global sheet behind it, and GfxPatchInfo collects
// entries for values not fixed by the local sheet. SheetRef holds the one reference to a local
// sheet and releases it at scope end. Offsets in a block follow the order of the name indices, not
// the order in which a test adds its parameters.
struct SheetRef
{
    Fennic::PropertySheet* sheet = new Fennic::PropertySheet;
    ~SheetRef() { sheet->Release(); }
};

// Copies the bytes instead of casting the pointer, because values in a block are packed: after a
// 68-byte matrix, a vector may sit at an offset that is not a multiple of 16.
template <class T> T ReadAt(const std::vector<uint8_t>& block, size_t offset)
{
    T value;
    std::memcpy(&value, block.data() + offset, sizeof(T));
    return value;
}

class GpuProgramParametersTest : public FennicTest
{
};
} // namespace

TEST_F(GpuProgramParametersTest, ValuesSizeCountsEachKindOfParameter)
{
    GpuProgramParameters params;
    PropertyNamesSet names;
    params.AddVectorParam(0, kShaderParamFloat, 4, "_Color", -1, &names);
    params.AddVectorParam(1, kShaderParamFloat, 1, "_Cutoff", -1, &names);
    params.AddMatrixParam(2, kShaderParamFloat, "_Object2Light", 4, 4, -1, &names);
    // A vector takes 16 bytes whatever its number of components, and a matrix takes a 4-byte count
    // plus 64 bytes: 16 + 16 + 68 = 100.
    EXPECT_EQ(100, params.GetValuesSize());
    EXPECT_EQ(GpuProgramParameters::kStatusDirty, params.GetStatus());
    params.AddTextureParam(0, 0, "_MainTex", kTexDim2D, &names);
    // The texture adds 88 bytes, and the buffer below adds 8 more.
    EXPECT_EQ(188, params.GetValuesSize());
    params.AddBufferParam(3, "_Particles", &names);
    EXPECT_EQ(196, params.GetValuesSize());
    EXPECT_EQ(196, names.valueSize) << "five ordinary names, each counted once";
    EXPECT_EQ(5u, names.names.size());

    // A second program reading the same property adds nothing to the shader's total.
    GpuProgramParameters fragment;
    fragment.AddVectorParam(0, kShaderParamFloat, 4, "_Color", -1, &names);
    // The shared set counts a name once per shader, while each program still needs its own 16
    // bytes for the value.
    EXPECT_EQ(196, names.valueSize);
    EXPECT_EQ(16, fragment.GetValuesSize());
}

TEST_F(GpuProgramParametersTest, PerDrawBuiltinsAreNoValueParameters)
{
    GpuProgramParameters params;
    PropertyNamesSet names;
    // The per-draw matrix is recognized by name and only its GPU index, 7, is kept. The device
    // supplies the value at draw time, so it takes no room in the block.
    params.AddMatrixParam(7, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, -1, &names);
    EXPECT_EQ(0, params.GetValuesSize());
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(7, params.GetBuiltinParams().mat[kShaderInstanceMatMVP].gpuIndex);
    EXPECT_TRUE(names.names.empty());

    // A device built-in that is not per-draw is a value parameter, but not a shader property.
    params.AddVectorParam(3, kShaderParamFloat, 4, "_WorldSpaceCameraPos", -1, &names);
    EXPECT_EQ(16, params.GetValuesSize());
    EXPECT_TRUE(names.names.empty());
}

TEST_F(GpuProgramParametersTest, FindParamLooksInConstantBuffers)
{
    GpuProgramParameters params;
    // The first buffer added gets index 0, and the parameters below pass that index to join it; -1
    // places a parameter outside any buffer.
    params.AddConstantBuffer(FastPropertyName("PerMaterial").index, 64, 1);
    params.AddVectorParam(0, kShaderParamFloat, 4, "_Tint", -1, nullptr);
    params.AddVectorParam(16, kShaderParamFloat, 4, "_Gloss", 0, nullptr);
    params.AddVectorParam(0, kShaderParamFloat, 2, "_Bias", 0, nullptr);
    params.MakeReady();

    // Starts from a value no lookup can give, so the checks prove that FindParam writes the
    // output.
    int cb = 99;
    const GpuProgramParameters::ValueParameter* gloss = params.FindParam(FastPropertyName("_Gloss"), &cb);
    ASSERT_NE(nullptr, gloss);
    EXPECT_EQ(0, cb);
    EXPECT_EQ(16, gloss->index);
    const GpuProgramParameters::ValueParameter* tint = params.FindParam(FastPropertyName("_Tint"), &cb);
    ASSERT_NE(nullptr, tint);
    // For a parameter outside the constant buffers the output must be set back to -1, not left at
    // the 0 from the lookup before.
    EXPECT_EQ(-1, cb);
    EXPECT_EQ(nullptr, params.FindParam(FastPropertyName("_Missing"), &cb));

    params.AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
    EXPECT_NE(nullptr, params.FindTextureParam(FastPropertyName("_MainTex"), kTexDim2D));
    // The dimension is part of the key: the same name asked for as a cube map is not found.
    EXPECT_EQ(nullptr, params.FindTextureParam(FastPropertyName("_MainTex"), kTexDimCUBE));
}

TEST_F(GpuProgramParametersTest, PreparedBlockFollowsTheSortedOrder)
{
    SheetRef local;
    const FastPropertyName cutoff("_Cutoff"), color("_Color"), matrix("_Object2Light");
    local.sheet->SetFloat(cutoff, 0.5F);
    local.sheet->SetVector(color, 1, 2, 3, 4);
    std::vector<float> values(16);
    for (int i = 0; i < 16; ++i)
        values[i] = float(i + 1);
    local.sheet->SetValueProp(matrix, 16, values.data());

    GpuProgramParameters params;
    params.AddMatrixParam(2, kShaderParamFloat, "_Object2Light", 4, 4, -1, nullptr);
    params.AddVectorParam(0, kShaderParamFloat, 4, "_Color", -1, nullptr);
    params.AddVectorParam(1, kShaderParamFloat, 1, "_Cutoff", -1, nullptr);

    // Eight guard bytes follow the block, so a write past GetValuesSize changes the 0xEE checked
    // at the end.
    std::vector<uint8_t> block(params.GetValuesSize() + 8, 0xEE);
    uint8_t* end = params.PrepareValues(local.sheet, block.data());
    EXPECT_EQ(block.data() + params.GetValuesSize(), end);

    // The block walks the parameters in the order of their names' values.
    size_t offset = 0;
    // Name indices depend on which names were registered earlier in the process, so the test walks
    // the real order instead of assuming fixed offsets.
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
    {
        if (param.name == cutoff.index)
        {
            EXPECT_EQ(0.5F, ReadAt<float>(block, offset));
            // A single float still fills a vector slot, and the three unused components are
            // written as zero rather than left with old bytes.
            EXPECT_EQ(0.0F, ReadAt<float>(block, offset + 4));
            EXPECT_EQ(0.0F, ReadAt<float>(block, offset + 8));
            EXPECT_EQ(0.0F, ReadAt<float>(block, offset + 12));
            offset += 16;
        }
        else if (param.name == color.index)
        {
            EXPECT_EQ(Vector4f(1, 2, 3, 4), ReadAt<Vector4f>(block, offset));
            offset += 16;
        }
        else
        {
            // The element count comes first and the floats start 4 bytes later, so the next
            // parameter begins 4 + 16 x 4 = 68 bytes further on.
            EXPECT_EQ(16, ReadAt<int>(block, offset));
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(float(i + 1), ReadAt<float>(block, offset + 4 + i * 4));
            offset += 68;
        }
    }
    EXPECT_EQ(0xEE, block[params.GetValuesSize()]) << "nothing past the values size";
}

TEST_F(GpuProgramParametersTest, PatchesRecordValuesThatCanChange)
{
    SheetRef local;
    const FastPropertyName mine("_Mine"), shared("_Shared"), missing("_Missing");
    local.sheet->SetFloat(mine, 1.0F);
    Fennic::g_GlobalProperties->SetVector(shared, 5, 6, 7, 8);

    GpuProgramParameters params;
    params.AddVectorParam(0, kShaderParamFloat, 1, "_Mine", -1, nullptr);
    params.AddVectorParam(1, kShaderParamFloat, 4, "_Shared", -1, nullptr);
    params.AddVectorParam(2, kShaderParamFloat, 4, "_Missing", -1, nullptr);
    params.AddMatrixParam(3, kShaderParamFloat, "_MissingMatrix", 4, 4, -1, nullptr);
    params.AddBufferParam(4, "_MissingBuffer", nullptr);
    params.AddTextureParam(0, 0, "_MissingTex", kTexDim2D, nullptr);

    std::vector<uint8_t> block(params.GetValuesSize());
    GfxPatchInfo patches;
    bool missingTexture = false;
    // The second block pointer is the base from which patch offsets are measured. It equals the
    // write position here, so offsets start at 0.
    params.PrepareValues(local.sheet, block.data(), block.data(), &patches, &missingTexture);

    EXPECT_EQ(0u, patches.GetPatchCount(GfxPatchInfo::kPatchFloat)) << "the drawn sheet's value is constant";
    // Two vectors can change: the one found in the global sheet and the one found nowhere, which
    // got a default.
    ASSERT_EQ(2u, patches.GetPatchCount(GfxPatchInfo::kPatchVector));
    ASSERT_EQ(1u, patches.GetPatchCount(GfxPatchInfo::kPatchValueBlock));
    ASSERT_EQ(1u, patches.GetPatchCount(GfxPatchInfo::kPatchBuffer));
    // A missing texture is reported through the flag instead of a patch, so the caller has to look
    // at both.
    EXPECT_TRUE(missingTexture);
    EXPECT_TRUE(patches.GetTexEnvPatches().empty()) << "a texture found nowhere is no patch";

    for (const GfxPatch& patch : patches.GetPatches(GfxPatchInfo::kPatchVector))
    {
        if (patch.name == shared.index)
        {
            EXPECT_NE(nullptr, patch.source) << "the global value is read in place";
            // The current value is written at once even though a patch exists, so the block is
            // usable without applying patches.
            EXPECT_EQ(Vector4f(5, 6, 7, 8), ReadAt<Vector4f>(block, patch.offset));
        }
        else
        {
            EXPECT_EQ(missing.index, patch.name);
            EXPECT_EQ(nullptr, patch.source) << "a default must be looked up again";
        }
    }
    const GfxPatch& matrix = patches.GetPatches(GfxPatchInfo::kPatchValueBlock)[0];
    // The patch covers the floats only. The count sits in the 4 bytes before its offset and is
    // written for a missing matrix too.
    EXPECT_EQ(16, ReadAt<int>(block, matrix.offset - 4)) << "the offset points past the count";

    patches.Reset();
    for (int type = 0; type < GfxPatchInfo::kPatchTypeCount; ++type)
        EXPECT_EQ(0u, patches.GetPatchCount(GfxPatchInfo::PatchType(type)));
}

TEST_F(GpuProgramParametersTest, LiteralVectorPatchesOnlyItsPropertyComponents)
{
    SheetRef local;
    const FastPropertyName shine("_Shine"), fog("_FogTint");
    Fennic::g_GlobalProperties->SetFloat(shine, 0.75F);
    Fennic::g_GlobalProperties->SetVector(fog, 0.5F, 0.25F, 0.125F, 1);

    struct Block
    {
        Vector4f color;
        Vector4f tint;
        float alpha;
    } block;
    GfxPatchInfo patches;

    Fennic::VectorVal literal;
    literal.val[0] = Fennic::FloatVal(1);
    // Only y refers to a property. The other three are plain numbers, so they need no patch.
    literal.val[1] = Fennic::FloatVal(0, shine);
    literal.val[2] = Fennic::FloatVal(3);
    literal.val[3] = Fennic::FloatVal(4);
    patches.AddPatchableVector(literal, block.color, &block, local.sheet);
    EXPECT_EQ(Vector4f(1, 0.75F, 3, 4), block.color);
    ASSERT_EQ(1u, patches.GetPatchCount(GfxPatchInfo::kPatchFloat));
    EXPECT_EQ(0u, patches.GetPatchCount(GfxPatchInfo::kPatchVector));
    const GfxPatch& y = patches.GetPatches(GfxPatchInfo::kPatchFloat)[0];
    EXPECT_EQ(shine.index, y.name);
    // The patch points at y alone, 4 bytes into the color, so applying it later cannot overwrite
    // the literal components.
    EXPECT_EQ(offsetof(Block, color) + sizeof(float), y.offset);

    Fennic::VectorVal whole;
    // When the vector itself is named, the property fills all four components and one vector patch
    // replaces separate float patches.
    whole.name = fog;
    patches.AddPatchableVector(whole, block.tint, &block, local.sheet);
    EXPECT_EQ(Vector4f(0.5F, 0.25F, 0.125F, 1), block.tint);
    ASSERT_EQ(1u, patches.GetPatchCount(GfxPatchInfo::kPatchVector));
    EXPECT_EQ(offsetof(Block, tint), patches.GetPatches(GfxPatchInfo::kPatchVector)[0].offset);

    // A value of the drawn sheet is constant for the block's life.
    local.sheet->SetFloat(FastPropertyName("_Alpha"), 0.5F);
    patches.AddPatchableFloat(Fennic::FloatVal(0, FastPropertyName("_Alpha")), block.alpha, &block, local.sheet);
    EXPECT_EQ(0.5F, block.alpha);
    // The patch list still holds the entry for y from above, so an unchanged count of 1 means that
    // nothing was recorded for alpha.
    EXPECT_EQ(1u, patches.GetPatchCount(GfxPatchInfo::kPatchFloat));
}
