#pragma once
// PartytrackManager: the game's one door to the ad-tracking service. The patch scene's start
// starts the service's client once (application id and key, advertisement optimisation off); the
// level handler, the tutorial's completion and the league's first unlock turn their milestones
// into the service's event ids. The key is a setting of the app's information dictionary
// ("PartytrackAppKey"), never code. The manager keeps nothing: each call is sent as it comes.
#include <cstdint>

#include "game/core/Singleton.h"

namespace game
{
class PartytrackManager : public brask::Object
{
    BRASK_CLASS(PartytrackManager, brask::Object)
public:
    static constexpr int32_t EVENT_CLEAR_TUTORAIL = 27498;
    static constexpr int32_t EVENT_LV5 = 31841;
    static constexpr int32_t EVENT_LV7 = 27499;
    static constexpr int32_t EVENT_LV10 = 27500;
    static constexpr int32_t EVENT_LV15 = 31842;
    static constexpr int32_t EVENT_LV20 = 31843;
    static constexpr int32_t EVENT_LV50 = 27502;
    static constexpr int32_t EVENT_OPEN_CHALLENGE_MODE = 27501;

    static constexpr int32_t c_AppId = 3974;
    static constexpr const char* c_AppKeySetting = "PartytrackAppKey";

    static PartytrackManager* get_Instance() { return Singleton<PartytrackManager>::get_Instance(); }
    static void ResetForTests() { Singleton<PartytrackManager>::ResetForTests(); }

    void Init();
    void SendEventClearTutorial();
    // Sends the event of a milestone level (5, 7, 10, 15, 20, 50); any other level sends nothing.
    void SendEventLv(int32_t lv);
    void SendEventOpenChallengeMode();
};
} // namespace game
