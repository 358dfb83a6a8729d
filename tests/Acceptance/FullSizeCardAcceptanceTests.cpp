// The full-size card in the running player on the game's build: its prefab, loaded from the game's
// resources, shows a 5-star card whose picture bundle is stored: the picture's colour where the
// bundle's alpha map is opaque, the ground where it is clear; star slots "0".."4" lit with the row
// at 4 widths per star, "+7", its name, cost and plus count printed; the recorded high-resolution download's completion
// turns the high picture (given it as the download would) on and the low one off a frame later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Acceptance/FullSizeCardEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace ca = cardaccept;
// A channel this close counts as the same.
constexpr int kTolerance = 24;

bool Near(const ca::Pixel& a, const ca::Pixel& b)
{
    return a.r >= 0 && b.r >= 0 && std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
           std::abs(a.b - b.b) < kTolerance;
}
std::string Text(const ca::Pixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class FullSizeCardInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite() { StopContentServer(); }
    void TearDown() override { ca::RemoveCard(); }
};

TEST_F(FullSizeCardInThePlayer, AStoredFiveStarCardShowsItsPictureThroughItsAlphaMapStarsPlusAndTheDownloadsSwap)
{
    ASSERT_TRUE(accept::RunPasses(2));
    const size_t before = accept::JournalLines().size();
    std::string error;
    ASSERT_TRUE(ca::BuildCard(error)) << error;
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::PictureShown(); })) << "the stored picture never showed";
    ASSERT_TRUE(accept::RunPasses(2));
    // The picture bundle's shader is one this device takes whole: parsing it drops no pass. The
    // one warning left is the built-in shader of that name (its Metal sub-shader passed over),
    // parsed the first time the bundle manager finds it by name for the widget.
    const std::vector<std::string> lines = accept::JournalLines();
    int dropped = 0;
    for (size_t i = before; i < lines.size(); ++i)
        dropped += lines[i].find("Unsupported: 'Custom/Combine RGB and Alpha'") != std::string::npos ? 1 : 0;
    EXPECT_LE(dropped, 1);
    const std::string folder = testfolders::NewFolder("frames");
    EXPECT_TRUE(ca::SavePresentedFrame(folder + "/card.png"));

    EXPECT_EQ(ca::PictureShader(), "Custom/Combine RGB and Alpha");
    const ca::Pixel colour{ca::kPictureColour[0], ca::kPictureColour[1], ca::kPictureColour[2]};
    // The alpha map is opaque on the picture's left half and clear on its right half.
    const ca::Pixel opaque = ca::PixelOfCard(-80, -40);
    const ca::Pixel clear = ca::PixelOfCard(80, -40);
    EXPECT_TRUE(Near(opaque, colour)) << Text(opaque);
    EXPECT_TRUE(Near(clear, ca::Ground())) << Text(clear) << " against the ground " << Text(ca::Ground());
    EXPECT_FALSE(Near(colour, ca::Ground()));

    EXPECT_EQ(ca::ShownStars(), "*****.");
    EXPECT_FLOAT_EQ(ca::RowX(), 4.0f * ca::WidthPerStar());
    EXPECT_NE(ca::WidthPerStar(), 0.0f);
    EXPECT_EQ(ca::PlusText(), "+7");
    // The name line, the cost and the plus count print in the screens' font.
    EXPECT_EQ(ca::UnprintedLabels(), "");

    ASSERT_TRUE(ca::StartDownload());
    EXPECT_FALSE(ca::HighPictureEnabled());
    ASSERT_TRUE(accept::RunPasses(1));
    ca::CompleteDownload();
    EXPECT_TRUE(ca::HighPictureEnabled());
    EXPECT_TRUE(ca::LowPictureEnabled()) << "the low picture stays on until the next frame";
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_TRUE(ca::HighPictureEnabled());
    EXPECT_FALSE(ca::LowPictureEnabled());
    // The high picture covers the whole card now, where the low one was clear too.
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_TRUE(ca::SavePresentedFrame(folder + "/after-download.png"));
    const ca::Pixel high{ca::kHighColour[0], ca::kHighColour[1], ca::kHighColour[2]};
    for (float x : {-80.0f, 80.0f})
    {
        const ca::Pixel shown = ca::PixelOfCard(x, -40);
        EXPECT_TRUE(Near(shown, high)) << "at x " << x << ": " << Text(shown);
    }
}
} // namespace
