#pragma once
// A two-state button drawn from bundle images (left side, stretched middle, right side, a check
// mark) for the layout files of the terms module's resource bundle.
#include <memory>
#include <string>

#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/ViewModel.h"

class NSBundle;
class UIToggleButton;

class UIToggleButtonDelegate
{
public:
    virtual ~UIToggleButtonDelegate() = default;
    virtual void toggleButtonStatusChanged(UIToggleButton& button, bool toggled) = 0;
};

class UIToggleButton : public UIView
{
    KESTO_OBJC_CLASS(UIToggleButton, UIView)
public:
    UIToggleButton() = default;
    // Font size 12, no frame.
    void initWithBundle(std::shared_ptr<NSBundle> bundle);
    void initWithFrame(const CGRect& frame, std::shared_ptr<NSBundle> bundle);

    void setTitleText(const std::string& text);
    void setDefaultButtonColor(const UIColor& color);
    void setButtonLabelFontSize(CGFloat size);
    CGFloat buttonLabelFontSize() const { return m_FontSize; }
    void setDelegate(UIToggleButtonDelegate* delegate) { m_Delegate = delegate; }

    void buttonTouched();
    void buttonDragEnter() { buttonTouched(); }
    void buttonDragExit();
    void buttonTouchUpInside();
    void toggleState();
    void buttonLayout();

    bool isToggled() const { return m_Toggled; }
    UIImageView* leftSideOfButton() const { return m_Left.get(); }
    UIImageView* rightSideOfButton() const { return m_Right.get(); }
    UIButton* mainButton() const { return m_Main.get(); }
    UILabel* buttonLabel() const { return m_Label.get(); }
    UIImageView* checkBtn() const { return m_Check.get(); }

private:
    void build(const CGRect& frame, std::shared_ptr<NSBundle> bundle);
    // Shows a state's images, label colour and check mark; a preview puts the middle image on the
    // main button's highlighted state.
    void showState(bool toggled, bool preview);
    std::shared_ptr<UIImage> image(const char* name) const;

    bool m_Toggled = false;
    CGFloat m_FontSize = 0;
    UIToggleButtonDelegate* m_Delegate = nullptr;
    UIColor m_DefaultColor{0, 0, 0, 1};
    std::shared_ptr<UIImageView> m_Left, m_Right, m_Check;
    std::shared_ptr<UIButton> m_Main;
    std::shared_ptr<UILabel> m_Label;
    std::shared_ptr<NSBundle> m_Bundle;
};
