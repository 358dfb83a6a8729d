/*
 * Manages the pixel buffer and GPU texture behind a video picture and walks all such textures for
 * the player loop. InitVideoMemory has to run first: it fixes the three sets of sizes, allocates
 * the buffer for a readable texture and creates the GPU texture, after which UploadTextureData
 * sends new pixels. ReleaseVideoMemory must come before a repeated InitVideoMemory, which stores a
 * new buffer pointer over the old one. Construction and destruction maintain the shared list, and
 * device work is skipped when GetReachableDevice returns null.
 */
#include "Runtime/Video/BaseVideoTexture.h"

#include <algorithm>
#include <array>
#include <climits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h" // IsNPOTTextureAllowed
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::vector<BaseVideoTexture*>& VideoList()
{
    // Created on first use, so a texture can register whatever the order of static initialization.
    static std::vector<BaseVideoTexture*> list;
    return list;
}

// Words of a blank buffer: 255 in every word (opaque black in ARGB32 byte order).
constexpr uint32_t kBlankWord = 255;
// Scratch buffers below this many pixels live on the stack.
constexpr int kStackScratchPixels = 500;

int NextPowerOfTwoAtLeast(int value)
{
    // The 64-bit counter can pass INT_MAX without overflowing; such a result is clamped. 640 gives
    // 1024, 512 stays 512, and anything below 1 gives 1.
    int64_t size = 1;
    while (size < value)
        size <<= 1;
    return size > INT_MAX ? INT_MAX : int(size);
}

// The device's sizes are 32-bit: the word count and its byte size must fit one.
bool CheckedWordCount(int paddedWidth, int paddedHeight, uint32_t* words)
{
    // The spare row adds one to the height below, which would overflow a signed int at this value.
    if (paddedHeight == INT_MAX)
    {
        ErrorString("integer overflow in addition");
        return false;
    }
    // For a padded size of 641 x 481 this is 641 * 482 = 308,962 words, or 1,235,848 bytes.
    const uint64_t count = uint64_t(uint32_t(paddedWidth)) * uint64_t(uint32_t(paddedHeight + 1));
    if (count > UINT32_MAX || count * 4 > UINT32_MAX)
    {
        ErrorString("integer overflow in multiplication");
        return false;
    }
    *words = uint32_t(count);
    return true;
}
} // namespace

BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoList().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    // ReleaseVideoMemory is this class's own here: a subclass's override has already run its
    // destructor, which frees its own buffer layout.
    BaseVideoTexture::ReleaseVideoMemory();
    std::vector<BaseVideoTexture*>& list = VideoList();
    auto found = std::find(list.begin(), list.end(), this);
    // The entry can be missing after ResetVideoListForTests has emptied the list.
    if (found != list.end())
        list.erase(found);
    if (GfxDevice* device = GetReachableDevice())
        device->DeleteTexture(GetTextureID());
}

int BaseVideoTexture::GetRuntimeMemorySize() const
{
    // Counts the GPU texture at 4 bytes per pixel, not the CPU buffer: 1024 x 512 gives 2,097,152.
    return m_TextureWidth * m_TextureHeight * 4;
}

int BaseVideoTexture::GetBufferTextureFormat() const
{
    return kTexFormatARGB32;
}

bool BaseVideoTexture::ExtractImage(ImageReference* image, int) const
{
    uint32_t* buffer = GetImageBuffer();
    if (buffer == nullptr)
        return false;
    // The row stride is the padded width while the view is only as wide as the picture, so the
    // padding column stays out of the copy.
    ImageReference source(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, TextureFormat(GetBufferTextureFormat()),
                          buffer);
    image->BlitImage(source, ImageReference::kBlitCopy);
    return true;
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    m_VideoWidth = width;
    m_VideoHeight = height;
    const bool npot = IsNPOTTextureAllowed(false);
    m_TextureWidth = npot ? width : NextPowerOfTwoAtLeast(width);
    m_TextureHeight = npot ? height : NextPowerOfTwoAtLeast(height);
    // A picture smaller than the texture gets one extra column or row, so bilinear filtering at
    // its edge blends with repeated pixels and not with the blank area. Without free NPOT sizes,
    // 640 x 480 gives a 1024 x 512 texture and a 641 x 481 padded region; an exact fit gets no
    // padding.
    m_PaddedWidth = width < m_TextureWidth ? width + 1 : m_TextureWidth;
    m_PaddedHeight = height < m_TextureHeight ? height + 1 : m_TextureHeight;
    // Without a readable buffer only the texture parameters and UV scale are set up here; no
    // pixels are uploaded.
    if (!m_IsReadable)
    {
        CreateGfxTextureAndUploadData(false);
        return;
    }
    uint32_t words = 0;
    if (!CheckedWordCount(m_PaddedWidth, m_PaddedHeight, &words))
        return;
    uint32_t* allocation = static_cast<uint32_t*>(KESTO_MALLOC_ALIGNED(GetMemoryLabel(), size_t(words) * 4, 16));
    // Row 0 starts one padded row into the block, leaving the spare row before it. The fill below
    // starts at row 0, so the spare row stays uninitialized.
    m_ImageBuffer = allocation + m_PaddedWidth;
    std::fill_n(m_ImageBuffer, size_t(m_PaddedWidth) * size_t(m_PaddedHeight), kBlankWord);
    CreateGfxTextureAndUploadData(false);
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    if (m_ImageBuffer == nullptr)
        return;
    // Steps back to the address that was allocated, so m_PaddedWidth must not change while the
    // buffer exists.
    KESTO_FREE(GetMemoryLabel(), m_ImageBuffer - m_PaddedWidth);
    m_ImageBuffer = nullptr;
}

void BaseVideoTexture::CreateGfxTextureAndUploadData(bool uploadCurrent)
{
    if (m_IsReadable)
    {
        // With equal sizes the buffer itself is the full upload, so uploadCurrent makes no
        // difference on this path.
        if (m_TextureWidth == m_PaddedWidth && m_TextureHeight == m_PaddedHeight)
            UploadGfxTextureBuffer(m_ImageBuffer);
        else
        {
            // The buffer is smaller than the texture here, so a blank image of full size defines
            // every pixel before the padded region is laid over it.
            const size_t pixels = size_t(m_TextureWidth) * size_t(m_TextureHeight);
            std::array<uint32_t, kStackScratchPixels> onStack;
            // 16 x 16 needs 256 pixels and uses the stack; 32 x 16 needs 512 and is allocated.
            uint32_t* scratch = pixels < size_t(kStackScratchPixels)
                                    ? onStack.data()
                                    : static_cast<uint32_t*>(KESTO_MALLOC(kMemTempAlloc, pixels * 4));
            std::fill_n(scratch, pixels, kBlankWord);
            UploadGfxTextureBuffer(scratch);
            // Only an allocated scratch buffer may be freed; the pointer comparison tells the two
            // apart.
            if (scratch != onStack.data())
                KESTO_FREE(kMemTempAlloc, scratch);
            if (uploadCurrent)
                UploadTextureData();
        }
    }
    if (GfxDevice* device = GetReachableDevice())
        device->SetTextureParams(GetTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false,
                                 GetActiveTextureColorSpace());
    // Limits sampling to the picture's part of the texture: 640 x 480 in 1024 x 512 gives 0.625
    // and 0.9375.
    SetUVScale(float(m_VideoWidth) / float(m_TextureWidth), float(m_VideoHeight) / float(m_TextureHeight));
}

void BaseVideoTexture::UploadGfxTextureBuffer(uint32_t* pixels)
{
    GfxDevice* device = GetReachableDevice();
    if (device != nullptr)
    {
        device->DeleteTexture(GetTextureID());
        device->UploadTexture2D(GetTextureID(), kTexDim2D, reinterpret_cast<unsigned char*>(pixels),
                                m_TextureWidth * m_TextureHeight * 4, m_TextureWidth, m_TextureHeight,
                                unsigned(GetBufferTextureFormat()), 1, 1, 0, kTexUsageNone,
                                GetActiveTextureColorSpace());
    }
    // The id is mapped to this object even when no device was reachable.
    s_TextureIDMap[GetTextureID().m_ID] = this;
}

void BaseVideoTexture::UploadTextureData()
{
    uint32_t* buffer = m_ImageBuffer;
    if (buffer == nullptr)
        return;
    // The test for at least 2 keeps out a picture of height 0 padded to 1, whose last row would
    // have index -1.
    if (m_PaddedHeight > m_VideoHeight && m_PaddedHeight >= 2)
        std::copy_n(buffer + size_t(m_VideoHeight - 1) * m_PaddedWidth, m_PaddedWidth,
                    buffer + size_t(m_VideoHeight) * m_PaddedWidth);
    if (m_PaddedWidth > m_VideoWidth && m_PaddedWidth >= 2)
        for (int y = 0; y < m_PaddedHeight; ++y)
        {
            // The loop includes the padding row, so the corner also repeats the picture's last
            // pixel.
            uint32_t* row = buffer + size_t(y) * m_PaddedWidth;
            row[m_VideoWidth] = row[m_VideoWidth - 1];
        }
    if (GfxDevice* device = GetReachableDevice())
        device->UploadTextureSubData2D(GetTextureID(), reinterpret_cast<unsigned char*>(buffer),
                                       m_PaddedWidth * m_PaddedHeight * 4, 0, 0, 0, m_PaddedWidth, m_PaddedHeight,
                                       unsigned(GetBufferTextureFormat()), GetActiveTextureColorSpace());
}

void BaseVideoTexture::UpdateVideoTextures()
{
    // A texture's update may not add or remove textures; a copy keeps the walk safe all the same.
    const std::vector<BaseVideoTexture*> list = VideoList();
    for (BaseVideoTexture* texture : list)
        if (texture->IsPlaying())
            texture->Update();
}

void BaseVideoTexture::PauseVideoTextures()
{
    const std::vector<BaseVideoTexture*> list = VideoList();
    // Every listed texture gets the call, playing or not, so a Pause override must cope with one
    // already paused.
    for (BaseVideoTexture* texture : list)
        texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    const std::vector<BaseVideoTexture*> list = VideoList();
    for (BaseVideoTexture* texture : list)
    {
        texture->Stop();
        // This class gives both device calls empty bodies, so after Stop they act only where a
        // subclass overrides them.
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}

const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetVideoList()
{
    // This is the live list, not a copy: creating or destroying a video texture invalidates
    // iterators into it.
    return VideoList();
}

void BaseVideoTexture::ResetVideoListForTests()
{
    VideoList().clear();
}
