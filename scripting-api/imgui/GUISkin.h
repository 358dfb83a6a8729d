/*
 * Holds a GUI skin's styles in fields and answers look-ups by name from a dictionary derived from
 * them. Setters for styles and the font store the value and call Apply, which rebuilds that
 * dictionary; OnEnable does the same after loading. FindStyle and GetStyle read it, building it
 * first if it is missing. The current skin, the error style and the change listener are static and
 * thus shared by all skins.
 */
#pragma once
// KestoEngine.GUISkin and GUISettings: a scriptable asset with the twenty built-in styles, any
// number of custom styles and a font, and a case-insensitive name-to-style cache built whole on
// every change. The skin set as the GUI's skin becomes the current one (MakeCurrent).
#include "scripting-api/gameobjects/ScriptableObject.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Font;
class GUIStyle;

class GUISettings : public brask::Object
{
    BRASK_CLASS(GUISettings, brask::Object)
public:
    bool m_DoubleClickSelectsWord;
    bool m_TripleClickSelectsLine;
    Color m_CursorColor;
    float m_CursorFlashSpeed;
    Color m_SelectionColor;

    static GUISettings* New();
    void Ctor();
};

class GUISkin : public ScriptableObject
{
    BRASK_CLASS(GUISkin, ScriptableObject)
public:
    using StyleCache = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<GUIStyle>>;
    // Listeners take no arguments, so Invoke passes a null argument list. MakeCurrent raises it
    // after switching skins.
    class SkinChangedDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(SkinChangedDelegate, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
    };

    brask::Ref<Font> m_Font;
    // A style field may be null until the first cache build, which puts a new style in each empty
    // one.
    brask::Ref<GUIStyle> m_box, m_button, m_toggle, m_label, m_textField, m_textArea, m_window;
    brask::Ref<GUIStyle> m_horizontalSlider, m_horizontalSliderThumb, m_verticalSlider, m_verticalSliderThumb;
    brask::Ref<GUIStyle> m_horizontalScrollbar, m_horizontalScrollbarThumb, m_horizontalScrollbarLeftButton,
        m_horizontalScrollbarRightButton;
    brask::Ref<GUIStyle> m_verticalScrollbar, m_verticalScrollbarThumb, m_verticalScrollbarUpButton,
        m_verticalScrollbarDownButton;
    brask::Ref<GUIStyle> m_ScrollView;
    // Elements may be null and names may repeat; the build skips the former and keeps the last of
    // the latter.
    brask::Ref<brask::Array<brask::Ref<GUIStyle>>> m_CustomStyles;
    brask::Ref<GUISettings> m_Settings;
    brask::Ref<StyleCache> styles; // keys folded to lower case: look-ups ignore case

    static brask::StaticRef<GUIStyle> ms_Error;
    static brask::StaticRef<SkinChangedDelegate> m_SkinChanged;
    static brask::StaticRef<GUISkin> current;

    void Ctor();
    void OnEnable();
    void Apply();
    Font* get_font() { return m_Font; }
    void set_font(Font* value);

// The setter rebuilds the whole cache, with two effects on the value. Null does not stay null:
// after set_box(nullptr), get_box returns a newly made style. A style passed in is renamed to its
// slot, so one given to set_button is then called "button".
#define KESTO_SKIN_STYLE(name, field) \
    GUIStyle* get_##name() \
    { \
        return field; \
    } \
    void set_##name(GUIStyle* value) \
    { \
        field = value; \
        Apply(); \
    }
    KESTO_SKIN_STYLE(box, m_box)
    KESTO_SKIN_STYLE(button, m_button)
    KESTO_SKIN_STYLE(toggle, m_toggle)
    KESTO_SKIN_STYLE(label, m_label)
    KESTO_SKIN_STYLE(textField, m_textField)
    KESTO_SKIN_STYLE(textArea, m_textArea)
    KESTO_SKIN_STYLE(window, m_window)
    KESTO_SKIN_STYLE(horizontalSlider, m_horizontalSlider)
    KESTO_SKIN_STYLE(horizontalSliderThumb, m_horizontalSliderThumb)
    KESTO_SKIN_STYLE(verticalSlider, m_verticalSlider)
    KESTO_SKIN_STYLE(verticalSliderThumb, m_verticalSliderThumb)
    KESTO_SKIN_STYLE(horizontalScrollbar, m_horizontalScrollbar)
    KESTO_SKIN_STYLE(horizontalScrollbarThumb, m_horizontalScrollbarThumb)
    KESTO_SKIN_STYLE(horizontalScrollbarLeftButton, m_horizontalScrollbarLeftButton)
    KESTO_SKIN_STYLE(horizontalScrollbarRightButton, m_horizontalScrollbarRightButton)
    KESTO_SKIN_STYLE(verticalScrollbar, m_verticalScrollbar)
    KESTO_SKIN_STYLE(verticalScrollbarThumb, m_verticalScrollbarThumb)
    KESTO_SKIN_STYLE(verticalScrollbarUpButton, m_verticalScrollbarUpButton)
    KESTO_SKIN_STYLE(verticalScrollbarDownButton, m_verticalScrollbarDownButton)
    KESTO_SKIN_STYLE(scrollView, m_ScrollView)
#undef KESTO_SKIN_STYLE
    brask::Array<brask::Ref<GUIStyle>>* get_customStyles()
    {
        // This is the skin's own array, not a copy. Writing an element changes what the next build
        // sees, but look-ups by name miss it until Apply or another setter runs.
        return m_CustomStyles;
    }
    void set_customStyles(brask::Array<brask::Ref<GUIStyle>>* value);
    GUISettings* get_settings()
    {
        return m_Settings;
    }
    static GUIStyle* get_error();

    // Gives null for an unknown name, where GetStyle logs a warning and gives the error style.
    GUIStyle* FindStyle(brask::String* styleName);
    GUIStyle* GetStyle(brask::String* styleName);
    void MakeCurrent();
    // The cached styles in cache order (the dictionary's values).
    brask::Array<brask::Ref<GUIStyle>>* GetStyles();

private:
    void BuildStyleCache();
};

// Tests: no current skin, no error style, no skin-changed listener.
void ResetGUISkinStaticsForTests();
} // namespace KestoEngine
