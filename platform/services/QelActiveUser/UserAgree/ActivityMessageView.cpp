#include "platform/services/QelActiveUser/UserAgree/ActivityMessageView.h"

#include <algorithm>

#include "platform/services/QelCommonModule/QelCommonData.h"

namespace
{
constexpr long kLargeWhiteIndicator = 0; // UIActivityIndicatorViewStyleWhiteLarge
} // namespace

void ActivityMessageView::init()
{
    setFrame(calcLayout());
    setBackgroundColor(UIColorRGBA(0, 0, 0, 1));
    layer()->setCornerRadius(10);
    const CGFloat h = bounds().size.height, w = bounds().size.width;
    m_Indicator = std::make_shared<UIActivityIndicatorView>(kLargeWhiteIndicator);
    m_Indicator->setFrame(CGRectMake(0, 0, h, h));
    m_Indicator->setBackgroundColor(UIColorRGBA(0, 0, 0, 1));
    m_Indicator->layer()->setCornerRadius(10);
    addSubview(m_Indicator);
    m_Label = std::make_shared<UILabel>(CGRectMake(h, 0, std::max(0.0, w - h - 5), h));
    m_Label->setBackgroundColor(UIColorRGBA(0, 0, 0, 1));
    m_Label->setTextColor(UIColorWhite(1, 1));
    m_Label->setFont(UIFont::systemFontOfSize(13));
    m_Label->setLineBreakMode(NSLineBreakByClipping);
    m_Label->setNumberOfLines(0);
    m_Label->layer()->setCornerRadius(10);
    addSubview(m_Label);
    setHidden(true);
}

CGRect ActivityMessageView::calcLayout()
{
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGFloat W = screen.size.width, H = screen.size.height;
    UIApplication* app = UIApplication::sharedApplication();
    const UIInterfaceOrientation o = app != nullptr ? app->statusBarOrientation() : UIInterfaceOrientationPortrait;
    CGFloat X, Y, ws, hs;
    if (o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown)
    {
        X = W;
        Y = H;
        if (W < 700)
            ws = 0.5, hs = 0.15;
        else if (W > 700 && W < 1200)
            ws = 0.21, hs = 0.08;
        else
            ws = 0.211, hs = 0.083;
    }
    else
    {
        X = std::max(W, H);
        Y = std::min(W, H);
        if (Y < 700)
            ws = 0.33, hs = 0.26;
        else if (Y > 700 && Y < 1200)
            ws = 0.15, hs = 0.11;
        else
            ws = 0.159, hs = 0.11;
    }
    return CGRectMake((X - X * ws) / 2, (Y - Y * hs) / 2, X * ws, Y * hs);
}

std::string ActivityMessageView::getDefaultMessage()
{
    const std::string language = QelCommonData::getCurrentLanguage();
    static const std::pair<const char*, const char*> kTexts[] = {
        {"ko", "로딩 중..."},   {"ja", "ローディング中..."}, {"zh-hans", "加载中..."},
        {"de", "Verladung..."}, {"fr", "Chargement..."},     {"zh-hant", "加載中..."},
    };
    for (const auto& [code, text] : kTexts)
        if (language == code)
            return text;
    return "Loading...";
}

void ActivityMessageView::show()
{
    if (isShow())
        return;
    m_Label->setText(getDefaultMessage());
    m_Indicator->startAnimating();
    setHidden(false);
}

void ActivityMessageView::hide()
{
    if (!isShow())
        return;
    m_Indicator->stopAnimating();
    setHidden(true);
}

KESTO_REGISTER_CLASS(ActivityMessageView);
