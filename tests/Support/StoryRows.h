#pragma once
// Story-event rows for tests: a story of a match base id and moment, its scenes with their orders
// and captions, put into the data tables' story list; and the device's seen flag of a story.
#include <cstdint>
#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/modes/StoryEventManager.h"
#include "game/tables/ScenarioTables.h"
#include "scripting-api/application/TimeAndRandom.h"

namespace testsupport
{
struct StoryScene
{
    int32_t order = 1;
    std::vector<std::string> captions; // text keys, spoken by character 0
    bool title = false;
};

// Marks the story seen, or forgets that it was.
inline void SetStorySeen(int32_t id, int32_t time, bool seen)
{
    if (seen)
        game::StoryEventManager::SaveKeyValue(id, time);
    else
        KestoEngine::PlayerPrefs::DeleteKey(
            brask::String::New(("StoryEvent_" + std::to_string(time) + "_" + std::to_string(id)).c_str()));
}
// The story, unseen, in the tables' list (after the stories already there).
inline game::ScenarioMatch* AddStory(int32_t id, int32_t time, const std::vector<StoryScene>& scenes = {{}})
{
    game::DBManager* db = game::DBManager::get_Instance();
    db->GetScenarioMatch(0, -1); // the tables' lists exist from here on
    game::ScenarioMatch* story = brask::NewObject<game::ScenarioMatch>();
    story->set_ID(id);
    story->set_EventTime(time);
    story->set_Scene(game::SceneList::New());
    for (const StoryScene& s : scenes)
    {
        game::Scene* scene = brask::NewObject<game::Scene>();
        scene->set_Order(s.order);
        if (s.title)
        {
            scene->set_Title(brask::NewObject<game::Title>());
            scene->get_Title()->set_ID1(brask::String::New("story_title"));
        }
        if (!s.captions.empty())
            scene->set_Caption(game::CaptionList::New());
        for (const std::string& key : s.captions)
        {
            game::Caption* caption = brask::NewObject<game::Caption>();
            caption->set_TextID(brask::String::New(key.c_str()));
            scene->get_Caption()->Add(caption);
        }
        story->get_Scene()->Add(scene);
    }
    db->m_StoryEventList->Add(story);
    SetStorySeen(id, time, false);
    return story;
}

} // namespace testsupport
