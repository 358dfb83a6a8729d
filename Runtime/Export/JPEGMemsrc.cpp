#include "Runtime/Export/JPEGMemsrc.h"

#include <jerror.h> // WARNMS, JWRN_JPEG_EOF

namespace
{
// The library's manager followed by the two bytes of the fake end-of-image marker.
struct JpegMemorySource
{
    jpeg_source_mgr pub;
    JOCTET fakeEnd[2];
};

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

// Called only when the data is used up.
boolean fill_input_buffer(j_decompress_ptr info)
{
    JpegMemorySource* source = reinterpret_cast<JpegMemorySource*>(info->src);
    WARNMS(info, JWRN_JPEG_EOF);
    source->fakeEnd[0] = 0xFF;
    source->fakeEnd[1] = JPEG_EOI;
    source->pub.next_input_byte = source->fakeEnd;
    source->pub.bytes_in_buffer = 2;
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    while (count > long(source->bytes_in_buffer))
    {
        count -= long(source->bytes_in_buffer);
        fill_input_buffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}
} // namespace

void jpeg_memory_src(j_decompress_ptr info, const unsigned char* data, size_t size)
{
    if (info->src == nullptr)
        info->src = static_cast<jpeg_source_mgr*>(
            (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JpegMemorySource)));
    jpeg_source_mgr* source = info->src;
    source->init_source = init_source;
    source->fill_input_buffer = fill_input_buffer;
    source->skip_input_data = skip_input_data;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = term_source;
    source->next_input_byte = data;
    source->bytes_in_buffer = size;
}
