// The input field in the running player on OpenGL ES: the input scene of
// make-ui-controls-fixtures loaded as a level; a tap through the shell's touches focuses a field
// and opens the shell's on-screen keyboard, text typed into it comes back in the field's
// LateUpdate (filtered and cut to the limit), and Done or Cancel ends the editing. One player for
// the suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Acceptance/CanvasSceneSuite.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/UIControlsEngineSide.h"
#include "tests/Acceptance/UIControlsFixtures.h"
#include "tests/Acceptance/UIGraphicsEngineSide.h"

namespace
{
namespace uc = uicontrolsaccept;
namespace ug = uigraphicsaccept;
using Lines = std::vector<std::string>;

// The default device at scale 2, the game's landscape screen: 1136 x 640 pixels.
constexpr double kScale = 2.0;
constexpr double kScreenHeightPixels = 640.0;

struct InputScenes
{
    static constexpr const char* kWriter = KESTO_MAKE_UI_CONTROLS_FIXTURES;
    static constexpr const char* kFramePrefix = "input-field-";
};
class InputFieldInThePlayer : public accept::CanvasSceneSuite<InputScenes>
{
protected:
    void SetUp() override
    {
        accept::CanvasSceneSuite<InputScenes>::SetUp();
        ASSERT_NO_FATAL_FAILURE(Load(accept::kInputScene));
        ASSERT_TRUE(accept::RunPasses(2));
        uc::ClearHeard();
    }
    void TearDown() override
    {
        if (uikit::IsKeyboardShown())
            uikit::TapBarButtonItem(UIBarButtonSystemItemCancel);
        accept::RunPasses(2);
        accept::CanvasSceneSuite<InputScenes>::TearDown();
    }
    // A tap on the middle of the rectangle (screen pixels from the bottom left).
    static void TapOn(const float* r)
    {
        const CGPoint p{(r[0] + r[2] / 2) / kScale, (kScreenHeightPixels - (r[1] + r[3] / 2)) / kScale};
        uikit::SendTouches({{0, UITouchPhaseBegan, p}});
        ASSERT_TRUE(accept::RunPasses(2));
        uikit::SendTouches({{0, UITouchPhaseEnded, p}});
        ASSERT_TRUE(accept::RunPasses(3));
    }
    // The single-line field tapped, "abcdefg" typed and Done.
    static void TypeAbcdeAndFinish()
    {
        ASSERT_NO_FATAL_FAILURE(TapOn(accept::kInputRect));
        ASSERT_TRUE(uikit::IsKeyboardShown());
        ASSERT_TRUE(uikit::TypeText("abcdefg"));
        ASSERT_TRUE(accept::RunPasses(2));
        ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
        ASSERT_TRUE(accept::RunPasses(3));
    }
    // Pixels brighter than mid grey (the white label) inside and outside the label's rectangle,
    // within the field.
    static void Ink(int& inside, int& outside)
    {
        inside = outside = 0;
        const float* f = accept::kInputRect;
        const float* l = accept::kInputLabelRect;
        for (int y = int(f[1]); y < int(f[1] + f[3]); ++y)
            for (int x = int(f[0]); x < int(f[0] + f[2]); ++x)
            {
                if (ug::PixelAt(x, y)[0] <= 128)
                    continue;
                const bool in =
                    x >= f[0] + l[0] && x < f[0] + f[2] - l[0] && y >= f[1] + l[1] && y < f[1] + f[3] - l[1];
                (in ? inside : outside) += 1;
            }
    }
};

TEST_F(InputFieldInThePlayer, ATapOpensTheKeyboardTypedTextIsCutToTheLimitAndDoneEndsTheEditing)
{
    ASSERT_NO_FATAL_FAILURE(TapOn(accept::kInputRect));
    ASSERT_TRUE(uikit::IsKeyboardShown());
    EXPECT_TRUE(uc::FieldFocused(accept::kInputName));
    EXPECT_EQ("", uc::KeyboardFieldText()) << "opened with the field's text";
    EXPECT_EQ(accept::kInputKeyboardType, uc::KeyboardFieldType()) << "and its keyboard type";

    ASSERT_TRUE(uikit::TypeText("abcdefg"));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ("abcde", uc::FieldText(accept::kInputName));
    EXPECT_EQ("abcde", uc::KeyboardFieldText()) << "the keyboard shows the filtered text";
    EXPECT_EQ(5, uc::FieldCaret(accept::kInputName));
    EXPECT_EQ(Lines{"EditChanged abcde"}, uc::Heard());

    uc::ClearHeard();
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(Lines{"EditEnded abcde"}, uc::Heard());
    EXPECT_FALSE(uikit::IsKeyboardShown());
    EXPECT_FALSE(uc::FieldFocused(accept::kInputName));
    int inside = 0, outside = 0;
    Ink(inside, outside);
    EXPECT_GT(inside, 50) << "the label shows the text";
    EXPECT_EQ(0, outside) << "its ink stays in the label's rectangle";
}

TEST_F(InputFieldInThePlayer, CancelRestoresTheTextFromTheStartOfTheEditing)
{
    ASSERT_NO_FATAL_FAILURE(TypeAbcdeAndFinish());
    uc::ClearHeard();
    ASSERT_NO_FATAL_FAILURE(TapOn(accept::kInputRect));
    ASSERT_TRUE(uikit::IsKeyboardShown());
    EXPECT_EQ("abcde", uc::KeyboardFieldText());
    ASSERT_TRUE(uikit::TypeText("\b\b"));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ("abc", uc::FieldText(accept::kInputName));

    uc::ClearHeard();
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemCancel));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_TRUE(uc::FieldWasCanceled(accept::kInputName));
    EXPECT_EQ("abcde", uc::FieldText(accept::kInputName));
    EXPECT_EQ((Lines{"EditChanged abcde", "EditEnded abcde"}), uc::Heard());
    EXPECT_FALSE(uikit::IsKeyboardShown());
}

TEST_F(InputFieldInThePlayer, ALineFeedInAMultiLineSubmitFieldEndsTheEditing)
{
    ASSERT_NO_FATAL_FAILURE(TapOn(accept::kMultiInputRect));
    ASSERT_TRUE(uikit::IsKeyboardShown());
    ASSERT_TRUE(uc::FieldFocused(accept::kMultiInputName));
    ASSERT_TRUE(uikit::TypeText("ab\ncd"));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_FALSE(uc::FieldFocused(accept::kMultiInputName));
    EXPECT_FALSE(uikit::IsKeyboardShown());
    EXPECT_EQ("ab", uc::KeyboardFieldText()) << "the keyboard keeps the text before the line feed";
    EXPECT_EQ("ab", uc::FieldText(accept::kMultiInputName)) << "and so does the field";
    EXPECT_EQ((Lines{"EditChanged ab", "EditEnded ab"}), uc::Heard());
}
} // namespace
