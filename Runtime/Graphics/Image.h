#pragma once
// Plain pixels in a texture format, without a texture object.
//
//   ImageReference   a view of a rectangle of pixels (format, width, height, row bytes, pixels);
//                    never owns them. Its blits, flips and clears go through the image library
//                    (External/Quillon), with GetQuillonPixelFormat mapping the texture format.
//   Image            an ImageReference that owns its pixel block.
//   pixel access     SetImagePixel, GetImagePixel, GetImagePixelBilinear, GetImagePixelBlock.
//   chains/blocks    CreateMipMap, BlitCopyCompressedImage, BlitCopyCompressedDXT1ToDXT5,
//                    PadImageBorder.
// The byte sizes of images and mip chains are the functions of TextureFormat.h.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureWrapMode: 0 repeat, any other value clamps
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h" // ColorRGBA32, ColorRGBAf

namespace qlcore
{
class PixelFormat;
}

// The image library's layout of a texture format; an all-zero layout (which no surface operation
// accepts) for formats it cannot address.
qlcore::PixelFormat GetQuillonPixelFormat(TextureFormat format);
// The formats a view can address: 1-8, 13, 14 and 17.
bool IsAddressableImageFormat(TextureFormat format);

class ImageReference
{
public:
    enum BlitMode
    {
        kBlitCopy = 0,
        kBlitScale = 1,
        kBlitBilinearScale = 2,
    };
    enum ClearMode
    {
        kClearColor = 1,
        kClearAlpha = 2,
        kClearColorAlpha = 3,
    };

    ImageReference() = default;
    // Keeps the pixel pointer only for a non-null pointer, sides of at least 1 and an addressable
    // format; otherwise the view is empty (null pixels) and every operation leaves it alone.
    ImageReference(int width, int height, int rowBytes, TextureFormat format, void* pixels);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Image; }
    uint8_t* GetRowPtr(int row) const { return m_Image + intptr_t(m_RowBytes) * row; }
    bool IsValid() const { return m_Image != nullptr; }

    // Converts the source into this view; modes 1 and 2 scale it to this view's size.
    void BlitImage(const ImageReference& source, BlitMode mode = kBlitCopy);
    // Converts the source into this view with its top-left at (x, y), clipped; never scales.
    void BlitImage(int x, int y, const ImageReference& source);
    void FlipImageY();
    void ClearImage(const ColorRGBA32& colour, ClearMode mode = kClearColorAlpha);
    // A sub-view sharing the pixels: a negative start moves to 0 without shortening the
    // rectangle; the rectangle is cut at the view's edges.
    ImageReference ClipImage(int x, int y, int width, int height) const;

protected:
    TextureFormat m_Format = TextureFormat(0);
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Image = nullptr;
};

class Image : public ImageReference
{
public:
    Image() = default;
    // Row bytes = width × bytes per pixel; a block of row bytes × height + 16 bytes (16-byte
    // aligned) for sides of at least 1 and an addressable format, else no pixels.
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Takes the new size and format; keeps the present block when it is large enough (exactly as
    // large with `exact`), else makes a new one. The pixels are not kept.
    void SetImage(int width, int height, TextureFormat format, bool exact);
    // Converts the image itself (nothing when size and format already match) or the source into a
    // new block of the given size and format.
    void ReformatImage(int width, int height, TextureFormat format, BlitMode mode = kBlitCopy);
    void ReformatImage(const ImageReference& source, int width, int height, TextureFormat format,
                       BlitMode mode = kBlitCopy);

private:
    void FreeBlock();
};

// Writes one pixel of an Alpha8, RGB24, RGBA32, ARGB32 or RGB565 view (channels clamped to 0..1,
// rounded to bytes); other formats report and write nothing. Outside coordinates wrap or clamp.
void SetImagePixel(ImageReference& image, int x, int y, TextureWrapMode wrap, const ColorRGBAf& colour);
// Reads one pixel of a packed block (row bytes = width × bytes per pixel); compressed and
// unreadable formats report and read opaque white.
ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, TextureWrapMode wrap, int x,
                          int y);
// Bilinear sample at (u × width, v × height) without a half-texel shift; (1, 1, 1, 1) for formats
// it cannot read.
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, TextureWrapMode wrap,
                                 float u, float v);
// Reads blockWidth × blockHeight pixels from (x, y) as floats, row by row; false (output untouched)
// for a rectangle outside the image or a format it cannot read.
bool GetImagePixelBlock(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                        int blockHeight, ColorRGBAf* out);

// Fills levels 1.. of an uncompressed chain whose level 0 is at `data` (bilinear halving; volume
// chains average pairs of slices).
void CreateMipMap(uint8_t* data, int width, int height, int depth, TextureFormat format);
// Copies the 4 × 4 block rows of a compressed image into the top-left of a larger block grid;
// `clearRest` zeroes the rest of each row and the rows below.
void BlitCopyCompressedImage(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                             uint8_t* destination, int destinationWidth, int destinationHeight, bool clearRest);
// DXT1 blocks into a DXT5 grid, each behind an opaque alpha block.
void BlitCopyCompressedDXT1ToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                                  int destinationWidth);
// Copies the last valid column rightwards and the last valid row downwards over the rest.
void PadImageBorder(ImageReference& image, int validWidth, int validHeight);
