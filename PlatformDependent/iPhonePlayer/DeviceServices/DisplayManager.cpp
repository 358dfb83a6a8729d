/*
 * Keeps the ordered list of display connections and turns engine requests into work on their views
 * and surfaces. Screen notifications and the free connect functions change the owning list,
 * rebuild the raw pointer list from it and then tell the engine. The engine passes those raw
 * pointers back as handles; a known handle gets its view and surface on first use through
 * EnsureInitialized. Surface work goes through the installed function table, and without one a
 * connection tracks sizes and formats alone. A resolution request is stored on the connection and
 * applied by PresentDisplay once the current frame is out. All of this is unlocked file-level
 * state shared by the manager instance and the free functions.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"

#include <algorithm>
#include <memory>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
// Owns the connections. Each one lives in its own heap object, so its address, which is also the
// engine's handle, stays the same while the vector grows or shifts.
std::vector<std::unique_ptr<DisplayConnection>> gConnections;
// Non-owning copy of gConnections in the same order, with the main display in front. Any change to
// gConnections must be followed by RebuildList, or this list keeps pointers to deleted
// connections.
std::vector<DisplayConnection*> gList;
void (*gListChanged)(const std::vector<DisplayConnection*>&) = nullptr;
void (*gRequestMainResolution)(unsigned, unsigned) = nullptr;
// Borrowed table that must outlive its use here. Connections also reach for it in their
// destructor, so it has to stay valid until the last surface is released.
const DisplaySurfaceInterface* gSurfaceInterface = nullptr;
std::shared_ptr<UIView> (*gMainViewFactory)() = nullptr;
void (*gDisableRenderBuffers)(void*, void*) = nullptr;
DisplayManager* gInstance = nullptr;
// The observer token of the manager's screen notifications.
const int gScreenObserver = 0;

void RebuildList()
{
    gList.clear();
    for (auto& c : gConnections)
        gList.push_back(c.get());
}

// Kept apart from RebuildList: registering screens in the manager's constructor changes the list
// without a call to the engine, which then learns of it through updateDisplayListInKesto or
// PublishDisplayList.
void NotifyListChanged()
{
    if (gListChanged != nullptr)
        gListChanged(gList);
}

// Compares addresses and never dereferences the handle, so a null or unknown pointer from the
// engine simply gives null.
DisplayConnection* Find(const void* handle)
{
    for (DisplayConnection* d : gList)
        if (d == handle)
            return d;
    return nullptr;
}

void EnsureInitialized(DisplayConnection& d);
// Makes a connection with sizes but no screen, so EnsureInitialized will not create a view for it.
// The caller does the notifying.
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
    // Needs both a surface and an installed table; RecreateSurface has made sure of both before it
    // calls here.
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

// Compares the request with the existing record, stores the new values, then rebuilds just the
// parts that differ. Returns whether anything was rebuilt; false also covers a display for which
// the interface made no record.
bool RecreateSurface(DisplayConnection& d, const RenderingSurfaceParams& p)
{
    const DisplaySurfaceInterface& si = *gSurfaceInterface;
    // Must come first: it may create the record and may update the connection's system size, and
    // the comparisons below read both.
    si.initRendering(d);
    if (d.surface == nullptr)
        return false;
    KestoDisplaySurfaceBase& s = *d.surface;
    const bool msaa = si.supportsMSAA != nullptr && si.supportsMSAA();
    // Every comparison uses the surface as it was before this request.
    const bool systemSizeChanged = d.systemWidth != s.systemWidth || d.systemHeight != s.systemHeight;
    // Without multisampling support a requested sample count is ignored here and stored as 0
    // below, so it cannot cause a rebuild on each call.
    const bool samplesChanged = msaa && s.sampleCount != p.msaaSampleCount;
    // This still uses the old system size, which does no harm. If the record says 1000x500, the
    // connection now says 2000x1000 and the request is -1, the wanted width of 1000 equals the old
    // target, but systemSizeChanged already forces the rebuild and the target is computed again
    // below as 2000.
    const unsigned wantedWidth = p.renderWidth > 0 ? static_cast<unsigned>(p.renderWidth) : s.systemWidth;
    const unsigned wantedHeight = p.renderHeight > 0 ? static_cast<unsigned>(p.renderHeight) : s.systemHeight;
    const bool targetSizeChanged = systemSizeChanged || s.targetWidth != wantedWidth || s.targetHeight != wantedHeight;
    const bool recreateTarget =
        targetSizeChanged || samplesChanged || (s.wantsCVTextureCache != 0) != p.useVideoTextureCache;
    const bool recreateDepth = targetSizeChanged || samplesChanged || (s.depth24bit != 0) != p.use24bitDepth;

    // The create functions receive nothing but the record, so it must hold the new values before
    // any of them runs.
    s.color32bit = p.use32bitColor ? 1 : 0;
    s.depth24bit = p.use24bitDepth ? 1 : 0;
    s.wantsCVTextureCache = p.useVideoTextureCache ? 1 : 0;
    s.systemWidth = d.systemWidth;
    s.systemHeight = d.systemHeight;
    // Read after the system size was stored, so a request of 0 or less follows the new screen
    // size.
    s.targetWidth = p.renderWidth > 0 ? static_cast<unsigned>(p.renderWidth) : s.systemWidth;
    s.targetHeight = p.renderHeight > 0 ? static_cast<unsigned>(p.renderHeight) : s.systemHeight;
    s.sampleCount = msaa ? p.msaaSampleCount : 0;
    // A fresh record can match in size and still have no buffer, hence the extra question to the
    // interface.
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
    // Runs even when nothing was rebuilt, so the connection ends up marked initialized and in step
    // with its record.
    MirrorSurface(d);
    return rebuilt;
}

bool HasSurfaceWork()
{
    // Checks initRendering alone. A table that sets it must also fill hasSystemBuffer, the four
    // create functions, preparePresent and present, because those are called without a null test;
    // the remaining entries are tested before use.
    return gSurfaceInterface != nullptr && gSurfaceInterface->initRendering != nullptr;
}

// Before the engine renders into a display, it has a view (shown at once) and a surface at the
// system size, and the main display is ready to render again after a new surface was made.
void EnsureInitialized(DisplayConnection& d)
{
    // The view comes before the surface because createView measures the system size that the
    // surface is then built at.
    if (d.view == nullptr && d.screen != nullptr)
        d.createView(true);
    if (HasSurfaceWork())
    {
        // The usual path after first use: the system buffer exists, so repeated engine queries
        // cost no rebuild.
        if (d.surface != nullptr && gSurfaceInterface->hasSystemBuffer(*d.surface))
            return;
        RenderingSurfaceParams params;
        // Any value of 0 or less selects the system size; the other parameters keep their
        // defaults.
        params.renderWidth = params.renderHeight = -1;
        RecreateDisplaySurface(&d, params);
        if (gSurfaceInterface->makeMainContextCurrent != nullptr)
            gSurfaceInterface->makeMainContextCurrent();
        DisplayConnection* main = GetMainDisplay();
        if (gSurfaceInterface->prepareRendering != nullptr && main != nullptr && main->surface != nullptr)
            gSurfaceInterface->prepareRendering(*main->surface);
        // Still no record means the interface does not serve this display, which then falls
        // through to the handling by sizes alone.
        if (d.surface != nullptr)
            return;
    }
    // The defaults are applied once. Without this test a later query would reset a target size
    // that a resolution request had set.
    if (d.initialized)
        return;
    d.targetWidth = d.systemWidth;
    d.targetHeight = d.systemHeight;
    d.initialized = true;
}

void RemoveConnection(DisplayConnection* display)
{
    // The search uses the address alone, so a pointer that is not in the list is left untouched.
    auto it = std::find_if(gConnections.begin(), gConnections.end(), [&](auto& c) { return c.get() == display; });
    if (it == gConnections.end())
        return;
    // No camera may render into the buffers once they are gone.
    if (display->surface != nullptr && gDisableRenderBuffers != nullptr)
        gDisableRenderBuffers(display->surface->kestoColorBuffer, display->surface->kestoDepthBuffer);
    // Erasing destroys the connection with its surface, view and window. The list is rebuilt
    // before the notification so that the engine never receives the dead handle.
    gConnections.erase(it);
    RebuildList();
    NotifyListChanged();
}

void ScreenDidConnect(const NSNotification& notification)
{
    // A notification whose object is not a UIScreen casts to null and is ignored.
    if (gInstance != nullptr)
        if (auto* screen = dynamic_cast<UIScreen*>(notification.object))
            gInstance->screenDidConnect(screen);
}

void ScreenDidDisconnect(const NSNotification& notification)
{
    if (gInstance != nullptr)
        gInstance->screenDidDisconnect(dynamic_cast<const UIScreen*>(notification.object));
}
} // namespace

DisplayConnection::~DisplayConnection()
{
    // Uses the table installed at this moment. With no release function the record is deleted
    // through its virtual destructor, and a null surface makes that delete a no-op.
    if (surface != nullptr && gSurfaceInterface != nullptr && gSurfaceInterface->release != nullptr)
        gSurfaceInterface->release(surface);
    else
        delete surface;
    if (view)
        view->removeFromSuperview();
    view.reset();
    window.reset();
}

void DisplayConnection::createView(bool forRendering, bool showRightAway)
{
    if (view != nullptr)
        return;
    UIScreen* on = screen != nullptr ? screen : UIScreen::mainScreen();
    const CGRect bounds = on->bounds();
    window = std::make_shared<UIWindow>(bounds);
    window->setScreen(on);
    // Being the main display is a matter of position: the first connection in the list takes the
    // shell's view.
    if (this == GetMainDisplay())
    {
        view = gMainViewFactory != nullptr ? gMainViewFactory() : nullptr;
        const Class* viewClass = view != nullptr ? view->getClass() : nullptr; // registers it
        const Class* kestoView = Class::named("KestoView");
        // A missing factory, a factory that returned null, an unregistered KestoView and a view of
        // another class all end in this one report.
        if (viewClass == nullptr || kestoView == nullptr || !viewClass->isSubclassOf(kestoView))
            NSAssertionFailure("You MUST use KestoView subclass as kesto view");
    }
    else if (forRendering)
    {
        const Class* renderingView = Class::named("KestoRenderingView");
        view = std::dynamic_pointer_cast<UIView>(renderingView != nullptr ? renderingView->createInstance() : nullptr);
        if (view != nullptr)
            view->setFrame(bounds);
    }
    // Whatever the failure above, the connection gets a view to stand on.
    if (view == nullptr)
        view = std::make_shared<UIView>(bounds);
    // The scale must be set before the measurement, since updateScreenSize multiplies by the
    // layer's scale, which follows the view's scale factor in UIKit.
    view->setContentScaleFactor(KestoScreenScaleFactor(on));
    updateScreenSize();
    if (showRightAway)
    {
        window->addSubview(view);
        window->makeKeyAndVisible();
    }
}

void DisplayConnection::shouldShowWindow(bool show)
{
    if (window == nullptr)
        return;
    window->setHidden(!show);
    window->setScreen(show ? (screen != nullptr ? screen : UIScreen::mainScreen()) : nullptr);
}

void DisplayConnection::updateScreenSize()
{
    if (view == nullptr)
        return;
    const CALayer* layer = view->layer();
    const CGRect& bounds = layer->bounds();
    // Fractions are cut off, not rounded. Bounds of 375x667 points at scale 2 give 750x1334
    // pixels.
    systemWidth = static_cast<unsigned>(bounds.size.width * layer->contentsScale());
    systemHeight = static_cast<unsigned>(bounds.size.height * layer->contentsScale());
}

void DisplayConnection::requestRenderingResolution(double width, double height)
{
    // Several requests before one present overwrite each other, so the last one wins.
    requestedWidth = width;
    requestedHeight = height;
    needRecreateSurface = true;
}

// ---- the manager instance ------------------------------------------------------------------

DisplayManager::DisplayManager()
{
    // Set before the observers are added, because the notification functions reach the manager
    // through this pointer.
    gInstance = this;
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.addObserver(&gScreenObserver, UIScreenDidConnectNotification, nullptr, &ScreenDidConnect);
    center.addObserver(&gScreenObserver, UIScreenDidDisconnectNotification, nullptr, &ScreenDidDisconnect);
    // Drops connections made earlier through the free functions, so the main screen registered
    // below lands at the front.
    gConnections.clear();
    RebuildList();
    UIScreen* main = UIScreen::mainScreen();
    // The main screen comes first whatever order the platform lists; with no screens listed it is
    // registered all the same.
    registerScreen(main);
    for (UIScreen* screen : UIScreen::screens())
        if (screen != nullptr && display(screen) == nullptr)
            registerScreen(screen);
}

DisplayManager::~DisplayManager()
{
    NSNotificationCenter::defaultCenter().removeObserver(&gScreenObserver);
    // The surface table is still installed here, so each connection's destructor can hand its
    // surface back through it.
    gConnections.clear();
    RebuildList();
    gInstance = nullptr;
}

void DisplayManager::Initialize()
{
    if (gInstance != nullptr)
    {
        NSAssertionFailure("[DisplayManager Initialize] called after creating handler");
        return;
    }
    // The result is not kept because the constructor stores itself in gInstance.
    new DisplayManager();
}

DisplayManager& DisplayManager::Instance()
{
    if (gInstance == nullptr)
        new DisplayManager();
    return *gInstance;
}

void DisplayManager::Destroy()
{
    // Deleting null does nothing, so a call without an instance is harmless; the destructor clears
    // gInstance, which lets a later Instance create a new manager.
    delete gInstance;
}

bool DisplayManager::Exists()
{
    return gInstance != nullptr;
}

int DisplayManager::displayCount() const
{
    return static_cast<int>(gList.size());
}

DisplayConnection* DisplayManager::mainDisplay() const
{
    return GetMainDisplay();
}

// A connection made from sizes has a null screen, so asking for null would find such a connection;
// screenDidDisconnect therefore tests its argument first.
DisplayConnection* DisplayManager::display(const UIScreen* screen) const
{
    for (DisplayConnection* d : gList)
        if (d->screen == screen)
            return d;
    return nullptr;
}

// Appends without looking for an existing entry and without notifying the engine; both are left to
// the caller, and the screen must not be null.
DisplayConnection* DisplayManager::registerScreen(UIScreen* screen)
{
    // A screen shows its best mode, and a television screen fills its picture (no black border).
    if (!screen->availableModes().empty())
        screen->setCurrentMode(screen->preferredMode());
    screen->setOverscanCompensation(2);
    // Read after the mode was switched, so the connection starts with the preferred mode's size.
    // The tests below turn a zero or negative size into 0, as converting a negative floating-point
    // value to unsigned is undefined.
    const CGSize size = screen->currentMode().size;
    auto connection = std::make_unique<DisplayConnection>();
    connection->screen = screen;
    connection->systemWidth = size.width > 0 ? static_cast<unsigned>(size.width) : 0u;
    connection->systemHeight = size.height > 0 ? static_cast<unsigned>(size.height) : 0u;
    gConnections.push_back(std::move(connection));
    RebuildList();
    return gConnections.back().get();
}

void DisplayManager::updateDisplayListInKesto()
{
    NotifyListChanged();
}

void DisplayManager::prepareFrameRendering()
{
    PrepareFrameRenderingDisplays();
}

void DisplayManager::startFrameRendering()
{
    StartFrameRenderingDisplays();
}

void DisplayManager::present()
{
    PresentDisplays();
}

void DisplayManager::teardownRendering()
{
    TeardownRenderingDisplays();
}

void DisplayManager::screenDidConnect(UIScreen* screen)
{
    // A repeated notification for a known screen changes nothing and does not reach the engine.
    if (screen == nullptr || display(screen) != nullptr)
        return;
    registerScreen(screen);
    updateDisplayListInKesto();
}

void DisplayManager::screenDidDisconnect(const UIScreen* screen)
{
    DisplayConnection* d = screen != nullptr ? display(screen) : nullptr;
    // The main display stays even if its screen goes, so GetMainDisplay keeps answering for the
    // engine.
    if (d != nullptr && d != GetMainDisplay())
        RemoveConnection(d);
}

void SetMainDisplayViewFactory(std::shared_ptr<UIView> (*factory)())
{
    gMainViewFactory = factory;
}

MainDisplayViewFactory* GetMainDisplayViewFactory()
{
    return gMainViewFactory;
}

void SetDisableRenderBuffersCallback(void (*disable)(void*, void*))
{
    gDisableRenderBuffers = disable;
}

DisableRenderBuffersCallback* GetDisableRenderBuffersCallback()
{
    return gDisableRenderBuffers;
}

double KestoScreenScaleFactor(const UIScreen* screen)
{
    if (screen == nullptr)
        return 1.0;
    // A native scale of 0 falls back to the plain scale, so 0 and 2 give 2.
    return screen->nativeScale() > 0 ? screen->nativeScale() : screen->scale();
}

void KestoStartFrameRendering()
{
    StartFrameRenderingDisplays();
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
        // With an interface the counter goes up only if some part was really rebuilt; in the
        // branch below each call counts.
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
    // Refusing the main display keeps the first place in the list, and the role that goes with it,
    // from passing to another connection.
    if (display == nullptr || display == GetMainDisplay())
        return;
    RemoveConnection(display);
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
        // The finished frame goes out first, at the size it was rendered in; a pending resize
        // would replace the buffers that hold it.
        gSurfaceInterface->preparePresent(*d->surface);
        gSurfaceInterface->present(*d->surface);
    }
    if (!d->needRecreateSurface)
        return;
    // Cut to whole pixels. Zero or negative values pass through and select the system size below.
    const int w = static_cast<int>(d->requestedWidth), h = static_cast<int>(d->requestedHeight);
    if (HasSurfaceWork() && d->surface != nullptr)
    {
        RenderingSurfaceParams params;
        // The current formats and sample count are carried over, so the resize does not also fall
        // back to the parameter defaults.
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
    // Records the size actually reached: a request of 0x0 on a 1920x1080 display ends as 1920x1080
    // here.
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
    // Each surface is torn down before the step that closes the frame as a whole.
    if (gSurfaceInterface->teardownRendering != nullptr)
        for (DisplayConnection* d : gList)
            if (d->surface != nullptr)
                gSurfaceInterface->teardownRendering(*d->surface);
    if (gSurfaceInterface->teardownFrameRendering != nullptr)
        gSurfaceInterface->teardownFrameRendering();
}

void InitMainDisplayRendering()
{
    // Calls the interface directly, without creating buffers through RecreateSurface or copying
    // the record to the connection; EnsureInitialized does that once the engine asks about the
    // display.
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
    // Must precede the reads, since creating the view and surface can change the system size.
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
    // On a display that got no surface both buffers are still null, and null is what the caller
    // then receives.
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
    // With the callback installed the main display's request goes to the engine and nothing is
    // stored on the connection, so PresentDisplay has no resize to apply for it.
    if (d == GetMainDisplay() && gRequestMainResolution != nullptr)
    {
        gRequestMainResolution(width, height);
        return;
    }
    d->requestRenderingResolution(width, height);
}

void* KestoDisplayManager_GetDisplayDeviceAt(int)
{
    return nullptr;
}

int KestoDisplayManager_ActivateDisplay(void*)
{
    return 0;
}
