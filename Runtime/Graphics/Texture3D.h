#pragma once
// A volume texture: width × height × depth texels of one uncompressed format (1-9) with an
// optional three-dimensional mip chain, always kept in memory; it uploads only to devices with
// volume textures. Levels follow one another, each slice after slice, each slice row after row.
#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureFormat.h"

class Texture3D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture)
    DECLARE_OBJECT_SERIALIZE()

public:
    Texture3D(MemLabelId label, ObjectCreationMode mode);
    // Frees the pixels and deletes the device texture.
    ~Texture3D() override;
    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // Power-of-two sides up to 1024 (0 counts as one) in an uncompressed format; the data (every
    // mip level when mipMap) is filled with 0xCD. False, with an error, leaves the texture as it
    // was.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipMap);
    void UploadTexture(bool replaceAll);
    void UpdateImageData(bool rebuildMipMaps);
    void RebuildMipMap();

    int GetDimension() const override { return kTexDim3D; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    // The first slice of level 0, scaled into the destination.
    bool ExtractImage(ImageReference* destination, int imageIndex = 0) const override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;
    int GetRuntimeMemorySize() const override { return int(m_DataSize); }

    int GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return m_Format; }
    uint8_t* GetImageDataPointer() { return m_Data; }
    const uint8_t* GetImageDataPointer() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_TextureUploaded; }

private:
    void FreeData();
    void DeleteGfxTexture();
    // Sizes and format InitTexture would take, and the bytes of their data; 0 when refused.
    static uint64_t DataSizeFor(int width, int height, int depth, TextureFormat format, bool mipMap);

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    TextureFormat m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_TextureUploaded = false;
};

void RegisterClass_Texture3D();
