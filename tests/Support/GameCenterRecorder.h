#pragma once
// For the Game Center bridge's own tests and benchmark: the answers the bridge sends by name to
// GameCenterPlatform (and to a GcLeaderboard object) recorded instead of run. Install() points
// those methods of the two script classes at a recording body; each call is kept with its
// arguments as text, its thread and whether that thread was attached to the script runtime.
// Calls may come from any thread.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scripting-api/social/GameCenterRecords.h"

namespace gamecenter_record
{
struct Call
{
    std::string name; // the method ("GcLeaderboard.SetTitle" for the leaderboard's)
    std::vector<std::string> args;
    std::thread::id thread;
    bool attached = false; // the thread was attached to the script runtime
};
// Records the answers from now on (once per program; the platform's own bodies no longer run).
void Install();
std::vector<Call> Calls();
void Clear();
// The records as the recorder writes them: fields joined by "/", a null text as "null".
std::string Text(brask::String* s);
std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcUserProfileData& d);
std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData& d);
std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcAchievementData& d);
std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcScoreData& d);
// Adds a call of the caller's own (test classes of the same shape).
void Record(std::string name, std::vector<std::string> args);
// Called after each recorded call, on its thread (tests answer from within a delivery); empty: none.
void SetObserver(std::function<void(const Call&)> observer);
} // namespace gamecenter_record
