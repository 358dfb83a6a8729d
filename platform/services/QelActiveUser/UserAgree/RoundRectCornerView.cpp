#include "platform/services/QelActiveUser/UserAgree/RoundRectCornerView.h"

void RoundRectCornerView::drawRect(const CGRect&, RecordedContext& context)
{
    context.strokeColor = UIColorRGBA(lineColor[0], lineColor[1], lineColor[2], lineColor[3]);
    context.lineWidth = lineWidth;
    drawRoundedRect(bounds(), radius, context);
}

void RoundRectCornerView::drawRoundedRect(const CGRect& rect, CGFloat r, RecordedContext& context)
{
    using E = RecordedContext::Element;
    const CGFloat minX = rect.origin.x, minY = rect.origin.y;
    const CGFloat maxX = minX + rect.size.width, maxY = minY + rect.size.height;
    const CGFloat midX = minX + rect.size.width / 2, midY = minY + rect.size.height / 2;
    context.elements.push_back(E{E::MoveTo, {minX, midY}, {}, 0});
    context.elements.push_back(E{E::ArcTo, {minX, minY}, {midX, minY}, r});
    context.elements.push_back(E{E::ArcTo, {maxX, minY}, {maxX, midY}, r});
    context.elements.push_back(E{E::ArcTo, {maxX, maxY}, {midX, maxY}, r});
    context.elements.push_back(E{E::ArcTo, {minX, maxY}, {minX, midY}, r});
    context.elements.push_back(E{E::Close, {}, {}, 0});
    context.elements.push_back(E{E::Fill, {}, {}, 0});
    context.elements.push_back(E{E::Stroke, {}, {}, 0});
}

KESTO_REGISTER_CLASS(RoundRectCornerView);
