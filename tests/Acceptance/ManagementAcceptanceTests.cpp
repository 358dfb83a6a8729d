// The management screen in the running player against the content server program's own game world,
// its account at level 39: the lobby's right arrow slides the strip to the manage page,
// which loads the manager panel. The sub sponsor slot shows its lock with the rank 40; a tap on
// it reaches nothing, a tap on its use button opens the skill-use confirmation for (SP, SUB), and
// a tap on the main sponsor slot loads the manager selection and opens it for that slot; its back
// button closes it and unloads its level. Every tap goes through the player's touch input. The
// player runs in a child process, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby/ManagementMain.h"
#include "game/lobby/MenuMain.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/ManagementEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace ma = managementaccept;
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::YesNo;
using Lines = std::vector<std::string>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
// One level below the sub sponsor slot's unlock rank.
constexpr uint16_t kPlayerLevel = 39;

// The slots' calls after a tap and a few passes.
Lines CallsAfter(bool tapped)
{
    if (!tapped || !accept::RunPasses(2))
        return {"no tap"};
    return ma::TakeScreenCalls();
}

// ---- The child. MG_HOME is the device, MG_INFO the app's settings, MG_OUT the results' folder.
TEST(ManagementChild, DISABLED_Run)
{
    const std::string out = Env("MG_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("MG_HOME"), Env("MG_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MANAGE, menu->rightMenus.Get()))
        << "the right arrow brought no manage page";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::ManagementShown(); }, kStepSeconds))
        << "the manage page brought no manager panel\n"
        << road::RoadLines();
    // The slots' frame slid in.
    ASSERT_TRUE(accept::RunPassesUntil(
        [] { return lobbytaps::AtRest(game::ManagementMain::get_Instance()->m_ManagerSlots->get_gameObject()); },
        kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(10));
    labelaccept::SavePresentedFrame(out + "/management.png");
    road::WriteLines(
        out, "locks",
        {YesNo(ma::SlotLocked("SlotSPSub")), ma::SlotLockRank("SlotSPSub"), YesNo(ma::SlotLocked("SlotSPMain"))});
    ma::TakeScreenCalls();

    // The locked slot's touch area, then its use button.
    const Lines lockedSlot = CallsAfter(ma::Tap("SlotSPSub", "SlotBtn"));
    const Lines useButton = CallsAfter(ma::Tap("SlotSPSub", "UseBtn"));
    road::WriteLines(out, "sub",
                     {lockedSlot.empty() ? "none" : lockedSlot[0], useButton.empty() ? "none" : useButton[0]});

    // The main slot: the selection's level loads, and the selection slides in for the slot.
    Lines calls;
    const bool tapped = ma::Tap("SlotSPMain", "SlotBtn");
    const bool opened = tapped && accept::RunPassesUntil(
                                      [&] {
                                          for (const std::string& call : ma::TakeScreenCalls())
                                              calls.push_back(call);
                                          return !calls.empty();
                                      },
                                      kStepSeconds);
    const bool stands = opened && accept::RunPassesUntil([] { return ma::SelectionStands(); }, kStepSeconds);
    // Slid in, its back button slides it out and unloads its level.
    const bool gone = stands && accept::RunPasses(10) && ma::TapSelectionBack() &&
                      accept::RunPassesUntil([] { return ma::SelectionGone(); }, kStepSeconds);
    road::WriteLines(out, "main", {calls.empty() ? "none" : calls[0], YesNo(stands), YesNo(gone)});
}

// ---- The test.
TEST(ManagementAcceptance, TheSubSponsorSlotIsLockedBelowRankFortyAndOnlyItsUseButtonReachesTheScreen)
{
    road::LoopbackWorld world("management", {{"--level", std::to_string(kPlayerLevel)}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("management-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ManagementChild.DISABLED_Run", "MG", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // The sub slot locked with its rank, the main slot open.
    EXPECT_EQ(road::ReadLines(out, "locks"), (Lines{"yes", "40", "no"})) << log;
    // The locked slot's tap reaches nothing; its use button asks about the slot's skill.
    EXPECT_EQ(road::ReadLines(out, "sub"), (Lines{"none", "skill box SP SUB"})) << log;
    // The main slot's tap opens the selection for it, which stands and goes again by its back button.
    EXPECT_EQ(road::ReadLines(out, "main"), (Lines{"selection SP MAIN", "yes", "yes"})) << log;
}
} // namespace
