// Texture environments: binding, default textures, placement, the record handed to the device,
// registration with textures, and combiner descriptors.
#include "tests/External/fennic/FennicTestSupport.h"
#include "tests/Support/LogCapture.h"

#include "External/fennic/Library/ParserTextureProperty.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/GeneratedTextures.h"

using namespace Fennic;

namespace
{
// The declared dimension is what a bound texture is checked against, and the default name is what
// an environment without a texture looks up.
TexEnv MakeDeclared(TextureDimension dimension, const char* defaultName = "")
{
    ParserTextureProperty property;
    property.dimension = dimension;
    property.defaultTextureName = defaultName;
    return TexEnv(property);
}
} // namespace

class TexEnvTest : public FennicTest
{
};

TEST_F(TexEnvTest, AnUnboundEnvironmentResolvesItsDefaultTextureName)
{
    auto white = MakeTexture(4, 4);
    // This is a reference into the shared built-in values, not a local copy, so whatever is bound
    // here outlives the test unless it is taken out again.
    TexEnv& builtinWhite = GetBuiltinShaderParamValues().GetTexEnvParam(0);
    int texelIndex = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("white_TexelSize", &texelIndex));
    // Passing the texel index makes the binding fill the matching vector as well: a 4 by 4 texture
    // gives 1/4, 1/4, 4, 4.
    builtinWhite.InitFromTexture(white.get(), nullptr, texelIndex);
    EXPECT_EQ(Vector4f(0.25F, 0.25F, 4, 4), GetBuiltinShaderParamValues().GetVectorParam(texelIndex));

    TexEnv byWhite = MakeDeclared(kTexDim2D, "white");
    // An invalid ID binds nothing, which sends the environment to its declared name. The resolved
    // ID then comes from the global texture "white", while the environment's own ID stays invalid.
    byWhite.SetTextureInfo(TextureID(), kTexDimNone, nullptr, nullptr);
    EXPECT_EQ(white->GetUnscaledTextureID(), byWhite.GetResolvedID());
    EXPECT_FALSE(byWhite.GetTextureID().IsValid()) << "no texture of its own";

    TexEnv byUnknown = MakeDeclared(kTexDimAny, "_NoSuchGlobalTexture");
    byUnknown.SetTextureInfo(TextureID(), kTexDimNone, nullptr, nullptr);
    EXPECT_FALSE(byUnknown.GetResolvedID().IsValid());
    TexEnvData data;
    // A name that matches no global texture leaves the resolved ID invalid, but the device still
    // needs something to draw with. PrepareData therefore puts in the generated default texture
    // for the dimension.
    byUnknown.PrepareData(3, FastPropertyName(), nullptr, data);
    EXPECT_EQ(builtintex::GetDefaultTexture(kTexDimAny), data.textureID);
    EXPECT_EQ(3, data.texUnit);
    EXPECT_EQ(kTexDim2D, data.flags & TexEnvProperties::kDimensionMask) << "\"any\" draws as 2D";
    EXPECT_NE(0, data.flags & TexEnvProperties::kIdentityMatrixFlag);

    // The shared entry is unbound before the local texture is destroyed at the end of the scope,
    // so later tests do not find it there.
    builtinWhite.InitFromTexture(nullptr, nullptr, -1);
}

// Each component closer than 1e-6 to its identity value is replaced by that value exactly.
// 1.0000005 is off by about 5e-7 and is stored as 1, which lets the identity flag be set despite
// rounding noise.
TEST_F(TexEnvTest, PlacementNearTheIdentityIsStoredAsTheIdentity)
{
    struct Case
    {
        const char* what;
        float scaleX, scaleY, offsetX, offsetY;
        Vector4f stored;
        bool identity;
    };
    const Case cases[] = {
        {"scale within 1e-6", 1.0000005F, 1, 0, 0, Vector4f(1, 1, 0, 0), true},
        {"offset within 1e-6", 1, 1, 0.0000005F, -0.0000005F, Vector4f(1, 1, 0, 0), true},
        {"scale", 2, 1, 0, 0, Vector4f(2, 1, 0, 0), false},
        {"offset", 1, 1, 0.5F, 0, Vector4f(1, 1, 0.5F, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TexEnv env;
        env.SetTextureScale(c.scaleX, c.scaleY);
        env.SetTextureOffset(c.offsetX, c.offsetY);
        EXPECT_EQ(c.stored, env.GetScaleOffset());
        EXPECT_EQ(c.identity, env.IsIdentityMatrix());
        // The matrix is stored by columns: element 0 is the u scale and element 12, row 0 of
        // column 3, is the u offset.
        EXPECT_EQ(c.stored.x, env.GetMatrix().m_Data[0]);
        EXPECT_EQ(c.stored.z, env.GetMatrix().m_Data[12]);
    }
}

TEST_F(TexEnvTest, TheTexturesUVScaleScalesTheMatrixRows)
{
    auto texture = MakeTexture(16, 16);
    texture->SetUVScale(0.5F, 1.0F);
    TexEnv env;
    env.SetTextureOffset(0.25F, 0.5F);
    env.SetTextureInfo(texture->GetUnscaledTextureID(), kTexDim2D, texture.get(), nullptr);
    TexEnvData data;
    env.PrepareData(0, FastPropertyName(), nullptr, data);
    EXPECT_EQ(0.5F, data.matrix.m_Data[0]);
    EXPECT_EQ(0.125F, data.matrix.m_Data[12]) << "the u row, translation included";
    EXPECT_EQ(1.0F, data.matrix.m_Data[5]);
    EXPECT_EQ(0.5F, data.matrix.m_Data[13]);
    EXPECT_EQ(0, data.flags & TexEnvProperties::kIdentityMatrixFlag);

    TexEnv plain;
    plain.SetTextureInfo(texture->GetUnscaledTextureID(), kTexDim2D, texture.get(), nullptr);
    // The scale changes only after the texture was bound, and nothing is bound again. The identity
    // flag can come back only if the texture passes the change on to the environments registered
    // with it.
    texture->SetUVScale(1.0F, 1.0F);
    plain.PrepareData(0, FastPropertyName(), nullptr, data);
    EXPECT_NE(0, data.flags & TexEnvProperties::kIdentityMatrixFlag) << "back at (1, 1) after the notice";
}

TEST_F(TexEnvTest, AMatrixPropertyIsReadFromTheSheet)
{
    PropertySheet* sheet = new PropertySheet;
    Matrix4x4f rotation;
    rotation.m_Data[1] = 1;
    sheet->SetValueProp(FastPropertyName("_Rotation"), 16, rotation.m_Data);
    TexEnv env;
    TexEnvData data;
    // Naming a matrix property makes the sheet's sixteen floats the matrix of the record and
    // clears the identity flag, although the environment's own placement is the identity.
    env.PrepareData(0, FastPropertyName("_Rotation"), sheet, data);
    EXPECT_EQ(1.0F, data.matrix.m_Data[1]);
    EXPECT_EQ(0, data.flags & TexEnvProperties::kIdentityMatrixFlag);
    sheet->Release();
}

// The mismatch is only reported, once, and does not stop the binding: the 2D texture ends up in
// the cubemap environment all the same.
TEST_F(TexEnvTest, ADimensionMismatchIsReportedAndBound)
{
    LogCapture log;
    auto flat = MakeTexture(2, 2);
    TexEnv env = MakeDeclared(kTexDimCUBE);
    env.SetTextureInfo(flat->GetUnscaledTextureID(), kTexDim2D, flat.get(), nullptr);
    EXPECT_EQ(1, LogCapture::Count("Error assigning 2D texture to cubemap texture property: Dimensions must match"))
        << LogCapture::All();
    EXPECT_EQ(flat->GetUnscaledTextureID(), env.GetTextureID());
    EXPECT_EQ(flat.get(), env.GetTexture());
}

// Each environment is listed with the texture it shows and remembers its place in that list.
// Copying, rebinding and destroying on either side must keep the list and the stored places in
// step, or a texture would notify the wrong environment.
TEST_F(TexEnvTest, EnvironmentsRegisterWithTheTextureTheyShow)
{
    auto first = MakeTexture(2, 2);
    auto second = MakeTexture(2, 2);
    auto env = std::make_unique<TexEnv>();
    env->SetTextureInfo(first->GetUnscaledTextureID(), kTexDim2D, first.get(), nullptr);
    {
        TexEnv copy(*env);
        EXPECT_EQ(2u, first->GetTexEnvUserCount());
        EXPECT_EQ(first.get(), copy.GetTexture());
        // The environment held place 0 and its copy place 1. When the environment moves to the
        // second texture, the list closes the gap by putting its last entry there, so the copy's
        // stored index must change from 1 to 0.
        env->SetTextureInfo(second->GetUnscaledTextureID(), kTexDim2D, second.get(), nullptr);
        EXPECT_EQ(1u, first->GetTexEnvUserCount()) << "rebinding moves the registration";
        EXPECT_EQ(0u, copy.GetUserIndex()) << "the last user took the freed place";
        // The new bias reaches the environment through the registration. The copy shows the first
        // texture and must not change.
        second->SetMipBias(-8.0F);
        EXPECT_EQ(-8.0F, env->GetMipBias());
        EXPECT_EQ(0.0F, copy.GetMipBias());
    }
    EXPECT_EQ(0u, first->GetTexEnvUserCount()) << "a destroyed environment leaves the list";

    second.reset();
    EXPECT_EQ(nullptr, env->GetTexture()) << "a destroyed texture leaves no environment pointing at it";
    // The environment is destroyed after its texture, so its destructor has to cope with having no
    // texture to leave.
    env.reset();

    TexEnv overridden;
    overridden.SetTextureInfo(first->GetUnscaledTextureID(), kTexDim2D, first.get(), nullptr);
    // An override supplies a bare ID without a texture object, so the environment leaves the old
    // texture's list and resolves to the given ID unchanged.
    overridden.OverrideTextureInfo(TextureID(99), 0.5F, 0.5F);
    EXPECT_EQ(0u, first->GetTexEnvUserCount());
    EXPECT_EQ(TextureID(99), overridden.GetResolvedID());
}

// In these descriptors the top byte is the scale, so 0x02010101 doubles. Bit 15 marks the forms
// with three operands, and bits 13 and 14 then hold the selector: 0xA205 begins with binary 101,
// which is the mark followed by selector 1.
TEST(TextureCombiner, DescriptorsDecode)
{
    struct Case
    {
        const char* what;
        uint32_t descriptor;
        // Selector 2, binary 10, counts only when the caller allows it. The same descriptor
        // 0x0101C000 decodes as a lerp without the permission and as the reserved operation with
        // it.
        bool allow10;
        int operation;
        int sources[3];
        int operands[3];
        int scale;
    };
    using namespace combiner;
    const Case cases[] = {
        {"default colour",
         0x01010000u,
         false,
         kOpReplace,
         {kSrcTexture, kSrcPrevious, 0},
         {kOperColor, kOperColor, 0},
         1},
        {"default alpha",
         0x01050004u,
         false,
         kOpReplace,
         {kSrcTexture, kSrcPrevious, 0},
         {kOperAlpha, kOperAlpha, 0},
         1},
        {"selector 1",
         0x0100A205u,
         false,
         kOpMulAdd,
         {kSrcPrevious, kSrcTexture, kSrcConstant},
         {kOperColor, kOperAlpha, kOperAlpha},
         1},
        {"two operands, doubled",
         0x02010101u,
         false,
         kOpModulate,
         {kSrcTexture, kSrcTexture, 0},
         {kOperColor, kOperColor, 0},
         2},
        {"selector 0", 0x01018B03u, false, kOpLerp, {kSrcTexture, kSrcPrimaryColor, kSrcPrimaryColor}, {0, 0, 3}, 1},
        {"selector 2 not allowed", 0x0101C000u, false, kOpLerp, {kSrcTexture, 0, 0}, {0, 0, 1}, 1},
        {"selector 2 allowed", 0x0101C000u, true, kOpReserved10, {kSrcTexture, 0, 0}, {0, 0, 1}, 1},
        {"selector 3", 0x0401E000u, false, kOpMulSub, {kSrcTexture, 0, 0}, {0, 0, 1}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Everything starts at -1, a value no row expects, so an output the decoder fails to write
        // shows up. This covers unused sources and operands too, which must come back as 0.
        int operation = -1, sources[3] = {-1, -1, -1}, operands[3] = {-1, -1, -1}, scale = -1;
        DecodeTextureCombinerDescriptor(c.descriptor, operation, sources, operands, scale, c.allow10);
        EXPECT_EQ(c.operation, operation);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(c.sources[i], sources[i]) << "source " << i;
            EXPECT_EQ(c.operands[i], operands[i]) << "operand " << i;
        }
        EXPECT_EQ(c.scale, scale);
    }
}
