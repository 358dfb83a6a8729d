// The card-management screen in the running player: the game's build started as the player starts
// it, a lobby with the sub-scene manager, the message boxes and the card-management sub-menu, 20
// held cards on five teams. With "SelectEnchant" queued the sub-menu's sell button loads
// "CardManage", which takes both messages in order and ends on the sell tab alone. The formation
// tab opens on team 1: a tap on a list entry opens the card popup; the cost-9 card shows the excess
// "2" over the place that holds the cost-4 ace with 3 remaining and that place ignores the tap; a
// card that fits goes in; the right arrow sends one CS_UpdateTeam for team 1 with the team's
// capacity to the loopback game server and shows team 2; with "DontShowSelectMainTeamPopup" 1 the
// main-team button sends CS_MainTeam for team 2 and only the accepting SC_MainTeam shows the mark.
// The card detail's specialization popup, opened with the detail's button for a card with two
// points, sends the levels its plus taps gave with its confirm button, and the reset after the
// confirmation box's yes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/FormationEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace fa = formationaccept;
namespace ra = replyaccept;
constexpr uint16_t kUpdateTeam = 9;
constexpr uint16_t kMainTeam = 335;
constexpr uint16_t kUpdatePassive = 75;

class FormationInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite() { StopContentServer(); }
};

TEST_F(FormationInThePlayer, TheSubMenuOpensATabTheFormationTabSavesATeamAndTheSpecializationPopupSends)
{
    const std::string lobby = "/tmp/kesto-formation-" + std::to_string(getpid()) + ".kesto";
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(fa::LoadLobby(lobby));
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::LobbyReady(); })) << "the lobby never woke";
    ASSERT_TRUE(fa::HoldTwentyCardsOnFiveTeams());

    // 1. The queued enchant message, then the sell button's own.
    fa::Queue("SelectEnchant");
    fa::TapSubMenu("SellBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::ScreenStarted(); })) << "the screen never started";
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(fa::CheckedTabs(), std::vector<std::string>{"SellBtn"});
    EXPECT_EQ(fa::ActivePages(), std::vector<std::string>{"SellPage"});

    // 2. The formation tab on team 1.
    ASSERT_TRUE(ra::Connect()) << "the player cannot reach the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";
    fa::Activate();
    fa::TapTab("FormationBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::FormationShown(); }))
        << "the formation tab never showed; checked " << (fa::CheckedTabs().empty() ? "none" : fa::CheckedTabs()[0])
        << ", pages " << (fa::ActivePages().empty() ? "none" : fa::ActivePages()[0]) << ", team " << fa::ShownTeam();
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(fa::ActivePages(), std::vector<std::string>{"FormationPage"});
    EXPECT_EQ(fa::ShownTeam(), 1);

    ASSERT_TRUE(fa::TapListCard(1)) << "the list shows no entry of the cost-9 card";
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_TRUE(fa::CardPopupShown()) << "a tap on a list entry opens the card popup";
    EXPECT_EQ(fa::CostOverText("FW0"), "2") << "9 - 3 remaining - 4 held";
    fa::TapPlace("FW0");
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(fa::PlaceHandle(1, "FW0"), 2) << "the refused place keeps its card";

    ASSERT_TRUE(fa::TapListCard(4));
    ASSERT_TRUE(accept::RunPasses(3));
    fa::TapPlace("DF0");
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(fa::PlaceHandle(1, "DF0"), 4);
    EXPECT_TRUE(ra::Received(kUpdateTeam).empty()) << "nothing is sent before the page changes";

    fa::TapRightArrow();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kUpdateTeam).size() == 1; }))
        << "no CS_UpdateTeam came";
    ASSERT_TRUE(accept::RunPasses(5));
    const std::vector<std::vector<uint8_t>> frames = ra::Received(kUpdateTeam);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), 100u);
    const std::vector<uint8_t> head(frames[0].begin(), frames[0].begin() + 6);
    EXPECT_EQ(head, (std::vector<uint8_t>{0x09, 0x00, 0x64, 0x00, 0x00, 0x00}));
    EXPECT_EQ(frames[0][6], 0x00) << "team 1 on the wire";
    int32_t ability = 0;
    for (int i = 0; i < 4; ++i)
        ability |= static_cast<int32_t>(frames[0][88 + i]) << (8 * i);
    EXPECT_EQ(ability, fa::TeamCapacity(1));
    EXPECT_EQ(fa::ShownTeam(), 2);

    // 3. The main team without the box: CS_MainTeam for team 2; a refusal leaves the mark hidden,
    // the acceptance shows it.
    fa::TapMainTeam(1);
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kMainTeam).size() == 1; })) << "no CS_MainTeam came";
    EXPECT_EQ(ra::Received(kMainTeam)[0], (std::vector<uint8_t>{0x4F, 0x01, 0x07, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_FALSE(fa::MainTeamMarkShown());
    ra::Push({{0x50, 0x01, 0x08, 0x00, 0x00, 0x00, 0x01, 0x01}});
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_FALSE(fa::MainTeamMarkShown()) << "a refused main team changes nothing";
    ra::Push({{0x50, 0x01, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00}});
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::MainTeamMarkShown(); }))
        << "the accepted main team never showed";

    // 4. The card detail's specialization popup for a card with two points.
    // Card 1 at level 10 has 3 points, 1 of them in its active skill.
    ASSERT_TRUE(fa::GiveSpecializedSkills(1, 1, 0, 0));
    ASSERT_TRUE(fa::OpenCardDetail(1));
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(fa::TapDetailSpecializeButton()) << "the card detail shows no specialization button";
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_TRUE(fa::SpecializePopupShown()) << "the detail's button opened no popup";
    EXPECT_EQ(fa::SpecializePoints(), 2);
    fa::TapSpecializePlus(0);
    ASSERT_TRUE(accept::RunPasses(2));
    fa::TapSpecializePlus(1);
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(fa::SpecializePoints(), 0);
    EXPECT_TRUE(ra::Received(kUpdatePassive).empty()) << "nothing is sent before the confirm button";
    fa::TapSpecializeButton("ConfirmBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kUpdatePassive).size() == 1; }))
        << "no CS_UpdatePassive came";
    EXPECT_EQ(ra::Received(kUpdatePassive)[0],
              (std::vector<uint8_t>{0x4B, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00}))
        << "type 0, card 1, the levels 2, 1, 0, 0";
    EXPECT_FALSE(fa::SpecializePopupShown());
    // The server accepts; the next request may go.
    ra::Push({{0x4C, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00}});
    ASSERT_TRUE(accept::RunPasses(5));

    // The reset of the card as the server then holds it.
    ASSERT_TRUE(fa::GiveSpecializedSkills(1, 2, 1, 0));
    ASSERT_TRUE(fa::OpenSpecializePopup(1));
    ASSERT_TRUE(accept::RunPasses(2));
    fa::TapSpecializeButton("ResetBtn");
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(ra::Received(kUpdatePassive).size(), 1u) << "nothing before the yes";
    fa::TapConfirmationYes();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kUpdatePassive).size() == 2; }))
        << "the reset was never sent";
    EXPECT_EQ(ra::Received(kUpdatePassive)[1],
              (std::vector<uint8_t>{0x4B, 0x00, 0x16, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}))
        << "type 1, card 1, the levels 1, 0, 0, 0";
    // The server's refusal for want of gold, while the card detail shows: the popup's notice.
    fa::ShowCardDetail(true);
    ra::Push({{0x4C, 0x00, 0x07, 0x00, 0x00, 0x00, 0x03}});
    ASSERT_TRUE(accept::RunPassesUntil([] {
        return fa::NoticeTitle() == fa::KeyText("ui_ch_specialization_reset_fail_title");
    })) << "the shortage notice never showed; the notice shows \""
        << fa::NoticeTitle() << "\"";
    fa::ShowCardDetail(false);
    ra::Disconnect();
    std::remove(lobby.c_str());
}
} // namespace
