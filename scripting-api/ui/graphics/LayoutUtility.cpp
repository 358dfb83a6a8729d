#include "scripting-api/ui/graphics/LayoutUtility.h"

#include <climits>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
float Larger(float a, float b)
{
    return a > b ? a : b;
}
} // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::CallMinWidth, 0.0f);
}

float LayoutUtility::GetPreferredWidth(RectTransform* rect)
{
    return Larger(GetLayoutProperty(rect, &ILayoutElement::CallMinWidth, 0.0f),
                  GetLayoutProperty(rect, &ILayoutElement::CallPreferredWidth, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::CallFlexibleWidth, 0.0f);
}

float LayoutUtility::GetMinHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::CallMinHeight, 0.0f);
}

float LayoutUtility::GetPreferredHeight(RectTransform* rect)
{
    return Larger(GetLayoutProperty(rect, &ILayoutElement::CallMinHeight, 0.0f),
                  GetLayoutProperty(rect, &ILayoutElement::CallPreferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::CallFlexibleHeight, 0.0f);
}

float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue)
{
    brask::Object* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue,
                                       brask::Object*& source)
{
    source = nullptr;
    if (!KestoEngine::Object::op_Implicit(rect))
        return 0.0f;
    float result = defaultValue;
    int32_t bestPriority = INT32_MIN;
    ComponentListPool::List* components = ComponentListPool::Get();
    rect->GetComponents(TypeOf<Component>(), components);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* c = components->get_Item(i);
        if (!Implements(c, ILayoutElement::StaticClass()) || !TakesPartInLayout(c))
            continue;
        int32_t priority = ILayoutElement::CallLayoutPriority(c);
        if (priority < bestPriority)
            continue;
        float value = property(c);
        if (value < 0.0f)
            continue;
        if (priority > bestPriority)
        {
            result = value;
            bestPriority = priority;
            source = c;
        }
        else if (value > result)
        {
            result = value;
            source = c;
        }
    }
    ComponentListPool::Release(components);
    return result;
}

void LayoutUtility::Register(brask::ClassBuilder<LayoutUtility>& c)
{
    using Self = LayoutUtility;
    c.Name("KestoEngine.UI", "LayoutUtility", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("GetMinSize", &Self::GetMinSize)
        .Method("GetPreferredSize", &Self::GetPreferredSize)
        .Method("GetFlexibleSize", &Self::GetFlexibleSize)
        .Method("GetMinWidth", &Self::GetMinWidth)
        .Method("GetPreferredWidth", &Self::GetPreferredWidth)
        .Method("GetFlexibleWidth", &Self::GetFlexibleWidth)
        .Method("GetMinHeight", &Self::GetMinHeight)
        .Method("GetPreferredHeight", &Self::GetPreferredHeight)
        .Method("GetFlexibleHeight", &Self::GetFlexibleHeight);
}
} // namespace KestoEngine::UI
