/*
 * Describes the platform-neutral social types to the script runtime and supplies the printable
 * names of their enumerations. ILeaderboard and ISocialPlatform are registered with their abstract
 * members, the other interfaces with none. The enumerations register through their own macro
 * blocks, apart from the class list at the end.
 */
#include "scripting-api/social/SocialPlatforms.h"

#include "scripting-api/social/SocialRecords.h" // ILocalUser, for ISocialPlatform's slots

namespace KestoEngine::SocialPlatforms
{
namespace
{
constexpr const char* kNamespace = "KestoEngine.SocialPlatforms";
} // namespace

// Returns string literals, so the result is never null and must not be freed. A new enumerator
// needs its own case here, or it prints as an empty text.
const char* NameOf(UserState value)
{
    switch (value)
    {
        case UserState::Online: return "Online";
        case UserState::OnlineAndAway: return "OnlineAndAway";
        case UserState::OnlineAndBusy: return "OnlineAndBusy";
        case UserState::Offline: return "Offline";
        case UserState::Playing: return "Playing";
    }
    // Reached only by a number outside the enumeration, such as 7 cast to UserState.
    return "";
}

const char* NameOf(UserScope value)
{
    switch (value)
    {
        case UserScope::Global: return "Global";
        case UserScope::FriendsOnly: return "FriendsOnly";
    }
    return "";
}

const char* NameOf(TimeScope value)
{
    switch (value)
    {
        case TimeScope::Today: return "Today";
        case TimeScope::Week: return "Week";
        case TimeScope::AllTime: return "AllTime";
    }
    return "";
}

void Range::Register(brask::ClassBuilder<Range>& c)
{
    // A script's Range(11, 10) runs Ctor, which overwrites both fields: from is 11 and count is
    // 10, meaning ranks 11 to 20. The second number is a length, not a last rank.
    c.Name(kNamespace, "Range", brask::kEngineImage)
        .Field("from", &Range::from)
        .Field("count", &Range::count)
        .Constructor(&Range::Ctor);
}

void IUserProfile::Register(brask::ClassBuilder<IUserProfile>& c)
{
    // Registered without members: to the runtime this is a type to cast to and to build arrays of,
    // and the data is reached through the implementing class.
    c.Name(kNamespace, "IUserProfile", brask::kEngineImage).Interface();
}

void IAchievement::Register(brask::ClassBuilder<IAchievement>& c)
{
    c.Name(kNamespace, "IAchievement", brask::kEngineImage).Interface();
}

void IAchievementDescription::Register(brask::ClassBuilder<IAchievementDescription>& c)
{
    c.Name(kNamespace, "IAchievementDescription", brask::kEngineImage).Interface();
}

void IScore::Register(brask::ClassBuilder<IScore>& c)
{
    c.Name(kNamespace, "IScore", brask::kEngineImage).Interface();
}

void ILeaderboard::Register(brask::ClassBuilder<ILeaderboard>& c)
{
    // The entries stand in the same order as the virtual members of the C++ class. A member added
    // there needs its entry at the same position here.
    c.Name(kNamespace, "ILeaderboard", brask::kEngineImage)
        .Interface()
        .Abstract<brask::String*()>("get_id")
        .Abstract<UserScope()>("get_userScope")
        .Abstract<Range()>("get_range")
        .Abstract<TimeScope()>("get_timeScope");
}

void ISocialPlatform::Register(brask::ClassBuilder<ISocialPlatform>& c)
{
    // The template arguments spell out each member's signature and must agree with the virtual
    // member of the same name; here too the order is that of the class.
    c.Name(kNamespace, "ISocialPlatform", brask::kEngineImage)
        .Interface()
        .Abstract<ILocalUser*()>("get_localUser")
        .Abstract<void(brask::String*, double, BoolCallback*)>("ReportProgress")
        .Abstract<void(int64_t, brask::String*, BoolCallback*)>("ReportScore")
        .Abstract<void(ILocalUser*, BoolCallback*)>("Authenticate")
        .Abstract<void(ILocalUser*, BoolCallback*)>("LoadFriends");
}
} // namespace KestoEngine::SocialPlatforms

BRASK_ENUM_REGISTER(KestoEngine::SocialPlatforms::UserState)
{
    // The type given to EnumOf has to match the underlying type the enumeration is declared with,
    // int32_t for all three.
    c.Name("KestoEngine.SocialPlatforms", "UserState", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::SocialPlatforms::UserScope)
{
    c.Name("KestoEngine.SocialPlatforms", "UserScope", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::SocialPlatforms::TimeScope)
{
    c.Name("KestoEngine.SocialPlatforms", "TimeScope", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine::SocialPlatforms
{
// The classes of this file, for the library's registration list.
void RegisterSocialPlatformsClasses()
{
    brask::ClassOf<Range>();
    brask::ClassOf<IUserProfile>();
    brask::ClassOf<IAchievement>();
    brask::ClassOf<IAchievementDescription>();
    brask::ClassOf<IScore>();
    brask::ClassOf<ILeaderboard>();
    brask::ClassOf<ISocialPlatform>();
}
} // namespace KestoEngine::SocialPlatforms
