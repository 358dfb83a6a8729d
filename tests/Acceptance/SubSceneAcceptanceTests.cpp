// Card management in the running player: the game's build started as the player starts it, a
// lobby scene with the sub-scene manager built by the content builders and loaded, and the
// player's game connection on the loopback game server. Asked for card management before the
// inventory is loaded, the manager sends one CS_CardList and loads nothing; once SC_CardList is
// in, the build's "CardManage" level loads additively with the spinner on until its card
// registers; unloading it comes back to the main menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/SubSceneEngineSide.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;
namespace sa = subsceneaccept;
constexpr uint16_t kCardListRequest = 255;

class SubScenesInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite()
    {
        ra::Disconnect();
        StopContentServer();
    }
};

TEST_F(SubScenesInThePlayer, CardManageWaitsForTheCardListThenLoadsWithTheSpinnerUntilItsCardRegisters)
{
    const std::string lobby = "/tmp/kesto-lobby-" + std::to_string(getpid()) + ".kesto";
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(sa::LoadLobby(lobby));
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LobbyReady(); })) << "the lobby's manager never woke";
    ASSERT_TRUE(ra::Connect()) << "the player did not connect to the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";

    // The server holds the card list back until the test answers it.
    ra::Answer(kCardListRequest, {});
    sa::AskForCardManage();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kCardListRequest).size() == 1; }));
    ASSERT_TRUE(accept::RunPasses(10));
    const std::vector<std::vector<uint8_t>> requests = ra::Received(kCardListRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (std::vector<uint8_t>{0xFF, 0x00, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(sa::CardManageInScene());
    EXPECT_FALSE(sa::SpinnerOn());

    // From the card list on, the spinner turns while the level comes, and goes once its card is in.
    sa::AnswerCardList();
    bool spinnerWithoutCard = false, spinnerWithCard = false;
    ASSERT_TRUE(accept::RunPassesUntil([&] {
        if (sa::SpinnerOn())
            (sa::CardManageRegistered() ? spinnerWithCard : spinnerWithoutCard) = true;
        return sa::CardManageRegistered() && !sa::SpinnerOn();
    })) << "the card management level never registered";
    EXPECT_TRUE(spinnerWithoutCard);
    EXPECT_FALSE(spinnerWithCard);
    EXPECT_TRUE(sa::CardManageInScene());
    EXPECT_TRUE(sa::SceneIsCardManage());
    EXPECT_EQ(ra::Received(kCardListRequest).size(), 1u);

    sa::UnloadCardManage();
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_TRUE(sa::SceneIsMain());
    EXPECT_EQ(sa::ComeBacks(), 1);
    EXPECT_FALSE(sa::CardManageInScene());
    unlink(lobby.c_str());
}
} // namespace
