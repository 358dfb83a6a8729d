#pragma once
// A text shown as geometry in the scene (class 102). The component lays its text out through the
// text-mesh cache, keeps its own copy of the geometry moved and scaled so the text sits on the
// game object's origin by its anchor (y up, one font pixel = character size × pixel scale), and
// hands that mesh to the MeshRenderer of its game object, which draws it with its materials.
// It rebuilds when it wakes up and whenever a dynamic font's texture is rebuilt.
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Color.h"

class Font;
class Mesh;

class TextMesh : public Component
{
    REGISTER_DERIVED_CLASS(TextMesh, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    TextMesh(MemLabelId label, ObjectCreationMode mode);
    ~TextMesh() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // The component's mesh, made on first call (hidden, never saved).
    Mesh* GetMesh();
    // m_Font when it resolves, else the built-in "Arial.ttf".
    Font* GetFont() const;
    // Gives the mesh to the game object's MeshRenderer (that exact class) while the object is active.
    void SetupMeshRenderer();
    // Lays the text out again and rebuilds the mesh.
    void ApplyToMesh();
    // Rebuilds every text mesh in memory (after a font texture rebuild, whose old glyph
    // coordinates are no longer valid).
    static void ApplyToAllMeshes();

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    void SetFont(PPtr<Font> font) { m_Font = font; }
    void SetOffsetZ(float v) { m_OffsetZ = v; }
    void SetCharacterSize(float v) { m_CharacterSize = v; }
    void SetLineSpacing(float v) { m_LineSpacing = v; }
    void SetAnchor(int v) { m_Anchor = static_cast<int16_t>(v); }
    void SetAlignment(int v) { m_Alignment = static_cast<int16_t>(v); }
    void SetTabSize(float v) { m_TabSize = v; }
    void SetFontSize(int v) { m_FontSize = v; }
    void SetFontStyle(int v) { m_FontStyle = v; }
    void SetRichText(bool v) { m_RichText = v; }
    void SetColor(ColorRGBA32 v) { m_Color = v; }

private:
    std::string m_Text;
    float m_OffsetZ = 0.0F;
    float m_CharacterSize = 1.0F;
    float m_LineSpacing = 1.0F;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    float m_TabSize = 4.0F;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    // Held by id: at shut-down the engine may delete the mesh before this component.
    int m_MeshID = 0;
};

void RegisterClass_TextMesh();
