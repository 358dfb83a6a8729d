#pragma once
// The engine side of the game-service acceptance: what the recording game service and tracker
// were asked in the running player, and a login on the loopback game server whose account has a
// chosen home level. Neutral header: neither the shell's nor the engine's headers.
#include <cstdint>
#include <string>
#include <vector>

namespace serviceaccept
{
// The game service's requests in order: "ShowBanner true", "Authenticate",
// "ReportProgress <id> <progress>", "ReportScore <board> <score>".
std::vector<std::string> Requests();
// The local player is signed in.
bool SignedIn();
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
