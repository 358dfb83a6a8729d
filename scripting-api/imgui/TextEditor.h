#pragma once
// KestoEngine.TextEditor: the editing state of one text field (text, cursor and selection, focus,
// scroll offset, copy and paste through the engine's copy buffer), kept as the state object of
// the field's control id. The canvas UI's input field also uses a free-standing one for the copy
// buffer.
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GUIContent;
class GUIStyle;
class TouchScreenKeyboard;

enum class DblClickSnapping : uint8_t
{
    WORDS = 0,
    PARAGRAPHS = 1,
};

class TextEditor : public brask::Object
{
    BRASK_CLASS(TextEditor, brask::Object)
public:
    brask::Ref<TouchScreenKeyboard> keyboardOnScreen;
    int32_t pos;
    int32_t selectPos;
    int32_t controlID;
    brask::Ref<GUIContent> content;
    brask::Ref<GUIStyle> style;
    Rect position;
    bool multiline;
    bool hasHorizontalCursorPos;
    bool isPasswordField;
    bool m_HasFocus;
    Vector2 scrollOffset;
    bool m_TextHeightPotentiallyChanged;
    Vector2 graphicalCursorPos;
    Vector2 graphicalSelectCursorPos;
    bool m_MouseDragSelectsWholeWords;
    int32_t m_DblClickInitPos;
    DblClickSnapping m_DblClickSnap;
    bool m_bJustSelected;
    int32_t m_iAltCursorPos;
    brask::Ref<brask::String> oldText;
    int32_t oldPos;
    int32_t oldSelectPos;

    static TextEditor* New();
    void Ctor();
    void ClearCursorPos();
    void OnFocus();
    void OnLostFocus();
    void SelectAll();
    bool DeleteSelection();
    void ReplaceSelection(brask::String* replace);
    void UpdateScrollOffset();
    void UpdateScrollOffsetIfNeeded();
    void SaveBackup();
    void Copy();
    bool Paste();
    void ClampPos();

private:
    brask::String* Text();
    void SetText(brask::String* text);
};
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::DblClickSnapping)
