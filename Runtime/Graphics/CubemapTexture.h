#pragma once
// A cube texture: a Texture2D whose six images are the faces +X, -X, +Y, -Y, +Z, -Z, sampled by
// direction. Storage, loading, readability and pixel access are those of Texture2D; faces are
// square powers of two, always uploaded whole in one cube upload (no scaled or padded copies, no
// master texture limit) and sampled clamped. The source textures the faces were made from are
// kept for the stored form only.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/Graphics/Texture2D.h"

class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    Cubemap(MemLabelId label, ObjectCreationMode mode);

    int GetDimension() const override { return kTexDimCUBE; }
    // Square power-of-two faces only; the image count is always 6.
    bool InitTexture(int width, int height, TextureFormat format, unsigned flags = 0, int imageCount = 6,
                     intptr_t nativeTexture = 0) override;
    void UploadTexture(bool replaceAll) override;
    void RebuildMipMap() override;

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

void RegisterClass_Cubemap();
