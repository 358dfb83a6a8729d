// Two loopback worlds of the content server program on one machine at once, each on a loopback
// address of its own at the game's fixed port: a player of each world signs in to its own world's
// game server only (its account, its log), and a third world asked for an address that one of them
// holds ends with an error naming that address, leaving the world that holds it alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/messages/MsgCommand.gen.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/WorldAddress.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/tools/servers/RawGameClient.h"

namespace
{
using game::MSG_COMMAND;
using rawgame::Frame;
using rawgame::RawClient;

// The game server's port, the one the player's server entries name.
constexpr int kGamePort = 16230;
constexpr double kStartSeconds = 300.0;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A run of the program on `address` (with `more` options); waits until its game server listens or
// the program ends.
struct World
{
    World(const std::string& address, const std::string& name, std::vector<std::string> more = {})
        : process(KESTO_CONTENT_SERVER, testfolders::TestPath(name + ".log"), Options(address, std::move(more)))
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
        while (process.Log().find("game server port: ") == std::string::npos && process.Running() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    static std::vector<std::string> Options(const std::string& address, std::vector<std::string> more)
    {
        more.insert(more.begin(), {"--address", address});
        return more;
    }
    ContentServerProcess process;
};

// The account frame a guest's login on host:16230 gets, or empty when there is none.
std::string SignIn(const std::string& host)
{
    RawClient client(kGamePort, host);
    if (!client.Connected())
        return {};
    Frame f;
    if (!client.Next(f) || f.id != rawgame::kScEncryption)
        return {};
    client.Send(FrameBuilder(Id(MSG_COMMAND::CS_LOGIN)).Text("guest", 16).Zeros(388 - 6 - 16).Finish());
    while (client.Next(f))
        if (f.id == Id(MSG_COMMAND::SC_ALL_BASIC_DATA))
            return std::string(f.bytes.begin(), f.bytes.end());
    return {};
}

class WorldsSideBySide : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

TEST_F(WorldsSideBySide, EachPlayerSignsInToItsOwnWorldAndAnAddressHeldEndsTheThirdWithItsName)
{
    // The known player "Kesto" in one world, a new player without a nickname in the other.
    const std::string first = testworld::Address(1), second = testworld::Address(2);
    World known(first, "known");
    World fresh(second, "fresh", {"--new-player"});
    ASSERT_NE(known.process.Log().find("world address: " + first), std::string::npos) << known.process.Log();
    ASSERT_NE(fresh.process.Log().find("world address: " + second), std::string::npos) << fresh.process.Log();

    const std::string knownAccount = SignIn(first);
    const std::string freshAccount = SignIn(second);
    ASSERT_FALSE(knownAccount.empty()) << known.process.Log();
    ASSERT_FALSE(freshAccount.empty()) << fresh.process.Log();
    EXPECT_NE(knownAccount.find("Kesto"), std::string::npos);
    EXPECT_EQ(freshAccount.find("Kesto"), std::string::npos);
    // Each world heard its own player's login alone (its log lines come within a poll of the
    // server's request log).
    const auto logins = [](const World& world, size_t least) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Count(world.process.Log(), "game server: CS_LOGIN ") < least &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Count(world.process.Log(), "game server: CS_LOGIN ");
    };
    EXPECT_EQ(logins(known, 1), 1u) << known.process.Log();
    EXPECT_EQ(logins(fresh, 1), 1u) << fresh.process.Log();
    // Nothing listens on the game port of an address no world holds.
    EXPECT_TRUE(SignIn(testworld::Address(3)).empty());

    // A world asked for the first one's address ends at once, naming it; the first world goes on.
    World clash(first, "clash");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (clash.process.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(clash.process.Running());
    EXPECT_NE(clash.process.Log().find("the game server cannot listen on " + first + " port 16230"), std::string::npos)
        << clash.process.Log();
    // Its end is this test's to judge: an error exit of its own, no signal.
    const childend::End end = clash.process.Stop();
    EXPECT_TRUE(end.ended && end.sent == 0 && end.signal == 0 && end.exitCode == 1) << end.Describe();
    EXPECT_FALSE(SignIn(first).empty());
    EXPECT_EQ(logins(known, 2), 2u) << known.process.Log();
    EXPECT_EQ(logins(fresh, 1), 1u) << fresh.process.Log();
}
} // namespace
