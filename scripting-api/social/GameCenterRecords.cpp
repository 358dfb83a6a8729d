/*
 * Turns the records filled in by the Game Center bridge into Impl objects and describes the
 * records to the script runtime. Each conversion passes the record's fields to New of the matching
 * Impl class, making bools of the integer flags and a DateTime of the second counts on the way.
 * AddToArray goes through ToUserProfile as well, so a profile stored in an array follows the same
 * rules as a single one. The Register methods tie the field names to the C++ members.
 */
#include "scripting-api/social/GameCenterRecords.h"

#include "scripting-api/services/Debug.h"

namespace KestoEngine::SocialPlatforms::GameCenter
{
namespace
{
constexpr const char* kNamespace = "KestoEngine.SocialPlatforms.GameCenter";

// Negative counts give times before 1970; 86400 gives 1970-01-02 00:00:00.
System::DateTime SinceUnixEpoch(int32_t seconds)
{
    // Widened before the multiplication, so the product is formed in 64 bits. At ten million ticks
    // to the second, a 32-bit product would overflow after 214 seconds.
    return System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks +
                                       static_cast<int64_t>(seconds) * System::DateTime::kTicksPerSecond);
}
} // namespace

Impl::UserProfile* GcUserProfileData::ToUserProfile()
{
    // Compares with 1 exactly, so 2 or -1 is no friend, unlike the flags of the other records,
    // where anything but 0 counts. The state is a constant because the record has no field for it.
    return Impl::UserProfile::New(userName, userID, isFriend == 1, UserState::Offline, image);
}

void GcUserProfileData::AddToArray(brask::Ref<brask::Array<brask::Ref<Impl::UserProfile>>>& array, int32_t number)
{
    // With a length of 4, the numbers 0 to 3 pass while 4 and -1 are refused; an empty array
    // refuses every number.
    if (number < 0 || static_cast<uintptr_t>(number) >= array->Length())
    {
        Debug::Log(brask::String::New("Index number out of bounds when setting user data"));
        return;
    }
    // Converted only after the check, so a refused number creates no profile.
    array->Data()[number] = ToUserProfile();
}

Impl::AchievementDescription* GcAchievementDescriptionData::ToAchievementDescription()
{
    // The achieved text goes before the unachieved one. Both have the same type, so swapping them
    // would still compile.
    return Impl::AchievementDescription::New(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                             m_UnachievedDescription, m_Hidden != 0, m_Points);
}

Impl::Achievement* GcAchievementData::ToAchievement()
{
    // Percentage and completed flag are passed on independently: 100 percent with m_Completed 0
    // still hands over false.
    return Impl::Achievement::New(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                  SinceUnixEpoch(m_LastReportedDate));
}

Impl::Score* GcScoreData::ToScore()
{
    // High half 1 and low half -1 give 0x1FFFFFFFF, which is 8589934591. Without the uint32_t step
    // the low half would be sign-extended and overwrite the high half with ones, giving -1.
    const int64_t value = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(m_ValueHigh)) << 32 |
                                               static_cast<uint32_t>(m_ValueLow));
    // The argument order differs from the field order: the player comes before the date and the
    // formatted text.
    return Impl::Score::New(m_Category, value, m_PlayerID, SinceUnixEpoch(m_Date), m_FormattedValue, m_Rank);
}

void GcUserProfileData::Register(brask::ClassBuilder<GcUserProfileData>& c)
{
    using Self = GcUserProfileData;
    c.Name(kNamespace, "GcUserProfileData", brask::kEngineImage)
        .Field("userName", &Self::userName)
        .Field("userID", &Self::userID)
        .Field("isFriend", &Self::isFriend)
        .Field("image", &Self::image)
        .Method("ToUserProfile", &Self::ToUserProfile);
}

void GcAchievementDescriptionData::Register(brask::ClassBuilder<GcAchievementDescriptionData>& c)
{
    using Self = GcAchievementDescriptionData;
    c.Name(kNamespace, "GcAchievementDescriptionData", brask::kEngineImage)
        .Field("m_Identifier", &Self::m_Identifier)
        .Field("m_Title", &Self::m_Title)
        .Field("m_Image", &Self::m_Image)
        .Field("m_AchievedDescription", &Self::m_AchievedDescription)
        .Field("m_UnachievedDescription", &Self::m_UnachievedDescription)
        .Field("m_Hidden", &Self::m_Hidden)
        .Field("m_Points", &Self::m_Points)
        .Method("ToAchievementDescription", &Self::ToAchievementDescription);
}

void GcAchievementData::Register(brask::ClassBuilder<GcAchievementData>& c)
{
    using Self = GcAchievementData;
    c.Name(kNamespace, "GcAchievementData", brask::kEngineImage)
        .Field("m_Identifier", &Self::m_Identifier)
        .Field("m_PercentCompleted", &Self::m_PercentCompleted)
        .Field("m_Completed", &Self::m_Completed)
        .Field("m_Hidden", &Self::m_Hidden)
        .Field("m_LastReportedDate", &Self::m_LastReportedDate)
        .Method("ToAchievement", &Self::ToAchievement);
}

void GcScoreData::Register(brask::ClassBuilder<GcScoreData>& c)
{
    using Self = GcScoreData;
    // The score is registered as its two halves; the joined 64-bit value exists only after
    // ToScore.
    c.Name(kNamespace, "GcScoreData", brask::kEngineImage)
        .Field("m_Category", &Self::m_Category)
        .Field("m_ValueLow", &Self::m_ValueLow)
        .Field("m_ValueHigh", &Self::m_ValueHigh)
        .Field("m_Date", &Self::m_Date)
        .Field("m_FormattedValue", &Self::m_FormattedValue)
        .Field("m_PlayerID", &Self::m_PlayerID)
        .Field("m_Rank", &Self::m_Rank)
        .Method("ToScore", &Self::ToScore);
}
} // namespace KestoEngine::SocialPlatforms::GameCenter

namespace KestoEngine::SocialPlatforms::GameCenter
{
// The classes of this file, for the library's registration list.
void RegisterGameCenterRecordsClasses()
{
    brask::ClassOf<GcUserProfileData>();
    brask::ClassOf<GcAchievementDescriptionData>();
    brask::ClassOf<GcAchievementData>();
    brask::ClassOf<GcScoreData>();
}
} // namespace KestoEngine::SocialPlatforms::GameCenter
