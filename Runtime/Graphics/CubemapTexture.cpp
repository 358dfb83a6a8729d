// Cubemap: square power-of-two faces, the one cube upload and the stored source textures.
#include "Runtime/Graphics/CubemapTexture.h"

#include <algorithm> // std::min
#include <cstring>   // memcpy
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h" // CreateMipMap
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(Cubemap)
IMPLEMENT_OBJECT_SERIALIZE(Cubemap)

namespace
{
constexpr int kFaceCount = 6;
constexpr unsigned kUploadFresh = 1;

// A power of two has one set bit, so clearing the lowest one leaves zero: 64 & 63 is 0, while 48 &
// 47 is 32. Zero would pass the bit test as well, hence the check for side > 0.
bool IsPowerOfTwoSide(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}
} // namespace

// The source list starts with one empty entry per face, so it has six slots before anything is
// loaded or assigned.
Cubemap::Cubemap(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_SourceTextures(kFaceCount)
{
    m_TexDim = kTexDimCUBE;
}

// The unnamed image count is ignored and six is passed on instead. Both size checks run before the
// base call, so a refused size leaves the present storage as it was: 48 × 48 fails the first
// check, 64 × 32 the second.
bool Cubemap::InitTexture(int width, int height, TextureFormat format, unsigned flags, int, intptr_t nativeTexture)
{
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height))
    {
        DebugStringToFile("Texture has non-power of two size", 0, "", __LINE__, kError, GetInstanceID());
        return false;
    }
    if (width != height)
    {
        DebugStringToFile("Cubemap faces must be square", 0, "", __LINE__, kError, GetInstanceID());
        return false;
    }
    if (!Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeTexture))
        return false;
    // Set after the base call, so the cube dimension holds whatever Texture2D::InitTexture stored
    // there.
    m_TexDim = kTexDimCUBE;
    return true;
}

void Cubemap::UploadTexture(bool replaceAll)
{
    TouchPixels();
    if (m_Data == nullptr)
    {
        DebugStringToFile("No Texture memory available to upload", 0, "", __LINE__, kError, GetInstanceID());
        return;
    }
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr)
        return;
    const int size = GetGLWidth();
    unsigned char* faces = m_Data;
    int faceSize = m_CompleteImageSize;
    // Declared outside the branch because faces may point into it until the device call below has
    // returned.
    std::vector<unsigned char> staged;
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount)
    {
        DebugStringToFile("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", 0, "", __LINE__, kError,
                          GetInstanceID());
        // The device reads six square faces of the device size: a stored cubemap with fewer or
        // differently sized images goes up from a copy of that shape (missing bytes zero) instead
        // of reading past its own pixels.
        faceSize = int(m_MipMap ? CalculateImageMipMapSize(size, size, m_TextureFormat)
                                : CalculateImageSize(size, size, m_TextureFormat));
        // With four stored images, for example, faces 4 and 5 stay zero.
        staged.assign(size_t(faceSize) * kFaceCount, 0);
        const int copied = std::min(faceSize, m_CompleteImageSize);
        for (int face = 0; face < std::min(m_ImageCount, kFaceCount); ++face)
            std::memcpy(staged.data() + size_t(face) * faceSize, m_Data + size_t(face) * m_CompleteImageSize,
                        size_t(std::max(copied, 0)));
        faces = staged.data();
    }
    // The fresh flag is set on the first upload even if the caller did not ask for a full
    // replacement.
    const unsigned flags = replaceAll || !m_TextureUploaded ? kUploadFresh : 0;
    // Every mip level goes up: the master texture limit does not apply to cubemaps.
    device->UploadTextureCube(GetTextureID(), faces, kFaceCount * faceSize, faceSize, size, m_TextureFormat,
                              CountMipmaps(), flags, GetActiveTextureColorSpace());
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = true;
    // Must follow the device call, since faces normally points straight into m_Data. The size is
    // cleared together with the pixels it describes.
    if (!m_IsReadable)
    {
        FreePixelData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    TouchPixels();
    if (m_Data == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        DebugStringToFile("Rebuilding mipmaps of compressed textures is not supported", 0, "", __LINE__, kError,
                          GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount)
    {
        DebugStringToFile("Cubemap must have 6 faces", 0, "", __LINE__, kError, GetInstanceID());
        return;
    }
    // m_CompleteImageSize is the stride from one face to the next, so each face gets its own
    // chain. The size_t cast keeps the offset from overflowing int. Only client pixels change
    // here; nothing is uploaded.
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMap(m_Data + size_t(face) * m_CompleteImageSize, m_Width, m_Width, 1, m_TextureFormat);
}

// The order of these calls is the order of the stored fields: base fields first, then the source
// list, then the alignment.
template <class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
