#pragma once
// libjpeg's source manager over a whole JPEG file held in memory. Once the data is used up it
// raises the library's premature-end warning and supplies a fake end-of-image marker, so a
// truncated file ends as if it were complete.
#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

// Installs the memory source on the decompressor; the manager is allocated from the
// decompressor's permanent pool the first time and reused afterwards.
void jpeg_memory_src(j_decompress_ptr decompressor, const unsigned char* data, size_t size);
