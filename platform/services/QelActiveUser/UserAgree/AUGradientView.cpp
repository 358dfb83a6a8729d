#include "platform/services/QelActiveUser/UserAgree/AUGradientView.h"

namespace
{
UIColor Byte(int r, int g, int b)
{
    return UIColorRGBA(r / 255.0, g / 255.0, b / 255.0, 1);
}

std::shared_ptr<CAGradientLayer> Gradient(std::vector<UIColor> colors, std::vector<CGFloat> locations)
{
    auto layer = std::make_shared<CAGradientLayer>();
    layer->setColors(std::move(colors));
    layer->setLocations(std::move(locations));
    return layer;
}
} // namespace

std::shared_ptr<CAGradientLayer> AUGradientView::whiteGradient()
{
    return Gradient({Byte(239, 239, 239), Byte(239, 239, 239), Byte(253, 253, 253)}, {0, 0.2, 1});
}

std::shared_ptr<CAGradientLayer> AUGradientView::blackGradient()
{
    return Gradient({Byte(120, 135, 150), Byte(57, 79, 96)}, {0, 1});
}

KESTO_REGISTER_CLASS(AUGradientView);
