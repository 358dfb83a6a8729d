// The stone combine tab in the running player: the login road, the card menu's stone button, then
// the stone screen's combine radio button, each tapped. Five of the account's stones in the world
// are tapped (the main stone first), the notice line says what the combine yields and the combine
// button is enabled; the frame is kept. The tapped yes of the combine box sends CS_Item_Combine,
// whose answer from the world (the five stones' removal, the new stone, then the combine's result)
// plays the evolution performance and the new stone's reveal; a tap ends the reveal and the new
// stone's info popup shows; the frame is kept. The player runs in a child process on the loopback
// world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/ShowEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/player/VornStone.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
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
#include "zunda/UICheckbox.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kChildSeconds = 200.0;
constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kStepSeconds = 30.0;
constexpr uint16_t kItemCombine = 275;
// The fixture's stone items: 901 of value 1 (rank 1 of the enchant table: a sum of 10 yields a
// stone of grade 2), 902 of value 3.
constexpr int32_t kStoneItem = 901;
// The account's gold: enough for the combine.
constexpr int64_t kGold = 20000;

// The account's stones in the world: five of item 901 at levels 1 to 5 (an enchant sum of 10).
std::vector<game::BasicItem> FiveStones()
{
    std::vector<game::BasicItem> stones;
    for (int level = 1; level <= 5; ++level)
    {
        game::BasicItem stone{};
        stone.sid = 8000 + level;
        stone.id = kStoneItem;
        stone.level = static_cast<uint8_t>(level);
        stones.push_back(stone);
    }
    return stones;
}

std::string Text(zunda::UILabel* label)
{
    brask::String* text = brask::IsAlive(label) ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "<none>";
}

bool Shown(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && c->get_gameObject()->get_activeInHierarchy();
}

// ---- The child. SC_HOME is the device, SC_INFO the app's settings, SC_OUT the folder of results.
TEST(StoneCombineChild, DISABLED_Run)
{
    const std::string out = Env("SC_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("SC_HOME"), Env("SC_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::VornStoneManageMain* screen = stoneroad::OpenTheStoneScreen(kStepSeconds, failure);
    ASSERT_NE(screen, nullptr) << failure;
    ASSERT_TRUE(Tap(screen->m_CombineRadioBtn->get_transform()));
    ASSERT_TRUE(accept::RunPasses(30));
    auto* tab = screen->m_CombineTab->get_gameObject()->GetComponent<game::VSCombineTab>();
    ASSERT_TRUE(brask::IsAlive(tab));
    game::VornStoneListUI* list = screen->m_VornStoneListUI.Get();
    // The list shows the highest level first: the level-5 stone becomes the main stone.
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(Tap(list->m_StoneContentList->get_Item(i)->get_transform()));
        ASSERT_TRUE(accept::RunPasses(3));
    }
    ASSERT_TRUE(accept::RunPasses(30));
    game::VornStone* main = tab->m_FirstSelected->get_StoneInfo();
    std::vector<std::string> picked = {
        YesNo(screen->m_CombineTab->get_gameObject()->get_activeSelf()),
        main != nullptr ? std::to_string(main->get_Handle()) : std::string("none"),
        std::to_string(tab->m_CurIdx),
        Text(tab->m_EncSumLabel.Get()) + Text(tab->m_EncSumMaxLabel.Get()),
        Text(tab->m_CombineGoldLabel.Get()),
        YesNo(Shown(tab->m_LastLabel.Get())),
        YesNo(tab->m_CombineBtn->get_isEnabled()),
    };
    picked.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/combine.png")));
    road::WriteLines(out, "picked", picked);

    ASSERT_TRUE(lobbytaps::TapNamed(tab, "CombineBtn")) << "the tab has no combine button";
    ASSERT_TRUE(accept::RunPasses(3));
    game::MsgBoxYNBehaviour* yes = game::MsgBoxManager::get_Instance()->MsgBoxYN.Get();
    std::vector<std::string> combined = {YesNo(yes->get_gameObject()->get_activeSelf())};
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(lobbytaps::TapNamed(yes, "BtnYes")) << "the combine box has no yes button";
    ASSERT_TRUE(accept::RunPassesUntil([tab] { return tab->m_AfterStone != nullptr; }, kStepSeconds))
        << "the combine's answer never reached the tab";
    combined.push_back(YesNo(game::AppBackButtonManager::get_Instance()->get_Waiting()));
    ASSERT_TRUE(accept::RunPassesUntil([tab] { return tab->m_CurIdx == 0; }, kStepSeconds))
        << "the evolution performance never ended";
    ASSERT_TRUE(accept::RunPasses(60));
    // The reveal takes its tap once its end stands ready: its touch box and its end message on.
    game::ShowEffect* reveal = tab->m_ShowEffect.Get();
    ASSERT_TRUE(accept::RunPassesUntil(
        [reveal] {
            auto* box = reveal->GetComponent<KestoEngine::Collider>();
            auto* tap = reveal->GetComponent<zunda::UIButtonMessage>();
            return box != nullptr && box->get_enabled() && tap != nullptr && tap->get_enabled();
        },
        kStepSeconds))
        << "the reveal never took a tap";
    ASSERT_TRUE(Tap(reveal->get_transform())) << "the reveal is not on the screen";
    game::StoneCollectionPopupBehaviour* info = list->get_StoneInfoPopup();
    ASSERT_TRUE(accept::RunPassesUntil([info] { return Shown(info); }, kStepSeconds))
        << "the new stone's info popup never showed";
    ASSERT_TRUE(accept::RunPasses(30));
    combined.push_back(YesNo(game::AppBackButtonManager::get_Instance()->get_Waiting()));
    combined.push_back(std::to_string(list->get_FilterdStoneList()->get_Count()));
    combined.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/combined.png")));
    road::WriteLines(out, "combined", combined);
}

// ---- The test.
TEST(StoneCombineAcceptance, FiveStonesPickedOnTheCombineTabBecomeTheServersNewStone)
{
    // The world answers the list and the combine (for the account's gold) from the account's stones.
    std::vector<std::string> options = stonecardframes::StoneOptions(FiveStones());
    options.insert(options.end(), {"--gold", std::to_string(kGold)});
    road::LoopbackWorld world("stone-combine", {options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("stone-combine-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("StoneCombineChild.DISABLED_Run",
                                       {"SC_HOME=" + home, "SC_INFO=" + world.InfoPath(), "SC_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> picked = road::ReadLines(out, "picked");
    ASSERT_EQ(picked.size(), 8u) << log;
    EXPECT_EQ(picked[0], "yes") << "the combine tab";
    EXPECT_EQ(picked[1], "8005") << "the first entry, the highest level, is the main stone";
    EXPECT_EQ(picked[2], "5");
    EXPECT_EQ(picked[3], "10/10") << "levels 1 to 5 give an enchant sum of 10, the rank's need";
    EXPECT_EQ(picked[4], "50");
    EXPECT_EQ(picked[5], "yes") << "the line that says what the combine yields";
    EXPECT_EQ(picked[6], "yes") << "the combine button";
    EXPECT_EQ(picked[7], "yes") << "the tab's frame was kept (combine.png)";

    const std::vector<std::string> combined = road::ReadLines(out, "combined");
    ASSERT_EQ(combined.size(), 5u) << log;
    EXPECT_EQ(combined[0], "yes") << "the combine asks first";
    EXPECT_EQ(combined[1], "yes") << "the back key waits during the performance";
    EXPECT_EQ(combined[2], "no") << "and no more once the reveal has ended";
    EXPECT_EQ(combined[3], "1") << "the new stone alone is left";
    EXPECT_EQ(combined[4], "yes") << "the frame was kept (combined.png)";
    // CS_Item_Combine: the main stone, then the four materials in place order.
    const std::vector<road::LoggedRequest> sent = world.Requests(kItemCombine);
    ASSERT_EQ(sent.size(), 1u) << log;
    ASSERT_EQ(sent[0].bytes, 6u + 5u * 8u);
    EXPECT_EQ(sent[0],
              road::LoggedAs(FrameBuilder(kItemCombine).I64(8005).I64(8004).I64(8003).I64(8002).I64(8001).Finish()));
    if (const char* keep = std::getenv("SC_KEEP_FRAMES"))
        for (const char* frame : {"combine.png", "combined.png"})
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
