// The stone enchant popup's option re-grant and guaranteed enchant in the running player: the login
// road, then the lobby's stone button opens the stone management screen with the loopback game
// server's two stones. The top-level stone's popup offers the re-grant; its request is answered with
// an offer, which opens the choice of the old and the new set; the new set is kept and the commit's
// answer closes the choice. The lower stone's guaranteed-enchant popup shows its steps and, without
// material cards, a disabled request. The frames are kept. The player runs in a child process on
// the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/StoneScreenRoad.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/servers/LoopbackGameServer.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::LabelText;
using screenaccept::YesNo;

constexpr double kChildSeconds = 200.0;
constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kItemList = 304;
constexpr uint16_t kItemListAnswer = 305;
constexpr uint16_t kRegrant = 405;
constexpr uint16_t kRegrantAnswer = 406;
constexpr uint16_t kCommit = 407;
constexpr uint16_t kCommitAnswer = 408;
constexpr int32_t kStoneItem = 901;
constexpr int64_t kTopStone = 7101;
constexpr int64_t kLowStone = 7102;

// A 56-byte stone record of the fixture's stone item with one option.
void Stone(FrameBuilder& b, int64_t handle, int level, int option)
{
    b.I64(handle).I32(kStoneItem).U8(static_cast<uint8_t>(level)).U8(0).U16(0);
    b.I32(option).Zeros(4 * 4).I32(3).Zeros(4 * 4);
}

// SC_Item_List: the top-level stone (level 16) and a level-2 stone.
std::vector<uint8_t> TwoStonesFrame()
{
    FrameBuilder b(kItemListAnswer);
    b.U8(0).I32(2);
    Stone(b, kTopStone, 16, 1);
    Stone(b, kLowStone, 2, 0);
    return b.Finish();
}

std::vector<uint8_t> OfferFrame()
{
    FrameBuilder b(kRegrantAnswer);
    b.U8(0).I32(25);
    Stone(b, kTopStone, 16, 2);
    return b.Finish();
}

std::vector<uint8_t> CommitFrame()
{
    FrameBuilder b(kCommitAnswer);
    b.U8(0);
    Stone(b, kTopStone, 16, 2);
    return b.Finish();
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
            list->OnClickContent(entry->get_gameObject());
            return true;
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
    popup->OnClickOptRefreshBtn();
    ASSERT_TRUE(accept::RunPasses(10));
    regrant.push_back(YesNo(Shown(popup->m_OptRefreshFirstObj.Get())));
    regrant.push_back(LabelText(popup->m_OptRefreshDescLabel.Get()));
    regrant.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/regrant.png")));
    popup->OnClickOptRefreshFirst();
    ASSERT_TRUE(accept::RunPassesUntil([popup] { return Shown(popup->m_OptSelectPopupObj.Get()); }, kStepSeconds))
        << "the offer never opened the choice";
    ASSERT_TRUE(accept::RunPasses(30));
    regrant.push_back(std::to_string(game::PlayerState::Instance().assets.get_DimensionStone()));
    regrant.push_back(LabelText(popup->m_OptSelectOldRefundLabel.Get()));
    regrant.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/choice.png")));
    popup->OnClickOptSelectNew();
    ASSERT_TRUE(accept::RunPasses(20));
    popup->OnClickOptSelectConfirm();
    ASSERT_TRUE(accept::RunPassesUntil([popup] { return !Shown(popup->m_OptSelectPopupObj.Get()); }, kStepSeconds))
        << "the commit's answer never closed the choice";
    game::VornStoneInventory* stones = game::VornStoneInventory::get_Instance();
    regrant.push_back(YesNo(stones->get_OptRefershVornStone() == nullptr));
    regrant.push_back(std::to_string(stones->GetVornStone(kTopStone)->get_StoneOptions()->get_Item(0).ID));
    road::WriteLines(out, "regrant", regrant);

    // The lower stone: its guaranteed-enchant popup, without material cards.
    popup->Close(false, true);
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(TapStone(list, kLowStone));
    ASSERT_TRUE(accept::RunPasses(30));
    popup->OnClickDefEnchantPopupBtn();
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
    road::LoopbackWorld world("stone-regrant");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->Respond(kItemList, std::vector<servers::FrameBytes>{TwoStonesFrame()});
    server->Respond(kRegrant, std::vector<servers::FrameBytes>{OfferFrame()});
    server->Respond(kCommit, std::vector<servers::FrameBytes>{CommitFrame()});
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
    EXPECT_EQ(regrant[10], "2") << "the stone took the new option";
    const std::vector<std::vector<uint8_t>> commits = road::ReceivedFrames(*server, kCommit);
    ASSERT_EQ(commits.size(), 1u);
    // CS_Item_Option_Regrant_Commit: the stone, then select 1 (the new set).
    ASSERT_EQ(commits[0].size(), 18u);
    EXPECT_EQ(commits[0][6], kTopStone & 0xFF);
    EXPECT_EQ(commits[0][14], 1);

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
