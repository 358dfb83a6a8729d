/*
 * Lends render textures for short use and recycles them through two lists, one free and one taken.
 * GetTempBuffer normalises the request, then moves a matching free entry to the taken list or
 * creates a texture; ReleaseTempBuffer moves the entry back with a fresh stamp. GarbageCollect
 * advances the counter those stamps are measured against, so free textures age only when it is
 * called. Entries hold PPtrs, and one that no longer resolves is passed over.
 */
#include "Runtime/Camera/RenderBufferManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace
{
// Texture settings of a reused texture: clamped, no anisotropy.
constexpr int kClampWrapMode = 1;

// For 64 the test is 64 & 63 = 0; for 96 it is 96 & 95 = 64, which fails. Zero would pass the bit
// test alone, hence v > 0.
bool IsPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Turns the two default placeholders into concrete formats, because free textures are compared by
// exact format. Fixed fallbacks serve when there is no device.
RenderTextureFormat DeviceFormat(RenderTextureFormat format)
{
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    if (format == kRTFormatDefault)
        format = device != nullptr ? device->GetDefaultRTFormat() : kRTFormatARGB32;
    if (format == kRTFormatDefaultHDR)
        format = device != nullptr ? device->GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
    return format;
}

RenderTextureFormat DeviceHDRFormat()
{
    return IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
}
} // namespace

void RenderBufferManager::InitRenderBufferManager()
{
    if (s_Instance == nullptr)
        s_Instance = new RenderBufferManager();
}

void RenderBufferManager::CleanupRenderBufferManager()
{
    // Deleting the pool frees its lists but destroys no texture; Cleanup does that, and needs the
    // lists still in place.
    delete s_Instance;
    s_Instance = nullptr;
}

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, DepthBufferFormat depthFormat,
                                                  RenderTextureFormat colorFormat, unsigned flags,
                                                  RenderTextureReadWrite readWrite, int antiAliasing)
{
    colorFormat = DeviceFormat(colorFormat);
    // The device's default HDR format never gets sRGB conversion, even on an explicit sRGB
    // request. The comparison relies on colorFormat having been resolved above.
    const bool srgb = (readWrite == kRTReadWriteSRGB ||
                       (readWrite == kRTReadWriteDefault && GetActiveColorSpace() == kLinearColorSpace)) &&
                      colorFormat != DeviceHDRFormat();
    const bool cube = (flags & kRBCubemap) != 0;
    const TextureDimension dimension = cube ? kTexDimCUBE : kTexDim2D;

    // One size below 1 makes both camera-relative: with a 1920x1080 viewport, -2 by -4 gives
    // 960x270, while 0 by 256 gives the full 1920x1080.
    if (width < 1 || height < 1)
    {
        if (cube)
            return nullptr;
        RenderManager* manager = GetRenderManagerPtr();
        const Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
        if (camera == nullptr)
            return nullptr;
        int viewport[4];
        RectfToViewport(camera->GetCameraRect(true), viewport);
        width = width < 0 ? viewport[2] / -width : viewport[2];
        height = height < 0 ? viewport[3] / -height : viewport[3];
    }
    if (cube && (width != height || !IsPowerOfTwo(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const bool pooledDepth = (flags & kRBPooledDepth) != 0;
    const bool pooledSurfaces = (flags & kRBPooledSurfaces) != 0;

    // The texture that has been free longest is tried first. pooledSurfaces is not part of the
    // match, since it is stored anew on reuse.
    for (auto it = m_FreeTextures.begin(); it != m_FreeTextures.end(); ++it)
    {
        RenderTexture* rt = it->second.Resolve();
        if (rt == nullptr || rt->GetDepthFormat() != depthFormat || rt->GetColorFormat() != colorFormat ||
            rt->GetDimension() != dimension || rt->GetSRGBReadWrite() != srgb ||
            rt->GetAntiAliasing() != antiAliasing || rt->GetPooledDepth() != pooledDepth || rt->GetWidth() != width ||
            rt->GetHeight() != height)
            continue;
        // The entry moves between the lists, so a steady request pattern allocates nothing.
        m_TakenTextures.splice(m_TakenTextures.end(), m_FreeTextures, it);
        // Sampler settings are not compared either, so whatever the previous taker left is wiped
        // here.
        TextureSettings& settings = rt->GetSettings();
        settings.Reset();
        settings.m_WrapMode = kClampWrapMode;
        settings.m_Aniso = 0;
        rt->ApplySettings();
        rt->SetPooledSurfaces(pooledSurfaces);
        if (pooledSurfaces)
            rt->DiscardContents();
        return rt;
    }

    ++m_TempBufferCounter;
    RenderTexture* rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
    // Reset comes before the setters so that it cannot undo them, and the whole description is in
    // place before AwakeFromLoad.
    rt->Reset();
    rt->SetHideFlags(kDontSave);
    rt->SetName(Format("TempBuffer %d", m_TempBufferCounter).c_str());
    rt->SetWidth(width);
    rt->SetHeight(height);
    rt->SetColorFormat(colorFormat);
    rt->SetDepthFormat(depthFormat);
    rt->SetDimension(dimension);
    rt->SetSRGBReadWrite(srgb);
    rt->SetAntiAliasing(antiAliasing);
    rt->SetPooledDepth(pooledDepth);
    rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_TakenTextures.emplace_back(m_CurrentFrame, PPtr<RenderTexture>(rt));
    return rt;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* rt)
{
    if (rt == nullptr)
        return;
    const PPtr<RenderTexture> texture(rt);
    auto taken = m_TakenTextures.begin();
    while (taken != m_TakenTextures.end() && taken->second != texture)
        ++taken;
    if (taken == m_TakenTextures.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", rt);
        return;
    }
    // The stamp changes from take frame to release frame, so time spent in use does not count as
    // age. Appending keeps the free list oldest first.
    taken->first = m_CurrentFrame;
    m_FreeTextures.splice(m_FreeTextures.end(), m_TakenTextures, taken);
}

void RenderBufferManager::GarbageCollect(int framesDelay)
{
    ++m_CurrentFrame;
    for (auto it = m_FreeTextures.begin(); it != m_FreeTextures.end();)
    {
        // With framesDelay 2, a texture released at count 10 survives counts 11 and 12 and goes at
        // 13, when its age is 3. A stamp ahead of the counter also counts as expired.
        const int age = m_CurrentFrame - it->first;
        if (age > framesDelay || age < 0)
        {
            if (RenderTexture* rt = it->second.Resolve())
                DestroySingleObject(rt);
            // Entries whose texture no longer resolves are dropped here too, once they are old
            // enough.
            it = m_FreeTextures.erase(it);
        }
        else
            ++it;
    }
}

void RenderBufferManager::Cleanup()
{
    // Empty the containers first: destroying a texture must not find itself still listed.
    std::list<std::pair<int, PPtr<RenderTexture>>> taken;
    taken.swap(m_TakenTextures);
    for (const auto& entry : taken)
        if (RenderTexture* rt = entry.second.Resolve())
            DestroySingleObject(rt);
    std::list<std::pair<int, PPtr<RenderTexture>>> free;
    free.swap(m_FreeTextures);
    for (const auto& entry : free)
        if (RenderTexture* rt = entry.second.Resolve())
            DestroySingleObject(rt);
}
