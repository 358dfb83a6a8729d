/*
 * Holds the sampling settings of one texture and hands them to the graphics device. Apply reads
 * the stored integers, turns the modes into device enums and asks GetAppliedAnisotropy for the
 * level. The anisotropy limits are shared by all textures, so a change through SetAnisoLimits
 * reaches a texture at its next Apply.
 */
#include "Runtime/Graphics/TextureSettings.h"

#include <algorithm> // std::clamp

#include "Runtime/GfxDevice/GfxDevice.h" // SetTextureParams (virtual)
#include "Runtime/Utilities/LogAssert.h" // DebugStringToFile

namespace
{
int gUserMinAniso = 1;
int gUserMaxAniso = 16;
} // namespace

void TextureSettings::Reset()
{
    m_FilterMode = kTexFilterBilinear;
    m_Aniso = 1;
    m_MipBias = 0.0F;
    m_WrapMode = kTexWrapRepeat;
}

void TextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

int TextureSettings::GetAppliedAnisotropy() const
{
    if (m_FilterMode == kTexFilterNearest || m_Aniso == 0)
        return 1;
    // std::clamp needs its lower bound not above its upper one, hence the std::max: with limits 4
    // and 2 the range becomes 4 to 4.
    return std::clamp(m_Aniso, gUserMinAniso, std::max(gUserMinAniso, gUserMaxAniso));
}

void TextureSettings::Apply(GfxDevice& device, TextureID texture, TextureDimension dimension, bool hasMipMap,
                            TextureColorSpace colorSpace) const
{
    device.SetTextureParams(texture, dimension, TextureFilterMode(m_FilterMode), TextureWrapMode(m_WrapMode),
                            GetAppliedAnisotropy(), hasMipMap, colorSpace);
}

void TextureSettings::SetAnisoLimits(int minimum, int maximum)
{
    gUserMinAniso = minimum;
    gUserMaxAniso = maximum;
    if (minimum < 1)
        DebugStringToFile("gUserMinAniso < 1", 0, "", __LINE__, kError);
    if (maximum > 16)
        DebugStringToFile("gUserMaxAniso > 16", 0, "", __LINE__, kError);
}

void TextureSettings::GetAnisoLimits(int& minimum, int& maximum)
{
    minimum = gUserMinAniso;
    maximum = gUserMaxAniso;
}
