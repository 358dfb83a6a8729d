/*
 * Makes the script-visible social records, prints them as text and describes them to the class
 * library. A record is made in two steps: New allocates the object and then runs the Ctor with the
 * same parameters, so the defaults live in the Ctors. The ToString methods turn the fields into
 * UTF-8 pieces through the small helpers at the top and join them into a new script string. The
 * Register functions tie script names, parents, interfaces, fields and methods to the C++ members,
 * and the function at the end lists the classes for registration. Records keep the references they
 * are given, and signing in is passed on to the active platform.
 */
#include "scripting-api/social/SocialRecords.h"

#include <cstdio>
#include <string>

#include "scripting-api/bindings/ScriptingFormat.h" // FormatDouble
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/Social.h" // ActivePlatform

namespace KestoEngine::SocialPlatforms
{
namespace
{
// Shared by the Register functions of the records. ILocalUser sits one namespace higher and spells
// its own name out.
constexpr const char* kImplNamespace = "KestoEngine.SocialPlatforms.Impl";
// The image of a profile made without one.
constexpr int32_t kDefaultImageSide = 32;

using brask::String;

// A null string becomes empty text, so a record with unset strings can still be printed. A
// description with a null title, for instance, shows two separators with nothing between them.
std::string Text(String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// Capitalised as .NET prints a Boolean; std::to_string would give 1 or 0.
const char* Bool(bool value)
{
    return value ? "True" : "False";
}

} // namespace

// Month comes before day, and the numbers are padded with zeros: 5 March 2024 at 14:07:09 gives
// "03/05/2024 14:07:09".
std::string DateText(System::DateTime date)
{
    // The text needs 19 characters and a terminator for a four-digit year. snprintf is given the
    // size, so a longer text would be cut and not run past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.get_Month(), date.get_Day(), date.get_Year(),
                  date.get_Hour(), date.get_Minute(), date.get_Second());
    return text;
}

// Uses the formatter shared with the bindings. std::to_string would print six fixed decimals, such
// as 12.500000 for 12.5.
std::string DoubleText(double value)
{
    return FormatDouble(value);
}

namespace Impl
{
// ---- UserProfile ---------------------------------------------------------------------------

void UserProfile::Ctor()
{
    // The name and id start as real strings and not null, so callers of the getters have something
    // to read before a platform fills the profile.
    m_UserName = String::New("Uninitialized");
    m_ID = String::New("0");
    m_IsFriend = false;
    m_State = UserState::Offline;
    // Each default profile asks for a texture of its own, so drawing into one profile's image does
    // not show up in another's.
    m_Image = Texture2D::New(kDefaultImageSide, kDefaultImageSide);
}

// The arguments are stored as they come: null strings and a null image are accepted, and the
// profile shares the objects with the caller.
void UserProfile::Ctor(String* name, String* id, bool isFriend, UserState state, Texture2D* image)
{
    m_UserName = name;
    m_ID = id;
    m_IsFriend = isFriend;
    m_State = state;
    m_Image = image;
}

// Both steps are needed, because the default name, id and image come from Ctor and not from the
// allocation.
UserProfile* UserProfile::New()
{
    UserProfile* p = brask::NewObject<UserProfile>();
    p->Ctor();
    return p;
}

UserProfile* UserProfile::New(String* name, String* id, bool isFriend, UserState state, Texture2D* image)
{
    UserProfile* p = brask::NewObject<UserProfile>();
    p->Ctor(name, id, isFriend, state, image);
    return p;
}

// Reads through the virtual getters, so a subclass that overrides one changes the text too. The id
// comes first although the constructor takes the name first, and the image is left out. A default
// profile starts "0 - Uninitialized - False - " and ends with the name of its state.
String* UserProfile::ToString()
{
    return String::New(Text(get_id()) + " - " + Text(get_userName()) + " - " + Bool(get_isFriend()) + " - " +
                       NameOf(get_state()));
}

void UserProfile::Register(brask::ClassBuilder<UserProfile>& c)
{
    using Self = UserProfile;
    // The strings are the names the script side sees, so renaming a C++ member must leave them as
    // they are. Ctor has two forms, and Overload picks one by its signature; a bare &Self::Ctor
    // would be ambiguous.
    c.Name(kImplNamespace, "UserProfile", brask::kEngineImage)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IUserProfile::StaticClass())
        .Field("m_UserName", &Self::m_UserName, BRASK_FIELD_PRIVATE)
        .Field("m_ID", &Self::m_ID, BRASK_FIELD_PRIVATE)
        .Field("m_IsFriend", &Self::m_IsFriend, BRASK_FIELD_PRIVATE)
        .Field("m_State", &Self::m_State, BRASK_FIELD_PRIVATE)
        .Field("m_Image", &Self::m_Image, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void()>(&Self::Ctor))
        .Constructor(brask::Overload<void(String*, String*, bool, UserState, Texture2D*)>(&Self::Ctor))
        .Method("ToString", &Self::ToString)
        .Method("get_userName", &Self::get_userName)
        .Method("get_id", &Self::get_id)
        .Method("get_isFriend", &Self::get_isFriend)
        .Method("get_state", &Self::get_state)
        .Method("SetUserName", &Self::SetUserName)
        .Method("SetUserID", &Self::SetUserID)
        .Method("SetImage", &Self::SetImage);
}

// ---- LocalUser -----------------------------------------------------------------------------

void LocalUser::Ctor()
{
    // The qualification matters: a plain Ctor() here would call this same method again without
    // end.
    UserProfile::Ctor();
    // An empty array and not null, so its length can be read before any friends are set. The cast
    // changes the pointer's type and not the object, which stays an array of UserProfile
    // references.
    m_Friends = reinterpret_cast<UserProfileArray*>(brask::Array<brask::Ref<UserProfile>>::New(0));
    m_Authenticated = false;
    m_Underage = false;
}

LocalUser* LocalUser::New()
{
    LocalUser* user = brask::NewObject<LocalUser>();
    user->Ctor();
    return user;
}

// Passes itself along so that the platform knows which player record the request is for.
// m_Authenticated is not touched here; it changes through SetAuthenticated.
void LocalUser::Authenticate(BoolCallback* callback)
{
    ActivePlatform::get_Instance()->Authenticate(this, callback);
}

void LocalUser::Register(brask::ClassBuilder<LocalUser>& c)
{
    using Self = LocalUser;
    // In C++ the chain is LocalUser, ILocalUser, UserProfile, but scripts are to see a class whose
    // parent is UserProfile and which implements ILocalUser. The parent and the interfaces are
    // therefore stated here and do not follow the C++ bases.
    c.Name(kImplNamespace, "LocalUser", brask::kEngineImage)
        .Parent(UserProfile::StaticClass())
        .Implements(IUserProfile::StaticClass())
        .Implements(ILocalUser::StaticClass())
        .Field("m_Friends", &Self::m_Friends, BRASK_FIELD_PRIVATE)
        .Field("m_Authenticated", &Self::m_Authenticated, BRASK_FIELD_PRIVATE)
        .Field("m_Underage", &Self::m_Underage, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void()>(&Self::Ctor))
        .Method("Authenticate", &Self::Authenticate)
        .Method("get_authenticated", &Self::get_authenticated)
        .Method("SetFriends", &Self::SetFriends)
        .Method("SetAuthenticated", &Self::SetAuthenticated)
        .Method("SetUnderage", &Self::SetUnderage);
}

// ---- Achievement ---------------------------------------------------------------------------

void Achievement::Ctor(String* id, double percentCompleted, bool completed, bool hidden,
                       System::DateTime lastReportedDate)
{
    // The id and the percentage go through the virtual setters, so an override takes part in
    // construction. The percentage and the completed flag are independent: 100.0 with completed
    // false stays not completed.
    set_id(id);
    set_percentCompleted(percentCompleted);
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = lastReportedDate;
}

void Achievement::Ctor(String* id, double percent)
{
    set_id(id);
    set_percentCompleted(percent);
    m_Completed = false;
    m_Hidden = false;
    // Zero ticks is the start of year 1, which ToString prints as "01/01/0001 00:00:00".
    m_LastReportedDate = System::DateTime::FromTicks(0);
}

// Chains to the two-argument form, so the defaults for the flags and the date are kept in one
// place.
void Achievement::Ctor()
{
    Ctor(String::New("unknown"), 0.0);
}

// The New overloads mirror the Ctors one for one; a further Ctor needs its own New to be as easy
// to use from C++.
Achievement* Achievement::New(String* id, double percentCompleted, bool completed, bool hidden,
                              System::DateTime lastReportedDate)
{
    Achievement* a = brask::NewObject<Achievement>();
    a->Ctor(id, percentCompleted, completed, hidden, lastReportedDate);
    return a;
}

Achievement* Achievement::New(String* id, double percent)
{
    Achievement* a = brask::NewObject<Achievement>();
    a->Ctor(id, percent);
    return a;
}

Achievement* Achievement::New()
{
    Achievement* a = brask::NewObject<Achievement>();
    a->Ctor();
    return a;
}

// The pieces are joined without escaping, so an id that itself holds " - " cannot be told from a
// separator when the text is read back.
String* Achievement::ToString()
{
    return String::New(Text(get_id()) + " - " + DoubleText(get_percentCompleted()) + " - " + Bool(get_completed()) +
                       " - " + Bool(get_hidden()) + " - " + DateText(get_lastReportedDate()));
}

void Achievement::Register(brask::ClassBuilder<Achievement>& c)
{
    using Self = Achievement;
    // The names in angle brackets follow C#'s naming for the field behind an automatic property.
    // They must be kept to the letter, because a lookup by name would miss the plain C++ names
    // m_id and m_percentCompleted.
    c.Name(kImplNamespace, "Achievement", brask::kEngineImage)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IAchievement::StaticClass())
        .Field("m_Completed", &Self::m_Completed, BRASK_FIELD_PRIVATE)
        .Field("m_Hidden", &Self::m_Hidden, BRASK_FIELD_PRIVATE)
        .Field("m_LastReportedDate", &Self::m_LastReportedDate, BRASK_FIELD_PRIVATE)
        .Field("<id>k__BackingField", &Self::m_id, BRASK_FIELD_PRIVATE)
        .Field("<percentCompleted>k__BackingField", &Self::m_percentCompleted, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(String*, double, bool, bool, System::DateTime)>(&Self::Ctor))
        .Constructor(brask::Overload<void(String*, double)>(&Self::Ctor))
        .Constructor(brask::Overload<void()>(&Self::Ctor))
        .Method("ToString", &Self::ToString)
        .Method("get_id", &Self::get_id)
        .Method("set_id", &Self::set_id)
        .Method("get_percentCompleted", &Self::get_percentCompleted)
        .Method("set_percentCompleted", &Self::set_percentCompleted)
        .Method("get_completed", &Self::get_completed)
        .Method("get_hidden", &Self::get_hidden)
        .Method("get_lastReportedDate", &Self::get_lastReportedDate);
}

// ---- AchievementDescription ----------------------------------------------------------------

void AchievementDescription::Ctor(String* id, String* title, Texture2D* image, String* achievedDescription,
                                  String* unachievedDescription, bool hidden, int32_t points)
{
    set_id(id);
    m_Title = title;
    m_Image = image;
    // The achieved text comes before the unachieved one, here and in ToString. Both are String
    // pointers, so swapped arguments would compile without complaint.
    m_AchievedDescription = achievedDescription;
    m_UnachievedDescription = unachievedDescription;
    m_Hidden = hidden;
    // Stored unchecked, so zero and negative points are kept and printed as given.
    m_Points = points;
}

AchievementDescription* AchievementDescription::New(String* id, String* title, Texture2D* image,
                                                    String* achievedDescription, String* unachievedDescription,
                                                    bool hidden, int32_t points)
{
    AchievementDescription* d = brask::NewObject<AchievementDescription>();
    d->Ctor(id, title, image, achievedDescription, unachievedDescription, hidden, points);
    return d;
}

// The image is left out. Id "a1", title "First", texts "Done" and "Try", 10 points and not hidden
// give "a1 - First - Done - Try - 10 - False".
String* AchievementDescription::ToString()
{
    // The points come before the hidden flag.
    return String::New(Text(get_id()) + " - " + Text(get_title()) + " - " + Text(get_achievedDescription()) + " - " +
                       Text(get_unachievedDescription()) + " - " + std::to_string(get_points()) + " - " +
                       Bool(get_hidden()));
}

void AchievementDescription::Register(brask::ClassBuilder<AchievementDescription>& c)
{
    using Self = AchievementDescription;
    // Ctor has a single form here, so its address needs no Overload. Adding a second form would
    // make this line ambiguous.
    c.Name(kImplNamespace, "AchievementDescription", brask::kEngineImage)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IAchievementDescription::StaticClass())
        .Field("m_Title", &Self::m_Title, BRASK_FIELD_PRIVATE)
        .Field("m_Image", &Self::m_Image, BRASK_FIELD_PRIVATE)
        .Field("m_AchievedDescription", &Self::m_AchievedDescription, BRASK_FIELD_PRIVATE)
        .Field("m_UnachievedDescription", &Self::m_UnachievedDescription, BRASK_FIELD_PRIVATE)
        .Field("m_Hidden", &Self::m_Hidden, BRASK_FIELD_PRIVATE)
        .Field("m_Points", &Self::m_Points, BRASK_FIELD_PRIVATE)
        .Field("<id>k__BackingField", &Self::m_id, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("ToString", &Self::ToString)
        .Method("get_id", &Self::get_id)
        .Method("set_id", &Self::set_id)
        .Method("get_title", &Self::get_title)
        .Method("get_achievedDescription", &Self::get_achievedDescription)
        .Method("get_unachievedDescription", &Self::get_unachievedDescription)
        .Method("get_hidden", &Self::get_hidden)
        .Method("get_points", &Self::get_points)
        .Method("SetImage", &Self::SetImage);
}

// ---- Score ---------------------------------------------------------------------------------

void Score::Ctor(String* leaderboardID, int64_t value, String* userID, System::DateTime date, String* formattedValue,
                 int32_t rank)
{
    set_leaderboardID(leaderboardID);
    set_value(value);
    m_UserID = userID;
    m_Date = date;
    // Kept as given and not derived from the value, so a later set_value leaves the formatted text
    // as it was.
    m_FormattedValue = formattedValue;
    m_Rank = rank;
}

// Fills in the defaults and hands over to the full form. The clock is read while the score is
// being made, so the date is the time of construction and not of a later report.
void Score::Ctor(String* leaderboardID, int64_t value)
{
    Ctor(leaderboardID, value, String::New("0"), System::DateTime::get_Now(), String::Empty(), -1);
}

Score* Score::New(String* leaderboardID, int64_t value, String* userID, System::DateTime date, String* formattedValue,
                  int32_t rank)
{
    Score* s = brask::NewObject<Score>();
    s->Ctor(leaderboardID, value, userID, date, formattedValue, rank);
    return s;
}

Score* Score::New(String* leaderboardID, int64_t value)
{
    Score* s = brask::NewObject<Score>();
    s->Ctor(leaderboardID, value);
    return s;
}

// Rank, user id and date are read from the fields, since they have no getters; the formatted value
// is not printed. A score made with ("top", 250) starts "Rank: '-1' Value: '250' Category: 'top'
// PlayerID: '0' Date: '".
String* Score::ToString()
{
    // Ends with the date and no closing quote.
    return String::New("Rank: '" + std::to_string(m_Rank) + "' Value: '" + std::to_string(get_value()) +
                       "' Category: '" + Text(get_leaderboardID()) + "' PlayerID: '" + Text(m_UserID) + "' Date: '" +
                       DateText(m_Date));
}

void Score::Register(brask::ClassBuilder<Score>& c)
{
    using Self = Score;
    // The leaderboard id and the value are the parts with accessor methods. Date, user id,
    // formatted value and rank are registered as private fields alone.
    c.Name(kImplNamespace, "Score", brask::kEngineImage)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IScore::StaticClass())
        .Field("m_Date", &Self::m_Date, BRASK_FIELD_PRIVATE)
        .Field("m_FormattedValue", &Self::m_FormattedValue, BRASK_FIELD_PRIVATE)
        .Field("m_UserID", &Self::m_UserID, BRASK_FIELD_PRIVATE)
        .Field("m_Rank", &Self::m_Rank, BRASK_FIELD_PRIVATE)
        .Field("<leaderboardID>k__BackingField", &Self::m_leaderboardID, BRASK_FIELD_PRIVATE)
        .Field("<value>k__BackingField", &Self::m_value, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(String*, int64_t, String*, System::DateTime, String*, int32_t)>(&Self::Ctor))
        .Constructor(brask::Overload<void(String*, int64_t)>(&Self::Ctor))
        .Method("ToString", &Self::ToString)
        .Method("get_leaderboardID", &Self::get_leaderboardID)
        .Method("set_leaderboardID", &Self::set_leaderboardID)
        .Method("get_value", &Self::get_value)
        .Method("set_value", &Self::set_value);
}

// ---- Leaderboard ---------------------------------------------------------------------------

void Leaderboard::Ctor()
{
    set_id(String::New("Invalid"));
    // The second number is a count and not the last rank: (1, 10) covers ranks 1 to 10, and the
    // ten after them would be (11, 10).
    set_range(Range::New(1, 10));
    set_userScope(UserScope::Global);
    set_timeScope(TimeScope::AllTime);
    m_MaxRange = 0;
    m_Scores = reinterpret_cast<ScoreArray*>(brask::Array<brask::Ref<Score>>::New(0));
    m_Title = String::New("Invalid");
    // No setter of this class replaces this array, so ToString reports a UserFilter of 0 unless
    // the field itself is written.
    m_UserIDs = StringArray::New(0);
    m_Loading = false;
    // A complete score and not null: value 0, user "0", rank -1 and the current time. The board is
    // therefore never without a local score until SetLocalUserScore is given null.
    m_LocalUserScore = Score::New(String::New("Invalid"), 0);
}

Leaderboard* Leaderboard::New()
{
    Leaderboard* board = brask::NewObject<Leaderboard>();
    board->Ctor();
    return board;
}

String* Leaderboard::ToString()
{
    // Copied once, so both printed numbers come from the same call.
    const Range range = get_range();
    // The arrays' lengths: a null array raises, as reading its length does.
    const uintptr_t scores = brask::Ref<ScoreArray>(m_Scores)->Length();
    const uintptr_t users = brask::Ref<StringArray>(m_UserIDs)->Length();
    // The brackets hold the first rank and the count, so ranks 11 to 20 print as [11,10]. Scores
    // and UserFilter are array lengths, not contents.
    return String::New("ID: '" + Text(get_id()) + "' Title: '" + Text(m_Title) + "' Loading: '" + Bool(m_Loading) +
                       "' Range: [" + std::to_string(range.from) + "," + std::to_string(range.count) + "] MaxRange: '" +
                       std::to_string(m_MaxRange) + "' Scores: '" + std::to_string(scores) + "' UserScope: '" +
                       NameOf(get_userScope()) + "' TimeScope: '" + NameOf(get_timeScope()) + "' UserFilter: '" +
                       std::to_string(users));
}

void Leaderboard::Register(brask::ClassBuilder<Leaderboard>& c)
{
    using Self = Leaderboard;
    // m_Loading and m_UserIDs have no accessor methods, so the script side meets them as private
    // fields and through ToString.
    c.Name(kImplNamespace, "Leaderboard", brask::kEngineImage)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(ILeaderboard::StaticClass())
        .Field("m_Loading", &Self::m_Loading, BRASK_FIELD_PRIVATE)
        .Field("m_LocalUserScore", &Self::m_LocalUserScore, BRASK_FIELD_PRIVATE)
        .Field("m_MaxRange", &Self::m_MaxRange, BRASK_FIELD_PRIVATE)
        .Field("m_Scores", &Self::m_Scores, BRASK_FIELD_PRIVATE)
        .Field("m_Title", &Self::m_Title, BRASK_FIELD_PRIVATE)
        .Field("m_UserIDs", &Self::m_UserIDs, BRASK_FIELD_PRIVATE)
        .Field("<id>k__BackingField", &Self::m_id, BRASK_FIELD_PRIVATE)
        .Field("<userScope>k__BackingField", &Self::m_userScope, BRASK_FIELD_PRIVATE)
        .Field("<range>k__BackingField", &Self::m_range, BRASK_FIELD_PRIVATE)
        .Field("<timeScope>k__BackingField", &Self::m_timeScope, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("ToString", &Self::ToString)
        .Method("get_id", &Self::get_id)
        .Method("get_userScope", &Self::get_userScope)
        .Method("get_range", &Self::get_range)
        .Method("get_timeScope", &Self::get_timeScope)
        .Method("set_id", &Self::set_id)
        .Method("set_userScope", &Self::set_userScope)
        .Method("set_range", &Self::set_range)
        .Method("set_timeScope", &Self::set_timeScope)
        .Method("SetLocalUserScore", &Self::SetLocalUserScore)
        .Method("SetMaxRange", &Self::SetMaxRange)
        .Method("SetScores", &Self::SetScores)
        .Method("SetTitle", &Self::SetTitle);
}
} // namespace Impl

void ILocalUser::Register(brask::ClassBuilder<ILocalUser>& c)
{
    // The C++ class has method bodies, but scripts are to see a pure interface. Abstract is given
    // the signatures as template arguments, and no member pointers, so those default bodies are
    // not bound.
    c.Name("KestoEngine.SocialPlatforms", "ILocalUser", brask::kEngineImage)
        .Interface()
        .Abstract<void(BoolCallback*)>("Authenticate")
        .Abstract<bool()>("get_authenticated");
}
} // namespace KestoEngine::SocialPlatforms

namespace KestoEngine::SocialPlatforms
{
// The classes of this file, for the library's registration list.
void RegisterSocialRecordsClasses()
{
    // The results are dropped: the calls are made for the registration itself. A class added above
    // needs a line here too.
    brask::ClassOf<Impl::UserProfile>();
    brask::ClassOf<Impl::LocalUser>();
    brask::ClassOf<Impl::Achievement>();
    brask::ClassOf<Impl::AchievementDescription>();
    brask::ClassOf<Impl::Score>();
    brask::ClassOf<Impl::Leaderboard>();
    brask::ClassOf<ILocalUser>();
}
} // namespace KestoEngine::SocialPlatforms
