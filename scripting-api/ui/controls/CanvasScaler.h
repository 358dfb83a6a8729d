#pragma once
// KestoEngine.UI.CanvasScaler: on a root canvas, sets the canvas's scale factor and reference
// pixels per unit every frame so that the interface keeps a constant pixel size, scales with the
// screen resolution, or keeps a constant physical size. Only changed results reach the canvas.
#include "scripting-api/math/Vector.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine
{
class Canvas;
}

namespace KestoEngine::UI
{
class CanvasScaler : public EventSystems::UIBehaviour
{
    BRASK_CLASS(CanvasScaler, EventSystems::UIBehaviour)
public:
    enum class ScaleMode : int32_t
    {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2,
    };
    enum class ScreenMatchMode : int32_t
    {
        MatchWidthOrHeight = 0,
        Expand = 1,
        Shrink = 2,
    };
    enum class Unit : int32_t
    {
        Centimeters = 0,
        Millimeters = 1,
        Inches = 2,
        Points = 3,
        Picas = 4,
    };
    static constexpr float kLogBase = 2;

    ScaleMode m_UiScaleMode;
    float m_ReferencePixelsPerUnit;
    float m_ScaleFactor;
    Vector2 m_ReferenceResolution;
    ScreenMatchMode m_ScreenMatchMode;
    float m_MatchWidthOrHeight;
    Unit m_PhysicalUnit;
    float m_FallbackScreenDPI;
    float m_DefaultSpriteDPI;
    float m_DynamicPixelsPerUnit;
    brask::Ref<Canvas> m_Canvas;
    float m_PrevScaleFactor;
    float m_PrevReferencePixelsPerUnit;

    void Ctor();

    ScaleMode get_uiScaleMode() const { return m_UiScaleMode; }
    void set_uiScaleMode(ScaleMode v) { m_UiScaleMode = v; }
    float get_referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void set_referencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }
    float get_scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(float v) { m_ScaleFactor = v; }
    Vector2 get_referenceResolution() const { return m_ReferenceResolution; }
    void set_referenceResolution(Vector2 v) { m_ReferenceResolution = v; }
    ScreenMatchMode get_screenMatchMode() const { return m_ScreenMatchMode; }
    void set_screenMatchMode(ScreenMatchMode v) { m_ScreenMatchMode = v; }
    float get_matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float v) { m_MatchWidthOrHeight = v; }
    Unit get_physicalUnit() const { return m_PhysicalUnit; }
    void set_physicalUnit(Unit v) { m_PhysicalUnit = v; }
    float get_fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void set_fallbackScreenDPI(float v) { m_FallbackScreenDPI = v; }
    float get_defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void set_defaultSpriteDPI(float v) { m_DefaultSpriteDPI = v; }
    float get_dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void set_dynamicPixelsPerUnit(float v) { m_DynamicPixelsPerUnit = v; }

    void OnEnable() override;
    void OnDisable() override;
    virtual void Update() { Handle(); }
    virtual void Handle();
    virtual void HandleWorldCanvas();
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();

    // The scale factor for a screen of the size under the reference resolution and match rule.
    static float ScreenSizeScale(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
    // The physical unit's count per inch (1 for values outside the enumeration).
    static float UnitsPerInch(Unit unit);
    // The screen density the physical mode works with: `screenDpi`, or the fallback when it is 0.
    float EffectiveDpi(float screenDpi) const { return screenDpi == 0 ? m_FallbackScreenDPI : screenDpi; }

protected:
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::CanvasScaler::ScaleMode)
BRASK_ENUM(KestoEngine::UI::CanvasScaler::ScreenMatchMode)
BRASK_ENUM(KestoEngine::UI::CanvasScaler::Unit)
