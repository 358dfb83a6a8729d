#pragma once
// GooglePlayManager stands for the other mobile platform's game service: on this platform every
// operation does nothing and every query answers false or none, so the callers that ask it first
// skip its reports. Its lookup of achievement ids is GameCenterManager's.
#include "game/ui-widgets/scenes/GameCenterManager.h"

namespace game
{
class GooglePlayManager : public SingletonBehaviour<GooglePlayManager>
{
    BRASK_CLASS(GooglePlayManager, SingletonBehaviour<GooglePlayManager>)
public:
    static GooglePlayManager* get_Instance() { return SingletonBehaviour<GooglePlayManager>::get_Instance(); }

    brask::Ref<IdTable> m_AchievementRankIDs;
    brask::Ref<IdTable> m_AchievementFriendIDs;
    brask::Ref<IdTable> m_AchievementColosseumIDs;
    brask::Ref<IdTable> m_EventIDs;

    void Ctor();

    brask::Object* getGooglePlayServiceStatus() { return nullptr; }
    bool getGooglePlayServiceInited() { return false; }
    bool getGooglePlayServiceSigned() { return false; }
    void InitGooglePlayServiceActivity() {}
    void setGoolPlayServiceLogged(bool) {}
    void setGooglePlayServiceConnect(bool) {}
    void setGooglePlayServiceDisconnect() {}
    void setGooglePlayServiceSignOut() {}
    void setGooglePlayServiceSubmit(int32_t, brask::String*, int64_t) {}
    void showGooglePlayServiceBoard(int32_t, brask::String*) {}
    void CheckRankAchievement(int32_t, bool) {}
    void CheckFriendAchievement(int32_t) {}
    void CheckColosseumAchievement(int32_t) {}
    void ClaimQuestReward(brask::String*) {}
    void OnEvent(int32_t, int32_t) {}
    static IdList* GetAchievementID(int32_t val, brask::Array<int32_t>* vals, IdTable* ids, bool bAll)
    {
        return GameCenterManager::GetAchievementID(val, vals, ids, bAll);
    }
};

// Installs the handlers of the platform game service's replies (its event hook and the completion
// report) in the reply table; the library's classes do it when they register.
void InstallGameServiceReplies();
} // namespace game
