#pragma once
// KestoEngine.UI.LayoutUtility: the size queries over a rectangle's layout elements. Among the
// enabled elements the highest layoutPriority giving a value wins outright; among equal
// priorities the largest value wins; negative values mean "no value"; with no value at all the
// default is returned. Axis 0 is horizontal, any other value vertical.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class RectTransform;
}

namespace KestoEngine::UI
{
class ILayoutElement;

class LayoutUtility : public brask::Object
{
    BRASK_CLASS(LayoutUtility, brask::Object)
public:
    using Property = float (*)(brask::Object* element);

    static float GetMinSize(RectTransform* rect, int32_t axis);
    static float GetPreferredSize(RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(RectTransform* rect, int32_t axis);
    static float GetMinWidth(RectTransform* rect);
    static float GetPreferredWidth(RectTransform* rect);
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);
    static float GetFlexibleHeight(RectTransform* rect);

    // A null rectangle gives 0 whatever the default; `source` receives the element that supplied
    // the value, or null.
    static float GetLayoutProperty(RectTransform* rect, Property property, float defaultValue);
    static float GetLayoutProperty(RectTransform* rect, Property property, float defaultValue, brask::Object*& source);
};
} // namespace KestoEngine::UI
