/*
 * Textures are kept as pooled entries, each pairing a Metal texture with its sampler settings, and
 * the engine's texture id map holds the entry's address as the native texture. Uploads find or
 * create the entry for an id, convert pixels Metal cannot take as they are, and write them level
 * by level. Binding looks the entry up again, fetches a sampler state from a cache keyed by the
 * settings, and sets both on the current encoder. Entries belong to the process-wide pool and not
 * to a TexturesMetal object, which owns just its sampler cache. An id must be registered before
 * its parameters can be set or it can be bound.
 */
#include "Runtime/GfxDevice/metal/TexturesMetal.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <cstring>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h" // Metal_RegisterDummyTexture2D
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/TextureFormatMetal.h"
#include "Runtime/Graphics/Image.h"

namespace
{
// Indexed by the filter mode clamped to 0..2. Modes 1 and 2 filter alike within a level; they
// differ in kMetalFiltersMip, where 2 also blends between levels.
const MTLSamplerMinMagFilter kMetalFilters[] = {MTLSamplerMinMagFilterNearest, MTLSamplerMinMagFilterLinear,
                                                MTLSamplerMinMagFilterLinear};
const MTLSamplerMipFilter kMetalFiltersMip[] = {MTLSamplerMipFilterNearest, MTLSamplerMipFilterNearest,
                                                MTLSamplerMipFilterLinear};
const MTLSamplerAddressMode kMetalWrapModes[] = {MTLSamplerAddressModeRepeat, MTLSamplerAddressModeClampToEdge};

// One texture shared by every id registered as a dummy, created on first use.
std::shared_ptr<MTLTexture> gDummyTexture2D;

// The entries' pool: fixed-size blocks in 4,096-byte chunks with a free list, so registering and
// removing ids does not reach the general allocator once a chunk exists. The pool lives for the
// process and is never destroyed: the shell keeps its surfaces until exit, and their exit-time
// destructors give their entries back here (through the texture id map, which outlives them too).
class EntryPool
{
public:
    TexturesMetal::Entry* Make()
    {
        // With the free list empty, a whole chunk is allocated and its blocks are threaded onto
        // the list. Each block is pushed at the head, so the last block of the chunk is handed out
        // first.
        if (m_Free == nullptr)
        {
            auto* chunk = new Chunk();
            m_Chunks.push_back(chunk);
            for (Block& block : chunk->blocks)
            {
                block.nextFree = m_Free;
                m_Free = &block;
            }
        }
        Block* block = m_Free;
        // nextFree has to be read before the entry is constructed, because both occupy the same
        // storage.
        m_Free = block->nextFree;
        block->live = true;
        return new (&block->entry) TexturesMetal::Entry();
    }

    void Free(TexturesMetal::Entry* entry)
    {
        if (entry == nullptr)
            return;
        // Callers hold the address of the entry inside a block, so its offset is subtracted to get
        // back to the block itself.
        auto* block = reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(entry) - offsetof(Block, entry));
        // The destructor releases the texture reference and must run before nextFree is written,
        // as that write overwrites the entry's bytes.
        entry->~Entry();
        block->live = false;
        block->nextFree = m_Free;
        m_Free = block;
    }

private:
    struct Block
    {
        // A block holds either a live entry or, while free, the link to the next free block, so
        // the list needs no memory of its own.
        union
        {
            TexturesMetal::Entry entry;
            Block* nextFree;
        };
        bool live = false;
        Block() : nextFree(nullptr) {}
        // Empty because the union cannot know which member is active; Free destroys the entry
        // explicitly.
        ~Block() {}
    };
    struct Chunk
    {
        // The division rounds down, so a chunk stays within 4,096 bytes: blocks of 40 bytes would
        // give 102 of them, 4,080 bytes.
        Block blocks[4096 / sizeof(Block)];
    };
    std::vector<Chunk*> m_Chunks;
    Block* m_Free = nullptr;
};

EntryPool& Pool()
{
    static EntryPool* pool = new EntryPool();
    return *pool;
}

// The map stores an Entry address as a plain integer, so the cast is valid only for ids whose
// native value came from this pool. Null means that nothing is registered.
TexturesMetal::Entry* EntryOf(TextureID id)
{
    return reinterpret_cast<TexturesMetal::Entry*>(TextureIdMap::QueryNativeTexture(id));
}

bool IsPVRTC(TextureFormat format)
{
    // A range test that depends on the four PVRTC formats being adjacent in the enum, from RGB2 to
    // RGBA4.
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

// One level (or depth slice) into the texture, converted to the upload format first when that
// differs.
void Upload2DData(const uint8_t* data, TextureFormat format, int width, int height, MTLTexture& texture,
                  TextureFormat uploadFormat, int level, int slice, int depthSlice)
{
    // Measuring an image one pixel high gives the stride. For block-compressed formats that is a
    // row of blocks: 16 pixels of ETC2_RGB make 4 blocks of 8 bytes, 32 bytes.
    size_t rowBytes = static_cast<size_t>(CalculateImageSize(width, 1, format));
    size_t imageBytes = static_cast<size_t>(CalculateImageSize(width, height, format));
    // Declared outside the branch so that the converted pixels, which data may point to, live
    // until replaceRegion has read them.
    std::vector<uint8_t> converted;
    if (uploadFormat != format)
    {
        // The sizes are taken again because the stride passed to Metal must describe the converted
        // pixels, not the source.
        rowBytes = static_cast<size_t>(CalculateImageSize(width, 1, uploadFormat));
        imageBytes = static_cast<size_t>(CalculateImageSize(width, height, uploadFormat));
        converted.resize(imageBytes);
        // ImageReference takes a mutable pointer, hence the cast; this image serves just as the
        // source of the blit.
        ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                              const_cast<uint8_t*>(data));
        ImageReference target(width, height, static_cast<int>(rowBytes), uploadFormat, converted.data());
        target.BlitImage(source);
        data = converted.data();
    }
    // Metal requires zero for both strides with PVRTC data, which is not laid out in rows.
    if (IsPVRTC(uploadFormat))
        rowBytes = imageBytes = 0;
    // depthSlice becomes the z origin and the region is one deep, so a 3D texture is filled one
    // slice per call. Cube faces are chosen by the slice argument instead.
    MTLRegion region{{0, 0, static_cast<unsigned long>(depthSlice)},
                     {static_cast<unsigned long>(width), static_cast<unsigned long>(height), 1}};
    texture.replaceRegion(region, level, slice, data, rowBytes, imageBytes);
}

std::shared_ptr<MTLTexture> NewTexture(MTLTextureType type, MTLPixelFormat format, int width, int height, int depth,
                                       int mipCount)
{
    auto d = metal::NewDescriptor<MTLTextureDescriptor>(metal::MTLTextureDescriptorClass);
    d->textureType = type;
    d->width = static_cast<unsigned long>(width);
    d->height = static_cast<unsigned long>(height);
    d->depth = static_cast<unsigned long>(depth);
    d->pixelFormat = format;
    d->arrayLength = 1;
    // Metal needs at least one level, so a count of zero is raised to one. TextureFor compares
    // with the same clamp, otherwise such a texture would never match and be remade on each
    // upload.
    d->mipmapLevelCount = static_cast<unsigned long>(std::max(mipCount, 1));
    return metal::g_Device ? metal::g_Device->newTextureWithDescriptor(*d) : nullptr;
}

// The registered texture when it has the shape asked for; else a new one registered under the id
// (a re-upload of another size, format or level count makes a new texture).
MTLTexture* TextureFor(TextureID id, MTLTextureType type, MTLPixelFormat format, int width, int height, int depth,
                       int mipCount, size_t gpuBytes)
{
    TexturesMetal::Entry* entry = EntryOf(id);
    if (entry != nullptr && entry->texture && entry->texture->textureType() == type &&
        entry->texture->pixelFormat() == format && entry->texture->width() == static_cast<unsigned long>(width) &&
        entry->texture->height() == static_cast<unsigned long>(height) &&
        entry->texture->mipmapLevelCount() == static_cast<unsigned long>(std::max(mipCount, 1)))
        return entry->texture.get();
    std::shared_ptr<MTLTexture> texture = NewTexture(type, format, width, height, depth, mipCount);
    if (entry != nullptr)
    {
        // The old texture is reported as freed while the entry still holds it, since its address
        // identifies the allocation. The sampler settings in the entry survive the replacement.
        if (entry->texture)
            register_external_gfx_deallocation(entry->texture.get(), __FILE__, __LINE__);
        entry->texture = texture;
    }
    else
        TexturesMetal::AddCreatedTexture(id, texture, false);
    // Without a device the texture is null: the id is still registered, but no memory is recorded
    // and the upload functions skip their copies.
    if (texture)
        register_external_gfx_allocation(texture.get(), gpuBytes, static_cast<size_t>(id.m_ID), __FILE__, __LINE__);
    return texture.get();
}

size_t Estimate(int width, int height, TextureFormat format, int mipCount)
{
    const double bytes = static_cast<double>(CalculateImageSizeForTypicalGPU(width, height, format));
    // A full mip chain adds about a third (1 + 1/4 + 1/16 and so on). A 262,144-byte image with
    // mips counts as 348,651 bytes.
    return static_cast<size_t>(bytes * (mipCount >= 2 ? 1.33 : 1.0));
}
} // namespace

bool TexturesMetal::SamplerLess::operator()(const MetalSampler& a, const MetalSampler& b) const
{
    // Byte order is enough for a map key, as only a consistent ordering matters. Every byte of the
    // struct takes part, so equal settings must also be equal in memory.
    return memcmp(&a, &b, sizeof(MetalSampler)) < 0;
}

TexturesMetal::~TexturesMetal()
{
    // Drops the samplers only; texture entries stay registered until they are removed by id.
    ClearTextureResources();
}

TexturesMetal::Entry* TexturesMetal::Find(TextureID id)
{
    return EntryOf(id);
}

// Attaches a texture to an id without reporting any memory. If the id already has an entry, just
// the texture is swapped: the sampler settings stay and flag is ignored.
void TexturesMetal::AddCreatedTexture(TextureID id, const std::shared_ptr<MTLTexture>& texture, bool flag)
{
    if (Entry* entry = EntryOf(id))
    {
        entry->texture = texture;
        return;
    }
    Entry* entry = Pool().Make();
    entry->texture = texture;
    // Bit 2 records flag, while bit 1 is kept for the mip setting that SetTextureParams changes.
    entry->sampler.flags = flag ? 2 : 0;
    TextureIdMap::UpdateTexture(id, reinterpret_cast<intptr_t>(entry));
}

// Makes an entry that is not yet tied to an id and returns its address as the native value. The
// entry is found again only through the id map, so the value must be stored there for
// UnregisterNativeTexture to free it.
intptr_t TexturesMetal::RegisterNativeTexture(const std::shared_ptr<MTLTexture>& texture)
{
    Entry* entry = Pool().Make();
    entry->texture = texture;
    return reinterpret_cast<intptr_t>(entry);
}

void TexturesMetal::UnregisterNativeTexture(TextureID id)
{
    RemoveCreatedTexture(id);
}

// Counterpart of AddCreatedTexture: it frees the entry but reports no deallocation, unlike
// DeleteTexture. An unknown id is accepted, as the pool ignores null, and gives false.
bool TexturesMetal::RemoveCreatedTexture(TextureID id)
{
    Entry* entry = EntryOf(id);
    Pool().Free(entry);
    TextureIdMap::RemoveTexture(id);
    return entry != nullptr;
}

void TexturesMetal::DeleteTexture(TextureID id)
{
    Entry* entry = EntryOf(id);
    if (entry == nullptr)
        return;
    // Reported before the entry is freed, because the texture pointer is read from it. This
    // balances the allocation recorded in TextureFor.
    if (entry->texture)
        register_external_gfx_deallocation(entry->texture.get(), __FILE__, __LINE__);
    Pool().Free(entry);
    TextureIdMap::RemoveTexture(id);
}

MTLTexture* TexturesMetal::GetNativeTexture(TextureID id)
{
    Entry* entry = EntryOf(id);
    return entry != nullptr ? entry->texture.get() : nullptr;
}

// Returns a shared reference, so the texture stays alive even if the id is deleted meanwhile;
// GetNativeTexture gives a bare pointer without that guarantee.
std::shared_ptr<MTLTexture> TexturesMetal::GetNativeTextureShared(TextureID id)
{
    Entry* entry = EntryOf(id);
    return entry != nullptr ? entry->texture : nullptr;
}

void TexturesMetal::RegisterDummyTexture2D(TextureID id)
{
    // If there is no device yet the dummy stays null, and the next registration tries again.
    if (!gDummyTexture2D && metal::g_Device)
        gDummyTexture2D = metal::g_Device->newTextureWithDescriptor(
            *MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormatBGRA8Unorm, 4, 4, false));
    AddCreatedTexture(id, gDummyTexture2D, false);
    // No null check is needed, since AddCreatedTexture has just made sure that the id has an
    // entry.
    Entry* entry = EntryOf(id);
    entry->sampler.filter = kTexFilterBilinear;
    entry->sampler.wrap = kTexWrapClamp;
    entry->sampler.aniso = 1;
    entry->sampler.flags &= ~1;
}

// Only stores the settings. The matching sampler state is looked up at the next SetTexture, so a
// change shows from the next binding on.
void TexturesMetal::SetTextureParams(TextureID id, TextureFilterMode filter, TextureWrapMode wrap, int aniso,
                                     bool hasMips)
{
    Entry* entry = EntryOf(id);
    if (entry == nullptr)
        return;
    entry->sampler.filter = static_cast<uint8_t>(filter);
    entry->sampler.wrap = static_cast<uint8_t>(wrap);
    // Clamped before narrowing to a byte, where 256 would otherwise wrap to 0. The limit of 16 is
    // applied later, in GetSampler.
    entry->sampler.aniso = static_cast<uint8_t>(std::clamp(aniso, 0, 255));
    entry->sampler.flags = static_cast<uint8_t>(hasMips ? (entry->sampler.flags | 1) : (entry->sampler.flags & ~1));
}

// Returns the cached state for these settings, building it on the first request. The reference
// points into m_Samplers, so it must not be used after ClearTextureResources.
const std::shared_ptr<MTLSamplerState>& TexturesMetal::GetSampler(const MetalSampler& sampler)
{
    auto found = m_Samplers.find(sampler);
    if (found != m_Samplers.end())
        return found->second;
    auto d = metal::NewDescriptor<MTLSamplerDescriptor>(metal::MTLSamplerDescriptorClass);
    // The stored bytes are capped to the last index of the filter and wrap tables, so larger
    // values behave as 2 and 1.
    const int filter = std::min<int>(sampler.filter, 2);
    const int wrap = std::min<int>(sampler.wrap, 1);
    d->minFilter = d->magFilter = kMetalFilters[filter];
    d->mipFilter = kMetalFiltersMip[filter];
    // Zero leaves the descriptor's default in place, because Metal accepts anisotropy from 1 to 16
    // only.
    if (sampler.aniso != 0)
        d->maxAnisotropy = std::min<unsigned long>(sampler.aniso, 16);
    d->rAddressMode = d->sAddressMode = d->tAddressMode = kMetalWrapModes[wrap];
    d->label = "Sampler_flt" + std::to_string(sampler.filter) + "_wrap" + std::to_string(sampler.wrap);
    std::shared_ptr<MTLSamplerState> state =
        metal::g_Device ? metal::g_Device->newSamplerStateWithDescriptor(*d) : nullptr;
    return m_Samplers.emplace(sampler, std::move(state)).first->second;
}

// False means that the id has no entry. Without a current encoder the sampler is still created and
// cached, and the result is true although nothing is bound; the same holds for stages other than
// vertex and fragment.
bool TexturesMetal::SetTexture(ShaderType stage, int textureIndex, int samplerIndex, TextureID id, float bias)
{
    (void)bias;
    Entry* entry = EntryOf(id);
    if (entry == nullptr)
        return false;
    const std::shared_ptr<MTLSamplerState>& sampler = GetSampler(entry->sampler);
    MTLRenderCommandEncoder* encoder = metal::g_CurrentEncoder.get();
    if (encoder == nullptr)
        return true;
    if (stage == kShaderFragment)
    {
        encoder->setFragmentTexture(entry->texture, static_cast<unsigned long>(textureIndex));
        encoder->setFragmentSamplerState(sampler, static_cast<unsigned long>(samplerIndex));
    }
    else if (stage == kShaderVertex)
    {
        encoder->setVertexTexture(entry->texture, static_cast<unsigned long>(textureIndex));
        encoder->setVertexSamplerState(sampler, static_cast<unsigned long>(samplerIndex));
    }
    return true;
}

void TexturesMetal::ClearTextureResources()
{
    m_Samplers.clear();
}

void TexturesMetal::UploadTexture2D(TextureID id, const uint8_t* data, int width, int height, TextureFormat format,
                                    int mipCount, TextureColorSpace colorSpace)
{
    // Metal cannot create a texture with a zero dimension, so an empty image leaves the id as it
    // was.
    if (width == 0 || height == 0)
        return;
    TextureFormat upload = format;
    const MTLPixelFormat pixelFormat = metal::PixelFormat(format, colorSpace == kTexColorSpaceSRGB, &upload);
    MTLTexture* texture = TextureFor(id, MTLTextureType2D, pixelFormat, width, height, 1, mipCount,
                                     Estimate(width, height, format, mipCount));
    for (int level = 0; level < mipCount; ++level)
    {
        // Null data still creates and registers the texture, leaving its contents unwritten.
        if (texture != nullptr && data != nullptr)
            Upload2DData(data, format, width, height, *texture, upload, level, 0, 0);
        // The step is measured in the source format, as the levels are packed one after another
        // before any conversion.
        if (data != nullptr)
            data += CalculateImageSize(width, height, format);
        // Each side stops at 1 on its own: 8x2 goes on to 4x1, 2x1 and 1x1.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

void TexturesMetal::UploadTextureCube(TextureID id, const uint8_t* data, int faceDataSize, int size,
                                      TextureFormat format, int mipCount, TextureColorSpace colorSpace)
{
    // The smallest side a cube level may have; levels below it are not created.
    const int minimum = (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
                            ? 16
                            : GetMinimumTextureMipSizeForFormat(format);
    const int smallLevels = CalculateMipMapCount3D(minimum, minimum, 1);
    // Leaves out the levels smaller than the minimum. A 256-pixel PVRTC_RGB4 cube has 9 levels,
    // and the 5 from 16 down to 1 count as small, so 9 - 5 + 1 = 5 remain: 256, 128, 64, 32 and
    // 16. A shorter chain keeps just its top level.
    const int levels = mipCount < smallLevels ? 1 : mipCount - smallLevels + 1;
    TextureFormat upload = format;
    const MTLPixelFormat pixelFormat = metal::PixelFormat(format, colorSpace == kTexColorSpaceSRGB, &upload);
    MTLTexture* texture = TextureFor(id, MTLTextureTypeCube, pixelFormat, size, size, 1, levels,
                                     Estimate(size, size, format, levels) * 6);
    for (int face = 0; face < 6 && texture != nullptr && data != nullptr; ++face)
    {
        // Each face starts at a multiple of faceDataSize, not where the previous loop ended,
        // because the data also holds the levels left out above. The cast makes the product
        // size_t, so it cannot overflow an int.
        const uint8_t* level = data + static_cast<size_t>(face) * faceDataSize;
        int side = size;
        for (int i = 0; i < levels; ++i)
        {
            Upload2DData(level, format, side, side, *texture, upload, i, face, 0);
            level += CalculateImageSize(side, side, format);
            side = std::max(side / 2, 1);
        }
    }
}

void TexturesMetal::UploadTexture3D(TextureID id, const uint8_t* data, int width, int height, int depth,
                                    TextureFormat format, int mipCount)
{
    TextureFormat upload = format;
    // sRGB is never requested for 3D textures.
    const MTLPixelFormat pixelFormat = metal::PixelFormat(format, false, &upload);
    MTLTexture* texture = TextureFor(id, MTLTextureType3D, pixelFormat, width, height, depth, mipCount,
                                     Estimate(width, height, format, mipCount) * static_cast<size_t>(depth));
    for (int level = 0; level < mipCount && texture != nullptr && data != nullptr; ++level)
    {
        // The data holds all slices of one level before the next level. Depth halves along with
        // the sides, so 8x8x4 is followed by 4x4x2 and 2x2x1.
        for (int slice = 0; slice < depth; ++slice)
        {
            Upload2DData(data, format, width, height, *texture, upload, level, 0, slice);
            data += CalculateImageSize(width, height, format);
        }
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        depth = std::max(depth / 2, 1);
    }
}

// Overwrites a rectangle of one level in a texture that already exists. An unknown id, an entry
// without a texture or null data makes it do nothing.
void TexturesMetal::UploadTextureSubData2D(TextureID id, const uint8_t* data, int mipLevel, int x, int y, int width,
                                           int height, TextureFormat format, TextureColorSpace colorSpace)
{
    Entry* entry = EntryOf(id);
    if (entry == nullptr || !entry->texture || data == nullptr)
        return;
    TextureFormat upload = format;
    // Called just for the upload format it writes; the pixel format was settled when the texture
    // was created.
    metal::PixelFormat(format, colorSpace == kTexColorSpaceSRGB, &upload);
    std::vector<uint8_t> converted;
    if (upload != format)
    {
        converted.resize(static_cast<size_t>(CalculateImageSize(width, height, upload)));
        ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                              const_cast<uint8_t*>(data));
        ImageReference target(width, height, GetRowBytesFromWidthAndFormat(width, upload), upload, converted.data());
        target.BlitImage(source);
        // From here data points into converted, which has to stay in scope until the copy below is
        // done.
        data = converted.data();
    }
    entry->texture->replaceRegion(
        MTLRegionMake2D(static_cast<unsigned long>(x), static_cast<unsigned long>(y), static_cast<unsigned long>(width),
                        static_cast<unsigned long>(height)),
        static_cast<unsigned long>(mipLevel), data, static_cast<unsigned long>(CalculateImageSize(width, 1, upload)));
}

void Metal_RegisterDummyTexture2D(TextureID texture)
{
    TexturesMetal::RegisterDummyTexture2D(texture);
}
