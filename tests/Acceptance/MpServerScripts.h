#pragma once
// Engine side of the multiplayer server acceptance: a script behaviour that records the network
// messages the scripts receive (neutral header: plain results only).
#include <string>
#include <vector>

namespace accept
{
// Adds the "NetRecorder" behaviour to the first scene's "Probe" object.
bool AddNetRecorder();
// What it received so far, as "OnServerInitialized -2", "OnPlayerConnected 1", "OnConnectedToServer", ….
std::vector<std::string> NetMessages();
void ClearNetMessages();
} // namespace accept
