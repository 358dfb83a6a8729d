// The immediate-mode GUI and the GUI layer in the running player on OpenGL ES, on a 640 x 480
// screen, frames read back: a C++ OnGUI's label "HI" in the built-in font sits in its rectangle on
// the baseline FreeType gives for that face and size, and its button shows its normal, hover and
// active backgrounds under touches and clicks once; a GUI texture fills its pixel box and the
// camera's GUI layer answers it there; a loaded scene's text mesh draws inside its projected
// bounds, and again after new glyphs have rebuilt the font texture. One player for the suite; the
// frames looked at are written as PNG files into the suite's folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/GUIEngineSide.h"
#include "tests/Acceptance/GUIFixtures.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace ga = guiaccept;
namespace la = labelaccept;

// A pixel is ink when a channel passes this (everything is drawn over black).
constexpr int kInk = 64;
constexpr int kScreenWidth = 640, kScreenHeight = 480;
const char* const kBuiltinFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

const std::string& SuiteFolder()
{
    static const std::string folder = testfolders::SuitePath("gui");
    return folder;
}

// The presented frame, also written as `name`.png into the suite's folder.
const CAEAGLLayer::Frame* Frame(const std::string& name)
{
    const CAEAGLLayer::Frame* frame = la::PresentedFrame();
    if (frame != nullptr && frame->width > 0)
        uikit::WritePNG(SuiteFolder() + "/" + name + ".png", frame->width, frame->height, frame->rgba.data());
    return frame;
}

bool IsInk(const uint8_t* p)
{
    return p[0] >= kInk || p[1] >= kInk || p[2] >= kInk;
}

bool Inside(const ga::Rect& r, int x, int y)
{
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The face's ascender at `size` pixels as FreeType rounds it; -1 when the face cannot be read.
int FreeTypeAscender(const char* path, int size)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return -1;
    int ascender = -1;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, 0, &face) == 0)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0)
            ascender = static_cast<int>(face->size->metrics.ascender / 64);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return ascender;
}

CGPoint At(float x, float y)
{
    return CGPoint{x, y};
}

class GUIInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(SuiteFolder());
        const std::string command = std::string(KESTO_MAKE_GUI_FIXTURES) + " " + SuiteFolder();
        accept::DeviceOptions device;
        device.screenWidth = kScreenWidth;
        device.screenHeight = kScreenHeight;
        device.screenScale = 1;
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(device, false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Launched = false;
};

TEST_F(GUIInThePlayer, LabelSitsOnItsBaselineAndTheButtonFollowsTouches)
{
    std::string error;
    ASSERT_TRUE(ga::BuildControls(error)) << error;
    ASSERT_TRUE(accept::RunPasses(3));
    const ga::Rect label = ga::kLabelRect, button = ga::kButtonRect;
    const int cx = static_cast<int>(button.x + button.width / 2), cy = static_cast<int>(button.y + button.height / 2);
    {
        const CAEAGLLayer::Frame* frame = Frame("gui-normal");
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(kScreenWidth, frame->width);
        ASSERT_EQ(kScreenHeight, frame->height);
        int inLabel = 0, stray = 0, lowest = -1;
        for (int y = 0; y < frame->height; ++y)
            for (int x = 0; x < frame->width; ++x)
            {
                if (!IsInk(frame->pixel(x, y)) || Inside(button, x, y))
                    continue;
                if (Inside(label, x, y))
                {
                    ++inLabel;
                    lowest = std::max(lowest, y);
                }
                else
                    ++stray;
            }
        EXPECT_GT(inLabel, 0);
        EXPECT_EQ(0, stray) << "ink outside the label's rectangle";
        const int ascender = FreeTypeAscender(kBuiltinFontFile, ga::kLabelFontSize);
        ASSERT_GT(ascender, 0);
        // "HI" has no descender: its lowest ink row ends on the baseline.
        EXPECT_NEAR(label.y + ascender, lowest + 1, 1.0);
        const uint8_t* normal = frame->pixel(cx, cy);
        EXPECT_TRUE(normal[0] > 200 && normal[1] < 50 && normal[2] < 50) << "normal background is red";
    }

    // A touch begun beside the button and moved over it: hover. The press beside it is not the
    // GUI's.
    const size_t beside = ga::MouseUsedLog().size();
    uikit::SendTouches({{0, UITouchPhaseBegan, At(button.x - 40, cy)}});
    ASSERT_TRUE(accept::RunPasses(2));
    for (size_t i = beside; i < ga::MouseUsedLog().size(); ++i)
        EXPECT_EQ(0, ga::MouseUsedLog()[i]) << "step " << i;
    uikit::SendTouches({{0, UITouchPhaseMoved, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(2));
    {
        const CAEAGLLayer::Frame* frame = Frame("gui-hover");
        const uint8_t* hover = frame->pixel(cx, cy);
        EXPECT_TRUE(hover[1] > 200 && hover[0] < 50 && hover[2] < 50) << "hover background is green";
    }
    uikit::SendTouches({{0, UITouchPhaseEnded, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(0, ga::ButtonClicks()) << "pressed beside it: no click";

    // A touch held on the button: active; its release clicks once.
    const size_t pressed = ga::MouseUsedLog().size();
    uikit::SendTouches({{0, UITouchPhaseBegan, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(2));
    {
        const CAEAGLLayer::Frame* frame = Frame("gui-active");
        const uint8_t* active = frame->pixel(cx, cy);
        EXPECT_TRUE(active[2] > 200 && active[0] < 50 && active[1] < 50) << "active background is blue";
    }
    // The first pass after the press hands mouse-used 1 on.
    ASSERT_GT(ga::MouseUsedLog().size(), pressed);
    EXPECT_EQ(1, ga::MouseUsedLog()[pressed]) << "the press pass hands mouse-used 1 to the mouse events";
    uikit::SendTouches({{0, UITouchPhaseEnded, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(1, ga::ButtonClicks());
    EXPECT_EQ(0, ga::QueuedGUIEvents()) << "the used MouseDown and MouseUp left the queue";
    ga::RemoveControls();
}

TEST_F(GUIInThePlayer, GUITextureFillsItsPixelBoxAndTheLayerHitsIt)
{
    std::string error;
    ASSERT_TRUE(ga::BuildGUITexture(error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* frame = Frame("gui-texture");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(kScreenHeight, frame->height);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
        {
            // The box x 288..351, y 208..271 counted from the bottom.
            const int up = frame->height - 1 - y;
            const bool inBox = x >= 288 && x <= 351 && up >= 208 && up <= 271;
            const uint8_t* p = frame->pixel(x, y);
            const bool red = p[0] > 200 && p[1] < 50 && p[2] < 50;
            if (inBox != red && wrong++ == 0)
                first = std::to_string(x) + ", " + std::to_string(up);
            if (!inBox && IsInk(p) && !red && wrong++ == 0)
                first = std::to_string(x) + ", " + std::to_string(up);
        }
    EXPECT_EQ(0, wrong) << "first wrong pixel at " << first << " (from the bottom)";
    EXPECT_TRUE(ga::GUITextureHitAt(320, 240));
    EXPECT_FALSE(ga::GUITextureHitAt(10, 10));
    ga::RemoveGUITexture();
}

TEST_F(GUIInThePlayer, TextMeshDrawsInItsProjectedBoundsBeforeAndAfterAFontRebuild)
{
    std::string error;
    ASSERT_TRUE(ga::LoadTextMeshScene((std::filesystem::path(SuiteFolder()) / accept::kTextMeshScene).string(), error))
        << error;
    ASSERT_TRUE(accept::RunPasses(2));
    // The ink's box, which lies in the projected bounds (grown by a pixel).
    auto inkBox = [](const CAEAGLLayer::Frame& frame, const std::vector<float>& bounds, int& stray) {
        std::vector<int> box{frame.width, frame.height, -1, -1};
        stray = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                if (!IsInk(frame.pixel(x, y)))
                    continue;
                const float px = x + 0.5F, py = y + 0.5F;
                if (px < bounds[0] - 1 || px > bounds[2] + 1 || py < bounds[1] - 1 || py > bounds[3] + 1)
                    ++stray;
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
        return box;
    };
    const std::vector<float> bounds = ga::TextMeshScreenBounds();
    ASSERT_EQ(4u, bounds.size());
    const CAEAGLLayer::Frame* frame = Frame("textmesh");
    ASSERT_NE(nullptr, frame);
    int stray = 0;
    const std::vector<int> before = inkBox(*frame, bounds, stray);
    EXPECT_GE(before[2], before[0]) << "no ink";
    EXPECT_EQ(0, stray) << "ink outside the projected bounds (" << bounds[0] << ", " << bounds[1] << ") - ("
                        << bounds[2] << ", " << bounds[3] << ")";
    // The text is centred on the origin: the middle of the screen.
    EXPECT_NEAR(kScreenWidth / 2.0, (bounds[0] + bounds[2]) / 2.0, 1.0);

    const std::vector<float> uvs = ga::TextMeshUVs();
    ASSERT_TRUE(ga::RebuildBuiltinFontTexture()) << "the font texture was never rebuilt";
    EXPECT_TRUE(ga::TextMeshUVsChangedSince(uvs));
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* rebuilt = Frame("textmesh-rebuilt");
    const std::vector<int> after = inkBox(*rebuilt, ga::TextMeshScreenBounds(), stray);
    EXPECT_EQ(0, stray);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(before[i], after[i], 1) << "edge " << i;
    ga::RemoveTextMeshScene();
}
} // namespace
