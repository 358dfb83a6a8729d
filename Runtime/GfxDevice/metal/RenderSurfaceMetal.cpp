/*
 * Creates, refills and frees the records behind Metal colour and depth surfaces. A full create
 * picks the pixel format, fills the record, makes its main texture from a descriptor, then derives
 * the second texture from a copy of that descriptor; dummies stop before any texture is made. The
 * texture table in TexturesMetal is shared state: an entry is added once a texture exists under a
 * valid id, and has to be removed when the record drops that id.
 */
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

#include <algorithm>

#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/TextureFormatMetal.h"
#include "Runtime/GfxDevice/metal/TexturesMetal.h"
#include "Runtime/Graphics/TextureFormat.h"

namespace metal
{
// Both have static storage, so they must not reach DestroyRenderSurface or DeallocRenderSurface,
// which delete their argument. They hold their own references to the textures copied in by
// SetAsDefaultFBO.
ColorRenderSurfaceMetal g_BackBufferColorSurface;
DepthRenderSurfaceMetal g_BackBufferDepthSurface;

namespace
{
// Clears every field but the textures. A refilled record that leaves its texture id behind takes
// the id's texture entry with it (the shell's records are refilled in place).
void ResetFields(RenderSurfaceMetal& record, TextureID keptId = TextureID())
{
    // When the record is refilled under the same id, the entry stays, because the id still belongs
    // to this record.
    if (record.textureID.IsValid() && record.textureID != keptId)
        TexturesMetal::RemoveCreatedTexture(record.textureID);
    // Assigning through the base type overwrites the engine part alone, which is why texture and
    // secondTexture survive.
    static_cast<RenderSurfaceBase&>(record) = RenderSurfaceBase();
}

RenderSurfaceMetal* NewRecord(bool color)
{
    if (color)
        return new ColorRenderSurfaceMetal();
    return new DepthRenderSurfaceMetal();
}
} // namespace

bool IsDummySurface(const RenderSurfaceBase* record)
{
    return record != nullptr && (record->flags & RenderSurfaceBase::kSurfaceCreateNeverUsed) != 0;
}

// Makes the record a dummy of the description's size (its textures stay as they are).
RenderSurfaceMetal* ResetAsDummy(RenderSurfaceMetal* record, bool color, const RenderSurfaceDescMetal& desc)
{
    ResetFields(*record);
    record->samples = 1;
    record->colorSurface = color;
    record->width = desc.width;
    record->height = desc.height;
    record->backBuffer = desc.backBuffer;
    // This replaces the whole flag word, so other creation flags are dropped and IsDummySurface
    // answers true.
    record->flags = RenderSurfaceBase::kSurfaceCreateNeverUsed;
    return record;
}

RenderSurfaceMetal* CreateDummySurface(bool color, const RenderSurfaceDescMetal& desc)
{
    return ResetAsDummy(NewRecord(color), color, desc);
}

RenderSurfaceMetal* CreateUpdateRenderSurface(RenderSurfaceMetal* record, bool color, TextureDimension dimension,
                                              TextureID textureId, MTLPixelFormat pixelFormat, unsigned flags,
                                              const RenderSurfaceDescMetal& desc)
{
    (void)dimension;
    (void)pixelFormat;
    // A dummy ignores textureId: the record ends up without an id, and its former table entry is
    // removed.
    if ((flags & RenderSurfaceBase::kSurfaceCreateNeverUsed) != 0)
    {
        return record == nullptr ? CreateDummySurface(color, desc) : ResetAsDummy(record, color, desc);
    }
    if (record == nullptr)
        record = NewRecord(color);
    ResetFields(*record, textureId);
    // A request for 0 samples becomes 1 and a request for 8 becomes 4.
    record->samples = std::clamp(desc.samples, 1, 4);
    record->colorSurface = color;
    record->width = desc.width;
    record->height = desc.height;
    record->flags = flags;
    record->backBuffer = desc.backBuffer;
    record->textureID = textureId;
    return record;
}

// Reads size, samples, flags and id from the record, so CreateUpdateRenderSurface has to fill it
// first.
std::shared_ptr<MTLTextureDescriptor> InitRenderSurfaceMetal(RenderSurfaceMetal& record, TextureDimension dimension,
                                                             MTLPixelFormat pixelFormat)
{
    auto d = NewDescriptor<MTLTextureDescriptor>(MTLTextureDescriptorClass);
    // The cube type wins over multisampling when choosing the texture type.
    if (dimension == kTexDimCUBE)
        d->textureType = MTLTextureTypeCube;
    else
        d->textureType = record.samples > 1 ? MTLTextureType2DMultisample : MTLTextureType2D;
    // A zero or negative size becomes 1, since Metal rejects empty textures.
    d->width = static_cast<unsigned long>(std::max(record.width, 1));
    d->height = static_cast<unsigned long>(std::max(record.height, 1));
    d->depth = 1;
    d->pixelFormat = pixelFormat;
    d->arrayLength = 1;
    d->mipmapLevelCount = (record.flags & RenderSurfaceBase::kSurfaceCreateMipmap) != 0
                              ? static_cast<unsigned long>(CalculateMipMapCount3D(record.width, record.height, 1))
                              : 1;
    d->sampleCount = static_cast<unsigned long>(std::min(record.samples, 4));
    // Without a device the texture is null and nothing is registered, yet the descriptor is still
    // returned for the caller to copy.
    record.texture = g_Device ? g_Device->newTextureWithDescriptor(*d) : nullptr;
    if (record.textureID.IsValid() && record.texture)
        TexturesMetal::AddCreatedTexture(record.textureID, record.texture, false);
    return d;
}

RenderSurfaceMetal* CreateColorRenderSurfaceFull(RenderTextureFormat format, TextureID textureId,
                                                 TextureDimension dimension, unsigned flags,
                                                 const RenderSurfaceDescMetal& desc)
{
    const MTLPixelFormat pixelFormat = PixelFormat(format, (flags & RenderSurfaceBase::kSurfaceCreateSRGB) != 0);
    RenderSurfaceMetal* record =
        CreateUpdateRenderSurface(nullptr, true, dimension, textureId, pixelFormat, flags, desc);
    // A dummy must leave here, before InitRenderSurfaceMetal would give it a texture.
    if (IsDummySurface(record))
        return record;
    std::shared_ptr<MTLTextureDescriptor> d = InitRenderSurfaceMetal(*record, dimension, pixelFormat);
    record->secondTexture.reset();
    // A multisampled texture needs a single-sample target to resolve into. With 4 samples, texture
    // holds 4 per pixel and secondTexture 1, at the same size and format.
    if (record->samples > 1 && g_Device)
    {
        MTLTextureDescriptor resolve = *d;
        resolve.sampleCount = 1;
        resolve.textureType = MTLTextureType2D;
        record->secondTexture = g_Device->newTextureWithDescriptor(resolve);
    }
    return record;
}

RenderSurfaceMetal* CreateDepthRenderSurfaceFull(DepthBufferFormat format, TextureID textureId,
                                                 TextureDimension dimension, unsigned flags,
                                                 const RenderSurfaceDescMetal& desc)
{
    const MTLPixelFormat pixelFormat = DepthPixelFormat(format);
    RenderSurfaceMetal* record =
        CreateUpdateRenderSurface(nullptr, false, dimension, textureId, pixelFormat, flags, desc);
    // Without a depth format the record keeps its size, flags and id but gets no textures.
    if (IsDummySurface(record) || format == kDepthFormatNone)
        return record;
    std::shared_ptr<MTLTextureDescriptor> d = InitRenderSurfaceMetal(*record, dimension, pixelFormat);
    record->secondTexture.reset();
    const MTLPixelFormat stencil = StencilPixelFormat(format);
    // A separate stencil texture is made only for formats that have a stencil pixel format; it
    // shares the depth texture's size and sample count.
    if (stencil != MTLPixelFormatInvalid && g_Device)
    {
        MTLTextureDescriptor copy = *d;
        copy.pixelFormat = stencil;
        record->secondTexture = g_Device->newTextureWithDescriptor(copy);
    }
    return record;
}

// A record's id is used even when it is invalid, in which case nothing is registered; a new id is
// made only when there is no record.
TextureID TextureIDFromSurface(RenderSurfaceMetal* record, MTLTexture* texture)
{
    TextureID id;
    if (record != nullptr)
        id = record->textureID;
    else if (texture != nullptr)
        id = IsGfxDevice() ? GetRealGfxDevice().CreateTextureID() : CreateTextureIDFromCounter();
    // shared_from_this requires the texture to be owned by a shared_ptr already.
    if (id.IsValid() && texture != nullptr)
        TexturesMetal::AddCreatedTexture(id, std::static_pointer_cast<MTLTexture>(texture->shared_from_this()), false);
    return id;
}

void DestroyRenderSurface(RenderSurfaceMetal* record)
{
    if (record == nullptr)
        return;
    if (record->textureID.IsValid())
    {
        if (IsGfxDevice())
            GetRealGfxDevice().DeleteTexture(record->textureID);
        // Runs with or without a device, so the table's entry never outlasts the record.
        TexturesMetal::RemoveCreatedTexture(record->textureID);
    }
    delete record;
}

void DeallocRenderSurface(RenderSurfaceMetal* record)
{
    // The texture id the record was given for the shell's texture goes with it: its entry would
    // otherwise outlive the record and keep the shell's texture alive.
    if (record != nullptr && record->textureID.IsValid())
        TexturesMetal::RemoveCreatedTexture(record->textureID);
    delete record;
}

// A null argument leaves the textures and size of that back-buffer record as they were.
void SetAsDefaultFBO(RenderSurfaceMetal* color, RenderSurfaceMetal* depth)
{
    if (color != nullptr)
    {
        // The base assignment carries no textures, so they are copied separately below.
        static_cast<RenderSurfaceBase&>(g_BackBufferColorSurface) = *color;
        g_BackBufferColorSurface.texture = color->texture;
        g_BackBufferColorSurface.secondTexture = color->secondTexture;
    }
    if (depth != nullptr)
    {
        static_cast<RenderSurfaceBase&>(g_BackBufferDepthSurface) = *depth;
        g_BackBufferDepthSurface.texture = depth->texture;
        g_BackBufferDepthSurface.secondTexture = depth->secondTexture;
    }
    // Set after the copies, which may have brought in other values from the source surfaces.
    g_BackBufferColorSurface.backBuffer = g_BackBufferDepthSurface.backBuffer = true;
    g_BackBufferColorSurface.colorSurface = true;
    g_BackBufferDepthSurface.colorSurface = false;
}
} // namespace metal
