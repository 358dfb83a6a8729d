// The card detail's popups in the running player: the login road, the card menu's tapped enchant button, a long press
// on the card of the fixture's first character; on the detail's tapped skills page its specialization button opens the
// specialization popup for that card (its frame is kept), and the detail's skin button opens the skin list box, which
// asks the world's game server for the character's skins (CS_SkinInfo) and shows the answer: the worn basic skin, the
// other steps and the special skins the character lacks. The player runs in a child process on the content server
// program's own game world, which writes what it saw to small files (KESTO_DETAIL_FRAMES keeps its frames). The
// skills page's carousel shows the entry in focus, its name drawn over the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Acceptance/CardDetailPopupsEngineSide.h"
#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace popups = detailpopupsaccept;
namespace fixture = content::matchfixture;
using fullmatchroad::Env;

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kSkinInfo = 355;

using screenaccept::YesNo;

// ---- The child. DP_HOME is the device, DP_INFO the app's settings, DP_OUT the folder of results.
TEST(DetailPopupsChild, DISABLED_Run)
{
    const std::string out = Env("DP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("DP_HOME"), Env("DP_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(cardtabsaccept::LongPressCardOf(fixture::kHeldFirstId)) << "no entry shows the first character";
    ASSERT_TRUE(accept::RunPasses(3));
    // The stats page opens first: its Info button shows the stat explanation, a tap on it closes it.
    const bool before = popups::StatInfoShown();
    const bool infoTapped = popups::TapStatInfoButton();
    ASSERT_TRUE(accept::RunPasses(3));
    const bool opened = popups::StatInfoShown();
    const bool framed = labelaccept::SavePresentedFrame(out + "/statinfo.png");
    const bool panelTapped = popups::TapStatInfoPanel();
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "statinfo",
                     {YesNo(before), YesNo(infoTapped), YesNo(opened), YesNo(framed), YesNo(panelTapped),
                      YesNo(popups::StatInfoShown())});
    popups::ChooseSkillTab();
    ASSERT_TRUE(accept::RunPasses(3));
    labelaccept::SavePresentedFrame(out + "/carousel.png");
    road::WriteLines(out, "carousel", {popups::FocusedSkillEntryInk()});
    road::WriteLines(out, "ace", popups::AceSkillAsDrawn());
    const bool tapped = popups::TapSpecializeButton();
    ASSERT_TRUE(accept::RunPasses(5));
    road::WriteLines(out, "specialize",
                     {YesNo(cardlistaccept::CardInfoShown()), YesNo(tapped), popups::SpecializePopup(),
                      YesNo(labelaccept::SavePresentedFrame(out + "/specialize.png"))});
    popups::CloseSpecializePopup();
    ASSERT_TRUE(accept::RunPasses(3));

    const bool skinTapped = popups::TapSkinButton();
    ASSERT_TRUE(accept::RunPassesUntil([] { return popups::SkinList().size() > 1 && popups::SkinList()[1] != "-"; },
                                       kStepSeconds))
        << "the skin list never filled";
    ASSERT_TRUE(accept::RunPasses(5));
    // The basic tab's three steps, then the special tab's three skins.
    std::vector<std::string> skins = popups::SkinList();
    skins.insert(skins.begin(), YesNo(skinTapped));
    skins.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/skins.png")));
    popups::ShowSpecialSkins();
    ASSERT_TRUE(accept::RunPasses(5));
    const std::vector<std::string> special = popups::SkinList();
    skins.insert(skins.end(), special.begin() + (special.empty() ? 0 : 1), special.end());
    road::WriteLines(out, "skins", skins);
}
} // namespace

// ---- The test.
TEST(DetailPopupsAcceptance, TheDetailOpensTheSpecializationPopupAndTheSkinListTheServerFills)
{
    road::LoopbackWorld world("detail-popups", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("detail-popups-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("DetailPopupsChild.DISABLED_Run", "DP", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // KESTO_DETAIL_FRAMES names a folder that keeps the frames for a look.
    if (const char* keep = std::getenv("KESTO_DETAIL_FRAMES"); keep != nullptr && *keep != '\0')
        for (const char* frame : {"statinfo.png", "specialize.png", "skins.png", "carousel.png"})
        {
            std::error_code ignored;
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    const std::vector<std::string> statInfo = road::ReadLines(out, "statinfo");
    ASSERT_EQ(statInfo.size(), 6u) << log;
    EXPECT_EQ(statInfo[0], "no") << "the stat explanation starts closed";
    EXPECT_EQ(statInfo[1], "yes") << "the stats page shows its Info button";
    EXPECT_EQ(statInfo[2], "yes") << "a tap on Info opens the stat explanation";
    EXPECT_EQ(statInfo[3], "yes") << "the explanation's frame was kept (statinfo.png)";
    EXPECT_EQ(statInfo[4], "yes") << "the open explanation takes a tap";
    EXPECT_EQ(statInfo[5], "no") << "a tap on the explanation closes it";

    const std::vector<std::string> specialize = road::ReadLines(out, "specialize");
    ASSERT_EQ(specialize.size(), 4u) << log;
    EXPECT_EQ(specialize[0], "yes") << "the long press opens the card detail";
    EXPECT_EQ(specialize[1], "yes") << "the skills page shows the specialization button";
    EXPECT_EQ(specialize[2], "shown " + std::to_string(fixture::kHeldFirstId)) << "the popup opens for the card";
    EXPECT_EQ(specialize[3], "yes") << "the popup's frame was kept (specialize.png)";

    // The carousel's entry in focus (the first specialized skill at the card's level of it) shows
    // the skill's name, drawn over the page's plate, never under it.
    const std::vector<std::string> carousel = road::ReadLines(out, "carousel");
    ASSERT_EQ(carousel.size(), 1u) << log;
    const size_t colon = carousel[0].rfind(": ");
    ASSERT_NE(colon, std::string::npos) << carousel[0];
    EXPECT_GT(colon, 0u) << "the entry names its skill";
    const std::string glyphs = carousel[0].substr(colon + 2);
    const size_t slash = glyphs.find('/');
    ASSERT_NE(slash, std::string::npos) << carousel[0];
    // Three quarters of the glyphs at least: a glyph beside a dark neighbour may read as plate.
    const int inked = std::stoi(glyphs.substr(0, slash));
    const int total = std::stoi(glyphs.substr(slash + 1));
    EXPECT_GT(total, 0) << carousel[0] << ": the entry in focus is the one in the carousel's window";
    EXPECT_GE(inked * 4, total * 3) << carousel[0] << ": the name's glyphs show";

    // The first character's ace skill: its name and its description at the card's level both drawn,
    // and the legibility check of the page as drawn finds nothing on them (neither text over the
    // other, none past the screen or its box).
    const std::vector<std::string> ace = road::ReadLines(out, "ace");
    ASSERT_GE(ace.size(), 2u) << log;
    EXPECT_NE(ace[0].find("Captain's call"), std::string::npos) << ace[0];
    EXPECT_NE(ace[1], "-") << "the ace skill's description shows";
    EXPECT_EQ(std::vector<std::string>(ace.begin() + 2, ace.end()), std::vector<std::string>{});

    const std::uint32_t id = static_cast<uint32_t>(fixture::kHeldFirstId);
    const std::vector<road::LoggedRequest> sent = world.Requests(kSkinInfo);
    ASSERT_EQ(sent.size(), 1u) << log;
    EXPECT_EQ(sent[0], road::LoggedAs(std::vector<uint8_t>{
                           0x63, 0x01, 0x0A, 0x00, 0x00, 0x00, static_cast<uint8_t>(id & 0xFF),
                           static_cast<uint8_t>((id >> 8) & 0xFF), static_cast<uint8_t>((id >> 16) & 0xFF),
                           static_cast<uint8_t>(id >> 24)}));
    const std::vector<std::string> skins = road::ReadLines(out, "skins");
    ASSERT_EQ(skins.size(), 9u) << log;
    EXPECT_EQ(skins[0], "yes") << "the detail shows its skin button";
    EXPECT_EQ(skins[1], "shown");
    EXPECT_EQ(skins[2], "owned+") << "the first basic skin is owned and worn";
    EXPECT_EQ(skins[5], "yes") << "the skin list's frame was kept (skins.png)";
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(skins[i], "missing") << "special skin " << i - 6 << " is not offered";
}
