#pragma once
// The display list: one connection per screen attached to the device (the built-in one first),
// each with its surface's system size, target size and the engine's colour and depth buffers. The
// engine asks through the KestoDisplayManager_* entry points with the connection's handle; the
// shell (or the test harness) connects and disconnects screens. Main thread only.
#include <vector>

// What a display's rendering surface is (re)built with.
struct RenderingSurfaceParams
{
    int msaaSampleCount = 0;
    unsigned renderWidth = 0, renderHeight = 0;
    bool use32bitColor = true;
    bool use24bitDepth = true;
    bool useVideoTextureCache = false;
};

struct DisplayConnection
{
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
// Rebuilds the display's rendering surface with the request: its target size, formats and sample
// count follow it. The surfaces' own buffers come with the surface code; until then the rebuild
// keeps the request and counts.
void RecreateDisplaySurface(DisplayConnection* display, const RenderingSurfaceParams& params);
typedef void DisplayListChangedCallback(const std::vector<DisplayConnection*>& displays);
typedef void MainRenderingResolutionCallback(unsigned width, unsigned height);
DisplayListChangedCallback* GetDisplayListChangedCallback();
MainRenderingResolutionCallback* GetMainRenderingResolutionCallback();
// Presents a display: a requested rendering size takes effect after the present.
void PresentDisplay(DisplayConnection* display);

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
