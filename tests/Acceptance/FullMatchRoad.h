#pragma once
// The player's own road to a match, for the acceptances that run it in a child process: the game's
// build launched on the content server program's loopback world (its "Info.json" settings), the
// patch scene's download prompt answered, the design tables loaded by the patch scene itself, the
// login scene's server login, then the match fixture's battle data from the held cards the login
// brought and the "Battle" scene asked for from the lobby through the loading scene. Results go to a folder as
// small text files, one value per line, which the test that started the child reads.
#include <functional>
#include <string>
#include <vector>

namespace servers
{
class LoopbackGameServer;
}

namespace fullmatchroad
{
// The game server answers the lobby's main-page requests (notices, default package, boss points)
// with empty answers: the lobby's start waits for them, and the road counts as logged in only once
// no request waits.
void AnswerTheLobbysRequests(servers::LoopbackGameServer& server);
// The settings of the app's "Info.json", as the content server program names them.
bool LaunchOnTheLoopbackWorld(const std::string& infoJson);
// The patch scene's prompt answered when it comes (a first start), until the login scene stands
// with every design table loaded; false when that does not come within the wall-time bound.
bool ReachTheLoginScene(double seconds);
// The login scene's guest login, tapped as a person taps it, on to the lobby; true once the lobby
// stands, the login's replies are all in and the fixture's eleven cards are held. Each pass waits
// for the loopback answers first, so that the pass the lobby is reached at is the same on any
// machine.
bool LogInToTheLobby(double seconds);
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

// Writes `lines` to `folder`/`name`, and reads them back.
void WriteLines(const std::string& folder, const std::string& name, const std::vector<std::string>& lines);
std::vector<std::string> ReadLines(const std::string& folder, const std::string& name);
} // namespace fullmatchroad
