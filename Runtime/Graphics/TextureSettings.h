#pragma once
// A texture's sampling settings ("GLTextureSettings": filter, anisotropy, mip bias, wrap) and the
// user anisotropy limits every texture's anisotropy is clamped to when the settings are applied.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"  // TextureID, TextureDimension, TextureColorSpace
#include "Runtime/Serialize/SerializeTraits.h" // DECLARE_SERIALIZE

class GfxDevice;

struct TextureSettings
{
    int m_FilterMode; // 0 point, 1 bilinear, 2 trilinear
    int m_Aniso;      // anisotropic filtering level; 0 off
    float m_MipBias;
    int m_WrapMode; // 0 repeat, 1 clamp

    TextureSettings() { Reset(); }
    void Reset();
    // Clamps filter and wrap modes loaded from data into their ranges.
    void CheckConsistency();
    // Point filtering and an m_Aniso of 0 apply anisotropy 1; otherwise m_Aniso clamped to the
    // user limits.
    int GetAppliedAnisotropy() const;
    void Apply(GfxDevice& device, TextureID texture, TextureDimension dimension, bool hasMipMap,
               TextureColorSpace colorSpace) const;

    // Stores both (also out-of-range values, which are reported).
    static void SetAnisoLimits(int minimum, int maximum);
    static void GetAnisoLimits(int& minimum, int& maximum);

    DECLARE_SERIALIZE(GLTextureSettings)
};

template <class TransferFunction> void TextureSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_FilterMode, "m_FilterMode");
    transfer.Transfer(m_Aniso, "m_Aniso");
    transfer.Transfer(m_MipBias, "m_MipBias");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
}
