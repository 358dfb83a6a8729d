// The manager selection in the running player: the login answer gives the account two trainer cards besides the
// fixture's. The lobby's manage page loads the manager panel; a tap on the main trainer slot loads the selection, which
// slides in over the lobby with its backdrop and hint and lists the two trainers. A trainer tapped on the screen
// becomes the base card, the confirm button tapped on the screen sends the new line-up, and the game server's answer
// puts the card in the slot and closes the selection, whose level is unloaded. The frame of the standing selection is
// written as a PNG file. The player runs in a child process on the content server program's own game world, which
// writes what it saw to small files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/ManagementEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UIButtonColor.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
// The trainer characters of the design data and the handles the account holds them by.
constexpr int32_t kTrainers[] = {60101, 60201};
constexpr int64_t kTrainerHandles[] = {101, 102};

game::ManagementSelection* Selection()
{
    game::ManagementMain* panel = game::ManagementMain::get_Instance();
    return brask::IsAlive(panel) && brask::IsAlive(panel->ManagementSelection.Get()) ? panel->ManagementSelection.Get()
                                                                                     : nullptr;
}

// The list entry showing the held card of `handle`, or null.
game::CardListUIContent* Entry(game::ManagementSelection* selection, int64_t handle)
{
    for (const brask::Ref<game::CardListUIContent>& entry : *selection->m_CardListUI->m_CardContentList)
        if (entry->get_CardInfo() != nullptr && entry->get_CardInfo()->get_Handle() == handle)
            return entry.Get();
    return nullptr;
}

// ---- The child. MS_HOME is the device, MS_INFO the app's settings, MS_OUT the results' folder.
TEST(ManagerSelectionChild, DISABLED_Run)
{
    const std::string out = Env("MS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("MS_HOME"), Env("MS_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MANAGE, menu->rightMenus.Get()))
        << "the right arrow brought no manage page";
    ASSERT_TRUE(
        accept::RunPassesUntil([] { return brask::IsAlive(game::ManagementMain::get_Instance()); }, kStepSeconds))
        << "the manage page brought no manager panel\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(10));

    // The trainer slot tapped on the screen.
    ASSERT_TRUE(managementaccept::Tap("SlotTRMain", "SlotBtn"));
    ASSERT_TRUE(accept::RunPassesUntil([] { return managementaccept::SelectionStands(); }, kStepSeconds))
        << "the trainer slot's tap brought no selection\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(3));
    game::ManagementSelection* selection = Selection();
    ASSERT_NE(selection, nullptr);
    road::WriteLines(out, "opened",
                     {std::string(game::EnumName(selection->m_Position)),
                      managementaccept::SelectionFrame(out + "/selection.png"),
                      YesNo(Entry(selection, kTrainerHandles[0]) != nullptr),
                      YesNo(Entry(selection, kTrainerHandles[1]) != nullptr), YesNo(Entry(selection, 1) != nullptr)});

    // The second trainer tapped on the screen, then the confirm button.
    game::CardListUIContent* entry = Entry(selection, kTrainerHandles[1]);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Tap(entry->get_transform()));
    ASSERT_TRUE(
        accept::RunPassesUntil([&] { return selection->m_BaseContent->get_CardInfo() != nullptr; }, kStepSeconds))
        << "the tap on the trainer chose no base card";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(Tap(selection->m_SelectionBtn->get_transform()));
    const bool gone = accept::RunPassesUntil([] { return managementaccept::SelectionGone(); }, kStepSeconds);
    game::ManagerSlotInfo* slot =
        game::PlayerState::Instance().managers.GetSlot(game::eChPosition::TR, game::eManagerType::MAIN);
    road::WriteLines(
        out, "sent",
        {YesNo(gone), std::to_string(slot != nullptr && slot->SlotCard != nullptr ? slot->SlotCard->get_Handle() : 0)});
}

// ---- The test.
TEST(ManagerSelectionAcceptance, ATrainerSlotsSelectionListsTheTrainersAndTheChosenOneTakesTheSlot)
{
    // The two trainer cards held beside the fixture's.
    road::LoopbackWorld world("manager-selection", {road::HeldCardOptions({{kTrainerHandles[0], kTrainers[0]},
                                                                           {kTrainerHandles[1], kTrainers[1]}})});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("manager-selection-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ManagerSelectionChild.DISABLED_Run", "MS", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (std::getenv("KESTO_SELECTION_FRAMES") != nullptr)
        std::filesystem::copy_file(out + "/selection.png",
                                   std::string(std::getenv("KESTO_SELECTION_FRAMES")) + "/selection.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // Opened for the trainer slot, drawn over the lobby, listing the trainers and no player card.
    const std::vector<std::string> opened = road::ReadLines(out, "opened");
    ASSERT_EQ(opened.size(), 5u) << log;
    EXPECT_EQ(opened[0], "TR");
    EXPECT_EQ(opened[1], "backdrop hint");
    EXPECT_EQ(opened[2], "yes");
    EXPECT_EQ(opened[3], "yes");
    EXPECT_EQ(opened[4], "no") << "a player card is not listed for a trainer slot";

    // The line-up went to the server and its answer closed the selection with the card slotted.
    const std::vector<std::string> sent = road::ReadLines(out, "sent");
    ASSERT_EQ(sent.size(), 2u) << log;
    EXPECT_EQ(sent[0], "yes") << "the answer closes the selection and unloads its level";
    EXPECT_EQ(sent[1], std::to_string(kTrainerHandles[1]));
}
} // namespace
