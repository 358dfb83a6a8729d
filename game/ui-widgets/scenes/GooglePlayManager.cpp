#include "game/ui-widgets/scenes/GooglePlayManager.h"

namespace game
{
void GooglePlayManager::Ctor()
{
    // The other platform's identifiers are not used here: the maps stay empty.
    m_AchievementRankIDs = IdTable::New();
    m_AchievementFriendIDs = IdTable::New();
    m_AchievementColosseumIDs = IdTable::New();
    m_EventIDs = IdTable::New();
}

void GooglePlayManager::Register(brask::ClassBuilder<GooglePlayManager>& c)
{
    using Self = GooglePlayManager;
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("", "GooglePlayManager")
        .Constructor(&Self::Ctor)
        .Field("m_AchievementRankIDs", &Self::m_AchievementRankIDs, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementFriendIDs", &Self::m_AchievementFriendIDs, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementColosseumIDs", &Self::m_AchievementColosseumIDs, BRASK_FIELD_PRIVATE)
        .Field("m_EventIDs", &Self::m_EventIDs, BRASK_FIELD_PRIVATE)
        .Method("getGooglePlayServiceStatus", &Self::getGooglePlayServiceStatus)
        .Method("getGooglePlayServiceInited", &Self::getGooglePlayServiceInited)
        .Method("getGooglePlayServiceSigned", &Self::getGooglePlayServiceSigned)
        .Method("InitGooglePlayServiceActivity", &Self::InitGooglePlayServiceActivity)
        .Method("setGoolPlayServiceLogged", &Self::setGoolPlayServiceLogged)
        .Method("setGooglePlayServiceConnect", &Self::setGooglePlayServiceConnect)
        .Method("setGooglePlayServiceDisconnect", &Self::setGooglePlayServiceDisconnect)
        .Method("setGooglePlayServiceSignOut", &Self::setGooglePlayServiceSignOut)
        .Method("setGooglePlayServiceSubmit", &Self::setGooglePlayServiceSubmit)
        .Method("showGooglePlayServiceBoard", &Self::showGooglePlayServiceBoard)
        .Method("CheckRankAchievement", &Self::CheckRankAchievement)
        .Method("CheckFriendAchievement", &Self::CheckFriendAchievement)
        .Method("CheckColosseumAchievement", &Self::CheckColosseumAchievement)
        .Method("ClaimQuestReward", &Self::ClaimQuestReward)
        .Method("OnEvent", &Self::OnEvent)
        .Method("GetAchievementID", &Self::GetAchievementID, kStatic);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGooglePlayManagerClasses()
{
    brask::ClassOf<GooglePlayManager>();
}
} // namespace game
