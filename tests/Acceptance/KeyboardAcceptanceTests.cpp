// The on-screen keyboard in the running player: the app delegate made the keyboard delegate at
// launch, a request puts the input bar into the game view with the text field focused, typed text
// comes back without emoji, and an interface rotation takes the editor down and puts it back.
#include <gtest/gtest.h>

#include <string>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
// Drives the on-screen keyboard of one launched player through simulated typing, bar buttons and
// an interface rotation. Each test works on the same keyboard delegate; two of them open a
// KeyboardOnScreen and run a pass so that the editor gains focus before any input is sent.
// TearDown hides the keyboard and runs one more pass before the next test starts. The suite has no
// script classes of its own, so the registration function is empty.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
class KeyboardInPlayer : public ::testing::Test
{
protected:
    // The launch result is only stored here; SetUp asserts it, so after a failed launch each test
    // stops before touching the delegate.
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(KeyboardDelegate::Exists()) << "made at launch";
    }
    void TearDown() override
    {
        KestoKeyboard_Hide();
        accept::RunPasses(1);
    }
    static bool s_Launched;
};
bool KeyboardInPlayer::s_Launched = false;

TEST_F(KeyboardInPlayer, TypedTextComesBackWithoutEmojiAfterDone)
{
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "name");
    KeyboardDelegate& delegate = KeyboardDelegate::Instance();
    EXPECT_FALSE(delegate.editorIsFirstResponder()) << "the editor comes up on the next run-loop turn";
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_EQ(static_cast<UIView*>(KestoGetGLView()), delegate.fieldToolbar()->superview());
    EXPECT_FALSE(delegate.fieldToolbar()->isHidden());
    EXPECT_TRUE(uikit::IsKeyboardShown());
    EXPECT_EQ(kTouchPolicyIgnore, iphone::GetTouchPolicy(delegate.fieldToolbar()))
        << "the bar's touches are not the game's";
    EXPECT_EQ("name", delegate.textField()->placeholder());

    // The four escaped bytes are one emoji in UTF-8. The literal is split because b is a hex digit
    // and would otherwise be read as part of the \x80 escape.
    ASSERT_TRUE(uikit::TypeText("a\xF0\x9F\x98\x80"
                                "b"));
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
    EXPECT_EQ("ab", keyboard.getText());
    EXPECT_TRUE(keyboard.isDone());
    EXPECT_FALSE(keyboard.wasCanceled());
    EXPECT_FALSE(keyboard.isActive()) << "the keyboard went down with the focus";
    EXPECT_EQ(nullptr, delegate.fieldToolbar()->superview());
    EXPECT_FALSE(uikit::IsKeyboardShown());
}

TEST_F(KeyboardInPlayer, ASecondInitializeAssertsAndKeepsTheKeyboard)
{
    const KeyboardDelegate* made = &KeyboardDelegate::Instance();
    std::string asserted;
    // The handler holds a reference to a local string, so it must be cleared before this test
    // returns.
    SetAssertionHandler([&asserted](const std::string& message) { asserted = message; });
    KeyboardDelegate::Initialize();
    SetAssertionHandler({});
    EXPECT_EQ("[KeyboardDelegate Initialize] called after creating keyboard", asserted);
    EXPECT_EQ(made, &KeyboardDelegate::Instance());
}

TEST_F(KeyboardInPlayer, RotationTakesTheEditorDownAndPutsItBack)
{
    KeyboardOnScreen keyboard("kept", 0, true, false, false, false, "");
    ASSERT_TRUE(accept::RunPasses(1));
    KeyboardDelegate& delegate = KeyboardDelegate::Instance();
    ASSERT_TRUE(delegate.editorIsFirstResponder());
    // Picks an orientation that differs from the current one: 3 turns to 4, anything else to 3.
    // Asking for the current one might not rotate at all.
    const int turned = KestoCurrentOrientation() == 3 ? 4 : 3;
    GetAppController()->orientKesto(turned);
    // No pass runs after orientKesto, so these checks require the editor to be back by the time
    // that call returns.
    EXPECT_FALSE(delegate.rotating());
    EXPECT_TRUE(delegate.editorIsFirstResponder()) << "back up after the rotation";
    EXPECT_EQ(static_cast<UIView*>(KestoGetGLView()), delegate.fieldToolbar()->superview());
    EXPECT_TRUE(keyboard.isActive());
    EXPECT_FALSE(keyboard.isDone());
    EXPECT_EQ("kept", keyboard.getText());
}
} // namespace
