#pragma once
// The display list: one connection per screen attached to the device (the built-in one first),
// each with its surface's system size, target size and the engine's colour and depth buffers. The
// engine asks through the KestoDisplayManager_* entry points with the connection's handle; the
// shell (or the test harness) connects and disconnects screens. Main thread only.
#include <vector>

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
};
// The table stays owned by the caller (none: connections keep their sizes only).
void SetDisplaySurfaceInterface(const DisplaySurfaceInterface* surfaceInterface);
const DisplaySurfaceInterface* GetDisplaySurfaceInterface();

struct DisplayConnection
{
    DisplayConnection() = default;
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    // Releases the surface through the interface that made it.
    ~DisplayConnection();
    KestoDisplaySurfaceBase* surface = nullptr; // owned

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

// The connections in order, the main display first. Never empty after InitializeDisplays.
const std::vector<DisplayConnection*>& GetDisplayList();
DisplayConnection* GetMainDisplay();
// Makes the main display with the given screen size (pixels), dropping every other connection.
void InitializeDisplays(unsigned mainWidth, unsigned mainHeight);
// A screen connected or disconnected; the engine is told the new list.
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
