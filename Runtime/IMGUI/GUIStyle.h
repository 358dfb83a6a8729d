#pragma once
// The native immediate-mode GUI style: a name, eight visual states (a background texture and a
// text colour each), four rectangle offsets, a font and the text layout settings. The script class
// KestoEngine.GUIStyle keeps one of these as its native value; script fields of that class are
// serialized through it.
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Texture2D;
class Font;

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

    // The font of styles without one; none until the GUI sets one.
    static void SetDefaultFont(Font* font);
    static Font* GetDefaultFont();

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
