#pragma once
// A camera's image filters: two ordered lists, the filters that run after the opaque geometry
// (before transparent objects) and those that run at the end of the camera. While filters are
// present the camera draws into temporary textures taken by Prepare; DoRender runs one list as a
// chain of ping-pong passes through temporary textures, switching the chain to low dynamic range
// where a filter asks for it, and gives the textures back. Blit draws a texture into a target
// with a material ("Hidden/BlitCopy" by default) over a full-screen quad. Main thread only.
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // RenderSurfaceHandle
#include "Runtime/Mono/ImageFilter.h"
#include "Runtime/Utilities/dynamic_array.h"

class Component;
class GfxDevice;
class Material;
class RenderTexture;
class Texture;

class ImageFilters
{
public:
    typedef dynamic_array<ImageFilter> FilterList;

    ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Into its list after the last filter whose component comes no later on the game object.
    void AddImageFilter(const ImageFilter& filter);
    // Every entry of the same component and function, from both lists.
    void RemoveImageFilter(const ImageFilter& filter);
    bool IsEmpty() const { return m_AfterOpaqueFilters.empty() && m_FinalFilters.empty(); }
    const FilterList& GetAfterOpaqueFilters() const { return m_AfterOpaqueFilters; }
    const FilterList& GetFinalFilters() const { return m_FinalFilters; }

    void Prepare(bool needsRT, bool hdr, int antiAliasing);
    RenderTexture* GetTargetBeforeOpaque() const { return m_TargetBeforeOpaque; }
    RenderTexture* GetTargetAfterOpaque(bool needsRT, bool usesScreen) const;
    RenderTexture* GetTargetFinal() const { return m_TargetFinal; }
    void DoRender(RenderTexture* target, bool needsRT, bool afterOpaque, bool usesScreen, bool hdr);

    // Gives the prepared targets back to the pool without running the filters.
    void ReleaseTargets();

    RenderTexture* SwitchTargetToLDR(RenderTexture* rt, bool linearSpace);
    void ReleaseTargetForLDR(RenderTexture** rt);

    static void SetCurrentRenderTarget(RenderTexture* texture, unsigned flags);
    static void Blit(Texture* source, RenderTexture* dest);
    // Whether "Hidden/BlitCopy" is found (the copy material is made on the way).
    static bool HasBlitCopyMaterial();
    // pass -1 draws every pass of the material in order.
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass, bool setRT);
    static void DrawQuadNoGPUTimestamp(GfxDevice& device, bool invertY, float uvScaleX, float uvScaleY);

    // Forgets the copy material and the once-per-run error (tests).
    static void ResetForTests();

private:
    FilterList m_AfterOpaqueFilters;
    FilterList m_FinalFilters;
    RenderTexture* m_TargetBeforeOpaque = nullptr;
    RenderTexture* m_TargetAfterOpaque = nullptr;
    RenderTexture* m_TargetFinal = nullptr;
};

// The component's position in its game object's component list; -1 without one.
int GetImageFilterSortIndex(Component* component);
// A camera-sized temporary texture for the chain (depth 24 when withDepth).
RenderTexture* GetTemporaryRT(bool withDepth, bool hdr, bool linearSpace, int antiAliasing);
// The surfaces a chain step draws into: the chain's destination keeps the camera's depth surface
// when it has the source's size; none: the back buffer's.
void GetDestRenderTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
