// Property sheets (values, runs of floats, textures with their placement vectors, copies) and the
// draw-time lookup order through the device's built-in values, the sheet and the global sheet.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/External/fennic/FennicTestSupport.h"
#include "tests/Support/LogCapture.h"

#include "External/fennic/Library/ParserTextureProperty.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

using namespace Fennic;
using namespace Fennic::shaderprops;

namespace
{
// Sheets are reference counted; this releases the test's reference.
struct SheetRef
{
    // Open to the tests because the free lookup functions take the bare sheet pointer.
    PropertySheet* sheet;
    // Takes over a reference the caller already holds and adds none. Give a sheet to one SheetRef
    // only, since each destructor gives up one reference.
    explicit SheetRef(PropertySheet* s = new PropertySheet) : sheet(s) {}
    ~SheetRef() { sheet->Release(); }
    PropertySheet* operator->() const { return sheet; }
};

FastPropertyName Name(const char* text)
{
    return FastPropertyName(text);
}

// Compares the leading floats of the identity matrix exactly, so a run of 4 has to read 1, 0, 0,
// 0. The count must not go above 16, the size of the matrix.
bool IsIdentity(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (values[i] != Matrix4x4f::identity.m_Data[i])
            return false;
    return true;
}
} // namespace

class PropertySheetTest : public FennicTest
{
};

// The two ways to read a value run differ on a missing name: the sheet's own GetValueProp returns
// null, while the free function returns the identity matrix and reports kNotFound. Callers of the
// free one can thus read the result without a null check.
TEST_F(PropertySheetTest, MissingValuesReadAsTheDefaults)
{
    SheetRef sheet;
    EXPECT_EQ(0.0F, *sheet->GetFloat(Name("_Missing")));
    EXPECT_EQ(Vector4f(0, 0, 0, 0), *sheet->GetVector(Name("_Missing")));
    int count = -1;
    EXPECT_EQ(nullptr, sheet->GetValueProp(Name("_Missing"), &count));

    // The default holds 16 floats, so asking for 20 must report 16; a count of 20 would send the
    // reader past the end of the matrix.
    for (int wanted : {4, 16, 20})
    {
        SCOPED_TRACE(wanted);
        PropertyLocation where;
        const float* values = GetValueProp(sheet.sheet, Name("_Missing"), wanted, &count, where);
        EXPECT_EQ(kNotFound, where);
        EXPECT_EQ(std::min(wanted, 16), count);
        EXPECT_TRUE(IsIdentity(values, count));
    }
}

// The sheet holds 4 floats under the name. Asking for 16, a full matrix, passes them over and
// gives the identity, since 4 floats cannot fill it. Asking for 20 accepts the short run and
// reports 4, and asking for 3 reports 3, so a found run's count is the smaller of stored and
// wanted.
TEST_F(PropertySheetTest, ValuePropertiesTooShortForTheWantedCountArePassedOver)
{
    SheetRef sheet;
    const float four[4] = {1, 2, 3, 4};
    sheet->SetValueProp(Name("_Four"), 4, four);
    // The global sheet follows the same length rule as the local one, as the last two rows show.
    g_GlobalProperties->SetValueProp(Name("_GlobalFour"), 4, four);

    struct Case
    {
        const char* name;
        int wanted;
        PropertyLocation where;
        int count;
        bool identity;
    };
    const Case cases[] = {
        {"_Four", 16, kNotFound, 16, true},
        {"_Four", 20, kLocalProperty, 4, false},
        {"_Four", 4, kLocalProperty, 4, false},
        {"_Four", 3, kLocalProperty, 3, false},
        {"_GlobalFour", 20, kGlobalProperty, 4, false},
        {"_GlobalFour", 16, kNotFound, 16, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " wanted " + std::to_string(c.wanted));
        PropertyLocation where;
        int count = 0;
        const float* values = GetValueProp(sheet.sheet, Name(c.name), c.wanted, &count, where);
        EXPECT_EQ(c.where, where);
        EXPECT_EQ(c.count, count);
        if (c.identity)
        {
            EXPECT_TRUE(IsIdentity(values, count));
        }
        else
        {
            // The first and third floats are looked at because the shortest row asks for 3;
            // reading the fourth would go beyond the reported count.
            EXPECT_EQ(1.0F, values[0]);
            EXPECT_EQ(3.0F, values[2]);
        }
    }
}

// Runs lie one after another in a single float buffer and are found by offset and count. _Other
// takes floats 0 to 3 and _Grows 4 to 7, so _Grows has no room to grow where it is.
TEST_F(PropertySheetTest, LongerValuesMoveToTheBufferEndShorterOnesStayInPlace)
{
    SheetRef sheet;
    const float four[4] = {1, 2, 3, 4};
    std::vector<float> sixteen(16);
    for (int i = 0; i < 16; ++i)
        sixteen[i] = 10.0F + i;
    sheet->SetValueProp(Name("_Other"), 4, four);
    sheet->SetValueProp(Name("_Grows"), 4, four);
    ASSERT_EQ(8u, sheet->GetValueBuffer().size());

    sheet->SetValueProp(Name("_Grows"), 16, sixteen.data());
    // The 16 new floats are appended at offset 8, making 8 + 16 = 24. The four old slots of _Grows
    // stay in the buffer, which is why the size is not 20.
    EXPECT_EQ(24u, sheet->GetValueBuffer().size());
    // A copy of the entry, so it does not follow the later change; the checks after the shorter
    // write read the map afresh.
    const PropertySheet::ValueProperty grown = sheet->GetValuePropsMap().at(Name("_Grows"));
    EXPECT_EQ(8u, grown.offset);
    EXPECT_EQ(16, grown.count);
    int count = 0;
    // The last float was filled with 10 + 15 = 25, so this proves that the whole run was copied.
    EXPECT_EQ(25.0F, sheet->GetValueProp(Name("_Grows"), &count)[15]);
    EXPECT_EQ(3.0F, sheet->GetValueProp(Name("_Other"), &count)[2]) << "the neighbour is untouched";

    const float two[2] = {-1, -2};
    // A shorter run keeps its offset and the buffer its size; the count alone drops from 16 to 2,
    // and it tells a reader where the valid floats end.
    sheet->SetValueProp(Name("_Grows"), 2, two);
    EXPECT_EQ(24u, sheet->GetValueBuffer().size()) << "overwritten in place";
    EXPECT_EQ(8u, sheet->GetValuePropsMap().at(Name("_Grows")).offset);
    EXPECT_EQ(-2.0F, sheet->GetValueProp(Name("_Grows"), &count)[1]);
    EXPECT_EQ(2, count);
}

TEST_F(PropertySheetTest, TexturePropertiesCarryPlacementAndTexelSizeVectors)
{
    SheetRef sheet;
    // Stored before the texture property exists: creating the property has to adopt this vector,
    // not reset it to the default placement.
    sheet->SetVector(Name("_Kept_ST"), 2, 2, 0.5F, 0.5F);
    PropertySheet::TextureProperty* kept = sheet->GetOrCreateTextureProperty(Name("_Kept"));
    EXPECT_EQ(Vector4f(2, 2, 0.5F, 0.5F), *kept->scaleOffset) << "an existing value stays";
    // The property points straight at the sheet's map entry, so a change of placement is at once
    // visible to lookups of the _ST vector by name.
    EXPECT_EQ(&sheet->GetVectorMap().at(Name("_Kept_ST")), kept->scaleOffset);

    // Setting null still creates both companion vectors, with scale 1, offset 0 and a texel size
    // of all ones, so shaders that read them find usable values.
    sheet->SetTexture(Name("_MainTex"), nullptr);
    EXPECT_EQ(Vector4f(1, 1, 0, 0), *sheet->GetVector(Name("_MainTex_ST")));
    EXPECT_EQ(Vector4f(1, 1, 1, 1), *sheet->GetVector(Name("_MainTex_TexelSize")));

    auto texture = MakeTexture(64, 32);
    sheet->SetTexture(Name("_MainTex"), texture.get());
    // The layout is 1/width, 1/height, width, height.
    EXPECT_EQ(Vector4f(1.0F / 64, 1.0F / 32, 64, 32), *sheet->GetVector(Name("_MainTex_TexelSize")));
    EXPECT_EQ(texture->GetUnscaledTextureID(), sheet->GetTexEnv(Name("_MainTex"))->GetTextureID());

    // Scale fills the first two components and offset the last two; each call must leave the
    // other's pair alone.
    sheet->SetTextureScale(Name("_MainTex"), 2, 3);
    sheet->SetTextureOffset(Name("_MainTex"), 0.25F, 0.5F);
    EXPECT_EQ(Vector4f(2, 3, 0.25F, 0.5F), *sheet->GetVector(Name("_MainTex_ST")));
    texture->SetUVScale(0.5F, 1.0F);
    // The texture is not set again here: the changed UV scale has to reach the sheets that show
    // it. The first component becomes 2 * 0.5 = 1 and the second stays 3 * 1 = 3.
    EXPECT_EQ(Vector4f(1, 3, 0.25F, 0.5F), *sheet->GetVector(Name("_MainTex_ST")))
        << "the texture's UV scale reaches the placement vector";

    // Without the texture the scale is back at 2, so the UV factor must not be lost into the scale
    // that was set.
    sheet->SetTexture(Name("_MainTex"), nullptr);
    EXPECT_EQ(Vector4f(1, 1, 1, 1), *sheet->GetVector(Name("_MainTex_TexelSize")));
    EXPECT_EQ(Vector4f(2, 3, 0.25F, 0.5F), *sheet->GetVector(Name("_MainTex_ST"))) << "unbound: UV scale (1, 1)";
}

// For a texture whose texel size is a built-in parameter, the property points into the device's
// value table instead of the sheet's vectors. The size is then found by the built-in lookup, while
// the placement vector still belongs to the sheet.
TEST_F(PropertySheetTest, BuiltinTextureTexelSizesLiveInTheDevicesValues)
{
    SheetRef sheet;
    auto texture = MakeTexture(8, 4);
    sheet->SetTexture(Name("_LightTextureB0"), texture.get());
    int index = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("_LightTextureB0_TexelSize", &index));
    EXPECT_EQ(&GetBuiltinShaderParamValues().GetWritableVectorParam(index),
              sheet->GetTextureProperty(Name("_LightTextureB0"))->texelSize);
    // An 8 by 4 texture gives 1/8 = 0.125 and 1/4 = 0.25, followed by the plain sizes.
    EXPECT_EQ(Vector4f(0.125F, 0.25F, 8, 4), GetBuiltinShaderParamValues().GetVectorParam(index));
    EXPECT_EQ(0u, sheet->GetVectorMap().count(Name("_LightTextureB0_TexelSize")));
    EXPECT_EQ(1u, sheet->GetVectorMap().count(Name("_LightTextureB0_ST")));
}

// The declared dimension is a check, not a barrier: a cubemap on a 2D property logs one error and
// is shown all the same, with the environment taking on the cubemap's dimension.
TEST_F(PropertySheetTest, ADimensionMismatchIsReportedAndTheTextureAssigned)
{
    LogCapture log;
    SheetRef sheet;
    sheet->GetOrCreateTextureProperty(Name("_Flat"))->texEnv.SetDeclaredDim(kTexDim2D);
    auto cube = MakeTexture<Cubemap>(16, 16);
    sheet->SetTexture(Name("_Flat"), cube.get());
    EXPECT_EQ(
        1, LogCapture::Count("Error assigning cubemap texture to 2D texture property '_Flat': Dimensions must match"))
        << LogCapture::All();
    EXPECT_EQ(cube->GetUnscaledTextureID(), sheet->GetTexEnv(Name("_Flat"))->GetTextureID());
    EXPECT_EQ(kTexDimCUBE, sheet->GetTexEnv(Name("_Flat"))->GetTexDim());

    // A new capture, so that the error provoked above is not counted against the matching 2D
    // texture.
    LogCapture quiet;
    auto flat = MakeTexture(16, 16);
    sheet->SetTextureWithPlacement(Name("_Flat"), flat.get(), Vector2f(2, 2), Vector2f(0, 0));
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    EXPECT_EQ(Vector4f(2, 2, 0, 0), *sheet->GetVector(Name("_Flat_ST")));
}

// A texture property holds pointers to vectors in its own sheet, so copying it member by member
// would leave the copy pointing into the source. The copy has to aim them at its own map and name
// itself as owner.
TEST_F(PropertySheetTest, ACopyOwnsItsPlacement)
{
    SheetRef source;
    auto texture = MakeTexture(4, 4);
    source->SetTexture(Name("_MainTex"), texture.get());
    source->SetTextureScale(Name("_MainTex"), 3, 3);
    source->SetFloat(Name("_Gloss"), 0.5F);

    SheetRef copy(new PropertySheet(*source.sheet));
    PropertySheet::TextureProperty* copied = copy->GetTextureProperty(Name("_MainTex"));
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(&copy->GetVectorMap().at(Name("_MainTex_ST")), copied->scaleOffset);
    EXPECT_EQ(copy.sheet, copied->texEnv.GetOwnerSheet());
    // The source's environment and the copy's each register as a user of the texture.
    EXPECT_EQ(2u, texture->GetTexEnvUserCount()) << "the copy shows the same texture";

    // Moving the copy's texture must not move the source's: with a shared placement vector, the
    // source would read 0.5 as well.
    copy->SetTextureOffset(Name("_MainTex"), 0.5F, 0.5F);
    EXPECT_EQ(Vector4f(3, 3, 0.5F, 0.5F), *copy->GetVector(Name("_MainTex_ST")));
    EXPECT_EQ(Vector4f(3, 3, 0, 0), *source->GetVector(Name("_MainTex_ST")));
    EXPECT_EQ(0.5F, *copy->GetFloat(Name("_Gloss")));
}

// The stamp lets a holder tell from one number whether a sheet's floats are still the same.
// Setting an equal value keeps it, and any real change gives a value not seen before.
TEST_F(PropertySheetTest, AFloatsStampChangesWithEveryNewValueAndNeverRepeats)
{
    SheetRef sheet;
    struct Step
    {
        const char* name;
        const char* property;
        float value;
        bool changes;
    } steps[] = {
        {"a new float", "_A", 1.0f, true},
        {"the same value", "_A", 1.0f, false},
        {"another value", "_A", 2.0f, true},
        {"a second float", "_B", 0.0f, true},
        {"zero of the other sign", "_B", -0.0f, true},
        {"the first value again", "_A", 1.0f, true},
    };
    std::vector<uint64_t> seen{sheet->GetFloatsStamp()};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const uint64_t before = sheet->GetFloatsStamp();
        sheet->SetFloat(Name(step.property), step.value);
        EXPECT_EQ(step.value, *sheet->GetFloat(Name(step.property)));
        EXPECT_EQ(step.changes, sheet->GetFloatsStamp() != before);
        if (step.changes)
        {
            // Compared with all earlier stamps, not just the last. In the final step _A goes back
            // to 1, but the old stamp must not come back, since _B has changed in between.
            EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), sheet->GetFloatsStamp()));
            seen.push_back(sheet->GetFloatsStamp());
        }
    }
    // Another sheet, and a copy of this one, start from stamps of their own.
    SheetRef other;
    // The copy holds equal floats but a different stamp, so equal stamps are not to be expected
    // from equal contents.
    SheetRef copy(new PropertySheet(*sheet.sheet));
    EXPECT_NE(sheet->GetFloatsStamp(), other->GetFloatsStamp());
    EXPECT_NE(sheet->GetFloatsStamp(), copy->GetFloatsStamp());
    EXPECT_EQ(1.0f, *copy->GetFloat(Name("_A"))) << "the copy holds the values";
}

TEST_F(PropertySheetTest, LookupsTryBuiltinsThenTheSheetThenTheGlobalSheet)
{
    SheetRef sheet;
    // Index 2 of the vector table is what the name kesto_LightColor2 reads in the rows below.
    GetBuiltinShaderParamValues().SetVectorParam(2, Vector4f(0.25F, 0.5F, 0.75F, 1));
    sheet->SetVector(Name("_Tint"), 1, 0, 0, 1);
    // Both sheets hold _Tint with different values, so the row shows that the local one hides the
    // global one.
    g_GlobalProperties->SetVector(Name("_Tint"), 0, 1, 0, 1);
    g_GlobalProperties->SetVector(Name("_GlobalOnly"), 0, 0, 1, 1);
    sheet->SetFloat(Name("_Shine"), 0.5F);

    struct Case
    {
        const char* name;
        PropertyLocation where;
        Vector4f value;
    };
    const Case cases[] = {
        {"kesto_LightColor2", kBuiltinProperty, Vector4f(0.25F, 0.5F, 0.75F, 1)},
        {"_Tint", kLocalProperty, Vector4f(1, 0, 0, 1)},
        {"_GlobalOnly", kGlobalProperty, Vector4f(0, 0, 1, 1)},
        {"_Nowhere", kNotFound, Vector4f(0, 0, 0, 0)},
        // Tagged names of another kind never index the vector table.
        {"white", kNotFound, Vector4f(0, 0, 0, 0)},
        {"_LightMatrix0", kNotFound, Vector4f(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PropertyLocation where;
        EXPECT_EQ(c.value, *GetVector(sheet.sheet, Name(c.name), where));
        EXPECT_EQ(c.where, where);
    }

    PropertyLocation where;
    // An empty property name is told apart from an unknown one: it reports kUninitialized instead
    // of kNotFound, yet the result can still be read as 0.
    EXPECT_EQ(0.0F, *GetFloat(sheet.sheet, FastPropertyName(), where));
    EXPECT_EQ(kUninitialized, where);
    EXPECT_EQ(0.5F, *GetFloat(sheet.sheet, Name("_Shine"), where));
    EXPECT_EQ(kLocalProperty, where);
    // A float lookup on a built-in vector reads its first component, 0.25 here. It needs no sheet,
    // so null is accepted.
    EXPECT_EQ(0.25F, *GetFloat(nullptr, Name("kesto_LightColor2"), where));
    EXPECT_EQ(kBuiltinProperty, where);

    int count = 0;
    GetValueProp(sheet.sheet, Name("kesto_LightColor2"), 16, &count, where);
    EXPECT_EQ(kNotFound, where) << "a vector name is no matrix";
    Matrix4x4f shadow;
    // One marked element is enough to recognise the matrix; the others are not read.
    shadow.m_Data[12] = 7;
    GetBuiltinShaderParamValues().SetMatrixParam(5, shadow);
    EXPECT_EQ(7.0F, GetValueProp(sheet.sheet, Name("kesto_World2Shadow0"), 16, &count, where)[12]);
    EXPECT_EQ(kBuiltinProperty, where);
}

// A texture must be bound and of the wanted dimension to be found. The cubemap in the global sheet
// matches kTexDimAny and kTexDimCUBE but not kTexDim2D, and _Unbound, though present in the sheet,
// counts as not found. The caller still gets an environment it can use.
TEST_F(PropertySheetTest, TextureLookupsFallBackToTheDefaultEnvironmentOfTheWantedDimension)
{
    SheetRef sheet;
    auto cube = MakeTexture<Cubemap>(8, 8);
    g_GlobalProperties->SetTexture(Name("_Env"), cube.get());
    sheet->SetTexture(Name("_Unbound"), nullptr);

    struct Case
    {
        const char* name;
        TextureDimension wanted;
        PropertyLocation where;
        bool isDefault;
    };
    const Case cases[] = {
        {"_Env", kTexDimAny, kGlobalProperty, false}, {"_Env", kTexDimCUBE, kGlobalProperty, false},
        {"_Env", kTexDim2D, kNotFound, true},         {"_Nowhere", kTexDim2D, kNotFound, true},
        {"_Unbound", kTexDim2D, kNotFound, true},     {"kesto_LightColor0", kTexDimCUBE, kNotFound, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name + std::string(" ") + GetTextureDimensionName(c.wanted));
        PropertyLocation where;
        TexEnv* env = GetTexEnv(sheet.sheet, Name(c.name), c.wanted, where);
        EXPECT_EQ(c.where, where);
        if (c.isDefault)
        {
            // The default is picked by the wanted dimension, so a shader expecting a cubemap is
            // not handed a 2D texture.
            EXPECT_EQ(&GetDefaultTexEnv(c.wanted), env);
            EXPECT_EQ(c.wanted, env->GetTexDim());
        }
        else
        {
            EXPECT_EQ(cube->GetUnscaledTextureID(), env->GetTextureID());
        }
    }
}

// The property is in the sheet but shows no texture, so the lookup goes on to the name it was
// declared with. The location reported is where that texture was found, the global sheet, not
// where the property is.
TEST_F(PropertySheetTest, AnUnboundPropertyFallsBackToItsDeclaredDefaultTexture)
{
    SheetRef sheet;
    auto fallback = MakeTexture(2, 2);
    g_GlobalProperties->SetTexture(Name("_SharedDefault"), fallback.get());
    ParserTextureProperty declared;
    declared.defaultTextureName = "_SharedDefault";
    declared.dimension = kTexDim2D;
    sheet->DeclareTextureProperty(Name("_Detail"), declared);

    PropertyLocation where;
    TexEnv* env = GetTexEnv(sheet.sheet, Name("_Detail"), kTexDim2D, where);
    EXPECT_EQ(kGlobalProperty, where);
    EXPECT_EQ(fallback->GetUnscaledTextureID(), env->GetTextureID());

    TextureDimension dimension;
    TexGenMode texGen;
    GetTexEnvInfo(sheet.sheet, Name("_Detail"), dimension, texGen);
    EXPECT_EQ(kTexDim2D, dimension);
    // Unlike GetTexEnv, this query does not stand in a default for a missing name: both results
    // come back as unknown.
    GetTexEnvInfo(sheet.sheet, Name("_NoSuchTexture"), dimension, texGen);
    EXPECT_EQ(kTexDimUnknown, dimension);
    EXPECT_EQ(kTexGenUnknown, texGen);
}

// Sheets of every size find each name they hold and no other, through their growth and in their
// copies; entries keep their addresses while more are added (the placement pointers rely on it)
// and walks go in name order.
TEST_F(PropertySheetTest, LargeSheetsFindEveryNameAndKeepEntryAddresses)
{
    for (const int count : {1, 15, 16, 17, 600, 1000})
    {
        SheetRef sheet;
        std::vector<FastPropertyName> names;
        // The count is part of the name, as in "_Many16_3", so one round's names are not those of
        // another.
        for (int i = 0; i < count; ++i)
            names.push_back(Name(("_Many" + std::to_string(count) + "_" + std::to_string(i)).c_str()));
        // Added out of name order.
        std::vector<const Vector4f*> addresses;
        for (int i = count - 1; i >= 0; --i)
        {
            sheet->SetVector(names[i], float(i), 0, 0, 1);
            // The address is taken right after the entry is added, before the later ones make the
            // sheet grow, so that the check below can notice an entry that moved.
            addresses.push_back(sheet->GetVector(names[i]));
        }
        // The addresses were collected from the last name to the first; turned round, addresses[i]
        // belongs to names[i].
        std::reverse(addresses.begin(), addresses.end());
        SheetRef copy(new PropertySheet(*sheet.sheet));
        for (int i = 0; i < count; ++i)
        {
            ASSERT_EQ(addresses[i], sheet->GetVector(names[i])) << count << " names, entry " << i;
            EXPECT_EQ(float(i), sheet->GetVector(names[i])->x);
            EXPECT_EQ(float(i), copy->GetVector(names[i])->x);
            // The copy needs entries of its own, or writing to one sheet would change the other.
            EXPECT_NE(addresses[i], copy->GetVector(names[i]));
        }
        EXPECT_EQ(size_t(count), sheet->GetVectorMap().size());
        EXPECT_EQ(0u, sheet->GetVectorMap().count(Name("_NotInAnySheet")));
        // A missing name yields the address of the shared default and must not add an entry to the
        // sheet.
        EXPECT_EQ(&PropertySheet::defaultColor, sheet->GetVector(Name("_NotInAnySheet")));
        EXPECT_TRUE(std::is_sorted(sheet->GetVectorMap().begin(), sheet->GetVectorMap().end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
        // Setting a held name again changes its value in place.
        sheet->SetVector(names[0], 9, 9, 9, 9);
        EXPECT_EQ(addresses[0], sheet->GetVector(names[0]));
        EXPECT_EQ(9.0F, sheet->GetVector(names[0])->x);
        EXPECT_EQ(size_t(count), sheet->GetVectorMap().size());
    }
}

// Declaring a property again (a shader listing one name twice) gives it a fresh environment as
// declared: the texture the old one showed loses that user, the placement vectors stay, and lookups
// find the new environment in the same entry.
TEST_F(PropertySheetTest, ADeclaredTexturePropertyDeclaredAgainStartsAfresh)
{
    SheetRef sheet;
    auto texture = MakeTexture(4, 4);
    ParserTextureProperty flat;
    flat.dimension = kTexDim2D;
    PropertySheet::TextureProperty* first = sheet->DeclareTextureProperty(Name("_Detail"), flat);
    ASSERT_NE(nullptr, first);
    // Remembered before the second declaration, to show that the vector itself stays where it was
    // and not merely that its value is equal.
    Vector4f* placement = first->scaleOffset;
    ASSERT_NE(nullptr, placement);
    sheet->SetTexture(Name("_Detail"), texture.get());
    EXPECT_EQ(1u, texture->GetTexEnvUserCount());

    ParserTextureProperty cube;
    cube.dimension = kTexDimCUBE;
    cube.matrixName = "_DetailMatrix";
    PropertySheet::TextureProperty* again = sheet->DeclareTextureProperty(Name("_Detail"), cube);
    // The environment is replaced inside the existing entry, so pointers to the entry taken
    // earlier still hold.
    EXPECT_EQ(first, again) << "the same entry";
    EXPECT_EQ(placement, again->scaleOffset);
    // The replaced environment has to sign off from the texture; otherwise the texture would go on
    // counting a user that no longer shows it.
    EXPECT_EQ(0u, texture->GetTexEnvUserCount()) << "the old environment let its texture go";
    EXPECT_EQ(sheet.sheet, again->texEnv.GetOwnerSheet());
    EXPECT_EQ(kTexDimCUBE, again->texEnv.GetDeclaredDim());
    // The new environment starts without a texture even though the old one had one, and takes its
    // dimension and matrix name from the second declaration.
    EXPECT_FALSE(again->texEnv.GetTextureID().IsValid());
    EXPECT_EQ(Name("_DetailMatrix"), again->texEnv.GetMatrixName());
    EXPECT_EQ(&again->texEnv, sheet->GetTexEnv(Name("_Detail")));
}
