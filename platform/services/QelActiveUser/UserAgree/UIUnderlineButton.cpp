/*
 * Measures the title, centres it in the bounds and records an underline across its width.
 */
#include "platform/services/QelActiveUser/UserAgree/UIUnderlineButton.h"

std::shared_ptr<UIUnderlineButton> UIUnderlineButton::underlinedButton()
{
    return std::make_shared<UIUnderlineButton>();
}

CGRect UIUnderlineButton::titleLabelFrame() const
{
    const CGSize size = uikit::MeasureText(title(), m_Font, 0);
    return CGRectMake((bounds().size.width - size.width) / 2, (bounds().size.height - size.height) / 2, size.width,
                      size.height);
}

void UIUnderlineButton::drawRect(const CGRect&)
{
    const CGRect label = titleLabelFrame();
    // UIKit descenders are negative, so the line sits above the label's bottom: bottom 30 with
    // descender -4 gives 27.
    const CGFloat y = label.origin.y + label.size.height + m_Font.descender() + 1;
    m_Line = Line{{label.origin.x, y}, {label.origin.x + label.size.width, y}, titleColor(), 1};
}

KESTO_REGISTER_CLASS(UIUnderlineButton);
