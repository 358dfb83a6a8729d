// Texture2D: storage, serialization, upload with scaled and padded copies, pixel access and the
// pending list of textures read on the loading thread.
#include "Runtime/Graphics/Texture2D.h"

#include <algorithm> // std::max, std::min
#include <atomic>
#include <chrono>
#include <cstring> // memset
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Camera/RenderManager.h" // the window rectangle
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h" // CreateTextureIDFromCounter
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/PixelChanges.h"
#include "Runtime/Graphics/PlaceholderClasses.h" // RenderTexture::GetActive
#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Serialize/PersistentManager.h" // ReloadFromDisk
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

// Keeps a texture's pixels in one processor buffer, image after image with the mip levels inside,
// and builds from it what the graphics device receives. Pixels arrive through InitTexture or a
// reading Transfer, are changed through level views, and reach the device in UploadTexture. When
// the device cannot take the stored size, a scaled copy goes to the main texture ID and a padded
// copy to a second one. Textures loaded on another thread wait in a mutex-guarded list until
// IntegrateLoadedImmediately uploads them. Code that writes pixels must call TouchPixels, so that
// the revision shows the change.
IMPLEMENT_CLASS(Texture2D)
IMPLEMENT_OBJECT_SERIALIZE(Texture2D)

namespace
{
constexpr int kMaxTextureSide = 10000;
constexpr size_t kPixelDataAlignment = 32;
// InitTexture fills a new buffer with this byte, so pixels nobody has written yet hold the same
// value on each run.
constexpr uint8_t kFreshPixelByte = 0xCD;
// Pending uploads up to this many bytes let the loading thread go on adding while they upload.
constexpr uint64_t kPendingUploadReleaseLimit = 524288;
// Meta flag of the fields the inspector shows but does not edit.
constexpr TransferMetaFlags kNotEditableField = 1 << 4;
// Device upload flags.
constexpr unsigned kUploadFresh = 1;
constexpr unsigned kUploadCallerFlag = 2;

// Guards gPending, which the loading thread appends to while other threads drain it or remove
// textures from it. The mutex is not recursive, so code that holds it must not call another
// function that locks it.
std::mutex gPendingMutex;
std::vector<Texture2D*> gPending;

// Allocation and release both ask here for the label, so a buffer is freed under the label it was
// allocated with. That holds as long as the texture's own memory label stays the same while m_Data
// exists.
MemLabelId PixelLabel(const Texture2D& texture)
{
    return texture.GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

bool IsPowerOfTwoSide(int side)
{
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    // Zero would pass that test too, hence the separate check for a positive side.
    return side > 0 && (side & (side - 1)) == 0;
}

int NextPowerOfTwo(int side)
{
    int power = 1;
    // Rounds up, so 100 gives 128 and 128 stays 128; zero and negative sides give 1. The bound at
    // 1 << 30 stops the shift before it overflows an int.
    while (power < side && power < (1 << 30))
        power <<= 1;
    return power;
}

// Rounds down: 128 gives 7 and 100 gives 6. Values below 2 give 0.
int Log2(int value)
{
    int log = 0;
    while ((1 << (log + 1)) <= value && log < 30)
        ++log;
    return log;
}

void ReportError(const std::string& message, int instanceID = 0)
{
    DebugStringToFile(message, 0, "", __LINE__, kError, instanceID);
}

// The pixel buffer of one image set: imageCount images of `imageSize` bytes and a spare pixel.
uint8_t* AllocatePixels(MemLabelId label, uint64_t total, TextureFormat format)
{
    // The caller must have checked that total fits, as nothing is tested here. The buffer comes
    // back unfilled and belongs to the caller, who frees it with KESTO_FREE under the same label.
    return static_cast<uint8_t*>(
        KESTO_MALLOC_ALIGNED(label, size_t(total) + GetMaxBytesPerPixel(format), kPixelDataAlignment));
}
} // namespace

bool IsNPOTTextureAllowed(bool hasMipMap)
{
    // Support level 1 covers textures without mip levels, and level 2 is needed once there are mip
    // levels.
    const int support = Texture::GetNPOTSupport();
    return hasMipMap ? support == 2 : support >= 1;
}

int GetNextAllowedTextureSize(int size, bool hasMipMap, TextureFormat format)
{
    const int multiple = GetTextureSizeAllowedMultiple(format);
    // Rounds up to the format's multiple first: with a multiple of 4, size 10 becomes 12. Where
    // other sizes are not allowed, 12 then becomes 16.
    size = (size + multiple - 1) / multiple * multiple;
    return IsNPOTTextureAllowed(hasMipMap) ? size : NextPowerOfTwo(size);
}

// Picks the stored level to start from when filling a smaller image, so that a large reduction
// does not begin at level 0. Sides are compared by their rounded-up powers of two: 1000 to 100
// gives 10 - 7, so level 3, which is 125 wide. The axis with the larger reduction decides, and
// enlarging gives 0. The result can exceed the stored levels, so callers clamp it.
int SourceMipLevelForBlit(int width, int height, int destinationWidth, int destinationHeight)
{
    const int across = Log2(NextPowerOfTwo(width)) - Log2(NextPowerOfTwo(destinationWidth));
    const int down = Log2(NextPowerOfTwo(height)) - Log2(NextPowerOfTwo(destinationHeight));
    return std::max({across, down, 0});
}

Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_UnscaledTexID(CreateTextureIDFromCounter())
{
    TouchPixels();
}

namespace
{
// Textures are read from files on the loading thread too.
std::atomic<uint64_t> s_PixelChanges{0};
} // namespace

// Grows with each TouchPixels on whichever texture, so an unchanged count means that no texture
// has recorded a change since the last look.
uint64_t GetPixelChangeCount()
{
    return s_PixelChanges.load(std::memory_order_relaxed);
}

void Texture2D::TouchPixels()
{
    // fetch_add returns the old count, so adding 1 makes the revision equal to the new count. No
    // two touches get the same number, even from different threads. Relaxed order is enough
    // because the number publishes no other data.
    m_PixelRevision = s_PixelChanges.fetch_add(1, std::memory_order_relaxed) + 1;
}

Texture2D::~Texture2D()
{
    // Leaving the list comes first, so that IntegrateLoadedImmediately cannot pick up a pointer to
    // a texture that is being destroyed.
    RemoveFromPendingList();
    FreePixelData();
    DeleteGfxTexture();
}

bool Texture2D::MainThreadCleanup()
{
    // The device textures go before the second ID is given back, since DeleteGfxTexture still uses
    // that ID. It also clears the uploaded flags, so the call in the destructor finds nothing left
    // to delete.
    DeleteGfxTexture();
    if (GfxDevice* device = GetReachableDevice())
        device->FreeTextureID(m_UnscaledTexID);
    return Super::MainThreadCleanup();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

void Texture2D::FreePixelData()
{
    // Losing the pixels counts as a change, and the revision moves even when there was no buffer.
    // Clearing m_Data afterwards makes a repeated call harmless.
    TouchPixels();
    if (m_Data != nullptr)
        KESTO_FREE(PixelLabel(*this), m_Data);
    m_Data = nullptr;
}

void Texture2D::DeleteGfxTexture()
{
    GfxDevice* device = GetReachableDevice();
    if (device != nullptr && m_TextureUploaded)
        device->DeleteTexture(GetTextureID());
    if (device != nullptr && m_UnscaledTextureUploaded)
        device->DeleteTexture(m_UnscaledTexID);
    // The flags are cleared even without a device, so the next upload is treated as a fresh one.
    m_TextureUploaded = false;
    m_UnscaledTextureUploaded = false;
}

void Texture2D::UpdatePOTStatus()
{
    // A side of 0 does not count as a power of two, so an empty texture is marked as not being
    // one.
    m_PowerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    // Restricted non-power-of-two support samples such textures only clamped.
    if (!m_PowerOfTwo && !m_MipMap && GetNPOTSupport() == 1)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

// Records the size the texture will have on the device, which may be larger than the stored one.
// With no support for other sizes and a format multiple of 1, 100 x 50 becomes 128 x 64 and the
// texel size 1/128 by 1/64. CountMipmaps and UploadTexture rely on this size, so it must follow a
// change of width, height, format or mip setting.
void Texture2D::UpdateDeviceSize()
{
    const int width = GetNextAllowedTextureSize(m_Width, m_MipMap, m_TextureFormat);
    const int height = GetNextAllowedTextureSize(m_Height, m_MipMap, m_TextureFormat);
    SetGLSize(width, height);
    SetTexelSize(1.0F / float(width), 1.0F / float(height));
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, unsigned flags, int imageCount,
                            intptr_t nativeTexture)
{
    // The cast to unsigned turns negative sides into huge numbers, so one comparison rejects both
    // ends of the range. All checks come before the first change, so a failed call leaves the old
    // texture as it was.
    if (unsigned(width) > unsigned(kMaxTextureSide) || unsigned(height) > unsigned(kMaxTextureSide))
    {
        ReportError("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ReportError("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const uint64_t imageSize = (flags & kMipmapMask) != 0 ? CalculateImageMipMapSize(width, height, format)
                                                          : CalculateImageSize(width, height, format);
    // Sizes are computed in 64 bits so that the limits below see the true product. The total must
    // also fit an int: 10000 x 10000 pixels of 4 bytes are 400,000,000 bytes, so five such images
    // pass with 2,000,000,000 and six are refused.
    const uint64_t total = uint64_t(std::max(imageCount, 0)) * imageSize;
    constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    if (imageSize > kLimit || total > kLimit || total + GetMaxBytesPerPixel(format) > kLimit ||
        total > uint64_t(std::numeric_limits<int>::max()))
        return false;

    uint8_t* data = nullptr;
    // For a native texture data stays null, so the texture ends up without processor pixels. Its
    // main ID is pointed at the wrapped device texture instead.
    if (nativeTexture != 0)
    {
        if (GfxDevice* device = GetReachableDevice())
        {
            const TextureID wrapped = device->CreateExternalTextureFromNative(nativeTexture, int(format));
            device->UpdateExternalTextureFromNative(GetTextureID(), intptr_t(wrapped.m_ID));
        }
    }
    else
    {
        data = AllocatePixels(PixelLabel(*this), total, format);
        std::memset(data, kFreshPixelByte, size_t(total) + GetMaxBytesPerPixel(format));
    }

    // The old pixels are processor memory and always go; the device texture stays when the caller
    // (off the main thread) asks to keep it.
    FreePixelData();
    if ((flags & kNoPixelDataYet) == 0)
        DeleteGfxTexture();
    m_TexDim = kTexDim2D;
    m_Data = data;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = int(imageSize);
    m_MipMap = (flags & kMipmapMask) != 0;
    // The flags are kept because UploadRepresentation later tests them against kUploadFlagMask.
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    // These two come last because they derive their results from the width, height, format and mip
    // setting stored above.
    UpdatePOTStatus();
    UpdateDeviceSize();
    return true;
}

bool Texture2D::ResizeWithFormat(int width, int height, TextureFormat format, unsigned flags)
{
    if (!m_IsReadable)
    {
        ReportError("Texture is not readable.", GetInstanceID());
        return false;
    }
    // Compressed targets are refused here, while InitTexture itself accepts them. The resize does
    // not carry the old pixels over; the new buffer holds the fresh fill byte.
    if (IsCompressedTextureFormat(format))
    {
        ReportError("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, flags, 1, 0);
}

// Counts the levels of the device texture, from the device size. CountDataMipmaps counts those in
// m_Data, and the two can differ when the device size was rounded up, so code that reads m_Data
// must clamp to the latter.
int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount3D(GetGLWidth(), GetGLHeight(), 1) : 1;
}

int Texture2D::CountDataMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1;
}

// Falls back to the main texture when no second one was uploaded, which is the case when the
// stored size already suits the device.
TextureID Texture2D::GetUnscaledTextureID() const
{
    return m_UnscaledTextureUploaded ? m_UnscaledTexID : GetTextureID();
}

void Texture2D::ApplySettings()
{
    ApplySettingsTo(GetTextureID(), m_MipMap);
    if (m_UnscaledTextureUploaded)
        ApplySettingsTo(m_UnscaledTexID, m_MipMap);
    NotifyMipBiasChanged();
}

// Images lie m_CompleteImageSize bytes apart and the mip levels follow one another inside an
// image. Neither the indices nor m_Data are checked here, so callers must do that first.
const uint8_t* Texture2D::LevelData(int image, int level) const
{
    return m_Data + size_t(image) * m_CompleteImageSize +
           size_t(CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, level));
}

// -- Upload -----------------------------------------------------------------------------------

bool Texture2D::InitTextureRepresentations(TextureRepresentation& scaled, TextureRepresentation& padded)
{
    TextureRepresentation own;
    own.data = m_Data;
    own.width = m_Width;
    own.height = m_Height;
    own.format = m_TextureFormat;
    own.imageSize = m_CompleteImageSize;
    scaled = padded = own;
    if (m_TexDim == kTexDim1D)
        m_TexDim = kTexDim2D;

    // Both conditions matter: a size can be allowed as a non power of two and still break the
    // format's multiple, such as 10 with a multiple of 4.
    const int multiple = GetTextureSizeAllowedMultiple(m_TextureFormat);
    if (m_Width % multiple == 0 && m_Height % multiple == 0 && (m_PowerOfTwo || IsNPOTAllowed()))
    {
        SetTexelSize(1.0F / float(m_Width), 1.0F / float(m_Height));
        return false;
    }

    const int width = GetNextAllowedTextureSize(m_Width, m_MipMap, m_TextureFormat);
    const int height = GetNextAllowedTextureSize(m_Height, m_MipMap, m_TextureFormat);
    auto makeBuffer = [&](TextureRepresentation& r, TextureFormat format) {
        r.width = width;
        r.height = height;
        r.format = format;
        r.imageSize =
            int(m_MipMap ? CalculateImageMipMapSize(width, height, format) : CalculateImageSize(width, height, format));
        const uint64_t total = uint64_t(r.imageSize) * uint64_t(m_ImageCount);
        r.data = AllocatePixels(PixelLabel(*this), total, format);
        // Levels the decoder cannot produce stay zero.
        std::memset(r.data, 0, size_t(total));
    };
    const bool paddedOnly = m_UsageMode == kUsagePaddedUpload;
    // Scaling needs single pixels, so a compressed texture gets an RGBA32 scaled copy. The padded
    // copy keeps the stored format because its compressed data can be copied without decoding.
    if (!paddedOnly)
        makeBuffer(scaled, IsCompressedTextureFormat(m_TextureFormat) ? kTexFormatRGBA32 : m_TextureFormat);
    makeBuffer(padded, m_TextureFormat);

    const int levels = CountMipmaps();
    for (int image = 0; image < m_ImageCount; ++image)
        for (int level = 0; level < levels; ++level)
        {
            if (!paddedOnly)
                ExtractMipLevel(scaled, image, level, false, true);
            ExtractMipLevel(padded, image, level, true, false);
        }
    if (paddedOnly)
    {
        // The padded copy is what goes up; the second side is the texture's own data again.
        scaled = padded;
        padded = own;
    }
    return true;
}

// Fills one level of one image in a representation. With allowCompressedCopy, compressed data is
// copied in its own format; otherwise ExtractImageInternal decodes where needed and then scales or
// pads.
void Texture2D::ExtractMipLevel(TextureRepresentation& representation, int image, int level, bool allowCompressedCopy,
                                bool scale)
{
    if (representation.width == 0 || representation.height == 0)
        return;
    uint8_t* destination =
        representation.data + size_t(image) * representation.imageSize +
        size_t(CalculateMipMapOffset(representation.width, representation.height, representation.format, level));
    const int width = std::max(1, representation.width >> level);
    const int height = std::max(1, representation.height >> level);
    if (allowCompressedCopy && IsCompressedTextureFormat(m_TextureFormat))
    {
        if (m_Data == nullptr)
        {
            ReportError("Texture data can not be accessed", GetInstanceID());
            return;
        }
        // The device chain can have more levels than the stored one, so the source level is held
        // to the last one that m_Data contains.
        const int source = std::min(SourceMipLevelForBlit(m_Width, m_Height, width, height), CountDataMipmaps() - 1);
        BlitCopyCompressedImage(m_TextureFormat, LevelData(image, source), std::max(1, m_Width >> source),
                                std::max(1, m_Height >> source), destination, width, height, true);
        return;
    }
    ImageReference view(width, height, GetRowBytesFromWidthAndFormat(width, representation.format),
                        representation.format, destination);
    ExtractImageInternal(&view, scale, image);
}

bool Texture2D::ExtractImage(ImageReference* destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
}

bool Texture2D::ExtractImageInternal(ImageReference* destination, bool scale, int image) const
{
    if (m_Data == nullptr)
    {
        ReportError("Texture is not accessible.", GetInstanceID());
        return false;
    }
    const int level =
        std::min(SourceMipLevelForBlit(m_Width, m_Height, destination->GetWidth(), destination->GetHeight()),
                 CountDataMipmaps() - 1);
    const int width = std::max(1, m_Width >> level), height = std::max(1, m_Height >> level);
    Image decoded;
    ImageReference source;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        // The decoder gets sides rounded up to a multiple of 4, so a level 50 wide is decoded 52
        // wide and the clip below hides the 2 extra columns.
        const int paddedWidth = (width + 3) / 4 * 4, paddedHeight = (height + 3) / 4 * 4;
        decoded.SetImage(paddedWidth, paddedHeight, kTexFormatRGBA32, true);
        if (!DecompressNativeTextureFormatWithMipLevel(m_TextureFormat, width, height, level, LevelData(image, level),
                                                       paddedWidth, paddedHeight, decoded.GetImageData()))
            return false;
        // The clipped view points into decoded, which is why decoded is declared outside this
        // block and lives until the blit is done.
        source = decoded.ClipImage(0, 0, width, height);
    }
    else
        source = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                                const_cast<uint8_t*>(LevelData(image, level)));
    if (scale)
        destination->BlitImage(source, ImageReference::kBlitBilinearScale);
    else
    {
        destination->BlitImage(source, ImageReference::kBlitCopy);
        // A copy covers just the source's area, for example 100 x 100 of a 128 x 128 destination,
        // so the rest is filled by the padding.
        PadImageBorder(*destination, source.GetWidth(), source.GetHeight());
    }
    return true;
}

void Texture2D::UploadRepresentation(GfxDevice& device, TextureID texture, const TextureRepresentation& representation,
                                     bool fresh)
{
    const int mipCount = CountMipmaps();
    // Caps the global limit so that at least one level remains: with 8 levels a limit of 10 drops
    // 7, and a texture without mip levels drops none.
    const int dropped = std::max(0, std::min(GetMasterTextureLimit(), mipCount - 1));
    unsigned flags = fresh ? kUploadFresh : 0;
    if ((m_InitFlags & kUploadFlagMask) != 0)
        flags |= kUploadCallerFlag;
    device.UploadTexture2D(texture, TextureDimension(GetDimension()), representation.data, representation.imageSize,
                           representation.width, representation.height, representation.format, mipCount, flags, dropped,
                           m_UsageMode, GetActiveTextureColorSpace());
    // Sampler settings are applied again after each upload, so both device textures carry them.
    ApplySettingsTo(texture, m_MipMap);
}

// Sends the current pixels to the device. With replaceAll the textures are uploaded as fresh even
// if they exist already. Without pixels it reports an error; with an empty size or no device it
// returns quietly and keeps the pixels.
void Texture2D::UploadTexture(bool replaceAll)
{
    // Whoever wrote the pixels through a pointer taken earlier uploads them to show them.
    TouchPixels();
    if (m_Data == nullptr)
    {
        ReportError("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr)
        return;

    TextureRepresentation scaled, padded;
    InitTextureRepresentations(scaled, padded);
    const bool paddedOnly = m_UsageMode == kUsagePaddedUpload;
    if (paddedOnly)
    {
        // With padded upload the main texture is the padded copy, so the device size and texel
        // size must follow that copy. There is no second texture in this mode.
        SetGLSize(scaled.width, scaled.height);
        SetTexelSize(1.0F / float(scaled.width), 1.0F / float(scaled.height));
    }
    UploadRepresentation(*device, GetTextureID(), scaled, replaceAll || !m_TextureUploaded);
    m_TextureUploaded = true;
    if ((m_Width != GetGLWidth() || m_Height != GetGLHeight()) && !paddedOnly)
    {
        UploadRepresentation(*device, m_UnscaledTexID, padded, replaceAll || !m_UnscaledTextureUploaded);
        m_UnscaledTextureUploaded = true;
    }
    // Buffers that point at m_Data belong to the texture and are skipped. This loop must run
    // before FreePixelData, which sets m_Data to null: the comparison would then no longer
    // recognise the texture's own buffer and would free it twice.
    for (TextureRepresentation* r : {&scaled, &padded})
        if (r->data != m_Data && r->data != nullptr)
            KESTO_FREE(PixelLabel(*this), r->data);
    // A texture that is not readable gives up its processor copy once the device has it. The image
    // size of 0 matches that, so a later write of the texture stores no pixel bytes.
    if (!m_IsReadable)
    {
        FreePixelData();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::UpdateImageData()
{
    // The levels are rebuilt first because the upload sends the whole chain and may free the
    // pixels afterwards.
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::UpdateImageDataDontTouchMipmap()
{
    UploadTexture(false);
}

void Texture2D::RebuildMipMap()
{
    TouchPixels();
    if (m_Data == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ReportError("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMap(m_Data + size_t(image) * m_CompleteImageSize, m_Width, m_Height, 1, m_TextureFormat);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // m_IsReadable must change before the upload, since UploadTexture decides by it whether to
    // free the pixels. Marking the texture unreloadable keeps UnloadFromGfxDevice from dropping it
    // unless forced, and keeps UploadToGfxDevice from replacing pixels set by code with those in
    // the file.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        UpdateImageData();
    else
        UpdateImageDataDontTouchMipmap();
}

void Texture2D::UnloadFromGfxDevice(bool forceUnloadAll)
{
    if (m_IsUnreloadable && !forceUnloadAll)
        return;
    DeleteGfxTexture();
}

void Texture2D::UploadToGfxDevice()
{
    if (m_IsUnreloadable)
        return;
    // A readable texture is expected to hold its pixels. If it has none, UploadTexture reports
    // that and the file is not read.
    if (m_Data != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // The pixels were freed after the upload: read the texture from its file again.
    const TextureSettings kept = m_TextureSettings;
    GetPersistentManager().ReloadFromDisk(this);
    m_TextureSettings = kept;
    ApplySettings();
}

// -- Pixel access -----------------------------------------------------------------------------

bool Texture2D::CheckHasPixelData() const
{
    if (m_Data != nullptr)
        return true;
    const std::string name = GetName();
    if (m_IsReadable)
        ReportError("Texture '" + name + "' has no data", GetInstanceID());
    else
        ReportError("Texture '" + name +
                        "' is not readable, the texture memory can not be accessed from scripts. You can make the "
                        "texture readable in the Texture Import Settings.",
                    GetInstanceID());
    return false;
}

bool Texture2D::GetWriteImageReference(ImageReference* out, int image, int mipLevel)
{
    // The revision moves when the view is handed out, because writes through the pointer cannot be
    // noticed later. UploadTexture touches it once more for that reason.
    TouchPixels();
    return LevelView(out, image, mipLevel);
}

// Gives a view straight into m_Data, without a copy, so it is valid until the buffer is freed or
// replaced. Compressed formats are refused because their pixels have no address of their own. Code
// that means to write should use GetWriteImageReference, as this one leaves the revision alone.
bool Texture2D::LevelView(ImageReference* out, int image, int mipLevel) const
{
    if (m_Data == nullptr || IsCompressedTextureFormat(m_TextureFormat) || image < 0 || image >= m_ImageCount ||
        mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int width = std::max(1, m_Width >> mipLevel), height = std::max(1, m_Height >> mipLevel);
    *out = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                          const_cast<uint8_t*>(LevelData(image, mipLevel)));
    return true;
}

void Texture2D::SetPixel(int image, int x, int y, const ColorRGBAf& colour)
{
    if (!CheckHasPixelData())
        return;
    if (image < 0 || image >= m_ImageCount)
    {
        ReportError("SetPixel called on an undefined image (valid values are 0 - " + std::to_string(m_ImageCount - 1),
                    GetInstanceID());
        return;
    }
    ImageReference view;
    if (!GetWriteImageReference(&view, image, 0))
    {
        ReportError(IsCompressedTextureFormat(m_TextureFormat)
                        ? "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"
                        : "Unable to retrieve image reference",
                    GetInstanceID());
        return;
    }
    // Just level 0 is written. The smaller levels and the device texture keep their old content
    // until Apply or an upload runs. Coordinates are passed on with the wrap mode and are not
    // checked here.
    SetImagePixel(view, x, y, TextureWrapMode(m_TextureSettings.m_WrapMode), colour);
}

ColorRGBAf Texture2D::GetPixelBilinear(int image, float u, float v) const
{
    const ColorRGBAf white(1.0F, 1.0F, 1.0F, 1.0F);
    if (!CheckHasPixelData())
        return white;
    if (image < 0 || image >= m_ImageCount)
    {
        ReportError("GetPixelBilinear called on an undefined image (valid values are 0 - " +
                        std::to_string(m_ImageCount - 1),
                    GetInstanceID());
        return white;
    }
    return GetImagePixelBilinear(LevelData(image, 0), m_Width, m_Height, m_TextureFormat,
                                 TextureWrapMode(m_TextureSettings.m_WrapMode), u, v);
}

// Writes one level of image 0 as RGBA32. The caller must provide room for the whole level, as no
// size is passed in.
bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* out) const
{
    ImageReference level;
    if (LevelView(&level, 0, mipLevel))
    {
        ImageReference(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32, out)
            .BlitImage(level, ImageReference::kBlitCopy);
        return true;
    }
    if (m_Data == nullptr || !IsCompressedTextureFormat(m_TextureFormat) || mipLevel < 0 ||
        mipLevel >= CountDataMipmaps())
        return false;
    const int minimum = GetMinimumTextureMipSizeForFormat(m_TextureFormat);
    // Compressed levels are not written smaller than the format's minimum. With a minimum of 4,
    // level 3 of a 16 x 16 texture is 2 x 2 by the shift, but 4 x 4 pixels are written, so out
    // must hold 16.
    const int width = std::max(m_Width >> mipLevel, minimum), height = std::max(m_Height >> mipLevel, minimum);
    uint8_t* target = reinterpret_cast<uint8_t*>(out);
    if (width % minimum == 0 && height % minimum == 0)
        return DecompressNativeTextureFormatWithMipLevel(m_TextureFormat, width, height, mipLevel,
                                                         LevelData(0, mipLevel), width, height, target);
    // Reached when a side is not a multiple of the minimum: with a minimum of 4, a width of 10 is
    // decoded 12 wide into a temporary image, and the first 10 columns are copied out.
    const int paddedWidth = (width + minimum - 1) / minimum * minimum;
    const int paddedHeight = (height + minimum - 1) / minimum * minimum;
    Image decoded(paddedWidth, paddedHeight, kTexFormatRGBA32);
    if (!DecompressNativeTextureFormatWithMipLevel(m_TextureFormat, width, height, mipLevel, LevelData(0, mipLevel),
                                                   paddedWidth, paddedHeight, decoded.GetImageData()))
        return false;
    ImageReference(width, height, width * 4, kTexFormatRGBA32, target)
        .BlitImage(decoded.ClipImage(0, 0, width, height));
    return true;
}

// Reads a rectangle of the active render target, or of the back buffer when none is active, into
// level 0 of one image. The result stays in processor memory, so an upload must follow before it
// can be seen on the device.
void Texture2D::ReadPixels(int image, int left, int bottom, int width, int height, int destX, int destY, bool flipped,
                           bool computeMipMap)
{
    if (destX < 0 || destY < 0 || destX >= m_Width || destY >= m_Height)
    {
        ReportError("Trying to read pixels out of bounds", GetInstanceID());
        return;
    }
    if (width < 0 || height < 0)
    {
        ReportError("Negative read pixels rectangle width|height", GetInstanceID());
        return;
    }
    GfxDevice* device = GetReachableDevice();
    const bool backBuffer = RenderTexture::GetActive() == nullptr;
    if (backBuffer && (device == nullptr || !device->IsInsideFrame()))
        ReportError("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.",
                    GetInstanceID());
    if (image < 0 || image >= m_ImageCount)
    {
        ReportError("ReadPixels called on undefined image " + std::to_string(image) + " (valid values are 0 - " +
                        std::to_string(m_ImageCount - 1),
                    GetInstanceID());
        return;
    }
    const GfxDeviceRenderer renderer = device != nullptr ? device->GetRenderer() : GfxDeviceRenderer(0);
    // Alpha8 is accepted as a target on these renderers and refused on others.
    const bool alphaAllowed =
        renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30 || renderer == kGfxRendererMetal;
    if (m_TextureFormat != kTexFormatRGB24 && m_TextureFormat != kTexFormatARGB32 &&
        !(alphaAllowed && m_TextureFormat == kTexFormatAlpha8))
    {
        ReportError("Unsupported image format - the texture needs to be ARGB32 or RGB24", GetInstanceID());
        return;
    }
    ImageReference view;
    if (!GetWriteImageReference(&view, image, 0))
    {
        ReportError("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    if (backBuffer)
    {
        // Back buffer coordinates are relative to the window rectangle. The offset must be added
        // before the clipping below, as it can change whether left or bottom is negative.
        const RenderManager::WindowRect& window = RenderManager::GetWindowRect();
        left = int(float(left) + window.x);
        bottom = int(float(bottom) + window.y);
    }
    if (left < 0)
    {
        // left is negative here, so adding it shortens the width: left -10 with width 100 becomes
        // left 0 with width 90.
        width += left;
        left = 0;
    }
    if (bottom < 0)
    {
        height += bottom;
        bottom = 0;
    }
    // Cuts the rectangle at the texture's far edge: with destX 200 in a texture 256 wide, a width
    // of 100 becomes 56.
    width = std::min(width, m_Width - destX);
    height = std::min(height, m_Height - destY);
    if (device != nullptr)
        device->ReadbackImage(view, left, bottom, width, height, destX, destY);
    if (flipped)
    {
        // The flip works on a view of the rectangle just read, so pixels outside it stay where
        // they are.
        ImageReference written = view.ClipImage(destX, destY, width, height);
        written.FlipImageY();
    }
    if (computeMipMap && m_MipMap)
        RebuildMipMap();
}

// -- Loading ----------------------------------------------------------------------------------

bool Texture2D::StoredImageDataIsValid(unsigned byteCount) const
{
    if (unsigned(m_Width) > unsigned(kMaxTextureSide) || unsigned(m_Height) > unsigned(kMaxTextureSide) ||
        !IsValidTextureFormat(m_TextureFormat) || m_ImageCount < 0 || m_CompleteImageSize < 0)
        return false;
    const uint64_t imageSize = m_MipMap ? CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat)
                                        : CalculateImageSize(m_Width, m_Height, m_TextureFormat);
    const uint64_t needed = uint64_t(m_ImageCount) * imageSize;
    const uint64_t stored = uint64_t(m_ImageCount) * uint64_t(m_CompleteImageSize);
    return needed <= std::numeric_limits<uint32_t>::max() && uint64_t(m_CompleteImageSize) >= imageSize &&
           byteCount >= needed && byteCount >= stored;
}

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Enum and dimension fields travel as plain ints. The locals are copied back just when
    // reading, after the whole block has been transferred, so values out of range can be caught
    // first.
    int format = int(m_TextureFormat);
    int dimension = m_TexDim;
    int usage = int(m_UsageMode);
    int colorSpace = int(m_ColorSpace);
    transfer.Transfer(m_Width, "m_Width", kNotEditableField);
    transfer.Transfer(m_Height, "m_Height", kNotEditableField);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kNotEditableField);
    transfer.Transfer(format, "m_TextureFormat", kHideInEditorMask);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableField);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kNotEditableField);
    // Pads the stream after the three bools so that the next int starts aligned. Reading and
    // writing share this code, so moving or adding a field changes the stored layout for both.
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kNotEditableField);
    transfer.Transfer(dimension, "m_TextureDimension", kHideInEditorMask);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(usage, "m_LightmapFormat");
    transfer.Transfer(colorSpace, "m_ColorSpace");

    unsigned byteCount = unsigned(uint64_t(std::max(m_ImageCount, 0)) * uint64_t(std::max(m_CompleteImageSize, 0)));
    // Without pixels a count of 0 is written, so the byte count in the file matches the data that
    // follows it.
    if (!transfer.IsReading() && m_Data == nullptr)
        byteCount = 0;
    transfer.TransferTypeless(&byteCount, "image data", kHideInEditorMask);
    if (!transfer.IsReading())
    {
        transfer.TransferTypelessData(byteCount, m_Data);
        return;
    }

    m_TextureFormat = TextureFormat(format);
    m_TexDim = dimension;
    // Stored files are outside input: a usage or colour space the engine does not know reads as
    // the plain one instead of becoming an enum value outside its range.
    m_UsageMode = usage >= kTexUsageNone && usage <= kUsagePaddedUpload ? TextureUsageMode(usage) : kTexUsageNone;
    m_ColorSpace = colorSpace >= kTexColorSpaceLinear && colorSpace <= kTexColorSpaceSRGBXenon
                       ? TextureColorSpace(colorSpace)
                       : kTexColorSpaceLinear;
    // Old pixels and device textures go before the check, so a file with invalid data does not
    // leave the previous picture behind under the new fields.
    FreePixelData();
    DeleteGfxTexture();
    if (!StoredImageDataIsValid(byteCount))
    {
        // Stored files are outside input: nothing stored sizes an allocation unchecked.
        ReportError("Texture2D '" + std::string(GetName()) + "' has invalid image data", GetInstanceID());
        transfer.TransferTypelessData(byteCount, nullptr);
        // Zero sizes make the texture empty and consistent: later uploads stop early, and image
        // indices fail their range checks because there are no images.
        m_Width = m_Height = m_ImageCount = m_CompleteImageSize = 0;
        if (!IsValidTextureFormat(m_TextureFormat))
            m_TextureFormat = kTexFormatARGB32;
        SetGLSize(0, 0);
        return;
    }
    // The buffer is sized by the byte count from the file, which the check above has shown to
    // cover all images at their stored distance.
    m_Data = AllocatePixels(PixelLabel(*this), byteCount, m_TextureFormat);
    UpdateDeviceSize();
    transfer.TransferTypelessData(byteCount, m_Data);
    UpdatePOTStatus();
}

void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // When the mode holds no flag besides kInstantiateOrCreateFromCodeAwakeFromLoad and there are
    // no pixels yet, there is nothing to upload. Returning avoids the error UploadTexture would
    // report.
    if ((mode & ~kInstantiateOrCreateFromCodeAwakeFromLoad) == 0 && m_Data == nullptr)
        return;
    // A texture loaded on the loading thread may have been uploaded already by
    // IntegrateLoadedImmediately, so it is not sent a second time.
    if ((mode & kDidLoadThreaded) != 0 && m_TextureUploaded)
        return;
    UploadTexture(false);
}

void Texture2D::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    {
        std::lock_guard<std::mutex> lock(gPendingMutex);
        gPending.push_back(this);
    }
    // The sleep comes after the lock's block has ended, so the thread that uploads can take the
    // mutex during the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Texture2D::RemoveFromPendingList()
{
    std::lock_guard<std::mutex> lock(gPendingMutex);
    gPending.erase(std::remove(gPending.begin(), gPending.end(), this), gPending.end());
}

// Lets other code hold back changes to the pending list. A thread that holds this mutex must not
// destroy a texture or call IntegrateLoadedImmediately, since both lock it again.
std::mutex& Texture2D::PendingUploadMutex()
{
    return gPendingMutex;
}

void Texture2D::IntegrateLoadedImmediately()
{
    std::unique_lock<std::mutex> lock(gPendingMutex);
    std::vector<Texture2D*> pending;
    // The swap empties the shared list in one step, so textures added from now on wait for the
    // next call and none is taken twice.
    pending.swap(gPending);
    uint64_t total = 0;
    for (const Texture2D* texture : pending)
        total += uint64_t(std::max(texture->m_CompleteImageSize, 0));
    // Two textures of 200,000 bytes stay under the limit and the lock is released before
    // uploading. Three make 600,000, so the lock is kept and the loading thread waits in
    // AwakeFromLoadThreaded until the uploads are done, which bounds how much piles up.
    if (total <= kPendingUploadReleaseLimit)
        lock.unlock();
    for (Texture2D* texture : pending)
        if (texture->m_Data != nullptr)
            texture->UploadTexture(false);
}

// Cubemaps transfer the two-dimensional fields first.
template void Texture2D::Transfer(StreamedBinaryRead<false>&);
// Transfer is a template defined in this source file, so each transfer type used elsewhere needs
// its instantiation here, or linking fails.
template void Texture2D::Transfer(StreamedBinaryWrite<false>&);
template void Texture2D::Transfer(ProxyTransfer&);
template void Texture2D::Transfer(RemapPPtrTransfer&);
