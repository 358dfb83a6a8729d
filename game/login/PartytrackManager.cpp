/*
 * Hands the game's milestones to the ad-tracking client that AdTracking() returns. Init starts
 * that client, and the send methods each pass it one event id from the class's constants, picked
 * by level in SendEventLv.
 */
#include "game/login/PartytrackManager.h"

#include "game/core/AppSettings.h"
#include "game/ui-widgets/scenes/AdTrackingClient.h"

namespace game
{
void PartytrackManager::Init()
{
    AdTrackingClient& client = AdTracking();
    // The id is a constant of the class, while the key is looked up by its setting name at run
    // time, with an empty text as the default.
    client.Start(c_AppId, AppTextSetting(c_AppKeySetting, ""));
    client.DisableAdOptimisation();
}

void PartytrackManager::SendEventClearTutorial()
{
    AdTracking().SendEvent(EVENT_CLEAR_TUTORAIL);
}

void PartytrackManager::SendEventLv(int32_t lv)
{
    struct Milestone
    {
        int32_t level;
        int32_t eventId;
    };
    // Levels are matched exactly, so the order of rows is free. Level 10 passes the rows for 5 and
    // 7, sends EVENT_LV10 and returns; level 11 runs off the end and sends nothing.
    static constexpr Milestone kMilestones[] = {{5, EVENT_LV5},   {7, EVENT_LV7},   {10, EVENT_LV10},
                                                {15, EVENT_LV15}, {20, EVENT_LV20}, {50, EVENT_LV50}};
    for (const Milestone& m : kMilestones)
        if (m.level == lv)
        {
            AdTracking().SendEvent(m.eventId);
            return;
        }
}

void PartytrackManager::SendEventOpenChallengeMode()
{
    AdTracking().SendEvent(EVENT_OPEN_CHALLENGE_MODE);
}

void PartytrackManager::Register(brask::ClassBuilder<PartytrackManager>& c)
{
    using Self = PartytrackManager;
    c.Name("", "PartytrackManager")
        .Method("Init", &Self::Init)
        .Method("SendEventClearTutorial", &Self::SendEventClearTutorial)
        .Method("SendEventLv", &Self::SendEventLv)
        .Method("SendEventOpenChallengeMode", &Self::SendEventOpenChallengeMode);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPartytrackManagerClasses()
{
    brask::ClassOf<PartytrackManager>();
}
} // namespace game
