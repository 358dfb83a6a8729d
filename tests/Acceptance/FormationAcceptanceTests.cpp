// The card-management screen in the running player against the loopback world, every step a tap
// through the player's input: the lobby's card menu's sell button loads "CardManage" on the sell
// tab alone. The formation tab opens on team 1, which holds a cost-4 ace among ten cost-5 cards
// against a cost limit of 49 (none remaining): a tap on a list entry opens the card popup; a free
// cost-5 card shows the excess "1" over the ace's place, which ignores the tap; a card that fits
// goes in; the right arrow sends one CS_UpdateTeam for team 1 with the team's capacity and shows
// team 2. With "DontShowSelectMainTeamPopup" 1 the main-team button sends CS_MainTeam for team 2:
// a refusal leaves the mark hidden, the world's acceptance shows it and keeps team 2 the main team.
// The card detail's specialization popup, opened from a long press on card 1 by the detail's
// button, sends the levels its plus taps on the card's active skill gave with its confirm button (the
// world raises them for gold), and the reset after the confirmation box's yes; its refusal for want of gold, while the
// detail shows, shows the popup's notice. The refusals are scripted faults over the world's own
// answers. The player runs in a child process, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/CardDetailPopupsEngineSide.h"
#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardListTaps.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/FormationEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/CardWorld.h"   // kPassiveGoldPerLevel
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace fa = formationaccept;
namespace popups = detailpopupsaccept;
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using cardlisttaps::TapListCard;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;
using Lines = std::vector<std::string>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
constexpr uint16_t kUpdateTeam = 9;
constexpr uint16_t kMainTeam = 335;
constexpr uint16_t kUpdatePassive = 75;
// The world's account: the fixture's eleven cost-5 cards (handles 1-11) and a cost-4 (two-star)
// midfielder of the guide's examples (handle 12) in team 1's first midfield place as its ace, where
// card 4 was; a cost limit of 49 leaves none over the team's 49.
constexpr int64_t kCheapAce = 12;
constexpr int32_t kCheapCharacter = 11218;
constexpr int kAceSlot = 3;
constexpr uint16_t kCostLimit = 49;
constexpr int64_t kGold = 100000;

// A tap on the shown formation's place `place`, or on the formation tab's shown object `name`.
bool TapOnFormation(const char* name)
{
    game::FormationTap* tab = game::FormationTap::get_Instance();
    return brask::IsAlive(tab) && Tap(lobbytaps::ShownDescendant(tab, name));
}

// The card detail opened by a long press on card 1, its skills tab, its specialization button.
bool OpenTheSpecialization()
{
    if (!cardtabsaccept::LongPressCardOf(fixture::kHeldFirstId) || !accept::RunPasses(5))
        return false;
    popups::ChooseSkillTab();
    return accept::RunPasses(5) && popups::TapSpecializeButton() &&
           accept::RunPassesUntil([] { return fa::SpecializePopupShown(); }, kStepSeconds) && accept::RunPasses(20);
}

// ---- The child. FM_HOME is the device, FM_INFO the app's settings, FM_OUT the results' folder.
TEST(FormationChild, DISABLED_Run)
{
    const std::string out = Env("FM_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("FM_HOME"), Env("FM_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;

    // 1. The card menu's sell button: the screen on the sell tab alone.
    ASSERT_TRUE(lobbytaps::TapCardMenuButton(menu, "SellBtn")) << "the card menu shows no sell button";
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::ScreenStarted(); }, kStepSeconds))
        << "the screen never started\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(20));
    const Lines tabs = fa::CheckedTabs();
    const Lines pages = fa::ActivePages();
    road::WriteLines(out, "sell",
                     {tabs.size() == 1 ? tabs[0] : "tabs " + std::to_string(tabs.size()),
                      pages.size() == 1 ? pages[0] : "pages " + std::to_string(pages.size())});

    // 2. The formation tab on team 1.
    ASSERT_TRUE(cardlisttaps::TapScreenTab("FormationBtn"));
    ASSERT_TRUE(accept::RunPassesUntil([] { return fa::FormationShown(); }, kStepSeconds))
        << "the formation tab never showed";
    ASSERT_TRUE(accept::RunPasses(20));
    const Lines formation = fa::ActivePages();
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/formation.png"));
    ASSERT_TRUE(TapListCard(4)) << "the list shows no entry of the free midfielder";
    ASSERT_TRUE(accept::RunPasses(5));
    const bool popup = fa::CardPopupShown();
    const std::string over = fa::CostOverText("MF0");
    ASSERT_TRUE(TapOnFormation("MF0"));
    ASSERT_TRUE(accept::RunPasses(5));
    const long long refused = fa::PlaceHandle(1, "MF0");
    ASSERT_TRUE(TapListCard(10)) << "the list shows no entry of the free defender";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(TapOnFormation("DF0"));
    ASSERT_TRUE(accept::RunPasses(5));
    const long long placed = fa::PlaceHandle(1, "DF0");
    const int capacity = fa::TeamCapacity(1);
    ASSERT_TRUE(TapOnFormation("RightArrow"));
    const bool second = accept::RunPassesUntil([] { return fa::ShownTeam() == 2; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "formation",
                     {formation.size() == 1 ? formation[0] : "pages " + std::to_string(formation.size()),
                      std::to_string(fa::ShownTeam()), YesNo(popup), over, std::to_string(refused),
                      std::to_string(placed), std::to_string(capacity), YesNo(second)});

    // 3. The main team without the box: the first answer refuses, the second accepts.
    ::PlayerPrefs::SetInt(game::MsgBoxSelectMainTeam::c_strDontShowSelectMainTeamPopup, 1);
    ASSERT_TRUE(TapOnFormation("MainTeamBtn"));
    ASSERT_TRUE(accept::RunPasses(30));
    const bool markAfterRefusal = fa::MainTeamMarkShown();
    ASSERT_TRUE(TapOnFormation("MainTeamBtn"));
    const bool markAfterAcceptance = accept::RunPassesUntil([] { return fa::MainTeamMarkShown(); }, kStepSeconds);
    road::WriteLines(out, "main", {YesNo(markAfterRefusal), YesNo(markAfterAcceptance)});

    // 4. The specialization popup from the card detail of card 1, on the enchant tab's list.
    ASSERT_TRUE(cardlisttaps::TapScreenTab("EnchantBtn"));
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(OpenTheSpecialization()) << "the detail's specialization button opened no popup";
    game::SpecializePopupBehaviour* special = fa::SpecializePopup();
    const int points = fa::SpecializePoints();
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/specialize.png"));
    // The card's one skill slot, its active skill, raised twice.
    ASSERT_GT(special->m_PlusBtns->get_Count(), 0);
    for (int tap = 0; tap < 2; ++tap)
    {
        ASSERT_TRUE(Tap(special->m_PlusBtns->get_Item(0)->get_transform()));
        ASSERT_TRUE(accept::RunPasses(3));
    }
    const int pointsLeft = fa::SpecializePoints();
    ASSERT_TRUE(Tap(lobbytaps::Descendant(special, "ConfirmBtn")));
    const bool closed = accept::RunPassesUntil([] { return !fa::SpecializePopupShown(); }, kStepSeconds);
    // The world's answer: the card at its new levels.
    ASSERT_TRUE(accept::RunPasses(30));
    game::InvenCard* card = game::HeldCard(1);
    const std::string levels =
        card == nullptr ? "-"
                        : std::to_string(card->GetSpecializeLv(0)) + " " + std::to_string(card->GetSpecializeLv(1));
    road::WriteLines(out, "specialize", {std::to_string(points), std::to_string(pointsLeft), YesNo(closed), levels});

    // The reset, after the confirmation box's yes; the refusal's notice over the detail.
    ASSERT_TRUE(OpenTheSpecialization()) << "the popup did not open again";
    special = fa::SpecializePopup();
    ASSERT_TRUE(Tap(lobbytaps::Descendant(special, "ResetBtn")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return screenaccept::Shown(special->m_MsgBoxYN.Get()); }, kStepSeconds))
        << "the reset asked nothing";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(Tap(lobbytaps::Descendant(special->m_MsgBoxYN.Get(), "BtnYes")));
    const std::string title = fa::KeyText("ui_ch_specialization_reset_fail_title");
    const bool notice = accept::RunPassesUntil([&] { return fa::NoticeTitle() == title; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "reset",
                     {YesNo(notice), fa::NoticeTitle(), YesNo(cardlistaccept::CardInfoShown()),
                      YesNo(labelaccept::SavePresentedFrame(out + "/reset-refused.png"))});
}

std::vector<uint8_t> PassiveFrame(uint8_t type, const std::vector<uint8_t>& levels)
{
    std::vector<uint8_t> frame{0x4B, 0x00, 0x16, 0x00, 0x00, 0x00, type, 0x00, 0x00,
                               0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    frame.insert(frame.end(), levels.begin(), levels.end());
    return frame;
}

// ---- The test.
TEST(FormationAcceptance, TheFormationTabSavesATeamAndTheSpecializationPopupSends)
{
    road::LoopbackWorld world("formation");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    std::vector<game::BasicCard> cards = fixture::HeldRecords();
    // Card 1 at level 10 has 3 points, 1 of them in its active skill.
    cards[0].iPassiveLv[0] = 1;
    game::BasicCard cheap = cards[fixture::kHeldCentreMidfield];
    cheap.iHandle = kCheapAce;
    cheap.iId = kCheapCharacter;
    cards.push_back(cheap);
    game::Team team = fixture::HeldTeamRecord();
    team.iCardHandle[kAceSlot] = kCheapAce;
    team.iAceIndex = kAceSlot;
    server->SetHeldCards(cards, {team});
    server->SetPlayerCost(kCostLimit);
    server->SetPlayerGold(kGold);
    // Faults: the first main-team request refused; the reset refused for want of gold (3).
    road::AnswerTheNthWith(*server, kMainTeam, 1, {{0x50, 0x01, 0x08, 0x00, 0x00, 0x00, 0x01, 0x01}});
    road::AnswerTheNthWith(*server, kUpdatePassive, 2, {{0x4C, 0x00, 0x07, 0x00, 0x00, 0x00, 0x03}});
    const std::string out = testfolders::NewFolder("formation-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("FormationChild.DISABLED_Run", "FM", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_FORMATION_FRAMES"))
        for (const auto& png : std::filesystem::directory_iterator(out))
            if (png.path().extension() == ".png")
                std::filesystem::copy_file(png.path(), std::string(frames) + "/" + png.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);

    // 1. The sell button's tab alone.
    EXPECT_EQ(road::ReadLines(out, "sell"), (Lines{"SellBtn", "SellPage"})) << log;

    // 2. The formation tab: the excess over the ace's place, refused there; the card that fits.
    const Lines formation = road::ReadLines(out, "formation");
    ASSERT_EQ(formation.size(), 8u) << log;
    EXPECT_EQ(formation[0], "FormationPage");
    EXPECT_EQ(formation[1], "2") << "the right arrow shows team 2";
    EXPECT_EQ(formation[2], "yes") << "a tap on a list entry opens the card popup";
    EXPECT_EQ(formation[3], "1") << "5 - 0 remaining - 4 held";
    EXPECT_EQ(formation[4], std::to_string(kCheapAce)) << "the refused place keeps its card";
    EXPECT_EQ(formation[5], "10");
    EXPECT_EQ(formation[7], "yes");
    // One CS_UpdateTeam, sent when the page changed (a placement sends nothing), for team 1.
    const std::vector<std::vector<uint8_t>> teams = road::ReceivedFrames(*server, kUpdateTeam);
    ASSERT_EQ(teams.size(), 1u) << "nothing is sent before the page changes";
    ASSERT_EQ(teams[0].size(), 100u);
    EXPECT_EQ(std::vector<uint8_t>(teams[0].begin(), teams[0].begin() + 6),
              (std::vector<uint8_t>{0x09, 0x00, 0x64, 0x00, 0x00, 0x00}));
    EXPECT_EQ(teams[0][6], 0x00) << "team 1 on the wire";
    int32_t ability = 0;
    for (int i = 0; i < 4; ++i)
        ability |= static_cast<int32_t>(teams[0][88 + i]) << (8 * i);
    EXPECT_EQ(std::to_string(ability), formation[6]) << "the team's capacity";

    // 3. CS_MainTeam for team 2, twice: the refusal changes nothing, the acceptance shows the mark.
    EXPECT_EQ(road::ReadLines(out, "main"), (Lines{"no", "yes"}));
    const std::vector<uint8_t> mainTeam{0x4F, 0x01, 0x07, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(road::ReceivedFrames(*server, kMainTeam), (std::vector<std::vector<uint8_t>>{mainTeam, mainTeam}));

    // 4. The specialization: two points, both spent, sent with the confirm button and kept.
    EXPECT_EQ(road::ReadLines(out, "specialize"), (Lines{"2", "0", "yes", "3 0"})) << log;
    const std::vector<std::vector<uint8_t>> passive = road::ReceivedFrames(*server, kUpdatePassive);
    ASSERT_EQ(passive.size(), 2u) << log;
    EXPECT_EQ(passive[0], PassiveFrame(0x00, {0x03, 0x00, 0x00, 0x00})) << "type 0, card 1, the levels 3, 0, 0, 0";
    EXPECT_EQ(passive[1], PassiveFrame(0x01, {0x01, 0x00, 0x00, 0x00})) << "type 1, card 1, the levels 1, 0, 0, 0";
    const Lines reset = road::ReadLines(out, "reset");
    ASSERT_EQ(reset.size(), 4u) << log;
    EXPECT_EQ(reset[0], "yes") << "the shortage notice never showed; the notice shows \"" << reset[1] << "\"";
    EXPECT_EQ(reset[1], "Reset") << "the design text, not its key";
    EXPECT_EQ(reset[2], "yes") << "over the card detail";

    // The world kept the team, the main team and the specialization the refused reset left.
    servers::WorldDatabase& db = server->World();
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    const std::vector<game::Team> kept = servers::TeamsOf(db, servers::kPlayerAccount);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept[0].iCardHandle[6], 10) << "the first defender's place";
    EXPECT_EQ(servers::ReadAccount(db, servers::kPlayerAccount)->mainTeamIndex, 1);
    const std::optional<game::BasicCard> first = servers::HeldCardOf(db, servers::kPlayerAccount, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(std::vector<int>(first->iPassiveLv, first->iPassiveLv + 4), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(servers::ReadAccount(db, servers::kPlayerAccount)->gold, kGold - 2 * servers::kPassiveGoldPerLevel)
        << "the two levels' gold spent once";
}
} // namespace
