// The card list in the running player: a login answer with 25 cards (the match fixture's eleven,
// ten of them in the line-up, and fourteen more, handles 12 to 25, card h at level 26 - h), the
// lobby's card-management entry loading the "CardManage" level. Under LV / HIGH the list shows
// "1 / 3" with starred thumbnails; a 60-unit swipe left shows cards 13 to 24 and makes no object;
// a long press opens the card detail on its stats page
// with the critical damage "50.0%"; its lock button sends CS_CardLock to the loopback game server
// (the world answers and keeps the mark) and changes the card only on success (a refused unlock
// changes nothing); the back key closes it and the list is back. The frame of
// page 2, once its slide ends, shows the card-management screen over the whole screen with the
// list's page label and all twelve thumbnails drawn in their pictures, wholly on the screen. In the
// frames of page 1, page 2, the open sort options and the card detail every shown label reads a
// text (no text key), lies on the frame and stands apart from the others; the open sort options
// cover the page. The player runs in a child process on the loopback world, which writes what it
// saw to small files.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/messages/Messages.gen.h" // BasicCard
#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h" // HeldCardOf
#include "tools/servers/LoopbackGameServer.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace ca = cardlistaccept;
namespace fixture = content::matchfixture;
using fullmatchroad::Env;

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kCardLock = 187;
constexpr int kHeldCards = 25;
// The card the long press opens: the first entry of page 2.
constexpr int64_t kPressedHandle = 13;
// Passes (each waiting for a loopback answer) after the refused request.
constexpr int kRefusalPasses = 20;
constexpr int kAnswerMilliseconds = 100;

using screenaccept::YesNo;

std::string Handles(const std::vector<long long>& handles)
{
    std::string line;
    for (long long h : handles)
        line += (line.empty() ? "" : " ") + std::to_string(h);
    return line;
}

// SC_CardLock (188, 10 bytes) with its result.
std::vector<uint8_t> LockReply(int32_t result)
{
    std::vector<uint8_t> frame = {0xBC, 0x00, 0x0A, 0x00, 0x00, 0x00};
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<uint8_t>((static_cast<uint32_t>(result) >> (8 * i)) & 0xFF));
    return frame;
}

// The fixture's eleven cards and fourteen more of its first character, card h (handle h) at level
// 26 - h: under LV / HIGH the order is the handles' whether or not the line-up's ten count as
// deployed (they come first either way, and only handle 10 of the first eleven is not in it).
std::vector<game::BasicCard> TwentyFiveCards()
{
    std::vector<game::BasicCard> cards = fixture::HeldRecords();
    for (int64_t h = fixture::kCardCount + 1; h <= kHeldCards; ++h)
    {
        game::BasicCard card{};
        card.iHandle = h;
        card.iId = fixture::kHeldFirstId;
        card.iSkillLv = 1;
        card.iPassiveLv[0] = 1;
        cards.push_back(card);
    }
    for (game::BasicCard& card : cards)
        card.iLv = static_cast<uint16_t>(kHeldCards + 1 - card.iHandle);
    return cards;
}

// ---- The child: logs in, opens card management from the lobby and goes through the list and the
// card detail. CL_HOME is the device, CL_INFO the app's settings, CL_OUT the folder of the results.
TEST(CardListChild, DISABLED_Run)
{
    const std::string out = Env("CL_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(ca::ReachTheCardList(Env("CL_HOME"), Env("CL_INFO"), failure)) << failure;
    ca::ChooseSortCategory("LV");
    ASSERT_TRUE(accept::RunPasses(3));
    const bool lvHigh = game::CardListUI::m_PrevSortCategory == game::eSortCategory::LV &&
                        game::CardListUI::m_PrevSortType == game::eSortType::HIGH;
    const std::string firstPage = ca::PageLabel();
    const bool stars = ca::ThumbnailsHaveStars();
    // What the level's loading leaves to destroy goes at the ends of the next frames.
    ASSERT_TRUE(accept::RunPasses(10));
    const int objects = ca::GameObjectCount();
    // Page 1 holds the line-up's cards, whose entries read "In use".
    const std::string firstPageLabels = ca::ListLabelFault();
    // The option panel opened over the standing page, then closed.
    ca::OpenSortOptions();
    ASSERT_TRUE(accept::RunPasses(3));
    const bool optionsSaved = labelaccept::SavePresentedFrame(out + "/options.png");
    const std::string optionsFault = ca::SortOptionsFault();
    // A tap on "GET" picks it alone; the list then goes back to LV for the rest.
    const bool tappedGet = ca::TapSortOption("GET") && accept::RunPasses(2) && ca::SortsBy("GET");
    road::WriteLines(out, "options", {YesNo(optionsSaved), optionsFault, YesNo(tappedGet)});
    ca::ChooseSortCategory("LV");
    ASSERT_TRUE(accept::RunPasses(2));
    ca::Swipe(-60.0f);
    // The new page slides and fades in; the frame is read once it stands.
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::PageSettled(); }, kStepSeconds)) << "the page never settled";
    ASSERT_TRUE(accept::RunPasses(2));
    const bool pageSaved = labelaccept::SavePresentedFrame(out + "/page2.png");
    road::WriteLines(out, "list",
                     {YesNo(lvHigh), firstPage, YesNo(stars), ca::PageLabel(), Handles(ca::PageHandles()),
                      YesNo(ca::GameObjectCount() == objects), YesNo(pageSaved), firstPageLabels});
    road::WriteLines(out, "frame",
                     {YesNo(ca::LobbyPagesHidden()), YesNo(ca::BackdropInFrame()), YesNo(ca::PageLabelInFrame()),
                      std::to_string(ca::ThumbnailsInFrame()), ca::ListLabelFault()});

    ca::LongPressEntry(0);
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::DetailSettled(); }, kStepSeconds))
        << "the card detail never faded in";
    ASSERT_TRUE(accept::RunPasses(2));
    road::WriteLines(out, "detail",
                     {YesNo(ca::CardInfoShown()), YesNo(ca::StatsPageShown()), ca::CriticalDamage(),
                      YesNo(labelaccept::SavePresentedFrame(out + "/detail.png")), YesNo(ca::DetailCoversFrame()),
                      ca::DetailLabelFault()});

    // The lock: the server accepts the first request and refuses the second.
    const std::string before = ca::LockSprite();
    ca::TapLock();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::ShownFavorite() == 1; }, kStepSeconds))
        << "the success never arrived";
    road::WriteLines(out, "locked",
                     {before, ca::LockSprite(), YesNo(ca::EntryLockShown()), std::to_string(ca::ShownFavorite())});
    ca::TapLock();
    for (int i = 0; i < kRefusalPasses; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerMilliseconds));
        ASSERT_TRUE(accept::RunPasses(1));
    }
    road::WriteLines(out, "refused",
                     {ca::LockSprite(), YesNo(ca::EntryLockShown()), std::to_string(ca::ShownFavorite())});

    ca::BackKey();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ca::CardInfoShown(); }, kStepSeconds))
        << "the back key never closed it";
    road::WriteLines(out, "back", {ca::PageLabel()});
}

// ---- The test.
TEST(CardListAcceptance, TheListPagesBySwipeALongPressOpensTheStatsPageAndTheLockWaitsForTheServer)
{
    // The game server runs here: the second lock meets a scripted refusal in front of the world's answer, and the
    // account holds twenty-five cards the program's options do not give.
    road::LoopbackWorld world("card-list");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->SetHeldCards(TwentyFiveCards(), {fixture::HeldTeamRecord()});
    // Card management asks for the card list first (the login's cards leave it not loaded); the
    // world's answer brings no change and calls the client back. The world answers the first lock
    // and stores the mark; the second request meets a refusal, a fault the world's state never
    // gives for a held card: only that answer is scripted, in front of the world's.
    auto locks = std::make_shared<std::atomic<int>>(0);
    const servers::LoopbackGameServer::Responder worldsLock = server->Answering(kCardLock);
    ASSERT_TRUE(worldsLock) << "the world answers no card lock";
    server->Respond(kCardLock, [locks, worldsLock](const servers::GameFrame& request) {
        return locks->fetch_add(1) == 0 ? worldsLock(request) : std::vector<servers::FrameBytes>{LockReply(1)};
    });
    const std::string out = testfolders::NewFolder("card-list-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("CardListChild.DISABLED_Run", "CL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> options = road::ReadLines(out, "options");
    ASSERT_EQ(options.size(), 3u) << log;
    EXPECT_EQ(options[0], "yes") << "the option panel's frame was kept (options.png)";
    EXPECT_EQ(options[1], "none") << "the open option panel covers the page and its captions stand apart (options.png)";
    EXPECT_EQ(options[2], "yes") << "a tap on an option picks that option and closes the panel";

    const std::vector<std::string> list = road::ReadLines(out, "list");
    ASSERT_EQ(list.size(), 8u) << log;
    EXPECT_EQ(list[0], "yes") << "the list sorts by LV, HIGH";
    EXPECT_EQ(list[1], "1 / 3");
    EXPECT_EQ(list[2], "yes") << "every thumbnail carries its stars";
    EXPECT_EQ(list[3], "2 / 3");
    EXPECT_EQ(list[4], "13 14 15 16 17 18 19 20 21 22 23 24") << "cards 13 to 24 in the list's order";
    EXPECT_EQ(list[5], "yes") << "a page change makes no object";
    EXPECT_EQ(list[6], "yes") << "the page's frame was kept (page2.png)";
    EXPECT_EQ(list[7], "none") << "every shown label of page 1 reads a text, on the frame, apart from the others";

    // The frame shows the card-management screen, not the lobby's main page under it: its
    // backdrop over most of the screen and the list's "2 / 3" drawn on it.
    const std::vector<std::string> frame = road::ReadLines(out, "frame");
    ASSERT_EQ(frame.size(), 5u) << log;
    EXPECT_EQ(frame[0], "yes") << "the lobby's pages are hidden";
    EXPECT_EQ(frame[1], "yes") << "the screen's backdrop covers the frame (page2.png)";
    EXPECT_EQ(frame[2], "yes") << "the list's page label is drawn (page2.png)";
    EXPECT_EQ(frame[3], "12")
        << "all twelve thumbnails drawn in their picture with their gold stars, wholly on the screen (page2.png)";
    EXPECT_EQ(frame[4], "none") << "every shown label of the list reads a text, on the frame, apart from the others";

    const std::vector<std::string> detail = road::ReadLines(out, "detail");
    ASSERT_EQ(detail.size(), 6u) << log;
    EXPECT_EQ(detail[0], "yes") << "the long press opens the card detail";
    EXPECT_EQ(detail[1], "yes") << "on its stats page";
    EXPECT_EQ(detail[2], "50.0%");
    EXPECT_EQ(detail[3], "yes") << "the detail's frame was kept (detail.png)";
    EXPECT_EQ(detail[4], "yes") << "the full-screen detail covers the list (detail.png)";
    EXPECT_EQ(detail[5], "none") << "every shown label of the detail reads a text, on the frame, apart from the others";

    // One CS_CardLock for the pressed card asking to lock it; the success flips the button, the
    // entry's lock and the card; the refusal of the unlock changes none of them.
    const std::vector<std::vector<uint8_t>> sent = road::ReceivedFrames(*server, kCardLock);
    ASSERT_EQ(sent.size(), 2u) << log;
    const std::vector<uint8_t> lockFrame = {0xBB, 0x00, 0x0F, 0x00, 0x00, 0x00, static_cast<uint8_t>(kPressedHandle),
                                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0x01};
    EXPECT_EQ(sent[0], lockFrame);
    EXPECT_EQ(sent[1].back(), 0x00) << "unlock a locked card";
    const std::optional<game::BasicCard> pressed =
        servers::HeldCardOf(server->World(), servers::kPlayerAccount, kPressedHandle);
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(pressed->iFavorite, 1) << "the world keeps the lock; the refused unlock changed nothing";
    const std::vector<std::string> locked = road::ReadLines(out, "locked");
    ASSERT_EQ(locked.size(), 4u) << log;
    EXPECT_EQ(locked[0], "icon_like_off");
    EXPECT_EQ(locked[1], "icon_like_on");
    EXPECT_EQ(locked[2], "yes");
    EXPECT_EQ(locked[3], "1");
    const std::vector<std::string> refused = road::ReadLines(out, "refused");
    ASSERT_EQ(refused.size(), 3u) << log;
    EXPECT_EQ(refused[0], "icon_like_on");
    EXPECT_EQ(refused[1], "yes");
    EXPECT_EQ(refused[2], "1") << "a refused request changes nothing";

    const std::vector<std::string> back = road::ReadLines(out, "back");
    ASSERT_EQ(back.size(), 1u) << log;
    EXPECT_EQ(back[0], "2 / 3") << "the list is back";
}
} // namespace
