// The loopback content server as a program, for scripts/play and the road's tests: serves the
// first-start content tree (tools/content: the app-info file, the patch lists, the packs, the
// design tables, the start-up music, the thumbnail and icon atlases and the heroine atlases) over
// HTTP on 127.0.0.1 at a port the system picks, or at --port N. The first line of standard output
// that starts with "http://" is the base address the player's "UpdateURL" setting names (the
// engine's start-up lines, which writing the tables needs, come before it); then one line per
// request with the size served (or 404) and the fault it met.
// The active-user gateway runs beside it on its own port, over https with a certificate signed by
// a test CA made at start: the line "gateway: URL" names its "/gateway.php" and the line
// "gateway CA: PATH" the PEM file of that CA (removed when the server ends), which the player's
// "TLSCABundle" setting names so that it verifies the gateway. The notice and push services answer
// on the same host (its "/init" with nothing to show unless scripted), so its base address is the
// gateway's without "/gateway.php". Each envelope it takes gets a line with its "api" and
// whether it was verified (never its body). A "download" or "get_did" is answered with a device id; "get_config"
// with terms that need no agreement, or with --terms-page with terms to agree on the gateway's own page (its link
// "Agree" goes on to the module's bridge, as the page's button does), then "agreement" with errno 0; once
// agreed, later "get_config"s of the run ask for nothing.
// The account platform's API answers as the loopback host does by default (a device not registered,
// a new guest uid, the guest's authentication); each call gets a line "platform: METHOD PATH". The
// platform's hidden "auth" page logs the loopback member in at once (uid 7001, the device's id and a
// session key of this world), and "user/me" answers that member's profile. With
// --registration-error N "device/registered" answers "error_code" N instead.
// Facebook's and Google's hosts (tools/servers/LoopbackSocialHosts.h) run on one more port, named by
// the line "social port: N", over https with the gateway's test CA.
// The game server runs on 127.0.0.1:16230 (the port the player's server entries name), or with
// --address A on A:16230, an address of 127.0.0.0/8 of this world's own, and the chat server beside it
// on port 9700; the line "world address: A" names the address, which the player's "GameServerHost"
// setting names (an address another world holds ends the program with an error naming it). The
// line "game server port: 16230" says it listens, the line "game server player: ..." whom it knows, and each request
// gets a line "game server: NAME", with the login's account id, device id, guest flag and game number and the nickname
// asked for, a draw's type, colour and count; of the session key only whether it is the loopback member's, none or
// another; the match's start and result their match (and goals); every request but the logins the digest of its
// bytes. Once the server is done with a
// request, a line "game server: answer #K to NAME: REPLIES" names the replies it sent (or "none awaited", or "not
// answered") and the moment the request came on the machine's monotonic clock. The player has the nickname
// "Kesto"; with --new-player it has none, so the player's login asks for one, and the nickname it sets is the one later
// logins of this run carry. The account holds the match fixture's eleven cards and its team 1 (tools/content's
// MatchFixture), the first story match open and stamina for it; the match road's requests (a
// partner, the match start, the result) are answered (tools/servers/MatchRoadReplies.h), and the shop, the missions'
// rewards and the PvP matches on the world's database (tools/servers/CommerceWorld.h), the card screens, line-ups and
// managers (CardWorld.h), the characters' chains and affection (CharacterWorld.h), the guest bind and the tutorial
// reset (AccountAnswers.h) and the colosseum (ColosseumReplies.h) too. With --no-game-server the
// program leaves the game port alone: a test that serves the game itself holds it. With --no-chat-server the game
// server runs without the chat server beside it (the chat port left alone), for a run that meets a chat that is away
// or a test that serves the chat itself. Ends on SIGINT or SIGTERM. The
// notice service's calls on the gateway's host each get a line "notice: METHOD PATH" with, for
// "/init", its "showtype" and "act" and whether it carried a device id (never the ids themselves),
// for "/api/register.php" the token's length, its "vid" and whether it carried a device id.
// A notice page's line tells whether its body is "mq_webview=" and a JSON object (the view's
// descriptor) and whether the "mq_uid" and "mq_did" cookies came; the push service's lines
// whether "QEL_DATA_VERIFY" is the body's SHA-1.
// With --notice-init-text TEXT its "/init" answers that text (as it stands, JSON or not); with
// --notice-views it answers show 1, type 1 and two views: a framed main notice (board "custom",
// "wratio" 9, "margin" 10, page "pellow/main") and a full-screen event (page "pellow/event"). With
// --push-reply TEXT the push service's requests answer that text instead of "0|ok".
// The device store's purchases come to the same host's "/store/purchase" (tools/servers/StoreWorld.h; the
// player's "StoreServer" setting is the gateway's base address): each gets a line "store: METHOD PATH: STATUS
// ANSWER" (the answer names no player).
// --stamina N/MAX gives the game server's account N of MAX stamina, the next point in 5 minutes.
// --account-file PATH keeps the game server's account across runs (tools/servers/AccountFile.h):
// a run starts from the nickname, tutorial step, story records, starting card and held cards the
// file holds (a file of an earlier run without cards: the fixture's cards; with --new-player a new
// account, which the file takes), writes them after each result that changes the records, after
// each enchant and draw, and once more when it ends. The line "game server account: ..." says what
// it started from. A file that is no account gets an error line saying what is wrong; it is moved
// aside to PATH.unreadable (so the new account's writes lose nothing of it) and the run starts a new
// account, as without a file.
// --account-db PATH keeps the game server's whole world in a database instead (scripts/play's
// out/account.db; tools/servers/AccountWorld.h, AccountRows.h): a new one is set up as above and
// peopled with the world's other players made from --seed N (tools/servers/WorldPlayers.h; 0 without
// it), an old account.json beside it imported once (kept as account.json.imported); a database kept
// from an earlier run resumes its account as it stands (every answered change is committed before its
// reply goes out, so a run killed at any moment loses none). The line "game server account: ..." says
// which. The server's clock (stamina's refill) is then the world's clock.
// The world's clock, which every date and time the world stores or sends goes by (stamina and globe refills, the
// check-in and gift-box days, package and shop renewals, seasons and special matches, mail expiry, posts, the server
// date's answer): with --clock "YYYY-MM-DD HH:MM:SS" it reads that moment at the program's start and moves on in real
// time from there; without it the device's clock setting KESTO_DEVICE_CLOCK (the same text, the one the player reads)
// sets it the same way; with neither it is the machine's clock. Its stamps read as the moment given: a world set to
// "2027-03-10 23:59:00" dates its posts "2027-03-10 23:59:..". With --still-clock the set moment stands still, for a
// run that checks a time left (a maintenance's minutes, a buff's hours), which no real time may move. Without
// --account-db the game server's clock stands at 0 unless --clock sets it.
// The account as it is made (a new world, or a run without --account-db; a database kept from an earlier run
// resumes its account as it stands), for the acceptance tests that need another one than the road's: --level N
// gives it home level N (0 to 999; 0 without it) with that level's maxima of stamina, Vorn, friends and team cost,
// its stamina and Vorn full, --exp N the experience it holds inside that level (below what
// the level needs to reach the next; none without it), --gold N and --crystals N its gold and crystals (20,000 and
// 1,000 without them), --nickname NAME another nickname than "Kesto", and each --held-card HANDLE:ID[:LEVEL[:PERCENT]]
// one more held card beside the fixture's eleven (handle above theirs, the design tables' character ID, at level LEVEL
// (1 to 999; 1 without it) and PERCENT (0 to 99) of the way through it on its character's experience curve, with its
// skill and first passive at 1). --dimension-stones N gives it N dimension stones (none without it), --friend-points
// TOTAL:GAIN:JOINS TOTAL friendship points of which the login reports GAIN as earned from JOINS friends' joins;
// each --stone SID:ID:LEVEL[:OPTION:VALUE] a stone it holds (handle SID, the item ID, its level, its first option
// and that option's value; the stones given stand in place of a new account's first ones), each --card-stone
// CARD:SLOT:SID the held card CARD wearing the stone SID in its slot SLOT (0 to 4; a card it does not hold ends the
// program with an error), and --trigger-tutorials N the set of the trigger tutorials it has completed (bits; all
// without it), --tutorial N its tutorial step (0: not begun; finished without it), --default-card N the starting
// character it chose in the tutorial's first step (1 or 2; none without it), each --collection ID:STATE[:STATE]...
// a collection record of the book's collection ID, the state of each of its characters in turn (0 not held, 1 held,
// 2 held in evolved form; at most 28), its reward not taken, --globes N the arena's globes (the next one in 20
// minutes), and --pvp-team SUPPORT a PvP line-up of team 1's players with the held card SUPPORT as its support;
// each --story-record MATCH:STATUS[:MISSION[:STATE:VALUE]...] a story match record (0 open, 1 won, ...) in place of
// the first story match open, with the match's mission MISSION and, for each of its three missions in turn, its state
// (0 not complete, 1 complete, ...) and its progress value; each --package-offer SLOT:PACKAGE:MINUTES:BUYS the
// shop's package slot SLOT (0 to 7) offering PACKAGE for MINUTES from the world's start with BUYS purchases left, not
// bought yet (the offers given stand in place of a new account's; the 30-day pass's day and payment time are the
// pass's own, none running in a new world); each --buff ID:MINUTES the design data's buff ID
// granted MINUTES before the world's start (the buffs' table names its hours); each --sponsor-count TYPE:N N of what
// the sponsors' missions of kind TYPE (game::eMissionType: a club check-in, a win, ...) count, done on the world's day;
// --maintenance SECONDS a maintenance of the world SECONDS after its start, which the home page's notices tell; and
// --notice TEXT the world's notice of the day in place of its own (the notice bubble's "\\." between notices);
// --vorn N/MAX N of MAX Vorn (the colosseum's battle points; a new account's 10 of 10 without it); each --manager
// SLOT:CARD the held card CARD in the manager slot SLOT (0 to 5 in the client's order: sponsor, trainer, scouter main,
// then the same three sub; a card it does not hold ends the program with an error); --recommended N the first N of the
// world's players (0 to 24) having named the account their recommender, the players it brought in; --recall-offer
// CHARACTER:MINUTES a recall offer of the character (its line's first form) from the world's start for MINUTES;
// --gacha-pity N the account's rare draws since its last 5-star card (0 to 42; none without it), so that its
// (43 - N)-th rare card drawn is a 5-star one.
//   kesto-content-server [--address A] [--port N] [--packs N] [--pack-bytes N] [--new-player] [--terms-page]
//                        [--registration-error N] [--no-game-server] [--no-chat-server] [--notice-init-text TEXT]
//                        [--notice-views] [--push-reply TEXT] [--stamina N/MAX] [--account-file PATH]
//                        [--account-db PATH] [--seed N] [--level N] [--exp N] [--gold N] [--crystals N]
//                        [--nickname NAME] [--held-card HANDLE:ID[:LEVEL[:PERCENT]]]... [--dimension-stones N]
//                        [--friend-points TOTAL:GAIN:JOINS] [--stone SID:ID:LEVEL[:OPTION:VALUE]]...
//                        [--card-stone CARD:SLOT:SID]... [--trigger-tutorials N] [--tutorial N]
//                        [--default-card N] [--collection ID:STATE[:STATE]...]... [--globes N]
//                        [--pvp-team SUPPORT] [--story-record MATCH:STATUS[:MISSION[:STATE:VALUE]...]]...
//                        [--package-offer SLOT:PACKAGE:MINUTES:BUYS]... [--buff ID:MINUTES]...
//                        [--sponsor-count TYPE:N]... [--maintenance SECONDS] [--notice TEXT] [--vorn N/MAX]
//                        [--manager SLOT:CARD]... [--recommended N] [--recall-offer CHARACTER:MINUTES]
//                        [--gacha-pity N]
//                        [--clock "YYYY-MM-DD HH:MM:SS"] [--still-clock] [--fault KIND:N]...
// --pack-bytes N gives every pack bundle-like entries of data deflate cannot shrink, so that its
// entries hold N bytes in all (at most 256 MiB), as a game's packs of several MiB do; without it
// each pack holds its one small text file.
// Faults, so a run can meet each failure of the road:
//   unanswered:N    the first N requests of the app-info file get no answer (the connection
//                   closes before any byte of the body), later ones are answered
//   corrupt-pack:N  pack N's first download comes with every byte changed, later ones are sound
//   large-entry:N   pack N also holds a file of 1 MiB ("FirstStart_N_large.bin"), which a player
//                   whose files may not grow that large (a full disk) cannot write
//   corrupt-table:N the N-th design table of the patch list comes with every byte changed for its
//                   first 3 downloads (as many as the player's data-table manager asks for before
//                   it gives the table up), later ones are sound
//   unlisted-table:N the N-th design table is left out of the patch lists (still stored), so a
//                   player that lacks it has no way to download it
//   dropped-in-match:N  the game server closes the connection as each of the first N matches
//                   starts (its CS_LOADINGCOMPLETE)
//   unanswered-result:N the first N result reports are taken but never answered
//   malformed-result:N  the first N result reports are answered with a frame too short to read
// (one game server fault a run: the last one given counts)
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/patch/StartupScenes.h"
#include "game/player/TeamFormation.h" // kPVPTeamIdx
#include "tools/content/AtlasBundles.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentBundles.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/HeroineAtlases.h"
#include "tools/content/MatchFixture.h"
#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/GachaMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/servers/AccountFile.h"
#include "tools/servers/AccountGrowth.h" // PlayedCardExp
#include "tools/servers/AccountRows.h"
#include "tools/servers/AccountWorld.h"
#include "tools/servers/BuffWorld.h"
#include "tools/servers/LobbyWorld.h"
#include "tools/servers/MissionWorld.h"
#include "tools/servers/FrameDigest.h"
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/WorldPlayers.h"
#include "tools/servers/LoopbackContentServer.h"
#include "tools/servers/LoopbackChatServer.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/StoreWorld.h"
#include "tools/servers/AccountAnswers.h"
#include "tools/servers/CardWorld.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/DailyAttendance.h"
#include "tools/servers/FriendWorld.h"
#include "tools/servers/GachaWorld.h"
#include "tools/servers/RecallWorld.h"
#include "tools/servers/LoopbackPlatformHost.h"
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/AllStarRoomReplies.h"
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/CommerceWorld.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "tools/servers/TransferMarketReplies.h"
#include "tools/servers/LoopbackSocialHosts.h"

#include <nlohmann/json.hpp>

namespace
{
// How often the request log is looked at while waiting for the end signal.
constexpr long kLogPollNanoseconds = 50'000'000;
constexpr int kFirstStartPacks = 20;
// The tutorial step of a player who has finished the tutorial.
constexpr uint16_t kTutorialDone = servers::kTutorialFinished;
// The grade (Ch_Value) of the match fixture's held characters in the design data.
constexpr int32_t kFixtureCardGrade = 3;

// The match fixture's held cards as a played account holds them: each with the experience of its level.
std::vector<game::BasicCard> PlayedFixtureCards()
{
    std::vector<game::BasicCard> cards = content::matchfixture::HeldRecords();
    for (game::BasicCard& card : cards)
        card.iExp = servers::PlayedCardExp(card.iLv, kFixtureCardGrade);
    return cards;
}
// The gold the account holds at each start.
constexpr int64_t kRoadGold = 20000;
// The most gold or crystals --gold and --crystals give.
constexpr long kMostCurrency = 2000000000L;
// The number of cards the account may hold.
constexpr uint16_t kRoadCardCapacity = 100;
// The crystals a new account starts with: enough for the shop's first purchases (a skin, a refill).
constexpr int64_t kRoadCrystals = 1000;
// The device id the gateway hands out.
constexpr const char* kLoopbackDeviceId = "20240001";

constexpr size_t kLargeEntryBytes = 1 << 20;
// The most --pack-bytes takes: every pack's bytes are held in memory, twice over while the tree
// is handed to the host.
constexpr long kMostPackBytes = 256L << 20;
// The version of the patch list's files: the design tables and the music.
constexpr const char* kGameDataVersion = "0.4";
// The version of the atlas bundles: newer than the packs, so the patch scene fetches them as
// changed files before the loading scene loads them.
constexpr const char* kAtlasVersion = "0.5";
// The start-up music, and the title music the login scene plays.
constexpr const char* kMusic[] = {"MainBGM_Main",        "MainBGM_Manage",  "MainBGM_Battle",
                                  "snd_card_background", "snd_music_gacha", "Season2Title_bgm_0"};
// The match's effect sounds: the duel's five, the fight's, the shots', the goal's and the kick-off's.
constexpr const char* kMatchSounds[] = {
    "snd_match_battle0", "snd_match_battle1",         "snd_match_battle2",         "snd_match_battle3",
    "snd_match_battle4", "snd_match_breakthrough",    "snd_match_shoot",           "snd_match_shoot2",
    "snd_match_goal",    "snd_match_kickoff_1_part1", "snd_match_kickoff_1_part2", "snd_match_kickoff_2"};
// How many downloads of a table the corrupt-table fault spoils: as many as the data-table manager
// asks for before it gives the table up, so the player's own retry is what brings it.
constexpr int kCorruptTableDownloads = game::DBManager::c_DefaultMaxTableDownloads;
// The patch-list folder of the design tables.
constexpr const char* kTablePath = "DB";
// The loopback address the game and chat servers listen on without --address.
constexpr const char* kDefaultAddress = "127.0.0.1";
// The nickname of the player the game server knows (unless --new-player).
constexpr const char* kPlayerNickName = "Kesto";
// The guest uid of a world's first device.
constexpr int64_t kFirstGuestUid = 5000;
constexpr const char* kMemberSessionKey = "loopback-member-session";

// The game's design tables, music and atlases in the patch list. The tables are written as the
// data-table manager writes them, so the engine's classes and the script runtime start first, as
// the player starts them.
bool AddGameData(content::ContentTree& tree)
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    InitPathNamePersistentManager();
    InitializeScriptingBackend();
    StartEngineScriptManager();
    game::PrepareStartupScenes();
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("kesto-content-table-" + std::to_string(getpid()) + ".scab");
    try
    {
        content::AddDesignTables(tree, kGameDataVersion, scratch.string());
        // The story scenarios the tutorial's choice of a starting character loads.
        content::AddStoryBundles(tree, kGameDataVersion);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "kesto-content-server: the design tables could not be made: %s\n", e.what());
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    for (const char* music : kMusic)
        tree.AddPatchFile({std::nullopt, kGameDataVersion, "Sound", music, std::nullopt}, content::FileKind::Bundle,
                          content::BuildBundle({music, content::BundleAsset::Music}));
    for (const char* sound : kMatchSounds)
        tree.AddPatchFile({std::nullopt, kGameDataVersion, "Sound", sound, std::nullopt}, content::FileKind::Bundle,
                          content::BuildBundle({sound, content::BundleAsset::AudioClip, content::BundleContainer::Web,
                                                content::BundleFault::None, sound}));
    content::AddAtlasBundles(tree, kAtlasVersion);
    // Each character's full-size picture, in the folder of its season.
    std::vector<content::HighTexture> pictures;
    for (const content::CharacterPicture& picture : content::CharacterPictures())
        pictures.push_back({picture.picture, picture.season});
    content::AddHighTextures(tree, pictures);
    return true;
}

// A dotted IPv4 address of 127.0.0.0/8.
bool IsLoopbackAddress(const char* text)
{
    in_addr parsed{};
    return inet_pton(AF_INET, text, &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

bool ReadNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || number < low || number > high)
        return false;
    value = number;
    return true;
}

// The milliseconds until the next globe of --globes.
constexpr int32_t kGlobeRefillMs = 20 * 60 * 1000;
// The milliseconds until the next stamina point of --stamina.
constexpr int32_t kStaminaPointMs = 300000;

// "N/MAX", 0 <= N <= MAX <= 9999.
bool ReadStamina(const char* text, long& stamina, long& most)
{
    const char* slash = std::strchr(text, '/');
    if (slash == nullptr)
        return false;
    const std::string first(text, slash);
    long n = 0, m = 0;
    if (!ReadNumber(first.c_str(), 0, 9999, n) || !ReadNumber(slash + 1, 0, 9999, m) || n > m)
        return false;
    stamina = n;
    most = m;
    return true;
}

// A moment "YYYY-MM-DD HH:MM:SS" of the calendar, as the device's clock setting takes it: its
// seconds since 1970, or none.
std::optional<int64_t> ReadMoment(const char* text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, end = 0;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &end) != 6 ||
        text[end] != '\0' || year < 1970 || year > 9999)
        return std::nullopt;
    // A day past its month's end, or an hour past 23, comes back from the round trip as another moment.
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    const std::time_t seconds = timegm(&parts);
    std::tm back{};
    gmtime_r(&seconds, &back);
    if (back.tm_year != year - 1900 || back.tm_mon != month - 1 || back.tm_mday != day || back.tm_hour != hour ||
        back.tm_min != minute || back.tm_sec != second)
        return std::nullopt;
    return static_cast<int64_t>(seconds);
}

// The world's clock: with a moment set, that moment at the program's start, moving on in real time
// from there (or standing still); without one, the machine's clock. Read from every thread of the
// program, set once before any of them starts.
struct WorldClock
{
    bool set = false;
    bool still = false;
    int64_t startMs = 0;
    std::chrono::steady_clock::time_point start;
};
WorldClock gWorldClock;

// The world's clock in milliseconds since 1970.
int64_t WorldNowMs()
{
    if (!gWorldClock.set)
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    if (gWorldClock.still)
        return gWorldClock.startMs;
    return gWorldClock.startMs +
           std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gWorldClock.start)
               .count();
}

// DateTime.Now of the program (the server date's answer) on the world's clock, its calendar text the
// moment given.
int64_t WorldNowTicks()
{
    return System::DateTime::kUnixEpochTicks + WorldNowMs() * System::DateTime::kTicksPerMillisecond;
}

bool ReadCount(const char* text, int low, int& value)
{
    long number = 0;
    if (!ReadNumber(text, low, 65535, number))
        return false;
    value = static_cast<int>(number);
    return true;
}

// "HANDLE:ID[:LEVEL[:PERCENT]]": a held card of the fixture's shape, its handle past the fixture's, at LEVEL (1
// without it) and PERCENT of the way through it (its experience set once the design rows are read).
struct HeldCardOption
{
    game::BasicCard card{};
    int32_t percent = 0;
};
bool ReadFields(const char* text, size_t least, size_t most, std::vector<long>& fields);
bool ReadHeldCard(const char* text, HeldCardOption& held)
{
    std::vector<long> fields;
    if (!ReadFields(text, 2, 4, fields) || fields[0] <= content::matchfixture::kCardCount || fields[1] == 0 ||
        (fields.size() > 2 && (fields[2] < 1 || fields[2] > 999)) || (fields.size() > 3 && fields[3] > 99))
        return false;
    game::BasicCard& card = held.card;
    card = {};
    card.iHandle = fields[0];
    card.iId = static_cast<int32_t>(fields[1]);
    card.iLv = static_cast<uint16_t>(fields.size() > 2 ? fields[2] : 1);
    card.iSkillLv = 1;
    card.iPassiveLv[0] = 1;
    held.percent = static_cast<int32_t>(fields.size() > 3 ? fields[3] : 0);
    return true;
}

// Numbers from 0 to 2,000,000,000 parted by ':', from `least` to `most` of them.
bool ReadFields(const char* text, size_t least, size_t most, std::vector<long>& fields)
{
    fields.clear();
    std::string rest = text;
    for (;;)
    {
        const size_t colon = rest.find(':');
        long value = 0;
        if (!ReadNumber(rest.substr(0, colon).c_str(), 0, kMostCurrency, value))
            return false;
        fields.push_back(value);
        if (colon == std::string::npos)
            break;
        rest = rest.substr(colon + 1);
    }
    return fields.size() >= least && fields.size() <= most;
}

// "TOTAL:GAIN:JOINS", GAIN at most TOTAL.
bool ReadFriendPoints(const char* text, long (&points)[3])
{
    std::vector<long> fields;
    if (!ReadFields(text, 3, 3, fields) || fields[1] > fields[0])
        return false;
    std::copy(fields.begin(), fields.end(), points);
    return true;
}

// "SID:ID:LEVEL[:OPTION:VALUE]": a stone the account holds, of level 1 to 255, with its first option.
bool ReadStone(const char* text, game::BasicItem& stone)
{
    std::vector<long> fields;
    if (!ReadFields(text, 3, 5, fields) || fields.size() == 4 || fields[0] == 0 || fields[2] < 1 || fields[2] > 255)
        return false;
    stone = {};
    stone.sid = fields[0];
    stone.id = static_cast<int32_t>(fields[1]);
    stone.level = static_cast<uint8_t>(fields[2]);
    if (fields.size() == 5)
    {
        stone.option_id[0] = static_cast<int32_t>(fields[3]);
        stone.option_value[0] = static_cast<int32_t>(fields[4]);
    }
    return true;
}

// "ID:STATE[:STATE]...": a collection record, each state 0 to 2.
bool ReadCollection(const char* text, game::BasicCollection& collection)
{
    std::vector<long> fields;
    constexpr size_t kMostCards = sizeof collection.card;
    if (!ReadFields(text, 2, 1 + kMostCards, fields) || fields[0] == 0)
        return false;
    collection = {};
    collection.id = static_cast<int32_t>(fields[0]);
    for (size_t k = 1; k < fields.size(); ++k)
    {
        if (fields[k] > 2)
            return false;
        collection.card[k - 1] = static_cast<uint8_t>(fields[k]);
    }
    return true;
}

// "MATCH:STATUS": a story match record, its status 0 to 255.
bool ReadStoryRecord(const char* text, game::BasicMatch& record)
{
    std::vector<long> fields;
    // MATCH:STATUS, then MISSION and a STATE:VALUE pair for each of its missions in turn (at most three).
    if (!ReadFields(text, 2, 9, fields) || fields[0] == 0 || fields[1] > 255 ||
        (fields.size() > 2 && fields.size() % 2 == 0))
        return false;
    record = {};
    record.MatchId = static_cast<int32_t>(fields[0]);
    record.MatchStatus = static_cast<uint8_t>(fields[1]);
    if (fields.size() > 2)
        record.sMission.MissionId = static_cast<int32_t>(fields[2]);
    for (size_t i = 3, n = 0; i + 1 < fields.size(); i += 2, ++n)
    {
        if (fields[i] > 255 || fields[i + 1] > 65535)
            return false;
        record.sMission.MissionStatus[n] = static_cast<uint8_t>(fields[i]);
        record.sMission.Value[n] = static_cast<uint16_t>(fields[i + 1]);
    }
    return true;
}

// "SLOT:PACKAGE:MINUTES:BUYS": the shop's package slot SLOT offers PACKAGE for MINUTES from the
// world's start, BUYS purchases left.
bool ReadPackageOffer(const char* text, servers::PackageOffer& offer)
{
    std::vector<long> fields;
    if (!ReadFields(text, 4, 4, fields) || fields[0] >= servers::kPackageSlots || fields[1] == 0 ||
        fields[2] > 525600 || fields[3] > 255)
        return false;
    offer.slot = static_cast<int>(fields[0]);
    offer.package = static_cast<int32_t>(fields[1]);
    offer.endsAt = fields[2] * 60 * 1000; // from the world's start: the start is added once it is known
    offer.buysLeft = static_cast<int32_t>(fields[3]);
    return true;
}

// "ID:MINUTES": the design data's buff ID granted MINUTES before the world's start.
// "TYPE:N": N of the sponsors' mission kind TYPE (eMissionType) done today.
bool ReadPair(const char* text, long leastFirst, long most, std::pair<int32_t, int32_t>& pair)
{
    std::vector<long> fields;
    if (!ReadFields(text, 2, 2, fields) || fields[0] < leastFirst || fields[1] > most)
        return false;
    pair = {static_cast<int32_t>(fields[0]), static_cast<int32_t>(fields[1])};
    return true;
}

// "CARD:SLOT:SID": the held card of handle CARD wears the stone SID in its slot SLOT (0 to 4).
struct CardStone
{
    long card = 0, slot = 0, stone = 0;
};
bool ReadCardStone(const char* text, CardStone& worn)
{
    std::vector<long> fields;
    if (!ReadFields(text, 3, 3, fields) || fields[1] > 4)
        return false;
    worn = {fields[0], fields[1], fields[2]};
    return true;
}

// The game server's log line of a request: its name, for the login, the nickname, the match
// start, the result and a tutorial save the fields the road checks (the session key stays out of the log), and the
// digest of its bytes.
std::string GameRequestLine(const servers::GameFrame& request, const std::string& memberSessionKey)
{
    const char* name = game::MsgCommandName(request.id);
    std::string line = "game server: " + std::string(name != nullptr ? name : "?") + " (" +
                       std::to_string(request.bytes.size()) + " bytes)";
    const uint8_t* raw = request.bytes.data();
    const size_t length = request.bytes.size();
    try
    {
        if (request.id == static_cast<uint16_t>(game::MSG_COMMAND::CS_LOGIN))
        {
            const auto* login = game::CNetConverter::ByteArrayToObject<game::CS_Login>(raw, length, 0);
            const std::string key(login->szSessionKey.View());
            line += " szID \"" + std::string(login->szID.View()) + "\" szDID \"" + std::string(login->szDID.View()) +
                    "\" isGuest " + std::to_string(login->isGuest ? 1 : 0) + " game_index " +
                    std::to_string(login->game_index) + " session key " +
                    (key.empty()               ? "none"
                     : key == memberSessionKey ? "the member's"
                                               : "another");
        }
        else if (request.id == static_cast<uint16_t>(game::MSG_COMMAND::CS_MATCH_START))
            line +=
                " match " +
                std::to_string(game::CNetConverter::ByteArrayToObject<game::CS_MatchStart>(raw, length, 0)->match_id);
        else if (request.id == static_cast<uint16_t>(game::MSG_COMMAND::CS_MATCH_COMPLETE))
        {
            const auto* report = game::CNetConverter::ByteArrayToObject<game::CS_MatchComplete>(raw, length, 0);
            line += " match " + std::to_string(report->match_id) + " goals " + std::to_string(report->point) + "-" +
                    std::to_string(report->lose_point);
        }
        else if (request.id == static_cast<uint16_t>(game::MSG_COMMAND::CS_TUTORIAL))
        {
            const auto* saved = game::CNetConverter::ByteArrayToObject<game::CS_Tutorial>(raw, length, 0);
            line += " value " + std::to_string(saved->value) + " trigger " + std::to_string(saved->trigger);
        }
        else if (request.id == static_cast<uint16_t>(game::MSG_COMMAND::CS_GACHA))
        {
            const auto* draw = game::CNetConverter::ByteArrayToObject<game::CS_Gacha>(raw, length, 0);
            line += " type " + std::to_string(draw->type) + " color " + std::to_string(draw->color) + " count " +
                    std::to_string(draw->count);
        }
        else if (request.id == static_cast<uint16_t>(game::MSG_COMMAND::CS_SET_NICKNAME))
        {
            const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_SetNickName>(raw, length, 0);
            line += " nickname \"" + std::string(asked->nickname.View()) + "\" recommend \"" +
                    std::string(asked->recommend.View()) + "\"";
        }
    }
    catch (...)
    {
        line += " (unreadable)";
    }
    // The bytes' digest, so two runs can be seen to send the same requests; not of the logins,
    // which carry the session key.
    if (request.id != static_cast<uint16_t>(game::MSG_COMMAND::CS_LOGIN) &&
        request.id != static_cast<uint16_t>(game::MSG_COMMAND::CS_DUMMY_LOGIN))
        line += " digest " + servers::FrameDigest(request.bytes);
    return line;
}

// The game server's log line of the answer to its `number`-th request: the replies' names, or that
// it awaited none or was not answered, and when the request came (the machine's monotonic clock,
// beside which the player's route logs its shots).
std::string GameAnswerLine(size_t number, const servers::GameFrame& request, const servers::GameAnswer& answer)
{
    auto nameOf = [](uint16_t id) {
        const char* name = game::MsgCommandName(id);
        return std::string(name != nullptr ? name : "?");
    };
    std::string line = "game server: answer #" + std::to_string(number) + " to " + nameOf(request.id) + ": ";
    if (answer.failed)
        line += "not answered";
    else if (answer.replies.empty())
        line += "none awaited";
    for (size_t i = 0; i < answer.replies.size(); ++i)
        line += (i > 0 ? ", " : "") + nameOf(answer.replies[i]);
    char at[64];
    std::snprintf(at, sizeof at, " (received at monotonic %.6f)", answer.receivedAt);
    return line + at;
}

struct FaultOption
{
    std::string kind;
    int n = 0;
};

// The game server's fault of a --fault kind along the match (tools/servers/MatchRoadReplies.h).
std::optional<servers::MatchRoadFault::Kind> MatchFault(const std::string& kind)
{
    using Kind = servers::MatchRoadFault::Kind;
    if (kind == "dropped-in-match")
        return Kind::DroppedInMatch;
    if (kind == "unanswered-result")
        return Kind::UnansweredResult;
    if (kind == "malformed-result")
        return Kind::MalformedResult;
    return std::nullopt;
}

// "KIND:N" with a known kind and N from 1.
bool ReadFault(const char* text, FaultOption& fault)
{
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr)
        return false;
    fault.kind.assign(text, colon);
    if (fault.kind != "unanswered" && fault.kind != "corrupt-pack" && fault.kind != "large-entry" &&
        fault.kind != "corrupt-table" && fault.kind != "unlisted-table" && !MatchFault(fault.kind))
        return false;
    return ReadCount(colon + 1, 1, fault.n);
}

// The account the game server keeps in --account-file: written from the server's thread after a
// result and from the main thread at the end.
struct KeptAccount
{
    std::string path;
    std::mutex mutex;
    std::vector<game::BasicMatch> records;

    void Write(const servers::LoopbackGameServer& server)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!servers::WriteAccountFile(path, {server.PlayerNickName(), server.PlayerTutorial(), records,
                                              server.PlayerDefaultCard(), server.HeldCards()}))
            std::fprintf(stderr, "kesto-content-server: the account file %s could not be written\n", path.c_str());
    }
};

std::string AccountLine(const std::string& from, const std::vector<game::BasicMatch>& records, size_t cards)
{
    size_t won = 0;
    for (const game::BasicMatch& match : records)
        won += match.MatchStatus == servers::kMatchWon ? 1 : 0;
    return "game server account: " + from + ", " + std::to_string(records.size()) + " story records, " +
           std::to_string(won) + " won, " + std::to_string(cards) + " held cards";
}

// What the world's players said lately in the open channel, oldest first: the lines a player
// coming into the chat reads there.
std::vector<servers::LoopbackChatServer::Line> ChannelLines()
{
    const std::vector<servers::SocialPlayer>& players = servers::SocialPlayers();
    return {
        {players[3].nickname, "Anyone up for a friendly match?"},
        {players[5].nickname, "Our club needs a keeper, join us!"},
        {players[2].nickname, "The new kits in the skin store look great."},
        {players[0].nickname, "Good luck in the league this season."},
    };
}

// The faults still to come per path, for the request log: the server meets them in the order the
// requests arrive.
struct FaultLog
{
    std::string path;
    std::string note;
    int times;
};
} // namespace

// The log line of a call of the notice or push service on the gateway's host, or "" for another.
std::string NoticeLine(const servers::LoopbackPlatformHost::PlatformCall& call)
{
    bool service = false;
    for (const char* start : {"init", "api/", "logging/", "pellow/", "pellow-img/"})
        service = service || call.path.rfind(start, 0) == 0;
    if (!service)
        return {};
    std::string line = "notice: " + call.method + " " + call.path;
    const auto cookie = [&](const char* name) {
        const auto found = call.cookies.find(name);
        return found != call.cookies.end() && !found->second.empty();
    };
    if (call.path.rfind("pellow/", 0) == 0)
    {
        constexpr const char* kField = "mq_webview=";
        const bool field = call.body.rfind(kField, 0) == 0;
        const bool descriptor =
            field && nlohmann::json::parse(call.body.substr(std::strlen(kField)), nullptr, false).is_object();
        return line + (descriptor ? " mq_webview=descriptor" : " without the descriptor") +
               (cookie("mq_uid") ? ", mq_uid" : "") + (cookie("mq_did") ? ", mq_did" : "");
    }
    const std::string verify = call.verified ? ", QEL_DATA_VERIFY the body's SHA-1" : ", QEL_DATA_VERIFY wrong";
    if (call.path == "api/unregister.php")
        return line + verify;
    if (call.path != "init" && call.path != "api/register.php" && call.path != "api/confirm.php")
        return line;
    const nlohmann::json body = nlohmann::json::parse(call.body, nullptr, false);
    if (!body.is_object())
        return line + " (no JSON object)";
    const bool did = body.contains("did") && body["did"].is_string() && !body["did"].get<std::string>().empty();
    if (call.path == "api/confirm.php")
        return line + " id " + body.value("id", nlohmann::json()).dump() + " type " +
               body.value("type", nlohmann::json()).dump() + verify;
    if (call.path == "api/register.php")
    {
        // The token's shape only, never its digits.
        const std::string token = body.value("token", std::string());
        const bool hex = token.find_first_not_of("0123456789abcdef") == std::string::npos;
        return line + " token of " + std::to_string(token.size()) + (hex ? " hex digits" : " characters") + ", vid " +
               body.value("vid", nlohmann::json()).dump() + (did ? ", with the device id" : ", without a device id") +
               verify;
    }
    line += " showtype " + body.value("showtype", nlohmann::json()).dump() + " act " +
            body.value("act", nlohmann::json()).dump() + " additionalInfo " +
            body.value("additionalInfo", nlohmann::json()).dump();
    return line + (did ? " with the device id" : " without a device id");
}

// The account's buffs, sponsor counts and the world's maintenance and notice the options set up, on the
// world served; false, with an error line, for a buff the design data does not know.
bool ApplyWorldOptions(servers::LoopbackGameServer& server, const std::vector<std::pair<int32_t, int32_t>>& buffs,
                       long maintenance, const std::optional<std::string>& notice,
                       const std::vector<std::pair<int32_t, int32_t>>& sponsorCounts)
{
    servers::WorldDatabase& db = server.World();
    const int64_t now = server.Now() / 1000;
    bool known = true;
    db.Transact([&] {
        servers::EnsureBuffs(db);
        for (const auto& [buff, minutes] : buffs)
            if (!servers::GrantBuff(db, servers::kPlayerAccount, buff, now - int64_t{minutes} * 60))
            {
                std::fprintf(stderr,
                             "kesto-content-server: --buff names the buff %d, which the design data does not know\n",
                             buff);
                known = false;
            }
        for (const auto& [type, times] : sponsorCounts)
            servers::CountSponsorMissions(db, servers::kPlayerAccount, static_cast<game::eMissionType>(type), times);
    });
    if (maintenance > 0)
        servers::ScheduleMaintenance(db, now + maintenance);
    if (notice)
        servers::SetWorldNotice(db, *notice);
    return known;
}

int main(int argc, char* argv[])
{
    int port = 0;
    std::string address = kDefaultAddress;
    int packs = kFirstStartPacks;
    long packBytes = 0;
    std::vector<FaultOption> faults;
    bool newPlayer = false;
    bool termsPage = false;
    bool gameServing = true;
    bool chatServing = true;
    long registrationError = 0;
    std::optional<std::string> noticeInitText, pushReply;
    bool noticeViews = false;
    long stamina = -1, maxStamina = 0;
    long worldSeed = 0;
    std::string accountPath;
    std::string databasePath;
    long homeLevel = -1;
    long homeExp = -1;
    long startGold = kRoadGold, startCrystals = kRoadCrystals;
    std::string nickname = kPlayerNickName;
    std::vector<HeldCardOption> extraCards;
    long dimensionStones = -1;
    long friendPoints[3] = {-1, 0, 0};
    std::vector<game::BasicItem> stones;
    std::vector<CardStone> cardStones;
    long triggerTutorials = -1;
    long tutorialStep = -1;
    long defaultCard = -1;
    std::vector<game::BasicCollection> collections;
    long globes = -1;
    long pvpSupport = -1;
    std::vector<game::BasicMatch> storyRecords;
    std::string clock;
    bool stillClock = false;
    std::vector<servers::PackageOffer> packageOffers;
    std::vector<std::pair<int32_t, int32_t>> buffs, sponsorCounts;
    long maintenance = -1;
    long vorn = -1, maxVorn = 0;
    std::optional<std::string> notice;
    std::vector<std::pair<int32_t, int32_t>> managers;
    long recommended = 0;
    std::pair<int32_t, int32_t> recallOffer{0, 0};
    long gachaPity = -1;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--new-player") == 0)
            newPlayer = true;
        else if (std::strcmp(argv[i], "--terms-page") == 0)
            termsPage = true;
        else if (std::strcmp(argv[i], "--no-game-server") == 0)
            gameServing = false;
        else if (std::strcmp(argv[i], "--no-chat-server") == 0)
            chatServing = false;
        else if (std::strcmp(argv[i], "--registration-error") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 1, 99999, registrationError))
            ++i;
        else if (std::strcmp(argv[i], "--notice-init-text") == 0 && hasValue)
            noticeInitText = argv[++i];
        else if (std::strcmp(argv[i], "--notice-views") == 0)
            noticeViews = true;
        else if (std::strcmp(argv[i], "--stamina") == 0 && hasValue && ReadStamina(argv[i + 1], stamina, maxStamina))
            ++i;
        else if (std::strcmp(argv[i], "--account-file") == 0 && hasValue && argv[i + 1][0] != '\0')
            accountPath = argv[++i];
        else if (std::strcmp(argv[i], "--account-db") == 0 && hasValue && argv[i + 1][0] != '\0')
            databasePath = argv[++i];
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue && ReadNumber(argv[i + 1], 0, 2147483647L, worldSeed))
            ++i;
        else if (std::strcmp(argv[i], "--level") == 0 && hasValue && ReadNumber(argv[i + 1], 0, 999, homeLevel))
            ++i;
        else if (std::strcmp(argv[i], "--exp") == 0 && hasValue && ReadNumber(argv[i + 1], 0, 999999, homeExp))
            ++i;
        else if (std::strcmp(argv[i], "--gold") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, kMostCurrency, startGold))
            ++i;
        else if (std::strcmp(argv[i], "--crystals") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, kMostCurrency, startCrystals))
            ++i;
        else if (std::strcmp(argv[i], "--nickname") == 0 && hasValue && argv[i + 1][0] != '\0')
            nickname = argv[++i];
        else if (std::strcmp(argv[i], "--held-card") == 0 && hasValue &&
                 ReadHeldCard(argv[i + 1], extraCards.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--dimension-stones") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, kMostCurrency, dimensionStones))
            ++i;
        else if (std::strcmp(argv[i], "--friend-points") == 0 && hasValue &&
                 ReadFriendPoints(argv[i + 1], friendPoints))
            ++i;
        else if (std::strcmp(argv[i], "--stone") == 0 && hasValue && ReadStone(argv[i + 1], stones.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--card-stone") == 0 && hasValue &&
                 ReadCardStone(argv[i + 1], cardStones.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--trigger-tutorials") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, kMostCurrency, triggerTutorials))
            ++i;
        else if (std::strcmp(argv[i], "--tutorial") == 0 && hasValue && ReadNumber(argv[i + 1], 0, 65535, tutorialStep))
            ++i;
        else if (std::strcmp(argv[i], "--default-card") == 0 && hasValue && ReadNumber(argv[i + 1], 1, 2, defaultCard))
            ++i;
        else if (std::strcmp(argv[i], "--collection") == 0 && hasValue &&
                 ReadCollection(argv[i + 1], collections.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--globes") == 0 && hasValue && ReadNumber(argv[i + 1], 0, 9999, globes))
            ++i;
        else if (std::strcmp(argv[i], "--pvp-team") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 1, 2147483647L, pvpSupport))
            ++i;
        else if (std::strcmp(argv[i], "--story-record") == 0 && hasValue &&
                 ReadStoryRecord(argv[i + 1], storyRecords.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--push-reply") == 0 && hasValue)
            pushReply = argv[++i];
        else if (std::strcmp(argv[i], "--address") == 0 && hasValue && IsLoopbackAddress(argv[i + 1]))
            address = argv[++i];
        else if (std::strcmp(argv[i], "--port") == 0 && hasValue && ReadCount(argv[i + 1], 0, port))
            ++i;
        else if (std::strcmp(argv[i], "--packs") == 0 && hasValue && ReadCount(argv[i + 1], 1, packs))
            ++i;
        else if (std::strcmp(argv[i], "--pack-bytes") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, kMostPackBytes, packBytes))
            ++i;
        else if (std::strcmp(argv[i], "--fault") == 0 && hasValue && ReadFault(argv[i + 1], faults.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--clock") == 0 && hasValue && ReadMoment(argv[i + 1]))
            clock = argv[++i];
        else if (std::strcmp(argv[i], "--still-clock") == 0)
            stillClock = true;
        else if (std::strcmp(argv[i], "--vorn") == 0 && hasValue && ReadStamina(argv[i + 1], vorn, maxVorn))
            ++i;
        else if (std::strcmp(argv[i], "--package-offer") == 0 && hasValue &&
                 ReadPackageOffer(argv[i + 1], packageOffers.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--buff") == 0 && hasValue &&
                 ReadPair(argv[i + 1], 1, 525600, buffs.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--maintenance") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 1, 2147483647L, maintenance))
            ++i;
        else if (std::strcmp(argv[i], "--notice") == 0 && hasValue && argv[i + 1][0] != '\0')
            notice = argv[++i];
        else if (std::strcmp(argv[i], "--sponsor-count") == 0 && hasValue &&
                 ReadPair(argv[i + 1], 0, 9999, sponsorCounts.emplace_back()))
            ++i;
        else if (std::strcmp(argv[i], "--manager") == 0 && hasValue &&
                 ReadPair(argv[i + 1], 0, 2147483647L, managers.emplace_back()) &&
                 managers.back().first < static_cast<int32_t>(servers::kManagerSlotCount))
            ++i;
        else if (std::strcmp(argv[i], "--recall-offer") == 0 && hasValue &&
                 ReadPair(argv[i + 1], 1, 525600, recallOffer) && recallOffer.second > 0)
            ++i;
        else if (std::strcmp(argv[i], "--recommended") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, servers::kWorldPlayerCount, recommended))
            ++i;
        else if (std::strcmp(argv[i], "--gacha-pity") == 0 && hasValue &&
                 ReadNumber(argv[i + 1], 0, servers::kPityDraws - 1, gachaPity))
            ++i;
        else
        {
            std::fprintf(
                stderr,
                "usage: kesto-content-server [--address 127.X.Y.Z] [--port N] [--packs N] [--pack-bytes N (0 to %ld)] "
                "[--new-player] [--terms-page] [--registration-error N (1 to 99999)] [--no-game-server] "
                "[--no-chat-server] "
                "[--notice-init-text TEXT] [--notice-views] [--push-reply TEXT] [--stamina N/MAX] "
                "[--account-file PATH] [--account-db PATH] [--seed N] [--level N (0 to 999)] [--exp N] [--gold N] "
                "[--crystals N] [--nickname NAME] [--held-card HANDLE:ID[:LEVEL[:PERCENT]]]... [--dimension-stones N] "
                "[--friend-points TOTAL:GAIN:JOINS] [--stone SID:ID:LEVEL[:OPTION:VALUE]]... "
                "[--card-stone CARD:SLOT:SID]... [--trigger-tutorials N] [--tutorial N] "
                "[--default-card N] [--collection ID:STATE[:STATE]...]... [--globes N] [--pvp-team SUPPORT] "
                "[--story-record MATCH:STATUS[:MISSION[:STATE:VALUE]...]]... [--clock \"YYYY-MM-DD HH:MM:SS\" "
                "[--still-clock]] "
                "[--package-offer SLOT:PACKAGE:MINUTES:BUYS]... [--buff ID:MINUTES]... [--maintenance SECONDS] "
                "[--notice TEXT] [--sponsor-count TYPE:N]... [--vorn N/MAX] [--manager SLOT:CARD]... "
                "[--recommended N (0 to 24)] [--recall-offer CHARACTER:MINUTES] [--gacha-pity N (0 to 42)] "
                "[--fault unanswered:N|"
                "corrupt-pack:N|large-entry:N|corrupt-table:N|unlisted-table:N|dropped-in-match:N|"
                "unanswered-result:N|malformed-result:N]...\n",
                kMostPackBytes);
            return 2;
        }
    }
    // The world's clock: --clock's moment, else the device's clock setting the player reads too; it
    // moves on from here. DateTime.Now of the program (the server date's answer) reads it too.
    const char* deviceClock = std::getenv("KESTO_DEVICE_CLOCK");
    const std::optional<int64_t> moment = !clock.empty()                                   ? ReadMoment(clock.c_str())
                                          : deviceClock != nullptr && *deviceClock != '\0' ? ReadMoment(deviceClock)
                                                                                           : std::nullopt;
    if (moment)
    {
        gWorldClock.set = true;
        gWorldClock.still = stillClock;
        gWorldClock.startMs = *moment * 1000;
        gWorldClock.start = std::chrono::steady_clock::now();
        System::SetDateTimeNowSource(&WorldNowTicks);
    }
    else if (stillClock)
    {
        std::fprintf(stderr, "kesto-content-server: --still-clock holds a moment set by --clock or KESTO_DEVICE_CLOCK, "
                             "and neither is set\n");
        return 2;
    }
    // The experience --exp gives lies inside the account's level: what the level needs to reach the
    // next is already the next level's (the top level's grows on).
    const uint16_t startLevel = static_cast<uint16_t>(std::max(homeLevel, 0L));
    if (const int64_t need = servers::ExpToNextLevel(startLevel); homeExp >= 0 && need > 0 && homeExp >= need)
    {
        std::fprintf(stderr, "kesto-content-server: --exp %ld reaches past level %d, which needs %lld to the next\n",
                     homeExp, static_cast<int>(startLevel), static_cast<long long>(need));
        return 2;
    }
    const std::function<int64_t()> worldClockMs = [] { return WorldNowMs(); };
    std::optional<servers::AccountState> account;
    if (!accountPath.empty() && !newPlayer)
    {
        std::string error;
        account = servers::ReadAccountFile(accountPath, error);
        if (!error.empty())
        {
            const std::string aside = accountPath + ".unreadable";
            std::error_code failed;
            std::filesystem::rename(accountPath, aside, failed);
            std::fprintf(stderr,
                         "kesto-content-server: the account file %s is no account: %s; %s, and a new account starts\n",
                         accountPath.c_str(), error.c_str(),
                         failed ? "it could not be moved aside" : ("it is kept as " + aside).c_str());
        }
    }
    if (!accountPath.empty() && !databasePath.empty())
    {
        std::fprintf(stderr, "kesto-content-server: --account-file and --account-db name two homes of one account\n");
        return 2;
    }
    // The world's database: opened as it stands (a file that is no database of this version moved
    // aside, a new world started), or made new, with an old account file beside it imported once.
    std::shared_ptr<servers::WorldDatabase> world;
    bool newWorld = true;
    std::string accountFrom;
    if (!databasePath.empty() && gameServing)
    {
        try
        {
            servers::AccountWorld opened = servers::OpenAccountWorld(databasePath, newPlayer);
            for (const std::string& error : opened.errors)
                std::fprintf(stderr, "kesto-content-server: %s\n", error.c_str());
            world = std::move(opened.db);
            newWorld = opened.isNew;
            accountFrom = opened.from;
            if (opened.imported)
                account = std::move(opened.imported);
        }
        catch (const servers::DatabaseError& e)
        {
            std::fprintf(stderr, "kesto-content-server: %s\n", e.what());
            return 1;
        }
    }
    for (const FaultOption& fault : faults)
        if ((fault.kind == "corrupt-pack" || fault.kind == "large-entry") && fault.n > packs)
        {
            std::fprintf(stderr, "kesto-content-server: --fault %s:%d names a pack past the %d served\n",
                         fault.kind.c_str(), fault.n, packs);
            return 2;
        }

    // The end signals wait for the main thread alone: blocked before the host's threads start, so
    // they inherit the mask.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    content::ContentTree tree = content::FirstStartTree(packs, static_cast<size_t>(packBytes));
    if (!AddGameData(tree))
        return 1;
    content::AddHeroineAtlases(tree, packs, static_cast<size_t>(packBytes));
    std::vector<FaultLog> faultLog;
    for (const FaultOption& fault : faults)
        if (fault.kind == "large-entry")
        {
            // After the pack's text file, before its filler.
            std::vector<content::ZipEntry> entries = content::FirstStartPackEntries(fault.n, packBytes);
            const std::string large = servers::PatternBody(kLargeEntryBytes);
            entries.insert(entries.begin() + 1, {"FirstStart_" + std::to_string(fault.n) + "_large.bin",
                                                 content::Bytes(large.begin(), large.end())});
            tree.AddZipPack(fault.n, entries);
        }
    std::vector<content::PatchRecord> tables;
    for (const content::PatchRecord& record : tree.PatchRecords())
        if (record.path == kTablePath)
            tables.push_back(record);
    for (const FaultOption& fault : faults)
        if ((fault.kind == "corrupt-table" || fault.kind == "unlisted-table") &&
            static_cast<size_t>(fault.n) > tables.size())
        {
            std::fprintf(stderr, "kesto-content-server: --fault %s:%d names a table past the %zu listed\n",
                         fault.kind.c_str(), fault.n, tables.size());
            return 2;
        }
    for (const FaultOption& fault : faults)
        if (fault.kind == "unlisted-table")
            tree.Unlist(kTablePath, tables[static_cast<size_t>(fault.n - 1)].fileName);
    // The request log names sizes only: the bytes themselves stay with the host.
    std::map<std::string, size_t> sizes;
    for (const auto& [path, bytes] : tree.Files())
        sizes[path] = bytes.size();
    servers::LoopbackContentServer server(port);
    if (!server.Listening())
    {
        std::fprintf(stderr, "kesto-content-server: cannot listen on 127.0.0.1 port %d\n", port);
        return 1;
    }
    server.ServeTree(tree);
    for (const FaultOption& fault : faults)
    {
        if (fault.kind == "unanswered")
        {
            server.SetFault(content::ContentTree::kAppInfoPath, {servers::ContentFault::Kind::Cut, 0, fault.n});
            faultLog.push_back({content::ContentTree::kAppInfoPath, "not answered", fault.n});
        }
        else if (fault.kind == "corrupt-pack")
        {
            const std::string path = content::ContentTree::ZipPackPath(fault.n);
            server.SetFault(path, {servers::ContentFault::Kind::Corrupt, 0, 1});
            faultLog.push_back({path, "corrupt bytes", 1});
        }
        else if (fault.kind == "corrupt-table")
        {
            const std::string path = content::ContentTree::PatchFilePath(tables[static_cast<size_t>(fault.n - 1)]);
            server.SetFault(path, {servers::ContentFault::Kind::Corrupt, 0, kCorruptTableDownloads});
            faultLog.push_back({path, "corrupt bytes", kCorruptTableDownloads});
        }
    }
    std::printf("%s\n", server.BaseUrl().c_str());
    // The gateway answers the device-id requests with the one device id of this loopback world.
    const std::string gatewayCa = servers::LoopbackHttpHost::TestCaBundlePath();
    if (gatewayCa.empty())
    {
        std::fprintf(stderr, "kesto-content-server: the gateway's test CA could not be made\n");
        return 1;
    }
    // The same host is the account platform's API and web host under its own names, which the
    // player's host table sends to 127.0.0.1 (the line "platform port: N" names its port).
    servers::LoopbackPlatformHost gateway(servers::LoopbackHttpHost::Transport::HttpsCaSigned,
                                          {"api.nerrow.test", "web.nerrow.test"});
    gateway.SetAuthCookie("dovra2auth", ".nerrow.test");
    // The player's device reports a system before 9.0, where the platform's library speaks plain
    // http to its hosts: the platform's names also have a plain host of their own, and the line
    // "platform port: N" names that one.
    servers::LoopbackPlatformHost platform(servers::LoopbackHttpHost::Transport::Http,
                                           {"api.nerrow.test", "web.nerrow.test"});
    platform.SetAuthCookie("dovra2auth", ".nerrow.test");
    // Facebook's and Google's hosts (https with the gateway's test CA), under their own names,
    // which the player's host table sends here too (the line "social port: N").
    servers::LoopbackSocialHosts social("facebook.test", "google.test");
    servers::LoopbackPlatformHost::Member member;
    member.uid = servers::kLoopbackMemberUid;
    member.sessionKey = kMemberSessionKey;
    member.authBy = "dovra";
    member.authValue = "loopback-member-auth";
    for (servers::LoopbackPlatformHost* host : {&gateway, &platform})
        host->SetMember(member);
    if (registrationError != 0)
        platform.OnPlatformApi(
            "device/registered", [registrationError](const servers::LoopbackPlatformHost::PlatformCall&) {
                return nlohmann::json{{"error_code", registrationError}, {"error_msg", "registration refused"}};
            });
    // On a world's database each new device's guest gets a uid no account of the world holds yet,
    // so that two devices (two homes) against one world are two players; without one, the one
    // guest of this loopback world.
    if (world)
    {
        auto handedOut = std::make_shared<std::pair<std::mutex, int64_t>>();
        handedOut->second = kFirstGuestUid;
        const auto guestCreated = [world, handedOut](const servers::LoopbackPlatformHost::PlatformCall& call) {
            const auto did = call.cookies.find("did");
            std::lock_guard<std::mutex> lock(handedOut->first);
            const int64_t uid = servers::FreeGuestUid(*world, handedOut->second);
            handedOut->second = uid + 1;
            return nlohmann::json{{"guest_uid", uid}, {"did", did != call.cookies.end() ? did->second : ""}};
        };
        for (servers::LoopbackPlatformHost* host : {&gateway, &platform})
            host->OnPlatformApi("guest/create", guestCreated);
    }
    const auto deviceId = [](const nlohmann::json&) {
        return nlohmann::json{{"errno", 0}, {"error", "OK"}, {"did", kLoopbackDeviceId}};
    };
    if (noticeInitText)
        gateway.OnNotice("/init", [text = *noticeInitText](const servers::LoopbackPlatformHost::PlatformCall&) {
            return servers::LoopbackPlatformHost::NoticeReply{200, text};
        });
    if (noticeViews)
        gateway.OnNotice("/init", [&gateway](const servers::LoopbackPlatformHost::PlatformCall&) {
            const nlohmann::json views = nlohmann::json::array({{{"url", gateway.NoticePageUrl("main")},
                                                                 {"board", "custom"},
                                                                 {"webview_type", "main"},
                                                                 {"pid", "main"},
                                                                 {"margin", 10},
                                                                 {"wratio", 9}},
                                                                {{"url", gateway.NoticePageUrl("event")},
                                                                 {"board", "full"},
                                                                 {"webview_type", "event"},
                                                                 {"pid", "event"}}});
            return servers::LoopbackPlatformHost::NoticeReply{
                200, servers::LoopbackPlatformHost::NoticeReplyText(1, 1, views)};
        });
    if (pushReply)
        for (const char* path : {"/api/register.php", "/api/unregister.php", "/api/confirm.php"})
            gateway.OnNotice(path, [text = *pushReply](const servers::LoopbackPlatformHost::PlatformCall&) {
                return servers::LoopbackPlatformHost::NoticeReply{200, text};
            });
    gateway.OnApi("download", deviceId);
    gateway.OnApi("get_did", deviceId);
    gateway.OnApi("update_did", [](const nlohmann::json&) { return nlohmann::json{{"errno", 0}, {"error", "OK"}}; });
    gateway.OnApi("session_log", [](const nlohmann::json&) { return nlohmann::json{{"errno", 0}, {"error", "OK"}}; });
    // Without --terms-page the terms need no agreement: the device id, which the login waits for,
    // comes after the terms decision, and a run that taps no page link would wait for it forever.
    // With --terms-page the gateway asks for the agreement until it has one, as the platform's
    // does.
    const nlohmann::json askTerms = gateway.TermsReply({servers::LoopbackPlatformHost::TermsConfig::Show});
    const nlohmann::json termsAgreed = gateway.TermsReply({servers::LoopbackPlatformHost::TermsConfig::Hide});
    auto agreed = std::make_shared<std::atomic<bool>>(!termsPage);
    gateway.OnApi("get_config", [agreed, askTerms, termsAgreed](const nlohmann::json&) {
        return agreed->load() ? termsAgreed : askTerms;
    });
    gateway.OnApi("agreement", [agreed](const nlohmann::json&) {
        agreed->store(true);
        return nlohmann::json{{"errno", 0}, {"error", "OK"}};
    });
    // The game and chat servers listen on the world's address at the player's own ports: an
    // address another world already holds is an error, never a world shared with it.
    std::unique_ptr<servers::LoopbackGameServer> gameServer;
    std::unique_ptr<servers::LoopbackChatServer> chatServer;
    if (gameServing)
    {
        gameServer = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, address);
        if (!gameServer->Listening())
        {
            std::fprintf(stderr,
                         "kesto-content-server: the game server cannot listen on %s port %d: another world holds "
                         "that address, or it is no loopback address of this machine\n",
                         address.c_str(), servers::LoopbackGameServer::kPort);
            return 1;
        }
        // The chat server beside the game server, on the chat port.
        if (chatServing)
        {
            chatServer = std::make_unique<servers::LoopbackChatServer>(servers::LoopbackChatServer::kPort, address);
            chatServer->SetChannelLines(ChannelLines());
        }
        if (chatServer == nullptr)
            std::printf("chat server: none\n");
        else if (chatServer->Listening())
            std::printf("chat server port: %d\n", chatServer->Port());
        else
            std::fprintf(stderr, "kesto-content-server: the chat server cannot listen on %s port %d\n", address.c_str(),
                         servers::LoopbackChatServer::kPort);
    }
    KeptAccount kept;
    if (gameServer != nullptr && world)
    {
        gameServer->SetWorld(world);
        // The program's world runs on the world's clock: the machine's stamina comes back while it is
        // stopped too.
        gameServer->SetClock(worldClockMs);
    }
    // --clock holds the world that keeps no database at its moment too (without it that clock stands at 0).
    else if (gameServer != nullptr && !clock.empty())
        gameServer->SetClock(worldClockMs);
    // A world resumed from its database keeps its account as the last run left it.
    const bool seedAccount = !world || newWorld;
    if (gameServer != nullptr && seedAccount)
    {
        gameServer->SetPlayerNickName(account ? account->nickname : newPlayer ? "" : nickname);
        // The known player has finished the tutorial; a new one starts it in the lobby.
        if (account)
        {
            gameServer->SetPlayerTutorial(account->tutorial);
            gameServer->SetPlayerDefaultCard(account->defaultCard);
        }
        else if (!newPlayer)
            gameServer->SetPlayerTutorial(tutorialStep >= 0 ? static_cast<uint16_t>(tutorialStep) : kTutorialDone);
        std::vector<game::BasicCard> held = account && account->cards ? *account->cards : PlayedFixtureCards();
        // The experience of each card given at its level and part of it, on its character's curve.
        const servers::EnchantCharacters characters =
            servers::EnchantCharactersOf(content::DesignTableXml(game::eDB::CHARACTER));
        for (HeldCardOption extra : extraCards)
        {
            const auto row = characters.find(extra.card.iId);
            if (extra.card.iLv > 1 || extra.percent > 0)
                extra.card.iExp = servers::ExpIntoLevel(
                    extra.card.iId, row != characters.end() ? row->second : servers::EnchantCharacter{}, extra.card.iLv,
                    extra.percent);
            held.push_back(extra.card);
        }
        for (const CardStone& worn : cardStones)
        {
            const auto card = std::find_if(held.begin(), held.end(),
                                           [&](const game::BasicCard& c) { return c.iHandle == worn.card; });
            if (card == held.end())
            {
                std::fprintf(stderr,
                             "kesto-content-server: --card-stone names the card %ld, which the account does not hold\n",
                             worn.card);
                return 2;
            }
            card->iItemHandle[worn.slot] = worn.stone;
        }
        std::vector<game::Team> teams = {content::matchfixture::HeldTeamRecord()};
        if (pvpSupport >= 0)
        {
            game::Team pvp = teams[0];
            pvp.iTeamId = static_cast<int8_t>(game::TeamFormation::kPVPTeamIdx - 1);
            teams.push_back(pvp);
        }
        gameServer->SetHeldCards(held, teams);
        if (!managers.empty())
        {
            std::vector<servers::ManagerSlot> slots(servers::kManagerSlotCount);
            for (const auto& [slot, card] : managers)
            {
                if (std::none_of(held.begin(), held.end(),
                                 [card](const game::BasicCard& c) { return c.iHandle == card; }))
                {
                    std::fprintf(stderr,
                                 "kesto-content-server: --manager names the card %d, which the account does not hold\n",
                                 card);
                    return 2;
                }
                slots[static_cast<size_t>(slot)].card = card;
            }
            servers::WorldDatabase& slotsDb = gameServer->World();
            slotsDb.Transact([&] { servers::SetManagerSlotsOf(slotsDb, servers::kPlayerAccount, slots); });
        }
        if (recallOffer.first != 0)
        {
            servers::WorldDatabase& offerDb = gameServer->World();
            const int64_t from = gameServer->Now() / 1000;
            offerDb.Transact([&] {
                servers::SetRecallOfferOf(offerDb, servers::kPlayerAccount,
                                          {recallOffer.first, from, from + int64_t{recallOffer.second} * 60, false});
            });
        }
        if (pvpSupport >= 0)
            gameServer->SetPvpSupportCard(pvpSupport);
        if (globes >= 0)
            gameServer->SetPlayerGlobes(static_cast<int32_t>(globes), kGlobeRefillMs);
        // The level's maxima first: a Vorn given below stands over its row's.
        if (homeLevel >= 0)
            gameServer->SetPlayerHomeLevel(static_cast<uint16_t>(homeLevel));
        if (vorn >= 0)
            gameServer->SetPlayerVorn(static_cast<int32_t>(vorn), static_cast<int32_t>(maxVorn));
        if (!stones.empty())
            gameServer->SetPlayerStones(stones);
        if (!collections.empty())
            gameServer->SetCollections(collections);
        if (defaultCard >= 0)
            gameServer->SetPlayerDefaultCard(static_cast<uint8_t>(defaultCard));
        if (triggerTutorials >= 0)
            gameServer->SetPlayerTriggerTutorials(static_cast<int32_t>(triggerTutorials));
        if (homeExp >= 0)
            gameServer->SetPlayerExp(homeExp);
        // Gold enough for the enchants of the tutorial and more.
        gameServer->SetPlayerGold(startGold);
        if (dimensionStones >= 0)
            gameServer->SetPlayerDimensionStones(static_cast<int32_t>(dimensionStones));
        if (friendPoints[0] >= 0)
            gameServer->SetPlayerFriendPoints(friendPoints[0], static_cast<int32_t>(friendPoints[1]),
                                              static_cast<int32_t>(friendPoints[2]));
        // Room for the cards the account holds and those its draws bring.
        gameServer->SetPlayerCardCapacity(kRoadCardCapacity);
        servers::WorldDatabase& db = gameServer->World();
        db.Transact([&] {
            db.Prepare("UPDATE accounts SET crystals = ?1 WHERE id = ?2")
                .BindAll(startCrystals, servers::kPlayerAccount)
                .Run();
            // What the account starts with was given, not earned: its play record starts empty.
            db.Prepare("DELETE FROM play_records WHERE account = ?1").BindAll(servers::kPlayerAccount).Run();
        });
        // The shop's packages a new account is offered, from now on the server's clock (or those given, not bought
        // yet).
        servers::PackageOffers offers = servers::NewAccountPackageOffers(gameServer->Now());
        if (!packageOffers.empty())
        {
            offers.offers = packageOffers;
            for (servers::PackageOffer& offer : offers.offers)
                offer.endsAt += gameServer->Now();
            offers.bonusFirstPurchase = true;
        }
        servers::SetPackageOffersOf(db, servers::kPlayerAccount, offers);
        if (gachaPity >= 0)
            db.Transact([&] {
                servers::GachaState gacha = servers::ReadGachaState(db, servers::kPlayerAccount);
                gacha.notLevel5 = gachaPity;
                servers::WriteGachaState(db, servers::kPlayerAccount, gacha);
            });
        if (world)
        {
            servers::PopulateWorld(*world, static_cast<uint32_t>(worldSeed));
            servers::SetRecommendedBy(*world, servers::kPlayerAccount, static_cast<int>(recommended),
                                      WorldNowMs() / 1000);
        }
    }
    if (gameServer != nullptr)
    {
        kept.path = accountPath;
        kept.records = !seedAccount            ? servers::StoryMatchesOf(*world, servers::kPlayerAccount)
                       : account               ? account->matches
                       : !storyRecords.empty() ? storyRecords
                                               : servers::FirstStoryRecords();
        servers::StoryRecordsChanged changed;
        if (!accountPath.empty())
            changed = [&kept, server = gameServer.get()](const std::vector<game::BasicMatch>& records) {
                {
                    std::lock_guard<std::mutex> lock(kept.mutex);
                    kept.records = records;
                }
                kept.Write(*server);
            };
        servers::MatchRoadAccount road{kept.records, changed, {}, seedAccount};
        for (const FaultOption& fault : faults)
            if (const auto kind = MatchFault(fault.kind))
            {
                road.fault = {*kind, fault.n};
                std::printf("game server fault: %s for %d\n", fault.kind.c_str(), fault.n);
            }
        servers::ServeTheMatchRoad(*gameServer, road);
        servers::HeldCardsChanged cardsChanged;
        if (!accountPath.empty())
            cardsChanged = [&kept, server = gameServer.get()](const std::vector<game::BasicCard>&) {
                kept.Write(*server);
            };
        // The enchant reads the design data's characters (their grades, elements, enchant bases and evolutions) and the
        // managers' talent skills.
        const servers::EnchantCharacters designCharacters = servers::EnchantCharactersOf(
            content::DesignTableXml(game::eDB::CHARACTER), content::DesignTableXml(game::eDB::EVOLUTION));
        servers::ServeTheTutorialScreens(*gameServer, cardsChanged, designCharacters,
                                         servers::TalentSkillsOf(content::DesignTableXml(game::eDB::SKILL)));
        // The recall of a card, on the account's offer.
        servers::ServeTheRecall(*gameServer, designCharacters);
        servers::ServeTheColosseum(*gameServer);
        servers::ServeTheSocialWorld(
            *gameServer, [worldClockMs] { return worldClockMs() / 1000; }, designCharacters);
        servers::ServeTheAllStarRooms(*gameServer);
        servers::ServeTheTransferMarket(*gameServer, [worldClockMs] { return worldClockMs() / 1000; });
        // The PvP content's league and arena information and their opponents.
        servers::ServeThePvpLeague(*gameServer);
        servers::ServeThePvpArena(*gameServer);
        servers::ServeTheCommerce(*gameServer);
        servers::ServeTheCards(*gameServer);
        servers::ServeTheCharacters(*gameServer);
        servers::ServeTheAccount(*gameServer);
        // A login on a new day is paid that day's reward of the attendance calendar the client shows.
        gameServer->SetDailyRewards(
            servers::DailyRewardsOf(content::DesignTableXml(game::eDB::DAILYEVENT_A), "DailyeventA"));
        // The device store's purchases, on the gateway's host (the player's "StoreServer" setting), paid
        // into the account the buying player signed in on its game connection.
        gateway.OnNotice(
            "/store/purchase", [server = gameServer.get(),
                                catalogue = servers::StoreCatalogueOf(content::DesignTableXml(game::eDB::CRYSTAL))](
                                   const servers::LoopbackPlatformHost::PlatformCall& call) {
                const servers::StoreAnswer answer = servers::AnswerStorePurchase(*server, catalogue, call.body);
                std::printf("store: %s %s: %d %s\n", call.method.c_str(), call.path.c_str(), answer.httpStatus,
                            answer.body.c_str());
                std::fflush(stdout);
                return servers::LoopbackPlatformHost::NoticeReply{answer.httpStatus, answer.body};
            });
        if (seedAccount && !ApplyWorldOptions(*gameServer, buffs, maintenance, notice, sponsorCounts))
            return 2;
        if (stamina >= 0)
            gameServer->SetPlayerStamina(static_cast<int32_t>(stamina), static_cast<int32_t>(maxStamina),
                                         kStaminaPointMs);
        std::printf("game server port: %d\n", gameServer->Port());
        const std::string player = gameServer->PlayerNickName();
        std::printf("game server player: %s\n", !player.empty() ? player.c_str() : "a new player, no nickname");
        if (world)
            std::printf("%s\n", AccountLine(accountFrom, kept.records, gameServer->HeldCards().size()).c_str());
        if (!accountPath.empty())
            std::printf("%s\n", AccountLine(account ? "the account file's" : "a new account file", kept.records,
                                            gameServer->HeldCards().size())
                                    .c_str());
    }
    else
        std::printf("game server: served elsewhere\n");
    std::printf("world address: %s\n", address.c_str());
    std::printf("terms: %s\n", termsPage ? "agreed on the gateway's page" : "no agreement asked");
    std::printf("gateway: %s\n", gateway.GatewayUrl().c_str());
    std::printf("gateway CA: %s\n", gatewayCa.c_str());
    std::printf("platform port: %d\n", platform.Port());
    std::printf("social port: %d\n", social.Port());
    if (registrationError != 0)
        std::printf("platform device check: refused with error %ld\n", registrationError);
    std::fflush(stdout);
    size_t envelopesLogged = 0;
    size_t noticeLogged = 0;
    size_t platformLogged = 0;
    size_t gameLogged = 0;
    size_t answersLogged = 0;

    size_t logged = 0;
    const timespec poll = {0, kLogPollNanoseconds};
    int signal = -1;
    while (signal < 0)
    {
        signal = sigtimedwait(&ending, nullptr, &poll);
        const std::vector<servers::HttpRequest> requests = server.Host().Requests();
        for (; logged < requests.size(); ++logged)
        {
            const servers::HttpRequest& request = requests[logged];
            std::string met;
            for (FaultLog& fault : faultLog)
                if (fault.path == request.path && fault.times > 0)
                {
                    --fault.times;
                    met = ", " + fault.note;
                    break;
                }
            const auto file = sizes.find(request.path);
            if (file != sizes.end())
                std::printf("content server: %s %s (%zu bytes%s)\n", request.method.c_str(), request.path.c_str(),
                            file->second, met.c_str());
            else
                std::printf("content server: %s %s (404)\n", request.method.c_str(), request.path.c_str());
        }
        const std::vector<servers::LoopbackPlatformHost::Envelope> envelopes = gateway.Envelopes();
        for (; envelopesLogged < envelopes.size(); ++envelopesLogged)
        {
            const servers::LoopbackPlatformHost::Envelope& envelope = envelopes[envelopesLogged];
            const nlohmann::json request = nlohmann::json::parse(envelope.plainText, nullptr, false);
            const std::string api = request.is_object() && request.contains("api") && request["api"].is_string()
                                        ? request["api"].get<std::string>()
                                        : std::string("?");
            std::printf("gateway: POST /gateway.php api \"%s\" (%s)\n", api.c_str(),
                        envelope.verified ? "verified" : "not verified");
        }
        const std::vector<servers::LoopbackPlatformHost::PlatformCall> noticeCalls = gateway.PlatformCalls();
        for (; noticeLogged < noticeCalls.size(); ++noticeLogged)
            if (const std::string line = NoticeLine(noticeCalls[noticeLogged]); !line.empty())
                std::printf("%s\n", line.c_str());
        const std::vector<servers::LoopbackPlatformHost::PlatformCall> calls = platform.PlatformCalls();
        for (; platformLogged < calls.size(); ++platformLogged)
            std::printf("platform: %s %s\n", calls[platformLogged].method.c_str(), calls[platformLogged].path.c_str());
        const std::vector<servers::GameFrame> frames =
            gameServer != nullptr ? gameServer->Received() : std::vector<servers::GameFrame>{};
        for (; gameLogged < frames.size(); ++gameLogged)
            std::printf("%s\n", GameRequestLine(frames[gameLogged], kMemberSessionKey).c_str());
        // The answers in the requests' order, each once the server is done with its request (a
        // later one waits for it, so a line's number is its request's place among the lines above).
        const std::vector<servers::GameAnswer> answers =
            gameServer != nullptr ? gameServer->Answers() : std::vector<servers::GameAnswer>{};
        for (; answersLogged < answers.size() && answersLogged < gameLogged && answers[answersLogged].done;
             ++answersLogged)
            std::printf("%s\n",
                        GameAnswerLine(answersLogged + 1, frames[answersLogged], answers[answersLogged]).c_str());
        std::fflush(stdout);
    }
    if (gameServer != nullptr && !accountPath.empty())
        kept.Write(*gameServer);
    std::printf("content server: stopped after %zu requests\n", logged);
    return 0;
}
