/*
 * Creates, reads and releases video textures through one untyped interface over the OpenGL ES and
 * Metal texture caches. Nearly every call asks the installed services which interface is selected
 * and casts its pointer to match, so the selection must stay the same while a cache or texture is
 * alive. The usual path is a cache, then a texture made from a pixel buffer, then its native name.
 * Failures come back as null or 0.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/EAGL.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/ObjCRuntime.h" // NSAssert
#include "stand-ins/uikit/gl/GLFunctions.h"

// The BGRA source format of the platform's BGRA8888 upload extension.
constexpr unsigned kGLSourceBGRA = 0x80E1;

namespace
{
// Until the shell installs its services each entry is null, and the callers below test for that
// before using one.
VideoTextureCacheServices gServices;
const int kApiMetal = 4;
const int kMetalPixelFormatBGRA8Unorm = 80;

// Asked afresh on each call and never stored. Without the service the answer is false, which
// selects OpenGL ES.
bool IsMetal()
{
    return gServices.selectedRenderingAPI != nullptr && gServices.selectedRenderingAPI() == kApiMetal;
}
} // namespace

void SetVideoTextureCacheServices(const VideoTextureCacheServices& services)
{
    gServices = services;
}

const VideoTextureCacheServices& GetVideoTextureCacheServices()
{
    return gServices;
}

bool IsVideoTextureCacheOnMetal()
{
    return IsMetal();
}

bool CanUseCVTextureCache()
{
    return ios50orNewer;
}

void* CreateCVTextureCache()
{
    if (!ios50orNewer)
        return nullptr;
    CVReturn error = kCVReturnSuccess;
    void* cache = nullptr;
    if (IsMetal())
    {
        CVMetalTextureCacheRef metal = nullptr;
        error = CVMetalTextureCacheCreate(gServices.metalDevice != nullptr ? gServices.metalDevice() : nullptr, &metal);
        cache = metal;
    }
    else
    {
        // A cache belongs to the context it is created with, so the main screen's context is
        // preferred, and the current one serves only when no service is installed.
        const std::shared_ptr<EAGLContext> context = gServices.mainScreenContextGLES != nullptr
                                                         ? gServices.mainScreenContextGLES()
                                                         : EAGLContext::currentContextShared();
        CVOpenGLESTextureCacheRef gles = nullptr;
        error = CVOpenGLESTextureCacheCreate(context, &gles);
        cache = gles;
    }
    // Both branches leave their result in the same two variables, so one check covers either
    // interface. The cache is returned only when the platform reports success.
    if (error != kCVReturnSuccess)
    {
        ::printf_console("Error at CVOpenGLESTextureCacheCreate: %d", int(error));
        return nullptr;
    }
    return cache;
}

void FlushCVTextureCache(void* cache)
{
    if (!ios50orNewer || cache == nullptr)
        return;
    if (IsMetal())
        CVMetalTextureCacheFlush(static_cast<CVMetalTextureCacheRef>(cache), 0);
    else
        CVOpenGLESTextureCacheFlush(static_cast<CVOpenGLESTextureCacheRef>(cache), 0);
}

void* CreateTextureFromCVTextureCache(void* cache, void* pixelBuffer, unsigned width, unsigned height)
{
    // A null buffer is accepted and gives null, which lets callers pass on the result of a failed
    // buffer creation.
    if (!ios50orNewer || cache == nullptr || pixelBuffer == nullptr)
        return nullptr;
    CVImageBufferRef image = static_cast<CVImageBufferRef>(pixelBuffer);
    CVReturn error = kCVReturnSuccess;
    void* texture = nullptr;
    if (IsMetal())
    {
        CVMetalTextureRef metal = nullptr;
        error =
            CVMetalTextureCacheCreateTextureFromImage(static_cast<CVMetalTextureCacheRef>(cache), image,
                                                      kMetalPixelFormatBGRA8Unorm, int(width), int(height), 0, &metal);
        texture = metal;
    }
    else
    {
        CVOpenGLESTextureRef gles = nullptr;
        error = CVOpenGLESTextureCacheCreateTextureFromImage(static_cast<CVOpenGLESTextureCacheRef>(cache), image,
                                                             GL_TEXTURE_2D, GL_RGBA, int(width), int(height),
                                                             kGLSourceBGRA, GL_UNSIGNED_BYTE, 0, &gles);
        texture = gles;
    }
    if (error != kCVReturnSuccess)
    {
        ::printf_console("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d", int(error));
        return nullptr;
    }
    return texture;
}

unsigned GetGLTextureFromCVTextureCache(void* texture)
{
    // The assert reports a call made under the wrong interface. The test after it returns 0 if
    // execution goes on, so a Metal texture is never cast to the OpenGL ES type.
    NSAssert(!IsMetal(), "KestoSelectedRenderingAPI() != apiMetal");
    if (!ios50orNewer || IsMetal())
        return 0;
    return CVOpenGLESTextureGetName(static_cast<CVOpenGLESTextureRef>(texture));
}

uint64_t GetMetalTextureFromCVTextureCache(void* texture)
{
    NSAssert(IsMetal(), "KestoSelectedRenderingAPI() == apiMetal");
    if (!ios50orNewer || !IsMetal())
        return 0;
    return CVMetalTextureGetTexture(static_cast<CVMetalTextureRef>(texture));
}

uint64_t GetTextureFromCVTextureCache(void* texture)
{
    // An OpenGL ES name is widened to 64 bits here so that both kinds of texture fit one return
    // type.
    return IsMetal() ? GetMetalTextureFromCVTextureCache(texture) : GetGLTextureFromCVTextureCache(texture);
}

void* CreatePixelBufferForCVTextureCache(unsigned width, unsigned height)
{
    CVPixelBufferAttributes attributes;
    attributes.pixelFormat = kCVPixelFormatType_32BGRA;
    attributes.width = int(width);
    attributes.height = int(height);
    if (IsMetal())
        attributes.metalCompatibility = true;
    else
        attributes.openGLESCompatibility = true;
    // Surface backing is what lets a texture cache share the buffer's memory with the GPU without
    // copying.
    attributes.hasSurfaceProperties = true;
    // Starts as null, so the caller gets null when the platform makes no buffer.
    CVPixelBufferRef buffer = nullptr;
    CVPixelBufferCreate(int(width), int(height), kCVPixelFormatType_32BGRA, attributes, &buffer);
    return buffer;
}

void* CreateReadableRTFromCVTextureCache(void* cache, unsigned width, unsigned height, void** pixelBuffer)
{
    *pixelBuffer = CreatePixelBufferForCVTextureCache(width, height);
    // If only the texture fails, the result is null but the output still holds a buffer, which the
    // caller must release.
    return CreateTextureFromCVTextureCache(cache, *pixelBuffer, width, height);
}

bool IsCVTextureFlipped(void* texture)
{
    // No texture counts as not flipped, so callers may ask before the first frame.
    if (texture == nullptr)
        return false;
    if (IsMetal())
        return CVMetalTextureIsFlipped(static_cast<CVMetalTextureRef>(texture));
    return CVOpenGLESTextureIsFlipped(static_cast<CVOpenGLESTextureRef>(texture));
}

// Takes the pointer by reference in order to clear it, so a second call on the same variable
// releases nothing.
void ReleaseCVObject(void*& object)
{
    if (object != nullptr)
        CFRelease(static_cast<CVObject*>(object));
    object = nullptr;
}
