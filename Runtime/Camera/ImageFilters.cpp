/*
 * Runs lists of full-screen filters between pooled render textures. Prepare takes the textures,
 * then DoRender runs either the after-opaque list or the final list; the final call hands the
 * textures back, so it has to come last. While a filter runs, gChain tells
 * GetDestRenderTargetSurfaces, and through it Blit, where the chain starts and ends, so that the
 * result can be written with the source's depth bound.
 */
#include "Runtime/Camera/ImageFilters.h"

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraUtil.h" // DeviceMVPMatricesState, LoadFullScreenOrthoMatrix
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Textures whose data fill only part of their hardware size (their uv are scaled to it).
constexpr int kTexUsageScaledData = 6;

// The chain being run: the blit and the surface choice read it.
struct FilterChainState
{
    bool inFilter = false;
    RenderTexture* source = nullptr;
    RenderTexture* dest = nullptr;
};
FilterChainState gChain;

Material* gBlitMaterial = nullptr;
bool gReportedUnsupported = false;

bool FiltersSupported()
{
    return gGraphicsCaps.npotRT != 0 && RenderTexture::IsEnabled();
}

bool LinearSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

void GiveBack(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->ReleaseTempBuffer(texture);
}

// Scans from the back and inserts behind the last entry whose index isn't greater, so equal
// indices keep their order of arrival: 3 added to 1, 3, 5 lands at position 2. If no entry
// qualifies, the filter goes first.
void InsertSorted(ImageFilters::FilterList& list, const ImageFilter& filter)
{
    const int index = GetImageFilterSortIndex(filter.component);
    size_t at = 0;
    for (size_t i = list.size(); i > 0; --i)
        if (GetImageFilterSortIndex(list[i - 1].component) <= index)
        {
            at = i;
            break;
        }
    list.insert(list.begin() + at, filter);
}

// Compacts the list in place and keeps the order of the rest. Component and function must both
// match, so one component can hold several filters; a filter that isn't listed changes nothing.
void RemoveMatching(ImageFilters::FilterList& list, const ImageFilter& filter)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].component != filter.component || list[i].function != filter.function)
            list[kept++] = list[i];
    list.resize_uninitialized(kept);
}

bool IsBackBuffer(const RenderSurfaceHandle& surface)
{
    return surface.object != nullptr && surface.object->backBuffer;
}

Material* BlitCopyMaterial()
{
    if (gBlitMaterial != nullptr)
        return gBlitMaterial;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr;
    if (shader != nullptr)
        gBlitMaterial = Material::CreateMaterial(*shader, 13);
    return gBlitMaterial;
}

// Ends the frame a blit began outside one, on every way out.
class BlitFrameScope
{
public:
    explicit BlitFrameScope(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
        {
            device.BeginFrame();
            device.IsValidState();
        }
    }
    ~BlitFrameScope()
    {
        if (m_Began)
            m_Device.EndFrame();
    }
    BlitFrameScope(const BlitFrameScope&) = delete;
    BlitFrameScope& operator=(const BlitFrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
} // namespace

ImageFilters::ImageFilters() : m_AfterOpaqueFilters(kMemRenderer), m_FinalFilters(kMemRenderer) {}

// The component's position on its game object orders the filters; -1, for no component or no game
// object, sorts before real positions.
int GetImageFilterSortIndex(Component* component)
{
    GameObject* go = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return go != nullptr ? go->GetComponentIndex(component) : -1;
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    InsertSorted(filter.afterOpaque ? m_AfterOpaqueFilters : m_FinalFilters, filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    RemoveMatching(m_AfterOpaqueFilters, filter);
    RemoveMatching(m_FinalFilters, filter);
}

RenderTexture* GetTemporaryRT(bool withDepth, bool hdr, bool linearSpace, int antiAliasing)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    if (pool == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    // sRGB conversion is requested just for a low-range buffer in linear space; an HDR buffer is
    // requested as linear in either colour space.
    RenderTexture* rt = pool->GetTempBuffer(-1, -1, withDepth ? kDepthFormat24 : kDepthFormatNone,
                                            hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat(), 0,
                                            linearSpace && !hdr ? kRTReadWriteSRGB : kRTReadWriteLinear, antiAliasing);
    if (rt != nullptr)
        rt->CorrectVerticalTexelSize(true);
    return rt;
}

void ImageFilters::Prepare(bool needsRT, bool hdr, int antiAliasing)
{
    if (IsEmpty() && !needsRT)
        return;
    if (!FiltersSupported())
    {
        if (!gReportedUnsupported)
        {
            gReportedUnsupported = true;
            DebugStringToFile("can't use image filters (npot-RT are not supported or RT are disabled completely)", 0,
                              __FILE__, __LINE__, kError);
        }
        return;
    }
    const bool linear = LinearSpace();
    m_TargetBeforeOpaque = GetTemporaryRT(true, hdr, linear, antiAliasing);
    bool ldrAfterOpaque = false;
    // One low-range filter makes the whole after-opaque target low range, wherever it stands in
    // the list. That target is requested without depth, as GetDestRenderTargetSurfaces can lend it
    // the source's.
    for (const ImageFilter& f : m_AfterOpaqueFilters)
        ldrAfterOpaque = ldrAfterOpaque || f.transformsToLDR;
    m_TargetAfterOpaque = GetTemporaryRT(false, hdr && !ldrAfterOpaque, linear, antiAliasing);
}

RenderTexture* ImageFilters::GetTargetAfterOpaque(bool needsRT, bool usesScreen) const
{
    // DoRender makes this choice twice, for the destination of the after-opaque call and the
    // source of the final call. The three conditions must stay equivalent, or the final filters
    // read a texture the first call didn't write. With filters in both lists and both flags false,
    // the answer is the after-opaque texture.
    if (m_AfterOpaqueFilters.empty() || (m_FinalFilters.empty() && !needsRT) || (usesScreen && !needsRT))
        return m_TargetBeforeOpaque;
    return m_TargetAfterOpaque;
}

void ImageFilters::DoRender(RenderTexture* target, bool needsRT, bool afterOpaque, bool usesScreen, bool hdr)
{
    if (!FiltersSupported())
        return;
    GfxDevice& device = GetGfxDevice();
    m_TargetFinal = RenderTexture::GetActive();

    RenderTexture* source;
    RenderTexture* destination;
    if (afterOpaque)
    {
        source = m_TargetBeforeOpaque;
        destination = ((!m_FinalFilters.empty() && !usesScreen) || needsRT) ? m_TargetAfterOpaque : target;
    }
    else
    {
        const bool fromAfterOpaque =
            !m_AfterOpaqueFilters.empty() && (!m_FinalFilters.empty() || needsRT) && (!usesScreen || needsRT);
        source = fromAfterOpaque ? m_TargetAfterOpaque : m_TargetBeforeOpaque;
        destination = target;
    }

    // Restored at the end, so a filter that runs another chain inside its call finds its own state
    // again afterwards.
    const FilterChainState saved = gChain;
    gChain.inFilter = false;
    gChain.source = source;
    gChain.dest = destination;
    const FilterList& filters = afterOpaque ? m_AfterOpaqueFilters : m_FinalFilters;
    const bool linear = LinearSpace();

    RenderTexture* src = source;
    // The buffers alternate: the texture a step has read becomes the scratch for the next. With
    // three filters, source S, temporary T and destination D, the steps are S to T, T to S and S
    // to D, so one extra buffer is enough while the range doesn't change.
    RenderTexture* scratch = nullptr;
    RenderTexture* lastStepScratch = nullptr;
    bool isHDR = hdr;
    const size_t n = filters.size();
    // A filter may change the list while it runs (disabling a component): each entry is copied
    // before its call, and the chain ends where the list does.
    for (size_t i = 0; i < n && i < filters.size(); ++i)
    {
        const ImageFilter filter = filters[i];
        RenderTexture* out;
        if (i + 1 == n)
            out = destination;
        else
        {
            // This filter's output is low range, so a spare HDR buffer is exchanged before the
            // call and later temporaries are low range too. The last step skips this because its
            // destination is already fixed.
            if (filter.transformsToLDR && isHDR)
            {
                scratch = SwitchTargetToLDR(scratch, linear);
                isHDR = false;
            }
            if (scratch == nullptr)
                scratch = GetTemporaryRT(false, isHDR, linear, 1);
            out = scratch;
        }
        // Noted before the swap below, because a chain can end with two buffers in hand: in the
        // three-filter case T is found here and S in scratch.
        lastStepScratch = scratch;

        // Must be set before the surfaces are looked up, or the destination would answer with its
        // own depth instead of the source's.
        gChain.inFilter = true;
        RenderSurfaceHandle color, depth;
        GetDestRenderTargetSurfaces(out, color, depth);
        if (!IsBackBuffer(color))
            device.DiscardContents(color);
        // A depth surface that belongs to the source may still be needed by the filter, so its
        // contents aren't discarded.
        const bool sharesSourceDepth =
            gChain.source != nullptr && depth.IsValid() && depth == gChain.source->GetDepthSurfaceHandle();
        if (sharesSourceDepth || IsBackBuffer(depth))
            device.IgnoreNextUnresolveOnRS(depth);
        else
            device.DiscardContents(depth);
        if (filter.function != nullptr)
            filter.function(filter.component, src, out);
        gChain.inFilter = false;

        RenderTexture* next = src;
        // The texture just read may be HDR, so it returns to the pool instead of becoming the next
        // scratch; the null makes a following step take a low-range buffer.
        if (filter.transformsToLDR && hdr && src != nullptr && !isHDR)
        {
            ReleaseTargetForLDR(&src);
            next = nullptr;
        }
        if (next != nullptr)
            next->CorrectVerticalTexelSize(true);
        scratch = next;
        src = out;
    }

    // With no final filters the loop did nothing, yet the picture is needed in the target, so it
    // is copied there.
    if (!afterOpaque && needsRT && m_FinalFilters.empty())
    {
        Blit(source, target);
        m_TargetFinal = target;
    }
    if (n != 0)
        m_TargetFinal = target;

    // The two target textures are left to ReleaseTargets: giving them back here too would return
    // them twice, and the final call may still read them.
    auto isTarget = [this](RenderTexture* rt) { return rt == m_TargetBeforeOpaque || rt == m_TargetAfterOpaque; };
    if (scratch != nullptr && !isTarget(scratch))
        GiveBack(scratch);
    if (lastStepScratch != nullptr && lastStepScratch != scratch && !isTarget(lastStepScratch))
        GiveBack(lastStepScratch);
    if (!afterOpaque)
        ReleaseTargets();

    device.SetSRGBWrite(false);
    gChain = saved;
}

void ImageFilters::ReleaseTargets()
{
    if (m_TargetFinal != nullptr && m_TargetFinal == m_TargetAfterOpaque)
        m_TargetFinal = nullptr;
    GiveBack(m_TargetBeforeOpaque);
    if (m_TargetAfterOpaque != m_TargetBeforeOpaque)
        GiveBack(m_TargetAfterOpaque);
    m_TargetBeforeOpaque = nullptr;
    m_TargetAfterOpaque = nullptr;
}

// Null stays null, and the caller then takes a fresh low-range buffer. A member that named the old
// texture is moved to the replacement, so ReleaseTargets returns the right one.
RenderTexture* ImageFilters::SwitchTargetToLDR(RenderTexture* rt, bool linearSpace)
{
    if (rt == nullptr)
        return nullptr;
    RenderTexture* low = GetTemporaryRT(false, false, linearSpace, 1);
    GiveBack(rt);
    if (rt == m_TargetBeforeOpaque)
        m_TargetBeforeOpaque = low;
    if (rt == m_TargetAfterOpaque)
        m_TargetAfterOpaque = low;
    return low;
}

void ImageFilters::ReleaseTargetForLDR(RenderTexture** rt)
{
    if (*rt == nullptr)
        return;
    GiveBack(*rt);
    if (*rt == m_TargetBeforeOpaque)
        m_TargetBeforeOpaque = nullptr;
    if (*rt == m_TargetAfterOpaque)
        m_TargetAfterOpaque = nullptr;
    *rt = nullptr;
}

void GetDestRenderTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth)
{
    if (texture == nullptr)
    {
        GfxDevice& device = GetGfxDevice();
        color = RenderSurfaceHandle(device.GetBackBufferColorSurface());
        depth = RenderSurfaceHandle(device.GetBackBufferDepthSurface());
        return;
    }
    if (!texture->IsCreated())
        texture->Create();
    RenderTexture* source = gChain.source;
    // During a filter's call the chain's destination gets its own colour but the source's depth.
    // The sizes must match because both are bound together: a 1280 by 720 source lends no depth to
    // a 640 by 360 destination.
    if (texture == gChain.dest && gChain.inFilter && source != nullptr && source->GetWidth() == texture->GetWidth() &&
        source->GetHeight() == texture->GetHeight())
    {
        if (!source->GetDepthSurfaceHandle().IsValid())
            source->Create();
        color = texture->GetColorSurfaceHandle();
        depth = source->GetDepthSurfaceHandle();
        return;
    }
    color = texture->GetColorSurfaceHandle();
    depth = texture->GetDepthSurfaceHandle();
}

void ImageFilters::SetCurrentRenderTarget(RenderTexture* texture, unsigned flags)
{
    RenderSurfaceHandle color, depth;
    GetDestRenderTargetSurfaces(texture, color, depth);
    RenderTexture* textures[1] = {texture};
    RenderTexture::SetActive(1, &color, depth, textures, 0, kCubeFaceUnknown, flags);
    RenderTexture::FindAndSetSRGBWrite(texture);
}

bool ImageFilters::HasBlitCopyMaterial()
{
    return BlitCopyMaterial() != nullptr;
}

void ImageFilters::Blit(Texture* source, RenderTexture* dest)
{
    Blit(source, dest, BlitCopyMaterial(), -1, true);
}

void ImageFilters::Blit(Texture* source, RenderTexture* dest, Material* material, int pass, bool setRT)
{
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    BlitFrameScope frame(device);
    const RenderTexture* active = RenderTexture::GetActive();
    const bool msaa = active != nullptr && active->GetAntiAliasing() > 1;
    // A multisampled active texture forces the switch even when the caller asked to keep the
    // current target.
    if (msaa || setRT)
        SetCurrentRenderTarget(dest, msaa ? 2 : 0);

    float uvScaleX = 1.0F, uvScaleY = 1.0F;
    bool invertY = false;
    if (source != nullptr)
    {
        static const Fennic::FastPropertyName mainTex("_MainTex");
        if (material->HasProperty(mainTex))
            material->SetTexture(mainTex, source);
        invertY = source->GetTexelSizeY() < 0.0F;
        if (static_cast<int>(source->GetUsageMode()) == kTexUsageScaledData)
        {
            // Texture coordinates stop where the data end: 100 columns of data in a 128-wide
            // texture give 0.78125. The casts keep the division from truncating to 0.
            uvScaleX = float(source->GetDataWidth()) / float(source->GetGLWidth());
            uvScaleY = float(source->GetDataHeight()) / float(source->GetGLHeight());
        }
    }

    DeviceMVPMatricesState matrices(device);
    LoadFullScreenOrthoMatrix(-1.0F, 100.0F, false, device);
    const int passCount = material->GetPassCount();
    // Pass -1 draws the quad once per pass, in order; other values must lie between 0 and
    // passCount - 1.
    if (pass == -1)
    {
        for (int i = 0; i < passCount; ++i)
        {
            material->SetPass(i);
            DrawQuadNoGPUTimestamp(device, invertY, uvScaleX, uvScaleY);
        }
        return;
    }
    if (pass < 0 || pass >= passCount)
    {
        DebugStringToFile("Invalid pass number for Graphics.Blit", 0, __FILE__, __LINE__, kError);
        return;
    }
    material->SetPass(pass);
    DrawQuadNoGPUTimestamp(device, invertY, uvScaleX, uvScaleY);
}

void ImageFilters::DrawQuadNoGPUTimestamp(GfxDevice& device, bool invertY, float uvScaleX, float uvScaleY)
{
    // A negative vertical texel size swaps the two v values: with scale 1, the bottom edge reads v
    // = 1 and the top v = 0.
    const float bottom = invertY ? uvScaleY : 0.0F;
    const float top = invertY ? 0.0F : uvScaleY;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0F, 1.0F, 1.0F, 1.0F);
    device.ImmediateTexCoordAll(0.0F, bottom, 0.0F);
    device.ImmediateVertex(0.0F, 0.0F, 0.1F);
    device.ImmediateTexCoordAll(0.0F, top, 0.0F);
    device.ImmediateVertex(0.0F, 1.0F, 0.1F);
    device.ImmediateTexCoordAll(uvScaleX, top, 0.0F);
    device.ImmediateVertex(1.0F, 1.0F, 0.1F);
    device.ImmediateTexCoordAll(uvScaleX, bottom, 0.0F);
    device.ImmediateVertex(1.0F, 0.0F, 0.1F);
    device.ImmediateEnd();
}

void ImageFilters::ResetForTests()
{
    if (gBlitMaterial != nullptr)
        DestroySingleObject(gBlitMaterial);
    // Without this the next lookup would return the destroyed material.
    gBlitMaterial = nullptr;
    gReportedUnsupported = false;
    gChain = FilterChainState();
}
