// The stone enchant popup's option re-grant and guaranteed enchant in the running player: the login road, then the card
// menu's stone button, tapped, opens the stone management screen with the account's two stones from the world. The
// tapped top-level stone's popup offers the re-grant; the world answers its request with an offer, which opens the
// choice of the old and the new set; the new set is tapped and kept, and the commit's answer closes the choice. The
// lower stone's guaranteed-enchant popup shows its steps and, without material cards, a disabled request. The frames
// are kept. The player runs in a child process on the content server program's own game world, which writes what it saw
// to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/StoneScreenRoad.h"
#include "tests/Support/TestFolders.h"
#include "tests/Acceptance/StoneCardFrames.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::LabelText;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kChildSeconds = 200.0;
constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kCommit = 407;
constexpr int32_t kStoneItem = 901;
constexpr int64_t kTopStone = 7101;
constexpr int64_t kLowStone = 7102;
// The option the top stone has, and the one the world's re-grant offers in its place.
constexpr int kOldOption = 2;
constexpr int kOfferedOption = 1;
// The account's dimension stones: a re-grant (15) leaves 25.
constexpr int32_t kDimensionStones = 40;

// A stone of the fixture's stone item with one option.
game::BasicItem Stone(int64_t handle, int level, int option)
{
    game::BasicItem stone{};
    stone.sid = handle;
    stone.id = kStoneItem;
    stone.level = static_cast<uint8_t>(level);
    stone.option_id[0] = option;
    stone.option_value[0] = 3;
    return stone;
}

game::VornStoneManageMain* Screen()
{
    return game::VornStoneManageMain::get_Instance();
}

bool Shown(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeInHierarchy();
}

// Taps the list's entry of the stone with that handle (false when the page lacks it).
bool TapStone(game::VornStoneListUI* list, int64_t handle)
{
    for (int i = 0; i < list->get_CntPerPage(); ++i)
    {
        game::VornStoneListUIContent* entry = list->m_StoneContentList->get_Item(i).Get();
        if (entry->get_StoneInfo() != nullptr && entry->get_StoneInfo()->get_Handle() == handle)
        {
            return Tap(entry->get_transform());
        }
    }
    return false;
}

// ---- The child. SR_HOME is the device, SR_INFO the app's settings, SR_OUT the folder of results.
TEST(StoneRegrantChild, DISABLED_Run)
{
    const std::string out = Env("SR_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("SR_HOME"), Env("SR_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    ASSERT_NE(stoneroad::OpenTheStoneScreen(kStepSeconds, failure), nullptr) << failure;
    ASSERT_TRUE(accept::RunPasses(30));
    game::VornStoneListUI* list = Screen()->m_VornStoneListUI.Get();
    auto* tab = Screen()->m_EnchantTab->get_gameObject()->GetComponent<game::VSEnchantTab>();
    game::VSEnchantPopupUI* popup = tab->m_VSEnchantPopupUI.Get();

    // The top-level stone: the re-grant button, its popup with the price, the offer's choice.
    ASSERT_TRUE(TapStone(list, kTopStone));
    ASSERT_TRUE(accept::RunPasses(30));
    std::vector<std::string> regrant = {YesNo(popup->IsShown()), YesNo(Shown(popup->m_OptRefreshBtn->get_gameObject())),
                                        YesNo(Shown(popup->m_EnchantBtn->get_gameObject()))};
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "OptRefreshBtn"));
    ASSERT_TRUE(accept::RunPasses(10));
    regrant.push_back(YesNo(Shown(popup->m_OptRefreshFirstObj.Get())));
    regrant.push_back(LabelText(popup->m_OptRefreshDescLabel.Get()));
    regrant.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/regrant.png")));
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "RefreshBtn"));
    ASSERT_TRUE(accept::RunPassesUntil([popup] { return Shown(popup->m_OptSelectPopupObj.Get()); }, kStepSeconds))
        << "the offer never opened the choice";
    ASSERT_TRUE(accept::RunPasses(30));
    regrant.push_back(std::to_string(game::PlayerState::Instance().assets.get_DimensionStone()));
    regrant.push_back(LabelText(popup->m_OptSelectOldRefundLabel.Get()));
    regrant.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/choice.png")));
    ASSERT_TRUE(lobbytaps::TapNamed(lobbytaps::Descendant(popup, "New"), "PickBtn"));
    ASSERT_TRUE(accept::RunPasses(20));
    ASSERT_TRUE(lobbytaps::TapNamed(popup->m_OptSelectPopupObj->get_transform(), "ConfirmBtn"));
    ASSERT_TRUE(accept::RunPassesUntil([popup] { return !Shown(popup->m_OptSelectPopupObj.Get()); }, kStepSeconds))
        << "the commit's answer never closed the choice";
    game::VornStoneInventory* stones = game::VornStoneInventory::get_Instance();
    regrant.push_back(YesNo(stones->get_OptRefershVornStone() == nullptr));
    regrant.push_back(std::to_string(stones->GetVornStone(kTopStone)->get_StoneOptions()->get_Item(0).ID));
    road::WriteLines(out, "regrant", regrant);

    // The lower stone: its guaranteed-enchant popup, without material cards, once the popup's
    // close button has closed it.
    ASSERT_TRUE(accept::RunPasses(20));
    ASSERT_TRUE(lobbytaps::TapNamed(lobbytaps::Descendant(popup, "Box"), "CloseBtn"));
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(TapStone(list, kLowStone));
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "DefEnchantPopupBtn"));
    ASSERT_TRUE(accept::RunPasses(30));
    std::vector<std::string> definite = {YesNo(popup->IsDefPopupShown()), LabelText(popup->m_DefEnchantBtnLabel.Get()),
                                         YesNo(popup->m_DefEnchantBtn->get_isEnabled()),
                                         LabelText(popup->m_OwnDefMatCnts->get_Item(0).Get())};
    definite.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/definite.png")));
    road::WriteLines(out, "definite", definite);
}

// ---- The test.
TEST(StoneRegrantAcceptance, TheTopStoneTakesNewOptionsAndTheLowerOneShowsItsSureEnchant)
{
    // The top-level stone (level 16) and a level-2 stone; the world offers and commits the
    // re-grant for the account's dimension stones.
    std::vector<std::string> options =
        stonecardframes::StoneOptions({Stone(kTopStone, 16, kOldOption), Stone(kLowStone, 2, 0)});
    options.insert(options.end(), {"--dimension-stones", std::to_string(kDimensionStones)});
    road::LoopbackWorld world("stone-regrant", {options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("stone-regrant-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("StoneRegrantChild.DISABLED_Run",
                                       {"SR_HOME=" + home, "SR_INFO=" + world.InfoPath(), "SR_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> regrant = road::ReadLines(out, "regrant");
    ASSERT_EQ(regrant.size(), 11u) << log;
    EXPECT_EQ(regrant[0], "yes") << "the popup shows";
    EXPECT_EQ(regrant[1], "yes") << "the re-grant button at the top level";
    EXPECT_EQ(regrant[2], "no") << "instead of the enchant button";
    EXPECT_EQ(regrant[3], "yes") << "the first panel";
    EXPECT_NE(regrant[4].find("15"), std::string::npos) << "the caution names the price: " << regrant[4];
    EXPECT_EQ(regrant[5], "yes") << "regrant.png";
    EXPECT_EQ(regrant[6], "25") << "the dimension stones left";
    EXPECT_NE(regrant[7].find("8"), std::string::npos) << "the refund of keeping the old set: " << regrant[7];
    EXPECT_EQ(regrant[8], "yes") << "choice.png";
    EXPECT_EQ(regrant[9], "yes") << "no offer pending after the commit";
    EXPECT_EQ(regrant[10], std::to_string(kOfferedOption)) << "the stone took the new option";
    const std::vector<road::LoggedRequest> commits = world.Requests(kCommit);
    ASSERT_EQ(commits.size(), 1u);
    // CS_Item_Option_Regrant_Commit: the stone, then select 1 (the new set).
    ASSERT_EQ(commits[0].bytes, 18u);
    EXPECT_EQ(commits[0], road::LoggedAs(FrameBuilder(kCommit).I64(kTopStone).I32(1).Finish()));

    const std::vector<std::string> definite = road::ReadLines(out, "definite");
    ASSERT_EQ(definite.size(), 5u) << log;
    EXPECT_EQ(definite[0], "yes") << "the guaranteed-enchant popup shows";
    EXPECT_EQ(definite[1], "Not enough cards");
    EXPECT_EQ(definite[2], "no") << "no material cards: the request is disabled";
    EXPECT_EQ(definite[3], "0");
    EXPECT_EQ(definite[4], "yes") << "definite.png";
    if (const char* keep = std::getenv("SR_KEEP_FRAMES"))
        for (const char* frame : {"regrant.png", "choice.png", "definite.png"})
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
