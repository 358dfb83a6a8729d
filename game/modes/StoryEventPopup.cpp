#include "game/modes/StoryEventPopup.h"

#include "game/core/AppBackButtonManager.h"
#include "game/modes/MainMatchInfo.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void StoryEventPopup::SceneAction::Invoke(ScenarioMatch* scene)
{
    void* args[] = {scene};
    DynamicInvoke(args);
}

StoryEventPopup::SceneAction* StoryEventPopup::SceneAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<SceneAction*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void StoryEventPopup::SetStoryEventPopup(ScenarioMatchList* list, SceneAction* action)
{
    m_SceneList = list;
    m_OkAction = action;
}

int32_t StoryEventPopup::SceneCount()
{
    return m_SceneList != nullptr ? m_SceneList->get_Count() : 0;
}

void StoryEventPopup::SceneClick(int32_t index)
{
    if (index < 0 || index >= SceneCount() || m_OkAction == nullptr)
        return;
    // The action may close the popup and hand it a new list: it gets its own hold of the scene.
    brask::Ref<ScenarioMatch> scene = m_SceneList->get_Item(index);
    brask::Ref<SceneAction> action = m_OkAction;
    action->Invoke(scene.Get());
}

void StoryEventPopup::AppBackButtonClick()
{
    for (brask::Ref<KestoEngine::Transform> at = get_transform(); at != nullptr; at = at->get_parent())
        if (MainMatchInfo* info = at->GetComponent<MainMatchInfo>(); brask::IsAlive(info))
        {
            info->StoryEventCloseBtnClick();
            return;
        }
    // Held by nothing that closes it: it closes itself, so the key is not left waiting.
    get_gameObject()->SetActive(false);
}

void StoryEventPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void StoryEventPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void StoryEventPopup::SceneAction::Register(brask::ClassBuilder<SceneAction>& c)
{
    c.Name("", "StoryEventPopup+SceneAction").Flags(BRASK_CLASS_SEALED).Method("Invoke", &SceneAction::Invoke);
}

void StoryEventPopup::Register(brask::ClassBuilder<StoryEventPopup>& c)
{
    using Self = StoryEventPopup;
    c.Name("", "StoryEventPopup")
        .Field("m_SceneList", &Self::m_SceneList)
        .Field("m_OkAction", &Self::m_OkAction)
        .Method("SetStoryEventPopup", &Self::SetStoryEventPopup)
        .Method("SceneClick", &Self::SceneClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
BRASK_REGISTER_AT_STARTUP(StoryEventPopup::SceneAction)
BRASK_REGISTER_AT_STARTUP(StoryEventPopup)
} // namespace game
