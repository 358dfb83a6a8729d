#pragma once
// The records the Game Center bridge hands to scripts (value types of the script namespace
// KestoEngine.SocialPlatforms.GameCenter), fields in the order and widths scripts read them. Texts
// missing on the platform's side stay null; the image fields stay null in the records, the images
// follow separately. Each record turns itself into the platform-neutral record of
// KestoEngine.SocialPlatforms.Impl; dates count seconds from 1970-01-01 00:00:00.
#include <cstdint>

#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/SocialRecords.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine::SocialPlatforms::GameCenter
{
struct GcUserProfileData
{
    BRASK_STRUCT(GcUserProfileData)
    brask::Ref<brask::String> userName;
    brask::Ref<brask::String> userID;
    int32_t isFriend;
    brask::Ref<KestoEngine::Texture2D> image;

    // Friend only for isFriend 1; offline.
    Impl::UserProfile* ToUserProfile();
    // Stores ToUserProfile() at `number`; a number outside the array logs
    // "Index number out of bounds when setting user data" and changes nothing.
    void AddToArray(brask::Ref<brask::Array<brask::Ref<Impl::UserProfile>>>& array, int32_t number);
};

struct GcAchievementDescriptionData
{
    BRASK_STRUCT(GcAchievementDescriptionData)
    brask::Ref<brask::String> m_Identifier;
    brask::Ref<brask::String> m_Title;
    brask::Ref<KestoEngine::Texture2D> m_Image;
    brask::Ref<brask::String> m_AchievedDescription;
    brask::Ref<brask::String> m_UnachievedDescription;
    int32_t m_Hidden;
    int32_t m_Points;

    // Hidden for any m_Hidden but 0.
    Impl::AchievementDescription* ToAchievementDescription();
};

struct GcAchievementData
{
    BRASK_STRUCT(GcAchievementData)
    brask::Ref<brask::String> m_Identifier;
    double m_PercentCompleted;
    int32_t m_Completed;
    int32_t m_Hidden;
    int32_t m_LastReportedDate; // whole seconds since 1970-01-01

    // Completed and hidden for any value but 0.
    Impl::Achievement* ToAchievement();
};

struct GcScoreData
{
    BRASK_STRUCT(GcScoreData)
    brask::Ref<brask::String> m_Category;
    int32_t m_ValueLow;  // low half of the 64-bit score
    int32_t m_ValueHigh; // high half
    int32_t m_Date;      // whole seconds since 1970-01-01
    brask::Ref<brask::String> m_FormattedValue;
    brask::Ref<brask::String> m_PlayerID;
    int32_t m_Rank;

    // The value from its halves, the low half read unsigned.
    Impl::Score* ToScore();
};
} // namespace KestoEngine::SocialPlatforms::GameCenter
