#pragma once
// KestoEngine.GUIContent: what a control shows (text, image, tooltip), with the shared temporary
// contents that GUI calls fill instead of making a content per call.
#include "stand-ins/brask/Brask.h"

struct GUIContent;

namespace KestoEngine
{
class Texture;

class GUIContent : public brask::Object
{
    BRASK_CLASS(GUIContent, brask::Object)
public:
    brask::Ref<brask::String> m_Text;
    brask::Ref<Texture> m_Image;
    brask::Ref<brask::String> m_Tooltip;

    static brask::StaticRef<GUIContent> none;

    static GUIContent* New();
    static GUIContent* New(brask::String* text);
    // A copy of `src`; null raises the null-reference exception.
    static GUIContent* New(GUIContent* src);
    void Ctor();
    void CtorText(brask::String* text);
    void CtorCopy(GUIContent* src);

    brask::String* get_text() { return m_Text; }
    void set_text(brask::String* value) { m_Text = value; }
    Texture* get_image() { return m_Image; }
    void set_image(Texture* value) { m_Image = value; }
    brask::String* get_tooltip() { return m_Tooltip; }
    void set_tooltip(brask::String* value) { m_Tooltip = value; }

    // The shared temporaries: valid until the next Temp of the same kind or the pass's end.
    static GUIContent* Temp(brask::String* t);
    static GUIContent* Temp(Texture* i);
    static void ClearStaticCache();
    static GUIContent* get_none();
};

// Fills the one reused native content from a script content (null: empty) and returns it; valid
// until the next call.
::GUIContent& MonoGUIContentToTempNative(GUIContent* content);
} // namespace KestoEngine
