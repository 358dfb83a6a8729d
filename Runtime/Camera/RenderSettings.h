#pragma once
// The scene's render settings, a per-scene manager: fog (on or off, mode, colour, density, linear
// start and end), the ambient light, the skybox material, the strength of halos and flares with
// the flares' fade speed, the halo falloff texture and the default spot-light cookie. Loading it
// pushes the fog and textures into the device's built-in values and the global shader state. Its
// class hooks make and destroy the light manager and generate the built-in textures.
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // FogMode
#include "Runtime/Math/Color.h"

class GfxDevice;
class Material;
class Texture2D;

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    RenderSettings(MemLabelId label, ObjectCreationMode mode);
    ~RenderSettings() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    const char* GetName() const override { return "RenderSettings"; }

    void ApplyFog();
    void ApplyHaloTexture();
    // Lets every light redo its halo and flare with the current strengths.
    void ApplyFlareAndHaloStrength();
    // The ambient colour (linear in linear colour space), halved, to the device.
    void SetupAmbient() const;
    // An ambient colour already in the active colour space, halved, to the device: what
    // SetupAmbient gives for GetAmbientLightInActiveColorSpace(), for a caller that keeps that colour.
    static void SetupAmbient(GfxDevice& device, const ColorRGBAf& activeAmbient);
    // The exponential-squared fog amount at a distance, whatever the mode; 0 with fog off.
    float CalcFogFactor(float distance) const;
    // The scene's spot cookie, else the built-in "Soft.psd" (found once per run), else null.
    Texture2D* GetDefaultSpotCookie();

    bool GetUseFog() const { return m_Fog; }
    void SetUseFog(bool fog) { m_Fog = fog; }
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode) { m_FogMode = mode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& color) { m_FogColor = color; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float start) { m_LinearFogStart = start; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float end) { m_LinearFogEnd = end; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; }
    // The ambient colour converted to linear in linear colour space, alpha as stored.
    ColorRGBAf GetAmbientLightInActiveColorSpace() const;
    PPtr<Material> GetSkyboxMaterial() const { return m_SkyboxMaterial; }
    void SetSkyboxMaterial(PPtr<Material> material) { m_SkyboxMaterial = material; }
    float GetHaloStrength() const { return m_HaloStrength; }
    void SetHaloStrength(float strength) { m_HaloStrength = strength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    void SetFlareStrength(float strength) { m_FlareStrength = strength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    void SetFlareFadeSpeed(float speed) { m_FlareFadeSpeed = speed; }
    PPtr<Texture2D> GetHaloTexture() const { return m_HaloTexture; }
    void SetHaloTexture(PPtr<Texture2D> texture) { m_HaloTexture = texture; }
    PPtr<Texture2D> GetSpotCookie() const { return m_SpotCookie; }
    void SetSpotCookie(PPtr<Texture2D> cookie) { m_SpotCookie = cookie; }

    // Tests: forgets the built-in spot cookie found so far and sets the global fog mode back to off.
    static void ResetForTests();

private:
    bool m_Fog;
    ColorRGBAf m_FogColor;
    int m_FogMode;
    float m_FogDensity;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    ColorRGBAf m_AmbientLight;
    PPtr<Material> m_SkyboxMaterial;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
        transfer.Transfer(m_HaloTexture, "m_HaloTexture");
        transfer.Transfer(m_SpotCookie, "m_SpotCookie");
        Super::Transfer(transfer);
        return;
    }
    transfer.Transfer(m_Fog, "m_Fog", 0x800);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", 0x800);
    transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
    transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", 0x800);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    Super::Transfer(transfer);
}

// The current scene's render settings, or null.
RenderSettings* GetRenderSettingsPtr();

void RegisterClass_RenderSettings();
