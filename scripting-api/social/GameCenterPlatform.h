#pragma once
// KestoEngine.SocialPlatforms.GameCenter.GameCenterPlatform until the script side of Game Center
// is built: the completion-banner switch scripts call, and recording forms of the static methods
// through which the Game Center bridge answers (by name), with the leaderboard class whose
// instance methods receive a leaderboard's scores, local score, range and title. Every call is
// recorded with its arguments as text, its thread and whether that thread was attached to the
// script runtime; calls may come from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scripting-api/social/GameCenterRecords.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine::SocialPlatforms::GameCenter
{
class GameCenterPlatform : public brask::Object
{
    BRASK_CLASS(GameCenterPlatform, brask::Object)
public:
    static void ShowDefaultAchievementCompletionBanner(bool value);

    // Answers of the bridge.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t count);
    static void SetFriends(GcUserProfileData data, int32_t index);
    static void SetFriendImage(Texture2D* image, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t count);
    static void SetUser(GcUserProfileData data, int32_t index);
    static void SetUserImage(Texture2D* image, int32_t index);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t count);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t index);
    static void SetAchievementDescriptionImage(Texture2D* image, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(brask::Array<GcAchievementData>* achievements);
    static void ProgressCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(brask::Array<GcScoreData>* scores);
    static void LeaderboardCallbackWrapper(bool success);
};

// A script leaderboard object: what a leaderboard load fills in.
class GcLeaderboard : public brask::Object
{
    BRASK_CLASS(GcLeaderboard, brask::Object)
public:
    void SetScores(brask::Array<GcScoreData>* scores);
    void SetLocalScore(GcScoreData score);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(brask::String* title);
};
} // namespace KestoEngine::SocialPlatforms::GameCenter

namespace gamecenter_record
{
struct Call
{
    std::string name; // the method ("GcLeaderboard.SetTitle" for the leaderboard's)
    std::vector<std::string> args;
    std::thread::id thread;
    bool attached = false; // the thread was attached to the script runtime
};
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
// Where the banner switch goes besides the record (the script side's game service).
using BannerSwitch = void (*)(bool value);
void SetBannerSwitch(BannerSwitch bannerSwitch);
} // namespace gamecenter_record
