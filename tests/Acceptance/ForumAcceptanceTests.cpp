// The character forum in the running player: the login road, the lobby's card-management entry, a
// long press on the card of the fixture's first character, and the detail's forum button; the
// forum asks the world for its best posts and its newest posts and shows them
// above its closing row (its frame is kept). The player runs in a child process on the loopback
// world, which writes what it saw to small files (KESTO_FORUM_FRAMES keeps its frame).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/ForumEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using fullmatchroad::Env;
using screenaccept::YesNo;

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kForumList = 279;

// ---- The child. FO_HOME is the device, FO_INFO the app's settings, FO_OUT the folder of results.
TEST(ForumChild, DISABLED_Run)
{
    const std::string out = Env("FO_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("FO_HOME"), Env("FO_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(cardtabsaccept::LongPressCardOf(fixture::kHeldFirstId)) << "no entry shows the first character";
    ASSERT_TRUE(accept::RunPasses(3));
    const bool tapped = forumaccept::TapForumButton();
    ASSERT_TRUE(accept::RunPassesUntil([] { return forumaccept::ForumRows().size() > 2; }, kStepSeconds))
        << "the forum never filled";
    ASSERT_TRUE(accept::RunPasses(5));
    std::vector<std::string> rows = forumaccept::ForumRows();
    rows.insert(rows.begin(), YesNo(tapped));
    rows.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/forum.png")));
    road::WriteLines(out, "forum", rows);
}
} // namespace

// ---- The test.
TEST(ForumAcceptance, TheCardDetailOpensTheCharactersForumWithTheServersPosts)
{
    road::LoopbackWorld world("forum", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("forum-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("ForumChild.DISABLED_Run",
                                       {"FO_HOME=" + home, "FO_INFO=" + world.InfoPath(), "FO_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* keep = std::getenv("KESTO_FORUM_FRAMES"); keep != nullptr && *keep != '\0')
    {
        std::error_code ignored;
        std::filesystem::copy_file(out + "/forum.png", std::string(keep) + "/forum.png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    const std::vector<std::string> rows = road::ReadLines(out, "forum");
    ASSERT_EQ(rows.size(), 8u) << log;
    EXPECT_EQ(rows[0], "yes") << "the detail shows its forum button";
    EXPECT_EQ(rows[1], "shown " + std::to_string(fixture::kHeldFirstId));
    EXPECT_EQ(rows[2], "01 best Best striker.");
    EXPECT_EQ(rows[3], "02 post Fast on the wing.") << "newest first";
    EXPECT_EQ(rows[4], "03 post Needs a better skill.");
    EXPECT_EQ(rows[5], "04 post Best striker.");
    EXPECT_EQ(rows[6], "05 more See more");
    EXPECT_EQ(rows[7], "yes") << "the forum's frame was kept (forum.png)";
    const std::vector<road::LoggedRequest> asked = world.Requests(kForumList);
    ASSERT_EQ(asked.size(), 1u) << log;
    EXPECT_EQ(asked[0].bytes, 19u) << "CS_BBS_List: the character, newest first, from the start";
}
