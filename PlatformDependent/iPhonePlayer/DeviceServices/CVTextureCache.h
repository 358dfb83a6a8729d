#pragma once
// The video texture cache: textures of video pixel buffers for the selected rendering interface,
// over the platform's texture caches (OpenGL ES on the main screen's context, or Metal on the
// Metal device). Caches, textures and buffers are the platform's counted objects, handed around
// untyped; whoever gets one from a Create function releases it (CFRelease). Pixel buffers and
// textures are 32-bit BGRA: for OpenGL ES internal format RGBA from source BGRA (0x80E1) and
// unsigned bytes, for Metal pixel format 80. Main thread only.
#include <cstdint>
#include <memory>

class EAGLContext;

// What the cache needs of the shell: the selected rendering interface (4: Metal), the main
// screen's context and the Metal device. The app shell installs them when it starts; without
// them the interface is OpenGL ES on the current context.
struct VideoTextureCacheServices
{
    int (*selectedRenderingAPI)() = nullptr;
    std::shared_ptr<EAGLContext> (*mainScreenContextGLES)() = nullptr;
    void* (*metalDevice)() = nullptr;
    // The game view's content orientation (1 to 4), which the camera's rotation follows.
    int (*currentOrientation)() = nullptr;
};
void SetVideoTextureCacheServices(const VideoTextureCacheServices& services);
const VideoTextureCacheServices& GetVideoTextureCacheServices();

bool CanUseCVTextureCache();
// Whether the selected interface is Metal.
bool IsVideoTextureCacheOnMetal();
// A new cache, or null (before iOS 5.0, or the platform's failure, printed with its code).
void* CreateCVTextureCache();
void FlushCVTextureCache(void* cache);
// A texture of plane 0 of the buffer, or null (printed with the platform's code on failure).
void* CreateTextureFromCVTextureCache(void* cache, void* pixelBuffer, unsigned width, unsigned height);
// The texture's OpenGL ES name (0 on Metal).
unsigned GetGLTextureFromCVTextureCache(void* texture);
// The texture's Metal texture (0 on OpenGL ES).
uint64_t GetMetalTextureFromCVTextureCache(void* texture);
// Whichever of the two fits the interface.
uint64_t GetTextureFromCVTextureCache(void* texture);
// A new BGRA buffer compatible with the interface and backed by a shareable surface.
void* CreatePixelBufferForCVTextureCache(unsigned width, unsigned height);
// A pixel buffer as above (through the output) and a texture made of it.
void* CreateReadableRTFromCVTextureCache(void* cache, unsigned width, unsigned height, void** pixelBuffer);
// Releases a cache, texture or buffer of these functions and clears the pointer (null: nothing).
void ReleaseCVObject(void*& object);
// Whether the texture's rows run bottom-up.
bool IsCVTextureFlipped(void* texture);
