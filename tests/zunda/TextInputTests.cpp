// The text input on the device (the shell's on-screen keyboard) and elsewhere (typed characters):
// the character limit, the validation rules, submitting, the keyboard the system closed, the
// single-line tail, the event camera's input focus, the saved input and the chat input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/OptionProbe.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/ChatInput.h"
#include "zunda/UIInput.h"
#include "zunda/UIInputSaved.h"
#include "zunda/UIInputValidator.h"
#include "zunda/UILabel.h"
#include "zunda/UITextList.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using Pivot = zunda::UIWidget::Pivot;
using zunda::UIInput;

// Passed to the platform override so that a selected field takes typed characters and opens no
// on-screen keyboard.
constexpr int kWindowsPlayer = 2;

// Fixture for fields on a world with one event camera. Without an override the platform is the
// device, so selecting a field opens the shell's keyboard; tests of typed characters call
// OnAnotherPlatform before they select. What a field sends is read back from OptionProbe as lines
// of object name, message and text.
class ZundaTextInput : public TouchWorld
{
protected:
    static void SetUpTestSuite()
    {
        TouchWorld::SetUpTestSuite();
        // The result is dropped; the call is made for its effect on the class, ahead of the first
        // test that adds the probe as a component.
        OptionProbe::StaticClass();
    }
    void SetUp() override
    {
        TouchWorld::SetUp();
        // The keyboard, the preferences, the probe's lines and UIInput's statics belong to the
        // process and not to the fixture, so each is cleared here or one test's leftovers would
        // show in the next.
        KeyboardDelegate::Destroy();
        ::PlayerPrefs::SetPreferencesFile("");
        ::PlayerPrefs::DeleteAll();
        OptionProbe::Clear();
        UIInput::ResetForTests();
        // The set holds '|' because a selected field appends it to its label as the caret, where
        // it takes up width like any glyph. MakeBoxFont adds the space itself.
        font = MakeBoxFont(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-'|*.");
        // Selection reaches the field through the event camera that draws its layer.
        camera = NewEventCamera("camera", 0);
    }
    // The order matters: the selection is dropped while the field and its keyboard still exist,
    // then the keyboard goes, and the world that holds the objects goes last.
    void TearDown() override
    {
        zunda::UICamera::set_selectedObject(nullptr); // a field still selected lets its keyboard go
        KeyboardDelegate::Destroy();
        ::PlayerPrefs::DeleteAll();
        TouchWorld::TearDown();
    }
    // A field "field" with a probe, its label (box font at scale 20, `lineWidth` pixels, left pivot)
    // on a child, and the given input class.
    template <class T = UIInput> T* NewField(int32_t lineWidth = 0, int32_t maxLines = 1)
    {
        GameObject* go = NewObject("field");
        // The probe sits on the field's own object, which is where the field's messages arrive.
        go->AddComponent<OptionProbe>();
        GameObject* labelObject = NewObject("label", go);
        labelObject->get_transform()->set_localPosition(Vector3(-30, 0, 0));
        // The box font's size is 20, so at scale 20 one font pixel is one unit and each glyph
        // advances 10.
        labelObject->get_transform()->set_localScale(Vector3(20, 20, 1));
        zunda::UILabel* label = labelObject->AddComponent<zunda::UILabel>();
        label->set_font(font);
        label->set_pivot(Pivot::Left);
        label->set_lineWidth(lineWidth);
        label->set_maxLineCount(maxLines);
        // Set before the field exists, because the field takes the text its label has at first use
        // as its default text.
        label->set_text(Str("Your name"));
        return go->AddComponent<T>();
    }
    static void OnAnotherPlatform() { systeminfo::SetRuntimePlatformOverride(kWindowsPlayer); }
    static KeyboardDelegate& Keyboard() { return KeyboardDelegate::Instance(); }

    // Typed text as the handling event camera delivers it (its submit keys current).
    void Type(UIInput* field, const char* text)
    {
        // The field looks up the submit keys through the current camera, so text containing Return
        // has to go through here. Tests without a submit key call OnInput directly.
        zunda::UICamera::current = camera;
        field->OnInput(Str(text));
        zunda::UICamera::current = nullptr;
    }

    zunda::UIFont* font = nullptr;
    zunda::UICamera* camera = nullptr;
};

TEST_F(ZundaTextInput, TheKeyboardsTextIsCutToMaxCharsInTheFieldAndTheKeyboard)
{
    UIInput* field = NewField();
    field->maxChars = 5;
    field->set_selected(true);
    ASSERT_TRUE(field->mKeyboard != nullptr) << "platform 8 opens the on-screen keyboard";
    EXPECT_EQ("", Keyboard().getText()) << "the default text is not edited";
    Keyboard().setText("abcdefg");
    // The field polls: the keyboard's new text has no effect until Update reads it. Seven
    // characters are cut to "abcde", and the cut text is written back so both sides agree.
    field->Update();
    EXPECT_EQ("abcde", field->get_text()->ToUTF8());
    EXPECT_EQ("abcde", Keyboard().getText());
    // One message is sent, and it carries the text after the cut.
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"field OnInputChanged abcde"}));
    EXPECT_EQ("abcde|", field->label->get_text()->ToUTF8()) << "the caret while selected";
}

TEST_F(ZundaTextInput, DoneSubmitsTheTextAndDeselectsWhileACancelOrASystemCloseSubmitsNothing)
{
    struct Case
    {
        const char* name;
        void (*close)(KeyboardDelegate&);
        Lines heard;
    };
    // For "done" the change is reported before the submission, both with the full text. The other
    // two expect no lines at all, although the keyboard held "hello world" when it closed.
    const Case cases[] = {
        {"done",
         [](KeyboardDelegate& k) { k.textInputDone(); },
         {"field OnInputChanged hello world", "field OnSubmit hello world"}},
        {"cancel", [](KeyboardDelegate& k) { k.textInputCancel(); }, {}}, // the keyboard drops the edit
        {"system", [](KeyboardDelegate& k) { k.systemHideKeyboard(); }, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The probe's lines add up across rounds, so without this the second case would also see
        // those of the first.
        OptionProbe::Clear();
        UIInput* field = NewField();
        field->set_selected(true);
        Keyboard().setText("hello world");
        c.close(Keyboard());
        field->Update();
        // The second Update shows that a close is handled once; handling it again would add
        // another OnSubmit line.
        field->Update();
        EXPECT_EQ(OptionProbe::Lines(), c.heard);
        EXPECT_FALSE(field->get_selected());
        EXPECT_TRUE(field->mKeyboard == nullptr);
        EXPECT_TRUE(UIInput::current == nullptr);
        KestoEngine::Object::DestroyImmediate(field->get_gameObject());
    }
}

TEST_F(ZundaTextInput, TypedCharactersPassTheValidatorsRules)
{
    using V = zunda::UIInputValidator::Validation;
    struct Case
    {
        V logic;
        const char* typed;
        const char* text;
    };
    // Whether a character passes depends on the text already accepted. A minus counts only in
    // first place, so "1-2" gives "12" while "-12" stays, and a second point is dropped, so
    // "-1.2.3" gives "-1.23". Name capitalises the start of each word, folds a double space into
    // one and keeps only the first apostrophe.
    const Case cases[] = {
        {V::Integer, "1-2", "12"},
        {V::Integer, "-12", "-12"},
        {V::Float, "-1.2.3", "-1.23"},
        {V::Alphanumeric, "a-B'3", "aB3"},
        {V::Username, "Jo-e1", "joe1"},
        {V::Name, "john smith", "John Smith"},
        {V::Name, "john  smith", "John Smith"},
        {V::Name, "o'neil o'brien", "O'neil Obrien"},
        {V::None, "a-'", "a-'"},
    };
    OnAnotherPlatform();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        UIInput* field = NewField();
        auto* validator = field->get_gameObject()->AddComponent<zunda::UIInputValidator>();
        validator->logic = c.logic;
        EndOfFrame(); // the validator installs itself at start
        field->set_selected(true);
        EXPECT_TRUE(field->mKeyboard == nullptr) << "no keyboard off the device";
        field->OnInput(Str(c.typed));
        EXPECT_EQ(c.text, field->get_text()->ToUTF8());
        KestoEngine::Object::DestroyImmediate(field->get_gameObject());
    }
}

TEST_F(ZundaTextInput, BackspaceRemovesTheLastCharacterAndReturnSubmits)
{
    OnAnotherPlatform();
    UIInput* field = NewField();
    field->set_selected(true);
    Type(field, "ab\b");
    EXPECT_EQ("a", field->get_text()->ToUTF8());
    EXPECT_EQ("a|", field->label->get_text()->ToUTF8());
    Type(field, "c\rd"); // the camera's submit keys are Return and the keypad's Enter
    // The probe is not cleared between the two calls, so this covers both. "ab\b" reports a change
    // per character: a, ab, a. "c\rd" gives ac and the submission, and the d after Return is never
    // added.
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"field OnInputChanged a", "field OnInputChanged ab",
                                           "field OnInputChanged a", "field OnInputChanged ac", "field OnSubmit ac"}))
        << "the submission stops the input";
    EXPECT_FALSE(field->get_selected());
    EXPECT_EQ("ac", field->label->get_text()->ToUTF8());
}

TEST_F(ZundaTextInput, ASingleLineFieldShowsTheTailThatFitsRightAligned)
{
    OnAnotherPlatform();
    UIInput* field = NewField(50); // five box glyphs of 10 pixels at scale 20
    field->set_selected(true);
    zunda::UILabel* label = field->label.Get(); // found at the first use
    field->OnInput(Str("abc"));
    EXPECT_EQ("abc|", label->get_text()->ToUTF8());
    EXPECT_EQ(Pivot::Left, label->get_pivot());
    // The caret counts towards the width: "abcdefg|" is 8 glyphs or 80 pixels, and the last 50
    // hold "defg|". The label then hangs from its right edge, so its x moves by the line width.
    field->OnInput(Str("defg"));
    EXPECT_EQ("defg|", label->get_text()->ToUTF8());
    EXPECT_EQ(Pivot::Right, label->get_pivot());
    const float left = field->mPosition; // the label's x at the field's first use
    EXPECT_FLOAT_EQ(left + 50.0f, label->get_cachedTransform()->get_localPosition().x) << "at the right edge";
    // Four backspaces leave "abc", which shows that the field kept the hidden start of the text.
    // With the caret it needs 40 of the 50 pixels, so pivot and position return.
    field->OnInput(Str("\b\b\b\b"));
    EXPECT_EQ("abc|", label->get_text()->ToUTF8());
    EXPECT_EQ(Pivot::Left, label->get_pivot());
    EXPECT_FLOAT_EQ(left, label->get_cachedTransform()->get_localPosition().x);
}

TEST_F(ZundaTextInput, DeselectingAnEmptyFieldShowsTheDefaultTextInItsColour)
{
    OnAnotherPlatform();
    UIInput* field = NewField();
    field->activeColor = KestoEngine::Color::red();
    // The label's colour before the field's first use is its default colour.
    field->get_gameObject()->GetComponentInChildren<zunda::UILabel>()->set_color(KestoEngine::Color::grey());
    field->set_selected(true);
    EXPECT_EQ("|", field->label->get_text()->ToUTF8());
    // The green channel tells the two colours apart: 0 in red, 0.5 in grey.
    EXPECT_FLOAT_EQ(0.0f, field->label->get_color().g) << "the active colour, red";
    field->set_selected(false);
    EXPECT_EQ("Your name", field->label->get_text()->ToUTF8());
    EXPECT_FLOAT_EQ(0.5f, field->label->get_color().g) << "the default colour, grey";
}

TEST_F(ZundaTextInput, AFieldWithoutALabelDisablesItself)
{
    UIInput* field = NewObject("bare")->AddComponent<UIInput>();
    // Reading the text is the field's first use; the search for a label happens then, and finding
    // none turns the component off.
    EXPECT_EQ("", field->get_text()->ToUTF8());
    EXPECT_FALSE(field->get_enabled());
    // Called directly on the disabled field, which still has to refuse: this is the device, where
    // a selection would otherwise open the keyboard.
    field->OnSelect(true);
    EXPECT_TRUE(field->mKeyboard == nullptr);
}

TEST_F(ZundaTextInput, TheEventCameraReportsInputFocusWhileAFieldIsSelected)
{
    UIInput* field = NewField();
    // The flag is brought up to date when the camera runs its frame and not at the selection, so a
    // Frame precedes every check.
    Frame();
    EXPECT_FALSE(zunda::UICamera::inputHasFocus);
    field->set_selected(true);
    Frame();
    EXPECT_TRUE(zunda::UICamera::inputHasFocus);
    field->set_selected(false);
    Frame();
    EXPECT_FALSE(zunda::UICamera::inputHasFocus);

    // A standing selection is looked at again when components come and go: a field added to the
    // selected object gives focus at the next frame, and its removal takes it away.
    GameObject* plain = NewObject("plain");
    zunda::UICamera::set_selectedObject(plain);
    Frame();
    EXPECT_FALSE(zunda::UICamera::inputHasFocus);
    // The selected object stays the same here, so an answer remembered per selection alone would
    // be out of date.
    UIInput* added = plain->AddComponent<UIInput>();
    Frame();
    EXPECT_TRUE(zunda::UICamera::inputHasFocus);
    KestoEngine::Object::DestroyImmediate(added);
    Frame();
    EXPECT_FALSE(zunda::UICamera::inputHasFocus);
    // Another selection is looked up anew.
    zunda::UICamera::set_selectedObject(field->get_gameObject());
    Frame();
    EXPECT_TRUE(zunda::UICamera::inputHasFocus);
}

TEST_F(ZundaTextInput, ASavedFieldStartsWithItsStoredTextAndStoresEachAssignment)
{
    KestoEngine::PlayerPrefs::SetString(Str("nick"), Str("kept"));
    GameObject* go = NewObject("saved");
    zunda::UILabel* label = NewObject("label", go)->AddComponent<zunda::UILabel>();
    label->set_font(font);
    // Adding a component to an active object wakes it at once. Switching the object off first
    // leaves time to set the preference key before the field wakes and loads "kept".
    go->SetActive(false);
    auto* field = go->AddComponent<zunda::UIInputSaved>();
    field->playerPrefsField = Str("nick");
    go->SetActive(true);
    EXPECT_EQ("kept", field->get_text()->ToUTF8());
    field->set_text(Str("new"));
    EXPECT_EQ("new", KestoEngine::PlayerPrefs::GetString(Str("nick"))->ToUTF8());
}

TEST_F(ZundaTextInput, AChatLineGoesToTheListWithoutItsColourTags)
{
    OnAnotherPlatform();
    UIInput* field = NewField();
    auto* list = NewObject("list")->AddComponent<zunda::UITextList>();
    auto* chat = field->get_gameObject()->AddComponent<zunda::ChatInput>();
    // Set before the frame ends, so the list is in place when the chat component starts.
    chat->textList = list;
    EndOfFrame();
    field->set_text(Str("[FF0000]hello[-]"));
    chat->OnSubmit();
    ASSERT_EQ(1, list->mParagraphs->get_Count());
    EXPECT_EQ("hello", list->mParagraphs->get_Item(0)->text->ToUTF8());
    EXPECT_EQ("", field->get_text()->ToUTF8());
    // Once the tags are stripped nothing remains, so no paragraph is added and the count stays at
    // 1.
    field->set_text(Str("[FF0000][-]"));
    chat->OnSubmit();
    EXPECT_EQ(1, list->mParagraphs->get_Count()) << "nothing is left of an all-tag line";
}
} // namespace
} // namespace zundatest
