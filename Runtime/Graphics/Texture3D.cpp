// Texture3D: storage of the volume and its mip chain, upload and the stored form.
#include "Runtime/Graphics/Texture3D.h"

#include <algorithm> // std::max
#include <cstring>   // memset
#include <limits>
#include <string>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h" // has3DTexture (read through Texture::GetCaps)
#include "Runtime/Graphics/Image.h"         // CreateMipMap, ImageReference
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

// Keeps a volume's pixels in one CPU buffer, level 0 first with any mip levels behind it, and
// mirrors that buffer to a device texture when the device can hold volumes. InitTexture and a
// reading Transfer both replace the buffer and drop the device texture, so the next upload creates
// it afresh. After pixels change in memory, UpdateImageData rebuilds the lower levels if asked and
// sends the whole chain. Uploading does not free the buffer, so the device texture can be deleted
// and later restored from it. The uploaded flag ties these paths together: it decides whether
// there is anything to delete and whether an upload must create the texture.
IMPLEMENT_CLASS(Texture3D)
IMPLEMENT_OBJECT_SERIALIZE(Texture3D)

namespace
{
constexpr int kMaxVolumeSide = 1024;
constexpr TextureFormat kLastVolumeFormat = kTexFormatAlphaLum16;
constexpr size_t kPixelDataAlignment = 32;
constexpr uint8_t kFreshPixelByte = 0xCD;
constexpr unsigned kUploadFresh = 1;
// Meta flag of the fields the inspector shows but does not edit.
constexpr TransferMetaFlags kNotEditableField = 1 << 4;

// Zero counts as a power of two: a side of 0 is one texel.
bool IsPowerOfTwoOrZero(int side)
{
    // The sign test comes first, so side - 1 cannot overflow. A power of two shares no bit with
    // the number below it: 8 & 7 is 0, while 6 & 5 is 4 and is refused.
    return side >= 0 && (side & (side - 1)) == 0;
}

// Accepts the unbroken id range 1 to 9. Other uncompressed formats, such as 13, 14 and 17, lie
// outside it and are refused too.
bool IsVolumeFormat(TextureFormat format)
{
    return format >= kTexFormatAlpha8 && format <= kLastVolumeFormat;
}

// Reserves one spare texel past the counted data. The spare is not part of m_DataSize, is not
// filled by InitTexture and is neither uploaded nor stored.
uint8_t* AllocateVolume(uint32_t size, TextureFormat format)
{
    return static_cast<uint8_t*>(
        KESTO_MALLOC_ALIGNED(kMemTexture, size_t(size) + GetBytesFromTextureFormat(format), kPixelDataAlignment));
}

void ReportError(const std::string& message, int instanceID)
{
    DebugStringToFile(message, 0, "", __LINE__, kError, instanceID);
}
} // namespace

Texture3D::Texture3D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_TexDim = kTexDim3D;
}

Texture3D::~Texture3D()
{
    // FreeData leaves the byte count alone, so whoever calls it must set m_DataSize to match.
    FreeData();
    m_DataSize = 0;
    DeleteGfxTexture();
}

bool Texture3D::MainThreadCleanup()
{
    // Clears the uploaded flag, so the destructor's own call to DeleteGfxTexture then has nothing
    // left to delete.
    DeleteGfxTexture();
    return Super::MainThreadCleanup();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

void Texture3D::FreeData()
{
    if (m_Data != nullptr)
        KESTO_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
}

void Texture3D::DeleteGfxTexture()
{
    GfxDevice* device = GetReachableDevice();
    if (device != nullptr && m_TextureUploaded)
        device->DeleteTexture(GetTextureID());
    // Cleared even when no device was reachable, so the next upload asks for a new texture rather
    // than an update of one that may be gone.
    m_TextureUploaded = false;
}

// The longest side sets the count: 16 × 4 × 2 has 5 levels, the shorter sides staying at 1 once
// they reach it.
int Texture3D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, m_Depth) : 1;
}

// Sums the levels in 64 bits, so that callers can compare the result with 32-bit limits before
// narrowing it. Each side halves per level but not below 1: 4 × 2 × 1 in ARGB32 with mip maps has
// 8 + 2 + 1 texels, which is 44 bytes.
uint64_t Texture3D::DataSizeFor(int width, int height, int depth, TextureFormat format, bool mipMap)
{
    const int levels = mipMap ? CalculateMipMapCount3D(width, height, depth) : 1;
    uint64_t size = 0;
    for (int level = 0; level < levels; ++level)
        size += uint64_t(GetBytesFromTextureFormat(format)) * uint64_t(std::max(1, width >> level)) *
                uint64_t(std::max(1, height >> level)) * uint64_t(std::max(1, depth >> level));
    return size;
}

bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipMap)
{
    // Negative sides already fail here, so they get this message and not the range one below.
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height) || !IsPowerOfTwoOrZero(depth))
    {
        ReportError("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format) || !IsValidTextureFormat(format))
    {
        ReportError("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width < 0 || height < 0 || depth < 0 || width > kMaxVolumeSide || height > kMaxVolumeSide ||
        depth > kMaxVolumeSide)
    {
        ReportError("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const uint64_t size = DataSizeFor(width, height, depth, format, mipMap);
    // The spare texel is counted in the limit as well. A 1024 × 1024 × 1024 volume at 4 bytes per
    // texel needs 2^32 bytes, one more than 32 bits can count, and is refused; at 2 bytes per
    // texel it fits.
    if (size + uint64_t(GetBytesFromTextureFormat(format)) > std::numeric_limits<uint32_t>::max())
        return false;
    // The new buffer is obtained before any member changes, so a failure up to this point leaves
    // the old pixels, sizes and device texture in place.
    uint8_t* data = AllocateVolume(uint32_t(size), format);
    if (data == nullptr)
        return false;
    std::memset(data, kFreshPixelByte, size_t(size));

    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = mipMap;
    // The old pixels go only now that the replacement exists. Pointers taken earlier from
    // GetImageDataPointer are invalid from here on.
    FreeData();
    DeleteGfxTexture();
    m_Data = data;
    m_DataSize = uint32_t(size);
    SetGLSize(width, height);
    SetTexelSize(1.0F / float(width), 1.0F / float(height));
    return true;
}

// Does nothing without a device, volume support or pixels, and leaves the uploaded flag as it was.
// A texture not yet on the device is created even when replaceAll is false.
void Texture3D::UploadTexture(bool replaceAll)
{
    const GraphicsCaps* caps = GetCaps();
    GfxDevice* device = GetReachableDevice();
    if (caps == nullptr || !caps->has3DTexture || device == nullptr || m_Data == nullptr)
        return;
    const unsigned flags = replaceAll || !m_TextureUploaded ? kUploadFresh : 0;
    // Sends all levels in one call, so the byte count and the level count must describe the same
    // chain; both follow from the sizes, the format and m_MipMap.
    device->UploadTexture3D(GetTextureID(), m_Data, int(m_DataSize), m_Width, m_Height, m_Depth, m_Format,
                            CountMipmaps(), flags);
    ApplySettings();
    m_TextureUploaded = true;
}

void Texture3D::UpdateImageData(bool rebuildMipMaps)
{
    // The rebuild must come before the upload, otherwise the device would receive lower levels
    // made from older pixels.
    if (rebuildMipMaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ReportError("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    // Writes into the space behind level 0, which exists because the buffer was sized with
    // m_MipMap set. Anything written by hand to the lower levels is lost.
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, m_Format);
}

bool Texture3D::ExtractImage(ImageReference* destination, int) const
{
    if (m_Data == nullptr)
        return false;
    // Wraps the start of the buffer without copying it. The image index is ignored, and no device
    // is needed.
    const ImageReference slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, m_Format), m_Format, m_Data);
    destination->BlitImage(slice, ImageReference::kBlitBilinearScale);
    return true;
}

void Texture3D::UnloadFromGfxDevice(bool)
{
    // The pixels stay in memory, which is what lets UploadToGfxDevice create the texture again.
    DeleteGfxTexture();
}

void Texture3D::UploadToGfxDevice()
{
    UploadTexture(true);
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Either condition may lead to the upload, but UploadTexture itself returns when there are no
    // pixels.
    if ((mode & ~kInstantiateOrCreateFromCodeAwakeFromLoad) != 0 || m_Data != nullptr)
        UploadTexture(false);
}

template <class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    unsigned format = unsigned(m_Format);
    transfer.Transfer(m_Width, "m_Width", kNotEditableField);
    transfer.Transfer(m_Height, "m_Height", kNotEditableField);
    transfer.Transfer(m_Depth, "m_Depth", kNotEditableField);
    transfer.Transfer(format, "m_Format", kNotEditableField);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableField);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", kNotEditableField);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");

    // A texture without pixels stores a count of 0, whatever m_DataSize says. When reading, this
    // value is replaced by the stored count.
    unsigned byteCount = m_Data != nullptr ? m_DataSize : 0;
    transfer.TransferTypeless(&byteCount, "image data", kHideInEditorMask);
    if (!transfer.IsReading())
    {
        transfer.TransferTypelessData(byteCount, m_Data);
        return;
    }

    m_Format = TextureFormat(format);
    FreeData();
    DeleteGfxTexture();
    // Stored files are outside input: sizes or a format InitTexture would refuse, or a byte count
    // that is not what the sizes give (a count past the stream's end reads as 0), load without
    // pixels instead of sizing an allocation.
    const bool sizesValid = IsPowerOfTwoOrZero(m_Width) && IsPowerOfTwoOrZero(m_Height) &&
                            IsPowerOfTwoOrZero(m_Depth) && m_Width <= kMaxVolumeSide && m_Height <= kMaxVolumeSide &&
                            m_Depth <= kMaxVolumeSide && IsVolumeFormat(m_Format);
    // The sizes are tested first, so the byte count is worked out only for sides and formats
    // within range. The comparison is made in 64 bits: a volume needing 2^32 bytes cannot match a
    // 32-bit count, whereas a narrowed size would have matched 0.
    if (!sizesValid || byteCount != DataSizeFor(m_Width, m_Height, m_Depth, m_Format, m_MipMap))
    {
        ReportError("Texture3D '" + std::string(GetName()) + "' has invalid image data", GetInstanceID());
        transfer.TransferTypelessData(byteCount, nullptr);
        m_Width = m_Height = m_Depth = 0;
        m_DataSize = 0;
        // Puts a usable id back, so later size calculations do not run on an unknown format.
        if (!IsVolumeFormat(m_Format))
            m_Format = kTexFormatARGB32;
        SetGLSize(0, 0);
        return;
    }
    // The verified count replaces the m_DataSize read from the stream, so the field agrees with
    // the buffer allocated next.
    m_DataSize = byteCount;
    m_Data = AllocateVolume(byteCount, m_Format);
    SetGLSize(m_Width, m_Height);
    SetTexelSize(1.0F / float(m_Width), 1.0F / float(m_Height));
    transfer.TransferTypelessData(byteCount, m_Data);
}
