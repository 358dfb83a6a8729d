/*
 * Carries script requests for the social platform to the engine through internal calls and turns
 * the engine's answers back into script objects and callbacks. A request leaves its callback in a
 * static slot; the matching wrapper later reads that slot, so the two halves share nothing but
 * static state. Lists of friends, users and achievement descriptions arrive piecemeal: a Clear
 * call sizes the cache, Set calls fill it by index, and a Trigger call delivers it. Leaderboard
 * loads differ: a GcLeaderboard object stands for one load, receives the scores itself and writes
 * them into the script's Leaderboard. The Register functions at the end publish both classes, with
 * their fields and methods, to the runtime.
 */
#include "scripting-api/social/GameCenterPlatform.h"

#include "scripting-api/bindings/InternalCalls.h" // ICallSlot
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"

namespace KestoEngine::SocialPlatforms::GameCenter
{
namespace
{
using brask::Ref;
using brask::String;

// Names the classes in both Register functions. The internal call macro spells the same namespace
// out again, because joining adjacent string literals cannot use a constant; the two must change
// together.
constexpr const char* kNamespace = "KestoEngine.SocialPlatforms.GameCenter";
constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
// The runtime's private member access.
constexpr uint32_t kPrivate = 0x0001;
// A static reference as the runtime sees the field: a plain reference.
template <class T> brask::Ref<T>* AsRef(brask::StaticRef<T>& reference)
{
    return &reference;
}
constexpr uint32_t kPrivateStatic = kPrivate | BRASK_METHOD_STATIC;
// The stand-in texture of a player whose photo did not come.
constexpr int32_t kBlankImageSide = 76;
// The sign-in result and the friends' result count only 1 as success.
constexpr int32_t kSuccess = 1;

// Joins literals into the full lookup name of an internal call: ("GcLeaderboard", "Loading()")
// gives "KestoEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()". Both arguments must be
// string literals.
#define KESTO_GC_ICALL(name, signature) "KestoEngine.SocialPlatforms.GameCenter." name "::" signature
// Each slot pairs a C++ function type with a name that spells the script types, and the compiler
// does not compare the two. In these names long stands for int64_t, int for int32_t and string for
// String*, so a changed parameter has to be changed on both sides.
ICallSlot<void (*)()> s_Authenticate{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_Authenticate()")};
ICallSlot<bool (*)()> s_Authenticated{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_Authenticated()")};
ICallSlot<String* (*)()> s_UserName{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_UserName()")};
ICallSlot<String* (*)()> s_UserID{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_UserID()")};
ICallSlot<bool (*)()> s_Underage{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_Underage()")};
ICallSlot<Texture2D* (*)()> s_UserImage{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_UserImage()")};
ICallSlot<void (*)()> s_LoadFriends{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_LoadFriends()")};
ICallSlot<void (*)()> s_LoadDescriptions{
    nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_LoadAchievementDescriptions()")};
ICallSlot<void (*)()> s_LoadAchievements{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_LoadAchievements()")};
ICallSlot<void (*)(String*, double)> s_ReportProgress{
    nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_ReportProgress(string,double)")};
ICallSlot<void (*)(int64_t, String*)> s_ReportScore{
    nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_ReportScore(long,string)")};
ICallSlot<void (*)(String*)> s_LoadScores{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_LoadScores(string)")};
ICallSlot<void (*)()> s_ShowAchievementsUI{nullptr,
                                           KESTO_GC_ICALL("GameCenterPlatform", "Internal_ShowAchievementsUI()")};
ICallSlot<void (*)()> s_ShowLeaderboardUI{nullptr,
                                          KESTO_GC_ICALL("GameCenterPlatform", "Internal_ShowLeaderboardUI()")};
ICallSlot<void (*)(StringArray*)> s_LoadUsers{nullptr,
                                              KESTO_GC_ICALL("GameCenterPlatform", "Internal_LoadUsers(string[])")};
ICallSlot<void (*)()> s_ResetAll{nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_ResetAllAchievements()")};
ICallSlot<void (*)(bool)> s_ShowBanner{
    nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_ShowDefaultAchievementBanner(bool)")};
ICallSlot<void (*)(String*, int32_t)> s_ShowSpecificLeaderboard{
    nullptr, KESTO_GC_ICALL("GameCenterPlatform", "Internal_ShowSpecificLeaderboardUI(string,int)")};
// The GcLeaderboard calls are instance calls: the object comes first in the C++ type, but the
// signature text leaves it out. Six C++ parameters therefore stand against five named ones here.
ICallSlot<void (*)(GcLeaderboard*, String*, int32_t, int32_t, int32_t, int32_t)> s_BoardLoadScores{
    nullptr, KESTO_GC_ICALL("GcLeaderboard", "Internal_LoadScores(string,int,int,int,int)")};
ICallSlot<bool (*)(GcLeaderboard*)> s_BoardLoading{nullptr, KESTO_GC_ICALL("GcLeaderboard", "Loading()")};
ICallSlot<void (*)(GcLeaderboard*)> s_BoardDispose{nullptr, KESTO_GC_ICALL("GcLeaderboard", "Dispose()")};
#undef KESTO_GC_ICALL

void Log(const char* line)
{
    Debug::Log(String::New(line));
}

// The static constructor's part: the three empty caches and the empty board list.
void EnsureStatics()
{
    using P = GameCenterPlatform;
    // The board list marks whether the statics exist, which is why it is assigned last. If an
    // earlier allocation throws, the list is still null and the next call starts over instead of
    // leaving a cache missing.
    if (P::m_GcBoards.Get() != nullptr)
        return;
    P::s_adCache = DescriptionCache::New(0);
    P::s_friends = ProfileCache::New(0);
    P::s_users = ProfileCache::New(0);
    P::m_GcBoards = BoardList::New();
}

// Views an array of Impl records as an array of the interface they implement, without copying: the
// result is the same object. The compiler checks nothing here, so A must be the array type of an
// interface that the elements really implement.
template <class A> A* Covariant(auto* cache)
{
    return reinterpret_cast<A*>(cache);
}
} // namespace

// Answering a request does not empty its slot. In this code a slot changes only through the next
// accepted request of its kind or ResetForTests, so a second answer of the same kind calls the
// same callback again.
brask::StaticRef<BoolCallback> GameCenterPlatform::s_AuthenticateCallback;
brask::StaticRef<BoolCallback> GameCenterPlatform::s_FriendsCallback;
brask::StaticRef<DescriptionsCallback> GameCenterPlatform::s_AchievementDescriptionLoaderCallback;
brask::StaticRef<AchievementsCallback> GameCenterPlatform::s_AchievementLoaderCallback;
brask::StaticRef<BoolCallback> GameCenterPlatform::s_ProgressCallback;
brask::StaticRef<BoolCallback> GameCenterPlatform::s_ScoreCallback;
brask::StaticRef<ScoresCallback> GameCenterPlatform::s_ScoreLoaderCallback;
brask::StaticRef<BoolCallback> GameCenterPlatform::s_LeaderboardCallback;
brask::StaticRef<UsersCallback> GameCenterPlatform::s_UsersCallback;
brask::StaticRef<DescriptionCache> GameCenterPlatform::s_adCache;
brask::StaticRef<ProfileCache> GameCenterPlatform::s_friends;
brask::StaticRef<ProfileCache> GameCenterPlatform::s_users;
brask::StaticRef<BoolCallback> GameCenterPlatform::s_ResetAchievements;
brask::StaticRef<Impl::LocalUser> GameCenterPlatform::m_LocalUser;
brask::StaticRef<BoardList> GameCenterPlatform::m_GcBoards;

GameCenterPlatform* GameCenterPlatform::New()
{
    // The caches and the board list have to exist before the platform is used. Later platforms
    // find them already made and share them, as they are static.
    EnsureStatics();
    return brask::NewObject<GameCenterPlatform>();
}

void GameCenterPlatform::ResetForTests()
{
    s_AuthenticateCallback = nullptr;
    s_FriendsCallback = nullptr;
    s_AchievementDescriptionLoaderCallback = nullptr;
    s_AchievementLoaderCallback = nullptr;
    s_ProgressCallback = nullptr;
    s_ScoreCallback = nullptr;
    s_ScoreLoaderCallback = nullptr;
    s_LeaderboardCallback = nullptr;
    s_UsersCallback = nullptr;
    s_ResetAchievements = nullptr;
    m_LocalUser = nullptr;
    // The boards' native leaderboards go with them, as their finalizers would release them.
    if (m_GcBoards.Get() != nullptr)
        for (int32_t i = 0; i < m_GcBoards->get_Count(); ++i)
            if (m_GcBoards->get_Item(i)->m_InternalLeaderboard != 0)
                m_GcBoards->get_Item(i)->Dispose();
    // Setting the list to null is also what renews the caches: EnsureStatics returns early while a
    // list exists, and the old friends, users and descriptions would then survive the reset.
    m_GcBoards = nullptr;
    EnsureStatics();
}

// ---- the sign-in check and the local user -------------------------------------------------

bool GameCenterPlatform::VerifyAuthentication()
{
    if (get_localUser()->get_authenticated())
        return true;
    Log("Must authenticate first");
    return false;
}

ILocalUser* GameCenterPlatform::get_localUser()
{
    // The record is created on first use and then kept, so callers get the same object each time
    // until ResetForTests drops it.
    if (m_LocalUser.Get() == nullptr)
        m_LocalUser = Impl::LocalUser::New();
    // A profile never filled keeps the id "0".
    if (s_Authenticated.Get()() && String::Equal(m_LocalUser->get_id(), String::New("0")))
        PopulateLocalUser();
    return m_LocalUser.Get();
}

// Copies the engine's present view of the player into the existing record, so references that
// scripts already hold see the new values. It does not create the record: m_LocalUser must be set
// beforehand, as get_localUser does.
void GameCenterPlatform::PopulateLocalUser()
{
    Ref<Impl::LocalUser> user = m_LocalUser.Get();
    user->SetAuthenticated(s_Authenticated.Get()());
    user->SetUserName(s_UserName.Get()());
    user->SetUserID(s_UserID.Get()());
    user->SetUnderage(s_Underage.Get()());
    user->SetImage(s_UserImage.Get()());
}

// ---- requests ------------------------------------------------------------------------------

void GameCenterPlatform::Authenticate(ILocalUser*, BoolCallback* callback)
{
    // The callback is stored before the internal call, here and in the other requests, so that an
    // answer arriving while the call is still running finds it.
    s_AuthenticateCallback = callback;
    s_Authenticate.Get()();
}

// Unlike the other loads, this one goes to the engine without a sign-in check, so the callback is
// not answered at once with false.
void GameCenterPlatform::LoadFriends(ILocalUser*, BoolCallback* callback)
{
    s_FriendsCallback = callback;
    s_LoadFriends.Get()();
}

void GameCenterPlatform::LoadAchievementDescriptions(DescriptionsCallback* callback)
{
    // A refused request returns before its slot is written, here and in the other checked
    // requests. A callback still waiting for an earlier answer of this kind therefore stays in
    // place.
    if (!VerifyAuthentication())
    {
        Ref<DescriptionsCallback>(callback)->Invoke(Covariant<AchievementDescriptionArray>(DescriptionCache::New(0)));
        return;
    }
    s_AchievementDescriptionLoaderCallback = callback;
    s_LoadDescriptions.Get()();
}

// The id and progress go to the engine as given; no range is checked or clamped here.
void GameCenterPlatform::ReportProgress(String* id, double progress, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Ref<BoolCallback>(callback)->Invoke(false);
        return;
    }
    s_ProgressCallback = callback;
    s_ReportProgress.Get()(id, progress);
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (!VerifyAuthentication())
    {
        // The refusal array is made with the Impl element type and then viewed as the interface
        // array, just as a real answer is, so the callback gets the same kind of array in both
        // cases.
        Ref<AchievementsCallback>(callback)->Invoke(
            Covariant<AchievementArray>(brask::Array<Ref<Impl::Achievement>>::New(0)));
        return;
    }
    s_AchievementLoaderCallback = callback;
    s_LoadAchievements.Get()();
}

void GameCenterPlatform::ReportScore(int64_t score, String* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Ref<BoolCallback>(callback)->Invoke(false);
        return;
    }
    s_ScoreCallback = callback;
    s_ReportScore.Get()(score, board);
}

void GameCenterPlatform::LoadScores(String* category, ScoresCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Ref<ScoresCallback>(callback)->Invoke(Covariant<ScoreArray>(brask::Array<Ref<Impl::Score>>::New(0)));
        return;
    }
    s_ScoreLoaderCallback = callback;
    s_LoadScores.Get()(category);
}

void GameCenterPlatform::LoadScores(ILeaderboard* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Ref<BoolCallback>(callback)->Invoke(false);
        return;
    }
    s_LeaderboardCallback = callback;
    // The checked cast is needed because the load writes its results through Impl::Leaderboard,
    // which the interface alone does not give.
    Ref<Impl::Leaderboard> leaderboard = brask::Cast<Impl::Leaderboard>(board);
    EnsureStatics();
    Ref<GcLeaderboard> load = GcLeaderboard::New(leaderboard);
    // The load is listed before it starts, so GetLoading can find it as soon as the engine is
    // working. The list also keeps the object referenced; without that it could be collected, and
    // its finalizer would dispose the native leaderboard.
    m_GcBoards->Add(load);
    // The range is passed as start and count, not start and end: a range with from 11 and count 10
    // goes out as 11, 10. The user scope precedes the time scope, and both are plain int32_t here,
    // so swapping them would still compile.
    load->Internal_LoadScores(leaderboard->get_id(), leaderboard->get_range().from, leaderboard->get_range().count,
                              static_cast<int32_t>(leaderboard->get_userScope()),
                              static_cast<int32_t>(leaderboard->get_timeScope()));
}

// A player who is not signed in gets false, even for a board that is in the list.
bool GameCenterPlatform::GetLoading(ILeaderboard* board)
{
    if (!VerifyAuthentication())
        return false;
    EnsureStatics();
    auto* leaderboard = static_cast<Impl::Leaderboard*>(board);
    for (int32_t i = 0; i < m_GcBoards->get_Count(); ++i)
    {
        Ref<GcLeaderboard> entry = m_GcBoards->get_Item(i);
        // Boards match by object, not by id, so the caller has to pass the same Leaderboard object
        // it gave to LoadScores.
        if (entry->Contains(leaderboard))
            return entry->Loading();
    }
    return false;
}

void GameCenterPlatform::ShowAchievementsUI()
{
    s_ShowAchievementsUI.Get()();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    s_ShowLeaderboardUI.Get()();
}

void GameCenterPlatform::LoadUsers(StringArray* userIds, UsersCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Ref<UsersCallback>(callback)->Invoke(Covariant<UserProfileArray>(ProfileCache::New(0)));
        return;
    }
    s_UsersCallback = callback;
    s_LoadUsers.Get()(userIds);
}

ILeaderboard* GameCenterPlatform::CreateLeaderboard()
{
    return Impl::Leaderboard::New();
}

IAchievement* GameCenterPlatform::CreateAchievement()
{
    return Impl::Achievement::New();
}

// Static and without a sign-in check: the request always reaches the engine, and its outcome comes
// back through TriggerResetAchievementCallback.
void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    s_ResetAchievements = callback;
    s_ResetAll.Get()();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    s_ShowBanner.Get()(value);
}

void GameCenterPlatform::ShowLeaderboardUI(String* leaderboardID, TimeScope timeScope)
{
    s_ShowSpecificLeaderboard.Get()(leaderboardID, static_cast<int32_t>(timeScope));
}

// ---- the bridge's answers ------------------------------------------------------------------

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    // Without a callback the local user is not refreshed here; get_localUser then fills it on its
    // next call, as long as its id is still "0" and the player is signed in.
    if (s_AuthenticateCallback.Get() == nullptr)
        return;
    // The record is refreshed before the callback runs, whatever the result, so a callback that
    // reads the local user sees the present sign-in state. A result of 0 or 2 reaches the callback
    // as false, 1 as true.
    PopulateLocalUser();
    s_AuthenticateCallback->Invoke(result == kSuccess);
}

// Takes the cache by reference so that it can replace it, and handles a null cache too, so it does
// not rely on EnsureStatics. With a cache of length 5, size 5 keeps the array and its old records
// until they are overwritten, while size 3 makes a new array.
void GameCenterPlatform::SafeClearArray(Ref<ProfileCache>& array, int32_t size)
{
    if (array.Get() == nullptr || array->Length() != static_cast<uintptr_t>(size))
        array = ProfileCache::New(static_cast<uintptr_t>(size));
}

void GameCenterPlatform::SafeSetUserImage(Ref<ProfileCache>& array, Texture2D* texture, int32_t number)
{
    // The texture is settled before the number is checked. With 4 slots, a null texture and number
    // 4 log both messages and change nothing.
    if (texture == nullptr)
    {
        Log("Invalid texture when setting user image");
        texture = Texture2D::New(kBlankImageSide, kBlankImageSide);
    }
    // The sign test comes first because the cast would turn a negative number into a huge unsigned
    // one. For a length of 4, the numbers 0 to 3 pass.
    if (number < 0 || static_cast<uintptr_t>(number) >= array->Length())
    {
        Log("User number out of bounds when setting image");
        return;
    }
    // The slot must already hold a record, so the call that sets a user or friend has to come
    // before the one that sets its image.
    array->Data()[number]->SetImage(texture);
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    SafeClearArray(s_friends, size);
}

// Despite the plural name, one call carries one friend and its index in the cache that
// ClearFriends sized.
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number)
{
    data.AddToArray(s_friends, number);
}

void GameCenterPlatform::SetFriendImage(Texture2D* texture, int32_t number)
{
    SafeSetUserImage(s_friends, texture, number);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    // The cache becomes the local user's friend list before the callback runs, so the callback can
    // read the new friends from the user. This step does not look at the result, which only
    // decides the value the callback gets.
    if (s_friends.Get() != nullptr)
        Ref<Impl::LocalUser>(m_LocalUser.Get())->SetFriends(Covariant<UserProfileArray>(s_friends.Get()));
    if (s_FriendsCallback.Get() != nullptr)
        s_FriendsCallback->Invoke(result == kSuccess);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    SafeClearArray(s_users, size);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number)
{
    data.AddToArray(s_users, number);
}

void GameCenterPlatform::SetUserImage(Texture2D* texture, int32_t number)
{
    SafeSetUserImage(s_users, texture, number);
}

// The users' answer carries no success value: the callback receives whatever ClearUsers and
// SetUser left in the cache.
void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    if (s_UsersCallback.Get() != nullptr)
        s_UsersCallback->Invoke(Covariant<UserProfileArray>(s_users.Get()));
}

// Does for descriptions what SafeClearArray does for profiles; that helper accepts only a
// ProfileCache.
void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    if (s_adCache.Get() == nullptr || s_adCache->Length() != static_cast<uintptr_t>(size))
        s_adCache = DescriptionCache::New(static_cast<uintptr_t>(size));
}

// The index is widened with its sign, so -1 becomes the largest unsigned value and fails the
// bounds check just like a number past the end. This differs from the image setter below, which
// logs and returns.
void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number)
{
    // A number outside the cache raises IndexOutOfRangeException.
    Ref<DescriptionCache>(s_adCache.Get())->operator[](static_cast<uintptr_t>(static_cast<intptr_t>(number))) =
        data.ToAchievementDescription();
}

// Only the number is checked. Unlike for user images, a null texture is not replaced by a blank
// one but handed on to the record.
void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* texture, int32_t number)
{
    Ref<DescriptionCache> cache = s_adCache.Get();
    if (number < 0 || static_cast<uintptr_t>(number) >= cache->Length())
    {
        Log("Achievement description number out of bounds when setting image");
        return;
    }
    cache->Data()[number]->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    if (s_AchievementDescriptionLoaderCallback.Get() == nullptr || s_adCache.Get() == nullptr)
        return;
    // An empty list is only logged and is still delivered, so the script learns that its request
    // has finished.
    if (s_adCache->Length() == 0)
        Log("No achivevement descriptions returned");
    s_AchievementDescriptionLoaderCallback->Invoke(Covariant<AchievementDescriptionArray>(s_adCache.Get()));
}

void GameCenterPlatform::AchievementCallbackWrapper(brask::Array<GcAchievementData>* result)
{
    // Tested before the conversion, so no records are built when nobody waits for them.
    if (s_AchievementLoaderCallback.Get() == nullptr)
        return;
    Ref<brask::Array<GcAchievementData>> answer = result;
    if (answer->Length() == 0)
        Log("No achivevements returned");
    auto* achievements = brask::Array<Ref<Impl::Achievement>>::New(answer->Length());
    // Records are converted one to one, so the order and the length of the engine's answer are
    // kept. An empty answer skips the loop and hands over an empty array.
    for (uintptr_t i = 0; i < answer->Length(); ++i)
        achievements->Data()[i] = answer->Data()[i].ToAchievement();
    s_AchievementLoaderCallback->Invoke(Covariant<AchievementArray>(achievements));
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    if (s_ProgressCallback.Get() != nullptr)
        s_ProgressCallback->Invoke(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    if (s_ScoreCallback.Get() != nullptr)
        s_ScoreCallback->Invoke(success);
}

namespace
{
// Builds a new array of Impl scores in the order of the engine's records. Both score paths use it:
// the category load's callback and GcLeaderboard::SetScores. Unlike the two achievement answers,
// it does not log an empty result.
brask::Array<Ref<Impl::Score>>* ToScores(brask::Array<GcScoreData>* datas)
{
    Ref<brask::Array<GcScoreData>> answer = datas;
    auto* scores = brask::Array<Ref<Impl::Score>>::New(answer->Length());
    for (uintptr_t i = 0; i < answer->Length(); ++i)
        scores->Data()[i] = answer->Data()[i].ToScore();
    return scores;
}
} // namespace

void GameCenterPlatform::ScoreLoaderCallbackWrapper(brask::Array<GcScoreData>* result)
{
    if (s_ScoreLoaderCallback.Get() != nullptr)
        s_ScoreLoaderCallback->Invoke(Covariant<ScoreArray>(ToScores(result)));
}

// Reports only whether the load succeeded. The scores travel separately through the GcLeaderboard
// setters, so the callback's owner reads them from the Leaderboard it passed in.
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    if (s_LeaderboardCallback.Get() != nullptr)
        s_LeaderboardCallback->Invoke(success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result)
{
    if (s_ResetAchievements.Get() != nullptr)
        s_ResetAchievements->Invoke(result);
}

// The engine finds the answer methods by these strings, so renaming a C++ function must leave its
// string alone unless the engine's side changes too. The access flags describe what scripts see:
// many methods that are public in C++ are private there. LoadScores and ShowLeaderboardUI are each
// registered twice, and Overload picks the signature that is meant.
void GameCenterPlatform::Register(brask::ClassBuilder<GameCenterPlatform>& c)
{
    using Self = GameCenterPlatform;
    c.Name(kNamespace, "GameCenterPlatform", brask::kEngineImage)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(ISocialPlatform::StaticClass())
        .StaticField("s_AuthenticateCallback", AsRef(Self::s_AuthenticateCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_FriendsCallback", AsRef(Self::s_FriendsCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_AchievementDescriptionLoaderCallback", AsRef(Self::s_AchievementDescriptionLoaderCallback),
                     BRASK_FIELD_PRIVATE)
        .StaticField("s_AchievementLoaderCallback", AsRef(Self::s_AchievementLoaderCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_ProgressCallback", AsRef(Self::s_ProgressCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_ScoreCallback", AsRef(Self::s_ScoreCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_ScoreLoaderCallback", AsRef(Self::s_ScoreLoaderCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_LeaderboardCallback", AsRef(Self::s_LeaderboardCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_UsersCallback", AsRef(Self::s_UsersCallback), BRASK_FIELD_PRIVATE)
        .StaticField("s_adCache", AsRef(Self::s_adCache), BRASK_FIELD_PRIVATE)
        .StaticField("s_friends", AsRef(Self::s_friends), BRASK_FIELD_PRIVATE)
        .StaticField("s_users", AsRef(Self::s_users), BRASK_FIELD_PRIVATE)
        .StaticField("s_ResetAchievements", AsRef(Self::s_ResetAchievements), BRASK_FIELD_PRIVATE)
        .StaticField("m_LocalUser", AsRef(Self::m_LocalUser), BRASK_FIELD_PRIVATE)
        .StaticField("m_GcBoards", AsRef(Self::m_GcBoards), BRASK_FIELD_PRIVATE)
        .Method("get_localUser", &Self::get_localUser)
        .Method("ReportProgress", &Self::ReportProgress)
        .Method("ReportScore", &Self::ReportScore)
        .Method("Authenticate", &Self::Authenticate, kPrivate)
        .Method("LoadFriends", &Self::LoadFriends, kPrivate)
        .Method("LoadAchievementDescriptions", &Self::LoadAchievementDescriptions)
        .Method("LoadAchievements", &Self::LoadAchievements)
        .Method("LoadScores", brask::Overload<void(String*, ScoresCallback*)>(&Self::LoadScores))
        .Method("LoadScores", brask::Overload<void(ILeaderboard*, BoolCallback*)>(&Self::LoadScores))
        .Method("GetLoading", &Self::GetLoading)
        .Method("ShowAchievementsUI", &Self::ShowAchievementsUI)
        .Method("ShowLeaderboardUI", brask::Overload<void()>(&Self::ShowLeaderboardUI))
        .Method("LoadUsers", &Self::LoadUsers)
        .Method("CreateLeaderboard", &Self::CreateLeaderboard)
        .Method("CreateAchievement", &Self::CreateAchievement)
        .Method("ResetAllAchievements", &Self::ResetAllAchievements, kStatic)
        .Method("ShowDefaultAchievementCompletionBanner", &Self::ShowDefaultAchievementCompletionBanner, kStatic)
        .Method("ShowLeaderboardUI", brask::Overload<void(String*, TimeScope)>(&Self::ShowLeaderboardUI), kStatic)
        .Method("VerifyAuthentication", &Self::VerifyAuthentication, kPrivate)
        .Method("PopulateLocalUser", &Self::PopulateLocalUser, kPrivateStatic)
        .Method("AuthenticateCallbackWrapper", &Self::AuthenticateCallbackWrapper, kPrivateStatic)
        .Method("ClearFriends", &Self::ClearFriends, kPrivateStatic)
        .Method("SetFriends", &Self::SetFriends, kPrivateStatic)
        .Method("SetFriendImage", &Self::SetFriendImage, kPrivateStatic)
        .Method("TriggerFriendsCallbackWrapper", &Self::TriggerFriendsCallbackWrapper, kPrivateStatic)
        .Method("ClearUsers", &Self::ClearUsers, kPrivateStatic)
        .Method("SetUser", &Self::SetUser, kPrivateStatic)
        .Method("SetUserImage", &Self::SetUserImage, kPrivateStatic)
        .Method("TriggerUsersCallbackWrapper", &Self::TriggerUsersCallbackWrapper, kPrivateStatic)
        .Method("ClearAchievementDescriptions", &Self::ClearAchievementDescriptions, kPrivateStatic)
        .Method("SetAchievementDescription", &Self::SetAchievementDescription, kPrivateStatic)
        .Method("SetAchievementDescriptionImage", &Self::SetAchievementDescriptionImage, kPrivateStatic)
        .Method("TriggerAchievementDescriptionCallback", &Self::TriggerAchievementDescriptionCallback, kPrivateStatic)
        .Method("AchievementCallbackWrapper", &Self::AchievementCallbackWrapper, kPrivateStatic)
        .Method("ProgressCallbackWrapper", &Self::ProgressCallbackWrapper, kPrivateStatic)
        .Method("ScoreCallbackWrapper", &Self::ScoreCallbackWrapper, kPrivateStatic)
        .Method("ScoreLoaderCallbackWrapper", &Self::ScoreLoaderCallbackWrapper, kPrivateStatic)
        .Method("LeaderboardCallbackWrapper", &Self::LeaderboardCallbackWrapper, kPrivateStatic)
        .Method("TriggerResetAchievementCallback", &Self::TriggerResetAchievementCallback, kPrivateStatic);
}

// ---- GcLeaderboard -------------------------------------------------------------------------

GcLeaderboard* GcLeaderboard::New(Impl::Leaderboard* board)
{
    GcLeaderboard* load = brask::NewObject<GcLeaderboard>();
    load->m_GenericLeaderboard = board;
    return load;
}

bool GcLeaderboard::Contains(Impl::Leaderboard* board)
{
    return m_GenericLeaderboard.Get() == board;
}

// Like the three setters after it, drops the data when no board is attached. The test comes before
// ToScores, so nothing is converted in vain.
void GcLeaderboard::SetScores(brask::Array<GcScoreData>* scoreDatas)
{
    if (m_GenericLeaderboard.Get() == nullptr)
        return;
    m_GenericLeaderboard->SetScores(Covariant<ScoreArray>(ToScores(scoreDatas)));
}

void GcLeaderboard::SetLocalScore(GcScoreData scoreData)
{
    if (m_GenericLeaderboard.Get() != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(scoreData.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard.Get() != nullptr)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(String* title)
{
    if (m_GenericLeaderboard.Get() != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

// Passes this object along as the first argument, so the engine knows which load its later answers
// belong to.
void GcLeaderboard::Internal_LoadScores(String* category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    s_BoardLoadScores.Get()(this, category, from, count, playerScope, timeScope);
}

bool GcLeaderboard::Loading()
{
    return s_BoardLoading.Get()(this);
}

void GcLeaderboard::Dispose()
{
    s_BoardDispose.Get()(this);
}

// Frees the native leaderboard when the object is collected. An earlier explicit Dispose does not
// cancel this, so both can run for one object; the second then finds the handle at 0.
void GcLeaderboard::Finalize()
{
    Dispose();
}

void GcLeaderboard::Register(brask::ClassBuilder<GcLeaderboard>& c)
{
    using Self = GcLeaderboard;
    c.Name(kNamespace, "GcLeaderboard", brask::kEngineImage)
        .Field("m_InternalLeaderboard", &Self::m_InternalLeaderboard, BRASK_FIELD_PRIVATE)
        .Field("m_GenericLeaderboard", &Self::m_GenericLeaderboard, BRASK_FIELD_PRIVATE)
        .Method("Contains", &Self::Contains)
        .Method("SetScores", &Self::SetScores)
        .Method("SetLocalScore", &Self::SetLocalScore)
        .Method("SetMaxRange", &Self::SetMaxRange)
        .Method("SetTitle", &Self::SetTitle)
        .Method("Internal_LoadScores", &Self::Internal_LoadScores, kPrivate)
        .Method("Loading", &Self::Loading)
        .Method("Dispose", &Self::Dispose)
        .Finalizer(&Self::Finalize);
}
} // namespace KestoEngine::SocialPlatforms::GameCenter

namespace KestoEngine::SocialPlatforms::GameCenter
{
// The classes of this file, for the library's registration list.
void RegisterGameCenterPlatformClasses()
{
    // The returned classes are not used; the calls are made for their effect. A class added to
    // this code needs its own line here.
    brask::ClassOf<GameCenterPlatform>();
    brask::ClassOf<GcLeaderboard>();
}
} // namespace KestoEngine::SocialPlatforms::GameCenter
