// Native bodies of the Game Center platform's internal calls: each forwards to the engine's Game
// Center bridge (External/GameKit), whose answers come back by name.
#include <string>

#include "External/GameKit/GameCenter.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/social/GameCenterPlatform.h"

namespace
{
using GcLeaderboardScript = KestoEngine::SocialPlatforms::GameCenter::GcLeaderboard;
using GameCenter::GcLocalUser;

// Every player-related call below works on this one shared object. The reference gives no
// ownership, and GetInstance must return a non-null pointer.
GcLocalUser& LocalUser()
{
    return *GcLocalUser::GetInstance();
}

// Returns nothing to the script about the outcome; Internal_Authenticated is the call that reads
// the signed-in state.
void GameCenterPlatform_CUSTOM_Internal_Authenticate()
{
    LocalUser().Authenticate();
}

bool GameCenterPlatform_CUSTOM_Internal_Authenticated()
{
    return LocalUser().GetAuthenticated();
}

// The engine's text is native, so it is converted to a script string on each call.
BraskString* GameCenterPlatform_CUSTOM_Internal_UserName()
{
    return scripting_string_new(LocalUser().GetUserName());
}

BraskString* GameCenterPlatform_CUSTOM_Internal_UserID()
{
    return scripting_string_new(LocalUser().GetUserID());
}

bool GameCenterPlatform_CUSTOM_Internal_Underage()
{
    return LocalUser().GetIsUnderage();
}

// The image is already a script object and is returned as it is, without the conversion the name
// and the ID need.
ScriptingObject* GameCenterPlatform_CUSTOM_Internal_UserImage()
{
    return LocalUser().GetUserImage();
}

void GameCenterPlatform_CUSTOM_Internal_LoadFriends()
{
    LocalUser().LoadFriends();
}

void GameCenterPlatform_CUSTOM_Internal_LoadAchievementDescriptions()
{
    GameCenter::GcAchievementDescription::LoadAchievementDescriptions();
}

void GameCenterPlatform_CUSTOM_Internal_LoadAchievements()
{
    GameCenter::GcAchievement::LoadAchievements();
}

// The converted text belongs to temporaries that last only until the bridge call returns. A bridge
// function that needs the identifier later, for instance when an answer arrives, has to keep its
// own copy. The same holds for the other calls here that pass AsUTF8().
void GameCenterPlatform_CUSTOM_Internal_ReportProgress(BraskString* id, double progress)
{
    GameCenter::GcAchievement::ReportProgress(ICallString(id).AsUTF8(), progress);
}

void GameCenterPlatform_CUSTOM_Internal_ReportScore(int64_t score, BraskString* category)
{
    GameCenter::GcScore::ReportScore(score, ICallString(category).AsUTF8());
}

void GameCenterPlatform_CUSTOM_Internal_LoadScores(BraskString* category)
{
    GameCenter::GcScore::LoadScores(ICallString(category).AsUTF8());
}

void GameCenterPlatform_CUSTOM_Internal_ShowAchievementsUI()
{
    GameCenter::GcAchievement::ShowAchievementsUI();
}

void GameCenterPlatform_CUSTOM_Internal_ShowLeaderboardUI()
{
    GameCenter::GcLeaderboard::ShowLeaderboardUI();
}

// The array goes on unconverted, so reading the script strings in it is left to the bridge.
void GameCenterPlatform_CUSTOM_Internal_LoadUsers(ScriptingArray* userIds)
{
    LocalUser().LoadUsers(userIds);
}

void GameCenterPlatform_CUSTOM_Internal_ResetAllAchievements()
{
    GameCenter::GcAchievement::ResetAllAchievements();
}

void GameCenterPlatform_CUSTOM_Internal_ShowDefaultAchievementBanner(bool value)
{
    GameCenter::GcAchievement::ShowDefaultAchievementBanner(value);
}

// Uses the overload with an identifier and a scope, where Internal_ShowLeaderboardUI uses the one
// without arguments. The scope crosses as a plain integer, matching the `int` in the registered
// signature, and is not mapped here.
void GameCenterPlatform_CUSTOM_Internal_ShowSpecificLeaderboardUI(BraskString* leaderboardID, int32_t timeScope)
{
    GameCenter::GcLeaderboard::ShowLeaderboardUI(ICallString(leaderboardID).AsUTF8(), timeScope);
}

// The script object keeps the native pointer as an integer. 0 reads back as null and means that
// there is no native board, as after Dispose.
GameCenter::GcLeaderboard* NativeBoard(GcLeaderboardScript* self)
{
    return reinterpret_cast<GameCenter::GcLeaderboard*>(self->m_InternalLeaderboard);
}

// `self` is the script object the method is called on. It does not appear in the registered
// signature, which lists only the five arguments after it.
void GcLeaderboard_CUSTOM_Internal_LoadScores(GcLeaderboardScript* self, BraskString* category, int32_t from,
                                              int32_t count, int32_t playerScope, int32_t timeScope)
{
    // Comes before Create, so a null object raises without a native board having been made.
    Scripting::RaiseIfNull(self);
    GameCenter::GcLeaderboard* board = GameCenter::GcLeaderboard::Create(reinterpret_cast<ScriptingObject*>(self));
    // Without GameKit's leaderboard class there is nothing to load; the wrapper stays empty.
    if (board == nullptr)
        return;
    // Stored before the load starts, so that Loading and Dispose can already find the board while
    // the load is under way. From here on the wrapper is responsible for the board, and Dispose
    // deletes it.
    self->m_InternalLeaderboard = reinterpret_cast<intptr_t>(board);
    board->LoadScores(ICallString(category).AsUTF8(), from, count, playerScope, timeScope);
}

bool GcLeaderboard_CUSTOM_Loading(GcLeaderboardScript* self)
{
    Scripting::RaiseIfNull(self);
    GameCenter::GcLeaderboard* board = NativeBoard(self);
    // Without a board the answer is false, so false can mean that a load has ended or that none
    // was ever started.
    return board != nullptr && board->Loading();
}

void GcLeaderboard_CUSTOM_Dispose(GcLeaderboardScript* self)
{
    // A null object is ignored here, while the load and the Loading query raise for it.
    if (self == nullptr)
        return;
    GameCenter::GcLeaderboard* board = NativeBoard(self);
    // Cleared first, so that Dispose followed by the finalizer frees once.
    self->m_InternalLeaderboard = 0;
    // Uses the pointer read before the field was cleared. On a second Dispose that pointer is
    // null, and deleting null does nothing.
    delete board;
}
} // namespace

namespace KestoEngine::SocialPlatforms::GameCenter
{
// Ties each script method without a body to its native function by full name. This has to run
// before scripts make the first of these calls, since the runtime looks the functions up by these
// names.
void RegisterSocialInternalCalls()
{
    struct Entry
    {
        const char* name;
        // Untyped, so the compiler cannot check a function against its signature text. Changing a
        // parameter means changing the function, the text in the table and the script declaration
        // together.
        const void* function;
    };
// Joins adjacent string literals, so class and signature must be literals themselves.
// "GcLeaderboard" and "Loading()" become
// "KestoEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()".
#define KESTO_GC(klass, signature, body) \
    { \
        "KestoEngine.SocialPlatforms.GameCenter." klass "::" signature, (const void*)&body \
    }
    // Signatures use the runtime's type names, not the C++ ones: int64_t is written `long`,
    // int32_t `int` and a script string array `string[]`.
    static const Entry kEntries[] = {
        KESTO_GC("GameCenterPlatform", "Internal_Authenticate()", GameCenterPlatform_CUSTOM_Internal_Authenticate),
        KESTO_GC("GameCenterPlatform", "Internal_Authenticated()", GameCenterPlatform_CUSTOM_Internal_Authenticated),
        KESTO_GC("GameCenterPlatform", "Internal_UserName()", GameCenterPlatform_CUSTOM_Internal_UserName),
        KESTO_GC("GameCenterPlatform", "Internal_UserID()", GameCenterPlatform_CUSTOM_Internal_UserID),
        KESTO_GC("GameCenterPlatform", "Internal_Underage()", GameCenterPlatform_CUSTOM_Internal_Underage),
        KESTO_GC("GameCenterPlatform", "Internal_UserImage()", GameCenterPlatform_CUSTOM_Internal_UserImage),
        KESTO_GC("GameCenterPlatform", "Internal_LoadFriends()", GameCenterPlatform_CUSTOM_Internal_LoadFriends),
        KESTO_GC("GameCenterPlatform", "Internal_LoadAchievementDescriptions()",
                 GameCenterPlatform_CUSTOM_Internal_LoadAchievementDescriptions),
        KESTO_GC("GameCenterPlatform", "Internal_LoadAchievements()",
                 GameCenterPlatform_CUSTOM_Internal_LoadAchievements),
        KESTO_GC("GameCenterPlatform", "Internal_ReportProgress(string,double)",
                 GameCenterPlatform_CUSTOM_Internal_ReportProgress),
        KESTO_GC("GameCenterPlatform", "Internal_ReportScore(long,string)",
                 GameCenterPlatform_CUSTOM_Internal_ReportScore),
        KESTO_GC("GameCenterPlatform", "Internal_LoadScores(string)", GameCenterPlatform_CUSTOM_Internal_LoadScores),
        KESTO_GC("GameCenterPlatform", "Internal_ShowAchievementsUI()",
                 GameCenterPlatform_CUSTOM_Internal_ShowAchievementsUI),
        KESTO_GC("GameCenterPlatform", "Internal_ShowLeaderboardUI()",
                 GameCenterPlatform_CUSTOM_Internal_ShowLeaderboardUI),
        KESTO_GC("GameCenterPlatform", "Internal_LoadUsers(string[])", GameCenterPlatform_CUSTOM_Internal_LoadUsers),
        KESTO_GC("GameCenterPlatform", "Internal_ResetAllAchievements()",
                 GameCenterPlatform_CUSTOM_Internal_ResetAllAchievements),
        KESTO_GC("GameCenterPlatform", "Internal_ShowDefaultAchievementBanner(bool)",
                 GameCenterPlatform_CUSTOM_Internal_ShowDefaultAchievementBanner),
        KESTO_GC("GameCenterPlatform", "Internal_ShowSpecificLeaderboardUI(string,int)",
                 GameCenterPlatform_CUSTOM_Internal_ShowSpecificLeaderboardUI),
        KESTO_GC("GcLeaderboard", "Internal_LoadScores(string,int,int,int,int)",
                 GcLeaderboard_CUSTOM_Internal_LoadScores),
        KESTO_GC("GcLeaderboard", "Loading()", GcLeaderboard_CUSTOM_Loading),
        KESTO_GC("GcLeaderboard", "Dispose()", GcLeaderboard_CUSTOM_Dispose),
    };
#undef KESTO_GC
    // Walks the whole table, so a new call needs only its function and one entry.
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace KestoEngine::SocialPlatforms::GameCenter
