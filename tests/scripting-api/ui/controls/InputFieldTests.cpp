// The input field in a world started as the player starts the script runtime: the validation
// rules, the content-type presets, the editing primitives, keys edited in place (another platform
// set), the caret blink, the label and the caret and highlight geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/RegisterImgui.h"
#include "scripting-api/ui/controls/InputField.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/Text.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "tests/Support/DynamicEngineFonts.h"
#include "tests/scripting-api/ui/controls/ControlsWorld.h"

namespace uicontrols
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
using Field = UI::InputField;
using Lines = std::vector<std::string>;

// One list for the whole test program, so it outlives a test: SetUp empties it, and tests that
// compare the whole list clear it again when earlier steps have already been recorded.
Lines& Heard()
{
    static Lines lines;
    return lines;
}

// Records "change:<text>" and "end:<text>".
class FieldListener : public brask::Object
{
    BRASK_CLASS(FieldListener, brask::Object)
public:
    // Both handlers read the text without a null check, so the events are expected to hand over a
    // string object even for an empty text.
    void Changed(brask::String* text) { Heard().push_back("change:" + text->ToUTF8()); }
    void Ended(brask::String* text) { Heard().push_back("end:" + text->ToUTF8()); }
};
// The method names given here are the strings NewField looks up, together with a parameter count
// of 1. Renaming a handler means changing both places.
void FieldListener::Register(brask::ClassBuilder<FieldListener>& c)
{
    c.Name("", "FieldListener").Method("Changed", &FieldListener::Changed).Method("Ended", &FieldListener::Ended);
}

brask::String* S(const char* text)
{
    return brask::String::New(text);
}
// A null string becomes "<null>", so a failed comparison can tell a missing string from an empty
// one instead of crashing on it.
std::string U8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

// The platform stays as the base world leaves it, which is the phone, so focus opens the on-screen
// keyboard. Tests that edit through key events use InPlaceFieldTest instead.
class InputFieldTest : public ControlsWorld
{
protected:
    static void SetUpTestSuite()
    {
        FieldListener::StaticClass();
        ControlsWorld::SetUpTestSuite();
        DynamicEngineFonts::StartClass();
        // The GUI state the clipboard's text editor measures with, made where the engine starts.
        InitGUIManager();
    }
    // The base comes first because the world must exist before fonts are made for it. The recorded
    // lines are cleared last, so that nothing from an earlier test or from set-up is counted.
    void SetUp() override
    {
        ControlsWorld::SetUp();
        m_Fonts.SetUp();
        Heard().clear();
    }
    // The keyboard, the composition string and the platform override live outside the world and
    // would leak into the next test, so they are reset by hand. The fonts go last, after the world
    // whose labels use them.
    void TearDown() override
    {
        // The clipboard's text editors leave the GUI's shared style and measured texts behind.
        K::ResetImguiStaticsForTests();
        TextMeshGenerator2::Flush();
        Field::ResetKeyboardForTests();
        s_Input->SetCompositionString("");
        systeminfo::SetRuntimePlatformOverride(-1);
        ControlsWorld::TearDown();
        m_Fonts.TearDown();
    }
    // A field over a text component of the size on the DejaVu font at 16 pixels, with recorders on
    // both events; its object is enabled after the references are set, as a loaded scene is.
    Field* NewField(const char* text = "", float width = 200, float height = 40)
    {
        K::RectTransform* rect = NewElement("Field", Canvas()->get_gameObject(), width, height);
        K::GameObject* go = rect->get_gameObject();
        // While the object is inactive, adding the components does not enable them; the
        // SetActive(true) at the end does so once everything is wired.
        go->SetActive(false);
        AddImage(rect);
        K::RectTransform* textRect = NewElement("Label", go, width, height);
        // Overwritten by each call, as is m_Placeholder: after a second NewField, both members
        // belong to the newer field.
        m_Label = textRect->get_gameObject()->AddComponent<UI::Text>();
        m_Label->set_font(
            static_cast<K::Font*>(Scripting::ScriptingWrapperFor(m_Fonts.Make(16, DynamicEngineFonts::Metrics::Face))));
        m_Label->set_fontSize(16);
        K::RectTransform* placeholderRect = NewElement("Placeholder", go, width, height);
        m_Placeholder = placeholderRect->get_gameObject()->AddComponent<UI::Image>();
        Field* field = go->AddComponent<Field>();
        field->set_textComponent(m_Label);
        field->set_placeholder(m_Placeholder);
        // Written straight to the member, so the setter does not run and the starting text does
        // not count as a change.
        field->m_Text = S(text);
        FieldListener* listener = brask::NewObject<FieldListener>();
        BraskMethod* changed = brask_class_get_method_from_name(FieldListener::StaticClass(), "Changed", 1);
        BraskMethod* ended = brask_class_get_method_from_name(FieldListener::StaticClass(), "Ended", 1);
        using Action = K::Events::KestoAction<brask::Ref<brask::String>>;
        field->get_onValueChange()->AddListener(Action::Create(listener, changed));
        field->get_onEndEdit()->AddListener(Action::Create(listener, ended));
        go->SetActive(true);
        return field;
    }
    // Takes focus as the next LateUpdate does.
    static void Focus(Field* field)
    {
        // Activation is only requested here; the LateUpdate that follows carries it out. Without
        // that call the field would still be unfocused at the check below.
        field->ActivateInputField();
        field->LateUpdate();
        // A failed ASSERT returns from this helper only, not from the test. That is why callers
        // wrap Focus in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(field->get_isFocused());
    }
    // One key press queued for the GUI and handled by the selected field.
    void Key(Field* field, K::KeyCode key, int modifiers = 0, char16_t character = 0)
    {
        // The modifiers are a bit mask, and a character of 0 stands for a key that types nothing,
        // such as Escape. The field takes the event from the GUI queue inside OnUpdateSelected, so
        // queueing has to come first.
        InputEvent e;
        e.type = InputEvent::kKeyDown;
        e.keycode = uint16_t(key);
        e.modifiers = modifiers;
        e.character = character;
        GetGUIEventManager().QueueEvent(e);
        field->OnUpdateSelected(Plain());
    }
    DynamicEngineFonts m_Fonts;
    UI::Text* m_Label = nullptr;
    UI::Image* m_Placeholder = nullptr;
};

// Editing in place: a desktop platform, where no on-screen keyboard is supported.
class InPlaceFieldTest : public InputFieldTest
{
protected:
    // The override is in force before a test body makes its field, and InputFieldTest::TearDown
    // removes it. With no on-screen keyboard, key events change the text directly.
    void SetUp() override
    {
        InputFieldTest::SetUp();
        systeminfo::SetRuntimePlatformOverride(int(K::RuntimePlatform::WindowsPlayer));
    }
};

// One call of Validate: the text so far, the index at which the character would go in, and the
// character. An expected value of 0 means refused; a value other than ch means the rule changed
// its case.
struct ValidationCase
{
    Field::CharacterValidation validation;
    const char* text;
    int pos;
    char16_t ch;
    char16_t expected;
};

TEST_F(InputFieldTest, EachValidationRuleAcceptsRefusesOrRecasesTheCharacter)
{
    using V = Field::CharacterValidation;
    // The position matters as much as the character. '5' is refused at 0 of "-3" because it would
    // land before the sign, while '-' passes at 0 of an empty text and fails at 1. Name lowers 'X'
    // after a letter and raises an accented letter at the start. The last row shows that None lets
    // even a control character through, so such characters must be filtered elsewhere.
    const ValidationCase cases[] = {
        {V::Integer, "", 0, u'-', u'-'},        {V::Integer, "-3", 0, u'5', 0},
        {V::Integer, "3", 1, u'-', 0},          {V::Integer, "3", 1, u'7', u'7'},
        {V::Integer, "3", 1, u'.', 0},          {V::Decimal, "1.5", 3, u'.', 0},
        {V::Decimal, "15", 2, u'.', u'.'},      {V::Alphanumeric, "a", 1, u'_', 0},
        {V::Alphanumeric, "a", 1, u'Z', u'Z'},  {V::Name, "a", 1, u'X', u'x'},
        {V::Name, "John ", 5, u' ', 0},         {V::Name, "O'B", 3, u'\'', 0},
        {V::Name, "Jo", 2, u'\'', u'\''},       {V::Name, "Jo", 2, u'3', 0},
        {V::Name, "", 0, u'\u00e9', u'\u00c9'}, {V::EmailAddress, "a@b", 3, u'@', 0},
        {V::EmailAddress, "a.", 2, u'.', 0},    {V::EmailAddress, "a", 1, u'+', u'+'},
        {V::EmailAddress, "a", 1, u'.', u'.'},  {V::EmailAddress, "a", 1, u' ', 0},
        {V::None, "", 0, u'\u0001', 1},
    };
    Field* field = NewField();
    for (const ValidationCase& c : cases)
    {
        // Set on the member, so that the loop changes the rule alone and leaves the content type
        // as it is.
        field->m_CharacterValidation = c.validation;
        EXPECT_EQ(int(c.expected), int(field->Validate(S(c.text), c.pos, c.ch)))
            << "rule " << int(c.validation) << " on \"" << c.text << "\" at " << c.pos << " with " << int(c.ch);
    }
    // The Integer rule would refuse 'x' in an enabled field, so getting 'x' back proves that the
    // rule was skipped.
    field->set_enabled(false);
    field->m_CharacterValidation = V::Integer;
    EXPECT_EQ(int(u'x'), int(field->Validate(S(""), 0, u'x'))) << "a disabled field validates nothing";
}

// Feeds each character with the text accepted so far, as typing at the end would. 'j' meets an
// empty text and 's' follows a space, so both come back as capitals; the other letters follow a
// letter and stay small. A result of 0 would be left out of the built text.
TEST_F(InputFieldTest, TypingANameCapitalisesEachWord)
{
    Field* field = NewField();
    field->m_CharacterValidation = Field::CharacterValidation::Name;
    std::u16string built;
    for (char16_t c : std::u16string(u"john smith"))
        if (char16_t accepted = field->Validate(
                brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(built.data()), int32_t(built.size())),
                int32_t(built.size()), c))
            built.push_back(accepted);
    EXPECT_TRUE(built == u"John Smith");
}

// Pin fills in four settings at once. Changing one of them afterwards turns the type to Custom but
// must leave the other three as the preset made them.
TEST_F(InputFieldTest, PresetsSetTheirFieldsAndAChangedSettingTurnsThemCustom)
{
    Field* field = NewField();
    field->set_contentType(Field::ContentType::Pin);
    EXPECT_EQ(Field::LineType::SingleLine, field->get_lineType());
    EXPECT_EQ(Field::InputType::Password, field->get_inputType());
    EXPECT_EQ(K::TouchScreenKeyboardType::NumberPad, field->get_keyboardType());
    EXPECT_EQ(Field::CharacterValidation::Integer, field->get_characterValidation());
    field->set_keyboardType(K::TouchScreenKeyboardType::Default);
    EXPECT_EQ(Field::ContentType::Custom, field->get_contentType());
    EXPECT_EQ(Field::InputType::Password, field->get_inputType());
    EXPECT_EQ(Field::CharacterValidation::Integer, field->get_characterValidation());
    EXPECT_EQ(Field::LineType::SingleLine, field->get_lineType());

    field->set_contentType(Field::ContentType::Standard);
    // Standard does not fix the line type, so this change keeps the preset. EmailAddress does: it
    // forces a single line, and choosing a multi-line type afterwards makes the field Custom.
    field->set_lineType(Field::LineType::MultiLineNewline);
    EXPECT_EQ(Field::ContentType::Standard, field->get_contentType());
    field->set_contentType(Field::ContentType::EmailAddress);
    EXPECT_EQ(Field::LineType::SingleLine, field->get_lineType());
    field->set_lineType(Field::LineType::MultiLineSubmit);
    EXPECT_EQ(Field::ContentType::Custom, field->get_contentType());
}

// With "b" selected in "abc", the text is already at the limit of 3. Append removes the selection
// first, leaving "ac", so 'x' fits at index 1 and the caret ends at 2. Checking the limit before
// the removal would refuse the character.
TEST_F(InPlaceFieldTest, TypingOverASelectionAtTheLimitReplacesIt)
{
    Field* field = NewField("abc");
    field->set_characterLimit(3);
    field->set_selectionAnchorPosition(1);
    field->set_selectionFocusPosition(2);
    field->Append(u'x');
    EXPECT_EQ("axc", U8(field->get_text()));
    EXPECT_EQ(2, field->get_caretPosition());
    field->Append(u'y');
    EXPECT_EQ("axc", U8(field->get_text())) << "the limit holds without a selection";
    // A single line: the removal of "b" is not announced apart from the insertion, and the refused
    // 'y' announces nothing.
    EXPECT_EQ((Lines{"change:axc"}), Heard());
}

// Change events follow real changes. Backspace at 0 has nothing to its left and setting "abc"
// again alters nothing, so the list stays empty up to the first real deletion.
TEST_F(InPlaceFieldTest, BackspaceAtTheStartAndAnEqualTextSendNothing)
{
    Field* field = NewField("abc");
    field->set_caretPosition(0);
    field->Backspace();
    EXPECT_EQ("abc", U8(field->get_text()));
    field->set_text(S("abc"));
    EXPECT_EQ(Lines{}, Heard());

    field->set_caretPosition(3);
    field->Backspace();
    EXPECT_EQ("ab", U8(field->get_text()));
    EXPECT_EQ(2, field->get_caretPosition());
    // From the front of "ab", ForwardSpace removes the character after the caret, which leaves
    // "b".
    field->set_caretPosition(0);
    field->ForwardSpace();
    EXPECT_EQ("b", U8(field->get_text()));
    EXPECT_EQ((Lines{"change:ab", "change:b"}), Heard());
}

TEST_F(InPlaceFieldTest, AShorterTextPullsTheCaretBackAndNullStoresEmpty)
{
    Field* field = NewField("abcdef");
    field->set_caretPosition(6);
    field->set_text(S("ab"));
    // The stored members are read rather than the getters, so that a clamping getter could not
    // hide an index still pointing past the end. Both ends of the selection must move from 6 to 2.
    EXPECT_EQ(2, field->m_CaretPosition);
    EXPECT_EQ(2, field->m_CaretSelectPosition);
    field->set_text(nullptr);
    // Null is replaced by an empty string object, so code that reads m_Text afterwards needs no
    // null check.
    ASSERT_NE(nullptr, field->m_Text.Get());
    EXPECT_EQ("", U8(field->m_Text.Get()));
    field->set_caretPosition(-4);
    EXPECT_EQ(0, field->get_caretPosition()) << "clamped";
}

// The anchor sits at the end and the focus at 0, so the anchor may be greater than the focus. Code
// that cuts out the selection has to order the two first, as GetSelectedString does to return
// "abc".
TEST_F(InPlaceFieldTest, SelectAllRunsBackwardsFromTheEnd)
{
    Field* field = NewField("abc");
    field->SelectAll();
    EXPECT_EQ(3, field->get_selectionAnchorPosition());
    EXPECT_EQ(0, field->get_selectionFocusPosition());
    EXPECT_EQ("abc", U8(field->GetSelectedString()));
}

// The composition is not yet part of the text, but its length counts towards the caret: stored
// position 1 plus the 2 characters of "xy" gives 3. The stored position itself stays 1, even after
// the attempt to move the anchor.
TEST_F(InPlaceFieldTest, APendingCompositionShiftsTheCaretAndLocksTheSelection)
{
    Field* field = NewField("abcd");
    field->set_caretPosition(1);
    s_Input->SetCompositionString("xy");
    EXPECT_EQ(3, field->get_caretPositionInternal());
    field->set_selectionAnchorPosition(0);
    EXPECT_EQ(1, field->m_CaretPosition) << "the anchor cannot be set while composing";
}

TEST_F(InPlaceFieldTest, EscapeRestoresTheTextFromTheStartOfFocusAndEndsWithIt)
{
    Field* field = NewField("start");
    ASSERT_NO_FATAL_FAILURE(Focus(field));
    EXPECT_EQ(5, field->get_selectionAnchorPosition()) << "focus selects all";
    EXPECT_EQ(0, field->get_selectionFocusPosition());
    // Focus has selected the whole text, so one typed character replaces all of "start".
    Key(field, K::KeyCode::Z, 0, u'z');
    EXPECT_EQ("z", U8(field->get_text()));
    // Drops the "change:z" line, leaving what Escape alone sends: first the change back to the old
    // text, then the end of editing with that same text.
    Heard().clear();
    Key(field, K::KeyCode::Escape);
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_TRUE(field->get_wasCanceled());
    EXPECT_EQ("start", U8(field->get_text()));
    EXPECT_EQ((Lines{"change:start", "end:start"}), Heard());
}

// The Return key arrives with a carriage return, and a newline field stores a line feed in its
// place. In the other two line types the same key ends the editing and leaves the text alone.
TEST_F(InPlaceFieldTest, ReturnInsertsALineFeedOnlyInANewlineField)
{
    for (const Field::LineType type :
         {Field::LineType::SingleLine, Field::LineType::MultiLineSubmit, Field::LineType::MultiLineNewline})
    {
        Field* field = NewField("ab");
        field->set_lineType(type);
        ASSERT_NO_FATAL_FAILURE(Focus(field));
        // Moves the caret behind "ab" and drops the selection made by focus; otherwise the line
        // feed would replace the text instead of following it.
        field->set_caretPosition(2);
        Key(field, K::KeyCode::Return, 0, u'\r');
        if (type == Field::LineType::MultiLineNewline)
        {
            EXPECT_EQ("ab\n", U8(field->get_text()));
            EXPECT_TRUE(field->get_isFocused());
        }
        else
        {
            EXPECT_EQ("ab", U8(field->get_text())) << int(type);
            EXPECT_FALSE(field->get_isFocused()) << int(type);
        }
    }
}

TEST_F(InPlaceFieldTest, SelectAllTakesTheControlKeyOfThePlatformAlone)
{
    // Bits of InputEvent::modifiers, named here so that the rows can combine them.
    constexpr int kShift = 1, kControl = 2, kAlt = 4, kCommand = 8;
    struct Case
    {
        K::RuntimePlatform platform;
        int modifiers;
        bool selects;
    };
    const Case cases[] = {
        {K::RuntimePlatform::WindowsPlayer, kControl, true},
        {K::RuntimePlatform::WindowsPlayer, kCommand, false},
        {K::RuntimePlatform::WindowsPlayer, kControl | kShift, false},
        {K::RuntimePlatform::WindowsPlayer, kControl | kAlt, false},
        {K::RuntimePlatform::OSXEditor, kCommand, true},
        {K::RuntimePlatform::OSXPlayer, kCommand, true},
        {K::RuntimePlatform::OSXWebPlayer, kCommand, true},
        {K::RuntimePlatform::OSXPlayer, kControl, false},
    };
    // One field serves all the rows, so the platform has to be looked up when the key is handled;
    // a value remembered from the field's creation would fail the Mac rows.
    Field* field = NewField("abc");
    for (const Case& c : cases)
    {
        systeminfo::SetRuntimePlatformOverride(int(c.platform));
        // Collapses both ends to 1, so a selection made by the previous row cannot pass for this
        // row's result.
        field->set_caretPosition(1);
        InputEvent e;
        e.type = InputEvent::kKeyDown;
        e.keycode = uint16_t(K::KeyCode::A);
        e.modifiers = c.modifiers;
        // The event is built by hand and given straight to KeyPressed, so this test needs neither
        // the GUI queue nor a focused field.
        K::Event* evt = K::Event::New();
        evt->Record() = e;
        field->KeyPressed(evt);
        EXPECT_EQ(c.selects, field->get_hasSelection())
            << "platform " << int(c.platform) << " modifiers " << c.modifiers;
    }
}

// Copy, cut and paste with the platform's control key: the selection goes to the system
// clipboard (nothing of a password), and a paste passes the limit and drops control characters.
TEST_F(InPlaceFieldTest, CopyCutAndPasteGoThroughTheSystemClipboard)
{
    constexpr int kControl = 2;
    struct Case
    {
        Field::InputType inputType;
        K::KeyCode key;
        const char* clipboardBefore;
        int limit;
        const char* text;
        const char* clipboard;
    };
    // Each case starts from "abcd" with "bc" selected.
    const Case cases[] = {
        {Field::InputType::Standard, K::KeyCode::C, "old", 0, "abcd", "bc"},
        {Field::InputType::Password, K::KeyCode::C, "old", 0, "abcd", ""},
        {Field::InputType::Standard, K::KeyCode::X, "old", 0, "ad", "bc"},
        {Field::InputType::Password, K::KeyCode::X, "old", 0, "ad", ""},
        {Field::InputType::Standard, K::KeyCode::V, "x\ty\nz", 0, "axyzd", "x\ty\nz"},
        {Field::InputType::Standard, K::KeyCode::V, "wxyz", 4, "awxd", "wxyz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " from key " + std::to_string(int(c.key)));
        Field* field = NewField("abcd");
        field->m_InputType = c.inputType;
        field->set_characterLimit(c.limit);
        ASSERT_NO_FATAL_FAILURE(Focus(field));
        // Set after Focus, which selects everything and would overwrite these two positions.
        field->set_selectionAnchorPosition(1);
        field->set_selectionFocusPosition(3);
        // The clipboard is shared by all fields and keeps the previous row's result, so it gets a
        // known value just before the key.
        Field::set_clipboard(S(c.clipboardBefore));
        Key(field, c.key, kControl);
        EXPECT_EQ(c.text, U8(field->get_text()));
        EXPECT_EQ(c.clipboard, U8(Field::get_clipboard()));
        // Switched off so that this row's field is out of play before the next row's field takes
        // focus.
        field->get_gameObject()->SetActive(false);
    }
}

// Typed characters pass the label's font: DEL and characters the font has no glyph for (a dynamic
// font has one for everything from the space up) are dropped, tab and line feed always pass (a
// single-line field ignores the tab itself).
TEST_F(InPlaceFieldTest, TypedCharactersNeedAGlyphExceptTabAndLineFeed)
{
    struct Case
    {
        char16_t ch;
        bool valid;
        const char* typedIntoMultiLine;
    };
    const Case cases[] = {
        {u'a', true, "a"},   {u'\u00e9', true, "\xC3\xA9"},
        {u'\t', true, "\t"}, {u'\n', true, "\n"},
        {127, false, ""},    {1, false, ""},
        {27, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.ch));
        Field* field = NewField("");
        // A newline field accepts tab and line feed, which leaves the glyph check as the one thing
        // that can drop a character here.
        field->m_LineType = Field::LineType::MultiLineNewline;
        EXPECT_EQ(c.valid, field->IsValidChar(c.ch));
        ASSERT_NO_FATAL_FAILURE(Focus(field));
        // Sent without a key code, so 27 and 127 are handled as typed characters and not as the
        // Escape or Delete key.
        Key(field, K::KeyCode::None, 0, c.ch);
        EXPECT_EQ(c.typedIntoMultiLine, U8(field->get_text()));
        field->get_gameObject()->SetActive(false);
    }
    Field* single = NewField("");
    ASSERT_NO_FATAL_FAILURE(Focus(single));
    Key(single, K::KeyCode::Tab, 0, u'\t');
    EXPECT_EQ("", U8(single->get_text())) << "a single-line field ignores the tab";
}

// The first argument is shift, the second moves by words. In "ab cd" a word move stops at the
// start of a word, so going right from 0 and going left from 5 both give 3. The text has one line,
// so up goes to its start and down to its end.
TEST_F(InPlaceFieldTest, CaretMovesCollapseSkipWordsAndJumpLines)
{
    Field* field = NewField("ab cd");
    field->set_selectionAnchorPosition(1);
    field->set_selectionFocusPosition(4);
    // A plain left move on the selection 1 to 4 gives its left end, 1, and not the 3 that stepping
    // back from the focus would give.
    field->MoveLeft(false, false);
    EXPECT_EQ(1, field->get_selectionAnchorPosition());
    EXPECT_EQ(1, field->get_selectionFocusPosition()) << "the selection collapses to its left end";
    field->set_caretPosition(0);
    field->MoveRight(false, true);
    EXPECT_EQ(3, field->get_caretPosition());
    field->set_caretPosition(5);
    field->MoveLeft(false, true);
    EXPECT_EQ(3, field->get_caretPosition());
    field->set_caretPosition(2);
    field->MoveUp(false);
    EXPECT_EQ(0, field->get_caretPosition());
    field->MoveDown(false);
    EXPECT_EQ(5, field->get_caretPosition());
    field->MoveLeft(true, false);
    EXPECT_EQ(5, field->get_selectionAnchorPosition());
    EXPECT_EQ(4, field->get_selectionFocusPosition()) << "shift moves only the focus";
}

TEST_F(InPlaceFieldTest, TheCaretBlinksByTheRateOnUnscaledTimeAndARateOfZeroIsSteady)
{
    Field* field = NewField("abc");
    ASSERT_NO_FATAL_FAILURE(Focus(field));
    // Period 1 / 1.7 s: visible for its first half.
    struct Probe
    {
        double at;
        bool visible;
    };
    double now = 0;
    // A period lasts about 0.588 s and its visible half about 0.294 s. So 0.1 is visible and 0.4
    // hidden, 0.65 is 0.06 s into the second period and visible again, and 0.95 is 0.36 s into it
    // and hidden.
    for (const Probe& p : {Probe{0.1, true}, Probe{0.4, false}, Probe{0.65, true}, Probe{0.95, false}})
    {
        // Frames takes a duration, while the probes give times since focus, so the time already
        // run is subtracted.
        Frames(p.at - now, 0.01);
        now = p.at;
        EXPECT_EQ(p.visible, field->m_CaretVisible) << "at " << p.at << " s";
    }
    field->set_caretBlinkRate(0);
    Frames(0.5, 0.01);
    EXPECT_TRUE(field->m_CaretVisible);
    // The second wait matters: with the old rhythm still running, 1.45 s would fall in a visible
    // half and 1.75 s in a hidden one, so one check alone could pass by luck.
    Frames(0.3, 0.01);
    EXPECT_TRUE(field->m_CaretVisible);
}

TEST_F(InPlaceFieldTest, APasswordShowsAsterisksAndAnEmptyTextShowsThePlaceholder)
{
    Field* field = NewField("abc");
    field->set_inputType(Field::InputType::Password);
    field->UpdateLabel();
    EXPECT_EQ("***", U8(m_Label->get_text()));
    EXPECT_FALSE(m_Placeholder->get_enabled());
    EXPECT_EQ(3, field->get_cachedInputTextGenerator()->get_characterCountVisible());

    // From here on m_Label and m_Placeholder are those of the new, empty field.
    Field* empty = NewField("");
    empty->UpdateLabel();
    EXPECT_EQ("", U8(m_Label->get_text()));
    EXPECT_TRUE(m_Placeholder->get_enabled());
    EXPECT_EQ(0, empty->get_cachedInputTextGenerator()->get_characterCountVisible()) << "no layout ran";
}

// A label 60 wide cannot show 26 letters at this font size, so the field hands it only the part
// from m_DrawStart up to, but not including, m_DrawEnd. UpdateLabel moves that window so that the
// caret stays inside it.
TEST_F(InPlaceFieldTest, ANarrowSingleLineWindowFollowsTheCaretBothWays)
{
    Field* field = NewField("abcdefghijklmnopqrstuvwxyz", 60, 30);
    ASSERT_NO_FATAL_FAILURE(Focus(field));
    field->set_caretPosition(26);
    field->UpdateLabel();
    EXPECT_EQ(26, field->m_DrawEnd) << "the caret is the window's last position";
    EXPECT_GT(field->m_DrawStart, 10);
    const std::string shown = U8(m_Label->get_text());
    EXPECT_EQ(size_t(field->m_DrawEnd - field->m_DrawStart), shown.size());
    EXPECT_EQ('z', shown.back());

    // Index 2 lies left of the current window, so the window is rebuilt from the caret onwards,
    // and its end then follows from the width.
    field->set_caretPosition(2);
    field->UpdateLabel();
    EXPECT_EQ(2, field->m_DrawStart) << "the window starts at the caret";
    EXPECT_LT(field->m_DrawEnd, 26);
}

TEST_F(InPlaceFieldTest, ASelectionDrawsOneQuadPerLineAndAPointPicksTheNearerEdge)
{
    Field* field = NewField("aaaa bbbb", 60, 200);
    field->set_lineType(Field::LineType::MultiLineNewline);
    field->set_text(S("aaaa\nbbbb"));
    ASSERT_NO_FATAL_FAILURE(Focus(field));
    RenderStep();
    System::Collections::Generic::List<K::UIVertex>* verts = System::Collections::Generic::List<K::UIVertex>::New();
    // Positions 2 to 7 of "aaaa\nbbbb" cover the end of the first line and the first two letters
    // of the second: two quads of four vertices make 8.
    field->set_selectionAnchorPosition(2);
    field->set_selectionFocusPosition(7);
    field->UpdateLabel();
    RenderStep();
    field->OnFillVBO(verts);
    EXPECT_EQ(8, verts->get_Count()) << "a selection over two lines";
    // Emptied so that the next count belongs to one fill alone.
    verts->Clear();
    field->set_selectionAnchorPosition(1);
    field->set_selectionFocusPosition(2);
    field->OnFillVBO(verts);
    EXPECT_EQ(4, verts->get_Count()) << "one character";

    K::TextGenerator* gen = m_Label->get_cachedTextGenerator();
    ASSERT_GT(gen->get_characterCountVisible(), 1);
    const K::UICharInfo first = gen->get_characters()->get_Item(0);
    // The generator's positions are in pixels, while the field is asked in the label's own units,
    // hence the division.
    const float ppu = m_Label->get_pixelsPerUnit();
    // A little below the cursor's y, which puts the point inside the first line.
    const float y = gen->get_characters()->get_Item(0).cursorPos.y - 2;
    // Three quarters of the way across character 0 is nearer its right edge, so the answer is 1;
    // one quarter across gives 0.
    const float right = (first.cursorPos.x + first.charWidth * 0.75f) / ppu;
    const float left = (first.cursorPos.x + first.charWidth * 0.25f) / ppu;
    EXPECT_EQ(1, field->GetCharacterIndexFromPosition(K::Vector2(right, y))) << "right half: the index after";
    EXPECT_EQ(0, field->GetCharacterIndexFromPosition(K::Vector2(left, y)));
}

// The first UpdateLabel runs in a tall box just to measure a line. The box is then made exactly
// two lines high, so the test depends on no font's numbers and fails if the fit test is strict.
TEST_F(InPlaceFieldTest, AMultiLineWindowHoldingExactlyTwoLinesShowsTwo)
{
    Field* field = NewField("", 100, 200);
    field->set_lineType(Field::LineType::MultiLineNewline);
    field->m_Text = S("a\nb\nc\nd");
    field->UpdateLabel();
    K::TextGenerator* gen = field->get_cachedInputTextGenerator();
    ASSERT_EQ(4, gen->get_lineCount());
    const int lineHeight = gen->get_lines()->get_Item(0).height;
    ASSERT_GT(lineHeight, 0);
    m_Label->get_rectTransform()->set_sizeDelta(K::Vector2(100, float(2 * lineHeight)));
    field->set_caretPosition(0);
    field->UpdateLabel();
    EXPECT_EQ(0, field->m_DrawStart);
    // The two lines are "a\n" and "b\n", four characters, so the window ends where the third line
    // begins, at index 4.
    EXPECT_EQ(4, field->m_DrawEnd) << "a line fits when the height left equals its own";
    EXPECT_EQ("a\nb\n", U8(m_Label->get_text()));
}

TEST_F(InPlaceFieldTest, AFirstPressSelectsAllAndASecondPlacesTheCaretUnderThePointer)
{
    // An overlay canvas: screen points map straight into the label's space.
    static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(Canvas()))
        ->SetRenderMode(::Canvas::kScreenSpaceOverlay);
    Field* field = NewField("abcd");
    field->UpdateLabel();
    RenderStep();
    K::TextGenerator* gen = m_Label->get_cachedTextGenerator();
    ASSERT_GE(gen->get_characterCountVisible(), 4);
    const K::UICharInfo third = gen->get_characters()->get_Item(2);
    const float ppu = m_Label->get_pixelsPerUnit();
    // The right half of the third character, in screen pixels (an overlay canvas's world space).
    const K::Vector3 at = m_Label->get_transform()->TransformPoint(
        K::Vector3((third.cursorPos.x + third.charWidth * 0.8f) / ppu, third.cursorPos.y - 4, 0));
    // On an unfocused field the LateUpdate grants focus and selects everything, which overrides
    // the caret set by the press. On a focused field nothing overrides it, so the pressed position
    // stays.
    auto press = [&] {
        K::EventSystems::PointerEventData* data = Pointer();
        data->position = K::Vector2(at.x, at.y);
        field->OnPointerDown(data);
        field->LateUpdate();
    };
    press();
    ASSERT_TRUE(field->get_isFocused());
    EXPECT_EQ(4, field->get_selectionAnchorPosition()) << "the press that gives focus selects all";
    EXPECT_EQ(0, field->get_selectionFocusPosition());
    // The point lies 0.8 of the way across the character at index 2, past its middle, so both ends
    // go to 3.
    press();
    EXPECT_EQ(3, field->get_selectionAnchorPosition()) << "the second press: after the third character";
    EXPECT_EQ(3, field->get_selectionFocusPosition());
}

TEST_F(InPlaceFieldTest, ADragLeftOfASingleLineFieldMovesTheFocusOneLeftEachTwentiethOfASecond)
{
    Field* field = NewField("abcdefghijklmnopqrstuvwxyz", 60, 30);
    ASSERT_NO_FATAL_FAILURE(Focus(field));
    field->set_caretPosition(26);
    field->UpdateLabel();
    const int drawStart = field->m_DrawStart;
    // More than 10 characters hidden on the left leave room for all the steps below without
    // reaching index 0.
    ASSERT_GT(drawStart, 10);
    // The label is 60 wide, so local x -100 lies beyond its left edge whatever the pivot is.
    const K::Vector3 left = m_Label->get_transform()->TransformPoint(K::Vector3(-100, 0, 0));
    K::EventSystems::PointerEventData* data = Pointer();
    data->position = K::Vector2(left.x, left.y);
    field->OnBeginDrag(data);
    field->OnDrag(data);
    EXPECT_EQ(drawStart - 1, field->get_selectionFocusPosition()) << "the window's first index, then one step";
    EXPECT_EQ(26, field->get_selectionAnchorPosition());
    // Slightly more than 0.2 s, so that the fourth step of 0.05 s is due; the tolerance of 1 below
    // absorbs how the frames fall.
    Frames(0.205, 0.01);
    EXPECT_NEAR(drawStart - 5, field->get_selectionFocusPosition(), 1) << "four more steps in 0.2 s";
    field->OnEndDrag(data);
    const int stopped = field->get_selectionFocusPosition();
    // As long as the wait before, which would bring about four more steps if the scrolling were
    // still running.
    Frames(0.2, 0.01);
    EXPECT_EQ(stopped, field->get_selectionFocusPosition()) << "the end of the drag stops the scrolling";
}

// Keyboard mode (the phone platform): what the keyboard holds comes back in LateUpdate, filtered
// and cut to the limit, and the keyboard is given the result; a line feed in a submitting field
// ends the editing with the text before it.
TEST_F(InputFieldTest, KeyboardTextComesBackFilteredCutToTheLimitOrSubmitted)
{
    using L = Field::LineType;
    using V = Field::CharacterValidation;
    struct Case
    {
        L lineType;
        V validation;
        int limit;
        const char* typed;
        const char* text;
        const char* keyboard;
        bool focused;
        Lines heard;
    };
    // In "-1a-2" the letter is refused, and so is the second '-', since it is no longer at the
    // start, which leaves "-12". The last row meets both endings: the limit cuts the text to
    // "abc", yet the line feed further on still submits it.
    const Case cases[] = {
        {L::SingleLine, V::None, 5, "abcdefg", "abcde", "abcde", true, {"change:abcde"}},
        {L::SingleLine, V::Integer, 0, "-1a-2", "-12", "-12", true, {"change:-12"}},
        {L::MultiLineNewline, V::None, 0, "a\rb", "a\nb", "a\nb", true, {"change:a\nb"}},
        {L::MultiLineSubmit, V::None, 0, "ab\ncd", "ab", "ab", false, {"change:ab", "end:ab"}},
        {L::MultiLineSubmit, V::None, 3, "abcd\ne", "abc", "abc", false, {"change:abc", "end:abc"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Cleared per row, because the expected list holds one row's events in full.
        Heard().clear();
        Field* field = NewField("");
        field->m_LineType = c.lineType;
        field->m_CharacterValidation = c.validation;
        field->set_characterLimit(c.limit);
        ASSERT_NO_FATAL_FAILURE(Focus(field));
        ASSERT_NE(nullptr, Field::m_Keyboard.Get());
        // A reference of the test's own: a submitting row makes the field drop its keyboard, and
        // the keyboard's text is still read afterwards.
        brask::Ref<K::TouchScreenKeyboard> keyboard = Field::m_Keyboard.Get();
        keyboard->set_text(S(c.typed));
        field->LateUpdate();
        EXPECT_EQ(c.text, U8(field->m_Text.Get()));
        EXPECT_EQ(c.keyboard, U8(keyboard->get_text()));
        EXPECT_EQ(c.focused, field->get_isFocused());
        EXPECT_EQ(c.heard, Heard());
        if (c.focused)
        {
            // The caret goes to the end of the accepted text. The byte count can stand for the
            // index because the texts here are plain ASCII.
            EXPECT_EQ(int(std::string(c.text).size()), field->get_caretPosition());
            field->LateUpdate();
            EXPECT_EQ(c.heard, Heard()) << "an unchanged keyboard text sends nothing";
        }
        else
            EXPECT_EQ(nullptr, Field::m_Keyboard.Get()) << "the keyboard is dropped";
        field->get_gameObject()->SetActive(false);
        // The keyboard is a static member shared by all fields, so the next row must not find this
        // one's.
        Field::ResetKeyboardForTests();
    }
}

// Values stored under the fields' older names are read into the current ones. The validation
// callback is the one field not kept in scene data.
TEST_F(InputFieldTest, RenamedFieldsCarryTheirFormerNames)
{
    struct Case
    {
        const char* field;
        std::vector<std::string> formerNames;
        // True unless a row says otherwise; m_OnValidateInput is the row that does, although it
        // too carries an older name.
        bool stored = true;
    };
    // The names are compared as a list, so the two of m_EndEdit must come back in this order. An
    // empty list demands that the field has no older name at all.
    const Case cases[] = {
        {"m_TextComponent", {"text"}},
        {"m_InputType", {"inputType"}},
        {"m_AsteriskChar", {"asteriskChar"}},
        {"m_KeyboardType", {"keyboardType"}},
        {"m_HideMobileInput", {"hideMobileInput"}},
        {"m_CharacterValidation", {"validation"}},
        {"m_CharacterLimit", {"characterLimit"}},
        {"m_EndEdit", {"m_OnSubmit", "onSubmit"}},
        {"m_OnValueChange", {"onValueChange"}},
        {"m_OnValidateInput", {"onValidateInput"}, false},
        {"m_SelectionColor", {"selectionColor"}},
        {"m_Text", {"mValue"}},
        {"m_Placeholder", {}},
        {"m_ContentType", {}},
        {"m_LineType", {}},
        {"m_CaretBlinkRate", {}},
    };
    BraskClass* former = K::Serialization::FormerlySerializedAsAttribute::StaticClass();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        // The lookup uses the registered name, so a member renamed without updating this table
        // stops the test here.
        BraskClassField* field = brask_class_get_field_from_name(Field::StaticClass(), c.field);
        ASSERT_NE(nullptr, field);
        EXPECT_EQ(c.stored, brask_field_has_attribute(field, K::SerializeField::StaticClass()));
        std::vector<std::string> names;
        for (BraskObject* attribute : brask_field_get_attribute_objects(field, former))
            names.push_back(
                static_cast<K::Serialization::FormerlySerializedAsAttribute*>(attribute)->get_oldName()->ToUTF8());
        EXPECT_EQ(c.formerNames, names);
    }
}

// The same field is tried on both platforms, so the platform alone decides whether UpdateGeometry
// makes the caret object.
TEST_F(InputFieldTest, OnAPhoneAFieldShowingThePlatformInputMakesNoCaretObject)
{
    Field* field = NewField("abc");
    field->m_HideMobileInput = false;
    // Set by hand instead of through Focus, so that the field counts as editing without a keyboard
    // being opened.
    field->m_AllowInput = true;
    field->UpdateGeometry();
    // Rebuild is tried as well as the direct call, since the caret object must not appear by that
    // way either.
    field->Rebuild(UI::CanvasUpdate::LatePreRender);
    EXPECT_EQ(nullptr, field->caretRectTrans.Get());

    systeminfo::SetRuntimePlatformOverride(int(K::RuntimePlatform::WindowsPlayer));
    field->UpdateGeometry();
    ASSERT_NE(nullptr, field->caretRectTrans.Get()) << "elsewhere the field draws its own caret";
    K::GameObject* caret = field->caretRectTrans->get_gameObject();
    // The first word is the field object's own name, given in NewField.
    EXPECT_EQ("Field Input Caret", U8(caret->get_name()));
    EXPECT_EQ(4, static_cast<::Object*>(Scripting::GetCachedPtrFromScriptingWrapper(caret))->GetHideFlags());
    // The caret object stands beside the label, under the same parent, and not beneath the label
    // itself.
    K::Transform* parent = m_Label->get_transform()->get_parent();
    EXPECT_EQ(parent, field->caretRectTrans->get_parent());
    EXPECT_EQ(static_cast<K::Transform*>(field->caretRectTrans.Get()), parent->GetChild(0)) << "its first child";
}
} // namespace
} // namespace uicontrols
