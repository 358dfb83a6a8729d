// The card list in the running player: the game's build started as the player starts it, a lobby
// scene with the sub-scene manager and the message boxes, 25 held cards and the "CardManage" level
// loaded as the card-management entry loads it. Under LV / HIGH the list shows "1 / 3" with starred
// thumbnails; a 60-unit swipe left shows cards 13 to 24 and makes no object; a long press opens the
// card detail on its stats page with the critical damage "50.0%"; its lock button sends CS_CardLock
// to the loopback game server and changes the card only on success; the back key closes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ca = cardlistaccept;
namespace ra = replyaccept;
constexpr uint16_t kCardLock = 187;

// SC_CardLock (188, 10 bytes) with its result.
std::vector<uint8_t> LockReply(int32_t result)
{
    std::vector<uint8_t> frame = {0xBC, 0x00, 0x0A, 0x00, 0x00, 0x00};
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<uint8_t>((static_cast<uint32_t>(result) >> (8 * i)) & 0xFF));
    return frame;
}

class CardListInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite() { StopContentServer(); }
};

TEST_F(CardListInThePlayer, TheListPagesBySwipeAndALongPressOpensTheStatsPage)
{
    const std::string lobby = "/tmp/kesto-cardlist-" + std::to_string(getpid()) + ".kesto";
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(ca::LoadLobbyWithBoxes(lobby));
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::LobbyReady(); })) << "the lobby never woke";
    ASSERT_TRUE(ca::HoldTwentyFiveCards()) << "the design data has no first character";
    ca::OpenCardManage();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::CardListShown(); })) << "the card list never came";
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(ca::PageLabel(), "1 / 3");
    EXPECT_TRUE(ca::ThumbnailsHaveStars());
    // What the level's loading leaves to destroy goes at the ends of the next frames.
    ASSERT_TRUE(accept::RunPasses(10));
    const int objects = ca::GameObjectCount();

    ca::Swipe(-60.0f);
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(ca::PageLabel(), "2 / 3");
    std::vector<long long> expected;
    for (long long h = 13; h <= 24; ++h)
        expected.push_back(h);
    EXPECT_EQ(ca::PageHandles(), expected);
    EXPECT_EQ(ca::GameObjectCount(), objects) << "a page change makes no object";

    ca::LongPressEntry(0);
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_TRUE(ca::CardInfoShown());
    EXPECT_TRUE(ca::StatsPageShown());
    EXPECT_EQ(ca::CriticalDamage(), "50.0%");

    // The lock: one CS_CardLock for the shown card (handle 13) asking to lock it; the server's
    // success flips the card, the button and the entry; its refusal changes nothing.
    ASSERT_TRUE(ra::Connect()) << "the player cannot reach the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";
    EXPECT_EQ(ca::LockSprite(), "icon_like_off");
    ca::TapLock();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kCardLock).size() == 1; })) << "no CS_CardLock came";
    const std::vector<uint8_t> lockFrame = {0xBB, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x0D, 0x00,
                                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(ra::Received(kCardLock)[0], lockFrame);
    ra::Push({LockReply(0)});
    ASSERT_TRUE(accept::RunPassesUntil([] { return ca::ShownFavorite() == 1; })) << "the success never arrived";
    EXPECT_EQ(ca::LockSprite(), "icon_like_on");
    EXPECT_TRUE(ca::EntryLockShown());
    ca::TapLock();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kCardLock).size() == 2; }));
    EXPECT_EQ(ra::Received(kCardLock)[1].back(), 0x00) << "unlock a locked card";
    ra::Push({LockReply(1)});
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(ca::ShownFavorite(), 1) << "a refused request changes nothing";
    EXPECT_EQ(ca::LockSprite(), "icon_like_on");
    EXPECT_TRUE(ca::EntryLockShown());
    ra::Disconnect();

    ca::BackKey();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ca::CardInfoShown(); })) << "the back key never closed it";
    EXPECT_EQ(ca::PageLabel(), "2 / 3") << "the list is back";
    std::remove(lobby.c_str());
}
} // namespace
