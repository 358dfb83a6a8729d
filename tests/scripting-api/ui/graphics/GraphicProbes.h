#pragma once
// Script components the graphics tests place on elements: a graphic counting its rebuild steps,
// a mask with a switch, and a raycast filter with a fixed answer.
#include "scripting-api/ui/graphics/MaskableGraphic.h"

namespace uigraphics
{
class CountingGraphic : public KestoEngine::UI::MaskableGraphic
{
    BRASK_CLASS(CountingGraphic, KestoEngine::UI::MaskableGraphic)
public:
    int32_t m_Geometry;
    int32_t m_Materials;
    void UpdateGeometry() override
    {
        ++m_Geometry;
        MaskableGraphic::UpdateGeometry();
    }
    void UpdateMaterial() override
    {
        ++m_Materials;
        MaskableGraphic::UpdateMaterial();
    }
};

class SwitchMask : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SwitchMask, KestoEngine::ZedaDurerurod)
public:
    bool m_On;
    bool MaskEnabled() { return m_On; }
};

class FixedFilter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FixedFilter, KestoEngine::ZedaDurerurod)
public:
    bool m_Accept;
    int32_t m_Asked;
    bool IsRaycastLocationValid(KestoEngine::Vector2, KestoEngine::Camera*)
    {
        ++m_Asked;
        return m_Accept;
    }
};

void RegisterGraphicProbes();
} // namespace uigraphics
