// SparseTexture: the stored description and the deletion of a device texture made for its id.
#include "Runtime/Graphics/SparseTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(SparseTexture)
IMPLEMENT_OBJECT_SERIALIZE(SparseTexture)

SparseTexture::~SparseTexture()
{
    DeleteGfxTexture();
}

bool SparseTexture::MainThreadCleanup()
{
    DeleteGfxTexture();
    return Super::MainThreadCleanup();
}

void SparseTexture::DeleteGfxTexture()
{
    if (!m_IsCreated)
        return;
    if (GfxDevice* device = GetReachableDevice())
        device->DeleteTexture(GetTextureID());
    m_IsCreated = false;
}

template <class TransferFunction> void SparseTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    unsigned format = unsigned(m_Format);
    int colorSpace = int(m_ColorSpace);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MipCount, "m_MipCount");
    transfer.Transfer(format, "m_Format");
    transfer.Transfer(colorSpace, "m_ColorSpace");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    if (!transfer.IsReading())
        return;
    m_Format = TextureFormat(format);
    // A colour space the engine does not know reads as linear rather than as an out-of-range value.
    m_ColorSpace = colorSpace >= kTexColorSpaceLinear && colorSpace <= kTexColorSpaceSRGBXenon
                       ? TextureColorSpace(colorSpace)
                       : kTexColorSpaceLinear;
}
