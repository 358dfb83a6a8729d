#include "Classes/KestoViewControllers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Classes/KestoAppController.h"
#include "Classes/PluginBase/AppDelegateListener.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/Foundation.h"

void InitializeSystemVersionFlags()
{
    const std::string version = UIDevice::currentDevice()->systemVersion();
    auto atLeast = [&version](const char* other) {
        return NSStringCompareNumeric(version, other) != NSOrderedAscending;
    };
    ios50orNewer = true;
    ios60orNewer = atLeast("6.0");
    ios70orNewer = atLeast("7.0");
    ios80orNewer = atLeast("8.0");
    ios81orNewer = atLeast("8.1");
    ios82orNewer = atLeast("8.2");
}

namespace
{
const int kEnabledBit[5] = {0, 1, 2, 4, 8};

unsigned long PlatformMask(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? 1ul << orientation : 0;
}

} // namespace

std::optional<std::any> InfoValue(const char* key)
{
    // The bundle is held while the value is copied out of its dictionary.
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle ? bundle->objectForInfoDictionaryKey(key) : nullptr;
    return value != nullptr ? std::optional<std::any>(*value) : std::nullopt;
}

namespace
{
bool InfoBool(const char* key, bool fallback)
{
    const std::optional<std::any> value = InfoValue(key);
    return value ? AnyBoolValue(*value, fallback) : fallback;
}

std::string InfoString(const char* key)
{
    const std::optional<std::any> value = InfoValue(key);
    return value ? AnyStringValue(*value) : std::string();
}

// The app's launch-screen file name ("UILaunchStoryboardName"); empty when absent. Read when a
// splash is made, once per launch.
std::string LaunchScreenFileName()
{
    return InfoString("UILaunchStoryboardName");
}
} // namespace

// ---- orientation helpers --------------------------------------------------------------------

int ConvertToKestoScreenOrientation(long interfaceOrientation, int* enabledBit)
{
    const int orientation =
        interfaceOrientation >= 1 && interfaceOrientation <= 4 ? static_cast<int>(interfaceOrientation) : 1;
    if (enabledBit != nullptr)
        *enabledBit = kEnabledBit[orientation];
    return orientation;
}

UIInterfaceOrientation ConvertToIosScreenOrientation(int orientation)
{
    return static_cast<UIInterfaceOrientation>(orientation >= 1 && orientation <= 4 ? orientation : 1);
}

CGAffineTransform TransformForOrientation(int orientation)
{
    switch (orientation)
    {
        case 2: return CGAffineTransformMakeRotation(M_PI);
        case 3: return CGAffineTransformMakeRotation(M_PI_2);
        case 4: return CGAffineTransformMakeRotation(-M_PI_2);
        default: return CGAffineTransformIdentity;
    }
}

CGAffineTransform TransformBetweenOrientations(int from, int to)
{
    return CGAffineTransformConcat(CGAffineTransformInvert(TransformForOrientation(from)), TransformForOrientation(to));
}

void OrientView(UIViewController* controller, UIView* view, int orientation)
{
    const CGAffineTransform transform =
        ios80orNewer && controller != nullptr
            ? TransformBetweenOrientations(ConvertToKestoScreenOrientation(controller->interfaceOrientation(), nullptr),
                                           orientation)
            : TransformForOrientation(orientation);
    const CGSize size = view->bounds().size;
    const CGAffineTransform t = CGAffineTransformConcat(CGAffineTransformInvert(view->transform()), transform);
    view->setTransform(transform);
    view->setBounds(CGRect{
        {0, 0}, {std::fabs(size.width * t.a + size.height * t.c), std::fabs(size.width * t.b + size.height * t.d)}});
}

void NotifyAutoOrientationChange()
{
    if (UIApplication::sharedApplication() != nullptr)
        UIViewController::attemptRotationToDeviceOrientation();
}

// ---- default implementations ----------------------------------------------------------------

bool ShouldAutorotateToInterfaceOrientation_DefaultImpl(objc::Object*, long orientation)
{
    const int requested = KestoRequestedScreenOrientation();
    int bit = 0;
    const int converted = ConvertToKestoScreenOrientation(orientation, &bit);
    if (requested == 5)
        return KestoIsOrientationEnabled(bit);
    return converted == requested;
}

unsigned long SupportedInterfaceOrientations_DefaultImpl(objc::Object*)
{
    const int requested = KestoRequestedScreenOrientation();
    if (requested == 5)
    {
        unsigned long mask = 0;
        for (int o = 1; o <= 4; ++o)
            if (KestoIsOrientationEnabled(kEnabledBit[o]))
                mask |= PlatformMask(o);
        return mask;
    }
    if (requested >= 1 && requested <= 4)
        return PlatformMask(requested);
    return PlatformMask(1);
}

bool ShouldAutorotate_DefaultImpl(objc::Object*)
{
    return true;
}

bool PrefersStatusBarHidden_DefaultImpl(objc::Object*)
{
    static const bool hidden = InfoBool("UIStatusBarHidden", true);
    return hidden;
}

long PreferredStatusBarStyle_DefaultImpl(objc::Object*)
{
    static const long style = [] {
        const std::string value = InfoString("UIStatusBarStyle");
        return value == "UIStatusBarStyleBlackOpaque" || value == "UIStatusBarStyleBlackTranslucent" ? 1L : 0L;
    }();
    return style;
}

void AddShouldAutorotateToImplIfNeeded(Class* cls, bool (*impl)(objc::Object*, long))
{
    if (!ios60orNewer)
        cls->addMethod("shouldAutorotateToInterfaceOrientation:", impl, "c12@0:4i8");
}

void AddOrientationSupportImpl(Class* cls, unsigned long (*supported)(objc::Object*),
                               bool (*shouldAutorotate)(objc::Object*), bool (*shouldAutorotateTo)(objc::Object*, long))
{
    AddShouldAutorotateToImplIfNeeded(cls, shouldAutorotateTo);
    cls->addMethod("supportedInterfaceOrientations", supported, "I8@0:4");
    cls->addMethod("shouldAutorotate", shouldAutorotate, "c8@0:4");
}

void AddOrientationSupportDefaultImpl(Class* cls)
{
    AddOrientationSupportImpl(cls, &SupportedInterfaceOrientations_DefaultImpl, &ShouldAutorotate_DefaultImpl,
                              &ShouldAutorotateToInterfaceOrientation_DefaultImpl);
}

void AddStatusBarSupportDefaultImpl(Class* cls)
{
    cls->addMethod("prefersStatusBarHidden", &PrefersStatusBarHidden_DefaultImpl, "c8@0:4");
    cls->addMethod("preferredStatusBarStyle", &PreferredStatusBarStyle_DefaultImpl, "i8@0:4");
}

void AddViewControllerAllDefaultImpl(Class* cls)
{
    AddOrientationSupportDefaultImpl(cls);
    AddStatusBarSupportDefaultImpl(cls);
}

// ---- controllers ----------------------------------------------------------------------------

KestoViewControllerBase::KestoViewControllerBase()
{
    AddStatusBarSupportDefaultImpl(KestoViewControllerBase::StaticClass());
}

void KestoViewControllerBase::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration)
{
    UIView::setAnimationsEnabled(KestoUseAnimatedAutorotation());
    if (KestoView* view = kestoView())
        view->willRotateTo(ConvertToKestoScreenOrientation(orientation, nullptr));
    KeyboardDelegate::StartReorientation();
    UIViewController::willRotateToInterfaceOrientation(orientation, duration);
}

void KestoViewControllerBase::didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation)
{
    view()->layoutIfNeeded();
    if (KestoView* view = kestoView())
        view->didRotate();
    UIView::setAnimationsEnabled(true);
    KeyboardDelegate::FinishReorientation();
    UIViewController::didRotateFromInterfaceOrientation(fromOrientation);
}

void KestoViewControllerBase::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    AppController_SendMainViewControllerNotification(kKestoMainViewWillAppear);
}

void KestoViewControllerBase::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    AppController_SendMainViewControllerNotification(kKestoMainViewDidAppear);
}

void KestoViewControllerBase::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    AppController_SendMainViewControllerNotification(kKestoMainViewWillDisappear);
}

void KestoViewControllerBase::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    AppController_SendMainViewControllerNotification(kKestoMainViewDidDisappear);
}

namespace
{
template <unsigned long Mask> unsigned long FixedMask(objc::Object*)
{
    return Mask;
}
} // namespace

KestoPortraitOnlyViewController::KestoPortraitOnlyViewController()
{
    StaticClass()->replaceMethod("supportedInterfaceOrientations", &FixedMask<2>, "I8@0:4");
}
KestoPortraitUpsideDownOnlyViewController::KestoPortraitUpsideDownOnlyViewController()
{
    StaticClass()->replaceMethod("supportedInterfaceOrientations", &FixedMask<4>, "I8@0:4");
}
KestoLandscapeLeftOnlyViewController::KestoLandscapeLeftOnlyViewController()
{
    StaticClass()->replaceMethod("supportedInterfaceOrientations", &FixedMask<8>, "I8@0:4");
}
KestoLandscapeRightOnlyViewController::KestoLandscapeRightOnlyViewController()
{
    StaticClass()->replaceMethod("supportedInterfaceOrientations", &FixedMask<16>, "I8@0:4");
}

// ---- splash screen --------------------------------------------------------------------------

namespace
{
struct SplashState
{
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool rotating = false;
    bool usesLaunchScreenFile = false;
    bool landscapeOnlyLaunchScreenFile = false;
    std::shared_ptr<SplashScreen> splash;
    std::shared_ptr<SplashScreenController> controller;
    std::shared_ptr<ActivityIndicator> indicator;
};

SplashState& Splash()
{
    static SplashState state;
    return state;
}

bool AnyPortrait()
{
    return Splash().portrait || Splash().portraitUpsideDown;
}

bool AnyLandscape()
{
    return Splash().landscapeRight || Splash().landscapeLeft;
}

// The splash's own rotation test of systems before iOS 6.
bool SplashShouldAutorotateTo(objc::Object*, long orientation)
{
    switch (orientation)
    {
        case 1: return Splash().portrait;
        case 2: return Splash().portraitUpsideDown;
        case 3: return Splash().landscapeRight;
        case 4: return Splash().landscapeLeft;
        default: return false;
    }
}

unsigned long SplashSupportedOrientations(objc::Object*)
{
    const SplashState& s = Splash();
    return (s.portrait ? 2ul : 0ul) | (s.portraitUpsideDown ? 4ul : 0ul) | (s.landscapeRight ? 8ul : 0ul) |
           (s.landscapeLeft ? 16ul : 0ul);
}

// The orientation a non-rotating splash is shown in.
int FixedSplashOrientation()
{
    return Splash().landscapeOnlyLaunchScreenFile ? 3 : 1;
}
} // namespace

std::string LaunchImageName(int orientation, bool rotatingSplash)
{
    std::string orientationPart;
    if (rotatingSplash)
    {
        if ((orientation == 1 || orientation == 2) && AnyPortrait())
            orientationPart = "-Portrait";
        else if ((orientation == 3 || orientation == 4) && AnyLandscape())
            orientationPart = "-Landscape";
        else
            orientationPart = AnyPortrait() ? "-Portrait" : "-Landscape";
    }
    UIScreen* screen = UIScreen::mainScreen();
    const double scale = screen->scale();
    std::string systemPart = ios70orNewer ? "-700" : "";
    char name[128];
    if (UIDevice::currentDevice()->userInterfaceIdiom() != UIUserInterfaceIdiomPhone)
    {
        const char* scalePart = std::min(scale, 2.0) <= 1.0 ? "" : "@2x";
        std::snprintf(name, sizeof(name), "LaunchImage%s%s%s~ipad", systemPart.c_str(), orientationPart.c_str(),
                      scalePart);
        return name;
    }
    const double capped = std::min(scale, 3.0);
    std::string scalePart = capped <= 1.0 ? "" : capped <= 2.0 ? "@2x" : "@3x";
    std::string sizePart;
    const CGSize points = screen->bounds().size;
    auto is = [&points](double side) { return points.width == side || points.height == side; };
    if (is(568))
        sizePart = "-568h";
    else if (is(667))
    {
        sizePart = "-667h";
        systemPart = "-800";
        if (scale > 2.0)
            scalePart = "@2x";
    }
    else if (is(736))
    {
        sizePart = "-736h";
        systemPart = "-800";
    }
    std::snprintf(name, sizeof(name), "LaunchImage%s%s%s%s", systemPart.c_str(), orientationPart.c_str(),
                  sizePart.c_str(), scalePart.c_str());
    return name;
}

SplashScreen* SplashScreen::Instance()
{
    return Splash().splash.get();
}

void SplashScreen::layoutSubviews()
{
    if (m_XibView)
        m_XibView->setFrame(bounds());
    else if (m_ImageView)
        m_ImageView->setFrame(bounds());
}

void SplashScreen::updateOrientation(int orientation)
{
    // The launch-screen file's first view is loaded once and shows every orientation.
    if (Splash().usesLaunchScreenFile)
    {
        if (m_XibView)
            return;
        const std::vector<std::shared_ptr<UIView>> views = NSBundle::mainBundle()->loadNibNamed(LaunchScreenFileName());
        if (!views.empty())
        {
            m_XibView = views.front();
            addSubview(m_XibView);
            setNeedsLayout();
            return;
        }
    }
    const std::string name = LaunchImageName(orientation, Splash().rotating);
    const std::string path = NSBundle::mainBundle()->pathForResource(name, "png");
    std::shared_ptr<UIImage> image = path.empty() ? nullptr : UIImage::imageWithContentsOfFile(path);
    if (m_ImageView)
    {
        unloadImage();
        m_ImageView->setImage(image);
        return;
    }
    m_ImageView = std::make_shared<UIImageView>(image);
    addSubview(m_ImageView);
    setNeedsLayout();
}

void SplashScreen::unloadImage()
{
    if (m_ImageView)
        m_ImageView->setImage(nullptr);
}

void SplashScreen::freeSubviews()
{
    if (m_ImageView)
        m_ImageView->removeFromSuperview();
    m_ImageView.reset();
    if (m_XibView)
        m_XibView->removeFromSuperview();
    m_XibView.reset();
}

SplashScreenController::SplashScreenController() = default;

SplashScreenController* SplashScreenController::Instance()
{
    return Splash().controller.get();
}

void SplashScreenController::create(UIWindow* window)
{
    SplashState& s = Splash();
    s.portrait = s.portraitUpsideDown = s.landscapeRight = s.landscapeLeft = false;
    if (const std::optional<std::any> list = InfoValue("UISupportedInterfaceOrientations"))
    {
        if (const NSArray* names = std::any_cast<NSArray>(&*list))
        {
            for (const std::any& entry : *names)
            {
                const std::string name = AnyStringValue(entry);
                s.portrait |= name == "UIInterfaceOrientationPortrait";
                s.portraitUpsideDown |= name == "UIInterfaceOrientationPortraitUpsideDown";
                s.landscapeRight |= name == "UIInterfaceOrientationLandscapeRight";
                s.landscapeLeft |= name == "UIInterfaceOrientationLandscapeLeft";
            }
        }
    }
    UIScreen* screen = UIScreen::mainScreen();
    const CGSize points = screen->bounds().size;
    const bool phone = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPhone;
    s.rotating = !phone || points.width == 736 || points.height == 736;
    s.usesLaunchScreenFile = ios80orNewer && LaunchScreenFileName() == "LaunchScreen" && phone;
    s.landscapeOnlyLaunchScreenFile = s.usesLaunchScreenFile && !AnyPortrait();

    s.splash = std::make_shared<SplashScreen>();
    s.splash->setFrame(screen->bounds());
    s.splash->setContentScaleFactor(screen->scale());
    if (s.rotating)
    {
        s.splash->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        s.splash->setAutoresizesSubviews(true);
    }
    else if (AnyPortrait())
    {
        s.landscapeRight = s.landscapeLeft = false;
    }
    if (s.usesLaunchScreenFile && s.landscapeRight)
        s.landscapeLeft = false;

    setWantsFullScreenLayout(true);
    setView(s.splash);
    window->addSubview(s.splash);
    window->setRootViewController(std::static_pointer_cast<SplashScreenController>(shared_from_this()));
    window->bringSubviewToFront(s.splash.get());

    const int orientation = ConvertToKestoScreenOrientation(interfaceOrientation(), nullptr);
    s.splash->updateOrientation(orientation);
    OrientView(this, s.splash.get(), s.rotating ? orientation : FixedSplashOrientation());
}

void SplashScreenController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double)
{
    if (Splash().rotating && Splash().splash)
        Splash().splash->updateOrientation(ConvertToKestoScreenOrientation(orientation, nullptr));
}

void SplashScreenController::didRotateFromInterfaceOrientation(UIInterfaceOrientation)
{
    if (!Splash().rotating && Splash().splash)
        OrientView(this, Splash().splash.get(), FixedSplashOrientation());
}

void ShowSplashScreen(UIWindow* window)
{
    static bool installed = false;
    if (!installed)
    {
        installed = true;
        Class* cls = SplashScreenController::StaticClass();
        AddOrientationSupportImpl(cls, &SplashSupportedOrientations, &ShouldAutorotate_DefaultImpl,
                                  &SplashShouldAutorotateTo);
        AddStatusBarSupportDefaultImpl(cls);
    }
    Splash().controller = std::make_shared<SplashScreenController>();
    Splash().controller->create(window);
}

void HideSplashScreen()
{
    SplashState& s = Splash();
    if (s.splash)
    {
        s.splash->removeFromSuperview();
        s.splash->freeSubviews();
    }
    s.splash.reset();
    s.controller.reset();
    // The allowed orientations were read for this splash; a later one reads them again, and launch
    // image names asked without a splash see none.
    s.portrait = s.portraitUpsideDown = s.landscapeRight = s.landscapeLeft = false;
}

// ---- activity indicator ---------------------------------------------------------------------

void ActivityIndicator::layoutSubviews()
{
    if (m_Parent == nullptr)
        return;
    const CGRect bounds = m_Parent->bounds();
    setCenter(CGPoint{bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
}

void ShowActivityIndicator(UIView* parent, int style)
{
    SplashState& s = Splash();
    if (s.indicator || style < 0 || parent == nullptr)
        return;
    s.indicator = std::make_shared<ActivityIndicator>(style);
    s.indicator->setContentScaleFactor(UIScreen::mainScreen()->scale());
    s.indicator->m_Parent = parent;
    parent->addSubview(s.indicator);
    s.indicator->layoutSubviews();
    s.indicator->startAnimating();
}

void HideActivityIndicator()
{
    SplashState& s = Splash();
    if (!s.indicator)
        return;
    s.indicator->stopAnimating();
    s.indicator->removeFromSuperview();
    s.indicator->m_Parent = nullptr;
    s.indicator.reset();
}

UIActivityIndicatorView* GetActivityIndicator()
{
    return Splash().indicator.get();
}

// ---- the movie player's controller ----------------------------------------------------------

void KestoVideoViewController::Initialize()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AddOrientationSupportDefaultImpl(StaticClass());
}

void KestoVideoViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double)
{
    if (KestoView* view = KestoGetGLView())
        view->willRotateTo(ConvertToKestoScreenOrientation(orientation, nullptr));
}

void KestoVideoViewController::didRotateFromInterfaceOrientation(UIInterfaceOrientation)
{
    if (KestoAppController* controller = GetAppController(); controller != nullptr && controller->rootView() != nullptr)
        controller->rootView()->layoutIfNeeded();
    if (KestoView* view = KestoGetGLView())
        view->didRotate();
}

void KestoVideoViewController::touchesBegan(const UITouchSet& touches, UIEvent*)
{
    // No pinch zoom of the movie: only recognizers of exactly the pinch class go.
    for (const std::shared_ptr<UITouch>& touch : touches)
        for (const std::shared_ptr<UIGestureRecognizer>& recognizer : touch->gestureRecognizers())
            if (recognizer->isEnabled() && recognizer->getClass() == UIPinchGestureRecognizer::StaticClass())
                recognizer->setEnabled(false);
}

void KestoVideoViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    KestoPause(0);
}
