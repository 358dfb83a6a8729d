// Text editing (selection, replacement, copy), text fields on the touch keyboard, and the user
// authorization dialog's window and answers.
#include <gtest/gtest.h>

#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "Runtime/Export/UserAuthorizationManager.h"
#include "scripting-api/imgui/TextEditor.h"
#include "scripting-api/imgui/UserAuthorizationDialog.h"
#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace
{
using namespace imguitest;
using KE::EventType;
using KE::GUI;
using KE::GUIUtility;
using KE::TextEditor;

// Exercises the text editor, the text fields and the authorization dialog. Editor tests set the
// content and both selection ends directly and call one operation. Field tests go through whole
// passes: the active field is named by hotTextField, and the editor stored under that id holds the
// on-screen keyboard, whose text reaches the caller as the field's return value. The keyboard
// delegate is shared state, so the fixture destroys it on both sides of a test. The dialog tests
// set a screen size and a request first, because Start acts on both.
class ImguiText : public ImguiTest
{
protected:
    void SetUp() override
    {
        ImguiTest::SetUp();
        KeyboardDelegate::Destroy();
    }
    void TearDown() override
    {
        KeyboardDelegate::Destroy();
        ImguiTest::TearDown();
    }
    // The two positions are the ends of the selection. They may come in either order, and equal
    // ones mean that nothing is selected.
    static TextEditor* EditorWith(const char* text, int pos, int selectPos)
    {
        TextEditor* editor = TextEditor::New();
        editor->content->set_text(Str(text));
        editor->pos = pos;
        editor->selectPos = selectPos;
        return editor;
    }
    static std::string TextOf(TextEditor* editor)
    {
        return Utf8(reinterpret_cast<BraskString*>(editor->content->get_text()));
    }
};

TEST_F(ImguiText, SelectionEditing)
{
    // Positions 1 and 3 select "el". The result is "h" + "xy" + "lo", and both ends land behind
    // the inserted text at 1 + 2 = 3.
    TextEditor* editor = EditorWith("hello", 1, 3);
    editor->ReplaceSelection(Str("xy"));
    EXPECT_EQ("hxylo", TextOf(editor));
    EXPECT_EQ(3, editor->pos);
    EXPECT_EQ(3, editor->selectPos);

    editor = EditorWith("hello", 0, 0);
    editor->SelectAll();
    EXPECT_EQ(5, editor->selectPos);
    // Returns whether anything was removed, so the second call, with an empty selection, returns
    // false.
    EXPECT_TRUE(editor->DeleteSelection());
    EXPECT_EQ("", TextOf(editor));
    EXPECT_EQ(0, editor->pos);
    EXPECT_FALSE(editor->DeleteSelection());

    editor = EditorWith("hi", 7, 9); // the text shrank under the cursor
    editor->controlID = 99;          // not the keyboard control: no focus change
    // Both ends are beyond the two characters of "hi" and are pulled back to its length, 2.
    editor->ClampPos();
    EXPECT_EQ(2, editor->pos);
    EXPECT_EQ(2, editor->selectPos);
}

TEST_F(ImguiText, CopyTakesTheSelectionButNotFromAPasswordField)
{
    struct Case
    {
        const char* name;
        bool password;
        const char* buffer;
    };
    for (const Case& c : {Case{"plain", false, "ell"}, Case{"password", true, "before"}})
    {
        SCOPED_TRACE(c.name);
        // The buffer outlives a case, so it is filled anew each time. In the password case the
        // unchanged "before" shows that nothing was copied.
        GUIUtility::set_systemCopyBuffer(Str("before"));
        // The selection is given back to front; from 4 to 1 it still covers the characters 1 to 3,
        // "ell".
        TextEditor* editor = EditorWith("hello", 4, 1);
        editor->isPasswordField = c.password;
        editor->Copy();
        EXPECT_EQ(c.buffer, Utf8(reinterpret_cast<BraskString*>(GUIUtility::get_systemCopyBuffer())));
    }
    // With an empty buffer Paste has nothing to insert: it returns false and leaves the text
    // alone.
    GUIUtility::set_systemCopyBuffer(Str(""));
    TextEditor* editor = EditorWith("abc", 1, 1);
    EXPECT_FALSE(editor->Paste());
    EXPECT_EQ("abc", TextOf(editor));
}

TEST_F(ImguiText, AFieldCutsItsTextToTheMaximumLength)
{
    KE::GUIContent* content = KE::GUIContent::New(Str("abcdef"));
    Pass(EventType::Layout, {0, 0}, [&] {
        const int id = GUIUtility::GetControlID(KE::FocusType::Keyboard, KE::Rect(0, 0, 100, 20));
        // The 3 is the maximum length. The cut is written into the content object itself, already
        // in the layout pass.
        GUI::DoTextField(KE::Rect(0, 0, 100, 20), id, content, false, 3, KE::GUIStyle::New(), nullptr, u'*');
    });
    EXPECT_EQ("abc", Utf8(reinterpret_cast<BraskString*>(content->get_text())));
}

TEST_F(ImguiText, ASecondFieldTakesTheKeyboardAndDoneEndsTheEdit)
{
    // These outlive the passes: each pass feeds in the strings the last one returned, as a
    // script's fields would.
    brask::Ref<brask::String> first = Str("one"), second = Str("two");
    bool changed = false;
    const auto body = [&] {
        first = GUI::TextField(KE::Rect(0, 0, 100, 20), first);
        second = GUI::TextField(KE::Rect(0, 30, 100, 20), second);
        // Read after both fields, so a change in either one shows.
        changed = GUI::get_changed();
    };
    // The press at y = 10 lies in the first field, 0..20; the later one at y = 40 lies in the
    // second, 30..50.
    Pass(EventType::MouseDown, {10, 10}, body);
    // Kept because the press in the second field replaces hotTextField, and the first editor is
    // still needed after that.
    const int firstField = GUI::hotTextField;
    ASSERT_NE(-1, firstField);
    EXPECT_EQ(firstField, GUIUtility::get_keyboardControl());
    TextEditor* firstEditor = KE::GUIStateObjects::Get<TextEditor>(firstField);
    EXPECT_NE(nullptr, firstEditor->keyboardOnScreen.Get());

    Pass(EventType::MouseDown, {10, 40}, body);
    EXPECT_NE(firstField, GUI::hotTextField);
    EXPECT_EQ(GUI::hotTextField, GUIUtility::get_keyboardControl());
    EXPECT_EQ(nullptr, firstEditor->keyboardOnScreen.Get()) << "the first field no longer follows the keyboard";
    TextEditor* secondEditor = KE::GUIStateObjects::Get<TextEditor>(GUI::hotTextField);
    ASSERT_NE(nullptr, secondEditor->keyboardOnScreen.Get());

    // Text on the keyboard reaches the active field in the next repaint. That alone does not count
    // as a change, which is reported only when the keyboard is done.
    KeyboardDelegate::Instance().setText("typed");
    // The pointer is outside both fields, so only the keyboard can affect them.
    Pass(EventType::Repaint, {500, 500}, body);
    EXPECT_EQ("typed", Utf8(reinterpret_cast<BraskString*>(second.Get())));
    EXPECT_EQ("one", Utf8(reinterpret_cast<BraskString*>(first.Get())));
    EXPECT_FALSE(changed);
    KeyboardDelegate::Instance().textInputDone();
    Pass(EventType::Repaint, {500, 500}, body);
    EXPECT_TRUE(changed) << "the repaint in which the keyboard is done";
    // With the edit over, the editor drops its keyboard and later passes no longer read from it.
    EXPECT_EQ(nullptr, secondEditor->keyboardOnScreen.Get());
}

TEST_F(ImguiText, APasswordFieldShowsMaskCharacters)
{
    struct Case
    {
        EventType type;
        const char* shown;
    };
    // One mask character stands for each character of the text in a repaint or a press, while a
    // layout pass gets the plain text.
    for (const Case& c :
         {Case{EventType::Repaint, "*****"}, Case{EventType::MouseDown, "*****"}, Case{EventType::Layout, "hello"}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::string shown;
        Pass(c.type, {0, 0},
             [&] { shown = Utf8(reinterpret_cast<BraskString*>(GUI::PasswordFieldGetStrToShow(Str("hello"), u'*'))); });
        EXPECT_EQ(c.shown, shown);
    }
}

class ImguiDialog : public ImguiTest
{
protected:
    void TearDown() override
    {
        // Answers whatever request a test left pending, so the shared manager does not carry it
        // into the next test.
        GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(false, false);
        ImguiTest::TearDown();
    }
};

TEST_F(ImguiDialog, TheWindowIsCentredAndATooSmallScreenDenies)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool denied;
        float x, y;
    };
    // The corners agree with whole-number halves: 1024 / 2 - 385 / 2 = 512 - 192 = 320, and 1023
    // gives 511 - 192 = 319. The denied rows are one pixel short of the 385 by 155 window, and the
    // rectangle is still set.
    const Case cases[] = {
        {"1024 x 768", 1024, 768, false, 320, 307},
        {"1023 x 767", 1023, 767, false, 319, 306},
        {"384 wide", 384, 768, true, 0, 307},
        {"154 high", 1024, 154, true, 320, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_ViewInfo.screenWidth = c.width;
        g_ViewInfo.screenHeight = c.height;
        // The request has to exist before Start: a denial clears its modes to 0, while a large
        // enough screen leaves 3 pending for the user's answer.
        GetUserAuthorizationManager().SetRequest(3, nullptr);
        LogCapture log;
        KE::UserAuthorizationDialog* dialog = brask::NewObject<KE::UserAuthorizationDialog>();
        dialog->Start();
        EXPECT_EQ(c.denied ? 1 : 0,
                  LogCapture::Count("Screen is to small to display authorization dialog. Authorization denied."));
        EXPECT_EQ(c.denied ? 0U : 3U, GetUserAuthorizationManager().GetRequestedModes());
        EXPECT_EQ(c.x, dialog->windowRect.x());
        EXPECT_EQ(c.y, dialog->windowRect.y());
        EXPECT_EQ(385, dialog->windowRect.width());
        EXPECT_EQ(155, dialog->windowRect.height());
    }
}
} // namespace
