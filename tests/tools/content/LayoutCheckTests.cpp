// The look at a built interface (tools/content/LayoutCheck.h): its rules on small trees (a blank
// button, two texts over each other, a button over a picture, alternatives that never show
// together, a clean row, a caption wider than its button, a static label's key without a text, a
// caption of plain words, a popup without a backdrop over the screen), and the game's build as
// make-play-data writes it: no close, confirm, cancel or arrow button without its caption, no
// overlap or overflowing caption in the panels laid out as they show, no key without its text, no
// plain caption beyond those awaiting their keys and no popup that lets the screen behind it show
// through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

#include "tests/Support/TestFolders.h"
#include "tools/builders/IconFont.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/LayoutCheck.h"
#include "tools/content/PatchScreen.h" // CheckAtlasCellsApart
#include "tools/content/ShopSubMenuTree.h"

namespace
{
using content::layout::BlankButtons;
using content::layout::Draws;
using content::layout::Fault;
using content::layout::Node;
using content::layout::Overlaps;
using content::layout::OverlapsIn;
using content::layout::TextTable;
using content::layout::UncoveredPopups;
using content::layout::UntextedKeys;

Node Object(const char* name, float x, float y, std::vector<Node> children = {}, bool active = true)
{
    Node node;
    node.name = name;
    node.x = x;
    node.y = y;
    node.active = active;
    node.children = std::move(children);
    return node;
}

Node Text(const char* name, const char* text, float x, float y, float size = 20)
{
    Node node = Object(name, x, y);
    node.draws = Draws::Label;
    node.text = text;
    node.scaleX = node.scaleY = size;
    return node;
}

Node Drawn(const char* name, Draws draws, const char* sprite, float x, float y, float w, float h)
{
    Node node = Object(name, x, y);
    node.draws = draws;
    node.sprite = sprite;
    node.scaleX = w;
    node.scaleY = h;
    return node;
}

Node Button(const char* name, float x, float y, std::vector<Node> children, float w = 80, float h = 40)
{
    Node node = Object(name, x, y, std::move(children));
    node.tappable = true;
    node.touchW = w;
    node.touchH = h;
    return node;
}

std::string Paths(const std::vector<Fault>& faults)
{
    std::string text;
    for (const Fault& fault : faults)
        text += fault.path + ": " + fault.rule + "\n";
    return text;
}

TEST(LayoutCheck, AButtonShowsACaptionOrAnIcon)
{
    struct Case
    {
        const char* what;
        std::vector<Node> parts;
        bool blank;
    };
    const Case cases[] = {
        {"nothing at all", {}, true},
        {"its background alone", {Drawn("Background", Draws::Sprite, "panel", 0, 0, 80, 40)}, true},
        {"a caption", {Text("Label", "OK", 0, 0)}, false},
        // The game fills it as it shows the button.
        {"an empty caption",
         {Drawn("Background", Draws::Sprite, "panel", 0, 0, 80, 40), Text("Label", "", 0, 0)},
         false},
        {"an icon", {Drawn("Icon", Draws::Sprite, "icon_gold", 0, 0, 32, 32)}, false},
        {"a picture", {Drawn("Card", Draws::Picture, "", 0, 0, 32, 32)}, false},
        {"a caption deeper down", {Object("Inner", 0, 0, {Text("Label", "GO", 0, 0)})}, false},
    };
    for (const Case& c : cases)
    {
        const Node root = Object("Panel", 0, 0, {Button("Btn", 0, 0, c.parts)});
        EXPECT_EQ(BlankButtons(root).size(), c.blank ? 1u : 0u) << c.what << "\n" << Paths(BlankButtons(root));
    }
    // A row's touch area behind its buttons is no button, whatever it shows.
    Node row = Button("Row", 0, 0, {});
    row.touchBehind = true;
    EXPECT_TRUE(BlankButtons(Object("Grid", 0, 0, {row})).empty());
}

TEST(LayoutCheck, TextsOverTextsAndButtonsOverPicturesAreFoundWhereTheyMayShowTogether)
{
    struct Case
    {
        const char* what;
        Node panel;
        size_t faults;
    };
    const Case cases[] = {
        {"two lines apart", Object("Row", 0, 0, {Text("Name", "Player", 0, 10, 16), Text("Club", "Club", 0, -12, 14)}),
         0},
        {"two texts at one place", Object("Row", 0, 0, {Text("Rank", "", 0, 0), Text("Battle", "", 0, 0)}), 1},
        // Rows 45 apart whose texts stand 30 apart: the first row's second text on the second's first.
        {"rows whose texts run into the next row",
         Object("Items", 0, 0,
                {Object("Item0", 0, 0, {Text("A", "", 0, 0), Text("B", "", 0, -30)}),
                 Object("Item1", 0, -45, {Text("A", "", 0, 0), Text("B", "", 0, -30)})}),
         1},
        {"a medal's rank and a plain one, never shown together",
         Object("Item", 0, 0,
                {Object("High", 0, 0, {Text("LabelRank", "", 0, 0)}, false),
                 Object("Normal", 0, 0, {Text("LabelRank", "", 0, 0)}, false)}),
         0},
        {"a hidden block's text over a shown one's",
         Object("Item", 0, 0,
                {Object("High", 0, 0, {Text("LabelRank", "", 0, 0)}, false), Text("LabelBattle", "", 0, 0)}),
         1},
        {"a button over the card's picture",
         Object("Row", 0, 0,
                {Object("Buttons", 0, 0, {Button("RejectBtn", 50, -20, {Text("Label", "REJECT", 0, 0, 18)})}),
                 Object("Card", 0, 0, {Drawn("CardImg", Draws::Picture, "", 70, 0, 48, 64)}, false)}),
         1},
        {"a button beside the card's picture",
         Object("Row", 0, 0,
                {Button("RejectBtn", 0, -20, {Text("Label", "REJECT", 0, 0, 18)}, 70, 34),
                 Drawn("CardImg", Draws::Picture, "", 70, 0, 48, 64)}),
         0},
        {"a button's own caption and icon",
         Button("Btn", 0, 0, {Text("Label", "OK", 0, 0), Drawn("Icon", Draws::Picture, "", 0, 0, 20, 20)}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlaps(c.panel).size(), c.faults) << c.what << "\n" << Paths(Overlaps(c.panel));
}

TEST(LayoutCheck, ALabelsWidthGrowsFromItsPivot)
{
    // "#100" growing right from -150 ends near -106; a name growing right from -50 starts clear.
    Node rank = Text("LabelRank", "#100", -150, 0);
    rank.pivot = content::layout::Pivot::Left;
    Node name = Text("LabelName", "Somebody", -50, 0);
    name.pivot = content::layout::Pivot::Left;
    EXPECT_TRUE(Overlaps(Object("Row", 0, 0, {rank, name})).empty());
    // Centred at -60 instead, the rank runs into the name's first letters.
    rank.x = -60;
    rank.pivot = content::layout::Pivot::Center;
    EXPECT_EQ(Overlaps(Object("Row", 0, 0, {rank, name})).size(), 1u);
    // Scaled parents scale their children's places and sizes.
    Node scaled = Object("Scaled", 0, 0, {Text("A", "", 0, 0, 1), Text("B", "", 0, -1, 1)});
    scaled.scaleX = scaled.scaleY = 20;
    EXPECT_TRUE(Overlaps(scaled).empty());
    scaled.children[1].y = -0.5f;
    EXPECT_EQ(Overlaps(scaled).size(), 1u);
}

TEST(LayoutCheck, OnlyTheNamedPanelsAreHeldToTheOverlapRule)
{
    const Node overlapping = Object("Row", 0, 0, {Text("A", "", 0, 0), Text("B", "", 0, 0)});
    const Node root = Object("Root", 0, 0,
                             {Object("Grid", 0, 0, {Object("FriendItem_0", 0, 0, overlapping.children), overlapping}),
                              Object("Other", 0, 0, {Object("FriendItem_1", 0, 0, overlapping.children)})});
    int found = 0;
    const std::vector<Fault> faults = OverlapsIn(root, {"Grid/FriendItem_*"}, &found);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(faults.size(), 1u) << Paths(faults);
    EXPECT_EQ(faults[0].path, "Root/Grid/FriendItem_0/A");
    EXPECT_EQ(faults[0].rule, "its text lies over the text of Root/Grid/FriendItem_0/B");
}

TEST(LayoutCheck, ACaptionRunsOutOfItsButtonWhenItsTextIsWiderThanTheButton)
{
    struct Case
    {
        const char* what;
        Node button;
        size_t faults;
    };
    // At 12 pixels a character is about 6.6 wide: ten of them take 66 of a 72-wide button.
    const Case cases[] = {
        {"a caption that fits", Button("BtnCollection", 0, 0, {Text("Caption", "Collection", 0, -20, 12)}, 72, 72), 0},
        {"the same caption larger", Button("BtnCollection", 0, 0, {Text("Caption", "Collection", 0, -20, 18)}, 72, 72),
         1},
        {"a caption off the button's middle", Button("BtnMail", 0, 0, {Text("Caption", "Mail", 30, 0, 12)}, 72, 72), 1},
        // The game fills it; a key's text is as long as its table says.
        {"an empty caption", Button("BtnMail", 0, 0, {Text("Caption", "", 0, 0, 40)}, 72, 72), 0},
        {"a key", Button("BtnMail", 0, 0, {Text("Caption", "<@ui_a_very_long_key_name>", 0, 0, 12)}, 72, 72), 0},
        {"a caption of a button inside a larger one",
         Button("Row", 0, 0, {Button("BtnSmall", 0, 0, {Text("Caption", "Much too long", 0, 0, 12)}, 40, 30)}, 400, 60),
         1},
    };
    for (const Case& c : cases)
    {
        const std::vector<Fault> faults = Overlaps(Object("Menu", 0, 0, {c.button}));
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << Paths(faults);
        for (const Fault& fault : faults)
        {
            EXPECT_NE(fault.rule.find("its text runs out of its button Menu/"), std::string::npos) << fault.rule;
        }
    }
}

TEST(LayoutCheck, ALabelNamingAKeyTheTextsLackIsARawKey)
{
    const TextTable texts = content::layout::TextsOf(
        "<Texts>\n  <Text Text_ID=\"ui_known\" Text_Content=\"x\" Text_Content_en=\"Known\"/>\n</Texts>\n");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.at("ui_known"), "Known");
    const Node panel = Object("Panel", 0, 0,
                              {Text("Known", "<@ui_known>", 0, 0), Text("Plain", "ui_plain words", 0, -30),
                               Object("Hidden", 0, 0, {Text("Grade", "<@ui_known> <@guide_grade>", 0, 0)}, false)});
    const std::vector<Fault> faults = UntextedKeys(panel, texts);
    ASSERT_EQ(faults.size(), 1u) << Paths(faults);
    EXPECT_EQ(faults[0].path, "Panel/Hidden/Grade");
    EXPECT_EQ(faults[0].rule, "the text key guide_grade has no text");
}

TEST(LayoutCheck, ACaptionOfWordsOfItsOwnIsNoTextKey)
{
    struct Case
    {
        const char* what;
        const char* text;
        bool localized; // a static label
        bool plain;
    };
    const Case cases[] = {
        {"a key on a static label", "<@ui_known>", true, false},
        {"keys and signs", "<@ui_known> / <@ui_other>", true, false},
        {"a label the game fills", "", false, false},
        {"a number", "120", false, false},
        {"a format of numbers", "{0}/{1}", false, false},
        {"a coloured gain", "[ffcc00]+{0}[-]", false, false},
        {"an arrow", ">", false, false},
        {"plain words", "Best score", false, true},
        {"plain words on a static label", "Best score", true, true},
        {"words beside a key", "Lv <@ui_known>", true, true},
        {"words beside a number's place", "{0} pts", false, true},
        {"another script's words", "\xe3\x82\xb9\xe3\x82\xb3\xe3\x82\xa2", false, true},
        {"a key a plain label prints as it stands", "<@ui_known>", false, true},
    };
    for (const Case& c : cases)
    {
        Node label = Text("Caption", c.text, 0, 0);
        label.localized = c.localized;
        const std::vector<Fault> faults = content::layout::PlainCaptions(Object("Panel", 0, 0, {label}));
        ASSERT_EQ(faults.size(), c.plain ? 1u : 0u) << c.what << "\n" << Paths(faults);
        if (c.plain)
        {
            EXPECT_EQ(faults[0].path, "Panel/Caption") << c.what;
        }
    }
    // Each plain caption of a panel is found, a line break of its text written on the report's one
    // line.
    const Node panel = Object("Panel", 0, 0, {Text("Short", "Run", 0, 0), Text("Long", "Best\nrun", 0, -30)});
    const std::vector<Fault> faults = content::layout::PlainCaptions(panel);
    ASSERT_EQ(faults.size(), 2u) << Paths(faults);
    EXPECT_EQ(faults[0].path + ": " + faults[0].rule, "Panel/Short: its caption \"Run\" is no text key");
    EXPECT_EQ(faults[1].path + ": " + faults[1].rule, "Panel/Long: its caption \"Best\\nrun\" is no text key");
}

// The texts of the text table's row `key` as the design data writes it, one a language column.
std::vector<std::string> LanguageTextsOf(const std::string& key)
{
    const std::string& xml = content::DesignTableXml(game::eDB::TEXT);
    const size_t row = xml.find("Text_ID=\"" + key + "\"");
    if (row == std::string::npos)
        return {};
    const std::string line = xml.substr(row, xml.find("/>", row) - row);
    std::vector<std::string> texts;
    for (size_t at = line.find(" Text_Content"); at != std::string::npos; at = line.find(" Text_Content", at + 1))
    {
        const size_t open = line.find('"', at) + 1;
        texts.push_back(line.substr(open, line.find('"', open) - open));
    }
    return texts;
}

TEST(LayoutCheck, AButtonSizedByACaptionKeyTakesTheLongestTextOfTheKeysRowInEveryLanguage)
{
    // The shop sub-menu's and the transfer market's captions, as the text table writes them.
    for (const char* key : {"ui_shop_menu_stamina", "ui_shop_menu_vip", "ui_market_event_scout", "ui_market_go"})
    {
        const std::vector<std::string> texts = LanguageTextsOf(key);
        ASSERT_EQ(texts.size(), 7u) << key;
        const std::string longest = *std::max_element(
            texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        EXPECT_EQ(content::LongestCaptionText(key), longest) << key;
        // Measured by that text, not by the key's own name.
        EXPECT_FLOAT_EQ(content::shopmenu::CaptionWidth((std::string("<@") + key + ">").c_str()),
                        content::shopmenu::CaptionWidth(longest.c_str()))
            << key;
    }
    // A sign is measured by itself; a key the table lacks has no text (the layout check reports it).
    EXPECT_EQ(content::LongestCaptionText("ui_no_such_caption"), "");
    EXPECT_FLOAT_EQ(content::shopmenu::CaptionWidth("?"),
                    content::shopmenu::kCaptionLetterWidth + 2 * content::shopmenu::kCaptionMargin);
}

TEST(LayoutCheck, AStaticLabelIsMeasuredByItsKeysText)
{
    const TextTable texts = {{"ui_run", "Run"}};
    // The key's own name would run into the value beside it; the word it prints does not.
    Node caption = Text("Caption", "<@ui_run>", -100, 0);
    caption.pivot = content::layout::Pivot::Left;
    caption.localized = true;
    const Node value = Text("Value", "", 0, 0);
    const Node row = Object("Row", 0, 0, {caption, value});
    EXPECT_EQ(Overlaps(row).size(), 1u);
    const Node printed = content::layout::PrintedAs(row, texts);
    EXPECT_EQ(printed.children[0].text, "Run");
    EXPECT_TRUE(Overlaps(printed).empty()) << Paths(Overlaps(printed));
    // A key without a text, or one a plain label holds, stays as built.
    caption.text = "<@ui_unknown>";
    EXPECT_EQ(content::layout::PrintedAs(caption, texts).text, "<@ui_unknown>");
    caption.text = "<@ui_run>";
    caption.localized = false;
    EXPECT_EQ(content::layout::PrintedAs(caption, texts).text, "<@ui_run>");
}

TEST(LayoutCheck, APopupThatMustHideTheScreenHasABackdropOverAllOfIt)
{
    constexpr float kWidth = 1136, kHeight = 640;
    struct Case
    {
        const char* what;
        Node popup;
        bool uncovered;
    };
    const Node box = Drawn("Backdrop", Draws::Sprite, "panel", 0, 0, 640, 320);
    const Case cases[] = {
        {"its box alone", Object("MsgBoxReqFriend", 0, 0, {box}, false), true},
        {"a shade over the screen",
         Object("MsgBoxReqFriend", 0, 0, {Drawn("Shade", Draws::Sprite, "white", 0, 0, 1200, 700), box}, false), false},
        {"a shade over the screen deeper down, the popup placed off the centre",
         Object("MsgBoxReqFriend", 300, 50,
                {Object("Inner", 0, 0, {Drawn("Shade", Draws::Sprite, "white", 0, 0, 1136, 640)}), box}, false),
         false},
        {"a shade that misses the screen's left edge",
         Object("MsgBoxReqFriend", 0, 0, {Drawn("Shade", Draws::Sprite, "white", 100, 0, 1136, 640), box}, false),
         true},
        {"a shade that stays hidden",
         Object("MsgBoxReqFriend", 0, 0,
                {Object("Off", 0, 0, {Drawn("Shade", Draws::Sprite, "white", 0, 0, 1136, 640)}, false), box}, false),
         true},
    };
    for (const Case& c : cases)
    {
        int found = 0;
        const std::vector<Fault> faults = UncoveredPopups(Object("Root", 0, 0, {Object("Boxes", 0, 0, {c.popup})}),
                                                          {"MsgBoxReqFriend"}, kWidth, kHeight, &found);
        EXPECT_EQ(found, 1) << c.what;
        ASSERT_EQ(faults.size(), c.uncovered ? 1u : 0u) << c.what << "\n" << Paths(faults);
        if (c.uncovered)
        {
            EXPECT_EQ(faults[0].path + ": " + faults[0].rule,
                      "Root/Boxes/MsgBoxReqFriend: a popup without a backdrop over the whole screen");
        }
    }
}

// The buttons' icons and the badges of the screens' atlas: each glyph draws ink, and each icon's
// look (its glyph on its disc, a bare glyph having none) and its sprite name are its own, so no
// button or reward shows a blank or another one's icon. An alias names an icon of the list under
// a name of its own. The club's buildings and rank laurels are such icons too, in rows of their own.
TEST(LayoutCheck, EveryButtonIconDrawsInkOfItsOwnUnderItsOwnName)
{
    const builders::IconFont font;
    std::set<std::string> names;
    std::set<std::pair<std::vector<uint8_t>, std::vector<float>>> drawn;
    std::vector<content::ButtonIcon> all = content::ButtonIcons();
    all.insert(all.end(), content::ClubBuildingIcons().begin(), content::ClubBuildingIcons().end());
    all.insert(all.end(), content::ClubRankLaurelIcons().begin(), content::ClubRankLaurelIcons().end());
    for (const content::ButtonIcon& icon : all)
    {
        SCOPED_TRACE(icon.sprite);
        EXPECT_TRUE(names.insert(icon.sprite).second);
        const builders::IconCell cell = font.Draw(icon.glyph, content::kButtonIconCell, 3);
        EXPECT_GE(std::count_if(cell.coverage.begin(), cell.coverage.end(), [](uint8_t v) { return v > 127; }),
                  content::kButtonIconCell * content::kButtonIconCell / 20);
        const std::vector<float> disc = {icon.disc.r, icon.disc.g, icon.disc.b, icon.disc.a};
        EXPECT_TRUE(drawn.insert({cell.coverage, disc}).second);
    }
    const std::set<std::string> icons = names;
    for (const content::IconAlias& alias : content::IconAliases())
    {
        SCOPED_TRACE(alias.sprite);
        EXPECT_TRUE(names.insert(alias.sprite).second);
        EXPECT_EQ(icons.count(alias.icon), 1u);
    }
    // Every reward kind a slot names has its badge in the list, and a kind with a picture of its
    // own (a card, an item, a skin) none.
    for (const char* kind : {"GOLD", "CASH", "CRY", "ST", "BP", "GP", "FP", "EXP", "TICKET", "CARDBOX", "ITEMBOX",
                             "EVENTBOX", "BUFF", "VSTONE", "PVPGLOBE"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(content::RewardKindIcon(kind), nullptr);
        EXPECT_EQ(icons.count(content::RewardKindIcon(kind)), 1u);
    }
    for (const char* kind : {"CARD", "ITEM", "SKIN", "NONE"})
        EXPECT_EQ(content::RewardKindIcon(kind), nullptr) << kind;
}

// The atlas's pictures stand apart or the atlas is not built: two pictures sharing a pixel (a row
// of icons grown onto the pictures under it) or one past the atlas's edge stop the build naming
// them; pictures touching along an edge, and an icon and its alias at one place, are apart.
TEST(LayoutCheck, AnAtlasWhosePicturesShareAPixelOrLeaveItIsNotBuilt)
{
    using Cells = std::vector<content::AtlasCell>;
    const content::AtlasCell icon{content::kRewardIconGold, 0, 0, 48, 48};
    const content::AtlasCell alias{"shop_gold01", 0, 0, 48, 48};
    const struct
    {
        const char* what;
        Cells cells;
        std::vector<std::string> named; // in the error, or none for cells apart
    } cases[] = {
        {"side by side", {icon, {"b", 48, 0, 48, 48}, {"c", 0, 48, 96, 8}}, {}},
        {"an icon and its alias", {icon, alias}, {}},
        {"overlapping by a pixel",
         {{"arrow_0", 340, 900, 42, 32}, {"btnicon_x", 336, 896, 5, 48}},
         {"\"arrow_0\"", "\"btnicon_x\""}},
        {"one inside another", {{"big", 0, 0, 64, 64}, {"small", 16, 16, 8, 8}}, {"\"big\"", "\"small\""}},
        {"one name twice", {{"twice", 0, 0, 8, 8}, {"twice", 4, 4, 8, 8}}, {"\"twice\""}},
        {"past the right edge", {{"wide", 500, 0, 16, 16}}, {"\"wide\"", "512x2048"}},
        {"above the top", {{"high", 0, -1, 16, 16}}, {"\"high\""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        try
        {
            content::CheckAtlasCellsApart(c.cells, 512, 2048);
        }
        catch (const std::logic_error& e)
        {
            error = e.what();
        }
        EXPECT_EQ(error.empty(), c.named.empty()) << error;
        for (const std::string& name : c.named)
            EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

// The game's build: make-play-data --game --check-layout's report.
struct Report
{
    int exitCode = -1;
    std::vector<std::string> lines;
};

Report CheckTheGamesBuild()
{
    const std::string out = testfolders::NewFolder("layout");
    const std::string command =
        std::string(KESTO_MAKE_PLAY_DATA) + " --game --check-layout " + out + "/bundle > " + out + "/report.txt 2>&1";
    const int status = std::system(command.c_str());
    Report report;
    report.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* file = std::fopen((out + "/report.txt").c_str(), "r"))
    {
        char line[4096];
        while (std::fgets(line, sizeof line, file) != nullptr)
        {
            std::string text = line;
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            report.lines.push_back(text);
        }
        std::fclose(file);
    }
    return report;
}

TEST(
    LayoutCheck,
    TheGamesBuildHasNoBareCloseConfirmOrArrowButtonNoOverlapInItsLaidOutPanelsNoRawKeyNoPlainCaptionAndNoUncoveredPopup)
{
    const Report report = CheckTheGamesBuild();
    // 3: faults found (the buttons not yet captioned); anything else is a failed build.
    EXPECT_TRUE(report.exitCode == 0 || report.exitCode == 3) << report.exitCode;
    ASSERT_FALSE(report.lines.empty());
    const std::string& summary = report.lines.back();
    ASSERT_EQ(summary.rfind("layout: ", 0), 0u) << summary;
    int faults = -1;
    int panels = -1;
    int popups = -1;
    ASSERT_EQ(
        std::sscanf(summary.c_str(), "layout: %d faults, %d laid-out panels, %d popups", &faults, &panels, &popups), 3)
        << summary;
    // The friend screen's ten rows, the mail row, the colosseum's ranking and season; the lobby's
    // navigation and top bars, its three menus and the card sub-menu; the league standings' four rows.
    EXPECT_EQ(panels, 23) << summary;
    // The friend request boxes of the five scenes that hold the message boxes, the club wizard's
    // and the club members' join-type boxes; the league standings and the reward boxes.
    EXPECT_EQ(popups, 14) << summary;
    std::string wrong;
    for (const std::string& line : report.lines)
    {
        const size_t end = line.find(": a button without a caption or an icon");
        if (end != std::string::npos)
        {
            const std::string path = line.substr(0, end);
            if (content::layout::StandardCaptionOf(path.substr(path.rfind('/') + 1)) != nullptr)
                wrong += line + "\n";
        }
        else if (line.find(": its text lies over the text of ") != std::string::npos ||
                 line.find(": a button over ") != std::string::npos ||
                 line.find(": its text runs out of its button ") != std::string::npos ||
                 line.find(": the text key ") != std::string::npos ||
                 line.find("\" is no text key") != std::string::npos ||
                 line.find("\" is printed as it stands") != std::string::npos ||
                 line.find(": a popup without a backdrop over the whole screen") != std::string::npos)
            wrong += line + "\n";
    }
    EXPECT_EQ(wrong, "");
}
} // namespace
