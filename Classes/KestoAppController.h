#pragma once
// The application delegate: prepares the process, then drives the engine's life through the
// platform's application callbacks (launch, first activation, resign and regain activity,
// termination), owns the readiness flags, and holds the frame driver (display link, repaint) and
// the game view.
#include <cstdarg>
#include <memory>

#include "Classes/KestoView.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h"

// Process-wide readiness flags.
extern bool kestoAppReady;
extern bool didResignActive;
extern bool skipPresent;

// Whether the root view controller is the automatic-rotation one checkOrientationRequest
// installed.
extern bool gAutorotationMode;

class MTLDevice;

class KestoAppController : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(KestoAppController, UIApplicationDelegate)
public:
    KestoAppController();
    ~KestoAppController() override;
    bool didFinishLaunchingWithOptions(UIApplication* app, const NSDictionary& launchOptions) override;
    void applicationDidBecomeActive(UIApplication* app) override;
    void applicationWillResignActive(UIApplication* app) override;
    void applicationDidEnterBackground(UIApplication* app) override;
    void applicationWillEnterForeground(UIApplication* app) override;
    void applicationDidReceiveMemoryWarning(UIApplication* app) override;
    void applicationWillTerminate(UIApplication* app) override;
    void didFailToRegisterForRemoteNotificationsWithError(UIApplication* app, const NSError& error) override;
    void didReceiveLocalNotification(UIApplication* app, const UILocalNotification& notification) override;
    void didReceiveRemoteNotification(UIApplication* app, const NSDictionary& userInfo) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication* app,
                                                          const std::vector<uint8_t>& token) override;
    bool openURL(UIApplication* app, const std::optional<std::string>& url,
                 const std::optional<std::string>& sourceApplication, const std::any& annotation) override;
    unsigned long supportedInterfaceOrientationsForWindow(UIApplication* app, UIWindow* window) override;
    UIWindow* window() const override { return m_Window.get(); }

    void startKesto(UIApplication* app);
    // Hooks for specialisations of the app controller, empty here: the first runs at the end of
    // launching, the second once graphics are up.
    virtual void preStartKesto() {}
    virtual void shouldAttachRenderDelegate() {}
    // Whether graphics are up (set by the graphics-ready callback).
    bool glesContextCreated() const { return m_GlesContextCreated; }
    void selectRenderingAPI();
    // Loads the Metal framework and makes its default device through the process's symbol; keeps
    // both on success, unloads the framework otherwise.
    bool isMetalSupported();
    int renderingAPI() const;
    // The OpenGL ES context the support test made (null with Metal or before the choice).
    const std::shared_ptr<EAGLContext>& dataContext() const { return m_DataContext; }
    // The Metal framework bundle and the device its support test made (null unless Metal was
    // chosen).
    const std::shared_ptr<NSBundle>& metalBundle() const { return m_MetalBundle; }
    const std::shared_ptr<MTLDevice>& metalDevice() const { return m_MetalDevice; }
    void createViewHierarchy();
    void showGameUI();
    // View hierarchy and the game view's orientation.
    void createViewHierarchyImpl();
    std::shared_ptr<UIViewController> createRootViewController();
    std::shared_ptr<UIViewController> createAutorotatingKestoViewController();
    std::shared_ptr<UIViewController> createKestoViewControllerForOrientation(int orientation);
    void transitionToViewController(const std::shared_ptr<UIViewController>& controller);
    void checkOrientationRequest();
    void orientKesto(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(UIViewController* controller);
    void releaseViewHierarchy();
    UIView* rootView() const { return m_RootView.get(); }
    UIViewController* rootViewController() const { return m_RootViewController.get(); }
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackGfxInited();
    void callbackPresent();
    void callbackFramerateChange(int targetFrameRate);

    KestoView* kestoView() const { return m_KestoView.get(); }
    // Makes the game view (the main screen's bounds and scale, resizing with its parent); the
    // display manager calls it for the main display's view.
    std::shared_ptr<KestoView> initKestoView();
    CADisplayLink* displayLink() const { return m_DisplayLink.get(); }
    bool startRequested() const { return m_StartRequested; }
    // The player's pause, read and written through the entry points.
    bool paused() const;
    void setPaused(bool value);
    // The render delegate (none by default; shouldAttachRenderDelegate is where a specialisation
    // installs one).
    objc::Object* renderDelegate() const { return m_RenderDelegate.get(); }
    void setRenderDelegate(ObjectPtr delegate) { m_RenderDelegate = std::move(delegate); }

private:
    uint64_t m_Number = 0; // distinct for every controller of the process
    bool m_StartRequested = false;
    bool m_GlesContextCreated = false;
    int m_RenderingAPI = 0;
    bool m_RenderingAPISelected = false;
    std::shared_ptr<EAGLContext> m_DataContext;
    std::shared_ptr<NSBundle> m_MetalBundle;
    std::shared_ptr<MTLDevice> m_MetalDevice;
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<KestoView> m_KestoView;
    std::shared_ptr<UIView> m_RootView;
    std::shared_ptr<UIViewController> m_RootViewController;
    std::shared_ptr<CADisplayLink> m_DisplayLink;
    ObjectPtr m_RenderDelegate;
};

// The shared application's delegate as the app controller (null before launch).
KestoAppController* GetAppController();
// For the engine and plug-ins: the app controller's root view controller, its game view, and the
// game view's content orientation (1 to 4; 0 before launch).
UIViewController* KestoGetGLViewController();
KestoView* KestoGetGLView();
int KestoCurrentOrientation();

// The render delegate's operation, when it implements it; nothing otherwise (see
// Classes/PluginBase/RenderPluginDelegate.h for the operations and their arguments).
void AppController_RenderPluginMethod(const char* selector);
void AppController_RenderPluginMethodWithArg(const char* selector, const void* argument);
// Posts a main-view notification with the app delegate's root view controller as object.
void AppController_SendMainViewControllerNotification(const char* name);

// Display-link frame interval for a target frame rate: the integer part of 60 / rate.
int FrameIntervalForTargetFPS(int targetFPS);
// The interval a target-frame-rate change asks for: 1 below 1, else the integer part of 60 /
// rate, at least 1.
int FrameIntervalForFramerateChange(int targetFrameRate);

// The data context (KestoGetDataContextEAGL) and the set-up of the main display when the
// graphics device is created: the target resolution is requested, the main display gets its
// surface record, and the data context is made current; the outputs get the requested size.
std::shared_ptr<EAGLContext> KestoGetDataContextEAGL();
void KestoInitMainScreenRenderingCallback(int* width, int* height);

// A repaint pass (not forced) and a forced one (runs the player loop even when paused).
void KestoRepaint();
void KestoForcedRepaint();
void KestoRepaintImpl(bool forced);
// The shell's own OpenGL ES work on the main thread: with the threaded client the context is the
// worker's, so the main thread borrows the device for it and gives it back (a real device's
// context is the main thread's already: nothing happens). Returns what the give-back takes.
class GfxDevice;
GfxDevice* BorrowThreadedGfxDevice();
void ReturnThreadedGfxDevice(GfxDevice* device);

// Process preparation before the platform takes over.
void KestoInitTrampoline();
// The engine's log-entry handler when no console is attached: the line goes to the platform log
// (and counts as handled).
bool LogToNSLogHandler(int logType, const char* format, va_list arguments);
// The engine's log-entry handler of the player with no console or file behind standard output:
// the platform log handles each line, and the answer false keeps it off standard output.
bool PlatformLogEntryHandler(LogType type, const char* format, va_list arguments);
// Program start-up hooks: script modules to register (none), and the features the sensors consult
// (the gyroscope off).
void RegisterMonoModules();
void RegisterFeatures();
extern bool gEnableGyroscope;
