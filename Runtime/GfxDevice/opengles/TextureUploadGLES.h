#pragma once
// Pieces both OpenGL ES back ends' texture uploads use: the colour-space rule, mip level sizes,
// staging a format conversion, and the rows of a CPU-decoded level made ready for GL.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Colour space values 1 and 2 ask for sRGB.
bool IsSRGBColorSpaceGLES(TextureColorSpace colorSpace);
// The side of a mip level: halved per level, never below 1.
int MipLevelSideGLES(int side, int level);
// Copies a width × height image from source (sourceRowBytes a row, sourceFormat) into
// destination (destinationRowBytes a row, targetFormat), converting the pixels; nothing for a
// null source.
void ConvertImageGLES(const unsigned char* source, unsigned sourceFormat, int sourceRowBytes, uint8_t* destination,
                      unsigned targetFormat, int destinationRowBytes, int width, int height);
// The decoder writes whole blocks, rows of bufferWidth RGBA pixels; GL reads rows of width
// pixels. Closes the gap in place so levels narrower than a block (2 × 2, 1 × 1) reach GL as
// decoded.
void PackDecodedRowsGLES(uint8_t* pixels, int width, int height, int bufferWidth);
