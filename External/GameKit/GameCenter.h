#pragma once
// The Game Center bridge: the platform's GameKit classes looked up by name once their framework is
// loaded, the local player's sign-in, name, id, age flag and photo, friends and other players,
// achievement descriptions, achievements and progress reports, scores, leaderboards and the two
// platform screens. Results reach scripts as calls of named static methods of the script class
// GameCenterPlatform (and, for a leaderboard object, of its instance methods): some at once on
// the thread that produced them, attached to the script runtime for the call, the others through
// a queue the player loop empties one entry per frame on the main thread.
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

class UIImage;
class GKLeaderboard;

namespace GameCenter
{
// The value of a queued entry that carries no argument.
constexpr int kNoArgument = -1000;

// Loads the GameKit bundle and resolves its classes, once; answers whether GKLocalPlayer is there.
// A failed lookup is not repeated, and a missing class makes the operations using it do nothing.
bool InitGCClasses();

// ---- delivery ----
// Calls GameCenterPlatform's static method `name` (any parameter count) on the calling thread,
// attached to the script runtime when it is not the main thread; the result is ignored. An integer
// reaches a bool parameter as 0/1 → false/true.
void InvokeGameCenterCallback(const char* name);
void InvokeGameCenterCallback(const char* name, int value);
void InvokeGameCenterCallback(const char* name, ScriptingArray* array);
void InvokeGameCenterCallback(const char* name, ScriptingObject* object, int index);
void InvokeGameCenterCallback(const char* name, void* record, int index);
// Queued for the main thread.
void TriggerCallbackOnMainThread(const char* name, int value);
void TriggerCallbackOnMainThread(const char* name);
// The player loop's step: delivers the oldest queued entry, at most one per call.
void ExecuteGameCenterCallbacks();
size_t QueuedCallbacksForTests();

// ---- images ----
// A platform image as a script texture (format 5, the image's size in points, its PNG decoded).
ScriptingObject* GCImageToTexture2D(UIImage* image);
// A 76 × 76 texture of format 5 whose pixels are not set.
ScriptingObject* CreateEmptyUserImage();

// ---- the local player ----
class GcLocalUser
{
public:
    static GcLocalUser* GetInstance();
    void Authenticate();
    bool GetAuthenticated();
    std::string GetUserName();
    std::string GetUserID();
    bool GetIsUnderage();
    ScriptingObject* GetUserImage();
    void LoadFriends();
    void LoadUsers(ScriptingArray* ids);

    bool Supported() const { return m_Supported; }
    ScriptingDomain* Domain() const { return m_Domain; }
    void SetUserImage(ScriptingObject* image);
    // Forgets the instance (its image handle freed) and the class lookup.
    static void ResetForTests();

private:
    GcLocalUser();
    bool m_Supported = false;
    ScriptingDomain* m_Domain = nullptr;
    uint32_t m_Image = 0; // GC handle of the player's image, 0 when none
};

// Friends and other players: their records, photos, and the end of the load.
class PlayerWrapper
{
public:
    static void LoadFriends();
    static void LoadUsers(const std::vector<std::string>& identifiers);
};

// ---- achievements ----
class GcAchievementDescription
{
public:
    static void LoadAchievementDescriptions();
};

class GcAchievement
{
public:
    static void LoadAchievements();
    static void ReportProgress(const std::string& identifier, double percent);
    static void ResetAllAchievements();
    static void ShowDefaultAchievementBanner(bool value) { s_ShowBanner = value; }
    static void ShowAchievementsUI();
    // Whether new achievements show the platform's completion banner (off until set).
    static std::atomic<bool> s_ShowBanner;
};

// ---- scores and leaderboards ----
class GcScore
{
public:
    static void ReportScore(int64_t value, const std::string& category);
    static void LoadScores(const std::string& category);
};

// The native side of one script leaderboard object.
class GcLeaderboard
{
public:
    // A leaderboard of everyone, or of the given players (a script string array).
    static GcLeaderboard* Create(ScriptingObject* scriptLeaderboard);
    static GcLeaderboard* Create(ScriptingObject* scriptLeaderboard, ScriptingArray* playerIDs);
    ~GcLeaderboard();
    void LoadScores(const std::string& category, int from, int count, int playerScope, int timeScope);
    bool Loading();
    static void ShowLeaderboardUI();
    static void ShowLeaderboardUI(const std::string& category, int timeScope);
    // The script object, held weakly: the script side keeps it alive.
    void RegisterManagedSelf(ScriptingObject* scriptLeaderboard);
    ScriptingObject* ManagedSelf() const;

private:
    GcLeaderboard() = default;
    std::shared_ptr<GKLeaderboard> m_Leaderboard;
    uint32_t m_Self = 0; // weak GC handle
};

// Everything back to its start: queue emptied, caches and counters cleared, no local user.
void ResetForTests();
} // namespace GameCenter
