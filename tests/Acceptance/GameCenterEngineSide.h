#pragma once
// The engine side of the Game Center acceptance: in the running player (probe scene), a test
// behaviour that makes the bridge's requests from its Update, the GameKit stand-in's scenario
// (completions held for threads of its own), and what the recording GameCenterPlatform received:
// each call with the pass it came in, its thread (main or not) and whether that thread was
// attached. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace gamecenteraccept
{
struct Received
{
    std::string line; // "Name(arg, …)"
    int pass = 0;
    bool onMainThread = false;
    bool attached = false;
};

// Whether the player's loop step is the bridge's queue.
bool LoopStepIsTheBridgesQueue();
// The stand-in scenario: completions held for threads; three friends, two other players, two
// achievement descriptions.
void PrepareScenario();
// From now on the descriptions' load fails.
void FailDescriptions();
// Adds the test behaviour to the scene, which makes its requests in its next Update.
void AddProbe();
enum class Request
{
    Authenticate,
    FriendsThenUsers,
    Descriptions,
};
void Ask(Request request);
// The pass of the request's Update (0 before), and whether the stand-in holds completions.
int PassOfRequest();
size_t HeldCompletions();
// Runs every held completion (and those they queue) on the stand-in's threads.
void CompleteOnThreads();
std::vector<Received> ReceivedCalls();
void ClearReceived();
bool SignedIn();
void SignOut();
std::string UserName();
std::string UserID();
int AttachedThreads();
// The platform log's lines.
std::vector<std::string> PlatformLog();
} // namespace gamecenteraccept
