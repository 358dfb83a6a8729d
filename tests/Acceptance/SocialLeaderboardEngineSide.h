#pragma once
// The engine side of the leaderboard acceptance: a test behaviour in the probe scene that signs in
// through Social.localUser, loads a Leaderboard through the active platform and reads its loading
// state every pass, and opens the leaderboard screen of one category and time scope. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace leaderboardaccept
{
// The stand-in completes on its threads when asked, and knows the board "board": three scores
// and the local player's, a maximum range and a title.
void PrepareScenario();
void AddProbe();
enum class Request
{
    SignIn,
    LoadBoard,
    ShowBoard,
};
// The probe makes the request in its next Update.
void Ask(Request request);
int PassOfRequest();
// Runs the stand-in's held completions on its threads.
void CompleteOnThreads();

// A callback's answer and the pass it came in.
struct Answered
{
    bool value = false;
    int pass = 0;
};
std::vector<Answered> SignInAnswers();
std::vector<Answered> BoardAnswers();
// The board's loading state as the probe read it in each pass after the load (its pass, state).
std::vector<std::pair<int, bool>> LoadingStates();
// The loaded board: its scores as "rank:value:player", the local score's value, maximum range and
// title.
std::vector<std::string> BoardScores();
long long LocalScore();
unsigned MaxRange();
std::string Title();
// The platform screen shown: "<category> <time scope>", or "" when none.
std::string ShownLeaderboard();
} // namespace leaderboardaccept
