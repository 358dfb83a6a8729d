// Replies in the running player, logged in by the player's own road: the game's build launched on
// the content server program's loopback world in a child process, its download prompt and the
// login scene's guest login tapped as a person taps them, on to the lobby. There the loopback game
// server pushes a character's chain list, a chain run to its completion and an enchant failure:
// the chain's and the character's full completion notices are queued, no chain runs, and the
// lobby's notice box shows the enchant failure. The child writes what it saw to small files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;
namespace road = fullmatchroad;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kReplySeconds = 20.0;

// A completion notice: the character's full completion, or the chain's character and position.
std::string Entry(const game::AchievementClear& e)
{
    if (e.bCharChainFullCompleted)
        return "full";
    return std::to_string(e.MissionId) + " " + std::to_string(e.MissionIndex);
}

// ---- The child: the road to the lobby, then the pushed replies' outcomes.
TEST(AccountRepliesChild, DISABLED_Run)
{
    const std::string out = road::Env("AR_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_NE(road::OpenTheLobby(road::Env("AR_HOME"), road::Env("AR_INFO"), kRoadSeconds, kLoginSeconds, failure),
              nullptr)
        << failure;
    ASSERT_TRUE(accept::RunPasses(30));
    const size_t before = ra::AchievementEntries().size();
    // The test pushes the replies once the lobby stands.
    road::WriteLines(out, "ready", {"lobby"});
    ASSERT_TRUE(
        accept::RunPassesUntil([] { return ra::NoticeShows("ui_trade_title", "ui_trade_impossible"); }, kReplySeconds))
        << "the enchant failure's notice never showed";
    std::vector<std::string> entries;
    const std::vector<game::AchievementClear> all = ra::AchievementEntries();
    for (size_t i = before; i < all.size(); ++i)
        entries.push_back(Entry(all[i]));
    road::WriteLines(out, "entries", entries);
    road::WriteLines(out, "chain", {ra::ChainCleared() ? "cleared" : "running"});
}

// ---- The test.
TEST(AccountRepliesAcceptance, ChainRepliesCompleteThePositionAndAnEnchantFailureShowsItsNotice)
{
    // The game server runs here: it pushes scripted replies (the chains, an enchant's failure) over the player's
    // connection, which the content server program's world never sends unasked.
    road::LoopbackWorld world("account-replies");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    const std::string out = testfolders::NewFolder("account-replies-child");
    std::string log;
    bool ended = false;
    std::thread child(
        [&] { ended = world.RunChild("AccountRepliesChild.DISABLED_Run", "AR", out, kChildSeconds, log); });
    // The lobby stands in the child: the server pushes the replies over the player's connection.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kChildSeconds));
    while (!std::filesystem::exists(out + "/ready") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool ready = std::filesystem::exists(out + "/ready");
    if (ready)
        server->Push(ra::ChainsAndEnchantFailFrames());
    child.join();
    ASSERT_TRUE(ended) << "the child did not end in time:\n" << log;
    ASSERT_TRUE(ready) << "the child never reached the lobby:\n" << log;
    // The chain's completion and, its four positions now done, the character's full completion.
    EXPECT_EQ(road::ReadLines(out, "entries"), (std::vector<std::string>{"10101 1", "full"})) << log;
    EXPECT_EQ(road::ReadLines(out, "chain"), std::vector<std::string>{"cleared"}) << log;
}
} // namespace
