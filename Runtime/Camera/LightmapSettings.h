#pragma once
// The scene's lightmaps, a per-scene manager: the baked lightmap textures that renderers name by
// index, the mode they were baked for (single, dual or directional), the scene's light probes, and
// a table of the lightmaps' device texture ids for fast binding (rebuilt from the list).
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID
#include "Runtime/Graphics/Texture2D.h"       // the stored lightmap references

// One lightmap of a scene: the lightmap texture and, in the two-map modes, the indirect one. The
// third texture is not stored and stays none.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

enum LightmapsMode
{
    kSingleLightmapsMode = 0,
    kDualLightmapsMode = 1,
    kDirectionalLightmapsMode = 2,
    // Known to the additive-load message only; lighting treats modes 0 to 2.
    kRNMMode = 3,
};

// "Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"; "" for another value.
const char* GetLightmapsModeName(int mode);

class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Renderer indices 254 and 255 are reserved, so a scene holds at most 254 lightmaps.
    static constexpr int kMaxLightmaps = 254;

    // The device texture ids of one lightmap entry (0 for a missing texture).
    struct TextureIDs
    {
        TextureID lightmap;
        TextureID indirect;
        TextureID third;
    };

    LightmapSettings(MemLabelId label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    // Replaces the list and rebuilds the table.
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Appends up to the limit (the loading of an additive level); what does not fit is reported
    // and left out.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    bool GetUseDualLightmapsInForward() const
    {
        return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward;
    }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    LightProbes* GetLightProbes() const;
    void SetLightProbes(PPtr<LightProbes> probes) { m_LightProbes = probes; }

    // Rebuilds the texture-id table from the list.
    void Rebuild();
    const TextureIDs* GetLightmapTextures() const { return m_Textures.data(); }
    int GetLightmapTextureCount() const { return static_cast<int>(m_Textures.size()); }

private:
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode;
    int m_BakedColorSpace;
    bool m_UseDualLightmapsInForward;
    std::vector<TextureIDs> m_Textures;
};

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_LightProbes, "m_LightProbes");
        for (LightmapData& data : m_Lightmaps)
            data.Transfer(transfer);
        return;
    }
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

// The current scene's lightmap settings, null when the scene has none.
LightmapSettings* GetLightmapSettingsPtr();

void RegisterClass_LightmapSettings();
