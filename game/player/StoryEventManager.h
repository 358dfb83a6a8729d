#pragma once
// StoryEventManager: the story-event player, in its least form until the story events are built.
// No story is ever on screen: no event starts at any moment (ExecuteProcStart answers false), so
// an end action handed over is kept and never run (unless a test plays and ends a story), and clearing the current
// story's objects (the loading screen does it as it wakes) has nothing to remove. The calls are recorded so that the
// screens can be seen to ask.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/ScenarioTables.h" // eSE_TIME
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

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
    static void ResetForTests()
    {
        Instance() = StoryEventManager();
        s_ProcEndAction = nullptr;
    }

    // Readies the player for a screen's story events; recorded as "Initialize".
    void Initialize() { m_Calls.emplace_back("Initialize"); }
    // Starts the story event of the match base id at that moment, if one is due: none is, so it
    // answers false; recorded as "ExecuteProcStart <base id> <moment>".
    bool ExecuteProcStart(int32_t match_base_id, eSE_TIME time)
    {
        m_Calls.push_back("ExecuteProcStart " + std::to_string(match_base_id) + " " +
                          std::to_string(static_cast<int32_t>(time)));
        return m_PlayingForTests != 0 && m_PlayingForTests == match_base_id;
    }
    // Plays an already seen story scene again (the story button's list); recorded as
    // "ExecuteProcStartReview <base id> <moment>".
    void ExecuteProcStartReview(int32_t match_base_id, int32_t eventTime)
    {
        m_Calls.push_back("ExecuteProcStartReview " + std::to_string(match_base_id) + " " + std::to_string(eventTime));
    }
    // A test lets the story of one match base id play (ExecuteProcStart answers true for it) and
    // ends it, which runs the end action handed over.
    void PlayForTests(int32_t match_base_id) { m_PlayingForTests = match_base_id; }
    void EndStoryForTests()
    {
        brask::Ref<System::Action> action = s_ProcEndAction.Get();
        s_ProcEndAction = nullptr;
        m_PlayingForTests = 0;
        if (action != nullptr)
            action->Invoke();
    }
    // The action to run when the current story event ends (kept; no event runs).
    void SetProcEndAction(System::Action* action) { s_ProcEndAction = action; }
    System::Action* get_ProcEndAction() { return s_ProcEndAction.Get(); }
    // Clears the current story event's objects.
    void AllClearStoryEvent() { ++m_Clears; }
    int32_t ClearsForTests() const { return m_Clears; }
    const std::vector<std::string>& CallsForTests() const { return m_Calls; }

    // Whether the story scene (its id and moment) is still to be seen. The seen scenes are kept with
    // the story events; until then every scene counts as seen unless a test marks it unseen.
    bool IsValidKeyValue(int32_t id, int32_t eventTime) const
    {
        for (const auto& [unseenId, unseenTime] : m_Unseen)
            if (unseenId == id && unseenTime == eventTime)
                return true;
        return false;
    }
    void MarkUnseenForTests(int32_t id, int32_t eventTime) { m_Unseen.emplace_back(id, eventTime); }

    // The story's current step: 0 while no story event runs.
    int32_t m_Step = 0;

private:
    int32_t m_Clears = 0;
    int32_t m_PlayingForTests = 0;
    std::vector<std::string> m_Calls;
    std::vector<std::pair<int32_t, int32_t>> m_Unseen;
    // A global: the collector scans it.
    static inline brask::StaticRef<System::Action> s_ProcEndAction;
};
} // namespace game
