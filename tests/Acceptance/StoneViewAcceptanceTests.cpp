// The stone view in the card detail's stone slots of the running player: the login road, the
// lobby's card-management entry, whose card list answer brings the player's unique stone at
// enchant level 5 and the card of the fixture's character with two element slots wearing it in its
// second slot; a long press on that card and a tap on the stone tab. Each slot shows its background
// by element and its glow while usable; the filled slot's view shows the stone's gem, its rune and
// its level, and the kept frame has the gem's colour where the view stands. The player runs in a
// child process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardStonesEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/StoneCardFrames.h"
#include "tests/Acceptance/StoneViewEngineSide.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using fullmatchroad::Env;

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
// The stone in slot 1 of the card with stone slots: the design data's unique stone (rune word 12)
// at enchant level 5.
constexpr int64_t kStoneHandle = 5003;
constexpr int32_t kStoneItem = 903;
constexpr uint8_t kStoneLevel = 5;
// The unique stone's gem in the screens' atlas: its lower facet's colour.
constexpr int kGemColour[3] = {179, 77, 242};
constexpr int kTolerance = 24;

// ---- The child. SV_HOME is the device, SV_INFO the app's settings, SV_OUT the folder of results.
TEST(StoneViewChild, DISABLED_Run)
{
    const std::string out = Env("SV_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("SV_HOME"), Env("SV_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(cardtabsaccept::LongPressCardOf(fixture::kHeldStoneSlotsId)) << "no entry shows the stones' card";
    ASSERT_TRUE(accept::RunPassesUntil([] { return cardlistaccept::DetailSettled(); }, kStepSeconds))
        << "the card detail never settled";
    ASSERT_TRUE(cardstonesaccept::TapStoneTab()) << "the stone page did not show";
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "faces", stoneviewaccept::SlotFaces());
    int x = 0;
    int y = 0;
    const bool placed = stoneviewaccept::StonePixel(1, x, y);
    road::WriteLines(out, "frame",
                     {placed ? std::to_string(x) + " " + std::to_string(y) : "none",
                      labelaccept::SavePresentedFrame(out + "/stone-view.png") ? "yes" : "no"});
}

// ---- The test.
TEST(StoneViewAcceptance, TheCardDetailsSlotsShowTheirElementsAndTheWornStonesGemRuneAndLevel)
{
    road::LoopbackWorld world("stone-view", {stonecardframes::StoneCardOptions(kStoneHandle, kStoneItem, kStoneLevel)});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("stone-view-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("StoneViewChild.DISABLED_Run", "SV", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // The electric and wind slots glow with their backgrounds, the two slots without element show
    // the plain one without glow, the extra slot (closed: the card's maximum level is below 60) its
    // own with its glow. The wind slot's view shows the unique stone's gem, its rune word 12 and
    // "+4 " for level 5; the empty slots' views are hidden.
    const std::vector<std::string> faces = road::ReadLines(out, "faces");
    ASSERT_EQ(faces.size(), 5u) << log;
    EXPECT_EQ(faces[0], "Electric_itemSlot on hidden hidden |");
    EXPECT_EQ(faces[1], "Wind_itemSlot on stone_903 runic_12 +4 |");
    EXPECT_EQ(faces[2], "Nothing_itemSlot off hidden hidden |");
    EXPECT_EQ(faces[3], "Nothing_itemSlot off hidden hidden |");
    EXPECT_EQ(faces[4], "MAX_itemSlot on hidden hidden |");

    const std::vector<std::string> frame = road::ReadLines(out, "frame");
    ASSERT_EQ(frame.size(), 2u) << log;
    ASSERT_EQ(frame[1], "yes") << "the stone page's frame was kept (stone-view.png)";
    ASSERT_NE(frame[0], "none") << "the stone view has no place on the screen";
    const int x = std::stoi(frame[0]);
    const int y = std::stoi(frame[0].substr(frame[0].find(' ') + 1));
    const PNGPixels png = ReadPNGFile(out + "/stone-view.png");
    ASSERT_GT(png.width, 0);
    // Below the centre, away from the rune's strokes: the gem's lower facet.
    constexpr int kBelowRune = 22;
    ASSERT_LT(y + kBelowRune, png.height);
    const uint8_t* p = png.at(x, y + kBelowRune);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], kGemColour[c], kTolerance) << "channel " << c << " at " << x << "," << y + kBelowRune;
    if (const char* keep = std::getenv("SV_KEEP_FRAMES"))
        std::filesystem::copy_file(out + "/stone-view.png", std::string(keep) + "/stone-view.png",
                                   std::filesystem::copy_options::overwrite_existing);
}
} // namespace
