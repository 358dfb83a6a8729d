#include "scripting-api/social/GameCenterRecords.h"

namespace KestoEngine::SocialPlatforms::GameCenter
{
namespace
{
constexpr const char* kNamespace = "KestoEngine.SocialPlatforms.GameCenter";
} // namespace

void GcUserProfileData::Register(brask::ClassBuilder<GcUserProfileData>& c)
{
    using Self = GcUserProfileData;
    c.Name(kNamespace, "GcUserProfileData", brask::kEngineImage)
        .Field("userName", &Self::userName)
        .Field("userID", &Self::userID)
        .Field("isFriend", &Self::isFriend)
        .Field("image", &Self::image);
}
BRASK_REGISTER_AT_STARTUP(GcUserProfileData)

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
        .Field("m_Points", &Self::m_Points);
}
BRASK_REGISTER_AT_STARTUP(GcAchievementDescriptionData)

void GcAchievementData::Register(brask::ClassBuilder<GcAchievementData>& c)
{
    using Self = GcAchievementData;
    c.Name(kNamespace, "GcAchievementData", brask::kEngineImage)
        .Field("m_Identifier", &Self::m_Identifier)
        .Field("m_PercentCompleted", &Self::m_PercentCompleted)
        .Field("m_Completed", &Self::m_Completed)
        .Field("m_Hidden", &Self::m_Hidden)
        .Field("m_LastReportedDate", &Self::m_LastReportedDate);
}
BRASK_REGISTER_AT_STARTUP(GcAchievementData)

void GcScoreData::Register(brask::ClassBuilder<GcScoreData>& c)
{
    using Self = GcScoreData;
    c.Name(kNamespace, "GcScoreData", brask::kEngineImage)
        .Field("m_Category", &Self::m_Category)
        .Field("m_ValueLow", &Self::m_ValueLow)
        .Field("m_ValueHigh", &Self::m_ValueHigh)
        .Field("m_Date", &Self::m_Date)
        .Field("m_FormattedValue", &Self::m_FormattedValue)
        .Field("m_PlayerID", &Self::m_PlayerID)
        .Field("m_Rank", &Self::m_Rank);
}
BRASK_REGISTER_AT_STARTUP(GcScoreData)
} // namespace KestoEngine::SocialPlatforms::GameCenter
