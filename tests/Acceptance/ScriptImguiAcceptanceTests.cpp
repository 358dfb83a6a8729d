// The script immediate-mode GUI in the running player on OpenGL ES, on a 1024 × 768 screen,
// frames read back: a laid-out row of two buttons of the play data's default skin sits where the
// layout rules put it and shows the skin's colours under touches; the scripts' mouse messages
// reach a box collider under a touch unless a GUI button takes it; and a pending authorization
// request shows its dialog window alone until a tap on "Allow" answers it. One player for the
// suite; the frames looked at are written as PNG files into the suite's folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScriptImguiEngineSide.h"
#include "tests/Support/TestFolders.h"
#include "tools/builders/DefaultSkin.h"

namespace
{
namespace ia = imguiaccept;
namespace la = labelaccept;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// A channel within this of the expected value matches (the texture is sampled with filtering).
constexpr int kColourTolerance = 6;

const std::string& SuiteFolder()
{
    static const std::string folder = testfolders::SuitePath("scriptimgui");
    return folder;
}

const CAEAGLLayer::Frame* Frame(const std::string& name)
{
    const CAEAGLLayer::Frame* frame = la::PresentedFrame();
    if (frame != nullptr && frame->width > 0)
        uikit::WritePNG(SuiteFolder() + "/" + name + ".png", frame->width, frame->height, frame->rgba.data());
    return frame;
}

// Whether the pixel at (x, y) from the top shows the skin texture's colour.
::testing::AssertionResult ShowsColour(const CAEAGLLayer::Frame& frame, int x, int y, const char* texture)
{
    const ColorRGBAf c = builders::DefaultSkinTextureColour(texture);
    const uint8_t* p = frame.pixel(x, y);
    const float expected[] = {c.r * 255.0F, c.g * 255.0F, c.b * 255.0F};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(p[i] - expected[i]) > kColourTolerance)
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1])
                                                 << " " << int(p[2]) << ", not " << texture;
    return ::testing::AssertionSuccess() << "(" << x << ", " << y << ") shows " << texture;
}

CGPoint At(float x, float y)
{
    return CGPoint{x, y};
}

// The messages recorded from index `from` on.
std::vector<std::string> MessagesFrom(size_t from)
{
    std::vector<std::string> names;
    for (size_t i = from; i < ia::MouseMessages().size(); ++i)
        names.push_back(ia::MouseMessages()[i].name);
    return names;
}

class ScriptGUIInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(SuiteFolder());
        accept::DeviceOptions device;
        device.screenWidth = kScreenWidth;
        device.screenHeight = kScreenHeight;
        device.screenScale = 1;
        s_Launched = accept::LaunchPlayer(device, false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    static inline bool s_Launched = false;
};

TEST_F(ScriptGUIInThePlayer, TheStartUpResolvesTheGUIsCommonMethods)
{
    EXPECT_EQ(std::vector<std::string>{}, ia::UnresolvedGUIMethods());
}

TEST_F(ScriptGUIInThePlayer, ARowOfSkinnedButtonsIsLaidOutAndClicked)
{
    std::string error;
    ASSERT_TRUE(ia::BuildRow(error)) << error;
    la::BuildPixelCamera(la::kLabelLayer); // a black background under the GUI
    ASSERT_TRUE(accept::RunPasses(3));
    const std::vector<ia::Box> rects = ia::RowRects();
    ASSERT_EQ(3U, rects.size());

    // The layout rules by hand: a row of fixed width 400 without a style, the buttons' margins
    // collapsing into one gap beside the space; the buttons (weight 1 each) and the space (10000)
    // share the room beyond the sizes.
    const ia::Box a = ia::ButtonSize("A"), b = ia::ButtonSize("B");
    const float margin = static_cast<float>(ia::ButtonMargin());
    const float room = 400.0F - (a.width + margin + b.width);
    const float extra = room / 10002.0F;
    const ia::Box& ra = rects[0];
    const ia::Box& rb = rects[2];
    EXPECT_EQ(0, ra.x);
    EXPECT_EQ(margin, ra.y);
    EXPECT_EQ(std::round(a.width + extra), ra.width);
    EXPECT_EQ(a.height, ra.height);
    EXPECT_EQ(std::round(a.width + extra + 10000.0F * extra + margin), rb.x);
    EXPECT_EQ(std::round(b.width + extra), rb.width);
    EXPECT_LE(std::fabs(rb.x + rb.width - 400.0F), 1.0F) << "B ends at the row's right edge";

    const int ay = static_cast<int>(ra.y) + 2, by = static_cast<int>(rb.y) + 2;
    {
        const CAEAGLLayer::Frame* frame = Frame("row-normal");
        ASSERT_NE(nullptr, frame);
        EXPECT_TRUE(ShowsColour(*frame, static_cast<int>(ra.x) + 2, ay, "GameSkin/button.png"));
        EXPECT_TRUE(ShowsColour(*frame, static_cast<int>(rb.x) + 2, by, "GameSkin/button.png"));
    }
    const float bx = rb.x + rb.width / 2, bcy = rb.y + rb.height / 2;
    uikit::SendTouches({{0, UITouchPhaseBegan, At(bx, bcy)}});
    ASSERT_TRUE(accept::RunPasses(2));
    {
        const CAEAGLLayer::Frame* frame = Frame("row-held");
        ASSERT_NE(nullptr, frame);
        EXPECT_TRUE(ShowsColour(*frame, static_cast<int>(rb.x) + 2, by, "GameSkin/button active.png"));
        EXPECT_TRUE(ShowsColour(*frame, static_cast<int>(ra.x) + 2, ay, "GameSkin/button.png"));
    }
    EXPECT_EQ(0, ia::ClicksOfB());
    uikit::SendTouches({{0, UITouchPhaseEnded, At(bx, bcy)}});
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(1, ia::ClicksOfB());
    ia::RemoveRow();
    la::RemovePixelCamera();
}

TEST_F(ScriptGUIInThePlayer, MouseMessagesReachTheColliderUnlessAGUIButtonTakesTheTouch)
{
    std::string error;
    ASSERT_TRUE(ia::BuildMouseTarget(error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    const float cx = kScreenWidth / 2.0F, cy = kScreenHeight / 2.0F;
    ASSERT_TRUE(ia::MouseMessages().empty()) << "nothing under the pointer before the first touch";
    uikit::SendTouches({{0, UITouchPhaseBegan, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<std::string>{"OnMouseDown", "OnMouseEnter", "OnMouseOver"}), MessagesFrom(0));
    size_t from = ia::MouseMessages().size();
    uikit::SendTouches({{0, UITouchPhaseEnded, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<std::string>{"OnMouseUpAsButton", "OnMouseUp", "OnMouseOver"}), MessagesFrom(from));

    ia::CoverWithButton(true);
    ASSERT_TRUE(accept::RunPasses(1));
    from = ia::MouseMessages().size();
    uikit::SendTouches({{0, UITouchPhaseBegan, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<std::string>{"OnMouseExit"}), MessagesFrom(from));
    uikit::SendTouches({{0, UITouchPhaseEnded, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(2));

    // Pressed on the collider, dragged off it and released elsewhere: a drag while held, the exit
    // when the pointer leaves, the release without "OnMouseUpAsButton".
    ia::CoverWithButton(false);
    ASSERT_TRUE(accept::RunPasses(1));
    uikit::SendTouches({{0, UITouchPhaseBegan, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(1));
    from = ia::MouseMessages().size();
    uikit::SendTouches({{0, UITouchPhaseMoved, At(50, 50)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<std::string>{"OnMouseDrag", "OnMouseExit"}), MessagesFrom(from));
    from = ia::MouseMessages().size();
    uikit::SendTouches({{0, UITouchPhaseEnded, At(50, 50)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<std::string>{"OnMouseUp"}), MessagesFrom(from));
    ia::RemoveMouseTarget();
}

TEST_F(ScriptGUIInThePlayer, AnAuthorizationRequestShowsItsDialogAloneUntilAllowed)
{
    std::string error;
    ASSERT_TRUE(ia::BuildCounter(error)) << error;
    la::BuildPixelCamera(la::kLabelLayer);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_GT(ia::CounterCalls(), 0);
    ia::RequestAuthorization(3);
    ASSERT_TRUE(accept::RunPasses(3));
    ASSERT_TRUE(ia::DialogExists());
    const int callsWithDialog = ia::CounterCalls(), skins = ia::LiveSkins();
    ASSERT_TRUE(accept::RunPasses(4));
    EXPECT_EQ(callsWithDialog, ia::CounterCalls()) << "other OnGUI behaviours stop while the dialog shows";
    EXPECT_EQ(skins, ia::LiveSkins()) << "the skin each GUI event builds replaces the last one";

    const ia::Box window = ia::DialogWindow();
    EXPECT_EQ(320, window.x);
    EXPECT_EQ(307, window.y);
    EXPECT_EQ(385, window.width);
    EXPECT_EQ(155, window.height);
    {
        const CAEAGLLayer::Frame* frame = Frame("dialog");
        ASSERT_NE(nullptr, frame);
        const char* kWindow = "GameSkin/window.png";
        const int left = 320, top = 307, right = 320 + 385, bottom = 307 + 155, midY = top + 120, nearLeft = left + 20;
        EXPECT_TRUE(ShowsColour(*frame, left + 1, midY, kWindow));
        EXPECT_TRUE(ShowsColour(*frame, right - 2, midY, kWindow));
        EXPECT_TRUE(ShowsColour(*frame, nearLeft, top + 1, kWindow));
        EXPECT_TRUE(ShowsColour(*frame, nearLeft, bottom - 2, kWindow));
        EXPECT_FALSE(ShowsColour(*frame, left - 2, midY, kWindow));
        EXPECT_FALSE(ShowsColour(*frame, right + 1, midY, kWindow));
        EXPECT_FALSE(ShowsColour(*frame, nearLeft, top - 2, kWindow));
        EXPECT_FALSE(ShowsColour(*frame, nearLeft, bottom + 1, kWindow));
    }

    const ia::Box allow = ia::AllowButton();
    ASSERT_GT(allow.width, 0);
    const float ax = allow.x + allow.width / 2, ay = allow.y + allow.height / 2;
    uikit::SendTouches({{0, UITouchPhaseBegan, At(ax, ay)}});
    ASSERT_TRUE(accept::RunPasses(1));
    uikit::SendTouches({{0, UITouchPhaseEnded, At(ax, ay)}});
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(0U, ia::RequestedModes());
    EXPECT_EQ(3U, ia::AuthorizedModes() & 3U);
    EXPECT_FALSE(ia::DialogExists());
    const int callsAfter = ia::CounterCalls();
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_GT(ia::CounterCalls(), callsAfter) << "the other behaviours run again";
    la::RemovePixelCamera();
}
} // namespace
