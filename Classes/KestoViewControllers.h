#pragma once
// The shell's root view controllers and the orientation support they share: which interface
// orientations the platform may rotate to follows the engine's requested and enabled orientations
// (KestoRequestedScreenOrientation, KestoIsOrientationEnabled). The behaviour is added to the
// controller classes at run time as default implementations, as systems before iOS 6 ask other
// selectors than later ones.
//
// Orientations 1 to 4 are the same numbers in the engine and the platform; 5 is automatic rotation.
// Enabled-orientation bits 1, 2, 4, 8 and platform masks 2, 4, 8, 16 belong to orientations 1 to 4.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // ios60orNewer ...
#include "stand-ins/uikit/MediaPlayer.h"
#include "stand-ins/uikit/UIKit.h"

class KestoView;

// A value of the app's information list (a copy), none when the key is absent.
std::optional<std::any> InfoValue(const char* key);

// Sets the operating-system version flags (ios60orNewer ...) from the device's system version; the
// trampoline calls it once.
void InitializeSystemVersionFlags();

// ---- orientation helpers --------------------------------------------------------------------

// 1 to 4 stay, with their enabled bit; anything else gives 1 and bit 1. `enabledBit` may be null.
int ConvertToKestoScreenOrientation(long interfaceOrientation, int* enabledBit);
// 1 to 4 stay; anything else gives 1.
UIInterfaceOrientation ConvertToIosScreenOrientation(int orientation);
CGAffineTransform TransformForOrientation(int orientation);
CGAffineTransform TransformBetweenOrientations(int from, int to);
// Turns `view` to show its content in `orientation`, resizing its bounds to the turned shape.
void OrientView(UIViewController* controller, UIView* view, int orientation);
// Asks the platform to re-check the device orientation against what the controllers now allow.
void NotifyAutoOrientationChange();

// ---- default implementations and their installers --------------------------------------------

bool ShouldAutorotateToInterfaceOrientation_DefaultImpl(objc::Object* self, long orientation);
unsigned long SupportedInterfaceOrientations_DefaultImpl(objc::Object* self);
bool ShouldAutorotate_DefaultImpl(objc::Object* self);
bool PrefersStatusBarHidden_DefaultImpl(objc::Object* self);
long PreferredStatusBarStyle_DefaultImpl(objc::Object* self);

// Each adds methods the class lacks; a method the class already has stays.
void AddShouldAutorotateToImplIfNeeded(Class* cls, bool (*impl)(objc::Object*, long));
void AddOrientationSupportImpl(Class* cls, unsigned long (*supported)(objc::Object*),
                               bool (*shouldAutorotate)(objc::Object*),
                               bool (*shouldAutorotateTo)(objc::Object*, long));
void AddOrientationSupportDefaultImpl(Class* cls);
void AddStatusBarSupportDefaultImpl(Class* cls);
void AddViewControllerAllDefaultImpl(Class* cls);

// ---- controllers ----------------------------------------------------------------------------

// Forwards rotations to the game view and tells the app delegate's observers when its view
// appears and disappears.
class KestoViewControllerBase : public UIViewController
{
    KESTO_OBJC_CLASS(KestoViewControllerBase, UIViewController)
public:
    KestoViewControllerBase();
    void assignKestoView(const std::shared_ptr<KestoView>& view) { m_KestoView = view; }
    KestoView* kestoView() const { return m_KestoView.lock().get(); }

    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::weak_ptr<KestoView> m_KestoView;
};

// Automatic rotation (and every orientation before iOS 8): the default orientation support.
class KestoDefaultViewController : public KestoViewControllerBase
{
    KESTO_OBJC_CLASS(KestoDefaultViewController, KestoViewControllerBase)
};

// One fixed orientation each (iOS 8 and later).
class KestoPortraitOnlyViewController : public KestoViewControllerBase
{
    KESTO_OBJC_CLASS(KestoPortraitOnlyViewController, KestoViewControllerBase)
public:
    KestoPortraitOnlyViewController();
};
class KestoPortraitUpsideDownOnlyViewController : public KestoViewControllerBase
{
    KESTO_OBJC_CLASS(KestoPortraitUpsideDownOnlyViewController, KestoViewControllerBase)
public:
    KestoPortraitUpsideDownOnlyViewController();
};
class KestoLandscapeLeftOnlyViewController : public KestoViewControllerBase
{
    KESTO_OBJC_CLASS(KestoLandscapeLeftOnlyViewController, KestoViewControllerBase)
public:
    KestoLandscapeLeftOnlyViewController();
};
class KestoLandscapeRightOnlyViewController : public KestoViewControllerBase
{
    KESTO_OBJC_CLASS(KestoLandscapeRightOnlyViewController, KestoViewControllerBase)
public:
    KestoLandscapeRightOnlyViewController();
};

// ---- splash screen and activity indicator -------------------------------------------------------

// The launch image shown until the first scene is up.
class SplashScreen : public UIImageView
{
    KESTO_OBJC_CLASS(SplashScreen, UIImageView)
public:
    using UIImageView::UIImageView;
    static SplashScreen* Instance();
    void layoutSubviews() override;
    // Chooses and shows the launch image for an orientation.
    void updateOrientation(int orientation);
    void unloadImage();
    void freeSubviews();
    UIImageView* imageView() const { return m_ImageView.get(); }
    // The launch-screen file's view, when the app has one and the device uses it.
    UIView* xibView() const { return m_XibView.get(); }

private:
    std::shared_ptr<UIImageView> m_ImageView;
    std::shared_ptr<UIView> m_XibView;
};

class SplashScreenController : public UIViewController
{
    KESTO_OBJC_CLASS(SplashScreenController, UIViewController)
public:
    SplashScreenController();
    static SplashScreenController* Instance();
    void create(UIWindow* window);
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation) override;
};

// The launch image's name for an orientation, from the device and the app's allowed orientations
// ("LaunchImage-800-Portrait-736h@3x", "LaunchImage-700-Landscape@2x~ipad", ...).
std::string LaunchImageName(int orientation, bool rotatingSplash);

void ShowSplashScreen(UIWindow* window);
void HideSplashScreen();

// The loading indicator: kept centred in the view it was shown in.
class ActivityIndicator : public UIActivityIndicatorView
{
    KESTO_OBJC_CLASS(ActivityIndicator, UIActivityIndicatorView)
public:
    using UIActivityIndicatorView::UIActivityIndicatorView;
    void layoutSubviews() override;
    UIView* parent() const { return m_Parent; }

private:
    friend void ShowActivityIndicator(UIView* parent, int style);
    friend void HideActivityIndicator();
    UIView* m_Parent = nullptr;
};

// Shows the loading indicator centred in `parent` unless one is shown or `style` is negative.
void ShowActivityIndicator(UIView* parent, int style);
void HideActivityIndicator();
UIActivityIndicatorView* GetActivityIndicator();

// ---- the full-screen movie player's controller ------------------------------------------------

// Turns the game view with the movie, keeps pinch gestures off the movie and resumes the player
// when the movie goes.
class KestoVideoViewController : public MPMoviePlayerViewController
{
    KESTO_OBJC_CLASS(KestoVideoViewController, MPMoviePlayerViewController)
public:
    // Once: the default orientation support on the class.
    static void Initialize();
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void viewDidDisappear(bool animated) override;
};
