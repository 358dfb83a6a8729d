#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"

#include <algorithm>
#include <memory>

namespace
{
std::vector<std::unique_ptr<DisplayConnection>> gConnections;
std::vector<DisplayConnection*> gList;
void (*gListChanged)(const std::vector<DisplayConnection*>&) = nullptr;
void (*gRequestMainResolution)(unsigned, unsigned) = nullptr;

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

// The surface is made on first use at the system size.
void EnsureInitialized(DisplayConnection& d)
{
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

void RecreateDisplaySurface(DisplayConnection* display, const RenderingSurfaceParams& params)
{
    if (display == nullptr)
        return;
    display->targetWidth = params.renderWidth;
    display->targetHeight = params.renderHeight;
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
    if (d == nullptr || !d->needRecreateSurface)
        return;
    const int w = (int)d->requestedWidth, h = (int)d->requestedHeight;
    d->targetWidth = w > 0 ? (unsigned)w : d->systemWidth;
    d->targetHeight = h > 0 ? (unsigned)h : d->systemHeight;
    d->needRecreateSurface = false;
    d->requestedWidth = d->targetWidth;
    d->requestedHeight = d->targetHeight;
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
