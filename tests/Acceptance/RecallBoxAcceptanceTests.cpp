// The recall box in the running player on the content server program's world: the login answer carries the world's
// recall offer of a character of which the account holds two cards. The header's recall button loads the box over the
// lobby on the offer's page; its select button, the first card of the list, the recall button and the confirmation's
// yes, tapped on the screen, send the recall, and the world's answer shows the result and dims the header's button; the
// world then holds the card as the recall card and the offer taken. The frames of the offer, the list and the result
// are written as PNG files.
// The player runs in a child process on the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/lobby/TopUserInfo.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/Records.gen.h" // BasicCard
#include "game/player/RecallManager.h"
#include "game/shop/MsgBoxRecall.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/ShopRows.gen.h" // Select
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/ContentDesignData.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/RecallWorld.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using game::eRecallState;
using screenaccept::Child;
using screenaccept::LabelText;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kBoxSeconds = 15.0;
constexpr int32_t kRecallCharacter = 10101;
// The account's two cards of the offered character, not in its team.
constexpr int64_t kCardHandles[] = {9001, 9002};

bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->get_activeInHierarchy();
}

bool WaitFor(game::MsgBoxRecall* box, eRecallState state)
{
    return accept::RunPassesUntil([&] { return box->CurState == state; }, kBoxSeconds) && accept::RunPasses(20);
}

// ---- The child: logs in to the lobby, opens the recall box from the header, goes through its
// pages with taps and reads each. RB_HOME is the device, RB_INFO the app's settings, RB_OUT the
// folder of the results.
TEST(RecallBoxChild, DISABLED_Run)
{
    const std::string out = Env("RB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::TopUserInfo* bar =
        road::LogInToTheTopBar(Env("RB_HOME"), Env("RB_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(bar, nullptr) << failure;
    ASSERT_TRUE(road::TapTheTopBarsButton(bar, "RecallButton"));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Active(game::LobbyRecallBox()); }, kBoxSeconds))
        << "the recall button opened no box\n"
        << road::RoadLines();
    game::MsgBoxRecall* box = game::LobbyRecallBox();
    ASSERT_TRUE(WaitFor(box, eRecallState::START));
    road::WriteLines(out, "start",
                     {LabelText(box->m_TitleLabel.Get()), LabelText(box->m_RecallStartCharNameLabel.Get()),
                      LabelText(box->m_RecallStartRemainTimeLabel.Get())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/offer.png"));

    ASSERT_TRUE(Tap(Child(box->m_RecallStartObj.Get(), "BtnSelect")));
    ASSERT_TRUE(WaitFor(box, eRecallState::SELECT)) << "the select tap did nothing";
    game::MsgBoxSelectItem* list = box->m_MsgBoxSelectItem.Get();
    std::vector<std::string> listed{LabelText(box->m_TitleLabel.Get())};
    for (int i = 0; i < list->m_Items->get_Count(); ++i)
        if (game::Select* record = list->m_Items->get_Item(i)->get_Data())
            listed.push_back(std::to_string(record->get_Handle()));
    road::WriteLines(out, "select", listed);
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/select.png"));

    ASSERT_TRUE(Tap(list->m_Items->get_Item(0)->get_transform()));
    ASSERT_TRUE(WaitFor(box, eRecallState::PREVIEW)) << "the card's tap did nothing";
    ASSERT_TRUE(Tap(Child(box->m_RecallPreviewObj.Get(), "BtnChange")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return box->m_MsgBoxBuyObj->get_activeSelf(); }, kBoxSeconds))
        << "the recall tap did nothing";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(Tap(Child(box->m_MsgBoxBuyObj.Get(), "BtnYes")));
    ASSERT_TRUE(WaitFor(box, eRecallState::RESULT)) << "the recall was not answered";
    road::WriteLines(out, "result",
                     {LabelText(box->m_TitleLabel.Get()), YesNo(box->m_MsgBoxBuyObj->get_activeSelf()),
                      YesNo(game::RecallManager::Instance().IsRecalled)});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/result.png"));
}

// ---- The test.
TEST(RecallBoxAcceptance, TheHeadersRecallButtonOpensTheBoxWhoseTappedPagesRecallTheFirstCard)
{
    // The content server program's world offers the account a day's recall of the character, two of whose cards it
    // holds beside the fixture's.
    std::vector<std::string> options =
        road::HeldCardOptions({{kCardHandles[0], kRecallCharacter}, {kCardHandles[1], kRecallCharacter}});
    options.insert(options.end(), {"--recall-offer", std::to_string(kRecallCharacter) + ":1440"});
    road::LoopbackWorld world("recall-box", road::GameWorld{options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("recall-box-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("RecallBoxChild.DISABLED_Run", "RB", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> start = road::ReadLines(out, "start");
    ASSERT_EQ(start.size(), 3u) << log;
    EXPECT_EQ(start[0], "Recall offer");
    EXPECT_EQ(start[1], "Kim");
    EXPECT_NE(start[2], "-") << "the offer's time left is shown";

    // The list in card mode: the account's two cards of the character.
    const std::vector<std::string> listed = road::ReadLines(out, "select");
    ASSERT_EQ(listed.size(), 3u) << log;
    EXPECT_EQ(listed[0], "Choose a card");
    EXPECT_EQ(listed[1], std::to_string(kCardHandles[0]));
    EXPECT_EQ(listed[2], std::to_string(kCardHandles[1]));

    game::CS_RecallUpdate* recall = game::CS_RecallUpdate::New();
    recall->card_sid = kCardHandles[0];
    EXPECT_EQ(world.Requests("CS_RECALL_UPDATE"),
              (std::vector<road::LoggedRequest>{road::LoggedAs(servers::LoopbackGameServer::Frame(recall))}))
        << log;
    const std::vector<std::string> result = road::ReadLines(out, "result");
    ASSERT_EQ(result.size(), 3u) << log;
    EXPECT_EQ(result[0], "Recall complete");
    EXPECT_EQ(result[1], "no") << "the confirmation closed";
    EXPECT_EQ(result[2], "yes") << "the offer is taken";
    // The world holds the first card as the five-star recall card of its step and the offer taken.
    const std::unique_ptr<servers::WorldDatabase> rows = world.Rows();
    EXPECT_EQ(servers::HeldCardOf(*rows, servers::kPlayerAccount, kCardHandles[0])->iId, content::kRecallRewards[0]);
    EXPECT_EQ(servers::HeldCardOf(*rows, servers::kPlayerAccount, kCardHandles[1])->iId, kRecallCharacter);
    const std::optional<servers::RecallOffer> offer = servers::RecallOfferOf(*rows, servers::kPlayerAccount);
    ASSERT_TRUE(offer.has_value());
    EXPECT_TRUE(offer->recalled);
    // KESTO_RECALL_FRAMES names a folder that keeps the frames for a person to look at.
    for (const char* png : {"offer.png", "select.png", "result.png"})
    {
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
        if (const char* keep = std::getenv("KESTO_RECALL_FRAMES"); keep != nullptr)
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}
} // namespace
