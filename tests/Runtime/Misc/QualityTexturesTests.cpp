// A quality level reaches the textures: its texture quality re-uploads every readable texture
// without its top mip levels, its anisotropic mode re-applies every texture's sampling.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Misc/QualitySettings.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
using QualityTextures = TextureTestWorld<RecordingGfxDevice>;

TEST_F(QualityTextures, ALevelReloadsFromItsTextureQualityAndForcesAnisotropy)
{
    Texture2D* texture = Make<Texture2D>();
    // The mip chain gives the texture quality something to skip: from 256x256, level 1 is 128x128
    // and level 2 is 64x64.
    ASSERT_TRUE(texture->InitTexture(256, 256, kTexFormatRGBA32, Texture2D::kMipmapMask));
    texture->UploadTexture(false);
    QualitySettings* quality = Make<QualitySettings>();
    quality->m_QualitySettings.resize(1);
    quality->m_QualitySettings[0].textureQuality = 2;
    quality->m_QualitySettings[0].anisotropicTextures = 2;
    quality->m_CurrentQuality = 0;
    // Drops whatever the set-up recorded, such as the first upload, so the single upload expected
    // below has to come from ApplySettings.
    m_Device.ClearRecording();

    quality->ApplySettings(-1, false);

    const auto uploads = m_Device.FindCalls("UploadTexture2D");
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(double(texture->GetTextureID().m_ID), uploads[0].args[0]);
    EXPECT_EQ(2, uploads[0].args[8]) << "uploaded from level 2";
    // Texel size stays tied to the full 256x256 size even though the upload starts at the 64x64
    // level; following the uploaded level would give 1/64.
    EXPECT_FLOAT_EQ(1.0F / 256.0F, texture->GetTexelSizeX());
    EXPECT_FLOAT_EQ(1.0F / 256.0F, texture->GetTexelSizeY());
    // Later matching calls overwrite earlier ones, so the last sampling state set for this texture
    // is checked; with no matching call it stays 0 and the test fails.
    double anisotropy = 0;
    for (const auto& call : m_Device.FindCalls("SetTextureParams"))
        if (call.args[0] == double(texture->GetTextureID().m_ID))
            anisotropy = call.args[4];
    EXPECT_EQ(9, anisotropy) << "bilinear with m_Aniso 1 under the forced mode";
}
} // namespace
