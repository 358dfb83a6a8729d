#pragma once
// The story player (StoryEventManager, game/modes) as the match screens below it see it: the
// clear popup plays the match's story before the way home. The story player installs its answers
// here when its classes register, so these screens reach it without a link up to the game modes.
// While none is installed no story plays: the player counts as busy and starts nothing.
#include <cstdint>

#include "game/tables/ScenarioTables.h" // eSE_TIME

namespace System
{
class Action;
}

namespace game::stories
{
struct StoryPlayerHooks
{
    // Makes the story player ready (its Initialize); whether it is free, playing no story.
    bool (*initializeIsFree)();
    // Starts the story of the match at the moment given; whether one started.
    bool (*executeProcStart)(int32_t matchBaseId, eSE_TIME time);
    // What runs once the started story ends.
    void (*setProcEndAction)(System::Action* endAction);
};
void SetStoryPlayerHooks(const StoryPlayerHooks* hooks);

// Readies the story player; false while it plays a story, or when none is installed.
bool InitializeIsFree();
bool ExecuteProcStart(int32_t matchBaseId, eSE_TIME time);
void SetProcEndAction(System::Action* endAction);
} // namespace game::stories
