#pragma once
// A nine-piece frame from bundle images: corners and borders 11 points thick, a grey centre
// (light for colorType 0, dark for any other value) that stretches.
#include <memory>

#include "stand-ins/uikit/ViewModel.h"

class NSBundle;

class CustomRectangleView : public UIView
{
    KESTO_OBJC_CLASS(CustomRectangleView, UIView)
public:
    int colorType = 0;
    std::shared_ptr<NSBundle> resourceBundle;

    void setupLayout();
    UIView* centerView() const { return m_Center.get(); }

private:
    std::shared_ptr<UIView> m_Center;
};
