#pragma once
// A two-dimensional texture showing one output of a procedural material. Until the material is
// generated it shows the baked pixels stored with it or a one-pixel placeholder; the procedural
// system then uploads generated pixels on the main thread. It cannot be read on the processor.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

class ProceduralMaterial;
struct SubstanceTexture_;

// Formats a procedural output is generated in.
enum SubstanceOutputFormat
{
    kSubstanceOutputCompressed = 0,        // PVRTC_RGBA4
    kSubstanceOutputRAW = 1,               // RGBA32
    kSubstanceOutputCompressedNoAlpha = 2, // PVRTC_RGB4
    kSubstanceOutputRAWNoAlpha = 3,        // RGBA32
};
// The texture format generated for a stored output format (0 for values above 3).
int GetSubstanceTextureFormat(int format);

class ProceduralTexture : public Texture
{
    REGISTER_DERIVED_CLASS(ProceduralTexture, Texture)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct TextureParameters
    {
        int width = 0;
        int height = 0;
        int mipLevels = 0;
        int textureFormat = 60;
        static const char* GetTypeString() { return "TextureParameters"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };
    enum UploadState
    {
        kUploadNothing = 0,
        kUploadPlaceholder = 1,
        kUploadBaked = 3,
        kUploadGenerated = 4,
    };
    enum
    {
        kFlagDeviceTexture = 0x2,
        kFlagCloneNeedsOwnerUpdate = 0x4,
    };
    static const int kNoFormat = 60;

    ProceduralTexture(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    bool ShouldIgnoreInGarbageDependencyTracking() override { return false; }
    int GetDimension() const override { return 2; }
    bool ExtractImage(ImageReference*, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_DataWidth; }
    int GetDataHeight() const override { return m_DataHeight; }
    bool HasMipMap() const override { return m_MipCount != 1; }
    int CountMipmaps() const override { return m_MipCount; }
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    // Uploads a generated result (main thread); the buffer stays the caller's.
    void UploadSubstanceTexture(SubstanceTexture_& result);
    void UploadBakedTexture();
    void UploadWaitingTexture();
    void RemoveTexture();
    void Invalidate();
    ProceduralTexture* Clone(ProceduralMaterial* owner);
    void AwakeClone();
    void FixNormalUsageAndFormatAtRuntime();

    // Identifiers: lower half runtime, upper half package.
    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID; }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    unsigned GetSubstancePackageUID() const { return unsigned(m_SubstanceTextureUID >> 32); }
    unsigned GetSubstanceRuntimeUID() const { return unsigned(m_SubstanceTextureUID); }
    void SetSubstanceShuffledUID(unsigned uid)
    {
        m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | uid;
    }
    uint64_t GetAlphaSourceUID() const { return m_AlphaSourceUID; }
    void SetAlphaSourceUID(uint64_t uid) { m_AlphaSourceUID = uid; }
    unsigned GetAlphaSourcePackageUID() const { return unsigned(m_AlphaSourceUID >> 32); }
    unsigned GetAlphaSourceRuntimeUID() const { return unsigned(m_AlphaSourceUID); }
    void SetAlphaSourceRuntimeUID(unsigned uid) { m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | uid; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    bool GetAlphaSourceIsGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grey) { m_AlphaSourceIsGrayscale = grey; }
    int GetMipmaps() const { return m_Mipmaps; }
    void SetMipmaps(int mips) { m_Mipmaps = mips; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format) { m_Format = format > 3 || format < 0 ? 0 : format; }
    int GetRuntimeFormat() const { return m_RuntimeFormat; }
    unsigned GetLinkSourceUID() const { return m_LinkSourceUID; }
    void SetLinkSourceUID(unsigned uid) { m_LinkSourceUID = uid; }
    int GetUploadState() const { return m_UploadState; }
    int GetUploadedFormat() const { return m_UploadedFormat; }
    const std::vector<UInt8>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(const std::vector<UInt8>& data, const TextureParameters& parameters)
    {
        m_BakedData = data;
        m_BakedParameters = parameters;
    }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    PPtr<ProceduralMaterial> GetSubstanceMaterialPPtr() const { return m_SubstanceMaterial; }
    void SetSubstanceMaterialPPtr(PPtr<ProceduralMaterial> material) { m_SubstanceMaterial = material; }
    ProceduralMaterial* GetOwner() const { return m_Owner; }
    // Only when no owner is set.
    void SetOwner(ProceduralMaterial* owner)
    {
        if (m_Owner == nullptr)
            m_Owner = owner;
    }
    // The owner is being destroyed: the texture forgets it.
    void ForgetOwner(const ProceduralMaterial* owner)
    {
        if (m_Owner == owner)
            m_Owner = nullptr;
    }
    int GetProceduralTextureFlags() const { return m_ProceduralTextureFlags; }

private:
    void Upload(unsigned char* data, int size, int width, int height, int format, int mipCount, unsigned flags,
                int baseLevel, bool settingsWithMips, TextureColorSpace colorSpace);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    uint64_t m_SubstanceTextureUID = 0;
    int m_Type = 0;
    int m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int m_Mipmaps = 0;
    int m_Format = 0;
    std::vector<UInt8> m_BakedData;
    TextureParameters m_BakedParameters;

    ProceduralMaterial* m_Owner = nullptr;
    unsigned m_LinkSourceUID = 0;
    int m_RuntimeFormat = 0;
    int m_ProceduralTextureFlags = 0;
    int m_UploadState = kUploadNothing;
    // The worker reads the width (whether the texture was ever uploaded) while the main thread
    // uploads another result of the same texture.
    std::atomic<int> m_DataWidth{0};
    std::atomic<int> m_DataHeight{0};
    int m_MipCount = 0;
    int m_UploadedFormat = kNoFormat;
    int64_t m_CloneSourceTextureID = 0;
};

void RegisterClass_ProceduralTexture();
