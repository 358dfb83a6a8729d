#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"

#include <algorithm>
#include <memory>

namespace
{
std::vector<std::unique_ptr<DisplayConnection>> gConnections;
std::vector<DisplayConnection*> gList;
void (*gListChanged)(const std::vector<DisplayConnection*>&) = nullptr;
void (*gRequestMainResolution)(unsigned, unsigned) = nullptr;
const DisplaySurfaceInterface* gSurfaceInterface = nullptr;

void RebuildList()
{
    gList.clear();
    for (auto& c : gConnections)
        gList.push_back(c.get());
}

void NotifyListChanged()
{
    if (gListChanged != nullptr)
        gListChanged(gList);
}

DisplayConnection* Find(const void* handle)
{
    for (DisplayConnection* d : gList)
        if (d == handle)
            return d;
    return nullptr;
}

// The surface is made on first use at the system size (with the surface code, when it has no
// system buffer yet).
void EnsureInitialized(DisplayConnection& d)
{
    if (gSurfaceInterface != nullptr && gSurfaceInterface->initRendering != nullptr)
    {
        if (d.surface != nullptr && gSurfaceInterface->hasSystemBuffer(*d.surface))
            return;
        RenderingSurfaceParams params;
        params.renderWidth = params.renderHeight = -1;
        RecreateDisplaySurface(&d, params);
        if (d.surface != nullptr)
            return;
    }
    if (d.initialized)
        return;
    d.targetWidth = d.systemWidth;
    d.targetHeight = d.systemHeight;
    d.initialized = true;
}

DisplayConnection* MakeConnection(unsigned width, unsigned height)
{
    auto connection = std::make_unique<DisplayConnection>();
    connection->systemWidth = width;
    connection->systemHeight = height;
    gConnections.push_back(std::move(connection));
    RebuildList();
    return gConnections.back().get();
}
} // namespace

namespace
{
// The connection's copy of what the engine and the game view read of its surface.
void MirrorSurface(DisplayConnection& d)
{
    const KestoDisplaySurfaceBase& s = *d.surface;
    d.targetWidth = s.targetWidth;
    d.targetHeight = s.targetHeight;
    d.colorBuffer = s.kestoColorBuffer;
    d.depthBuffer = s.kestoDepthBuffer;
    d.use32bitColor = s.color32bit != 0;
    d.use24bitDepth = s.depth24bit != 0;
    d.msaaSampleCount = s.sampleCount;
    d.supportsMSAA = gSurfaceInterface->supportsMSAA != nullptr && gSurfaceInterface->supportsMSAA();
    d.initialized = true;
}

bool RecreateSurface(DisplayConnection& d, const RenderingSurfaceParams& p)
{
    const DisplaySurfaceInterface& si = *gSurfaceInterface;
    si.initRendering(d);
    if (d.surface == nullptr)
        return false;
    KestoDisplaySurfaceBase& s = *d.surface;
    const bool msaa = si.supportsMSAA != nullptr && si.supportsMSAA();
    // Every comparison uses the surface as it was before this request.
    const bool systemSizeChanged = d.systemWidth != s.systemWidth || d.systemHeight != s.systemHeight;
    const bool samplesChanged = msaa && s.sampleCount != p.msaaSampleCount;
    const unsigned wantedWidth = p.renderWidth > 0 ? static_cast<unsigned>(p.renderWidth) : s.systemWidth;
    const unsigned wantedHeight = p.renderHeight > 0 ? static_cast<unsigned>(p.renderHeight) : s.systemHeight;
    const bool targetSizeChanged = systemSizeChanged || s.targetWidth != wantedWidth || s.targetHeight != wantedHeight;
    const bool recreateTarget =
        targetSizeChanged || samplesChanged || (s.wantsCVTextureCache != 0) != p.useVideoTextureCache;
    const bool recreateDepth = targetSizeChanged || samplesChanged || (s.depth24bit != 0) != p.use24bitDepth;

    s.color32bit = p.use32bitColor ? 1 : 0;
    s.depth24bit = p.use24bitDepth ? 1 : 0;
    s.wantsCVTextureCache = p.useVideoTextureCache ? 1 : 0;
    s.systemWidth = d.systemWidth;
    s.systemHeight = d.systemHeight;
    s.targetWidth = p.renderWidth > 0 ? static_cast<unsigned>(p.renderWidth) : s.systemWidth;
    s.targetHeight = p.renderHeight > 0 ? static_cast<unsigned>(p.renderHeight) : s.systemHeight;
    s.sampleCount = msaa ? p.msaaSampleCount : 0;
    const bool recreateSystem = systemSizeChanged || !si.hasSystemBuffer(s);

    if (recreateSystem)
        si.createSystemSurface(s);
    if (recreateTarget)
        si.createRenderingSurface(s);
    if (recreateDepth)
        si.createSharedDepthbuffer(s);
    // The engine's depth record names the depth renderbuffer, so a new depth buffer alone gets new
    // records too: the old ones would name a deleted renderbuffer.
    const bool rebuilt = recreateSystem || recreateTarget || recreateDepth;
    if (rebuilt)
        si.createKestoRenderBuffers(s);
    MirrorSurface(d);
    return rebuilt;
}

bool HasSurfaceWork()
{
    return gSurfaceInterface != nullptr && gSurfaceInterface->initRendering != nullptr;
}
} // namespace

DisplayConnection::~DisplayConnection()
{
    if (surface != nullptr && gSurfaceInterface != nullptr && gSurfaceInterface->release != nullptr)
        gSurfaceInterface->release(surface);
    else
        delete surface;
}

void SetDisplaySurfaceInterface(const DisplaySurfaceInterface* surfaceInterface)
{
    gSurfaceInterface = surfaceInterface;
}

const DisplaySurfaceInterface* GetDisplaySurfaceInterface()
{
    return gSurfaceInterface;
}

void RecreateDisplaySurface(DisplayConnection* display, const RenderingSurfaceParams& params)
{
    if (display == nullptr)
        return;
    if (HasSurfaceWork())
    {
        if (RecreateSurface(*display, params))
            ++display->surfaceRebuilds;
        return;
    }
    display->targetWidth = params.renderWidth > 0 ? static_cast<unsigned>(params.renderWidth) : display->systemWidth;
    display->targetHeight =
        params.renderHeight > 0 ? static_cast<unsigned>(params.renderHeight) : display->systemHeight;
    display->use32bitColor = params.use32bitColor;
    display->use24bitDepth = params.use24bitDepth;
    display->msaaSampleCount = params.msaaSampleCount;
    display->initialized = true;
    ++display->surfaceRebuilds;
}

const std::vector<DisplayConnection*>& GetDisplayList()
{
    return gList;
}
DisplayConnection* GetMainDisplay()
{
    return gList.empty() ? nullptr : gList.front();
}

void InitializeDisplays(unsigned mainWidth, unsigned mainHeight)
{
    gConnections.clear();
    MakeConnection(mainWidth, mainHeight);
}

DisplayConnection* ConnectDisplay(unsigned width, unsigned height)
{
    DisplayConnection* d = MakeConnection(width, height);
    NotifyListChanged();
    return d;
}

void DisconnectDisplay(DisplayConnection* display)
{
    if (display == nullptr || display == GetMainDisplay())
        return;
    auto it = std::find_if(gConnections.begin(), gConnections.end(), [&](auto& c) { return c.get() == display; });
    if (it == gConnections.end())
        return;
    gConnections.erase(it);
    RebuildList();
    NotifyListChanged();
}

void PublishDisplayList()
{
    NotifyListChanged();
}

void SetDisplayListChangedCallback(void (*changed)(const std::vector<DisplayConnection*>&))
{
    gListChanged = changed;
}
void SetMainRenderingResolutionCallback(void (*request)(unsigned, unsigned))
{
    gRequestMainResolution = request;
}

DisplayListChangedCallback* GetDisplayListChangedCallback()
{
    return gListChanged;
}

MainRenderingResolutionCallback* GetMainRenderingResolutionCallback()
{
    return gRequestMainResolution;
}

void PresentDisplay(DisplayConnection* d)
{
    if (d == nullptr)
        return;
    if (HasSurfaceWork() && d->surface != nullptr)
    {
        gSurfaceInterface->preparePresent(*d->surface);
        gSurfaceInterface->present(*d->surface);
    }
    if (!d->needRecreateSurface)
        return;
    const int w = static_cast<int>(d->requestedWidth), h = static_cast<int>(d->requestedHeight);
    if (HasSurfaceWork() && d->surface != nullptr)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = d->surface->sampleCount;
        params.renderWidth = w;
        params.renderHeight = h;
        params.use32bitColor = d->surface->color32bit != 0;
        params.use24bitDepth = d->surface->depth24bit != 0;
        params.useVideoTextureCache = d->surface->cvTextureCache != nullptr;
        RecreateDisplaySurface(d, params);
    }
    else
    {
        d->targetWidth = w > 0 ? static_cast<unsigned>(w) : d->systemWidth;
        d->targetHeight = h > 0 ? static_cast<unsigned>(h) : d->systemHeight;
    }
    d->needRecreateSurface = false;
    d->requestedWidth = d->targetWidth;
    d->requestedHeight = d->targetHeight;
}

void PrepareFrameRenderingDisplays()
{
    if (HasSurfaceWork() && gSurfaceInterface->prepareFrameRendering != nullptr)
        gSurfaceInterface->prepareFrameRendering();
}

void StartFrameRenderingDisplays()
{
    if (!HasSurfaceWork() || gSurfaceInterface->prepareRendering == nullptr)
        return;
    for (DisplayConnection* d : gList)
        if (d->surface != nullptr)
            gSurfaceInterface->prepareRendering(*d->surface);
}

void PresentDisplays()
{
    for (DisplayConnection* d : gList)
        if (d->surface != nullptr)
            PresentDisplay(d);
}

void TeardownRenderingDisplays()
{
    if (!HasSurfaceWork())
        return;
    if (gSurfaceInterface->teardownRendering != nullptr)
        for (DisplayConnection* d : gList)
            if (d->surface != nullptr)
                gSurfaceInterface->teardownRendering(*d->surface);
    if (gSurfaceInterface->teardownFrameRendering != nullptr)
        gSurfaceInterface->teardownFrameRendering();
}

void InitMainDisplayRendering()
{
    if (HasSurfaceWork() && GetMainDisplay() != nullptr)
        gSurfaceInterface->initRendering(*GetMainDisplay());
}

int KestoDisplayManager_DisplayCount()
{
    return (int)gList.size();
}
bool KestoDisplayManager_DisplayAvailable(const void* display)
{
    return Find(display) != nullptr;
}

void KestoDisplayManager_DisplaySystemResolution(void* display, int* width, int* height)
{
    DisplayConnection* d = Find(display);
    if (d == nullptr)
        return;
    EnsureInitialized(*d);
    if (width != nullptr)
        *width = (int)d->systemWidth;
    if (height != nullptr)
        *height = (int)d->systemHeight;
}

void KestoDisplayManager_DisplayRenderingBuffers(void* display, void** color, void** depth)
{
    DisplayConnection* d = Find(display);
    if (d == nullptr)
        return;
    EnsureInitialized(*d);
    if (color != nullptr)
        *color = d->colorBuffer;
    if (depth != nullptr)
        *depth = d->depthBuffer;
}

void KestoDisplayManager_SetRenderingResolution(void* display, unsigned width, unsigned height)
{
    DisplayConnection* d = Find(display);
    if (d == nullptr)
        return;
    EnsureInitialized(*d);
    if (d == GetMainDisplay() && gRequestMainResolution != nullptr)
    {
        gRequestMainResolution(width, height);
        return;
    }
    d->requestedWidth = width;
    d->requestedHeight = height;
    d->needRecreateSurface = true;
}

void* KestoDisplayManager_GetDisplayDeviceAt(int)
{
    return nullptr;
}

int KestoDisplayManager_ActivateDisplay(void*)
{
    return 0;
}
