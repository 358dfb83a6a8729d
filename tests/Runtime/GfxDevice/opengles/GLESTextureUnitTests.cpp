// Texture units of the OpenGL ES device on Mesa, built once for each device (GLES_TEST_API):
// redundant binds skipped, sampling parameters, texture transforms and deletion.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTextureTestSupport.h"

using GLESTextureUnits = GLESDeviceWorld;
using glestex::MakeTexture;

// Counts real glBindTexture calls to show that the device compares a bind with what it recorded
// for that unit, and that the record is kept for each unit separately.
TEST_F(GLESTextureUnits, BindingATextureAUnitHoldsMakesNoCall)
{
    const TextureID texture = MakeTexture(*m_Device);
    SetGLCallCounting(true);
    ResetGLCallCounts();
    m_Device->SetTexture(kShaderFragment, 3, 0, texture, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 3, 0, texture, kTexDim2D, 0.0F);
    EXPECT_EQ(1u, GetGLCallCount(kGL_BindTexture));
    // The count is the highest unit used plus one, so unit 3 alone gives 4.
    EXPECT_EQ(4, m_Device->GetState().textureCount);

    ResetGLCallCounts();
    // Unit 5 comes first on purpose: unit 4 then lies below the count, yet it still needs its own
    // bind because nothing was recorded for it.
    m_Device->SetTexture(kShaderFragment, 5, 0, texture, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 4, 0, texture, kTexDim2D, 0.0F);
    EXPECT_EQ(2u, GetGLCallCount(kGL_BindTexture)) << "unit 4 held nothing yet";
    EXPECT_EQ(6, m_Device->GetState().textureCount);

    // An id without a GL name binds name 0 on 2.0 and nothing on 3.0.
    ResetGLCallCounts();
    m_Device->SetTexture(kShaderFragment, 1, 0, m_Device->CreateTextureID(), kTexDim2D, 0.0F);
    EXPECT_EQ(GLES_TEST_API == 2 ? 1u : 0u, GetGLCallCount(kGL_BindTexture));
}

// Sets the parameters through the device, checks which texture that leaves bound, then reads the
// parameters back from GL itself.
TEST_F(GLESTextureUnits, SamplingParametersFollowFilterWrapAndMipMaps)
{
    struct Case
    {
        const char* name;
        TextureFilterMode filter;
        TextureWrapMode wrap;
        bool hasMipMap;
        GLint minFilter, magFilter, wrapMode;
    };
    // The mip flag matters as much as the filter: without mips the minifying filter must be a
    // plain one, since GL treats a texture with a mipmapping filter and an incomplete chain as
    // incomplete.
    const Case cases[] = {
        {"trilinear with mips", kTexFilterTrilinear, kTexWrapRepeat, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR,
         GL_REPEAT},
        {"trilinear without mips is bilinear", kTexFilterTrilinear, kTexWrapClamp, false, GL_LINEAR, GL_LINEAR,
         GL_CLAMP_TO_EDGE},
        {"bilinear with mips", kTexFilterBilinear, kTexWrapClamp, true, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR,
         GL_CLAMP_TO_EDGE},
        {"point with mips", kTexFilterNearest, kTexWrapRepeat, true, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Three levels are the full chain of a 4 × 4 texture: 4, 2 and 1.
        const TextureID texture = MakeTexture(*m_Device, c.hasMipMap ? 3 : 1);
        m_Device->SetTextureParams(texture, kTexDim2D, c.filter, c.wrap, 1, c.hasMipMap, kTexColorSpaceLinear);
        // 2.0 leaves unit 0 holding name 0, 3.0 the texture.
        const GLuint held = GLES_TEST_API == 2 ? 0u : TextureNameOfGLES(texture);
        EXPECT_EQ(0, m_Device->GetState().activeTextureUnit);
        // The device's record and GL's own binding are both compared with the same name, because a
        // record that drifted from GL would make later binds be skipped wrongly.
        EXPECT_EQ(held, m_Device->GetState().textures[0].texID);
        GLint bound = -1;
        gGL.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLint(held), bound);
        // glGetTexParameteriv reads the bound texture, and on 2.0 the device has just left name 0
        // there.
        gGL.BindTexture(GL_TEXTURE_2D, TextureNameOfGLES(texture));
        GLint value[4] = {};
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value[0]);
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value[1]);
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value[2]);
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value[3]);
        EXPECT_EQ(c.minFilter, value[0]);
        EXPECT_EQ(c.magFilter, value[1]);
        EXPECT_EQ(c.wrapMode, value[2]);
        EXPECT_EQ(c.wrapMode, value[3]);
        m_Device->InvalidateState(); // the direct bind above went around the device
    }
}

// Only the matrix's last row and the texture dimension vary between the cases; a cube texture is
// not projective even with the row that makes a 2D one so.
TEST_F(GLESTextureUnits, OnlyTwoDimensionalMatricesWithAnotherLastRowAreProjective)
{
    struct Case
    {
        const char* name;
        TextureDimension dimension;
        float lastRow[4];
        bool projective;
    };
    const Case cases[] = {
        {"2D, last row 0 0 0 1", kTexDim2D, {0, 0, 0, 1}, false},
        {"2D, last row 0 0 1 0", kTexDim2D, {0, 0, 1, 0}, true},
        {"cube, last row 0 0 1 0", kTexDimCUBE, {0, 0, 1, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
        // The matrix is stored by columns, so its last row sits at indices 3, 7, 11 and 15. For
        // the row 0 0 1 0, index 11 becomes 1 and index 15 becomes 0.
        for (int column = 0; column < 4; ++column)
            matrix[column * 4 + 3] = c.lastRow[column];
        m_Device->SetTextureTransform(2, c.dimension, kTexGenEyeLinear, false, matrix);
        const TextureUnitStateGLES& unit = m_Device->GetState().textures[2];
        EXPECT_EQ(c.projective, unit.isProjected);
        EXPECT_EQ(0, memcmp(matrix, unit.matrix.m_Data, sizeof(matrix)));
        // The mask has one bit for each unit: unit 2 gives 1 << 2, which is 4.
        EXPECT_EQ(4u, m_Device->GetState().texGenPositionMask) << "eye-linear generation reads positions";
    }
    // With the identity flag set no matrix is needed, so null is passed; turning generation off
    // must also clear the unit's bit.
    m_Device->SetTextureTransform(2, kTexDim2D, kTexGenNone, true, nullptr);
    EXPECT_EQ(0u, m_Device->GetState().texGenPositionMask);
    EXPECT_TRUE(m_Device->GetState().textures[2].identityMatrix);
}

// The doomed texture sits on units 0 and 2 with another between them, so a reset that stops at the
// first match or clears a whole range would show.
TEST_F(GLESTextureUnits, DeletingATextureResetsExactlyTheUnitsHoldingIt)
{
    gGraphicsCaps.maxTexCoords = 8;
    const TextureID doomed = MakeTexture(*m_Device);
    const TextureID kept = MakeTexture(*m_Device);
    // Taken before the deletion, after which the id no longer leads to a GL name.
    const GLuint name = TextureNameOfGLES(doomed);
    m_Device->SetTexture(kShaderFragment, 0, 0, doomed, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 1, 0, kept, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 2, 0, doomed, kTexDim2D, 0.0F);
    m_Device->DeleteTexture(doomed);
    const auto& state = m_Device->GetState();
    // The reset value is ~0u and not 0, because 0 is a name a unit can really hold and a later
    // bind of it must not look redundant.
    EXPECT_EQ(~0u, state.textures[0].texID);
    EXPECT_EQ(TextureNameOfGLES(kept), state.textures[1].texID);
    EXPECT_EQ(~0u, state.textures[2].texID);
    EXPECT_EQ(0u, TextureNameOfGLES(doomed));
    EXPECT_EQ(GLboolean(GL_FALSE), gGL.IsTexture(name));
    EXPECT_EQ(nullptr, m_Device->GetNativeTexturePointer(doomed));
    EXPECT_NE(nullptr, m_Device->GetNativeTexturePointer(kept));
}
