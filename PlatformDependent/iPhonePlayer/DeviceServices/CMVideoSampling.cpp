/*
 * Turns each sampled video frame into a texture and keeps that frame's pixel buffer for later
 * reads. Initialize picks one of two paths for the life of the struct: a texture cache that wraps
 * the buffer, or two OpenGL ES names that take uploads in turn. Each sample releases what the
 * previous frame held before storing its own. Uninitialize gives everything back and must run
 * before the struct is initialized again.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/CMVideoSampling.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

// The BGRA source format of the platform's BGRA8888 upload extension.
constexpr unsigned kGLSourceBGRA = 0x80E1;

// Overwrites the struct without releasing anything, so it must not hold a live cache, buffer or
// texture names at this point.
void CMVideoSampling_Initialize(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling();
    if (CanUseCVTextureCache())
        sampling->cvTextureCache = CreateCVTextureCache();
    else
        gGL.GenTextures(2, sampling->glTex);
}

void CMVideoSampling_Uninitialize(CMVideoSampling* sampling)
{
    if (sampling->cvImageBuffer != nullptr)
    {
        CFRelease(static_cast<CVObject*>(sampling->cvImageBuffer));
        sampling->cvImageBuffer = nullptr;
    }
    // The texture is released before the cache it was made from.
    if (sampling->cvTextureCacheTexture != nullptr)
    {
        CFRelease(static_cast<CVObject*>(sampling->cvTextureCacheTexture));
        sampling->cvTextureCacheTexture = nullptr;
    }
    if (sampling->cvTextureCache != nullptr)
    {
        CFRelease(static_cast<CVObject*>(sampling->cvTextureCache));
        sampling->cvTextureCache = nullptr;
    }
    // Both names are generated and deleted together, so testing the first is enough. Zeroing them
    // makes a second call do nothing.
    if (sampling->glTex[0] != 0)
    {
        gGL.DeleteTextures(2, sampling->glTex);
        sampling->glTex[0] = sampling->glTex[1] = 0;
    }
}

intptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, void* sampleBuffer, uint64_t* width, uint64_t* height)
{
    // The old buffer is kept until the next frame arrives, so its pixels can still be read between
    // frames.
    if (sampling->cvImageBuffer != nullptr)
        CFRelease(static_cast<CVObject*>(sampling->cvImageBuffer));
    CVImageBufferRef image = CMSampleBufferGetImageBuffer(static_cast<CMSampleBufferRef>(sampleBuffer));
    // The sample buffer owns the image it returns, so this retain is what keeps the pixels alive
    // after the caller drops the sample.
    CFRetain(image);
    *width = CVPixelBufferGetWidth(image);
    *height = CVPixelBufferGetHeight(image);

    intptr_t texture = 0;
    if (sampling->cvTextureCache != nullptr)
    {
        if (sampling->cvTextureCacheTexture != nullptr)
        {
            // The old texture has to go before the flush, because the cache can recycle only what
            // is no longer in use.
            CFRelease(static_cast<CVObject*>(sampling->cvTextureCacheTexture));
            FlushCVTextureCache(sampling->cvTextureCache);
        }
        sampling->cvTextureCacheTexture =
            CreateTextureFromCVTextureCache(sampling->cvTextureCache, image, unsigned(*width), unsigned(*height));
        if (sampling->cvTextureCacheTexture != nullptr)
            texture = intptr_t(GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture));
    }
    else if (sampling->glTex[1] != 0 && image != nullptr)
    {
        CVPixelBufferLockBaseAddress(image, kCVPixelBufferLock_ReadOnly);
        GLint previous = 0;
        gGL.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        gGL.BindTexture(GL_TEXTURE_2D, sampling->glTex[1]);
        gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(*width), GLsizei(*height), 0, kGLSourceBGRA, GL_UNSIGNED_BYTE,
                       CVPixelBufferGetBaseAddress(image));
        gGL.BindTexture(GL_TEXTURE_2D, GLuint(previous));
        CVPixelBufferUnlockBaseAddress(image, kCVPixelBufferLock_ReadOnly);
        // The swap spares the texture handed out last. With names {5, 6} the first frame fills 6
        // and leaves {6, 5}, the next fills 5, and 6 is overwritten only by the third.
        const unsigned filled = sampling->glTex[1];
        sampling->glTex[1] = sampling->glTex[0];
        sampling->glTex[0] = filled;
        texture = intptr_t(filled);
    }
    sampling->cvImageBuffer = image;

    // On Metal the value is a texture object and not an OpenGL ES name, so these calls must be
    // skipped. The frame has no mipmaps, which the default minifying filter would need, and
    // clamping allows sizes that are not powers of two.
    if (texture != 0 && !IsVideoTextureCacheOnMetal())
    {
        // The engine's device keeps what it bound: the binding it had comes back afterwards.
        GLint previous = 0;
        gGL.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        gGL.BindTexture(GL_TEXTURE_2D, GLuint(texture));
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gGL.BindTexture(GL_TEXTURE_2D, GLuint(previous));
    }
    return texture;
}

intptr_t CMVideoSampling_LastSampledTexture(CMVideoSampling* sampling)
{
    return sampling->cvTextureCacheTexture != nullptr
               ? intptr_t(GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture))
               : 0;
}
