// The collection book in the running player: the battle page's collection button, tapped, asks the world's game server
// for the player's collections and, on the answer, loads the collection level, whose book slides in on its fire tab
// with one row per fire collection in table order (read from the presented frame, written as a PNG file). The reward
// collection the player completed shows its waiting reward; its claim button, tapped on the screen, sends the claim,
// and the world's answer marks the reward taken on the redrawn row. The story button opens the collection's story box;
// a clicked cell of an owned character opens the card detail. The player runs in a child process on the content server
// program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/lobby/CollectionListCharacter.h"
#include "game/lobby/CollectionListItem.h"
#include "game/lobby/CollectionPanel.h"
#include "game/lobby/CollectionPopupBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CollectionManager.h"
#include "game/player/InvenCard.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/ContentDesignData.h" // the placeholder character and its collection
#include "zunda/UIButtonColor.h"             // UIButton
#include "zunda/UILabel.h"
#include "zunda/UITable.h"
#include "zunda/UISprite.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Child;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
constexpr int32_t kRewardCollection = 45;
// A row's background as the level paints it.
constexpr std::array<uint8_t, 3> kRowColour{66, 77, 102};

std::vector<game::CollectionListItem*> Rows()
{
    std::vector<game::CollectionListItem*> rows;
    game::CollectionPanel* panel = game::CollectionPanel::OfLobby();
    if (panel == nullptr || !brask::IsAlive(panel->m_Grid.Get()))
        return rows;
    KestoEngine::Transform* grid = panel->m_Grid->get_transform();
    for (int32_t i = 0; i < grid->get_childCount(); ++i)
        if (auto* row = brask::Ref<KestoEngine::GameObject>(grid->GetChild(i)->get_gameObject())
                            ->GetComponent<game::CollectionListItem>())
            rows.push_back(row);
    return rows;
}

game::CollectionListItem* Row(int32_t id)
{
    for (game::CollectionListItem* row : Rows())
        if (row->get_CollectionInfo() != nullptr && row->get_CollectionInfo()->get_Col_ID() == id)
            return row;
    return nullptr;
}

std::string Text(zunda::UILabel* label)
{
    return brask::IsAlive(label) && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// Whether the row's background shows its own colour in the presented frame, near its left edge.
std::string RowShown(game::CollectionListItem* row)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    zunda::UISprite* bg = row != nullptr ? row->GetComponentInChildren<zunda::UISprite>() : nullptr;
    if (bg == nullptr || frame == nullptr || !framepixels::DrawnOnScreen(*frame, bg, rect))
        return "not drawn";
    const int x = rect.x0 + (rect.x1 - rect.x0) / 80;
    const int y = rect.y0 + (rect.y1 - rect.y0) / 2;
    return framepixels::Shows(*frame, x, y, kRowColour) ? "shown" : "covered";
}

bool Shown(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->get_activeInHierarchy();
}

// ---- The child. CB_HOME is the device, CB_INFO the app's settings, CB_OUT the results' folder.
TEST(CollectionBookChild, DISABLED_Run)
{
    const std::string out = Env("CB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("CB_HOME"), Env("CB_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(lobbytaps::TapBattlePageButton(menu, "BtnCollection")) << "the collection button is not on the screen";
    ASSERT_TRUE(accept::RunPassesUntil([] { return Row(kRewardCollection) != nullptr; }, kStepSeconds))
        << "the collection button brought no book\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(40));
    std::string ids;
    for (game::CollectionListItem* row : Rows())
        ids += (ids.empty() ? "" : " ") + std::to_string(row->get_CollectionInfo()->get_Col_ID());
    game::CollectionListItem* reward = Row(kRewardCollection);
    road::WriteLines(out, "book",
                     {ids, labelaccept::SavePresentedFrame(out + "/collection.png") ? "frame" : "no frame",
                      RowShown(Rows().front()), Text(reward->m_TitleLabel.Get()), Text(reward->m_CompleteLabel.Get()),
                      YesNo(Shown(reward->m_RewardCompleteEffTw.Get()))});

    // The story button, tapped on the screen: the story box with the collection's name.
    KestoEngine::Transform* story = reward->get_transform()->Find(brask::String::New("StoryBtn"));
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(Tap(story));
    game::CollectionPanel* panel = game::CollectionPanel::OfLobby();
    ASSERT_NE(panel, nullptr);
    const bool storyShown = accept::RunPassesUntil([&] { return Shown(panel->m_CollectionPopup.Get()); }, kStepSeconds);
    road::WriteLines(out, "story",
                     {YesNo(storyShown), storyShown ? Text(panel->m_CollectionPopup->m_TitleLabel.Get()) : "-"});
    if (storyShown)
    {
        ASSERT_TRUE(Tap(Child(panel->m_CollectionPopup.Get(), "BtnYes"))) << "the story box has no button";
    }
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(panel->m_CollectionPopup.Get()); }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(10));

    // The claim button, tapped on the screen: the answer marks the reward taken and the page redraws.
    KestoEngine::Transform* claim = Row(kRewardCollection)->get_transform()->Find(brask::String::New("Reward/GetBtn"));
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(Tap(claim));
    const bool taken = accept::RunPassesUntil(
        [] {
            std::optional<game::BasicCollection> state =
                game::CollectionManager::get_Instance()->GetInfo(kRewardCollection);
            return state && state->reward == 1 && Row(kRewardCollection) != nullptr;
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(40));
    game::CollectionListItem* after = Row(kRewardCollection);
    road::WriteLines(out, "taken",
                     {YesNo(taken), after != nullptr ? Text(after->m_CompleteLabel.Get()) : "-",
                      YesNo(after != nullptr && after->m_GetCheckObj->get_activeInHierarchy())});

    // The reward's box over the book, closed by its tapped confirm button.
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && Shown(boxes->MsgBoxReward.Get()))
    {
        ASSERT_TRUE(Tap(Child(boxes->MsgBoxReward.Get(), "BtnConfirm"))) << "the reward box has no confirm button";
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(boxes->MsgBoxReward.Get()); }, kStepSeconds))
            << "the reward box never closed";
        ASSERT_TRUE(accept::RunPasses(20));
    }

    // The owned leader's cell, tapped: the card detail opens for its evolved card, owned, with the
    // forum.
    ASSERT_NE(after, nullptr);
    ASSERT_TRUE(Tap(after->m_Characters->get_Item(0)->get_transform()));
    const bool detail =
        accept::RunPassesUntil([] { return game::CardInfoPopup::get_Instance() != nullptr; }, kStepSeconds);
    game::CardInfoPopup* popup = game::CardInfoPopup::get_Instance();
    road::WriteLines(
        out, "detail",
        {YesNo(detail),
         popup != nullptr && popup->get_CardInfo() != nullptr ? std::to_string(popup->get_CardInfo()->get_ID()) : "-",
         YesNo(popup != nullptr && popup->m_IsOwned), YesNo(popup != nullptr && popup->m_bForumOpen)});

    // The placeholder character's cell (not owned), tapped once the detail's close button has
    // closed it: the card detail opens for it without the forum. The rows before it carry their
    // names.
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(accept::RunPasses(40));
    ASSERT_TRUE(Tap(popup->m_CloseBtn->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([] { return game::CardInfoPopup::get_Instance() == nullptr; }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(10));
    game::CollectionListItem* mystery = Row(content::kPlaceholderCollection);
    ASSERT_NE(mystery, nullptr);
    game::CollectionListCharacter* placeholder = mystery->m_Characters->get_Item(1).Get();
    const bool cellShown = Shown(placeholder);
    ASSERT_TRUE(Tap(placeholder->get_transform()));
    const bool opened =
        accept::RunPassesUntil([] { return game::CardInfoPopup::get_Instance() != nullptr; }, kStepSeconds);
    popup = game::CardInfoPopup::get_Instance();
    std::string titles;
    for (game::CollectionListItem* row : Rows())
        titles += (titles.empty() ? "" : " | ") + Text(row->m_TitleLabel.Get());
    road::WriteLines(
        out, "placeholder",
        {YesNo(cellShown), YesNo(opened),
         popup != nullptr && popup->get_CardInfo() != nullptr ? std::to_string(popup->get_CardInfo()->get_ID()) : "-",
         YesNo(popup != nullptr && popup->m_IsOwned), YesNo(popup != nullptr && popup->m_bForumOpen), titles});
}

// ---- The test.
TEST(CollectionBookAcceptance, TheCollectionButtonOpensTheBookAndATappedClaimTakesTheReward)
{
    // Both characters of the reward collection held, its leader in evolved form.
    road::LoopbackWorld world("collectionbook", {{"--collection", std::to_string(kRewardCollection) + ":2:1"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("collectionbook-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("CollectionBookChild.DISABLED_Run", "CB", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (std::getenv("KESTO_COLLECTION_FRAMES") != nullptr)
        std::filesystem::copy_file(out + "/collection.png",
                                   std::string(std::getenv("KESTO_COLLECTION_FRAMES")) + "/collection.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // The fire collections in table order, drawn; the completed one waits for its claim.
    const std::vector<std::string> book = road::ReadLines(out, "book");
    ASSERT_EQ(book.size(), 6u) << log;
    EXPECT_EQ(book[0], "45 42 41 46");
    EXPECT_EQ(book[1], "frame");
    EXPECT_EQ(book[2], "shown");
    EXPECT_EQ(book[3], "Fire Starters");
    EXPECT_EQ(book[4], "Fire Starters complete: claim the reward");
    EXPECT_EQ(book[5], "yes");

    EXPECT_EQ(road::ReadLines(out, "story"), (std::vector<std::string>{"yes", "Fire Starters"})) << log;

    // The claim went out with the collection's id; the answer marked the reward taken.
    const std::vector<road::LoggedRequest> claims =
        world.Requests(static_cast<uint16_t>(game::MSG_COMMAND::CS_COLLECTION_REWARD));
    EXPECT_EQ(claims.size(), 1u);
    EXPECT_EQ(road::ReadLines(out, "taken"), (std::vector<std::string>{"yes", "Reward received", "yes"})) << log;
    EXPECT_EQ(road::ReadLines(out, "detail"), (std::vector<std::string>{"yes", "10102", "yes", "yes"})) << log;
    // The placeholder opens its detail not owned and without the forum; every row has its name.
    EXPECT_EQ(road::ReadLines(out, "placeholder"),
              (std::vector<std::string>{"yes", "yes", std::to_string(content::kPlaceholderCharacter), "no", "no",
                                        "Fire Starters | Mystery Keepers | Kim and Friends | The Whole Squad"}))
        << log;
}
} // namespace
