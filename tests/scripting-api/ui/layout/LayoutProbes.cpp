/*
 * Gives the layout tests a component whose answers they control, and describes it to the script
 * runtime under its own name with the two layout interfaces, so that layout code can query it like
 * any other element.
 */
#include "tests/scripting-api/ui/layout/LayoutProbes.h"

#include "scripting-api/ui/graphics/LayoutInterfaces.h"

namespace uilayout
{
void FixedSizes::Ctor()
{
    // A negative size means no value, so a probe that a test hasn't filled in adds nothing to a
    // size query, even at its priority of 1. Tests that set heights alone rely on this for the
    // widths.
    for (float& s : m_Sizes)
        s = -1.0f;
    m_Priority = 1;
    m_Ignore = false;
    m_Calculations = 0;
}

void FixedSizes::Register(brask::ClassBuilder<FixedSizes>& c)
{
    using Self = FixedSizes;
    c.Name("UILayoutTests", "FixedSizes")
        .Implements(KestoEngine::UI::ILayoutElement::StaticClass())
        .Implements(KestoEngine::UI::ILayoutIgnorer::StaticClass())
        .Field("m_Priority", &Self::m_Priority)
        .Field("m_Ignore", &Self::m_Ignore)
        .Field("m_Calculations", &Self::m_Calculations)
        .Constructor(&Self::Ctor)
        .Method("CalculateLayoutInputHorizontal", &Self::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &Self::CalculateLayoutInputVertical)
        .Method("get_minWidth", &Self::get_minWidth)
        .Method("get_preferredWidth", &Self::get_preferredWidth)
        .Method("get_flexibleWidth", &Self::get_flexibleWidth)
        .Method("get_minHeight", &Self::get_minHeight)
        .Method("get_preferredHeight", &Self::get_preferredHeight)
        .Method("get_flexibleHeight", &Self::get_flexibleHeight)
        .Method("get_layoutPriority", &Self::get_layoutPriority)
        .Method("get_ignoreLayout", &Self::get_ignoreLayout);
}

void RegisterLayoutProbes()
{
    FixedSizes::StaticClass();
}
} // namespace uilayout
