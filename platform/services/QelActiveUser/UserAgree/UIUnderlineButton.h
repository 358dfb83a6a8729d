#pragma once
// A plain button whose title is underlined: drawing records the line under the title label.
#include <memory>

#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/ViewModel.h"

class UIUnderlineButton : public UIButton
{
    KESTO_OBJC_CLASS(UIUnderlineButton, UIButton)
public:
    struct Line
    {
        CGPoint from, to;
        UIColor color{};
        CGFloat width = 1; // the default line width
    };
    static std::shared_ptr<UIUnderlineButton> underlinedButton();
    // The title's font (the title label's).
    void setTitleFont(const UIFont& font) { m_Font = font; }
    // Where the title label sits: its measured size centred in the bounds.
    CGRect titleLabelFrame() const;
    // Draws the line: from the title label's left edge to its right edge, at its bottom plus the
    // font's descender plus 1, in the title colour.
    void drawRect(const CGRect& rect);
    const Line& drawnLine() const { return m_Line; }

private:
    UIFont m_Font = UIFont::systemFontOfSize(15);
    Line m_Line;
};
