// The card list in the running player: the game's build started as the player starts it, a lobby
// scene with the sub-scene manager and the message boxes, 25 held cards and the "CardManage" level
// loaded as the card-management entry loads it. Under LV / HIGH the list shows "1 / 3" with starred
// thumbnails; a 60-unit swipe left shows cards 13 to 24 and makes no object; a long press opens the
// card detail on its stats page with the critical damage "50.0%"; the back key closes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ca = cardlistaccept;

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
    ca::BackKey();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ca::CardInfoShown(); })) << "the back key never closed it";
    EXPECT_EQ(ca::PageLabel(), "2 / 3") << "the list is back";
    std::remove(lobby.c_str());
}
} // namespace
