// The terms screens' building blocks: the bundle image loader's scale choice, the blur's kernel,
// copies and refusals, the toggle button's touch states and the nine-piece frame's centre.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/QelActiveUser/UserAgree/CustomRectangleView.h"
#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "platform/services/QelActiveUser/UserAgree/UIToggleButton.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Four bytes a pixel in the order red, green, blue, alpha, row after row without padding. Pixel
// (x, y) therefore starts at (y * w + x) * 4, which the tests below rely on. The cast comes first
// so that the product is formed in size_t.
std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4)
    {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

// There is no SetUp(): a test calls Device() itself before it loads or draws, since the screen
// scale decides which file is taken and how large an image is.
class TermsControlsTest : public ::testing::Test
{
protected:
    void Device(double scale, int idiom = 0)
    {
        uikit::DeviceProfile profile;
        profile.screen.scale = scale;
        profile.idiom = idiom;
        uikit::ResetShell(profile);
    }
    // A bundle folder holding PNG files of the given names, each w x h pixels.
    std::shared_ptr<NSBundle> Bundle(const std::vector<std::pair<std::string, int>>& files)
    {
        // The same folder is emptied and filled again by each call, so a later bundle does not see
        // files of an earlier one. A bundle from an earlier call points at the new contents from
        // then on.
        const std::string folder = testfolders::TestPath("Res.bundle");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [name, side] : files)
        {
            const std::vector<uint8_t> px = Solid(side, side, 10, 20, 30, 255);
            EXPECT_TRUE(uikit::WritePNG(folder + "/" + name, side, side, px.data()));
        }
        return NSBundle::bundleWithPath(folder);
    }
    void TearDown() override
    {
        // The loader test installs a handler that refers to its local list, so the handler must
        // not stay in place for the next test.
        SetAssertionHandler({});
        uikit::ResetShell();
    }
};

TEST_F(TermsControlsTest, TheLoaderTakesTheScreensScaleFirst)
{
    Device(2);
    // The files differ in pixel width, 4 against 8, so the width of the loaded image tells which
    // file was chosen.
    std::shared_ptr<NSBundle> both = Bundle({{"a.png", 4}, {"a@2x.png", 8}, {"b.png", 4}});
    std::shared_ptr<UIImage> a = UIImageBundle::imageNamed("a.png", both.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->scale(), 2);
    EXPECT_EQ(a->pixelWidth(), 8);
    // 8 pixels at scale 2 are 4 points, so the @2x file covers the same area on screen as the
    // plain one.
    EXPECT_EQ(a->size().width, 4) << "points";
    std::shared_ptr<UIImage> b = UIImageBundle::imageNamed("b.png", both.get());
    ASSERT_NE(b, nullptr) << "the plain file when there is no @2x";
    EXPECT_EQ(b->pixelWidth(), 4);
    EXPECT_EQ(UIImageBundle::imageNamed("c.png", both.get()), nullptr);

    Device(1);
    both = Bundle({{"a.png", 4}, {"a@2x.png", 8}});
    ASSERT_NE(UIImageBundle::imageNamed("a.png", both.get()), nullptr);
    EXPECT_EQ(UIImageBundle::imageNamed("a.png", both.get())->pixelWidth(), 4) << "scale 1 takes the plain name";

    std::vector<std::string> asserts;
    SetAssertionHandler([&](const std::string& message) { asserts.push_back(message); });
    // A name without an extension is a caller's mistake: it is reported through the assertion
    // handler and also answered with null.
    EXPECT_EQ(UIImageBundle::imageNamed("noextension", both.get()), nullptr);
    EXPECT_EQ(asserts, std::vector<std::string>{"Invalid image name noextension"});
}

TEST_F(TermsControlsTest, BlurKernelCopiesAndRefusals)
{
    EXPECT_EQ(UIImageEffects::kernelSize(10, 2), 39) << "floor(37.6 + 0.5) = 38, made odd";
    // The size depends on radius times scale: 20 at scale 1 gives the same 20 pixels as 10 at
    // scale 2. For the next line, 5 * 1.88 + 0.5 = 9.9, cut to 9, which is odd already and stays.
    EXPECT_EQ(UIImageEffects::kernelSize(20, 1), 39);
    EXPECT_EQ(UIImageEffects::kernelSize(5, 1), 9);

    Device(1);
    // A two-colour image: a redrawn copy keeps every pixel.
    std::vector<uint8_t> px = Solid(6, 4, 200, 50, 10, 255);
    // The first 12 pixels are the upper two of the four rows. Their red is 7 instead of 200, so a
    // copy that is flipped or shifted by a row would not compare equal.
    for (int i = 0; i < 12; ++i)
        px[i * 4] = 7;
    std::shared_ptr<UIImage> image = UIImage::imageWithRGBA(6, 4, px);
    // Radius 0, saturation 1, no tint and no mask leave nothing to change, yet the caller gets a
    // new image and not the one passed in.
    std::shared_ptr<UIImage> copy = UIImageEffects::applyBlurWithRadius(*image, 0, std::nullopt, 1, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), image.get());
    EXPECT_EQ(copy->rgba(), px);

    // One pixel at scale 2 is half a point wide. The size limit is judged in points, so this image
    // is refused although it has pixels.
    std::shared_ptr<UIImage> thin = UIImage::imageWithRGBA(1, 4, Solid(1, 4, 1, 2, 3, 255), 2);
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thin->size().width, 0.5);
    EXPECT_EQ(UIImageEffects::applyBlurWithRadius(*thin, 5, std::nullopt, 1, nullptr), nullptr) << "half a point wide";
    // A default UIImage has no pixels to work on. The effect answers null, so callers have to
    // check the result before using it.
    std::shared_ptr<UIImage> fileOnly = std::make_shared<UIImage>();
    EXPECT_EQ(UIImageEffects::applyBlurEffectWithValue(*fileOnly, 5), nullptr) << "no bitmap";
}

TEST_F(TermsControlsTest, BlurSpreadsAnEdgeAndSaturationZeroIsGrey)
{
    Device(1);
    // Left half black, right half white: the blur leaves the far ends and softens the middle.
    std::vector<uint8_t> px = Solid(64, 8, 255, 255, 255, 255);
    // Columns 0 to 31 become black and the alpha byte is left at 255, so the hard edge lies
    // between x = 31 and x = 32.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c)
                px[(y * 64 + x) * 4 + c] = 0;
    std::shared_ptr<UIImage> image = UIImage::imageWithRGBA(64, 8, px);
    std::shared_ptr<UIImage> blurred = UIImageEffects::applyBlurWithRadius(*image, 3, std::nullopt, 1, nullptr);
    ASSERT_NE(blurred, nullptr);
    // Reads row 4, in the middle of the 8 rows. The picture varies only along x, so one row is
    // enough.
    const auto red = [&](int x) { return blurred->rgba()[(4 * 64 + x) * 4]; };
    // The ends are 32 pixels from the edge while the kernel for radius 3 is 7 wide, so they keep 0
    // and 255 exactly.
    EXPECT_EQ(red(0), 0);
    EXPECT_EQ(red(63), 255);
    // Column 31 was 0 and column 32 was 255 before. Wide limits are used because the test is about
    // the softening, not about exact values.
    EXPECT_GT(red(31), 60);
    EXPECT_LT(red(32), 195);
    EXPECT_LT(red(30), red(33));

    // Saturation 0 turns pure red into its luminance grey (a radius this small is a kernel of 1;
    // without any radius the effect image is not drawn at all).
    std::shared_ptr<UIImage> redImage = UIImage::imageWithRGBA(4, 4, Solid(4, 4, 255, 0, 0, 255));
    EXPECT_EQ(UIImageEffects::applyBlurWithRadius(*redImage, 0, std::nullopt, 0, nullptr)->rgba(), redImage->rgba());
    // 0.1 * 1.88 + 0.5 is below 1, so it is cut to 0 and made odd as 1. A kernel of one pixel
    // mixes no neighbours, which leaves the saturation as the one visible effect.
    ASSERT_EQ(UIImageEffects::kernelSize(0.1, 1), 1);
    std::shared_ptr<UIImage> grey = UIImageEffects::applyBlurWithRadius(*redImage, 0.1, std::nullopt, 0, nullptr);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->rgba()[0], grey->rgba()[1]);
    // 0.2126 * 255 is about 54.2; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(grey->rgba()[0], 54, 1) << "0.2126 of red";

    // A tint covers everything: white at 0.5 over black gives mid grey.
    std::shared_ptr<UIImage> black = UIImage::imageWithRGBA(2, 2, Solid(2, 2, 0, 0, 0, 255));
    std::shared_ptr<UIImage> tinted = UIImageEffects::applyBlurWithRadius(*black, 0, UIColorWhite(1, 0.5), 1, nullptr);
    ASSERT_NE(tinted, nullptr);
    // Half of 255 is 127.5, so 127 and 128 are both acceptable roundings.
    EXPECT_NEAR(tinted->rgba()[0], 128, 1);
}

// Keeps the order and number of the notifications, so a doubled or missing one is seen as well as
// a wrong value.
class RecordingDelegate : public UIToggleButtonDelegate
{
public:
    void toggleButtonStatusChanged(UIToggleButton&, bool toggled) override { states.push_back(toggled); }
    std::vector<bool> states;
};

TEST_F(TermsControlsTest, AToggleDraggedOutDoesNotToggle)
{
    Device(1);
    // The default pictures are 2 pixels wide and the selected ones 3, so a picture's width tells
    // which state is shown.
    std::shared_ptr<NSBundle> bundle = Bundle({{"00_btn_default_l.png", 2},
                                               {"00_btn_select_l.png", 3},
                                               {"00_btn_default_m_1.png", 2},
                                               {"00_btn_select_m_1.png", 3},
                                               {"00_btn_default_r.png", 2},
                                               {"00_btn_select_r.png", 3},
                                               {"00_check_btn.png", 2}});
    auto toggle = std::make_shared<UIToggleButton>();
    toggle->initWithFrame(CGRectMake(0, 0, 200, 40), bundle);
    RecordingDelegate delegate;
    toggle->setDelegate(&delegate);
    toggle->setDefaultButtonColor(UIColorRGBA(0.1, 0.2, 0.3, 1));
    EXPECT_EQ(toggle->mainButton()->frame().origin.x, 10) << "phone sides are 10 wide";
    // The frame is 200 wide and the two sides take 10 each, which leaves 180 for the middle.
    EXPECT_EQ(toggle->mainButton()->frame().size.width, 180);
    EXPECT_EQ(toggle->buttonLabel()->text(), "TitleText");
    EXPECT_EQ(toggle->buttonLabel()->superview(), toggle->mainButton());

    toggle->mainButton()->sendActionsForControlEvents(UIControlEventTouchDown);
    EXPECT_FALSE(toggle->checkBtn()->isHidden()) << "the other state as a preview";
    EXPECT_EQ(toggle->leftSideOfButton()->image()->pixelWidth(), 3);
    // Leaving the button before the finger is lifted takes the preview back: picture, check mark
    // and text colour return, and the delegate hears nothing.
    toggle->mainButton()->sendActionsForControlEvents(UIControlEventTouchDragExit);
    EXPECT_TRUE(toggle->checkBtn()->isHidden());
    EXPECT_EQ(toggle->leftSideOfButton()->image()->pixelWidth(), 2);
    EXPECT_EQ(toggle->buttonLabel()->textColor(), UIColorRGBA(0.1, 0.2, 0.3, 1));
    EXPECT_FALSE(toggle->isToggled());
    EXPECT_TRUE(delegate.states.empty());

    toggle->mainButton()->sendActionsForControlEvents(UIControlEventTouchDown);
    // Lifting inside the button is what commits the change. The list must hold a single true, so
    // neither the touch down nor the cancelled drag before it was reported.
    toggle->mainButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(toggle->isToggled());
    EXPECT_EQ(delegate.states, std::vector<bool>{true});
    EXPECT_EQ(toggle->buttonLabel()->textColor(), UIColorWhite(1, 1));
    EXPECT_EQ(toggle->mainButton()->image()->pixelWidth(), 3);
}

TEST_F(TermsControlsTest, TheFramesCentreIsLightOnlyForTypeZero)
{
    Device(1);
    // The greys are 216/256 and 15/256. Both are exact in binary, so the colours can be compared
    // for equality without a tolerance.
    for (const auto& [type, grey] : {std::pair{0, 0.84375}, {1, 0.05859375}, {2, 0.05859375}})
    {
        SCOPED_TRACE(type);
        auto frame = std::make_shared<CustomRectangleView>();
        // Set before setupLayout(), which builds the pieces and gives the centre its colour from
        // this value.
        frame->colorType = type;
        frame->setupLayout();
        ASSERT_NE(frame->centerView(), nullptr);
        EXPECT_EQ(frame->centerView()->backgroundColor(), UIColorWhite(grey, 1));
        EXPECT_EQ(frame->subviews().size(), 9u);
        EXPECT_EQ(frame->layoutRules().size(), 6u);
    }
}
} // namespace
