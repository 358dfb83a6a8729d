// The game's recycling scroll list in the running player: a vertical list over 50 data objects
// makes seven items; moved 300 up, the items show indices 2 to 8, the two bound again named after
// their new indices. The player runs the list's and the items' script messages (Awake, Start, the
// spring Init starts and its finish by name). One player for the suite.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/Acceptance/GameListEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
namespace gl = gamelistaccept;

class GameListsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { gl::RemoveList(); }
    static inline bool s_Launched = false;
};

TEST_F(GameListsInThePlayer, MovingAVerticalListBindsTheItemsThatLeftTheViewToTheIndicesComingIn)
{
    std::string error;
    ASSERT_TRUE(gl::BuildList(50, error)) << error;
    ASSERT_TRUE(accept::RunPasses(1)); // the list's Start
    gl::InitList();
    EXPECT_EQ(7, gl::MakeItemCount());
    // The items start, and the spring Init started arrives.
    for (int pass = 0; pass < 10 && (pass < 2 || gl::SpringRunning()); ++pass)
        ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_FALSE(gl::SpringRunning());
    std::vector<gl::ItemView> items = gl::Items();
    ASSERT_EQ(7u, items.size());
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ("ScrollItem" + std::to_string(i), items[i].name);
        EXPECT_EQ(i, items[i].index);
    }

    gl::MoveRelative(0, 300);
    items = gl::Items();
    ASSERT_EQ(7u, items.size()) << "the pool stays";
    std::set<int> shown;
    for (const gl::ItemView& item : items)
        shown.insert(item.index);
    EXPECT_EQ((std::set<int>{2, 3, 4, 5, 6, 7, 8}), shown);
    EXPECT_EQ("ScrollItem7", items[0].name);
    EXPECT_EQ("ScrollItem8", items[1].name);
    EXPECT_FALSE(items[0].destroyable);
    EXPECT_FALSE(items[1].destroyable);

    // The frames after it leave the list where it was moved.
    ASSERT_TRUE(accept::RunPasses(3));
    items = gl::Items();
    EXPECT_EQ("ScrollItem7", items[0].name);
    EXPECT_EQ(7, items[0].index);
}

TEST_F(GameListsInThePlayer, TheMessagesSentByNameResolve)
{
    gl::ExpectMessagesResolve();
}
} // namespace
