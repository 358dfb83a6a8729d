#pragma once
// KestoEngine.SocialPlatforms.GameCenter.GameCenterPlatform, the social platform of this device,
// over the engine's Game Center bridge, and GcLeaderboard, one leaderboard load.
//
// Every request follows one road: most check first that the local player is signed in (else the
// callback passed in is answered at once with false or a new empty array, and nothing reaches the
// bridge); the callback goes into the static slot of its kind (a later request of the kind
// replaces it) and an internal call starts the request. The bridge answers by calling the private
// static methods below by name, some at once on its completion threads, the final answers through
// its queue on the main thread; they turn the bridge's records into the Impl records, keep them in
// the static caches and call the stored callback. The caches are handed out themselves, not copied.
#include <cstdint>

#include "scripting-api/social/GameCenterRecords.h"
#include "scripting-api/social/SocialRecords.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::SocialPlatforms::GameCenter
{
class GcLeaderboard;

using DescriptionsCallback = System::ActionOf<brask::Ref<AchievementDescriptionArray>>;
using AchievementsCallback = System::ActionOf<brask::Ref<AchievementArray>>;
using ScoresCallback = System::ActionOf<brask::Ref<ScoreArray>>;
using UsersCallback = System::ActionOf<brask::Ref<UserProfileArray>>;
using ProfileCache = brask::Array<brask::Ref<Impl::UserProfile>>;
using DescriptionCache = brask::Array<brask::Ref<Impl::AchievementDescription>>;
using BoardList = System::Collections::Generic::List<brask::Ref<GcLeaderboard>>;

class GameCenterPlatform : public ISocialPlatform
{
    BRASK_CLASS(GameCenterPlatform, ISocialPlatform)
public:
    // Static state, in declaration order.
    static brask::StaticRef<BoolCallback> s_AuthenticateCallback;
    static brask::StaticRef<BoolCallback> s_FriendsCallback;
    static brask::StaticRef<DescriptionsCallback> s_AchievementDescriptionLoaderCallback;
    static brask::StaticRef<AchievementsCallback> s_AchievementLoaderCallback;
    static brask::StaticRef<BoolCallback> s_ProgressCallback;
    static brask::StaticRef<BoolCallback> s_ScoreCallback;
    static brask::StaticRef<ScoresCallback> s_ScoreLoaderCallback;
    static brask::StaticRef<BoolCallback> s_LeaderboardCallback;
    static brask::StaticRef<UsersCallback> s_UsersCallback;
    static brask::StaticRef<DescriptionCache> s_adCache;
    static brask::StaticRef<ProfileCache> s_friends;
    static brask::StaticRef<ProfileCache> s_users;
    static brask::StaticRef<BoolCallback> s_ResetAchievements;
    static brask::StaticRef<Impl::LocalUser> m_LocalUser;
    static brask::StaticRef<BoardList> m_GcBoards;

    static GameCenterPlatform* New();
    // Back to the state of a fresh start: empty slots and caches, no local user, no boards (their
    // native leaderboards released).
    static void ResetForTests();

    // ISocialPlatform and the platform's own operations, in slot order.
    ILocalUser* get_localUser() override;
    void ReportProgress(brask::String* id, double progress, BoolCallback* callback) override;
    void ReportScore(int64_t score, brask::String* board, BoolCallback* callback) override;
    void Authenticate(ILocalUser* user, BoolCallback* callback) override;
    void LoadFriends(ILocalUser* user, BoolCallback* callback) override;
    virtual void LoadAchievementDescriptions(DescriptionsCallback* callback);
    virtual void LoadAchievements(AchievementsCallback* callback);
    virtual void LoadScores(brask::String* category, ScoresCallback* callback);
    // `board` must be a Leaderboard (else InvalidCastException).
    virtual void LoadScores(ILeaderboard* board, BoolCallback* callback);
    // The first load of `board` answers; false for a board never loaded.
    virtual bool GetLoading(ILeaderboard* board);
    virtual void ShowAchievementsUI();
    virtual void ShowLeaderboardUI();
    virtual void LoadUsers(StringArray* userIds, UsersCallback* callback);
    virtual ILeaderboard* CreateLeaderboard();
    virtual IAchievement* CreateAchievement();

    static void ResetAllAchievements(BoolCallback* callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(brask::String* leaderboardID, TimeScope timeScope);

    // The bridge's answers.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Texture2D* texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData data, int32_t number);
    static void SetUserImage(Texture2D* texture, int32_t number);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Texture2D* texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(brask::Array<GcAchievementData>* result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(brask::Array<GcScoreData>* result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    // Helpers of the answers.
    bool VerifyAuthentication();
    static void PopulateLocalUser();
    // Replaces the array by `size` empty slots unless it already has that length.
    static void SafeClearArray(brask::Ref<ProfileCache>& array, int32_t size);
    // A null texture becomes a blank 76 × 76 one; a number outside the array only logs.
    static void SafeSetUserImage(brask::Ref<ProfileCache>& array, Texture2D* texture, int32_t number);
};

class GcLeaderboard : public brask::Object
{
    BRASK_CLASS(GcLeaderboard, brask::Object)
public:
    intptr_t m_InternalLeaderboard; // the bridge's GameCenter::GcLeaderboard; 0 before a load and after Dispose
    brask::Ref<Impl::Leaderboard> m_GenericLeaderboard;

    static GcLeaderboard* New(Impl::Leaderboard* board);
    bool Contains(Impl::Leaderboard* board);
    void SetScores(brask::Array<GcScoreData>* scoreDatas);
    void SetLocalScore(GcScoreData scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(brask::String* title);
    void Internal_LoadScores(brask::String* category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    // False without a native leaderboard.
    bool Loading();
    void Dispose();
    void Finalize();
};

// Registers the native bodies of the platform's internal calls (the start of the script runtime).
void RegisterSocialInternalCalls();
} // namespace KestoEngine::SocialPlatforms::GameCenter
