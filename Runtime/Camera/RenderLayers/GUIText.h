#pragma once
// A text drawn on the screen by the GUI layer (class 132), placed at its transform's viewport
// position by its anchor; in whole screen pixels unless pixel correction is off, when it is scaled
// with the transform.
#include <cstdint>
#include <string>

#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Math/Color.h"

class Font;
class Material;
class TextMeshGenerator2;

class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement)
    DECLARE_OBJECT_SERIALIZE()

public:
    GUIText(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~GUIText() override = default;

    void Reset() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The font and material drawn with; (none, none) when the built-in font is needed and missing.
    std::pair<Font*, Material*> GetFontAndMaterial();

    void SetText(const std::string& text) { m_Text = text; }
    const std::string& GetText() const { return m_Text; }
    int GetAnchor() const { return m_Anchor; }
    int GetAlignment() const { return m_Alignment; }
    void SetAnchor(int v) { m_Anchor = static_cast<int16_t>(v); }
    void SetAlignment(int v) { m_Alignment = static_cast<int16_t>(v); }
    void SetPixelOffset(const Vector2f& v) { m_PixelOffset = v; }
    void SetFont(PPtr<Font> font) { m_Font = font; }
    void SetMaterial(PPtr<Material> material) { m_Material = material; }
    void SetFontSize(int v) { m_FontSize = v; }
    void SetColor(ColorRGBA32 v) { m_Color = v; }
    void SetPixelCorrect(bool v) { m_PixelCorrect = v; }

private:
    // The text's layout entry, with its width and height and the text offset (alignment applied).
    TextMeshGenerator2& Layout(Font* font, float& w, float& h, Vector2f& offset) const;

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset = Vector2f(0.0F, 0.0F);
    float m_LineSpacing = 1.0F;
    float m_TabSize = 4.0F;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_PixelCorrect = true;
    bool m_RichText = true;
};

void RegisterClass_GUIText();
