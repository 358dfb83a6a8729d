#pragma once
// Two gradient layers of the terms screens.
#include <memory>

#include "stand-ins/uikit/ViewModel.h"

class AUGradientView : public UIView
{
    KESTO_OBJC_CLASS(AUGradientView, UIView)
public:
    // (239, 239, 239), (239, 239, 239), (253, 253, 253) at 0, 0.2, 1.
    static std::shared_ptr<CAGradientLayer> whiteGradient();
    // (120, 135, 150), (57, 79, 96) at 0, 1.
    static std::shared_ptr<CAGradientLayer> blackGradient();
};
