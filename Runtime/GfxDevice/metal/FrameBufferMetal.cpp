/*
 * Keeps one current render target in globals and opens a Metal render encoder on it as late as
 * possible. SetRenderTarget only records the attachments; the next PrepareRenderTargetIfNeeded or
 * ClearRenderTarget builds the pass through SetupMetalFBO, which turns clear flags and surface
 * overrides into load and store actions. FinishCurrentRenderTarget ends the encoder, so the state
 * runs from set to open to finished, and a new target brings it back to set. Viewport and scissor
 * are kept in g_KestoFBOSetup and reach Metal only while an encoder exists.
 */
#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"

#include <cstring>

#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/Utilities/LogAssert.h"

namespace metal
{
FramebufferAttachmentsMetal g_KestoFBO;
int g_KestoFBOState = kFBOTargetSet;
FBOSetup g_KestoFBOSetup;

namespace
{
ClearQuadFunction gClearQuad = nullptr;

void SendViewport()
{
    if (!g_CurrentEncoder)
        return;
    const int* v = g_KestoFBOSetup.viewport;
    MTLViewport viewport;
    viewport.originX = v[0];
    viewport.originY = v[1];
    viewport.width = v[2];
    viewport.height = v[3];
    viewport.znear = 0.0;
    viewport.zfar = 1.0;
    g_CurrentEncoder->setViewport(viewport);
}

void SendScissor()
{
    if (!g_CurrentEncoder)
        return;
    const int* s = g_KestoFBOSetup.scissor;
    // A negative value cast straight to unsigned would wrap to a huge number, so it becomes 0
    // first: an x of -5 is sent as 0.
    auto clamp0 = [](int v) { return static_cast<unsigned long>(v < 0 ? 0 : v); };
    g_CurrentEncoder->setScissorRect({clamp0(s[0]), clamp0(s[1]), clamp0(s[2]), clamp0(s[3])});
}

// A finished target forgot its first colour and depth surfaces: drawing on it needs a new target
// first. Reported, and the caller skips its work.
bool HasTarget()
{
    if (g_KestoFBOState != kFBOTargetFinished || g_KestoFBO.color[0] != nullptr || g_KestoFBO.depth != nullptr)
        return true;
    ErrorString("Metal: drawing after the render target was finished, before a new one was set");
    return false;
}

MTLLoadAction LoadAction(bool clear, const RenderSurfaceBase& surface)
{
    // A clear wins over a discard override, since clearing needs nothing from the old contents
    // either.
    if (clear)
        return MTLLoadActionClear;
    return surface.loadActionOverride == 2 ? MTLLoadActionDontCare : MTLLoadActionLoad;
}
} // namespace

void SetClearQuadFunction(ClearQuadFunction function)
{
    gClearQuad = function;
}

void ResetOverrides()
{
    for (RenderSurfaceMetal* surface : {g_KestoFBO.color[0], g_KestoFBO.depth})
        if (surface != nullptr)
            surface->loadActionOverride = surface->storeActionOverride = 0;
}

void SetRenderTarget(const FramebufferAttachmentsMetal& attachments)
{
    // Must run before g_KestoFBO is overwritten: ending the old pass still reads the old first
    // colour surface to decide on its mip maps.
    FinishCurrentRenderTarget();
    g_KestoFBO = attachments;
    g_KestoFBOState = kFBOTargetSet;
    const RenderSurfaceMetal* first = g_KestoFBO.color[0];
    // The size is that of the chosen mip level: a 256 by 128 surface at level 2 gives 64 by 32.
    // Without a first colour surface the rectangle is empty until the caller sets one.
    const int w = first != nullptr ? first->width >> g_KestoFBO.mipLevel : 0;
    const int h = first != nullptr ? first->height >> g_KestoFBO.mipLevel : 0;
    const int rect[4] = {0, 0, w, h};
    memcpy(g_KestoFBOSetup.viewport, rect, sizeof rect);
    memcpy(g_KestoFBOSetup.scissor, rect, sizeof rect);
}

void SetupMetalFBO(unsigned clearFlags, const float color[4], float depth, int stencil)
{
    auto pass = NewDescriptor<MTLRenderPassDescriptor>(MTLRenderPassDescriptorClass);
    for (int i = 0; i < g_KestoFBO.colorCount && i < 4; ++i)
    {
        RenderSurfaceMetal* surface = g_KestoFBO.color[i];
        if (surface == nullptr || !surface->texture)
            continue;
        auto a = NewDescriptor<MTLRenderPassColorAttachmentDescriptor>(MTLRenderPassColorAttachmentDescriptorClass);
        a->texture = surface->texture;
        a->slice = static_cast<unsigned long>(g_KestoFBO.face);
        a->level = static_cast<unsigned long>(g_KestoFBO.mipLevel);
        a->clearColor = {color[0], color[1], color[2], color[3]};
        a->loadAction = LoadAction((clearFlags & 1) != 0, *surface);
        if (surface->samples > 1)
        {
            // A multisampled surface always resolves into its single-sample texture.
            a->storeAction = MTLStoreActionMultisampleResolve;
            // The resolved image lands in secondTexture, which is where
            // GfxDeviceMetal::ResolveColorSurface picks it up.
            a->resolveTexture = surface->secondTexture;
        }
        else
            a->storeAction = surface->storeActionOverride == 1 ? MTLStoreActionDontCare : MTLStoreActionStore;
        // Overrides hold for one pass only. Left in place, a discard would also throw away the
        // contents the next time this surface is loaded.
        surface->loadActionOverride = surface->storeActionOverride = 0;
        pass->colorAttachments[i] = a;
    }
    if (RenderSurfaceMetal* surface = g_KestoFBO.depth)
    {
        if (surface->texture)
        {
            auto d = NewDescriptor<MTLRenderPassDepthAttachmentDescriptor>(MTLRenderPassDepthAttachmentDescriptorClass);
            d->texture = surface->texture;
            d->slice = static_cast<unsigned long>(g_KestoFBO.face);
            d->clearDepth = depth;
            d->loadAction = LoadAction((clearFlags & 2) != 0, *surface);
            // No resolve texture is set for depth, so the samples of a multisampled depth surface
            // are dropped when the pass ends.
            d->storeAction = surface->storeActionOverride == 1 || surface->samples > 1 ? MTLStoreActionDontCare
                                                                                       : MTLStoreActionStore;
            pass->depthAttachment = d;
        }
        if (surface->secondTexture)
        {
            auto s =
                NewDescriptor<MTLRenderPassStencilAttachmentDescriptor>(MTLRenderPassStencilAttachmentDescriptorClass);
            s->texture = surface->secondTexture;
            s->slice = static_cast<unsigned long>(g_KestoFBO.face);
            s->clearStencil = static_cast<uint32_t>(stencil);
            s->loadAction = LoadAction((clearFlags & 4) != 0, *surface);
            s->storeAction = surface->storeActionOverride == 1 || surface->samples > 1 ? MTLStoreActionDontCare
                                                                                       : MTLStoreActionStore;
            pass->stencilAttachment = s;
        }
        // Depth and stencil share one surface record and so one pair of overrides; resetting them
        // before the stencil block would make stencil ignore them.
        surface->loadActionOverride = surface->storeActionOverride = 0;
    }
    g_CurrentEncoder =
        g_CurrentCommandBuffer ? g_CurrentCommandBuffer->renderCommandEncoderWithDescriptor(*pass) : nullptr;
    g_KestoFBOState = kFBOEncoderOpen;
    // A new encoder starts with Metal's default viewport and scissor, so the rectangles recorded
    // while none was open are sent now.
    SendViewport();
    SendScissor();
}

bool PrepareRenderTargetIfNeeded()
{
    // The state alone does not prove there is an encoder: SetupMetalFBO also moves to this state
    // when no command buffer is current, so the pointer decides.
    if (g_KestoFBOState == kFBOEncoderOpen)
        return g_CurrentEncoder != nullptr;
    if (!HasTarget())
        return false;
    // With clear flags of 0 these values go unused; the pass loads or discards the old contents
    // instead.
    const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    SetupMetalFBO(0, black, 1.0F, 0);
    return g_CurrentEncoder != nullptr;
}

void ClearRenderTarget(unsigned clearFlags, const float color[4], float depth, int stencil)
{
    if (!HasTarget())
        return;
    if (g_KestoFBOState == kFBOTargetSet)
    {
        SetupMetalFBO(clearFlags, color, depth, stencil);
        return;
    }
    if (gClearQuad != nullptr)
        gClearQuad(clearFlags, color, depth, stencil);
}

void FinishCurrentRenderTarget()
{
    if (g_KestoFBOState != kFBOEncoderOpen)
        return;
    // Metal allows one open encoder per command buffer, so the render encoder has to end before
    // the blit encoder below is created.
    if (g_CurrentEncoder)
        g_CurrentEncoder->endEncoding();
    g_CurrentEncoder.reset();
    RenderSurfaceMetal* first = g_KestoFBO.color[0];
    const unsigned mips = RenderSurfaceBase::kSurfaceCreateMipmap | RenderSurfaceBase::kSurfaceCreateAutoGenMips;
    // Both flags must be set: a surface that has mip maps but lacks the automatic flag keeps its
    // lower levels untouched.
    if (first != nullptr && first->texture && (first->flags & mips) == mips && g_CurrentCommandBuffer)
    {
        std::shared_ptr<MTLBlitCommandEncoder> blit = g_CurrentCommandBuffer->blitCommandEncoder();
        blit->generateMipmapsForTexture(first->texture);
        blit->endEncoding();
    }
    g_KestoFBOState = kFBOTargetFinished;
    // Forgetting these makes HasTarget refuse further drawing, and makes SetRenderTargets see a
    // difference when the same surfaces are set again.
    g_KestoFBO.color[0] = nullptr;
    g_KestoFBO.depth = nullptr;
}

void SetActiveViewport(const int rect[4])
{
    memcpy(g_KestoFBOSetup.viewport, rect, sizeof g_KestoFBOSetup.viewport);
    if (g_KestoFBOState == kFBOEncoderOpen)
        SendViewport();
}

void SetActiveScissor(const int rect[4])
{
    memcpy(g_KestoFBOSetup.scissor, rect, sizeof g_KestoFBOSetup.scissor);
    if (g_KestoFBOState == kFBOEncoderOpen)
        SendScissor();
}

void DisableScissor()
{
    const RenderSurfaceMetal* first = g_KestoFBO.color[0];
    const int rect[4] = {0, 0, first != nullptr ? first->width : 0, first != nullptr ? first->height : 0};
    SetActiveScissor(rect);
}
} // namespace metal
