#pragma once
// The description of a two-dimensional texture whose device storage would be committed tile by
// tile. Here it is a loadable description only: nothing creates its device storage, and a device
// texture that exists for its id is deleted with it.
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureFormat.h"

class SparseTexture : public Texture
{
    REGISTER_DERIVED_CLASS(SparseTexture, Texture)
    DECLARE_OBJECT_SERIALIZE()

public:
    SparseTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~SparseTexture() override;
    bool MainThreadCleanup() override;

    bool HasMipMap() const override { return m_MipCount > 1; }
    int CountMipmaps() const override { return m_MipCount; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice(bool forceUnloadAll) override { DeleteGfxTexture(); }

    TextureFormat GetTextureFormat() const { return m_Format; }
    bool IsCreated() const { return m_IsCreated; }

private:
    void DeleteGfxTexture();

    int m_Width = 0;
    int m_Height = 0;
    int m_MipCount = 1;
    TextureFormat m_Format = kTexFormatARGB32;
    bool m_IsCreated = false;
};

void RegisterClass_SparseTexture();
