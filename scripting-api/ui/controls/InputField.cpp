/*
 * Runs a text field that is edited in place from key events or, where a touch keyboard is
 * supported, by copying that keyboard's text. Selection, click or submit request activation, and
 * LateUpdate carries it out. From then on OnUpdateSelected hands keys to KeyPressed, or LateUpdate
 * polls the keyboard. Edits go into m_Text, and two caret positions mark the selection.
 * UpdateLabel lays out the text, picks the part between m_DrawStart and m_DrawEnd that fits and
 * queues a rebuild, in which UpdateGeometry draws the caret or highlight. Deactivation puts back
 * the original text after a cancel, then sends the end-edit event.
 */
#include "scripting-api/ui/controls/InputField.h"

#include <clocale>
#include <cmath>
#include <cwctype>
#include <locale.h>

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/TextEditor.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/text/Font.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/Text.h"
#include "scripting-api/ui/layout/LayoutElement.h"
#include "scripting-api/ui/layout/PackageImage.h"
#include "stand-ins/brask/AttributeInstances.h"

// The nested enums are registered with their owner's name and a slash in front, and with int32_t
// as storage. InputField's own registration further down uses these types for its fields.
BRASK_ENUM_REGISTER(KestoEngine::UI::InputField::ContentType)
{
    c.Name("KestoEngine.UI", "InputField/ContentType", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::InputField::InputType)
{
    c.Name("KestoEngine.UI", "InputField/InputType", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::InputField::CharacterValidation)
{
    c.Name("KestoEngine.UI", "InputField/CharacterValidation", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::InputField::LineType)
{
    c.Name("KestoEngine.UI", "InputField/LineType", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::InputField::EditState)
{
    c.Name("KestoEngine.UI", "InputField/EditState", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace ES = EventSystems;
using VertexList = System::Collections::Generic::List<UIVertex>;

// Punctuation that Validate accepts in an e-mail address in addition to letters and digits. The at
// sign and the dot are left out on purpose, because each has a rule of its own there about
// repetition.
const char16_t InputField::kEmailSpecialCharacters[] = u"!#$%&'*+-/=?^_`{|}~";
// Word boundaries for the Ctrl+arrow jumps. Tab and line feed are not among them, so a jump runs
// across a line break until it meets a space, dot or comma.
const char16_t InputField::kSeparators[] = u" .,";
// Static, so one keyboard reference serves all the fields. DeactivateInputField and
// ResetKeyboardForTests clear it, and MayDrag refuses pointer work while it is set.
brask::StaticRef<TouchScreenKeyboard> InputField::m_Keyboard;

namespace
{
// Copies the runtime string into an editable buffer, with null read as empty. The explicit length
// keeps embedded zero characters. Positions throughout this class count UTF-16 units, so a
// character stored as a surrogate pair takes up two of them.
std::u16string U16(brask::String* s)
{
    if (s == nullptr)
        return std::u16string();
    return std::u16string(reinterpret_cast<const char16_t*>(s->Chars()), size_t(s->Length()));
}

brask::String* Str(const std::u16string& s)
{
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(s.data()), int32_t(s.size()));
}

int32_t LengthOf(brask::String* s)
{
    return s != nullptr ? s->Length() : 0;
}

// Length of the text an input method is still composing. That text is not in m_Text yet, but the
// caret getters add its length so that the caret is drawn behind it.
int32_t CompositionLength()
{
    return LengthOf(Input::get_compositionString());
}

// Letters and cases come from the C library's built-in UTF-8 locale, the same on every machine.
locale_t Utf8Locale()
{
    // Made once, on first use, and kept for the life of the process. If the system has no such
    // locale the result is zero, and the helpers below fall back to the standard functions, which
    // follow the current C locale.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}
bool IsLetter(char16_t c)
{
    return Utf8Locale() != static_cast<locale_t>(0) ? iswalpha_l(wint_t(c), Utf8Locale()) != 0
                                                    : std::iswalpha(wint_t(c)) != 0;
}
bool IsLower(char16_t c)
{
    return Utf8Locale() != static_cast<locale_t>(0) ? iswlower_l(wint_t(c), Utf8Locale()) != 0
                                                    : std::iswlower(wint_t(c)) != 0;
}
bool IsUpper(char16_t c)
{
    return Utf8Locale() != static_cast<locale_t>(0) ? iswupper_l(wint_t(c), Utf8Locale()) != 0
                                                    : std::iswupper(wint_t(c)) != 0;
}
char16_t ToUpper(char16_t c)
{
    const wint_t u =
        Utf8Locale() != static_cast<locale_t>(0) ? towupper_l(wint_t(c), Utf8Locale()) : std::towupper(wint_t(c));
    // The C library may return a code point beyond 16 bits, which a single char16_t cannot hold.
    // The character is then left as it was instead of being cut to a different one.
    return u <= 0xFFFF ? char16_t(u) : c;
}
char16_t ToLower(char16_t c)
{
    const wint_t u =
        Utf8Locale() != static_cast<locale_t>(0) ? towlower_l(wint_t(c), Utf8Locale()) : std::towlower(wint_t(c));
    return u <= 0xFFFF ? char16_t(u) : c;
}

bool IsSeparator(char16_t c)
{
    return std::u16string_view(InputField::kSeparators).find(c) != std::u16string_view::npos;
}

// Decides whether KeyPressed takes Command or Control as the shortcut key. The editor and the web
// player on that system count as well as the standalone player.
bool OnMacPlatform()
{
    const RuntimePlatform p = Application::get_platform();
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::OSXWebPlayer;
}

// Does no range check of its own. Callers first keep the index below the generator's visible
// character count or the size of its character list.
UICharInfo CharAt(TextGenerator* gen, int32_t index)
{
    return gen->get_characters()->get_Item(index);
}
UILineInfo LineAt(TextGenerator* gen, int32_t index)
{
    return gen->get_lines()->get_Item(index);
}
} // namespace

// ---- Nested types ------------------------------------------------------------------------------
InputField::SubmitEvent* InputField::SubmitEvent::New()
{
    SubmitEvent* e = brask::NewObject<SubmitEvent>();
    e->Ctor();
    return e;
}

InputField::OnChangeEvent* InputField::OnChangeEvent::New()
{
    OnChangeEvent* e = brask::NewObject<OnChangeEvent>();
    e->Ctor();
    return e;
}

// The callback's result comes back as a boxed character and is unboxed here. A missing result
// becomes 0, which Append and LateUpdate both treat as a refused character.
char16_t InputField::OnValidateInput::Invoke(brask::String* text, int32_t charIndex, char16_t addedChar)
{
    void* args[] = {brask::detail::PackArg(text), brask::detail::PackArg(charIndex), brask::detail::PackArg(addedChar),
                    nullptr};
    brask::Object* result = DynamicInvoke(args);
    return result != nullptr ? *static_cast<char16_t*>(brask_object_unbox(result)) : char16_t(0);
}

InputField::OnValidateInput* InputField::OnValidateInput::Create(brask::Object* target, BraskMethod* method)
{
    return static_cast<OnValidateInput*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

// ---- Construction ------------------------------------------------------------------------------
void InputField::Ctor()
{
    m_TextComponent = nullptr;
    m_Placeholder = nullptr;
    m_ContentType = ContentType::Standard;
    m_InputType = InputType::Standard;
    m_AsteriskChar = u'*';
    m_KeyboardType = TouchScreenKeyboardType::Default;
    m_LineType = LineType::SingleLine;
    m_HideMobileInput = false;
    m_CharacterValidation = CharacterValidation::None;
    m_CharacterLimit = 0;
    m_EndEdit = SubmitEvent::New();
    m_OnValueChange = OnChangeEvent::New();
    m_OnValidateInput = nullptr;
    // Written as byte values over 255: red is about 0.66, green 0.81, blue full, and an alpha of
    // about 0.75 lets the background show through the highlight.
    m_SelectionColor = Color(168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f);
    m_Text = brask::String::Empty();
    // Blinks per second. At 1.7 one cycle lasts about 0.59 seconds, and CaretBlink shows the caret
    // for the first half of it. Zero or less gives a steady caret.
    m_CaretBlinkRate = 1.7f;
    m_CursorVerts = nullptr;
    // One vertex list serves all the redraws. UpdateGeometry fills it, hands it to the renderer
    // and clears it again, so it has to be empty between calls.
    m_Vbo = VertexList::New();
    m_OriginalText = brask::String::Empty();
    // The key loop's reusable event is made when the loop first runs, on focus: an event holds
    // native memory that only its finalizer gives back, and a field that is never focused (every
    // field of a scene writer) needs none.
    m_ProcessingEvent = nullptr;
    Selectable::Ctor();
}

void InputField::ResetKeyboardForTests()
{
    // The keyboard is switched off before the reference is dropped, because this class has no
    // other handle through which to close it afterwards.
    if (m_Keyboard != nullptr)
        m_Keyboard->set_active(false);
    m_Keyboard = nullptr;
}

// ---- Properties --------------------------------------------------------------------------------
brask::String* InputField::get_text()
{
    // While the touch keyboard is active its text wins over m_Text, which LateUpdate brings into
    // line later. Code that edits therefore reads through this getter and writes to m_Text.
    if (m_Keyboard != nullptr && m_Keyboard->get_active() && TouchScreenKeyboard::get_isSupported())
        return m_Keyboard->get_text();
    return m_Text.Get();
}

void InputField::set_text(brask::String* value)
{
    // A null text reads as the empty string, so the stored text is never null.
    if (value == nullptr)
        value = brask::String::Empty();
    // Compared with what the getter reports, which may be the keyboard's text. An equal value ends
    // here, with no change event and no new label layout.
    if (brask::String::Equal(value, get_text()))
        return;
    m_Text = value;
    // Without this the getter would go on returning the keyboard's old text, and the next
    // LateUpdate would copy that over the new value.
    if (m_Keyboard != nullptr)
        m_Keyboard->set_text(m_Text.Get());
    // A shorter text can leave the caret beyond its end. With the caret at 5 in "hello", setting
    // "hi" moves both ends to 2, which also drops the selection.
    if (m_CaretPosition > m_Text->Length())
        m_CaretPosition = m_CaretSelectPosition = m_Text->Length();
    SendOnValueChangedAndUpdateLabel();
}

void InputField::set_caretBlinkRate(float value)
{
    if (value == m_CaretBlinkRate)
        return;
    m_CaretBlinkRate = value;
    // A blink loop that is already running reads the rate afresh on each pass. The call matters
    // when the old rate was zero and no loop exists, or when the new rate is zero and the caret
    // must stay on.
    if (m_AllowInput)
        SetCaretActive();
}

bool InputField::get_shouldHideMobileInput()
{
    // The stored flag counts on the listed mobile platforms; elsewhere the answer is true.
    // UpdateGeometry draws the field's own caret and highlight just when this returns true.
    switch (Application::get_platform())
    {
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::Android:
        case RuntimePlatform::BlackBerryPlayer: return m_HideMobileInput;
        default: return true;
    }
}

void InputField::set_contentType(ContentType value)
{
    if (value == m_ContentType)
        return;
    m_ContentType = value;
    // Has to follow the assignment, since it reads m_ContentType to pick the preset. It writes the
    // fields directly rather than through their setters, which would turn the content type into
    // Custom.
    EnforceContentType();
}

void InputField::set_lineType(LineType value)
{
    if (value == m_LineType)
        return;
    m_LineType = value;
    // Standard and Autocorrected leave the line type open, so they may stay. The other presets
    // force a single line, so choosing a line type by hand turns them into Custom.
    SetToCustomIfContentTypeIsNot({ContentType::Standard, ContentType::Autocorrected});
}

void InputField::set_inputType(InputType value)
{
    if (value == m_InputType)
        return;
    m_InputType = value;
    // A preset fixes the input type, the keyboard type and the validation together. Changing one
    // of them by hand means the preset no longer describes the field, so the content type becomes
    // Custom. The two setters below do likewise.
    SetToCustom();
}

void InputField::set_keyboardType(TouchScreenKeyboardType value)
{
    if (value == m_KeyboardType)
        return;
    m_KeyboardType = value;
    SetToCustom();
}

void InputField::set_characterValidation(CharacterValidation value)
{
    if (value == m_CharacterValidation)
        return;
    m_CharacterValidation = value;
    SetToCustom();
}

int32_t InputField::get_caretPositionInternal()
{
    // Position as shown, with the composed text counted in: a stored caret of 3 and two characters
    // in composition give 5. Code that needs the place in the committed text reads m_CaretPosition
    // itself.
    return m_CaretPosition + CompositionLength();
}

void InputField::set_caretPositionInternal(int32_t value)
{
    // Taken as a place in the committed text and cut to its bounds. Nothing is subtracted for a
    // composition, although the getter adds its length.
    m_CaretPosition = value;
    ClampPos(m_CaretPosition);
}

int32_t InputField::get_caretSelectPositionInternal()
{
    return m_CaretSelectPosition + CompositionLength();
}

void InputField::set_caretSelectPositionInternal(int32_t value)
{
    m_CaretSelectPosition = value;
    ClampPos(m_CaretSelectPosition);
}

void InputField::set_selectionAnchorPosition(int32_t value)
{
    // During a composition the getters report shifted positions, so a position set from outside is
    // ignored until the composed text is committed or dropped. The focus setter below follows the
    // same rule.
    if (CompositionLength() != 0)
        return;
    set_caretPositionInternal(value);
}

void InputField::set_selectionFocusPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    set_caretSelectPositionInternal(value);
}

void InputField::set_caretPosition(int32_t value)
{
    // Setting both ends to one value leaves no selection. Each setter clamps for itself, so a
    // value past the end puts both at the text's length.
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

brask::String* InputField::get_clipboard()
{
    // A temporary editor does the pasting, so the clipboard text arrives the way the editor takes
    // it in. Filtering of control characters and validation are left to Append.
    TextEditor* editor = TextEditor::New();
    editor->Paste();
    return editor->content->get_text();
}

void InputField::set_clipboard(brask::String* value)
{
    // An editor copies nothing of an empty text: the empty value (a password field's copy) is
    // written straight, so it still replaces what the clipboard held.
    if (LengthOf(value) == 0)
    {
        GUIUtility::set_systemCopyBuffer(brask::String::Empty());
        return;
    }
    TextEditor* editor = TextEditor::New();
    editor->content->set_text(value);
    editor->OnFocus();
    editor->Copy();
}

TextGenerator* InputField::get_cachedInputTextGenerator()
{
    // This generator lays out the full text, while the label's own generator knows just the part
    // that is shown. Indices from the two differ by m_DrawStart and must not be mixed.
    if (m_InputTextCache == nullptr)
        m_InputTextCache = TextGenerator::New();
    return m_InputTextCache.Get();
}

// ---- Content types -----------------------------------------------------------------------------
void InputField::SetToCustom()
{
    // Going through the setter is harmless to settings chosen by hand, because EnforceContentType
    // changes nothing for Custom.
    if (m_ContentType != ContentType::Custom)
        set_contentType(ContentType::Custom);
}

void InputField::SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed)
{
    if (m_ContentType == ContentType::Custom)
        return;
    for (ContentType type : allowed)
        if (m_ContentType == type)
            return;
    SetToCustom();
}

// Applies the preset that belongs to the content type. Standard and Autocorrected return early and
// keep the line type, the cases that break fall through to the single-line assignment at the end,
// and Custom returns without touching anything.
void InputField::EnforceContentType()
{
    using KT = TouchScreenKeyboardType;
    auto set = [this](InputType input, KT keyboard, CharacterValidation validation) {
        m_InputType = input;
        m_KeyboardType = keyboard;
        m_CharacterValidation = validation;
    };
    switch (m_ContentType)
    {
        case ContentType::Standard: set(InputType::Standard, KT::Default, CharacterValidation::None); return;
        case ContentType::Autocorrected: set(InputType::AutoCorrect, KT::Default, CharacterValidation::None); return;
        case ContentType::IntegerNumber: set(InputType::Standard, KT::NumberPad, CharacterValidation::Integer); break;
        case ContentType::DecimalNumber:
            set(InputType::Standard, KT::NumbersAndPunctuation, CharacterValidation::Decimal);
            break;
        case ContentType::Alphanumeric:
            set(InputType::Standard, KT::ASCIICapable, CharacterValidation::Alphanumeric);
            break;
        case ContentType::Name: set(InputType::Standard, KT::Default, CharacterValidation::Name); break;
        case ContentType::EmailAddress:
            set(InputType::Standard, KT::EmailAddress, CharacterValidation::EmailAddress);
            break;
        case ContentType::Password: set(InputType::Password, KT::Default, CharacterValidation::None); break;
        case ContentType::Pin: set(InputType::Password, KT::NumberPad, CharacterValidation::Integer); break;
        case ContentType::Custom: return;
    }
    m_LineType = LineType::SingleLine;
}

// ---- Editing -----------------------------------------------------------------------------------
void InputField::ClampPos(int32_t& pos)
{
    // The upper bound is the length itself, since a caret may stand behind the last character. The
    // length comes from get_text, so an active keyboard must already hold the new text when a
    // longer position is stored.
    const int32_t length = LengthOf(get_text());
    if (pos < 0)
        pos = 0;
    else if (pos > length)
        pos = length;
}

// Returns the character to insert, which may have changed case, or 0 to refuse it. It looks at the
// text as it stands before the insertion. With no validation set, or with the component disabled,
// the character passes unchanged.
char16_t InputField::Validate(brask::String* text, int32_t pos, char16_t ch)
{
    if (m_CharacterValidation == CharacterValidation::None || !get_enabled())
        return ch;
    const std::u16string t = U16(text);
    const int32_t length = int32_t(t.size());
    // The index is clamped, so behind the end it yields the last character. Typing at the end of
    // "Jo" makes both `current` and `next` the letter o, and the rules below then test the
    // character just typed. In an empty text the given substitute is used.
    auto at = [&](int32_t i, char16_t empty) {
        if (length == 0)
            return empty;
        return t[size_t(std::clamp(i, 0, length - 1))];
    };
    const char16_t current = at(pos, u' ');
    const char16_t next = at(pos + 1, u'\n');
    auto contains = [&](char16_t c) { return t.find(c) != std::u16string::npos; };
    switch (m_CharacterValidation)
    {
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal:
            // A caret in front of a leading minus may take no character at all, because a digit or
            // second sign placed there would push the minus into the number.
            if (pos == 0 && length > 0 && t[0] == u'-')
                return 0;
            if (ch >= u'0' && ch <= u'9')
                return ch;
            if (ch == u'-' && pos == 0)
                return ch;
            // One decimal point at most: "15" accepts it at any caret position, while "1.5"
            // refuses another. A decimal comma is not accepted.
            if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && !contains(u'.'))
                return ch;
            return 0;
        case CharacterValidation::Alphanumeric:
            if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))
                return ch;
            return 0;
        case CharacterValidation::Name:
        {
            const bool currentBreaks = current == u' ' || current == u'\'';
            if (IsLetter(ch))
            {
                // An empty text counts as following a space, so typing "jOHN" from the start gives
                // "John": the first letter is raised and the capitals after it are lowered. After
                // an apostrophe either case stays as typed, which permits both O'Neil and O'neil.
                if (IsLower(ch) && current == u' ')
                    return ToUpper(ch);
                if (IsUpper(ch) && !currentBreaks)
                    return ToLower(ch);
                return ch;
            }
            // A space may not touch another space or an apostrophe on either side, so words stay
            // one space apart. An empty text refuses it too, because `current` is then a space.
            if (ch == u' ')
                return !currentBreaks && next != u' ' && next != u'\'' ? ch : char16_t(0);
            // Just one apostrophe is allowed in the text, and not next to a space before it. It
            // cannot begin an empty text for the same reason as a space cannot.
            if (ch == u'\'')
                return !currentBreaks && next != u'\'' && !contains(u'\'') ? ch : char16_t(0);
            return 0;
        }
        case CharacterValidation::EmailAddress:
            if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))
                return ch;
            if (ch == u'@')
                return contains(u'@') ? char16_t(0) : ch;
            if (std::u16string_view(kEmailSpecialCharacters).find(ch) != std::u16string_view::npos)
                return ch;
            // Keeps two dots from standing side by side, whether the caret is behind the first or
            // in front of it. An empty text accepts a dot.
            if (ch == u'.')
                return current != u'.' && (length == 0 || next != u'.') ? ch : char16_t(0);
            return 0;
        default: return 0;
    }
}

bool InputField::IsValidChar(char16_t c)
{
    // Character 127 is the delete control code, which some key events carry as text. Tab and line
    // feed pass without a glyph. Other characters must exist in the label's font, so a field with
    // no label or font accepts none of them.
    if (c == 127)
        return false;
    if (c == u'\t' || c == u'\n')
        return true;
    Text* label = m_TextComponent.Get();
    Font* font = label != nullptr ? label->get_font() : nullptr;
    return font != nullptr && font->HasCharacter(c);
}

void InputField::Append(brask::String* input)
{
    // With a touch keyboard the text is taken over whole in LateUpdate, so inserting here as well
    // would enter it twice.
    if (TouchScreenKeyboard::get_isSupported())
        return;
    // Pasted text goes in one character at a time, each with its own validation and change event.
    // Control characters are dropped, line feeds among them, so pasting two lines joins them: "a",
    // a line feed and "b" arrive as "ab".
    for (char16_t c : U16(input))
        if (c >= u' ')
            Append(c);
}

void InputField::Append(char16_t input)
{
    if (TouchScreenKeyboard::get_isSupported())
        return;
    // A validator set from outside replaces the built-in rules instead of adding to them. Either
    // one sees the text and caret while the selection is still in place, so a refused character
    // leaves the selected text alone.
    if (m_OnValidateInput != nullptr)
        input = m_OnValidateInput->Invoke(get_text(), get_caretPositionInternal(), input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(get_text(), get_caretPositionInternal(), input);
    if (input == 0)
        return;
    Insert(input);
}

void InputField::Insert(char16_t c)
{
    // Removed first, so that a typed character replaces the selection and the limit is measured
    // without it. With a limit of 3 and "b" selected in "abc", "ac" remains and there is room for
    // one more.
    Delete();
    std::u16string t = U16(get_text());
    if (m_CharacterLimit > 0 && int32_t(t.size()) >= m_CharacterLimit)
        return;
    // Uses the stored caret and not the getter, so the length of a composition does not shift the
    // place of insertion. The clamp covers a caret that lies outside the current text.
    const size_t at = size_t(std::clamp(m_CaretPosition, 0, int32_t(t.size())));
    t.insert(at, 1, c);
    m_Text = Str(t);
    const int32_t caret = get_caretPositionInternal() + 1;
    set_caretPositionInternal(caret);
    set_caretSelectPositionInternal(caret);
    // The label is not refreshed here. OnUpdateSelected does that once after it has handled the
    // whole batch of keys.
    SendOnValueChanged();
}

// Cuts the selected range out, whichever end the selection was started from, and joins both ends
// at its lower edge. In "hello" with the ends at 1 and 3 this leaves "hlo" and a caret at 1. It
// sends no change event; the callers do that.
void InputField::Delete()
{
    if (!get_hasSelection())
        return;
    const std::u16string t = U16(get_text());
    const int32_t length = int32_t(t.size());
    const int32_t a = std::clamp(get_caretPositionInternal(), 0, length);
    const int32_t f = std::clamp(get_caretSelectPositionInternal(), 0, length);
    if (a < f)
    {
        m_Text = Str(t.substr(0, size_t(a)) + t.substr(size_t(f)));
        set_caretSelectPositionInternal(get_caretPositionInternal());
    }
    else
    {
        m_Text = Str(t.substr(0, size_t(f)) + t.substr(size_t(a)));
        set_caretPositionInternal(get_caretSelectPositionInternal());
    }
}

void InputField::Backspace()
{
    if (get_hasSelection())
        Delete();
    else
    {
        const int32_t caret = get_caretPositionInternal();
        // At the start of the text there is nothing to remove, so the method leaves before the
        // change event and the label update.
        if (caret <= 0)
            return;
        std::u16string t = U16(get_text());
        // The caret includes the length of a composition and can therefore lie beyond the
        // committed text. The check keeps the erase inside the string.
        if (caret - 1 < int32_t(t.size()))
            t.erase(size_t(caret - 1), 1);
        m_Text = Str(t);
        set_caretPositionInternal(caret - 1);
        set_caretSelectPositionInternal(caret - 1);
    }
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::ForwardSpace()
{
    if (get_hasSelection())
        Delete();
    else
    {
        std::u16string t = U16(get_text());
        const int32_t caret = get_caretPositionInternal();
        // At the end nothing follows the caret, so no event is sent. Otherwise the caret stays
        // where it is, since the rest of the text moves up to it.
        if (caret < 0 || caret >= int32_t(t.size()))
            return;
        t.erase(size_t(caret), 1);
        m_Text = Str(t);
    }
    SendOnValueChanged();
    UpdateLabel();
}

brask::String* InputField::GetSelectedString()
{
    if (!get_hasSelection())
        return brask::String::Empty();
    const std::u16string t = U16(get_text());
    const int32_t length = int32_t(t.size());
    int32_t a = std::clamp(get_caretPositionInternal(), 0, length);
    int32_t f = std::clamp(get_caretSelectPositionInternal(), 0, length);
    // The selection may run backwards, so the ends are put in order before the length is taken.
    // Ends at 4 and 1 give the three characters from index 1.
    if (a > f)
        std::swap(a, f);
    return Str(t.substr(size_t(a), size_t(f - a)));
}

void InputField::SelectAll()
{
    // The fixed end goes to the back and the moving end to 0. UpdateLabel keeps the moving end in
    // view, so a long text shows its beginning after this.
    set_caretPositionInternal(LengthOf(get_text()));
    set_caretSelectPositionInternal(0);
}

void InputField::SendOnValueChanged()
{
    if (m_OnValueChange != nullptr)
        m_OnValueChange->Invoke(get_text());
}

void InputField::SendOnSubmit()
{
    // Takes m_Text rather than get_text. DeactivateInputField has closed the keyboard by this
    // point, and m_Text already holds the restored text if the edit was cancelled.
    if (m_EndEdit != nullptr)
        m_EndEdit->Invoke(m_Text.Get());
}

void InputField::SendOnValueChangedAndUpdateLabel()
{
    SendOnValueChanged();
    UpdateLabel();
}

// ---- Enable, focus -----------------------------------------------------------------------------
bool InputField::InPlaceEditing()
{
    return !TouchScreenKeyboard::get_isSupported();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // The stored text can still be null at this point, and its length is read just below.
    if (m_Text == nullptr)
        m_Text = brask::String::Empty();
    m_DrawStart = 0;
    m_DrawEnd = m_Text->Length();
    if (m_TextComponent != nullptr)
    {
        // The two delegates are made once and kept, because OnDisable has to hand the same objects
        // back to unregister them. Disabling and enabling the field again therefore adds no
        // further delegates. Both methods are looked up by name, so they must stay in the
        // registration at the end.
        if (m_MarkGeometryCallback == nullptr)
        {
            m_MarkGeometryCallback = Events::KestoActionVoid::Create(
                this, brask_class_get_method_from_name(InputField::StaticClass(), "MarkGeometryAsDirty", 0));
            m_UpdateLabelCallback = Events::KestoActionVoid::Create(
                this, brask_class_get_method_from_name(InputField::StaticClass(), "UpdateLabel", 0));
        }
        m_TextComponent->RegisterDirtyVerticesCallback(m_MarkGeometryCallback.Get());
        m_TextComponent->RegisterDirtyVerticesCallback(m_UpdateLabelCallback.Get());
        UpdateLabel();
    }
}

void InputField::OnDisable()
{
    // Clearing the handle lets the next activation start a new blink. The old loop's condition
    // fails as soon as DeactivateInputField has cleared m_AllowInput.
    m_BlinkCoroutine = nullptr;
    DeactivateInputField();
    if (m_TextComponent != nullptr && m_MarkGeometryCallback != nullptr)
    {
        m_TextComponent->UnregisterDirtyVerticesCallback(m_MarkGeometryCallback.Get());
        m_TextComponent->UnregisterDirtyVerticesCallback(m_UpdateLabelCallback.Get());
    }
    // Comes after the deactivation, which itself queues a rebuild; the disabled field would
    // otherwise stay in the queue.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(reinterpret_cast<ICanvasElement*>(this));
    // The caret is drawn by a separate object beside the text, so its mesh has to be emptied
    // explicitly or the last caret would remain on screen.
    if (m_CachedInputRenderer != nullptr)
        m_CachedInputRenderer->SetVertices(static_cast<brask::Array<UIVertex>*>(nullptr), 0);
    Selectable::OnDisable();
}

void InputField::ActivateInputField()
{
    if (m_TextComponent == nullptr || m_TextComponent->get_font() == nullptr || !IsActive() || !IsInteractable())
        return;
    // A field that is still being edited but whose keyboard has been put away needs no new
    // activation. The keyboard is brought back with the current text, and the original text kept
    // for a cancel stays as it was.
    if (m_AllowInput && m_Keyboard != nullptr && !m_Keyboard->get_active())
    {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(m_Text.Get());
        return;
    }
    // Just a request. A click can reach this both through OnSelect and through OnPointerClick, and
    // the flag turns the two into one activation in LateUpdate.
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal()
{
    ES::EventSystem* system = ES::EventSystem::get_current();
    // If selecting the object leads back into OnSelect, that merely sets the request flag again,
    // and LateUpdate drops it because the field is active by then.
    if (system != nullptr && system->get_currentSelectedGameObject() != get_gameObject())
        system->SetSelectedGameObject(get_gameObject());
    if (TouchScreenKeyboard::get_isSupported())
    {
        if (Input::get_touchSupported())
            TouchScreenKeyboard::set_hideInput(get_shouldHideMobileInput());
        // A password opens the keyboard without autocorrection and in its secure mode, so that the
        // typed text is neither suggested nor shown. Other types ask for autocorrection just when
        // the input type calls for it.
        if (m_InputType == InputType::Password)
            m_Keyboard = TouchScreenKeyboard::Open(m_Text.Get(), m_KeyboardType, false, get_multiLine(), true);
        else
            m_Keyboard = TouchScreenKeyboard::Open(m_Text.Get(), m_KeyboardType, m_InputType == InputType::AutoCorrect,
                                                   get_multiLine());
    }
    else
    {
        // Composition stays on while the field is edited in place; DeactivateInputField returns it
        // to automatic.
        Input::set_imeCompositionMode(IMECompositionMode::On);
        OnFocus();
    }
    // Must precede the two calls at the end: SetCaretVisible returns at once without it, and
    // UpdateLabel would reset the visible range. The text is saved here so that a cancel can
    // restore it.
    m_AllowInput = true;
    m_OriginalText = get_text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::OnSelect(ES::BaseEventData* eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnPointerClick(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left)
        return;
    ActivateInputField();
}

void InputField::OnSubmit(ES::BaseEventData*)
{
    if (!IsActive() || !IsInteractable())
        return;
    // A submit on a selected field begins editing. One that arrives during an edit is ignored,
    // since KeyPressed handles the Return key then.
    if (!m_AllowInput)
        m_ShouldActivateNextUpdate = true;
}

void InputField::LateUpdate()
{
    if (m_ShouldActivateNextUpdate)
    {
        // Cleared before the activation, so a request made while activating is kept for the next
        // frame. The return leaves the new keyboard its first poll in the next frame as well.
        m_ShouldActivateNextUpdate = false;
        if (!m_AllowInput)
        {
            ActivateInputFieldInternal();
            return;
        }
    }
    // What follows serves the touch keyboard alone; editing in place gets its keys through
    // OnUpdateSelected.
    if (InPlaceEditing() || !m_AllowInput)
        return;
    AssignPositioningIfNeeded();
    if (m_Keyboard == nullptr || !m_Keyboard->get_active())
    {
        // The user may have closed the keyboard by cancelling. The flag must be set before
        // OnDeselect, whose deactivation decides by it whether to restore the original text.
        if (m_Keyboard != nullptr && m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
        return;
    }
    brask::String* typed = m_Keyboard->get_text();
    if (!brask::String::Equal(m_Text.Get(), typed))
    {
        // The typed text is built up again from nothing, and each character is validated against
        // what has been accepted so far, as if typed at the end. With decimal validation "1.2.3"
        // becomes "1.23", because the second point is refused.
        std::u16string built;
        for (char16_t c : U16(typed))
        {
            // Return arrives as a carriage return or as character 3. Both are turned into a line
            // feed before validation, so the validators and the submit test see one form.
            if (c == u'\r' || c == 3)
                c = u'\n';
            if (m_OnValidateInput != nullptr)
                c = m_OnValidateInput->Invoke(Str(built), int32_t(built.size()), c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(Str(built), int32_t(built.size()), c);
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n')
            {
                // The line feed submits what came before it: the field keeps that text too, so
                // the end-edit event carries what the keyboard shows, not the text of the last
                // frame (text typed or pasted in one frame with its line feed is not lost).
                if (m_CharacterLimit > 0 && int32_t(built.size()) > m_CharacterLimit)
                    built.resize(size_t(m_CharacterLimit));
                brask::String* submitted = Str(built);
                // Done before the caret is moved, because ClampPos measures the keyboard's text
                // while it is active. The carets then land at the end of the accepted text.
                m_Keyboard->set_text(submitted);
                if (!brask::String::Equal(m_Text.Get(), submitted))
                {
                    m_Text = submitted;
                    set_caretPositionInternal(int32_t(built.size()));
                    set_caretSelectPositionInternal(int32_t(built.size()));
                    SendOnValueChanged();
                }
                OnDeselect(nullptr);
                return;
            }
            if (c != 0)
                built.push_back(c);
        }
        // The limit is applied after the whole text has been filtered, so refused characters do
        // not use up room.
        if (m_CharacterLimit > 0 && int32_t(built.size()) > m_CharacterLimit)
            built.resize(size_t(m_CharacterLimit));
        m_Text = Str(built);
        const int32_t end = int32_t(built.size());
        set_caretPositionInternal(end);
        set_caretSelectPositionInternal(end);
        // Written back just when filtering or the limit changed something, so ordinary typing
        // leaves the keyboard's text untouched.
        if (!brask::String::Equal(m_Text.Get(), typed))
            m_Keyboard->set_text(m_Text.Get());
        SendOnValueChanged();
        UpdateLabel();
    }
    // Tested for null once more, since a listener of the change event may have ended the edit and
    // cleared the keyboard in the meantime.
    if (m_Keyboard != nullptr && m_Keyboard->get_done())
    {
        if (m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
    }
}

void InputField::OnDeselect(ES::BaseEventData* eventData)
{
    // LateUpdate calls OnDeselect with a null event when the keyboard ends the edit, so this path
    // must not read the event data. Deactivation comes before the base class's own handling.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::DeactivateInputField()
{
    if (!m_AllowInput)
        return;
    m_HasDoneFocusTransition = false;
    // Cleared before listeners can run. If the change event or the end-edit event leads back into
    // this method, the check at the top returns and the end-edit event is not sent twice.
    m_AllowInput = false;
    if (m_TextComponent != nullptr && IsInteractable())
    {
        // Restoring comes first, so that the end-edit event reports the original text after a
        // cancel. set_text also passes it to a keyboard that is still open, which is why the
        // keyboard is closed afterwards.
        if (m_WasCanceled)
            set_text(m_OriginalText.Get());
        if (m_Keyboard != nullptr)
        {
            m_Keyboard->set_active(false);
            m_Keyboard = nullptr;
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        SendOnSubmit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    // The queued rebuild finds m_AllowInput false and produces no vertices, which removes the
    // caret or highlight from the screen.
    MarkGeometryAsDirty();
}

void InputField::DoStateTransition(SelectionState state, bool instant)
{
    // The first press goes through and sets the flag. From then on other states are shown as
    // highlighted, so the field keeps its focused look while it is edited. DeactivateInputField
    // clears the flag.
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

// ---- Keys --------------------------------------------------------------------------------------
void InputField::OnUpdateSelected(ES::BaseEventData* eventData)
{
    if (!m_AllowInput)
        return;
    bool consumed = false;
    if (m_ProcessingEvent == nullptr)
        m_ProcessingEvent = Event::New();
    // Takes the waiting events in one go and skips whatever is not a key press. If a key finishes
    // the edit the loop stops, and the events behind it stay in the queue.
    while (Event::PopEvent(m_ProcessingEvent.Get()))
    {
        if (m_ProcessingEvent->get_rawType() != EventType::KeyDown)
            continue;
        consumed = true;
        if (KeyPressed(m_ProcessingEvent.Get()) == EditState::Finish)
        {
            DeactivateInputField();
            break;
        }
    }
    // One layout for the whole batch of keys, as laying out the text for each of them would repeat
    // the work.
    if (consumed)
        UpdateLabel();
    if (eventData != nullptr)
        eventData->Use();
}

InputField::EditState InputField::KeyPressed(Event* evt)
{
    const int32_t modifiers = int32_t(evt->get_modifiers());
    const int32_t controlBit = OnMacPlatform() ? int32_t(EventModifiers::Command) : int32_t(EventModifiers::Control);
    const bool ctrl = (modifiers & controlBit) != 0;
    const bool shift = (modifiers & int32_t(EventModifiers::Shift)) != 0;
    const bool alt = (modifiers & int32_t(EventModifiers::Alt)) != 0;
    // Shortcuts require the control key by itself. On keyboards where AltGr is reported as Control
    // with Alt, such combinations still reach the character input below.
    const bool ctrlOnly = ctrl && !alt && !shift;
    switch (evt->get_keyCode())
    {
        case KeyCode::Backspace: Backspace(); return EditState::Continue;
        case KeyCode::Delete: ForwardSpace(); return EditState::Continue;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // Return ends the edit in the single-line and submit modes. In newline mode it goes on
            // to the character handling, where it is inserted as a line feed.
            if (m_LineType != LineType::MultiLineNewline)
                return EditState::Finish;
            break;
        case KeyCode::Escape: m_WasCanceled = true; return EditState::Finish;
        case KeyCode::A:
            if (ctrlOnly)
            {
                SelectAll();
                return EditState::Continue;
            }
            break;
        case KeyCode::C:
            if (ctrlOnly)
            {
                // A password field copies the empty string, so its text does not leave the field,
                // yet the previous clipboard content is still replaced.
                set_clipboard(m_InputType != InputType::Password ? GetSelectedString() : brask::String::Empty());
                return EditState::Continue;
            }
            break;
        case KeyCode::V:
            if (ctrlOnly)
            {
                Append(get_clipboard());
                return EditState::Continue;
            }
            break;
        case KeyCode::X:
            if (ctrlOnly)
            {
                set_clipboard(m_InputType != InputType::Password ? GetSelectedString() : brask::String::Empty());
                // Delete sends no event and draws nothing, so cutting does both itself. With
                // nothing selected the clipboard is emptied and the change event is still sent.
                Delete();
                SendOnValueChanged();
                UpdateLabel();
                return EditState::Continue;
            }
            break;
        case KeyCode::UpArrow: MoveUp(shift, true); return EditState::Continue;
        case KeyCode::DownArrow: MoveDown(shift, true); return EditState::Continue;
        // The arrows use the plain control test instead of the exclusive one, so Control with
        // Shift extends the selection word by word.
        case KeyCode::RightArrow: MoveRight(shift, ctrl); return EditState::Continue;
        case KeyCode::LeftArrow: MoveLeft(shift, ctrl); return EditState::Continue;
        case KeyCode::Home: MoveTextStart(shift); return EditState::Continue;
        case KeyCode::End: MoveTextEnd(shift); return EditState::Continue;
        default: break;
    }
    char16_t c = evt->get_character();
    // In a single-line field a tab is swallowed here, since IsValidChar would accept it.
    if (!get_multiLine() && c == u'\t')
        return EditState::Continue;
    if (c == u'\r' || c == 3)
        c = u'\n';
    if (IsValidChar(c))
        Append(c);
    // A key press without a character can still change the composed text. The label has to be laid
    // out again, although m_Text is the same.
    if (c == 0 && CompositionLength() > 0)
        UpdateLabel();
    return EditState::Continue;
}

// The moving end is what the arrow keys steer. With Shift the other end stays put and the
// selection grows or shrinks; without it both ends land on the target.
void InputField::ShiftCaretTo(int32_t target, bool shift)
{
    if (shift)
        set_caretSelectPositionInternal(target);
    else
    {
        set_caretPositionInternal(target);
        set_caretSelectPositionInternal(target);
    }
}

void InputField::MoveLeft(bool shift, bool ctrl)
{
    // Without Shift a selection is just collapsed to its left edge, with no further step: ends at
    // 2 and 5 leave the caret at 2. MoveRight does the same with the right edge.
    if (get_hasSelection() && !shift)
    {
        const int32_t left = std::min(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(left);
        set_caretSelectPositionInternal(left);
        return;
    }
    ShiftCaretTo(ctrl ? FindtPrevWordBegin() : get_caretSelectPositionInternal() - 1, shift);
}

void InputField::MoveRight(bool shift, bool ctrl)
{
    if (get_hasSelection() && !shift)
    {
        const int32_t right = std::max(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(right);
        set_caretSelectPositionInternal(right);
        return;
    }
    ShiftCaretTo(ctrl ? FindtNextWordBegin() : get_caretSelectPositionInternal() + 1, shift);
}

int32_t InputField::FindtNextWordBegin()
{
    const std::u16string t = U16(get_text());
    const int32_t length = int32_t(t.size());
    // Begins one past the caret, so a separator directly at the caret is skipped. From 0 in "one
    // two" the space at 3 is found and the result is 4. With no separator left the result is the
    // end of the text.
    const int32_t from = get_caretSelectPositionInternal() + 1;
    if (from >= length)
        return length;
    for (int32_t i = from; i < length; ++i)
        if (IsSeparator(t[size_t(i)]))
            return i + 1;
    return length;
}

int32_t InputField::FindtPrevWordBegin()
{
    const std::u16string t = U16(get_text());
    // Begins two before the caret, to pass over the separator that ends the previous word. In "one
    // two" position 7 leads to 4, and 4 leads to 0.
    const int32_t from = get_caretSelectPositionInternal() - 2;
    if (from < 0)
        return 0;
    // A composition can carry the starting index beyond the committed text, so it is cut to the
    // last character.
    for (int32_t i = std::min(from, int32_t(t.size()) - 1); i >= 0; --i)
        if (IsSeparator(t[size_t(i)]))
            return i + 1;
    return 0;
}

void InputField::MoveUp(bool shift, bool goToFirstChar)
{
    // Unlike MoveLeft, this collapses the selection and then moves as well, measuring from the
    // left edge. In a single-line field there is no line above, so the target is the start of the
    // text.
    if (get_hasSelection() && !shift)
    {
        const int32_t left = std::min(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(left);
        set_caretSelectPositionInternal(left);
    }
    const int32_t target =
        get_multiLine() ? LineUpCharacterPosition(get_caretSelectPositionInternal(), goToFirstChar) : 0;
    ShiftCaretTo(target, shift);
}

void InputField::MoveDown(bool shift, bool goToLastChar)
{
    if (get_hasSelection() && !shift)
    {
        const int32_t right = std::max(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(right);
        set_caretSelectPositionInternal(right);
    }
    // The line below is sought from the right edge of a former selection. A single-line field goes
    // to the end of its text instead.
    const int32_t target = get_multiLine() ? LineDownCharacterPosition(get_caretSelectPositionInternal(), goToLastChar)
                                           : LengthOf(get_text());
    ShiftCaretTo(target, shift);
}

void InputField::MoveTextStart(bool shift)
{
    if (shift)
        set_caretSelectPositionInternal(0);
    else
    {
        // Goes to the start of the whole text, not of the current line, even in a multi-line
        // field. MoveTextEnd mirrors this with the text's length.
        set_caretPositionInternal(0);
        set_caretSelectPositionInternal(get_caretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift)
{
    const int32_t length = LengthOf(get_text());
    if (shift)
        set_caretSelectPositionInternal(length);
    else
    {
        set_caretPositionInternal(length);
        set_caretSelectPositionInternal(get_caretPositionInternal());
    }
    UpdateLabel();
}

int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar)
{
    TextGenerator* gen = get_cachedInputTextGenerator();
    if (originalPos >= gen->get_characterCountVisible())
        return 0;
    // The horizontal place of the caret is the yardstick: the result is the first character in the
    // line above that begins at or to the right of it.
    const float x = CharAt(gen, originalPos).cursorPos.x;
    const int32_t line = DetermineCharacterLine(originalPos, gen);
    if (line <= 0)
        return goToFirstChar ? 0 : originalPos;
    // The last index of the line above. With lines starting at 0 and 6 the search covers 0 to 4
    // and falls back to 5, so the caret does not slip onto the start of its own line.
    const int32_t end = LineAt(gen, line).startCharIdx - 1;
    for (int32_t i = LineAt(gen, line - 1).startCharIdx; i < end; ++i)
        if (CharAt(gen, i).cursorPos.x >= x)
            return i;
    return end;
}

int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar)
{
    TextGenerator* gen = get_cachedInputTextGenerator();
    if (originalPos >= gen->get_characterCountVisible())
        return LengthOf(get_text());
    const float x = CharAt(gen, originalPos).cursorPos.x;
    const int32_t line = DetermineCharacterLine(originalPos, gen);
    // On the last line there is nowhere to go down to. The flag chooses between jumping to the end
    // of the text and staying put.
    if (line + 1 >= gen->get_lineCount())
        return goToLastChar ? LengthOf(get_text()) : originalPos;
    // Start of the line after the next one, or the visible count if there is none. With lines at 0
    // and 6 and nine visible characters, the search covers 6 to 8 and falls back to 9.
    const int32_t end = GetLineEndPosition(gen, line + 1);
    for (int32_t i = LineAt(gen, line + 1).startCharIdx; i < end; ++i)
        if (CharAt(gen, i).cursorPos.x >= x)
            return i;
    return end;
}

// ---- Pointer -----------------------------------------------------------------------------------
bool InputField::MayDrag(ES::PointerEventData* eventData)
{
    // Shared condition of the pointer handlers. An open touch keyboard rules out placing the caret
    // or selecting with the pointer.
    return IsActive() && IsInteractable() && eventData->button == ES::InputButton::Left && m_TextComponent != nullptr &&
           m_Keyboard == nullptr;
}

void InputField::OnPointerDown(ES::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    if (ES::EventSystem* system = ES::EventSystem::get_current())
        system->SetSelectedGameObject(get_gameObject(), eventData);
    // Activation waits for LateUpdate, so the first press on a field still reads false here and
    // just gives it focus. A press on a field that is already being edited sets the caret.
    const bool hadFocus = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    if (!InPlaceEditing() && (m_Keyboard == nullptr || !m_Keyboard->get_active()))
    {
        OnSelect(eventData);
        return;
    }
    if (hadFocus)
    {
        const Vector2 local = ScreenToLocal(eventData->position);
        // The hit is counted within the shown part of the text. Adding m_DrawStart turns it into a
        // position in the full text: index 3 in a part that starts at 4 is position 7.
        const int32_t caret = m_DrawStart + GetCharacterIndexFromPosition(local);
        set_caretPositionInternal(caret);
        set_caretSelectPositionInternal(caret);
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::OnBeginDrag(ES::PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = true;
}

void InputField::OnEndDrag(ES::PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = false;
}

void InputField::OnDrag(ES::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(m_TextComponent->get_rectTransform(), eventData->position,
                                                             eventData->get_pressEventCamera(), local);
    // Just the moving end follows the pointer; the other stays where the press put it, and that
    // spans the selection.
    set_caretSelectPositionInternal(m_DrawStart + GetCharacterIndexFromPosition(local));
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds = !RectTransformUtility::RectangleContainsScreenPoint(
        m_TextComponent->get_rectTransform(), eventData->position, eventData->get_pressEventCamera());
    // One scrolling loop at a time. The loop clears the handle when it ends, and a later move out
    // of the rectangle can then start another.
    if (m_DragPositionOutOfBounds && m_DragCoroutine == nullptr)
        m_DragCoroutine = StartCoroutine(MouseDragOutsideRect(eventData));
    eventData->Use();
}

brask::Enumerator InputField::MouseDragOutsideRect(brask::Ref<ES::PointerEventData> eventData)
{
    // Ends when the button is released or the pointer comes back inside, as reported by OnEndDrag
    // and OnDrag. The position is read from the event on each round, so the direction follows the
    // pointer.
    while (m_UpdateDrag && m_DragPositionOutOfBounds)
    {
        Vector2 local;
        RectTransform* textRect = m_TextComponent->get_rectTransform();
        RectTransformUtility::ScreenPointToLocalPointInRectangle(textRect, eventData->position,
                                                                 eventData->get_pressEventCamera(), local);
        const Rect rect = textRect->get_rect();
        if (get_multiLine())
        {
            // One line or one character per wait, always extending the selection. The label update
            // then moves the visible part along with the moving end.
            if (local.y > rect.yMax())
                MoveUp(true, true);
            else if (local.y < rect.yMin())
                MoveDown(true, true);
        }
        else
        {
            if (local.x < rect.xMin())
                MoveLeft(true, false);
            else if (local.x > rect.xMax())
                MoveRight(true, false);
        }
        UpdateLabel();
        co_yield WaitForSeconds::New(get_multiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
    m_DragCoroutine = nullptr;
}

// ---- Caret blink -------------------------------------------------------------------------------
void InputField::SetCaretVisible()
{
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    // Restarting the cycle keeps the caret visible right after an edit or a move, instead of
    // leaving it in the dark half of a blink.
    m_BlinkStartTime = Time::get_unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive()
{
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0.0f)
    {
        // UpdateLabel comes through here often, so a loop that is already running is left alone.
        if (m_BlinkCoroutine == nullptr)
            m_BlinkCoroutine = StartCoroutine(CaretBlink());
    }
    else
        m_CaretVisible = true;
}

brask::Enumerator InputField::CaretBlink()
{
    m_CaretVisible = true;
    // Yields before the loop so that the last line, which clears the handle, cannot run inside the
    // StartCoroutine call whose result SetCaretActive is about to store.
    co_yield nullptr;
    while (m_AllowInput && m_CaretBlinkRate > 0.0f)
    {
        const float period = 1.0f / m_CaretBlinkRate;
        // The time since the last restart is reduced to its place within one cycle. At 1.7 blinks
        // a second, 0.4 seconds is past the 0.29 half and hides the caret, while 0.7 leaves 0.11
        // and shows it. Unscaled time keeps it blinking while the game is paused.
        const bool visible = std::fmod(Time::get_unscaledTime() - m_BlinkStartTime, period) < period / 2.0f;
        if (visible != m_CaretVisible)
        {
            m_CaretVisible = visible;
            UpdateGeometry();
        }
        co_yield nullptr;
    }
    m_BlinkCoroutine = nullptr;
}

// ---- Label -------------------------------------------------------------------------------------
void InputField::UpdateLabel()
{
    // Populate below can make the font report a change that calls back into this method. The flag
    // breaks that recursion.
    if (m_TextComponent == nullptr || m_TextComponent->get_font() == nullptr || m_PreventFontCallback)
        return;
    std::u16string full;
    brask::String* composition = Input::get_compositionString();
    const std::u16string text = U16(get_text());
    if (LengthOf(composition) > 0)
    {
        const size_t at = size_t(std::clamp(m_CaretPosition, 0, int32_t(text.size())));
        // Composed text is shown at the caret but not written to m_Text, so it disappears without
        // trace if it is abandoned.
        full = text.substr(0, at) + U16(composition) + text.substr(at);
    }
    else
        full = text;
    // One mask character stands for one UTF-16 unit, so caret and selection positions fit the
    // masked text as they fit the real one.
    std::u16string processed = m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    if (m_Placeholder != nullptr)
        m_Placeholder->set_enabled(full.empty());
    if (!m_AllowInput)
    {
        m_DrawStart = 0;
        m_DrawEnd = LengthOf(m_Text.Get());
    }
    if (!full.empty())
    {
        const Vector2 extents = m_TextComponent->get_rectTransform()->get_rect().size();
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(extents);
        // Characters outside the rectangle must be measured too, since the choice of the visible
        // part depends on their widths and lines.
        settings.generateOutOfBounds = true;
        m_PreventFontCallback = true;
        get_cachedInputTextGenerator()->Populate(Str(processed), settings);
        m_PreventFontCallback = false;
        // The layout of the full text has to be complete first. The range is chosen around the
        // moving end, so the side of a selection being extended stays in view.
        SetDrawRangeToContainCaretPosition(get_cachedInputTextGenerator(), get_caretSelectPositionInternal(),
                                           m_DrawStart, m_DrawEnd);
        // The range is cut to the actual text before use, because its ends may still stem from a
        // longer one.
        const int32_t end = std::min(m_DrawEnd, int32_t(processed.size()));
        const int32_t start = std::clamp(m_DrawStart, 0, end);
        processed = processed.substr(size_t(start), size_t(end - start));
        SetCaretVisible();
    }
    m_TextComponent->set_text(Str(processed));
    MarkGeometryAsDirty();
}

void InputField::SetDrawRangeToContainCaretPosition(TextGenerator* gen, int32_t caretPos, int32_t& drawStart,
                                                    int32_t& drawEnd)
{
    const Vector2 extents = gen->get_rectExtents().size();
    const int32_t visible = gen->get_characterCountVisible();
    if (!get_multiLine())
    {
        float width = extents.x;
        // The caret lies before the end of the shown part. The start stays unless the caret is
        // left of it, and the end is measured again from there. With a width of 50, characters of
        // 10 and a start of 2, characters 2 to 6 fit and the end becomes 7.
        if (caretPos < drawEnd)
        {
            if (caretPos < drawStart)
                drawStart = caretPos;
            drawEnd = visible;
            for (int32_t i = drawStart; i < visible; ++i)
            {
                width -= CharAt(gen, i).charWidth;
                if (width < 0)
                {
                    drawEnd = i;
                    break;
                }
            }
        }
        else
        {
            // The caret is at or beyond the end, so it becomes the right edge and the start is
            // found by walking left. With the caret at 9, a width of 50 and characters of 10,
            // characters 4 to 8 fit and the start becomes 4.
            drawEnd = std::min(caretPos, visible);
            drawStart = 0;
            for (int32_t i = drawEnd - 1; i >= 0; --i)
            {
                width -= CharAt(gen, i).charWidth;
                if (width < 0)
                {
                    drawStart = i + 1;
                    break;
                }
            }
        }
        return;
    }
    float height = float(int32_t(extents.y));
    const int32_t lineCount = gen->get_lineCount();
    const int32_t caretLine = DetermineCharacterLine(caretPos, gen);
    if (drawEnd <= caretPos)
    {
        drawEnd = GetLineEndPosition(gen, caretLine);
        for (int32_t i = caretLine; i >= 0 && i < lineCount; --i)
        {
            height -= float(LineAt(gen, i).height);
            if (height < 0)
                break;
            drawStart = GetLineStartPosition(gen, i);
        }
        return;
    }
    // The caret has moved above the shown part, so its line becomes the top one.
    if (caretPos < drawStart)
        drawStart = GetLineStartPosition(gen, caretLine);
    int32_t startLine = DetermineCharacterLine(drawStart, gen);
    int32_t endLine = startLine;
    drawEnd = GetLineEndPosition(gen, endLine);
    if (endLine >= 0 && endLine < lineCount)
        height -= float(LineAt(gen, endLine).height);
    for (;;)
    {
        // The remaining height is filled downwards first. Lines above the start are added after
        // the last line has been reached, so a text that got shorter does not leave empty space
        // below it. The first line that does not fit ends the loop.
        if (endLine < lineCount - 1)
        {
            ++endLine;
            if (height < float(LineAt(gen, endLine).height))
                break;
            drawEnd = GetLineEndPosition(gen, endLine);
            height -= float(LineAt(gen, endLine).height);
        }
        else if (startLine > 0)
        {
            --startLine;
            if (height < float(LineAt(gen, startLine).height))
                break;
            drawStart = GetLineStartPosition(gen, startLine);
            height -= float(LineAt(gen, startLine).height);
        }
        else
            break;
    }
}

int32_t InputField::GetLineStartPosition(TextGenerator* gen, int32_t line)
{
    const int32_t count = gen->get_lineCount();
    if (count <= 0)
        return 0;
    // Out-of-range lines are moved to the nearest existing one, and an empty layout gives 0.
    line = std::clamp(line, 0, count - 1);
    return LineAt(gen, line).startCharIdx;
}

int32_t InputField::GetLineEndPosition(TextGenerator* gen, int32_t line)
{
    line = std::max(line, 0);
    // The end is exclusive: it is where the next line starts. The last line ends at the visible
    // character count.
    if (line + 1 < gen->get_lineCount())
        return LineAt(gen, line + 1).startCharIdx;
    return gen->get_characterCountVisible();
}

int32_t InputField::DetermineCharacterLine(int32_t charPos, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    const int32_t count = generator->get_lineCount();
    for (int32_t i = 0; i < count - 1; ++i)
        if (LineAt(generator, i + 1).startCharIdx > charPos)
            return i;
    return std::max(count - 1, 0);
}

float InputField::LabelPixelsPerUnit()
{
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    // The result is used as a divisor throughout the caret geometry, so zero and negative values
    // are replaced by 1.
    return ppu > 0.0f ? ppu : 1.0f;
}

int32_t InputField::GetUnclampedCharacterLineFromPosition(Vector2 pos, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    // Walks down from the upper edge of the rectangle. Generator heights are divided by the pixels
    // per unit to match the local position. The result is -1 above the text and the line count
    // below it, which lets the caller tell these cases apart.
    float top = m_TextComponent->get_rectTransform()->get_rect().yMax();
    if (pos.y > top)
        return -1;
    const int32_t count = generator->get_lineCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const float height = float(LineAt(generator, i).height) / LabelPixelsPerUnit();
        if (pos.y > top - height && pos.y <= top)
            return i;
        top -= height;
    }
    return count;
}

int32_t InputField::GetCharacterIndexFromPosition(Vector2 pos)
{
    // The label's own generator holds the shown part, so the result counts from m_DrawStart, which
    // the pointer handlers add.
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    if (gen->get_lineCount() == 0)
        return 0;
    const int32_t line = GetUnclampedCharacterLineFromPosition(pos, gen);
    if (line < 0)
        return 0;
    const int32_t visible = gen->get_characterCountVisible();
    if (line >= gen->get_lineCount())
        return visible;
    const int32_t start = LineAt(gen, line).startCharIdx;
    const int32_t end = GetLineEndPosition(gen, line);
    const float ppu = LabelPixelsPerUnit();
    for (int32_t i = start; i < end && i < visible; ++i)
    {
        const UICharInfo info = CharAt(gen, i);
        const float left = info.cursorPos.x / ppu;
        const float width = info.charWidth / ppu;
        // The nearer edge of the character decides. With a left edge at 10 and a width of 8, a
        // press at 13 lands before the character, and one at 15 goes on to the next.
        if (pos.x - left < left + width - pos.x)
            return i;
    }
    return end;
}

Vector2 InputField::ScreenToLocal(Vector2 screen)
{
    Canvas* canvas = m_TextComponent->get_canvas();
    if (canvas == nullptr)
        return screen;
    Transform* t = m_TextComponent->get_transform();
    Vector3 local;
    // On an overlay canvas screen positions serve directly as world positions. Other canvases need
    // their camera: a ray through the screen point is met with the plane the text lies in. Without
    // a camera the local origin is returned.
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        local = t->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    else if (Camera* camera = canvas->get_worldCamera())
    {
        const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
        const Plane plane(t->get_forward(), t->get_position());
        float distance = 0;
        plane.Raycast(ray, distance);
        local = t->InverseTransformPoint(ray.GetPoint(distance));
    }
    else
        return Vector2(0, 0);
    return Vector2(local.x, local.y);
}

// ---- Caret geometry ----------------------------------------------------------------------------
void InputField::MarkGeometryAsDirty()
{
    // Just queues the field, and the registry calls Rebuild later, so several changes can share
    // one redraw. The cast relies on the class registration naming ICanvasElement among its
    // interfaces.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(reinterpret_cast<ICanvasElement*>(this));
}

void InputField::Rebuild(CanvasUpdate update)
{
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

void InputField::AssignPositioningIfNeeded()
{
    if (m_TextComponent == nullptr || caretRectTrans == nullptr)
        return;
    RectTransform* text = m_TextComponent->get_rectTransform();
    RectTransform* caret = caretRectTrans.Get();
    // Both placements in one read each: this runs every frame the field is focused.
    const RectTransform::Placement c = caret->GetPlacement(), t = text->GetPlacement();
    // The caret object has the same parent as the text, so equal local values make the two cover
    // each other. Comparing first spares the writes when nothing has moved.
    if (c.localPosition != t.localPosition || c.localRotation != t.localRotation || c.localScale != t.localScale ||
        c.anchorMin != t.anchorMin || c.anchorMax != t.anchorMax || c.anchoredPosition != t.anchoredPosition ||
        c.sizeDelta != t.sizeDelta || c.pivot != t.pivot)
    {
        caret->set_localPosition(text->get_localPosition());
        caret->set_localRotation(text->get_localRotation());
        caret->set_localScale(text->get_localScale());
        caret->set_anchorMin(text->get_anchorMin());
        caret->set_anchorMax(text->get_anchorMax());
        caret->set_anchoredPosition(text->get_anchoredPosition());
        caret->set_sizeDelta(text->get_sizeDelta());
        caret->set_pivot(text->get_pivot());
    }
}

void InputField::UpdateGeometry()
{
    if (!get_shouldHideMobileInput())
        return;
    // The caret object is made on the first redraw and reused afterwards. It stays out of saved
    // scenes and takes over the field's layer.
    if (m_CachedInputRenderer == nullptr && m_TextComponent != nullptr)
    {
        GameObject* go = GameObject::New(Str(U16(get_gameObject()->get_name()) + u" Input Caret"));
        go->set_hideFlags(HideFlags::DontSave);
        go->set_layer(get_gameObject()->get_layer());
        caretRectTrans = static_cast<RectTransform*>(go->AddComponent(TypeOf<RectTransform>()));
        caretRectTrans->SetParent(m_TextComponent->get_transform()->get_parent(), false);
        // Siblings are drawn in order, so being first puts the highlight behind the text.
        caretRectTrans->SetAsFirstSibling();
        m_CachedInputRenderer = go->AddComponent<CanvasRenderer>();
        m_CachedInputRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), nullptr);
        // Keeps a layout group on the shared parent from giving the caret a slot of its own and
        // moving the other children.
        go->AddComponent<LayoutElement>()->set_ignoreLayout(true);
        AssignPositioningIfNeeded();
    }
    if (m_CachedInputRenderer == nullptr)
        return;
    OnFillVBO(m_Vbo.Get());
    // An empty list means the field is not being edited or the caret is in its dark half. The old
    // mesh is then removed explicitly.
    if (m_Vbo->get_Count() > 0)
        m_CachedInputRenderer->SetVertices(m_Vbo.Get());
    else
        m_CachedInputRenderer->SetVertices(static_cast<brask::Array<UIVertex>*>(nullptr), 0);
    m_Vbo->Clear();
}

void InputField::OnFillVBO(VertexList* vbo)
{
    if (!m_AllowInput || m_TextComponent == nullptr)
        return;
    const Rect rect = m_TextComponent->get_rectTransform()->get_rect();
    const Vector2 size = rect.size();
    const Vector2 pivot = Text::GetTextAnchorPivot(m_TextComponent->get_alignment());
    const Vector2 reference(Mathf::Lerp(rect.xMin(), rect.xMax(), pivot.x),
                            Mathf::Lerp(rect.yMin(), rect.yMax(), pivot.y));
    // Measures how far the label shifts its text to meet whole pixels, so the caret can be shifted
    // by the same amount.
    Vector2 offset = m_TextComponent->PixelAdjustPoint(reference) - reference + Vector2::Scale(size, pivot);
    // Subtracting the nearest whole number leaves a part between -0.5 and 0.5: 3.3 gives 0.3 and
    // 3.7 gives -0.3.
    offset.x = offset.x - std::floor(0.5f + offset.x);
    offset.y = offset.y - std::floor(0.5f + offset.y);
    if (!get_hasSelection())
        GenerateCursor(vbo, offset);
    else
        GenerateHightlight(vbo, offset);
}

void InputField::CreateCursorVerts()
{
    m_CursorVerts = brask::Array<UIVertex>::New(4);
    for (int i = 0; i < 4; ++i)
    {
        UIVertex v = UIVertex::simpleVert();
        v.color = Color32(m_TextComponent->get_color());
        v.uv0 = Vector2(0, 0);
        (*m_CursorVerts)[i] = v;
    }
}

void InputField::GenerateCursor(VertexList* vbo, Vector2 roundingOffset)
{
    if (!m_CaretVisible)
        return;
    if (m_CursorVerts == nullptr)
        CreateCursorVerts();
    // The label's generator starts at m_DrawStart, so the caret is counted from there. A caret
    // before the shown part is held at 0.
    const int32_t adjustedPos = std::max(0, get_caretPositionInternal() - m_DrawStart);
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    if (gen == nullptr)
        return;
    const float ppu = LabelPixelsPerUnit();
    float height = float(m_TextComponent->get_fontSize());
    if (m_TextComponent->get_resizeTextForBestFit())
        height = float(gen->get_fontSizeUsedForBestFit()) / ppu;
    Vector2 start(0, 0);
    // Both bounds are tested, as the caret may stand one past the last visible character. Without
    // a matching entry it stays at the local origin.
    if (adjustedPos <= gen->get_characterCountVisible() && adjustedPos < gen->get_characters()->get_Count())
        start = CharAt(gen, adjustedPos).cursorPos;
    start.x /= ppu;
    const float right = m_TextComponent->get_rectTransform()->get_rect().xMax();
    if (start.x > right)
        start.x = right;
    const float x = start.x, y = start.y;
    // A quad one unit wide that hangs down from the character's top by the font height, listed
    // from the lower left corner round to the upper left.
    const Vector3 corners[4] = {Vector3(x, y - height, 0), Vector3(x + 1, y - height, 0), Vector3(x + 1, y, 0),
                                Vector3(x, y, 0)};
    const bool shift = roundingOffset != Vector2(0, 0);
    for (int i = 0; i < 4; ++i)
    {
        UIVertex v = (*m_CursorVerts)[i];
        v.position = corners[i];
        if (shift)
            v.position = v.position + Vector3(roundingOffset.x, roundingOffset.y, 0);
        (*m_CursorVerts)[i] = v;
        vbo->Add(v);
    }
    // Tells the input method where to place its window. The vertical value is taken from the
    // screen height, which turns an upward coordinate into a downward one.
    Input::set_compositionCursorPos(Vector2(x, float(Screen::get_height()) - y));
}

void InputField::GenerateHightlight(VertexList* vbo, Vector2 roundingOffset)
{
    int32_t startChar = std::max(0, get_caretPositionInternal() - m_DrawStart);
    int32_t endChar = std::max(0, get_caretSelectPositionInternal() - m_DrawStart);
    if (startChar > endChar)
        std::swap(startChar, endChar);
    // From here on the end is the last selected character itself: a selection from 2 to 5 covers
    // characters 2, 3 and 4.
    endChar -= 1;
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    int32_t currentLine = DetermineCharacterLine(startChar, gen);
    const float ppu = LabelPixelsPerUnit();
    float height = float(m_TextComponent->get_fontSize());
    if (m_TextComponent->get_resizeTextForBestFit())
        height = float(gen->get_fontSizeUsedForBestFit()) / ppu;
    // The first line of the full layout gives a better measure than the font size and replaces it
    // when available. Best fit overrides both with the size actually used. The value stays in
    // generator units and is divided further down.
    TextGenerator* own = get_cachedInputTextGenerator();
    if (own->get_lineCount() > 0)
        height = float(LineAt(own, 0).height);
    if (m_TextComponent->get_resizeTextForBestFit())
        height = float(own->get_fontSizeUsedForBestFit());
    int32_t nextLineStart = GetLineEndPosition(gen, currentLine);
    UIVertex vert = UIVertex::simpleVert();
    vert.uv0 = Vector2(0, 0);
    vert.color = Color32(m_SelectionColor);
    const Rect rect = m_TextComponent->get_rectTransform()->get_rect();
    const int32_t visible = gen->get_characterCountVisible();
    const int32_t infos = gen->get_characters()->get_Count();
    for (int32_t currentChar = startChar; currentChar <= endChar && currentChar < visible && currentChar < infos;
         ++currentChar)
    {
        // A rectangle is added where a line or the selection ends. With lines starting at 0 and 6
        // and a selection from 3 to 9, the first covers characters 3 to 5 and the second 6 to 8.
        if (currentChar + 1 != nextLineStart && currentChar != endChar)
            continue;
        const UICharInfo startInfo = CharAt(gen, startChar);
        const UICharInfo endInfo = CharAt(gen, currentChar);
        const Vector2 startPoint(startInfo.cursorPos.x / ppu, startInfo.cursorPos.y);
        Vector2 endPoint((endInfo.cursorPos.x + endInfo.charWidth) / ppu, startPoint.y - height / ppu);
        // When the last character's edge falls outside the rectangle, the highlight is drawn to
        // the right border.
        if (endPoint.x > rect.xMax() || endPoint.x < rect.xMin())
            endPoint.x = rect.xMax();
        const Vector2 corners[4] = {Vector2(startPoint.x, endPoint.y), Vector2(endPoint.x, endPoint.y),
                                    Vector2(endPoint.x, startPoint.y), Vector2(startPoint.x, startPoint.y)};
        for (const Vector2& c : corners)
        {
            vert.position = Vector3(c.x + roundingOffset.x, c.y + roundingOffset.y, 0);
            vbo->Add(vert);
        }
        // The next rectangle starts with the character that follows, on the next line.
        startChar = currentChar + 1;
        ++currentLine;
        nextLineStart = GetLineEndPosition(gen, currentLine);
    }
}

// ---- Registration ------------------------------------------------------------------------------
void InputField::SubmitEvent::Register(brask::ClassBuilder<SubmitEvent>& c)
{
    c.Name("KestoEngine.UI", "InputField/SubmitEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&SubmitEvent::Ctor);
}

void InputField::OnChangeEvent::Register(brask::ClassBuilder<OnChangeEvent>& c)
{
    c.Name("KestoEngine.UI", "InputField/OnChangeEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&OnChangeEvent::Ctor);
}

void InputField::OnValidateInput::Register(brask::ClassBuilder<OnValidateInput>& c)
{
    c.Name("KestoEngine.UI", "InputField/OnValidateInput", kPackageImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &OnValidateInput::Invoke);
}

void InputField::Register(brask::ClassBuilder<InputField>& c)
{
    using Self = InputField;
    // Method names here are more than labels for scripts: OnEnable looks up "MarkGeometryAsDirty"
    // and "UpdateLabel" by name with no parameters. "ForceLabelUpdate" is a second name for
    // UpdateLabel.
    c.Name("KestoEngine.UI", "InputField", kPackageImage).Implements(ICanvasElement::StaticClass());
    ES::ImplementHandlers<ES::IPointerClickHandler, ES::IBeginDragHandler, ES::IDragHandler, ES::IEndDragHandler,
                          ES::IUpdateSelectedHandler, ES::ISubmitHandler>(c);
    // Settings are stored with the scene and carry SerializeField because they are not public.
    // Runtime state is private and excluded from storage, so a loaded field starts without focus
    // or selection.
    constexpr auto kSerialized = BRASK_FIELD_FAMILY;
    constexpr auto kRuntime = BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED;
    c.Field("m_TextComponent", &Self::m_TextComponent, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Placeholder", &Self::m_Placeholder, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ContentType", &Self::m_ContentType, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_InputType", &Self::m_InputType, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_AsteriskChar", &Self::m_AsteriskChar, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_KeyboardType", &Self::m_KeyboardType, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_LineType", &Self::m_LineType, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HideMobileInput", &Self::m_HideMobileInput, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CharacterValidation", &Self::m_CharacterValidation, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CharacterLimit", &Self::m_CharacterLimit, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_EndEdit", &Self::m_EndEdit, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_OnValueChange", &Self::m_OnValueChange, kSerialized)
        .Attribute(SerializeField::StaticClass())
        // A callback is not stored in scene data.
        .Field("m_OnValidateInput", &Self::m_OnValidateInput, kSerialized | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_SelectionColor", &Self::m_SelectionColor, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Text", &Self::m_Text, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CaretBlinkRate", &Self::m_CaretBlinkRate, kSerialized)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CaretPosition", &Self::m_CaretPosition, kRuntime)
        .Field("m_CaretSelectPosition", &Self::m_CaretSelectPosition, kRuntime)
        .Field("caretRectTrans", &Self::caretRectTrans, kRuntime)
        .Field("m_CursorVerts", &Self::m_CursorVerts, kRuntime)
        .Field("m_InputTextCache", &Self::m_InputTextCache, kRuntime)
        .Field("m_CachedInputRenderer", &Self::m_CachedInputRenderer, kRuntime)
        .Field("m_PreventFontCallback", &Self::m_PreventFontCallback, kRuntime)
        .Field("m_Vbo", &Self::m_Vbo, kRuntime)
        .Field("m_AllowInput", &Self::m_AllowInput, kRuntime)
        .Field("m_ShouldActivateNextUpdate", &Self::m_ShouldActivateNextUpdate, kRuntime)
        .Field("m_UpdateDrag", &Self::m_UpdateDrag, kRuntime)
        .Field("m_DragPositionOutOfBounds", &Self::m_DragPositionOutOfBounds, kRuntime)
        .Field("m_CaretVisible", &Self::m_CaretVisible, kRuntime)
        .Field("m_BlinkCoroutine", &Self::m_BlinkCoroutine, kRuntime)
        .Field("m_BlinkStartTime", &Self::m_BlinkStartTime, kRuntime)
        .Field("m_DrawStart", &Self::m_DrawStart, kRuntime)
        .Field("m_DrawEnd", &Self::m_DrawEnd, kRuntime)
        .Field("m_DragCoroutine", &Self::m_DragCoroutine, kRuntime)
        .Field("m_OriginalText", &Self::m_OriginalText, kRuntime)
        .Field("m_WasCanceled", &Self::m_WasCanceled, kRuntime)
        .Field("m_HasDoneFocusTransition", &Self::m_HasDoneFocusTransition, kRuntime)
        .Field("m_ProcessingEvent", &Self::m_ProcessingEvent, kRuntime)
        .Field("m_MarkGeometryCallback", &Self::m_MarkGeometryCallback, kRuntime)
        .Field("m_UpdateLabelCallback", &Self::m_UpdateLabelCallback, kRuntime)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("LateUpdate", &Self::LateUpdate)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnDeselect", &Self::OnDeselect)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Method("OnUpdateSelected", &Self::OnUpdateSelected)
        .Method("Rebuild", &Self::Rebuild)
        .Method("get_transform", &Self::get_transformElement)
        .Method("IsDestroyed", &Self::IsDestroyedElement)
        .Method("LayoutComplete", &Self::LayoutComplete)
        .Method("GraphicUpdateComplete", &Self::GraphicUpdateComplete)
        .Method("UpdateLabel", &Self::UpdateLabel)
        .Method("MarkGeometryAsDirty", &Self::MarkGeometryAsDirty)
        .Method("ActivateInputField", &Self::ActivateInputField)
        .Method("DeactivateInputField", &Self::DeactivateInputField)
        .Method("SelectAll", &Self::SelectAll)
        .Method("ForceLabelUpdate", &Self::UpdateLabel)
        .Method("get_text", &Self::get_text)
        .Method("set_text", &Self::set_text)
        .Method("get_isFocused", &Self::get_isFocused)
        .Method("get_wasCanceled", &Self::get_wasCanceled)
        .Method("get_caretPosition", &Self::get_caretPosition)
        .Method("set_caretPosition", &Self::set_caretPosition)
        .Method("get_contentType", &Self::get_contentType)
        .Method("set_contentType", &Self::set_contentType)
        .Method("get_characterLimit", &Self::get_characterLimit)
        .Method("set_characterLimit", &Self::set_characterLimit)
        .Method("get_onValueChange", &Self::get_onValueChange)
        .Method("get_onEndEdit", &Self::get_onEndEdit);
    // Lets stored data that uses another key fill the present field. m_EndEdit accepts two such
    // keys. A field's name therefore cannot be changed without adding its current one here.
    brask::FieldAttribute(c, "m_TextComponent", FormerName("text"));
    brask::FieldAttribute(c, "m_InputType", FormerName("inputType"));
    brask::FieldAttribute(c, "m_AsteriskChar", FormerName("asteriskChar"));
    brask::FieldAttribute(c, "m_KeyboardType", FormerName("keyboardType"));
    brask::FieldAttribute(c, "m_HideMobileInput", FormerName("hideMobileInput"));
    brask::FieldAttribute(c, "m_CharacterValidation", FormerName("validation"));
    brask::FieldAttribute(c, "m_CharacterLimit", FormerName("characterLimit"));
    brask::FieldAttribute(c, "m_EndEdit", FormerName("m_OnSubmit"));
    brask::FieldAttribute(c, "m_EndEdit", FormerName("onSubmit"));
    brask::FieldAttribute(c, "m_OnValueChange", FormerName("onValueChange"));
    brask::FieldAttribute(c, "m_OnValidateInput", FormerName("onValidateInput"));
    brask::FieldAttribute(c, "m_SelectionColor", FormerName("selectionColor"));
    brask::FieldAttribute(c, "m_Text", FormerName("mValue"));
    AddClassAttribute(c, MenuEntry("UI/Input Field", 31));
}
} // namespace KestoEngine::UI
