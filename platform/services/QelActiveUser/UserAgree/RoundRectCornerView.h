#pragma once
// A view that strokes a rounded rectangle of its bounds. Drawing goes into a recording context:
// the path's elements, the colours and the line width are what a test reads.
#include <string>
#include <vector>

#include "stand-ins/uikit/ViewModel.h"

// A drawing context that keeps what was drawn into it.
struct RecordedContext
{
    struct Element
    {
        enum Kind
        {
            MoveTo,
            ArcTo, // from the current point toward `a`, then `b`, with `radius`
            Close,
            Fill,
            Stroke,
        } kind;
        CGPoint a, b;
        CGFloat radius = 0;
    };
    UIColor strokeColor{0, 0, 0, 1};
    UIColor fillColor{0, 0, 0, 0};
    CGFloat lineWidth = 1;
    std::vector<Element> elements;
};

class RoundRectCornerView : public UIView
{
    KESTO_OBJC_CLASS(RoundRectCornerView, UIView)
public:
    CGFloat radius = 1;
    CGFloat lineWidth = 1;
    UIColor lineColor{0, 0, 0, 1};

    void drawRect(const CGRect& rect, RecordedContext& context);
    // A closed path from the middle of the left edge through the four corners with arcs of the
    // radius, filled with the context's fill colour and stroked.
    void drawRoundedRect(const CGRect& rect, CGFloat radius, RecordedContext& context);
};
