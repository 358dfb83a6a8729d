// Materials: the built sheet and the saved values, colours in linear colour space, the render
// queue, the keyword set around a pass, per-owner copies, and the stored form.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Runtime/Shaders/ShaderAssetWorld.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/TransferBytes.h"

#include "External/fennic/Library/properties.h"

using Fennic::FastPropertyName;

namespace
{
// Declares one colour and one float. White is equal in gamma and linear space, so tests can set
// their own values without the default's conversion mattering.
const char* const kColored = "Shader \"Colored\" { Properties { _Color (\"Tint\", Color) = (1, 1, 1, 1)"
                             " _Cutoff (\"Cut\", Float) = 0.5 } SubShader { Pass { } } }";

// The alias gives the shared fixture this suite's name, which TEST_F takes from its first
// argument.
typedef ShaderAssetWorld MaterialAssetTest;
} // namespace

TEST_F(MaterialAssetTest, ColoursAreStoredLinearAndReadBackAsAuthored)
{
    // Opened before the material is made, so building the sheet and setting the colour both happen
    // in linear space.
    ColorSpaceScope linear(kLinearColorSpace);
    Material* material = NewMaterial(NewShader(kColored));
    const FastPropertyName color("_Color");
    material->SetColor(color, ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F));
    // The colour is held twice: the sheet has the converted value that drawing uses, and the saved
    // properties keep the one passed in. Saving the sheet's value instead would darken the colour
    // with each save and load.
    const Vector4f& stored = *material->GetProperties()->GetVector(color);
    EXPECT_NEAR(0.21404F, stored.x, 1e-5F);
    EXPECT_EQ(0.5F, stored.w) << "alpha is not converted by SetColor";
    EXPECT_EQ(0.5F, material->GetSavedProperties().m_Colors[color].r) << "saved as authored";
    // GetColor undoes the conversion. The value has gone through the curve both ways by now, hence
    // the wider tolerance.
    const ColorRGBAf back = material->GetColor(color);
    EXPECT_NEAR(0.5F, back.r, 1e-4F);
    // Index 3 is alpha, stored in w. Here it turns from 0.5 into 0.21404, whereas SetColor left it
    // at 0.5, so the two calls are not interchangeable for alpha.
    material->SetColorIndexed(color, 3, 0.5F);
    EXPECT_NEAR(0.21404F, material->GetProperties()->GetVector(color)->w, 1e-5F) << "each component converts";
}

TEST_F(MaterialAssetTest, OnlyDeclaredPropertiesAreSaved)
{
    Material* material = NewMaterial(NewShader(kColored));
    material->SetFloat(FastPropertyName("_Cutoff"), 0.25F);
    material->SetFloat(FastPropertyName("_Unsaved"), 3);
    EXPECT_EQ(0.25F, material->GetSavedProperties().m_Floats[FastPropertyName("_Cutoff")]);
    // Uses count() because indexing the map would add the very name that must be absent.
    EXPECT_EQ(0u, material->GetSavedProperties().m_Floats.count(FastPropertyName("_Unsaved")));
    EXPECT_EQ(3.0F, material->GetFloat(FastPropertyName("_Unsaved"))) << "the sheet has it";
    EXPECT_EQ(0.25F, material->GetFloat(FastPropertyName("_Cutoff")));
}

TEST_F(MaterialAssetTest, RenderQueueComesFromTheMaterialOrTheShader)
{
    struct Case
    {
        int custom;
        const char* tags;
        int expected;
    };
    // A custom queue of -1 leaves the choice to the shader: 2000 without a tag, 3000 for
    // "Transparent". Any other value wins over the shader, and the last case shows that 0 is a
    // real queue and not read as unset.
    const Case cases[] = {
        {-1, "", 2000}, {3000, "", 3000}, {-1, "Tags { \"Queue\"=\"Transparent\" }", 3000}, {0, "", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.custom);
        Material* material =
            NewMaterial(NewShader(std::string("Shader \"Q\" { SubShader { ") + c.tags + " Pass { } } }"));
        material->SetCustomRenderQueue(c.custom);
        EXPECT_EQ(c.expected, material->GetActualRenderQueue());
    }
}

TEST_F(MaterialAssetTest, SetPassLeavesTheGlobalKeywordsAsItFoundThem)
{
    Material* material = NewMaterial(NewShader(kColored));
    material->SetShaderKeywords({"MATERIAL_ON", "MATERIAL_ON"});
    // The mask has one bit per keyword, so the number of set bits is the number of different
    // keywords.
    EXPECT_EQ(1, __builtin_popcountll(material->GetShaderKeywordSet().GetMask())) << "a name twice sets one bit";
    // Starts from an empty global set with one keyword that the material does not have. If SetPass
    // left the material's keyword in, or put back an empty set, the comparisons below would fail.
    g_ShaderKeywords.Reset();
    g_ShaderKeywords.Enable(keywords::Create("GLOBAL_ON"));
    // A copy, not a reference, as it has to hold the state from before the calls.
    const ShaderKeywordSet before = g_ShaderKeywords;
    EXPECT_NE(nullptr, material->SetPass(0, 0));
    EXPECT_EQ(before, g_ShaderKeywords);
    // The calls that return null are checked too, since an early return must not leave the
    // material's keywords in the global set.
    EXPECT_EQ(nullptr, material->SetPass(5, 0)) << "no such pass: nothing applied";
    EXPECT_EQ(before, g_ShaderKeywords);
    EXPECT_EQ(nullptr, material->SetShadowCasterPass(0)) << "no caster pass: nothing applied";
    EXPECT_EQ(before, g_ShaderKeywords);
}

TEST_F(MaterialAssetTest, ClearingTheShaderKeepsTheSheetAndDrawsWithTheDefaultShader)
{
    Material* material = NewMaterial(NewShader(kColored));
    // Keeps the address, so the checks below can tell the same sheet from a new one with equal
    // contents.
    const Fennic::PropertySheet* sheet = material->GetProperties();
    material->SetShader(nullptr);
    // GetPropertiesIfBuilt hands back what is there without building, so the check itself cannot
    // cause a rebuild.
    EXPECT_EQ(sheet, material->GetPropertiesIfBuilt());
    // A null shader is accepted, and GetShader then gives the error shader instead of null, so
    // callers still have one to draw with.
    EXPECT_EQ(s_ErrorShader, material->GetShader());
    EXPECT_NE(nullptr, material->SetPass(0, 0)) << "the error shader's pass with the old sheet";
    EXPECT_EQ(sheet, material->GetPropertiesIfBuilt());
}

TEST_F(MaterialAssetTest, ATextureChangingHowItIsSampledMarksTheMaterialsShowingIt)
{
    struct Case
    {
        const char* name;
        // A plain function pointer; the lambdas below capture nothing and so convert to it.
        void (*change)(Texture2D& texture);
        Vector4f placement; // "_MainTex_ST" afterwards
    };
    // The UV scale shows in the placement vector and the mip bias does not: it stays (1, 1, 0, 0).
    // Both must still mark the material, so comparing placements would not be enough to find a
    // change.
    const Case cases[] = {
        {"UV scale", [](Texture2D& t) { t.SetUVScale(0.5F, 0.25F); }, Vector4f(0.5F, 0.25F, 0, 0)},
        {"mip bias", [](Texture2D& t) { t.SetMipBias(-1.0F); }, Vector4f(1, 1, 0, 0)},
    };
    const FastPropertyName mainTex("_MainTex");
    Shader* shader = NewShader("Shader \"Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } }"
                               " SubShader { Pass { } } }");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto texture = MakeTexture(64, 32);
        Material* showing = NewMaterial(shader);
        Material* other = NewMaterial(shader);
        showing->SetTexture(mainTex, texture.get());
        // Leaves the changed flag down after the texture was set, so a raised flag below comes
        // from the texture's own change.
        showing->InvalidateDisplayLists();
        // Builds the second material's sheet as well, so that the two differ in the texture they
        // show and not in being built.
        other->GetProperties();
        other->InvalidateDisplayLists();

        c.change(*texture);
        // Nothing was called on the material since the change: the texture itself has to reach the
        // materials that show it. The flag is read before GetProperties is called again below.
        EXPECT_TRUE(showing->GetPropertiesChanged());
        EXPECT_FALSE(other->GetPropertiesChanged()) << "it does not show the texture";
        EXPECT_EQ(c.placement, *showing->GetProperties()->GetVector(FastPropertyName("_MainTex_ST")));
    }
}

TEST_F(MaterialAssetTest, EachOwnerGetsOneCopy)
{
    Material* sky = NewMaterial(NewShader(kColored));
    sky->SetName("Sky");
    sky->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.25F, 0, 0, 1));
    // Another material serves as the owner here; it is a different object from `sky`, so asking
    // for its material has to make a copy.
    Material* owner = NewMaterial(NewShader(kColored));
    LogCapture log;
    Material* copy = Material::GetInstantiatedMaterial(sky, *owner, true);
    ASSERT_NE(sky, copy);
    // The copy is a new object, handed to the fixture's list to be destroyed with the others.
    m_Objects.push_back(copy);
    EXPECT_STREQ("Sky (Instance)", copy->GetName());
    // Asking again with the copy returns it as it is. Otherwise each access would make another
    // material and add one more " (Instance)" to the name.
    EXPECT_EQ(copy, Material::GetInstantiatedMaterial(copy, *owner, true)) << "already the owner's";
    EXPECT_NE(sky->GetPropertiesIfBuilt(), copy->GetPropertiesIfBuilt()) << "a sheet of its own";
    // The colour came over with the copy, although the sheets are separate; a later change to one
    // material therefore leaves the other alone.
    EXPECT_EQ(0.25F, copy->GetColor(FastPropertyName("_Color")).r);
    EXPECT_EQ(0u, log.Size()) << "allowed outside play: no report";
}

TEST_F(MaterialAssetTest, TheStoredFormHoldsTheDeclaredPropertiesAndReadsBack)
{
    // Interned in this order before the shader declares them.
    FastPropertyName("_MainTex");
    FastPropertyName("_Color");
    FastPropertyName("_Cutoff");
    Shader* shader = NewShader("Shader \"Cut\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {}"
                               " _Color (\"Tint\", Color) = (1, 0.5, 0.25, 1) _Cutoff (\"Cut\", Range(0, 1)) = 0.5 }"
                               " SubShader { Pass { } } }");
    auto* material = static_cast<Material*>(Object::Produce(ClassID(Material)));
    m_Objects.push_back(material);
    material->SetShader(shader);
    material->ClearProperties(); // never built: the write adds the declared properties itself
    material->SetCustomRenderQueue(3000);

    const std::vector<UInt8> bytes = WriteToBytes(*material);
    const std::string text(bytes.begin(), bytes.end());
    // Names are stored as plain text, so searching the raw bytes finds them. No value was set on
    // this material; the names can come only from the shader's declarations.
    for (const char* name : {"_Color", "_Cutoff", "_MainTex"})
        EXPECT_NE(std::string::npos, text.find(name)) << name << " is declared, so it is saved";

    auto* read = static_cast<Material*>(Object::Produce(ClassID(Material)));
    m_Objects.push_back(read);
    ReadBackFromBytes(*read, bytes);
    // Called after the read, as for a material loaded from disk, before its shader and queue are
    // asked for.
    read->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The shader is stored as a reference, and it resolves to the object still alive in this test.
    EXPECT_EQ(shader, read->GetShader());
    EXPECT_EQ(3000, read->GetActualRenderQueue());
    EXPECT_EQ(material->GetSavedProperties().m_Floats, read->GetSavedProperties().m_Floats);
    EXPECT_EQ(1u, read->GetSavedProperties().m_TexEnvs.size());
    EXPECT_EQ(1u, read->GetSavedProperties().m_Colors.size());
    // The green component declared in the shader, 0.5, has gone through the stored form and back
    // without being set by the test.
    EXPECT_EQ(0.5F, read->GetColor(FastPropertyName("_Color")).g);
}
