#pragma once
// The small "Loading..." box shown while a terms page loads: an indicator and a label on black
// with rounded corners, centred on the screen at a share of its size (calcLayout).
#include <memory>
#include <string>

#include "stand-ins/uikit/ViewModel.h"

class ActivityMessageView : public UIView
{
    KESTO_OBJC_CLASS(ActivityMessageView, UIView)
public:
    // Builds the box (hidden); call once after making it.
    void init();
    // The box's frame for the main screen and the status bar's orientation.
    static CGRect calcLayout();
    // The text for the current language of the common module.
    static std::string getDefaultMessage();
    void show();
    void hide();
    bool isShow() const { return !isHidden(); }
    UIActivityIndicatorView* indicator() const { return m_Indicator.get(); }
    UILabel* label() const { return m_Label.get(); }

private:
    std::shared_ptr<UIActivityIndicatorView> m_Indicator;
    std::shared_ptr<UILabel> m_Label;
};
