// The reward box in the running player: the game's build started as the player starts it, its
// patch scene (built by the scene builder, with the message-box tree) waiting at its download
// prompt, and the player's game connection on the loopback game server. With the lobby's
// controller set, the server pushes the tutorial's trigger reward: the reward box shows one gold
// item at the row's centre with the opening sound, and confirming hides it with the confirm sound. In the same scene's
// tree: the card limit box's expansion through the shop confirmation, and a mail written to a friend, both read as
// bytes at the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/MessageBoxEngineSide.h"
#include "tests/Acceptance/RewardBoxesEngineSide.h"
#include "tests/game/messages/FrameBuilder.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;
namespace rw = rewardaccept;

constexpr uint16_t kScTutorial = 169;
constexpr uint16_t kCsMailWrite = 124;
constexpr uint16_t kCsExtendInven = 133;
constexpr uint16_t kScMailWrite = 125;
constexpr uint16_t kScExtendInven = 134;

class RewardBoxInThePlayer : public GameBuildSuite
{
protected:
    // The patch scene's road ends at its download prompt, on the shared notice box: the cases start
    // once it is up, so that it never opens (with its sound) inside a case.
    static void SetUpTestSuite()
    {
        LaunchGameBuild();
        s_AtPrompt = s_Launched && accept::RunPassesUntil([] { return boxaccept::NoticeShown(); });
    }
    static void TearDownTestSuite()
    {
        rw::ClearLobby();
        ra::Disconnect();
        StopContentServer();
    }
    // The tests run in any order; the first one connects.
    static void ConnectOnce()
    {
        ASSERT_TRUE(s_AtPrompt) << "the patch scene never showed its download prompt";
        if (ra::Keyed())
            return;
        ASSERT_TRUE(ra::Connect()) << "the player did not connect to the loopback game server";
        ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";
    }
    static inline bool s_AtPrompt = false;
};

TEST_F(RewardBoxInThePlayer, TheTutorialsTriggerRewardShowsOnTheRewardBox)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady(); })) << "no reward box in the patch scene";
    ConnectOnce();
    rw::SetLobby();
    ASSERT_TRUE(accept::RunPassesUntil([] { return boxaccept::BoxesReady(); })) << "no sound manager";
    boxaccept::PrepareSounds();

    // Tutorial step 3, trigger 0, the reward gold (mission reward kind 0, sent as 1) 500.
    ra::Push({FrameBuilder(kScTutorial).I32(3).I32(0).I32(1).I32(500).Finish()});
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::ShowsOneGold("*500", 0.0f); }))
        << "the reward box never showed one gold item of 500 at the row's centre";
    // Drawn: every glyph of "*500" stands out of the box in the presented frame.
    ASSERT_TRUE(accept::RunPasses(2));
    const rw::TextInk ink = rw::RewardGoldInk();
    EXPECT_EQ(ink.quads, 4);
    EXPECT_EQ(ink.inked, ink.quads) << "glyphs of the gold amount drawn";

    EXPECT_EQ(boxaccept::Played("snd_button_open1"), 1);

    rw::Confirm();
    EXPECT_TRUE(accept::RunPassesUntil([] { return !rw::RewardBoxShown(); }));
    EXPECT_EQ(boxaccept::Played("snd_button_confirm"), 1);
}

TEST_F(RewardBoxInThePlayer, TheLimitBoxsExpansionSendsTheShopsSlotPurchase)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady(); })) << "no message boxes in the patch scene";
    ConnectOnce();
    // Each request's reply comes, so none waits for the one before.
    ra::AnswerWithEmpty(kCsExtendInven, kScExtendInven);
    ASSERT_TRUE(rw::OpenLimitBox(31, 30));
    const std::string line = rw::LimitLine();
    EXPECT_EQ(line.rfind("[FEF2A2]", 0), 0u) << line;
    EXPECT_NE(line.find("[-] 31[C5FE00]/30[-]"), std::string::npos) << line;
    rw::TapLimitExpansion();
    ASSERT_TRUE(rw::ShopBoxShown());
    rw::TapShopYes();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ra::Received(kCsExtendInven).empty(); }))
        << "no CS_ShopExtendInven reached the server";
    EXPECT_EQ(ra::Received(kCsExtendInven), (std::vector<std::vector<uint8_t>>{{0x85, 0x00, 0x06, 0x00, 0x00, 0x00}}));
    EXPECT_TRUE(rw::LimitBoxShown()) << "the limit box stays";
}

TEST_F(RewardBoxInThePlayer, TheMailWritingBoxSendsTheMailToTheFriend)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady(); })) << "no message boxes in the patch scene";
    ConnectOnce();
    rw::SetLobby();
    ra::AnswerWithEmpty(kCsMailWrite, kScMailWrite);
    rw::WriteMail(77, "abc");
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ra::Received(kCsMailWrite).empty(); }))
        << "no CS_MailWrite reached the server";
    const std::vector<std::vector<uint8_t>> got = ra::Received(kCsMailWrite);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], FrameBuilder(kCsMailWrite).I32(77).Text("abc", 600).U16(3).Finish());
    ASSERT_EQ(got[0].size(), 612u);
    EXPECT_EQ(std::vector<uint8_t>(got[0].begin(), got[0].begin() + 6),
              (std::vector<uint8_t>{0x7C, 0x00, 0x64, 0x02, 0x00, 0x00}));
    // The server's answer (result 0) reaches the lobby as the send-complete notice; closed here, so
    // that it never opens during a later case.
    EXPECT_TRUE(accept::RunPassesUntil([] { return rw::NoticeSays("ui_mail_send_complete"); }))
        << "the send-complete notice never showed";
    rw::CloseNotice();
    rw::ClearLobby();
}
} // namespace
