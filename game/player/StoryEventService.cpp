/*
 * Forwards each call to the installed hook table; without one, the questions answer false and an
 * end action is dropped.
 */
#include "game/player/StoryEventService.h"

namespace game::stories
{
namespace
{
const StoryPlayerHooks* s_Hooks = nullptr;
} // namespace

void SetStoryPlayerHooks(const StoryPlayerHooks* hooks)
{
    // Keeps only the pointer, so the table must outlive its use.
    s_Hooks = hooks;
}

bool InitializeIsFree()
{
    return s_Hooks != nullptr && s_Hooks->initializeIsFree();
}

bool ExecuteProcStart(int32_t matchBaseId, eSE_TIME time)
{
    return s_Hooks != nullptr && s_Hooks->executeProcStart(matchBaseId, time);
}

void SetProcEndAction(System::Action* endAction)
{
    if (s_Hooks != nullptr)
        s_Hooks->setProcEndAction(endAction);
}
} // namespace game::stories
