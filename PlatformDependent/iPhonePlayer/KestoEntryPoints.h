#pragma once
// The player's flat entry points through which the shell drives the engine and asks it for
// settings. Plain functions and plain types only: the shell includes this without the engine's
// headers. All are called on the main thread.

#include <cstdint>
#include <memory> // the platform's touch sets
#include <vector>

class UIEvent;
class UITouch;
class UIView;
struct NSError;

// The frame statistics handed to the shell with each present: the pass's durations in
// machine-clock ticks and its fixed-step count. The shell does not use them.
struct KestoFrameStats
{
    uint64_t fixedBehaviourTime = 0;
    uint64_t fixedPhysicsTime = 0;
    uint64_t behaviourTime = 0;
    uint64_t delayedCallTime = 0;
    uint64_t skinningTime = 0;
    uint64_t animationTime = 0;
    uint64_t renderTime = 0;
    int32_t fixedStepCount = 0;
};

// Start-up and frames.
// Registers the engine's internal calls and starts the script runtime ("BRASK Root Domain").
void KestoInitializeScriptingBackend();
int KestoParseCommandLine(int argc, char* argv[]);
void KestoInitApplicationNoGraphics(const char* bundlePath);
void KestoInitApplicationGraphics();
void KestoLoadApplication();
void KestoPlayerLoop();
// The player's clean shut-down, as its quit ends the process: every engine object destroyed, the
// run-time clean-up run, then the script runtime's part (its statics let go, what they held
// collected and finalized). The end of a headless run takes it too.
void KestoCleanupForQuit();
void KestoForcedPlayerLoop();
void KestoInputProcess();
void KestoPause(int pause);
bool KestoIsPaused();
void KestoSetPlayerFocus(int focus);

// Settings the shell reads.
bool KestoIsRenderingAPISupported(int api);
int KestoGetTargetFPS();
bool KestoUse32bitDisplayBuffer();
bool KestoUse24bitDepthBuffer();
bool KestoUseAnimatedAutorotation();
int KestoGetTargetResolution();
int KestoGetAccelerometerFrequency();
int KestoGetDesiredMSAASampleCount(int defaultSampleCount);

// Orientation and sizes from the screen manager's view information.
// Whether an enabled-orientation bit (1, 2, 4, 8 for orientations 1 to 4) is in `mask`.
bool KestoIsOrientationEnabled(int mask);
// 1 to 4, 5 for automatic rotation, 0 before anything was requested.
int KestoRequestedScreenOrientation();
// The requested rendering size, the back buffer's where none was requested.
void KestoGetRenderingResolution(unsigned* width, unsigned* height);
void KestoGetSystemResolution(unsigned* width, unsigned* height);
void KestoReportResizeView(unsigned width, unsigned height, int orientation);

// Rendering reports.
// Prints "Requesting Resolution: WxH" and asks the screen manager for it (full screen).
void KestoRequestRenderingResolution(unsigned width, unsigned height);
void KestoFinishRendering();
// The shell's surfaces for the OpenGL ES back end of interface `api` (2: the 2.0 one, otherwise
// the 3.0 one). A surface passed in is refilled (2.0) or replaced (3.0: the old record is freed)
// and the record answered. The records name the shell's texture or renderbuffer without owning
// it: the shell deletes its own objects. A null surface is ignored by the destroy functions.
void* KestoCreateUpdateExternalColorSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer,
                                                int width, int height, bool is32bit, int samples, bool isBackBuffer);
void* KestoCreateUpdateExternalDepthSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer,
                                                int width, int height, bool is24bit, int samples, bool isBackBuffer);
void KestoDestroyExternalColorSurfaceGLES(int api, void* surface);
void KestoDestroyExternalDepthSurfaceGLES(int api, void* surface);
// The shell's frame buffer holding the pair.
void KestoRegisterFBO(int api, void* color, void* depth, unsigned framebuffer);
// The pair becomes the engine's default frame buffer; the back buffer's size is the colour's.
void KestoSetDefaultFBO(int api, void* color, void* depth);
// Copies the texture (width × height) over the whole default frame buffer (system size), scaled
// with linear filtering.
void KestoBlitToSystemFB(unsigned texture, unsigned width, unsigned height, unsigned systemWidth,
                         unsigned systemHeight);
// Whether a screenshot is queued; takes it from the frame buffer bound now (present preparation).
bool KestoIsCaptureScreenshotRequested();
void KestoCaptureScreenshot();
// Whether the OpenGL ES context offers the named extension (a whole name of its extension list).
bool KestoHasRenderingAPIExtension(const char* name);
// Finishes the rendering commands; cameras rendering into either buffer would render to the
// screen again.
void KestoDisableRenderBuffers(void* colorBuffer, void* depthBuffer);
// The main display's rebuilt surface: its buffers become the default frame buffer of the selected
// back end and their size the back buffer's.
void KestoReportBackbufferChange(void* colorBuffer, void* depthBuffer, unsigned width, unsigned height);
// Hands the display manager's list of available screens to the scripts' display list.
void KestoUpdateDisplayList();

// The shell's callbacks, which the shell defines: graphics are up, a frame is to be presented,
// the target frame rate changed.
void GfxInited_KestoCallback();
void PresentContext_KestoCallback(KestoFrameStats* frameStats);
void FramerateChange_KestoCallback(int targetFrameRate);
// Called when the OpenGL ES device is made, before it: the shell sets up the main display and
// makes its context current. Whether the shell has a data context.
bool KestoCreateContextGLES(int version);
// Moving the OpenGL ES device's context between threads (version 2 or 3): the calling thread
// takes the main display's context, or lets it go.
void KestoAcquireContextGLES(int version);
void KestoReleaseContextGLES(int version);
// The rendering interface the shell selected (2, 3 or 4; 0 none).
int KestoSelectedRenderingAPI();
int KestoGetSelectedGLESVersion();

// Input and motion reports from the shell, forwarded to the input manager and the sensor state.
void KestoSetJoystickPosition(int joystick, int axis, float value);
void KestoSetKeyState(int key, unsigned char state);
// The key code of a key name (0 for an unknown name).
int KestoStringToKey(const char* name);
void KestoDidAccelerate(float x, float y, float z, double timestamp);
// The latest motion readings; the sensor index is ignored.
void KestoSensorsSetGyroRotationRate(int index, float x, float y, float z);
void KestoSensorsSetGyroRotationRateUnbiased(int index, float x, float y, float z);
void KestoSensorsSetGravity(int index, float x, float y, float z);
void KestoSensorsSetUserAcceleration(int index, float x, float y, float z);
void KestoSensorsSetAttitude(int index, float x, float y, float z, float w);

// Touches. A view's policy: 0 its touches are ignored, 1 they are measured in the game view's
// coordinates (any other value: neither); dropping it measures them in the view's own again.
void KestoSetViewTouchProcessing(UIView* view, int policy);
void KestoDropViewTouchProcessing(UIView* view);
// The game view that policy-1 touches are measured in (the shell's rendering view; null: none).
void KestoSetTouchGameView(UIView* view);
// The four platform touch callbacks: the changed touches and the event (whose touches are all
// that are down) go to the same touch processing.
void KestoSendTouchesBegin(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event);
void KestoSendTouchesMoved(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event);
void KestoSendTouchesEnded(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event);
void KestoSendTouchesCancelled(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event);

// Platform events raised for the scripts, delivered by the next player-loop pass.
void KestoADBannerViewWasClicked(void* banner);
void KestoADBannerViewWasLoaded(void* banner);
void KestoADInterstitialADWasLoaded(void* ad);
// A failed remote-notification registration.
void KestoSendRemoteNotificationError(const NSError& error);

// The shell's motion code, which the shell defines: started with graphics, read once per frame.
void KestoCoreMotionStart();
void KestoUpdateGyroData();

// The shell's device identifiers, for the engine.
const char* GetVendorIdentifier();
const char* GetAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();
