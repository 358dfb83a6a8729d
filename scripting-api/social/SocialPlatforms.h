#pragma once
// KestoEngine.SocialPlatforms: what scripts see of a social service whatever the platform: the
// one-argument callback System.Action<T>, the enumerations of player states and leaderboard
// scopes, the rank range of a leaderboard and the platform-neutral interfaces.
//
// The interfaces are script interfaces: each C++ class here is registered as one, members in slot
// order, and the records and the platform derive from it in C++ so that C++ callers reach them
// through the same virtual members. ILocalUser sits between UserProfile and LocalUser in C++ only;
// to the runtime LocalUser derives from UserProfile and implements both interfaces.
#include <cstdint>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace System
{
// System.Action<T>: a callback of one argument, invoked on the thread that delivers the result.
template <class T> class ActionOf : public MulticastDelegate
{
    BRASK_CLASS(ActionOf, MulticastDelegate)
public:
    void Invoke(T value) { brask::InvokeDelegate<void, T>(this, value); }
    // A delegate calling the named one-argument method of `target`, or the static one of `klass`.
    static ActionOf* Create(brask::Object* target, const char* methodName)
    {
        BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
        return static_cast<ActionOf*>(MulticastDelegate::Create(StaticClass(), target, method));
    }
    static ActionOf* CreateStatic(BraskClass* klass, const char* methodName)
    {
        BraskMethod* method = brask_class_get_method_from_name(klass, methodName, 1);
        return static_cast<ActionOf*>(MulticastDelegate::Create(StaticClass(), nullptr, method));
    }
};

template <class T> void ActionOf<T>::Register(brask::ClassBuilder<ActionOf>& c)
{
    c.Name("System", "Action`1", brask::kCorlibImage)
        .GenericArgument(brask::ValueClassOf<T>())
        .Method("Invoke", &ActionOf::Invoke);
}
} // namespace System

namespace KestoEngine::SocialPlatforms
{
enum class UserState : int32_t
{
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4,
};
enum class UserScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};
enum class TimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};
// The member names, as the records print them.
const char* NameOf(UserState value);
const char* NameOf(UserScope value);
const char* NameOf(TimeScope value);

// The ranks a leaderboard load asks for: from the 1-based rank `from`, `count` entries.
struct Range
{
    BRASK_STRUCT(Range)
    int32_t from;
    int32_t count;
    static Range New(int32_t fromValue, int32_t valueCount)
    {
        Range r;
        r.from = fromValue;
        r.count = valueCount;
        return r;
    }
    void Ctor(int32_t fromValue, int32_t valueCount) { *this = New(fromValue, valueCount); }
};

class ILocalUser;
using BoolCallback = System::ActionOf<bool>;

class IUserProfile : public brask::Object
{
    BRASK_CLASS(IUserProfile, brask::Object)
};
class IAchievement : public brask::Object
{
    BRASK_CLASS(IAchievement, brask::Object)
};
class IAchievementDescription : public brask::Object
{
    BRASK_CLASS(IAchievementDescription, brask::Object)
};
class IScore : public brask::Object
{
    BRASK_CLASS(IScore, brask::Object)
};

class ILeaderboard : public brask::Object
{
    BRASK_CLASS(ILeaderboard, brask::Object)
public:
    virtual brask::String* get_id() { return nullptr; }
    virtual UserScope get_userScope() { return UserScope::Global; }
    virtual Range get_range() { return Range{}; }
    virtual TimeScope get_timeScope() { return TimeScope::AllTime; }
};

class ISocialPlatform : public brask::Object
{
    BRASK_CLASS(ISocialPlatform, brask::Object)
public:
    virtual ILocalUser* get_localUser() { return nullptr; }
    virtual void ReportProgress(brask::String* achievementID, double progress, BoolCallback* callback) {}
    virtual void ReportScore(int64_t score, brask::String* board, BoolCallback* callback) {}
    virtual void Authenticate(ILocalUser* user, BoolCallback* callback) {}
    virtual void LoadFriends(ILocalUser* user, BoolCallback* callback) {}
};

using UserProfileArray = brask::Array<brask::Ref<IUserProfile>>;
using AchievementArray = brask::Array<brask::Ref<IAchievement>>;
using AchievementDescriptionArray = brask::Array<brask::Ref<IAchievementDescription>>;
using ScoreArray = brask::Array<brask::Ref<IScore>>;
using StringArray = brask::Array<brask::Ref<brask::String>>;
} // namespace KestoEngine::SocialPlatforms

BRASK_ENUM(KestoEngine::SocialPlatforms::UserState)
BRASK_ENUM(KestoEngine::SocialPlatforms::UserScope)
BRASK_ENUM(KestoEngine::SocialPlatforms::TimeScope)
