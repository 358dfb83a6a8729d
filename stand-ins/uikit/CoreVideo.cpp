/*
 * Implements reference-counted pixel buffers, sample buffers and the texture caches that turn a
 * pixel buffer into a GL or Metal texture, in plain memory and GL calls. An image travels from
 * CVPixelBufferCreate through a sample buffer to a texture, and each holder retains it and
 * releases it when done. GL textures return to their cache's free list on the last release, so
 * their names and storage serve later frames, while Metal textures are new objects carrying a
 * serial number. Failure codes set through the uikit functions make cache or texture creation fail
 * on demand.
 */
#include "stand-ins/uikit/CoreVideo.h"

#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

// The BGRA source format of the platform's BGRA8888 upload extension.
constexpr unsigned kGLSourceBGRA = 0x80E1;

namespace
{
CVReturn gCacheCreateFailure = kCVReturnSuccess;
CVReturn gTextureFailure = kCVReturnSuccess;
int gLivePixelBuffers = 0;
uint64_t gMetalTextureSerial = 0;

// CVPixelBufferCreate makes its buffers as this type, so the live count rises with each creation
// and falls when the buffer is destroyed. A count that stays up points to a missing CFRelease.
class LivePixelBuffer : public CVPixelBuffer
{
public:
    LivePixelBuffer() { ++gLivePixelBuffers; }
    ~LivePixelBuffer() override { --gLivePixelBuffers; }
};

// Makes the context current for the scope and puts the previous one back.
class ContextScope
{
public:
    explicit ContextScope(const std::shared_ptr<EAGLContext>& context) : m_Previous(EAGLContext::currentContextShared())
    {
        // If the wanted context is already current, the destructor neither flushes nor switches.
        // Otherwise the shared pointer keeps the previous context alive until it is put back.
        m_Switched = context.get() != m_Previous.get();
        if (m_Switched)
            EAGLContext::setCurrentContext(context);
    }
    ~ContextScope()
    {
        if (!m_Switched)
            return;
        // What this context wrote reaches the others of its share group once flushed.
        gGL.Flush();
        EAGLContext::setCurrentContext(m_Previous);
    }

private:
    std::shared_ptr<EAGLContext> m_Previous;
    bool m_Switched = false;
};
} // namespace

CMTime CMTimeMake(int64_t value, int32_t timescale)
{
    CMTime t;
    t.value = value;
    t.timescale = timescale;
    // A timescale of zero or less leaves the flag clear. CMTimeMake(1, 30) is one thirtieth of a
    // second.
    t.flags = timescale > 0 ? 1u : 0u;
    return t;
}

double CMTimeGetSeconds(const CMTime& t)
{
    return CMTIME_IS_VALID(t) ? double(t.value) / double(t.timescale) : 0.0;
}

int CMTimeCompare(const CMTime& a, const CMTime& b)
{
    // Two invalid times compare equal, and an invalid time sorts before a valid one.
    if (!CMTIME_IS_VALID(a) || !CMTIME_IS_VALID(b))
        return CMTIME_IS_VALID(a) == CMTIME_IS_VALID(b) ? 0 : (CMTIME_IS_VALID(a) ? 1 : -1);
    // a.value / a.timescale against b.value / b.timescale without rounding.
    const __int128 left = __int128(a.value) * b.timescale;
    const __int128 right = __int128(b.value) * a.timescale;
    // For 1/30 against 2/60 both products are 60, so the result is 0. The products need 128 bits
    // because a 64-bit value times a 32-bit timescale can overflow 64.
    return left < right ? -1 : (left > right ? 1 : 0);
}

void CFRetain(const CVObject* object)
{
    if (object != nullptr)
        ++object->m_Count;
}

void CFRelease(const CVObject* object)
{
    // Reaching zero does not always mean deletion: lastRelease decides, and a pooled GL texture
    // goes back to its cache instead.
    if (object != nullptr && --object->m_Count == 0)
        const_cast<CVObject*>(object)->lastRelease();
}

CVReturn CVPixelBufferCreate(int width, int height, uint32_t format, const CVPixelBufferAttributes& attributes,
                             CVPixelBufferRef* out)
{
    *out = nullptr;
    if (width < 1 || height < 1 || format != kCVPixelFormatType_32BGRA)
        return kCVReturnInvalidArgument;
    auto* buffer = new LivePixelBuffer;
    buffer->width = width;
    buffer->height = height;
    buffer->bytesPerRow = size_t(width) * 4;
    buffer->attributes = attributes;
    // The explicit size and format replace whatever the passed attributes say, so the stored
    // attributes match the real buffer. Rows are packed without padding: a width of 640 gives 2560
    // bytes per row.
    buffer->attributes.width = width;
    buffer->attributes.height = height;
    buffer->attributes.pixelFormat = format;
    buffer->bytes.assign(buffer->bytesPerRow * size_t(height), 0);
    *out = buffer;
    return kCVReturnSuccess;
}

CVReturn CVPixelBufferLockBaseAddress(CVPixelBufferRef buffer, uint64_t)
{
    if (buffer == nullptr)
        return kCVReturnInvalidArgument;
    ++buffer->lockCount;
    return kCVReturnSuccess;
}

// Locks are counted, so two locks need two unlocks, and an unlock without a lock is an error. The
// base address can be had only while the count is above zero.
CVReturn CVPixelBufferUnlockBaseAddress(CVPixelBufferRef buffer, uint64_t)
{
    if (buffer == nullptr || buffer->lockCount == 0)
        return kCVReturnInvalidArgument;
    --buffer->lockCount;
    return kCVReturnSuccess;
}

void* CVPixelBufferGetBaseAddress(CVPixelBufferRef buffer)
{
    return buffer != nullptr && buffer->lockCount > 0 ? buffer->bytes.data() : nullptr;
}

size_t CVPixelBufferGetBytesPerRow(CVPixelBufferRef buffer)
{
    return buffer != nullptr ? buffer->bytesPerRow : 0;
}
size_t CVPixelBufferGetWidth(CVPixelBufferRef buffer)
{
    return buffer != nullptr ? size_t(buffer->width) : 0;
}
size_t CVPixelBufferGetHeight(CVPixelBufferRef buffer)
{
    return buffer != nullptr ? size_t(buffer->height) : 0;
}
int CVPixelBufferLiveCount()
{
    return gLivePixelBuffers;
}

CMSampleBuffer::~CMSampleBuffer()
{
    CFRelease(imageBuffer);
}

CMSampleBufferRef CMSampleBufferCreateForImageBuffer(CVImageBufferRef image, CMTime presentationTime)
{
    auto* sample = new CMSampleBuffer;
    // The sample takes its own reference, which its destructor gives up, so the caller may release
    // the image right after this call.
    CFRetain(image);
    sample->imageBuffer = image;
    sample->presentationTime = presentationTime;
    return sample;
}

CVImageBufferRef CMSampleBufferGetImageBuffer(CMSampleBufferRef sample)
{
    return sample != nullptr ? sample->imageBuffer : nullptr;
}

CMTime CMSampleBufferGetPresentationTimeStamp(CMSampleBufferRef sample)
{
    return sample != nullptr ? sample->presentationTime : CMTime();
}

void CVOpenGLESTexture::lastRelease()
{
    // The pixel buffer is released before the texture is pooled, so an idle texture does not keep
    // a frame's memory alive. Nothing may touch the object after the branch below, as it may be
    // deleted or ready for reuse.
    CFRelease(buffer);
    buffer = nullptr;
    if (m_Cache != nullptr)
        m_Cache->giveBack(this);
    else
        delete this;
}

void CVOpenGLESTextureCache::giveBack(CVOpenGLESTexture* texture)
{
    // The count is set for the next caller, who receives the texture with one reference. The GL
    // name and size stay, so that its storage can be used again.
    texture->m_Count = 1;
    m_Free.push_back(texture);
}

CVOpenGLESTextureCache::~CVOpenGLESTextureCache()
{
    // Textures still held outside keep working as plain objects; their names go with the context.
    std::vector<unsigned> names;
    for (std::unique_ptr<CVOpenGLESTexture>& texture : m_Owned)
    {
        // The name is collected before it may be zeroed below, so names of textures still held
        // outside are deleted too.
        if (texture->name != 0)
            names.push_back(texture->name);
        bool free = false;
        for (CVOpenGLESTexture* f : m_Free)
            free = free || f == texture.get();
        if (!free)
        {
            // Clearing the cache pointer makes the holder's last CFRelease delete the texture
            // rather than return it to a destroyed cache. The unique_ptr must let go as well, or
            // the object would be freed under its holder. Textures on the free list stay owned and
            // die with m_Owned.
            texture->m_Cache = nullptr;
            texture->name = 0;
            texture.release();
        }
    }
    if (!names.empty() && context != nullptr)
    {
        // GL deletes names in the current context, so the cache's own context has to be current
        // here.
        ContextScope scope(context);
        gGL.DeleteTextures(GLsizei(names.size()), names.data());
    }
}

CVReturn CVOpenGLESTextureCacheCreate(const std::shared_ptr<EAGLContext>& context, CVOpenGLESTextureCacheRef* out)
{
    *out = nullptr;
    // A forced failure is returned before the arguments are looked at.
    if (gCacheCreateFailure != kCVReturnSuccess)
        return gCacheCreateFailure;
    if (context == nullptr)
        return kCVReturnInvalidArgument;
    auto* cache = new CVOpenGLESTextureCache;
    cache->context = context;
    *out = cache;
    return kCVReturnSuccess;
}

CVReturn CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCacheRef cache, CVImageBufferRef image,
                                                      unsigned target, int internalFormat, int width, int height,
                                                      unsigned format, unsigned type, size_t plane,
                                                      CVOpenGLESTextureRef* out)
{
    *out = nullptr;
    if (gTextureFailure != kCVReturnSuccess)
        return gTextureFailure;
    // Only the whole image can be mapped: a 640x480 buffer asked for as 320x240 is refused.
    if (cache == nullptr || image == nullptr || plane != 0 || width != image->width || height != image->height)
        return kCVReturnInvalidArgument;
    if (internalFormat != GL_RGBA || format != kGLSourceBGRA || type != GL_UNSIGNED_BYTE)
        return kCVReturnPixelBufferNotOpenGLCompatible;
    CVOpenGLESTexture* texture = nullptr;
    if (!cache->m_Free.empty())
    {
        // The texture given back last is reused first. A new one is made only when all are in use,
        // so the pool grows to the largest number held at once.
        texture = cache->m_Free.back();
        cache->m_Free.pop_back();
    }
    else
    {
        cache->m_Owned.push_back(std::make_unique<CVOpenGLESTexture>());
        texture = cache->m_Owned.back().get();
        texture->m_Cache = cache;
    }
    ContextScope scope(cache->context);
    // This must be worked out before a name is generated, since a zero name is one of its signs.
    // Fresh textures get storage from TexImage2D; a reused one of the same size is only
    // overwritten. Going from 640x480 to 1280x720 counts as fresh.
    const bool fresh = texture->name == 0 || texture->width != width || texture->height != height;
    if (texture->name == 0)
        gGL.GenTextures(1, &texture->name);
    texture->target = target;
    GLint previous = 0;
    // The caller's 2D binding is saved so that an upload to GL_TEXTURE_2D does not disturb its GL
    // state.
    gGL.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    gGL.BindTexture(target, texture->name);
    const uint8_t* pixels = image->bytes.data();
    // The platform takes BGRA into an RGBA texture; a driver that does not gets an RGBA copy.
    if (cache->m_BGRAUploads != 0)
    {
        // m_BGRAUploads is -1 until the driver has been tried, then 1 if it takes BGRA or 0 if
        // not. Older errors are drained first, so that the check after the upload sees only this
        // upload's error.
        if (cache->m_BGRAUploads == -1)
            while (gGL.GetError() != GL_NO_ERROR)
            {
            }
        if (fresh)
            gGL.TexImage2D(target, 0, internalFormat, width, height, 0, format, type, pixels);
        else
            gGL.TexSubImage2D(target, 0, 0, 0, width, height, format, type, pixels);
        // A refusal sets 0, which sends this same frame through the conversion below, so the first
        // frame is not lost. Later calls skip the trial.
        if (cache->m_BGRAUploads == -1)
            cache->m_BGRAUploads = gGL.GetError() == GL_NO_ERROR ? 1 : 0;
    }
    if (cache->m_BGRAUploads == 0)
    {
        const size_t count = size_t(width) * size_t(height) * 4;
        // The conversion area only grows and is kept between frames, which avoids an allocation
        // for each upload.
        if (cache->m_Swizzled.size() < count)
            cache->m_Swizzled.resize(count);
        uint8_t* rgba = cache->m_Swizzled.data();
        for (size_t i = 0; i < count; i += 4)
        {
            // Red and blue change places while green and alpha stay: bytes 10, 20, 30, 255 become
            // 30, 20, 10, 255.
            rgba[i] = pixels[i + 2];
            rgba[i + 1] = pixels[i + 1];
            rgba[i + 2] = pixels[i];
            rgba[i + 3] = pixels[i + 3];
        }
        if (fresh)
            gGL.TexImage2D(target, 0, GL_RGBA, width, height, 0, GL_RGBA, type, rgba);
        else
            gGL.TexSubImage2D(target, 0, 0, 0, width, height, GL_RGBA, type, rgba);
    }
    gGL.BindTexture(target, GLuint(previous));
    ++cache->uploadCount;
    texture->width = width;
    texture->height = height;
    // The texture keeps the image alive until its own last release, even though the pixels have
    // already been copied to GL.
    CFRetain(image);
    texture->buffer = image;
    *out = texture;
    return kCVReturnSuccess;
}

void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCacheRef cache, uint64_t)
{
    // A flush is only counted. Free textures stay in the pool with their GL names.
    if (cache != nullptr)
        ++cache->flushCount;
}

unsigned CVOpenGLESTextureGetName(CVOpenGLESTextureRef texture)
{
    return texture != nullptr ? texture->name : 0;
}
unsigned CVOpenGLESTextureGetTarget(CVOpenGLESTextureRef texture)
{
    return texture != nullptr ? texture->target : 0;
}
bool CVOpenGLESTextureIsFlipped(CVOpenGLESTextureRef)
{
    return false;
}

CVMetalTexture::~CVMetalTexture()
{
    CFRelease(buffer);
}

CVReturn CVMetalTextureCacheCreate(void* device, CVMetalTextureCacheRef* out)
{
    *out = nullptr;
    if (gCacheCreateFailure != kCVReturnSuccess)
        return gCacheCreateFailure;
    auto* cache = new CVMetalTextureCache;
    cache->device = device;
    *out = cache;
    return kCVReturnSuccess;
}

CVReturn CVMetalTextureCacheCreateTextureFromImage(CVMetalTextureCacheRef cache, CVImageBufferRef image,
                                                   int pixelFormat, int width, int height, size_t plane,
                                                   CVMetalTextureRef* out)
{
    *out = nullptr;
    if (gTextureFailure != kCVReturnSuccess)
        return gTextureFailure;
    if (cache == nullptr || image == nullptr || plane != 0 || width != image->width || height != image->height)
        return kCVReturnInvalidArgument;
    // No pixels are copied and the pixel format is recorded unchecked. The texture refers to the
    // image's buffer and holds a reference to it until destroyed.
    auto* texture = new CVMetalTexture;
    CFRetain(image);
    texture->buffer = image;
    texture->pixelFormat = pixelFormat;
    texture->width = width;
    texture->height = height;
    // The serial is raised before use, so the first texture gets 1 and 0 is left for a null
    // texture.
    texture->texture = ++gMetalTextureSerial;
    *out = texture;
    return kCVReturnSuccess;
}

void CVMetalTextureCacheFlush(CVMetalTextureCacheRef cache, uint64_t)
{
    if (cache != nullptr)
        ++cache->flushCount;
}

uint64_t CVMetalTextureGetTexture(CVMetalTextureRef texture)
{
    return texture != nullptr ? texture->texture : 0;
}

bool CVMetalTextureIsFlipped(CVMetalTextureRef)
{
    return false;
}

namespace uikit
{
void SetTextureCacheCreateFailure(CVReturn code)
{
    gCacheCreateFailure = code;
}
void SetTextureFromImageFailure(CVReturn code)
{
    gTextureFailure = code;
}
// Clears only the forced failures. The live buffer count and the Metal serial run on, so buffers
// still held remain counted.
void ResetCoreVideo()
{
    gCacheCreateFailure = kCVReturnSuccess;
    gTextureFailure = kCVReturnSuccess;
}
} // namespace uikit
