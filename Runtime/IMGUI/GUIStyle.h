#pragma once
// The native immediate-mode GUI style: a name, eight visual states (a background texture and a
// text colour each), four rectangle offsets, a font and the text layout settings. The script class
// KestoEngine.GUIStyle keeps one of these as its native value; script fields of that class are
// serialized through it.
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Texture2D;
class Font;
class GUIState;
class TextMeshGenerator2;
struct GUIContent;
struct GUIStyleState;

// Meta flag of structure nodes written as one compact mapping (the content offset).
enum
{
    kGUIStyleFlowMappingFlag = 0x200000
};

struct GUIStyleState
{
    PPtr<Texture2D> background;
    ColorRGBAf textColor{0.0F, 0.0F, 0.0F, 1.0F};

    bool operator==(const GUIStyleState& o) const
    {
        return background.GetInstanceID() == o.background.GetInstanceID() && textColor == o.textColor;
    }

    static const char* GetTypeString() { return "GUIStyleState"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(background, "m_Background");
        transfer.Transfer(textColor, "m_TextColor");
    }
};

enum GUIStyleStateIndex
{
    kGUIStyleNormal = 0,
    kGUIStyleHover,
    kGUIStyleActive,
    kGUIStyleFocused,
    kGUIStyleOnNormal,
    kGUIStyleOnHover,
    kGUIStyleOnActive,
    kGUIStyleOnFocused,
    kGUIStyleStateCount
};

class GUIStyle
{
public:
    // The default style: no name, no textures, black opaque text, zero offsets, no font, the font's
    // own size and style, upper-left alignment, rich text on, stretching in width.
    GUIStyle();
    GUIStyle(const GUIStyle&) = default;
    GUIStyle& operator=(const GUIStyle&) = default;

    bool operator==(const GUIStyle& o) const;
    bool operator!=(const GUIStyle& o) const { return !(*this == o); }

    // The font of styles without one; null sets the built-in "Arial.ttf".
    static void SetDefaultFont(Font* font);
    static Font* GetDefaultFont();
    // The built-in "Arial.ttf", looked up once; reported and null when missing.
    static Font* GetBuiltinFont();
    // m_Font when live, else the default font when live, else the built-in font.
    Font* GetCurrentFont() const;

    // -- Drawing ------------------------------------------------------------------------------
    // The usual call of a control: the situation from the state and the control id.
    void Draw(GUIState& state, const Rectf& rect, const GUIContent& content, int controlID, bool on) const;
    void Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // Only states with a live background can be chosen.
    const GUIStyleState& GetGUIStyleState(GUIState& state, bool isHover, bool isActive, bool on,
                                          bool hasKeyboardFocus) const;
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const;
    void DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                     const GUIStyleState& styleState) const;

    // -- Measuring ----------------------------------------------------------------------------
    Vector2f CalcSize(GUIState& state, const GUIContent& content) const;
    float CalcHeight(GUIState& state, const GUIContent& content, float width) const;
    void CalcMinMaxWidth(GUIState& state, const GUIContent& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(GUIState& state, const Rectf& rect, const GUIContent& content,
                                    int cursorIndex) const;
    // The laid-out text of the content in the padded rectangle; null with ImageOnly wrapping.
    TextMeshGenerator2* GetGenerator(GUIState& state, const Rectf& rect, const GUIContent& content) const;
    TextMeshGenerator2* GetGenerator(const Rectf& rect, const GUIContent& content, const ColorRGBAf& color) const;
    // Narrows the clip texture to `rect` in the current local coordinates.
    static void SetGUIClipRect(const Rectf& rect);

    std::string m_Name;
    GUIStyleState m_States[kGUIStyleStateCount];
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    PPtr<Font> m_Font;
    SInt32 m_FontSize = 0;
    SInt32 m_FontStyle = 0;
    SInt32 m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    SInt32 m_TextClipping = 0;
    SInt32 m_ImagePosition = 0;
    Vector2f m_ContentOffset{0.0F, 0.0F};
    float m_FixedWidth = 0.0F;
    float m_FixedHeight = 0.0F;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    static const char* GetTypeString() { return "GUIStyle"; }
    static constexpr bool MightContainPPtr() { return true; }
    // Instantiated in GUIStyle.cpp for the four transfer functions.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Where an image and a text go inside a content rectangle, by image position and alignment.
void CalcContentRects(const Rectf& contentRect, Vector2f imageSize, Vector2f textSize, int imagePosition, int alignment,
                      Vector2f contentOffset, Rectf& imageRect, Rectf& textRect, Vector2f& totalSize);

namespace IMGUI
{
// Hint of the button's control id.
constexpr int kButtonHint = 2001146706;
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style, int id);
void GUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
} // namespace IMGUI
