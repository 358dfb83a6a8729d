/*
 * Assembles the two-state button from two side images, a middle button with a label, and a check
 * mark, then drives its look from touch events. Touch down and drag enter preview the opposite
 * state without changing m_Toggled; drag exit restores the current look; a touch up inside flips
 * the state and tells the delegate. showState is the one place that maps a state to images, label
 * colour and check mark. One of the init methods must run before the text, colour and state
 * methods, because they use the views that build creates.
 */
#include "platform/services/QelActiveUser/UserAgree/UIToggleButton.h"

#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "stand-ins/uikit/Foundation.h"

namespace
{
bool IsPad()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

// File names for one state's look. The sides and middle must be switched together, which is why
// showState picks a whole set.
struct StateImages
{
    const char* left;
    const char* middle;
    const char* right;
};
const StateImages kDefault{"00_btn_default_l.png", "00_btn_default_m_1.png", "00_btn_default_r.png"};
const StateImages kSelected{"00_btn_select_l.png", "00_btn_select_m_1.png", "00_btn_select_r.png"};
} // namespace

// Needs m_Bundle set beforehand; with a null bundle the lookup goes to the main bundle.
std::shared_ptr<UIImage> UIToggleButton::image(const char* name) const
{
    return UIImageBundle::imageNamed(name, m_Bundle.get());
}

// The size is set first because build creates the label's font from it.
void UIToggleButton::initWithBundle(std::shared_ptr<NSBundle> bundle)
{
    m_FontSize = 12;
    build(frame(), std::move(bundle));
}

void UIToggleButton::initWithFrame(const CGRect& frame, std::shared_ptr<NSBundle> bundle)
{
    setFrame(frame);
    build(frame, std::move(bundle));
}

// m_Bundle is assigned before any view is made, since image() reads it. The frames set here agree
// with the rules added by buttonLayout, so a change to a size or offset belongs in both.
void UIToggleButton::build(const CGRect& frame, std::shared_ptr<NSBundle> bundle)
{
    // The images come from the bundle given; it is kept once everything is built.
    m_Bundle = bundle;
    const bool pad = IsPad();
    // Width of each side image; the main button takes the rest. A 200-point frame leaves 180 with
    // sides of 10.
    const CGFloat s = pad ? 20 : 10;
    const CGFloat w = frame.size.width, h = frame.size.height;
    m_Left = std::make_shared<UIImageView>(image(kDefault.left));
    m_Left->setFrame(CGRectMake(0, 0, s, h));
    m_Right = std::make_shared<UIImageView>(image(kDefault.right));
    m_Right->setFrame(CGRectMake(w - s, 0, s, h));
    m_Check = std::make_shared<UIImageView>(image("00_check_btn.png"));
    m_Check->setHidden(true);
    m_Main = UIButton::buttonWithType(UIButtonTypeCustom);
    m_Main->setFrame(CGRectMake(s, 0, w - 2 * s, h));
    m_Main->setImage(image(kDefault.middle));
    // The highlighted middle starts as the selected one because the first touch previews the
    // toggled state.
    m_Main->setHighlightedImage(image(kSelected.middle));
    m_Label = std::make_shared<UILabel>();
    m_Label->setText("TitleText");
    m_Label->setFont(UIFont::fontWithName("Helvetica-Bold", m_FontSize));
    m_Label->setBackgroundColor(UIColorClear());
    m_Label->setTextAlignment(NSTextAlignmentCenter);
    addSubview(m_Left);
    addSubview(m_Right);
    addSubview(m_Main);
    addSubview(m_Check);
    m_Main->addSubview(m_Label);
    // The actions hold the button weakly: the control owns its main button.
    std::weak_ptr<objc::Object> weak = weak_from_this();
    // Wraps a member function as an action. The control must be owned by a shared_ptr: otherwise
    // the weak pointer is empty and the actions do nothing.
    const auto action = [weak](void (UIToggleButton::*method)()) {
        return [weak, method] {
            // The locked pointer also keeps the control alive until the method returns, even if a
            // delegate drops the last outside reference.
            if (auto self = std::static_pointer_cast<UIToggleButton>(weak.lock()))
                ((*self).*method)();
        };
    };
    m_Main->addTarget(action(&UIToggleButton::buttonTouchUpInside), UIControlEventTouchUpInside);
    m_Main->addTarget(action(&UIToggleButton::buttonDragExit), UIControlEventTouchDragExit);
    m_Main->addTarget(action(&UIToggleButton::buttonTouched), UIControlEventTouchDown);
    m_Main->addTarget(action(&UIToggleButton::buttonDragEnter), UIControlEventTouchDragEnter);
    const CGFloat mainWidth = m_Main->bounds().size.width;
    if (pad)
    {
        m_Check->setFrame(CGRectMake(s, -10, 50, 48));
        m_Label->setFrame(CGRectMake(mainWidth / 2 - 200, 16, 400, 28));
    }
    else
    {
        m_Check->setFrame(CGRectMake(s, -5, 25, 24));
        // The fixed-width label is centred and may overhang: a main width of 180 gives x = 90 -
        // 100 = -10.
        m_Label->setFrame(CGRectMake(mainWidth / 2 - 100, 8, 200, 14));
    }
    buttonLayout();
}

// The label's rules go to the main button, its parent; the rest go to the control, which holds the
// other views.
void UIToggleButton::buttonLayout()
{
    const bool pad = IsPad();
    m_Main->addLayoutRule("_buttonLabel.centerX == _mainButton.centerX");
    m_Main->addLayoutRule("_buttonLabel.centerY == _mainButton.centerY");
    for (const char* side : {"_leftSideOfButton", "_rightSideOfButton", "self"})
    {
        addLayoutRule(std::string("_mainButton.top == ") + side + ".top");
        addLayoutRule(std::string("_mainButton.bottom == ") + side + ".bottom");
    }
    addLayoutRule(pad ? "H:|[_leftSideOfButton(==20)][_mainButton][_rightSideOfButton(==20)]|"
                      : "H:|[_leftSideOfButton(==10)][_mainButton][_rightSideOfButton(==10)]|");
    addLayoutRule(pad ? "_checkBtn.width == 50" : "_checkBtn.width == 25");
    addLayoutRule(pad ? "_checkBtn.height == 48" : "_checkBtn.height == 24");
    addLayoutRule("_checkBtn.left == _mainButton.left");
    addLayoutRule(pad ? "_checkBtn.top == _mainButton.top - 10" : "_checkBtn.top == _mainButton.top - 5");
}

void UIToggleButton::setTitleText(const std::string& text)
{
    m_Label->setText(text);
}

void UIToggleButton::setDefaultButtonColor(const UIColor& color)
{
    // Kept as well as applied, because showState needs it to replace the toggled state's white
    // text.
    m_DefaultColor = color;
    m_Label->setTextColor(color);
}

// May be called before an init: the size is then only stored, and initWithFrame uses it while
// initWithBundle overwrites it with 12.
void UIToggleButton::setButtonLabelFontSize(CGFloat size)
{
    m_FontSize = size;
    if (m_Label)
        m_Label->setFont(UIFont::fontWithName("Helvetica-Bold", size));
}

// Side images, label colour and check mark change at once even for a preview, so a cancelled touch
// must be undone by buttonDragExit.
void UIToggleButton::showState(bool toggled, bool preview)
{
    const StateImages& images = toggled ? kSelected : kDefault;
    m_Left->setImage(image(images.left));
    m_Right->setImage(image(images.right));
    // A preview shows the middle while the finger is down; a state keeps it.
    if (preview)
        m_Main->setHighlightedImage(image(images.middle));
    else
        m_Main->setImage(image(images.middle));
    m_Label->setTextColor(toggled ? UIColorWhite(1, 1) : m_DefaultColor);
    m_Check->setHidden(!toggled);
}

void UIToggleButton::buttonTouched()
{
    showState(!m_Toggled, true);
}

void UIToggleButton::buttonDragExit()
{
    showState(m_Toggled, false);
}

void UIToggleButton::buttonTouchUpInside()
{
    // Toggling comes first so that isToggled() already agrees with the value the delegate
    // receives. The delegate is a plain pointer, not owned, and must be cleared before it is
    // destroyed.
    toggleState();
    if (m_Delegate != nullptr)
        m_Delegate->toggleButtonStatusChanged(*this, m_Toggled);
}

// Flips the state from code without notifying the delegate; only the touch path does that.
void UIToggleButton::toggleState()
{
    m_Toggled = !m_Toggled;
    showState(m_Toggled, false);
}

KESTO_REGISTER_CLASS(UIToggleButton);
