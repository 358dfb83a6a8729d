// KestoEngine.TextEditor and the GUI's text fields, which edit through the on-screen keyboard.
#include "scripting-api/imgui/TextEditor.h"

#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/input/Input.h"

BRASK_ENUM_REGISTER(KestoEngine::DblClickSnapping)
{
    c.Name("KestoEngine", "TextEditor+DblClickSnapping", brask::kEngineImage).EnumOf<uint8_t>();
}

namespace KestoEngine
{
namespace
{
brask::String* Sub(brask::String* s, int32_t from, int32_t to)
{
    return brask::String::NewUTF16(s->Chars() + from, to - from);
}
brask::String* Join(brask::String* a, brask::String* b)
{
    return brask::String::Concat(a, b);
}
int32_t Length(brask::String* s)
{
    return s != nullptr ? s->Length() : 0;
}
Event* Current()
{
    Event* e = Event::get_current();
    if (e == nullptr)
        brask::RaiseNullReference();
    return e;
}
} // namespace

TextEditor* TextEditor::New()
{
    auto* e = brask::NewObject<TextEditor>();
    e->Ctor();
    return e;
}
void TextEditor::Ctor()
{
    content = GUIContent::New();
    style = GUIStyle::get_none();
    m_DblClickSnap = DblClickSnapping::WORDS;
    m_iAltCursorPos = -1;
}

brask::String* TextEditor::Text()
{
    if (content.Get() == nullptr)
        brask::RaiseNullReference();
    brask::String* text = content->get_text();
    return text != nullptr ? text : brask::String::Empty();
}
void TextEditor::SetText(brask::String* text)
{
    content->set_text(text);
}

void TextEditor::ClearCursorPos()
{
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}
void TextEditor::OnFocus()
{
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}
void TextEditor::OnLostFocus()
{
    m_HasFocus = false;
    scrollOffset = Vector2(0, 0);
}
void TextEditor::SelectAll()
{
    pos = 0;
    selectPos = Length(Text());
    ClearCursorPos();
}

bool TextEditor::DeleteSelection()
{
    brask::String* text = Text();
    const int32_t n = Length(text);
    if (pos > n)
        pos = n;
    if (selectPos > n)
        selectPos = n;
    if (pos == selectPos)
        return false;
    if (pos < selectPos)
    {
        SetText(Join(Sub(text, 0, pos), Sub(text, selectPos, n)));
        selectPos = pos;
    }
    else
    {
        SetText(Join(Sub(text, 0, selectPos), Sub(text, pos, n)));
        pos = selectPos;
    }
    ClearCursorPos();
    return true;
}

void TextEditor::ReplaceSelection(brask::String* replace)
{
    DeleteSelection();
    brask::String* text = Text();
    if (replace == nullptr)
        replace = brask::String::Empty();
    SetText(Join(Join(Sub(text, 0, pos), replace), Sub(text, pos, Length(text))));
    pos = selectPos = pos + Length(replace);
    ClearCursorPos();
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = true;
}

void TextEditor::UpdateScrollOffset()
{
    GUIStyle* s = style;
    if (s == nullptr)
        brask::RaiseNullReference();
    graphicalCursorPos = s->GetCursorPixelPosition(Rect(0, 0, position.width(), position.height()), content, pos);
    RectOffset* padding = s->get_padding();
    const Rect r = padding->Remove(position);
    const Vector2 contentSize(s->CalcSize(content).x, s->CalcHeight(content, position.width()));
    if (contentSize.x < position.width())
        scrollOffset.x = 0;
    else
    {
        if (graphicalCursorPos.x + 1.0F > scrollOffset.x + r.width())
            scrollOffset.x = graphicalCursorPos.x - r.width();
        if (graphicalCursorPos.x < scrollOffset.x + static_cast<float>(padding->get_left()))
            scrollOffset.x = graphicalCursorPos.x - static_cast<float>(padding->get_left());
    }
    if (contentSize.y < r.height())
    {
        scrollOffset.y = 0;
        return;
    }
    const float lineHeight = s->get_lineHeight();
    const float top = static_cast<float>(padding->get_top()), bottom = static_cast<float>(padding->get_bottom());
    if (graphicalCursorPos.y + lineHeight > scrollOffset.y + r.height() + top)
        scrollOffset.y = graphicalCursorPos.y - r.height() - top + lineHeight;
    if (graphicalCursorPos.y < scrollOffset.y + top)
        scrollOffset.y = graphicalCursorPos.y - top;
    if (scrollOffset.y > 0 && contentSize.y - scrollOffset.y < r.height())
        scrollOffset.y = contentSize.y - r.height() - top - bottom;
    if (scrollOffset.y < 0)
        scrollOffset.y = 0;
}

void TextEditor::UpdateScrollOffsetIfNeeded()
{
    if (!m_TextHeightPotentiallyChanged)
        return;
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = false;
}

void TextEditor::SaveBackup()
{
    oldText = Text();
    oldPos = pos;
    oldSelectPos = selectPos;
}

void TextEditor::Copy()
{
    if (selectPos == pos || isPasswordField)
        return;
    brask::String* text = Text();
    const int32_t from = pos < selectPos ? pos : selectPos, to = pos < selectPos ? selectPos : pos;
    GUIUtility::set_systemCopyBuffer(Sub(text, from, to));
}

bool TextEditor::Paste()
{
    brask::String* s = GUIUtility::get_systemCopyBuffer();
    if (s == nullptr || s->Length() == 0)
        return false;
    ReplaceSelection(s);
    return true;
}

void TextEditor::ClampPos()
{
    const int32_t keyboard = GUIUtility::get_keyboardControl();
    if (m_HasFocus && controlID != keyboard)
        OnLostFocus();
    if (!m_HasFocus && controlID == keyboard)
        OnFocus();
    const int32_t n = Length(Text());
    pos = pos < 0 ? 0 : (pos > n ? n : pos);
    selectPos = selectPos < 0 ? 0 : (selectPos > n ? n : selectPos);
    if (m_iAltCursorPos > n)
        m_iAltCursorPos = n;
}

void TextEditor::Register(brask::ClassBuilder<TextEditor>& c)
{
    c.Name("KestoEngine", "TextEditor", brask::kEngineImage)
        .Field("keyboardOnScreen", &TextEditor::keyboardOnScreen)
        .Field("pos", &TextEditor::pos)
        .Field("selectPos", &TextEditor::selectPos)
        .Field("controlID", &TextEditor::controlID)
        .Field("content", &TextEditor::content)
        .Field("style", &TextEditor::style)
        .Field("position", &TextEditor::position)
        .Field("multiline", &TextEditor::multiline)
        .Field("hasHorizontalCursorPos", &TextEditor::hasHorizontalCursorPos)
        .Field("isPasswordField", &TextEditor::isPasswordField)
        .Field("m_HasFocus", &TextEditor::m_HasFocus, BRASK_FIELD_PRIVATE)
        .Field("scrollOffset", &TextEditor::scrollOffset)
        .Field("m_TextHeightPotentiallyChanged", &TextEditor::m_TextHeightPotentiallyChanged)
        .Field("graphicalCursorPos", &TextEditor::graphicalCursorPos)
        .Field("graphicalSelectCursorPos", &TextEditor::graphicalSelectCursorPos)
        .Field("m_MouseDragSelectsWholeWords", &TextEditor::m_MouseDragSelectsWholeWords, BRASK_FIELD_PRIVATE)
        .Field("m_DblClickInitPos", &TextEditor::m_DblClickInitPos, BRASK_FIELD_PRIVATE)
        .Field("m_DblClickSnap", &TextEditor::m_DblClickSnap, BRASK_FIELD_PRIVATE)
        .Field("m_bJustSelected", &TextEditor::m_bJustSelected, BRASK_FIELD_PRIVATE)
        .Field("m_iAltCursorPos", &TextEditor::m_iAltCursorPos, BRASK_FIELD_PRIVATE)
        .Field("oldText", &TextEditor::oldText, BRASK_FIELD_PRIVATE)
        .Field("oldPos", &TextEditor::oldPos, BRASK_FIELD_PRIVATE)
        .Field("oldSelectPos", &TextEditor::oldSelectPos, BRASK_FIELD_PRIVATE)
        .Constructor(&TextEditor::Ctor)
        .Method("OnFocus", &TextEditor::OnFocus)
        .Method("OnLostFocus", &TextEditor::OnLostFocus)
        .Method("SelectAll", &TextEditor::SelectAll)
        .Method("DeleteSelection", &TextEditor::DeleteSelection)
        .Method("ReplaceSelection", &TextEditor::ReplaceSelection)
        .Method("Copy", &TextEditor::Copy)
        .Method("Paste", &TextEditor::Paste);
}

// -- GUI: text fields ------------------------------------------------------------------------------------------
brask::String* GUI::TextField(Rect position, brask::String* text)
{
    GUIContent* content = GUIContent::Temp(text);
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    DoTextField(position, id, content, false, -1, get_skin()->get_textField(), nullptr, 0);
    return content->get_text();
}

brask::String* GUI::TextArea(Rect position, brask::String* text)
{
    GUIContent* content = GUIContent::Temp(text);
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    DoTextField(position, id, content, true, -1, get_skin()->get_textArea(), nullptr, 0);
    return content->get_text();
}

void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style, brask::String* secureText, char16_t maskChar)
{
    if (content == nullptr)
        brask::RaiseNullReference();
    brask::String* text = content->get_text();
    if (maxLength >= 0 && text != nullptr && text->Length() > maxLength)
        content->set_text(Sub(text, 0, maxLength));
    GUIUtility::CheckOnGUI();
    auto* editor = GUIStateObjects::Get<TextEditor>(id);
    editor->content->set_text(content->get_text());
    editor->SaveBackup();
    editor->position = position;
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->ClampPos();
    if (GUIUtility::get_keyboardControl() == id && Current()->get_type() != EventType::Layout)
        editor->UpdateScrollOffsetIfNeeded();
    HandleTextFieldEventForTouchscreen(position, id, content, multiline, maxLength, style, secureText, maskChar,
                                       editor);
}

brask::String* GUI::PasswordFieldGetStrToShow(brask::String* password, char16_t maskChar)
{
    const EventType type = Current()->get_type();
    if (type != EventType::Repaint && type != EventType::MouseDown)
        return password;
    std::u16string masked(static_cast<size_t>(Length(password)), maskChar);
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(masked.data()),
                                   static_cast<int32_t>(masked.size()));
}

void GUI::HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                             int32_t maxLength, GUIStyle* style, brask::String* secureText,
                                             char16_t maskChar, TextEditor* editor)
{
    if (editor == nullptr || content == nullptr)
        brask::RaiseNullReference();
    Event* e = Current();
    switch (e->get_type())
    {
        case EventType::MouseDown:
            if (!position.Contains(e->get_mousePosition()))
                return;
            GUIUtility::set_hotControl(id);
            // A press on another field takes the keyboard over.
            if (hotTextField != -1 && hotTextField != id)
                GUIStateObjects::Get<TextEditor>(hotTextField)->keyboardOnScreen = nullptr;
            hotTextField = id;
            if (GUIUtility::get_keyboardControl() != id)
                GUIUtility::set_keyboardControl(id);
            editor->keyboardOnScreen =
                TouchScreenKeyboard::Open(secureText != nullptr ? secureText : content->get_text(),
                                          TouchScreenKeyboardType::Default, true, multiline, secureText != nullptr);
            e->Use();
            return;
        case EventType::Repaint:
        {
            if (editor->keyboardOnScreen.Get() != nullptr)
            {
                brask::String* typed = editor->keyboardOnScreen->get_text();
                if (maxLength >= 0 && typed != nullptr && typed->Length() > maxLength)
                    typed = Sub(typed, 0, maxLength);
                content->set_text(typed);
                if (editor->keyboardOnScreen->get_done())
                {
                    editor->keyboardOnScreen = nullptr;
                    set_changed(true);
                }
            }
            brask::String* shown = content->get_text();
            if (secureText != nullptr)
                content->set_text(PasswordFieldGetStrToShow(shown, maskChar));
            if (style == nullptr)
                brask::RaiseNullReference();
            style->Draw(position, content, id, false);
            content->set_text(shown);
            return;
        }
        default: return;
    }
}
} // namespace KestoEngine
