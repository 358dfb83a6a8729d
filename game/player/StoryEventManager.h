#pragma once
// StoryEventManager: the story-event player, in its least form until the story events are built.
// No story is ever on screen, so clearing the current story's objects (the loading screen does it
// as it wakes) has nothing to remove; the clears are counted so a scene change can be seen to ask.
#include <cstdint>

namespace game
{
class StoryEventManager
{
public:
    // Always there (the story player lives across scenes).
    static StoryEventManager& Instance()
    {
        static StoryEventManager manager;
        return manager;
    }
    static void ResetForTests() { Instance().m_Clears = 0; }

    // Clears the current story event's objects.
    void AllClearStoryEvent() { ++m_Clears; }
    int32_t ClearsForTests() const { return m_Clears; }

private:
    int32_t m_Clears = 0;
};
} // namespace game
