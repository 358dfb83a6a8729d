#pragma once
// The player's own road to a match, for the acceptances that run it in a child process: the game's
// build launched on the content server program's loopback world (its "Info.json" settings), the
// patch scene's download prompt answered, the design tables loaded by the patch scene itself, the
// login scene's server login, then the match fixture's battle data from the held cards the login
// brought and the "Battle" scene asked for from the lobby through the loading scene. Results go to a folder as
// small text files, one value per line, which the test that started the child reads.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/Support/ChildEnd.h"
#include "tools/servers/AccountRows.h"

class ContentServerProcess;
namespace game
{
class MenuMain;
class TopUserInfo;
} // namespace game
namespace servers
{
class LoopbackGameServer;
class WorldDatabase;
} // namespace servers

namespace fullmatchroad
{
// The settings of the app's "Info.json", as the content server program names them.
bool LaunchOnTheLoopbackWorld(const std::string& infoJson);
// A child's start: the shell's device at `home`, the settings read from the file `infoPath`, the
// player launched on them; false when the player did not start.
bool LaunchFromTheSettingsFile(const std::string& home, const std::string& infoPath);
// A child's road up to the lobby: launched as LaunchFromTheSettingsFile launches it, on to the
// login scene with its tables and, through the guest login, into the lobby, where the package box
// and the day's calendar the lobby opens by itself are closed as a person arriving closes them
// (CloseTheDaysCalendar: each one's backdrop or shade takes every tap that misses it), unless
// `keepThePackageBox`. False, with the road's lines in `failure`, where it stopped.
bool StartAndLogInToTheLobby(const std::string& home, const std::string& infoPath, double roadSeconds,
                             double loginSeconds, std::string& failure, bool keepThePackageBox = false);
// The patch scene's prompt answered when it comes (a first start), until the login scene stands
// with every design table loaded; false when that does not come within the wall-time bound.
bool ReachTheLoginScene(double seconds);
// The login scene's guest login, tapped as a person taps it, on to the lobby; true once the lobby
// stands, the login's replies are all in and the fixture's eleven cards are held. Each pass waits
// for the loopback answers first, so that the pass the lobby is reached at is the same on any
// machine.
bool LogInToTheLobby(double seconds);
// The package box the lobby opens by itself at an arrival past the tutorial (when the shop state
// finds one due), closed as its close button closes it; true when none is due or shown within
// `seconds` of wall time.
bool CloseThePackageBox(double seconds);
// Back in the lobby from a match: the package box or the daily box of the match's offer that the
// lobby opens, closed as a person closes it (the daily box by its close button and its question's
// yes: each box's backdrop takes every tap that misses it); true once none stands and none is coming
// (the lobby's requests answered) within `seconds` of wall time.
bool CloseTheOfferAfterAMatch(double seconds);
// The day's attendance calendar, which the lobby opens at its first arrival of a day, closed as its
// close button closes it (the package box over it closed first); true when it is closed (or was
// never shown) within `seconds` of wall time.
bool CloseTheDaysCalendar(double seconds);
// The wall-time bound the roads give the calendar's close.
constexpr double kCalendarCloseSeconds = 10.0;
// StartAndLogInToTheLobby, then the day's calendar closed: the lobby's menu, or null with where
// the road stopped in `failure`.
game::MenuMain* OpenTheLobby(const std::string& home, const std::string& infoPath, double roadSeconds,
                             double loginSeconds, std::string& failure);
// Passes until the virtual clock reads `time`; false when it already reads more (the road took
// longer) or a pass fails.
bool RunUntilTime(double time);
// The match fixture's battle data from the held cards and the match row the tables hold; false
// when a card or the row is missing.
bool FillTheFixturesBattle();
// Asks for "Battle" and passes until its manager and first state stand. While the loading runs
// on the loading thread, each pass waits for that thread's work to settle first, so that the pass
// the match opens at does not depend on how fast the machine is.
bool LoadTheBattle(double seconds);

// The journal's lines of the road (those of the patch and login scenes, notices, scene loads and
// errors), for a failure's message.
std::string RoadLines();

// The game world of the content server program itself, as scripts/play runs it: its game and chat
// servers on the program's world address (tests/Support/WorldAddress.h), its account database
// "account.db" in the world's folder, made new for the world, and `options` the program's options
// that set the account up (--level N, --gold N, --held-card HANDLE:ID, --stone ..., --tutorial N and
// the others tools/servers/ContentServerMain.cpp names) on top of the road's (the nickname "Kesto",
// the tutorial done, the match fixture's cards and team), or the world (--no-chat-server).
struct GameWorld
{
    std::vector<std::string> options;
};
// The options that hold each of `cards` (handle, the design tables' character ID) beside the
// fixture's, as --held-card holds them.
std::vector<std::string> HeldCardOptions(const std::vector<std::pair<int64_t, int32_t>>& cards);
// A game request the program's log names: its size, the fields the log tells of its kind (" match 10000
// goals 1-0" for a result, " value 3 trigger 0" for a tutorial save, ...; tools/servers/ContentServerMain.cpp)
// and the digest of its bytes (tools/servers/FrameDigest.h). Two are the same request when their bytes are.
struct LoggedRequest
{
    size_t bytes = 0;
    std::string digest;
    std::string fields;
    bool operator==(const LoggedRequest& other) const { return bytes == other.bytes && digest == other.digest; }
};
void PrintTo(const LoggedRequest& request, std::ostream* out);
// What the log tells of a request of these bytes, of each of these requests.
LoggedRequest LoggedAs(const std::vector<uint8_t>& frame);
std::vector<LoggedRequest> LoggedAs(const std::vector<std::vector<uint8_t>>& frames);

// The test's side of the road. The content server program on the loopback world of a suite's
// folder, whose "Info.json" the children read: without a GameWorld its game port is left to the
// test (StartTheGameServer), with one the program serves the game world itself.
class LoopbackWorld
{
public:
    explicit LoopbackWorld(const std::string& suite);
    LoopbackWorld(const std::string& suite, const GameWorld& game);
    ~LoopbackWorld();
    LoopbackWorld(const LoopbackWorld&) = delete;
    LoopbackWorld& operator=(const LoopbackWorld&) = delete;
    // The settings were written: the server started and named its hosts.
    bool Ready() const { return m_Ready; }
    // The server's log, for a failure's message.
    std::string Log() const;
    // Stops the server and gives back how it ended (ContentServerProcess::Stop), for a test that
    // judges the end itself (a world refused at its start); otherwise a bad end fails the test
    // when the world goes.
    childend::End StopContent();
    const std::string& Folder() const { return m_Folder; }
    std::string InfoPath() const { return m_Folder + "/Info.json"; }
    // A child run to its end on this world, as RunChildToItsEnd runs it: `prefix` + "_HOME" names
    // the device (the world's "home" folder), "_INFO" the settings and "_OUT" the results' folder
    // `out`, after them any `more` settings ("NAME=value").
    bool RunChild(const std::string& test, const std::string& prefix, const std::string& out, double seconds,
                  std::string& log, const std::vector<std::string>& more = {}) const;

    // The game world's database, and its rows read beside the program that writes them (read-only;
    // tools/servers/AccountRows.h reads an account's). Throws servers::DatabaseError without one.
    std::string DatabasePath() const { return m_Folder + "/account.db"; }
    std::unique_ptr<servers::WorldDatabase> Rows() const;
    // The player's account row as it stands (tools/servers/AccountRows.h).
    servers::AccountBasics Account() const;
    // The requests named `name` ("CS_EVOLUTION", as game::MsgCommandName names them) the world's game
    // server took, in order, once it has answered every request it took (waited for a few seconds at
    // most: the program logs them as it polls).
    std::vector<LoggedRequest> Requests(const std::string& name) const;
    // The same by the request's id.
    std::vector<LoggedRequest> Requests(uint16_t id) const;
    // The names of all the requests it took, in order.
    std::vector<std::string> RequestNames() const;

private:
    void Start(const std::vector<std::string>& options);
    // Each request the log names with what it tells of it, in order.
    std::vector<std::pair<std::string, LoggedRequest>> LoggedRequests() const;

    std::string m_Folder;
    std::unique_ptr<ContentServerProcess> m_Content;
    bool m_Ready = false;
};
// The game server on the game port at the program's world address, logging in a player named "Kesto" who has finished
// the tutorial and holds the match fixture's cards and team (the server answers the lobby's requests itself: the road
// counts as logged in only once no request waits); null when the port is held.
std::unique_ptr<servers::LoopbackGameServer> StartTheGameServer();

// The world's own answer to `requestId` stays, but the `nth` request of that id (from 1) is answered
// with `frames`: a fault (a refusal, a shortage) the world itself would not give there.
void AnswerTheNthWith(servers::LoopbackGameServer& server, uint16_t requestId, int nth,
                      std::vector<std::vector<uint8_t>> frames);

// Runs this program's child test `test` with `environment` ("NAME=value" each), its output in
// `out`/child.log, until it ends or `seconds` pass (several times as many in the sanitized
// builds). True when it ended in time; its log in `log`.
bool RunChildToItsEnd(const std::string& test, const std::vector<std::string>& environment, const std::string& out,
                      double seconds, std::string& log);

// The environment variable `name` (a child's settings), or empty.
std::string Env(const char* name);
// The frames of the request id `id` the game server received, in order.
std::vector<std::vector<uint8_t>> ReceivedFrames(const servers::LoopbackGameServer& server, uint16_t id);
// A colour line "r g b" a child wrote of its frame; -1 where a part does not read.
std::array<int, 3> Rgb(const std::string& line);

// Logs in to the lobby (StartAndLogInToTheLobby) and closes the day's calendar; the lobby's top
// bar, or null with `failure` told.
game::TopUserInfo* LogInToTheTopBar(const std::string& home, const std::string& infoPath, double roadSeconds,
                                    double loginSeconds, std::string& failure);
// The top bar's button `name` tapped through the screen once it is shown and the bar has slid in.
// False without that button, or when it never showed.
bool TapTheTopBarsButton(game::TopUserInfo* bar, const char* name);

// SC_RecallInfo with one record: an offer of `character`, not used, started now, open a day (a
// login extra of the game server).
std::vector<uint8_t> RecallOfferFrame(int32_t character);

// Writes `lines` to `folder`/`name`, and reads them back.
void WriteLines(const std::string& folder, const std::string& name, const std::vector<std::string>& lines);
std::vector<std::string> ReadLines(const std::string& folder, const std::string& name);
} // namespace fullmatchroad
