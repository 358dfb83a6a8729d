#pragma once
// The list of a match's story scenes, opened by the match information's story button. This is its
// least form until the story-event screens come: it keeps the scenes it was given and the action
// for the chosen one, draws no rows of its own, and hands a chosen scene (by its place in the list)
// to that action. While it is open the device's back key closes it through the match information
// that holds it.
#include <cstdint>

#include "game/tables/ScenarioTables.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class StoryEventPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoryEventPopup, KestoEngine::ZedaDurerurod)
public:
    // Told the scene the player chose.
    class SceneAction : public System::MulticastDelegate
    {
        BRASK_CLASS(SceneAction, System::MulticastDelegate)
    public:
        void Invoke(ScenarioMatch* scene);
        // `methodName` of `target`, taking the scene.
        static SceneAction* Create(brask::Object* target, const char* methodName);
    };

    // Lists `list` (kept as given) and calls `action` with the scene chosen from it.
    void SetStoryEventPopup(ScenarioMatchList* list, SceneAction* action);
    int32_t SceneCount();
    // A scene's row tapped: the action gets that scene; a place outside the list does nothing.
    void SceneClick(int32_t index);
    // The back key: the holding match information closes the popup.
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();

    brask::Ref<ScenarioMatchList> m_SceneList;
    brask::Ref<SceneAction> m_OkAction;
};
} // namespace game
