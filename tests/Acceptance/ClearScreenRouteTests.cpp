// The clear screen of a world's match in the running player, as scripts/play runs it on the virtual
// clock: the content server program makes the world by its switches (the account on level 8 with
// 110 of the 115 its level needs, holding cards of two of the three characters the story's third
// match drops, the second chapter's two matches open), and the player follows a route by its touch
// input from the lobby to that match, plays it by hand and ends it won. The world answers the
// report with the account's experience (level 9) and money ahead of the result, whose box brings
// three cards, one new. The clear screen's bar fills, the level-up banner plays and the rank-up popup
// stands over the screen until its OK is tapped; the next tap opens the boxes, the new card's
// reveal takes its closing tap, and home. The run's taps, the game server's answer, the frames and
// the database are read back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/PlayScriptRun.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/RouteFrames.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/AtlasBundles.h"     // AtlasCellColour
#include "tools/content/DailyRewardRows.h"  // the first login's attendance gold
#include "tools/content/MatchRewardRows.h"  // WonCardsOf
#include "tools/content/RankRows.h"         // what a level needs
#include "tools/servers/MatchRoadReplies.h" // kMatchRoadExp, kMatchRoadGold

namespace
{
using playscript::InOrder;
using playscript::Lines;
using playscript::ReadText;
using routeframes::Rgb;

// The match the route plays, the story's third: its drop box gives a card of each line's character.
constexpr int32_t kMatch = 1103;
// The account as the world is made: level 8, 5 short of level 9.
constexpr int kLevel = 8;
constexpr int kExpInside = 110;
// Two of the box's characters held already (handles above the fixture's cards): the second is new.
constexpr int32_t kHeldBefore[] = {10101, 10301};
constexpr int32_t kNewCard = 10201;
constexpr int64_t kGold = 20000; // the world's account's gold at its making

// From the lobby's main page: the battle page's story content, the second chapter (the newest, the
// first row), its second match, the go button and the partner; the match played by hand; then the
// result's close, the rank-up popup's OK, the tap that opens the boxes, the reveal (checked by a
// shot) and its closing tap, the opened boxes (checked by a shot), and home (the partner's friend request declined) to
// the story list.
constexpr const char* kRoute = R"(during leftMenus
MsgBox1YearPackage BtnClose
DailyEventPopup BtnClose once
QuietDailyEventPopup BtnClose once
MainNavigation HomeButton once
main leftArrow
end
during BtnStart
MsgBoxYN BtnNo
main FriendItem_0 once
main BtnGo once
main MatchListItem1 once
main ScrollItem0 once
main ContentButton_0 once
end
main BtnStart
during BattleResultPopup
StoryEventMenu(Clone) SkipBtnClick
CommandPanel CommandShoot
CommandPanel CommandAttack
CommandPanel CommandPass
CommandPanel CommandWait
CommandPanel CommandSkill
CardInfoPopup UseBtn
BattleLosePopup BtnClose
end
BattleResultPopup MoveBtn
RankUpRewardPopup BtnOk
BattleClearPopup AlphaBtn
shot clear-reveal ShowEffect
ShowEffect ShowEffect
shot clear-boxes BoxFlash
during main
StoryEventMenu(Clone) SkipBtnClick
MsgBoxReqFriend BtnNo
BattleTeamAffectionPopup(Clone) Btn0
BattleClearPopup BtnHome
BattleClearPopup AlphaBtn
end
MatchListItem0 quit
)";

int CountHolding(const std::vector<std::string>& lines, const std::string& part)
{
    int n = 0;
    for (const std::string& line : lines)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// One number the query gives on the world's database; -1 without a row.
long long Number(const std::string& db, const std::string& query)
{
    sqlite3* handle = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle, query.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(handle);
    return value;
}

class ClearScreenOfAWorldsMatch : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Out = testfolders::NewFolder("clear-route");
        // The world made by the content server program's switches, then the program stopped: the
        // run's own content server opens the account as it stands, and the device's first guest
        // signs in to it.
        std::vector<std::string> world = {
            "--account-db",   s_Out + "/account.db",         "--level",         std::to_string(kLevel),
            "--exp",          std::to_string(kExpInside),    "--story-record",  "1102:0",
            "--story-record", std::to_string(kMatch) + ":0", "--no-chat-server"};
        for (size_t i = 0; i < std::size(kHeldBefore); ++i)
            world.insert(world.end(), {"--held-card", std::to_string(100 + i) + ":" + std::to_string(kHeldBefore[i])});
        {
            ContentServerProcess maker(KESTO_BUILD_DIR "/tools/servers/kesto-content-server", s_Out + "/maker.log",
                                       world);
            s_Made = !maker.Url().empty();
        }
        if (!s_Made)
            return;
        std::ofstream(s_Out + "/clear.route") << kRoute;
        const std::string command = "cd " KESTO_SOURCE_DIR " && KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=" KESTO_BUILD_DIR
                                    " KESTO_PLAY_OUT=" +
                                    s_Out +
                                    " timeout -s KILL 240 bash scripts/play --fast --seed 1 "
                                    "--route " +
                                    s_Out + "/clear.route > " + s_Out + "/summary.txt 2>&1";
        const int status = std::system(command.c_str());
        s_Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        s_Player = Lines(ReadText(s_Out + "/player.log"));
        s_Server = Lines(ReadText(s_Out + "/content-server.log"));
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Made) << "the content server program never made the world: " << ReadText(s_Out + "/maker.log");
        ASSERT_EQ(s_Exit, 0) << ReadText(s_Out + "/summary.txt");
    }

    static inline std::string s_Out;
    static inline bool s_Made = false;
    static inline int s_Exit = -1;
    static inline std::vector<std::string> s_Player, s_Server;
};

TEST_F(ClearScreenOfAWorldsMatch, TheWorldTellsTheLevelAheadOfTheResultWithTheBoxsThreeCards)
{
    ASSERT_EQ(content::matchrewards::WonCardsOf(kMatch).size(), 3u) << "the match's box gives three cards";
    EXPECT_EQ(CountHolding(s_Server, "CS_MATCH_COMPLETE (24 bytes) match " + std::to_string(kMatch) + " goals 1-0"), 1)
        << "the match won, its report sent once";
    EXPECT_EQ(CountHolding(s_Server, "to CS_MATCH_COMPLETE: SC_UPDATE_USER_EXP, SC_UPDATE_MONEY, "
                                     "SC_UPDATE_GACHA_SAVED_POINT, SC_MATCH_COMPLETE, SC_CARD, SC_CARD, SC_CARD, "
                                     "SC_UPDATE_STSP, SC_UPDATE_FRIEND_COUNT, SC_UPDATE_COST"),
              1)
        << "the experience and the money first, the result, its three cards, the maxima the level raised";
    // The account as the answer left it: level 9, what it held past level 8's need inside it, the
    // match's gold, and one more card of each of the box's characters.
    const std::string db = s_Out + "/account.db";
    EXPECT_EQ(Number(db, "SELECT home_level FROM accounts WHERE id = 1"), kLevel + 1);
    EXPECT_EQ(Number(db, "SELECT exp FROM accounts WHERE id = 1"),
              kExpInside + servers::kMatchRoadExp - content::RankOf(kLevel).requiredExp);
    EXPECT_EQ(Number(db, "SELECT gold FROM accounts WHERE id = 1"),
              kGold + content::dailyrewards::kFirstLoginGold + servers::kMatchRoadGold);
    for (int32_t card : content::matchrewards::WonCardsOf(kMatch))
    {
        SCOPED_TRACE(card);
        const bool isNew = card == kNewCard;
        EXPECT_EQ(Number(db, "SELECT COUNT(*) FROM cards WHERE account = 1 AND character_id = " + std::to_string(card)),
                  isNew ? 1 : 2);
    }
}

// The level-up's order on the screen, by the route's taps: the rank-up popup opens once the banner
// has played (it takes no tap before), and the boxes wait for its close.
TEST_F(ClearScreenOfAWorldsMatch, TheRankUpPopupStandsUntilItsOkThenTheBoxesOpenAndTheNewCardIsRevealed)
{
    EXPECT_TRUE(InOrder(s_Player, {"Road route: MoveBtn on BattleResultPopup tapped", "ShowRankupRewardPopup",
                                   "Road route: BtnOk on RankUpRewardPopup tapped",
                                   "Road route: AlphaBtn on BattleClearPopup tapped",
                                   "Road route: ShowEffect on ShowEffect tapped", "Road route: main reached"}));
    EXPECT_EQ(CountHolding(s_Player, "ShowRankupRewardPopup"), 1) << "one level-up, one popup";
    EXPECT_EQ(CountHolding(s_Player, "Road route: ShowEffect on ShowEffect tapped"), 1) << "one new card";
}

// The new card's reveal and the opened boxes as the screen check sees them: the reveal's card
// picture, frame, cost, name, stars and caption painted (no picture drawn where no one sees it), each box's card
// picture drawn in front of the screen (the battle atlas's thumbnail), nothing unreadable.
TEST_F(ClearScreenOfAWorldsMatch, TheNewCardsRevealAndTheOpenedBoxesShowTheirPictures)
{
    for (const char* shot : {"clear-reveal of ShowEffect", "clear-boxes of BoxFlash"})
    {
        SCOPED_TRACE(shot);
        EXPECT_EQ(
            CountHolding(s_Player, std::string("Road route: shot ") + shot + " taken, no screen folder, 0 finding(s)"),
            1);
    }
    EXPECT_EQ(CountHolding(s_Player, "Road route: finding on"), 0);
}

// The frames: the rank-up popup's plate over the clear screen (its shade dims the rest) while it
// stands, gone once its OK is tapped; the new card's reveal over the screen at its closing tap, with
// the card's picture and its rarity caption's words; the
// boxes, opened, once it has gone (at the next tap), show their cards' pictures and mark the middle
// one, the new card, alone.
TEST_F(ClearScreenOfAWorldsMatch, TheFramesShowThePopupTheRevealAndTheBoxesCardsWithTheNewMarkOnTheMiddleAlone)
{
    const routeframes::RouteTap ok = routeframes::TapOf(s_Player, "BtnOk", "RankUpRewardPopup");
    const routeframes::RouteTap reveal = routeframes::TapOf(s_Player, "ShowEffect", "ShowEffect");
    const routeframes::RouteTap boxes = routeframes::TapOf(s_Player, "AlphaBtn", "BattleClearPopup", 1);
    ASSERT_GE(ok.tick, 0);
    ASSERT_GE(reveal.tick, 0);
    ASSERT_GT(boxes.tick, reveal.tick);
    // A point of the plate clear of its texts, below its rows, left of its OK; and one of the screen
    // beside the plate.
    constexpr int kPlateX = 150, kPlateY = 240, kBesideX = 40, kBesideY = 240;
    const Rgb plate{51, 68, 119};
    const Rgb screen{18, 26, 51};
    const PNGPixels open = routeframes::FrameAt(s_Out, ok.tick);
    ASSERT_GT(open.width, 0);
    EXPECT_GT(routeframes::ShareOf(open, kPlateX, kPlateY, 4, plate, 10), 0.9) << "the popup's plate";
    EXPECT_LT(routeframes::ShareOf(open, kBesideX, kBesideY, 4, screen, 4), 0.1) << "the screen dimmed";
    const PNGPixels revealed = routeframes::FrameAt(s_Out, reveal.tick);
    ASSERT_GT(revealed.width, 0);
    EXPECT_LT(routeframes::ShareOf(revealed, kBesideX, kBesideY, 4, screen, 4), 0.1) << "the reveal over the screen";
    // The new card on it: its picture's face in the card's own colour (the portrait's middle), and
    // the super-rare caption over it, its gold plate (as bright or as dimmed as its blinking has it)
    // with the words in dark letters.
    const std::array<uint8_t, 3> own = content::AtlasCellColour(std::to_string(kNewCard));
    EXPECT_GT(routeframes::ShareOf(revealed, 284, 160, 3, {own[0], own[1], own[2]}, 12), 0.9) << "the card's picture";
    constexpr int kCaptionX = 284, kCaptionY = 35, kCaptionHalf = 20;
    const double gold = routeframes::ShareOf(revealed, kCaptionX, kCaptionY, kCaptionHalf, {255, 199, 38}, 20) +
                        routeframes::ShareOf(revealed, kCaptionX, kCaptionY, kCaptionHalf, {178, 139, 27}, 20);
    EXPECT_GT(gold, 0.4) << "the caption's plate";
    EXPECT_GT(routeframes::ShareOf(revealed, kCaptionX, kCaptionY, kCaptionHalf, {20, 15, 36}, 20), 0.08)
        << "the caption's words";
    const PNGPixels after = routeframes::FrameAt(s_Out, boxes.tick);
    ASSERT_GT(after.width, 0);
    EXPECT_GT(routeframes::ShareOf(after, kPlateX, kPlateY, 4, screen, 10), 0.9) << "the popup gone";
    EXPECT_GT(routeframes::ShareOf(after, kBesideX, kBesideY, 4, screen, 10), 0.9);
    // The boxes' new marks, 60 points apart around the middle: the red "NEW" badge over the picture's
    // top left corner (a point of its pill under its caption).
    const Rgb badge{230, 38, 51};
    for (int box = 0; box < 3; ++box)
    {
        SCOPED_TRACE(box);
        EXPECT_LT(routeframes::ShareOf(after, 224 + 60 * box, 220, 4, screen, 10), 0.1) << "the card's picture";
        const double share = routeframes::ShareOf(after, 211 + 60 * box, 205, 1, badge, 30);
        if (box == 1)
            EXPECT_GT(share, 0.9) << "the new card's mark";
        else
            EXPECT_LT(share, 0.1) << "a card held before";
    }
}
} // namespace
