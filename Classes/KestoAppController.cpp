#include "Classes/KestoAppController.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime> // mktime
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "Classes/KestoViewControllers.h"
#include "Classes/RenderingSurfaceGLES.h"
#include "Classes/RenderingSurfaceMTL.h"
#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/iPhone_Sensors.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CrashHandling.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovieContext.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h" // thread ownership of the device
#include "Runtime/File/PlatformFolders.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/uikit/Clock.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h" // qel::SetDeviceUnixTimeNow
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelPellow.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPellow/PellowURLCache.h"
#include "platform/services/QelPush/TokenSenderDelegate.h"
#include "platform/services/QelPush.h"
#include "platform/smeld/QelDovra2Kesto.h"
#include "platform/smeld/SmeldVersion.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

KESTO_REGISTER_CLASS(KestoAppController);

bool kestoAppReady = false;
bool didResignActive = false;
bool skipPresent = false;
bool gAutorotationMode = false;
bool gEnableGyroscope = true;

bool LogToNSLogHandler(int, const char* format, va_list arguments)
{
    NSLogv(format, arguments);
    return true;
}

bool PlatformLogEntryHandler(LogType type, const char* format, va_list arguments)
{
    return !LogToNSLogHandler(static_cast<int>(type), format, arguments);
}

void RegisterMonoModules() {}

void RegisterFeatures()
{
    gEnableGyroscope = false;
}

namespace
{
// The push module's local-notification callback: logs only.
int PushCallback(int, int pushId, int remaining)
{
    NSLog("from sample callbackFunc");
    NSLog("Push ID : %d , remainPushCallback : %d", pushId, remaining);
    std::printf("Push ID : %d , remainPushCallback : %d\n", pushId, remaining);
    return 0;
}

// The main display's view: the application delegate's game view.
std::shared_ptr<UIView> MainDisplayView()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->initKestoView() : nullptr;
}

// The active-user module's results go to the scripts through the engine's message queue; the
// console shows each one (a result code: the device id itself is never logged).
void ActiveUserSendMessage(const char* objectName, const char* methodName, const char* message)
{
    std::printf("active user: %s %s\n", methodName != nullptr ? methodName : "", message != nullptr ? message : "");
    std::fflush(stdout);
    KestoSendMessage(objectName, methodName, message);
}

// The player preferences live in the app's preferences folder, one file per app.
void InitializePreferencesFile(const std::string& home)
{
    std::string name = "KestoPlayerPrefs";
    if (const std::optional<std::any> id = InfoValue("CFBundleIdentifier"))
        if (const auto* text = std::any_cast<std::string>(&*id);
            text != nullptr && !text->empty() && text->find('/') == std::string::npos && *text != "." && *text != "..")
            name = *text;
    const std::filesystem::path folder = std::filesystem::path(home) / "Library" / "Preferences";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    PlayerPrefs::SetPreferencesFile((folder / (name + ".json")).string());
}
} // namespace

KestoAppController* GetAppController()
{
    UIApplication* app = UIApplication::sharedApplication();
    return app != nullptr ? dynamic_cast<KestoAppController*>(app->delegate()) : nullptr;
}

void AppController_RenderPluginMethod(const char* selector)
{
    KestoAppController* controller = GetAppController();
    objc::Object* delegate = controller != nullptr ? controller->renderDelegate() : nullptr;
    if (delegate != nullptr && delegate->respondsToSelector(selector))
        objc_send<void>(delegate, selector);
}

void AppController_RenderPluginMethodWithArg(const char* selector, const void* argument)
{
    KestoAppController* controller = GetAppController();
    objc::Object* delegate = controller != nullptr ? controller->renderDelegate() : nullptr;
    if (delegate != nullptr && delegate->respondsToSelector(selector))
        objc_send<void>(delegate, selector, argument);
}

void AppController_SendMainViewControllerNotification(const char* name)
{
    KestoAppController* controller = GetAppController();
    if (controller != nullptr)
        NSNotificationCenter::defaultCenter().postNotificationName(name, controller->rootViewController());
}

UIViewController* KestoGetGLViewController()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->rootViewController() : nullptr;
}

KestoView* KestoGetGLView()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->kestoView() : nullptr;
}

int KestoCurrentOrientation()
{
    KestoView* view = KestoGetGLView();
    return view != nullptr ? view->contentOrientation() : 0;
}

int FrameIntervalForTargetFPS(int targetFPS)
{
    return static_cast<int>(std::floor(60.0 / targetFPS));
}

int FrameIntervalForFramerateChange(int targetFrameRate)
{
    if (targetFrameRate < 1)
        return 1;
    return std::max(1, static_cast<int>(std::floor(60.0 / targetFrameRate)));
}

namespace
{
// DateTime.Now on the shell's clock: the date and time when the player started, moved on by the
// clock (virtual in tests, real when playing), so dates and time spans agree with the engine's time.
std::atomic<int64_t> gDateTimeTicksAtClockZero{0};

int64_t ClockTicks()
{
    return static_cast<int64_t>(std::llround(CACurrentMediaTime() * System::DateTime::kTicksPerSecond));
}

int64_t ShellDateTimeNowTicks()
{
    return gDateTimeTicksAtClockZero.load(std::memory_order_relaxed) + ClockTicks();
}

// The Unix time of a local date and time of the device, in the process's time zone.
long long UnixTimeOfLocal(const System::DateTime& local)
{
    std::tm fields{};
    fields.tm_year = local.get_Year() - 1900;
    fields.tm_mon = local.get_Month() - 1;
    fields.tm_mday = local.get_Day();
    fields.tm_hour = local.get_Hour();
    fields.tm_min = local.get_Minute();
    fields.tm_sec = local.get_Second();
    fields.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&fields));
}

void InstallDateTimeNowSource()
{
    // The start is what DateTime.Now answers now: the local system time, or the date a source
    // installed earlier gives, so a second start carries on from the first.
    const System::DateTime now = System::DateTime::get_Now();
    gDateTimeTicksAtClockZero.store(now.get_Ticks() - ClockTicks(), std::memory_order_relaxed);
    System::SetDateTimeNowSource(&ShellDateTimeNowTicks);
    // The platform services' clock is the same device clock (their notices' once-a-day rule
    // counts its days), moving on with the shell's clock as DateTime.Now does.
    qel::SetDeviceUnixTimeNow(UnixTimeOfLocal(now));
}
} // namespace

void KestoInitTrampoline()
{
    InitCrashHandling();
    // A newline proves a console or file is behind standard output; the engine's log lines go
    // there.
    InitializeSystemVersionFlags();
    // The game-controller framework, when the device has it.
    KestoInitJoysticks();
    // The screen manager's orientation changes make the platform re-check the device orientation.
    SetNotifyAutoOrientationChange(&NotifyAutoOrientationChange);
    // Video frames become textures of the chosen interface, on the main screen's context; the
    // camera's rotation follows the game view.
    VideoTextureCacheServices video;
    video.selectedRenderingAPI = &KestoSelectedRenderingAPI;
    video.mainScreenContextGLES = &KestoGetMainScreenContextGLES;
    video.metalDevice = &KestoGetMetalDevice;
    video.currentOrientation = &KestoCurrentOrientation;
    SetVideoTextureCacheServices(video);
    // Full-screen movies show in the movie controller over the game's root view controller.
    MoviePresentation movies;
    movies.createController = [](const std::string& url) -> std::shared_ptr<MPMoviePlayerViewController> {
        KestoVideoViewController::Initialize();
        auto controller = std::make_shared<KestoVideoViewController>();
        controller->initWithContentURL(url);
        return controller;
    };
    movies.rootViewController = &KestoGetGLViewController;
    SetMoviePresentation(movies);
    std::fputs("\n", stdout);
    // Without a console or file behind standard output, engine log lines go to the platform log.
    // The platform log handles the line; the engine's handlers answer false for a handled line,
    // which keeps it off standard output.
    if (std::ftell(stdout) < 0)
        SetLogEntryHandler(&PlatformLogEntryHandler);
    // The engine's clock is the shell's media time (virtual in tests, real when playing).
    SetTimeSinceStartupSource(&CACurrentMediaTime);
    InstallDateTimeNowSource();
    const std::string home = NSHomeDirectory();
    ::setenv("XDG_CONFIG_HOME", (home + "/Documents").c_str(), 1);
    // The engine's folders are the platform's: the bundle, the documents (persistent data), the
    // caches (temporary cache) and the library, where the bundle cache keeps its files.
    SetApplicationFolder(GetApplicationPath());
    systeminfo::SetPersistentDataPath(iphone::GetUserDirectory());
    systeminfo::SetTemporaryCachePath(iphone::GetCacheDirectory());
    iphone::SetLibraryDirectory(iphone::GetSpecialDirectory(NSLibraryDirectory));
    InitializePreferencesFile(home);
}

// ---- launch and lifecycle ------------------------------------------------------------------

bool KestoAppController::didFinishLaunchingWithOptions(UIApplication* app, const NSDictionary& launchOptions)
{
    std::puts("-> applicationDidFinishLaunching()");
    // Badge, sound and alert: as user-notification settings from iOS 8 on, as remote
    // notification types before.
    if (std::strtod(UIDevice::currentDevice()->systemVersion().c_str(), nullptr) >= 8.0)
    {
        app->registerUserNotificationSettings(7);
        app->registerForRemoteNotifications();
    }
    else
        app->registerForRemoteNotificationTypes(7);
    Qel_pushRegisterCallbackHandler(&PushCallback);
    Qel_hlpPushDefaultActionOnLaunch(launchOptions);
    // The account platform and the notice module answer the scripts through the engine's message
    // queue, and the platform's version class is there for the active-user module's version collector.
    Qel_kesto_dovraSetSendMessage(&KestoSendMessage);
    Qel_ActiveUserSetSendMessage(&ActiveUserSendMessage);
    Qel_PellowSetSendMessage(&KestoSendMessage);
    SmeldVersion::registerRuntimeClass();
    Pellow::registerRuntimeClass();
    PellowURLCache::activate();
    TokenSenderDelegate::registerRuntimeClass();
    if (!UIDevice::currentDevice()->isGeneratingDeviceOrientationNotifications())
        UIDevice::currentDevice()->beginGeneratingDeviceOrientationNotifications();

    KestoInitApplicationNoGraphics(NSBundle::mainBundle()->bundlePath().c_str());
    selectRenderingAPI();
    // One connection per screen; the main display's view is the game view, made now and shown
    // with the interface, and its window is the application's.
    SetMainDisplayViewFactory(&MainDisplayView);
    DisplayManager::Initialize();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    main->createView(true, false);
    m_Window = main->window;
    // The keyboard's editors go into the game view, which createViewHierarchy makes next.
    SetKeyboardGameViewSource([]() -> UIView* { return KestoGetGLView(); });
    KeyboardDelegate::Initialize();
    createViewHierarchy();
    preStartKesto();
    return true;
}

void KestoAppController::applicationDidBecomeActive(UIApplication* app)
{
    std::puts("-> applicationDidBecomeActive()");
    if (kestoAppReady)
    {
        if (didResignActive)
            KestoPause(0);
        KestoSetPlayerFocus(1);
    }
    else if (!m_StartRequested)
    {
        m_StartRequested = true;
        std::weak_ptr<objc::Object> weak = weak_from_this();
        NSRunLoop::mainRunLoop().performAfterDelay(0.0, [this, weak, app] {
            if (!weak.expired())
                startKesto(app);
        });
    }
    didResignActive = false;
    Qel_kesto_dovraApplicationDidBecomeActive();
}

void KestoAppController::applicationWillResignActive(UIApplication*)
{
    std::puts("-> applicationWillResignActive()");
    if (kestoAppReady)
    {
        KestoSetPlayerFocus(0);
        KestoPause(1);
        KestoStopVideoIfPlaying();
        KestoForcedRepaint();
    }
    didResignActive = true;
}

void KestoAppController::applicationDidEnterBackground(UIApplication*)
{
    std::puts("-> applicationDidEnterBackground()");
}

void KestoAppController::applicationWillEnterForeground(UIApplication*)
{
    std::puts("-> applicationWillEnterForeground()");
    if (kestoAppReady)
        m_KestoView->recreateGLESSurfaceIfNeeded();
}

void KestoAppController::applicationDidReceiveMemoryWarning(UIApplication*)
{
    std::puts("WARNING -> applicationDidReceiveMemoryWarning()");
    // The game's data-table manager is told on the next pass that delivers script messages.
    KestoSendMessage("DBManager", "ReceivedMemoryWarning", "");
}

void KestoAppController::applicationWillTerminate(UIApplication*)
{
    std::puts("-> applicationWillTerminate()");
    // The player stops and writes its preferences, so the next launch starts from what this one
    // saved (a headless run's end, the system ending the app).
    if (kestoAppReady)
        KestoPause(1);
    Qel_kesto_dovraUninitialize();
}

void KestoAppController::didFailToRegisterForRemoteNotificationsWithError(UIApplication*, const NSError& error)
{
    NSDictionary info;
    info["error"] = error;
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoDidFailToRegisterForRemoteNotificationsWithError,
                                                               this, info);
    KestoSendRemoteNotificationError(error);
}

bool KestoAppController::paused() const
{
    return KestoIsPaused();
}

void KestoAppController::setPaused(bool value)
{
    KestoPause(value ? 1 : 0);
}

void KestoAppController::didReceiveLocalNotification(UIApplication*, const UILocalNotification& notification)
{
    Qel_pushRunCallback(notification);
    std::puts("-> didReceiveLocalNotification");
}

void KestoAppController::didReceiveRemoteNotification(UIApplication* app, const NSDictionary& userInfo)
{
    app->setApplicationIconBadgeNumber(0);
    Qel_hlpPushSendPromoCodeEx(userInfo);
}

void KestoAppController::didRegisterForRemoteNotificationsWithDeviceToken(UIApplication*,
                                                                          const std::vector<uint8_t>& token)
{
    Qel_hlpPushRegisterTokenEx(token);
}

bool KestoAppController::openURL(UIApplication*, const std::optional<std::string>& url,
                                 const std::optional<std::string>& sourceApplication, const std::any& annotation)
{
    if (Qel_kesto_dovraApplicationOpenURL(url, sourceApplication, annotation))
        return true;
    NSDictionary info;
    if (url)
        info["url"] = *url;
    if (sourceApplication)
        info["sourceApplication"] = *sourceApplication;
    if (annotation.has_value())
        info["annotation"] = annotation;
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoOnOpenURL, this, info);
    return true;
}

unsigned long KestoAppController::supportedInterfaceOrientationsForWindow(UIApplication*, UIWindow*)
{
    return UIInterfaceOrientationMaskAll;
}

void KestoAppController::startKesto(UIApplication*)
{
    NSAssert(!kestoAppReady, "[KestoAppController startKesto:] called after Kesto has been initialized");
    // The device reads the driver's strings and limits while it is made: the context must be
    // current by then.
    EAGLContext::setCurrentContext(m_DataContext);
    // The game view is laid out in the root controller of the requested orientation before the
    // graphics start, so the display surface is made once, at the size the first frame is drawn
    // at, instead of at the unturned size and again for the turned view. The engine and the render
    // delegate hear of the turn when the engine takes the splash screen's orientation below.
    SplashScreenController* splash = SplashScreenController::Instance();
    if (splash != nullptr)
        transitionToViewController(createRootViewController());
    KestoInitApplicationGraphics();
    KestoUpdateDisplayList();
    // The engine takes the splash screen's orientation first.
    if (splash != nullptr)
        updateOrientationFromController(splash);
    KestoLoadApplication();
    showGameUI();
    createDisplayLink();
    KestoSetPlayerFocus(1);
    // The terms screens are laid on the game's view, which stays for the whole run: the top-most
    // controller at the session's start is the start-up movie's, which takes its views along when
    // the movie ends.
    Qel_UserAgreeSetView(m_KestoView.get());
    // The session itself (the results' object, the terms screen, the terms decision, then the
    // device id) is the account manager's: its Start starts the module once its object exists.
}

// ---- rendering interface -------------------------------------------------------------------

void KestoAppController::selectRenderingAPI()
{
    NSAssert(!m_RenderingAPISelected, "[KestoAppController selectRenderingApi] called twice");
    m_RenderingAPISelected = true;
    if (ios80orNewer && KestoIsRenderingAPISupported(4) && isMetalSupported())
        m_RenderingAPI = 4;
    for (int api : {3, 2})
    {
        if (m_RenderingAPI != 0 || !KestoIsRenderingAPISupported(api))
            continue;
        m_DataContext = EAGLContext::create(static_cast<EAGLRenderingAPI>(api));
        if (m_DataContext)
        {
            m_RenderingAPI = api;
            break;
        }
    }
    // The game view's layer follows the chosen interface, and the displays' surfaces are made by
    // its surface code.
    KestoRenderingView::InitializeForAPI(m_RenderingAPI);
    if (m_RenderingAPI == 2 || m_RenderingAPI == 3)
        SetDisplaySurfaceInterface(&GetDisplaySurfaceInterfaceGLES());
    else if (m_RenderingAPI == 4)
        SetDisplaySurfaceInterface(&GetDisplaySurfaceInterfaceMTL());
}

bool KestoAppController::isMetalSupported()
{
    std::shared_ptr<NSBundle> bundle = NSBundle::bundleWithPath("/System/Library/Frameworks/Metal.framework");
    if (!bundle || !bundle->load())
        return false;
    auto create =
        reinterpret_cast<MTLCreateSystemDefaultDeviceFunction>(LookupLoadedSymbol("MTLCreateSystemDefaultDevice"));
    std::shared_ptr<MTLDevice> device = create != nullptr ? create() : nullptr;
    if (!device)
    {
        bundle->unload();
        return false;
    }
    m_MetalBundle = std::move(bundle);
    m_MetalDevice = std::move(device);
    return true;
}

int KestoAppController::renderingAPI() const
{
    NSAssert(m_RenderingAPISelected,
             "[KestoAppController renderingAPI] called before [KestoAppController selectRenderingApi]");
    return m_RenderingAPI;
}

int KestoSelectedRenderingAPI()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->renderingAPI() : 0;
}

// ---- views ---------------------------------------------------------------------------------

KestoAppController::KestoAppController()
{
    static uint64_t lastNumber = 0;
    m_Number = ++lastNumber;
}

KestoAppController::~KestoAppController()
{
    // The keyboard lives as long as the application delegate that made it.
    KeyboardDelegate::Destroy();
    releaseViewHierarchy();
    SensorsCleanup();
    // The screens' connections, windows and views go with the application delegate that made them.
    if (DisplayManager::Exists() && DisplayManager::Instance().mainDisplay() != nullptr &&
        DisplayManager::Instance().mainDisplay()->window == m_Window)
        DisplayManager::Destroy();
}

void KestoAppController::createViewHierarchy()
{
    AddViewControllerAllDefaultImpl(KestoDefaultViewController::StaticClass());
    NSAssert(m_KestoView != nullptr, "_kestoView should be inited at this point");
    // Touches of views whose policy says so are measured in the game view.
    KestoSetTouchGameView(m_KestoView.get());
    NSAssert(m_Window != nullptr, "_window should be inited at this point");
    createViewHierarchyImpl();
    NSAssert(m_RootView != nullptr, "createViewHierarchyImpl must assign _rootView");
    NSAssert(m_RootViewController != nullptr, "createViewHierarchyImpl must assign _rootController");

    m_RootView->setContentScaleFactor(UIScreen::mainScreen()->scale());
    m_RootView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_RootViewController->setWantsFullScreenLayout(true);
    m_RootViewController->setView(m_RootView);
    if (auto* base = dynamic_cast<KestoViewControllerBase*>(m_RootViewController.get()))
        base->assignKestoView(m_KestoView);

    m_Window->makeKeyAndVisible();
    UIView::setAnimationsEnabled(false);
    ShowSplashScreen(m_Window.get());
    const std::optional<std::any> style = InfoValue("Kesto_LoadingActivityIndicatorStyle");
    ShowActivityIndicator(SplashScreen::Instance(), style ? static_cast<int>(AnyIntegerValue(*style, -1)) : -1);
}

std::shared_ptr<KestoView> KestoAppController::initKestoView()
{
    m_KestoView = std::make_shared<KestoView>();
    m_KestoView->setContentScaleFactor(KestoScreenScaleFactor(UIScreen::mainScreen()));
    m_KestoView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return m_KestoView;
}

void KestoAppController::createViewHierarchyImpl()
{
    m_RootView = m_KestoView;
    m_RootViewController = createRootViewController();
}

std::shared_ptr<UIViewController> KestoAppController::createRootViewController()
{
    const int requested = KestoRequestedScreenOrientation();
    if (!ios80orNewer || requested == 5)
        return createAutorotatingKestoViewController();
    return createKestoViewControllerForOrientation(requested);
}

std::shared_ptr<UIViewController> KestoAppController::createAutorotatingKestoViewController()
{
    auto controller = std::make_shared<KestoDefaultViewController>();
    controller->assignKestoView(m_KestoView);
    return controller;
}

std::shared_ptr<UIViewController> KestoAppController::createKestoViewControllerForOrientation(int orientation)
{
    NSAssert(ios80orNewer, "createKestoViewControllerForOrientation: needs iOS 8 or later");
    std::shared_ptr<KestoViewControllerBase> controller;
    switch (orientation)
    {
        case 1: controller = std::make_shared<KestoPortraitOnlyViewController>(); break;
        case 2: controller = std::make_shared<KestoPortraitUpsideDownOnlyViewController>(); break;
        case 3: controller = std::make_shared<KestoLandscapeLeftOnlyViewController>(); break;
        case 4: controller = std::make_shared<KestoLandscapeRightOnlyViewController>(); break;
        default: NSAssert(false, "bad ScreenOrientation provided"); return nullptr;
    }
    controller->assignKestoView(m_KestoView);
    return controller;
}

void KestoAppController::transitionToViewController(const std::shared_ptr<UIViewController>& controller)
{
    if (!controller)
        return;
    if (m_RootViewController && m_RootViewController != controller)
        m_RootViewController->setView(nullptr);
    controller->setView(m_RootView);
    m_RootViewController = controller;
    m_Window->setRootViewController(controller);
    m_Window->layoutRootView();
}

void KestoAppController::checkOrientationRequest()
{
    const int requested = KestoRequestedScreenOrientation();
    if (requested == 5)
    {
        if (!gAutorotationMode)
        {
            transitionToViewController(createRootViewController());
            UIViewController::attemptRotationToDeviceOrientation();
        }
        gAutorotationMode = true;
        return;
    }
    if (requested >= 1 && requested <= 4 && requested != m_KestoView->contentOrientation())
        orientKesto(requested);
    gAutorotationMode = false;
}

void KestoAppController::orientKesto(int orientation)
{
    if (kestoAppReady)
        KestoFinishRendering();
    // The keyboard's editor comes down while the view turns and goes back up once it has.
    CATransaction::begin();
    KeyboardDelegate::StartReorientation();
    onForcedOrientation(orientation);
    UIApplication::sharedApplication()->setStatusBarOrientation(ConvertToIosScreenOrientation(orientation));
    CATransaction::commit();
    CATransaction::begin();
    KeyboardDelegate::FinishReorientation();
    CATransaction::commit();
}

void KestoAppController::onForcedOrientation(int orientation)
{
    m_KestoView->willRotateTo(orientation);
    transitionToViewController(createRootViewController());
    m_KestoView->didRotate();
}

void KestoAppController::updateOrientationFromController(UIViewController* controller)
{
    if (controller == nullptr)
        return;
    const int orientation = ConvertToKestoScreenOrientation(controller->interfaceOrientation(), nullptr);
    AppController_RenderPluginMethodWithArg("onOrientationChange:", &orientation);
    orientKesto(orientation);
}

void KestoAppController::releaseViewHierarchy()
{
    KestoSetTouchGameView(nullptr);
    HideActivityIndicator();
    HideSplashScreen();
}

void KestoAppController::showGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    updateOrientationFromController(m_RootViewController.get());
    m_KestoView->recreateGLESSurface();
    m_Window->addSubview(m_RootView);
    m_Window->setRootViewController(m_RootViewController);
    m_Window->bringSubviewToFront(m_RootView.get());
    kestoAppReady = true;
    skipPresent = true;
    if (!KestoIsPaused())
        KestoRepaint();
    skipPresent = false;
    repaint();
    UIView::setAnimationsEnabled(true);
}

// ---- frame driver --------------------------------------------------------------------------

void KestoAppController::createDisplayLink()
{
    const int interval = FrameIntervalForTargetFPS(KestoGetTargetFPS());
    if (interval < 1)
    {
        std::fprintf(stderr, "Assertion failed: animationFrameInterval >= 1\n");
        std::abort();
    }
    std::weak_ptr<objc::Object> weak = weak_from_this();
    m_DisplayLink = CADisplayLink::displayLinkWithTarget([this, weak](CADisplayLink&) {
        if (!weak.expired())
            repaintDisplayLink();
    });
    m_DisplayLink->setFrameInterval(interval);
    m_DisplayLink->addToRunLoop(NSRunLoop::currentRunLoop(), NSRunLoopCommonModes);
}

void KestoAppController::repaintDisplayLink()
{
    m_DisplayLink->setPaused(true);
    // The block names this controller by its number, not by a reference to it: it stays small
    // and trivially copyable, so queueing it every frame allocates nothing. It does nothing once
    // the application's controller is gone or another one.
    DispatchAsyncMain([number = m_Number] {
        KestoAppController* controller = GetAppController();
        if (controller == nullptr || controller->m_Number != number)
            return;
        if (!didResignActive)
            controller->repaint();
        controller->m_DisplayLink->setPaused(false);
    });
}

void KestoAppController::repaint()
{
    checkOrientationRequest();
    m_KestoView->recreateGLESSurfaceIfNeeded();
    if (!KestoIsPaused())
        KestoRepaintImpl(false);
}

void KestoRepaint()
{
    KestoRepaintImpl(false);
}

void KestoForcedRepaint()
{
    KestoRepaintImpl(true);
}

GfxDevice* BorrowThreadedGfxDevice()
{
    GfxDevice* device = IsGfxDevice() && !GetGfxDevice().IsThreadable() ? &GetGfxDevice() : nullptr;
    if (device != nullptr)
        device->AcquireThreadOwnership();
    return device;
}

void ReturnThreadedGfxDevice(GfxDevice* device)
{
    if (device != nullptr)
        device->ReleaseThreadOwnership();
}

void KestoRepaintImpl(bool forced)
{
    KestoInputProcess();
    GfxDevice* device = BorrowThreadedGfxDevice();
    PrepareFrameRenderingDisplays();
    ReturnThreadedGfxDevice(device);
    if (forced)
        KestoForcedPlayerLoop();
    else
        KestoPlayerLoop();
    device = BorrowThreadedGfxDevice();
    TeardownRenderingDisplays();
    ReturnThreadedGfxDevice(device);
}

void KestoAppController::callbackFramerateChange(int targetFrameRate)
{
    if (m_DisplayLink)
        m_DisplayLink->setFrameInterval(FrameIntervalForFramerateChange(targetFrameRate));
}

// ---- graphics ------------------------------------------------------------------------------

void KestoAppController::callbackGfxInited()
{
    if (m_RenderingAPI == KestoDisplaySurfaceBase::apiMetal)
        InitRenderingMTL();
    else
        InitRenderingGLES(m_RenderingAPI);
    m_GlesContextCreated = true;
    shouldAttachRenderDelegate();
    AppController_RenderPluginMethodWithArg("mainDisplayInited:", GetMainDisplay());
    m_KestoView->recreateGLESSurface();
    if (DisplayConnection* main = GetMainDisplay(); main != nullptr && main->surface != nullptr)
        main->surface->captureAllowed = 1;
}

void KestoAppController::callbackPresent()
{
    if (skipPresent || didResignActive)
        return;
    PresentDisplays();
}

std::shared_ptr<EAGLContext> KestoGetDataContextEAGL()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->dataContext() : nullptr;
}

void KestoInitMainScreenRenderingCallback(int* width, int* height)
{
    DisplayConnection* main = GetMainDisplay();
    int w = 0, h = 0;
    if (main != nullptr)
    {
        // The main display's system size is the game view's layer in pixels.
        InitMainDisplayRendering();
        QueryTargetResolution(KestoGetTargetResolution(), KestoDeviceGeneration(), static_cast<int>(main->systemWidth),
                              static_cast<int>(main->systemHeight), &w, &h);
        KestoRequestRenderingResolution(static_cast<unsigned>(w), static_cast<unsigned>(h));
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
    KestoAppController* controller = GetAppController();
    if (controller != nullptr && controller->renderingAPI() != 4)
        EAGLContext::setCurrentContext(controller->dataContext());
}

void GfxInited_KestoCallback()
{
    if (KestoAppController* controller = GetAppController())
        controller->callbackGfxInited();
}

void PresentContext_KestoCallback(KestoFrameStats*)
{
    if (KestoAppController* controller = GetAppController())
        controller->callbackPresent();
}

void FramerateChange_KestoCallback(int targetFrameRate)
{
    if (KestoAppController* controller = GetAppController())
        controller->callbackFramerateChange(targetFrameRate);
}
