/*
 * Shows the agreement page on a screen whose bars and web view come from a layout file's outlets.
 * The first access to the view runs loadView and then viewDidLoad, which parks the bars above the
 * visible area, hides them and starts the page load. The finished load hides the progress view
 * and, unless reloadCall is set, starts the base class's opening sequence, which moves the bars to
 * the positions from places(). initWithNibName has to come before the first access to the view,
 * since loadView reads the name and bundle it stores.
 */
#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserUnderSixViewController.h"

#include <utility>

#include "platform/services/QelActiveUser/UserAgree/AULayoutFile.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"
#include "platform/services/QelActiveUser/UserAgree/ActivityMessageView.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementTermsUIController.h"
#include "stand-ins/uikit/ViewControllers.h"

namespace
{
unsigned long PortraitOnly(objc::Object*)
{
    return UIInterfaceOrientationMaskPortrait;
}
// Autorotation stays on; the portrait mask above and the per-orientation answer below are what
// limit it to portrait.
bool Autorotates(objc::Object*)
{
    return true;
}
bool PortraitOnlyTo(objc::Object*, long orientation)
{
    return orientation == UIInterfaceOrientationPortrait;
}
} // namespace

ActiveUserUnderSixViewController::ActiveUserUnderSixViewController()
{
    // It turns only to portrait.
    StaticClass()->replaceMethod("supportedInterfaceOrientations", &PortraitOnly, "I8@0:4");
    StaticClass()->replaceMethod("shouldAutorotate", &Autorotates, "c8@0:4");
    StaticClass()->replaceMethod("shouldAutorotateToInterfaceOrientation:", &PortraitOnlyTo, "c12@0:4i8");
}

void ActiveUserUnderSixViewController::initWithNibName(const std::string& name, std::shared_ptr<NSBundle> bundle)
{
    m_NibName = name;
    m_MainBundle = std::move(bundle);
}

ActiveUserRootViewController::Places ActiveUserUnderSixViewController::places() const
{
    if (qel::IsPad())
        return Places{45, 105, 42, 105, -52, -17};
    // These are layer centres: a phone bar 35 high with its centre at 22.5 covers y 5 to 40.
    return Places{22.5, 53, 23, 52.5, -52, -17};
}

void ActiveUserUnderSixViewController::loadView()
{
    AULayout layout = LoadLayoutFile(m_NibName, m_MainBundle.get());
    if (layout.root == nullptr)
    {
        // Without a layout the screen gets a plain view and the bars and web view stay null, which
        // is why viewDidLoad tests each of them.
        UIViewController::loadView();
        return;
    }
    m_TopFrameView = layout.outlets["topFrameView"];
    m_BottomFrameView = layout.outlets["bottomFrameView"];
    // An outlet of any type other than a web view becomes null here.
    m_MainView = std::dynamic_pointer_cast<UIWebView>(layout.outlets["mainView"]);
    setView(layout.root);
}

void ActiveUserUnderSixViewController::viewDidLoad()
{
    m_Progress = std::make_shared<ActivityMessageView>();
    m_Progress->init();
    view()->addSubview(m_Progress);
    loadPage();
    const bool pad = qel::IsPad(), landscape = qel::IsLandscape();
    // With x at 5, a bar 310 wide ends at 315, which leaves the same 5 points free on a 320-point
    // screen.
    const CGFloat width = pad ? (landscape ? 1014 : 758) : (landscape ? 470 : 310);
    const CGFloat barHeight = pad ? 70 : 35;
    if (m_TopFrameView != nullptr)
    {
        m_TopFrameView->setFrame(CGRectMake(5, pad ? -140 : -70, width, barHeight));
        m_TopFrameView->setHidden(true);
    }
    if (m_BottomFrameView != nullptr)
    {
        m_BottomFrameView->setFrame(CGRectMake(5, pad ? -70 : -35, width, barHeight));
        m_BottomFrameView->setHidden(true);
    }
    if (m_MainView != nullptr)
        m_MainView->setHidden(true);
    auto tap = std::make_shared<UITapGestureRecognizer>([] {});
    tap->setDelegate(this);
    view()->addGestureRecognizer(tap);
}

void ActiveUserUnderSixViewController::viewDidAppear(bool)
{
    if (m_Progress != nullptr)
        m_Progress->show();
}

void ActiveUserUnderSixViewController::showWebViewWithMainBundle(std::shared_ptr<NSBundle>)
{
    UIView* host = ActiveUser::screenHostView();
    if (host == nullptr)
        return;
    host->addSubview(viewShared());
    // The view joins the host as a plain subview, so the appearance calls are made by hand;
    // viewDidAppear is what shows the progress view.
    viewWillAppear(false);
    viewDidAppear(false);
}

void ActiveUserUnderSixViewController::reloadWebViewWithMainBundle(std::shared_ptr<NSBundle>)
{
    // Touching the view loads it when needed, so the outlets are connected before loadPage runs.
    view();
    loadPage();
}

void ActiveUserUnderSixViewController::webViewDidFinishLoad(UIWebView&)
{
    if (m_Progress != nullptr)
        m_Progress->hide();
    // A reload changes the page inside a screen that is already open; starting the sequence again
    // would add to the count of movements that picks its next step.
    if (!reloadCall)
        firstOpenAnimation();
}

bool ActiveUserUnderSixViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UIView* touchedView)
{
    return dynamic_cast<UIButton*>(touchedView) == nullptr;
}

void ActiveUserUnderSixViewController::showUI(UIView* parent)
{
    m_Parent = parent;
    if (UIApplication* app = UIApplication::sharedApplication())
        app->setStatusBarOrientation(UIInterfaceOrientationPortrait);
    if (parent == nullptr)
        return;
    view()->setFrame(parent->bounds());
    parent->addSubview(viewShared());
}

AgreementTermsUIController& ActiveUserUnderSixViewController::agreementTerms()
{
    if (m_AgreementTerms == nullptr)
    {
        m_AgreementTerms = std::make_shared<AgreementTermsUIController>();
        m_AgreementTerms->initWithNibName("AgreementTermsUIController", m_MainBundle);
    }
    return *m_AgreementTerms;
}

KESTO_REGISTER_CLASS(ActiveUserUnderSixViewController);
