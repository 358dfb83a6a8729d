#pragma once
// A script component the layout tests place on rectangles: a layout element reporting the sizes,
// priority and ignore flag a test sets, and counting its calculation calls.
#include "scripting-api/behaviours/Behaviours.h"

namespace uilayout
{
class FixedSizes : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FixedSizes, KestoEngine::ZedaDurerurod)
public:
    float m_Sizes[6]; // min, preferred, flexible width, then the same heights
    int32_t m_Priority;
    bool m_Ignore;
    int32_t m_Calculations;

    void Ctor();
    void CalculateLayoutInputHorizontal() { ++m_Calculations; }
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return m_Sizes[0]; }
    float get_preferredWidth() { return m_Sizes[1]; }
    float get_flexibleWidth() { return m_Sizes[2]; }
    float get_minHeight() { return m_Sizes[3]; }
    float get_preferredHeight() { return m_Sizes[4]; }
    float get_flexibleHeight() { return m_Sizes[5]; }
    int32_t get_layoutPriority() { return m_Priority; }
    bool get_ignoreLayout() { return m_Ignore; }
    // Sets the three width values (negative: no value); heights stay without value.
    void Widths(float min, float preferred, float flexible)
    {
        m_Sizes[0] = min;
        m_Sizes[1] = preferred;
        m_Sizes[2] = flexible;
    }
    void Heights(float min, float preferred, float flexible)
    {
        m_Sizes[3] = min;
        m_Sizes[4] = preferred;
        m_Sizes[5] = flexible;
    }
};

void RegisterLayoutProbes();
} // namespace uilayout
