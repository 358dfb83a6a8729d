#pragma once
// A two-dimensional texture: one or more equally sized images in one format (six for a cubemap),
// each with its mip chain when mip maps are on, kept as a CPU copy that readable textures keep
// after upload and others free. Rows are stored bottom row first.
//
// Upload: a size the device takes is uploaded straight from the texture's own bytes; otherwise
// a copy scaled to the device size goes to the texture id and a copy padded with repeated
// borders to the unscaled id (usage mode 6: only the padded copy, to the texture id).
// Loading: textures read on the loading thread wait in a pending list, under one mutex, until
// the main thread's IntegrateLoadedImmediately uploads them.
#include <cstdint> // intptr_t
#include <mutex>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h" // ColorRGBA32, ColorRGBAf

class ImageReference;

// Non-power-of-two sizes for the mip-map state: with mip maps only under full support, without
// under restricted or full support.
bool IsNPOTTextureAllowed(bool hasMipMap);
// The side rounded up to the format's size multiple, then (without non-power-of-two support for
// the mip-map state) to a power of two.
int GetNextAllowedTextureSize(int size, bool hasMipMap, TextureFormat format);
// The source mip level whose size is nearest above the destination's: the larger of the two
// sides' differences of log2 of their next powers of two, at least 0.
int SourceMipLevelForBlit(int width, int height, int destinationWidth, int destinationHeight);

class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Flags of InitTexture.
    enum
    {
        kMipmapMask = 1,     // the images carry full mip chains
        kNoPixelDataYet = 4, // the device texture is not released (old pixels still are)
        kUploadFlagMask = 8, // passed on to every upload as the device's upload flag 2
    };
    // Usage mode whose upload is the border-padded copy alone.
    static constexpr TextureUsageMode kUsagePaddedUpload = TextureUsageMode(6);

    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;
    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // On the loading thread: joins the pending upload list.
    void AwakeFromLoadThreaded() override;
    void Reset() override;

    // (Re)creates the pixel storage, filled with 0xCD: refuses a side above 10000 ("Texture has out
    // of range width / height"), an invalid format ("TextureFormat is invalid!") and a size that
    // overflows 32 bits (without a message). With a native handle the device texture wraps it and
    // no pixels are kept.
    virtual bool InitTexture(int width, int height, TextureFormat format, unsigned flags = 0, int imageCount = 1,
                             intptr_t nativeTexture = 0);
    // InitTexture for readable textures and uncompressed formats.
    bool ResizeWithFormat(int width, int height, TextureFormat format, unsigned flags);

    // Uploads the pixels; replaceAll makes the device create the texture anew.
    virtual void UploadTexture(bool replaceAll);
    // Rebuilds the mip levels, then uploads.
    virtual void UpdateImageData();
    virtual void UpdateImageDataDontTouchMipmap();
    // Recomputes mip levels 1.. of every image from level 0 (uncompressed formats).
    virtual void RebuildMipMap();
    // The script-facing upload: makeNoLongerReadable frees the pixels after it.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // A writable view of one mip level of one image (uncompressed formats with pixels).
    bool GetWriteImageReference(ImageReference* out, int image, int mipLevel);
    bool ExtractImage(ImageReference* destination, int imageIndex = 0) const override;
    // Writes one pixel of level 0 in memory (Apply uploads it).
    void SetPixel(int image, int x, int y, const ColorRGBAf& colour);
    ColorRGBAf GetPixelBilinear(int image, float u, float v) const;
    // One mip level of the first image as colours, bottom row first (compressed formats decode).
    bool GetPixels32(int mipLevel, ColorRGBA32* out) const;
    // Copies a rectangle of the current render target into the pixels (not the device texture).
    void ReadPixels(int image, int left, int bottom, int width, int height, int destX, int destY, bool flipped,
                    bool computeMipMap);

    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool IsNPOTAllowed() const override { return IsNPOTTextureAllowed(m_MipMap); }
    bool HasMipMap() const override { return m_MipMap; }
    // Mip count of the device size and of the data size (1 without mip maps).
    int CountMipmaps() const override;
    int CountDataMipmaps() const;
    TextureID GetUnscaledTextureID() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    // Bytes of one image including its mip levels; 0 once the pixels are dropped.
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    unsigned GetInitFlags() const { return m_InitFlags; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    // The first image's level 0, or null when the texture has no pixel data. The writable form
    // counts as a change of the pixels (see GetPixelRevision).
    uint8_t* GetRawImageData()
    {
        TouchPixels();
        return m_Data;
    }
    const uint8_t* GetRawImageData() const { return m_Data; }
    // The revision of the pixels: raised to the next count of all textures' pixel changes whenever
    // they may change (allocated, freed, read from a file, handed out writable, written, their mip
    // levels rebuilt, uploaded), so no two states of any textures' pixels share one, a texture made
    // later at the same address included. A reader that kept what it read of the pixels at a
    // revision may take it again while the revision stands.
    uint64_t GetPixelRevision() const { return m_PixelRevision; }
    bool HasPixelData() const { return m_Data != nullptr; }
    // HasPixelData, reporting why scripts cannot reach the pixels when there are none.
    bool CheckHasPixelData() const;

    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetIsUnreloadable() const { return m_IsUnreloadable; }
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }

    // Uploads, on the main thread, the textures the loading thread has read. With at most 512 KiB
    // of pixels pending the list's mutex is released before uploading; above that it is held until
    // all are uploaded.
    static void IntegrateLoadedImmediately();
    static std::mutex& PendingUploadMutex();

protected:
    // Cubemaps share the storage and its helpers.
    // One side of an upload: the pixels and their size and format, with the bytes of one image.
    struct TextureRepresentation
    {
        uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        TextureFormat format = kTexFormatARGB32;
        int imageSize = 0;
    };

    void FreePixelData();
    void DeleteGfxTexture();
    void UpdatePOTStatus();
    void UpdateDeviceSize();
    bool InitTextureRepresentations(TextureRepresentation& scaled, TextureRepresentation& padded);
    void ExtractMipLevel(TextureRepresentation& representation, int image, int level, bool allowCompressedCopy,
                         bool scale);
    bool ExtractImageInternal(ImageReference* destination, bool scale, int image) const;
    void UploadRepresentation(GfxDevice& device, TextureID texture, const TextureRepresentation& representation,
                              bool fresh);
    // The pixels of one mip level of one image.
    const uint8_t* LevelData(int image, int level) const;
    // Checks the stored size, format and image data count before any of it sizes an allocation.
    bool StoredImageDataIsValid(unsigned byteCount) const;
    void RemoveFromPendingList();
    // A view of one mip level of one image (uncompressed formats with pixels), for reading or, from
    // GetWriteImageReference, writing.
    bool LevelView(ImageReference* out, int image, int mipLevel) const;
    // Raises the pixels' revision: called by everything that changes them or hands them out to be
    // changed.
    void TouchPixels();

    uint8_t* m_Data = nullptr;
    uint64_t m_PixelRevision = 0;
    int m_Width = 0;
    int m_Height = 0;
    TextureFormat m_TextureFormat = kTexFormatARGB32;
    int m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID;
    int m_ImageCount = 0;
    unsigned m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
};

void RegisterClass_Texture2D();
