#include "game/ui-widgets/boxes/BoxConventions.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game::boxes
{
void PlaySound(const char* name)
{
    // A manager whose object is gone compares equal to null.
    brask::Ref<CSoundManager> sound = CSoundManager::get_Instance();
    if (sound != nullptr)
        sound->PlaySound(brask::String::New(name), true);
}

void RegisterBackKey(brask::Object* box)
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->AddObject(box);
}

void UnregisterBackKey(brask::Object* box)
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->RemoveObject(box);
}

void SetShown(KestoEngine::Component* box, bool shown)
{
    brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->SetActive(shown);
}

bool IsShown(KestoEngine::Component* box)
{
    return brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeSelf();
}

brask::String* Text(brask::String* key)
{
    return services::GetText(key);
}

void SetLabel(zunda::UILabel* label, brask::String* text)
{
    if (brask::Ref<zunda::UILabel>(label) != nullptr)
        label->set_text(text);
}

void Run(System::Action* action)
{
    if (action != nullptr)
        action->Invoke();
}
} // namespace game::boxes
