// The game world in the running player, as scripts/play runs it on the virtual clock: a new world's
// account, past the tutorial (a run without --fresh into an empty folder) and at the level its
// matches gave it, follows the lobby's part of scripts/world.route by its touch input (the mailbox,
// the shop, the friends, a club founded, the transfer market, the sponsor and the skin store, each
// opened from the lobby's controls), and the world's database
// (out/account.db) is read back with SQLite: each answered change is held there, also through a
// kill of the whole run right after a purchase's answer; a second device against the same world is
// a second player of it. The tutorial the route's first part walks is the main road's
// acceptance's; here it would only take minutes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PlayScriptRun.h"
#include "tests/Support/RouteFrames.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/ClubFounding.h"          // kClubFoundingLevel, kClubFoundingGold
#include "tools/servers/AccountGoods.h"          // kFirstGp
#include "tools/servers/LoopbackGameServer.h"    // kCrystalPackCrystals
#include "tools/servers/SkinWorld.h"             // kSkinCharacter, kSpecialSkin and its prices
#include "tools/servers/TransferMarketReplies.h" // kMarketOfferAPrice

namespace fs = std::filesystem;

namespace
{
using playscript::Lines;
using playscript::ReadText;
using playscript::Starting;

std::string Holding(const std::vector<std::string>& lines, const std::string& part)
{
    std::string text;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            text += line + "\n";
    return text;
}

struct PlayRun
{
    int exitCode = -1;
    std::string summary;
    std::vector<std::string> player;
    std::vector<std::string> server;
};

constexpr const char* kRoute = KESTO_SOURCE_DIR "/scripts/world.route";
// The first step of the route's lobby part: from the lobby's main page, where an account past the
// tutorial arrives (its package box and the day's calendar over it).
constexpr const char* kLobbyStart = "during leftMenus";

// The lobby's part of scripts/world.route, from its kLobbyStart step on, written into `out`: its
// path, or "" when the route has no such step.
std::string LobbyRoute(const std::string& out)
{
    const std::vector<std::string> lines = Lines(ReadText(kRoute));
    const auto start = std::find(lines.begin(), lines.end(), kLobbyStart);
    if (start == lines.end())
        return "";
    const std::string path = out + "/lobby.route";
    std::ofstream file(path, std::ios::binary);
    for (auto line = start; line != lines.end(); ++line)
        file << *line << "\n";
    return file ? path : "";
}

// A route that ends the run as soon as the lobby stands, written into `out`: a run that only signs
// a device's player in (its account made, its nickname set) follows it instead of --route none,
// whose road run writes and so draws every frame up to two seconds after the lobby (some 700
// software-drawn frames), while a route's run draws every 15th.
std::string LobbyQuitRoute(const std::string& out)
{
    const std::string path = out + "/lobby-quit.route";
    std::ofstream file(path, std::ios::binary);
    file << "MainNavigation quit\n";
    return file ? path : "";
}

// scripts/play with `options` on this build, its output in `out`.
PlayRun Play(const std::string& options, const std::string& out)
{
    const std::string command =
        "cd " KESTO_SOURCE_DIR " && KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=" KESTO_BUILD_DIR " KESTO_PLAY_OUT=" + out +
        " timeout -s KILL 240 bash scripts/play " + options + " > " + out + "/summary.txt 2>&1";
    const int status = std::system(command.c_str());
    PlayRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.summary = ReadText(out + "/summary.txt");
    run.player = Lines(ReadText(out + "/player.log"));
    run.server = Lines(ReadText(out + "/content-server.log"));
    return run;
}

// scripts/play with `options` into `out`; once the player's log holds a line starting with
// `line`, the content server and the player are both killed (SIGKILL), as a machine that stops.
// `killed` tells whether that came.
PlayRun PlayKilledAt(const std::string& options, const std::string& out, const std::string& line, bool& killed)
{
    constexpr int kLooks = 2400; // four minutes, a tenth of a second apart
    return playscript::PlayKilledWhen(
        [&] { return Play(options, out); },
        [&] { return !Starting(Lines(ReadText(out + "/player.log")), line).empty(); },
        [&] {
            return std::vector<pid_t>{playscript::ContentServerOf(out), playscript::PlayerOf(out)};
        },
        kLooks, killed);
}

// The world's database of a run, read with SQLite as it lies on the disk.
class World
{
public:
    explicit World(const std::string& path, int flags = SQLITE_OPEN_READONLY)
    {
        if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK)
            m_Error = sqlite3_errmsg(m_Db);
    }
    ~World() { sqlite3_close(m_Db); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The first column of the first row of `sql` with `?1` bound to `value`; -1 when the
    // statement cannot be run or gives no row.
    int64_t Number(const std::string& sql, int64_t value = 0)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            m_Error = sql + ": " + sqlite3_errmsg(m_Db);
            return -1;
        }
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_int64(statement, 1, value);
        const int64_t number = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return number;
    }
    // The text of the first column of the first row of `sql` with `?1` bound to `value`; "" when
    // there is none.
    std::string Text(const std::string& sql, int64_t value)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            m_Error = sql + ": " + sqlite3_errmsg(m_Db);
            return "";
        }
        sqlite3_bind_int64(statement, 1, value);
        std::string text;
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return text;
    }
    // Runs `sql` with `?1` bound to `value`; false (and the error kept) when it fails.
    bool Run(const std::string& sql, int64_t value)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            m_Error = sql + ": " + sqlite3_errmsg(m_Db);
            return false;
        }
        sqlite3_bind_int64(statement, 1, value);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done)
            m_Error = sql + ": " + sqlite3_errmsg(m_Db);
        sqlite3_finalize(statement);
        return done;
    }
    // The account the device signed in (the only one with a platform user).
    int64_t Player() { return Number("SELECT id FROM accounts WHERE platform_user IS NOT NULL ORDER BY id LIMIT 1"); }
    const std::string& Error() const { return m_Error; }

private:
    sqlite3* m_Db = nullptr;
    std::string m_Error;
};

// The run ended at its route's end with exit code 0, every request it sent answered, no box of a
// lost connection on the way.
void ExpectTheRunReachedItsEndWithEveryRequestAnswered(const PlayRun& run)
{
    // A run that ended early names why in the content server's last lines (a server that did not
    // start leaves the player's log of the run before).
    std::string serverEnd;
    for (size_t i = run.server.size() > 20 ? run.server.size() - 20 : 0; i < run.server.size(); ++i)
        serverEnd += run.server[i] + "\n";
    EXPECT_EQ(run.exitCode, 0) << Starting(run.player, "Road ") << run.summary << "content server's log ends:\n"
                               << serverEnd;
    EXPECT_NE(run.summary.find("summary: reached"), std::string::npos) << run.summary;
    EXPECT_EQ(Holding(run.server, "not answered"), "");
    // The watchdog's end of a connection sends the player back to the title with the network
    // error box: no second login comes.
    const std::string logins = Starting(run.server, "game server: CS_LOGIN ");
    EXPECT_EQ(std::count(logins.begin(), logins.end(), '\n'), 1) << logins;
    // Nor any other notice from the lobby's first arrival on (before it, a fresh start's download
    // prompt is one).
    const auto lobby = std::find_if(run.player.begin(), run.player.end(), [](const std::string& line) {
        return line.rfind("Road main menu: reached", 0) == 0;
    });
    EXPECT_NE(lobby, run.player.end());
    EXPECT_EQ(Starting(std::vector<std::string>(lobby, run.player.end()), "Notice "), "");
}

// The friend requests of the world's players waiting for a new account at its first look
// (tools/servers/FriendWorld.cpp).
constexpr int64_t kFirstWaitingRequests = 2;
// A new account's crystals, and the shop's first gold offer's price in them and its gold (the
// design tables').
constexpr int64_t kFirstCrystals = 1000;
constexpr int64_t kGoldOfferCrystals = 10;
constexpr int64_t kGoldOfferGold = 1000;
// What the world's mails bring a new account (tools/servers/MailWorld.h): gold, crystals and the
// dimension stones of a skin.
constexpr int64_t kWelcomeGold = 5000;
constexpr int64_t kWelcomeCrystals = 10;
constexpr int64_t kWelcomeDimensionStones = 30;
// A new account's Vorn stones (tools/servers/StoneAnswers.h's FirstStones).
constexpr int64_t kFirstStones = 3;
// The 30-day pass's price record (tools/servers/LoopbackGameServer.cpp): its crystals at once and each
// day's.
constexpr int64_t kPassCrystals = 300;
constexpr int64_t kPassDailyCrystals = 100;
// The daily sponsor's check-in mission's gold (tools/content/SponsorMissionRows.h).
constexpr int64_t kCheckInMissionGold = 500;
// The home level of an account that has played the tutorial and the story's first match, as the
// fresh road leaves it: founding a club asks less.
constexpr int64_t kPlayedLevel = 6;
static_assert(kPlayedLevel >= content::kClubFoundingLevel);
// The mail boxes' and the skin list's button face, and a check box's check, as the content's trees
// draw them (tools/content/ScreenBoxMaker.h, SkinListTree.h).
constexpr routeframes::Rgb kBoxButton{77, 217, 115};
constexpr routeframes::Rgb kCheck{255, 255, 255};
// The club the route founds (its typed name and introduction).
constexpr const char* kClubName = "Kestonians";
constexpr const char* kClubIntro = "We play every evening.";
// A new account's GP once the market's first card is bought (the only GP the road spends).
constexpr int64_t kGpAfterTheMarket = servers::kFirstGp - servers::kMarketOfferAPrice;

// A new world in `out` whose account is one who played the tutorial and the story's first match in
// an earlier session (the fresh road's account at the lobby, whose level founding a club asks): the
// world is made by a first run, and the account's level set as those matches left it between the
// runs, while no server holds the database. `gold` is what the account then holds.
void MakeAPlayedAccount(const std::string& out, int64_t& gold)
{
    const PlayRun made = Play("--fast --seed 7 --route none", out);
    ASSERT_EQ(made.exitCode, 0) << made.summary;
    World world(out + "/account.db", SQLITE_OPEN_READWRITE);
    const int64_t me = world.Player();
    ASSERT_GT(me, 0) << world.Error();
    ASSERT_TRUE(world.Run("UPDATE accounts SET home_level = " + std::to_string(kPlayedLevel) + " WHERE id = ?1", me))
        << world.Error();
    gold = world.Number("SELECT gold FROM accounts WHERE id = ?1", me);
    ASSERT_GE(gold, 0) << world.Error();
}

TEST(GameWorldRoute, ANewAccountUsesTheWorldByTheLobbysControlsAndTheDatabaseHoldsEachChange)
{
    const std::string out = testfolders::NewFolder("world");
    const std::string route = LobbyRoute(out);
    ASSERT_NE(route, "") << kRoute << " has no step " << kLobbyStart;
    int64_t firstGold = -1;
    ASSERT_NO_FATAL_FAILURE(MakeAPlayedAccount(out, firstGold));
    const PlayRun run = Play("--fast --seed 7 --route " + route, out);
    ExpectTheRunReachedItsEndWithEveryRequestAnswered(run);
    for (const char* request : {"CS_MAIL_ITEM_RECEIVE", "CS_MAIL_ITEM_RECEIVE_ALL", "CS_BUY_GOLD", "CS_WALL_JUNG_EK",
                                "CS_FRIEND_RESPONSE", "CS_CLUB_CREATE", "CS_CLUB_MEM_CHECKIN", "CS_TRANSFER_BUY",
                                "CS_SPONSOR_MISSION_REWARD", "CS_BUY_SKIN", "CS_EQUIP_SKIN"})
        EXPECT_NE(Holding(run.server, std::string("game server: ") + request + " "), "") << request;
    EXPECT_NE(Holding(run.player, std::string("Road route: typed \"") + kClubName + "\""), "")
        << Starting(run.player, "Road ");

    // The skin worn shows: the check box the route tapped in the bought card's skin list is drawn
    // with its check after the tap (the frame before the list's close), without it before.
    const routeframes::RouteTap wear = routeframes::TapOf(run.player, "SelectCheckbox", "Content0");
    const routeframes::RouteTap close = routeframes::TapOf(run.player, "CloseBtn", "MsgBoxSkinList(Clone)");
    ASSERT_GT(wear.tick, 0) << Starting(run.player, "Road ");
    ASSERT_GT(close.tick, wear.tick) << Starting(run.player, "Road ");
    EXPECT_GT(routeframes::ShareOf(routeframes::FrameAt(out, wear.tick), wear.x, wear.y, 6, kBoxButton), 0.5)
        << "the check box before the tap";
    EXPECT_GT(routeframes::ShareOf(routeframes::FrameAt(out, close.tick), wear.x, wear.y, 6, kCheck), 0.5)
        << "the check of the skin worn";

    World world(out + "/account.db");
    const int64_t me = world.Player();
    ASSERT_GT(me, 0) << world.Error();
    struct Row
    {
        const char* what;
        const char* sql;
        int64_t expected;
    };
    const std::string founded = std::string("SELECT count(*) FROM clubs WHERE master = ?1 AND name = '") + kClubName +
                                "' AND introduce = '" + kClubIntro + "' AND join_type = 0";
    const std::string skinOwned =
        "SELECT count(*) FROM owned_skins WHERE account_id = ?1 AND skin_id = " + std::to_string(servers::kSpecialSkin);
    const std::string skinWorn = "SELECT special_skin FROM worn_skins WHERE account_id = ?1 AND card_base_id = " +
                                 std::to_string(servers::kSkinCharacter);
    const Row rows[] = {
        // The five mails with an item: one taken by its button, the rest at once.
        {"the mails' items taken", "SELECT count(*) FROM mails WHERE account = ?1 AND seal = 2 AND reward_type != 0",
         5},
        // The stone box among them opened: its stone held beside the first three.
        {"the stone box's stone held", "SELECT count(*) FROM stones WHERE account = ?1", kFirstStones + 1},
        {"a request answered: one waits", "SELECT count(*) FROM friend_links WHERE answerer = ?1 AND agreed = 0",
         kFirstWaitingRequests - 1},
        {"the market's card bought once",
         "SELECT count(*) FROM bought_goods WHERE account_id = ?1 AND source = 'market'", 1},
        {"its slot sold", "SELECT count(*) FROM market_sold WHERE account_id = ?1", 1},
        {"the club founded, its master", founded.c_str(), 1},
        {"the founder its member",
         "SELECT count(*) FROM club_members m JOIN clubs c ON c.sid = m.club JOIN accounts a ON a.club_sid = c.sid "
         "WHERE m.account = ?1 AND a.id = ?1 AND c.master = ?1",
         1},
        {"checked in", "SELECT count(*) FROM club_members WHERE account = ?1 AND checkin_day >= 0", 1},
        // The daily sponsor's first mission, the day's check-in, complete by it and its reward taken
        // by the claim's tap (status 2); the second, five wins, still open.
        {"the check-in's sponsor mission claimed",
         "SELECT status || value FROM sponsor_missions WHERE account_id = ?1 AND sponsor_id = 21 AND mission_index = 0",
         21},
        {"the wins' sponsor mission open",
         "SELECT status FROM sponsor_missions WHERE account_id = ?1 AND sponsor_id = 21 AND mission_index = 1", 0},
        {"the skin owned", skinOwned.c_str(), 1},
        {"the skin worn (its place + 1)", skinWorn.c_str(), 1},
        {"the crystal pack bought once in the device store",
         "SELECT count(*) FROM store_transactions WHERE account_id = ?1 AND product = 'ios.p1'", 1},
        {"the 30-day pass bought once in the device store",
         "SELECT count(*) FROM store_transactions WHERE account_id = ?1 AND product = 'ios.p12'", 1},
        {"its first day's payment collected", "SELECT claimed_day FROM thirty_days_passes WHERE account = ?1", 1},
        {"the crystals: the mail's, the store's pack and the pass's with its day in, the shop's gold and the skin paid",
         "SELECT crystals FROM accounts WHERE id = ?1",
         kFirstCrystals + kWelcomeCrystals + servers::LoopbackGameServer::kCrystalPackCrystals + kPassCrystals +
             kPassDailyCrystals - kGoldOfferCrystals - servers::kSpecialSkinCrystals},
        {"the dimension stones: the mail's in, the skin paid", "SELECT dimension_stones FROM accounts WHERE id = ?1",
         kWelcomeDimensionStones - servers::kSpecialSkinDimensionStones},
        {"the gold: the mail's, the shop's and the mission's in, the club's founding paid once",
         "SELECT gold FROM accounts WHERE id = ?1",
         firstGold + kWelcomeGold + kGoldOfferGold + kCheckInMissionGold - content::kClubFoundingGold},
    };
    for (const Row& row : rows)
        EXPECT_EQ(world.Number(row.sql, me), row.expected) << row.what << " " << world.Error();
    EXPECT_EQ(world.Number("SELECT gp FROM account_goods WHERE account_id = ?1", me), kGpAfterTheMarket)
        << world.Error();
}

// The same road, the whole run killed (the content server and the player at once) as soon as the
// player has the market purchase's answer (the card's detail it opens closed, the market left); the next start on the
// same device and world holds the card once and has taken its price once.
TEST(GameWorldRoute, ARunKilledAfterAPurchasesAnswerKeepsItOnceAtTheNextStart)
{
    const std::string out = testfolders::NewFolder("killed");
    bool killed = false;
    const std::string route = LobbyRoute(out);
    ASSERT_NE(route, "") << kRoute << " has no step " << kLobbyStart;
    int64_t firstGold = -1;
    ASSERT_NO_FATAL_FAILURE(MakeAPlayedAccount(out, firstGold));
    const PlayRun first = PlayKilledAt("--fast --seed 7 --route " + route, out,
                                       "Road route: BtnBack on TransferMarketPanel tapped", killed);
    ASSERT_TRUE(killed) << Starting(first.player, "Road ") << first.summary;
    EXPECT_NE(first.exitCode, 0) << first.summary;
    {
        World world(out + "/account.db");
        const int64_t me = world.Player();
        ASSERT_GT(me, 0) << world.Error();
        EXPECT_EQ(world.Number("SELECT count(*) FROM bought_goods WHERE account_id = ?1 AND source = 'market'", me), 1)
            << "the answered purchase is kept through the kill " << world.Error();
        EXPECT_EQ(world.Number("SELECT gp FROM account_goods WHERE account_id = ?1", me), kGpAfterTheMarket)
            << world.Error();
    }
    const PlayRun next = Play("--fast --seed 7 --route " + LobbyQuitRoute(out), out);
    EXPECT_EQ(next.exitCode, 0) << next.summary;
    EXPECT_EQ(Holding(next.server, "not answered"), "");
    World world(out + "/account.db");
    const int64_t me = world.Player();
    EXPECT_EQ(world.Number("SELECT count(*) FROM bought_goods WHERE account_id = ?1 AND source = 'market'", me), 1)
        << world.Error();
    EXPECT_EQ(world.Number("SELECT count(*) FROM market_sold WHERE account_id = ?1", me), 1) << world.Error();
    EXPECT_EQ(world.Number("SELECT gp FROM account_goods WHERE account_id = ?1", me), kGpAfterTheMarket)
        << world.Error();
}
// Two devices against one world: the first device's run, then a second device's (scripts/play
// --device, a home of its own) on the same database. Each signs in with a guest of its own, and the
// world holds two players: the first device's, past the tutorial, and the second's, a new player.
TEST(GameWorldRoute, TwoDevicesAgainstOneWorldAreTwoPlayersOfIt)
{
    const std::string out = testfolders::NewFolder("devices");
    const std::string signIn = LobbyQuitRoute(out);
    ASSERT_NE(signIn, "");
    const PlayRun first = Play("--fast --seed 7 --route " + signIn, out);
    ASSERT_EQ(first.exitCode, 0) << first.summary;
    const PlayRun second = Play("--fast --seed 7 --device second --route " + signIn, out);
    ASSERT_EQ(second.exitCode, 0) << second.summary;
    for (const PlayRun* run : {&first, &second})
        EXPECT_EQ(Holding(run->server, "not answered"), "");
    EXPECT_NE(Starting(first.server, "game server: CS_LOGIN "), Starting(second.server, "game server: CS_LOGIN "))
        << "the devices' guests sign in as one";
    World world(out + "/account.db");
    EXPECT_EQ(world.Number("SELECT count(*) FROM accounts WHERE platform_user IS NOT NULL"), 2) << world.Error();
    EXPECT_EQ(world.Number("SELECT count(DISTINCT platform_user) FROM accounts WHERE platform_user IS NOT NULL"), 2)
        << world.Error();
    EXPECT_EQ(world.Number("SELECT count(*) FROM accounts WHERE platform_user IS NOT NULL AND tutorial = 0"), 1)
        << "the second device's player is a new one " << world.Error();
    EXPECT_TRUE(fs::is_directory(out + "/devices/second")) << "the second device's home is its own";
}

// An account past the tutorial plays a story match on a Wednesday (the reveal of a card its drop
// box brings new closed by a tap) and comes back to the lobby, which asks for the offer after a
// match: the world offers the day's package (package 20, its one product
// 13 with a stone box), whose box opens over the lobby (behind the story league's standings and the
// finished league's reward box their OK opens, closed first); its card's buy button, the guest's question answered by
// its first button, the purchase made in the device store; the box closed by its button and its question's yes. The
// world holds the offer bought, the purchase once, its crystals and the stone box's stone.
constexpr const char* kDailyRoute = "during leftMenus\n"
                                    "MsgBox1YearPackage BtnClose once\n"
                                    "MainNavigation HomeButton once\n"
                                    "DailyEventPopup BtnClose once\n"
                                    "QuietDailyEventPopup BtnClose once\n"
                                    "main leftArrow\n"
                                    "end\n"
                                    "during BtnStart\n"
                                    "MsgBoxYN BtnNo\n"
                                    "main FriendItem_0 once\n"
                                    "main BtnGo once\n"
                                    "main MatchListItem0 once\n"
                                    "main ScrollItem0 once\n"
                                    "main ContentButton_0 once\n"
                                    "end\n"
                                    "main BtnStart\n"
                                    "during BattleResultPopup\n"
                                    "StoryEventMenu(Clone) SkipBtnClick\n"
                                    "CommandPanel CommandShoot\n"
                                    "CommandPanel CommandAttack\n"
                                    "CommandPanel CommandPass\n"
                                    "CommandPanel CommandWait\n"
                                    "CommandPanel CommandSkill\n"
                                    "CardInfoPopup UseBtn\n"
                                    "BattleLosePopup BtnClose\n"
                                    "end\n"
                                    "BattleResultPopup MoveBtn\n"
                                    "during MsgBoxDailyPackage\n"
                                    "StoryEventMenu(Clone) SkipBtnClick\n"
                                    "MsgBoxReqFriend BtnNo\n"
                                    "BattleLosePopup BtnClose\n"
                                    "ShowEffect ShowEffect\n"
                                    "BattleClearPopup BtnHome\n"
                                    "BattleClearPopup AlphaBtn\n"
                                    "MsgBoxYN BtnNo\n"
                                    "end\n"
                                    "MatchRankingPopup BtnOk\n"
                                    "MsgBoxReward BtnConfirm\n"
                                    "Singular BtnBuy\n"
                                    "MsgBox2Btn_dovra Btn1st\n"
                                    "MsgBoxDailyPackage BtnClose\n"
                                    "MsgBoxYN BtnYes\n"
                                    "during leftMenus\n"
                                    "MatchRankingPopup BtnOk once\n"
                                    "MainNavigation HomeButton once\n"
                                    "main leftArrow\n"
                                    "end\n"
                                    "leftMenus quit\n";
// Product 13's crystals and bonus (tools/servers/LoopbackGameServer.cpp's price records).
constexpr int64_t kDailyProductCrystals = 550;
TEST(GameWorldRoute, AnAccountBackFromAMatchIsOfferedTheDaysPackageAndBuysItByTaps)
{
    // The world's day: the suite's Wednesday, whose package is 20.
    ASSERT_EQ(setenv("KESTO_DEVICE_CLOCK", "2027-03-10 10:00:00", 1), 0);
    const std::string out = testfolders::NewFolder("daily");
    int64_t firstGold = -1;
    ASSERT_NO_FATAL_FAILURE(MakeAPlayedAccount(out, firstGold));
    int64_t crystals = -1;
    {
        World made(out + "/account.db");
        crystals = made.Number("SELECT crystals FROM accounts WHERE id = ?1", made.Player());
    }
    ASSERT_GE(crystals, 0);
    const std::string route = out + "/daily.route";
    {
        std::ofstream file(route, std::ios::binary);
        file << kDailyRoute;
        ASSERT_TRUE(file.good());
    }
    const PlayRun run = Play("--fast --seed 7 --route " + route, out);
    EXPECT_EQ(run.exitCode, 0) << Starting(run.player, "Road ") << run.summary;
    EXPECT_EQ(Holding(run.server, "not answered"), "");
    EXPECT_NE(Holding(run.server, "game server: CS_MATCH_PACKAGE "), "");
    EXPECT_NE(Holding(run.player, "Road route: BtnBuy on Singular tapped"), "") << Starting(run.player, "Road ");
    EXPECT_NE(Holding(run.server, "store: POST"), "") << "no purchase reached the world's store";

    World world(out + "/account.db");
    const int64_t me = world.Player();
    ASSERT_GT(me, 0) << world.Error();
    EXPECT_EQ(world.Text("SELECT package || ':' || bought FROM daily_package_offers WHERE account_id = ?1", me), "20:1")
        << world.Error();
    EXPECT_EQ(world.Number("SELECT count(*) FROM store_transactions WHERE account_id = ?1 AND product = 'ios.p13'", me),
              1)
        << world.Error();
    EXPECT_EQ(world.Number("SELECT crystals FROM accounts WHERE id = ?1", me), crystals + kDailyProductCrystals);
    EXPECT_EQ(world.Number("SELECT count(*) FROM stones WHERE account = ?1", me), kFirstStones + 1) << world.Error();
}

// A new player's nickname box, by the player's input: the nickname field tapped and "Kesto" typed on
// the keyboard, then the recommender field and the nickname of one of the world's players, and the
// box's confirm button; the run ends once the tutorial's first screen stands (its calendar or a
// question on the way closed). The world counts the invitation: the new account is one the world's
// player recommended, which the invitation page's count (CS_RecommendCount) reads.
constexpr const char* kRecommender = "Rival";
TEST(GameWorldRoute, ANewPlayerTypesARecommenderAtItsNicknameAndTheWorldCountsTheInvitation)
{
    const std::string out = testfolders::NewFolder("recommender");
    const std::string route = out + "/nickname.route";
    {
        std::ofstream file(route, std::ios::binary);
        file << "NickNameBox NicknameInput\ntype Kesto\nRecommend Input\ntype " << kRecommender
             << "\nNickNameBox BtnYes\nduring STEP_CHARACTER_SEL(Clone)\nMsgBox2Btn Btn1st\nDailyEventPopup BtnClose\n"
                "QuietDailyEventPopup BtnClose\nend\nSTEP_CHARACTER_SEL(Clone) quit\n";
        ASSERT_TRUE(file.good());
    }
    // A new player: the world knows no nickname for it.
    const PlayRun run = Play("--fast --fresh --seed 7 --route " + route, out);
    EXPECT_EQ(run.exitCode, 0) << Starting(run.player, "Road ") << run.summary;
    EXPECT_EQ(Holding(run.server, "not answered"), "");
    for (const char* typed : {"Kesto", kRecommender})
        EXPECT_NE(Holding(run.player, std::string("Road route: typed \"") + typed + "\""), "")
            << Starting(run.player, "Road ");
    EXPECT_NE(Holding(run.server, "game server: CS_SET_NICKNAME "), "");

    World world(out + "/account.db");
    const int64_t me = world.Player();
    ASSERT_GT(me, 0) << world.Error();
    EXPECT_EQ(world.Text("SELECT nickname FROM accounts WHERE id = ?1", me), "Kesto");
    const std::string recommended = std::string("SELECT count(*) FROM recommendations r JOIN accounts a ON a.id = "
                                                "r.recommender WHERE r.account = ?1 AND a.nickname = '") +
                                    kRecommender + "'";
    EXPECT_EQ(world.Number(recommended, me), 1) << world.Error();
    // The recommender's invitation count: the players who named it.
    EXPECT_EQ(world.Number(std::string("SELECT count(*) FROM recommendations WHERE recommender = (SELECT id FROM "
                                       "accounts WHERE nickname = '") +
                           kRecommender + "' AND platform_user IS NULL ORDER BY id LIMIT 1)"),
              1)
        << world.Error();
}

// The meeting's routes, and the second device's name, which its new player takes as its nickname
// (scripts/play --device) and the first player's search types.
constexpr const char* kAskRoute = KESTO_SOURCE_DIR "/scripts/meet-ask.route";
constexpr const char* kAnswerRoute = KESTO_SOURCE_DIR "/scripts/meet-answer.route";
constexpr const char* kReadRoute = KESTO_SOURCE_DIR "/scripts/meet-read.route";
constexpr const char* kSecondDevice = "Rookie";
// The tutorial step of a player who has finished the tutorial (the world's kTutorialFinished,
// tools/servers/MatchRoadReplies.h, whose header needs the game's generated messages).
constexpr int kTutorialFinished = 10000;
// The mail the second player writes (scripts/meet-answer.route's typed text).
constexpr const char* kMailText = "Good game! Rematch tomorrow?";
// The friend screen's buttons, as the content's tree draws them (tools/content/FriendScreenTree.cpp).
constexpr routeframes::Rgb kFriendButton{82, 102, 138};

// Two players against one world, each on its own device, by their devices' touches: the first
// device's player (the world's first account) and a second device's, a new player who names
// itself after the device. The first finds the second by the nickname it types into the friend
// search and asks for its friendship; the second's friend screen lists the request, which it
// accepts, and its mailbox's write tab then offers the first as a friend to write to: it types and
// sends a mail, which the first's mailbox lists and opens. A mail goes to a friend only (the write
// tab lists the friends), so the request's acceptance comes between. A new player starts in the
// tutorial, which the fresh road's acceptance walks in minutes: the second player is taken here as
// one who finished it in an earlier session (its account's tutorial step set finished between the
// runs, while no server holds the database).
TEST(GameWorldRoute, TwoPlayersMeetByAFriendRequestAndAMailThroughTheirDevicesTouches)
{
    const std::string out = testfolders::NewFolder("meeting");
    const std::string second = std::string(" --device ") + kSecondDevice;
    const std::string signIn = LobbyQuitRoute(out);
    ASSERT_NE(signIn, "");
    ASSERT_EQ(Play("--fast --seed 7 --route " + signIn, out).exitCode, 0);
    ASSERT_EQ(Play("--fast --seed 7 --route " + signIn + second, out).exitCode, 0);
    int64_t first = 0;
    int64_t rookie = 0;
    {
        World world(out + "/account.db", SQLITE_OPEN_READWRITE);
        first = world.Player();
        rookie = world.Number("SELECT id FROM accounts WHERE platform_user IS NOT NULL AND id != ?1", first);
        ASSERT_GT(first, 0) << world.Error();
        ASSERT_GT(rookie, 0) << world.Error();
        EXPECT_EQ(world.Text("SELECT nickname FROM accounts WHERE id = ?1", rookie), kSecondDevice);
        ASSERT_TRUE(
            world.Run("UPDATE accounts SET tutorial = " + std::to_string(kTutorialFinished) + " WHERE id = ?1", rookie))
            << world.Error();
    }

    // The first asks.
    const PlayRun ask = Play(std::string("--fast --seed 7 --route ") + kAskRoute, out);
    ExpectTheRunReachedItsEndWithEveryRequestAnswered(ask);
    EXPECT_NE(Holding(ask.player, std::string("Road route: typed \"") + kSecondDevice + "\""), "")
        << Starting(ask.player, "Road ");
    for (const char* request : {"CS_FRIEND_FIND", "CS_FRIEND_REQUEST"})
        EXPECT_NE(Holding(ask.server, std::string("game server: ") + request + " "), "") << request;
    const char* kAsked = "SELECT agreed FROM friend_links WHERE asker = ?1 AND answerer = ";
    {
        World world(out + "/account.db");
        EXPECT_EQ(world.Number(kAsked + std::to_string(rookie), first), 0) << "the request waits " << world.Error();
    }

    // The second sees the request, accepts it and writes.
    const PlayRun answer = Play(std::string("--fast --seed 7 --route ") + kAnswerRoute + second, out);
    ExpectTheRunReachedItsEndWithEveryRequestAnswered(answer);
    for (const char* request : {"CS_FRIEND_RESPONSE", "CS_MAIL_WRITE"})
        EXPECT_NE(Holding(answer.server, std::string("game server: ") + request + " "), "") << request;
    // The frame before the accept's tap shows the request's row with its button where the route
    // tapped it; the one before the send's, the mail's box with its send button.
    const routeframes::RouteTap accept = routeframes::TapOf(answer.player, "AcceptBtn", "AcceptBtn");
    ASSERT_GT(accept.tick, 0) << Starting(answer.player, "Road ");
    EXPECT_GT(routeframes::ShareOf(routeframes::FrameAt(out, accept.tick), accept.x, accept.y, 8, kFriendButton), 0.5);
    const routeframes::RouteTap send = routeframes::TapOf(answer.player, "Btn1st", "MsgBoxWriteMail");
    ASSERT_GT(send.tick, 0) << Starting(answer.player, "Road ");
    EXPECT_GT(routeframes::ShareOf(routeframes::FrameAt(out, send.tick), send.x, send.y, 8, kBoxButton), 0.5);
    {
        World world(out + "/account.db");
        EXPECT_EQ(world.Number(kAsked + std::to_string(rookie), first), 1) << "friends " << world.Error();
        EXPECT_EQ(world.Text("SELECT body FROM mails WHERE account = ?1 AND sender = " + std::to_string(rookie), first),
                  kMailText)
            << world.Error();
        EXPECT_EQ(world.Text("SELECT sender_name FROM mails WHERE account = ?1 AND sender = " + std::to_string(rookie),
                             first),
                  kSecondDevice)
            << world.Error();
    }

    // The first reads it: its inbox lists the newest mail first, the second's, and opens it.
    const PlayRun read = Play(std::string("--fast --seed 7 --route ") + kReadRoute, out);
    ExpectTheRunReachedItsEndWithEveryRequestAnswered(read);
    EXPECT_NE(Holding(read.server, "game server: CS_MAIL_OPEN "), "");
    const routeframes::RouteTap close = routeframes::TapOf(read.player, "BtnClose", "MsgBoxOpenMail");
    ASSERT_GT(close.tick, 0) << Starting(read.player, "Road ");
    EXPECT_GT(routeframes::ShareOf(routeframes::FrameAt(out, close.tick), close.x, close.y, 8, kBoxButton), 0.5);
    World world(out + "/account.db");
    // Opened, a mail without an item is read and done (the world's seal 2: read, its item taken).
    EXPECT_EQ(world.Number("SELECT seal FROM mails WHERE account = ?1 AND sender = " + std::to_string(rookie), first),
              2)
        << "the mail read " << world.Error();
}
} // namespace
