// Option controls and text input in the running player on OpenGL ES: three radio checkboxes tapped
// in turn through the event camera keep exactly one checked, report the unchecked one first, and
// the presented frames show each mark fading in over 0.15 s; the saved option above them stores the
// checked box's name when switched off and restores the stored one when switched on; a text field
// tapped on the device takes "hello world" from the shell's keyboard and submits it with Done,
// its label's text drawn in the frame; off the device typed characters and backspace edit it. A
// tapped popup list opens with its localized items drawn and the selection highlighted, a tap on an
// item reports its key, shows its localized text and fades the list out; loading a language
// broadcasts "OnLocalize" once to each receiver and relocalizes. One player for the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Acceptance/OptionsEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
namespace oa = optionsaccept;
using Lines = std::vector<std::string>;
constexpr double kScale = 2.0; // the screen's points to pixels
constexpr int kWindowsPlayer = 2;

class OptionsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.screenWidth = 320;
        device.screenHeight = 480;
        device.screenScale = kScale;
        s_Ready = accept::LaunchPlayer(device, false) && accept::RunPasses(3);
        if (s_Ready)
            s_Ready = oa::BuildScene(s_Error) && accept::RunPasses(30);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Ready) << "the player or the scene did not start: " << s_Error;
        oa::SetPlatform(-1);
        oa::ResetScene();
        ASSERT_TRUE(accept::RunPasses(20)); // any fade of the reset is over
        oa::ClearHeard();
    }
    void TearDown() override { oa::SetPlatform(-1); }
    static void Tap(CGPoint p)
    {
        uikit::SendTouches({{0, UITouchPhaseBegan, p}});
        ASSERT_TRUE(accept::RunPasses(2));
        uikit::SendTouches({{0, UITouchPhaseEnded, p}});
    }
    static CGPoint BoxPoint(int i)
    {
        float x = 0, y = 0;
        oa::BoxPoint(i, x, y);
        return CGPoint{x / kScale, y / kScale};
    }
    static CGPoint FieldPoint()
    {
        float x = 0, y = 0;
        oa::FieldPoint(x, y);
        return CGPoint{x / kScale, y / kScale};
    }
    static CGPoint PopupPoint()
    {
        float x = 0, y = 0;
        oa::PopupPoint(x, y);
        return CGPoint{x / kScale, y / kScale};
    }
    static int Count(const std::string& line)
    {
        const Lines heard = oa::Heard();
        return static_cast<int>(std::count(heard.begin(), heard.end(), line));
    }
    static Lines Activations()
    {
        Lines lines;
        for (const std::string& line : oa::Heard())
            if (line.find(" OnActivate ") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
    static inline bool s_Ready = false;
    static inline std::string s_Error;
};

TEST_F(OptionsInThePlayer, TappedRadioButtonsKeepOneCheckedAndTheirMarksFadeIn)
{
    struct Tapped
    {
        int box;
        Lines reported;
        std::vector<bool> checked;
    };
    const Tapped taps[] = {
        {1, {"first OnActivate false", "second OnActivate true"}, {false, true, false}},
        {2, {"second OnActivate false", "third OnActivate true"}, {false, false, true}},
        {2, {}, {false, false, true}},
        {0, {"third OnActivate false", "first OnActivate true"}, {true, false, false}},
    };
    int previous = 0;
    for (const Tapped& t : taps)
    {
        SCOPED_TRACE(t.box);
        oa::ClearHeard();
        Tap(BoxPoint(t.box));
        // The release clicks in the next pass; from then on the marks fade for 0.15 s (9 passes).
        std::vector<int> rising, falling;
        for (int pass = 0; pass < 14; ++pass)
        {
            ASSERT_TRUE(accept::RunPasses(1));
            rising.push_back(oa::MarkBrightness(t.box));
            falling.push_back(oa::MarkBrightness(previous));
        }
        EXPECT_EQ(Activations(), t.reported);
        EXPECT_EQ(oa::CheckedStates(), t.checked);
        EXPECT_LE(250, rising.back()) << "the checked mark shows in full";
        if (t.box != previous)
        {
            EXPECT_GE(5, falling.back()) << "the unchecked mark is gone";
            bool between = false;
            for (int v : rising)
                between = between || (v > 20 && v < 235);
            EXPECT_TRUE(between) << "the mark fades in over several frames, not at once";
            EXPECT_GT(250, rising[2]) << "not yet whole 3 frames after the click";
            EXPECT_LE(250, rising[12]) << "whole 0.15 s after the click";
        }
        previous = t.box;
    }
}

TEST_F(OptionsInThePlayer, TheSavedOptionStoresTheCheckedNameAndRestoresTheStoredOne)
{
    oa::SetOptionsActive(false);
    const std::vector<bool> states = oa::CheckedStates();
    const std::string names[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i)
        if (states[i])
        {
            EXPECT_EQ(names[i], oa::StoredOption());
        }
    oa::StoreOption("second");
    oa::SetOptionsActive(true);
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(oa::CheckedStates(), (std::vector<bool>{false, true, false}));
}

TEST_F(OptionsInThePlayer, ATappedFieldTakesTheKeyboardsTextAndSubmitsItWithDone)
{
    Tap(FieldPoint());
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(oa::FieldSelected());
    EXPECT_TRUE(uikit::IsKeyboardShown()) << "the device opens its keyboard";
    ASSERT_TRUE(uikit::TypeText("hello world"));
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
    ASSERT_TRUE(accept::RunPasses(3));
    const Lines heard = oa::Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "field OnSubmit hello world"), heard.end())
        << ::testing::PrintToString(heard);
    EXPECT_FALSE(oa::FieldSelected());
    EXPECT_EQ("hello world", oa::FieldText());
    EXPECT_LT(50, oa::FieldLabelInk()) << "the label's text is drawn";
}

TEST_F(OptionsInThePlayer, OffTheDeviceTypedCharactersAndBackspaceEditTheField)
{
    oa::SetPlatform(kWindowsPlayer);
    Tap(FieldPoint());
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(oa::FieldSelected());
    oa::TypeIntoField("ab");
    oa::TypeIntoField("\b");
    EXPECT_EQ("a", oa::FieldText());
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_LT(0, oa::FieldLabelInk());
}
TEST_F(OptionsInThePlayer, APopupOpensLocalizedItemsAndATappedItemReportsItsKeyAndFadesTheListOut)
{
    EXPECT_EQ(0, oa::DropDownLists()) << "nothing of a closed popup exists";
    Tap(PopupPoint());
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(oa::PopupOpen());
    EXPECT_EQ(1, oa::DropDownLists());
    ASSERT_TRUE(accept::RunPasses(15)); // the opening animation is over
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(5, oa::ItemInk(i)) << "item " << i << "'s text is drawn";
    int rgb[3];
    float x = 0, y = 0;
    oa::ItemPoint(0, x, y);
    oa::ColourAt(x, y, rgb);
    EXPECT_LT(200, rgb[1]) << "the selected first item lies under the green highlight";
    EXPECT_GT(rgb[1] - 50, rgb[2]);
    oa::ItemPoint(1, x, y);
    oa::ColourAt(x, y, rgb);
    EXPECT_GT(100, rgb[1]) << "the second item lies on the grey background";

    oa::ClearHeard();
    Tap(CGPoint{x / kScale, y / kScale});
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(1, Count("list OnSelectionChange Green")) << ::testing::PrintToString(oa::Heard());
    EXPECT_EQ("Emerald", oa::PopupLabelText());
    EXPECT_FALSE(oa::PopupOpen());
    EXPECT_EQ(1, oa::DropDownLists()) << "still fading out";
    ASSERT_TRUE(accept::RunPasses(12));
    EXPECT_EQ(0, oa::DropDownLists()) << "gone 0.15 s after the choice";
}

TEST_F(OptionsInThePlayer, LoadingALanguageBroadcastsOnceAndRelocalizes)
{
    EXPECT_EQ("English", oa::CurrentLanguage());
    EXPECT_EQ("Hi", oa::LocalizedLabelText()) << "the Mobile title wins";
    EXPECT_EQ("Crimson", oa::PopupLabelText());
    oa::LoadLanguage("French");
    EXPECT_EQ(1, Count("holder OnLocalize"));
    EXPECT_EQ(1, Count("list OnLocalize"));
    EXPECT_EQ("Bonjour", oa::LocalizedLabelText());
    EXPECT_EQ("Rouge", oa::PopupLabelText());
    oa::LoadLanguage("French");
    EXPECT_EQ(1, Count("holder OnLocalize")) << "the same language again broadcasts nothing";
}
} // namespace
