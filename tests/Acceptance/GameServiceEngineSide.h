#pragma once
// The engine side of the game-service acceptance: what the GameKit stand-in, the Game Center
// platform and the recording tracker were asked in the running player, and a login on the
// loopback game server whose account has a chosen home level. Neutral header: neither the shell's nor the engine's
// headers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace serviceaccept
{
// Before the launch: the GameKit stand-in completes its requests only when CompleteHeld runs them
// (each on a thread of its own); it declines the sign-in.
void CompleteOnItsThreads();
void DeclineSignIn();
// Runs the stand-in's held completions (those they hold in turn too); answers how many ran.
size_t CompleteHeld();
// The stand-in's sign-ins and reports in order: "Authenticate", "ReportAchievement <id> <percent>
// [banner]", "ReportScore <board> <score>"; and the count of every request it received.
std::vector<std::string> Requests();
size_t AllRequests();
// Whether the bridge's completion banner is on.
bool BannerOn();
// The Game Center platform's local player is signed in; its name and id ("(none)" before it exists).
bool SignedIn();
std::string LocalUserText();
// The journal's lines that contain `line`.
int LogCount(const std::string& line);
// The tracker's calls in order ("Init …", "MeasureSession", …).
std::vector<std::string> TrackerCalls();
// Starts the loopback game server, whose login answer gives the account `homeLevel`, and logs the
// player in by name as a guest; false when the server cannot listen.
bool LogInAtLevel(uint16_t homeLevel);
// The login's replies have all arrived.
bool LoggedIn();
// Ends the connection and stops the server.
void Disconnect();
} // namespace serviceaccept
