// The enchant tab in the running player: the game's build started as the player starts it, a
// lobby screen with its camera, the sub-scene manager, the message boxes and the card-management
// sub-menu, 20 held cards; the sub-menu's sell button loads "CardManage" (the sell and upgrade tabs
// themselves, against the world, are AcceptanceSellTests'). A base 60 % into level 10 chosen in
// the card popup and three materials send one CS_Enchant with the base, the three handles and five
// zero handles; SC_Card (the base at level 12) and SC_Enchant play the result: fills of 0.3, 0.75
// and 0.75 s on the clock, the level-up effect drawn over the base slot during the second fill and
// gone after its close, and the tab ends with the updated base chosen. This tab still runs in the
// test's own lobby on scripted replies: the game server the acceptances start answers no
// CS_Enchant, and the world's enchant brings a base one level up, not the two the fills need.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/FormationEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/SaleEngineSide.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace fa = formationaccept;
namespace ra = replyaccept;
namespace sa = saleaccept;
constexpr uint16_t kEnchant = 19;
constexpr int kTutorialDone = 10000;
// One pass of the player's clock, the tolerance of the timings read pass by pass.
constexpr double kFrameSeconds = 1.0 / 30.0 + 0.001;
// Passes enough for the whole enchant result.
constexpr int kResultPasses = 600;

std::string Rgb(const std::array<unsigned char, 4>& p)
{
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

// The level-up picture is the screens' white panel picture; the card-management backdrop under it
// is dark blue.
bool IsLevelUpPicture(const std::array<unsigned char, 4>& p)
{
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}

class SaleInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite() { StopContentServer(); }
};

std::vector<uint8_t> Le64(long long v)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>((static_cast<unsigned long long>(v) >> (8 * i)) & 0xFF));
    return bytes;
}

TEST_F(SaleInThePlayer, TheEnchantTabSendsItsRequestAndPlaysTheResultOnTheClock)
{
    const std::string lobby = "/tmp/kesto-sale-" + std::to_string(getpid()) + ".kesto";
    ASSERT_TRUE(accept::RunPasses(2));
    // Logged in to the loopback game server with the tutorial done, then on to the lobby.
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::NoticeBoxReady(); })) << "no notice box in the patch scene";
    ASSERT_TRUE(ra::LogInByName(0, kTutorialDone)) << "the loopback game server cannot listen";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::LoggedIn(); })) << "the player did not log in";
    EXPECT_EQ(sa::TutorialStep(), kTutorialDone);
    ASSERT_TRUE(fa::LoadLobby(lobby));
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::LobbyReady(); })) << "the lobby never woke";
    // The texts first: the table manager's load sets the character rows the held cards use anew.
    sa::LoadDesignTexts();
    ASSERT_TRUE(fa::HoldTwentyCardsOnFiveTeams());

    fa::TapSubMenu("SellBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::ScreenStarted(); })) << "the screen never started";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::SellTabShown(); })) << "the sell tab never showed";
    ASSERT_TRUE(accept::RunPasses(10));
    fa::Activate();

    // The enchant tab: base 11, 60 % into level 10, chosen in the card popup; materials 5, 12, 4 (all on the
    // list's first page).
    sa::SetGold(1000000);
    const float rate = sa::PutExpPartWay(11, 60);
    ASSERT_NEAR(rate, 0.6, 0.001);
    fa::TapTab("EnchantBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantTabShown(); })) << "the enchant tab never showed";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(fa::TapListCard(11));
    ASSERT_TRUE(accept::RunPasses(3));
    sa::TapEnchantPopupMainButton();
    ASSERT_TRUE(accept::RunPasses(3));
    ASSERT_EQ(sa::EnchantStep(), 1) << "the base is chosen";
    for (long long card : {5, 12, 4})
    {
        ASSERT_TRUE(fa::TapListCard(card)) << "the list shows no entry of card " << card;
        ASSERT_TRUE(accept::RunPasses(2));
    }
    EXPECT_EQ(sa::EnchantMaterials(), 3);
    // The server answers with SC_Card bringing the base from level 10 to 12, then SC_Enchant
    // {new_card 0}.
    sa::AnswerEnchantTwoLevelsUp(11);
    sa::TapEnchantButton();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kEnchant).size() == 1; })) << "no CS_Enchant came";
    std::vector<uint8_t> enchant{0x13, 0x00, 0x4E, 0x00, 0x00, 0x00};
    for (long long handle : {11LL, 5LL, 12LL, 4LL, 0LL, 0LL, 0LL, 0LL, 0LL})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        enchant.insert(enchant.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(ra::Received(kEnchant)[0], enchant);
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantStep() == 3; })) << "the result never started";
    EXPECT_EQ(sa::Level(11), 12) << "SC_Card came before SC_Enchant";

    // The result pass by pass: the flights and base effects, then the fills of 0.3, 0.75 and
    // 0.75 s on the clock, the level-up effect at the end of the first two.
    std::array<unsigned char, 4> duringEffect{};
    bool sampled = false;
    const std::vector<sa::EnchantMoment> moments = sa::PlayTheResult(kResultPasses, [&](const sa::EnchantMoment& now) {
        // A frame 0.4 s into the second fill: the first level-up's picture has faded in.
        sampled = true;
        EXPECT_TRUE(now.lvUpShown);
        duringEffect = sa::PixelUnderLvUpText();
        EXPECT_TRUE(labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "enchant-level-up.png"));
    });
    EXPECT_TRUE(sampled) << "no frame during the second fill";
    ASSERT_FALSE(moments.empty());
    ASSERT_EQ(moments.back().step, 1) << "the result never ended";
    const sa::ResultMarks marks = sa::MarksOf(moments);
    const int covered = marks.covered, level11 = marks.level11, level12 = marks.level12;
    const int ended = static_cast<int>(moments.size()) - 1;
    ASSERT_GE(covered, 0) << "the cover never called the skip";
    ASSERT_LT(covered + 1, level11);
    ASSERT_LT(level11, level12);
    // The first fill is set up on the pass after the cover came on.
    const double fillStart = moments[covered + 1].time;
    EXPECT_NEAR(moments[level11].time - fillStart, 0.75 * (1.0 - rate), kFrameSeconds) << "0.3 s";
    EXPECT_NEAR(moments[level12].time - moments[level11].time, 0.75, kFrameSeconds);
    EXPECT_NEAR(moments[ended].time - moments[level12].time, 0.75, kFrameSeconds);
    EXPECT_TRUE(moments[level11].lvUpShown && moments[level12].lvUpShown) << "a level-up effect at each new level";
    EXPECT_EQ(moments[ended].performedLevel, 12);
    EXPECT_EQ(sa::EnchantBase(), 11) << "the updated base stays chosen";
    EXPECT_EQ(sa::EnchantMaterials(), 0);

    // The level-up picture drawn over the base slot during the effect; gone after its close.
    ASSERT_TRUE(accept::RunPassesUntil([] { return !sa::EnchantNow().lvUpShown; })) << "the effect never closed";
    ASSERT_TRUE(accept::RunPasses(2));
    const std::array<unsigned char, 4> afterEffect = sa::PixelUnderLvUpText();
    EXPECT_TRUE(labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "enchant-after-level-up.png"));
    EXPECT_TRUE(IsLevelUpPicture(duringEffect)) << Rgb(duringEffect);
    EXPECT_FALSE(IsLevelUpPicture(afterEffect)) << Rgb(afterEffect);
    EXPECT_NE(afterEffect, (std::array<unsigned char, 4>{})) << "a frame was presented";
    ra::Disconnect();
    std::remove(lobby.c_str());
}
} // namespace
