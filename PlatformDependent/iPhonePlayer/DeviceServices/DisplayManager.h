#pragma once
// The display manager: one connection per screen attached to the device (the built-in one first),
// each with its window, the view that renders into it, its rendering surface (system size, target
// size, the engine's colour and depth buffers) and a pending rendering resolution. The engine asks
// through the KestoDisplayManager_* entry points with the connection's handle.
//
// The manager instance (DisplayManager) follows the platform's screens: it registers every listed
// screen, and the screen notifications add and remove connections. The free functions below also
// serve without screens (sizes only), as the engine-side tests use them. Main thread only.
#include <memory>
#include <vector>

class UIScreen;
class UIView;
class UIWindow;

// What a display's rendering surface is (re)built with.
// A width or height of 0 or less means the system size.
struct RenderingSurfaceParams
{
    int msaaSampleCount = 0;
    int renderWidth = 0, renderHeight = 0;
    bool use32bitColor = true;
    bool use24bitDepth = true;
    bool useVideoTextureCache = false;
};

// The common part of every display's rendering surface record; the interface's surface code
// (OpenGL ES, Metal) derives its own record from it.
struct KestoDisplaySurfaceBase
{
    enum
    {
        apiOpenGLES2 = 2,
        apiOpenGLES3 = 3,
        apiMetal = 4
    };
    // The engine's render surfaces of the buffers the engine renders into.
    void* kestoColorBuffer = nullptr;
    void* kestoDepthBuffer = nullptr;
    // The engine's render surfaces of the system buffer: only when the engine renders into a
    // separate target that is then copied to the system buffer.
    void* systemColorBuffer = nullptr;
    void* systemDepthBuffer = nullptr;
    // The video texture cache, its texture and the pixel buffer behind it.
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    void* cvPixelBuffer = nullptr;
    unsigned targetWidth = 0, targetHeight = 0;
    unsigned systemWidth = 0, systemHeight = 0;
    int sampleCount = 0; // 0 or 1: none
    int wantsCVTextureCache = 0;
    int color32bit = 0;
    int depth24bit = 0;
    int captureAllowed = 0;
    int api = 0;
    virtual ~KestoDisplaySurfaceBase() = default;
};

struct DisplayConnection;

// The work of one rendering interface on a display's surface; the display manager decides when
// each runs. The shell installs its interface's table once graphics are chosen.
struct DisplaySurfaceInterface
{
    // Makes the connection's surface record when it has none (a connection the interface cannot
    // serve keeps none) and brings the connection's system size up to date.
    void (*initRendering)(DisplayConnection& display) = nullptr;
    bool (*supportsMSAA)() = nullptr;
    // Whether the surface's system buffer exists.
    bool (*hasSystemBuffer)(const KestoDisplaySurfaceBase& surface) = nullptr;
    void (*createSystemSurface)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*createRenderingSurface)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*createSharedDepthbuffer)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*createKestoRenderBuffers)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*preparePresent)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*present)(KestoDisplaySurfaceBase& surface) = nullptr;
    // Destroys the system surface, the rendering surface, the depth buffer and the engine's
    // buffers in this order, then frees the record.
    void (*release)(KestoDisplaySurfaceBase* surface) = nullptr;
    void (*prepareFrameRendering)() = nullptr;
    void (*prepareRendering)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*teardownRendering)(KestoDisplaySurfaceBase& surface) = nullptr;
    void (*teardownFrameRendering)() = nullptr;
    // Makes the main display's rendering context current (interfaces with contexts).
    void (*makeMainContextCurrent)() = nullptr;
};
// The table stays owned by the caller (none: connections keep their sizes only).
void SetDisplaySurfaceInterface(const DisplaySurfaceInterface* surfaceInterface);
const DisplaySurfaceInterface* GetDisplaySurfaceInterface();

struct DisplayConnection
{
    DisplayConnection() = default;
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    // Releases the surface through the interface that made it, then the view and the window.
    ~DisplayConnection();
    KestoDisplaySurfaceBase* surface = nullptr; // owned

    // The screen (none for a connection made from sizes alone), its window and the view that
    // renders into it (made by createView).
    UIScreen* screen = nullptr;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> view;
    // Only when there is no view yet: a window of the screen's bounds on the screen and the view
    // (the main screen's: the shell's game view, which must be a KestoView; any other screen's: a
    // new KestoRenderingView when `forRendering`, else a plain view), scaled as the screen; with
    // `showRightAway` the view goes into the window and the window becomes key and visible.
    void createView(bool forRendering, bool showRightAway = true);
    // Hides or shows the window; a shown window is on the screen, a hidden one on none.
    void shouldShowWindow(bool show);
    // The system size from the view's layer: its bounds times its scale, in pixels.
    void updateScreenSize();
    // Stores the size; it takes effect after the display's next present.
    void requestRenderingResolution(double width, double height);

    unsigned systemWidth = 0, systemHeight = 0; // the screen's size in pixels
    unsigned targetWidth = 0, targetHeight = 0; // the size the engine renders at
    void* colorBuffer = nullptr;                // the engine's render surfaces of the display
    void* depthBuffer = nullptr;
    bool initialized = false; // view and surface made (on first use)
    bool needRecreateSurface = false;
    double requestedWidth = -1.0, requestedHeight = -1.0;
    // The surface's formats and sample count as last built; whether the device can multisample.
    bool use32bitColor = true;
    bool use24bitDepth = true;
    int msaaSampleCount = 0;
    bool supportsMSAA = false;
    int surfaceRebuilds = 0;
};

// ---- the manager instance ------------------------------------------------------------------

class DisplayManager
{
public:
    // Creates the single instance; must run before anything asked for it (a later call reports
    // "[DisplayManager Initialize] called after creating handler" and creates nothing).
    static void Initialize();
    // The single instance, created on first use.
    static DisplayManager& Instance();
    // Drops the instance and every connection (the shell's teardown; a later launch starts anew).
    static void Destroy();
    static bool Exists();

    int displayCount() const;
    DisplayConnection* mainDisplay() const;
    DisplayConnection* display(const UIScreen* screen) const;
    bool displayAvailable(const UIScreen* screen) const { return display(screen) != nullptr; }
    DisplayConnection* registerScreen(UIScreen* screen);
    void updateDisplayListInKesto();
    // Every connection that has a surface, in list order.
    template <class F> void enumerateDisplaysWithBlock(F&& callback) const;

    void prepareFrameRendering();
    void startFrameRendering();
    void present();
    void teardownRendering();

    // The platform's notifications.
    void screenDidConnect(UIScreen* screen);
    void screenDidDisconnect(const UIScreen* screen);

private:
    DisplayManager();
    ~DisplayManager();
};

// The shell's game view for the main screen's connection (the application delegate's
// initKestoView); none: the main display gets a plain view.
void SetMainDisplayViewFactory(std::shared_ptr<UIView> (*factory)());
typedef std::shared_ptr<UIView> MainDisplayViewFactory();
MainDisplayViewFactory* GetMainDisplayViewFactory();
// Called with a disconnected display's engine buffers before its connection goes, so no camera
// renders into them any more (the player installs KestoDisableRenderBuffers).
void SetDisableRenderBuffersCallback(void (*disable)(void* colorBuffer, void* depthBuffer));
typedef void DisableRenderBuffersCallback(void* colorBuffer, void* depthBuffer);
DisableRenderBuffersCallback* GetDisableRenderBuffersCallback();

// The screen's native scale when it offers one, else its scale.
double KestoScreenScaleFactor(const UIScreen* screen);
// The manager's startFrameRendering (the Metal device calls it when it begins a frame).
void KestoStartFrameRendering();

// ---- the connection list -------------------------------------------------------------------

// The connections in order, the main display first. Never empty after InitializeDisplays.
const std::vector<DisplayConnection*>& GetDisplayList();
DisplayConnection* GetMainDisplay();
// Makes the main display with the given screen size (pixels), dropping every other connection.
void InitializeDisplays(unsigned mainWidth, unsigned mainHeight);
// A screen connected or disconnected; the engine is told the new list. A disconnected display's
// engine buffers are disabled first (SetDisableRenderBuffersCallback).
DisplayConnection* ConnectDisplay(unsigned width, unsigned height);
void DisconnectDisplay(DisplayConnection* display);
// Tells the engine the current list (as a connection or disconnection does).
void PublishDisplayList();
// Called with the handles of the new list whenever it changes (the engine installs it).
void SetDisplayListChangedCallback(void (*changed)(const std::vector<DisplayConnection*>& displays));
// The main display's rendering resolution goes to the engine's screen manager (the player
// installs KestoRequestRenderingResolution here; none: the main display stores it like the others).
void SetMainRenderingResolutionCallback(void (*request)(unsigned width, unsigned height));
// Rebuilds what the request changes of the display's rendering surface: the system surface when
// the screen size changed or it is missing, the target and depth buffer when the target size
// changed, the target alone for a new sample count or texture-cache wish, the depth buffer alone
// for a new depth format; the engine's buffers are made again when the system surface or the
// target was rebuilt. Without a surface interface the connection only keeps the request.
void RecreateDisplaySurface(DisplayConnection* display, const RenderingSurfaceParams& params);
typedef void DisplayListChangedCallback(const std::vector<DisplayConnection*>& displays);
typedef void MainRenderingResolutionCallback(unsigned width, unsigned height);
DisplayListChangedCallback* GetDisplayListChangedCallback();
MainRenderingResolutionCallback* GetMainRenderingResolutionCallback();
// Presents a display: a requested rendering size takes effect after the present.
void PresentDisplay(DisplayConnection* display);
// The frame's steps over every display with a surface: preparation before the player loop,
// the start of rendering, the present (from the engine's present callback) and the teardown
// after the loop.
void PrepareFrameRenderingDisplays();
void StartFrameRenderingDisplays();
void PresentDisplays();
void TeardownRenderingDisplays();
// The main display's surface is made when it has none yet, else the surface is left as it is.
void InitMainDisplayRendering();

template <class F> void DisplayManager::enumerateDisplaysWithBlock(F&& callback) const
{
    for (DisplayConnection* d : GetDisplayList())
        if (d->surface != nullptr)
            callback(d);
}

int KestoDisplayManager_DisplayCount();
bool KestoDisplayManager_DisplayAvailable(const void* display);
// Initialises the display when needed, then answers the system size. A handle that is not in the
// list answers nothing (outputs untouched).
void KestoDisplayManager_DisplaySystemResolution(void* display, int* width, int* height);
void KestoDisplayManager_DisplayRenderingBuffers(void* display, void** color, void** depth);
void KestoDisplayManager_SetRenderingResolution(void* display, unsigned width, unsigned height);
// Does nothing and answers 0.
int KestoDisplayManager_ActivateDisplay(void* display);
// No display device is ever returned.
void* KestoDisplayManager_GetDisplayDeviceAt(int index);
