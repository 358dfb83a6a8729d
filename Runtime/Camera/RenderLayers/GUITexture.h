#pragma once
// An image drawn on the screen by the GUI layer (class 131): a nine-slice box centred on its
// transform's viewport position, its size the transform's scale times the camera plus a pixel
// inset, tinted by its colour through its own sheet of the GUI texture shader.
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Math/Color.h"

class Material;
class Texture;

class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement)
    DECLARE_OBJECT_SERIALIZE()

public:
    GUITexture(MemLabelId label, ObjectCreationMode mode);
    ~GUITexture() override;

    static void InitializeClass() {}
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override { return CalculateDrawBox(cameraRect); }

    // Makes the element's sheet again for its texture (the texture and its scale).
    void BuildSheet();
    Rectf CalculateDrawBox(const Rectf& cameraRect) const;
    // The box as a 16-vertex grid, y up, the whole texture.
    void DrawGUITexture(const Rectf& drawBox);

    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom)
    {
        m_LeftBorder = left;
        m_RightBorder = right;
        m_TopBorder = top;
        m_BottomBorder = bottom;
    }
    Material* GetSheet() const;

private:
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
    Rectf m_PixelInset;
    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;

    // Held by id: at shut-down the engine may delete the sheet before this element.
    int m_SheetID = 0;
    int m_SheetWidth = 0;
    int m_SheetHeight = 0;
    int m_SheetLimit = 0;
};

void RegisterClass_GUITexture();
