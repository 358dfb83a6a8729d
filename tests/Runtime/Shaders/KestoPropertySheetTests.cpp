// The saved form of material properties: its byte layout (names in text order, the first of a
// repeated name kept), and how it meets a shader's default sheet (declared properties added,
// saved values assigned with colour-space conversion, texture placement kept out of the colours).
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/External/fennic/FennicTestSupport.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TransferBytes.h"

#include "External/fennic/Library/properties.h"
#include "Runtime/Shaders/KestoPropertySheet.h"

using Fennic::FastPropertyName;

namespace
{
// The shader's defaults: a colour "_Color", a float "_Cutoff" and a texture "_MainTex" with its
// placement vectors.
Fennic::PropertySheet* MakeDefaults()
{
    // The caller owns the returned reference and gives it up with Release().
    auto* sheet = new Fennic::PropertySheet;
    // The tag sets a colour apart from a plain vector, and decides whether a value is converted in
    // linear colour space. White is the same in both spaces, so the default reads as 1 in either.
    sheet->SetColorTag(FastPropertyName("_Color"));
    sheet->SetVector(FastPropertyName("_Color"), 1, 1, 1, 1);
    sheet->SetFloat(FastPropertyName("_Cutoff"), 0.5F);
    Fennic::PropertySheet::TextureProperty* texture = sheet->GetOrCreateTextureProperty(FastPropertyName("_MainTex"));
    // Gives the texture its placement vectors in the sheet, "_MainTex_ST" among them; the scale
    // (2, 3) set next then has a place to go.
    sheet->SetupTextureProperties(FastPropertyName("_MainTex"), *texture);
    sheet->SetTextureScale(FastPropertyName("_MainTex"), 2, 3);
    return sheet;
}
} // namespace

class KestoPropertySheetTest : public FennicTest
{
};

TEST_F(KestoPropertySheetTest, WritesEachMapInTextOrderAndReadsItBack)
{
    // Interned out of text order, so the names' values do not sort as their texts.
    const FastPropertyName mainTex("_MainTex"), color("_Color"), cutoff("_Cutoff");
    // One name may be a key in several maps: "_MainTex" is used in all three here, and each map
    // must store its own entry for it.
    KestoPropertySheet saved;
    saved.m_TexEnvs[mainTex].m_Scale = Vector2f(2, 3);
    saved.m_Floats[cutoff] = 0.25F;
    saved.m_Floats[mainTex] = 1.0F;
    saved.m_Colors[mainTex] = ColorRGBAf(0.5F, 0, 0, 1);
    saved.m_Colors[color] = ColorRGBAf(1, 0.5F, 0.25F, 1);

    // The layout is built by hand: textures, floats, then colours, each map as a count followed by
    // its names and values.
    std::vector<uint8_t> expected;
    PutInt(expected, 1); // m_TexEnvs
    PutAlignedString(expected, "_MainTex");
    PutInt(expected, 0); // no texture: file 0, path 0
    PutInt(expected, 0);
    // Scale, then offset. The offset was not set, so its default (0, 0) is written.
    for (float v : {2.0F, 3.0F, 0.0F, 0.0F})
        PutFloat(expected, v);
    PutInt(expected, 2); // m_Floats
    // "_Cutoff" comes before "_MainTex" because 'C' sorts before 'M', although "_MainTex" was
    // interned first. Ordering by the names' interned values would make the bytes depend on what
    // had been interned earlier in the run.
    PutAlignedString(expected, "_Cutoff");
    PutFloat(expected, 0.25F);
    PutAlignedString(expected, "_MainTex");
    PutFloat(expected, 1.0F);
    PutInt(expected, 2); // m_Colors
    PutAlignedString(expected, "_Color");
    for (float v : {1.0F, 0.5F, 0.25F, 1.0F})
        PutFloat(expected, v);
    PutAlignedString(expected, "_MainTex");
    for (float v : {0.5F, 0.0F, 0.0F, 1.0F})
        PutFloat(expected, v);
    EXPECT_EQ(expected, WriteToBytes(saved));

    KestoPropertySheet read;
    // Reads the hand-built bytes, so a mistake shared by writing and reading cannot hide itself.
    ReadBackFromBytes(read, expected);
    ASSERT_EQ(1u, read.m_TexEnvs.size());
    EXPECT_EQ(Vector2f(2, 3), read.m_TexEnvs[mainTex].m_Scale);
    EXPECT_EQ(saved.m_Floats, read.m_Floats);
    ASSERT_EQ(2u, read.m_Colors.size());
    EXPECT_EQ(0.25F, read.m_Colors[color].b);
}

TEST_F(KestoPropertySheetTest, ARepeatedNameKeepsTheFirstValue)
{
    std::vector<uint8_t> bytes;
    // No textures, two floats under one name, and at the end no colours.
    PutInt(bytes, 0);
    PutInt(bytes, 2);
    PutAlignedString(bytes, "_Glossiness");
    PutFloat(bytes, 0.75F);
    PutAlignedString(bytes, "_Glossiness");
    PutFloat(bytes, 0.125F);
    PutInt(bytes, 0);

    KestoPropertySheet read;
    read.m_Floats[FastPropertyName("_Stale")] = 1; // reading empties the maps first
    ReadBackFromBytes(read, bytes);
    // A size of 1 checks two things: "_Stale" is gone, and the repeated name made a single entry.
    ASSERT_EQ(1u, read.m_Floats.size());
    // The second value, 0.125, must not overwrite the first, so reading has to insert a name only
    // if it is absent.
    EXPECT_EQ(0.75F, read.m_Floats[FastPropertyName("_Glossiness")]);
}

TEST_F(KestoPropertySheetTest, DeclaredPropertiesAreAddedOnceAndPlacementStaysWithTheTexture)
{
    Fennic::PropertySheet* defaults = MakeDefaults();
    KestoPropertySheet saved;
    // Differs from the default 0.5, so an overwrite would show.
    saved.m_Floats[FastPropertyName("_Cutoff")] = 0.9F;

    // True means something was added: here "_Color" and "_MainTex", as "_Cutoff" was already
    // saved.
    EXPECT_TRUE(saved.AddNewFennicProps(*defaults));
    EXPECT_EQ(0.9F, saved.m_Floats[FastPropertyName("_Cutoff")]) << "a saved value is not replaced";
    ASSERT_EQ(1u, saved.m_Colors.size()) << "no colour for \"_MainTex_ST\" or \"_MainTex_TexelSize\"";
    EXPECT_EQ(1.0F, saved.m_Colors[FastPropertyName("_Color")].g);
    // Checked before the lookup below, since indexing a map adds an absent name and would hide
    // that it was missing.
    ASSERT_EQ(1u, saved.m_TexEnvs.size());
    const KestoPropertySheet::KestoTexEnv& texture = saved.m_TexEnvs[FastPropertyName("_MainTex")];
    EXPECT_EQ(Vector2f(2, 3), texture.m_Scale) << "the placement the defaults hold";
    EXPECT_EQ(0, texture.m_Texture.GetInstanceID());
    // The result tells a caller whether the saved form changed, so a repeated call with the same
    // defaults must report false.
    EXPECT_FALSE(saved.AddNewFennicProps(*defaults)) << "nothing is missing the second time";
    defaults->Release();
}

TEST_F(KestoPropertySheetTest, SavedColoursReachTheSheetInTheActiveColourSpace)
{
    struct Case
    {
        const char* name;
        ColorSpace space;
        bool colorTag;
        float expected;
    };
    // The expected 0.21404 is the sRGB curve at 0.5: ((0.5 + 0.055) / 1.055) ^ 2.4. It takes both
    // linear space and the colour tag; with either one absent, 0.5 passes through unchanged.
    const Case cases[] = {
        {"linear, colour-tagged", kLinearColorSpace, true, 0.21404F},
        {"gamma, colour-tagged", kGammaColorSpace, true, 0.5F},
        {"linear, a plain vector", kLinearColorSpace, false, 0.5F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorSpaceScope scope(c.space);
        Fennic::PropertySheet* sheet = new Fennic::PropertySheet;
        const FastPropertyName name("_Tint");
        // The name has to be on the sheet before the assignment, which skips names the sheet
        // lacks. Zeros make sure that the values checked come from the saved colour.
        sheet->SetVector(name, 0, 0, 0, 0);
        if (c.colorTag)
            sheet->SetColorTag(name);
        KestoPropertySheet saved;
        // Alpha gets the same 0.5 as the other components, so a converted alpha would show up as
        // 0.21404.
        saved.m_Colors[name] = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
        saved.m_Floats[FastPropertyName("_Undeclared")] = 4;
        saved.AssignDefinedPropertiesTo(*sheet);

        const Vector4f& v = *sheet->GetVector(name);
        EXPECT_NEAR(c.expected, v.x, 1e-5F);
        EXPECT_NEAR(c.expected, v.z, 1e-5F);
        EXPECT_EQ(0.5F, v.w) << "alpha is never converted";
        EXPECT_FALSE(sheet->HasProperty(FastPropertyName("_Undeclared"))) << "only what the sheet holds";
        // Skipping a value does not drop it from the saved form, so it is still there for a shader
        // that declares it.
        EXPECT_EQ(4.0F, saved.m_Floats[FastPropertyName("_Undeclared")]);
        sheet->Release();
    }
}

TEST_F(KestoPropertySheetTest, SavedTexturePlacementReachesTheSheet)
{
    Fennic::PropertySheet* defaults = MakeDefaults();
    KestoPropertySheet saved;
    // Indexing creates the entry with its default scale (1, 1), and only the offset is set. The
    // whole placement is assigned, default parts included.
    saved.m_TexEnvs[FastPropertyName("_MainTex")].m_Offset = Vector2f(0.25F, 0.5F);
    saved.AssignDefinedPropertiesTo(*defaults);
    // The vector holds the scale in x and y and the offset in z and w. The reference points into
    // the sheet, so it is used before the Release.
    const Vector4f& st = *defaults->GetVector(FastPropertyName("_MainTex_ST"));
    EXPECT_EQ(Vector4f(1, 1, 0.25F, 0.5F), st) << "the saved scale (1, 1) replaces the declared (2, 3)";
    defaults->Release();
}

TEST_F(KestoPropertySheetTest, AddingSerializedPropertiesKeepsExistingOnes)
{
    KestoPropertySheet own, other;
    // "_A" is in both with different values and must stay 1; the other three names are in `other`
    // alone, one for each map, so each map is shown to take what it lacks.
    own.m_Floats[FastPropertyName("_A")] = 1;
    other.m_Floats[FastPropertyName("_A")] = 2;
    other.m_Floats[FastPropertyName("_B")] = 3;
    other.m_Colors[FastPropertyName("_C")] = ColorRGBAf(1, 0, 0, 1);
    other.m_TexEnvs[FastPropertyName("_D")].m_Scale = Vector2f(4, 4);
    own.AddNewSerializedProps(other);
    EXPECT_EQ(1.0F, own.m_Floats[FastPropertyName("_A")]);
    EXPECT_EQ(3.0F, own.m_Floats[FastPropertyName("_B")]);
    EXPECT_EQ(1u, own.m_Colors.size());
    EXPECT_EQ(Vector2f(4, 4), own.m_TexEnvs[FastPropertyName("_D")].m_Scale);
}
