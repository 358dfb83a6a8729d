#pragma once
// The texture through which an off-screen rendering target of another size is copied to the
// system buffer: a two-dimensional texture without mipmaps of a stored size that holds no image
// of its own. The copy code sets its size and points its device texture id at the native target
// texture; the screen manager makes it on first use (GetBlitTexture).
#include "Runtime/Graphics/Texture.h"

class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetDimension() const override { return kTexDim2D; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    // No image to give, to apply settings to, to upload or to unload.
    bool ExtractImage(ImageReference*, int = 0) const override { return false; }
    void ApplySettings() override {}
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice(bool) override {}

private:
    int m_Width = 0;
    int m_Height = 0;
};
