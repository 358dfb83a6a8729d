/*
 * Describes the probe components of the graphics tests to the Brask runtime, one Register function
 * per class, and offers one call that touches all three classes.
 */
#include "tests/scripting-api/ui/graphics/GraphicProbes.h"

#include "scripting-api/rendering/Camera.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"

namespace uigraphics
{
namespace UI = KestoEngine::UI;

void CountingGraphic::Register(brask::ClassBuilder<CountingGraphic>& c)
{
    c.Name("UIGraphicsTests", "CountingGraphic")
        .Field("m_Geometry", &CountingGraphic::m_Geometry)
        .Field("m_Materials", &CountingGraphic::m_Materials)
        .Constructor(&CountingGraphic::Ctor)
        .Method("UpdateGeometry", &CountingGraphic::UpdateGeometry)
        .Method("UpdateMaterial", &CountingGraphic::UpdateMaterial);
}

void SwitchMask::Register(brask::ClassBuilder<SwitchMask>& c)
{
    // The C++ class derives from no mask type, so Implements is what makes the component an IMask.
    c.Name("UIGraphicsTests", "SwitchMask")
        .Implements(UI::IMask::StaticClass())
        .Field("m_On", &SwitchMask::m_On)
        .Method("MaskEnabled", &SwitchMask::MaskEnabled);
}

void FixedFilter::Register(brask::ClassBuilder<FixedFilter>& c)
{
    // As with the mask, the filter interface comes from this entry and not from a C++ base class.
    c.Name("UIGraphicsTests", "FixedFilter")
        .Implements(UI::ICanvasRaycastFilter::StaticClass())
        .Field("m_Accept", &FixedFilter::m_Accept)
        .Field("m_Asked", &FixedFilter::m_Asked)
        .Method("IsRaycastLocationValid", &FixedFilter::IsRaycastLocationValid);
}

void RegisterGraphicProbes()
{
    // Called for the effect of setting the class up; the returned class objects are not used.
    CountingGraphic::StaticClass();
    SwitchMask::StaticClass();
    FixedFilter::StaticClass();
}
} // namespace uigraphics
