#include "scripting-api/ui/controls/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::CanvasScaler::ScaleMode)
{
    c.Name("KestoEngine.UI", "CanvasScaler/ScaleMode", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::CanvasScaler::ScreenMatchMode)
{
    c.Name("KestoEngine.UI", "CanvasScaler/ScreenMatchMode", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::CanvasScaler::Unit)
{
    c.Name("KestoEngine.UI", "CanvasScaler/Unit", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
void CanvasScaler::Ctor()
{
    m_UiScaleMode = ScaleMode::ConstantPixelSize;
    m_ReferencePixelsPerUnit = 100;
    m_ScaleFactor = 1;
    m_ReferenceResolution = Vector2(800, 600);
    m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    m_MatchWidthOrHeight = 0;
    m_PhysicalUnit = Unit::Points;
    m_FallbackScreenDPI = 96;
    m_DefaultSpriteDPI = 96;
    m_DynamicPixelsPerUnit = 1;
    m_PrevScaleFactor = 1;
    m_PrevReferencePixelsPerUnit = 100;
}

void CanvasScaler::OnEnable()
{
    UIBehaviour::OnEnable();
    m_Canvas = GetComponent<Canvas>();
    Handle();
}

void CanvasScaler::OnDisable()
{
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Handle()
{
    Canvas* canvas = m_Canvas.Get();
    if (!KestoEngine::Object::op_Implicit(canvas) || !canvas->get_isRootCanvas())
        return;
    if (canvas->get_renderMode() == RenderMode::WorldSpace)
    {
        HandleWorldCanvas();
        return;
    }
    switch (m_UiScaleMode)
    {
        case ScaleMode::ConstantPixelSize: HandleConstantPixelSize(); break;
        case ScaleMode::ScaleWithScreenSize: HandleScaleWithScreenSize(); break;
        case ScaleMode::ConstantPhysicalSize: HandleConstantPhysicalSize(); break;
    }
}

void CanvasScaler::HandleWorldCanvas()
{
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize()
{
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

float CanvasScaler::ScreenSizeScale(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match)
{
    float rx = screen.x / reference.x;
    float ry = screen.y / reference.y;
    switch (mode)
    {
        case ScreenMatchMode::MatchWidthOrHeight:
        {
            // Averaged in the logarithm, so halfway between doubling and halving is no change.
            float logWidth = std::log(rx) / std::log(kLogBase);
            float logHeight = std::log(ry) / std::log(kLogBase);
            return std::pow(kLogBase, Mathf::Lerp(logWidth, logHeight, match));
        }
        case ScreenMatchMode::Expand: return std::min(rx, ry);
        case ScreenMatchMode::Shrink: return std::max(rx, ry);
    }
    return 0;
}

void CanvasScaler::HandleScaleWithScreenSize()
{
    Vector2 screen(static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height()));
    SetScaleFactor(ScreenSizeScale(screen, m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight));
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

float CanvasScaler::UnitsPerInch(Unit unit)
{
    switch (unit)
    {
        case Unit::Centimeters: return 2.54f;
        case Unit::Millimeters: return 25.4f;
        case Unit::Inches: return 1;
        case Unit::Points: return 72;
        case Unit::Picas: return 6;
    }
    return 1;
}

void CanvasScaler::HandleConstantPhysicalSize()
{
    float dpi = EffectiveDpi(Screen::get_dpi());
    float perInch = UnitsPerInch(m_PhysicalUnit);
    SetScaleFactor(dpi / perInch);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit * perInch / m_DefaultSpriteDPI);
}

void CanvasScaler::SetScaleFactor(float scaleFactor)
{
    if (scaleFactor == m_PrevScaleFactor)
        return;
    if (KestoEngine::Object::op_Implicit(m_Canvas.Get()))
        m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit)
{
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit)
        return;
    if (KestoEngine::Object::op_Implicit(m_Canvas.Get()))
        m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::Register(brask::ClassBuilder<CanvasScaler>& c)
{
    using Self = CanvasScaler;
    c.Name("KestoEngine.UI", "CanvasScaler", kPackageImage)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Field("m_UiScaleMode", &Self::m_UiScaleMode, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ReferencePixelsPerUnit", &Self::m_ReferencePixelsPerUnit, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ScaleFactor", &Self::m_ScaleFactor, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ReferenceResolution", &Self::m_ReferenceResolution, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ScreenMatchMode", &Self::m_ScreenMatchMode, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MatchWidthOrHeight", &Self::m_MatchWidthOrHeight, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PhysicalUnit", &Self::m_PhysicalUnit, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FallbackScreenDPI", &Self::m_FallbackScreenDPI, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DefaultSpriteDPI", &Self::m_DefaultSpriteDPI, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DynamicPixelsPerUnit", &Self::m_DynamicPixelsPerUnit, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Canvas", &Self::m_Canvas, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_PrevScaleFactor", &Self::m_PrevScaleFactor, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_PrevReferencePixelsPerUnit", &Self::m_PrevReferencePixelsPerUnit,
               BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Update", &Self::Update)
        .Method("Handle", &Self::Handle)
        .Method("HandleWorldCanvas", &Self::HandleWorldCanvas)
        .Method("HandleConstantPixelSize", &Self::HandleConstantPixelSize)
        .Method("HandleScaleWithScreenSize", &Self::HandleScaleWithScreenSize)
        .Method("HandleConstantPhysicalSize", &Self::HandleConstantPhysicalSize)
        .Method("get_uiScaleMode", &Self::get_uiScaleMode)
        .Method("set_uiScaleMode", &Self::set_uiScaleMode)
        .Method("get_referencePixelsPerUnit", &Self::get_referencePixelsPerUnit)
        .Method("set_referencePixelsPerUnit", &Self::set_referencePixelsPerUnit)
        .Method("get_scaleFactor", &Self::get_scaleFactor)
        .Method("set_scaleFactor", &Self::set_scaleFactor)
        .Method("get_referenceResolution", &Self::get_referenceResolution)
        .Method("set_referenceResolution", &Self::set_referenceResolution)
        .Method("get_screenMatchMode", &Self::get_screenMatchMode)
        .Method("set_screenMatchMode", &Self::set_screenMatchMode)
        .Method("get_matchWidthOrHeight", &Self::get_matchWidthOrHeight)
        .Method("set_matchWidthOrHeight", &Self::set_matchWidthOrHeight)
        .Method("get_physicalUnit", &Self::get_physicalUnit)
        .Method("set_physicalUnit", &Self::set_physicalUnit)
        .Method("get_fallbackScreenDPI", &Self::get_fallbackScreenDPI)
        .Method("set_fallbackScreenDPI", &Self::set_fallbackScreenDPI)
        .Method("get_defaultSpriteDPI", &Self::get_defaultSpriteDPI)
        .Method("set_defaultSpriteDPI", &Self::set_defaultSpriteDPI)
        .Method("get_dynamicPixelsPerUnit", &Self::get_dynamicPixelsPerUnit)
        .Method("set_dynamicPixelsPerUnit", &Self::set_dynamicPixelsPerUnit);
    AddClassAttribute(c, RequireComponent::New(TypeOf<Canvas>()));
    AddClassAttribute(c, MenuEntry("Layout/Canvas Scaler", 101));
}
} // namespace KestoEngine::UI
