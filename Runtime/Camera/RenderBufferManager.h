#pragma once
// The pool of temporary render textures: shadow maps, depth textures, image-filter targets and grab
// passes take a texture for part of a frame and give it back. A request is served by a free texture
// of exactly the same description when there is one, otherwise a new render texture is made (its
// surfaces come at its first use); free textures nobody takes again for more than a number of
// collections are destroyed. One pool exists from engine start-up to shut-down. Main thread only.
#include <list>
#include <utility>

#include "Runtime/BaseClasses/BaseObject.h"   // PPtr
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // DepthBufferFormat, RenderTextureFormat

class RenderTexture;

// Colour read-write mode of a request.
enum RenderTextureReadWrite
{
    kRTReadWriteDefault = 0, // sRGB in the linear colour space
    kRTReadWriteLinear = 1,
    kRTReadWriteSRGB = 2,
};

class RenderBufferManager
{
public:
    // Request flags: a cube map; marks stored on the texture (bit 1: its surfaces may be reused,
    // set again on every reuse; bit 2: it shares a depth surface, which requests must match).
    enum
    {
        kRBCubemap = 1 << 0,
        kRBPooledSurfaces = 1 << 1,
        kRBPooledDepth = 1 << 2,
    };

    static void InitRenderBufferManager();
    static void CleanupRenderBufferManager();

    // width or height below 1: the current camera's pixel size divided by -n for -n (any other
    // value takes the full size). None for an impossible request: a cube map not square or not a
    // power of two, anti-aliasing other than 1, 2, 4 or 8, a camera-relative size without a
    // current camera or for a cube map.
    RenderTexture* GetTempBuffer(int width, int height, DepthBufferFormat depthFormat, RenderTextureFormat colorFormat,
                                 unsigned flags, RenderTextureReadWrite readWrite = kRTReadWriteDefault,
                                 int antiAliasing = 1);
    // Gives a texture back; one that was not taken is reported and ignored.
    void ReleaseTempBuffer(RenderTexture* rt);
    // Counts one collection and destroys the free textures given back more than framesDelay
    // collections ago.
    void GarbageCollect(int framesDelay);
    // Destroys every taken and free texture.
    void Cleanup();

    int GetFrameCount() const { return m_CurrentFrame; }
    size_t GetFreeCount() const { return m_FreeTextures.size(); }
    size_t GetTakenCount() const { return m_TakenTextures.size(); }
    // Textures made so far (their names count with it).
    int GetCreatedCount() const { return m_TempBufferCounter; }

    static inline RenderBufferManager* s_Instance = nullptr;

private:
    std::list<std::pair<int, PPtr<RenderTexture>>> m_FreeTextures;  // (release frame, texture), oldest first
    std::list<std::pair<int, PPtr<RenderTexture>>> m_TakenTextures; // (take frame, texture)
    int m_TempBufferCounter = 0;
    int m_CurrentFrame = 0;
};

inline RenderBufferManager* GetRenderBufferManagerPtr()
{
    return RenderBufferManager::s_Instance;
}
inline RenderBufferManager& GetRenderBufferManager()
{
    return *RenderBufferManager::s_Instance;
}
