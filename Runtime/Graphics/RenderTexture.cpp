// RenderTexture: the description and its setters, lazy creation of the device surfaces, the
// device's active targets, release, grabs and the stored form.
#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm> // std::clamp, std::max
#include <cmath>     // std::fabs
#include <limits>    // the largest int
#include <string>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Camera/CameraUtil.h"    // FlipScreenRectIfNeeded
#include "Runtime/Camera/RenderManager.h" // the window viewport
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h" // CreateTextureIDFromCounter
#include "Runtime/GfxDevice/GraphicsCaps.h"        // the record's fields (read through Texture::GetCaps)
#include "Runtime/Graphics/TextureFormat.h"        // IsDepthRTFormat, IsHalfRTFormat, CalculateMipMapCount3D
#include "Runtime/Math/ColorSpaceConversion.h"     // GetActiveColorSpace
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)

namespace
{
// Stored render-texture formats are 0-20; the device's support table has room for 22.
constexpr int kStoredRTFormatCount = 21;
// Bytes per pixel, indexed by the colour format. A new stored format needs both a new entry here
// and a higher kStoredRTFormatCount, because the range checks rely on that count.
constexpr int kRenderTextureFormatBPP[kStoredRTFormatCount] = {4,  4, 8, 4, 2, 2, 2,  4, 4, 8, 8,
                                                               16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
// Bytes per pixel for no depth, 16 bits and 24 bits; a 24-bit depth pixel is counted as four
// bytes.
constexpr int kDepthFormatBPP[3] = {0, 2, 4};
constexpr int kMaxAntiAliasing = 8;
// Halving a too-large texture stops at this side.
constexpr int kSmallestHalvedSide = 4;
// The device's maximum render-texture size must exceed this for halving to make sense.
constexpr int kSmallestUsableMaxSize = 3;

// Colour and depth surface flags Create passes.
enum
{
    kColorMipmap = 2,
    kColorSRGB = 4,
    kDepthShadowMap = 8,
    kDepthPooled = 32,
    // One bit serves both kinds of surface: Create sets it on the colour surface of a native depth
    // texture, and on a depth surface that has neither a format nor a texture ID.
    kSurfaceNativeDepthOrNoStorage = 64,
    kColorGenerateMips = 128,
};

// Device flags of SetRenderTargets, from SetActive's flags.
enum
{
    kDeviceDontRestoreColor = 1,
    kDeviceDontRestoreDepth = 2,
    kDeviceForceResolve = 8,
};

// A process-wide switch, which IsEnabled combines with what the device can do.
bool gRenderTexturesEnabled = true;
// Head of a doubly linked list threaded through the textures themselves. AwakeFromLoad adds a
// texture, the destructor takes it out, and ReleaseAll walks the list.
RenderTexture* gFirst = nullptr;

bool IsPowerOfTwo(int side)
{
    // A power of two has one bit set, so subtracting 1 clears it and sets the bits below: 8 & 7 is
    // 0, while 6 & 5 is 4. Zero and negative sides are refused before the bit test.
    return side > 0 && (side & (side - 1)) == 0;
}

void ReportError(const std::string& message, int instanceID)
{
    DebugStringToFile(message, 0, "", __LINE__, kError, instanceID);
}

void ReportCreateFailure(const char* why, int instanceID)
{
    ReportError(std::string("RenderTexture.Create failed: ") + why, instanceID);
}

// Mip-mapped render textures of this dimension.
bool MipMapsSupported(const GraphicsCaps& caps, int dimension)
{
    // The general capability comes first; cube and volume textures can still be refused by their
    // own device defects, while other dimensions depend on this test alone.
    if (!caps.hasMipMappedRenderTextures)
        return false;
    if (dimension == kTexDimCUBE && caps.buggyMipMappedCubemapRenderTextures)
        return false;
    if (dimension == kTexDim3D && caps.buggyMipMapped3DRenderTextures)
        return false;
    return true;
}

// A colour format whose texture is the depth buffer itself.
bool IsNativeDepthFormat(const GraphicsCaps& caps, RenderTextureFormat format)
{
    // On a device without the matching capability, a depth or shadow-map format is handled like an
    // ordinary colour format, with the colour surface carrying the texture.
    return (format == kRTFormatDepth && caps.hasNativeDepthTexture) ||
           (format == kRTFormatShadowMap && caps.hasNativeShadowMap);
}

bool IsBackBuffer(RenderSurfaceHandle handle)
{
    // An invalid handle counts as the back buffer. SetActive relies on this to read a surface's
    // size only when there is an object behind the handle.
    return !handle.IsValid() || handle.object->backBuffer;
}

unsigned DeviceTargetFlags(unsigned flags)
{
    // Translates the three flags the device needs to hear about. The viewport flag is not among
    // them, since SetActive deals with it itself.
    unsigned device = 0;
    if ((flags & RenderTexture::kFlagForceResolve) != 0)
        device |= kDeviceForceResolve;
    if ((flags & RenderTexture::kFlagDontRestoreColor) != 0)
        device |= kDeviceDontRestoreColor;
    if ((flags & RenderTexture::kFlagDontRestoreDepth) != 0)
        device |= kDeviceDontRestoreDepth;
    return device;
}
} // namespace

int GetRenderTextureFormatBytes(RenderTextureFormat format)
{
    // A format outside the table counts as 0 bytes, so the size estimate then covers only the
    // depth part.
    return format >= 0 && format < kStoredRTFormatCount ? kRenderTextureFormatBPP[format] : 0;
}

int64_t EstimateRenderTextureSize(int width, int height, int volumeDepth, RenderTextureFormat colorFormat,
                                  DepthBufferFormat depthFormat, TextureDimension dimension, bool mipMap)
{
    // As an example, 1024 by 1024 with a four-byte colour format, mips and 24-bit depth gives
    // 4194304 for colour, 1398101 for the mips and 4194304 for depth, 9786709 bytes in all.
    // Without capabilities, neither the native depth rule nor the mip share applies.
    const GraphicsCaps* caps = Texture::GetCaps();
    int64_t bytes = GetRenderTextureFormatBytes(colorFormat);
    // The pixels of a native depth texture live in its depth surface, which is added at the end,
    // so counting colour as well would count them twice.
    if (caps != nullptr && IsNativeDepthFormat(*caps, colorFormat))
        bytes = 0;
    // Large targets pass 2^31 bytes (a float cube of 4096 with mips): counted in 64 bits.
    const int64_t pixels = int64_t(width) * height;
    int64_t color = bytes * pixels;
    if (dimension == kTexDimCUBE)
        color *= 6;
    else if (dimension == kTexDim3D)
        color *= volumeDepth;
    int64_t total = color;
    // Each level of a flat texture has a quarter of the pixels of the one above, and 1/4 + 1/16 +
    // ... approaches one third.
    if (mipMap && caps != nullptr && caps->hasMipMappedRenderTextures)
        total += color / 3;
    const int depthBytes =
        depthFormat >= kDepthFormatNone && depthFormat <= kDepthFormat24 ? kDepthFormatBPP[depthFormat] : 0;
    // Depth is counted once, without cube faces, slices or mips.
    return total + pixels * depthBytes;
}

RenderTexture* EnsureRenderTextureIsCreated(RenderTexture* rt)
{
    // Null is the answer both for no texture and for one that cannot be used. SetActive turns it
    // into the back buffer.
    if (rt == nullptr || !RenderTexture::IsEnabled())
        return nullptr;
    if (rt->IsCreated())
        return rt;
    // Create can fail, so the state is asked for again instead of being assumed.
    rt->Create();
    return rt->IsCreated() ? rt : nullptr;
}

void RenderTextureDiscardContents(RenderTexture* rt, bool color, bool depth)
{
    GfxDevice* device = Texture::GetReachableDevice();
    if (device == nullptr)
        return;
    // No texture means the back buffer, whose surfaces come from the device.
    if (rt == nullptr)
    {
        RenderSurfaceHandle backColor(device->GetBackBufferColorSurface());
        RenderSurfaceHandle backDepth(device->GetBackBufferDepthSurface());
        if (color && backColor.IsValid())
            device->DiscardContents(backColor);
        if (depth && backDepth.IsValid())
            device->DiscardContents(backDepth);
        return;
    }
    RenderSurfaceHandle colorHandle = rt->GetColorSurfaceHandle();
    RenderSurfaceHandle resolveHandle = rt->GetResolveSurfaceHandle();
    RenderSurfaceHandle depthHandle = rt->GetDepthSurfaceHandle();
    if (color && colorHandle.IsValid())
        device->DiscardContents(colorHandle);
    // The resolve surface holds colour too, so it is discarded under the same switch as the colour
    // surface.
    if (color && resolveHandle.IsValid())
        device->DiscardContents(resolveHandle);
    if (depth && depthHandle.IsValid())
        device->DiscardContents(depthHandle);
}

// -- Life --------------------------------------------------------------------------------------

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_SecondaryTexID(CreateTextureIDFromCounter())
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

RenderTexture::~RenderTexture()
{
    // The surfaces go first, while the object is still whole. Release empties the active slots
    // only if this texture is in slot 0, so the loop below is still needed for a texture bound in
    // a later slot.
    Release();
    // Without this, ReleaseAll would walk into a destroyed object.
    UnlinkFromList();
    if (GfxDevice* device = GetReachableDevice())
    {
        // No active slot may keep pointing at a texture that is gone.
        for (int i = 0; i < GfxDevice::kMaxActiveRenderTextures; ++i)
            if (device->GetActiveRenderTexture(i) == this)
                device->SetActiveRenderTexture(i, nullptr);
        // This ID was reserved in the constructor, whether or not Create ever gave it to a depth
        // surface, so it is freed here and not in Release.
        device->FreeTextureID(m_SecondaryTexID);
    }
    m_SecondaryTexID = TextureID();
}

void RenderTexture::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
    // Resetting the settings undoes the clamp mode chosen by the constructor, so it is set again.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void RenderTexture::LinkIntoList()
{
    // AwakeFromLoad can run more than once on the same object; linking it twice would corrupt the
    // list.
    if (m_Linked)
        return;
    m_Previous = nullptr;
    m_Next = gFirst;
    if (gFirst != nullptr)
        gFirst->m_Previous = this;
    gFirst = this;
    m_Linked = true;
}

void RenderTexture::UnlinkFromList()
{
    if (!m_Linked)
        return;
    // A texture without a predecessor is the head, so gFirst moves on to the next one.
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        gFirst = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
}

void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loaded values can lie outside the usable range, so sizes are raised to at least 1 and the
    // sample count is held between 1 and 8 before anything is derived from them.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, kMaxAntiAliasing);
    const bool depth = IsDepthRTFormat(m_ColorFormat);
    if (depth)
        m_MipMap = false;
    // Cube faces are square, and the width wins: 256 by 128 becomes 256 by 256.
    if (GetDimension() == kTexDimCUBE)
        m_Height = m_Width;
    // Repeat wrapping is kept only when both sides are powers of two; depth textures are clamped
    // whatever their size.
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (depth)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    const GraphicsCaps* caps = GetCaps();
    const bool halfFiltering = caps != nullptr && caps->gles.hasLinearHalfFloatFiltering;
    // Half-float formats fall back to nearest filtering unless the device reports linear filtering
    // for them. Missing capabilities count as no support.
    if (IsHalfRTFormat(m_ColorFormat) && !halfFiltering)
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    LinkIntoList();
    UpdateTexelSize();
}

// -- Description -------------------------------------------------------------------------------

void RenderTexture::SetWidth(int width)
{
    // The device surfaces have the size they were created with, so the description may change only
    // after Release. The value is not checked here; Create refuses a side below 1.
    if (IsCreated())
    {
        ReportError("Resizing of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (IsCreated())
    {
        ReportError("Resizing of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(DepthBufferFormat format)
{
    if (IsCreated())
    {
        ReportError("Setting depth of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(RenderTextureFormat format)
{
    if (IsCreated())
    {
        ReportError("Changing format of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    // The default format is a request and not a format of its own. It is replaced here by the
    // device's choice, or by ARGB32 when no device can be reached, so that m_ColorFormat holds a
    // concrete format.
    if (format == kRTFormatDefault)
    {
        GfxDevice* device = GetReachableDevice();
        format = device != nullptr ? device->GetDefaultRTFormat() : kRTFormatARGB32;
    }
    m_ColorFormat = format;
    if (IsDepthRTFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetSRGBReadWrite(bool srgb)
{
    if (IsCreated())
    {
        ReportError("Changing srgb mode of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    GfxDevice* device = GetReachableDevice();
    const RenderTextureFormat hdr = device != nullptr ? device->GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
    // The request takes effect only in linear colour space and for a format other than the default
    // HDR one. Since m_ColorFormat is read at this moment, the colour format has to be set before
    // this call.
    m_SRGB = srgb && GetActiveColorSpace() == kLinearColorSpace && m_ColorFormat != hdr;
}

void RenderTexture::SetDimension(TextureDimension dimension)
{
    // Asking for the current value is accepted even on a created texture, so only a real change is
    // reported as an error. The sample and mip setters do the same.
    if (m_TexDim == dimension)
        return;
    if (IsCreated())
    {
        ReportError("Setting dimension of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_TexDim = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples == m_AntiAliasing)
        return;
    if (samples < 1 || samples > kMaxAntiAliasing || !IsPowerOfTwo(samples))
    {
        ReportError("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (IsCreated())
    {
        ReportError("Setting anti-aliasing of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    const GraphicsCaps* caps = GetCaps();
    // The request is reduced to what the device supports before it is compared. The answer depends
    // on the current dimension, so the dimension has to be set first.
    const bool effective = mipMap && caps != nullptr && MipMapsSupported(*caps, GetDimension());
    if (effective == m_MipMap)
        return;
    if (IsCreated())
    {
        ReportError("Setting mipmap mode of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_MipMap = effective;
}

// -- Surfaces ----------------------------------------------------------------------------------

bool RenderTexture::IsEnabled()
{
    const GraphicsCaps* caps = GetCaps();
    return gRenderTexturesEnabled && caps != nullptr && caps->hasRenderToTexture;
}

void RenderTexture::SetEnabled(bool enabled)
{
    gRenderTexturesEnabled = enabled;
}

bool RenderTexture::Create()
{
    // Runs in four stages: checks and adjusts the description, decides which surface carries the
    // texture ID, creates the surfaces, then registers their memory and applies the settings. A
    // false return leaves no newly created surface in use.
    GfxDevice* device = GetReachableDevice();
    if (!IsEnabled() || device == nullptr)
        return false;
    const GraphicsCaps& caps = *GetCaps();
    // Surfaces from an earlier creation go before any check, so calling Create again rebuilds the
    // texture, and a failed call does not keep the old surfaces.
    DestroySurfaces();

    const int dimension = GetDimension();
    if (m_Width < 1 || m_Height < 1)
    {
        ReportCreateFailure("width & height must be larger than 0", GetInstanceID());
        return false;
    }
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (dimension == kTexDimCUBE && (!powerOfTwo || m_Width != m_Height))
    {
        ReportCreateFailure("cube maps must be power of two and width must match height", GetInstanceID());
        return false;
    }
    // Only power-of-two sizes can be shrunk to fit. Others fail at once, because halving them
    // would not keep their proportions exactly.
    if (!device->IsRenderTargetConfigValid(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
    {
        if (!powerOfTwo)
        {
            ReportCreateFailure("requested size is too large.", GetInstanceID());
            return false;
        }
        if (caps.maxRenderTextureSize <= kSmallestUsableMaxSize)
        {
            ReportCreateFailure("maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        // Halves both sides until the device accepts them: 8192 by 4096 becomes 4096 by 2048, then
        // 2048 by 1024. The fields themselves change, so the texture afterwards reports the
        // reduced size.
        while (!device->IsRenderTargetConfigValid(m_Width, m_Height, m_ColorFormat, m_DepthFormat) &&
               (m_Width > kSmallestHalvedSide || m_Height > kSmallestHalvedSide))
        {
            m_Width = std::max(m_Width / 2, kSmallestHalvedSide);
            m_Height = std::max(m_Height / 2, kSmallestHalvedSide);
        }
    }
    // The range is tested first, because the format is the index into the support table.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRTFormatCount || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ReportCreateFailure("format unsupported.", GetInstanceID());
        return false;
    }
    if (!powerOfTwo && caps.npotRT == 0)
    {
        ReportCreateFailure("non-power-of-two sizes not supported.", GetInstanceID());
        return false;
    }
    // A cube texture needs device support and a colour format; depth and shadow-map cubes are
    // refused.
    if (dimension == kTexDimCUBE && (!caps.hasRenderToCubemap || IsDepthRTFormat(m_ColorFormat)))
    {
        ReportCreateFailure("cubemap not supported.", GetInstanceID());
        return false;
    }
    if (dimension == kTexDim3D && (!caps.has3DTexture || !caps.hasRenderTo3DTexture))
    {
        ReportCreateFailure("volume texture not supported.", GetInstanceID());
        return false;
    }

    const bool nativeDepth = IsNativeDepthFormat(caps, m_ColorFormat);
    // Here the depth surface is the texture itself, so going without a depth format would leave
    // nothing to sample. The change is kept in m_DepthFormat.
    if (nativeDepth && m_DepthFormat == kDepthFormatNone)
    {
        DebugStringToFile("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                          "Changing to a 16 bit depth buffer.",
                          0, "", __LINE__, kScriptingWarning, GetInstanceID()); // the warning mode
        m_DepthFormat = kDepthFormat16;
    }
    // Only two-dimensional textures on a multisampling device get more than one sample; others are
    // created with one, whatever m_AntiAliasing says.
    const int samples =
        dimension == kTexDim2D && caps.hasMultiSample ? std::clamp(m_AntiAliasing, 1, kMaxAntiAliasing) : 1;
    // Every condition must hold: a 512 by 512 texture with 4 samples gets no mip levels, and
    // neither does one of 500 by 300.
    const bool mipMaps = m_MipMap && MipMapsSupported(caps, dimension) && powerOfTwo && samples == 1;

    // Which surface carries the texture id: the depth surface of a native depth texture, else
    // the colour surface, or the resolve surface when samples must be resolved separately.
    const bool separateResolve = !nativeDepth && samples > 1 && !caps.hasMultiSampleAutoResolve;
    TextureID colorTexture, depthTexture;
    m_SecondaryTexIDUsed = false;
    if (nativeDepth)
    {
        if (samples == 1)
            depthTexture = GetTextureID();
    }
    else
    {
        if (!separateResolve)
            colorTexture = GetTextureID();
        // When the device allows it, the depth buffer of a single-sample colour texture gets the
        // secondary ID, so shaders can read depth alongside colour. ApplySettings checks
        // m_SecondaryTexIDUsed to cover that ID as well.
        if (dimension == kTexDim2D && samples == 1 && m_DepthFormat != kDepthFormatNone &&
            caps.hasReadableDepthOfColorRT && !caps.buggyReadableDepthOfColorRT)
        {
            depthTexture = m_SecondaryTexID;
            m_SecondaryTexIDUsed = true;
        }
    }

    unsigned colorFlags = 0;
    if (mipMaps)
        colorFlags |= kColorMipmap;
    if (m_GenerateMips)
        colorFlags |= kColorGenerateMips;
    if (m_SRGB)
        colorFlags |= kColorSRGB;
    if (nativeDepth)
        colorFlags |= kSurfaceNativeDepthOrNoStorage;
    const TextureDimension dim = TextureDimension(dimension);
    // A colour surface is requested even for a native depth texture, marked by the flag above, and
    // the check below requires its handle to be valid.
    m_ColorHandle = device->CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, m_VolumeDepth, dim,
                                                     m_ColorFormat, colorFlags);
    // Drawing goes to the multisampled colour surface, while this single-sample one carries the ID
    // that shaders read. ResolveAntiAliasedSurface copies from the first to the second.
    if (separateResolve)
        m_ResolveHandle = device->CreateRenderColorSurface(GetTextureID(), m_Width, m_Height, 1, m_VolumeDepth, dim,
                                                           m_ColorFormat, colorFlags);

    unsigned depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kDepthShadowMap;
    if (m_PooledDepth)
        depthFlags |= kDepthPooled;
    // With no depth format and no texture to fill, the device is still asked for a depth surface,
    // because SetActive binds colour and depth together.
    if (!depthTexture.IsValid() && m_DepthFormat == kDepthFormatNone)
        depthFlags |= kSurfaceNativeDepthOrNoStorage;
    m_DepthHandle =
        device->CreateRenderDepthSurface(depthTexture, m_Width, m_Height, samples, dim, m_DepthFormat, depthFlags);

    // A missing resolve surface fails too: the texture would never receive what is drawn.
    if (!m_ColorHandle.IsValid() || !m_DepthHandle.IsValid() || (separateResolve && !m_ResolveHandle.IsValid()))
    {
        ReportError("RenderTexture.Create failed", GetInstanceID());
        // Some of the surfaces may have been created before another one failed, so those are given
        // back.
        DestroySurfaces();
        // Nothing was added to the memory total for these surfaces.
        return false;
    }

    // The size is remembered as registered, so that DestroySurfaces subtracts exactly what was
    // added here even if the description changes in between.
    m_RegisteredSizeForStats = GetMemorySize();
    device->GetFrameStats().ChangeRenderTextureBytes(m_RegisteredSizeForStats);
    if (m_PooledSurfaces || m_CreatedFromScript)
    {
        // Only the two lowest flag bits are replaced.
        device->SetSurfaceFlags(m_ColorHandle, kSurfacePooled, ~3u);
        device->SetSurfaceFlags(m_DepthHandle, kSurfacePooled, ~3u);
    }
    SetStoredColorSpaceNoDirtyNoApply(m_SRGB ? kTexColorSpaceSRGB : kTexColorSpaceLinear);
    // Settings belong to the texture IDs, so they are applied only now that surfaces exist behind
    // them.
    ApplySettings();
    UpdateTexelSize();
    return true;
}

void RenderTexture::DestroySurfaces()
{
    // Without a device nothing can be destroyed: the surfaces stay for a later release.
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr)
        return;
    device->GetFrameStats().ChangeRenderTextureBytes(-m_RegisteredSizeForStats);
    // Setting it to zero means a second call subtracts nothing, which matters because Create,
    // Release and the failure path can each call this function.
    m_RegisteredSizeForStats = 0;
    for (RenderSurfaceHandle* handle : {&m_ColorHandle, &m_ResolveHandle, &m_DepthHandle})
        if (handle->IsValid())
            device->DestroyRenderSurface(*handle);
}

void RenderTexture::Release()
{
    GfxDevice* device = GetReachableDevice();
    // Releasing the active texture is reported as an error but still carried out. The device's
    // slots are emptied first, so they do not refer to a texture without surfaces.
    if (device != nullptr && device->GetActiveRenderTexture(0) == this)
    {
        ReportError("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        for (int i = 0; i < GfxDevice::kMaxActiveRenderTextures; ++i)
            device->SetActiveRenderTexture(i, nullptr);
        device->SetActiveRenderTargetCount(1);
    }
    DestroySurfaces();
}

void RenderTexture::ReleaseAll()
{
    // Switching to the back buffer first keeps Release from reporting the active texture as an
    // error. Release leaves the list links alone, so stepping to m_Next afterwards is valid.
    SetActive(nullptr, 0, kCubeFaceUnknown, 0);
    for (RenderTexture* rt = gFirst; rt != nullptr; rt = rt->m_Next)
        rt->Release();
}

// -- Active targets ----------------------------------------------------------------------------

RenderTexture* RenderTexture::GetActive()
{
    GfxDevice* device = GetReachableDevice();
    // Null stands for the back buffer as well as for a missing device.
    return device != nullptr ? device->GetActiveRenderTexture(0) : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* rt, int mipLevel, CubemapFace face, unsigned flags)
{
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr)
        return false;
    // The texture is created on first use. If that fails, or if none was given, the back buffer is
    // bound instead, so the return value does not tell the caller that the requested texture is
    // active.
    RenderTexture* created = EnsureRenderTextureIsCreated(rt);
    RenderSurfaceHandle color, depth;
    if (created != nullptr)
    {
        color = created->m_ColorHandle;
        depth = created->m_DepthHandle;
        // A texture without mips has only level 0, whatever level was asked for.
        if (!created->HasMipMap())
            mipLevel = 0;
    }
    else
    {
        color = RenderSurfaceHandle(device->GetBackBufferColorSurface());
        depth = RenderSurfaceHandle(device->GetBackBufferDepthSurface());
        mipLevel = 0;
    }
    // The single target is passed on as an array of one, and its texture entry is null when the
    // back buffer is used.
    return SetActive(1, &color, depth, &created, mipLevel, face, flags);
}

bool RenderTexture::SetActive(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                              RenderTexture** textures, int mipLevel, CubemapFace face, unsigned flags)
{
    // Returns true when the binding went through in full, and false without a device or when the
    // same texture surfaces were already bound. The order matters: old targets are resolved, then
    // the device is switched, then the slots and the viewport follow.
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr)
        return false;
    count = std::clamp(count, 1, int(GfxDevice::kMaxActiveRenderTextures));
    RenderSurfaceHandle backBufferColors[GfxDevice::kMaxActiveRenderTextures];
    RenderTexture* noTextures[GfxDevice::kMaxActiveRenderTextures] = {};
    // With render textures switched off, the caller's targets are replaced by the back buffer, and
    // no texture is recorded as active.
    if (!IsEnabled())
    {
        backBufferColors[0] = RenderSurfaceHandle(device->GetBackBufferColorSurface());
        colors = backBufferColors;
        depth = RenderSurfaceHandle(device->GetBackBufferDepthSurface());
        textures = noTextures;
    }

    const bool backBuffer = IsBackBuffer(colors[0]);
    // The back buffer is treated as 1 by 1, which leaves level 0 as the only choice. A 256 by 128
    // surface has nine levels, so a request for 12 becomes 8.
    const int width = backBuffer ? 1 : colors[0].object->width;
    const int height = backBuffer ? 1 : colors[0].object->height;
    mipLevel = std::clamp(mipLevel, 0, std::max(CalculateMipMapCount3D(width, height, 1) - 1, 0));

    // Read before the device is switched, since they are compared afterwards to spot an unchanged
    // binding. A back buffer binding skips that shortcut and goes on to set the slots and
    // viewport.
    const RenderSurfaceHandle previousColor = device->GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle previousDepth = device->GetActiveRenderDepthSurface();
    // Anti-aliased textures that stop being rendered into get their samples resolved.
    for (int i = 0; i < device->GetActiveRenderTargetCount() && i < GfxDevice::kMaxActiveRenderTextures; ++i)
    {
        // The slots still describe the old targets at this point, which is why resolving has to
        // come before they are overwritten below.
        RenderTexture* active = device->GetActiveRenderTexture(i);
        if (active == nullptr || active->m_AntiAliasing < 2)
            continue;
        // A texture bound again in any of the new slots keeps its samples unresolved, unless the
        // caller forces a resolve.
        bool stillTarget = false;
        for (int j = 0; j < count; ++j)
            stillTarget = stillTarget || colors[j] == active->m_ColorHandle;
        if (!stillTarget || (flags & kFlagForceResolve) != 0)
            active->ResolveAntiAliasedSurface();
    }

    // The device always hears of the targets: the same surfaces may be asked for with another
    // cube face or mip level, and the device skips a binding it already has.
    device->SetRenderTargets(count, colors, depth, mipLevel, face, DeviceTargetFlags(flags));
    // The same texture again: nothing else changes.
    if (!backBuffer && colors[0] == previousColor && depth == previousDepth)
        return false;

    // Slots beyond the count are set to null, so none keeps naming a texture from an earlier,
    // larger set of targets.
    for (int i = 0; i < GfxDevice::kMaxActiveRenderTextures; ++i)
        device->SetActiveRenderTexture(i, i < count && textures != nullptr ? textures[i] : nullptr);
    device->SetActiveRenderTargetCount(count);

    if ((flags & kFlagDontSetViewport) == 0)
    {
        if (backBuffer)
        {
            // The window's rectangle is turned over where the device's vertical direction calls
            // for it; a texture's viewport starts at 0, 0 and needs no such step.
            int viewport[4];
            RenderManager::GetWindowViewport(viewport);
            FlipScreenRectIfNeeded(*device, viewport);
            device->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
        else
            device->SetViewport(0, 0, std::max(width >> mipLevel, 1), std::max(height >> mipLevel, 1));
    }
    // Devices reading textures top-down (no OpenGL convention) render into them upside down.
    device->SetInvertProjectionMatrix(!backBuffer && !device->UsesOpenGLTextureCoords());
    return true;
}

void RenderTexture::FindAndSetSRGBWrite(RenderTexture* rt)
{
    // Conversion on writing is used only in linear colour space, where the back buffer, given as
    // null, gets it and a texture gets it according to its own m_SRGB.
    if (GfxDevice* device = GetReachableDevice())
        device->SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace && (rt == nullptr || rt->m_SRGB));
}

void RenderTexture::ResolveAntiAliasedSurface()
{
    GfxDevice* device = GetReachableDevice();
    // The resolve surface exists only where Create set up a separate one. Single-sample textures
    // and devices that resolve by themselves have none, so nothing happens for them.
    if (device != nullptr && m_ResolveHandle.IsValid())
        device->ResolveColorSurface(m_ColorHandle, m_ResolveHandle);
}

void RenderTexture::DiscardContents()
{
    if (IsCreated())
        RenderTextureDiscardContents(this, true, true);
}

void RenderTexture::GrabPixels(int left, int bottom, int width, int height)
{
    GfxDevice* device = GetReachableDevice();
    // The texture is created on demand, since grabbing may be its first use; if that fails,
    // nothing is copied.
    if (device == nullptr || (!IsCreated() && !Create()))
        return;
    // The surface that carries the texture: the resolve surface when the samples are resolved
    // separately, else the colour surface (also for an anti-aliased texture on a device that
    // renders it with one sample or resolves it by itself).
    const RenderSurfaceHandle target = m_ResolveHandle.IsValid() ? m_ResolveHandle : m_ColorHandle;
    if (!target.IsValid())
        return;
    // A start left of the screen is cut off instead of shifted: left -10 with width 100 becomes
    // left 0 with width 90. The bottom edge is handled the same way.
    if (left < 0)
    {
        width += left;
        left = 0;
    }
    if (bottom < 0)
    {
        height += bottom;
        bottom = 0;
    }
    // The copied area can be no larger than the texture receiving it.
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    device->GrabIntoRenderTexture(target, m_DepthHandle, left, bottom, width, height);
    ++device->GetFrameStats().GetDrawStats().grabs;
}

// -- Texture slots -----------------------------------------------------------------------------

void RenderTexture::ApplySettings()
{
    // Anisotropic filtering is turned off for depth formats, and also when the depth buffer is
    // readable under the secondary ID, because both IDs share one set of settings.
    if (IsDepthRTFormat(m_ColorFormat) || m_SecondaryTexIDUsed)
        m_TextureSettings.m_Aniso = 0;
    ApplySettingsTo(GetTextureID(), HasMipMap());
    if (m_SecondaryTexIDUsed)
        ApplySettingsTo(m_SecondaryTexID, HasMipMap());
    NotifyMipBiasChanged();
}

int64_t RenderTexture::GetMemorySize() const
{
    // The whole estimate, depth included, is counted once per sample: 8 MB with 4 samples gives 32
    // MB. The estimate is a 64-bit number, so the product is too.
    return m_AntiAliasing * EstimateRenderTextureSize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat,
                                                      TextureDimension(GetDimension()), m_MipMap);
}

int RenderTexture::GetRuntimeMemorySize() const
{
    // The object-size interface counts in int: larger targets answer its largest value.
    return int(std::min<int64_t>(GetMemorySize(), std::numeric_limits<int>::max()));
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0F, 1.0F);
    SetGLSize(m_Width, m_Height);
    // A side of 0 can be set before Create refuses it, so the division is guarded and the previous
    // texel size stays. A width of 256 gives 0.00390625.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0F / float(m_Width), 1.0F / float(m_Height));
}

void RenderTexture::CorrectVerticalTexelSize(bool positive)
{
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr || device->UsesOpenGLTextureCoords())
        return;
    // The sign is removed before it is chosen, so repeated calls with the same argument give the
    // same result instead of flipping back and forth.
    const float size = std::fabs(GetTexelSizeY());
    SetTexelSize(GetTexelSizeX(), positive ? size : -size);
}

void RenderTexture::SetGlobalProperty(Fennic::FastPropertyName name)
{
    // The hook is optional; while none is installed, the call has no effect.
    if (GetShaderPropertyHooks().setGlobalTexture != nullptr)
        GetShaderPropertyHooks().setGlobalTexture(name.index, this);
}

// -- Stored form -------------------------------------------------------------------------------

template <class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The formats pass through integer copies, so a number read from a file can be checked before
    // it reaches the fields that index the tables.
    int depthFormat = int(m_DepthFormat);
    int colorFormat = int(m_ColorFormat);
    // Sizes and the sample count are read straight into their fields; AwakeFromLoad brings them
    // into range afterwards.
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(depthFormat, "m_DepthFormat");
    transfer.Transfer(colorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    // When writing, the fields already hold valid values, so the checks below are for reading
    // only.
    if (!transfer.IsReading())
        return;
    // Stored files are outside input: a format the tables do not hold reads as the default one
    // instead of indexing past them.
    m_ColorFormat = colorFormat >= 0 && colorFormat < kStoredRTFormatCount ? colorFormat : kRTFormatARGB32;
    // An unknown depth format becomes 24 bits and not none, so a damaged value still leaves the
    // texture with a depth buffer.
    m_DepthFormat = depthFormat >= kDepthFormatNone && depthFormat <= kDepthFormat24 ? DepthBufferFormat(depthFormat)
                                                                                     : kDepthFormat24;
}
