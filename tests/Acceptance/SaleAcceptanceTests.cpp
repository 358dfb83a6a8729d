// The sell tab in the running player: the game's build started as the player starts it, a lobby
// with the sub-scene manager, the message boxes and the card-management sub-menu, 20 held cards.
// The sub-menu's sell button loads "CardManage" on the sell tab; cards A, B and C are tapped in the
// list, then B again: A and C read 1 and 2 and the sums drop by B's prices. The sell button sends
// one CS_SellCard with A, C and ten zero handles to the loopback game server; after its SC_SellCard
// (whose price differs), SC_UpdateMoney and SC_Card the gain display opens on the tab's own sums,
// not the reply's price, and the sale awaits nothing more.
// The upgrade tab: a 3-star base at its maximum level 30 chosen in the card popup and three
// materials of total value 3 show the button; it sends CS_SpecialEnchant with the base, the three
// handles and two zero handles; a refusal (error 1) shows the failure notice and keeps the
// selection; the acceptance opens the upgraded card's detail and returns to the first step.
// The enchant tab: a base chosen in the card popup and three materials send one CS_Enchant with
// the base, the three handles and five zero handles; its SC_Enchant plays the result and the tab
// ends with the base still chosen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/FormationEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/SaleEngineSide.h"
#include "tests/game/messages/LoginAnswerFrames.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace fa = formationaccept;
namespace ra = replyaccept;
namespace sa = saleaccept;
constexpr uint16_t kSellCard = 32;
constexpr uint16_t kSpecialEnchant = 259;
constexpr uint16_t kEnchant = 19;
constexpr uint16_t kCard = 8;
constexpr uint16_t kUpdateMoney = 24;
// SC_Card's change that removes the held card.
constexpr int32_t kCardRemoved = 2;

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

TEST_F(SaleInThePlayer, TheSellUpgradeAndEnchantTabsSendTheirRequestsAndShowTheReplies)
{
    const std::string lobby = "/tmp/kesto-sale-" + std::to_string(getpid()) + ".kesto";
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(fa::LoadLobby(lobby));
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::LobbyReady(); })) << "the lobby never woke";
    ASSERT_TRUE(fa::HoldTwentyCardsOnFiveTeams());
    // A, B, C: free cards 4, 5, 6.
    sa::PriceCard(4, 1000, 1);
    sa::PriceCard(5, 2000, 2);
    sa::PriceCard(6, 4000, 4);

    fa::TapSubMenu("SellBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::ScreenStarted(); })) << "the screen never started";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::SellTabShown(); })) << "the sell tab never showed";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(ra::Connect()) << "the player cannot reach the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";
    fa::Activate();

    for (long long card : {4, 5, 6})
    {
        ASSERT_TRUE(fa::TapListCard(card)) << "the list shows no entry of card " << card;
        ASSERT_TRUE(accept::RunPasses(2));
    }
    const int goldOfThree = sa::ExpectedGold();
    ASSERT_TRUE(fa::TapListCard(5));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(sa::SelectNumber(4), 1);
    EXPECT_EQ(sa::SelectNumber(6), 2);
    EXPECT_EQ(sa::SelectNumber(5), 0);
    EXPECT_EQ(sa::ExpectedGp(), 1 + 4);
    EXPECT_LT(sa::ExpectedGold(), goldOfThree);
    EXPECT_GT(sa::ExpectedGold(), 0);
    EXPECT_FALSE(sa::GoldLabel().empty());

    sa::TapSellButton();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kSellCard).size() == 1; })) << "no CS_SellCard came";
    std::vector<uint8_t> expected{0x20, 0x00, 0x66, 0x00, 0x00, 0x00};
    for (long long handle : {4LL, 6LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(ra::Received(kSellCard)[0], expected);

    // The sale's reply set: SC_SellCard with a price of 999999 for two cards, SC_UpdateMoney and
    // SC_Card taking C out of the inventory. Only the whole set closes the request's wait; one left
    // open ends the session five seconds later with the network error box, which then swallows the
    // pings every later request goes behind.
    FrameBuilder money(kUpdateMoney);
    money.I64(1000000).I64(0);
    CardBytes sold;
    sold.handle = 6;
    FrameBuilder card(kCard);
    card.I32(kCardRemoved);
    sold.AppendTo(card);
    ra::Push({{0x21, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x3F, 0x42, 0x0F, 0x00, 0x02, 0x00, 0x00, 0x00},
              money.Finish(),
              card.Finish()});
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::GainShown(); })) << "the gain display never opened";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::AwaitedReplies() == 0; }))
        << "the whole reply set left the sale awaiting a reply";
    EXPECT_EQ(sa::SelectNumber(6), -1) << "SC_Card took C out of the inventory";
    // Both amounts the tab summed are above 0, so both gain lines are written; the play data's
    // reward texts carry no number place, so the line reads "+" and the text.
    EXPECT_EQ(sa::GainGoldText().rfind('+', 0), 0u) << sa::GainGoldText();
    EXPECT_EQ(sa::GainGpText().rfind('+', 0), 0u) << sa::GainGpText();
    EXPECT_EQ(sa::ExpectedGold(), 0) << "the selection is emptied";
    EXPECT_EQ(sa::SelectNumber(4), 0);

    // The upgrade tab: base 7 at level 30, materials 8, 9, 10.
    sa::SetLevel(7, 30);
    fa::TapTab("UpgradeBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::UpgradeTabShown(); })) << "the upgrade tab never showed";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(fa::TapListCard(7));
    ASSERT_TRUE(accept::RunPasses(3));
    sa::TapPopupMainButton();
    ASSERT_TRUE(accept::RunPasses(3));
    ASSERT_EQ(sa::UpgradeStep(), 1) << "the base is chosen";
    for (long long card : {8, 9, 10})
    {
        ASSERT_TRUE(fa::TapListCard(card)) << "the list shows no entry of card " << card;
        ASSERT_TRUE(accept::RunPasses(2));
    }
    EXPECT_EQ(sa::UpgradeMaterials(), 3);
    EXPECT_TRUE(sa::UpgradeReady()) << "three materials and a base at its maximum enable the button";
    sa::TapUpgradeButton();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kSpecialEnchant).size() == 1; }))
        << "no CS_SpecialEnchant came";
    std::vector<uint8_t> upgrade{0x03, 0x01, 0x36, 0x00, 0x00, 0x00};
    for (long long handle : {7LL, 8LL, 9LL, 10LL, 0LL, 0LL})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        upgrade.insert(upgrade.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(ra::Received(kSpecialEnchant)[0], upgrade);

    // SC_SpecialEnchant for card 7: error 1, then 0.
    std::vector<uint8_t> refused{0x04, 0x01, 0x13, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> base = Le64(7);
    refused.insert(refused.end(), base.begin(), base.end());
    refused.insert(refused.end(), {0x01, 0x00, 0x00, 0x00, 0x00});
    ra::Push({refused});
    ASSERT_TRUE(accept::RunPassesUntil([] {
        return ra::NoticeShows("ui_guide_special_training_fail_title", "ui_guide_special_training_fail");
    })) << "the refusal showed no notice";
    EXPECT_EQ(sa::UpgradeStep(), 1) << "a refusal keeps the selection";
    EXPECT_EQ(sa::UpgradeMaterials(), 3);
    std::vector<uint8_t> accepted = refused;
    accepted[14] = 0x00;
    ra::Push({accepted});
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::DetailCard() == 7; })) << "the detail never opened";
    EXPECT_EQ(sa::UpgradeStep(), 0) << "the tab starts over after the reveal";

    // The enchant tab: base 11 chosen in the card popup, materials 4, 5, 12 (the first list page).
    sa::SetGold(1000000);
    fa::TapTab("EnchantBtn");
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantTabShown(); })) << "the enchant tab never showed";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(fa::TapListCard(11));
    ASSERT_TRUE(accept::RunPasses(3));
    sa::TapEnchantPopupMainButton();
    ASSERT_TRUE(accept::RunPasses(3));
    ASSERT_EQ(sa::EnchantStep(), 1) << "the base is chosen";
    for (long long card : {4, 5, 12})
    {
        ASSERT_TRUE(fa::TapListCard(card)) << "the list shows no entry of card " << card;
        ASSERT_TRUE(accept::RunPasses(2));
    }
    EXPECT_EQ(sa::EnchantMaterials(), 3);
    sa::TapEnchantButton();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Received(kEnchant).size() == 1; })) << "no CS_Enchant came";
    std::vector<uint8_t> enchant{0x13, 0x00, 0x4E, 0x00, 0x00, 0x00};
    for (long long handle : {11LL, 4LL, 5LL, 12LL, 0LL, 0LL, 0LL, 0LL, 0LL})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        enchant.insert(enchant.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(ra::Received(kEnchant)[0], enchant);
    // SC_Enchant for card 11, new_card 0: the materials fly, the base plays, the fill runs.
    std::vector<uint8_t> enchanted{0x14, 0x00, 0x1F, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> enchantedBase = Le64(11);
    enchanted.insert(enchanted.end(), enchantedBase.begin(), enchantedBase.end());
    enchanted.insert(enchanted.end(), 17, 0x00);
    ra::Push({enchanted});
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantStep() == 3; })) << "the result never started";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantStep() == 1; })) << "the result never ended";
    EXPECT_EQ(sa::EnchantBase(), 11) << "the updated base stays chosen";
    EXPECT_EQ(sa::EnchantMaterials(), 0);
    ra::Disconnect();
    std::remove(lobby.c_str());
}
} // namespace
